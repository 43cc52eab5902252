// The whole document as JSON text, compact or laid out for reading.

#include "json/json_document.h"
#include "json/script_component.h"
#include "platform/fault/fault_boundary.h"
#include "platform/script/script_host.h"

Text JsonDocument::GetDocumentText(bool laidOut) noexcept {
  return fault::GuardOperation(Text(), [&] {
    if (engine_ == nullptr) return Text();
    Text text = engine_->Eval("JSON.stringify(" + variableName_ + ")").AsText();
    // The formatter runs in a component of its own, made for this one call, so none of its
    // script stays behind in the document's engine.
    if (laidOut) text = ScriptComponent().FormatCode(text);
    return CollapseBackslashes(text);
  });
}
