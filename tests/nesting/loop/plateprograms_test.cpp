// The plate programs of nesting batches, read back through the demo control's interpreter and
// checked as the machine cuts them: every copy's every contour once and whole from a lead-in
// pierced in the scrap, holes before what holds them, kerf on the scrap side, arcs on the parts'
// circles, all inside the plate and no two copies' cuts touching. Jobs of DXF and CAM parts at
// each rotation option with flips, pathed before or after nesting, and on a remnant plate.
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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

// The job's DXF parts and the radii they are drawn with.
void writedxfparts(const fs::path& folder) {
    dxfdrawing frame;
    frame.rect(0, 0, 300, 300), frame.rect(40, 40, 260, 260);
    std::ofstream(folder / "FRAME.DXF", std::ios::binary) << frame.done();
    dxfdrawing ring;
    ring.circle(80, 80, 80), ring.circle(80, 80, 50);
    std::ofstream(folder / "RING.DXF", std::ios::binary) << ring.done();
    dxfdrawing disc;
    disc.circle(40, 40, 40);
    std::ofstream(folder / "DISC.DXF", std::ios::binary) << disc.done();
    dxfdrawing l;
    l.line(0, 0, 200, 0), l.line(200, 0, 200, 60), l.line(200, 60, 60, 60), l.line(60, 60, 60, 150), l.line(60, 150, 0, 150),
        l.line(0, 150, 0, 0);
    std::ofstream(folder / "LSHAPE.DXF", std::ios::binary) << l.done();
    dxfdrawing holes;
    holes.rect(0, 0, 220, 140), holes.rect(20, 20, 70, 70), holes.circle(140, 45, 25), holes.circle(180, 110, 6),
        holes.circle(40, 110, 6);
    std::ofstream(folder / "HOLEPLATE.DXF", std::ios::binary) << holes.done();
    dxfdrawing rounded;
    rounded.line(20, 0, 180, 0), rounded.arc(180, 20, 20, 270, 360), rounded.line(200, 20, 200, 80), rounded.arc(180, 80, 20, 0, 90),
        rounded.line(180, 100, 20, 100), rounded.arc(20, 80, 20, 90, 180), rounded.line(0, 80, 0, 20), rounded.arc(20, 20, 20, 180, 270),
        rounded.circle(100, 50, 30);
    std::ofstream(folder / "ROUNDED.DXF", std::ios::binary) << rounded.done();
}

const std::vector<double> dxfradii{80, 50, 40, 25, 6, 20, 30};

// The radii of a CAM file's arcs.
void addcamradii(const fs::path& file, std::vector<double>& radii) {
    bool entities = false;
    for (const std::string& line : linesof(readall(file))) {
        if (line == "ENTITIES") entities = true;
        if (!entities || line.size() < 3 || (line.rfind("2,", 0) != 0 && line.rfind("-2,", 0) != 0)) continue;
        std::vector<double> v;
        std::istringstream in(line);
        std::string field;
        while (std::getline(in, field, ',') && v.size() < 7) v.push_back(std::strtod(field.c_str(), nullptr));
        if (v.size() == 7) radii.push_back(std::hypot(v[1] - v[5], v[2] - v[6]));
    }
}

// Header of a cut list of `parts` records on a plate; `addpierce` is value 23.
std::string header(int parts, double length, double width, int inputtype, int addpierce, int irregular = 0, const std::string& plate = "") {
    return inttext(parts) + "," + inttext(static_cast<long long>(length)) + "," + inttext(static_cast<long long>(width)) + ",10,0," +
           inttext(static_cast<long long>(length)) + "," + inttext(static_cast<long long>(width)) + ",1," + inttext(irregular) + ",\"" +
           plate + "\",0,0,0,0,0," + inttext(inputtype) + ",0,0,0,0,0,10," + inttext(addpierce) + ",0,0,0,0,0,10,0,0,0,0,0,0,0\r\n";
}

std::string partline(const std::string& file, int quantity, int rotation, int flip) {
    return "\"" + file + "\"," + inttext(quantity) + ",5," + inttext(rotation) + ",0,0,0,0,0," + inttext(flip) + ",0,0,0\r\n";
}

