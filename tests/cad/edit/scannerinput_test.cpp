// HPGL Restore: scanner point files joined by lines one by one, or faired into lines and arcs.
#include <cmath>
#include <filesystem>
#include <string>

#include "../../config/configfixture.h"
#include "cad/cad.h"
#include "cad/shell/importers.h"
#include "core/core.h"
#include "platform/headless/headless.h"
#include "cad/cadstate.h"
#include "core/corestate.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

class ScannerInput : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT",
                                 "KORVANE_ENGLISH.TXT", "OSTREL.PTH"})
            fs::copy_file(sourcefolder() + "/demo/" + name, root + name);
        headlessui().reset();
        cad.commandline.clear();
        Main();
        headlessui().clearlog();
    }
    // Reads `text` as a scanner file without fairing.
    void polyline(const std::string& text) {
        write("TRACE.SCN", text);
        core.DWG1.NLS = 0;
        headlessui().clearlog();
        headlessui().queue({Answer::withtext(root + "TRACE.SCN"), Answer::no()});
        readscanner();
        EXPECT_TRUE(headlessui().scriptempty());
    }
    void faired(const std::string& text, double limit = 0.4, double maxradius = 100) {
        write("TRACE.SCN", text);
        core.DWG1.NLS = 0;
        headlessui().clearlog();
        headlessui().queue({Answer::withtext(root + "TRACE.SCN"), Answer::yes(), Answer::withnumber(limit), Answer::withnumber(maxradius)});
        readscanner();
        EXPECT_TRUE(headlessui().scriptempty());
    }
    static void expectline(int i, float x1, float y1, float x2, float y2) {
        SCOPED_TRACE(i);
        const entityrecord& e = core.DWG1.entities[i];
        EXPECT_EQ(e.kind, 1);
        EXPECT_NEAR(e.x1, x1, 1e-3);
        EXPECT_NEAR(e.y1, y1, 1e-3);
        EXPECT_NEAR(e.x2, x2, 1e-3);
        EXPECT_NEAR(e.y2, y2, 1e-3);
    }
    // A file point of the drawing point (x, y), in counts of 0.064 mm.
    static std::string at(char command, float x, float y) {
        return command + inttext(std::lround((300 - y) / 0.064)) + "," + inttext(std::lround(x / 0.064));
    }
};

TEST_F(ScannerInput, PolylineReadingScaleAndAxes) {
    polyline("M0,0D100,0D100,100\r\n");
    ASSERT_EQ(core.DWG1.NLS, 2);
    expectline(1, 0, 300, 0, 293.6f);
    expectline(2, 0, 293.6f, 6.4f, 293.6f);
    EXPECT_TRUE(headlessui().logged("Input lines 3 converted  3entities")) << "the last zero-length attempt counts";
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(core.cancelflag, 0);

    // A blank after the letter: X is 0 and the blank separates; a draw within 0.01 mm is one
    // point; lower-case letters and line ends between commands are skipped.
    polyline("M0,0 d D 100\nD100:7,0D100,0D0,100\r\nx");
    ASSERT_EQ(core.DWG1.NLS, 3);
    expectline(1, 0, 300, 6.4f, 300);
    expectline(2, 6.4f, 300, 0, 293.6f);  // 100:7 counts as 100
    expectline(3, 0, 293.6f, 6.4f, 300);
    EXPECT_TRUE(headlessui().logged("Input lines 4 converted"));

    // The file ending inside a move's point ends the command at once: no summary.
    polyline("M0,0D100,0M50");
    EXPECT_EQ(core.DWG1.NLS, 1);
    EXPECT_FALSE(headlessui().logged("Input lines"));
}

