/*
 * Puts a failed step into words; with code 0 no system reason follows, as in "a.txt is not a
 * regular file".
 */
#include "platform/file/file_error_posix.h"

#include <cstring>

namespace files {

bool Fail(FileError* error, const std::string& path, const char* what, int code) {
  if (error != nullptr) {
    error->code = code;
    error->message = path + " " + what;
    if (code != 0) error->message += std::string(": ") + std::strerror(code);
  }
  return false;
}

}  // namespace files
