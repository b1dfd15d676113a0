// Reader of LST laser programs: whole-line section keywords, DA lines naming the main program
// and the subprograms, and the numbered word-address blocks between START_TEXT and STOP_TEXT.
#include <cmath>
#include <string_view>

#include "config/statefiles.h"
#include "ncread/dialectwords.h"
#include "ncread/ncreadtools.h"
#include "ui/analyse.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nc/readhandover.h"
#include "ncread/ncblock.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/engine/nestmodel.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

using std::string_view;


void clearcall() {
    ncread.lstreader.callname.clear();
    ncread.lstreader.callindex = 0;
    ncread.lstreader.callline = 0;
}

bool callactive() { return ncread.lstreader.callindex != 0; }

void interplstjumpto(int32_t line) {
    ncread.ncr.jumpline = line;
    jumplaserline();
}

void interplstreturnfromcall() {
    const int32_t line = ncread.lstreader.callline;
    clearcall();
    interplstjumpto(line);
}

// The block being scanned in step 1: its characters without blanks and the scan position.
struct lstscan {
    std::string text;
    std::size_t pos = 0;
    bool atend() const { return pos >= text.size(); }
    char peek() const { return atend() ? '\0' : text[pos]; }
};

// A whole number of at most `digits` digits after an optional sign; sizes above 32766 give 0.
bool interplstwhole(lstscan& s, int digits, int32_t& value) {
    int sign = 1;
    if (s.peek() == '+' || s.peek() == '-') {
        if (s.peek() == '-') sign = -1;
        ++s.pos;
    }
    int32_t n = 0;
    int count = 0;
    while (count < digits && s.peek() >= '0' && s.peek() <= '9') {
        n = n * 10 + (s.peek() - '0');
        ++s.pos;
        ++count;
    }
    if (count == 0) return false;
    value = n > 32766 ? 0 : sign * n;
    return true;
}

// A real number as written: digits with one point and a sign, or a V or W table entry. The
// resolution, the inch scaling and the entry's value are applied when the word is carried out.
bool interplstreal(lstscan& s, ncword& w) {
    if (s.peek() == 'V' || s.peek() == 'W') {
        w.variable = true;
        w.text = std::string(1, s.peek());
        ++s.pos;
        int32_t k = 0;
        if (!interplstwhole(s, 2, k) || k < 1 || k > wvariablecount) {
            w.fault = msg(95, 12, "number expected");
            return false;
        }
        w.entry = static_cast<int16_t>(k);
        return true;
    }
    const std::size_t start = s.pos, size = s.text.size();
    const char* const text = s.text.data();
    std::size_t i = start;
    if (i < size && (text[i] == '+' || text[i] == '-')) ++i;
    bool point = false, digits = false;
    for (; i < size; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.') {
            if (point) {
                s.pos = i;
                w.fault = msg(95, 11, "second .");
                return false;
            }
            point = true;
        } else {
            break;
        }
    }
    s.pos = i;
    if (!digits) {
        w.fault = msg(95, 12, "number expected");
        return false;
    }
    w.text = s.text.substr(start, s.pos - start);
    w.number = val(w.text);
    w.point = point;
    return true;
}

// The value of a real word in millimetres, unless `plain` (dwell times and the A axis).
float interplstvalue(const ncword& w, bool plain) {
    if (w.variable) {
        const std::size_t k = static_cast<std::size_t>(w.entry);
        return w.text == "W" ? ncread.ncr.wvariables[k] : ncread.ncr.cmvariables[k];
    }
    double v = w.number;
    if (!w.point) v /= readerresolution();
    if (!plain && ncread.modals[6]) v *= 25.4;
    return csingle(v);
}

void report(const std::string& text) { ncerror(text); }

// The target and centre words of the block, by axis turn.
struct blockmove {
    float x = 0, y = 0, i = 0, j = 0;
    bool hasx = false, hasy = false;
};

