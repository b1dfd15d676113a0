// Clean-up commands of the CAD program for drawings from other systems: CAD Compress and the
// orphan check.

#include "cad/edit/cleanup.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "cad/cadregisters.h"
#include "cad/cadroutines.h"
#include "core/arcfit.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "ui/helpers.h"
#include "core/numbers.h"
#include "graphics/plotent.h"
#include "core/registers.h"
#include "graphics/view.h"
#include "exchange/sparestore.h"
#include "graphics/plotarea.h"
#include "graphics/screen.h"
#include "graphics/gioroutines.h"
#include "graphics/gioregisters.h"
#include "nc/processtable.h"
#include "paths/pathchains.h"
#include "paths/pathidentify.h"
#include "paths/pathjoints.h"
#include "paths/pathparts.h"
#include "paths/pathregisters.h"
#include "paths/blocks.h"
#include "paths/tidy.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/qn.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "paths/pathupkeep.h"
#include "ui/askyes.h"

namespace cnc {

namespace {

// Only kind 2 or -2 can be a circle. The test goes through shared registers: indexreg names the
// entity, getentitychecked works it out and the answer is read from fullcircle. indexreg and ic
// are left overwritten for the caller.
bool wholecircle(int n) {
    const int16_t kind = core.DWG1.entities[n].kind;
    if (kind != 2 && kind != -2) return false;
    core.indexreg = static_cast<int16_t>(n);
    getentitychecked();
    core.ic = kind;
    return core.fullcircle == 1;
}

// Single cutting entities that form a path of their own outside every part; they get the
// erase mark. Returns their count.
int markorphans() {
    // Works in two steps: one pass over the entities gathers a count and the last counted entity
    // for each path, then the paths whose count is exactly 1 are examined. It needs path numbers
    // already set and erase marks already cleared, since it only adds marks.
    drawingrecord& d = core.DWG1;
    const int paths = d.pathcount;
    // One pass in table order stands for a search per path.
    std::vector<int> counted(static_cast<std::size_t>(paths) + 1, 0), remembered(counted), stopped(counted);
    for (int i = 1; i <= d.NLS; ++i) {
        const entityrecord& e = d.entities[i];
        const int p = std::abs(e.path);
        if (p < 1 || p > paths || stopped[static_cast<std::size_t>(p)] != 0) continue;
        const int16_t process = d.paths[p].process;
        // An entity counts when its path has a process above 0, unless that process exists and has
        // class 1. Two such entities on path 3 give a count of 2, so path 3 yields no orphan.
        if (process > 0 && !(processexists(process) && nc.processclass[static_cast<std::size_t>(process)] == 1)) {
            ++counted[static_cast<std::size_t>(p)];
            remembered[static_cast<std::size_t>(p)] = i;
        } else if (process == 0 && e.prev == 0 && e.next == 0) {
            // On a path without a process, an entity linked to no neighbour settles the matter:
            // the count becomes 1 and the path is closed to the rest of the pass.
            remembered[static_cast<std::size_t>(p)] = i;
            counted[static_cast<std::size_t>(p)] = 1;
            stopped[static_cast<std::size_t>(p)] = 1;
        }
    }
    int orphans = 0;
    for (int p = 1; p <= paths; ++p) {
        if (counted[static_cast<std::size_t>(p)] != 1) continue;
        const int n = remembered[static_cast<std::size_t>(p)];
        // A whole circle is a complete contour by itself, so it is no orphan although it stands
        // alone. Of the others, only those on a path of pathkind 2 are marked.
        if (wholecircle(n) || d.paths[p].pathkind != 2) continue;
        d.entities[n].erasemark = 1;
        ++orphans;
    }
    return orphans;
}

// Each orphan numbered at its start and drawn in the warning colour.
void numberorphans() {
    // Pen, text height and text angle are shared by all drawing, so they are kept here and put
    // back at the end.
    const int16_t kept = currentpen();
    const int16_t colour = settings.pencolours[14];
    const float keptheight = core.textheight, keptangle = core.textangle;
    int number = 0;
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        const entityrecord& e = core.DWG1.entities[i];
        if (e.erasemark == 0) continue;
        setcurrentpen(colour);
        setpencolour();
        core.penpos = {e.x1, e.y1};
        gio(1);
        core.enttext = inttext(++number);
        // The number's height follows the view, so it stays readable at any zoom: a viewhalfheight
        // of 100 gives a height of 4.
        core.textheight = 2 * core.viewhalfheight / 50;
        core.textangle = 0;
        gio(4);
        core.NL = static_cast<int16_t>(i);
        plotent2();
    }
    core.textheight = keptheight;
    core.textangle = keptangle;
    setcurrentpen(kept);
    setpencolour();
}

// Records of paths 1..count, which the path steps of these commands rewrite.
std::vector<pathrecord> keeppaths(int count) {
    // Element k holds path k + 1. The copy stops at the first invalid row, so it can be shorter
    // than count.
    std::vector<pathrecord> kept;
    for (int p = 1; p <= count && core.DWG1.paths.valid(p); ++p) kept.push_back(core.DWG1.paths[p]);
    return kept;
}

// Writes back as many records as were kept, from path 1 up. Paths above them are untouched, and
// the caller deals with those.
void restorepaths(const std::vector<pathrecord>& kept) {
    for (std::size_t k = 0; k < kept.size(); ++k) core.DWG1.paths[static_cast<int>(k) + 1] = kept[k];
}

// Line and arc statistics of the compression: their count, mean and shortest chord.
struct linestatistics {
    int count = 0;
    // The mean stays 5 when the drawing has no lines or arcs, so nothing is divided by a zero
    // count.
    double mean = 5;
    float shortest = 0;
};

// Arcs are measured by the straight distance between their ends, not along the curve, so an arc
// whose ends meet counts as length 0.
linestatistics measurelines() {
    linestatistics s;
    double sum = 0;
    bool first = true;
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        const entityrecord& e = core.DWG1.entities[i];
        if (e.kind != 1 && e.kind != 2 && e.kind != -2) continue;
        const float length = distanceof(e.x1, e.y1, e.x2, e.y2);
        ++s.count;
        sum += length;
        // The first length is taken as it is; otherwise the starting value 0 would always remain
        // the shortest.
        if (first || length < s.shortest) s.shortest = length;
        first = false;
    }
    if (s.count > 0) s.mean = sum / s.count;
    return s;
}

