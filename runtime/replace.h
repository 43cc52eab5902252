// The two replacement services the account file's conversion is built from.
// Positions are 1-based; the count defaults to all matches, and a count below 1 replaces nothing.
#pragma once

#include <climits>
#include <optional>

#include "platform/text/text.h"

inline constexpr int kReplaceAll = INT_MAX;

[[nodiscard]] Text ReplaceText(const Text& text, const Text& search,
                               const std::optional<Text>& replacement, int start = 1,
                               int count = kReplaceAll, bool caseSensitive = true);

[[nodiscard]] ByteSet ReplaceBytes(const ByteSet& source, const ByteSet& search,
                                   const std::optional<ByteSet>& replacement, int start = 1,
                                   int count = kReplaceAll);
