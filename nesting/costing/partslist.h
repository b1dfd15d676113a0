#pragma once
// The parts list window `fulldata` (its form is in nesting/view/nestview.h) and the list operations
// the rest of the nesting program calls. `setalldata`, `getonepart` and `addkb` are declared in
// nesting/loop/nestcommands.h, `clearall` and `setiscale` in nesting/plates/platestore.h, `setntotalparts`
// in nesting/dialogs/nestdialogs.h, `fulldatavisible` in nesting/nesting.h.

#include <cstdint>
#include <string>

namespace cnc {

// ---------------------------------------------------------------- the window
void loadfulldata();              // the window's load step, run once
void setonerow(int16_t irow);     // part irow into grid row irow with its colours
void addshowone();                // one row more, the last part written into it
void cleardata();                 // not loaded, cut to the heading row
void emptygrid();                 // cut to the heading row and repainted
void updaterow();                 // row kc made current and handled as a row change
void updatetxtgrid1();            // the in-cell editor over the editor cell
void checkdelete(int16_t ndel, int16_t kclast);  // a lowered Req: remove placements?
// The texts of grid cells: a width or height in mm in the user's units, 3 decimals.
std::string partsizetext(float mm);
// The grid's selected cells as clip text: tabs between columns, CR between rows.
std::string gridcliptext();

// ---------------------------------------------------------------- the operations
// The Parts menu's Open Cutlist: the list cleared, a cut list asked for and read into the
// window, which is shown captioned with the list's name whatever the outcome. A failed or
// cancelled open leaves a new empty nest, `statusflag` 0. (`opencutlist` of nesting/files/cutlist.h
// opens a list already named.)
void openpartslist();
void savecutlist();
void savecutlistas();
void exitcutlist();
void addpart();
void deletepart();
void removelast();
void getpartdata();
void nestpartdata();
void setkcdata(int16_t nopartdata);
// The required quantity a SHIP controller reads from a part file name in brackets, "()" or
// full-width; -1 when the name carries none.
int32_t shipquantity(const std::string& filename);
// A typed or read quantity into the 16-bit field: above 32000 gives 29999, below 0 gives 0.
int16_t quantityfield(double v);

}  // namespace cnc