TEST_F(ScannerInput, FairingArcsLinesAndStraightRuns) {
    // Points 10 degrees apart on a circle of radius 40 mm: one arc from the first to the last,
    // the string drawn whole because a move ends it.
    std::string circle;
    for (int k = 0; k <= 9; ++k) {
        const float a = static_cast<float>(k) * 10 * 3.14159265f / 180;
        circle += at(k == 0 ? 'M' : 'D', 100 + 40 * std::cos(a), 100 + 40 * std::sin(a));
    }
    // The points are whole counts of 0.064 mm: the circle through the first three wanders by
    // more than their rounding, so the limit allows for it.
    faired(circle + at('M', 0, 0) + "\r\n", 1.5);
    ASSERT_EQ(core.DWG1.NLS, 1);
    const entityrecord& arc = core.DWG1.entities[1];
    EXPECT_EQ(std::abs(arc.kind), 2);
    EXPECT_NEAR(arc.x1, 140, 0.05);
    EXPECT_NEAR(arc.y1, 100, 0.05);
    EXPECT_NEAR(arc.x2, 100, 0.05);
    EXPECT_NEAR(arc.y2, 140, 0.05);
    EXPECT_NEAR(arc.xc, 100, 0.3);
    EXPECT_NEAR(arc.yc, 100, 0.3);

    // Above the maximum radius the same points give a line.
    faired(circle + at('M', 0, 0) + "\r\n", 1.5, 30);
    ASSERT_EQ(core.DWG1.NLS, 1);
    EXPECT_EQ(core.DWG1.entities[1].kind, 1);
    EXPECT_NEAR(core.DWG1.entities[1].x2, 100, 0.05);

    // Five points on a line and a sixth a little off it: the line runs from P1 to P4 and P4
    // starts the next pass, which fits P4 to P6.
    std::string run;
    for (int k = 0; k < 5; ++k) run += at(k == 0 ? 'M' : 'D', 50, 10 + 10 * static_cast<float>(k));
    run += at('D', 52, 60);
    faired(run + at('M', 0, 0) + "\r\n");
    ASSERT_GE(core.DWG1.NLS, 2);
    EXPECT_EQ(core.DWG1.entities[1].kind, 1);
    EXPECT_NEAR(core.DWG1.entities[1].y1, 10, 0.05);
    EXPECT_NEAR(core.DWG1.entities[1].y2, 40, 0.05);
    EXPECT_NEAR(core.DWG1.entities[2].y1, 40, 0.05) << "P4 starts the next pass";
    EXPECT_NEAR(core.DWG1.entities[core.DWG1.NLS].y2, 60, 0.05);

    // The same string along the drawing's +x: the step back points at pi, the turned one at
    // just above -pi, and that change of nearly 2 pi is a sharp corner. The string breaks there:
    // a line from P1 to P5 and one from P5 to P6.
    run.clear();
    for (int k = 0; k < 5; ++k) run += at(k == 0 ? 'M' : 'D', 10 + 10 * static_cast<float>(k), 50);
    run += at('D', 60, 52);
    faired(run + at('M', 0, 0) + "\r\n");
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_NEAR(core.DWG1.entities[1].x2, 50, 0.05);
    EXPECT_NEAR(core.DWG1.entities[2].x2, 60, 0.05);

    // A sharp corner breaks the string there: two lines meeting at the corner.
    faired(at('M', 0, 0) + at('D', 10, 0) + at('D', 20, 0) + at('D', 30, 0) + at('D', 30, 10) + at('D', 30, 20) + at('M', 0, 0) + "\r\n");
    bool corner = false;
    for (int i = 1; i <= core.DWG1.NLS; ++i)
        corner = corner || (std::fabs(core.DWG1.entities[i].x2 - 30) < 0.05 && std::fabs(core.DWG1.entities[i].y2) < 0.05);
    EXPECT_TRUE(corner) << "an entity ends at the corner";
}

TEST_F(ScannerInput, CancelsAndEmptyFile) {
    headlessui().queue({Answer::cancel()});
    readscanner();
    EXPECT_EQ(core.DWG1.NLS, 0);
    EXPECT_EQ(core.cancelflag, 0);
    write("EMPTY.SCN", "");
    headlessui().queue({Answer::withtext(root + "EMPTY.SCN")});
    readscanner();
    EXPECT_TRUE(headlessui().scriptempty()) << "an empty file asks nothing more";
    write("TRACE.SCN", "M0,0D100,0\r\n");
    headlessui().queue({Answer::withtext(root + "TRACE.SCN"), Answer::yes(), Answer::cancel()});
    readscanner();
    EXPECT_EQ(core.DWG1.NLS, 0);
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(core.cancelflag, 0);
    // An error limit below the tolerance is asked again.
    headlessui().queue({Answer::withtext(root + "TRACE.SCN"), Answer::yes(), Answer::withnumber(0), Answer::cancel()});
    readscanner();
    EXPECT_TRUE(headlessui().scriptempty());
    const std::string full = root + "TRACE.SCN";
    EXPECT_EQ(core.DWG1.filename, full.substr(0, full.find('.')) + ".CAM") << "the path up to its first dot";
}

}  // namespace
}  // namespace cnc
