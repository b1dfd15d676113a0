// ESSI-family reader: word-free blocks of signed numbers (moves) and numeric auxiliary codes.
#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "config/controltraits.h"
#include "config/setup.h"
#include "nc/readhandover.h"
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


// Changes the letters a to z only and does not depend on the locale; other characters pass
// through.
std::string essiupper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}
// The controller's name holds the key, its letters compared without case (the key is in capitals).
bool essinameholds(const std::string& name, std::string_view key) {
    if (key.size() > name.size()) return false;
    for (std::size_t i = 0; i + key.size() <= name.size(); ++i) {
        std::size_t j = 0;
        while (j < key.size() && (name[i + j] >= 'a' && name[i + j] <= 'z' ? name[i + j] - 32 : name[i + j]) == key[j]) ++j;
        if (j == key.size()) return true;
    }
    return false;
}
bool burnycontroller() { return essinameholds(settings.controllername, "BURNY"); }
bool krevcontroller() { return essinameholds(settings.controllername, "KREV"); }

int16_t selectedclass() { return processclassof(ncread.ncr.selprocess); }

// The range is tested before the table is indexed, so a negative or too large code simply counts
// as not used.
bool codeused(int32_t code) { return code >= 0 && code <= mcodecapacity && nc.mcodeused[static_cast<size_t>(code)] != 0; }

// Reports the code only when the setup's M code table does not list it; a listed code passes in
// silence. unknowncheck works the same way with another message that also names the code.
void installedcheck(int32_t code) {
    if (!codeused(code)) ncerror(msg(106, 8, "optional Auxiliary function.  Not installed."));
}
void unknowncheck(int32_t code) {
    if (!codeused(code)) ncerror(msg(106, 7, "unknown auxiliary function") + strwhole(code));
}

void marker(int16_t kind) {
    gfx.markerkind = kind;
    gio(21);
}

// Characters left after the last number read are an error of the block. The block as read
// decides, not the block register: a text handed on or a line built may have been left there.
void blockendcheck(const ncblock& block) {
    // With INF 4 the end of each block also sends a pen move to the plot, before any message about
    // the block.
    if (ncread.ncr.INF == 4) {
        core.LT = ltpen;
        plotncmove();
    }
    // The cursor counts the characters readnumber has taken. In "5+3" code 5 takes one of three
    // and uses no second number, so the cursor stays at 1 and the block is reported.
    if (ncread.essi.cursor < static_cast<int32_t>(block.line.size())) {
        core.qntext = block.line;
        ncerror(msg(96, 11, "Unexpected characters after end"));
    }
}

// The words of the block being carried out, taken in order.
struct essiwords {
    // Held by reference, so the block must outlive this object; carryoutessiblock makes one for
    // each block.
    const ncblock& block;
    std::size_t next = 0;
};

// Takes the block's next number: its sign counted into the operation kind, the cursor moved on.
// False after an illegal character (reported). A value beyond single range is a run-time fault.
// Past the last number the value is 0 and the block has ended.
bool readnumber(essiwords& w) {
    if (w.next >= w.block.words.size()) {
        ncread.essi.endflag = 1;
        ncread.essi.number = 0;
        return true;
    }
    const ncword& word = w.block.words[w.next++];
    if (!word.text.empty() && (word.text[0] == '+' || word.text[0] == '-')) {
        // Counts the signed numbers of the block: a line such as "+100+200" reaches 2 and an arc
        // with five signed numbers reaches 5, the same values executemove sets for these moves.
        ++ncread.essi.movekind;
        takeread(&readhandover::movekind, ncread.essi.movekind);
    }
    ncread.essi.cursor += static_cast<int32_t>(word.text.size());
    if (word.letter == essiillegal) {
        // The word's text stops before the illegal character, so that character is added here to
        // put the position just past it.
        ++ncread.essi.cursor;
        ncread.ncr.instrpos = static_cast<int16_t>(std::min<int32_t>(ncread.essi.cursor, counterlimit));
        ncerror(word.fault);
        return false;
    }
    // Set together with the last number and not one call later. moveblock depends on this to tell
    // how many numbers the block holds.
    if (ncread.essi.cursor >= static_cast<int32_t>(w.block.line.size())) ncread.essi.endflag = 1;
    ncread.essi.number = static_cast<float>(word.number);
    // Thrown only after the cursor and the number are set. readblock catches it, shows the message
    // and goes on with the next block.
    if (!word.fault.empty()) throw std::overflow_error(word.fault);
    return true;
}

