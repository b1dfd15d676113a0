/*
 * Drives the sequence form without a screen and checks the order it leaves in shared state. The
 * tests assign processes to the drawing's paths first, because both lists of the form are filled
 * from them, and then call the click handlers. The chosen order ends up in pth.processsequence and
 * pth.sequencecount, and sortedprocessorder combines it with the drawing. The last test reaches
 * the form through asksortedoutput, with queued answers in place of a user.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "paths/cutseqform.h"
#include "tests/paths/pathfixture.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

class NcSequenceDialog : public PathTest {
protected:
    void SetUp() override {
        PathTest::SetUp();
        nc.processname[1] = "CUT";
        nc.processname[2] = "MARK";
        nc.processname[3] = "PLASMA";
    }
    // Element k becomes the process of path k + 1, as paths count from 1. An empty vector only
    // sets the path count to zero.
    static void paths(const std::vector<int16_t>& processes) {
        core.DWG1.pathcount = static_cast<int16_t>(processes.size());
        for (std::size_t k = 0; k < processes.size(); ++k) core.DWG1.paths[static_cast<int>(k + 1)].process = processes[k];
    }
    static std::vector<int16_t> sequence() {
        return std::vector<int16_t>(pth.processsequence.begin() + 1, pth.processsequence.begin() + 1 + pth.sequencecount);
    }
    // The index is a row of the drawing list, counted from 0, not a process number: with paths 3,
    // 1, 3, 2 row 0 is process 3.
    static void pick(setcutseqform& f, int index) {
        f.processes.setindex(index);
        f.processesclick();
    }
};

TEST_F(NcSequenceDialog, ListsTheProcessesInOrderOfFirstUse) {
    paths({3, 1, 3, 2});
    setcutseqform f;
    f.load();
    EXPECT_EQ(f.caption, "NC Sequence");
    EXPECT_EQ(f.Label1.caption, "Cut Sequence");
    EXPECT_EQ(f.Label2.caption, "Drawing Sequence");
    EXPECT_EQ(f.Reset.caption, "Clear");
    const std::vector<std::string> names = {"PLASMA", "CUT", "MARK"};
    EXPECT_EQ(f.processes.items, names);
    EXPECT_EQ(f.cutseq.items, names);
    EXPECT_EQ(f.processesdata, (std::vector<int16_t>{3, 1, 2}));
    pick(f, 0);  // already in the cut sequence
    EXPECT_EQ(f.beeps, 1);
    EXPECT_EQ(f.cutseq.items.size(), 3u);
    f.resetclick();
    EXPECT_EQ(pth.sequencecount, 0);
    pick(f, 2);
    pick(f, 0);
    pick(f, 2);  // twice: added once, a beep the second time
    EXPECT_EQ(f.beeps, 2);
    f.enterclick();
    EXPECT_FALSE(f.visible);
    EXPECT_EQ(sequence(), (std::vector<int16_t>{2, 3}));
    // Processes left out follow the sequence in drawing order.
    EXPECT_EQ(sortedprocessorder(), (std::vector<int16_t>{2, 3, 1}));
}

TEST_F(NcSequenceDialog, EmptySequencesMeanNoOrder) {
    struct tcase {
        std::vector<int16_t> processes;
        const char* message;
        bool clear;
    };
    // With two processes load leaves a filled sequence, so that case must clear it before Enter to
    // end with none.
    const tcase cases[] = {{{1, 1, 1}, "Only one operation", false}, {{2, 1}, nullptr, true}, {{}, "No operations", false}};
    for (const tcase& c : cases) {
        headlessui().clearlog();
        paths(c.processes);
        setcutseqform f;
        f.load();
        if (c.message != nullptr) EXPECT_TRUE(logged(c.message)) << c.message;
        if (c.clear) f.resetclick();
        f.enterclick();
        EXPECT_EQ(pth.sequencecount, 0);
        EXPECT_TRUE(sortedprocessorder().empty());
    }
}

TEST_F(NcSequenceDialog, CancelAsksAgainAndNoEndsTheOrder) {
    paths({3, 1, 2});
    core.cancelflag = 0;
    // Cancel in the form brings the question back, hence the second yes. The action then clears
    // the list and picks row 1, which is process 1 for paths 3, 1, 2.
    headlessui().queue({Answer::yes(), Answer::cancel(), Answer::yes(), Answer::withaction([](Form& form) {
                            auto& f = static_cast<setcutseqform&>(form);
                            f.resetclick();
                            f.processes.setindex(1);
                            f.processesclick();
                            f.enterclick();
                        })});
    EXPECT_EQ(asksortedoutput(), 1);
    EXPECT_EQ(sequence(), (std::vector<int16_t>{1}));
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(sortedprocessorder(), (std::vector<int16_t>{1, 3, 2}));
    headlessui().queue(Answer::no());
    EXPECT_EQ(asksortedoutput(), 0);
    // Answering no also drops the one-process sequence left by the first call.
    EXPECT_EQ(pth.sequencecount, 0);
}

}  // namespace
}  // namespace cnc
