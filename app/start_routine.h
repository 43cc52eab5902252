// The program's start-up, from its arguments to the end of the message loop.
#pragma once

// Runs once. Gives 0 when the message loop has ended; the catalogue or a command may end the
// program before that.
int StartRoutine() noexcept;
