// Allen Bradley reader: inch programs with single-letter addresses, bracketed statements that
// define and call subroutines, a loop mark (E) re-run by M2 and a label jump (H).
#include <cctype>
#include <cmath>
#include <string>

#include "ncread/blockrun.h"
#include "ncread/dialectblocks.h"
#include "ncread/dialectreaders.h"
#include "ncread/dialectscan.h"
#include "ncread/dialectwords.h"
#include "ncread/ncreadtools.h"
#include "ui/analyse.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nc/readhandover.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// What carrying out one word tells the loop in abexecute. With next the following word is read.
// With end the loop breaks and the closing check runs, which reports leftover characters unless
// endofblock, an error or skipping already accounts for the stop. With ret the block is left at
// once without that check, as the program end, calls and returns need, because they have already
// moved the reading line.
enum class step { next, end, ret };

// Shared by the G codes and moves of one block: once set, gword refuses a further G, so G90G00X5
// passes but G00G90 is an error. block() clears it for each new block.
bool& scanended = ncread.abscanended;

const numberrules abnumbers{false, true, false};

// Reading a block: each character at a word's place is a word, its value read by the
// letter's row of the table below. The scan stops at a word that always ends the block.

// Where the scan of a block stands, the unit its F words are read in (a G70 or G71 earlier in
// the same block decides whether an F is a real number or a five-digit field) and whether the
// block is a statement block (one that holds "EM": every word but G and L is a statement).
struct abscan {
    dialectscanpos pos;
    bool inch = false;
    bool statements = false;
};

// Reads the value after the letter of the block's last word; false stops the scan.
using abwordreader = bool (*)(abscan&, ncblock&);

// The letter is already in the block when this runs, so abexecute still meets the word and acts on
// it; only the text behind it is left unscanned.
bool abreadstop(abscan&, ncblock&) { return false; }

// A fault is not reported here. It stays in the word, and abreal reports it when the word is
// carried out.
bool abreadreal(abscan& s, ncblock& b) {
    ncword& w = b.words.back();
    dialectscanreal(s.pos, abnumbers, w);
    return w.fault.empty();
}

// An integer field; at the end of the block it reads 0 without moving.
void abscaninteger(abscan& s, ncword& w, int16_t width) {
    if (s.pos.eob) {
        w.integer = 0;
        w.end = static_cast<int16_t>(s.pos.p);
        return;
    }
    const int64_t v = dialectscaninteger(s.pos, width, w);
    // Anything beyond five digits becomes 0 whatever its sign: 99999 and -99999 stay, 100000 gives
    // 0. The limit also keeps the cast to 32 bits from cutting a value.
    w.integer = static_cast<int32_t>(std::llabs(v) > 99999 ? 0 : v);
}

// A value word: a fault is reported and the word carried out all the same, and the builder
// step after it lets the block go on from where the fault stopped the scan.
bool abreadvalue(abscan& s, ncblock& b) {
    abreadreal(s, b);
    return true;
}

// The width is a template argument so that each field width yields a plain function that fits the
// letter table.
template <int16_t width>
bool abreadinteger(abscan& s, ncblock& b) {
    abscaninteger(s, b.words.back(), width);
    return true;
}

// Stops the scan after its number because abexecute leaves the block at an L word.
bool abreadL(abscan& s, ncblock& b) {
    abscaninteger(s, b.words.back(), 4);
    return false;
}

// Has to choose the same form as the F case in dispatch, which goes by modals[6]. Both follow a
// G70 or G71 earlier in the block, here through s.inch and there through units().
bool abreadfeed(abscan& s, ncblock& b) { return s.inch ? abreadvalue(s, b) : abreadinteger<5>(s, b); }

// The next character as a word of the block; false at the end.
bool abscanletter(abscan& s, ncblock& b) {
    ncword w;
    // Taken before the letter is consumed: abrun::letter hands a word out only when this position
    // equals the one execution has reached.
    w.at = static_cast<int16_t>(s.pos.p);
    const int c = s.pos.next();
    if (s.pos.eob) return false;
    w.letter = static_cast<char>(c);
    w.end = static_cast<int16_t>(s.pos.p);
    b.words.push_back(w);
    return true;
}

// Real words of the letters `a` and `b` in a row, as a G word takes them whatever the block.
bool abscanwords(abscan& s, ncblock& b, char x, char y) {
    for (;;) {
        // Only looks ahead, so a foreign letter stays in place for the main scan and gets its own
        // reader.
        const int c = s.pos.ahead();
        if (c != x && c != y) return true;
        abscanletter(s, b);
        if (!abreadreal(s, b)) return false;
    }
}

