#pragma once
// Number readers and the move hand-off shared by the smaller word-address dialects (Autopath,
// BURNY, Compupath, Allen Bradley, Peddimat, CM56/CM100, DYNAPATH). Each dialect keeps its own
// word table; what they share is how a number is taken from the block and how a target
// becomes P and Q.

#include <cstdint>
#include <string>

#include "core/angles.h"
#include "ncread/ncread.h"

namespace cnc {

// How a dialect reads a real number.
struct numberrules {
    bool laxsign = true;      // a sign anywhere before the first digit or point (else one sign only)
    bool emptyzero = false;   // the end of the block before any character gives 0 without a message
    bool slashmark = false;   // a trailing "/" marks the value incremental
};

// One real number read from the block after `instrpos`.
struct numberread {
    bool ok = false;
    bool point = false;       // written with a decimal point
    bool slash = false;       // marked incremental
    double value = 0;         // as written (not yet divided by the resolution)
};

// Reads digits, one ".", a leading sign; reports "second .", "number expected" and numbers no
// machine can hold. The character that ends the number is read again by the next scanner.
numberread readncnumber(const numberrules& rules = {});
// The usual scale of a number: divided by the resolution without a point, inch factor in inch mode.
float scaledncnumber(const numberread& n, bool inch);
// Reads an integer of up to `width` characters (each sign widens the field by one); the
// value as written, 0 for none. Digits past 18 characters never overflow: they read as 0.
int64_t readncinteger(int16_t width);
// The resolution the readers divide by (never 0).
float readerresolution();

// The geometry of one move as a dialect hands it on.
struct dialectmove {
    bool arc = false;
    vector2 target, centre;
    bool rotation = false;        // modal 4 turns target and centre by rotmatrix
    bool exchange = true;         // modal 10 exchanges the axes (else it switches mirroring on)
    bool centreorigin = false;    // the origin offset moves the centre too
    bool centreabsolute = false;  // in absolute mode the centre is a position, not an offset
    bool rotatecentre = true;     // the part rotation turns the centre
    const vector2* start = nullptr;  // the point absolute targets are measured from (penpos)
};

// The move of the Allen Bradley and CM dialects: turned by modal 4, mirrored only while modal
// 10 is on, the centre a position in absolute mode and moved by the origin. Inline, so the
// move is built where it is handed on rather than copied there.
inline dialectmove positionmove(bool arc) {
    dialectmove m;
    m.arc = arc;
    m.target = {ncr.wordX, ncr.wordY};
    m.centre = {ncr.wordI, ncr.wordJ};
    m.rotation = true;
    m.exchange = false;
    m.centreorigin = true;
    m.centreabsolute = true;
    return m;
}
// Position preset of the exchange dialects: the words, exchanged or mirrored like a target,
// give the origin that puts the pen there; modal 14 on.
void presetorigin(vector2 words);

// Mirror or exchange, origin, part rotation and offset, then P and Q; the builder while
// translating; the plotter (INF 1) or the position (INF 4). False when the move was dropped
// (rotation in incremental mode, or a value out of range), reported.
bool handdialectmove(dialectmove m);
// Puts an X (I) or Y (J) value where the axis rule of `axisturn` sends it: 0 as written;
// 1 X to -Y, Y to X; otherwise X to Y, Y to -X.
inline void placeaxis(bool isx, float v, float& x, float& y) {
    if (ncr.axisturn == 0) (isx ? x : y) = v;
    else if (ncr.axisturn == 1) (isx ? y : x) = isx ? -v : v;
    else (isx ? y : x) = isx ? v : -v;
}
// The start of every block: the block registers, P and Q cleared; a point process released.
void clearblockstate();
// The program reset the dialects share (processes, rotation, labels, modes, subprogram
// state); each reader adds its own modes and the units after it.
void resetdialectprogram();
// Copies a block that could not be read into a translated nest program unchanged, or after
// a scanner fault the rest of it from the scan position, marked " (?".
void copyfaultyblock(const std::string& block, bool scannerfault);

// Builder step 3 of a word while translating; outside translation only `statusflag` is
// cleared, as the builder's first act would.
void builderstep();
// Reports a message the motion plotter left.
void reportpendingmove();

}  // namespace cnc
