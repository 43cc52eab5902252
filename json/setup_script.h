// The script every JSON document loads into its engine once, at construction: the get__count
// helper and json2.js, carried in the program (json2.js is taken from the system at build time).
#pragma once

#include "platform/text/text.h"

// The get__count line, a carriage return and line feed, then json2.js with CR LF line ends.
[[nodiscard]] Text SetupScript();
