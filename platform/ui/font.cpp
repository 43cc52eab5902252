#include "platform/ui/font.h"

#include <utility>
#include <vector>

#include "platform/ui/dpi.h"
#include "platform/win32/handles.h"

namespace ui::detail {
namespace {

struct FontState {
  std::wstring wantedFace = L"\u5FAE\u8F6F\u96C5\u9ED1";  // 微软雅黑
  std::wstring face;                                     // resolved lazily
  int sizeAt96 = 12;
  BYTE quality = CLEARTYPE_QUALITY;
  std::vector<std::pair<int, win32::UniqueFont>> byDpi;
};

// Never destroyed: the program's clean-up at exit runs after the statics made since it was
// registered are gone, and releases the fonts itself (ReleaseKitFonts).
FontState& State() noexcept {
  static FontState* const state = new FontState();
  return *state;
}

BYTE QualityForHint(int hint) noexcept {
  switch (hint) {
    case 1:
    case 2:
      return NONANTIALIASED_QUALITY;
    case 3:
    case 4:
      return ANTIALIASED_QUALITY;
    case 5:
      return CLEARTYPE_QUALITY;
    default:
      return DEFAULT_QUALITY;
  }
}

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

int CALLBACK NoteFirstFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM face) {
  // Vertical variants ("@face") lay text sideways.
  if (font->lfFaceName[0] == L'@') return 1;
  *reinterpret_cast<std::wstring*>(face) = font->lfFaceName;
  return 0;
}

bool FaceInstalled(HDC dc, const std::wstring& face) noexcept {
  if (face.empty() || face.size() >= LF_FACESIZE) return false;
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  face.copy(query.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  ::EnumFontFamiliesExW(dc, &query, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

// Where the wanted face is missing (a Western Windows, Wine) the text is Chinese, so a face that
// carries those glyphs is taken instead, best known faces first, else any face the system lists
// for the GB2312 character set. Left to the font mapper, GDI may pick a face that draws boxes.
std::wstring ResolveFace(const std::wstring& wanted) {
  const win32::WindowDc screen(nullptr);
  if (!screen) return wanted;
  if (FaceInstalled(screen.get(), wanted)) return wanted;
  static const wchar_t* const kFallbacks[] = {
      L"Microsoft YaHei", L"Microsoft YaHei UI", L"\u5B8B\u4F53" /* 宋体 */, L"SimSun",
      L"WenQuanYi Micro Hei", L"Noto Sans CJK SC", L"Source Han Sans SC", L"Droid Sans Fallback",
  };
  for (const wchar_t* face : kFallbacks) {
    if (FaceInstalled(screen.get(), face)) return face;
  }
  LOGFONTW query{};
  query.lfCharSet = GB2312_CHARSET;
  std::wstring any;
  ::EnumFontFamiliesExW(screen.get(), &query, NoteFirstFace, reinterpret_cast<LPARAM>(&any), 0);
  return any.empty() ? wanted : any;
}

}  // namespace

void SetKitFont(const std::wstring& face, int sizeAt96, int renderingHint) noexcept {
  FontState& state = State();
  try {
    state.wantedFace = face;
    state.face.clear();
  } catch (...) {
    // Out of memory: keep the previous face.
  }
  state.sizeAt96 = sizeAt96 > 0 ? sizeAt96 : 12;
  state.quality = QualityForHint(renderingHint);
  state.byDpi.clear();
}

std::wstring KitFontFace() noexcept {
  FontState& state = State();
  try {
    if (state.face.empty()) state.face = ResolveFace(state.wantedFace);
    return state.face;
  } catch (...) {
    return {};
  }
}

HFONT KitFont(int dpi) noexcept {
  FontState& state = State();
  for (const auto& [fontDpi, font] : state.byDpi) {
    if (fontDpi == dpi) return font.get();
  }
  const std::wstring face = KitFontFace();
  LOGFONTW font{};
  font.lfHeight = -Scale(state.sizeAt96, dpi);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = GB2312_CHARSET;
  font.lfOutPrecision = OUT_TT_PRECIS;
  font.lfQuality = state.quality;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
  face.copy(font.lfFaceName, LF_FACESIZE - 1);
  win32::UniqueFont made(::CreateFontIndirectW(&font));
  if (!made) return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  try {
    state.byDpi.emplace_back(dpi, std::move(made));
    return state.byDpi.back().second.get();
  } catch (...) {
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  }
}

void ReleaseKitFonts() noexcept { State().byDpi.clear(); }

}  // namespace ui::detail
