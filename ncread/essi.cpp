// ESSI-family reader: word-free blocks of signed numbers (moves) and numeric auxiliary codes.
#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "config/controltraits.h"
#include "config/setup.h"
#include "ncread/essireader.h"
#include "ncread/ncreadtools.h"
#include "paths/pathsettings.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

int16_t essict() { return settings.currentcontrol; }

std::string essiupper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}
bool burnycontroller() { return holds(essiupper(settings.controllername), "BURNY"); }
bool krevcontroller() { return holds(essiupper(settings.controllername), "KREV"); }

int16_t selectedclass() { return classof(ncread.ncr.selprocess); }

bool codeused(int32_t code) { return code >= 0 && code <= mcodecapacity && nc.mcodeused[static_cast<size_t>(code)] != 0; }

void installedcheck(int32_t code) {
    if (!codeused(code)) ncerror(msg(106, 8, "optional Auxiliary function.  Not installed."));
}
void unknowncheck(int32_t code) {
    if (!codeused(code)) ncerror(msg(106, 7, "unknown auxiliary function") + numbertext(code));
}

void marker(int16_t kind) {
    gfx.markerkind = kind;
    gio(21);
}

// Characters left after the last number read are an error of the block.
void blockendcheck() {
    if (ncread.ncr.INF == 4) {
        core.LT = ltpen;
        plotncmove();
    }
    if (ncread.essi.cursor < static_cast<int32_t>(core.qntext.size())) ncerror(msg(96, 11, "Unexpected characters after end"));
}

// One signed number from the cursor: its sign and digits, every sign counted into movekind.
// False after an illegal character (reported). A value beyond single range is a run-time fault.
bool readnumber() {
    double value = 0;
    int16_t sign = 1, signs = 0, digits = 0;
    const int32_t n = static_cast<int32_t>(core.qntext.size());
    for (;;) {
        if (ncread.essi.cursor >= n) {
            ncread.essi.endflag = 1;
            break;
        }
        const char c = core.qntext[static_cast<size_t>(ncread.essi.cursor)];
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            ++digits;
        } else if (c == '+' || c == '-') {
            if (digits > 0 || signs > 0) break;
            ++signs;
            if (c == '-') sign = -1;
            takeread({.movekind = static_cast<int16_t>(nc.movekind + 1)});
        } else {
            ++ncread.essi.cursor;
            ncread.ncr.instrpos = static_cast<int16_t>(std::min<int32_t>(ncread.essi.cursor, counterlimit));
            ncerror(msg(106, 12, "Illegal character"));
            return false;
        }
        ++ncread.essi.cursor;
    }
    bool ok = true;
    ncread.essi.number = csingle(sign * value, &ok);
    if (!ok) throw std::overflow_error("Overflow");
    return true;
}

float coordinate(float v) { return v * ncread.essi.ncscale * (ncread.modals[6] == 1 ? settings.inchfactor : 1.0f); }

vector2 rotated(const matrix2& m, vector2 p) { return {m.m11 * p.x + m.m12 * p.y, m.m21 * p.x + m.m22 * p.y}; }

void reportplotresult() {
    if (!ncread.ncr.pendingreport) return;
    ncread.ncr.warnflag = ncread.ncr.pendingreport != 2;
    ncread.ncr.pendingreport = 0;
    reportncerror();
}

void plotmove() {
    if (core.LT == ltstraight && ((selectedclass() == 6 && nctools.rapidsoff) || ncread.essi.burnymarking)) {
        addincrement();
        core.LT = ltmovepen;
    }
    plotncmove();
    reportplotresult();
}

