// Bevel head commands: which tilt, rotate, corner and automatic bevel keys go with a move, and
// the tilt and rotation they carry. The keys' lines come from the machine's control file.
#include <algorithm>
#include <cmath>

#include "bevel/bevel.h"
#include "bevel/bevelstate.h"
#include "config/config.h"
#include "config/controltraits.h"
#include "core/core.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "paths/paths.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

// Decides which bevel keys precede a move by comparing the wanted tilt and rotation (nc.beveltilt,
// nc.currentbevelrotation) with the last ones (nc.lastbeveltilt, nc.lastbevelrotation).
// bevelmovecommands is the branch point: controls without bevel commands go to bevelrotate,
// transitions to bevelchange, and other moves to bevelautoon unless mode 2 or a postponement holds
// them back. bevelcorner handles the turns between entities in mode 2. Keys go out through one
// helper, so the wanted values must stand in nc before it is called. Angles are in radians, and
// bevelautoon reads its entity from core.tempentity, which the caller fills first.
constexpr double halfturn = 3.14159265358979323846;
constexpr double bevelwritersfullturn = 2 * halfturn;
constexpr double bevelwritersperdegree = halfturn / 180;

void function(const std::string& name) {
    // The name replaces whatever was waiting in nc.ncfunction; a caller that still needs the old
    // name must save it.
    nc.ncfunction = name;
    ncoutputstep(2);
}

bool bevelwriterstransition(const entityrecord& e) { return e.layer.find("TRANSITION") != std::string::npos; }
int marker(const entityrecord& e) { return static_cast<int>(std::lround(e.role)); }
// Differences up to the tolerance count as equal, so rounding alone does not write a key.
bool bevelwritersdiffers(float a, float b) { return std::fabs(a - b) > core.tolerance; }

// Brings an angle between minus and plus half a turn, which gives the shorter way round: 270
// degrees becomes -90.
double intohalfturns(double a) {
    while (a > halfturn) a -= bevelwritersfullturn;
    while (a < -halfturn) a += bevelwritersfullturn;
    return a;
}
// Brings an angle from 0 up to, but not including, a full turn: -90 degrees becomes 270.
double intoturn(double a) {
    while (a < 0) a += bevelwritersfullturn;
    while (a >= bevelwritersfullturn) a -= bevelwritersfullturn;
    return a;
}

// Direction of travel at the start (or the end) of an entity.
double direction(const entityrecord& e, bool atend) {
    // On an arc the travel is a quarter turn from the radius, ahead of it for a positive kind and
    // behind it for a negative one. On a line both ends have the same direction.
    if (std::abs(e.kind) == 2) {
        const double radial = atend ? std::atan2(e.y2 - e.yc, e.x2 - e.xc) : std::atan2(e.y1 - e.yc, e.x1 - e.xc);
        return radial + (e.kind > 0 ? bevelwritersfullturn / 4 : -bevelwritersfullturn / 4);
    }
    return std::atan2(e.y2 - e.y1, e.x2 - e.x1);
}

// Angles of the corner from entity a into entity b: first the left, then the right.
void cornerangles(int16_t a, int16_t b, float& first, float& second) {
    // getpathkerf takes its pair of entities from pth, so the pair in use is saved around the
    // call. Callers also read pth.startcorner straight afterwards; it is not put back here.
    const int16_t kepta = pth.entitya, keptb = pth.entityb;
    pth.entitya = a;
    pth.entityb = b;
    getpathkerf();
    first = pth.leftangle;
    second = pth.rightangle;
    pth.entitya = kepta;
    pth.entityb = keptb;
}

// A kerf state of zero counts as positive.
int16_t kerfsign() { return nc.kerfstate < 0 ? -1 : 1; }

