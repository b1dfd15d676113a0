// The cutting sequence of the plate as rapid moves, and the plate's rapid length from the same
// points. Which points serve depends on how the nest was pathed: part by part (NC parts, or
// parts pathed before nesting), path by path (the nest pathed after nesting), or entry to
// entry over the saved pathed drawing of a common-cut or bridge nest.
#include <cstdlib>

#include "config/settings.h"
#include "core/drawing.h"
#include "core/registers.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "nc/processtable.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/view/entrymoves.h"
#include "nesting/nesting.h"
#include "nesting/view/nestview.h"
#include "paths/pathchains.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "nesting/plates/platesstate.h"
#include "nesting/view/viewstate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

// Drawing treats paths and entries alike; they differ only in the length calculation. With none,
// nothing is drawn and the stored rapid length is left alone.
enum class rapidmethod { none, parts, paths, entries };

bool allnc() { return settings.inputfiletype == 0 && settings.outputfiletype == 0; }
bool commonorbridge() { return nest.commoncut != 0 || pth.bridgenest != 0; }
bool rapidsshown() { return nctools.rapidsoff == 0; }
bool leadinson() { return pth.entrytype != 0; }
bool leadoutson() { return pth.exittype != 0; }
// Tests against the placed count only, so 0, used for no placement, is refused.
bool inplacements(int k) { return k >= 1 && k <= core.nestarrays.nplaced; }

// Neither this nor endof checks the entity number, so callers must test it with entitynumberok or
// get it from a function that has.
vector2 startof(int16_t n) { return {core.DWG1.entities[n].x1, core.DWG1.entities[n].y1}; }
vector2 endof(int16_t n) { return {core.DWG1.entities[n].x2, core.DWG1.entities[n].y2}; }

// The placed count, bounded by the lists' capacity.
int16_t placedrows() {
    const nestplacementarrays& a = core.nestarrays;
    return static_cast<int16_t>(a.nplaced < a.cutorder.capacity() ? a.nplaced : a.cutorder.capacity());
}

// The first and last entity of path g by its links, the path registers kept.
void pathends(int16_t g, int16_t& first, int16_t& last) {
    // findpathends takes its path from pth.curpath and answers in pth.firstent and pth.lastent.
    // The results are copied out before the four registers are put back, so a caller in the middle
    // of its own path walk is not disturbed.
    const int16_t keptpath = pth.curpath, keptnl = core.NL, keptfirst = pth.firstent, keptlast = pth.lastent;
    pth.curpath = g;
    findpathends();
    first = pth.firstent, last = pth.lastent;
    pth.curpath = keptpath, core.NL = keptnl, pth.firstent = keptfirst, pth.lastent = keptlast;
}
int16_t firstofpath(int16_t g) {
    int16_t first = 0, last = 0;
    pathends(g, first, last);
    return first;
}
int16_t lastofpath(int16_t g) {
    int16_t first = 0, last = 0;
    pathends(g, first, last);
    return last;
}

// Where cutting of path g ends and where the next cut into it starts. A lead entity of 0
// falls back as from path to path: the lead-in, then the path's own end.
int16_t pathexit(int16_t g) {
    // With exit lead 0 and entry lead 14 the answer is entity 14. Only a 0 moves on to the next
    // choice; a number outside the drawing is returned as 0, which callers read as no point.
    const pathrecord& p = core.DWG1.paths[g];
    int16_t e = p.exitlead.leadentity;
    if (e == 0) e = p.entrylead.leadentity;
    if (e == 0) e = lastofpath(g);
    return core.DWG1.entitynumberok(e) ? e : 0;
}
int16_t pathentry(int16_t g) {
    int16_t e = core.DWG1.paths[g].entrylead.leadentity;
    if (e == 0) e = firstofpath(g);
    return core.DWG1.entitynumberok(e) ? e : 0;
}
int16_t pathentryentity(int16_t g) {
    // Gives the contour entity that the lead-in joins rather than the lead itself, and falls back
    // to pathentry when there is none. The entry to entry length is measured between these.
    const int16_t e = core.DWG1.paths[g].entrylead.profileentity;
    return core.DWG1.entitynumberok(e) ? e : pathentry(g);
}