void executemove(bool arc) {
    vector2 end{ncread.essi.x, ncread.essi.y}, centre{ncread.essi.i, ncread.essi.j};
    const bool draw = ncread.ncr.INF == 1;
    if (draw) {
        core.LT = ltpen;
        plotncmove();
    }
    // Without drawing the position still follows the mirror and the absolute coordinates, so
    // that a part loaded this way has the shape it is drawn with.
    if (ncread.essi.mirror) {
        end = {ncread.essi.ma * end.x + ncread.essi.mb * end.y, ncread.essi.mc * end.x + ncread.essi.md * end.y};
        if (arc) centre = {ncread.essi.ma * centre.x + ncread.essi.mb * centre.y, ncread.essi.mc * centre.x + ncread.essi.md * centre.y};
        core.ic = static_cast<int16_t>(core.ic * ncread.essi.arcfactor);
    }
    const bool absolute = ncread.modals[7] != 0;
    if (!absolute && ncread.modals[14]) {
        end.x += ncread.ncr.originX;
        end.y += ncread.ncr.originY;
    }
    const bool turn = gfx.rotationon && ncread.ncr.nestpartmode;
    if (turn) end = rotated(gfx.partmatrix, end);
    if (absolute) {
        if (ncread.ncr.nestpartmode) {
            end.x += ncread.ncr.partoffsetX;
            end.y += ncread.ncr.partoffsetY;
        }
        end.x -= core.penpos.x;
        end.y -= core.penpos.y;
    }
    core.preg = end;
    if (!std::isfinite(core.preg.x) || !std::isfinite(core.preg.y)) throw std::overflow_error("Overflow");
    if (arc) core.qreg = turn && ncread.essi.arcmode != 2 ? rotated(gfx.partmatrix, centre) : centre;
    if (!draw) {
        addincrement();
        blockendcheck();
        return;
    }
    takeread({.movekind = static_cast<int16_t>(arc ? 5 : 2)});
    buildword();
    core.LT = arc ? ltarc : ltstraight;
    plotmove();
    blockendcheck();
}

void moveblock() {
    auto number = [](float& into, bool scaled) {
        if (!readnumber()) return false;
        into = scaled ? coordinate(ncread.essi.number) : ncread.essi.number;
        return true;
    };
    float a = 0, b = 0, c = 0, d = 0;
    if (!number(a, true)) return blockendcheck();
    if (ncread.essi.endflag) return ncerror(msg(106, 3, "only one coordinate"));
    if (!number(b, true)) return blockendcheck();
    const bool exchange = ncread.ncr.axisturn != 0;
    ncread.essi.x = exchange ? b : a;
    ncread.essi.y = exchange ? -a : b;
    if (ncread.essi.endflag) {
        if (ncread.essi.followangle) {
            core.vectorreg = {ncread.essi.x, ncread.essi.y};
            calcangle(1);
            core.textangle = core.anglereg;
        }
        return executemove(false);
    }
    if (!number(c, true)) return blockendcheck();
    if (cfg.firstblockplate && ncread.ncr.NL == 1 && ncread.essi.endflag) {
        ncread.ncr.ncplatesize = {ncread.essi.x, ncread.essi.y, ncread.essi.x, ncread.essi.y};
        ncread.ncr.ncplategiven = 1;
        return;
    }
    if (ncread.essi.endflag) return ncerror(msg(106, 4, "only one radius distance"));
    if (!number(d, true)) return blockendcheck();
    if (ncread.essi.endflag) return ncerror(msg(106, 5, "no circle direction"));
    ncread.essi.i = exchange ? d : c;
    ncread.essi.j = exchange ? -c : d;
    if (!readnumber()) return blockendcheck();
    core.ic = static_cast<int16_t>(std::signbit(ncread.essi.number) ? -1 : 1);
    executemove(true);
}

// Draws the text line with the selected text process's pen, and hands it to the builder.
void drawtext(bool builderstep) {
    const int16_t s = ncread.ncr.selprocess;
    const int16_t pen = processexists(s) ? nc.processpen[static_cast<size_t>(s)] : int16_t{0};
    if (pen != 0) ncread.essi.textpen = pen;
    if (ncread.essi.textpen == 0) ncread.essi.textpen = 2;
    if (!(ncread.ncr.nestpartmode && !ncread.ncr.translating) && ncread.ncr.INF == 1) {
        core.enttext = ncread.essi.textline;
        gfx.pennumber = ncread.essi.textpen;
        core.LT = lttext;
        plotncmove();
    }
    if (ncread.ncr.translating && builderstep) {
        core.qntext = ncread.essi.textline;
        buildfromread(2);
    }
}

