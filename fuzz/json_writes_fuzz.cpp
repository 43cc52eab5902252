// JsonDocument's writes on a parsed document, with paths and values from the input. The input
// is the JSON text, then operations, each after a 0x01 byte: an operation byte, the path (or
// member suffix), and after a 0x02 byte the value. The oracles: a string written with SetString
// or SetValue's string kind reads back from the engine as itself (up to its first NUL, each CR LF
// as LF, a lone lead byte as "?"); no top-level member but the one the path names changes its
// JSON text; no global is added or removed and Object.prototype is untouched.
//
// Kind 3 and Assign take script source by design; their sources come from a fixed list, so the
// script they run is the harness's own and only the path is hostile. One document serves the
// whole run; every input is checked to leave the engine as it found it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "fuzz/call_bounds.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/json_engine_state.h"
#include "json/json_document.h"
#include "platform/script/engine_text.h"
#include "platform/text/cp936_scan.h"

namespace {

constexpr char kOperationMark = '\x01';
constexpr char kValueMark = '\x02';
constexpr std::size_t kMostOperations = 8;

const char* const kSources[] = {"{}", "[]", "[1,{\"b\":2}]", "null", "'s'", "-0.5", "true"};

// "ok", then each own member's name and JSON text, split by U+0001. A member nested past the
// JSON writer's depth, or holding an array longer than 100,000, reads as U+0002. A path's index
// has at most seven digits, so a write can make an array of ten million items: its JSON text
// takes this listing (under the sanitisers) most of the engine's time-out, twice an operation,
// while only the member the write names can have grown so long.
constexpr const char* kMembersFunction =
    "var fuzzMembers__ = function (o) {"
    "  function long(v, depth) {"
    "    if (typeof v !== 'object' || v === null) return false;"
    "    if (depth > 32 || (Array.isArray(v) && v.length > 100000)) return true;"
    "    for (var k in v) {"
    "      if (Object.prototype.hasOwnProperty.call(v, k) && long(v[k], depth + 1)) return true;"
    "    }"
    "    return false;"
    "  }"
    "  var out = ['ok'];"
    "  if (typeof o !== 'object' || o === null) return 'ok';"
    "  for (var k in o) {"
    "    if (!Object.prototype.hasOwnProperty.call(o, k)) continue;"
    "    var text = '\\u0002';"
    "    if (!long(o[k], 0)) try { text = JSON.stringify(o[k]); } catch (e) {}"
    "    out.push(k, text);"
    "  }"
    "  return out.join('\\u0001');"
    "};"
    "var fuzzStringAt__ = function (read) {"
    "  try { var v = read(); return typeof v === 'string' ? 's' + v : 'n'; }"
    "  catch (e) { return 'e'; }"
    "};";

ScriptHost& Engine(JsonDocument& document) { return JsonDocumentProbe::Engine(document); }
const Text& Variable(JsonDocument& document) { return JsonDocumentProbe::VariableName(document); }

constexpr char kUnreadable[] = "\x02";

// Empty when even the list could not be made (the time-out).
std::optional<std::vector<std::pair<Text, Text>>> Members(JsonDocument& document) {
  const Text all = Engine(document).Eval("fuzzMembers__(" + Variable(document) + ")").AsText();
  if (all.compare(0, 2, "ok") != 0) {
    std::fprintf(stderr, "the member list could not be read: %s\n",
                 Engine(document).Error().Description.c_str());
    return std::nullopt;
  }
  std::vector<std::pair<Text, Text>> members;
  if (all.size() == 2) return members;
  std::vector<Text> pieces;
  std::size_t start = 3;
  for (std::size_t at; (at = all.find('\x01', start)) != Text::npos; start = at + 1) {
    pieces.push_back(all.substr(start, at - start));
  }
  pieces.push_back(all.substr(start));
  for (std::size_t i = 0; i + 1 < pieces.size(); i += 2)
    members.emplace_back(pieces[i], pieces[i + 1]);
  return members;
}

// The top-level member a member expression (as PathToExpression writes it, without the
// variable's name) starts with: its first dot name. Empty when it starts otherwise.
Text FirstName(const Text& expression) {
  std::size_t i = 0;
  while (i < expression.size()) {
    const std::size_t step = Cp936CharStep(expression, i);
    if (step == 1 && (expression[i] == '.' || expression[i] == '[')) break;
    i += step;
  }
  return expression.substr(0, i);
}

// The text as the engine holds it after a string write: a text ends at its first NUL.
Text StoredString(const Text& written) {
  const std::string_view text = script_detail::UpToNul(written);
  Text out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t width = Cp936CharWidth(text, i);
    if (width == 0) {
      out.push_back('?');
      ++i;
    } else if (text.compare(i, 2, "\r\n") == 0) {
      out.push_back('\n');
      i += 2;
    } else {
      out.append(text, i, width);
      i += width;
    }
  }
  return out;
}

