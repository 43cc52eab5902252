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
Text WithoutQuotes(const Text& text) { return ReplaceText(text, "\"", std::nullopt); }

// The record's five members, in the order of its fields.
const std::vector<Text>& FieldNames() {
  static const std::vector<Text> names = {"AccountName", "PersonaName", "RememberPassword",
                                          "mostrecent", "Timestamp"};
  return names;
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
  // Each field is what GetText gives for the key, a full stop and the member's name.
  std::vector<Text> fields;
  document.GetTextsOfEach(keys, FieldNames(), fields);
  fields.resize(keys.size() * FieldNames().size());  // out of memory part-way: the rest empty
  load.records.reserve(keys.size());
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const Text* field = &fields[k * FieldNames().size()];
    AccountRecord record;
    record.AccountName = WithoutQuotes(field[0]);
    record.PersonaName = WithoutQuotes(field[1]);
    record.RememberPassword = WithoutQuotes(field[2]);
    record.mostrecent = WithoutQuotes(field[3]);
    record.Timestamp = WithoutQuotes(field[4]);
    load.records.push_back(std::move(record));
  }
  return load;
}

}  // namespace catalogue