void collectedtext() {
    core.textheight = 30;
    ncread.essi.drawtextangle = 0;
    ncread.essi.textline = ncread.essi.repeat.collected;
    drawtext(false);
    ncread.essi.textswitch = 0;
}

void textblock() {
    if (cfg.collectedtextoption) {
        if (core.qntext == "102") return collectedtext();
        core.textangle = 0;
        if (core.qntext.empty() || selectedclass() != 6) return;
        if (!ncread.essi.repeat.collected.empty()) ncread.essi.repeat.collected += cfg.linebreak;
        ncread.essi.repeat.collected += ncread.essi.textline;
        if (ncread.ncr.translating) {
            core.qntext = ncread.essi.textline;
            buildfromread(2);
        }
        ncread.essi.textswitch = 0;
        return;
    }
    if (core.qntext.empty() || selectedclass() != 6) return;
    drawtext(true);
    ncread.essi.textswitch = 0;
}

// BURNY marking text at code 13: the pending header text without its four-character frame.
void burnytext() {
    ncread.essi.burnymarking = 1;
    core.textheight = 32;
    if (ncread.essi.pendingtext.empty() || selectedclass() != 6) return;
    std::string t = ncread.essi.pendingtext;
    if (t.size() > 8) t = t.substr(4, t.size() - 8);
    ncread.essi.textline = t;
    const int16_t s = ncread.ncr.selprocess;
    const int16_t pen = processexists(s) ? nc.processpen[static_cast<size_t>(s)] : int16_t{0};
    if (pen != 0) ncread.essi.textpen = pen;
    if (ncread.essi.textpen == 0) ncread.essi.textpen = 2;
    if (ncread.ncr.INF == 1) {
        core.enttext = t;
        gfx.pennumber = ncread.essi.textpen;
        core.LT = lttext;
        plotncmove();
    }
    if (ncread.ncr.translating) {
        takeread({.movekind = 3});
        core.qntext = t;
        buildfromread(3);
    }
}

// Number after the code when the block holds one; `present` tells whether it did.
bool codenumber(float& v, bool& present) {
    present = ncread.essi.cursor < static_cast<int32_t>(core.qntext.size());
    v = 0;
    if (!present) return true;
    if (!readnumber()) return false;
    v = ncread.essi.number;
    return true;
}

void jumprepeat() {
    ncread.essi.repeat.running = 1;
    const int32_t from = ncread.ncr.NL;
    ncread.ncr.NL = ncread.essi.repeat.startblock;
    const int32_t last = nctools.nlines - 1;
    if (ncread.ncr.linesource && (ncread.ncr.NL < 0 || ncread.ncr.NL > last)) {
        ncerror(msg(119, 3, "Requested ") + numbertext(ncread.ncr.NL) + msg(72, 16, " exceeds ") + numbertext(last) +
                msg(101, 12, " stored"));
        ncread.ncr.NL = from;
        ncread.essi.repeat.running = 0;
        ncread.essi.passesleft = 0;
    }
}

void repeatend() {
    if (ncread.ncr.nestpartmode) return ncerror(msg(106, 9, "98 in nested program"));
    if (ncread.essi.repeat.running) {
        if (--ncread.essi.passesleft <= 0) {
            ncread.essi.passesleft = 0;
            ncread.essi.repeat.running = 0;
            return;
        }
        return jumprepeat();
    }
    if (!gfx.plotsuppress) {
        // Without a 97, or with nothing answered in the scan pass, there is nothing to repeat.
        if (ncread.essi.repeat.startblock <= 0 || ncread.essi.repeat.passes <= 0) return;
        ncread.essi.passesleft = ncread.essi.repeat.passes;
        return jumprepeat();
    }
    if (ncread.essi.repeat.startblock == 0) return ncerror(msg(106, 10, "98 without prior 97"));
    const std::string block = core.qntext;
    core.realreg = 1;
    uis.plainnumber = 1;
    core.qntext = msg(106, 11, "98 in main program.  Number of passes");
    qn(11);
    core.qntext = block;
    double answer = core.cancelflag ? 1.0 : core.realreg;
    const bool cancelled = core.cancelflag != 0;
    core.cancelflag = 0;
    core.statusflag = 0;
    // The answer becomes a 16-bit pass count: 1 up to the largest count.
    if (!(answer >= 1)) answer = 1;
    if (answer > counterlimit) answer = counterlimit;
    ncread.essi.passesleft = static_cast<int16_t>(cint16(answer) - 1);
    ncread.essi.repeat.passes = ncread.essi.passesleft;
    if (cancelled || ncread.essi.passesleft == 0) return;
    jumprepeat();
}

