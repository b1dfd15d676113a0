#!/usr/bin/env bash
# Layers point down: a file includes only from the folders its layer may see. Lists every
# include that breaks the table below and fails; passes silently otherwise but for one line.
#   bash tools/layers.sh [source root]
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)

# The allowed table, lowest layer first: folder, then the project folders its files may include
# from. The subsystems form one library and call each other, and see the interfaces of the
# stand-alone libraries they load; the programs, tests, benchmarks and fuzz targets above them
# are not checked.
subsystems="config ui graphics exchange paths nc ncread nctools nesting bevel cad plot"
libraries="serviceemail raster2vector"
table="platform: platform
core: core platform
$(for s in $subsystems; do echo "$s: core platform $subsystems $libraries"; done)"
# Folders whose headers an include can name; anything else (<sys/stat.h>, <QMenu>) is outside.
project="platform core $subsystems $libraries tests bench fuzz tools demo"

status=0
while IFS=: read -r folder allowed; do
  [ -d "$root/$folder" ] || continue
  found=$(find "$root/$folder" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.inc' \) -print0 |
    xargs -0 -r grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^">]+[">]' 2>/dev/null |
    awk -v root="$root" -v allowed="$allowed" -v project="$project" '
      BEGIN {
        n = split(allowed, a, " "); for (i = 1; i <= n; i++) ok[a[i]] = 1
        n = split(project, p, " "); for (i = 1; i <= n; i++) known[p[i]] = 1
      }
      {
        line = $0
        file = substr(line, 1, index(line, ":") - 1)
        rest = substr(line, length(file) + 2)
        num = substr(rest, 1, index(rest, ":") - 1)
        text = substr(rest, length(num) + 2)
        if (!match(text, /[<"][^">]+[">]/)) next
        name = substr(text, RSTART + 1, RLENGTH - 2)
        # A relative name is taken from the folder of the including file.
        if (name ~ /^\.\.?\//) {
          dir = substr(file, length(root) + 2); sub(/\/[^\/]*$/, "", dir)
          nd = split(dir, parts, "/")
          while (name ~ /^\.\.?\//) {
            if (name ~ /^\.\.\//) { if (nd > 0) nd--; name = substr(name, 4) }
            else name = substr(name, 3)
          }
          prefix = ""; for (i = 1; i <= nd; i++) prefix = prefix parts[i] "/"
          name = prefix name
        }
        if (index(name, "/") == 0) next
        top = substr(name, 1, index(name, "/") - 1)
        if ((top in known) && !(top in ok))
          printf "%s:%s: includes %s\n", substr(file, length(root) + 2), num, name
      }')
  if [ -n "$found" ]; then
    echo "layers: $folder/ may include only from: $allowed" >&2
    echo "$found" >&2
    status=1
  fi
done <<<"$table"

# ---- The nesting engine: its files include only core/, platform/ and the engine's own headers.
# The nest headers in `enginepending` are the engine's remaining reads of the nest rooms' state
# and routines; the list only shrinks.
enginefiles="nestrun.cpp nestrun.h nestscan.cpp nesttrial.cpp nestholes.cpp nestinside.cpp movenested.cpp
  nesthelpers.cpp nestfit.cpp nestfit.h nestlegal.cpp nestmove.cpp nestmove.h nesttransform.cpp nestplace.cpp
  deletenested.cpp nestarray.cpp nestarray.h multitorch.cpp multitorch.h arraywalk.cpp placementgrid.cpp
  placementgrid.h commoncutpart.cpp nestmodel.h enginestate.h enginehooks.h enginehooks.cpp enginemeasure.cpp"
engineown="nestrun.h nestfit.h nestmove.h nestarray.h multitorch.h placementgrid.h nestmodel.h enginestate.h enginehooks.h"
enginepending="neststate.h nestlists.h nesting.h nestedit.h partstore.h trimline.h nestview.h nestfiles.h"
for f in $enginefiles; do
  [ -f "$root/nesting/$f" ] || continue
  found=$({ grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$root/nesting/$f" || true; } |
    awk -v own="$engineown $enginepending" -v file="nesting/$f" '
      BEGIN { n = split(own, o, " "); for (i = 1; i <= n; i++) ok["nesting/" o[i]] = 1 }
      {
        num = substr($0, 1, index($0, ":") - 1)
        match($0, /"[^"]+"/); name = substr($0, RSTART + 1, RLENGTH - 2)
        top = substr(name, 1, index(name, "/") - 1)
        if (top == "core" || top == "platform" || (name in ok)) next
        printf "%s:%s: includes %s\n", file, num, name
      }')
  if [ -n "$found" ]; then
    echo "layers: the nesting engine may include only core/, platform/ and its own headers" >&2
    echo "$found" >&2
    status=1
  fi
done

[ "$status" -eq 0 ] && echo "layers: every include points down"
exit "$status"
