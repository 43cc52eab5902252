/*
 * Builds a shortcut's file name from two untrusted-length strings in a fixed order: replace
 * refused characters, trim, join, shorten, trim again, then guard against empty and device names.
 * The order matters, since shortening can expose a new blank or dot at the end and the device test
 * must see the final stem.
 */
#include "cli/shortcut_name.h"

#include <algorithm>
#include <array>

#include "platform/text/codepage.h"

namespace cli {
namespace {

// Bytes of UTF-8, well short of the 255 UTF-16 units one name may hold.
constexpr std::size_t kMaxStemBytes = 150;

std::string SafeCharacters(std::string_view utf8) {
  // The trip through UTF-16 and back comes first, so the later byte-wise cut works on the
  // converter's own UTF-8.
  std::string text = Utf8FromWide(WideFromUtf8(utf8));
  for (char& c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F ||
        std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) {
      c = '_';
    }
  }
  return text;
}

std::string Trimmed(std::string text) {
  const auto trimmed = [](char c) { return c == ' ' || c == '.'; };
  while (!text.empty() && trimmed(text.back())) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && trimmed(text[start])) ++start;
  return text.substr(start);
}

// Cut at a character boundary: a UTF-8 continuation byte never starts the cut-off part.
std::string Shortened(std::string text) {
  if (text.size() <= kMaxStemBytes) return text;
  // If a three-byte character fills bytes 148 to 150, byte 150 is a continuation, so the cut moves
  // back to 148 and drops the character whole.
  std::size_t cut = kMaxStemBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
  return text;
}

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c; }

bool IsDeviceName(std::string_view stem) {
  // Only the part before the first dot counts: "aux.b" is tested as "AUX" and becomes
  // "_aux.b.lnk".
  std::string base(stem.substr(0, stem.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  std::transform(base.begin(), base.end(), base.begin(), UpperAscii);
  static constexpr std::array<std::string_view, 4> kPlain = {"CON", "PRN", "AUX", "NUL"};
  if (std::find(kPlain.begin(), kPlain.end(), base) != kPlain.end()) return true;
  return base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) &&
         base[3] >= '1' && base[3] <= '9';
}

}  // namespace

std::string ShortcutFileName(std::string_view personaName, std::string_view accountName) {
  const std::string persona = Trimmed(SafeCharacters(personaName));
  const std::string account = SafeCharacters(accountName);
  std::string stem = persona.empty() ? account : persona + " (" + account + ")";
  stem = Trimmed(Shortened(std::move(stem)));
  // Reached when the nickname trims away to nothing and the account name is empty or only blanks
  // and dots.
  if (stem.empty()) stem = "steam account";
  if (IsDeviceName(stem)) stem.insert(0, "_");
  return stem + ".lnk";
}

}  // namespace cli
