#include "platform/script/script_host.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

#include "duktape.h"
#include "platform/fault/fault_boundary.h"
#include "platform/script/engine_hooks.h"
#include "platform/script/engine_text.h"
#include "platform/script/member_walk.h"

namespace {

using script_detail::CallOnMemberChains;
using script_detail::CallScope;
using script_detail::EngineFromText;
using script_detail::GlobalCallJob;
using script_detail::kReadSeparator;
using script_detail::MemberCallJob;
using script_detail::MemberReadsJob;
using script_detail::ReadPlainMemberTexts;
using script_detail::SetGlobalToCallResult;
using script_detail::StashPlainStringify;
using script_detail::TextFromEngine;

// Error numbers in the form the Script Control's Error object gives them: the JScript facility
// (0x800A0000) with the JScript error number, read as a signed 32-bit value. The engine's error
// classes map to the nearest JScript numbers; anything else is "Exception thrown and not caught".
constexpr long JScriptError(std::uint32_t code) noexcept {
  return static_cast<long>(static_cast<std::int32_t>(0x800A0000u | code));
}
constexpr long kSyntaxError = JScriptError(1002);     // "Syntax error"
constexpr long kUndefinedError = JScriptError(5009);  // "Undefined identifier"
constexpr long kObjectExpected = JScriptError(5007);  // "Object expected"
constexpr long kUncaught = JScriptError(5022);        // "Exception thrown and not caught"
constexpr long kOutOfMemory = JScriptError(7);        // "Out of memory"
constexpr long kInvalidArgument = JScriptError(5);    // "Invalid procedure call or argument"
constexpr long kNotImplemented = static_cast<long>(static_cast<std::int32_t>(0x80004001u));
constexpr long kEngineMissing = static_cast<long>(static_cast<std::int32_t>(0x80004005u));

constexpr const char* kHostSource = "ScriptHost";
constexpr const char* kCompileSource = "JScript compilation error";
constexpr const char* kRuntimeSource = "JScript runtime error";

// Only reached when Duktape meets an error outside every protected call, which the host never
// makes; the engine's state is then unknown and continuing would be worse than stopping.
void OnFatal(void* /*udata*/, const char* message) {
  std::fprintf(stderr, "script engine: fatal error: %s\n", message != nullptr ? message : "");
  std::fflush(stderr);
  std::abort();
}

// Every host call leaves Duktape's value stack as it found it. In debug builds a call that does
// not is a fault of the host and stops there; in any build the stack is put back.
class StackGuard {
 public:
  explicit StackGuard(duk_context* ctx) noexcept
      : ctx_(ctx), top_(duk_get_top(ctx)), exceptions_(std::uncaught_exceptions()) {}
  ~StackGuard() {
    assert((std::uncaught_exceptions() != exceptions_ || duk_get_top(ctx_) == top_) &&
           "script host left values on the engine's stack");
    if (duk_get_top(ctx_) > top_) duk_set_top(ctx_, top_);
  }
  StackGuard(const StackGuard&) = delete;
  StackGuard& operator=(const StackGuard&) = delete;

