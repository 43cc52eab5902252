// The key-value reader and editor: any bytes either read, or give a fault on one of their lines.
// The streaming scan gives the same verdict, the same fault and the same keys.
// A file that reads keeps its bytes through an edit that sets nothing; setting its first value
// reads back as set and, when that value has one copy on one line, changes bytes on that line
// only; a key added to its first empty section leaves every byte before and after it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "vdf/vdf_document.h"
#include "vdf/vdf_scan.h"

namespace {

// Bytes the edit changed, as [from, to) of the original, found as what the two share at each end.
struct Changed {
  std::size_t from;
  std::size_t to;
};

Changed ChangedRange(std::string_view before, std::string_view after) {
  std::size_t prefix = 0;
  while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) {
    ++prefix;
  }
  std::size_t suffix = 0;
  while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }
  return {prefix, before.size() - suffix};
}

// The path of the first counting key, its first counting key, and so on, down to a value or a
// section without any.
std::vector<std::string_view> FirstPath(const vdf::Node& root) {
  std::vector<std::string_view> path;
  const vdf::Node* node = &root;
  for (;;) {
    const auto counting = std::find_if(node->Children().begin(), node->Children().end(),
                                       [](const vdf::Node& child) { return child.Counts(); });
    if (!node->IsSection() || counting == node->Children().end()) break;
    node = &*counting;
    path.push_back(node->Key());
  }
  return path;
}

// How many counting nodes the path meets, every copy of every step followed: one when each step
// has a single copy.
std::size_t Copies(const vdf::Node& root, const std::vector<std::string_view>& path) {
  std::vector<const vdf::Node*> nodes = {&root};
  std::size_t strays = 0;  // values met where a section is needed
  for (const std::string_view step : path) {
    std::vector<const vdf::Node*> next;
    for (const vdf::Node* node : nodes) {
      if (!node->IsSection()) {
        ++strays;
        continue;
      }
      for (const vdf::Node* child : node->FindEvery(step)) next.push_back(child);
    }
    nodes = std::move(next);
  }
  return nodes.size() + strays;
}

void CheckEdits(const vdf::Document& read) {
  const std::vector<std::string_view> path = FirstPath(read.Root());
  if (path.empty()) return;
  const vdf::Node* first = read.Find(path);
  FUZZ_CHECK(first != nullptr);
  vdf::Document edited = read;
  const std::string& before = read.Bytes();
  // A key with several copies is set in each, which may touch several lines, and copies may be
  // values and sections both: such a file only has to come through without a fault.
  if (Copies(read.Root(), path) != 1) {
    static_cast<void>(edited.SetValue(path, "v"));
    return;
  }
  if (!first->IsSection()) {
    // A value that needs the quotes and every escape.
    const std::string value = "set \"to\" \\ this\n\t" + std::to_string(first->Value().size());
    FUZZ_CHECK(edited.SetValue(path, value));
    FUZZ_CHECK(edited.Find(path)->Value() == value);
    const Changed changed = ChangedRange(before, edited.Bytes());
    if (first->Value().find_first_of("\r\n") == std::string::npos) {
      FUZZ_CHECK(
          std::string_view(before).substr(changed.from, changed.to - changed.from).find('\n') ==
          std::string_view::npos);
    }
  } else {
    std::vector<std::string_view> added = path;
    added.push_back("Added Key");
    FUZZ_CHECK(edited.SetValue(added, "v"));
    FUZZ_CHECK(edited.Find(added)->Value() == "v");
    const Changed changed = ChangedRange(before, edited.Bytes());
    FUZZ_CHECK(changed.from >= changed.to);
  }
  const std::optional<vdf::Document> reread = vdf::Document::Read(edited.Bytes());
  FUZZ_CHECK(reread.has_value());
  FUZZ_CHECK(reread->Bytes() == edited.Bytes());
  FUZZ_CHECK(reread->Find(path) != nullptr);
}

// Counts the keys a scan tells of.
class Counting final : public vdf::Visitor {
 public:
  std::size_t keys = 0;
  void Section(std::string_view, bool) override { ++keys; }
  void EndSection() override {}
  void Value(std::string_view, std::string_view, bool) override { ++keys; }
};

std::size_t KeysBelow(const vdf::Node& section) {
  std::size_t keys = 0;
  for (const vdf::Node& child : section.Children()) {
    keys += 1 + (child.IsSection() ? KeysBelow(child) : 0);
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(fuzz::AsText(data, size));
  vdf::ReadError error;
  const std::optional<vdf::Document> read = vdf::Document::Read(bytes, &error);
  // The streaming scan is the same reading: the same verdict, fault and keys.
  Counting counting;
  vdf::ReadError scanError;
  FUZZ_CHECK(vdf::Scan(bytes, counting, &scanError) == read.has_value());
  if (read) FUZZ_CHECK(counting.keys == KeysBelow(read->Root()));
  if (!read) FUZZ_CHECK(scanError.line == error.line && scanError.reason == error.reason);
  if (!read) {
    const auto lines = std::count(bytes.begin(), bytes.end(), '\n') + 1;
    FUZZ_CHECK(error.line >= 1 && error.line <= lines);
    FUZZ_CHECK(!error.reason.empty());
    return 0;
  }
  FUZZ_CHECK(read->Bytes() == bytes);
  CheckEdits(*read);
  return 0;
}
