// Kerf removal run as the operator runs it: the program is chosen, the kerf diameter given, the
// offsets inspected and accepted; the program written without kerf codes is run by the shared
// simulator against the offset contour the command drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/setup.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncread.h"
#include "nesting/parts/partstore.h"
#include "platform/headless/headless.h"
#include "nc/ncroutines.h"
#include "../nesting/programrun.h"
#include "../support/ncsim.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

class KerfRemovalRun : public ProgramFolder {
protected:
    std::vector<std::string> programs() const override { return {"korvane"}; }
    std::string scratchname() const override { return "kerfremoval_scratch_"; }

    void SetUp() override {
        ProgramFolder::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        headlessui().reset();
        gfx.PLOTAREA.enabled = false;
        core.homedir = folder.string() + "/";
        core.workdir = core.homedir;
        core.machinedir = core.homedir;
        core.plotmode = 1;
        core.nestmode = 0;
        core.cadmode = 0;
        core.entitycapacity = 3000;
        core.pathcapacity = 300;
        initcapacities();
        redimtables();
        readsetup();
        setcontrol();
        core.statusflag = 0;
    }
    void TearDown() override {
        core.plotmode = 0;
        ProgramFolder::TearDown();
    }
    // Runs the command on `program` with a kerf of `diameter`, the offsets accepted.
    void removekerf(const fs::path& program, double diameter) {
        headlessui().queue({Answer::withtext(program.string()), Answer::withnumber(diameter), Answer::cancel(), Answer::yes()});
        kerfremove();
    }
    // The contours of the drawing the command left: its closed chains, lead-ins and lead-outs
    // (the open ends of each path) left out.
    static std::vector<ncsim::contour> drawncontours() {
        std::vector<ncsim::contour> out;
        const drawingrecord& d = core.DWG1;
        std::vector<ncsim::element> all;
        for (int i = 1; i <= d.NLS; ++i) {
            const entityrecord& e = d.entities[i];
            if (e.kind != 1 && e.kind != 2 && e.kind != -2) continue;
            all.push_back({e.kind, {e.x1, e.y1}, {e.x2, e.y2}, {e.xc, e.yc}});
        }
        // A closed chain: elements joined end to start that come back to where they began.
        std::vector<bool> used(all.size(), false);
        for (std::size_t s = 0; s < all.size(); ++s) {
            if (used[s]) continue;
            std::vector<std::size_t> chain{s};
            for (std::size_t guard = 0; guard < all.size(); ++guard) {
                const ncsim::point end = all[chain.back()].b;
                if (ncsim::gap(end, all[s].a) < 1e-3 && chain.size() > 1) break;
                std::size_t next = all.size();
                for (std::size_t k = 0; k < all.size(); ++k)
                    if (!used[k] && std::find(chain.begin(), chain.end(), k) == chain.end() && ncsim::gap(all[k].a, end) < 1e-3) next = k;
                if (next == all.size()) break;
                chain.push_back(next);
            }
            // A full circle closes on itself.
            const bool closed = ncsim::gap(all[chain.back()].b, all[s].a) < 1e-3;
            if (!closed) continue;
            ncsim::contour c;
            for (std::size_t k : chain) {
                used[k] = true;
                c.push_back(all[k]);
            }
            out.push_back(c);
        }
        return out;
    }
};

TEST_F(KerfRemovalRun, ASquareWithTheLeftKerfIsWrittenWithTheKerfInItsGeometry) {
    // Cut clockwise with the kerf on the left, outside; the end runs two millimetres past the
    // start before it leaves, so that the offset contour closes where it began.
    std::ofstream(folder / "SQ.NC", std::ios::binary) << "%\r\nG21\r\nG90\r\nG50X0.Y0.\r\nG0X-6.Y30.\r\nG41D1\r\nM07\r\nF1300\r\nG1X0.Y30.\r\n"
                                                         "X0.Y100.\r\nX100.Y100.\r\nX100.Y0.\r\nX0.Y0.\r\nX0.Y32.\r\nX-6.Y32.\r\nM08\r\nG40\r\nM30\r\n%\r\n";
    removekerf(folder / "SQ.NC", 2);
    ASSERT_TRUE(fs::exists(folder / "SQK.NC")) << [] {
        std::string log;
        for (const std::string& l : headlessui().log()) log += l + "\n";
        return log;
    }();
    EXPECT_FALSE(headlessui().logged("SAVEFILE")) << "the output is named, not asked for";
    EXPECT_FALSE(headlessui().logged("NO PLOT DATA"));
    EXPECT_FALSE(headlessui().logged("not written"));
    const std::vector<std::string> program = textlines(folder / "SQK.NC");
    for (const std::string& line : program)
        for (const char* kerf : {"G41", "G42"}) EXPECT_EQ(line.find(kerf), std::string::npos) << line;
    // The header gives the diameter that is now in the geometry.
    EXPECT_NE(readall(folder / "SQK.NC").find("( KERF COMPENSATED DIAMETER 2. MM )"), std::string::npos) << readall(folder / "SQK.NC");

    // The drawn square with its kerf: one millimetre outside each edge, mitred at the corners.
    const ncsim::contour offset = {{1, {-1, 31}, {-1, 101}, {}}, {1, {-1, 101}, {101, 101}, {}}, {1, {101, 101}, {101, -1}, {}},
                                   {1, {101, -1}, {-1, -1}, {}},  {1, {-1, -1}, {-1, 31}, {}}};
    ncsim::machine m;
    m.kerfcodes = false;
    const std::vector<ncsim::finding> found = ncsim::check({offset}, program, m);
    EXPECT_TRUE(ncsim::faultless(found)) << ncsim::describe(found) << readall(folder / "SQK.NC");
}

