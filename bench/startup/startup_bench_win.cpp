// The start-up benchmark: starts tallowfen.exe and two floors in turn, many times, against
// generated Steam folders of 10, 100 and 1,000 remembered accounts, and reports for each the
// median time from CreateProcess to a ready main window with the quartiles of the runs, the peak
// working set and the private bytes, the ratios to each floor (of the medians, and paired: the
// median of the ratios within each round, which a slow spell of the machine weighs on alike), and
// tallowfen.exe's own breakdown of where the time went.
// Ready means: for tallowfen.exe, shown, the list holding every account and the labels showing
// what the file asks for, read once the window answers; for the least window
// (startup_least_window.exe: one control of each class, the combo box holding one entry), shown
// and its list answering with that entry; for the bare window of six controls
// (startup_bare_window.exe), shown and answering a message. Each is asked after its first paint.
//
// The account files are the benchmark's own (five members, `mostrecent`, Chinese nicknames) or as
// current clients write them (eight members, `MostRecent` and `AllowAutoLogin`, nicknames with
// kana, symbols and emoji, and so nothing selected at start), or both in turn:
//
//   startup_bench.exe <scratch folder> [runs] [account counts, comma-separated] [floor program]
//                     [--file=own|current|both]
//
// Both programs are taken from this program's own folder. The Steam client's values are written
// into HKCU\Software\Valve\Steam of the registry it runs on: run it in a throwaway Wine prefix
// (scripts/bench does), never on a machine with a real Steam client.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/account_files.h"
#include "tests/support/current_client_file.h"

namespace {

constexpr wchar_t kWindowClass[] = L"Ex_DirectUI";
constexpr wchar_t kPhasesVariable[] = L"TALLOWFEN_STARTUP_PHASES";
constexpr DWORD kWindowTimeoutMs = 20000;
// After the window shows: time for the first frames and the fade, so the memory figures are
// those of the program at rest, taken the same way for both programs.
constexpr DWORD kSettleMs = 600;

// What a user sees of a program once it is ready. No entries asks only for a shown window that
// answers (the bare window's list stays empty); no labels asks for the list alone.
struct Readiness {
  int entries = 0;
  bool labels = false;
  std::wstring nickname;  // the nickname label's whole text
  bool dated = false;     // a date follows the last login's caption; else the caption alone
};

enum class FileKind { Own, Current };

const char* FileName(FileKind kind) {
  return kind == FileKind::Own ? "the benchmark's own file" : "a current client's file";
}

long long Counter() {
  LARGE_INTEGER now{};
  ::QueryPerformanceCounter(&now);
  return now.QuadPart;
}

double CounterFrequency() {
  LARGE_INTEGER frequency{};
  ::QueryPerformanceFrequency(&frequency);
  return static_cast<double>(frequency.QuadPart);
}

std::wstring OwnFolder() {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  return folder.substr(0, folder.find_last_of(L"\\/"));
}

std::string Narrow(const std::wstring& text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
  return out;
}

// The account file as the client writes it: LF line ends, TABs, every name and value quoted.
// Every account keeps its credentials, so every one is listed; the last one is the most recent.
std::string AccountFile(int accounts, FileKind kind) {
  std::vector<account_files::Entry> entries;
  for (int i = 0; i < accounts; ++i) {
    const std::string key = std::to_string(76561190000000000LL + i);
    const std::string name = "account_" + std::to_string(i);
    const std::string mostRecent = i + 1 == accounts ? "1" : "0";
    const std::string timestamp = std::to_string(1525000000 + i * 60);
    if (kind == FileKind::Current) {
      entries.push_back(account_files::CurrentClientAccount(
          key, name, account_files::CurrentClientPersona(i), "1", mostRecent, timestamp));
      continue;
    }
    // Every third nickname is Chinese, as UTF-8 ("玩家" and the number).
    const char* prefix = i % 3 == 0 ? "\xE7\x8E\xA9\xE5\xAE\xB6" : "Player ";
    entries.push_back(
        account_files::Account(key, name, prefix + std::to_string(i), "1", mostRecent, timestamp));
  }
  return account_files::File(entries);
}

// The window of tallowfen.exe over that file, once ready: every account listed; from the
// benchmark's own file the last one selected and its nickname shown, from a current client's
// (whose `MostRecent` the window does not read) nothing selected and the labels' captions.
Readiness FilledWindow(int accounts, FileKind kind) {
  const std::wstring caption = L"\u7528\u6237\u6635\u79F0: ";  // "用户昵称: "
  if (kind == FileKind::Current) return Readiness{accounts, true, caption, false};
  const int last = accounts - 1;
  const std::wstring persona =
      last % 3 == 0 ? L"\u73A9\u5BB6" + std::to_wstring(last) : L"Player " + std::to_wstring(last);
  return Readiness{accounts, true, caption + persona, true};
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool SetSteamValues(const std::wstring& folder) {
  HKEY key = nullptr;
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Valve\\Steam", 0, nullptr, 0, KEY_SET_VALUE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const auto set = [key](const wchar_t* name, const std::wstring& value) {
    return ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) ==
           ERROR_SUCCESS;
  };
  // SteamExe names a program that isn't there: nothing in a run starts the client.
  const bool ok = set(L"SteamPath", folder) && set(L"SteamExe", folder + L"\\steam.exe");
  ::RegCloseKey(key);
  return ok;
}

