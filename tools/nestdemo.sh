#!/usr/bin/env bash
# Builds the nesting program (Release) and runs the nesting batch on the bundled demo cut list:
# the parts of NESTDEMO.LST are nested on the plates the list's header gives and every plate's NC
# program is written, in a scratch copy of the program folder. Prints each plate's file and its
# first lines; ends with the batch's exit status.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCNC_TESTS=OFF -DCNC_BENCH=OFF
cmake --build build/release -j "$jobs" --target lumetra

scratch=$(mktemp -d "${TMPDIR:-/tmp}/lumetra-demo.XXXXXX")
cp -R demo/. "$scratch/"
cp build/release/bin/lumetra "$scratch/"
echo "Program folder: $scratch"
status=0
(cd "$scratch" && HOME="$scratch" ./lumetra --console NEST NESTDEMO.LST > batch.txt) || status=$?
grep '^plate ' "$scratch/batch.txt" | while IFS= read -r line; do
  file=${line#*: }
  echo
  echo "== $line"
  head -n 12 "$file" | tr -d '\r'
done
if [ "$status" -ne 0 ]; then
  echo "lumetra NEST ended with exit status $status." >&2
  exit "$status"
fi
