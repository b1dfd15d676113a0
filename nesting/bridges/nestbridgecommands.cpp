// The bridge commands of a bridge nest: bridges picked between neighbouring nested parts (or tab
// points on one part) and added to the plate's list, bridges picked and deleted, and the toolbar
// button and menu entry that offer them.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/core.h"
#include "core/intersect.h"
#include "core/numbers.h"
#include "core/pointinput.h"
#include "graphics/gioroutines.h"
#include "graphics/plotent.h"
#include "graphics/view.h"
#include "exchange/exchangehelpers.h"
#include "nesting/shell/mainwindow.h"
#include "nesting/loop/nestcommands.h"
#include "nesting/plates/nestedit.h"
#include "nesting/nesting.h"
#include "nesting/shell/neststartup.h"
#include "nesting/bridges/nestbridges.h"
#include "paths/settings/pathsettingsform.h"
#include "paths/pipelinegeometry.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "nesting/plates/platesstate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Types 1 to 4 join two contours and need a second end; types 5 and 6 are tab points with the
// first end alone. Any other type answers false to both tests.
bool twoended() { return pth.bridgetype >= 1 && pth.bridgetype <= 4; }
bool tabtype() { return pth.bridgetype == 5 || pth.bridgetype == 6; }

void tell(const std::string& text) {
    core.qntext = text;
    qn(7);
}

// The cast to unsigned char matters: toupper is undefined for a negative char, which a layer name
// with accented letters can hold.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The placement that entity e belongs to: 0 the plate's own entities, -1 none.
int16_t ownerof(int16_t e) {
    // The plate's own entities come first in the drawing, and each placement holds one inclusive
    // range of entity numbers. With platelastentity at 0 no entity counts as the plate's.
    if (e >= 1 && e <= nest.platelastentity) return 0;
    const nestplacementarrays& a = core.nestarrays;
    for (int16_t k = 1; k <= a.nplaced; ++k)
        if (e >= a.firstent[k] && e <= a.lastent[k]) return k;
    return -1;
}

// One screen pixel in drawing units at the current view.
double pixelsize() {
    // A view 3000 units wide on a 1000 pixel window gives 3 units a pixel. Without a usable window
    // size the view scale stands in, and failing that the tolerance, so the result does not drop
    // to zero for want of a view.
    const double width = core.viewwindow[2] - core.viewwindow[0];
    if (gfx.devicewidth > 0 && width > 0) return width / gfx.devicewidth;
    return core.viewscale > 0 ? core.viewscale : core.tolerance;
}

