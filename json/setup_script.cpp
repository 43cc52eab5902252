#include "json/setup_script.h"

#include <cstddef>

// Generated at build time (json/CMakeLists.txt) from the installed json2.js and from the scripts
// in json/scripts/, line ends CR LF; the notes each of those scripts opens with are not carried.
extern const char kJson2Script[];
extern const std::size_t kJson2ScriptSize;
extern const char kJsonAsideScript[];
extern const std::size_t kJsonAsideScriptSize;
extern const char kGetCountScript[];
extern const std::size_t kGetCountScriptSize;
extern const char kDocumentJsonScript[];
extern const std::size_t kDocumentJsonScriptSize;

// get_count.js is its one line with its CR LF, so json2.js follows it directly.
Text SetupScript() {
  Text script;
  script.reserve(kGetCountScriptSize + kJson2ScriptSize);
  script.append(kGetCountScript, kGetCountScriptSize);
  script.append(kJson2Script, kJson2ScriptSize);
  return script;
}

Text JsonAsideScript() { return Text(kJsonAsideScript, kJsonAsideScriptSize); }

Text DocumentJsonScript() { return Text(kDocumentJsonScript, kDocumentJsonScriptSize); }
