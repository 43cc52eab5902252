#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/account_files.h"
#include "vdf/vdf_document.h"

namespace {

using account_files::kByteOrderMark;
using account_files::WithCrLf;

using Path = std::vector<std::string_view>;

const Path kAutoLogin = {"Registry", "HKCU", "Software", "Valve", "Steam", "AutoLoginUser"};

// The path holds views, so its keys must outlive the table; string literals do, a temporary string
// would not.
struct EditCase {
  const char* name;
  std::string before;
  Path path;
  std::string value;
  std::string after;  // every byte of the edited file
};

const std::vector<EditCase>& EditCases() {
  static const std::vector<EditCase> cases = {
      {"a quoted value has only its bytes replaced",
       "\"a\" // keep\n{\n  \"K\"   \"old\"  // keep too\n}\n",
       {"a", "k"},
       "new",
       "\"a\" // keep\n{\n  \"K\"   \"new\"  // keep too\n}\n"},
      {"a value set is written escaped",
       "\"a\"\n{\n\t\"k\"\t\t\"\"\n}\n",
       {"a", "k"},
       "q\"b\\s\nt\t",
       "\"a\"\n{\n\t\"k\"\t\t\"q\\\"b\\\\s\\nt\\t\"\n}\n"},
      {"a bare value stays bare when it can", "a { k old }", {"a", "k"}, "new", "a { k new }"},
      {"a bare value is quoted when it must be",
       "a { k old }",
       {"a", "k"},
       "two words",
       "a { k \"two words\" }"},
      {"a value set to what it holds changes nothing",
       "\"k\"  \"C:\\Steam\"",
       {"k"},
       "C:\\Steam",
       "\"k\"  \"C:\\Steam\""},
      {"a missing key joins the end of its section in the file's layout",
       "\"a\"\n{\n\t\"x\"\t\t\"1\"\n\t\"s\"\n\t{\n\t}\n}\n",
       {"a", "New"},
       "2",
       "\"a\"\n{\n\t\"x\"\t\t\"1\"\n\t\"s\"\n\t{\n\t}\n\t\"New\"\t\t\"2\"\n}\n"},
      {"carriage returns, four blanks and a byte-order mark are kept",
       kByteOrderMark + WithCrLf("\"a\"\n{\n    \"b\"\n    {\n        \"x\" \"1\"\n    }\n}\n"),
       {"A", "B", "y"},
       "2",
       kByteOrderMark +
           WithCrLf(
               "\"a\"\n{\n    \"b\"\n    {\n        \"x\" \"1\"\n        \"y\" \"2\"\n    }\n}\n")},
      {"an empty section gets one step more than its brace",
       "\"a\"\n{\n\t\"b\"\n\t{\n\t}\n}\n",
       {"a", "b", "k"},
       "v",
       "\"a\"\n{\n\t\"b\"\n\t{\n\t\t\"k\"\t\t\"v\"\n\t}\n}\n"},
      {"a brace on the line of the last key gets the new line before it",
       "\"a\" { \"x\" \"1\" }\n",
       {"a", "y"},
       "2",
       "\"a\" { \"x\" \"1\" \n\t\"y\" \"2\"\n}\n"},
      {"missing sections are made on the way",
       "\"Registry\"\n{\n\t\"HKCU\"\n\t{\n\t\t\"Other\"\t\t\"1\"\n\t}\n}\n", kAutoLogin, "alice",
       "\"Registry\"\n{\n\t\"HKCU\"\n\t{\n\t\t\"Other\"\t\t\"1\"\n\t\t\"Software\"\n\t\t{\n"
       "\t\t\t\"Valve\"\n\t\t\t{\n\t\t\t\t\"Steam\"\n\t\t\t\t{\n"
       "\t\t\t\t\t\"AutoLoginUser\"\t\t\"alice\"\n\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n"},
      {"an empty file gets the whole tree",
       "",
       {"Registry", "HKCU", "k"},
       "v",
       "\"Registry\"\n{\n\t\"HKCU\"\n\t{\n\t\t\"k\"\t\t\"v\"\n\t}\n}\n"},
      {"a carriage return is written as its escape",
       "\"k\" \"v\"",
       {"k"},
       "x\ry",
       "\"k\" \"x\\ry\""},
      {"every copy of the key is set, each keeping its condition",
       "\"s\"\n{\n\t\"k\"\t\"1\"\n\t\"K\"\t\"2\"\t[$LINUX]\n\t\"k\"\t\"3\"\t[$WIN32]\n}\n"
       "\"S\"\n{\n\t\"k\"\t\"4\"\n}\n",
       {"s", "k"},
       "0",
       "\"s\"\n{\n\t\"k\"\t\"0\"\n\t\"K\"\t\"0\"\t[$LINUX]\n\t\"k\"\t\"3\"\t[$WIN32]\n}\n"
       "\"S\"\n{\n\t\"k\"\t\"0\"\n}\n"},
      {"a key that counts only elsewhere is missing here",
       "\"s\"\n{\n\t\"k\"\t\"w\"\t[$WIN32]\n}\n",
       {"s", "k"},
       "l",
       "\"s\"\n{\n\t\"k\"\t\"w\"\t[$WIN32]\n\t\"k\"\t\"l\"\n}\n"},
      {"a value over several lines is replaced whole",
       "\"k\" \"1\n\" // after\n\"j\" \"2\"\n",
       {"k"},
       "0",
       "\"k\" \"0\" // after\n\"j\" \"2\"\n"},
      {"a top-level key after a last line without its line end",
       "\"a\" \"1\" // end",
       {"b"},
       "2",
       "\"a\" \"1\" // end\n\"b\" \"2\"\n"},
  };
  return cases;
}

TEST(VdfEdit, ChangesOnlyTheBytesItSets) {
  for (const EditCase& c : EditCases()) {
    std::optional<vdf::Document> document =
        vdf::Document::Read(c.before, nullptr, vdf::System::kLinux);
    ASSERT_TRUE(document.has_value()) << c.name;
    ASSERT_TRUE(document->SetValue(c.path, c.value)) << c.name;
    EXPECT_EQ(document->Bytes(), c.after) << c.name;
    const vdf::Node* node = document->Find(c.path);
    ASSERT_NE(node, nullptr) << c.name;
    EXPECT_EQ(node->Value(), c.value) << c.name;
  }
}

TEST(VdfEdit, TheTreeFollowsEveryEdit) {
  vdf::Document document = vdf::Document::Empty();
  ASSERT_TRUE(document.SetValue(kAutoLogin, "alice"));
  // The lower-case path must meet the sections the first edit made, so only the RememberPassword
  // line is added and their spelling stays.
  ASSERT_TRUE(document.SetValue(
      {"registry", "hkcu", "software", "valve", "steam", "RememberPassword"}, "1"));
  // The key keeps its place ahead of RememberPassword, whose line moves two bytes forward as alice
  // becomes bob.
  ASSERT_TRUE(document.SetValue(kAutoLogin, "bob"));
  EXPECT_EQ(document.Bytes(),
            "\"Registry\"\n{\n\t\"HKCU\"\n\t{\n\t\t\"Software\"\n\t\t{\n\t\t\t\"Valve\"\n\t\t\t{\n"
            "\t\t\t\t\"Steam\"\n\t\t\t\t{\n\t\t\t\t\t\"AutoLoginUser\"\t\t\"bob\"\n"
            "\t\t\t\t\t\"RememberPassword\"\t\t\"1\"\n\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n");
  const std::optional<vdf::Document> reread = vdf::Document::Read(document.Bytes());
  ASSERT_TRUE(reread.has_value());
  EXPECT_EQ(reread->Find(kAutoLogin)->Value(), "bob");
}

struct RefusedCase {
  const char* name;
  Path path;
  std::string value;
};

TEST(VdfEdit, RefusesWhatTheFileCannotHoldAndChangesNothing) {
  const std::string file = "\"a\"\n{\n\t\"v\"\t\"1\"\n\t\"s\"\n\t{\n\t}\n}\n";
  const RefusedCase cases[] = {
      {"a value where a section is needed", {"a", "v", "k"}, "x"},
      {"a section where a value is needed", {"a", "s"}, "x"},
      {"no path", {}, "x"},
      {"a control byte in the value", {"a", "v"}, std::string("x\0y", 3)},
      {"bytes that are not UTF-8 in the value", {"a", "new"}, "\xB0\xA1"},
  };
  for (const RefusedCase& c : cases) {
    std::optional<vdf::Document> document = vdf::Document::Read(file);
    ASSERT_TRUE(document.has_value());
    EXPECT_FALSE(document->SetValue(c.path, c.value)) << c.name;
    EXPECT_EQ(document->Bytes(), file) << c.name;
    EXPECT_EQ(document->Find({"a", "v"})->Value(), "1") << c.name;
  }
}

// Several edits made in one pass: values replaced, and keys added to two sections, those of one
// section sharing the sections they need.
TEST(VdfEdit, MakesABatchOfEditsInOnePass) {
  const std::string file =
      "\"users\"\n{\n\t\"1\"\n\t{\n\t\t\"A\"\t\t\"1\"\n\t}\n"
      "\t\"2\"\n\t{\n\t\t\"A\"\t\t\"0\"\n\t}\n}\n";
  const std::optional<vdf::Document> document = vdf::Document::Read(file);
  ASSERT_TRUE(document.has_value());
  const vdf::Node& first = document->Root().Children()[0].Children()[0];
  const vdf::Node& second = document->Root().Children()[0].Children()[1];
  vdf::Edits edits;
  edits.Set(first.Children()[0], "0");
  edits.Set(second.Children()[0], "x");
  edits.Set(second.Children()[0], "1");  // the later text wins
  edits.Add(second, {"B"}, "1");
  edits.Add(second, {"C", "D"}, "2");
  edits.Add(second, {"c", "E"}, "3");
  edits.Add(first, {"B"}, "b");
  const std::optional<std::string> edited = document->Apply(edits);
  ASSERT_TRUE(edited.has_value());
  EXPECT_EQ(*edited,
            "\"users\"\n{\n\t\"1\"\n\t{\n\t\t\"A\"\t\t\"0\"\n\t\t\"B\"\t\t\"b\"\n\t}\n"
            "\t\"2\"\n\t{\n\t\t\"A\"\t\t\"1\"\n\t\t\"B\"\t\t\"1\"\n"
            "\t\t\"C\"\n\t\t{\n\t\t\t\"D\"\t\t\"2\"\n\t\t\t\"E\"\t\t\"3\"\n\t\t}\n\t}\n}\n");
  EXPECT_EQ(document->Bytes(), file);

  vdf::Edits refused;
  refused.Set(first.Children()[0], std::string("\0", 1));
  EXPECT_FALSE(document->Apply(refused).has_value());
}

}  // namespace
