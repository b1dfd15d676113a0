// Parts as users draw them: cornered and shaped holes, contours smaller than their leads, and
// drawings written by other CAD programs, each run through the AUTO batch and its program
// checked as a machine runs it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "../../config/configfixture.h"
#include "../../support/ncsim.h"
#include "cad/cad.h"
#include "config/jobdefaults.h"
#include "core/core.h"
#include "exchange/camfile.h"
#include "exchange/dxf.h"
#include "core/entityedit.h"
#include "paths/tidy.h"
#include "nctools/nctoolsregisters.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nctools/nctoolsstate.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;
using ncsim::contour;
using ncsim::element;
using ncsim::point;

// ---------------------------------------------------------------- shapes

contour polygon(std::vector<point> corners) {
    contour c;
    for (std::size_t k = 0; k < corners.size(); ++k) c.push_back({1, corners[k], corners[(k + 1) % corners.size()], {}});
    return c;
}
contour rectangle(double x, double y, double w, double h) { return polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}); }
contour ngon(point c, double r, int n, double turn) {
    std::vector<point> p;
    for (int k = 0; k < n; ++k) p.push_back({c.x + r * std::cos(turn + 2 * M_PI * k / n), c.y + r * std::sin(turn + 2 * M_PI * k / n)});
    return polygon(p);
}
point at(point c, double r, double a) { return {c.x + r * std::cos(a), c.y + r * std::sin(a)}; }
// A D: the straight side on the left, the half circle to the right, anticlockwise.
contour dshape(point c, double r) { return {{2, {c.x, c.y - r}, {c.x, c.y + r}, c}, {1, {c.x, c.y + r}, {c.x, c.y - r}, {}}}; }
// A slot: two sides and two half-circle ends, anticlockwise.
contour slot(point c, double length, double r) {
    const point a{c.x - length / 2, c.y}, b{c.x + length / 2, c.y};
    return {{1, {a.x, a.y - r}, {b.x, b.y - r}, {}}, {2, {b.x, b.y - r}, {b.x, b.y + r}, b}, {1, {b.x, b.y + r}, {a.x, a.y + r}, {}},
            {2, {a.x, a.y + r}, {a.x, a.y - r}, a}};
}
// A keyhole: a circle with a slot leaving it to the right, anticlockwise.
contour keyhole(point c, double r, double length, double w) {
    const double t = std::asin(w / r);
    const point j1 = at(c, r, t), j2 = at(c, r, -t), e{c.x + length, c.y};
    return {{2, j1, j2, c}, {1, j2, {e.x, e.y - w}, {}}, {2, {e.x, e.y - w}, {e.x, e.y + w}, e}, {1, {e.x, e.y + w}, j1, {}}};
}
contour circle(point c, double r) { return {{2, at(c, r, 0), at(c, r, 0), c}}; }
contour reversed(contour c) {
    std::reverse(c.begin(), c.end());
    for (element& e : c) {
        std::swap(e.a, e.b);
        if (std::abs(e.kind) == 2) e.kind = -e.kind;
    }
    return c;
}
contour rotated(contour c, int k) {
    std::rotate(c.begin(), c.begin() + (k % static_cast<int>(c.size())), c.end());
    return c;
}

// ---------------------------------------------------------------- files

std::string number(double v) {
    std::ostringstream s;
    s.precision(10);
    s << (std::fabs(v) < 1e-12 ? 0.0 : v);
    return s.str();
}

// The CAM text of an unpathed part: the contours' lines and arcs, nothing else.
std::string camtext(const std::string& name, const std::vector<contour>& contours) {
    std::string s = "VERSION 3.7 KORVANE SAVE FILE.  1 Feb 2006, 46023\r\n\"" + name +
                    "\",\"\",\"MILD STEEL\",8,0,0,\"DEMO\",\"\",\"\",\"\",1,0,\"\",0,0,0,0,0\r\nTOOLS\r\n"
                    " 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\nSCALE & CENTRE\r\n.23,43.54,30\r\nENTITIES\r\n";
    for (const contour& c : contours)
        for (const element& e : c)
            s += std::to_string(e.kind) + "," + number(e.a.x) + "," + number(e.a.y) + "," + number(e.b.x) + "," + number(e.b.y) + "," +
                 number(e.c.x) + "," + number(e.c.y) + ",\"\",0,0,0,0,0,\"\",0,0,0,0,100,0,0,0,0,0,0,0,0,0,0\r\n";
    return s + "PATHS\r\n0,0\r\nKERF AND OPERATION\r\nBLOCKS\r\nEOF\r\n";
}

// How another CAD program writes a drawing.
enum class dxfform {
    lwpolyline,  // one closed LWPOLYLINE per contour, arcs as bulges
    linesarcs,   // LINE and ARC entities, circles as CIRCLE
    r12,         // R12 POLYLINE with VERTEX and SEQEND
    block,       // LINE and ARC in a block, placed by an INSERT
};

std::string group(int code, const std::string& value) {
    const std::string c = std::to_string(code);
    return std::string(c.size() < 3 ? 3 - c.size() : 0, ' ') + c + "\n" + value + "\n";
}

double degrees(point c, point p) {
    double a = std::atan2(p.y - c.y, p.x - c.x) * 180 / M_PI;
    return a < 0 ? a + 360 : a;
}

// The bulge of an arc element: the tangent of a quarter of its sweep, negative clockwise.
double bulge(const element& e) {
    const int dir = e.kind > 0 ? 1 : -1;
    double s = dir * (std::atan2(e.b.y - e.c.y, e.b.x - e.c.x) - std::atan2(e.a.y - e.c.y, e.a.x - e.c.x));
    while (s <= 1e-9) s += 2 * M_PI;
    return dir * std::tan(s / 4);
}

