#pragma once
// Bevel cutting.

namespace cnc {

// Works out the direction of the bevel segment of the current move from its two points.
void bevelsegangle();

void resetbevelregisters();

}  // namespace cnc