// Folder with config\loginusers.vdf of `accounts` entries.
std::optional<std::wstring> MakeSteamFolder(const std::wstring& scratch, int accounts,
                                            FileKind kind) {
  const std::wstring folder =
      scratch + (kind == FileKind::Own ? L"\\steam-" : L"\\current-") + std::to_wstring(accounts);
  ::CreateDirectoryW(scratch.c_str(), nullptr);
  ::CreateDirectoryW(folder.c_str(), nullptr);
  ::CreateDirectoryW((folder + L"\\config").c_str(), nullptr);
  if (!WriteFileBytes(folder + L"\\config\\loginusers.vdf", AccountFile(accounts, kind)))
    return std::nullopt;
  return folder;
}

struct FindState {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK NoteVisibleKitWindow(HWND window, LPARAM data) {
  auto& state = *reinterpret_cast<FindState*>(data);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner != state.processId || !::IsWindowVisible(window)) return TRUE;
  wchar_t className[64] = {};
  ::GetClassNameW(window, className, 64);
  if (std::wstring(className) != kWindowClass) return TRUE;
  state.found = window;
  return FALSE;
}

HWND VisibleKitWindow(DWORD processId) {
  FindState state{processId, nullptr};
  ::EnumWindows(NoteVisibleKitWindow, reinterpret_cast<LPARAM>(&state));
  return state.found;
}

std::wstring WindowText(HWND window) {
  wchar_t text[256] = {};
  const int length = ::GetWindowTextW(window, text, 256);
  return std::wstring(text, static_cast<std::size_t>(length > 0 ? length : 0));
}

// The list is asked with a time-out, so a program that is still busy never holds the driver up
// for long; its labels' texts are read without a message.
// A shown window counts once its thread answers a message: the driver's question about the list
// is answered only after tallowfen.exe's first paint, so the bare window is asked one as well and
// counts after its own first paint too, not as soon as it is marked visible.
// The least window's list is asked the same question as tallowfen.exe's: once it has its entries
// filled, both count when their thread answers it.
bool IsReady(HWND window, const Readiness& ready) {
  if (ready.entries == 0) {
    DWORD_PTR answer = 0;
    return ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 50, &answer) != 0;
  }
  const HWND list = ::FindWindowExW(window, nullptr, L"COMBOBOX", nullptr);
  if (list == nullptr) return false;
  DWORD_PTR count = 0;
  if (!::SendMessageTimeoutW(list, CB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 50, &count) ||
      static_cast<int>(count) != ready.entries) {
    return false;
  }
  if (!ready.labels) return true;
  const HWND nickname = ::FindWindowExW(window, nullptr, L"STATIC", nullptr);
  const HWND lastLogin =
      nickname != nullptr ? ::FindWindowExW(window, nickname, L"STATIC", nullptr) : nullptr;
  if (lastLogin == nullptr) return false;
  // The date depends on the time zone; that it follows the caption is enough here.
  const std::wstring lastLoginCaption = L"\u4E0A\u6B21\u767B\u5165: ";  // "上次登入: "
  const std::wstring lastLoginText = WindowText(lastLogin);
  return WindowText(nickname) == ready.nickname &&
         (ready.dated ? lastLoginText.size() > lastLoginCaption.size()
                      : lastLoginText == lastLoginCaption);
}

struct Run {
  int round = 0;         // which round of the alternation it was started in
  double visibleMs = 0;  // CreateProcess to a ready main window
  double peakWorkingSetMb = 0;
  double privateMb = 0;
  long long created = 0;                   // counter just before CreateProcess
  std::map<std::string, long long> marks;  // tallowfen.exe's own, when asked for
  std::map<std::string, long long> spans;
  double phaseFrequency = 0;
};

