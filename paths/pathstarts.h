#pragma once
// Path starts for opportunity and dual-kerf cutting, and the box side an entity lies on.

#include <cstdint>

namespace cnc {

// For path curpath (an outside contour): split = box side 1..4 where a dual cut splits the
// contour, 0 a single pass; reverse = 1 when the path is to be cut the other way round.
void choosesplitside(int16_t& split, int16_t& reverse);
void findsplitpoint();   // splitpoint, splitentity on side splitside; statusflag 1 none
void snapsplitpoint();   // the split point onto an entity end, breaking the entity if need be
void reversetail();      // the contour after splitentity reversed into a second pass
void boxsideofentry(int16_t& side);  // side of path curpath's box that entity NL lies on
void startatpartcorner();  // the first outside path restarted nearest the part start corner
void alignpathstarts();    // nested outside contours restarted and turned by their box sides

}  // namespace cnc
