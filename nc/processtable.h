#pragma once
// The machine's process table as the drawing exchange and the path settings read it: name,
// class, colour and per-process kerf width of processes 1..processcount. Minimal form: the
// control-file reader fills and owns these columns; their start values are an empty table.

#include <array>
#include <cstdint>
#include <string>

#include "nc/nc.h"

namespace cnc {

constexpr int16_t processtablesize = 25;
inline std::array<std::string, processtablesize + 1> processname;  // 0 is the rapid move
inline std::array<int16_t, processtablesize + 1> processclass{};    // 0 point, 1 mark, 2 cut, 3/4 plasma bevel, 5 oxy bevel, 6 text, 7 variable bevel, 8 drill, 9/10 punch
inline std::array<int16_t, processtablesize + 1> processcolour{};   // screen colour 0..15
inline std::array<float, processtablesize + 1> processkerfwidth{};  // per-process kerf (control type 40)

// True when p names a process of the table.
inline bool processexists(int p) { return p >= 1 && p <= processcount && p <= processtablesize; }

// The columns of the process table, the used-code flags and the control settings the NC
// readers take from the control file.
using processcolumn16 = std::array<int16_t, processtablesize + 1>;
using processcolumntext = std::array<std::string, processtablesize + 1>;
using processcolumnreal = std::array<float, processtablesize + 1>;
inline processcolumn16 processlabel{};    // character code of the label letter
inline processcolumn16 processpen{};
inline processcolumntext oncode, offcode, startcode, stopcode, edgecode;
inline processcolumnreal processdialectvalue{};  // control type 8
// First address word of each code and its number (the scanner's letters and number).
inline processcolumntext onword, offword, startword, stopword, edgeword;
inline processcolumn16 onnumber{}, offnumber{}, startnumber{}, stopnumber{}, edgenumber{};
// Flags of the M-codes the process codes use (M1..M998): the NC readers' table of legal M-codes.
constexpr int mcodecapacity = 999;
inline std::array<int16_t, mcodecapacity + 1> mcodeused{};
inline auto& legalMcodes = mcodeused;
struct controlsettingsrecord {
    std::array<float, 19> switchvalues{};        // SWITCHES values 1..18 (2 and 4 reals)
    int16_t headupvalue = 0, headdownvalue = 0;
};
inline controlsettingsrecord controlsettings;
inline auto& switchvalues = controlsettings.switchvalues;
// Classes that cut through the plate (cut, the plasma and oxy bevels, variable bevel), and
// the point classes that work at arc centres (drill, round and oval punch).
inline bool iscuttingclass(int c) { return c == 2 || c == 3 || c == 4 || c == 5 || c == 7; }
inline bool ispointclass(int c) { return c >= 8 && c <= 10; }

inline int16_t nokerfflag = 0;        // the current process cuts without kerf (points, text, drills)
inline int16_t pointprocessflag = 0;  // the current process works at arc centres

void iscutprocess(int16_t process);   // answerflag 1 when the process is a cutting process
int16_t classifyprocess();            // the flags above for currentprocess; its class

void resetprocesstable();

}  // namespace cnc
