#include "cli/new_name.h"

namespace cli {

NewNameProblem CheckNewName(std::string_view utf8) noexcept {
  bool blank = true;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const unsigned char next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
    // U+0080 to U+009F are C2 80 to C2 9F.
    if (c == 0xC2 && next >= 0x80 && next <= 0x9F) return NewNameProblem::kControlCharacter;
    if (c < 0x20 || c == 0x7F) return NewNameProblem::kControlCharacter;
    if (c == ' ') continue;
    if (c == 0xC2 && next == 0xA0) {  // U+00A0
      ++i;
      continue;
    }
    if (c == 0xE3 && next == 0x80 && i + 2 < utf8.size() &&
        static_cast<unsigned char>(utf8[i + 2]) == 0x80) {  // U+3000
      i += 2;
      continue;
    }
    blank = false;
  }
  return blank ? NewNameProblem::kBlank : NewNameProblem::kNone;
}

}  // namespace cli
