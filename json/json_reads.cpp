// Reads by path: counts, type codes, member paths and values, null tests and typed reads. Each
// evaluates one short expression over the path's member expression and changes nothing.

#include <cstdint>
#include <limits>

#include "json/json_document.h"
#include "json/number_text.h"
#include "json/split_list.h"
#include "platform/fault/fault_boundary.h"
#include "platform/script/script_host.h"
#include "platform/text/half_width.h"

bool JsonDocument::Clear() noexcept {
  return fault::GuardOperation(false, [&] {
    if (engine_ == nullptr) return false;
    return engine_->Eval("var " + variableName_ + "={}").AsBoolean();
  });
}

std::int32_t JsonDocument::GetCount(const Text& path) noexcept {
  return fault::GuardOperation(0, [&] {
    if (engine_ == nullptr) return 0;
    const Text expression = ExpressionOf(path);
    return TruncatedInt32(engine_->Eval("get__count(" + expression + ")").AsNumber());
  });
}

// The codes are those of a dialect in which arrays have no member map: an object gives 4 when
// it has no true map member, an array always does, and null, whose member lookup fails, gives
// 5. This engine's arrays have map, so the test names arrays and null itself.
std::int32_t JsonDocument::GetType(const Text& path) noexcept {
  return fault::GuardOperation(kTypeOther, [&] {
    if (engine_ == nullptr) return kTypeOther;
    const Text e = ExpressionOf(path);
    const Text type = engine_->Eval("typeof (" + e + ")").AsText();
    if (type == "string") return kTypeString;
    if (type == "number") return kTypeNumber;
    if (type != "object") return kTypeOther;
    const bool plain =
        engine_->Eval("(" + e + ")!==null&&((" + e + ") instanceof Array||!" + e + ".map)")
            .AsBoolean();
    return plain ? kTypeObject : kTypeNull;
  });
}

Text JsonDocument::GetKeyPath(const Text& path, std::int32_t index) noexcept {
  return fault::GuardOperation(Text(), [&] {
    std::vector<Text> names;
    GetKeys(path, names);
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return Text();
    const Text& name = names[static_cast<std::size_t>(index)];
    return path.empty() ? name : path + "." + name;
  });
}

namespace {

// A value as text the script's way (objects as [object Object], arrays as their elements joined
// with commas, an empty element for null, null itself as null), through the engine's own
// conversions only: a member named toString or valueOf is data, and is never called. A wrapped
// number, string or boolean gives the value it wraps, a date or a regular expression the text
// of its own kind; any other object its class, as a plain object does. The text ends at its
// first NUL.
constexpr char kValueTextFunction[] =
    "function(v){"
    "function text(v){"
    "if(v===null)return 'null';"
    "if(typeof v==='function')return Function.prototype.toString.call(v);"
    "if(typeof v!=='object')return String(v);"
    "var c=Object.prototype.toString.call(v);"
    "if(c==='[object Array]'){var a=[];for(var i=0;i<v.length;i++)a.push(v[i]==null?'':text(v[i]));"
    "return a.join(',')}"
    "if(c==='[object Number]')return String(Number.prototype.valueOf.call(v));"
    "if(c==='[object String]')return String.prototype.valueOf.call(v);"
    "if(c==='[object Boolean]')return String(Boolean.prototype.valueOf.call(v));"
    "if(c==='[object Date]')return Date.prototype.toString.call(v);"
    "if(c==='[object RegExp]')return RegExp.prototype.toString.call(v);"
    "return c}"
    "var t=text(v),n=t.indexOf('\\u0000');return n<0?t:t.slice(0,n)}";

}  // namespace

// Each value as text (kValueTextFunction), followed by the two characters "/n". The pieces are
// gathered in the global temp itself and joined once, where adding each to a growing string would
// copy it every time; temp ends as the same text, and temp and key are the only globals left
// behind. A lookup that fails on the way leaves temp the empty text.
std::int32_t JsonDocument::GetValues(const Text& path, std::vector<Text>& values) noexcept {
  return fault::GuardOperation(
      [&] {
        values.clear();
        return 0;
      },
      [&] {
        values.clear();
        if (engine_ == nullptr) return 0;
        const Text e = ExpressionOf(path);
        const Text list = engine_
                              ->Eval(Text("var temp=[],key;try{(function(o,text){for(key in "
                                          "o){temp.push(text(o[key])+") +
                                     "'/n')}})(" + e + "," + kValueTextFunction +
                                     ")}catch(e){temp='';throw e}temp=temp.join('')")
                              .AsText();
        values = SplitAfterEach(list, "/n");
        return static_cast<std::int32_t>(values.size());
      });
}

bool JsonDocument::IsNull(const Text& path) noexcept {
  return fault::GuardOperation(false, [&] {
    if (engine_ == nullptr) return false;
    return engine_->Eval(ExpressionOf(path) + "==null").AsBoolean();
  });
}

bool JsonDocument::Exists(const Text& path) noexcept {
  return fault::GuardOperation(false, [&] {
    if (engine_ == nullptr) return false;
    return engine_->Eval(ExpressionOf(path) + "!=null").AsBoolean();
  });
}

// The typed reads read GetJson's text with full-width forms taken as their half-width ones.
std::int32_t JsonDocument::GetInt(const Text& path) noexcept {
  return fault::GuardOperation(0, [&] {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(LeadingInteger(HalfWidthText(GetJson(path)), kMin, kMax));
  });
}

std::int64_t JsonDocument::GetLong(const Text& path) noexcept {
  return fault::GuardOperation(0, [&] {
    return LeadingInteger(HalfWidthText(GetJson(path)), std::numeric_limits<std::int64_t>::min(),
                          std::numeric_limits<std::int64_t>::max());
  });
}

bool JsonDocument::GetBool(const Text& path) noexcept { return GetJson(path) == "true"; }

double JsonDocument::GetDouble(const Text& path) noexcept {
  return fault::GuardOperation(0.0, [&] { return LeadingDouble(HalfWidthText(GetJson(path))); });
}

float JsonDocument::GetFloat(const Text& path) noexcept { return NarrowToFloat(GetDouble(path)); }

Text JsonDocument::GetValue(const Text& path) noexcept { return GetJson(path); }
