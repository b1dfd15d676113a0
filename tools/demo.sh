#!/usr/bin/env bash
# Builds the Release configuration and runs the main job on the bundled demo data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh potrace
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCNC_TESTS=OFF -DCNC_BENCH=ON
cmake --build build/release -j "$jobs"
if [ -x build/release/bin/cncdemo ]; then
  build/release/bin/cncdemo build/release/bin
else
  echo "Built into build/release/bin (no demo program yet)."
fi
