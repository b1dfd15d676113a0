#pragma once
// Bevel cutting: the registers of the subsystem, each with its start value.

#include <cstdint>

#include "bevel/weldform.h"
#include "core/drawing.h"

namespace cnc {

struct bevelstate {
    // 1: bevel cutting on for the machine; reading the path settings sets it, choosing a
    // machine clears it. Selects the long CAM entity form and the bevel commands of the NC output.
    int16_t bevelmode = 0;

    // Weld preparation dialog and pass layout.
    frmPBform frmPB;             // the dialog and the bevel calculator, one for the whole run
    int16_t bevelformready = 0;  // initbevelform has prepared frmPB for the drawing

    // ---------------------------------------------------------------- entities, passes, leads
    // The offset side of the passes is the contour builder's `offsetside` (bevelside); the oxy
    // bevel flag is the NC generator's `oxybevel`.
    int16_t probeentity = 0;       // entity isbeveled2 examines
    float offsetdist = 0;          // signed distance of offsetentity
    int16_t entityoffsetside = 0;  // offsetentity's side (offsetside): 0 right of travel, else left; cleared after use
    float rootgap = 0;             // root gap of the entity plotted last with an oxy bevel process
    int16_t plotstyle = 0;         // line style of the next pass line: 1 pass, 2 last line or root gap
    entityrecord entitybuffer;     // spare record an entity is copied through
    int16_t ramplengthmm = 0;      // ramp length of the bevel passes, whole mm (ramplength)
    int16_t junctionbefore = 0;    // junction class before the run: 0 none, 1 lead, 2 reflex, 3 sharp, 4 tangent
    int16_t junctionafter = 0;     // the same after the run
    int16_t passcount = 0;         // passes of the current run
    int16_t passfirst[4] = {};     // first entity of pass chains 1..3, 0 none
    int16_t runfirst = 0;          // first entity of the current run
    int16_t runlast = 0;           // last entity of the current run (0: the first is the last)
    int16_t pathreversed = 0;      // the current path's direction word is negative
    float bevelangle = 0;          // tilt of the pass chain walked last, radians
    float contourdistance = 0;     // offset of replacepathbykerfcontour, mm
    float markersize = 1;          // half size of the bevel marker triangle, mm
    float oxysteplength = 60;      // oxy lead step, mm: 60 after checkoxybevel, 40 in addoxyleads
    int16_t oxypassflag = 1;       // an oxy bevel run asked for more than one face
    float shortbreak = 0;          // remembered cap of breakoxylead on short entities, 0 none

    // ---------------------------------------------------------------- head rotation
    int16_t headside = 0;          // bevel side of the head rotation, +1 or -1; 0 taken as -1
    float headangle = 0;           // head rotation worked out last, radians
    float prevheadangle = 0;       // head rotation of the previous move, kept by the callers
    float lineangle = 0;           // side result: angle from an arc's centre to the point
    float arcstartangle = 0;       // side result: backward tangent at that point, [0, 2 pi)
    float arcendtangent = 0;       // side result: forward tangent at an arc move's end, (-pi, pi]

    bool operator==(const bevelstate&) const = default;
};
inline bevelstate bevel;

}  // namespace cnc
