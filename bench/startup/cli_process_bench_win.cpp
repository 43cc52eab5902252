// The command line's process benchmark: starts `tallowfen-cli.exe list --json` against a
// generated Steam folder of 100 remembered accounts and a console program that only prints one
// line (cli_one_line.exe) in turn, many times, and reports each one's median time from
// CreateProcess to its end and the ratio of the two. Both share this program's console, as a
// program run from a script does, and write to NUL.
//
//   cli_process_bench.exe <scratch folder> [runs]
//
// Both programs are taken from this program's own folder. SteamPath is written into
// HKCU\Software\Valve\Steam of the registry it runs on: run it in a throwaway Wine prefix
// (scripts/bench does), never on a machine with a real Steam client.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kAccounts = 100;

std::wstring OwnFolder() {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  return folder.substr(0, folder.find_last_of(L"\\/"));
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok =
      ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
      written == bytes.size();
  ::CloseHandle(file);
  return ok;
}

bool MakeSteamFolder(const std::wstring& folder) {
  ::CreateDirectoryW(folder.c_str(), nullptr);
  ::CreateDirectoryW((folder + L"\\config").c_str(), nullptr);
  std::string file = "\"users\"\n{\n";
  for (int i = 0; i < kAccounts; ++i) {
    const std::string n = std::to_string(i);
    file += "\t\"" + std::to_string(76561190000000000LL + i) + "\"\n\t{\n";
    file += "\t\t\"AccountName\"\t\t\"account_" + n + "\"\n";
    file += "\t\t\"PersonaName\"\t\t\"\xE7\x8E\xA9\xE5\xAE\xB6 " + n + "\"\n";
    file += "\t\t\"RememberPassword\"\t\t\"1\"\n";
    file += std::string("\t\t\"MostRecent\"\t\t\"") + (i == 0 ? "1" : "0") + "\"\n";
    file += "\t\t\"Timestamp\"\t\t\"" + std::to_string(1600000000 + i) + "\"\n\t}\n";
  }
  file += "}\n";
  if (!WriteFileBytes(folder + L"\\config\\loginusers.vdf", file)) return false;
  HKEY key = nullptr;
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Valve\\Steam", 0, nullptr, 0, KEY_SET_VALUE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const bool ok =
      ::RegSetValueExW(key, L"SteamPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                       static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
  ::RegCloseKey(key);
  return ok;
}

// Milliseconds from CreateProcess to the end; nothing when the program failed.
std::optional<double> TimeRun(const std::wstring& exe, const std::wstring& arguments) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE sink = ::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                              OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = sink;
  startup.hStdError = sink;
  std::wstring commandLine = L"\"" + exe + L"\"" + arguments;
  PROCESS_INFORMATION process{};
  LARGE_INTEGER frequency{}, start{}, end{};
  ::QueryPerformanceFrequency(&frequency);
  ::QueryPerformanceCounter(&start);
  const bool started = ::CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
  ::CloseHandle(sink);
  if (!started) return std::nullopt;
  const bool ended = ::WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0;
  ::QueryPerformanceCounter(&end);
  DWORD code = 1;
  ::GetExitCodeProcess(process.hProcess, &code);
  if (!ended) ::TerminateProcess(process.hProcess, 1);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  if (!ended || code != 0) return std::nullopt;
  return static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 /
         static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: cli_process_bench.exe <scratch folder> [runs]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, _wtoi(argv[2])) : 21;
  if (!MakeSteamFolder(std::wstring(argv[1]) + L"\\cli_steam")) {
    std::fprintf(stderr, "could not make the Steam folder\n");
    return 1;
  }
  const std::wstring cli = OwnFolder() + L"\\tallowfen-cli.exe";
  const std::wstring oneLine = OwnFolder() + L"\\cli_one_line.exe";
  // One run of each first, untimed: the system's caches warm for both.
  if (!TimeRun(cli, L" list --json") || !TimeRun(oneLine, L"")) {
    std::fprintf(stderr, "a program did not run\n");
    return 1;
  }
  std::vector<double> cliTimes, oneLineTimes;
  for (int i = 0; i < runs; ++i) {
    const std::optional<double> a = TimeRun(cli, L" list --json");
    const std::optional<double> b = TimeRun(oneLine, L"");
    if (!a || !b) {
      std::fprintf(stderr, "a program failed in run %d\n", i + 1);
      return 1;
    }
    cliTimes.push_back(*a);
    oneLineTimes.push_back(*b);
  }
  const double cliMedian = Median(cliTimes), oneLineMedian = Median(oneLineTimes);
  std::printf("tallowfen-cli list --json, %d accounts: median %.1f ms of %d runs\n", kAccounts,
              cliMedian, runs);
  std::printf("one-line console program:            median %.1f ms of %d runs\n", oneLineMedian,
              runs);
  std::printf("ratio: %.2f\n", cliMedian / oneLineMedian);
  return 0;
}
