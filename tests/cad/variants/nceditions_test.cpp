// The drawing program's LST template variables and its "Cut Short Rapids" test.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "cad/cad.h"
#include "config/materials.h"
#include "config/setup.h"
#include "config/statefiles.h"
#include "core/core.h"
#include "nc/ncregisters.h"
#include "nesting/plates/camplate.h"
#include "nesting/dialogs/nestjob.h"
#include "nesting/nesting.h"
#include "paths/paths.h"
#include "platform/headless/headless.h"
#include "ui/qn.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "config/jobdefaults.h"

namespace cnc {
namespace {

// Checks the text behind each LST template code, the decision to cut a rapid short, and the
// numbering and naming of a nest. The functions under test work on global state: a test fills it,
// makes the call and reads the outcome from the same globals, strreg and statusflag for a
// variable, answerflag for a rapid. That state outlives a test, so the fixtures clear cadmode and
// two tests reset units or nest values by hand.
class LstVariables : public ::testing::Test {
protected:
    void SetUp() override {
        initjobdefaults();
        headlessui().reset();
        core.cadmode = 1;
        nc.ncoutputfile = "/jobs/out/PLATE 7.NC";
        settings.controllername = "LASER";
        settings.controlfilename = "CONTROL.DAT";
        core.DWG1.material = "MILD STEEL";
        core.DWG1.grade = "S355";
        core.DWG1.customer = "ACME";
        core.DWG1.job = "J12";
        core.DWG1.programmer = "ORDER 5";
        core.DWG1.thickness = 12;
        settings.platelength = 3000;
        settings.platewidth = 1500;
        settings.decimalplaces = 2;
        // Four different values, so that codes 120 to 123 show which element each one reads.
        cfg.materiallst = {11, 22, 33, 44};
        cfg.chosentech = "ST12";
        std::tm date{};
        // std::tm counts years from 1900 and months from 0, so month 11 is December and code 101
        // gives 12-05-2014, month first.
        date.tm_year = 2014 - 1900;
        date.tm_mon = 11;
        date.tm_mday = 5;
        fakeclock().date = date;
    }
    void TearDown() override { core.cadmode = 0; }
};

TEST_F(LstVariables, EveryCode) {
    struct Case {
        int16_t code;
        const char* value;
    };
    // Whole numbers carry a leading blank, as in " 3000", while the thickness 12 keeps a bare
    // point. Code 111, the cut length, is tested separately below.
    const Case cases[] = {
        {100, "PLATE 7"}, {101, "12-05-2014"}, {102, "LASER"}, {103, " 0"}, {104, "CONTROL.DAT"},
        {105, "MILD STEEL"}, {106, "S355"}, {107, " 3000"}, {108, " 1500"}, {109, "12."},
        {110, ""}, {112, "ACME"}, {113, " 0"}, {114, "ORDER 5"}, {115, "J12"}, {116, ""}, {117, ""},
        {119, "ST12"}, {120, "11"}, {121, "22"}, {122, "33"}, {123, "44"}, {124, ""}, {125, ""},
    };
    for (const Case& c : cases) {
        // Both results are spoiled first, so a code with an empty text, such as 110, passes only
        // if the call itself clears them.
        core.strreg = "stale";
        core.statusflag = 1;
        lstvariable(c.code);
        EXPECT_EQ(core.strreg, c.value) << c.code;
        EXPECT_EQ(core.statusflag, 0) << c.code;
    }
}

TEST_F(LstVariables, OutOfRangeCodesFailAndAMissingProcessIsSaid) {
    // 99 and 126 lie just outside the range of codes, 100 to 125.
    for (int16_t code : {99, 126, 0, -1}) {
        lstvariable(code);
        EXPECT_EQ(core.statusflag, 1) << code;
        EXPECT_EQ(core.strreg, "") << code;
    }
    cfg.chosentech.clear();
    lstvariable(119);
    EXPECT_EQ(core.strreg, "");
    EXPECT_TRUE(headlessui().logged("Error. Trumpf process T2D undefined. Check material."));
}

TEST_F(LstVariables, InchThicknessAndCutLength) {
    settings.unitfactor = 25.4f;
    settings.inchoutput = 1;
    // 12.7 / 25.4 is 0.5, written without a leading zero or padding in spite of the three
    // decimals.
    core.DWG1.thickness = 12.7f;
    settings.decimalplaces = 3;
    lstvariable(109);
    EXPECT_EQ(core.strreg, ".5");
    core.cutlength = 254;
    // The length counts once per torch: 254 / 25.4 is 10 in, and two torches make 20.000 in, here
    // padded to three decimals.
    settings.nesttorches = 2;
    lstvariable(111);
    EXPECT_EQ(core.strreg, "20.000 in");
    // No length gives an empty text, not a zero with its unit.
    core.cutlength = 0;
    lstvariable(111);
    EXPECT_EQ(core.strreg, "");
    // TearDown resets cadmode alone, so the units are put back here.
    settings.inchoutput = 0;
    settings.unitfactor = 1;
}

// Two square parts side by side, 6 apart; path 1 ends at (10, 0), path 2 starts at (16, 0).
class CutShort : public ::testing::Test {
protected:
    void SetUp() override {
        initjobdefaults();
        core.cadmode = 1;
        // Five points make four lines; the last point repeats the first, so each path ends where
        // it started.
        square(1, {{10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}}, 1);
        square(2, {{16, 0}, {16, 10}, {26, 10}, {26, 0}, {16, 0}}, 2);
        pth.cutshortdistance = 10;
        pth.curpath = 1;
    }
    void TearDown() override { core.cadmode = 0; }
    // Appends four lines after the entities already there and chains them in order. With NLS at 4,
    // first is 5 and the links run 5, 6, 7, 8, with 0 before the first and after the last although
    // the shape is closed.
    void square(int16_t path, const std::vector<std::array<float, 2>>& pts, int16_t part) {
        const int16_t first = static_cast<int16_t>(core.DWG1.NLS + 1);
        for (int k = 0; k < 4; ++k) {
            entityrecord e;
            e.kind = 1;
            e.x1 = pts[k][0];
            e.y1 = pts[k][1];
            e.x2 = pts[k + 1][0];
            e.y2 = pts[k + 1][1];
            e.path = path;
            e.prev = k == 0 ? 0 : static_cast<int16_t>(first + k - 1);
            e.next = k == 3 ? 0 : static_cast<int16_t>(first + k + 1);
            core.DWG1.entities[first + k] = e;
        }
        core.DWG1.NLS = static_cast<int16_t>(first + 3);
        core.DWG1.paths[path].pathpart = part;
        core.DWG1.paths[path].process = 1;
        // The count is taken from the path number, so squares have to be added in rising order
        // from 1.
        core.DWG1.pathcount = path;
    }
};

TEST_F(CutShort, ClearConnectionBetweenTwoPartsIsCut) {
    const int16_t entities = core.DWG1.NLS;
    cutshortrapid();
    EXPECT_EQ(core.answerflag, 1);
    EXPECT_EQ(core.DWG1.NLS, entities);  // the test line is gone again
    EXPECT_EQ(pth.curpath, 1);
}

TEST_F(CutShort, NeverCutShort) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing and change global
        // state.
        void (*change)();
    };
    // The sign of pathpart tells an outline from a hole: -1 makes path 2 a hole of part 1, -2 a
    // hole of its own part. A limit of 6 equals the gap between the squares, so the gap must be
    // smaller than the limit to be cut.
    const Case cases[] = {
        {"same part", [] { core.DWG1.paths[2].pathpart = -1; }},
        {"no part", [] { core.DWG1.paths[1].pathpart = 0; }},
        {"next is a hole", [] { core.DWG1.paths[2].pathpart = -2; }},
        {"too far", [] { pth.cutshortdistance = 6; }},
        {"last path", [] { pth.curpath = 2; }},
        {"something across", [] {
             // This upright line crosses the connection from (10, 0) to (16, 0) at (13, 0).
             entityrecord e;
             e.kind = 1;
             e.x1 = 13;
             e.y1 = -5;
             e.x2 = 13;
             e.y2 = 5;
             core.DWG1.entities[core.DWG1.NLS + 1] = e;
             ++core.DWG1.NLS;
         }},
    };
    for (const Case& c : cases) {
        // Run again for each case, because it restores the part numbers, the distance and the
        // current path the case before may have changed.
        SetUp();
        c.change();
        cutshortrapid();
        EXPECT_EQ(core.answerflag, 0) << c.name;
    }
}