// One run of corner steps. `form` 0 plain, 1 first half, 2 second half of a corner. The run
// starts at `startrot`, `starttilt` and leaves there what it reached.
void cornersteps(int form, float& startrot, float& starttilt, float targetrot, float targettilt) {
    // Stepping needs both a control that steps corners and one half of a split corner. Anything
    // else, or a turn too small to divide, falls through to the single key at the end.
    if (stepsbevelcorners(settings.currentcontrol) && form != 0) {
        const double delta = intohalfturns(nc.currentbevelrotation - startrot);
        // With either tilt at the limit there is no room to vary it on the way, so the turn is
        // made in one step. Otherwise a turn of 30 degrees goes in three steps of 10.
        const bool steep = std::fabs(starttilt) + core.tolerance > nc.maxtilt || std::fabs(nc.beveltilt) + core.tolerance > nc.maxtilt;
        const int steps = steep ? 1 : 3;
        const double step = delta / steps;
        if (std::fabs(step) >= core.tolerance) {
            const float fromrot = startrot, fromtilt = starttilt;
            for (int i = 1; i <= steps; ++i) {
                nc.currentbevelrotation = static_cast<float>(fromrot + i * step);
                // The first half raises the tilt as the head turns away from its start: 30 degrees
                // of tilt after a turn of 45 gives about 39.2. The second half measures the angle
                // still left to the target, so the cosine reaches 1 at the last step and the tilt
                // ends on the target tilt.
                double tilt = form == 1 ? std::atan(std::tan(fromtilt) / std::cos(i * step))
                                        : std::atan(std::tan(targettilt) / std::cos(targetrot - nc.currentbevelrotation));
                tilt = std::clamp<double>(tilt, -nc.maxtilt, nc.maxtilt);
                nc.beveltilt = static_cast<float>(tilt);
                function("BEVEL CORNER");
            }
            // Handed back so that the second half starts where the first one stopped.
            startrot = nc.currentbevelrotation;
            starttilt = nc.beveltilt;
            return;
        }
    }
    function("BEVEL CORNER");
    startrot = nc.currentbevelrotation;
    starttilt = nc.beveltilt;
}

}  // namespace

// Works out the head rotation for one entity without disturbing the move under way.
// entitybevelangle reads core.NL and the bevel fields, so the core registers are saved and put
// back, while headside, prevheadangle and headangle in bevel keep their new values. A number that
// is no entity gives `previous` back.
float entityrotation(int16_t entity, float previous) {
    if (!core.DWG1.entitynumberok(entity)) return previous;
    const int16_t kept = core.NL, keptindex = core.indexreg, keptkind = core.ic;
    const vector2 keptp = core.preg, keptq = core.qreg;
    // A negative current path is looked up under its positive number.
    const int p = std::abs(pth.curpath);
    const int16_t side = p >= 1 && p <= core.DWG1.pathcount && core.DWG1.paths.valid(p) ? core.DWG1.paths[p].kerfside : 0;
    // A path without a kerf side is treated like one with a negative side.
    bevel.headside = static_cast<int16_t>(side > 0 ? 1 : -1);
    bevel.prevheadangle = previous;
    core.NL = entity;
    entitybevelangle();
    core.NL = kept;
    core.indexreg = keptindex;
    core.ic = keptkind;
    core.preg = keptp;
    core.qreg = keptq;
    return bevel.headangle;
}

