#pragma once
// Measurements over the whole drawing (extents, part size, the per-process totals, net area),
// the box of one entity or of the user's indication, and chainnext: the entity that continues
// a chain from the end of entity NL.

#include <cstdint>
#include <string>

#include "core/drawing.h"

namespace cnc {


                                   // middle of the extents on an axis where it falls outside them

                                   // whose join gap exceeds gaptolerance

void calcarea();            // identifies paths and parts quietly, then the extents and part size
void calcdrawingextents();  // extents, part size, the totals and the centroid
void addentitybox();        // widens extents by tempentity
void setentityextents();    // extents = the box of entity pickedentity
void indicatebox();         // the user drags a box into boxlimits; the view is kept
void scalenewentity();      // newest entity and radius times dxfscale
void seedviewbox();         // a box (itembox or the view window) at the start of entity 1
void chainnext(int16_t flag);  // flag non-zero: no direction tie-break

// While one is open, chainnext's search of the whole table meets only the entities with an end
// near chainend, from an index of the end points, in table order: the same candidates in the
// same order as the scan. The opener changes no entity's points in the pass but by turning an
// entity round; entities added to the table make the index again.
struct chainscanpass {
    chainscanpass();
    ~chainscanpass();
    chainscanpass(const chainscanpass&) = delete;
    chainscanpass& operator=(const chainscanpass&) = delete;
};

}  // namespace cnc
