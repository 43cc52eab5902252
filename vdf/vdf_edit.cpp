// Edits keep every byte they do not set: a value already there has only its own bytes replaced,
// and a missing key is added as new lines laid out as the file lays out its own. After each edit
// the bytes are read again, so the tree always describes the bytes and an edit whose result would
// not read back as asked is refused with nothing changed.
#include <optional>
#include <string>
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

}  // namespace

// Works out the new bytes of one edit from the offsets the tree keeps.
class Editor {
 public:
  Editor(const std::string& bytes, const Node& root) : bytes_(bytes), root_(root) { Detect(); }

  // The new bytes with node's value (a value, never a section) set to value.
  std::string Replace(const Node& node, std::string_view value) const {
    std::string text;
    if (node.valueQuoted_) {
      text = EncodeQuoted(value);
    } else if (IsBareToken(value)) {
      text = std::string(value);
    } else {
      text = "\"" + EncodeQuoted(value) + "\"";
    }
    std::string result = bytes_;
    result.replace(node.valueBegin_, node.valueEnd_ - node.valueBegin_, text);
    return result;
  }

  // The new bytes with the keys of steps (sections, then the value's key) added at the end of
  // section.
  std::string Insert(const Node& section, const std::vector<std::string_view>& steps,
                     std::string_view value) const {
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

    std::string result = bytes_;
    if (&section == &root_) {
      std::string lines = Lines(layout, childIndent.value_or(""), steps, 0, value);
      const bool startsLine = result.empty() || result.back() == '\n' || result == kByteOrderMark;
      result += (startsLine ? "" : layout.lineEnd) + lines;
      return result;
    }
    const std::size_t brace = section.valueBegin_;
    const std::optional<std::string> braceIndent = IndentBefore(bytes_, brace);
    const std::string sectionIndent =
        braceIndent.value_or(IndentBefore(bytes_, section.keyBegin_).value_or(""));
    const std::string lines =
        Lines(layout, childIndent.value_or(sectionIndent + layout.indentStep), steps, 0, value);
    if (braceIndent) {
      result.insert(brace - braceIndent->size(), lines);
    } else {
      result.insert(brace, layout.lineEnd + lines + sectionIndent);
    }
    return result;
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

  std::string Lines(const Layout& layout, const std::string& indent,
                    const std::vector<std::string_view>& steps, std::size_t from,
                    std::string_view value) const {
    if (from + 1 == steps.size()) {
      return indent + Quoted(steps[from]) + layout.separator + Quoted(value) + layout.lineEnd;
    }
    return indent + Quoted(steps[from]) + layout.lineEnd + indent + "{" + layout.lineEnd +
           Lines(layout, indent + layout.indentStep, steps, from + 1, value) + indent + "}" +
           layout.lineEnd;
  }

  const std::string& bytes_;
  const Node& root_;
  Layout layout_;
};

bool Document::SetValue(const std::vector<std::string_view>& path, std::string_view value) {
  if (path.empty()) return false;
  const Node* section = &root_;
  std::size_t step = 0;
  for (; step + 1 < path.size(); ++step) {
    const Node* child = section->Find(path[step]);
    if (child == nullptr) break;
    if (!child->IsSection()) return false;
    section = child;
  }
  const Editor editor(bytes_, root_);
  std::optional<std::string> edited;
  if (step + 1 == path.size()) {
    if (const Node* existing = section->Find(path.back())) {
      if (existing->IsSection()) return false;
      if (existing->Value() == value) return true;
      edited = editor.Replace(*existing, value);
    }
  }
  if (!edited) {
    const std::vector<std::string_view> missing(path.begin() + static_cast<std::ptrdiff_t>(step),
                                                path.end());
    edited = editor.Insert(*section, missing, value);
  }
  std::optional<Document> reread = Read(std::move(*edited));
  if (!reread) return false;
  const Node* written = reread->Find(path);
  if (written == nullptr || written->IsSection() || written->Value() != value) return false;
  *this = std::move(*reread);
  return true;
}

}  // namespace vdf
