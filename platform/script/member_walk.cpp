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
    if (!StepIntoOwnDataMember(ctx, job->value[i])) return 0;
  }
  if (duk_is_object(ctx, -1) || duk_is_buffer(ctx, -1) || duk_is_pointer(ctx, -1) ||
      duk_is_lightfunc(ctx, -1)) {
    return 0;
  }
  job->plain = true;
  if (job->plainStringify != nullptr && duk_get_heapptr(ctx, -3) == job->plainStringify) {
    // [function holder value]: what that function gives a primitive, without the call.
    duk_json_encode(ctx, -1);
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

}  // namespace script_detail