// Writes what a corner needs before the entity in core.NL. Roles 3 and 4 switch the weld
// preparation mode, mode 1 needs at most one key, and the rest applies to mode 2, where roles 6
// and 7 mainly prepare rotations for later.
void bevelcorner() {
    if (!core.DWG1.entitynumberok(core.NL)) return;
    entityrecord& e = core.DWG1.entities[core.NL];
    const int16_t t = settings.currentcontrol;
    const int m = marker(e);
    if (m == 3 && weldprepatmarker(t)) {
        settings.weldprepmode = 3;
        return;
    }
    if (m == 4) {
        // Role 4 ends the automatic bevel and gives the mode back to what the chain began with.
        if (nc.bevelauto == 1) function("BEVEL AUTO OFF");
        nc.bevelauto = 0;
        settings.weldprepmode = nc.chainweldprepmode;
        return;
    }
    if (settings.weldprepmode == 1) {
        if (bevelonatmode1(t) && bevelwritersdiffers(nc.beveltilt, nc.lastbeveltilt)) function("BEVEL ON");
        return;
    }
    if (settings.weldprepmode != 2) return;
    // With both tilts within one degree of upright, the wanted rotation is left as it was.
    if (std::fabs(e.bevelhead[0]) > bevelwritersperdegree || std::fabs(e.bevelhead[1]) > bevelwritersperdegree) nc.currentbevelrotation = entityrotation(core.NL, nc.lastbevelrotation);
    const bool tilted = std::fabs(e.bevelhead[0]) > core.tolerance || std::fabs(e.bevelhead[1]) > core.tolerance;
    if (m != 6 && m != 7) {
        // An upright head has no side to turn to the cut, so only a change of tilt is written.
        if (std::fabs(nc.beveltilt) <= core.tolerance) {
            if (bevelwritersdiffers(nc.lastbeveltilt, nc.beveltilt)) function("BEVEL TILT");
            return;
        }
        if (!bevelwritersdiffers(nc.currentbevelrotation, nc.lastbevelrotation)) return;
        bool corner = true;
        // With the same tilt before and after, the corner is split in two: the head turns half way
        // with a steeper tilt, then on to the entity's own rotation and tilt. A change of tilt, or
        // no entity before, gets the single corner key instead.
        if (!bevelwritersdiffers(nc.beveltilt, nc.lastbeveltilt) && core.DWG1.entitynumberok(e.prev)) {
            float left = 0, right = 0;
            cornerangles(e.prev, core.NL, left, right);
            const float kept = pth.startcorner;
            // Entities that meet within five degrees of a straight line need no corner.
            if (std::fabs(kept - halfturn) <= 5 * bevelwritersperdegree) {
                corner = false;
            } else {
                const float angle = nc.beveltilt >= 0 ? left : right;
                // The tilt along the line where both bevel faces meet. At a corner angle of 90
                // degrees a tilt of 30 becomes about 39.2; at 180 degrees the sine is 1 and the
                // tilt does not change.
                double cornertilt = std::atan(std::tan(nc.beveltilt) / std::sin(std::fabs(angle) / 2));
                if (std::fabs(cornertilt) > core.tolerance) {
                    const float entityangle = entityrotation(core.NL, nc.lastbevelrotation);
                    const float entitytilt = nc.beveltilt;
                    // Sharp corners would drive the tilt towards 90 degrees, so it is held within
                    // 45.
                    cornertilt = std::clamp<double>(cornertilt, -halfturn / 4, halfturn / 4);
                    nc.lastbeveltilt = nc.beveltilt;
                    nc.beveltilt = static_cast<float>(cornertilt);
                    double turn = entityangle - nc.lastbevelrotation;
                    if (turn > bevelwritersfullturn) turn -= bevelwritersfullturn;
                    // Half of the shorter way: from 350 to 10 degrees the turn is 20, so the head
                    // first goes 10 on, to 360.
                    turn = intohalfturns(turn) / 2;
                    nc.currentbevelrotation = static_cast<float>(nc.lastbevelrotation + turn);
                    float runrot = nc.lastbevelrotation, runtilt = nc.lastbeveltilt;
                    cornersteps(1, runrot, runtilt, entityangle, entitytilt);
                    // The halfway rotation becomes the last one before the entity's own values are
                    // set as the goal. cornersteps has changed the registers by now, which is why
                    // the saved angle and tilt are used.
                    nc.lastbevelrotation = nc.currentbevelrotation;
                    nc.currentbevelrotation = entityangle;
                    nc.beveltilt = entitytilt;
                    cornersteps(2, runrot, runtilt, entityangle, entitytilt);
                    corner = false;
                    if (nc.controlsettings.beveloptions[1] != 0 && bevelwritersdiffers(nc.beveltilt, nc.lastbeveltilt)) function("BEVEL TILT");
                    return;
                }
            }
        }
        if (corner) {
            float runrot = nc.lastbevelrotation, runtilt = nc.lastbeveltilt;
            cornersteps(0, runrot, runtilt, nc.currentbevelrotation, nc.beveltilt);
        }
        if (nc.controlsettings.beveloptions[1] != 0 && bevelwritersdiffers(nc.beveltilt, nc.lastbeveltilt)) function("BEVEL TILT");
        return;
    }
    const float side = kerfsign();
    if (m == 7) {
        // The head stands square to the travel at the end, on the side of the kerf: travel at 0
        // degrees gives 270 for a positive kerf and 90 for a negative one. bevelrotate reads this
        // slot as the wanted rotation.
        e.bevelhead[3] = static_cast<float>(intoturn(direction(e, true) - side * bevelwritersfullturn / 4));
        return;
    }
    if (tilted) {
        if (core.DWG1.entitynumberok(e.next) && marker(core.DWG1.entities[e.next]) == 7) {
            float left = 0, right = 0;
            cornerangles(core.NL, e.next, left, right);
            // Half of the corner's departure from a straight line is added, so the head points
            // along the bisector. A corner of 270 degrees adds 45 for a positive kerf.
            const double half = (pth.startcorner - halfturn) / 2 * side;
            e.bevelhead[3] = static_cast<float>(intoturn(half + direction(e, true) - side * bevelwritersfullturn / 4));
        }
        return;
    }
    if (core.DWG1.entitynumberok(e.next)) {
        // An upright role 6 entity turns the head to the rotation of the next entity ahead of
        // time, and keeps that rotation in its own slots.
        nc.currentbevelrotation = entityrotation(e.next, nc.lastbevelrotation);
        function("BEVEL ROTATE");
        e.bevelhead[2] = nc.currentbevelrotation;
        e.bevelhead[3] = nc.currentbevelrotation;
    }
}