// Acts on an auxiliary code; false when the block goes straight to its end check.
bool actoncode(int16_t code) {
    const int16_t t = essict();
    auto burny = [] { return burnycontroller(); };
    float n = 0;
    bool present = false;
    auto withnumber = [&]() { return codenumber(n, present); };
    switch (code) {
        case 0:
            if (!gfx.plotsuppress && ncread.ncw.showmarkers) {
                if (ncread.ncr.INF == 1) marker(9);
                if (ncread.ncr.stopcount < counterlimit) ++ncread.ncr.stopcount;
            }
            break;
        case 1: case 2: installedcheck(code); break;
        case 3: ncread.essi.headermode = 1; break;
        case 4:
            ncread.essi.textswitch = 0;
            ncread.essi.headermode = 0;
            break;
        case 5: ncread.modals[1] = 0; break;
        case 6:
            ncread.modals[1] = 1;
            ncread.essi.followangle = 0;
            break;
        case 7: {
            const int16_t c = selectedclass();
            if (c == 0 || c == 8) break;
            ncread.essi.torchon = 1;
            ncread.modals[1] = 1;
            ncread.essi.piercepos = core.penpos;
            if (ncread.ncr.INF == 1 && !gfx.plotsuppress && ncread.ncw.showmarkers && c == 2) marker(1);
            break;
        }
        case 8:
            ncread.modals[1] = 0;
            ncread.essi.torchon = 0;
            ncread.essi.cutoffpos = core.penpos;
            break;
        case 9: case 10: ncread.modals[17] = code == 9; break;
        case 11: case 12:
            if (cfg.collectedtextoption) {
                if (code == 12) ncread.essi.textswitch = 0;
            } else {
                ncread.modals[18] = code == 11;
            }
            break;
        case 13:
            if (ncread.essi.burnytextflag) burnytext();
            else ncread.modals[19] = 1;
            break;
        case 14:
            ncread.modals[19] = 0;
            ncread.essi.burnymarking = 0;
            break;
        case 15: case 16: ncread.modals[20] = code == 15; break;
        case 17: case 18: ncread.modals[21] = code == 17; break;
        case 20: break;
        case 21:
            if (!withnumber()) return false;
            if (!present) {
                ncread.essi.ma = ncread.essi.md = 1;
                ncread.essi.mb = ncread.essi.mc = 0;
            } else if (ncread.modals[7]) {
                ncread.essi.rotationangle += n / 100;
            } else {
                ncread.essi.rotationangle = n / 100;
            }
            break;
        case 22: ncread.essi.ma = 1, ncread.essi.mb = 0, ncread.essi.mc = 0, ncread.essi.md = -1; break;
        case 23: ncread.essi.ma = -1, ncread.essi.mb = 0, ncread.essi.mc = 0, ncread.essi.md = -1; break;
        case 24: ncread.essi.ma = -1, ncread.essi.mb = 0, ncread.essi.mc = 0, ncread.essi.md = 1; break;
        case 25: ncread.essi.ma = 0, ncread.essi.mb = -1, ncread.essi.mc = -1, ncread.essi.md = 0; break;
        case 26: ncread.essi.ma = 0, ncread.essi.mb = -1, ncread.essi.mc = 1, ncread.essi.md = 0; break;
        case 27: ncread.essi.ma = 0, ncread.essi.mb = 1, ncread.essi.mc = 1, ncread.essi.md = 0; break;
        case 28: ncread.essi.ma = 0, ncread.essi.mb = 1, ncread.essi.mc = -1, ncread.essi.md = 0; break;
        case 29: case 30:
            if (!withnumber()) return false;
            ncread.modals[5] = static_cast<int16_t>(code == 29 ? -1 : 1);
            ncread.ncr.kerfvalue = static_cast<float>(roundhalfeven(coordinate(n)));
            ncread.essi.kerfblock = ncread.ncr.NL;
            break;
        case 31:
            if (!withnumber()) return false;
            takeread({.tool = cint16(n)});
            if (readsbevelessi(t)) {
                for (int16_t p = 1; processexists(p); ++p) {
                    if (processtool(p) != nc.toolnumber) continue;
                    ncread.ncr.selprocess = p;
                    if (isbevelclass(nc.processclass[static_cast<size_t>(p)])) {
                        ncread.ncw.bevelprocess = 1;
                        break;
                    }
                }
            }
            break;
        case 32:
            if (!readsbevelessi(t)) installedcheck(code);
            break;
        case 33: case 34: case 35: case 36: installedcheck(code); break;
        case 37:
            if (!readsbevelessi(t)) unknowncheck(code);
            break;
        case 38:
            ncread.modals[5] = 0;
            ncread.ncr.kerfvalue = 0;
            break;
        case 39:
            if (!withnumber()) return false;
            ncread.essi.processfeed = n;
            takeread({.feed = n});
            break;
        case 40:
            if (!withnumber()) return false;
            pth.kerfwidth = n / 100;
            break;
        case 41:
            if (!withnumber()) return false;
            ncread.essi.code41factor = coordinate(n);
            break;
        case 42:
            if (readsbevelessi(t)) unknowncheck(code);
            else installedcheck(code);
            break;
        case 43: ncread.essi.torchon = 0; break;
        case 44: unknowncheck(code); break;
        case 45: case 47: ncread.modals[28] = 1; break;
        case 46: case 48: ncread.modals[28] = 0; break;
        case 49: case 50: installedcheck(code); break;
        case 51: case 52:
            if (readsbevelessi(t)) ncread.modals[13] = code == 51;
            else installedcheck(code);
            break;
        case 53: {
            ncread.modals[1] = 1;
            ncread.modals[25] = 1;
            const int16_t c = selectedclass();
            if (ncread.ncr.INF == 1 && !gfx.plotsuppress && ncread.ncw.showmarkers && ncread.ncr.selprocess != 0 && c != 1 && c != 6) marker(1);
            break;
        }
        case 54:
            ncread.modals[1] = 0;
            ncread.modals[25] = 0;
            break;
        case 55: case 56: case 57: case 58: case 59: case 60: case 61: case 62: case 65: case 90: case 91:
        case 116: case 117: case 118:
            break;
        case 63: case 64: case 99: ncread.ncr.programend = 1; break;
        case 66:
            if (!knowsessi66(t)) unknowncheck(code);
            break;
        case 67: case 84: case 85: case 87: case 89: unknowncheck(code); break;
        case 70: case 71:
            ncread.modals[6] = code == 70;
            break;
        case 76: case 77: ncread.modals[27] = code == 76; break;
        case 81: case 82: ncread.modals[7] = code == 82; break;
        case 83: case 92: case 93: case 94: case 95: case 96: case 115: installedcheck(code); break;
        case 86:
            if (!burny()) unknowncheck(code);
            break;
        case 88:
            if (burny()) ncread.essi.followangle = 1;
            else unknowncheck(code);
            break;
        case 97:
            if (!readsbevelessi(t)) ncread.essi.repeat.startblock = ncread.ncr.NL;
            break;
        case 98:
            if (readsbevelessi(t)) ncread.modals[13] = -1;
            else repeatend();
            break;
        case 101:
            if (cfg.collectedtextoption) ncread.essi.textswitch = 1;
            else installedcheck(code);
            break;
        case 102:
            if (cfg.collectedtextoption) collectedtext();
            else installedcheck(code);
            break;
        case 110: case 111: ncread.modals[9] = code == 110; break;
        case 114: ncread.modals[18] = 1; break;
        case 120:
            if (!withnumber()) return false;
            ncread.essi.firstbevel1 = ncread.essi.firstbevel2 = coordinate(n);
            break;
        case 121:
            if (!withnumber()) return false;
            ncread.essi.secondbevel = coordinate(n);
            break;
        case 122: case 123: {
            if (!withnumber()) return false;
            // The head angle is written in tenths of a degree, like every other ESSI word.
            ncread.essi.bevelangle = n / 10 * core.pi / 180;
            if (ncread.ncw.bevelprocess) {
                (code == 122 ? ncread.essi.leftbevel : ncread.essi.rightbevel) = ncread.essi.bevelangle;
            } else if (readsbevelessi(t) && ncread.essi.cursor < static_cast<int32_t>(core.qntext.size())) {
                if (!readnumber()) return false;
                if (std::trunc(ncread.essi.number) != 1) return false;
            }
            break;
        }
        case 129:
            if (!withnumber()) return false;
            core.jobthickness = coordinate(n);
            break;
        case 140: case 184:
            if (!withnumber()) return false;
            break;
        case 145:
            if (!withnumber()) return false;
            ncread.modals[26] = n != 0;
            break;
        case 224: ncread.essi.textswitch = 1; break;
        case 225: {
            if (!withnumber()) return false;
            const float h = coordinate(n);
            core.textheight = h > core.tolerance ? h / ncread.essi.ncscale : 0;
            break;
        }
        case 226:
            if (!withnumber()) return false;
            core.textangle = n / 100 * core.pi / 180;
            if (ncread.ncr.nestpartmode && ncread.ncr.translating) {
                core.anglereg = core.textangle + gfx.plotangle * core.pi / 180;
                calcangle(5);
                core.textangle = core.anglereg;
            }
            break;
        case 245: case 246: case 249: case 250: case 251: case 252: case 282: case 283: case 284: case 285:
        case 300: case 301:
            if (!burny()) installedcheck(code);
            break;
        default:
            if (code < 0) unknowncheck(code);
            else installedcheck(code);
            break;
    }
    return true;
}

