#pragma once
// Commands on the nest as a whole, parts-list changes carried into the plates, the interactive
// placement commands (picks, sequence jumps, positions, rows of copies, the reference corner,
// align and set gap), the cutting sequence with its labels, and resequencing.
// Results go through statusflag, cancelflag and answerflag.

#include <cstdint>

namespace cnc {

// ---------------------------------------------------------------- whole nest
void startnest();
void newnest();
void clearplacements();      // every plate emptied; the plate outline stays in the drawing
void confirmclearplates();   // statusflag 1 when the operator declines
void reloadparts();
void reusecutparts();
void markplateused();        // the working plate's placements x torches taken from required
void alreadyoutput();
void lockedpartcheck(int16_t show);  // answerflag 1: the current placement is locked
void anypartnested();        // answerflag 1: some part is nested
void allpartsnested();
void setanswer();
void editplateincad();

// ---------------------------------------------------------------- parts-list changes
void removestoredpart();     // part nest.parttoremove out of DWG2 and the part table
void removenestedcopies(int16_t n);
void updatepartallplates();
void updatepartonplate();
void addpartfromlist();
void placelistpart();

// ---------------------------------------------------------------- interactive placement
void selectpartatpoint();
void findpartatpoint();      // nestloop.pickedplacement, nestloop.pickflag from nestloop.pickpoint
void gotosequence();
void positiondialog();
void setpartposition();      // the current placement to penpos and anglereg
void fillcopies(int16_t mode);
void placecopy();
void neworigin();
void reverseflippedpaths();

// ---------------------------------------------------------------- align and set gap
void alignparts();
void linenormal(int16_t placement);  // anglereg: the normal of the picked line
int16_t partofentity();              // owner placement of core.NL, -1 none
void turnbyalign();
void setgap();
void pickentitypoint();

// ---------------------------------------------------------------- sequence and labels
void changesequence();       // the current placement to sequence nest.newsequence
void plotpartname();         // declared also in nesting/output/plateparts.h
void resequencemenu(int16_t reuse);
void resequenceplate();
void resequenceparts();
void showsequencelabels();
void redrawsequencelabels();
void relabelchosenparts();
void drawchosenpart();
void containsunsequenced();  // answerflag 1: a free placement lies inside the current one

// ---------------------------------------------------------------- of other parts of the program
void saveoops();             // an undo snapshot of the working plate
void runposdata();           // the part position dialog, modal
void runnestparms();         // the nest parameters dialog, modal
void freezeplate();          // the working plate frozen, every placement locked
void editincad();            // the plate handed to the CAD program
void setntotalparts();       // the parts list's total from the required quantities
void setalldata();           // the parts grid reloaded
void getonepart();           // one part chosen in the parts list; cancelflag on Cancel
void addkb();                // the part-number register placed at the trial position
void makebridges();          // the plate's bridges applied again

}  // namespace cnc