void turnedword(blockmove& m, bool isx, float v) {
    const int16_t turn = ncread.ncr.axisturn;
    if (turn == 0) (isx ? m.x : m.y) = v, (isx ? m.hasx : m.hasy) = true;
    else if (turn == 1) (isx ? m.y : m.x) = isx ? -v : v, (isx ? m.hasy : m.hasx) = true;
    else (isx ? m.y : m.x) = isx ? v : -v, (isx ? m.hasy : m.hasx) = true;
}

void turnedcentre(blockmove& m, bool isi, float v) {
    const int16_t turn = ncread.ncr.axisturn;
    if (turn == 0) (isi ? m.i : m.j) = v;
    else if (turn == 1) (isi ? m.j : m.i) = isi ? -v : v;
    else (isi ? m.j : m.i) = isi ? v : -v;
}

void makemove(const blockmove& m) {
    const bool absolute = ncread.modals[7] != 0 || (ncread.lstreader.mainprogram && !callactive());
    const bool arc = ncread.modals[1] == 2 || ncread.modals[1] == 3;
    vector2 p;
    if (absolute) {
        float tx = ncread.modals[7] ? ncread.ncr.targetX : 0.0f, ty = ncread.modals[7] ? ncread.ncr.targetY : 0.0f;
        if (m.hasx) tx = m.x;
        if (m.hasy) ty = m.y;
        ncread.ncr.targetX = tx;
        ncread.ncr.targetY = ty;
        if (ncread.modals[14]) {
            tx += ncread.ncr.originX;
            ty += ncread.ncr.originY;
        }
        p = {tx, ty};
    } else {
        p = {m.hasx ? m.x : 0.0f, m.hasy ? m.y : 0.0f};
    }
    vector2 q{m.i, m.j};
    if (nc.nestprogram && gfx.rotationon) {
        p = {gfx.partmatrix.m11 * p.x + gfx.partmatrix.m12 * p.y, gfx.partmatrix.m21 * p.x + gfx.partmatrix.m22 * p.y};
        q = {gfx.partmatrix.m11 * q.x + gfx.partmatrix.m12 * q.y, gfx.partmatrix.m21 * q.x + gfx.partmatrix.m22 * q.y};
    }
    if (absolute) {
        if (nc.nestprogram) p = {p.x + ncread.ncr.partoffsetX, p.y + ncread.ncr.partoffsetY};
        p = {p.x - nctools.lastpos.x, p.y - nctools.lastpos.y};
    }
    // Centre words alone: the circle closes where it began, in either reading.
    if (!m.hasx && !m.hasy) p = {};
    core.preg = p;
    core.qreg = arc ? q : vector2{};
    core.ic = ncread.modals[1] == 2 ? int16_t{-1} : int16_t{1};
    takeread({.movekind = arc ? int16_t{5} : int16_t{2}, .motionword = "G", .motionnumber = ncread.modals[1]});
    if (nc.ncoutputactive) buildfromread(3);
    handoff(arc ? ltarc : ltstraight);
    if (ncread.ncr.pendingreport) {
        ncread.ncr.warnflag = ncread.ncr.pendingreport != 2;
        ncread.ncr.pendingreport = 0;
        reportncerror();
    }
}

void subcall(const std::string& name) {
    int32_t found = 0;
    for (int32_t k = 0; k < ncread.lstreader.subcount; ++k) {
        if (ncread.lstreader.subnames[static_cast<std::size_t>(k)] == name) {
            found = k + 1;
            break;
        }
    }
    if (found == 0) {
        report(msg(95, 130, "program ") + name + msg(95, 120, " undefined"));
        return;
    }
    if (callactive()) {
        // One call level: a call from a called body would never return.
        report(msg(95, 131, "SP call inside called program ") + ncread.lstreader.callname + msg(95, 118, " not followed"));
        return;
    }
    ncread.lstreader.callname = name;
    ncread.lstreader.callindex = found;
    ncread.lstreader.callline = ncread.ncr.NL;
    interplstjumpto(ncread.lstreader.sublines[static_cast<std::size_t>(found - 1)] + 1);
    if (core.statusflag) clearcall();
}

