// The account file's bytes to JSON text and to records: the two-entry example byte for byte, then
// the variations of the client's file that change what is loaded.
#include "catalogue/catalogue_from_bytes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/utf8_to_cp936.h"
#include "tests/support/account_files.h"

namespace {

using account_files::Account;
using account_files::Bytes;
using account_files::Entry;
using account_files::File;

// Feeds account files, built as text and turned into bytes, through the loader and compares the
// records that come out; the conversion to code page 936 and the JSON text are also checked by
// themselves. Fields turns each record into a row of five texts, in the order account name,
// persona name, RememberPassword, mostrecent, Timestamp, so a whole catalogue is compared in one
// expectation. Account and File write the client's layout, which the first test confirms against
// the fixed example before the variations build on it.
std::vector<std::vector<Text>> Fields(const catalogue::AccountCatalogue& catalogue) {
  std::vector<std::vector<Text>> rows;
  for (const catalogue::AccountRecord& r : catalogue) {
    rows.push_back({r.AccountName, r.PersonaName, r.RememberPassword, r.mostrecent, r.Timestamp});
  }
  return rows;
}

TEST(CatalogueFromBytes, TwoAccountExampleGivesItsJsonTextAndRecords) {
  const ByteSet file = Bytes(account_files::kTwoAccounts);
  EXPECT_EQ(File({Account("76561190000000101", "alpha_one", "Alpha", "1", "1", "1525000000"),
                  Account("76561190000000202", "beta_two", "Beta?", "0", "0", "1524000000")}),
            account_files::kTwoAccounts)
      << "the builder the other cases use writes the client's layout";

  EXPECT_EQ(catalogue::JsonTextFromFileBytes(file), account_files::kTwoAccountsJson);

  const catalogue::CatalogueLoad load = catalogue::CatalogueFromFileBytes(file);
  EXPECT_TRUE(load.parsed);
  // The file's "Beta?" is loaded as "Beta", since question marks are dropped from the text. The
  // entries' long numeric keys are not among the compared fields.
  EXPECT_EQ(Fields(load.records),
            (std::vector<std::vector<Text>>{{"alpha_one", "Alpha", "1", "1", "1525000000"},
                                            {"beta_two", "Beta", "0", "0", "1524000000"}}));
}

// expected holds code page 936 bytes, not UTF-8, so its Chinese and accented characters are
// written as escapes.
struct Utf8Case {
  const char* name;
  ByteSet utf8;
  Text expected;
};

TEST(Utf8ToCp936, ConvertsToCodePage936UpToTheFirstNul) {
  const Utf8Case cases[] = {
      {"empty", {}, ""},
      {"ascii", Bytes("alpha_one"), "alpha_one"},
      {"Chinese", Bytes("用户"), "\xD3\xC3\xBB\xA7"},
      {"up to the first NUL", Bytes(std::string("ab\0cd", 5)), "ab"},
      {"NUL first", Bytes(std::string("\0ab", 3)), ""},
      {"emoji, one \"?\" per UTF-16 unit",
       Bytes("a\xF0\x9F\x98\x80"
             "b"),
       "a??b"},
      {"malformed UTF-8",
       Bytes("a\xFF"
             "b"),
       "a?b"},
      // A letter and its combining marks arrive as the precomposed letter the code page has.
      {"e and U+0301", Bytes("Ame\xCC\x81lie"), "Am\xA8\xA6lie"},
      {"u, U+0308 and U+0304", Bytes("lu\xCC\x88\xCC\x84"), "l\xA8\xB5"},
      {"composed, but not in the code page", Bytes("a\xCC\x82"), "?"},
  };
  for (const Utf8Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(catalogue::Utf8ToCp936(c.utf8), c.expected);
  }
}

struct FileCase {
  const char* name;
  std::string file;
  bool parsed;
  std::vector<std::vector<Text>> records;
};

// Puts a CR before every LF, so the input must have bare LFs: a CR LF already there would become
// CR CR LF.
std::string WithCrLf(std::string_view lf) {
  std::string crlf;
  for (char c : lf) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

// Found by fuzzing: the euro sign (0x80 in code page 936) took the closing quote for its trail
// byte, and the nickname read as the euro sign and a quote.
TEST(CatalogueFromBytes, EuroSignNicknameFromTheFuzzer) {
  // E2 82 AC is the euro sign in UTF-8, and code page 936 holds it as the single byte 0x80, below
  // the range of lead bytes. The entry has only a PersonaName, so the other four fields come out
  // empty.
  const std::string file =
      "\"users\"\n{\n\t\"1\"\n\t{\n\t\t\"PersonaName\"\t\t\"\xE2\x82\xAC\"\n\t}\n}\n";
  const catalogue::CatalogueLoad load = catalogue::CatalogueFromFileBytes(Bytes(file));
  EXPECT_TRUE(load.parsed);
  EXPECT_EQ(Fields(load.records), (std::vector<std::vector<Text>>{{"", "\x80", "", "", ""}}));
}

TEST(CatalogueFromBytes, VariationsOfTheClientsFile) {
  // A std::string, so that the cases can cut it and insert a NUL that stays part of the data.
  const std::string twoAccounts(account_files::kTwoAccounts);
  // An empty file counts as parsed with no records, while a text that can't be parsed gives false
  // and no records. The emoji in "W?h…y" first becomes two question marks, and all three are then
  // dropped, leaving "Why". MostRecent doesn't match mostrecent, so that field stays empty. The
  // substr that removes the section name skips 7 characters: sizeof counts the literal's closing
  // NUL, and the 1 takes it off again.
  const FileCase cases[] = {
      {"no file, or an empty one", "", true, {}},
      {"a users section without entries", "\"users\"\n{\n}\n", true, {}},
      {"CR LF line ends", WithCrLf(twoAccounts), false, {}},
      {"an account, a nickname or a key named users is kept",
       File({Account("1001", "users", "users", "1", "1", "1"),
             Account("users", "b", "B", "1", "0", "2")}),
       true,
       {{"users", "users", "1", "1", "1"}, {"b", "B", "1", "0", "2"}}},
      {"a byte order mark and blank lines before the section name",
       "\xEF\xBB\xBF\n" + File({Account("1001", "a", "A", "1", "1", "1")}),
       true,
       {{"a", "A", "1", "1", "1"}}},
      {"a file without the section name",
       File({Account("1001", "a", "A", "1", "1", "1")}).substr(sizeof "\"users\"" - 1),
       true,
       {{"a", "A", "1", "1", "1"}}},
      {"the quote after a euro sign goes with the others",
       File({Account("1001", "a", "\xE2\x82\xAC", "1", "1", "1")}),
       true,
       {{"a", "\x80", "1", "1", "1"}}},
      {"question mark and emoji vanish from a nickname",
       File({Account("1001", "a", "W?h\xF0\x9F\x98\x80y", "1", "1", "1")}),
       true,
       {{"a", "Why", "1", "1", "1"}}},
      {"Chinese nickname in code page 936",
       File({Account("1001", "a", "用户", "1", "1", "1")}),
       true,
       {{"a", "\xD3\xC3\xBB\xA7", "1", "1", "1"}}},
      {"an escaped backslash is one backslash",
       File({Account("1001", "a", "x\\\\y", "1", "1", "1")}),
       true,
       {{"a", "x\\y", "1", "1", "1"}}},
      {"an escaped quote loses the quote and keeps the backslash",
       File({Account("1001", "a", "a\\\"b", "1", "1", "1")}),
       true,
       {{"a", "a\\b", "1", "1", "1"}}},
      {"member names are matched exactly",
       File({Entry{"1001",
                   {{"AccountName", "a"},
                    {"PersonaName", "A"},
                    {"RememberPassword", "1"},
                    {"MostRecent", "1"},
                    {"Timestamp", "5"}}}}),
       true,
       {{"a", "A", "1", "", "5"}}},
      {"absent members are empty",
       File({Entry{"1001", {{"AccountName", "a"}, {"Timestamp", "5"}}}}),
       true,
       {{"a", "", "", "", "5"}}},
      {"three entries in file order, whatever their flags",
       File({Account("76561190000000303", "c", "C", "0", "1", "3"),
             Account("76561190000000101", "a", "A", "1", "0", "1"),
             Account("76561190000000202", "b", "B", "", "", "2")}),
       true,
       {{"c", "C", "0", "1", "3"}, {"a", "A", "1", "0", "1"}, {"b", "B", "", "", "2"}}},
      {"the same name twice gives two records",
       File({Account("1001", "same", "First", "1", "0", "1"),
             Account("1002", "same", "Second", "0", "1", "2")}),
       true,
       {{"same", "First", "1", "0", "1"}, {"same", "Second", "0", "1", "2"}}},
      {"a NUL before the last brace cuts the text short",
       twoAccounts.substr(0, 40) + std::string(1, '\0') + twoAccounts.substr(40),
       false,
       {}},
      {"a NUL after the last brace is harmless",
       twoAccounts + std::string(1, '\0') + "junk",
       true,
       {{"alpha_one", "Alpha", "1", "1", "1525000000"},
        {"beta_two", "Beta", "0", "0", "1524000000"}}},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    const catalogue::CatalogueLoad load = catalogue::CatalogueFromFileBytes(Bytes(c.file));
    // parsed is compared apart from the records, because an empty result alone can't tell a file
    // without accounts from one that failed to parse.
    EXPECT_EQ(load.parsed, c.parsed);
    EXPECT_EQ(Fields(load.records), c.records);
  }
}

}  // namespace
