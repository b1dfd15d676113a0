// The settings the program hands the engine, copied into the engine's registers and back, and
// the fit tests run in a caller's collision mode.
#include "nesting/engine/enginesettings.h"

#include "core/corestate.h"
#include "nesting/engine/enginehooks.h"
#include "nesting/engine/enginestate.h"
#include "nesting/engine/nestindex.h"
#include "nesting/engine/nestfit.h"
#include "nesting/engine/nestlists.h"

namespace cnc {

// Moves groups of engine registers out to value structs and back, and sets single registers, all
// on the one shared eng. A caller changes one setting by reading its whole group, editing the copy
// and writing it all back, so a field left out of the reading function would come back as its
// default. Changes for one drawing or one fit test go through scope objects, which keep the old
// register values and restore them at their end.
runsettings currentrunsettings() {
    runsettings s;
    s.plateseparation = eng.plateseparation;
    s.nointernal = eng.nointernal;
    s.anglecount = eng.anglecount;
    s.setarraydist = eng.setarraydist;
    s.pathingmode = eng.pathingmode;
    s.requiredtotal = eng.requiredtotal;
    s.showclock = eng.showclock;
    s.showattempts = eng.showattempts;
    s.attemptfirst = eng.attemptfirst;
    s.attemptlast = eng.attemptlast;
    s.attemptpause = eng.attemptpause;
    return s;
}

void setrunsettings(const runsettings& s) {
    eng.plateseparation = s.plateseparation;
    eng.nointernal = s.nointernal;
    eng.anglecount = s.anglecount;
    eng.setarraydist = s.setarraydist;
    eng.pathingmode = s.pathingmode;
    eng.requiredtotal = s.requiredtotal;
    eng.showclock = s.showclock;
    eng.showattempts = s.showattempts;
    eng.attemptfirst = s.attemptfirst;
    eng.attemptlast = s.attemptlast;
    eng.attemptpause = s.attemptpause;
}

arraysettings currentarray() {
    arraysettings s;
    s.mode = eng.arraymode;
    s.window = eng.arraywindow;
    s.roomx = eng.remainingx, s.roomy = eng.remainingy;
    s.rows = eng.arrayrows, s.columns = eng.arraycolumns;
    s.triangular = eng.triangulararray;
    s.offsetrows = eng.offsetrows;
    s.ignorecollisions = eng.ignorecollisions;
    s.count = eng.arraycount;
    return s;
}

void setarray(const arraysettings& s) {
    eng.arraymode = s.mode;
    eng.arraywindow = s.window;
    eng.remainingx = s.roomx, eng.remainingy = s.roomy;
    eng.arrayrows = s.rows, eng.arraycolumns = s.columns;
    eng.triangulararray = s.triangular;
    eng.offsetrows = s.offsetrows;
    eng.ignorecollisions = s.ignorecollisions;
    eng.arraycount = s.count;
}

// The row must already exist in partsearchstep; the vector is not grown here.
void setownsearchstep(std::size_t r, int16_t step) { eng.partsearchstep[r] = step; }

void spreadsearchstep() {
    using nestindex::row;
    for (int p = 1; p <= eng.partcount && row(p) < eng.partsearchstep.size(); ++p)
        if (eng.partsearchstep[row(p)] != 0) eng.partsearchstep[row(p)] = static_cast<int16_t>(eng.searchstep);
}

void setplateoutline(int16_t entities) { eng.plateoutlinecount = entities; }

void clearnestedtotals() {
    eng.nestedtotal = 0;
    eng.partstotal = 0;
}

void setpartpen(int16_t pen) {
    eng.plotoverride = pen != 0 ? 1 : 0;
    // Pen 0 leaves overridepen as it was, since plotoverride at 0 already puts it out of use.
    if (pen != 0) eng.overridepen = pen;
}

// The initialisers read both registers before the body runs, so the pen kept is the one from
// before the change.
partpenscope::partpenscope(int16_t pen) : keptoverride(eng.plotoverride), keptpen(eng.overridepen) { setpartpen(pen); }

partpenscope::~partpenscope() { end(); }

void partpenscope::end() {
    // After an explicit end() the destructor does nothing, so a pen set in between survives.
    if (ended) return;
    eng.plotoverride = keptoverride, eng.overridepen = keptpen;
    ended = true;
}

void enddiagnostics(int16_t only) {
    // With only at 5, a state of 4 stays on and a state of 5 goes to 0.
    if (only == 0 || eng.diagnosticstate == only) eng.diagnosticstate = 0;
}

namespace {

// The mode and diagnostic state of the run, put back when the check ends.
struct fitcheckscope {
    // These initialisers run before the constructor body, so they hold the run's values even when
    // the check overrides them.
    int16_t mode = eng.collisionmode, state = eng.diagnosticstate;
    explicit fitcheckscope(const fitcheck& c) {
        if (c.collisionmode >= 0) eng.collisionmode = c.collisionmode;
        if (c.skipown >= 0) eng.skipown = c.skipown;
        if (c.quiet) eng.diagnosticstate = 0;
    }
    // skipown is not put back here; legalpositionas clears it itself.
    ~fitcheckscope() { eng.collisionmode = mode, eng.diagnosticstate = state; }
    fitcheckscope(const fitcheckscope&) = delete;
    fitcheckscope& operator=(const fitcheckscope&) = delete;
};

}  // namespace

fitresult checkintersas(const fitcheck& c) {
    const fitcheckscope scope(c);
    return checkinters();
}

bool legalpositionas(const fitcheck& c) {
    const fitcheckscope scope(c);
    const bool legal = legalposition();
    // At -1 the caller left skipown alone, so the run's value must stay.
    if (c.skipown >= 0) eng.skipown = 0;
    return legal;
}

void pointinplacementof(int16_t placement, int16_t mode) {
    // The register keeps this placement after the call.
    eng.placementreg = placement;
    pointinplacement(mode);
}

}  // namespace cnc
