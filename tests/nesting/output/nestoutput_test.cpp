// The small steps of Generate Output: the file-type names, freezing and unfreezing plates and
// the marks a drawing output leaves on the plate's own entities.
#include <gtest/gtest.h>

#include <string>

#include "config/settings.h"
#include "core/drawing.h"
#include "nesting/nesting.h"
#include "nesting/output/nestoutput.h"
#include "nesting/plates/platestore.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

TEST(NestOutputSteps, FileTypeNames) {
    const struct {
        int16_t type;
        const char* name;
    } rows[] = {{0, "NC"}, {1, "DXF"}, {2, "IGES"}, {3, "CAM"}, {4, "DXF2"}, {5, "DSTV"}, {6, "kept"}, {-1, "kept"}};
    for (const auto& r : rows) {
        settings.inputfiletype = settings.outputfiletype = r.type;
        core.strreg = "kept";
        inputtypename();
        EXPECT_EQ(core.strreg, r.name) << r.type;
        core.strreg = "kept";
        outputtypename();
        EXPECT_EQ(core.strreg, r.name) << r.type;
    }
    settings.inputfiletype = settings.outputfiletype = 0;
}

TEST(NestOutputSteps, UnfreezingReachesEveryStoredPlate) {
    initcapacities();
    redimtables();
    sizenestarrays();
    nestplacementarrays& a = core.nestarrays;
    a.nplaced = 2;
    freezeplate();
    EXPECT_EQ(nest.curnest.nestfrozen, 1);
    EXPECT_EQ(a.frozen[1], 1);
    EXPECT_EQ(a.frozen[2], 1);
    // Two stored plates, frozen with their placements.
    nest.nplates = 2;
    nest.nestarray.assign(3, nestrecord{});
    for (int p = 1; p <= 2; ++p) {
        nestrecord& r = nest.nestarray[static_cast<std::size_t>(p)];
        r.nestfrozen = 1;
        r.placed = a;
    }
    core.DWG1.pathcount = 5;
    unfreezeall();
    EXPECT_EQ(nest.curnest.nestfrozen, 0);
    EXPECT_EQ(a.frozen[1], 0);
    // The working plate's paths were added after nesting: they go with the freeze.
    EXPECT_EQ(core.DWG1.pathcount, 0);
    for (int p = 1; p <= 2; ++p) {
        const nestrecord& r = nest.nestarray[static_cast<std::size_t>(p)];
        EXPECT_EQ(r.nestfrozen, 0) << p;
        EXPECT_EQ(r.placed.frozen[1], 0) << p;
        EXPECT_EQ(r.placed.frozen[2], 0) << p;
    }
    // An empty working plate keeps its paths.
    a.nplaced = 0;
    core.DWG1.pathcount = 3;
    unfreezeall();
    EXPECT_EQ(core.DWG1.pathcount, 3);
    nest.nplates = 0;
    nest.nestarray.clear();
}

TEST(NestOutputSteps, OnlyThePlatesOwnEntitiesAreMarkedDone) {
    initcapacities();
    redimtables();
    core.DWG1.NLS = 3;
    const int16_t placements[] = {0, 2, 0};
    for (int16_t e = 1; e <= 3; ++e) {
        core.DWG1.entities[e] = entityrecord{};
        core.DWG1.entities[e].placement = placements[e - 1];
        core.DWG1.entities[e].workmark = 7;
    }
    markplateentities();
    EXPECT_EQ(core.DWG1.entities[1].workmark, 1);
    EXPECT_EQ(core.DWG1.entities[2].workmark, 0);
    EXPECT_EQ(core.DWG1.entities[3].workmark, 1);
}

}  // namespace
}  // namespace cnc
