/*
 * Tests what surrounds the individual readers: choosing one by control type, the function codes of
 * interp, the letter tables and modal values at the start of a program, and the resets for a new
 * nest. Most tests set a control type, make one call and look at the shared state in ncread, nc,
 * core and settings. That state outlives a single call, so several tests plant values first to see
 * which are kept and which are replaced.
 */
#include "tests/ncread/ncreadfixture.h"

#include "nesting/files/nestfiles.h"
#include "nesting/nesting.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc::test {
namespace {

using Frame = NcReadTest;

TEST_F(Frame, FunctionFourAdvancesThePositionWithoutDrawing) {
    machine(2);
    block("G90", 4);
    // Function 4 updates both lastpos and penpos but hands no move; function 1 below hands the
    // same block as one straight move.
    block("G1X10.Y5.", 4);
    EXPECT_TRUE(moves.empty());
    EXPECT_FLOAT_EQ(nctools.lastpos.x, 10);
    EXPECT_FLOAT_EQ(core.penpos.y, 5);
    machine(2);
    block("G90", 1);
    block("G1X10.Y5.", 1);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].kind, 1);
}

TEST_F(Frame, MotionCheckSeesFullCirclesButNotStandingStill) {
    struct Case {
        const char* block;
        int16_t seen;
    } cases[] = {{"G2I5.J0", 1}, {"G1I5.J0", 0}, {"G1X0Y0", 0}, {"G1X1.", 1}};
    for (const Case& c : cases) {
        machine(1);
        // Puts G1 in force beforehand and clears the status it may have left, so only the second
        // block is judged.
        if (std::string(c.block).rfind("G1I", 0) == 0) {
            block("G1");
            core.statusflag = 0;
        }
        block(c.block);
        EXPECT_EQ(ncread.ncr.motionseen, c.seen) << c.block;
    }
}

TEST_F(Frame, FichepReadsNothingAndTheMotionCheckStillRuns) {
    machine(24);
    // Type 24 has no reader, so the block text must leave these values alone. The motion check
    // then runs on them: G1 with a step of (3, 4) is motion.
    core.preg = {3, 4};
    nc.movekind = 7;
    ncread.ncr.checkword = "G";
    ncread.ncr.Gcode = 1;
    block("G1X100.Y100.");
    EXPECT_FLOAT_EQ(core.preg.x, 3);
    EXPECT_EQ(nc.movekind, 7);
    EXPECT_EQ(ncread.ncr.motionseen, 1);
}

TEST_F(Frame, UnknownControlTypeIsShownAndChangesNothing) {
    machine(2);
    ncread.modals[7] = 1;
    // No reader belongs to type 51. setcontrol reports it and leaves the letter table and modals
    // of type 2 in force.
    settings.currentcontrol = 51;
    setcontrol();
    EXPECT_TRUE(logged("Unknown CONTROL # 51 in SETUP.DAT="));
    EXPECT_EQ(ncread.ncr.legalletters['X' - 64], 1);
    EXPECT_EQ(ncread.modals[7], 1);
}

TEST_F(Frame, LetterSetsOfAnEarlierMachineDoNotPass) {
    machine(2);
    // Letters are indexed from 1, so A is entry 1 and X is entry 24. Type 31 does not accept A, so
    // the entry left by type 2 has to be cleared when the table is set up.
    EXPECT_EQ(ncread.ncr.legalletters['A' - 64], 1);
    machine(31);
    EXPECT_EQ(ncread.ncr.legalletters['A' - 64], 0);
    EXPECT_EQ(ncread.ncr.legalletters['G' - 64], 1);
    EXPECT_EQ(ncread.modals[6], 1) << "JOLUMA starts in inches; its program reset keeps them";
}

TEST_F(Frame, AddressErrorTexts) {
    const char* expected[] = {"Address Unknown", "Invalid Address", "Unexpected Address", "Illegal Address", "Illegal Address"};
    // Codes 3 and 4 share one text.
    for (int16_t k = 0; k <= 4; ++k) {
        addresserror(k);
        EXPECT_EQ(uis.strreg2, expected[k]) << k;
    }
}

