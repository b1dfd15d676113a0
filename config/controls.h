#pragma once
// Controller types and their names, code-text expansion, unit labels and factors, and the
// number of the last NC program written (PNUM).

#include <cstdint>
#include <string>

namespace cnc {

constexpr int16_t maxcontroltype = 50;




// The name of the type of `currentcontrol`, whatever name a control file gave the controller.
std::string controltypename();
// Sets `controllername` and `strreg` for `currentcontrol`.
void controlname();
// The one check of a control type: 0..50 passes; anything else is refused with
// "Unknown CONTROL #" and the number, and statusflag 1.
bool checkcontroltype(double type);
// Expands bracketed control-character names in `qntext` in place.
void expandcontrolchars();
void setunitlabels();
void setunitfactors();
void pnumfile();
void readpnum();

}  // namespace cnc
