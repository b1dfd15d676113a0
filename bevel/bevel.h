#pragma once
// Bevel cutting.

#include <cstdint>

namespace cnc {

// Works out the direction of the bevel segment of the current move from its two points.
void bevelsegangle();

// Bevel passes of the pipeline's paths (the tag is the pipeline's, passed on unchanged), and
// whether path curpath carries a bevel (answerflag).
void calcbevelpaths(int16_t tag);
void pathhasbevel();

void resetbevelregisters();

}  // namespace cnc
