// Entry moves by pointing: a contour's entry point, a lead's free end, the irregular plate's
// reference corner, and the cutting order of a part's internal contours.
#include "nesting/view/entrymoves.h"

#include <algorithm>
#include <cmath>

#include "core/drawing.h"
#include "core/intersect.h"
#include "core/numbers.h"
#include "core/pointinput.h"
#include "core/registers.h"
#include "graphics/gio.h"
#include "graphics/plotent.h"
#include "graphics/screen.h"
#include "graphics/view.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/shell/mainwindow.h"
#include "nesting/nesting.h"
#include "paths/pathchains.h"
#include "paths/pathidentify.h"
#include "paths/pipeline.h"
#include "paths/pipelinegeometry.h"
#include "nesting/shell/workflowmenus.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/toolbar.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "nesting/plates/platesstate.h"
#include "nesting/files/filesstate.h"
#include "nesting/view/viewstate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

constexpr int16_t erasepen = 0, leadpen = 14, highlightpen = 15;

// The coarse point tolerance: six times the base tolerance.
float jointolerance() { return core.endtolerance; }
// Path numbers and placement tags can carry a sign; this strips it before they are compared or
// used as an index.
int16_t magnitude(int16_t v) { return static_cast<int16_t>(v < 0 ? -v : v); }
bool pathinuse(int p) { return p >= 1 && p <= core.DWG1.pathcount; }
// The role is rounded to the nearest whole number before the test; 0 marks a contour entity,
// anything else a lead or its pierce mark.
bool isleadmarker(const entityrecord& e) { return std::nearbyint(e.role) != 0; }

// drawentity takes its entity from the work register, so the register is borrowed and put back.
// Numbers not in use are ignored, which lets callers pass 0 for a missing lead.
void drawent(int i, int16_t pen) {
    if (!entityinuse(i)) return;
    const entityrecord kept = core.workentity;
    core.workentity = core.DWG1.entities[i];
    drawentity(pen);
    core.workentity = kept;
}

void drawall(int16_t pen) {
    for (int i = 1; i <= core.DWG1.NLS; ++i) drawent(i, pen);
}

void entrymovesprompt(const std::string& text) { setusermsg(text, true); }
void entrymovestell(const std::string& text) {
    core.qntext = text;
    qn(7);
}

// The sequence number of placement k, 0 outside the placements.
int16_t sequenceof(int k) {
    const nestplacementarrays& a = core.nestarrays;
    return k >= 1 && k <= a.nplaced && a.seqno.valid(k) ? a.seqno[k] : 0;
}
// The reverse look-up of sequenceof: the placement cut at position s, or 0 when s lies outside the
// sequence.
int16_t placementat(int s) {
    const nestplacementarrays& a = core.nestarrays;
    return s >= 1 && s <= a.nplaced && a.cutorder.valid(s) ? a.cutorder[s] : 0;
}

// The rapids into and out of path c, drawn over in the erase colour or drawn again.
void pathrapids(int16_t c, bool erase) {
    const drawingrecord& d = core.DWG1;
    if (!pathinuse(c)) return;
    const int16_t keptpath = pth.curpath, kepterase = platesroom.eraseflag;
    platesroom.eraseflag = erase ? 1 : 0;
    const bool output = nest.entrymovestate == 2;
    const pathrecord& p = d.paths[c];
    const int16_t copy = magnitude(p.placementtag);
    bool out = true;
    // In state 2 an external contour (kind 2) may be the last path of its part, and the rapid
    // leaving it then belongs to the next part. With three placements, leaving the part at
    // position 2 draws part rapid 3, while leaving position 3 draws nothing.
    if (output && p.pathkind == 2 && copy >= 1) {
        const int16_t s = sequenceof(copy);
        if (s >= core.nestarrays.nplaced) {
            out = false;  // the last part cut: nothing leaves it
        } else if (pathinuse(c + 1) && d.paths[c + 1].placementtag != p.placementtag) {
            plotpartrapid(static_cast<int16_t>(s + 1), placementat(s + 1));
            out = false;
        }
    }
    if (out) {
        pth.curpath = c;
        plotrapidtonext();
    }
    // The rapid into path c is the one leaving path c - 1, unless that path belongs to another
    // placement; then it is the part rapid of this placement's own position. Path 1 has no rapid
    // in from another path.
    if (c > 1) {
        if (output && copy >= 1 && magnitude(d.paths[c - 1].placementtag) != copy) {
            plotpartrapid(sequenceof(copy), copy);
        } else {
            pth.curpath = static_cast<int16_t>(c - 1);
            plotrapidtonext();
        }
    }
    platesroom.eraseflag = kepterase;
    pth.curpath = keptpath;
}

