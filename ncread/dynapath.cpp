// DYNAPATH reader: conversational blocks of a block number, a mode in brackets, address words
// and a "$" terminator; values closed by "/" are incremental.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <string>

#include "ncread/dialectreaders.h"
#include "ncread/dialectscan.h"
#include "ncread/dialectwords.h"
#include "ncread/ncblock.h"
#include "ncread/ncreadtools.h"
#include "ui/analyse.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nc/readhandover.h"
#include "ncread/ncreadstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// `next` goes on to the following word, `end` closes the block quietly and `stop` gives it up. The
// distinction matters in dynapathblock: after `stop` the check for trailing characters is skipped,
// while after `end` it still runs unless the end of the block was also flagged, as "$" does and G6
// does not.
enum class dynapathstep { next, end, stop };

const numberrules dynapathnumbers{false, false, true};

// A reference into the shared state, so an assignment to it is seen by all code that uses that
// state. Reading a block uses the separate `mode` in dynapathscan and leaves this one untouched
// until modetext sets it.
int16_t& mode = ncread.dynapath.mode;

// Reading a block: the block number, the mode in brackets, then one-letter words, each value
// read by its letter's row. A D word's value is a number only in mode 9, the mode read earlier
// in the same block.
struct dynapathscan {
    dialectscanpos pos;
    int mode = 0;
};

// An integer of up to `digits` digits (a sign does not count); a V or W there is a fault.
bool dynapathscaninteger(dynapathscan& s, ncword& w, int16_t digits) {
    // The character after the letter is looked at first, because V and W get a fault of their own.
    // `end` then counts the characters up to and including that V or W, which is where
    // dynapathafter later puts the reading position.
    int c = s.pos.next();
    if (!s.pos.eob && (c == 'V' || c == 'W')) {
        w.end = static_cast<int16_t>(s.pos.p);
        w.fault = msg(95, 12, "number expected");
        return false;
    }
    s.pos.back();
    c = s.pos.next();
    // A sign widens the field by one character, so a 4-digit word accepts "-1234" whole. Without
    // this the last digit would be left over and taken for the next letter.
    const bool signed_ = !s.pos.eob && (c == '+' || c == '-');
    s.pos.back();
    const int64_t v = dialectscaninteger(s.pos, static_cast<int16_t>(digits + (signed_ ? 1 : 0)), w);
    // A magnitude of 32767 or more becomes 0, which keeps the later casts to int16_t within range.
    w.integer = static_cast<int32_t>(std::llabs(v) >= 32767 ? 0 : v);
    return true;
}

// Reads the value of the block's last word; false ends the scan (carrying the block out stops
// at that word).
using dynapathwordreader = bool (*)(dynapathscan&, ncblock&);

// The digit limit is a template argument so that words of different widths share the one function
// type the letter table holds: C takes 1 digit, M takes 2, T takes 4.
template <int16_t digits>
bool dynapathscancode(dynapathscan& s, ncblock& b) {
    return dynapathscaninteger(s, b.words.back(), digits);
}

bool dynapathscanreal(dynapathscan& s, ncblock& b) {
    dialectscanreal(s.pos, dynapathnumbers, b.words.back());
    return b.words.back().fault.empty();
}

// Only G0 lets the block go on.
bool dynapathscanG(dynapathscan& s, ncblock& b) { return dynapathscaninteger(s, b.words.back(), 2) && b.words.back().integer == 0; }

// A D word outside mode 9 takes the one character after it.
bool dynapathscanD(dynapathscan& s, ncblock& b) {
    // `s.mode` was set by dynapathscanmode from this same block, so the mode must be read before
    // the words.
    if (s.mode == 9) return dynapathscaninteger(s, b.words.back(), 4);
    s.pos.next();
    b.words.back().end = static_cast<int16_t>(s.pos.p);
    return true;
}

