#pragma once
// The nest database: its check and creation at start-up (the check itself is declared with the
// start-up) and the rows written after the NC output of each plate.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "nesting/dialogs/odbcsource.h"

namespace cnc {

// The data source of the nest database; data source names are compared without regard to case.
inline constexpr const char* nestdbsource = "LUMETRADB";

// The name of this computer, at most 15 characters; empty when the system cannot tell.
std::string readcomputername();
// An empty step, for callers that need one.
void donothing();

// Connects and looks for NestTable in the catalog: nestdbfound, nesttablesfound. Reports nothing.
void nestdbprobe();
// Makes the database file (in "nestdata" of the machine folder, or of the user's data folder when
// there are no machines) and the user data source naming it; statusflag 1 when it could not.
void nestdbmake();
// Creates both tables and their indexes; sets nesttablesfound.
void nestdbcreate();
// Opens one connection and closes it again.
void nestdbtest();
// The folder nestdbmake keeps the database in, ending with '/'.
std::string nestdbfolder();

// ---------------------------------------------------------------- the update after output

// One PartTable row: a placed part.
struct nestdbpartrow {
    std::string name;
    double width = 0, height = 0, weight = 0, area = 0, cutdistance = 0, cuttime = 0;
};
// One NestTable row and the part rows of its placements, in placement order.
struct nestdbrow {
    std::string ncname, platename, material, grade, job, customer, programmer, notes;
    std::tm date{};
    double thickness = 0, length = 0, width = 0, platearea = 0, areacut = 0, partsarea = 0, utilization = 0, density = 0;
    double cutdistance = 0, cuttime = 0, torchspacing = 0;
    int32_t placed = 0, torches = 0;
    std::vector<nestdbpartrow> parts;
    // The columns whose texts were cut to the column's width, each once.
    std::vector<std::string> shortened;
};

// The numbers one update gave: nestid = base + 1, and the partid of its part rows (0 none).
struct nestdbids {
    int32_t base = 0, nestid = 0, partid = 0;
};

// Asks, after the NC output of a plate, to record it; writes its rows as one transaction.
// statusflag 1 when nothing could be written.
void nestdbupdate();
// The rows of the working plate, its placements and the nest data; false when a placement
// names no part of the part table.
bool nestdbgather(nestdbrow& row);
// The nest row (inside the caller's transaction): nestid one past the largest nestid and partid,
// or the replaced nest's own.
bool nestdbplates(OdbcSource& db, const nestdbrow& row, int32_t replaceid, nestdbids& ids);
// An earlier nest of the same NC name the user chose to replace; 0 none.
int32_t nestdbfindnest(OdbcSource& db);
// Deletes nest `nestid` of NC name `ncname` with its part rows; ids.base = nestid - 1 when it
// was there.
bool nestdbdeletenest(OdbcSource& db, int32_t nestid, const std::string& ncname, nestdbids& ids);
// The part rows (inside the caller's transaction) of nest ids.nestid, all with one partid past
// the largest.
bool nestdbparts(OdbcSource& db, const nestdbrow& row, nestdbids& ids);
// nestdbplates and nestdbparts as one transaction, tried again while the engine is busy;
// `partsfailed` tells which step failed. Touches no register, so connections may write at once.
bool nestdbwrite(OdbcSource& db, const nestdbrow& row, int32_t replaceid, nestdbids& ids, bool& partsfailed);
// The nest's cutting time (seconds) from its placements' cut lengths and the feed rate.
void calcnestcuttime();
// realreg = the cutting time of part p, 0 without one or without a feed rate.
void calcparttime(int16_t p);

}  // namespace cnc
