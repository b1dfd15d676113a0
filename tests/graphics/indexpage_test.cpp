// Index pages and the drill table: entries in columns inside the template's index box, then on
// whole pages, the continued headings, and the drill table in its box.
#include "graphics/indexpage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core.h"
#include "graphics/printdriver.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"

namespace cnc {
namespace {

class IndexPage : public ::testing::Test {
protected:
    void SetUp() override {
        setprintsurface(nullptr);
        previewpages().clear();
        previewpages().marginleft = previewpages().margintop = 566.9;  // 10 mm
        gfx.plotdevice = 1;
        gfx.devicesizex = 200;
        gfx.devicesizey = 280;
        setbox(20, 200, 120, 260);
        initprintfont();
        lh = gfx.lineheight;
        ch = gfx.charheight;
    }
    void TearDown() override { setprintsurface(nullptr); }
    static void setbox(float l, float b, float r, float t) {
        gfx.indexbox[0] = l, gfx.indexbox[1] = b, gfx.indexbox[2] = r, gfx.indexbox[3] = t;
    }
    // A box `lines` lines high below the top of the page's index area.
    void boxoflines(float lines, float width) { setbox(20, 260 - (lines * lh + ch), 20 + width, 260); }
    static void entry(const std::string& s) {
        core.strreg = s;
        printindexentry();
    }
    static float boxtop() { return 10 + (gfx.devicesizey - gfx.indexbox[3]); }
    float lh = 0, ch = 0;
};

TEST_F(IndexPage, TheBoxStartsAtItsTopLeftWithAnEmptyLine) {
    startindexpage();
    EXPECT_NEAR(gfx.printpos[0], 10 + 2 * gfx.charwidth + 20, 1e-4);
    EXPECT_NEAR(gfx.printpos[1], boxtop() + lh, 1e-4);
    EXPECT_TRUE(gfx.indexentries.empty()) << "the empty line is no entry";
    EXPECT_EQ(gfx.indexcolwidth, 15) << "first use of the run";
}

TEST_F(IndexPage, ColumnsInTheBoxStepBySixTenthsOfACharacterPerCharacter) {
    // Three lines: the opening empty line and two entries.
    boxoflines(3.5f, 150);
    startindexpage();
    const float x0 = gfx.printpos[0];
    entry("A");
    entry("B");
    EXPECT_NEAR(gfx.printpos[0], x0, 1e-4);
    entry("C");  // below the box: the next column
    EXPECT_NEAR(gfx.printpos[0], x0 + 15 * ch * 0.6f, 1e-3);
    EXPECT_NEAR(gfx.printpos[1], boxtop() + lh, 1e-3) << "the new column starts one line below the box top";
    EXPECT_EQ(gfx.indexfullpage, 0);
    entry("D");
    const auto& texts = previewpages().document().pages.back();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, "D");
    EXPECT_NEAR(texts.back().y, 57 * (boxtop() + lh), 1) << "the fourth entry one line below the top";
}

TEST_F(IndexPage, ALongEntryWidensEveryLaterColumnForTheRun) {
    boxoflines(1.5f, 190);
    startindexpage();
    const float x0 = gfx.printpos[0];
    entry(std::string(20, 'X'));
    EXPECT_EQ(gfx.indexcolwidth, 21);
    EXPECT_NEAR(gfx.printpos[0], x0 + 21 * ch * 0.6f, 1e-3);
    entry("short");
    EXPECT_EQ(gfx.indexcolwidth, 21) << "it never shrinks";
    // A later index of the run keeps the width.
    gfx.indexfullpage = 0;
    startindexpage();
    EXPECT_EQ(gfx.indexcolwidth, 21);
}

TEST_F(IndexPage, AColumnPastTheRightEdgeFillsTheBox) {
    // One column of two lines: the second column would cross the right edge.
    boxoflines(2.5f, 2 * gfx.charwidth + 15 * ch * 0.6f * 1.5f);
    startindexpage();
    entry("1 A.CAM");
    EXPECT_EQ(gfx.indexfullpage, 0);
    entry("2 B.CAM");
    EXPECT_EQ(gfx.indexfullpage, 1);
    EXPECT_EQ(gfx.indexentries.back(), "2 B.CAM") << "the entry stays printed";
    EXPECT_EQ(previewpages().document().pages.back().back().text, "2 B.CAM") << "no empty line after a full box";
}

TEST_F(IndexPage, WholePagesStartAtThePageTopAndFillColumnByColumn) {
    gfx.indexfullpage = 3;
    gfx.indexpagestarted = 1;
    printpartsheading();
    EXPECT_EQ(gfx.indexentries.back(), "Parts Index Continued");
    EXPECT_NEAR(gfx.printpos[1], 10 + 2 * lh, 1e-3) << "below the heading at the top margin";
    // Fill the column: the next one starts at Y 0 plus one line, not at the margin.
    int guard = 0;
    while (gfx.printpos[1] > 2 * lh && guard++ < 1000) entry("ENTRY");
    EXPECT_NEAR(gfx.printpos[1], lh, 1e-3);
    EXPECT_EQ(gfx.indexcolwidth, 22) << "widened by the heading";
    EXPECT_NEAR(gfx.printpos[0], 10 + 2 * gfx.charwidth + (22 + 4) * ch, 1e-3);
    // Columns until the page is full: the caller starts another page.
    while (gfx.indexpagestarted == 1 && guard++ < 1000) entry("ENTRY");
    EXPECT_EQ(gfx.indexfullpage, 1);
    EXPECT_EQ(gfx.indexpagestarted, 0);
    EXPECT_LT(guard, 1000);
    // The layout heading takes no margins.
    printlayoutheading();
    EXPECT_NEAR(gfx.printpos[0], 2 * gfx.charwidth, 1e-4);
    EXPECT_NEAR(gfx.printpos[1], 2 * lh, 1e-3);
}

TEST_F(IndexPage, TheDrillTableGoesInItsBoxOnlyOnPaperWithTools) {
    gfx.drillbox[0] = 150, gfx.drillbox[1] = 20, gfx.drillbox[2] = 190, gfx.drillbox[3] = 60;
    nc.drilltoolcount = 2;
    nc.drilltools[1].tooltext = "T1 DRILL 8.5";
    nc.tooldescriptions[2] = "T2 TAP M10";  // no own text: the description
    const struct {
        int16_t boxset, device, tools;
        bool printed;
    } cases[] = {
        {1, 1, 2, true},
        {0, 1, 2, false},
        {1, 0, 2, false},
        {1, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.boxset << c.device << c.tools);
        previewpages().clear();
        gfx.drillareaset = c.boxset;
        gfx.plotdevice = c.device;
        nc.drilltoolcount = c.tools;
        printdrilltable();
        const auto& pages = previewpages().document().pages;
        std::vector<std::string> texts;
        for (const auto& p : pages)
            for (const PrintedItem& i : p)
                if (!i.text.empty()) texts.push_back(i.text);
        if (!c.printed) {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        const std::vector<std::string> want{"Drill Table", "T1 DRILL 8.5", "T2 TAP M10"};
        EXPECT_EQ(texts, want);
        PrintedItem heading;
        for (const PrintedItem& i : pages.back())
            if (i.text == "Drill Table") heading = i;
        EXPECT_NEAR(heading.x, 57 * (10 + 2 * gfx.charwidth + 150), 1);
        EXPECT_NEAR(heading.y, 57 * (10 + 280 - 60 + lh), 1) << "one line below the box top";
    }
}

}  // namespace
}  // namespace cnc
