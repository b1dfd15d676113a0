#pragma once
// Small helpers the dialect readers of this folder share: the number text of messages, the
// control-file switches they read, and the hand-off of a motion.

#include <cstdint>
#include <string>

#include "config/controltraits.h"
#include "config/setup.h"
#include "core/core.h"
#include "graphics/gio.h"
#include "graphics/plotsetup.h"
#include "nc/nc.h"
#include "nc/pipedata.h"
#include "nc/processtable.h"
#include "ncread/ncread.h"
#include "nctools/nctools.h"
#include "ui/msgtable.h"
#include "ui/qn.h"

namespace cnc {

// A whole number as message text: leading blank when not negative.
inline std::string numbertext(int32_t n) { return strdouble(static_cast<double>(n)); }

// Control-file switches read by the readers.
inline bool alwaysabsolute() { return switchvalues[16] != 0; }
inline bool absolutecentres() { return switchvalues[9] != 0; }

// Class of a process number, -1 when it names none.
inline int16_t classof(int16_t p) { return processexists(p) ? processclass[static_cast<size_t>(p)] : int16_t{-1}; }
// True when the current process is none or a point-like one, which each block drops.
inline bool pointlikeprocess(int16_t p) {
    int16_t c = classof(p);
    return p == 0 || c == 0 || c == 8;
}

// Reports `strreg2` as a warning.
inline void reportncwarning() {
    ncr.warnflag = 1;
    reportncerror();
}
// Reports `text` as an error of the block.
inline void ncerror(const std::string& text) {
    strreg2 = text;
    reportncerror();
}
inline void ncwarning(const std::string& text) {
    strreg2 = text;
    reportncwarning();
}

// Hands the current motion (kind `LT`) to the plotter for function code 1, or advances the
// position for 4 (kind 3 only picks the pen and goes to the plotter alone).
inline void handoff(int16_t kind) {
    LT = kind;
    if (ncr.INF == 1) plotncmove();
    else if (ncr.INF == 4 && kind != ltpen) addincrement();
}

// Builder step 3 while translating, with the block end flag cleared.
inline void buildword() {
    if (!ncr.translating) return;
    ncr.blockendflag = 0;
    buildnc(3);
}

// True when `s` holds `part`.
inline bool holds(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

}  // namespace cnc