 private:
  duk_context* ctx_;
  duk_idx_t top_;
  int exceptions_;
};

bool EqualsNoCase(const Text& a, const char* b) noexcept {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    const auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return i == a.size() && b[i] == '\0';
}

// ---- Work done inside protected calls. These functions may be left by a longjmp at any engine
// call, so they hold nothing that needs destroying: plain data in, values on the stack out.

struct CompileJob {
  const char* source;
  std::size_t length;
  duk_uint_t flags;
  const char* fileName;
  bool compiled;
};

duk_ret_t CompileAndCall(duk_context* ctx, void* udata) {
  auto* job = static_cast<CompileJob*>(udata);
  duk_push_string(ctx, job->fileName);
  duk_compile_lstring_filename(ctx, job->flags, job->source, job->length);
  job->compiled = true;
  duk_call(ctx, 0);
  return 1;
}

struct RunArgument {
  const char* data;  // nullptr for a number
  std::size_t length;
  double number;
};

struct RunJob {
  const char* name;  // NUL-terminated, for the message
  std::size_t nameLength;
  const RunArgument* arguments;
  std::size_t count;
};

duk_ret_t CallProcedure(duk_context* ctx, void* udata) {
  auto* job = static_cast<RunJob*>(udata);
  duk_push_global_object(ctx);
  duk_get_prop_lstring(ctx, -1, job->name, job->nameLength);
  if (!duk_is_callable(ctx, -1)) {
    return duk_error(ctx, DUK_ERR_TYPE_ERROR, "'%s' is not a function", job->name);
  }
  for (std::size_t i = 0; i < job->count; ++i) {
    const RunArgument& argument = job->arguments[i];
    if (argument.data != nullptr) {
      duk_push_lstring(ctx, argument.data, argument.length);
    } else {
      duk_push_number(ctx, argument.number);
    }
  }
  duk_call(ctx, static_cast<duk_idx_t>(job->count));
  return 1;
}

std::vector<std::string> EngineNames(const std::vector<Text>& names) {
  std::vector<std::string> out;
  out.reserve(names.size());
  for (const Text& name : names) out.push_back(EngineFromText(name));
  return out;
}

// A safe call works in the caller's frame: its arguments are the top values, not index 0.
duk_ret_t ConvertToString(duk_context* ctx, void* /*udata*/) {
  duk_to_string(ctx, -1);
  return 1;
}

// The engine's own valueOf of each wrapper kind, kept in the heap stash when the heap is made,
// where no script can replace it. Each throws for any value but a wrapper of its own kind, which
// is how a result is told to be one.
struct WrapperKind {
  const char* constructor;
  const char* stashKey;
  ScriptValueKind kind;
};
constexpr WrapperKind kWrapperKinds[] = {
    {"Number", "tallowfen.Number.valueOf", ScriptValueKind::Number},
    {"String", "tallowfen.String.valueOf", ScriptValueKind::String},
    {"Boolean", "tallowfen.Boolean.valueOf", ScriptValueKind::Boolean},
};

duk_ret_t StashWrapperValueOfs(duk_context* ctx, void* /*udata*/) {
  duk_push_heap_stash(ctx);
  for (const WrapperKind& wrapper : kWrapperKinds) {
    duk_get_global_string(ctx, wrapper.constructor);
    duk_get_prop_string(ctx, -1, "prototype");
    duk_get_prop_string(ctx, -1, "valueOf");
    duk_put_prop_string(ctx, -4, wrapper.stashKey);
    duk_pop_2(ctx);
  }
  duk_pop(ctx);
  return 0;
}

// [value] -> [the primitive it wraps]; throws when it is no wrapper of that kind.
duk_ret_t WrappedPrimitive(duk_context* ctx, void* udata) {
  const auto* wrapper = static_cast<const WrapperKind*>(udata);
  const duk_idx_t value = duk_get_top(ctx) - 1;
  duk_push_heap_stash(ctx);
  duk_get_prop_string(ctx, -1, wrapper->stashKey);
  duk_dup(ctx, value);
  duk_call_method(ctx, 0);
  return 1;
}

void PushStringOrEmpty(duk_context* ctx) {
  if (!duk_is_string(ctx, -1)) {
    duk_pop(ctx);
    duk_push_string(ctx, "");
  }
}

// [error] -> [name, message, lineNumber, fileName]
duk_ret_t DescribeError(duk_context* ctx, void* /*udata*/) {
  const duk_idx_t error = duk_get_top(ctx) - 1;
  if (duk_is_error(ctx, error)) {
    duk_get_prop_string(ctx, error, "name");
    PushStringOrEmpty(ctx);
    duk_get_prop_string(ctx, error, "message");
    PushStringOrEmpty(ctx);
    duk_get_prop_string(ctx, error, "lineNumber");
    duk_get_prop_string(ctx, error, "fileName");
    PushStringOrEmpty(ctx);
  } else {
    duk_push_string(ctx, "");
    duk_dup(ctx, error);
    duk_to_string(ctx, -1);
    duk_push_int(ctx, 0);
    duk_push_string(ctx, "");
  }
  return 4;
}

// ---- Reading values off the stack (no engine call here throws).

// What converting an engine string out may hold at once, per byte of the string: its UTF-16 form
// (at most one unit per byte, two bytes each), a second UTF-16 copy where surrogates are
// replaced, and the code page 936 text (at most one byte per byte).
constexpr std::size_t kConversionBytesPerByte = 5;

// The string's text in code page 936. A string whose conversion would pass the heap's ceiling,
// counted with what the heap holds, fails the call as running out of memory does.
Text StringAt(duk_context* ctx, duk_idx_t index) {
  duk_size_t length = 0;
  const char* bytes = duk_get_lstring(ctx, index, &length);
  if (bytes == nullptr) return Text();
  duk_memory_functions memory{};
  duk_get_memory_functions(ctx, &memory);
  const auto* hooks = static_cast<const script_detail::HeapHooks*>(memory.udata);
  if (hooks != nullptr &&
      (length > SIZE_MAX / kConversionBytesPerByte ||
       !script_detail::HeapHasRoomFor(*hooks, length * kConversionBytesPerByte))) {
    throw std::bad_alloc();
  }
  return TextFromEngine(std::string_view(bytes, length));
}

std::string StdStringAt(duk_context* ctx, duk_idx_t index) {
  duk_size_t length = 0;
  const char* bytes = duk_get_lstring(ctx, index, &length);
  return bytes != nullptr ? std::string(bytes, length) : std::string();
}

// The primitive of a Number, String or Boolean object on top of the stack, left there.
void ReadWrappedPrimitive(duk_context* ctx, ScriptValue& value) {
  for (const WrapperKind& wrapper : kWrapperKinds) {
    duk_dup(ctx, -1);
    const bool wraps = duk_safe_call(ctx, WrappedPrimitive, const_cast<WrapperKind*>(&wrapper), 1,
                                     1) == DUK_EXEC_SUCCESS;
    if (wraps) {
      value.wraps = wrapper.kind;
      switch (wrapper.kind) {
        case ScriptValueKind::Number:
          value.number = duk_get_number(ctx, -1);
          break;
        case ScriptValueKind::String:
          value.text = StringAt(ctx, -1);
          value.converted = true;
          break;
        default:
          value.boolean = duk_get_boolean(ctx, -1) != 0;
          break;
      }
    }
    duk_pop(ctx);
    if (wraps) return;
  }
}

// The value on top of the stack, left there.
ScriptValue ReadValue(duk_context* ctx) {
  ScriptValue value;
  switch (duk_get_type(ctx, -1)) {
    case DUK_TYPE_NULL:
      value.kind = ScriptValueKind::Null;
      break;
    case DUK_TYPE_BOOLEAN:
      value.kind = ScriptValueKind::Boolean;
      value.boolean = duk_get_boolean(ctx, -1) != 0;
      break;
    case DUK_TYPE_NUMBER:
      value.kind = ScriptValueKind::Number;
      value.number = duk_get_number(ctx, -1);
      break;
    case DUK_TYPE_STRING:
      value.kind = ScriptValueKind::String;
      value.text = StringAt(ctx, -1);
      value.converted = true;
      break;
    case DUK_TYPE_OBJECT:
    case DUK_TYPE_BUFFER:
    case DUK_TYPE_POINTER:
    case DUK_TYPE_LIGHTFUNC: {
      // A script's toString may throw or run on; it runs protected, under the call's time-out.
      value.kind = ScriptValueKind::Object;
      duk_dup(ctx, -1);
      if (duk_safe_call(ctx, ConvertToString, nullptr, 1, 1) == DUK_EXEC_SUCCESS) {
        value.text = StringAt(ctx, -1);
        value.converted = true;
      }
      duk_pop(ctx);
      if (duk_get_type(ctx, -1) == DUK_TYPE_OBJECT) ReadWrappedPrimitive(ctx, value);
      break;
    }
    default:  // undefined
      break;
  }
  return value;
}

// Line `line` (1-based) of a source text, without its line end.
Text SourceLine(const Text& source, long line) {
  std::size_t start = 0;
  for (long n = 1; n < line; ++n) {
    const std::size_t end = source.find('\n', start);
    if (end == Text::npos) return Text();
    start = end + 1;
  }
  std::size_t end = source.find('\n', start);
  if (end == Text::npos) end = source.size();
  if (end > start && source[end - 1] == '\r') --end;
  return source.substr(start, end - start);
}

long NumberForErrorName(const std::string& name, bool compiled) {
  if (!compiled || name == "SyntaxError") return kSyntaxError;
  if (name == "ReferenceError") return kUndefinedError;
  if (name == "TypeError") return kObjectExpected;
  return kUncaught;
}

}  // namespace

