// Nesting jobs as a new user makes them, run as the batch and every plate program checked as
// the machine cuts it (the plate check at the job's part spacing and the shared simulator):
// the copies cut matched to the cut list, the header's material, thickness, feed and plate
// matched to what was nested. Single faults first, then jobs generated from fixed seeds out of
// the corpus parts and a few drawn here; CNC_NEST_SWEEP=<seeds> runs more of them, larger.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/numbers.h"
#include "../dxfdrawing.h"
#include "../platecheck.h"
#include "platform/headless/headless.h"
#include "../programrun.h"
#include "../../support/ncsim.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;
using namespace readback;

std::string jobsnum(double v) {
    std::ostringstream s;
    s.precision(10);
    s << v;
    return s.str();
}

// The jobs' drawings keep ten digits: a star's points are worked to more than six.
struct jobsdxf : dxfdrawing {
    jobsdxf() { digits = 10; }
};

// A five-pointed star, 120 across.
std::string jobsstar() {
    std::vector<std::pair<double, double>> p;
    for (int k = 0; k < 10; ++k) {
        const double a = M_PI / 2 + k * M_PI / 5, r = k % 2 == 0 ? 60 : 25;
        p.emplace_back(70 + r * std::cos(a), 70 + r * std::sin(a));
    }
    jobsdxf d;
    d.polygon(p);
    return d.done();
}

// A plate with a D-shaped hole (a half circle closed by a line) and a keyhole.
std::string jobsholes() {
    jobsdxf d;
    d.polygon({{0, 0}, {220, 0}, {220, 150}, {0, 150}});
    d.arc(60, 75, 25, 90, 270);
    d.line(60, 50, 60, 100);
    const double a = std::asin(5.0 / 15) * 180 / M_PI, yb = 95 - 15 * std::cos(a * M_PI / 180);
    d.arc(150, 95, 15, -90 + a, 270 - a);
    d.line(145, yb, 145, 40), d.line(145, 40, 155, 40), d.line(155, 40, 155, yb);
    return d.done();
}

// A right triangle with its right angle at the lower left.
std::string jobstriangle() {
    jobsdxf d;
    d.polygon({{0, 0}, {100, 0}, {0, 50}});
    return d.done();
}

// A plate outline as a CAM file: its material and thickness, or none.
std::string jobsplatecam(const pointring& outline, const std::string& material, double thickness) {
    std::string text = "VERSION 3.7 KORVANE SAVE FILE.  1 Feb 2006, 46023\r\n\"REMNANT\",\"\",\"" + material + "\"," + jobsnum(thickness) +
                       ",0,0,\"DEMO\",\"\",\"\",\"\",1,0,\"\",0,0,0,0,0\r\n"
                       "TOOLS\r\n 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\nSCALE & CENTRE\r\n.55,500,250\r\nENTITIES\r\n";
    const int n = static_cast<int>(outline.size());
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        text += "1," + jobsnum(outline[static_cast<std::size_t>(i)].first) + "," + jobsnum(outline[static_cast<std::size_t>(i)].second) + "," +
                jobsnum(outline[static_cast<std::size_t>(j)].first) + "," + jobsnum(outline[static_cast<std::size_t>(j)].second) + ",0,0,\"\"," +
                inttext(i < n - 1 ? i + 2 : 1) + "," + inttext(i > 0 ? i : n) + ",0,0,0,\"\",0,0,1,0,100,0,0,0,0,0,0,0,0,0,0\r\n";
    }
    return text + "PATHS\r\n0,0\r\nKERF AND OPERATION\r\nBLOCKS\r\nEOF\r\n";
}

struct jobsplate {
    double length = 1000, width = 500;
    std::string remnant;   // the remnant's name as the list gives it, empty: a rectangle
    pointring outline;     // the remnant's steel
};

struct jobspartline {
    std::string file;
    int quantity = 1, rotation = 0, flip = 0;
};

