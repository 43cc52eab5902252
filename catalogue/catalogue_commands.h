// Loading the catalogue at start-up, from the client's registry value and account file, with
// the messages the user sees when that fails.
#pragma once

#include "catalogue/account_catalogue.h"

namespace catalogue {

// Fills `catalogue` from the client's account file; false after the parse-failure message.
// Does not return when the client's folder can't be read: the tool ends.
bool LoadAccountCatalogue(AccountCatalogue& catalogue) noexcept;

}  // namespace catalogue