// A contour cut from its own corner, no lead-in: its offset is closed where its first and
// last offset pieces meet, not left open across the corner it starts from.
TEST_F(KerfRemovalRun, AContourCutFromItsCornerIsClosedWhereItsOffsetsMeet) {
    const double leg = 50 + std::sqrt(49.0 * 49.0 - 1.0);
    struct kerfcornercase {
        const char* name;
        const char* moves;
        ncsim::contour offset;
    } cases[] = {
        {"counter-clockwise square, kerf left", "G41D1\r\nM07\r\nF1300\r\nG1X100.Y0.\r\nX100.Y100.\r\nX0.Y100.\r\nX0.Y0.\r\n",
         {{1, {1, 1}, {99, 1}, {}}, {1, {99, 1}, {99, 99}, {}}, {1, {99, 99}, {1, 99}, {}}, {1, {1, 99}, {1, 1}, {}}}},
        {"clockwise square, kerf right", "G42D1\r\nM07\r\nF1300\r\nG1X0.Y100.\r\nX100.Y100.\r\nX100.Y0.\r\nX0.Y0.\r\n",
         {{1, {1, 1}, {1, 99}, {}}, {1, {1, 99}, {99, 99}, {}}, {1, {99, 99}, {99, 1}, {}}, {1, {99, 1}, {1, 1}, {}}}},
        {"half disc, line then arc, kerf left", "G41D1\r\nM07\r\nF1300\r\nG1X100.Y0.\r\nG3X0.Y0.I-50.J0.\r\n",
         {{1, {static_cast<float>(100 - leg), 1}, {static_cast<float>(leg), 1}, {}},
          {2, {static_cast<float>(leg), 1}, {static_cast<float>(100 - leg), 1}, {50, 0}}}},
    };
    for (const kerfcornercase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(folder / "CORNERK.NC");
        std::ofstream(folder / "CORNER.NC", std::ios::binary) << "%\r\nG21\r\nG90\r\nG50X0.Y0.\r\n" << c.moves << "M08\r\nG40\r\nM30\r\n%\r\n";
        removekerf(folder / "CORNER.NC", 2);
        ASSERT_TRUE(fs::exists(folder / "CORNERK.NC"));
        // The drawn offset closes on itself, at the corner where its offsets meet.
        const std::vector<ncsim::contour> drawn = drawncontours();
        const bool drawnclosed = std::any_of(drawn.begin(), drawn.end(), [&](const ncsim::contour& k) {
            return std::any_of(k.begin(), k.end(), [&](const ncsim::element& e) { return ncsim::gap(e.a, c.offset.front().a) < 1e-3; });
        });
        EXPECT_TRUE(drawnclosed);
        const std::vector<std::string> program = textlines(folder / "CORNERK.NC");
        ncsim::machine m;
        m.kerfcodes = false;
        std::vector<ncsim::finding> found = ncsim::check({c.offset}, program, m);
        // The source pierces on its corner, without a lead-in: the output can do no other.
        const auto pierced = std::find_if(found.begin(), found.end(), [](const ncsim::finding& f) { return f.kind == ncsim::what::noleadin; });
        ASSERT_NE(pierced, found.end());
        EXPECT_LT(ncsim::gap(pierced->at, c.offset.front().a), 0.01) << ncsim::describe(found);
        found.erase(pierced);
        EXPECT_TRUE(ncsim::faultless(found)) << ncsim::describe(found) << readall(folder / "CORNERK.NC");
    }
}

// The demo flange, every contour a circle cut with the right kerf: each written circle is its
// drawn circle with the kerf taken out, the holes smaller by its radius and the outline larger.
TEST_F(KerfRemovalRun, TheDemoFlangeIsWrittenWithEveryCircleOffsetByTheKerf) {
    std::ofstream(folder / "ONE.LST") << "FLANGE.CAM\r\n";
    const Outcome cad = runprogram(folder, (folder / "korvane").string(), {"--console", "AUTO", (folder / "ONE.LST").string()});
    ASSERT_EQ(cad.status, 0) << cad.output << cad.errors;
    fs::remove(folder / "CHAIN");
    removekerf(folder / "FLANGE.NC", 3);
    ASSERT_TRUE(fs::exists(folder / "FLANGEK.NC"));
    const std::vector<std::string> program = textlines(folder / "FLANGEK.NC");
    for (const std::string& line : program)
        for (const char* kerf : {"G41", "G42"}) EXPECT_EQ(line.find(kerf), std::string::npos) << line;
    const std::vector<ncsim::contour> drawn = ncsim::contoursofcam(readall(folder / "FLANGE.CAM"));
    ASSERT_EQ(drawn.size(), 8u);
    // The program starts where the source did: at its first pierce, the first hole's centre.
    ncsim::machine m;
    m.kerfcodes = false;
    m.start = {46.25, 25.20354};
    // Each hole's circle smaller by the kerf's radius, the outline's larger, each cut whole:
    // its lead-in meets the offset circle where it starts, not where the leads' offsets cross it.
    std::vector<ncsim::contour> offset;
    for (const ncsim::contour& c : drawn) {
        const ncsim::point centre = c.front().c;
        const double r = ncsim::gap(c.front().a, centre), rr = r > 70 ? r + 1.5 : r - 1.5;
        const ncsim::point a{centre.x + rr, centre.y};
        offset.push_back({{2, a, a, centre}});
    }
    const std::vector<ncsim::finding> found = ncsim::check(offset, program, m);
    EXPECT_TRUE(ncsim::faultless(found)) << ncsim::describe(found) << readall(folder / "FLANGEK.NC");
    std::vector<ncsim::finding> unread;
    EXPECT_EQ(ncsim::pierces(ncsim::run(program, m, unread)).size(), drawn.size());
}

}  // namespace
}  // namespace cnc
