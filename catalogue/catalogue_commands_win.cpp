#include "catalogue/catalogue_commands.h"

#include <windows.h>

#include <utility>

#include "app/runtime/end_program.h"
#include "catalogue/account_file.h"
#include "catalogue/catalogue_from_bytes.h"
#include "platform/win32/handles.h"
#include "platform/win32/message_box.h"
#include "platform/win32/registry.h"
#include "steam/steam_client.h"

namespace catalogue {

// What the reading found: the folder's text, and the file's records when there is a folder.
// `failed` is set when memory ran out on the way; the catalogue then stays empty.
struct CatalogueReading::State {
  win32::UniqueKernelHandle thread;
  Text steamPath;
  CatalogueLoad load;
  bool failed = false;
};

namespace {

// The registry, the file and the conversion: nothing here shows anything or touches a window,
// so it may run on any thread.
void Read(CatalogueReading::State& state) noexcept {
  try {
    state.steamPath = ReadRegistryText(HKEY_CURRENT_USER, steam::kSteamPathValue);
    if (state.steamPath.empty()) return;
    state.load = CatalogueFromFileBytes(ReadAccountFile(state.steamPath + steam::kAccountFileSuffix));
  } catch (...) {
    state.failed = true;
  }
}

DWORD WINAPI ReadOnThread(void* state) {
  Read(*static_cast<CatalogueReading::State*>(state));
  return 0;
}

// The engine's stack check leaves room for deep documents on a thread of this size.
constexpr SIZE_T kReadingStack = 1024 * 1024;

}  // namespace

CatalogueReading::CatalogueReading() noexcept = default;

CatalogueReading::~CatalogueReading() {
  if (state_ && state_->thread) ::WaitForSingleObject(state_->thread.get(), INFINITE);
}

CatalogueReading::CatalogueReading(CatalogueReading&& other) noexcept = default;

CatalogueReading& CatalogueReading::operator=(CatalogueReading&& other) noexcept {
  if (this != &other) {
    CatalogueReading old(std::move(*this));
    state_ = std::move(other.state_);
  }
  return *this;
}

CatalogueReading StartReadingCatalogue() noexcept {
  CatalogueReading reading;
  try {
    reading.state_ = std::make_unique<CatalogueReading::State>();
  } catch (...) {
    return reading;
  }
  CatalogueReading::State& state = *reading.state_;
  state.thread.reset(::CreateThread(nullptr, kReadingStack, ReadOnThread, &state,
                                    STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
  // Without a thread, nothing was read ahead: loading reads it all itself.
  if (!state.thread) reading.state_.reset();
  return reading;
}

// Runs during start-up, while the window exists but is hidden: the messages have no owner, so
// they stand alone on the screen. The path is joined as the client stored its folder, forward
// slashes included; Windows accepts either separator. Memory running out on the way leaves the
// catalogue empty, as a file with no entries would.
bool LoadAccountCatalogue(AccountCatalogue& catalogue, CatalogueReading& reading) noexcept {
  CatalogueReading::State now;
  CatalogueReading::State* state = reading.state_.get();
  if (state != nullptr) {
    ::WaitForSingleObject(state->thread.get(), INFINITE);
    state->thread.reset();
  } else {
    Read(now);
    state = &now;
  }
  try {
    if (state->failed) {
      catalogue.clear();
      return false;
    }
    if (state->steamPath.empty()) {
      ShowMessage(TextFromUtf8("失败"), TextFromUtf8("Steam目录读取失败"));
      EndProgram();
    }
    if (!state->load.parsed) {
      ShowMessage(TextFromUtf8("失败"), TextFromUtf8("数据解析失败 / 本机无任何可用的账户信息"));
      return false;
    }
    for (AccountRecord& record : state->load.records) catalogue.push_back(std::move(record));
    return true;
  } catch (...) {
    catalogue.clear();
    return false;
  }
}

}  // namespace catalogue
