// The switch's edits of loginusers.vdf and registry.vdf as functions of the files' bytes: every
// generation of the client's flags, duplicates, conditions on each system, values over several
// lines, and the offline mode's two keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "steam/login_file_edits.h"
#include "tests/support/account_files.h"

namespace {

using steam::LoginChoice;
using steam::OfflineMode;
using vdf::System;

// One account of a loginusers.vdf in the client's layout.
std::string Account(const std::string& id, const std::string& name, const std::string& fields) {
  return "\t\"" + id + "\"\n\t{\n\t\t\"AccountName\"\t\t\"" + name + "\"\n" + fields + "\t}\n";
}

std::string Field(const std::string& key, const std::string& value,
                  const std::string& condition = {}) {
  return "\t\t\"" + key + "\"\t\t\"" + value + "\"" + (condition.empty() ? "" : "\t" + condition) +
         "\n";
}

std::string Users(const std::string& accounts) { return "\"users\"\n{\n" + accounts + "}\n"; }

struct LoginCase {
  const char* name;
  std::string before;
  LoginChoice choice;
  std::string after;
  System system = System::kLinux;
};

const std::vector<LoginCase>& LoginCases() {
  static const std::vector<LoginCase> cases = {
      {"a client before 2026: MostRecent and AllowAutoLogin",
       Users(Account("1", "alice", Field("MostRecent", "1") + Field("AllowAutoLogin", "1")) +
             Account("2", "bob", Field("MostRecent", "0") + Field("AllowAutoLogin", "0"))),
       {"bob"},
       Users(Account("1", "alice", Field("MostRecent", "0") + Field("AllowAutoLogin", "0")) +
             Account("2", "bob", Field("MostRecent", "1") + Field("AllowAutoLogin", "1")))},
      {"a client since July 2026: AutoLogin only",
       Users(Account("1", "alice", Field("AutoLogin", "1")) +
             Account("2", "bob", Field("AutoLogin", "0"))),
       {"bob"},
       Users(Account("1", "alice", Field("AutoLogin", "0")) +
             Account("2", "bob", Field("AutoLogin", "1")))},
      {"a file with every flag; an account without a flag gets none",
       Users(Account("1", "alice",
                     Field("MostRecent", "1") + Field("AllowAutoLogin", "1") +
                         Field("AutoLogin", "1")) +
             Account("2", "bob", Field("RememberPassword", "1")) +
             Account("3", "carol", Field("AutoLogin", "0") + Field("mostrecent", "0"))),
       {"carol"},
       Users(Account("1", "alice",
                     Field("MostRecent", "0") + Field("AllowAutoLogin", "0") +
                         Field("AutoLogin", "0")) +
             Account("2", "bob", Field("RememberPassword", "1")) +
             Account("3", "carol", Field("AutoLogin", "1") + Field("mostrecent", "1")))},
      {"the exact name wins over one that differs in case, which is never flagged too",
       Users(Account("1", "Leena", Field("AutoLogin", "1")) +
             Account("2", "leena", Field("AutoLogin", "0"))),
       {"leena"},
       Users(Account("1", "Leena", Field("AutoLogin", "0")) +
             Account("2", "leena", Field("AutoLogin", "1")))},
      {"a name in another case finds the only account so named",
       Users(Account("1", "Leena", Field("AutoLogin", "0")) +
             Account("2", "bob", Field("AutoLogin", "1"))),
       {"LEENA"},
       Users(Account("1", "Leena", Field("AutoLogin", "1")) +
             Account("2", "bob", Field("AutoLogin", "0")))},
      {"a name two accounts carry only without case flags neither",
       Users(Account("1", "Leena", Field("AutoLogin", "1")) +
             Account("2", "leena", Field("AutoLogin", "0"))),
       {"LEENA"},
       Users(Account("1", "Leena", Field("AutoLogin", "0")) +
             Account("2", "leena", Field("AutoLogin", "0")))},
      {"every copy of a flag is set, and a second users section counts",
       Users(Account("1", "alice", Field("AutoLogin", "1") + Field("AutoLogin", "1"))) +
           Users(Account("2", "bob", Field("AutoLogin", "0") + Field("autologin", "0"))),
       {"bob"},
       Users(Account("1", "alice", Field("AutoLogin", "0") + Field("AutoLogin", "0"))) +
           Users(Account("2", "bob", Field("AutoLogin", "1") + Field("autologin", "1")))},
      {"on Linux a flag for Windows is left, and keeps its condition",
       Users(Account("1", "alice",
                     Field("AutoLogin", "1", "[$WIN32]") + Field("AutoLogin", "0", "[$LINUX]")) +
             Account("2", "bob", Field("AutoLogin", "0", "[!$WIN32]"))),
       {"alice"},
       Users(Account("1", "alice",
                     Field("AutoLogin", "1", "[$WIN32]") + Field("AutoLogin", "1", "[$LINUX]")) +
             Account("2", "bob", Field("AutoLogin", "0", "[!$WIN32]")))},
      {"on Windows the same file sets the Windows copy",
       Users(Account("1", "alice",
                     Field("AutoLogin", "0", "[$WIN32]") + Field("AutoLogin", "0", "[$LINUX]"))),
       {"alice"},
       Users(Account("1", "alice",
                     Field("AutoLogin", "1", "[$WIN32]") + Field("AutoLogin", "0", "[$LINUX]"))),
       System::kWindows},
      {"an account whose condition fails is no account",
       Users(Account("1", "alice", Field("AutoLogin", "0")) + "\t\"2\" [$OSX]\n\t{\n" +
             Field("AccountName", "alice") + Field("AutoLogin", "1") + "\t}\n"),
       {"alice"},
       Users(Account("1", "alice", Field("AutoLogin", "1")) + "\t\"2\" [$OSX]\n\t{\n" +
             Field("AccountName", "alice") + Field("AutoLogin", "1") + "\t}\n")},
      {"a value over several lines elsewhere stays; a flag over several lines is set whole",
       Users(Account("1", "alice",
                     Field("SkipOfflineModeWarning", "1\n") + Field("AutoLogin", "1\n"))),
       {"alice"},
       Users(Account("1", "alice",
                     Field("SkipOfflineModeWarning", "1\n") + Field("AutoLogin", "1")))},
      {"offline: both keys added in the file's layout",
       Users(Account("1", "alice", Field("AutoLogin", "1")) +
             Account("2", "bob", Field("AutoLogin", "0"))),
       {"bob", OfflineMode::kOffline},
       Users(Account("1", "alice", Field("AutoLogin", "0")) +
             Account("2", "bob",
                     Field("AutoLogin", "1") + Field("WantsOfflineMode", "1") +
                         Field("SkipOfflineModeWarning", "1")))},
      {"online: the keys there are set, CRLF kept",
       account_files::WithCrLf(Users(Account("1", "alice",
                                             Field("WantsOfflineMode", "1") +
                                                 Field("SkipOfflineModeWarning", "0") +
                                                 Field("AutoLogin", "1")))),
       {"alice", OfflineMode::kOnline},
       account_files::WithCrLf(Users(Account("1", "alice",
                                             Field("WantsOfflineMode", "0") +
                                                 Field("SkipOfflineModeWarning", "1") +
                                                 Field("AutoLogin", "1"))))},
  };
  return cases;
}

TEST(LoginFileEdits, LoginUsersFlagsTheChosenAccountInEveryGeneration) {
  for (const LoginCase& c : LoginCases()) {
    const steam::FileEdit edit = steam::EditLoginUsers(c.before, c.choice, c.system);
    ASSERT_TRUE(edit.bytes.has_value()) << c.name << ": " << edit.reason;
    EXPECT_EQ(*edit.bytes, c.after) << c.name;
  }
}

TEST(LoginFileEdits, LoginUsersTellsWhatStopsIt) {
  const steam::FileEdit unreadable =
      steam::EditLoginUsers("\"users\"\n{\n\t\"1\" \"x\n", {"alice"}, System::kLinux);
  EXPECT_FALSE(unreadable.bytes.has_value());
  EXPECT_EQ(unreadable.errorLine, 3);
  EXPECT_EQ(unreadable.reason, "a quote that is not closed");

  const steam::FileEdit unknown = steam::EditLoginUsers(
      Users(Account("1", "alice", "")), {"nobody", OfflineMode::kOffline}, System::kLinux);
  EXPECT_FALSE(unknown.bytes.has_value());
  EXPECT_NE(unknown.reason.find("\"nobody\""), std::string::npos) << unknown.reason;
}

const char kSteamOpen[] =
    "\"Registry\"\n{\n\t\"HKCU\"\n\t{\n\t\t\"Software\"\n\t\t{\n\t\t\t\"Valve\"\n\t\t\t{\n"
    "\t\t\t\t\"Steam\"\n\t\t\t\t{\n";
const char kSteamClose[] = "\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n";

std::string Registry(const std::string& values) { return kSteamOpen + values + kSteamClose; }

std::string Value(const std::string& key, const std::string& value,
                  const std::string& condition = {}) {
  return "\t\t\t\t\t\"" + key + "\"\t\t\"" + value + "\"" +
         (condition.empty() ? "" : "\t" + condition) + "\n";
}

struct RegistryCase {
  const char* name;
  std::string before;
  std::string after;
  System system = System::kLinux;
};

TEST(LoginFileEdits, RegistrySetsBothValuesInOnePass) {
  const RegistryCase cases[] = {
      {"both added to an empty file", "",
       Registry(Value("AutoLoginUser", "bob") + Value("RememberPassword", "1"))},
      {"both replaced", Registry(Value("AutoLoginUser", "alice") + Value("RememberPassword", "0")),
       Registry(Value("AutoLoginUser", "bob") + Value("RememberPassword", "1"))},
      {"the value for the running system is the one set",
       Registry(Value("AutoLoginUser", "winuser", "[$WIN32]") +
                Value("AutoLoginUser", "alice", "[$LINUX]") + Value("RememberPassword", "1")),
       Registry(Value("AutoLoginUser", "winuser", "[$WIN32]") +
                Value("AutoLoginUser", "bob", "[$LINUX]") + Value("RememberPassword", "1"))},
      {"on Windows the other way round",
       Registry(Value("AutoLoginUser", "winuser", "[$WIN32]") +
                Value("AutoLoginUser", "alice", "[$LINUX]") + Value("RememberPassword", "1")),
       Registry(Value("AutoLoginUser", "bob", "[$WIN32]") +
                Value("AutoLoginUser", "alice", "[$LINUX]") + Value("RememberPassword", "1")),
       System::kWindows},
      {"every copy, in a second Steam section too",
       Registry(Value("AutoLoginUser", "alice") + "\t\t\t\t}\n\t\t\t\t\"steam\"\n\t\t\t\t{\n" +
                Value("autologinuser", "alice")),
       Registry(Value("AutoLoginUser", "bob") + Value("RememberPassword", "1") +
                "\t\t\t\t}\n\t\t\t\t\"steam\"\n\t\t\t\t{\n" + Value("autologinuser", "bob"))},
      {"a missing Steam section is made once for both",
       "\"Registry\"\n{\n\t\"HKCU\"\n\t{\n\t\t\"Software\"\n\t\t{\n\t\t\t\"Valve\"\n\t\t\t{\n"
       "\t\t\t}\n\t\t}\n\t}\n}\n",
       Registry(Value("AutoLoginUser", "bob") + Value("RememberPassword", "1"))},
  };
  for (const RegistryCase& c : cases) {
    const steam::FileEdit edit = steam::EditRegistryLogin(c.before, "bob", c.system);
    ASSERT_TRUE(edit.bytes.has_value()) << c.name << ": " << edit.reason;
    EXPECT_EQ(*edit.bytes, c.after) << c.name;
  }
}

TEST(LoginFileEdits, RegistryRefusesAValueWhereASectionBelongs) {
  const steam::FileEdit edit = steam::EditRegistryLogin(
      "\"Registry\" { \"HKCU\" { \"Software\" \"x\" } }\n", "bob", System::kLinux);
  EXPECT_FALSE(edit.bytes.has_value());
  EXPECT_NE(edit.reason.find("Software"), std::string::npos) << edit.reason;
}

}  // namespace
