#pragma once
// Construction commands of the drawing: circles, arcs, rings, the corners of two lines, blends
// between two entities, rounding and sharpening the corners of paths, and the dimensions that
// drive the geometry. Registers first, then the routines.

#include <cstdint>
#include <vector>

#include "config/statefiles.h"

namespace cnc {

// ---------------------------------------------------------------- construction frame
inline int16_t constructcode = 0;       // 1 Full circle, 2 Arc, 3 Fillet-Blend, 4 Ring, 5 Corner radius, 6 Corner length
inline int16_t arckind = 0;             // Arc kind last chosen, 1..7; 0 until the first choice
inline int16_t circledirection = 0;     // last answer of the circle direction menu: 1 ccw, -1 cw
inline int16_t constructdirection = 1;  // direction of the arc to be stored: 1 ccw, -1 cw
inline float circleradiusmemo = 0;      // radius last entered for Full circle
inline float endanglememo = 0;          // end angle (radians) last used by the angle kinds
inline float ringinnermemo = 0;         // inner and outer diameter last accepted by Ring, mm
inline float ringoutermemo = 0;
inline int16_t debugflag = 0;           // corner steps show what they do in message boxes

// ---------------------------------------------------------------- corners and blends
inline int16_t cornerkind = 0;          // 1 Fillet .. 6 Notch Corner; 0 outside the Corners command
inline float blendradius = 0;           // blend and fillet radius, mm; cleared by the job defaults
inline float cornerdistance = 0;        // first corner distance, mm
// The corner values of the state file under the names the corner commands use.
inline int16_t& cornermode = cornerprofile;        // 0 none, 1 inside, 2 outside, 3 both; negative: sharp
inline int16_t& acutecornersonly = excludeacute;   // 1 limits which corners are rounded

// ---------------------------------------------------------------- dimensions
struct touchrow {
    int16_t entity = 0;
    int16_t code = 0;  // point code: 0 start, 1 end, 2 centre, 3..6 quadrant points
};
inline int16_t dimindex = 0;       // dimension being drawn or driven
inline int16_t dimparam = 0;       // parameter number operand of applydimension
inline int16_t selectedparam = 0;  // parameter selected in the parameter form
inline int16_t pointcode = 0;      // point code operand of dimcoord
inline float offsetreg = 0;        // offset operand of the motion plotter (dimension line offset)
inline std::vector<touchrow> touchlist;  // entity points at the second dimension point, rows 1..touchcount
inline int16_t touchcount = 0;
inline int16_t touchcap = 100;     // rows made at a time; the list grows past it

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

// Kinds of the pair that calcblend works on (entity kinds as read when picked).
inline int16_t blendkind1 = 0;
inline int16_t blendkind2 = 0;
inline int16_t blendswapped = 0;

void resetconstructregisters();

}  // namespace cnc
