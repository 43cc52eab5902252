// Ends the process at once with exit code 0; the clean-up registered at start-up still runs.
#pragma once

[[noreturn]] void EndProgram() noexcept;
