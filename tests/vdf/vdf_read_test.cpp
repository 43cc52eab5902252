#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/account_files.h"
#include "vdf/vdf_document.h"
#include "vdf/vdf_scan.h"

namespace {

using account_files::kByteOrderMark;
using account_files::WithCrLf;

const std::string kLoginUsers = account_files::File(
    {{"76561190000000001",
      {{"AccountName", "alice"}, {"PersonaName", "爱丽丝 \\\"A\\\""}, {"MostRecent", "1"}}}});

struct ReadCase {
  const char* name;
  std::string file;
  std::vector<std::string_view> path;
  std::string expected;
};

// Each file reads, keeps its bytes as they are, and gives the value at path.
const std::vector<ReadCase>& ReadCases() {
  static const std::vector<ReadCase> cases = {
      {"the client's own layout",
       kLoginUsers,
       {"users", "76561190000000001", "AccountName"},
       "alice"},
      {"escaped quotes and UTF-8 in a value",
       kLoginUsers,
       {"users", "76561190000000001", "PersonaName"},
       "爱丽丝 \"A\""},
      {"keys compared without ASCII case",
       kLoginUsers,
       {"USERS", "76561190000000001", "accountname"},
       "alice"},
      {"carriage return and line feed",
       WithCrLf(kLoginUsers),
       {"users", "76561190000000001", "MostRecent"},
       "1"},
      {"a byte-order mark",
       kByteOrderMark + kLoginUsers,
       {"users", "76561190000000001", "AccountName"},
       "alice"},
      {"comments on lines of their own, after values and before braces",
       "// written by hand\n\"a\" // the section\n{ // opens\n\t\"k\" \"v\" // trailing\n"
       "\t// \"k\" \"not this\"\n}\n// end",
       {"a", "k"},
       "v"},
      {"no blanks at all", "\"a\"{\"b\"{\"k\"\"v\"}}", {"a", "b", "k"}, "v"},
      {"odd blanks and a lone carriage return",
       "  \"a\"   \r\n\n {\t \"k\"  \t  \"v\"\r  }   \n",
       {"a", "k"},
       "v"},
      {"bare keys and values", "a\n{\n\tkey value\n\tother \"x\"\n}\n", {"a", "key"}, "value"},
      {"a bare token ends at a quote or a brace", "a{k\"v\"}", {"a", "k"}, "v"},
      {"the four escapes", "\"k\" \"1\\\\2\\\"3\\n4\\t5\"", {"k"}, "1\\2\"3\n4\t5"},
      {"the other escapes the client writes",
       "\"k\" \"\\r\\v\\b\\f\\a\\'\\?\"",
       {"k"},
       "\r\v\b\f\a'?"},
      {"a value over several lines",
       "\"users\"\n{\n\t\"1\"\n\t{\n\t\t\"SkipOfflineModeWarning\"\t\t\"1\n\"\n"
       "\t\t\"AccountName\"\t\t\"bob\"\n\t}\n}\n",
       {"users", "1", "AccountName"},
       "bob"},
      {"the line breaks of a value over several lines are its own",
       WithCrLf("\"k\" \"one\ntwo\n\""),
       {"k"},
       "one\r\ntwo\r\n"},
      {"control bytes inside comments",
       "// \x01\x07\x1b[0m\x7f\n\"k\" \"v\" // \x08\xff\n",
       {"k"},
       "v"},
      {"a condition after a section's key and after a value, true on every system",
       "\"s\" [!$X360]\n{\n\t\"k\" \"v\" [$WIN32 || $LINUX || $OSX]\n}\n",
       {"s", "k"},
       "v"},
      {"another backslash stands for itself", "\"k\" \"C:\\Steam\\q\"", {"k"}, "C:\\Steam\\q"},
      {"an escaped key", "\"a\\\"b\" \"v\"", {"a\"b"}, "v"},
      {"unknown keys beside known ones",
       "\"users\"\n{\n\t\"1\"\n\t{\n\t\t\"Unknown\"\t\"?\"\n\t\t\"Nested\"\n\t\t{\n\t\t}\n"
       "\t\t\"AccountName\"\t\"bob\"\n\t}\n}\n",
       {"users", "1", "AccountName"},
       "bob"},
      {"several keys at the top", "\"a\" \"1\"\n\"b\" { \"c\" \"2\" }\n", {"b", "c"}, "2"},
      {"an empty value", "\"k\" \"\"", {"k"}, ""},
      {"a slash that opens no comment", "\"k\" a/b", {"k"}, "a/b"},
  };
  return cases;
}

TEST(VdfRead, KeepsTheBytesAndFindsTheValue) {
  for (const ReadCase& c : ReadCases()) {
    vdf::ReadError error;
    const std::optional<vdf::Document> document = vdf::Document::Read(c.file, &error);
    ASSERT_TRUE(document.has_value()) << c.name << ": line " << error.line << " " << error.reason;
    EXPECT_EQ(document->Bytes(), c.file) << c.name;
    const vdf::Node* node = document->Find(c.path);
    ASSERT_NE(node, nullptr) << c.name;
    // Each path in the table ends at a value, so a section here means that Find stopped too early
    // or took the wrong key.
    EXPECT_FALSE(node->IsSection()) << c.name;
    EXPECT_EQ(node->Value(), c.expected) << c.name;
  }
}

TEST(VdfRead, GivesTheTreeInFileOrder) {
  // A and a differ only in case, yet both stay in the tree as separate children; the lookup alone
  // ignores case.
  const std::optional<vdf::Document> document =
      vdf::Document::Read("\"s\"\n{\n\t\"b\" \"2\"\n\t\"A\" { }\n\t\"a\" \"3\"\n}\n");
  ASSERT_TRUE(document.has_value());
  ASSERT_EQ(document->Root().Children().size(), 1u);
  const vdf::Node& section = document->Root().Children()[0];
  EXPECT_EQ(section.Key(), "s");
  EXPECT_TRUE(section.IsSection());
  ASSERT_EQ(section.Children().size(), 3u);
  EXPECT_EQ(section.Children()[0].Key(), "b");
  EXPECT_EQ(section.Children()[1].Key(), "A");
  EXPECT_TRUE(section.Children()[1].IsSection());
  EXPECT_TRUE(section.Children()[1].Children().empty());
  // The first key that matches wins, whatever it holds.
  EXPECT_EQ(section.Find("a"), &section.Children()[1]);
  // A path that goes on below a value gives null, just as a missing key does.
  EXPECT_EQ(document->Find({"s", "b", "c"}), nullptr);
  EXPECT_EQ(document->Find({"missing"}), nullptr);
}

TEST(VdfRead, EmptyFilesHoldNoKeys) {
  for (const std::string& file : {std::string(), kByteOrderMark, std::string("\n // only\r\n")}) {
    const std::optional<vdf::Document> document = vdf::Document::Read(file);
    ASSERT_TRUE(document.has_value());
    EXPECT_TRUE(document->Root().Children().empty());
    // The bytes are kept even when there is nothing to find in them: the mark or the comment must
    // not be dropped.
    EXPECT_EQ(document->Bytes(), file);
  }
  EXPECT_TRUE(vdf::Document::Empty().Root().Children().empty());
  EXPECT_TRUE(vdf::Document::Empty().Bytes().empty());
}

// The line counts from 1 and is where the fault began, which may be well before the point where
// reading had to stop.
struct MalformedCase {
  const char* name;
  std::string file;
  int line;
  const char* reason;
};

const std::vector<MalformedCase>& MalformedCases() {
  static const std::vector<MalformedCase> cases = {
      {"a section never closed names its brace", "\"a\"\n{\n\t\"b\"\n\t{\n\t\"k\" \"v\"\n}\n", 2,
       "a section that is not closed"},
      {"a closing brace too many", "\"a\"\n{\n}\n}\n", 4,
       "a closing brace without its opening one"},
      {"a key before the closing brace", "\"a\"\n{\n\t\"k\"\n}\n", 3, "a key without a value"},
      {"a key at the end of the file", "\"a\" \"1\"\n\n\"b\"", 3, "a key without a value"},
      {"text after the last brace", "\"a\"\n{\n}\ntrailing\n", 4, "a key without a value"},
      {"a quote never closed names its own line", "\"a\"\n{\n\t\"k\" \"v\n\t\n}\n", 3,
       "a quote that is not closed"},
      {"a quote whose closing one is escaped", "\"a\" \"v\\\"\n", 1, "a quote that is not closed"},
      {"a fault after a value over several lines names its own line", "\"a\" \"x\ny\"\n}\n", 3,
       "a closing brace without its opening one"},
      {"a condition not closed on its line", "\"k\" \"v\" [$WIN32\n]\n", 1,
       "a condition that is not closed on its line"},
      {"a condition that names no system", "\"k\" \"v\"\n\"j\" \"w\" [WIN32]\n", 2,
       "a condition that does not read"},
      {"a condition with an operator too many", "\"k\" \"v\" [$WIN32 ||]\n", 1,
       "a condition that does not read"},
      {"a condition without a key", "[$WIN32] \"k\" \"v\"\n", 1, "a condition without a key"},
      {"a control byte outside a comment", "\"k\" \"v\" // ok \x01\n\"j\" \x01\n", 2,
       "bytes that are not UTF-8 text"},
      {"a brace without a key", "\"a\" \"1\"\n{\n}\n", 2, "an opening brace without a key"},
      {"a NUL byte", std::string("\"a\"\n{\n\t\"k\" \"v\0\"\n}\n", 17), 3,
       "bytes that are not UTF-8 text"},
      {"a binary file", std::string("\0users\0\x01k\0v\0\x08\x08", 14), 1,
       "bytes that are not UTF-8 text"},
      {"bytes that are not UTF-8", "\"a\" \"ok\"\n\"b\" \"\xB0\xA1\"\n", 2,
       "bytes that are not UTF-8 text"},
      {"a UTF-16 file", std::string("\xFF\xFE\"\0a\0\"\0", 8), 1, "bytes that are not UTF-8 text"},
      {"sections nested without end", std::string(200, '{'), 1, "an opening brace without a key"},
      {"sections nested too deep",
       [] {
         std::string file;
         for (int i = 0; i < 101; ++i) file += "a{";
         return file + std::string(101, '}');
       }(),
       1, "sections nested too deep"},
  };
  return cases;
}

// A visitor that is told everything and keeps nothing.
class Silent final : public vdf::Visitor {
 public:
  void Section(std::string_view, bool) override {}
  void EndSection() override {}
  void Value(std::string_view, std::string_view, bool) override {}
};

TEST(VdfRead, TellsTheFaultAndItsLine) {
  for (const MalformedCase& c : MalformedCases()) {
    vdf::ReadError error;
    EXPECT_FALSE(vdf::Document::Read(c.file, &error).has_value()) << c.name;
    EXPECT_EQ(error.line, c.line) << c.name;
    EXPECT_EQ(error.reason, c.reason) << c.name;
    Silent silent;
    vdf::ReadError scanError;
    EXPECT_FALSE(vdf::Scan(c.file, silent, &scanError)) << c.name;
    EXPECT_EQ(scanError.line, c.line) << c.name;
    EXPECT_EQ(scanError.reason, c.reason) << c.name;
  }
}

// The scan tells what the tree holds, in file order, keys and values decoded.
TEST(VdfRead, ScanTellsEveryKeyInFileOrder) {
  class Recording final : public vdf::Visitor {
   public:
    std::string events;
    void Section(std::string_view key, bool counts) override {
      events += "[" + std::string(key) + (counts ? "" : "?") + " ";
    }
    void EndSection() override { events += "] "; }
    void Value(std::string_view key, std::string_view value, bool counts) override {
      events += std::string(key) + "=" + std::string(value) + (counts ? "" : "?") + " ";
    }
  };
  Recording recording;
  ASSERT_TRUE(
      vdf::Scan("\"a\\\"b\" { k \"v\\tw\" \"w\" \"x\" [$WIN32] }\n\"s\" [$OSX] { }\n"
                "\"m\" \"one\ntwo\"",
                recording, nullptr, vdf::System::kLinux));
  EXPECT_EQ(recording.events, "[a\"b k=v\tw w=x? ] [s? ] m=one\ntwo ");
}

TEST(VdfRead, NestsAsDeepAsAnyClientFile) {
  std::string file;
  for (int i = 0; i < 100; ++i) file += "a{";
  // The bare v must end at the first of the closing braces, with no blank between them.
  file += "k v" + std::string(100, '}');
  const std::optional<vdf::Document> document = vdf::Document::Read(file);
  ASSERT_TRUE(document.has_value());
  // One a for each of the 100 sections; with k the path has 101 keys, as the limit counts sections
  // and not the value inside.
  std::vector<std::string_view> path(100, "a");
  path.push_back("k");
  ASSERT_NE(document->Find(path), nullptr);
  EXPECT_EQ(document->Find(path)->Value(), "v");
}

const char kConditional[] =
    "\"Steam\"\n{\n"
    "\t\"AutoLoginUser\"\t\t\"winuser\"\t[$WIN32]\n"
    "\t\"AutoLoginUser\"\t\t\"bravo\"\t[$LINUX]\n"
    "\t\"Mac\"\t\t\"m\"\t[$OSX]\n"
    "\t\"NotWindows\"\t\t\"nw\"\t[!$WIN32]\n"
    "\t\"Either\"\t\t\"e\"\t[$LINUX || $OSX]\n"
    "\t\"Both\"\t\t\"b\"\t[$POSIX && !$OSX]\n"
    "\t\"Closer\"\t\t\"c\"\t[$WIN32 || $LINUX && $OSX]\n"
    "\t\"Section\" [$WIN32]\n\t{\n\t\t\"k\"\t\t\"w\"\n\t}\n"
    "\t\"Section\"\n\t{\n\t\t\"k\"\t\t\"any\"\n\t}\n"
    "}\n";

struct ConditionCase {
  std::vector<std::string_view> path;
  const char* onWindows;  // the value read on each system; null when the key does not count there
  const char* onLinux;
  const char* onMac;
};

// A key whose condition fails on the system is read as absent; the next copy counts instead.
TEST(VdfRead, CountsOnlyTheKeysWhoseConditionHolds) {
  const ConditionCase cases[] = {
      {{"Steam", "AutoLoginUser"}, "winuser", "bravo", nullptr},
      {{"Steam", "Mac"}, nullptr, nullptr, "m"},
      {{"Steam", "NotWindows"}, nullptr, "nw", "nw"},
      {{"Steam", "Either"}, nullptr, "e", "e"},
      {{"Steam", "Both"}, nullptr, "b", nullptr},
      {{"Steam", "Closer"}, "c", nullptr, nullptr},
      {{"Steam", "Section", "k"}, "w", "any", "any"},
  };
  const std::pair<vdf::System, const char * ConditionCase::*> systems[] = {
      {vdf::System::kWindows, &ConditionCase::onWindows},
      {vdf::System::kLinux, &ConditionCase::onLinux},
      {vdf::System::kMac, &ConditionCase::onMac},
  };
  for (const auto& [system, expected] : systems) {
    const std::optional<vdf::Document> document =
        vdf::Document::Read(kConditional, nullptr, system);
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->Root().Children()[0].Children().size(), 9u);
    for (const ConditionCase& c : cases) {
      const vdf::Node* node = document->Find(c.path);
      const char* value = c.*expected;
      SCOPED_TRACE(std::string(c.path.back()) + " on system " +
                   std::to_string(static_cast<int>(system)));
      if (value == nullptr) {
        EXPECT_EQ(node, nullptr);
      } else {
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->Value(), value);
      }
    }
  }
}

TEST(VdfRead, FindsEveryCopyOfAKey) {
  const std::optional<vdf::Document> document = vdf::Document::Read(
      "\"users\" { \"1\" { } }\n\"other\" \"x\"\n\"USERS\" { \"2\" { } }\n"
      "\"users\" [$WIN32] { \"3\" { } }\n",
      nullptr, vdf::System::kLinux);
  ASSERT_TRUE(document.has_value());
  const std::vector<const vdf::Node*> users = document->Root().FindEvery("users");
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[0]->Children()[0].Key(), "1");
  EXPECT_EQ(users[1]->Children()[0].Key(), "2");
  EXPECT_FALSE(document->Root().Children()[3].Counts());
}

}  // namespace
