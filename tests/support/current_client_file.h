// Account files as current clients write them, for the benchmarks that must see what a user's
// file costs: eight members an account, `AllowAutoLogin` and `MostRecent` spelt with the
// client's capitals, and nicknames that mix kana, symbols, brackets and emoji with plain text.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/account_files.h"

namespace account_files {

// The nickname of account `index`: every kind of text a current client's users pick, in turn.
inline std::string CurrentClientPersona(int index) {
  const std::string n = std::to_string(index);
  switch (index % 4) {
    case 0:
      return "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\x9E\xE3\x83\xBC" + n;  // ゲーマー
    case 1:
      return "\xE2\x98\x85"
             "Player " +
             n + "\xE2\x98\x85";  // ★…★
    case 2:
      return "\xE3\x80\x90\xE7\x8E\xA9\xE5\xAE\xB6\xE3\x80\x91" + n;  // 【玩家】
    default:
      return "gamer " + n + " \xF0\x9F\x8E\xAE";  // 🎮
  }
}

// One entry in the member order of a current client.
inline Entry CurrentClientAccount(std::string key, std::string name, std::string persona,
                                  std::string remember, std::string mostRecent,
                                  std::string timestamp) {
  return Entry{std::move(key),
               {{"AccountName", std::move(name)},
                {"PersonaName", std::move(persona)},
                {"RememberPassword", remember},
                {"WantsOfflineMode", "0"},
                {"SkipOfflineModeWarning", "0"},
                {"AllowAutoLogin", std::move(remember)},
                {"MostRecent", std::move(mostRecent)},
                {"Timestamp", std::move(timestamp)}}};
}

}  // namespace account_files
