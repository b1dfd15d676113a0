#pragma once
// Questions about a path and upkeep of the path table: point in path by winding angle, the
// slot test, deleting and removing paths, sizes, midpoints, the box of an arc and the
// unpathed line nearest a plate edge.

#include <cstdint>

#include "core/angles.h"

namespace cnc {


void pointinpath();        // answerflag: workpoint inside path curpath; anglereg the winding
void windingterm();        // anglereg = angle the current entity subtends at workpoint
void isslotpath();         // answerflag: path curpath is two lines and two arcs alternating
void deletepath();         // deletes path deletepathno, later paths move down
void clearallpaths();      // no entity in a path; path count 0
void removepartpath();     // removes path removepathno from the part being pathed
void partpathextents();    // width and height of the paths partfirstpath..pathcount
void pathsize();           // width and height of path removepathno
bool pathsbox(int first, float box[4]);  // box around the paths first..pathcount; false none
void arcmidpoint();        // workpoint = middle of arc NL; anglereg = half its sweep, signed
void linemidpoint();       // workpoint = middle of line NL
void arcextents();         // itembox = box of the current arc, seeded at its centre
void copyheadvalues();     // bevel head values and layer of firstent to entity NLS
void findedgeline(int16_t side, int16_t& entity);  // unpathed line nearest side 1-4
void arcangles();          // entity NL loaded with its angles ordered (start below end)
// Side of path curpath's box (1 min X, 2 min Y, 3 max X, 4 max Y; 0 none) on which entity NL lies.
int16_t pathboxside();

}  // namespace cnc
