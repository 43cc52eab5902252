// The Steam client writes its account file in its own key-value layout; a fixed chain of byte
// replacements turns that layout into JSON text that the JSON document can load.
#pragma once

#include "platform/text/text.h"

namespace catalogue {

// The six replacements, with the result of making them in order, each over the whole result of
// the one before; they are made in fewer passes, each result replacing the text before it, the
// file's bytes included, so no more than two copies are held.
[[nodiscard]] ByteSet VdfToJsonText(ByteSet text);

}  // namespace catalogue
