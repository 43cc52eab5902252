// JsonDocument: Parse (as it is and with its escapes decoded), then every read over each path,
// and the text utilities. The input is the JSON text, then paths, each after a 0x01 byte. The
// oracle: a read never changes the document's text or the engine's state (its globals, the
// built-in objects and prototypes, a sentinel function); every call ends within twice its
// time-out and grows the process by no more than the engine heap's ceiling.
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

#include "fuzz/call_bounds.h"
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
    FUZZ_CHECK(document.Parse("{\"a\":[1]}", true));
    FUZZ_CHECK(document.Parse("{\"a\":[1]}"));
    // Every read once, so that whatever the reads keep for themselves is in the baseline.
    std::vector<Text> names, values;
    document.GetKeys(Text(), names);
    (void)document.GetValues("a", values);
    (void)document.GetText("a");
    (void)document.GetCount("a");
    (void)document.GetType("a");
    (void)document.IsNull("a");
    (void)document.Exists("a");
    (void)document.GetKeyPath("a", 0);
    (void)document.GetInt("a[0]");
    (void)document.GetLong("a[0]");
    (void)document.GetBool("a[0]");
    (void)document.GetDouble("a[0]");
    (void)document.GetFloat("a[0]");
    (void)document.GetValue("a[0]");
    (void)document.GetDocumentText(true);
    fuzz::InstallStateFunction(document);
    initial = EngineState(document);
    FUZZ_CHECK(!initial.empty());
  }
  JsonDocument document;
  Text initial;
};

// Every read a path can take, each watched; none may change the document's text.
void ReadEverything(JsonDocument& document, const Text& path, const Text& whole) {
  std::vector<Text> names, values;
  FUZZ_BOUNDED(document.GetKeys(path, names));
  (void)FUZZ_BOUNDED(document.GetValues(path, values));
  (void)FUZZ_BOUNDED(document.GetText(path));
  (void)FUZZ_BOUNDED(document.GetJson(path));
  (void)FUZZ_BOUNDED(document.GetCount(path));
  (void)FUZZ_BOUNDED(document.GetType(path));
  (void)FUZZ_BOUNDED(document.IsNull(path));
  (void)FUZZ_BOUNDED(document.Exists(path));
  (void)FUZZ_BOUNDED(document.GetKeyPath(path, 0));
  (void)FUZZ_BOUNDED(document.GetKeyPath(path, static_cast<std::int32_t>(path.size())));
  (void)FUZZ_BOUNDED(document.GetInt(path));
  (void)FUZZ_BOUNDED(document.GetLong(path));
  (void)FUZZ_BOUNDED(document.GetBool(path));
  (void)FUZZ_BOUNDED(document.GetDouble(path));
  (void)FUZZ_BOUNDED(document.GetFloat(path));
  (void)FUZZ_BOUNDED(document.GetValue(path));
  FUZZ_CHECK(FUZZ_BOUNDED(document.GetDocumentText()) == whole);
}

// The text utilities that need no document: over the JSON text, the whole input as UTF-16LE
// bytes, and each path as digits in two radixes the path's first bytes choose.
void ConvertTexts(const Text& json, std::string_view input, const std::vector<Text>& paths) {
  (void)FUZZ_BOUNDED(JsonDocument::DecodeEscapes(json));
  (void)FUZZ_BOUNDED(JsonDocument::DecodePercent(json));
  const ByteSet bytes(input.begin(), input.end());
  (void)FUZZ_BOUNDED(JsonDocument::ConvertCharset(bytes));
  for (const Text& path : paths) {
    Text digits = path;
    const auto radix = [&](std::size_t at) {
      return at < path.size() ? 2 + static_cast<unsigned char>(path[at]) % 35 : 10;
    };
    (void)FUZZ_BOUNDED(JsonDocument::ConvertRadix(digits, radix(0), radix(1)));
  }
}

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

  for (const bool decodeEscapes : {false, true}) {
    const bool parsed = FUZZ_BOUNDED(document.Parse(json, decodeEscapes));
    CheckState(document, fixture->initial);
    // The text of a value is never empty ("null" after a failed parse): an empty one is a read
    // that failed, which must not pass for an unchanged one below.
    const Text whole = FUZZ_BOUNDED(document.GetDocumentText());
    FUZZ_CHECK(!whole.empty());
    if (!parsed) FUZZ_CHECK(whole == "null");
    FUZZ_CHECK(!FUZZ_BOUNDED(document.GetDocumentText(true)).empty());
    for (const Text& path : paths) ReadEverything(document, path, whole);
    CheckState(document, fixture->initial);
  }
  ConvertTexts(json, input, paths);
  return 0;
}
