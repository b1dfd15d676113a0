#!/usr/bin/env bash
# Runs the whole dialect sweep by hand: every control type with a builder, every combination of
# the path options that change the words, every corpus part, each program through the shared
# simulator (CI runs a fixed sample of it with the rest of the CAD tests). Some types only:
#     bash tools/dialectsweep.sh 5,10,12
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/testbuild.sh
testbuild test_cad
types=${1:-all}
[ $# -gt 0 ] && shift
cd build/test/tests
CNC_SWEEP=$types CNC_TESTDATA="$PWD/../../../tests/cad/data" CNC_SOURCE="$PWD/../../.." \
    ../bin/test_cad --gtest_filter='DialectSweep.*' "$@"
