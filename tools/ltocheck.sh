#!/usr/bin/env bash
# Link-time type check: the subsystem library without sanitizers or tests, compiled with
# -flto and linked whole into one program; -Werror=lto-type-mismatch turns a register or
# routine declared with two different types into a failed link. No build type: no debug
# information to stream through the link.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/lto -G Ninja -DCMAKE_BUILD_TYPE= -DCNC_LTO_CHECK=ON -DCNC_SANITIZE=OFF -DCNC_TESTS=OFF -DCNC_BENCH=OFF
cmake --build build/lto -j "$jobs" --target cnclinkcheck
