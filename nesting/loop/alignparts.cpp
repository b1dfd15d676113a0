// Placing one part against another by picked geometry: align turns and moves a part so that a
// picked straight edge lies parallel to an edge of another part or of the plate, at the part
// spacing; set gap moves a part along the line through two picked points until they are the
// given distance apart.
#include <algorithm>
#include <cmath>
#include <vector>

#include "nesting/engine/enginesettings.h"
#include "config/settings.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/intersect.h"
#include "core/pointinput.h"
#include "graphics/gioroutines.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/loop/nestcommands.h"
#include "nesting/plates/nestedit.h"
#include "nesting/engine/nestfit.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestmove.h"
#include "nesting/engine/nestrun.h"
#include "nesting/engine/trial.h"
#include "nesting/view/nestview.h"
#include "nesting/plates/trimline.h"
#include "paths/pathchains.h"
#include "paths/pathjoints.h"
#include "paths/pathmeasure.h"
#include "paths/pathupkeep.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "nesting/loop/loopstate.h"
#include "nesting/plates/platesstate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

nestplacementarrays& placed() { return core.nestarrays; }
int16_t placedrows() {
    const nestplacementarrays& a = placed();
    return static_cast<int16_t>(std::max(0, std::min(static_cast<int>(a.nplaced), a.partno.capacity())));
}

float into2pi(float a) {
    core.anglereg = a;
    calcangle(5);
    return core.anglereg;
}

// A point on an entity of the plate drawing; false when cancelled or nothing was picked.
bool pickonentity(const std::string& prompt, int16_t filter) {
    core.qntext = prompt;
    qn(5);
    const int16_t keptfilter = core.pickfilter;
    core.pickfilter = filter;
    core.pickedentity = 0;
    gpoint(3);
    core.pickfilter = keptfilter;
    if (core.cancelflag != 0) return false;
    core.NL = core.pickedentity;
    return core.pickedentity >= 1;
}

// The owner of entity e, quietly: -1 none.
int16_t ownerof(int e) {
    const nestplacementarrays& a = placed();
    if (e >= 1 && e <= nest.platelastentity) return 0;
    for (int16_t k = 1; k <= placedrows(); ++k)
        if (e >= a.firstent[k] && e <= a.lastent[k]) return k;
    return -1;
}

// The path and chain words of every entity, kept across the path building of an NC nest.
struct linkwords {
    std::vector<int16_t> path, prev, next;
    void keep() {
        const drawingrecord& d = core.DWG1;
        path.clear(), prev.clear(), next.clear();
        for (int e = 1; e <= d.NLS && e <= d.entities.capacity(); ++e) {
            path.push_back(d.entities[e].path);
            prev.push_back(d.entities[e].prev);
            next.push_back(d.entities[e].next);
        }
    }
    void restore() const {
        drawingrecord& d = core.DWG1;
        for (std::size_t i = 0; i < path.size() && static_cast<int>(i) + 1 <= d.entities.capacity(); ++i) {
            entityrecord& e = d.entities[static_cast<int>(i) + 1];
            e.path = path[i], e.prev = prev[i], e.next = next[i];
        }
    }
};

void labelcurrent() { labelnestedpart(); }

// The normal of plate edge e that points into the plate, radians: the side on which a point
// just off the edge's middle lies inside the outline. The outline may run either way round, so
// the side is found by the point, not by the edge's direction.
float plateinwardnormal(int16_t e) {
    const drawingrecord& d = core.DWG1;
    const entityrecord& r = d.entities[e];
    const float left = std::atan2(r.y2 - r.y1, r.x2 - r.x1) + core.halfpi;
    const float px = (r.x1 + r.x2) / 2 + std::cos(left), py = (r.y1 + r.y2) / 2 + std::sin(left);
    bool in = false;
    const int last = std::min<int>(nest.platelastentity, d.NLS);
    for (int i = 1; i <= last; ++i) {
        const entityrecord& s = d.entities[i];
        if ((s.y1 > py) == (s.y2 > py)) continue;
        const float x = s.x1 + (py - s.y1) * (s.x2 - s.x1) / (s.y2 - s.y1);
        if (x > px) in = !in;
    }
    return into2pi(in ? left : left + core.pi);
}

}  // namespace

int16_t partofentity() {
    const int e = core.NL;
    const int16_t k = ownerof(e);
    if (k >= 0) return k;
    ui().messagebox(msg(92, 69, "Part not found for entity #") + strsingle(static_cast<float>(e)), MB_OK);
    return -1;
}

