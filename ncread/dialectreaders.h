#pragma once
// The readers of the smaller word-address dialects and the state each keeps between blocks.

#include <array>
#include <cstdint>
#include <string>

#include "core/angles.h"
#include "ncread/ncblock.h"

namespace cnc {

void interpautopath(int16_t inf);      // Autopath and Vision 1000 (5, 22)
void interpcompupath(int16_t inf);     // Compupath (6)
void interpburny(int16_t inf);         // BURNY (7)
void interppeddimat(int16_t inf);      // Peddimat (8)
void interpcm(int16_t inf);            // CM56/CM100 (10)
void interpallenbradley(int16_t inf);  // Allen Bradley (12)
void interpdynapath(int16_t inf);      // DYNAPATH (25)

// Moves the pen sideways by the current process's X offset: 0 before a Peddimat move or
// symbol is drawn, 1 back after it.
void shiftprocesspen(int16_t direction);
// Splits the bracketed statement after `instrpos` at commas into `fieldlist`; the keyword
// is left in `strreg2`.
void splitbrackettext();

// Autopath and Vision 1000: what one call of the reader has met.
struct autopathcall {
    bool motion = false;       // a motion word was handled: no G word may follow
    bool labelpending = false;
    std::string label;
    bool scannererror = false;
    bool operator==(const autopathcall&) const = default;
};

// Autopath and Vision 1000.
struct autopathstate {
    std::array<int16_t, 21> subnumbers{};  // number of each defined subprogram, 1..20
    int16_t textmode = 0;                  // the next block is a text to be marked
    float textheight = 0, textangle = 0;
    int16_t textcolour = 0;
    // Value words kept for the builder.
    float wordAL = 0, wordAR = 0, wordC = 0, wordHL = 0, wordHR = 0;
    float wordKL = 0, wordKC = 0, wordKR = 0, wordS = 0, wordL = 0;
    int16_t wordE = 0, wordR = 0, wordT = 0;
    // The reset of the dialect keeps AR and L.
    void clearvalues() {
        wordAL = wordC = wordHL = wordHR = wordKL = wordKC = wordKR = wordS = 0;
        wordE = wordR = wordT = 0;
    }
    autopathcall call;
    std::string block;  // the block being read
    ncblock read;       // its words
    int16_t wordat = 0; // where the address being carried out stands
    bool operator==(const autopathstate&) const = default;
};
// An Autopath block (its blanks taken out) as words, nothing else changed; `motion`: the motion
// code the blocks before left, which decides how far the coordinates of an arc reach.
ncblock readautopathblock(const std::string& line, int16_t motion);

// BURNY: what one call of the reader has met.
struct burnycall {
    bool motion = false;
    bool scannererror = false;
    bool operator==(const burnycall&) const = default;
};

// BURNY.
struct burnystate {
    vector2 xyword;          // X and Y words; absolute mode keeps a coordinate not given
    vector2 lastpoint;       // the pen position at the end of the previous call
    int16_t lastarcG = 0;    // the last arc code, 2 or 3
    int32_t wordP = 0;
    burnycall call;
    std::string asread, block;  // the block as read and as scanned
    ncblock read;               // its words
    int16_t wordat = 0;         // where the address being carried out stands
    bool operator==(const burnystate&) const = default;
};
// A BURNY block (its blanks taken out) as words, nothing else changed; `lastarc`: the last arc
// code of the blocks before.
ncblock readburnyblock(const std::string& line, int16_t lastarc);

// Allen Bradley.
struct abstate {
    float A = 0, B = 0, C = 0, V = 0, W = 0;
    int16_t E = 0, H = 0, Q = 0, R = 0, S = 0, T = 0;
    std::string emarklabel;  // loop mark: "N" and the E number
    int32_t emarkline = 0;
    std::array<int32_t, 21> returnlines{};  // return line of each running call level
    int16_t calldepth = 0;
    int32_t backjumps = 0;  // H jumps to an earlier line in this program run
    bool operator==(const abstate&) const = default;
};
// H jumps back that one program run follows; the dialect has no condition to leave such a loop.
constexpr int32_t abbackjumplimit = 1000;

// CM56/CM100: what the block being read has done.
struct cmblock {
    bool motiondone = false;
    bool finestep = false;
    bool operator==(const cmblock&) const = default;
};

// CM56/CM100.
struct cmstate {
    std::string partprogname;
    float cmstepfactor = 0.01f;  // numbers without a point
    int32_t returnline = 0;      // the calling line of the running part program (0 none)
    cmblock block;
    bool operator==(const cmstate&) const = default;
};

// Peddimat: what one call of the reader has met.
struct peddimatcall {
    int16_t pendingcomp = 0;
    int16_t wordgroup = 0;
    bool centreseen = false;
    bool radiusgiven = false;
    bool direct = false;      // the word did its own builder step
    bool labelreturn = false; // the label step comes back to the word loop once
    bool operator==(const peddimatcall&) const = default;
};

// Peddimat.
struct peddimatstate {
    int16_t wordT = 0;
    int16_t offsetno = 0;
    float arcradius = 0;
    peddimatcall call;
    bool operator==(const peddimatstate&) const = default;
};

// Compupath.
struct compupathstate {
    bool scanended = false;  // the block has produced its motion
    std::string block;       // the block being read
    ncblock read;            // its words
    int16_t wordat = 0;      // where the address being carried out stands
    bool operator==(const compupathstate&) const = default;
};
// A Compupath block (its blanks taken out) as words, nothing else changed; `motion`: the motion
// code of the blocks before.
ncblock readcompupathblock(const std::string& line, int16_t motion);

// DYNAPATH.
struct dynapathstate {
    float lvalue = 0;        // the L value register
    int16_t toolregister = 0;
    int16_t mode = 0;        // mode of the block in brackets
    ncblock read;            // the block's words
    int16_t wordat = 0;      // where the word being carried out stands
    bool operator==(const dynapathstate&) const = default;
};
// A DYNAPATH block (its blanks taken out) as words, nothing else changed.
ncblock readdynapathblock(const std::string& line);

}  // namespace cnc
