// The builder of the word-address controllers that need no dialect of their own: one address
// word per request, assembled into a block and written.
#include <cmath>

#include "config/config.h"
#include "config/controltraits.h"
#include "core/core.h"
#include "nc/nc.h"
#include "ui/ui.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "nc/movehelpers.h"
#include "nc/arcwords.h"

namespace cnc {

namespace {

bool buildwordaddresss13() { return nc.controlsettings.switchvalues[13] != 0; }
bool buildwordaddresstwodigitg() { return nc.controlsettings.switchvalues[14] != 0; }

// Read afresh from the settings for each word, so a change of decimals or units applies to the
// next one. Whole units need both a unit count and the integer switch.
ncnumberform form() {
    ncnumberform f;
    f.decimals = settings.decimalplaces;
    f.padded = buildwordaddresss13();
    f.integerunits = settings.ncunitsper > 0 && settings.ncintegerout > 0;
    return f;
}

std::string buildwordaddressnumber(double v) { return nctext(v, form()).text; }

// One word of the form, in mm.
double buildwordaddresswordmm() {
    // The size of the smallest step a word can express: 0.001 at 3 decimals and factor 1.
    // arcwordsofcut uses it as the grid for arc ends and centres.
    const ncnumberform f = form();
    const double scale = settings.ncfactor;
    if (f.integerunits) return scale / settings.ncunitsper;
    const int places = f.decimals < 0 ? 0 : f.decimals > 9 ? 9 : f.decimals;
    return scale / std::pow(10.0, places);
}

std::string secondletter() { return settings.gecontroller ? "Z" : "Y"; }

// With the two-digit switch, 0 to 4 get a leading zero, so 1 gives G01. buildwordaddresssuppress
// relies on these lengths when it cuts the G away.
std::string gnumber(int16_t n) { return (buildwordaddresstwodigitg() && n >= 0 && n <= 4 ? "G0" : "G") + inttext(n); }

// A word is built while the output is inactive only where the dialect asks for it.
bool buildswhileinactive() { return buildsinactive(settings.currentcontrol); }

// With inactive output the collected block is thrown away, not kept for later.
void buildwordaddresswriteblock() {
    if (nc.ncoutputactive == 1 && !nc.wordblock.empty()) {
        uis.strreg2 = nc.wordblock;
        ncoutputstep(4);
    }
    nc.wordblock.clear();
}

// Advances nc.ncposition and the remainders as it builds, so it must run once per move, and
// anything needed from the start point has to be saved beforehand.
std::string buildwordaddresscoordinatewords() {
    std::string text;
    if (settings.absoluteoutput) {
        nc.ncposition.x += core.preg.x;
        nc.ncposition.y += core.preg.y;
        text = "X" + absoluteword(static_cast<double>(nc.ncposition.x) - nc.ncorigin.x, nc.remainderx, form()).text + secondletter() +
               absoluteword(static_cast<double>(nc.ncposition.y) - nc.ncorigin.y, nc.remaindery, form()).text;
        return text;
    }
    const ncwordtext x = incrementword(core.preg.x, nc.remainderx, nc.ncposition.x, form());
    // An axis whose written value is zero is left out unless both axes are demanded. Its movement
    // is not lost: at 3 decimals a step of 0.0003 stays in the remainder for the next move.
    if (std::fabs(x.value) > core.tolerance || nc.bothaxes) text += "X" + x.text;
    const ncwordtext y = incrementword(core.preg.y, nc.remaindery, nc.ncposition.y, form());
    if (std::fabs(y.value) > core.tolerance || nc.bothaxes) text += secondletter() + y.text;
    return text;
}

// The coordinate words of an arc's end `w` (on the word grid, seen from the written start) in
// place of the rounded exact end (wx, wy): the remainders keep the difference for the moves
// after it, and the position is the exact end as before.
std::string buildwordaddressendwords(const arcwords& w, double wx, double wy, vector2 buildwordaddressstart, double startx, double starty) {
    nc.remainderx = wx - w.ex;
    nc.remaindery = wy - w.ey;
    if (settings.absoluteoutput) {
        // Exact start less its remainder is the written start, and the grid end is added to that.
        // With origin 0, a start at 5.0003 with remainder 0.0003 and an end of 4 gives 9.
        const double ax = static_cast<double>(buildwordaddressstart.x) - nc.ncorigin.x - startx + w.ex, ay = static_cast<double>(buildwordaddressstart.y) - nc.ncorigin.y - starty + w.ey;
        return "X" + nctext(ax, form()).text + secondletter() + nctext(ay, form()).text;
    }
    std::string text;
    if (std::fabs(w.ex) > core.tolerance || nc.bothaxes) text += "X" + nctext(w.ex, form()).text;
    if (std::fabs(w.ey) > core.tolerance || nc.bothaxes) text += secondletter() + nctext(w.ey, form()).text;
    return text;
}

// Drops a G code that repeats the previous one, so "G1X5Y2" becomes "X5Y2". Switch 5 turns this
// off, and some control types always repeat G0.
void buildwordaddresssuppress(std::string& text, int16_t n) {
    if (nc.controlsettings.switchvalues[5] != 0) return;
    if (repeatsg0(settings.currentcontrol) && n == 0) return;
    if (text.size() > 2 && nc.motionword == nc.lastmotionword && n == nc.lastmotionnumber) {
        // Cuts two characters for a form like G1 and three for G01.
        const std::size_t g = (n < 10 && !buildwordaddresstwodigitg()) ? 2 : 3;
        text.erase(0, std::min(g, text.size()));
    }
}

// Turns the knife to the direction of the coming line. It has to run before the coordinate words,
// so that the turn is output ahead of the move.
void knifeline() {
    const double heading = std::atan2(core.preg.y, core.preg.x);
    double turn = heading - (nc.knifeset ? nc.knifeheading : 0.0);
    double turn2pi = std::fmod(turn, 2 * core.pi);
    if (turn2pi < 0) turn2pi += 2 * core.pi;
    // The stored heading is left alone here, so small changes of direction add up against the last
    // turn made until they count.
    if (turn2pi < core.tolerance) return;
    // Brings the turn into -180 to 180 degrees to take the short way: from a heading of 170 to
    // -170 the difference is -340, and the result is 20.
    double signed_ = std::fmod(turn + core.pi, 2 * core.pi);
    if (signed_ < 0) signed_ += 2 * core.pi;
    core.anglereg = static_cast<float>(signed_ - core.pi);
    nc.ncfunction = "KNIFE LINE";
    ncoutputstep(2);
    nc.knifeheading = static_cast<float>(heading);
    nc.knifeset = 1;
}

// The knife follows the tangent, which is the radius direction plus or minus a quarter turn. A
// counterclockwise arc from (0, 0) about (0, 1) to (1, 1) starts at heading 0, sweeps 90 degrees
// and ends at heading 90.
void knifearc() {
    const double dir = core.ic == -1 ? -1.0 : 1.0;
    const bool closed = std::hypot(core.preg.x, core.preg.y) < core.widetolerance;
    const double buildwordaddressstart = std::atan2(-core.qreg.y, -core.qreg.x);
    const double end = std::atan2(core.preg.y - core.qreg.y, core.preg.x - core.qreg.x);
    const double startvalue = buildwordaddressstart + dir * core.pi / 2;
    const double endvalue = end + dir * core.pi / 2;
    double sweep = end - buildwordaddressstart;
    // atan2 jumps at 180 degrees, so the sweep is given the sign of the direction:
    // counterclockwise from 170 to -170 is -340 at first and becomes 20.
    if (dir > 0 && sweep <= 0) sweep += 2 * core.pi;
    if (dir < 0 && sweep >= 0) sweep -= 2 * core.pi;
    if (closed) {
        // On a full circle the register carries the start heading instead of the sweep, and the
        // knife ends at the heading it began with.
        core.anglereg = static_cast<float>(startvalue);
        nc.knifeheading = static_cast<float>(startvalue);
    } else {
        core.anglereg = static_cast<float>(sweep);
        nc.knifeheading = static_cast<float>(endvalue);
    }
    nc.ncfunction = "KNIFE ARC";
    ncoutputstep(2);
    nc.knifeset = 1;
}

void buildwordaddressgwarning(int16_t n) {
    core.qntext = msg(177, 120, "G FUNCTION ") + strsingle(static_cast<float>(n));
    showerrormsg();
}

// Builds the word that sets the origin to the pen position. Incremental output and routers get
// none. A positive switch 10 supplies the G number and takes precedence over the choice by control
// type.
std::string originword(int16_t n) {
    const int16_t t = settings.currentcontrol;
    if (!settings.absoluteoutput || isrouter(t)) return {};
    std::string text;
    if (nc.controlsettings.switchvalues[10] > 0) {
        text = "G" + inttext(static_cast<long long>(nc.controlsettings.switchvalues[10]));
    } else if (hasg92origin(t)) {
        if (n == 50) return {};
        text = n == 92 ? "G92" : "G98";
    } else {
        text = "G50";
    }
    return text + "X" + buildwordaddressnumber(core.penpos.x) + secondletter() + buildwordaddressnumber(core.penpos.y);
}

// Turns nc.motionnumber into the text of a G word. An empty result means there is nothing to
// append, either because the number was output as a named function or because it does not apply.
std::string buildwordaddressgword() {
    int16_t n = nc.motionnumber;
    // A negative number stands for the modal motion and is replaced in nc.motionnumber too, so
    // later comparisons see the real one.
    if (n < 0) n = nc.motionnumber = nc.modalmotion;
    switch (n) {
    case 0:
    case 1: {
        if (nc.controlsettings.foammode) knifeline();
        std::string text = gnumber(n) + buildwordaddresscoordinatewords();
        buildwordaddresssuppress(text, n);
        return text;
    }
    case 2:
    case 3: {
        if (nc.controlsettings.foammode) knifearc();
        // The direction comes from core.ic, not from the requested 2 or 3, and is stored back.
        n = nc.motionnumber = core.ic == -1 ? 2 : 3;
        // Start position, start remainders and centre are taken now, because the coordinate words
        // on the next lines move all of this on to the arc's end.
        const vector2 buildwordaddressstart = nc.ncposition;
        const double startx = std::isfinite(nc.remainderx) ? nc.remainderx : 0.0, starty = std::isfinite(nc.remaindery) ? nc.remaindery : 0.0;
        const vector2 offset = centrefromwritten();
        std::string text = gnumber(n) + buildwordaddresscoordinatewords();
        double i = offset.x, j = offset.y;
        // This router form gives the centre as an absolute position from the origin. It skips the
        // end and centre matching below, which works with offsets from the written start.
        if (isrouter(settings.currentcontrol) && cfg.abscentrevariant && settings.absoluteoutput) {
            i = core.qreg.x + buildwordaddressstart.x - nc.ncorigin.x;
            j = core.qreg.y + buildwordaddressstart.y - nc.ncorigin.y;
        } else {
            // The exact end and the words' own end and centre, seen from the start as written.
            const double wx = core.preg.x + startx, wy = core.preg.y + starty;
            // Less the new remainder, the end is exactly what the words say, seen from the written
            // start. This holds for absolute and incremental output alike.
            const arcwords plain{wx - nc.remainderx, wy - nc.remaindery, nctext(i, form()).value, nctext(j, form()).value};
            const arcwords even = arcwordsofcut(plain, wx, wy, i, j, buildwordaddresswordmm(), nc.ncposition.x, nc.ncposition.y);
            // The words are rebuilt only if the end moved on the grid. buildwordaddressendwords
            // resets the remainders but leaves the position alone, so the move is not counted
            // twice.
            if (even.ex != plain.ex || even.ey != plain.ey) text = gnumber(n) + buildwordaddressendwords(even, wx, wy, buildwordaddressstart, startx, starty);
            if (even.i != plain.i || even.j != plain.j) i = even.i, j = even.j;
        }
        text += "I" + buildwordaddressnumber(i) + "J" + buildwordaddressnumber(j);
        buildwordaddresssuppress(text, n);
        return text;
    }
    case 4: {
        if (nc.dwelltime < core.tolerance) return {};
        std::string d = dropleadingspace(strsingle(nc.dwelltime));
        // The dwell time always shows a decimal point: 2 becomes "2.0".
        if (d.find('.') == std::string::npos) d += ".0";
        return gnumber(4) + "X" + d;
    }
    case 40:
        // Kerf changes go out as named functions and return no word. Left and right need active
        // output; switching off does not.
        nc.ncfunction = "KERF OFF";
        ncoutputstep(2);
        return {};
    case 41:
    case 42:
        if (nc.ncoutputactive) {
            nc.ncfunction = n == 41 ? "KERF LEFT" : "KERF RIGHT";
            ncoutputstep(2);
        }
        return {};
    case 50:
    case 92:
    case 98:
        return originword(n);
    case 20:
    case 90:
        buildwordaddressgwarning(n);
        return {};
    default:
        return "G" + inttext(n);
    }
}

std::string buildwordaddressfeedword() {
    if (std::fabs(nc.feedrate - nc.lastfeed) < core.tolerance) return {};
    const double v = static_cast<double>(nc.feedrate) / settings.ncfactor;
    if (!std::isfinite(v)) return {};
    std::string text;
    // Inch output always carries a point, so 12 becomes "F12.". Otherwise the fraction is cut, not
    // rounded: 1500.9 gives "F1500".
    if (settings.inchoutput) {
        text = "F" + dropleadingspace(strdouble(v));
        if (text.find('.') == std::string::npos) text += ".";
    } else {
        text = "F" + inttext(static_cast<long long>(std::trunc(v)));
    }
    nc.lastfeed = 0;
    return text;
}

// The word of the request into `strreg2`; false when nothing is to be appended.
void buildwordaddressbuildword() {
    // Builds the word for the letter in nc.motionword, leaves it in uis.strreg2 and appends it to
    // nc.wordblock. A status flag raised on the way prevents the append.
    const std::string letter = nc.motionword;
    core.statusflag = 0;
    uis.strreg2.clear();
    if (letter == "G") {
        uis.strreg2 = buildwordaddressgword();
        nc.lastmotionword = "G";
    } else if (letter == "F") {
        uis.strreg2 = buildwordaddressfeedword();
    } else if (letter == "S") {
        uis.strreg2 = "S" + inttext(nc.sregister);
    } else if (letter == "M") {
        if (nc.codenumber == 98 || nc.codenumber == 99) {
            // A subroutine call cannot stand in a nest program: shown, not written.
            core.qntext = "? WARNING " + msg(177, 121, "subroutine call in nest");
            showerrormsg();
        } else {
            // One-digit M codes get a leading zero: 3 gives M03.
            uis.strreg2 = "M" + (nc.codenumber >= 0 && nc.codenumber < 10 ? "0" + inttext(nc.codenumber) : inttext(nc.codenumber));
        }
    } else if (letter == "T") {
        // These control types take the sheet thickness in place of a tool number, with the
        // fraction cut off: 2.5 gives T2.
        if (toolisthickness(settings.currentcontrol)) uis.strreg2 = "T" + inttext(static_cast<long long>(std::trunc(core.DWG1.thickness)));
        else uis.strreg2 = "T" + dropleadingspace(strsingle(nc.tregister));
    } else if (letter == "N") {
        // A block number opens a block, so what was collected before it is written first. Numbers
        // outside 0 to 9999 give no word.
        buildwordaddresswriteblock();
        if (nc.blocknumber >= 0 && nc.blocknumber <= 9999) uis.strreg2 = "N" + inttext(nc.blocknumber);
    } else if (letter == "O") {
        buildwordaddresswriteblock();
        nextprogramnumber();
        uis.strreg2 = core.strreg;
    } else if (letter == "C") {
        uis.strreg2 = "C" + inttext(nc.sregister);
    } else if (letter == "Q") {
        uis.strreg2 = "Q" + dropleadingspace(strsingle(nc.qregister));
    } else if (letter == "(") {
        uis.strreg2 = core.qntext;
        // A bracketed text leaves the motion state as it was: the early return skips the reset
        // below, so a repeated G code after it can still be dropped.
        nc.motionword = nc.lastmotionword;
        nc.wordblock += uis.strreg2;
        return;
    }
    if (core.statusflag == 0) nc.wordblock += uis.strreg2;
    // Any word other than G resets the number, so the next G code is written in full.
    nc.lastmotionnumber = letter == "G" ? nc.motionnumber : int16_t{-99};
}

// Control type 30: the changed feed, depth and speed before each move.
void depthblock() {
    // Feed, depth and spindle speed go out in a block of their own ahead of the move. Depth and
    // speed are stored as last values once they join the text, so unchanged ones are not repeated.
    std::string text = buildwordaddressfeedword();
    if (std::fabs(nc.zdepth - nc.lastzdepth) >= core.tolerance) {
        std::string z = dropleadingspace(strdouble(nc.zdepth / settings.ncfactor));
        if (z.find('.') == std::string::npos) z += ".";
        text += "G1Z" + z;
        nc.lastzdepth = nc.zdepth;
    }
    if (nc.sregister != nc.lastspindle) {
        text += "S" + inttext(nc.sregister);
        nc.lastspindle = nc.sregister;
    }
    if (!text.empty()) {
        nc.wordblock += text;
        buildwordaddresswriteblock();
    }
}

// The straight piece an arc starts with, as a G word block.
void writechordpiece() {
    // The letter is switched to G only for this piece and then restored, because the caller goes
    // on to build the rest of the arc with it.
    const std::string keptword = nc.motionword;
    nc.motionword = "G";
    buildwordaddressbuildword();
    buildwordaddresswriteblock();
    nc.motionword = keptword;
}

// Filters moves that cannot or need not be written, adjusts the rest, then builds and writes the
// block.
void buildwordaddressstep3() {
    const int16_t t = settings.currentcontrol;
    if (!std::isfinite(core.preg.x) || !std::isfinite(core.preg.y) || !std::isfinite(core.qreg.x) || !std::isfinite(core.qreg.y)) {
        uis.strreg2.clear();
        return;
    }
    // Very short incremental lines are carried into the next move. Absolute output does not need
    // this, as its words come from the full position.
    if (nc.movekind == 2 && !settings.absoluteoutput && std::hypot(core.preg.x, core.preg.y) < 1000 * core.tolerance) {
        carryshortmove();
        uis.strreg2.clear();
        return;
    }
    // An arc whose centre lies on its start has no radius and is skipped.
    if (nc.movekind == 5 && std::hypot(core.qreg.x, core.qreg.y) < core.tolerance) {
        uis.strreg2.clear();
        return;
    }
    const bool active = nc.ncoutputactive == 1 || buildswhileinactive();
    if (!active) return;
    // Switch 2 is the length of a straight lead-in. It applies only to arcs whose start and end
    // lie further apart than that; scalemove is not called for such an arc.
    if (nc.movekind == 5 && nc.motionword == "G" && nc.controlsettings.switchvalues[2] > core.tolerance && nc.controlsettings.switchvalues[2] < std::hypot(core.preg.x, core.preg.y)) {
        arcstartchord(writechordpiece);
    } else if (core.cadmode == 0) {
        scalemove();
    }
    if (buildsinactive(t)) {
        // In a nest program with nc.flushblock set no new word is built; the block already
        // collected is just written or dropped.
        if (!(nc.nestprogram && nc.flushblock)) buildwordaddressbuildword();
        if (!nc.nestprogram || nc.ncoutputactive == 1) buildwordaddresswriteblock();
    } else {
        if (isrouter(t) && nc.motionword == "G" && (nc.movekind == 2 || nc.movekind == 5)) depthblock();
        buildwordaddressbuildword();
        // A word that raised the status flag does not release the block. The flag is then cleared
        // so the fault does not affect the next move.
        if (core.statusflag == 0) buildwordaddresswriteblock();
        core.statusflag = 0;
    }
    if (nc.moveprocess != 0) nc.lastmoveprocess = nc.moveprocess;
}

void buildwordaddressstart(int16_t step) {
    nc.flushblock = 0;
    builderreset(1);
    // A block left over from an earlier program must not run into the new one.
    nc.wordblock.clear();
    if (twodigitgcodes(settings.currentcontrol)) nc.controlsettings.switchvalues[14] = 1;
    if (isrouter(settings.currentcontrol)) {
        // Zero as the last feed and depth makes depthblock write the first non-zero values of the
        // program.
        nc.lastfeed = 0;
        nc.lastzdepth = 0;
    }
    // Comes last, so that the start output already sees the reset state.
    ncoutputstep(step);
}

// The word is built in a block of its own: the block being collected stays as it was.
void buildwordaddressmoveword() {
    const std::string keptblock = nc.wordblock;
    nc.wordblock.clear();
    buildwordaddressbuildword();
    // The answer to a word request is handed back in core.qntext. Position and remainders are put
    // back by the snapshot in runbuildstep, which does not cover the block.
    core.qntext = nc.wordblock;
    nc.wordblock = keptblock;
}

// In order: start, text, move and word functions, the highest step accepted without a message, and
// the suffix of that message.
const buildsteps buildwordaddresssteps = {buildwordaddressstart, textstep, buildwordaddressstep3, buildwordaddressmoveword, 8, " BUILD"};

}  // namespace

void buildwordaddress(int16_t& step) { runbuildstep(buildwordaddresssteps, step); }

}  // namespace cnc
