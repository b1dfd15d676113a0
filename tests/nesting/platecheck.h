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

// The plate programs a nest batch names on its output ("plate 2: N100 2.NC"), in plate order.
inline std::vector<std::string> platefiles(const std::string& output) {
    std::vector<std::string> files;
    for (const std::string& line : linesof(output)) {
        const std::string head = "plate " + std::to_string(files.size() + 1) + ": ";
        if (line.rfind(head, 0) == 0) files.push_back(line.substr(head.size()));
    }
    return files;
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
    // Chords whose sagitta stays under 2 microns, so that distances measured on them are the arcs'.
    const double step = std::sqrt(8 * 0.002 / std::max(r, 1e-3));
    const int n = std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / std::min(step, 1.0 / 16))), 4, 100000);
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

// The least distance two copies' cuts keep at a job's part spacing: the nest holds them a
// band of 0.99 of it apart, the words round each point to the resolution.
inline double spacinggap(double spacing) { return 0.99 * spacing - 4 * resolution; }

inline bool boxesnear(const run& a, const run& b, double by) {
    return !(a.xmin > b.xmax + by || b.xmin > a.xmax + by || a.ymin > b.ymax + by || b.ymin > a.ymax + by);
}

// Runs by the cells their boxes cover, so that a plate of thousands of copies is checked pair
// by pair only where boxes come near.
struct runsgrid {
    double x0 = 0, y0 = 0, cell = 50;
    int nx = 1, ny = 1;
    std::vector<std::vector<int>> cells;
    explicit runsgrid(const std::vector<run>& runs, double margin) {
        double x1 = 0, y1 = 0;
        bool first = true;
        double size = 0;
        for (const run& r : runs) {
            if (first) x0 = r.xmin, y0 = r.ymin, x1 = r.xmax, y1 = r.ymax, first = false;
            x0 = std::min(x0, r.xmin), y0 = std::min(y0, r.ymin), x1 = std::max(x1, r.xmax), y1 = std::max(y1, r.ymax);
            size += std::max(r.xmax - r.xmin, r.ymax - r.ymin);
        }
        if (!runs.empty()) cell = std::max(size / static_cast<double>(runs.size()), margin) + margin;
        nx = std::clamp(static_cast<int>((x1 - x0) / cell) + 1, 1, 400);
        ny = std::clamp(static_cast<int>((y1 - y0) / cell) + 1, 1, 400);
        cells.assign(static_cast<std::size_t>(nx * ny), {});
        for (std::size_t i = 0; i < runs.size(); ++i) each(runs[i].xmin - margin, runs[i].ymin - margin, runs[i].xmax + margin, runs[i].ymax + margin,
                                                           [&](std::vector<int>& c) { c.push_back(static_cast<int>(i)); });
    }
    template <class F>
    void each(double ax, double ay, double bx, double by, F f) {
        const int i0 = std::clamp(static_cast<int>((ax - x0) / cell), 0, nx - 1), i1 = std::clamp(static_cast<int>((bx - x0) / cell), 0, nx - 1);
        const int j0 = std::clamp(static_cast<int>((ay - y0) / cell), 0, ny - 1), j1 = std::clamp(static_cast<int>((by - y0) / cell), 0, ny - 1);
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) f(cells[static_cast<std::size_t>(j * nx + i)]);
    }
    // The runs whose boxes lie within the margin of the box, each once, in order.
    std::vector<int> near(double ax, double ay, double bx, double by) {
        std::vector<int> out;
        each(ax, ay, bx, by, [&out](std::vector<int>& c) { out.insert(out.end(), c.begin(), c.end()); });
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
};

// The points of a ring with no side longer than `piece`: two rings that cross then have a
// point nearer the other than half a piece.
inline pointring densered(const pointring& ring, double piece) {
    pointring out;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const point a = ring[i], b = ring[(i + 1) % ring.size()];
        const int n = std::clamp(static_cast<int>(std::ceil(std::hypot(b.first - a.first, b.second - a.second) / piece)), 1, 100000);
        for (int k = 0; k < n; ++k) out.emplace_back(a.first + (b.first - a.first) * k / n, a.second + (b.second - a.second) * k / n);
    }
    return out;
}

inline pointring rectangle(double length, double width) { return {{0, 0}, {length, 0}, {length, width}, {0, width}}; }