// A G word takes the words its code reads: the dwell's F (a real number in either unit), the
// offset D after G41 and G42, the coordinates of a preset and of an arc.
bool abreadG(abscan& s, ncblock& b) {
    // This switch mirrors gword: the words collected here are those gword takes after the same
    // code. Change one without the other and execution no longer finds words where it expects
    // them.
    abscaninteger(s, b.words.back(), 2);
    const int32_t g = b.words.back().integer;
    switch (g) {
        case 70:
        case 71: s.inch = g == 70; return true;
        case 4:
            // A dwell without its F stops the scan; gword then finds no F word and reports F
            // EXPECTED.
            if (!abscanletter(s, b) || b.words.back().letter != 'F') return false;
            return abreadreal(s, b);
        case 41:
        case 42:
            if (s.pos.ahead() == 'D') {
                abscanletter(s, b);
                abscaninteger(s, b.words.back(), 2);
            }
            return true;
        case 2:
        case 3:
        case 22:
        case 23: return abscanwords(s, b, 'X', 'Y') && abscanwords(s, b, 'I', 'J');
        case 92:
        case 98: return abscanwords(s, b, 'X', 'Y');
        default: return true;
    }
}

// Built at compile time. A letter without a row, such as O or P, has no reader: the scan keeps it
// as a word without a value and goes on with the next character.
constexpr lettertable<abwordreader> abletters = [] {
    lettertable<abwordreader> t;
    t.set("XYIJ", abreadreal);
    t.set("ABCVWK", abreadvalue);
    t.set("F", abreadfeed);
    t.set("G", abreadG);
    t.set("L", abreadL);
    t.set("DM", abreadinteger<2>);
    t.set("EH", abreadinteger<5>);
    t.set("QRS", abreadinteger<3>);
    t.set("T", abreadinteger<1>);
    t.set("(;UZ", abreadstop);
    return t;
}();

// The block (its blanks taken out) as words; `inch`: the unit at its start.
void abreadblock(ncblock& b, const std::string& line, int limit, bool inch) {
    b.clear();
    b.line = line;
    abscan s;
    s.pos.text = line;
    s.pos.limit = limit;
    s.inch = inch;
    s.statements = holds(line, "EM");
    // A block number only as the first word; a ";" there ends the block.
    if (abscanletter(s, b)) {
        const char c = b.words.back().letter;
        if (c == ';') return;
        if (c == 'N') abscaninteger(s, b.words.back(), 4);
        else {
            // Not a block number: the word is dropped and its letter put back, so that the loop
            // below reads it again with the reader its letter calls for.
            b.words.pop_back();
            s.pos.back();
        }
    } else {
        s.pos.back();
    }
    while (abscanletter(s, b)) {
        // Through unsigned char, so that a byte above 0x7F cannot become a negative table index.
        const int c = static_cast<unsigned char>(b.words.back().letter);
        // In a statement block the bracket must not be scanned as words. For (EM) the block holds
        // just the "(" word, and splitbrackettext later takes the content from the line itself.
        const abwordreader r = s.statements && c != 'G' && c != 'L' ? abreadstop : abletters[c];
        if (r && !r(s, b)) break;
    }
}

ncblock abreadblock(const std::string& line, int limit, bool inch) {
    ncblock b;
    abreadblock(b, line, limit, inch);
    return b;
}

// Carrying a block out: the words in order, the scan position kept where reading them left
// it, so that each message points where it always has.
struct abrun : blockrun {
    // The next word's letter read, or null at the end of the block (the scan stands past it).
    const ncword* letter() {
        took = false;
        // A word counts only if it begins exactly where execution stands. Any difference is taken
        // as the end of the block, so whatever carries words out must consume the same characters
        // as the scan did.
        if (k < b.words.size() && b.words[k].at == ncread.ncr.instrpos) {
            const ncword& w = take();
            took = true;
            return &w;
        }
        ncread.ncr.instrpos = static_cast<int16_t>(ncread.ncr.instrpos + 1);
        ncread.ncr.curchar = 0;
        ncread.ncr.endofblock = 1;
        return nullptr;
    }
};

