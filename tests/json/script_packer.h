// Packs script source in the common p,a,c,k,e,d form, for the tests and the fuzzing harness that
// check the unpacker against it: every word becomes its index in base 36 into a word list, and
// the packed text is an eval around a function that puts the words back.
//
// It walks whole code page 936 characters, so a trail byte that equals a backslash, a quote or
// a letter stays inside its character, as it does in the engine (where a double-byte character
// is one non-ASCII unit and never part of a \w word).
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/text/cp936_scan.h"

namespace test {

inline std::string PackScript(const std::string& source) {
  const auto isWordChar = [](char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
           ch == '_';
  };
  const auto base36 = [](std::size_t n) {
    std::string digits;
    do {
      digits.insert(digits.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36]);
      n /= 36;
    } while (n != 0);
    return digits;
  };
  std::map<std::string, std::size_t> indexOf;
  std::vector<std::string> words;
  std::string payload;
  for (std::size_t at = 0; at < source.size();) {
    const std::size_t step = Cp936CharStep(source, at);
    if (step == 1 && isWordChar(source[at])) {
      std::size_t end = at;
      while (end < source.size() && isWordChar(source[end])) ++end;
      const std::string word = source.substr(at, end - at);
      auto [entry, added] = indexOf.emplace(word, words.size());
      if (added) words.push_back(word);
      payload += base36(entry->second);
      at = end;
      continue;
    }
    if (step == 1) {
      switch (source[at]) {
        case '\\':
          payload += "\\\\";
          break;
        case '\'':
          payload += "\\'";
          break;
        case '\n':
          payload += "\\n";
          break;
        case '\r':
          payload += "\\r";
          break;
        default:
          payload += source[at];
      }
    } else {
      payload.append(source, at, step);
    }
    at += step;
  }
  std::string list;
  for (const std::string& word : words) list += (list.empty() ? "" : "|") + word;
  return "eval(function(p,a,c,k,e,d){e=function(c){return c.toString(a)};"
         "while(c--){d[e(c)]=k[c]||e(c)}"
         "return p.replace(/\\b\\w+\\b/g,function(w){return d.hasOwnProperty(w)?d[w]:w})}('" +
         payload + "'," + "36," + std::to_string(words.size()) + ",'" + list +
         "'.split('|'),0,{}))";
}

}  // namespace test
