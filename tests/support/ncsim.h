#pragma once
// A small simulator of a cutting machine for the tests: it runs a written NC program of any of
// the system's dialect families over the drawing it was made from and reports what a machine
// would do wrong. It shares no code with the generators or the readers it checks: each family
// is decoded as its builder describes the words it writes.
//
// Input:
//   - the drawing's closed contours, each a chain of lines and arcs end to end, in drawing
//     coordinates (mm); `contoursofcam` builds them from a CAM file's profile;
//   - the program's lines as written;
//   - the machine: family, word resolution, where it stands when the program starts, its
//     process on and off codes; `machinefor` sets one up for a control type.
// Output: `check` gives a list of findings, faults and notes; `faultless` says whether none is
// a fault, `describe` gives one line per finding for a test's message. `run` gives the moves
// themselves and `pierces` where the process was switched on.
//
// Use, from a test folder beside this one:
//     #include "../support/ncsim.h"
//     ncsim::machine m;                      // word address, 0.001 mm, M07 on, M08 off
//     m.start = {x, y};                      // the drawing point the program starts from
//     const auto found = ncsim::check(ncsim::contoursofcam(camtext), programlines, m);
//     EXPECT_TRUE(ncsim::faultless(found)) << ncsim::describe(found);
// Positions count from where the machine stands when the program starts (program zero there),
// unless an origin block (G92, G50, G98, DYNAPATH's G6) presets another.
//
// Checks: every contour cut exactly once and whole; every pierce off the material and followed
// by a lead-in that cuts no material before it reaches its contour; lead-outs and every other
// cutting move off the material; a contour inside another done before it; the kerf on the scrap
// side; each arc's ends on one circle within a word. Rapids over a part that is already cut free
// are notes. A move lies on a contour when it keeps within two words of it (the written start
// and the written centre of an arc are each rounded to the word).
//
// The families, as their builders write them:
// - word address (the generic builder, the word-address builder, Allen Bradley): blocks of
//   letter words; G0 G1 G2 G3, G90 G91, G20/G70 inch and G21/G71 mm, G92, G50 or G98 set the
//   program origin at the machine's position, G41 G42 G40 the kerf, I J the arc centre seen
//   from the start (a position in absolute mode where `absolutecentres`: type 5, SWITCHES value
//   8), R a radius where no I or J is given; M codes of the machine switch the process. Values
//   are millimetres (inches after G20/G70) as written, or digits without their point
//   (`impliedplaces`, type 14). Lines beginning "(", "%", "O", ";", "/" are skipped, and so are
//   block numbers.
// - LST laser: the same words in subprograms: "DA, 'name','UP', ..." and START_TEXT open one,
//   STOP_TEXT closes it; the main program ("DA, ...'HP'...") calls a part by a line "SP" and its
//   name; the technology lists before them ("BEGIN_" to "ENDE_" blocks) carry no moves.
// - CM56/CM100: every move a G block, G1 G2 G3 incremental and G21 G22 G23 absolute, an "R"
//   before or behind the block marking a rapid, I J the centre seen from the start; no units
//   words (`inch` says).
// - DYNAPATH: no G words; "X10./Y5./" increments closed by "/", words without "/" positions;
//   an arc carries I J (seen from the start, a position in an absolute block) and D0 clockwise
//   or D1 anticlockwise; C, F, L, T words move nothing; "X.. Y.. G6" presets the origin.
// - FICHEP: position lines "X.. TR.." (X and the position across the plate), counted from where
//   the program started; no arcs; the head's keyword lines move nothing.
// - section-structured laser: "LINE X.. Y..", the bare rapid "X.. Y..", and "ARC X.. Y.. R..
//   A0.. A1.." (centre, radius, start and end angle in degrees, A1 above A0 anticlockwise);
//   positions in absolute mode (`absolute`, or a G90 line; G91 increments), increments
//   otherwise (the centre always a position); section, program and setting lines move nothing.
// - ESSI: one incremental move of signed whole units (`resolution` mm each) per line,
//   "+dx+dy" a straight move, "+dx+dy+i+j+" an arc (the last sign: + anticlockwise) with its
//   centre seen from the start; numbered codes otherwise: 5 rapid on, 6 rapid off, 29 kerf
//   left, 30 kerf right, 38 kerf off, 3 to 4 a comment, 63 64 end, the machine's process codes.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace cnc::ncsim {

