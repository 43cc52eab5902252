// Laying out a document's compact JSON text for reading is the script component's formatter's
// job; the document hands its text over through this one function.
#pragma once

#include "platform/text/text.h"

// The text laid out by the formatter with its default mode and style, or empty text when the
// formatter cannot give it.
[[nodiscard]] Text LaidOutText(const Text& compactJson);
