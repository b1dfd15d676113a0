#pragma once
// DSTV and StruCAD plate reading: the feature list, the header texts, the extents, and the
// geometry and field helpers both formats use.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/angles.h"
#include "ncread/ncblock.h"

namespace cnc {

struct dstvfeature {
    int16_t kind = 0;          // 1 line, 2 or -2 arc, 0 point, 3 text position
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, xc = 0, yc = 0;
    int16_t featureclass = 0;  // 1 outer contour ... 11 countersunk hole

    bool operator==(const dstvfeature&) const = default;
};

constexpr int dstvfeaturecapacity = 5000;
constexpr int dstvheadercount = 24;
constexpr int dstvclasscount = 11;

// What one read builds; cleared at its start, copied into DWG1 at its end.
struct dstvreadrecord {
    std::array<std::string, dstvheadercount + 1> dstvheader{};  // 1..24
    std::vector<dstvfeature> features;                           // in file order
    float xmin = 1e30f, ymin = 1e30f, xmax = -1e30f, ymax = -1e30f;
    std::array<std::string, dstvclasscount + 1> classnames{};    // 1..11
    // The CAD program's reading: no processes or layers, no powder or punch marks, holes that
    // do not go through left out, StruCAD holes by the CAD program's types.
    int16_t cadedition = 0;
    std::vector<std::string> skippedblocks;  // codes of the blocks read past, each once
    bool operator==(const dstvreadrecord&) const = default;
};

// Fields 0..14 of one DSTV line; the hole keyword of a BO line is also kept apart, so that a
// line whose fields are all used keeps it.
struct dstvfields {
    std::array<std::string, 15> f{};
    std::string keyword;
    int16_t count = 0;
};
// Parses one line; `blocktype` is the parser's current block (1 ST .. 9 SC), kept between lines.
void parsedstvline(std::string_view line, dstvfields& fields, int16_t& blocktype);

// What one line of a DSTV file is, at the reader's place in the file.
enum class dstvlinekind : int8_t {
    readpast,     // a comment, a line of a block read past, an SC data line
    header,       // a header value, read by position
    blank,        // an empty line
    unknowncode,  // the code of a block this reader does not know
    code,         // a known block code
    data,         // a data line of the block the reader is in
};

// The reader's place in the file, as far as reading a line depends on it.
struct dstvplace {
    int16_t block = 0;        // the block the reader is in (1 ST .. 9 SC), 0 before the first
    bool unknown = false;     // inside a block of a code this reader does not know
    int16_t headerlines = 0;  // header values read so far
};

// One line as read: what it is, the parser's block after it, and its fields. `block.line`
// holds the header value or the unknown code; `block.fault` is set when the line is bad data.
struct dstvblock {
    dstvlinekind kind = dstvlinekind::readpast;
    int16_t blocktype = 0;
    ncblock block;
    dstvfields fields;
};

// Reads one line at the place, with the parser's current block; changes nothing else.
dstvblock readdstvblock(std::string_view line, const dstvplace& place, int16_t blocktype);

// Splits `text` into fields[1..size-1]; fields[0] gives the delimiter (its first character,
// "," when empty) and is set to it. Returns the count.
int16_t splitfields(const std::string& text, std::vector<std::string>& fields);

// Circles about c1 and c2: count 0, 1 or 2 with A left and B right of the direction c1 to c2.
// False when the data are inconsistent (the error flag).
bool intersectcircles(vector2 c1, float r1, vector2 c2, float r2, float tol, int16_t& count, vector2& a, vector2& b);
// Signed distance of q from the line p1-p2 (positive to the right), the distance along it and
// the foot. False when p1 and p2 coincide.
bool projectonline(vector2 p1, vector2 p2, vector2 q, float& along, float& distance, vector2& foot);
// Angle 0..2pi of a sine and cosine; false when they are no sine and cosine.
bool sincostoangle(float s, float c, float& angle);
// The two angles whose cosine is c; false when |c| exceeds 1.
bool cosangles(float c, float& a1, float& a2);
// The CAD program's reader calls the same helpers by its own names.
// Circles about c1 and c2 at 0.01 apart, or a thousandth of `count` as given when larger.
bool circlecross(vector2 c1, float r1, vector2 c2, float r2, int16_t& count, vector2& a, vector2& b);
bool footpoint(vector2 p1, vector2 p2, vector2 k, float& along, float& distance, vector2& foot);
bool anglefromcosines(float s, float c, float& angle);
int16_t splitdelimited(const std::string& text, std::vector<std::string>& fields);
// Appends a slot (or a round hole when it has no length and width) about p.
void buildslot(vector2 p, float r, float length, float width, float angle);

// Appends one feature; bad data when the list is full.
void addfeature(const dstvfeature& f);
void addlinefeature(vector2 a, vector2 b, int16_t cls);
// A full circle of radius r about p, or a point when r is below the tolerance.
void addholefeature(vector2 p, float r, int16_t cls);
// The text without its leading and trailing blanks.
std::string trimblanks(const std::string& s);
// The leading number of a text as a single real (0 when it is none or beyond range).
float dstvnumber(const std::string& s);
// Ends the read as bad data (the caller reports it once).
[[noreturn]] void dstvbaddata();
// The StruCAD steps of a read, on the lines of the file.
void readstrucad(const std::vector<std::string_view>& lines);
// One StruCAD line as read: trimmed, with the word of the record its label opens (letter
// `strucadlabel`, entry the record's row), none when the line holds no label.
constexpr char strucadlabel = 'L';
ncblock readstrucadblock(const std::string& line);

}  // namespace cnc
