// A JSON value held inside its own script engine, queried by dotted paths that are turned into
// script member expressions. Failures are empty results; nothing here throws or shows anything.
#pragma once

#include <memory>
#include <vector>

#include "platform/text/text.h"

class ScriptHost;

class JsonDocument {
 public:
  JsonDocument() noexcept;  // value: an empty object
  ~JsonDocument();          // Destroy
  JsonDocument(const JsonDocument& other) noexcept;  // a second document over the same engine
  JsonDocument& operator=(const JsonDocument& other) noexcept;

  [[nodiscard]] bool Parse(const Text& json, bool decodeEscapes = false) noexcept;
  void GetKeys(const Text& path, std::vector<Text>& names) noexcept;
  [[nodiscard]] Text GetJson(const Text& path) noexcept;
  [[nodiscard]] Text GetText(const Text& path) noexcept;

  // Path steps, public as in the class's operation list.
  [[nodiscard]] static Text PathToExpression(const Text& fullPath);
  [[nodiscard]] static bool HasIndex(const Text& segment);
  static void SplitIndex(const Text& segment, Text& namePart, Text& indexPart);
  [[nodiscard]] static bool NeedsBrackets(const Text& name);
  [[nodiscard]] static bool IsAllDigits(const Text& text);
  [[nodiscard]] static Text CollapseBackslashes(const Text& text);

 private:
  friend class JsonDocumentProbe;  // tests look into the engine through it

  Text variableName_;
  std::shared_ptr<ScriptHost> engine_;
};
