// The key-value reading without a tree: a visitor is told of each key as it is read, with its
// key and value decoded, for a reader that wants a few fields of a large file and no copy of it.
#pragma once

#include <string_view>

#include "vdf/vdf_document.h"

namespace vdf {

class Visitor {
 public:
  // A section opens; the keys up to the matching EndSection are its own.
  virtual void Section(std::string_view key, bool counts) = 0;
  virtual void EndSection() = 0;
  virtual void Value(std::string_view key, std::string_view value, bool counts) = 0;

 protected:
  ~Visitor() = default;
};

// Reads bytes as Document::Read does, telling visitor of every key in file order (counts false
// for a key whose condition fails on system); false with *error at the first fault, which may
// come after the visitor has been told of keys before it.
[[nodiscard]] bool Scan(std::string_view bytes, Visitor& visitor, ReadError* error = nullptr,
                        System system = RunningSystem());

}  // namespace vdf
