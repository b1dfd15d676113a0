#pragma once
// What the rest of the program hands the engine: the settings of a run and of an array, each
// set as one value; the pen the trial part is drawn in; and the fit tests run in a collision
// mode of the caller's, the run's own mode kept. The engine keeps each setting in its registers.

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/angles.h"
#include "nesting/engine/nestfit.h"

namespace cnc {

// ---------------------------------------------------------------- the run's settings
// From the parameters dialog, the cut list's header, the diagnostics dialog and the commands.
struct runsettings {
    float plateseparation = 0;  // least gap between a part and the plate outline, mm
    int16_t nointernal = 0;     // "Disable internal nesting"
    int16_t anglecount = 0;     // "Angles in 90" held as angles in 360; 0 means 8
    int16_t setarraydist = 0;   // measure array distances on load: 0 off, 1 on, 2 measuring
    int16_t pathingmode = 0;    // 1 parts are pathed before nesting
    int16_t requiredtotal = 0;  // copies wanted over all parts, 0 none
    int16_t showclock = 0;      // the drawing window's clock runs during a run
    // "SHOW NEST ATTEMPTS": trials for the placements first..last are shown for a pause.
    int16_t showattempts = 0, attemptfirst = 0, attemptlast = 0;
    float attemptpause = 0.1f;  // seconds
    bool operator==(const runsettings&) const = default;
};
runsettings currentrunsettings();
void setrunsettings(const runsettings& s);
// The settings as they stand, changed by `edit` and set again.
template <class Edit>
void changerunsettings(Edit&& edit) {
    runsettings s = currentrunsettings();
    edit(s);
    setrunsettings(s);
}

// ---------------------------------------------------------------- an array's settings
// The plan's pattern and counts as the Array command, its dialog and the fit count set them.
struct arraysettings {
    int16_t mode = 0;                  // 0 run arrays, 1 the Array command, 2 in an indicated area
    std::array<float, 4> window{};     // that area: xmin, ymin, xmax, ymax
    float roomx = 0, roomy = 0;        // room right of and above the trial part, mm
    int16_t rows = 0, columns = 0;
    int16_t triangular = 0;            // staggered grid
    int16_t offsetrows = 0;            // triangular: 1 alternate rows offset, 0 alternate columns
    int16_t ignorecollisions = 0;      // a miss never ends a column early
    int16_t count = 0;                 // copies of the better triangular orientation
    bool operator==(const arraysettings&) const = default;
};
arraysettings currentarray();
void setarray(const arraysettings& s);
template <class Edit>
void changearray(Edit&& edit) {
    arraysettings s = currentarray();
    edit(s);
    setarray(s);
}

// ---------------------------------------------------------------- the parts' own search steps
// The search step of the part in row `r` of the part table, 0 none: its cut-list column.
void setownsearchstep(std::size_t r, int16_t step);
// Every part with a search step of its own takes the run's step.
void spreadsearchstep();

// ---------------------------------------------------------------- plate and totals
// The irregular plate's outline is the plate drawing's first `entities` entities, 0 none.
void setplateoutline(int16_t entities);
void clearnestedtotals();  // placements over all plates and nested copies over all parts: none

// ---------------------------------------------------------------- drawing
// The pen the trial part is drawn in from now on: 0 its entities' own colours.
void setpartpen(int16_t pen);
// The same while the scope lives; the pen as it was when the scope ends, or at end().
class partpenscope {
public:
    explicit partpenscope(int16_t pen);
    ~partpenscope();
    void end();
    partpenscope(const partpenscope&) = delete;
    partpenscope& operator=(const partpenscope&) = delete;

private:
    int16_t keptoverride = 0, keptpen = 0;
    bool ended = false;
};
// The engine's diagnostic drawing ends: every state when `only` is 0, else that state alone.
void enddiagnostics(int16_t only = 0);

// ---------------------------------------------------------------- fit tests in a mode
// How a fit test is run for a caller outside the run; -1 keeps the run's value.
struct fitcheck {
    int16_t collisionmode = -1;  // 1 count every hitting entity, 2 a placed part is moved
    int16_t skipown = -1;        // 1 the current placement is the trial part tested again
    bool quiet = false;          // the engine's diagnostic drawing is off for the test
};
// checkinters (its fit result) and legalposition (whether legal; enclosed) at the trial
// placement in the check's mode. The collision mode and the diagnostic state are the run's again
// afterwards; skipown, like checkinters' own, holds for the one test and is 0 after it.
fitresult checkintersas(const fitcheck& c);
bool legalpositionas(const fitcheck& c);
// pointinnestedpart for the test point against placement `placement`.
void pointinplacementof(int16_t placement, int16_t mode);

}  // namespace cnc
