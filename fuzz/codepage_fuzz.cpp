// The code-page converters and the engine's string conversion, with the round trips that hold:
// UTF-16 without lone surrogates through UTF-8 and back; well-formed code page 936 through
// UTF-16 and back (every double-byte character has a code of its own) and, up to its first NUL,
// through the engine's CESU-8 and back; UTF-16 whose every unit code page 936 has, through code
// page 936 and back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/script/engine_text.h"
#include "platform/text/codepage.h"

namespace {

bool HasLoneSurrogate(const std::u16string& wide) {
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const char16_t u = wide[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
        wide[i + 1] <= 0xDFFF) {
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      return true;
    }
  }
  return false;
}

// Every unit a character code page 936 has ("?" only for "?" itself).
bool AllInCp936(const std::u16string& wide) {
  for (const char16_t u : wide) {
    if (u == u'?') continue;
    if (Cp936FromWide(std::u16string(1, u)) == "?") return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // As UTF-8.
  const std::u16string fromUtf8 = WideFromUtf8(bytes);
  FUZZ_CHECK(!HasLoneSurrogate(fromUtf8));
  FUZZ_CHECK(WideFromUtf8(Utf8FromWide(fromUtf8)) == fromUtf8);
  const Text text = TextFromUtf8(bytes);
  FUZZ_CHECK(fuzz::IsWellFormedCp936(text));

  // As UTF-16 units.
  std::u16string wide(size / 2, u'\0');
  for (std::size_t i = 0; i < wide.size(); ++i) {
    wide[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  if (!HasLoneSurrogate(wide)) FUZZ_CHECK(WideFromUtf8(Utf8FromWide(wide)) == wide);
  const Text narrowed = Cp936FromWide(wide);
  FUZZ_CHECK(fuzz::IsWellFormedCp936(narrowed));
  if (AllInCp936(wide)) FUZZ_CHECK(WideFromCp936(narrowed) == wide);

  // As code page 936.
  const std::u16string fromCp936 = WideFromCp936(bytes);
  FUZZ_CHECK(fromCp936.size() <= bytes.size());
  if (fuzz::IsWellFormedCp936(bytes)) {
    FUZZ_CHECK(Cp936FromWide(fromCp936) == bytes);
    // A text ends at its first NUL, so only the part before it reaches the engine and returns.
    FUZZ_CHECK(script_detail::TextFromEngine(script_detail::EngineFromText(bytes)) ==
               script_detail::UpToNul(bytes));
  }
  const Text back = script_detail::TextFromEngine(script_detail::EngineFromText(bytes));
  FUZZ_CHECK(fuzz::IsWellFormedCp936(back));
  return 0;
}
