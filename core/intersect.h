#pragma once
// Picking and crossing: the line intersection, the nearest-entity search behind every pick,
// the intersection of two entities (line, arc), and the on-entity tests.

#include <cstdint>

#include "core/drawing.h"
#include "core/entityedit.h"

namespace cnc {


void calcradius();         // radiusreg of entity indexreg
void setlinepair();        // starts and directions of pairentity1, pairentity2
void lineintersection();   // crossing of the line pair into thirdpoint and penpos
void intersectlines();     // setlinepair and lineintersection
// Nearest entity to penpos. Three entities and a path that must not be picked (below 1: none).
void findnearest(int16_t skip1, int16_t skip2, int16_t skip3, int16_t skippath);

void intersect();          // crossing of pairentity1 and pairentity2 nearest the picks
void intersectpair(int16_t e1, int16_t e2);
void checkinterior();      // statusflag 1 when penpos lies at an end of either pair entity
void pickentitydirection();  // the user picks a line or arc end; its outward direction
void projectpoint();       // statusflag 0 when penpos projects into pairentity1
void pointonentity();      // statusflag 0 when penpos lies on pairentity1

}  // namespace cnc
