// Loading the catalogue at start-up, from the client's registry value and account file, with
// the messages the user sees when that fails.
#pragma once

#include <functional>
#include <string>

#include "catalogue/account_catalogue.h"

namespace catalogue {

// Where the account file lies: the client's folder as read when the load begins (empty when it
// can't be read), and what follows it in the file's path. Both as the file system names them
// (UTF-16), since a folder's name may hold characters code page 936 has not; the path is opened
// as it is and never passes through a Text.
struct ClientFolder {
  std::function<std::wstring()> readFolder;
  std::wstring accountFileSuffix;
};

// Fills `catalogue` from the client's account file; false after the parse-failure message.
// Does not return when the client's folder can't be read: the tool ends.
bool LoadAccountCatalogue(const ClientFolder& client, AccountCatalogue& catalogue) noexcept;

}  // namespace catalogue
