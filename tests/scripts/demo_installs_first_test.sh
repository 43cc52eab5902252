#!/usr/bin/env bash
# scripts/demo on a machine where nothing was installed: it must run scripts/install-deps before
# it configures or builds anything, and stop with a message when that fails. The demo runs in a
# scratch copy of the tree whose install-deps and cmake are stand-ins that log their turn.
set -u
source_root=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
check() {  # name, condition result, detail
  if [ "$2" -eq 0 ]; then echo "ok: $1"; else echo "FAILED: $1 ($3)"; failures=$((failures + 1)); fi
}

run_case() {  # install-deps exit code -> demo's exit code; log in $scratch/log
  local tree=$scratch/tree$1
  mkdir -p "$tree/scripts" "$tree/cmake" "$tree/stubs"
  cp "$source_root/scripts/demo" "$tree/scripts/demo"
  cp "$source_root/cmake/wine-env" "$tree/cmake/wine-env"
  printf '#!/usr/bin/env bash\necho install-deps >>"%s/log"\nexit %s\n' "$tree" "$1" >"$tree/scripts/install-deps"
  printf '#!/usr/bin/env bash\necho "cmake $*" >>"%s/log"\nexit 1\n' "$tree" >"$tree/stubs/cmake"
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

[ "$failures" -eq 0 ]
