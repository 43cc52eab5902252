#include "steam/account_name.h"

#include <string>

#include "platform/text/codepage.h"
#include "platform/text/compose.h"

namespace steam {

// The conversion turns a character the code page lacks into "?" and never into a look-alike, so
// a name is writable exactly when its converted text reads back as the composed one; a "?" that
// was typed reads back as itself.
std::optional<Text> WritableAccountName(std::u16string_view typed) {
  const std::u16string composed = ComposeCanonical(typed);
  Text name = Cp936FromWide(composed);
  if (WideFromCp936(name) != composed) return std::nullopt;
  return name;
}

}  // namespace steam