std::optional<Run> RunOnce(const std::wstring& exe, const std::wstring& phasesFile,
                           const Readiness& ready) {
  if (!phasesFile.empty()) ::DeleteFileW(phasesFile.c_str());
  ::SetEnvironmentVariableW(kPhasesVariable, phasesFile.empty() ? nullptr : phasesFile.c_str());
  std::wstring commandLine = L"\"" + exe + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  Run run;
  run.created = Counter();
  if (!::CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
    std::fprintf(stderr, "startup_bench: can't start %s (error %lu)\n", Narrow(exe).c_str(),
                 ::GetLastError());
    return std::nullopt;
  }
  ::CloseHandle(process.hThread);

  HWND window = nullptr;
  bool isReady = false;
  const ULONGLONG deadline = ::GetTickCount64() + kWindowTimeoutMs;
  while (!isReady && ::GetTickCount64() < deadline) {
    if (window == nullptr) window = VisibleKitWindow(process.dwProcessId);
    isReady = window != nullptr && IsReady(window, ready);
    if (isReady) break;
    if (::WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) break;
  }
  const long long visible = Counter();
  if (!isReady) {
    std::fprintf(stderr, "startup_bench: %s showed no ready window\n", Narrow(exe).c_str());
    ::TerminateProcess(process.hProcess, 1);
    ::CloseHandle(process.hProcess);
    return std::nullopt;
  }
  run.visibleMs = static_cast<double>(visible - run.created) * 1000.0 / CounterFrequency();

  ::WaitForInputIdle(process.hProcess, kWindowTimeoutMs);
  ::Sleep(kSettleMs);
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  if (::GetProcessMemoryInfo(process.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                             sizeof memory)) {
    run.peakWorkingSetMb = static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0);
    // Wine leaves PrivateUsage at 0 for another process and gives the process's private
    // (anonymous) memory as PagefileUsage; on Windows the two are the same figure.
    const SIZE_T privateBytes =
        memory.PrivateUsage != 0 ? memory.PrivateUsage : memory.PagefileUsage;
    run.privateMb = static_cast<double>(privateBytes) / (1024.0 * 1024.0);
  }

  ::PostMessageW(window, WM_CLOSE, 0, 0);
  if (::WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
    ::TerminateProcess(process.hProcess, 1);
    ::WaitForSingleObject(process.hProcess, 10000);
  }
  ::CloseHandle(process.hProcess);

  if (!phasesFile.empty()) {
    std::ifstream in(phasesFile.c_str());
    std::string kind, name;
    long long value = 0;
    while (in >> kind) {
      if (kind == "frequency") {
        in >> value;
        run.phaseFrequency = static_cast<double>(value);
      } else if (in >> name >> value) {
        (kind == "mark" ? run.marks : run.spans)[name] = value;
      }
    }
  }
  return run;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <typename Get>
double MedianOf(const std::vector<Run>& runs, Get get) {
  std::vector<double> values;
  for (const Run& run : runs) values.push_back(get(run));
  return Median(values);
}

// Milliseconds between two of tallowfen.exe's marks ("" is the moment CreateProcess was called),
// less the spans that lie inside them.
double Between(const Run& run, const std::string& from, const std::string& to,
               const std::vector<std::string>& inside = {}) {
  const auto at = [&run](const std::string& mark) -> std::optional<long long> {
    if (mark.empty()) return run.created;
    const auto found = run.marks.find(mark);
    if (found == run.marks.end()) return std::nullopt;
    return found->second;
  };
  const auto start = at(from);
  const auto end = at(to);
  if (!start || !end || run.phaseFrequency <= 0) return 0;
  long long counts = *end - *start;
  for (const std::string& span : inside) {
    const auto found = run.spans.find(span);
    if (found != run.spans.end()) counts -= found->second;
  }
  return static_cast<double>(counts) * 1000.0 / run.phaseFrequency;
}

double Span(const Run& run, const std::string& name) {
  const auto found = run.spans.find(name);
  if (found == run.spans.end() || run.phaseFrequency <= 0) return 0;
  return static_cast<double>(found->second) * 1000.0 / run.phaseFrequency;
}

