#pragma once
// The nest main loop's shared steps, its menu commands and the routines of other parts of the
// nesting program it calls before they are built. `mainloop` itself is declared in
// neststartup.h.

#include <cstdint>

namespace cnc {

// ---------------------------------------------------------------- shared steps of the loop
void deleteplacement();    // the current placement of the current plate, with its undo snapshot
void quarterturn();        // the current placement a quarter turn clockwise
void drawtrialpart();      // the dragged part at its trial position, collisions marked
void setpierce();          // path settings for the pierce values, entry mode 0 meanwhile
void unfreezeandredraw();  // every plate unfrozen, the nest view drawn again
void nestcontinuation();   // automatic nesting carried onto further plates
void nestfinish();         // the last placement current, the plate stored, trim and extras drawn

// The drawing window's drags: one step per mouse move, the commit when the buttons are up.
void movedragstep();
void turndragstep();
void commitmove();
void committurn();

// ---------------------------------------------------------------- menu commands (`pendingitem`)
void filecutlistcommand();  // menu 1
void nestscommand();        // menu 2
void nestingcommand();      // menu 3, with its before and end steps
void addnewpart();          // nesting > Add New Part
// The nest part data the dialog gave the last of several parts just added, given to each of
// them: their own rotation unless the dialog changed it, and the dialog's quantity unless a
// ship controller or DSTV input keeps each part's own.
void givenewpartsdata(int16_t oldcount, int16_t rotationchanged);
// The parts list window shown modeless with its rows written afresh, or hidden.
void showpartslistwindow(bool shown = true);
void interactivecommand();  // menu 4
void viewcommand();         // menu 5
void outputcommand();       // menu 6
void utilitiescommand();    // menu 7
void flipplacement(int16_t bit);  // Flip X (1) or Flip Y (2) of the current placement
void arraycommand();
// Where the Array command started: the current placement's position and angle.
struct arrayorigin {
    float x = 0, y = 0, angle = 0;
};
void automaticarray(const arrayorigin& from);  // the array plan from the placement, shown and placed
void arrayinbox(const arrayorigin& from);      // automatic arrays in indicated boxes until one is kept
void gasaxepopup();
void bridgepopup();
void autotabnest();
void generateoutput();
// The output just written offered for checking: the plotting program for an NC program, the
// CAD program for a drawing, with the hand-over files written first.
void verifyoutput();

// ---------------------------------------------------------------- of the other nest commands
// Undo ring.
void saveoops();
void emptyoopsring();
void oopsundo();
// Whole-nest commands: `statusflag`, `cancelflag`, `answerflag` as each says.
void startnest();
void newnest();
void clearplacements();
void confirmclearplates();  // statusflag 1 when declined
void reloadparts();
void reusecutparts();
void alreadyoutput();
void lockedpartcheck(int16_t show);  // answerflag 1 when the current placement is locked
void anypartnested();                // answerflag 1 when any cut-list part is nested
void allpartsnested();               // allpartsdone
void editplateincad();
// Placement commands.
void selectpartatpoint();  // pickedplacement and pickflag from the pointer
void gotosequence();
void positiondialog();
void fillcopies(int16_t mode);  // 1 X, 2 Y, 3 X flipped, 4 Y flipped
void neworigin();
void reverseflippedpaths();
void alignparts();
void setgap();
void addpartfromlist();
void placelistpart();
// Sequence and labels.
void resequencemenu(int16_t automatic);
void redrawsequencelabels();
void showsequencelabels();
// Collisions, trim and compaction.
void checkcollisions();
void trimcommand();
void moveallpasses();
// Nest files and output.
void savenest();
void retrievenest();
void nestoutput();
void shownestdata();

}  // namespace cnc
