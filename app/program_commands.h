// The commands as start-up and the window's controls run them: no arguments, as the kit calls a
// handler. Each hands the command of the catalogue or of the Steam client the process-wide
// objects it works on, so those commands know nothing of the program's objects.
#pragma once

// Start-up: the catalogue from the client's account file; false after the parse-failure message.
// Does not return when the client's folder can't be read.
bool LoadAccountCatalogue() noexcept;
void FillAccountList() noexcept;

// The account list's selection event.
void ShowAccountDetails() noexcept;

// The launch and new-account buttons.
void SwitchToSelectedAccount() noexcept;
void AddNewAccount() noexcept;
