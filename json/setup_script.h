// The scripts every JSON document loads into its engine once, at construction: the get__count
// helper and json2.js, carried in the program (json2.js is taken from the system at build time),
// and around them the two steps that give the document json2.js's results at the engine's speed.
#pragma once

#include "platform/text/text.h"

// The get__count line, a carriage return and line feed, then json2.js with CR LF line ends.
[[nodiscard]] Text SetupScript();

// Run before SetupScript: puts the engine's own JSON aside, so that json2.js defines its parse and
// stringify on a fresh JSON object.
[[nodiscard]] Text JsonAsideScript();

// Run after SetupScript: the engine's JSON comes back with parse and stringify that give
// json2.js's results, and the engine's inherited __proto__ accessor is removed. Fails when
// json2.js defined nothing.
[[nodiscard]] Text DocumentJsonScript();
