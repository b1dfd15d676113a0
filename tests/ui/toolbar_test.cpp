/*
 * Checks which toolbar buttons are enabled after settoolbarstate, settoolbardraw, disabletoolbar
 * and enabletoolbar run in the nesting and CAD programs. Each test sets a few global mode fields,
 * calls one of those functions and compares nest.Toolbar1 with a partial map of expected states.
 * The functions change the buttons in place, so the starting state matters: a button whose state
 * survives both a fill with true and a fill with false was not touched.
 */
#include "paths/pathsstate.h"
#include "ui/toolbar.h"

#include <gtest/gtest.h>

#include <map>

#include "cad/shell/undoring.h"
#include "core/registers.h"
#include "nesting/shell/mainwindow.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {
namespace {

const char* const keys[] = {"AUTO2", "INDCORN", "CONTROL", "UNDO", "REDO", "YES",   "NO",    "RESEQ",
                            "PAUSE", "PARA",    "OOPS",    "EMAIL", "BRIDGE", "RAPID1", "OTHER"};

class Toolbar : public ::testing::Test {
protected:
    // Every button starts in the given state, so "unchanged" shows.
    void SetUp() override { fill(true); }
    // Rebuilds the row from scratch, so nothing an earlier call did to a button carries over.
    void fill(bool enabled) {
        nest.Toolbar1.clear();
        for (const char* k : keys) {
            ToolButton b;
            b.key = k;
            b.enabled = enabled;
            nest.Toolbar1.push_back(b);
        }
    }
    std::map<std::string, bool> states() const {
        std::map<std::string, bool> s;
        for (const auto& b : nest.Toolbar1) s[b.key] = b.enabled;
        return s;
    }
    // Compares only the keys named in want; a button left out is not checked. A key missing from
    // keys makes at() throw, which fails the test.
    void expect(const std::map<std::string, bool>& want) const {
        const auto got = states();
        for (const auto& [k, v] : want) EXPECT_EQ(got.at(k), v) << k;
    }
};

TEST_F(Toolbar, PointWaitInTheNestingProgram) {
    core.nestmode = 1;
    settoolbarstate();
    expect({{"AUTO2", true}, {"INDCORN", true}, {"CONTROL", true}, {"UNDO", false}, {"REDO", false},
            {"YES", true}, {"NO", true}, {"RESEQ", true}, {"PAUSE", true}, {"PARA", false}, {"OOPS", false},
            {"EMAIL", false}, {"BRIDGE", false}, {"RAPID1", false}, {"OTHER", false}});
    // Starting from disabled, YES, NO and RESEQ stay off, so their true above was left over from
    // the fill, while AUTO2 is switched on by the call.
    fill(false);
    settoolbarstate();
    expect({{"YES", false}, {"NO", false}, {"RESEQ", false}, {"AUTO2", true}});
    core.nestmode = 0;
    settoolbarstate();
    expect({{"PAUSE", false}});
}

TEST_F(Toolbar, HoleFillingDisablesReseqForItsOwnWaitOnly) {
    nest.holefilling = 1;
    settoolbarstate();
    expect({{"RESEQ", false}});
    // The call clears the flag, so it affects a single wait. The refill below is needed because
    // settoolbarstate does not switch RESEQ back on.
    EXPECT_EQ(nest.holefilling, 0);
    fill(true);
    settoolbarstate();
    expect({{"RESEQ", true}});
}

TEST_F(Toolbar, PointWaitInTheCadProgram) {
    core.cadmode = 1;
    // Set on purpose: RESEQ must stay enabled here, since the CAD program does not act on this
    // flag.
    nest.holefilling = 1;
    settoolbarstate();
    expect({{"AUTO2", true}, {"UNDO", false}, {"REDO", false}, {"YES", true}, {"RESEQ", true}, {"PAUSE", false},
            {"OTHER", false}});
    cad.undosaved = 1;
    cad.trimrunning = 1;
    settoolbarstate();
    expect({{"UNDO", true}});
    // Dropping only trimrunning turns UNDO off again, although undosaved is still 1.
    cad.trimrunning = 0;
    settoolbarstate();
    expect({{"UNDO", false}});
}

TEST_F(Toolbar, DrawingStateInTheNestingProgram) {
    fill(false);
    nest.oops.buttonon = 0;
    settoolbardraw();
    expect({{"PARA", false}, {"PAUSE", false}, {"UNDO", false}, {"REDO", false}, {"OOPS", false},
            {"EMAIL", false}, {"BRIDGE", false}, {"AUTO2", true}, {"YES", true}, {"RAPID1", true}, {"OTHER", true}});
    nest.oops.buttonon = 1;
    nest.servicerequests = 1;
    pth.bridgenest = 1;
    settoolbardraw();
    expect({{"OOPS", true}, {"EMAIL", true}, {"BRIDGE", true}});
    // bridgenest is still 1 here, so this shows that BRIDGE needs both values.
    nest.bridgingpossible = 0;
    settoolbardraw();
    expect({{"BRIDGE", false}});
}

TEST_F(Toolbar, DrawingStateInTheCadProgram) {
    core.cadmode = 1;
    cad.emailallowed = 1;  // as start-up leaves it
    // OOPS must stay off in the CAD program even with this set.
    nest.oops.buttonon = 1;
    settoolbardraw();
    expect({{"PARA", true}, {"PAUSE", false}, {"UNDO", false}, {"REDO", false}, {"OOPS", false}, {"EMAIL", true},
            {"BRIDGE", false}, {"OTHER", true}});
    cad.undosaved = 2;
    cad.undoredo = 1;
    settoolbardraw();
    expect({{"UNDO", true}, {"REDO", true}});
}

TEST_F(Toolbar, AllAtOnce) {
    disabletoolbar();
    for (const auto& [k, v] : states()) EXPECT_FALSE(v) << k;
    enabletoolbar();
    for (const auto& [k, v] : states()) EXPECT_TRUE(v) << k;
}

}  // namespace
}  // namespace cnc
