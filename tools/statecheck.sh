#!/usr/bin/env bash
# Every register is a member of its subsystem's state struct. The subsystem library's objects
# may define, in writable data, only the state structs themselves; a file's own variables (an
# anonymous namespace or `static` in a .cpp: local symbols) and function-local statics are the
# file's business. Runs on a finished build: bash tools/statecheck.sh [build folder].
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
objects=$(find "$build/CMakeFiles/cncsyscommon.dir" "$build/CMakeFiles/cncsysscan.dir" -name '*.o' | sort)
[ -n "$objects" ] || { echo "statecheck: no objects under $build" >&2; exit 1; }
states='cnc::(core|settings|cfg|uis|gfx|exch|pth|nc|ncread|nctools|nest|eng|bevel|cad)'
found=$(for o in $objects; do
  nm -C --defined-only --format=sysv "$o" | awk -F'|' -v obj="${o#"$build"/CMakeFiles/}" '
    $4 ~ /OBJECT/ && $7 ~ /^\.(data|bss|tbss|tdata)/ && $7 !~ /^\.data\.rel\.ro/ && $3 !~ /[a-z]/ || ($4 ~ /OBJECT/ && $7 ~ /^\.(data|bss|tbss|tdata)/ && $7 !~ /^\.data\.rel\.ro/ && $3 ~ /[uv]/) {
      name = $1; sub(/ +$/, "", name); print name "\t" obj }'
done | grep -v -e '^guard variable' -e '^DW\.ref' -e '^typeinfo' -e '^vtable' -e ')::' | grep -vE "^${states}	" || true)
if [ -n "$found" ]; then
  echo "statecheck: variables at namespace scope outside the state structs:" >&2
  echo "$found" | sort -u >&2
  exit 1
fi
echo "statecheck: every register is a state-struct member"