struct point {
    double x = 0, y = 0;
};
inline double gap(point a, point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A line from a to b (kind 1), or an arc from a to b about c, anticlockwise (2) or clockwise
// (-2); an arc whose ends meet is a full circle.
struct element {
    int kind = 1;
    point a, b, c;
};
using contour = std::vector<element>;  // closed: each element starts where the one before ends

enum class family { wordaddress, essi, cm, dynapath, fichep, sectionlaser, lst };

struct machine {
    family fam = family::wordaddress;
    double resolution = 0.001;  // mm of the last written digit; ESSI: mm per unit
    double unit = 0;            // ESSI: mm per unit where the checks allow more than one unit
    point start;                // drawing point where the machine stands when the program starts
    std::vector<int> on{7}, off{8};  // process codes: M numbers, or ESSI code numbers
    bool kerfcodes = true;      // the program states the kerf side of every cut
    bool absolutecentres = false;  // word address: I and J are positions in absolute mode
    int impliedplaces = -1;     // word address: numbers are written without their point, this many places
    bool inch = false;          // units of the dialects whose words do not state them (CM, FICHEP, section laser)
    double mm = 1;              // millimetres per written unit of a metric program (Peddimat, type 8: centimetres)
    bool absolute = true;       // section laser: positions, not increments
    double kerfoffset = 0;      // kerf in the geometry: the cut runs this far off each contour, on its scrap side
};

enum class what {
    unread,         // a line the simulator cannot read
    uncut,          // part of a contour not cut
    cuttwice,       // part of a contour cut more than once
    cutmaterial,    // a cutting move off the contours runs through material
    pierce,         // a pierce in material
    noleadin,       // a pierce on the contour itself
    strayrun,       // a cut from a pierce that reaches no contour
    order,          // a contour cut after one it lies inside
    kerfside,       // kerf on the material side
    nokerf,         // a contour cut without a kerf side
    arcends,        // an arc's ends not on one circle
    rapidoverfree,  // a rapid over a part already cut free: a note
};

struct finding {
    what kind = what::unread;
    bool fault = true;
    int contour = -1;  // index into the drawing's contours
    int line = -1;     // program line, from 1
    point at;
    std::string text;
};

// One move of the run, in drawing coordinates.
struct move {
    bool on = false;     // process on
    bool rapid = false;  // rapid mode
    bool arc = false;
    int side = 0;        // kerf: -1 left, 1 right, 0 none
    int dir = 1;         // arc: 1 anticlockwise, -1 clockwise
    point from, to, centre;
    int line = 0;
    bool pierce = false;  // the first move after the process was switched on
};

namespace detail {

inline std::string num(double v) {
    std::ostringstream s;
    s.precision(10);
    s << std::round(v * 1000) / 1000;
    return s.str();
}
inline std::string at(point p) { return num(p.x) + ", " + num(p.y); }

// Sweep of an arc from a to b about c in its direction, in (0, 2 pi].
inline double sweep(point a, point b, point c, int dir) {
    const double a0 = std::atan2(a.y - c.y, a.x - c.x), a1 = std::atan2(b.y - c.y, b.x - c.x);
    double s = dir > 0 ? a1 - a0 : a0 - a1;
    while (s <= 1e-9) s += 2 * M_PI;
    while (s > 2 * M_PI + 1e-9) s -= 2 * M_PI;
    return s;
}

// Points along a line or an arc, both ends included, no farther apart than `step`.
inline std::vector<point> samples(bool arc, int dir, point a, point b, point c, double step) {
    std::vector<point> out;
    if (!arc) {
        const int n = std::clamp(static_cast<int>(std::ceil(gap(a, b) / step)), 1, 20000);
        for (int i = 0; i <= n; ++i) out.push_back({a.x + (b.x - a.x) * i / n, a.y + (b.y - a.y) * i / n});
        return out;
    }
    const double r = gap(a, c), s = sweep(a, b, c, dir), a0 = std::atan2(a.y - c.y, a.x - c.x);
    const int n = std::clamp(static_cast<int>(std::ceil(r * s / step)), 8, 20000);
    for (int i = 0; i <= n; ++i) {
        const double t = a0 + dir * s * i / n;
        out.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
    }
    out.back() = b;
    return out;
}

inline double length(const element& e) {
    if (std::abs(e.kind) != 2) return gap(e.a, e.b);
    return gap(e.a, e.c) * sweep(e.a, e.b, e.c, e.kind > 0 ? 1 : -1);
}

// Nearest point of an element to p: its distance and how far along the element it lies.
inline void nearest(const element& e, point p, double& dist, double& along) {
    if (std::abs(e.kind) != 2) {
        const double dx = e.b.x - e.a.x, dy = e.b.y - e.a.y, l2 = dx * dx + dy * dy;
        const double t = l2 > 0 ? std::clamp(((p.x - e.a.x) * dx + (p.y - e.a.y) * dy) / l2, 0.0, 1.0) : 0.0;
        dist = gap(p, {e.a.x + t * dx, e.a.y + t * dy});
        along = t * std::sqrt(l2);
        return;
    }
    const int dir = e.kind > 0 ? 1 : -1;
    const double r = gap(e.a, e.c), s = sweep(e.a, e.b, e.c, dir);
    double t = dir * (std::atan2(p.y - e.c.y, p.x - e.c.x) - std::atan2(e.a.y - e.c.y, e.a.x - e.c.x));
    while (t < 0) t += 2 * M_PI;
    while (t >= 2 * M_PI) t -= 2 * M_PI;
    if (t <= s) {
        dist = std::abs(gap(p, e.c) - r);
        along = r * t;
        return;
    }
    const double da = gap(p, e.a), db = gap(p, e.b);
    dist = std::min(da, db);
    along = da <= db ? 0 : r * s;
}

// A contour prepared for the checks: its outline as a polygon, its length, its extent.
struct shape {
    contour elements;
    std::vector<double> starts;  // distance along the contour where each element starts
    double total = 0;
    std::vector<point> polygon;
    double lox = 1e300, loy = 1e300, hix = -1e300, hiy = -1e300;

    // Distance of p from the contour and how far along it the nearest point lies.
    void nearest(point p, double& dist, double& along) const {
        dist = 1e300;
        for (std::size_t k = 0; k < elements.size(); ++k) {
            double d = 0, a = 0;
            detail::nearest(elements[k], p, d, a);
            if (d < dist) dist = d, along = starts[k] + a;
        }
    }
    bool inside(point p) const {
        if (p.x < lox || p.x > hix || p.y < loy || p.y > hiy) return false;
        bool in = false;
        for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
            if ((polygon[i].y > p.y) != (polygon[j].y > p.y) &&
                p.x < (polygon[j].x - polygon[i].x) * (p.y - polygon[i].y) / (polygon[j].y - polygon[i].y) + polygon[i].x)
                in = !in;
        return in;
    }
};

inline shape prepared(const contour& c) {
    shape s;
    s.elements = c;
    for (const element& e : c) {
        s.starts.push_back(s.total);
        s.total += length(e);
        const std::vector<point> pts = samples(std::abs(e.kind) == 2, e.kind > 0 ? 1 : -1, e.a, e.b, e.c, 0.05);
        s.polygon.insert(s.polygon.end(), pts.begin(), pts.end() - 1);
    }
    for (point p : s.polygon) s.lox = std::min(s.lox, p.x), s.hix = std::max(s.hix, p.x), s.loy = std::min(s.loy, p.y), s.hiy = std::max(s.hiy, p.y);
    if (s.polygon.empty()) s.polygon.push_back({});
    return s;
}

// The point `along` mm along a contour from its start.
inline point pointat(const shape& s, double along) {
    for (std::size_t k = s.elements.size(); k-- > 0;) {
        if (s.starts[k] > along && k > 0) continue;
        const element& e = s.elements[k];
        const double d = along - s.starts[k], l = length(e);
        if (l <= 0) return e.a;
        if (std::abs(e.kind) != 2) return {e.a.x + (e.b.x - e.a.x) * d / l, e.a.y + (e.b.y - e.a.y) * d / l};
        const double r = gap(e.a, e.c), t = std::atan2(e.a.y - e.c.y, e.a.x - e.c.x) + (e.kind > 0 ? 1 : -1) * d / r;
        return {e.c.x + r * std::cos(t), e.c.y + r * std::sin(t)};
    }
    return {};
}

// Direction of travel of an element at its point q (its start or its end).
inline point tangentat(const element& e, point q) {
    if (std::abs(e.kind) != 2) {
        const double l = gap(e.a, e.b);
        return l > 0 ? point{(e.b.x - e.a.x) / l, (e.b.y - e.a.y) / l} : point{};
    }
    const double r = gap(q, e.c), dir = e.kind > 0 ? 1 : -1;
    return r > 0 ? point{-dir * (q.y - e.c.y) / r, dir * (q.x - e.c.x) / r} : point{};
}

// Whether p lies `off` from the carrier of an element (a line carried on without end, an arc's
// whole circle), within `near`.
inline bool offcarrier(const element& e, point p, double off, double near) {
    if (std::abs(e.kind) == 2) return std::abs(std::abs(gap(p, e.c) - gap(e.a, e.c)) - off) <= near;
    const point t = tangentat(e, e.a);
    return std::abs(std::abs((p.x - e.a.x) * t.y - (p.y - e.a.y) * t.x) - off) <= near;
}

// Crossings of the carriers of two elements moved `off` to their left (a negative `off` to
// their right): lines as infinite lines, arcs as their circles.
inline std::vector<point> offsetcrossings(const element& p, const element& q, double off) {
    struct carrier {
        bool circle;
        point o, d;  // a line: a point and its direction; a circle: its centre
        double r;
    };
    const auto moved = [&](const element& e) {
        if (std::abs(e.kind) == 2) return carrier{true, e.c, {}, gap(e.a, e.c) - (e.kind > 0 ? 1 : -1) * off};
        const point t = tangentat(e, e.a);
        return carrier{false, {e.a.x - t.y * off, e.a.y + t.x * off}, t, 0};
    };
    const carrier a = moved(p), b = moved(q);
    std::vector<point> out;
    if (a.circle && a.r <= 0) return out;
    if (b.circle && b.r <= 0) return out;
    if (!a.circle && !b.circle) {
        const double den = a.d.x * b.d.y - a.d.y * b.d.x;
        if (std::abs(den) < 1e-12) return out;
        const double t = ((b.o.x - a.o.x) * b.d.y - (b.o.y - a.o.y) * b.d.x) / den;
        out.push_back({a.o.x + t * a.d.x, a.o.y + t * a.d.y});
    } else if (a.circle != b.circle) {
        const carrier& l = a.circle ? b : a;
        const carrier& c = a.circle ? a : b;
        const double t0 = (c.o.x - l.o.x) * l.d.x + (c.o.y - l.o.y) * l.d.y;
        const point f{l.o.x + t0 * l.d.x, l.o.y + t0 * l.d.y};
        const double h2 = c.r * c.r - std::pow(gap(f, c.o), 2);
        if (h2 < 0) return out;
        const double h = std::sqrt(h2);
        out.push_back({f.x - h * l.d.x, f.y - h * l.d.y});
        out.push_back({f.x + h * l.d.x, f.y + h * l.d.y});
    } else {
        const double dd = gap(a.o, b.o);
        if (dd <= 0 || dd > a.r + b.r || dd < std::abs(a.r - b.r)) return out;
        const double k = (a.r * a.r - b.r * b.r + dd * dd) / (2 * dd), h = std::sqrt(std::max(0.0, a.r * a.r - k * k));
        const point m{a.o.x + k * (b.o.x - a.o.x) / dd, a.o.y + k * (b.o.y - a.o.y) / dd};
        out.push_back({m.x + h * (b.o.y - a.o.y) / dd, m.y - h * (b.o.x - a.o.x) / dd});
        out.push_back({m.x - h * (b.o.y - a.o.y) / dd, m.y + h * (b.o.x - a.o.x) / dd});
    }
    return out;
}

// The stretches of a contour that a round torch of radius `r`, kept off the material, cannot
// reach: beside each sharp corner whose scrap side is the narrow one (a hole's corner, a
// notch in an outline), the torch stops where the contour's two offsets meet, and the contour
// between the feet of that point on its two elements is left as a fillet of radius `r`. Each
// stretch runs from..to along the contour; one about the contour's start is given in two.
template <class Material>
std::vector<std::pair<double, double>> unreachable(const shape& s, double r, Material material) {
    std::vector<std::pair<double, double>> out;
    const std::size_t n = s.elements.size();
    if (r <= 0 || n < 2 || gap(s.elements.back().b, s.elements.front().a) > 1e-3) return out;
    for (std::size_t k = 0; k < n; ++k) {
        const element& in = s.elements[(k + n - 1) % n];
        const element& on = s.elements[k];
        const point corner = on.a, tin = tangentat(in, in.b), tout = tangentat(on, on.a);
        const double cross = tin.x * tout.y - tin.y * tout.x, dot = tin.x * tout.x + tin.y * tout.y;
        if (std::abs(std::atan2(cross, dot)) < 1e-3) continue;
        // The narrow side of the corner, between the two elements: scrap there, or no such corner.
        point w{tout.x - tin.x, tout.y - tin.y};
        const double wl = std::hypot(w.x, w.y);
        if (wl < 1e-6) continue;
        w = {w.x / wl, w.y / wl};
        const double probe = std::min(0.01, r / 10);
        if (material(point{corner.x + probe * w.x, corner.y + probe * w.y})) continue;
        // The narrow side is on the left where the contour turns left.
        const std::vector<point> meets = offsetcrossings(in, on, cross > 0 ? r : -r);
        if (meets.empty()) continue;
        point stop = meets.front();
        for (point p : meets)
            if (gap(p, corner) < gap(stop, corner)) stop = p;
        if (gap(stop, corner) > 50 * r) continue;
        double d = 0, ain = 0, aout = 0;
        detail::nearest(in, stop, d, ain);
        detail::nearest(on, stop, d, aout);
        const double before = length(in) - ain, at = s.starts[k];
        if (k == 0) {
            out.push_back({s.total - before, s.total});
            out.push_back({0, aout});
        } else {
            out.push_back({at - before, at + aout});
        }
    }
    return out;
}

inline std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream s(line);
    std::string f;
    while (std::getline(s, f, ',')) out.push_back(f);
    return out;
}

}  // namespace detail