// The leads noted at the last entry move, drawn by their kind.
struct notedleads {
    int16_t in = 0, out = 0;
    // Nothing is drawn until an entry move has noted a lead-in. findentryentity must run before
    // the list is built, since the list copies the entity number it finds; NL is kept because
    // plotent is steered through it.
    void draw() const {
        if (!entityinuse(in)) return;
        const int16_t kept = core.NL;
        findentryentity();
        for (int16_t e : {in, pth.entryentity, out}) {
            if (!entityinuse(e)) continue;
            core.NL = e;
            plotent();
        }
        core.NL = kept;
    }
};

// Waits for a point with the view and accept/reject buttons live.
void entrywait() {
    // Reset before the wait, so that a view request of 2 or more seen afterwards was made during
    // this wait.
    nest.viewrequest = -1;
    waitpoint();
    core.penpos = {core.extents[0], core.extents[1]};
}

// Finishing the contour picking: the order is the part's and the paths follow it.
void finishpicking(const std::vector<int16_t>& chosen) {
    // Reached both when the last contour is picked and when the operator cancels part way, so the
    // order may be short or empty.
    viewroom.entrymode = 0;
    gfx.reseqrequest = 0;
    core.cancelflag = 0;
    drawall(leadpen);
    const int p = eng.curpart;
    if (p >= 1) {
        // The list is indexed by part number and grown on demand: part 5 needs a size of 6. The
        // path numbers stored are those in force before reorderpaths renumbers the paths.
        if (static_cast<int>(filesroom.partinnerorder.size()) <= p) filesroom.partinnerorder.resize(static_cast<std::size_t>(p) + 1);
        filesroom.partinnerorder[static_cast<std::size_t>(p)] = chosen;
    }
    reorderpaths(chosen);
    showpathsequence();
    pth.nestsequence = 1;
}

