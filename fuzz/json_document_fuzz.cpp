// JsonDocument: Parse, then path queries. The input is the JSON text, then paths, each after a
// 0x01 byte. The oracle: a query never changes the document's text, adds or removes a global,
// or touches Object.prototype.
//
// One document serves the whole run, as the catalogue's one document serves all of its
// queries: making an engine per input would spend nearly all the time in its set-up script.
// That is sound because every input is checked to leave the engine as it found it (the same
// globals, the same Object.prototype), so each input starts from the state a new document has.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/json_engine_state.h"
#include "json/json_document.h"

namespace {

using fuzz::CheckState;
using fuzz::EngineState;

constexpr char kPathMark = '\x01';
constexpr std::size_t kMostPaths = 8;

struct Fixture {
  Fixture() {
    FUZZ_CHECK(document.Parse("{\"a\":[1]}"));
    std::vector<Text> names;
    document.GetKeys(Text(), names);
    (void)document.GetText("a");
    fuzz::InstallStateFunction(document);
    initial = EngineState(document);
    FUZZ_CHECK(!initial.empty());
  }
  JsonDocument document;
  Text initial;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture* const fixture = new Fixture();
  JsonDocument& document = fixture->document;

  const std::string_view input = fuzz::AsText(data, size);
  const std::size_t mark = input.find(kPathMark);
  const Text json(input.substr(0, mark));
  std::vector<Text> paths;
  for (std::size_t at = mark; at != std::string_view::npos && paths.size() < kMostPaths;) {
    const std::size_t next = input.find(kPathMark, at + 1);
    paths.emplace_back(input.substr(at + 1, next == std::string_view::npos ? next : next - at - 1));
    at = next;
  }

  const bool parsed = document.Parse(json);
  CheckState(document, fixture->initial);
  const Text whole = document.GetText(Text());
  if (!parsed) FUZZ_CHECK(whole == "null" || whole.empty());

  for (const Text& path : paths) {
    std::vector<Text> names;
    document.GetKeys(path, names);
    (void)document.GetText(path);
    (void)document.GetJson(path);
    FUZZ_CHECK(document.GetText(Text()) == whole);
  }
  CheckState(document, fixture->initial);
  return 0;
}
