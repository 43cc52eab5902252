#include "app/program_commands.h"

#include "app/program_objects_win.h"
#include "catalogue/catalogue_commands.h"
#include "catalogue/control_views_win.h"
#include "steam/switch_commands.h"

namespace {

catalogue::ControlViews WindowViews(ProgramObjects& program) noexcept {
  return catalogue::ControlViews(program.AccountList, program.NicknameLabel, program.LastLoginLabel);
}

}  // namespace

bool LoadAccountCatalogue() noexcept {
  return catalogue::LoadAccountCatalogue(Program().AccountCatalogue);
}

// A list or label that can't take its text for want of memory shows less; the tool goes on.
void FillAccountList() noexcept {
  ProgramObjects& program = Program();
  try {
    const catalogue::ControlViews window = WindowViews(program);
    catalogue::FillAccountList(program.AccountCatalogue, window.views);
  } catch (...) {
  }
}

void ShowAccountDetails() noexcept {
  ProgramObjects& program = Program();
  try {
    const catalogue::ControlViews window = WindowViews(program);
    catalogue::ShowAccountDetails(program.AccountCatalogue, window.views);
  } catch (...) {
  }
}

void SwitchToSelectedAccount() noexcept {
  ProgramObjects& program = Program();
  const catalogue::ComboBoxView list(program.AccountList);
  steam::SwitchToSelectedAccount(list, program.ForwardedArguments);
}

void AddNewAccount() noexcept {
  steam::AddNewAccount(Program().ForwardedArguments,
                       [] { return Program().MainWindow.WindowHandle() != nullptr; });
}
