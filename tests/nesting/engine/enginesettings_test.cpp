// The settings handed to the engine land in the registers the run reads, and a fit test run in a
// caller's mode gives the run's mode back.
#include <gtest/gtest.h>

#include "nesting/engine/enginesettings.h"
#include "nesting/engine/nestfit.h"
#include "nesting/engine/nestlists.h"
#include "../nestfixture.h"
#include "core/corestate.h"
#include "nesting/engine/enginestate.h"
#include "nesting/neststate.h"

namespace cnc {
namespace {

// Every field a value of its own, so a field copied into its neighbour's register shows.
TEST(EngineSettings, EachSettingLandsInItsOwnRegister) {
    const enginestate kept = eng;
    runsettings r;
    r.plateseparation = 2.5f, r.nointernal = 1, r.anglecount = 36, r.setarraydist = 2, r.pathingmode = 3;
    r.requiredtotal = 41, r.showclock = 1, r.showattempts = 1, r.attemptfirst = 7, r.attemptlast = 9, r.attemptpause = 0.4f;
    setrunsettings(r);
    EXPECT_EQ(currentrunsettings(), r);
    EXPECT_FLOAT_EQ(eng.plateseparation, 2.5f);
    EXPECT_EQ(eng.nointernal, 1);
    EXPECT_EQ(eng.anglecount, 36);
    EXPECT_EQ(eng.setarraydist, 2);
    EXPECT_EQ(eng.pathingmode, 3);
    EXPECT_EQ(eng.requiredtotal, 41);
    EXPECT_EQ(eng.showclock, 1);
    EXPECT_EQ(eng.showattempts, 1);
    EXPECT_EQ(eng.attemptfirst, 7);
    EXPECT_EQ(eng.attemptlast, 9);
    EXPECT_FLOAT_EQ(eng.attemptpause, 0.4f);

    arraysettings a;
    a.mode = 2, a.window = {1, 2, 300, 400}, a.roomx = 299, a.roomy = 398;
    a.rows = 5, a.columns = 6, a.triangular = 1, a.offsetrows = 1, a.ignorecollisions = 1, a.count = 33;
    setarray(a);
    EXPECT_EQ(currentarray(), a);
    EXPECT_EQ(eng.arraymode, 2);
    EXPECT_EQ(eng.arraywindow, a.window);
    EXPECT_FLOAT_EQ(eng.remainingx, 299);
    EXPECT_FLOAT_EQ(eng.remainingy, 398);
    EXPECT_EQ(eng.arrayrows, 5);
    EXPECT_EQ(eng.arraycolumns, 6);
    EXPECT_EQ(eng.triangulararray, 1);
    EXPECT_EQ(eng.offsetrows, 1);
    EXPECT_EQ(eng.ignorecollisions, 1);
    EXPECT_EQ(eng.arraycount, 33);
    // A change touches only the field it names.
    changearray([](arraysettings& s) { s.mode = 0; });
    a.mode = 0;
    EXPECT_EQ(currentarray(), a);
    eng = kept;
}

// A drawing in a pen of its own gives back the pen found, even one kept while no pen was on.
TEST(EngineSettings, APenScopeGivesBackTheOverrideAndPenAsFound) {
    const enginestate kept = eng;
    eng.plotoverride = 0, eng.overridepen = 9;
    {
        const partpenscope pen(14);
        EXPECT_EQ(eng.plotoverride, 1);
        EXPECT_EQ(eng.overridepen, 14);
        setpartpen(8);
        EXPECT_EQ(eng.overridepen, 8);
    }
    EXPECT_EQ(eng.plotoverride, 0);
    EXPECT_EQ(eng.overridepen, 9);
    {
        partpenscope pen(5);
        pen.end();
        EXPECT_EQ(eng.plotoverride, 0);
        setpartpen(7);
    }
    EXPECT_EQ(eng.overridepen, 7) << "an ended scope gives nothing back a second time";
    setpartpen(0);
    EXPECT_EQ(eng.plotoverride, 0);
    EXPECT_EQ(eng.overridepen, 7) << "the pen is left for the next drawing that turns it on";
    eng.diagnosticstate = 6;
    enddiagnostics(5);
    EXPECT_EQ(eng.diagnosticstate, 6);
    enddiagnostics();
    EXPECT_EQ(eng.diagnosticstate, 0);
    eng = kept;
}

class EngineSettingsFit : public PartStore {
protected:
    int square = 0;
    void SetUp() override {
        PartStore::SetUp();
        core.nestmode = 1;
        nest.partspacing = 10;
        eng.plateseparation = 10;
        square = addpart({polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}})});
        plate();
        trial(square, 300, 300, 0, 0);
        placepart(1);
        ASSERT_EQ(core.statusflag, 0);
    }
};

TEST_F(EngineSettingsFit, ACallersModeHoldsForItsTestAlone) {
    eng.collisionmode = 0, eng.diagnosticstate = 2;
    nest.curnest.curpart = 0;
    trial(square, 395, 300, 0, 0);
    setpartextents();
    const fitresult counted = checkintersas({.collisionmode = 1, .quiet = true});
    EXPECT_FALSE(counted.fits);
    EXPECT_EQ(eng.ifit, 0);
    EXPECT_GE(counted.collisions, 2) << "counted, not stopped at the first hit";
    EXPECT_EQ(eng.collisionmode, 0);
    EXPECT_EQ(eng.diagnosticstate, 2);
    // The own placement left out for one test, then counted again.
    nest.curnest.curpart = 1;
    trial(square, 300, 300, 0, 0);
    setpartextents();
    EXPECT_TRUE(checkintersas({.skipown = 1}).fits);
    EXPECT_EQ(eng.ifit, 1);
    EXPECT_EQ(eng.skipown, 0);
    EXPECT_FALSE(checkintersas({}).fits);
    EXPECT_EQ(eng.ifit, 0);
    EXPECT_TRUE(legalpositionas({.skipown = 1})) << "legal once its own placement is left out";
    EXPECT_EQ(eng.skipown, 0);
    eng.diagnosticstate = 0;
}

}  // namespace
}  // namespace cnc