// LINE, ARC and CIRCLE entities of a contour, drawn in `unit` mm, moved by -`origin`.
std::string plainentities(const contour& c, const std::string& layer, double unit, point origin) {
    std::string s;
    auto x = [&](double v) { return number((v - origin.x) / unit); };
    auto y = [&](double v) { return number((v - origin.y) / unit); };
    for (const element& e : c) {
        if (std::abs(e.kind) != 2) {
            s += group(0, "LINE") + group(8, layer) + group(10, x(e.a.x)) + group(20, y(e.a.y)) + group(30, "0") + group(11, x(e.b.x)) +
                 group(21, y(e.b.y)) + group(31, "0");
            continue;
        }
        const double r = ncsim::gap(e.a, e.c) / unit;
        if (ncsim::gap(e.a, e.b) < 1e-9) {
            s += group(0, "CIRCLE") + group(8, layer) + group(10, x(e.c.x)) + group(20, y(e.c.y)) + group(30, "0") + group(40, number(r));
            continue;
        }
        // An ARC runs anticlockwise: a clockwise one is written from its end.
        const point from = e.kind > 0 ? e.a : e.b, to = e.kind > 0 ? e.b : e.a;
        s += group(0, "ARC") + group(8, layer) + group(10, x(e.c.x)) + group(20, y(e.c.y)) + group(30, "0") + group(40, number(r)) +
             group(50, number(degrees(e.c, from))) + group(51, number(degrees(e.c, to)));
    }
    return s;
}

std::string dxftext(const std::vector<contour>& contours, dxfform form, bool inches, const std::string& extra = {}) {
    const double unit = inches ? 25.4 : 1;
    const std::string layer = form == dxfform::r12 ? "CUT" : "0";
    std::string s = group(0, "SECTION") + group(2, "HEADER") + group(9, "$ACADVER") + group(1, form == dxfform::r12 ? "AC1009" : "AC1015") +
                    group(9, "$INSUNITS") + group(70, inches ? "1" : "4") + group(0, "ENDSEC");
    const point origin{};
    if (form == dxfform::block) {
        s += group(0, "SECTION") + group(2, "BLOCKS") + group(0, "BLOCK") + group(8, "0") + group(2, "PLATE") + group(70, "0") +
             group(10, "0") + group(20, "0") + group(30, "0") + group(3, "PLATE");
        for (const contour& c : contours) s += plainentities(c, layer, unit, origin);
        s += group(0, "ENDBLK") + group(8, "0") + group(0, "ENDSEC");
    }
    s += group(0, "SECTION") + group(2, "ENTITIES");
    for (const contour& c : contours) {
        switch (form) {
        case dxfform::linesarcs: s += plainentities(c, layer, unit, origin); break;
        case dxfform::block: break;
        case dxfform::lwpolyline: {
            // A circle is two half circles.
            contour d = c;
            if (d.size() == 1 && ncsim::gap(d[0].a, d[0].b) < 1e-9) {
                const point o = at(d[0].c, ncsim::gap(d[0].a, d[0].c), M_PI + std::atan2(d[0].a.y - d[0].c.y, d[0].a.x - d[0].c.x));
                d = {{d[0].kind, d[0].a, o, d[0].c}, {d[0].kind, o, d[0].a, d[0].c}};
            }
            s += group(0, "LWPOLYLINE") + group(8, layer) + group(90, std::to_string(d.size())) + group(70, "1");
            for (const element& e : d) {
                s += group(10, number(e.a.x / unit)) + group(20, number(e.a.y / unit));
                if (std::abs(e.kind) == 2) s += group(42, number(bulge(e)));
            }
            break;
        }
        case dxfform::r12: {
            contour d = c;
            if (d.size() == 1 && ncsim::gap(d[0].a, d[0].b) < 1e-9) {
                const point o = at(d[0].c, ncsim::gap(d[0].a, d[0].c), M_PI + std::atan2(d[0].a.y - d[0].c.y, d[0].a.x - d[0].c.x));
                d = {{d[0].kind, d[0].a, o, d[0].c}, {d[0].kind, o, d[0].a, d[0].c}};
            }
            s += group(0, "POLYLINE") + group(8, layer) + group(66, "1") + group(10, "0") + group(20, "0") + group(30, "0") + group(70, "1");
            for (const element& e : d) {
                s += group(0, "VERTEX") + group(8, layer) + group(10, number(e.a.x / unit)) + group(20, number(e.a.y / unit)) + group(30, "0");
                if (std::abs(e.kind) == 2) s += group(42, number(bulge(e)));
            }
            s += group(0, "SEQEND") + group(8, layer);
            break;
        }
        }
    }
    if (form == dxfform::block)
        s += group(0, "INSERT") + group(8, "0") + group(2, "PLATE") + group(10, number(origin.x / unit)) + group(20, number(origin.y / unit)) +
             group(30, "0");
    return s + extra + group(0, "ENDSEC") + group(0, "EOF");
}

// Entities that are no cut geometry, as other CAD programs add them to a part drawing.
std::string dxftextentity(const char* kind, point at, const std::string& layer, const std::string& text) {
    return group(0, kind) + group(8, layer) + group(10, number(at.x)) + group(20, number(at.y)) + group(30, "0") + group(40, "5") +
           (std::string(kind) == "MTEXT" ? group(71, "1") : std::string()) + group(1, text);
}
// A pattern hatch over a region: its outer boundary a polyline of the corners, its islands
// circles given as edge boundaries.
std::string dxfhatchentity(const std::vector<point>& outline, const std::vector<std::pair<point, double>>& islands) {
    std::string s = group(0, "HATCH") + group(8, "HATCH") + group(10, "0") + group(20, "0") + group(30, "0") + group(210, "0") + group(220, "0") +
                    group(230, "1") + group(2, "ANSI31") + group(70, "0") + group(71, "1") + group(91, std::to_string(1 + islands.size()));
    s += group(92, "3") + group(72, "0") + group(73, "1") + group(93, std::to_string(outline.size()));
    for (point q : outline) s += group(10, number(q.x)) + group(20, number(q.y));
    s += group(97, "0");
    for (const auto& [c, r] : islands)
        s += group(92, "16") + group(93, "1") + group(72, "2") + group(10, number(c.x)) + group(20, number(c.y)) + group(40, number(r)) +
             group(50, "0") + group(51, "360") + group(73, "1") + group(97, "0");
    return s + group(75, "1") + group(76, "1") + group(52, "0") + group(41, "1") + group(77, "0") + group(78, "1") + group(53, "45") +
           group(43, "0") + group(44, "0") + group(45, "-0.0883883476") + group(46, "0.0883883476") + group(79, "0") + group(98, "1") +
           group(10, number(outline[0].x + 1)) + group(20, number(outline[0].y + 1));
}

