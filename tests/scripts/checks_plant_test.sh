#!/usr/bin/env bash
# The tree's own checks catch what they are there to catch. The tracked files of the tree are
# copied into a scratch git repository; the unplanted copy passes every check, then each case
# plants one edit, runs one check and expects it to fail naming the planted file, or, for the
# edits that break no rule, to pass. The copy is reset between cases.
set -u
source_root=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tree=$scratch/tree
failures=0
check() {  # name, condition result, detail
  if [ "$2" -eq 0 ]; then echo "ok: $1"; else echo "FAILED: $1 ($3)"; failures=$((failures + 1)); fi
}

mkdir -p "$tree"
(cd "$source_root" && git ls-files -z | tar --null -T - -cf -) | tar -xf - -C "$tree"
git -C "$tree" init -q
git -C "$tree" add -A
git -C "$tree" -c user.name=check -c user.email=check@localhost commit -qm tree

# Plants $text into $file: before or after the first line matching $at, at the end, or as a
# new file ("\n" in the text starts a line); the edit is added to the index, since the checks
# read the tracked files.
plant() {  # file, where (before|after|end|new), at, text
  local file=$tree/$1 text
  text=$(printf '%b' "$4")
  case $2 in
    new) mkdir -p "$(dirname "$file")"; printf '%s\n' "$text" >"$file" ;;
    end) printf '%s\n' "$text" >>"$file" ;;
    *)
      PLANT_TEXT=$text awk -v where="$2" -v at="$3" '
        !done && $0 ~ at { if (where == "after") print; print ENVIRON["PLANT_TEXT"];
                           if (where == "before") print; done = 1; next }
        { print }
        END { if (!done) exit 1 }' "$file" >"$file.planted" || return 1
      mv "$file.planted" "$file" ;;
  esac
  git -C "$tree" add -- "$1"
}

for each in check-layers check-namespaces check-catches; do
  out=$("$tree/scripts/$each" 2>&1)
  check "the unplanted tree passes $each" $? "$out"
done

# check | file | where | at (a line's pattern) | planted text | expected: fail or pass
cases=$(cat <<'TABLE'
check-layers|platform/text/utf8.cpp|after|^#include|#include "platform/ui/frame.h"|fail
check-layers|platform/script/script_host.cpp|after|^#include|#include "../ui/frame.h"|fail
check-layers|platform/time/local_offset_posix.cpp|after|^#include|#include "platform/script/script_host.h"|fail
check-layers|catalogue/account_list.cpp|after|^#include|#include <steam/steam_client.h>|fail
check-layers|catalogue/account_list.cpp|after|^#include|#include <platform/text/text.h>|pass
check-layers|steam/steam_client.h|after|^#include|#include "steam/linux/linux_client.h"|fail
check-layers|steam/steam_client.h|after|^#include|#include "cli/commands.h"|fail
check-layers|steam/linux/planted.cpp|new||#include "steam/steam_client.h"|pass
check-layers|steam/linux/planted.cpp|new||#include "steam/windows/planted.h"|fail
check-layers|runtime/planted.cpp|new||#include <gtest/gtest.h>|pass
check-namespaces|steam/steam_client.h|before|^namespace steam \{|struct Stray;|fail
check-namespaces|catalogue/account_list.h|end||inline int stray = 0;|fail
check-namespaces|vdf/planted.h|new||namespace vdf {} namespace other { int stray; }|fail
check-namespaces|steam/linux/planted.h|new||namespace linux { int stray; }|fail
check-namespaces|steam/linux/planted.h|new||namespace steam::linux { int kept; }|pass
check-namespaces|steam/steam_client.h|before|^namespace steam \{|// struct Kept;\n/* struct Kept; {\n*/\n#define KEPT() \\\n  { int kept; }|pass
check-catches|json/planted.cpp|new||void f() { try { } catch (...) { } }|fail
TABLE
)

while IFS='|' read -r each file where at text expected; do
  git -C "$tree" reset -q --hard && git -C "$tree" clean -qfd
  name="$each on $file with '$text' must $expected"
  if ! plant "$file" "$where" "$at" "$text"; then
    check "$name" 1 "no line of $file matches $at"
    continue
  fi
  out=$("$tree/scripts/$each" 2>&1)
  status=$?
  if [ "$expected" = pass ]; then
    check "$name" "$status" "$out"
  else
    named=$( [ "$status" -ne 0 ] && grep -q "^$file:" <<<"$out"; echo $?)
    check "$name" "$named" "exit $status: $out"
  fi
done <<<"$cases"

[ "$failures" -eq 0 ]
