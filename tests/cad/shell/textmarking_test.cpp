// Text Marking: adding texts, editing one or a window of them, moving, copying and deleting.
#include <string>

#include "tests/cad/constructfixture.h"
#include "cad/shell/cadmenus.h"
#include "cad/cadstate.h"
#include "cad/shell/fonts.h"
#include "cad/edit/selectwindow.h"
#include "core/corestate.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

// Drives textmarking with scripted answers: run queues the clicks, texts and choices, sets the
// pending item and starts the command, which takes the answers in order. Items 1 to 5 add, edit,
// move, copy and delete. Because the queue is strictly ordered, a question added to or dropped
// from the command shifts the answers after it, and expectended reports those left over. The last
// test skips the menu and calls selectwindow directly, with its window and filters set in the
// shared state.
class TextMarkingTest : public ConstructTest {
protected:
    void SetUp() override {
        ConstructTest::SetUp();
        cad.undosaved = cad.undopointer = 0;
        cad.undoring.clear();
        core.pointmode = 1;
        // A height of 0 means no text has been placed yet, which makes the first Add propose 30. A
        // value left by an earlier test would be proposed instead.
        core.textheight = 0;
        core.textangle = 0;
        cad.TEXTEDIT = TEXTEDITFORM();
    }
    void run(int16_t item, std::initializer_list<Answer> answers) {
        script(answers);
        core.pendingitem = item;
        textmarking();
    }
    // A text is a row of kind 3 with both ends on its insertion point. It reuses xc for the angle
    // in radians and yc for the height, so the row is made as a line of no length and then
    // converted.
    static int16_t text(float x, float y, const char* content, float height = 5, const char* layer = "") {
        const int16_t n = line(x, y, x, y, layer);
        row(n).kind = 3;
        row(n).text = content;
        row(n).xc = 0;
        row(n).yc = height;
        return n;
    }
    // The edit form answered with the values given; an empty content leaves the box as loaded.
    static Answer form(const std::string& content, const std::string& degrees, const std::string& size,
                       const std::string& layer = "") {
        // The cast is unchecked, so this answer must stand in the script exactly where the edit
        // form opens.
        return Answer::withaction([=](Form& f) {
            auto& t = static_cast<TEXTEDITFORM&>(f);
            if (!content.empty()) t.textcontent.text = content;
            t.textangle.text = degrees;
            t.textsize.text = size;
            if (!layer.empty()) t.cbolayertext.text = layer;
            t.ENTER();
        });
    }
    static Answer endpoint() { return Answer::cancel(); }
    void expectended() { EXPECT_EQ(headlessui().scriptleft(), 0u) << "the script was not used up"; }
};

TEST_F(TextMarkingTest, AddProposesThirtyFirstAndTheLastHeightAfter) {
    // Each text takes a click, its content, a choice, the angle and the height. Answer::ok accepts
    // the proposed height of the first text; for the second, num(0) is turned down and num(12)
    // taken. The cancels at the end leave the command.
    run(1, {clickat(10, 20), Answer::withtext("AB"), choice(1), num(0), Answer::ok(),
            clickat(40, 20), Answer::withtext("CD"), choice(1), num(90), num(0), num(12),
            Answer::cancel(), Answer::cancel(), Answer::cancel()});
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_EQ(row(1).kind, 3);
    EXPECT_EQ(row(1).text, "AB");
    EXPECT_POINT(row(1).x1, row(1).y1, 10, 20);
    EXPECT_FLOAT_EQ(row(1).yc, 30) << "the first text takes the proposed 30";
    EXPECT_EQ(row(2).text, "CD");
    // Angles are answered in degrees and stored in radians: 90 becomes 1.5707963.
    EXPECT_NEAR(row(2).xc, 1.5707963, 1e-5);
    EXPECT_FLOAT_EQ(row(2).yc, 12) << "a height of 0 is asked again";
    EXPECT_FLOAT_EQ(core.textheight, 12);
    expectended();
}

TEST_F(TextMarkingTest, AddCancelledAtAnyQuestionAddsNothing) {
    // This run gives up at the height, the next one already at the content. In both, the second
    // cancel leaves the command.
    run(1, {clickat(10, 20), Answer::withtext("AB"), choice(1), num(0), Answer::cancel(), Answer::cancel()});
    EXPECT_EQ(core.DWG1.NLS, 0);
    run(1, {clickat(10, 20), Answer::cancel(), Answer::cancel()});
    EXPECT_EQ(core.DWG1.NLS, 0);
    expectended();
}

TEST_F(TextMarkingTest, EditKeepsThePathNumberAndMakesTheTextTheLastEntity) {
    const int16_t n = text(0, 0, "OLD");
    // Path 4 is set by hand so the edited row can be seen to carry it over.
    row(n).path = 4;
    line(50, 50, 80, 50);
    run(2, {clickat(0, 0), form("NEW", "45", "8", "MARK"), Answer::yes(), Answer::cancel()});
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_EQ(row(1).kind, 1);
    // The text started in row 1 and the line in row 2. After the edit the line has moved up to row
    // 1 and the text sits at the end, so row numbers noted before an edit no longer hold.
    EXPECT_EQ(row(2).kind, 3);
    EXPECT_EQ(row(2).text, "NEW");
    EXPECT_EQ(row(2).path, 4);
    EXPECT_EQ(row(2).layer, "MARK");
    EXPECT_POINT(row(2).x1, row(2).y1, 0, 0);
    EXPECT_NEAR(row(2).xc, 0.78539816, 1e-5);
    EXPECT_FLOAT_EQ(row(2).yc, 8);
    expectended();
}

