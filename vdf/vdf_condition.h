// The conditions the client's files put after a key or value, such as [$WIN32], [!$OSX] or
// [$LINUX || $OSX], and whether one holds on a system.
#pragma once

#include <optional>
#include <string_view>

#include "vdf/vdf_document.h"

namespace vdf {

// Whether the condition between the brackets (the brackets excluded) holds on system; nothing
// when it does not read as names ($NAME), each perhaps negated (!), joined by && and ||.
[[nodiscard]] std::optional<bool> EvaluateCondition(std::string_view inside, System system);

}  // namespace vdf
