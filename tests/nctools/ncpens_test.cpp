// Pens and styles of NC moves from the process, the modal state, the bevel and the feed-rate
// table; multi-line texts.
#include <string>
#include <vector>

#include "../graphics/screenfixture.h"
#include "config/configstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nctools/ncplot.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/nctoolsstate.h"
#include "ncread/ncreadstate.h"
#include "nesting/neststate.h"

namespace cnc::testing {
namespace {

// Checks the pen number and line style that setmovepen and setbevelpen leave in gfx for an NC
// move, and how plottext splits and places its lines. ncpenstap hangs on gfx.giotap and notes the
// code and position of the requests that reach it, and the text as well for code 34. The tap is a
// plain function, so its lists are globals that the fixture empties before each test. Registers
// such as the current process, the bevel and the feed rate must be set before the pen routine is
// called.
std::vector<std::pair<int16_t, vector2>> ncpensseen;
std::vector<std::string> textsseen;
void ncpenstap() {
    ncpensseen.push_back({core.giocode, core.penpos});
    // At this moment enttext holds the one line being drawn; plottext puts the whole text back
    // before it returns.
    if (core.giocode == 34) textsseen.push_back(core.enttext);
}

class NcPens : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        core.cadmode = 0;
        view(-100, -100, 300, 180);
        ncpensseen.clear();
        textsseen.clear();
        gfx.giotap = ncpenstap;
        // Entry i gets 20 + i, so an expected pen tells its source: 29, 30 and 32 are entries 9,
        // 10 and 12, while small numbers such as 5 or 2 do not come from this table.
        for (int i = 0; i <= 16; ++i) settings.pencolours[static_cast<std::size_t>(i)] = static_cast<int16_t>(20 + i);
    }
    void TearDown() override {
        // The tap goes first, so that nothing the base class does while closing down is recorded.
        gfx.giotap = nullptr;
        ScreenTest::TearDown();
    }
};

