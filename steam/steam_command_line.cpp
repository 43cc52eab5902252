#include "steam/steam_command_line.h"

namespace steam {

// The forwarded arguments already carry a blank before each one, so after the blank that ends
// the quoted path the first argument follows two blanks; with none the line ends in that blank.
Text SteamCommandLine(const Text& steamExe, const Text& forwardedArguments) {
  Text line;
  line.reserve(steamExe.size() + forwardedArguments.size() + 3);
  line += '"';
  line += steamExe;
  line += "\" ";
  line += forwardedArguments;
  return line;
}

}  // namespace steam
