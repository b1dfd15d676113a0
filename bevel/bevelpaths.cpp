// Bevel passes of the paths: every run of bevelled entities of one joint definition becomes
// one to three offset pass chains with their own tilts, linked into the path between the
// profile entity before the run and the one after it; leads, loops and joins follow, and the
// run's own entities go.
#include <algorithm>
#include <cmath>

#include "bevel/bevel.h"
#include "bevel/bevelgeometry.h"
#include "bevel/bevelstate.h"
#include "bevel/weldform.h"
#include "config/controltraits.h"
#include "config/feeds.h"
#include "config/settings.h"
#include "core/addentity.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/intersect.h"
#include "core/numbers.h"
#include "nc/ncroutines.h"
#include "nc/ncstate.h"
#include "paths/pathchains.h"
#include "paths/pathidentify.h"
#include "paths/pathsstate.h"
#include "paths/pipeline.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

using namespace bev;

namespace {

void acknowledge(const std::string& text) {
    core.qntext = text;
    qn(7);
}

// The number an entity keeps after the marked entities below it are erased; 0 when it goes.
int16_t afterrenumber(int16_t n) {
    // The marks must still be set when this runs, so it is called before erasemarked. With
    // entities 3 and 5 marked, 8 becomes 6 and 4 becomes 3, while 5 itself gives 0.
    if (!core.DWG1.entitynumberok(n) || ent(n).erasemark != 0) return 0;
    int16_t gone = 0;
    for (int i = 1; i < n; ++i) gone = static_cast<int16_t>(gone + (ent(i).erasemark != 0 ? 1 : 0));
    return static_cast<int16_t>(n - gone);
}

// isbeveled takes its entity from core.NL and answers in core.answerflag. NL is put back, but
// answerflag is overwritten, so an earlier answer must be read before this call.
bool bevelled(int16_t n) {
    const int16_t kept = core.NL;
    core.NL = n;
    isbeveled();
    core.NL = kept;
    return core.answerflag == 1;
}

// Section-end breaks of the profile of types 43 and 44: each cut section's profile is broken
// near its ends so the head can change there.
void breaksectionends() {
    // The breaks go in along the chain of the current path, so the caller sets pth.curpath first.
    float length = nc.controlsettings.beveloptions[2];
    findpathfirst();
    int16_t e = core.NL;
    for (int steps = 0; steps < core.DWG1.NLS && core.DWG1.entitynumberok(e); ++steps) {
        const entityrecord& r = ent(e);
        // Read before the breaks, because they split e and change its links; the walk then goes on
        // past the new pieces instead of breaking them again.
        const int16_t next = r.next;
        if (marker(r) == 0) {
            // A section starts at the head of the path, behind an entity of marker 1 or 3, or
            // where the previous end lies further away than the end tolerance.
            const bool starts = !core.DWG1.entitynumberok(r.prev) || markerof(r.prev) == 1 || markerof(r.prev) == 3 ||
                                gap(endof(ent(r.prev)), startof(r)) > core.endtolerance;
            const bool ends = !core.DWG1.entitynumberok(r.next) || markerof(r.next) == 2 || markerof(r.next) == 4;
            // Each break leaves the piece holding the rest current, so the end break works on it.
            core.NL = e;
            int16_t which = 0;
            if (starts) breakoxylead(which, length);
            which = 1;
            if (ends) breakoxylead(which, length);
        }
        e = next;
    }
}

}  // namespace

// Sets both directions of one link and ignores invalid numbers or a link to itself. The old
// neighbours are not touched: the former next of a still names a as its prev, so a chain that is
// cut out keeps its own outward links.
void linkentities(int16_t a, int16_t b) {
    if (!core.DWG1.entitynumberok(a) || !core.DWG1.entitynumberok(b) || a == b) return;
    ent(a).next = b;
    ent(b).prev = a;
}

