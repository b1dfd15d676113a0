#!/usr/bin/env bash
# Counts the tests of a ctest run: an entry that ran a test program's many tests (a shard, a
# whole program) left their results in RESULTS/<entry>.xml and counts as those; every other
# entry is one test. Prints "N passed, N failed, N skipped".
#   bash tools/testcount.sh RESULTS CTEST_JUNIT
set -euo pipefail
python3 - "$@" <<'PY'
import os, sys, xml.etree.ElementTree as et
results, junit = sys.argv[1], sys.argv[2]
passed = failed = skipped = 0
for case in et.parse(junit).getroot().iter("testcase"):
    name, status = case.get("name"), case.get("status")
    own = os.path.join(results, name + ".xml")
    if os.path.exists(own):
        for t in et.parse(own).getroot().iter("testcase"):
            if t.get("result") == "skipped" or t.find("skipped") is not None: skipped += 1
            elif t.find("failure") is not None: failed += 1
            else: passed += 1
        if status == "fail" and not any(t.find("failure") is not None for t in et.parse(own).getroot().iter("testcase")):
            failed += 1  # the program itself failed: a crash, a sanitizer report
    elif status == "run": passed += 1
    elif status == "fail": failed += 1
    else: skipped += 1
print(f"{passed} passed, {failed} failed, {skipped} skipped")
PY
