# Installed dependencies, never copied into the repo: GoogleTest from Debian's source package,
# Google Benchmark for the native build. Duktape and json2.js are taken up where they are used.

set(TALLOWFEN_GOOGLETEST_DIR "/usr/src/googletest" CACHE PATH "GoogleTest source tree")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${TALLOWFEN_GOOGLETEST_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

if(NOT WIN32 AND TALLOWFEN_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()

# One test binary is one CTest entry: under Wine a process start is the expensive part, so the
# cases of a binary run in that one process. Options: LABELS, and DISPLAY for tests that open
# windows, touch the Steam client's registry key or run a steam.exe (they take turns).
# A fault that reaches a boundary aborts the test program (tf_fault_aborts); QUIET_FAULTS links
# the program's quiet report instead, for the test of that report.
function(tallowfen_add_test name)
  cmake_parse_arguments(T "DISPLAY;QUIET_FAULTS" "" "SOURCES;LIBRARIES;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_QUIET_FAULTS)
    target_link_libraries(${name} PRIVATE tf_fault_quiet)
  else()
    target_link_libraries(${name} PRIVATE tf_fault_aborts)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBRARIES} GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  if(T_DISPLAY)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK wine_desktop)
  endif()
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()
