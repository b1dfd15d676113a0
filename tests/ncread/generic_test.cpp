/*
 * Checks how the generic reader turns blocks into moves, modal settings and messages on a range of
 * control types. A test picks the type with machine(), sets any machine options it needs, sends
 * blocks or a whole program, and then looks at the recorded moves, the log and the shared reader
 * state. Recorded end points are relative to the pen, not absolute. Modal codes persist between
 * blocks, so a G90 or G91 sent first governs the blocks after it.
 */
#include "tests/ncread/ncreadfixture.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"

namespace cnc::test {
namespace {

using Generic = NcReadTest;

// With a resolution of 1000, X1000 means 1000 / 1000 = 1, while the point in X1000. makes the
// number count as written. Losing that distinction would change sizes a thousandfold.
TEST_F(Generic, NumbersWithoutPointAreDividedByTheResolution) {
    machine(1, 1000);
    block("G90");
    block("G01X1000Y2000");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves[0].px, 1);
    EXPECT_FLOAT_EQ(moves[0].py, 2);
    machine(1, 1000);
    block("G90");
    block("G01X1000.Y2000.");
    EXPECT_FLOAT_EQ(moves.back().px, 1000);
    EXPECT_FLOAT_EQ(moves.back().py, 2000);
}

// Reading stops at the first fault, so a block adds exactly one to errorcount, whatever follows
// the bad word.
TEST_F(Generic, BlockErrorsAreReportedAndEndTheBlock) {
    struct Case {
        int16_t type;
        const char* block;
        const char* message;
    } cases[] = {
        {1, "G1X1..5", "second ."},
        {1, "G93", "UNKNOWN G CODE  93"},
        {1, "G1K5", "Invalid Address"},
        {1, "G1H5", "Unexpected Address"},
        {1, "X5Y5G1", "G scan ended"},
        {1, "G1X#", "number expected"},
        {1, "G1X5$", "Address ?"},
        {1, "G1X5Q", "Address Unknown"},
        {1, "G1I5", "Unexpected Address"},
        {20, "G7", "UNKNOWN G CODE  7"},
        {1, "M7Z", "Address Unknown"},
    };
    for (const Case& c : cases) {
        machine(c.type);
        gfx.plotsuppress = 1;
        headlessui().clearlog();
        block(c.block);
        EXPECT_TRUE(logged(c.message)) << c.block;
        EXPECT_EQ(ncread.ncr.errorcount, 1) << c.block;
        gfx.plotsuppress = 0;
    }
}

// The warning leaves errorcount at 0, yet X5 must not become a move, since the code it belongs to
// was not carried out.
TEST_F(Generic, NotImplementedIsAWarningAndStopsReading) {
    machine(1);
    gfx.plotsuppress = 1;
    block("G13X5");
    EXPECT_TRUE(logged("? Warning") || logged("NOT IMPLEMENTED"));
    EXPECT_EQ(ncread.ncr.errorcount, 0);
    EXPECT_TRUE(moves.empty());
}

TEST_F(Generic, LongBlocksByControlType) {
    const std::string tail(60, '0');
    const std::string longblock = "G1X1" + tail + "Y2.";  // 66 characters
    machine(1);
    gfx.plotsuppress = 1;
    block("G90");
    block(longblock);
    EXPECT_TRUE(logged("Length > 64"));
    machine(41);
    gfx.plotsuppress = 1;
    // The log still holds the length message of the first machine, which would make the next
    // expectation fail.
    headlessui().clearlog();
    block(longblock);
    EXPECT_FALSE(logged("Length > 64"));
}

// No G90 or G91 is given: two X10 words end at 20, where absolute reading would end at 10.
TEST_F(Generic, ProgramsStartIncremental) {
    machine(1);
    run({"X10", "X10"});
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_FLOAT_EQ(nctools.lastpos.x, 20);
}

TEST_F(Generic, ClockwiseArcWithCentreWords) {
    machine(1);
    block("G90");
    block("G2X10Y0I5J0");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].kind, 2);
    EXPECT_FLOAT_EQ(moves[0].qx, 5);
    EXPECT_FLOAT_EQ(moves[0].qy, 0);
    EXPECT_EQ(moves[0].dir, -1);
    EXPECT_EQ(nc.movekind, 5);
}

