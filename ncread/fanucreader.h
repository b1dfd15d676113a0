#pragma once
// The readers and block state of the Fanuc-family reader, shared by its word dispatch, its M
// words and program flow, and its moves.

#include <cstdint>

#include "nc/readhandover.h"
#include "ncread/fanucblock.h"
#include "ncread/ncreadtools.h"
#include "ncread/ncreadstate.h"

namespace cnc {

// How a word leaves the block: read on, end the block at once (no end-of-block step), or go to
// the end-of-block step.
enum class fstep { next, endnow, endblock };


// Carrying a block's words out (`ncread.fanuc`, read by `readfanucblock`) moves the scan
// position as reading the characters did, so that every message points where it did.
// The next word into wordletter; a refused or repeated letter is reported here.
void fanucword();
// Past one character (the router's dwell passes over one; ":" is followed by its "O").
void fanucskipchar();
inline void fstepback() { stepbackchar(); }
// The current word's value as a whole number of `k` characters (5: the five-character form)
// into wordint; statusflag on error.
void fanucwhole(int16_t k);
// The current word's value as a length, feed or time into wordreal, in the units and
// resolution in force; false (statusflag) on error.
bool fanuclength();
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
