#pragma once
// Registers of NC program generation: the current move, the process table size and the DXF
// layer table. The routines are in nc/ncroutines.h.

#include <cstdint>
#include <functional>
#include <string>

#include "core/angles.h"

namespace cnc {

// Current-move registers, filled before Build step 3 (with `preg`, `qreg` and `ic` of core).
inline int16_t movekind = 0;      // 0/1 code record, 2 straight move, 5 arc, 6 CAM output record
inline std::string motionword;    // letter of the motion word ("G")
inline int16_t motionnumber = 0;  // 0 rapid, 1 linear, 2/3 arcs
inline int16_t codenumber = 0;    // number of a code record
inline int16_t wordclass = 0;     // class of the motion word: 1 straight move, 2 arc or arc chord
inline vector2 ncposition;        // current NC position, absolute; the builders keep it
inline int16_t rapidmode = 0;     // set while rapid mode is on
inline int16_t processcount = 0;  // number of process slots of the machine's process table

// The current process and the DXF layer table.
extern int16_t currentprocess;    // number of the current process
extern int16_t controlfileread;   // the machine's control file has been read
constexpr int processcapacity = 25;     // rows of the process table (processtablesize)
struct dxflayerrow {
    std::string name;
    int16_t process = 0;
    float value = 0;
    float colour = 0;
};
constexpr int dxflayercapacity = 100;
inline dxflayerrow dxflayers[dxflayercapacity + 1];
inline int16_t dxflayercount = 0;

// Where Build step 3 hands the move until the dialect builders exist; the NC subsystem or a
// test installs it. It reads the current-move registers.
inline std::function<void()> ncmovesink;

}  // namespace cnc