// Answers in core.answerflag and leaves core.NL on the first entity of the path, not on the
// bevelled one. The flag after the loop is the one bevelled left for the last entity it tested.
// Returning to the first entity ends the walk on a closed path.
void findbevelentity() {
    core.answerflag = 0;
    if (pth.curpath < 1 || pth.curpath > core.DWG1.pathcount) return;
    findpathfirst();
    const int16_t first = core.NL;
    int16_t e = first;
    for (int steps = 0; steps <= core.DWG1.NLS && core.DWG1.entitynumberok(e); ++steps) {
        if (bevelled(e)) {
            core.answerflag = 1;
            break;
        }
        e = ent(e).next;
        if (e == first) break;
    }
    core.NL = first;
}

// Takes the run from core.NL and bevel.runlast and compares the corner angle on each side, where
// pi means straight on. A missing neighbour gives 0 and a lead gives 1 without measuring an angle.
void classifyjunctions() {
    const int16_t first = core.NL;
    const int16_t last = core.DWG1.entitynumberok(bevel.runlast) ? bevel.runlast : first;
    // The tangent band is tested first and spans 178.2 to 181.8 degrees. Outside it, more than 190
    // degrees is reflex and less than 162 is sharp.
    auto classify = [](double c, int16_t& reg) {
        if (std::fabs(c - pi) <= 0.01 * pi) reg = 4;
        else if (c > 190 * pi / 180) reg = 2;
        else if (c < 0.9 * pi) reg = 3;
    };
    int16_t b = core.DWG1.entitynumberok(first) ? ent(first).prev : 0;
    for (int steps = 0; steps <= core.DWG1.NLS && core.DWG1.entitynumberok(b) && markerof(b) == 3; ++steps) b = ent(b).prev;
    if (!core.DWG1.entitynumberok(b)) {
        bevel.junctionbefore = 0;
    } else if (markerof(b) == 1 || markerof(b) == 2) {
        bevel.junctionbefore = 1;
    } else {
        // An entity of marker 4 is not measured itself; the angle is taken from the one before it,
        // as calcbevelpaths does when it looks for the entity before a run.
        const int16_t from = markerof(b) == 4 && core.DWG1.entitynumberok(ent(b).prev) ? ent(b).prev : b;
        classify(cornerangle(from, first), bevel.junctionbefore);
    }
    const int16_t a = core.DWG1.entitynumberok(last) ? ent(last).next : 0;
    if (!core.DWG1.entitynumberok(a)) bevel.junctionafter = 0;
    else if (markerof(a) == 1 || markerof(a) == 2) bevel.junctionafter = 1;
    else classify(cornerangle(last, a), bevel.junctionafter);
}