namespace detail {

// The words of a block: letters with the number text after each ("" when none); a "(" comment
// is left out. `slash` tells, per word, whether a "/" closed it.
struct blockword {
    char letter = 0;
    std::string digits;
    bool slash = false;
};
inline std::vector<blockword> blockwords(const std::string& line) {
    std::vector<blockword> out;
    for (std::size_t k = 0; k < line.size();) {
        const char letter = line[k];
        if (letter == '(') {
            const std::size_t close = line.find(')', k);
            k = close == std::string::npos ? line.size() : close + 1;
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(letter))) {
            ++k;
            continue;
        }
        std::size_t e = k + 1;
        while (e < line.size() && (std::isdigit(static_cast<unsigned char>(line[e])) || line[e] == '.' || line[e] == '-' || line[e] == '+')) ++e;
        blockword w;
        w.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        w.digits = line.substr(k + 1, e - k - 1);
        w.slash = e < line.size() && line[e] == '/';
        out.push_back(w);
        k = w.slash ? e + 1 : e;
    }
    return out;
}

// A number text as a value: digits without a point count `places` decimals when given.
inline double wordvalue(const std::string& digits, int places) {
    if (digits.empty()) return 0;
    if (places >= 0 && digits.find('.') == std::string::npos) return std::atof(digits.c_str()) / std::pow(10.0, places);
    return std::atof(digits.c_str());
}

inline bool startswith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

}  // namespace detail

