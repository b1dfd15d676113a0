// A path defined by hand: its operation, feed rate and kerf side, then either the points of a
// point process or a profile picked at its start and followed element by element.
#include <cmath>
#include <cstdint>
#include <string>

#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/variants/handpaths.h"
#include "cad/shell/mainmenu.h"
#include "config/configstate.h"
#include "config/controltraits.h"
#include "config/feeds.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/extents.h"
#include "core/numbers.h"
#include "core/pointinput.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotent.h"
#include "nc/ncroutines.h"
#include "nc/ncstate.h"
#include "nc/processtable.h"
#include "paths/pathidentify.h"
#include "paths/pathsstate.h"
#include "ui/qn.h"
#include "ui/uistate.h"
#include "cad/entityat.h"

namespace cnc {

namespace {

using cadentity::at;

// Runs a question-and-answer dialogue that fills the path row numbered pth.curpath and links
// entities into it. Questions go out through core.qntext and qn, entities come in through pick or
// chainnext, and takeentity marks and links them. A process with nc.nokerfflag set goes to
// pointpath; otherwise profilestart finds the first element and chainpath follows from it, unless
// that element is a full circle. The steps share registers in core, pth, nc and cad.handpath, so
// core.NL and the like must be set before the routine that reads them. The outcome is left in
// core.cancelflag, nonzero when the path was given up.
bool pathdefineisfullcircle(const entityrecord& e) { return isarc(e) && std::hypot(e.x2 - e.x1, e.y2 - e.y1) < core.widetolerance; }

// Null when pth.curpath is no valid row. definepath refuses to start in that case, while the
// helpers test the pointer again before each write.
pathrecord* currentrecord() {
    const int p = pth.curpath;
    return core.DWG1.paths.valid(p) ? &core.DWG1.paths[p] : nullptr;
}

// A pick of an entity with `filter`; false on a cancel. `picked` is 0 for a miss.
bool pick(int16_t filter, const std::string& title, int16_t& picked) {
    uis.strreg2 = title;
    // The filter is in force for this one snap only; it goes back to 0 before any return, so a
    // later snap does not inherit it.
    core.pickfilter = filter;
    core.pickedentity = 0;
    snaptoentity();
    core.pickfilter = 0;
    picked = 0;
    if (core.cancelflag != 0) return false;
    // A failed snap or an unused entity slot counts as a miss: picked stays 0 but the result is
    // true, so callers ask again instead of giving up.
    if (core.statusflag == 0 && entityinuse(core.pickedentity)) picked = core.pickedentity;
    core.statusflag = 0;
    return true;
}

// The refusal of an entity that belongs to a path already.
bool onpath(int16_t n) {
    // An entity belongs to one path at most. As takeentity sets this field at once, an entity
    // taken earlier in the same definition is refused too.
    if (at(n).path == 0) return false;
    core.qntext = "Already on path #" + strsingle(static_cast<float>(at(n).path));
    qn(5);
    return true;
}

// Appends entity n to the doubly linked chain of the current path; previous is 0 for the first
// element. Taking 12 after 7 sets next of 7 to 12, prev of 12 to 7 and next of 12 to 0, so the
// newest element always ends the chain. core.NL is left at n, which setpathlabel relies on.
void takeentity(int16_t n, int16_t previous) {
    entityrecord& e = at(n);
    e.path = pth.curpath;
    e.next = 0;
    e.prev = previous;
    if (previous != 0) at(previous).next = n;
    core.NL = n;
    plotent();
}

// Step 2: the feed rate, looked up or asked; false when the definition is abandoned.
bool feedrate(int16_t process) {
    handpathstate& h = cad.handpath;
    classifyprocess();
    // With a feed table there is no question: the looked-up value is only remembered as the next
    // default.
    if (cfg.feedcount > 0) {
        getfeedrate();
        h.lastfeed = cfg.currentfeed;
        return true;
    }
    // Without a table the feed is asked only if one of the four codes of the process holds the
    // placeholder to be replaced by it. Otherwise the answer would have no use in those codes, and
    // the step succeeds without touching pathfeed.
    const int16_t t = settings.currentcontrol;
    const std::string placeholder = isessicodes(t) ? "39+NN" : "FXX";
    const std::size_t p = static_cast<std::size_t>(process);
    bool wanted = false;
    for (const std::string* code : {&nc.oncode[p], &nc.offcode[p], &nc.startcode[p], &nc.stopcode[p]})
        if (code->find(placeholder) != std::string::npos) wanted = true;
    if (!wanted || nc.nokerfflag != 0) return true;
    core.qntext = nc.processname[p] + " Feedrate";
    // The register carries the default in and the answer out: the last feed is offered here and
    // read back after qn.
    core.realreg = h.lastfeed;
    uis.plainnumber = 1;
    qn(11);
    // A failure is turned into a cancel as well, so that definepath has a single flag to report.
    if (core.cancelflag != 0 || core.statusflag != 0) {
        core.cancelflag = 1;
        return false;
    }
    h.lastfeed = static_cast<float>(core.realreg);
    if (pathrecord* r = currentrecord()) r->pathfeed = h.lastfeed;
    return true;
}

// Step 5: the points of a point process.
void pointpath(int16_t process, int16_t cls) {
    handpathstate& h = cad.handpath;
    const std::size_t p = static_cast<std::size_t>(process);
    clearusermsg();
    if (!definespointprocess(settings.currentcontrol)) {
        core.qntext = "Use Ostrel for point process";
        uis.defaultanswer = 0;
        qn(8);
        if (core.cancelflag == 0 && core.answerflag == 1) {
            // The gathering works on counted paths; the one being defined is counted after.
            drawingrecord& d = core.DWG1;
            // Restored right after the gathering, so that this path is not left counted before its
            // definition is complete.
            const int16_t kept = d.pathcount;
            if (pth.curpath > d.pathcount) d.pathcount = pth.curpath;
            chainprocessentities();
            d.pathcount = kept;
            int found = 0;
            for (int n = 1; n <= core.DWG1.NLS; ++n)
                if (at(n).path == pth.curpath) ++found;
            core.qntext = strsingle(static_cast<float>(found)) + " found";
            qn(7);
            core.cancelflag = 0;
            return;
        }
        core.cancelflag = 0;
    }
    // Classes 8 to 10 are picked with filter 2, class 6 with 8 and the rest with 4; class 9 gives
    // 2, class 0 gives 4.
    const int16_t filter = cls == 6 ? 8 : (cls >= 8 && cls <= 10) ? 2 : 4;
    int16_t previous = 0;
    // Each accepted entity is refused by onpath afterwards, so there can be no more than NLS of
    // them. The extra round leaves room for the cancel that ends the list after the last one.
    for (int count = 1; count <= core.DWG1.NLS + 1; ++count) {
        int16_t n = 0;
        for (;;) {
            core.qntext = strsingle(static_cast<float>(count)) + " Locate " + nc.processname[p] + " mark";
            qn(5);
            if (!pick(filter, core.qntext, n)) {
                // Only the first point abandons the path; later ones end it with what it has.
                if (count > 1) core.cancelflag = 0;
                return;
            }
            if (n == 0 || onpath(n)) continue;
            break;
        }
        // For these classes the pen is put on the entity's centre, so the exact spot of the pick
        // does not matter to what follows.
        if (cls >= 8 && cls <= 10) core.penpos = {at(n).xc, at(n).yc};
        if (count == 1) {
            h.startentity = n;
            if (pathrecord* r = currentrecord()) {
                r->process = process;
                r->pathpen = nc.processcolour[p];
            }
        }
        takeentity(n, previous);
        h.lastentity = n;
        previous = n;
        // The label is drawn in the colour of the process; the pen in use before is put back so
        // later drawing is unaffected.
        const int16_t keptpen = gfx.pennumber;
        gfx.pennumber = nc.processcolour[p];
        labelprocess();
        gfx.pennumber = keptpen;
        clearusermsg();
    }
}

// Direction of travel at the start of a line or arc.
double startdirection(const entityrecord& e) {
    // A line runs from point 1 to point 2. On an arc the tangent is the radius angle turned a
    // quarter: with the start straight to the right of the centre, a positive kind gives +90
    // degrees and a negative kind -90 degrees.
    if (e.kind == 1) return std::atan2(e.y2 - e.y1, e.x2 - e.x1);
    const double k = e.kind > 0 ? 1 : -1;
    return std::atan2(e.y1 - e.yc, e.x1 - e.xc) + k * M_PI / 2;
}

// Step 8: the chain after the first element. False when it ended at a cancel.
void chainpath(int16_t cls) {
    handpathstate& h = cad.handpath;
    int16_t last = h.startentity;
    h.forkasked = 0;
    // The guard bounds the loop at NLS + 1 rounds, so a chain that kept returning to itself could
    // not hang the program.
    for (int guard = 0; guard <= core.DWG1.NLS; ++guard) {
        // A varying bevel is one single line, as profilestart enforces, so nothing is chained. The
        // break still reaches the assignment of lastentity below.
        if (cls == 4) break;
        if (cls == 3 || cls == 5 || cls == 7) {
            core.qntext = "Continue bevel";
            uis.defaultanswer = 1;
            qn(8);
            if (core.cancelflag != 0 || core.answerflag != 1) break;
        }
        core.NL = last;
        core.chainpath = 0;
        // chainnext searches from core.NL and answers in core.nextentity: 0 ends the chain, a
        // negative number means a fork the operator must settle, and a positive one is the next
        // element, to be turned round when nextforward is 0.
        chainnext(0);
        int16_t next = core.nextentity;
        bool reverse = next > 0 && core.nextforward == 0;
        if (next == 0) break;
        if (next < 0) {
            next = 0;
            while (next == 0) {
                core.qntext = "More than one path. Please indicate next element";
                qn(5);
                // The menu is asked once, so a miss or an unconnected pick only repeats the
                // prompt. Zooming or cancelling the pick clears forkasked and brings the menu
                // back.
                if (h.forkasked == 0) {
                    uis.strreg2 = "Next element";
                    core.qntext = "Next Path%Zoom/Indicate Element/";
                    uis.defaultanswer = 1;
                    qn(9);
                    if (core.cancelflag != 0) return;
                    h.forkasked = 1;
                    if (uis.choicereg == 1) {
                        // The redraw may move these registers, and the search for the next element
                        // still depends on them, so they are put back afterwards.
                        const vector2 keptpen = core.penpos;
                        const int16_t keptnl = core.NL, keptpicked = core.pickedentity;
                        // The view by two corners: the pending item is the path menu's, not
                        // one of the view commands.
                        const int16_t keptitem = core.pendingitem;
                        core.pendingitem = 1;
                        redrawdrawing();
                        core.pendingitem = keptitem;
                        core.penpos = keptpen;
                        core.NL = keptnl;
                        core.pickedentity = keptpicked;
                        h.forkasked = 0;
                        continue;
                    }
                }
                int16_t n = 0;
                if (!pick(3, "Indicate element", n)) {
                    core.cancelflag = 0;
                    h.forkasked = 0;
                    continue;
                }
                if (n == 0 || n == last) continue;
                const entityrecord& e = at(n);
                const entityrecord& l = at(last);
                // Both ends of the picked entity are measured from the end of the last element. If
                // that is at (10,0) and the pick runs from (20,0) to (10,0), ds is 10 and de is 0:
                // it connects, but has to be reversed.
                const double ds = std::hypot(e.x1 - l.x2, e.y1 - l.y2), de = std::hypot(e.x2 - l.x2, e.y2 - l.y2);
                if (e.path != 0 || std::min(ds, de) > core.endtolerance) {
                    core.qntext = "Entity not connected";
                    qn(7);
                    continue;
                }
                next = n;
                reverse = de < ds;
            }
        }
        entityrecord& e = at(next);
        // Both ends of a full circle coincide, so the ends cannot tell which way to travel. After
        // a line the operator chooses; after an arc the circle keeps the sense it has.
        if (pathdefineisfullcircle(e)) {
            reverse = false;
            if (!isarc(at(last))) {
                core.qntext = "Direction%CW/CCW/";
                uis.defaultanswer = h.run.chaindirection;
                qn(9);
                if (core.cancelflag != 0) {
                    core.cancelflag = 0;
                    break;
                }
                // The answer becomes the default for the next circle. The sign of kind holds the
                // sense: -2 is clockwise, 2 counterclockwise.
                h.run.chaindirection = uis.choicereg;
                e.kind = uis.choicereg == 1 ? -2 : 2;
            }
        }
        if (reverse) {
            core.NL = next;
            reverseentity();
        }
        // Linking comes before labelling because setpathlabel checks core.NL, which takeentity
        // sets to this element.
        takeentity(next, last);
        setpathlabel();
        last = next;
    }
    h.lastentity = last;
}

// Step 6 and 7: the start of a profile; false when the definition is abandoned.
bool profilestart(int16_t cls) {
    handpathstate& h = cad.handpath;
    int16_t n = 0;
    for (;;) {
        core.qntext = "Indicate Start point for Path #" + strsingle(static_cast<float>(pth.curpath));
        qn(5);
        if (!pick(3, core.qntext, n)) return false;
        if (n == 0 || onpath(n)) continue;
        if (cls == 4 && at(n).kind != 1) {
            core.qntext = "Varying bevel.  Single line required";
            qn(7);
            continue;
        }
        break;
    }
    const vector2 indicated = core.penpos;
    h.startentity = h.lastentity = n;
    core.NL = n;
    // The pick's own search leaves the flag as it found the last entity it looked at.
    core.fullcircle = pathdefineisfullcircle(at(n)) ? 1 : 0;
    // A full circle is handed over entirely to fullcirclepath; definepath sees core.fullcircle set
    // and skips both the chaining and the closing.
    if (core.fullcircle != 0) {
        fullcirclepath();
        return core.cancelflag == 0;
    }
    entityrecord& e = at(n);
    if (e.kind != 1 && !isarc(e)) return true;
    double angle = startdirection(e);
    const bool nearend = std::hypot(indicated.x - e.x2, indicated.y - e.y2) < std::hypot(indicated.x - e.x1, indicated.y - e.y1);
    if (nearend) angle += M_PI;
    core.penpos = indicated;
    gio(1);
    // Brings the angle into 0 up to 2 pi. Adding 4 pi first keeps the argument of fmod positive:
    // -pi/2 becomes 3.5 pi and then 1.5 pi.
    core.textangle = static_cast<float>(std::fmod(angle + 4 * M_PI, 2 * M_PI));
    gfx.arrowsense = 1;
    gio(35);
    if (core.cancelflag != 0) return false;
    // Reverses when exactly one of the two holds: the pick was near the end, or the operator
    // flipped the arrow. A pick near the end with the arrow flipped is back at the drawn direction
    // and needs no reversal.
    if (nearend != (gfx.arrowsense == -1)) {
        core.NL = n;
        reverseentity();
    }
    takeentity(n, 0);
    core.penpos = {e.x1, e.y1};
    setpathlabel();
    pth.firstent = pth.lastent = n;
    setpathentry();
    if (pathrecord* r = currentrecord()) r->pathpen = 7;
    return true;
}

// Step 10: the bevel record of an abandoned varying-bevel path is given back.
void releasebevel() {
    Table<bevelrecord>& bevels = core.DWG1.bevels;
    if (!bevels.valid(cad.workingbevel)) return;
    // values[8] holds the number of the linked bevel row as a floating value, hence the rounding.
    // With 12 there, the link is cleared and values[1] of row 12 becomes 0, the value that
    // drawinghasbevels takes as no bevel.
    const double link = std::nearbyint(bevels[cad.workingbevel].values[8]);
    bevels[cad.workingbevel].values[8] = 0;
    // The range is tested before the cast, since converting a value that does not fit an int is
    // undefined.
    if (std::fabs(link) <= 32767 && bevels.valid(static_cast<int>(link))) bevels[static_cast<int>(link)].values[1] = 0;
}

}  // namespace

// Gives the path the name of the first layer row assigned to the current process. When no row
// matches, or core.NL is no entity, the label and nc.layerrow stay as they were.
void setpathlabel() {
    handpathstate& h = cad.handpath;
    const int16_t process = nc.currentprocess;
    if (nc.dxflayercount < 1 || process < 1 || process > nc.processcount) return;
    if (core.NL < 1 || core.NL > core.DWG1.NLS) return;
    for (int r = 1; r <= nc.dxflayercount && r <= dxflayercapacity; ++r) {
        if (nc.dxflayertable[static_cast<std::size_t>(r)].process != process) continue;
        nc.layerrow = static_cast<int16_t>(r);
        h.labelreg = nc.dxflayertable[static_cast<std::size_t>(r)].name;
        if (pathrecord* p = currentrecord()) p->label = h.labelreg;
        return;
    }
}

// pth.curpath must already name a valid row. On return core.cancelflag is 0 for a defined path and
// 1 for an abandoned one.
void definepath() {
    handpathstate& h = cad.handpath;
    h.startentity = h.lastentity = 0;
    core.fullcircle = 0;
    pathrecord* record = currentrecord();
    if (record == nullptr) {
        core.cancelflag = 1;
        return;
    }
    // 1. The operation.
    std::string menu = "Operation%";
    const int count = std::min<int>(nc.processcount, processtablesize);
    for (int p = 1; p <= count; ++p) menu += nc.processname[static_cast<std::size_t>(p)] + "/";
    uis.menumask.clear();
    core.qntext = menu;
    // The last operation is offered again only while it is still in the menu; the process table
    // may have become shorter since.
    uis.defaultanswer = h.lastoperation >= 1 && h.lastoperation <= count ? h.lastoperation : 1;
    qn(9);
    if (core.cancelflag != 0 || uis.choicereg < 1 || uis.choicereg > count) {
        core.cancelflag = 1;
        return;
    }
    const int16_t process = uis.choicereg;
    h.lastoperation = process;
    nc.currentprocess = process;
    record->process = process;
    const int16_t cls = processrowclass(process, -1);
    bool abandoned = false;

    // 2. Feed rate; 3. the bevel record; 4. the kerf side.
    if (!feedrate(process)) abandoned = true;
    // A cancel raised while finding the bevel record is dropped, so it does not abandon the path.
    if (!abandoned && (cls == 3 || cls == 4 || cls == 5 || cls == 7)) {
        findfreebevel();
        core.cancelflag = 0;
    }
    if (!abandoned) {
        classifyprocess();
        if (nc.nokerfflag == 0) {
            int16_t side = 0;
            // Class 1 is not asked and gets side 0, none.
            if (cls != 1) {
                core.qntext = "Kerf%Left/None/Right/";
                // Menu answers 1, 2, 3 stand for sides -1, 0, 1. Left is stored as 1 - 2 = -1 and
                // offered next time as 2 + -1 = 1.
                uis.defaultanswer = static_cast<int16_t>(2 + h.kerfmemory[static_cast<std::size_t>(process)]);
                qn(9);
                if (core.cancelflag != 0) abandoned = true;
                else side = static_cast<int16_t>(uis.choicereg - 2);
            }
            if (!abandoned) {
                record->kerfside = side;
                h.kerfmemory[static_cast<std::size_t>(process)] = side;
            }
        }
        uis.defaultanswer = process;
    }

    if (!abandoned) {
        if (nc.nokerfflag != 0) {
            pointpath(process, cls);
            abandoned = core.cancelflag != 0;
        } else if (!profilestart(cls)) {
            core.cancelflag = 1;
            abandoned = true;
        } else if (core.fullcircle == 0) {
            chainpath(cls);
            // A cancel during chaining only ends the picking, so it is cleared before the path is
            // closed and once more afterwards; otherwise a finished path would be reported as
            // abandoned.
            core.cancelflag = 0;
            closeprofilepath();
            core.cancelflag = 0;
        } else {
            core.cancelflag = 0;
        }
    }
    if (abandoned) core.cancelflag = 1;
    if (cls == 4 && core.cancelflag != 0) releasebevel();
}

}  // namespace cnc
