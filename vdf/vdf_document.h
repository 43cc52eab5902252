// The Steam client's text key-value files (loginusers.vdf, registry.vdf), read into a tree that
// remembers where each key and value stands in the bytes, and edited by changing only those
// bytes: everything the edit does not set stays byte for byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vdf {

// One key with either a value or a section of further keys. Keys and values are the file's
// UTF-8 with its escapes (\\ \" \n \t) decoded.
class Node {
 public:
  [[nodiscard]] const std::string& Key() const { return key_; }
  [[nodiscard]] bool IsSection() const { return isSection_; }
  [[nodiscard]] const std::string& Value() const { return value_; }  // empty for a section
  [[nodiscard]] const std::vector<Node>& Children() const { return children_; }
  // The first child whose key equals key without regard to ASCII case; null when none does.
  [[nodiscard]] const Node* Find(std::string_view key) const;

 private:
  friend class Document;
  friend class Reader;
  friend class Editor;
  std::string key_;
  std::string value_;
  bool isSection_ = false;
  bool valueQuoted_ = false;
  std::vector<Node> children_;
  // Where the value's bytes stand (its quotes excluded), or the section's closing brace.
  std::size_t valueBegin_ = 0;
  std::size_t valueEnd_ = 0;
  // Where the key's token stands, its quotes included.
  std::size_t keyBegin_ = 0;
  std::size_t keyEnd_ = 0;
};

struct ReadError {
  int line = 0;        // 1-based line of the fault
  std::string reason;  // English, one short phrase
};

class Document {
 public:
  // A file that does not parse (unbalanced braces, a key without a value, an unterminated quote,
  // text after the last brace, binary bytes) gives no document and the error.
  [[nodiscard]] static std::optional<Document> Read(std::string bytes, ReadError* error = nullptr);
  // A document holding no keys, for a file that does not exist yet.
  [[nodiscard]] static Document Empty();

  // The top level: a section without a key.
  [[nodiscard]] const Node& Root() const { return root_; }
  [[nodiscard]] const Node* Find(const std::vector<std::string_view>& path) const;

  // Sets the value at path (each step compared without ASCII case). A value already there has
  // only its bytes replaced; a missing key gets one line at the end of its section in the file's
  // own indentation and line ending, with missing sections made on the way. False, with nothing
  // changed, when a step names a value where a section is needed or the reverse, or when the
  // path or the value holds what the file cannot (a control byte other than tab or line feed,
  // bytes that are not UTF-8).
  bool SetValue(const std::vector<std::string_view>& path, std::string_view value);

  // The file's bytes with every edit made so far.
  [[nodiscard]] const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
  Node root_;
};

}  // namespace vdf