// Step 1: each letter's reader takes the word's value from the scan; false when the scan
// stops there (a fault, or a word that ends the block). A letter without a reader is no word of
// the dialect: the scan stops at it and carrying it out reports it.
using lstwordreader = bool (*)(lstscan&, ncword&);

bool lstreadG(lstscan& s, ncword& w) {
    const std::size_t start = s.pos;
    int32_t g = 0;
    if (!interplstwhole(s, 3, g)) {
        w.fault = std::string("G") + msg(95, 132, " EXPECTED");
        return false;
    }
    w.text = s.text.substr(start, s.pos - start);
    w.integer = g;
    if ((g >= 0 && g <= 3) || g == 70 || g == 71) return true;
    if (g == 4) {
        // The dwell time is the G4's own X word.
        if (s.peek() != 'X') {
            w.fault = std::string("X") + msg(95, 132, " EXPECTED");
            return false;
        }
        ++s.pos;
        return interplstreal(s, w);
    }
    // Further G codes end the block; words behind them are reported.
    if (!s.atend()) w.fault = msg(95, 134, "Unexpected characters after end");
    return false;
}

bool lstreadreal(lstscan& s, ncword& w) { return interplstreal(s, w); }

bool lstreadM(lstscan& s, ncword& w) {
    const std::size_t start = s.pos;
    int32_t m = 0;
    if (!interplstwhole(s, 3, m)) {
        w.fault = std::string("M") + msg(95, 132, " EXPECTED");
        return false;
    }
    w.text = s.text.substr(start, s.pos - start);
    w.integer = m;
    return true;
}

// SP and the rest of the block name a subprogram; an S alone is no word.
bool lstreadS(lstscan& s, ncword& w) {
    if (s.peek() == 'P') {
        w.text = s.text.substr(s.pos - 1);
        s.pos = s.text.size();
    }
    return false;
}

constexpr lettertable<lstwordreader> lstreaders = [] {
    lettertable<lstwordreader> t;
    t.set("G", lstreadG);
    t.set("XYAIJF", lstreadreal);
    t.set("M", lstreadM);
    t.set("S", lstreadS);
    return t;
}();

// The block of `line`: blanks out, the N block number first, then the words. A block with
// "TC_" in it is a technology call, kept whole as one T word after the number.
void readlstblock(ncblock& b, const std::string& line) {
    b.clear();
    b.line = line;
    lstscan s;
    s.text.resize(line.size());
    char* out = s.text.data();
    bool tc = false;
    for (char c : line) {
        if (c == ' ' || c == '\t') continue;
        if (c == '_' && out - s.text.data() >= 2 && out[-2] == 'T' && out[-1] == 'C') tc = true;
        *out++ = c;
    }
    s.text.resize(static_cast<std::size_t>(out - s.text.data()));
    int32_t n = 0;
    if (s.peek() != 'N' || (++s.pos, !interplstwhole(s, 5, n))) {
        b.fault = msg(95, 133, "N block number missing");
        return;
    }
    ncword number;
    number.letter = 'N';
    number.end = static_cast<int16_t>(s.pos);
    number.integer = n;
    number.text = s.text.substr(1, s.pos - 1);
    b.words.push_back(std::move(number));
    if (tc) {
        ncword call;
        call.letter = 'T';
        call.at = call.end = static_cast<int16_t>(s.pos);
        call.text = "TC_";
        b.words.push_back(std::move(call));
        return;
    }
    for (bool more = true; more && !s.atend();) {
        const char c = s.peek();
        if (c == '(') break;
        ncword w;
        w.letter = c;
        w.at = static_cast<int16_t>(s.pos);
        if (!((c >= 'A' && c <= 'Z') || c == '%' || c == '.')) {
            w.fault = msg(95, 10, "Address ?");
            more = false;
        } else {
            ++s.pos;
            const lstwordreader r = lstreaders[c];
            more = r && r(s, w);
        }
        w.end = static_cast<int16_t>(s.pos);
        b.words.push_back(std::move(w));
    }
}

// Step 2: what carrying out the words of a block gathers, and each letter's carrier; false
// when the block stops there.
struct lstcarry {
    blockmove m;
    bool motionG = false, coords = false, centre = false;
};

