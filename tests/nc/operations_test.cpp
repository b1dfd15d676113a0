// NC functions: the started/on machine of a process and the sections of the control file.
#include "ncfixture.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"

namespace cnc {
namespace {

using lines_t = std::vector<std::string>;

const char* const plasma =
    "OPERATIONS\nPLASMA,2,1,12,80,2,M07,M08,M17,M18,\nMARK,1,0,10,77,3,M09,M10,M19,M20\nDUAL,2,0,1,1,1,M71\\M72\n"
    "/RAPID ON/\nG00\n/RAPID OFF/\nG01\n/KERF LEFT/\nG41\nD1\n/KERF OFF/\nG40\n";

class Operations : public NcFolder {
protected:
    lines_t run(std::initializer_list<const char*> names) {
        return linesof([&] {
            for (const char* n : names) function(n);
        });
    }
};

TEST_F(Operations, ProcessStateMachine) {
    const struct {
        std::initializer_list<const char*> names;
        lines_t out;
    } cases[] = {
        {{"PLASMA ON", "PLASMA ON"}, {"M17", "M07", "M08", "M18"}},
        {{"PLASMA ON", "PLASMA STOP"}, {"M17", "M07", "M08", "M18"}},
        {{"PLASMA ON", "MARK ON"}, {"M17", "M07", "M08", "M18", "M19", "M09", "M10", "M20"}},
        {{"PLASMA OFF", "PLASMA STOP"}, {}},
        {{"DUAL ON"}, {"M71", "M72"}},
        {{"RAPID ON", "RAPID ON", "RAPID OFF", "RAPID OFF"}, {"G00", "G01"}},
        {{"RAPID OFF"}, {}},
        {{"KERF LEFT", "KERF LEFT", "KERF OFF", "KERF OFF"}, {"G41", "D1", "G40"}},
        {{"PLASMA ON", "RAPID ON"}, {"M17", "M07", "M08", "G00", "M18"}},
        {{"HEAD UP"}, {}},
    };
    for (const auto& c : cases) {
        machine(2, plasma);
        EXPECT_EQ(run(c.names), c.out) << *c.names.begin();
    }
}

// Control type 41 writes the tool word of a START code with its bracketed text; empty brackets
// are not written.
TEST_F(Operations, StartToolWordWithItsText) {
    machine(41, "OPERATIONS\nPLASMA,2,1,12,80,2,M07,M08,T5(AIR),M18\nMARK,1,0,10,77,3,M09,M10,T6(),M20\n");
    const lines_t plasma41 = run({"PLASMA ON"});
    ASSERT_FALSE(plasma41.empty());
    EXPECT_EQ(plasma41.front(), "T5(AIR)");
    machine(41, "OPERATIONS\nPLASMA,2,1,12,80,2,M07,M08,T5(AIR),M18\nMARK,1,0,10,77,3,M09,M10,T6(),M20\n");
    const lines_t mark41 = run({"MARK ON"});
    ASSERT_FALSE(mark41.empty());
    EXPECT_EQ(mark41.front(), "T6");
}

TEST_F(Operations, ClosingStatementsStopEveryProcess) {
    machine(2, std::string(plasma) + "/CLOSING STATEMENTS/\nM30\n");
    EXPECT_EQ(run({"PLASMA ON", "KERF LEFT", "CLOSING STATEMENTS"}), (lines_t{"M17", "M07", "G41", "D1", "M08", "M18", "G40", "M30", "M30"}));
}

TEST_F(Operations, KerfOfABevelDialectFollowsTheBevelKerf) {
    machine(23, plasma);
    core.DWG1.kerf = 1;
    EXPECT_EQ(run({"KERF LEFT", "KERF LEFT"}), (lines_t{"G41", "D1", "G40"}));
    machine(23, plasma);
    const lines_t l = linesof([this] {
        function("KERF LEFT");
        core.DWG1.kerf = 2;
        function("KERF LEFT");
    });
    EXPECT_EQ(l, (lines_t{"G41", "D1", "G41", "D1", "G40"}));
}

TEST_F(Operations, BevelFunctionsOfTheValueDialects) {
    machine(46, std::string("OPERATIONS\nTILT,3\n/BEVEL ON/\nG1A1\n"));
    nc.moveprocess = 1;
    nc.beveltilt = 0.5f;
    const lines_t l = linesof([this] {
        nc.moveprocess = 1;
        function("BEVEL ON");
        EXPECT_FLOAT_EQ(nc.bevelheld, 0.5f);
        EXPECT_EQ(nc.bevelforce, 1);
    });
    EXPECT_TRUE(l.empty());
    // Outside a fixed-bevel process a bevel function is not even looked at.
    machine(2, std::string("OPERATIONS\nCUT,2\n/BEVEL ON/\nG1A1\n"));
    nc.moveprocess = 1;
    EXPECT_TRUE(run({"BEVEL ON"}).empty());
}

// A process whose name holds "BEVEL" switches on and off as any process does: the bevel rule
// is for the head's bevel keys, not for process functions.
TEST_F(Operations, OxyBevelProcessKeepsItsOnAndOff) {
    machine(2, "OPERATIONS\nOXY BEVEL,5,1,12,80,2,M07,M08,M17,M18,\n/BEVEL ON/\nG1A1\n");
    nc.moveprocess = 1;
    EXPECT_EQ(run({"OXY BEVEL ON", "BEVEL ON", "OXY BEVEL OFF"}), (lines_t{"M17", "M07", "M08", "M18"}));
}

// The comment's closing code is written as a code, in every comment form: a bracket before it
// would keep the rest of the program in the header.
TEST_F(Operations, TheCommentClosesWithAPlainCode) {
    for (int16_t type : {0, 2, 43, 49}) {
        SCOPED_TRACE(testing::Message() << "control type " << type);
        machine(type, "OPERATIONS\nPLASMA,2,1,12,80,2,7,8,,,\n/COMMENT ON/\n3\n/COMMENT OFF/\n4\n");
        const lines_t l = linesof([&] {
            function("COMMENT ON");
            uis.strreg2 = "PART FLANGE";
            substncvars();
            function("COMMENT OFF");
        });
        ASSERT_EQ(l.size(), 3u);
        EXPECT_EQ(l[0], "3");
        EXPECT_NE(l[1].find("PART FLANGE"), std::string::npos);
        EXPECT_EQ(l[2], "4");
        EXPECT_EQ(nc.commentmode, 0);
    }
}

TEST_F(Operations, UnknownWordAndClosedFile) {
    machine(2, plasma);
    run({"PLASMA PAUSE"});
    EXPECT_EQ(core.qntext, "Unknown PLASMA PAUSE for operation PLASMA");
    nc.ncfileopen = 0;
    function("RAPID ON");
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(headlessui().logged("Output not open.RAPID ON"));
}

TEST_F(Operations, SectionEndsAtTheNextMarker) {
    machine(2, "/KERF LEFT/\nG41\n\nG41 D2\n/KERF OFF/\nG40\n");
    EXPECT_EQ(run({"KERF LEFT"}), (lines_t{"G41", "", "G41 D2", "G40"}));
}

TEST_F(Operations, ControlModeTwoWritesNoCodes) {
    machine(2, plasma);
    cfg.controlmode = 2;
    EXPECT_TRUE(run({"RAPID ON", "PLASMA ON"}).empty());
}

}  // namespace
}  // namespace cnc
