// Edge picks of the nest part data dialog: the direction of a picked line, the quarter of the
// preview the click came from, and the base rotation they propose.
#include <cmath>
#include <string>

#include "core/angles.h"
#include "core/corestate.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "ui/filehelpers.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr double pi = 3.14159265358979323846;

double intoturn(double a) {
    a = std::fmod(a, 2 * pi);
    if (a < 0) a += 2 * pi;
    return a;
}

}  // namespace

void lineangle() {
    const float dx = core.preg.x, dy = core.preg.y;
    if (std::fabs(dx) > core.tolerance) {
        core.anglereg = static_cast<float>(std::atan(dy / dx));
        calcangle(5);
    } else {
        // An exactly vertical line: a quarter turn up only for a unit-long upward vector.
        core.anglereg = std::fabs(dy - 1) < core.tolerance ? static_cast<float>(pi / 2) : static_cast<float>(-pi / 2);
    }
    nestdialogs.baseangle = core.anglereg;
}

int16_t clickquarter(double s) { return static_cast<int16_t>(roundhalfeven((s + pi / 4) / (pi / 2))); }

float proposedrotation(float base, int16_t q, float applied) {
    double u = base;
    bool flip = false;
    switch (q) {
        case 0: flip = u > pi && u < 2 * pi; break;
        case 1: flip = u < pi / 2 || u > 3 * pi / 2; break;
        case 2: flip = u < pi; break;
        default: flip = u > pi / 2 && u < 3 * pi / 2; break;
    }
    if (flip) u = intoturn(u + pi);
    return static_cast<float>(intoturn(applied - u));
}

std::string commoncutfilename(const std::string& partfile) {
    core.strreg = partfile;
    splitfilename();
    const std::string folder = uis.dirpart, base = uis.basepart, extension = uis.strreg2;
    // Bounded: a folder that holds every name up to this many gives the last one tried.
    std::string name;
    for (int n = 0; n <= 9999; ++n) {
        name = folder + base + "-X2" + (n == 0 ? std::string() : std::to_string(n)) + "." + extension;
        core.filenamereg = name;
        if (!fileexists(name)) break;
    }
    return name;
}

}  // namespace cnc
