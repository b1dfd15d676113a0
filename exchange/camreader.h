#pragma once
// Shared pieces of the CAM reader and writer that no other subsystem needs.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/drawing.h"
#include "core/paddedtext.h"
#include "exchange/camfile.h"

namespace cnc {

constexpr int16_t camshortcount = 29;  // values of a short-form entity line
constexpr int16_t camlongcount = 33;   // values of a long-form entity line




// Splits a line at commas outside quotes, values kept as views of the line (valid while the line
// is): every CAM record is cut here, once, without copying its values; lparse copies them.
void camsplit(std::string_view line, int16_t& count);
// The next non-empty line of file 3 or of the memory text, as nextcamline gives it, without
// copying it: the view holds until the next line is read or the file is closed; its slack is
// at least plainslack bytes. False, with `statusflag` 1, at the end.
bool nextcamview(paddedview& text);

// An entity line cut and its numbers read in one pass. Values 8 and 14 are the texts; every
// other value is read as a number when the line is cut, and checked against its field when
// it is stored.
struct entityvalues {
    int16_t count = 0;
    bool blank = true;  // no value holds anything but blanks
    double numbers[41] = {};
    std::string_view texts[2];  // values 8 and 14, unquoted
};
// False for a line that needs the general splitter: a quote other than around a whole value,
// or more values than lparse keeps. A plain view is read without looking past its end.
bool quicksplit(const paddedview& line, entityvalues& v);
bool quicksplit(std::string_view line, entityvalues& v);
// Fills the entity row as readentityrecord does from the same line.
void readentityvalues(int16_t entity, const entityvalues& v);

// The unread text of file 3, for a reader that takes its next line straight from it: empty
// when lines come from the memory text or a preview may be stopped between lines. Its slack
// is at least plainslack bytes.
paddedview camfileahead();
// The first n bytes of camfileahead() taken as read.
void camfileskip(std::size_t n);
// The entity line at the start of `text` when it has the plain form every save writes (29 or
// 33 values; numbers of digits, a minus and a point; texts bare or in one pair of quotes,
// without blanks around them; a line end of LF, CR LF, or the end of `text`), read in one pass
// straight into the entity row as readentityrecord reads it into a fresh row. Both texts are
// stored whole, so the row may be one handed out by refillrow. Gives the length of the line
// with its end, or 0, the row then half-filled, for any other line, which takes the general
// readers. The slack of `text` is at least plainslack bytes. The view goes by reference: one
// passed by value is copied out of the caller's loop just after the loop moved it, and the
// copy waits on those stores for every entity.
std::size_t readplainentity(const paddedview& text, int16_t entity);

// A line of plain numbers only (see plaindecimal), each before a comma or the line end, and at
// most `most` of them: read into numbers[1..count]. False for any other line, which takes the
// splitter.
bool plainnumbers(const paddedview& line, double* numbers, int16_t most, int16_t& count);
// Fills the path record of `curpath` as readpathrecord does from the same line.
void readpathvalues(const double* numbers, int16_t count);

// Value k of the last line camsplit cut, as it stands ("" beyond the count).
std::string_view camvalue(int16_t k, int16_t count);

// Value k of the last split line, blanks trimmed ("" beyond the count).
std::string camfield(int16_t k, int16_t count);
// The value as a number of the field's width; out of range: 0 and `camvaluefault` set.
float camreal(int16_t k, int16_t count);
int16_t camint(int16_t k, int16_t count);

// Entity fields the file names that the entity row keeps under its own names.
inline float& beveltoolvalue(entityrecord& e) { return e.percent; }
inline float beveltoolvalue(const entityrecord& e) { return e.percent; }
inline int16_t& addedentityflag(entityrecord& e) { return e.nestmarks[1]; }
inline int16_t addedentityflag(const entityrecord& e) { return e.nestmarks[1]; }

// Base name of a file name: no folder, no extension.
std::string basenameof(const std::string& name);

// True when the line, blanks trimmed and upper-cased, is exactly the keyword.
bool iskeywordline(std::string_view line, std::string_view keyword);
// True when the line starts with the keyword (upper-cased comparison).
bool startskeyword(std::string_view line, std::string_view keyword);

// Path and block numbers of a whole drawing as its reading left them, so that the end of the
// load need not walk every row again. `rows` is the entity count they describe, -1 none.
struct camreadlinks {
    int rows = -1;
    bool blocks = true;       // some entity carries a block number
    std::vector<char> paths;  // 1 at each path number some entity carries
    bool operator==(const camreadlinks&) const = default;
};

// Reads the drawing whose first line has been read (labelled or unlabelled form). Returns
// false when the reading failed (an error shown, or the text ended before its EOF line).
bool readcamdrawing(const std::string& firstline);

}  // namespace cnc
