// The plate as the first entities of the nest drawing: a rectangle of the plate size, or an
// irregular outline read from a remnant CAM file or from the plate stock database, cleaned,
// laid long side along X, moved to the origin and given a start on its left edge.
#include <cmath>
#include <string>

#include "nesting/engine/enginesettings.h"
#include "config/setup.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/filenames.h"
#include "ui/helpers.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "exchange/camfile.h"
#include "graphics/gioroutines.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/dialogs/platedb.h"
#include "paths/blocks.h"
#include "paths/tidy.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"
#include "config/settings.h"

namespace cnc {

namespace {

constexpr const char* platelayer = "PLATE";

// The sign of kind 2 is the arc's direction: outlinearea sweeps 2 counterclockwise and -2
// clockwise.
bool lineorarc(const entityrecord& e) { return e.kind == 1 || e.kind == 2 || e.kind == -2; }

// Area enclosed by the outline's lines and arcs (the chords plus the arcs' segments).
float outlinearea() {
    double a = 0;
    const drawingrecord& d = core.DWG1;
    for (int i = 1; i <= d.NLS; ++i) {
        const entityrecord& e = d.entities[i];
        if (!lineorarc(e)) continue;
        a += 0.5 * (static_cast<double>(e.x1) * e.y2 - static_cast<double>(e.x2) * e.y1);
        if (e.kind != 1) {
            const double r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
            double a0 = std::atan2(e.y1 - e.yc, e.x1 - e.xc), a1 = std::atan2(e.y2 - e.yc, e.x2 - e.xc);
            const double twopi = 2 * 3.14159265358979323846;
            // The difference of two atan2 angles lies between minus and plus one full turn; adding
            // two turns makes the argument of fmod positive. From 170 to -170 degrees: -340 + 720
            // = 380, which leaves a sweep of 20 degrees.
            double sweep = e.kind > 0 ? std::fmod(a1 - a0 + 2 * twopi, twopi) : -std::fmod(a0 - a1 + 2 * twopi, twopi);
            // Ends that coincide can come out as a sweep of 0 and no area, so such an arc counts
            // as a full circle: radius 10 adds 0.5 * 100 * 6.283, about 314.
            if (std::hypot(e.x2 - e.x1, e.y2 - e.y1) < core.widetolerance) sweep = e.kind > 0 ? twopi : -twopi;
            a += 0.5 * r * r * (sweep - std::sin(sweep));
        }
    }
    return static_cast<float>(std::fabs(a));
}

// Links the outline in table order when it came without links and its ends meet.
void linkunchained() {
    drawingrecord& d = core.DWG1;
    for (int i = 1; i <= d.NLS; ++i)
        if (d.entities[i].prev != 0 || d.entities[i].next != 0) return;
    // Only neighbours in the table are compared; a single gap wider than endtolerance leaves the
    // whole outline unlinked. Whether the last end meets the first start is tested later, in
    // setplatestart.
    for (int i = 1; i < d.NLS; ++i) {
        entityrecord& a = d.entities[i];
        const entityrecord& b = d.entities[i + 1];
        if (std::hypot(a.x2 - b.x1, a.y2 - b.y1) > core.endtolerance) return;
    }
    for (int i = 1; i <= d.NLS; ++i) {
        d.entities[i].prev = static_cast<int16_t>(i - 1);
        d.entities[i].next = static_cast<int16_t>(i < d.NLS ? i + 1 : 0);
    }
}

// The ends of the chain through entity `from`, each walk bounded by the entity count.
void chainends(int from, int& first, int& last) {
    const drawingrecord& d = core.DWG1;
    first = last = from;
    for (int n = 0; n < d.NLS && d.entities.valid(d.entities[first].prev) && d.entities[first].prev != from; ++n)
        first = d.entities[first].prev;
    for (int n = 0; n < d.NLS && d.entities.valid(d.entities[last].next) && d.entities[last].next != from; ++n)
        last = d.entities[last].next;
}

void moveentity(entityrecord& e, float dx, float dy) {
    e.x1 += dx, e.y1 += dy;
    if (e.kind == 1 || e.kind == 2 || e.kind == -2) e.x2 += dx, e.y2 += dy;
    if (e.kind == 2 || e.kind == -2) e.xc += dx, e.yc += dy;
    e.geomvalid = 0;
}

// The CAM file of an irregular plate, found in its folder, the working folder or on the
// working drive; empty when it is nowhere.
std::string platecamfile() {
    std::string name = nest.curnest.platename;
    const std::size_t sep = name.find_last_of("\\/");
    const std::string folder = sep == std::string::npos ? std::string() : name.substr(0, sep + 1);
    std::string base = sep == std::string::npos ? name : name.substr(sep + 1);
    const std::size_t dot = base.find_last_of('.');
    // Whatever extension the plate name has is replaced: D:\REM\A1.TXT is looked up as
    // D:\REM\A1.CAM.
    if (dot != std::string::npos) base = base.substr(0, dot);
    core.remnantdir = folder;
    const std::string file = folder + base + ".CAM";
    if (fileexists(file)) return file;
    core.filenamereg = file;
    changefilename();
    if (core.statusflag != 0) return std::string();
    return core.filenamereg;
}

}  // namespace

// Picks the source first, then empties the drawing, reads or builds the outline, and finally marks
// each entity as outline. Once the source is found all placements are dropped, so a caller that
// wants them back copies them beforehand. A failure gives statusflag 1, a success 0.
void loadplate() {
    core.statusflag = 0;
    const bool irregular = !nest.curnest.platename.empty() && nest.irregular != 0;
    const int r = nest.curnest.listrows;
    const int32_t entry = r >= 1 && r < static_cast<int>(nest.platelist.size()) ? nest.platelist[static_cast<std::size_t>(r)].dbentry : 0;
    // The outline is found before the drawing is emptied: a plate whose outline is gone
    // leaves the plate as it was.
    std::string camfile, camtext;
    bool fromdb = false, asrectangle = !irregular;
    if (irregular && entry != 0) {
        if (settings.platedbmode == 0) {
            uis.msgboxmode = 1;
            core.qntext = msg(16, 114, "Database not available for plate #") + strsingle(static_cast<float>(entry));
            qn(7);
            asrectangle = true;
        } else {
            const int16_t keptrow = nest.selrow;
            // getplatecamfile works on the row in selrow, so the working plate's list row is put
            // there for the call and the earlier selection is restored before the result is
            // tested.
            nest.selrow = static_cast<int16_t>(r);
            getplatecamfile();
            nest.selrow = keptrow;
            if (core.statusflag != 0 || nest.camreadbuf.empty()) {
                core.statusflag = 1;
                return;
            }
            camtext = nest.camreadbuf;
            fromdb = true;
        }
    } else if (irregular) {
        setplateoutline(0);
        camfile = platecamfile();
        if (camfile.empty()) {
            core.statusflag = 1;
            return;
        }
        nest.curnest.platename = camfile;
    }
    setplacedcount(0);
    nest.curnest.curpart = 0;
    core.DWG1.NLS = 0;
    if (asrectangle) {
        makerectplate();
    } else {
        gio(18);
        const int16_t keptnoplot = core.noplot;
        // noplot and keepplatevalues are changed for the read only; both are put back before the
        // status is tested, so a failed read cannot leave them set.
        core.noplot = 1;
        core.keepplatevalues = 1;
        // The reader's job reset switches the shared code into drawing mode; the plate is read
        // for whatever mode the caller is in, so that mode is given back.
        const int16_t keptcad = core.cadmode;
        int16_t mode = 6;
        if (fromdb) {
            camloadtext(camtext, mode);
        } else {
            core.fullpathreg = camfile;
            exch.camtomemory = 0;
            camfileio(mode);
        }
        core.cadmode = keptcad;
        core.keepplatevalues = 0;
        const int16_t loaded = core.statusflag;
        core.noplot = keptnoplot;
        if (loaded != 0) {
            core.DWG1.NLS = 0;
            core.statusflag = 1;
            return;
        }
        // The order matters: the box is measured after the turn, entities other than lines and
        // arcs go before the outline is moved, and links are made before setplatestart, which
        // walks them.
        alignplatelong();
        getdrawingbox();
        nest.curnest.outlinewidth = pth.drawingextents[2] - pth.drawingextents[0];
        nest.curnest.outlineheight = pth.drawingextents[3] - pth.drawingextents[1];
        clearplateflags();
        setplateoutline(core.DWG1.NLS);
        moveplatetoorigin();
        getdrawingbox();
        linkunchained();
        setplatestart();
        const float w = pth.drawingextents[2] - pth.drawingextents[0], h = pth.drawingextents[3] - pth.drawingextents[1];
        if (nest.curnest.ntorches <= 1) {
            nest.curnest.platelength = w;
            nest.curnest.platewidth = h;
        }
        if (nest.curnest.ntorches == 1) {
            nest.curnest.outlinewidth = nest.curnest.platelength;
            nest.curnest.outlineheight = nest.curnest.platewidth;
        }
        nest.curnest.areacut = outlinearea();
        nest.curnest.partsarea = 0;
        for (int i = 1; i <= core.DWG1.NLS; ++i) {
            core.DWG1.entities[i].path = 0;
            core.DWG1.entities[i].layer = platelayer;
        }
    }
    resetplateextents();
    core.DWG1.pathcount = 0;
    nest.platelastentity = core.DWG1.NLS;
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        core.tempentity = core.DWG1.entities[i];
        calctempgeom();
        core.tempentity.outline = 1;
        core.DWG1.entities[i] = core.tempentity;
    }
    nest.camreadbuf.clear();
    core.statusflag = 0;
}

