// The account file's bytes to the JSON text handed to the parser, without the engine: the
// replacement chain, the conversion from UTF-8 and the removal of every "?".
#include <cstddef>
#include <cstdint>

#include "catalogue/catalogue_from_bytes.h"
#include "catalogue/vdf_to_json.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ByteSet file(data, data + size);
  const ByteSet json = catalogue::VdfToJsonText(file);
  for (const std::uint8_t b : json) FUZZ_CHECK(b != '?');

  const Text text = catalogue::JsonTextFromFileBytes(file);
  FUZZ_CHECK(fuzz::IsWellFormedCp936(text));
  FUZZ_CHECK(!fuzz::HasSingleByteChar(text, '?'));
  FUZZ_CHECK(text.find('\0') == Text::npos);
  return 0;
}