// The result is left in ncr.wordreal, scaled for the unit in modals[6]. It is cleared first, so
// callers that ignore a false return, such as the A, B, C, V, W and K cases, go on with 0 after a
// faulty number.
bool abreal(const ncword& w) {
    ncread.ncr.wordreal = 0;
    scanafterword(w);
    if (!w.fault.empty()) {
        ncerror(w.fault);
        return false;
    }
    numberread n;
    n.point = w.point;
    n.value = w.number;
    ncread.ncr.wordreal = scaledncnumber(n, ncread.modals[6] != 0);
    return true;
}

int32_t abinteger(const ncword& w) {
    scanafterword(w);
    ncread.ncr.maxdigits = 0;
    return ncread.ncr.wordint = w.integer;
}

// True when `line` holds `label` not followed by a digit.
bool holdslabel(const std::string& line, const std::string& label) {
    // An empty label would be found in every line, so it is refused first. N12 matches N12X5 but
    // not N123X5.
    if (label.empty()) return false;
    const std::size_t p = line.find(label);
    if (p == std::string::npos) return false;
    const std::size_t after = p + label.size();
    return after >= line.size() || !std::isdigit(static_cast<unsigned char>(line[after]));
}


// Words of the two letters until another letter, which is put back.
bool words(abrun& r, char a, char b, float& x, float& y) {
    // Missing words are no error: x and y then keep what the caller put there, and the end of the
    // block also gives true. Only a faulty number gives false.
    for (;;) {
        const ncword* w = r.letter();
        if (ncread.ncr.endofblock) return true;
        if (!w || (w->letter != a && w->letter != b)) {
            r.back();
            return true;
        }
        if (!abreal(*w)) return false;
        placeaxis(w->letter == a, ncread.ncr.wordreal, x, y);
    }
}

// In incremental mode (modals[7] is 0) both words start from 0, so an axis that is not written
// does not move. In absolute mode it keeps its last coordinate.
bool endpoint(abrun& r) {
    if (ncread.modals[7] == 0) ncread.ncr.wordX = ncread.ncr.wordY = 0;
    return words(r, 'X', 'Y', ncread.ncr.wordX, ncread.ncr.wordY);
}

step move(bool arc) {
    dialectmove m = positionmove(arc);
    // End-point-relative centres in absolute mode.
    if (arc && ncread.modals[7] && ncread.modals[19] == 0) {
        // A centre of -4 with a target of 10 becomes 6.
        m.centre.x += m.target.x;
        m.centre.y += m.target.y;
    }
    scanended = true;
    if (!handdialectmove(m)) return step::end;
    return step::next;
}

step arc(abrun& r) {
    core.ic = static_cast<int16_t>(ncread.modals[1] == 2 ? -1 : 1);
    if (!endpoint(r)) return step::end;
    if (ncread.modals[7] == 0) ncread.ncr.wordI = ncread.ncr.wordJ = 0;
    if (!words(r, 'I', 'J', ncread.ncr.wordI, ncread.ncr.wordJ)) return step::end;
    ncread.ncr.arcflag = 1;
    return move(true);
}

step motionword(abrun& r) {
    // The letter that led here is itself part of the end point, so it goes back for endpoint or
    // arc to read.
    r.back();
    if (ncread.modals[1] == 2 || ncread.modals[1] == 3) return arc(r);
    if (!endpoint(r)) return step::end;
    // An R anywhere in the block turns a linear move into a rapid one. The change is modal: later
    // blocks without a G code stay rapid until a G01 or G21.
    if (ncread.modals[1] == 1 && holds(core.qntext, "R")) ncread.modals[1] = 0;
    return move(false);
}

void gbuild() {
    ncread.ncr.wordletter = "G";
    builderstep();
}

// The origin becomes the pen position less the words (and the part offset in a nest).
void origin(bool lessoffset) {
    // With the pen at 100 and a word of 30 the origin becomes 70, so a programmed 30 again means
    // the place where the pen stands. A part offset of 20 in a nest brings it to 50.
    ncread.ncr.originX = core.penpos.x - ncread.ncr.wordX;
    ncread.ncr.originY = core.penpos.y - ncread.ncr.wordY;
    if (lessoffset && ncread.ncr.nestpartmode) {
        ncread.ncr.originX -= ncread.ncr.partoffsetX;
        ncread.ncr.originY -= ncread.ncr.partoffsetY;
    }
    ncread.modals[14] = 1;
}

void units(int16_t inch) {
    ncread.modals[6] = inch;
    setncunits();
    if (!gfx.plotsuppress && ncread.ncr.INF == 1) handoff(ltpen);
}

