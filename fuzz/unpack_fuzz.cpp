// ScriptComponent::Unpack: the input as packed code runs in a component of its own and gives a
// result or empty text; and the input as source (up to its first NUL), packed here in the
// p,a,c,k,e,d form, unpacks to exactly itself. The unpacker runs code by design, each call under
// the default time-out of 10 s, so the harness's own time-out stays above that (scripts/fuzz gives
// 60 s).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/call_bounds.h"
#include "fuzz/fuzz_check.h"
#include "json/script_component.h"
#include "platform/script/engine_text.h"
#include "tests/json/script_packer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Text input(fuzz::AsText(data, size));
  ScriptComponent component;
  (void)FUZZ_BOUNDED(component.Unpack(input));

  // Well-formed code page 936 goes into the engine and comes back unchanged; a lone lead byte
  // would come back as "?". A text ends at its first NUL, so the source is the part before it.
  const Text source(script_detail::UpToNul(input));
  if (!fuzz::IsWellFormedCp936(source)) return 0;
  const Text packed = test::PackScript(source);
  const Text unpacked = FUZZ_BOUNDED(component.Unpack(packed));
  if (unpacked != source) {
    std::fprintf(stderr, "packed   %s\nunpacked %s\n", packed.c_str(), unpacked.c_str());
    FUZZ_CHECK(unpacked == source);
  }
  return 0;
}
