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

[ "$status" -eq 0 ] && echo "layers: every include points down"
exit "$status"