step gword(abrun& r, const ncword& w) {
    if (scanended) {
        ncerror(msg(95, 4, "G scan ended"));
        return step::end;
    }
    const int16_t g = static_cast<int16_t>(abinteger(w));
    if (core.statusflag) return step::end;
    ncread.ncr.Gcode = g;
    ncread.ncr.checkword = "G";
    checkncword();
    if (ncread.ncr.skipstate == 1) {
        if (g == 92) ncerror("ILLEGAL NESTED DEFN");
        // While a subroutine definition is skipped only G93 gets past this point. The end result
        // raises no message, because abexecute accepts skipstate 1 as a reason to stop.
        if (g != 93) return step::end;
    }
    switch (g) {
        case 0:
            ncread.modals[1] = 0;
            scanended = true;
            return step::next;
        case 1:
        case 21:
            ncread.modals[1] = 1;
            ncread.ncr.Gcode = 1;
            scanended = true;
            return step::next;
        case 2:
        case 22:
        case 3:
        case 23:
            // 22 and 23 are folded onto 2 and 3, the values that motionword and dispatch test to
            // recognise a modal arc.
            ncread.modals[1] = static_cast<int16_t>(g % 10);
            ncread.ncr.Gcode = ncread.modals[1];
            return arc(r);
        case 4: {
            ncread.modals[1] = 4;
            const ncword* f = r.letter();
            if (ncread.ncr.endofblock || !f || f->letter != 'F') {
                ncerror("F EXPECTED");
                return step::end;
            }
            if (!abreal(*f)) return step::end;
            // A dwell is a time, not a length, so in inch mode the unit factor applied by abreal
            // is divided out again.
            takeread(&readhandover::dwell, ncread.modals[6] ? ncread.ncr.wordreal / settings.inchfactor : ncread.ncr.wordreal);
            gbuild();
            scanended = true;
            return step::next;
        }
        case 13:
        case 14:
        case 17:
        case 46:
            ncread.ncr.wordletter = "G";
            buildfromread(3);
            return step::next;
        case 40:
            ncread.modals[5] = 0;
            if (ncread.ncr.translating) buildfromread(3);
            return step::next;
        case 41:
        case 42: {
            ncread.modals[5] = static_cast<int16_t>(g == 41 ? -1 : 1);
            const ncword* d = r.letter();
            if (!ncread.ncr.endofblock && d && d->letter == 'D') {
                // The word is halved here: D10 after G41 or G42 stores 5.
                ncread.ncr.kerfvalue = static_cast<float>(abinteger(*d)) / 2;
                if (core.statusflag) return step::ret;
            } else if (!ncread.ncr.endofblock) {
                // D is optional. Another letter goes back to be carried out as the next word; at
                // the end of the block there is nothing to put back.
                r.back();
            }
            ncread.ncr.wordletter = "G";
            if (ncread.ncr.translating) buildfromread(3);
            return step::next;
        }
        case 70: units(1); return step::next;
        case 71: units(0); return step::next;
        case 74:
            ncread.modals[19] = 2;
            ncerror(msg(98, 4, "Quadrant programming not supported"));
            return step::end;
        // modals[19] decides how move() takes the centre: 1 leaves it as positionmove supplies it,
        // 0 adds the target in absolute mode.
        case 75: ncread.modals[19] = 1; return step::next;
        case 76:
            ncread.modals[19] = 0;
            ncread.ncr.wordletter = "G";
            buildfromread(3);
            return step::next;
        case 90: ncread.modals[7] = 1; return step::next;
        case 91: ncread.modals[7] = 0; return step::next;
        case 92:
            if (!endpoint(r)) return step::end;
            origin(false);
            ncread.ncr.originZ = ncread.ncr.penZ;
            scanended = true;
            return step::next;
        case 93: return step::next;
        case 94:
            ncread.modals[16] = 0;
            scanended = true;
            return step::next;
        case 98:
            // Switching to incremental comes before endpoint, which then starts X and Y from 0, so
            // an axis left out of the G98 does not shift the origin by an old coordinate.
            ncread.modals[7] = 0;
            if (!endpoint(r)) return step::end;
            origin(true);
            // The words have been absorbed into the origin. Left standing, they would count as a
            // position in the new coordinates.
            ncread.ncr.wordX = ncread.ncr.wordY = 0;
            return step::next;
        case 99:
            ncread.ncr.wordX = ncread.ncr.wordY = 0;
            origin(true);
            return step::next;
        default: ncerror("UNKNOWN G CODE " + strwhole(g)); return step::end;
    }
}

