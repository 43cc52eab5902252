// Reaches into a document's engine, for the checks only a script can make: the tests and the
// fuzz harnesses share this one definition of the class the document names as its friend.
#pragma once

#include "json/json_document.h"
#include "platform/script/script_host.h"
#include "platform/text/text.h"

class JsonDocumentProbe {
 public:
  static ScriptHost& Engine(JsonDocument& document) { return *document.engine_; }
  static const Text& VariableName(const JsonDocument& document) { return document.variableName_; }
};