// The run of a program: its moves in drawing coordinates. Lines it cannot read are added to
// `findings`.
inline std::vector<move> run(const std::vector<std::string>& program, const machine& m, std::vector<finding>& findings) {
    std::vector<move> out;
    point at = m.start, zero = m.start;
    bool on = false, pierced = false, rapid = true, absolute = m.absolute, comment = false, sectionabsolute = m.absolute;
    int side = 0, motion = 0;
    double unit = m.inch ? 25.4 : m.mm;
    auto ison = [&](int n) { return std::find(m.on.begin(), m.on.end(), n) != m.on.end(); };
    auto isoff = [&](int n) { return std::find(m.off.begin(), m.off.end(), n) != m.off.end(); };
    auto push = [&](move mv) {
        mv.on = on;
        mv.side = side;
        mv.pierce = on && !pierced;
        if (on) pierced = true;
        out.push_back(mv);
        at = mv.to;
    };
    auto switchcode = [&](int c) {
        if (ison(c)) on = true, pierced = false;
        else if (isoff(c)) on = false;
    };
    auto kerfcode = [&](int c) {
        if (c == 41) side = -1;
        else if (c == 42) side = 1;
        else if (c == 40) side = 0;
    };
    // The LST laser runs its main program, and each part subprogram where it is called.
    std::vector<std::pair<std::string, int>> lines;  // text and program line number
    if (m.fam == family::lst) {
        std::map<std::string, std::vector<std::pair<std::string, int>>> subs;
        std::vector<std::pair<std::string, int>> main, loose;
        std::vector<std::pair<std::string, int>>* into = nullptr;
        std::string name;
        bool ismain = false, anymain = false;
        for (std::size_t n = 0; n < program.size(); ++n) {
            std::string l = program[n];
            while (!l.empty() && (l.back() == '\r' || l.back() == ' ')) l.pop_back();
            if (detail::startswith(l, "DA,")) {
                const std::size_t q1 = l.find('\''), q2 = q1 == std::string::npos ? q1 : l.find('\'', q1 + 1);
                name = q2 == std::string::npos ? std::string() : l.substr(q1 + 1, q2 - q1 - 1);
                ismain = l.find("'HP'") != std::string::npos;
                anymain = anymain || ismain;
                continue;
            }
            if (l == "START_TEXT") {
                into = ismain ? &main : &subs[name];
                continue;
            }
            if (l == "STOP_TEXT") {
                into = nullptr;
                continue;
            }
            (into ? *into : loose).push_back({l, static_cast<int>(n) + 1});
        }
        const auto& body = anymain ? main : loose;
        for (const auto& [l, n] : body) {
            std::string call = l;
            while (!call.empty() && call[0] == 'N' && call.size() > 1 && std::isdigit(static_cast<unsigned char>(call[1]))) {
                std::size_t e = 1;
                while (e < call.size() && std::isdigit(static_cast<unsigned char>(call[e]))) ++e;
                call = call.substr(e);
                while (!call.empty() && call[0] == ' ') call.erase(0, 1);
            }
            const auto sub = subs.find(call);
            if (sub != subs.end()) lines.insert(lines.end(), sub->second.begin(), sub->second.end());
            else lines.push_back({l, n});
        }
    } else {
        for (std::size_t n = 0; n < program.size(); ++n) lines.push_back({program[n], static_cast<int>(n) + 1});
    }
    for (auto& [text, number] : lines) {
        std::string line = text;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        const int linenumber = number;
        auto unread = [&](const std::string& why) { findings.push_back({what::unread, true, -1, linenumber, at, "line " + std::to_string(linenumber) + " \"" + line + "\": " + why}); };
        if (line.empty()) continue;
        if (m.fam == family::essi) {
            if (comment) {
                if (line == "4") comment = false;
                continue;
            }
            if (line[0] == '%') continue;
            std::vector<std::string> words;
            for (std::size_t k = 0; k < line.size();) {
                std::size_t e = k + 1;
                while (e < line.size() && line[e] != '+' && line[e] != '-') ++e;
                words.push_back(line.substr(k, e - k));
                k = e;
            }
            if (std::isdigit(static_cast<unsigned char>(line[0]))) {
                const int code = std::atoi(words[0].c_str());
                if (code == 3) comment = true;
                else if (code == 5) rapid = true;
                else if (code == 6) rapid = false;
                else if (code == 29) side = -1;
                else if (code == 30) side = 1;
                else if (code == 38) side = 0;
                else if (code == 82) unread("absolute coordinates");
                else if (code == 63 || code == 64) break;
                switchcode(code);
                continue;
            }
            if (line[0] != '+' && line[0] != '-') {
                unread("neither a code nor a move");
                continue;
            }
            std::vector<double> v;
            for (const std::string& w : words) v.push_back(w.size() > 1 ? std::atof(w.c_str()) * (m.unit > 0 ? m.unit : m.resolution) : 0.0);
            if (words.size() == 2) {
                push({on, rapid && !on, false, side, 1, at, {at.x + v[0], at.y + v[1]}, {}, linenumber});
            } else if (words.size() == 5) {
                push({on, false, true, side, words[4][0] == '+' ? 1 : -1, at, {at.x + v[0], at.y + v[1]}, {at.x + v[2], at.y + v[3]}, linenumber});
            } else {
                unread("a move of " + std::to_string(words.size()) + " words");
            }
            continue;
        }
        if (m.fam == family::fichep) {
            // A position line, or a line of G and M codes; the head's keyword lines move nothing.
            if (line[0] == 'X' && line.find(" TR") != std::string::npos) {
                const std::size_t tr = line.find(" TR");
                const std::string xs = line.substr(1, tr - 1), ys = line.substr(tr + 3);
                char* endx = nullptr;
                char* endy = nullptr;
                const double x = std::strtod(xs.c_str(), &endx), y = std::strtod(ys.c_str(), &endy);
                if (xs.empty() || ys.empty() || *endx != 0 || *endy != 0) {
                    unread("a position line that is not X and TR");
                    continue;
                }
                push({on, !on, false, side, 1, at, {zero.x + x * unit, zero.y + y * unit}, {}, linenumber});
                continue;
            }
            if ((line[0] == 'G' || line[0] == 'M') && line.size() > 1 && std::isdigit(static_cast<unsigned char>(line[1]))) {
                for (const detail::blockword& w : detail::blockwords(line)) {
                    const int c = static_cast<int>(std::lround(std::atof(w.digits.c_str())));
                    if (w.letter == 'G') kerfcode(c);
                    if (w.letter == 'M') switchcode(c);
                }
            }
            continue;
        }
        if (m.fam == family::sectionlaser) {
            std::vector<std::string> f;
            {
                std::stringstream ss(line);
                std::string t;
                while (ss >> t) f.push_back(t);
            }
            if (f.empty()) continue;
            auto value = [&](const std::string& w, const char* address, double& v) {
                if (!detail::startswith(w, address)) return false;
                v = std::atof(w.c_str() + std::strlen(address));
                return true;
            };
            auto pointof = [&](std::size_t k, point& p) {
                // Positions "X.. Y.." as two words; increments "X..Y.." as one.
                double x = 0, y = 0;
                if (k < f.size() && f[k].find('Y') != std::string::npos && f[k][0] == 'X') {
                    const std::size_t yat = f[k].find('Y');
                    x = std::atof(f[k].substr(1, yat - 1).c_str()), y = std::atof(f[k].c_str() + yat + 1);
                    if (sectionabsolute) return false;
                    p = {at.x + x * unit, at.y + y * unit};
                    return true;
                }
                if (k + 1 >= f.size() || !value(f[k], "X", x) || !value(f[k + 1], "Y", y)) return false;
                if (!sectionabsolute) return false;
                p = {zero.x + x * unit, zero.y + y * unit};
                return true;
            };
            const std::string& first = f[0];
            if (first == "LINE" || first[0] == 'X') {
                point to;
                if (!pointof(first == "LINE" ? 1 : 0, to)) {
                    unread(sectionabsolute ? "not two position words" : "not one word of increments");
                    continue;
                }
                push({on, first != "LINE", false, side, 1, at, to, {}, linenumber});
            } else if (first == "ARC") {
                double cx = 0, cy = 0, r = 0, a0 = 0, a1 = 0;
                if (f.size() < 6 || !value(f[1], "X", cx) || !value(f[2], "Y", cy) || !value(f[3], "R", r) || !value(f[4], "A0", a0) ||
                    !value(f[5], "A1", a1)) {
                    unread("an arc without its centre, radius and angles");
                    continue;
                }
                // The centre is a position in both modes.
                const point c{zero.x + cx * unit, zero.y + cy * unit};
                const double t = a1 * M_PI / 180;
                const point to{c.x + r * unit * std::cos(t), c.y + r * unit * std::sin(t)};
                push({on, false, true, side, a1 > a0 ? 1 : -1, at, to, c, linenumber});
            } else if ((first[0] == 'G' || first[0] == 'M') && first.size() > 1 && std::isdigit(static_cast<unsigned char>(first[1]))) {
                for (const detail::blockword& w : detail::blockwords(line)) {
                    const int c = static_cast<int>(std::lround(std::atof(w.digits.c_str())));
                    if (w.letter == 'G') kerfcode(c);
                    if (w.letter == 'G' && (c == 90 || c == 91)) sectionabsolute = c == 90;
                    if (w.letter == 'M') switchcode(c);
                }
            }
            continue;
        }
        if (m.fam == family::dynapath) {
            if (line[0] == '(' || line[0] == '%' || line[0] == ';') continue;
            const std::vector<detail::blockword> words = detail::blockwords(line);
            std::map<char, const detail::blockword*> w;
            bool preset = false;
            for (const detail::blockword& b : words) {
                const int c = static_cast<int>(std::lround(std::atof(b.digits.c_str())));
                if (b.letter == 'G' && c == 6) preset = true;
                else if (b.letter == 'G') kerfcode(c);
                else if (b.letter == 'M') switchcode(c);
                else if (b.letter == 'D' || b.letter == 'X' || b.letter == 'Y' || b.letter == 'I' || b.letter == 'J') w[b.letter] = &b;
            }
            auto val = [&](char l) { return w.count(l) ? std::atof(w[l]->digits.c_str()) * unit : 0.0; };
            if (preset) {
                zero = {at.x - val('X'), at.y - val('Y')};
                continue;
            }
            const bool arc = w.count('D') > 0;
            if (!w.count('X') && !w.count('Y') && !arc) continue;
            // Increments are closed by "/", positions are not; an arc with no end words is a
            // full circle of increments (a position is always written whole).
            const bool position = (w.count('X') && !w['X']->slash) || (w.count('Y') && !w['Y']->slash);
            point to = at;
            if (position) {
                to = {zero.x + val('X'), zero.y + val('Y')};
                if (!w.count('X') || !w.count('Y')) unread("a position without both words");
            } else {
                to = {at.x + val('X'), at.y + val('Y')};
            }
            if (arc) {
                const point c = position ? point{zero.x + val('I'), zero.y + val('J')} : point{at.x + val('I'), at.y + val('J')};
                const int dir = std::atoi(w['D']->digits.c_str()) == 1 ? 1 : -1;
                push({on, false, true, side, dir, at, to, c, linenumber});
            } else {
                push({on, !on, false, side, 1, at, to, {}, linenumber});
            }
            continue;
        }
        // The word-address families: the generic and word-address builders, Allen Bradley, the
        // LST laser and CM56/CM100.
        if (line[0] == '(' || line[0] == '%' || line[0] == 'O' || line[0] == ';' || line[0] == '/' || line[0] == ':') continue;
        if (m.fam == family::lst && (detail::startswith(line, "BEGIN_") || detail::startswith(line, "ENDE_") || line == "ED" || line == "C" ||
                                     detail::startswith(line, "TC_") || line.find(',') != std::string::npos))
            continue;
        std::map<char, double> w;
        std::vector<int> g, mcodes;
        bool marker = false;
        const std::vector<detail::blockword> words = detail::blockwords(line);
        for (std::size_t k = 0; k < words.size(); ++k) {
            const detail::blockword& b = words[k];
            if (b.letter == 'G') g.push_back(static_cast<int>(std::lround(std::atof(b.digits.c_str()))));
            else if (b.letter == 'M') mcodes.push_back(static_cast<int>(std::lround(std::atof(b.digits.c_str()))));
            else if (m.fam == family::cm && b.letter == 'R' && b.digits.empty() && (k == 0 || k + 1 == words.size())) marker = true;
            else w[b.letter] = detail::wordvalue(b.digits, m.impliedplaces);
        }
        bool origin = false;
        if (m.fam == family::cm) {
            for (int c : g) {
                kerfcode(c);
                if (c == 1 || c == 2 || c == 3 || c == 21 || c == 22 || c == 23) motion = c;
            }
            absolute = motion > 20;
        } else {
            for (int c : g) {
                if (c == 50 || c == 92 || c == 98) origin = true;
                else if (c == 90) absolute = true;
                else if (c == 91) absolute = false;
                else if (c == 20 || c == 70) unit = 25.4;
                else if (c == 21 || c == 71) unit = m.mm;
                else if (c >= 0 && c <= 3) motion = c;
                kerfcode(c);
            }
        }
        for (int c : mcodes) {
            switchcode(c);
            if (!ison(c) && !isoff(c) && (c == 2 || c == 30)) break;
        }
        if (origin) {
            zero = {at.x - w['X'] * unit, at.y - w['Y'] * unit};
            continue;
        }
        if (!w.count('X') && !w.count('Y') && !(motion % 20 >= 2 && (w.count('I') || w.count('J')))) continue;
        point to = at;
        if (absolute) {
            if (w.count('X')) to.x = zero.x + w['X'] * unit;
            if (w.count('Y')) to.y = zero.y + w['Y'] * unit;
        } else {
            to.x += w['X'] * unit;
            to.y += w['Y'] * unit;
        }
        const int kind = motion % 20;
        const int dir = kind == 3 ? 1 : -1;
        const bool radius = kind >= 2 && w.count('R') && !w.count('I') && !w.count('J');
        point centre{at.x + w['I'] * unit, at.y + w['J'] * unit};
        if (kind >= 2 && absolute && m.absolutecentres) {
            // A centre position; an axis without its word keeps the start's.
            centre = {w.count('I') ? zero.x + w['I'] * unit : at.x, w.count('J') ? zero.y + w['J'] * unit : at.y};
        }
        if (radius) {
            // A radius word: a positive radius takes the short way, a negative one the long way
            // round; the centre stands off the chord's middle on the side the turn goes.
            const double r = w['R'] * unit, dx = to.x - at.x, dy = to.y - at.y, d = std::hypot(dx, dy);
            if (d < 1e-9 || std::abs(r) < d / 2 - 1e-6) {
                unread("an arc whose radius " + detail::num(r) + " cannot span its chord " + detail::num(d));
                at = to;
                continue;
            }
            const double h = std::sqrt(std::max(0.0, r * r - d * d / 4)), turn = (dir > 0) == (r > 0) ? 1 : -1;
            centre = {(at.x + to.x) / 2 - turn * h * dy / d, (at.y + to.y) / 2 + turn * h * dx / d};
        }
        const bool israpid = m.fam == family::cm ? marker : kind == 0;
        push({on, israpid, kind >= 2, side, dir, at, to, centre, linenumber});
    }
    return out;
}

