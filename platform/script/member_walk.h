// The host's shortcuts past the compiler: a call reached by walking dotted names through own data
// members only, from the global object. A walk that meets anything else (an accessor, an inherited
// member, a value that is no object) stops short having run nothing of the script's, and the
// caller falls back to compiling the expression. These are protected-call jobs: they may be left
// by a longjmp at any engine call, so they take plain data and leave their values on the stack.
#pragma once

#include <cstddef>
#include <string>

#include "duktape.h"

namespace script_detail {

// The names are engine strings (CESU-8), the host having converted them.
struct MemberCallJob {
  const std::string* function;
  std::size_t functionCount;
  const std::string* value;
  std::size_t valueCount;
  bool plain;  // the walk met only own data members, a callable function and a primitive value
  void* plainStringify;  // the function NotePlainStringify noted (kept in the heap stash), or null
};

struct MemberReadsJob {
  const std::string* function;
  std::size_t functionCount;
  const std::string* prefix;
  std::size_t prefixCount;
  const std::string* keys;
  std::size_t keyCount;
  const std::string* names;
  std::size_t nameCount;
  void* plainStringify;
  std::size_t* read;  // for each key, how many of its names were read (made by the caller)
};

// Between two texts in the joined result: a byte no encoded value holds, as the encoder escapes
// every control character, and a string it writes as it stands holds printable ASCII only.
inline constexpr char kReadSeparator = '\x01';

struct GlobalCallJob {
  const std::string* function;
  std::size_t functionCount;
  const std::string* variable;
  const std::string* argument;
  bool plain;  // the walk met only own data members and a callable function
};

// Each takes its job as the safe call's user data.
duk_ret_t StashPlainStringify(duk_context* ctx, void* udata);
duk_ret_t CallOnMemberChains(duk_context* ctx, void* udata);
duk_ret_t SetGlobalToCallResult(duk_context* ctx, void* udata);
duk_ret_t ReadPlainMemberTexts(duk_context* ctx, void* udata);

}  // namespace script_detail
