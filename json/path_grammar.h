// The grammar that path expressions are written in, shared by the path steps that write them and
// the write steps that accept only what they write.
#pragma once

#include <cstddef>
#include <string_view>

// The most digits a numeric index may have: indexes up to 9,999,999. An index makes its array
// that long, and the engine's whole-array steps (a splice, a join, the JSON text of the array)
// walk every place, so a path's index sets how long they run and how much they write. Ten
// million places take about three seconds to splice and 50 MB of JSON text (some 250 MB at the
// peak): a third of the time-out and half of the heap, where ten times more would pass both. The
// largest array a document's text can hold (4 Mi characters, two per element) is five times
// shorter, so every element of a parsed document stays reachable.
inline constexpr std::size_t kMostIndexDigits = 7;

// One group of an index part at `at`: "[" digits "]" with at most kMostIndexDigits digits, or a
// name in the bracket form (['...'] with only \\ and \' escapes inside and no line break).
// Returns the length, 0 if none.
[[nodiscard]] std::size_t IndexGroupLength(std::string_view text, std::size_t at);

// The same with any number of digits: the groups a path is read with, before the limit.
[[nodiscard]] std::size_t IndexGroupShapeLength(std::string_view text, std::size_t at);
