// The builder of every word-address control type without a dialect of its own: G words with
// X, Y, I, J or three-point arcs, F, M, T, N and P words, dwell, kerf and set-position words,
// the pipe rotary axis and the bevel-head words.
#include <cmath>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/controltraits.h"
#include "core/core.h"
#include "bevel/bevel.h"
#include "exchange/camfile.h"
#include "nc/nc.h"
#include "nc/pipedata.h"
#include "ui/ui.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "nc/movehelpers.h"
#include "nc/arcwords.h"

namespace cnc {

namespace {

// This switch pads the numbers and also forces both axis words, even for an axis that does not
// move.
bool buildgenerics13() { return nc.controlsettings.switchvalues[13] != 0; }
// With this switch G words have two digits, so modalrule has to cut three characters instead of
// two.
bool buildgenerictwodigitg() { return nc.controlsettings.switchvalues[14] != 0; }

// Only the letters a to z change, whatever the locale; it serves the comparisons with controller
// names.
std::string buildgenericupper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The coordinate form of the control type.
ncnumberform coordform(bool inunits = false) {
    // Callers must use the same form for a word and for the value they compare it with, since the
    // rounding follows from these fields. The rotary words ask for `inunits` because their value
    // is an angle and not a length.
    const int16_t t = settings.currentcontrol;
    ncnumberform f;
    f.decimals = writestenths(t) ? int16_t{1} : settings.decimalplaces;  // the controller reads tenths: never more
    f.padded = buildgenerics13();
    f.pointalways = !dropswholepoint(t);
    f.zero = issemicolonfile(t) ? "0" : "0.";
    f.inunits = inunits;
    f.nopoint = writestenths(t);
    return f;
}

std::string word(const std::string& letter, const std::string& text) { return wordseparator() + letter + text; }

bool rotaryapplies() {
    const int16_t t = settings.currentcontrol;
    // Without a pipe diameter an angle cannot be worked out, so Y then stays a length.
    return hasrotaryaxis(t) && nc.rotaryaxis > 0 && nc.pipediameter > core.tolerance;
}

// Y of a pipe as a rotary angle, with the feed correction behind it.
std::string rotaryword() {
    const double r = nc.pipediameter / 2.0;
    // r * k is the length of surface under one degree: a pipe of 100 mm turns one degree for about
    // 0.873 mm of Y.
    const double k = core.pi / 180.0;
    const std::string letter = buildgenericupper(settings.controllername) == "KESTCNC" ? "Y" : "A";
    double da = core.preg.y / (r * k);
    std::string text;
    if (settings.absoluteoutput) {
        double a = (nc.ncposition.y + core.preg.y) / (r * k);
        // An angle of zero is written as 360 when the last one was past 180, so a turn that ends
        // at its start is completed forwards instead of being unwound.
        if (std::fabs(a) < core.tolerance) a = nc.rotarywritten && nc.lastrotary > 180 ? 360 : 0;
        if (std::fabs(a - 360) < core.tolerance) a = 360;
        const ncwordtext w = nctext(a, coordform(true));
        nc.lastrotary = static_cast<float>(w.value);
        nc.rotarywritten = 1;
        // The position is set back from the rounded angle. The rounding error therefore stays in
        // the position, and the next absolute angle corrects it without a remainder.
        nc.ncposition.y = static_cast<float>(w.value * r * k);
        text = word(letter, w.text);
    } else {
        const ncwordtext w = nctext(da, coordform(true));
        nc.ncposition.y = static_cast<float>(nc.ncposition.y + w.value * r * k);
        text = word(letter, w.text);
    }
    // A rapid move takes no feed word.
    if (nc.rapidmode) return text;
    const double px = core.preg.x;
    // The true path on the surface, squared. The feed is scaled by the length in mixed mm and
    // degrees over this path: on a 100 mm pipe a pure turn of 10 mm is 11.46 degrees, so a feed of
    // 1000 is written as about 1146.
    const double d2 = px * px + std::pow(da * core.pi * nc.pipediameter / 360.0, 2);
    if (d2 > 0) {
        const double feed = nc.feedrate * std::sqrt((px * px + da * da) / d2);
        text += "F" + nctext(feed, coordform()).text;
    }
    return text;
}

// X and Y words of the move; `arc` for the arc rules of control type 13.
std::string buildgenericcoordinatewords(bool arc) {
    const int16_t t = settings.currentcontrol;
    std::string text;
    if (settings.absoluteoutput) {
        // The position moves first, because an absolute word names the end of the move, counted
        // from the program origin.
        nc.ncposition.x += core.preg.x;
        text += word("X", absoluteword(static_cast<double>(nc.ncposition.x) - nc.ncorigin.x, nc.remainderx, coordform()).text);
        // rotaryword advances the Y position itself, so this return must come before the Y update
        // or the move would count twice.
        if (rotaryapplies()) return text + rotaryword();
        nc.ncposition.y += core.preg.y;
        text += word("Y", absoluteword(static_cast<double>(nc.ncposition.y) - nc.ncorigin.y, nc.remaindery, coordform()).text);
        return text;
    }
    // Normally an axis whose word rounds to zero is left out. These control types and the switch
    // need both words; some types need them on arcs only.
    const bool always = writesbothaxes(t) || (writesarcaxes(t) && arc) || buildgenerics13();
    // The call updates the remainder and the position even when the word is then dropped, so a
    // tiny step is not lost but carried into a later word.
    ncwordtext x = incrementword(core.preg.x, nc.remainderx, nc.ncposition.x, coordform());
    if (std::fabs(x.value) > core.tolerance || always || exch.pipeoutput) text += word("X", x.text);
    if (rotaryapplies()) return text + rotaryword();
    ncwordtext y = incrementword(core.preg.y, nc.remaindery, nc.ncposition.y, coordform());
    if (std::fabs(y.value) > core.tolerance || always) text += word("Y", y.text);
    return text;
}

// One word of the coordinate form, in mm.
double buildgenericwordmm() {
    const ncnumberform f = coordform();
    const int places = f.decimals < 0 ? 0 : f.decimals > 9 ? 9 : f.decimals;
    // The size of the last decimal in mm: a factor of 25.4 with 3 decimals gives 0.0254 mm. It is
    // the grid on which arcwordsofcut places ends and centres.
    return settings.ncfactor / std::pow(10.0, places);
}

// The coordinate words of an arc's end `w` (on the word grid, seen from the written start) in
// place of the rounded exact end (wx, wy): the remainders keep the difference for the moves
// after it, and the position is the exact end as before.
std::string buildgenericendwords(const arcwords& w, double wx, double wy, vector2 buildgenericstart, double startx, double starty) {
    const int16_t t = settings.currentcontrol;
    // This replaces the remainders that buildgenericcoordinatewords has just stored, since those
    // belong to the words being thrown away.
    nc.remainderx = wx - w.ex;
    nc.remaindery = wy - w.ey;
    if (settings.absoluteoutput) {
        // The exact start less its remainder is the start as written. A start at 10.04 with a
        // remainder of 0.04 was written as 10, so an end of 5 on the grid becomes 15 with the
        // origin at zero.
        const double ax = static_cast<double>(buildgenericstart.x) - nc.ncorigin.x - startx + w.ex, ay = static_cast<double>(buildgenericstart.y) - nc.ncorigin.y - starty + w.ey;
        return word("X", nctext(ax, coordform()).text) + word("Y", nctext(ay, coordform()).text);
    }
    // The same rule for leaving out words as for the words this text replaces, with the arc case
    // included.
    const bool always = writesbothaxes(t) || writesarcaxes(t) || buildgenerics13();
    std::string text;
    if (std::fabs(w.ex) > core.tolerance || always || exch.pipeoutput) text += word("X", nctext(w.ex, coordform()).text);
    if (std::fabs(w.ey) > core.tolerance || always) text += word("Y", nctext(w.ey, coordform()).text);
    return text;
}

// A repeated G word is cut off.
void modalrule(std::string& text, bool arc) {
    const int16_t t = settings.currentcontrol;
    if (repeatsarcg(t) && arc) return;
    if (repeatsgword(t) || nc.controlsettings.switchvalues[5] != 0) return;
    // G1X5 after another G1 becomes X5. A line of another kind sets the last number to -99, so the
    // next G word is then written in full.
    if (nc.motionword == nc.lastmotionword && nc.motionnumber == nc.lastmotionnumber && text.size() > 2)
        text = text.substr(buildgenerictwodigitg() ? 3 : 2);
}

// " Ca=" with the angle of the text being marked, once per text entity.
bool textangleword(std::string& text) {
    // The entity number remembers for which text the angle was written; buildgenericstart clears
    // it for a new program.
    if (processclassof(nc.currentprocess) != 6 || (nc.textangleentity != 0 && nc.textangleentity == core.NL)) return false;
    if (core.NL >= 1 && core.NL <= core.DWG1.NLS && core.DWG1.entities.valid(core.NL) && core.DWG1.entities[core.NL].kind == 3) core.textangle = core.DWG1.entities[core.NL].xc;
    double degrees = roundhalfeven(static_cast<double>(core.textangle) * 180 / core.pi + core.tolerance);
    if (!std::isfinite(degrees)) degrees = 0;
    text += " Ca=" + fixedtext(degrees, 2);
    nc.textangleentity = core.NL;
    return true;
}

std::string bevelwords() {
    const int16_t t = settings.currentcontrol;
    if (!isbevelvaluedialect(t)) return {};
    std::string text;
    // While a text is being marked, its angle takes the place of the bevel words on that line.
    if (textangleword(text)) return text;
    const bool fixedbevel = processclassof(nc.moveprocess) == 3 || processclassof(nc.currentprocess) == 3;
    // The tilt is written on a change or when one of the settings asks for it, and even then only
    // for a bevel process and not on a rapid move.
    if (std::fabs(nc.beveltilt - nc.lastbeveltilt) > core.tolerance || cfg.bevelalways || nc.bevelforce || cfg.versionbevel) {
        if (fixedbevel && nc.motionnumber != 0) {
            const double held = nc.bevelforce ? nc.bevelheld : nc.beveltilt;
            double value = held * 180 / core.pi;
            // In relative form the value is the change since the last written tilt, with its sign
            // turned for a negative tilt: from 20 to 30 degrees gives 10, from -20 to -30 gives 10
            // as well.
            if (cfg.relativebevel && !cfg.versionbevel) value = (held < 0 ? -1 : 1) * (held - nc.lastbeveltilt) * 180 / core.pi;
            if (nc.bevelnegate) value = -value;
            // realtostr works through the shared number register, so its value is borrowed and put
            // back around the call.
            const double kept = core.realreg;
            core.realreg = value;
            realtostr(0);
            core.realreg = kept;
            text += nc.beveltiltword + core.strreg;
            nc.bevelforce = 0;
            // Both fields take the value written, so a forced tilt becomes the current one and is
            // not written again for the next move.
            nc.lastbeveltilt = static_cast<float>(held);
            nc.beveltilt = static_cast<float>(held);
        }
    }
    if (cfg.versionbevel || (settings.weldprepmode >= 2 && settings.weldprepmode <= 4)) {
        bool write = cfg.versionbevel != 0;
        double value = -nc.currentbevelrotation * 180 / core.pi;
        if (!cfg.versionbevel) {
            // Outside the version bevel a rotation is written only for a bevel process whose tilt
            // is more than 0.1 degrees.
            write = fixedbevel && !(nc.autobevel > 0 && settings.weldprepmode < 2) && processclassof(nc.moveprocess) == 3 &&
                    std::fabs(nc.beveltilt) * 180 / core.pi > 0.1;
            value = nc.currentbevelrotation * 180 / core.pi - (rotatesfromy(t) ? 90 : 0);
            if (cfg.relativebevel) value = -(nc.currentbevelrotation - nc.lastbevelrotation) * 180 / core.pi;
        }
        if (write) {
            const double kept = core.realreg;
            core.realreg = value;
            realtostr(1);
            core.realreg = kept;
            text += nc.bevelrotateword + core.strreg;
        }
        // This is stored even when no word was written, so a later relative rotation counts from
        // this move and not from the last word.
        nc.lastbevelrotation = nc.currentbevelrotation;
    }
    return text;
}

std::string gletter() { return buildgenerictwodigitg() ? "G0" : "G"; }

// The X and Y words of `penpos` in absolute form, without the origin.
std::string penposwords() {
    return word("X", nctext(core.penpos.x, coordform()).text) + word("Y", nctext(core.penpos.y, coordform()).text);
}

// The number is only shown. buildgenericgword returns an empty text after it, and an empty text
// writes no line.
void buildgenericgwarning() {
    core.qntext = "? WARNING " + msg(177, 120, "G FUNCTION ") + strsingle(static_cast<float>(nc.motionnumber));
    showerrormsg();
}

// The control type's traits choose the form of the word. Several forms fall back to the bare G
// word when there is no kerf value to give.
std::string kerfword() {
    const int16_t t = settings.currentcontrol;
    const std::string g = nc.motionnumber == 41 ? "G41" : "G42";
    const float kerf = core.DWG1.kerf;
    switch (traitsof(t).kerfword) {
    case kerfwordform::hregister: {
        int h = 1;
        // The remembered H value counts only while a nest program is being written; otherwise
        // register 1 is used. The tolerance keeps a value such as 2.9999 from becoming 2, if it
        // lies within it.
        if (nc.lasthvalue > core.tolerance && nc.ncoutputactive == 1 && nc.nestprogram == 1) h = static_cast<int>(nc.lasthvalue + core.tolerance);
        return g + "H" + inttext(h);
    }
    case kerfwordform::value: {
        const std::string letter = kerfbyk(t) ? "K" : "R";
        if (kerf > core.tolerance) {
            // A whole number gets a point here, so the K or R value always carries one.
            std::string v = valuetext(kerf);
            if (v.find('.') == std::string::npos) v += ".";
            return g + letter + v;
        }
        return kerfbyk(t) ? g : g + "H1";
    }
    case kerfwordform::diameter:
        return g + (valuetext(2.0 * kerf).empty() ? "" : "D" + valuetext(2.0 * kerf));
    case kerfwordform::rapid:
        // The compensation word is joined with a rapid move, so the coordinates of the current
        // move are used up in this block.
        if (cfg.compensationrapid && settings.absoluteoutput) return g + "G0" + buildgenericcoordinatewords(false);
        return g;
    case kerfwordform::plain:
        return g;
    }
    return g;
}

std::string g55word() {
    const int16_t t = settings.currentcontrol;
    if (!writesg55variables(t)) return {};
    const int32_t k = nc.programnumber;
    // The numbers 1 to 119 are accepted. The variable is read at k but written as k - 1: number 42
    // gives G55V41.
    if (k < 1 || k >= 120) return {};
    std::string v;
    for (char c : strsingle(nc.readvariables[static_cast<std::size_t>(k)]))
        if (c != ' ') v += c;
    // Variables 41 to 43 are written as whole numbers with the fraction cut off; for the others a
    // missing point is added.
    if (k - 1 >= 41 && k - 1 <= 43) {
        const std::size_t point = v.find('.');
        if (point != std::string::npos) v.erase(point);
    } else if (v.find('.') == std::string::npos) {
        v += ".";
    }
    return "G55V" + inttext(k - 1) + "A" + v;
}

// An arc on a pipe: straight steps of about `pipestep` along it, all but the last written.
std::string rotaryarc() {
    // Past this many steps an arc is cut coarser rather than written for ever.
    constexpr double steplimit = 10000;
    // Copies are needed because the loop puts each short step into core.preg.
    const vector2 p = core.preg, q = core.qreg;
    const double r = std::hypot(q.x, q.y);
    // Angles are seen from the centre. The move starts at the origin of these coordinates, so the
    // start lies in the direction of -q.
    const double a0 = std::atan2(-q.y, -q.x);
    double sweep = std::atan2(p.y - q.y, p.x - q.x) - a0;
    // atan2 gives an angle without regard to direction. A sweep of the wrong sign, or near zero,
    // gets a full turn, so an arc that closes on its start becomes a whole circle and not an empty
    // move.
    if (core.ic == 1 && sweep <= core.angletolerance) sweep += 2 * core.pi;
    if (core.ic != 1 && sweep >= -core.angletolerance) sweep -= 2 * core.pi;
    if (nc.pipestep < core.tolerance) nc.pipestep = 1;
    // The step count is rounded, with at least one step: a full circle of radius 50 with a step of
    // 1 mm gives 314 pieces.
    const double n = std::min(steplimit, std::max(1.0, std::floor(std::fabs(sweep * r) / nc.pipestep + 0.5)));
    const int16_t kept = nc.motionnumber;
    vector2 reached{};
    std::string text;
    for (int i = 1; i <= static_cast<int>(n); ++i) {
        const double a = a0 + i * (sweep / n);
        const vector2 point{static_cast<float>(q.x + r * std::cos(a)), static_cast<float>(q.y + r * std::sin(a))};
        // Each increment is taken from the point reached before, so the rounding of single steps
        // does not grow along the arc.
        core.preg = {point.x - reached.x, point.y - reached.y};
        reached = point;
        nc.motionnumber = 1;
        text = gletter() + "1" + buildgenericcoordinatewords(false);
        modalrule(text, false);
        // The last piece goes back to the caller, which adds it to the normal output path like any
        // other word.
        if (i < static_cast<int>(n)) {
            uis.strreg2 = text;
            if (!uis.strreg2.empty() && !(nc.nestprogram && nc.ncoutputactive != 1)) ncoutputstep(4);
            // Set by hand because these lines bypass buildgenericwriteline; without it modalrule
            // could not drop the G1 of the following pieces.
            nc.lastmotionword = "G";
            nc.lastmotionnumber = 1;
        }
    }
    // The pieces were numbered as straight moves. The request itself is still an arc for the code
    // that follows.
    nc.motionnumber = kept;
    return text;
}

std::string buildgenericgword() {
    const int16_t t = settings.currentcontrol;
    const int16_t n = nc.motionnumber;
    // A negative number stands for no G word: the modal motion is restored and nothing is written.
    if (n < 0) {
        nc.motionnumber = nc.modalmotion;
        return {};
    }
    switch (n) {
    case 0:
    case 1: {
        std::string text = gletter() + (n == 0 ? "0" : "1") + buildgenericcoordinatewords(false);
        modalrule(text, false);
        // A G word left without coordinates is dropped, but a bevel word can still form a line of
        // its own.
        if (text == "G0" || text == "G1" || text == "G01") text.clear();
        return text + bevelwords();
    }
    case 2:
    case 3: {
        if (rotaryapplies()) return rotaryarc();
        const vector2 buildgenericstart = nc.ncposition;
        // A chord within one zero step on both axes is made exactly zero, so the arc ends on its
        // start.
        if (std::fabs(core.preg.x) < nc.zerostep && std::fabs(core.preg.y) < nc.zerostep) core.preg = {0, 0};
        // Start, remainders and centre offset must be read before the coordinate words are built,
        // because building them changes both the position and the remainders.
        const double startx = std::isfinite(nc.remainderx) ? nc.remainderx : 0.0, starty = std::isfinite(nc.remaindery) ? nc.remaindery : 0.0;
        const vector2 offset = centrefromwritten();
        std::string text;
        if (cfg.threepointarcs != 0) {
            text = std::string("G") + (n == 2 ? "11" : "11.1") + buildgenericcoordinatewords(true);
        } else {
            text = gletter() + (n == 2 ? "2" : "3") + buildgenericcoordinatewords(true);
            const bool absolutecentre = (nc.controlsettings.switchvalues[8] != 0 || hasabsolutecentres(t)) && settings.absoluteoutput;
            const bool always = writesbothaxes(t) || issemicolonfile(t) || buildgenerics13();
            double i = offset.x, j = offset.y;
            if (absolutecentre) {
                // The centre position and the end rounded together, seen from the start as
                // written, so that both ends lie on one circle. The centre is a position in the
                // frame of the X and Y words, from program zero: counted from the drawing's zero
                // (as type 5 once had it) every arc missed its circle by the origin's offset.
                const double wx = core.preg.x + startx, wy = core.preg.y + starty;
                const double fromx = static_cast<double>(buildgenericstart.x) - nc.ncorigin.x - startx, fromy = static_cast<double>(buildgenericstart.y) - nc.ncorigin.y - starty;
                const double ci = core.qreg.x + buildgenericstart.x - nc.ncorigin.x, cj = core.qreg.y + buildgenericstart.y - nc.ncorigin.y;
                // The remainder now holds what the new words left over, so wx less the remainder
                // is the end that was really written: 10.037 written as 10.04 leaves -0.003 and
                // gives 10.04 back.
                const arcwords plain{wx - nc.remainderx, wy - nc.remaindery, nctext(ci, coordform()).value - fromx, nctext(cj, coordform()).value - fromy};
                const arcwords even = arcwordsofcut(plain, wx, wy, ci - fromx, cj - fromy, buildgenericwordmm(), nc.ncposition.x, nc.ncposition.y);
                // The text is rebuilt only when the joint rounding moved the end. The position was
                // already advanced by the first build and is not advanced again.
                if (even.ex != plain.ex || even.ey != plain.ey) text = gletter() + (n == 2 ? "2" : "3") + buildgenericendwords(even, wx, wy, buildgenericstart, startx, starty);
                // arcwordsofcut works from the written start, so a changed centre is moved back
                // into the program frame. An unchanged one keeps its exact value and is rounded
                // once, by nctext.
                i = even.i != plain.i ? fromx + even.i : ci;
                j = even.j != plain.j ? fromy + even.j : cj;
            } else {
                // The exact end and the words' own end and centre, seen from the start as written.
                const double wx = core.preg.x + startx, wy = core.preg.y + starty;
                const arcwords plain{wx - nc.remainderx, wy - nc.remaindery, nctext(i, coordform()).value, nctext(j, coordform()).value};
                const arcwords even = arcwordsofcut(plain, wx, wy, i, j, buildgenericwordmm(), nc.ncposition.x, nc.ncposition.y);
                if (even.ex != plain.ex || even.ey != plain.ey) text = gletter() + (n == 2 ? "2" : "3") + buildgenericendwords(even, wx, wy, buildgenericstart, startx, starty);
                if (even.i != plain.i || even.j != plain.j) i = even.i, j = even.j;
            }
            const ncwordtext wi = nctext(i, coordform());
            // A centre word that rounds to zero is left out unless the control type needs both.
            if (always || std::fabs(wi.value) >= core.tolerance) text += word("I", wi.text);
            const ncwordtext wj = nctext(j, coordform());
            if (always || std::fabs(wj.value) >= core.tolerance) text += word("J", wj.text);
        }
        modalrule(text, true);
        return text + bevelwords();
    }
    case 4: {
        if (nc.dwelltime < core.tolerance) return {};
        std::string d = strsingle(nc.dwelltime);
        // The letter takes the place of the first character, which strsingle keeps for the sign:
        // 2.5 becomes X2.5, and a whole 3 becomes X3. with the point added below.
        d[0] = dwellbyf(t) ? 'F' : issemicolonfile(t) ? 'K' : 'X';
        if (d.find('.') == std::string::npos) d += ".";
        return "G4" + wordseparator() + d;
    }
    case 21: case 40: case 90: case 91: {
        std::string text = "G" + inttext(n);
        if (rapidwithmodes(t) && cfg.compensationrapid && settings.absoluteoutput) text += "G0" + buildgenericcoordinatewords(false);
        return text;
    }
    case 41:
    case 42:
        return kerfword();
    case 50: case 92: case 98: {
        // A set-position word has a meaning only with absolute coordinates, so incremental output
        // gives none.
        if (!settings.absoluteoutput) return {};
        std::string text;
        // A switch of 1 or more is itself the G number. Otherwise the control type decides: G92 or
        // G98 as asked, nothing for a router, and G50 for the rest.
        if (nc.controlsettings.switchvalues[10] < 1) {
            if (writesg92origin(t)) {
                if (n == 50) return {};
                text = n == 92 ? "G92" : "G98";
            } else if (isrouter(t)) {
                return {};
            } else {
                text = "G50";
            }
        } else {
            text = "G" + inttext(static_cast<long long>(nc.controlsettings.switchvalues[10]));
        }
        return text + penposwords();
    }
    case 55:
        return g55word();
    case 59:
    case 32:
        return {};
    case 80:
        return "G80";
    case 81: {
        // An unset text height becomes 30 mm in the shared state before it is converted to output
        // units.
        if (core.textheight < core.tolerance) core.textheight = 30;
        const double kept = core.realreg;
        core.realreg = core.textheight / settings.ncfactor;
        realtostr(settings.decimalplaces);
        core.realreg = kept;
        return "G81D" + core.strreg;
    }
    case 82: {
        if (writesnog82(t)) return {};
        double a = core.textangle;
        // The loops bring the angle into one turn; the guard ends them for values too large to
        // come down. A value that is not finite becomes zero, and the degrees are cut to a whole
        // number.
        for (int guard = 0; a < 0 && guard < 64; ++guard) a += 2 * core.pi;
        for (int guard = 0; a > 2 * core.pi && guard < 64; ++guard) a -= 2 * core.pi;
        if (!std::isfinite(a)) a = 0;
        return "G82D" + inttext(static_cast<long long>(a / (core.pi / 180)));
    }
    case 88:
        if (writesg88(t)) return "G88P" + inttext(static_cast<long long>(std::trunc(std::isfinite(nc.g88parameter) ? nc.g88parameter : 0)));
        // Types without G88 leave the switch here and are treated like an unknown G word.
        break;
    default:
        break;
    }
    // An unknown G word is shown, never written as a block.
    if (!dropsunknowng(t)) buildgenericgwarning();
    return {};
}

std::string buildgenericfeedword() {
    const int16_t t = settings.currentcontrol;
    // An empty text means that the feed has not changed, and no line is written.
    if (std::fabs(nc.lastfeed - nc.feedrate) < core.tolerance) return {};
    double v = static_cast<double>(nc.feedrate) / settings.ncfactor;
    if (!std::isfinite(v)) return {};
    const bool pa8000 = buildgenericupper(settings.controllername).find("PA8000") != std::string::npos;
    std::string text;
    if (writeswholefeed(t)) {
        // Laser feeds pass 32767: the whole number is written from its full value.
        text = "F" + inttext(static_cast<long long>(std::floor(v)));
    } else {
        // Here the feed is rounded down to a whole number; the other types keep the decimals from
        // the settings.
        if (issemicolonfile(t) || pa8000) v = std::floor(v);
        if (pa8000) {
            text = "F" + inttext(static_cast<long long>(v));
        } else {
            const double kept = core.realreg;
            core.realreg = v;
            realtostr(settings.decimalplaces);
            core.realreg = kept;
            text = "F" + core.strreg;
        }
    }
    // The two rules build on each other: F1200 becomes F1200. and then F1200.0 where the type
    // wants the zero.
    if (text.find('.') == std::string::npos && !feedwithoutpoint(t)) text += ".";
    if (feedtrailingzero(t) && text.back() == '.') text += "0";
    return text;
}

std::string toolword() {
    const int16_t t = settings.currentcontrol;
    if (issemicolonfile(t)) return "T" + inttext(nc.toolnumber) + "D" + inttext(nc.tooloffset);
    int16_t width = writestwodigittools(t) ? 2 : 4;
    // Tool numbers above 2 take four digits even on a type with two-digit tools: tool 1 gives T01
    // there, tool 3 gives T0003.
    if (nc.toolnumber > 2) width = 4;
    std::string text = "T" + formatzeronum(nc.toolnumber, width);
    if (cfg.toolrapid && toolwithrapid(t)) text += "G0";
    return text;
}

// The word of the current request into `strreg2`.
void buildgenericbuildword() {
    const int16_t t = settings.currentcontrol;
    core.statusflag = 0;
    // For an arc the direction decides the G number, whatever the caller had set: -1 gives 2,
    // other values give 3. twopieces relies on this to choose its codes.
    if (nc.movekind == 5) nc.motionnumber = core.ic == -1 ? 2 : 3;
    const std::string& letter = nc.motionword;
    if (letter == "F") {
        uis.strreg2 = buildgenericfeedword();
    } else if (letter == "M") {
        // A nest program writes no M2 for its single parts, since that word would end the whole
        // program.
        if (nc.nestprogram && nc.codenumber == 2) {
            uis.strreg2.clear();
        } else if (nc.codenumber == 98 || nc.codenumber == 99) {
            // A subroutine call cannot stand in a nest program: shown, not written.
            core.qntext = "? WARNING " + msg(177, 121, "subroutine call in nest");
            showerrormsg();
            uis.strreg2.clear();
        } else {
            uis.strreg2 = "M" + inttext(nc.codenumber);
        }
    } else if (letter == "G") {
        uis.strreg2 = buildgenericgword();
        core.statusflag = 0;
        if (!uis.strreg2.empty()) nc.lastmotionword = "G";
    } else if (letter == "(" || letter == "{") {
        // The caller's text in `strreg2` is written unchanged.
    } else if (letter == "N") {
        uis.strreg2 = "N" + inttext(nc.blocknumber);
    } else if (letter == "P") {
        if (writespwords(t)) uis.strreg2 = "P" + inttext(nc.pwordvalue);
    } else if (letter == "T") {
        uis.strreg2 = toolword();
    } else if (writesnestwords(t)) {
        ncbeginnest(letter, false);
        uis.strreg2 = letter + nc.ncfunction;
    } else {
        core.qntext = "? WARNING " + msg(177, 122, "ADDRESS FOR NEST OUTPUT ") + letter + "--";
        showerrormsg();
        uis.strreg2.clear();
        // The flag stops buildgenericwriteline before it changes the last motion number, so the
        // rejected address leaves no trace in the modal state.
        core.statusflag = 1;
    }
}

void buildgenericwriteline() {
    // The flag is used up here and must be checked before the modal state is updated.
    if (core.statusflag != 0) {
        core.statusflag = 0;
        return;
    }
    if (nc.nestprogram && nc.ncoutputactive != 1) return;
    if (!uis.strreg2.empty()) {
        // beginbeveledge may write a tag line before the block and sets this mark when an edge is
        // open; endbeveledge then looks whether the edge ends with this block. The order keeps the
        // tags around the cut they describe.
        nc.edgeopen = 0;
        if (settings.weldprepmode == 0) beginbeveledge();
        ncoutputstep(4);
        if (nc.edgeopen) endbeveledge();
    }
    // Any line that is not a G word resets the modal number, so the next G word is written in
    // full.
    nc.lastmotionnumber = nc.motionword == "G" ? nc.motionnumber : int16_t{-99};
}

void wordandwrite() {
    buildgenericbuildword();
    buildgenericwriteline();
}

// A straight lead-in along the first piece of an arc that starts a cut.
void leadsegment(float r) {
    const double lead = nc.controlsettings.switchvalues[2];
    const double a0 = std::atan2(-core.qreg.y, -core.qreg.x);
    // The angle along the arc comes from the lead length over the radius: a lead of 5 on a radius
    // of 10 gives 30 degrees, turned in the arc's direction. The limit of 1 keeps asin in its
    // range when the lead is longer than the radius.
    const double a = a0 + core.ic * std::fabs(std::asin(std::min(1.0, lead / r)));
    const vector2 centre{nc.ncposition.x + core.qreg.x, nc.ncposition.y + core.qreg.y};
    const vector2 m{static_cast<float>(centre.x + r * std::cos(a)), static_cast<float>(centre.y + r * std::sin(a))};
    const int16_t keptnumber = nc.motionnumber, keptdir = core.ic;
    const vector2 keptp = core.preg;
    nc.motionnumber = 1;
    nc.movekind = 2;
    core.preg = {m.x - nc.ncposition.x, m.y - nc.ncposition.y};
    wordandwrite();
    // The straight piece has moved the start, so centre and end are counted again from the new
    // start. The rest is then an arc with the same centre and the same end.
    core.qreg = {core.qreg.x - core.preg.x, core.qreg.y - core.preg.y};
    core.preg = {keptp.x - core.preg.x, keptp.y - core.preg.y};
    nc.motionnumber = keptnumber;
    core.ic = keptdir;
    nc.movekind = 5;
}

// Two three-point pieces of the arc in P, Q.
void twopieces() {
    const double r = std::hypot(core.qreg.x, core.qreg.y);
    const double c = std::hypot(core.preg.x, core.preg.y);
    const double a0 = std::atan2(-core.qreg.y, -core.qreg.x);
    // Half the chord over the radius gives half the sweep for an arc of up to half a circle:
    // radius 10 and chord 10 give 30 of 60 degrees, so m lies in the middle of the arc.
    const double a = a0 + core.ic * std::fabs(std::asin(std::min(1.0, c / (2 * r))));
    const vector2 m{static_cast<float>(nc.ncposition.x + core.qreg.x + r * std::cos(a)), static_cast<float>(nc.ncposition.y + core.qreg.y + r * std::sin(a))};
    const int16_t keptnumber = nc.motionnumber, keptdir = core.ic;
    const vector2 keptp = core.preg;
    core.preg = {m.x - nc.ncposition.x, m.y - nc.ncposition.y};
    nc.movekind = 5;
    // The direction field is borrowed here to choose the code: -1 gives G11 for the first piece, 1
    // gives G11.1 for the second. The real turning direction is already in m and is restored at
    // the end.
    core.ic = -1;
    wordandwrite();
    core.qreg = {core.qreg.x - core.preg.x, core.qreg.y - core.preg.y};
    core.preg = {keptp.x - core.preg.x, keptp.y - core.preg.y};
    core.ic = 1;
    wordandwrite();
    nc.motionnumber = keptnumber;
    core.ic = keptdir;
    nc.movekind = 5;
}

void buildgenericstep3() {
    // In incremental output a move below the tolerance has no words, so it is carried over. In
    // absolute output it goes on, since its words name a position.
    if (nc.movekind == 2 && !settings.absoluteoutput && std::hypot(core.preg.x, core.preg.y) < core.tolerance) {
        carryshortmove();
        uis.strreg2.clear();
        return;
    }
    if (!std::isfinite(core.preg.x) || !std::isfinite(core.preg.y) || !std::isfinite(core.qreg.x) || !std::isfinite(core.qreg.y)) {
        uis.strreg2.clear();
        return;
    }
    const float r = std::hypot(core.qreg.x, core.qreg.y);
    // Without a radius an arc has no direction to its centre, and the divisions by r further on
    // would fail.
    if (nc.movekind == 5 && r < core.tolerance) {
        uis.strreg2.clear();
        return;
    }
    // The lead-in is for an arc that begins a cut: the motion before was a rapid or no motion at
    // all, and the chord must be longer than the lead.
    if (nc.movekind == 5 && nc.motionword == "G" && (nc.prevmotion == 0 || nc.prevmotion > 3) && nc.controlsettings.switchvalues[2] > core.tolerance &&
        std::hypot(core.preg.x, core.preg.y) > nc.controlsettings.switchvalues[2])
        leadsegment(r);
    if (core.cadmode == 0) scalemove();
    if (nc.motionword == "G" && nc.movekind == 5 && (checksarcchord(settings.currentcontrol) || nc.controlsettings.switchvalues[3] == 1)) {
        // A chord shorter than 0.9 of one step of the decimal scale counts as closed: a scale of
        // 1000 gives 0.0009.
        const double w = 0.9 / nc.decimalscale;
        const double c = std::hypot(core.preg.x, core.preg.y);
        if (cfg.threepointarcs == 1) {
            if (c != w) {
                if (c < w) {
                    const vector2 firstq = core.qreg;
                    // A closed circle becomes two half circles, and twopieces cuts each in two.
                    // The first end is the point opposite the start at twice the centre offset;
                    // the second half goes back with both vectors reversed.
                    core.preg = {2 * core.qreg.x, 2 * core.qreg.y};
                    twopieces();
                    core.preg = {-2 * firstq.x, -2 * firstq.y};
                    core.qreg = {-firstq.x, -firstq.y};
                }
                twopieces();
                return;
            }
        } else if (c < w) {
            // The centre is kept because building a word may change the shared registers. The
            // first half is written here, the second by the common call below.
            const vector2 firstq = core.qreg;
            core.preg = {2 * core.qreg.x, 2 * core.qreg.y};
            // The bevel angle depends on the move in the registers, so it is worked out again for
            // each half.
            if (settings.weldprepmode == 2) bevelsegangle();
            wordandwrite();
            core.preg = {-2 * firstq.x, -2 * firstq.y};
            core.qreg = {-firstq.x, -firstq.y};
            if (settings.weldprepmode == 2) bevelsegangle();
        }
    }
    wordandwrite();
    if (nc.motionword == "A" || nc.motionword == "AL") nc.lastbeveltilt = nc.beveltilt;
    if (nc.moveprocess != 0) nc.lastmoveprocess = nc.moveprocess;
}

// A layer-name number times 10, whole; false when the part is no number.
bool edgenumber(const std::string& part, std::string& out) {
    // Anything but digits, points and signs is rejected before val sees it. Then 3 gives 30 and
    // 2.5 gives 25.
    if (part.empty() || part.find_first_not_of("0123456789.+-") != std::string::npos) return false;
    const double v = val(part) * 10;
    if (!std::isfinite(v) || std::fabs(v) > 1e6) return false;
    out = numberword(std::floor(v + 0.5));
    return true;
}

// The edge text of a bevel layer name: the first number bare, every further number after its
// key, the kind key last with the name's first part (VDS_3 gives "30 DS=VDS"); empty when the
// name has no edge form.
std::string edgetext(const std::string& layer) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (int guard = 0; guard < 16; ++guard) {
        const std::size_t at = layer.find('_', from);
        parts.push_back(layer.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    // A name without an underscore is taken as the edge text unchanged.
    if (parts.size() == 1) return layer;
    const std::string& kind = parts[0];
    std::vector<const char*> keys;
    const char* last = kind.size() == 3 && kind[1] == 'A' ? " AS=" : " DS=";
    // Kind and number of parts must fit together. YDS_3_5 gives "30 S=50 DS=YDS", and X_3_4_5
    // gives "30 AS=40 S=50 DS=X".
    if (parts.size() == 2 && (kind == "VDS" || kind == "VAS")) {
        keys = {};
    } else if (parts.size() == 3 && (kind == "YDS" || kind == "YAS")) {
        keys = {" S="};
    } else if (parts.size() == 4 && kind == "X") {
        keys = {" AS=", " S="};
        last = " DS=";
    } else if (parts.size() == 5 && kind == "K") {
        keys = {" AS=", " S=", " L="};
        last = " DS=";
    } else {
        return {};
    }
    std::string text, number;
    if (!edgenumber(parts[1], number)) return {};
    text = number;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        // One part that is no number makes the whole name unusable; a half-built text never leaves
        // here.
        if (!edgenumber(parts[k + 2], number)) return {};
        text += keys[k] + number;
    }
    return text + last + kind;
}

void edgeline(const std::string& text) {
    // The block that is waiting for output stands in the same field, so it is kept while the tag
    // line is written.
    const std::string kept = uis.strreg2;
    uis.strreg2 = text;
    ncoutputstep(4);
    uis.strreg2 = kept;
}

// A tag the control reads, so never from the language table.
std::string closeedgetext() { return "(</Bevel)"; }

}  // namespace

void beginbeveledge() {
    if (!writesbeveledges(settings.currentcontrol) || !core.DWG1.entitynumberok(core.NL)) return;
    // A line without coordinates or centre words cuts nothing, so it opens no edge.
    if (uis.strreg2.find_first_of("XYIJ") == std::string::npos) return;
    entityrecord& e = core.DWG1.entities[core.NL];
    const bool hasprev = e.prev != 0 && core.DWG1.entitynumberok(e.prev);
    // A rapid move ends the cut: an edge still open on the entity before is closed ahead of it. A
    // zword of 1 marks the entity that holds an open edge.
    if (nc.motionnumber == 0) {
        if (hasprev && core.DWG1.entities[e.prev].zword == 1) {
            edgeline(closeedgetext());
            core.DWG1.entities[e.prev].zword = 0;
        }
        return;
    }
    if (nc.motionnumber < 1 || nc.motionnumber > 3 || e.layer.empty()) return;
    const std::string text = edgetext(e.layer);
    if (text.empty()) return;
    // The same layer as before means the same edge, so no new tag is written. If the edge before
    // is not open, this one stays without a tag too.
    if (hasprev && core.DWG1.entities[e.prev].layer == e.layer) {
        // The edge goes on: the mark travels with it so that its end still closes it.
        if (core.DWG1.entities[e.prev].zword == 1) {
            core.DWG1.entities[e.prev].zword = 0;
            e.zword = 1;
            nc.edgeopen = 1;
        }
        return;
    }
    // A change of layer closes the old edge first, so two edges are never open together.
    if (hasprev && core.DWG1.entities[e.prev].zword == 1) {
        edgeline(closeedgetext());
        core.DWG1.entities[e.prev].zword = 0;
    }
    edgeline("(<BEVEL EDGE=" + text + ">)");
    e.zword = 1;
    nc.edgeopen = 1;
}

void endbeveledge() {
    if (!core.DWG1.entitynumberok(core.NL)) return;
    entityrecord& e = core.DWG1.entities[core.NL];
    // The edge ends when no entity follows or when the next one has role 2; otherwise the mark
    // stays for the next call of beginbeveledge.
    const bool ends = e.next == 0 || !core.DWG1.entitynumberok(e.next) || core.DWG1.entities[e.next].role == 2;
    if (!ends || e.zword != 1) return;
    edgeline(closeedgetext());
    e.zword = 0;
}

namespace {

void buildgenericstart(int16_t step) {
    // The state of the last program is cleared before the first line is written, so the first tilt
    // and text angle compare with zero.
    builderreset(1);
    nc.lastbeveltilt = 0;
    nc.textangleentity = 0;
    ncoutputstep(step);
}

void buildgenerictextline() {
    // A ready text comes in through core.qntext, while the output step reads `strreg2`.
    uis.strreg2 = core.qntext;
    if (!uis.strreg2.empty()) ncoutputstep(4);
    nc.lastmotionnumber = nc.motionword == "G" ? nc.motionnumber : int16_t{-99};
}

void buildgenericmoveword() {
    buildgenericbuildword();
    // The word is built but not written, and it goes back through core.qntext.
    core.qntext = uis.strreg2;
}

const buildsteps buildgenericsteps = {buildgenericstart, buildgenerictextline, buildgenericstep3, buildgenericmoveword, 5, " BUILD"};

}  // namespace

void buildgeneric(int16_t& step) {
    runbuildstep(buildgenericsteps, step);
    // Stored after the step has run, so the lead-in test in buildgenericstep3 sees the motion of
    // the request before and not its own.
    nc.prevmotion = nc.motionnumber;
}

}  // namespace cnc
