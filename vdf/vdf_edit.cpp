// Edits keep every byte they do not set: a value already there has only its own bytes replaced,
// and a missing key is added as new lines laid out as the file lays out its own. A batch of edits
// is worked out against the tree as read and made in one pass over the bytes, so that setting a
// flag on every account of a large file costs one copy of the file, not one per account.
#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "vdf/vdf_document.h"
#include "vdf/vdf_text.h"

namespace vdf {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The blanks from the start of pos's line up to pos, when nothing else stands there.
std::optional<std::string> IndentBefore(const std::string& bytes, std::size_t pos) {
  std::size_t start = pos;
  while (start > 0 && bytes[start - 1] != '\n') --start;
  if (start == 0 && bytes.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) {
    start = kByteOrderMark.size();
  }
  if (start > pos) return std::nullopt;
  for (std::size_t i = start; i < pos; ++i) {
    if (!IsBlank(bytes[i])) return std::nullopt;
  }
  return bytes.substr(start, pos - start);
}

// The blanks and line break of a value's line, as the file writes them.
struct Layout {
  std::string lineEnd = "\n";
  std::string indentStep = "\t";
  std::string separator = "\t\t";  // between a key and its value
};

// Keys still to be added below one section: values, and new sections holding more.
struct Pending {
  std::string key;
  std::string value;
  bool section = false;
  std::vector<Pending> children;
};

// Adds steps[from...] with value to keys, sharing a new section already there.
void Merge(std::vector<Pending>& keys, const std::vector<std::string>& steps, std::size_t from,
           const std::string& value) {
  if (from + 1 == steps.size()) {
    for (Pending& key : keys) {
      if (!key.section && EqualsIgnoringAsciiCase(key.key, steps[from])) {
        key.value = value;
        return;
      }
    }
    keys.push_back({steps[from], value, false, {}});
    return;
  }
  for (Pending& key : keys) {
    if (key.section && EqualsIgnoringAsciiCase(key.key, steps[from])) {
      Merge(key.children, steps, from + 1, value);
      return;
    }
  }
  keys.push_back({steps[from], {}, true, {}});
  Merge(keys.back().children, steps, from + 1, value);
}

// Bytes [begin, end) of the file replaced by text; an insertion has begin == end.
struct Splice {
  std::size_t begin;
  std::size_t end;
  std::string text;
};

}  // namespace

// Works out the bytes of each edit of a batch from the offsets the tree keeps.
class Editor {
 public:
  Editor(const std::string& bytes, const Node& root) : bytes_(bytes), root_(root) { Detect(); }

  // The bytes that stand for value in place of node's value.
  static std::string ValueText(const Node& node, std::string_view value) {
    if (node.valueQuoted_) return EncodeQuoted(value);
    if (IsBareToken(value)) return std::string(value);
    return "\"" + EncodeQuoted(value) + "\"";
  }

  // The insertion of keys at the end of section.
  Splice Insert(const Node& section, const std::vector<Pending>& keys) const {
    Layout layout = layout_;
    const Node* lastValue = nullptr;
    for (const Node& child : section.Children()) {
      if (!child.IsSection()) lastValue = &child;
    }
    if (lastValue != nullptr) {
      if (std::optional<std::string> own = SeparatorOf(bytes_, *lastValue)) layout.separator = *own;
    }
    std::optional<std::string> childIndent;
    if (!section.Children().empty()) {
      childIndent = IndentBefore(bytes_, section.Children().back().keyBegin_);
    }

    if (&section == &root_) {
      const std::string lines = Lines(layout, childIndent.value_or(""), keys);
      const bool startsLine = bytes_.empty() || bytes_.back() == '\n' || bytes_ == kByteOrderMark;
      return {bytes_.size(), bytes_.size(), (startsLine ? "" : layout.lineEnd) + lines};
    }
    const std::size_t brace = section.valueBegin_;
    const std::optional<std::string> braceIndent = IndentBefore(bytes_, brace);
    const std::string sectionIndent =
        braceIndent.value_or(IndentBefore(bytes_, section.keyBegin_).value_or(""));
    const std::string lines =
        Lines(layout, childIndent.value_or(sectionIndent + layout.indentStep), keys);
    if (braceIndent) {
      const std::size_t at = brace - braceIndent->size();
      return {at, at, lines};
    }
    return {brace, brace, layout.lineEnd + lines + sectionIndent};
  }

