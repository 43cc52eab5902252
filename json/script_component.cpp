#include "json/script_component.h"

#include <cstddef>
#include <vector>

#include "json/script_result_text.h"
#include "platform/fault/fault_boundary.h"
#include "platform/script/script_host.h"

// Generated from json/scripts/ at build time (json/CMakeLists.txt), line ends CR LF.
extern const char kUnpackerScript[];
extern const std::size_t kUnpackerScriptSize;
extern const char kFormatterScript[];
extern const std::size_t kFormatterScriptSize;

// An engine that could not be made is dropped at once: every operation then gives its empty
// result, and the error report its zeros.
ScriptComponent::ScriptComponent() noexcept {
  fault::GuardOperation([&] { engine_.reset(); },
                        [&] {
                          auto engine = std::make_shared<ScriptHost>();
                          if (!engine->IsReady()) return;
                          engine_ = std::move(engine);
                          (void)SetLanguage(Text("JScript"));
                        });
}

// Destroy: the engine, and its error object with it, goes with the last component holding it.
ScriptComponent::~ScriptComponent() = default;

ScriptComponent::ScriptComponent(const ScriptComponent& other) noexcept : engine_(other.engine_) {}

ScriptComponent& ScriptComponent::operator=(const ScriptComponent& other) noexcept {
  engine_ = other.engine_;
  return *this;
}

// Line, column and number always appear, 0 when unknown; the three texts may be empty. The
// engine keeps no columns, so the column is always 0, and the description is the engine's own
// message, not a JScript one.
Text ScriptComponent::GetErrorReport() const noexcept {
  return fault::GuardOperation(Text(), [&] {
    ScriptError error;
    if (engine_ != nullptr) error = engine_->Error();
    Text report = TextFromUtf8("【第");
    report += ReportNumberText(static_cast<double>(error.Line));
    report += TextFromUtf8(" 行，第");
    report += ReportNumberText(static_cast<double>(error.Column));
    report += TextFromUtf8("列 错误】【代码：");
    report += ReportNumberText(static_cast<double>(error.Number));
    report += TextFromUtf8("】【源：");
    report += error.Source;
    report += TextFromUtf8("】【描述：");
    report += error.Description;
    report += TextFromUtf8("】【语句：");
    report += error.Text;
    report += TextFromUtf8("】");
    return report;
  });
}

Text ScriptComponent::SetLanguage() noexcept {
  return fault::GuardOperation(Text(),
                               [&] { return engine_ != nullptr ? engine_->Language() : Text(); });
}

// Only the exact name "JScript" runs scripts; every other name is taken for VBScript, which the
// engine accepts and then refuses every call in.
Text ScriptComponent::SetLanguage(Text& language) noexcept {
  return fault::GuardOperation(Text(), [&] {
    if (language != "JScript") language = "VBScript";
    if (engine_ == nullptr) return Text();
    (void)engine_->SetLanguage(language);
    return engine_->Language();
  });
}

Text ScriptComponent::SetLanguage(const Text& language) noexcept {
  return fault::GuardOperation(Text(), [&] {
    Text name = language;
    return SetLanguage(name);
  });
}

// A value the engine refuses (below -1) leaves the time-out as it was; the error says why.
int ScriptComponent::SetTimeout(int milliseconds) noexcept {
  if (engine_ == nullptr) return 0;
  (void)engine_->SetTimeout(milliseconds);
  return static_cast<int>(engine_->Timeout());
}

int ScriptComponent::SetState(std::optional<int> state) noexcept {
  if (engine_ == nullptr) return 0;
  if (state.has_value()) (void)engine_->SetState(*state);
  return static_cast<int>(engine_->State());
}

Text ScriptComponent::Evaluate(const Text& expression) noexcept {
  return fault::GuardOperation(Text(), [&] {
    if (engine_ == nullptr) return Text();
    return VariantText(engine_->Eval(expression));
  });
}

// Statements, a reset and added code give no value, so these read as 0 whether or not they ran;
// a failure shows in the error report.
int ScriptComponent::Execute(const Text& statements) noexcept {
  if (engine_ != nullptr) (void)engine_->ExecuteStatement(statements);
  return 0;
}

Text ScriptComponent::RunProcedure(const Text& procedure, const Text& first, const Text& second,
                                   const Text& third, const Text& fourth,
                                   const Text& fifth) noexcept {
  return fault::GuardOperation(Text(), [&] {
    if (engine_ == nullptr) return Text();
    const std::vector<ScriptArgument> arguments = {first, second, third, fourth, fifth};
    return VariantText(engine_->Run(procedure, arguments));
  });
}

int ScriptComponent::ResetEngine() noexcept {
  if (engine_ != nullptr) (void)engine_->Reset();
  return 0;
}

int ScriptComponent::AddScript(const Text& code) noexcept {
  if (engine_ != nullptr) (void)engine_->AddCode(code);
  return 0;
}

// Running the packed code is the point here, so it runs in an engine of its own, which goes
// when this returns: under the default time-out and the heap's ceiling, code that never ends or
// grows without end gives empty text, and nothing it defines outlives the call.
Text ScriptComponent::Unpack(const Text& packedCode) noexcept {
  return fault::GuardOperation(Text(), [&] {
    ScriptComponent fresh;
    (void)fresh.Execute(Text(kUnpackerScript, kUnpackerScriptSize));
    return fresh.RunProcedure("uncode", packedCode);
  });
}

Text ScriptComponent::FormatCode(const Text& code, int mode, int style) noexcept {
  return fault::GuardOperation(Text(), [&] {
    ScriptComponent fresh;
    (void)fresh.Execute(Text(kFormatterScript, kFormatterScriptSize));
    return fresh.RunProcedureWithNumbers("go", code, mode, style, Text(), Text());
  });
}

Text ScriptComponent::RunProcedureWithNumbers(const Text& procedure, const Text& first, int second,
                                              int third, const Text& fourth,
                                              const Text& fifth) noexcept {
  return fault::GuardOperation(Text(), [&] {
    if (engine_ == nullptr) return Text();
    const std::vector<ScriptArgument> arguments = {first, static_cast<double>(second),
                                                   static_cast<double>(third), fourth, fifth};
    return VariantText(engine_->Run(procedure, arguments));
  });
}