// Applies the block's unit step and then the inch factor: 1234 at a step of 0.1 is 123.4, before
// any inch factor.
float coordinate(float v) { return v * ncread.essi.ncscale * (ncread.modals[6] == 1 ? settings.inchfactor : 1.0f); }

vector2 rotated(const matrix2& m, vector2 p) { return {m.m11 * p.x + m.m12 * p.y, m.m21 * p.x + m.m22 * p.y}; }

void reportplotresult() {
    // A pending value of 2 clears the warning flag and other nonzero values set it. The value is
    // cleared before the report so that it is reported once.
    if (!ncread.ncr.pendingreport) return;
    ncread.ncr.warnflag = ncread.ncr.pendingreport != 2;
    ncread.ncr.pendingreport = 0;
    reportncerror();
}

void plotmove() {
    // Straight moves in these two cases advance the position first and then go to the plot as a
    // pen move in place of a line. Arcs are not affected.
    if (core.LT == ltstraight && ((selectedclass() == 6 && nctools.rapidsoff) || ncread.essi.burnymarking)) {
        addincrement();
        core.LT = ltmovepen;
    }
    plotncmove();
    reportplotresult();
}

// Turns the block's numbers into an increment from the pen. The order is fixed: mirror, origin,
// rotation of the part, part offset, then the pen position taken off. Mirroring and rotating act
// on the program's own coordinates, so the offset and the pen must not be in them yet.
void executemove(const ncblock& block, bool arc) {
    vector2 end{ncread.essi.x, ncread.essi.y}, centre{ncread.essi.i, ncread.essi.j};
    const bool draw = ncread.ncr.INF == 1;
    if (draw) {
        core.LT = ltpen;
        plotncmove();
    }
    // Without drawing the position still follows the mirror and the absolute coordinates, so
    // that a part loaded this way has the shape it is drawn with.
    if (ncread.essi.mirror) {
        // With the matrix of code 22 (1, 0, 0, -1) the end (10, 5) becomes (10, -5). A reflection
        // also reverses the arc, which is why core.ic is multiplied by arcfactor.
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
    // Absolute ends become increments here. An end of (50, 20) with a part offset of (100, 0) and
    // the pen at (120, 0) gives (30, 20).
    if (absolute) {
        if (ncread.ncr.nestpartmode) {
            end.x += ncread.ncr.partoffsetX;
            end.y += ncread.ncr.partoffsetY;
        }
        end.x -= core.penpos.x;
        end.y -= core.penpos.y;
    }
    core.preg = end;
    // Scaling and the matrices can push a value out of range. The test stands before the position
    // is advanced or anything is drawn, so a bad block leaves the pen where it was unless the
    // first pen move was already drawn.
    if (!std::isfinite(core.preg.x) || !std::isfinite(core.preg.y)) throw std::overflow_error("Overflow");
    // The centre is a distance, so it is rotated but gets neither offset nor pen position. With
    // arcmode 2 it stays unrotated.
    if (arc) core.qreg = turn && ncread.essi.arcmode != 2 ? rotated(gfx.partmatrix, centre) : centre;
    // Without drawing, only the position advances; neither the builder nor the plot gets the move.
    if (!draw) {
        addincrement();
        blockendcheck(block);
        return;
    }
    // Set outright, because the count made while reading depends on how many of the numbers had
    // signs.
    ncread.essi.movekind = static_cast<int16_t>(arc ? 5 : 2);
    takeread(&readhandover::movekind, ncread.essi.movekind);
    buildword();
    core.LT = arc ? ltarc : ltstraight;
    plotmove();
    blockendcheck(block);
}

// The count of numbers decides what the block is: two make a line, five make an arc, and three are
// accepted only as the plate size in block 1. After each number endflag tells whether it was the
// last.
void moveblock(essiwords& w) {
    auto number = [&w](float& into, bool scaled) {
        if (!readnumber(w)) return false;
        into = scaled ? coordinate(ncread.essi.number) : ncread.essi.number;
        return true;
    };
    float a = 0, b = 0, c = 0, d = 0;
    if (!number(a, true)) return blockendcheck(w.block);
    if (ncread.essi.endflag) return ncerror(msg(106, 3, "only one coordinate"));
    if (!number(b, true)) return blockendcheck(w.block);
    const bool exchange = ncread.ncr.axisturn != 0;
    // The exchange is a quarter turn, not a plain swap: "+100+200" at a step of 0.1 gives x = 20,
    // y = -10. The centre below is turned in the same way, or the arc would no longer fit its end.
    ncread.essi.x = exchange ? b : a;
    ncread.essi.y = exchange ? -a : b;
    if (ncread.essi.endflag) {
        // While code 88 is in force the text angle follows the direction of each line.
        if (ncread.essi.followangle) {
            core.vectorreg = {ncread.essi.x, ncread.essi.y};
            calcangle(1);
            core.textangle = core.anglereg;
        }
        return executemove(w.block, false);
    }
    if (!number(c, true)) return blockendcheck(w.block);
    // Three numbers in the first block would otherwise be the error below, so this test has to
    // come first. The plate size is taken from the first two; the third only marks the block.
    if (cfg.firstblockplate && ncread.ncr.NL == 1 && ncread.essi.endflag) {
        ncread.ncr.ncplatesize = {ncread.essi.x, ncread.essi.y, ncread.essi.x, ncread.essi.y};
        ncread.ncr.ncplategiven = 1;
        return;
    }
    if (ncread.essi.endflag) return ncerror(msg(106, 4, "only one radius distance"));
    if (!number(d, true)) return blockendcheck(w.block);
    if (ncread.essi.endflag) return ncerror(msg(106, 5, "no circle direction"));
    ncread.essi.i = exchange ? d : c;
    ncread.essi.j = exchange ? -c : d;
    if (!readnumber(w)) return blockendcheck(w.block);
    // The sign bit is tested and not "less than 0", because the direction may be a bare "-", which
    // scans as minus zero and would compare as not negative.
    core.ic = static_cast<int16_t>(std::signbit(ncread.essi.number) ? -1 : 1);
    executemove(w.block, true);
}

// Draws the text line with the selected text process's pen, and hands it to the builder.
void drawtext(bool builderstep) {
    // The pen of the selected process wins when it has one; otherwise the pen used last stays, and
    // pen 2 serves when there has been none.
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
    // The text reaches the builder through core.qntext, which is overwritten here.
    if (ncread.ncr.translating && builderstep) {
        core.qntext = ncread.essi.textline;
        buildfromread(2);
    }
}

// Draws all collected lines as one text. The builder step is left out because textblock has
// already handed over each line as it came; a second one would give the text twice.
void collectedtext() {
    core.textheight = 30;
    ncread.essi.drawtextangle = 0;
    ncread.essi.textline = ncread.essi.repeat.collected;
    drawtext(false);
    ncread.essi.textswitch = 0;
}

void textblock(const ncblock& block) {
    // A text line is drawn from the block as kept, its blanks and all; the block without its
    // blanks still decides whether there is a text and whether it is the collected text's end.
    if (cfg.collectedtextoption) {
        // While a text is awaited "102" arrives here as a text block, not as an auxiliary code, so
        // the end of the text has to be recognised by its characters.
        if (block.line == "102") return collectedtext();
        core.textangle = 0;
        if (block.line.empty() || selectedclass() != 6) return;
        // The break goes between lines only: it is added when there is already something before
        // the new line.
        if (!ncread.essi.repeat.collected.empty()) ncread.essi.repeat.collected += cfg.linebreak;
        ncread.essi.repeat.collected += ncread.essi.textline;
        if (ncread.ncr.translating) {
            core.qntext = ncread.essi.textline;
            buildfromread(2);
        }
        ncread.essi.textswitch = 0;
        return;
    }
    if (block.line.empty() || selectedclass() != 6) return;
    drawtext(true);
    ncread.essi.textswitch = 0;
}

// BURNY marking text at code 13: the pending header text without its four-character frame.
void burnytext() {
    ncread.essi.burnymarking = 1;
    core.textheight = 32;
    if (ncread.essi.pendingtext.empty() || selectedclass() != 6) return;
    std::string t = ncread.essi.pendingtext;
    // Four characters are taken from each end, so a text of 20 keeps its middle 12. A text of 8 or
    // fewer is used whole, since nothing would be left of it.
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
        ncread.essi.movekind = 3;
        takeread(&readhandover::movekind, ncread.essi.movekind);
        core.qntext = t;
        buildfromread(3);
    }
}

