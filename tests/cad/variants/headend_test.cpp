// Program head and end texts of the drawing program, for every control type the tables name.
#include <filesystem>

#include "config/materials.h"
#include "../../nc/ncfixture.h"
#include "cad/cad.h"
#include "cad/cadstate.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

#include <algorithm>

namespace cnc {
namespace {

using lines_t = std::vector<std::string>;

// Fixture for tests that call the head and end builders directly and compare the lines they write,
// or that check the program name, bevel label and free bevel record left in shared state.
class HeadEnd : public NcFolder {
protected:
    void SetUp() override {
        NcFolder::SetUp();
        // Set after the base SetUp, so this value stands whatever the base leaves there.
        core.cadmode = 1;
    }
    // Whether `part` appears, line after line, in `all`.
    static bool holds(const lines_t& all, const lines_t& part) {
        // The lines must match whole, in order and without a gap. An empty `part` is found in any
        // non-empty `all`, so it proves nothing.
        return std::search(all.begin(), all.end(), part.begin(), part.end()) != all.end();
    }
};

// With program number 7, each row gives the exact lines for one type: type 2 opens with O0007 and
// closes with M99, while type 5 pads to three digits, %007. Types 18 and 35 share a head with
// their neighbours but write no end at all.
TEST_F(HeadEnd, EveryControlTypeOfTheTables) {
    const struct {
        int16_t type;
        lines_t head, end;
    } cases[] = {
        {1, {"", "G57R7"}, {"G58", " "}},      {3, {"", "G57R7"}, {"G58", " "}},
        {4, {"", "G57R7"}, {"G58", " "}},      {11, {"", "G57R7"}, {"G58", " "}},
        {20, {"", "G57R7"}, {"G58", " "}},     {23, {"", "G57R7"}, {"G58", " "}},
        {34, {"", "G57R7"}, {"G58", " "}},     {35, {"", "G57R7"}, {}},
        {2, {"", "O0007"}, {"M99", " "}},      {17, {"", "O0007"}, {"M99", " "}},
        {18, {"", "O0007"}, {}},               {21, {"", "O0007"}, {"M99", " "}},
        {27, {"", "O0007"}, {"M99", " "}},     {30, {"", "O0007"}, {"M99", " "}},
        {33, {"", "O0007"}, {"M99", " "}},     {15, {"", ":0007"}, {"M99", " "}},
        {5, {"", "%007"}, {"M02", " "}},       {22, {"", "%007"}, {"M02", " "}},
        {6, {""}, {" "}},                      {7, {""}, {" "}},
        {8, {""}, {" "}},                      {9, {""}, {" "}},
        {10, {"", "G92B2-7"}, {"G93", " "}},   {12, {"", "(DM,PART7)"}, {"(EM)", " "}},
        {19, {"", "SUB PT7"}, {"SUBEND", " "}}, {0, {""}, {}},
        {14, {""}, {}},                        {50, {""}, {}},
    };
    // Expectations do not stop the loop, so the type is printed to tell which row failed.
    for (const auto& c : cases) {
        machine(c.type, "");
        nc.progno = 7;
        EXPECT_EQ(linesof(buildproghead), c.head) << c.type;
        EXPECT_EQ(linesof(buildprogend), c.end) << c.type;
    }
}

TEST_F(HeadEnd, NumberedLinesGetNoTrailingBlankLine) {
    machine(2, "");
    nc.progno = 7;
    settings.blocknumbermode = 1;
    const lines_t end = linesof(buildprogend);
    // An assertion, because end[0] below needs a line to exist. Without block numbers this type
    // also ends with a " " line, as the table above shows.
    ASSERT_EQ(end.size(), 1u);
    EXPECT_NE(end[0].find("M99"), std::string::npos);
}

// With subroutinelevels at 1 the head is a loop line instead of (DM,PART7), and the closing (EM)
// disappears.
TEST_F(HeadEnd, LoopSwitchOfType12) {
    machine(12, "");
    settings.subroutinelevels = 1;
    nc.progno = 1;
    // The line writer gives every line its case.
    EXPECT_EQ(linesof(buildproghead), (lines_t{"", "; LOOP 1"}));
    EXPECT_EQ(linesof(buildprogend), lines_t{});
}

TEST_F(HeadEnd, SectionAndLstDialectsNameThePart) {
    machine(40, "");
    core.DWG1.partname = "PLATE 1";
    nc.progno = 1;
    // Opening the file of these dialects writes the head already.
    lines_t all = linesof(buildprogend);
    EXPECT_TRUE(holds(all, {"SECTION PROGRAM", "PROGRAM 1", "NAME 'PLATE 1'"}));
    // Must hold first: if the closing line were missing, the next check for no blank line after it
    // would pass for nothing.
    ASSERT_TRUE(holds(all, {"END & CLOSE PROGRAM"}));
    EXPECT_FALSE(holds(all, {"END & CLOSE PROGRAM", " "}));

    // The LST head needs the technology lists of its process.
    cfg.chosentech = "LASER3";
    std::filesystem::create_directories(root + "T2DFILES");
    for (const char* n : {"HEADER.LST", "LASER3.LST", "TRAILER.LST"}) write(std::string("T2DFILES/") + n, "");
    machine(42, "");
    core.DWG1.partname = "MY PART";
    nc.progno = 1;
    all = linesof(buildprogend);
    // Spaces in the part name become underscores, so MY PART gives MY_PART, and SPMY_PART with the
    // prefix.
    EXPECT_TRUE(holds(all, {"ZA,DA,2", "DA, 'SPMY_PART','UP', 'MY_PART', ' '", "START_TEXT", "G91"}));
    EXPECT_TRUE(holds(all, {"G90", "M17", "M02", "STOP_TEXT"}));
    EXPECT_FALSE(holds(all, {"STOP_TEXT", " "}));
}

// Numbers 0 and -1 give fixed names and -2 leaves the name alone. Number 3 takes the part name
// without folder and extension, or the fallback path when the part is empty.
TEST_F(HeadEnd, LstProgramNames) {
    const struct {
        int16_t type, prog;
        const char* part;
        const char* fallback;
        const char* name;
    } cases[] = {
        {42, 0, "X", "", "CUTOFF"},
        {42, -1, "X", "", "GASAXE"},
        {42, -2, "X", "", "kept"},
        {42, 3, "C:\\PARTS\\FLANGE PLATE.CAM", "", "FLANGE_PLATE"},
        {42, 3, "", "/jobs/my part.cam", "my_part"},
    };
    for (const auto& c : cases) {
        settings.currentcontrol = c.type;
        nc.progno = c.prog;
        core.DWG1.partname = c.part;
        core.strreg = c.fallback;
        // Refilled on every turn, so a name left by the previous row cannot pass as this row's
        // result.
        uis.strreg2 = "kept";
        ncprogramname();
        EXPECT_EQ(uis.strreg2, c.name) << c.prog << " " << c.part;
    }
}

TEST_F(HeadEnd, BevelSideLabels) {
    const struct {
        int16_t sides;
        // The sides add up as bits: 2 is top and 4 is center, so 3 adds bottom to top and 7 names
        // all three.
        const char* label;
    } cases[] = {{4, "Center Bevel"}, {3, "Bottom&Top Bevels"}, {7, "Bottom&Top&Center Bevels"}, {2, "Top Bevel"}};
    for (const auto& c : cases) {
        cad.bevelsides = c.sides;
        bevelsidelabel();
        EXPECT_EQ(uis.strreg2, c.label) << c.sides;
    }
}

TEST_F(HeadEnd, FreeBevelRecordIsTheLastFreeOneAndAFullTableSaysSo) {
    core.DWG1.bevels.create(5);
    // A record counts as taken while values[8] is not zero; records are numbered from 1.
    for (int r = 1; r <= 5; ++r) core.DWG1.bevels[r].values[8] = 1;
    core.DWG1.bevels[2].values[8] = 0;
    core.DWG1.bevels[4].values[8] = 0;
    findfreebevel();
    EXPECT_EQ(cad.workingbevel, 4);
    EXPECT_EQ(core.cancelflag, 0);
    core.DWG1.bevels[2].values[8] = 1;
    core.DWG1.bevels[4].values[8] = 1;
    // Cleared because the first search left 4 here; staying 0 shows that a full table selects no
    // record.
    cad.workingbevel = 0;
    findfreebevel();
    EXPECT_EQ(cad.workingbevel, 0);
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_TRUE(headlessui().logged("Maximum of  5bevel paths reached"));
}

}  // namespace
}  // namespace cnc