TEST_F(Generic, MirrorTakesEffectWithTheXMirror) {
    machine(1);
    block("G90");
    block("M21");
    block("G1X10Y0");
    EXPECT_FLOAT_EQ(moves.back().px, -10);
    machine(1);
    block("G90");
    block("M22");
    block("G1X10Y5");
    EXPECT_FLOAT_EQ(moves.back().py, 5) << "M22 alone sets only the Y mirror flag";
}

// For type 1 the bracket hides Y7, so y stays 0. Type 13 gets a line made up of nothing but a
// bracketed statement and must accept it without an error.
TEST_F(Generic, CommentBracketEndsTheBlockExceptForFagor) {
    machine(1);
    block("G90");
    block("G1X5(Y7)");
    EXPECT_FLOAT_EQ(moves.back().py, 0);
    EXPECT_EQ(ncread.ncr.errorcount, 0);
    machine(13);
    block("G90");
    block("(CALL SUB1)");
    EXPECT_EQ(ncread.ncr.errorcount, 0);
}

// In the third case the pen stands at (5, 5) when G50 makes it the origin, so X1Y1 means (6, 6)
// and the move is (1, 1). In the last, G51 drops that origin again: the target is (1, 1) itself
// and the move is 1 - 5 = -4 on both axes.
TEST_F(Generic, TransformsOfTheTargets) {
    struct Case {
        std::vector<std::string> program;
        float x, y;
    } cases[] = {
        {{"G90", "G38X200Y100", "G1X10Y10"}, 20, 10},           // scale 200 %, 100 %
        {{"G90", "G39A90.", "G1X10Y0"}, 0, 10},                 // rotation by 90 degrees
        {{"G90", "G1X5Y5", "G50X0Y0", "G1X1Y1"}, 1, 1},         // origin at the pen
        {{"G90", "G1X5Y5", "G50X0Y0", "G51", "G1X1Y1"}, -4, -4},
    };
    for (const Case& c : cases) {
        machine(1, 1);
        run(c.program);
        ASSERT_FALSE(moves.empty());
        EXPECT_NEAR(moves.back().px, c.x, 1e-4) << c.program[1];
        EXPECT_NEAR(moves.back().py, c.y, 1e-4) << c.program[1];
    }
}

// No unit code is sent: type 36 reads lengths as inches from the start, so X1. gives 25.4.
TEST_F(Generic, InchModeMultipliesLengths) {
    machine(36);
    run({"G1X1.Y0"});
    EXPECT_NEAR(moves.back().px, 25.4f, 1e-4);
}

TEST_F(Generic, DwellNeedsItsLetter) {
    machine(1);
    gfx.plotsuppress = 1;
    block("G4X2.5");
    EXPECT_FLOAT_EQ(nc.dwelltime, 2.5f);
    block("G4Y1.");
    EXPECT_TRUE(logged("X EXPECTED"));
}

// Forty nines are about 1e40, beyond the largest float of about 3.4e38, so the word must be
// refused before it can turn into an infinite coordinate.
TEST_F(Generic, AbsurdNumbersNeverReachTheMoves) {
    machine(1);
    gfx.plotsuppress = 1;
    block("G1X" + std::string(40, '9'));
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(ncread.ncr.errorcount, 1);
}

// Type 41 gives no message for passing 64 characters, as LongBlocksByControlType shows, so the
// 5000 characters have to be refused on other grounds.
TEST_F(Generic, BinaryAndOversizedBlocksAreRefused) {
    machine(41);
    std::string binary("G1X\x01\xff\x80", 6);
    block(binary);
    EXPECT_EQ(core.statusflag, 1);
    block(std::string(5000, 'X'));
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(moves.empty());
}