// ---- The heap.

class ScriptHost::Engine {
 public:
  Engine() = default;
  ~Engine() {
    if (ctx != nullptr) {
      // Tearing down runs finalizers, which are script code: they get a time-out too.
      CallScope scope(hooks, kDefaultTimeout);
      hooks.tearingDown = true;
      duk_destroy_heap(ctx);
    }
  }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static std::unique_ptr<Engine> Create() noexcept {
    return fault::GuardEngineCall(std::unique_ptr<Engine>(), [] {
      auto engine = std::make_unique<Engine>();
      engine->ctx = duk_create_heap(script_detail::EngineAlloc, script_detail::EngineRealloc,
                                    script_detail::EngineFree, &engine->hooks, OnFatal);
      if (engine->ctx == nullptr) return std::unique_ptr<Engine>();
      if (duk_safe_call(engine->ctx, StashWrapperValueOfs, nullptr, 0, 1) != DUK_EXEC_SUCCESS) {
        return std::unique_ptr<Engine>();
      }
      duk_pop(engine->ctx);
      return engine;
    });
  }

  // Each call's code gets a name of its own, so an error can be matched to the code it came from.
  std::string NextFileName() { return "code" + std::to_string(++calls); }

  script_detail::HeapHooks hooks;
  duk_context* ctx = nullptr;
  void* plainStringify = nullptr;  // see NotePlainStringify; alive in the heap stash
  unsigned long calls = 0;
};