// Number after the code when the block holds one; `present` tells whether it did.
bool codenumber(essiwords& w, float& v, bool& present) {
    // What counts is whether characters are left, not whether a number is. An illegal character
    // therefore counts as present and is reported by readnumber.
    present = ncread.essi.cursor < static_cast<int32_t>(w.block.line.size());
    v = 0;
    if (!present) return true;
    if (!readnumber(w)) return false;
    v = ncread.essi.number;
    return true;
}

// The jump is made by setting the block counter back to the block of code 97. When lines come from
// the stored program and that block is outside it, the counter is restored and the repeat is
// dropped, so reading goes on behind the 98.
void jumprepeat() {
    ncread.essi.repeat.running = 1;
    const int32_t from = ncread.ncr.NL;
    ncread.ncr.NL = ncread.essi.repeat.startblock;
    const int32_t last = nctools.nlines - 1;
    if (ncread.ncr.linesource && (ncread.ncr.NL < 0 || ncread.ncr.NL > last)) {
        ncerror(msg(119, 3, "Requested ") + strwhole(ncread.ncr.NL) + msg(72, 16, " exceeds ") + strwhole(last) +
                msg(101, 12, " stored"));
        ncread.ncr.NL = from;
        ncread.essi.repeat.running = 0;
        ncread.essi.passesleft = 0;
    }
}

