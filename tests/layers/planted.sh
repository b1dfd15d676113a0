#!/usr/bin/env bash
# The layer check on a copy of the tree with one include planted per case: an include that
# points up must fail the check, one that points down must pass it.
#   bash tests/layers/planted.sh <source root>
set -euo pipefail
src=$(cd "${1:?source root}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/tree/tools"
cp "$src/tools/layers.sh" "$work/tree/tools/"
# The sources only: the check reads nothing else.
for d in platform core config ui graphics exchange paths nc ncread nctools nesting bevel cad plot; do
  [ -d "$src/$d" ] || continue
  (cd "$src" && find "$d" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 cp --parents -t "$work/tree")
done

fails=0
# file to plant into | include line | expected: pass or fail
while IFS='|' read -r file line expect; do
  cp "$work/tree/$file" "$work/kept"
  printf '%s\n' "$line" >>"$work/tree/$file"
  if bash "$work/tree/tools/layers.sh" "$work/tree" >"$work/out" 2>&1; then got=pass; else got=fail; fi
  if [ "$got" != "$expect" ]; then
    echo "planted '$line' in $file: expected $expect, got $got" >&2
    cat "$work/out" >&2
    fails=1
  elif [ "$got" = fail ] && ! grep -q "^$file:" "$work/out"; then
    echo "planted '$line' in $file: the report does not name the file" >&2
    cat "$work/out" >&2
    fails=1
  fi
  cp "$work/kept" "$work/tree/$file"
done <<'CASES'
core/drawing.cpp|#include "ui/qn.h"|fail
core/angles.h|#include <graphics/gio.h>|fail
core/numbers.cpp|#include "../nc/nc.h"|fail
core/numbers.cpp|  #  include "cad/cad.h"|fail
platform/ui.cpp|#include "core/drawing.h"|fail
platform/headless/headless.cpp|#include "../../config/setup.h"|fail
core/drawing.cpp|#include "platform/ui.h"|pass
core/drawing.cpp|#include "../core/table.h"|pass
core/drawing.cpp|#include <sys/stat.h>|pass
nc/buildnc.cpp|#include "cad/cad.h"|pass
nesting/engine/nestfit.cpp|#include "graphics/plotarea.h"|fail
nesting/engine/nestscan.cpp|#include "ui/qn.h"|fail
nesting/engine/placementgrid.cpp|#include "nesting/dialogs/nestdialogs.h"|fail
nesting/engine/enginehooks.h|#include "nesting/loop/nestbridges.h"|fail
nesting/engine/nestfit.cpp|#include "core/angles.h"|pass
nesting/engine/nestfit.cpp|#include "platform/ui.h"|pass
nesting/engine/nestscan.cpp|#include "nesting/engine/enginehooks.h"|pass
CASES

# The unplanted copy passes, so every failure above is the plant's.
bash "$work/tree/tools/layers.sh" "$work/tree" >/dev/null || { echo "the unplanted tree fails" >&2; fails=1; }
exit "$fails"