// The first G11 only supplies a point on the arc; the second supplies the end and releases the
// move. The circle through (0, 0), (5, 5) and (10, 0) has its centre at (5, 0), and passing over
// the top from left to right is clockwise, hence dir -1.
TEST_F(Generic, ThreePointArcFromAGelevenPair) {
    machine(1);
    cfg.threepointarc = 1;
    block("G90");
    block("G11X5Y5");
    EXPECT_TRUE(moves.empty());
    block("G11X10Y0");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].kind, 2);
    EXPECT_NEAR(moves[0].qx, 5, 1e-4);
    EXPECT_NEAR(moves[0].qy, 0, 1e-4);
    EXPECT_EQ(moves[0].dir, -1);
}

// The M numbers are settings, not fixed codes: the value in headupvalue sets modals[29] and the
// one in headdownvalue clears it.
TEST_F(Generic, HeadUpAndDownCodes) {
    machine(1);
    nc.controlsettings.headupvalue = 15;
    nc.controlsettings.headdownvalue = 16;
    block("M15");
    EXPECT_EQ(ncread.modals[29], 1);
    block("M16");
    EXPECT_EQ(ncread.modals[29], 0);
}

TEST_F(Generic, CheckedMCodes) {
    machine(1);
    gfx.plotsuppress = 1;
    block("M0");
    EXPECT_TRUE(logged("Illegal M  0"));
    nc.mcodeused[0] = 1;
    headlessui().clearlog();
    block("M0");
    EXPECT_FALSE(logged("Illegal M"));
}

}  // namespace
}  // namespace cnc::test

namespace cnc::test {
namespace {

TEST_F(Generic, BevelMoveWaitsForItsRotationWord) {
    machine(41);
    nc.bevelheads = 1;
    nc.bevelrotateword = "R";
    nc.beveltiltword = "A";
    float rotationatmove = -1;
    // The tap's lambda captures nothing, so it can reach the local result only through a static
    // pointer.
    static float* seen = nullptr;
    seen = &rotationatmove;
    nctools.plotncmovetap = []() {
        // The tap must still record the move, or the size check on moves below would fail.
        recordmove();
        if (core.LT == 1 && seen) *seen = ncread.ncr.rotangle;
    };
    block("G90");
    block("G1X10Y0R90.(NOTE)");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_NEAR(rotationatmove, -90 * core.degree, 1e-5) << "the rotation word is read before the move goes on";
    // The pointer outlives the local it points to; clearing it keeps a later call of the tap from
    // writing to a dead variable.
    seen = nullptr;
}

}  // namespace
}  // namespace cnc::test

namespace cnc::test {
namespace {

// C and D both set the text angle. Q comes last in its block, so its message does not undo the 45
// degrees already read.
TEST_F(Generic, TextAngleOfAtlas) {
    machine(23);
    block("G32C90.");
    EXPECT_NEAR(core.textangle, core.halfpi, 1e-5);
    gfx.plotsuppress = 1;
    block("G32D45.L2.A1.Q3.");
    EXPECT_NEAR(core.textangle, core.quarterpi, 1e-5);
    EXPECT_TRUE(logged("Unknown address Q"));
}

}  // namespace
}  // namespace cnc::test

