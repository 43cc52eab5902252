#include "platform/text/codepage.h"

#include <windows.h>

#include <climits>

// Code page 936 by name, never CP_ACP: the program's texts are GBK whatever the system's ANSI
// code page is. The system's own rules give "?" for a malformed sequence.
std::u16string WideFromCp936(std::string_view cp936) {
  if (cp936.empty() || cp936.size() > INT_MAX) return {};
  const int length = static_cast<int>(cp936.size());
  const int needed = MultiByteToWideChar(kCodePage936, 0, cp936.data(), length, nullptr, 0);
  if (needed <= 0) return {};
  std::u16string out(static_cast<std::size_t>(needed), u'\0');
  const int written = MultiByteToWideChar(kCodePage936, 0, cp936.data(), length,
                                          reinterpret_cast<wchar_t*>(out.data()), needed);
  out.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
  return out;
}

// WC_NO_BEST_FIT_CHARS: a character GBK lacks becomes "?" rather than a look-alike (best fit
// would turn, say, a full-width or accented letter into a plain ASCII one, which changes what a
// path or command line means).
Text Cp936FromWide(std::u16string_view wide) {
  if (wide.empty() || wide.size() > INT_MAX) return {};
  const auto* source = reinterpret_cast<const wchar_t*>(wide.data());
  const int length = static_cast<int>(wide.size());
  const int needed = WideCharToMultiByte(kCodePage936, WC_NO_BEST_FIT_CHARS, source, length,
                                         nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return {};
  Text out(static_cast<std::size_t>(needed), '\0');
  const int written = WideCharToMultiByte(kCodePage936, WC_NO_BEST_FIT_CHARS, source, length,
                                          out.data(), needed, nullptr, nullptr);
  out.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
  return out;
}
