#!/bin/bash
# The nesting job sweep at length: generated jobs of many seeds, larger quantities, and the
# 2000-copy job on 3000 x 1500 plates, run from the test build (tools/testbuild.sh).
#   bash tools/nestsweep.sh [SEEDS] [COPIES]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seeds=${1:-10}
copies=${2:-2000}
build=${CNC_BUILD:-$here/build/test}
cmake --build "$build" -j4 --target test_nesting lumetra
cd "$build/tests"
export CNC_TESTDATA=$here/tests/nesting/data CNC_SOURCE=$here
CNC_NEST_SWEEP=$seeds ../bin/test_nesting --gtest_filter='NestJobsSweep.*'
CNC_NEST_COPIES=$copies ../bin/test_nesting --gtest_filter='NestJobs.ManyCopiesOnLargePlatesAreEachCutApart'
