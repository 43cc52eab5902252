// One script engine heap with the surface of the Windows Script Control, which the program's
// script classes were written against: language, AddCode, Eval, ExecuteStatement, Run, Reset,
// Timeout, State and the last error. Behind it runs Duktape (ECMAScript 5.1, the JScript
// dialect's successor); "VBScript" can be chosen but does not run.
//
// Texts cross as code page 936 in both directions; this is the only place that converts them
// to and from the engine's own encoding. Every call is protected: a script error, bad input or
// an allocation failure becomes a failed result and a filled-in Error(), never an end of the
// process, and the engine stays usable afterwards.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/script/script_value.h"
#include "platform/text/text.h"

class ScriptHost {
 public:
  static constexpr long kDefaultTimeout = 10000;  // milliseconds
  static constexpr long kNoTimeout = -1;

  ScriptHost() noexcept;  // language "JScript", timeout 10,000 ms, state 0
  ~ScriptHost();
  ScriptHost(const ScriptHost&) = delete;
  ScriptHost& operator=(const ScriptHost&) = delete;

  // False when the engine heap could not be made; every call then fails.
  [[nodiscard]] bool IsReady() const noexcept;

  // "JScript" or "JavaScript" run scripts; "VBScript" is accepted and read back, and every call
  // then fails with a description that says so. Names are matched without regard to case; a
  // change between the two languages discards the code added so far, as Reset does. Any other
  // name is refused and the language stays.
  [[nodiscard]] bool SetLanguage(const Text& language) noexcept;
  [[nodiscard]] Text Language() const;

  // Milliseconds a single call may run; kNoTimeout for no limit. Values below -1 are refused.
  [[nodiscard]] bool SetTimeout(long milliseconds) noexcept;
  [[nodiscard]] long Timeout() const noexcept;

  // 0 (initialised) or 1 (connected); other values are refused.
  [[nodiscard]] bool SetState(long state) noexcept;
  [[nodiscard]] long State() const noexcept;

  // Runs code at global scope; what it declares stays for later calls.
  [[nodiscard]] bool AddCode(const Text& code) noexcept;
  [[nodiscard]] bool ExecuteStatement(const Text& statements) noexcept;
  // An expression, or a list of statements: the value of the last expression statement that ran.
  [[nodiscard]] ScriptValue Eval(const Text& expression) noexcept;
  // Calls the global function of that name with the arguments, in order.
  [[nodiscard]] ScriptValue Run(const Text& procedure,
                                const std::vector<ScriptArgument>& arguments = {}) noexcept;
  // What the expression `f.g(v.a.b)` gives, reached without compiling it: the function that
  // `function` names member by member from the global object, called on its holder with the value
  // that `value` names the same way, both lists of member names. This happens only when every
  // member on both ways is an own data member (no accessor runs, nothing is inherited), or the
  // value's last member is missing from its object and every prototype (the value then being
  // undefined), the function is callable and the value is not an object; otherwise nothing runs
  // and the result is empty, for the caller to evaluate the expression, which then does exactly
  // what it does.
  [[nodiscard]] std::optional<ScriptValue> CallOnOwnMembers(
      const std::vector<Text>& function, const std::vector<Text>& value) noexcept;
  // What CallOnOwnMembers(function, prefix, key, name) gives as text, for each key and each of
  // its names in turn, read in one call, where that runs nothing of the script's: `function`
  // reaches the function NotePlainStringify noted, and `prefix` (a variable first) and each key
  // an object. A key's texts end before the first name CallOnOwnMembers would not read that way,
  // or for which its value is an object; `read` gives how many each key has in `texts`, one key's
  // after another's, and the caller reads the rest as it would have read them.
  void ReadPlainMembers(const std::vector<Text>& function, const std::vector<Text>& prefix,
                        const std::vector<Text>& keys, const std::vector<Text>& names,
                        std::vector<Text>& texts, std::vector<std::size_t>& read) noexcept;
  // What the statement `variable = f.g(argument)` does, the argument being that text as a string,
  // reached without compiling it: `function` names f.g as in CallOnOwnMembers, and the same holds
  // when a member on the way is no own data member or f.g is not callable (nothing runs, and the
  // result is empty, for the caller to run the statement). True once the call returned and its
  // result was assigned; false when it threw, the error then being the host's, as for a failed
  // statement.
  [[nodiscard]] std::optional<bool> SetGlobalToCall(const Text& variable,
                                                    const std::vector<Text>& function,
                                                    const Text& argument) noexcept;
  // Tells the host that the function `function` names (own data members from the global object,
  // as in CallOnOwnMembers) gives for any value that is not an object exactly what the engine's
  // own JSON encoder gives; CallOnOwnMembers then encodes such a value itself where it would call
  // that function object. False when the names reach no function; a fresh heap forgets it.
  [[nodiscard]] bool NotePlainStringify(const std::vector<Text>& function) noexcept;
  // Discards all code and values: a fresh heap. Language, timeout and state stay.
  [[nodiscard]] bool Reset() noexcept;

  // The error of the last call that failed since the last successful one began; cleared at the
  // start of every call.
  [[nodiscard]] const ScriptError& Error() const noexcept;
  void ClearError() noexcept;
  // The last call's status: 0 on success, otherwise the error's Number.
  [[nodiscard]] long Status() const noexcept;

  class Engine;  // the heap and its hooks (script_host.cpp)

 private:
  bool Begin() noexcept;
  void Fail(long number, const char* source, const char* description) noexcept;

  std::unique_ptr<Engine> engine_;
  Text language_ = "JScript";
  bool vbscript_ = false;
  long timeout_ = kDefaultTimeout;
  long state_ = 0;
  ScriptError error_;
  long status_ = 0;
};
