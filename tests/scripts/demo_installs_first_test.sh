#!/usr/bin/env bash
# scripts/demo on a machine where nothing was installed: it must run scripts/install-deps before
# it configures or builds anything, and stop with a message when that fails; on a configured tree
# it builds only the programs it runs and tells the build's steps. The demo runs in a scratch
# copy of the tree whose install-deps and cmake are stand-ins that log their turn.
set -u
source_root=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
check() {  # name, condition result, detail
  if [ "$2" -eq 0 ]; then echo "ok: $1"; else echo "FAILED: $1 ($3)"; failures=$((failures + 1)); fi
}

# The stand-in for cmake: it logs its arguments and fails, so the demo stops at the first step
# that calls it. CMAKE_STUB overrides its body.
cmake_stub='echo "cmake $*" >>"$(dirname "$0")/../log"; exit 1'

run_case() {  # install-deps exit code [tree name] -> demo's exit code; log in $scratch/tree<name>/log
  local tree=$scratch/tree${2:-$1}
  mkdir -p "$tree/scripts" "$tree/cmake" "$tree/stubs"
  cp "$source_root/scripts/demo" "$tree/scripts/demo"
  cp "$source_root/cmake/wine-env" "$tree/cmake/wine-env"
  printf '#!/usr/bin/env bash\necho install-deps >>"%s/log"\nexit %s\n' "$tree" "$1" >"$tree/scripts/install-deps"
  printf '#!/usr/bin/env bash\n%s\n' "${CMAKE_STUB:-$cmake_stub}" >"$tree/stubs/cmake"
  chmod +x "$tree/scripts/demo" "$tree/scripts/install-deps" "$tree/stubs/cmake"
  : >"$tree/log"
  PATH="$tree/stubs:$PATH" DISPLAY= "$tree/scripts/demo" >"$tree/out" 2>&1
  echo $?
}

status=$(run_case 1)
log=$(cat "$scratch/tree1/log")
check "a failed install stops the demo" "$([ "$status" -ne 0 ]; echo $?)" "exit $status"
check "nothing is built when the install failed" "$([ "$log" = install-deps ]; echo $?)" "log: $log"
check "the failure is told" "$(grep -q 'install-deps' "$scratch/tree1/out"; echo $?)" "$(cat "$scratch/tree1/out")"

status=$(run_case 0)
first=$(head -1 "$scratch/tree0/log")
second=$(sed -n 2p "$scratch/tree0/log")
check "install-deps runs first" "$([ "$first" = install-deps ]; echo $?)" "first: $first"
check "then the build is configured" "$([[ "$second" == cmake* ]]; echo $?)" "second: $second"

# A configured tree: the demo builds only its three programs and tells the build's steps as they
# come (the stand-in prints two as the build tool does, then fails).
mkdir -p "$scratch/treebuild/build/win32"
: >"$scratch/treebuild/build/win32/build.ninja"
status=$(CMAKE_STUB='echo "cmake $*" >>"$(dirname "$0")/../log"
echo "[1/2] Building CXX object app/CMakeFiles/tallowfen.dir/main.cpp.obj"
echo "[2/2] Linking CXX executable bin/tallowfen.exe"
exit 1' run_case 0 build)
build_line=$(grep -m1 -- '--build' "$scratch/treebuild/log")
check "only the three programs are built" \
  "$([[ "$build_line" == *"--target tallowfen fake_steam screenshot_tool" ]]; echo $?)" "log: $build_line"
check "the build's steps are told as they come" \
  "$(grep -q '^demo: *\[1/2\] Building app/CMakeFiles/tallowfen.dir/main.cpp.obj' "$scratch/treebuild/out" &&
     grep -q '^demo: *\[2/2\] Linking bin/tallowfen.exe' "$scratch/treebuild/out"; echo $?)" \
  "$(cat "$scratch/treebuild/out")"
check "a failed build stops the demo, told" \
  "$([ "$status" -ne 0 ] && grep -q 'the build failed' "$scratch/treebuild/out"; echo $?)" "exit $status"

[ "$failures" -eq 0 ]