// Every unpathed contour chained and its runs of short lines fitted; false when the chaining
// failed.
bool compresscontours() {
    // Each round turns one unpathed contour into a path, so there cannot be more useful rounds
    // than entities. The bound ends the loop even if chaining keeps finding something.
    for (int guard = 0; guard <= core.DWG1.NLS; ++guard) {
        const int16_t before = core.DWG1.pathcount;
        findunpathed();
        // Here a raised cancelflag means that findunpathed has nothing more to offer. It is the
        // normal end and is cleared so that the caller does not take it for a cancel.
        if (core.cancelflag != 0) {
            core.cancelflag = 0;
            return true;
        }
        pth.quietflag = 1;
        getpath();
        if (core.statusflag != 0 || core.cancelflag != 0) {
            core.cancelflag = 2;
            return false;
        }
        // Without a new path the same entity would be found again in the next round, so the work
        // ends here.
        if (core.DWG1.pathcount == before) return true;
        // A chain of one entity holds no run to fit. Longer chains are handed to fitarcs through
        // the chain registers, which must be set before the call.
        if (pth.walkedcount >= 2 || pth.firstent != pth.lastent) {
            core.chainfirst = pth.firstent;
            core.chainlast = pth.lastent;
            core.chainclosed = pth.joinflag;
            core.fitcleanup = 0;
            fitarcs();
        }
    }
    return true;
}

}  // namespace

// Paths and parts are built for the whole drawing only to find the orphans. They are numbered on
// screen and erased if the user agrees, and then the temporary paths are removed and the drawing's
// own path records restored.
void eraseorphans() {
    drawingrecord& d = core.DWG1;
    setcontourgap();
    if (core.cancelflag != 0) {
        core.cancelflag = 0;
        return;
    }
    const std::string partname = d.partname;
    const float scale = core.viewscale;
    const vector2 centre = core.viewcentre;
    clearerasemarks();
    // Paths 1 to own belong to the drawing; higher numbers are made by this command and go again
    // at the end.
    const int16_t own = d.pathcount;
    // Part finding and the layer processes rewrite the records of the drawing's own paths too.
    const std::vector<pathrecord> ownpaths = keeppaths(own);

    identifypaths();
    const int16_t highest = d.pathcount;
    if (d.pathcount > 0 && core.cancelflag == 0 && core.statusflag == 0) {
        pth.firstnewpath = own;
        findpaths();
        processallpaths();
        setpathprocesses();
        const int orphans = markorphans();
        if (orphans > 0) {
            redrawscreen();
            numberorphans();
            if (askyes(strsingle(static_cast<float>(orphans)) + msg(18, 37, " Orphan cutting entities.  Erase"), true)) {
                core.quieterase = 1;
                erasemarked();
                for (int i = 1; i <= d.NLS; ++i) {
                    entityrecord& e = d.entities[i];
                    // Entities on temporary paths become unpathed again. With own = 4, an entity
                    // on path -6 is reset to 0 and one on path 4 keeps its number; the sign has to
                    // be ignored for this.
                    if (std::abs(e.path) > own) e.path = e.process = 0;
                }
                pth.partsfound = 0;
                pth.keptpathcount = own;
                clearpathmarks();
                core.viewscale = scale;
                core.viewcentre = centre;
                setviewwindow();
                redrawscreen();
                d.partname = partname;
            }
        }
    }
    // From here on the steps run whether orphans were found, erased or declined. The own records
    // are written back after validatepathnums, and the rows above them up to the highest temporary
    // path are emptied.
    clearerasemarks();
    pth.firstnewpath = own;
    validatepathnums();
    restorepaths(ownpaths);
    d.paths.clearrows(own + 1, highest);
    core.cancelflag = 0;
}

