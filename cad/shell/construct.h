#pragma once
// Construction commands of the drawing: circles, arcs, rings, the corners of two lines, blends
// between two entities, rounding and sharpening the corners of paths, and the dimensions that
// drive the geometry. Registers first, then the routines.

#include <cstdint>
#include <vector>

#include "config/statefiles.h"

namespace cnc {



// ---------------------------------------------------------------- dimensions
struct touchrow {
    int16_t entity = 0;
    int16_t code = 0;  // point code: 0 start, 1 end, 2 centre, 3..6 quadrant points
    bool operator==(const touchrow&) const = default;
};

// ---------------------------------------------------------------- routines
void construct(int16_t corners);  // non-zero: Corners; else the command of pendingitem
void storeconstruct();             // adds the arc of the current-entity values (the store step)
void cornercommand();              // the Corners command loop
void filletlines();                // fillet of pairentity1/2 into the current-entity values
void trimfilletlines();            // both lines cut back to the fillet
void blendcommand(bool repeat);    // one pass of Fillet-Blend; repeat: a later pass of the call
void calcblend();
void swapblendpair();
void blendarcs();
void blendarcline();
void blendarcpoint();
void blendlinepoint();
void ringcommand();
// One pass of Ring with the call's radii; repeat: a later pass of the call.
void ringcommand(float& r1, float& r2, bool repeat);
void cornerradiuscommand();
void cornerlengthcommand();
void modifycorners(int16_t& flags);

void plotdimensions();
void plotdimension();
void dimpoint(int16_t& end);
void dimcoord();
void applydimension();
void findtouchpoints();
void addtouch();



}  // namespace cnc
