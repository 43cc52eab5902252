// What the harnesses over a JsonDocument share: a look into the document's engine, and the
// engine's state as one text, so a harness can check that an input left the engine as it found
// it and keep one document for the whole run.
#pragma once

#include <cstdio>

#include "fuzz/fuzz_check.h"
#include "json/json_document.h"
#include "platform/script/script_host.h"
#include "tests/support/json_document_probe.h"

namespace fuzz {

// The engine's state as one text: its globals with the type of each value, then the same for
// every built-in object and prototype (each global constructor's prototype and the prototype
// that one inherits from, each global object such as JSON and Math and the prototypes of the
// constructors it holds), then the names of the global functions that are no longer the function
// they were, and whether a sentinel function is still there, itself, and gives what it gave.
// The document's own variable is listed by name only: its value is the document. The function
// is compiled once, into the engine's baseline, before the harness takes the initial state; what
// it compares against is taken then too.
constexpr const char* kStateFunction =
    "var fuzzSentinel__ = function () { return 'sentinel'; };"
    "var fuzzEngineState__ = (function (global) {"
    "  var sentinel = global.fuzzSentinel__;"
    "  var sentinelText = Function.prototype.toString.call(sentinel);"
    "  var builtins = [], builtinNames = [], functions = {};"
    "  function keep(name, o) {"
    "    if (o === null || (typeof o !== 'object' && typeof o !== 'function')) return;"
    "    if (builtins.indexOf(o) >= 0) return;"
    "    builtins.push(o);"
    "    builtinNames.push(name);"
    "  }"
    "  function keepPrototype(name, f) {"
    "    if (typeof f !== 'function') return;"
    "    var p = f.prototype;"
    "    if (p === null || typeof p !== 'object') return;"
    "    keep(name + '.prototype', p);"
    "    keep(name + '.prototype.[[Prototype]]', Object.getPrototypeOf(p));"
    "  }"
    "  var names = Object.getOwnPropertyNames(global);"
    "  for (var i = 0; i < names.length; i++) {"
    "    var d = Object.getOwnPropertyDescriptor(global, names[i]);"
    "    if (!('value' in d) || names[i] === 'Json') continue;"
    "    var v = d.value;"
    "    if (typeof v === 'function') {"
    "      functions[names[i]] = v;"
    "      keepPrototype(names[i], v);"
    "    } else if (v !== null && typeof v === 'object' && names[i] !== 'keys') {"
    "      keep(names[i], v);"
    "      var inner = Object.getOwnPropertyNames(v);"
    "      for (var j = 0; j < inner.length; j++) {"
    "        var e = Object.getOwnPropertyDescriptor(v, inner[j]);"
    "        if ('value' in e) keepPrototype(names[i] + '.' + inner[j], e.value);"
    "      }"
    "    }"
    "  }"
    "  function list(o) {"
    "    var names = Object.getOwnPropertyNames(o).sort(), out = [];"
    "    for (var i = 0; i < names.length; i++) {"
    "      var d = Object.getOwnPropertyDescriptor(o, names[i]);"
    "      var type = 'value' in d ? typeof d.value : 'accessor';"
    "      out.push(o !== global || names[i] !== 'Json' ? names[i] + ':' + type : names[i]);"
    "    }"
    "    return out.join(',') + ':' + Object.isExtensible(o);"
    "  }"
    "  return function () {"
    "    var out = [list(global)];"
    "    for (var i = 0; i < builtins.length; i++) out.push(builtinNames[i] + '=' + "
    "list(builtins[i]));"
    "    var replaced = [];"
    "    for (var name in functions) {"
    "      if (Object.prototype.hasOwnProperty.call(functions, name) && global[name] !== "
    "functions[name]) {"
    "        replaced.push(name);"
    "      }"
    "    }"
    "    out.push('replaced:' + replaced.join(','));"
    "    out.push('sentinel:' + (global.fuzzSentinel__ === sentinel && sentinel() === 'sentinel' &&"
    "             Function.prototype.toString.call(sentinel) === sentinelText));"
    "    return out.join('|');"
    "  };"
    "})(this);";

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
