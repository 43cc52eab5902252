// What crosses between the script host and its callers: a result brought out of the engine, an
// argument taken in, and the description of the last error. All of it is plain data in code
// page 936; nothing here refers to the engine.
#pragma once

#include <variant>

#include "platform/text/text.h"

enum class ScriptValueKind {
  Empty,  // no value: undefined, or the call failed
  Null,
  Boolean,
  Number,
  String,
  Object,  // objects, arrays and functions
};

struct ScriptValue {
  ScriptValueKind kind = ScriptValueKind::Empty;
  bool boolean = false;
  double number = 0.0;
  // String: the string. Object: the object converted to a string in the engine (what a variant
  // conversion gives), empty when that conversion failed (converted is then false).
  Text text;
  bool converted = false;
  // Object: Number, String or Boolean when it is a wrapper object of that kind (new Number(2)),
  // with the value it wraps in number, text or boolean; Empty for any other object.
  ScriptValueKind wraps = ScriptValueKind::Empty;

  // The three ways the JSON document reads a result.
  [[nodiscard]] Text AsText() const;               // only a string counts
  [[nodiscard]] bool AsBoolean() const noexcept;   // only a boolean true gives true
  [[nodiscard]] double AsNumber() const noexcept;  // numbers; true -1, false 0; else 0
};

// An argument for ScriptHost::Run: a text or a number.
using ScriptArgument = std::variant<Text, double>;

// The last error, as the Script Control's Error object describes it. Line is 1-based, 0 when
// unknown; Column is always 0 (the engine does not track columns); Number is a JScript-style
// error code (0x800A0000 plus the JScript error number, as a signed 32-bit value).
struct ScriptError {
  long Line = 0;
  long Column = 0;
  long Number = 0;
  ::Text Source;
  ::Text Description;
  ::Text Text;  // the source line the error was found on, when the engine knows it
};