// Looks along the chain from core.NL for the first entity with a tilt and leaves it in
// nc.beveltilt, or a value within the tolerance when there is none.
void layerbeveltilt() {
    const int16_t current = core.NL;
    nc.beveltilt = 0;
    // Read before the loop, since dxflayerrowof overwrites nc.layerrow with each lookup.
    const bool layers = nc.layerrow > 0;
    for (int16_t e = current, steps = 0; core.DWG1.entitynumberok(e) && steps <= core.DWG1.NLS; ++steps) {
        const entityrecord& x = core.DWG1.entities[e];
        bool found = false;
        if (layers) {
            const int16_t row = dxflayerrowof(x.layer);
            if (row > 0) {
                nc.beveltilt = static_cast<float>(-nc.dxflayertable[static_cast<std::size_t>(row)].value * bevelwritersperdegree);
                found = true;
            }
        }
        // Without a row in the table the entity's own end tilt counts.
        if (!found) nc.beveltilt = x.bevelhead[1];
        if (std::fabs(nc.beveltilt) >= core.tolerance) break;
        e = x.next;
        if (e == current) break;
    }
    core.NL = current;
}

// Writes the keys for the entity in core.tempentity: first the automatic bevel for a varying tilt,
// then alignment, then one key for the change of tilt. The flags bevelauto, bevelactive and
// rotateon record what has been switched on, and the choice of the next key depends on them, so a
// key and its flag must change together.
void bevelautoon() {
    const entityrecord& e = core.tempentity;
    const int16_t t = settings.currentcontrol;
    const int m = marker(e);
    // The memory of a negative tilt holds within one path.
    if (pth.curpath != nc.bevelpath) nc.negativetilt = 0;
    nc.beveltilt = e.bevelhead[1];
    // The tilt changes along the entity itself. With a layer table loaded this is not considered.
    const bool varying = hasbevelauto(t) && nc.dxflayercount == 0 && bevelwritersdiffers(e.bevelhead[0], e.bevelhead[1]);
    if (varying && nc.bevelauto == 0) {
        // The caller's waiting name would be lost under the new key, and the last tilt must stay
        // as it was for the comparison further down.
        const std::string pending = nc.ncfunction;
        const float keptlast = nc.lastbeveltilt;
        function("BEVEL AUTO ON");
        nc.ncfunction = pending;
        nc.lastbeveltilt = keptlast;
        nc.bevelauto = 1;
    }
    if (bevel.bevelmode == 1 && settings.weldprepmode > 0) {
        if (std::fabs(nc.beveltilt) > core.tolerance) {
            // A missing neighbour gives -1, which cannot be taken for role 5.
            auto markerof = [](int16_t n) { return core.DWG1.entitynumberok(n) ? marker(core.DWG1.entities[n]) : -1; };
            // Controls that align in loops leave the key out beside a role 5 entity; the others go
            // by the entity's own role.
            if (!aligninloops(t)) {
                if (m == 1 || m == 3) {
                    function("ALIGN NEXT");
                    nc.alignnext = 1;
                } else if (m == 4) {
                    function("ALIGN LAST");
                    nc.alignlast = 1;
                }
            } else if (m == 1 || (m == 3 && markerof(e.prev) != 5)) {
                function("ALIGN NEXT");
                nc.alignnext = 1;
            } else if (m == 4 && markerof(e.next) != 5) {
                function("ALIGN LAST");
                nc.alignlast = 1;
            }
        } else if (m == 5) {
            function("SKIP BLOCK");
        }
    }
    if (nc.beveltilt < -core.tolerance) {
        nc.negativetilt = 1;
        nc.bevelpath = pth.curpath;
    } else if (nc.beveltilt > core.tolerance) {
        nc.negativetilt = 0;
    }
    if (keepsnegativetilt(t) && std::fabs(nc.beveltilt) < core.tolerance && nc.negativetilt && core.DWG1.entitynumberok(core.NL)) {
        // The head stays a little tilted while a negative bevel is interrupted.
        const float kept = nc.beveltilt;
        // The search answers in nc.beveltilt, so the entity's own value had to be saved first.
        layerbeveltilt();
        nc.beveltilt = std::fabs(nc.beveltilt) < core.tolerance ? static_cast<float>(0.1 * bevelwritersperdegree) : kept;
    }
    std::string key;
    // An unchanged tilt normally ends the work here. The exception is a control with plain
    // switching whose head is still active though both tilts are zero: it gets its off key.
    if (!bevelwritersdiffers(nc.beveltilt, nc.lastbeveltilt)) {
        if (!(switchesbevelplainly(t) && nc.bevelactive && std::fabs(nc.beveltilt) < core.tolerance && std::fabs(nc.lastbeveltilt) < core.tolerance)) {
            nc.bevelpath = pth.curpath;
            return;
        }
        key = "BEVEL OFF";
        nc.bevelactive = 0;
        nc.rotateon = 0;
    } else {
        // The kerf goes out ahead of the key for the new tilt.
        outputkerf();
        const bool plain = !varying && !bevelwriterstransition(e) && startsplainbevel(t);
        if (std::fabs(nc.beveltilt) > core.tolerance) {
            if (!nc.bevelactive && !plain) {
                // The first tilt on an inactive head. Where the control switches plainly or the
                // automatic bevel already runs, the on key is enough; otherwise the automatic key
                // starts the bevel by itself.
                if (switchesbevelplainly(t) || nc.bevelauto == 1 || varying) {
                    key = "BEVEL ON";
                    nc.bevelactive = 1;
                } else {
                    key = "BEVEL AUTO ON";
                    nc.bevelauto = 1;
                }
                nc.bevelstarted = 1;
                if (hasbevelcorner(t)) nc.bevelactive = 1;
            } else if (nc.bevelauto) {
                key = "BEVEL CHANGE";
            } else {
                // Two keys are needed here: the automatic one at once, the on key through the
                // common call below.
                function("BEVEL AUTO ON");
                nc.bevelauto = 1;
                key = "BEVEL ON";
                nc.bevelactive = 1;
                nc.bevelstarted = 1;
            }
        } else if (nc.bevelactive || plain) {
            if (std::fabs(nc.beveltilt) >= bevelwritersperdegree) {
                key = "BEVEL CHANGE";
            } else {
                key = "BEVEL OFF";
                nc.bevelactive = 0;
                nc.rotateon = 0;
            }
        } else if (nc.bevelauto == 1) {
            // Just the automatic bevel is still running, with no active head, so that is what gets
            // switched off.
            key = "BEVEL AUTO OFF";
            nc.bevelstarted = 0;
            nc.bevelauto = 0;
        } else {
            key = "BEVEL CHANGE";
        }
    }
    function(key);
    // A rotation that has come back to zero is switched off once, and the flag keeps it from being
    // repeated.
    if (nc.rotateon && std::fabs(nc.currentbevelrotation) < core.tolerance) {
        function("BEVEL ROTATE OFF");
        nc.rotateon = 0;
    }
    nc.bevelpath = pth.curpath;
}

