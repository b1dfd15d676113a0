#pragma once
// The Blocks menu's block transforms, the block-table helpers and the part selection.

#include <cstdint>

namespace cnc {

// ---------------------------------------------------------------- transforms (blockrange)
// The point turned about the drawing origin by anglereg (above the tolerance), then offset.
void transformpoint(float& x, float& y, float dx, float dy);
// Mode 0 draws the block turned by anglereg and offset; any other mode appends the copy, its
// chains kept among the copies.
void transformblock(float dx, float dy, int16_t mode);
// The block's entities and its base and second points moved in place.
void moveblock(float dx, float dy, float angle);
// Turned by anglereg about the block centre: 0 draw, 1 append copies, 2 turn in place.
void rotateblock(int16_t mode);
// Mirror image: 1 about x = centre X, 2 about y = centre Y, 3 about the line through the centre
// at minus anglereg; mode 0 draws, any other appends the image.
void plotrefl(int16_t kind, int16_t mode);
// Whether `count` more entities fit in the table; says "Too many entities. " when not.
bool blockroom(long count);

// ---------------------------------------------------------------- block table
void blkswap(int16_t a, int16_t b);  // exchanges two entity records, chains kept
void selectpart();                   // marks an outer contour with everything inside it
void markinsidecontour();            // keeps of pickwindow's entities those inside the contour
void clearmarks();                   // selected flags off; free entities unlinked

}  // namespace cnc