using lstwordcarrier = bool (*)(const ncword&, lstcarry&);

bool lstunknownword(const ncword& w) {
    if (!w.fault.empty()) {
        report(w.fault);
    } else {
        addresserror(0);
        reportncerror();
    }
    return false;
}

// The block number stands first; an N anywhere else is no word.
bool lstcarryN(const ncword& w, lstcarry&) { return w.at == 0 ? true : lstunknownword(w); }

bool lstcarryT(const ncword& w, lstcarry&) {
    if (w.text != "TC_") return lstunknownword(w);
    ncread.ncr.checkword = "TC_";
    checkncword();
    return false;
}

bool lstcarryG(const ncword& w, lstcarry& k) {
    // No text: the G had no number; a fault with text belongs to what followed the number.
    if (w.text.empty()) {
        report(w.fault);
        return false;
    }
    if (k.motionG) {
        report(msg(95, 4, "G scan ended"));
        return false;
    }
    const int32_t g = w.integer;
    if (g >= 0 && g <= 3) {
        ncread.modals[1] = static_cast<int16_t>(g);
        k.motionG = true;
    } else if (g == 4) {
        k.motionG = true;
        if (!w.fault.empty()) {
            report(w.fault);
            return false;
        }
        takeread({.dwell = interplstvalue(w, true), .motionword = "G", .motionnumber = 4});
        if (nc.ncoutputactive) buildfromread(3);
    } else if (g == 70 || g == 71) {
        ncread.modals[6] = g == 70 ? 1 : 0;
        setncunits();
        if (!gfx.plotsuppress) {
            core.LT = ltpen;
            if (ncread.ncr.INF == 1) plotncmove();
        }
    } else {
        if (!w.fault.empty()) report(w.fault);
        return false;
    }
    return true;
}

bool lstcarryaxis(const ncword& w, lstcarry& k) {
    if (!w.fault.empty()) {
        report(w.fault);
        return false;
    }
    turnedword(k.m, w.letter == 'X', interplstvalue(w, w.letter == 'A'));
    k.coords = true;
    return true;
}

bool lstcarrycentre(const ncword& w, lstcarry& k) {
    if (ncread.modals[1] != 2 && ncread.modals[1] != 3) {
        addresserror(2);
        reportncerror();
        return false;
    }
    if (!w.fault.empty()) {
        report(w.fault);
        return false;
    }
    turnedcentre(k.m, w.letter == 'I', interplstvalue(w, false));
    k.centre = true;
    return true;
}

bool lstcarryF(const ncword& w, lstcarry&) {
    if (!w.fault.empty()) {
        report(w.fault);
        return false;
    }
    takeread({.feed = interplstvalue(w, false), .motionword = "F"});
    if (nc.ncoutputactive) buildfromread(3);
    return true;
}

bool lstcarryM(const ncword& w, lstcarry&) {
    if (!w.fault.empty()) {
        report(w.fault);
        return false;
    }
    const int32_t m = w.integer;
    ncread.ncr.mword = static_cast<int16_t>(m);
    const int16_t up = headupM(), down = headdownM();
    if (up > 0 && (m == up || m == down)) {
        ncread.modals[8] = m == up ? 1 : 0;
    } else if (m == 17) {
        if (callactive()) {
            interplstreturnfromcall();
            return false;
        }
        // Without a call there is nowhere to return to.
        return true;
    } else if (m == 30) {
        return true;
    } else if (!(m == 2 || m == 3 || (m >= 9 && m <= 12)) && !(m >= 0 && m <= mcodecapacity && nc.mcodeused[static_cast<std::size_t>(m)])) {
        report(msg(95, 9, "Illegal M ") + strwhole(m));
        return false;
    }
    takeread({.motionword = "M", .codenumber = static_cast<int16_t>(m)});
    if (nc.ncoutputactive) buildfromread(3);
    return true;
}

bool lstcarryS(const ncword& w, lstcarry&) {
    if (w.text.empty()) return lstunknownword(w);
    subcall(w.text);
    return false;
}

