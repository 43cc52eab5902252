#include "json/json_document.h"

#include <algorithm>

#include "json/member_chain.h"
#include "json/script_literal.h"
#include "json/setup_script.h"
#include "json/split_list.h"
#include "platform/fault/fault_boundary.h"
#include "platform/script/script_host.h"

namespace {

constexpr const char* kVariableName = "Json";

// The document's own JSON functions, by their member names from the global object.
const std::vector<Text>& ParseNames() {
  static const std::vector<Text> names = {"JSON", "parse"};
  return names;
}

// Every read ends in this function. For a value that is not an object, the set-up script's
// version calls the engine's own with no replacer and no indent, so the engine may encode such a
// value itself.
const std::vector<Text>& StringifyNames() {
  static const std::vector<Text> names = {"JSON", "stringify"};
  return names;
}

}  // namespace

// The engine is made here and loaded once with the set-up script, between the two steps that give
// the document json2.js's results at the engine's speed (setup_script.cpp). A document whose
// set-up did not complete, for want of memory say, would answer some questions with the engine's
// results and others not at all; it drops its engine instead, and answers every question with the
// empty result, as when no engine could be made.
JsonDocument::JsonDocument() noexcept {
  fault::GuardOperation(
      [&] { engine_.reset(); },
      [&] {
        variableName_ = kVariableName;
        engine_ = std::make_shared<ScriptHost>();
        const bool ready = engine_->IsReady() && engine_->SetLanguage("JavaScript") &&
                           engine_->AddCode(JsonAsideScript()) && engine_->AddCode(SetupScript()) &&
                           engine_->AddCode(DocumentJsonScript()) &&
                           engine_->ExecuteStatement("var " + variableName_ + "={}") &&
                           engine_->NotePlainStringify(StringifyNames());
        if (!ready) engine_.reset();
      });
}

// Destroy: the engine goes with the last document that holds it.
JsonDocument::~JsonDocument() = default;

JsonDocument::JsonDocument(const JsonDocument& other) noexcept : engine_(other.engine_) {
  fault::GuardOperation([&] { engine_.reset(); }, [&] { variableName_ = other.variableName_; });
}

JsonDocument& JsonDocument::operator=(const JsonDocument& other) noexcept {
  if (this != &other) {
    fault::GuardOperation([&] { engine_.reset(); },
                          [&] {
                            variableName_ = other.variableName_;
                            engine_ = other.engine_;
                          });
  }
  return *this;
}

// The text goes into the engine as a string and JSON.parse reads it there, so it is only ever
// data. Where JSON and its parse are plain members, the string is handed to the call directly;
// otherwise it goes as a string literal in a statement, which gives the same string (the literal
// escapes each backslash, quote and line end, and a code page 936 text has no other line
// terminator). A text JSON.parse rejects leaves null: the old value was cleared first. A text ends
// at its first NUL, as every text does where it is a NUL-terminated string.
bool JsonDocument::Parse(const Text& json, bool decodeEscapes) noexcept {
  if (engine_ == nullptr) return false;
  return fault::GuardOperation(false, [&] {
    Text text = json.substr(0, json.find('\0'));
    if (text.empty()) text = "{}";
    if (decodeEscapes) text = DecodeEscapes(text);
    (void)engine_->Eval("var " + variableName_ + "=null");
    if (!engine_->SetGlobalToCall(variableName_, ParseNames(), text)) {
      (void)engine_->AddCode(variableName_ + "=JSON.parse(" + SingleQuotedLiteral(text) + ");");
    }
    return engine_->Eval("null !=" + variableName_).AsBoolean();
  });
}

