#pragma once
// Helpers on the drawing as a whole: its extents, the key entities of a stored part, the
// display of blocks and control points, removing all blocks and scaling a block.

#include <cstdint>

#include "core/angles.h"

namespace cnc {


void getdrawingbox();                 // drawingextents over every entity of DWG1
void markkeyentities();               // key-entity marks of the stored part drawing DWG2
void plotextras();                    // control points and the entities kept out of pathing
void drawcontrolpoint(int16_t k);     // control point k with its number
void listblocks();                    // every block with its name
void clearlayerpaths();               // removes every block
void getblockaxis();                  // basepoint, blockrefpoint, blockangle of currentblock
void scaleblock(int16_t store);       // scales rangefirst..rangelast about basepoint
void scalepoint(float& x, float& y);  // the point scaled about basepoint
void storeentitygeometry(int16_t entity);  // current-entity values into the entity
void rotatepoint(float& x, float& y);      // the point turned about basepoint

}  // namespace cnc
