# The fuzzing build (`cmake --preset fuzz`, clang): everything of ours is built for libFuzzer
# with AddressSanitizer and every UBSan check, and any finding ends the run. Duktape's own source
# does pointer arithmetic on NULL on every heap creation, so its library alone goes without the
# pointer-overflow check (fuzz/CMakeLists.txt).
include_guard(GLOBAL)

option(TALLOWFEN_FUZZ "Build the libFuzzer harnesses in fuzz/ (clang, ASan and UBSan)" OFF)

if(TALLOWFEN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR WIN32)
    message(FATAL_ERROR "the fuzzing build needs clang natively (cmake --preset fuzz)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