void repeatend() {
    if (ncread.ncr.nestpartmode) return ncerror(msg(106, 9, "98 in nested program"));
    // Each time 98 is met again one pass is used up. An answer of 3 stores 2: the first 98 jumps
    // back, the second leaves 1 and jumps, the third leaves 0 and goes on, so the blocks run three
    // times in all.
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
    // The question and its text use core.qntext, so the block is put aside and restored
    // afterwards.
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
    // Kept in the repeat record so that the drawing pass can use the answer without asking again;
    // essicontrolsetup keeps that record too.
    ncread.essi.repeat.passes = ncread.essi.passesleft;
    if (cancelled || ncread.essi.passesleft == 0) return;
    jumprepeat();
}

// Acts on an auxiliary code; false when the block goes straight to its end check.
bool actoncode(int16_t code, essiwords& w) {
    const int16_t t = settings.currentcontrol;
    auto burny = [] { return burnycontroller(); };
    float n = 0;
    bool present = false;
    // Codes that carry a value read it through this. A false return means an illegal character was
    // already reported, and auxblock then leaves out its remaining steps.
    auto withnumber = [&]() { return codenumber(w, n, present); };
    switch (code) {
        case 0:
            if (!gfx.plotsuppress && ncread.ncw.showmarkers) {
                if (ncread.ncr.INF == 1) marker(9);
                // Stops counting at the limit in place of overflowing.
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
            // With no process selected, or one of class 8, the code has no effect at all: neither
            // the torch flag nor the pierce position changes.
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
            // Without a number the matrix goes back to identity. With one, the angle is in
            // hundredths of a degree, so 9000 is 90, and it is added to the present angle in
            // absolute mode but replaces it in incremental mode.
            if (!present) {
                ncread.essi.ma = ncread.essi.md = 1;
                ncread.essi.mb = ncread.essi.mc = 0;
            } else if (ncread.modals[7]) {
                ncread.essi.rotationangle += n / 100;
            } else {
                ncread.essi.rotationangle = n / 100;
            }
            break;
        // Codes 22 to 28 fill the matrix executemove applies as x' = ma x + mb y and y' = mc x +
        // md y. Thus 22 and 24 turn one sign, 23 both, 27 exchanges x and y, 25 exchanges them
        // with both signs turned, and 26 and 28 are the two quarter turns.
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
            // Rounded to a whole number with halves going to the even side, so 2.5 becomes 2 and
            // 3.5 becomes 4.
            ncread.ncr.kerfvalue = static_cast<float>(roundhalfeven(coordinate(n)));
            ncread.essi.kerfblock = ncread.ncr.NL;
            break;
        case 31:
            if (!withnumber()) return false;
            ncread.essi.toolnumber = cint16(n);
            takeread(&readhandover::tool, ncread.essi.toolnumber);
            if (readsbevelessi(t)) {
                // Several processes may use the same tool. Each match is selected in turn and the
                // search ends at the first one of a bevel class, so a bevel process is preferred
                // and otherwise the last match stays.
                for (int16_t p = 1; processexists(p); ++p) {
                    if (processtool(p) != ncread.essi.toolnumber) continue;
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
            takeread(&readhandover::feed, n);
            break;
        case 40:
            if (!withnumber()) return false;
            // Hundredths, independent of the block's unit step and the inch flag: 150 gives 1.5.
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
        // These codes are accepted without effect or message.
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
            // Remembers the block of the 97 itself as the place to jump back to.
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
            } else if (readsbevelessi(t) && ncread.essi.cursor < static_cast<int32_t>(w.block.line.size())) {
                // Without a bevel process a second number may follow, and any value other than 1
                // ends the work on this code.
                if (!readnumber(w)) return false;
                if (std::trunc(ncread.essi.number) != 1) return false;
            }
            break;
        }
        case 129:
            if (!withnumber()) return false;
            core.jobthickness = coordinate(n);
            break;
        case 140: case 184:
            // The number is read and dropped; left unread it would be reported as characters after
            // the end.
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
            // Dividing by the unit step takes it out again: 30 at a step of 0.1 is 3, passes the
            // tolerance test as 3 and is stored as 30. Only the inch factor remains in the height.
            core.textheight = h > core.tolerance ? h / ncread.essi.ncscale : 0;
            break;
        }
        case 226:
            if (!withnumber()) return false;
            // Hundredths of a degree turned into radians, so 9000 is a quarter turn. When a nested
            // part is translated the angle of the plot is added.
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
            // A positive code without a case may be an option of the control; a negative one
            // cannot be, hence the other message.
            if (code < 0) unknowncheck(code);
            else installedcheck(code);
            break;
    }
    return true;
}

