#include "vdf/vdf_condition.h"

#include "vdf/vdf_text.h"

namespace vdf {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsNameByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The names the client's own build knows for its desktop systems; any other name (a console's,
// say) holds on none of them.
bool NameHolds(std::string_view name, System system) {
  const auto is = [&](std::string_view other) { return EqualsIgnoringAsciiCase(name, other); };
  switch (system) {
    case System::kWindows:
      return is("WIN32") || is("WIN64") || is("WINDOWS");
    case System::kLinux:
      return is("LINUX") || is("POSIX");
    case System::kMac:
      return is("OSX") || is("POSIX");
  }
  return false;
}

// A left-to-right reading where && binds closer than ||, as in C.
class ConditionReader {
 public:
  ConditionReader(std::string_view text, System system) : text_(text), system_(system) {}

  std::optional<bool> Whole() {
    const std::optional<bool> value = Either();
    SkipBlanks();
    if (!value || at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  void SkipBlanks() {
    while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
  }

  bool Take(std::string_view what) {
    SkipBlanks();
    if (text_.substr(at_, what.size()) != what) return false;
    at_ += what.size();
    return true;
  }

  std::optional<bool> Either() {
    std::optional<bool> value = Both();
    while (value && Take("||")) {
      const std::optional<bool> right = Both();
      if (!right) return std::nullopt;
      value = *value || *right;
    }
    return value;
  }

  std::optional<bool> Both() {
    std::optional<bool> value = One();
    while (value && Take("&&")) {
      const std::optional<bool> right = One();
      if (!right) return std::nullopt;
      value = *value && *right;
    }
    return value;
  }

  std::optional<bool> One() {
    const bool negated = Take("!");
    if (!Take("$")) return std::nullopt;
    const std::size_t begin = at_;
    while (at_ < text_.size() && IsNameByte(text_[at_])) ++at_;
    if (at_ == begin) return std::nullopt;
    return NameHolds(text_.substr(begin, at_ - begin), system_) != negated;
  }

  std::string_view text_;
  System system_;
  std::size_t at_ = 0;
};

}  // namespace

std::optional<bool> EvaluateCondition(std::string_view inside, System system) {
  return ConditionReader(inside, system).Whole();
}

}  // namespace vdf
