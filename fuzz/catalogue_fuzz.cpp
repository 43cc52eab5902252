// The whole load of an account file, engine included. Every field comes out with its quotes
// removed: no double quote may stand in one as a character of its own.
#include <cstddef>
#include <cstdint>

#include "catalogue/catalogue_from_bytes.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const CatalogueLoad load = CatalogueFromFileBytes(ByteSet(data, data + size));
  if (!load.parsed) FUZZ_CHECK(load.records.empty());
  for (const AccountRecord& record : load.records) {
    for (const Text* field : {&record.AccountName, &record.PersonaName, &record.RememberPassword,
                              &record.mostrecent, &record.Timestamp}) {
      FUZZ_CHECK(fuzz::IsWellFormedCp936(*field));
      FUZZ_CHECK(!fuzz::HasSingleByteChar(*field, '"'));
    }
  }
  return 0;
}
