// Writes by path. Each write turns its path into a member expression and builds short
// statements around it; a value reaches the script as data (a quoted, escaped string, a checked
// number, or a fixed word) unless its kind says it is script source.

#include <cmath>
#include <string>

#include "json/json_document.h"
#include "json/member_suffix.h"
#include "json/number_text.h"
#include "json/path_grammar.h"
#include "platform/fault/fault_boundary.h"
#include "platform/script/script_host.h"
#include "platform/text/cp936_scan.h"

namespace {

const Text kTrue = "\xD5\xE6";   // "真" in code page 936
const Text kFalse = "\xBC\xD9";  // "假"

// The last character is "]" itself, not the trail byte of a double-byte character.
bool EndsWithBracket(const Text& text) {
  bool bracket = false;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t step = Cp936CharStep(text, i);
    bracket = step == 1 && text[i] == ']';
    i += step;
  }
  return bracket;
}

// The segments of a member expression, split at each "." that is a character of its own.
std::vector<Text> SplitAtDots(const Text& expression) {
  std::vector<Text> segments;
  std::size_t start = 0;
  for (std::size_t i = 0; i < expression.size();) {
    const std::size_t step = Cp936CharStep(expression, i);
    if (step == 1 && expression[i] == '.') {
      segments.push_back(expression.substr(start, i - start));
      start = i + 1;
    }
    i += step;
  }
  segments.push_back(expression.substr(start));
  return segments;
}

// A name in the bracket form that the engine takes as an array index (digits without a leading
// zero, below 2^32 - 1) with more digits than a path's index may have: ['12345678'] on an array
// is the index 12,345,678. On an object it is a name like any other.
bool IsLongIndexName(std::string_view group) {
  if (group.size() < 4 || group.compare(0, 2, "['") != 0 ||
      group.compare(group.size() - 2, 2, "']") != 0) {
    return false;
  }
  const std::string_view name = group.substr(2, group.size() - 4);
  if (name.size() <= kMostIndexDigits || name.size() > 10 || name[0] == '0') return false;
  unsigned long long value = 0;
  for (const char c : name) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned long long>(c - '0');
  }
  return value < 4294967295ull;
}

}  // namespace

// The statement that writes `valueSource` at the suffix: where its last group is a long index
// name, only when the container is no array, so that no write makes an array longer than a
// path's index could.
Text JsonDocument::WriteStatement(const Text& memberSuffix, const Text& valueSource) const {
  const Text write = variableName_ + memberSuffix + "=" + valueSource;
  const std::size_t last = LastGroupOfMemberSuffix(memberSuffix);
  if (last == Text::npos || !IsLongIndexName(std::string_view(memberSuffix).substr(last))) {
    return write;
  }
  return "if(!(" + variableName_ + memberSuffix.substr(0, last) + " instanceof Array)){" + write +
         "}";
}

bool JsonDocument::ReachesOwnMembers(const Text& memberSuffix, bool throughLast) noexcept {
  return fault::GuardOperation(false, [&] {
    const Text condition = OwnMembersCondition(variableName_, memberSuffix, throughLast);
    // A suffix of one name has nothing on the way to check, and the common write costs no
    // statement more.
    if (condition == "true") return true;
    return !condition.empty() && engine_->Eval(condition).AsBoolean();
  });
}

bool JsonDocument::HoldsOwnValue(const Text& memberSuffix) noexcept {
  return fault::GuardOperation(false, [&] {
    const Text condition = OwnMembersCondition(variableName_, memberSuffix, true);
    return !condition.empty() &&
           engine_->Eval(condition + "&&" + variableName_ + memberSuffix + "!=null").AsBoolean();
  });
}

// Kind 5 takes only a decimal number, as anything else would run as an expression; a kind 5
// write of other text writes nothing.
// The value ends at its first NUL, as every text does; it is cut here, before the number test
// and the boolean comparison read it.
void JsonDocument::SetValue(const Text& path, const Text& whole, std::int32_t kind) noexcept {
  // Out of memory part of the way: the containers made so far stay, as after a failed statement.
  fault::GuardOperation([&] {
    if (engine_ == nullptr) return;
    const Text value = whole.substr(0, whole.find('\0'));
    Text written;
    switch (kind) {
      case kKindBoolean:
        written = value == kTrue ? "true" : "false";
        break;
      case kKindNull:
        written = "null";
        break;
      case kKindScript:
        written = value;
        break;
      case kKindNumber:
        if (!IsDecimalNumber(value)) return;
        written = value;
        break;
      default: {
        Text escaped = value;
        written = "'" + EscapeText(escaped, true) + "'";
        break;
      }
    }

    // A path that cannot follow the variable's name (an empty segment, or a first segment in
    // bracket form) writes nothing at all, not even the containers before the fault.
    const Text expression = PathToExpression(path);
    if (LastGroupOfMemberSuffix("." + expression) == Text::npos) return;
    const std::vector<Text> segments = SplitAtDots(expression);
    Text suffix;
    bool made = false;  // a container on the way was made: every later one is new too
    for (std::size_t i = 0; i < segments.size(); ++i) {
      suffix += "." + segments[i];
      if (i + 1 < segments.size()) {
        // A container on the way must be the document's own: an inherited one (a.constructor)
        // would lead the write into the engine's objects.
        if (made || !HoldsOwnValue(suffix)) {
          made = true;
          if (EndsWithBracket(segments[i])) EnsureArray(suffix);
          SetEmptyObject(suffix);
        }
      } else {
        if (EndsWithBracket(segments[i])) EnsureArray(suffix);
        Assign(suffix, written);
      }
    }
  });
}