// The order of the tests matters. NC parts are accepted even without paths, and pathing mode 2 is
// decided before common cuts and bridges are looked at, so such a nest in mode 2 is still taken
// path by path.
rapidmethod choosemethod(bool display) {
    if (placedrows() < 1) return rapidmethod::none;
    if (!allnc() && core.DWG1.pathcount < 1) return rapidmethod::none;
    if (allnc() || (eng.pathingmode == 1 && settings.inputfiletype != 0 && !commonorbridge())) return rapidmethod::parts;
    if (eng.pathingmode == 2) return rapidmethod::paths;
    // An equal entity count is taken as the sign that the working drawing is the saved pathed one.
    // redrawnestentities sets the saved count to -1 before it draws the sequence, so -1 is
    // accepted for display. The length calculation does not accept it and then keeps the length
    // already stored.
    const int16_t saved = viewroom.pathednest.NLS;
    if (commonorbridge() && (saved == core.DWG1.NLS || (display && saved == -1))) return rapidmethod::entries;
    return rapidmethod::none;
}

// A rapid motion selects the rapid pen and line style; the plotter's own torch copies are left
// out, as the display draws those itself.
void rapidpen() {
    // While the erase flag is set the same moves are drawn with pen 0, so one routine serves both
    // drawing and erasing.
    gfx.pennumber = platesroom.eraseflag != 0 ? 0 : 12;
    gfx.linestyle = 2;
    gio(7);
}

// Callers use kind 5 after putting an absolute position in core.penpos, and kind 1 after putting
// an offset from that position in core.preg.
void motion(int16_t kind) {
    core.LT = kind;
    plotncmove();
}

// Corner of the machine origin: where the torch stands before the first cut.
vector2 origincorner() {
    setplateref();
    return nest.cutstartpoint;
}

// The placement at a position in cutting order.
int16_t placementat(int16_t position) { return core.nestarrays.cutorder[position]; }

}  // namespace

// Chooses the method, then draws the moves with the shared registers rapidstart and preg. Only
// preg is given back to the caller; the pen position and rapidstart end wherever the last move
// left them.
void showpathsequence() {
    // Drawing the sequence changes no path number: the first member of each path is looked up,
    // not scanned for, once per path and end.
    const pathindexpass pass;
    // Without placements there is still something to draw while entry moves are being edited: the
    // paths tagged 1 in the working drawing. Placement 0 makes the NC branch of plotpathrapids
    // return at once.
    if (placedrows() < 1) {
        if (nest.entrymovestate != 0) plotpathrapids(1, 0);
        return;
    }
    const vector2 keptp = core.preg;
    const rapidmethod m = choosemethod(true);
    if (m == rapidmethod::parts) {
        indexsequence();
        for (int16_t h = 1; h <= placedrows(); ++h) {
            const int16_t k = placementat(h);
            // While entrymovestate is 1 the moves between parts are left out and just those inside
            // each part are drawn.
            if (nest.entrymovestate != 1) plotpartrapid(h, k);
            plotpathrapids(h, k);
        }
    } else if ((m == rapidmethod::paths || m == rapidmethod::entries) && rapidsshown()) {
        indexsequence();
        rapidpen();
        for (int16_t g = 1; g <= core.DWG1.pathcount && core.DWG1.pathnumberok(g); ++g) {
            if (g == 1) {
                // Position 1 has no part before it, so this sets rapidstart to the machine's
                // origin corner.
                prevpartend(1, placementat(1));
            } else {
                const int16_t e = pathexit(static_cast<int16_t>(g - 1));
                if (e != 0) viewroom.rapidstart = endof(e);
            }
            const int16_t s = pathentry(g);
            if (s != 0) plotrapidto(s);
        }
    }
    core.preg = keptp;
}

// prevpartend sets rapidstart and nextpartstart sets rapidend, reporting through statusflag
// whether a start was found. The flag is 0 on return from the drawing part, so a caller cannot
// carry its own value across.
void plotpartrapid(int16_t sequence, int16_t placement) {
    if (!rapidsshown() || pth.bridgenest != 0) return;
    const pathindexpass pass;
    rapidpen();
    prevpartend(sequence, placement);
    core.penpos = viewroom.rapidstart;
    motion(5);
    nextpartstart(placement);
    if (core.statusflag == 0) {
        // The move is given as an offset: from (100, 50) to (400, 250) it is (300, 200).
        core.preg = {viewroom.rapidend.x - viewroom.rapidstart.x, viewroom.rapidend.y - viewroom.rapidstart.y};
        motion(1);
    }
    core.statusflag = 0;
}

