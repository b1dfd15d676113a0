#!/usr/bin/env bash
# Layers point down: a file includes only from its own folder and the folders its row allows.
# Lists every include that breaks the table below and fails; passes silently otherwise but for
# one line. With --figures it prints instead the upward counts the tree has now, in the form of
# the list below, to take in after an upward include was removed.
#   bash tools/layers.sh [--figures] [source root]
set -euo pipefail
figures=
if [ "${1:-}" = --figures ]; then figures=1; shift; fi
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)

# The layers, lowest first: a folder (or a room of one), then the folders its files may include
# from besides their own; each allows what lies below it. A file belongs to the longest folder of
# the table its path starts with. The nesting engine sits right above core: it sees nothing of
# windows, dialogs or the other nest rooms. A folder's root (nesting/, cad/) holds what its rooms
# share, the state struct and the subsystem header, and lies below them. The settings' root
# (config/) holds their records, registers and the control traits, which the interaction layer
# reads; its rooms that read and write the settings files and show the settings forms use that
# layer. The programs on top are not checked.
table="platform:
platform/console: platform
platform/headless: platform
platform/desktop: platform
core: platform
nesting/engine: core platform
config: core platform nesting/engine
ui: core platform nesting/engine config
config/files: core platform nesting/engine config ui
config/forms: core platform nesting/engine config ui config/files
graphics: core platform nesting/engine config ui config/files config/forms
exchange: core platform nesting/engine config ui config/files config/forms graphics
paths: core platform nesting/engine config ui config/files config/forms graphics exchange
nc: core platform nesting/engine config ui config/files config/forms graphics exchange paths
nesting: core platform nesting/engine config ui config/files config/forms graphics exchange paths nc
nesting/shell: core platform nesting/engine config ui config/files config/forms graphics exchange paths nc nesting
nesting/plates: core platform nesting/engine config ui config/files config/forms graphics exchange paths nc nesting nesting/shell
nesting/bridges: core platform nesting/engine config ui config/files config/forms graphics exchange paths nc nesting nesting/shell nesting/plates
nesting/parts: core platform nesting/engine config ui config/files config/forms graphics exchange paths nc nesting nesting/shell nesting/plates nesting/bridges
nesting/files: core platform nesting/engine config ui config/files config/forms graphics exchange paths nc nesting nesting/shell nesting/plates nesting/bridges nesting/parts
nesting/view: core platform nesting/engine config ui config/files config/forms graphics exchange paths nc nesting nesting/shell nesting/plates nesting/bridges nesting/parts nesting/files
nesting/output: core platform nesting/engine config ui config/files config/forms graphics exchange paths nc nesting nesting/shell nesting/plates nesting/bridges nesting/parts nesting/files nesting/view
nesting/loop: core platform nesting/engine config ui config/files config/forms graphics exchange paths nc nesting nesting/shell nesting/plates nesting/bridges nesting/parts nesting/files nesting/view nesting/output
nesting/dialogs: core platform nesting/engine config ui config/files config/forms graphics exchange paths nc nesting nesting/shell nesting/plates nesting/bridges nesting/parts nesting/files nesting/view nesting/output nesting/loop
ncread: core platform nesting/engine config ui config/files config/forms graphics exchange paths nc nesting nesting/shell nesting/plates nesting/bridges nesting/parts nesting/files nesting/view nesting/output nesting/loop nesting/dialogs
nctools: core platform nesting/engine config ui config/files config/forms graphics exchange paths nc nesting nesting/shell nesting/plates nesting/bridges nesting/parts nesting/files nesting/view nesting/output nesting/loop nesting/dialogs ncread
paths/settings: core platform nesting/engine config ui config/files config/forms graphics exchange paths nc nesting nesting/shell nesting/plates nesting/bridges nesting/parts nesting/files nesting/view nesting/output nesting/loop nesting/dialogs ncread nctools
nesting/costing: core platform nesting/engine config ui config/files config/forms graphics exchange paths nc nesting nesting/shell nesting/plates nesting/bridges nesting/parts nesting/files nesting/view nesting/output nesting/loop nesting/dialogs ncread nctools paths/settings
bevel: core platform nesting/engine config ui config/files config/forms graphics exchange paths nc nesting nesting/shell nesting/plates nesting/bridges nesting/parts nesting/files nesting/view nesting/output nesting/loop nesting/dialogs ncread nctools paths/settings nesting/costing
cad: core platform nesting/engine config ui config/files config/forms graphics exchange paths nc nesting nesting/shell nesting/plates nesting/bridges nesting/parts nesting/files nesting/view nesting/output nesting/loop nesting/dialogs ncread nctools paths/settings nesting/costing bevel
cad/shell: core platform nesting/engine config ui config/files config/forms graphics exchange paths nc nesting nesting/shell nesting/plates nesting/bridges nesting/parts nesting/files nesting/view nesting/output nesting/loop nesting/dialogs ncread nctools paths/settings nesting/costing bevel cad
cad/edit: core platform nesting/engine config ui config/files config/forms graphics exchange paths nc nesting nesting/shell nesting/plates nesting/bridges nesting/parts nesting/files nesting/view nesting/output nesting/loop nesting/dialogs ncread nctools paths/settings nesting/costing bevel cad cad/shell
cad/variants: core platform nesting/engine config ui config/files config/forms graphics exchange paths nc nesting nesting/shell nesting/plates nesting/bridges nesting/parts nesting/files nesting/view nesting/output nesting/loop nesting/dialogs ncread nctools paths/settings nesting/costing bevel cad cad/shell cad/edit
plot: core platform nesting/engine config ui config/files config/forms graphics exchange paths nc nesting nesting/shell nesting/plates nesting/bridges nesting/parts nesting/files nesting/view nesting/output nesting/loop nesting/dialogs ncread nctools paths/settings nesting/costing bevel cad cad/shell cad/edit cad/variants
serviceemail: core platform config ui
raster2vector: core platform
installer: core platform
nesting/program: *
cad/program: *
plot/program: *"