namespace {

// Runs a protected job on the host's heap and turns a failure into the host's error. On return
// the job's one value (result or error) has been consumed; `read` is given the result.
template <typename Read>
bool RunProtected(ScriptHost::Engine& engine, duk_safe_call_function job, void* udata,
                  const Text& source, const std::string& fileName, const bool* compiled,
                  ScriptError& error, long& status, Read&& read) {
  duk_context* ctx = engine.ctx;
  StackGuard guard(ctx);
  if (duk_safe_call(ctx, job, udata, 0, 1) == DUK_EXEC_SUCCESS) {
    read(ctx);
    duk_pop(ctx);
    return true;
  }
  // [error] -> [name, message, lineNumber, fileName]
  const bool describedOk = duk_safe_call(ctx, DescribeError, nullptr, 1, 4) == DUK_EXEC_SUCCESS;
  const bool wasCompiled = compiled == nullptr || *compiled;
  error = ScriptError();
  if (describedOk) {
    const std::string name = StdStringAt(ctx, -4);
    error.Description = StringAt(ctx, -3);
    const double line = duk_get_number_default(ctx, -2, 0.0);
    const std::string errorFile = StdStringAt(ctx, -1);
    error.Number = NumberForErrorName(name, wasCompiled);
    if (std::isfinite(line) && line >= 1 && line < 2147483647.0) {
      error.Line = static_cast<long>(line);
      if (errorFile == fileName) error.Text = SourceLine(source, error.Line);
    }
    // Running out of memory shows as an engine error like any other; name it the JScript way.
    if (error.Description == "alloc failed") {
      error.Number = kOutOfMemory;
    }
  } else {
    error.Number = kUncaught;
    error.Description = "the script failed, and its error could not be read";
  }
  error.Source = wasCompiled ? kRuntimeSource : kCompileSource;
  status = error.Number;
  duk_pop_n(ctx, 4);
  return false;
}

}  // namespace

