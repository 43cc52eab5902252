// What the harnesses over a JsonDocument share: a look into the document's engine, and the
// engine's state as one text (its globals with the type of each value, and Object.prototype's
// the same way), so a harness can check that an input left the engine as it found it and keep
// one document for the whole run.
#pragma once

#include <cstdio>

#include "fuzz/fuzz_check.h"
#include "json/json_document.h"
#include "platform/script/script_host.h"
#include "tests/support/json_document_probe.h"

namespace fuzz {

// The document's own variable is listed by name only: its value is the document. The function
// is compiled once, into the engine's baseline, before the harness takes the initial state.
constexpr const char* kStateFunction =
    "var fuzzEngineState__ = function () {"
    "  function list(o) {"
    "    var names = Object.getOwnPropertyNames(o).sort(), out = [];"
    "    for (var i = 0; i < names.length; i++) {"
    "      var d = Object.getOwnPropertyDescriptor(o, names[i]);"
    "      var type = 'value' in d ? typeof d.value : 'accessor';"
    "      out.push(o === Object.prototype || names[i] !== 'Json' ? names[i] + ':' + type : names[i]);"
    "    }"
    "    return out.join(',') + ':' + Object.isExtensible(o);"
    "  }"
    "  return list(this) + '|' + list(Object.prototype);"
    "};";

inline void InstallStateFunction(JsonDocument& document) {
  FUZZ_CHECK(JsonDocumentProbe::Engine(document).ExecuteStatement(kStateFunction));
}

inline Text EngineState(JsonDocument& document) {
  return JsonDocumentProbe::Engine(document).Eval("fuzzEngineState__()").AsText();
}

inline void CheckState(JsonDocument& document, const Text& initial) {
  const Text now = EngineState(document);
  if (now != initial) {
    std::fprintf(stderr, "engine state was\n%s\nand is\n%s\n", initial.c_str(), now.c_str());
    FUZZ_CHECK(now == initial);
  }
}

}  // namespace fuzz