double distance(vector2 a, vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Whether an entity may carry a bridge end: a cutting contour that is no marking.
bool bridgeable(int16_t e) {
    const entityrecord& r = core.DWG1.entities[e];
    if (!pipe::isprofile(r)) return false;
    // In this mode the layer name alone decides, compared without regard to case; the process is
    // not looked at.
    if (settings.addentrymode == 2) return upper(r.layer) != upper(settings.markinglayer);
    const int p = std::abs(r.path);
    // iscutoperation judges the current process and answers in answerflag, so the process of the
    // entity's path, or the entity's own when it has no valid path, is put in for the call and the
    // old one restored. Callers lose whatever answerflag held before.
    const int16_t kept = nc.currentprocess;
    nc.currentprocess = p >= 1 && core.DWG1.paths.valid(p) ? core.DWG1.paths[p].process : r.process;
    iscutoperation();
    nc.currentprocess = kept;
    return core.answerflag == 1;
}

// Moves a pick near an end of its entity half the bridge width inside that end, so that the
// whole width lies on the entity. The entity itself is left as it is.
void snapend(int16_t e, vector2& p) {
    const entityrecord& r = core.DWG1.entities[e];
    // Here l is the straight distance between the ends, for an arc its chord, while length below
    // is measured along the contour. With width 10 on a line of 100, a pick 8 or 15 from the start
    // moves to 5 from it, the second because 15 is under a fifth of the line; a pick 40 from the
    // start stays where it is.
    const double w = settings.bridgewidth, l = std::hypot(r.x2 - r.x1, r.y2 - r.y1);
    const double ds = distance(p, {r.x1, r.y1}), de = distance(p, {r.x2, r.y2});
    int end = 0;  // 1 start, 2 end
    if (ds < w + core.tolerance) end = 1;
    else if (de < w + core.tolerance) end = 2;
    else if (ds < l / 5) end = 1;
    else if (de < l / 5) end = 2;
    if (end == 0) return;
    const double length = pipe::lengthof(r);
    double along = end == 1 ? w / 2 : length - w / 2;
    // An entity shorter than the bridge cannot hold the whole width, so the end goes to its
    // middle: 3 along a line of 6.
    if (length < w) along = length / 2;
    p = pipe::pointalongentity(r, std::clamp(along, 0.0, length));
}

// Crossings of the infinite line through p at angle a with entity e, on the entity; the one
// nearest p.
bool crossing(const entityrecord& e, vector2 p, double a, vector2& out) {
    // The point out is written only when the result is true, so a caller may keep an earlier value
    // there on false.
    const double ux = std::cos(a), uy = std::sin(a);
    double best = -1;
    auto take = [&](double x, double y) {
        const vector2 q{static_cast<float>(x), static_cast<float>(y)};
        const double d = distance(q, p);
        if (best < 0 || d < best) best = d, out = q;
    };
    if (pipe::isline(e)) {
        const double dx = e.x2 - e.x1, dy = e.y2 - e.y1;
        const double den = ux * dy - uy * dx;
        // This is the cross product of the two directions, zero when the line runs parallel to the
        // entity. For p at (0,0), angle 0 and an entity from (5,-2) to (5,6), den is 8 and v is
        // 0.25, which gives the crossing (5,0).
        if (std::fabs(den) < 1e-12) return false;
        // p + t u = s + v d
        const double v = (ux * (e.y1 - p.y) - uy * (e.x1 - p.x)) / -den;
        const double l = std::hypot(dx, dy);
        // The tolerance is a length while v is a fraction of the entity, so it is divided by the
        // entity's length. A crossing that just touches an end still counts.
        const double slack = l > 0 ? core.tolerance / l : 0;
        if (v < -slack || v > 1 + slack) return false;
        take(e.x1 + v * dx, e.y1 + v * dy);
        return true;
    }
    if (!pipe::isarc(e)) return false;
    const double r = pipe::radiusof(e);
    const double fx = e.xc - p.x, fy = e.yc - p.y;
    // t0 is how far along the line the centre's foot lies, and h half the chord the circle cuts
    // from the line. With the centre 10 ahead and 3 aside and radius 5, h is 4, so the crossings
    // lie at 6 and 14 and the nearer one is kept.
    const double t0 = fx * ux + fy * uy;
    const double h2 = r * r - (fx * fx + fy * fy - t0 * t0);
    if (h2 < 0) return false;
    const double h = std::sqrt(h2);
    for (const double t : {t0 - h, t0 + h}) {
        const double x = p.x + t * ux, y = p.y + t * uy;
        if (!pipe::isfullcircle(e)) {
            // The angle from the arc's start is taken in the arc's own direction and brought into
            // one turn, so that times the radius it can be compared with the arc's length. A
            // crossing past the arc's end is dropped.
            double sweep = pipe::arcdir(e) * (std::atan2(y - e.yc, x - e.xc) - std::atan2(e.y1 - e.yc, e.x1 - e.xc));
            while (sweep < 0) sweep += 2 * M_PI;
            while (sweep >= 2 * M_PI) sweep -= 2 * M_PI;
            if (r * sweep > pipe::lengthof(e) + core.tolerance) continue;
        }
        take(x, y);
    }
    return best >= 0;
}

// The second end moved to where the line from the first end at the bridge angle meets the
// second end's contour; false when the line meets that contour more than twice.
bool alignsecondend() {
    const drawingrecord& d = core.DWG1;
    bridgeangle();
    const double a = core.anglereg;
    const vector2 p = pth.bridgepoint1;
    const int16_t path = entityinuse(pth.bridgeentity2) ? d.entities[pth.bridgeentity2].path : 0;
    // c counts entities crossed, not points, as crossing gives one point for each; a full circle
    // therefore counts once. Only the first two are stored, but counting goes on so that a third
    // can be noticed.
    int c = 0;
    vector2 at[2];
    int16_t on[2] = {0, 0};
    for (int16_t k = static_cast<int16_t>(std::max<int>(nest.platelastentity, 0) + 1); k <= d.NLS; ++k) {
        const entityrecord& e = d.entities[k];
        if (e.path != path || e.erasemark != 0) continue;
        vector2 q;
        if (!crossing(e, p, a, q)) continue;
        if (c < 2) at[c] = q, on[c] = k;
        ++c;
    }
    // When the line misses the contour the picked second end stays as it is, and the bridge then
    // does not follow the bridge angle.
    if (c == 0) return true;
    // A stored crossing on the picked entity wins, even when there are more than two. Otherwise
    // the one nearer the first end is taken, and with three or more the choice is left to a new
    // pick.
    if (c == 1 || on[0] == pth.bridgeentity2) {
        pth.bridgepoint2 = at[0], pth.bridgeentity2 = on[0];
    } else if (on[1] == pth.bridgeentity2) {
        pth.bridgepoint2 = at[1], pth.bridgeentity2 = on[1];
    } else if (c == 2) {
        const int n = distance(at[0], p) < distance(at[1], p) ? 0 : 1;
        pth.bridgepoint2 = at[n], pth.bridgeentity2 = on[n];
    } else {
        return false;
    }
    return true;
}

// A point from the drawing window, with a rubber line from `from` when asked; waits again after
// a change of the view. False when cancelled.
bool pickpoint(bool rubber, vector2 from) {
    for (;;) {
        // The request is set to -1 for the wait, and 1 or more afterwards means the view was
        // changed. It is back at 0 before either return, and a cancel leaves cancelflag set for
        // the caller.
        nest.viewrequest = -1;
        if (rubber) {
            // The rubber line's start goes in through the first two extents and the picked point
            // comes back in the last two, from where it is copied to penpos so that both ways of
            // picking end alike.
            core.extents[0] = from.x, core.extents[1] = from.y;
            gfx.rubberkind = 4;
            gio(9);
            if (core.cancelflag == 0) core.penpos = {core.extents[2], core.extents[3]};
        } else {
            waitpoint();
        }
        const bool viewchanged = nest.viewrequest >= 1;
        nest.viewrequest = 0;
        if (core.cancelflag != 0) return false;
        if (!viewchanged) return true;
        refreshnestview();
        // The redraw takes the marker of the first point with it, so it is drawn again before the
        // next wait.
        if (rubber) {
            core.penpos = from;
            plotcolour14();
        }
    }
}

void markpoint(vector2 p) {
    const vector2 kept = core.penpos;
    core.penpos = p;
    plotcolour14();
    core.penpos = kept;
}

// The picked point's nearest bridgeable entity, snapped; 0 when the pick gives none.
int16_t pickentity(int16_t skip1, int16_t skip2, int16_t skip3) {
    // The result is 0 when nothing in use is near and -1 when something is but cannot carry a
    // bridge end, so callers test for above 0. The cancel flag is cleared so that a failed search
    // does not read as the operator's cancel.
    core.pickfilter = 0;
    findnearest(skip1, skip2, skip3, 0);
    core.cancelflag = 0;
    const int16_t e = core.pickedentity;
    if (!entityinuse(e)) return 0;
    // An arc's centre is no point of its contour; nor is an entity that is not cut.
    if (core.snapfeature == 3 || !bridgeable(e)) return -1;
    return e;
}

// The first row hit by a pick at p, 0 none.
int16_t bridgeatpoint(vector2 p) {
    // Three pixels at the current view, so a bridge is as easy to hit at one zoom as at another.
    const double slack = 3 * pixelsize();
    for (int16_t i = 1; i <= nest.bridgelist.count; ++i) {
        bridgeends(i);
        if (core.statusflag != 0) {
            core.statusflag = 0;
            continue;
        }
        const vector2 a = pth.bridgepoint1, b = pth.bridgepoint2;
        if (tabtype()) {
            // The detour through p, compared with the straight bridge, measures how far off the
            // pick is. For a bridge from (0,0) to (100,0) and a pick at (50,10) it is about 2, a
            // hit when the slack is 3.
            if (distance(p, a) < slack) return i;
        } else if (distance(p, a) + distance(p, b) - distance(a, b) < slack) {
            return i;
        }
    }
    return 0;
}

void deletequestion(int16_t i) {
    bridgelistrecord& l = nest.bridgelist;
    nest.bridgehighlight = 1;
    showbridge(i);
    nest.bridgehighlight = 0;
    uis.defaultanswer = 0;
    core.qntext = msg(34, 85, "Delete nest join ") + strsingle(static_cast<float>(i));
    qn(8);
    if (core.cancelflag != 0 || core.answerflag != 1) {
        showbridge(i);
        return;
    }
    // The bridge is erased while its row still exists, since the drawing goes by the row number.
    platesroom.eraseflag = 1;
    showbridge(i);
    platesroom.eraseflag = 0;
    if (l.count <= 1) {
        l.count = 0;
    } else {
        // Rows are numbered from 1. Deleting row 2 of 4 moves rows 3 and 4 down to 2 and 3, clears
        // row 4 and leaves a count of 3.
        for (int16_t k = i; k < l.count; ++k) l.rows[static_cast<std::size_t>(k)] = l.rows[static_cast<std::size_t>(k + 1)];
        l.rows[static_cast<std::size_t>(l.count)] = bridgerow{};
        --l.count;
    }
    showbridge(i);
    saveoops();
    refreshnestview();
    highlightpart();
}

// The add loop, until the operator cancels at a first point.
void addloop() {
    const drawingrecord& d = core.DWG1;
    for (;;) {
        saveoops();
        const int16_t n = static_cast<int16_t>(nest.bridgelist.count + 1);
        if (n > bridgelistcapacity) {
            tell(msg(34, 78, "Too many bridges"));
            return;
        }
        // First end.
        uis.strreg2 = (pth.bridgetype == 5 ? msg(34, 80, "Tab point #") : msg(34, 79, "First bridge point #")) + strsingle(n);
        int16_t first = 0;
        // Both 0 and -1 ask for the point again. A cancel here ends the command, while a cancel at
        // the second point only goes back to the first.
        while (first <= 0) {
            if (!pickpoint(false, {})) {
                uis.strreg2.clear();
                return;
            }
            first = pickentity(0, 0, 0);
        }
        vector2 p1 = core.penpos;
        snapend(first, p1);
        pth.bridgeentity1 = first;
        pth.bridgepoint1 = p1;
        markpoint(p1);
        pth.bridgeentity2 = 0;
        pth.bridgepoint2 = {};
        if (twoended()) {
            // A neighbouring contour close to the first point is taken without a second pick.
            core.penpos = p1;
            core.pickfilter = 0;
            // The first entity and its two chain neighbours are skipped, or the nearest find would
            // be the very contour the first point lies on.
            findnearest(first, d.entities[first].prev, d.entities[first].next, 0);
            core.cancelflag = 0;
            bool picked = entityinuse(core.pickedentity) && core.snapfeature != 3 && bridgeable(core.pickedentity);
            int16_t second = picked ? core.pickedentity : 0;
            vector2 p2 = core.penpos;
            bool restart = false;
            for (;;) {
                if (!picked) {
                    uis.strreg2 = msg(34, 81, "Second bridge point") + strsingle(n);
                    if (!pickpoint(true, p1)) {
                        // Back to the first point: its marker and its entity drawn again.
                        markpoint(p1);
                        if (ownerof(first) == 0) {
                            core.workentity = d.entities[first];
                            drawentity(settings.pencolours[7]);
                        }
                        core.cancelflag = 0;
                        // The break leaves only the inner loop, so this flag carries the return to
                        // the first point out to the add loop.
                        restart = true;
                        break;
                    }
                    const int16_t e = pickentity(0, 0, 0);
                    if (e == 0) markpoint(p1);
                    if (e <= 0) continue;
                    second = e;
                    p2 = core.penpos;
                }
                // A contour taken without a pick passes the same checks as a picked one; clearing
                // the flag makes a refusal below ask the operator instead of testing the same
                // contour again.
                picked = false;
                if (second == first) {
                    tell(msg(34, 82, "Same entity"));
                    continue;
                }
                // The plate's own entities count as one part here, so a bridge may run from the
                // plate to a nested part but not between two of its own contours.
                if (ownerof(second) == ownerof(first)) {
                    tell(msg(34, 84, "Same part"));
                    continue;
                }
                break;
            }
            if (restart) continue;
            snapend(second, p2);
            pth.bridgeentity2 = second;
            pth.bridgepoint2 = p2;
            // Types 1 and 2 allow one bridge between a pair of contours. The check reads the ends
            // from pth, so both must be stored first; moving the second end afterwards keeps it on
            // the same path.
            if (pth.bridgetype == 1 || pth.bridgetype == 2) {
                alreadybridged();
                if (core.answerflag == 1) {
                    tell(msg(34, 83, "Already bridged"));
                    continue;
                }
            }
            if (!alignsecondend()) continue;
        }
        saveoops();
        core.penpos = pth.bridgepoint1;
        core.preg = {pth.bridgepoint2.x - pth.bridgepoint1.x, pth.bridgepoint2.y - pth.bridgepoint1.y};
        nest.bridgepen = settings.pencolours[15];
        previewbridge();
        storebridge();
        if (pth.bridgetype == 2 && entityinuse(first)) {
            core.workentity = d.entities[first];
            drawentity(settings.pencolours[7]);
        }
    }
}

void deleteloop() {
    for (;;) {
        saveoops();
        // With a single bridge there is nothing to choose, so the question comes without a pick,
        // and either answer ends the command.
        if (nest.bridgelist.count == 1) {
            deletequestion(1);
            return;
        }
        uis.strreg2 = msg(34, 77, "Delete nest bridges");
        for (;;) {
            if (!pickpoint(false, {})) {
                uis.strreg2.clear();
                return;
            }
            const vector2 p = core.penpos;
            core.pickfilter = 0;
            findnearest(0, 0, 0, 0);
            core.cancelflag = 0;
            const int16_t found = core.pickedentity;
            const int16_t i = bridgeatpoint(p);
            if (i >= 1) deletequestion(i);
            if (nest.bridgelist.count <= 0) return;
            // A pick on an entity starts a new round, which saves the state and tests for a single
            // bridge again; a pick in open space just asks for another point.
            if (found != 0) break;
        }
    }
}

}  // namespace