constexpr lettertable<lstwordcarrier> lstcarriers = [] {
    lettertable<lstwordcarrier> t;
    t.set("N", lstcarryN);
    t.set("T", lstcarryT);
    t.set("G", lstcarryG);
    t.set("XYA", lstcarryaxis);
    t.set("IJ", lstcarrycentre);
    t.set("F", lstcarryF);
    t.set("M", lstcarryM);
    t.set("S", lstcarryS);
    return t;
}();

void executelstblock(const ncblock& b) {
    if (!b.fault.empty()) {
        report(b.fault);
        return;
    }
    lstcarry k;
    for (const ncword& w : b.words) {
        const lstwordcarrier carry = lstcarriers[w.letter];
        if (!(carry ? carry(w, k) : lstunknownword(w))) return;
    }
    // An arc of centre words alone ends where it starts: a full circle.
    const bool fullcircle = k.centre && (ncread.modals[1] == 2 || ncread.modals[1] == 3);
    if ((k.coords || fullcircle) && ncread.modals[1] >= 0 && ncread.modals[1] <= 3) makemove(k.m);
}

void interplstblock() {
    core.statusflag = 0;
    ncread.ncr.endofblock = 0;
    uis.strreg2.clear();
    core.preg = core.qreg = {};
    core.ic = 0;
    takeread(&readhandover::movekind, 0);
    if (ncread.ncr.NL == 1 && ncread.ncr.subcallno != 0) takeread({.subdefinition = ncread.subdefinition = 1});
    readncheader();
    ncblocklease room(ncread.blockroom);
    readlstblock(room.block(), core.qntext);
    executelstblock(room.block());
}


void kerfline(int16_t side, bool off) {
    if (!off) ncread.modals[5] = side;
    takeread({.motionword = "G", .motionnumber = static_cast<int16_t>(off ? 40 : (side < 0 ? 41 : 42))});
    if (nc.ncoutputactive) buildfromread(3);
    if (off) ncread.modals[5] = 0;
}

// A section that opens or closes with a keyword line of its own; the blocks inside it are
// passed over while it is open.
template <int16_t lstreaderstate::*flag, int16_t open>
void lstsectionline() {
    ncread.lstreader.*flag = open;
    clearcall();
}

void lstnothingline() {}

void lstendline() { ncread.lstreader.defining = ncread.lstreader.mainprogram = 0; }

void lstmetricline() {
    ncread.modals[6] = 0;
    setncunits();
    clearcall();
}

void lststoptextline() {
    if (callactive() && !ncread.lstreader.callname.empty()) interplstreturnfromcall();
    else ncread.lstreader.defining = 0;
}

void lstkerfleftline() { kerfline(-1, false); }
void lstkerfrightline() { kerfline(1, false); }
void lstkerfoffline() { kerfline(0, true); }

struct lstkeyword {
    string_view line;
    void (*carry)();
};

constexpr lstkeyword lstkeywords[] = {
    {"C", lstnothingline},
    {"BD", lstnothingline},
    {"ED", lstendline},
    {"SET_METRIC", lstmetricline},
    {"BEGIN_EINRICHTEPLAN_INFO", clearcall},
    {"ENDE_EINRICHTEPLAN_INFO", clearcall},
    {"START_TEXT", clearcall},
    {"BEGIN_SHEET_TECH", lstsectionline<&lstreaderstate::sheettech, 1>},
    {"ENDE_SHEET_TECH", lstsectionline<&lstreaderstate::sheettech, 0>},
    {"BEGIN_SHEET_LOAD", lstsectionline<&lstreaderstate::sheetload, 1>},
    {"ENDE_SHEET_LOAD", lstsectionline<&lstreaderstate::sheetload, 0>},
    {"BEGIN_LTT_CALLS", lstsectionline<&lstreaderstate::lttcalls, 1>},
    {"ENDE_LTT_CALLS", lstsectionline<&lstreaderstate::lttcalls, 0>},
    {"BEGIN_MICROJOINT", lstsectionline<&lstreaderstate::microjoint, 1>},
    {"ENDE_MICROJOINT", lstsectionline<&lstreaderstate::microjoint, 0>},
    {"BEGIN_PROGRAMM", lstsectionline<&lstreaderstate::programflag, 1>},
    {"ENDE_PROGRAMM", lstsectionline<&lstreaderstate::programflag, 0>},
    {"BEGIN_PARTS_IN_PROGRAM", lstsectionline<&lstreaderstate::partslist, 1>},
    {"ENDE_PARTS_IN_PROGRAM", lstsectionline<&lstreaderstate::partslist, 0>},
    {"STOP_TEXT", lststoptextline},
    {"TC_LASERCORR_ON(T_LEFT)", lstkerfleftline},
    {"TC_LASERCORR_ON(T_RIGHT)", lstkerfrightline},
    {"TC_LASERCORR_OFF", lstkerfoffline},
};

