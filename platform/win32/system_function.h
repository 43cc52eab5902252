// Functions of the system's libraries that only some commands need, loaded when first asked
// for: a program then starts without the shell's and COM's libraries, which under Wine cost more
// to load than a whole command of the command line or the window's first paint. Libraries come
// from the system folder alone and stay loaded until the process ends.
#pragma once

#include <windows.h>

namespace win32 {

// The function `name` of the system library `library` (for example L"ole32.dll") as a pointer
// of type F; null when either is missing.
template <typename F>
[[nodiscard]] F* SystemFunction(const wchar_t* library, const char* name) noexcept {
  HMODULE module = GetModuleHandleW(library);
  if (!module) module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!module) return nullptr;
  // Through the generic function pointer type, as GetProcAddress's result is meant to be cast.
  return reinterpret_cast<F*>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace win32