// The end of the program for the reading loop.
void programend() {
    // A set lastline takes precedence, then a stored program is sent to its last line; for other
    // sources only the programend flag is left to stop the reading.
    if (ncread.ncr.lastline > 0) ncread.ncr.NL = ncread.ncr.lastline;
    else if (ncread.ncr.linesource == 1) ncread.ncr.NL = nctools.nlines;
    else ncread.ncr.programend = 1;
}

step mword(const ncword& w) {
    const int16_t m = static_cast<int16_t>(abinteger(w));
    if (core.statusflag) return step::end;
    ncread.ncr.mword = m;
    ncread.ncr.checkword = "M";
    checkncword();
    // The configured head codes come before the fixed meanings, so they win even over M2 or M30.
    // The test for a positive number keeps an unset head code of 0 from claiming M0.
    if (headupM() > 0 && (m == headupM() || m == headdownM())) {
        ncread.modals[29] = static_cast<int16_t>(m == headupM() ? 1 : 0);
        builderstep();
        return step::next;
    }
    if (m == 0 || m == 30) {
        programend();
        return step::ret;
    }
    if (m == 2) {
        if (ncread.allenbradley.E != 0 && ncread.allenbradley.emarkline > 1 && nctools.nlines > 0) {
            ncread.ncr.NL = ncread.allenbradley.emarkline;
            // Cleared so that the loop runs again only once: the next M2 does not go back unless
            // another E word has set the mark.
            ncread.allenbradley.E = 0;
        }
        return step::ret;
    }
    const bool accepted = m == 1 || (m >= 3 && m <= 11) || (m >= 13 && m <= 27) || (m >= 31 && m <= 57) ||
                          (m >= 60 && m <= 63) || (m >= 75 && m <= 95) || m == 99;
    // M12, M28, M29, M58, M59, M64 to M74, M96 to M98 and numbers above 99 are not in the list.
    // They end the program, with a message unless the code is marked in nc.mcodeused.
    if (accepted) {
        ncread.ncr.wordletter = "M";
        ncread.ncr.wordint = m;
        builderstep();
        return step::next;
    }
    // The range is tested first because m is used as the index into mcodeused.
    const bool marked = m >= 1 && m <= mcodecapacity && nc.mcodeused[static_cast<size_t>(m)] != 0;
    if (!marked) ncerror(msg(95, 9, "Illegal M ") + strwhole(m));
    programend();
    return step::ret;
}

// Jump of a call to line k; false (reported) when the line is not there.
bool jumpto(int32_t k) {
    const auto notfound = [&] {
        ncerror(msg(15, 6, "Line ") + strwhole(k) + msg(22, 8, " Not found"));
        return false;
    };
    if (ncread.ncr.linesource == 1) {
        // The stored program is searched up to storelimit if one is set, otherwise up to its full
        // length; a target outside 1 to that limit is reported and NL stays as it was.
        const int32_t limit = ncread.ncr.storelimit > 0 ? ncread.ncr.storelimit : nctools.nlines;
        if (k < 1 || k > limit) return notfound();
        ncread.ncr.NL = k;
        return true;
    }
    if (k == ncread.ncr.NL) return notfound();
    ncread.ncr.jumpline = k;
    const int32_t kept = ncread.ncr.NL;
    jumptoline();
    if (core.statusflag) {
        // A failed jump leaves reading at the line of the call.
        ncread.ncr.NL = kept;
        return false;
    }
    return true;
}