void auxblock() {
    if (!readnumber()) return blockendcheck();
    const float v = ncread.essi.number;
    if (v < -32000 || v > 32000) {
        ncerror(msg(106, 2, "Illegal M code ") + strsingle(v));
        return blockendcheck();
    }
    const int16_t code = static_cast<int16_t>(v);
    ncread.essi.code = code;
    takeread({.tool = 0});
    if (!gfx.plotsuppress && nctools.showauxfun) {
        core.strreg = core.qntext;
        plotnclabel();
    }
    if (code != 5 && code != 6) ncread.essi.followangle = 0;
    const int16_t up = headupM(), down = headdownM();
    if (up > 0 && (code == up || code == down)) {
        ncread.modals[29] = code == up;
    } else {
        if (!actoncode(code)) return blockendcheck();
        if (code >= 21 && code <= 28) {
            ncread.essi.arcfactor = (code == 21 || code == 23 || code == 26 || code == 28) ? 1 : -1;
            ncread.essi.mirror = code != 21;
        }
    }
    takeread({.movekind = 0});
    ncread.ncr.checkword.clear();
    ncread.ncr.wordint = code;
    checkncword();
    if (ncread.ncr.translating && !nc.tocam && !(code == 0 && krevcontroller())) buildword();
    if (code == 4) ncread.essi.headermode = 0;
    blockendcheck();
}