void PrintPhases(const std::vector<Run>& runs) {
  struct Phase {
    const char* label;
    double (*get)(const Run&);
  };
  static const Phase kPhases[] = {
      {"CreateProcess to main", [](const Run& r) { return Between(r, "", "main"); }},
      {"kit process set-up", [](const Run& r) { return Between(r, "main", "process-setup"); }},
      {"to StartRoutine", [](const Run& r) { return Between(r, "process-setup", "StartRoutine"); }},
      {"arguments, InitDirectUI", [](const Run& r) { return Between(r, "StartRoutine", "kit"); }},
      {"fonts", [](const Run& r) { return Span(r, "fonts"); }},
      {"window and controls", [](const Run& r) { return Between(r, "kit", "window", {"fonts"}); }},
      {"catalogue and its engine",
       [](const Run& r) { return Between(r, "window", "catalogue-read"); }},
      {"list filled", [](const Run& r) { return Between(r, "catalogue-read", "catalogue"); }},
      {"show and first paint", [](const Run& r) { return Between(r, "catalogue", "shown"); }},
      {"CreateProcess to shown", [](const Run& r) { return Between(r, "", "shown"); }},
  };
  for (const Phase& phase : kPhases) {
    std::printf("    %-30s %8.1f ms\n", phase.label, MedianOf(runs, phase.get));
  }
  // Any further span the program recorded, inside the phases above.
  if (!runs.empty()) {
    for (const auto& [name, counts] : runs.front().spans) {
      if (name == "fonts") continue;
      const std::string key = name;
      std::printf("    (within) %-21s %8.1f ms\n", key.c_str(),
                  MedianOf(runs, [&key](const Run& r) { return Span(r, key); }));
    }
  }
}

// The bare window's counterparts of the same steps.
void PrintFloorPhases(const std::vector<Run>& runs) {
  struct Phase {
    const char* label;
    double (*get)(const Run&);
  };
  static const Phase kPhases[] = {
      {"CreateProcess to main", [](const Run& r) { return Between(r, "", "main"); }},
      {"window and controls", [](const Run& r) { return Between(r, "main", "window"); }},
      {"show and first paint", [](const Run& r) { return Between(r, "window", "shown"); }},
      {"CreateProcess to shown", [](const Run& r) { return Between(r, "", "shown"); }},
  };
  for (const Phase& phase : kPhases) {
    std::printf("    %-30s %8.1f ms\n", phase.label, MedianOf(runs, phase.get));
  }
}

// One program's runs at one account count, as a row of the table.
struct Measured {
  const char* name;
  std::vector<Run> runs;
};

double MedianTime(const std::vector<Run>& runs) {
  return MedianOf(runs, [](const Run& r) { return r.visibleMs; });
}

// The time below which a quarter (0.25) or three quarters (0.75) of the runs came in.
double TimeQuantile(const std::vector<Run>& runs, double quantile) {
  std::vector<double> times;
  for (const Run& run : runs) times.push_back(run.visibleMs);
  if (times.empty()) return 0;
  std::sort(times.begin(), times.end());
  return times[static_cast<std::size_t>(quantile * static_cast<double>(times.size() - 1) + 0.5)];
}

void PrintRow(int accounts, const Measured& program) {
  std::printf("%8d  %-14s %10.1f %7.0f-%-6.0f %10.1f %12.2f\n", accounts, program.name,
              MedianTime(program.runs), TimeQuantile(program.runs, 0.25),
              TimeQuantile(program.runs, 0.75),
              MedianOf(program.runs, [](const Run& r) { return r.peakWorkingSetMb; }),
              MedianOf(program.runs, [](const Run& r) { return r.privateMb; }));
}

// The median, over the rounds, of the ratio of the two programs' times within each round: a slow
// spell of the machine, which lasts longer than a round, then weighs on both sides of a ratio.
double PairedTimeRatio(const Measured& ours, const Measured& floor) {
  std::vector<double> ratios;
  for (const Run& mine : ours.runs) {
    for (const Run& theirs : floor.runs) {
      if (theirs.round == mine.round && theirs.visibleMs > 0) {
        ratios.push_back(mine.visibleMs / theirs.visibleMs);
      }
    }
  }
  return Median(ratios);
}

