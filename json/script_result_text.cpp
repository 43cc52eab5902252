#include "json/script_result_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "json/number_text.h"

namespace {

void DropTrailingZeros(std::string& digits) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

}  // namespace

// A Number, String or Boolean object converts as the value it wraps, as the variant conversion
// takes an object's value before its text.
Text VariantText(const ScriptValue& value) {
  ScriptValueKind kind = value.kind;
  if (kind == ScriptValueKind::Object && value.wraps != ScriptValueKind::Empty) kind = value.wraps;
  switch (kind) {
    case ScriptValueKind::Boolean:
      return TextFromUtf8(value.boolean ? "真" : "假");
    case ScriptValueKind::Number:
      return VariantNumberText(value.number);
    case ScriptValueKind::String:
      return value.text;
    case ScriptValueKind::Object:
      return value.converted ? value.text : Text();
    case ScriptValueKind::Empty:
    case ScriptValueKind::Null:
      break;
  }
  return Text();
}

// Written here rather than by the engine, whose own number strings carry up to 17 digits
// ("0.3333333333333333") where the variant conversion stops at 15. The digits come from one
// correctly rounded %.14e and are placed by hand, not by %G: the C runtimes differ in how many
// exponent digits %G writes ("1E+021" from some), and the variant form always has at least two.
Text VariantNumberText(double number) {
  // The variant conversion has no one spelling for these; the script's own words are clearer
  // than a runtime's "1.#INF".
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
  if (number == 0) return "0";  // -0 too

  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(number));
  std::string digits;
  const char* at = buffer;
  for (; *at != '\0' && *at != 'e'; ++at) {
    if (*at >= '0' && *at <= '9') digits.push_back(*at);
  }
  const long exponent = *at == 'e' ? std::strtol(at + 1, nullptr, 10) : 0;
  DropTrailingZeros(digits);

  Text text = number < 0 ? "-" : "";
  if (exponent < -4 || exponent >= 15) {
    text += digits[0];
    if (digits.size() > 1) text += "." + digits.substr(1);
    char power[32];
    std::snprintf(power, sizeof power, "E%c%02ld", exponent < 0 ? '-' : '+', std::labs(exponent));
    text += power;
  } else if (exponent >= 0) {
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      text += digits + std::string(whole - digits.size(), '0');
    } else {
      text += digits.substr(0, whole) + "." + digits.substr(whole);
    }
  } else {
    text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return text;
}

Text ReportNumberText(double number) {
  Text text = SixDecimalsText(number);
  if (text == "-0") text = "0";
  return text;
}
