#include "vdf/vdf_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

#include "vdf/vdf_condition.h"
#include "vdf/vdf_text.h"

namespace vdf {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A slash is not among these, so // starts a comment only between tokens: a//b is one bare token.
bool EndsBareToken(char c) { return IsSpace(c) || c == '"' || c == '{' || c == '}'; }

}  // namespace

// Returns false so that a caller can record the fault and give up in one statement.
bool Reader::Fail(int line, const char* reason) {
  error_->line = line;
  error_->reason = reason;
  return false;
}

// Holds the bytes from the last check up to end to the text rule. Comments are skipped past
// unchecked: the client writes none with binary bytes, but it reads past whatever they hold.
bool Reader::CheckText(std::size_t end) {
  if (end <= checked_) return true;
  const std::size_t binary = FindBinaryByte(bytes_.substr(0, end), checked_);
  checked_ = end;
  if (binary == std::string_view::npos) return true;
  int line = 1;
  for (std::size_t i = 0; i < binary; ++i) line += bytes_[i] == '\n' ? 1 : 0;
  return Fail(line, "bytes that are not UTF-8 text");
}

// One token, with the bytes before it and its own held to the text rule.
Reader::Token Reader::Next() {
  Token token = Lex();
  if (token.kind != Kind::kFault && !CheckText(at_)) token.kind = Kind::kFault;
  return token;
}

// Skips blanks, line ends and // comments, then reads one token. A quoted token may run over
// several lines, as the client writes a value that holds line breaks.
Reader::Token Reader::Lex() {
  while (at_ < bytes_.size()) {
    const char c = bytes_[at_];
    if (c == '\n') {
      ++line_;
      ++at_;
    } else if (IsSpace(c)) {
      ++at_;
    } else if (c == '/' && at_ + 1 < bytes_.size() && bytes_[at_ + 1] == '/') {
      if (!CheckText(at_)) return {Kind::kFault, at_, at_, line_, false};
      while (at_ < bytes_.size() && bytes_[at_] != '\n') ++at_;
      checked_ = std::max(checked_, at_);
    } else {
      break;
    }
  }
  Token token;
  token.begin = at_;
  token.line = line_;
  if (at_ == bytes_.size()) return token;
  const char c = bytes_[at_];
  if (c == '{' || c == '}') {
    token.kind = c == '{' ? Kind::kOpen : Kind::kClose;
    token.end = ++at_;
    return token;
  }
  if (c == '[') {
    token.kind = Kind::kCondition;
    while (at_ < bytes_.size() && bytes_[at_] != ']' && bytes_[at_] != '\n') ++at_;
    if (at_ < bytes_.size() && bytes_[at_] == ']') {
      token.end = ++at_;
      return token;
    }
    token.kind = Kind::kFault;
    Fail(token.line, "a condition that is not closed on its line");
    return token;
  }
  token.kind = Kind::kString;
  if (c == '"') {
    token.quoted = true;
    for (++at_; at_ < bytes_.size(); ++at_) {
      const char d = bytes_[at_];
      if (d == '\n') ++line_;
      if (d == '"') {
        token.end = ++at_;
        return token;
      }
      if (d == '\\' && at_ + 1 < bytes_.size() && bytes_[at_ + 1] != '\n') ++at_;
    }
    token.kind = Kind::kFault;
    Fail(token.line, "a quote that is not closed");
    return token;
  }
  while (at_ < bytes_.size() && !EndsBareToken(bytes_[at_])) ++at_;
  token.end = at_;
  return token;
}

bool Reader::ReadCondition(bool& holds) {
  // Most keys have none: a look at the next byte past the blanks settles it.
  std::size_t next = at_;
  while (next < bytes_.size() && IsSpace(bytes_[next])) ++next;
  if (next < bytes_.size() && bytes_[next] != '[' && bytes_[next] != '/') return true;
  const Position before{at_, line_, checked_};
  const Token token = Lex();
  if (token.kind != Kind::kCondition) {
    at_ = before.at;
    line_ = before.line;
    checked_ = before.checked;
    return true;
  }
  if (!CheckText(at_)) return false;
  const std::optional<bool> value =
      EvaluateCondition(bytes_.substr(token.begin + 1, token.end - token.begin - 2), system_);
  if (!value) return Fail(token.line, "a condition that does not read");
  holds = holds && *value;
  return true;
}

// Reads the keys of one section up to its closing brace; the top level (depth 0) has none and
// ends with the bytes. A condition may stand after a key (before its value or section) and after
// a value.
bool Reader::ReadSection(int depth, int openLine) {
  for (;;) {
    const Token key = Next();
    switch (key.kind) {
      case Kind::kFault:
        return false;
      case Kind::kEnd:
        if (depth != 0) return Fail(openLine, "a section that is not closed");
        return true;
      case Kind::kClose:
        if (depth == 0) return Fail(key.line, "a closing brace without its opening one");
        sink_->OnClose(key);
        return true;
      case Kind::kOpen:
        return Fail(key.line, "an opening brace without a key");
      case Kind::kCondition:
        return Fail(key.line, "a condition without a key");
      case Kind::kString:
        break;
    }
    bool holds = true;
    if (!ReadCondition(holds)) return false;
    const Token value = Next();
    switch (value.kind) {
      case Kind::kFault:
        return false;
      case Kind::kEnd:
      case Kind::kClose:
      case Kind::kCondition:
        return Fail(key.line, "a key without a value");
      case Kind::kString:
        if (!ReadCondition(holds)) return false;
        sink_->OnValue(key, value, holds);
        break;
      case Kind::kOpen:
        if (depth + 1 > kMaxDepth) return Fail(value.line, "sections nested too deep");
        sink_->OnOpen(key, holds);
        if (!ReadSection(depth + 1, value.line)) return false;
        break;
    }
  }
}

bool Reader::Read(detail::Sink& sink, ReadError& error) {
  error_ = &error;
  sink_ = &sink;
  if (bytes_.size() >= std::numeric_limits<std::uint32_t>::max()) {
    return Fail(1, "a file too large for a client's file");
  }
  if (bytes_.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    at_ = checked_ = kByteOrderMark.size();
  }
  // Nearly every file is text throughout, comments included: one pass then stands for the
  // checks along the way, which only a file with a binary byte somewhere needs.
  if (FindBinaryByte(bytes_, at_) == std::string_view::npos) checked_ = bytes_.size();
  return ReadSection(0, 0);
}

}  // namespace vdf