namespace cnc::test {
namespace {

TEST_F(Generic, TiltedHeadDrawsInTheBevelPen) {
    settings.pencolours[13] = 5;
    const struct {
        const char* block;
        int16_t process;
        bool bevelpen;
    } cases[] = {
        // The tilt checked after the coordinates: only while process 1 is current, and the
        // move has made the program's own process (none here) current.
        {"G1X10.A30.", 1, false},
        {"G2X10.I5.A30.", 2, false},
        {"A30.", 2, true},  // a tilt word of its own after G1: any process
        {"A30.", 1, true},
        {"A0.", 2, false},  // no tilt, no bevel pen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block + std::string(" process ") + inttext(c.process));
        machine(46);
        nc.bevelheads = 1;
        nc.beveltiltword = "A";
        nc.bevelrotateword = "C";
        gfx.plotsuppress = 0;
        nctools.penbybevel = 0;
        gfx.linestyle = 3;
        gfx.pennumber = 0;
        // This block makes G1 and G91 hold, so that a lone A30. is read as a tilt word after G1.
        // The process is set only afterwards, because a move would replace it.
        block("G91G1X1.");
        nc.currentprocess = c.process;
        nctools.penbybevel = 0;
        block(c.block);
        EXPECT_EQ(nctools.penbybevel, c.bevelpen ? 1 : 0);
        if (c.bevelpen) {
            EXPECT_EQ(gfx.linestyle, 1);
            EXPECT_EQ(gfx.pennumber, 5);
        }
    }
    // The scaling pass draws nothing: no pen is chosen.
    machine(46);
    // The tilt is the same 30 degrees as above, so only plotsuppress keeps the bevel pen from
    // being chosen.
    nc.bevelheads = 1;
    gfx.plotsuppress = 1;
    nctools.penbybevel = 0;
    block("G91");
    block("G1X10.A30.");
    EXPECT_EQ(nctools.penbybevel, 0);
}

}  // namespace
}  // namespace cnc::test

namespace cnc::test {
namespace {

// Type 44 writes its tilt as "AL" and a value; in a block holding "AL" an "A" must be followed by
// the "L", anything else refuses the block.
TEST_F(Generic, Type44ReadsItsTiltAfterAL) {
    // The last case shows that the search for "AL" covers the whole block, even the bracketed part
    // that holds no words: the A before X5. is then refused and the tilt stays 0.
    const struct {
        const char* block;
        float tilt;  // degrees after the block
        int16_t status;
    } cases[] = {
        {"G1AL-30.", -30, 0},
        {"G1AL45.", 45, 0},
        {"G1X10.AL-30.", -30, 0},  // the tilt after the coordinates
        {"G1A-30.", -30, 0},       // a plain tilt word where the block holds no "AL"
        {"G1AX5.(AL)", 0, 1},      // "AL" stands in the block, but no "L" after the "A"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        machine(44);
        ncread.ncr.tiltangle = 0;
        block("G90");
        block(c.block);
        EXPECT_NEAR(ncread.ncr.tiltangle, c.tilt * core.degree, 1e-5);
        EXPECT_EQ(core.statusflag, c.status);
    }
}

}  // namespace
}  // namespace cnc::test

namespace cnc::test {
namespace {

// On a machine with weld preparation, a bevel dialect's head words are the head's: R rotates
// type 41's head, where without it R gives an arc's radius. No bevel-head type is set here.
TEST_F(Generic, WeldPreparationReadsTheHeadWords) {
    const struct {
        int16_t weldprep;
        const char* block;
        int16_t centreform;  // after the arc block
        float rotation;      // degrees after the block
        bool refused;        // the block is reported
    } cases[] = {
        {0, "G2X10.Y0.R5.", 2, 0, false},
        {1, "G1X10.Y0.R90.", 1, -90, false},
        {0, "G1X10.Y0.R90.", 1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block + std::string(" weld preparation ") + inttext(c.weldprep));
        headlessui().clearlog();
        // The switch is set before machine() is called, so it is already in force when the type is
        // set up.
        settings.weldprepmode = c.weldprep;
        nc.bevelheads = 0;
        nc.bevelrotateword = "R";
        machine(41);
        ncread.ncr.rotangle = 0;
        block("G90");
        // Only the block under test may count towards the refusal, so whatever G90 left is
        // cleared.
        ncread.ncr.errorcount = 0;
        block(c.block);
        EXPECT_NEAR(ncread.ncr.rotangle, c.rotation * core.degree, 1e-5);
        EXPECT_EQ(ncread.ncr.errorcount > 0, c.refused);
        // The centre form is compared for the G2 row alone; the G1 rows draw no arc, and their
        // value in the table is not used.
        if (c.block[1] == '2') {
            EXPECT_EQ(ncread.ncr.centreform, c.centreform);
        }
    }
    settings.weldprepmode = 0;
}

}  // namespace
}  // namespace cnc::test