// Marks everything that is not a line or an arc and erases it in one go, so NLS may be smaller
// afterwards and entity numbers taken before the call may no longer hold.
void clearplateflags() {
    drawingrecord& d = core.DWG1;
    for (int i = 1; i <= d.NLS; ++i) {
        entityrecord& e = d.entities[i];
        e.block = 0;
        e.erasemark = lineorarc(e) ? 0 : 1;
    }
    core.quieterase = 1;
    erasemarked();
}

void alignplatelong() {
    if (nest.norotateplates != 0) return;
    getdrawingbox();
    const float xmin = pth.drawingextents[0], ymin = pth.drawingextents[1];
    const float w = pth.drawingextents[2] - xmin, h = pth.drawingextents[3] - ymin;
    // Only a plate clearly taller than wide is turned: 1000 by 2000 has the ratio 2 and is turned,
    // 1000 by 1400 has 1.4 and stays. The tolerance tests also keep the division from a zero
    // width.
    if (!(w > core.tolerance && h > core.tolerance && h / w > 1.5f)) return;
    nest.outlineturned = 1;
    core.anglereg = -core.halfpi;
    setrotation();
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        entityrecord& e = core.DWG1.entities[i];
        core.workentity = e;
        rotateworkentity({xmin, ymin});
        e.x1 = core.workentity.x1, e.y1 = core.workentity.y1;
        e.x2 = core.workentity.x2, e.y2 = core.workentity.y2;
        e.xc = core.workentity.xc, e.yc = core.workentity.yc;
        // A quarter turn clockwise about the lower left corner puts the outline below it, and
        // adding the old width lifts it back. With the corner at 0,0 and a size of 100 by 300, the
        // point 100,300 goes to 300,-100 and then to 300,0.
        e.y1 += w;
        if (e.kind != 0) e.y2 += w;
        if (e.kind == 2 || e.kind == -2) e.yc += w;
        e.geomvalid = 0;
    }
}

