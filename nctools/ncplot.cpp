// The NC motion plotter: every move a reader hands over is checked, drawn in its style through
// the dispatcher, measured for the extents and the statistics, and repeated for further
// torches. Runs of plain drawing entities take a shorter way (plotplainrun) that leaves the
// registers as the moves one by one would.
#include <cmath>
#include <string>
#include <utility>

#include "config/controltraits.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/registers.h"
#include "graphics/view.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "graphics/screenrun.h"
#include "nctools/nctoolsregisters.h"
#include "nctools/nctoolsroutines.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"
#include "core/numbers.h"
#include "nc/ncstate.h"
#include "nctools/ncplot.h"
#include "ncread/ncreadstate.h"
#include "ui/msgtable.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

bool inside(vector2 p) {
    return p.x >= core.viewwindow[0] && p.x <= core.viewwindow[2] && p.y >= core.viewwindow[1] && p.y <= core.viewwindow[3];
}

// Where the dispatcher's pen is within one move (a polyline continues without moves).
vector2& penat = nctools.plotpenat;
bool& penvalid = nctools.plotpenvalid;

// Where the last pen-up move placed the pen on the surface, and whether the next motion is
// its caller's continuation.
vector2& placedat = nctools.plotplacedat;
bool& placed = nctools.plotplaced;
bool& continuing = nctools.plotcontinuing;

// Whether a window none of whose borders is a number (a surface without a size) is given.
bool windowless(const float* w) { return w[0] != w[0] && w[1] != w[1] && w[2] != w[2] && w[3] != w[3]; }

// The part of the segment a-b inside the window w (parametric clipping); false when none.
// `nowindow` tells whether w is windowless.
inline bool clipin(vector2& a, vector2& b, const float* w, bool nowindow) {
    double t0 = 0, t1 = 1, dx = b.x - a.x, dy = b.y - a.y;
    // Both ends inside, all finite: every ratio keeps the whole segment (rounding is monotonic,
    // so an end's difference never exceeds the border's), and the divisions can be left out.
    // A window without a number cuts nothing either.
    const bool in = a.x >= w[0] && a.x <= w[2] && a.y >= w[1] && a.y <= w[3] && b.x >= w[0] && b.x <= w[2] &&
                    b.y >= w[1] && b.y <= w[3];
    const bool whole = (in && std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(dx) && std::isfinite(dy)) || nowindow;
    if (!whole) {
        double p[4] = {-dx, dx, -dy, dy};
        double q[4] = {a.x - w[0], w[2] - a.x, a.y - w[1], w[3] - a.y};
        for (int i = 0; i < 4; ++i) {
            // A border that is no number (a surface without a size) cuts nothing.
            if (q[i] != q[i]) continue;
            if (p[i] == 0) {
                if (q[i] < 0) return false;
                continue;
            }
            double r = q[i] / p[i];
            // As fmax and fmin, without the calls: a NaN ratio leaves the bound.
            if (p[i] < 0) t0 = r > t0 ? r : t0;
            else t1 = r < t1 ? r : t1;
            if (t0 > t1) return false;
        }
    }
    vector2 a0 = a;
    a = {static_cast<float>(a0.x + t0 * dx), static_cast<float>(a0.y + t0 * dy)};
    b = {static_cast<float>(a0.x + t1 * dx), static_cast<float>(a0.y + t1 * dy)};
    return true;
}

bool clip(vector2& a, vector2& b) { return clipin(a, b, core.viewwindow, windowless(core.viewwindow)); }

// The end clipping leaves a segment it keeps whole.
inline vector2 wholeend(vector2 a, vector2 b) {
    const double t1 = 1, dx = b.x - a.x, dy = b.y - a.y;
    return {static_cast<float>(a.x + t1 * dx), static_cast<float>(a.y + t1 * dy)};
}

// Whether the ends of an entity lie well within the float range, so that every value worked
// out from them is finite.
inline bool moderate(const entityrecord& e) {
    constexpr float far = 1e37f;
    return std::fabs(e.x1) < far && std::fabs(e.y1) < far && std::fabs(e.x2) < far && std::fabs(e.y2) < far;
}

// While a run of plain entities is drawn, its screen requests go to the screen one by one,
// and nothing but the surface sees them until the run ends.
screenrun*& running = nctools.plotrun;

void segment(vector2 a, vector2 b) {
    if (!clip(a, b)) {
        penvalid = false;
        return;
    }
    if (!penvalid || penat.x != a.x || penat.y != a.y) {
        core.penpos = a;
        if (running) running->step(a, false);
        else if (gfx.giotap || gfx.plotdevice != 0) gio(1);
        else giodevscreenmove();
    }
    if (running) {
        running->step(b, true);
    } else if (gfx.giotap || gfx.plotdevice != 0) {
        core.penpos = b;
        gio(2);
    } else {
        giodevscreenlines(&b, 1);
    }
    penat = b;
    penvalid = true;
}

float angleof(float dx, float dy) {
    float a = std::atan2(dy, dx);
    return a < 0 ? a + core.twopi : a;
}

// Whether no point of the arc can widen the window: its circle's box lies within every
// border, or the border is no number, which the widening never moves. A point lies at most
// the radius from the centre along each axis, and rounding keeps that order.
bool circleinside(vector2 c, float r) {
    return !(c.x - r < core.viewwindow[0]) && !(c.x + r > core.viewwindow[2]) && !(c.y - r < core.viewwindow[1]) &&
           !(c.y + r > core.viewwindow[3]);
}

