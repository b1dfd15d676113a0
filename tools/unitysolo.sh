#!/usr/bin/env bash
# Finds the sources whose file-local names clash with another's in a unity batch and adds them
# to tools/unitysolo.cmake: compiles every batch (plain -O0, no debug records, in
# build/unitycheck), takes the sources an error points at, and repeats while the batches, which
# shift as sources leave them, still fail. Run it when a new source breaks a batch.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B build/unitycheck -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCNC_TESTS=ON > /dev/null
for round in $(seq 1 20); do
  cmake build/unitycheck > /dev/null
  objects=$(ninja -C build/unitycheck -t targets all | grep -E 'unity_[0-9]+_cxx\.cxx\.o:' | cut -d: -f1)
  log=build/unitycheck/round.log
  if ninja -C build/unitycheck -k 0 -j "$jobs" $objects > "$log" 2>&1; then
    echo "unitysolo: every batch compiles"
    exit 0
  fi
  # The source to blame: where the error stands, or the source that included the header it
  # stands in.
  found=$(python3 - "$log" "$root" <<'PY'
import os, re, sys
log, root = sys.argv[1], sys.argv[2]
blamed, including = set(), None
for line in open(log, errors="replace"):
    m = re.match(r"(?:In file included from|\s+from) (/[^:]+\.cpp):", line)
    if m:
        including = m.group(1)
        continue
    m = re.match(r"(/[^:]+):\d+:\d+: +(?:error:|required from here)", line)
    if not m:
        continue
    source = m.group(1) if m.group(1).endswith(".cpp") else including
    if source and source.startswith(root + "/") and "/build/" not in source:
        blamed.add(os.path.relpath(os.path.normpath(source), root))
print("\n".join(sorted(blamed)))
PY
)
  if [ -z "$found" ]; then
    echo "unitysolo: a batch fails where no source is to blame; see $log" >&2
    exit 1
  fi
  echo "unitysolo: round $round, alone now:" $found
  python3 - "$found" <<'PY'
import re, sys
path = "tools/unitysolo.cmake"
text = open(path).read()
m = re.search(r"set\(cnc_unity_solo\n(.*?)\)\n", text, re.S)
names = {l.strip() for l in m.group(1).splitlines() if l.strip()} | set(sys.argv[1].split())
text = text[:m.start()] + "set(cnc_unity_solo\n" + "".join(f"  {n}\n" for n in sorted(names)) + ")\n" + text[m.end():]
open(path, "w").write(text)
PY
done
echo "unitysolo: still failing after 20 rounds" >&2
exit 1
