// The number texts of the dialect builders and the start-up every builder shares. One routine
// writes every coordinate form; the dialects differ only in the form they hand it.
#include <cmath>

#include "config/config.h"
#include "core/core.h"
#include "core/numberchars.h"
#include "nc/nc.h"
#include "nc/arcwords.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Beyond this the digits are clamped: no text of a number ever grows without bound.
constexpr double digitlimit = 1e15;

// The table answers the usual 0 to 9 places without a call to pow, which matters because nctext
// asks for every coordinate.
double powerten(int places) {
    static constexpr double table[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    return places >= 0 && places <= 9 ? table[places] : std::pow(10.0, places);
}

}  // namespace

// Returns the word's text together with the value that text really stands for, scaled back to the
// unit of `v`. Callers subtract that value to learn the rounding error. With scale 1 and 3
// decimals, 12.3456 gives "12.346" and 12.5 gives "12.5", or "12.500" when padded.
ncwordtext nctext(double v, const ncnumberform& form) {
    const double scale = form.inunits ? 1.0 : static_cast<double>(settings.ncfactor);
    ncwordtext out;
    // Infinity and NaN are written as zero, since converting them to an integer further down is
    // undefined.
    if (!std::isfinite(v)) v = 0;
    const double u = v / scale;
    if (form.integerunits) {
        // Whole machine units: at 1000 per unit, 1.25 becomes "1250". This form returns before the
        // zero text and the limit check.
        const int32_t n = cint32(static_cast<double>(settings.ncunitsper) * u);
        out.text = inttext(n);
        out.value = settings.ncunitsper != 0 ? static_cast<double>(n) / settings.ncunitsper * scale : 0;
        return out;
    }
    const double x = std::fabs(u);
    if (x < core.tolerance && !form.padded) {
        out.text = form.zero;
        return out;
    }
    if (x > nc.radiuslimit) checkrmax(u * settings.ncfactor);
    // The cap of 60 places, with the digit limit below, keeps the digits inside the fixed buffers.
    const int places = form.decimals < 0 ? 0 : form.decimals > 60 ? 60 : form.decimals;
    // Adding 0.48 instead of 0.5 sends an exact half down: at 3 places 1.2345 gives 1234.98 and so
    // 1.234, while 1.2346 gives 1235.08 and so 1.235.
    double d = std::floor(x * powerten(places) + 0.48);
    if (d >= digitlimit) d = digitlimit - 1;
    const double written = (u < 0 ? -d : d) / powerten(places);
    // A value above the tolerance can still round to nothing. It then takes the zero text, which
    // also prevents a lone minus sign.
    if (std::fabs(written) < core.tolerance && !form.padded) {
        out.text = form.zero;
        return out;
    }
    // Built in place: a word text is short and this runs for every coordinate written.
    char digits[96];
    std::size_t count = intdigits(static_cast<long long>(d), digits);
    const std::size_t p = static_cast<std::size_t>(places);
    if (count < p) {
        // Copied from the last digit backwards because source and target overlap. For 0.05 at 3
        // places "50" becomes "050", which leaves no whole digits, and the text ends as ".05".
        for (std::size_t k = count; k-- > 0;) digits[k + (p - count)] = digits[k];
        for (std::size_t k = 0; k < p - count; ++k) digits[k] = '0';
        count = p;
    }
    const std::size_t wholecount = count - p;
    std::size_t fractioncount = p;
    if (!form.padded)
        while (fractioncount > 0 && digits[wholecount + fractioncount - 1] == '0') --fractioncount;
    char text[128];
    std::size_t n = 0;
    if (u < 0) text[n++] = '-';
    if (form.padded && x < 1) text[n++] = '0';
    for (std::size_t k = 0; k < wholecount; ++k) text[n++] = digits[k];
    if (fractioncount > 0 || form.pointalways) {
        if (!form.nopoint) text[n++] = '.';
        for (std::size_t k = 0; k < fractioncount; ++k) text[n++] = digits[wholecount + k];
        // Without the point a bare whole number still shows its tenths place.
        if (form.nopoint && fractioncount == 0) text[n++] = '0';
    }
    out.text.assign(text, n);
    out.value = written * scale;
    return out;
}

