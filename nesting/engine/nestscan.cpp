// The start-position scan: columns from the left, rows from the bottom, at each legal start the
// part's angles and flips in turn; the first that fits is placed. No scoring: the order decides.
#include <algorithm>
#include <cmath>

#include "nesting/engine/enginehooks.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "nesting/engine/nestlists.h"
#include "nesting/engine/nestrun.h"
#include "core/corestate.h"
#include "nesting/engine/enginestate.h"
#include "nesting/engine/nestmodel.h"
#include "nesting/engine/nestindex.h"

namespace cnc {

namespace {

using nestindex::row;

// Moves a start position over the plate and tries the current part there until it fits, the
// positions run out or the operator pauses. setsearchsteps sets how far the position moves and
// setangleset which angles are tried, both from the trial size and the part's rotation option and
// shape class. scanpart then works as a state machine on xcd, ycd and angleindex, with its stage
// counters in eng.nestrunstate. After a placement it chooses the next part itself, so curpart may
// differ when it returns. Free spots found on the way are kept as holes and can replace the column
// and row positions for a later part.
float nestscanpartw() { return core.DWG1.partwidth; }
float nestscanparth() { return core.DWG1.partheight; }

int16_t nestscanrotation() {
    const parttablerecord& t = model().parttable;
    return t.valid(eng.curpart) ? t.rotoption[row(eng.curpart)] : 0;
}

float nestscanshapeclass() {
    const parttablerecord& t = model().parttable;
    return t.valid(eng.curpart) ? t.shapeclass[row(eng.curpart)] : 0;
}

// The class is held as a float and is matched to within half a unit. An invalid curpart reads as
// class 0.
bool isclass(float c) { return std::fabs(nestscanshapeclass() - c) < 0.5f; }

// The flag is read after each round of events, because a handler run by pumpevents can set it.
bool paused() {
    enghooks().pumpevents();
    if (model().pauseflag != 0) return true;
    enghooks().pumpevents();
    return model().pauseflag != 0;
}

int partentitycount() {
    const parttablerecord& t = model().parttable;
    if (!t.valid(eng.curpart)) return 0;
    return t.dwglast[row(eng.curpart)] - t.dwgfirst[row(eng.curpart)] + 1;
}

// The trial angle of the angle index, in [0, 2 pi).
void angleofindex() {
    // With an increment of a quarter turn, index 3 gives 270 degrees and index 4 comes back to 0.
    double a = eng.angleindex * static_cast<double>(eng.angleincrement);
    const double twopi = 2 * 3.14159265358979323846;
    a = std::fmod(a, twopi);
    if (a < 0) a += twopi;
    // The last index of a full turn stands for 360 degrees, which is the start angle again.
    if (a > twopi - core.tolerance) a = 0;
    eng.anglenest = static_cast<float>(a);
}

}  // namespace

// Needs the trial size of curpart in place. The step is at least the shorter side plus the spacing
// before it is divided. A 100 by 40 part with spacing 5 and option 0 has q = 13, so the step is
// 45, then 22.5 on an empty plate or 9 once parts are placed. A positive partsearchstep entry
// replaces the 2 or 5 as divisor.
void setsearchsteps() {
    const float w = nestscanpartw(), h = nestscanparth(), s = model().partspacing;
    const float l = model().curnest.platelength, wp = model().curnest.platewidth;
    eng.smallpartflag = l > 0 && wp > 0 && std::fabs(w / l) < 0.05f && std::fabs(h / wp) < 0.05f ? 1 : 0;
    eng.largepartflag = l > 0 && wp > 0 && (w / l > 0.7f || h / wp > 0.7f) ? 1 : 0;
    eng.thinflag = h > 0 && w / h < 0.2f ? 1 : 0;
    float q = 0;
    const int16_t rot = nestscanrotation();
    if (rot == 0) {
        q = h / 5 + s;
    } else if (rot >= 1 && rot <= 3) {
        if (isclass(3) && eng.firstpartmode == 0) q = h / 5 + s;
        else q = eng.thinflag != 0 ? h / 4 + s : (h + s) / 4 + s;
    } else {
        q = std::min(w, h) / 4 + s;
    }
    if (eng.smallpartflag != 0) q = h + s;
    if (model().irregular != 0 && !model().curnest.platename.empty() && eng.largepartflag != 0) q /= 2;
    float step = std::max(std::min(w, h) + s, q);
    sizerunlists();
    const int16_t own = model().parttable.valid(eng.curpart) ? eng.partsearchstep[row(eng.curpart)] : 0;
    if (own > 0) step /= own;
    else step /= placedcount() == 0 ? 2 : 5;
    eng.searchstep = step;
}

// anglesteps is the last index, not the number of angles: one step of 180 tries 0 and 180 degrees,
// three steps of 90 try four angles. Zero steps leave the start angle alone.
void setangleset() {
    if (eng.anglecount == 0) eng.anglecount = 8;
    const int16_t rot = nestscanrotation();
    const bool turns = isclass(0) || isclass(1);
    float range = 0;
    int16_t n = 0;
    float increment = 0;
    if (rot >= 0 && rot <= 3) {
        if (turns && rot == 1) n = 1, increment = 180;
        else if (turns && rot == 2) n = 1, increment = 90;
        else if (turns && rot == 3) n = 3, increment = 90;
        range = n * increment;
    } else {
        // With 8 angles class 0 turns by 45 degrees and class 1 by 22.5 over a half turn; class 2
        // takes 22.5 over a quarter turn. Classes 1 and 2 stay at one angle while firstpartmode is
        // set.
        if (isclass(0)) range = 360, n = eng.anglecount;
        else if (isclass(1) && eng.firstpartmode == 0) range = 180, n = 8;
        else if (isclass(2) && eng.firstpartmode == 0) range = 90, n = 4;
        increment = n > 0 ? range / n : 0;
    }
    eng.anglesteps = n;
    eng.anglerange = range;
    eng.angleincrement = increment * 3.14159265f / 180;
}

// Tells the scan whether turning the part would shorten the side it is about to use. The caller
// loads realreg first and reads it back only when answerflag is 1. For an 80 by 30 part that may
// turn, 80 comes back as 30; with options 0 and 1 or classes 2 and 3 the value is left alone.
void checklongpart() {
    core.answerflag = 0;
    const int16_t rot = nestscanrotation();
    if (isclass(2) || isclass(3) || rot == 0 || rot == 1) return;
    const float g = static_cast<float>(core.realreg), w = nestscanpartw(), h = nestscanparth();
    if (h < g) {
        core.answerflag = 1;
        core.realreg = h;
    } else if (w < g) {
        core.answerflag = 1;
        core.realreg = w;
    }
}

void setlargepartstart() {
    core.answerflag = 0;
    const float w = nestscanpartw(), h = nestscanparth(), l = model().curnest.platelength, wp = model().curnest.platewidth;
    if (l > 0 && w / l > 0.8f) {
        eng.xcd = l / 4;
        eng.ycd = wp - w / 2 - model().partspacing;
    } else if (wp > 0 && h / wp > 0.8f) {
        eng.xcd = w / 2 + eng.platespacingrun;
        eng.ycd = h / 2 + eng.platespacingrun;
    } else {
        return;
    }
    // This start gets a single angle. The scan's next column calls setangleset, which brings the
    // normal set back.
    eng.anglesteps = 0;
    core.answerflag = 1;
}

// Moves the start up past the copy just placed. With height 40 and spacing 5, options 1 and 3
// normally move 36; otherwise class 1 moves 25, classes 2 and 3 move 45, and class 0 stays where
// it is.
void advanceafterplace() {
    const int16_t rot = nestscanrotation();
    const float h = nestscanparth(), s = model().partspacing;
    if ((rot == 1 || rot == 3) && !(isclass(3) && eng.firstpartmode == 0)) {
        eng.ycd += 0.9f * h;
        return;
    }
    if (isclass(1)) eng.ycd += h / 2 + s;
    else if (isclass(2) || isclass(3)) eng.ycd += h + s;
}

// Tries whether a part that already fits could drop into a lower gap a little to the right. For an
// 80 by 50 part it shifts 10 and keeps the result only if the part then falls by more than 10.
void finalnudge() {
    const parttablerecord& t = model().parttable;
    if (placedcount() == 0 || !t.valid(eng.curpart) || eng.curpart > eng.partcount) return;
    const float keptx = eng.xcd, kepty = eng.ycd;
    eng.xcd += t.extlength[row(eng.curpart)] / 8;
    checktrial();
    if (eng.ifit != 0) {
        movedown();
        if (eng.trieddown != 0 && kepty - eng.ycd > 0.2f * t.extwidth[row(eng.curpart)]) {
            moveleft();
            eng.ifit = 1;
            return;
        }
    }
    // The trial tests ran at the shifted position, so the extents must be rebuilt for the old one.
    // ifit goes back to 1 because that position had already passed.
    eng.xcd = keptx;
    eng.ycd = kepty;
    setpartextents();
    eng.ifit = 1;
}

void checkarrayangle() {
    eng.arrayangleok = 0;
    const float tol = core.tolerance, a = std::fabs(eng.anglenest);
    if (a < tol) {
        eng.arrayangleok = 1;
        return;
    }
    // Counts quarter turns; the tolerance lets an angle just short of a full quarter still count.
    // 180 degrees gives k = 2 and allows arrays, 90 gives 1 and allows them for class 2, and 45
    // gives a fraction, which sets k to 0.
    const float q = (a + tol) / (3.14159265f / 2);
    int k = static_cast<int>(q);
    if (q - k > tol) k = 0;
    if (k == 4) {
        k = 0;
        eng.anglenest = 0;
        setpartangle();
    }
    if (k == 2 || (isclass(2) && k != 0)) eng.arrayangleok = 1;
}

scanend scanpart(int16_t mode) {
    auto& r = eng.nestrunstate;
    // The usual path is column, row, rowtest, legal, angle. A rejected start goes back to row, or
    // to column while holes are being used, since column fetches the next hole.
    enum class at { start, column, row, rowtest, legal, angle, nextpart };
    at step = at::start;
    const float tol = core.tolerance;
    for (;;) {
        // The sizes are read again on every turn, because a new angle or a new part changes the
        // trial width and height.
        const float w = nestscanpartw(), h = nestscanparth(), l = model().curnest.platelength, wp = model().curnest.platewidth;
        const float s = model().partspacing, p = eng.plateseparation, sr = eng.spacingrun, pr = eng.platespacingrun;
        switch (step) {
        case at::start: {
            r.columnstarted = r.rowstarted = 0;
            float x0 = w;
            if (w > l / 2) {
                core.realreg = w;
                checklongpart();
                // A wide part that may turn starts nearer the edge: 60 by 20 on a plate 100 long
                // with a gap of 2 starts at 12 instead of 32.
                if (core.answerflag != 0) x0 = static_cast<float>(core.realreg);
            }
            eng.xcd = x0 / 2 + pr;
            r.columnstage = r.rowstage = 0;
            eng.angleindex = 0;
            eng.currenthole = 0;
            setlargepartstart();
            if (core.answerflag != 0) {
                step = at::angle;
                break;
            }
            // Holes met while scanning an earlier part serve a part of a like step.
            if (eng.holemode != 0) compactholes();
            // A probe is normally half a step, so stored holes serve steps from three quarters of
            // the earlier step up to the same size: probe 10 suits steps 15 to 20. For other steps
            // the list is emptied and collected anew.
            if (eng.holecount > 0 && eng.searchstep >= 1.5f * eng.probesize && eng.searchstep <= 2 * eng.probesize) {
                eng.holemode = 2;
            } else {
                eng.probesize = eng.searchstep / 2;
                eng.holecount = 0;
            }
            eng.probehalf = eng.probesize / 2;
            eng.currenthole = 0;
            step = at::column;
            break;
        }
        case at::column: {
            enghooks().pumpevents();
            if (eng.progressbars != 0 && l > tol) enghooks().progress(static_cast<int>(std::clamp(eng.xcd * 100 / l, 0.0f, 100.0f)));
            // Holes come into play once more than five placements exist. Mode 1 collects them
            // during the scan and mode 2 works through the stored ones.
            if (placedcount() > 5) {
                if (eng.holemode == 0 || (eng.xcd > eng.holereference.x && eng.ycd > eng.holereference.y)) {
                    eng.holemode = 1;
                    eng.probesize = eng.searchstep / 2;
                    eng.probehalf = eng.probesize / 2;
                } else if (eng.holemode == 2) {
                    // The hole has already set the trial position, so the column and row starts
                    // are bypassed. When none is left, the normal scan resumes in mode 1.
                    if (nexthole() == 0) {
                        step = at::rowtest;
                        break;
                    }
                    eng.holemode = 1;
                }
            } else {
                eng.holemode = 0;
            }
            r.rowstage = 0;
            eng.angleindex = 0;
            if (r.columnstarted != 0) eng.xcd += eng.searchstep;
            else r.columnstarted = 1;
            if (eng.xcd > l - w / 4 - p) {
                core.realreg = w;
                checklongpart();
                if (core.answerflag != 0 && l - static_cast<float>(core.realreg) / 4 - p > eng.xcd) {
                    step = at::angle;
                    break;
                }
                // Past the right limit the scan gets last chances before it gives up: a column
                // flush with the right edge, the same column starting from the second angle, then
                // the unturned part in the top right corner. On a plate 1000 long, width 100 and
                // gap 5 put the flush column at 945.
                bool toangle = false;
                switch (r.columnstage) {
                case 0:
                    eng.xcd = l - w / 2 - pr;
                    r.columnstage = 1;
                    break;
                case 1:
                    eng.xcd = l - w / 2 - pr;
                    if (eng.smallpartflag == 0) eng.angleindex = 1;
                    r.columnstage = 2;
                    break;
                case 2:
                    if (eng.smallpartflag == 0) {
                        eng.angleindex = 0;
                        eng.anglenest = 0;
                        eng.trialflip = 0;
                        setpartangle();
                        setpartextents();
                        eng.xcd = l - nestscanpartw() / 2 - pr;
                        eng.ycd = wp - nestscanparth() / 2 - pr;
                        toangle = true;
                    } else {
                        eng.xcd = l - w / 2 - pr;
                    }
                    r.columnstage = 3;
                    break;
                default:
                    return scanend::noplace;
                }
                if (toangle) {
                    step = at::angle;
                    break;
                }
            }
            float y0 = h;
            core.realreg = h;
            checklongpart();
            if (core.answerflag != 0) y0 = static_cast<float>(core.realreg);
            eng.ycd = y0 / 2 + pr;
            r.rowstarted = 0;
            // Set up again for each column, because setlargepartstart may have cut the steps to 0.
            setangleset();
            step = at::row;
            break;
        }
        case at::row:
            enghooks().pumpevents();
            if (r.rowstarted != 0) eng.ycd += eng.searchstep;
            else r.rowstarted = 1;
            step = at::rowtest;
            break;
        case at::rowtest: {
            if (model().pauseflag != 0 || paused()) return scanend::stopped;
            // Sets how near the top edge a start may lie. With plate width 100 and part height 40,
            // classes 1 and 2 may go up to 80 and the others up to 90, from where a trial can
            // still turn or move into place.
            const float d = isclass(1) || isclass(2) ? 2.0f : 4.0f;
            step = at::legal;
            if (eng.ycd > wp - h / d) {
                core.realreg = h;
                checklongpart();
                if (core.answerflag != 0 && wp - static_cast<float>(core.realreg) / d > eng.ycd) {
                    step = at::angle;
                    break;
                }
                // Above the limit, the row flush with the top edge is set twice before the scan
                // may leave the column.
                if (r.rowstage == 0) {
                    eng.ycd = wp - h / 2 - pr;
                    r.rowstage = 1;
                } else if (r.rowstage == 1) {
                    eng.ycd = wp - h / 2 - pr;
                    r.rowstage = 2;
                } else if (eng.ycd > wp - w / d) {
                    // The column state compares ycd with the hole reference before it sets its own
                    // start, so the old top position must not remain here.
                    eng.ycd = h / 2 + sr;
                    step = at::column;
                }
            }
            break;
        }
        case at::legal:
            if (!legalposition()) {
                if (eng.holemode == 2) {
                    markcurrenthole();
                    step = at::column;
                } else {
                    // With option 0 an illegal start is given up at once; with other options the
                    // angles are still tried there.
                    step = nestscanrotation() == 0 ? at::row : at::angle;
                }
                break;
            }
            step = at::angle;
            if (eng.holemode != 0 && (partentitycount() > 1 || eng.holemode == 1)) {
                if (eng.probesize < tol) {
                    eng.probesize = eng.searchstep / 2;
                    eng.probehalf = eng.probesize / 2;
                }
                // One small square is tested before the angles: if it touches something, the start
                // is dropped without a full trial. In mode 1 a clear square is also stored as a
                // hole for later parts.
                probehole();
                if (eng.intersectionflag != 0) {
                    eng.ifit = 0;
                    if (eng.holemode == 2) {
                        markcurrenthole();
                        step = at::column;
                    } else {
                        step = at::row;
                    }
                    break;
                }
                if (eng.holemode == 1) addhole();
            }
            break;
        case at::angle: {
            if (paused()) return scanend::stopped;
            // The flush column may start at index 1 even for a part with a single angle, which has
            // to fall back to index 0.
            if (eng.angleindex > eng.anglesteps) eng.angleindex = 0;
            angleofindex();
            if (r.flipsequence == 0) eng.trialflip = 0;
            // The order matters: the extents depend on the angle, and the trial depends on the
            // extents.
            setpartangle();
            eng.n1 = eng.curpart;
            setpartextents();
            placetrialpart();
            enghooks().pumpevents();
            if (model().pauseflag != 0) {
                // Paused right after a trial: the last placement is the one shown selected.
                model().curnest.curpart = placedcount();
                return scanend::stopped;
            }
            if (eng.ifit != 0) {
                // The sequence starts over, but trialflip keeps the flip that fitted so that the
                // placement below is made with it.
                if (r.flipsequence != 0) r.flipsequence = 1;
                else eng.trialflip = 0;
                checkarrayangle();
                bool arrayed = false;
                if (eng.arrayangleok != 0) {
                    const parttablerecord& t = model().parttable;
                    // Sets how many copies must be exceeded before an array is worthwhile: with 3
                    // left, a part with a boundary is arrayed and one without is placed singly.
                    r.arrayminimum = t.boundary[row(eng.curpart)] != 0 ? 1 : 3;
                    partsleft(eng.curpart);
                    if (eng.arrayallowed != 0 && r.arrayminimum < eng.copiesleft && eng.setarraydist != 0) {
                        setremainingroom();
                        arraypart();
                        calcarraycounts();
                        setuparray();
                        placearray();
                        arrayed = true;
                        if (core.statusflag != 0) return scanend::stopped;
                    }
                }
                if (!arrayed) {
                    finalnudge();
                    placepart(0);
                    // A placement the nest lists refuse ends the plate: at their capacity no
                    // later copy can be entered either.
                    if (core.statusflag != 0) {
                        core.statusflag = 1;
                        return scanend::stopped;
                    }
                    if (eng.holemode == 2) markcurrenthole();
                    repeatinsideparts();
                }
                // The next copy starts from a new position, so the top row, and the right edge if
                // it was used up, become available again.
                if (r.columnstage > 2) r.columnstage = 0;
                r.rowstage = 0;
                step = at::nextpart;
                break;
            }
            // A part that may not turn has one angle, the last: its flips are tried there before
            // the angles end, or "Allow part flip" would never flip it.
            const bool flipsleft = eng.anglesteps == 0 && isclass(0) && (r.flipsequence == 1 || r.flipsequence == 2);
            if (eng.angleindex == eng.anglesteps && !flipsleft) {
                if (eng.anglesteps == 0 && r.flipsequence == 3) {
                    eng.trialflip = 0;
                    r.flipsequence = 1;
                }
                eng.angleindex = 0;
                if (model().pauseflag != 0 || core.statusflag != 0) return scanend::stopped;
                if (eng.holemode == 2) {
                    markcurrenthole();
                    step = at::column;
                } else {
                    step = at::row;
                }
                break;
            }
            // For class 0 with flips allowed, each pass through here changes one thing: index 0 is
            // tried with flip 0, then 1, then 2, before index 1 starts with flip 0 again. Other
            // parts go straight to the next angle.
            if (!isclass(0) || r.flipsequence == 0) {
                ++eng.angleindex;
            } else if (r.flipsequence == 1) {
                eng.trialflip = 1;
                r.flipsequence = 2;
            } else if (r.flipsequence == 2) {
                eng.trialflip = 2;
                r.flipsequence = 3;
            } else {
                eng.trialflip = 0;
                r.flipsequence = 1;
                ++eng.angleindex;
            }
            break;
        }
        case at::nextpart: {
            if (r.pendingrotation != 0) {
                r.pendingrotation = 0;
                parttablerecord& t = model().parttable;
                if (t.valid(eng.previouspart)) t.rotoption[row(eng.previouspart)] = 5;
            }
            choosenextpart(mode);
            if (eng.curpart == 0) return scanend::nextpart;
            // A further copy of the same part goes on from where the last one was placed. A
            // different part is set up and scanned from the start corner, unless checkholereuse
            // reports that the scan can continue from the present position.
            if (eng.curpart != eng.previouspart) {
                setuptrialpart();
                if (core.statusflag != 0) {
                    // Cleared so that nestrun sees a part to skip and not a failed run.
                    core.statusflag = 0;
                    return scanend::setupfailed;
                }
                r.columnstage = 0;
                if (placedcount() > 0) eng.firstpartmode = 0;
                setangleset();
                if (!checkholereuse()) {
                    parttablerecord& t = model().parttable;
                    if (t.rotoption[row(eng.curpart)] == 5) {
                        t.rotoption[row(eng.curpart)] = 1;
                        r.pendingrotation = 1;
                        // The set worked out above was for option 5 and has to be replaced by the
                        // one for option 1.
                        setangleset();
                    }
                    r.flipsequence = t.flipok[row(eng.curpart)] > 0 ? 1 : 0;
                    step = at::start;
                    break;
                }
            }
            advanceafterplace();
            step = at::rowtest;
            break;
        }
        }
    }
}

}  // namespace cnc