// ---- ScriptHost.

ScriptHost::ScriptHost() noexcept : engine_(Engine::Create()) {}

ScriptHost::~ScriptHost() = default;

bool ScriptHost::IsReady() const noexcept { return engine_ != nullptr; }

void ScriptHost::Fail(long number, const char* source, const char* description) noexcept {
  // Out of memory while describing the failure: the number still says what happened.
  fault::GuardOperation([&] {
    error_ = ScriptError();
    error_.Number = number;
    error_.Source = source;
    error_.Description = description;
  });
  status_ = number;
}

bool ScriptHost::Begin() noexcept {
  ClearError();
  if (engine_ == nullptr) {
    Fail(kEngineMissing, kHostSource, "the script engine could not be created");
    return false;
  }
  if (vbscript_) {
    Fail(kNotImplemented, kHostSource, "VBScript is not available: this program runs JScript only");
    return false;
  }
  return true;
}

bool ScriptHost::SetLanguage(const Text& language) noexcept {
  ClearError();
  bool vbscript = false;
  if (EqualsNoCase(language, "JScript") || EqualsNoCase(language, "JavaScript")) {
    vbscript = false;
  } else if (EqualsNoCase(language, "VBScript")) {
    vbscript = true;
  } else {
    Fail(kInvalidArgument, kHostSource, "unknown script language: use JScript or VBScript");
    return false;
  }
  const bool taken = fault::GuardOperation(false, [&] {
    language_ = language;
    return true;
  });
  if (!taken) {
    Fail(kOutOfMemory, kHostSource, "out of memory");
    return false;
  }
  if (vbscript != vbscript_) {
    vbscript_ = vbscript;
    // The other language starts from nothing, as with the Script Control.
    engine_.reset();
    engine_ = Engine::Create();
  }
  return true;
}

Text ScriptHost::Language() const { return language_; }

bool ScriptHost::SetTimeout(long milliseconds) noexcept {
  ClearError();
  if (milliseconds < kNoTimeout) {
    Fail(kInvalidArgument, kHostSource, "a time-out is -1 (none) or a number of milliseconds");
    return false;
  }
  timeout_ = milliseconds;
  return true;
}

long ScriptHost::Timeout() const noexcept { return timeout_; }

bool ScriptHost::SetState(long state) noexcept {
  ClearError();
  if (state != 0 && state != 1) {
    Fail(kInvalidArgument, kHostSource, "a state is 0 (initialised) or 1 (connected)");
    return false;
  }
  state_ = state;
  return true;
}

long ScriptHost::State() const noexcept { return state_; }

bool ScriptHost::AddCode(const Text& code) noexcept { return ExecuteStatement(code); }

bool ScriptHost::ExecuteStatement(const Text& statements) noexcept {
  if (!Begin()) return false;
  const auto outOfMemory = [&] {
    Fail(kOutOfMemory, kHostSource, "out of memory");
    return false;
  };
  return fault::GuardEngineCall(outOfMemory, [&] {
    const std::string source = EngineFromText(statements);
    const std::string fileName = engine_->NextFileName();
    CompileJob job{source.data(), source.size(), 0, fileName.c_str(), false};
    CallScope scope(engine_->hooks, timeout_);
    return RunProtected(*engine_, CompileAndCall, &job, statements, fileName, &job.compiled, error_,
                        status_, [](duk_context*) {});
  });
}

