#include "platform/script/member_walk.h"

namespace script_detail {

namespace {

// Where the function NotePlainStringify noted stays alive; the engine keeps its heap pointer.
constexpr const char* kPlainStringifyStashKey = "tallowfen.plainStringify";

// [.. object] -> [.. object[name]] when the object has an own data member of that name; true
// then. False otherwise, the top then being whatever the test left there.
bool StepIntoOwnDataMember(duk_context* ctx, const std::string& name) {
  if (!duk_is_object(ctx, -1)) return false;
  duk_push_lstring(ctx, name.data(), name.size());
  if (!duk_get_own_data_prop(ctx, -2)) return false;  // [.. object value]
  duk_remove(ctx, -2);
  return true;
}

// [.. object] -> [.. undefined] when reading that member of the object would find nothing on
// it or its prototypes, and so give undefined without running anything; true then. A missing
// field of an account is read this way. False otherwise, with [.. object] left as it was.
bool StepIntoAbsentMember(duk_context* ctx, const std::string& name) {
  if (!duk_is_object(ctx, -1)) return false;
  duk_push_lstring(ctx, name.data(), name.size());
  if (!duk_is_absent_prop(ctx, -2)) return false;
  duk_pop(ctx);
  duk_push_undefined(ctx);
  return true;
}

// [..] -> [.. function holder] for the function the names reach by own data members from the
// global object, the holder being undefined for a function of the global object itself, as for
// a plain call; false when the walk stops short, the top then being whatever it left there.
bool PushFunctionAndHolder(duk_context* ctx, const std::string* names, std::size_t count) {
  if (count == 0) return false;
  duk_push_global_object(ctx);  // [holder]
  for (std::size_t i = 0; i + 1 < count; ++i) {
    if (!StepIntoOwnDataMember(ctx, names[i])) return false;
  }
  duk_dup(ctx, -1);  // [holder holder]
  if (!StepIntoOwnDataMember(ctx, names[count - 1])) return false;
  if (!duk_is_callable(ctx, -1)) return false;
  duk_swap(ctx, -1, -2);  // [function holder]
  if (count == 1) {
    duk_pop(ctx);
    duk_push_undefined(ctx);
  }
  return true;
}

// Whether the engine's JSON encoder writes the string at `at` as it stands between two quotes:
// printable ASCII other than the quote and the backslash, which is what account files hold.
bool EncodesAsItself(duk_context* ctx, duk_idx_t at) {
  duk_size_t length = 0;
  const char* bytes = duk_get_lstring(ctx, at, &length);
  for (duk_size_t i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') return false;
  }
  return true;
}

// [.. object] -> [.. object text]: the names of the object read in turn, as CallOnMemberChains
// would read each (the function being the noted one), joined with kReadSeparator, an undefined
// value giving the empty text; they end at the first name that is not read so. Gives how many.
std::size_t PushPlainMemberTexts(duk_context* ctx, const MemberReadsJob& job) {
  const duk_idx_t object = duk_get_top_index(ctx);
  duk_require_stack(ctx, static_cast<duk_idx_t>(4 * job.nameCount + 2));
  const char separator[] = {kReadSeparator, '\0'};
  std::size_t read = 0;
  for (std::size_t i = 0; i < job.nameCount; ++i) {
    const duk_idx_t mark = duk_get_top(ctx);
    if (i > 0) duk_push_string(ctx, separator);
    duk_dup(ctx, object);
    if ((!StepIntoOwnDataMember(ctx, job.names[i]) && !StepIntoAbsentMember(ctx, job.names[i])) ||
        duk_is_object(ctx, -1) || duk_is_buffer(ctx, -1) || duk_is_pointer(ctx, -1) ||
        duk_is_lightfunc(ctx, -1)) {
      duk_set_top(ctx, mark);
      break;
    }
    if (duk_is_undefined(ctx, -1)) {
      duk_pop(ctx);  // the encoder gives undefined, read as the empty text
    } else if (duk_is_string(ctx, -1) && EncodesAsItself(ctx, -1)) {
      duk_push_string(ctx, "\"");
      duk_insert(ctx, -2);
      duk_push_string(ctx, "\"");
    } else {
      duk_json_encode(ctx, -1);
    }
    ++read;
  }
  duk_concat(ctx, duk_get_top(ctx) - object - 1);
  return read;
}

}  // namespace

// Keeps the function the job's names reach in the heap stash; gives whether there was one.
duk_ret_t StashPlainStringify(duk_context* ctx, void* udata) {
  auto* job = static_cast<MemberCallJob*>(udata);
  duk_push_heap_stash(ctx);
  if (!PushFunctionAndHolder(ctx, job->function, job->functionCount)) {
    duk_push_false(ctx);
    return 1;
  }
  duk_pop(ctx);  // [stash function]
  job->plainStringify = duk_get_heapptr(ctx, -1);
  duk_put_prop_string(ctx, -2, kPlainStringifyStashKey);
  duk_push_true(ctx);
  return 1;
}

// Calls the function the job's function names reach on the value its value names reach, when
// both walks meet only own data members and the value is a primitive; gives nothing (and marks
// the job not plain) when either walk stops short, having run nothing of the script's.
duk_ret_t CallOnMemberChains(duk_context* ctx, void* udata) {
  auto* job = static_cast<MemberCallJob*>(udata);
  job->plain = false;
  if (!PushFunctionAndHolder(ctx, job->function, job->functionCount)) return 0;
  duk_push_global_object(ctx);
  for (std::size_t i = 0; i < job->valueCount; ++i) {
    // The first name is a variable, which must exist; only a member read gives undefined.
    const bool lastMember = i > 0 && i + 1 == job->valueCount;
    if (!StepIntoOwnDataMember(ctx, job->value[i]) &&
        !(lastMember && StepIntoAbsentMember(ctx, job->value[i]))) {
      return 0;
    }
  }
  if (duk_is_object(ctx, -1) || duk_is_buffer(ctx, -1) || duk_is_pointer(ctx, -1) ||
      duk_is_lightfunc(ctx, -1)) {
    return 0;
  }
  job->plain = true;
  if (job->plainStringify != nullptr && duk_get_heapptr(ctx, -3) == job->plainStringify) {
    // [function holder value]: what that function gives a primitive, without the call; the
    // encoder gives undefined for undefined.
    if (!duk_is_undefined(ctx, -1)) duk_json_encode(ctx, -1);
    return 1;
  }
  duk_call_method(ctx, 1);
  return 1;
}

// Sets the job's global variable to what the function its names reach gives for its argument;
// gives nothing (the job not plain) when the walk to the function stops short.
duk_ret_t SetGlobalToCallResult(duk_context* ctx, void* udata) {
  auto* job = static_cast<GlobalCallJob*>(udata);
  job->plain = false;
  if (!PushFunctionAndHolder(ctx, job->function, job->functionCount)) return 0;
  duk_push_lstring(ctx, job->argument->data(), job->argument->size());
  job->plain = true;
  duk_call_method(ctx, 1);
  duk_put_global_lstring(ctx, job->variable->data(), job->variable->size());
  duk_push_true(ctx);
  return 1;
}

// [] -> [text]: for each key, the object the prefix and the key name (own data members from the
// global object) read by PushPlainMemberTexts, as long as that runs nothing of the script's: the
// function is the noted one. The keys' texts are joined with kReadSeparator, a key whose object
// is missing, or whose first name is not read so, giving none.
duk_ret_t ReadPlainMemberTexts(duk_context* ctx, void* udata) {
  auto* job = static_cast<MemberReadsJob*>(udata);
  if (job->plainStringify == nullptr || job->prefixCount == 0) return 0;
  if (!PushFunctionAndHolder(ctx, job->function, job->functionCount)) return 0;
  if (duk_get_heapptr(ctx, -2) != job->plainStringify) return 0;
  duk_pop_2(ctx);
  const char separator[] = {kReadSeparator, '\0'};
  duk_push_string(ctx, separator);  // [separator]
  duk_push_global_object(ctx);
  for (std::size_t i = 0; i < job->prefixCount; ++i) {
    if (!StepIntoOwnDataMember(ctx, job->prefix[i])) return 0;
  }
  if (!duk_is_object(ctx, -1)) return 0;
  const duk_idx_t prefix = duk_get_top_index(ctx);
  duk_idx_t texts = 0;
  for (std::size_t k = 0; k < job->keyCount; ++k) {
    duk_require_stack(ctx, 2);
    duk_dup(ctx, prefix);
    if (!StepIntoOwnDataMember(ctx, job->keys[k]) || !duk_is_object(ctx, -1)) {
      duk_set_top(ctx, prefix + 1 + texts);
      continue;
    }
    job->read[k] = PushPlainMemberTexts(ctx, *job);  // [.. object text]
    duk_remove(ctx, -2);
    if (job->read[k] == 0) {
      duk_pop(ctx);
    } else {
      ++texts;
    }
  }
  duk_remove(ctx, prefix);
  duk_join(ctx, texts);  // [separator texts..] -> [joined]
  return 1;
}

}  // namespace script_detail
