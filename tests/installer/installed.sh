#!/usr/bin/env bash
# The suite installed by `cmake --install` into a scratch prefix: the installer and App lie in
# share/korvane, off the PATH; installed twice into a scratch data folder, the installed CAD
# program runs the demo batch and writes its three NC programs.
set -u
build=$1
cmake=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; [ -f "$tmp/log" ] && tail -40 "$tmp/log"; exit 1; }

"$cmake" --install "$build" --prefix "$tmp/prefix" >"$tmp/log" 2>&1 || fail "cmake --install (are korvane and the installer built?)"
kit=$tmp/prefix/share/korvane
[ -x "$kit/install" ] || fail "no installer in share/korvane"
[ -x "$kit/App/korvane" ] || fail "no korvane in App"
[ -f "$kit/App/DEMO.LST" ] || fail "no demo data in App"
[ ! -e "$tmp/prefix/bin/install" ] || fail "installer on the PATH"

for round in 1 2; do
  XDG_DATA_HOME="$tmp/data" "$kit/install" >"$tmp/log" 2>&1 || fail "install round $round"
done
app=$tmp/data/KORVANE
[ -x "$app/korvane" ] || fail "korvane not installed"
# The window is the desktop module's: where the build has one, the installed programs have it.
[ ! -f "$build/bin/libcncdesktop.so" ] || [ -f "$app/libcncdesktop.so" ] || fail "desktop module not installed"

mkdir "$tmp/work"
cd "$tmp/work" || fail "no work folder"
"$app/korvane" --console AUTO "$app/DEMO.LST" >"$tmp/log" 2>&1 </dev/null
status=$?
[ "$status" -ne 1 ] || fail "demo batch wrote nothing"
count=$(find "$app" -maxdepth 1 -name '*.NC' | wc -l)
[ "$count" -eq 3 ] || fail "NC files: $count"
echo "installed suite: ok"
