// Subroutines of a nest: which placements share one, the laser list's count line, and the
// absolute mode that a cancelled material check must leave as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "config/settings.h"
#include "config/setup.h"
#include "../nestsubsfixture.h"
#include "platform/headless/headless.h"
#include "nc/ncstate.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "nesting/output/nestoutput.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/output/outputstate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

TEST_F(NestSubroutines, PlacementsOfOnePartAtOneAngleShareASubroutine) {
    nest.parttable.partfile[1] = "FLANGE.CAM";
    nest.parttable.partfile[2] = "BRACKET.CAM";
    const struct {
        const char* what;
        int16_t type;
        std::vector<std::pair<int16_t, float>> placements;
        std::vector<int16_t> want;
        const char* countline;  // the laser list's line before the definitions; "" none
    } cases[] = {
        {"laser list, three alike", 42, {{1, 0}, {1, 0}, {1, 0}}, {1, -1, -1}, "ZA,DA,2"},
        {"laser list, two angles", 42, {{1, 0}, {1, 90}}, {1, 2}, "ZA,DA,3"},
        {"generic, two angles", 2, {{1, 0}, {1, 90}}, {0, 0}, ""},
        {"section laser, two parts", 40, {{1, 0}, {2, 0}}, {1, 2}, ""},
        {"generic, all different", 2, {{1, 0}, {2, 0}}, {0, 0}, ""},
        {"generic, a pair and a single", 2, {{1, 0}, {2, 0}, {1, 0}}, {1, 0, -1}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        machine(c.type, "OPERATIONS\nPLASMA,2,1,12,80,2,M07,M08,,,\n");
        if (c.type == 42) laserlistfiles();
        placeall(c.placements);
        // The nesting program's own loop: the list opener writes no single-part head.
        core.nestmode = 1;
        const std::vector<std::string> lines = linesof([] { findsubroutines(); });
        core.nestmode = 0;
        const auto count = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("ZA,DA,") != std::string::npos; });
        if (*c.countline) {
            ASSERT_NE(count, lines.end());
            EXPECT_EQ(*count, c.countline);
            // It comes before the definitions.
            EXPECT_TRUE(std::none_of(lines.begin(), count, [](const std::string& l) { return l.rfind("DA,", 0) == 0; }));
            EXPECT_TRUE(std::any_of(count, lines.end(), [](const std::string& l) { return l.rfind("DA,", 0) == 0; }));
        } else {
            EXPECT_EQ(count, lines.end());
        }
        EXPECT_EQ(numbers(), c.want);
        const int16_t defined = static_cast<int16_t>(std::count_if(c.want.begin(), c.want.end(), [](int16_t n) { return n > 0; }));
        EXPECT_EQ(outputroom.subcount, defined);
        // Every subroutine defined has its record.
        EXPECT_EQ(outputroom.subrecords.size(), static_cast<std::size_t>(defined) + 1);
    }
}

TEST_F(NestSubroutines, OtherOutputTypesGetNoNumbers) {
    machine(42, "OPERATIONS\nPLASMA,2,1,12,80,2,M07,M08,,,\n");
    nest.parttable.partfile[1] = "FLANGE.CAM";
    placeall({{1, 0}, {1, 0}});
    outputroom.subnumbers.assign(3, 0);
    outputroom.subcount = 0;
    settings.outputfiletype = 1;
    findsubroutines();
    EXPECT_EQ(outputroom.subcount, 0);
    EXPECT_EQ(numbers(), (std::vector<int16_t>{0, 0}));
}

TEST_F(NestSubroutines, APlacementsPathsAreFoundByItsNumber) {
    placeall({{1, 0}, {1, 0}, {1, 0}});
    const struct {
        int16_t placement, first, last;
    } cases[] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 0, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        outputroom.subplacement = c.placement;
        findplacementpaths();
        EXPECT_EQ(outputroom.subfirstpath, c.first) << c.placement;
        EXPECT_EQ(outputroom.sublastpath, c.last) << c.placement;
    }
}

TEST_F(NestSubroutines, ACancelledMaterialCheckKeepsTheAbsoluteMode) {
    // The laser list always takes subroutines and wants material and thickness first.
    machine(42, "OPERATIONS\nPLASMA,2,1,12,80,2,M07,M08,,,\n");
    nest.parttable.partfile[1] = "FLANGE.CAM";
    placeall({{1, 0}, {1, 0}});
    settings.subroutinelevels = 1;
    settings.absoluteoutput = 1;
    settings.addentrymode = 0;
    settings.inputfiletype = 0;
    core.DWG1.material.clear();
    core.DWG1.thickness = 0;
    // Unattended the check fails at once, as a cancel in its data form does.
    nc.batchoutput = 1;
    nestsubroutines();
    nc.batchoutput = 0;
    EXPECT_EQ(settings.absoluteoutput, 1);
    EXPECT_EQ(core.cancelflag, 0);
    settings.subroutinelevels = 0;
}

