#include "app/program_arguments.h"

#include <windows.h>
#include <shellapi.h>

#include <cwchar>

#include "platform/text/codepage.h"
#include "platform/win32/handles.h"
#include "platform/win32/system_function.h"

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

// The first word is the program's path: in quotes, it runs to the closing quote (or to the end);
// otherwise to the first space or tab.
bool NamesOnlyTheProgram(std::wstring_view commandLine) {
  constexpr std::wstring_view kBlanks = L" \t";
  std::size_t afterFirstWord = 0;
  if (!commandLine.empty() && commandLine.front() == L'"') {
    afterFirstWord = commandLine.find(L'"', 1);
    if (afterFirstWord == std::wstring_view::npos) return true;
    ++afterFirstWord;
  } else {
    afterFirstWord = commandLine.find_first_of(kBlanks);
    if (afterFirstWord == std::wstring_view::npos) return true;
  }
  return commandLine.find_first_not_of(kBlanks, afterFirstWord) == std::wstring_view::npos;
}

// A program started without arguments, as from its icon, needs no split and so not the shell's
// library, whose loading is much of a start's time under Wine.
std::vector<Text> ProgramArgumentsFrom(const wchar_t* commandLine) {
  std::vector<Text> arguments;
  if (NamesOnlyTheProgram(commandLine)) return arguments;
  auto* const commandLineToArgv =
      win32::SystemFunction<decltype(CommandLineToArgvW)>(L"shell32.dll", "CommandLineToArgvW");
  if (commandLineToArgv == nullptr) return arguments;
  int count = 0;
  const win32::UniqueArgv split(commandLineToArgv(commandLine, &count));
  if (!split || count <= 1) return arguments;
  arguments.reserve(static_cast<std::size_t>(count - 1));
  for (int i = 1; i < count; ++i) arguments.push_back(ArgumentFromWide(split.get()[i]));
  return arguments;
}

std::vector<Text> CurrentProgramArguments() { return ProgramArgumentsFrom(::GetCommandLineW()); }
