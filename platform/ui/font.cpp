/*
 * Makes the kit's GDI fonts on demand and keeps them in one shared state, by DPI. KitFont searches
 * that cache first; on a miss it resolves the face through KitFontFace, creates the font and
 * stores it. SetKitFont and ReleaseKitFonts empty the cache, so a handle obtained before either
 * call must be fetched again.
 */
#include "platform/ui/font.h"

#include <utility>
#include <vector>

#include "platform/fault/fault_boundary.h"
#include "platform/ui/chinese_face.h"
#include "platform/ui/dpi.h"
#include "platform/win32/handles.h"
#include "platform/win32/startup_phases.h"

namespace ui::detail {
namespace {

struct FontState {
  std::wstring wantedFace = L"\u5FAE\u8F6F\u96C5\u9ED1";  // 微软雅黑
  std::wstring face;                                      // resolved lazily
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

}  // namespace

void SetKitFont(const std::wstring& face, int sizeAt96, int renderingHint) noexcept {
  FontState& state = State();
  // Out of memory: keep the previous face.
  fault::GuardOperation([&] {
    state.wantedFace = face;
    // Empty means unresolved, so KitFontFace looks the face up again. Clearing comes after the
    // copy: if that throws, the old resolved face stays.
    state.face.clear();
  });
  state.sizeAt96 = sizeAt96 > 0 ? sizeAt96 : 12;
  state.quality = QualityForHint(renderingHint);
  state.byDpi.clear();
}

std::wstring KitFontFace() noexcept {
  FontState& state = State();
  return fault::GuardOperation(std::wstring(), [&] {
    if (state.face.empty()) state.face = InstalledChineseFace(state.wantedFace);
    return state.face;
  });
}

HFONT KitFont(int dpi) noexcept {
  FontState& state = State();
  for (const auto& [fontDpi, font] : state.byDpi) {
    if (fontDpi == dpi) return font.get();
  }
  const win32::StartupSpan span("fonts");
  const std::wstring face = KitFontFace();
  LOGFONTW font{};
  // Negative asks for character height, not cell height: size 12 at 144 DPI gives -18.
  font.lfHeight = -Scale(state.sizeAt96, dpi);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = GB2312_CHARSET;
  font.lfOutPrecision = OUT_TT_PRECIS;
  font.lfQuality = state.quality;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
  // Copies at most 31 characters; the zeroed LOGFONTW supplies the terminator.
  face.copy(font.lfFaceName, LF_FACESIZE - 1);
  win32::UniqueFont made(::CreateFontIndirectW(&font));
  if (!made) return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  const auto stockFont = [] { return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)); };
  // The cache takes ownership. If it cannot grow, the caller gets the stock font, which is not
  // cached, so a later call tries again.
  return fault::GuardOperation(stockFont, [&] {
    state.byDpi.emplace_back(dpi, std::move(made));
    return state.byDpi.back().second.get();
  });
}

// The settings and resolved face stay, so a later KitFont call can rebuild.
void ReleaseKitFonts() noexcept { State().byDpi.clear(); }

}  // namespace ui::detail
