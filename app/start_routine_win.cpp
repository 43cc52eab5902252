#include "app/start_routine.h"

#include "app/carried_data.h"
#include "app/main_window.h"
#include "app/program_arguments.h"
#include "app/program_commands.h"
#include "app/program_objects_win.h"
#include "platform/fault/fault_boundary.h"
#include "platform/ui/kit.h"
#include "platform/ui/window.h"
#include "platform/win32/startup_phases.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kFontSize = 12;
constexpr int kClearTypeGridFit = 5;  // GDI+ TextRenderingHintClearTypeGridFit

void InitialiseKit() {
  ui::KitSettings kit;
  kit.theme = CarriedData(IDR_DEFAULT_THEME);
  kit.fontName = TextFromUtf8("微软雅黑");
  kit.fontSize = kFontSize;
  kit.textRenderingHint = kClearTypeGridFit;
  (void)ui::InitDirectUI(kit);
}

}  // namespace

// The kit is compiled into the program, so there is no engine image to copy and load: the kit is
// ready once its process set-up has run. The window stays hidden until the list is complete.
int StartRoutine() noexcept {
  win32::MarkStartupPhase("StartRoutine");
  ProgramObjects& program = Program();
  // Out of memory this early: go on with what there is, as after any failure at start-up.
  fault::GuardOperation([&] {
    program.ProgramArguments = CurrentProgramArguments();
    program.ForwardedArguments = program.ProgramArguments;
    InitialiseKit();
  });
  win32::MarkStartupPhase("kit");
  BuildMainWindow(program);
  const HWND window = program.MainWindow.WindowHandle();
  win32::MarkStartupPhase("window");

  (void)LoadAccountCatalogue();
  win32::MarkStartupPhase("catalogue-read");
  FillAccountList();
  win32::MarkStartupPhase("catalogue");

  (void)program.MainWindow.ShowAnimated(ui::kAnimationFadeIn);
  win32::MarkStartupPhase("shown");
  win32::WriteStartupPhases();
  ui::RunMessageLoop(window);
  return 0;
}
