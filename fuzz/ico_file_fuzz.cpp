// Picking a picture from an ICO file: the first byte is the wanted size, the
// rest the file. A picked picture is one the directory lists, and its bytes lie
// wholly inside the file.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "fuzz/fuzz_check.h"
#include "platform/ui/ico_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int wanted = data[0];
  const ByteSet file(data + 1, data + size);
  const std::optional<ui::IcoPicture> picked = ui::PickIcoPicture(file, wanted);
  if (!picked) return 0;

  FUZZ_CHECK(picked->size > 0);
  FUZZ_CHECK(picked->offset <= file.size() && picked->size <= file.size() - picked->offset);
  FUZZ_CHECK(picked->width >= 1 && picked->width <= 256 && picked->height >= 1 &&
             picked->height <= 256);

  // The directory entry it came from: 16 bytes each after the 6-byte header.
  const std::size_t count = file[4] | std::size_t{file[5]} << 8;
  bool listed = false;
  for (std::size_t i = 0; i < count && !listed; ++i) {
    const std::size_t entry = 6 + 16 * i;
    const std::size_t offset = file[entry + 12] | std::size_t{file[entry + 13]} << 8 |
                               std::size_t{file[entry + 14]} << 16 |
                               std::size_t{file[entry + 15]} << 24;
    const int width = file[entry] == 0 ? 256 : file[entry];
    listed = offset == picked->offset && width == picked->width;
  }
  FUZZ_CHECK(listed);
  return 0;
}