void moveplatetoorigin() {
    if (nest.curnest.ntorches > 1) return;
    setplateoutline(core.DWG1.NLS);
    if (core.DWG1.NLS == 0) return;
    getdrawingbox();
    const float xmin = pth.drawingextents[0], ymin = pth.drawingextents[1];
    nest.curnest.platelength = pth.drawingextents[2] - xmin;
    nest.curnest.platewidth = pth.drawingextents[3] - ymin;
    for (int i = 1; i <= core.DWG1.NLS; ++i) moveentity(core.DWG1.entities[i], -xmin, -ymin);
    // The old corner is kept so that a position on the moved plate can be traced back to the file:
    // an outline starting at 50,20 moves by -50,-20 and the offset is 50,20.
    nest.outlineoffset = {xmin, ymin};
    if (core.plotmode != 0) setplateoutline(0);
}

// Works on the chain links: first settles the direction, then, on a closed outline, moves the
// chain's start to a line on the left edge. The shape itself does not change.
void setplatestart() {
    drawingrecord& d = core.DWG1;
    if (d.NLS == 0) return;
    int first = 0, last = 0;
    chainends(1, first, last);
    if (eng.platedirection == -1) {
        // An outline stored the other way round is turned back along its chain first.
        int e = first, before = 0;
        for (int n = 0; n < d.NLS && d.entities.valid(e); ++n) {
            entityrecord& r = d.entities[e];
            // next is read before the links are overwritten, since the old next becomes the new
            // prev and the walk still needs it. Swapping the ends alone would make an arc bulge to
            // the other side, so the sign of its kind changes too.
            const int next = r.next;
            std::swap(r.x1, r.x2);
            std::swap(r.y1, r.y2);
            if (r.kind == 2 || r.kind == -2) r.kind = static_cast<int16_t>(-r.kind);
            r.geomvalid = 0;
            r.next = static_cast<int16_t>(before);
            r.prev = static_cast<int16_t>(d.entities.valid(next) && next != first ? next : 0);
            before = e;
            if (!d.entities.valid(next) || next == first || e == last) break;
            e = next;
        }
        std::swap(first, last);
    }
    const bool closed = std::hypot(d.entities[last].x2 - d.entities[first].x1, d.entities[last].y2 - d.entities[first].y1) <= core.endtolerance;
    // An open outline keeps its start, because beginning elsewhere would split it into two pieces.
    if (!closed) return;
    float xmin = d.entities[1].x1;
    for (int i = 1; i <= d.NLS; ++i) xmin = std::min({xmin, d.entities[i].x1, d.entities[i].x2});
    int chosen = 0;
    for (int i = 1; i <= d.NLS; ++i) {
        entityrecord& e = d.entities[i];
        // A candidate is a line that starts on the left edge; the lowest start wins, and the first
        // in table order on a tie.
        e.workmark = e.kind == 1 && e.x1 < xmin + core.tolerance ? 1 : 0;
        if (e.workmark && (chosen == 0 || e.y1 < d.entities[chosen].y1)) chosen = i;
    }
    if (chosen == 0 || chosen == first) return;
    // The ring is closed and then cut before the chosen entity: chain 1-2-3-4 with 3 chosen gains
    // the link from 4 to 1 and loses the one from 2 to 3, so it runs 3-4-1-2.
    d.entities[first].prev = static_cast<int16_t>(last);
    d.entities[last].next = static_cast<int16_t>(first);
    const int before = d.entities[chosen].prev;
    d.entities[chosen].prev = 0;
    if (d.entities.valid(before)) d.entities[before].next = 0;
}

}  // namespace cnc
