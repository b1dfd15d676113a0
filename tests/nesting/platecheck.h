#pragma once
// A plate program checked as the machine cuts it: the runs of the torch, each a pierce, a lead-in,
// one whole contour and a lead-out; a part's holes before its outside, compensation on the scrap side,
// arcs on the circles the parts are drawn with, everything inside the plate, no two copies' cuts
// touching and each pierce in the scrap.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "readbackmoves.h"

namespace cnc::readback {

using point = std::pair<double, double>;
using pointring = std::vector<point>;

// A text's lines, without their carriage returns.
inline std::vector<std::string> linesof(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The ring of points of a move from its start (excluded) to its end, arcs in short chords.
inline void addchords(pointring& poly, const move& m) {
    if (m.kind != 2) {
        poly.emplace_back(m.ex, m.ey);
        return;
    }
    const double r = std::hypot(m.sx - m.cx, m.sy - m.cy);
    const double a0 = std::atan2(m.sy - m.cy, m.sx - m.cx), a1 = std::atan2(m.ey - m.cy, m.ex - m.cx);
    double sweep = a1 - a0;
    if (m.dir > 0 && sweep <= 1e-9) sweep += 2 * M_PI;
    if (m.dir < 0 && sweep >= -1e-9) sweep -= 2 * M_PI;
    const int n = std::max(4, static_cast<int>(std::abs(sweep) * 16));
    for (int k = 1; k <= n; ++k) {
        const double a = a0 + sweep * k / n;
        poly.emplace_back(m.cx + r * std::cos(a), m.cy + r * std::sin(a));
    }
}

inline bool insidepolygon(const pointring& poly, double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const auto [xi, yi] = poly[i];
        const auto [xj, yj] = poly[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

inline double segmentdistance(double px, double py, const point& a, const point& b) {
    const double dx = b.first - a.first, dy = b.second - a.second, l = dx * dx + dy * dy;
    const double t = l > 0 ? std::clamp(((px - a.first) * dx + (py - a.second) * dy) / l, 0.0, 1.0) : 0.0;
    return std::hypot(px - a.first - t * dx, py - a.second - t * dy);
}

// Shortest distance from a point to a closed ring.
inline double ringdistance(const pointring& ring, double x, double y) {
    double best = 1e300;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) best = std::min(best, segmentdistance(x, y, ring[j], ring[i]));
    return best;
}

inline double signedarea(const pointring& poly) {
    double a = 0;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        a += poly[j].first * poly[i].second - poly[i].first * poly[j].second;
    return a / 2;
}

// One torch run.
struct run {
    double px = 0, py = 0;  // the pierce
    pointring contour;        // from the lead-in's end round to it
    std::vector<move> arcs;  // the contour's arcs
    bool closed = false;
    int kerf = 0;
    double area = 0;         // signed: positive anticlockwise
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    int depth = 0;           // contours around it
};

inline std::vector<run> runsof(const std::vector<move>& moves) {
    std::vector<run> runs;
    for (std::size_t k = 0; k < moves.size(); ++k) {
        if (!moves[k].cutting || (k > 0 && moves[k - 1].cutting)) continue;
        run r;
        r.px = moves[k].sx, r.py = moves[k].sy;
        const double ox = moves[k].ex, oy = moves[k].ey;
        r.contour.emplace_back(ox, oy);
        for (std::size_t j = k + 1; j < moves.size() && moves[j].cutting; ++j) {
            addchords(r.contour, moves[j]);
            if (moves[j].kind == 2) r.arcs.push_back(moves[j]);
            r.kerf = moves[j].kerf;
            if (std::hypot(moves[j].ex - ox, moves[j].ey - oy) < 2 * resolution) {
                r.closed = true;
                break;
            }
        }
        r.contour.pop_back();
        if (r.contour.empty()) r.contour.emplace_back(ox, oy);
        r.area = signedarea(r.contour);
        r.xmin = r.xmax = r.contour[0].first, r.ymin = r.ymax = r.contour[0].second;
        for (const auto& [x, y] : r.contour)
            r.xmin = std::min(r.xmin, x), r.xmax = std::max(r.xmax, x), r.ymin = std::min(r.ymin, y), r.ymax = std::max(r.ymax, y);
        runs.push_back(r);
    }
    return runs;
}

// What a plate's cuts are checked against.
struct platefacts {
    pointring outline;             // the plate's steel, in program co-ordinates
    std::vector<double> radii;   // the radii the parts are drawn with
    double gap = 1;              // the least distance between two copies' cuts
};

inline pointring rectangle(double length, double width) { return {{0, 0}, {length, 0}, {length, width}, {0, width}}; }

// Inside a ring: its first point inside and a smaller area.
inline bool within(const run& a, const run& b) {
    return std::abs(a.area) < std::abs(b.area) && a.xmin >= b.xmin && a.xmax <= b.xmax && a.ymin >= b.ymin && a.ymax <= b.ymax &&
           insidepolygon(b.contour, a.contour[0].first, a.contour[0].second);
}

inline double ringsdistance(const run& a, const run& b) {
    double best = 1e300;
    for (const auto& [x, y] : a.contour) best = std::min(best, ringdistance(b.contour, x, y));
    for (const auto& [x, y] : b.contour) best = std::min(best, ringdistance(a.contour, x, y));
    return best;
}

// The faults of one plate program's moves; `contours` receives the number of whole contours.
inline std::vector<std::string> checkplate(const std::vector<move>& moves, const platefacts& plate, int& contours) {
    std::vector<std::string> faults;
    auto fault = [&faults](const std::string& what, double x, double y) {
        if (faults.size() > 40) return;
        std::ostringstream s;
        s << what << " at " << x << " " << y;
        faults.push_back(s.str());
    };
    for (const move& m : moves)
        if (m.kind == 2 && std::abs(std::hypot(m.sx - m.cx, m.sy - m.cy) - std::hypot(m.ex - m.cx, m.ey - m.cy)) > resolution)
            fault("arc ends on two circles", m.ex, m.ey);
    std::vector<run> runs = runsof(moves);
    contours = 0;
    for (const run& r : runs) {
        if (!r.closed) fault("run that cuts no whole contour", r.px, r.py);
        else ++contours;
    }
    if (!faults.empty()) return faults;
    for (std::size_t i = 0; i < runs.size(); ++i)
        for (std::size_t j = 0; j < runs.size(); ++j)
            if (i != j && within(runs[i], runs[j])) ++runs[i].depth;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const run& r = runs[i];
        const auto [x0, y0] = r.contour[0];
        // Every arc of the contour lies on a circle the parts are drawn with.
        for (const move& a : r.arcs) {
            const double radius = std::hypot(a.ex - a.cx, a.ey - a.cy);
            bool known = false;
            for (double d : plate.radii) known = known || std::abs(d - radius) < 0.01;
            if (!known) fault("arc of radius " + std::to_string(radius) + " no part has", a.ex, a.ey);
        }
        // Inside the steel, not on its edge.
        for (const auto& [x, y] : r.contour)
            if (!insidepolygon(plate.outline, x, y) || ringdistance(plate.outline, x, y) < 10 * resolution) {
                fault("cut outside the plate or on its edge", x, y);
                break;
            }
        // A ring with an even number around it is a part's outside: its scrap lies outside.
        const bool hole = r.depth % 2 == 1;
        const bool anticlockwise = r.area > 0;
        if (r.kerf != 0 && ((r.kerf > 0) == anticlockwise) != hole) fault(hole ? "hole with its kerf in the part" : "outside with its kerf in the part", x0, y0);
        // The pierce is on the scrap and clear of every cut.
        int around = 0;
        double clearance = 1e300;
        for (const run& o : runs) {
            if (insidepolygon(o.contour, r.px, r.py)) ++around;
            clearance = std::min(clearance, ringdistance(o.contour, r.px, r.py));
        }
        if (around % 2 != 0 || !insidepolygon(plate.outline, r.px, r.py)) fault("pierce in the part", r.px, r.py);
        else if (clearance < 10 * resolution) fault("pierce on a cut", r.px, r.py);
        if (std::hypot(r.px - x0, r.py - y0) < 10 * resolution) fault("pierce on the contour, no lead-in", r.px, r.py);
        for (std::size_t j = 0; j < runs.size(); ++j) {
            if (i == j) continue;
            const run& o = runs[j];
            // Cut once.
            if (j > i && std::abs(o.area - r.area) < 1e-3 * std::abs(r.area) + 1e-6 &&
                std::abs(o.xmin - r.xmin) < 0.01 && std::abs(o.ymin - r.ymin) < 0.01)
                fault("contour cut twice", x0, y0);
            // A hole and the outside just around it are one copy: the hole is cut first.
            const bool ownhole = within(r, o) && r.depth % 2 == 1 && o.depth == r.depth - 1;
            if (ownhole && j < i) fault("hole cut after its part", x0, y0);
            // Any other two stay apart.
            if (j < i) continue;
            const bool own = ownhole || (within(o, r) && o.depth % 2 == 1 && r.depth == o.depth - 1);
            if (own) continue;
            if (o.xmin > r.xmax + plate.gap || r.xmin > o.xmax + plate.gap || o.ymin > r.ymax + plate.gap || r.ymin > o.ymax + plate.gap)
                continue;
            if (ringsdistance(r, o) < plate.gap) fault("two copies' cuts touching", x0, y0);
        }
    }
    return faults;
}

// The contours the program's runs cut, move by move from each lead-in's end round to it.
inline std::vector<std::vector<move>> cutcontours(const std::vector<move>& moves) {
    std::vector<std::vector<move>> out;
    for (std::size_t k = 0; k < moves.size(); ++k) {
        if (!moves[k].cutting || (k > 0 && moves[k - 1].cutting)) continue;
        std::vector<move> ring;
        for (std::size_t j = k + 1; j < moves.size() && moves[j].cutting; ++j) {
            ring.push_back(moves[j]);
            if (std::hypot(moves[j].ex - moves[k].ex, moves[j].ey - moves[k].ey) < 2 * resolution) {
                out.push_back(ring);
                break;
            }
        }
    }
    return out;
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

}  // namespace cnc::readback