// ---------------------------------------------------------------- machines

// The demo machine, and one machine of each family the simulator reads, as its owner sets it up.
struct machine {
    const char* name;
    int16_t type;
    const char* control;  // the control file; empty: the demo's
    ncsim::family family;
    double resolution;
};

const char* const wordcontrol =
    "OPERATIONS\r\nPLASMA,2,1,12,80,2,M07,M08,,,\r\n/KERF LEFT/\r\nG41\r\n/KERF RIGHT/\r\nG42\r\n/KERF OFF/\r\nG40\r\n"
    "/CLOSING STATEMENTS/\r\nM30\r\n";
const char* const shapedpartsessicontrol =
    "OPERATIONS\r\nPLASMA,2,1,12,80,2,7,8,,,\r\n/COMMENT ON/\r\n3\r\n/COMMENT OFF/\r\n4\r\n/KERF LEFT/\r\n29+NN\r\n/KERF RIGHT/\r\n30+NN\r\n/KERF OFF/\r\n38\r\n"
    "/CLOSING STATEMENTS/\r\n63\r\n";

const machine machines[] = {
    {"demo", 2, "", ncsim::family::wordaddress, 0.001},
    {"generic", 1, wordcontrol, ncsim::family::wordaddress, 0.001},
    {"ESSI", 0, shapedpartsessicontrol, ncsim::family::essi, 0.1},
};

// ---------------------------------------------------------------- fixture

class ShapedParts : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT", "KORVANE_ENGLISH.TXT", "OSTREL.PTH"})
            fs::copy_file(sourcefolder() + "/demo/" + name, root + name);
        demosetup = read("SETUP.DAT");
        democontrol = read("CONTROL.DAT");
    }
    void run(const std::string& words) {
        nctools.chainmode = 0;
        cad.commandline = words;
        Main();
    }
    std::vector<std::string> lines(const std::string& file) const {
        std::vector<std::string> out;
        std::stringstream s(read(file));
        for (std::string line; std::getline(s, line);) out.push_back(line.substr(0, line.find('\r')));
        return out;
    }
    void usemachine(const machine& m) {
        write("SETUP.DAT", std::regex_replace(demosetup, std::regex("CONTROL,[0-9]+,"), "CONTROL," + std::to_string(m.type) + ","));
        write("CONTROL.DAT", *m.control ? std::string(m.control) : democontrol);
    }
    // The inside contours' entry: at a corner (1), at the middle of a side (0), at the longest
    // side (2), or corners and the longest side, as the demo settings have it (3); the leads
    // straight (1), quarter circles (2) or half circles (3).
    void insideentry(int option, int leads = 1) {
        std::vector<std::string> l = lines("OSTREL.PTH");
        std::vector<std::string> f = ncsim::detail::fields(l[2]);
        f[0] = f[1] = std::to_string(leads);
        f[11] = option & 1 ? "1" : "0";
        f[27] = option & 2 ? "1" : "0";
        l[2].clear();
        for (std::size_t k = 0; k < f.size(); ++k) l[2] += (k ? "," : "") + f[k];
        std::string all;
        for (const std::string& x : l) all += x + "\r\n";
        write("OSTREL.PTH", all);
    }
    // The batch over one CAM file; the NC program's lines.
    std::vector<std::string> batch(const std::string& cam) {
        const std::string nc = cam.substr(0, cam.rfind('.')) + ".NC";
        if (exists(nc)) fs::remove(root + nc);
        write("ONE.LST", cam + "\r\n");
        run("AUTO " + root + "ONE.LST");
        return exists(nc) ? lines(nc) : std::vector<std::string>{};
    }
    // A drawing read from DXF and saved as a CAM file, as DXF Restore does with a selection;
    // `scale` is the factor of the import options.
    void converted(const std::string& dxf, const std::string& cam, float scale = 1, bool clean = false, float thickness = 8) {
        run("");
        initjobdefaults();
        exch.cadcleanopt = exch.cadfixopt = exch.orphansopt = 0;
        exch.dxfscale = scale;
        core.statusflag = 0;
        core.filenamereg = root + dxf;
        readdxf();
        ASSERT_EQ(core.statusflag, 0) << dxf;
        if (clean) {
            // CAD Clean of the import options, as for a selection: "Remove blocks" answered as
            // it offers, Yes. Without it the clean ends there, a block and its INSERT both stay
            // and every contour is drawn twice.
            headlessui().queue(Answer::yes());
            tidydrawing();
            core.quieterase = 1;
            erasemarked();
            core.cancelflag = 0;
        }
        // The job data a selection is given once for all its drawings.
        core.DWG1.material = "MILD STEEL";
        core.DWG1.thickness = thickness;
        exch.multiplefiles = 2;
        exch.camfile = root + cam;
        int16_t mode = 4;
        camfileio(mode);
        exch.multiplefiles = 0;
        exch.dxfscale = 1;
        ASSERT_TRUE(exists(cam)) << cam;
    }
    // The pierce of each path of the drawing the run left, in path order.
    static std::vector<point> chainheads() {
        std::vector<point> out;
        for (int16_t p = 1; p <= core.DWG1.pathcount; ++p)
            for (int16_t e = 1; e <= core.DWG1.NLS; ++e) {
                const entityrecord& r = core.DWG1.entities[e];
                if (r.path != p || r.kind == 3) continue;
                const int16_t b = r.prev;
                if (b < 1 || b > core.DWG1.NLS || core.DWG1.entities[b].path != p || core.DWG1.entities[b].next != e) {
                    out.push_back({r.x1, r.y1});
                    break;
                }
            }
        return out;
    }
    // The simulator's findings on the program the batch wrote. The program starts where the
    // machine stands, the pierce of the first path written: a path the batch left out is no
    // start, so each path's pierce is tried and the run that fits the drawing best kept.
    static std::vector<ncsim::finding> simulated(const std::vector<contour>& drawing, const std::vector<std::string>& program, const machine& m) {
        ncsim::machine sim;
        sim.fam = m.family;
        sim.resolution = m.resolution;
        std::vector<ncsim::finding> best;
        std::size_t fewest = ~std::size_t{0};
        for (point head : chainheads()) {
            sim.start = head;
            std::vector<ncsim::finding> found = ncsim::check(drawing, program, sim);
            const std::size_t faults = static_cast<std::size_t>(std::count_if(found.begin(), found.end(), [](const ncsim::finding& f) { return f.fault; }));
            if (faults < fewest) fewest = faults, best = found;
            if (faults == 0) break;
        }
        return best;
    }
    static std::string notcut() {
        std::string out;
        for (const std::string& l : headlessui().log())
            if (l.find("not cut") != std::string::npos) out += l + "\n";
        return out;
    }
    // What the batch said, but for its progress lines.
    static std::string said() {
        std::string out;
        for (const std::string& l : headlessui().log())
            if (l.find("CAPTION") == std::string::npos && l.find("Reading") == std::string::npos && l.find("control file") == std::string::npos) out += l + "\n";
        return out;
    }
    std::string demosetup, democontrol;
};