class PlatePrograms : public ProgramFolder {
protected:
    std::string scratchname() const override { return "plateprograms_scratch_"; }

    std::vector<double> radii() const {
        std::vector<double> r = dxfradii;
        for (const char* cam : {"FLANGE.CAM", "LBRACKET.CAM", "PLATEHOLES.CAM"}) addcamradii(folder / cam, r);
        return r;
    }

    // Checks every plate program the batch wrote; the number of whole contours cut.
    int checkprograms(const Outcome& o, const pointring& outline, double spacing = 10) {
        const std::vector<std::string> files = platefiles(o.output);
        EXPECT_FALSE(files.empty()) << o.output << o.errors;
        EXPECT_TRUE(loadcontrol(folder.string()));
        platefacts facts;
        facts.outline = outline;
        facts.radii = radii();
        facts.gap = spacinggap(spacing);
        int total = 0;
        for (const std::string& file : files) {
            SCOPED_TRACE(file);
            const std::vector<std::string> lines = linesof(readall(file));
            const std::vector<move> written = wordsof(lines);
            // The moves the demo machine's interpreter sees are the words' moves.
            headlessui().clearlog();
            std::vector<move> read = interpret(lines, 2);
            EXPECT_EQ(ncread.ncr.errorcount, 0) << headlessui().usermsg;
            for (const std::string& l : headlessui().log()) EXPECT_EQ(l.find("Illegal M"), std::string::npos) << l;
            EXPECT_EQ(read.size(), written.size());
            for (std::size_t k = 0; k < read.size() && k < written.size(); ++k) {
                EXPECT_NEAR(read[k].ex, written[k].ex, 0.5 * resolution + 2e-3) << "move " << k + 1;
                EXPECT_NEAR(read[k].ey, written[k].ey, 0.5 * resolution + 2e-3) << "move " << k + 1;
            }
            int contours = 0;
            const std::vector<std::string> faults = checkplate(written, facts, contours);
            EXPECT_TRUE(faults.empty()) << joined(faults);
            // The shared simulator runs the program over the contours it cuts: pierces, leads,
            // kerf, arcs, every cut once, and a part lying in another's hole cut before the hole
            // (the batch resequences the plate).
            std::vector<ncsim::contour> drawing;
            for (const std::vector<move>& ring : cutcontours(written)) {
                ncsim::contour c;
                for (const move& m : ring)
                    c.push_back({m.kind == 2 ? 2 * m.dir : 1, {m.sx, m.sy}, {m.ex, m.ey}, {m.cx, m.cy}});
                drawing.push_back(c);
            }
            ncsim::machine machine;
            std::vector<ncsim::finding> found = ncsim::check(drawing, lines, machine);
            EXPECT_TRUE(ncsim::faultless(found)) << ncsim::describe(found);
            total += contours;
        }
        return total;
    }
};

struct mixedcase {
    int rotation;
    int flip;
};

class MixedJob : public PlatePrograms, public ::testing::WithParamInterface<mixedcase> {};

// Frames, rings, discs that fit the rings' holes, L shapes and plates with square and round
// holes from DXF, beside the demo's CAM parts, on plates too small for one.
TEST_P(MixedJob, EveryContourOfEveryCopyIsCutOnceFromItsLeadIn) {
    writedxfparts(folder);
    const mixedcase c = GetParam();
    struct { const char* file; int quantity; int contours; } parts[] = {
        {"FRAME.DXF", 2, 2}, {"RING.DXF", 3, 2}, {"DISC.DXF", 3, 1}, {"LSHAPE.DXF", 3, 1},
        {"HOLEPLATE.DXF", 3, 5}, {"ROUNDED.DXF", 2, 2}, {"PLATEHOLES.CAM", 2, 6}, {"LBRACKET.CAM", 2, 0}};
    std::string list = header(8, 1000, 500, 1, 0);
    for (const auto& p : parts) list += partline(p.file, p.quantity, c.rotation, c.flip);
    std::ofstream(folder / "MIXED.LST", std::ios::binary) << list;
    const Outcome o = run({"--console", "NEST", "MIXED.LST"});
    ASSERT_NE(o.status, 1) << o.output << o.errors;
    EXPECT_GE(platefiles(o.output).size(), 2u);
    const int cut = checkprograms(o, rectangle(1000, 500));
    int want = 0;
    for (const auto& p : parts) want += p.quantity * p.contours;
    if (o.status == 0) {
        EXPECT_GE(cut, want);
    }
}

