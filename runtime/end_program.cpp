#include "runtime/end_program.h"

#include <cstdlib>

// std::exit rather than ExitProcess or _exit: the windows are left as they are, but the atexit
// clean-up that start-up registered, and the destructors of the process-wide objects, still run.
void EndProgram() noexcept { std::exit(0); }
