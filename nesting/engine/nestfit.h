#pragma once
// Fit and legality of a trial position: the entity intersection test, the contender lists and
// the fit test, the trial part's extents cache, the point tests against a placement or the
// plate, and the legality of a trial position. (legalposition is declared in nestlists.h.)

#include <cstdint>
#include <string>

#include "core/angles.h"

namespace cnc {

struct entityrecord;

// ---------------------------------------------------------------- entity intersection
// The first contender a trial entity comes too near.
struct intersection {
    bool hit = false;
    int16_t type = 0;   // the case that found it
    vector2 at;         // where, in the case's frame
    int16_t tried = 0;  // contenders looked at
};

// A trial entity (nest coordinates) against every contender, kept `partsep` from the placed
// parts and the plate separation from the plate's outline.
intersection checkinter(const entityrecord& trial, float partsep);

// ---------------------------------------------------------------- contenders and fit
// Whether the trial part at its placement keeps its separation and lies over the plate.
struct fitresult {
    bool fits = false;
    int16_t collisions = 0;  // in collision count mode the entities that hit; -1 off the plate
};

void sizecontenderlists();  // both lists emptied, room for the entity capacity
void findcontenders();      // contender and proposed lists of the trial part at its placement
// The fit of the trial part, also kept as the trial's ifit; skipown is cleared.
fitresult checkinters();

// ---------------------------------------------------------------- extents cache
void setpartextents();      // trialextents and DWG1 part width and height of the trial part
void clearextentscache();   // every slot empty
void measureplacement();    // trialextents of part n1 at the trial placement, nothing drawn

// ---------------------------------------------------------------- point tests
// core.testpoint against the current placement: true outside the plate (placement 0), or in
// a part's material. Mode -1 counts the outline only; a positive mode may move the trial Y
// clear of the blocking crossing.
bool pointinnestedpart(int16_t mode);
// The same for placement `placementreg`, answered in answerflag: plate 0 inside, 1 outside; a
// part 1 in its material, 0 outside it.
void pointinplacement(int16_t mode);
void findpointinpart();               // answerflag 1: testpoint moved inside the current placement
bool pointinplate();                  // testpoint inside the irregular plate outline

// ---------------------------------------------------------------- legality
void checktrial();           // ifit 1 only when the trial part fits and is legal
void stepbacktrial();        // one step back when that fits, else the last good position
void savepartposition();     // trial X, Y and angle into the last good position
void restorepartposition();  // and back

// ---------------------------------------------------------------- development aids
// Of the diagnostic states: the trial part drawn in a pen, the pen override put back after;
// a message the operator acknowledges.
void drawtrialpart(int16_t pen);
void debugbox(const std::string& text);

}  // namespace cnc