TEST_F(NcPens, MovesWithoutAProcess) {
    struct Case {
        const char* what;
        // Nesting mode outranks the process switch: a feed move with the switch on takes pen 30,
        // but with nesting mode as well it is back to pen 32 and style 2. The GENERAL controller
        // gives a feed move style 2 too.
        int16_t motion, processswitch, nestmode, general;
        int16_t style, pen;
    };
    const Case cases[] = {
        {"rapid", 0, 0, 0, 0, 2, 32},
        {"feed move", 1, 0, 0, 0, 1, 32},
        {"feed move, process switch on", 1, 1, 0, 0, 1, 30},
        {"nesting mode", 1, 1, 1, 0, 2, 32},
        {"GENERAL controller", 1, 0, 0, 1, 2, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nc.currentprocess = 0;
        ncread.modals[1] = c.motion;
        ncread.modals[29] = c.processswitch;
        core.nestmode = c.nestmode;
        settings.generalcontroller = c.general;
        ncpensseen.clear();
        setmovepen();
        EXPECT_EQ(gfx.linestyle, c.style);
        EXPECT_EQ(gfx.pennumber, c.pen);
        ASSERT_FALSE(ncpensseen.empty());
        EXPECT_EQ(ncpensseen.front().first, 7);
    }
}

TEST_F(NcPens, ScanPassChangesNothing) {
    gfx.plotsuppress = 1;
    // Style 4 and pen 9 are presets; during the scan pass both must survive and no request may be
    // sent.
    gfx.linestyle = 4;
    gfx.pennumber = 9;
    setmovepen();
    EXPECT_EQ(gfx.linestyle, 4);
    EXPECT_EQ(gfx.pennumber, 9);
    EXPECT_TRUE(ncpensseen.empty());
}

TEST_F(NcPens, ProcessPenBevelAndTorchCopy) {
    // One degree in radians, the unit of the bevel registers.
    const float degree = core.twopi / 360;
    nc.currentprocess = 3;
    nc.processpen[3] = 5;
    nctools.processlinestyle[3] = 1;
    nc.bevelheads = 1;
    settings.weldprepmode = 1;
    struct Case {
        // A bevel of 1 degree is ignored and pen 5 stays; 1.5 gives 32 and -1.5 gives 29, so the
        // sign picks the pen. A bevel that changes during the move, 10 to 12, also turns style 1
        // into 3, but not on plot device 1.
        float bevel, previous;
        int16_t device;
        int16_t pen, style;
    };
    const Case cases[] = {
        {0, 0, 0, 5, 1},
        {1 * degree, 1 * degree, 0, 5, 1},
        {1.5f * degree, 1.5f * degree, 0, 32, 1},
        {-1.5f * degree, -1.5f * degree, 0, 29, 1},
        {12 * degree, 10 * degree, 0, 32, 3},
        {12 * degree, 10 * degree, 1, 32, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bevel / degree);
        ncread.essi.bevelangle = c.bevel;
        nctools.prevbevelangle = c.previous;
        gfx.plotdevice = c.device;
        // setbevelpen alters the pen and style it finds, so the process values are loaded again
        // for each row; otherwise the change from the row before would show.
        gfx.pennumber = nc.processpen[3];
        gfx.linestyle = 1;
        setbevelpen();
        EXPECT_EQ(gfx.pennumber, c.pen);
        EXPECT_EQ(gfx.linestyle, c.style);
    }
    gfx.plotdevice = 0;
    ncread.essi.bevelangle = nctools.prevbevelangle = 0;
    setmovepen();
    EXPECT_EQ(gfx.pennumber, 5);
    // Without the machine's bevel settings the bevel changes nothing.
    settings.weldprepmode = 0;
    ncread.essi.bevelangle = 5 * degree;
    setmovepen();
    EXPECT_EQ(gfx.pennumber, 5);
    // A torch copy overrides the process, whose own pen is 5 and style 1.
    nctools.torchcopy = 1;
    setmovepen();
    EXPECT_EQ(gfx.pennumber, 2);
    EXPECT_EQ(gfx.linestyle, 3);
}

TEST_F(NcPens, FeedRateTable) {
    nc.currentprocess = 1;
    nctools.processlinestyle[1] = 4;
    nctools.feedpens = 1;
    nctools.feedpencount = 3;
    // Each row is a starting feed, a pen and a style, in rising order of feed.
    const float table[3][3] = {{0, 6, 1}, {1000, 7, 2}, {3000, 8, 3}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) nctools.feedpentable[i + 1][j] = table[i][j];
    struct Case {
        float feed;
        int16_t pen, style;
    };
    // The last row starting below the feed counts: 2000 lies between 1000 and 3000 and gives pen
    // 7, style 2. Zero and negative feeds take no row, although the first one starts at 0: the pen
    // keeps its preset 99 and the style is the process's 4.
    const Case cases[] = {{2000, 7, 2}, {500, 6, 1}, {5000, 8, 3}, {0, 99, 4}, {-10, 99, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feed);
        nc.feedrate = c.feed;
        gfx.pennumber = 99;
        gfx.giotap = nullptr;
        setmovepen();
        EXPECT_EQ(gfx.pennumber, c.pen);
        EXPECT_EQ(gfx.linestyle, c.style);
    }
}

TEST_F(NcPens, TextLinesGoDownByALineFeed) {
    core.penpos = {0, 0};
    core.textheight = 5;
    core.textangle = 0;
    core.enttext = "FIRST|SECOND";
    plottext();
    ASSERT_EQ(textsseen.size(), 2u);
    EXPECT_EQ(textsseen[0], "FIRST");
    EXPECT_EQ(textsseen[1], "SECOND");
    std::vector<vector2> at;
    for (const auto& s : ncpensseen)
        if (s.first == 34) at.push_back(s.second);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0].y, 0, 1e-5);
    EXPECT_NEAR(at[1].x, 0, 1e-5);
    // The second line lies 1.2 text heights lower: 5 times 1.2 is 6.
    EXPECT_NEAR(at[1].y, -6, 1e-5);
    // The registers are as they were; the current point is the text's origin.
    EXPECT_EQ(core.enttext, "FIRST|SECOND");
    EXPECT_FLOAT_EQ(core.penpos.x, 0);
    EXPECT_FLOAT_EQ(nctools.lastpos.y, 0);
    // One line leaves its extent in preg.
    core.enttext = "ABC";
    plottext();
    // Three characters of height 5 give an extent of 15.
    EXPECT_FLOAT_EQ(core.preg.x, 15);
}

TEST_F(NcPens, ScanPassTextWidensTheWindow) {
    gfx.plotsuppress = 1;
    core.penpos = {290, 0};
    core.textheight = 10;
    core.textangle = 0;
    core.enttext = "ABCD";
    plottext();
    // Four characters of height 10 from x 290 end at 330, past the right edge of 300 set by the
    // fixture.
    EXPECT_FLOAT_EQ(core.viewwindow[2], 330);
    EXPECT_TRUE(textsseen.empty());
}

}  // namespace
}  // namespace cnc::testing