// Serves controls without bevel commands of their own: rotation first, then tilt. The wanted
// rotation is the fourth head value, which bevelcorner fills for roles 6 and 7.
void bevelrotate() {
    if (!core.DWG1.entitynumberok(core.NL)) return;
    const entityrecord& e = core.DWG1.entities[core.NL];
    nc.beveltilt = e.bevelhead[1];
    nc.currentbevelrotation = e.bevelhead[3];
    // Below one perdegree the head counts as upright.
    if (std::fabs(e.bevelhead[0]) < bevelwritersperdegree && std::fabs(e.bevelhead[1]) < bevelwritersperdegree) {
        function("BEVEL ROTATE OFF");
        nc.rotateon = 0;
        // Both the wanted and the last rotation become zero, so the comparison that follows finds
        // no change and writes no second rotation key.
        nc.currentbevelrotation = 0;
        nc.lastbevelrotation = 0;
    }
    if (bevelwritersdiffers(nc.currentbevelrotation, nc.lastbevelrotation)) {
        if (nc.rotateon) {
            function("BEVEL ROTATE CHANGE");
        } else {
            function("BEVEL ROTATE ON");
            nc.rotateon = 1;
        }
        nc.lastbevelrotation = nc.currentbevelrotation;
    }
    if (bevelwritersdiffers(nc.beveltilt, nc.lastbeveltilt)) {
        outputkerf();
        if (std::fabs(nc.beveltilt) > core.tolerance) {
            // From one tilt to another is a change; from upright it is a start.
            if (std::fabs(nc.lastbeveltilt) >= core.tolerance) {
                function("BEVEL CHANGE");
                nc.bevelstarted = 1;
            } else {
                function("BEVEL ON");
            }
            nc.bevelactive = 1;
        } else if (nc.bevelauto) {
            function("BEVEL AUTO OFF");
            nc.bevelstarted = 0;
        }
        // Taken over once the tilt keys are out, because the choice between change and start needs
        // the old value.
        nc.lastbeveltilt = nc.beveltilt;
        if (nc.bevelactive && std::fabs(nc.beveltilt) < core.tolerance) {
            function("BEVEL OFF");
            nc.bevelactive = 0;
        }
    }
    // Catches a rotation that ends at zero while the entity itself is still tilted.
    if (nc.rotateon && std::fabs(nc.currentbevelrotation) < core.tolerance) {
        function("BEVEL ROTATE OFF");
        nc.rotateon = 0;
    }
}