// "SM" and the units digit.
bool dynapathscanS(dynapathscan& s, ncblock& b) {
    // The reference stays good because nothing is added to `b.words` before the function returns.
    ncword& w = b.words.back();
    const int m = s.pos.next();
    if (s.pos.eob || m != 'M') {
        w.end = static_cast<int16_t>(s.pos.p);
        w.fault = msg(96, 19, "Unknown address ") + "S" + (!s.pos.eob && m ? std::string(1, static_cast<char>(m)) : std::string());
        return false;
    }
    // The text "M" tells the two faults of this word apart later on: with the text empty the "M"
    // was missing, with "M" there it was the digit that was bad. The S case of dynapathword relies
    // on it.
    w.text = "M";
    return dynapathscaninteger(s, w, 1);
}

// A letter without a row ends the reading of the block at that word. A, H, P and R are left out on
// purpose of this table; dynapathword reports them when it reaches them.
constexpr lettertable<dynapathwordreader> dynapathletters = [] {
    lettertable<dynapathwordreader> t;
    t.set("G", dynapathscanG);
    t.set("C", dynapathscancode<1>);
    t.set("D", dynapathscanD);
    t.set("LXYIJF", dynapathscanreal);
    t.set("T", dynapathscancode<4>);
    t.set("M", dynapathscancode<2>);
    t.set("S", dynapathscanS);
    return t;
}();

// The next character as a word of the block; false at the end.
bool dynapathscanletter(dynapathscan& s, ncblock& b) {
    ncword w;
    // `at` is the zero-based place of the letter, taken before the letter is read. dynapathletter
    // works out the same number as instrpos - 1, and dynapathcurrent finds the word by comparing
    // the two, so both must count alike.
    w.at = static_cast<int16_t>(s.pos.p);
    const int c = s.pos.next();
    if (s.pos.eob) return false;
    w.letter = static_cast<char>(c);
    w.end = static_cast<int16_t>(s.pos.p);
    b.words.push_back(w);
    return true;
}

// The mode in brackets after the block number as a word "(": its text and digit, or its fault.
bool dynapathscanmode(dynapathscan& s, ncblock& b) {
    ncword w;
    w.letter = '(';
    w.at = static_cast<int16_t>(s.pos.p);
    const int c = s.pos.next();
    w.end = static_cast<int16_t>(s.pos.p);
    // A faulty mode is still added as a word, since modetext looks for the "(" word to report its
    // fault.
    const auto fail = [&](std::string text) {
        w.fault = std::move(text);
        b.words.push_back(w);
        return false;
    };
    if (s.pos.eob || c != '(') return fail(msg(130, 3, "( Missing"));
    // In "N10(1)X5$" the bracket stands at 3, so `from` is 4, `close` is 5, the text is "1" and
    // the scan goes on at 6, on the X.
    const std::size_t from = static_cast<std::size_t>(s.pos.p);
    const std::size_t close = b.line.find(')', from);
    if (close == std::string::npos) return fail(msg(130, 4, ") missing"));
    w.text = b.line.substr(from, close - from);
    s.pos.p = static_cast<int>(close + 1);
    w.end = static_cast<int16_t>(s.pos.p);
    if (w.text.empty()) return fail(msg(130, 5, "Mode missing"));
    // "(G)" leaves the scan's mode at 0. Anything else must be exactly one digit, so "(12)" and
    // "(A)" are unknown modes.
    if (w.text != "G") {
        if (w.text.size() != 1 || !std::isdigit(static_cast<unsigned char>(w.text[0]))) return fail(msg(130, 6, "Unknown mode"));
        s.mode = w.text[0] - '0';
    }
    // "(G)" and "(0)" both give 0 here; the word's text is what tells them apart in modetext.
    w.integer = s.mode;
    b.words.push_back(w);
    return true;
}

// The block (its blanks taken out) as words: the block number, the mode, the words up to "$".
void dynapathreadblock(ncblock& b, const std::string& line, int limit) {
    b.clear();
    b.line = line;
    dynapathscan s;
    s.pos.text = b.line;
    s.pos.limit = limit;
    // A block that does not begin with N keeps just this first word. The message for it comes from
    // dynapathblock, which looks at the first character itself.
    if (!dynapathscanletter(s, b) || b.words.back().letter != 'N') return;
    if (!dynapathscaninteger(s, b.words.back(), 4) || !dynapathscanmode(s, b)) return;
    while (dynapathscanletter(s, b)) {
        const int c = static_cast<unsigned char>(b.words.back().letter);
        if (c == '$') return;
        const dynapathwordreader r = dynapathletters[c];
        // Reading stops at the first word that has no reader or whose reader refuses it, and that
        // word stays in the list. Carrying out must stop there too, because dynapathcurrent has
        // nothing but its "number expected" word for places further on.
        if (!r || !r(s, b)) return;
    }
}