// Expects the first entity of the run in core.NL and the last in bevel.runlast. Each pass that is
// cut gets its own offset chain, spliced in behind the one before it. A passcount of 0 with
// core.statusflag clear means the run was left as it is; core.statusflag 1 means failure, and the
// caller stops.
void buildbevelpasses(int16_t runcount, int16_t& pass1, int16_t& pass2, int16_t& pass3, int16_t& passcount) {
    drawingrecord& d = core.DWG1;
    bevel.pathreversed = pathisreversed() ? 1 : 0;
    pass1 = pass2 = pass3 = 0;
    passcount = 0;
    bevel.passcount = 0;
    const int16_t first = core.NL;
    if (!bevelled(first)) return;
    const int16_t last = core.DWG1.entitynumberok(bevel.runlast) ? bevel.runlast : first;
    getbeveldata(0);
    frmPBform& f = bevel.frmPB;
    const int16_t imp = ent(first).weldjoint.ImpOpt;
    // Counts the face bits that are set: an ImpOpt of 5 gives 1 + 0 + 1, two passes.
    passcount = static_cast<int16_t>((imp & 1) + (imp & 2) / 2 + (imp & 4) / 4);
    if (passcount == 0) {
        acknowledge(msg(170, 10, "Beveled section but no torch passes.  Center cut only"));
        return;
    }
    // classifyjunctions reads the first entity from core.NL, so it is set again once the bevel
    // data is loaded.
    core.NL = first;
    classifyjunctions();
    // ShowBev returns at once while Loading is set, which would leave the results of an earlier
    // joint in place.
    f.Loading = 0;
    // A negative value makes ShowBev work from the public values instead of the boxes and leaves
    // BevErr at 128 on success. A positive one would end with BevErr 0, which the test below takes
    // for an error. Without a form nothing is drawn.
    int16_t noshow = -1;
    f.ShowBev(noshow, nullptr);
    // A non-finite result is a failed calculation too: no pass is built from it.
    const float results[] = {f.e1, f.e2, f.e3, f.b1r, f.b2r, f.b3r, f.E, f.En};
    const bool finite = std::all_of(std::begin(results), std::end(results), [](float v) { return std::isfinite(v); });
    if (f.BevErr != 128 || !finite) {
        acknowledge(msg(170, 11, "Error in bevel calculation") + strsingle(static_cast<float>(f.BevErr)));
        core.statusflag = 1;
        return;
    }
    // The layout takes out the faces the joint does not have (a V has no root face): those
    // slots are not cut, and the pass count is what is left.
    const int16_t faces = static_cast<int16_t>(imp & f.ImpOpt);
    const bool oxy = nc.oxybevel != 0;
    if (!oxy) {
        passcount = static_cast<int16_t>((faces & 1) + (faces & 2) / 2 + (faces & 4) / 4);
        if (passcount == 0) {
            acknowledge(msg(170, 10, "Beveled section but no torch passes.  Center cut only"));
            return;
        }
    }
    bevel.oxypassflag = 0;
    // Oxy cutting builds a single chain whatever the number of faces; the flag keeps the fact that
    // more than one was asked for.
    if (oxy) {
        if (passcount > 1) bevel.oxypassflag = 1;
        passcount = 1;
    }
    bevel.passcount = passcount;
    struct slotrow {
        int16_t bit;
        float offset, tilt;
        int16_t pen;
    };
    // One row for each face in cutting order: its bit in faces, plan offset, tilt in degrees and
    // drawing pen.
    const slotrow slots[3] = {{1, f.e1, f.b1r, 12}, {2, f.e2, f.b2r, 10}, {4, f.e3, f.b3r, 9}};
    bool ownentities = false;
    float tilt = 0;
    int16_t chainlast = 0;  // last entity of the pass built before
    int16_t* outputs[3] = {&pass1, &pass2, &pass3};
    for (int slot = 1; slot <= 3; ++slot) {
        if (oxy && slot > 1) break;
        const slotrow& s = slots[slot - 1];
        if (!oxy && (faces & s.bit) == 0) continue;
        // The run's own entities are to go once offset chains replace them. The failure branch and
        // the block after the loop take the mark back where the run stays.
        ent(first).erasemark = 1;
        const float offset = oxy ? f.G : s.offset;
        const int16_t pen = oxy ? int16_t{10} : s.pen;
        // ShowBev gives degrees; the head fields hold radians with the sign turned, so a tilt of
        // -30 is stored as about +0.524. With oxy the tilt stays 0.
        if (!oxy) tilt = static_cast<float>(-s.tilt * twopi / 360);
        pth.offsetside = -1;
        const int16_t before = ent(first).prev, after = ent(last).next;
        int16_t pfirst = first, plast = last;
        // An offset within the gap tolerance builds no contour; the pass then runs on the run's
        // own entities.
        if (std::fabs(offset) > core.gaptolerance) {
            const int16_t keptside = pth.offsetside;
            // buildcontour takes a side and a positive distance, so the sign is split off: an
            // offset of -2.5 becomes side -1 and distance 2.5.
            pth.offsetside = static_cast<int16_t>(offset > 0 ? 1 : -1);
            const int16_t old = d.NLS;
            pth.entitya = first;
            pth.sectionfirst = first;
            pth.sectionlast = last;
            pth.offsetdistance = std::fabs(offset);
            pth.nodisplayflag = 1;
            core.statusflag = 0;
            buildcontour();
            pth.offsetside = keptside;
            if (core.statusflag != 0 || d.NLS == old) {
                // The run stays as it is: nothing of this pass was built.
                pth.nodisplayflag = 0;
                // Only entities up to the old count lose their mark; those appended by the failed
                // attempt keep theirs.
                for (int i = 1; i <= d.NLS; ++i)
                    if (ent(i).erasemark != 0 && i <= old) ent(i).erasemark = 0;
                acknowledge(msg(170, 11, "Error in bevel calculation") + strsingle(static_cast<float>(f.BevErr)));
                core.statusflag = 1;
                return;
            }
            (void)runcount;
            // buildcontour appends at the end of the drawing, so the new chain is the range after
            // the old count: with 40 entities before and 44 now, it is 41 to 44.
            pfirst = static_cast<int16_t>(old + 1);
            plast = d.NLS;
            // On a path that is not reversed, the closing line of a second or third pass is run on
            // past its crossing with the next entity by the size of the offset. With the crossing
            // at x 100, travel along +x and an offset of -3, it ends at 103.
            if (slot >= 2 && !bevel.pathreversed && isline(ent(plast)) && core.DWG1.entitynumberok(after) && cornerangle(plast, after) >= pi) {
                // intersect works through these shared registers and leaves the crossing in
                // core.penpos, so they are saved here and put back afterwards.
                const int16_t ka = core.pairentity1, kb = core.pairentity2;
                const vector2 keptpen = core.penpos;
                const int16_t keptquiet = core.noplot;
                core.pairentity1 = plast;
                core.pairentity2 = after;
                core.penpos = endof(ent(plast));
                core.noplot = 1;
                core.statusflag = 0;
                intersect();
                core.noplot = keptquiet;
                if (core.statusflag == 0) {
                    const double dir = startdir(ent(plast));
                    const vector2 at = along(core.penpos, dir, std::fabs(offset));
                    ent(plast).x2 = at.x, ent(plast).y2 = at.y;
                }
                // A missing crossing only leaves the line at its built length; a status left at 1
                // would make the caller give up all paths.
                core.statusflag = 0;
                core.pairentity1 = ka, core.pairentity2 = kb;
                core.penpos = keptpen;
            }
        } else {
            ownentities = true;
        }
        // Chain order: the first pass after the entity before the run, each later one after
        // the pass before it; the last one leads on to the entity after the run.
        if (chainlast == 0) {
            if (core.DWG1.entitynumberok(before)) linkentities(before, pfirst);
            else ent(pfirst).prev = 0;
        } else {
            // Replaces the link that the previous pass was given to the entity after the run.
            linkentities(chainlast, pfirst);
        }
        if (core.DWG1.entitynumberok(after)) linkentities(plast, after);
        else ent(plast).next = 0;
        int16_t e = pfirst;
        for (int steps = 0; steps <= d.NLS && core.DWG1.entitynumberok(e); ++steps) {
            entityrecord& r = ent(e);
            if (!oxy) {
                // clearjointfields takes its entity from core.indexreg. Oxy passes keep their
                // joint data.
                core.indexreg = e;
                clearjointfields();
            }
            r.bevelhead[0] = r.bevelhead[1] = tilt;
            passnumberof(r) = static_cast<int16_t>(slot);
            passcountof(r) = passcount;
            r.erasemark = 0;
            drawin(e, pen, 1);
            // An entity of marker 3 directly ahead of the first pass takes over that pass's head
            // values.
            if (slot == 1 && markerof(r.prev) == 3) {
                ent(r.prev).bevelhead[3] = r.bevelhead[3];
                ent(r.prev).bevelhead[1] = r.bevelhead[0];
            }
            // Tested before following next, which leads out of the pass into the profile behind
            // it.
            if (e == plast) break;
            e = r.next;
        }
        *outputs[slot - 1] = pfirst;
        bevel.passfirst[slot] = pfirst;
        chainlast = plast;
    }
    // Waits until all slots are done, because each later slot marks the first entity again even
    // when an earlier pass runs on it.
    if (ownentities) {
        int16_t e = first;
        for (int steps = 0; steps <= d.NLS && core.DWG1.entitynumberok(e); ++steps) {
            ent(e).erasemark = 0;
            e = ent(e).next;
            if (e == first) break;
        }
    }
    pth.nodisplayflag = 0;
}

