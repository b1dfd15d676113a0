// A drawing whose entities carry bevel pass words saved as a CAM file and read back: the file
// is the one the same drawing without them gives, and the joint and head values come back.
#include "bevel/bevelfields.h"
#include "bevel/bevelstate.h"
#include "config/settings.h"
#include "paths/pathsettings.h"
#include "paths/pathsstate.h"
#include "tests/exchange/camfixture.h"

namespace cnc {

namespace {

using namespace camtest;

TEST(BevelCam, PassWordsLeaveTheFileAsItWasAndTheJointReadsBack) {
    tempfolder folder;
    bevel.bevelmode = 1;
    settings.weldprepmode = 1;
    makefixture(true);
    const std::string plain = folder.path("PLAIN.CAM"), passes = folder.path("PASSES.CAM");
    save(plain);
    ASSERT_EQ(core.statusflag, 0);
    for (int16_t e = 5; e <= 6; ++e) {
        entityrecord& r = core.DWG1.entities[e];
        passnumberof(r) = 3;
        passcountof(r) = 2;
        zwordof(r) = 1;
        r.shortstart = 1;
    }
    const snapshot s = snapshot::take();
    save(passes);
    ASSERT_EQ(core.statusflag, 0);
    const std::string a = tempfolder::read(plain), b = tempfolder::read(passes);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);

    load(passes);
    ASSERT_EQ(core.statusflag, 0);
    ASSERT_EQ(core.DWG1.NLS, s.d.NLS);
    for (int16_t e = 1; e <= s.d.NLS; ++e) {
        expectentity(s.d.entities[e], core.DWG1.entities[e], e, true, true);
        const entityrecord& r = core.DWG1.entities[e];
        EXPECT_EQ(passnumberof(r), 0) << e;
        EXPECT_EQ(passcountof(r), 0) << e;
        EXPECT_EQ(r.zword, 0) << e;
        EXPECT_EQ(r.shortstart, 0) << e;
    }
    EXPECT_EQ(core.DWG1.entities[5].weldjoint, (weldjointrecord{2, 0.5f, 0.75f, 0.25f, 3, 1.5f, 1, 2, 6.25f}));
}

// The CAD program saving a bevelled drawing: on a bevel machine the path settings switch bevel
// cutting on and the joint goes into the file; on a plain machine the file carries none.
TEST(BevelCam, ABevelMachineKeepsTheJointInTheFile) {
    tempfolder folder;
    for (const int16_t control : {43, 2}) {
        SCOPED_TRACE(testing::Message() << "control type " << control);
        makefixture(true);
        settings.currentcontrol = control;
        settings.weldprepmode = 1;
        pth.pathfilename = folder.path("NONE.PTH");
        readpathdefaults();
        const std::string name = folder.path("PART.CAM");
        save(name);
        ASSERT_EQ(core.statusflag, 0);
        load(name);
        ASSERT_EQ(core.statusflag, 0);
        const weldjointrecord joint = control == 43 ? weldjointrecord{2, 0.5f, 0.75f, 0.25f, 3, 1.5f, 1, 2, 6.25f} : weldjointrecord{};
        EXPECT_EQ(core.DWG1.entities[5].weldjoint, joint);
    }
    settings.currentcontrol = 0;
    settings.weldprepmode = 0;
    bevel.bevelmode = 0;
}

}  // namespace

}  // namespace cnc