ncblock dynapathreadblock(const std::string& line, int limit) {
    ncblock b;
    dynapathreadblock(b, line, limit);
    return b;
}

// Carrying a block out: the letters are read where they stand, so that each message points
// where it always has; the value is the block's word there.
void dynapathnextchar() { readblockchar(nullptr); }

// The letter just read is the word being carried out.
void dynapathletter() { ncread.dynapath.wordat = static_cast<int16_t>(ncread.ncr.instrpos - 1); }

const ncword& dynapathcurrent() {
    static const ncword missing = [] {
        ncword w;
        w.fault = msg(95, 12, "number expected");
        return w;
    }();
    for (const ncword& w : ncread.dynapath.read.words)
        if (w.at == ncread.dynapath.wordat) return w;
    return missing;
}

// The scan position after a word's value, or at the fault that stopped it.
void dynapathafter(const ncword& w) {
    // The same limit as the scan was given, so both agree on where the block ends. `end` counts
    // the characters used, hence the current character is the one at `end - 1`, and an `end` past
    // the limit means the scan ran off the text.
    const int limit = std::min<int>(ncread.ncr.blocklen, static_cast<int>(core.qntext.size()));
    ncread.ncr.instrpos = w.end;
    ncread.ncr.endofblock = static_cast<int16_t>(w.end > limit ? 1 : 0);
    ncread.ncr.curchar = w.end > limit || w.end < 1 ? 0 : static_cast<unsigned char>(core.qntext[static_cast<std::size_t>(w.end - 1)]);
}

// The word's integer; false after a V or W.
bool dynapathinteger(int32_t& value) {
    // Set first, so that a caller sees 0 and no old value when the word is faulty.
    value = 0;
    const ncword& w = dynapathcurrent();
    dynapathafter(w);
    if (!w.fault.empty()) {
        ncerror(w.fault);
        return false;
    }
    ncread.ncr.maxdigits = 0;
    value = w.integer;
    ncread.ncr.wordint = value;
    return true;
}

// Brings out the scanned real of the current word, scaled with its decimal point and the unit flag
// in modals[6]. `slash` is only passed on here; place() gives it its meaning.
bool number(float& value, bool& slash) {
    const ncword& w = dynapathcurrent();
    dynapathafter(w);
    if (!w.fault.empty()) {
        ncerror(w.fault);
        return false;
    }
    numberread n;
    n.point = w.point;
    n.value = w.number;
    value = scaledncnumber(n, ncread.modals[6] != 0);
    slash = w.slash;
    return true;
}

// X or Y (I or J) value placed by the axis rule; a "/" value is measured from the pen.
void place(bool first, float v, bool slash, float& x, float& y, bool centre) {
    // With axisturn 1 the first axis goes to y with its sign turned and the second to x: X10 Y5
    // becomes x = 5, y = -10. Another nonzero value exchanges the two and keeps both signs.
    float* into = first ? &x : &y;
    float sign = 1;
    if (ncread.ncr.axisturn == 1) {
        into = first ? &y : &x;
        if (first) sign = -1;
    } else if (ncread.ncr.axisturn != 0) {
        into = first ? &y : &x;
    }
    v *= sign;
    // The pen coordinate is chosen by the axis the value ends up on, after the exchange, not by
    // the letter that was written.
    const bool xaxis = into == &x;
    // End points leave here as positions and centres as distances from the pen. With the pen at x
    // = 100, X20/ gives 120 and X20 gives 20, while I20 gives -80 and I20/ gives 20.
    if (!centre) {
        if (slash) v += xaxis ? core.penpos.x : core.penpos.y;
    } else if (!slash) {
        v -= xaxis ? core.penpos.x : core.penpos.y;
    }
    *into = v;
}

