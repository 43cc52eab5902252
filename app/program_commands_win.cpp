#include "app/program_commands.h"

#include "app/program_objects_win.h"
#include "catalogue/catalogue_commands.h"
#include "catalogue/control_views_win.h"
#include "platform/fault/fault_boundary.h"
#include "platform/win32/registry.h"
#include "platform/win32/wide.h"
#include "steam/steam_client.h"
#include "steam/windows/switch_commands.h"

namespace {

catalogue::ControlViews WindowViews(ProgramObjects& program) noexcept {
  return catalogue::ControlViews(program.AccountList, program.NicknameLabel,
                                 program.LastLoginLabel);
}

bool MainWindowStands() noexcept { return Program().MainWindow.WindowHandle() != nullptr; }

}  // namespace

// The client's folder is read here and handed to the catalogue with the place of its account
// file, so the catalogue knows nothing of the client's registry values. Both stay UTF-16 on
// their way to the file system: a folder whose name code page 936 can't hold is still found.
bool LoadAccountCatalogue() noexcept {
  const catalogue::ClientFolder client{
      [] { return win32::ReadRegistryWide(HKEY_CURRENT_USER, steam::kSteamPathValue); },
      win32::WideFromText(steam::kAccountFileSuffix)};
  return catalogue::LoadAccountCatalogue(client, Program().AccountCatalogue);
}

// A list or label that can't take its text for want of memory shows less; the tool goes on.
void FillAccountList() noexcept {
  ProgramObjects& program = Program();
  fault::GuardOperation([&] {
    const catalogue::ControlViews window = WindowViews(program);
    catalogue::FillAccountList(program.AccountCatalogue, window.views);
  });
}

void ShowAccountDetails() noexcept {
  ProgramObjects& program = Program();
  fault::GuardOperation([&] {
    const catalogue::ControlViews window = WindowViews(program);
    catalogue::ShowAccountDetails(program.AccountCatalogue, window.views);
  });
}

void SwitchToSelectedAccount() noexcept {
  ProgramObjects& program = Program();
  // The entry's text is read when the switch asks for it, after its pause, and goes on in UTF-8.
  const steam::AccountSelection selection{
      [&program] { return program.AccountList.CurrentItem() != 0; },
      [&program] {
        return Utf8FromText(program.AccountList.ItemText(program.AccountList.CurrentItem()));
      }};
  steam::SwitchToSelectedAccount(selection, program.ForwardedArguments, MainWindowStands);
}

void AddNewAccount() noexcept {
  steam::AddNewAccount(Program().ForwardedArguments, MainWindowStands);
}
