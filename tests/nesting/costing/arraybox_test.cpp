// The Array command's array in a box: copies fill only the box the operator drags from the
// part's corner, and a result turned down puts the plate back as it was before the box.
#include <gtest/gtest.h>

#include "graphics/gioroutines.h"
#include "nesting/loop/mainloop.h"
#include "nesting/engine/nestarray.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestrun.h"
#include "../nestviewfixture.h"
#include "ui/uistate.h"
#include "nesting/loop/loopstate.h"
#include "nesting/dialogs/nestjob.h"

namespace cnc {
namespace {

class ArrayInBox : public NestScreen {
protected:
    int part = 0;
    void SetUp() override {
        NestScreen::SetUp();
        initnestarrays(0);
        part = square(100);
        plate();
        view(0, 0, 1000, 700);
        setplotwindow();
        nest.partspacing = 10;
        nest.curplate = nest.nplates = 1;
        place(part, 100, 100);  // box 50..150
        const std::size_t r = static_cast<std::size_t>(part);
        nest.parttable.nreq[r] = static_cast<int16_t>(nest.parttable.nnested[r] + 30);
        nest.parttable.shapeclass[r] = 1;
        nest.curnest.curpart = 1;
        headlessui().reset();
    }
    nestplacementarrays& a() { return core.nestarrays; }
    Answer clickat(float x, float y) {
        const vector2 kept = core.penpos;
        core.penpos = {x, y};
        toscreen();
        core.penpos = kept;
        return Answer::click(gfx.ixpos, gfx.iypos);
    }
    // Every placement's box inside the box from (x0, y0) to (x1, y1).
    void allinside(float x0, float y0, float x1, float y1, const char* what) {
        for (int k = 1; k <= a().nplaced; ++k) {
            EXPECT_GE(a().xmin[k], x0 - 0.05f) << what << " " << k;
            EXPECT_GE(a().ymin[k], y0 - 0.05f) << what << " " << k;
            EXPECT_LE(a().xmax[k], x1 + 0.05f) << what << " " << k;
            EXPECT_LE(a().ymax[k], y1 + 0.05f) << what << " " << k;
        }
    }
};

TEST_F(ArrayInBox, CopiesStayInTheBoxAndATurnedDownBoxIsUndone) {
    const std::size_t r = static_cast<std::size_t>(part);
    const int16_t required = nest.parttable.nreq[r];
    // The first box, 40 to 520 by 40 to 380, is turned down; the second, to 410 by 160, kept.
    headlessui().queue({Answer::withchoice(6), clickat(520, 380), Answer::ok(), Answer::no(),
                        clickat(410, 160), Answer::ok(), Answer::yes()});
    arraycommand();
    EXPECT_EQ(eng.arraymode, 0);
    EXPECT_EQ(nestloop.lastarraytype, 6);
    // Pitch 110 from x 50: three columns of one row fit in 40..410 by 40..160.
    EXPECT_EQ(a().nplaced, 3);
    allinside(40, 40, 410, 160, "kept box");
    EXPECT_EQ(nest.parttable.nreq[r], required) << "the turned-down box's count went back with the plate";
    EXPECT_NEAR(eng.arraywindow[2], 410, 0.5);
    EXPECT_NEAR(eng.arraywindow[3], 160, 0.5);
}

TEST_F(ArrayInBox, TheBoxFillsFromThePartsCorner) {
    // Pitch 110 from the part's corner at 40 less the spacing: the copies that fit whole; with
    // two or fewer the part stays single.
    struct row {
        float x, y;
        int16_t want;
    };
    for (const row& r : {row{520, 380, 12}, row{410, 160, 3}, row{300, 160, 1}, row{150, 150, 1}}) {
        SetUp();
        headlessui().queue({Answer::withchoice(6), clickat(r.x, r.y), Answer::ok(), Answer::yes()});
        arraycommand();
        EXPECT_EQ(a().nplaced, r.want) << r.x << "," << r.y;
        allinside(40, 40, r.x, r.y, "box");
        EXPECT_NEAR(eng.arraywindow[0], 40, 0.5);
        EXPECT_NEAR(eng.arraywindow[1], 40, 0.5);
        TearDown();
    }
}

TEST_F(ArrayInBox, CancellingTheBoxLeavesThePlacement) {
    headlessui().queue({Answer::withchoice(6), Answer::cancel()});
    arraycommand();
    EXPECT_EQ(a().nplaced, 1);
    EXPECT_FLOAT_EQ(a().placex[1], 100);
    EXPECT_EQ(eng.arraymode, 0);
    EXPECT_EQ(core.cancelflag, 0);
}

}  // namespace
}  // namespace cnc
