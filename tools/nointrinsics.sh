#!/usr/bin/env bash
# Builds the core and exchange tests without intrinsics (the plain scanner and number reader
# forms only) and runs them. Unoptimised and without debug records: the second build of the
# library must stay quick.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B build/nointrinsics -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCNC_INTRINSICS=OFF -DCNC_TESTS=ON \
    -DCNC_BENCH=OFF -DCNC_DESKTOP=OFF
cmake --build build/nointrinsics -j "$jobs" --target test_core test_exchange
root=$PWD
for suite in core exchange; do
    (cd build/nointrinsics/tests && CNC_TESTDATA="$root/tests/$suite/data" CNC_SOURCE="$root" \
        "$root/build/nointrinsics/bin/test_$suite" --gtest_brief=1)
done
