// The whole document as JSON text, compact or laid out for reading.

#include "json/json_document.h"
#include "json/laid_out_text.h"
#include "platform/script/script_host.h"

Text JsonDocument::GetDocumentText(bool laidOut) noexcept {
  try {
    if (engine_ == nullptr) return Text();
    Text text = engine_->Eval("JSON.stringify(" + variableName_ + ")").AsText();
    if (laidOut) text = LaidOutText(text);
    return CollapseBackslashes(text);
  } catch (...) {
    return Text();
  }
}