step statement() {
    splitbrackettext();
    // A statement uses up its block, whatever follows the bracket. Setting this before the error
    // test also keeps abexecute from reporting leftover characters.
    ncread.ncr.endofblock = 1;
    if (core.statusflag) return step::end;
    std::string keyword = uis.strreg2;
    trimspaces(keyword);
    const std::string argument = core.fieldcount >= 2 ? field(2) : std::string();
    if (keyword == "DM") {
        if (ncread.ncr.nestpartmode) {
            ncerror(msg(98, 2, "Cannot nest subroutined programs"));
            return step::end;
        }
        // A repeated name only brings a warning and is stored as a further entry. CM takes the
        // first match, so the earlier definition stays the one that is called.
        for (int k = 1; k <= ncread.ncr.subcount && k <= 20; ++k)
            if (ncread.ncr.subnames[static_cast<size_t>(k)] == argument)
                ncwarning(msg(98, 11, "Subroutine name ") + argument + msg(98, 12, "already used"));
        if (ncread.ncr.subcount >= 20) {
            ncerror(msg(98, 13, "Maximum of 20 subroutines defined"));
            return step::end;
        }
        ncread.ncr.subcount = static_cast<int16_t>(ncread.ncr.subcount + 1);
        ncread.ncr.sublines[static_cast<size_t>(ncread.ncr.subcount)] = ncread.ncr.NL;
        ncread.ncr.subnames[static_cast<size_t>(ncread.ncr.subcount)] = argument;
        // From here the body is passed over while it is defined; the EM that closes it clears the
        // state again.
        if (!core.statusflag) ncread.ncr.skipstate = 1;
        return step::end;
    }
    if (keyword == "CM") {
        if (ncread.ncr.nestpartmode) {
            ncerror(msg(98, 2, "Cannot nest subroutined programs"));
            return step::end;
        }
        int found = 0;
        for (int k = 1; k <= ncread.ncr.subcount && k <= 20 && !found; ++k)
            if (ncread.ncr.subnames[static_cast<size_t>(k)] == argument) found = k;
        if (!found) {
            ncerror(msg(96, 27, "Subroutine ") + argument + msg(98, 16, " undef"));
            return step::end;
        }
        // One return line: a call from inside a running subroutine would overwrite it and
        // the outer return would never come.
        if (ncread.allenbradley.calldepth > 0) {
            ncerror("ILLEGAL NESTED CALL");
            return step::end;
        }
        // Noted before the jump, which changes NL, but stored as the return line only once the
        // jump has succeeded. A failed call therefore leaves calldepth at 0 and the next CM is
        // still allowed.
        const int32_t from = ncread.ncr.NL;
        if (!jumpto(ncread.ncr.sublines[static_cast<size_t>(found)])) return step::ret;
        ncread.allenbradley.returnlines[1] = from;
        ncread.allenbradley.calldepth = 1;
        return step::ret;
    }
    if (keyword == "EM") {
        if (ncread.ncr.nestpartmode) return step::end;
        // An EM has two roles. While a definition is being skipped it only ends the skipping;
        // otherwise it returns from the running call.
        if (ncread.ncr.skipstate != 0) {
            ncread.ncr.skipstate = 0;
            return step::end;
        }
        // Only a running call returns: an EM met without one would go back to a stale line.
        if (ncread.allenbradley.calldepth == 0) return step::end;
        const int32_t back = ncread.allenbradley.returnlines[1];
        ncread.allenbradley.calldepth = 0;
        if (ncread.ncr.linesource == 1) {
            ncread.ncr.NL = back;
        } else if (back > ncread.ncr.NL) {
            jumpto(back);
        }
        return step::ret;
    }
    if (keyword == "AP" || keyword == "IFT" || keyword == "GTO") {
        ncerror(msg(98, 3, "Not supported"));
        return step::end;
    }
    // An unknown keyword passes without a message, and the rest of its block is dropped.
    return step::end;
}

step labeljump(const ncword& w) {
    const int32_t h = abinteger(w);
    ncread.allenbradley.H = static_cast<int16_t>(h);
    // The label search needs the stored lines; with any other source the H value is only recorded.
    if (ncread.ncr.linesource != 1 || h == 0) return step::next;
    if (nctools.nlines <= 0) {
        ncerror(msg(98, 6, "No NC program stored"));
        builderstep();
        return step::next;
    }
    const std::string label = "N" + inttext(h);
    std::string line;
    for (int32_t k = 1; k <= nctools.nlines; ++k) {
        int32_t n = k, mm = 0;
        int16_t status = 0;
        storeline(2, line, n, mm, status);
        if (status == 0 && holdslabel(line, label)) {
            // Only jumps to this line or an earlier one are counted, since these can repeat for
            // ever; forward jumps are free. Past the limit the jump is reported and not made.
            if (k > 1 && k <= ncread.ncr.NL && ++ncread.allenbradley.backjumps > abbackjumplimit) {
                ncerror("H JUMP LIMIT" + strwhole(abbackjumplimit));
            } else if (k > 1) {
                ncread.ncr.NL = k - 1;
            }
            break;
        }
    }
    builderstep();
    return step::next;
}

step loopmark(const ncword& w) {
    const int32_t e = abinteger(w);
    ncread.allenbradley.emarklabel.clear();
    if (e == 0) {
        // E0 still sets a mark for M2, which only asks for a value other than 0. Being negative it
        // has no label, so block() passes over no line for it; E5 gives the label N5.
        ncread.allenbradley.E = -1;
    } else {
        ncread.allenbradley.E = static_cast<int16_t>(e);
        if (e > 0) ncread.allenbradley.emarklabel = "N" + inttext(e);
    }
    ncread.allenbradley.emarkline = ncread.ncr.blockstartline;
    builderstep();
    return step::next;
}

