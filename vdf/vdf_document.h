// The Steam client's text key-value files (loginusers.vdf, registry.vdf, local.vdf, config.vdf),
// read into a tree that remembers where each key and value stands in the bytes, and edited by
// changing only those bytes: everything the edit does not set stays byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vdf {

// The systems a key's condition ([$WIN32], [$LINUX], [!$OSX], ...) can name.
enum class System : std::uint8_t { kWindows, kLinux, kMac };

// The system this program was built for.
[[nodiscard]] System RunningSystem() noexcept;

// One key with either a value or a section of further keys. Keys and values are the file's
// UTF-8 with its escapes decoded.
class Node {
 public:
  [[nodiscard]] const std::string& Key() const { return key_; }
  [[nodiscard]] bool IsSection() const { return isSection_; }
  [[nodiscard]] const std::string& Value() const { return value_; }  // empty for a section
  // Every child in file order, those whose condition is false on the system included.
  [[nodiscard]] const std::vector<Node>& Children() const { return children_; }
  // False when a condition after the key or its value is false on the system the document was
  // read for: the client then reads the key as absent.
  [[nodiscard]] bool Counts() const { return counts_; }
  // The first counting child whose key equals key without regard to ASCII case; null when none.
  [[nodiscard]] const Node* Find(std::string_view key) const;
  // Every counting child whose key equals key without regard to ASCII case, in file order.
  [[nodiscard]] std::vector<const Node*> FindEvery(std::string_view key) const;

 private:
  friend class Document;
  friend class Reader;
  friend class Editor;
  friend class TreeBuilder;
  std::string key_;
  std::string value_;
  std::vector<Node> children_;
  // Where the value's bytes stand (its quotes excluded), or the section's closing brace.
  std::uint32_t valueBegin_ = 0;
  std::uint32_t valueEnd_ = 0;
  // Where the key's token stands, its quotes included.
  std::uint32_t keyBegin_ = 0;
  std::uint32_t keyEnd_ = 0;
  bool isSection_ = false;
  bool valueQuoted_ = false;
  bool counts_ = true;
};

struct ReadError {
  int line = 0;        // 1-based line of the fault
  std::string reason;  // English, one short phrase
};

// Edits gathered against one document, made together in one pass over its bytes.
class Edits {
 public:
  // Sets the value of node (a value of the document, never a section) to text.
  void Set(const Node& node, std::string_view text);
  // Adds the keys of steps (sections, then the value's key) with value at the end of section, in
  // the file's own layout; additions to one section that share their first steps share those
  // sections.
  void Add(const Node& section, std::vector<std::string> steps, std::string value);
  [[nodiscard]] bool Empty() const { return sets_.empty() && adds_.empty(); }

 private:
  friend class Document;
  struct SetEdit {
    const Node* node;
    std::string text;
  };
  struct AddEdit {
    const Node* section;
    std::vector<std::string> steps;
    std::string value;
  };
  std::vector<SetEdit> sets_;
  std::vector<AddEdit> adds_;
};

class Document {
 public:
  // A file that does not parse (unbalanced braces, a key without a value, an unterminated quote
  // or condition, text after the last brace, binary bytes outside comments) gives no document
  // and the error. Conditions are evaluated for system.
  [[nodiscard]] static std::optional<Document> Read(std::string bytes, ReadError* error = nullptr,
                                                    System system = RunningSystem());
  // A document holding no keys, for a file that does not exist yet.
  [[nodiscard]] static Document Empty(System system = RunningSystem());

  // The top level: a section without a key.
  [[nodiscard]] const Node& Root() const { return root_; }
  [[nodiscard]] System ReadFor() const { return system_; }
  // The first counting node at path, each step compared without ASCII case.
  [[nodiscard]] const Node* Find(const std::vector<std::string_view>& path) const;

  // The bytes with every edit made, in one pass; nothing when an edit holds what the file
  // cannot (a control byte other than tab, line feed or carriage return, bytes that are not
  // UTF-8). The document itself is not changed.
  [[nodiscard]] std::optional<std::string> Apply(const Edits& edits) const;
  // Makes the edits and reads the result again, so that the tree describes the new bytes; false,
  // with nothing changed, when Apply refuses or the result does not read.
  bool Commit(const Edits& edits);

  // Sets the value at path (each step compared without ASCII case) in every counting copy of
  // it. A value already there has only its bytes replaced; a missing key gets one line at the
  // end of its section (the first copy) in the file's own indentation and line ending, with
  // missing sections made on the way. False, with nothing changed, when a step names a value
  // where a section is needed or the reverse, or when the path or the value holds what the file
  // cannot.
  bool SetValue(const std::vector<std::string_view>& path, std::string_view value);

  // The file's bytes with every edit made so far.
  [[nodiscard]] const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
  Node root_;
  System system_ = RunningSystem();
};

}  // namespace vdf
