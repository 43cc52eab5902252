// One file replaced all or nothing: a transaction of one, whose original needs no second name.
#include "platform/file/file_bytes.h"
#include "platform/file/file_transaction.h"

namespace files {

bool ReplaceFileBytes(const std::string& path, std::string_view bytes, FileError* error) {
  // No temporary file outlives a signal that comes meanwhile.
  const SignalsHeld held;
  FileTransaction transaction(false);
  return transaction.Stage(path, bytes, error) && transaction.Commit(error);
}

}  // namespace files