struct Fixture {
  Fixture() {
    FUZZ_CHECK(document.Parse("{\"a\":[1],\"b\":{\"c\":\"d\"}}"));
    // Every operation once, so that whatever the steps keep for themselves is in the baseline.
    document.SetValue("x.y[1]", "v", JsonDocument::kKindString);
    document.SetItem("a", 2, "1", JsonDocument::kKindNumber);
    document.SetDouble("z", 1.5);
    document.Assign(".w", "{}");
    document.SetEmptyObject(".v");
    document.EnsureArray(".u[0]");
    (void)document.Remove("a[0]");
    (void)document.DeleteMember("b.c");
    (void)document.ArraySplice("a", 0, 1);
    FUZZ_CHECK(Engine(document).ExecuteStatement(kMembersFunction));
    fuzz::InstallStateFunction(document);
    initial = fuzz::EngineState(document);
    FUZZ_CHECK(!initial.empty());
  }
  JsonDocument document;
  Text initial;
};

struct Operation {
  std::uint8_t code = 0;
  Text path;
  Text value;
};

std::vector<Operation> Operations(std::string_view rest) {
  std::vector<Operation> operations;
  for (std::size_t at = 0; at != std::string_view::npos && operations.size() < kMostOperations;) {
    const std::size_t next = rest.find(kOperationMark, at + 1);
    std::string_view record =
        rest.substr(at + 1, next == std::string_view::npos ? next : next - at - 1);
    at = next;
    if (record.empty()) continue;
    Operation operation;
    operation.code = static_cast<std::uint8_t>(record[0]);
    record.remove_prefix(1);
    const std::size_t mark = record.find(kValueMark);
    operation.path = Text(record.substr(0, mark));
    if (mark != std::string_view::npos) operation.value = Text(record.substr(mark + 1));
    operations.push_back(std::move(operation));
  }
  return operations;
}

int SmallNumber(const Text& value, std::size_t at) {
  return at < value.size() ? static_cast<signed char>(value[at]) : 0;
}

bool IsPlainName(std::string_view name) {
  if (name.empty() || name == "__proto__" || (name[0] >= '0' && name[0] <= '9')) return false;
  for (const char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
          c == '$')) {
      return false;
    }
  }
  return true;
}

