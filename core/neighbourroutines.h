#pragma once
// Routines of other subsystems that the entity editing, chain, intersection and arc-fit
// routines call and whose owners' headers do not declare yet. Their registers are in the
// owners' headers.

#include <cstdint>

namespace cnc {

void clearlastkey();           // `lastkey` = 0 (core/entitypens.cpp)

// ---- Cut path generation.
void identifypaths();             // chains the entities without a path into paths
void findpaths();                 // allots the closed paths to parts
void findpathfirst();             // NL = first entity of path |curpath|, 0 none
void measurepath();               // area, lengths and itembox of the path of NL
void readpathdefaults();          // reads the path settings file
void reversepath();               // reverses path curpath and negates its direction
void arcangles();                 // arc indexreg loaded with ordered angles
void clearpathmarks();            // drops the paths above keptpathcount

// ---- Drawing file exchange.
void addtextentity();             // text entity enttext at penpos
void resetarcfit();               // statusflag and the arc-fit walk registers cleared

// ---- Nest main loop.
void setpartsize();               // part width, height and box area from the extents

}  // namespace cnc