void linenormal(int16_t i) {
    if (i < 0 || i > placedrows()) return;
    drawingrecord& d = core.DWG1;
    const int16_t keptentities = d.NLS, keptpaths = d.pathcount;
    const int16_t e = core.NL;
    if (settings.inputfiletype != 0) validatepathnums();
    const bool ofpart = i > 0;
    const bool ofplate = i == 0 && e > 0 && (placedrows() < 1 || e < placed().firstent[1]);
    if ((ofpart || ofplate) && e >= 1 && e <= d.NLS) {
        if (ofpart) {
            getpath();
            core.NL = e;
            measurepath();
            nestloop.sidesign = pth.pathdirection >= 0 ? 1.0f : -1.0f;
            core.NL = e;
        }
        const entityrecord& r = d.entities[e];
        const float t = std::atan2(r.y2 - r.y1, r.x2 - r.x1);
        core.anglereg = into2pi(nestloop.sidesign * core.halfpi + t);
    }
    if (settings.inputfiletype != 0) validatepathnums();
    d.NLS = keptentities;
    d.pathcount = keptpaths;
}

void turnbyalign() {
    const float s = eng.trialflip == 1 || eng.trialflip == 2 ? -1.0f : 1.0f;
    turntrial(into2pi(eng.anglenest + s * nestloop.alignrotation));
}

void alignparts() {
    if (placedrows() < 1) return;
    linkwords words;
    const bool nc = settings.inputfiletype == 0;
    if (nc) words.keep();
    else validatepathnums();
    nestplacementarrays& a = placed();
    for (;;) {
        // First line: on a placement.
        int16_t m = 0;
        vector2 p1;
        for (;;) {
            if (!pickonentity(msg(92, 68, "Line on part"), 1)) {
                if (core.cancelflag != 0) break;
                continue;
            }
            m = ownerof(core.pickedentity);
            if (m > 0) break;
        }
        if (m <= 0) break;
        p1 = core.penpos;
        const int16_t e1 = core.pickedentity;
        highlightpart();
        nest.curnest.curpart = m;
        refreshmovedpart();
        getnestedpart();
        refreshmovedpart();
        highlightpart();
        // Second line: another placement or the plate outline.
        int16_t f = -1;
        vector2 p2;
        int16_t e2 = 0;
        bool again = false, stop = false;
        for (;;) {
            if (!pickonentity(msg(33, 45, "Second line"), 1)) {
                if (core.cancelflag != 0) {
                    stop = true;
                    break;
                }
                continue;
            }
            f = partofentity();
            if (f < 0) {
                again = true;
                break;
            }
            if (f == m) {
                core.qntext = msg(34, 84, "Same part");
                qn(7);
                continue;
            }
            p2 = core.penpos;
            e2 = core.pickedentity;
            break;
        }
        if (stop) break;
        if (again) continue;
        core.NL = e1;
        linenormal(m);
        const float u = core.anglereg;
        core.NL = e2;
        linenormal(f);
        float w = core.anglereg;
        if (f == 0) w = into2pi(w + core.pi);
        float r = w + core.pi - u;
        if (f == 0) r -= core.pi;
        r = into2pi(r);
        // u points into the part. Against the plate outline that side must face into the
        // plate whichever way the outline runs: the part's normal is turned onto the plate's
        // inward normal and the part set off the edge along it.
        if (f == 0) {
            w = plateinwardnormal(e2);
            r = into2pi(w - u);
        }
        nestloop.alignrotation = r;
        core.anglereg = r;
        setrotation2();
        core.vectorreg = {a.placex[m] - p1.x, a.placey[m] - p1.y};
        applymatrix2();
        const vector2 v = core.vectorreg;
        const float g = 1.01f * nest.partspacing;
        const float dir = f > 0 ? into2pi(w + core.pi) : w;
        const vector2 q{p2.x + g * std::cos(dir), p2.y + g * std::sin(dir)};
        highlightpart();
        highlightnestedpart();
        turnbyalign();
        movetrial(q.x + v.x, q.y + v.y);
        drawnestedpart();
        showsatisfactory();
        if (core.cancelflag != 0 || core.answerflag != 1) {
            core.cancelflag = 0;
            nest.erasenested = 1;
            drawnestedpart();
            nest.erasenested = 0;
            getnestedpart();
            drawnestedpart();
            if (f == 0) drawplate();
        } else {
            workon(a.partno[m]);
            setpartangle();
            plotnestedpart();
            changepartlimits();
            setpartentities(0);
        }
        highlightpart();
        labelcurrent();
    }
    core.cancelflag = 0;
    if (nc) words.restore();
}

