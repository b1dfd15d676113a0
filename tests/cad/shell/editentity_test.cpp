// Edit Entity: line ends moved by length, point or entity; arcs by radius, length, closing and
// the complementary arc.
#include <cmath>
#include <string>

#include "tests/cad/constructfixture.h"
#include "cad/cadstate.h"
#include "cad/shell/utilities.h"
#include "core/corestate.h"

namespace cnc::testing {
namespace {

class EditEntityTest : public ConstructTest {
protected:
    // The undo ring and the remembered line and arc choices are globals, so they are reset here to
    // keep one test's edits from reaching the next.
    void SetUp() override {
        ConstructTest::SetUp();
        cad.undosaved = cad.undopointer = 0;
        cad.undoring.clear();
        cad.editlinechoice = cad.editarcchoice = 0;
        core.pointmode = 2;
    }
    static void run(std::initializer_list<Answer> answers) {
        script(answers);
        editentity();
    }
    // Answers left over mean the command stopped asking earlier than the test expects, even if the
    // geometry came out right.
    void expectended() { EXPECT_EQ(headlessui().scriptleft(), 0u) << "the script was not used up"; }
};

// The end farther from the pick is the fixed one. A pick at 20 keeps x = 100 and sends the start
// to 100 - 200 = -100; a pick at 80 with length -50 keeps x = 0 and sends the end to -50. At
// exactly half way the start is kept.
TEST_F(EditEntityTest, ANewLengthMovesTheEndNearerThePick) {
    struct lengthcase {
        const char* name;
        float pickx, length;
        float x1, x2;  // the line after, along y = 0
    } const cases[] = {
        {"nearer the start, twice as long", 20, 200, -100, 100},
        {"at the middle the end moves", 50, 50, 0, 50},
        {"negative through the fixed end", 80, -50, 0, -50},
    };
    for (const lengthcase& c : cases) {
        SCOPED_TRACE(c.name);
        // The checks read row 1 on every pass, so each case must begin with its line as the first
        // entity.
        tablesize(60);
        line(0, 0, 100, 0);
        run({choice(2), clickat(c.pickx, 0), choice(2), num(c.length), Answer::cancel()});
        EXPECT_POINT(row(1).x1, row(1).y1, c.x1, 0);
        EXPECT_POINT(row(1).x2, row(1).y2, c.x2, 0);
        expectended();
    }
}

TEST_F(EditEntityTest, ALineEndGoesToAPointOrOntoAnotherEntity) {
    line(0, 0, 100, 0);
    line(150, -50, 150, 50);
    run({choice(1), clickat(90, 0), choice(1), pt(90, 30), Answer::cancel()});
    EXPECT_POINT(row(1).x1, row(1).y1, 0, 0);
    EXPECT_POINT(row(1).x2, row(1).y2, 90, 30);
    // The start, nearer the pick, goes to where the line's extension meets the other line.
    run({choice(1), clickat(9, 3), choice(3), clickat(150, 20), Answer::cancel()});
    // The edited line now runs from (0,0) to (90,30), a slope of 1/3, so at x = 150 it reaches y =
    // 50, just the upper end of the other line.
    EXPECT_POINT(row(1).x1, row(1).y1, 150, 50);
    EXPECT_POINT(row(1).x2, row(1).y2, 90, 30);
    EXPECT_EQ(cad.editlinechoice, 3);
    expectended();
}

TEST_F(EditEntityTest, ArcEditions) {
    arc(10, 0, 0, 10, 0, 0);  // quarter, radius 10
    // The first pick is the middle of the quarter arc. After the swap the arc covers the other
    // three quarters, so the second pick has to be on that side, at (0,-10).
    run({choice(3), clickat(7.0710678f, 7.0710678f), choice(5), clickat(0, -10), choice(5), Answer::cancel()});
    EXPECT_EQ(row(1).kind, 2) << "the complementary arc twice is the first arc";
    run({choice(3), clickat(7.0710678f, 7.0710678f), choice(1), num(20), Answer::cancel()});
    EXPECT_POINT(row(1).x1, row(1).y1, 20, 0);
    EXPECT_POINT(row(1).x2, row(1).y2, 0, 20);
    // The picks move out with the radius: 20 at 45 degrees is 14.142. A full circle of radius 20
    // is about 125.7 long, so 200 cannot fit and the end stays put.
    run({choice(3), clickat(14.142136f, 14.142136f), choice(3), num(200), Answer::cancel()});
    EXPECT_TRUE(logged("Too long"));
    EXPECT_POINT(row(1).x2, row(1).y2, 0, 20);
    run({choice(3), clickat(14.142136f, 14.142136f), choice(4), Answer::cancel()});
    EXPECT_POINT(row(1).x1, row(1).y1, 20, 0);
    // Closing brings the end round to the start, with the centre and radius unchanged.
    EXPECT_POINT(row(1).x2, row(1).y2, 20, 0);
    EXPECT_POINT(row(1).xc, row(1).yc, 0, 0);
    expectended();
}

TEST_F(EditEntityTest, AnEmptyDrawingIsRefused) {
    // With no answers queued, the refusal has to come before the command asks for anything.
    run({});
    EXPECT_TRUE(logged("No entities"));
}

}  // namespace
}  // namespace cnc::testing
