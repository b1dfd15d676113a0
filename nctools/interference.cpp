// The NC interference check of the plotting program: the program read back as entities, linked
// into paths and drawn, then every cutting move tested against the moves of the later paths.
#include <cstdlib>

#include "core/drawing.h"
#include "graphics/view.h"
#include "graphics/plotsetup.h"
#include "nc/processtable.h"
#include "ncread/ncread.h"
#include "ncread/ncreadtools.h"
#include "nctools/ncparts.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/translate.h"
#include "nesting/nesting.h"
#include "nesting/parts/partstore.h"
#include "paths/pathhelpers.h"
#include "paths/pathparts.h"
#include "platform/canvas.h"
#include "platform/ui.h"
#include "nctools/plotcommands.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/engine/nestmodel.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"
#include "config/settings.h"

namespace cnc {

namespace {

// The summary box: a warning when anything interferes or the program was not read whole.
void showsummary() {
    const bool shortread = nctools.ncshortread != 0;
    const std::string text = interferencesummary(nctools.overlapcount, core.DWG1.NLS, shortread);
    const bool warn = nctools.overlapcount > 0 || shortread;
    ui().messagebox(text, warn ? MB_OK | MB_ICONEXCLAMATION : MB_OKCANCEL);
}

// The common way out of the check: cadmode never stays at 1, and a cancelled file choice is not
// passed on. Only statusflag tells the caller of a failure.
void endcheck(bool failed) {
    core.cadmode = 0;
    core.statusflag = failed ? 1 : 0;
    core.cancelflag = 0;
}

}  // namespace

// A nonzero ncshortread serves as both the flag and the line number. The number is read from the
// shared state, so pass shortread as true only while that is set.
std::string interferencesummary(int32_t overlaps, int32_t moves, bool shortread) {
    std::string text = strwhole(overlaps) + msg(84, 58, " overlaps found in") + strwhole(moves) + msg(84, 59, " movements");
    if (shortread) text += ". Reading stopped at line" + strwhole(nctools.ncshortread) + ": the rest is not checked";
    return text;
}

void checkinterference() {
    interp(2);
    startinterp();
    resetinterp();
    nctools.nestingflag = 0;
    initplot();
    initpathtable();
    // A mask already set is kept. Otherwise an extension of nc gives *.nc, and an empty one gives
    // *.
    if (uis.filemask.empty()) uis.filemask = settings.ncextension.empty() ? std::string("*") : "*." + settings.ncextension;
    core.qntext = settings.controllername + msg(84, 56, " file to be checked for interference");
    selectncfile();
    // Cancelling the choice ends with statusflag 0, so it does not count as a failed check.
    if (core.statusflag != 0 || core.cancelflag != 0) return endcheck(false);
    // The full path is preferred, and filenamereg is given the same name because the loaded
    // message shows it.
    nctools.progname = core.fullpathreg.empty() ? core.filenamereg : core.fullpathreg;
    core.filenamereg = nctools.progname;
    loadncentities();
    checkloadedprogram();
}

// Expects the entities already loaded into core.DWG1. Paths are built and classified first,
// because the loop relies on each entity's path number, its prev and next links and the process of
// its path.
void checkloadedprogram() {
    // A read cut short still checks what it read; the summary says where it stopped.
    core.statusflag = 0;
    core.qntext = core.filenamereg + msg(142, 4, "  Loaded.   Checking NC paths");
    qn(5);
    buildncpaths();
    classifypaths();
    drawingrecord& d = core.DWG1;
    if (d.NLS <= 0) {
        core.qntext = msg(33, 86, "No entities");
        qn(7);
        return endcheck(nctools.ncshortread != 0);
    }
    core.cadmode = 1;
    dsplay(3);
    // A neststart of 0 shifts the centre in y, 2 in x, 3 in both and 1 in neither. This comes
    // before setviewwindow so that the window is set from the shifted centre.
    if (pth.neststart == 0 || pth.neststart == 3) core.viewcentre.y -= model().curnest.torchspacing;
    if (pth.neststart == 2 || pth.neststart == 3) core.viewcentre.x -= model().curnest.stocklength;
    setviewwindow();
    plotentities();

    nctools.overlapcount = 0;
    const int count = d.NLS;
    touchindexpass grid;
    for (int i = 1; i <= count; ++i) {
        gfx.keycode = 0;
        const entityrecord& e = d.entities[i];
        // Path numbers can carry a sign, which is dropped for the lookup. A number outside the
        // table counts as process 0.
        const int p = std::abs(e.path);
        // iscutprocess answers through core.answerflag, and so does findtouching below, so each
        // result is read before the next call replaces it.
        iscutprocess(d.paths.valid(p) ? d.paths[p].process : int16_t{0});
        if (core.answerflag != 1) continue;
        findtouching(static_cast<int16_t>(i), e.prev, e.next, 0, -1);
        const bool touching = core.answerflag != 0;
        core.workentity = d.entities[i];
        if (touching) {
            drawentity(12);
            drawingcanvas().refresh();
            // The mark goes on the drawing's own record, not on workentity, which the next cutting
            // move overwrites.
            d.entities[i].nestmarks[2] = 1;
            ++nctools.overlapcount;
            // Skips the key poll below, so an interruption is taken up at the next move that
            // touches nothing.
            continue;
        }
        drawentity(10);
        // Clean moves reach the screen in batches to save redraws, while a touching move is shown
        // at once.
        if (i % 100 == 0) drawingcanvas().refresh();
        ui().pumpevents();
        const InputEvent ev = ui().pollinput();
        if (ev.kind == InputEvent::Kind::Key && ev.target != "KeyPress") gfx.keycode = static_cast<int16_t>(ev.key);
        // Enter, code 13, does not interrupt; other positive key codes do.
        if (gfx.keycode > 0 && gfx.keycode != 13) {
            showsummary();
            core.qntext = msg(84, 57, "Interrupt%Continue/Stop/");
            qn(9);
            // Choice 2 is Stop, the second word of the prompt. Otherwise the loop resumes with the
            // next move and the count so far is kept.
            if (uis.choicereg == 2) {
                showsummary();
                return endcheck(nctools.ncshortread != 0);
            }
            core.cancelflag = 0;
        }
    }
    showsummary();
    // Overlaps alone do not make the check fail; statusflag is set only when reading stopped
    // early.
    endcheck(nctools.ncshortread != 0);
}

}  // namespace cnc
