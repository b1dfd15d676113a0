// The fields of a report template: each key's value from the copies of the drawing and the
// plate that the print keeps.
#include <gtest/gtest.h>

#include <string>

#include "config/settings.h"
#include "core/core.h"
#include "graphics/plotfile.h"
#include "graphics/plotsetup.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"

namespace cnc {
namespace {

// The key and its value share one register: filltemplate() reads the key from core.enttext and
// writes the value over it, so the key must be set again before each lookup.
std::string field(const std::string& key) {
    core.enttext = key;
    filltemplate();
    return core.enttext;
}

TEST(FillTemplate, KeysAnyCaseAndUnknownOnes) {
    core.dwgsave.job = "J-42";
    core.dwgsave.revision = "B";
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"job", "J-42"}, {"JOB", "J-42"}, {"Revision", "B"}, {"", ""}, {"nosuchkey", ""}, {"layout", ""},
        // Outside the nesting program the plate used and the utilization of a sizeless drawing.
        {"plateused", ""}, {"utilization", "0%"},
    };
    for (const auto& c : cases) EXPECT_EQ(field(c.key), c.value) << c.key;
}

// The seconds are rounded to a whole number first and then split: 59.6 becomes 60 and gives 1 Min
// 0 sec, and 125.4 becomes 125, which is 2 × 60 + 5. Splitting first would leave 59.6 below one
// minute.
TEST(FillTemplate, TheCuttingTimeIsRoundedBeforeItIsSplit) {
    const struct {
        float seconds;
        const char* value;
    } cases[] = {{59.6f, " 1 Min 0 sec"}, {0.4f, ""}, {90, " 1 Min 30 sec"}, {125.4f, " 2 Min 5 sec"}};
    for (const auto& c : cases) {
        nctools.nestbackup.cuttime = c.seconds;
        EXPECT_EQ(field("processtime"), c.value) << c.seconds;
        EXPECT_EQ(field("process"), c.value) << c.seconds;
    }
}

TEST(FillTemplate, TheScaleOfTheKeptPlotWindow) {
    const struct {
        float scale;
        const char* value;
    } cases[] = {{0.05f, ".05:1"}, {0.5f, ".5:1"}, {2, "2.:1"}, {0, "0:1"}};
    for (const auto& c : cases) {
        core.viewscale = c.scale;
        // The field reads the kept window, not the live view, so each new scale has to be saved
        // before the lookup.
        saveplotwindow();
        EXPECT_EQ(field("scale"), c.value) << c.scale;
    }
}

TEST(FillTemplate, ThePlateNameOfOneSheetOfSeveral) {
    nctools.nestbackup.platename = "C:\\PLATES\\REMNANT7.CAM";
    nest.curplate = 2;
    nest.nplates = 5;
    // With several plates the sheet number and count go in front and the folder is dropped, while
    // platedesc keeps the full path.
    EXPECT_EQ(field("platename"), " 2/ 5 REMNANT7.CAM");
    EXPECT_EQ(field("platedesc"), "C:\\PLATES\\REMNANT7.CAM");
    nest.nplates = 0;
    EXPECT_EQ(field("platename"), "REMNANT7.CAM");
}

TEST(FillTemplate, NestWeightsInTonnesForSteelAndKilogramsForLighterMetal) {
    core.nestmode = 1;
    nctools.nestbackup.partsarea = 2000000;  // 2 m2 of 10 mm plate
    nctools.nestbackup.thickness = 10;
    // 2,000,000 mm2 × 10 mm is 0.02 m3. At 7850 kg/m3 that is 157 kg, printed as .157 tonnes; at
    // 2700 it is 54 kg.
    nctools.nestbackup.density = 7850;
    EXPECT_EQ(field("weight"), ".157 tonnes");
    nctools.nestbackup.density = 2700;
    EXPECT_EQ(field("weight"), "54. kg");
    // No density: steel.
    nctools.nestbackup.density = 0;
    EXPECT_EQ(field("weight"), ".157 tonnes");
}

TEST(FillTemplate, TheCadProgramWritesItsFieldsInCapitals) {
    core.cadmode = 1;
    core.dwgsave.customer = "Acme steel";
    EXPECT_EQ(field("customer"), "ACME STEEL");
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the field open.
    EXPECT_EQ(field("KORVANE").rfind("KORVANE", 0), 0u);
    nctools.nestbackup.ntorches = 0;
    core.dwgsave.partcount = 3;
    EXPECT_EQ(field("parts"), "3");
}

}  // namespace
}  // namespace cnc
