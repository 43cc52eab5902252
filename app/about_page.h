// The about button's command: the maker's web page in the user's browser, through explorer.exe.
#pragma once

void OpenAboutPage() noexcept;