// Gives an empty text for zero, negative and non-finite values. core.realreg is borrowed and put
// back, but core.strreg stays overwritten.
std::string valuetext(double v) {
    const double u = v / settings.ncfactor;
    if (!std::isfinite(u) || !(u > core.tolerance)) return {};
    const double kept = core.realreg;
    core.realreg = u;
    realtostr(settings.decimalplaces);
    core.realreg = kept;
    return core.strreg;
}

// nctext and valuetext divide by this factor, so a zero or negative one is replaced before any
// step runs.
void builderguard() {
    if (settings.ncfactor < core.tolerance) settings.ncfactor = 1.0f / 25.4f;
}

// Brings the shared writing state to the start of a program. The decimal places must be settled
// before the scale and the zero step, which are computed from them.
void builderreset(int16_t zerodecimals) {
    uis.strreg2.clear();
    nc.motionnumber = 0;
    // No real motion has this number, so the first G word cannot be mistaken for a repeat and
    // shortened.
    nc.lastmotionnumber = -99;
    nc.lastmotionword.clear();
    nc.ncposition = {0, 0};
    nc.radiuslimit = settings.maxarcradius > core.tolerance ? settings.maxarcradius : 999999.875f;
    // Zero places counts as unset. The builder's default is stored in the settings and so stays
    // for later programs.
    if (settings.decimalplaces == 0) settings.decimalplaces = zerodecimals;
    nc.decimalscale = std::pow(10.0, settings.decimalplaces);
    settings.ncresolution = static_cast<float>(nc.decimalscale);
    nc.remainderx = nc.remaindery = 0;
    nc.relativeframe = 0;
    // Two steps of the last decimal place: 0.002 at 3 places and factor 1.
    nc.zerostep = static_cast<float>(2.0 * settings.ncfactor / nc.decimalscale);
    nc.prevmotion = -1;
    nc.lastrotary = 0;
    nc.rotarywritten = 0;
    nc.knifeheading = 0;
    nc.knifeset = 0;
}

// Carries the rounding error from word to word so that it cannot pile up. Three moves of 0.3333 at
// 3 places are written 0.333, 0.334 and 0.333, and the remainder ends at -0.0001. The rule kept
// is: exact position equals written position plus remainder.
ncwordtext incrementword(double increment, double& remainder, float& position, const ncnumberform& form) {
    if (!std::isfinite(increment)) increment = 0;
    if (!std::isfinite(remainder)) remainder = 0;
    const double wanted = increment + remainder;
    ncwordtext w = nctext(wanted, form);
    remainder = wanted - w.value;
    // The position takes the exact increment, not the written one; the remainder holds the
    // difference.
    position = static_cast<float>(position + increment);
    return w;
}

// Each word is rounded from the exact coordinate, so nothing is carried in. The remainder is still
// recorded, because arcs need to know where their start was really written.
ncwordtext absoluteword(double v, double& remainder, const ncnumberform& form) {
    ncwordtext w = nctext(v, form);
    remainder = std::isfinite(v) ? v - w.value : 0.0;
    return w;
}

// Chooses the words of an arc's end and centre. If the exact end meets an earlier point of this
// cut within a quarter word, the end is pinned to that point as it was written, so a contour
// closes on itself. Otherwise evenarc decides. The first matching point wins.
arcwords arcwordsofcut(const arcwords& plain, double wx, double wy, double wi, double wj, double word, double endx, double endy) {
    if (word > 0 && std::isfinite(word) && std::isfinite(endx) && std::isfinite(endy)) {
        const double reach = word / 4;
        for (const ncwrittenpoint& p : nc.cutpoints) {
            if (std::fabs(p.x - endx) > reach || std::fabs(p.y - endy) > reach) continue;
            // The written start is the exact end less what the end words are to cover.
            double ex = p.writtenx - (endx - wx), ey = p.writteny - (endy - wy);
            // Differences below a thousandth of a word are floating-point noise. Taking the plain
            // value exactly matters because the caller compares with != to see whether the end has
            // changed.
            if (std::fabs(ex - plain.ex) < word * 1e-3) ex = plain.ex;
            if (std::fabs(ey - plain.ey) < word * 1e-3) ey = plain.ey;
            return pinnedarc(plain, ex, ey, wi, wj, word);
        }
    }
    return evenarc(plain, wx, wy, wi, wj, word);
}

