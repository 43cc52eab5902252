# Carries a text file in the program as a C++ byte array, generated at build time from the
# installed file, with its line ends turned into carriage return + line feed.
#
#   tallowfen_embed_text(<target> INPUT <file> SYMBOL <name> OUTPUT <file.cpp> [DROP_HEAD_COMMENT])
# adds <file.cpp> to <target>; it defines  extern const char <name>[];  and
# extern const std::size_t <name>Size;  (the array also ends with a NUL, not counted).
# DROP_HEAD_COMMENT leaves out the "//" lines the file opens with: the notes for its reader,
# where the carried text must begin with its code.
#
# Run as a script (cmake -P) with INPUT, SYMBOL and OUTPUT set, it writes the file.

if(CMAKE_SCRIPT_MODE_FILE)
  # Line ends to CR LF: every CR LF or lone LF becomes CR LF. The text is only quoted, never
  # used as a list, so ";" and "[" in it mean nothing to CMake.
  file(READ "${INPUT}" _text)
  string(REPLACE "\r\n" "\n" _text "${_text}")
  if(DROP_HEAD_COMMENT)
    string(REGEX MATCH "^(//[^\n]*\n)*" _head "${_text}")
    string(LENGTH "${_head}" _head_length)
    string(SUBSTRING "${_text}" ${_head_length} -1 _text)
  endif()
  string(REPLACE "\n" "\r\n" _text "${_text}")
  file(WRITE "${OUTPUT}.crlf" "${_text}")
  file(READ "${OUTPUT}.crlf" _hex HEX)
  file(REMOVE "${OUTPUT}.crlf")
  string(LENGTH "${_hex}" _digits)
  math(EXPR _count "${_digits} / 2")
  # One string literal of \x escapes per line (any byte value is fine in an escape).
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" _bytes "${_hex}")
  string(REPLACE "\\x0a" "\\x0a\"\n\"" _bytes "${_bytes}")
  file(WRITE "${OUTPUT}.tmp"
    "// Generated at build time from ${INPUT}; do not edit.\n"
    "#include <cstddef>\n"
    "extern const char ${SYMBOL}[];\n"
    "extern const std::size_t ${SYMBOL}Size;\n"
    "const char ${SYMBOL}[] =\n\"${_bytes}\";\n"
    "const std::size_t ${SYMBOL}Size = ${_count};\n")
  file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUTPUT}.tmp")
  return()
endif()

include_guard(GLOBAL)
set(_TALLOWFEN_EMBED_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

function(tallowfen_embed_text target)
  cmake_parse_arguments(E "DROP_HEAD_COMMENT" "INPUT;SYMBOL;OUTPUT" "" ${ARGN})
  if(NOT EXISTS "${E_INPUT}")
    message(FATAL_ERROR "tallowfen_embed_text: ${E_INPUT} not found")
  endif()
  add_custom_command(
    OUTPUT "${E_OUTPUT}"
    COMMAND "${CMAKE_COMMAND}" -DINPUT=${E_INPUT} -DSYMBOL=${E_SYMBOL} -DOUTPUT=${E_OUTPUT}
            -DDROP_HEAD_COMMENT=${E_DROP_HEAD_COMMENT}
            -P "${_TALLOWFEN_EMBED_SCRIPT}"
    DEPENDS "${E_INPUT}" "${_TALLOWFEN_EMBED_SCRIPT}"
    COMMENT "Embedding ${E_INPUT}"
    VERBATIM)
  target_sources(${target} PRIVATE "${E_OUTPUT}")
endfunction()
