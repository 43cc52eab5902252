// An account file as current clients write it, for the benchmarks that grow it: every account
// remembered, nicknames with Chinese text and a quote, MostRecent, AllowAutoLogin and AutoLogin
// on every account, one of them flagged.
#pragma once

#include <string>

namespace bench_files {

inline std::string AccountName(int i) { return "account_" + std::to_string(i); }

inline std::string AccountFile(int count) {
  std::string file = "\"users\"\n{\n";
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    const char* flag = i == count / 2 ? "1" : "0";
    file += "\t\"" + std::to_string(76561190000000000LL + i) + "\"\n\t{\n";
    file += "\t\t\"AccountName\"\t\t\"" + AccountName(i) + "\"\n";
    file += "\t\t\"PersonaName\"\t\t\"玩家 \\\"" + n + "\\\"\"\n";
    file += "\t\t\"RememberPassword\"\t\t\"1\"\n";
    file += std::string("\t\t\"MostRecent\"\t\t\"") + flag + "\"\n";
    file += std::string("\t\t\"AllowAutoLogin\"\t\t\"") + flag + "\"\n";
    file += std::string("\t\t\"AutoLogin\"\t\t\"") + flag + "\"\n";
    file += "\t\t\"Timestamp\"\t\t\"" + std::to_string(1600000000 + i) + "\"\n\t}\n";
  }
  return file + "}\n";
}

}  // namespace bench_files