std::string jobslist(const jobsplate& plate, double spacing, int inputtype, int addpierce, const std::vector<jobspartline>& parts) {
    const std::string l = jobsnum(plate.length), w = jobsnum(plate.width);
    std::string text = inttext(static_cast<long long>(parts.size())) + "," + l + "," + w + "," + jobsnum(spacing) + ",0," + l + "," + w + ",1," +
                       (plate.remnant.empty() ? "0" : "1") + ",\"" + plate.remnant + "\",0,0,0,0,0," + inttext(inputtype) +
                       ",0,0,0,0,0,10," + inttext(addpierce) + ",0,0,0,0,0,10,0,0,0,0,0,0,0\r\n";
    for (const jobspartline& p : parts)
        text += "\"" + p.file + "\"," + inttext(p.quantity) + ",5," + inttext(p.rotation) + ",0,0,0,0,0," + inttext(p.flip) + ",0,0,0\r\n";
    return text;
}

// A CAM file's header values and contours.
struct jobscamfacts {
    std::string material;
    double thickness = 0;
    int contours = 0;
};

jobscamfacts jobscamof(const std::string& text) {
    jobscamfacts f;
    const std::vector<std::string> lines = linesof(text);
    if (lines.size() > 1) {
        std::vector<std::string> v;
        std::string field;
        bool quoted = false;
        for (char c : lines[1]) {
            if (c == '"') quoted = !quoted;
            else if (c == ',' && !quoted) v.push_back(field), field.clear();
            else field += c;
        }
        v.push_back(field);
        if (v.size() > 3) f.material = v[2], f.thickness = std::strtod(v[3].c_str(), nullptr);
    }
    f.contours = static_cast<int>(ncsim::contoursofcam(text).size());
    return f;
}

// The radii of the arcs and circles of the folder's drawings.
std::vector<double> jobsradii(const fs::path& folder) {
    std::vector<double> radii;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string ext = e.path().extension().string();
        const std::vector<std::string> lines = linesof(readall(e.path()));
        if (ext == ".DXF") {
            for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
                std::string code = lines[i];
                code.erase(0, code.find_first_not_of(' '));
                if (code == "40") radii.push_back(std::strtod(lines[i + 1].c_str(), nullptr));
            }
        } else if (ext == ".CAM") {
            bool entities = false;
            for (const std::string& line : lines) {
                if (line == "ENTITIES") entities = true;
                if (!entities || (line.rfind("2,", 0) != 0 && line.rfind("-2,", 0) != 0)) continue;
                std::vector<double> v;
                std::istringstream in(line);
                std::string field;
                while (std::getline(in, field, ',') && v.size() < 7) v.push_back(std::strtod(field.c_str(), nullptr));
                if (v.size() == 7) radii.push_back(std::hypot(v[1] - v[5], v[2] - v[6]));
            }
        }
    }
    return radii;
}

// The feed the demo table gives mild steel of a thickness, between its rows.
double jobsmildfeed(double t) {
    const double rows[][2] = {{1, 6000}, {3, 4500}, {6, 3200}, {10, 2200}, {15, 1500}, {20, 1100}};
    if (t <= rows[0][0]) return rows[0][1];
    for (std::size_t i = 1; i < std::size(rows); ++i)
        if (t <= rows[i][0]) return rows[i - 1][1] + (rows[i][1] - rows[i - 1][1]) * (t - rows[i - 1][0]) / (rows[i][0] - rows[i - 1][0]);
    return rows[std::size(rows) - 1][1];
}

// What one job's plate programs showed.
struct jobsresult {
    int contours = 0;
    std::vector<std::string> files;
    std::vector<std::vector<std::string>> lines;
};

class NestJobs : public ProgramFolder {
protected:
    std::string scratchname() const override { return "nestjobs_scratch_"; }

