/*
 * Finds a usable face by having GDI enumerate fonts on a screen DC, the callbacks writing their
 * result through the LPARAM into the caller's local. The search by character set runs only when
 * every named probe misses.
 */
#include "platform/ui/chinese_face.h"

#include <windows.h>

#include "platform/win32/handles.h"

namespace ui {
namespace {

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  // Zero ends the enumeration: one hit is enough.
  return 0;
}

int CALLBACK NoteFirstFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM face) {
  // Vertical variants ("@face") lay text sideways.
  if (font->lfFaceName[0] == L'@') return 1;
  *reinterpret_cast<std::wstring*>(face) = font->lfFaceName;
  return 0;
}

bool FaceInstalled(HDC dc, const std::wstring& face) noexcept {
  // An empty name would make GDI list every face and so count as found; one of 32 characters or
  // more would be cut to 31 and could match another face.
  if (face.empty() || face.size() >= LF_FACESIZE) return false;
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  face.copy(query.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  ::EnumFontFamiliesExW(dc, &query, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

}  // namespace

std::wstring InstalledChineseFace(const std::wstring& wanted) {
  const win32::WindowDc screen(nullptr);
  if (!screen) return wanted;
  if (FaceInstalled(screen.get(), wanted)) return wanted;
  static const wchar_t* const kKnownFaces[] = {
      L"Microsoft YaHei",
      L"Microsoft YaHei UI",
      L"宋体",
      L"SimSun",
      L"NSimSun",
      L"WenQuanYi Micro Hei",
      L"Noto Sans CJK SC",
      L"Source Han Sans SC",
      L"Droid Sans Fallback",
  };
  for (const wchar_t* face : kKnownFaces) {
    if (FaceInstalled(screen.get(), face)) return face;
  }
  // The face name stays empty, so families are matched by character set alone.
  LOGFONTW query{};
  query.lfCharSet = GB2312_CHARSET;
  std::wstring any;
  ::EnumFontFamiliesExW(screen.get(), &query, NoteFirstFace, reinterpret_cast<LPARAM>(&any), 0);
  return any.empty() ? wanted : any;
}

}  // namespace ui
