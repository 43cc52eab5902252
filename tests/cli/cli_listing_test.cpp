// The command line's reading of the account file and its two forms of `list`, in fixed zones.
#include <gtest/gtest.h>

#include "catalogue/catalogue_from_bytes.h"
#include "cli/account_listing.h"
#include "cli/accounts.h"
#include "cli/language.h"
#include "platform/text/codepage.h"
#include "tests/cli/json_reader.h"
#include "tests/support/account_files.h"

namespace {

using namespace cli;
using account_files::Entry;
using account_files::File;
using account_files::Generation;
using account_files::Generations;
using account_files::HostileNicknameFile;
using account_files::HostileNicknames;
using account_files::kAlphaId;
using account_files::kBetaId;
using account_files::Member;

// Follows an account file from its bytes to what `list` prints. File text goes through
// ReadAccounts, ListedAccounts then picks the accounts to show, and ListText or ListJson renders
// them; the JSON is parsed back so that fields can be compared as values. MostRecentIndex returns
// a position in the list it was given, so it must be used with that same list. Offsets from UTC
// are passed as arguments, which keeps the expected dates independent of the machine's own zone.
// One test holds the result against the catalogue's reading of the same bytes.
constexpr std::int64_t kHour = 3'600LL * 10'000'000;
// Offsets count 100-nanosecond ticks: an hour is 3,600 * 10,000,000 = 36,000,000,000, so eight
// hours are 288,000,000,000.
constexpr std::int64_t kUtcPlus8 = 8 * kHour;

// A failed read is recorded with EXPECT, because ASSERT cannot be used in a function that returns
// a value. The caller therefore goes on with whatever accounts were read, and has to check the
// size before indexing.
std::vector<Account> Read(const std::string& file) {
  const AccountsRead read = ReadAccounts(file);
  EXPECT_TRUE(read.ok) << read.errorReason;
  return read.accounts;
}

TEST(CliAccounts, EachClientGenerationMarksExactlyOneMostRecentAccount) {
  for (const Generation& g : Generations()) {
    SCOPED_TRACE(g.name);
    const std::vector<Account> listed = ListedAccounts(Read(g.file), false);
    ASSERT_EQ(listed.size(), 2u) << "gamma keeps no credentials";
    const auto index = MostRecentIndex(listed);
    // Stops here when there is no index, since the next line dereferences it.
    ASSERT_TRUE(index);
    EXPECT_EQ(listed[*index].accountName, g.mostRecentName);

    const auto json = json_reader::Parse(ListJson(listed, kUtcPlus8));
    ASSERT_TRUE(json);
    // Counts the marks over the whole array, so a second marked account fails the test as surely
    // as none would.
    int marked = 0;
    for (const auto& item : json->Items()) marked += item["mostRecent"].Boolean() ? 1 : 0;
    EXPECT_EQ(marked, 1);
  }
}

// Precedence runs from a MostRecent key through AutoLogin and the timestamp down to the position
// in the file. The key is matched without regard to case, as "MOSTRECENT" shows. With timestamps 5
// and 5 the result is index 1, but 5 against no timestamp gives index 0, although the other entry
// comes later.
TEST(CliAccounts, TheMarkWinsOverTimestampsAndTheLaterEntryWinsTies) {
  const auto mark = [](std::vector<Member> extra) {
    std::vector<Member> members = {{"AccountName", "x"}, {"RememberPassword", "1"}};
    members.insert(members.end(), extra.begin(), extra.end());
    return members;
  };
  struct Case {
    const char* name;
    std::vector<Entry> entries;
    std::size_t mostRecent;
  };
  const Case cases[] = {
      {"MostRecent before AutoLogin",
       {{kAlphaId, mark({{"AutoLogin", "1"}})}, {kBetaId, mark({{"MOSTRECENT", "1"}})}},
       1},
      {"two MostRecent: the later",
       {{kAlphaId, mark({{"MostRecent", "1"}})}, {kBetaId, mark({{"MostRecent", "1"}})}},
       1},
      {"equal timestamps: the later",
       {{kAlphaId, mark({{"Timestamp", "5"}})}, {kBetaId, mark({{"Timestamp", "5"}})}},
       1},
      {"a timestamp beats none", {{kAlphaId, mark({{"Timestamp", "5"}})}, {kBetaId, mark({})}}, 0},
      {"no timestamps at all: the last", {{kAlphaId, mark({})}, {kBetaId, mark({})}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MostRecentIndex(Read(File(c.entries))), std::optional<std::size_t>(c.mostRecent));
  }
  // An empty list has no most recent account, so there is no index rather than 0.
  EXPECT_EQ(MostRecentIndex({}), std::nullopt);
}

TEST(CliAccounts, ListTextShowsTheMarkNameNicknameTheWindowsDateLabelAndTheSavedSignIn) {
  cli::SetLanguage(cli::Language::kChinese);
  std::vector<Account> listed = ListedAccounts(Read(Generations()[1].file), false);
  ASSERT_EQ(listed.size(), 2u);
  listed[1].savedSignIn = true;
  EXPECT_EQ(ListText(listed, kUtcPlus8),
            "  alpha_one\tAlpha\t2020年9月13日\t需要输入密码\n"
            "* beta_two\tBeta\t2017年7月14日\t已保存登录\n");
  const std::string all = ListText(ListedAccounts(Read(Generations()[1].file), true), kUtcPlus8);
  EXPECT_NE(all.find("gamma_three\tGamma\t2014年5月14日\t"), std::string::npos) << all;
  cli::SetLanguage(cli::Language::kEnglish);
  EXPECT_EQ(ListText(listed, kUtcPlus8),
            "  alpha_one\tAlpha\t2020-09-13\tasks for its password\n"
            "* beta_two\tBeta\t2017-07-14\tsaved sign-in\n");
}

// Every users section counts, and an entry whose condition fails on the system does not.
TEST(CliAccounts, ReadsEveryUsersSectionAsTheClientDoes) {
  const std::string file =
      "\"users\"\n{\n\t\"1\"\n\t{\n\t\t\"AccountName\"\t\t\"alice\"\n\t}\n"
      "\t\"2\" [$WIN32]\n\t{\n\t\t\"AccountName\"\t\t\"windows_only\"\n\t}\n}\n"
      "\"users\"\n{\n\t\"3\"\n\t{\n\t\t\"AccountName\"\t\t\"bob\"\n"
      "\t\t\"PersonaName\"\t\t\"two\nlines\"\n\t}\n}\n";
  const std::vector<Account> accounts = Read(file);
  std::vector<std::string> names;
  for (const Account& account : accounts) names.push_back(account.accountName);
#if defined(_WIN32)
  EXPECT_EQ(names, (std::vector<std::string>{"alice", "windows_only", "bob"}));
#else
  EXPECT_EQ(names, (std::vector<std::string>{"alice", "bob"}));
#endif
  ASSERT_FALSE(accounts.empty());
  EXPECT_EQ(accounts.back().personaName, "two\nlines");
}

TEST(CliAccounts, ListJsonHoldsEveryFieldWithLocalTimeAndItsOffset) {
  const std::string file = File({{kAlphaId,
                                  {{"AccountName", "alpha_one"},
                                   {"PersonaName", "Alpha"},
                                   {"RememberPassword", "1"},
                                   {"AllowAutoLogin", "1"},
                                   {"MostRecent", "1"},
                                   {"Timestamp", "1600000000"}}},
                                 {kBetaId, {{"AccountName", "beta_two"}, {"Timestamp", "soon"}}}});
  const auto json = json_reader::Parse(ListJson(ListedAccounts(Read(file), true), kUtcPlus8));
  ASSERT_TRUE(json);
  ASSERT_EQ(json->Items().size(), 2u);
  const auto& alpha = json->Items()[0];
  EXPECT_EQ(alpha["steamId"].String(), kAlphaId);
  EXPECT_EQ(alpha["accountName"].String(), "alpha_one");
  EXPECT_EQ(alpha["personaName"].String(), "Alpha");
  EXPECT_EQ(alpha["lastLogin"].String(), "2020-09-13T20:26:40+08:00");
  EXPECT_EQ(alpha["timestamp"].Number(), 1600000000.0);
  EXPECT_TRUE(alpha["mostRecent"].Boolean());
  EXPECT_TRUE(alpha["rememberPassword"].Boolean());
  EXPECT_TRUE(alpha["allowAutoLogin"].Boolean());
  const auto& beta = json->Items()[1];
  EXPECT_EQ(beta["personaName"].String(), "") << "a missing nickname is empty";
  EXPECT_TRUE(beta["lastLogin"].IsNull()) << "a timestamp that is no number";
  EXPECT_TRUE(beta["timestamp"].IsNull());
  EXPECT_FALSE(beta["mostRecent"].Boolean());
  EXPECT_FALSE(beta["rememberPassword"].Boolean()) << "missing keys read as false";
  EXPECT_FALSE(beta["allowAutoLogin"].Boolean());
  EXPECT_FALSE(beta["savedSignIn"].Boolean());
}

TEST(CliAccounts, LastLoginInOtherZonesAndAtTheCalendarsEdges) {
  struct Case {
    std::int64_t timestamp;
    std::int64_t offset;
    std::optional<std::string> iso;
  };
  // The offset both shifts the clock and is printed as the suffix: 12:26:40 UTC with five and a
  // half hours becomes 17:56:40+05:30. Zero is written +00:00, not Z. A time that cannot be shown
  // gives no value instead of a wrong date.
  const Case cases[] = {
      {1600000000, -5 * kHour, "2020-09-13T07:26:40-05:00"},
      {1600000000, 0, "2020-09-13T12:26:40+00:00"},
      {1600000000, 5 * kHour + kHour / 2, "2020-09-13T17:56:40+05:30"},
      {1600000000000, kUtcPlus8,
       "2020-09-13T20:26:40+08:00"},   // milliseconds, as the window reads them
      {-20, kUtcPlus8, std::nullopt},  // before 1601
      {INT64_MAX, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timestamp);
    EXPECT_EQ(IsoLocalTime(c.timestamp, c.offset), c.iso);
  }
}

TEST(CliAccounts, HostileNicknamesStayWholeInJsonAndOnOneLineInText) {
  const std::vector<Account> accounts = Read(HostileNicknameFile());
  const auto& nicknames = HostileNicknames();
  // Both lists are walked with one index below, so the sizes must agree first.
  ASSERT_EQ(accounts.size(), nicknames.size());
  const std::string printed = ListJson(accounts, kUtcPlus8);
  const auto json = json_reader::Parse(printed);
  ASSERT_TRUE(json) << printed;
  ASSERT_EQ(json->Items().size(), nicknames.size());
  for (std::size_t i = 0; i < nicknames.size(); ++i) {
    EXPECT_EQ(json->Items()[i]["personaName"].String(), nicknames[i].read);
  }
  // These three bytes are U+2028 in UTF-8. They may not appear raw in the output, yet the loop
  // above still gets the character back, because the reader decodes its escape.
  EXPECT_EQ(printed.find("\xE2\x80\xA8"), std::string::npos) << "U+2028 is escaped";

  const std::string text = ListText(accounts, kUtcPlus8);
  // Each account ends in one line feed, so any extra one would come from a nickname that broke its
  // line.
  EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), nicknames.size());
  EXPECT_NE(text.find("say \"hi\" \\o/"), std::string::npos);
  EXPECT_NE(text.find("😀 ゲーム 게임"), std::string::npos) << "no code page in between";
  EXPECT_NE(text.find("two lines"), std::string::npos) << "a line break becomes a blank";
}

