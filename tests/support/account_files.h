// Account files in the layout the Steam client writes, for every test that needs one: a two-entry
// file that takes every step of the conversion, and a builder for variations of it.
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

}  // namespace account_files