    // Every plate program through the plate check and the shared simulator; plate 1 on the
    // job's plate, later plates on the list's rectangle.
    jobsresult checkjob(const Outcome& o, const jobsplate& plate, double spacing) {
        jobsresult result;
        result.files = platefiles(o.output);
        platefacts facts;
        facts.radii = jobsradii(folder);
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (e.is_directory()) {
                const std::vector<double> more = jobsradii(e.path());
                facts.radii.insert(facts.radii.end(), more.begin(), more.end());
            }
        facts.gap = spacinggap(spacing);
        for (std::size_t p = 0; p < result.files.size(); ++p) {
            SCOPED_TRACE(result.files[p]);
            facts.outline = p == 0 && !plate.remnant.empty() ? plate.outline : rectangle(plate.length, plate.width);
            const std::vector<std::string> lines = linesof(readall(result.files[p]));
            result.lines.push_back(lines);
            const std::vector<move> written = wordsof(lines);
            int contours = 0;
            const std::vector<std::string> faults = checkplate(written, facts, contours);
            EXPECT_TRUE(faults.empty()) << joined(faults);
            std::vector<ncsim::contour> drawing;
            for (const std::vector<move>& ring : cutcontours(written)) {
                ncsim::contour c;
                for (const move& m : ring) c.push_back({m.kind == 2 ? 2 * m.dir : 1, {m.sx, m.sy}, {m.ex, m.ey}, {m.cx, m.cy}});
                drawing.push_back(c);
            }
            const std::vector<ncsim::finding> found = ncsim::check(drawing, lines, ncsim::machine{});
            EXPECT_TRUE(ncsim::faultless(found)) << ncsim::describe(found);
            result.contours += contours;
        }
        return result;
    }

    static std::string headerline(const std::vector<std::string>& lines, const std::string& word) {
        for (const std::string& l : lines)
            if (l.rfind("( " + word + " ", 0) == 0) return l;
        return {};
    }
    static std::set<double> feeds(const std::vector<std::string>& lines) {
        std::set<double> out;
        for (const std::string& l : lines) {
            if (l.empty() || l[0] == '(') continue;
            const std::size_t f = l.find('F');
            if (f != std::string::npos) out.insert(std::strtod(l.c_str() + f + 1, nullptr));
        }
        return out;
    }
    // The copies the error stream says were nested of a part: all asked when it names none.
    static int nestedof(const std::string& errors, const std::string& file, int asked) {
        for (const std::string& l : linesof(errors)) {
            // Named as the list names it, or by its full path.
            const std::string head = "lumetra: " + file + ": ", tail = "/" + file + ": ";
            if (l.rfind(head, 0) != 0 && (l.rfind("lumetra: /", 0) != 0 || l.find(tail) == std::string::npos)) continue;
            const std::size_t of = l.find(" of ");
            if (of == std::string::npos) continue;
            std::size_t from = l.rfind(' ', of - 1);
            from = from == std::string::npos ? 0 : from + 1;
            return std::atoi(l.substr(from, of - from).c_str());
        }
        return asked;
    }
};

const pointring jobslshape{{0, 0}, {1000, 0}, {1000, 250}, {450, 250}, {450, 500}, {0, 500}};

// A D-shaped hole and a keyhole, drawn of arcs and lines: with pierces added before nesting
// or after it, each hole's pierce lies in its slug.
class NestJobsHoles : public NestJobs, public ::testing::WithParamInterface<int> {};

TEST_P(NestJobsHoles, EveryHolesPierceLiesInItsSlug) {
    std::ofstream(folder / "DHOLE.DXF", std::ios::binary) << jobsholes();
    const jobsplate plate;
    std::ofstream(folder / "HOLES.LST", std::ios::binary) << jobslist(plate, 10, 1, GetParam(), {{"DHOLE.DXF", 3, 0, 0}});
    const Outcome o = run({"--console", "NEST", "HOLES.LST"});
    ASSERT_NE(o.status, 1) << o.output << o.errors;
    EXPECT_EQ(checkjob(o, plate, 10).contours, 3 * 3);
}

INSTANTIATE_TEST_SUITE_P(BeforeAndAfter, NestJobsHoles, ::testing::Values(1, 2));