// True when the move has been written here in pieces, so that it must not be written again; false
// when only keys went out and the move is still to come.
bool bevelchange() {
    if (!core.DWG1.entitynumberok(core.NL)) return false;
    const entityrecord e = core.DWG1.entities[core.NL];
    nc.transitioning = 1;
    const int16_t steps = nc.controlsettings.transitioncount;
    const vector2 move{e.x2 - nc.ncposition.x, e.y2 - nc.ncposition.y};
    // Only a line of some length can be divided. Arcs, moves without length and controls without a
    // transition count get the keys of a normal move.
    if (steps <= 0 || std::hypot(move.x, move.y) < core.tolerance || std::abs(e.kind) != 1) {
        core.tempentity = e;
        bevelautoon();
        nc.transitioning = 0;
        return false;
    }
    const float from = e.bevelhead[0], to = e.bevelhead[1];
    auto change = [&]() {
        // When the tilt started positive, passing through zero leaves a tenth of a degree.
        if (std::fabs(nc.beveltilt) < core.tolerance && from > 0) nc.beveltilt = static_cast<float>(0.1 * bevelwritersperdegree);
        function("BEVEL CHANGE");
    };
    // Fixed before the loop, since nc.ncposition moves on as the pieces are built. A line of 30 in
    // three steps ends its second piece 20 from here.
    const vector2 origin = nc.ncposition;
    for (int16_t i = 1; i <= steps; ++i) {
        // Divided by one more than the steps, so the last share is left for the key after the
        // loop: three steps from 0 to 40 degrees cut at 10, 20 and 30, then the head goes to 40.
        nc.beveltilt = from + i * (to - from) / (steps + 1);
        change();
        // Each piece aims at its own point on the line so that rounding never adds up.
        core.preg = {origin.x + move.x * i / steps - nc.ncposition.x, origin.y + move.y * i / steps - nc.ncposition.y};
        core.qreg = {};
        nc.movekind = 2;
        nc.motionword = "G";
        nc.motionnumber = 1;
        nc.moveprocess = nc.currentprocess;
        buildnc(3);
    }
    nc.beveltilt = to;
    change();
    nc.lastbeveltilt = nc.beveltilt;
    // The whole distance has been covered, so no motion is left in the registers.
    core.preg = {};
    core.qreg = {};
    nc.transitioning = 0;
    return true;
}

