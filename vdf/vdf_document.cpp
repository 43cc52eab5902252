/*
 * Builds a document by moving the bytes in, marking the root as a section and letting the reader
 * fill the tree from them, and looks up paths one key at a time from that root.
 */
#include "vdf/vdf_document.h"

#include <utility>

#include "vdf/vdf_reader.h"
#include "vdf/vdf_text.h"

namespace vdf {

const Node* Node::Find(std::string_view key) const {
  for (const Node& child : children_) {
    if (EqualsIgnoringAsciiCase(child.key_, key)) return &child;
  }
  return nullptr;
}

std::optional<Document> Document::Read(std::string bytes, ReadError* error) {
  Document document;
  document.bytes_ = std::move(bytes);
  document.root_.isSection_ = true;
  ReadError fault;
  if (!Reader(document.bytes_).ReadInto(document.root_, fault)) {
    if (error != nullptr) *error = std::move(fault);
    return std::nullopt;
  }
  return document;
}

Document Document::Empty() {
  Document document;
  document.root_.isSection_ = true;
  return document;
}

// An empty path gives the root itself; a value met before the last step gives null.
const Node* Document::Find(const std::vector<std::string_view>& path) const {
  const Node* node = &root_;
  for (const std::string_view step : path) {
    if (!node->IsSection()) return nullptr;
    node = node->Find(step);
    if (node == nullptr) return nullptr;
  }
  return node;
}

}  // namespace vdf