void pickentitypoint() {
    for (;;) {
        // The rubber line runs from the previous point; the click comes back as the second corner.
        core.extents[0] = core.penpos.x, core.extents[1] = core.penpos.y;
        gfx.rubberkind = 4;
        gio(9);
        if (core.cancelflag != 0) return;
        core.penpos = {core.extents[2], core.extents[3]};
        core.pickfilter = 0;
        findnearest(0, 0, 0, 0);
        if (core.cancelflag != 0) return;
        if (core.pickedentity >= 1) {
            core.NL = core.pickedentity;
            return;
        }
        core.qntext = msg(17, 1, "point not found");
        if (pth.quietflag != 0) {
            qn(5);
        } else {
            qn(7);
            if (core.cancelflag != 0) return;
        }
        core.statusflag = 0;
        core.cancelflag = 0;
    }
}

void setgap() {
    if (nestloop.desiredgap < core.tolerance) nestloop.desiredgap = nest.partspacing;
    highlightpart();
    nestplacementarrays& a = placed();
    for (;;) {
        // The gap.
        uis.plainnumber = 1;
        core.realreg = nestloop.desiredgap;
        core.qntext = msg(92, 102, "Desired gap");
        qn(11);
        if (core.cancelflag != 0 || core.statusflag != 0) break;
        if (core.realreg < core.tolerance) continue;
        nestloop.desiredgap = static_cast<float>(core.realreg);
        bool ended = false;
        // Moving point, then fixed point, as often as the operator goes on.
        for (;;) {
            if (!pickonentity(msg(92, 103, "Point on moving part"), 15)) break;
            const int16_t m = ownerof(core.pickedentity);
            // No placement, the plate or one beyond the placements: nothing can move.
            if (m < 1 || m > placedrows()) {
                core.qntext = msg(92, 104, "Error in selection");
                qn(7);
                if (core.cancelflag != 0) {
                    ended = true;
                    break;
                }
                continue;
            }
            const vector2 p1 = core.penpos;
            vector2 p2;
            bool fixed = false;
            for (;;) {
                core.qntext = msg(92, 105, "Point on fixed part");
                qn(5);
                core.penpos = p1;
                pickentitypoint();
                if (core.cancelflag != 0) {
                    core.cancelflag = 0;
                    break;
                }
                if (core.pickedentity < 1) continue;
                const int16_t f = ownerof(core.pickedentity);
                if (f > placedrows()) {
                    core.qntext = msg(92, 104, "Error in selection");
                    qn(7);
                    if (core.cancelflag != 0) {
                        ended = true;
                        break;
                    }
                    continue;
                }
                if (f == m) {
                    core.qntext = msg(92, 106, "Same part selected");
                    qn(7);
                    continue;
                }
                p2 = core.penpos;
                if (distanceof(p2.x - p1.x, p2.y - p1.y) < core.tolerance) {
                    uis.msgboxmode = 1;
                    core.qntext = msg(16, 5, "Points identical");
                    qn(5);
                    continue;
                }
                fixed = true;
                break;
            }
            if (ended) break;
            if (!fixed) continue;
            const float d = distanceof(p2.x - p1.x, p2.y - p1.y);
            const float ang = std::atan2(p2.y - p1.y, p2.x - p1.x);
            const vector2 move{(d - nestloop.desiredgap) * std::cos(ang), (d - nestloop.desiredgap) * std::sin(ang)};
            saveoops();
            nest.curnest.curpart = m;
            platesroom.eraseflag = 1;
            drawnestextras();
            platesroom.eraseflag = 0;
            getnestedpart();
            core.preg = {-nestloop.desiredgap * std::cos(ang), -nestloop.desiredgap * std::sin(ang)};
            core.penpos = p2;
            plotdeltahilite();
            highlightnestedpart();
            trial moved = currenttrial();
            moved.part = a.partno[m];
            moved.x += move.x, moved.y += move.y;
            restoretrial(moved);
            drawnestedpart();
            plotnestedpart();
            checkintersas({.skipown = 1});
            settleplacement();
            refreshnestextras();
            labelcurrent();
        }
        // A failed or cancelled moving pick asks for the gap again.
        if (ended) break;
    }
    core.statusflag = 0;
    core.cancelflag = 0;
    redrawnest();
}

}  // namespace cnc