// Chord ends handed to the screen together; kept here so that no arc fills a fresh array.
constexpr int chordrunsize = 64;
static_assert(chordrunsize == sizeof nctools.plotchords / sizeof nctools.plotchords[0]);
vector2 (&chordrun)[chordrunsize] = nctools.plotchords;

// Whether every chord end of the circle lies inside the window, so that clipping keeps each
// chord whole: a rounded r cos or r sin never exceeds r, and the sums round in order.
bool windowholds(vector2 c, float r) {
    return std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(r) && c.x - r >= core.viewwindow[0] &&
           c.x + r <= core.viewwindow[2] && c.y - r >= core.viewwindow[1] && c.y + r <= core.viewwindow[3];
}

// Chords on to each of the points in turn, to the run being drawn or else to the screen.
void chordlines(const vector2* to, int count) {
    if (running) running->lines(to, count);
    else giodevscreenlines(to, count);
}

// Kept out of the dispatcher: its frame would cost every straight move and pen-up move.
[[gnu::noinline]] void arc(float startx, float starty, float px, float py, float qx, float qy) {
    const vector2 start{startx, starty}, preg{px, py}, qreg{qx, qy};
    vector2 end{start.x + preg.x, start.y + preg.y};
    vector2 c{start.x + qreg.x, start.y + qreg.y};
    float r = std::sqrt(qreg.x * qreg.x + qreg.y * qreg.y);
    int dir = core.ic < 0 ? -1 : 1;
    // The start and end angles, the end beyond the start in the arc's direction.
    auto angles = [&](float& a1, float& a2) {
        a1 = angleof(-qreg.x, -qreg.y);
        float chord = std::sqrt(preg.x * preg.x + preg.y * preg.y);
        a2 = chord < 100 * core.tolerance ? a1 + dir * core.twopi : angleof(preg.x - qreg.x, preg.y - qreg.y);
        if (dir > 0 && a2 <= a1) a2 += core.twopi;
        if (dir < 0 && a2 >= a1) a2 -= core.twopi;
    };
    if (r >= core.tolerance && !(gfx.plotsuppress && circleinside(c, r))) {
        float a1 = 0, a2 = 0;
        if (gfx.plotsuppress) {
            angles(a1, a2);
            auto grow = [&](float a) {
                core.penpos = {c.x + r * std::cos(a), c.y + r * std::sin(a)};
                growextents();
            };
            grow(a1);
            grow(a2);
            float lo = std::fmin(a1, a2), hi = std::fmax(a1, a2);
            for (int k = -8; k <= 8; ++k) {
                float q = static_cast<float>(k) * core.halfpi;
                if (q > lo + 10 * core.tolerance && q < hi - 10 * core.tolerance) grow(q);
            }
        } else {
            // A window without a scale (no drawing surface yet) gives no step: the arc is then
            // one chord, and its angles are not needed.
            float step = core.viewscale;
            if (core.viewscale == core.viewscale) {
                float s = 2 * core.viewscale;
                if (5 * core.viewscale > r) s = r / 2;
                step = s / r;
                if (step < 0.005f) step = 0.005f;
                if (step > 0.1f) step = 0.1f;
            }
            int n = 0;
            if (step == step) {
                angles(a1, a2);
                const float chords = std::fabs(a2 - a1) / step;
                n = chords >= 1 ? static_cast<int>(chords) : 0;
            }
            // Chords between two chord ends of a circle the window holds need no clipping; on an
            // unwatched screen they go straight to its line request. The first chord (which may
            // place the pen) and the last (which leaves the registers) take the usual way.
            const bool direct = n > 1 && !gfx.giotap && gfx.plotdevice == 0 && windowholds(c, r);
            vector2 from = start;
            int held = 0;
            for (int i = 1; i <= n; ++i) {
                float a = a1 + dir * step * static_cast<float>(i);
                vector2 to{c.x + r * std::cos(a), c.y + r * std::sin(a)};
                if (direct && i > 1) {
                    chordrun[held++] = to;
                    if (held == chordrunsize) {
                        chordlines(chordrun, held);
                        held = 0;
                    }
                } else {
                    segment(from, to);
                }
                from = to;
            }
            if (direct) {
                chordlines(chordrun, held);
                penat = from;
            }
            segment(from, end);
        }
    }
    core.penpos = end;
    nctools.lastpos = end;
}

}  // namespace

void growextents() {
    float* w = nctools.nestingflag ? nctools.plotextents : core.viewwindow;
    if (core.penpos.x < w[0]) w[0] = core.penpos.x;
    if (core.penpos.x > w[2]) w[2] = core.penpos.x;
    if (core.penpos.y < w[1]) w[1] = core.penpos.y;
    if (core.penpos.y > w[3]) w[3] = core.penpos.y;
}

void testpenwindow() {
    if (nctools.nearestsearch) return;
    if (inside(core.penpos)) {
        // Only a hard copy marks where the pen comes back: the screen has no lifted pen.
        if (nctools.penoutside == 1 && !gfx.plotsuppress && gfx.plotdevice != 0) {
            gio(3);
            penvalid = false;
        }
        nctools.penoutside = 0;
    } else {
        nctools.penoutside = 1;
    }
}

