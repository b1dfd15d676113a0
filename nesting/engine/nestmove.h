#pragma once
// Free move distance of the nesting engine: how far a part can slide along X or Y before it
// comes within the separation of another placement or of the plate outline. Vertices of each
// part slide onto the other's entities, and arcs are tested for tangent contact, so no offset
// outlines are built.
//
// Results are `eng.xdist` / `eng.ydist`; the candidates the last call walked are
// `eng.movelist` (entry 0 the plate) with `eng.movecount` entries after it.

#include <cstdint>

namespace cnc {

// axis nonzero slides along X, 0 along Y; positive nonzero towards increasing coordinate;
// skipplate 1 or more leaves the plate outline out and measures nothing on an empty plate;
// partindex 0 slides the trial part at its trial placement, else that placement.
void calcmovedistance(int16_t axis, int16_t positive, int16_t skipplate, int16_t partindex);

// Band value and grown trial box from the separation register and the trial extents.
void growtrialbox(float spacing);
// The placements in the band swept by the grown trial box, not wholly behind it, nearest first;
// m is the moving placement.
void listmovecandidates(int16_t axis, int16_t positive, int16_t m);
void sortmovecandidates(int16_t positive);

// (eng.hitx, eng.hity) lies on the sweep of the current arc (the arc values
// settempentitygeometry leaves); hitonarcbox answers the same in answerflag and also keeps an
// arc under one degree to the box of its ends, which calctempgeom or getentityrec leave in
// entx1, enty1, entx2, enty2.
bool hitonarc();
void hitonarcbox();

// Of the nest main loop: placement `placement` into the trial registers and n1; the
// zero-argument form takes the current placement.
void getnestedpart(int placement);
void getnestedpart();

}  // namespace cnc