void plotpathrapids(int16_t position, int16_t placement) {
    if (!rapidsshown()) return;
    const pathindexpass pass;
    rapidpen();
    const drawingrecord& d = core.DWG1;
    if (!allnc()) {
        // Joins neighbouring paths only when both belong to this position, whatever the sign of
        // the tag. For position 2 and tags 2, -2, 3, the move from path 1 to 2 is drawn and the
        // one from 2 to 3 is not, as it leads to another part.
        for (int16_t i = 1; i < d.pathcount && core.DWG1.pathnumberok(i + 1); ++i)
            if (std::abs(d.paths[i].placementtag) == position && std::abs(d.paths[i + 1].placementtag) == position) plotpathtopath(i);
        return;
    }
    // An NC part's entities are its moves in cutting order.
    const int16_t k = placement;
    if (!inplacements(k)) return;
    const nestplacementarrays& a = core.nestarrays;
    // Works on pairs e and e + 1, so it stops one short of the last entity: 10 to 14 gives four
    // pairs.
    for (int16_t e = a.firstent[k]; e >= 1 && e < a.lastent[k] && core.DWG1.entitynumberok(e + 1); ++e) {
        const entityrecord& from = d.entities[e];
        const entityrecord& to = d.entities[e + 1];
        const int16_t c = processclassof(from.process, 0);
        const bool pointortext = c == 0 || c == 6;
        // Linked entities form one continuous cut, with no rapid between them. A link is still
        // drawn as a rapid when the first entity has a process that is not of a cutting class.
        if (from.next != 0 || to.prev != 0) {
            if (from.process == 0 || iscuttingclass(c)) continue;
            viewroom.rapidstart = c == 1 ? endof(e) : pointortext ? startof(e) : endof(e);
        } else if (from.process != 0) {
            viewroom.rapidstart = pointortext ? startof(e) : endof(e);
        }
        plotrapidto(static_cast<int16_t>(e + 1));
    }
}

// Draws the rapid from path i to path i + 1 and leaves statusflag at 0 on every way out. The last
// path has no next one and draws nothing.
void plotpathtopath(int16_t i) {
    const drawingrecord& d = core.DWG1;
    if (i < 1 || i >= d.pathcount || !core.DWG1.pathnumberok(i + 1)) {
        core.statusflag = 0;
        return;
    }
    gfx.pennumber = 12;
    gio(17);
    const pathrecord& p = d.paths[i];
    const int16_t c = processclassof(p.process, 0);
    // Leads count only for classes other than 0, 1 and 6 and while lead-ins are on. With lead-outs
    // off, or exit lead 0, the lead-in serves instead: entry lead 21 makes the rapid start at the
    // end of entity 21.
    if (c != 1 && c != 6 && leadinson() && c != 0) {
        int16_t e = leadoutson() ? p.exitlead.leadentity : 0;
        if (e == 0) e = p.entrylead.leadentity;
        if (e == 0) e = lastofpath(i);
        if (!core.DWG1.entitynumberok(e)) {
            core.statusflag = 0;
            return;
        }
        viewroom.rapidstart = endof(e);
    } else {
        // Without leads the path's own entities decide: class 6 leaves from the start of the
        // first, class 0 or a last entity of kind 3 from the start of the last, and the rest from
        // the end of the last.
        int16_t first = 0, last = 0;
        pathends(i, first, last);
        if (c == 6) {
            if (!core.DWG1.entitynumberok(first)) {
                core.statusflag = 0;
                return;
            }
            viewroom.rapidstart = startof(first);
        } else {
            if (!core.DWG1.entitynumberok(last)) {
                core.statusflag = 0;
                return;
            }
            viewroom.rapidstart = c == 0 || d.entities[last].kind == 3 ? startof(last) : endof(last);
        }
    }
    const pathrecord& q = d.paths[i + 1];
    const int16_t cq = processclassof(q.process, 0);
    int16_t s = 0;
    // The same class test as for the path being left, applied to the next one. If no entity is
    // found at all, plotrapidto places the pen but draws no move.
    if (cq != 1 && cq != 6 && leadinson() && cq != 0) s = q.entrylead.leadentity;
    if (s == 0) s = firstofpath(static_cast<int16_t>(i + 1));
    plotrapidto(s);
    core.statusflag = 0;
}

