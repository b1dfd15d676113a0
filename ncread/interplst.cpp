// Reader of LST laser programs: whole-line section keywords, DA lines naming the main program
// and the subprograms, and the numbered word-address blocks between START_TEXT and STOP_TEXT.
#include <cmath>
#include <string_view>

#include "config/statefiles.h"
#include "ncread/ncreadtools.h"
#include "ui/analyse.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/engine/nestmodel.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

using std::string_view;


lstblock& lb = ncread.lstreader.block;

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

// A whole number of at most `digits` digits after an optional sign; sizes above 32766 give 0.
bool wholenumber(int digits, int32_t& value) {
    int sign = 1;
    if (lb.peek() == '+' || lb.peek() == '-') {
        if (lb.peek() == '-') sign = -1;
        ++lb.pos;
    }
    int32_t n = 0;
    int count = 0;
    while (count < digits && lb.peek() >= '0' && lb.peek() <= '9') {
        n = n * 10 + (lb.peek() - '0');
        ++lb.pos;
        ++count;
    }
    if (count == 0) return false;
    value = n > 32766 ? 0 : sign * n;
    return true;
}

// A real number: digits with one point, a sign, or a V or W variable; scaled to millimetres
// unless `plain` (dwell times and the A axis).
bool interplstrealnumber(float& value, bool plain) {
    if (lb.peek() == 'V' || lb.peek() == 'W') {
        const bool w = lb.peek() == 'W';
        ++lb.pos;
        int32_t k = 0;
        if (!wholenumber(2, k) || k < 1 || k > wvariablecount) {
            ncerror(msg(95, 12, "number expected"));
            return false;
        }
        value = w ? ncread.ncr.wvariables[static_cast<std::size_t>(k)] : ncread.ncr.cmvariables[static_cast<std::size_t>(k)];
        return true;
    }
    const std::size_t start = lb.pos, size = lb.text.size();
    const char* const text = lb.text.data();
    std::size_t i = start;
    if (i < size && (text[i] == '+' || text[i] == '-')) ++i;
    bool point = false, digits = false;
    for (; i < size; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.') {
            if (point) {
                lb.pos = i;
                ncerror(msg(95, 11, "second ."));
                return false;
            }
            point = true;
        } else {
            break;
        }
    }
    lb.pos = i;
    if (!digits) {
        ncerror(msg(95, 12, "number expected"));
        return false;
    }
    double v = val(string_view(lb.text).substr(start, lb.pos - start));
    if (!point) v /= (gfx.ncres > 0 ? gfx.ncres : 1.0f);
    if (!plain && ncread.modals[6]) v *= 25.4;
    value = csingle(v);
    return true;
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
    takeread({.movekind = arc ? int16_t{5} : int16_t{2}});
    core.ic = ncread.modals[1] == 2 ? int16_t{-1} : int16_t{1};
    takeread({.motionword = "G"});
    takeread({.motionnumber = ncread.modals[1]});
    if (nc.ncoutputactive) buildfromread(3);
    handoff(arc ? ltarc : ltstraight);
    if (ncread.ncr.pendingreport) {
        ncread.ncr.warnflag = ncread.ncr.pendingreport != 2;
        ncread.ncr.pendingreport = 0;
        reportncerror();
    }
}

void subcall() {
    const std::string name = lb.text.substr(lb.pos);
    lb.pos = lb.text.size();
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

// The M word; false when the block stops.
bool interplstmword() {
    int32_t m = 0;
    if (!wholenumber(3, m)) {
        report(std::string("M") + msg(95, 132, " EXPECTED"));
        return false;
    }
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
        report(msg(95, 9, "Illegal M ") + numbertext(m));
        return false;
    }
    takeread({.motionword = "M"});
    takeread({.codenumber = static_cast<int16_t>(m)});
    if (nc.ncoutputactive) buildfromread(3);
    return true;
}

