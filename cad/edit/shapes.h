#pragma once
// Ready-made shapes of the Constructs menu: the faired spiral, slots and regular polygons,
// and the arc through three points they build on.

#include <cstdint>

namespace cnc {

// The last values of the three shape commands, kept for the rest of the run.
struct shapevalues {
    float spiralspacing = 0;   // distance between turns, kerf included, mm
    float spiraldiameter = 0;  // final diameter, mm
    float spiraltolerance = 0; // largest gap between the spiral and its arcs, mm
    float slotangle = 0;       // radians
    float slotwidth = 0;
    float slotheight = 0;
    float slotradius = 0;      // corner radius, mm
    int16_t slotends = 0;      // 0 square corners, 1 rounded corners, 2 full round ends
    float polygonside = 0;     // side length, mm
    int16_t polygonsides = 0;
    bool operator==(const shapevalues&) const = default;
};

void drawspiral();
void drawslot();
void drawpolygon();

// The arc through the current start point, the third point and the current end point: centre
// and direction (ic) as circle3points gives them; an arc above the largest radius allowed gets
// ic 0 and the error flag. penpos and the third point are left as they were.
void arcthrough3();

// The current line or arc turned about the rotation centre by the rotation, then stored.
void addrotatedline();
void addrotatedarc();

}  // namespace cnc
