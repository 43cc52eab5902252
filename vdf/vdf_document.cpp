#include "vdf/vdf_document.h"

#include <utility>

#include "vdf/vdf_reader.h"
#include "vdf/vdf_text.h"

namespace vdf {

System RunningSystem() noexcept {
#if defined(_WIN32)
  return System::kWindows;
#elif defined(__APPLE__)
  return System::kMac;
#else
  return System::kLinux;
#endif
}

const Node* Node::Find(std::string_view key) const {
  for (const Node& child : children_) {
    if (child.counts_ && EqualsIgnoringAsciiCase(child.key_, key)) return &child;
  }
  return nullptr;
}

std::vector<const Node*> Node::FindEvery(std::string_view key) const {
  std::vector<const Node*> found;
  for (const Node& child : children_) {
    if (child.counts_ && EqualsIgnoringAsciiCase(child.key_, key)) found.push_back(&child);
  }
  return found;
}

std::optional<Document> Document::Read(std::string bytes, ReadError* error, System system) {
  Document document;
  document.bytes_ = std::move(bytes);
  document.root_.isSection_ = true;
  document.system_ = system;
  ReadError fault;
  if (!Reader(document.bytes_, system).ReadInto(document.root_, fault)) {
    if (error != nullptr) *error = std::move(fault);
    return std::nullopt;
  }
  return document;
}

Document Document::Empty(System system) {
  Document document;
  document.root_.isSection_ = true;
  document.system_ = system;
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
