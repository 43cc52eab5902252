/*
 * Builds a program path that doesn't depend on the current folder, or returns an empty one. A full
 * steamExe is returned at once; for the rest steamPath must itself be full, and the form of
 * steamExe decides whether the root or the whole folder goes before it.
 */
#include "steam/client_program.h"

namespace steam {
namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

bool IsDriveLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

bool NamesDrive(std::u16string_view path) {
  return path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == u':';
}

// "C:\..." and "\\server\..." (the latter also "\\?\..." and "\\.\...") name one file wherever
// the tool runs.
bool IsFullPath(std::u16string_view path) {
  if (NamesDrive(path)) return path.size() >= 3 && IsSeparator(path[2]);
  return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

// The part of a full path a rooted path is read against: "C:" or "\\server\share".
std::u16string_view RootOf(std::u16string_view fullPath) {
  if (NamesDrive(fullPath)) return fullPath.substr(0, 2);
  std::size_t separators = 0;
  // The second separator after the leading pair ends the share: "\\srv\games\Steam" gives
  // "\\srv\games".
  for (std::size_t i = 2; i < fullPath.size(); ++i) {
    if (IsSeparator(fullPath[i]) && ++separators == 2) return fullPath.substr(0, i);
  }
  return fullPath;
}

bool SameDriveLetter(char16_t a, char16_t b) {
  const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 0x20) : c; };
  return upper(a) == upper(b);
}

std::u16string Joined(std::u16string_view folder, std::u16string_view relative) {
  std::u16string path(folder);
  if (!path.empty() && !IsSeparator(path.back())) path += u'\\';
  path += relative;
  return path;
}

}  // namespace

std::u16string ClientProgramPath(std::u16string_view steamExe, std::u16string_view steamPath) {
  if (steamExe.empty() || IsFullPath(steamExe)) return std::u16string(steamExe);
  if (!IsFullPath(steamPath)) return {};
  // Two leading separators were caught as a full path above, so this is a single one: "\a.exe"
  // with "D:\Games" gives "D:\a.exe".
  if (IsSeparator(steamExe[0])) return std::u16string(RootOf(steamPath)) += steamExe;
  if (NamesDrive(steamExe)) {
    if (!NamesDrive(steamPath) || !SameDriveLetter(steamExe[0], steamPath[0])) return {};
    // The drive is dropped before joining: "C:a.exe" with "c:\Steam" gives "c:\Steam\a.exe".
    return Joined(steamPath, steamExe.substr(2));
  }
  return Joined(steamPath, steamExe);
}

}  // namespace steam
