// The whole way from the bytes of the client's account file to the catalogue's records, without
// the registry, the file system or any message: the part of loading that is the same everywhere.
#pragma once

#include "catalogue/account_catalogue.h"
#include "json/json_document.h"
#include "platform/text/text.h"

namespace catalogue {

struct CatalogueLoad {
  bool parsed = false;       // false: the JSON document rejected the converted text
  AccountCatalogue records;  // in file order; empty when not parsed
};

// The JSON text the account file becomes: the replacement chain, the conversion to code page 936
// and the removal of every "?" that conversion left. The bytes are taken, not copied: each step
// lets its input go once it has its output, so a large file is never held many times over.
[[nodiscard]] Text JsonTextFromFileBytes(ByteSet accountFile);

// One JSON document over that text; five members of every root entry, quotes removed. The
// records are made once every whole-file text is gone, so they are the load's only survivors.
[[nodiscard]] CatalogueLoad CatalogueFromFileBytes(ByteSet accountFile);

// The same over a document the caller keeps, which holds the file's value afterwards.
[[nodiscard]] CatalogueLoad CatalogueFromFileBytes(ByteSet accountFile, JsonDocument& document);

}  // namespace catalogue
