// The data the program carries in its own file as RCDATA resources: the theme packages and the
// launch button's icon.
#pragma once

#include "platform/text/text.h"

// A copy of the resource's bytes; empty when it is missing.
[[nodiscard]] ByteSet CarriedData(int resourceId) noexcept;
