#pragma once
// The plate store: the working plate saved into its slot and another plate made current, the
// plate navigator, the current placement and its highlight, and the rebuild of plates from
// their placements. Walking all plates: remember curplate, storeplate, then for each plate set
// curplate, selectplate, work, storeplate; restore curplate and selectplate.
// storeplate, selectplate, setplatecontrol, getnestedpart, changepartlimits, highlightpart and
// redrawnest keep their declarations in the headers that had them.

#include <cstdint>

namespace cnc {

struct nestrecord;

// The working plate's gas-axe and bridge rows (kept outside curnest) into a plate record, and
// back from one.
void keepaxeandbridgerows(nestrecord& slot);
void restoreaxeandbridgerows(const nestrecord& slot);

void clearallnests();       // every plate emptied, the store sized again
void rebuildallplates();    // every plate's drawing again from its placements
void rebuildplate();        // the current plate's drawing again from its placements
void loadfirstlistplate();  // irregular plates: the first plate-list outline before the first plate
void clearnestwindow();     // clears the drawing window, persistent drawing on or not
// The working plate (record, placements, lists, drawing) taken back from slot k without
// drawing it; false when k is no plate.
bool restoreplateslot(int k);

// Of the plates, nest names, layout files, parts list and undo ring, called here.
void loadplatefile();
void pickplate(int16_t mode);
void firstplate();
void nestname();
void restorenestedpart(int16_t mode);
void unfreezeall();
void setiscale();
void clearall();
void restartoopsring();

}  // namespace cnc
