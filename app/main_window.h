// The main window and its six controls, as the program shows them.
#pragma once

struct ProgramObjects;

// Creates the window, skins it, creates the six controls and binds their events. Nothing is
// shown yet. The kit's results are not tested: whatever fails stays missing and start-up goes on.
void BuildMainWindow(ProgramObjects& program) noexcept;