// Inside a ring: its first point inside and a smaller area.
inline bool within(const run& a, const run& b) {
    return std::abs(a.area) < std::abs(b.area) && a.xmin >= b.xmin && a.xmax <= b.xmax && a.ymin >= b.ymin && a.ymax <= b.ymax &&
           insidepolygon(b.contour, a.contour[0].first, a.contour[0].second);
}

// The least distance between two rings, looked at only where it can be under `within`:
// the points of each near the other's box against the other's sides near them.
inline double ringsdistance(const run& a, const run& b, double within = 1e300) {
    double best = 1e300;
    const double piece = std::isfinite(within) && within < 1e299 ? std::max(within / 2, 10 * resolution) : 1e300;
    auto oneway = [&best, within, piece](const run& p, const run& q) {
        const pointring points = piece < 1e299 ? densered(p.contour, piece) : p.contour;
        for (const auto& [x, y] : points) {
            if (x < q.xmin - within || x > q.xmax + within || y < q.ymin - within || y > q.ymax + within) continue;
            for (std::size_t i = 0, j = q.contour.size() - 1; i < q.contour.size(); j = i++) {
                const point& s0 = q.contour[j];
                const point& s1 = q.contour[i];
                if (std::min(s0.first, s1.first) > x + within || std::max(s0.first, s1.first) < x - within ||
                    std::min(s0.second, s1.second) > y + within || std::max(s0.second, s1.second) < y - within)
                    continue;
                best = std::min(best, segmentdistance(x, y, s0, s1));
            }
        }
    };
    oneway(a, b);
    oneway(b, a);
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
        // Within a word: the ends and the centre are each rounded to it.
        if (m.kind == 2 && std::abs(std::hypot(m.sx - m.cx, m.sy - m.cy) - std::hypot(m.ex - m.cx, m.ey - m.cy)) > resolution + 1e-9)
            fault("arc ends on two circles", m.ex, m.ey);
    std::vector<run> runs = runsof(moves);
    contours = 0;
    for (const run& r : runs) {
        if (!r.closed) fault("run that cuts no whole contour", r.px, r.py);
        else ++contours;
    }
    if (!faults.empty()) return faults;
    runsgrid grid(runs, std::max(plate.gap, 10 * resolution) + 1);
    std::vector<std::vector<int>> nearby(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const run& r = runs[i];
        nearby[i] = grid.near(r.xmin, r.ymin, r.xmax, r.ymax);
    }
    for (std::size_t i = 0; i < runs.size(); ++i)
        for (const int j : nearby[i])
            if (static_cast<std::size_t>(j) != i && within(runs[i], runs[static_cast<std::size_t>(j)])) ++runs[i].depth;
    // The copy each run belongs to: an outside its own, a hole the outside just around it. Two
    // holes of one copy are the part's own drawing, not two copies.
    std::vector<std::size_t> copyof(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        copyof[i] = i;
        if (runs[i].depth % 2 == 0) continue;
        double smallest = 1e300;
        for (const int jj : nearby[i]) {
            const std::size_t j = static_cast<std::size_t>(jj);
            if (j != i && runs[j].depth == runs[i].depth - 1 && within(runs[i], runs[j]) && std::abs(runs[j].area) < smallest)
                smallest = std::abs(runs[j].area), copyof[i] = j;
        }
    }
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
        for (const int j : grid.near(r.px, r.py, r.px, r.py)) {
            const run& o = runs[static_cast<std::size_t>(j)];
            if (r.px < o.xmin - 1 || r.px > o.xmax + 1 || r.py < o.ymin - 1 || r.py > o.ymax + 1) continue;
            if (insidepolygon(o.contour, r.px, r.py)) ++around;
            clearance = std::min(clearance, ringdistance(o.contour, r.px, r.py));
        }
        if (around % 2 != 0 || !insidepolygon(plate.outline, r.px, r.py)) fault("pierce in the part", r.px, r.py);
        else if (clearance < 10 * resolution) fault("pierce on a cut", r.px, r.py);
        if (std::hypot(r.px - x0, r.py - y0) < 10 * resolution) fault("pierce on the contour, no lead-in", r.px, r.py);
        for (const int jj : nearby[i]) {
            const std::size_t j = static_cast<std::size_t>(jj);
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
            const bool own = ownhole || (within(o, r) && o.depth % 2 == 1 && r.depth == o.depth - 1) || copyof[i] == copyof[j];
            if (own) continue;
            if (!boxesnear(r, o, plate.gap)) continue;
            const double apart = ringsdistance(r, o, plate.gap);
            if (apart < plate.gap) fault("two copies' cuts " + std::to_string(apart) + " apart", x0, y0);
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
