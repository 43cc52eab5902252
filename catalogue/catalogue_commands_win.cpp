#include "catalogue/catalogue_commands.h"

#include <windows.h>

#include <utility>

#include "app/program_objects.h"
#include "app/runtime/end_program.h"
#include "catalogue/account_file.h"
#include "catalogue/account_list.h"
#include "catalogue/catalogue_from_bytes.h"
#include "platform/win32/message_box.h"
#include "platform/win32/registry.h"
#include "steam/steam_client.h"

namespace {

class ComboBoxView final : public catalogue::ListView {
 public:
  explicit ComboBoxView(ui::ComboBox& box) noexcept : box_(box) {}
  void AddItem(const Text& item) override { box_.AddItem(item); }
  int ItemCount() const override { return box_.ItemCount(); }
  int CurrentItem() const override { return box_.CurrentItem(); }
  void CurrentItem(int index) override { box_.CurrentItem(index); }
  Text ItemText(int index) const override { return box_.ItemText(index); }

 private:
  ui::ComboBox& box_;
};

class LabelControlView final : public catalogue::LabelView {
 public:
  explicit LabelControlView(ui::Label& label) noexcept : label_(label) {}
  void SetText(const Text& text) override { label_.Text(text); }

 private:
  ui::Label& label_;
};

// The views over the window's controls, for as long as one command runs.
struct WindowViews {
  ComboBoxView list{Program().AccountList};
  LabelControlView nickname{Program().NicknameLabel};
  LabelControlView lastLogin{Program().LastLoginLabel};
  catalogue::AccountViews views{list, nickname, lastLogin};
};

}  // namespace

// Runs during start-up, while the window exists but is hidden: the messages have no owner, so
// they stand alone on the screen. The path is joined as the client stored its folder, forward
// slashes included; Windows accepts either separator. Memory running out on the way leaves the
// catalogue empty, as a file with no entries would.
bool LoadAccountCatalogue() noexcept {
  AccountCatalogue& catalogue = Program().AccountCatalogue;
  try {
    const Text steamPath = ReadRegistryText(HKEY_CURRENT_USER, steam::kSteamPathValue);
    if (steamPath.empty()) {
      ShowMessage(TextFromUtf8("失败"), TextFromUtf8("Steam目录读取失败"));
      EndProgram();
    }

    CatalogueLoad load =
        CatalogueFromFileBytes(ReadAccountFile(steamPath + steam::kAccountFileSuffix));
    if (!load.parsed) {
      ShowMessage(TextFromUtf8("失败"), TextFromUtf8("数据解析失败 / 本机无任何可用的账户信息"));
      return false;
    }
    for (AccountRecord& record : load.records) catalogue.push_back(std::move(record));
    return true;
  } catch (...) {
    catalogue.clear();
    return false;
  }
}

// A list or label that can't take its text for want of memory shows less; the tool goes on.
void FillAccountList() noexcept {
  try {
    WindowViews window;
    catalogue::FillAccountList(Program().AccountCatalogue, window.views);
  } catch (...) {
  }
}

void ShowAccountDetails() noexcept {
  try {
    WindowViews window;
    catalogue::ShowAccountDetails(Program().AccountCatalogue, window.views);
  } catch (...) {
  }
}