// A contour entity picked in entry-move mode: the path's entry goes to the point.
void moveentrypoint(int16_t ent, vector2 pick, notedleads& noted) {
    // The caller must have set the path registers first: curpath, the path's first and last
    // entity, and joinflag from checkpathsjoin. With joinflag 0 nothing moves. The old leads and
    // rapids are erased before the records change, because afterwards their positions are lost.
    drawingrecord& d = core.DWG1;
    const int16_t path = magnitude(d.entities[ent].path);
    if (pth.joinflag == 0) return;
    if (d.entities[ent].placement == 0 && nest.irregular != 0) {
        // A point on the plate's own outline makes it the reference corner.
        if (ent > nest.platelastentity && nest.platelastentity != 0) return;
        const int16_t first = placementat(1);
        if (first >= 1) {
            // The rapid to the first part starts at the reference corner, so it is erased with the
            // old origin and drawn again with the new one.
            platesroom.eraseflag = 1;
            plotpartrapid(1, first);
            platesroom.eraseflag = 0;
        }
        nest.curnest.originx = pick.x;
        nest.curnest.originy = pick.y;
        viewroom.referenceknown = 1;
        nest.curnest.originset = 1;
        if (first >= 1) plotpartrapid(1, first);
        return;
    }
    if (!pathinuse(path)) return;
    pathrecord& rec = d.paths[path];
    noted.in = rec.entrylead.leadentity;
    noted.out = rec.exitlead.leadentity;
    // The length of the present lead-in is taken before the leads are rebuilt; it sets how close
    // to a corner a pick snaps below.
    const double lead = entityinuse(noted.in) ? pipe::lengthof(d.entities[noted.in]) : 0.0;
    findentryentity();
    for (int16_t e : {noted.in, pth.entryentity, noted.out}) drawent(e, erasepen);
    pathrapids(path, true);
    pth.curpath = path;
    highlightpath();

    const float tol = jointolerance();
    vector2 p = pick;
    int16_t entity = ent, exit = 0;
    const entityrecord& picked = d.entities[ent];
    const double s = std::hypot(p.x - picked.x1, p.y - picked.y1);
    // A pick closer to the entity's start than the tolerance or the lead length snaps to that
    // start: with a lead of 10, a pick 6 away moves to the corner. A pick within the tolerance of
    // the far end becomes the start of the next entity. In both cases the exit is the entity
    // before the corner.
    if (s >= tol && s >= lead) {
        if (std::hypot(p.x - picked.x2, p.y - picked.y2) < tol) {
            p = {picked.x2, picked.y2};
            exit = ent;
            // The last entity of the chain has no next one, so the path goes on at its first
            // entity.
            entity = entityinuse(picked.next) ? picked.next : pth.firstent;
            p = {d.entities[entity].x1, d.entities[entity].y1};
        }
    } else {
        p = {picked.x1, picked.y1};
        exit = entityinuse(picked.prev) ? picked.prev : pth.lastent;
    }
    if (!entityinuse(entity)) return;
    const entityrecord& e = d.entities[entity];
    double along = 0;
    if (pipe::isarc(e)) {
        const double r = pipe::radiusof(e);
        const double a = std::atan2(p.y - e.yc, p.x - e.xc);
        // The pick is moved radially onto the arc, since a pointed position rarely lies exactly on
        // it.
        p = {static_cast<float>(e.xc + r * std::cos(a)), static_cast<float>(e.yc + r * std::sin(a))};
        const double a0 = std::atan2(e.y1 - e.yc, e.x1 - e.xc);
        const double turned = pipe::fold(pipe::arcdir(e) * (a - a0));
        // A full circle has no corner to respect, so it is turned until its own start lies at the
        // pick. The entry distance along it is then 0.
        if (pipe::isfullcircle(e)) {
            viewroom.entrydistance = static_cast<float>(turned * r);
            core.indexreg = entity;
            restartcircle();
            along = 0;
        } else {
            // A point beyond the arc's sweep is refused. The tolerance is a length, so it is
            // divided by the radius to give an angle; radii below 1 count as 1, which keeps the
            // allowance from growing without limit.
            if (turned > std::fabs(pipe::sweepof(e)) + core.tolerance / std::max(r, 1.0)) return;
            along = turned * r;
        }
    } else {
        // Capped at the entity's length, so the entry cannot run past its end.
        along = std::min<double>(std::hypot(p.x - e.x1, p.y - e.y1), pipe::lengthof(e));
    }
    // Half a turn stands for an entry in the middle of an entity, where the contour runs straight
    // on; it is replaced below when the entry sits on a corner.
    float corner = static_cast<float>(M_PI);
    if (along >= tol) {
        exit = entity;
    } else {
        // Distances under the tolerance count as the corner itself. getpathkerf then works on the
        // pair of entities meeting there, and entitya is read back afterwards because the call may
        // have put another entity in it.
        along = 0;
        if (!entityinuse(exit)) exit = entityinuse(e.prev) ? e.prev : pth.lastent;
        pth.entitya = exit;
        pth.entityb = entity;
        pth.curpath = path;
        getpathkerf();
        corner = pth.startcorner;
        if (entityinuse(pth.entitya)) exit = pth.entitya;
    }
    rec.entrylead.distance = static_cast<float>(along);
    rec.exitlead.distance = static_cast<float>(along);
    rec.entrylead.profileentity = entity;
    rec.exitlead.profileentity = exit;
    pth.curpath = path;
    core.NL = entity;
    // addpathentry is steered by registers: leadisentry 1 builds the lead-in, 0 the lead-out. The
    // path and corner are set again between the two calls instead of trusting that the first one
    // left them alone.
    pth.startcorner = corner;
    pth.leadisentry = 1;
    addpathentry();
    pth.curpath = path;
    pth.startcorner = corner;
    pth.lastent = exit;
    pth.leadisentry = 0;
    addpathentry();
    // The lead numbers are read again from the path record, as rebuilding may have changed them;
    // the next redraw uses these.
    noted.in = rec.entrylead.leadentity;
    noted.out = rec.exitlead.leadentity;
    pth.curpath = path;
    findentryentity();
    for (int16_t l : {noted.in, pth.entryentity, noted.out}) drawent(l, leadpen);
    pathrapids(path, false);
    nest.entrymoved = 1;
}

}  // namespace