// A quiet call takes its limits from the registers, fits once and returns. Otherwise the user may
// tidy the drawing first, then each pass asks for the limits, compresses, reports and lets the
// user accept, reject or retry.
void cadclean() {
    drawingrecord& d = core.DWG1;
    // Read once at the start, because the passes below set and clear quietflag themselves.
    const bool quiet = pth.quietflag != 0;
    // Used on every way out, so that no error, cancel or busy pointer outlives the command.
    auto finish = [] {
        core.errorflag = 0;
        core.cancelflag = 0;
        gfx.PLOTAREA.mousepointer = 0;
    };
    if (!quiet) {
        saveundo();
        const bool clean = askyes(msg(18, 1, "CAD Clean"), true);
        if (core.cancelflag != 0) return finish();
        if (clean) {
            tidydrawing();
            if (core.cancelflag != 0) return finish();
            erasemarked();
            if (core.cancelflag != 0) return finish();
            redrawscreen();
        }
    }
    for (;;) {
        // A copy from before the compression, taken anew in each pass; the comparison further down
        // draws on it.
        cad.savedrawing = d;
        if (!quiet) plotallentities(0);
        const int16_t oldcount = d.NLS;
        qn(2);
        core.fitanglelimit = 35.0f;
        if (!quiet) core.fitdeviation = cad.maxcontourgap;
        // A drawing with blocks is not compressed as it stands: a quiet call returns, and so does
        // a user who declines to remove them.
        if (d.blockcount > 0) {
            if (quiet || !askyes(msg(18, 2, "Remove blocks"), true)) return finish();
            clearlayerpaths();
        }
        const int16_t own = d.pathcount;
        const std::vector<pathrecord> ownpaths = keeppaths(own);

        linestatistics stats = measurelines();
        // A quiet call skips the question only if it brought a usable maximum length.
        if (!(quiet && core.fitmaxlength >= core.tolerance)) {
            for (;;) {
                // The offer is ten times the mean length, kept between 5 and 1000: a mean of 12.34
                // offers 123, a mean of 4 offers 5 and a mean of 250 offers 1000.
                float offered = stats.mean > 5 ? static_cast<float>(std::floor(10 * stats.mean)) : 5.0f;
                if (offered > 1000) offered = 1000;
                core.qntext = msg(18, 3, "Maximum line length to round");
                core.realreg = offered;
                qn(11);
                if (core.cancelflag != 0) return finish();
                if (core.realreg >= core.tolerance) {
                    core.fitmaxlength = static_cast<float>(core.realreg);
                    break;
                }
                stats = measurelines();
            }
        }
        // The order matters, as later rules override earlier ones. With a mean of 0.6 and a
        // shortest length of 0.02, the deviation becomes 0.05 and then 0.02, so it never exceeds
        // the shortest line.
        if (core.fitdeviation < core.tolerance) core.fitdeviation = 3 * core.gaptolerance;
        if (stats.mean < 1) core.fitdeviation = cad.maxcontourgap = 0.05f;
        if (stats.count > 0 && stats.shortest < core.fitdeviation) core.fitdeviation = cad.maxcontourgap = stats.shortest;
        if (!quiet) {
            core.qntext = msg(18, 4, "Max shape divergence");
            core.realreg = core.fitdeviation;
            qn(11);
            if (core.cancelflag != 0) return finish();
            core.fitdeviation = static_cast<float>(core.realreg);
        }
        // Catches a zero or tiny value, whether typed or taken from a shortest length of 0.
        if (core.fitdeviation < core.tolerance) core.fitdeviation = core.gaptolerance;
        core.fitmergearcs = 0;
        if (!quiet) {
            const bool merge = askyes(msg(18, 5, "Compress arcs"), false);
            if (core.cancelflag != 0) return finish();
            core.fitmergearcs = merge ? 1 : 0;
        }
        gfx.PLOTAREA.mousepointer = 11;

        compresscontours();
        core.quieterase = 1;
        erasemarked();
        const int16_t newcount = d.NLS;
        // The paths made while chaining are dropped down to the drawing's own, and only then are
        // the own records written back.
        pth.keptpathcount = own;
        pth.quietflag = 1;
        clearpathmarks();
        pth.quietflag = 0;
        restorepaths(ownpaths);

        const int eliminated = oldcount - newcount;
        if (eliminated == 0 && !quiet) {
            core.qntext = msg(18, 6, "No compression");
            qn(7);
            return finish();
        }
        redrawscreen();
        // For example, 500 entities reduced to 125 give 375 eliminated, or 75 percent. An empty
        // drawing gives 0 instead of a division by zero.
        core.realreg = oldcount > 0 ? 100.0f * static_cast<float>(eliminated) / static_cast<float>(oldcount) : 0.0f;
        realtostr(2);
        if (!quiet) {
            core.qntext = strsingle(static_cast<float>(eliminated)) + msg(18, 7, " Entities eliminated from ") +
                     strsingle(static_cast<float>(oldcount)) + msg(22, 35, " or ") + core.strreg + "%";
            qn(7);
        }
        if (quiet) return finish();

        if (askyes(msg(18, 8, "Check against original"), false)) {
            savedxfstate();
            // The originals are appended behind the result for the comparison, so the table must
            // hold both at once.
            if (oldcount + newcount > core.entitycapacity) {
                core.qntext = msg(18, 9, "Too many entities");
                qn(7);
                restoredxfstate();
                return finish();
            }
            // The overlay colours the result by process 1; its own path numbers come back after.
            std::vector<int16_t> keptnumbers;
            for (int i = 1; i <= newcount; ++i) keptnumbers.push_back(d.entities[i].path);
            const int16_t keptprocess = d.paths.valid(1) ? d.paths[1].process : 0;
            const int16_t keptcount = d.pathcount;
            for (int i = 1; i <= cad.savedrawing.NLS; ++i) {
                newentity();
                if (core.statusflag != 0) break;
                d.entities[d.NLS] = cad.savedrawing.entities[i];
            }
            core.statusflag = 0;
            if (d.paths.valid(1)) d.paths[1].process = 1;
            // The result is put on path 1 for the display, so the count must cover that path even
            // in a drawing without paths.
            if (d.pathcount < 1) d.pathcount = 1;
            for (int i = 1; i <= newcount; ++i) d.entities[i].path = 1;
            inspectoverlay();
            for (int i = 1; i <= newcount; ++i) d.entities[i].path = keptnumbers[static_cast<std::size_t>(i - 1)];
            if (d.paths.valid(1)) d.paths[1].process = keptprocess;
            d.pathcount = keptcount;
            restoredxfstate();
        }
        gfx.PLOTAREA.mousepointer = 0;
        ui().pumpevents();
        core.qntext = msg(28, 28, "Satisfactory%Yes/No/Retry/");
        uis.menumask = "YYY";
        qn(9);
        // A cancel or a choice outside 1 to 3 counts as No, so the compressed result is kept only
        // on a clear Yes.
        const int16_t choice = core.cancelflag != 0 ? 2 : (uis.choicereg >= 1 && uis.choicereg <= 3 ? uis.choicereg : 2);
        core.cancelflag = 0;
        cad.savedrawing.NLS = 0;
        if (choice == 3) {
            // Back to the drawing before the command; the questions offer this pass's values.
            saveundo();
            undochange();
            continue;
        }
        if (choice == 2) {
            saveundo();
            undochange();
        } else {
            // Cuts off the originals that the comparison may have appended; the result is entities
            // 1 to newcount.
            d.NLS = newcount;
            redrawscreen();
        }
        return finish();
    }
}

