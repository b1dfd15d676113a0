# Sourced by tools/test.sh and tools/nointrinsics.sh: configures build/test (Debug, sanitized) and
# builds the given targets, or everything.
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
# Line tables are all a sanitizer's report needs; full debug records would double the link.
testflags=(-G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCNC_SANITIZE=ON -DCNC_TESTS=ON -DCNC_BENCH=OFF)
testbuild() {
    bash tools/deps.sh
    cmake -S . -B build/test "${testflags[@]}"
    local targets=()
    for t in "$@"; do targets+=(--target "$t"); done
    cmake --build build/test -j "$jobs" "${targets[@]}"
}