void lstncblock() {
    core.statusflag = 0;
    ncread.ncr.endofblock = 0;
    uis.strreg2.clear();
    core.preg = core.qreg = {};
    core.ic = 0;
    takeread({.movekind = 0});
    if (ncread.ncr.NL == 1 && ncread.ncr.subcallno != 0) takeread({.subdefinition = ncread.subdefinition = 1});
    readncheader();
    // Blanks out in one pass, which also notes a "TC_" in the block.
    lb.text.resize(core.qntext.size());
    char* out = lb.text.data();
    bool tc = false;
    for (char c : core.qntext) {
        if (c == ' ' || c == '\t') continue;
        if (c == '_' && out - lb.text.data() >= 2 && out[-2] == 'T' && out[-1] == 'C') tc = true;
        *out++ = c;
    }
    lb.text.resize(static_cast<std::size_t>(out - lb.text.data()));
    lb.pos = 0;
    int32_t n = 0;
    if (lb.peek() != 'N' || (++lb.pos, !wholenumber(5, n))) {
        report(msg(95, 133, "N block number missing"));
        return;
    }
    if (tc) {
        ncread.ncr.checkword = "TC_";
        checkncword();
        return;
    }
    blockmove m;
    bool motionG = false, coords = false, centre = false;
    while (!lb.atend()) {
        const char c = lb.peek();
        if (c == '(') {
            lb.pos = lb.text.size();
            break;
        }
        if (!((c >= 'A' && c <= 'Z') || c == '%' || c == '.')) {
            report(msg(95, 10, "Address ?"));
            return;
        }
        ++lb.pos;
        switch (c) {
        case 'S':
            if (lb.peek() == 'P') {
                --lb.pos;
                subcall();
                return;
            }
            addresserror(0);
            reportncerror();
            return;
        case 'G': {
            int32_t g = 0;
            if (!wholenumber(3, g)) {
                report(std::string("G") + msg(95, 132, " EXPECTED"));
                return;
            }
            if (motionG) {
                report(msg(95, 4, "G scan ended"));
                return;
            }
            if (g >= 0 && g <= 3) {
                ncread.modals[1] = static_cast<int16_t>(g);
                motionG = true;
            } else if (g == 4) {
                motionG = true;
                if (lb.peek() != 'X') {
                    report(std::string("X") + msg(95, 132, " EXPECTED"));
                    return;
                }
                ++lb.pos;
                float t = 0;
                if (!interplstrealnumber(t, true)) return;
                takeread({.dwell = t});
                takeread({.motionword = "G"});
                takeread({.motionnumber = 4});
                if (nc.ncoutputactive) buildfromread(3);
            } else if (g == 70 || g == 71) {
                ncread.modals[6] = g == 70 ? 1 : 0;
                setncunits();
                if (!gfx.plotsuppress) {
                    core.LT = ltpen;
                    if (ncread.ncr.INF == 1) plotncmove();
                }
            } else {
                // Further G codes end the block; words behind them are reported below.
                if (!lb.atend()) report(msg(95, 134, "Unexpected characters after end"));
                return;
            }
            break;
        }
        case 'X':
        case 'Y':
        case 'A': {
            float v = 0;
            if (!interplstrealnumber(v, c == 'A')) return;
            turnedword(m, c == 'X', v);
            coords = true;
            break;
        }
        case 'I':
        case 'J': {
            if (ncread.modals[1] != 2 && ncread.modals[1] != 3) {
                addresserror(2);
                reportncerror();
                return;
            }
            float v = 0;
            if (!interplstrealnumber(v, false)) return;
            turnedcentre(m, c == 'I', v);
            centre = true;
            break;
        }
        case 'F': {
            float f = 0;
            if (!interplstrealnumber(f, false)) return;
            takeread({.feed = f});
            takeread({.motionword = "F"});
            if (nc.ncoutputactive) buildfromread(3);
            break;
        }
        case 'M':
            if (!interplstmword()) return;
            break;
        default:
            addresserror(0);
            reportncerror();
            return;
        }
    }
    // An arc of centre words alone ends where it starts: a full circle.
    const bool fullcircle = centre && (ncread.modals[1] == 2 || ncread.modals[1] == 3);
    if ((coords || fullcircle) && ncread.modals[1] >= 0 && ncread.modals[1] <= 3) makemove(m);
}

// A comma line; true when it was a DA, MM or ZA line and is done.
bool interplstcommaline(const std::string& line) {
    core.qntext = line;
    analyse();
    core.qntext = line;
    std::string first = field(1);
    trimspaces(first);
    first = stripsinglequotes(first);
    if (first == "MM" || first == "ZA") return true;
    if (first != "DA") return false;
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
        if (!lasertableroom(ncread.lstreader.subcount, ncread.lstreader.subnames, ncread.lstreader.sublines)) return true;
        ncread.lstreader.subnames[static_cast<std::size_t>(ncread.lstreader.subcount)] = name;
        ncread.lstreader.sublines[static_cast<std::size_t>(ncread.lstreader.subcount)] = ncread.ncr.NL;
        ++ncread.lstreader.subcount;
        ncread.lstreader.defining = 1;
    }
    return true;
}

