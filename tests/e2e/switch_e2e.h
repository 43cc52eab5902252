// What the switch and new-account end-to-end tests share: an account file in the client's own
// layout, the running tool with the controls the tests drive, the client's two
// auto-login values as a comparable pair, and the two refusals Windows can be told to make (a
// client that may not be ended, a Steam key that may not be written).
#pragma once

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>
#include <shellapi.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/handles.h"
#include "tests/support/account_files.h"
#include "tests/support/paths.h"
#include "tests/support/program_under_test.h"
#include "tests/support/steam_fixture.h"
#include "tests/support/window_reader.h"
#include "tests/support/windows.h"

namespace switch_e2e {

using namespace testing_support;

struct Account {
  std::string id;
  std::string accountName;
  std::string rememberPassword;
  std::string mostRecent;
};

// The file the client writes for them; each nickname is the name and " nick".
inline std::string AccountFile(const std::vector<Account>& accounts) {
  std::vector<account_files::Entry> entries;
  for (const Account& a : accounts) {
    entries.push_back(account_files::Account(a.id, a.accountName, a.accountName + " nick",
                                             a.rememberPassword, a.mostRecent, "1525000000"));
  }
  return account_files::File(entries);
}

// Two listed accounts, the first one selected at start.
inline std::string TwoAccounts() {
  return AccountFile(
      {{"76561190000000101", "alpha_one", "1", "1"}, {"76561190000000202", "beta_two", "1", "0"}});
}

// The client's two auto-login values as the registry holds them.
struct AutoLogin {
  std::optional<std::wstring> user;
  std::optional<DWORD> rememberPassword;
  bool operator==(const AutoLogin&) const = default;
};

inline AutoLogin ReadAutoLogin(const SteamFixture& steam) {
  return {steam.ReadRegistryString(L"AutoLoginUser"), steam.ReadRegistryDword(L"RememberPassword")};
}

// Values no switch would write, so that any write shows.
inline void SetForeignAutoLogin(SteamFixture& steam) {
  steam.WriteRegistryString(L"AutoLoginUser", L"someone_else");
  steam.WriteRegistryDword(L"RememberPassword", 7);
}

inline void PrintTo(const AutoLogin& value, std::ostream* out) {
  *out << "{user=" << (value.user ? Utf8(*value.user) : std::string("(missing)"))
       << ", RememberPassword="
       << (value.rememberPassword ? std::to_string(*value.rememberPassword) : "(missing)") << "}";
}

// The tool, started and showing its window, with the controls the tests use.
struct Tool {
  ProgramUnderTest program;
  HWND window = nullptr;
  HWND accountList = nullptr;
  HWND launchButton = nullptr;
  HWND newButton = nullptr;

  static std::optional<Tool> Start(const std::wstring& arguments = L"",
                                   const std::wstring& workingDir = L"") {
    auto program = ProgramUnderTest::Start(TallowfenExe(), arguments, workingDir);
    if (!program) {
      ADD_FAILURE() << "tallowfen.exe did not start";
      return std::nullopt;
    }
    Tool tool{std::move(*program)};
    tool.window =
        tool.program.WaitForWindow(L"Ex_DirectUI", Utf16("Tallowfen V1.1").c_str(), 30000);
    if (!tool.window) {
      ADD_FAILURE() << "the main window did not show";
      return std::nullopt;
    }
    tool.accountList = ChildByClass(tool.window, L"ComboBox");
    tool.launchButton = ChildByClassAndText(tool.window, L"Button", Utf16("启动"));
    tool.newButton = ChildByClassAndText(tool.window, L"Button", Utf16("新建"));
    if (!tool.accountList || !tool.launchButton || !tool.newButton) {
      ADD_FAILURE() << "the list or a button is missing";
      return std::nullopt;
    }
    return tool;
  }

