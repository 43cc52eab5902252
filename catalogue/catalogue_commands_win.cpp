#include "catalogue/catalogue_commands.h"

#include <windows.h>

#include <utility>

#include "app/runtime/end_program.h"
#include "catalogue/account_file.h"
#include "catalogue/catalogue_from_bytes.h"
#include "platform/win32/message_box.h"
#include "platform/win32/registry.h"
#include "steam/steam_client.h"

namespace catalogue {

// Runs during start-up, while the window exists but is hidden: the messages have no owner, so
// they stand alone on the screen. The path is joined as the client stored its folder, forward
// slashes included; Windows accepts either separator. Memory running out on the way leaves the
// catalogue empty, as a file with no entries would.
bool LoadAccountCatalogue(AccountCatalogue& catalogue) noexcept {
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

}  // namespace catalogue