// Compiled as eval code, which is what gives a statement list the value of its last expression
// statement that ran; its declarations land in the global scope like any other code.
ScriptValue ScriptHost::Eval(const Text& expression) noexcept {
  if (!Begin()) return ScriptValue();
  const auto outOfMemory = [&] {
    Fail(kOutOfMemory, kHostSource, "out of memory");
    return ScriptValue();
  };
  return fault::GuardEngineCall(outOfMemory, [&] {
    const std::string source = EngineFromText(expression);
    const std::string fileName = engine_->NextFileName();
    CompileJob job{source.data(), source.size(), DUK_COMPILE_EVAL, fileName.c_str(), false};
    CallScope scope(engine_->hooks, timeout_);
    ScriptValue result;
    RunProtected(*engine_, CompileAndCall, &job, expression, fileName, &job.compiled, error_,
                 status_, [&](duk_context* ctx) { result = ReadValue(ctx); });
    return result;
  });
}

ScriptValue ScriptHost::Run(const Text& procedure,
                            const std::vector<ScriptArgument>& arguments) noexcept {
  if (!Begin()) return ScriptValue();
  const auto outOfMemory = [&] {
    Fail(kOutOfMemory, kHostSource, "out of memory");
    return ScriptValue();
  };
  return fault::GuardEngineCall(outOfMemory, [&] {
    const std::string name = EngineFromText(procedure);
    std::vector<std::string> texts;
    texts.reserve(arguments.size());
    std::vector<RunArgument> pushed;
    pushed.reserve(arguments.size());
    for (const ScriptArgument& argument : arguments) {
      if (const Text* text = std::get_if<Text>(&argument)) {
        texts.push_back(EngineFromText(*text));
        pushed.push_back({texts.back().data(), texts.back().size(), 0.0});
      } else {
        pushed.push_back({nullptr, 0, std::get<double>(argument)});
      }
    }
    RunJob job{name.c_str(), name.size(), pushed.data(), pushed.size()};
    CallScope scope(engine_->hooks, timeout_);
    ScriptValue result;
    RunProtected(*engine_, CallProcedure, &job, Text(), std::string(), nullptr, error_, status_,
                 [&](duk_context* ctx) { result = ReadValue(ctx); });
    return result;
  });
}

std::optional<ScriptValue> ScriptHost::CallOnOwnMembers(const std::vector<Text>& function,
                                                        const std::vector<Text>& value) noexcept {
  if (!Begin()) return ScriptValue();
  const auto outOfMemory = [&]() -> std::optional<ScriptValue> {
    Fail(kOutOfMemory, kHostSource, "out of memory");
    return ScriptValue();
  };
  return fault::GuardEngineCall(outOfMemory, [&]() -> std::optional<ScriptValue> {
    const std::vector<std::string> functionNames = EngineNames(function);
    const std::vector<std::string> valueNames = EngineNames(value);
    MemberCallJob job{
        functionNames.data(),   functionNames.size(), valueNames.data(), valueNames.size(), false,
        engine_->plainStringify};
    CallScope scope(engine_->hooks, timeout_);
    ScriptValue result;
    const bool ran = RunProtected(*engine_, CallOnMemberChains, &job, Text(), std::string(),
                                  nullptr, error_, status_, [&](duk_context* ctx) {
                                    if (job.plain) result = ReadValue(ctx);
                                  });
    // A walk that stopped short ran nothing of the script's: the expression is the caller's.
    if (ran && !job.plain) return std::nullopt;
    return result;
  });
}

