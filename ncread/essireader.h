#pragma once
// State of the ESSI-family reader (control types 0, 26, 43 and 49): what lasts from block to
// block, the repeat record, and a block as read. A block is read whole first (its kind from the
// leading character, its signed numbers as written) and then carried out against the state.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/angles.h"
#include "ncread/ncblock.h"

namespace cnc {

// What a block is, from the reader's modes and its leading character.
enum class essiblockkind : int8_t {
    empty,      // nothing left once the remark is cut off
    burnyline,  // a ">" line of a BURNY control file outside the header
    header,     // a header line (header mode)
    text,       // a text line (after a 101 or 224)
    skipped,    // a line the dialect reads past ("%", "P" and "V" lines)
    move,       // signed numbers: a line or an arc
    aux,        // an auxiliary code with its numbers
};

// The reader's modes a block is read under: the dialect's, and what earlier blocks switched on.
struct essireadmodes {
    bool remarks = false;     // ";" opens a remark
    bool limited = false;     // a block takes 80 characters at most
    bool headermode = false;
    bool headerstart = false; // the first block opens the header
    bool burnytext = false;
    bool textswitch = false;
    bool skipP = false;       // "P" lines are read past
    bool skipV = false;       // "V" lines are read past
};

// One block as read. The words are its signed numbers, each as written; a word whose letter is
// `essiillegal` ends at a character that is no digit or sign, and one with a fault of its own
// is beyond single range. The block's fault is set when it was cut to its first 64 characters.
struct essiblock {
    essiblockkind kind = essiblockkind::empty;
    bool headerremark = false;  // the header reader takes the whole line before its remark goes
    std::size_t remarkat = std::string::npos;  // where the remark the block is cut at begins
    std::string kept;           // as prepared, with its blanks
    ncblock block;              // line: as prepared without blanks
    bool operator==(const essiblock&) const = default;
};

constexpr char essinumber = '#';
constexpr char essiillegal = '?';

// Section repeat between a 97 and a 98. The start block is 32-bit like the reading line.
struct essirepeatrecord {
    int32_t startblock = 0;
    int16_t running = 0;
    int16_t passes = 0;          // further passes answered in the scan pass
    std::string collected;       // collected text of codes 101 and 102
    bool operator==(const essirepeatrecord&) const = default;
};

struct essistate {
    essirepeatrecord repeat;
    int16_t passesleft = 0;      // the plot loop keeps reading while passes are left

    // Mirror of codes 21 to 28 (x' = a x + b y, y' = c x + d y) and its arc-direction factor.
    float ma = 1, mb = 0, mc = 0, md = 1;
    int16_t mirror = 0;
    int16_t arcfactor = 1;

    // Header and texts.
    int16_t headermode = 0;
    int16_t headerexpected = 0;  // header mode starts at block 1
    int16_t textswitch = 0;      // the next block is a text line
    int16_t burnytextflag = 0;   // 2: BURNY control file, header blocks become the pending text
    int16_t burnymarking = 0;    // line moves advance the pen without a cut
    std::string pendingtext;
    int16_t followangle = 0;     // the next line move sets textangle
    int16_t textpen = 2;
    float drawtextangle = 0;

    // Program values.
    vector2 piercepos, cutoffpos;
    int16_t torchon = 0;
    float rotationangle = 0;     // degrees, as the builder writes it
    float code41factor = 0;
    int32_t kerfblock = 0;
    float processfeed = 0;
    float firstbevel1 = 0, firstbevel2 = 0, secondbevel = 0;
    float bevelangle = 0, leftbevel = 0, rightbevel = 0;
    int16_t arcmode = 1;         // 2: arcs given by their radius are not rotated

    // Per block.
    int16_t movekind = 0;        // the signs read so far, handed to the output as the operation kind
    int16_t toolnumber = 0;      // the tool a code 31 selects
    int32_t cursor = 0;          // characters of the block taken so far
    int16_t endflag = 0;
    float number = 0;
    int16_t code = 0;
    float x = 0, y = 0, i = 0, j = 0;
    float ncscale = 0.1f;        // millimetres per ESSI unit before the inch factor
    std::string textline;
    std::string kept;            // the block as prepared, with its blanks
    std::string heldblock;       // the block as called, for the fault message
    essiblock room;              // the last block read: its room serves the next one

    bool operator==(const essistate&) const = default;
};

// Reads the block as called, under the modes, into `into` (whose room is used again) and changes
// nothing else.
void readessiblock(const std::string& line, const essireadmodes& modes, essiblock& into);
essiblock readessiblock(const std::string& line, const essireadmodes& modes);
// The modes the reader is in now.
essireadmodes essimodesnow();

// Setup part of the control-type initialisation for the ESSI family.
void essicontrolsetup();

}  // namespace cnc
