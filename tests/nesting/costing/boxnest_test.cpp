// The box nest: its default grid, the layout it places, the placement capacity that stops it,
// and the dialogue on the message line driven by scripted answers.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "nesting/plates/nestlists.h"
#include "nesting/costing/nesttools.h"
#include "../nestfixture.h"
#include "platform/headless/headless.h"
#include "ui/prompts.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {
namespace {

// A 200 x 100 part on a 3000 x 1500 plate with both gaps at 10. The counting and layout functions
// are called directly, without the dialogue; they take these sizes from the globals, and the
// copies land in core.nestarrays.
class BoxLayout : public PartStore {
protected:
    void SetUp() override {
        PartStore::SetUp();
        // The size goes into both places so that the settings and the working plate agree,
        // whichever is read.
        settings.platelength = nest.curnest.platelength = 3000;
        settings.platewidth = nest.curnest.platewidth = 1500;
        nest.partspacing = 10;
        eng.plateseparation = 10;
        addpart({polygon({{0, 0}, {200, 0}, {200, 100}, {0, 100}})});
        plate();
    }
    std::vector<std::pair<float, float>> placed() const {
        const nestplacementarrays& a = core.nestarrays;
        std::vector<std::pair<float, float>> v;
        // Copies are numbered from 1 up to and including nplaced; element 0 is not read.
        for (int k = 1; k <= a.nplaced; ++k) v.emplace_back(a.placex[k], a.placey[k]);
        return v;
    }
};

TEST_F(BoxLayout, TheDefaultGridIsWhatThePlateHolds) {
    struct Case {
        float plategap, partgap;
        int16_t nx, ny, wantx, wanty;
    };
    // The length left agrees with the plate less a gap at each end plus one part gap: 3000 - 20 +
    // 10 = 2990. In the last row that is 3000 - 4000 + 10 = -990, hence 0; taking off a single gap
    // would leave 1000 and give 4.
    const Case cases[] = {
        {10, 10, 0, 0, 14, 13},   // trunc(2990 / 210), trunc(1490 / 110)
        {10, 10, 3, -2, 3, 13},   // a count of 1 or more stays
        {0, 0, 0, 0, 15, 15},
        {2000, 10, 0, 0, 0, 0},   // no room left: no count below 0
    };
    for (const Case& c : cases) {
        eng.plateseparation = c.plategap;
        nest.partspacing = c.partgap;
        int16_t nx = c.nx, ny = c.ny;
        boxnestcounts(nx, ny);
        EXPECT_EQ(nx, c.wantx) << c.plategap << " " << c.nx;
        EXPECT_EQ(ny, c.wanty) << c.plategap << " " << c.ny;
    }
}

TEST_F(BoxLayout, CopiesStandRowByRowFromThePlateGap) {
    // The placed point is the part's centre: 10 + 200 / 2 = 110 and 10 + 100 / 2 = 60. Further
    // copies step by size plus gap, 210 along x and 110 along y, with x running first.
    boxnestlayout(1, 1);
    EXPECT_EQ(placed(), (std::vector<std::pair<float, float>>{{110, 60}}));
    boxnestlayout(3, 2);
    EXPECT_EQ(placed(), (std::vector<std::pair<float, float>>{{110, 60}, {320, 60}, {530, 60}, {110, 170}, {320, 170}, {530, 170}}));
    // A new layout replaces the earlier one.
    boxnestlayout(2, 2);
    EXPECT_EQ(placed(), (std::vector<std::pair<float, float>>{{110, 60}, {320, 60}, {110, 170}, {320, 170}}));
    // No count places the first copy alone; copies past the plate edge are placed unchecked.
    boxnestlayout(0, 0);
    EXPECT_EQ(core.nestarrays.nplaced, 1);
    // The twentieth centre is at 110 + 19 x 210 = 4100.
    boxnestlayout(20, 1);
    EXPECT_EQ(core.nestarrays.nplaced, 20);
    EXPECT_GT(core.nestarrays.placex[20], 3000);
}

TEST_F(BoxLayout, ThePlacementCapacityStopsTheGridWithItsMessage) {
    // Nine copies are asked for where five are allowed: the five already placed stay.
    core.maxnested = 5;
    boxnestlayout(3, 3);
    EXPECT_EQ(core.nestarrays.nplaced, 5);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(headlessui().logged("Max  5 Parts")) << headlessui().log().back();
}

// Runs the whole command through boxnest(): the prompts use up the queued answers one after
// another, so these must stand in the order of the questions. The part comes from a DXF file
// written here, and the plate size is zeroed so that the first prompt has to offer a default.
class BoxNest : public PartFolder {
protected:
    std::string file;
    void SetUp() override {
        PartFolder::SetUp();
        settings.platelength = settings.platewidth = 0;
        file = root + "BLOCK.DXF";
        std::string s = "0\nSECTION\n2\nENTITIES\n";
        const char* pts[] = {"0", "0", "200", "0", "200", "100", "0", "100"};
        // One LINE for each side, from corner i to the next. The modulo wraps the last side back
        // to the first corner: for i = 3 it runs from 0,100 to 0,0 and closes the outline.
        for (int i = 0; i < 4; ++i)
            s += std::string("0\nLINE\n8\nCUT\n10\n") + pts[2 * i] + "\n20\n" + pts[2 * i + 1] + "\n11\n" + pts[(2 * i + 2) % 8] + "\n21\n" +
                 pts[(2 * i + 3) % 8] + "\n";
        s += "0\nENDSEC\n0\nEOF\n";
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the command reads it.
        std::ofstream(file, std::ios::binary) << s;
    }
    // Answers a two-number prompt after noting what it offered.
    static Answer pair(std::vector<std::string>& offered, double x, double y) {
        return Answer::withaction([&offered, x, y](Form& f) {
            // The cast is not checked, so this answer may only be queued where the two-number
            // prompt appears. offered is held by reference and must outlive the queued answer.
            auto& q = static_cast<QN12FORM&>(f);
            offered.push_back(q.Text1.text + "," + q.Text2.text);
            q.acceptanswer(Answer::withpoint(x, y));
        });
    }
};

TEST_F(BoxNest, TheDialogueLaysThePartOutAndAsksAgainAfterNo) {
    std::vector<std::string> offered;
    headlessui().queue({
        pair(offered, 0, 1500),      // a zero size is asked again
        pair(offered, 3000, 1500),
        Answer::withtext(file),
        Answer::withnumber(-250),    // a gap leaving no pitch is asked again
        Answer::withnumber(10),
        Answer::withnumber(10),
        pair(offered, -5, 3.7),      // 5 columns, 3 rows
        Answer::no(),
        pair(offered, 2, 2),
        Answer::cancel(),            // back to the layout
        Answer::cancel(),            // the array numbers: back to the plate size
        Answer::cancel(),            // the plate size ends the command
    });
    boxnest();
    // Two plate prompts and two layout prompts are noted; stopping here on fewer keeps the
    // indexing below within the vector.
    ASSERT_GE(offered.size(), 4u);
    EXPECT_EQ(offered[0], "3000.,2000.") << "no plate set: 3000 x 2000";
    EXPECT_EQ(offered[2], "14.,13.") << "the grid the plate holds";
    // The sign and the fraction are dropped before the numbers are offered again: -5 comes back as
    // 5 and 3.7 as 3.
    EXPECT_EQ(offered[3], "5.,3.") << "after No the numbers entered are the defaults";
    EXPECT_EQ(eng.partcount, 1);
    EXPECT_FLOAT_EQ(settings.platelength, 3000);
    EXPECT_FLOAT_EQ(settings.platewidth, 1500);
    EXPECT_FLOAT_EQ(nest.partspacing, 10);
    EXPECT_EQ(nest.curnest.ntorches, 1);
    EXPECT_EQ(nest.interactivemode, 1);
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_TRUE(headlessui().logged("FORM findfile")) << "the program's own open dialog asked";
}

TEST_F(BoxNest, InInchModeTheMissingPlateIsOfferedAsSixFeetByThreeInInches) {
    settings.inchinput = 1;
    settings.unitfactor = 25.4f;
    std::vector<std::string> offered;
    headlessui().queue({pair(offered, 96, 48), Answer::cancel()});
    boxnest();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], "72.,36.");
    // The size is held in millimetres, so 96 becomes 2438.4; the tolerance allows for float
    // storage.
    EXPECT_NEAR(settings.platelength, 96 * 25.4, 1e-2) << "the answer is taken in inches";
    EXPECT_NEAR(settings.platewidth, 48 * 25.4, 1e-2);
}

TEST_F(BoxNest, CancellingTheFileChoiceEndsTheCommand) {
    // Set to 1 so that a mode changed by the command and not put back on the cancel path would
    // show.
    settings.absoluteoutput = 1;
    std::vector<std::string> offered;
    headlessui().queue({pair(offered, 3000, 1500), Answer::cancel()});
    boxnest();
    EXPECT_EQ(eng.partcount, 0);
    EXPECT_EQ(settings.absoluteoutput, 1) << "the coordinate mode is given back";
    EXPECT_EQ(core.cancelflag, 0);
}

}  // namespace
}  // namespace cnc