void prepareblock() {
    ncread.essi.cursor = 0;
    ncread.essi.endflag = 0;
    ncread.essi.code = 0;
    core.ic = 0;
    takeread({.movekind = 0});
    core.statusflag = 0;
    uis.strreg2.clear();
    ncread.essi.textline.clear();
    ncread.essi.ncscale = (settings.inchoutput || writeshundredths(essict())) ? 0.01f : 0.1f;
}

void interpretessi() {
    prepareblock();
    if (marksremarklines(essict())) {
        const std::size_t semi = core.qntext.find(';');
        // The header's remarks carry the program's facts (material, thickness): the header
        // reader takes them before the remark is cut off.
        if (semi != std::string::npos && ncread.essi.headermode && !ncread.essi.burnytextflag) readncheader();
        if (semi != std::string::npos) core.qntext.resize(semi);
    }
    if (core.qntext.empty()) return;
    if (core.qntext[0] == '>' && ncread.essi.burnytextflag && !ncread.essi.headermode) return;
    if (limitsessiblocks(essict()) && core.qntext.size() > 80) {
        ncerror(msg(106, 1, "Block exceeds 80 characters"));
        core.qntext.resize(64);
        prepareblock();
    }
    const std::size_t slash = core.qntext.find('/');
    if (slash != std::string::npos) {
        if (slash + 1 == core.qntext.size()) core.qntext.clear();
        else core.qntext.resize(slash);
    }
    if (ncread.ncr.NL == 1 && ncread.essi.headerexpected) ncread.essi.headermode = 1;
    ncread.essi.kept = core.qntext;
    const std::string& kept = ncread.essi.kept;
    if (ncread.essi.textswitch) ncread.essi.textline = kept;
    core.qntext.erase(std::remove(core.qntext.begin(), core.qntext.end(), ' '), core.qntext.end());
    const char first = core.qntext.empty() ? ' ' : core.qntext[0];
    if (core.qntext.empty()) ncread.essi.endflag = 1;

    if (core.qntext == "4") return auxblock();
    if (ncread.essi.headermode) {
        core.qntext = kept;
        if (ncread.essi.burnytextflag) ncread.essi.pendingtext = kept;
        else readncheader();
        return;
    }
    if (ncread.essi.textswitch) {
        if (holds(core.qntext, "+")) return auxblock();
        return textblock();
    }
    if (first == 'P' && (burnycontroller() || skipspvlines(essict()))) return;
    if (first == '%' || first == '/') return;
    if (first == '+' || first == '-') return moveblock();
    if (first == 'V' && skipspvlines(essict())) return;
    auxblock();
}