  [[nodiscard]] int SelectedIndex() const {
    return static_cast<int>(Ask(accountList, CB_GETCURSEL).value_or(CB_ERR));
  }
  [[nodiscard]] std::wstring SelectedText() const {
    const int index = SelectedIndex();
    const std::vector<std::wstring> entries = Entries(accountList);
    if (index < 0 || index >= static_cast<int>(entries.size())) return {};
    return entries[static_cast<std::size_t>(index)];
  }

  // As a user picks an entry from the keyboard: the list moves its selection and tells its
  // window, just as a pick with the mouse does.
  bool PickEntry(int index) {
    PostPick(index);
    return WaitUntil([&] { return SelectedIndex() == index; });
  }
  // The same keys, posted only: for when the tool can't answer yet.
  void PostPick(int index) const {
    PostKey(accountList, VK_HOME);
    for (int i = 0; i < index; ++i) PostKey(accountList, VK_DOWN);
  }
};

// After a close that came during a switch's pause: the tool ended as the close asked, the values
// that SetForeignAutoLogin wrote are untouched and no client was started.
inline void ExpectClosedWithoutLaunch(Tool& tool, const SteamFixture& steam) {
  EXPECT_EQ(tool.program.WaitForExit(), std::optional<DWORD>(0))
      << "the tool ends as the close asked";
  EXPECT_EQ(ReadAutoLogin(steam), (AutoLogin{L"someone_else", 7})) << "a value was written";
  EXPECT_TRUE(SteamFixture::SteamProcesses().empty()) << "a client was started";
  EXPECT_FALSE(ReadFakeSteamRecord(steam.RecordPath()));
}

// Holds the thread behind a window of another process still for as long as it lives, so that
// whatever is posted to it meanwhile waits in its queue, in the order posted, however long this
// test itself is kept from running.
class ThreadHeld {
 public:
  explicit ThreadHeld(HWND window) {
    const DWORD threadId = GetWindowThreadProcessId(window, nullptr);
    if (threadId != 0) thread_.reset(OpenThread(THREAD_SUSPEND_RESUME, FALSE, threadId));
    held_ = thread_ && SuspendThread(thread_.get()) != static_cast<DWORD>(-1);
  }
  ~ThreadHeld() {
    if (held_) ResumeThread(thread_.get());
  }
  ThreadHeld(const ThreadHeld&) = delete;
  ThreadHeld& operator=(const ThreadHeld&) = delete;

  explicit operator bool() const noexcept { return held_; }

 private:
  win32::UniqueKernelHandle thread_;
  bool held_ = false;
};

// A message box of the tool: its text, then closed with its one button. Empty text when no box
// with that caption showed.
inline std::wstring ReadAndCloseMessage(const Tool& tool, const char* captionUtf8,
                                        const std::function<void()>& whileOpen = {}) {
  HWND box = WaitForDialog(tool.program.Id(), Utf16(captionUtf8), 15000);
  if (!box) return {};
  const std::wstring text = DialogText(box);
  if (whileOpen) whileOpen();
  const auto buttons = DialogButtons(box);
  EXPECT_EQ(buttons.size(), 1u) << "a message box with OK alone";
  if (!buttons.empty()) ClickButton(buttons.front());
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); })) << "the message box did not close";
  return text;
}

// Refuses PROCESS_TERMINATE on a running client to everyone, as security software may, for as
// long as it lives; the test keeps its own full-access handle to end the client afterwards.
class TerminationRefused {
 public:
  explicit TerminationRefused(HANDLE process) : process_(process) {
    Apply(L"D:(D;;0x0001;;;WD)(A;;0x1FFFFF;;;WD)");
  }
  ~TerminationRefused() { Apply(L"D:(A;;0x1FFFFF;;;WD)"); }
  TerminationRefused(const TerminationRefused&) = delete;
  TerminationRefused& operator=(const TerminationRefused&) = delete;

  // What another program asking to end the client gets.
  [[nodiscard]] static bool OthersMayEnd(DWORD processId) {
    const win32::UniqueKernelHandle handle(OpenProcess(PROCESS_TERMINATE, FALSE, processId));
    return handle.valid();
  }