void auxblock(essiwords& w) {
    if (!readnumber(w)) return blockendcheck(w.block);
    const float v = ncread.essi.number;
    // The range is tested before the cast to 16 bits. A fraction cannot occur, since the block's
    // numbers are digits only.
    if (v < -32000 || v > 32000) {
        ncerror(msg(106, 2, "Illegal M code ") + strsingle(v));
        return blockendcheck(w.block);
    }
    const int16_t code = static_cast<int16_t>(v);
    ncread.essi.code = code;
    // Cleared ahead of the code, so a tool number is handed on only by a block with code 31.
    ncread.essi.toolnumber = 0;
    takeread(&readhandover::tool, ncread.essi.toolnumber);
    if (!gfx.plotsuppress && nctools.showauxfun) {
        core.strreg = w.block.line;
        plotnclabel();
    }
    // Has to stand before actoncode, because code 88 sets this flag again. Code 5 leaves it alone
    // and code 6 clears it itself.
    if (code != 5 && code != 6) ncread.essi.followangle = 0;
    const int16_t up = headupM(), down = headdownM();
    // The head codes of the setup come before the built-in meaning: a number used for the head is
    // not looked up in actoncode at all.
    if (up > 0 && (code == up || code == down)) {
        ncread.modals[29] = code == up;
    } else {
        if (!actoncode(code, w)) return blockendcheck(w.block);
        if (code >= 21 && code <= 28) {
            // The factor is the sign of the matrix's determinant: 23, 26 and 28 are turns and keep
            // the arc direction, while 22, 24, 25 and 27 are reflections and reverse it. Code 21
            // switches the matrix off.
            ncread.essi.arcfactor = (code == 21 || code == 23 || code == 26 || code == 28) ? 1 : -1;
            ncread.essi.mirror = code != 21;
        }
    }
    // A signed code or value was counted as part of a move while it was read; an auxiliary block
    // must leave with 0.
    ncread.essi.movekind = 0;
    takeread(&readhandover::movekind, ncread.essi.movekind);
    ncread.ncr.checkword.clear();
    ncread.ncr.wordint = code;
    checkncword();
    if (ncread.ncr.translating && !nc.tocam && !(code == 0 && krevcontroller())) buildword();
    // Repeated here because actoncode is passed over when 4 is one of the head codes, and the
    // header must still end.
    if (code == 4) ncread.essi.headermode = 0;
    blockendcheck(w.block);
}

