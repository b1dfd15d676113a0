#pragma once
// The CAD Layers menu's routines: layers of the machine's layer table given to entities, feed
// rates and percentages, the protect layer, and the feed colouring.

namespace cnc {

// Chain links cleared of every entity with no layer and no path.
void clearlayerlinks();
// The layer table's names into qntext, each ended by "/"; with none a message and statusflag 1.
void listlayernames();
// The layer popup: chosenlayer and choicereg, or choicereg 0.
void choosecadlayer();
void askfeedtype();   // popup Direct Feedrate / Percentage
void askfeedvalue();  // the feed rate or percentage for layeraction 1 or 2
// Entity NL drawn in the colour of its effective feed rate.
void drawbyfeed();
void drawallbyfeed();
// layeraction applied to entity NL, or to every entity with the selection mark.
void applyaction();
void applytomarked();
// One assignment of layeraction: its choice, then selections until a cancel.
void assignlayers();

}  // namespace cnc