// Copies on a remnant: each one nested is cut, the header gives the remnant's extents and the
// material its file gives, and no false word of a nest without material.
TEST_F(NestJobs, ARemnantJobCutsEveryCopyOnItsSteel) {
    fs::create_directories(folder / "jobs");
    std::ofstream(folder / "jobs" / "STAR.DXF", std::ios::binary) << jobsstar();
    std::ofstream(folder / "jobs" / "REM8.CAM", std::ios::binary) << jobsplatecam(jobslshape, "MILD STEEL", 8);
    jobsplate plate{1000, 500, "REM8.CAM", jobslshape};
    std::ofstream(folder / "jobs" / "REM.LST", std::ios::binary) << jobslist(plate, 10, 1, 1, {{"STAR.DXF", 12, 4, 0}});
    const Outcome o = run({"--console", "NEST", (folder / "jobs" / "REM.LST").string()});
    ASSERT_NE(o.status, 1) << o.output << o.errors;
    const jobsresult r = checkjob(o, plate, 10);
    EXPECT_EQ(r.contours, nestedof(o.errors, "STAR.DXF", 12)) << o.errors;
    ASSERT_FALSE(r.lines.empty());
    EXPECT_EQ(headerline(r.lines[0], "PLATE").rfind("( PLATE 1000. 500. MM", 0), 0u) << headerline(r.lines[0], "PLATE");
    EXPECT_EQ(headerline(r.lines[0], "THICKNESS"), "( THICKNESS 8. MM. )");
    if (r.files.size() == 1) EXPECT_EQ(o.errors.find("no material"), std::string::npos) << o.errors;
}

// Stars at a spacing of 10, turned 0 and 90 degrees and at every angle: no two copies nearer
// than the spacing's band (turned a quarter, a tip came 9.1 from the next star's edge).
TEST_F(NestJobs, StarsKeepThePartSpacing) {
    std::ofstream(folder / "STAR.DXF", std::ios::binary) << jobsstar();
    const jobsplate plate{800, 400};
    for (const int rotation : {2, 4}) {
        SCOPED_TRACE(rotation);
        std::ofstream(folder / "STARS.LST", std::ios::binary) << jobslist(plate, 10, 1, 1, {{"STAR.DXF", 9, rotation, 1}});
        const Outcome o = run({"--console", "NEST", "STARS.LST"});
        ASSERT_NE(o.status, 1) << o.output << o.errors;
        EXPECT_EQ(checkjob(o, plate, 10).contours, 9) << o.errors;
    }
}

// A DXF part listed after a CAM part loads as it does before one.
TEST_F(NestJobs, TheOrderOfTheListChangesNothing) {
    std::ofstream(folder / "STAR.DXF", std::ios::binary) << jobsstar();
    const jobsplate plate;
    for (const bool dxffirst : {true, false}) {
        std::vector<jobspartline> parts{{"LBRACKET.CAM", 2, 0, 0}, {"STAR.DXF", 3, 0, 0}};
        if (dxffirst) std::swap(parts[0], parts[1]);
        std::ofstream(folder / "ORDER.LST", std::ios::binary) << jobslist(plate, 10, 1, 1, parts);
        const Outcome o = run({"--console", "NEST", "ORDER.LST"});
        EXPECT_EQ(o.status, 0) << dxffirst << o.output << o.errors;
        // The switch to CAM input is said as a notice; no part is refused or left short.
        EXPECT_EQ(o.errors.find("Attempt to load DXF"), std::string::npos) << dxffirst << o.errors;
        EXPECT_EQ(o.errors.find(" nested"), std::string::npos) << dxffirst << o.errors;
    }
}