// Clears what belongs to one block only. The text line is emptied here and filled again in
// carryoutessiblock, so this must run before the block is carried out.
void prepareblock() {
    ncread.essi.cursor = 0;
    ncread.essi.endflag = 0;
    ncread.essi.code = 0;
    core.ic = 0;
    ncread.essi.movekind = 0;
    takeread(&readhandover::movekind, ncread.essi.movekind);
    core.statusflag = 0;
    uis.strreg2.clear();
    ncread.essi.textline.clear();
    // Numbers are in hundredths for inch output and for controls that write hundredths, otherwise
    // in tenths. It is worked out for each block because a header can change the control.
    ncread.essi.ncscale = (settings.inchoutput || writeshundredths(settings.currentcontrol)) ? 0.01f : 0.1f;
}

// The block's numbers from the start: each a sign and digits, a sign after either ending it.
// The scan stops at the end of the block or at a character that is no digit or sign.
void scanessinumbers(ncblock& b) {
    const std::string& text = b.line;
    const std::size_t n = text.size();
    std::size_t at = 0;
    while (at < n) {
        // Each pass takes at least one character, so the loop ends. "+100-50" gives two words,
        // since the second sign comes after digits; "+-5" gives a bare "+" with value 0 and then
        // "-5".
        ncword& word = b.words.emplace_back();
        word.letter = essinumber;
        word.at = static_cast<int16_t>(std::min<std::size_t>(at, counterlimit));
        const std::size_t from = at;
        // Summed as a double, so a long row of digits is judged once, in the conversion to single
        // below, and becomes a fault of the word.
        double value = 0;
        int16_t sign = 1, signs = 0, digits = 0;
        bool illegal = false;
        for (; at < n; ++at) {
            const char c = text[at];
            if (c >= '0' && c <= '9') {
                value = value * 10 + (c - '0');
                ++digits;
            } else if (c == '+' || c == '-') {
                if (digits > 0 || signs > 0) break;
                ++signs;
                if (c == '-') sign = -1;
            } else {
                illegal = true;
                break;
            }
        }
        word.text.assign(text, from, at - from);
        if (illegal) {
            ++at;
            word.letter = essiillegal;
            word.fault = msg(106, 12, "Illegal character");
        } else {
            bool ok = true;
            word.number = csingle(sign * value, &ok);
            if (!ok) word.fault = "Overflow";
        }
        word.end = static_cast<int16_t>(std::min<std::size_t>(at, counterlimit));
        // Nothing behind an illegal character is read, so it is the last word and readnumber meets
        // it after the good ones.
        if (illegal) break;
    }
}

// What a block is by its leading character, once header and text lines are told apart; a
// character without a row opens an auxiliary code (an empty block reads as code 0).
using essikindreader = essiblockkind (*)(const essireadmodes&);
constexpr lettertable<essikindreader> essileadingtable = [] {
    lettertable<essikindreader> t;
    t.set("P", [](const essireadmodes& m) { return m.skipP ? essiblockkind::skipped : essiblockkind::aux; });
    t.set("V", [](const essireadmodes& m) { return m.skipV ? essiblockkind::skipped : essiblockkind::aux; });
    t.set("%/", [](const essireadmodes&) { return essiblockkind::skipped; });
    t.set("+-", [](const essireadmodes&) { return essiblockkind::move; });
    return t;
}();

