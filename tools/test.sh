#!/usr/bin/env bash
# Builds the Debug configuration with AddressSanitizer and UBSan and runs every test, the core
# and exchange tests a second time on the plain scanner forms among them.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/testbuild.sh
testbuild
rm -rf build/test/testresults
status=0
ctest --test-dir build/test --output-on-failure -j "$jobs" --output-junit testresults/ctest.xml || status=$?
bash tools/testcount.sh build/test/testresults build/test/testresults/ctest.xml
exit "$status"
