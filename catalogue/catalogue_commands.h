// Loading the catalogue at start-up, from the client's registry value and account file, with
// the messages the user sees when that fails. The reading can start ahead, while the window is
// still being built: it shows nothing, and what it found is acted on only when the catalogue is
// loaded, in the order of the steps.
#pragma once

#include <memory>

#include "catalogue/account_catalogue.h"

namespace catalogue {

class CatalogueReading {
 public:
  CatalogueReading() noexcept;  // nothing read ahead: loading reads everything itself
  ~CatalogueReading();          // waits for a reading still under way
  CatalogueReading(CatalogueReading&& other) noexcept;
  CatalogueReading& operator=(CatalogueReading&& other) noexcept;

  struct State;

 private:
  friend CatalogueReading StartReadingCatalogue() noexcept;
  friend bool LoadAccountCatalogue(AccountCatalogue& catalogue, CatalogueReading& reading) noexcept;
  std::unique_ptr<State> state_;
};

// Reads SteamPath, the account file and its records on a thread of their own. When no thread
// can be made, nothing is read ahead.
[[nodiscard]] CatalogueReading StartReadingCatalogue() noexcept;

// Fills `catalogue` with what the reading found (or reads it now); false after the parse-failure
// message. Does not return when the client's folder can't be read: the tool ends.
bool LoadAccountCatalogue(AccountCatalogue& catalogue, CatalogueReading& reading) noexcept;

}  // namespace catalogue