// Takes the unit vector in core.preg. Near x = 0 the quotient is useless, so the sign of y picks
// plus or minus a quarter turn. atan covers just the right half plane, hence the half turn added
// for negative x: (-0.6, 0.8) gives -0.927 + 3.142 = 2.214.
float unitangle() {
    const float x = core.preg.x, y = core.preg.y, tol = core.tolerance;
    if (std::fabs(x) < tol) return std::fabs(y - 1) < tol ? static_cast<float>(M_PI / 2) : static_cast<float>(-M_PI / 2);
    double a = std::atan(y / x);
    if (x < 0) a += M_PI;
    return static_cast<float>(pipe::fold(a));
}

// Works on the entity in indexreg and the distance in entrydistance. Anything but a full circle is
// left as it is, as is a radius below the tolerance, by which the distance could not be divided
// sensibly.
void restartcircle() {
    const int i = core.indexreg;
    if (!entityinuse(i)) return;
    entityrecord& e = core.DWG1.entities[i];
    if (!pipe::isfullcircle(e)) return;
    const double r = pipe::radiusof(e);
    if (r < core.tolerance) return;
    // The distance along the rim becomes an angle from the old start, in the cutting direction:
    // 78.54 on a radius of 50 is a quarter turn. Start and end get the same point, so the circle
    // stays closed.
    const double a = pipe::arcdir(e) * viewroom.entrydistance / r + std::atan2(e.y1 - e.yc, e.x1 - e.xc);
    e.x1 = e.x2 = static_cast<float>(e.xc + r * std::cos(a));
    e.y1 = e.y2 = static_cast<float>(e.yc + r * std::sin(a));
    e.geomvalid = 0;
    drawent(i, leadpen);
}

void highlightpath() {
    const drawingrecord& d = core.DWG1;
    const int16_t keptnl = core.NL;
    findpathends();
    const int16_t first = pth.firstent;
    int16_t e = first;
    // A closed path ends on returning to its first entity, an open one at a link not in use. The
    // step limit stops the walk if the links form a ring that misses the first entity.
    for (int steps = 0; entityinuse(e) && steps < d.NLS; ++steps) {
        drawent(e, highlightpen);
        e = d.entities[e].next;
        if (e == first) break;
    }
    core.NL = keptnl;
}

