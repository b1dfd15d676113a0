// Annotations along NC moves: direction arrows with bevel labels, automatic dimensions of lines
// and arcs, and bevel marks. Each is drawn from a few pen steps and leaves the pen position as
// it found it.
#include <cmath>
#include <string>

#include "config/settings.h"
#include "core/angles.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "graphics/view.h"
#include "nc/ncstate.h"
#include "nctools/ncplot.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/nctoolsstate.h"
#include "ncread/ncreadstate.h"
#include "nesting/neststate.h"
#include "ui/numtext.h"

namespace cnc {

namespace {

float degree() { return core.twopi / 360; }

// The window is held as lowest x, lowest y, highest x, highest y, and a point on the edge counts
// as inside.
bool within(vector2 p) {
    const float* w = core.viewwindow;
    return p.x >= w[0] && p.x <= w[2] && p.y >= w[1] && p.y <= w[3];
}

// fmod keeps the sign of its argument, so a negative remainder gets one turn added: -90 degrees
// becomes 270.
float turned(float a) {
    a = std::fmod(a, core.twopi);
    return a < 0 ? a + core.twopi : a;
}

// One annotation's working values: the "off" flag and the label registers it keeps.
struct label {
    // Tells whether the last step left the view. draw clears it on entry, while move can raise it
    // but not clear it, so it has to be tested before the next draw.
    bool off = false;
    float keptheight = 0;
    int16_t keptstyle = 0, keptpen = 0, keptnctext = 0;

