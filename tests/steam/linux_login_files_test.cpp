// The login values written into the Linux client's two files: only the values set change, a
// missing registry.vdf is made, a file that does not parse or cannot be replaced stops the
// write with both files as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "steam/linux/linux_login_files.h"
#include "tests/steam/linux_steam_home.h"
#include "tests/support/account_files.h"

namespace {

using test_support::ReadTextFile;
using test_support::WriteTextFile;

// One row holds both files' whole contents before and after. The comparison is byte for byte, so
// spacing, comments and line ends count as much as the values.
struct FilesCase {
  const char* name;
  std::string registryBefore;  // empty: no file
  std::string registryAfter;
  std::string accountsBefore;
  std::string accountsAfter;  // the same as before: the file is not written and has no .bak
};

std::string Crlf(const std::string& text) { return account_files::WithCrLf(text); }

const std::vector<FilesCase>& Cases() {
  static const std::vector<FilesCase> cases = {
      {"comments, unknown keys and keys in other cases keep every byte",
       "// the client's values\n\"registry\"\n{\n  \"hkcu\" { \"software\" { \"VALVE\" {\n"
       "    \"steam\"\n    {\n      \"autologinuser\"   \"alice\" // who\n      \"Other\" \"x\"\n"
       "      \"REMEMBERPASSWORD\" \"0\"\n    }\n  } } }\n}\n",
       "// the client's values\n\"registry\"\n{\n  \"hkcu\" { \"software\" { \"VALVE\" {\n"
       "    \"steam\"\n    {\n      \"autologinuser\"   \"bob\" // who\n      \"Other\" \"x\"\n"
       "      \"REMEMBERPASSWORD\" \"1\"\n    }\n  } } }\n}\n",
       "// accounts\n\"USERS\"\n{\n  \"1\" { \"accountname\" \"alice\" \"MOSTRECENT\" \"1\" "
       "\"Unknown\" \"u\" }\n  \"2\" { \"AccountName\" \"BOB\" \"mostRecent\" \"0\" "
       "\"allowautologin\" \"0\" }\n}\n",
       "// accounts\n\"USERS\"\n{\n  \"1\" { \"accountname\" \"alice\" \"MOSTRECENT\" \"0\" "
       "\"Unknown\" \"u\" }\n  \"2\" { \"AccountName\" \"BOB\" \"mostRecent\" \"1\" "
       "\"allowautologin\" \"1\" }\n}\n"},
      {"carriage returns and a byte-order mark are kept; missing values join their section",
       account_files::kByteOrderMark +
           Crlf("\"Registry\"\n{\n\t\"HKCU\"\n\t{\n\t\t\"Software\"\n\t\t{\n\t\t\t\"Valve\"\n"
                "\t\t\t{\n\t\t\t\t\"Steam\"\n\t\t\t\t{"
                "\n\t\t\t\t\t\"SourceModInstallPath\"\t\t\"x\"\n"
                "\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n"),
       account_files::kByteOrderMark +
           Crlf("\"Registry\"\n{\n\t\"HKCU\"\n\t{\n\t\t\"Software\"\n\t\t{\n\t\t\t\"Valve\"\n"
                "\t\t\t{\n\t\t\t\t\"Steam\"\n\t\t\t\t{"
                "\n\t\t\t\t\t\"SourceModInstallPath\"\t\t\"x\"\n"
                "\t\t\t\t\t\"AutoLoginUser\"\t\t\"bob\"\n\t\t\t\t\t\"RememberPassword\"\t\t\"1\"\n"
                "\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n"),
       account_files::kByteOrderMark +
           Crlf("\"users\"\n{\n\t\"1\"\n\t{\n\t\t\"AccountName\"\t\t\"bob\"\n"
                "\t\t\"MostRecent\"\t\t\"0\"\n\t}\n}\n"),
       account_files::kByteOrderMark +
           Crlf("\"users\"\n{\n\t\"1\"\n\t{\n\t\t\"AccountName\"\t\t\"bob\"\n"
                "\t\t\"MostRecent\"\t\t\"1\"\n\t}\n}\n")},
      {"a missing registry.vdf is made with only the values' tree; no flags, no change", "",
       "\"Registry\"\n{\n\t\"HKCU\"\n\t{\n\t\t\"Software\"\n\t\t{\n\t\t\t\"Valve\"\n\t\t\t{\n"
       "\t\t\t\t\"Steam\"\n\t\t\t\t{\n\t\t\t\t\t\"AutoLoginUser\"\t\t\"bob\"\n"
       "\t\t\t\t\t\"RememberPassword\"\t\t\"1\"\n\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n",
       "\"users\" { \"2\" { \"AccountName\" \"bob\" } }\n",
       "\"users\" { \"2\" { \"AccountName\" \"bob\" } }\n"},
      {"a name no account carries leaves every flag 0", linux_test::kRegistry,
       "\"Registry\"\n{\n\t\"HKCU\"\n\t{\n\t\t\"Software\"\n\t\t{\n\t\t\t\"Valve\"\n\t\t\t{\n"
       "\t\t\t\t\"Steam\"\n\t\t\t\t{\n\t\t\t\t\t\"AutoLoginUser\"\t\t\"bob\"\n"
       "\t\t\t\t\t\"RememberPassword\"\t\t\"1\"\n\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n",
       "\"users\" { \"1\" { \"AccountName\" \"alice\" \"MostRecent\" \"1\" \"AllowAutoLogin\" "
       "\"1\" } }",
       "\"users\" { \"1\" { \"AccountName\" \"alice\" \"MostRecent\" \"0\" \"AllowAutoLogin\" "
       "\"0\" } }"},
  };
  return cases;
}

// home must stay declared before paths, since members are initialised in that order and the paths
// are built from home. Each case makes a new one, so no .bak or registry.vdf from an earlier case
// can affect it.
struct Files {
  linux_test::SteamHome home;
  steam::LoginFiles paths{home.Home() + "/.steam/registry.vdf",
                          home.Home() + "/.local/share/Steam/config/loginusers.vdf"};
};

TEST(LinuxLoginFiles, ChangeOnlyTheValuesSet) {
  for (const FilesCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    Files files;
    if (!c.registryBefore.empty()) WriteTextFile(files.paths.registryFile, c.registryBefore);
    WriteTextFile(files.paths.accountFile, c.accountsBefore);
    std::string error;
    ASSERT_TRUE(steam::WriteLoginFiles(files.paths, "bob", steam::OfflineMode::kAsItIs, &error))
        << error;
    EXPECT_EQ(ReadTextFile(files.paths.registryFile), c.registryAfter);
    EXPECT_EQ(ReadTextFile(files.paths.accountFile), c.accountsAfter);
    const std::string backup = files.paths.accountFile + ".bak";
    if (c.accountsAfter == c.accountsBefore) {
      EXPECT_FALSE(std::filesystem::exists(backup));
    } else {
      EXPECT_EQ(ReadTextFile(backup), c.accountsBefore);
    }
  }
}

// line is the line the message must name, counted from 1.
struct Malformed {
  const char* name;
  std::string bytes;
  int line;
};

// A fault in either file is told with its file and line, and neither file is written.
TEST(LinuxLoginFiles, AFileThatDoesNotParseStopsTheWrite) {
  const Malformed faults[] = {
      {"an unbalanced brace", "\"a\"\n{\n\t\"k\" \"v\"\n", 2},
      {"a key without a value", "\"a\"\n{\n\t\"k\"\n}\n", 3},
      {"an unterminated quote", "\"a\"\n{\n\t\"k\" \"v\n}\n", 3},
      {"text after the last brace", "\"a\"\n{\n}\n}\n", 4},
      {"binary bytes", std::string("\"a\"\n{\n\t\"k\" \"\x01\"\n}\n"), 3},
  };
  for (const Malformed& fault : faults) {
    for (const bool inRegistry : {true, false}) {
      SCOPED_TRACE(std::string(fault.name) +
                   (inRegistry ? " in registry.vdf" : " in loginusers.vdf"));
      Files files;
      const std::string registry = inRegistry ? fault.bytes : std::string(linux_test::kRegistry);
      const std::string accounts = inRegistry ? std::string(linux_test::kLoginUsers) : fault.bytes;
      WriteTextFile(files.paths.registryFile, registry);
      WriteTextFile(files.paths.accountFile, accounts);
      std::string error;
      EXPECT_FALSE(steam::WriteLoginFiles(files.paths, "bob", steam::OfflineMode::kAsItIs, &error));
      const std::string& file = inRegistry ? files.paths.registryFile : files.paths.accountFile;
      EXPECT_EQ(error.rfind(file + " line ", 0), 0u) << error;
      EXPECT_NE(error.find(" line " + std::to_string(fault.line) + ":"), std::string::npos)
          << error;
      EXPECT_EQ(ReadTextFile(files.paths.registryFile), registry);
      EXPECT_EQ(ReadTextFile(files.paths.accountFile), accounts);
      EXPECT_FALSE(std::filesystem::exists(files.paths.accountFile + ".bak"));
    }
  }
}

// A read-only file is not replaced: the write fails naming it, with the file as it was.
TEST(LinuxLoginFiles, AReadOnlyFileIsLeftAsItWas) {
  for (const bool registryReadOnly : {true, false}) {
    SCOPED_TRACE(registryReadOnly ? "registry.vdf" : "loginusers.vdf");
    Files files;
    WriteTextFile(files.paths.registryFile, linux_test::kRegistry);
    WriteTextFile(files.paths.accountFile, linux_test::kLoginUsers);
    const std::string& file = registryReadOnly ? files.paths.registryFile : files.paths.accountFile;
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    std::string error;
    EXPECT_FALSE(steam::WriteLoginFiles(files.paths, "bob", steam::OfflineMode::kAsItIs, &error));
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    EXPECT_EQ(ReadTextFile(file),
              registryReadOnly ? linux_test::kRegistry : linux_test::kLoginUsers);
  }
}

// An offline switch adds its two keys to the chosen account; a name no account carries cannot
// have them, and then neither file is written.
TEST(LinuxLoginFiles, AnOfflineSwitchGivesTheAccountItsTwoKeys) {
  Files files;
  const std::string accounts =
      "\"users\"\n{\n\t\"1\"\n\t{\n\t\t\"AccountName\"\t\t\"bob\"\n"
      "\t\t\"AutoLogin\"\t\t\"0\"\n\t}\n}\n";
  WriteTextFile(files.paths.registryFile, linux_test::kRegistry);
  WriteTextFile(files.paths.accountFile, accounts);
  std::string error;
  ASSERT_TRUE(steam::WriteLoginFiles(files.paths, "bob", steam::OfflineMode::kOffline, &error))
      << error;
  EXPECT_EQ(ReadTextFile(files.paths.accountFile),
            "\"users\"\n{\n\t\"1\"\n\t{\n\t\t\"AccountName\"\t\t\"bob\"\n"
            "\t\t\"AutoLogin\"\t\t\"1\"\n\t\t\"WantsOfflineMode\"\t\t\"1\"\n"
            "\t\t\"SkipOfflineModeWarning\"\t\t\"1\"\n\t}\n}\n");

  const std::string offline = ReadTextFile(files.paths.accountFile);
  EXPECT_FALSE(steam::WriteLoginFiles(files.paths, "carol", steam::OfflineMode::kOnline, &error));
  EXPECT_NE(error.find("\"carol\""), std::string::npos) << error;
  EXPECT_EQ(ReadTextFile(files.paths.accountFile), offline);
  EXPECT_EQ(ReadTextFile(files.paths.registryFile).find("carol"), std::string::npos);
}

TEST(LinuxLoginFiles, AMissingAccountFileIsAnError) {
  Files files;
  std::string error;
  EXPECT_FALSE(steam::WriteLoginFiles(files.paths, "bob", steam::OfflineMode::kAsItIs, &error));
  EXPECT_NE(error.find("loginusers.vdf does not exist"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(files.paths.registryFile));
}

}  // namespace