 private:
  // The bytes between a value's key and its value, when they are blanks only.
  static std::optional<std::string> SeparatorOf(const std::string& bytes, const Node& node) {
    const std::size_t valueToken = node.valueBegin_ - (node.valueQuoted_ ? 1 : 0);
    for (std::size_t i = node.keyEnd_; i < valueToken; ++i) {
      if (!IsBlank(bytes[i])) return std::nullopt;
    }
    if (valueToken <= node.keyEnd_) return std::nullopt;
    return bytes.substr(node.keyEnd_, valueToken - node.keyEnd_);
  }

  static std::optional<std::string> FirstSeparator(const std::string& bytes, const Node& section) {
    for (const Node& child : section.Children()) {
      std::optional<std::string> found =
          child.IsSection() ? FirstSeparator(bytes, child) : SeparatorOf(bytes, child);
      if (found) return found;
    }
    return std::nullopt;
  }

  void Detect() {
    const std::size_t lineFeed = bytes_.find('\n');
    if (lineFeed != std::string::npos && lineFeed > 0 && bytes_[lineFeed - 1] == '\r') {
      layout_.lineEnd = "\r\n";
    }
    // The first line that starts with blanks and holds more shows one step of indentation.
    for (std::size_t start = 0; start < bytes_.size();) {
      std::size_t end = start;
      while (end < bytes_.size() && IsBlank(bytes_[end])) ++end;
      if (end > start && end < bytes_.size() && bytes_[end] != '\n' && bytes_[end] != '\r') {
        layout_.indentStep = bytes_.substr(start, end - start);
        break;
      }
      const std::size_t next = bytes_.find('\n', end);
      if (next == std::string::npos) break;
      start = next + 1;
    }
    if (std::optional<std::string> separator = FirstSeparator(bytes_, root_)) {
      layout_.separator = *separator;
    }
  }

  static std::string Quoted(std::string_view text) { return "\"" + EncodeQuoted(text) + "\""; }

  static std::string Lines(const Layout& layout, const std::string& indent,
                           const std::vector<Pending>& keys) {
    std::string lines;
    for (const Pending& key : keys) {
      if (!key.section) {
        lines += indent + Quoted(key.key) + layout.separator + Quoted(key.value) + layout.lineEnd;
        continue;
      }
      lines += indent + Quoted(key.key) + layout.lineEnd + indent + "{" + layout.lineEnd +
               Lines(layout, indent + layout.indentStep, key.children) + indent + "}" +
               layout.lineEnd;
    }
    return lines;
  }

  const std::string& bytes_;
  const Node& root_;
  Layout layout_;
};

void Edits::Set(const Node& node, std::string_view text) {
  sets_.push_back({&node, std::string(text)});
}

void Edits::Add(const Node& section, std::vector<std::string> steps, std::string value) {
  adds_.push_back({&section, std::move(steps), std::move(value)});
}

std::optional<std::string> Document::Apply(const Edits& edits) const {
  const auto writable = [](std::string_view text) {
    return FindBinaryByte(text) == std::string_view::npos;
  };
  const Editor editor(bytes_, root_);
  std::vector<Splice> splices;
  splices.reserve(edits.sets_.size() + 1);
  // A value set twice takes the later text.
  std::unordered_set<const Node*> seen;
  for (auto set = edits.sets_.rbegin(); set != edits.sets_.rend(); ++set) {
    if (set->node->IsSection() || !writable(set->text)) return std::nullopt;
    if (!seen.insert(set->node).second) continue;
    splices.push_back(
        {set->node->valueBegin_, set->node->valueEnd_, Editor::ValueText(*set->node, set->text)});
  }
  // Additions to one section become one run of lines, in the order they were asked for.
  std::vector<std::pair<const Node*, std::vector<Pending>>> added;
  std::unordered_map<const Node*, std::size_t> addedAt;
  for (const Edits::AddEdit& add : edits.adds_) {
    if (add.steps.empty() || !add.section->IsSection() || !writable(add.value)) return std::nullopt;
    for (const std::string& step : add.steps) {
      if (!writable(step)) return std::nullopt;
    }
    const auto [at, isNew] = addedAt.emplace(add.section, added.size());
    if (isNew) added.emplace_back(add.section, std::vector<Pending>());
    Merge(added[at->second].second, add.steps, 0, add.value);
  }
  for (const auto& [section, keys] : added) splices.push_back(editor.Insert(*section, keys));
  // Insertions at one place keep the order they were made in; no two splices overlap, since
  // values and the blanks before a brace never share a byte.
  std::stable_sort(splices.begin(), splices.end(),
                   [](const Splice& a, const Splice& b) { return a.begin < b.begin; });

  std::size_t size = bytes_.size();
  for (const Splice& splice : splices) size += splice.text.size() - (splice.end - splice.begin);
  std::string result;
  result.reserve(size);
  std::size_t at = 0;
  for (const Splice& splice : splices) {
    result.append(bytes_, at, splice.begin - at);
    result += splice.text;
    at = splice.end;
  }
  result.append(bytes_, at, std::string::npos);
  return result;
}

