#include "vdf/vdf_scan.h"

#include <string>

#include "vdf/vdf_reader.h"
#include "vdf/vdf_text.h"

namespace vdf {
namespace {

// Hands the visitor each token's text: the bytes as they stand, or decoded into a buffer kept
// for the next token when they hold an escape.
class ScanSink final : public detail::Sink {
 public:
  ScanSink(std::string_view bytes, Visitor& visitor) : bytes_(bytes), visitor_(visitor) {}

  void OnValue(const detail::Token& key, const detail::Token& value, bool counts) override {
    const std::string_view keyText = Text(key, keyBuffer_);
    visitor_.Value(keyText, Text(value, valueBuffer_), counts);
  }
  void OnOpen(const detail::Token& key, bool counts) override {
    visitor_.Section(Text(key, keyBuffer_), counts);
  }
  void OnClose(const detail::Token&) override { visitor_.EndSection(); }

 private:
  std::string_view Text(const detail::Token& token, std::string& buffer) const {
    const std::size_t inset = token.quoted ? 1 : 0;
    const std::string_view raw =
        bytes_.substr(token.begin + inset, token.end - token.begin - 2 * inset);
    if (!token.quoted || raw.find('\\') == std::string_view::npos) return raw;
    buffer = DecodeQuoted(raw);
    return buffer;
  }

  std::string_view bytes_;
  Visitor& visitor_;
  std::string keyBuffer_;
  std::string valueBuffer_;
};

}  // namespace

bool Scan(std::string_view bytes, Visitor& visitor, ReadError* error, System system) {
  ScanSink sink(bytes, visitor);
  ReadError fault;
  if (Reader(bytes, system).Read(sink, fault)) return true;
  if (error != nullptr) *error = std::move(fault);
  return false;
}

}  // namespace vdf
