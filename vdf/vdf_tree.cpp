// The reading's sink that builds a Document's tree: each node knows where its key and value
// stand in the bytes.
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "vdf/vdf_reader.h"
#include "vdf/vdf_text.h"

namespace vdf {

class TreeBuilder final : public detail::Sink {
 public:
  explicit TreeBuilder(std::string_view bytes) : bytes_(bytes) {}

  void OnValue(const detail::Token& key, const detail::Token& value, bool counts) override {
    Node node;
    FillKey(node, key);
    const std::size_t inset = value.quoted ? 1 : 0;
    node.valueBegin_ = Offset(value.begin + inset);
    node.valueEnd_ = Offset(value.end - inset);
    node.valueQuoted_ = value.quoted;
    const std::string_view raw = bytes_.substr(node.valueBegin_, node.valueEnd_ - node.valueBegin_);
    node.value_ = value.quoted ? DecodeQuoted(raw) : std::string(raw);
    node.counts_ = counts;
    pending_.push_back(std::move(node));
  }

  void OnOpen(const detail::Token& key, bool counts) override {
    Node node;
    FillKey(node, key);
    node.isSection_ = true;
    node.counts_ = counts;
    open_.push_back({std::move(node), pending_.size()});
  }

  void OnClose(const detail::Token& brace) override {
    Open section = std::move(open_.back());
    open_.pop_back();
    section.node.valueBegin_ = section.node.valueEnd_ = Offset(brace.begin);
    TakePending(section.node, section.first);
    pending_.push_back(std::move(section.node));
  }

  // The top level's keys, once the reading is done.
  void Finish(Node& root) { TakePending(root, 0); }

 private:
  struct Open {
    Node node;
    std::size_t first;  // its first child's place in pending_
  };

  static std::uint32_t Offset(std::size_t at) { return static_cast<std::uint32_t>(at); }

  void FillKey(Node& node, const detail::Token& token) const {
    node.keyBegin_ = Offset(token.begin);
    node.keyEnd_ = Offset(token.end);
    const std::size_t inset = token.quoted ? 1 : 0;
    const std::string_view raw =
        bytes_.substr(token.begin + inset, token.end - token.begin - 2 * inset);
    node.key_ = token.quoted ? DecodeQuoted(raw) : std::string(raw);
  }

  // Moves the children gathered since first into the section's own vector, sized exactly, so
  // that no child vector grows by copies along the way.
  void TakePending(Node& section, std::size_t first) {
    const auto begin = pending_.begin() + static_cast<std::ptrdiff_t>(first);
    section.children_.reserve(pending_.size() - first);
    section.children_.insert(section.children_.end(), std::make_move_iterator(begin),
                             std::make_move_iterator(pending_.end()));
    pending_.erase(begin, pending_.end());
  }

  std::string_view bytes_;
  // The children of every section still open, innermost last, and those sections.
  std::vector<Node> pending_;
  std::vector<Open> open_;
};

bool Reader::ReadInto(Node& root, ReadError& error) {
  TreeBuilder builder(bytes_);
  if (!Read(builder, error)) return false;
  builder.Finish(root);
  return true;
}

}  // namespace vdf