void PrintRatio(int accounts, const Measured& ours, const Measured& floor) {
  const double time = MedianTime(ours.runs) / MedianTime(floor.runs);
  const double workingSet = MedianOf(ours.runs, [](const Run& r) { return r.peakWorkingSetMb; }) /
                            MedianOf(floor.runs, [](const Run& r) { return r.peakWorkingSetMb; });
  const double privateAbove = MedianOf(ours.runs, [](const Run& r) { return r.privateMb; }) -
                              MedianOf(floor.runs, [](const Run& r) { return r.privateMb; });
  const std::string label = std::string("/ ") + floor.name;
  std::printf("%8d  %-14s %9.2fx %7.2fx paired %9.2fx %+11.2f MB\n", accounts, label.c_str(), time,
              PairedTimeRatio(ours, floor), workingSet, privateAbove);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<std::wstring> positional;
  std::vector<FileKind> files = {FileKind::Own, FileKind::Current};
  for (int i = 1; i < argc; ++i) {
    const std::wstring argument = argv[i];
    if (argument == L"--file=own") {
      files = {FileKind::Own};
    } else if (argument == L"--file=current") {
      files = {FileKind::Current};
    } else if (argument == L"--file=both") {
      files = {FileKind::Own, FileKind::Current};
    } else if (argument.rfind(L"--", 0) == 0) {
      std::fprintf(stderr, "startup_bench: unknown option %s\n", Narrow(argument).c_str());
      return 2;
    } else {
      positional.push_back(argument);
    }
  }
  if (positional.empty()) {
    std::fprintf(stderr,
                 "usage: startup_bench <scratch folder> [runs] [counts, e.g. 10,100,1000] "
                 "[floor program] [--file=own|current|both]\n");
    return 2;
  }
  const std::wstring scratch = positional[0];
  const int runs = positional.size() > 1 ? std::max(1, _wtoi(positional[1].c_str())) : 5;
  std::vector<int> counts;
  {
    std::wstringstream list(positional.size() > 2 ? positional[2] : L"10,100,1000");
    std::wstring item;
    while (std::getline(list, item, L',')) {
      if (_wtoi(item.c_str()) > 0) counts.push_back(_wtoi(item.c_str()));
    }
  }
  const std::wstring tallowfen = OwnFolder() + L"\\tallowfen.exe";
  // A fourth argument names another six-control floor in the same folder
  // (startup_bare_window_libraries.exe).
  const std::wstring bare =
      OwnFolder() + L"\\" + (positional.size() > 3 ? positional[3] : L"startup_bare_window.exe");
  const std::wstring least = OwnFolder() + L"\\startup_least_window.exe";
  const std::wstring phasesFile = scratch + L"\\phases.txt";
  const std::wstring floorPhasesFile = scratch + L"\\floor-phases.txt";
  const Readiness leastReady{1, false, L"", false};

  std::printf("Start-up: %d runs of each program per account count, alternating; medians.\n", runs);
  std::printf(
      "time: CreateProcess to a ready main window, with the quartiles of the runs; "
      "memory: %lu ms after that.\n",
      static_cast<unsigned long>(kSettleMs));
  std::printf(
      "ratios: tallowfen.exe over the least window and over the six-control window, of "
      "the medians and (paired) the median of each round's own ratio.\n");
  int failures = 0;
  for (const FileKind file : files) {
    std::printf("\n== %s\n", FileName(file));
    std::printf("%8s  %-14s %10s %14s %10s %12s\n", "accounts", "program", "time ms", "quartiles",
                "peak WS MB", "private MB");
    for (const int accounts : counts) {
      const auto folder = MakeSteamFolder(scratch, accounts, file);
      if (!folder || !SetSteamValues(*folder)) {
        std::fprintf(stderr, "startup_bench: can't set up a Steam folder of %d accounts\n",
                     accounts);
        return 1;
      }
      const Readiness filled = FilledWindow(accounts, file);
      // One round first that is not counted: the first start of each pays for the caches.
      (void)RunOnce(tallowfen, phasesFile, filled);
      (void)RunOnce(least, floorPhasesFile, leastReady);
      (void)RunOnce(bare, floorPhasesFile, {});
      Measured ours{"tallowfen.exe", {}};
      Measured leastWindow{"least window", {}};
      Measured sixControls{"six controls", {}};
      for (int i = 0; i < runs; ++i) {
        // The order turns each round, so that no program always follows the same one.
        for (int turn = 0; turn < 3; ++turn) {
          const int which = (turn + i) % 3;
          auto run = which == 0   ? RunOnce(tallowfen, phasesFile, filled)
                     : which == 1 ? RunOnce(least, floorPhasesFile, leastReady)
                                  : RunOnce(bare, floorPhasesFile, {});
          if (!run) {
            ++failures;
            continue;
          }
          run->round = i;
          (which == 0 ? ours : which == 1 ? leastWindow : sixControls).runs.push_back(*run);
        }
      }
      PrintRow(accounts, ours);
      PrintRow(accounts, leastWindow);
      PrintRow(accounts, sixControls);
      PrintRatio(accounts, ours, leastWindow);
      PrintRatio(accounts, ours, sixControls);
      std::printf("  tallowfen.exe's phases, %d accounts (medians):\n", accounts);
      PrintPhases(ours.runs);
      std::printf("  the least window's same steps (medians):\n");
      PrintFloorPhases(leastWindow.runs);
      std::printf("\n");
      std::fflush(stdout);
    }
  }
  return failures == 0 ? 0 : 1;
}