void startessiprogram() {
    ncread.essi.passesleft = 0;
    ncread.essi.ma = ncread.essi.md = 1;
    ncread.essi.mb = ncread.essi.mc = 0;
    ncread.essi.mirror = 0;
    setncunits();
    ncread.ncr.programend = 0;
    ncread.ncr.NL = 0;
    ncread.essi.textswitch = 0;
    ncread.essi.repeat.collected.clear();
    core.textangle = 0;
}

}  // namespace

void essicontrolsetup() {
    const essirepeatrecord repeat = ncread.essi.repeat;
    ncread.essi = essistate{};
    ncread.essi.repeat = repeat;
    ncread.ncr.kerfvalue = 0;
    if (holds(essiupper(settings.controlfilename), "BURNY")) {
        ncread.essi.burnytextflag = 2;
        core.textheight = 30;
    }
}

namespace {

// A fault inside one block must not end the reading: it is shown and the block dropped.
void readblock() {
    ncread.essi.heldblock = core.qntext;
    try {
        interpretessi();
    } catch (const std::exception& e) {
        const std::string block = ncread.essi.heldblock;
        core.qntext = block + msg(106, 13, " Error in INTERPE ") + e.what();
        uis.msgboxmode = 1;
        qn(7);
        core.qntext = block;
        core.statusflag = 1;
    }
}

const interpentry essientry = {readblock, nullptr, startessiprogram,
                               [](int16_t inf) { return msg(98, 1, "Error in call to interp. INF=") + numbertext(inf); }};

}  // namespace

void interpe(int16_t inf) {
    ncread.ncr.INF = inf;
    runinterp(essientry, inf);
}

}  // namespace cnc
