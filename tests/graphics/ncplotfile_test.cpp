// The NC program plot of the plotting program: a program file read into the store and drawn
// block by block through its control's interpreter, the zero-scale stop, the trace menu and
// its answers, and the scale choice of the measuring pass.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/numbers.h"
#include "graphics/ncplotfile.h"
#include "graphics/plotfile.h"
#include "ncread/ncread.h"
#include "nctools/ncprogram.h"
#include "nctools/nctoolsroutines.h"
#include "screenfixture.h"
#include "graphics/graphicsstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

struct plotted {
    int16_t kind;
    int32_t block;
};
std::vector<plotted>* seen = nullptr;

void note() {
    if (seen && (core.LT == 1 || core.LT == 2)) seen->push_back({core.LT, ncread.ncr.NL});
}

class NcPlotFile : public ScreenTest {
protected:
    std::vector<plotted> moves;
    std::filesystem::path file;

    void SetUp() override {
        ScreenTest::SetUp();
        headlessui().reset();
        core.cadmode = 0;
        core.plotmode = 1;
        core.nestmode = 0;
        settings.currentcontrol = 2;
        settings.ncunitsper = 1;
        seen = &moves;
        nctools.plotncmovetap = note;
        file = std::filesystem::temp_directory_path() / ("ncplotfile_" + inttext(getpid()) + ".NC");
    }
    void TearDown() override {
        seen = nullptr;
        nctools.plotncmovetap = nullptr;
        core.plotmode = 0;
        gfx.tracefrom = 0;
        gfx.traceon = 0;
        gfx.plotsuppress = 0;
        gfx.ncnestflag = 0;
        nest.curnest.platelength = nest.curnest.platewidth = 0;
        nctools.verifystate = 0;
        multi(3);
        std::filesystem::remove(file);
        ScreenTest::TearDown();
    }
    // A program of `count` unit steps along X after "G91".
    void program(int count) {
        std::ofstream out(file, std::ios::binary);
        out << "G91\r\n";
        for (int k = 0; k < count; ++k) out << "G1X1.Y0.\r\n";
    }
    void plot() {
        nctools.progname = file.string();
        nctools.progsource = 0;
        nctools.nprogs = 0;
        nctools.currentpart = 1;
        plotfile();
    }
    std::vector<int32_t> blocks() const {
        std::vector<int32_t> out;
        for (const auto& m : moves) out.push_back(m.block);
        return out;
    }
};

std::vector<int32_t> span(int32_t from, int32_t to) {
    std::vector<int32_t> out;
    for (int32_t k = from; k <= to; ++k) out.push_back(k);
    return out;
}

TEST_F(NcPlotFile, EveryBlockOfTheProgramIsInterpretedAndDrawn) {
    program(12);
    view(-5, -5, 20, 20);
    plot();
    EXPECT_TRUE(headlessui().logged(" 13 BLOCKS"));
    EXPECT_EQ(blocks(), span(2, 13));
    EXPECT_EQ(gfx.blockcount, 13);
    EXPECT_FLOAT_EQ(nctools.lastpos.x, 12);
    EXPECT_FALSE(calls(Op::Line).empty());
}

// Reading a program sets a scale; one read before keeps whatever the view has.
TEST_F(NcPlotFile, ZeroScaleStopsBeforeDrawing) {
    program(3);
    nctools.progname = file.string();
    nctools.progsource = 0;
    nctools.nprogs = 0;
    nctools.currentpart = 1;
    multi(1);
    ASSERT_EQ(nctools.progsource, 1);
    core.viewscale = 0;
    plotfile();
    EXPECT_TRUE(headlessui().logged("Abort plot - zero scale"));
    EXPECT_TRUE(moves.empty());
}

TEST_F(NcPlotFile, AProgramThatCannotBeReadDrawsNothing) {
    nctools.progname = (file.parent_path() / "NOSUCH.NC").string();
    nctools.progsource = 0;
    nctools.nprogs = 0;
    view(-5, -5, 20, 20);
    plotfile();
    EXPECT_EQ(nctools.plotsource, -1);
    EXPECT_TRUE(moves.empty());
}

