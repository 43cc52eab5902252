/*
 * Turns the bytes into a tree in one recursive pass. ReadInto steps over a byte order mark,
 * refuses binary bytes and starts ReadSection, which takes tokens from Next and calls itself for a
 * nested section. Finished children wait on the shared pending_ stack until their section ends.
 * The first fault is recorded by Fail, and false then travels up through all levels. The position
 * only moves forward, so a reader serves for one read.
 */
#include "vdf/vdf_reader.h"

#include <cstddef>
#include <iterator>
#include <utility>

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

// Skips blanks, line ends and // comments, then reads one token. A quoted token ends at its
// line: a quote left open there is a fault of that line, not of a later one.
Reader::Token Reader::Next() {
  while (at_ < bytes_.size()) {
    const char c = bytes_[at_];
    if (c == '\n') {
      ++line_;
      ++at_;
    } else if (IsSpace(c)) {
      ++at_;
    } else if (c == '/' && at_ + 1 < bytes_.size() && bytes_[at_ + 1] == '/') {
      while (at_ < bytes_.size() && bytes_[at_] != '\n') ++at_;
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
  token.kind = Kind::kString;
  if (c == '"') {
    token.quoted = true;
    for (++at_; at_ < bytes_.size(); ++at_) {
      const char d = bytes_[at_];
      if (d == '\n' || d == '\r') break;
      if (d == '"') {
        token.end = ++at_;
        return token;
      }
      // A backslash takes the next byte with it, so \" does not close the token. A line end is not
      // taken, so the loop still meets it and reports the open quote.
      if (d == '\\' && at_ + 1 < bytes_.size() && bytes_[at_ + 1] != '\n' &&
          bytes_[at_ + 1] != '\r') {
        ++at_;
      }
    }
    token.kind = Kind::kFault;
    Fail(token.line, "a quote that is not closed on its line");
    return token;
  }
  while (at_ < bytes_.size() && !EndsBareToken(bytes_[at_])) ++at_;
  token.end = at_;
  return token;
}

void Reader::FillKey(Node& node, const Token& token) const {
  node.keyBegin_ = token.begin;
  node.keyEnd_ = token.end;
  const std::size_t inset = token.quoted ? 1 : 0;
  // A quoted token's range includes both quotes: "ab" at 10 to 14 gives the two bytes from 11.
  const std::string_view raw =
      bytes_.substr(token.begin + inset, token.end - token.begin - 2 * inset);
  node.key_ = token.quoted ? DecodeQuoted(raw) : std::string(raw);
}

void Reader::FillValue(Node& node, const Token& token) const {
  const std::size_t inset = token.quoted ? 1 : 0;
  node.valueBegin_ = token.begin + inset;
  node.valueEnd_ = token.end - inset;
  node.valueQuoted_ = token.quoted;
  const std::string_view raw = bytes_.substr(node.valueBegin_, node.valueEnd_ - node.valueBegin_);
  node.value_ = token.quoted ? DecodeQuoted(raw) : std::string(raw);
}

// Moves the children gathered for section since first into its own vector, sized exactly.
void Reader::TakePending(Node& section, std::size_t first) {
  const auto begin = pending_.begin() + static_cast<std::ptrdiff_t>(first);
  section.children_.reserve(pending_.size() - first);
  section.children_.insert(section.children_.end(), std::make_move_iterator(begin),
                           std::make_move_iterator(pending_.end()));
  pending_.erase(begin, pending_.end());
}

// Reads the keys of one section up to its closing brace; the top level (depth 0) has none and
// ends with the bytes.
bool Reader::ReadSection(Node& section, int depth, int openLine) {
  const std::size_t first = pending_.size();
  for (;;) {
    const Token key = Next();
    switch (key.kind) {
      case Kind::kFault:
        return false;
      case Kind::kEnd:
        if (depth != 0) return Fail(openLine, "a section that is not closed");
        TakePending(section, first);
        return true;
      case Kind::kClose:
        if (depth == 0) return Fail(key.line, "a closing brace without its opening one");
        // An empty range at the brace, which marks where the editor adds new keys.
        section.valueBegin_ = section.valueEnd_ = key.begin;
        TakePending(section, first);
        return true;
      case Kind::kOpen:
        return Fail(key.line, "an opening brace without a key");
      case Kind::kString:
        break;
    }
    Node child;
    FillKey(child, key);
    const Token value = Next();
    switch (value.kind) {
      case Kind::kFault:
        return false;
      case Kind::kEnd:
      case Kind::kClose:
        return Fail(key.line, "a key without a value");
      case Kind::kString:
        FillValue(child, value);
        break;
      case Kind::kOpen:
        // Bounds the recursion, so deeply nested input can't exhaust the stack.
        if (depth + 1 > kMaxDepth) return Fail(value.line, "sections nested too deep");
        child.isSection_ = true;
        // Passing the opening brace's line lets an unclosed section be reported where it began,
        // not at the end of the bytes.
        if (!ReadSection(child, depth + 1, value.line)) return false;
        break;
    }
    // Pushed only when complete: a nested call has by now taken its own children off the stack, so
    // child lands right after its siblings.
    pending_.push_back(std::move(child));
  }
}

bool Reader::ReadInto(Node& root, ReadError& error) {
  // Has to be set first, as Fail writes through it.
  error_ = &error;
  if (bytes_.substr(0, kByteOrderMark.size()) == kByteOrderMark) at_ = kByteOrderMark.size();
  const std::size_t binary = FindBinaryByte(bytes_, at_);
  if (binary != std::string_view::npos) {
    int line = 1;
    // Next has not run yet, so the line is counted here: one more than the line feeds before the
    // byte.
    for (std::size_t i = 0; i < binary; ++i) line += bytes_[i] == '\n' ? 1 : 0;
    return Fail(line, "bytes that are not UTF-8 text");
  }
  return ReadSection(root, 0, 0);
}

}  // namespace vdf