INSTANTIATE_TEST_SUITE_P(Rotations, MixedJob,
                         ::testing::Values(mixedcase{0, 0}, mixedcase{1, 1}, mixedcase{2, 1}, mixedcase{3, 1}, mixedcase{4, 0},
                                         mixedcase{4, 1}, mixedcase{5, 1}),
                         [](const ::testing::TestParamInfo<mixedcase>& i) {
                             return "rotation" + inttext(i.param.rotation) + (i.param.flip ? "flip" : "");
                         });

TEST_F(PlatePrograms, TheDemoCutListsProgramsAreCutAndEndAsTheControlFileSays) {
    const Outcome o = run({"--console", "NEST", "NESTDEMO.LST"});
    ASSERT_EQ(o.status, 0) << o.output << o.errors;
    checkprograms(o, rectangle(600, 300));
    for (const std::string& file : platefiles(o.output)) {
        SCOPED_TRACE(file);
        std::vector<std::string> lines = linesof(readall(file));
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        ASSERT_GE(lines.size(), 2u);
        // The demo control's END OF NEST section.
        EXPECT_EQ(lines[lines.size() - 2], "M30");
        EXPECT_EQ(lines.back(), "%");
        // The plate the nest is on, not the setup's sheet.
        bool plate = false;
        for (const std::string& l : lines) plate = plate || l.find("( PLATE 600. 300. MM") == 0;
        EXPECT_TRUE(plate) << readall(file);
    }
    EXPECT_EQ(o.errors.find("END OF NEST"), std::string::npos) << o.errors;
}

// Add Pierce before nesting and after it by the path tool: either way the plate outline is
// never cut, outsides keep their kerf outside and holes inside.
class AddPierce : public PlatePrograms, public ::testing::WithParamInterface<int> {};

TEST_P(AddPierce, PathedBeforeOrAfterNestingTheCutsAreThoseOfTheParts) {
    writedxfparts(folder);
    struct { const char* file; int quantity; int contours; } parts[] = {
        {"FRAME.DXF", 1, 2}, {"RING.DXF", 2, 2}, {"DISC.DXF", 3, 1}, {"LSHAPE.DXF", 2, 1}, {"HOLEPLATE.DXF", 2, 5}};
    std::string list = header(5, 1000, 500, 1, GetParam());
    for (const auto& p : parts) list += partline(p.file, p.quantity, 3, 1);
    std::ofstream(folder / "PIERCE.LST", std::ios::binary) << list;
    const Outcome o = run({"--console", "NEST", "PIERCE.LST"});
    ASSERT_NE(o.status, 1) << o.output << o.errors;
    int want = 0;
    for (const auto& p : parts) want += p.quantity * p.contours;
    EXPECT_EQ(checkprograms(o, rectangle(1000, 500)), want);
}

INSTANTIATE_TEST_SUITE_P(BeforeAndAfter, AddPierce, ::testing::Values(1, 2));