// The builder family of each control type, as the NC dispatcher hands the types to their
// builders; false for a type that has none (51 and above).
inline bool familyof(int type, family& fam) {
    static const int essi[] = {0, 26, 43, 49};
    if (type < 0 || type > 50) return false;
    fam = family::wordaddress;  // the generic builder's types, Allen Bradley (12) and the word-address builder's
    if (std::find(std::begin(essi), std::end(essi), type) != std::end(essi)) fam = family::essi;
    else if (type == 10) fam = family::cm;
    else if (type == 25) fam = family::dynapath;
    else if (type == 24) fam = family::fichep;
    else if (type == 40) fam = family::sectionlaser;
    else if (type == 42) fam = family::lst;
    return true;
}

// A machine of a control type as its builder writes for it: `places` decimals (ESSI: tenths,
// or hundredths on type 26 and in inch), inch or millimetre, absolute or incremental
// coordinates (for the dialects that do not say which). The generic builder's quirks: type 5
// writes absolute centres in absolute mode, type 14 its numbers without their point, type 8
// centimetres.
inline machine machinefor(int type, int places, bool inch, bool absolute) {
    machine m;
    familyof(type, m.fam);
    const double scale = inch ? 25.4 : 1;
    m.inch = inch;
    m.absolute = absolute;
    if (m.fam == family::essi) {
        m.resolution = (inch || type == 26 ? 0.01 : 0.1) * scale;
        m.kerfcodes = false;
    } else {
        m.resolution = std::pow(10.0, -places) * scale;
    }
    m.absolutecentres = type == 5 && absolute;
    if (type == 14) m.impliedplaces = places;
    // The Peddimat counts metric programs in centimetres.
    if (type == 8 && !inch) m.mm = 10, m.resolution *= 10;
    // The section-structured laser's programs are metric whatever the setup.
    if (type == 40) m.inch = false, m.resolution = std::pow(10.0, -places);
    // TANAKA FANUC starts no kerf code with its process: the program states no kerf side.
    if (type == 27) m.kerfcodes = false;
    return m;
}