// The drawing program numbers a nest by its plate and names the drawing after the nest it has.
TEST(NestNumber, PlateCountsAndNames) {
    struct Case {
        int16_t plates, current;
        // A zero becomes 1 and other values stay: 0 plates with plate 2 current gives a count of
        // 1, not 2.
        int16_t wantplates, wantcurrent;
    } cases[] = {{0, 0, 1, 1}, {3, 0, 3, 1}, {0, 2, 1, 2}, {4, 3, 4, 3}};
    for (const Case& c : cases) {
        nest.nplates = c.plates;
        nest.curplate = c.current;
        // Were the base number added, plate 1 would come out as 101.
        nest.basenestno = 100;
        nest.curnest.nestfile = "NEST 7";
        core.DWG1.partname = "PART";
        core.DWG1.filename = "PART.CAM";
        setnestnumber();
        EXPECT_EQ(nest.nplates, c.wantplates);
        EXPECT_EQ(nest.curplate, c.wantcurrent);
        EXPECT_EQ(nest.nestnumber, c.wantcurrent);  // no base number added
        EXPECT_EQ(nest.curnest.nestfile, "NEST 7");
        EXPECT_EQ(core.DWG1.partname, "NEST 7");
        // The file name becomes the nest's name as it is, with no .CAM extension.
        EXPECT_EQ(core.DWG1.filename, "NEST 7");
    }
    // This test has no fixture to tidy up, so the shared nest values are cleared here for later
    // tests.
    nest.nplates = nest.curplate = nest.basenestno = nest.nestnumber = 0;
    nest.curnest.nestfile.clear();
}

}  // namespace
}  // namespace cnc
