#include "runtime/end_program.h"

#include <cstdlib>

// Exit code 0 at once, the windows left as they stand. std::exit rather than ExitProcess or _exit
// because only std::exit runs the clean-up that start-up registered with atexit, which releases
// the process-wide objects (they live on the heap and have no destructor run of their own).
void EndProgram() noexcept { std::exit(0); }
