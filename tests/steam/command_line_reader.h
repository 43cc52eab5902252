// How a Windows program reads its command line into arguments (the rules of CommandLineToArgvW),
// for checking on any machine that a written command line is read back as meant. Test code only:
// the Windows tests hold it against the system's own splitter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace steam_testing {

// The arguments after the program's name. The name ends at the closing quote when it opens
// with one, else at the first blank or tab; nothing in it is an escape. After it, blanks and
// tabs outside quotes separate arguments; 2n backslashes before a quote are n backslashes and
// the quote opens or closes a quoted part, 2n+1 are n backslashes and a literal quote;
// backslashes before anything else are themselves; inside a quoted part, two quotes are one
// literal quote.
inline std::vector<std::u16string> ReadArguments(std::u16string_view line) {
  std::size_t i = 0;
  if (i < line.size() && line[i] == u'"') {
    const std::size_t close = line.find(u'"', 1);
    i = close == std::u16string_view::npos ? line.size() : close + 1;
  } else {
    while (i < line.size() && line[i] != u' ' && line[i] != u'\t') ++i;
  }

  std::vector<std::u16string> arguments;
  const auto isBlank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  for (;;) {
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i == line.size()) return arguments;
    std::u16string argument;
    bool quoted = false;
    while (i < line.size() && (quoted || !isBlank(line[i]))) {
      std::size_t backslashes = 0;
      while (i < line.size() && line[i] == u'\\') ++backslashes, ++i;
      if (i < line.size() && line[i] == u'"') {
        argument.append(backslashes / 2, u'\\');
        if (backslashes % 2 == 1) {
          argument += u'"';
        } else if (quoted && i + 1 < line.size() && line[i + 1] == u'"') {
          argument += u'"';
          ++i;
        } else {
          quoted = !quoted;
        }
        ++i;
      } else {
        argument.append(backslashes, u'\\');
        if (i < line.size() && (quoted || !isBlank(line[i]))) argument += line[i++];
      }
    }
    arguments.push_back(std::move(argument));
  }
}

}  // namespace steam_testing
