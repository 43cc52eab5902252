// The texts the script component makes of numbers and values: a script result as the automation
// variant conversion writes it, and the plain decimals of the error report. Apart from the
// component so that the digit rules can be checked on their own.
#pragma once

#include "platform/script/script_value.h"
#include "platform/text/text.h"

// A string as it is, "真" or "假" for a boolean, a number in variant form, a Number, String or
// Boolean object as the value it wraps, any other object as the script's own string of it; no
// value, null or a failed conversion give empty text.
[[nodiscard]] Text VariantText(const ScriptValue& value);

// At most 15 significant digits, no trailing zeros; exponent form ("1E+21", "1E-07") where the
// decimal exponent is below -4 or above 14.
[[nodiscard]] Text VariantNumberText(double number);

// Fixed-point with six decimals, then trailing zeros and a trailing point removed: 3, 2.5.
[[nodiscard]] Text ReportNumberText(double number);