// A plate with small holes cut with the kerf in the geometry: each hole shrinks by the kerf on
// every side, and its leads must fit the shrunk contour the torch follows, not the drawn one
// (leads sized for a hole of 3 mm radius reach through the far side of its 1.5 mm offset into
// the part). The offset of the path settings is 1.5 mm, on the scrap side; the plate pathed
// after nesting.
std::string kerfholespart(const std::string& ownkerf = "0") {
    std::string text = "VERSION 3.7 KORVANE SAVE FILE.  1 Feb 2006, 46023\r\n"
                       "\"KERFHOLES\",\"\",\"MILD STEEL\",10,0," + ownkerf + ",\"DEMO\",\"\",\"\",\"\",1,0,\"\",0,0,0,0,0\r\n"
                       "TOOLS\r\n 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\nSCALE & CENTRE\r\n.55,50,30\r\nENTITIES\r\n";
    const auto entity = [&](int kind, double x1, double y1, double x2, double y2, double xc, double yc) {
        text += inttext(kind) + "," + dxfdrawing::numtext(x1) + "," + dxfdrawing::numtext(y1) + "," + dxfdrawing::numtext(x2) + "," +
                dxfdrawing::numtext(y2) + "," + dxfdrawing::numtext(xc) + "," + dxfdrawing::numtext(yc) +
                ",\"\",0,0,0,0,0,\"\",0,0,0,0,100,0,0,0,0,0,0,0,0,0,0\r\n";
    };
    const double x[] = {0, 100, 100, 0}, y[] = {0, 0, 60, 60};
    for (int i = 0; i < 4; ++i) entity(1, x[i], y[i], x[(i + 1) % 4], y[(i + 1) % 4], 0, 0);
    const std::array<std::array<double, 3>, 2> holes{{{30, 30, 3}, {70, 30, 6}}};
    for (const auto& h : holes) {
        entity(2, h[0] + h[2], h[1], h[0] - h[2], h[1], h[0], h[1]);
        entity(2, h[0] - h[2], h[1], h[0] + h[2], h[1], h[0], h[1]);
    }
    return text + "PATHS\r\n0,0\r\nKERF AND OPERATION\r\nBLOCKS\r\nEOF\r\n";
}

TEST_F(PlatePrograms, SmallHolesWithTheKerfInTheGeometryKeepTheirLeadsInTheirOffset) {
    // Add Pierce 2: the plate pathed after nesting, its kerf from the path settings. Add Pierce
    // 1: the part pathed before nesting and the plate offset before its program, by the same
    // kerf: the part carries none of its own (that route once refused the plate with "Offset
    // required but Kerf not set").
    const struct {
        int addpierce;
        const char* ownkerf;
        const char* settingskerf;
    } runs[] = {{2, "0", "1.5"}, {1, "0", "1.5"}};
    const double kerf = 1.5;
    const std::vector<ncsim::contour> drawn = ncsim::contoursofcam(kerfholespart());
    ASSERT_EQ(drawn.size(), 3u);
    for (const auto& r : runs) {
        SCOPED_TRACE("Add Pierce " + inttext(r.addpierce) + ", the part's kerf " + r.ownkerf + ", the path settings' " + r.settingskerf);
        std::ofstream(folder / "KERFHOLES.CAM", std::ios::binary) << kerfholespart(r.ownkerf);
        // The path settings: the kerf in the geometry, the offset asked for.
        for (const char* name : {"NEST.PTH", "OSTREL.PTH"}) {
            std::vector<std::string> lines = linesof(readall(folder / name));
            ASSERT_GE(lines.size(), 3u);
            std::vector<std::string> f;
            std::stringstream in(lines[2]);
            for (std::string v; std::getline(in, v, ',');) f.push_back(v);
            ASSERT_GE(f.size(), 27u);
            f[25] = "1", f[26] = r.settingskerf;
            lines[2].clear();
            for (std::size_t k = 0; k < f.size(); ++k) lines[2] += (k ? "," : "") + f[k];
            std::string text;
            for (const std::string& l : lines) text += l + "\r\n";
            std::ofstream(folder / name, std::ios::binary) << text;
        }
        std::ofstream(folder / "KERFHOLES.LST", std::ios::binary) << header(1, 500, 300, 3, r.addpierce) + partline("KERFHOLES.CAM", 1, 0, 0);
        const Outcome o = run({"--console", "NEST", "KERFHOLES.LST"});
        ASSERT_EQ(o.status, 0) << o.output << o.errors;
        const std::vector<std::string> files = platefiles(o.output);
        ASSERT_EQ(files.size(), 1u) << o.output;
        const std::vector<std::string> lines = linesof(readall(files.front()));
        // Where the part lies: the holes' offset circles name its place.
        ncsim::point small{}, large{};
        int found = 0;
        for (const std::vector<move>& ring : cutcontours(wordsof(lines))) {
            if (ring.empty() || ring.front().kind != 2) continue;
            const double r = std::hypot(ring.front().sx - ring.front().cx, ring.front().sy - ring.front().cy);
            if (std::fabs(r - (3 - kerf)) < 0.01) small = {ring.front().cx, ring.front().cy}, found |= 1;
            if (std::fabs(r - (6 - kerf)) < 0.01) large = {ring.front().cx, ring.front().cy}, found |= 2;
        }
        ASSERT_EQ(found, 3) << "both holes cut on their offset\n" << joined(lines);
        const double turn = std::atan2(large.y - small.y, large.x - small.x);
        ASSERT_NEAR(ncsim::gap(small, large), 40, 0.01);
        const auto placed = [&](ncsim::point p) {
            const double dx = p.x - 30, dy = p.y - 30;
            return ncsim::point{small.x + dx * std::cos(turn) - dy * std::sin(turn), small.y + dx * std::sin(turn) + dy * std::cos(turn)};
        };
        std::vector<ncsim::contour> drawing = drawn;
        for (ncsim::contour& c : drawing)
            for (ncsim::element& e : c) e.a = placed(e.a), e.b = placed(e.b), e.c = placed(e.c);
        ncsim::machine machine;
        machine.kerfcodes = false;
        machine.kerfoffset = kerf;
        const std::vector<ncsim::finding> faults = ncsim::check(drawing, lines, machine);
        EXPECT_TRUE(ncsim::faultless(faults)) << ncsim::describe(faults) << joined(lines);
        // The torch's kerf along a hole's leads stays in the slug: every straight cut inside a
        // round hole keeps its ends (and so all of it) the offset inside the drawn circle. A
        // lead only moved along with the shrunk hole ran its kerf into the part.
        for (const auto& [centre, r] : {std::pair{small, 3.0}, std::pair{large, 6.0}}) {
            for (const move& m : wordsof(lines)) {
                if (!m.cutting || m.kind != 1) continue;
                const double a = std::hypot(m.sx - centre.x, m.sy - centre.y), b = std::hypot(m.ex - centre.x, m.ey - centre.y);
                if (a >= r || b >= r) continue;
                EXPECT_LE(std::max(a, b), r - kerf + 0.01) << "a lead of the hole of radius " << r << " from " << m.sx << ", " << m.sy << " to "
                                                           << m.ex << ", " << m.ey << "\n" << joined(lines);
            }
        }
    }
}

