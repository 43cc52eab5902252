// The program's own arguments in the form the Steam client is handed them: each preceded by one
// blank, no quotes.
#pragma once

#include <vector>

#include "platform/text/text.h"

[[nodiscard]] Text JoinForwardedArguments(const std::vector<Text>& programArguments);
