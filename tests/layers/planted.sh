#!/usr/bin/env bash
# The layer check on a copy of the tree with one include planted per case: an include that
# points up must fail the check and be named in its report, one that points down must leave the
# report as the unplanted copy gives it.
#   bash tests/layers/planted.sh <source root>
set -euo pipefail
src=$(cd "${1:?source root}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/tree/tools"
cp "$src/tools/layers.sh" "$work/tree/tools/"
# The sources only: the check reads nothing else.
for d in platform core config ui graphics exchange paths nc ncread nctools nesting bevel cad plot \
         serviceemail raster2vector installer; do
  [ -d "$src/$d" ] || continue
  (cd "$src" && find "$d" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 cp --parents -t "$work/tree")
done
# What the copy reports before any plant; a plant that points down adds nothing to it.
bash "$work/tree/tools/layers.sh" "$work/tree" >"$work/plain" 2>&1 || true

fails=0
# file to plant into | include line | expected: pass or fail
while IFS='|' read -r file line expect; do
  cp "$work/tree/$file" "$work/kept"
  printf '%s\n' "$line" >>"$work/tree/$file"
  at=$(wc -l <"$work/tree/$file")
  if bash "$work/tree/tools/layers.sh" "$work/tree" >"$work/out" 2>&1; then got=pass; else got=fail; fi
  if [ "$expect" = fail ]; then
    if [ "$got" != fail ] || ! grep -q "^$file:$at: " "$work/out"; then
      echo "planted '$line' in $file: expected a failure naming $file:$at, got $got" >&2
      cat "$work/out" >&2
      fails=1
    fi
  elif ! cmp -s "$work/plain" "$work/out"; then
    echo "planted '$line' in $file: expected no change in the report, got $got" >&2
    diff "$work/plain" "$work/out" >&2 || true
    fails=1
  fi
  cp "$work/kept" "$work/tree/$file"
done <<'CASES'
core/drawing.cpp|#include "ui/qn.h"|fail
core/angles.h|#include <graphics/gio.h>|fail
core/numbers.cpp|#include "../nc/nc.h"|fail
core/numbers.cpp|  #  include "cad/cad.h"|fail
core/drawing.cpp|#include "tests/core/drawingfixture.h"|fail
platform/ui.cpp|#include "core/drawing.h"|fail
platform/headless/headless.cpp|#include "../../config/setup.h"|fail
nc/buildnc.cpp|#include "cad/cad.h"|fail
nesting/shell/menuselect.cpp|#include "nesting/costing/costing.h"|fail
nesting/engine/placementgrid.cpp|#include "graphics/gio.h"|fail
nesting/engine/placementgrid.cpp|#include "../loop/mainloop.h"|fail
nesting/engine/nestrun.cpp|#include "nesting/neststate.h"|fail
nesting/loop/mainloop.cpp|#include "nesting/program/nestinstance.h"|fail
cad/shell/trim.cpp|#include "cad/variants/handpaths.h"|fail
core/drawing.cpp|#include "platform/ui.h"|pass
core/drawing.cpp|#include "../core/table.h"|pass
core/drawing.cpp|#include <sys/stat.h>|pass
cad/shell/trim.cpp|#include "nc/nc.h"|pass
cad/edit/stretch.cpp|#include "cad/shell/trim.h"|pass
nesting/engine/placementgrid.cpp|#include "nesting/engine/nestfit.h"|pass
nesting/engine/placementgrid.cpp|#include "core/drawing.h"|pass
nc/linewriter.cpp|#include "nesting/engine/nestmodel.h"|pass
nesting/loop/mainloop.cpp|#include "nesting/engine/nestrun.h"|pass
paths/settings/pathsettingsform.cpp|#include "nesting/loop/mainloop.h"|pass
CASES

# The copy reports what the tree itself does, so every failure above is the plant's.
bash "$src/tools/layers.sh" "$src" >"$work/real" 2>&1 || true
sed "s|$work/tree|$src|g" "$work/plain" | cmp -s - "$work/real" || { echo "the copy's report differs from the tree's" >&2; fails=1; }
exit "$fails"