// A part asked for none brings neither its thickness nor its feed; parts nested of two
// thicknesses are named on the error stream with the cause apart from the part.
TEST_F(NestJobs, OnlyThePartsNestedGiveTheMaterial) {
    std::string flange = readall(folder / "FLANGE.CAM");
    const std::size_t at = flange.find("\"MILD STEEL\",");
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = flange.find(',', at + 13);
    flange.replace(at, end - at, "\"MILD STEEL\",20");
    std::ofstream(folder / "FLANGE20.CAM", std::ios::binary) << flange;
    ASSERT_EQ(jobscamof(readall(folder / "LBRACKET.CAM")).thickness, 8);
    const jobsplate plate;
    std::ofstream(folder / "Q0.LST", std::ios::binary) << jobslist(plate, 10, 3, 1, {{"FLANGE20.CAM", 0, 0, 0}, {"LBRACKET.CAM", 4, 0, 0}});
    const Outcome o = run({"--console", "NEST", "Q0.LST"});
    EXPECT_EQ(o.status, 0) << o.output << o.errors;
    const jobsresult r = checkjob(o, plate, 10);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(headerline(r.lines[0], "THICKNESS"), "( THICKNESS 8. MM. )");
    EXPECT_EQ(feeds(r.lines[0]), std::set<double>{jobsmildfeed(8)});

    std::ofstream(folder / "Q1.LST", std::ios::binary) << jobslist(plate, 10, 3, 1, {{"FLANGE20.CAM", 1, 0, 0}, {"LBRACKET.CAM", 4, 0, 0}});
    const Outcome both = run({"--console", "NEST", "Q1.LST"});
    EXPECT_EQ(both.status, 2) << both.output << both.errors;
    EXPECT_NE(both.errors.find("lumetra: Material mismatch: LBRACKET MILD STEEL"), std::string::npos) << both.errors;
}

// A right triangle that fits its plate only mirrored: with flips allowed it is nested
// flipped, without them it is left.
TEST_F(NestJobs, APartThatFitsOnlyMirroredIsFlipped) {
    std::ofstream(folder / "TRI.DXF", std::ios::binary) << jobstriangle();
    // Its right angle at the lower right, the hypotenuse shallower than the part's.
    const pointring mirrored{{0, 0}, {200, 0}, {200, 80}};
    std::ofstream(folder / "TRIPLATE.CAM", std::ios::binary) << jobsplatecam(mirrored, "", 0);
    for (const int flip : {1, 0}) {
        SCOPED_TRACE(flip);
        // Further plates of the list's size are too small for it.
        jobsplate plate{90, 40, "TRIPLATE.CAM", mirrored};
        std::ofstream(folder / "TRI.LST", std::ios::binary) << jobslist(plate, 5, 1, 1, {{"TRI.DXF", 1, 0, flip}});
        const Outcome o = run({"--console", "NEST", "TRI.LST"});
        if (flip == 0) {
            EXPECT_EQ(nestedof(o.errors, "TRI.DXF", 1), 0) << o.errors;
            EXPECT_NE(o.errors.find("plate 1: no program written: No parts nested"), std::string::npos) << o.errors;
            continue;
        }
        ASSERT_NE(o.status, 1) << o.output << o.errors;
        EXPECT_EQ(nestedof(o.errors, "TRI.DXF", 1), 1) << o.errors;
        const jobsresult r = checkjob(o, plate, 5);
        ASSERT_EQ(r.contours, 1);
        // Cut mirrored: its right angle at the lower right, its long leg along the bottom.
        const std::vector<move> written = wordsof(r.lines[0]);
        const std::vector<std::vector<move>> rings = cutcontours(written);
        ASSERT_EQ(rings.size(), 1u);
        double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300, xattop = 0;
        for (const move& m : rings[0]) xmin = std::min(xmin, m.ex), xmax = std::max(xmax, m.ex), ymin = std::min(ymin, m.ey), ymax = std::max(ymax, m.ey);
        for (const move& m : rings[0])
            if (m.ey > ymax - 0.01) xattop = m.ex;
        EXPECT_NEAR(xmax - xmin, 100, 0.01);
        EXPECT_NEAR(ymax - ymin, 50, 0.01);
        EXPECT_NEAR(xattop, xmax, 0.01);
    }
}

// A plate whose program cannot be written is named with the writer's cause on the error stream.
TEST_F(NestJobs, APlateWithoutAProgramIsNamedWithItsCause) {
    fs::create_directories(folder / "job" / "N1.NC");
    fs::copy_file(folder / "LBRACKET.CAM", folder / "job" / "LBRACKET.CAM");
    std::ofstream(folder / "job" / "RO.LST", std::ios::binary) << jobslist(jobsplate{}, 10, 3, 1, {{"LBRACKET.CAM", 2, 0, 0}});
    const Outcome o = run({"--console", "NEST", (folder / "job" / "RO.LST").string()});
    EXPECT_EQ(o.status, 1) << o.output << o.errors;
    EXPECT_NE(o.errors.find("plate 1: no program written: Cannot write "), std::string::npos) << o.errors;
    EXPECT_NE(o.errors.find("Is a directory"), std::string::npos) << o.errors;
}

