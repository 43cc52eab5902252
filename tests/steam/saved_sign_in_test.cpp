// The saved sign-in read from local.vdf, and the client's account chooser from config.vdf.
#include <gtest/gtest.h>

#include <string>

#include "steam/saved_sign_in.h"

namespace {

TEST(SavedSignIn, Crc32IsZlibs) {
  EXPECT_EQ(steam::Crc32(""), 0u);
  EXPECT_EQ(steam::Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(steam::Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

TEST(SavedSignIn, TheKeyHasNoLeadingZeros) {
  EXPECT_EQ(steam::ConnectCacheKey("123456789"), "cbf439261");
  // "alice" and "Leena" have CRCs of fewer than eight digits.
  for (const char* name : {"alice", "Leena", "bob", "a"}) {
    const std::string key = steam::ConnectCacheKey(name);
    EXPECT_NE(key.front(), '0') << name;
    EXPECT_EQ(key.back(), '1') << name;
    EXPECT_EQ(std::stoul(key.substr(0, key.size() - 1), nullptr, 16), steam::Crc32(name)) << name;
  }
}

// A name whose CRC-32 has a leading zero digit, so that its key can be written padded.
std::string NameWithShortCrc() {
  for (int i = 0;; ++i) {
    const std::string name = "user" + std::to_string(i);
    if (steam::Crc32(name) < 0x10000000u) return name;
  }
}

std::string LocalVdf(const std::string& keys) {
  return "\"MachineUserConfigStore\"\n{\n\t\"Software\"\n\t{\n\t\t\"Valve\"\n\t\t{\n"
         "\t\t\t\"Steam\"\n\t\t\t{\n\t\t\t\t\"ConnectCache\"\n\t\t\t\t{\n" +
         keys + "\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n";
}

std::string Entry(const std::string& key, const std::string& condition = {}) {
  return "\t\t\t\t\t\"" + key + "\"\t\t\"0a1b2c3d\"" + (condition.empty() ? "" : " " + condition) +
         "\n";
}

TEST(SavedSignIn, NeedsTheKeyOfTheNameAndRememberPassword) {
  const std::string shortCrc = NameWithShortCrc();
  const std::string padded = "0" + steam::ConnectCacheKey(shortCrc);
  struct Case {
    const char* name;
    std::string local;
    std::string account;
    bool rememberPassword;
    bool saved;
  };
  const Case cases[] = {
      {"the key of the name", LocalVdf(Entry(steam::ConnectCacheKey("alice"))), "alice", true,
       true},
      {"without RememberPassword", LocalVdf(Entry(steam::ConnectCacheKey("alice"))), "alice", false,
       false},
      {"another account's key", LocalVdf(Entry(steam::ConnectCacheKey("bob"))), "alice", true,
       false},
      {"no key at all", LocalVdf(""), "alice", true, false},
      {"an empty file", "", "alice", true, false},
      {"a file that does not read", "\"MachineUserConfigStore\" {", "alice", true, false},
      {"a zero-padded key does not count", LocalVdf(Entry(padded)), shortCrc, true, false},
      {"the key of the name lower-cased", LocalVdf(Entry(steam::ConnectCacheKey("leena"))), "Leena",
       true, true},
      {"the key of the name as written", LocalVdf(Entry(steam::ConnectCacheKey("Leena"))), "Leena",
       true, true},
      {"not the key of the name upper-cased", LocalVdf(Entry(steam::ConnectCacheKey("LEENA"))),
       "leena", true, false},
      {"a key for another system", LocalVdf(Entry(steam::ConnectCacheKey("alice"), "[$WIN32]")),
       "alice", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(steam::HasSavedSignIn(c.local, c.account, c.rememberPassword, vdf::System::kLinux),
              c.saved)
        << c.name;
  }
}

TEST(SavedSignIn, TellsWhenTheClientAsksForTheAccountAtEveryStart) {
  struct Case {
    const char* name;
    std::string config;
    bool asks;
  };
  const Case cases[] = {
      {"nested anywhere",
       "\"InstallConfigStore\"\n{\n\t\"Software\"\n\t{\n\t\t\"Valve\"\n\t\t{\n\t\t\t\"Steam\"\n"
       "\t\t\t{\n\t\t\t\t\"AlwaysShowUserChooser\"\t\t\"1\"\n\t\t\t}\n\t\t}\n\t}\n}\n",
       true},
      {"at the top, in another case", "\"alwaysshowuserchooser\" \"1\"\n", true},
      {"off", "\"a\" { \"AlwaysShowUserChooser\" \"0\" }\n", false},
      {"on another system only", "\"a\" { \"AlwaysShowUserChooser\" \"1\" [$OSX] }\n", false},
      {"missing", "", false},
      {"a file that does not read", "\"a\" { \"AlwaysShowUserChooser\" \"1\"\n", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(steam::AsksForAccountAtStart(c.config, vdf::System::kLinux), c.asks) << c.name;
  }
}

}  // namespace
