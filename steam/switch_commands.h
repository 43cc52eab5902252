// The two commands that switch the Steam client to an account: the launch button's and the
// new-account button's. Both end the tool once the client has been started.
#pragma once

void SwitchToSelectedAccount() noexcept;
void AddNewAccount() noexcept;
