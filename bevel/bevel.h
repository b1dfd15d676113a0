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

// Bevel of one picked entity `NL`: edit it in the bevel dialog, test it, sketch it beside the
// pointer in the drawing window (side 0 right of the pointer, 1 left).
void editentitybevel();
void isbeveledpick();
void showentitybevel(bool show, int16_t side);

}  // namespace cnc
