#pragma once
// Adding lines, arcs and points to DWG1 from the current-entity values, with the three-point
// circle, the two-point arc of given radius, the angle input, shortening an entity at either
// end and the layer census.

#include <cstdint>
#include <string>

#include "core/drawing.h"
#include "core/table.h"

namespace cnc {


struct layercensusrow {
    int16_t usecount = 0;
    std::string layername;


    bool operator==(const layercensusrow&) const = default;
};

void addentity();        // line (or infinite line) from penpos by preg as a new entity
void addentity2();       // the same written over entity NL
void addline();          // the current line as a new entity
void addarc();           // arc from the current start, end, centre; direction ic = +1/-1
void addarc2();          // the same written over entity NL
void storeworkentity();  // the current-entity values stored by kind
void copybevelvalues();  // entbevel into the newest entity
void copybevelfrom(int16_t n);  // bevel head values of entity n (0: cleared) into the newest
void resetentities();    // empties the entity table for a new job
void circle3points();    // circle through start, thirdpoint and end
void arc2points();       // centre of the arc of `radius` through start and end
void getangle();         // angle input; angleresult and anglereg
void directangle();      // typed angle in degrees
void pointalong(int16_t n, float d);     // moves the start of n forward along it by d
void trimentityend(int16_t n, float d);  // moves the end of n back along it by d
void collectlayers();    // the layer census of DWG1
void initentity();       // clears the attributes of the newest row

}  // namespace cnc