void notecutpoint() {
    // A cut's points are few; a cut of more keeps its first, where its contour began.
    constexpr std::size_t mostcutpoints = 4096;
    if (nc.movekind != 2 && nc.movekind != 5) return;
    // Motion number 0 starts a new contour: the old points go, and the end of this move becomes
    // the first new one.
    if (nc.motionnumber == 0) nc.cutpoints.clear();
    if (nc.cutpoints.size() >= mostcutpoints) return;
    const double x = nc.ncposition.x, y = nc.ncposition.y;
    const double rx = std::isfinite(nc.remainderx) ? nc.remainderx : 0.0, ry = std::isfinite(nc.remaindery) ? nc.remaindery : 0.0;
    // Stores both the exact position and, less the remainder, the written one.
    nc.cutpoints.push_back({x, y, x - rx, y - ry});
}

// core.qreg is measured from the exact start, but the machine stands at the written one. With a
// start at 5.0003 written as 5.000, an offset of 2 becomes 2.0003. Call it before the end words
// are built, since they change the remainders.
vector2 centrefromwritten() {
    const double rx = std::isfinite(nc.remainderx) ? nc.remainderx : 0.0, ry = std::isfinite(nc.remaindery) ? nc.remaindery : 0.0;
    return {static_cast<float>(core.qreg.x + rx), static_cast<float>(core.qreg.y + ry)};
}

// An open incremental frame overrides the setting for absolute output.
bool absolutewords() {
    if (nc.relativeframe) return false;
    return settings.absoluteoutput != 0;
}

// Books a move that is too short to write. Adding it to position and remainder alike lets the next
// increment include it.
void carryshortmove() {
    if (!std::isfinite(core.preg.x) || !std::isfinite(core.preg.y)) return;
    nc.remainderx += core.preg.x;
    nc.remaindery += core.preg.y;
    nc.ncposition.x += core.preg.x;
    nc.ncposition.y += core.preg.y;
}

buildsnapshot::buildsnapshot() : position(nc.ncposition), rx(nc.remainderx), ry(nc.remaindery), lastnumber(nc.lastmotionnumber) {}

// Puts back only these fields and clears the status flag. Anything else a word builder changes,
// such as nc.wordblock, it must restore itself.
void buildsnapshot::restore() const {
    nc.ncposition = position;
    nc.remainderx = rx;
    nc.remaindery = ry;
    nc.lastmotionnumber = lastnumber;
    core.statusflag = 0;
}

void unknownstep(int16_t step, const char* suffix) {
    core.qntext = "IBSTR=" + strsingle(static_cast<float>(step)) + suffix;
    showerrormsg();
}

// Shared step table of the builders; each supplies its own functions and its highest accepted
// step.
void runbuildstep(const buildsteps& steps, int16_t step) {
    builderguard();
    switch (step) {
    case 0:
    case 1:
        steps.start(step);
        return;
    case 2:
        steps.text();
        return;
    case 3:
        steps.move();
        return;
    case 4: {
        // A word request only asks for a text, so the position and remainders that building it
        // advanced are put back afterwards.
        const buildsnapshot kept;
        steps.word();
        kept.restore();
        return;
    }
    case 5:
        ncoutputstep(3);
        return;
    default:
        // Steps from 6 up to the builder's last are accepted without action. With a last step of
        // 8, step 9 gives the message, as does a negative one.
        if (step > 5 && step <= steps.laststep) return;
        unknownstep(step, steps.unknown);
        return;
    }
}

void textstep() {
    uis.strreg2 = core.qntext;
    ncoutputstep(4);
}

// textstep would hand on an empty text as a line; this variant skips it.
void textstepifany() {
    if (core.qntext.empty()) return;
    textstep();
}

}  // namespace cnc