// Findings other than the contours the batch left out.
std::vector<ncsim::finding> harmful(const std::vector<ncsim::finding>& found) {
    std::vector<ncsim::finding> out;
    for (const ncsim::finding& f : found)
        if (f.fault && f.kind != ncsim::what::uncut) out.push_back(f);
    return out;
}

// ---------------------------------------------------------------- cornered holes

// A plate with a hole of every cornered shape, drawn either way round and from any corner: each
// hole gets its lead inside it and is cut whole, for each rule of the inside entry; arc leads
// too, which reach along the side as far as into the hole.
TEST_F(ShapedParts, CorneredHolesAreCutWithTheirLeadInsideTheHole) {
    const struct {
        int leads;
        std::vector<int> options, starts;
    } runs[] = {{1, {3, 1, 0, 2}, {0, 1, 2}}, {2, {3, 0}, {1}}, {3, {3, 0}, {2}}};
    for (const auto& r : runs) {
        for (int option : r.options) {
            insideentry(option, r.leads);
            for (bool clockwise : {false, true}) {
                for (int start : r.starts) {
                    SCOPED_TRACE(::testing::Message() << "leads " << r.leads << ", inside entry " << option << (clockwise ? ", holes clockwise" : ", holes anticlockwise") << ", from corner " << start);
                    std::vector<contour> part{rectangle(0, 0, 230, 60)};
                    for (const contour& h : {rectangle(10, 20, 20, 20), rectangle(40, 25, 40, 10), ngon({100, 30}, 14, 3, 0.3), ngon({135, 30}, 14, 6, 0.1),
                                             dshape({160, 30}, 12), ngon({200, 30}, 14, 4, M_PI / 4)})
                        part.push_back(rotated(clockwise ? reversed(h) : h, start));
                    write("HOLES.CAM", camtext("HOLES", part));
                    headlessui().clearlog();
                    const std::vector<std::string> program = batch("HOLES.CAM");
                    EXPECT_EQ(cad.exitstatus, 0) << notcut();
                    EXPECT_EQ(std::count(program.begin(), program.end(), "M07"), 7);
                    const std::vector<ncsim::finding> found = simulated(part, program, machines[0]);
                    EXPECT_TRUE(ncsim::faultless(found)) << ncsim::describe(found);
                }
            }
        }
    }
}

// ---------------------------------------------------------------- small contours

