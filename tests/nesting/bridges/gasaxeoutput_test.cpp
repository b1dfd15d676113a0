// Gas-axe lines in a plate's program as the machine reads it: the home operation at the
// plate's reference corner, then each line from left to right as a rapid to its start and a
// cut to its end between the process switches, held inside the trim line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../../nc/ncfixture.h"
#include "core/drawing.h"
#include "nesting/output/nestoutput.h"
#include "nesting/bridges/gasaxe.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

const char* const axecontrol =
    "OPERATIONS\nPLASMA,2,1,12,80,2,M07,M08,,,\n"
    "/RAPID ON/\nRON\n/RAPID OFF/\nROFF\n/KERF LEFT/\nG41\n/KERF OFF/\nG40\n/HOME/\nHOME\n";

class GasAxeProgram : public NcFolder {
protected:
    void SetUp() override {
        NcFolder::SetUp();
        core.entitycapacity = 50;
        core.pathcapacity = 10;
        initcapacities();
        redimtables();
        machine(2, axecontrol);
        nest.curnest.platelength = 3000;
        nest.curnest.platewidth = 1500;
        settings.neststartcorner = 1;
        core.nestmode = 1;
        nc.currentprocess = 1;
        nc.processonnow = 0;
        nc.batchoutput = 1;
        nest.axeoutput = 1;
        pth.axecount = 0;
    }
    void TearDown() override {
        nest.axeoutput = 0;
        nc.batchoutput = 0;
        core.nestmode = 0;
        NcFolder::TearDown();
    }
    static void axe(vector2 a, vector2 b) {
        axerow& r = pth.axelist[++pth.axecount];
        r = axerow{};
        r.x1 = a.x, r.y1 = a.y, r.x2 = b.x, r.y2 = b.y;
    }
};

TEST_F(GasAxeProgram, LinesAreCutLeftToRightBetweenTheSwitches) {
    using lines = std::vector<std::string>;
    const struct {
        const char* what;
        int16_t corner;
        std::vector<std::pair<vector2, vector2>> axes;
        int16_t trim;  // a straight trim line at X 700 when 2
        lines want;    // incremental moves from the program's start at the origin
    } cases[] = {
        {"three lines, taken by their left ends", 1,
         {{{900, 0}, {900, 300}}, {{100, 0}, {100, 200}}, {{500, 1500}, {500, 1200}}}, 0,
         {"HOME", "RON", "G0X100.", "ROFF", "M07", "G1Y200.", "M08", "RON", "G0X400.Y1300.", "ROFF", "M07", "G1Y-300.", "M08", "RON",
          "G0X400.Y-1200.", "ROFF", "M07", "G1Y300.", "M08", "RON"}},
        {"from the bottom right corner", 2, {{{100, 0}, {100, 200}}}, 0,
         {"G0X3000.", "HOME", "RON", "G0X-2900.", "ROFF", "M07", "G1Y200.", "M08", "RON"}},
        {"inside a straight trim line", 1, {{{900, 0}, {900, 300}}, {{100, 800}, {2600, 800}}}, 2,
         {"HOME", "RON", "G0X100.Y800.", "ROFF", "M07", "G1X600.", "M08", "RON"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pth.axecount = 0;
        for (const auto& [a, b] : c.axes) axe(a, b);
        settings.neststartcorner = c.corner;
        nest.trimsettings.trimtype = c.trim;
        nest.curnest.ntrim = c.trim != 0 ? 2 : 0;
        nest.curnest.trimx.assign(3, 700);
        nest.curnest.trimy = {0, 0, 1500};
        nc.currentprocess = 1;
        nc.processonnow = 0;
        nc.gasaxecount = 0;
        EXPECT_EQ(linesof([] { addaxetonc(); }), c.want);
        EXPECT_EQ(nest.axeinnc, 1);
        EXPECT_EQ(nc.processonnow, 0) << "the process is off after the last line";
    }
    nest.trimsettings.trimtype = 0;
}

TEST_F(GasAxeProgram, DeclinedCuttingWritesNothing) {
    axe({100, 0}, {100, 200});
    nc.batchoutput = 0;
    headlessui().queue(Answer::no());
    EXPECT_EQ(linesof([] { addaxetonc(); }), std::vector<std::string>{});
    EXPECT_TRUE(headlessui().logged("Add gas axe cutting to NC"));
    EXPECT_EQ(nest.axeinnc, 0);
}

// The kerf side of whatever path was cut last is not the scrap line's: no kerf code.
TEST_F(GasAxeProgram, NoKerfCompensationOnTheLines) {
    core.DWG1.pathcount = 1;
    core.DWG1.paths[1].process = 1;
    core.DWG1.paths[1].kerfside = -1;
    pth.curpath = 1;
    axe({100, 0}, {100, 200});
    const std::vector<std::string> got = linesof([] { addaxetonc(); });
    EXPECT_EQ(std::count(got.begin(), got.end(), "G41"), 0) << ::testing::PrintToString(got);
    EXPECT_EQ(pth.curpath, 1);
}

}  // namespace
}  // namespace cnc
