#!/usr/bin/env bash
# Builds the Debug configuration with AddressSanitizer and UBSan and runs every test, the core
# and exchange tests a second time on the plain scanner forms among them.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/testbuild.sh
testbuild
testrun