essiblockkind essikindof(const std::string& stripped, const essireadmodes& m) {
    // Must come first: in header mode every block is header text, and only a block of exactly "4"
    // gets through to switch that mode off.
    if (stripped == "4") return essiblockkind::aux;
    if (m.headermode || m.headerstart) return essiblockkind::header;
    // A block with a "+" is taken for a code even while a text is awaited.
    if (m.textswitch) return holds(stripped, "+") ? essiblockkind::aux : essiblockkind::text;
    const essikindreader r = essileadingtable[stripped.empty() ? ' ' : static_cast<unsigned char>(stripped[0])];
    return r ? r(m) : essiblockkind::aux;
}

}  // namespace

// Gathers everything outside the line that its reading depends on, so that readessiblock works
// from its arguments alone and gives the same result for the same line and modes.
essireadmodes essimodesnow() {
    const int16_t t = settings.currentcontrol;
    essireadmodes m;
    m.remarks = marksremarklines(t);
    m.limited = limitsessiblocks(t);
    m.headermode = ncread.essi.headermode != 0;
    m.headerstart = ncread.ncr.NL == 1 && ncread.essi.headerexpected != 0;
    m.burnytext = ncread.essi.burnytextflag != 0;
    m.textswitch = ncread.essi.textswitch != 0;
    m.skipP = burnycontroller() || skipspvlines(t);
    m.skipV = skipspvlines(t);
    return m;
}

essiblock readessiblock(const std::string& line, const essireadmodes& m) {
    essiblock b;
    readessiblock(line, m, b);
    return b;
}

void readessiblock(const std::string& line, const essireadmodes& m, essiblock& b) {
    // The block is reused, so every field is reset; clearing the strings and words keeps their
    // memory.
    b.kind = essiblockkind::empty;
    b.headerremark = false;
    b.remarkat = std::string::npos;
    b.block.line.clear();
    b.block.words.clear();
    b.block.fault.clear();
    std::string& text = b.kept;
    text = line;
    if (m.remarks) {
        b.remarkat = text.find(';');
        // The header's remarks carry the program's facts (material, thickness): the header
        // reader takes them before the remark is cut off.
        if (b.remarkat != std::string::npos && m.headermode && !m.burnytext) b.headerremark = true;
        if (b.remarkat != std::string::npos) text.resize(b.remarkat);
    }
    if (text.empty()) return;
    if (text[0] == '>' && m.burnytext && !m.headermode) {
        b.kind = essiblockkind::burnyline;
        return;
    }
    // The length is measured after the remark is cut off. A block that is too long keeps its first
    // 64 characters and its fault, and is still read and carried out.
    if (m.limited && text.size() > 80) {
        b.block.fault = msg(106, 1, "Block exceeds 80 characters");
        text.resize(64);
    }
    // A slash at the very end empties the block, while one further in cuts off itself and what
    // follows: "12/3" leaves "12".
    const std::size_t slash = text.find('/');
    if (slash != std::string::npos) {
        if (slash + 1 == text.size()) text.clear();
        else text.resize(slash);
    }
    std::string& stripped = b.block.line;
    // `kept` still has its blanks for text and header lines; the numbers are scanned from the copy
    // without them.
    stripped = text;
    stripped.erase(std::remove(stripped.begin(), stripped.end(), ' '), stripped.end());
    b.kind = essikindof(stripped, m);
    if (b.kind == essiblockkind::move || b.kind == essiblockkind::aux) scanessinumbers(b.block);
}

