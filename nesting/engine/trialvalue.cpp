// The trial placement taken in as a value: the engine's trial registers are set here, from what
// the caller hands over, and nowhere outside the engine.
#include "nesting/engine/trial.h"

#include "core/corestate.h"
#include "nesting/engine/enginestate.h"
#include "nesting/engine/nestfit.h"
#include "nesting/engine/nestindex.h"
#include "nesting/engine/nestlists.h"
#include "nesting/engine/nestmodel.h"
#include "nesting/engine/nestrun.h"

namespace cnc {

namespace {

void trialvalueput(const trial& t) {
    eng.n1 = t.part;
    eng.xcd = t.x, eng.ycd = t.y;
    eng.anglenest = t.angle;
    eng.trialflip = t.flip;
}

}  // namespace

trial currenttrial() { return {eng.n1, eng.xcd, eng.ycd, eng.anglenest, eng.trialflip}; }

trial placementtrial(int16_t k) {
    const nestplacementarrays& a = core.nestarrays;
    if (k < 1 || k > a.nplaced || !a.partno.valid(k)) return currenttrial();
    return {a.partno[k], a.placex[k], a.placey[k], a.angle[k], a.flip[k]};
}

trial storedtrial(int16_t p, float angle) {
    const parttablerecord& t = model().parttable;
    if (!t.valid(p)) return {p, 0, 0, angle, 0};
    return {p, t.refx[nestindex::row(p)], t.refy[nestindex::row(p)], angle, 0};
}

void settrial(const trial& t) {
    trialvalueput(t);
    setpartangle();
}

void setcurrenttrial(const trial& t) {
    eng.curpart = t.part;
    settrial(t);
}

void movetrial(float x, float y) { eng.xcd = x, eng.ycd = y; }

void puttrial(float x, float y, float angle) {
    eng.xcd = x, eng.ycd = y;
    eng.anglenest = angle;
}

void shifttrial(float dx, float dy) { eng.xcd += dx, eng.ycd += dy; }

void turntrial(float angle) {
    eng.anglenest = angle;
    setpartangle();
}

void workon(int16_t p) { eng.curpart = eng.n1 = p; }

void selectpart(int16_t p) { eng.curpart = p; }

void settrialpart(int16_t p) { eng.n1 = p; }

void allowcopies(int16_t n) { eng.copiesleft = n; }

void settrialbox(const float box[4]) {
    if (box[0] <= box[2]) eng.trialextents = {box[0], box[1], box[2], box[3]};
    else eng.trialextents = {eng.xcd, eng.ycd, eng.xcd, eng.ycd};
}

void turntrial(float angle, int16_t flip) {
    eng.trialflip = flip;
    turntrial(angle);
}

void placetrial(const trial& t, int16_t notest) {
    setcurrenttrial(t);
    placepart(notest);
}

void placefittingcopy() {
    checkonce();
    if (eng.ifit != 0 && model().irregular != 0 && eng.plateoutlinecount > 0) checkinplate();
    if (eng.ifit == 0) return;
    placepart(0);
    if (core.statusflag == 0) --eng.copiesleft;
}

void mirrortrial(int16_t flip) { eng.trialflip = flip; }

bool addpartrow(int16_t limit) {
    if (eng.partcount == limit) return false;
    ++eng.partcount;
    eng.curpart = eng.partcount;
    return true;
}

void droplastpart() {
    if (eng.partcount > 0) --eng.partcount;
}

void keepstoredparts(int16_t n) { eng.partcount = n; }

void openpartrow(int16_t p) { eng.partcount = eng.curpart = p; }

heldtrial holdtrial() { return {currenttrial(), eng.trialextents, eng.curpart}; }

void restoretrial(const heldtrial& h, bool withpart) {
    trialvalueput(h.at);
    eng.trialextents = h.extents;
    if (withpart) eng.curpart = h.current;
}

void restoretrial(const trial& t) { trialvalueput(t); }

vector2 trialpoint(int16_t part, vector2 at) {
    eng.n1 = part;
    const vector2 kept = core.penpos;
    core.penpos = at;
    nestpoint();
    const vector2 moved = core.penpos;
    core.penpos = kept;
    return moved;
}

bool loadplacementtrial(int16_t k) {
    const nestplacementarrays& a = core.nestarrays;
    if (k < 1 || k > a.nplaced || !a.partno.valid(k)) return false;
    setcurrenttrial(placementtrial(k));
    return true;
}

void settleplacement() {
    changepartlimits();
    eng.curpart = core.nestarrays.partno[model().curnest.curpart];
    setpartentities(0);
}

void countcollisions() {
    const int16_t keptpart = eng.curpart, keptmode = eng.collisionmode;
    eng.curpart = eng.n1;
    eng.collisionmode = 1;
    checkinters();
    eng.collisionmode = keptmode;
    eng.curpart = keptpart;
}

}  // namespace cnc