// An L-shaped remnant, 1000 x 500 with its upper right 550 x 250 gone.
std::string remnantcam() {
    const double x[] = {0, 1000, 1000, 450, 450, 0}, y[] = {0, 0, 250, 250, 500, 500};
    std::string text = "VERSION 3.7 KORVANE SAVE FILE.  1 Feb 2006, 46023\r\n"
                       "\"REMNANT1\",\"\",\"MILD STEEL\",10,0,0,\"DEMO\",\"\",\"\",\"\",1,0,\"\",0,0,0,0,0\r\n"
                       "TOOLS\r\n 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\nSCALE & CENTRE\r\n.55,500,250\r\nENTITIES\r\n";
    for (int i = 0; i < 6; ++i) {
        const int j = (i + 1) % 6;
        text += "1," + dxfdrawing::numtext(x[i]) + "," + dxfdrawing::numtext(y[i]) + "," + dxfdrawing::numtext(x[j]) + "," +
                dxfdrawing::numtext(y[j]) + ",0,0,\"\"," + inttext(i < 5 ? i + 2 : 1) + "," + inttext(i > 0 ? i : 6) +
                ",0,0,0,\"\",0,0,1,0,100,0,0,0,0,0,0,0,0,0,0\r\n";
    }
    return text + "PATHS\r\n0,0\r\nKERF AND OPERATION\r\nBLOCKS\r\nEOF\r\n";
}

class RemnantPlate : public PlatePrograms {
protected:
    void writejob() {
        fs::create_directories(folder / "jobs");
        writedxfparts(folder / "jobs");
        std::ofstream(folder / "jobs" / "REM.LST", std::ios::binary)
            << header(3, 1000, 500, 1, 0, 1, "REMNANT1.CAM") + partline("DISC.DXF", 6, 3, 1) + partline("LSHAPE.DXF", 2, 3, 1) +
                   partline("HOLEPLATE.DXF", 2, 3, 1);
    }
};