TEST(CliAccounts, EmptyFilesAndFilesThatDoNotParse) {
  // No bytes at all, an empty "users" block and a file with another root key all count as a
  // successful read with no accounts, not as errors.
  for (const char* empty : {"", "\"users\"\n{\n}\n", "\"other\"\n{\n}\n"}) {
    const AccountsRead read = ReadAccounts(empty);
    EXPECT_TRUE(read.ok) << empty;
    EXPECT_TRUE(read.accounts.empty());
    EXPECT_EQ(ListJson(read.accounts, 0), "[]\n");
    EXPECT_EQ(ListText(read.accounts, 0), "");
  }
  // Neither the account's block nor "users" is closed, so the read must fail and give both a line
  // and a reason.
  const AccountsRead broken = ReadAccounts("\"users\"\n{\n\t\"1\"\n\t{\n");
  EXPECT_FALSE(broken.ok);
  EXPECT_GT(broken.errorLine, 0);
  EXPECT_FALSE(broken.errorReason.empty());
}

// Where the window lists the same file, it lists the same names in the same order.
TEST(CliAccounts, ListsTheWindowsAccountsInTheWindowsOrder) {
  std::vector<std::string> files;
  for (const Generation& g : Generations()) files.push_back(g.file);
  files.push_back(HostileNicknameFile());
  for (const std::string& file : files) {
    // The same bytes go to the window's loader, so a difference in the names can come only from
    // the two ways of reading and filtering them.
    const catalogue::CatalogueLoad window =
        catalogue::CatalogueFromFileBytes(ByteSet(file.begin(), file.end()));
    ASSERT_TRUE(window.parsed);
    std::vector<std::string> windowNames;
    for (const catalogue::AccountRecord& record : window.records) {
      // The same filter ListedAccounts applies when its second argument is false. The records hold
      // their text in code page 936, so names are converted to UTF-8 before they are compared.
      if (record.RememberPassword == "1")
        windowNames.push_back(Utf8FromWide(WideFromCp936(record.AccountName)));
    }
    std::vector<std::string> cliNames;
    for (const Account& account : ListedAccounts(Read(file), false))
      cliNames.push_back(account.accountName);
    EXPECT_EQ(cliNames, windowNames);
  }
}

// The whole text must be a number that fits in 64 signed bits; an optional sign is allowed. The
// lowest value, -9223372036854775808, is accepted, while 9223372036854775808 is one past the
// highest and gives no value. A lone sign, a leading blank, trailing letters and full-width digits
// are refused too.
TEST(CliAccounts, DecimalNumbersOnly) {
  EXPECT_EQ(DecimalNumber("1600000000"), 1600000000);
  EXPECT_EQ(DecimalNumber("-20"), -20);
  EXPECT_EQ(DecimalNumber("+7"), 7);
  EXPECT_EQ(DecimalNumber("-9223372036854775808"), INT64_MIN);
  for (const char* none : {"", "-", "12a", " 12", "9223372036854775808", "１２"}) {
    EXPECT_EQ(DecimalNumber(none), std::nullopt) << none;
  }
}

}  // namespace