void addbridge() {
    // A tab lies on one part, so only the two-ended types need two placements.
    if (core.nestarrays.nplaced < 2 && !tabtype()) {
        tell(msg(34, 86, "At least two parts are required for bridging"));
        return;
    }
    bridgeparts(0);
}

void deletebridge() {
    if (nest.bridgelist.count <= 0) {
        tell(msg(34, 87, "No bridges to delete"));
        return;
    }
    bridgeparts(1);
}

void deletelastbridge() {
    bridgelistrecord& l = nest.bridgelist;
    if (l.count <= 0) {
        tell(msg(34, 87, "No bridges to delete"));
        return;
    }
    saveoops();
    // The bridges are erased with the last row still in the list and drawn again without it. No
    // question is asked, unlike the other deletions.
    platesroom.eraseflag = 1;
    makebridges();
    platesroom.eraseflag = 0;
    l.rows[static_cast<std::size_t>(l.count)] = bridgerow{};
    --l.count;
    makebridges();
}

void deleteallbridges() {
    if (nest.bridgelist.count <= 0) return;
    uis.defaultanswer = 0;
    core.qntext = msg(34, 88, "Delete all bridges");
    qn(8);
    if (core.cancelflag != 0 || core.answerflag != 1) return;
    saveoops();
    highlightpart();
    platesroom.eraseflag = 1;
    // The erasing pass needs the full list, so it must come before the count is set to 0.
    makebridges();
    platesroom.eraseflag = 0;
    nest.bridgelist.count = 0;
    initbridgelist();
    refreshnestview();
    highlightpart();
}