// What the machine does wrong running `program` over the drawing `drawing`.
inline std::vector<finding> check(const std::vector<contour>& drawing, const std::vector<std::string>& program, const machine& m) {
    using namespace detail;
    std::vector<finding> out;
    const std::vector<move> moves = run(program, m, out);
    std::vector<shape> shapes;
    for (const contour& c : drawing) shapes.push_back(prepared(c));
    // Within two words: a written start and a written centre are each rounded to the word.
    const double near = 2 * m.resolution + 0.0015;
    double step = 0.1;
    for (const shape& s : shapes) step = std::min(step, std::max(s.total / 40, 0.005));
    const std::size_t count = shapes.size();
    auto label = [](std::size_t c) { return "contour " + std::to_string(c + 1); };

    // Which contour lies inside which: a point of one inside the other's outline.
    std::vector<std::vector<bool>> within(count, std::vector<bool>(count, false));
    std::vector<int> depth(count, 0);
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = 0; j < count; ++j)
            if (i != j && shapes[j].inside(shapes[i].polygon.front()) && shapes[j].total > shapes[i].total) within[i][j] = true, ++depth[i];
    auto material = [&](point p) {
        int n = 0;
        for (const shape& s : shapes) n += s.inside(p) ? 1 : 0;
        return n % 2 == 1;
    };
    auto offcontours = [&](point p) {
        for (const shape& s : shapes) {
            const double reach = near + m.kerfoffset;
            if (p.x < s.lox - reach || p.x > s.hix + reach || p.y < s.loy - reach || p.y > s.hiy + reach) continue;
            double d = 0, a = 0;
            s.nearest(p, d, a);
            if (std::abs(d - m.kerfoffset) <= near) return false;
        }
        return true;
    };

    // Stretches of each contour cut, as distances along it, and the moves that cut them.
    struct stretch {
        double from, to;
        int line;
    };
    std::vector<std::vector<stretch>> cut(count);
    std::vector<int> first(count, -1), last(count, -1);
    std::vector<bool> covering(moves.size(), false);
    for (std::size_t k = 0; k < moves.size(); ++k) {
        const move& mv = moves[k];
        if (mv.arc) {
            const double r0 = gap(mv.from, mv.centre), r1 = gap(mv.to, mv.centre);
            if (std::abs(r0 - r1) > m.resolution + 1e-6)
                out.push_back({what::arcends, true, -1, mv.line, mv.from,
                               "line " + std::to_string(mv.line) + ": arc ends " + num(r0) + " and " + num(r1) + " from the centre"});
        }
        if (!mv.on || (gap(mv.from, mv.to) < 1e-9 && !mv.arc)) continue;
        const std::vector<point> pts = samples(mv.arc, mv.dir, mv.from, mv.to, mv.centre, step);
        for (std::size_t c = 0; c < count; ++c) {
            const shape& s = shapes[c];
            std::vector<double> along;
            bool on = true;
            for (point p : pts) {
                double d = 0, a = 0;
                s.nearest(p, d, a);
                // The kerf in the geometry: an outer corner joined by a mitre runs farther off
                // the drawn corner than the offset, near the ends of the moves that meet there.
                // Such a point is nearest to the corner itself, never to the inside of an edge,
                // and lies on the offset of one of the two elements carried on past the corner
                // (a lead that leaves the corner along neither is no part of the contour).
                bool mitre = false;
                if (m.kerfoffset > 0 && d > m.kerfoffset && d <= 5 * m.kerfoffset) {
                    const std::size_t n = s.elements.size();
                    for (std::size_t k = 0; k < n && !mitre; ++k) {
                        const double start = s.starts[k];
                        if (!(std::abs(a - start) < 1e-6 || std::abs(a - start - s.total) < 1e-6 || (k == 0 && std::abs(a - s.total) < 1e-6))) continue;
                        mitre = offcarrier(s.elements[k], p, m.kerfoffset, near) || offcarrier(s.elements[(k + n - 1) % n], p, m.kerfoffset, near);
                    }
                }
                if (std::abs(d - m.kerfoffset) > near && !mitre) {
                    on = false;
                    break;
                }
                along.push_back(a);
            }
            if (!on) continue;
            // How far the move runs along the contour, each short step the short way round.
            double travel = 0;
            for (std::size_t i = 1; i < along.size(); ++i) {
                double d = along[i] - along[i - 1];
                if (d > s.total / 2) d -= s.total;
                if (d < -s.total / 2) d += s.total;
                travel += d;
            }
            // A lead that leaves a mitred corner along one of its offsets keeps to the corner
            // all the way: it runs along none of the contour, and is a lead like any other.
            if (std::abs(travel) < 1e-9 && !mv.arc && gap(mv.from, mv.to) > near) continue;
            covering[k] = true;
            double lo = travel >= 0 ? along.front() : along.front() + travel, hi = lo + std::abs(travel);
            // A bounded fold into one turn of the contour, whatever the travel came to.
            if (!(s.total > 0) || !std::isfinite(lo) || !std::isfinite(travel)) continue;
            const double turns = std::floor(lo / s.total);
            lo -= turns * s.total, hi -= turns * s.total;
            if (hi > s.total) {
                cut[c].push_back({lo, s.total, mv.line});
                cut[c].push_back({0, hi - s.total, mv.line});
            } else {
                cut[c].push_back({lo, hi, mv.line});
            }
            if (first[c] < 0) first[c] = static_cast<int>(k);
            last[c] = static_cast<int>(k);
            if (m.kerfcodes && mv.side == 0) {
                out.push_back({what::nokerf, true, static_cast<int>(c), mv.line, mv.from, label(c) + ": line " + std::to_string(mv.line) + " cuts it without kerf"});
                continue;
            }
            if (m.kerfoffset > 0) {
                // The kerf in the geometry: the cut itself runs on the scrap side.
                const point mid = pts[pts.size() / 2];
                if (material(mid))
                    out.push_back({what::kerfside, true, static_cast<int>(c), mv.line, mid, label(c) + ": line " + std::to_string(mv.line) + " runs in the part"});
                continue;
            }
            if (mv.side == 0) continue;
            // The kerf side: a little off the middle of the move, towards the scrap.
            point mid{(mv.from.x + mv.to.x) / 2, (mv.from.y + mv.to.y) / 2}, dir{mv.to.x - mv.from.x, mv.to.y - mv.from.y};
            if (mv.arc) {
                mid = pts[pts.size() / 2];
                dir = {-(mid.y - mv.centre.y) * mv.dir, (mid.x - mv.centre.x) * mv.dir};
            }
            const double len = std::hypot(dir.x, dir.y);
            const double off = std::min({0.5, (s.hix - s.lox) / 4, (s.hiy - s.loy) / 4});
            if (len <= 0) continue;
            const point kerf{mid.x + mv.side * dir.y / len * off, mid.y - mv.side * dir.x / len * off};
            if (material(kerf))
                out.push_back({what::kerfside, true, static_cast<int>(c), mv.line, mid, label(c) + ": line " + std::to_string(mv.line) + " has its kerf in the part"});
        }
    }

    // Each contour whole and once.
    for (std::size_t c = 0; c < count; ++c) {
        std::vector<stretch>& st = cut[c];
        const shape& s = shapes[c];
        auto where = [&](double along) { return pointat(s, along); };
        if (st.empty()) {
            out.push_back({what::uncut, true, static_cast<int>(c), -1, s.elements.front().a, label(c) + " at " + at(s.elements.front().a) + " not cut"});
            continue;
        }
        std::sort(st.begin(), st.end(), [](const stretch& a, const stretch& b) { return a.from < b.from; });
        // The kerf in the geometry: a round torch leaves a fillet in each corner it cannot
        // reach, the stretch beside it uncut by any program. Only a gap that lies wholly within
        // such a stretch is excused; one that reaches past it is not cut. The torch's stop in
        // the corner lies as near to the one side's end as to the other's, so the moves that
        // meet there may each seem to run over the fillet: no second cut either.
        const std::vector<std::pair<double, double>> fillets = unreachable(s, m.kerfoffset, material);
        auto excused = [&](double from, double to) {
            return std::any_of(fillets.begin(), fillets.end(), [&](const std::pair<double, double>& f) { return from >= f.first - near && to <= f.second + near; });
        };
        double reach = 0;
        for (const stretch& t : st) {
            if (t.from > reach + near && !excused(reach, t.from))
                out.push_back({what::uncut, true, static_cast<int>(c), t.line, where(reach),
                               label(c) + ": " + num(t.from - reach) + " mm from " + at(where(reach)) + " not cut"});
            else if (t.from < reach - near && !excused(t.from, std::min(reach, t.to)))
                out.push_back({what::cuttwice, true, static_cast<int>(c), t.line, where(t.from),
                               label(c) + ": " + num(std::min(reach, t.to) - t.from) + " mm from " + at(where(t.from)) + " cut again by line " + std::to_string(t.line)});
            reach = std::max(reach, t.to);
        }
        if (reach < s.total - near && !excused(reach, s.total))
            out.push_back({what::uncut, true, static_cast<int>(c), -1, where(reach), label(c) + ": " + num(s.total - reach) + " mm from " + at(where(reach)) + " not cut"});
    }

    // Pierces, leads and every other cut off the contours.
    for (std::size_t k = 0; k < moves.size(); ++k) {
        const move& mv = moves[k];
        if (!mv.on) continue;
        if (mv.pierce) {
            const std::string where = "the pierce at " + at(mv.from) + " (line " + std::to_string(mv.line) + ")";
            if (!offcontours(mv.from)) out.push_back({what::noleadin, true, -1, mv.line, mv.from, where + " on a contour, with no lead-in"});
            else if (material(mv.from)) out.push_back({what::pierce, true, -1, mv.line, mv.from, where + " in the part"});
            bool reaches = false;
            for (std::size_t j = k; j < moves.size() && moves[j].on && !(j > k && moves[j].pierce); ++j) reaches = reaches || covering[j];
            if (!reaches) out.push_back({what::strayrun, true, -1, mv.line, mv.from, where + " starts a cut that reaches no contour"});
        }
        if (covering[k]) continue;
        for (point p : samples(mv.arc, mv.dir, mv.from, mv.to, mv.centre, step)) {
            if (!material(p) || !offcontours(p)) continue;
            out.push_back({what::cutmaterial, true, -1, mv.line, p, "line " + std::to_string(mv.line) + " cuts into the part at " + at(p)});
            break;
        }
    }

    // A contour inside another is done before it.
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = 0; j < count; ++j)
            if (within[i][j] && first[j] >= 0 && last[i] > first[j])
                out.push_back({what::order, true, static_cast<int>(i), moves[static_cast<std::size_t>(last[i])].line, shapes[i].elements.front().a,
                               label(i) + " cut after " + label(j) + ", which it lies inside"});

    // Rapids over parts already cut free: a part is an outline at even depth with the contours
    // one deeper inside it, free once its outline is cut.
    for (std::size_t o = 0; o < count; ++o) {
        if (depth[o] % 2 != 0 || last[o] < 0) continue;
        // A rapid along the part's edge is no rapid over it.
        auto clearof = [&](point p) {
            for (const shape& s : shapes) {
                double d = 0, a = 0;
                s.nearest(p, d, a);
                if (d < 0.1) return false;
            }
            return true;
        };
        auto ofpart = [&](point p) {
            if (!shapes[o].inside(p)) return false;
            for (std::size_t h = 0; h < count; ++h)
                if (within[h][o] && depth[h] == depth[o] + 1 && shapes[h].inside(p)) return false;
            return offcontours(p);
        };
        for (std::size_t k = static_cast<std::size_t>(last[o]) + 1; k < moves.size(); ++k) {
            const move& mv = moves[k];
            if (mv.on) continue;
            for (point p : samples(false, 1, mv.from, mv.to, {}, 0.5)) {
                if (!ofpart(p) || !clearof(p)) continue;
                out.push_back({what::rapidoverfree, false, static_cast<int>(o), mv.line, p,
                               "line " + std::to_string(mv.line) + ": rapid over the part of " + label(o) + ", already cut free, at " + at(p)});
                break;
            }
        }
    }
    return out;
}

