# Duktape, the script engine behind ScriptHost, compiled from the source that Debian's duktape-dev
# installs. Nothing of it is committed: each build copies duktape.c (with our patches applied)
# and duktape.h into its own tree beside a configured copy of the installed duk_config.h.
# duktape.c includes its config with quotes, so the copy in its own folder wins over any include
# path.
#
# The installed config leaves two hooks off that the host needs:
#  - the execution time-out check, so a runaway script ends with an error and the heap stays usable;
#  - the native stack check, so deep nesting (in source code or in JSON text) ends with an error
#    instead of overflowing the C stack, whatever stack size the platform gives the thread.
# Both call functions of ours (platform/script/engine_hooks.cpp), declared here with C linkage.

include_guard(GLOBAL)

set(TALLOWFEN_DUKTAPE_DIR "/usr/share/duktape" CACHE PATH "Folder with Duktape's duktape.c, duktape.h and duk_config.h")

foreach(_file duktape.c duktape.h duk_config.h)
  if(NOT EXISTS "${TALLOWFEN_DUKTAPE_DIR}/${_file}")
    message(FATAL_ERROR "Duktape source missing: ${TALLOWFEN_DUKTAPE_DIR}/${_file} (install duktape-dev)")
  endif()
endforeach()

# The patches below are made against one release; any other source stops the configure here
# with the version found, rather than at a patch that no longer applies (or, worse, one that
# applies to code that changed around it).
set(_duk_patched_version 20700)  # 2.7.0, as DUK_VERSION writes it
file(STRINGS "${TALLOWFEN_DUKTAPE_DIR}/duktape.h" _duk_version_line
     REGEX "^#define[ \t]+DUK_VERSION[ \t]+[0-9]+L?[ \t]*$")
string(REGEX REPLACE "^#define[ \t]+DUK_VERSION[ \t]+([0-9]+)L?[ \t]*$" "\\1" _duk_version
       "${_duk_version_line}")
if(NOT _duk_version STREQUAL "${_duk_patched_version}")
  if(_duk_version STREQUAL "")
    set(_duk_version "none found")
  endif()
  message(FATAL_ERROR "Duktape in ${TALLOWFEN_DUKTAPE_DIR} has DUK_VERSION ${_duk_version}; "
          "the patches in cmake/duktape/ are made for ${_duk_patched_version} (2.7.0). "
          "Install that release or point TALLOWFEN_DUKTAPE_DIR at its source.")
endif()

set(_duk_out "${CMAKE_BINARY_DIR}/duktape")

# Our changes to the engine's source, applied in order to the build tree's copies of duktape.c and
# duktape.h (the installed files are only read):
#  - enumeration-sort.patch: the member names of an object are ordered with a merge sort instead
#    of an insertion sort, which is quadratic for many index-like names out of order and runs in
#    native code, where the time-out cannot stop it (for-in, JSON.stringify, Object.keys);
#  - heap-creation-catchpoint.patch: running out of memory while the built-ins are created makes
#    heap creation fail instead of crashing;
#  - json-stringify-escapes.patch: JSON.stringify writes as \uXXXX the characters json2.js writes
#    so (U+007F-009F, U+00AD, U+200C-200F, U+2060-206F, U+FEFF, U+FFF0-FFFF and a few more), so
#    that its text is json2.js's at the engine's speed;
#  - member-order.patch: an object that is not an array lists its members in the order they were
#    added, names that look like array indices too ("1", "2024"), in for-in, Object.keys and
#    JSON.stringify (whose fast path then writes such objects as well); arrays still list their
#    indices first, ascending (needs enumeration-sort.patch);
#  - number-parse-ties-to-even.patch: a number text exactly halfway between two doubles gives the
#    one with the even last bit, as IEEE rounding does, where the engine rounded every half up
#    ("9007199254740993" gave 9007199254740994);
#  - native-loop-timeout.patch: the engine's own long loops (array methods, JSON encoding and
#    decoding, the regular-expression matcher, String replace, split and match) check the
#    execution time-out every few thousand steps, as the bytecode executor does, and fail with
#    its time-out error once it has passed; without it one native call runs to its end however
#    long that takes;
#  - own-data-property.patch: duk_get_own_data_prop(), the value of an own data property without
#    the descriptor object duk_get_prop_desc() builds, for the host's walks along plain member
#    chains;
#  - absent-property.patch: duk_is_absent_prop(), whether a read of a member would find nothing
#    on the object or its prototypes (and so give undefined, running nothing), for the same walks
#    when a member is missing.
# A patch that no longer applies exactly stops the configure.
set(_duk_patches
  "${CMAKE_CURRENT_LIST_DIR}/duktape/enumeration-sort.patch"
  "${CMAKE_CURRENT_LIST_DIR}/duktape/heap-creation-catchpoint.patch"
  "${CMAKE_CURRENT_LIST_DIR}/duktape/json-stringify-escapes.patch"
  "${CMAKE_CURRENT_LIST_DIR}/duktape/member-order.patch"
  "${CMAKE_CURRENT_LIST_DIR}/duktape/number-parse-ties-to-even.patch"
  "${CMAKE_CURRENT_LIST_DIR}/duktape/native-loop-timeout.patch"
  "${CMAKE_CURRENT_LIST_DIR}/duktape/own-data-property.patch"
  "${CMAKE_CURRENT_LIST_DIR}/duktape/absent-property.patch")
