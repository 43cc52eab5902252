// Reads the bytes of a key-value file, telling a sink of each key as it stands in the bytes and
// whether its condition holds, or tells the first fault and its line. The tree of a Document
// and the streaming Scan (vdf/vdf_scan.h) are two sinks of the same reading.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "vdf/vdf_document.h"

namespace vdf {
namespace detail {

struct Token {
  enum class Kind { kEnd, kOpen, kClose, kString, kCondition, kFault } kind = Kind::kEnd;
  std::size_t begin = 0;  // the token's first byte, an opening quote or bracket included
  std::size_t end = 0;    // past its last byte, a closing quote or bracket included
  int line = 0;
  bool quoted = false;
};

// What the reading finds, in file order.
class Sink {
 public:
  virtual void OnValue(const Token& key, const Token& value, bool counts) = 0;
  virtual void OnOpen(const Token& key, bool counts) = 0;
  // The innermost open section closes at its brace.
  virtual void OnClose(const Token& brace) = 0;

 protected:
  ~Sink() = default;
};

}  // namespace detail

class Reader {
 public:
  Reader(std::string_view bytes, System system) : bytes_(bytes), system_(system) {}

  // Tells sink of every key; false with error filled at the first fault.
  [[nodiscard]] bool Read(detail::Sink& sink, ReadError& error);

  // Fills root with every top-level key; false with error filled at the first fault.
  [[nodiscard]] bool ReadInto(Node& root, ReadError& error);

  // Sections nested deeper than this are a fault: no client file comes near it, and the
  // reading's own recursion stays shallow.
  static constexpr int kMaxDepth = 100;

 private:
  using Token = detail::Token;
  using Kind = Token::Kind;
  struct Position {
    std::size_t at;
    int line;
    std::size_t checked;
  };

  Token Next();
  Token Lex();
  // Reads a condition that follows, if one does: false on a fault, holds false when the
  // condition is false on the system.
  bool ReadCondition(bool& holds);
  bool ReadSection(int depth, int openLine);
  bool Fail(int line, const char* reason);
  bool CheckText(std::size_t end);

  std::string_view bytes_;
  System system_;
  detail::Sink* sink_ = nullptr;
  std::size_t at_ = 0;
  int line_ = 1;
  // Bytes before this one are known to be text (or stand in a comment, which may hold any).
  std::size_t checked_ = 0;
  ReadError* error_ = nullptr;
};

}  // namespace vdf
