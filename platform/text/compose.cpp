#include "platform/text/compose.h"

#include <algorithm>
#include <cstdint>

namespace {

struct CompositionPair {
  std::uint16_t first;
  std::uint16_t second;
  std::uint16_t composed;
};

struct CombiningClassRun {
  std::uint16_t first;
  std::uint16_t last;
  std::uint8_t combiningClass;
};

#include "platform/text/composition_table.inc"

// Hangul syllables compose by arithmetic rather than from a table.
constexpr char16_t kSyllableBase = 0xAC00;
constexpr char16_t kLeadBase = 0x1100;
constexpr char16_t kVowelBase = 0x1161;
constexpr char16_t kTrailBase = 0x11A7;
constexpr int kLeadCount = 19;
constexpr int kVowelCount = 21;
constexpr int kTrailCount = 28;
constexpr int kSyllableCount = kLeadCount * kVowelCount * kTrailCount;

// One bit for each UTF-16 unit of the Basic Multilingual Plane.
struct UnitSet {
  std::uint64_t words[0x10000 / 64] = {};
  char16_t lowest = 0xFFFF;  // below it the set holds nothing: ASCII and Latin-1 go by at once

  constexpr void Add(char16_t unit) noexcept {
    words[unit / 64] |= std::uint64_t{1} << (unit % 64);
    if (unit < lowest) lowest = unit;
  }
  constexpr bool Has(char16_t unit) const noexcept {
    return unit >= lowest && ((words[unit / 64] >> (unit % 64)) & 1) != 0;
  }
};

// The characters that can join the one before it: the second of a table pair, a Hangul vowel or
// trailing consonant. A text with none of them is already composed.
constexpr UnitSet JoiningUnits() noexcept {
  UnitSet set;
  for (char16_t unit = kVowelBase; unit < kVowelBase + kVowelCount; ++unit) set.Add(unit);
  for (char16_t unit = kTrailBase + 1; unit < kTrailBase + kTrailCount; ++unit) set.Add(unit);
  for (const CompositionPair& pair : kCompositionPairs) set.Add(pair.second);
  return set;
}

// Those, and every character of a combining class other than 0. Any other character is a
// starter that joins nothing before it, which the pass can tell without a table search.
constexpr UnitSet TakingPartUnits() noexcept {
  UnitSet set = JoiningUnits();
  for (const CombiningClassRun& run : kCombiningClasses) {
    for (std::uint32_t unit = run.first; unit <= run.last; ++unit) {
      set.Add(static_cast<char16_t>(unit));
    }
  }
  return set;
}

constexpr UnitSet kJoiningUnits = JoiningUnits();
constexpr UnitSet kTakingPartUnits = TakingPartUnits();

bool CanJoinPrevious(char16_t unit) noexcept { return kJoiningUnits.Has(unit); }

bool IsSurrogate(char16_t unit) noexcept { return unit >= 0xD800 && unit <= 0xDFFF; }

int CombiningClass(char16_t unit) noexcept {
  const auto* end = std::end(kCombiningClasses);
  const auto* run =
      std::upper_bound(std::begin(kCombiningClasses), end, unit,
                       [](char16_t u, const CombiningClassRun& r) { return u < r.first; });
  if (run == std::begin(kCombiningClasses)) return 0;
  --run;
  return unit <= run->last ? run->combiningClass : 0;
}

char16_t Composed(char16_t first, char16_t second) noexcept {
  if (first >= kLeadBase && first < kLeadBase + kLeadCount && second >= kVowelBase &&
      second < kVowelBase + kVowelCount) {
    return static_cast<char16_t>(
        kSyllableBase + ((first - kLeadBase) * kVowelCount + (second - kVowelBase)) * kTrailCount);
  }
  if (first >= kSyllableBase && first < kSyllableBase + kSyllableCount &&
      (first - kSyllableBase) % kTrailCount == 0 && second > kTrailBase &&
      second < kTrailBase + kTrailCount) {
    return static_cast<char16_t>(first + (second - kTrailBase));
  }
  const auto* end = std::end(kCompositionPairs);
  const auto* pair =
      std::lower_bound(std::begin(kCompositionPairs), end, std::pair{first, second},
                       [](const CompositionPair& p, const std::pair<char16_t, char16_t>& key) {
                         return p.first != key.first ? p.first < key.first : p.second < key.second;
                       });
  return pair != end && pair->first == first && pair->second == second ? pair->composed
                                                                       : char16_t{0};
}

}  // namespace

void ComposeCanonicalInPlace(std::u16string& text) {
  if (std::any_of(text.begin(), text.end(), CanJoinPrevious)) text = ComposeCanonical(text);
}

// A mark joins the last starter unless something between them blocks it: a character of class 0,
// or one of the same or a higher class than the mark. Characters outside the Basic Multilingual
// Plane pass unchanged and block, as none of them composes with what our table holds.
std::u16string ComposeCanonical(std::u16string_view text) {
  if (std::none_of(text.begin(), text.end(), CanJoinPrevious)) return std::u16string(text);
  std::u16string out;
  out.reserve(text.size());
  std::size_t starter = std::u16string::npos;
  int lastClass = 0;  // class of the last character kept after the starter; 0: none (adjacent)
  for (const char16_t unit : text) {
    if (IsSurrogate(unit)) {
      out.push_back(unit);
      starter = std::u16string::npos;
      continue;
    }
    if (!kTakingPartUnits.Has(unit)) {
      out.push_back(unit);
      starter = out.size() - 1;
      lastClass = 0;
      continue;
    }
    const int unitClass = CombiningClass(unit);
    if (starter != std::u16string::npos) {
      const bool adjacent = starter + 1 == out.size();
      if (adjacent || (lastClass != 0 && lastClass < unitClass)) {
        if (const char16_t composed = Composed(out[starter], unit)) {
          out[starter] = composed;
          continue;
        }
      }
    }
    out.push_back(unit);
    if (unitClass == 0) {
      starter = out.size() - 1;
      lastClass = 0;
    } else {
      lastClass = unitClass;
    }
  }
  return out;
}
