#include "platform/text/codepage.h"

#include <windows.h>

#include <climits>

// Code page 936 by name, never CP_ACP: the program's texts are GBK whatever the system's ANSI
// code page is. The system's own rules give "?" for a malformed sequence.
// Each byte gives at most one UTF-16 unit (a pair gives one, as a malformed byte does), so one
// call into a buffer of that size does the work, where asking for the size first would walk the
// text twice. The size is asked for only where that bound would not fit an int.
std::u16string WideFromCp936(std::string_view cp936) {
  if (cp936.empty() || cp936.size() > INT_MAX) return {};
  const int length = static_cast<int>(cp936.size());
  {
    std::u16string out(cp936.size(), u'\0');
    const int written = MultiByteToWideChar(kCodePage936, 0, cp936.data(), length,
                                            reinterpret_cast<wchar_t*>(out.data()), length);
    if (written > 0) {
      out.resize(static_cast<std::size_t>(written));
      return out;
    }
  }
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
// Each UTF-16 unit gives at most two bytes (a surrogate gives one "?"), so the same one call
// does the work wherever twice the length fits an int.
Text Cp936FromWide(std::u16string_view wide) {
  if (wide.empty() || wide.size() > INT_MAX) return {};
  const auto* source = reinterpret_cast<const wchar_t*>(wide.data());
  const int length = static_cast<int>(wide.size());
  if (wide.size() <= INT_MAX / 2) {
    Text out(wide.size() * 2, '\0');
    const int written = WideCharToMultiByte(kCodePage936, WC_NO_BEST_FIT_CHARS, source, length,
                                            out.data(), length * 2, nullptr, nullptr);
    if (written > 0) {
      out.resize(static_cast<std::size_t>(written));
      return out;
    }
  }
  const int needed = WideCharToMultiByte(kCodePage936, WC_NO_BEST_FIT_CHARS, source, length,
                                         nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return {};
  Text out(static_cast<std::size_t>(needed), '\0');
  const int written = WideCharToMultiByte(kCodePage936, WC_NO_BEST_FIT_CHARS, source, length,
                                          out.data(), needed, nullptr, nullptr);
  out.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
  return out;
}
