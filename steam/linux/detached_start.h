// Starting a program that outlives this one: the Linux client is started in a session of its
// own, with nothing of this tool's terminal or streams, and never left behind as a zombie.
#pragma once

#include <string>
#include <vector>

namespace steam {

// Runs argv[0] (a path) with argv in workingFolder (this process's own when empty), in a new
// session, its standard streams on /dev/null. The program is the child of a child that ends at
// once, so the system, not this tool, waits for it. True once the program itself runs; false
// when it could not be started (*reason says why, in English).
[[nodiscard]] bool StartDetached(const std::vector<std::string>& argv,
                                 const std::string& workingFolder, std::string* reason = nullptr);

}  // namespace steam
