#pragma once
// Plate stock database: the changes a cut plate makes to its record (used up, or trimmed into a
// remnant).

#include <cstdint>
#include <string>
#include <vector>

namespace cnc {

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