// Contours of a millimetre and a half beside larger ones, with leads of 10 mm: a lead that
// would reach into another contour's part is shortened; where nothing fits, the contour is named
// and left out, and the batch ends 2. Never a pierce in the part.
TEST_F(ShapedParts, LeadsLongerThanTheirContourStayOutOfOtherParts) {
    auto grid = [](bool holes) {
        std::vector<contour> g{rectangle(-5, -5, 25, 25)};
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) g.push_back(holes ? reversed(rectangle(3.0 * i, 3.0 * j, 1.5, 1.5)) : rectangle(3.0 * i + 30, 3.0 * j, 1.5, 1.5));
        return g;
    };
    auto inhole = [](double corner) {
        std::vector<contour> g{rectangle(-20, -20, 60, 60), reversed(rectangle(-3, -3, 12, 8.5))};
        for (int i = 0; i < 3; ++i) g.push_back(rectangle(3.0 * i, 2, 1.5, 1.5));
        g.push_back(rectangle(corner, corner, 1.5, 1.5));
        return g;
    };
    const struct {
        const char* name;
        std::vector<contour> part;
        std::vector<const char*> refused;  // messages of the contours left out
    } cases[] = {
        {"tiny parts and tiny holes", grid(true), {}},
        {"tiny parts in a row", [&] { auto g = grid(false); g.erase(g.begin()); return g; }(), {}},
        {"tiny part between large ones", {rectangle(0, 0, 30, 30), rectangle(32, 14, 1.5, 1.5), rectangle(35.5, 0, 30, 30), rectangle(0, 32, 65.5, 20)}, {}},
        // The hole's lead from its corner reaches into a tiny part: shortened.
        {"tiny parts in a hole", inhole(-1), {}},
        // A tiny part in the hole's corner: no lead fits between them.
        {"tiny part in the hole's corner", inhole(-2.8), {"Path 5 not cut: the lead-in meets the contour of path 1 at"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write("SMALL.CAM", camtext("SMALL", c.part));
        headlessui().clearlog();
        const std::vector<std::string> program = batch("SMALL.CAM");
        EXPECT_EQ(cad.exitstatus, c.refused.empty() ? 0 : 2) << notcut();
        for (const char* m : c.refused) EXPECT_TRUE(headlessui().logged(m)) << m << "\n" << notcut();
        if (c.refused.empty()) {
            EXPECT_EQ(notcut(), "");
        }
        const std::vector<ncsim::finding> found = simulated(c.part, program, machines[0]);
        if (c.refused.empty()) {
            EXPECT_TRUE(ncsim::faultless(found)) << ncsim::describe(found);
        } else {
            EXPECT_TRUE(harmful(found).empty()) << ncsim::describe(found);
        }
    }
}

// ---------------------------------------------------------------- the corpus

// The holes of every shape on one plate, some drawn the other way round or from another start.
std::vector<contour> shapesplate() {
    return {rectangle(0, 0, 300, 70),
            rotated(reversed(rectangle(10, 20, 20, 20)), 2),
            rectangle(40, 28, 40, 10),
            reversed(ngon({100, 35}, 14, 3, 0.3)),
            rotated(ngon({135, 35}, 14, 6, 0.1), 4),
            reversed(dshape({160, 35}, 12)),
            rotated(slot({200, 20}, 24, 5), 1),
            reversed(keyhole({240, 45}, 8, 20, 3)),
            circle({285, 35}, 6),
            rotated(reversed(rectangle(185, 40, 30, 22)), 3)};
}

// Contours of a millimetre and a half beside large ones: tiny holes in the plate, tiny parts
// beside it and in a hole of it.
std::vector<contour> smallplate() {
    std::vector<contour> d{rectangle(0, 0, 80, 50), reversed(rectangle(40, 10, 30, 30))};
    for (int i = 0; i < 4; ++i) d.push_back(reversed(rectangle(5 + 4.0 * i, 40, 1.5, 1.5)));
    for (int i = 0; i < 3; ++i) d.push_back(rectangle(82 + 3.5 * i, 20, 1.5, 1.5));
    d.push_back(rectangle(54, 24, 1.5, 1.5));
    d.push_back(reversed(circle({10, 10}, 0.75)));
    return d;
}

// Holes a millimetre and a half from the plate's edges.
std::vector<contour> edgeplate() {
    return {rectangle(0, 0, 100, 60), reversed(rectangle(1.5, 20, 10, 20)), reversed(slot({50, 6.5}, 30, 5)),
            reversed(circle({93.5, 53.5}, 5)), reversed(ngon({50, 50}, 8.5, 3, M_PI / 2))};
}

// A part inside a hole of a part, with a hole of its own.
std::vector<contour> nestedplate() {
    return {rectangle(0, 0, 120, 80), reversed(rectangle(20, 15, 80, 50)), rectangle(35, 25, 50, 30), reversed(rectangle(50, 32, 20, 16)),
            reversed(circle({10, 40}, 4))};
}

// A plate drawn in inches: 6 by 4 with a square and a D-shaped hole, held here in mm.
std::vector<contour> inchplate() {
    const double in = 25.4;
    return {rectangle(0, 0, 6 * in, 4 * in), reversed(rectangle(1 * in, 1 * in, 1.5 * in, 1.5 * in)), reversed(dshape({4.25 * in, 2 * in}, 0.75 * in))};
}

// A gear of fine straight pieces as another 2D CAD program writes one: each tooth's tip corners
// drawn with pieces of 0.03 mm, every joint off by up to 0.0008 mm, the pieces in no order. The
// contour in drawing order; `infileorder` gives the order of the file.
contour gearoutline(point c, int teeth, double root, double tip) {
    std::vector<point> pts;
    const double pitch = 2 * M_PI / teeth;
    auto along = [&](point a, point b, std::vector<double> fractions) {
        for (double f : fractions) pts.push_back({a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)});
    };
    for (int t = 0; t < teeth; ++t) {
        const double a0 = t * pitch;
        const point r0 = at(c, root, a0), r1 = at(c, root, a0 + 0.3 * pitch), t0 = at(c, tip, a0 + 0.4 * pitch), t1 = at(c, tip, a0 + 0.6 * pitch),
                    r2 = at(c, root, a0 + 0.7 * pitch);
        const double flank = ncsim::gap(r1, t0), land = ncsim::gap(t0, t1), f = 0.03 / flank, g = 0.03 / land;
        pts.push_back(r0);
        along(r1, t0, {0, 1 - 3 * f, 1 - 2 * f, 1 - f});
        along(t0, t1, {0, g, 2 * g, 3 * g, 1 - 3 * g, 1 - 2 * g, 1 - g});
        along(t1, r2, {0, f, 2 * f, 3 * f});
        pts.push_back(r2);
    }
    // Each piece ends on its point and the next starts off it: 0.0008 mm at most.
    contour out;
    for (std::size_t k = 0; k < pts.size(); ++k) {
        const double wobble = k % 3 == 0 ? 0.0 : k % 3 == 1 ? 0.0006 : -0.0005;
        out.push_back({1, {pts[k].x + wobble, pts[k].y - wobble / 2}, pts[(k + 1) % pts.size()], {}});
    }
    return out;
}
contour infileorder(contour c) {
    contour out;
    const std::size_t n = c.size();
    for (std::size_t k = 0; k < n; ++k) out.push_back(c[(k * 37 + 11) % n]);
    return out;
}
std::vector<contour> gearplate() {
    const point c{25, 25};
    return {gearoutline(c, 30, 16.5, 19), reversed(circle(c, 5))};
}

// A bracket whose outline turns its corners in pieces of 0.04 mm, as a fillet comes from other
// programs, its lead-ins ending there on their contour; a hole close to the outline beside it.
contour finecorners(double x, double y, double w, double h, double r) {
    std::vector<point> pts;
    const point corners[] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    const int pieces = static_cast<int>(std::ceil(M_PI / 2 * r / 0.04));
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= pieces; ++i) pts.push_back(at(corners[k], r, -M_PI / 2 + k * M_PI / 2 + (M_PI / 2) * i / pieces));
    return polygon(pts);
}
std::vector<contour> bracketplate() {
    return {finecorners(0, 0, 60, 40, 1.5), reversed(circle({5, 5}, 2.5)), reversed(rectangle(40, 10, 12, 20))};
}

// Holes of a quarter inch in a plate drawn in inches, held here in mm: a round one and two of a
// D's shape, whose straight side's lead runs into the arc, started from either.
std::vector<contour> inchholesplate() {
    const double in = 25.4;
    return {rectangle(0, 0, 4 * in, 2 * in), reversed(circle({1 * in, 1 * in}, 0.125 * in)), reversed(dshape({2 * in, 1 * in}, 0.125 * in)),
            rotated(reversed(dshape({3 * in, 1 * in}, 0.125 * in)), 1)};
}