// One evaluation collects every name inside the engine: each own member name in for-in order,
// each followed by ",", as the value of the statement list's last assignment, and empty text for
// an object without members. The names are gathered in an array and joined once, where
// "keys = keys + key + ','" per name would copy the growing list each time: with the engine's
// flat strings that is quadratic, a tenth of a second at 10,000 accounts and growing fourfold
// with each doubling. The array is the global keys itself, which ends as the same text as with
// the plain loop, so the globals left behind are keys and key and nothing else; a lookup that
// fails on the way (a missing object in the middle of the path) leaves keys the empty text, as
// the plain loop's first statement would.
// The own-member test is the built-in one, so a member named hasOwnProperty is a name like any
// other.
// The order is the order the members were written in, names that look like array indices
// included (our build of the engine lists an array's indices first, no other object's). A name
// ends at its first NUL, as every text does; cut inside the engine, it leaves the names after it
// whole.
void JsonDocument::GetKeys(const Text& path, std::vector<Text>& names) noexcept {
  fault::GuardOperation(
      [&] { names.clear(); },
      [&] {
        names.clear();
        if (engine_ == nullptr) return;
        const Text expression = ExpressionOf(path);
        const Text list =
            engine_
                ->Eval(
                    "var keys=[]; try { for (var key in " + expression +
                    ") if(Object.prototype.hasOwnProperty.call(" + expression +
                    ",key)){keys.push(key.indexOf('\\u0000')<0?key:" +
                    "key.slice(0,key.indexOf('\\u0000'))); } } catch (e) { keys=''; throw e; } " +
                    "keys = keys.length ? keys.join(',') + ',' : '';")
                .AsText();
        names = SplitAfterEach(list, ",");
      });
}

// A path that is a plain chain of names and indexes is walked in the engine without compiling
// the expression (the account file's five reads an account are); any other goes as script.
Text JsonDocument::GetJson(const Text& path) noexcept {
  return fault::GuardOperation(Text(), [&] {
    if (engine_ == nullptr) return Text();
    std::optional<Text> expression;
    auto chain = DottedNameChain(variableName_, path);
    if (!chain) {
      expression = ExpressionOf(path);
      chain = PlainMemberChain(*expression);
      if (chain && chain->front() != variableName_) chain.reset();
    }
    if (chain) {
      if (const auto value = engine_->CallOnOwnMembers(StringifyNames(), *chain)) {
        return CollapseBackslashes(value->AsText());
      }
    }
    if (!expression) expression = ExpressionOf(path);
    return CollapseBackslashes(engine_->Eval("JSON.stringify(" + *expression + ")").AsText());
  });
}

Text JsonDocument::GetText(const Text& path) noexcept { return GetJson(path); }

void JsonDocument::GetTexts(const Text& path, const std::vector<Text>& names,
                            std::vector<Text>& texts) noexcept {
  fault::GuardOperation([&] { texts.clear(); },
                        [&] { GetTextsOfEach(std::vector<Text>{path}, names, texts); });
}

// Where every path and every name is a plain name, the engine reads the members in one call as
// far as each read would have gone without running script (ReadPlainMembers); every other name is
// read by GetText itself, which then does what it always does.
void JsonDocument::GetTextsOfEach(const std::vector<Text>& paths, const std::vector<Text>& names,
                                  std::vector<Text>& texts) noexcept {
  fault::GuardOperation(
      [&] { texts.clear(); },
      [&] {
        texts.clear();
        texts.reserve(paths.size() * names.size());
        const auto plain = [](const Text& name) { return IsPlainMemberName(name); };
        std::vector<Text> read;
        std::vector<std::size_t> counts;
        if (engine_ != nullptr && std::all_of(paths.begin(), paths.end(), plain) &&
            std::all_of(names.begin(), names.end(), plain)) {
          engine_->ReadPlainMembers(StringifyNames(), {variableName_}, paths, names, read, counts);
        }
        std::size_t next = 0;
        for (std::size_t p = 0; p < paths.size(); ++p) {
          const std::size_t done = p < counts.size() ? counts[p] : 0;
          for (std::size_t i = 0; i < names.size(); ++i) {
            texts.push_back(i < done ? CollapseBackslashes(read[next++])
                                     : GetText(paths[p] + "." + names[i]));
          }
        }
      });
}