void inspectoverlay() {
    gfx.PLOTAREA.enabled = true;
    gfx.PLOTAREA.keypreview = true;
    redrawscreen();
    // Every round takes one event; a script or a user that never ends it is bounded by Escape.
    for (;;) {
        waitkeyorclick();
        // Escape can arrive as a key or as a mouse code, and both end the inspection. Other keys
        // just start another round.
        if (core.cancelflag != 0 || gfx.keycode == 27 || gfx.mousecode == 27) break;
        if (gfx.mousecode != 0) {
            dsplay(1);
            redrawscreen();
        }
    }
    // Leaving the inspection must not look like a cancel to the calling command.
    core.cancelflag = 0;
}

// Both codes are cleared first, so an earlier event cannot end the wait. cancelflag is not
// cleared: if it is already set, the function returns at once.
void waitkeyorclick() {
    gfx.keycode = 0;
    gfx.mousecode = 0;
    const int kept = gfx.PLOTAREA.mousepointer;
    gfx.PLOTAREA.mousepointer = 13;
    gfx.PLOTAREA.enabled = true;
    while (gfx.keycode == 0 && gfx.mousecode == 0 && core.cancelflag == 0) processwindowevent();
    // If the waiting pointer was already showing, the default comes back instead, so it cannot
    // stick.
    gfx.PLOTAREA.mousepointer = kept == 13 ? 0 : kept;
}

}  // namespace cnc
