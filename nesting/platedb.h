#pragma once
// The plate stock database: its configuration file QUORELL.DAT in the program folder, the
// connection through the ODBC data source it names, and one plate's CAM text by entry number.

#include <cstdint>
#include <string>
#include <vector>

#include "cad/mainmenu.h"  // trackingenabled, trackingopen

namespace cnc {

inline std::string platedbdsn;                 // data source named by QUORELL.DAT
inline std::string platedbuser = "TRAVO";      // user of the plate database connections
inline std::string platedbpassword = "TRAVO";  // and its password
// QUORELL.DAT was read or created; the CAD program knows it as `trackingenabled`.
inline int16_t& platedbcfgread = trackingenabled;

// Reads QUORELL.DAT, or creates it holding "PLATESDB"; `statusflag` ends 0.
void readplatedbcfg();
// Connects and reads the CAM text of the plate `plateentry` into `camtext`; `statusflag` 1
// when the configuration, the connection or the record fails.
void connectdb();
// Writes `camtext` into the CAMFILE of the plate `plateentry`; `statusflag` 1 on failure.
void writeplatecamfile();
// Closes the connection (and with it every statement) when it is open.
void closeplatedb();

// The record worked on is `plateentry` (cad/cadregisters.h).
// Changes handed to the database, oldest first ("INACTIVE <entry>", "REMNANT <entry>"), so a
// caller can be checked without a database connection.
inline std::vector<std::string> platedbchanges;

// Asks, then makes the record `plateentry` inactive; clears `answerflag` and `cancelflag`.
void makeplateinactive();
// Records the drawing in DWG1 as the remnant of the plate `plateentry`.
void addremnantplate();

void resetplatedbregisters();

}  // namespace cnc
