#pragma once
// The plate stock database: its configuration file QUORELL.DAT in the program folder, the
// connection through the ODBC data source it names, the plate query of the plates list, one
// plate's CAM text by entry number, and the changes written back (plates made inactive,
// remnants entered, the audit trail).

#include <cstdint>
#include <string>
#include <vector>

#include "cad/mainmenu.h"  // trackingenabled, trackingopen

namespace cnc {



// Reads QUORELL.DAT, or creates it holding "PLATESDB"; `statusflag` ends 0.
void readplatedbcfg();
// Connects. In the nesting program's own mode counts the plates and reads the unit system;
// otherwise reads the CAM text of the plate `plateentry` into `camtext`. `statusflag` 1 on
// failure; `platedbmode` 0 when the configuration or the connection fails.
void connectdb();
void countplates();       // platedbcount and maxentry
void readplatedbunits();  // platedbinch from the table General
// The plate query of the plates list: mode 0 first plate, 1 next plate, 2 close.
void queryplates(int16_t mode);
// The CAM text of the plate of plates-list row `selrow` into `camreadbuf`.
void getplatecamfile();
void closeplatequery();
// The thickness just read in millimetres when the database holds inches.
void platedbtomm();
// Writes `camtext` into the CAMFILE of the plate `plateentry`; `statusflag` 1 on failure.
void writeplatecamfile();
// Closes the connection (and with it the plate query) when it is open.
void closeplatedb();

// Asks, then makes the record `plateentry` inactive; clears `answerflag` and `cancelflag`.
void makeplateinactive();
// Records the drawing in DWG1 as the remnant of the plate `plateentry`.
void addremnantplate();
// The remnant's name for the parent's name in `strreg`, left in `strreg`.
void nextremnantname();
// Adds an audit row of the change type (and a Changes row for a plate made inactive).
bool writeaudit(int16_t changetype, const std::string& text);
// Fills the plates list's branch box from the table Branch.
void loadbranches();


}  // namespace cnc
