// Lead-ins, lead-outs and tags of a path defined by hand, and the dialogue of a full-circle hole
// with the further holes of the same radius cut in the same path.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "cad/cadstate.h"
#include "cad/variants/handpaths.h"
#include "config/configstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/numbers.h"
#include "graphics/plotent.h"
#include "nc/ncstate.h"
#include "paths/pathchains.h"
#include "paths/pathidentify.h"
#include "paths/pathsstate.h"
#include "ui/qn.h"
#include "ui/uistate.h"
#include "cad/entityat.h"

namespace cnc {

namespace {

constexpr double quarter = M_PI / 2;

using cadentity::at;
bool inch() { return settings.inchinput != 0; }
// fmod keeps the sign of its first argument, so a negative remainder is lifted by a full turn: -90
// degrees comes back as 270, and 450 as 90.
double normal(double a) {
    a = std::fmod(a, 2 * M_PI);
    return a < 0 ? a + 2 * M_PI : a;
}
// A negative length steps the opposite way along the angle; makehole relies on this to switch
// between the inside and the outside of a circle.
vector2 along(vector2 p, double length, double angle) {
    return {static_cast<float>(p.x + length * std::cos(angle)), static_cast<float>(p.y + length * std::sin(angle))};
}

int16_t processclass() {
    const int p = core.DWG1.paths.valid(pth.curpath) ? core.DWG1.paths[pth.curpath].process : 0;
    return processrowclass(p, -1);
}

// A length asked in display units; false on a cancel or a value below the tolerance.
bool asklength(const std::string& prompt, float fallback, float& value) {
    core.qntext = prompt;
    // A stored value below the tolerance counts as not yet answered, and the fallback is proposed
    // in its place. On a false return the stored value is unchanged.
    core.realreg = value < core.tolerance ? fallback : value;
    qn(11);
    if (core.cancelflag != 0 || core.statusflag != 0 || core.realreg < core.tolerance) return false;
    value = static_cast<float>(core.realreg);
    return true;
}

// A new line or arc of the current path; 0 when the table has no room, and then nothing else
// changes.
int16_t addpiece(int16_t kind, vector2 a, vector2 b, vector2 c, float role, const std::string& layer) {
    // The flag is cleared before the call to give a clean test and again after a refusal, so a
    // lead that finds no room does not look like an error to the rest of the dialogue.
    core.statusflag = 0;
    newentity();
    if (core.statusflag != 0) {
        core.statusflag = 0;
        return 0;
    }
    const int16_t n = core.DWG1.NLS;
    entityrecord& e = at(n);
    e = entityrecord{};
    e.kind = kind;
    e.x1 = a.x, e.y1 = a.y, e.x2 = b.x, e.y2 = b.y, e.xc = c.x, e.yc = c.y;
    e.role = role;
    e.layer = layer;
    e.path = pth.curpath;
    // setpathlabel takes no argument, so NL has to name the new row before it is called. NL stays
    // on that row afterwards.
    core.NL = n;
    setpathlabel();
    return n;
}

// A `before` of 0 makes n the head of the chain. The next link of n is not touched here, so the
// caller has to end the chain itself.
void linkafter(int16_t before, int16_t n) {
    if (before != 0) at(before).next = n;
    at(n).prev = before;
}

// Direction of travel at the end (`atend`) or the start of a line or arc.
double travel(const entityrecord& e, bool atend) {
    if (e.kind == 1) return std::atan2(e.y2 - e.y1, e.x2 - e.x1);
    // The sign of kind is the sense of the arc, and travel is square to the radius: at the
    // rightmost point of a circle a positive arc heads at 90 degrees and a negative one at -90.
    const double k = e.kind > 0 ? 1 : -1;
    const double radial = atend ? std::atan2(e.y2 - e.yc, e.x2 - e.xc) : std::atan2(e.y1 - e.yc, e.x1 - e.xc);
    return radial + k * quarter;
}

// One lead of a profile path; `entry` the lead-in. A cancel anywhere adds nothing.
void makelead(bool entry) {
    handpathstate& h = cad.handpath;
    handpathrun& run = h.run;
    const std::string word = entry ? "Entry" : "Exit";
    const int16_t base = entry ? h.startentity : h.lastentity;
    if (!entityinuse(base)) return;
    uis.strreg2 = word;
    core.qntext = std::string(entry ? "Add entry" : "Add exit") + "%Straight/Quarter circle/Half circle/";
    uis.defaultanswer = h.leadtype;
    qn(9);
    bool cancelled = core.cancelflag != 0;
    int16_t added = 0;
    if (!cancelled) {
        h.leadtype = uis.choicereg;
        const entityrecord& b = at(base);
        const vector2 p = entry ? vector2{b.x1, b.y1} : vector2{b.x2, b.y2};
        double theta = normal(travel(b, !entry));
        // Both leads are built outwards from the path's end point. For an entry the direction is
        // turned round, so a path that starts eastwards gets a straight lead of 10 reaching 10 to
        // the west at a relative angle of 0.
        if (entry) theta = normal(theta + M_PI);
        const std::string layer = b.layer;
        if (h.leadtype == 1) {
            float& length = entry ? h.entrylength : h.exitlength;
            // Lengths are held in millimetres whatever the input unit, so the inch proposal of
            // 12.7 is half an inch.
            cancelled = !asklength(word + " length", inch() ? 12.7f : 10.0f, length);
            if (!cancelled) {
                core.qntext = "Relative " + word + " angle (+CCW)";
                core.realreg = run.relativeangle;
                uis.plainnumber = 1;
                qn(11);
                cancelled = core.cancelflag != 0 || core.statusflag != 0;
                if (!cancelled) {
                    run.relativeangle = static_cast<float>(core.realreg);
                    // The angle is kept in degrees and added to the outward direction. Entry and
                    // exit share the one stored answer, so the exit is offered the angle just
                    // given for the entry.
                    const double a = normal(theta + run.relativeangle * M_PI / 180);
                    added = addpiece(1, p, along(p, length, a), {}, entry ? 1.0f : 2.0f, layer);
                }
            }
        } else {
            cancelled = !asklength("Radius for arc", inch() ? 6.35f : 5.0f, h.leadradius);
            if (!cancelled) {
                // The sense chosen earlier in this run is proposed again. With none chosen yet,
                // CCW is proposed only for an entry on a path whose kerfside is -1.
                const bool ccw = run.arcdirection == 1 || (entry && run.arcdirection == 0 && core.DWG1.paths[pth.curpath].kerfside == -1);
                core.qntext = word + "%CW/CCW/";
                uis.defaultanswer = ccw ? 2 : 1;
                qn(9);
                cancelled = core.cancelflag != 0;
                if (!cancelled) {
                    const int d = uis.choicereg == 2 ? 1 : -1;
                    run.arcdirection = static_cast<int16_t>(d);
                    // An entry is drawn backwards from the path, so its sense is flipped here and
                    // set right by the reversal further down: CCW gives d = 1 and k = -1, a
                    // clockwise piece that ends up counter-clockwise.
                    const int k = entry ? -d : d;
                    const double r = h.leadradius;
                    const vector2 c = along(p, r, theta + k * quarter);
                    // For an exit at (0, 0) heading east with radius 5 and CCW, the centre is (0,
                    // 5). A quarter circle ends at (5, 5) and a half circle at (0, 10), straight
                    // across the centre.
                    const vector2 end = h.leadtype == 2 ? along(c, r, theta) : along(p, 2 * r, theta + k * quarter);
                    added = addpiece(static_cast<int16_t>(2 * k), p, end, c, entry ? 1.0f : 2.0f, layer);
                }
            }
        }
    }
    if (cancelled) {
        // The cancel drops only this lead. The flag must not reach the caller, where it would read
        // as a path given up, and the stored answer becomes "no" for the next time.
        core.cancelflag = 0;
        (entry ? h.addentry : h.addexit) = 0;
        return;
    }
    // The table had no room: the path stays as it was, without this lead.
    if (added == 0) return;
    // The entry was drawn from the path outwards, so it is reversed to run into the path, then
    // linked ahead of the old first element and made the new start.
    if (entry) {
        core.NL = added;
        reverseentity();
        at(added).next = base;
        at(base).prev = added;
        h.startentity = added;
    } else {
        linkafter(base, added);
        at(added).next = 0;
        h.lastentity = added;
    }
    core.NL = added;
    plotent();
}

// Sets the circle n to start and end at angle `start` about its centre, in sense s.
void placecircle(int16_t n, double start, int s) {
    entityrecord& e = at(n);
    // The radius is measured from the old start point, so this has to come before the ends are
    // moved. Both ends then share one point, and geomvalid is dropped because the coordinates have
    // changed.
    const double r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
    const vector2 p = along({e.xc, e.yc}, r, start);
    e.x1 = e.x2 = p.x;
    e.y1 = e.y2 = p.y;
    e.kind = static_cast<int16_t>(2 * s);
    e.geomvalid = 0;
}

// The answers for one full-circle dialogue, filled once and applied unchanged to the picked circle
// and to the further holes, so that they are cut alike.
struct holeplan {
    int shape = 3;       // 1..5 of the entry menu
    double length = 0;   // straight entry length or entry radius
    double exitr = 0;    // exit radius of shapes 4 and 5
    int f = -1;          // +1 inside, -1 outside
    int s = 1;           // circle sense
    bool tag = false;
};

// One hole: tag, entry, the circle and the exit linked after `previous`; its last element.
int16_t makehole(int16_t n, double start, const holeplan& plan, int16_t previous) {
    // The circle is placed before it is tagged, because the tag is measured back from the start
    // point. The tag moves only the end, so the entry still meets the circle at `start`.
    placecircle(n, start, plan.s);
    entityrecord& c = at(n);
    const vector2 centre{c.xc, c.yc};
    if (plan.tag) {
        core.NL = n;
        tagfullcircle();
    }
    const std::string layer = c.layer;
    const vector2 s{c.x1, c.y1};
    const double r = plan.length;
    // The far end of a straight entry, or the centre of an arc entry. For a circle of radius 20
    // about the origin, with start angle 0 and length 5, it is (15, 0) inside and (25, 0) outside.
    const vector2 q = along(s, -plan.f * r, start);
    int16_t entry = 0;
    if (plan.shape == 1) {
        entry = addpiece(1, q, s, {}, 1, layer);
    } else {
        // An inside lead turns the same way as the circle and an outside lead the opposite way, so
        // that the arc meets the circle along its direction of travel.
        const int k = plan.f * plan.s;
        const double t = plan.s * quarter + start;
        // Inside and counter-clockwise, with the circle start at (20, 0) and q at (15, 0), the
        // quarter circle begins at (15, -5) and the half circle at (10, 0), the mirror image of
        // the start about q.
        const vector2 from = (plan.shape == 2 || plan.shape == 4) ? along(q, -r, t) : vector2{2 * q.x - s.x, 2 * q.y - s.y};
        entry = addpiece(static_cast<int16_t>(2 * k), from, s, q, 1, layer);
    }
    // When no entry could be added, the circle is linked straight after the previous hole, so the
    // chain has no gap.
    int16_t last = previous;
    if (entry != 0) {
        linkafter(last, entry);
        last = entry;
    }
    // Giving the circle its path number also takes it out of `matching`, so the search for further
    // holes cannot choose it again.
    at(n).path = pth.curpath;
    linkafter(last, n);
    at(n).next = 0;
    last = n;
    if ((plan.shape == 4 || plan.shape == 5) && plan.exitr >= core.tolerance) {
        const entityrecord& h = at(n);
        const vector2 e{h.x2, h.y2};
        // Taken from the circle's end, which a tag has moved back from the start, so the exit
        // leaves from where the cut really stops.
        const double te = std::atan2(h.y2 - centre.y, h.x2 - centre.x);
        const double r2 = plan.exitr;
        const vector2 c2 = along(e, -plan.f * r2, te);
        const int k2 = plan.f * plan.s;
        // Inside and counter-clockwise, with the circle ending at (20, 0) and an exit radius of 5,
        // the centre is (15, 0). The quarter circle ends at (15, 5) and the half circle at (10,
        // 0).
        const vector2 end = plan.shape == 4 ? along(c2, plan.f * r2, k2 * quarter + te) : along(e, -2 * plan.f * r2, te);
        const int16_t exit = addpiece(static_cast<int16_t>(2 * k2), e, end, c2, 2, layer);
        if (exit != 0) {
            linkafter(last, exit);
            at(exit).next = 0;
            last = exit;
        }
    }
    // Draws this hole alone, starting at its entry or, without one, at the circle, so elements of
    // earlier holes are not drawn again.
    for (int16_t k = entry != 0 ? entry : n; k != 0; k = at(k).next) {
        core.NL = k;
        plotent();
        if (k == last) break;
    }
    return last;
}

bool matching(const entityrecord& e, double radius) {
    // Accepts only an arc without a path whose ends nearly meet, which makes it a full circle. The
    // radius may differ by less than gaptolerance.
    if (!isarc(e) || e.path != 0 || std::hypot(e.x2 - e.x1, e.y2 - e.y1) >= core.widetolerance) return false;
    return std::fabs(std::hypot(e.x1 - e.xc, e.y1 - e.yc) - radius) < core.gaptolerance;
}

// A menu of the full-circle dialogue; false on a cancel.
bool menu(const std::string& text, int16_t& answer) {
    core.qntext = text;
    uis.defaultanswer = answer;
    qn(9);
    if (core.cancelflag != 0) return false;
    answer = uis.choicereg;
    return true;
}

}  // namespace

void asktag() {
    handpathstate& h = cad.handpath;
    const float machine = nc.controlsettings.switchvalues[4];
    // A machine value below the tolerance turns tags off without a question, and clears both the
    // flag and the length so that an earlier answer cannot linger.
    if (machine < core.tolerance) {
        h.tagflag = 0;
        h.taglength = 0;
        return;
    }
    core.qntext = "Leave tag";
    uis.defaultanswer = h.tagflag;
    qn(8);
    if (core.cancelflag != 0 || core.answerflag != 1) {
        h.tagflag = 0;
        h.taglength = 0;
    } else {
        h.tagflag = 1;
        // The machine value is proposed only while no usable length is stored; otherwise the last
        // length is offered again.
        if (h.taglength < core.tolerance) h.taglength = machine;
        core.qntext = "Tag length";
        core.realreg = h.taglength;
        qn(11);
        if (core.cancelflag != 0 || core.statusflag != 0) h.tagflag = 0;
        else h.taglength = static_cast<float>(core.realreg);
        if (h.taglength < core.tolerance) h.tagflag = 0;
    }
    // A cancel here means "no tag" and does not abandon the path, so the flag is cleared for the
    // caller.
    core.cancelflag = 0;
}

void tagfullcircle() {
    if (!entityinuse(core.NL)) return;
    entityrecord& e = at(core.NL);
    const double r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
    const double tag = cad.handpath.taglength;
    // A tag as long as the circumference would leave nothing to cut, so such a circle is left
    // whole.
    if (r <= core.tolerance || 2 * M_PI * r <= tag) return;
    forceplot();
    const int s = e.kind > 0 ? 1 : -1;
    const double start = std::atan2(e.y1 - e.yc, e.x1 - e.xc);
    // The tag is turned into an angle through the radius: for radius 10 and tag 6.28 the cut is
    // 56.55 long, or 5.655 radians, about 324 degrees, leaving about 36 uncut.
    const vector2 end = along({e.xc, e.yc}, r, start + s * (2 * M_PI * r - tag) / r);
    e.x2 = end.x;
    e.y2 = end.y;
    e.geomvalid = 0;
    plotent();
}

void closeprofilepath() {
    handpathstate& h = cad.handpath;
    const int16_t cls = processclass();
    if (cls == 2 || cls == 7) {
        // checkpathsjoin takes no arguments, so the two ends are handed over here first. The tag
        // question follows only when it sets joinflag.
        pth.firstent = h.startentity;
        pth.lastent = h.lastentity;
        checkpathsjoin();
        if (pth.joinflag != 0) {
            asktag();
            if (h.tagflag != 0 && h.taglength > core.tolerance) {
                // shortenpathend also works without arguments, so the length is lent to it through
                // the paths state and the previous value is put back afterwards.
                const float kept = pth.taglength;
                pth.taglength = h.taglength;
                core.pickedentity = h.startentity;
                shortenpathend();
                pth.taglength = kept;
                // Short last elements may have gone, and the table closed up behind them.
                findpathends();
                h.startentity = pth.firstent;
                h.lastentity = pth.lastent;
            }
        }
        core.cancelflag = 0;
    }
    // Leads come after the tag, so that the exit hangs on the shortened end. Adding them first
    // would leave the shortening to work on the exit instead of the profile.
    for (bool entry : {true, false}) {
        int16_t& answer = entry ? h.addentry : h.addexit;
        core.qntext = entry ? "Add entry" : "Add exit";
        uis.defaultanswer = answer;
        qn(8);
        // A cancel counts as "no" for this lead only. The answer is kept as the next default, and
        // makelead sets it back to 0 if its own questions are cancelled.
        answer = core.cancelflag == 0 && core.answerflag == 1 ? 1 : 0;
        core.cancelflag = 0;
        if (answer != 0) makelead(entry);
    }
}

void fullcirclepath() {
    handpathstate& h = cad.handpath;
    handpathrun& run = h.run;
    // The circle's row is copied because NL is reused for the leads and other holes below, and the
    // pen position is taken before the dialogue begins.
    const int16_t n = core.NL;
    const vector2 indicated = core.penpos;
    entityrecord& c = at(n);
    const vector2 centre{c.xc, c.yc};
    const double radius = std::hypot(c.x1 - c.xc, c.y1 - c.yc);
    const int16_t cls = processclass();
    core.qntext = "Full circle";
    qn(5);
    // Makes the circle a path by itself, with no leads, links or tag. It serves processes of class
    // 1, those other than class 2, and a cancelled entry menu.
    auto asdrawn = [&] {
        at(n).path = pth.curpath;
        at(n).prev = at(n).next = 0;
        h.startentity = h.lastentity = n;
        core.NL = n;
        setpathlabel();
        plotent();
    };
    if (cls == 1) {
        asdrawn();
        return;
    }
    if (!menu("Cut%Outside/Inside/", run.circleside)) return;
    const bool inside = run.circleside == 2;
    const int16_t kerf = core.DWG1.paths[pth.curpath].kerfside;
    // The kerf side fixes the sense: a negative one gives counter-clockwise inside and clockwise
    // outside, a positive one the reverse. Only with no kerf side is the operator asked.
    int s = 1;
    if (kerf < 0) {
        s = inside ? 1 : -1;
    } else if (kerf > 0) {
        s = inside ? -1 : 1;
    } else {
        if (!menu("Direction%CW/CCW/", run.circledirection)) return;
        s = run.circledirection == 2 ? 1 : -1;
    }
    // Reversed only when the circle runs the other way, since a second reversal would undo the
    // chosen sense.
    if ((c.kind > 0 ? 1 : -1) != s) {
        core.NL = n;
        reverseentity();
    }
    if (!menu("Start point%Nearest quadrant/Indicated point/", run.circlestart)) return;
    if (cls != 2) {
        asdrawn();
        return;
    }
    h.addentry = 0;
    holeplan plan;
    plan.f = inside ? 1 : -1;
    plan.s = s;
    core.qntext = "Entry%Straight/Quarter circle/Half circle/QC entry&exit/HC entry&exit/";
    uis.defaultanswer = run.circleshape;
    qn(9);
    if (core.cancelflag != 0) {
        core.cancelflag = 0;
        asdrawn();
        return;
    }
    run.circleshape = uis.choicereg;
    plan.shape = run.circleshape;
    // Keeps the proposal within half the hole's radius. For radius 20, a stored 12 becomes 10. For
    // radius 60, a stored 40 becomes 20, or 25.4 with inch input, while a stored 15 stays.
    if (radius / 2 < h.leadradius || h.leadradius < core.tolerance)
        h.leadradius = static_cast<float>(radius >= 50.8 ? (inch() ? 25.4 : 20.0) : radius / 2);
    const float small = inch() ? 6.35f : 5.0f;
    // asklength can also fail on a value that is too small, without a cancel, so the flag is
    // raised here to tell the caller that the path was given up.
    auto abandon = [] { core.cancelflag = 1; };
    if (plan.shape == 1) {
        run.circleentry = h.leadradius;
        if (!asklength("Entry length", small, run.circleentry)) return abandon();
        plan.length = run.circleentry;
    } else if (plan.shape == 2 || plan.shape == 3) {
        if (!asklength("Radius for arc", small, h.leadradius)) return abandon();
        plan.length = h.leadradius;
    } else {
        core.qntext = "Radius for Entry Exit arcs";
        core.realreg = h.leadradius < core.tolerance ? small : h.leadradius;
        uis.realreg2 = run.exitradius;
        qn(12);
        if (core.cancelflag != 0 || core.realreg < core.tolerance) return abandon();
        h.leadradius = static_cast<float>(core.realreg);
        run.exitradius = static_cast<float>(uis.realreg2);
        plan.length = h.leadradius;
        plan.exitr = run.exitradius;
        // Without a usable exit radius the combined shapes fall back to their entry-only forms, 4
        // to 2 and 5 to 3. The stored menu answer is not changed.
        if (plan.exitr < core.tolerance) plan.shape -= 2;
    }
    asktag();
    plan.tag = h.tagflag != 0 && h.taglength > core.tolerance;
    const double alpha = std::atan2(indicated.y - centre.y, indicated.x - centre.x);
    // Rounds to the nearest quarter turn: 100 degrees gives floor(1.11 + 0.5) = 1, so 90 degrees,
    // and -50 gives floor(-0.56 + 0.5) = -1, so -90.
    const double start = run.circlestart == 1 ? std::floor(2 * alpha / M_PI + 0.5) * quarter : alpha;

    // Starts at -1 because the picked circle has no path yet and matches itself: six equal circles
    // give five others. The count therefore has to come before makehole.
    int others = -1;
    for (int k = 1; k <= core.DWG1.NLS; ++k)
        if (matching(at(k), radius)) ++others;
    bool more = false;
    if (others >= 1) {
        const double shown = settings.unitfactor > core.tolerance ? radius / settings.unitfactor : radius;
        core.qntext = "Ostrel additional " + strsingle(static_cast<float>(others)) + " holes of radius" +
                      strsingle(static_cast<float>(shown)) + cfg.lengthlabel;
        uis.defaultanswer = h.moreholes;
        qn(8);
        more = core.cancelflag == 0 && core.answerflag == 1;
        h.moreholes = more ? 1 : 0;
        core.cancelflag = 0;
    }
    int16_t last = makehole(n, start, plan, 0);
    // Only an entry can precede the first circle, since makehole was given 0 as the previous
    // element. Without one the path starts at the circle itself.
    h.startentity = at(n).prev != 0 ? at(n).prev : n;
    vector2 lastcentre = centre;
    // Goes to the nearest hole left, measured from the centre of the last one, and on equal
    // distances the lower row wins. This keeps single moves short but does not search for the
    // shortest total route.
    for (int hole = 0; more && hole < others; ++hole) {
        int16_t best = 0;
        double bestdistance = std::numeric_limits<double>::max();
        for (int16_t k = 1; k <= core.DWG1.NLS; ++k) {
            if (!matching(at(k), radius)) continue;
            const double d = std::hypot(at(k).xc - lastcentre.x, at(k).yc - lastcentre.y);
            if (d < bestdistance) {
                bestdistance = d;
                best = k;
            }
        }
        if (best == 0) break;
        lastcentre = {at(best).xc, at(best).yc};
        // The last element so far is passed in and the new one taken back, which strings the holes
        // into one continuous chain under the same path.
        last = makehole(best, start, plan, last);
    }
    h.lastentity = last;
    core.cancelflag = 0;
}

}  // namespace cnc