// Takes words of either letter in whatever order they come; a repeated letter overwrites the
// earlier value. The first other letter is put back for the caller to read again, and the end of
// the block counts as success.
bool dynapathcoordinates(char a, char b, float& x, float& y, bool centre) {
    for (;;) {
        dynapathnextchar();
        if (ncread.ncr.endofblock) return true;
        dynapathletter();
        const int c = ncread.ncr.curchar;
        if (c != a && c != b) {
            stepbackchar();
            return true;
        }
        float v = 0;
        bool slash = false;
        if (!number(v, slash)) return false;
        place(c == a, v, slash, x, y, centre);
    }
}

dynapathstep dynapathmove(bool arc) {
    // In absolute mode the last target is kept, so a block with X alone repeats the previous Y. In
    // incremental mode a missing word has to mean no movement, hence the zeros.
    if (ncread.modals[7] == 0) ncread.ncr.wordX = ncread.ncr.wordY = 0;
    if (arc) {
        core.ic = static_cast<int16_t>(ncread.modals[1] == 2 ? -1 : 1);
        ncread.ncr.arcflag = 1;
    }
    if (!dynapathcoordinates('X', 'Y', ncread.ncr.wordX, ncread.ncr.wordY, false)) return dynapathstep::stop;
    if (arc) {
        ncread.ncr.wordI = ncread.ncr.wordJ = 0;
        if (!dynapathcoordinates('I', 'J', ncread.ncr.wordI, ncread.ncr.wordJ, true)) return dynapathstep::stop;
    }
    dialectmove m = wordsmove(arc);
    m.rotation = true;
    // place() has already exchanged the axes; a second exchange here would undo it.
    m.exchange = false;
    m.rotatecentre = ncread.ncr.centreform != 2;
    // Target and centre are scaled by the same factors so that they stay in step. Mode 1, the
    // straight cut, is left unscaled.
    if (ncread.modals[3] && mode != 1) {
        m.target.x *= ncread.ncr.scaleX;
        m.centre.x *= ncread.ncr.scaleX;
        m.target.y *= ncread.ncr.scaleY;
        m.centre.y *= ncread.ncr.scaleY;
    }
    if (!handdialectmove(m)) return dynapathstep::stop;
    return dynapathstep::next;
}

void build() {
    ncread.ncr.blockendflag = 0;
    if (ncread.ncr.translating) buildfromread(3);
}

