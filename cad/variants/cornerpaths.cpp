// Corners of whole paths: rounding them with arcs of one radius, and sharpening them with an
// outside loop of straight extensions.
#include <cmath>

#include "cad/shell/construct.h"
#include "cad/shell/constructgeometry.h"
#include "core/addentity.h"
#include "core/arcfit.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/intersect.h"
#include "core/numbers.h"
#include "graphics/plotent.h"
#include "core/registers.h"
#include "graphics/view.h"
#include "graphics/plotfile.h"
#include "nc/processtable.h"
#include "nesting/nesting.h"
#include "paths/blocks.h"
#include "paths/pathchains.h"
#include "paths/pathidentify.h"
#include "paths/pathmeasure.h"
#include "paths/pathparts.h"
#include "ncread/ncread.h"
#include "platform/ui.h"
#include "ui/qn.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "paths/pathupkeep.h"

namespace cnc {

namespace {

// The sign of the kind does not matter here: 1 is a straight line and 2 an arc, and a negative arc
// kind is the same arc run the other way.
bool cuttable(int16_t kind) { return std::abs(kind) == 1 || std::abs(kind) == 2; }

gvec startof(int16_t n) { return {core.DWG1.entities[n].x1, core.DWG1.entities[n].y1}; }
gvec endof(int16_t n) { return {core.DWG1.entities[n].x2, core.DWG1.entities[n].y2}; }

// Turns the travel of one entity round without moving it. An arc also changes the sign of its
// kind, otherwise the swapped ends would describe the other part of the circle. The next and prev
// links stay as they are.
void reverseinplace(int16_t n) {
    entityrecord& e = core.DWG1.entities[n];
    swapvalues(e.x1, e.x2);
    swapvalues(e.y1, e.y2);
    if (std::abs(e.kind) == 2) e.kind = static_cast<int16_t>(-e.kind);
    e.geomvalid = 0;
}

// Point at fraction f of the entity's length, the length, and the direction of travel there.
struct entitypoint {
    bool ok = false;
    gvec p;
    double length = 0, direction = 0;
};
// For an arc this goes through getentity and calcentityends, so it overwrites indexreg and the
// shared arc registers. atend picks which end's direction an arc reports and is independent of f;
// a line has one direction throughout. Other kinds come back with ok false.
entitypoint pointalongentity(int16_t n, double f, bool atend) {
    entitypoint r;
    const entityrecord& e = core.DWG1.entities[n];
    if (std::abs(e.kind) == 1) {
        const gvec s = startof(n), d = endof(n) - s;
        r.length = length(d);
        r.direction = angleof(d);
        r.p = s + f * d;
        r.ok = true;
    } else if (std::abs(e.kind) == 2) {
        core.indexreg = n;
        getentity();
        calcentityends();
        const float sweep = core.anglereg;
        r.length = std::fabs(sweep * core.radius);
        r.p = gvec{core.entxc, core.entyc} + polar(core.radius, core.startangle + f * sweep);
        // backangle looks back out of the arc's start, so half a turn is added to get the
        // direction of travel. The sum is not folded, and callers must allow for that.
        r.direction = atend ? core.exitangle : core.backangle + M_PI;
        r.ok = true;
    }
    return r;
}

void debugbox(const std::string& text) {
    if (cad.debugflag != 0) ui().messagebox(text, 0);
}

// The pair of a corner highlighted, first in colour 14 and second in 13, and named.
void showpair(int16_t path, int16_t first, int16_t second) {
    core.workentity = core.DWG1.entities[first];
    drawentity(14);
    core.workentity = core.DWG1.entities[second];
    drawentity(13);
    debugbox("*DEBUG Layer #" + inttext(path) + " entities " + inttext(first) + " & " + inttext(second));
}

// Cuts the entity back to whichever end of the new arc lies on it.
void cutback(int16_t n, gvec corner) {
    // The arc is taken to be the last entity in the table, so this must run straight after
    // storeconstruct, before anything else is added.
    const entityrecord& arc = core.DWG1.entities[core.DWG1.NLS];
    core.workentity = core.DWG1.entities[n];
    core.workentity.geomvalid = 0;
    vector2 cut;
    // The arc's start is tried first, then its end. If neither lies on the entity it stays uncut.
    core.testpoint = {arc.x1, arc.y1};
    ifonents(2);
    if (core.answerflag != 0) {
        cut = core.testpoint;
    } else {
        core.testpoint = {arc.x2, arc.y2};
        ifonents(2);
        if (core.answerflag == 0) return;
        cut = core.testpoint;
    }
    entityrecord& e = core.DWG1.entities[n];
    // The end away from the corner stays. If the start is at least endtolerance from the corner,
    // the corner is at the far end and x2, y2 move; otherwise the start moves.
    if (length(startof(n) - corner) >= core.endtolerance) {
        e.x2 = cut.x;
        e.y2 = cut.y;
    } else {
        e.x1 = cut.x;
        e.y1 = cut.y;
    }
    e.geomvalid = 0;
}

// Filters the corner first, then lets calcblend work out the arc and storeconstruct add it. The
// early returns leave the pair as it was. A statusflag still set on return stops the walk in
// roundpath and the loop over the paths.
void roundcorner(int16_t path, int16_t e1, int16_t e2, gvec k) {
    core.pairentity1 = e1;
    core.pairentity2 = e2;
    if (cad.debugflag != 0) {
        showpair(path, e1, e2);
        plotfile();
    }
    const entitypoint p1 = pointalongentity(e1, 0.99, true);
    // The first entity must be at least three radii long and the second at least one: with radius
    // 10 that is 30 and 10. Lengths are taken as they now stand, so a cut made at the previous
    // corner counts.
    if (!p1.ok || 3 * settings.cornerradius > p1.length) return;
    const double a1 = foldangle(p1.direction, 0, 2 * M_PI) * 180 / M_PI;
    const entitypoint p2 = pointalongentity(e2, 0.01, false);
    if (!p2.ok || p2.length < settings.cornerradius) return;
    const double a2 = p2.direction * 180 / M_PI;
    double t = foldangle(std::fabs(p1.direction - p2.direction), 0, M_PI);
    // The turn was folded into half a circle, so a value just under pi is really no turn, and
    // becomes 0.
    if (t >= M_PI - core.tolerance) t = 0;
    // Radius times turn is the length of the arc: radius 10 and a right angle give about 15.7. An
    // arc shorter than the end tolerance is not worth storing, as its two ends would count as one
    // point.
    if (settings.cornerradius * t < core.endtolerance) return;
    // Nearly straight joins are left alone: directions of 90 and 97 degrees differ by 7, so no arc
    // is made.
    if (std::fabs(a1 - a2) <= 10) return;
    debugbox("*DEBUG Layer #" + inttext(path) + " entity " + inttext(e1) + " & " + inttext(e2) + "Angle 1" + numtext(static_cast<float>(a1)) +
             " to angle 2 " + numtext(static_cast<float>(a2)));
    if (settings.excludeacute == 1) {
        double turn = a2 - a1;
        // Brings a turn across the zero direction back into range: from 350 to 80 degrees gives
        // -270, which becomes 90.
        if (turn < -180) turn += 360;
        const bool inside = core.DWG1.paths[path].pathpart < 0;
        // When nesting, outside paths pass, and inside paths are rounded just for turns between 10
        // and 100 degrees. Otherwise a positive turn up to 91 degrees stays sharp, so the 90 from
        // the example above is skipped on any path.
        if (core.nestmode != 0) {
            if (inside && (turn <= 10 || turn >= 100)) return;
        } else if (turn > core.tolerance && turn <= 91) {
            return;
        }
    }
    cad.blendkind1 = core.DWG1.entities[e1].kind;
    cad.blendkind2 = core.DWG1.entities[e2].kind;
    cad.blendradius = settings.cornerradius;
    core.pairpick1 = tofloat(p1.p);
    core.pairpick2 = tofloat(p2.p);
    // The lines are cut back before the arc is stored: a full table must find them whole.
    if (!roomfor(1)) return;
    calcblend();
    if (core.statusflag != 0) {
        // A corner without a possible blend concerns that corner alone, so the flag is cleared and
        // the walk goes on.
        core.statusflag = 0;
        return;
    }
    // With two lines calcblend has already done the trimming. As soon as an arc takes part, both
    // entities are cut here, after the new arc is stored, because its ends are the cutting points.
    const bool twolines = cad.blendkind1 == 1 && cad.blendkind2 == 1;
    core.newlayer = core.DWG1.entities[e1].layer;
    storeconstruct();
    if (core.statusflag != 0) return;
    if (!twolines) {
        cutback(e1, k);
        cutback(e2, k);
    }
}

// Follows the next links from the first entity and rounds the join between each neighbouring pair,
// with the last-to-first join added for a closed path. For entities 1 to 4 the pairs are 1-2, 2-3,
// 3-4 and 4-1.
void roundpath(int16_t path) {
    pth.curpath = path;
    findpathends();
    checkpathsjoin();
    if (!entityinuse(pth.firstent)) return;
    if (core.noplot == 0) plotfile();
    int16_t e1 = pth.firstent;
    bool closing = false;
    const pathrecord& pr = core.DWG1.paths[path];
    // The step limit ends the walk if the links run in a circle. NLS is read anew on each pass, so
    // it grows with the arcs added.
    for (int steps = 0; steps <= core.DWG1.NLS + 1; ++steps) {
        // The neighbour is read before the corner is rounded, so the walk continues on the old
        // entity and does not step onto the new arc.
        int16_t e2 = core.DWG1.entities[e1].next;
        // While nesting, a lead that enters practically at the profile entity ends the whole walk
        // there, not just this corner.
        if (core.nestmode != 0 && e1 == pr.entrylead.profileentity && pr.entrylead.distance < core.gaptolerance) return;
        if (closing) return;
        if (e2 == 0 && e1 == pth.lastent && pth.joinflag != 0) {
            e2 = pth.firstent;
            closing = true;
        }
        if (!entityinuse(e2) || e2 == e1) return;
        const gvec k = endof(e1);
        if (cuttable(core.DWG1.entities[e1].kind) && cuttable(core.DWG1.entities[e2].kind)) {
            // The first entity may be stored against the direction of travel. At the closing
            // corner it is turned round so that its start meets the end of the last one.
            if (closing && length(startof(e2) - k) > core.gaptolerance) reverseinplace(e2);
            if (length(startof(e2) - k) < core.endtolerance) {
                roundcorner(path, e1, e2, k);
                if (cad.debugflag != 0) plotfile();
                if (core.statusflag != 0) return;
            }
        }
        e1 = e2;
    }
}

// Clears statusflag as well, so a caller that wants to report a failure must save it beforehand.
void endstep() {
    cleardonemarks();
    pth.keptpathcount = 0;
    clearpathmarks();
    if (core.noplot == 0) plotfile();
    core.statusflag = 0;
}

// Sorts the entities into paths and gives them their processes with plotting held off, then puts
// noplot back. The pathpart values used to tell inside from outside paths are read after this.
void identifyquietly() {
    const int16_t kept = core.noplot;
    core.noplot = 1;
    identifypaths();
    setpathprocesses();
    findpaths();
    core.noplot = kept;
}

}  // namespace

void cornerradiuscommand() {
    if (core.DWG1.blockcount > 0) clearlayerpaths();
    core.statusflag = 0;
    if (core.DWG1.NLS <= 1) {
        endstep();
        return;
    }
    // A run with plotting off and a usable radius asks nothing; a plotting run always asks.
    if (settings.cornerradius < core.tolerance || core.noplot == 0) {
        core.realreg = settings.cornerradius;
        core.qntext = "Corner radius";
        qn(11);
        if (core.cancelflag != 0) {
            endstep();
            return;
        }
        settings.cornerradius = static_cast<float>(core.realreg);
        uis.defaultanswer = settings.excludeacute == 0 ? 1 : 0;
        core.qntext = "Fillet inside corners";
        qn(8);
        if (core.cancelflag != 0) {
            endstep();
            return;
        }
        // The setting is the reverse of the question: yes to filleting inside corners stores 0, no
        // stores 1. The default answer above is turned round in the same way.
        settings.excludeacute = core.answerflag != 0 ? 0 : 1;
    }
    pth.keptpathcount = 0;
    clearpathmarks();
    identifyquietly();
    if (core.noplot == 0 || settings.cornerprofile == 0) {
        int bits = 0;
        for (int p = 1; p <= core.DWG1.pathcount; ++p) {
            const pathrecord& r = core.DWG1.paths[p];
            if (r.markingpath != 0) continue;
            if (r.pathpart < 0) bits |= 1;
            if (r.pathpart > 0) bits |= 2;
        }
        // Bit 1 stands for inside paths and bit 2 for outside ones. The question is asked just
        // when the drawing has both; otherwise 3 is stored, which lets either sort through the
        // filters below.
        if (bits == 3) {
            core.realreg = settings.cornerprofile == 0 ? 3 : settings.cornerprofile;
            uis.defaultanswer = static_cast<int16_t>(core.realreg);
            core.qntext = "Inside/Outside/Both/";
            qn(9);
            if (core.cancelflag != 0) {
                endstep();
                return;
            }
            settings.cornerprofile = uis.choicereg;
        } else {
            settings.cornerprofile = 3;
        }
    }
    const int16_t count = core.DWG1.pathcount;
    const pathindexpass pass;  // the first member of each path without a scan of the table
    for (int16_t p = 1; p <= count; ++p) {
        const pathrecord& r = core.DWG1.paths[p];
        if (r.markingpath != 0) continue;
        // A path with pathpart 0 passes both tests. With cornerprofile 2 the inside paths are
        // skipped, while outside and undecided ones are rounded.
        if (r.pathpart < 0 && (settings.cornerprofile & 1) == 0) continue;
        if (r.pathpart > 0 && (settings.cornerprofile & 2) == 0) continue;
        roundpath(p);
        if (core.statusflag != 0) break;  // the table is full
    }
    const int16_t failed = core.statusflag;
    endstep();
    core.statusflag = failed;
}

void cornerlengthcommand() {
    cad.debugflag = 0;
    if (core.DWG1.blockcount > 0) clearlayerpaths();
    core.statusflag = 0;
    int16_t failed = 0;
    if (core.DWG1.NLS > 1) {
        // With plotting off and no length set, the plate thickness serves as the length.
        if (settings.cornerlength < core.tolerance && core.noplot == 1 && core.DWG1.thickness > core.tolerance) settings.cornerlength = core.DWG1.thickness;
        bool go = true;
        if (settings.cornerlength < core.tolerance || core.noplot == 0 || (core.cadmode != 0 && core.nestmode == 0)) {
            core.realreg = settings.cornerlength;
            core.qntext = "Corner length";
            qn(11);
            if (core.cancelflag != 0) {
                go = false;
            } else {
                settings.cornerlength = static_cast<float>(core.realreg);
            }
        }
        if (go && settings.cornerlength >= core.tolerance) {
            identifyquietly();
            int16_t flags = static_cast<int16_t>(std::abs(settings.cornerprofile));
            modifycorners(flags);
            // Saved before the closing steps, so that a failure can be handed to the caller after
            // the redraw.
            failed = core.statusflag;
        }
    }
    cleardonemarks();
    if (core.noplot == 0) plotfile();
    core.statusflag = failed;
    cad.debugflag = 0;
}

// Walks each chosen path and, where the outer angle is wide enough, runs past the corner, crosses
// over and comes back in line with the next entity. The corner itself stays sharp and the original
// entities keep their lengths. flags uses the same bits as cornerprofile and is not changed.
void modifycorners(int16_t& flags) {
    drawingrecord& d = core.DWG1;
    const float jointol = core.widetolerance;
    const pathindexpass pass;  // the first member of each path without a scan of the table
    for (int16_t k = 1; k <= d.pathcount; ++k) {
        pth.curpath = k;
        findpathends();
        if (!entityinuse(pth.firstent)) continue;
        core.NL = pth.firstent;
        measurepath();
        const int16_t measured = pth.pathdirection;  // the sense of travel along the chain as it stands
        const pathrecord& pr = d.paths[k];
        if (pr.markingpath != 0) continue;
        if (core.nestmode != 0 && pr.process != 0) {
            const int cls = processrowclass(pr.process, -1);
            if (cls != 5 && cls != 2 && cls != 7) continue;
        }
        if (pr.pathpart < 0 && (flags & 1) == 0) continue;
        if (pr.pathpart > 0 && (flags & 2) == 0) continue;
        pth.curpath = k;
        findpathends();
        checkpathsjoin();
        const int16_t first = pth.firstent, last = pth.lastent;
        const bool closed = pth.joinflag != 0;
        int16_t a = first;
        for (int steps = 0; steps <= d.NLS + 1 && entityinuse(a); ++steps) {
            int16_t b = d.entities[a].next;
            bool lastpair = false;
            if (b == 0) {
                if (a != last || !closed) break;
                b = first;
                lastpair = true;
            }
            if (!entityinuse(b) || b == a) break;
            if (cuttable(d.entities[a].kind) && cuttable(d.entities[b].kind) && d.entities[a].role == 0) {
                if (lastpair && length(endof(a) - startof(b)) > 0.1) reverseinplace(b);
                if (length(endof(a) - startof(b)) < jointol) {
                    const entitypoint ea = pointalongentity(a, 1, true), eb = pointalongentity(b, 0, false);
                    const double turn = foldangle(eb.direction - ea.direction, -M_PI, 2 * M_PI);
                    // The two sides of a corner add up to a full circle. A turn of +90 degrees
                    // gives 90 on the left and 270 on the right.
                    const double left = M_PI - turn, right = M_PI + turn;
                    const int side = pr.pathpart < 0 ? -1 : 1;
                    // The side depends on the measured direction and on whether the path is a
                    // hole. An outside path measured as 1 uses the right, so a +90 turn gives 270;
                    // an inside path measured as 1 uses the left and gets 90.
                    const bool useright = measured == side;
                    const double outer = useright ? right : left;
                    if (cad.debugflag != 0) {
                        showpair(k, a, b);
                        debugbox(numtext(static_cast<float>(outer * 180 / M_PI)) +
                                 (useright ? "*DEBUG* RIGHT ELBOW ANGLE " : "*DEBUG* LEFT ELBOW ANGLE "));
                        plotfile();
                    }
                    // An outer angle of 225 degrees means a turn of 45. A turn of 90 gives 270 and
                    // gets a loop; one of 30 gives 210 and does not.
                    if (outer >= 225 * M_PI / 180) {
                        // All three entities of a corner or none: a loose extension would be cut.
                        if (!roomfor(3)) {
                            cad.debugflag = 0;
                            return;
                        }
                        const float l = settings.cornerlength;
                        const gvec aend = endof(a), bstart = startof(b);
                        // With length 10, an entity heading along +x to (100,0) is extended to
                        // (110,0). If the next one heads along +y, its run-in starts at (100,-10),
                        // and the joining line connects those two points.
                        const gvec e1end = aend + polar(l, ea.direction), e2start = bstart - polar(l, eb.direction);
                        const std::string layera = d.entities[a].layer, layerb = d.entities[b].layer;
                        auto addline = [&](gvec from, gvec to, const std::string& layer, int16_t bevelfrom) {
                            core.penpos = tofloat(from);
                            core.preg = tofloat(to - from);
                            core.ic = 1;
                            core.newlayer = layer;
                            addentity();
                            copybevelfrom(bevelfrom);
                            d.entities[d.NLS].layer = layer;
                            return d.NLS;
                        };
                        const int16_t ne1 = addline(aend, e1end, layera, a);
                        const bool same = layera == layerb;
                        const int16_t nj = addline(e1end, e2start, same ? layera : std::string(), same ? a : int16_t{0});
                        const int16_t ne2 = addline(e2start, bstart, layerb, b);
                        if (d.entities[a].path != 0) {
                            const int16_t path = d.entities[a].path;
                            entityrecord &ra = d.entities[a], &rb = d.entities[b];
                            entityrecord &r1 = d.entities[ne1], &rj = d.entities[nj], &r2 = d.entities[ne2];
                            ra.next = ne1;
                            r1.prev = a;
                            r1.next = nj;
                            rj.prev = ne1;
                            rj.next = ne2;
                            r2.prev = nj;
                            // Inside the chain the third line links on to b. At the closing corner
                            // b is the head with no prev, so the third line becomes the new tail
                            // with next 0, and the chain stays open-ended as before.
                            if (rb.prev != 0) {
                                r2.next = b;
                                rb.prev = ne2;
                            } else {
                                r2.next = 0;
                            }
                            r1.path = rj.path = r2.path = path;
                            notepathmember(ne1);
                            notepathmember(nj);
                            notepathmember(ne2);
                        }
                    }
                }
            }
            if (cad.debugflag != 0) plotfile();
            if (lastpair) break;
            // Continues from the old neighbour, so the three added lines are not themselves
            // examined for corners.
            a = b;
        }
    }
    cad.debugflag = 0;
}

}  // namespace cnc
