#!/bin/bash
# The CAD program's menu walk at length: every item of every menu chosen in a real window on a
# used program folder (CI walks a fixed sample), run from the test build (tools/testbuild.sh).
# Lists what each item gave; pictures in build/test/testresults/realx/<test>/.
#   bash tools/cadmenuwalk.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${CNC_BUILD:-$here/build/test}
cmake --build "$build" -j4 --target test_realx korvane lumetra sarvik cncdesktopmodule
cd "$build/tests/realx"
CNC_WALK_ALL=1 CNC_WALK_LIST=1 ../../bin/test_realx --gtest_filter='KorvaneMenuWalk.*'
