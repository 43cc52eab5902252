// The Linux client's login values, written into its two key-value files: registry.vdf names the
// account to log in, and loginusers.vdf's flags name the same account, since the Linux client
// also logs in whoever those flags name. Only the bytes of the values set change.
#pragma once

#include <string>

#include "steam/login_file_edits.h"

namespace steam {

struct LoginFiles {
  std::string registryFile;  // registry.vdf
  std::string accountFile;   // config/loginusers.vdf
};

// Sets AutoLoginUser and RememberPassword "1" in registry.vdf (a missing file is made with only
// that tree) and the chosen account's flags in loginusers.vdf (steam::EditLoginUsers). Both
// files are worked out before either is written, so that a file that does not parse leaves both
// as they were. loginusers.vdf's content before the change is kept beside it as
// loginusers.vdf.bak. False with *error (English, naming the file and for a fault in it the
// line) when a file cannot be read, parsed or replaced.
[[nodiscard]] bool WriteLoginUser(const LoginFiles& files, const LoginChoice& choice,
                                  std::string* error);

// Sets RememberPassword "1" in registry.vdf; a file that holds it already is not written again.
[[nodiscard]] bool WriteRememberPasswordOn(const LoginFiles& files, std::string* error);

}  // namespace steam
