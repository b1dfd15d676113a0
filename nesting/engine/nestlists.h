#pragma once
// The engine's side of the nest lists of the working plate: the position transform of a
// placement, placing a part and taking it off, and the small helpers of the placing.
//
// The placements are the rows 1..nplaced of `core.nestarrays`; the plate itself (element 0 of
// the lists) is entities 1..`nest.platelastentity` of DWG1 with the box `eng.platebox`.

#include <cstdint>

#include "core/angles.h"

namespace cnc {

// ---------------------------------------------------------------- position transform
void setnestrotation();   // nestmatrix for `anglereg`; identity below the tolerance
void setpartangle();      // nestmatrix for the trial angle
void nestpoint();         // penpos from part coordinates of part n1 to the trial placement
void nestpointnoflip();   // the same without the mirroring; refuses a part not loaded
void transformentity();   // tempentity from part to nest coordinates
void centrepart();        // the current part drawn at the plate centre, not entered
// Draws workentity (a line or an arc) in the colour given.
void drawentity(int16_t colour);

// Widens box (xmin, ymin, xmax, ymax) by a line's or an arc's ends and the quadrant points the
// arc passes; other kinds by their start.
struct entityrecord;
void widenbox(float box[4], const entityrecord& e);
// A box that any point widens.
void emptybox(float box[4]);

// ---------------------------------------------------------------- the plate
void makerectplate();        // the working plate's rectangle as the first entities of DWG1
void resetplateextents();    // eng.platebox and core.extents from the working plate's size
// The working plate made a rectangle of its size, as the plate's outline and nothing placed on
// it; core.statusflag 0.
void loadrectangleplate();

// ---------------------------------------------------------------- nest lists
void placepart(int16_t notest);         // 0 test the trial placement first; statusflag 1 not placed
void enterpart();                       // a new placement from the trial registers
void setpartentities(int16_t append);   // 1 add a new placement's entities, 0 move the current one's
void addnestentity();                   // tempentity appended to DWG1, owner the placed count
void updatenestentity();                // geometry of entity `entityindex` from tempentity
void addpartpaths();                    // the part's paths appended for the new placement
void setplatepartcount();               // the plate-list row's parts-placed value
void addparttotals(int16_t copies);     // plate totals changed by that many copies of part n1
void addparttotals(int16_t copies, int16_t p);  // the same for part p
void clearnestlists();                  // totals and plate lists emptied
void unplacelastpart();                 // the last (trial) placement taken off
void changepartlimits();                // trial registers into the current placement
// The part store's placed count, mirrored where the paths read it.
int16_t placedcount();
void setplacedcount(int16_t n);

// Services the placing uses.
bool legalposition();     // the trial placement is legal
// The current part's box is within `percent` (at least 2) of part `previous`'s, or is that part.
bool checkpartalike(int previous, float percent);
void sortpartsbysize();   // sortorder: largest first
void pathboxes();         // boxes of the inner contours of placement curpart

void rotateworkentity(vector2 centre);  // workentity about centre by core.rotmatrix

// ---------------------------------------------------------------- helpers
void pointinpart();        // answerflag 1: testpoint lies inside part curpart
void pointinpart(int16_t p);  // the same for part p
void sortcrossings();      // crossing list ascending by Y
void hitrapid();           // answerflag 1: the second point register lies on the current rapid
bool checkholereuse();     // the hole list stays for the next part
void countnestedparts();   // nestedtotal = placements of all plates
void totalnestedparts();   // partstotal = nested copies of all parts

}  // namespace cnc