// Carries out one word. The letter is read and noted first, because the value functions find their
// word through that note.
dynapathstep dynapathword() {
    dynapathnextchar();
    if (ncread.ncr.endofblock) return dynapathstep::end;
    dynapathletter();
    const int c = ncread.ncr.curchar;
    if (c == '$') {
        // Flags the end so that dynapathblock does not look for characters after the terminator.
        ncread.ncr.endofblock = 1;
        return dynapathstep::end;
    }
    int32_t n = 0;
    switch (c) {
        case 'G':
            if (!dynapathinteger(n)) return dynapathstep::stop;
            ncread.ncr.Gcode = static_cast<int16_t>(n);
            ncread.ncr.wordint = n;
            ncread.ncr.checkword = "G";
            checkncword();
            if (n == 0) {
                ncread.modals[1] = 0;
                return dynapathstep::next;
            }
            // G6 ends the block without flagging its end, so the check in dynapathblock still
            // reports whatever stands between it and "$".
            if (n == 6) return dynapathstep::end;
            if ((n >= 1 && n <= 5) || n == 7 || n == 8) ncerror(msg(130, 7, "G code not implemented"));
            else ncerror(msg(97, 3, "Unknown G code ") + strwhole(n));
            return dynapathstep::stop;
        case 'C':
            if (!dynapathinteger(n)) return dynapathstep::stop;
            // C0 gives 0, C1 gives -1 and any other digit gives 1.
            ncread.modals[5] = static_cast<int16_t>(n == 0 ? 0 : n == 1 ? -1 : 1);
            ncread.ncr.Gcode = static_cast<int16_t>(n);
            build();
            return dynapathstep::next;
        case 'D':
            if (mode == 9) {
                if (!dynapathinteger(n)) return dynapathstep::stop;
            } else {
                dynapathafter(dynapathcurrent());
            }
            return dynapathstep::next;
        case 'L': {
            float v = 0;
            bool slash = false;
            if (!number(v, slash)) return dynapathstep::stop;
            // The value 4 makes a following X or Y in this block or a later one an arc, until the
            // value changes. dynapathmove then sets core.ic to 1, since only 2 gives -1.
            ncread.modals[1] = 4;
            ncread.dynapath.lvalue = ncread.modals[6] ? v / settings.inchfactor : v;
            build();
            return dynapathstep::next;
        }
        case 'X':
        case 'Y':
            // The letter is put back because dynapathcoordinates reads letters itself and would
            // otherwise start behind this one.
            stepbackchar();
            return dynapathmove(ncread.modals[1] == 2 || ncread.modals[1] == 3 || ncread.modals[1] == 4);
        case 'I':
        case 'J':
            if (ncread.modals[1] == 2 || ncread.modals[1] == 3) {
                stepbackchar();
                return dynapathmove(true);
            }
            addresserror(2);
            reportncerror();
            return dynapathstep::stop;
        case 'F': {
            float v = 0;
            bool slash = false;
            if (!number(v, slash)) return dynapathstep::stop;
            takeread(&readhandover::feed, v);
            build();
            return dynapathstep::next;
        }
        case 'T':
            if (!dynapathinteger(n)) return dynapathstep::stop;
            ncread.dynapath.toolregister = static_cast<int16_t>(n);
            takeread(&readhandover::tool, static_cast<int16_t>(n));
            build();
            return dynapathstep::next;
        case 'S': {
            const ncword& w = dynapathcurrent();
            // An empty text with a fault means the "M" of "SM" was missing. Other faults are
            // reported by dynapathinteger below.
            if (w.text.empty() && !w.fault.empty()) {
                dynapathafter(w);
                ncerror(w.fault);
                dynapathnextchar();
                return dynapathstep::stop;
            }
            if (!dynapathinteger(n)) return dynapathstep::stop;
            // SM0 sets the inch flag that number() reads, and other digits clear it, so the unit
            // changes for the words after this one.
            ncread.modals[6] = static_cast<int16_t>(n == 0 ? 1 : 0);
            return dynapathstep::next;
        }
        case 'M': {
            if (!dynapathinteger(n)) return dynapathstep::stop;
            ncread.ncr.mword = static_cast<int16_t>(n);
            ncread.ncr.checkword = "M";
            checkncword();
            if (headupM() > 0 && n == headupM()) ncread.modals[29] = 1;
            else if (headupM() > 0 && n == headdownM()) ncread.modals[29] = 0;
            if (n >= 0 && n <= 30) {
                if (n == 0 || n == 2 || n == 30) ncread.ncr.programend = 0;
            } else if (!(n > 0 && n < 270 && n <= mcodecapacity && nc.mcodeused[static_cast<size_t>(n)] != 0)) {
                ncerror(msg(95, 9, "Illegal M ") + strwhole(n));
                return dynapathstep::stop;
            }
            ncread.ncr.wordletter = "M";
            ncread.ncr.wordint = n;
            build();
            return dynapathstep::next;
        }
        case 'A':
        case 'H':
        case 'P':
        case 'R':
            addresserror(2);
            reportncerror();
            return dynapathstep::stop;
        default:
            if (c >= 'A' && c <= 'Z') {
                addresserror(0);
                reportncerror();
            } else {
                ncerror(msg(95, 10, "Address ?"));
            }
            return dynapathstep::stop;
    }
}

// "(", the mode, ")"; false after a fault (reported). `gmode`: the text was "G", no mode.
bool modetext(bool& gmode) {
    // Takes the first "(" word. A block whose number after N was bad has none, but dynapathblock
    // has already left by then.
    const ncword* w = nullptr;
    for (const ncword& v : ncread.dynapath.read.words)
        if (v.letter == '(' && !w) w = &v;
    if (!w) return false;
    dynapathafter(*w);
    if (!w->fault.empty()) {
        ncerror(w->fault);
        return false;
    }
    mode = static_cast<int16_t>(w->integer);
    gmode = w->text == "G";
    return true;
}