// A plate with two holes, hatched between them as a section is.
std::vector<contour> hatchedplate() { return {rectangle(0, 0, 100, 60), reversed(circle({30, 30}, 8)), reversed(rectangle(60, 20, 20, 20))}; }
std::string hatchesofplate() {
    return dxfhatchentity({{0, 0}, {100, 0}, {100, 60}, {0, 60}}, {{{30, 30}, 8}}) + dxfhatchentity({{60, 20}, {80, 20}, {80, 40}, {60, 40}}, {}) +
           dxfhatchentity({{10, 45}, {20, 45}, {20, 55}, {10, 55}}, {});
}

// A plate with an edge of its outline and its hole drawn twice, as shop drawings often are.
std::vector<contour> dupplate() { return {rectangle(0, 0, 100, 100), reversed(circle({50, 50}, 10))}; }
std::vector<contour> dupdrawn() {
    std::vector<contour> d = dupplate();
    d.push_back({d[0][3]});
    d.push_back(d[1]);
    return d;
}

// A plate with a hole of a millimetre, below the 8 mm plate's kerf, beside one it can cut.
std::vector<contour> tinyholeplate() { return {rectangle(0, 0, 60, 40), reversed(circle({15, 20}, 0.5)), reversed(circle({40, 20}, 5))}; }

// A part with its notes: texts and paragraph texts on two layers.
std::string notesentities() {
    return dxftextentity("TEXT", {5, 5}, "NOTES", "PART 17") + dxftextentity("TEXT", {5, 15}, "NOTES", "8 MM") +
           dxftextentity("MTEXT", {40, 5}, "NOTES", "DEBURR ALL EDGES") + dxftextentity("TEXT", {40, 30}, "TITLE", "BRACKET");
}

struct corpuspart {
    const char* name;  // the file's base name
    std::vector<contour> drawing;
    dxfform form = dxfform::linesarcs;
    bool inches = false;
    // What the batch says of a part it cannot cut whole; such a part stays out of the list.
    std::vector<const char*> refused = {};
    // The contours as the file draws them, when not those of the part (order, duplicates).
    std::vector<contour> drawn = {};
    // Further entities of the file that are no cut geometry.
    std::string extra = {};
    // Read with CAD Clean.
    bool clean = false;
    // Of the plate, mm: holes above five times it are large ones.
    float thickness = 8;
};

std::string corpusdxf(const corpuspart& p) { return dxftext(p.drawn.empty() ? p.drawing : p.drawn, p.form, p.inches, p.extra); }
bool corpusclean(const corpuspart& p) { return p.clean || p.form == dxfform::block; }

const std::vector<corpuspart>& dxfparts() {
    static const std::vector<corpuspart> parts{
        {"LWSQUARE", {rectangle(0, 0, 120, 80), rotated(reversed(rectangle(50, 30, 20, 20)), 3)}, dxfform::lwpolyline},
        {"LWSHAPES", shapesplate(), dxfform::lwpolyline},
        {"LINESHAPES", shapesplate(), dxfform::linesarcs},
        {"R12SHAPES", shapesplate(), dxfform::r12},
        // The reader keeps a block's definition as drawing entities where the file puts them,
        // and its INSERT adds the copy: every contour comes twice until CAD Clean removes the
        // block and the copies lying over it.
        {"BLOCKSHAPES", shapesplate(), dxfform::block},
        {"SMALLBESIDE", smallplate(), dxfform::linesarcs},
        {"EDGEHOLES", edgeplate(), dxfform::lwpolyline},
        {"NESTED", nestedplate(), dxfform::r12},
        {"INCHPART", inchplate(), dxfform::lwpolyline, true},
        {"GEAR", gearplate(), dxfform::linesarcs, false, {}, {infileorder(gearplate()[0]), gearplate()[1]}},
        {"BRACKET", bracketplate(), dxfform::linesarcs},
        // A plate of 1 mm: the holes count as large ones, whose lead is tested as any other.
        {"INCHHOLES", inchholesplate(), dxfform::linesarcs, true, {}, {}, {}, false, 1},
        {"HATCHED", hatchedplate(), dxfform::lwpolyline, false, {}, {}, hatchesofplate()},
        {"DUPLINES", dupplate(), dxfform::linesarcs, false, {}, dupdrawn(), {}, true},
        {"TINYHOLE", tinyholeplate(), dxfform::linesarcs, false, {"Path 1 not cut: the hole is 1 across, smaller than the kerf of 1.45"}},
        {"NOTES", {rectangle(0, 0, 80, 40)}, dxfform::linesarcs, false,
         {"left out: 3 texts on layer NOTES", "left out: 1 text on layer TITLE"}, {}, notesentities()},
    };
    return parts;
}

// Parts saved by this program, unpathed (U) and pathed (P).
const std::vector<corpuspart>& camparts() {
    static const std::vector<corpuspart> parts{{"SHAPES", shapesplate()}, {"SMALL", smallplate()}, {"EDGE", edgeplate()}, {"NESTED", nestedplate()}};
    return parts;
}

std::string corpusfolder() {
    const char* data = std::getenv("CNC_TESTDATA");
    return std::string(data ? data : "tests/cad/data") + "/corpus/";
}