void bridgeparts(int16_t mode) {
    if (mode == 0) addloop();
    else deleteloop();
    // Done here for both loops, however they end, as pickpoint leaves the rubber kind set.
    uis.strreg2.clear();
    gfx.rubberkind = 0;
}

void alreadybridged() {
    const drawingrecord& d = core.DWG1;
    const int16_t a = pth.bridgeentity1, b = pth.bridgeentity2;
    // Ends that are out of range or the same entity are answered as already bridged, so the caller
    // refuses them.
    core.answerflag = 1;
    if (a < 1 || b < 1 || a > d.NLS || b > d.NLS || a == b) return;
    core.answerflag = 0;
    const bridgelistrecord& l = nest.bridgelist;
    const int pa = std::abs(d.entities[a].path), pb = std::abs(d.entities[b].path);
    for (int16_t i = 1; i <= l.count; ++i) {
        const bridgerow& r = l.rows[static_cast<std::size_t>(i)];
        if (r.entity1 < 1 || r.entity2 < 1 || r.entity1 > d.NLS || r.entity2 > d.NLS) continue;
        const int q1 = std::abs(d.entities[r.entity1].path), q2 = std::abs(d.entities[r.entity2].path);
        // Paths are compared without their sign and in either order: a bridge stored between paths
        // 3 and 7 also blocks one from 7 to 3.
        if ((q1 == pa && q2 == pb) || (q1 == pb && q2 == pa)) {
            core.answerflag = 1;
            return;
        }
    }
}