// The trace menu at the trace block proposes "Trace ON"; from then on every block waits, and
// with nobody there the wait answers Escape, whose menu proposes "Continue".
TEST_F(NcPlotFile, TraceMenuAnswers) {
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        int32_t lastblock;
        int16_t traceon;
    };
    const Case cases[] = {
        {"Enter takes Trace ON; the next block's wait ends unanswered", {Answer::ok()}, 10, 1},
        {"Continue goes on to the end", {Answer::withchoice(1)}, 13, 0},
        {"Abort plot stops before the block", {Answer::withchoice(2)}, 9, 0},
        {"a cancelled menu stops too", {Answer::cancel()}, 9, 0},
        {"Trace ON, then a click steps one block", {Answer::withchoice(3), Answer::click(500, 350)}, 11, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        moves.clear();
        headlessui().reset();
        for (const auto& a : c.answers) headlessui().queue(a);
        program(12);
        view(-5, -5, 20, 20);
        gfx.tracefrom = 10;
        gfx.traceon = 0;
        plot();
        EXPECT_TRUE(headlessui().logged("Next block .. G1X1.Y0."));
        EXPECT_EQ(blocks(), span(2, c.lastblock));
        EXPECT_EQ(gfx.traceon, c.traceon);
        multi(3);
    }
}

// Escape pressed while the pass draws ends it at the next block; an Escape left from before the
// pass (the answer to a wait, a closed window) is not the pass's.
TEST_F(NcPlotFile, EscapeInAVerificationRunEndsThePass) {
    program(5);
    view(-5, -5, 20, 20);
    nctools.verifystate = 1;
    nctools.plotncmovetap = [] {
        note();
        if (core.LT == 1) gfx.keycode = 27;
    };
    plot();
    EXPECT_EQ(blocks(), std::vector<int32_t>{2});
    EXPECT_FALSE(headlessui().logged("Trace"));

    moves.clear();
    nctools.plotncmovetap = note;
    gfx.keycode = 27;
    plot();
    EXPECT_EQ(blocks(), span(2, 6));
    EXPECT_FALSE(headlessui().logged("Trace"));
}

// The measuring pass of a program with a plate asks which extents to take; a cancelled choice
// takes the plate, whose window then stands without a pass.
TEST_F(NcPlotFile, ScaleChoiceOfTheMeasuringPass) {
    struct Case {
        const char* name;
        Answer answer;
        bool platewindow;
    };
    const Case cases[] = {
        {"plate extents", Answer::withchoice(1), true},
        {"cancelled", Answer::cancel(), true},
        {"NC extents", Answer::withchoice(2), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        moves.clear();
        headlessui().reset();
        headlessui().queue(c.answer);
        program(4);
        view(-5, -5, 20, 20);
        gfx.ncnestflag = 1;
        nest.curnest.platelength = 3000;
        nest.curnest.platewidth = 1500;
        gfx.plotsuppress = 1;
        plot();
        EXPECT_TRUE(headlessui().logged(" 5 Blocks - Checking and scaling"));
        EXPECT_TRUE(headlessui().logged("POPUP Scale"));
        EXPECT_EQ(moves.empty(), c.platewindow);
        EXPECT_EQ(gfx.plotsuppress, 0);
        multi(3);
    }
}

// The scan's count on the message line counts blocks: its last count is the program's, even
// where blocks that move nothing lie between the moves.
TEST_F(NcPlotFile, TheScanCountsBlocksUpToTheLast) {
    {
        std::ofstream out(file, std::ios::binary);
        out << "G91\r\n";
        for (int k = 2; k <= 120; ++k) out << (k % 6 == 0 ? "M08\r\n" : "G1X1.Y0.\r\n");
    }
    view(-5, -5, 150, 20);
    headlessui().clearlog();
    gfx.plotsuppress = 1;
    plot();
    std::vector<std::string> counts;
    const std::string prefix = "MSGLINE user: ";
    for (const std::string& line : headlessui().log()) {
        if (line.rfind(prefix, 0) != 0) continue;
        const std::string text = line.substr(prefix.size());
        if (!text.empty() && text.find_first_not_of(" 0123456789") == std::string::npos) counts.push_back(text);
    }
    EXPECT_EQ(counts, (std::vector<std::string>{" 50", " 100", " 120"}));
}

}  // namespace
}  // namespace cnc::testing
