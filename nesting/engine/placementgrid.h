#pragma once
// A grid over the working plate of the placement boxes and of each placement's entity boxes,
// so the fit and legality tests look only at placements and entities near the trial part.
// It is kept as placements are entered, moved and taken off; its answers are those of the
// plain walks over the placements, in placement order.

#include <array>
#include <cstdint>
#include <vector>

namespace cnc {

// Placements 1..nplaced whose boxes meet box (touching counts), appended in ascending order.
void gridplacements(const std::array<float, 4>& box, std::vector<int16_t>& out);
// Entities of placements 1..nplaced whose boxes may meet box, ascending: a superset of those
// passing any box test against it, the caller makes the exact test.
void gridentities(const std::array<float, 4>& box, std::vector<int16_t>& out);

// Upkeep, called by the nest lists.
void gridentered(int16_t k);  // placement k entered with its entities
void gridmoved(int16_t k);    // placement k's box or entities changed
void gridremovelast(int16_t k);  // the last placement k about to be taken off
void gridcount(int16_t n);    // the placed count set to n
void gridclear();             // empty; filled again from the nest lists when next asked

}  // namespace cnc
