// A strict JSON reader for the command line's tests: what `list --json` prints is read back by
// the grammar alone (no raw control characters in strings, only the standard escapes, nothing
// after the value), so that output a parser would refuse fails the test.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace json_reader {

// Turns JSON text into a tree of Value objects by recursive descent. Parse runs a Reader whose
// methods share one position in the text and move it forward as they consume characters. Read
// picks the kind of value from its first character and calls itself for array items and object
// members. A failure at any depth comes back as an empty optional through all callers, so no
// partial tree is returned. The tree owns its strings, so it may outlive the text it was read
// from.
struct Value;
using Object = std::map<std::string, Value>;
using Array = std::vector<Value>;

struct Value {
  std::variant<std::nullptr_t, bool, double, std::string, Array, Object> data;

  [[nodiscard]] bool IsNull() const { return std::holds_alternative<std::nullptr_t>(data); }
  // Asking for the wrong kind throws std::bad_variant_access, as do the other getters, so a field
  // of an unexpected type fails the test instead of reading as a default.
  [[nodiscard]] const std::string& String() const { return std::get<std::string>(data); }
  [[nodiscard]] bool Boolean() const { return std::get<bool>(data); }
  [[nodiscard]] double Number() const { return std::get<double>(data); }
  [[nodiscard]] const Array& Items() const { return std::get<Array>(data); }
  [[nodiscard]] const Object& Members() const { return std::get<Object>(data); }
  // A missing key throws std::out_of_range; at() never adds a member the way the map's own
  // operator[] would.
  [[nodiscard]] const Value& operator[](const std::string& key) const { return Members().at(key); }
};

// Holds only a view of the text, which must stay alive until Document returns.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::optional<Value> Document() {
    std::optional<Value> value = Read();
    SkipSpace();
    // Anything but white space after the value is an error, which also catches what Read leaves
    // behind, such as the "x" in "truex".
    if (!value || at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  void SkipSpace() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }
  // Skips white space first, so it suits punctuation between tokens but not the inside of a
  // string.
  bool Take(char c) {
    SkipSpace();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // Matches at the exact position and consumes nothing on a mismatch, so alternatives can be tried
  // one after another.
  bool Word(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  // Writes the code point in one to four bytes, six bits in each byte after the first: U+2028
  // becomes E2 80 A8.
  static void AppendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }

  std::optional<std::uint32_t> Hex4() {
    if (at_ + 4 > text_.size()) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[at_++];
      value <<= 4;
      if (c >= '0' && c <= '9')
        value |= static_cast<std::uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f')
        value |= static_cast<std::uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        value |= static_cast<std::uint32_t>(c - 'A' + 10);
      else
        return std::nullopt;
    }
    return value;
  }

  // Expects the opening quote to be consumed already and consumes the closing one. Running out of
  // text first is a failure.
  std::optional<std::string> StringBody() {
    std::string out;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return out;
      // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and
      // would be refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) return std::nullopt;
      const char e = text_[at_++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          std::optional<std::uint32_t> unit = Hex4();
          if (!unit) return std::nullopt;
          std::uint32_t code = *unit;
          if (code >= 0xD800 && code < 0xDC00) {
            if (!Word("\\u")) return std::nullopt;
            const std::optional<std::uint32_t> low = Hex4();
            if (!low || *low < 0xDC00 || *low > 0xDFFF) return std::nullopt;
            code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
          }
          AppendUtf8(out, code);
          break;
        }
        default:
          return std::nullopt;
      }
    }
    return std::nullopt;
  }

  std::optional<Value> Read() {
    SkipSpace();
    if (at_ >= text_.size()) return std::nullopt;
    const char c = text_[at_];
    if (c == '"') {
      ++at_;
      std::optional<std::string> s = StringBody();
      if (!s) return std::nullopt;
      return Value{std::move(*s)};
    }
    if (c == '[') {
      ++at_;
      Array items;
      // The empty array is handled before the loop, which needs an item after each comma; "[1,]"
      // therefore fails.
      if (Take(']')) return Value{std::move(items)};
      do {
        std::optional<Value> item = Read();
        if (!item) return std::nullopt;
        items.push_back(std::move(*item));
      } while (Take(','));
      if (!Take(']')) return std::nullopt;
      return Value{std::move(items)};
    }
    if (c == '{') {
      ++at_;
      Object members;
      if (Take('}')) return Value{std::move(members)};
      do {
        if (!Take('"')) return std::nullopt;
        std::optional<std::string> key = StringBody();
        if (!key || !Take(':')) return std::nullopt;
        std::optional<Value> value = Read();
        if (!value) return std::nullopt;
        // emplace leaves an existing key alone, so the first of two equal keys is kept.
        members.emplace(std::move(*key), std::move(*value));
      } while (Take(','));
      if (!Take('}')) return std::nullopt;
      return Value{std::move(members)};
    }
    if (Word("true")) return Value{true};
    if (Word("false")) return Value{false};
    if (Word("null")) return Value{nullptr};
    const std::size_t start = at_;
    if (at_ < text_.size() && text_[at_] == '-') ++at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    // No digits means no value; any other unexpected character ends up here too. Only whole
    // numbers are read: "1.5" stops after the 1, and the caller then fails on the rest.
    if (at_ == start || (at_ == start + 1 && text_[start] == '-')) return std::nullopt;
    return Value{std::stod(std::string(text_.substr(start, at_ - start)))};
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

[[nodiscard]] inline std::optional<Value> Parse(std::string_view text) {
  return Reader(text).Document();
}

}  // namespace json_reader