// Many copies of the demo's CAM parts on 3000 x 1500 plates, every plate through the check
// (on its grid); CNC_NEST_COPIES=2000 runs the large job by hand.
TEST_F(NestJobs, ManyCopiesOnLargePlatesAreEachCutApart) {
    int copies = 40;
    if (const char* more = std::getenv("CNC_NEST_COPIES")) copies = std::max(3, std::atoi(more));
    const jobsplate plate{3000, 1500};
    const std::vector<jobspartline> parts{{"LBRACKET.CAM", copies / 2, 3, 0}, {"PLATEHOLES.CAM", copies / 3, 3, 0},
                                          {"FLANGE.CAM", copies - copies / 2 - copies / 3, 3, 0}};
    std::ofstream(folder / "MANY.LST", std::ios::binary) << jobslist(plate, 10, 3, 1, parts);
    const Outcome o = run({"--console", "NEST", "MANY.LST"});
    ASSERT_NE(o.status, 1) << o.output << o.errors;
    const jobsresult r = checkjob(o, plate, 10);
    int wanted = 0;
    for (const jobspartline& p : parts) wanted += nestedof(o.errors, p.file, p.quantity) * jobscamof(readall(folder / p.file)).contours;
    EXPECT_EQ(r.contours, wanted) << o.errors;
    std::printf("%d copies: %zu plates, %d contours\n", copies, r.files.size(), r.contours);
}

// ---------------------------------------------------------------- generated jobs

struct jobspart {
    std::string file;   // in the job folder
    std::string material;
    double thickness = 0;
    int contours = 0;
};

class NestJobsSweep : public NestJobs {
protected:
    std::vector<jobspart> pool;

    // The contours of a CAM part that lie inside no other.
    static int outsides(const std::string& text) {
        const std::vector<ncsim::contour> contours = ncsim::contoursofcam(text);
        std::vector<ncsim::detail::shape> shapes;
        for (const ncsim::contour& c : contours) shapes.push_back(ncsim::detail::prepared(c));
        int out = 0;
        for (std::size_t i = 0; i < contours.size(); ++i) {
            bool inside = false;
            for (std::size_t j = 0; j < contours.size() && !inside; ++j)
                inside = i != j && !contours[i].empty() && shapes[j].inside(contours[i][0].a);
            if (!inside) ++out;
        }
        return out;
    }

    // The corpus parts (the DXF parts' contours from their CAM twins), the demo's CAM parts at
    // three thicknesses and the parts drawn here.
    void makepool(const fs::path& job) {
        const char* source = std::getenv("CNC_SOURCE");
        const fs::path corpus = fs::path(source ? source : ".") / "tests/cad/data/corpus";
        const char* cam[] = {"LINESHAPES", "LWSHAPES", "LWSQUARE", "R12SHAPES", "SMALLBESIDE", "EDGEHOLES", "NESTED"};
        for (const char* name : cam) {
            const std::string text = readall(corpus / (std::string(name) + ".CAM"));
            const jobscamfacts f = jobscamof(text);
            // Only parts of one outside contour: the spacing is kept between copies, and the
            // check cannot tell two outsides of one part from two copies.
            if (outsides(text) != 1) continue;
            std::ofstream(job / (std::string(name) + ".CAM"), std::ios::binary) << text;
            pool.push_back({std::string(name) + ".CAM", f.material, f.thickness, f.contours});
            if (fs::exists(corpus / (std::string(name) + ".DXF"))) {
                fs::copy_file(corpus / (std::string(name) + ".DXF"), job / (std::string(name) + ".DXF"), fs::copy_options::overwrite_existing);
                pool.push_back({std::string(name) + ".DXF", "", 0, f.contours});
            }
        }
        for (const char* name : {"LBRACKET", "PLATEHOLES"}) {
            const std::string text = readall(folder / (std::string(name) + ".CAM"));
            for (const int t : {8, 10, 20}) {
                std::string copy = text;
                const std::size_t at = copy.find("\"MILD STEEL\",");
                if (at == std::string::npos) continue;
                const std::size_t end = copy.find(',', at + 13);
                copy.replace(at, end - at, "\"MILD STEEL\"," + inttext(t));
                const std::string file = std::string(name) + inttext(t) + ".CAM";
                std::ofstream(job / file, std::ios::binary) << copy;
                pool.push_back({file, "MILD STEEL", static_cast<double>(t), jobscamof(copy).contours});
            }
        }
        std::ofstream(job / "STAR.DXF", std::ios::binary) << jobsstar();
        pool.push_back({"STAR.DXF", "", 0, 1});
        std::ofstream(job / "DHOLE.DXF", std::ios::binary) << jobsholes();
        pool.push_back({"DHOLE.DXF", "", 0, 3});
    }

