// The nest position dialog driven headless: the placement shown in NC units, moves and turns
// applied at once, the cutting-order change, and Cancel restoring place, turn and order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "config/settings.h"
#include "core/corestate.h"
#include "core/numbers.h"
#include "graphics/graphicsstate.h"
#include "nesting/dialogs/nestdialogs.h"
#include "../nestfixture.h"
#include "nesting/neststate.h"
#include "platform/headless/headless.h"

namespace cnc {
namespace {

constexpr float pi = 3.14159265f;

// Four copies of part 1 lie in a row at x 100, 200, 300 and 400, all at y 50. Placement 2 is the
// current one and the only one turned and flipped, so a dialog that reads the wrong row shows up
// in the expected values.
class NestPosition : public PartStore {
protected:
    posdataform& form = posdatadialog();
    nestplacementarrays& a = core.nestarrays;
    void SetUp() override {
        PartStore::SetUp();
        settings.inchinput = 0;
        gfx.ncunit = 1;
        nest.parttable.partfile[1] = "C:\\PARTS\\BRACKET.CAM";
        a.nplaced = 4;
        for (int16_t p = 1; p <= 4; ++p) {
            a.partno[p] = 1;
            a.placex[p] = 100.0f * p;
            a.placey[p] = 50;
            a.angle[p] = 0;
            a.seqno[p] = p;
            a.cutorder[p] = p;
            a.flip[p] = 0;
        }
        // Angles are held in radians while the dialog shows and takes degrees, so pi / 2 here is
        // the "90" the tests expect.
        a.angle[2] = pi / 2;
        a.flip[2] = 3;
        nest.curnest.curpart = 2;
    }
    // Element i is the cutting number of placement i + 1, not the placement cut at that turn: {1,
    // 4, 2, 3} says that placement 2 is cut last.
    std::vector<int16_t> sequence() {
        std::vector<int16_t> s;
        for (int16_t p = 1; p <= a.nplaced; ++p) s.push_back(a.seqno[p]);
        return s;
    }
};

TEST_F(NestPosition, OpeningShowsThePlacement) {
    form.load();
    EXPECT_EQ(form.caption, "Nest Position");
    EXPECT_DOUBLE_EQ(val(form.xposval[0].text), 200);
    EXPECT_DOUBLE_EQ(val(form.xposval[1].text), 50);
    // The placement's own angle leads the list, followed by the four fixed ones, which is why 90
    // occurs twice.
    EXPECT_EQ(form.rotanglepos.choices, (std::vector<std::string>{"90", "0", "90", "180", "270"}));
    EXPECT_EQ(form.rotanglepos.text, "90");
    EXPECT_EQ(form.Text1.text, "2");
    EXPECT_EQ(form.xpos[10].caption, "4");
    EXPECT_EQ(form.xpos[7].caption, "C:\\PARTS\\BRACKET.CAM");
    EXPECT_EQ(form.Text2.text, "X & Y");
    EXPECT_EQ(form.xpos[4].caption, "mm");
}

TEST_F(NestPosition, FlipTexts) {
    // A flip of 7 stands for values outside 0 to 3, which read as no flip.
    const std::pair<int16_t, const char*> cases[] = {{0, "None"}, {1, "X"}, {2, "Y"}, {3, "X & Y"}, {7, "None"}};
    for (const auto& [flip, text] : cases) {
        a.flip[2] = flip;
        form.load();
        EXPECT_EQ(form.Text2.text, text) << flip;
    }
}

TEST_F(NestPosition, InchNcProgramsShowPositionsInInches) {
    gfx.ncunit = 25.4f;
    a.placex[2] = 254;
    form.load();
    EXPECT_DOUBLE_EQ(val(form.xposval[0].text), 10);
    form.xposval[0].text = "20";
    form.apply();
    EXPECT_NEAR(a.placex[2], 508, 1e-3);
    // An NC unit below 1 counts as 1.
    gfx.ncunit = 0;
    form.load();
    EXPECT_DOUBLE_EQ(val(form.xposval[0].text), 508);
}

TEST_F(NestPosition, ApplyMovesAndTurnsAtOnce) {
    form.load();
    form.rotanglepos.text = "180";
    form.xposval[1].text = "75.5";
    // The x box was not touched, so applying writes its loaded 200 back unchanged.
    form.apply();
    EXPECT_FLOAT_EQ(a.placex[2], 200);
    EXPECT_FLOAT_EQ(a.placey[2], 75.5f);
    EXPECT_NEAR(a.angle[2], pi, 1e-5);
    // A typed angle, none of the list's.
    form.rotanglepos.text = "45";
    form.apply();
    EXPECT_NEAR(a.angle[2], pi / 4, 1e-5);
}

TEST_F(NestPosition, SequenceOutsideThePlacementsPutsTheOldNumberBack) {
    form.load();
    // With four placements the valid numbers are 1 to 4; 0 and 5 are the nearest misses on either
    // side, and 99999 does not fit 16 bits.
    for (const char* typed : {"0", "5", "abc", "99999", "-1"}) {
        SCOPED_TRACE(typed);
        form.Text1.settext(typed);
        EXPECT_EQ(form.Text1.text, "2");
        EXPECT_EQ(sequence(), (std::vector<int16_t>{1, 2, 3, 4}));
    }
    // The order changes as the text is set, without apply(): placement 2 goes from 2 to 4, and
    // those numbered 3 and 4 each move down one.
    form.Text1.settext("4");
    EXPECT_EQ(sequence(), (std::vector<int16_t>{1, 4, 2, 3}));
}

TEST_F(NestPosition, CancelRestoresPlaceTurnAndTheWholeOrder) {
    form.load();
    form.xposval[0].text = "900";
    form.rotanglepos.text = "0";
    form.apply();
    // Two moves in a row: {1, 2, 3, 4} becomes {1, 4, 2, 3}, then {2, 1, 3, 4}. Putting back only
    // placement 2's old number would give {2, 2, 3, 4}, so Cancel has to restore the whole list.
    form.Text1.settext("4");
    form.Text1.settext("1");
    EXPECT_EQ(sequence(), (std::vector<int16_t>{2, 1, 3, 4}));
    form.cancelclick();
    EXPECT_FLOAT_EQ(a.placex[2], 200);
    EXPECT_NEAR(a.angle[2], pi / 2, 1e-5);
    EXPECT_EQ(sequence(), (std::vector<int16_t>{1, 2, 3, 4})) << "no number twice";
    for (int16_t k = 1; k <= 4; ++k) EXPECT_EQ(a.cutorder[k], k);
    EXPECT_FALSE(form.visible);
}

TEST_F(NestPosition, NoPartsNestedReportsAndCloses) {
    // Only the count drops to zero; the arrays keep their values, so placex[1] can show that
    // apply() wrote nothing there.
    a.nplaced = 0;
    form.visible = true;
    form.load();
    EXPECT_TRUE(headlessui().logged("No parts nested"));
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(form.closing);
    form.visible = true;
    form.positiongotfocus();
    EXPECT_FALSE(form.visible);
    form.apply();  // nothing to move
    EXPECT_FLOAT_EQ(a.placex[1], 100);
}

}  // namespace
}  // namespace cnc