inline bool faultless(const std::vector<finding>& findings) {
    return std::none_of(findings.begin(), findings.end(), [](const finding& f) { return f.fault; });
}

inline std::string describe(const std::vector<finding>& findings) {
    std::string out;
    for (const finding& f : findings) out += (f.fault ? "fault: " : "note: ") + f.text + "\n";
    return out;
}

// A program whose origin is its first pierce, the centre of a hole of radius r it cuts first (a
// lead-in from the centre to a full circle): run with the machine at each such centre in turn.
// True when one start leaves no fault; `best` holds the findings of the start with the fewest.
inline bool faultlessfromahole(const std::vector<contour>& drawing, const std::vector<std::string>& program, double r,
                               std::vector<finding>& best) {
    bool sound = false;
    best.clear();
    for (const contour& c : drawing) {
        if (c.empty() || std::abs(c.front().kind) != 2 || std::abs(gap(c.front().a, c.front().c) - r) > 1e-3) continue;
        machine m;
        m.start = c.front().c;
        const std::vector<finding> found = check(drawing, program, m);
        if (faultless(found)) sound = true;
        if (best.empty() || found.size() < best.size()) best = found;
    }
    return sound;
}

// A program run from each of `starts` in turn (the drawing points the machine may stand at when
// the program starts, such as the pierces of a drawing's paths). True when one start leaves no
// fault; `best` holds the findings of the start with the fewest.
inline bool faultlessfromsomestart(const std::vector<contour>& drawing, const std::vector<std::string>& program, machine m,
                                   const std::vector<point>& starts, std::vector<finding>& best) {
    best.clear();
    bool sound = false, any = false;
    for (point p : starts) {
        m.start = p;
        std::vector<finding> found = check(drawing, program, m);
        if (faultless(found)) sound = true;
        const auto faults = [](const std::vector<finding>& f) { return std::count_if(f.begin(), f.end(), [](const finding& x) { return x.fault; }); };
        if (!any || faults(found) < faults(best)) best = std::move(found);
        any = true;
        if (sound) break;
    }
    return sound;
}

