#include "app/program_objects_win.h"

#include "app/program_objects_cleanup.h"

// On the heap and never deleted: the objects are released by the clean-up at exit, in the order
// that ReleaseProgramObjects gives, and no destructor of a static runs after it and touches them.
ProgramObjects& Program() noexcept {
  static ProgramObjects* const objects = new ProgramObjects();
  return *objects;
}

void ReleaseProgramObjects() noexcept {
  ProgramObjects& program = Program();
  std::vector<Text>().swap(program.ProgramArguments);
  std::vector<Text>().swap(program.ForwardedArguments);
  program.MainWindow.Release();
  program.AccountList.Release();
  program.NicknameLabel.Release();
  program.LastLoginLabel.Release();
  program.LaunchButton.Release();
  program.NewButton.Release();
  program.AboutButton.Release();
  catalogue::AccountCatalogue().swap(program.AccountCatalogue);
}
