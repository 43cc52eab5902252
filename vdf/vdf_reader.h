// Reads the bytes of a key-value file into the tree of a Document, each node knowing where its
// key and value stand and whether its condition holds, or tells the first fault and its line.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "vdf/vdf_document.h"

namespace vdf {

class Reader {
 public:
  Reader(std::string_view bytes, System system) : bytes_(bytes), system_(system) {}

  // Fills root with every top-level key; false with *error filled at the first fault.
  [[nodiscard]] bool ReadInto(Node& root, ReadError& error);

  // Sections nested deeper than this are a fault: no client file comes near it, and the tree's
  // own recursion stays shallow.
  static constexpr int kMaxDepth = 100;

 private:
  enum class Kind { kEnd, kOpen, kClose, kString, kCondition, kFault };
  struct Token {
    Kind kind = Kind::kEnd;
    std::size_t begin = 0;  // the token's first byte, an opening quote or bracket included
    std::size_t end = 0;    // past its last byte, a closing quote or bracket included
    int line = 0;
    bool quoted = false;
  };
  struct Position {
    std::size_t at;
    int line;
    std::size_t checked;
  };

  Token Next();
  Token Lex();
  // Reads a condition that follows, if one does: false on a fault, *holds false when the
  // condition is false on the system.
  bool ReadCondition(bool& holds);
  bool ReadSection(Node& section, int depth, int openLine);
  void TakePending(Node& section, std::size_t first);
  bool Fail(int line, const char* reason);
  bool CheckText(std::size_t end);
  void FillKey(Node& node, const Token& token) const;
  void FillValue(Node& node, const Token& token) const;

  std::string_view bytes_;
  System system_;
  std::size_t at_ = 0;
  int line_ = 1;
  // Bytes before this one are known to be text (or stand in a comment, which may hold any).
  std::size_t checked_ = 0;
  ReadError* error_ = nullptr;
  // The children of every section still open, innermost last: a section gets its own vector,
  // sized once, when it closes, so that no child vector grows by copies along the way.
  std::vector<Node> pending_;
};

}  // namespace vdf
