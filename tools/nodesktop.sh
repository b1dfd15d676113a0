#!/usr/bin/env bash
# Checks the build without the desktop edition (-DCNC_DESKTOP=OFF) against the test build that
# tools/test.sh made: configured with the same flags, every command it would run (compile,
# archive, link, copy) must be one the test build ran, and every batch source it compiles must
# read as the test build's. The programs know nothing of the edition, so nothing of the
# desktop-off build is left to compile: the check costs a configure, not a second build.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/testbuild.sh
# Another build and its flags may be named: nodesktop.sh [BUILD [cmake flags...]].
tested=${1:-build/test}
[ $# -gt 1 ] && testflags=("${@:2}")
off=$tested-nodesktop
if [ ! -f "$tested/build.ninja" ]; then
    echo "nodesktop: no test build in $tested (run tools/test.sh first)" >&2
    exit 1
fi
cmake -S . -B "$off" "${testflags[@]}" -DCNC_DESKTOP=OFF > "$off.log" 2>&1 || {
    cat "$off.log" >&2
    echo "nodesktop: the desktop-off configuration does not configure" >&2
    exit 1
}
# Commands with the build folder's own name taken out.
commands() {
    ninja -C "$1" -t commands | sed -e "s#$PWD/$1#BUILD#g" -e "s#$1#BUILD#g" | sort -u
}
missing=$(comm -23 <(commands "$off") <(commands "$tested"))
status=0
if [ -n "$missing" ]; then
    echo "nodesktop: commands of the desktop-off build the test build never ran:" >&2
    printf '%s\n' "$missing" | cut -c1-300 >&2
    status=1
fi
while IFS= read -r batch; do
    name=${batch#"$off"/}
    if ! cmp -s "$batch" "$tested/$name"; then
        echo "nodesktop: $name differs from the test build's" >&2
        status=1
    fi
done < <(find "$off" -name 'unity_*.cxx')
[ "$status" -eq 0 ] && echo "nodesktop: the desktop-off build is the test build without the desktop edition"
exit "$status"
