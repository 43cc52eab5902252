// A JSON value held inside its own script engine, queried and changed by dotted paths that are
// turned into script member expressions. Failures are empty results; nothing here throws or
// shows anything.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/text/text.h"

class ScriptHost;

class JsonDocument {
 public:
  // Kinds of value text given to SetValue and SetItem; any other kind is written as a string.
  static constexpr int kKindString = 0;
  static constexpr int kKindBoolean = 1;  // true exactly when the text is "真"
  static constexpr int kKindNull = 2;
  static constexpr int kKindScript = 3;  // script source, run as it stands
  static constexpr int kKindNumber = 5;  // a decimal number; other text writes nothing

  // Type codes of GetType.
  static constexpr int kTypeNumber = 2;
  static constexpr int kTypeObject = 4;
  static constexpr int kTypeNull = 5;
  static constexpr int kTypeString = 6;
  static constexpr int kTypeOther = -1;

  JsonDocument() noexcept;                           // value: an empty object
  ~JsonDocument();                                   // Destroy
  JsonDocument(const JsonDocument& other) noexcept;  // a second document over the same engine
  JsonDocument& operator=(const JsonDocument& other) noexcept;

  [[nodiscard]] bool Parse(const Text& json, bool decodeEscapes = false) noexcept;
  // Text utilities; they use no document, and a second engine of their own where they need one.
  [[nodiscard]] static Text DecodeEscapes(const Text& text) noexcept;
  [[nodiscard]] static Text DecodePercent(const Text& text) noexcept;
  [[nodiscard]] static Text ConvertCharset(const ByteSet& utf16le) noexcept;
  [[nodiscard]] Text GetDocumentText(bool laidOut = false) noexcept;
  bool Clear() noexcept;  // always false: the statement that empties the value gives no value
  [[nodiscard]] std::int32_t GetCount(const Text& path) noexcept;
  [[nodiscard]] std::int32_t GetType(const Text& path) noexcept;
  [[nodiscard]] Text GetKeyPath(const Text& path, std::int32_t index) noexcept;
  void GetKeys(const Text& path, std::vector<Text>& names) noexcept;
  std::int32_t GetValues(const Text& path, std::vector<Text>& values) noexcept;
  [[nodiscard]] bool IsNull(const Text& path) noexcept;
  [[nodiscard]] bool Exists(const Text& path) noexcept;
  [[nodiscard]] Text GetJson(const Text& path) noexcept;
  [[nodiscard]] Text GetText(const Text& path) noexcept;
  // GetText of the path followed by "." and each name, in order, read together where that can be;
  // and the same for each path in turn, one path's texts after another's.
  void GetTexts(const Text& path, const std::vector<Text>& names,
                std::vector<Text>& texts) noexcept;
  void GetTextsOfEach(const std::vector<Text>& paths, const std::vector<Text>& names,
                      std::vector<Text>& texts) noexcept;
  // Typed reads of GetJson's text; a string keeps its quotes, so "5" in quotes reads as 0.
  // Integers saturate at their type's range.
  [[nodiscard]] std::int32_t GetInt(const Text& path) noexcept;
  [[nodiscard]] std::int64_t GetLong(const Text& path) noexcept;
  [[nodiscard]] bool GetBool(const Text& path) noexcept;
  [[nodiscard]] double GetDouble(const Text& path) noexcept;
  [[nodiscard]] float GetFloat(const Text& path) noexcept;
  [[nodiscard]] Text GetValue(const Text& path) noexcept;

  // Path steps, public as in the class's operation list.
  [[nodiscard]] static Text PathToExpression(const Text& fullPath);
  [[nodiscard]] static bool HasIndex(const Text& segment);
  static void SplitIndex(const Text& segment, Text& namePart, Text& indexPart);
  [[nodiscard]] static bool NeedsBrackets(const Text& name);
  [[nodiscard]] static bool IsAllDigits(const Text& text);
  // The text as the inside of a single-quoted script string; the caller's text becomes it too.
  // The case flag says whether the replacements compare letters by case; none of the escaped
  // characters is a letter, so it changes nothing and is accepted for the callers' sake.
  static Text EscapeText(Text& text, bool caseSensitive) noexcept;
  [[nodiscard]] static Text CollapseBackslashes(const Text& text);

  // Writes by path; missing containers on the way are made. A path that cannot be formed into
  // a member expression after the variable's name writes nothing.
  void SetValue(const Text& path, const Text& value, std::int32_t kind) noexcept;
  void SetItem(const Text& path, std::int32_t index, const Text& value, std::int32_t kind) noexcept;
  // A member suffix is what follows the variable name in a member expression as PathToExpression
  // writes it (".a.b", ".list[2]", ".a['x y']"); any other suffix does nothing. Assign's value
  // source is script source and runs, under the engine's time-out, as SetRaw's does.
  void Assign(const Text& memberSuffix, const Text& valueSource) noexcept;
  void SetEmptyObject(const Text& memberSuffix) noexcept;
  void EnsureArray(const Text& memberSuffix) noexcept;
  void SetString(const Text& path, const Text& text) noexcept;
  void SetNull(const Text& path) noexcept;
  void SetInt(const Text& path, std::int32_t value) noexcept;
  void SetLong(const Text& path, std::int64_t value) noexcept;
  void SetBool(const Text& path, bool value) noexcept;
  // Runs the source as script code by design: only for source the caller wrote. It stays under
  // the engine's time-out.
  void SetRaw(const Text& path, const Text& scriptSource) noexcept;
  void SetDouble(const Text& path, double value) noexcept;  // NaN and infinities write nothing
  std::int32_t Remove(const Text& path) noexcept;
  std::int32_t DeleteMember(const Text& path) noexcept;  // -1 when deleted, else 0
  // The array's length afterwards; a count that is 0 or less removes one element.
  std::int32_t ArraySplice(const Text& path, std::int32_t start, std::int32_t count = 0) noexcept;

  // The digits of a number in one radix (2 to 36) as digits in another, empty when a radix or a
  // digit is out of range. The caller's text becomes its normalised form (half-width, capitals).
  [[nodiscard]] static Text ConvertRadix(Text& digits, std::int32_t fromRadix,
                                         std::int32_t toRadix) noexcept;

 private:
  friend class JsonDocumentProbe;  // tests look into the engine through it

  // The member expression of a path relative to the value: the full path (the variable's name,
  // "." and the path; the name alone for the empty path) through PathToExpression.
  [[nodiscard]] Text ExpressionOf(const Text& path) const;
  // Whether each group of the member suffix before its last (or through its last) is an own
  // member of the value that the groups before it reach; false for any other text.
  bool ReachesOwnMembers(const Text& memberSuffix, bool throughLast) noexcept;
  // Whether the suffix reaches an own member that holds a value other than null.
  bool HoldsOwnValue(const Text& memberSuffix) noexcept;
  // The statement a member step writes with (json_writes.cpp).
  [[nodiscard]] Text WriteStatement(const Text& memberSuffix, const Text& valueSource) const;

  Text variableName_;
  std::shared_ptr<ScriptHost> engine_;
};
