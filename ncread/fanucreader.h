#pragma once
// The readers and block state of the Fanuc-family reader, shared by its word dispatch, its M
// words and program flow, and its moves.

#include <cstdint>

#include "ncread/ncreadtools.h"
#include "ncread/ncreadstate.h"

namespace cnc {

// How a word leaves the block: read on, end the block at once (no end-of-block step), or go to
// the end-of-block step.
enum class fstep { next, endnow, endblock };


// The next character of the block; blanks before the comment are dropped. Inline: every
// character of a block passes here.
inline void fchar() { readblockchar(&ncread.fb.commentpos); }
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
