// The account file's bytes to the JSON text handed to the parser, without the engine: the
// replacement chain, the conversion from UTF-8 and the removal of every "?". The chain makes its
// replacements in two grouped passes; the oracle makes them one by one, each over the whole
// result of the one before, as the chain is defined.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "catalogue/catalogue_from_bytes.h"
#include "catalogue/vdf_to_json.h"
#include "fuzz/fuzz_check.h"
#include "runtime/replace.h"

namespace {

ByteSet Bytes(std::string_view text) { return ByteSet(text.begin(), text.end()); }

ByteSet Replaced(const ByteSet& text, std::string_view search, std::string_view replacement) {
  return ReplaceBytes(
      text, Bytes(search),
      replacement.empty() ? std::nullopt : std::optional<ByteSet>(Bytes(replacement)));
}

ByteSet StepByStep(ByteSet text) {
  text = Replaced(text, "\"\n\t{", "\":\n\t{");
  text = Replaced(text, "\"\n\t\t", "\",\n\t\t");
  text = Replaced(text, "\"\t\t", "\":\t\t");
  constexpr std::string_view kSection = "\"users\"";
  const auto at = std::find_if_not(text.begin(), text.end(), [](std::uint8_t b) {
    return b == ' ' || b == '\t' || b == '\n' || b == '\r' || b == '\v' || b == '\f' || b == '?' ||
           b >= 0x80;
  });
  if (text.end() - at >= static_cast<std::ptrdiff_t>(kSection.size()) &&
      std::equal(kSection.begin(), kSection.end(), at) && at - text.begin() < INT_MAX) {
    text = ReplaceBytes(text, Bytes(kSection), std::nullopt,
                        static_cast<int>(at - text.begin()) + 1, 1);
  }
  text = Replaced(text, "}\n\t\"", "},\n\t\"");
  return Replaced(text, "?", "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ByteSet file(data, data + size);
  const ByteSet json = catalogue::VdfToJsonText(file);
  for (const std::uint8_t b : json) FUZZ_CHECK(b != '?');
  FUZZ_CHECK(json == StepByStep(file));

  const Text text = catalogue::JsonTextFromFileBytes(file);
  FUZZ_CHECK(fuzz::IsWellFormedCp936(text));
  FUZZ_CHECK(!fuzz::HasSingleByteChar(text, '?'));
  FUZZ_CHECK(text.find('\0') == Text::npos);
  return 0;
}
