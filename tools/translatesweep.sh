#!/usr/bin/env bash
# The whole translation sweep: the corpus programs and the demo's, between every pair of the
# reader families' machines and back (CI runs a fixed sample of the pairs). JOBS sets the
# build's parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/testbuild.sh
testbuild test_plot sarvik korvane
root=$(pwd)
cd build/test/tests
CNC_FULLSWEEP=1 CNC_TESTDATA="$root/tests/plot/data" CNC_SOURCE="$root" \
    ../bin/test_plot --gtest_filter='TranslatePrograms.EveryPairOfReaderFamiliesAndBack'
