#pragma once
// Number readers and the move hand-off shared by the smaller word-address dialects (Autopath,
// BURNY, Compupath, Allen Bradley, Peddimat, CM56/CM100, DYNAPATH). Each dialect keeps its own
// word table; what they share is how a number is taken from the block and how a target
// becomes P and Q. The same number forms read into a word, with no register touched, for a
// block read before it is carried out: ncread/dialectscan.h.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/angles.h"
#include "core/registers.h"
#include "ncread/ncread.h"
#include "core/corestate.h"
#include "ncread/ncreadstate.h"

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

// Powers of ten held exactly: a whole number below 2^53 divided by one of them is the
// correctly rounded quotient, the double the shared reader gives for the same text.
inline constexpr double exacttenpowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Reports a number no machine can hold.
[[gnu::cold]] void numberoutofrange();

// Where the scan leaves the block after a number that ends at `p`: on the character that
// ended it (read again next), or past the end.
inline void leavenumberscan(int p, int limit, const char* text) {
    if (p < limit) {
        ncread.ncr.instrpos = static_cast<int16_t>(p);
        ncread.ncr.curchar = static_cast<unsigned char>(text[p]);
        ncread.ncr.endofblock = 0;
    } else {
        ncread.ncr.instrpos = static_cast<int16_t>(limit + 1);
        ncread.ncr.curchar = 0;
        ncread.ncr.endofblock = 1;
    }
}

// The plain form of nearly every number: a sign, up to 15 digits with one point among them,
// ended by a letter or the end of the block. Read straight from the text, inline in the word
// readers; false (nothing moved) for anything else, which `fullncnumber` takes.
inline bool plainncnumber(const numberrules& rules, numberread& r) {
    const char* text = core.qntext.data();
    const int limit = std::min<int>(ncread.ncr.blocklen, static_cast<int>(core.qntext.size()));
    int p = ncread.ncr.instrpos;
    // A scan already at its end reads one character at most: the full reader keeps that rule.
    if (ncread.ncr.endofblock || p < 0 || p >= limit) return false;
    bool negative = false;
    if (text[p] == '-' || text[p] == '+') negative = text[p++] == '-';
    const auto digit = [&](int q) { return q < limit && text[q] >= '0' && text[q] <= '9'; };
    uint64_t mantissa = 0;
    int digits = 0, decimals = 0;
    bool point = false;
    for (; digit(p); ++p, ++digits) mantissa = mantissa * 10 + static_cast<unsigned>(text[p] - '0');
    if (p < limit && text[p] == '.') {
        point = true;
        for (++p; digit(p); ++p, ++decimals) mantissa = mantissa * 10 + static_cast<unsigned>(text[p] - '0');
    }
    if (digits + decimals == 0 || digits + decimals > 15) return false;
    if (p < limit) {
        const char c = text[p];
        if (c == ' ' || c == '.' || (c == '/' && rules.slashmark)) return false;
    }
    leavenumberscan(p, limit, text);
    r.point = point;
    const double v = decimals == 0 ? static_cast<double>(mantissa) : static_cast<double>(mantissa) / exacttenpowers[decimals];
    r.value = negative ? -v : v;
    if (std::fabs(r.value) > 1e11) {
        numberoutofrange();
        return true;
    }
    r.ok = true;
    return true;
}

// Every form of number: blanks, signs in odd places, long digit runs, the "/" mark, faults.
numberread fullncnumber(const numberrules& rules);

// Reads digits, one ".", a leading sign; reports "second .", "number expected" and numbers no
// machine can hold. The character that ends the number is read again by the next scanner.
inline numberread readncnumber(const numberrules& rules = {}) {
    numberread r;
    if (plainncnumber(rules, r)) return r;
    return fullncnumber(rules);
}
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

// A move to the block's X/Y words with the I/J words as its centre, every rule at its default.
inline dialectmove wordsmove(bool arc) {
    dialectmove m;
    m.arc = arc;
    m.target = {ncread.ncr.wordX, ncread.ncr.wordY};
    m.centre = {ncread.ncr.wordI, ncread.ncr.wordJ};
    return m;
}

// The move of the Allen Bradley and CM dialects: turned by modal 4, mirrored only while modal
// 10 is on, the centre a position in absolute mode and moved by the origin. Inline, so the
// move is built where it is handed on rather than copied there.
inline dialectmove positionmove(bool arc) {
    dialectmove m = wordsmove(arc);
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
    if (ncread.ncr.axisturn == 0) (isx ? x : y) = v;
    else if (ncread.ncr.axisturn == 1) (isx ? y : x) = isx ? -v : v;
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
