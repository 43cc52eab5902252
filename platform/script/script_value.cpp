#include "platform/script/script_value.h"

Text ScriptValue::AsText() const { return kind == ScriptValueKind::String ? text : Text(); }

bool ScriptValue::AsBoolean() const noexcept { return kind == ScriptValueKind::Boolean && boolean; }

// A boolean reads as the variant conversion of VARIANT_BOOL would give it: true is -1.
double ScriptValue::AsNumber() const noexcept {
  switch (kind) {
    case ScriptValueKind::Number:
      return number;
    case ScriptValueKind::Boolean:
      return boolean ? -1.0 : 0.0;
    default:
      return 0.0;
  }
}