    // One job of the seed: its parts, plate and options; every check on its programs.
    void runjob(unsigned seed, int maxquantity, int maxcopies) {
        SCOPED_TRACE("seed " + inttext(seed));
        std::mt19937 rng(seed);
        auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        const fs::path job = folder / ("job" + inttext(seed));
        fs::create_directories(job);
        pool.clear();
        makepool(job);
        const double spacing = std::array<double, 3>{5, 10, 12}[static_cast<std::size_t>(pick(0, 2))];
        const int addpierce = pick(0, 2);
        int inputtype = pick(0, 1) == 0 ? 1 : 3;
        const int count = pick(1, 4);
        std::vector<jobspartline> parts;
        std::vector<jobspart> chosen;
        int copies = 0;
        std::set<std::string> used;
        for (int i = 0; i < count; ++i) {
            const jobspart& p = pool[static_cast<std::size_t>(pick(0, static_cast<int>(pool.size()) - 1))];
            if (!used.insert(p.file).second) continue;
            int q = pick(0, 9) == 0 ? 0 : pick(1, std::max(1, maxquantity));
            q = std::min(q, std::max(0, maxcopies - copies));
            copies += q;
            parts.push_back({p.file, q, pick(0, 5), pick(0, 1)});
            chosen.push_back(p);
        }
        // A list of the CAM input type refuses DXF parts by name: such lists hold CAM parts.
        for (const jobspart& p : chosen)
            if (p.file.find(".DXF") != std::string::npos) inputtype = 1;
        jobsplate plate;
        plate.length = pick(6, 16) * 100, plate.width = pick(3, 8) * 100;
        const int kind = pick(0, 2);  // rectangle, remnant beside the list, remnant by its full name
        if (kind > 0) {
            plate.outline = {{0, 0}, {plate.length, 0}, {plate.length, plate.width / 2}, {plate.length / 2, plate.width / 2},
                             {plate.length / 2, plate.width}, {0, plate.width}};
            std::ofstream(job / "REMNANT.CAM", std::ios::binary) << jobsplatecam(plate.outline, "", 0);
            plate.remnant = kind == 1 ? std::string("REMNANT.CAM") : (job / "REMNANT.CAM").string();
        }
        std::ofstream(job / "JOB.LST", std::ios::binary) << jobslist(plate, spacing, inputtype, addpierce, parts);
        SCOPED_TRACE(readall(job / "JOB.LST"));
        const Outcome o = run({"--console", "NEST", (job / "JOB.LST").string()});
        int wanted = 0, asked = 0;
        std::vector<int> nested;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            nested.push_back(nestedof(o.errors, parts[i].file, parts[i].quantity));
            wanted += nested.back() * chosen[i].contours;
            asked += parts[i].quantity;
        }
        if (asked == 0) {
            EXPECT_EQ(o.status, 1) << o.output << o.errors;
            return;
        }
        ASSERT_NE(o.status, 1) << o.output << o.errors;
        const jobsresult r = checkjob(o, plate, spacing);
        // Every copy asked is cut, or named with its count.
        EXPECT_EQ(r.contours, wanted) << o.errors;
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (nested[i] < parts[i].quantity) EXPECT_NE(o.status, 0) << parts[i].file;
        // The header: the first nested part with a material gives it, thickness and feed.
        const jobspart* first = nullptr;
        bool mismatch = false;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (nested[i] == 0 || chosen[i].material.empty()) continue;
            if (!first) first = &chosen[i];
            else mismatch = mismatch || std::abs(first->thickness - chosen[i].thickness) > 3;
        }
        EXPECT_EQ(o.errors.find("Material mismatch: ") != std::string::npos, mismatch) << o.errors;
        for (std::size_t p = 0; p < r.lines.size(); ++p) {
            SCOPED_TRACE(r.files[p]);
            const std::string plateline = headerline(r.lines[p], "PLATE");
            const bool remnant = p == 0 && !plate.remnant.empty();
            const double l = remnant ? plate.length : plate.length, w = remnant ? plate.width : plate.width;
            EXPECT_EQ(plateline.rfind("( PLATE " + jobsnum(l) + ". " + jobsnum(w) + ". MM", 0), 0u) << plateline;
            if (!first) {
                EXPECT_EQ(headerline(r.lines[p], "THICKNESS"), "");
                EXPECT_NE(o.errors.find("no material"), std::string::npos) << o.errors;
                continue;
            }
            EXPECT_EQ(headerline(r.lines[p], "MATERIAL"), "( MATERIAL " + first->material + " )");
            EXPECT_EQ(headerline(r.lines[p], "THICKNESS"), "( THICKNESS " + jobsnum(first->thickness) + ". MM. )");
            EXPECT_EQ(feeds(r.lines[p]), std::set<double>{std::round(jobsmildfeed(first->thickness))});
        }
    }
};

