#pragma once
// A plate program read back two ways, for tests that check it as the machine runs it: the
// words as written, parsed here without the project's reader, and the moves the interpreter
// of the control hands to the plotter.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncroutines.h"
#include "nc/ncstate.h"
#include "ncread/ncread.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctools.h"
#include "nctools/nctoolsstate.h"
#include "../ncread/ncreadfixture.h"

namespace cnc::readback {

// One move in absolute plate co-ordinates.
struct move {
    int kind = 0;  // 0 rapid, 1 straight, 2 arc
    double sx = 0, sy = 0, ex = 0, ey = 0, cx = 0, cy = 0;
    int dir = 0;        // arcs: -1 clockwise, 1 anticlockwise
    bool cutting = false;  // the process is on
    int kerf = 0;          // the words' compensation: 1 left (G41), -1 right (G42), 0 off
};

inline constexpr double resolution = 0.001;  // three decimals in the demo setup

// The demo table's processes, kerf and comment functions in the codes of the ESSI controls.
inline constexpr const char* essicontrol =
    "OPERATIONS\r\n"
    "PLASMA,2,1,12,80,2,7,8,,,\r\n"
    "MARK,1,0,10,77,3,9,10,,,\r\n"
    "DRILL,8,0,11,68,4,15,16,,,\r\n"
    "/COMMENT ON/\r\n3\r\n"
    "/COMMENT OFF/\r\n4\r\n"
    "/KERF LEFT/\r\n29\r\n"
    "/KERF RIGHT/\r\n30\r\n"
    "/KERF OFF/\r\n38\r\n"
    "/CLOSING STATEMENTS/\r\n64\r\n";

// The program's words as written, read without the project's reader: G0..G3, G90/G91, the
// G50 origin, X Y I J, M07 on and M08 off.
inline std::vector<move> wordsof(const std::vector<std::string>& lines) {
    std::vector<move> out;
    int mode = 0;
    bool absolute = true, cutting = false;
    int kerf = 0;
    double x = 0, y = 0;
    for (const std::string& raw : lines) {
        std::string line = raw.substr(0, raw.find('('));
        bool hasx = false, hasy = false, setorigin = false;
        double wx = 0, wy = 0, wi = 0, wj = 0;
        for (std::size_t p = 0; p < line.size();) {
            const char letter = line[p++];
            std::size_t q = p;
            while (q < line.size() && (std::isdigit(static_cast<unsigned char>(line[q])) || line[q] == '.' || line[q] == '-')) ++q;
            const std::string text = line.substr(p, q - p);
            p = q;
            if (text.empty()) continue;
            const double v = std::strtod(text.c_str(), nullptr);
            switch (letter) {
            case 'G': {
                const int g = static_cast<int>(v);
                if (g >= 0 && g <= 3) mode = g;
                if (g == 90) absolute = true;
                if (g == 91) absolute = false;
                if (g == 50 || g == 92) setorigin = true;
                if (g == 40) kerf = 0;
                if (g == 41) kerf = 1;
                if (g == 42) kerf = -1;
                break;
            }
            case 'M':
                if (static_cast<int>(v) == 7) cutting = true;
                if (static_cast<int>(v) == 8) cutting = false;
                break;
            case 'X': hasx = true, wx = v; break;
            case 'Y': hasy = true, wy = v; break;
            case 'I': wi = v; break;
            case 'J': wj = v; break;
            default: break;
            }
        }
        if (setorigin) {
            x = wx, y = wy;
            continue;
        }
        if (!hasx && !hasy) continue;
        move m;
        m.kind = mode == 0 ? 0 : mode == 1 ? 1 : 2;
        m.sx = x, m.sy = y;
        m.ex = absolute ? (hasx ? wx : x) : x + wx;
        m.ey = absolute ? (hasy ? wy : y) : y + wy;
        if (m.kind == 2) {
            m.cx = x + wi, m.cy = y + wj;
            m.dir = mode == 2 ? -1 : 1;
        }
        m.cutting = cutting;
        m.kerf = kerf;
        out.push_back(m);
        x = m.ex, y = m.ey;
    }
    return out;
}

inline std::vector<move>* readmoves = nullptr;

// The interpreter's hand-off: the move from the pen position, its end and centre relative.
inline void takemove() {
    if (!readmoves || (core.LT != ltstraight && core.LT != ltarc)) return;
    move m;
    m.sx = readmoves->empty() ? 0 : readmoves->back().ex;
    m.sy = readmoves->empty() ? 0 : readmoves->back().ey;
    m.ex = m.sx + core.preg.x, m.ey = m.sy + core.preg.y;
    if (core.LT == ltarc) {
        m.kind = 2;
        m.cx = m.sx + core.qreg.x, m.cy = m.sy + core.qreg.y;
        m.dir = core.ic;
    } else {
        m.kind = ncread.ncr.Gcode == 0 ? 0 : 1;
    }
    readmoves->push_back(m);
}

// Runs the program through the interpreter of its control, as the plotting program's measuring
// pass reads it: a warning is reported, only an error counted. The caller's move tap sees each move.
inline void runinterpreter(const std::vector<std::string>& lines, int16_t control) {
    settings.currentcontrol = control;
    settings.ncunitsper = 1;
    core.preg = core.qreg = {};
    interp(2);
    interp(3);
    core.penpos = nctools.lastpos = {};
    test::storeprogram(lines);
    int16_t n = 0, m = 0, status = 0;
    const int16_t keptsuppress = gfx.plotsuppress;
    gfx.plotsuppress = 1;
    for (int guard = 0; guard < 100000 && ncread.ncr.NL < nctools.nlines && !ncread.ncr.programend; ++guard) {
        ++ncread.ncr.NL;
        n = static_cast<int16_t>(ncread.ncr.NL);
        storeline(2, core.qntext, n, m, status);
        interp(1);
    }
    gfx.plotsuppress = keptsuppress;
}

// The machine's control file read in this process as the plotting program reads it, so that
// the interpreter takes the codes the control file writes (its M codes among them).
inline bool loadcontrol(const std::string& folder) {
    core.homedir = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    settings.machinecount = 0;
    settings.controlfilename = "CONTROL.DAT";
    nc.controlfileloaded = 0;
    readcontrolfile();
    return nc.controlfileloaded != 0;
}

inline std::vector<move> interpret(const std::vector<std::string>& lines, int16_t control) {
    std::vector<move> out;
    readmoves = &out;
    nctools.plotncmovetap = takemove;
    runinterpreter(lines, control);
    nctools.plotncmovetap = nullptr;
    readmoves = nullptr;
    return out;
}

}  // namespace cnc::readback
