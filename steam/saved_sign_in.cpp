#include "steam/saved_sign_in.h"

#include <array>
#include <optional>
#include <vector>

#include "platform/text/ascii_case.h"
#include "vdf/vdf_text.h"

namespace steam {
namespace {

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

// The name is UTF-8, where no byte of a longer sequence is an ASCII letter.
std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAsciiLetter(c);
  return lower;
}

// Whether a counting AlwaysShowUserChooser "1" stands in section or below it.
bool HoldsUserChooser(const vdf::Node& section) {
  for (const vdf::Node& child : section.Children()) {
    if (!child.Counts()) continue;
    if (child.IsSection()) {
      if (HoldsUserChooser(child)) return true;
    } else if (child.Value() == "1" &&
               vdf::EqualsIgnoringAsciiCase(child.Key(), "AlwaysShowUserChooser")) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes) noexcept {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc = kCrcTable[(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^ (crc >> 8);
  }
  return crc ^ 0xFFFFFFFFu;
}

std::string ConnectCacheKey(std::string_view accountName) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::uint32_t crc = Crc32(accountName);
  std::string key;
  do {
    key.insert(key.begin(), kDigits[crc & 0xF]);
    crc >>= 4;
  } while (crc != 0);
  return key + "1";
}

SavedSignIns SavedSignIns::FromLocalConfig(std::string bytes, vdf::System system) {
  SavedSignIns saved;
  const std::optional<vdf::Document> document =
      vdf::Document::Read(std::move(bytes), nullptr, system);
  if (!document) return saved;
  static constexpr std::string_view kPath[] = {"MachineUserConfigStore", "Software", "Valve",
                                               "Steam", "ConnectCache"};
  std::vector<const vdf::Node*> sections = {&document->Root()};
  for (const std::string_view step : kPath) {
    std::vector<const vdf::Node*> next;
    for (const vdf::Node* section : sections) {
      for (const vdf::Node* child : section->FindEvery(step)) {
        if (child->IsSection()) next.push_back(child);
      }
    }
    sections = std::move(next);
  }
  for (const vdf::Node* cache : sections) {
    for (const vdf::Node& entry : cache->Children()) {
      if (entry.Counts()) saved.keys_.insert(entry.Key());
    }
  }
  return saved;
}

bool SavedSignIns::For(std::string_view accountName, bool rememberPassword) const {
  if (!rememberPassword || keys_.empty()) return false;
  if (keys_.count(ConnectCacheKey(accountName)) != 0) return true;
  const std::string lower = LowerAscii(accountName);
  return lower != accountName && keys_.count(ConnectCacheKey(lower)) != 0;
}

bool HasSavedSignIn(std::string localConfigBytes, std::string_view accountName,
                    bool rememberPassword, vdf::System system) {
  if (!rememberPassword) return false;
  return SavedSignIns::FromLocalConfig(std::move(localConfigBytes), system)
      .For(accountName, rememberPassword);
}

bool AsksForAccountAtStart(std::string configBytes, vdf::System system) {
  const std::optional<vdf::Document> document =
      vdf::Document::Read(std::move(configBytes), nullptr, system);
  return document && HoldsUserChooser(document->Root());
}

}  // namespace steam
