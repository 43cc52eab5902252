#include "app/program_arguments.h"

#include <windows.h>
#include <shellapi.h>

#include <cwchar>

#include "platform/text/codepage.h"
#include "platform/win32/handles.h"

namespace {

// One argument to code page 936 over its own length. WC_COMPOSITECHECK joins a base letter and
// a combining mark that follows it into the precomposed character where one exists ("e" and
// U+0301 become "é"), so the client gets the letter that was typed rather than the bare letter
// and a default character for the mark. A character the code page lacks becomes the code
// page's default character.
Text ArgumentFromWide(const wchar_t* argument) {
  const int length = static_cast<int>(std::wcslen(argument));
  if (length == 0) return {};
  constexpr DWORD kFlags = WC_COMPOSITECHECK | WC_NO_BEST_FIT_CHARS;
  const int size =
      ::WideCharToMultiByte(kCodePage936, kFlags, argument, length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  Text text(static_cast<std::size_t>(size), '\0');
  const int written = ::WideCharToMultiByte(kCodePage936, kFlags, argument, length, text.data(),
                                            size, nullptr, nullptr);
  text.resize(static_cast<std::size_t>(written > 0 ? written : 0));
  return text;
}

}  // namespace

std::vector<Text> ProgramArgumentsFrom(const wchar_t* commandLine) {
  int count = 0;
  const win32::UniqueArgv split(::CommandLineToArgvW(commandLine, &count));
  std::vector<Text> arguments;
  if (!split || count <= 1) return arguments;
  arguments.reserve(static_cast<std::size_t>(count - 1));
  for (int i = 1; i < count; ++i) arguments.push_back(ArgumentFromWide(split.get()[i]));
  return arguments;
}

std::vector<Text> CurrentProgramArguments() { return ProgramArgumentsFrom(::GetCommandLineW()); }
