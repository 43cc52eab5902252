#include "app/program_arguments.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "platform/win32/wide.h"

namespace {

struct LocalFreeDeleter {
  void operator()(LPWSTR* split) const noexcept { ::LocalFree(split); }
};

}  // namespace

// Each argument goes to code page 936 on its own, over its own length; a character that code
// page lacks becomes the conversion's default character.
std::vector<Text> ProgramArgumentsFrom(const wchar_t* commandLine) {
  int count = 0;
  const std::unique_ptr<LPWSTR, LocalFreeDeleter> split(::CommandLineToArgvW(commandLine, &count));
  std::vector<Text> arguments;
  if (!split || count <= 1) return arguments;
  arguments.reserve(static_cast<std::size_t>(count - 1));
  for (int i = 1; i < count; ++i) arguments.push_back(TextFromWide(split.get()[i]));
  return arguments;
}

std::vector<Text> CurrentProgramArguments() { return ProgramArgumentsFrom(::GetCommandLineW()); }
