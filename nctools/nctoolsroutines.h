#pragma once
// Routines of the NC display, editing and conversion tools; their registers are in
// nctools/nctoolsregisters.h.

#include <cstdint>

namespace cnc {

// Clears `adjustgeometry` when the input file type is NC.
void clearadjustgeom();
// One NC motion of kind LT from penpos by preg (qreg for arcs).
void plotncmove();
void setmovepen();
void setbevelpen();
// The current text entity at penpos along the text angle.
void plottext();
// Program store: 3 forgets the program file, 4 drops the current program.
void multi(int16_t fn);
void showdistance();
// The plot parameters form shown modally between loading and storing its controls.
void runplotparms();
void initplotdev();                    // plot parameters form: code 12 for the selected device
void replotdrawing();                  // the drawing again in its process colours

void resetnctoolsregisters();

}  // namespace cnc