namespace {

void essiheaderblock(const essiblock& b) {
    core.qntext = b.kept;
    // With the text flag set the header line is held back as the text that code 13 will draw, and
    // is not read for program facts.
    if (ncread.essi.burnytextflag) ncread.essi.pendingtext = b.kept;
    else readncheader();
}

// The block once its remark is gone: the length limit, the header's start, the kept copy, then
// the block by its kind.
void carryoutessiblock(const essiblock& b) {
    if (b.remarkat != std::string::npos) core.qntext.resize(b.remarkat);
    if (b.kind == essiblockkind::empty || b.kind == essiblockkind::burnyline) return;
    // The message is given first and prepareblock then clears the status flag again, so the
    // shortened block is carried out as a normal one.
    if (!b.block.fault.empty()) {
        ncerror(b.block.fault);
        prepareblock();
    }
    // The header expected in block 1 switches the mode on, so the following blocks are header too
    // until code 4.
    if (ncread.ncr.NL == 1 && ncread.essi.headerexpected) ncread.essi.headermode = 1;
    ncread.essi.kept = b.kept;
    if (ncread.essi.textswitch) ncread.essi.textline = b.kept;
    core.qntext = b.block.line;
    if (core.qntext.empty()) ncread.essi.endflag = 1;
    essiwords w{b.block};
    switch (b.kind) {
        case essiblockkind::header: return essiheaderblock(b);
        case essiblockkind::text: return textblock(b.block);
        case essiblockkind::move: return moveblock(w);
        case essiblockkind::aux: return auxblock(w);
        default: return;
    }
}

void executeessiblock(const essiblock& b, const essireadmodes& m) {
    prepareblock();
    // The remark must be read while core.qntext still holds it; carryoutessiblock cuts it off.
    if (b.headerremark) {
        readncheader();
        // The header may name another control: the rest of the block is read as that one's.
        if (limitsessiblocks(settings.currentcontrol) != m.limited) {
            essireadmodes now = m;
            now.limited = limitsessiblocks(settings.currentcontrol);
            essiblock again;
            // Read again from core.qntext into a block of its own, with only the length limit
            // changed. The other modes stay as they were when the block was first read.
            readessiblock(core.qntext, now, again);
            return carryoutessiblock(again);
        }
    }
    carryoutessiblock(b);
}

// The block is read into the room the last block left, so that a block of a long program costs
// no allocation.
void interpretessi() {
    // Taken before the block is read or carried out, because carrying it out can change these very
    // modes.
    const essireadmodes m = essimodesnow();
    readessiblock(core.qntext, m, ncread.essi.room);
    executeessiblock(ncread.essi.room, m);
}

// The start block and pass count of a repeat are left as they are, so an answer given in the scan
// pass is still there when the program is started again for drawing. Only the collected text is
// emptied.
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
    // The whole state is replaced below, so the repeat is put aside: its answer has to outlast a
    // change of control.
    const essirepeatrecord repeat = ncread.essi.repeat;
    // Setting up may come in the middle of carrying a block out (through what a header line
    // sets): the block being carried out stays where it is.
    essiblock room = std::move(ncread.essi.room);
    ncread.essi = essistate{};
    // Moved back into the same member, so the reference executeessiblock holds to this block stays
    // good when a header line led here.
    ncread.essi.room = std::move(room);
    ncread.essi.repeat = repeat;
    ncread.ncr.kerfvalue = 0;
    // Judged by the name of the control file, not by the controller's name that burnycontroller
    // looks at.
    if (holds(essiupper(settings.controlfilename), "BURNY")) {
        ncread.essi.burnytextflag = 2;
        core.textheight = 30;
    }
}

namespace {

// A fault inside one block must not end the reading: it is shown and the block dropped.
void readblock() {
    // The text is saved because carrying the block out overwrites core.qntext, and the message
    // should show the block as it came.
    ncread.essi.heldblock = core.qntext;
    try {
        interpretessi();
    } catch (const std::exception& e) {
        const std::string block = ncread.essi.heldblock;
        core.qntext = block + msg(106, 13, " Error in INTERPE ") + e.what();
        uis.msgboxmode = 1;
        qn(7);
        // Restored after the message, which used the same register; the status flag then marks the
        // block as failed.
        core.qntext = block;
        core.statusflag = 1;
    }
}

// The null entry stands where the other readers may give start values; this one has none to set.
const interpentry essientry = {readblock, nullptr, startessiprogram,
                               [](int16_t inf) { return msg(98, 1, "Error in call to interp. INF=") + strwhole(inf); }};

}  // namespace

void interpe(int16_t inf) {
    // Set before the run, because blockendcheck, executemove and the marker codes decide by it
    // whether to draw.
    ncread.ncr.INF = inf;
    runinterp(essientry, inf);
}

}  // namespace cnc
