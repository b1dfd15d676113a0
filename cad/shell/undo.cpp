// The undo ring: whole snapshots of the working drawing with the view it was seen in. A slot
// holds the tables cut down to the rows in use; the working drawing keeps its capacities.
#include "cad/cadregisters.h"
#include "cad/cadroutines.h"

#include <algorithm>
#include <utility>

#include "core/core.h"
#include "graphics/gioregisters.h"
#include "graphics/plotfile.h"
#include "nesting/shell/mainwindow.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

namespace {

// Item `item` of the Entity Erase menu and the first toolbar button keyed `key`.
void enablecommand(int16_t item, const char* key, bool on) {
    sizemainmenu(6, item);
    nest.mainmenus[6][static_cast<std::size_t>(item)].enabled = on;
    if (ToolButton* b = toolbarbutton(key)) b->enabled = on;
}

// Rows 0..last of `from` as a table of capacity `last`.
template <class T>
void copyrows(const Table<T>& from, Table<T>& to, int last) {
    to.redim(last);
    const T* src = from.data(last);
    T* dst = to.data();
    for (int i = 0; i <= last; ++i) dst[i] = src[i];
}

// The drawing as shrinktables leaves it. The bevel table is small and is cut by shrinktables'
// own rule on the copy.
drawingrecord inusecopy(drawingrecord& d) {
    drawingrecord rows;
    std::swap(d.entities, rows.entities);
    std::swap(d.paths, rows.paths);
    std::swap(d.blocks, rows.blocks);
    std::swap(d.dimensions, rows.dimensions);
    std::swap(d.controlpoints, rows.controlpoints);
    drawingrecord copy = d;  // the drawing's own values, and its bevel table
    std::swap(d.entities, rows.entities);
    std::swap(d.paths, rows.paths);
    std::swap(d.blocks, rows.blocks);
    std::swap(d.dimensions, rows.dimensions);
    std::swap(d.controlpoints, rows.controlpoints);
    auto inuse = [](int count, int capacity) { return std::clamp(count, 0, capacity); };
    copyrows(d.entities, copy.entities, inuse(d.NLS, d.entities.capacity()));
    copyrows(d.paths, copy.paths, inuse(d.pathcount, d.paths.capacity()));
    copyrows(d.blocks, copy.blocks, inuse(d.blockcount, d.blocks.capacity()));
    copyrows(d.dimensions, copy.dimensions, inuse(d.dimcount, d.dimensions.capacity()));
    copyrows(d.controlpoints, copy.controlpoints, inuse(d.pointcount, d.controlpoints.capacity()));
    // shrinktables works on the working drawing: the copy stands in for it meanwhile.
    std::swap(d, copy);
    shrinktables();
    std::swap(d, copy);
    return copy;
}

}  // namespace

void enableundo(int16_t flag) {
    cad.undoenabled = flag ? 1 : 0;
    enablecommand(15, "UNDO", cad.undoenabled != 0);
}

void enableredo(int16_t flag) {
    cad.redoenabled = flag ? 1 : 0;
    enablecommand(16, "REDO", cad.redoenabled != 0);
}

void initundo() {
    if (cad.undosize < 1) cad.undosize = 20;
    cad.undoring.assign(static_cast<std::size_t>(cad.undosize) + 1, undoslot{});
    cad.undosaved = 0;
    cad.undopointer = 0;
    cad.undoredo = 0;
    saveundo();
    enableundo(0);
    enableredo(0);
}

void storeundo() {
    if (cad.undopointer < 1 || cad.undopointer >= static_cast<int16_t>(cad.undoring.size())) return;
    undoslot& slot = cad.undoring[static_cast<std::size_t>(cad.undopointer)];
    slot.drawing = core.DWG1;
    slot.scale = core.viewscale;
    for (int i = 0; i < 4; ++i) slot.window[i] = core.viewwindow[i];
}

void saveundo() {
    if (cad.undoring.size() < 2) {
        if (cad.undosize < 1) cad.undosize = 20;
        cad.undoring.assign(static_cast<std::size_t>(cad.undosize) + 1, undoslot{});
    }
    ++cad.undopointer;
    if (cad.undosaved < cad.undosize) ++cad.undosaved;
    if (cad.undopointer > cad.undosize) cad.undopointer = 1;
    // The slot takes the drawing cut down to the rows in use; the unused rows of the working
    // tables are never copied, so a small drawing costs in proportion to its size.
    undoslot& slot = cad.undoring[static_cast<std::size_t>(cad.undopointer)];
    slot.drawing = inusecopy(core.DWG1);
    slot.scale = core.viewscale;
    for (int i = 0; i < 4; ++i) slot.window[i] = core.viewwindow[i];
    cad.undoredo = 0;
    enableundo(1);
    enableredo(0);
}

void restoreundo() {
    if (cad.undopointer < 1 || cad.undopointer >= static_cast<int16_t>(cad.undoring.size())) return;
    const undoslot& slot = cad.undoring[static_cast<std::size_t>(cad.undopointer)];
    core.DWG1 = slot.drawing;
    redimtables();
    for (int i = 0; i < 4; ++i) core.viewwindow[i] = slot.window[i];
    core.viewscale = slot.scale;
}

void undochange() {
    if (cad.undosaved > 1) {
        --cad.undosaved;
        --cad.undopointer;
        if (cad.undopointer == 0) cad.undopointer = cad.undosize;
        restoreundo();
        ++cad.undoredo;
        enableredo(1);
        plotfile();
        if (cad.undosaved > 1) return;
    }
    enableundo(0);
}

void redochange() {
    if (cad.undoredo > 0) {
        ++cad.undopointer;
        if (cad.undopointer > cad.undosize) cad.undopointer = 1;
        restoreundo();
        ++cad.undosaved;
        --cad.undoredo;
        plotfile();
    }
    enableredo(cad.undoredo > 0 ? 1 : 0);
    enableundo(1);
}

void firstundo() {
    if (core.DWG1.NLS > 0 && cad.undosaved == 0) saveundo();
}

}  // namespace cnc
