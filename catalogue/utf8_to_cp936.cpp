#include "catalogue/utf8_to_cp936.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/codepage.h"
#include "platform/text/compose.h"

namespace catalogue {

// Converts to code page 936 by name rather than to the system's ANSI code page: on a Chinese
// system the two are the same, and on any other the names and nicknames stay readable instead of
// turning into that system's look-alikes. Characters code page 936 lacks become "?", never a
// best-fit look-alike: a login name that reads as another account's must not be written for
// the client. A letter written as a base and a combining mark is composed first, as the
// program's arguments are, so "e" and U+0301 show as "é" where the code page has it.
Text Utf8ToCp936(ByteSet utf8) {
  const auto end = std::find(utf8.begin(), utf8.end(), std::uint8_t{0});
  const std::string_view bytes(reinterpret_cast<const char*>(utf8.data()),
                               static_cast<std::size_t>(end - utf8.begin()));
  if (bytes.empty()) return {};
  std::u16string wide = WideFromUtf8(bytes);
  ByteSet().swap(utf8);
  ComposeCanonicalInPlace(wide);
  return Cp936FromWide(wide);
}

}  // namespace catalogue
