#include "steam/steam_command_line.h"

#include "platform/text/codepage.h"
#include "steam/argument_quoting.h"

namespace steam {

// JoinArguments puts a blank before each argument, so after the blank that ends the quoted path
// the first argument follows two blanks, and with none the line ends in that blank. An argument
// that needs no quotes is written as it is, so plain arguments reach the client byte for byte
// as they always have.
std::u16string SteamCommandLine(std::u16string_view steamExe,
                                const std::vector<Text>& forwardedArguments) {
  const std::u16string arguments =
      WideFromCp936(JoinArguments(forwardedArguments, ArgumentBytes::kCp936));
  std::u16string line;
  line.reserve(steamExe.size() + arguments.size() + 3);
  line += u'"';
  line += steamExe;
  line += u"\" ";
  line += arguments;
  return line;
}

}  // namespace steam
