// The accounts the Steam client remembers, as read from its account file at start-up.
#pragma once

#include <vector>

#include "platform/text/text.h"

namespace catalogue {

// One entry of the account file. Every field stays the text the file gave, quotes removed.
struct AccountRecord {
  Text AccountName;
  Text PersonaName;
  Text RememberPassword;
  Text mostrecent;
  Text Timestamp;
};

// Records in file order. The controls count their entries from 1; this vector is indexed from 0.
using AccountCatalogue = std::vector<AccountRecord>;

}  // namespace catalogue