// Works through the new paths, optionally turns each into its kerf contour, then replaces its
// bevelled runs one after another. A return with core.statusflag 1 leaves the remaining paths
// undone; a full pass ends with it cleared.
void calcbevelpaths(int16_t) {
    drawingrecord& d = core.DWG1;
    core.statusflag = 0;
    initbevelform();
    checkoxybevel();
    // Without a kerf, the job's thickness, material and grade are taken over and getfeedrate is
    // asked for one. If the job has no thickness either, the user is told and the work goes on.
    if (d.kerf < core.tolerance && settings.weldprepvalues[1] == 0) {
        if (core.jobthickness > 0) {
            d.thickness = core.jobthickness;
            d.material = core.jobmaterial;
            d.grade = core.jobgrade;
            getfeedrate();
        } else {
            const float shown = d.thickness / (settings.displayfactor > 0 ? settings.displayfactor : 1);
            core.qntext = msg(170, 8, "No kerf.  Thickness ") + strsingle(shown) + msg(7, 21, " Material ") + d.material;
            uis.msgboxmode = 1;
            qn(7);
        }
    }
    const float thick = d.thickness;
    // Where the program takes no kerf code, the paths become their kerf contours as they do
    // with the geometry adjusted, or the upright cuts would stand on the drawn edges.
    const bool contours = pth.adjustgeometry != 0 || (settings.weldprepvalues[1] == 0 && kerfonlyingeometry());
    const int16_t firstpath = std::max<int16_t>(pth.firstnewpath, 1);
    for (int16_t p = firstpath; p <= d.pathcount; ++p) {
        pth.curpath = p;
        checkpathop();
        if (core.answerflag != 1) continue;
        findbevelentity();
        if (core.answerflag != 1) {
            if (contours) {
                bevel.contourdistance = d.kerf;
                replacepathbykerfcontour();
            }
            continue;
        }
        if (contours) {
            if (d.kerf < core.tolerance) {
                // A known thickness may still yield a kerf, so both are tested again before giving
                // up.
                if (d.thickness >= core.tolerance) getfeedrate();
                if (d.thickness < core.tolerance || d.kerf < core.tolerance) {
                    acknowledge(msg(170, 9, "Plate thickness required or kerf"));
                    core.statusflag = 1;
                    return;
                }
            }
            bevel.contourdistance = d.kerf;
            replacepathbykerfcontour();
        }
        // The contour replaces the path's entities, so the walk needs the path's first entity
        // looked up afresh.
        pth.curpath = p;
        findpathfirst();
        int16_t e = core.NL;
        if (!core.DWG1.entitynumberok(e)) continue;
        // The walk does not test for coming back to its start, so on a closed path this bound is
        // what ends it. It is larger than the entity count because passes are added on the way.
        for (int steps = 0; steps <= 4 * d.entities.capacity() && core.DWG1.entitynumberok(e); ++steps) {
            if (!bevelled(e)) {
                e = ent(e).next;
                continue;
            }
            const int16_t first = e;
            int16_t last = e, runcount = 1;
            for (int k = 0; k < d.NLS; ++k) {
                const int16_t n = ent(last).next;
                if (!core.DWG1.entitynumberok(n) || n == first || !bevelled(n)) break;
                // samebevel answers in core.answerflag, so it must come after bevelled, which
                // overwrites that flag.
                int16_t a = last, b = n;
                samebevel(a, b);
                if (core.answerflag != 1) break;
                // With this switch on, a run also ends at a corner of 5 degrees or more: 177
                // degrees continues it, 170 starts a new run.
                if (nc.controlsettings.bevelswitches[2] != 0 && std::fabs(cornerangle(last, n) - pi) >= pi / 36) break;
                last = n;
                ++runcount;
            }
            int16_t before = ent(first).prev;
            if (markerof(before) == 4) before = ent(before).prev;
            if (!core.DWG1.entitynumberok(before)) before = 0;
            // Stays 0 when the run closes on itself, which ends the walk of this path after the
            // run.
            int16_t after = core.DWG1.entitynumberok(ent(last).next) && ent(last).next != first ? ent(last).next : 0;
            // Measured now, within 15 degrees of straight, because the run's own entities may be
            // gone when the answer is used.
            const bool tangent = before != 0 && std::fabs(cornerangle(before, first) - pi) < pi / 12;
            core.NL = first;
            bevel.runfirst = first;
            bevel.runlast = last;
            int16_t p1 = 0, p2 = 0, p3 = 0, pc = 0;
            core.statusflag = 0;
            buildbevelpasses(runcount, p1, p2, p3, pc);
            if (core.statusflag == 0 && settings.weldprepmode == 2 && pc > 0) addcornerloops(runcount, p1, p2, p3, pc);
            if (core.statusflag == 1) return;  // no program is written from half-built passes
            ent(first).shortstart = chord(ent(first)) < core.coarsetolerance ? 1 : 0;
            if (pc == 0) {
                e = after;
                continue;
            }
            // A run that starts with a tiny arc gets no joins.
            if (!(isarc(ent(first)) && ent(first).shortstart != 0) && nc.controlsettings.beveloptions[1] == 0) {
                int16_t mode = 0;
                addbevelleads(runcount, p1, p2, p3, pc, mode, before, after);
                core.statusflag = 0;
                // The mode acts as two bits. A bevelled face a3 on the entity after the run adds
                // 2, turning 0 into 2 and 1 into 3; at 3 the join is skipped.
                if (core.DWG1.entitynumberok(after) && ent(after).weldjoint.a3 > core.tolerance) {
                    if (mode == 0) mode = 2;
                    else if (mode == 1) mode = 3;
                }
                if (mode != 3) joinbevelsection(before, after, mode);
                // A lead or join that fails must not look like a failed pass.
                core.statusflag = 0;
            }
            // The order matters: links are taken off the marked entities first, the two neighbours
            // are renumbered while the marks can still be counted, and only then are the entities
            // erased. The walk continues from the renumbered after.
            unlinkmarked();
            before = afterrenumber(before);
            after = afterrenumber(after);
            core.quieterase = 1;
            erasemarked();
            dropmemberindex();
            if (tangent && pc == 1 && core.DWG1.entitynumberok(before)) {
                const int16_t E = ent(before).next;
                if (markerof(before) != 3 && core.DWG1.entitynumberok(E)) {
                    if (markerof(E) == 0) {
                        // The start of E is moved in by a quarter of the thickness, but by no more
                        // than a quarter of its chord, and a short line fills the space. Thickness
                        // 20 and chord 12 give the smaller of 5 and 3, so 3.
                        const float q = static_cast<float>(std::min<double>(thick / 4, chord(ent(E)) / 4));
                        pointalong(E, q);
                        const int16_t n = newline(endof(ent(before)), startof(ent(E)), E);
                        if (n != 0) {
                            ent(n).role = 6;
                            ent(n).path = ent(before).path;
                            linkbefore(n, E);
                        }
                    } else if (chord(ent(E)) < thick / 4 && core.DWG1.entitynumberok(ent(E).next)) {
                        const int16_t F = ent(E).next;
                        // Here E already is a connecting piece, so it is only lengthened at the
                        // expense of F: with thickness 20 and a chord of 2, F gives up 3 and E
                        // then ends at its new start.
                        pointalong(F, static_cast<float>(thick / 4 - chord(ent(E))));
                        ent(E).x2 = ent(F).x1, ent(E).y2 = ent(F).y1;
                    }
                }
            }
            e = after;
        }
        const int16_t t = settings.currentcontrol;
        // Done once per path after its runs are replaced, so the breaks go into the finished
        // chain.
        if (breakssectionends(t) && nc.controlsettings.beveloptions[2] > core.coarsetolerance) {
            pth.curpath = p;
            breaksectionends();
        }
    }
    core.statusflag = 0;
}

}  // namespace cnc