find_program(TALLOWFEN_PATCH_PROGRAM patch REQUIRED)
set(_duk_work "${_duk_out}/patching")
file(REMOVE_RECURSE "${_duk_work}")
file(MAKE_DIRECTORY "${_duk_work}")
foreach(_file duktape.c duktape.h)
  file(COPY_FILE "${TALLOWFEN_DUKTAPE_DIR}/${_file}" "${_duk_work}/${_file}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${TALLOWFEN_DUKTAPE_DIR}/${_file}")
endforeach()
foreach(_patch IN LISTS _duk_patches)
  execute_process(
    COMMAND "${TALLOWFEN_PATCH_PROGRAM}" -p1 --batch --forward --fuzz=0 --no-backup-if-mismatch
            --quiet -i "${_patch}"
    WORKING_DIRECTORY "${_duk_work}"
    RESULT_VARIABLE _patch_result
    OUTPUT_VARIABLE _patch_output
    ERROR_VARIABLE _patch_output)
  if(NOT _patch_result EQUAL 0)
    message(FATAL_ERROR "${_patch} does not apply to ${TALLOWFEN_DUKTAPE_DIR}/duktape.c:\n${_patch_output}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_patch}")
endforeach()
# Copied only when it changed, so a re-configure does not rebuild the engine.
foreach(_file duktape.c duktape.h)
  file(COPY_FILE "${_duk_work}/${_file}" "${_duk_out}/${_file}" ONLY_IF_DIFFERENT)
endforeach()
file(REMOVE_RECURSE "${_duk_work}")

file(READ "${TALLOWFEN_DUKTAPE_DIR}/duk_config.h" _duk_config)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${TALLOWFEN_DUKTAPE_DIR}/duk_config.h")

# Each option is switched by replacing the installed "#undef" line; a config that no longer has
# the line stops the configure rather than silently building without the hook.
function(_tallowfen_duk_switch option replacement)
  string(FIND "${_duk_config}" "#undef ${option}\n" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "duk_config.h has no '#undef ${option}' line to switch on")
  endif()
  string(REPLACE "#undef ${option}\n" "${replacement}\n" _duk_config "${_duk_config}")
  set(_duk_config "${_duk_config}" PARENT_SCOPE)
endfunction()

_tallowfen_duk_switch(DUK_USE_INTERRUPT_COUNTER "#define DUK_USE_INTERRUPT_COUNTER")
_tallowfen_duk_switch(DUK_USE_EXEC_TIMEOUT_CHECK
  "#define DUK_USE_EXEC_TIMEOUT_CHECK(udata) tallowfen_duk_exec_timeout_check((udata))")
_tallowfen_duk_switch(DUK_USE_NATIVE_STACK_CHECK
  "#define DUK_USE_NATIVE_STACK_CHECK() tallowfen_duk_native_stack_check()")
# Every document query ends in JSON.stringify; the fast path serialises plain data without the
# general property machinery (it falls back to the slow path by itself for anything unusual).
_tallowfen_duk_switch(DUK_USE_JSON_STRINGIFY_FASTPATH "#define DUK_USE_JSON_STRINGIFY_FASTPATH")

set(_duk_hooks [=[

/* Tallowfen: hooks the host implements (platform/script/engine_hooks.cpp). */
#if defined(__cplusplus)
extern "C" {
#endif
int tallowfen_duk_exec_timeout_check(void *udata);
int tallowfen_duk_native_stack_check(void);
#if defined(__cplusplus)
}
#endif
]=])
string(FIND "${_duk_config}" "#endif  /* DUK_CONFIG_H_INCLUDED */" _end)
if(_end EQUAL -1)
  message(FATAL_ERROR "duk_config.h has no closing include guard to put the hook declarations before")
endif()
string(REPLACE "#endif  /* DUK_CONFIG_H_INCLUDED */" "${_duk_hooks}#endif  /* DUK_CONFIG_H_INCLUDED */"
  _duk_config "${_duk_config}")

# Written only when it changed, so a re-configure does not rebuild the engine.
set(_duk_config_out "${_duk_out}/duk_config.h")
if(EXISTS "${_duk_config_out}")
  file(READ "${_duk_config_out}" _duk_config_old)
else()
  set(_duk_config_old "")
endif()
if(NOT _duk_config_old STREQUAL _duk_config)
  file(WRITE "${_duk_config_out}" "${_duk_config}")
endif()

# One static library per build.
add_library(duktape STATIC "${_duk_out}/duktape.c")
set_target_properties(duktape PROPERTIES C_STANDARD 99 C_STANDARD_REQUIRED ON C_EXTENSIONS ON)
target_include_directories(duktape SYSTEM PUBLIC "${_duk_out}")
# Third-party code: its warnings are not ours to fix. It is optimised for speed in every build:
# in Debug, so the sanitised tests over large documents stay quick, and in the Windows build,
# made for size otherwise, where parsing the account file is most of the start-up at many
# accounts.
target_compile_options(duktape PRIVATE -w $<$<CONFIG:Debug,MinSizeRel>:-O2>)
if(NOT WIN32)
  target_link_libraries(duktape PUBLIC m)
endif()
