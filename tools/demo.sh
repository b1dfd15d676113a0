#!/usr/bin/env bash
# Builds the Release configuration and runs the main job on the bundled demo data: korvane's
# AUTO batch writes an NC program for each demo part, in a scratch copy of the program folder.
# Then the README's other examples run there: sarvik draws FLANGE.NC as a picture and translates
# it to a second machine, and nestrun_cli nests a benchmark instance.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh potrace
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCNC_TESTS=OFF -DCNC_BENCH=ON
cmake --build build/release -j "$jobs"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/korvane-demo.XXXXXX")
cp -R demo/. "$scratch/"
cp build/release/bin/korvane build/release/bin/sarvik "$scratch/"
echo "Program folder: $scratch"
status=0
"$scratch/korvane" --console AUTO "$scratch/DEMO.LST" || status=$?

found=0
for cam in $(tr -d '\r' < "$scratch/DEMO.LST"); do
  nc="$scratch/${cam%.*}.NC"
  if [ -f "$nc" ]; then
    found=$((found + 1))
    echo
    echo "== $cam -> $nc"
    head -n 12 "$nc" | tr -d '\r'
  else
    echo "== $cam: no NC file"
  fi
done
if [ "$status" -ne 0 ]; then
  echo "korvane AUTO ended with exit status $status ($found NC files)." >&2
  exit "$status"
fi

echo
echo "== sarvik --console PLOT FLANGE.NC flange.png 800 600"
(cd "$scratch" && HOME="$scratch" ./sarvik --console PLOT "$scratch/FLANGE.NC" flange.png 800 600)
echo
echo "== sarvik --console TRANSLATE DEMO.TRN FLANGE.NC"
bash tools/translatedemo.sh "$scratch"

# The nesting benchmark's instances lie beside the project folder, not in it.
instances=../shared/nesting-bench
echo
if [ -d "$instances/jakobs1" ]; then
  echo "== nestrun_cli $instances/jakobs1 (first placements)"
  build/release/bin/nestrun_cli "$instances/jakobs1" --out "$scratch/jakobs1.txt"
  head -n 5 "$scratch/jakobs1.txt"
else
  echo "== nestrun_cli: no benchmark instances in $(pwd)/$instances: that example is not run" >&2
fi
