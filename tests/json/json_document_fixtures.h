// Documents the extra operations' tests start from.
#pragma once

#include "platform/text/text.h"

namespace json_fixtures {

// An account file as the catalogue converts it (LF line ends, tabs, 17-digit account keys),
// with a nickname in Chinese.
inline Text AccountFileJson() {
  return "\n{\n"
         "\t\"76561190000000101\":\n\t{\n"
         "\t\t\"AccountName\":\t\t\"alpha_one\",\n"
         "\t\t\"PersonaName\":\t\t\"" +
         TextFromUtf8("阿尔法") +
         "\",\n"
         "\t\t\"RememberPassword\":\t\t\"1\",\n"
         "\t\t\"mostrecent\":\t\t\"1\",\n"
         "\t\t\"Timestamp\":\t\t\"1525000000\"\n"
         "\t},\n"
         "\t\"76561190000000202\":\n\t{\n"
         "\t\t\"AccountName\":\t\t\"beta_two\",\n"
         "\t\t\"PersonaName\":\t\t\"Beta\",\n"
         "\t\t\"RememberPassword\":\t\t\"0\",\n"
         "\t\t\"mostrecent\":\t\t\"0\",\n"
         "\t\t\"Timestamp\":\t\t\"1524000000\"\n"
         "\t}\n"
         "}\n";
}

inline constexpr const char* kFirstAccount = "76561190000000101";
inline constexpr const char* kSecondAccount = "76561190000000202";

}  // namespace json_fixtures
