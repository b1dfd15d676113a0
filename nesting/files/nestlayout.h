#pragma once
// The nest layout file (*.NST): every plate of a nest with its placements, job data, notes,
// gas-axe cuts, bridges and drill groups, and the settings in force; and the commands that save,
// back up and retrieve a whole nest.

#include <cstdint>
#include <string>

namespace cnc {

// (The writer, savenestfile, is declared with the other nest files in nesting/files/nestfiles.h;
// clearplot with the run's plate steps in nesting/engine/nestrun.h.)
// Reads the layout named by `nestfilename` into the plates, the part store and the settings;
// statusflag 0 read, 1 refused or broken off.
void readnestfile();
// Places part `curpart` at the trial registers without a legality test. Mode 0 adds one copy to
// the part's required quantity first, 1 loads `partfilereg` into the store first, 2 adds nothing.
void restorenestedpart(int16_t mode);

// Nests > Save Nest: the layout and its cut list side by side under one name.
void savenest();
// The layout file name from the save dialog into `nestfilename`; statusflag 1 on cancel or a
// refused overwrite.
void asknestfilename();
// BACKUP.LST, BACKUP.NST and BACKUP.PTH before NC output; statusflag 1 stops the output.
void backupbeforeoutput();
// Nests > Retrieve Nest: the current nest discarded and a layout read back for acceptance.
void retrievenest();

}  // namespace cnc
