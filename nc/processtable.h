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

// Event codes of each process as the NC readers match them: the code texts of fields 7 to 11
// of its OPERATIONS line (1 start, 2 end, 3 select, 4 deselect, 5 stop), each with the first
// address letter and number found in it.
struct processcoderow {
    std::array<std::string, 6> text;
    std::array<std::string, 6> letter;
    std::array<int16_t, 6> number{};
    int16_t tool = 0;           // T number of the select code
    int16_t pen = 1;
    int16_t label = 1;          // character code of the label letter
    int16_t keepselection = 0;  // field 13: the select code was cleared
    float xoffset = 0;          // X tool offset (control type 8)
    std::string brackettext;    // control type 41
};
inline std::array<processcoderow, processtablesize + 1> processcodes;
inline std::array<int16_t, 1000> mcodeused{};   // M codes 1..998 the code texts use
inline int16_t headupvalue = 0;                 // M code of the HEAD UP line, 0 none
inline int16_t headdownvalue = 0;               // M code of the HEAD DOWN line
inline std::array<float, 19> switchvalues{};    // SWITCHES line, values 1..18

void resetprocesstable();

}  // namespace cnc
