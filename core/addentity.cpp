// The add routines every command ends with, and the small geometry around them.

#include "core/addentity.h"

#include <cmath>
#include <string>

#include "core/angles.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/intersect.h"
#include "core/neighbourroutines.h"
#include "core/numbers.h"
#include "core/pointinput.h"
#include "core/registers.h"
#include "core/corestate.h"
#include "core/hooks.h"

namespace cnc {

namespace {

// The drawing window's entity count, except while the nesting program runs its own loop.
void refreshcount() {
    if (core.cadmode != 0 || core.nestmode == 0) hooks().entitynum();
}

// Moves the centre (entxc, entyc) onto the perpendicular bisector of the chord when the two
// ends are not on one radius, keeping the side of the chord it was on.
void matchradii() {
    const float r1 = distanceof(core.entx1 - core.entxc, core.enty1 - core.entyc);
    const float r2 = distanceof(core.entx2 - core.entxc, core.enty2 - core.entyc);
    // Small differences between the two radii are accepted, and the centre stays exactly where the
    // caller put it.
    if (std::fabs(r1 - r2) <= 10000 * core.tolerance) return;
    const float c = distanceof(core.entx1 - core.entx2, core.enty1 - core.enty2);
    // Keeps the start radius if its circle can span the chord. Otherwise r1 is at most half of c,
    // and because r1 + r2 cannot be less than c, r2 is then long enough.
    const float t = 2 * r1 > c ? r1 : r2;
    core.vectorreg = {core.entx2 - core.entx1, core.enty2 - core.enty1};
    calcangle(1);
    const float theta = core.anglereg;
    core.anglereg = -theta;
    rotatevector();
    const float chord = core.vectorreg.x;
    core.vectorreg = {core.entxc - core.entx1, core.entyc - core.enty1};
    core.anglereg = -theta;
    rotatevector();
    // A centre lying exactly on the chord counts as being on the negative side.
    const float side = core.vectorreg.y > 0 ? 1.0f : -1.0f;
    const float half = chord / 2;
    // In the chord's frame the centre sits over the middle at the height given by Pythagoras:
    // radius 5 and chord 8 give half 4 and height 3. The absolute value guards the root against a
    // slightly negative rounding result.
    core.vectorreg = {half, side * std::sqrt(std::fabs(t * t - half * half))};
    core.anglereg = theta;
    rotatevector();
    core.entxc = core.entx1 + core.vectorreg.x;
    core.entyc = core.enty1 + core.vectorreg.y;
}

void writearc(entityrecord& e) {
    // Expects core.ic as 1 or -1 and stores 2 or -2, so the sign keeps the direction of the arc.
    e.kind = static_cast<int16_t>(2 * core.ic);
    e.xc = core.entxc;
    e.yc = core.entyc;
    e.x1 = core.entx1;
    e.y1 = core.enty1;
    e.x2 = core.entx2;
    e.y2 = core.enty2;
}

// Writes the line from penpos by preg into row n; false (statusflag 1) for a zero length.
bool writeline(entityrecord& e) {
    // A kind of 0 is turned into a line, and core.ic stays changed for the caller.
    if (core.ic == 0) core.ic = 1;
    // Returns before the row is touched. The length test covers kind 1 only; a kind of -1 is
    // accepted whatever preg holds.
    if (core.ic == 1 && distanceof(core.preg.x, core.preg.y) < core.tolerance) return false;
    e.kind = core.ic;
    e.x1 = core.penpos.x;
    e.y1 = core.penpos.y;
    // For kind -1 the second pair holds preg itself, not an end point measured from penpos.
    if (core.ic == -1) {
        e.x2 = core.preg.x;
        e.y2 = core.preg.y;
    } else {
        e.x2 = core.penpos.x + core.preg.x;
        e.y2 = core.penpos.y + core.preg.y;
    }
    return true;
}

}  // namespace

void addentity() {
    // Makes the new row the last one, at index NLS; the code below fills that row or takes it
    // back.
    newentity();
    if (core.statusflag != 0) {
        refreshcount();
        return;
    }
    if (!writeline(core.DWG1.entities[core.DWG1.NLS])) {
        core.qntext = "Line zero length - ignored";
        core.errorflag = 1;
        // Takes back the row that newentity added, so a rejected line leaves no half-filled entity
        // at the end of the list.
        --core.DWG1.NLS;
        core.statusflag = 1;
        return;
    }
    // Must come before the bevel values and the layer are set, because it clears both in the new
    // row.
    initentity();
    copybevelvalues();
    core.DWG1.entities[core.DWG1.NLS].layer = core.newlayer;
    refreshcount();
}

void addentity2() {
    if (core.NL < 1 || core.NL > core.DWG1.NLS) return;
    // The line is built in a copy and stored only once accepted, so a rejected one leaves row NL
    // intact. Its layer, bevel values and links survive the change, unlike addarc2, which replaces
    // the first two.
    entityrecord row = core.DWG1.entities[core.NL];
    if (!writeline(row)) {
        core.qntext = "Line zero length - ignored";
        if (hooks().previewbusy() == 0) hooks().qn(5);
        core.errorflag = 1;
        core.statusflag = 1;
        return;
    }
    core.DWG1.entities[core.NL] = std::move(row);
    core.statusflag = 0;
    refreshcount();
}

void addline() {
    // The length is judged by preg, but the end points stored below come from entx1 to enty2. The
    // caller has to keep the two in step.
    if (distanceof(core.preg.x, core.preg.y) < core.tolerance) {
        core.qntext = "Line zero length - ignored";
        hooks().qn(7);
        core.errorflag = 1;
        core.statusflag = 1;
        return;
    }
    newentity();
    if (core.statusflag != 0) return;
    if (core.ic == -1) {
        core.qntext = "Not prepared to add infinite line";
        hooks().qn(7);
        // The row already exists at this point, so it has to be removed again.
        --core.DWG1.NLS;
        core.statusflag = 1;
        return;
    }
    entityrecord& e = core.DWG1.entities[core.DWG1.NLS];
    e.kind = core.ic;
    e.x1 = core.entx1;
    e.y1 = core.enty1;
    e.x2 = core.entx2;
    e.y2 = core.enty2;
    // Nothing is set after this call, so the line is left with an empty layer and zero bevel
    // values, unlike the entities from addentity and addarc.
    initentity();
    refreshcount();
}

void addarc() {
    // May move core.entxc and core.entyc themselves, so the caller finds the corrected centre
    // there afterwards. It also overwrites vectorreg and, through calcangle, anglereg.
    matchradii();
    newentity();
    if (core.statusflag != 0) {
        refreshcount();
        return;
    }
    writearc(core.DWG1.entities[core.DWG1.NLS]);
    initentity();
    copybevelvalues();
    core.DWG1.entities[core.DWG1.NLS].layer = core.newlayer;
    refreshcount();
}

void addarc2() {
    if (core.NL < 1 || core.NL > core.DWG1.NLS) return;
    matchradii();
    entityrecord& e = core.DWG1.entities[core.NL];
    writearc(e);
    // The row takes the current layer and bevel values, while its path, links and marks stay as
    // they were.
    e.layer = core.newlayer;
    for (int k = 0; k < 5; ++k) e.bevelhead[k] = core.entbevel[k];
    core.statusflag = 0;
    refreshcount();
}

void storeworkentity() {
    core.penpos = {core.entx1, core.enty1};
    const int16_t kind = core.ic;
    switch (kind) {
    case 0:
        addpoint();
        break;
    case 2:
    case -2:
        // addarc wants just the direction: a kind of -2 goes in as -1 and writearc doubles it back
        // to -2.
        core.ic = static_cast<int16_t>(kind / 2);
        addarc();
        break;
    case 3:
        hooks().addtextentity();
        break;
    case 1:
    case -1:
        core.preg = {core.entx2 - core.entx1, core.enty2 - core.enty1};
        addentity();
        break;
    default:
        return;
    }
    if (core.DWG1.NLS < 1) return;
    entityrecord& e = core.DWG1.entities[core.DWG1.NLS];
    // addentity and addarc gave the row newlayer; a stored work entity goes back to its own layer.
    // After a failed add the last row is a different entity, so its layer is left alone.
    if (core.statusflag == 0) e.layer = core.entlayer;
    if (kind != 3) e.textno = 0;
}

void copybevelvalues() {
    if (core.DWG1.NLS < 1) return;
    entityrecord& e = core.DWG1.entities[core.DWG1.NLS];
    for (int k = 0; k < 5; ++k) e.bevelhead[k] = core.entbevel[k];
}

// Acts on the last row: 0 clears its bevel values, a valid row number copies that row's, and any
// other number changes nothing.
void copybevelfrom(int16_t n) {
    if (core.DWG1.NLS < 1) return;
    entityrecord& e = core.DWG1.entities[core.DWG1.NLS];
    if (n == 0) {
        for (float& v : e.bevelhead) v = 0;
    } else if (n >= 1 && n <= core.DWG1.NLS) {
        const entityrecord& from = core.DWG1.entities[n];
        for (int k = 0; k < 5; ++k) e.bevelhead[k] = from.bevelhead[k];
    }
}

void resetentities() {
    core.plotlinetype = 1;
    // Setting the count to 0 is what empties the drawing; the rows themselves are not wiped here.
    core.DWG1.NLS = 0;
    core.penpos = {};
    core.refpoint = {};
    hooks().linestyle() = 0;
    core.forceplotflag = 0;
    hooks().gio(16);
    hooks().setpencolour();
}

void circle3points() {
    core.ic = 0;
    core.statusflag = 0;
    core.qntext = "Points identical";
    // s and e are the ends of the arc and t the point between them, which is why the messages
    // number s as 1, t as 2 and e as 3.
    const vector2 s{core.entx1, core.enty1}, e{core.entx2, core.enty2}, t = core.thirdpoint;
    const char* pair = nullptr;
    if (distanceof(e.x - s.x, e.y - s.y) < core.tolerance)
        pair = "1,3 ";
    else if (distanceof(t.x - e.x, t.y - e.y) < core.tolerance)
        pair = "2,3 ";
    else if (distanceof(t.x - s.x, t.y - s.y) < core.tolerance)
        pair = "1,2 ";
    if (pair != nullptr) {
        core.qntext += pair;
        hooks().qn(5);
        core.errorflag = 1;
        core.statusflag = 1;
        return;
    }
    core.qntext.clear();

    // Work in the frame of the chord S->E.
    core.vectorreg = {e.x - s.x, e.y - s.y};
    calcangle(1);
    // The negative angle lays the chord along the x axis. setrotation fixes this turn for both
    // rotatexy calls, and unrotatexy undoes it at the end.
    core.anglereg = -core.anglereg;
    setrotation();
    rotatexy();
    const float c = core.vectorreg.x;
    core.vectorreg = {t.x - s.x, t.y - s.y};
    rotatexy();
    const float u = core.vectorreg.x, v = core.vectorreg.y;
    // v is the height of the middle point over the chord. Besides catching points in a line, this
    // test keeps v from being zero in the division below.
    if (std::fabs(v) < core.tolerance) {
        core.qntext = "Points collinear";
        hooks().qn(5);
        core.errorflag = 1;
        core.statusflag = 1;
        return;
    }
    // A middle point to the left of the chord means that the path from start to end runs
    // clockwise, which is -1.
    core.ic = v > 0 ? -1 : 1;
    // The centre lies on x = c/2 and on the perpendicular bisector of S-T.
    const float k = -u / v;
    // b is where the bisector crosses x = 0. With c = 8 and a middle point at (4, 2), k is -2 and
    // b is 5, so the centre is (4, -3) and the radius 5. With the point at (4, 8), the centre is
    // (4, 3) and the radius is stored as -5.
    const float b = (v - u * k) / 2;
    const vector2 centre{c / 2, (c / 2) * k + b};
    core.radiusreg = distanceof(centre.x, centre.y);
    if (centre.y * v > 0) core.radiusreg = -core.radiusreg;  // the arc is longer than a half circle
    core.vectorreg = centre;
    unrotatexy();
    // centreij is measured from the start point; entxc and entyc below are the same centre in
    // drawing coordinates.
    core.centreij = core.vectorreg;
    core.entxc = s.x + core.centreij.x;
    core.entyc = s.y + core.centreij.y;
}

void arc2points() {
    core.statusflag = 0;
    const vector2 s{core.entx1, core.enty1};
    core.vectorreg = {core.entx2 - s.x, core.enty2 - s.y};
    calcangle(1);
    core.anglereg = -core.anglereg;
    setrotation();
    rotatexy();
    const float c = core.vectorreg.x;
    core.lengthreg = c;
    const float r = core.radius;
    // A radius slightly too short for the chord is let through. The absolute value under the root
    // further down then keeps the centre computable.
    if (2 * r - c < -1000 * core.tolerance) {
        core.qntext = "2xRadius" + numtext(2 * r / hooks().unitfactor()) + " is less than the point separation " + numtext(c / hooks().unitfactor());
        hooks().qn(7);
        hooks().listlines() = 24;
        core.errorflag = 1;
        core.statusflag = 1;
        return;
    }
    core.vectorreg = {core.sidepoint.x - s.x, core.sidepoint.y - s.y};
    rotatexy();
    const float side = core.vectorreg.y > 0 ? 1.0f : -1.0f;
    // The centre lies over the middle of the chord, on the side of sidepoint when arcsign is 1 and
    // opposite when it is -1. Radius 5 and separation 8 put it at (4, 3) or (4, -3) in the chord's
    // frame.
    core.vectorreg = {c / 2, core.arcsign * side * std::sqrt(std::fabs(r * r - c * c / 4))};
    unrotatexy();
    core.entxc = s.x + core.vectorreg.x;
    core.entyc = s.y + core.vectorreg.y;
}

void directangle() {
    core.realreg = core.lastangledeg;
    core.qntext = "Angle (CCW +ve)" + hooks().strreg2();
    hooks().plainnumber() = 1;
    hooks().qn(11);
    // The degrees are kept to be offered next time, while angleresult gets radians: 90 becomes pi
    // / 2.
    core.lastangledeg = static_cast<float>(core.realreg);
    core.angleresult = core.pi * static_cast<float>(core.realreg) / 180;
}

void getangle() {
    // Picking an entity for choices 3 and 4 works through the shared registers, so the caller's
    // entity is saved here and put back at the end on every path, cancelled or not.
    const float cx = core.entxc, cy = core.entyc, r = core.radius, rr = core.radiusreg;
    const int16_t kind = core.ic;
    const vector2 pick = core.pairpick1, pen = core.penpos;
    if (core.lastanglechoice == 0) core.lastanglechoice = 1;
    core.errorflag = 0;
    hooks().defaultanswer() = core.lastanglechoice;
    core.qntext = "Angle%Direct entry/Two sides/Same as/Relative to/";
    hooks().qn(9);
    if (core.cancelflag == 0) {
        core.lastanglechoice = hooks().choicereg();
        switch (hooks().choicereg()) {
        case 1:
            directangle();
            break;
        case 2:
            core.realreg = 0;
            hooks().realreg2() = 0;
            core.qntext = "Sides please, X,Y ";
            hooks().qn(12);
            if (core.cancelflag != 0) break;
            // The two sides form a vector whose direction is the angle, so 1,1 gives 45 degrees.
            core.vectorreg = {static_cast<float>(core.realreg), static_cast<float>(hooks().realreg2())};
            calcangle(1);
            break;
        case 3:
            core.anglereg = 0;
            pickentitydirection();
            break;
        case 4:
            pickentitydirection();
            if (core.cancelflag != 0) break;
            core.qntext = "Selected angle is " + numtext(core.anglereg * 180 / core.pi);
            hooks().qn(5);
            core.errorflag = 1;
            core.realreg = core.lastangleincrement;
            core.qntext = "Increment by angle (CCW +ve)";
            hooks().plainnumber() = 1;
            hooks().qn(11);
            if (core.cancelflag == 0) {
                // The increment is typed in degrees and added to the picked angle in radians: 30
                // on top of a picked 45 gives 75 degrees.
                core.anglereg += static_cast<float>(core.realreg) * core.pi / 180;
                core.lastangleincrement = static_cast<float>(core.realreg);
            }
            break;
        default:
            break;
        }
        // directangle has already set angleresult itself; the other choices leave their angle in
        // anglereg.
        if (hooks().choicereg() >= 2 && hooks().choicereg() <= 4) core.angleresult = core.anglereg;
    }
    core.entxc = cx;
    core.entyc = cy;
    core.radius = r;
    core.radiusreg = rr;
    core.ic = kind;
    core.pairpick1 = pick;
    core.penpos = pen;
}

void pointalong(int16_t n, float d) {
    if (d < core.tolerance || n < 1 || n > core.DWG1.NLS) return;
    core.indexreg = n;
    getentity();
    // Moves the start only if the entity is more than about 1 percent longer than d, so a piece
    // remains: a d of 100 needs a length of at least 101. Otherwise the row stays unchanged
    // without any message.
    if (1.01f * d > core.vectorlength) return;
    entityrecord& e = core.DWG1.entities[n];
    if (core.ic == 1) {
        e.x1 += d / core.vectorlength * core.preg.x;
        e.y1 += d / core.vectorlength * core.preg.y;
    } else if (core.ic == 2 || core.ic == -2) {
        getentitychecked();
        // Distance over radius gives an angle, and the sign of ic makes it follow the direction of
        // the arc.
        const double a = core.startangle + static_cast<float>(core.ic) * d / core.radius;
        e.x1 = core.entxc + core.radius * static_cast<float>(std::cos(a));
        e.y1 = core.entyc + core.radius * static_cast<float>(std::sin(a));
    }
}

void trimentityend(int16_t n, float d) {
    if (d < core.tolerance || n < 1 || n > core.DWG1.NLS) return;
    core.indexreg = n;
    getentity();
    // Looser than the limit in pointalong: d may equal the full length, which brings the end onto
    // the start.
    if (d > core.vectorlength) return;
    entityrecord& e = core.DWG1.entities[n];
    if (core.ic == 1) {
        // Steps back from the end by the share d / length of the line, so a line from 0 to 10 with
        // d = 3 ends at 7.
        e.x2 -= d / core.vectorlength * core.preg.x;
        e.y2 -= d / core.vectorlength * core.preg.y;
    } else if (core.ic == 2 || core.ic == -2) {
        getentitychecked();
        const double a = core.endangle - static_cast<float>(core.ic) * d / core.radius;
        e.x2 = core.entxc + core.radius * static_cast<float>(std::cos(a));
        e.y2 = core.entyc + core.radius * static_cast<float>(std::sin(a));
    }
}

void collectlayers() {
    constexpr int censusroom = 1000;
    core.layercensus.create(censusroom);
    core.layercensuscount = 0;
    // The loop runs on core.NL itself, so a caller's current row is lost; NL ends at NLS + 1.
    for (core.NL = 1; core.NL <= core.DWG1.NLS; ++core.NL) {
        const std::string& name = core.DWG1.entities[core.NL].layer;
        if (name.empty()) continue;
        // Rows are numbered from 1 in order of first appearance: layers A, B, A give A with 2 uses
        // and B with 1.
        int row = 1;
        while (row <= core.layercensuscount && core.layercensus[row].layername != name) ++row;
        if (row <= core.layercensuscount) {
            ++core.layercensus[row].usecount;
        } else if (core.layercensuscount < censusroom) {
            // Once 1000 names are listed, a new name is left out, while names already listed go on
            // being counted.
            ++core.layercensuscount;
            core.layercensus[core.layercensuscount] = {1, name};
        }
    }
    // Trims the table to the rows in use, so its size matches layercensuscount.
    core.layercensus.redim(core.layercensuscount);
}

void initentity() {
    hooks().setcurrentpen(core.defaultcolour);
    if (core.DWG1.NLS < 1) return;
    // Clears the bookkeeping of the last row but leaves its kind, coordinates and textno, so it
    // can run after the geometry is written.
    entityrecord& e = core.DWG1.entities[core.DWG1.NLS];
    e.path = 0;
    e.prev = 0;
    e.next = 0;
    e.erasemark = 0;
    e.role = 0;
    e.block = 0;
    e.layer.clear();
    e.contourmark = 0;
    for (float& v : e.bevelhead) v = 0;
    e.nestmarks[0] = 0;
    e.nestmarks[1] = 0;
    e.weldjoint = weldjointrecord{};
    e.zword = 0;
}

}  // namespace cnc