// The plate file is named as the parts are, relative to the cut list, which lies in a folder of
// its own.
TEST_F(RemnantPlate, ARelativelyNamedRemnantBesideTheListIsCutOnItsSteel) {
    writejob();
    std::ofstream(folder / "jobs" / "REMNANT1.CAM", std::ios::binary) << remnantcam();
    const Outcome o = run({"--console", "NEST", (folder / "jobs" / "REM.LST").string()});
    ASSERT_NE(o.status, 1) << o.output << o.errors;
    const pointring l{{0, 0}, {1000, 0}, {1000, 250}, {450, 250}, {450, 500}, {0, 500}};
    EXPECT_EQ(checkprograms(o, l), 6 + 2 + 2 * 5);
}

TEST_F(RemnantPlate, ARemnantThatCannotBeFoundStopsTheNest) {
    writejob();
    const Outcome o = run({"--console", "NEST", (folder / "jobs" / "REM.LST").string()});
    EXPECT_EQ(o.status, 1) << o.output << o.errors;
    EXPECT_TRUE(platefiles(o.output).empty()) << o.output;
    EXPECT_NE(o.errors.find("REMNANT1.CAM"), std::string::npos) << o.errors;
}

// A control file without the section that ends a nest program: the operator is told, once
// for the whole batch, however many plates it writes.
TEST_F(PlatePrograms, AControlFileWithoutEndOfNestIsSaidOnce) {
    std::string control = readall(folder / "CONTROL.DAT");
    control = control.substr(0, control.find("/END OF NEST/"));
    std::ofstream(folder / "CONTROL.DAT", std::ios::binary) << control;
    const Outcome o = run({"--console", "NEST", "NESTDEMO.LST"});
    ASSERT_GE(platefiles(o.output).size(), 2u) << o.output << o.errors;
    const std::string said = "has no END OF NEST section";
    const std::size_t first = o.errors.find(said);
    EXPECT_NE(first, std::string::npos) << o.errors;
    EXPECT_EQ(o.errors.find(said, first + 1), std::string::npos) << o.errors;
}

// A plate cut at one feed for parts of different thickness, or at none: the batch says so on
// the error stream and does not end as a success.
TEST_F(PlatePrograms, MaterialWarningsGoToTheErrorStreamAndCount) {
    writedxfparts(folder);
    std::string plate = readall(folder / "PLATEHOLES.CAM");
    for (const char* thickness : {"20", "8"}) {
        std::string copy = plate;
        const std::string from = "\"MILD STEEL\",10,";
        copy.replace(copy.find(from), from.size(), "\"MILD STEEL\"," + std::string(thickness) + ",");
        std::ofstream(folder / ("PLATE" + std::string(thickness) + ".CAM"), std::ios::binary) << copy;
    }
    std::ofstream(folder / "MIXEDTHICK.LST", std::ios::binary)
        << header(3, 1000, 500, 3, 0) + partline("PLATE20.CAM", 1, 0, 0) + partline("PLATE8.CAM", 1, 0, 0) + partline("PLATEHOLES.CAM", 1, 0, 0);
    const Outcome mixed = run({"--console", "NEST", "MIXEDTHICK.LST"});
    EXPECT_EQ(mixed.status, 2) << mixed.output << mixed.errors;
    EXPECT_NE(mixed.errors.find("Material mismatch"), std::string::npos) << mixed.errors;
    EXPECT_EQ(mixed.output.find("Material mismatch"), std::string::npos) << mixed.output;

    std::ofstream(folder / "DXFONLY.LST", std::ios::binary) << header(1, 1000, 500, 1, 0) + partline("RING.DXF", 2, 0, 0);
    const Outcome dxf = run({"--console", "NEST", "DXFONLY.LST"});
    EXPECT_EQ(dxf.status, 2) << dxf.output << dxf.errors;
    EXPECT_NE(dxf.errors.find("no material"), std::string::npos) << dxf.errors;
    EXPECT_EQ(platefiles(dxf.output).size(), 1u);
}

}  // namespace
}  // namespace cnc
