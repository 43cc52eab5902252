// Reading a theme package: any bytes either load or are refused, never more.
// Whether a package loads depends on the package alone, not on the theme it is
// laid over; and laying a package a second time over what it made changes
// nothing, since it only sets what it names.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "fuzz/fuzz_check.h"
#include "platform/ui/theme.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto package = fuzz::AsText(data, size);
  const std::optional<ui::Theme> overDefault = ui::ApplyThemePackage(ui::Theme{}, package);

  ui::Theme other;
  other.background = {1, 2, 3};
  other.captionHeight = 7;
  other.listSelectedText = {4, 5, 6};
  const std::optional<ui::Theme> overOther = ui::ApplyThemePackage(other, package);
  FUZZ_CHECK(overDefault.has_value() == overOther.has_value());

  if (overDefault) {
    const std::optional<ui::Theme> again = ui::ApplyThemePackage(*overDefault, package);
    FUZZ_CHECK(again && *again == *overDefault);
  }
  return 0;
}
