# Sourced by tools/test.sh and tools/nointrinsics.sh: configures build/test (Debug, sanitized) and
# builds the given targets, or everything; testrun runs every test of the build.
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
# Runs every test of build/test and counts them. A test that keeps a core busy takes one of the
# "cpu" slots, as many as jobs; a real-window test, which mostly waits on its windows, takes a
# "wait" slot instead (tests/CMakeLists.txt), so as many of them run beside the others.
testrun() {
    local resources=build/test/testresources.json status=0
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"cpu": [{"id": "0", "slots": %d}], "wait": [{"id": "0", "slots": %d}]}]}\n' \
        "$jobs" "$jobs" > "$resources"
    rm -rf build/test/testresults
    ctest --test-dir build/test --output-on-failure -j "$((2 * jobs))" --resource-spec-file "$PWD/$resources" \
        --output-junit testresults/ctest.xml || status=$?
    bash tools/testcount.sh build/test/testresults build/test/testresults/ctest.xml
    return "$status"
}