 private:
  void Apply(const wchar_t* sddl) {
    win32::UniqueLocalMemory<PSECURITY_DESCRIPTOR> descriptor;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1,
                                                              descriptor.put(), nullptr)) {
      ADD_FAILURE() << "bad security descriptor";
      return;
    }
    BOOL present = FALSE, defaulted = FALSE;
    PACL dacl = nullptr;
    GetSecurityDescriptorDacl(descriptor.get(), &present, &dacl, &defaulted);
    const DWORD status = SetSecurityInfo(process_, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION,
                                         nullptr, nullptr, dacl, nullptr);
    EXPECT_EQ(status, static_cast<DWORD>(ERROR_SUCCESS)) << "SetSecurityInfo on the client";
  }

  HANDLE process_;
};

// Refuses setting values and creating subkeys on HKCU\Software\Valve\Steam to everyone for as
// long as it lives; the key's own security comes back afterwards.
class SteamKeyWriteRefused {
 public:
  SteamKeyWriteRefused() {
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Valve\\Steam", 0, READ_CONTROL | WRITE_DAC,
                      key_.put()) != ERROR_SUCCESS) {
      ADD_FAILURE() << "can't open the Steam key for its security";
      static_cast<void>(key_.release());  // nothing was opened
      return;
    }
    DWORD size = 0;
    RegGetKeySecurity(key_.get(), DACL_SECURITY_INFORMATION, nullptr, &size);
    original_.resize(size);
    if (size == 0 || RegGetKeySecurity(key_.get(), DACL_SECURITY_INFORMATION, original_.data(),
                                       &size) != ERROR_SUCCESS)
      original_.clear();
    win32::UniqueLocalMemory<PSECURITY_DESCRIPTOR> deny;
    ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(D;;0x0006;;;WD)(A;;KA;;;WD)",
                                                         SDDL_REVISION_1, deny.put(), nullptr);
    EXPECT_EQ(RegSetKeySecurity(key_.get(), DACL_SECURITY_INFORMATION, deny.get()), ERROR_SUCCESS);
  }
  ~SteamKeyWriteRefused() {
    if (!key_) return;
    if (!original_.empty()) {
      RegSetKeySecurity(key_.get(), DACL_SECURITY_INFORMATION, original_.data());
    } else {
      win32::UniqueLocalMemory<PSECURITY_DESCRIPTOR> allow;
      ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;;KA;;;WD)", SDDL_REVISION_1,
                                                           allow.put(), nullptr);
      RegSetKeySecurity(key_.get(), DACL_SECURITY_INFORMATION, allow.get());
    }
  }
  SteamKeyWriteRefused(const SteamKeyWriteRefused&) = delete;
  SteamKeyWriteRefused& operator=(const SteamKeyWriteRefused&) = delete;

  // What any program asking to write the key gets.
  [[nodiscard]] static bool OthersMayWrite() {
    win32::UniqueRegistryKey key;
    return RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Valve\\Steam", 0, nullptr, 0, KEY_WRITE,
                           nullptr, key.put(), nullptr) == ERROR_SUCCESS;
  }

 private:
  win32::UniqueRegistryKey key_;
  std::vector<BYTE> original_;
};

// The command line the client must be started with: SteamExe in quotes, one blank, then the
// tool's arguments each after one blank (and in quotes where it needs them).
inline std::wstring ExpectedClientCommandLine(const std::wstring& steamExe,
                                              const std::wstring& forwardedTail) {
  return L"\"" + steamExe + L"\" " + forwardedTail;
}

// The arguments the client reads from its command line, after its program's path.
inline std::vector<std::wstring> ClientArguments(const std::wstring& commandLine) {
  int count = 0;
  const win32::UniqueArgv split(CommandLineToArgvW(commandLine.c_str(), &count));
  std::vector<std::wstring> arguments;
  for (int i = 1; split && i < count; ++i) arguments.emplace_back(split.get()[i]);
  return arguments;
}

}  // namespace switch_e2e
