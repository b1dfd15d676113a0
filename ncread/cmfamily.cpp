// CM56/CM100 reader: variables set by G4 and read back inside numbers, short expressions with
// sine and cosine terms, named part programs called as subroutines, a header section between
// L3 and L4, and mirroring by M codes.
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "ncread/blockrun.h"
#include "ncread/blockscan.h"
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

namespace cnc {

namespace {

enum class cmfamilystep { next, end };

cmblock& cb = ncread.cm.block;

// Reading a block: a word at each letter, its value read by the letter's row of the table
// below. Nothing a word reads depends on the reader's state, so the whole line is read before
// any of it is carried out; a word past the one that ends the block is never carried out.

// The expression of a value word into `w.text`: its terms and operators in order, summed when
// the word is carried out (a number's scale and the V table can change earlier in the same
// block). A term is 'n', the number as written (its double's bytes) and '.' when written with
// a point, else ' '; or 'v', the V digit and its sign. Operators: 'A', 'S', 'D', 'H', and 'C'
// or 's' for *C and *S.
bool cmscanterm(dialectscanpos& s, ncword& w, int ahead) {
    // A term that starts with a digit or point is a number: no sign and V to look for.
    if (ahead < 0) ahead = s.ahead();
    if (ahead < 0 || ahead == '+' || ahead == '-') {
        int c = s.next();
        if (!s.eob && (c == '+' || c == '-')) {
            const bool minus = c == '-';
            c = s.next();
            if (!s.eob && c == 'V') {
                c = s.next();
                if (s.eob || !std::isdigit(c)) {
                    w.fault = msg(95, 12, "number expected");
                    return false;
                }
                w.text += 'v';
                w.text += static_cast<char>(c);
                w.text += minus ? '-' : '+';
                return true;
            }
            s.back();
        }
        s.back();
    }
    ncword n;
    dialectscanreal(s, numberrules{}, n);
    if (!n.fault.empty()) {
        w.fault = n.fault;
        return false;
    }
    char bytes[sizeof(double)];
    std::memcpy(bytes, &n.number, sizeof bytes);
    w.text += 'n';
    w.text.append(bytes, sizeof bytes);
    w.text += n.point ? '.' : ' ';
    return true;
}

// True for a letter after a term that ends the expression: an address, not an operator.
bool endsexpression(int c) { return c >= 'B' && c <= 'Z' && c != 'S' && c != 'D' && c != 'H'; }

// Terms joined by A (add), S (subtract), D (double), H (halve) and *C, *S terms, after `afterterm`
// (a term was just read) or not.
bool cmscanexpressionfrom(dialectscanpos& s, ncword& w, bool afterterm) {
    double multiplier = 1;
    for (;;) {
        int c;
        if (afterterm) {
            afterterm = false;
            // A letter that is no operator ends the expression; the next word reads it.
            if (endsexpression(s.ahead())) break;
            c = s.next();
            if (s.eob) break;
        } else {
            const int ahead = s.ahead();
            c = ahead;
            if (ahead < 0 || (ahead >= 'A' && ahead <= 'Z') || ahead == '*') {
                c = s.next();
                if (s.eob) break;
            }
            if (!(c >= 'A' && c <= 'Z') && c != '*') {
                if (ahead < 0) s.back();
                if (!cmscanterm(s, w, ahead)) return false;
                afterterm = true;
                continue;
            }
        }
        if (c == '*') {
            c = s.next();
            if (!s.eob && (c == 'C' || c == 'S')) {
                w.text += c == 'C' ? 'C' : 's';
                continue;
            }
            w.fault = msg(103, 5, "C or S expected");
            return false;
        }
        if (c == 'A') multiplier = 1;
        else if (c == 'S') multiplier = -1;
        else if (c == 'D') multiplier *= 2;
        else if (c == 'H') multiplier /= 2;
        else {
            s.back();
            break;
        }
        w.text += static_cast<char>(c);
        // A run of doublings must not carry the value past what a move can hold.
        if (std::fabs(multiplier) > 1e6) {
            w.fault = "Number out of range";
            return false;
        }
    }
    return true;
}

// An expression after the scan position into `w`; `w.end` where the scan stands after it, or
// at its fault.
void cmscanexpression(dialectscanpos& s, ncword& w) {
    w.text.clear();
    const int ahead = s.ahead();
    if (!((ahead >= '0' && ahead <= '9') || ahead == '.')) {
        cmscanexpressionfrom(s, w, false);
    } else if (cmscanterm(s, w, ahead)) {
        // One number followed by the next address or the end of the block is the common form.
        const int after = s.ahead();
        if (after < 0 && s.eob) s.next();
        else if (!endsexpression(after)) cmscanexpressionfrom(s, w, true);
    }
    w.end = static_cast<int16_t>(s.p);
}

// Reads the value after the letter of the block's last word; false stops the scan.
using cmwordreader = bool (*)(dialectscanpos&, ncblock&);

bool cmreadnothing(dialectscanpos&, ncblock&) { return true; }

bool cmreadexpression(dialectscanpos& s, ncblock& b) {
    cmscanexpression(s, b.words.back());
    return true;
}

template <int16_t width>
bool cmreadinteger(dialectscanpos& s, ncblock& b) {
    scanwholeword(s, b.words.back(), width);
    return true;
}

// V: a three-digit entry of the table, then the value given it when the entry is one.
bool cmreadV(dialectscanpos& s, ncblock& b) {
    ncword& w = b.words.back();
    scanwholeword(s, w, 3);
    w.entry = static_cast<int16_t>(w.integer);
    if (w.integer >= 1 && w.integer <= cmvariablecount) cmscanexpression(s, w);
    return true;
}

// L: one digit, unless the block ends with the letter.
bool cmreadL(dialectscanpos& s, ncblock& b) {
    if (s.p < s.limit) scanwholeword(s, b.words.back(), 1);
    return true;
}

// B: "2-" and a part program name, which is the rest of the block.
bool cmreadB(dialectscanpos& s, ncblock& b) {
    ncword& w = b.words.back();
    const auto stop = [&](std::string fault) {
        w.fault = std::move(fault);
        w.end = static_cast<int16_t>(s.p);
        return false;
    };
    int c = s.next();
    if (s.eob || c != '2') return stop(msg(103, 7, "B2 DRAM expected"));
    c = s.next();
    if (s.eob || c != '-') return stop(msg(98, 9, "Missing - after B2"));
    const std::size_t from = static_cast<std::size_t>(s.p);
    if (from >= s.text.size()) return stop(msg(98, 10, "No part program name"));
    w.text = std::string(s.text.substr(from));
    w.end = static_cast<int16_t>(s.limit);
    return false;
}

constexpr lettertable<cmwordreader> cmletters = [] {
    lettertable<cmwordreader> t;
    t.set("ABCDEHNOPQRSTUWZ%", cmreadnothing);
    t.set("XYIJKF", cmreadexpression);
    t.set("GM", cmreadinteger<2>);
    t.set("V", cmreadV);
    t.set("L", cmreadL);
    t.set("B", cmreadB);
    return t;
}();

// The next character of the scan as a word of the block: a letter, a character that is no
// address (its fault) or the comment that ends the block's words. False at the end or on the
// comment.
bool cmscanletter(dialectscanpos& s, ncblock& b) {
    ncword w;
    w.at = static_cast<int16_t>(s.p);
    const int c = s.next();
    if (s.eob) return false;
    w.letter = static_cast<char>(c);
    w.end = static_cast<int16_t>(s.p);
    if (c == '(') {
        b.words.push_back(w);
        return false;
    }
    if (!cmletters[c]) w.fault = msg(95, 10, "Address ?");
    b.words.push_back(w);
    return true;
}

// The block (its blanks taken out) as words, from `from`.
void cmreadblock(ncblock& b, const std::string& line, int limit, int from = 0) {
    b.clear();
    b.line = line;
    dialectscanpos s;
    s.text = line;
    s.limit = limit;
    s.p = from;
    if (!cmscanletter(s, b)) return;
    // A block number only as the first word.
    const char first = b.words.back().letter;
    if (first == 'N') {
        scanwholeword(s, b.words.back(), 4);
    } else if (const cmwordreader r = cmletters[static_cast<unsigned char>(first)]; r && !r(s, b)) {
        return;
    }
    while (cmscanletter(s, b)) {
        const cmwordreader r = cmletters[static_cast<unsigned char>(b.words.back().letter)];
        if (r && !r(s, b)) break;
    }
}

ncblock cmreadblock(const std::string& line, int limit, int from = 0) {
    ncblock b;
    cmreadblock(b, line, limit, from);
    return b;
}

// Carrying a block out: the words in order, the scan position kept where reading them left
// it, so that each message points where it always has.

// The scan past the end of the block's words.
void cmfamilypastend() {
    ncread.ncr.instrpos = static_cast<int16_t>(ncread.ncr.instrpos + 1);
    ncread.ncr.curchar = 0;
    ncread.ncr.endofblock = 1;
}

// True when the scan stands at the end of the block (a read there would end it).
bool cmfamilyatend() {
    return ncread.ncr.instrpos >= std::min<int>(ncread.ncr.blocklen, static_cast<int>(core.qntext.size()));
}

struct cmrun : blockrun {
    // The word at the scan position, read as the next letter; null at the end of the block,
    // on a comment or after "Address ?" (reported).
    const ncword* letter() {
        took = false;
        ncread.ncr.wordletter.clear();
        if (ncread.ncr.endofblock || k >= b.words.size() || b.words[k].at != ncread.ncr.instrpos) {
            cmfamilypastend();
            return nullptr;
        }
        const ncword& w = take();
        if (w.letter == '(') {
            ncread.ncr.endofblock = 1;
            return nullptr;
        }
        if (!w.fault.empty() && !cmletters[static_cast<unsigned char>(w.letter)]) {
            ncerror(w.fault);
            return nullptr;
        }
        ncread.ncr.wordletter.assign(1, w.letter);
        took = true;
        return &w;
    }
};

int16_t cmfamilyinteger(const ncword& w) {
    scanafterword(w);
    ncread.ncr.maxdigits = 0;
    ncread.ncr.wordint = w.integer;
    return static_cast<int16_t>(ncread.ncr.wordint);
}

// The number scale of the dialect.
double scaled(double v, bool point) {
    if (!point) {
        const float r = readerresolution();
        if (r != 1.0f) v /= r;
        if (cb.finestep) v /= 10;
        v *= ncread.cm.cmstepfactor;
    }
    if (ncread.modals[6]) v *= settings.inchfactor;
    return v;
}

// The value of a word's expression into `wordreal`; false (reported) when it could not be
// read or no move could hold it.
bool expression(const ncword& w) {
    scanafterword(w);
    if (!w.fault.empty()) {
        ncerror(w.fault);
        return false;
    }
    double sum = 0, last = 0, multiplier = 1;
    enum { add, cosine, sine } mode = add;
    const std::string& e = w.text;
    for (std::size_t i = 0; i < e.size();) {
        const char op = e[i++];
        if (op == 'n' || op == 'v') {
            double t = 0;
            if (op == 'n') {
                double v = 0;
                std::memcpy(&v, e.data() + i, sizeof v);
                i += sizeof v;
                t = scaled(v, e[i++] == '.');
            } else {
                const int d = e[i++] - '0';
                const bool minus = e[i++] == '-';
                t = scaled(ncread.ncr.cmvariables[static_cast<size_t>(d + 1)], false);
                if (minus && t > 0) t = -t;
            }
            last = t;
            if (mode == add) sum += t * multiplier;
            else if (mode == cosine) sum *= std::cos(t * core.degree);
            else sum *= std::sin(t * core.degree);
            mode = add;
        } else if (op == 'C') {
            mode = cosine;
        } else if (op == 's') {
            mode = sine;
        } else if (op == 'A') {
            multiplier = 1;
        } else if (op == 'S') {
            multiplier = -1;
        } else if (op == 'D') {
            multiplier *= 2;
        } else if (op == 'H') {
            multiplier /= 2;
        }
    }
    if (!std::isfinite(sum) || std::fabs(sum) > 1e9) {
        ncerror("Number out of range");
        return false;
    }
    ncread.ncr.wordreal = static_cast<float>(std::fabs(sum) > core.tolerance ? sum : last);
    return true;
}

// Words of the two letters until another letter, which is put back. `at`: the first word,
// its letter read already.
bool cmfamilywords(cmrun& r, char a, char b, float& x, float& y, const ncword* at) {
    for (;;) {
        const ncword* w = at;
        at = nullptr;
        if (!w && !(w = r.letter())) return !core.statusflag;
        const char c = w->letter;
        if (c != a && c != b) {
            r.back();
            return true;
        }
        if (!expression(*w)) return false;
        placeaxis(c == a, ncread.ncr.wordreal, x, y);
    }
}

bool cmfamilycoordinates(cmrun& r, const ncword* at) {
    if (ncread.modals[7] == 0) ncread.ncr.wordX = ncread.ncr.wordY = 0;
    return cmfamilywords(r, 'X', 'Y', ncread.ncr.wordX, ncread.ncr.wordY, at);
}

cmfamilystep runmove(bool cmfamilyarc) {
    dialectmove m = positionmove(cmfamilyarc);
    cb.motiondone = true;
    if (!handdialectmove(m)) return cmfamilystep::end;
    return cmfamilystep::next;
}

cmfamilystep cmfamilyarc(cmrun& r, const ncword* at) {
    core.ic = static_cast<int16_t>(ncread.modals[1] == 2 ? -1 : 1);
    if (!cmfamilycoordinates(r, at)) return cmfamilystep::end;
    if (ncread.modals[7] == 0) ncread.ncr.wordI = ncread.ncr.wordJ = 0;
    if (!cmfamilywords(r, 'I', 'J', ncread.ncr.wordI, ncread.ncr.wordJ, nullptr)) return cmfamilystep::end;
    ncread.ncr.arcflag = 1;
    if (holds(core.qntext, "P")) ncread.modals[2] = 1;
    return runmove(true);
}

cmfamilystep straight(cmrun& r, const ncword& w) {
    // Only a motion code carries the motion on: another G number would turn lines into arcs.
    if (ncread.modals[1] == 0 && ncread.ncr.Gcode >= 1 && ncread.ncr.Gcode <= 3) ncread.modals[1] = ncread.ncr.Gcode;
    if (ncread.modals[1] > 1 && ncread.modals[1] <= 3) return cmfamilyarc(r, &w);
    if (!cmfamilycoordinates(r, &w)) return cmfamilystep::end;
    if (ncread.modals[1] == 1 && holds(core.qntext, "R")) ncread.modals[1] = 0;
    return runmove(false);
}

// The end step after a "%" word or a variable out of range.
void endstep() {
    core.LT = ltpen;
    if (ncread.ncr.INF == 1) plotncmove();
    else if (ncread.ncr.INF == 4) addincrement();
    reportpendingmove();
    ncerror(msg(95, 6, "Characters after end"));
    ncread.ncr.blockendflag = 0;
    buildfromread(3);
}

// The B word and its name; false after a fault (reported) or without a B word.
bool partname(cmrun& r) {
    ncread.cm.partprogname.clear();
    const ncword* w = r.letter();
    if (!w) return false;
    if (w->letter != 'B') {
        ncerror(msg(103, 6, "B expected"));
        return false;
    }
    scanafterword(*w);
    if (!w->fault.empty()) {
        ncerror(w->fault);
        return false;
    }
    ncread.cm.partprogname = w->text;
    return true;
}

int findpart(const std::string& name) {
    for (int k = 1; k <= ncread.ncr.subcount && k <= 20; ++k)
        if (ncread.ncr.subnames[static_cast<size_t>(k)] == name) return k;
    return 0;
}

// The reading goes on at `jumpline`; false (reported) when the line cannot be reached.
bool cmfamilyjump() {
    if (ncread.ncr.linesource == 1) {
        const int32_t limit = ncread.ncr.storelimit > 0 ? ncread.ncr.storelimit : nctools.nlines;
        if (ncread.ncr.jumpline >= 1 && ncread.ncr.jumpline <= limit) {
            ncread.ncr.NL = ncread.ncr.jumpline;
            return true;
        }
    } else {
        // The file reader reports a line it cannot reach itself.
        jumptoline();
        return core.statusflag == 0;
    }
    ncerror(msg(12, 11, "Block") + strwhole(ncread.ncr.jumpline) + msg(22, 8, " Not found"));
    return false;
}

cmfamilystep define(cmrun& r) {
    if (!partname(r)) {
        if (!core.statusflag) ncerror(msg(103, 6, "B expected"));
        return cmfamilystep::end;
    }
    const std::string& name = ncread.cm.partprogname;
    if (findpart(name)) ncwarning(msg(96, 27, "Subroutine ") + name + msg(98, 12, "already used"));
    if (ncread.ncr.subcount >= 20) {
        ncerror(msg(103, 8, "Maximum 20 subs defined"));
        return cmfamilystep::end;
    }
    ncread.ncr.subcount = static_cast<int16_t>(ncread.ncr.subcount + 1);
    ncread.ncr.sublines[static_cast<size_t>(ncread.ncr.subcount)] = ncread.ncr.NL;
    ncread.ncr.subnames[static_cast<size_t>(ncread.ncr.subcount)] = name;
    ncread.ncr.skipstate = 1;
    cb.motiondone = true;
    return cmfamilystep::next;
}

cmfamilystep enddefinition() {
    if (ncread.ncr.skipstate) {
        ncread.ncr.skipstate = 0;
        return cmfamilystep::next;
    }
    // The end of a called body returns after the calling block.
    if (ncread.cm.returnline > 0) {
        ncread.ncr.jumpline = ncread.cm.returnline;
        ncread.cm.returnline = 0;
        cmfamilyjump();
        return cmfamilystep::end;
    }
    ncerror(msg(98, 14, "G93 without G92"));
    return cmfamilystep::end;
}

cmfamilystep deleteparts(cmrun& r) {
    if (!partname(r)) {
        if (core.statusflag) return cmfamilystep::end;
        if (ncread.ncr.subcount > 0) {
            ncread.ncr.subnames[static_cast<size_t>(ncread.ncr.subcount)].clear();
            ncread.ncr.sublines[static_cast<size_t>(ncread.ncr.subcount)] = 0;
        }
        ncread.ncr.subcount = 0;
        return cmfamilystep::next;
    }
    const int k = findpart(ncread.cm.partprogname);
    if (!k) {
        ncerror(msg(26, 12, "Part name ") + ncread.cm.partprogname + msg(33, 109, " not found"));
        return cmfamilystep::end;
    }
    for (int j = k; j < ncread.ncr.subcount; ++j) {
        ncread.ncr.subnames[static_cast<size_t>(j)] = ncread.ncr.subnames[static_cast<size_t>(j + 1)];
        ncread.ncr.sublines[static_cast<size_t>(j)] = ncread.ncr.sublines[static_cast<size_t>(j + 1)];
    }
    ncread.ncr.subnames[static_cast<size_t>(ncread.ncr.subcount)].clear();
    ncread.ncr.sublines[static_cast<size_t>(ncread.ncr.subcount)] = 0;
    ncread.ncr.subcount = static_cast<int16_t>(ncread.ncr.subcount - 1);
    return cmfamilystep::next;
}

cmfamilystep cmfamilycall(cmrun& r) {
    r.back();
    if (!partname(r)) return cmfamilystep::end;
    const int k = findpart(ncread.cm.partprogname);
    if (!k) {
        ncerror(msg(96, 27, "Subroutine ") + ncread.cm.partprogname + msg(98, 16, " undef"));
        return cmfamilystep::end;
    }
    // One return point: a call from a called body would never come back.
    if (ncread.cm.returnline > 0) {
        ncerror("ILLEGAL NESTED CALL");
        return cmfamilystep::end;
    }
    const int32_t from = ncread.ncr.NL;
    ncread.ncr.jumpline = ncread.ncr.sublines[static_cast<size_t>(k)];
    if (cmfamilyjump()) ncread.cm.returnline = from;
    return cmfamilystep::end;
}

// G4: V and a three-digit variable number, then its value.
cmfamilystep assign(cmrun& r) {
    const ncword* w = r.letter();
    if (!w) return cmfamilystep::next;
    if (w->letter != 'V') {
        ncerror(msg(103, 1, "V expected"));
        r.back();
        return cmfamilystep::next;
    }
    const int16_t n = cmfamilyinteger(*w);
    core.statusflag = 0;
    // The table holds entries 1 to 120: entry 0 would be written outside it.
    if (n < 1 || n > cmvariablecount) {
        ncwarning(msg(103, 2, "Variable ") + strwhole(n) + msg(103, 3, " outside 0-120"));
        if (gfx.plotsuppress) {
            endstep();
            return cmfamilystep::end;
        }
        return cmfamilystep::next;
    }
    if (!expression(*w)) return cmfamilystep::next;
    ncread.ncr.cmvariables[static_cast<size_t>(n)] = ncread.ncr.wordreal;
    if (n == 43) ncread.modals[6] = static_cast<int16_t>(std::fabs(ncread.ncr.wordreal) > 0.1f ? 0 : 1);
    return cmfamilystep::next;
}

cmfamilystep cmfamilygword(cmrun& r, const ncword& w) {
    if (cb.motiondone) {
        ncerror(msg(95, 4, "G scan ended"));
        return cmfamilystep::end;
    }
    const int16_t g = cmfamilyinteger(w);
    if (core.statusflag) return cmfamilystep::end;
    ncread.ncr.Gcode = g;
    ncread.ncr.checkword = "G";
    checkncword();
    if (ncread.ncr.skipstate == 1) {
        if (g == 92) {
            ncerror("ILLEGAL NESTED DEFN");
            return cmfamilystep::end;
        }
        if (g != 93) return cmfamilystep::end;
    }
    cb.finestep = false;
    int16_t motion = -1;
    switch (g) {
        case 0:
            ncread.modals[1] = 0;
            cb.motiondone = true;
            ncread.ncr.Gcode = 0;
            return cmfamilystep::next;
        case 1:
        case 2:
        case 3: ncread.modals[7] = 0; motion = g; break;
        case 6: motion = 1; break;
        case 26: ncread.modals[7] = 1; motion = 1; break;
        case 11:
        case 12:
        case 13:
            cb.finestep = true;
            ncread.modals[7] = 0;
            motion = static_cast<int16_t>(g - 10);
            break;
        case 21:
        case 22:
        case 23: ncread.modals[7] = 1; motion = static_cast<int16_t>(g - 20); break;
        case 31:
        case 32:
        case 33:
            ncread.modals[7] = 1;
            cb.finestep = true;
            motion = static_cast<int16_t>(g - 30);
            break;
        case 4: {
            ncread.ncr.Gcode = 4;
            const std::string kept = core.qntext;
            buildfromread(2);
            core.qntext = kept;
            const cmfamilystep s = assign(r);
            ncread.modals[2] = 1;
            return s;
        }
        case 5:
            ncread.ncr.Gcode = 5;
            ncread.modals[7] = 0;
            if (!cmfamilycoordinates(r, nullptr)) return cmfamilystep::end;
            ncread.ncr.originX = core.penpos.x - ncread.ncr.wordX;
            ncread.ncr.originY = core.penpos.y - ncread.ncr.wordY;
            if (ncread.ncr.nestpartmode) {
                ncread.ncr.originX -= ncread.ncr.partoffsetX;
                ncread.ncr.originY -= ncread.ncr.partoffsetY;
            }
            ncread.modals[14] = 1;
            ncread.ncr.wordX = ncread.ncr.wordY = 0;
            return cmfamilystep::next;
        case 40:
        case 41:
        case 42:
            ncread.ncr.wordletter = "G";
            buildfromread(3);
            ncread.modals[5] = static_cast<int16_t>(g == 40 ? 0 : g == 41 ? -1 : 1);
            return cmfamilystep::next;
        case 71:
            ncread.modals[6] = 0;
            ncread.cm.cmstepfactor = 1.0f;
            return cmfamilystep::next;
        case 92: return define(r);
        case 93: return enddefinition();
        case 94: return deleteparts(r);
        default: ncerror("UNKNOWN G " + strwhole(g)); return cmfamilystep::end;
    }
    ncread.ncr.Gcode = motion;
    ncread.modals[1] = motion;
    if (motion == 1) {
        cb.motiondone = true;
        return cmfamilystep::next;
    }
    return cmfamilyarc(r, nullptr);
}

cmfamilystep cmfamilymword(const ncword& w) {
    int16_t m = cmfamilyinteger(w);
    ncread.ncr.mword = m;
    ncread.ncr.wordint = m;
    ncread.ncr.checkword = "M";
    checkncword();
    if (headupM() > 0 && (m == headupM() || m == headdownM())) {
        ncread.modals[29] = static_cast<int16_t>(m == headupM() ? 1 : 0);
    } else if (m == 2 || m == 67) {
        m = 67;
        ncread.modals[5] = -1;
    } else if (m == 3 || m == 68) {
        m = 68;
        ncread.modals[5] = 1;
    } else if (m == 4 || m == 69) {
        m = 69;
        ncread.modals[5] = 0;
    } else if (m == 21) {
        ncread.modals[10] = ncread.modals[11] = 1;
    } else if (m == 22) {
        ncread.modals[12] = 1;
    } else {
        const bool accepted = (m >= 23 && m <= 28) || m == 0 || m == 5 || (m >= 6 && m <= 20) || m < 0 || m == 60 ||
                              m == 65 || m == 66 || (m >= 70 && m <= 75) || (m >= 77 && m <= 79) || m == 81 || m == 82 ||
                              m == 88 || m == 89 || (m >= 91 && m <= 99);
        const bool marked = m >= 1 && m <= mcodecapacity && nc.mcodeused[static_cast<size_t>(m)] != 0;
        if (!accepted && !marked) {
            ncerror(msg(95, 9, "Illegal M ") + strwhole(m));
            ncread.ncr.mword = m;
            ncread.ncr.wordletter = "M";
            ncread.ncr.blockendflag = 0;
            buildfromread(3);
            core.statusflag = 1;
            return cmfamilystep::end;
        }
    }
    ncread.ncr.mword = m;
    ncread.ncr.wordint = m;
    ncread.ncr.wordletter = "M";
    ncread.ncr.blockendflag = 0;
    buildfromread(3);
    return cmfamilystep::next;
}

// L3 starts the header section, L4 ends it.
void lword(const ncword& w) {
    if (cmfamilyatend()) {
        cmfamilypastend();
        ncwarning(msg(103, 4, "No L "));
        return;
    }
    const int16_t l = cmfamilyinteger(w);
    if (l == 3) ncread.ncr.skipstate = 2;
    else if (l == 4) ncread.ncr.skipstate = 0;
}

cmfamilystep cmfamilydispatch(cmrun& r, const ncword& w) {
    const char c = w.letter;
    if (c == 'L') {
        lword(w);
        return cmfamilystep::end;
    }
    if (ncread.ncr.skipstate == 2) return cmfamilystep::end;
    if (c == 'G') return cmfamilygword(r, w);
    if (ncread.ncr.skipstate == 1 || ncread.modals[15]) return cmfamilystep::end;
    switch (c) {
        case 'X':
        case 'Y': return straight(r, w);
        case 'I':
        case 'J':
            if (ncread.modals[1] == 2 || ncread.modals[1] == 3) return cmfamilyarc(r, &w);
            addresserror(2);
            reportncerror();
            return cmfamilystep::end;
        case 'B': return cmfamilycall(r);
        case 'K':
            if (expression(w)) ncread.ncr.kerfvalue = ncread.ncr.wordreal;
            return cmfamilystep::end;
        case 'F': {
            if (!expression(w)) return cmfamilystep::end;
            takeread(&readhandover::feed, ncread.ncr.wordreal);
            ncread.ncr.wordletter = "F";
            ncread.ncr.blockendflag = 0;
            buildfromread(3);
            if (ncread.ncr.cmvariables[45] > 1.0f) takeread(&readhandover::feed, ncread.ncr.wordreal * ncread.ncr.cmvariables[45] / 100);
            return cmfamilystep::next;
        }
        case 'M': return cmfamilymword(w);
        case 'R':
            ncread.modals[1] = 0;
            ncread.ncr.Gcode = 1;
            return cmfamilystep::next;
        case 'P': ncread.modals[2] = 1; return cmfamilystep::next;
        case 'V':
            addresserror(2);
            reportncerror();
            return cmfamilystep::end;
        case '%':
            if (ncread.modals[17]) {
                endstep();
                return cmfamilystep::end;
            }
            return cmfamilystep::next;
        default: return cmfamilystep::next;
    }
}

// The words of a block carried out in order.
void cmfamilyexecute(const ncblock& b) {
    cmrun r{b};
    const ncword* first = r.letter();
    if (!first) return;
    if (first->letter == 'N') {
        cmfamilyinteger(*first);
        if (core.statusflag || ncread.ncr.endofblock) return;
        if (cmfamilyatend()) {
            cmfamilypastend();
            return;
        }
    } else if (cmfamilydispatch(r, *first) == cmfamilystep::end) {
        return;
    }
    // Each word reads at least one character, so the loop ends with the block.
    for (;;) {
        if (ncread.ncr.translating) takeread(&readhandover::movekind, 0);
        const ncword* w = r.letter();
        if (!w || core.statusflag) return;
        if (cmfamilydispatch(r, *w) == cmfamilystep::end) return;
    }
}

void cmfamilyblock() {
    for (;;) {
        clearblockstate();
        ncread.modals[2] = 0;
        cb = cmblock{};
        if (core.qntext.empty()) return;
        if (core.qntext.size() > 64) {
            ncerror(">64 CHARACTERS");
            core.qntext.resize(64);
            continue;
        }
        break;
    }
    if (core.qntext.find(' ') != std::string::npos) removespaces();
    ncread.ncr.blocklen = static_cast<int16_t>(core.qntext.size());
    if (core.qntext.empty()) return;
    const int limit = std::min<int>(ncread.ncr.blocklen, static_cast<int>(core.qntext.size()));
    if (ncread.ncr.skipstate == 2) {
        const std::string line = core.qntext;
        // In the header section only an L word counts, wherever it stands.
        const std::size_t l = line.find('L');
        if (l != std::string::npos) {
            const ncblock b = cmreadblock(line, limit, static_cast<int>(l));
            ncread.ncr.instrpos = static_cast<int16_t>(l + 1);
            lword(b.words.front());
            return;
        }
        readncheader();
        core.qntext = line;
    }
    ncblocklease room(ncread.blockroom);
    cmreadblock(room.block(), core.qntext, limit);
    cmfamilyexecute(room.block());
}

void cmfamilynewprogram() {
    resetdialectprogram();
    // The program starts in the units of the setup that wrote it; G71 and variable 43 change them.
    ncread.modals[6] = static_cast<int16_t>(settings.inchoutput ? 1 : 0);
    // The motion of the last program read must not turn this one's first move into an arc.
    ncread.ncr.Gcode = 0;
    setncunits();
    ncread.ncr.subcount = 0;
    ncread.cm.returnline = 0;
    if (alwaysabsolute()) ncread.modals[7] = 1;
}

void cmfamilystartvalues() { ncread.cm.cmstepfactor = 0.01f; }

const interpentry cmentry = {cmfamilyblock, cmfamilystartvalues, cmfamilynewprogram, [](int16_t inf) { return msg(95, 1, "Interp") + strwhole(inf); }};

}  // namespace

ncblock readcmblock(const std::string& line) { return cmreadblock(line, static_cast<int>(line.size())); }

void interpcm(int16_t inf) { runinterp(cmentry, inf); }

}  // namespace cnc
