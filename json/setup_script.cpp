#include "json/setup_script.h"

#include <cstddef>

// Generated from the installed json2.js (json/CMakeLists.txt), line ends already CR LF.
extern const char kJson2Script[];
extern const std::size_t kJson2ScriptSize;

namespace {

// for-in visits what it visits (inherited enumerable members included), which is the count the
// document's GetCount reports.
constexpr char kGetCountLine[] =
    "function get__count(c){var n=0;for(var k in c){n++;}return n;}";

}  // namespace

// json2.js defines JSON only where the engine has none. This engine has a native JSON (ES5), so
// after it runs JSON.parse and JSON.stringify are the engine's own, with json2.js's results for
// every text the documents pass.
Text SetupScript() {
  Text script;
  script.reserve(sizeof kGetCountLine + 2 + kJson2ScriptSize);
  script.append(kGetCountLine);
  script.append("\r\n");
  script.append(kJson2Script, kJson2ScriptSize);
  return script;
}
