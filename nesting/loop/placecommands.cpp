// Interactive commands on single placements of the working plate: picking one by a click,
// jumping to one by its sequence number, typing its position, filling a row or column with
// further copies, choosing the irregular plate's reference corner and reversing the paths of a
// mirrored placement.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "nesting/engine/enginesettings.h"
#include "config/settings.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/intersect.h"
#include "core/pointinput.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/view/entrymoves.h"
#include "nesting/loop/nestcommands.h"
#include "nesting/plates/nestedit.h"
#include "nesting/engine/nestfit.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestmove.h"
#include "nesting/engine/nestrun.h"
#include "nesting/engine/trial.h"
#include "nesting/view/nestview.h"
#include "nesting/plates/plates.h"
#include "nesting/plates/trimline.h"
#include "nesting/bridges/gasaxe.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/loop/loopstate.h"
#include "nesting/plates/platesstate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"
#include "nesting/engine/nestindex.h"

namespace cnc {

namespace {

// Carries out the operator's commands on one placement of the working plate, which
// nest.curnest.curpart names. Picking and sequence jumps change that number; the position commands
// rewrite the placement's row and redraw it. Filling works on the engine's trial part instead,
// shifting or turning it and adding it as a new row each time it goes in. Placements count from 1,
// and helpers such as highlightpart take the current number from the shared state, so the order of
// assignments and calls matters throughout.
nestplacementarrays& placecommandsplaced() { return core.nestarrays; }
// The count used for bounds checks is cut to what the tables can hold: nplaced 12 with room for 10
// gives 10, and a negative count gives 0.
int16_t placecommandsplacedrows() {
    const nestplacementarrays& a = placecommandsplaced();
    return static_cast<int16_t>(std::max(0, std::min({static_cast<int>(a.nplaced), a.partno.capacity(), a.ymax.capacity()})));
}
bool placecommandsinplacements(int k) { return k >= 1 && k <= placecommandsplacedrows(); }
using nestindex::row;

// A part number outside the table has area 0, so it ranks as the smallest when findpartatpoint
// compares areas.
float netarea(int p) {
    const parttablerecord& t = nest.parttable;
    return p >= 1 && row(p) < t.netarea.size() ? t.netarea[row(p)] : 0;
}

// The placement whose entity range holds entity e, 0 none.
int16_t ownerof(int e) {
    const nestplacementarrays& a = placecommandsplaced();
    for (int16_t k = 1; k <= placecommandsplacedrows(); ++k)
        if (e >= a.firstent[k] && e <= a.lastent[k]) return k;
    return 0;
}

// An entity added to the plate drawing (a marker, a point or a text), not a plain outline entity.
bool marked(const entityrecord& e) { return e.block != 0 || e.kind == 0 || e.kind == 3; }

void redrawextras() {
    trimplate();
    if (pth.axecount > 0) addaxetonc();
    if (nest.bridgelist.count > 0) makebridges();
}

// One copy of fillcopies: advance past the trial part, and for the first copy (and the second
// when turning) slide back towards the reference to find the pitch.
bool stepcopy(bool xaxis, int16_t& i, bool turning, int16_t reference, float& pitch, vector2 size) {
    // The step is the trial's own size plus slightly more than the spacing: 200 wide with a
    // spacing of 10 moves 210.01, which keeps rounding from putting the two parts a hair too
    // close.
    if (xaxis) shifttrial(size.x + 1.001f * nest.partspacing, 0);
    else shifttrial(0, size.y + 1.001f * nest.partspacing);
    checkonce();
    // Only the copies that set a pitch are slid back: the first, and when turning also the second,
    // since the two orientations can nest into each other differently. If the trial does not fit,
    // pitch keeps its old value.
    if (eng.ifit != 0 && (i == 0 || (i == 1 && turning))) {
        if (xaxis) moveleft();
        else movedown();
        const nestplacementarrays& a = placecommandsplaced();
        // The pitch is the distance between positions after the slide, not between boxes. With the
        // reference at 100 and the trial stopped at 290 it is 190, less than the 210.01 first
        // stepped when the shapes interlock.
        pitch = xaxis ? eng.xcd - a.placex[reference] : eng.ycd - a.placey[reference];
    }
    // placecopy returns nothing, so a copy counts as placed only if the number of rows has grown.
    const int16_t before = placecommandsplacedrows();
    placecopy();
    if (placecommandsplacedrows() == before) return false;
    ++i;
    return true;
}

void trialsize(vector2& size) {
    plotnestedpart();
    settrialsize();
    size = {eng.trialextents[2] - eng.trialextents[0], eng.trialextents[3] - eng.trialextents[1]};
}

}  // namespace

void findpartatpoint() {
    const nestplacementarrays& a = placecommandsplaced();
    nestloop.pickflag = 0;
    nestloop.pickedplacement = 0;
    const vector2 keptpen = core.penpos;
    const int16_t keptfilter = core.pickfilter;
    core.penpos = nestloop.pickpoint;
    core.pickfilter = 15;
    findnearest(0, 0, 0, 0);
    core.pickfilter = keptfilter;
    core.cancelflag = 0;
    // Entities up to platelastentity belong to the plate itself, and a hit on one of them counts
    // as no placement.
    const int16_t hit = core.pickedentity > nest.platelastentity ? ownerof(core.pickedentity) : int16_t{0};
    core.penpos = keptpen;
    if (hit != 0) {
        nestloop.pickedplacement = hit;
        nest.curnest.curpart = hit;
    } else {
        // No placement's entity was hit, so the click may lie in the open middle of a part. Now
        // the boxes, widened by the tolerance, are searched.
        const float x = nestloop.pickpoint.x, y = nestloop.pickpoint.y, tol = core.tolerance;
        int16_t chosen = 0;
        float firstarea = 0;
        bool firstinside = false;
        for (int16_t k = 1; k <= placecommandsplacedrows(); ++k) {
            if (!(x > a.xmin[k] - tol && x < a.xmax[k] + tol && y > a.ymin[k] - tol && y < a.ymax[k] + tol)) continue;
            // pointinplacementof takes the point from testpoint and answers in answerflag, so the
            // point is set again for each candidate.
            core.testpoint = nestloop.pickpoint;
            pointinplacementof(k, 0);
            const bool inside = core.answerflag != 0;
            // The first box around the click is held even if the point is outside the contour, so
            // a near miss still selects something. For a click inside both a part of area 5000 and
            // a later one of 800 lying in its hole box, the smaller is chosen.
            if (chosen == 0) {
                chosen = k;
                firstarea = netarea(a.partno[k]);
                firstinside = inside;
            } else if (inside && (!firstinside || netarea(a.partno[k]) < firstarea)) {
                chosen = k;
            }
        }
        if (chosen != 0) {
            nestloop.pickedplacement = chosen;
            nest.curnest.curpart = chosen;
        }
    }
    if (nestloop.pickedplacement != 0) nestloop.pickflag = 1;
}

void selectpartatpoint() {
    const int16_t kept = nest.curnest.curpart;
    nestloop.pickedplacement = 0;
    findpartatpoint();
    const int16_t chosen = nestloop.pickedplacement;
    if (chosen != 0 && chosen != kept) {
        // highlightpart acts on the current placement, so the old number returns for one call
        // before the chosen one is fetched and highlighted.
        nest.curnest.curpart = kept;
        highlightpart();
        nest.curnest.curpart = chosen;
        getnestedpart();
        highlightpart();
    } else {
        // A click that finds nothing leaves the previous placement current.
        nest.curnest.curpart = chosen != 0 ? chosen : kept;
    }
    const int16_t k = nest.curnest.curpart;
    // The parts list follows the placement to its part number; the test covers a plate with no
    // current placement.
    if (placecommandsinplacements(k)) nest.partlistrow = placecommandsplaced().partno[k];
    shownestinfo();
}

void gotosequence() {
    const int16_t keptlabels = nest.partnumberlabels;
    core.realreg = nest.curnest.curpart;
    nest.partnumberlabels = 1;
    labelnestedparts();
    uis.plainnumber = 1;
    core.qntext = msg(92, 65, "Sequence number");
    qn(11);
    if (core.cancelflag == 0) {
        const int n = static_cast<int>(std::lround(core.realreg));
        // The typed number is rounded first, so 3.6 means 4. A number outside the placed rows is
        // ignored without a message.
        if (n >= 1 && n <= placecommandsplacedrows() && n <= placecommandsplaced().cutorder.capacity()) {
            highlightpart();
            // The sequence index is built before cutorder is read, because cutorder turns a
            // sequence number into a placement number.
            indexsequence();
            nest.curnest.curpart = placecommandsplaced().cutorder[n];
            getnestedpart();
            highlightpart();
        }
    }
    nest.partnumberlabels = keptlabels;
    if (keptlabels == 0) redrawsequencelabels();
    core.cancelflag = 0;
}

void positiondialog() {
    const int16_t k = nest.curnest.curpart;
    if (placecommandsplacedrows() < 1 || !placecommandsinplacements(k)) return;
    nestplacementarrays& a = placecommandsplaced();
    // The old values are copied before the dialog opens, since comparing them with the row
    // afterwards is the only way this routine learns what was changed.
    const int16_t seq = a.seqno[k];
    const float x = a.placex[k], y = a.placey[k], angle = a.angle[k];
    core.penpos = {x, y};
    core.anglereg = angle;
    refreshmovedpart();
    runposdata();
    const float tol = core.tolerance;
    // The redraw runs only for a real change of place or angle; opening and closing the dialog
    // costs nothing more than a new label.
    if (std::fabs(a.placex[k] - x) > tol || std::fabs(a.placey[k] - y) > tol || std::fabs(a.angle[k] - angle) > tol) {
        redrawextras();
        highlightpart();
        platesroom.eraseflag = 1;
        drawnestextras();
        platesroom.eraseflag = 0;
        highlightnestedpart();
        drawplate();
        getnestedpart();
        drawnestedpart();
        changepartlimits();
        workon(a.partno[k]);
        setpartentities(0);
        highlightpart();
    }
    labelnestedpart();
    // A new sequence number affects more than this placement's own label, so the whole view is
    // refreshed.
    if (a.seqno[k] != seq) {
        refreshnestview();
        highlightpart();
    }
    core.statusflag = 0;
    core.cancelflag = 0;
}

void setpartposition() {
    // The wanted position arrives in shared registers, so it is copied before the first call and
    // written back after the redraw for the caller.
    const float angle = core.anglereg;
    const vector2 p = core.penpos;
    highlightpart();
    const int16_t k = nest.curnest.curpart;
    // After a cancel or an error the row stays as it was, but highlightpart still runs both before
    // and after, which keeps the calls paired.
    if (core.cancelflag == 0 && core.statusflag == 0 && placecommandsinplacements(k)) {
        nestplacementarrays& a = placecommandsplaced();
        highlightnestedpart();
        a.placex[k] = p.x, a.placey[k] = p.y, a.angle[k] = angle;
        getnestedpart();
        drawnestedpart();
        changepartlimits();
        core.anglereg = angle;
        core.penpos = p;
    }
    highlightpart();
}

void placecopy() { placefittingcopy(); }

void fillcopies(int16_t mode) {
    if (mode < 1 || mode > 4) return;
    // Modes 1 and 3 fill along x, 2 and 4 along y; 3 and 4 also turn every second part by half a
    // turn.
    const bool xaxis = mode == 1 || mode == 3, turning = mode == 3 || mode == 4;
    core.statusflag = 0;
    core.cancelflag = 0;
    const int16_t start = nest.curnest.curpart;
    if (!placecommandsinplacements(start)) {
        core.statusflag = 1;
        return;
    }
    nestplacementarrays& a = placecommandsplaced();
    const float a0 = a.angle[start];
    const int16_t f0 = a.flip[start];
    // The copies are of the trial part as it stands, from the start placement's place.
    trial from = placementtrial(start);
    from.part = eng.n1;
    settrial(from);
    partsleft(eng.curpart);
    vector2 size;
    trialsize(size);
    // Nothing left to place is not an error: statusflag stays 0 and the current placement does not
    // change.
    if (eng.copiesleft < 1) return;
    float a1 = a0;
    if (turning) {
        core.anglereg = a0 + core.pi;
        calcangle(2);
        a1 = core.anglereg;
        turntrial(a1);
        trialsize(size);
    }
    int16_t i = 0;
    float p1 = 0, p2 = 0;
    const bool first = stepcopy(xaxis, i, turning, start, p1, size);
    if (first && eng.copiesleft > 0) {
        bool go = true;
        if (turning) {
            turntrial(a0, f0);
            trialsize(size);
            // The second copy is measured from the one just placed, which is the last row, so p2
            // is the step from a turned part to an unturned one.
            go = stepcopy(xaxis, i, turning, placecommandsplacedrows(), p2, size) && eng.copiesleft > 0;
        }
        while (go && eng.copiesleft > 0) {
            float pitch = p1;
            if (turning) {
                // i is the number of copies already in. When turning, copies 1 and 3 take angle a1
                // and pitch p1, copies 2 and 4 take a0 and p2.
                const bool odd = i % 2 == 1;
                core.anglereg = odd ? a0 : a1;
                turntrial(core.anglereg, odd ? f0 : eng.trialflip);
                pitch = odd ? p2 : p1;
            }
            // From here on the known pitch is used without sliding back: a first copy at 290 with
            // pitch 190 is followed by 480 and 670.
            if (xaxis) shifttrial(pitch, 0);
            else shifttrial(0, pitch);
            const int16_t before = placecommandsplacedrows();
            placecopy();
            if (placecommandsplacedrows() == before) break;
            ++i;
        }
    }
    // The last row becomes current, also when no copy went in.
    nest.curnest.curpart = placecommandsplacedrows();
}

void neworigin() {
    if (nest.irregular == 0) return;
    if (nestloop.hidesequencemarks == 1) {
        nestloop.hidesequencemarks = 0;
        refreshnestview();
    }
    platesroom.eraseflag = 1;
    drawcornermarker();
    platesroom.eraseflag = 0;
    const bool rapids = pth.entrytype != 0 || settings.inputfiletype == 0;
    for (;;) {
        uis.strreg2 = msg(26, 19, "New origin");
        core.qntext = msg(26, 18, "Indicate new origin");
        qn(5);
        waitpoint();
        if (core.cancelflag != 0) break;
        const int16_t keptcount = core.DWG1.NLS;
        // The drawing is shortened to the plate's own entities during the search, so a placed part
        // near the click cannot be picked: with 4 plate entities out of 60, only 1 to 4 are seen.
        // The count must be put back before anything else uses the drawing.
        core.DWG1.NLS = std::min(keptcount, nest.platelastentity);
        findnearest(0, 0, 0, 0);
        core.DWG1.NLS = keptcount;
        const int16_t e = core.pickedentity;
        if (core.cancelflag != 0) break;
        if (e < 1) continue;
        if (marked(core.DWG1.entities[e])) {
            core.qntext = msg(92, 55, "Must select plate corner");
            qn(5);
            continue;
        }
        // The rapid is plotted once before the origin changes and once after, with the same
        // arguments. Without a valid first sequence entry, placement 1 is used.
        if (rapids) plotpartrapid(1, placecommandsplaced().cutorder.valid(1) ? placecommandsplaced().cutorder[1] : int16_t{1});
        nest.curnest.originx = core.penpos.x, nest.curnest.originy = core.penpos.y;
        nest.curnest.originset = 1;
        platesroom.platecorner = core.penpos;
        if (rapids) plotpartrapid(1, placecommandsplaced().cutorder.valid(1) ? placecommandsplaced().cutorder[1] : int16_t{1});
        drawcornermarker();
        break;
    }
    qn(2);
    core.cancelflag = 0;
}

void reverseflippedpaths() {
    const int16_t k = nest.curnest.curpart;
    if (!placecommandsinplacements(k) || eng.trialflip == 0) return;
    drawingrecord& d = core.DWG1;
    // Both tag signs are matched, so outer and inner paths of the placement turn together.
    // Direction 1 becomes -1, and a second call would undo the first.
    for (int g = 1; g <= d.pathcount && d.paths.valid(g); ++g)
        if (std::abs(d.paths[g].placementtag) == k) d.paths[g].pathdirection = static_cast<int16_t>(-d.paths[g].pathdirection);
}

}  // namespace cnc
