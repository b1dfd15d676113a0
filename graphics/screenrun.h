#pragma once
// Moves and lines handed to the screen one at a time, each converted to pixels and drawn as it
// comes, for a drawing only the surface sees until it ends: the registers toscreen and the
// requests would set are set once, by `finish`, as the last step leaves them. The caller sees
// to it that no tap watches and no hard-copy device takes the requests.

#include <cmath>
#include <cstdint>

#include "core/angles.h"
#include "graphics/screenpixels.h"
#include "platform/canvas.h"

namespace cnc {

class screenrun {
public:
    // A move (request 1) or a line (request 2) on to `to`.
    void step(vector2 to, bool line) {
        position(to);
        if (line) {
            if (!c) c = &linesurface();
            if (ix != x || iy != y) c->line(x, y, ix, iy);
            else c->point(ix, iy);
        }
        x = ix;
        y = iy;
        last = to;
        lastline = line;
        ++steps;
    }

    // A move to `from` and a line on to `to`. With neither scale a number, once a finite point
    // has been converted, finite ends land where it did, and the line is a dot there.
    void moveline(vector2 from, vector2 to) {
        if (dotsonly() && std::isfinite(from.x) && std::isfinite(from.y) && std::isfinite(to.x) && std::isfinite(to.y)) {
            dot(to);
            return;
        }
        step(from, false);
        step(to, true);
    }

    // Lines on to each of the `count` points in turn, as step takes them.
    void lines(const vector2* to, int count);

    // Whether a move and a line between finite points are only the dot they make.
    bool dotsonly() const { return unscaled && converted; }
    // That dot, for a move and a line on to `to`, both ends finite.
    void dot(vector2 to) {
        if (!c) c = &linesurface();
        c->point(ix, iy);
        x = ix;
        y = iy;
        last = to;
        lastline = true;
        steps += 2;
    }

    // The position a request that neither moves nor draws (a marker's) gives `to`, the registers
    // left as it leaves them; whether that position lies within the surface's edges.
    bool mark(vector2 to) {
        position(to);
        return onsurface();
    }
    // Whether the last position lies within the surface's edges.
    bool onsurface() const { return ix > 0 && ix < w && iy > 0 && iy < h; }
    // The surface's pen is to be set again before the next line (something else drew between).
    void repen() { c = nullptr; }
    // The same, unless `pen` and the style in force are those the lines were drawn in and
    // nothing else drew since.
    void keeppen(int16_t pen);

    long count() const { return steps; }
    bool endedwithline() const { return lastline; }

    // The registers as the last step or mark leaves them; nothing when there was none.
    void finish();

private:
    // The position of `to`, as toscreen gives it.
    void position(vector2 to) {
        if (!begun) begin();
        if (scaled) {
            rx = (to.x - left) * sx;
            ry = (top - to.y) * sy;
            ix = screenpixel(screenlimit(rx, w));
            iy = screenpixel(screenlimit(ry, h));
        } else if (!(unscaled && converted && std::isfinite(to.x) && std::isfinite(to.y))) {
            convert(to);
        }
    }
    // The scales repaired as toscreen repairs them, and the window, the surface size and the
    // last pixel taken as the first step finds them.
    void begin();
    // toscreen's own conversion, for scales that are no number.
    void convert(vector2 to);
    // The style, the surface and its pen as the first line of a request settles them.
    Canvas& linesurface();

    long steps = 0;
    float left = 0, top = 0, sx = 0, sy = 0, w = 0, h = 0;
    // Both scales numbers; neither of them (every finite point then has the same position,
    // which one conversion gives).
    bool begun = false, scaled = false, unscaled = false, converted = false;
    Canvas* c = nullptr;
    int16_t linepen = 0;  // the pen the surface was given for the lines
    int16_t linestyle = 0;  // and the line style
    float x = 0, y = 0, rx = 0, ry = 0;
    int16_t ix = 0, iy = 0;
    vector2 last;
    bool lastline = false;
};

}  // namespace cnc
