// The undo ring: snapshots of the drawing and its view, stepped back and forward.
#include "../../config/configfixture.h"

#include "cad/cad.h"
#include "core/core.h"
#include "graphics/gioregisters.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "config/jobdefaults.h"

namespace cnc {
namespace {

// Exercises the undo ring: initundo takes a first snapshot, saveundo adds one after a change, and
// undochange and redochange step between them. The newest snapshot is the current drawing, so with
// n saved there are n - 1 steps back. undosaved counts the snapshots, undoredo the steps that can
// be redone, and the two enabled flags follow from these. The last test reads the ring size from
// the setup file.
class Undo : public ::testing::Test {
protected:
    void SetUp() override { initjobdefaults(); }
    // One change: one more line, then the snapshot.
    void change() {
        entityrecord e;
        e.kind = 1;
        e.x2 = static_cast<float>(core.DWG1.NLS + 1);
        // Rows count from 1, so the new line goes just past the count, which is raised before the
        // snapshot so that the line is included.
        core.DWG1.entities[core.DWG1.NLS + 1] = e;
        ++core.DWG1.NLS;
        saveundo();
    }
};

TEST_F(Undo, TwentyFiveChangesKeepTheLastTwenty) {
    cad.undosize = 20;
    initundo();
    EXPECT_EQ(cad.undosaved, 1);
    EXPECT_EQ(cad.undoenabled, 0);
    // With the one from initundo this makes 26 snapshots for 20 places. The oldest six drop out,
    // leaving the drawings with 6 to 25 lines.
    for (int i = 0; i < 25; ++i) change();
    EXPECT_EQ(cad.undosaved, 20);
    EXPECT_EQ(cad.undoenabled, 1);
    // Nineteen steps lead from 25 lines down to 6, the oldest drawing still held.
    for (int i = 0; i < 19; ++i) {
        undochange();
        EXPECT_EQ(core.DWG1.NLS, 24 - i);
    }
    EXPECT_EQ(cad.undoenabled, 0);
    EXPECT_EQ(cad.undoredo, 19);
    undochange();  // the oldest is reached: nothing more to undo
    EXPECT_EQ(core.DWG1.NLS, 6);
    EXPECT_EQ(cad.undoenabled, 0);
    EXPECT_EQ(cad.redoenabled, 1);
    // The working drawing keeps its full capacity after a restore.
    EXPECT_EQ(core.DWG1.entities.capacity(), core.entitycapacity);
}

TEST_F(Undo, ANewChangeDiscardsTheRedoSteps) {
    initundo();
    change();
    change();
    change();
    undochange();
    undochange();
    EXPECT_EQ(cad.undoredo, 2);
    // Three lines went back to one; this brings back the second. The change after it makes a
    // different third line, so the old third snapshot must not be reachable any more.
    redochange();
    EXPECT_EQ(core.DWG1.NLS, 2);
    change();
    EXPECT_EQ(cad.undoredo, 0);
    EXPECT_EQ(cad.redoenabled, 0);
    const int16_t count = core.DWG1.NLS;
    redochange();
    EXPECT_EQ(core.DWG1.NLS, count);
}

TEST_F(Undo, RestoresTheViewAndScaleOfTheSnapshot) {
    initundo();
    core.viewwindow[0] = 1;
    core.viewwindow[1] = 2;
    core.viewwindow[2] = 30;
    core.viewwindow[3] = 40;
    core.viewscale = 2.5f;
    change();
    // Altered after the first change was saved, so these values belong to the second snapshot and
    // the undo has to bring back 30 and 2.5.
    core.viewwindow[2] = 300;
    core.viewscale = 9;
    change();
    undochange();
    EXPECT_FLOAT_EQ(core.viewwindow[2], 30);
    EXPECT_FLOAT_EQ(core.viewwindow[3], 40);
    EXPECT_FLOAT_EQ(core.viewscale, 2.5f);
}

TEST_F(Undo, ARingOfOneNeverStepsBack) {
    // The single place is overwritten by each change and holds the current drawing, so there is
    // nothing earlier to return to and both lines stay.
    cad.undosize = 1;
    initundo();
    change();
    change();
    EXPECT_EQ(cad.undosaved, 1);
    EXPECT_EQ(cad.undopointer, 1);
    undochange();
    EXPECT_EQ(core.DWG1.NLS, 2);
    EXPECT_EQ(cad.undoenabled, 0);
}

TEST_F(Undo, FirstSnapshotOnlyForADrawingWithEntities) {
    // The ring is set up by hand because initundo would itself take a snapshot, even of an empty
    // drawing.
    cad.undosize = 5;
    cad.undoring.clear();
    cad.undosaved = 0;
    cad.undopointer = 0;
    firstundo();
    EXPECT_EQ(cad.undosaved, 0);
    core.DWG1.NLS = 1;
    firstundo();
    EXPECT_EQ(cad.undosaved, 1);
}

class UndoSetup : public ConfigFolder {};

TEST_F(UndoSetup, SetupKeywordSizesTheRing) {
    const struct {
        const char* value;
        // Sizes below 1 are raised to 1, since the ring must at least hold the current drawing.
        int16_t size;
    } cases[] = {{"5", 5}, {"0", 1}, {"-3", 1}};
    for (const auto& c : cases) {
        write("SETUP.DAT", std::string("CONTROL,2,CONTROL.DAT\r\nUNDO,") + c.value + "\r\nEND\r\n");
        // Cleared so that the size found afterwards can only come from the file.
        cad.undosize = 0;
        readsetup();
        EXPECT_EQ(cad.undosize, c.size) << c.value;
    }
}

}  // namespace
}  // namespace cnc
