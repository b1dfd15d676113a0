// The offer to verify a written NC program in the plotting program, and the hand-over.
#include "../../config/configfixture.h"

#include "cad/cad.h"
#include "config/setup.h"
#include "core/core.h"
#include "graphics/view.h"
#include "nc/ncregisters.h"
#include "paths/paths.h"
#include "platform/headless/headless.h"
#include "ui/qn.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "config/jobdefaults.h"

namespace cnc {
namespace {

class Verify : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        initjobdefaults();
        headlessui().reset();
        core.cadmode = 1;
        core.workdir = root;
        cad.ncwritten = 1;
        cad.lastncfile = root + "PART 1.NC";
        settings.currentcontrol = 2;
        core.viewcentre = {100, 100};
        core.viewscale = 2;
        // Path 1 of process 4 starts at (5, 6).
        entityrecord e;
        e.kind = 1;
        e.x1 = 5;
        e.y1 = 6;
        e.x2 = 50;
        e.path = 1;
        core.DWG1.entities[1] = e;
        core.DWG1.NLS = 1;
        core.DWG1.paths[1].process = 4;
        core.DWG1.pathcount = 1;
        pth.selectedcount = 0;
    }
    void TearDown() override {
        core.cadmode = 0;
        ConfigFolder::TearDown();
    }
};

TEST_F(Verify, NothingIsOfferedAfterAFailureOrOnType24OrWithoutAProgram) {
    core.statusflag = 1;
    offerverification();
    EXPECT_EQ(core.statusflag, 0);
    settings.currentcontrol = 24;
    offerverification();
    settings.currentcontrol = 2;
    cad.ncwritten = 0;
    offerverification();
    EXPECT_FALSE(headlessui().logged("verify part"));
    EXPECT_FALSE(exists("CHAIN"));
}

TEST_F(Verify, NoLeavesEverythingAsItWas) {
    headlessui().queue(Answer::no());
    core.answerflag = 1;
    offerverification();
    EXPECT_TRUE(headlessui().logged("Leave Korvane and verify part..PART 1"));
    EXPECT_EQ(core.answerflag, 0);
    EXPECT_FALSE(exists("CHAIN"));
}

TEST_F(Verify, HandOverIsTheViewLessTheProgramStart) {
    struct Case {
        const char* name;
        int16_t origin;        // the NC output used a program origin at (30, 40)
        int16_t firstprocess;  // first process of the cut sequence, 0 none
        const char* chain;
        bool notfound;
    };
    const Case cases[] = {
        {"program origin", 1, 0, ",70,60,2", false},
        {"first path", 0, 0, ",95,94,2", false},
        {"path of the first process", 0, 4, ",95,94,2", false},
        {"first process has no path", 0, 9, ",100,100,2", true},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        nc.startrapid = c.origin;
        nc.programstart = {30, 40};
        if (c.firstprocess) {
            pth.selectedcount = 1;
            pth.selectedprocesses[1] = c.firstprocess;
        }
        headlessui().queue(Answer::yes());
        offerverification();
        EXPECT_EQ(read("CHAIN"), "\"" + cad.lastncfile + "\"" + c.chain + "\r\n") << c.name;
        EXPECT_EQ(headlessui().logged(" layer not found"), c.notfound) << c.name;
        EXPECT_EQ(core.statusflag, 0) << c.name;  // no plotting program here: reported, then cleared
    }
    cad.startoffset = {};
}

TEST_F(Verify, VerifyFromTheMenuEmptiesTheDrawingWithoutAskingWhenEmpty) {
    core.DWG1.NLS = 0;
    sarvikverify();
    EXPECT_FALSE(headlessui().logged("Save CAM file"));
    EXPECT_EQ(core.DWG1.NLS, 0);
}

// The Program Path menu offers the verification after the NC output and after the path tool,
// never after other items, and forgets the written program afterwards.
TEST_F(Verify, PathMenuOffersAfterOutputAndPathTool) {
    struct Case {
        int16_t item;
        bool offered;
    } cases[] = {{5, false}, {11, true}, {6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        TearDown();
        SetUp();
        pth.selectedcount = 1;
        pth.selectedprocesses[1] = 4;
        // Item 5 finds no drawing and writes nothing; the path tool is left at once, after a
        // program written earlier in it.
        if (c.item == 5) core.DWG1.NLS = 0;
        if (c.item == 11) headlessui().queue(Answer::cancel());
        headlessui().queue(Answer::no());
        core.pendingitem = c.item;
        ncpathmenu();
        EXPECT_EQ(headlessui().logged("Leave Korvane and verify part.."), c.offered);
        EXPECT_EQ(cad.ncwritten, 0);
        EXPECT_EQ(core.answerflag, 0);
        EXPECT_FALSE(exists("CHAIN"));
    }
    core.pendingitem = 0;
}

}  // namespace
}  // namespace cnc
