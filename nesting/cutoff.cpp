// The plate cutoff written into a plate's NC program: a rapid to the foot of the trim line, then
// its bands cut upwards, the process on only where the cut runs through the plate.
#include "nesting/trimline.h"

#include <cmath>

#include "config/config.h"
#include "core/core.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "nesting/nesting.h"
#include "ui/ui.h"

namespace cnc {

namespace {

void processon() {
    if (processonnow == 0) pathprocesson();
}
void processoff() {
    if (processonnow != 0) pathprocessoff();
}

bool inside(float x, float y, float c) {
    const float l = nestinglength, w = nestingwidth;
    return x >= c && x <= l - c && y >= c && y <= w - c;
}

}  // namespace

void cutoffprocesson(vector2 from, vector2 by) {
    const float c = trimsettings.clearance, r = trimsettings.minremnant;
    const float l = nestinglength, w = nestingwidth;
    const vector2 to{from.x + by.x, from.y + by.y};
    if (inside(from.x, from.y, c) || inside(to.x, to.y, c)) processon();
    if (!inside(to.x, to.y, c)) {
        // The far tests hold X against the width and Y against the length.
        if (by.y > w - r && from.x > r && from.x < w - r) processon();
        if (by.x > l - r && from.y > r && from.y < l - r) processon();
    }
    if (std::fabs(by.y) > w - c) processon();
}

void cutoffprocessoff(vector2 at) {
    if (inside(at.x, at.y, trimsettings.clearance)) return;
    processoff();
}

void trimplate() {
    const int16_t type = trimsettings.type;
    if (type == 0 || trimcount < 2) return;
    // The drawing of the line on the plate belongs to the nest display.
    if (!ncoutputactive) return;
    cutoffadded = 0;
    qntext = msg(90, 1, "Add cutoff to NC");
    defaultanswer = 1;
    if (!batchoutput) qn(8);
    else answerflag = 1, cancelflag = 0;
    if (answerflag != 1 || cancelflag) {
        cancelflag = 0;
        return;
    }
    cutoffadded = 1;
    const int16_t keptcad = cadmode;
    cadmode = 1;
    const int16_t count = trimcount < trimcapacity ? trimcount : trimcapacity;
    bool pastfirst = false;
    for (int16_t m = 1; m < count; ++m) {
        const float x = trimx[static_cast<std::size_t>(m)], y = trimy[static_cast<std::size_t>(m)];
        if (type == 2 && std::fabs(nestinglength - x) < trimsettings.minremnant) break;
        if (m == 1) {
            preg = {x - ncposition.x, y - ncposition.y};
            rapidmove();
        } else {
            pastfirst = true;
        }
        const vector2 up{0, trimy[static_cast<std::size_t>(m + 1)] - ncposition.y};
        if (DWG1.pathcount > 0) curpath = 1;
        if (type == 1) {
            cutoffprocesson(ncposition, up);
            if (processonnow == 0) writencfunction("RAPID ON");
        } else {
            processon();
        }
        straightmove(up, processonnow == 0);
        if (type == 2) break;
        const vector2 step{trimx[static_cast<std::size_t>(m + 1)] - ncposition.x, 0};
        if (std::hypot(step.x, step.y) > 0.1f - tolerance) {
            cutoffprocesson(ncposition, step);
            straightmove(step, processonnow == 0);
            cutoffprocessoff(ncposition);
        }
    }
    if (type == 1 && pastfirst && processonnow == 0) writencfunction("RAPID OFF");
    cadmode = keptcad;
    processoff();
}

bool cutinsidetrim(vector2& a, vector2& b) {
    const int16_t type = trimsettings.type;
    if (type == 0 || trimcount < 1) return true;
    const int16_t count = trimcount < trimcapacity ? trimcount : trimcapacity;
    if (std::fabs(a.y - b.y) >= widetolerance) {
        if (type == 2) return !(b.x > trimx[1]);
        for (int16_t m = 1; m <= count; ++m)
            if (a.x > trimx[static_cast<std::size_t>(m)]) return false;
        return true;
    }
    if (type == 2) {
        if (b.x > trimx[1]) b.x = trimx[1];
        return true;
    }
    for (int16_t m = 1; m < count; ++m) {
        const float y0 = trimy[static_cast<std::size_t>(m)], y1 = trimy[static_cast<std::size_t>(m + 1)];
        if (b.y > y0 && b.y < y1) {
            if (b.x > trimx[static_cast<std::size_t>(m)]) b.x = trimx[static_cast<std::size_t>(m)];
            break;
        }
    }
    return true;
}

void resettrimregisters() {
    trimsettings = trimlinesettings{};
    trimx.fill(0);
    trimy.fill(0);
    trimcount = 0;
    nestinglength = nestingwidth = 0;
    platelastentity = 0;
    cutoffadded = 0;
}

}  // namespace cnc
