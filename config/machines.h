#pragma once
// The machine list (MACHINES.DAT), the current machine number (MACHINE.DAT) and the routines
// that make a machine of the list the one in use.

#include <cstdint>
#include <string>

#include "core/table.h"

namespace cnc {

// One machine of the machine list.
struct machinerecord {
    int16_t controltype = 0;     // control type 0..50
    std::string setupfile;       // "SETUP.DAT" when the list gives none
    std::string controlfile;
    std::string description;
    std::string homefolder;      // normalised by makefoldername
    int16_t rowno = 0;           // position in the list, from 1
    int16_t materialsfound = 0;  // the machine's materials file was found
    std::string materialsfile;
    bool operator==(const machinerecord&) const = default;
};

constexpr int machinecapacity = 2000;

// Reads MACHINES.DAT and MACHINE.DAT and sets the folders of the current machine.
void usemachinelist();
// Reads homedir + "MACHINES.DAT" into `machines`; statusflag 1 when it cannot be read.
void readmachines();
// Writes `machines` 1..machinecount to homedir + "MACHINES.DAT". A text holding a comma
// would not read back, so such a list is refused with a message and statusflag 1.
void savemachines();
// True when the record's texts can be written to MACHINES.DAT; otherwise shows why.
bool machinetextsok(const machinerecord& m);
// Normalises the folder text in `strreg` in place.
void makefoldername();
void readmachineno();
void savemachineno();
// Makes machine `currentmachine` the one in use and loads its setup and control file.
void selectncmachine();
// Copies machine `currentmachine` into the settings.
void applymachinerecord();
// The machine command: the machine list dialog, the chosen machine loaded, its display shown.
void changencmachine();

}  // namespace cnc