void plotrapidtonext() {
    const drawingrecord& d = core.DWG1;
    const int16_t c = pth.curpath;
    if (c < 1 || c >= d.pathcount || !core.DWG1.pathnumberok(c + 1)) return;
    // Each end at its lead where the lead is still this path's own entity, else at the path's
    // own first or last entity.
    auto endpoint = [&](int16_t g, bool start, vector2& at) {
        const leadblock& lead = start ? d.paths[g].entrylead : d.paths[g].exitlead;
        // The sign of the path number is ignored, so a lead marked -5 still belongs to path 5.
        if (core.DWG1.entitynumberok(lead.leadentity) && std::abs(d.entities[lead.leadentity].path) == g) {
            at = start ? startof(lead.leadentity) : endof(lead.leadentity);
            return true;
        }
        int16_t first = 0, last = 0;
        pathends(g, first, last);
        const int16_t e = start ? first : last;
        if (!core.DWG1.entitynumberok(e)) return false;
        at = start ? startof(e) : endof(e);
        return true;
    };
    vector2 from, to;
    // Both ends are found before any drawing starts, so a path without a usable end leaves the
    // screen and the registers untouched. Afterwards statusflag is restored, but penpos and preg
    // are not.
    if (!endpoint(c, false, from) || !endpoint(static_cast<int16_t>(c + 1), true, to)) return;
    const int16_t keptstatus = core.statusflag;
    rapidpen();
    core.penpos = from;
    motion(5);
    core.preg = {to.x - from.x, to.y - from.y};
    gfx.linestyle = 2;
    motion(1);
    core.statusflag = keptstatus;
}

// The caller must have set rapidstart. The pen is placed there even when n is no valid entity;
// only the drawn move is skipped. rapidstart itself is not advanced to the new point.
void plotrapidto(int16_t n) {
    core.penpos = viewroom.rapidstart;
    motion(5);
    if (!core.DWG1.entitynumberok(n)) return;
    const vector2 to = startof(n);
    core.preg = {to.x - viewroom.rapidstart.x, to.y - viewroom.rapidstart.y};
    gfx.linestyle = 2;
    motion(1);
}

// Answers in viewroom.rapidstart. The position selects the part before; the placement is only
// checked for range. When no point can be found rapidstart keeps its earlier value, and no flag
// reports it.
void prevpartend(int16_t position, int16_t placement) {
    const nestplacementarrays& a = core.nestarrays;
    const int16_t p = position;
    if (!inplacements(placement)) return;
    if (p <= 1) {
        viewroom.rapidstart = origincorner();
        return;
    }
    // The part at position 3 is reached from the one at cutorder[2].
    const int16_t q = a.cutorder[p - 1];
    if (!inplacements(q)) return;
    const drawingrecord& d = core.DWG1;
    if (eng.pathingmode == 1) {
        // The part's paths in cutting order: an entity of a path below one already met belongs
        // to a path cut earlier and is passed over.
        int16_t highest = 0, match = 0;
        bool exitmet = false;
        for (int16_t e = a.firstent[q]; e >= 1 && e <= a.lastent[q] && core.DWG1.entitynumberok(e); ++e) {
            const entityrecord& x = d.entities[e];
            if (x.placement != q) continue;
            const int16_t g = static_cast<int16_t>(std::abs(x.path));
            // With path numbers 4, 5, 4, 6 in entity order, the second 4 is passed over and
            // highest ends at 6.
            if (g < highest) continue;
            highest = g;
            // With lead-outs on, the last role 2 entity met is taken. Otherwise role 8 outranks
            // role 1: once one has been met, later role 1 entities no longer replace it.
            if (leadoutson()) {
                if (x.role == 2) match = e;
            } else if (x.role == 8) {
                match = e;
                exitmet = true;
            } else if (x.role == 1 && !exitmet) {
                match = e;
            }
        }
        // A part without any matching lead entity is left from the end of its highest path.
        if (match != 0) {
            viewroom.rapidstart = endof(match);
        } else if (highest > 0 && core.DWG1.pathnumberok(highest)) {
            const int16_t last = lastofpath(highest);
            if (core.DWG1.entitynumberok(last)) viewroom.rapidstart = endof(last);
        }
        return;
    }
    int16_t e = a.lastent[q];
    if (eng.pathingmode == 2) {
        for (int16_t g = 1; g <= d.pathcount && core.DWG1.pathnumberok(g); ++g)
            if (d.paths[g].placementtag == q) {
                e = d.paths[g].exitlead.leadentity;
                break;
            }
    }
    if (!core.DWG1.entitynumberok(e)) return;
    // Text is left from its start point, as in the moves within a part.
    viewroom.rapidstart = d.entities[e].layer == "TEXT" ? startof(e) : endof(e);
}