void JsonDocument::SetItem(const Text& path, std::int32_t index, const Text& value,
                           std::int32_t kind) noexcept {
  fault::GuardOperation([&] {
    const Text item = path + "[" + std::to_string(index) + "]";
    const bool passed =
        kind == kKindBoolean || kind == kKindNull || kind == kKindScript || kind == kKindNumber;
    SetValue(item, value, passed ? kind : kKindString);
  });
}

// The member steps write only where the suffix reaches through the document's own members.
void JsonDocument::Assign(const Text& memberSuffix, const Text& valueSource) noexcept {
  fault::GuardOperation([&] {
    if (engine_ == nullptr || !ReachesOwnMembers(memberSuffix, false)) return;
    (void)engine_->Eval(WriteStatement(memberSuffix, valueSource));
  });
}

void JsonDocument::SetEmptyObject(const Text& memberSuffix) noexcept {
  fault::GuardOperation([&] {
    if (engine_ == nullptr || !ReachesOwnMembers(memberSuffix, false)) return;
    (void)engine_->Eval(WriteStatement(memberSuffix, "eval({})"));
  });
}

// The container is the suffix without its last group: for .a.list[2] it is a.list, and for
// .a['x[1]'] it is a, the "[" inside the quoted name being part of the name.
void JsonDocument::EnsureArray(const Text& memberSuffix) noexcept {
  fault::GuardOperation([&] {
    if (engine_ == nullptr) return;
    const std::size_t last = LastGroupOfMemberSuffix(memberSuffix);
    if (last == Text::npos || memberSuffix[last] != '[') return;
    if (!ReachesOwnMembers(memberSuffix.substr(0, last), false)) return;
    const Text container = variableName_ + memberSuffix.substr(0, last);
    (void)engine_->Eval("if(" + container + " instanceof Array==false){ " + container +
                        "=new Array() }");
  });
}

void JsonDocument::SetString(const Text& path, const Text& text) noexcept {
  SetValue(path, text, kKindString);
}

void JsonDocument::SetNull(const Text& path) noexcept {
  fault::GuardOperation([&] { SetValue(path, "null", kKindNull); });
}

void JsonDocument::SetInt(const Text& path, std::int32_t value) noexcept {
  fault::GuardOperation([&] { SetValue(path, std::to_string(value), kKindNumber); });
}

void JsonDocument::SetLong(const Text& path, std::int64_t value) noexcept {
  fault::GuardOperation([&] { SetValue(path, std::to_string(value), kKindNumber); });
}

void JsonDocument::SetBool(const Text& path, bool value) noexcept {
  SetValue(path, value ? kTrue : kFalse, kKindBoolean);
}

void JsonDocument::SetRaw(const Text& path, const Text& scriptSource) noexcept {
  SetValue(path, scriptSource, kKindScript);
}

// A NaN or an infinity has no decimal text; the script would read the words as variables.
void JsonDocument::SetDouble(const Text& path, double value) noexcept {
  fault::GuardOperation([&] {
    if (!std::isfinite(value)) return;
    SetValue(path, DoubleText(value), kKindNumber);
  });
}

// An element named by its index is deleted and leaves an empty place; any other path names an
// array whose first element goes.
std::int32_t JsonDocument::Remove(const Text& path) noexcept {
  if (EndsWithBracket(path)) return DeleteMember(path);
  return ArraySplice(path, 0, 1);
}

std::int32_t JsonDocument::DeleteMember(const Text& path) noexcept {
  return fault::GuardOperation(0, [&] {
    if (engine_ == nullptr) return 0;
    const Text expression = PathToExpression(path);
    if (!ReachesOwnMembers("." + expression, false)) return 0;
    const ScriptValue deleted = engine_->Eval("delete " + variableName_ + "." + expression);
    return TruncatedInt32(deleted.AsNumber());
  });
}

std::int32_t JsonDocument::ArraySplice(const Text& path, std::int32_t start,
                                       std::int32_t count) noexcept {
  return fault::GuardOperation(0, [&] {
    if (engine_ == nullptr) return 0;
    if (count <= 0) count = 1;
    const Text expression = PathToExpression(path);
    if (!expression.empty() && !ReachesOwnMembers("." + expression, true)) return 0;
    const Text target = expression.empty() ? variableName_ : variableName_ + "." + expression;
    (void)engine_->Eval(target + ".splice(" + std::to_string(start) + "," + std::to_string(count) +
                        ")");
    return TruncatedInt32(engine_->Eval(target + ".length").AsNumber());
  });
}
