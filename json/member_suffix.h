// The member suffixes a document's writes are built from: what follows the variable's name in
// a member expression. Only the forms that path expressions are made of count (dot names,
// bracket-quoted names with their escapes, numeric indexes), so a suffix handed to the public
// write steps can address a member and nothing else.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/text/text.h"

// Where the suffix's last group begins (the "." of a dot name or the "[" of an index), or
// npos when the text is not a member suffix: one dot name first, then any of the three groups.
[[nodiscard]] std::size_t LastGroupOfMemberSuffix(std::string_view suffix);

// A script condition that holds when every group of the suffix before its last (and the last
// too, with throughLast) names an own member of what the object expression and the groups
// before it reach. An inherited member ("constructor", "__proto__") leads to the engine's own
// objects, which a write or a deletion by path must never reach. Empty when the text is not a
// member suffix.
[[nodiscard]] Text OwnMembersCondition(std::string_view object, std::string_view suffix,
                                       bool throughLast);
