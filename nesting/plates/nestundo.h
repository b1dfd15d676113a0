#pragma once
// Hand edits of the working plate: the undo ring of plate snapshots, the collision check of all
// plates, the trim line built from the placements, and compacting the plate by moving all parts.

#include <cstdint>
#include <vector>

#include "core/drawing.h"
#include "nesting/dialogs/nestjob.h"
#include "nesting/plates/platesstate.h"

namespace cnc {

// ---------------------------------------------------------------- undo ring

// (initoopsring, declared with the nest window's start-up, sizes the slots from the OOPS
// setting and empties the ring; restartoopsring is declared with the plate store.)
void emptyoopsring();
void saveoops();         // the current plate as the newest snapshot
void oopsundo();         // back to the snapshot before the newest

// ---------------------------------------------------------------- collision check

void checkallplatescommand();
// Every plate checked; outputerror is the number of placements found wrong.
void checkcollisions();
// The current plate's placements that cross another part, and those off the plate.
void checkplatecollisions(int16_t& intersecting, int16_t& offplate);
// Every path of the part store held by a part's path range, within its entity range.
void checkpartstore();

// ---------------------------------------------------------------- trim line
// (inittrimline, getpartbox, calctrimline, calctrimarea, recalcplatetotals, resetnestlists,
// drawnestextras and refreshnestextras are declared with the nest run, the nest lists, the plates,
// the start-up and the trim line.)

void addboxtotrimline();  // the clearance box in platesroom.trimbox into the line
// The last point moved onto the outline entity that crosses its height between it and the
// point before.
void fittrimtop();
// Entity e made the first of the closed chain whose first and last entity are given.
void rotatechainstart(int16_t e, int16_t& first, int16_t& last);
void lockplateoutline();  // outline entities' path numbers -1, so path work passes them by
void freeplateoutline();
void trimcommand();
// The plate cutoff dialog, modal: trim line type, clearance and minimum remnant width.
void platecutoffdialog();

// ---------------------------------------------------------------- move all and jostle

// Compacts the working plate by the nesting menu's item in pendingitem (6 left, 7 down, 8 up,
// 9 right, 10 jostle toward the start corner).
void moveallpasses();

// Of the whole-nest commands: answerflag 1 when the current placement is locked; show non-zero
// also tells the user.
void lockedpartcheck(int16_t show);

}  // namespace cnc
