#include "catalogue/catalogue_from_bytes.h"

#include <optional>
#include <utility>
#include <vector>

#include "catalogue/utf8_to_cp936.h"
#include "catalogue/vdf_to_json.h"
#include "json/json_document.h"
#include "runtime/replace.h"

namespace catalogue {

namespace {

// The chain removes the file's own question marks byte by byte; this pass removes the ones the
// conversion put in place of characters code page 936 lacks, scanning by characters so that no
// second byte of a double-byte character is taken for one.
Text WithoutQuestionMarks(const Text& text) { return ReplaceText(text, "?", std::nullopt); }

// GetText gives a string member with its JSON quotes; every double quote goes, so a quote that
// the client escaped inside a nickname goes too and leaves its backslash.
Text Member(JsonDocument& document, const Text& key, const char* suffix) {
  return ReplaceText(document.GetText(key + suffix), "\"", std::nullopt);
}

}  // namespace

Text JsonTextFromFileBytes(ByteSet accountFile) {
  return WithoutQuestionMarks(Utf8ToCp936(VdfToJsonText(std::move(accountFile))));
}

CatalogueLoad CatalogueFromFileBytes(ByteSet accountFile) {
  JsonDocument document;
  return CatalogueFromFileBytes(std::move(accountFile), document);
}

CatalogueLoad CatalogueFromFileBytes(ByteSet accountFile, JsonDocument& document) {
  CatalogueLoad load;
  if (!document.Parse(JsonTextFromFileBytes(std::move(accountFile)))) return load;
  load.parsed = true;

  std::vector<Text> keys;
  document.GetKeys(Text(), keys);
  load.records.reserve(keys.size());
  for (const Text& key : keys) {
    AccountRecord record;
    record.AccountName = Member(document, key, ".AccountName");
    record.PersonaName = Member(document, key, ".PersonaName");
    record.RememberPassword = Member(document, key, ".RememberPassword");
    record.mostrecent = Member(document, key, ".mostrecent");
    record.Timestamp = Member(document, key, ".Timestamp");
    load.records.push_back(std::move(record));
  }
  return load;
}

}  // namespace catalogue
