// The spare store: drawing values kept aside while another file is read into the drawing, and
// the nest job values kept aside while a plate's part list is built.
#include <gtest/gtest.h>

#include "core/core.h"
#include "paths/pathparts.h"
#include "exchange/sparestore.h"
#include "paths/pathregisters.h"
#include "paths/pathsettings.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

void setdrawing(const char* tag, float number, int16_t tools) {
    drawingrecord& d = core.DWG1;
    d.partname = std::string("PART ") + tag;
    d.job = std::string("JOB ") + tag;
    d.material = "MILD STEEL";
    d.grade = tag;
    d.thickness = number;
    d.feedrate = number * 100;
    d.kerf = number / 10;
    d.programmer = tag;
    d.drawing = tag;
    d.revision = tag;
    d.customer = tag;
    pth.partsfound = static_cast<int16_t>(number);
    pth.holeavoid = static_cast<int16_t>(number) % 3;
    pth.cutshort = static_cast<int16_t>(number) % 2;
    nc.drilltoolcount = tools;
    for (int k = 1; k <= tools; ++k) nc.drilltools[static_cast<std::size_t>(k)] = {"T" + std::to_string(k) + tag, tag, number + k, 0};
}

TEST(SpareStore, DrawingValuesComeBackAfterAnotherFile) {
    setdrawing("A", 12, 3);
    const drawingrecord kept = core.DWG1;
    const auto tools = nc.drilltools;
    savedxfstate();
    setdrawing("B", 5, 1);  // what reading a font or an IGES file leaves behind
    restoredxfstate();
    EXPECT_EQ(core.DWG1.partname, kept.partname);
    EXPECT_EQ(core.DWG1.job, kept.job);
    EXPECT_EQ(core.DWG1.grade, kept.grade);
    EXPECT_EQ(core.DWG1.thickness, 12);
    EXPECT_EQ(core.DWG1.feedrate, 1200);
    EXPECT_EQ(core.DWG1.kerf, kept.kerf);
    EXPECT_EQ(core.DWG1.customer, kept.customer);
    EXPECT_EQ(pth.partsfound, 12);
    EXPECT_EQ(pth.holeavoid, 0);
    EXPECT_EQ(pth.cutshort, 0);
    ASSERT_EQ(nc.drilltoolcount, 3);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(nc.drilltools[static_cast<std::size_t>(k)].tooltext, tools[static_cast<std::size_t>(k)].tooltext);
    // The spare drill rows are emptied: a second restore gives back no tools.
    restoredxfstate();
    EXPECT_EQ(nc.drilltoolcount, 0);
}

TEST(SpareStore, JobValuesComeBack) {
    nest.nestnames = {"J1", "NEST 7", "STAINLESS", "304", "AB", "ACME", "rush", 6, 7900, 1500, ""};
    savejobdata();
    nest.nestnames = {};
    nest.nestnames.nestjob = "OTHER";
    restorejobdata();
    EXPECT_EQ(nest.nestnames.nestjob, "J1");
    EXPECT_EQ(nest.nestnames.nestjobname, "NEST 7");
    EXPECT_EQ(nest.nestnames.nestnotes, "rush");
    EXPECT_EQ(nest.nestnames.nestdensity, 7900);
    EXPECT_EQ(nest.nestnames.feedrate, 1500);
}

}  // namespace
}  // namespace cnc
