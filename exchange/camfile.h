#pragma once
// The CAM save file: the system's own drawing format. `camfileio` saves the working drawing
// and loads it back; the line reader and the comma splitter serve it (and the DXF writer).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/angles.h"
#include "core/drawing.h"

namespace cnc {

class AtomicFile;

// Format words of the file. They are never translated: a translated keyword would make the
// file unreadable for every other language.
inline constexpr std::string_view camversiontext = "VERSION 3.7 KORVANE SAVE FILE.  1 Feb 2006";

// ---------------------------------------------------------------- registers of camfileio

struct entityrange {
    int16_t first = 0, last = 0;

    bool operator==(const entityrange&) const = default;
};



// ---------------------------------------------------------------- line splitting



// Reads the next line of input file 3 into `strreg` (LF ends a line, CR is dropped).
void readfileline();
// The next non-empty line from file 3, or from the memory text; `statusflag` 1 at the end.
void nextcamline(std::string& text);
// Splits a line at commas outside quotes into `lparsefields`; count = values found.
void lparse(const std::string& line, int16_t& count);

// The longest line input file 3 takes: far beyond any record a save writes (40 values, texts
// included), and it bounds the memory a file without line ends can take.
constexpr std::size_t camlinelimit = std::size_t{16} << 20;

// Input file 3: the file the CAM reader reads.
bool openinputfile3(const std::string& name);
void closeinputfile3();
bool inputfile3eof();
// A line longer than camlinelimit stopped the reading; it was said so ("Line too long").
bool inputfile3overlong();

// ---------------------------------------------------------------- records

void readpartrecord(int16_t count);
void readentityrecord(int16_t entity, int16_t count);
void readpathrecord(int16_t count);
void readblockrecord(int16_t block, int16_t count);
void clearweldvalues();

// Weld-value scrambling. The key comes from the save-date field of the version line.
struct weldkey {
    bool plain = true;  // no key: the values are stored as they are
    float offsets[10] = {};  // offset of file position k (1..9)
    bool operator==(const weldkey&) const = default;
};
weldkey makeweldkey(std::string_view datefield);
// The nine values of a weld-joint block in file order, scrambled with the key.
void scrambleweld(const weldjointrecord& w, const weldkey& key, float out[10]);
// Back from file order (values 1..9) into the block.
void unscrambleweld(const float in[10], const weldkey& key, weldjointrecord& w);

// ---------------------------------------------------------------- the routine

// Saves (modes 1, 4, 5) or loads (modes 2, 3, 6) the CAM file; anything else only runs the
// closing steps. The mode may come back as 1 (a save asked for its name).
void camfileio(int16_t& mode);

// The CAM text of a database record, read (mode 3 or 6) or written, with no file touched.
// `camloadtext` reads `text`; `camsavetext` writes DWG1 into `camtext` under `name` and is
// true when a drawing came out.
void camloadtext(const std::string& text, int16_t mode);
bool camsavetext(const std::string& name);

// Writes DWG1 in the form the registers select: into `out` (CR LF lines), for a file or for
// the memory text. `daynumber` keys the weld values. False after a capacity error.
void writecamtext(std::string& out, double daynumber);

// Whole days since 30 December 1899 of the clock's date.
double camdaynumber();

// writecamtext straight into a file being saved, through one small chunk of room; a failed
// write is kept by the file and reported by its commit.
void writecamtext(AtomicFile& out, double daynumber);

}  // namespace cnc
