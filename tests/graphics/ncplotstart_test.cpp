// The start of an NC plot and the nest display's block route: the program's plate drawn under
// its moves, the path started at the plate corner on the controls that start there, the moves
// of the nest display taken from the plot state store, and a redraw giving way to a drag.
#include <string>
#include <vector>

#include "graphics/ncplotfile.h"
#include "graphics/plotfile.h"
#include "nctools/ncprogram.h"
#include "nctools/nctoolsroutines.h"
#include "screenfixture.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"

namespace cnc::testing {
namespace {

// The taps are plain function pointers without captures, so they reach the running fixture's list
// through this pointer. It is null between tests, and notecode() then records nothing.
std::vector<int16_t>* codes = nullptr;
// Hooked in as gfx.giotap; it notes core.giocode at each call, so a test can count the drawing
// codes of a pass.
void notecode() {
    if (codes) codes->push_back(core.giocode);
}

// One move as the tap saw it: kind is core.LT (1 or 2), by is core.preg at that moment.
struct move {
    int16_t kind;
    vector2 by;
};
std::vector<move>* moves = nullptr;
void notemove() {
    // Moves with another LT are left out, so the size of the list is the number of LT 1 and LT 2
    // moves. The registers are copied because the next block overwrites them.
    if (moves && (core.LT == 1 || core.LT == 2)) moves->push_back({core.LT, core.preg});
}

int count(const std::vector<int16_t>& v, int16_t code) {
    int n = 0;
    for (int16_t c : v) n += c == code;
    return n;
}

// Runs as the plotting program (plotmode 1, not CAD, not nesting) with control 2. Tests that need
// another mode switch it themselves after SetUp and put it back.
class NcPlotStart : public ScreenTest {
protected:
    std::vector<int16_t> seen;
    std::vector<move> drawn;
    void SetUp() override {
        ScreenTest::SetUp();
        headlessui().reset();
        core.cadmode = 0;
        core.plotmode = 1;
        core.nestmode = 0;
        settings.currentcontrol = 2;
        settings.ncunitsper = 1;
        view(-10, -10, 1100, 600);
        // The lists are hooked up before the taps are installed, and after the base SetUp, so what
        // that may draw is not in them.
        codes = &seen;
        moves = &drawn;
        gfx.giotap = notecode;
        nctools.plotncmovetap = notemove;
    }
    void TearDown() override {
        // The taps come out first: the lists they write to are members and end with the fixture,
        // while gfx and nctools are global and live on.
        gfx.giotap = nullptr;
        nctools.plotncmovetap = nullptr;
        codes = nullptr;
        moves = nullptr;
        neststor(6, 0);
        ScreenTest::TearDown();
    }
};

TEST_F(NcPlotStart, TheProgramsPlateIsDrawnUnderItsMoves) {
    // initialised expects code 12 at least once. plate expects four or more codes 2, one for each
    // side of the outline. The row where the editor keeps its picture shows that the first can
    // happen without the second.
    struct row {
        const char* what;
        int16_t ncnestflag;
        float length, width;
        int16_t submode, keep, nestdisplay;
        bool initialised, plate;
    } rows[] = {
        {"a plate of 1000 x 500", 1, 1000, 500, 0, 0, 0, true, true},
        {"no plate in the program", 0, 1000, 500, 0, 0, 0, false, false},
        {"a plate without width", 1, 1000, 0, 0, 0, 0, true, false},
        {"inside a sub-command of the nest display", 1, 1000, 500, 2, 0, 0, false, false},
        {"the editor keeps its picture", 1, 1000, 500, 0, 1, 0, true, false},
        {"the nest display draws its own plate", 1, 1000, 500, 0, 0, 1, false, false},
    };
    for (const row& r : rows) {
        seen.clear();
        gfx.ncnestflag = r.ncnestflag;
        nest.curnest.platelength = r.length;
        nest.curnest.platewidth = r.width;
        nest.submode = r.submode;
        nctools.editorkeepflag = r.keep;
        gfx.nestplot = r.nestdisplay;
        core.penpos = {};
        plotstartsequence();
        EXPECT_EQ(count(seen, 12) > 0, r.initialised) << r.what;
        // The plate's outline is drawn; the picture is then not cleared over it.
        EXPECT_EQ(count(seen, 2) >= 4, r.plate) << r.what;
        // Code 18 is checked for rows with a plate alone, as the others make no promise about it.
        if (r.plate) {
            EXPECT_EQ(count(seen, 18), 0) << r.what;
        }
        // Holds in the first row too: drawing the program's plate here does not set the nest's own
        // mark for a drawn plate.
        EXPECT_EQ(nest.platedrawn, 0) << r.what;
    }
    // These are globals that the fixture's own SetUp does not set, so values left here would reach
    // the next test.
    gfx.ncnestflag = 0;
    gfx.nestplot = 0;
    nest.submode = 0;
    nctools.editorkeepflag = 0;
    nest.curnest.platelength = nest.curnest.platewidth = 0;
}

// The CAD program's own plate, from its plate size, is drawn under the moves; the nest's
// current plate is left as it was.
TEST_F(NcPlotStart, TheCadProgramDrawsItsOwnPlate) {
    struct row {
        const char* what;
        float length, width;
        bool initialised, plate;
    } rows[] = {
        {"a plate of 1000 x 500", 1000, 500, true, true},
        {"a plate without width", 1000, 0, true, false},
        {"no plate", 0, 0, false, false},
    };
    core.cadmode = 1;
    for (const row& r : rows) {
        seen.clear();
        settings.platelength = r.length;
        settings.platewidth = r.width;
        // 7 by 0 is a size no row uses. If the start copied the CAD plate into the nest, the 7
        // would change; if it drew from the nest, the first row would lack its outline, since a
        // plate without width has none.
        nest.curnest.platelength = 7;
        nest.curnest.platewidth = 0;
        core.penpos = {};
        plotstartsequence();
        // The flag follows the length alone: 1000 x 0 gives 1 but no outline. It is not reset
        // between rows, so the last row starts with the 1 of the row before and also proves that
        // the start clears it.
        EXPECT_EQ(gfx.ncnestflag, r.length > 0 ? 1 : 0) << r.what;
        EXPECT_EQ(count(seen, 12) > 0, r.initialised) << r.what;
        EXPECT_EQ(count(seen, 2) >= 4, r.plate) << r.what;
        EXPECT_FLOAT_EQ(nest.curnest.platelength, 7) << r.what;
        EXPECT_FLOAT_EQ(nest.curnest.platewidth, 0) << r.what;
    }
    core.cadmode = 0;
    gfx.ncnestflag = 0;
    settings.platelength = settings.platewidth = 0;
    nest.curnest.platelength = 0;
}

TEST_F(NcPlotStart, ControlFortyStartsAtThePlateCorner) {
    nest.nestinglength = 1000;
    nest.nestingwidth = 500;
    settings.neststartcorner = 2;
    // The same plate and corner setting are used for both controls, so the control number alone
    // makes the difference. Corner 2 of 1000 x 500 is (1000, 0), the far end in x.
    for (int16_t control : {int16_t{2}, int16_t{40}}) {
        settings.currentcontrol = control;
        // (7, 7) is no corner of the plate, so a pen left alone can be told from one put at a
        // corner. It is set again in each pass because the start may move it.
        core.penpos = {7, 7};
        plotstartsequence();
        const vector2 expected = control == 40 ? vector2{1000, 0} : vector2{7, 7};
        EXPECT_FLOAT_EQ(gfx.lastpenpos.x, expected.x) << control;
        EXPECT_FLOAT_EQ(gfx.lastpenpos.y, expected.y) << control;
    }
}

// The nest display's blocks: stored lines that no interpreter could read, each with the move
// the reader kept for it.
class NestRoute : public NcPlotStart {
protected:
    // Fills the line store and the plot state store with blocks 1 to `blocks` and sets the
    // registers for a pass over them. It can be called again within a test, as the drag rows do.
    void store(int blocks) {
        std::string text;
        int32_t n = 0, m = 0;
        int16_t status = 0;
        storeline(4, text, n, m, status);
        neststor(6, 0);
        for (int k = 1; k <= blocks; ++k) {
            // "#1", "#2" and so on are no NC words, so a pass that read the texts instead of the
            // stored moves would show up in errorcount.
            text = "#" + std::to_string(k);
            n = k;
            storeline(1, text, n, m, status);
            // The x value is the block number, which lets a test tell from a drawn move which
            // block it came from.
            core.preg = {static_cast<float>(k), 0};
            core.qreg = {0, static_cast<float>(k)};
            // Even blocks are stored with kind 5 and odd ones with 2; the route test expects them
            // back as LT 2 and LT 1. Block 3 thus gives kind 1 with x 3, block 4 kind 2 with x 4.
            nc.movekind = static_cast<int16_t>(k % 2 == 0 ? 5 : 2);
            core.ic = 1;
            nc.currentprocess = 1;
            neststor(1, k);
        }
        gfx.blockoffset = 0;
        gfx.blockcount = blocks;
        nctools.plotsource = 1;
        core.penpos = nctools.lastpos = {};
        // Cleared last, so that an error counted afterwards belongs to the pass.
        ncread.ncr.errorcount = 0;
    }
};

TEST_F(NestRoute, MovesComeFromThePlotStateStore) {
    store(4);
    gfx.nestplot = 1;
    plotpass(0);
    gfx.nestplot = 0;
    // An assertion, because the loop below indexes the list up to element 3.
    ASSERT_EQ(drawn.size(), 4u);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(drawn[static_cast<std::size_t>(k - 1)].kind, k % 2 == 0 ? 2 : 1) << k;
        EXPECT_FLOAT_EQ(drawn[static_cast<std::size_t>(k - 1)].by.x, static_cast<float>(k)) << k;
    }
    EXPECT_EQ(ncread.ncr.errorcount, 0) << "the stored texts were not interpreted";
}

// The first row meets all conditions for giving way; each later row changes one of them and must
// draw all 100 moves. The step waits from before the pass begins, yet 51 moves are drawn, so the
// redraw does not stop at the first block.
TEST_F(NestRoute, ARedrawGivesWayToAWaitingDragStep) {
    struct row {
        const char* what;
        int16_t nestmode, leftdrag, pendingmenu;
        bool persistent;
        std::size_t moves;
    } rows[] = {
        {"a drag step waits", 1, 1, 19, false, 51},
        {"the picture is kept in memory", 1, 1, 19, true, 100},
        {"no drag", 1, 0, 19, false, 100},
        {"no drag step waiting", 1, 1, 0, false, 100},
        {"the plotting program", 0, 1, 19, false, 100},
    };
    for (const row& r : rows) {
        store(100);
        // SetUp runs once for the whole table, so the moves of the row before have to be dropped
        // here.
        drawn.clear();
        core.nestmode = r.nestmode;
        gfx.leftdrag = r.leftdrag;
        core.pendingmenu = r.pendingmenu;
        gfx.PLOTAREA.persistentredraw = r.persistent;
        gfx.nestplot = 1;
        plotpass(0);
        gfx.nestplot = 0;
        EXPECT_EQ(drawn.size(), r.moves) << r.what;
    }
    core.nestmode = 0;
    gfx.leftdrag = 0;
    core.pendingmenu = 0;
    gfx.PLOTAREA.persistentredraw = true;
}

}  // namespace
}  // namespace cnc::testing
