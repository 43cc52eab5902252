#include "catalogue/catalogue_commands.h"

#include <string>
#include <utility>

#include "catalogue/catalogue_from_bytes.h"
#include "platform/fault/fault_boundary.h"
#include "platform/file/file_bytes.h"
#include "platform/win32/message_box.h"
#include "runtime/end_program.h"

namespace catalogue {

// Runs during start-up, while the window exists but is hidden: the messages have no owner, so
// they stand alone on the screen. The path is joined as the client stored its folder, forward
// slashes included; Windows accepts either separator. Memory running out on the way leaves the
// catalogue empty, as a file with no entries would.
bool LoadAccountCatalogue(const ClientFolder& client, AccountCatalogue& catalogue) noexcept {
  return fault::GuardOperation(
      [&] {
        catalogue.clear();
        return false;
      },
      [&] {
        const std::wstring steamPath = client.readFolder();
        if (steamPath.empty()) {
          win32::ShowMessage(TextFromUtf8("失败"), TextFromUtf8("Steam目录读取失败"));
          EndProgram();
        }

        // A file that is missing or can't be read gives no bytes, which reads as a machine
        // without accounts.
        ByteSet bytes;
        if (files::ReadFileBytes(steamPath + client.accountFileSuffix, bytes) !=
            files::ReadStatus::kRead) {
          bytes.clear();
        }
        CatalogueLoad load = CatalogueFromFileBytes(std::move(bytes));
        if (!load.parsed) {
          win32::ShowMessage(TextFromUtf8("失败"),
                             TextFromUtf8("数据解析失败 / 本机无任何可用的账户信息"));
          return false;
        }
        // Start-up's one load finds the catalogue empty and takes the records' vector whole,
        // with no second block beside it.
        if (catalogue.empty()) {
          catalogue = std::move(load.records);
        } else {
          for (AccountRecord& record : load.records) catalogue.push_back(std::move(record));
        }
        return true;
      });
}

}  // namespace catalogue
