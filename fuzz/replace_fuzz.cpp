// The two replacement services, against what they promise: ReplaceBytes against the plain
// find-and-replace it is; ReplaceText for keeping code page 936 text whole, for never leaving a
// removed character standing, and for case-blind matching that equals matching the folded text.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/text/ascii_case.h"
#include "runtime/replace.h"

namespace {

ByteSet ReferenceReplaceBytes(const ByteSet& source, const ByteSet& search,
                              const std::optional<ByteSet>& replacement, int start, int count) {
  if (source.empty() || search.empty() || count < 1) return source;
  const std::size_t first = start < 1 ? 0 : static_cast<std::size_t>(start) - 1;
  if (first >= source.size()) return source;
  const std::string s(source.begin(), source.end()), w(search.begin(), search.end());
  std::string out = s.substr(0, first);
  std::size_t at = first;
  for (int done = 0; done < count; ++done) {
    const std::size_t found = s.find(w, at);
    if (found == std::string::npos) break;
    out += s.substr(at, found - at);
    if (replacement) out.append(replacement->begin(), replacement->end());
    at = found + w.size();
  }
  out += s.substr(at);
  return ByteSet(out.begin(), out.end());
}

// The text with every stand-alone c removed, walked from the start.
Text WithoutChar(const Text& text, char c) {
  Text out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t step = Cp936CharStep(text, i);
    if (!(step == 1 && text[i] == c)) out.append(text, i, step);
    i += step;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const int start = in.ConsumeIntegralInRange<int>(-2, 40);
  const int count = in.PickValueInArray({kReplaceAll, 0, -1, 1, 2, 3});
  const bool caseSensitive = in.ConsumeBool();
  const bool hasReplacement = in.ConsumeBool();
  const Text search = in.ConsumeRandomLengthString(8);
  const Text replacement = in.ConsumeRandomLengthString(8);
  const Text text = in.ConsumeRemainingBytesAsString();
  const std::optional<Text> with = hasReplacement ? std::optional<Text>(replacement) : std::nullopt;

  const ByteSet bytes(text.begin(), text.end()), searchBytes(search.begin(), search.end());
  const std::optional<ByteSet> withBytes =
      hasReplacement ? std::optional<ByteSet>(ByteSet(replacement.begin(), replacement.end()))
                     : std::nullopt;
  FUZZ_CHECK(ReplaceBytes(bytes, searchBytes, withBytes, start, count) ==
             ReferenceReplaceBytes(bytes, searchBytes, withBytes, start, count));

  const Text result = ReplaceText(text, search, with, start, count, caseSensitive);

  // Whole characters in, whole characters out, when the scan starts at the start of the text.
  if (start == 1 && fuzz::IsWellFormedCp936(text) && fuzz::IsWellFormedCp936(search) &&
      (!with || fuzz::IsWellFormedCp936(*with))) {
    FUZZ_CHECK(fuzz::IsWellFormedCp936(result));
  }

  // Removing one ASCII character everywhere leaves none of it standing, and nothing else goes.
  if (search.size() == 1 && static_cast<unsigned char>(search[0]) < 0x80 && !with &&
      count == kReplaceAll && start == 1 && caseSensitive) {
    FUZZ_CHECK(result == WithoutChar(text, search[0]));
  }

  // With no capital letter standing in either, case-blind matching is exact matching.
  if (start == 1 && fuzz::IsWellFormedCp936(search) && LowerAsciiLetters(search) == search &&
      LowerAsciiLetters(text) == text) {
    FUZZ_CHECK(result == ReplaceText(text, search, with, start, count, !caseSensitive));
  }
  return 0;
}