# Rows that take no upward include at all: none is ever listed for them. The nesting engine
# reads the nest through its model and reaches the program through its hook table.
strict="nesting/engine"

# Upward includes not yet taken out, as folder, then included folder=count. More than the count
# fails (a new upward include); fewer is noted, so the figure can be lowered.
upward="platform: platform/console=1
config: ui=1 graphics=3 exchange=2 paths=2 nc=2 nesting=2 nesting/shell=1 nesting/plates=1 nesting/parts=1 nesting/files=1 nesting/view=1 nesting/output=1 nesting/loop=1 nesting/dialogs=2 ncread=1 nctools=1 nesting/costing=1 bevel=1 cad=3
ui: graphics=27 exchange=10 paths=13 nc=4 nesting=12 nesting/shell=4 nesting/files=1 nesting/dialogs=1 ncread=3 nctools=5 cad=4 cad/shell=5
config/files: graphics=5 exchange=2 paths=6 nc=17 nesting=2 ncread=3 nctools=3 bevel=2 cad=2 cad/shell=1
config/forms: graphics=2 paths=3 nc=2 nesting=3 nesting/shell=1 nesting/files=1 ncread=1 nctools=1 bevel=1 cad/shell=1 serviceemail=1
graphics: exchange=4 paths=6 nc=20 nesting=15 nesting/plates=1 nesting/output=1 nesting/dialogs=1 ncread=5 nctools=24 bevel=3 cad=3 cad/shell=2
exchange: paths=24 nc=25 nesting=7 nesting/plates=1 nesting/output=1 bevel=3 cad/shell=1
paths: nc=40 nctools=4 bevel=3 cad=2
nc: nesting=5 nesting/plates=1 nesting/parts=1 nesting/dialogs=1 ncread=2 nctools=4 bevel=11 cad=4
nesting/shell: nesting/bridges=2 nesting/parts=2 nesting/dialogs=1 ncread=3 nctools=7 nesting/costing=1 bevel=1 cad=1 cad/shell=5
nesting/plates: nesting/bridges=2 nesting/parts=1 nesting/files=1 nesting/dialogs=5 nctools=3 cad=1
nesting/bridges: nesting/view=1 nesting/output=1 nesting/loop=2 nesting/dialogs=2 nctools=1 paths/settings=1
nesting/parts: nesting/output=1 ncread=3 nctools=9
nesting/files: nesting/dialogs=1 ncread=1 bevel=1
nesting/view: nesting/output=1 ncread=1 nctools=7
nesting/output: nesting/loop=1 nesting/dialogs=4 nctools=2 cad=3 cad/shell=3
nesting/loop: nesting/dialogs=4 ncread=1 nctools=11 nesting/costing=1
nesting/dialogs: ncread=1 nctools=3 nesting/costing=1 cad=2 cad/shell=1
ncread: nctools=15
nctools: nesting/costing=2 bevel=2 cad=2 cad/shell=1
cad: cad/shell=3 cad/edit=2 cad/variants=1
cad/shell: cad/edit=4"

