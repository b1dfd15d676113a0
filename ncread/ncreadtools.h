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
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "ui/uistate.h"

namespace cnc {


// Control-file switches read by the readers.
inline bool alwaysabsolute() { return nc.controlsettings.switchvalues[16] != 0; }
inline bool absolutecentres() { return nc.controlsettings.switchvalues[9] != 0; }

// True when the current process is none or a point-like one, which each block drops.
inline bool pointlikeprocess(int16_t p) {
    int16_t c = processclassof(p);
    return p == 0 || c == 0 || c == 8;
}

// The five event codes of a process as the readers name them: 1 start (ON code), 2 end (OFF),
// 3 select (START), 4 deselect (STOP), 5 stop (EDGE); each with its first letter and number.
inline std::string& eventtext(int p, int k) {
    static processcolumntext* const columns[6] = {&nc.edgecode, &nc.oncode, &nc.offcode, &nc.startcode, &nc.stopcode, &nc.edgecode};
    return (*columns[k >= 1 && k <= 5 ? k : 0])[static_cast<size_t>(p >= 0 && p <= processtablesize ? p : 0)];
}
inline const std::string& eventletter(int p, int k) {
    static const processcolumntext* const columns[6] = {&nc.edgeword, &nc.onword, &nc.offword, &nc.startword, &nc.stopword, &nc.edgeword};
    return (*columns[k >= 1 && k <= 5 ? k : 0])[static_cast<size_t>(p >= 0 && p <= processtablesize ? p : 0)];
}
inline int16_t eventnumber(int p, int k) {
    static const processcolumn16* const columns[6] = {&nc.edgenumber, &nc.onnumber, &nc.offnumber, &nc.startnumber, &nc.stopnumber, &nc.edgenumber};
    return (*columns[k >= 1 && k <= 5 ? k : 0])[static_cast<size_t>(p >= 0 && p <= processtablesize ? p : 0)];
}
// The T number of a process's select code (0 none).
inline int16_t processtool(int p) {
    const std::string& s = eventtext(p, 3);
    const std::size_t t = s.find('T');
    return t == std::string::npos ? int16_t{0} : cint16(val(std::string_view(s).substr(t + 1)));
}
inline int16_t headupM() { return nc.controlsettings.headupvalue; }
inline int16_t headdownM() { return nc.controlsettings.headdownvalue; }

// The end of the block and the blanks for readblockchar.
void readblockcharrest(int16_t* keepfrom);
// Character reader of the block: the next character into curchar, endofblock past the end.
// A blank met before `keepfrom` (every blank when it is null) is taken out of the block.
// Every character of every block passes here, so the plain case is inline.
inline void readblockchar(int16_t* keepfrom) {
    const int p = ncread.ncr.instrpos;
    if (p >= 0 && p < ncread.ncr.blocklen && static_cast<std::size_t>(p) < core.qntext.size()) {
        const unsigned char c = static_cast<unsigned char>(core.qntext[static_cast<std::size_t>(p)]);
        if (c != ' ') {
            ncread.ncr.instrpos = static_cast<int16_t>(p + 1);
            ncread.ncr.curchar = c;
            return;
        }
    }
    readblockcharrest(keepfrom);
}
// The last character is read again.
inline void stepbackchar() {
    if (ncread.ncr.instrpos > 0) --ncread.ncr.instrpos;
    ncread.ncr.endofblock = 0;
}

// Reports `strreg2` as a warning.
inline void reportncwarning() {
    ncread.ncr.warnflag = 1;
    reportncerror();
}
// Reports `text` as an error of the block.
inline void ncerror(const std::string& text) {
    uis.strreg2 = text;
    reportncerror();
}
inline void ncwarning(const std::string& text) {
    uis.strreg2 = text;
    reportncwarning();
}

// Hands the current motion (kind `LT`) to the plotter for function code 1, or advances the
// position for 4 (kind 3 only picks the pen and goes to the plotter alone).
inline void handoff(int16_t kind) {
    core.LT = kind;
    if (ncread.ncr.INF == 1) plotncmove();
    else if (ncread.ncr.INF == 4 && kind != ltpen) addincrement();
}

// A step handed to the NC output, with what the output keeps of the program: its motion
// mode and its V table.
inline void buildfromread(int16_t step) {
    takeread({.modalmotion = ncread.modals[1], .variables = &ncread.ncr.cmvariables});
    buildnc(step);
}

// Builder step 3 while translating, with the block end flag cleared.
inline void buildword() {
    if (!ncread.ncr.translating) return;
    ncread.ncr.blockendflag = 0;
    buildfromread(3);
}

// A dialect reader's own part of each `interp` call. `runinterp` does the rest the same way
// for every dialect: the set-up for the control type before the dialect's start values, and
// the message for a call the reader does not take.
struct interpentry {
    void (*block)();                       // 1 and 4: the block in `qntext`
    void (*startvalues)();                 // 2, after `setcontrol`; null: none of its own
    void (*newprogram)();                  // 3
    std::string (*badcall)(int16_t inf);   // the message of any other call; null: none
    bool ignoreszero = false;              // 0 is taken and does nothing
};
void runinterp(const interpentry& entry, int16_t inf);

// True when `s` holds `part`.
inline bool holds(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

}  // namespace cnc
