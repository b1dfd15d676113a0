#pragma once
// Job defaults: the registers a new job starts from, taken from the setup, the machine and the
// material, and the drawing tolerances that follow the units.

namespace cnc {

void initjobdefaults();
void settolerances();

}  // namespace cnc
