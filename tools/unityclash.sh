#!/usr/bin/env bash
# Lists the file-local functions (an anonymous namespace's, or `static`) whose name stands in two
# sources of one target: in a unity batch the later source would see both, and a call of its
# own could pick the other's overload without a word. Every such source but the first is made
# to compile alone (tools/unitysolo.cmake), unless it is already. Builds every source on its
# own (plain -O0, no debug records, in build/unityclash), then reads the objects' symbols.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B build/unityclash -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCNC_UNITY=OFF -DCNC_TESTS=ON \
    "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -fkeep-static-functions -fkeep-inline-functions" > /dev/null
objects=$(ninja -C build/unityclash -t targets all | grep -E '\.cpp\.o:' | cut -d: -f1)
# Links need not succeed (kept inline code refers to what no library holds): only the objects count.
ninja -C build/unityclash -k 0 -j "$jobs" $objects > build/unityclash/build.log || true
python3 - "$PWD" <<'PY'
import os, re, subprocess, sys, collections
root = sys.argv[1]
build = os.path.join(root, "build/unityclash")
solo_path = os.path.join(root, "tools/unitysolo.cmake")
text = open(solo_path).read()
m = re.search(r"set\(cnc_unity_solo\n(.*?)\)\n", text, re.S)
solo = {l.strip() for l in m.group(1).splitlines() if l.strip()}
texts = {}
def sources_text(source):
    if source not in texts:
        try:
            texts[source] = open(os.path.join(root, source), errors="replace").read()
        except OSError:
            texts[source] = ""
    return texts[source]
# target -> name -> sources defining a file-local function of that name
found = collections.defaultdict(lambda: collections.defaultdict(set))
for dirpath, _, files in os.walk(build):
    mt = re.search(r"CMakeFiles/([^/]+)\.dir", dirpath)
    if not mt:
        continue
    # The two copies of the scanner sources and the plain test programs are targets of their own.
    target = mt.group(1)
    for f in files:
        if not f.endswith(".cpp.o"):
            continue
        obj = os.path.join(dirpath, f)
        rel = os.path.relpath(obj, os.path.join(build, os.path.relpath(dirpath, build).split("CMakeFiles")[0], "CMakeFiles", target + ".dir"))
        source = rel[:-2]
        # Sources outside the tree's folder come out as __/ paths: leave them.
        if source.startswith("__"):
            continue
        prefix = os.path.relpath(dirpath, build).split("CMakeFiles")[0]
        source = os.path.normpath(os.path.join(prefix, source)) if not os.path.exists(os.path.join(root, source)) else source
        out = subprocess.run(["nm", "-C", "--defined-only", obj], capture_output=True, text=True).stdout
        for line in out.splitlines():
            parts = line.split(" ", 2)
            if len(parts) < 3 or parts[1] not in ("t", "W", "w"):
                continue
            name = parts[2]
            # A free function of the file: in an anonymous namespace, or static in a namespace of
            # the project's (or none); members of the file's classes clash at compile time.
            local = re.match(r"^(?:cnc::(?:\w+::)*)?\(anonymous namespace\)::([A-Za-z_]\w*)\(", name)
            if not local and parts[1] == "t" and "(anonymous namespace)" not in name:
                local = re.match(r"^(?:cnc::(?:\w+::)*)?([A-Za-z_]\w*)\(", name)
            if not local or local.group(1).startswith("__"):
                continue
            # Defined by the source itself, not by a header every source includes.
            if local.group(1) + "(" not in sources_text(source):
                continue
            found[target][local.group(1)].add(source)
# Which sources share a batch, from the unity build's own batch files, configured afresh after
# each change of the list (a source made to compile alone shifts the batches after it).
def batches():
    subprocess.run(["cmake", "-S", root, "-B", os.path.join(root, "build/unitycheck"), "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Debug",
                    "-DCMAKE_CXX_FLAGS_DEBUG=-O0", "-DCNC_TESTS=ON"], check=True, capture_output=True)
    out = []
    for dirpath, _, files in os.walk(os.path.join(root, "build/unitycheck")):
        for f in files:
            if re.match(r"unity_\d+_cxx\.cxx$", f):
                text = open(os.path.join(dirpath, f)).read()
                out.append([os.path.relpath(os.path.normpath(n), root) for n in re.findall(r'#include "([^"]+)"', text)])
    return out
def write(names):
    global text, m
    text = text[:m.start()] + "set(cnc_unity_solo\n" + "".join(f"  {n}\n" for n in sorted(names)) + ")\n" + text[m.end():]
    open(solo_path, "w").write(text)
    m = re.search(r"set\(cnc_unity_solo\n(.*?)\)\n", text, re.S)
clashes = {}
for target, names in found.items():
    for name, sources in names.items():
        if len(sources) > 1:
            for a in sources:
                clashes.setdefault(a, set()).update((name, b) for b in sources if b != a)
added = set()
for round in range(20):
    more = set()
    for batch in batches():
        for i, later in enumerate(batch):
            for name, other in clashes.get(later, ()):
                if other in batch[:i]:
                    print(f"unityclash: {name} in {other} and {later}: {later} compiles alone")
                    more.add(later)
    if not more:
        break
    added |= more
    write(solo | added)
print(f"unityclash: {len(added)} sources made to compile alone" if added else "unityclash: no file-local name stands twice in a batch")
PY
