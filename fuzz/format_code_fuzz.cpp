// ScriptComponent::FormatCode: the first byte chooses the mode (its low two bits) and the style
// (the next two), the rest is the code. Any code is laid out or packed without harm; and a JSON
// text the document accepts keeps its meaning: its compact text, laid out in each style and
// packed, parses again to the same compact text.
//
// Each FormatCode makes a component of its own. The document that reads the texts back serves
// the whole run; every input is checked to leave its engine as it found it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/call_bounds.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/json_engine_state.h"
#include "json/json_document.h"
#include "json/script_component.h"

namespace {

// The value's own JSON text, as the engine writes it (the document's reads also collapse
// doubled backslashes, which would change a string's meaning here).
Text CompactText(JsonDocument& document) {
  return JsonDocumentProbe::Engine(document)
      .Eval("JSON.stringify(" + JsonDocumentProbe::VariableName(document) + ")")
      .AsText();
}

struct Fixture {
  Fixture() {
    FUZZ_CHECK(document.Parse("{\"a\":[1]}"));
    fuzz::InstallStateFunction(document);
    initial = fuzz::EngineState(document);
    FUZZ_CHECK(!initial.empty());
  }
  JsonDocument document;
  Text initial;
};

void CheckSameMeaning(JsonDocument& document, const Text& compact, const Text& formatted, int mode,
                      int style) {
  const bool parsed = FUZZ_BOUNDED(document.Parse(formatted));
  const Text again = parsed ? CompactText(document) : Text();
  if (!parsed || again != compact) {
    std::fprintf(stderr, "mode %d style %d\ncompact   %s\nformatted %s\nreads as  %s\n", mode,
                 style, compact.c_str(), formatted.c_str(), again.c_str());
    FUZZ_CHECK(parsed && again == compact);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static Fixture* const fixture = new Fixture();
  JsonDocument& document = fixture->document;

  const int mode = data[0] & 3;
  const int style = (data[0] >> 2) & 3;
  const Text code(fuzz::AsText(data + 1, size - 1));
  (void)FUZZ_BOUNDED(ScriptComponent().FormatCode(code, mode, style));

  // A text whose value has no JSON of its own (a number beyond the doubles reads as null) has
  // no meaning to keep: Parse of "null" fails by design.
  if (FUZZ_BOUNDED(document.Parse(code))) {
    const Text compact = CompactText(document);
    FUZZ_CHECK(!compact.empty());
    if (compact == "null") return 0;
    for (int layoutStyle = 0; layoutStyle <= 2; ++layoutStyle) {
      CheckSameMeaning(document, compact,
                       FUZZ_BOUNDED(ScriptComponent().FormatCode(compact, 0, layoutStyle)), 0,
                       layoutStyle);
    }
    CheckSameMeaning(document, compact, FUZZ_BOUNDED(ScriptComponent().FormatCode(compact, 1, 1)),
                     1, 1);
  }
  fuzz::CheckState(document, fixture->initial);
  return 0;
}
