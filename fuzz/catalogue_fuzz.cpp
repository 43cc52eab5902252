// The whole load of an account file, engine included. Every field comes out
// with its quotes removed: no double quote may stand in one as a character of
// its own, and each is what reading its member alone gives. The load runs over
// one document kept for the run, and every input must leave its engine as it
// found it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "catalogue/catalogue_from_bytes.h"
#include "fuzz/call_bounds.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/json_engine_state.h"
#include "runtime/replace.h"

namespace {

struct Fixture {
  Fixture() {
    // One load first, so that what a load keeps for itself is in the baseline.
    const char file[] = "\"users\"\n{\n\t\"1\"\n\t{\n\t\t\"AccountName\"\t\t\"a\"\n\t}\n}\n";
    const catalogue::CatalogueLoad load =
        catalogue::CatalogueFromFileBytes(ByteSet(file, file + sizeof file - 1), document);
    FUZZ_CHECK(load.parsed && load.records.size() == 1);
    fuzz::InstallStateFunction(document);
    initial = fuzz::EngineState(document);
    FUZZ_CHECK(!initial.empty());
  }
  JsonDocument document;
  Text initial;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture* const fixture = new Fixture();
  const ByteSet file(data, data + size);
  const catalogue::CatalogueLoad load =
      FUZZ_BOUNDED(catalogue::CatalogueFromFileBytes(file, fixture->document));
  fuzz::CheckState(fixture->document, fixture->initial);
  if (!load.parsed) FUZZ_CHECK(load.records.empty());
  std::vector<Text> keys;
  if (load.parsed) fixture->document.GetKeys(Text(), keys);
  FUZZ_CHECK(keys.size() == load.records.size());
  const char* const suffixes[] = {".AccountName", ".PersonaName", ".RememberPassword",
                                  ".mostrecent", ".Timestamp"};
  for (std::size_t k = 0; k < load.records.size(); ++k) {
    const catalogue::AccountRecord& record = load.records[k];
    const Text* const fields[] = {&record.AccountName, &record.PersonaName,
                                  &record.RememberPassword, &record.mostrecent, &record.Timestamp};
    for (std::size_t i = 0; i < 5; ++i) {
      FUZZ_CHECK(fuzz::IsWellFormedCp936(*fields[i]));
      FUZZ_CHECK(!fuzz::HasSingleByteChar(*fields[i], '"'));
      const Text alone = fixture->document.GetText(keys[k] + suffixes[i]);
      FUZZ_CHECK(*fields[i] == ReplaceText(alone, "\"", std::nullopt));
    }
  }
  return 0;
}
