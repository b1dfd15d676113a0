// The nest part data dialog's preview and the commands that change the stored part through it:
// the edge picks (Indicate base, the joining edge of Common Cut), Common Cut itself and Move
// Entries.
#include <algorithm>
#include <cmath>
#include <string>

#include "nesting/engine/enginesettings.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/intersect.h"
#include "core/numbers.h"
#include "exchange/camfile.h"
#include "exchange/exchangestate.h"
#include "graphics/extents.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotfile.h"
#include "graphics/preview.h"
#include "graphics/view.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/nctoolsstate.h"
#include "nctools/partload.h"
#include "nesting/view/entrymoves.h"
#include "nesting/loop/nestcommands.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/plates/nestedit.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestrun.h"
#include "nesting/engine/trial.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "nesting/view/viewstate.h"
#include "nesting/plates/nestundo.h"
#include "nesting/costing/partslist.h"
#include "nesting/parts/partstore.h"
#include "nesting/plates/platestore.h"
#include "paths/pipeline.h"
#include "paths/pathsstate.h"
#include "platform/ui.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/qn.h"
#include "ui/toolbar.h"
#include "ui/uistate.h"
#include "ui/askyes.h"

namespace cnc {

namespace {

// Copies the current part from the DWG2 store into core.previewdwg, draws it in the dialog and
// turns clicks on it into entity numbers. A pick runs preplot2(), then waitpick(), which loops
// until previewmousedown() has called pid3() and cleared pickwait; pickline() repeats this until a
// line is hit or the pick ends. Common Cut and Move Entries then work on that copy in DWG1. DWG1
// is borrowed by swapping it with dwgsave, so every way out after a swap must swap back. The view
// scale and centre are shared too, and are saved and restored around the drawing.
constexpr int darkblue = 0x400000;
constexpr int lightmagenta = 13;

bool currentpart() { return eng.curpart >= 1 && eng.curpart <= eng.partcount && nest.parttable.valid(eng.curpart); }

std::size_t cur() { return static_cast<std::size_t>(eng.curpart); }

int16_t partcommoncut(std::size_t p) { return p < nest.partcommoncut.size() ? nest.partcommoncut[p] : int16_t{0}; }

// The column grows on demand, and the parts it gains in between read as 0, not a pair.
void setpartcommoncut(std::size_t p, int16_t v) {
    if (nest.partcommoncut.size() <= p) nest.partcommoncut.resize(p + 1);
    nest.partcommoncut[p] = v;
}

// The preview draws into the dialog's own surface while it is up, and gives the box back after.
struct previewsurface {
    Canvas* kept = gfx.previewbox.surface;
    explicit previewsurface(Canvas* s) {
        // With a null surface the box keeps the one it had, and the destructor then puts back the
        // same value.
        if (s) gfx.previewbox.surface = s;
    }
    ~previewsurface() { gfx.previewbox.surface = kept; }
};

// Drawing point of a click in the preview, by the scale and offset of its last drawing.
vector2 drawingpoint(double x, double y) {
    // A scale of 0 is taken as 1 to avoid a division by zero. With scale 2 and previewleft 10, a
    // click at x 50 is drawing x 35.
    const double s = gfx.previewscale != 0 ? gfx.previewscale : 1;
    return {static_cast<float>(x / s + gfx.previewleft), static_cast<float>(y / s + gfx.previewtop)};
}

// The pair's paths in DWG1 replace the part's in DWG2; later parts' paths move up or down.
bool replacepartpaths() {
    drawingrecord& store = core.DWG2;
    const drawingrecord& pair = core.DWG1;
    parttablerecord& t = nest.parttable;
    const std::size_t p = cur();
    const int a = pair.pathcount, b = t.npaths[p];
    const int first = t.firstpath[p];
    // How far the paths after this part move. If the part has 3 paths from 5 on and the pair has
    // 5, the shift is 2 and old path 8 ends up at 10.
    const int shift = a - b;
    int end = store.pathcount;
    // Tested before anything is written, so a false return leaves the store as it was.
    if (end + shift > store.paths.capacity() || first < 1 || first + a - 1 > store.paths.capacity()) return false;
    if (shift > 0) {
        // Moving up starts from the last path and moving down from the first; the other way round,
        // a path would be overwritten before it was copied.
        for (int g = end; g >= first + b; --g) store.paths[g + shift] = store.paths[g];
    } else if (shift < 0) {
        for (int g = first + b; g <= end; ++g) store.paths[g + shift] = store.paths[g];
    }
    store.pathcount = static_cast<int16_t>(end + shift);
    for (int g = 1; g <= a; ++g) store.paths[first + g - 1] = pair.paths[g];
    t.npaths[p] = static_cast<int16_t>(a);
    // Later parts keep their paths behind this one's, so their first path numbers move by the same
    // shift.
    if (shift != 0)
        for (int q = eng.curpart + 1; q <= eng.partcount && t.valid(q); ++q)
            t.firstpath[static_cast<std::size_t>(q)] = static_cast<int16_t>(t.firstpath[static_cast<std::size_t>(q)] + shift);
    return true;
}

}  // namespace

// Rebuilds core.previewdwg as a drawing of the current part alone, numbered from 1. Entity n of
// the preview is entity n + dwgfirst - 1 of the store, which pickline() relies on.
void setdwgref() {
    if (!currentpart()) return;
    const parttablerecord& t = nest.parttable;
    const std::size_t p = cur();
    drawingrecord& store = core.DWG2;
    drawingrecord& view = core.previewdwg;
    // Takes over the store's other fields as well; the entity count and the paths are then reset
    // and filled with this part's own.
    view = store;
    view.NLS = 0;
    const int first = t.dwgfirst[p], last = t.dwglast[p];
    // The store's chain links count from the store's start; the preview's from its own.
    const int shift = first - 1;
    for (int i = first; i >= 1 && i <= last && i <= store.NLS && view.NLS < view.entities.capacity(); ++i) {
        entityrecord& e = view.entities[++view.NLS];
        e = store.entities[i];
        // With the part starting at 101, a link to 103 becomes 3. A link of 0 means there is no
        // neighbour and must stay 0.
        if (e.prev != 0) e.prev = static_cast<int16_t>(e.prev - shift);
        if (e.next != 0) e.next = static_cast<int16_t>(e.next - shift);
    }
    const int paths = std::max<int>(t.npaths[p], 0), firstpath = t.firstpath[p];
    // Keeps room for at least one path, even when the part has none.
    view.paths.redim(std::max(paths, 1));
    view.pathcount = 0;
    const bool pair = partcommoncut(p) == 1;
    for (int g = 0; g < paths; ++g) {
        const int from = firstpath + g;
        if (from < 1 || from > store.pathcount || !store.paths.valid(from)) break;
        view.paths[++view.pathcount] = store.paths[from];
        // A pair's stored paths lose their recorded start; the preview keeps it.
        if (pair) store.paths[from].startentity = 0;
    }
}

void preplot2() {
    if (!currentpart()) return;
    // Runs whether or not there is a surface, so core.previewdwg is current even when nothing can
    // be drawn.
    setdwgref();
    const float keptscale = core.viewscale;
    const vector2 keptcentre = core.viewcentre;
    {
        // Without a surface there is nothing to draw on, and no message to give about it.
        previewsurface use(nestpartdialog().previewcanvas);
        if (gfx.previewbox.surface) plotpreview(0);
    }
    // Plotting the preview uses the same view values as the main drawing, which would otherwise be
    // left at the preview's scale.
    core.viewscale = keptscale;
    core.viewcentre = keptcentre;
}

// Finds the entity nearest to core.penpos and leaves its preview number in nest.pickentity, or 0
// for none. The search works on DWG1 and the current view, so both are set to the preview for its
// duration and put back at the end.
void pid3() {
    nest.pickentity = 0;
    if (core.nestmode == 0 || !currentpart()) return;
    std::swap(core.DWG1, core.dwgsave);
    core.DWG1 = core.previewdwg;
    // Kept because the plotting below uses the pen; the click is put back just before the search.
    const vector2 click = core.penpos;
    saveplotwindow();
    // Plotted for the extents, which are read right after the loop. The first entity passes 0 and
    // the rest pass 1.
    for (int i = 1; i <= core.DWG1.NLS && i <= core.DWG1.entities.capacity(); ++i) {
        core.tempentity = core.DWG1.entities[i];
        plotentityrec(i == 1 ? 0 : 1);
    }
    for (int i = 0; i < 4; ++i) core.viewwindow[i] = core.extents[i];
    const double widthmm = nestpartdialog().partpreview.width * 25.4 / 1440;
    // Drawing units per millimetre of preview width. A width of 4680 is 82.55 mm, so a part 165.1
    // wide gives a scale of 2. A box without width falls back to 1.
    core.viewscale = widthmm > core.tolerance ? static_cast<float>((core.extents[2] - core.extents[0]) / widthmm) : 1.0f;
    core.penpos = click;
    findnearest(0, 0, 0, 0);
    nest.pickentity = core.pickedentity;
    std::swap(core.DWG1, core.dwgsave);
    restoreplotwindow();
}

// Blocks until the pick is over. The result is in nest.pickentity, with core.cancelflag set if the
// wait was cancelled.
void waitpick() {
    nestpartform& f = nestpartdialog();
    if (!f.cursorloaded) f.cursorloaded = true;
    f.previewpointer = 99;
    ui().refreshdrawingform();
    nest.pickentity = 0;
    nestdialogs.pickwait = 1;
    // The preview's click ends the wait; a closing window or nobody left to answer cancels it.
    while (nestdialogs.pickwait == 1) {
        const InputEvent e = ui().waitinput();
        // The click handler can run inside waitinput() and clear pickwait, in which case the event
        // needs no further look.
        if (nestdialogs.pickwait == 0) break;
        // Key 27 is Escape. An empty event with nobody attending also cancels, since otherwise the
        // loop would never end.
        if (ui().closerequested() || e.kind == InputEvent::Kind::Close || (e.kind == InputEvent::Kind::None && !ui().attended()) ||
            (e.kind == InputEvent::Kind::Key && e.key == 27)) {
            core.cancelflag = 1;
            nestdialogs.pickwait = 0;
        }
    }
    f.previewpointer = 0;
}

void nestpartform::previewmousedown(int button, float x, float y) {
    // Clicks count only while waitpick() is waiting; at other times the preview ignores them.
    if (nestdialogs.pickwait != 1) return;
    if (button == 2) {
        core.cancelflag = 1;
    } else {
        // pid3() reads the click from core.penpos in drawing units, while x and y remain in the
        // preview's units.
        core.penpos = drawingpoint(x, y);
        pid3();
        if (nest.pickentity != 0) {
            previewsurface use(previewcanvas);
            if (gfx.previewbox.surface) {
                Canvas& c = *gfx.previewbox.surface;
                c.setpen(darkblue, 1, 0);
                c.text(gfx.previewbox.pixelx(x), gfx.previewbox.pixely(y), inttext(nest.pickentity));
                c.refresh();
            }
            // Kept in preview units, because proposebase() compares them with the centre of the
            // preview box.
            clickx = x, clicky = y;
        }
    }
    // Even a miss ends the wait; pickline() then finds pickentity 0 and gives up.
    nestdialogs.pickwait = 0;
}

// Lets the user pick a line of the part and returns true with its preview number in
// nest.pickentity. With base set, it also proposes the rotation that the edge suggests.
bool nestpartform::pickline(bool base) {
    const float keptscale = core.viewscale;
    const vector2 keptcentre = core.viewcentre;
    bool picked = false;
    // Bounded: every round waits for a click, and a wait with nobody to answer cancels.
    for (int rounds = 0; rounds < 10000; ++rounds) {
        preplot2();
        waitpick();
        if (core.cancelflag != 0 || nest.pickentity == 0 || !currentpart()) break;
        const std::size_t p = cur();
        core.penpos = {nest.parttable.refx[p], nest.parttable.refy[p]};
        // From preview numbering to the store's: pick 3 in a part that starts at 101 is entity
        // 103.
        const int n = nest.pickentity + nest.parttable.dwgfirst[p] - 1;
        if (n < 1 || n > core.DWG2.NLS) break;
        core.tempentity = core.DWG2.entities[n];
        // Anything but a line is passed over, and the next round redraws the preview and waits
        // again.
        if (core.tempentity.kind != 1) continue;
        if (base) {
            loadtempentity();
            core.preg = {core.tempentity.x2 - core.tempentity.x1, core.tempentity.y2 - core.tempentity.y1};
            lineangle();
            const previewcontrol& b = gfx.previewbox;
            proposebase(clickx, clicky, b.scaleleft + b.scalewidth / 2, b.scaletop + b.scaleheight / 2);
        }
        if (nest.pickentity >= 1 && nest.pickentity <= core.previewdwg.NLS) {
            previewsurface use(previewcanvas);
            // Loaded again from the preview copy, as core.tempentity held the store's entity until
            // now; the picked edge is then drawn over in another colour.
            core.tempentity = core.previewdwg.entities[nest.pickentity];
            loadtempentity();
            gfx.previewcolour = paletteRGB(lightmagenta);
            plotpartitem();
            if (gfx.previewbox.surface) gfx.previewbox.surface->refresh();
        }
        picked = true;
        break;
    }
    core.viewscale = keptscale;
    core.viewcentre = keptcentre;
    setviewwindow();
    // Giving up a pick must not look like cancelling the dialog, so the outcome is told by the
    // return value alone.
    core.cancelflag = 0;
    return picked;
}

void getjoin() {
    // A failed pick can leave a number behind, for instance when its store index is out of range.
    // commoncutclick() tests only pickentity, so it is cleared here.
    if (!nestpartdialog().pickline(false)) nest.pickentity = 0;
}

void nestpartform::indicateclick() { pickline(true); }

// Replaces the current part with a pair joined along a picked edge: pick, kerf, consent to renest,
// build the pair, write it to a file, delete the old part and load the file as a new one.
// nest.commoncutmade becomes 1 only when all of that worked.
void nestpartform::commoncutclick() {
    nest.commoncutmade = 0;
    pth.partcommoncut = 1;
    // Must run on every way out, or pth.partcommoncut would stay set for later work on other
    // parts.
    auto finish = [this] {
        pth.partcommoncut = 0;
        preplot2();
        core.statusflag = 0;
    };
    getjoin();
    if (nest.pickentity == 0 || !currentpart()) {
        finish();
        return;
    }
    // Kept apart from the shared pick, since it is needed again as the joining edge after the pair
    // has been loaded.
    const int16_t picked = nest.pickentity;
    visible = false;
    ui().hideform(*this);
    // Asked only while no kerf is known; the answer stays in nest.commonkerf for later pairs. An
    // answer of zero ends the command just like a cancel.
    if (nest.commonkerf < core.tolerance) {
        core.qntext = msg(54, 4, "Kerf (radius)");
        core.realreg = 0;
        qn(11);
        if (core.cancelflag != 0 || core.statusflag != 0 || core.realreg < core.tolerance) {
            core.cancelflag = 0;
            cancelled = true;
            finish();
            return;
        }
        nest.commonkerf = static_cast<float>(core.realreg);
    }
    // Asked before anything changes: No leaves the part as it was.
    if (nest.parttable.nnested[cur()] != 0) {
        if (!askyes(msg(92, 31, "Part already nested.  You will have to renest. Continue"))) {
            core.cancelflag = 0;
            cancelled = true;
            finish();
            return;
        }
        // Existing nests hold the old part, so they are all cleared and a new plate is started.
        clearallnests();
        newplate();
    }
    std::swap(core.DWG1, core.dwgsave);
    core.DWG1 = core.previewdwg;
    redimtables();
    const std::size_t p = cur();
    // Set before the pair is built and taken back if building it, its paths or storing them fails.
    setpartcommoncut(p, 1);
    core.NL = picked;
    makecommoncutpart();
    if (core.statusflag == 0) repathall();
    // The stored paths are replaced only after both earlier steps went well.
    if (core.statusflag != 0 || !replacepartpaths()) {
        setpartcommoncut(p, 0);
        std::swap(core.DWG1, core.dwgsave);
        visible = true;
        finish();
        return;
    }
    // The pair is written as a CAM file, so its name says so whatever the part was read from.
    core.strreg = nest.parttable.partfile[p];
    splitfilename();
    const std::string name = commoncutfilename(uis.dirpart + uis.basepart + ".CAM");
    if (core.DWG1.partname.empty()) core.DWG1.partname = uis.basepart;
    nest.parttable.partfile[p] = name;
    // camfileio() takes the file name from exch.camfile, so the pair's name is put there for the
    // call and the previous one is restored.
    const std::string keptcamfile = exch.camfile;
    exch.camfile = name;
    core.statusflag = 0;
    int16_t mode = 5;
    camfileio(mode);
    exch.camfile = keptcamfile;
    std::swap(core.DWG1, core.dwgsave);
    if (core.statusflag != 0) {
        visible = true;
        finish();
        return;
    }

    // The old part leaves the list; the pair loads into the freed last slot.
    const int16_t count = eng.partcount;
    // The grid row tells deletepart() which part to remove.
    viewroom.fulldata.GRID1.row = eng.curpart;
    pth.quietflag = 1;
    deletepart();
    // Checks that exactly one part went. With 6 parts, 5 must remain for the pair to load into
    // slot 6; otherwise the command stops.
    if (eng.partcount != count - 1) {
        visible = true;
        finish();
        return;
    }
    openpartrow(count);
    workon(count);
    GridControl& grid = viewroom.fulldata.GRID1;
    // Row numbers run up to count, which takes count + 1 rows.
    if (grid.rows() < count + 1)
        grid.cells.resize(static_cast<std::size_t>(count) + 1, std::vector<GridControl::gridcell>(static_cast<std::size_t>(std::max(grid.cols, 1))));
    viewroom.fulldata.GRID1.row = count;
    viewroom.fulldata.visible = false;
    // These three path settings are saved around addnestpart(), so that loading the pair does not
    // change them for the user.
    const int16_t corner = pth.cornerentry, longest = pth.breaklongest, start = pth.partstart;
    nest.partfilereg = name;
    addnestpart();
    pth.cornerentry = corner, pth.breaklongest = longest, pth.partstart = start;
    if (core.statusflag != 0) {
        visible = true;
        finish();
        return;
    }
    // The pair is now a part of its own in the last slot, so the mark set earlier on the old slot
    // has to be set again here.
    setpartcommoncut(cur(), 1);
    if (nest.parttable.commonjoin.size() > cur()) nest.parttable.commonjoin[cur()] = picked;
    visible = true;
    nest.commoncutmade = 1;
    finish();
}

// Hides the dialog, lets the user move entries on a copy of the part in DWG1, then stores the
// result and shows the dialog again. When the edit is cancelled the stored part is left alone.
void nestpartform::entrymoveclick() {
    nest.entrymovestate = 1;
    saveplotwindow();
    std::swap(core.DWG1, core.dwgsave);
    viewroom.fulldata.visible = false;
    visible = false;
    ui().hideform(*this);
    core.DWG1 = core.previewdwg;
    calcextents();
    setplotwindow();
    // Widens the view by a fifth, leaving a margin around the part.
    core.viewscale *= 1.2f;
    setviewwindow();
    gio(18);
    replotdrawing();

    settoolbarstate();
    moveentries();
    // Read at once, because later calls can change the shared flag.
    const bool cancelledit = core.cancelflag != 0;
    if (!cancelledit) nest.entriesloaded = 1;
    settoolbardraw();
    checkpartstore();

    if (cancelledit) {
        nest.entriesmoved = 0;
    } else if (currentpart()) {
        const std::size_t p = cur();
        // A pair lives in a CAM file of its own, which is written again so that it has the moved
        // entries.
        if (partcommoncut(p) != 0) {
            const std::string keptcamfile = exch.camfile;
            exch.camfile = nest.parttable.partfile[p];
            int16_t mode = 5;
            camfileio(mode);
            exch.camfile = keptcamfile;
        }
        if (nest.entrymoved != 0) {
            if (nest.parttable.entrieschanged.size() <= p) nest.parttable.entrieschanged.resize(p + 1);
            nest.parttable.entrieschanged[p] = 1;
        }
        nest.entriesmoved = 1;
        storepartentities();
        core.previewdwg = core.DWG1;
        // Overlay colours are switched off just for redrawing the stored part, then set back.
        const int16_t keptoverlay = nctools.overlaycolours;
        nctools.overlaycolours = 0;
        workon(eng.curpart);
        plotnestedpart();
        nctools.overlaycolours = keptoverlay;
        core.filenamereg = nest.parttable.partfile[p];
        preparepart();
        viewroom.fulldata.visible = true;
        visible = true;
        preplot2();
    }
    if (eng.setarraydist != 0) {
        const int16_t keptcalc = eng.setarraydist;
        // The distances are recalculated with the setting at 2, and the user's own value comes
        // back afterwards. DWG1 can be emptied here because it is only the working copy, already
        // stored if the edit was accepted.
        changerunsettings([](runsettings& s) { s.setarraydist = 2; });
        core.DWG1.NLS = 0;
        setarraydistances();
        changerunsettings([&](runsettings& s) { s.setarraydist = keptcalc; });
    }
    restoreplotwindow();
    // Gives back the drawing put aside at the start; it pairs with the swap before the edit.
    std::swap(core.DWG1, core.dwgsave);
    storepartvalues();
    // The rotation box stays locked after an entry edit until load() enables it again.
    prerotangle.enabled = false;
    nest.entrymovestate = 0;
    core.cancelflag = 0;
    checkpartstore();
    visible = true;
}

}  // namespace cnc
