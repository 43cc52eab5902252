#include "runtime/forwarded_arguments.h"

// No quoting: an argument that held blanks falls apart into words again, as the Steam client has
// always been handed it.
Text JoinForwardedArguments(const std::vector<Text>& programArguments) {
  Text joined;
  for (const Text& argument : programArguments) {
    joined += ' ';
    joined += argument;
  }
  return joined;
}