void kerfline(int16_t side, bool off) {
    if (!off) ncread.modals[5] = side;
    takeread({.motionword = "G"});
    takeread({.motionnumber = off ? 40 : (side < 0 ? 41 : 42)});
    if (nc.ncoutputactive) buildfromread(3);
    if (off) ncread.modals[5] = 0;
}

// Whole-line keywords; true when the line was one. Every keyword begins with one of the
// letters B, C, E, S or T, so a numbered block is passed over at its first character.
bool keywordline(string_view line) {
    using namespace std::string_view_literals;
    if (line.empty() || "BCEST"sv.find(line[0]) == string_view::npos) return false;
    struct flagline {
        string_view begin;
        string_view end;
        int16_t lstreaderstate::*flag;
    };
    static constexpr flagline flags[] = {
        {"BEGIN_SHEET_TECH"sv, "ENDE_SHEET_TECH"sv, &lstreaderstate::sheettech},
        {"BEGIN_SHEET_LOAD"sv, "ENDE_SHEET_LOAD"sv, &lstreaderstate::sheetload},
        {"BEGIN_LTT_CALLS"sv, "ENDE_LTT_CALLS"sv, &lstreaderstate::lttcalls},
        {"BEGIN_MICROJOINT"sv, "ENDE_MICROJOINT"sv, &lstreaderstate::microjoint},
        {"BEGIN_PROGRAMM"sv, "ENDE_PROGRAMM"sv, &lstreaderstate::programflag},
        {"BEGIN_PARTS_IN_PROGRAM"sv, "ENDE_PARTS_IN_PROGRAM"sv, &lstreaderstate::partslist},
    };
    if (line == "C"sv || line == "BD"sv) return true;
    if (line == "ED"sv) {
        ncread.lstreader.defining = ncread.lstreader.mainprogram = 0;
        return true;
    }
    if (line == "SET_METRIC"sv) {
        ncread.modals[6] = 0;
        setncunits();
        clearcall();
        return true;
    }
    if (line == "BEGIN_EINRICHTEPLAN_INFO"sv || line == "ENDE_EINRICHTEPLAN_INFO"sv || line == "START_TEXT"sv) {
        clearcall();
        return true;
    }
    for (const flagline& f : flags) {
        if (line == f.begin || line == f.end) {
            ncread.lstreader.*(f.flag) = line == f.begin ? 1 : 0;
            clearcall();
            return true;
        }
    }
    if (line == "STOP_TEXT"sv) {
        if (callactive() && !ncread.lstreader.callname.empty()) interplstreturnfromcall();
        else ncread.lstreader.defining = 0;
        return true;
    }
    if (line == "TC_LASERCORR_ON(T_LEFT)"sv || line == "TC_LASERCORR_ON(T_RIGHT)"sv) {
        kerfline(line == "TC_LASERCORR_ON(T_LEFT)"sv ? -1 : 1, false);
        return true;
    }
    if (line == "TC_LASERCORR_OFF"sv) {
        kerfline(0, true);
        return true;
    }
    return false;
}

// The line is looked at in place in `qntext`; only a block whose ends or comment were cut
// off is written back, so a plain numbered block is never copied before it is read.
void interpline() {
    if (pointlikeprocess(nc.moveprocess) && nc.moveprocess != 0) takeread({.moveprocess = 0});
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
        lstncblock();
        return;
    }
    if (line.size() != core.qntext.size()) {
        const std::size_t from = static_cast<std::size_t>(line.data() - core.qntext.data()), size = line.size();
        core.qntext.erase(from + size);
        core.qntext.erase(0, from);
    }
    lstncblock();
}

void interplststartprogram() {
    ncread.lstreader.sheettech = ncread.lstreader.sheetload = ncread.lstreader.lttcalls = ncread.lstreader.microjoint = ncread.lstreader.partslist = ncread.lstreader.programflag = 0;
    ncread.lstreader.defining = ncread.lstreader.mainprogram = 0;
    takeread({.process = 0});
    takeread({.moveprocess = 0});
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

const interpentry lstentry = {interpline, nullptr, interplststartprogram, [](int16_t inf) { return msg(95, 136, "interp. INF=") + numbertext(inf); }};

}  // namespace

void interptrumpfnc(int16_t inf) { runinterp(lstentry, inf); }

}  // namespace cnc