TEST_F(Frame, PartProgramListStopsAtItsCapacity) {
    // Filling the list to the last of its 1000 places is no error. The next call is refused with a
    // message and statusflag 1, and the count stays put.
    for (int i = 0; i < partlistcapacity; ++i) nextpartprogram();
    EXPECT_EQ(ncread.ncr.nparts, 1000);
    EXPECT_EQ(core.statusflag, 0);
    nextpartprogram();
    EXPECT_EQ(ncread.ncr.nparts, 1000);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(logged("Last entry. Max of  1000 filenames"));
}

TEST_F(Frame, ResetForANewNestForgetsTheOldOne) {
    // Fills the fields with values that differ from their reset state, so a field that is left out
    // shows up. A first line of -1 means that the entry holds no program.
    for (int i = 0; i < 3; ++i) nextpartprogram();
    ncread.ncr.progfirstline[2] = 40;
    ncread.ncr.mainrepeats = 3;
    nest.nestnames.nestjobname = "NEST 7";
    nest.nestnames.nestjob = "J1";
    nest.nestnames.nestnotes = "rush";
    nest.nestnames.nestthickness = 12;
    nest.curplate = 4;
    resetinterp();
    EXPECT_EQ(ncread.ncr.nparts, 0);
    EXPECT_EQ(ncread.ncr.progfirstline[2], -1);
    EXPECT_EQ(ncread.ncr.mainrepeats, 0);
    EXPECT_EQ(ncread.ncr.nestpartmode, 1);
    EXPECT_EQ(nest.nestnames.nestjobname, "");
    EXPECT_EQ(nest.nestnames.nestjob, "");
    EXPECT_EQ(nest.nestnames.nestnotes, "");
    EXPECT_EQ(nest.nestnames.nestthickness, 0);
    EXPECT_EQ(nest.curplate, 0);
}

TEST_F(Frame, ToolOffsetShiftOfType8) {
    // Type 8 takes off the offset of the current process, 100 - 25 = 75, and the call with 1 adds
    // it again. Type 7 runs the same steps as a counter-check and must not shift.
    for (int16_t type : {8, 7}) {
        SCOPED_TRACE(type);
        machine(type);
        nc.processcount = 2;
        nc.processdialectvalue[1] = 25;
        nc.processdialectvalue[2] = 0;
        nc.currentprocess = 1;
        core.penpos = {100, 50};
        moves.clear();
        tooloffsetshift(0);
        EXPECT_FLOAT_EQ(core.penpos.x, type == 8 ? 75 : 100);
        tooloffsetshift(1);
        EXPECT_FLOAT_EQ(core.penpos.x, 100);
        EXPECT_FLOAT_EQ(core.penpos.y, 50);
        // Back at the point the plotter's pen is moved there, nothing drawn.
        if (type == 8) {
            ASSERT_EQ(moves.size(), 1u);
            EXPECT_EQ(moves[0].kind, ltmovepen);
        } else {
            EXPECT_TRUE(moves.empty());
        }
        // An operation without an offset shifts nothing.
        nc.currentprocess = 2;
        tooloffsetshift(0);
        EXPECT_FLOAT_EQ(core.penpos.x, 100);
    }
    // The offset sits in the shared process table and would otherwise carry over into later tests.
    nc.processdialectvalue[1] = 0;
}

TEST_F(Frame, ModalResetByControlType) {
    struct Case {
        // The first four columns are input, where always goes into switch 16, and the rest are the
        // expected results. inchafter is there because resetmodals may rewrite the setup itself:
        // type 36 turns the inch setting on and type 40 turns it off.
        int16_t type, inch, absolute, always;
        int16_t modal6, modal7, inchafter;
    } cases[] = {
        {2, 1, 0, 0, 1, 0, 1},   // inch units from the setup
        {36, 0, 0, 0, 1, 1, 1},  // TORCHMATE is inch and absolute whatever the setup says
        {40, 1, 0, 0, 0, 1, 0},  // CR ELECTRONIQUE is millimetres
        {25, 0, 0, 0, 0, 1, 0},  // DYNAPATH starts absolute
        {31, 0, 1, 0, 0, 1, 0},  // JOLUMA takes the setup's absolute value
        {4, 0, 0, 1, 0, 1, 0},   // absolute forced by the control file
    };
    for (const Case& c : cases) {
        settings.currentcontrol = c.type;
        settings.inchoutput = c.inch;
        settings.absoluteoutput = c.absolute;
        nc.controlsettings.switchvalues[16] = c.always;
        resetmodals();
        EXPECT_EQ(ncread.modals[6], c.modal6) << c.type;
        EXPECT_EQ(ncread.modals[7], c.modal7) << c.type;
        EXPECT_EQ(settings.inchoutput, c.inchafter) << c.type;
    }
}

