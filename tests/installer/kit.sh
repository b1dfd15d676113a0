#!/usr/bin/env bash
# The installer beside a small App folder: installed into the data folder twice, from the home
# folder when no data folder is named, and refused without App or with no place to go.
set -u
installer=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$tmp/kit/App/sub"
cp "$installer" "$tmp/kit/install"
printf 'one' >"$tmp/kit/App/a.txt"
printf 'two' >"$tmp/kit/App/sub/b.txt"
printf 'CONTROL TYPE,1\r\n' >"$tmp/kit/App/SETUP.DAT"
ln -s a.txt "$tmp/kit/App/link.txt"
target=$tmp/data/KORVANE

# Words on the command line change nothing.
XDG_DATA_HOME="$tmp/data" "$tmp/kit/install" ANY WORDS >"$tmp/out" || fail "first install"
[ "$(cat "$tmp/out")" = "install: installed in $target" ] || fail "no line naming the folder: $(cat "$tmp/out")"
[ "$(cat "$target/a.txt")" = one ] || fail "a.txt not copied"
[ "$(cat "$target/sub/b.txt")" = two ] || fail "subfolder not copied"
[ -L "$target/link.txt" ] && [ "$(readlink "$target/link.txt")" = a.txt ] || fail "link not kept as a link"

# A second run puts the shipped files back, the user's edit of each beside it as <name>.bak,
# and keeps what the user added; a file left as shipped gets no copy.
printf 'changed' >"$target/a.txt"
printf 'CONTROL TYPE,7\r\n' >"$target/SETUP.DAT"
printf 'mine' >"$target/MACHINE.DAT"
XDG_DATA_HOME="$tmp/data" "$tmp/kit/install" >"$tmp/out" || fail "second install"
# Each file put back is named with its kept copy, and no other.
expected=$(printf 'install: replaced %s, the changed one kept as %s.bak\n' "$target/SETUP.DAT" "$target/SETUP.DAT" "$target/a.txt" "$target/a.txt" | sort)
[ "$(grep ' replaced ' "$tmp/out" | sort)" = "$expected" ] || fail "the files put back not named: $(cat "$tmp/out")"
[ "$(tail -1 "$tmp/out")" = "install: installed in $target" ] || fail "second install: no line naming the folder"
[ "$(cat "$target/a.txt")" = one ] || fail "a.txt not overwritten"
[ "$(cat "$target/a.txt.bak")" = changed ] || fail "the user's a.txt not kept as a.txt.bak"
[ "$(cat "$target/SETUP.DAT")" = "$(cat "$tmp/kit/App/SETUP.DAT")" ] || fail "SETUP.DAT not put back"
[ "$(cat "$target/SETUP.DAT.bak")" = "$(printf 'CONTROL TYPE,7\r\n')" ] || fail "the user's SETUP.DAT not kept"
[ "$(cat "$target/MACHINE.DAT")" = mine ] || fail "user file lost"
[ ! -e "$target/sub/b.txt.bak" ] && [ ! -e "$target/link.txt.bak" ] || fail "a copy of a file left as shipped"
[ -z "$(find "$target" -name '*.installing')" ] || fail "temporary file left"
# A third run after no edit keeps the backups as they are.
XDG_DATA_HOME="$tmp/data" "$tmp/kit/install" >"$tmp/out" || fail "third install"
! grep -q ' replaced ' "$tmp/out" || fail "third install names a file it did not put back: $(cat "$tmp/out")"
[ "$(cat "$target/a.txt.bak")" = changed ] || fail "backup replaced by the shipped file"

# A relative data folder is ignored: the copy goes to ~/.local/share, nothing under the
# folder the installer was started from.
mkdir "$tmp/cwd"
(cd "$tmp/cwd" && XDG_DATA_HOME=rel/data HOME="$tmp/home2" "$tmp/kit/install" >"$tmp/out") || fail "relative data folder"
[ "$(cat "$tmp/home2/.local/share/KORVANE/a.txt")" = one ] || fail "relative data folder not ignored"
[ ! -e "$tmp/cwd/rel" ] || fail "installed under the current folder"
grep -q "installed in $tmp/home2/.local/share/KORVANE" "$tmp/out" || fail "the line names another folder"

# Without XDG_DATA_HOME the data folder is ~/.local/share.
env -u XDG_DATA_HOME HOME="$tmp/home" "$tmp/kit/install" || fail "install into home"
[ "$(cat "$tmp/home/.local/share/KORVANE/a.txt")" = one ] || fail "home data folder not used"

# No App beside the installer: said so, status 1, nothing made.
mkdir "$tmp/bare"
cp "$installer" "$tmp/bare/install"
XDG_DATA_HOME="$tmp/data3" "$tmp/bare/install" 2>"$tmp/err"
status=$?
[ "$status" -eq 1 ] || fail "no App: status $status"
grep -q "App" "$tmp/err" || fail "no App: nothing said"
[ ! -e "$tmp/data3" ] || fail "no App: target made"

# A data folder that is a file: the copy fails with status 1.
printf 'x' >"$tmp/datafile"
XDG_DATA_HOME="$tmp/datafile" "$tmp/kit/install" 2>"$tmp/err"
status=$?
[ "$status" -eq 1 ] || fail "blocked target: status $status"
[ -s "$tmp/err" ] || fail "blocked target: nothing said"
echo "installer kit: ok"