class Corpus : public ShapedParts {
protected:
    // The corpus as its files hold it: every DXF part converted, every CAM part, pathed or not.
    struct entry {
        std::string cam;
        std::vector<contour> drawing;
        std::vector<const char*> refused;
    };
    std::vector<entry> entries() const {
        std::vector<entry> out;
        for (const corpuspart& p : dxfparts()) out.push_back({std::string(p.name) + ".CAM", p.drawing, p.refused});
        for (const corpuspart& p : camparts()) {
            out.push_back({"U" + std::string(p.name) + ".CAM", p.drawing, p.refused});
            out.push_back({"P" + std::string(p.name) + ".CAM", p.drawing, p.refused});
        }
        return out;
    }
    // The corpus files written from the definitions above into `folder`: each DXF part as its
    // program writes it and as this program saves it when read, each CAM part unpathed and
    // pathed, and the list naming every CAM file.
    void writecorpus(const std::string& folder) {
        std::string list;
        for (const corpuspart& p : dxfparts()) {
            write(std::string(p.name) + ".DXF", corpusdxf(p));
            converted(std::string(p.name) + ".DXF", std::string(p.name) + ".CAM", p.inches ? 25.4f : 1.0f, corpusclean(p), p.thickness);
        }
        for (const corpuspart& p : camparts()) {
            const std::string u = "U" + std::string(p.name) + ".CAM";
            write(u, camtext("U" + std::string(p.name), p.drawing));
            batch(u);
            exch.multiplefiles = 2;
            exch.camfile = root + "P" + p.name + ".CAM";
            int16_t mode = 4;
            camfileio(mode);
            exch.multiplefiles = 0;
        }
        for (const entry& e : entries())
            if (e.refused.empty()) list += e.cam + "\r\n";
        write("CORPUS.LST", list);
        fs::create_directories(folder);
        for (const corpuspart& p : dxfparts()) fs::copy_file(root + p.name + ".DXF", folder + p.name + ".DXF", fs::copy_options::overwrite_existing);
        for (const entry& e : entries()) fs::copy_file(root + e.cam, folder + e.cam, fs::copy_options::overwrite_existing);
        fs::copy_file(root + "CORPUS.LST", folder + "CORPUS.LST", fs::copy_options::overwrite_existing);
    }
};

// Every part of the corpus, on the demo machine and on one machine of each family the simulator
// reads: read from its DXF as another CAD program wrote it (or taken as saved), pathed by the
// batch, and its program run over the drawing. The DXF files are what the definitions write.
TEST_F(Corpus, EveryPartIsCutWholeAndSafelyOnEveryMachine) {
    if (const char* out = std::getenv("CNC_WRITE_CORPUS")) writecorpus(std::string(out) + "/");
    const std::string folder = corpusfolder();
    for (const corpuspart& p : dxfparts()) {
        SCOPED_TRACE(p.name);
        std::ifstream in(folder + p.name + ".DXF", std::ios::binary);
        ASSERT_TRUE(in.is_open()) << folder + p.name + ".DXF";
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), corpusdxf(p)) << "the corpus file is not what its definition writes";
        write(std::string(p.name) + ".DXF", text.str());
    }
    for (const entry& e : entries()) fs::copy_file(folder + e.cam, root + "SAVED" + e.cam);
    for (const machine& m : machines) {
        usemachine(m);
        for (const corpuspart& p : dxfparts()) converted(std::string(p.name) + ".DXF", std::string(p.name) + ".CAM", p.inches ? 25.4f : 1.0f, corpusclean(p), p.thickness);
        for (const entry& e : entries()) {
            SCOPED_TRACE(std::string(m.name) + " " + e.cam);
            if (e.cam[0] == 'U' || e.cam[0] == 'P') fs::copy_file(root + "SAVED" + e.cam, root + e.cam, fs::copy_options::overwrite_existing);
            headlessui().clearlog();
            const std::vector<std::string> program = batch(e.cam);
            EXPECT_EQ(cad.exitstatus, e.refused.empty() ? 0 : 2) << said();
            for (const char* why : e.refused) EXPECT_TRUE(headlessui().logged(why)) << why << "\n" << said();
            ASSERT_FALSE(program.empty());
            const std::vector<ncsim::finding> found = simulated(e.drawing, program, m);
            if (e.refused.empty()) {
                EXPECT_TRUE(ncsim::faultless(found)) << ncsim::describe(found);
            } else {
                EXPECT_TRUE(harmful(found).empty()) << ncsim::describe(found);
            }
        }
    }
}

// Drawings of the corpus from other systems, one at a time on the demo machine: what each fault
// looked like and what must hold instead.
class DrawnByOthers : public Corpus {
protected:
    static const corpuspart& named(const std::string& name) {
        for (const corpuspart& p : dxfparts())
            if (name == p.name) return p;
        throw std::runtime_error("no corpus part " + name);
    }
    // The part read from its DXF (with or without CAD Clean) and run through the batch alone.
    std::vector<std::string> cutalone(const corpuspart& p, bool clean) {
        write(std::string(p.name) + ".DXF", corpusdxf(p));
        converted(std::string(p.name) + ".DXF", std::string(p.name) + ".CAM", p.inches ? 25.4f : 1.0f, clean, p.thickness);
        headlessui().clearlog();
        return batch(std::string(p.name) + ".CAM");
    }
    static long pierces(const std::vector<std::string>& program) { return std::count(program.begin(), program.end(), "M07"); }
    static std::vector<std::string> linessaying(const std::string& what) {
        std::vector<std::string> out;
        for (const std::string& l : headlessui().log())
            if (l.find(what) != std::string::npos) out.push_back(l);
        return out;
    }
};

// A gear of fine pieces, in no order in its file: the outline chains whole and is cut, its
// lead-in ending on pieces shorter than the clearance of the lead check.
TEST_F(DrawnByOthers, OutlinesOfFinePiecesAreCutWholeWithTheirLeads) {
    for (const char* name : {"GEAR", "BRACKET"}) {
        SCOPED_TRACE(name);
        const corpuspart& p = named(name);
        const std::vector<std::string> program = cutalone(p, false);
        EXPECT_EQ(cad.exitstatus, 0) << said();
        EXPECT_EQ(notcut(), "");
        EXPECT_EQ(core.DWG1.pathcount, static_cast<int16_t>(p.drawing.size()));
        EXPECT_EQ(pierces(program), static_cast<long>(p.drawing.size()));
        const std::vector<ncsim::finding> found = simulated(p.drawing, program, machines[0]);
        EXPECT_TRUE(ncsim::faultless(found)) << ncsim::describe(found);
    }
}