// A DA record names the main program (HP) or a subprogram (UP) whose body follows.
void lstdarecord() {
    std::string name = field(2), kind = field(3);
    trimspaces(name);
    trimspaces(kind);
    name = stripsinglequotes(name);
    kind = stripsinglequotes(kind);
    if (kind == "HP" && !name.empty()) {
        ncread.lstreader.mainprogram = 1;
    } else if (kind == "UP" && !name.empty()) {
        nctools.lastpos = {0, 0};
        core.penpos = nctools.lastpos;
        if (!lasertableroom(ncread.lstreader.subcount, ncread.lstreader.subnames, ncread.lstreader.sublines)) return;
        ncread.lstreader.subnames[static_cast<std::size_t>(ncread.lstreader.subcount)] = name;
        ncread.lstreader.sublines[static_cast<std::size_t>(ncread.lstreader.subcount)] = ncread.ncr.NL;
        ++ncread.lstreader.subcount;
        ncread.lstreader.defining = 1;
    }
}

void lstnothingrecord() {}

// The comma records by their first field.
constexpr lstkeyword lstrecords[] = {
    {"DA", lstdarecord},
    {"MM", lstnothingrecord},
    {"ZA", lstnothingrecord},
};

// A comma line; true when it was a DA, MM or ZA line and is done.
bool interplstcommaline(const std::string& line) {
    core.qntext = line;
    analyse();
    core.qntext = line;
    std::string first = field(1);
    trimspaces(first);
    first = stripsinglequotes(first);
    for (const lstkeyword& r : lstrecords) {
        if (r.line == first) {
            r.carry();
            return true;
        }
    }
    return false;
}

// Whole-line keywords; true when the line was one. Every keyword begins with one of the
// letters B, C, E, S or T, so a numbered block is passed over at its first character.
bool keywordline(string_view line) {
    using namespace std::string_view_literals;
    if (line.empty() || "BCEST"sv.find(line[0]) == string_view::npos) return false;
    for (const lstkeyword& k : lstkeywords) {
        if (k.line == line) {
            k.carry();
            return true;
        }
    }
    return false;
}

// The line is looked at in place in `qntext`; only a block whose ends or comment were cut
// off is written back, so a plain numbered block is never copied before it is read.
void interpline() {
    if (pointlikeprocess(nc.moveprocess) && nc.moveprocess != 0) takeread(&readhandover::moveprocess, 0);
    string_view line = core.qntext;
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    if (line.empty()) return;
    if (keywordline(line)) return;
    if (ncread.lstreader.defining && ncread.lstreader.mainprogram) {
        report(msg(95, 135, "Defining subprogram during mainprogram"));
        ncread.ncr.programend = 1;
        return;
    }
    if (ncread.lstreader.defining || ncread.lstreader.lttcalls || ncread.lstreader.microjoint || ncread.lstreader.partslist || ncread.lstreader.sheettech || ncread.lstreader.sheetload || !ncread.lstreader.programflag)
        return;
    // One pass finds a message, the comment and a comma before it.
    std::size_t semi = string_view::npos;
    bool message = false, comma = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == 'M' && line.compare(i, 4, "MSG(") == 0) {
            message = true;
            break;
        }
        if (c == ';' && semi == string_view::npos) semi = i;
        else if (c == ',' && semi == string_view::npos) comma = true;
    }
    if (message) {
        readsheetmessage(std::string(line));
        return;
    }
    if (line[0] == ';') return;
    if (semi != string_view::npos) line = line.substr(0, semi);
    if (comma) {
        const std::string keep(line);
        if (interplstcommaline(keep)) return;
        core.qntext = keep;
        interplstblock();
        return;
    }
    if (line.size() != core.qntext.size()) {
        const std::size_t from = static_cast<std::size_t>(line.data() - core.qntext.data()), size = line.size();
        core.qntext.erase(from + size);
        core.qntext.erase(0, from);
    }
    interplstblock();
}

