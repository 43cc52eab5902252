#!/usr/bin/env bash
# A Wine run through the tree's own runner (cmake/wine-run, which makes a fresh throwaway prefix
# on first use) leaves the user's home as it was: Wine's menu builder writes its menu entries,
# icons and file associations into the prefix, never under ~/.local or ~/.config. The run has a
# temporary HOME and prefix of its own, and ends only the wineserver of that prefix.
set -u
source_root=$1
scratch=$(mktemp -d)
export HOME=$scratch/home TALLOWFEN_WINEPREFIX=$scratch/prefix
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"
trap 'WINEPREFIX=$TALLOWFEN_WINEPREFIX wineserver -k 2>/dev/null; rm -rf "$scratch"' EXIT
failures=0
check() {  # name, condition result, detail
  if [ "$2" -eq 0 ]; then echo "ok: $1"; else echo "FAILED: $1 ($3)"; failures=$((failures + 1)); fi
}

"$source_root/cmake/wine-run" cmd.exe /c exit </dev/null >"$scratch/run.log" 2>&1
status=$?
WINEPREFIX=$TALLOWFEN_WINEPREFIX wineserver -w
check "the run succeeded" "$status" "exit $status: $(tail -5 "$scratch/run.log")"

left=$(cd "$HOME" && find . -mindepth 1 | sort)
check "the home holds nothing afterwards" "$([ -z "$left" ]; echo $?)" "found: $(echo $left)"
# The menu builder did run, and wrote where it was sent: otherwise a clean home proves nothing.
for kept in xdg/data/applications xdg/config/menus xdg/data/mime; do
  check "the prefix holds $kept" "$([ -d "$TALLOWFEN_WINEPREFIX/$kept" ]; echo $?)" "missing"
done

[ "$failures" -eq 0 ]
