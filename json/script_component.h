// A general script runner over one script engine: choose the language, set the time-out and state,
// evaluate, execute, run procedures, add code, reset, and read the last error as one line. Two
// operations carry scripts of their own (an unpacker for packed script code and a code formatter)
// and run each in a fresh component, so neither is ever left behind in an engine.
//
// Texts in and out are code page 936. No operation throws or shows anything: a failure is the
// empty result, and GetErrorReport tells what went wrong.
#pragma once

#include <memory>
#include <optional>

#include "platform/text/text.h"

class ScriptHost;

class ScriptComponent {
 public:
  ScriptComponent() noexcept;  // language "JScript"
  ~ScriptComponent();          // Destroy
  // A second component over the same engine and error object.
  ScriptComponent(const ScriptComponent& other) noexcept;
  ScriptComponent& operator=(const ScriptComponent& other) noexcept;

  [[nodiscard]] Text GetErrorReport() const noexcept;

  // With a name: "JScript" stays, any other name becomes "VBScript" (in the caller's variable
  // too, when one is given) and is set. Without one the language is only read.
  Text SetLanguage() noexcept;
  Text SetLanguage(Text& language) noexcept;
  Text SetLanguage(const Text& language) noexcept;

  // No time-out given means none (-1). Both return the value now set.
  int SetTimeout(int milliseconds = -1) noexcept;
  int SetState(std::optional<int> state = std::nullopt) noexcept;

  [[nodiscard]] Text Evaluate(const Text& expression) noexcept;
  int Execute(const Text& statements) noexcept;
  [[nodiscard]] Text RunProcedure(const Text& procedure, const Text& first = Text(),
                                  const Text& second = Text(), const Text& third = Text(),
                                  const Text& fourth = Text(), const Text& fifth = Text()) noexcept;
  int ResetEngine() noexcept;
  int AddScript(const Text& code) noexcept;

  // The source text of packed script code: runs it, in a fresh component under the default
  // time-out and memory ceiling; empty when it fails or runs too long.
  [[nodiscard]] Text Unpack(const Text& packedCode) noexcept;
  // Script or JSON text laid out with line breaks and tab indents (mode 0, style 0, 1 or other),
  // or packed onto one line without comments (mode 1).
  [[nodiscard]] Text FormatCode(const Text& code, int mode = 0, int style = 1) noexcept;
  [[nodiscard]] Text RunProcedureWithNumbers(const Text& procedure, const Text& first = Text(),
                                             int second = 0, int third = 0,
                                             const Text& fourth = Text(),
                                             const Text& fifth = Text()) noexcept;

 private:
  friend class ScriptComponentProbe;  // tests take the engine away through it

  // The error object is the engine's own (ScriptHost::Error), so sharing the engine shares it.
  std::shared_ptr<ScriptHost> engine_;
};
