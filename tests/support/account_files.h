// Account files in the layout the Steam client writes, for every test that needs one: the one
// builder (File), a two-entry file that takes every step of the window's conversion, the files of
// each client generation, nicknames no output may garble, and the two ways a file's bytes vary
// (line ends, a byte-order mark).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/text.h"

namespace account_files {

inline ByteSet Bytes(std::string_view text) { return ByteSet(text.begin(), text.end()); }

// Two entries, LF line ends; the second keeps no credentials and has a "?" in its nickname.
inline constexpr std::string_view kTwoAccounts =
    "\"users\"\n"
    "{\n"
    "\t\"76561190000000101\"\n"
    "\t{\n"
    "\t\t\"AccountName\"\t\t\"alpha_one\"\n"
    "\t\t\"PersonaName\"\t\t\"Alpha\"\n"
    "\t\t\"RememberPassword\"\t\t\"1\"\n"
    "\t\t\"mostrecent\"\t\t\"1\"\n"
    "\t\t\"Timestamp\"\t\t\"1525000000\"\n"
    "\t}\n"
    "\t\"76561190000000202\"\n"
    "\t{\n"
    "\t\t\"AccountName\"\t\t\"beta_two\"\n"
    "\t\t\"PersonaName\"\t\t\"Beta?\"\n"
    "\t\t\"RememberPassword\"\t\t\"0\"\n"
    "\t\t\"mostrecent\"\t\t\"0\"\n"
    "\t\t\"Timestamp\"\t\t\"1524000000\"\n"
    "\t}\n"
    "}\n";

// What the chain, the conversion and the "?" removal make of it: the text handed to the parser.
inline constexpr std::string_view kTwoAccountsJson =
    "\n"
    "{\n"
    "\t\"76561190000000101\":\n"
    "\t{\n"
    "\t\t\"AccountName\":\t\t\"alpha_one\",\n"
    "\t\t\"PersonaName\":\t\t\"Alpha\",\n"
    "\t\t\"RememberPassword\":\t\t\"1\",\n"
    "\t\t\"mostrecent\":\t\t\"1\",\n"
    "\t\t\"Timestamp\":\t\t\"1525000000\"\n"
    "\t},\n"
    "\t\"76561190000000202\":\n"
    "\t{\n"
    "\t\t\"AccountName\":\t\t\"beta_two\",\n"
    "\t\t\"PersonaName\":\t\t\"Beta\",\n"
    "\t\t\"RememberPassword\":\t\t\"0\",\n"
    "\t\t\"mostrecent\":\t\t\"0\",\n"
    "\t\t\"Timestamp\":\t\t\"1524000000\"\n"
    "\t}\n"
    "}\n";

// One member line's name and value, both as the client writes them between their quotes
// (escapes included).
using Member = std::pair<std::string, std::string>;

struct Entry {
  std::string key;
  std::vector<Member> members;
};

// The usual five members, in the client's order.
inline Entry Account(std::string key, std::string name, std::string persona, std::string remember,
                     std::string mostRecent, std::string timestamp) {
  return Entry{std::move(key),
               {{"AccountName", std::move(name)},
                {"PersonaName", std::move(persona)},
                {"RememberPassword", std::move(remember)},
                {"mostrecent", std::move(mostRecent)},
                {"Timestamp", std::move(timestamp)}}};
}

// The file the client would write for these entries (UTF-8 as given, LF line ends).
inline std::string File(const std::vector<Entry>& entries) {
  std::string file = "\"users\"\n{\n";
  for (const Entry& entry : entries) {
    file += "\t\"" + entry.key + "\"\n\t{\n";
    for (const Member& member : entry.members) {
      file += "\t\t\"" + member.first + "\"\t\t\"" + member.second + "\"\n";
    }
    file += "\t}\n";
  }
  file += "}\n";
  return file;
}

// The same text with every line feed written as carriage return and line feed.
inline std::string WithCrLf(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

inline const std::string kByteOrderMark = "\xEF\xBB\xBF";

inline constexpr char kAlphaId[] = "76561190000000101";
inline constexpr char kBetaId[] = "76561190000000202";
inline constexpr char kGammaId[] = "76561190000000303";

// A file of one client generation: how the most recent account is marked differs (lowercase
// "mostrecent" of older clients, "MostRecent" of current ones, "AutoLogin", or nothing but the
// timestamps).
struct Generation {
  const char* name;
  std::string file;
  const char* mostRecentName;  // among the accounts that keep their credentials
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

}  // namespace account_files
