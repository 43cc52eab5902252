// A throwaway home for the Linux client's tests: HOME and every XDG folder point into a
// temporary folder, the Steam folder holds the fake client (tests/fakes/linux), and every fake
// process a test started is ended by the fixture, found by the fixture's own folder.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "steam/linux/detached_start.h"
#include "steam/linux/linux_install.h"
#include "steam/linux/linux_processes.h"
#include "steam/saved_sign_in.h"
#include "tests/support/account_files.h"
#include "tests/support/temp_folder_posix.h"

namespace linux_test {

// The account registry.vdf's AutoLoginUser names, empty when it names none.
inline std::string AutoLoginUserIn(const std::string& registryFile) {
  const std::string bytes = test_support::ReadTextFile(registryFile);
  const std::string key = "\"AutoLoginUser\"\t\t\"";
  const std::size_t at = bytes.find(key);
  if (at == std::string::npos) return {};
  const std::size_t begin = at + key.size();
  return bytes.substr(begin, bytes.find('"', begin) - begin);
}

// Alice signed in last by the current client's marks; Bob by the older client's.
inline const std::string kLoginUsers = account_files::File({{"76561198000000001",
                                                             {{"AccountName", "alice"},
                                                              {"PersonaName", "Alice"},
                                                              {"RememberPassword", "1"},
                                                              {"MostRecent", "1"},
                                                              {"AllowAutoLogin", "1"},
                                                              {"Timestamp", "1600000000"}}},
                                                            {"76561198000000002",
                                                             {{"AccountName", "bob"},
                                                              {"PersonaName", "Bob"},
                                                              {"RememberPassword", "1"},
                                                              {"mostrecent", "0"},
                                                              {"Timestamp", "1500000000"}}}});

inline constexpr char kRegistry[] =
    "\"Registry\"\n{\n\t\"HKCU\"\n\t{\n\t\t\"Software\"\n\t\t{\n\t\t\t\"Valve\"\n\t\t\t{\n"
    "\t\t\t\t\"Steam\"\n\t\t\t\t{\n\t\t\t\t\t\"AutoLoginUser\"\t\t\"alice\"\n"
    "\t\t\t\t\t\"RememberPassword\"\t\t\"1\"\n\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n";

inline std::string FakeProgram(const std::string& name) {
  return std::string(TALLOWFEN_FAKE_LINUX_DIR) + "/" + name;
}

inline void CopyProgram(const std::string& from, const std::string& to) {
  std::filesystem::create_directories(std::filesystem::path(to).parent_path());
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
  chmod(to.c_str(), 0755);
}

class SteamHome {
 public:
  SteamHome() {
    home_ = temp_ / "home";
    std::filesystem::create_directories(home_);
    std::filesystem::create_directories(temp_ / "bin");
    setenv("HOME", home_.c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
      const std::string folder = temp_ / name;
      std::filesystem::create_directories(folder);
      setenv(name, folder.c_str(), 1);
    }
    unsetenv("XDG_DATA_HOME");
    static const std::string systemPath = getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin";
    path_ = (temp_ / "bin") + ":" + systemPath;
    setenv("PATH", path_.c_str(), 1);
  }
  ~SteamHome() { EndEveryFake(); }
  SteamHome(const SteamHome&) = delete;
  SteamHome& operator=(const SteamHome&) = delete;

  [[nodiscard]] const std::string& Home() const { return home_; }
  [[nodiscard]] std::string operator/(const std::string& name) const { return temp_ / name; }

  [[nodiscard]] steam::LinuxEnvironment Environment(const std::string& xdgDataHome = {}) const {
    return {home_, xdgDataHome, path_};
  }

  // The fake client installed in folder, with its account file, and told where registry.vdf is.
  void InstallClient(const std::string& folder, const std::string& registryFile,
                     const std::string& loginUsers = kLoginUsers) {
    CopyProgram(FakeProgram("steam.sh"), folder + "/steam.sh");
    CopyProgram(FakeProgram("steam"), folder + "/ubuntu12_32/steam");
    CopyProgram(FakeProgram("steamwebhelper"), folder + "/ubuntu12_64/steamwebhelper");
    test_support::WriteTextFile(folder + "/config/loginusers.vdf", loginUsers);
    // The client keeps a saved sign-in for both accounts, as after a sign-in that remembered it.
    test_support::WriteTextFile(folder + "/local.vdf",
                                "\"MachineUserConfigStore\"\n{\n\t\"Software\"\n\t{"
                                "\n\t\t\"Valve\"\n\t\t{\n\t\t\t\"Steam\"\n"
                                "\t\t\t{\n\t\t\t\t\"ConnectCache\"\n\t\t\t\t{\n\t\t\t\t\t\"" +
                                    steam::ConnectCacheKey("alice") + "\"\t\t\"x\"\n\t\t\t\t\t\"" +
                                    steam::ConnectCacheKey("bob") +
                                    "\"\t\t\"x\"\n\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n");
    test_support::WriteTextFile(folder + "/fake/registry", registryFile);
    fakeFolders_.push_back(folder);
  }

  // A program on this home's PATH, copied from the fakes.
  void PutOnPath(const std::string& fake, const std::string& name) {
    CopyProgram(FakeProgram(fake), (temp_ / "bin") + "/" + name);
  }

  // Starts the client in folder as a user would and waits until it runs.
  [[nodiscard]] bool StartClientIn(const std::string& folder, const std::string& mode = "obey") {
    test_support::WriteTextFile(folder + "/fake/mode", mode);
    if (!steam::StartDetached({folder + "/steam.sh"}, folder)) return false;
    return AwaitStarts(folder, 1);
  }

  // Waits until the client in folder has started count times in all and runs.
  [[nodiscard]] static bool AwaitStarts(const std::string& folder, int count) {
    const std::string canonical = std::filesystem::canonical(folder).string();
    for (int i = 0; i < 200; ++i) {
      if (Starts(folder) >= count && !steam::ClientProcesses(canonical).empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
  }

  // The lines "start NAME", "shutdown", "exit NAME" the fake client wrote, in order.
  [[nodiscard]] static std::string Calls(const std::string& folder) {
    return test_support::ReadTextFile(folder + "/fake/calls");
  }

  [[nodiscard]] static int Starts(const std::string& folder) {
    const std::string calls = Calls(folder);
    int count = 0;
    for (std::size_t at = calls.find("start "); at != std::string::npos;
         at = calls.find("start ", at + 1)) {
      if (at == 0 || calls[at - 1] == '\n') ++count;
    }
    return count;
  }

  // Every fake process that runs from one of this home's Steam folders is the test's own.
  void EndEveryFake() {
    for (const std::string& folder : fakeFolders_) {
      test_support::WriteTextFile(folder + "/fake/stop", "");
      std::error_code ignored;
      const std::string canonical = std::filesystem::canonical(folder, ignored).string();
      if (canonical.empty()) continue;
      for (int i = 0; i < 100 && !steam::ClientProcesses(canonical).empty(); ++i) {
        steam::SignalClientProcesses(canonical, SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
  }

 private:
  test_support::TempFolder temp_;
  std::string home_;
  std::string path_;
  std::vector<std::string> fakeFolders_;
};

}  // namespace linux_test