void interplststartprogram() {
    ncread.lstreader.sheettech = ncread.lstreader.sheetload = ncread.lstreader.lttcalls = ncread.lstreader.microjoint = ncread.lstreader.partslist = ncread.lstreader.programflag = 0;
    ncread.lstreader.defining = ncread.lstreader.mainprogram = 0;
    takeread({.process = 0, .moveprocess = 0});
    ncread.ncr.scaleX = ncread.ncr.scaleY = ncread.ncr.uniformscale = 1;
    core.anglereg = 0;
    setrotation();
    takeread({.subdefinition = ncread.subdefinition = 0});
    ncread.ncr.subcallno = 0;
    resetmodals();
    ncread.ncr.partoffsetX = ncread.ncr.partoffsetY = 0;
    ncread.ncr.targetX = ncread.ncr.targetY = 0;
    ncread.ncr.NL = 0;
    ncread.lstreader.subcount = 0;
    ncread.lstreader.subnames.assign(static_cast<std::size_t>(lasersubgrowth), std::string());
    ncread.lstreader.sublines.assign(static_cast<std::size_t>(lasersubgrowth), 0);
    clearcall();
}

}  // namespace

std::string stripsinglequotes(std::string text) {
    if (text.size() > 1 && text.find('\'') != std::string::npos) {
        if (text.front() == '\'') text.erase(0, 1);
        if (!text.empty() && text.back() == '\'') text.pop_back();
    }
    return text;
}

void readsheetmessage(const std::string& line) {
    const std::size_t open = line.find('(');
    if (open == std::string::npos || open + 1 >= line.size()) return;
    const std::size_t close = line.find(')', open + 1);
    if (close == std::string::npos) return;
    std::string text = line.substr(open + 1, close - open - 1);
    trimspaces(text);
    const std::string keptstr = core.strreg;
    core.strreg = text;
    stripquotes();
    text = core.strreg;
    core.strreg = keptstr;
    const std::string key = "SHEET DIMENSIONS";
    if (text.compare(0, key.size(), key) != 0 || text.size() <= key.size()) return;
    model().curnest.platelength = model().curnest.platewidth = 0;
    ncread.ncr.ncplatesize[0] = ncread.ncr.ncplatesize[1] = 0;
    std::string rest = text.substr(key.size());
    trimspaces(rest);
    int replaced = 0;
    for (char& c : rest)
        if (c == ' ') {
            c = ',';
            ++replaced;
        }
    if (replaced == 0) return;
    const std::string keptq = core.qntext;
    core.qntext = rest;
    analyse();
    core.qntext = keptq;
    if (core.fieldcount != 5) return;
    const float thickness = csingle(val(field(1)));
    const float length = csingle(val(field(3)));
    const float width = csingle(val(field(5)));
    core.DWG1.thickness = thickness;
    model().curnest.platelength = length;
    model().curnest.platewidth = width;
    ncread.ncr.ncplatesize[0] = length;
    ncread.ncr.ncplatesize[1] = width;
    ncread.lstreader.origincorner = 1;
    if (length > core.tolerance && width > core.tolerance) ncread.ncr.ncplategiven = 1;
}

namespace {

const interpentry lstentry = {interpline, nullptr, interplststartprogram, [](int16_t inf) { return msg(95, 136, "interp. INF=") + strwhole(inf); }};

}  // namespace

void interptrumpfnc(int16_t inf) { runinterp(lstentry, inf); }

}  // namespace cnc
