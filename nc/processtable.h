#pragma once
// What the machine's control file leaves in memory: its lines with the index of their
// function sections, the process table, the control settings and the small tables of the
// control file, and the DXF layer table. The control-file reader fills all of them.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "core/table.h"

namespace cnc {

// ---------------------------------------------------------------- control file lines

constexpr int controllinecapacity = 1000;

// ---------------------------------------------------------------- process table

constexpr int16_t processtablesize = 25;
constexpr int processcapacity = processtablesize;
using processcolumn16 = std::array<int16_t, processtablesize + 1>;
using processcolumntext = std::array<std::string, processtablesize + 1>;
using processcolumnreal = std::array<float, processtablesize + 1>;

// A column with every process's entry v: the start value of a column.
constexpr processcolumn16 filledcolumn(int16_t v) {
    processcolumn16 c{};
    c.fill(v);
    return c;
}


// True when p names a process of the table.
bool processexists(int p);
// The class of process p; `none` when p names no process of the table.
int16_t processclassof(int p, int16_t none = -1);
// The class in row p of the table, whether or not the control file defined process p;
// `outside` when p is no row of the table.
int16_t processrowclass(int p, int16_t outside);

// Flags of the M-codes the process codes use (M1..M998): the NC readers' table of legal M-codes.
constexpr int mcodecapacity = 999;
// Classes that cut through the plate (cut, the plasma and oxy bevels, variable bevel), and
// the point classes that work at arc centres (drill, round and oval punch).
inline bool isbevelclass(int c) { return c == 3 || c == 4 || c == 5 || c == 7; }
inline bool iscuttingclass(int c) { return c == 2 || isbevelclass(c); }
inline bool ispointclass(int c) { return c >= 8 && c <= 10; }


void iscutprocess(int16_t process);   // answerflag 1 when the process is a cutting process
int16_t classifyprocess();            // the flags above for currentprocess; its class

// ---------------------------------------------------------------- control settings

struct controlsettingsrecord {
    int16_t cornercontrol = 0;
    std::array<int16_t, 4> bevelswitches{};      // BEVEL SWITCHES values 1..3
    int16_t smallholemode = 0;
    std::array<float, 19> switchvalues{};        // SWITCHES values 1..18 (2 and 4 reals)
    std::array<int16_t, 3> secondswitches{};     // SWITCHES2 fields 6 and 7
    float breakdistance = 0, breakfeedfactor = 1, breaklimit = 10;
    int16_t breakdata = 0;                       // break distance or angles present
    std::array<float, 5> fabricatorvalues{0, 0, 0, 14.29f, 10};
    float rapidfeed = 4000.0f / 60.0f;           // mm per second
    int16_t foammode = 0;
    std::array<float, 4> flapvalues{};
    int16_t offbeforeexit = 0;
    int16_t cadcleanvalue = 1;
    int16_t cadclean = 1;
    int16_t transitioncount = 5;
    int16_t headupvalue = 0, headdownvalue = 0;
    int16_t textsizeset = 0;
    float textsize1 = 30, textsize2 = 15;
    std::array<float, 4> beveloptions{};
    std::string beveltiltcode, beveltiltprefix;
    std::string bevelrotatecode, bevelrotateprefix;

    bool operator==(const controlsettingsrecord&) const = default;
};

// Markers met in the control file.
struct sectionflagsrecord {
    int16_t g21 = 0, header = 0, filmcut = 0, kerfleftinside = 0, rapidoutmarking = 0;
    bool operator==(const sectionflagsrecord&) const = default;
};

// FEEDRATE block: feed limit, second plot value, third value, pen.
constexpr int feedratecapacity = 5;

struct breakanglerecord {
    float angle = 0, distance = 0, feedfactor = 0;
    std::string text1, text2;

    bool operator==(const breakanglerecord&) const = default;
};
constexpr int breakanglecapacity = 10;


struct breakoutstage {
    float distance = 0, feed = 0;  // percentages


    bool operator==(const breakoutstage&) const = default;
};

// " " between the words of a block when SWITCHES value 18 is set.
std::string wordseparator();

// ---------------------------------------------------------------- DXF layer table

struct dxflayerrecord {
    std::string name;
    float process = 0;
    float value = 0;   // hole kind of a drilling layer, or bevel angle in degrees
    float colour = 0;
    float value5 = 0;

    bool operator==(const dxflayerrecord&) const = default;
};
constexpr int dxflayercapacity = 100;

void resetprocesstable();
void resetcontrolsettings();

}  // namespace cnc
