#pragma once
// Program-wide registers shared by every subsystem: callers set them, call a routine and read
// the results back. Registers that belong to one subsystem are declared in that subsystem's
// header; these are the ones every subsystem reads and writes.

#include <cstdint>
#include <string>
#include <vector>

namespace cnc {

inline std::string qntext;          // message text for the interaction routine
inline std::string strreg;          // string operand
inline double realreg = 0;          // real operand
inline int16_t statusflag = 0;      // 0 done, 1 failed or cancelled
inline int16_t answerflag = 0;      // yes / found / true
inline int16_t cancelflag = 0;      // abort requested (Escape, cancelled prompt)
inline std::string filenamereg;     // file name operand
inline std::string fullpathreg;     // full path operand
inline std::string homedir;         // program folder: SETUP.DAT, language files, data
inline std::string workdir;         // current work folder
inline std::string machinedir;      // home folder of the current machine
inline std::string remnantdir;      // folder of remnant plates
inline std::vector<std::string> fieldlist;  // fields of the last parsed comma line (1-based; [0] unused)
inline int16_t fieldcount = 0;      // number of fields in fieldlist
inline int16_t pendingmenu = 0;     // command pair: menu
inline int16_t pendingitem = 0;     // command pair: item
inline int16_t giocode = 0;         // code of the current graphics request
inline int16_t LT = 0;              // motion kind of the current NC move

// Program mode registers: set by each program's start-up and tested by the shared code.
inline int16_t nestmode = 0;        // set while the nesting program runs its own command loop
inline int16_t cadmode = 0;         // drawing mode: non-zero in the CAD program
inline int16_t plotmode = 0;        // set in the plotting program

// Problems reported with the part at hand whose output still went ahead (an entity the reader
// refused, an arc or contour left out, a missing feed): a batch names the part and ends with 2.
inline int16_t partproblems = 0;

// Operand of the part-file readers.
inline std::string inputfilereg;    // full path of the file to read

void resetcoreregisters();

// Puts every register of every subsystem back to its start value.
void resetprogramstate();

}  // namespace cnc