// The decision to use subroutines: the section laser takes them without a question; a
// generic control asks, and a nest of all different parts then needs none and is written
// as a plain plate program.
TEST_F(NestSubroutines, TheDecisionAndANestThatNeedsNone) {
    nest.parttable.partfile[1] = "FLANGE.CAM";
    nest.parttable.partfile[2] = "BRACKET.CAM";
    settings.subroutinelevels = 1;
    settings.addentrymode = 0;
    settings.inputfiletype = 0;
    settings.existingentries = 0;
    core.DWG1.material = "MILD STEEL";
    core.DWG1.thickness = 10;
    core.DWG1.partname = "PART";
    const struct {
        const char* what;
        int16_t type;
        bool question, nonerequired;
    } cases[] = {
        {"section laser, two parts", 40, false, false},
        {"generic, two different parts", 2, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        machine(c.type, "OPERATIONS\nPLASMA,2,1,12,80,2,M07,M08,,,\n");
        placeall({{1, 0}, {2, 0}});
        headlessui().clearlog();
        const std::string name = std::string("PLATE") + std::to_string(c.type) + ".NC";
        // The section laser asks for its part data; a question is answered Yes.
        headlessui().queue(c.question ? Answer::yes() : Answer::ok());
        headlessui().queue(Answer::withtext(root + name));
        core.nestmode = 1;
        nestsubroutines();
        core.nestmode = 0;
        EXPECT_EQ(headlessui().logged("Use subroutines"), c.question);
        EXPECT_EQ(headlessui().logged("No subroutines required"), c.nonerequired);
        if (c.type == 40) EXPECT_EQ(outputroom.subcount, 2);
        if (c.nonerequired) EXPECT_EQ(outputroom.subcount, 0);
    }
    settings.subroutinelevels = 0;
}

// A nest that needs no subroutine is written as a plain plate program in their place: the file
// the plate output names holds every square, each cut once, with no subroutine in it.
TEST_F(NestSubroutines, ANestThatNeedsNoneIsWrittenAsAPlainPlateProgram) {
    // The demo's machine and tables: the squares' process has its feed.
    for (const char* name : {"SETUP.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT"})
        std::filesystem::copy_file(sourcefolder() + "/demo/" + name, root + name);
    readsetup();
    nest.parttable.partfile[1] = "FLANGE.CAM";
    nest.parttable.partfile[2] = "BRACKET.CAM";
    settings.subroutinelevels = 1;
    settings.addentrymode = 0;
    settings.inputfiletype = 3;
    settings.existingentries = 0;
    settings.absoluteoutput = 1;
    core.DWG1.material = "MILD STEEL";
    core.DWG1.thickness = 10;
    core.DWG1.partname = "PART";
    machine(2, "OPERATIONS\nPLASMA,2,1,12,80,2,M07,M08,,,\n/CLOSING STATEMENTS/\nM30\n");
    placeall({{1, 0}, {2, 0}});
    // The plate is cut with the squares' process.
    pth.selectedcount = 1;
    pth.selectedprocesses[1] = 1;
    headlessui().clearlog();
    headlessui().queue(Answer::yes());
    // Each program opened asks for its number: taken as offered.
    headlessui().queue(Answer::withtext(root + "SUBS.NC"));
    headlessui().queue(Answer::ok());
    headlessui().queue(Answer::withtext(root + "PLAIN.NC"));
    headlessui().queue(Answer::ok());
    core.nestmode = 1;
    nestsubroutines();
    core.nestmode = 0;
    settings.subroutinelevels = 0;
    settings.inputfiletype = 0;
    pth.selectedcount = 0;
    ASSERT_TRUE(headlessui().logged("No subroutines required"));
    EXPECT_EQ(outputroom.subcount, 0);
    EXPECT_EQ(settings.absoluteoutput, 1);
    // The program begun for subroutines is dropped; the plate's own takes its place.
    EXPECT_FALSE(std::filesystem::exists(root + "SUBS.NC"));
    ASSERT_TRUE(std::filesystem::exists(root + "PLAIN.NC"));
    const std::vector<std::string> text = lines("PLAIN.NC");
    EXPECT_EQ(std::count(text.begin(), text.end(), "M07"), 2);
    EXPECT_EQ(std::count(text.begin(), text.end(), "M08"), 2);
    for (const std::string& l : text) EXPECT_TRUE(l.rfind("M98", 0) != 0 && l.rfind("M99", 0) != 0) << l;
    // Each square whole, from its corner on the plate.
    for (const char* square : {"X40.Y40.", "X140.Y40."}) EXPECT_EQ(std::count(text.begin(), text.end(), square), 1) << square;
    EXPECT_EQ(std::count(text.begin(), text.end(), "X0.Y0."), 1);
    EXPECT_EQ(std::count(text.begin(), text.end(), "X100.Y0."), 1);
}

TEST_F(NestSubroutines, AKerfOffsetWithoutAKerfWritesNoProgramAndMarksNothing) {
    machine(2, "OPERATIONS\nPLASMA,2,1,12,80,2,M07,M08,,,\n");
    nest.parttable.partfile[1] = "FLANGE.CAM";
    placeall({{1, 0}, {1, 0}});
    nest.parttable.nprev[1] = 0;
    settings.subroutinelevels = 0;
    settings.addentrymode = 1;
    settings.inputfiletype = 3;
    pth.adjustgeometry = 1;
    // No kerf anywhere: not the plate's, the nest's nor the path settings'.
    pth.currentkerf = 0;
    pth.kerfwidth = 0;
    core.DWG1.kerf = 0;
    core.DWG1.material = "MILD STEEL";
    core.DWG1.thickness = 10;
    const int16_t entities = core.DWG1.NLS;
    headlessui().clearlog();
    nestsubroutines();
    EXPECT_TRUE(headlessui().logged("Offset required but Kerf not set"));
    // The output must stop: the plate loop ends by its undo path.
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(nest.parttable.nprev[1], 0);
    EXPECT_EQ(core.DWG1.NLS, entities);
    EXPECT_FALSE(std::filesystem::exists(root + "PART.NC"));
    pth.adjustgeometry = 0;
    settings.addentrymode = 0;
}

}  // namespace
}  // namespace cnc
