// The orphan check and CAD Compress on small drawings, driven by scripted answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "cad/cad.h"
#include "cad/edit/cleanup.h"
#include "config/setup.h"
#include "core/arcfit.h"
#include "core/core.h"
#include "graphics/graphics.h"
#include "paths/paths.h"
#include "platform/headless/headless.h"
#include "tests/paths/pathfixture.h"
#include "ui/qn.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "config/programstate.h"

namespace cnc {
namespace {

// Builds small drawings, queues the answers to the coming questions and runs the orphan check or
// the compression on them, then compares the drawing, its paths and the log with the state before.
// Answers are used in the order queued, so each script mirrors the exact sequence of questions,
// and an empty script afterwards shows that no expected question was left out. The drawing is
// global state; tests that loop over cases reset it and call prepare again before each one.
// Compress adds a polygon of short lines to the same helpers.
class Cleanup : public PathTest {
protected:
    RecordingCanvas canvas;

    void SetUp() override {
        PathTest::SetUp();
        prepare();
    }
    void TearDown() override {
        // The canvas is a member of the fixture, so the global pointer to it has to be cleared
        // before the fixture is destroyed.
        setdrawingcanvas(nullptr);
        PathTest::TearDown();
    }
    // The CAD program's drawing window, 400 x 280 mm on 1000 x 700 pixels, and an empty drawing.
    void prepare() {
        canvas.resize(1000, 700);
        setdrawingcanvas(&canvas);
        for (int i = 1; i <= 15; ++i) settings.pencolours[i] = static_cast<int16_t>(i);
        gfx.devicewidth = 1000;
        gfx.deviceheight = 700;
        gfx.devicesizex = 400;
        gfx.devicesizey = 280;
        gfx.deviceaspect = 0.7f;
        core.cadmode = 1;
        smalldrawing(400);
        // The view is 400 wide (-50 to 350) and 280 high (-100 to 180), the same as the device
        // size in mm, so the drawing is shown 1:1 at 2.5 pixels per mm in both directions.
        core.viewwindow[0] = -50, core.viewwindow[1] = -100, core.viewwindow[2] = 350, core.viewwindow[3] = 180;
        setplotwindow();
        headlessui().clearlog();
    }
    static void script(std::initializer_list<Answer> answers) { headlessui().queue(answers); }
    // A part with a hole, a stray line beside it, a loose circle and a line inside the part.
    static void partwithdebris() {
        // The order of these calls fixes the entity numbers the tests rely on: the outline is 1 to
        // 4, the hole 5 to 8.
        looserectangle(0, 0, 100, 50);
        looserectangle(20, 10, 40, 30);
        line(200, 0, 250, 0);       // 9: outside every part
        circle(300, 0, 10);         // 10: a whole circle
        line(60, 20, 80, 20);       // 11: inside the part
    }
    // The part outline as the drawing's own path 1, with its box.
    static void outlinepath() {
        chain({1, 2, 3, 4}, 1, false);
        core.DWG1.pathcount = 1;
        core.DWG1.paths[1].process = 1;
        core.DWG1.paths[1].label = "OUTLINE";
        // Lower left corner first, then the upper right one, matching the outline drawn by
        // partwithdebris.
        const float box[4] = {0, 0, 100, 50};
        std::copy(box, box + 4, core.DWG1.paths[1].pathbox);
    }
    // The same entity, perhaps turned round, on the same path with the same links.
    static bool sameentity(const entityrecord& a, const entityrecord& b) {
        const bool same = a.kind == b.kind && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
        // Swapping the ends of an entity of kind 2 or -2 also flips the sign of its kind; other
        // kinds keep theirs. So kind 2 from P to Q equals kind -2 from Q to P, but not kind 2 from
        // Q to P.
        const bool turned = a.kind == (std::abs(b.kind) == 2 ? -b.kind : b.kind) && a.x1 == b.x2 && a.y1 == b.y2 && a.x2 == b.x1 && a.y2 == b.y1;
        // Path and links must agree whichever way round the entity lies. The erase mark is tested
        // on the first argument alone, so pass the entity after the command there.
        return (same || turned) && a.xc == b.xc && a.yc == b.yc && a.path == b.path && a.prev == b.prev && a.next == b.next &&
               a.erasemark == 0 && a.process == b.process;
    }
    static bool nothingmarked() {
        for (int i = 1; i <= core.DWG1.NLS; ++i)
            if (row(i).erasemark != 0) return false;
        return true;
    }
    // The sign of the path number is ignored, so a negative number beyond the count is found too.
    // With a count of 0 no entity may be on a path.
    static bool noentityonapathabove(int16_t count) {
        for (int i = 1; i <= core.DWG1.NLS; ++i)
            if (std::abs(row(i).path) > count) return false;
        return true;
    }
};

TEST_F(Cleanup, OrphansAreNumberedAndErasedOnYes) {
    partwithdebris();
    // The contour gap; the count of parts found; the erase question.
    script({Answer::withnumber(0.2), Answer::ok(), Answer::yes()});
    eraseorphans();
    EXPECT_TRUE(logged(" 1 Orphan cutting entities.  Erase"));
    ASSERT_EQ(core.DWG1.NLS, 10);
    // The stray line is looked for by its shape and start, not as number 9, because erasing can
    // give that number to another entity. No other line of this drawing starts at x = 200.
    for (int i = 1; i <= core.DWG1.NLS; ++i) EXPECT_FALSE(row(i).kind == 1 && row(i).x1 == 200) << i;
    EXPECT_EQ(core.DWG1.pathcount, 0);
    EXPECT_TRUE(noentityonapathabove(0));
    EXPECT_TRUE(nothingmarked());
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_TRUE(headlessui().scriptempty());
}

TEST_F(Cleanup, DeclineAndCancelLeaveTheDrawing) {
    struct declinecase {
        const char* name;
        std::vector<Answer> answers;
        bool asked;  // the erase question came
    };
    const std::vector<declinecase> cases = {
        {"cancel of the contour gap", {Answer::cancel()}, false},
        {"No to the erase question", {Answer::withnumber(0.2), Answer::ok(), Answer::no()}, true},
        {"Cancel of the erase question", {Answer::withnumber(0.2), Answer::ok(), Answer::cancel()}, true},
    };
    for (const declinecase& c : cases) {
        resetprogramstate();
        prepare();
        partwithdebris();
        outlinepath();
        const drawingrecord before = core.DWG1;
        headlessui().clearlog();
        for (const Answer& a : c.answers) headlessui().queue(a);
        eraseorphans();
        EXPECT_EQ(logged("Orphan cutting entities"), c.asked) << c.name;
        // A cancel at the first question comes before any chaining, so the whole record must be
        // identical. Once the erase question has been asked, entities may have been turned, and
        // the looser comparison is needed.
        if (!c.asked) {
            EXPECT_EQ(core.DWG1, before) << c.name;
        } else {
            // Chaining may turn a loose entity round; nothing else changes.
            ASSERT_EQ(core.DWG1.NLS, before.NLS) << c.name;
            for (int i = 1; i <= core.DWG1.NLS; ++i) EXPECT_TRUE(sameentity(row(i), before.entities[i])) << c.name << " " << i;
            EXPECT_EQ(core.DWG1.pathcount, 1) << c.name;
            EXPECT_EQ(core.DWG1.paths, before.paths) << c.name;
        }
        // The flag is cleared even after a Cancel, so it cannot end the next command as well.
        EXPECT_EQ(core.cancelflag, 0) << c.name;
        EXPECT_TRUE(headlessui().scriptempty()) << c.name;
    }
}

TEST_F(Cleanup, OwnPathsSurviveTheErase) {
    partwithdebris();
    outlinepath();
    const pathrecord own = core.DWG1.paths[1];
    // Identification needs path numbers of its own while path 1 is in use. Afterwards those must
    // be gone and path 1 untouched; its members 1 to 4 come before the erased entity 9 and keep
    // their numbers.
    script({Answer::withnumber(0.2), Answer::ok(), Answer::yes()});
    eraseorphans();
    EXPECT_TRUE(logged(" 1 Orphan cutting entities.  Erase"));
    ASSERT_EQ(core.DWG1.NLS, 10);
    EXPECT_EQ(core.DWG1.pathcount, 1);
    EXPECT_EQ(core.DWG1.paths[1], own);
    EXPECT_EQ(members(1), (std::vector<int16_t>{1, 2, 3, 4}));
    EXPECT_TRUE(noentityonapathabove(1));
    EXPECT_TRUE(nothingmarked());
}

TEST_F(Cleanup, NothingToFindAsksOnlyTheGap) {
    struct emptycase {
        const char* name;
        void (*draw)();
        std::vector<Answer> answers;
    };
    // The first drawing yields no path, so the command ends after the gap without reporting a
    // count. The second has parts to count, which takes one more OK, but no orphan to ask about.
    const std::vector<emptycase> cases = {
        {"no path after identification", [] { add(3, 0, 0, 0, 0); }, {Answer::withnumber(0.2)}},
        {"only whole circles and closed parts", [] { circle(0, 0, 5), looserectangle(20, 0, 40, 10); }, {Answer::withnumber(0.2), Answer::ok()}},
    };
    for (const emptycase& c : cases) {
        resetprogramstate();
        prepare();
        c.draw();
        const int16_t count = core.DWG1.NLS;
        headlessui().clearlog();
        for (const Answer& a : c.answers) headlessui().queue(a);
        eraseorphans();
        EXPECT_FALSE(logged("Orphan")) << c.name;
        EXPECT_EQ(core.DWG1.NLS, count) << c.name;
        EXPECT_EQ(core.DWG1.pathcount, 0) << c.name;
        EXPECT_TRUE(noentityonapathabove(0)) << c.name;
        EXPECT_TRUE(headlessui().scriptempty()) << c.name;
    }
}

// ---------------------------------------------------------------- CAD Compress

class Compress : public Cleanup {
protected:
    // A closed polygon of n lines round a circle of radius r about (cx, 0).
    static void polygon(float cx, float r, int n) {
        for (int k = 0; k < n; ++k) {
            // The end of one side is computed with the same expression as the start of the next,
            // so neighbours meet exactly; the last side closes on the first to within rounding.
            // With r = 50 and n = 72 a side is about 4.36 long, and the circle bulges about 0.05
            // beyond it.
            const double a = 2 * kPi * k / n, b = 2 * kPi * (k + 1) / n;
            line(static_cast<float>(cx + r * std::cos(a)), static_cast<float>(r * std::sin(a)), static_cast<float>(cx + r * std::cos(b)),
                 static_cast<float>(r * std::sin(b)));
        }
    }
};

TEST_F(Compress, QuietRunReplacesShortLinesByArcs) {
    polygon(0, 50, 72);
    looserectangle(200, 0, 300, 50);
    // The sides of about 4.36 are under this limit, the rectangle's 50 and 100 are over it. The
    // four rectangle lines therefore stay, and with at least one arc for the polygon the count
    // cannot fall below 5.
    core.fitmaxlength = 10;
    pth.quietflag = 1;
    cadclean();
    EXPECT_LT(core.DWG1.NLS, 20);
    EXPECT_GE(core.DWG1.NLS, 5);
    EXPECT_EQ(core.DWG1.pathcount, 0);
    EXPECT_TRUE(noentityonapathabove(0));
    EXPECT_TRUE(headlessui().scriptempty());
    EXPECT_FALSE(logged("Entities eliminated"));
}

TEST_F(Compress, OfferedLengthFollowsTheMeanLine) {
    struct meancase {
        float length;    // of every line of a long zigzag
        float offered;
    };
    // The factor is not constant: 37.5 is offered ten times its length, 375, while 2 is offered 5
    // and 250 is offered 1000.
    const std::vector<meancase> cases = {{2, 5}, {37.5f, 375}, {250, 1000}};
    for (const meancase& c : cases) {
        resetprogramstate();
        prepare();
        // Ten equal lines laid end to end, so the mean length is exactly the length of the case.
        for (int k = 0; k < 10; ++k) line(0, k * c.length, 0, (k + 1) * c.length);
        headlessui().clearlog();
        // CAD Clean No; accept the offered length; cancel the divergence.
        script({Answer::no(), Answer::ok(), Answer::cancel()});
        cadclean();
        // The accepted length is stored at once and stays, although the following question is
        // cancelled.
        EXPECT_FLOAT_EQ(core.fitmaxlength, c.offered) << c.length;
        EXPECT_TRUE(headlessui().scriptempty()) << c.length;
    }
}

TEST_F(Compress, ZeroLengthAsksAgain) {
    polygon(0, 50, 72);
    // Zero is refused and the same question comes again. Were it accepted, 12 would answer the
    // divergence and the stored length would not be 12.
    script({Answer::no(), Answer::withnumber(0), Answer::withnumber(12), Answer::cancel()});
    cadclean();
    EXPECT_FLOAT_EQ(core.fitmaxlength, 12);
    EXPECT_TRUE(headlessui().scriptempty());
}

TEST_F(Compress, NothingToReplaceLeavesTheDrawing) {
    looserectangle(0, 0, 100, 50);
    const drawingrecord before = core.DWG1;
    // Every side is longer than the limit of 20, so there is no candidate for an arc, and no
    // question about keeping the result follows.
    script({Answer::no(), Answer::withnumber(20), Answer::withnumber(0.1), Answer::no(), Answer::ok()});
    cadclean();
    EXPECT_TRUE(logged("No compression"));
    EXPECT_EQ(core.DWG1.NLS, before.NLS);
    for (int i = 1; i <= core.DWG1.NLS; ++i) EXPECT_EQ(row(i).x1, before.entities[i].x1) << i;
    EXPECT_EQ(core.DWG1.pathcount, 0);
}

TEST_F(Compress, ResultKeptOrUndone) {
    struct choicecase {
        const char* name;
        int choice;  // Yes 1, No 2
        bool kept;
    };
    const std::vector<choicecase> cases = {{"Yes keeps", 1, true}, {"No undoes", 2, false}};
    for (const choicecase& c : cases) {
        resetprogramstate();
        prepare();
        polygon(0, 50, 72);
        headlessui().clearlog();
        script({Answer::no(), Answer::withnumber(10), Answer::withnumber(0.2), Answer::no(), Answer::ok(), Answer::no(),
                Answer::withchoice(c.choice)});
        cadclean();
        // The text is matched only up to the count before compression, because the rest depends on
        // how many arcs the fit produces.
        EXPECT_TRUE(logged("Entities eliminated from  72 or ")) << c.name;
        EXPECT_EQ(core.DWG1.NLS < 72, c.kept) << c.name;
        EXPECT_EQ(core.DWG1.NLS == 72, !c.kept) << c.name;
        // The copy kept for undoing is emptied whichever answer is given, so no old drawing
        // lingers there.
        EXPECT_EQ(cad.savedrawing.NLS, 0) << c.name;
        EXPECT_EQ(core.cancelflag, 0) << c.name;
    }
}

TEST_F(Compress, OverlayLeavesThePathNumbers) {
    polygon(0, 50, 72);
    looserectangle(200, 0, 300, 50);
    // The polygon took numbers 1 to 72, so the rectangle is 73 to 76.
    chain({73, 74, 75, 76}, 1, true);
    core.DWG1.pathcount = 1;
    core.DWG1.paths[1].process = 3;
    // Compress; look at the overlay (Escape ends it) and keep the result.
    script({Answer::no(), Answer::withnumber(10), Answer::withnumber(0.2), Answer::no(), Answer::ok(), Answer::yes(),
            Answer::withkey(27), Answer::withchoice(1)});
    cadclean();
    EXPECT_TRUE(headlessui().scriptempty());
    EXPECT_LT(core.DWG1.NLS, 72);
    EXPECT_EQ(core.DWG1.pathcount, 1);
    EXPECT_EQ(core.DWG1.paths[1].process, 3);
    // Compression changes the entity numbers, so the path values are collected instead. Exactly
    // four ones mean that the rectangle kept its path and that no arc or leftover line was given a
    // path number.
    std::vector<int16_t> onpath;
    for (int i = 1; i <= core.DWG1.NLS; ++i)
        if (row(i).path != 0) onpath.push_back(row(i).path);
    EXPECT_EQ(onpath, (std::vector<int16_t>{1, 1, 1, 1}));
}

TEST_F(Compress, RetryStartsAgainFromTheDrawingBefore) {
    polygon(0, 50, 72);
    // Choice 3 starts the questions again at the length; the first No is not asked for a second
    // time.
    script({Answer::no(), Answer::withnumber(10), Answer::withnumber(0.2), Answer::no(), Answer::ok(), Answer::no(),
            Answer::withchoice(3),
            Answer::withnumber(10), Answer::withnumber(0.2), Answer::no(), Answer::ok(), Answer::no(), Answer::withchoice(1)});
    cadclean();
    EXPECT_TRUE(headlessui().scriptempty());
    int reports = 0;
    // The matching lines are counted because logged only tells whether there is one. Both must say
    // 72: a retry working on the compressed drawing would report a smaller number the second time.
    for (const std::string& line : headlessui().log()) reports += line.find("Entities eliminated from  72 or ") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reports, 2);
    EXPECT_LT(core.DWG1.NLS, 72);
}

}  // namespace
}  // namespace cnc