void setcurrentpoint() {
    testpenwindow();
    if (nctools.penoutside == 0 && !gfx.plotsuppress && !nctools.nearestsearch) {
        gio(1);
        placedat = core.penpos;
        placed = true;
    }
    nctools.lastpos = core.penpos;
    if (core.nestmode) return;
    if (nctools.nestingflag) growextents();
    if (gfx.plotsuppress && core.cadmode == 1) growextents();
}

int16_t plottorchcount() {
    const int16_t n = nctools.torchcount;
    return n >= 1 && n <= 20 ? n : int16_t{1};
}

namespace {

// Copies for further torches are not made closer than this.
constexpr float torchgap = 0.1f;
// An arc or styled line is not split into more steps than this; a finer one is drawn solid.
constexpr double steplimit = 200000;

bool scanning() { return gfx.plotsuppress != 0; }

int16_t movestyle() {
    const int16_t s = gfx.linestyle;
    return s < 1 || s > 4 ? int16_t{1} : s;
}

// A plot scale that styles and annotations can measure with.
bool scaleusable() { return std::isfinite(core.viewscale) && core.viewscale > 0; }

// The screen draws the styles itself from the pen request; a hard copy gets them step by step.
bool stepstyles() { return gfx.plotdevice != 0 && scaleusable(); }

void closingstep() {
    nctools.prevlinestyle = gfx.linestyle;
    if (nctools.nestingflag) growextents();
}

void advance() {
    core.penpos = {nctools.lastpos.x + core.preg.x, nctools.lastpos.y + core.preg.y};
    nctools.lastpos = core.penpos;
    if (!scanning()) testpenwindow();
    closingstep();
}

// The request a style makes at step n of its pattern.
int16_t patterncode(int16_t style, long n) {
    switch (style) {
        case 2: return n % 2 == 0 ? int16_t{2} : int16_t{1};
        case 3: return n % 3 == 0 ? int16_t{1} : (n % 3 == 1 ? int16_t{3} : int16_t{2});
        case 4: return n % 2 == 0 ? int16_t{1} : int16_t{3};
        default: return 2;
    }
}

void request(int16_t code, vector2 at) {
    core.penpos = at;
    gio(code);
}

// A clipped segment in the move's style; solid (the fast way) for style 1 or without a scale.
// `from` and `to` are the move's own ends: the solid way clips them itself, since clipping the
// clipped segment again may move its ends by a rounding.
void styledsegment(vector2 a, vector2 b, bool startonedge, vector2 from, vector2 to) {
    const int16_t style = movestyle();
    if (style == 1 || !stepstyles()) {
        if (startonedge) penvalid = false;
        segment(from, to);
        return;
    }
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::sqrt(dx * dx + dy * dy);
    double n = std::trunc(length / (2.0 * core.viewscale));
    if (style == 4) n *= 2;
    if (!(n < steplimit)) {
        segment(from, to);
        return;
    }
    request(1, a);
    if (gfx.plotdevice != 0) gio(5);
    if (n >= 1) {
        const double ix = dx / n, iy = dy / n;
        if (gfx.plotdevice != 0) request(3, a);
        long k = static_cast<long>(n);
        long step = 0;
        while (k >= 1) {
            --k;
            ++step;
            request(patterncode(style, k), {static_cast<float>(a.x + ix * step), static_cast<float>(a.y + iy * step)});
        }
    }
    request(2, b);
    penvalid = false;
}

float lengthof(vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

void statistics(float length, float area) {
    if (core.cadmode == 1) return;
    int k = nc.currentprocess;
    if (k < 0 || k > 25) k = 0;
    nctools.processlengths[k] += length;
    const float f = nc.basefeed;
    if (k != 0 && f > core.tolerance) nctools.movetimes[k] = nctools.processlengths[k] / f;
    const int16_t cls = k != 0 ? nc.processclass[static_cast<std::size_t>(k)] : int16_t{0};
    if (cls <= 1 || cls == 6 || cls == 8 || cls == 9 || cls == 10) return;
    const int16_t side = ncread.modals[5];
    ncread.ncw.cutarea += (side != 0 ? area * side : area) / 2;
}

void nearestcandidate(float d) {
    if (d < nctools.nearestdist) {
        nctools.nearestdist = d;
        nctools.nearestblock = ncread.ncr.NL;
    }
}

void measurestraight(vector2 s, vector2 e) {
    const vector2 t = nctools.searchpoint;
    const bool between = (t.x > std::fmin(s.x, e.x) && t.x < std::fmax(s.x, e.x)) ||
                         (t.y > std::fmin(s.y, e.y) && t.y < std::fmax(s.y, e.y));
    if (between) {
        const float l = lengthof(core.preg);
        if (l >= core.tolerance) nearestcandidate(std::fabs(core.preg.x * (t.y - s.y) - core.preg.y * (t.x - s.x)) / l);
    } else {
        nearestcandidate(lengthof({t.x - s.x, t.y - s.y}));
        nearestcandidate(lengthof({t.x - e.x, t.y - e.y}));
    }
}

bool bothinside(vector2 a, vector2 b) { return inside(a) && inside(b); }

void straightmove(bool drawn) {
    const vector2 start = nctools.lastpos, d = core.preg;
    const vector2 end{start.x + d.x, start.y + d.y};
    if (scanning()) {
        core.penpos = start;
        growextents();
        advance();
        growextents();
        return;
    }
    statistics(lengthof(d), start.x * d.y - start.y * d.x);
    if (nctools.nestingflag) {
        core.penpos = end;
        growextents();
        core.penpos = start;
    }
    if (nctools.rapidsoff && core.cadmode == 0) {
        if (gfx.linestyle == 2 || (hidesidlemoves(settings.currentcontrol) && nc.currentprocess == 0)) {
            advance();
            return;
        }
        if (nctools.prevlinestyle == 2) {
            core.penpos = start;
            testpenwindow();
            if (nctools.penoutside == 0) {
                gio(1);
                penvalid = false;
            }
        }
    }
    core.penpos = start;
    testpenwindow();
    const float* w = core.viewwindow;
    if ((start.x < w[0] && end.x < w[0]) || (start.x > w[2] && end.x > w[2]) || (start.y < w[1] && end.y < w[1]) ||
        (start.y > w[3] && end.y > w[3])) {
        penvalid = false;
        advance();
        return;
    }
    vector2 a = start, b = end;
    const bool startout = !inside(start);
    if (startout || !inside(end)) {
        if (!clip(a, b)) {
            penvalid = false;
            advance();
            return;
        }
        if (nctools.bevelmove && !nctools.nearestsearch) {
            bevelmark(end);
            penvalid = false;
        }
    } else if (!nctools.nearestsearch && (settings.showdirections || nctools.bevelmove || nctools.autodimoption)) {
        if (settings.showdirections) directionarrow(false, {}, 0, 0, 0);
        if (nctools.bevelmove) bevelmark(end);
        if (nctools.autodimoption) dimensionline(lengthof(d));
        penvalid = false;
    }
    if (drawn) {
        if (nctools.nearestsearch) measurestraight(a, b);
        else styledsegment(a, b, startout, start, end);
    }
    advance();
}

float direction(float dx, float dy) {
    float a = std::atan2(dy, dx);
    return a < 0 ? a + core.twopi : a;
}

// Centre from the programmed radius; false with ncerror set when the chord cannot be made.
bool departure(float r, int dir) {
    core.statusflag = 0;
    const float c = lengthof(core.preg);
    if (c < core.tolerance) {
        uis.strreg2 = msg(9, 2, "Departure required");
        nctools.ncerror = 1;
        return false;
    }
    if (2 * std::fabs(nctools.arcradius) < c) {
        uis.strreg2 = "DEPARTURE > 2*RADIUS";
        nctools.ncerror = 1;
        return false;
    }
    const float h2 = r * r - c * c / 4;
    const float h = h2 > 0 ? std::sqrt(h2) : 0;
    if (h < 0.01f) {
        core.qreg = {core.preg.x / 2, core.preg.y / 2};
        return true;
    }
    const float phi = direction(core.preg.x, core.preg.y), beta = direction(c / 2, h);
    const bool plus = (dir > 0) == (nctools.arcradius > 0);
    const float a = plus ? phi + beta : phi - beta;
    core.qreg = {r * std::cos(a), r * std::sin(a)};
    return true;
}

std::string unittext() { return settings.inchinput != 0 ? std::string("\"") : msg(7, 31, " mm"); }

float offradius(float r) {
    const vector2 q = core.qreg, p = core.preg;
    return std::fabs(lengthof({p.x - q.x, p.y - q.y}) - r);
}

// Whether the end lies on the circle; some dialects may try the other centre signs.
bool endpointcheck(bool retry, const char* text) {
    const float t = widearcend(settings.currentcontrol) ? 1.0f : 0.4f;
    auto fails = [&] {
        const float rr = lengthof(core.qreg);
        return rr < core.tolerance || offradius(rr) > t;
    };
    if (!fails()) return true;
    if (retry && retriescentresigns(settings.currentcontrol) && nctools.centresignretry == 1) {
        core.qreg.x = -core.qreg.x;
        if (!fails()) return true;
        core.qreg.x = -core.qreg.x;
        core.qreg.y = -core.qreg.y;
        if (!fails()) return true;
        core.qreg.x = -core.qreg.x;
        if (!fails()) return true;
    }
    const float uf = settings.unitfactor > 0 ? settings.unitfactor : 1;
    uis.strreg2 = std::string(text) + strsingle(offradius(lengthof(core.qreg)) / uf) + unittext();
    nctools.ncerror = 2;
    return false;
}

void radiuslimit(float r) {
    if (core.cadmode != 0 || core.nestmode) return;
    if (settings.maxarcradius < core.tolerance) settings.maxarcradius = 99000;
    if (r <= settings.maxarcradius) return;
    const bool inch = settings.inchinput != 0;
    const float unit = inch ? 12 * settings.unitfactor : 1000;
    const std::string name = inch ? msg(22, 39, " Feet") : msg(22, 41, " Metres");
    uis.strreg2 = msg(27, 45, "Radius ") + strsingle(r / unit) + name + "> " + strsingle(settings.maxarcradius / unit) + name;
    nctools.ncerror = 1;
}

// The sweep of the arc from the start to the end in its direction.
float sweepof(int dir) {
    const vector2 q = core.qreg, p = core.preg;
    const float a1 = direction(-q.x, -q.y);
    if (lengthof(p) < 100 * core.tolerance) return dir * core.twopi;
    float a2 = direction(p.x - q.x, p.y - q.y);
    if (dir > 0 && a2 <= a1) a2 += core.twopi;
    if (dir < 0 && a2 >= a1) a2 -= core.twopi;
    return a2 - a1;
}

void arcstatistics(vector2 start, float r, int dir) {
    const float sweep = sweepof(dir);
    const vector2 c{start.x + core.qreg.x, start.y + core.qreg.y};
    const float b1 = direction(-core.qreg.x, -core.qreg.y), b2 = b1 + sweep;
    const float area = r * r * (b2 - b1) + r * (c.x * (std::sin(b2) - std::sin(b1)) - c.y * (std::cos(b2) - std::cos(b1)));
    statistics(std::fabs(r * sweep), area);
}

// A styled arc whose circle the window holds: its chord ends in the style's pattern.
bool styledarc(vector2 start, float r, int dir) {
    const int16_t style = movestyle();
    if (style == 1 || !stepstyles() || running) return false;
    const vector2 c{start.x + core.qreg.x, start.y + core.qreg.y};
    if (!windowholds(c, r)) return false;
    float s = (style == 4 ? 1 : 2) * core.viewscale;
    if (5 * core.viewscale > r) s = r / 2;
    float step = s / r;
    if (step > 0.1f) step = 0.1f;
    const float sweep = std::fabs(sweepof(dir));
    const double n = std::trunc(sweep / step);
    if (!(step > 0) || !(n < steplimit)) return false;
    const float b1 = direction(-core.qreg.x, -core.qreg.y);
    request(1, {c.x + r * std::cos(b1), c.y + r * std::sin(b1)});
    long k = static_cast<long>(n);
    float a = b1;
    while (k >= 1) {
        a += step * static_cast<float>(dir);
        --k;
        request(patterncode(style, k), {c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    request(3, {start.x + core.preg.x, start.y + core.preg.y});
    penvalid = false;
    return true;
}

void arcmove() {
    const vector2 start = nctools.lastpos;
    const int dir = core.ic < 0 ? -1 : 1;
    nctools.prevoutside = 0;
    const float r = nctools.arcmode == 2 ? std::fabs(nctools.arcradius) : lengthof(core.qreg);
    if (!(r >= core.tolerance)) {
        uis.strreg2 = "ZERO RADIUS";
        nctools.ncerror = 2;
        advance();
        return;
    }
    if (nctools.arcmode == 2) {
        if (!departure(r, dir)) {
            advance();
            return;
        }
    } else if (!scanning()) {
        endpointcheck(true, msg(9, 1, "End point off radius by").c_str());
    }
    radiuslimit(r);
    if (!scanning() && nctools.rapidsoff && nctools.prevlinestyle != 1) {
        core.penpos = start;
        gio(1);
        penvalid = false;
    }
    const vector2 c{start.x + core.qreg.x, start.y + core.qreg.y};
    if (scanning()) {
        const int16_t before = nctools.ncerror;
        const std::string text = uis.strreg2;
        if (endpointcheck(false, "END POINT OFF RADIUS BY")) {
            nctools.ncerror = before;
            uis.strreg2 = text;
            arc(start.x, start.y, core.preg.x, core.preg.y, core.qreg.x, core.qreg.y);
            nctools.lastpos = start;
            advance();
        }
        // An arc that misses its end gives no extents and leaves the point where it was.
        growextents();
        closingstep();
        return;
    }
    const float* w = core.viewwindow;
    const bool offcircle = w[0] - r > c.x || w[2] + r < c.x || w[1] - r > c.y || w[3] + r < c.y;
    if (offcircle || (std::fabs(core.qreg.x) < core.tolerance && std::fabs(core.qreg.y) < core.tolerance)) {
        arcstatistics(start, r, dir);
        advance();
        return;
    }
    arcstatistics(start, r, dir);
    if (nctools.nearestsearch) {
        nearestcandidate(std::fabs(r - lengthof({nctools.searchpoint.x - c.x, nctools.searchpoint.y - c.y})));
        advance();
        return;
    }
    core.ic = static_cast<int16_t>(dir);
    if (!styledarc(start, r, dir)) arc(start.x, start.y, core.preg.x, core.preg.y, core.qreg.x, core.qreg.y);
    const vector2 end{start.x + core.preg.x, start.y + core.preg.y};
    const float a1 = direction(-core.qreg.x, -core.qreg.y), a2 = a1 + sweepof(dir);
    if (nctools.autodimoption) arcdimension(c, r, a1, a2);
    else if (settings.showdirections && bothinside(start, end)) directionarrow(true, c, r, a1, a2);
    if (nctools.autodimoption || settings.showdirections) penvalid = false;
    nctools.lastpos = start;
    core.penpos = end;
    nctools.lastpos = end;
    testpenwindow();
    if (nctools.bevelmove) {
        bevelmark(end);
        request(1, end);
        penvalid = false;
    }
    closingstep();
}

void pointmarker() {
    if (scanning()) {
        growextents();
    } else {
        testpenwindow();
        if (nctools.penoutside == 0 && !nctools.nearestsearch) {
            const int16_t pen = gfx.pennumber;
            gio(1);
            gfx.markerkind = 1;
            gio(21);
            gfx.pennumber = pen;
            gio(17);
            penvalid = false;
        }
    }
    nctools.lastpos = core.penpos;
}

}  // namespace

void plotncentity() {
    if (nctools.nextlinestyle >= 1 && (core.LT == 1 || core.LT == 2)) {
        gfx.linestyle = nctools.nextlinestyle;
        nctools.nextlinestyle = 0;
    }
    nctools.ncerror = 0;
    const int16_t kind = core.LT;
    if (kind >= 9) {
        uis.strreg2 = "UNKNOWN ENTITY LT=" + strsingle(kind);
        nctools.ncerror = 1;
        return;
    }
    switch (kind) {
        case 1: straightmove(true); break;
        case 7: straightmove(false); break;
        case 2: arcmove(); break;
        case 3:
            setmovepen();
            closingstep();
            break;
        case 4:
            pointmarker();
            closingstep();
            break;
        case 5:
            setcurrentpoint();
            closingstep();
            break;
        case 6:
            plottext();
            if (scanning()) growextents();
            closingstep();
            break;
        case 8:
            if (!scanning()) {
                const vector2 at = core.penpos;
                bevelmark(at);
                request(1, at);
                penvalid = false;
            }
            closingstep();
            break;
        default: closingstep(); break;
    }
    if (kind == 1 || kind == 2) nctools.penbybevel = 0;
}

void plotncmove() {
    if (nctools.plotncmovetap) nctools.plotncmovetap();
    // The pen a directly preceding pen-up move placed on the screen is where this motion
    // starts drawing when nothing watched either; placing it again would send the same
    // request twice. A hard-copy device gets every move it got before.
    penvalid = continuing && placed && !nctools.plotncmovetap && !gfx.giotap && gfx.plotdevice == 0;
    penat = placedat;
    continuing = placed = false;
    const vector2 startpen = core.penpos, startlast = nctools.lastpos, p = core.preg, q = core.qreg;
    const int16_t kind = core.LT;
    plotncentity();
    const int16_t torches = plottorchcount();
    if (torches <= 1 || kind == 3 || nctools.torchspacing <= torchgap || nc.currentprocess == 0) return;
    const int16_t error = nctools.ncerror;
    const std::string text = uis.strreg2;
    const int16_t keptstyle = gfx.linestyle, keptpen = gfx.pennumber;
    nctools.torchcopy = 1;
    setmovepen();
    const vector2 afterpen = core.penpos, afterlast = nctools.lastpos;
    // Kinds 4 to 6 aim at penpos; the others start from lastpos.
    const vector2 origin = kind >= 4 && kind <= 6 ? startpen : startlast;
    bool copyerror = false;
    for (int16_t f = 1; f < torches; ++f) {
        const float o = static_cast<float>(f) * nctools.torchspacing;
        nctools.lastpos = core.penpos = {origin.x, origin.y + o};
        if (kind == 1 || kind == 2) {
            core.LT = 5;
            plotncentity();
        }
        core.preg = p;
        core.qreg = q;
        core.LT = kind;
        plotncentity();
        copyerror = copyerror || nctools.ncerror != 0;
    }
    core.penpos = afterpen;
    gio(1);
    penvalid = false;
    nctools.lastpos = afterlast;
    nctools.torchcopy = 0;
    core.preg = p;
    core.qreg = q;
    core.LT = kind;
    gfx.linestyle = keptstyle;
    gfx.pennumber = keptpen;
    if (!scanning()) gio(7);
    if (!copyerror) {
        nctools.ncerror = error;
        uis.strreg2 = text;
    }
}

void plotncmovecontinued() {
    continuing = true;
    plotncmove();
}

namespace {

bool refreshdue(int n) { return core.plotinterval > 0 && n % core.plotinterval == 0; }

// Whether the rounded radius of q reaches `least`. The larger component bounds it from below:
// from 1e-18 on its square is normal, and the rounded root falls short of it by less than the
// thousandth taken off, so the root is needed only below that.
inline bool radiusatleast(vector2 q, float least) {
    const float ax = std::fabs(q.x), ay = std::fabs(q.y);
    const float m = ax > ay ? ax : ay;
    if (ax == ax && ay == ay && m >= 1e-18f && m * 0.999f >= least) return true;
    return std::sqrt(q.x * q.x + q.y * q.y) >= least;
}

bool plainkind(int16_t kind) { return kind == 1 || kind == 2 || kind == -2; }

// The request a pen makes: 17 for a colour, 16 for none.
int16_t penrequest(int16_t pen) { return pen != 0 ? 17 : 16; }

// The registers a run of plain lines and arcs leaves as its last motion leaves them: its
// displacement, line type, arc values (when the run held an arc) and the pen at the end. The
// screen leaves the pen where the last step went; the motion leaves it at the end.
void leaveplainrun(vector2 d, vector2 q, vector2 end, int16_t kind, int16_t dir, bool arcs) {
    placed = continuing = false;
    core.preg = d;
    core.LT = kind == 1 ? 1 : 2;
    if (arcs) {
        core.qreg = q;
        core.ic = dir;
    }
    core.penpos = end;
    nctools.lastpos = end;
}

// What a point last in a run leaves of its pen-up move (kind 5) after the lines and arcs.
void leavepoint(vector2 p, bool placedhere) {
    placed = placedhere;
    continuing = false;
    core.LT = 5;
    core.penpos = p;
    nctools.lastpos = p;
}

// The measuring half of a run: the window is kept in hand while the lines, the points and the
// arcs whose circle lies within it are measured, and each register is set once, as the last
// entity leaves it. An arc that may widen the window is measured by the motion itself. No pen
// request reaches the screen while measuring: only its code is left.
plainrun measureplainrun(int first, int last) {
    const entityrecord* rows = std::as_const(core.DWG1.entities).data(last);
    float w[4] = {core.viewwindow[0], core.viewwindow[1], core.viewwindow[2], core.viewwindow[3]};
    auto grow = [&w](vector2 p) {
        if (p.x < w[0]) w[0] = p.x;
        if (p.x > w[2]) w[2] = p.x;
        if (p.y < w[1]) w[1] = p.y;
        if (p.y > w[3]) w[3] = p.y;
    };
    const bool pens = core.cadmode == 1;
    const int16_t linepen = settings.pencolours[11], pointpen = settings.pencolours[14];
    const bool pointrequest = pointpen != settings.pencolours[16];
    int16_t code = core.giocode;
    plainrun r;
    vector2 d{}, end{}, q{}, p{};
    bool arcs = false, pointlast = false;
    int16_t dir = 0, kind = 0;
    int n = first;
    while (n <= last) {
        const entityrecord& e = rows[n];
        if (e.path >= 1) break;
        const int16_t k = e.kind;
        if (k == 0) {
            p = {e.x1, e.y1};
            if (pens) grow(p);
            if (pointrequest) code = penrequest(pointpen);
            r.lastpoint = n;
            pointlast = true;
            if (refreshdue(n++)) break;
            continue;
        }
        if (!plainkind(k)) break;
        if (r.firstplain == 0) r.firstplain = n;
        pointlast = false;
        code = penrequest(linepen);
        const vector2 start{e.x1, e.y1};
        if (pens) grow(start);
        kind = k;
        r.lines = r.lines || kind == 1;
        d = {e.x2 - e.x1, e.y2 - e.y1};
        end = {start.x + d.x, start.y + d.y};
        if (kind == 1) {
            grow(start);
            grow(end);
            if (refreshdue(n++)) break;
            continue;
        }
        q = {e.xc - e.x1, e.yc - e.y1};
        dir = kind > 0 ? 1 : -1;
        arcs = true;
        const vector2 c{start.x + q.x, start.y + q.y};
        // A circle whose box by a bound on its radius lies within the window widens nothing,
        // and its root is not needed. Between the limits the squares are normal and finite,
        // so the rounded root never exceeds the bound, and the borders round in its order.
        const float bound = (std::fabs(q.x) + std::fabs(q.y)) * 1.001f;
        if (bound >= 1e-18f && bound < 1e18f && c.x - bound >= w[0] && c.x + bound <= w[2] && c.y - bound >= w[1] &&
            c.y + bound <= w[3]) {
            // The motion takes its exact end as well, which may lie a rounding off its circle.
            if (!(end.x >= w[0] && end.x <= w[2] && end.y >= w[1] && end.y <= w[3]) && radiusatleast(q, core.tolerance))
                grow(end);
            if (refreshdue(n++)) break;
            continue;
        }
        const float radius = std::sqrt(q.x * q.x + q.y * q.y);
        if (radius >= core.tolerance && (c.x - radius < w[0] || c.x + radius > w[2] || c.y - radius < w[1] || c.y + radius > w[3])) {
            for (int i = 0; i < 4; ++i) core.viewwindow[i] = w[i];
            core.ic = dir;
            arc(start.x, start.y, d.x, d.y, q.x, q.y);
            for (int i = 0; i < 4; ++i) w[i] = core.viewwindow[i];
        }
        if (radius >= core.tolerance) grow(end);
        if (refreshdue(n++)) break;
    }
    r.last = n - 1;
    for (int i = 0; i < 4; ++i) core.viewwindow[i] = w[i];
    penvalid = false;
    penat = placedat;
    placed = continuing = false;
    if (r.firstplain != 0) leaveplainrun(d, q, end, kind, dir, arcs);
    if (r.lastpoint != 0) core.enttext.clear();
    if (pointlast) leavepoint(p, false);
    gfx.pennumber = pointlast ? pointpen : linepen;
    core.giocode = code;
    return r;
}

}  // namespace

// What plotncmove does for the pen-up move and then for the motion continuing it, without the
// dispatch: no tap watches and no hard-copy device takes the requests, which the caller sees to.
plainrun plotplainrun(int first, int last) {
    if (gfx.plotsuppress != 0) return measureplainrun(first, last);
    const int16_t linepen = settings.pencolours[11], pointpen = settings.pencolours[14];
    const bool pointrequest = pointpen != settings.pencolours[16];
    screenrun run;
    // Whatever ends the run, later motions go to the screen at once again.
    struct runscope {
        explicit runscope(screenrun& r) { running = &r; }
        ~runscope() { running = nullptr; }
    } scope(run);
    // A pen request reaches the screen's pen step only for a colour; the step reads nothing the
    // run keeps in hand. What it changes is the pen of the lines after it.
    auto request = [](int16_t pen) {
        gfx.pennumber = pen;
        const int16_t code = penrequest(pen);
        if (code == 17) {
            core.giocode = code;
            core.statusflag = 0;
            giodevscreen();
        }
        return code;
    };
    // Nothing the run does moves the window, the scale or the refresh interval.
    const float w[4] = {core.viewwindow[0], core.viewwindow[1], core.viewwindow[2], core.viewwindow[3]};
    const bool nowindow = windowless(w);
    // No scale, no step: every arc is one chord, as the motion draws it.
    const bool onechord = core.viewscale != core.viewscale;
    const bool dots = nowindow && onechord;
    const float least = core.tolerance;
    // The pen as the motions leave it, kept in hand and set as the last entity leaves it.
    bool pv = penvalid;
    vector2 pa = penat, pd = placedat;
    auto segmentto = [&](vector2 a, vector2 b) {
        if (!clipin(a, b, w, nowindow)) {
            pv = false;
            return;
        }
        if (!pv || pa.x != a.x || pa.y != a.y) run.moveline(a, b);
        else run.step(b, true);
        pa = b;
        pv = true;
    };
    plainrun r;
    long entitysteps = 0;
    vector2 d{}, q{}, end{}, p{};
    int16_t kind = 0, dir = 0, code = core.giocode;
    // Whether the pen is as the last line's request left it (no point came since).
    bool linepenset = false;
    bool arcs = false, pointlast = false, placedhere = false;
    const entityrecord* rows = std::as_const(core.DWG1.entities).data(last);
    int n = first;
    for (; n <= last; ++n) {
        const entityrecord& e = rows[n];
        if (e.path >= 1) break;
        const int16_t k = e.kind;
        if (k == 0) {
            // Its pen, the pen-up move (placed only inside the window) and the marker, which
            // the screen draws only within its edges, from the emptied text.
            p = {e.x1, e.y1};
            if (pointrequest) code = request(pointpen);
            else gfx.pennumber = pointpen;
            linepenset = false;
            pv = false;
            pa = pd;
            placedhere = p.x >= w[0] && p.x <= w[2] && p.y >= w[1] && p.y <= w[3];
            bool onsurface = false;
            if (placedhere) {
                run.step(p, false);
                pd = p;
                onsurface = run.onsurface();
            } else {
                onsurface = run.mark(p);
            }
            gfx.markerkind = 1;
            core.enttext.clear();
            if (onsurface) {
                core.penpos = p;
                core.giocode = 24;
                core.statusflag = 0;
                giodevscreen();
                run.repen();
            }
            r.lastpoint = n;
            pointlast = true;
            if (refreshdue(n)) {
                ++n;
                break;
            }
            continue;
        }
        if (!plainkind(k)) break;
        if (r.firstplain == 0) r.firstplain = n;
        if (!linepenset) {
            // A point between may have left another pen than the lines before it were drawn in.
            code = request(linepen);
            run.keeppen(gfx.pennumber);
            linepenset = true;
        }
        pointlast = false;
        kind = k;
        r.lines = r.lines || kind == 1;
        const vector2 start{e.x1, e.y1};
        entitysteps = run.count();
        if (dots && run.dotsonly() && moderate(e)) {
            // Nothing is inside a window without a number and nothing is cut: the pen is never
            // placed before the motion, and its move and line make one dot.
            d = {e.x2 - e.x1, e.y2 - e.y1};
            end = {start.x + d.x, start.y + d.y};
            bool drawn = true;
            if (kind != 1) {
                q = {e.xc - e.x1, e.yc - e.y1};
                dir = kind > 0 ? 1 : -1;
                arcs = true;
                drawn = radiusatleast(q, least);
            }
            pv = false;
            pa = pd;
            if (drawn) {
                pa = wholeend(start, end);
                pv = true;
                run.dot(pa);
            }
            if (refreshdue(n)) {
                ++n;
                break;
            }
            continue;
        }
        pv = false;
        if (start.x >= w[0] && start.x <= w[2] && start.y >= w[1] && start.y <= w[3]) {
            run.step(start, false);
            pd = start;
            pv = true;
        }
        pa = pd;
        d = {e.x2 - e.x1, e.y2 - e.y1};
        end = {start.x + d.x, start.y + d.y};
        if (kind == 1) {
            segmentto(start, end);
        } else {
            q = {e.xc - e.x1, e.yc - e.y1};
            dir = kind > 0 ? 1 : -1;
            arcs = true;
            if (onechord) {
                if (radiusatleast(q, least)) segmentto(start, end);
            } else {
                penvalid = pv;
                penat = pa;
                placedat = pd;
                core.ic = dir;
                arc(start.x, start.y, d.x, d.y, q.x, q.y);
                pv = penvalid;
                pa = penat;
            }
        }
        if (refreshdue(n)) {
            ++n;
            break;
        }
    }
    r.last = n - 1;
    run.finish();
    penvalid = pv;
    penat = pa;
    placedat = pd;
    if (r.firstplain != 0) leaveplainrun(d, q, end, kind, dir, arcs);
    if (pointlast) {
        leavepoint(p, placedhere);
        core.giocode = 24;
    } else {
        core.giocode = run.count() != entitysteps ? (run.endedwithline() ? 2 : 1) : code;
    }
    core.statusflag = 0;
    return r;
}

}  // namespace cnc
