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
inline Table<std::string> controllines{controllinecapacity};  // upper case, no TAB, no "*" comment
inline int16_t controllinecount = 0;
inline int16_t controlfileloaded = 0;  // the control file of the machine has been read
// First line at which each "/NAME/" marker occurs; built when the file is read.
inline std::unordered_map<std::string, int16_t> controlsections;

// ---------------------------------------------------------------- process table

constexpr int16_t processtablesize = 25;
constexpr int processcapacity = processtablesize;
using processcolumn16 = std::array<int16_t, processtablesize + 1>;
using processcolumntext = std::array<std::string, processtablesize + 1>;
using processcolumnreal = std::array<float, processtablesize + 1>;

inline int16_t processcount = 0;          // processes the control file defines
inline processcolumntext processname;     // 0 is the rapid move "RAPID"
inline processcolumn16 processclass{};    // 0 point, 1 mark, 2 cut, 3/4 plasma bevel, 5 oxy bevel, 6 text, 7 variable bevel, 8 drill, 9/10 punch
inline processcolumn16 processkerfside{};
inline processcolumn16 processcolour{};   // screen colour 0..15
inline processcolumn16 processlabel{};    // character code of the label letter
inline processcolumn16 processpen{};
inline processcolumntext oncode, offcode, startcode, stopcode, edgecode;
inline processcolumn16 ignorestart{};
inline processcolumnreal processdialectvalue{};  // control type 8
inline processcolumn16 processoption{};
// First address word of each code and its number (the scanner's letters and number).
inline processcolumntext onword, offword, startword, stopword, edgeword;
inline processcolumn16 onnumber{}, offnumber{}, startnumber{}, stopnumber{}, edgenumber{};
inline processcolumn16 startsecond{};       // the number after "+" of the START code
inline processcolumnreal processkerfwidth{};  // per-process kerf (control type 40)
inline processcolumn16 processstarted{}, processison{};  // run-time state of the NC output
inline std::array<int32_t, processtablesize + 1> processcounter1{};
inline processcolumnreal processcounter2{};
inline std::array<int32_t, processtablesize + 1> processcounter3{};
inline processcolumn16 processcounter4{};

// True when p names a process of the table.
bool processexists(int p);

// Flags of the M-codes the process codes use (M1..M998): the NC readers' table of legal M-codes.
constexpr int mcodecapacity = 999;
inline std::array<int16_t, mcodecapacity + 1> mcodeused{};
inline auto& legalMcodes = mcodeused;
// Classes that cut through the plate (cut, the plasma and oxy bevels, variable bevel), and
// the point classes that work at arc centres (drill, round and oval punch).
inline bool iscuttingclass(int c) { return c == 2 || c == 3 || c == 4 || c == 5 || c == 7; }
inline bool ispointclass(int c) { return c >= 8 && c <= 10; }

inline int16_t nokerfflag = 0;        // the current process cuts without kerf (points, text, drills)
inline int16_t pointprocessflag = 0;  // the current process works at arc centres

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
};
inline controlsettingsrecord controlsettings;
inline auto& switchvalues = controlsettings.switchvalues;
inline auto& secondswitches = controlsettings.secondswitches;

// Markers met in the control file.
struct sectionflagsrecord {
    int16_t g21 = 0, header = 0, filmcut = 0, kerfleftinside = 0, rapidoutmarking = 0;
};
inline sectionflagsrecord sectionflags;

// FEEDRATE block: feed limit, second plot value, third value, pen.
constexpr int feedratecapacity = 5;
inline std::array<std::array<float, 4>, feedratecapacity + 1> feedratetable{};
inline int16_t feedraterows = 0;
inline int16_t feedrateloaded = 0;

struct breakanglerecord {
    float angle = 0, distance = 0, feedfactor = 0;
    std::string text1, text2;
};
constexpr int breakanglecapacity = 10;
inline std::array<breakanglerecord, breakanglecapacity + 1> breakangletable{};
inline int16_t breakanglecount = 0;

inline processcolumn16 torchcount{};
inline processcolumnreal torchspacing{};
inline int16_t torchesloaded = 0;

struct breakoutstage {
    float distance = 0, feed = 0;  // percentages
};
inline std::array<breakoutstage, 4> breakoutstages{};
inline int16_t breakoutcount = 0;

// " " between the words of a block when SWITCHES value 18 is set.
std::string wordseparator();

// ---------------------------------------------------------------- DXF layer table

struct dxflayerrecord {
    std::string name;
    float process = 0;
    float value = 0;   // hole kind of a drilling layer, or bevel angle in degrees
    float colour = 0;
    float value5 = 0;
};
constexpr int dxflayercapacity = 100;
inline std::array<dxflayerrecord, dxflayercapacity + 1> dxflayertable{};
inline int16_t dxflayercount = 0;
inline int16_t currentprocess = 0;
inline int16_t holekind = 0;   // hole kind of the drilling layer found
inline int16_t layerrow = 0;   // row the last lookup found, 0 none
// Rows that came from the control file's /DXF section (they come first); DXF.DAT holds the rest.
inline int16_t dxfcontrolrows = 0;

void resetprocesstable();
void resetcontrolsettings();

}  // namespace cnc