    // Has to be paired with restore on every way out, because no destructor puts the registers
    // back.
    void setup() {
        keptheight = core.textheight;
        keptstyle = gfx.linestyle;
        keptpen = gfx.pennumber;
        keptnctext = nctools.nctextcolour;
        if (!nctools.dimensionmode) gfx.pennumber = settings.pencolours[14];
        gio(17);
        nctools.nctextcolour = gfx.pennumber;
        core.textheight = 4 * core.viewscale;
        // Without a usable view scale the height would be about zero, so a hundredth of the device
        // width stands in.
        if (core.textheight < core.tolerance) core.textheight = gfx.devicesizex / 100;
        gfx.linestyle = 1;
    }
    void restore() {
        gfx.linestyle = keptstyle;
        gfx.pennumber = keptpen;
        gio(17);
        core.textheight = keptheight;
        nctools.nctextcolour = keptnctext;
    }
    void move(float l, float a) {
        // From outside the window the pen stays where it is. A step that lands outside still
        // changes penpos but makes no gio call.
        if (!within(core.penpos)) {
            off = true;
            return;
        }
        a = turned(a);
        core.penpos = {core.penpos.x + l * std::cos(a), core.penpos.y + l * std::sin(a)};
        if (!within(core.penpos)) off = true;
        else gio(1);
    }
    void draw(float l, float a) {
        off = false;
        const vector2 to{core.penpos.x + l * std::cos(a), core.penpos.y + l * std::sin(a)};
        // Steps shorter than one view unit, including negative ones, shift penpos without drawing
        // and without a window test. The negated comparison sends a NaN the same way.
        if (!(l / core.viewscale >= 1)) {
            core.penpos = to;
            return;
        }
        // A line is drawn whole or not at all: with either end outside, the pen stays at the start
        // and off is raised.
        if (!within(core.penpos) || !within(to)) {
            off = true;
            return;
        }
        gio(1);
        core.penpos = to;
        gio(2);
    }
    // The arrowhead at the pen pointing along a; `l` is the length the nearness to the edges is
    // measured with.
    void arrowhead(float a, float l) {
        const float* w = core.viewwindow;
        const vector2 p = core.penpos;
        // Skips the head when the pen is nearer than l / 2 to an edge. With l = 0 this rejects
        // just the points outside the window.
        const float h = l / 2;
        if (p.x - w[0] < h || w[2] - p.x < h || p.y - w[1] < h || w[3] - p.y < h) return;
        float s = core.textheight / 2;
        if (nctools.dimensionmode) s *= 2;
        s *= 1.25f;
        // The turns add up, giving headings of 160, 270, 20, 180 and 0 degrees from a. The first
        // three sides close a triangle, since 0.68404 is twice the sine of 20 degrees; the last
        // two run 2s back along the shaft and return to the tip.
        const float turns[5] = {160, 110, 110, 160, 180};
        const float lengths[5] = {s, 0.68404f * s, s, 2 * s, 2 * s};
        gio(1);
        for (int i = 0; i < 5; ++i) {
            a += turns[i] * degree();
            draw(lengths[i], a);
            if (!off) gio(1);
        }
    }
    // Turns a text that would read upside down and sets it below its line.
    void upright(float width) {
        float a = turned(core.textangle);
        if (a > core.halfpi && a < 3 * core.halfpi) {
            // Uses the old angle, so it must come before the half turn. A text at 180 degrees
            // starts from its far end, width less half a text height away, and is then written at
            // 0.
            core.penpos = {core.penpos.x + (width - core.textheight / 2) * std::cos(a),
                           core.penpos.y + (width - core.textheight / 2) * std::sin(a)};
            a = turned(a + core.pi);
        }
        core.textangle = a;
        if (!nctools.dimensionmode) {
            const float h = core.textheight / 2, b = a - core.halfpi;
            // The shift is half a text height along the text and half a height below it: at angle
            // 0 it is (h, -h).
            core.penpos = {core.penpos.x + h * std::cos(b) - h * std::sin(b), core.penpos.y + h * std::sin(b) + h * std::cos(b)};
        }
        gio(1);
    }
};

// A length as a dimension text: the decimals of NC numbers, a lone final point dropped.
std::string dimensiontext(float value) {
    // The conversion works through the shared realreg and strreg. realreg is put back, strreg is
    // left holding the unshortened text. A unit factor of zero or less counts as 1.
    const double kept = core.realreg;
    core.realreg = value / (settings.unitfactor > 0 ? settings.unitfactor : 1);
    realtostr(settings.decimalplaces);
    core.realreg = kept;
    std::string t = core.strreg;
    if (t.size() > 1 && t.back() == '.') t.pop_back();
    return t;
}

// Counts one text height of width for each character.
float textwidthof(const std::string& s) { return static_cast<float>(s.size()) * core.textheight; }

}  // namespace

// The line runs from lastpos by the vector in preg, while length supplies the text and the layout.
// In dimension mode the text is taken from enttext, so the caller fills that first. Lines of 10
// view units or less get no dimension.
void dimensionline(float length) {
    if (!(core.viewscale >= core.tolerance) || !(length / core.viewscale > 10)) return;
    const vector2 keptpen = core.penpos, start = nctools.lastpos;
    const vector2 end{start.x + core.preg.x, start.y + core.preg.y};
    label l;
    l.setup();
    const float theta = std::atan2(core.preg.y, core.preg.x);
    const std::string keptext = core.enttext;
    const std::string text = nctools.dimensionmode ? core.enttext : dimensiontext(length);
    const float w = textwidthof(text);
    // Both ways out after setup pass through here. It puts the registers back and leaves penpos at
    // the end of the line.
    auto finish = [&] {
        core.penpos = start;
        gio(1);
        core.penpos = end;
        l.restore();
        core.enttext = keptext;
        (void)keptpen;
    };
    if (text.empty()) {
        finish();
        return;
    }
    core.penpos = start;
    gio(1);
    l.off = !within(start);
    float side = ncread.modals[5] == 1 ? -1.0f : 1.0f;
    float o = 10;
    // With LT = 7 the signed dimoffset picks the side, negative to the left of the travel
    // direction, and its size is the distance. Dividing by the view scale cancels the
    // multiplication that follows.
    if (core.LT == 7) {
        side = nctools.dimoffset < 0 ? 1.0f : -1.0f;
        o = std::fabs(nctools.dimoffset) / core.viewscale;
    }
    const float g = o * core.viewscale, across = theta + side * core.halfpi, half = core.textheight / 2;
    const float units = length / core.viewscale;
    do {
        // The extension line starts half a text height off the part and overshoots the dimension
        // line by the same amount; the move back puts the pen on the dimension line, at distance
        // g.
        l.move(half, across);
        l.draw(g, across);
        l.move(half, across + core.pi);
        if (l.off) break;
        if (units > 15 && !nctools.dimensionmode) l.arrowhead(theta + core.pi, g);
        // Negative when the text is wider than the line, in which case draw just shifts the pen.
        // For length 20 and width 24 at scale 1 the text starts 2 before the line, and the second
        // half brings the pen back to 20.
        l.draw(length / 2 - w / 2, theta);
        if (l.off) break;
        const vector2 textat = core.penpos;
        const float keptangle = core.textangle;
        core.textangle = theta;
        l.upright(w);
        core.enttext = text;
        gio(34);
        core.textangle = keptangle;
        // upright may have moved the pen to the other end of the text, so the second half is
        // measured from the saved point.
        core.penpos = textat;
        gio(1);
        l.move(w, theta);
        l.draw(length / 2 - w / 2, theta);
        if (l.off) break;
        if (units > 15) l.arrowhead(theta, g);
        l.move(half, theta + core.pi - side * core.halfpi);
        l.draw(g, theta - side * core.halfpi + core.pi + core.pi);
    } while (false);
    finish();
}

void arcdimension(vector2 centre, float radius, float a1, float a2) {
    label l;
    l.setup();
    const vector2 kept = core.penpos;
    const float m = turned(a1 + (a2 - a1) / 2);
    const float keptangle = core.textangle;
    const std::string keptext = core.enttext;
    if (core.viewscale >= core.tolerance && radius / core.viewscale >= 5) {
        core.textangle = m;
        // At view scale 1 a radius of 12 gets a leader from the centre, while a radius of 50 gets
        // one of length 10 running from 40 to 50. Both end on the arc with the head pointing
        // outward.
        const bool fromcentre = radius / core.viewscale < 20;
        const float len = fromcentre ? radius : 10 * core.viewscale;
        const float from = fromcentre ? 0 : radius - len;
        core.penpos = {centre.x + from * std::cos(m), centre.y + from * std::sin(m)};
        gio(1);
        l.draw(len, m);
        if (!l.off) l.arrowhead(m, len);
        l.move(core.textheight, m);
        const std::string text = dimensiontext(radius);
        if (!text.empty()) {
            const std::string shown = text + "R";
            l.upright(textwidthof(shown));
            core.enttext = shown;
            gio(34);
        }
        core.penpos = kept;
        gio(1);
    }
    core.textangle = keptangle;
    core.enttext = keptext;
    core.penpos = kept;
    l.restore();
}

void directionarrow(bool arcmove, vector2 centre, float radius, float a1, float a2) {
    if (core.nestmode) return;
    if (core.cadmode == 1 && ncread.modals[5] == 0) return;
    if (!(core.viewscale >= core.tolerance)) return;
    const vector2 kept = core.penpos, start = nctools.lastpos;
    float d = std::sqrt(core.preg.x * core.preg.x + core.preg.y * core.preg.y) / core.viewscale;
    // A full circle ends where it starts, so its chord is near zero and would fail the length
    // test. When the sweep exceeds 6 radians the diameter is used: radius 20 at scale 1 counts as
    // 40.
    if (arcmove && d < 0.1f && std::fabs(a2 - a1) > 6) d = 2 * radius / core.viewscale;
    if (!(d > 10)) return;
    vector2 at;
    float dir = 0;
    if (!arcmove) {
        at = {start.x + core.preg.x / 2, start.y + core.preg.y / 2};
        dir = std::atan2(core.preg.y, core.preg.x);
    } else {
        const float m = a1 + (a2 - a1) / 2;
        at = {centre.x + radius * std::cos(m), centre.y + radius * std::sin(m)};
        // The travel direction at the middle of the arc is a quarter turn from the radius, to the
        // side given by the sign of ic.
        dir = m + core.halfpi * (core.ic < 0 ? -1.0f : 1.0f);
    }
    dir = turned(dir);
    core.penpos = at;
    gio(1);
    // Puts the bevel label 4 view units off the path for a modal of 1 or -1, to the right of
    // travel for 1 and to the left for -1.
    const float sideways = -4 * core.viewscale * static_cast<float>(ncread.modals[5]);
    core.penpos = {at.x + sideways * std::cos(dir + core.halfpi), at.y + sideways * std::sin(dir + core.halfpi)};
    gio(1);
    const float keptangle = core.textangle;
    const std::string keptext = core.enttext;
    core.textangle = dir;
    label l;
    l.setup();
    gfx.pennumber = settings.pencolours[11];
    const float bevel = ncread.essi.bevelangle;
    if (std::fabs(bevel) > core.tolerance && !nest.dualbevel) {
        nctools.nctextcolour = gfx.pennumber;
        core.textheight = 3 * core.viewscale;
        const float shown = (nctools.invertbevel ? -bevel : bevel) / degree();
        // Rounds to a tenth of a degree; a bevel of 0.5236 radians is shown as 30, with its sign
        // turned when invertbevel is set.
        core.enttext = strsingle(std::round(shown * 10) / 10);
        gio(34);
    }
    // arrowhead takes its size from the text height, so this value and not the label's decides it:
    // the sides are 3.125 view units, or twice that in dimension mode.
    core.textheight = 5 * core.viewscale;
    core.penpos = at;
    l.arrowhead(dir, core.textheight);
    l.restore();
    core.textangle = keptangle;
    core.enttext = keptext;
    // The last gio(1) is made at the end of an arc but at the start of a line; penpos itself then
    // gets its old value back.
    core.penpos = arcmove ? vector2{start.x + core.preg.x, start.y + core.preg.y} : start;
    gio(1);
    core.penpos = kept;
}

// With LT = 8 the mark skips the nest mode and length tests and leaves its pen number selected on
// return.
void bevelmark(vector2 at) {
    if (!settings.bevelrotation || nest.dualbevel) return;
    if (core.LT != 8) {
        if (core.nestmode) return;
        const float len = std::sqrt(core.preg.x * core.preg.x + core.preg.y * core.preg.y);
        if (!(core.viewscale > 0) || !(len / core.viewscale > 3)) return;
    }
    const vector2 kept = core.penpos;
    const int16_t keptstyle = gfx.linestyle, keptpen = gfx.pennumber;
    const float bevel = ncread.essi.bevelangle;
    gfx.pennumber = std::fabs(bevel) <= core.tolerance ? settings.pencolours[14]
                                                       : (bevel < 0 ? settings.pencolours[9] : settings.pencolours[12]);
    gio(17);
    core.penpos = at;
    gio(1);
    float t = 5;
    // The mark is as long as the bevel is wide across the plate: 45 degrees in a thickness of 10
    // gives 10. Without thickness or bevel it stays 5.
    if (core.DWG1.thickness > 0 && std::fabs(bevel) > core.tolerance) t = std::tan(std::fabs(bevel)) * core.DWG1.thickness;
    const float dir = bevel >= core.tolerance ? nctools.bevelrotation + core.pi : nctools.bevelrotation;
    // setup is not called, as it would replace the pen chosen above. The text height that
    // arrowhead reads is therefore set and put back by hand.
    label l;
    l.draw(t, dir);
    if (!l.off) {
        const float keptheight = core.textheight;
        core.textheight = 5;
        if (std::fabs(bevel) > 4 * degree()) l.arrowhead(dir, 0);
        core.textheight = keptheight;
    }
    gfx.linestyle = keptstyle;
    if (core.LT != 8) {
        gfx.pennumber = keptpen;
        gio(17);
    }
    core.penpos = kept;
}

}  // namespace cnc
