#pragma once
// The part store DWG2 and its part table: parts added from their files, described for the
// nesting engine (class, box, reference point, holes, measures) and turned flat.

#include <cstdint>

#include "nesting/engine/nestlists.h"

namespace cnc {

// Loading a part (the loader proper is nctools' loadpartfile / loadpartfornest).
void checkpartlimit();   // the next slot, or the limit message and statusflag 1
void addnestpart();      // partfilereg as part partcount; the slot given back on failure
void loadnestpart();     // filenamereg as part partcount, prepared for nesting
// The loader's checkmaterial, named apart from the NC generator's material check.
void checkpartmaterial();  // the part's material against the nest's; a warning only
void restoredwgname();   // filenamereg back to the DWG name after its DXF was read

// Shape and pre-rotation.
void classifyshape();      // partclassreg from the width, height and area measures
void setpartclass();       // the class record of curpart from partclassreg and the extents
void setpartclass(int16_t p);  // the same of part p
void storepartmeasures();  // the measure registers into row partcount
void preparepart();        // the record of a turned part brought up to date
void preparepart(int16_t p);  // the same for part p
void prerotatepart();      // part partcount turned flat; prerotflag, prerotangle
void rotatestoredpart();   // curpart's stored entities turned by anglereg about its box centre
void storedpartextents();  // extents, width and height of curpart's stored entities
void storedpartextents(int16_t p);  // the same of part p

// An NC program read as part entities: filenamereg into DWG1; statusflag 1 when unreadable or
// the entity table filled.
void loadncentities();
// qntext split at its line feeds into the NC line store.
void splitlfline();
// Q (centre minus start) of an arc from P and the programmed radius; false (and the arc error
// flag) when no arc of that radius spans the chord.
bool arccentrefromradius(float px, float py, float r, int16_t direction, float& qx, float& qy);
void buildncpaths();

// Upkeep of the store.
void reloadpartentities();  // curpart read again from its file; refused when its entity count changed
void savepartpaths();
void copypartrow(int16_t from, int16_t to);
void setnesttype();         // the common-cut rule of separation and half gap, the bridge menu and button
void refreshnesttype();     // the nest type indicator shown again
void plotprocesscolours();  // every entity of DWG1 in its path's process colour (15 for none)
void bridgeloaderror(int16_t errors);  // the count reported, statusflag 1
// Order and resets.
void resetpartdata();
void drawpathboxes();       // every path's box over the nest view
void resetnestsession();    // flags of earlier work cleared, the NC interpreter and the plot started
void hidemessagelabels();   // the drawing window's information texts and message line hidden
// Upkeep used by the loader.
void setlayerprocesses();
void recoverpartlayers();
void fittextheight();
void keepplatesize(int16_t restore);
void setentityprocess();
void setpathsizes();
void setarraydistances();   // xpitch, ypitch of curpart

}  // namespace cnc