# Folders whose headers an include can name; anything else (<sys/stat.h>, <QMenu>) is outside.
project="platform core config ui graphics exchange paths nc ncread nctools nesting bevel cad plot
serviceemail raster2vector installer tests bench fuzz tools demo"

ROOT="$root" TABLE="$table" UPWARD="$upward" STRICT="$strict" FIGURES="$figures" PROJECT="$project" python3 - <<'PY'
import os, re, sys, collections
root = os.environ["ROOT"]
rows, order = {}, []
for line in os.environ["TABLE"].splitlines():
    folder, _, allowed = line.partition(":")
    rows[folder.strip()] = set(allowed.split())
    order.append(folder.strip())
caps = {}
for line in os.environ["UPWARD"].splitlines():
    folder, _, rest = line.partition(":")
    for item in rest.split():
        target, _, count = item.partition("=")
        caps[(folder.strip(), target)] = int(count)
project = set(os.environ["PROJECT"].split())
strict = set(os.environ["STRICT"].split())
for folder, target in caps:
    if folder in strict:
        sys.exit(f"layers: {folder}/ takes no upward include, yet {target}/ is listed for it")

def row_of(path):
    best = None
    for folder in rows:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best

include = re.compile(r'^[ \t]*#[ \t]*include[ \t]*[<"]([^">]+)[">]')
found = collections.defaultdict(list)
for top in sorted({f.split("/")[0] for f in rows}):
    for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
        dirnames.sort()
        for name in sorted(filenames):
            if not name.endswith((".h", ".hpp", ".cpp", ".inc")):
                continue
            rel = os.path.relpath(os.path.join(dirpath, name), root)
            own = row_of(rel)
            if own is None or "*" in rows[own]:
                continue
            with open(os.path.join(dirpath, name), errors="replace") as f:
                for num, text in enumerate(f, 1):
                    m = include.match(text)
                    if not m:
                        continue
                    target = m.group(1)
                    # A relative name is taken from the folder of the including file.
                    if target.startswith(("./", "../")):
                        target = os.path.normpath(os.path.join(os.path.dirname(rel), target))
                    if "/" not in target or target.split("/")[0] not in project:
                        continue
                    there = row_of(target) or target.split("/")[0]
                    if there != own and there not in rows[own]:
                        found[(own, there)].append(f"{rel}:{num}: includes {target}")

if os.environ["FIGURES"]:
    for own in order:
        if own in strict:
            continue
        pairs = sorted((order.index(there) if there in order else len(order), there, len(lines))
                       for (o, there), lines in found.items() if o == own)
        if pairs:
            print(f"{own}: " + " ".join(f"{there}={n}" for _, there, n in pairs))
    sys.exit(0)

status = 0
for key in sorted(found, key=lambda k: (order.index(k[0]), k[1])):
    lines, cap = found[key], caps.get(key, 0)
    if len(lines) > cap:
        own, there = key
        if cap:
            print(f"layers: {own}/ includes {there}/ {len(lines)} times, {cap} allowed:", file=sys.stderr)
        else:
            allowed = " ".join(f for f in order if f in rows[own]) or "itself"
            print(f"layers: {own}/ includes {there}/, which is not below it; it may include only "
                  f"from: {allowed}", file=sys.stderr)
        print("\n".join(lines), file=sys.stderr)
        status = 1
for key, cap in sorted(caps.items()):
    if len(found.get(key, [])) < cap:
        print(f"layers: {key[0]}/ includes {key[1]}/ {len(found.get(key, []))} times now, "
              f"{cap} allowed: lower the figure")
if status == 0:
    print("layers: every include points down")
sys.exit(status)
PY