// The pierces of a run, in order.
inline std::vector<point> pierces(const std::vector<move>& moves) {
    std::vector<point> out;
    for (const move& mv : moves)
        if (mv.pierce) out.push_back(mv.from);
    return out;
}

// The closed contours of a CAM file's profile (entities of role 0), chained end to end.
inline std::vector<contour> contoursofcam(const std::string& text) {
    std::vector<element> left;
    std::stringstream s(text);
    std::string line;
    bool in = false;
    while (std::getline(s, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "ENTITIES") {
            in = true;
            continue;
        }
        if (line == "PATHS") in = false;
        if (!in) continue;
        const std::vector<std::string> f = detail::fields(line);
        if (f.size() < 16 || f[15] != "0") continue;
        const int kind = std::atoi(f[0].c_str());
        if (kind != 1 && std::abs(kind) != 2) continue;
        left.push_back({kind, {std::atof(f[1].c_str()), std::atof(f[2].c_str())}, {std::atof(f[3].c_str()), std::atof(f[4].c_str())},
                        {std::atof(f[5].c_str()), std::atof(f[6].c_str())}});
    }
    std::vector<contour> out;
    const double join = 1e-3;
    while (!left.empty()) {
        contour c{left.front()};
        left.erase(left.begin());
        for (std::size_t guard = 0; guard < 100000 && gap(c.back().b, c.front().a) >= join; ++guard) {
            auto next = std::find_if(left.begin(), left.end(), [&](const element& t) { return gap(t.a, c.back().b) < join || gap(t.b, c.back().b) < join; });
            if (next == left.end()) break;
            element t = *next;
            left.erase(next);
            if (gap(t.a, c.back().b) >= join) {
                std::swap(t.a, t.b);
                if (std::abs(t.kind) == 2) t.kind = -t.kind;
            }
            c.push_back(t);
        }
        out.push_back(c);
    }
    return out;
}

// The start of every entity of a CAM file's drawing (profile, leads and the rest): where a
// program of the drawing may start.
inline std::vector<point> entitystartsofcam(const std::string& text) {
    std::vector<point> out;
    std::stringstream s(text);
    std::string line;
    bool in = false;
    while (std::getline(s, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "ENTITIES") {
            in = true;
            continue;
        }
        if (line == "PATHS") in = false;
        if (!in) continue;
        const std::vector<std::string> f = detail::fields(line);
        if (f.size() < 16) continue;
        const int kind = std::atoi(f[0].c_str());
        if (kind != 1 && std::abs(kind) != 2) continue;
        out.push_back({std::atof(f[1].c_str()), std::atof(f[2].c_str())});
    }
    return out;
}

}  // namespace cnc::ncsim
