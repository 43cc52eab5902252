#include "platform/text/codepage.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <memory>

namespace {

constexpr char16_t kUnknownWide = u'?';
constexpr char kUnknownByte = '?';

// Code page 936 as Windows has it: glibc's "CP936" table (GBK with the euro sign at 0x80; not
// GB18030, whose four-byte forms Windows doesn't read), plus the two things Windows adds to it.
// Windows gives 0xFF to U+F8F5, and every double-byte code GBK leaves unassigned to the private
// use area, counting up from U+E000: first the three user-defined areas (AAA1-AFFE, F8A1-FEFE,
// A140-A7A0), then the remaining gaps in byte order. The tables are built once, from iconv.
class Cp936Tables {
 public:
  Cp936Tables() {
    iconv_t cd = iconv_open("UTF-16LE", "CP936");
    if (cd != reinterpret_cast<iconv_t>(-1)) {
      for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
          if (trail == 0x7F) continue;
          const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
          Decoded(lead, trail) = DecodeOne(cd, bytes, 2);
        }
      }
      const char euro = static_cast<char>(0x80);
      euro_ = DecodeOne(cd, &euro, 1);
      iconv_close(cd);
    }
    AssignPrivateUse();
    for (unsigned b = 0; b < 0x80; ++b) encoded_[b] = static_cast<std::uint16_t>(b);
    if (euro_ != 0) encoded_[euro_] = 0x80;
    encoded_[kFfWide] = 0xFF;
    // Reverse in byte order, first code wins; glibc and Windows agree on every shared mapping.
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
      for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
        const char16_t wide = Decoded(lead, trail);
        if (wide != 0 && encoded_[wide] == 0) {
          encoded_[wide] = static_cast<std::uint16_t>((lead << 8) | trail);
        }
      }
    }
  }

  // 0 when the pair is not a character.
  [[nodiscard]] char16_t Pair(unsigned char lead, unsigned char trail) const noexcept {
    return decoded_[(lead - 0x81u) * 256u + trail];
  }
  [[nodiscard]] char16_t Euro() const noexcept { return euro_; }
  // A single byte below 0x100, a lead and trail byte from 0x8140 up, 0 when none.
  [[nodiscard]] std::uint16_t Code(char16_t wide) const noexcept { return encoded_[wide]; }

  static constexpr char16_t kFfWide = u'\uF8F5';

 private:
  char16_t& Decoded(unsigned lead, unsigned trail) {
    return decoded_[(lead - 0x81u) * 256u + trail];
  }

  static char16_t DecodeOne(iconv_t cd, const char* bytes, std::size_t size) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes);
    char out[8];
    char* outp = out;
    std::size_t inLeft = size, outLeft = sizeof out;
    if (iconv(cd, &in, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0 ||
        sizeof out - outLeft != 2) {
      return 0;
    }
    return static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                 (static_cast<unsigned char>(out[1]) << 8));
  }

  static bool ValidTrail(unsigned trail) { return trail >= 0x40 && trail <= 0xFE && trail != 0x7F; }

  void AssignPrivateUse() {
    char16_t next = u'\uE000';
    auto area = [&](unsigned leadFrom, unsigned leadTo, unsigned trailFrom, unsigned trailTo) {
      for (unsigned lead = leadFrom; lead <= leadTo; ++lead) {
        for (unsigned trail = trailFrom; trail <= trailTo; ++trail) {
          if (!ValidTrail(trail)) continue;
          Decoded(lead, trail) = next++;
        }
      }
    };
    area(0xAA, 0xAF, 0xA1, 0xFE);
    area(0xF8, 0xFE, 0xA1, 0xFE);
    area(0xA1, 0xA7, 0x40, 0xA0);
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
      for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
        if (ValidTrail(trail) && Decoded(lead, trail) == 0) Decoded(lead, trail) = next++;
      }
    }
  }

  std::array<char16_t, 126 * 256> decoded_{};
  std::array<std::uint16_t, 0x10000> encoded_{};
  char16_t euro_ = 0;
};

const Cp936Tables& Tables() {
  static const std::unique_ptr<const Cp936Tables> tables = std::make_unique<Cp936Tables>();
  return *tables;
}

}  // namespace

// Malformed input as MultiByteToWideChar treats it: a lead byte takes the byte after it along
// unless that byte is a NUL or missing, and a pair that is no character, or a lead byte left
// alone, becomes one "?".
std::u16string WideFromCp936(std::string_view cp936) {
  const Cp936Tables& tables = Tables();
  std::u16string out;
  out.reserve(cp936.size());
  const auto* p = reinterpret_cast<const unsigned char*>(cp936.data());
  const std::size_t n = cp936.size();
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      out.push_back(b);
    } else if (b == 0x80) {
      out.push_back(tables.Euro() != 0 ? tables.Euro() : kUnknownWide);
    } else if (b == 0xFF) {
      out.push_back(Cp936Tables::kFfWide);
    } else if (i + 1 < n && p[i + 1] != 0) {
      const char16_t wide = tables.Pair(b, p[i + 1]);
      out.push_back(wide != 0 ? wide : kUnknownWide);
      ++i;
    } else {
      out.push_back(kUnknownWide);
    }
  }
  return out;
}

// One UTF-16 unit at a time, as WideCharToMultiByte does for a double-byte code page: code page
// 936 has nothing outside the BMP, so a surrogate pair becomes "??" and a lone surrogate "?".
Text Cp936FromWide(std::u16string_view wide) {
  const Cp936Tables& tables = Tables();
  Text out;
  out.reserve(wide.size() * 2);
  for (const char16_t unit : wide) {
    const std::uint16_t code = unit == 0 ? 0 : tables.Code(unit);
    if (unit == 0) {
      out.push_back('\0');
    } else if (code == 0) {
      out.push_back(kUnknownByte);
    } else if (code < 0x100) {
      out.push_back(static_cast<char>(code));
    } else {
      out.push_back(static_cast<char>(code >> 8));
      out.push_back(static_cast<char>(code & 0xFF));
    }
  }
  return out;
}
