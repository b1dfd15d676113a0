// The builders of the dialects that grew out of the word-address builder: CM56/CM100 with its
// rapid marker and centre repair, Allen Bradley with its further address words, Dynapath with
// "/"-closed words and direction words, and the FICHEP position lines.
#include <cmath>

#include "config/config.h"
#include "core/core.h"
#include "nc/nc.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "nc/movehelpers.h"
#include "nc/arcwords.h"

namespace cnc {

namespace {

enum class dialect { cm, allenbradley, dynapath, fichep };

ncnumberform formof(dialect d) {
    ncnumberform f;
    f.decimals = settings.decimalplaces;
    f.zero = (d == dialect::cm || d == dialect::allenbradley) ? "0" : "0.";
    f.pointalways = d != dialect::allenbradley;
    return f;
}

std::string number(dialect d, double v) { return nctext(v, formof(d)).text; }

std::string nodblank(double v) { return dropleadingspace(strsingle(static_cast<float>(v))); }

void gwarning(int16_t n, const std::string& text) {
    core.qntext = "? WARNING " + text + strsingle(static_cast<float>(n));
    showerrormsg();
    core.statusflag = 1;
}

void addresswarning(const std::string& text) {
    core.qntext = "? WARNING " + text;
    showerrormsg();
    core.statusflag = 1;
}

// The centre words of a CM or Allen Bradley arc: the offset of the centre from the arc's start
// as written, in absolute programs too (the builders write Q, never a centre position).
vector2 centreword() { return centrefromwritten(); }

// X and Y of a CM or Allen Bradley move: both always. Absolute positions count from program
// zero, where the machine stands when the program starts (the Allen Bradley origin block
// presets it there): counted from the drawing's zero they sent the first cut from the first
// pierce to wherever the drawing's zero lies from it.
std::string bothwords(dialect d) {
    if (settings.absoluteoutput) {
        nc.ncposition.x += core.preg.x;
        nc.ncposition.y += core.preg.y;
        return "X" + absoluteword(static_cast<double>(nc.ncposition.x) - nc.ncorigin.x, nc.remainderx, formof(d)).text + "Y" +
               absoluteword(static_cast<double>(nc.ncposition.y) - nc.ncorigin.y, nc.remaindery, formof(d)).text;
    }
    const std::string x = incrementword(core.preg.x, nc.remainderx, nc.ncposition.x, formof(d)).text;
    const std::string y = incrementword(core.preg.y, nc.remaindery, nc.ncposition.y, formof(d)).text;
    return "X" + x + "Y" + y;
}

// One unit of the last decimal written, in mm.
double wordsize() {
    const int places = settings.decimalplaces < 0 ? 0 : settings.decimalplaces > 9 ? 9 : settings.decimalplaces;
    return settings.ncfactor / std::pow(10.0, places);
}

// An incremental arc's end and centre rounded together, so both ends stay on one circle;
// (startx, starty) is the remainder before the end words were written, `coords` those words.
// The end's new difference waits in the remainder.
void evenincrement(dialect d, double startx, double starty, std::string& coords, double& i, double& j) {
    const double wx = core.preg.x + startx, wy = core.preg.y + starty;
    const arcwords plain{wx - nc.remainderx, wy - nc.remaindery, nctext(i, formof(d)).value, nctext(j, formof(d)).value};
    const arcwords even = arcwordsofcut(plain, wx, wy, i, j, wordsize(), nc.ncposition.x, nc.ncposition.y);
    if (even.ex != plain.ex || even.ey != plain.ey) {
        nc.remainderx = wx - even.ex;
        nc.remaindery = wy - even.ey;
        if (d != dialect::dynapath) {
            coords = "X" + number(d, even.ex) + "Y" + number(d, even.ey);
        } else {
            coords.clear();
            if (std::fabs(even.ex) > core.tolerance) coords += "X" + number(d, even.ex) + "/";
            if (std::fabs(even.ey) > core.tolerance) coords += "Y" + number(d, even.ey) + "/";
        }
    }
    if (even.i != plain.i || even.j != plain.j) i = even.i, j = even.j;
}

double remainderof(double r) { return std::isfinite(r) ? r : 0.0; }

// The start of an absolute arc as its words stand: the position less what the words left out.
// Kept in double: a float far out on the plate is a tenth of a word off, enough to put an
// arc's ends on two circles.
struct cmwrittenpoint {
    double x = 0, y = 0;
};
cmwrittenpoint writtenstart() {
    return {static_cast<double>(nc.ncposition.x) - nc.ncorigin.x - remainderof(nc.remainderx), static_cast<double>(nc.ncposition.y) - nc.ncorigin.y - remainderof(nc.remaindery)};
}

// An absolute arc's end and its centre offset rounded together, as `evenincrement` does for
// increments; `start` is the arc's written start, `coords` its end words already written and
// (i, j) the exact centre seen from the written start.
void evenoffset(dialect d, cmwrittenpoint start, std::string& coords, double& i, double& j) {
    const double sx = start.x, sy = start.y;
    const double ex = static_cast<double>(nc.ncposition.x) - nc.ncorigin.x, ey = static_cast<double>(nc.ncposition.y) - nc.ncorigin.y;
    const arcwords plain{ex - remainderof(nc.remainderx) - sx, ey - remainderof(nc.remaindery) - sy, nctext(i, formof(d)).value, nctext(j, formof(d)).value};
    const arcwords even = arcwordsofcut(plain, ex - sx, ey - sy, i, j, wordsize(), nc.ncposition.x, nc.ncposition.y);
    if (even.ex != plain.ex || even.ey != plain.ey) {
        nc.remainderx = ex - (sx + even.ex);
        nc.remaindery = ey - (sy + even.ey);
        coords = "X" + number(d, sx + even.ex) + "Y" + number(d, sy + even.ey);
    }
    if (even.i != plain.i || even.j != plain.j) i = even.i, j = even.j;
}

// An absolute arc's end and centre position rounded together (DYNAPATH writes the centre as a
// position); (i, j) the exact centre position.
void evenposition(dialect d, cmwrittenpoint start, std::string& coords, double& i, double& j) {
    double oi = i - start.x, oj = j - start.y;
    evenoffset(d, start, coords, oi, oj);
    i = start.x + oi, j = start.y + oj;
}

void suppress(std::string& text, std::size_t glength) {
    if (nc.controlsettings.switchvalues[5] != 0) return;
    if (text.size() > 2 && nc.motionword == nc.lastmotionword && nc.motionnumber == nc.lastmotionnumber) text.erase(0, std::min(glength, text.size()));
}

int16_t modalmotion() { return nc.modalmotion; }

std::string feedtext() {
    std::string text = "F" + nodblank(nc.feedrate / settings.ncfactor);
    if (text.find('.') == std::string::npos) text += ".";
    return text;
}

bool droppedm() { return (nc.nestprogram && nc.codenumber == 2) || (nc.codenumber >= 21 && nc.codenumber <= 28); }

// ---------------------------------------------------------------- CM56/CM100

bool centrefits() {
    const double start = std::hypot(core.qreg.x, core.qreg.y);
    const double end = std::hypot(core.preg.x - core.qreg.x, core.preg.y - core.qreg.y);
    return std::fabs(end - start) <= 1;
}

void centrecheck() {
    if (std::hypot(core.qreg.x, core.qreg.y) < 100 * core.tolerance || centrefits()) return;
    if (settings.trinitymode == 1) {
        const vector2 kept = core.qreg;
        const vector2 tries[3] = {{-kept.x, kept.y}, {kept.x, -kept.y}, {-kept.x, -kept.y}};
        for (const vector2& q : tries) {
            core.qreg = q;
            if (centrefits()) return;
        }
        core.qreg = kept;
    }
    core.qntext = msg(177, 125, "Center error in BUILD");
    showerrormsg();
}

std::string cmgblock() {
    if (nc.motionnumber < 0) nc.motionnumber = modalmotion();
    const int16_t n = nc.motionnumber;
    if (n == 0 || n == 1) {
        nc.motionnumber = settings.absoluteoutput ? 21 : 1;
        std::string text = (settings.absoluteoutput ? "G21" : "G1") + bothwords(dialect::cm);
        suppress(text, settings.absoluteoutput ? 3 : 2);
        if (text == "G0" || text == "G1") text.clear();
        if (modalmotion() == 0 && !text.empty()) {
            if (settings.trinitymode == 0) text = "R" + text;
            else if (settings.trinitymode == -1) text += "R";
        }
        return text;
    }
    if (n == 2 || n == 3) {
        if (settings.absoluteoutput) nc.motionnumber = static_cast<int16_t>(n + 20);
        if (settings.trinitymode != 0) centrecheck();
        const vector2 c = centreword();
        const double startx = remainderof(nc.remainderx), starty = remainderof(nc.remaindery);
        const cmwrittenpoint from = writtenstart();
        std::string coords = bothwords(dialect::cm);
        double i = c.x, j = c.y;
        if (!settings.absoluteoutput) evenincrement(dialect::cm, startx, starty, coords, i, j);
        else evenoffset(dialect::cm, from, coords, i, j);
        std::string text = "G" + inttext(nc.motionnumber) + coords;
        text += "I" + number(dialect::cm, i) + "J" + number(dialect::cm, j);
        suppress(text, settings.absoluteoutput ? 3 : 2);
        return text;
    }
    if (n >= 40 && n <= 42) return "G" + inttext(n);
    gwarning(n, msg(177, 120, "G FUNCTION "));
    return {};
}

void cmword() {
    const std::string& letter = nc.motionword;
    uis.strreg2.clear();
    if (letter == "G") {
        uis.strreg2 = cmgblock();
        if (!uis.strreg2.empty()) nc.lastmotionword = "G";
        if (nc.cmpstate && core.statusflag == 0) uis.strreg2 += "P";
    } else if (letter == "F") {
        uis.strreg2 = feedtext();
    } else if (letter == "M") {
        if (!droppedm()) uis.strreg2 = "M" + inttext(nc.codenumber);
    } else if (letter == "K") {
        uis.strreg2 = "K" + (core.DWG1.kerf > core.tolerance ? number(dialect::cm, core.DWG1.kerf) : std::string());
    } else if (letter == "N") {
        uis.strreg2 = "N" + inttext(nc.blocknumber);
    } else if (letter != "(") {
        addresswarning(msg(177, 128, "ADDRESS FOR NEST ") + letter);
    }
}

// ---------------------------------------------------------------- Allen Bradley

std::string kerfd() {
    // A D0 would switch the compensation off: a kerf below one millimetre writes no D word.
    const long long d = core.DWG1.kerf > core.tolerance ? static_cast<long long>(std::trunc(core.DWG1.kerf)) : 0;
    return d >= 1 ? "D" + inttext(d) : std::string();
}

std::string abgblock() {
    if (nc.motionnumber < 0) nc.motionnumber = modalmotion();
    const int16_t n = nc.motionnumber;
    switch (n) {
    case 0: case 1: case 21: {
        std::string text = (modalmotion() == 0 ? "G0" : "G1") + bothwords(dialect::allenbradley);
        suppress(text, 2);
        if (text == "G0" || text == "G1") text.clear();
        return text;
    }
    case 2: case 3: case 22: case 23: {
        const vector2 c = centreword();
        const double startx = remainderof(nc.remainderx), starty = remainderof(nc.remaindery);
        const cmwrittenpoint from = writtenstart();
        std::string coords = bothwords(dialect::allenbradley);
        double i = c.x, j = c.y;
        if (!settings.absoluteoutput) evenincrement(dialect::allenbradley, startx, starty, coords, i, j);
        else evenoffset(dialect::allenbradley, from, coords, i, j);
        std::string text = (n == 2 ? "G2" : "G3") + coords;
        text += "I" + number(dialect::allenbradley, i) + "J" + number(dialect::allenbradley, j);
        suppress(text, 2);
        return text;
    }
    case 4: case 13: case 14: case 17: case 40: case 46: case 75: case 76: case 93: case 94:
        return "G" + inttext(n);
    case 41:
    case 42:
        return "G" + inttext(n) + kerfd();
    case 92:
    case 98: {
        if (!settings.absoluteoutput) return {};
        const std::string g = nc.controlsettings.switchvalues[10] > 0 ? "G" + inttext(static_cast<long long>(nc.controlsettings.switchvalues[10])) : "G" + inttext(n);
        return g + "X" + number(dialect::allenbradley, core.penpos.x) + "Y" + number(dialect::allenbradley, core.penpos.y);
    }
    default:
        gwarning(n, msg(177, 120, "G FUNCTION "));
        return {};
    }
}

void abword() {
    const std::string& letter = nc.motionword;
    uis.strreg2.clear();
    const struct {
        const char* letter;
        double value;
    } registers[] = {{"A", nc.abregistera}, {"B", nc.abregisterb}, {"C", nc.abregisterc}, {"V", nc.abregisterv}, {"W", nc.abregisterw},
                     {"Q", static_cast<double>(nc.abregisterq)}, {"R", static_cast<double>(nc.abregisterr)},
                     {"S", static_cast<double>(nc.abregisters)}, {"T", static_cast<double>(nc.abregistert)}};
    if (letter == "G") {
        uis.strreg2 = abgblock();
        if (!uis.strreg2.empty()) nc.lastmotionword = "G";
        return;
    }
    if (letter == "F") {
        uis.strreg2 = feedtext();
        return;
    }
    if (letter == "M") {
        if (!droppedm()) uis.strreg2 = "M" + inttext(nc.codenumber);
        return;
    }
    if (letter == "N") {
        uis.strreg2 = "N" + inttext(nc.blocknumber);
        return;
    }
    if (letter == "D") {
        uis.strreg2 = "D";
        if (nc.motionnumber >= 40 && nc.motionnumber <= 42) uis.strreg2 += "G" + inttext(nc.motionnumber);
        uis.strreg2 += kerfd();
        return;
    }
    if (letter == "(") return;
    for (const auto& r : registers)
        if (letter == r.letter) {
            uis.strreg2 = letter + nodblank(r.value);
            return;
        }
    addresswarning(msg(177, 128, "ADDRESS FOR NEST ") + letter);
}

// ---------------------------------------------------------------- Dynapath

std::string dynacoords() {
    std::string text;
    if (settings.absoluteoutput) {
        nc.ncposition.x += core.preg.x;
        nc.ncposition.y += core.preg.y;
        return "X" + absoluteword(static_cast<double>(nc.ncposition.x) - nc.ncorigin.x, nc.remainderx, formof(dialect::dynapath)).text + "Y" +
               absoluteword(static_cast<double>(nc.ncposition.y) - nc.ncorigin.y, nc.remaindery, formof(dialect::dynapath)).text;
    }
    const ncwordtext x = incrementword(core.preg.x, nc.remainderx, nc.ncposition.x, formof(dialect::dynapath));
    if (std::fabs(x.value) > core.tolerance) text += "X" + x.text + "/";
    const ncwordtext y = incrementword(core.preg.y, nc.remaindery, nc.ncposition.y, formof(dialect::dynapath));
    if (std::fabs(y.value) > core.tolerance) text += "Y" + y.text + "/";
    return text;
}

std::string dynagword() {
    const int16_t n = nc.motionnumber;
    if (n < 0) {
        nc.motionnumber = modalmotion();
        return {};
    }
    switch (n) {
    case 0:
    case 1:
        // Mode 0 positions the torch, mode 1 cuts.
        nc.blocktype = static_cast<int16_t>(n);
        return dynacoords();
    case 2:
    case 3: {
        if (std::fabs(core.preg.x) < nc.zerostep && std::fabs(core.preg.y) < nc.zerostep) core.preg = {0, 0};
        const vector2 start = nc.ncposition;
        const vector2 offset = centrefromwritten();
        const double startx = remainderof(nc.remainderx), starty = remainderof(nc.remaindery);
        const cmwrittenpoint from = writtenstart();
        std::string text = dynacoords();
        double i = offset.x, j = offset.y;
        if (settings.absoluteoutput) {
            i = core.qreg.x + start.x - nc.ncorigin.x;
            j = core.qreg.y + start.y - nc.ncorigin.y;
            evenposition(dialect::dynapath, from, text, i, j);
        } else {
            evenincrement(dialect::dynapath, startx, starty, text, i, j);
        }
        // An incremental centre is closed by "/": without it the controller reads a position.
        const char* mark = settings.absoluteoutput ? "" : "/";
        text += "I" + number(dialect::dynapath, i) + mark + "J" + number(dialect::dynapath, j) + mark;
        nc.blocktype = 2;
        return text + (n == 2 ? "D0" : "D1");
    }
    case 4:
        if (nc.dwelltime < core.tolerance) {
            core.statusflag = 1;
            return {};
        }
        return "L" + nodblank(nc.dwelltime);
    case 6:
        if (!settings.absoluteoutput) return {};
        nc.blocktype = 0;
        return "X" + number(dialect::dynapath, core.penpos.x) + "Y" + number(dialect::dynapath, core.penpos.y) + "G6";
    default:
        gwarning(n, msg(177, 127, "G function"));
        return {};
    }
}

void dynaword() {
    const std::string& letter = nc.motionword;
    uis.strreg2.clear();
    if (letter == "G") {
        uis.strreg2 = dynagword();
        if (!uis.strreg2.empty()) nc.lastmotionword = "G";
    } else if (letter == "C") {
        uis.strreg2 = nc.motionnumber == 0 ? "C0" : nc.motionnumber == 1 ? "C1" : "C2";
    } else if (letter == "F") {
        if (std::fabs(nc.feedrate - nc.lastfeed) >= core.tolerance) {
            const double kept = core.realreg;
            core.realreg = nc.feedrate / settings.ncfactor;
            realtostr(settings.decimalplaces);
            core.realreg = kept;
            uis.strreg2 = "F" + core.strreg;
            if (uis.strreg2.find('.') == std::string::npos) uis.strreg2 += ".";
        }
    } else if (letter == "M") {
        if (nc.codenumber == 98 || nc.codenumber == 99) {
            // A subroutine call cannot stand in a nest program: shown, not written.
            core.qntext = "? WARNING " + msg(177, 121, "subroutine call in nest");
            showerrormsg();
        } else if (!(nc.nestprogram && nc.codenumber == 2)) {
            uis.strreg2 = "M" + inttext(nc.codenumber);
        }
    } else if (letter == "T") {
        uis.strreg2 = "T" + formatzeronum(nc.toolnumber, 4);
    } else if (letter == "N") {
        uis.strreg2 = "N" + inttext(nc.blocknumber);
    } else if (letter != "(") {
        addresswarning(msg(177, 126, "Address for nest output") + letter + "--");
    }
}

// ---------------------------------------------------------------- shared frame

void buildword(dialect d) {
    core.statusflag = 0;
    if (nc.movekind == 5) nc.motionnumber = core.ic == -1 ? 2 : 3;
    switch (d) {
    case dialect::cm: cmword(); break;
    case dialect::allenbradley: abword(); break;
    case dialect::dynapath: dynaword(); break;
    case dialect::fichep:
        uis.strreg2.clear();
        // Positions count from where the program started. The builder keeps its own count:
        // the generator moves `ncposition` to the first pierce without a move, and positions
        // taken from it sent the first cut from the program's start to the drawing's frame.
        if (nc.movekind == 2 && std::hypot(core.preg.x, core.preg.y) > core.tolerance) {
            nc.ncposition.x += core.preg.x;
            nc.ncposition.y += core.preg.y;
            nc.fichepx += core.preg.x;
            nc.fichepy += core.preg.y;
            uis.strreg2 = "X" + number(d, nc.fichepx) + " TR" + number(d, nc.fichepy);
        }
        break;
    }
}

void writeblock() {
    if (!uis.strreg2.empty()) ncoutputstep(4);
    nc.lastmotionnumber = nc.motionword == "G" ? nc.motionnumber : int16_t{-99};
}

bool badmove() { return !std::isfinite(core.preg.x) || !std::isfinite(core.preg.y) || !std::isfinite(core.qreg.x) || !std::isfinite(core.qreg.y); }

void step3(dialect d) {
    if (badmove()) return;
    if (d == dialect::dynapath) {
        if (nc.movekind == 2 && !settings.absoluteoutput && std::hypot(core.preg.x, core.preg.y) < core.tolerance) {
            carryshortmove();
            return;
        }
        if (nc.movekind == 5 && std::hypot(core.qreg.x, core.qreg.y) < core.tolerance) return;
    }
    if (d != dialect::fichep && core.cadmode == 0) scalemove();
    buildword(d);
    if (core.statusflag != 0) {
        core.statusflag = 0;
    } else if (!nc.nestprogram || nc.ncoutputactive == 1) {
        if (d == dialect::fichep) {
            if (!uis.strreg2.empty()) ncoutputstep(4);
        } else {
            writeblock();
        }
    }
    if (nc.moveprocess != 0) nc.lastmoveprocess = nc.moveprocess;
}

void reset(dialect d, int16_t step) {
    const int16_t zerodecimals = d == dialect::cm && settings.inchoutput ? 2 : 1;
    builderreset(zerodecimals);
    nc.fichepx = nc.fichepy = 0;
    if (d == dialect::allenbradley) nc.knifeset = 0;
    if (d == dialect::dynapath && step == 0) nc.preheatasked = 0;
    ncoutputstep(step);
}

template <dialect d>
void start(int16_t step) { reset(d, step); }
template <dialect d>
void move() { step3(d); }
template <dialect d>
void moveword() {
    buildword(d);
    core.qntext = uis.strreg2;
}
// A FICHEP word is the position line still pending.
void pendingline() { core.qntext = uis.strreg2; }

const buildsteps cmsteps = {start<dialect::cm>, textstepifany, move<dialect::cm>, moveword<dialect::cm>, 5, " BUILDU"};
const buildsteps absteps = {start<dialect::allenbradley>, textstepifany, move<dialect::allenbradley>, moveword<dialect::allenbradley>, 5, " BUILDU"};
const buildsteps dynapathsteps = {start<dialect::dynapath>, textstepifany, move<dialect::dynapath>, moveword<dialect::dynapath>, 5, " BUILD"};
const buildsteps fichepsteps = {start<dialect::fichep>, textstepifany, move<dialect::fichep>, pendingline, 5, " BUILD"};

}  // namespace

void buildcm(int16_t& step) { runbuildstep(cmsteps, step); }
void buildallenbradley(int16_t& step) { runbuildstep(absteps, step); }
void builddynapath(int16_t& step) { runbuildstep(dynapathsteps, step); }
void buildfichep(int16_t& step) { runbuildstep(fichepsteps, step); }

}  // namespace cnc