// Answers in viewroom.rapidend, with statusflag 0 when the point may be used and 1 when not.
// Callers must test the flag, since rapidend can still hold an older point.
void nextpartstart(int16_t placement) {
    core.statusflag = 0;
    const int16_t k = placement;
    if (!inplacements(k)) {
        core.statusflag = 1;
        return;
    }
    const nestplacementarrays& a = core.nestarrays;
    const drawingrecord& d = core.DWG1;
    if (eng.pathingmode == 1 && settings.inputfiletype != 0 && leadinson()) {
        int16_t best = 0;
        // Finds the lowest numbered cutting path of the part, with 0 for none so far. For paths 7,
        // 5 and 6, where 5 is not of a cutting class, best goes from 7 to 6.
        for (int16_t e = a.firstent[k]; e >= 1 && e <= a.lastent[k] && core.DWG1.entitynumberok(e); ++e) {
            const int16_t g = static_cast<int16_t>(std::abs(d.entities[e].path));
            if (!core.DWG1.pathnumberok(g) || (best != 0 && g >= best)) continue;
            if (iscuttingclass(processclassof(d.paths[g].process, 0))) best = g;
        }
        if (best != 0) {
            int16_t s = d.paths[best].entrylead.leadentity;
            if (s == 0) s = firstofpath(best);
            // A role 8 entity of that path within this placement takes precedence over the lead
            // recorded in the path; the first one met is used.
            for (int16_t e = a.firstent[k]; e >= 1 && e <= a.lastent[k] && core.DWG1.entitynumberok(e); ++e)
                if (std::abs(d.entities[e].path) == best && d.entities[e].role == 8) {
                    s = e;
                    break;
                }
            if (core.DWG1.entitynumberok(s)) {
                viewroom.rapidend = startof(s);
                return;
            }
        }
        core.statusflag = 1;
    }
    int16_t s = a.firstent[k];
    if (eng.pathingmode == 2) {
        // The first path carrying this placement's number, with either sign, gives the start: its
        // lead-in, or its first entity when the lead is 0.
        for (int16_t g = 1; g <= d.pathcount && core.DWG1.pathnumberok(g); ++g)
            if (std::abs(d.paths[g].placementtag) == k) {
                s = d.paths[g].entrylead.leadentity;
                if (s == 0) s = firstofpath(g);
                break;
            }
    }
    if (!core.DWG1.entitynumberok(s)) {
        core.statusflag = 1;
        return;
    }
    viewroom.rapidend = startof(s);
}

// Adds up the moves without drawing them. With no placements it returns before the pointer is
// changed, and the stored length stays as it was.
void calcrapiddistance() {
    if (placedrows() < 1) return;
    const int kept = gfx.PLOTAREA.mousepointer;
    gfx.PLOTAREA.mousepointer = 11;
    const pathindexpass pass;
    indexsequence();
    double total = 0;
    const rapidmethod m = choosemethod(false);
    if (m == rapidmethod::parts) {
        for (int16_t h = 1; h <= placedrows(); ++h) {
            const int16_t k = placementat(h);
            prevpartend(h, k);
            nextpartstart(k);
            // A part with no known start adds nothing. From (0, 0) to (300, 400) adds 500.
            if (core.statusflag == 0) total += distanceof(viewroom.rapidstart.x, viewroom.rapidstart.y, viewroom.rapidend.x, viewroom.rapidend.y);
            core.statusflag = 0;
        }
    } else if (m == rapidmethod::paths || m == rapidmethod::entries) {
        // Path to path: lead-out end to lead-in start; entry to entry: start to start.
        vector2 from = origincorner();
        for (int16_t g = 1; g <= core.DWG1.pathcount && core.DWG1.pathnumberok(g); ++g) {
            const int16_t s = m == rapidmethod::paths ? pathentry(g) : pathentryentity(g);
            // A path without an entry is skipped and from stays put, so the next distance is
            // measured from the last usable point.
            if (s == 0) continue;
            const vector2 to = startof(s);
            total += distanceof(from.x, from.y, to.x, to.y);
            if (m == rapidmethod::entries) {
                from = to;
            } else {
                const int16_t e = pathexit(g);
                // Without a known exit, the next move is measured from where this path was
                // entered.
                from = e != 0 ? endof(e) : to;
            }
        }
    }
    if (m != rapidmethod::none) {
        // Summed in double and stored as float in two places; the information panel reads the one
        // in nest.curnest.
        gfx.rapidlength = static_cast<float>(total);
        nest.curnest.rapid = static_cast<float>(total);
    }
    gfx.PLOTAREA.mousepointer = kept;
}

}  // namespace cnc
