#include "steam/argument_quoting.h"

#include "platform/text/cp936_scan.h"

namespace steam {
namespace {

bool NeedsQuotes(std::string_view argument) {
  return argument.empty() || argument.find_first_of(" \t\n\v\"") != std::string_view::npos;
}

std::size_t StepAt(std::string_view text, std::size_t i, ArgumentBytes bytes) {
  return bytes == ArgumentBytes::kCp936 ? Cp936CharStep(text, i) : 1;
}

}  // namespace

Text QuoteArgument(std::string_view argument, ArgumentBytes bytes) {
  if (!NeedsQuotes(argument)) return Text(argument);
  Text quoted;
  quoted.reserve(argument.size() + 2);
  quoted += '"';
  std::size_t backslashes = 0;  // the run of backslashes just written
  for (std::size_t i = 0; i < argument.size();) {
    const std::size_t step = StepAt(argument, i, bytes);
    const char c = argument[i];
    if (step == 1 && c == '\\') {
      ++backslashes;
    } else if (step == 1 && c == '"') {
      // The run before a quote is read back halved, and \" is a quote.
      quoted.append(backslashes + 1, '\\');
      backslashes = 0;
    } else {
      backslashes = 0;
    }
    quoted.append(argument.substr(i, step));
    i += step;
  }
  quoted.append(backslashes, '\\');  // a run before the closing quote is read back halved too
  quoted += '"';
  return quoted;
}

Text JoinArguments(const std::vector<Text>& arguments, ArgumentBytes bytes) {
  Text line;
  for (const Text& argument : arguments) {
    line += ' ';
    line += QuoteArgument(argument, bytes);
  }
  return line;
}

}  // namespace steam
