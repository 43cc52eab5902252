// Account files of each client generation for the command line's tests, native and under Wine:
// how the most recent account is marked differs (lowercase "mostrecent" of older clients,
// "MostRecent" of current ones, "AutoLogin", or nothing but the timestamps).
#pragma once

#include <string>
#include <vector>

namespace cli_fixtures {

struct Member {
  std::string key;
  std::string value;  // as written between the quotes, escapes included
};

struct Entry {
  std::string steamId;
  std::vector<Member> members;
};

// The layout the client writes: tabs, LF line ends.
inline std::string File(const std::vector<Entry>& entries) {
  std::string file = "\"users\"\n{\n";
  for (const Entry& entry : entries) {
    file += "\t\"" + entry.steamId + "\"\n\t{\n";
    for (const Member& m : entry.members) file += "\t\t\"" + m.key + "\"\t\t\"" + m.value + "\"\n";
    file += "\t}\n";
  }
  return file + "}\n";
}

inline constexpr char kAlphaId[] = "76561190000000101";
inline constexpr char kBetaId[] = "76561190000000202";
inline constexpr char kGammaId[] = "76561190000000303";

struct Generation {
  const char* name;
  std::string file;
  const char* mostRecentName;  // among the accounts `list` shows
};

// Three accounts each: alpha (remembered), beta (remembered, the one marked), gamma (not
// remembered). Timestamps: alpha the highest where the mark is a key, beta where none is.
inline std::vector<Generation> Generations() {
  const auto entries = [](const char* flagKey, const char* alphaTime, const char* betaTime) {
    std::vector<Member> alpha = {{"AccountName", "alpha_one"},
                                 {"PersonaName", "Alpha"},
                                 {"RememberPassword", "1"},
                                 {"Timestamp", alphaTime}};
    std::vector<Member> beta = {{"AccountName", "beta_two"},
                                {"PersonaName", "Beta"},
                                {"RememberPassword", "1"},
                                {"Timestamp", betaTime}};
    if (flagKey) {
      alpha.push_back({flagKey, "0"});
      beta.push_back({flagKey, "1"});
    }
    std::vector<Member> gamma = {{"AccountName", "gamma_three"},
                                 {"PersonaName", "Gamma"},
                                 {"RememberPassword", "0"},
                                 {"Timestamp", "1400000000"}};
    return File({{kAlphaId, alpha}, {kBetaId, beta}, {kGammaId, gamma}});
  };
  return {
      {"older client: mostrecent", entries("mostrecent", "1600000000", "1500000000"), "beta_two"},
      {"current client: MostRecent", entries("MostRecent", "1600000000", "1500000000"), "beta_two"},
      {"AutoLogin", entries("AutoLogin", "1600000000", "1500000000"), "beta_two"},
      {"no mark: the highest timestamp", entries(nullptr, "1500000000", "1600000000"), "beta_two"},
  };
}

// Nicknames no output may garble or break on: quotes and backslashes (escaped in the file), a
// tab, a line break, emoji, Japanese, Korean, the line separator U+2028.
struct Nickname {
  const char* inFile;  // between the quotes, escapes included
  const char* read;    // what it is, UTF-8
};

inline const std::vector<Nickname>& HostileNicknames() {
  static const std::vector<Nickname> kNicknames = {
      {"say \\\"hi\\\" \\\\o/", "say \"hi\" \\o/"},
      {"tab\there", "tab\there"},
      {"two\\nlines", "two\nlines"},
      {"😀 ゲーム 게임", "😀 ゲーム 게임"},
      {"sep\u2028arated", "sep\u2028arated"},
      {"中文昵称", "中文昵称"},
  };
  return kNicknames;
}

// One remembered account a nickname, ids counting up from 76561190000001000.
inline std::string HostileNicknameFile() {
  std::vector<Entry> entries;
  int n = 0;
  for (const Nickname& nick : HostileNicknames()) {
    entries.push_back({"7656119000000" + std::to_string(1000 + n),
                       {{"AccountName", "user" + std::to_string(n)},
                        {"PersonaName", nick.inFile},
                        {"RememberPassword", "1"},
                        {"Timestamp", "1600000000"}}});
    ++n;
  }
  return File(entries);
}

}  // namespace cli_fixtures