step dispatch(abrun& r, const ncword& w) {
    const int c = static_cast<unsigned char>(w.letter);
    switch (c) {
        case 'X':
        case 'Y': return motionword(r);
        case 'I':
        case 'J':
            if (ncread.modals[1] == 2 || ncread.modals[1] == 3) {
                r.back();
                return arc(r);
            }
            addresserror(2);
            reportncerror();
            return step::end;
        case 'A':
        case 'B':
        case 'C':
        case 'V':
        case 'W': {
            abreal(w);
            (c == 'A' ? ncread.allenbradley.A : c == 'B' ? ncread.allenbradley.B : c == 'C' ? ncread.allenbradley.C : c == 'V' ? ncread.allenbradley.V : ncread.allenbradley.W) =
                ncread.ncr.wordreal;
            ncread.ncr.wordletter = static_cast<char>(c);
            builderstep();
            return step::next;
        }
        case 'D':
            ncread.ncr.kerfvalue = static_cast<float>(abinteger(w));
            builderstep();
            return step::next;
        case 'E': return loopmark(w);
        case 'F':
            // Read as a real number in inches, a five-digit field in millimetres.
            if (ncread.modals[6]) abreal(w);
            else ncread.ncr.wordreal = static_cast<float>(abinteger(w));
            takeread(&readhandover::feed, ncread.ncr.wordreal);
            ncread.ncr.wordletter = "F";
            builderstep();
            return step::next;
        case 'H': return labeljump(w);
        case 'K':
            abreal(w);
            builderstep();
            return step::next;
        case 'O':
        case 'P': builderstep(); return step::next;
        case 'Q':
        case 'R':
        case 'S': {
            const int16_t v = static_cast<int16_t>(abinteger(w));
            (c == 'Q' ? ncread.allenbradley.Q : c == 'R' ? ncread.allenbradley.R : ncread.allenbradley.S) = v;
            builderstep();
            return step::next;
        }
        case 'T': {
            ncread.allenbradley.T = static_cast<int16_t>(abinteger(w));
            if (core.statusflag) return step::end;
            ncread.ncr.checkword = "T";
            checkncword();
            builderstep();
            builderstep();
            return step::next;
        }
        case 'M': return mword(w);
        case '(': return statement();
        // Marks the block as finished, so what follows the ";" is dropped without a message.
        case ';': ncread.ncr.endofblock = 1; return step::end;
        case 'U':
        case 'Z':
            addresserror(3);
            reportncerror();
            return step::end;
        case '%':
            if (ncread.modals[17]) return step::end;
            return step::next;
        // A character that means nothing here is passed over singly, so the block goes on behind
        // it.
        default: return step::next;
    }
}

// The words of a block carried out in order.
void abexecute(const ncblock& b) {
    abrun r{b};
    const ncword* first = r.letter();
    if (first && first->letter == 'N') {
        abinteger(*first);
        if (ncread.ncr.endofblock || core.statusflag) return;
    } else if (first && first->letter == ';') {
        ncread.ncr.endofblock = 1;
        return;
    } else {
        r.back();
    }
    // Must be the same test as the one for abscan.statements. If they differed, the words scanned
    // would not suit the way they are carried out here.
    const bool em = holds(core.qntext, "EM");
    for (;;) {
        if (ncread.ncr.translating) takeread(&readhandover::movekind, 0);
        const ncword* w = r.letter();
        if (ncread.ncr.endofblock || core.statusflag || !w) break;
        const int c = static_cast<unsigned char>(w->letter);
        if (c == 'L') {
            abinteger(*w);
            if (core.statusflag) return;
            if (ncread.ncr.endofblock) ncwarning(msg(98, 5, "No L address"));
            return;
        }
        if (ncread.ncr.skipstate == 2) return;
        step s;
        // G words and statements come before the skip test below: gword looks at skipstate itself,
        // and an EM has to get through to end the skipping.
        if (c == 'G') s = gword(r, *w);
        else if (em) s = statement();
        else if (ncread.modals[15] || ncread.ncr.skipstate) break;
        else s = dispatch(r, *w);
        if (s == step::ret) return;
        if (s == step::end) break;
    }
    // Reached when a word gave end or skipping broke the loop. Leftover text is an error only if
    // none of these conditions explains the stop.
    if (core.statusflag || ncread.ncr.endofblock || ncread.modals[15] || ncread.ncr.skipstate == 1) return;
    if (ncread.ncr.INF == 1) handoff(ltpen);
    ncerror(msg(96, 11, "Unexpected characters after end"));
    builderstep();
}