TEST_F(TextMarkingTest, EditAnsweredNoOrCancelledLeavesTheDrawingAsItWas) {
    text(0, 0, "OLD");
    line(50, 50, 80, 50);
    // A copy of the row, not a reference, so it still holds the old content after the command has
    // run.
    const auto before = core.DWG1.entities[1];
    run(2, {clickat(0, 0), form("NEW", "45", "8"), Answer::no(), Answer::cancel()});
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_EQ(row(1).text, before.text);
    EXPECT_EQ(row(1).kind, 3);
    // Here the form itself is cancelled, so the yes or no question never comes and one answer
    // fewer is queued.
    run(2, {clickat(0, 0), Answer::cancel(), Answer::cancel()});
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_EQ(row(1).text, "OLD");
    expectended();
}

TEST_F(TextMarkingTest, EditOfAWindowChangesOnlyAngleAndHeightOfTheTextsInIt) {
    text(10, 10, "ONE", 5, "A");
    text(30, 10, "TWO", 6, "A");
    // At (200,150) this text lies outside the window from (0,0) to (60,40), while the other two
    // lie inside.
    text(200, 150, "FAR", 7, "A");
    // Empty space opens the window at the click; its other corner follows.
    run(2, {clickat(0, 0), clickat(60, 40), form("", "30", "9", "OTHER"), Answer::yes(), Answer::cancel()});
    ASSERT_EQ(core.DWG1.NLS, 3);
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        EXPECT_NEAR(row(n).xc, 0.52359878, 1e-5);
        EXPECT_FLOAT_EQ(row(n).yc, 9);
        // The form was answered with layer OTHER, but for a window of texts that field is not
        // applied.
        EXPECT_EQ(row(n).layer, "A");
    }
    EXPECT_EQ(row(1).text, "ONE");
    // Unlike the edit of a single text, the rows keep their numbers and places here.
    EXPECT_POINT(row(2).x1, row(2).y1, 30, 10);
    EXPECT_FLOAT_EQ(row(3).yc, 7);
    EXPECT_FLOAT_EQ(row(3).xc, 0);
    expectended();
}

TEST_F(TextMarkingTest, MoveCopyAndDeletePickAgainOnEmptySpaceOrOtherEntities) {
    line(-50, -50, -20, -50);
    text(0, 0, "T", 5, "MARK");
    // The first click hits nothing and the second the middle of the line, so neither counts as a
    // pick. The third takes the text and the fourth is its new place.
    run(3, {clickat(100, 100), clickat(-35, -50), clickat(0, 0), clickat(20, 30), Answer::cancel(),
            Answer::cancel()});
    EXPECT_POINT(row(2).x1, row(2).y1, 20, 30);

    // One pick serves several copies: the text at (20,30) is placed at (60,30) and again at
    // (60,60), which takes the table from two rows to four.
    run(4, {clickat(20, 30), clickat(60, 30), clickat(60, 60), Answer::cancel(), Answer::cancel(), Answer::cancel(),
            Answer::cancel()});
    ASSERT_EQ(core.DWG1.NLS, 4);
    for (int n : {3, 4}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(row(n).kind, 3);
        EXPECT_EQ(row(n).text, "T");
        EXPECT_EQ(row(n).layer, "MARK");
        EXPECT_FLOAT_EQ(row(n).yc, 5);
    }
    EXPECT_POINT(row(4).x1, row(4).y1, 60, 60);

    headlessui().clearlog();
    run(5, {clickat(20, 30), clickat(60, 60), Answer::cancel(), Answer::cancel()});
    EXPECT_FALSE(logged("You will eliminate")) << "texts picked for Delete go without the count question";
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_EQ(row(1).kind, 1);
    // Rows 2 and 4 are gone, so the first copy moves up from row 3 to row 2.
    EXPECT_POINT(row(2).x1, row(2).y1, 60, 30);
    expectended();
}

TEST_F(TextMarkingTest, WindowSelectionTakesTheWantedKindsStrictlyInsideOrOutside) {
    line(0, 0, 10, 10);      // inside
    line(-20, 5, 30, 5);     // through the window, ends outside on both sides
    line(0, 0, -20, 0);      // one end on the edge
    text(5, 5, "X");
    circle(5, 5, 2);         // inside
    // The window is stored as low x, low y, high x, high y, here -1 to 11 both ways. The circle
    // spans 3 to 7 and fits; the third line has one end inside and the other at x = -20, which is
    // not enough.
    cad.pickwindow[0] = -1, cad.pickwindow[1] = -1, cad.pickwindow[2] = 11, cad.pickwindow[3] = 11;
    core.pickfilter = 0;
    selectwindow();
    EXPECT_EQ(cad.pickcount, 2) << "lines, arcs and points by default; the text is left";
    EXPECT_EQ(row(1).workmark, 1);
    EXPECT_EQ(row(4).workmark, 0);
    EXPECT_EQ(row(5).workmark, 1);
    EXPECT_EQ(core.pickfilter, 0);

    cad.pickwindow[0] = 0;  // the third line's end now lies on the edge
    // With this flag set, an entity counts when neither end is inside. Row 1 also starts on the
    // edge at (0,0), but its other end (10,10) is inside, so it is left out.
    cad.pickoutside = 1;
    core.pickfilter = 1;
    selectwindow();
    // The flag lives in the shared state, so it is put back at once and not after the checks.
    cad.pickoutside = 0;
    EXPECT_EQ(row(2).workmark, 1) << "both ends outside";
    EXPECT_EQ(row(3).workmark, 1) << "an end on the edge is not inside";
    EXPECT_EQ(row(1).workmark, 0);
    EXPECT_EQ(cad.pickcount, 2);
}

}  // namespace
}  // namespace cnc::testing