void dynapathblock() {
    ncread.ncr.instrpos = 0;
    // The mode holds for one block only, unlike ncread.modals, which lasts from block to block.
    mode = 0;
    takeread(&readhandover::tool, 0);
    core.statusflag = 0;
    ncread.ncr.endofblock = 0;
    ncread.ncr.arcflag = 0;
    ncread.ncr.Gcode = 0;
    core.ic = 0;
    takeread(&readhandover::movekind, 0);
    uis.strreg2.clear();
    core.preg = core.qreg = {};
    ncread.ncr.wordletter.clear();
    if (pointlikeprocess(nc.currentprocess)) takeread(&readhandover::process, 0);
    if (core.qntext.empty()) return;
    // Tested before the terminator, because an "END" line is accepted without a "$".
    if (holds(core.qntext, "END")) {
        ncread.ncr.programend = 1;
        return;
    }
    if (!holds(core.qntext, "$")) {
        ncerror(msg(130, 1, "$ terminator missing"));
        return;
    }
    // Must come before the block is read: the places kept in the words are places in core.qntext
    // without blanks.
    removespaces();
    // The length is held in 16 bits, so it is capped at 32000.
    ncread.ncr.blocklen = static_cast<int16_t>(std::min<std::size_t>(core.qntext.size(), 32000));
    dynapathreadblock(ncread.dynapath.read, core.qntext, std::min<int>(ncread.ncr.blocklen, static_cast<int>(core.qntext.size())));
    dynapathnextchar();
    dynapathletter();
    const int first = ncread.ncr.curchar;
    if (!((first >= 'A' && first <= 'Z') || first == '(' || first == ')')) {
        ncerror(msg(95, 10, "Address ?"));
        return;
    }
    if (first != 'N') {
        ncerror(msg(130, 2, "N Missing"));
        if (first == '(' || first == ')' || !holds("GCDLXYIJFTSMAHPR", std::string(1, static_cast<char>(first)).c_str())) {
            addresserror(0);
            reportncerror();
        }
        return;
    }
    int32_t n = 0;
    if (!dynapathinteger(n)) return;
    bool gmode = false;
    if (!modetext(gmode)) return;
    // Mode 0 positions, mode 1 cuts a straight line; the mode of "(G)" is none.
    if (mode == 0 && !gmode) ncread.modals[1] = 0;
    if (mode == 1) ncread.modals[1] = 1;
    if (mode == 2) {
        ncread.modals[1] = static_cast<int16_t>(core.qntext.find("D1", static_cast<std::size_t>(ncread.ncr.instrpos)) != std::string::npos ? 3 : 2);
        if (dynapathmove(true) == dynapathstep::stop) return;
    }
    dynapathstep s = dynapathstep::next;
    // The guard allows one pass more than the block has characters, so the loop ends even if a
    // word should fail to move the position on.
    for (int guard = 0; guard <= ncread.ncr.blocklen && s == dynapathstep::next; ++guard) s = dynapathword();
    if (s == dynapathstep::stop || core.statusflag || ncread.ncr.endofblock || ncread.modals[15]) return;
    dynapathnextchar();
    if (ncread.ncr.endofblock || ncread.ncr.curchar == '$') return;
    ncerror(msg(96, 11, "Unexpected characters after end"));
}

void dynapathnewprogram() {
    ncread.modals[7] = 1;
    takeread(&readhandover::process, 0);
    ncread.ncr.selprocess = 0;
    setncunits();
    ncread.ncr.programend = 0;
    ncread.ncr.stopcount = 0;
    resetmodals();
    ncread.ncr.repeatcount = 0;
    ncread.ncr.NL = 0;
    // Repeated after resetmodals, so that a control that is always absolute starts absolute
    // whatever that call left.
    if (alwaysabsolute()) ncread.modals[7] = 1;
}

void dynapathstartvalues() { ncread.modals[7] = 1; }

const interpentry dynapathentry = {dynapathblock, dynapathstartvalues, dynapathnewprogram, [](int16_t inf) { return "INTERP INF=" + strwhole(inf); }};

}  // namespace

// Reads a line without touching the reader's shared state; the words' 16-bit places are why the
// length is capped.
ncblock readdynapathblock(const std::string& line) { return dynapathreadblock(line, static_cast<int>(std::min<std::size_t>(line.size(), 32000))); }

void interpdynapath(int16_t inf) { runinterp(dynapathentry, inf); }

}  // namespace cnc
