#pragma once
// Bridges of a bridge nest: the list of the current plate's bridges (two-ended joins and one-
// ended tab points) and their turning into geometry when the plate's NC program is made.

#include <cstdint>
#include <vector>

#include "core/angles.h"
#include "nesting/engine/nestmodel.h"

namespace cnc {

void initbridgelist();       // the list emptied, 500 rows
void storebridge();          // a row from bridgeentity1/2 and bridgepoint1/2
void bridgeends(int16_t i);  // the points of row i from its entities; statusflag 1 on a bad entity
void flipbridgeends();       // ends measured from the entity's end turned into ends from its start
void applynestbridges();     // every row of the list made into geometry in DWG1
void addbridgeflares();      // the corners of the bridge sides rounded by flareradius
void setbridgebutton();      // the toolbar's BRIDGE button enabled in a bridge nest
// (setbridgemenu is declared in nesting/shell/neststartup.h, makebridges in nesting/loop/nestcommands.h.)

// The bridge commands of the nest loop's Joints popup.
void addbridge();            // bridges picked one after another until a cancel
void deletebridge();         // bridges picked and deleted after a question each
void deletelastbridge();     // the newest row dropped
void deleteallbridges();     // every row dropped after a question
void bridgeparts(int16_t mode);  // 0 the add loop, 1 the delete loop
void alreadybridged();       // answerflag 1: the registered ends would join paths already joined
void bridgeangle();          // anglereg = the bridge's direction at its first end

// Drawing the bridges in the nest view; the drawing keeps its entities as they were.
void previewbridge();        // the bridge of the four bridge registers, its sides in bridgepen
void showbridge(int16_t i);  // row i worked out and drawn
void drawbridges();          // in the nest, the entities at both ends of every bridge in colour 14
// The ends of a tab `width` long centred on bridgepoint1 along the contour of bridgeentity1;
// false (statusflag 1) when the contour cannot hold it.
bool tabends(float width, vector2& startpoint, int16_t& startentity, vector2& endpoint, int16_t& endentity);
// The stretch of a contour from a point on one entity to a point on another, along the links.
void drawchainpart(vector2 startpoint, int16_t startentity, vector2 endpoint, int16_t endentity, int16_t colour);


}  // namespace cnc