void ScriptHost::ReadPlainMembers(const std::vector<Text>& function,
                                  const std::vector<Text>& prefix, const std::vector<Text>& keys,
                                  const std::vector<Text>& names, std::vector<Text>& texts,
                                  std::vector<std::size_t>& read) noexcept {
  texts.clear();
  read.clear();
  const auto nothingRead = [&] {
    texts.clear();
    read.clear();
  };
  if (!Begin()) return;
  const auto outOfMemory = [&] {
    Fail(kOutOfMemory, kHostSource, "out of memory");
    nothingRead();
  };
  fault::GuardEngineCall(outOfMemory, [&] {
    const std::vector<std::string> functionNames = EngineNames(function);
    const std::vector<std::string> prefixNames = EngineNames(prefix);
    const std::vector<std::string> keyNames = EngineNames(keys);
    const std::vector<std::string> memberNames = EngineNames(names);
    read.assign(keys.size(), 0);
    MemberReadsJob job{functionNames.data(), functionNames.size(), prefixNames.data(),
                       prefixNames.size(),   keyNames.data(),      keyNames.size(),
                       memberNames.data(),   memberNames.size(),   engine_->plainStringify,
                       read.data()};
    CallScope scope(engine_->hooks, timeout_);
    Text joined;
    const bool ran =
        RunProtected(*engine_, ReadPlainMemberTexts, &job, Text(), std::string(), nullptr, error_,
                     status_, [&](duk_context* ctx) { joined = ReadValue(ctx).AsText(); });
    // A failure part-way leaves every name to be read one by one, as if none had been.
    if (!ran) {
      ClearError();
      nothingRead();
      return;
    }
    std::size_t total = 0;
    for (const std::size_t count : read) total += count;
    texts.reserve(total);
    std::size_t from = 0;
    for (std::size_t i = 0; i < total; ++i) {
      const std::size_t to = i + 1 < total ? joined.find(kReadSeparator, from) : joined.size();
      texts.emplace_back(joined, from, to - from);
      from = to + 1;
    }
  });
}

std::optional<bool> ScriptHost::SetGlobalToCall(const Text& variable,
                                                const std::vector<Text>& function,
                                                const Text& argument) noexcept {
  if (!Begin()) return false;
  const auto outOfMemory = [&]() -> std::optional<bool> {
    Fail(kOutOfMemory, kHostSource, "out of memory");
    return false;
  };
  return fault::GuardEngineCall(outOfMemory, [&]() -> std::optional<bool> {
    const std::vector<std::string> names = EngineNames(function);
    const std::string engineVariable = EngineFromText(variable);
    const std::string engineArgument = EngineFromText(argument);
    GlobalCallJob job{names.data(), names.size(), &engineVariable, &engineArgument, false};
    CallScope scope(engine_->hooks, timeout_);
    const bool ran = RunProtected(*engine_, SetGlobalToCallResult, &job, Text(), std::string(),
                                  nullptr, error_, status_, [](duk_context*) {});
    // A walk that stopped short ran nothing of the script's: the statement is the caller's.
    if (ran && !job.plain) return std::nullopt;
    return ran;
  });
}

bool ScriptHost::NotePlainStringify(const std::vector<Text>& function) noexcept {
  if (!Begin() || function.empty()) return false;
  const auto outOfMemory = [&] {
    Fail(kOutOfMemory, kHostSource, "out of memory");
    return false;
  };
  return fault::GuardEngineCall(outOfMemory, [&] {
    const std::vector<std::string> names = EngineNames(function);
    MemberCallJob job{names.data(), names.size(), nullptr, 0, false, nullptr};
    CallScope scope(engine_->hooks, timeout_);
    bool found = false;
    const bool ran =
        RunProtected(*engine_, StashPlainStringify, &job, Text(), std::string(), nullptr, error_,
                     status_, [&](duk_context* ctx) { found = duk_get_boolean(ctx, -1) != 0; });
    if (ran && found) engine_->plainStringify = job.plainStringify;
    return ran && found;
  });
}

bool ScriptHost::Reset() noexcept {
  ClearError();
  engine_.reset();
  engine_ = Engine::Create();
  if (engine_ == nullptr) {
    Fail(kEngineMissing, kHostSource, "the script engine could not be created");
    return false;
  }
  return true;
}

const ScriptError& ScriptHost::Error() const noexcept { return error_; }

void ScriptHost::ClearError() noexcept {
  error_.Line = 0;
  error_.Column = 0;
  error_.Number = 0;
  error_.Source.clear();
  error_.Description.clear();
  error_.Text.clear();
  status_ = 0;
}

long ScriptHost::Status() const noexcept { return status_; }