bool Document::Commit(const Edits& edits) {
  if (edits.Empty()) return true;
  std::optional<std::string> edited = Apply(edits);
  if (!edited) return false;
  std::optional<Document> reread = Read(std::move(*edited), nullptr, system_);
  if (!reread) return false;
  *this = std::move(*reread);
  return true;
}

namespace {

// Every counting copy of the sections along path[0, count): nothing when a step finds none, and
// then *clash when it found a value where a section is needed. A copy of the other kind beside
// one of the right kind is passed over.
std::vector<const Node*> SectionsAt(const Node& root, const std::vector<std::string_view>& path,
                                    std::size_t count, bool* clash) {
  std::vector<const Node*> sections = {&root};
  for (std::size_t step = 0; step < count; ++step) {
    std::vector<const Node*> next;
    bool value = false;
    for (const Node* section : sections) {
      for (const Node* child : section->FindEvery(path[step])) {
        if (child->IsSection()) {
          next.push_back(child);
        } else {
          value = true;
        }
      }
    }
    if (next.empty()) {
      *clash = value;
      return {};
    }
    sections = std::move(next);
  }
  return sections;
}

// Every counting value at path; false when only sections stand where a value is needed, or only
// values where a section is.
bool ValuesAt(const Node& root, const std::vector<std::string_view>& path,
              std::vector<const Node*>& values) {
  bool clash = false;
  bool section = false;
  for (const Node* parent : SectionsAt(root, path, path.size() - 1, &clash)) {
    for (const Node* node : parent->FindEvery(path.back())) {
      if (node->IsSection()) {
        section = true;
      } else {
        values.push_back(node);
      }
    }
  }
  return !clash && (!section || !values.empty());
}

}  // namespace

bool Document::SetValue(const std::vector<std::string_view>& path, std::string_view value) {
  if (path.empty()) return false;
  std::vector<const Node*> values;
  if (!ValuesAt(root_, path, values)) return false;
  Edits edits;
  for (const Node* node : values) {
    if (node->Value() != value) edits.Set(*node, value);
  }
  if (values.empty()) {
    // The deepest sections the path finds (the top level at least); the first copy takes the
    // missing keys.
    std::size_t depth = path.size() - 1;
    std::vector<const Node*> sections;
    for (;; --depth) {
      bool clash = false;
      sections = SectionsAt(root_, path, depth, &clash);
      if (clash) return false;
      if (!sections.empty()) break;
    }
    edits.Add(
        *sections.front(),
        std::vector<std::string>(path.begin() + static_cast<std::ptrdiff_t>(depth), path.end()),
        std::string(value));
  }
  if (edits.Empty()) return true;
  std::optional<std::string> edited = Apply(edits);
  if (!edited) return false;
  std::optional<Document> reread = Read(std::move(*edited), nullptr, system_);
  if (!reread) return false;
  std::vector<const Node*> written;
  if (!ValuesAt(reread->root_, path, written) || written.empty()) return false;
  for (const Node* node : written) {
    if (node->Value() != value) return false;
  }
  *this = std::move(*reread);
  return true;
}

}  // namespace vdf
