#include "catalogue/catalogue_commands.h"

// Filled in with the catalogue loader and the account list.
bool LoadAccountCatalogue() noexcept { return true; }
void FillAccountList() noexcept {}
void ShowAccountDetails() noexcept {}
