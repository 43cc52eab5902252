/*
 * Turns the text of a theme package into a Theme, one line at a time. ApplyThemePackage works on a
 * copy of the base, checks the format line, then hands each setting to ApplyLine, which finds the
 * key in a table and writes through the pointer to member stored there. The kind of that pointer
 * chooses between the colour and the number parser. A failure at any line drops the copy, so no
 * half-applied theme gets out.
 */
#include "platform/ui/theme.h"

#include <charconv>
#include <variant>

namespace ui {
namespace {

constexpr std::string_view kFirstLine = "tallowfen-theme 1";

using Setting = std::variant<Colour Theme::*, int Theme::*>;

// A new setting needs a row in the table and a Theme member of one of the two kinds in Setting;
// the parsing follows from the member's type.
struct Key {
  std::string_view name;
  Setting member;
};

// The package's vocabulary. The names are the package's and stay stable; the members may move.
constexpr Key kKeys[] = {
    {"window.background", &Theme::background},
    {"window.border", &Theme::border},
    {"caption.height", &Theme::captionHeight},
    {"caption.indent", &Theme::titleIndent},
    {"caption.title", &Theme::title},
    {"sysbutton.width", &Theme::sysButtonWidth},
    {"sysbutton.glyph", &Theme::sysGlyph},
    {"sysbutton.hover", &Theme::sysHover},
    {"sysbutton.pressed", &Theme::sysPressed},
    {"closebutton.hover", &Theme::closeHover},
    {"closebutton.pressed", &Theme::closePressed},
    {"closebutton.glyph.hot", &Theme::closeGlyphHot},
    {"show.fade.ms", &Theme::fadeMs},
    {"text", &Theme::text},
    {"text.disabled", &Theme::disabledText},
    {"accent", &Theme::accent},
    {"corner.radius", &Theme::cornerRadius},
    {"button.face", &Theme::buttonFace},
    {"button.hover", &Theme::buttonHover},
    {"button.pressed", &Theme::buttonPressed},
    {"button.border", &Theme::buttonBorder},
    {"field.face", &Theme::fieldFace},
    {"field.border", &Theme::fieldBorder},
    {"field.arrow", &Theme::arrow},
    {"list.background", &Theme::listBackground},
    {"list.selected", &Theme::listSelected},
    {"list.selected.text", &Theme::listSelectedText},
};

std::string_view Trim(std::string_view text) noexcept {
  // The carriage return counts as blank so that lines ending in CR LF read the same as those
  // ending in LF.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<int> HexDigit(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// Takes two digits a channel, in either case: 2F7CE0 gives 2 * 16 + 15 = 47, then 124 and 224.
std::optional<Colour> ParseColour(std::string_view value) noexcept {
  if (value.size() != 6) return std::nullopt;
  std::uint8_t channels[3] = {};
  for (int i = 0; i < 3; ++i) {
    const auto high = HexDigit(value[2 * i]);
    const auto low = HexDigit(value[2 * i + 1]);
    if (!high || !low) return std::nullopt;
    channels[i] = static_cast<std::uint8_t>(*high * 16 + *low);
  }
  return Colour{channels[0], channels[1], channels[2]};
}

// Metrics are small and never negative; anything past a few thousand is a broken package.
std::optional<int> ParseNumber(std::string_view value) noexcept {
  int number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // from_chars stops at the first character that is no digit, so the end is checked too: "12px"
  // fails here, as do an empty value and one too big for an int.
  if (error != std::errc{} || end != value.data() + value.size()) return std::nullopt;
  if (number < 0 || number > 10000) return std::nullopt;
  return number;
}

bool ApplyLine(Theme& theme, std::string_view line) noexcept {
  const auto equals = line.find('=');
  // A line without '=' rejects the package, whereas an unknown key with any value passes.
  if (equals == std::string_view::npos) return false;
  const std::string_view name = Trim(line.substr(0, equals));
  const std::string_view value = Trim(line.substr(equals + 1));
  for (const Key& key : kKeys) {
    if (key.name != name) continue;
    if (const auto* colour = std::get_if<Colour Theme::*>(&key.member)) {
      const auto parsed = ParseColour(value);
      if (!parsed) return false;
      // A key given twice keeps its last value.
      theme.*(*colour) = *parsed;
    } else {
      const auto parsed = ParseNumber(value);
      if (!parsed) return false;
      theme.*std::get<int Theme::*>(key.member) = *parsed;
    }
    return true;
  }
  return true;  // a key of a later version
}

}  // namespace

std::optional<Theme> ApplyThemePackage(const Theme& base, std::string_view package) {
  Theme theme = base;
  bool first = true;
  while (!package.empty()) {
    const auto end = package.find('\n');
    // Without a newline, end is npos and substr takes all the rest, so the last line needs no line
    // break.
    const std::string_view raw = package.substr(0, end);
    package = end == std::string_view::npos ? std::string_view{} : package.substr(end + 1);
    const std::string_view line = Trim(raw);
    if (first) {
      // Checked before blank lines and comments are skipped, so neither may come ahead of the
      // format line.
      if (line != kFirstLine) return std::nullopt;
      first = false;
      continue;
    }
    // Only a ';' at the start makes a comment. In "caption.height = 30 ; tall" it belongs to the
    // value, and the package is rejected.
    if (line.empty() || line.front() == ';') continue;
    if (!ApplyLine(theme, line)) return std::nullopt;
  }
  // Still set only when the package was empty.
  if (first) return std::nullopt;
  return theme;
}

}  // namespace ui