TEST_F(NestJobsSweep, GeneratedJobsCutEveryCopyAskedAtTheFeedOfWhatWasNested) {
    if (const char* more = std::getenv("CNC_NEST_SWEEP")) {
        const int seeds = std::max(1, std::atoi(more));
        for (int s = 1; s <= seeds; ++s) runjob(static_cast<unsigned>(1000 + s), 300, 600);
        return;
    }
    for (const unsigned seed : {11u, 12u, 13u, 14u, 15u, 16u}) runjob(seed, 12, 24);
}


// Pathed CAM parts, their pierces added before or after nesting: each contour cut once and
// whole (a part's own lead-ins are no contours of their own), a contour inside another cut
// before it (an island before the hole around it).
class NestJobsPathedParts : public NestJobs, public ::testing::WithParamInterface<std::tuple<const char*, int>> {};

TEST_P(NestJobsPathedParts, EachContourIsCutOnceAndIslandsBeforeTheirHoles) {
    const char* name = std::get<0>(GetParam());
    const int addpierce = std::get<1>(GetParam());
    const char* source = std::getenv("CNC_SOURCE");
    const fs::path corpus = fs::path(source ? source : ".") / "tests/cad/data/corpus";
    const fs::path from = fs::exists(folder / name) ? folder / name : corpus / name;
    fs::create_directories(folder / "job");
    fs::copy_file(from, folder / "job" / name, fs::copy_options::overwrite_existing);
    const jobsplate plate;
    std::ofstream(folder / "job" / "P.LST", std::ios::binary) << jobslist(plate, 10, 3, addpierce, {{name, 2, 0, 0}});
    const Outcome o = run({"--console", "NEST", (folder / "job" / "P.LST").string()});
    ASSERT_NE(o.status, 1) << o.output << o.errors;
    EXPECT_EQ(checkjob(o, plate, 10).contours, 2 * jobscamof(readall(from)).contours) << o.errors;
}

INSTANTIATE_TEST_SUITE_P(Islands, NestJobsPathedParts, ::testing::Combine(::testing::Values("NESTED.CAM"), ::testing::Values(0, 1, 2)));
INSTANTIATE_TEST_SUITE_P(Leads, NestJobsPathedParts, ::testing::Combine(::testing::Values("LBRACKET.CAM", "PLATEHOLES.CAM"), ::testing::Values(2)));
}  // namespace
}  // namespace cnc