TEST_F(Frame, JolumaKeepsEveryOtherModal) {
    settings.currentcontrol = 31;
    // For type 31 the motion modal survives the reset, while modals[7] is taken from the setup.
    ncread.modals[1] = 2;
    settings.absoluteoutput = 0;
    resetmodals();
    EXPECT_EQ(ncread.modals[1], 2);
    EXPECT_EQ(ncread.modals[7], 0);
}

TEST_F(Frame, ResolutionFollowsTheInchSettingOfTheSetup) {
    // Without a units word an inch program of type 2 reads X10000 as one inch.
    settings.currentcontrol = 2;
    settings.inchoutput = 1;
    // A value of 0 leaves the resolution to the control. In inches that is 10000 units, so X10000
    // is 1 inch and arrives as 25.4 mm.
    settings.ncunitsper = 0;
    resetmodals();
    EXPECT_FLOAT_EQ(gfx.ncres, 10000);
    machine(2, 0);
    block("G90");
    block("G1X10000Y0");
    ASSERT_FALSE(moves.empty());
    EXPECT_NEAR(moves.back().px, 25.4f, 1e-4);
}

TEST_F(Frame, ReaderDispatchByControlType) {
    // Several control types share one reader. Type 24 and numbers outside the table give null, so
    // a caller has to test the result before using it.
    EXPECT_EQ(ncreaderfor(2), interpfanuc);
    EXPECT_EQ(ncreaderfor(50), interpfanuc);
    EXPECT_EQ(ncreaderfor(1), interpgeneric);
    EXPECT_EQ(ncreaderfor(48), interpgeneric);
    EXPECT_EQ(ncreaderfor(24), nullptr);
    EXPECT_EQ(ncreaderfor(51), nullptr);
    EXPECT_EQ(ncreaderfor(-1), nullptr);
}

// Calls outside 1 to 4, reader by reader: each its own words, two readers take 0 quietly and the
// section reader takes anything quietly.
TEST_F(Frame, CallsOutsideTheEntryByReader) {
    const struct {
        int16_t type;
        const char* zero;  // what a call with 0 shows, empty when taken quietly
        const char* seven;
    } cases[] = {
        {1, "interp. INF= 0", "interp. INF= 7"},
        {2, "", "ERROR IN INTERP. INF= 7"},
        {0, "Error in call to interp. INF= 0", "Error in call to interp. INF= 7"},
        {5, "Interp0", "Interp7"},
        {6, "Error in call to interp. INF= 0", "Error in call to interp. INF= 7"},
        {7, "Interp. 0", "Interp. 7"},
        {8, "", "INTERP 7"},
        {10, "Interp 0", "Interp 7"},
        {12, "Error in call to interp. INF= 0", "Error in call to interp. INF= 7"},
        {25, "INTERP INF= 0", "INTERP INF= 7"},
        {40, "", ""},
        {42, "interp. INF= 0", "interp. INF= 7"},
    };
    for (const auto& c : cases) {
        settings.currentcontrol = c.type;
        for (const auto& [inf, expected] : {std::pair<int16_t, const char*>{0, c.zero}, {7, c.seven}}) {
            // Cleared before each call, because a quiet reader is recognised by a completely empty
            // log and a message from the previous call would spoil that.
            headlessui().clearlog();
            interp(inf);
            if (*expected) EXPECT_TRUE(logged(expected)) << c.type << " INF " << inf;
            else EXPECT_TRUE(headlessui().log().empty()) << c.type << " INF " << inf;
        }
    }
}

TEST_F(Frame, WrongFunctionCodesAreShownByEachReader) {
    settings.currentcontrol = 1;
    // 9 and 5 both lie outside the functions 1 to 4, and each reader reports the number in its own
    // words.
    interp(9);
    EXPECT_TRUE(logged("interp. INF= 9"));
    settings.currentcontrol = 2;
    interp(5);
    EXPECT_TRUE(logged("ERROR IN INTERP. INF= 5"));
}

}  // namespace
}  // namespace cnc::test
