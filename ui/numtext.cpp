/*
 * Turns typed lengths into millimetres and values back into text, in feet and inches or in plain
 * decimals as settings.inchinput says. Typed text goes from core.strreg through readlength into
 * core.realreg, in inch mode by way of parselength. For output the caller puts the value into
 * core.realreg, and lengthtostr or unitstostr leaves the text in core.strreg. The two registers
 * are shared working storage, so whatever strreg held before is lost, and code that needs it must
 * save it.
 */
#include "ui/numtext.h"

#include <cmath>

#include "config/setup.h"
#include "core/angles.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "ui/msgtable.h"
#include "ui/realtext.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "config/settings.h"

namespace cnc {

namespace {

// Up to three blank-separated fields; anything after the third is ignored.
int splitblankfields(std::string_view text, std::string_view (&fields)[3]) {
    // The fields are views into the text and are good only as long as it is. The count tells which
    // of them were set.
    int count = 0;
    std::size_t i = 0, n = text.size();
    while (count < 3) {
        while (i < n && text[i] == ' ') ++i;
        if (i >= n) break;
        std::size_t start = i;
        while (i < n && text[i] != ' ') ++i;
        fields[count++] = text.substr(start, i - start);
    }
    return count;
}

}  // namespace

float parselength(std::string_view text) {
    if (!settings.inchinput) {
        if (!text.empty() && text[0] == '/') {
            core.qntext = msg(2, 2, "Error.  In metric");
            qn(7);
            return 0;
        }
        return static_cast<float>(val(text));
    }

    std::string_view fields[3];
    int count = splitblankfields(text, fields);
    std::string_view feet, inches, fraction;
    bool hasfeet = false, hasinches = false, hasfraction = false;
    // The number of fields and a slash decide the meaning: "5" is inches, "3/4" a fraction, "2 6"
    // feet and inches (30), "6 1/2" inches and a fraction (6.5), "1 2 1/2" all three (14.5).
    switch (count) {
        case 0: return 0;
        case 1:
            if (fields[0].find('/') != std::string_view::npos) fraction = fields[0], hasfraction = true;
            else inches = fields[0], hasinches = true;
            break;
        case 2:
            if (text.find('/') != std::string_view::npos) {
                inches = fields[0], fraction = fields[1];
                hasinches = hasfraction = true;
            } else {
                feet = fields[0], inches = fields[1];
                hasfeet = hasinches = true;
            }
            break;
        default:
            feet = fields[0], inches = fields[1], fraction = fields[2];
            hasfeet = hasinches = hasfraction = true;
    }

    double f = hasfeet ? val(feet) : 0;
    double in = hasinches ? val(inches) : 0;
    double num = 0, den = 0;
    if (hasfraction) {
        std::size_t slash = fraction.find('/');
        if (slash != std::string_view::npos) {
            num = val(fraction.substr(0, slash));
            den = val(fraction.substr(slash + 1));
        }
    }
    // Magnitudes are added and the sign is applied to the whole at the end, so "-1 6" gives -18
    // and not -12 + 6.
    double sum = 12 * std::fabs(f) + std::fabs(in);
    // A missing or zero denominator drops the fraction instead of dividing by it.
    if (std::fabs(den) > core.tolerance) sum += std::fabs(num / den);
    bool negative = (hasfeet && f < 0) || (hasinches && in < 0) || (hasfraction && num < 0);
    return static_cast<float>(negative ? -sum : sum);
}

void readlength() {
    double v;
    if (settings.inchinput) {
        settings.unitfactor = 25.4f;
        // lengthtostr and unitstostr divide by this factor in inch mode, so it must not stay near
        // zero.
        if (settings.ncfactor < core.tolerance) settings.ncfactor = 1;
        v = parselength(core.strreg);
    } else {
        settings.unitfactor = 1;
        v = val(core.strreg);
    }
    // In inch mode "2 6" is 30 inches, stored as 762 mm.
    core.realreg = static_cast<float>(v * settings.unitfactor);
}

std::string feetinches(float& inches) {
    bool negative = inches < 0;
    inches = std::fabs(inches);
    double v = inches;
    double feet = std::floor(v / 12);
    std::string text;
    std::string feetpart;
    if (feet != 0) feetpart = strsingle(static_cast<float>(feet)) + "'";
    text = feetpart;
    // The small addend lets a value just below a whole inch through float error count as whole.
    // The remainder can then be slightly negative, hence the magnitude in the test below.
    double whole = std::floor(v - 12 * feet + 0.0001);
    double frac = v - 12 * feet - whole;

    if (std::fabs(frac) < core.tolerance) {
        text += strsingle(static_cast<float>(whole));
    } else {
        int den = 128;
        double num = 0;
        int tries = 0;
        // Halves the denominator until the numerator is odd, which gives the lowest terms: 0.375
        // runs through 48/128, 24/64, 12/32 and 6/16 to 3/8. If no numerator is odd the
        // denominator ends at 1, with the numerator zero for a tiny rest or nonzero for one close
        // to a whole inch.
        for (; tries < 7; ++tries) {
            num = std::floor(den * frac + 0.5);
            if (std::fmod(num, 2) != 0) break;
            den /= 2;
        }
        if (tries == 0) {
            // Not a clean power-of-two fraction: three decimals.
            if (whole != 0) text += strsingle(static_cast<float>(whole));
            // realtostr works on the shared registers, so both are put back for the caller.
            std::string keepstr = core.strreg;
            double keepreal = core.realreg;
            core.realreg = static_cast<float>(frac);
            realtostr(3);
            // realtostr writes no zero before the point, so the decimals join the whole inches
            // directly: 5 and .005 give 5.005.
            text += core.strreg.substr(0, 6);
            core.strreg = keepstr;
            core.realreg = keepreal;
        } else {
            if (whole != 0) text += strsingle(static_cast<float>(whole));
            if (num != 0 && den > 1) {
                text += strsingle(static_cast<float>(num)) + "/" + inttext(den);
            } else if (num != 0) {
                // The fraction rounds up to a whole inch.
                text = feetpart + strsingle(static_cast<float>(whole + 1));
            } else if (feet == 0 && whole == 0) {
                text = strsingle(static_cast<float>(v));
            }
        }
    }
    text += '"';
    if (negative) text.insert(0, 1, '-');
    return text;
}

void lengthtostr() {
    if (settings.inchinput) {
        float v = static_cast<float>(core.realreg / settings.ncfactor);
        core.strreg = feetinches(v);
        // feetinches strips the sign from its argument, so in inch mode the register ends up
        // holding the magnitude in inches, not the millimetres it came with.
        core.realreg = v;
    } else {
        realtostr(3);
    }
}

void unitstostr() {
    int16_t decimals = 2;
    if (settings.inchinput) {
        // In inch mode the register keeps the converted value after the call.
        core.realreg = static_cast<float>(core.realreg / settings.ncfactor);
        decimals = 3;
    }
    realtostr(decimals);
    if (!core.strreg.empty() && core.strreg[0] == '.') core.strreg.insert(0, 1, '0');
}

void realtostr(int16_t decimals) {
    double keep = core.realreg;
    bool negative = core.realreg < 0;
    float m = std::fabs(static_cast<float>(core.realreg));
    int d = decimals < 0 ? 0 : decimals;
    float scale = 1;
    for (int i = 0; i < d; ++i) scale *= 10;
    // Formed in single precision before the half is added; a product in double could round the
    // last digit differently.
    float product = m * scale;
    double n = std::floor(static_cast<double>(product) + 0.5);

    std::string text = fixedtext(n, 0);
    // Places the point by counting digits from the right. With 3 decimals 2.5 becomes 2500, then
    // 2.500 and 2.5; 0.05 becomes 50, is filled to 050, and ends as .05.
    if (static_cast<int>(text.size()) > d) {
        text.insert(text.size() - static_cast<std::size_t>(d), 1, '.');
    } else {
        text.insert(0, static_cast<std::size_t>(d) - text.size(), '0');
        text.insert(0, 1, '.');
    }
    std::size_t point = text.find('.');
    std::size_t last = text.find_last_not_of('0');
    if (last != std::string::npos && last >= point) text.erase(last + 1);
    if (negative) text.insert(0, 1, '-');
    // A value that rounds away becomes a plain "0", which also drops its minus sign.
    if (std::fabs(val(text)) < core.tolerance) text = "0";
    core.strreg = text;
    core.realreg = keep;
}

// The value register is restored, but the text register is left holding the result.
std::string realtext(double v, int16_t decimals) {
    const auto kept = core.realreg;
    core.realreg = static_cast<decltype(core.realreg)>(v);
    realtostr(decimals);
    core.realreg = kept;
    return core.strreg;
}

}  // namespace cnc
