#pragma once
// Helpers on the drawing as a whole: its extents, the key entities of a stored part, the
// display of blocks and control points, removing all blocks and scaling a block.

#include <cstdint>

#include "core/angles.h"

namespace cnc {

inline float drawingextents[4] = {};  // xmin, ymin, xmax, ymax of the drawing
inline float extentwidth = 0;         // size of the stored part drawing (markkeyentities)
inline float extentheight = 0;
inline vector2 basepoint;             // centre of scaling and rotation
inline vector2 blockrefpoint;         // reference point of the current block
inline float blockangle = 0;          // from the base point to the reference point, radians
inline float expansionfactor = 1;     // factor of scaleblock
inline int16_t currentblock = 0;      // block getblockaxis reads and scaleblock updates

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