void bridgeangle() {
    const drawingrecord& d = core.DWG1;
    const int16_t e = pth.bridgeentity1;
    // Without a valid first entity the angle register keeps its earlier value.
    if (e < 1 || e > d.NLS) return;
    const entityrecord& r = d.entities[e];
    core.anglereg = 0;
    if (r.kind == 1 || r.kind == -1) {
        // For kind -1 the second point is used as the direction itself, not as an end. The bridge
        // runs square to the line: one from (0,0) to (10,0) gives a quarter turn before folding.
        const double dx = r.kind == -1 ? r.x2 : r.x2 - r.x1, dy = r.kind == -1 ? r.y2 : r.y2 - r.y1;
        core.anglereg = static_cast<float>(pipe::fold(std::atan2(dy, dx) + M_PI / 2));
    } else if (pipe::isarc(r)) {
        // On an arc the bridge runs along the radius through the first end, so bridgepoint1 must
        // be set before the call.
        core.anglereg = static_cast<float>(pipe::fold(std::atan2(pth.bridgepoint1.y - r.yc, pth.bridgepoint1.x - r.xc)));
    }
}

void setbridgebutton() {
    if (ToolButton* b = toolbarbutton("BRIDGE")) {
        b->enabled = pth.bridgenest != 0;
        b->visible = true;
    }
}

void setbridgemenu() {
    setbridgebutton();
    // The menu is sized before its entry 10 is reached by index.
    sizemainmenu(7, 10);
    nest.mainmenus[7][10].enabled = pth.bridgenest != 0;
    if (pth.bridgenest != 0 && pth.pathsettingsdialog) pth.pathsettingsdialog->SSTab1[8].enabled = true;
}

}  // namespace cnc