// Holes of a quarter inch read as inch in a plate of 1 mm, smaller than the inside lead's
// 10 mm: each lead is shortened until it stays inside its hole, and no hole is refused.
TEST_F(DrawnByOthers, LeadsAreShortenedIntoQuarterInchHoles) {
    const corpuspart& p = named("INCHHOLES");
    // Each rule of the inside entry: at the longest side as the demo has it, at a corner, at the
    // middle of a side (the last two search the entry point); straight leads, and arc leads
    // where the entry is searched.
    const struct {
        int option, leads;
    } runs[] = {{3, 1}, {1, 1}, {0, 1}, {0, 2}, {0, 3}};
    for (const auto& r : runs) {
        SCOPED_TRACE(::testing::Message() << "inside entry " << r.option << ", leads " << r.leads);
        insideentry(r.option, r.leads);
        const std::vector<std::string> program = cutalone(p, false);
        EXPECT_EQ(cad.exitstatus, 0) << said();
        EXPECT_EQ(notcut(), "");
        EXPECT_EQ(pierces(program), 4);
        const std::vector<ncsim::finding> found = simulated(p.drawing, program, machines[0]);
        EXPECT_TRUE(ncsim::faultless(found)) << ncsim::describe(found);
    }
}

// Hatches over the plate and in its holes: their boundaries are no entities of the drawing.
TEST_F(DrawnByOthers, HatchBoundariesAreNoContours) {
    const corpuspart& p = named("HATCHED");
    const std::vector<std::string> program = cutalone(p, false);
    EXPECT_EQ(cad.exitstatus, 0) << said();
    EXPECT_EQ(core.DWG1.pathcount, 3);
    EXPECT_EQ(pierces(program), 3);
    const std::vector<ncsim::finding> found = simulated(p.drawing, program, machines[0]);
    EXPECT_TRUE(ncsim::faultless(found)) << ncsim::describe(found);
}

// An edge and the hole drawn twice. With CAD Clean the copies go and the part is cut; without
// it the part is refused whole, each copy named, and no program is written: never the hole as
// a part of its own.
TEST_F(DrawnByOthers, ADrawingWithCopiesIsCleanedOrRefusedWhole) {
    const corpuspart& p = named("DUPLINES");
    std::vector<std::string> program = cutalone(p, true);
    EXPECT_EQ(cad.exitstatus, 0) << said();
    EXPECT_EQ(pierces(program), 2);
    EXPECT_TRUE(ncsim::faultless(simulated(p.drawing, program, machines[0])));

    program = cutalone(p, false);
    EXPECT_EQ(cad.exitstatus, 1) << said();
    EXPECT_TRUE(program.empty());
    EXPECT_EQ(linessaying("is drawn twice, over entity").size(), 2u) << said();
    EXPECT_TRUE(headlessui().logged("DUPLINES.CAM: refused whole: lines or arcs drawn twice")) << said();
}

// A hole of 1 mm at the 8 mm plate's kerf of about 1.45 mm is named and left out; the part's
// other contours are cut.
TEST_F(DrawnByOthers, AHoleNarrowerThanTheKerfIsRefusedByName) {
    const corpuspart& p = named("TINYHOLE");
    const std::vector<std::string> program = cutalone(p, false);
    EXPECT_EQ(cad.exitstatus, 2) << said();
    EXPECT_EQ(linessaying("smaller than the kerf").size(), 1u) << said();
    EXPECT_EQ(pierces(program), 2);
    EXPECT_TRUE(harmful(simulated(p.drawing, program, machines[0])).empty());
}

// Texts and paragraph texts of no path: one line per layer says what the program lacks.
TEST_F(DrawnByOthers, TextsNeitherCutNorMarkedAreNamed) {
    const corpuspart& p = named("NOTES");
    const std::vector<std::string> program = cutalone(p, false);
    EXPECT_EQ(cad.exitstatus, 2) << said();
    EXPECT_EQ(pierces(program), 1);
    const std::vector<std::string> named = linessaying("left out:");
    ASSERT_EQ(named.size(), 2u) << said();
    EXPECT_NE(named[0].find("NOTES.CAM: left out: 3 texts on layer NOTES, neither cut nor marked"), std::string::npos) << named[0];
    EXPECT_NE(named[1].find("NOTES.CAM: left out: 1 text on layer TITLE, neither cut nor marked"), std::string::npos) << named[1];
}

// The main job of the README on the corpus folder: the batch over the list of every part ends
// 0 with one program per part, each the program the part gives alone (checked above).
TEST_F(Corpus, TheBatchOverTheCorpusListWritesAProgramForEveryPart) {
    const std::string folder = corpusfolder();
    for (const entry& e : entries()) fs::copy_file(folder + e.cam, root + e.cam);
    fs::copy_file(folder + "CORPUS.LST", root + "CORPUS.LST");
    headlessui().clearlog();
    run("AUTO " + root + "CORPUS.LST");
    EXPECT_EQ(cad.exitstatus, 0) << notcut();
    const std::vector<entry> all = entries();
    const auto listed = std::count_if(all.begin(), all.end(), [](const entry& e) { return e.refused.empty(); });
    EXPECT_EQ(cad.batchcount, static_cast<int16_t>(listed));
    EXPECT_EQ(lines("CORPUS.LST").size(), static_cast<std::size_t>(listed));
    std::map<std::string, std::vector<std::string>> together;
    for (const entry& e : entries()) together[e.cam] = lines(e.cam.substr(0, e.cam.size() - 4) + ".NC");
    for (const entry& e : entries()) {
        if (!e.refused.empty()) continue;
        SCOPED_TRACE(e.cam);
        fs::copy_file(folder + e.cam, root + e.cam, fs::copy_options::overwrite_existing);
        std::vector<std::string> alone = batch(e.cam);
        const std::vector<std::string>& listed = together[e.cam];
        ASSERT_EQ(listed.size(), alone.size());
        for (std::size_t k = 0; k < alone.size(); ++k)
            if (alone[k].rfind("O0", 0) != 0) {
                EXPECT_EQ(listed[k], alone[k]) << "line " << k + 1;
            }
        const std::vector<ncsim::finding> found = simulated(e.drawing, alone, machines[0]);
        EXPECT_TRUE(ncsim::faultless(found)) << ncsim::describe(found);
    }
}

}  // namespace
}  // namespace cnc
