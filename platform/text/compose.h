// Canonical composition of UTF-16 text: a letter followed by combining marks becomes the
// precomposed character wherever Unicode has one ("e" and U+0301 become "é"). Code page 936
// holds precomposed letters only, so texts are composed before they are converted to it, or the
// mark would turn into "?" beside a bare letter. This is the composition half of NFC applied to
// the text as given (no decomposition first), as Windows' WC_COMPOSITECHECK does.
#pragma once

#include <string>
#include <string_view>

[[nodiscard]] std::u16string ComposeCanonical(std::u16string_view text);
// The same, in place: a text that is already composed is left as it is, without a copy.
void ComposeCanonicalInPlace(std::u16string& text);
