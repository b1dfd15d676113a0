#pragma once
// The readers and block state of the Fanuc-family reader, shared by its word dispatch, its M
// words and program flow, and its moves.

#include <cstdint>

#include "ncread/ncreadtools.h"

namespace cnc {

// How a word leaves the block: read on, end the block at once (no end-of-block step), or go to
// the end-of-block step.
enum class fstep { next, endnow, endblock };

// Per-block scanner state.
struct fanucblockstate {
    int16_t commentpos = 0;    // first "(" (blocklen + 1 when none)
    int16_t kerfG = 0;         // 41, 42 or 0
    int16_t group = 0;         // G group of the last G code
    int16_t arcstate = 0;      // 0 none, 1 centre words, 2 radius
    float radius = 0;
    int16_t bracket = 0;       // a bracket was met by the number reader
    int16_t exponent = 0;      // an exponent is being read
    int16_t coordwords = 0;    // coordinate words read by the last coordinate reading
};
inline fanucblockstate fb;

// The next character of the block; blanks before the comment are dropped. Inline: every
// character of a block passes here.
inline void fchar() { readblockchar(&fb.commentpos); }
inline void fstepback() { stepbackchar(); }
void fletter();
// Integer of `k` characters (5: the five-character form) into wordint; statusflag on error.
void fint(int16_t k);
// Length, feed or time into wordreal; false (statusflag) on error.
bool flength();
// The G tail; `typetest` false for the rows that skip the type tests.
void gtail(int16_t code, bool typetest);

fstep mwordfanuc();
fstep fanucarcblock();
fstep fanucstraightblock();
// Coordinate words X, Y, Z; false on a reader error.
bool fanuccoordinates();
fstep fanucdwell();
// Hand-off of kind k (1 straight, 2 arc, 3 pen).
void fanuchandoff(int16_t kind);
// Header table, line check and pop of the program flow (used by the block search).
void fanuclinecheck();

}  // namespace cnc