// An expression of ASCII names, each with at most one index of a few digits: the containers
// such a path needs are all made, so a write through it must land once its first name is new.
bool IsPlainExpression(std::string_view expression) {
  if (expression.empty()) return false;
  for (std::size_t start = 0;;) {
    const std::size_t dot = expression.find('.', start);
    std::string_view segment =
        expression.substr(start, dot == std::string_view::npos ? dot : dot - start);
    const std::size_t open = segment.find('[');
    if (open != std::string_view::npos) {
      const std::string_view index = segment.substr(open);
      if (index.size() < 3 || index.size() > 11 || index.back() != ']') return false;
      for (std::size_t i = 1; i + 1 < index.size(); ++i) {
        if (index[i] < '0' || index[i] > '9') return false;
      }
      segment = segment.substr(0, open);
    }
    if (!IsPlainName(segment)) return false;
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

// Before the write: whether the string must be found afterwards.
bool MustLand(JsonDocument& document, const Text& expression) {
  if (!IsPlainExpression(expression)) return false;
  return Engine(document)
      .Eval(
          "(function(o,k){return typeof o==='object'&&o!==null&&"
          "!Object.prototype.hasOwnProperty.call(o,k)})(" +
          Variable(document) + ",'" + FirstName(expression) + "')")
      .AsBoolean();
}

// Runs one operation; gives the member expression it aims at (as PathToExpression writes it),
// and whether it was a string write, whose text is then in `written`, and one that must land
// (decided before the write).
Text Apply(JsonDocument& document, const Operation& op, bool& stringWrite, bool& mustLand,
           Text& written) {
  stringWrite = false;
  const Text& source = kSources[(op.value.empty() ? 0 : static_cast<unsigned char>(op.value[0])) %
                                (sizeof kSources / sizeof kSources[0])];
  const std::string_view suffix = op.path;  // for the member-suffix steps
  // A member suffix starts with the dot of its first name; any other text aims at nothing.
  const auto suffixTarget = [&] {
    return !suffix.empty() && suffix[0] == '.' ? Text(suffix.substr(1)) : Text("[");
  };
  switch (op.code % 14) {
    case 0:
    case 1:  // a string: kind 0, or a kind that is no kind
      mustLand = MustLand(document, JsonDocument::PathToExpression(op.path));
      document.SetValue(op.path, op.value, op.code % 14 == 0 ? JsonDocument::kKindString : 7);
      stringWrite = true;
      written = op.value;
      return JsonDocument::PathToExpression(op.path);
    case 2:
      document.SetValue(op.path, op.value, JsonDocument::kKindBoolean);
      break;
    case 3:
      document.SetValue(op.path, op.value, JsonDocument::kKindNull);
      break;
    case 4:
      document.SetValue(op.path, source, JsonDocument::kKindScript);
      break;
    case 5:
      document.SetValue(op.path, op.value, JsonDocument::kKindNumber);
      break;
    case 6: {
      const int index = SmallNumber(op.value, 0);
      const int kinds[] = {0, 1, 2, 3, 5, 9};
      const int kind = kinds[static_cast<unsigned>(SmallNumber(op.value, 1)) % 6];
      const Text value = kind == 3 ? source : op.value.size() > 2 ? op.value.substr(2) : Text();
      const Text item = op.path + "[" + std::to_string(index) + "]";
      stringWrite = kind != 1 && kind != 2 && kind != 3 && kind != 5;
      mustLand = stringWrite && MustLand(document, JsonDocument::PathToExpression(item));
      document.SetItem(op.path, index, value, kind);
      written = value;
      return JsonDocument::PathToExpression(item);
    }
    case 7: {
      mustLand = MustLand(document, JsonDocument::PathToExpression(op.path));
      document.SetString(op.path, op.value);
      stringWrite = true;
      written = op.value;
      return JsonDocument::PathToExpression(op.path);
    }
    case 8: {
      double number = 0;
      if (op.value.size() >= sizeof number) std::memcpy(&number, op.value.data(), sizeof number);
      document.SetDouble(op.path, number);
      break;
    }
    case 9:
      document.Assign(op.path, source);
      return suffixTarget();
    case 10:
      document.SetEmptyObject(op.path);
      return suffixTarget();
    case 11:
      document.EnsureArray(op.path);
      return suffixTarget();
    case 12:
      (void)(op.value.empty() ? document.Remove(op.path) : document.DeleteMember(op.path));
      break;
    default:
      (void)document.ArraySplice(op.path, SmallNumber(op.value, 0), SmallNumber(op.value, 1));
      break;
  }
  return JsonDocument::PathToExpression(op.path);
}

void CheckOthersUnchanged(const std::vector<std::pair<Text, Text>>& before,
                          const std::vector<std::pair<Text, Text>>& after, const Text& target) {
  for (const auto& [name, json] : before) {
    if (name == target || json == kUnreadable) continue;
    const Text* later = nullptr;
    for (const auto& member : after) {
      if (member.first == name) {
        later = &member.second;
        break;
      }
    }
    // A member that no longer reads is not an unchanged one.
    const bool same = later != nullptr && *later == json;
    if (!same) {
      std::fprintf(stderr, "target %s, but member %s changed from %s to %s\n", target.c_str(),
                   name.c_str(), json.c_str(), later != nullptr ? later->c_str() : "(gone)");
      FUZZ_CHECK(same);
    }
  }
  for (const auto& [name, json] : after) {
    if (name == target) continue;
    bool known = false;
    for (const auto& member : before) known = known || member.first == name;
    if (!known) {
      std::fprintf(stderr, "target %s, but member %s (%s) was added\n", target.c_str(),
                   name.c_str(), json.c_str());
      FUZZ_CHECK(known);
    }
  }
}

void CheckReadsBack(JsonDocument& document, const Text& expression, const Text& written,
                    bool mustLand) {
  // Elsewhere the write may find no place to go (a number on the way, a path the engine
  // refuses); a string that is there is the one written.
  const Text held =
      Engine(document)
          .Eval("fuzzStringAt__(function(){return " + Variable(document) + "." + expression + "})")
          .AsText();
  if (mustLand && (held.empty() || held[0] != 's')) {
    std::fprintf(stderr, "at %s wrote\n%s\nand found no string (%s)\n", expression.c_str(),
                 written.c_str(), held.c_str());
    FUZZ_CHECK(false);
  }
  if (held.empty() || held[0] != 's') return;
  const Text expected = StoredString(written);
  if (held.compare(1, Text::npos, expected) != 0) {
    std::fprintf(stderr, "at %s wrote\n%s\nand reads\n%s\n", expression.c_str(), expected.c_str(),
                 held.c_str() + 1);
    FUZZ_CHECK(false);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture* const fixture = new Fixture();
  JsonDocument& document = fixture->document;

  const std::string_view input = fuzz::AsText(data, size);
  const std::size_t mark = input.find(kOperationMark);
  if (!FUZZ_BOUNDED(document.Parse(Text(input.substr(0, mark))))) {
    FUZZ_CHECK(FUZZ_BOUNDED(document.Parse("{}")));
  }
  fuzz::CheckState(document, fixture->initial);
  if (mark == std::string_view::npos) return 0;

  for (const Operation& op : Operations(input.substr(mark))) {
    const auto before = FUZZ_BOUNDED(Members(document));
    bool stringWrite = false, mustLand = false;
    Text written;
    const Text expression = FUZZ_BOUNDED(Apply(document, op, stringWrite, mustLand, written));
    const auto after = FUZZ_BOUNDED(Members(document));
    // A list that could not be read is no evidence that nothing changed.
    FUZZ_CHECK(before && after);
    // An empty expression aims at the value itself (an array's splice), where every member may
    // move.
    if (!expression.empty()) CheckOthersUnchanged(*before, *after, FirstName(expression));
    if (stringWrite) CheckReadsBack(document, expression, written, mustLand);
  }
  fuzz::CheckState(document, fixture->initial);
  return 0;
}