void writebevelsetup() {
    if (!core.DWG1.entitynumberok(core.NL)) return;
    bool changed = false;
    // One differing value out of the four is enough to write the whole setup.
    for (std::size_t k = 0; k < 4; ++k) changed = changed || std::fabs(nc.setupheld[k] - nc.setupwritten[k]) >= core.tolerance;
    if (!changed) return;
    const weldjointrecord& w = core.DWG1.entities[core.NL].weldjoint;
    nc.setupheld = {w.z3, w.z2, w.a3, w.a1};
    nc.setupG = w.G;
    nc.setupimpopt = w.ImpOpt;
    function("BEVEL SETUP");
    // Held and written values are now equal, so a repeated call writes nothing until a held one
    // changes.
    nc.setupwritten = nc.setupheld;
}

// Answers in core.answerflag: 1 when an entity after the current one has a tilt, else 0. The
// current entity is not tested itself.
void findbevelahead() {
    core.answerflag = 0;
    if (!core.DWG1.entitynumberok(core.NL) || pth.curpath < 1 || pth.curpath > core.DWG1.pathcount) return;
    const int16_t current = core.NL;
    int16_t e = core.DWG1.entities[current].next;
    // Besides the return to the start, the step limit ends a chain that loops without passing the
    // current entity.
    for (int steps = 0; steps <= core.DWG1.NLS && e >= 1 && core.DWG1.entitynumberok(e) && e != current; ++steps) {
        if (hasbeveltilt(e)) {
            core.answerflag = 1;
            return;
        }
        e = core.DWG1.entities[e].next;
    }
}

// Class 3 processes get the automatic bevel switched on without a look at any tilt.
void startbevelauto() {
    if (processclassof(nc.currentprocess) != 3) return;
    function("BEVEL AUTO ON");
    nc.bevelauto = 1;
}

// Passes on the answer of bevelchange: true means the motion is already out. On every other way it
// is false and the move is still to be written.
bool bevelmovecommands() {
    if (!core.DWG1.entitynumberok(core.NL)) return false;
    const entityrecord& e = core.DWG1.entities[core.NL];
    const int16_t t = settings.currentcontrol;
    if (!hasbevelcommands(t)) {
        core.tempentity = e;
        bevelrotate();
        return false;
    }
    if (bevelwriterstransition(e) && changesattransition(t) && settings.weldprepmode > 0) return bevelchange();
    core.tempentity = e;
    const int m = marker(e);
    if (hasalignmarkers(t)) {
        // A neighbour that does not exist counts as upright.
        auto startoff = [](int16_t n) { return core.DWG1.entitynumberok(n) ? core.DWG1.entities[n].bevelhead[0] : 0.0f; };
        if (m == 6) {
            function("ALIGN NEXT");
        } else if (e.bevelhead[0] >= core.tolerance) {
            // The last alignment belongs where a positive start tilt runs out to upright on an
            // entity of role 4 or 7.
            if ((m == 4 || m == 7) && core.DWG1.entitynumberok(e.next) && e.bevelhead[0] > core.tolerance && e.bevelhead[1] < core.tolerance)
                function("ALIGN LAST");
        } else if (core.DWG1.entitynumberok(e.prev) && core.DWG1.entitynumberok(e.next) && startoff(e.prev) > core.tolerance && startoff(e.next) > core.tolerance) {
            // An entity without a positive start tilt, between two neighbours that have one,
            // prepares the head for the next.
            function("ALIGN NEXT");
        }
    }
    // In mode 2 the automatic keys are left out, and roles 4 and 7 hold them back on the controls
    // named by postponesbevelauto.
    if (settings.weldprepmode != 2 && !postponesbevelauto()) bevelautoon();
    return false;
}

// Changes nothing, so it can be asked at any time about the entity in core.NL; without a valid
// entity nothing is postponed.
bool postponesbevelauto() {
    if (!core.DWG1.entitynumberok(core.NL)) return false;
    const int m = marker(core.DWG1.entities[core.NL]);
    const int16_t t = settings.currentcontrol;
    return (bevelonatmode1(t) || aligninloops(t)) && (m == 4 || m == 7);
}

}  // namespace cnc
