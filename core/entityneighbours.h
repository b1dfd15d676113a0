#pragma once
// What the entity editing, chain, intersection and arc-fit routines use of other subsystems
// whose headers do not declare it yet. Each line goes when its owner's header has it; the least
// forms live in the owners' folders (pending_entities.cpp).

#include <cstdint>
#include <string>

#include "core/angles.h"
#include "core/plotent.h"
#include "core/pointinput.h"

namespace cnc {

// ---- Entity plotting and point input live in core (core/plotent.h, core/pointinput.h); the
// printing and list-window registers and the drawing window's count label do not exist yet.
extern int16_t printrun;       // drawing output goes to a printer or plotter
extern int16_t listlines;      // lines listed on the current page of the text list window
void entitynum();              // drawing window: shows NLS on its entity count label

// ---- Graphics output (graphics/gio.h, which cannot be included beside nc/processtable.h yet).
extern float extents[4];       // xmin, ymin, xmax, ymax; also the indicated points of gio
extern int16_t rubberkind;     // rubber figure of gio 9: 3 drags a box that becomes the view
extern int16_t linestyle;      // requested line style
void gio(int16_t code);
void clearlastkey();           // `lastkey` = 0 (core/entitypens.cpp)

// ---- Cut path generation (paths/paths.h cannot be included beside core/drawing.h yet: both
// define `exitangle`).
extern std::string pathfilename;  // path settings file
extern float patharea;            // signed area of the path measured last
extern float pathcutlength;       // its cut length
extern float pathmarklength;      // its marking length
extern float pathtextlength;      // its text length
extern float momentx;             // its area's first moments, drawing coordinates, signed as
extern float momenty;             // patharea: minus the integral of x, the integral of y
void identifypaths();             // chains the entities without a path into paths
void findpaths();                 // allots the closed paths to parts
void findpathfirst();             // NL = first entity of path |curpath|, 0 none
void measurepath();               // area, lengths and itembox of the path of NL
void listblocks();                // draws the blocks with their numbers
void readpathdefaults();          // reads the path settings file
void reversepath();               // reverses path curpath and negates its direction
void arcangles();                 // arc indexreg loaded with ordered angles
void clearpathmarks();            // drops the paths above keptpathcount

// ---- Drawing file exchange.
extern float importscale;         // scale of the IGES reader
void addtextentity();             // text entity enttext at penpos
void resetarcfit();               // statusflag and the arc-fit walk registers cleared

// ---- NC program generation.
extern int16_t currentprocess;    // the current process
void loaddxflayerprocs();         // layer strreg: layerrow and the current process

// ---- Nest main loop.
extern int16_t nesteditstate;     // interactive nest edit state, 0 none
void setpartsize();               // part width, height and box area from the extents

}  // namespace cnc
