// The clean-up registered before start-up: it releases the process-wide objects whichever way
// the program ends (the window closed, the catalogue's failure, a command that started the
// client).
#pragma once

// Releases, in this order: the arguments, the forwarded arguments, the window, the six controls
// in creation order, the catalogue. Runs once, at exit.
void ReleaseProgramObjects() noexcept;
