#!/usr/bin/env bash
# Runs the core and exchange tests on the plain forms of the byte scanners and number readers
# only: the sources that reach the SSE2 forms are compiled again without them, every other
# object is the test build's own. tools/test.sh runs them with the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/testbuild.sh
testbuild test_core_plain test_exchange_plain
ctest --test-dir build/test --output-on-failure -j "$jobs" -R '^plain\.'
