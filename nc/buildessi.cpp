// The builder of the ESSI controllers: one incremental motion of signed whole words, or one
// numbered function code with its value, per line.
#include <cmath>

#include "config/config.h"
#include "config/controltraits.h"
#include "core/core.h"
#include "nc/nc.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "nc/movehelpers.h"
#include "nc/arcwords.h"
#include "nctools/nctoolsstate.h"

namespace cnc {

namespace {

// Full circles and chords closer than this are taken as closed, mm.
constexpr float closedcircle = 0.15f;

double wordunits() { return (settings.inchoutput || writeshundredths(settings.currentcontrol)) ? 100.0 : 10.0; }

// One signed word of `value` mm; gives the distance it moves in mm.
double essiword(double value, std::string& line) {
    if (!std::isfinite(value)) value = 0;
    // Single precision as the machine's own unit arithmetic: 0.05 mm is exactly half a tenth.
    const float v = static_cast<float>(value) / settings.ncfactor * static_cast<float>(wordunits());
    // The sign is written before the size is known, so a word that rounds to nothing is still a
    // lone sign and keeps its place in the line.
    line += v < 0 ? "-" : "+";
    if (std::fabs(v) <= 0.5) return 0;
    double n = std::floor(std::fabs(static_cast<double>(v)) + 0.5);
    // The cap bounds the number of digits. The distance returned below then comes from the capped
    // count, so it still matches what was written.
    if (n > 2e9) n = 2e9;
    line += inttext(static_cast<long long>(n));
    // Callers subtract this signed distance from what they wanted; the difference is the remainder
    // for the next word.
    return (v < 0 ? -n : n) / wordunits() * settings.ncfactor;
}

// The incremental word of one axis with the remainder of the words before.
void axisword(double increment, double& remainder, float& position, std::string& line) {
    if (!std::isfinite(remainder)) remainder = 0;
    // Rounding errors do not add up over many moves. Two increments of 0.04 mm in tenths give +,
    // then +1 from 0.04 + 0.04, and leave a remainder of -0.02 mm. The position advances by the
    // exact increment, not by the word.
    const double wanted = increment + remainder;
    remainder = wanted - essiword(wanted, line);
    position = static_cast<float>(position + increment);
}

// The fraction is cut off, so callers add 0.5 first where they want rounding.
std::string digits(double v) { return inttext(static_cast<long long>(v)); }

// The text goes through core.qntext, which buildmove overwrites with the finished line afterwards.
void radiusmessage(double r, double limit) {
    core.qntext = "#" + strsingle(static_cast<float>(core.NL)) + msg(177, 123, " Radius ") + strsingle(static_cast<float>(r / settings.ncfactor)) + "> " +
             strsingle(static_cast<float>(limit / settings.ncfactor)) + msg(177, 124, ".. Truncating");
    showerrormsg();
    waitsecs(1);
}

void buildmove() {
    core.qntext.clear();
    // The offset is taken before any word is built, while the remainders still belong to the start
    // of this move.
    const vector2 offset = centrefromwritten();
    const double chord = std::hypot(core.preg.x, core.preg.y);
    // A straight move below the tolerance gives no line: the flag tells buildessistep3 to skip the
    // output.
    if (nc.movekind == 2 && chord < core.tolerance) {
        carryshortmove();
        core.statusflag = 1;
        return;
    }
    if (nc.movekind == 5 && chord < closedcircle) {
        // A full circle closes on its start: the words are zero, the offset waits.
        carryshortmove();
        core.preg = {0, 0};
    }
    std::string line;
    // A setting below the tolerance counts as not set, and 99000 mm takes its place.
    const double limit = settings.maxarcradius < core.tolerance ? 99000.0 : static_cast<double>(settings.maxarcradius);
    const double r = std::hypot(core.qreg.x, core.qreg.y);
    if (nc.movekind == 5 && r < limit && (core.preg.x != 0 || core.preg.y != 0)) {
        // An arc's end and centre are rounded together, so that both ends lie on one circle.
        const double startx = std::isfinite(nc.remainderx) ? nc.remainderx : 0.0, starty = std::isfinite(nc.remaindery) ? nc.remaindery : 0.0;
        // The end as seen from the written start: the exact increment plus what the earlier words
        // left over.
        const double wx = core.preg.x + startx, wy = core.preg.y + starty;
        // The first rounding is a trial. Its text is dropped and only the distances go to
        // arcwordsofcut, together with the exact values and the size of one word unit in mm.
        std::string scratch;
        const arcwords plain{essiword(wx, scratch), essiword(wy, scratch), essiword(offset.x, scratch), essiword(offset.y, scratch)};
        const arcwords even = arcwordsofcut(plain, wx, wy, offset.x, offset.y, settings.ncfactor / wordunits(), static_cast<double>(nc.ncposition.x) + core.preg.x,
                                                  static_cast<double>(nc.ncposition.y) + core.preg.y);
        essiword(even.ex, line);
        essiword(even.ey, line);
        // The remainders must come from the words really written, not from the trial ones, or the
        // next move would start from the wrong place.
        nc.remainderx = wx - even.ex;
        nc.remaindery = wy - even.ey;
        nc.ncposition.x = static_cast<float>(nc.ncposition.x + core.preg.x);
        nc.ncposition.y = static_cast<float>(nc.ncposition.y + core.preg.y);
        essiword(even.i, line);
        essiword(even.j, line);
        // The line ends with the direction: X end, Y end, X centre, Y centre, then + for core.ic 1
        // and - otherwise.
        line += core.ic == 1 ? "+" : "-";
        core.qntext = line;
        return;
    }
    axisword(core.preg.x, nc.remainderx, nc.ncposition.x, line);
    axisword(core.preg.y, nc.remaindery, nc.ncposition.y, line);
    if (nc.movekind == 5) {
        // At or past the limit the line keeps its two end words alone, the same form a straight
        // move has.
        if (r >= limit) {
            radiusmessage(r, limit);
        } else {
            essiword(offset.x, line);
            essiword(offset.y, line);
            line += core.ic == 1 ? "+" : "-";
        }
    }
    core.qntext = line;
}

// The result is left in core.qntext. A set status flag means that this code gives no line at all.
void buildcode() {
    core.qntext.clear();
    const int16_t c = nc.codenumber;
    const std::string code = inttext(c);
    if (c >= 21 && c <= 28) {
        core.statusflag = 1;
        return;
    }
    switch (c) {
    case 31:
        core.qntext = code;
        // A negative value loses its sign: the machine takes the digits.
        if (nc.wordsecond != 0) core.qntext += "+" + strsingle(static_cast<float>(nc.wordsecond)).substr(1);
        return;
    case 39: {
        // An unchanged feed is not repeated.
        if (std::fabs(nc.feedrate - nc.lastfeed) < core.tolerance) {
            core.statusflag = 1;
            return;
        }
        core.qntext = code;
        // Laser feeds pass 32767 mm/min: the whole number comes from the full value.
        const int32_t feed = cint32(nc.feedrate);
        if (feed >= 2) core.qntext += "+" + inttext(feed);
        return;
    }
    case 41: {
        core.qntext = code;
        // Tenths, rounded: 1.26 gives 13. A result of 1 or less leaves the code without a value.
        const double v = std::trunc(10.0 * nc.essicodevalue + 0.5);
        if (std::isfinite(v) && v > 1) core.qntext += "+" + digits(v);
        return;
    }
    case 140:
        // An unset factor becomes 100 in the shared state too, so the comparison with the last
        // written factor sees the same number.
        if (nc.feedfactor < core.tolerance) nc.feedfactor = 100;
        if (std::fabs(nc.feedfactor - nc.lastfeedfactor) < core.tolerance) {
            core.statusflag = 1;
            return;
        }
        core.qntext = code + "+" + digits(std::trunc(nc.feedfactor));
        nc.lastfeedfactor = nc.feedfactor;
        return;
    case 225:
        if (core.textheight < core.tolerance) core.textheight = 30;
        core.qntext = code;
        if (core.textheight > 1) core.qntext += "+" + digits(std::trunc(core.textheight));
        return;
    case 226: {
        double a = core.textangle;
        if (!std::isfinite(a)) a = 0;
        // The angle is brought into one positive turn and written in hundredths of a degree: a
        // quarter turn backwards becomes 270 degrees, so the line is 226+27000.
        a = std::fmod(a, 2 * core.pi);
        if (a < 0) a += 2 * core.pi;
        core.qntext = code + "+" + digits(std::trunc(a * 180 / core.pi * 100 + 0.5));
        return;
    }
    default:
        core.qntext = code;
        return;
    }
}

void build() {
    // Cleared first, so that a flag from an earlier request cannot suppress this line.
    core.statusflag = 0;
    if (nc.movekind == 2 || nc.movekind == 5) buildmove();
    else buildcode();
}

void buildessistep3() {
    if (!std::isfinite(core.preg.x) || !std::isfinite(core.preg.y) || !std::isfinite(core.qreg.x) || !std::isfinite(core.qreg.y)) return;
    // scalemove changes the shared registers, so the unscaled move is kept and put back after the
    // build.
    const vector2 keptp = core.preg, keptq = core.qreg;
    const bool scaling = nctools.expanding != 0;
    if (scaling && core.cadmode == 0) scalemove();
    // With this switch a closed circle is written as two half circles. For a centre at (10, 0) the
    // first half ends opposite the start at (20, 0); the second goes back by (-20, 0) around (-10,
    // 0) and is built by the common path below.
    if (nc.controlsettings.switchvalues[3] > 0 && nc.movekind == 5 && std::hypot(core.preg.x, core.preg.y) < closedcircle) {
        const vector2 q = core.qreg;
        core.preg = {2 * q.x, 2 * q.y};
        build();
        uis.strreg2 = core.qntext;
        if (!uis.strreg2.empty() && !(nc.nestprogram && !nc.ncoutputactive)) ncoutputstep(4);
        core.preg = {-2 * q.x, -2 * q.y};
        core.qreg = {-q.x, -q.y};
    }
    build();
    if (scaling) {
        core.preg = keptp;
        core.qreg = keptq;
    }
    // The flag is used up here, so it does not reach the next request.
    if (core.statusflag != 0) {
        core.statusflag = 0;
    } else if (!(nc.nestprogram && !nc.ncoutputactive) && !core.qntext.empty()) {
        uis.strreg2 = core.qntext;
        ncoutputstep(4);
    }
    if (nc.moveprocess != 0) nc.lastmoveprocess = nc.moveprocess;
}

void buildessistart(int16_t step) {
    if (step == 0 && settings.decimalplaces < 0) settings.decimalplaces = settings.inchoutput ? 2 : 1;
    // A new start must not inherit the rounding left over from the last program.
    nc.remainderx = nc.remaindery = 0;
    ncoutputstep(step);
}

// The third step writes its line itself, while build leaves the text in core.qntext for whoever
// asked.
const buildsteps buildessisteps = {buildessistart, textstepifany, buildessistep3, build, 8, " BUILD"};

}  // namespace

void buildessi(int16_t& step) { runbuildstep(buildessisteps, step); }

}  // namespace cnc
