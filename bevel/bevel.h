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


// Head angles of a bevel head (radians): a direction turned a quarter turn to the bevel side,
// kept within a turn of the previous rotation; the head angle of an entity (a line's direction,
// an arc's start tangent, turned half a turn); whether an entity carries a bevel angle.
float bevelheadangle(float direction, float previous);
float entitybevelangle(int16_t entity, float previous);
bool isbeveled2(int16_t entity);
// Walks path curpath from its first entity; the first bevelled entity becomes NL (answerflag).
void findbevelentity();

// Bevel of one picked entity `NL`: edit it in the bevel dialog, test it, sketch it beside the
// pointer in the drawing window (side 0 right of the pointer, 1 left).
void editentitybevel();
void isbeveledpick();
void showentitybevel(bool show, int16_t side);

}  // namespace cnc
