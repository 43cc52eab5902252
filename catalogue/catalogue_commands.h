// The catalogue's steps of start-up and the account list's selection handler, over the
// process-wide objects.
#pragma once

// Reads the client's account file into the catalogue; false after the parse-failure message.
// Does not return when the client's folder can't be read: the tool ends.
bool LoadAccountCatalogue() noexcept;

// Lists the usable accounts and selects the most recent one.
void FillAccountList() noexcept;

// Shows the selected account's nickname and last login date on the two labels.
void ShowAccountDetails() noexcept;
