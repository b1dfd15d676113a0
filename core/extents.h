#pragma once
// Measurements over the whole drawing (extents, part size, the per-process totals, net area),
// the box of one entity or of the user's indication, and chainnext: the entity that continues
// a chain from the end of entity NL.

#include <cstdint>
#include <string>

#include "core/drawing.h"

namespace cnc {

inline float itembox[4] = {};      // xmin, ymin, xmax, ymax of the item being added or measured
inline float boxlimits[4] = {};    // the box the user indicated

// Totals of calcdrawingextents.
inline float partarea = 0;         // net area of the cut contours (holes subtracted), absolute
inline float cutlength = 0;        // total cut length
inline float piercecount = 0;      // number of cut contours
inline float pointpathcount = 0;   // number of point and drill paths
inline float marklength = 0;       // total marking length
inline float textlength = 0;       // total text length
inline float largestarea = 0;      // area of the largest single cut contour
inline vector2 centroid;           // centre of area of the cut contours (holes taken off); the
                                   // middle of the extents on an axis where it falls outside them

// Chain search.
inline vector2 chainend;           // end of entity NL where the search starts
inline int16_t nextentity = 0;     // the result: the next entity, 0 none, -n when n remain
inline int16_t nextforward = 0;    // 1 the result starts at chainend, 0 it must be reversed
inline int16_t candidatecount = 0;
inline int16_t chainskip = 0;      // a second entity to pass over
inline int16_t chainpath = 0;      // path number candidates must carry (0: none)
inline std::string chainlayer;     // layer candidates must carry, empty for none
inline int16_t chainlayerkeep = 0; // keep chainlayer after the call
inline int16_t sortedsearch = 0;   // 0 plain, 1 through the sorted end points, 2 rebuild them first
inline int16_t loosechain = 0;     // drop the layer, kind, link and done filters
inline int16_t gapdrop = 0;        // with exactly three candidates, drop the one lone candidate
                                   // whose join gap exceeds gaptolerance

void calcarea();            // identifies paths and parts quietly, then the extents and part size
void calcdrawingextents();  // extents, part size, the totals and the centroid
void addentitybox();        // widens extents by tempentity
void setentityextents();    // extents = the box of entity pickedentity
void indicatebox();         // the user drags a box into boxlimits; the view is kept
void scalenewentity();      // newest entity and radius times dxfscale
void seedviewbox();         // a box (itembox or the view window) at the start of entity 1
void chainnext(int16_t flag);  // flag non-zero: no direction tie-break

}  // namespace cnc
