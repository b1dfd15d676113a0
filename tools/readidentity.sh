#!/usr/bin/env bash
# Shows a change to the NC readers reads every program as before: prints what the readers make
# of each program of a corpus (every control type, plot and scan pass, millimetres and inches,
# and the plotting program's load) with the readprint tool of a build, into a folder.
#   bash tools/readidentity.sh <build folder> <out folder> [corpus folder]
# Run it with the old build and the new one, then `diff -r old new` (empty when identical).
# The corpus defaults to the test and fuzz programs and the demo's (a program the dialect
# sweep kept, CNC_SWEEPDUMP, is read as the type its name begins with); JOBS sets how many files
# are read at once.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: readidentity.sh <build folder> <out folder> [corpus]}" && pwd)
out=${2:?usage: readidentity.sh <build folder> <out folder> [corpus]}
corpus=${3:-}
cmake --build "$build" --target readprint -j "${JOBS:-4}" >/dev/null
mkdir -p "$out"
out=$(cd "$out" && pwd)
list=$(mktemp)
trap 'rm -f "$list"' EXIT
if [ -n "$corpus" ]; then
  find "$corpus" -type f | sort >"$list"
else
  { find "$root/tests/ncread/data/corpus" "$root/tests/plot/data" "$root/tests/cad/data/expected" "$root/tests/cad/data/dstv" -maxdepth 1 -type f \
      \( -iname '*.nc' -o -iname '*.nc1' -o -iname '*.mpf' -o -iname '*.tap' \)
    for d in generic fanuc essi dstv dialects sectionlaser lstlaser readprogram ncparts nceditor; do
      find "$root/fuzz/corpus/$d" -type f
    done; } | sort >"$list"
fi
# Each file in its own process: one reader's leftovers never reach another file. The names
# are relative to the corpus, so that two trees print the same.
while read -r f; do
  rel=$(realpath --relative-to="${corpus:-$root}" "$f" 2>/dev/null || echo "$f")
  echo "$f ${rel//\//_}"
done <"$list" | xargs -P "${JOBS:-4}" -L 1 bash -c '
  name=$(basename "$2"); types=()
  # A program the dialect sweep kept ("12_FLANGE_....NC") is read as its own type only.
  [[ $name =~ ^([0-9]+)_ ]] && types=(--types "${BASH_REMATCH[1]}")
  cd "$(dirname "$2")" && "$0/bin/readprint" "${types[@]}" "$name" >"$1/$3.txt" 2>&1 || echo "readprint failed on $2" >&2' "$build" "$out"
echo "readidentity: $(wc -l <"$list") programs read into $out"