// The chosen paths are cut one after another from the place of the first chosen; the others keep
// their relative order around them. With six paths and the order 4, 2 the result is 1, 3, 4, 2, 5,
// 6. Fewer than two paths, a number out of range or a repeat leaves everything unchanged, as the
// check precedes the first write.
void reorderpaths(const std::vector<int16_t>& order) {
    drawingrecord& d = core.DWG1;
    const int m = d.pathcount, n = static_cast<int>(order.size());
    if (n < 2 || m < 2) return;
    std::vector<char> chosen(static_cast<std::size_t>(m) + 1, 0);
    for (int16_t p : order) {
        if (p < 1 || p > m || chosen[static_cast<std::size_t>(p)]) return;
        chosen[static_cast<std::size_t>(p)] = 1;
    }
    std::vector<int16_t> neworder;
    neworder.reserve(static_cast<std::size_t>(m));
    for (int p = 1; p < order[0]; ++p)
        if (!chosen[static_cast<std::size_t>(p)]) neworder.push_back(static_cast<int16_t>(p));
    neworder.insert(neworder.end(), order.begin(), order.end());
    for (int p = order[0]; p <= m; ++p)
        if (!chosen[static_cast<std::size_t>(p)]) neworder.push_back(static_cast<int16_t>(p));
    // The records are copied first, because writing them back in the new order would overwrite
    // some still to be read.
    std::vector<pathrecord> old(static_cast<std::size_t>(m) + 1);
    for (int p = 1; p <= m; ++p) old[static_cast<std::size_t>(p)] = d.paths[p];
    std::vector<int16_t> inverse(static_cast<std::size_t>(m) + 1, 0);
    for (int k = 1; k <= m; ++k) {
        const int16_t from = neworder[static_cast<std::size_t>(k - 1)];
        d.paths[k] = old[static_cast<std::size_t>(from)];
        inverse[static_cast<std::size_t>(from)] = static_cast<int16_t>(k);
    }
    for (int i = 1; i <= d.NLS; ++i) {
        entityrecord& e = d.entities[i];
        const int16_t p = magnitude(e.path);
        if (p < 1 || p > m) continue;
        const int16_t to = inverse[static_cast<std::size_t>(p)];
        // Entities follow their path to its new number and keep their sign: in the example above,
        // -2 becomes -4.
        e.path = e.path < 0 ? static_cast<int16_t>(-to) : to;
    }
}

// Moves the free end of the lead in core.NL. The state is 3 while this runs, and each way out goes
// through leave to put the old one back. A cancel is left in cancelflag for the caller to clear.
void moveleadend() {
    drawingrecord& d = core.DWG1;
    const int16_t keptstate = nest.entrymovestate;
    nest.entrymovestate = 3;
    int16_t lead = core.NL;
    auto leave = [&] { nest.entrymovestate = keptstate; };
    if (!entityinuse(lead)) return leave();
    auto markerof = [&](int16_t e) { return static_cast<int>(std::nearbyint(d.entities[e].role)); };
    // A pierce mark stands for the lead-in it belongs to.
    auto leadof = [&](int16_t e) -> int16_t {
        if (markerof(e) != 8) return e;
        const int p = magnitude(d.entities[e].path);
        return pathinuse(p) && entityinuse(d.paths[p].entrylead.leadentity) ? d.paths[p].entrylead.leadentity : 0;
    };
    lead = leadof(lead);
    vector2 point;
    // Each round waits for a point. A pick on another lead makes that one active, a pick on a
    // contour cancels, and a pick that finds no entity is the new end. The count of rounds is
    // bounded by the number of entities.
    for (int rounds = 0;; ++rounds) {
        if (!entityinuse(lead) || markerof(lead) == 0 || rounds > d.NLS) return leave();
        drawent(lead, 13);
        entrymovesprompt(markerof(lead) == 1 ? msg(161, 8, "New start") : msg(161, 9, "New end"));
        do entrywait();
        while (nest.viewrequest >= 2 && !core.cancelflag);
        if (core.cancelflag) return leave();
        point = core.penpos;
        findnearest(lead, 0, 0, 0);
        const int16_t hit = core.pickedentity;
        // The point is put back after findnearest, so the search cannot shift the position the
        // operator gave.
        core.penpos = point;
        if (!entityinuse(hit)) break;
        if (markerof(hit) == 0) {
            core.cancelflag = 1;
            return leave();
        }
        lead = leadof(hit);
    }
    entityrecord& e = d.entities[lead];
    const int m = markerof(lead);
    const int path = magnitude(e.path);
    int16_t pierce = 0;
    if (pathinuse(path)) {
        const int16_t keptpath = pth.curpath;
        pth.curpath = static_cast<int16_t>(path);
        findentryentity();
        pierce = pth.entryentity;
        pth.curpath = keptpath;
    }
    // Lead and pierce mark are erased while they still hold their old coordinates.
    drawent(lead, erasepen);
    drawent(pierce, erasepen);
    if (pipe::isarc(e)) {
        const double sweep = std::fabs(pipe::sweepof(e));
        if (sweep < core.tolerance) return leave();
        if (m == 1) e.x1 = point.x, e.y1 = point.y;
        else e.x2 = point.x, e.y2 = point.y;
        // The arc keeps its sweep and gets a new radius and centre from the new chord. For a sweep
        // of 90 degrees and a chord of 10 the radius is 7.07 and the centre lies 5 from the
        // chord's middle, on the side given by the arc's direction. Past 180 degrees the cosine
        // turns negative and the centre changes sides.
        const double chord = std::hypot(e.x2 - e.x1, e.y2 - e.y1);
        if (chord >= core.tolerance) {
            const double r = chord / (2 * std::sin(sweep / 2));
            // unitangle reads its vector from this register, so it must be set before the call.
            core.preg = {static_cast<float>((e.x2 - e.x1) / chord), static_cast<float>((e.y2 - e.y1) / chord)};
            const double a = unitangle() + pipe::arcdir(e) * M_PI / 2;
            const double h = r * std::cos(sweep / 2);
            e.xc = static_cast<float>((e.x1 + e.x2) / 2 + h * std::cos(a));
            e.yc = static_cast<float>((e.y1 + e.y2) / 2 + h * std::sin(a));
        }
    } else if (m == 1) {
        e.x1 = point.x, e.y1 = point.y;
    } else {
        e.x2 = point.x, e.y2 = point.y;
    }
    e.geomvalid = 0;
    core.NL = lead;
    plotent();
    drawent(lead, leadpen);
    // The recorded lead length is the straight distance between the ends, for an arc as well.
    const float chord = std::hypot(e.x2 - e.x1, e.y2 - e.y1);
    if (pathinuse(path)) (m == 1 ? d.paths[path].entrylead : d.paths[path].exitlead).leadlength = chord;
    // The pierce mark follows a moved lead-in. It becomes a line ending at the new start and
    // reaching back against the lead's starting direction: with direction 0, length 3 and start
    // (10, 5) it runs from (7, 5) to (10, 5).
    if (m == 1 && entityinuse(pierce)) {
        const double dir = pipe::startdirection(e);
        const double l = pth.extensionlength;
        entityrecord& mark = d.entities[pierce];
        mark.kind = 1;
        mark.x2 = point.x, mark.y2 = point.y;
        mark.x1 = static_cast<float>(point.x - l * std::cos(dir));
        mark.y1 = static_cast<float>(point.y - l * std::sin(dir));
        mark.geomvalid = 0;
        drawent(pierce, leadpen);
    }
    leave();
}