void block() {
    for (;;) {
        clearblockstate();
        ncread.ncr.blockstartline = ncread.ncr.NL;
        ncread.modals[2] = 0;
        scanended = false;
        ncread.allenbradley.H = 0;
        if (core.qntext.empty()) return;
        // While a numbered E mark is active, a line that carries its label is passed over
        // entirely.
        if (ncread.allenbradley.E > 0 && ncread.allenbradley.emarkline > 0 && holdslabel(core.qntext, ncread.allenbradley.emarklabel)) return;
        if (core.qntext.size() > 64) {
            ncerror("BLOCK EXCEEDS 64 CHARACTERS. USE FIRST 64");
            core.qntext.resize(64);
            // Starts over with the shortened text, so the block state is cleared again after the
            // message; the second pass cannot exceed the limit. Blanks count towards the 64, as
            // they are removed only afterwards.
            continue;
        }
        break;
    }
    if (core.qntext.find(' ') != std::string::npos) removespaces();
    ncread.ncr.blocklen = static_cast<int16_t>(core.qntext.size());
    if (core.qntext.empty()) return;
    if (ncread.ncr.skipstate == 2 && core.qntext[0] != 'L') return;
    const std::string& line = core.qntext;  // reading changes nothing; the block keeps its own copy
    ncblocklease room(ncread.blockroom);
    // The whole block is scanned with the unit valid at its start, before any word is carried out;
    // a G70 or G71 inside it is followed by the scan itself.
    abreadblock(room.block(), line, std::min<int>(ncread.ncr.blocklen, static_cast<int>(line.size())), ncread.modals[6] != 0);
    abexecute(room.block());
}

void newprogram() {
    // The general reset comes first, so that the inch unit and the centre mode of G75 set below
    // are what the program starts with.
    resetdialectprogram();
    ncread.modals[19] = 1;
    ncread.modals[6] = 1;
    setncunits();
    ncread.ncr.subcount = 0;
    ncread.allenbradley.emarklabel.clear();
    ncread.allenbradley.emarkline = 0;
    ncread.allenbradley.E = 0;
    ncread.allenbradley.calldepth = 0;
    ncread.allenbradley.backjumps = 0;
    if (alwaysabsolute()) ncread.modals[7] = 1;
}

// The loop mark and the H word outlive the control's start values.
void startvalues() {
    // The copy is needed because the whole state is replaced. Call depth, backward jump count and
    // the letter values other than H return to their initial values.
    const abstate kept = ncread.allenbradley;
    ncread.allenbradley = abstate{};
    ncread.allenbradley.H = kept.H;
    ncread.allenbradley.emarklabel = kept.emarklabel;
    ncread.allenbradley.emarkline = kept.emarkline;
}

const interpentry abentry = {block, startvalues, newprogram,
                             [](int16_t inf) { return msg(98, 1, "Error in call to interp. INF=") + strwhole(inf); }};

}  // namespace

// Cuts the bracket's content from the scan position up to the first ")" and splits it into fields.
// For (CM,P1) with instrpos at 1 and the ")" at 6, analyse gets CM,P1. The first field goes to
// uis.strreg2 and the others stay readable through field().
void splitbrackettext() {
    const std::string block = core.qntext;
    uis.strreg2.clear();
    const std::size_t close = block.find(')');
    if (close == std::string::npos) {
        ncerror(msg(98, 18, "Missing )"));
        uis.strreg2 = msg(98, 18, "Missing )");
        return;
    }
    const std::size_t from = static_cast<std::size_t>(std::max<int16_t>(ncread.ncr.instrpos, 0));
    // A ")" at or before the scan position encloses nothing, so strreg2 stays empty and no keyword
    // matches.
    if (close <= from) return;
    core.qntext = block.substr(from, close - from);
    analyse();
    uis.strreg2 = core.fieldcount >= 1 ? field(1) : std::string();
    // analyse works on core.qntext, so the block is lent out above and put back here; abexecute
    // and motionword still search the full line.
    core.qntext = block;
}

// Scans a line without carrying it out. The unit comes from the caller instead of modals[6], and
// the line is expected with its blanks already removed.
ncblock readallenbradleyblock(const std::string& line, bool inch) { return abreadblock(line, static_cast<int>(line.size()), inch); }

void interpallenbradley(int16_t inf) { runinterp(abentry, inf); }

}  // namespace cnc
