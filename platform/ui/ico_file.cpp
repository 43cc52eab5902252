/*
 * Chooses one picture from the directory of an ICO file in memory, without decoding pixels. The
 * header and the directory's length are checked first, then one pass reads the entries, testing
 * each against the file's size before it competes with the best so far. The byte readers check no
 * bounds themselves and rely on those earlier size tests.
 */
#include "platform/ui/ico_file.h"

#include <cstdint>

namespace ui {
namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;

unsigned Word(const ByteSet& bytes, std::size_t at) noexcept {
  return static_cast<unsigned>(bytes[at]) | static_cast<unsigned>(bytes[at + 1]) << 8;
}

std::uint32_t DoubleWord(const ByteSet& bytes, std::size_t at) noexcept {
  return static_cast<std::uint32_t>(Word(bytes, at)) |
         static_cast<std::uint32_t>(Word(bytes, at + 2)) << 16;
}

// Whether `candidate` suits better than `best` for a picture of `wanted` pixels.
bool Better(const IcoPicture& candidate, const IcoPicture& best, int wanted) noexcept {
  const bool candidateFits = candidate.width >= wanted;
  const bool bestFits = best.width >= wanted;
  if (candidateFits != bestFits) return candidateFits;
  // Wanting 32 from widths 16, 48 and 64 gives 48; wanting 100 gives 64.
  if (candidate.width != best.width) {
    return candidateFits ? candidate.width < best.width : candidate.width > best.width;
  }
  // Strict, so of two equal entries the earlier in the file stays.
  return candidate.bitCount > best.bitCount;
}

}  // namespace

std::optional<IcoPicture> PickIcoPicture(const ByteSet& file, int wantedSize) noexcept {
  if (file.size() < kHeaderSize || Word(file, 0) != 0 || Word(file, 2) != 1) return std::nullopt;
  const std::size_t count = Word(file, 4);
  if (count == 0 || file.size() < kHeaderSize + count * kEntrySize) return std::nullopt;
  std::optional<IcoPicture> best;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = kHeaderSize + i * kEntrySize;
    IcoPicture picture;
    // One byte cannot hold 256, so the format stores it as 0.
    picture.width = file[entry] == 0 ? 256 : file[entry];
    picture.height = file[entry + 1] == 0 ? 256 : file[entry + 1];
    picture.bitCount = static_cast<int>(Word(file, entry + 6));
    picture.size = DoubleWord(file, entry + 8);
    picture.offset = DoubleWord(file, entry + 12);
    // The offset is tested first, so the unsigned subtraction cannot wrap. One bad entry rejects
    // the whole file, even after a good picture.
    if (picture.size == 0 || picture.offset > file.size() ||
        picture.size > file.size() - picture.offset) {
      return std::nullopt;
    }
    if (!best || Better(picture, *best, wantedSize)) best = picture;
  }
  return best;
}

}  // namespace ui