// One loop serves three modes: 0 moves entries and leads, 1 starts the picking of internal
// contours, 2 collects the rest. It ends on accept, reject or when nobody can answer.
void moveentries() {
    drawingrecord& d = core.DWG1;
    setmenuoptions();
    nest.entrymoved = 0;
    viewroom.entrymode = 0;
    gfx.reseqrequest = 0;
    nest.entryreseqflag = 0;
    for (int p = 1; p <= d.pathcount; ++p)
        if (magnitude(d.paths[p].placementtag) >= 2) nest.entryreseqflag = 1;
    zabuttons();
    auto redraw = [] {
        gio(18);
        replotdrawing();
        showpathsequence();
    };
    redraw();
    notedleads noted;
    std::vector<int16_t> chosen;
    int16_t internal = 0;
    bool rejected = false;
    for (;;) {
        noted.draw();
        if (viewroom.entrymode == 0) {
            entrymovesprompt(msg(161, 1, "New entry position"));
        } else if (viewroom.entrymode == 1) {
            internal = 0;
            for (int p = 1; p <= d.pathcount; ++p)
                if (d.paths[p].pathkind != 2) ++internal;
            if (internal < 2) {
                entrymovestell(msg(161, 2, "No need for internal resequence"));
                viewroom.entrymode = 0;
                continue;
            }
            chosen.clear();
            chosen.reserve(static_cast<std::size_t>(d.pathcount));
            drawall(leadpen);
            // With the erase flag set, the same routine that draws the path sequence removes it,
            // clearing the view for the new picks.
            platesroom.eraseflag = 1;
            showpathsequence();
            platesroom.eraseflag = 0;
            entrymovesprompt(msg(161, 3, "First internal contour"));
        } else {
            entrymovesprompt(msg(161, 4, "Next internal contour") + strsingle(static_cast<float>(chosen.size())) + "/" + strsingle(internal));
        }
        entrywait();
        // Nobody left to answer (or the window closing) is a rejection, never an endless wait.
        const bool gone = ui().closerequested() || (core.cancelflag && !ui().attended());
        // A cancel while picking closes the picking with the contours chosen so far and returns to
        // entry moves; it does not leave the loop.
        if (core.cancelflag && viewroom.entrymode != 0 && !gone) {
            finishpicking(chosen);
            continue;
        }
        if (nest.acceptflag || nest.rejectflag || gone) {
            // An accept already given still counts when the window closes.
            rejected = nest.rejectflag != 0 || (gone && !nest.acceptflag);
            break;
        }
        // The changed view is redrawn before the next prompt. In mode 2 the contours already
        // chosen are kept.
        if (nest.viewrequest >= 2) {
            dsplay(1);
            ui().pumpevents();
            redraw();
            continue;
        }
        if (gfx.reseqrequest) {
            gfx.reseqrequest = 0;
            viewroom.entrymode = 1;
            continue;
        }
        if (core.cancelflag) continue;
        findnearest(0, 0, 0, 0);
        const int16_t ent = core.pickedentity;
        const vector2 pick = core.penpos;
        if (!entityinuse(ent)) continue;
        const int16_t path = magnitude(d.entities[ent].path);
        // The path registers are cleared before the look-up, so a pick outside any path cannot use
        // values from an earlier one.
        pth.curpath = path;
        pth.firstent = pth.lastent = 0;
        pth.entryentity = 0;
        pth.joinflag = 0;
        if (pathinuse(path)) {
            const int16_t keptnl = core.NL;
            findpathends();
            findentryentity();
            checkpathsjoin();
            core.NL = keptnl;
        }
        if (viewroom.entrymode != 0) {
            if (!pathinuse(path)) continue;
            // Repeats are refused here, since reorderpaths would reject the whole order because of
            // one.
            if (std::find(chosen.begin(), chosen.end(), path) != chosen.end()) {
                entrymovestell(msg(161, 5, "Already chosen"));
            } else if (d.paths[path].pathkind == 2) {
                entrymovestell(msg(161, 6, "External contour.  Ignore"));
            } else {
                highlightpath();
                viewroom.entrymode = 2;
                chosen.push_back(path);
                // Picking the last internal contour ends the mode without a further key.
                if (static_cast<int16_t>(chosen.size()) == internal) finishpicking(chosen);
            }
            continue;
        }
        const entityrecord& e = d.entities[ent];
        if (e.kind == 0) continue;
        if (isleadmarker(e)) {
            // Leads that look shorter than 4 on the screen are ignored: a length of 6 at a view
            // scale of 2 gives 3. A scale near zero counts as 1 to avoid the division.
            const float scale = std::fabs(core.viewscale) < core.tolerance ? 1.0f : core.viewscale;
            if (pipe::lengthof(e) / scale < 4) continue;
            // The rapids are erased before the lead moves and drawn again after it, because they
            // start and end at the leads.
            pathrapids(path, true);
            core.NL = ent;
            moveleadend();
            // A cancelled lead move must not be taken for a cancel of the whole command.
            core.cancelflag = 0;
            replotdrawing();
            noted.draw();
            pathrapids(path, false);
            nest.entrymoved = 1;
            continue;
        }
        moveentrypoint(ent, pick, noted);
    }
    remzabuttons();
    settoolbardraw();
    setusermsg(std::string(), false);
    nest.entrymovestate = 0;
    viewroom.entrymode = 0;
    gfx.reseqrequest = 0;
    nest.viewrequest = 0;
    // The outcome goes to the caller through this flag: 1 for a rejection, 0 for an accept.
    core.cancelflag = rejected ? 1 : 0;
}

}  // namespace cnc
