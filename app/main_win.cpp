// tallowfen.exe: the objects, the clean-up and the kit's process set-up, then the start-up.
#include <cstdlib>

#include "app/program_objects_cleanup.h"
#include "app/program_objects_win.h"
#include "app/start_routine.h"
#include "platform/ui/kit.h"
#include "platform/win32/startup_phases.h"

namespace {

// After the objects, so the kit is still there while they are released.
void CleanUp() noexcept {
  ReleaseProgramObjects();
  ui::ProcessCleanUp();
}

}  // namespace

int main() {
  win32::MarkStartupPhase("main");
  (void)Program();
  std::atexit(CleanUp);
  (void)ui::ProcessSetUp();
  win32::MarkStartupPhase("process-setup");
  return StartRoutine();
}
