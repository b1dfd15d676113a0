// Kerf removal's output name and its path table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/corestate.h"
#include "core/drawing.h"
#include "ncread/ncread.h"
#include "ncread/ncreadstate.h"
#include "nc/ncroutines.h"
#include "paths/pathsstate.h"
#include "nc/ncstate.h"
#include "nctools/translate.h"

namespace cnc {
namespace {

TEST(KerfRemoval, TheSuffixGoesAfterTheFileNamesBaseNotAFoldersPoint) {
    struct Case {
        const char* source;
        int16_t control;
        const char* expected;
    };
    // Control 2 adds K and control 7 adds 9. The suffix goes before the first point that follows
    // the last slash, so PART.OLD.NC becomes PARTK.OLD.NC while the point in V1.2 is passed over.
    const Case cases[] = {
        {"PART1.NC", 2, "PART1K.NC"},
        {"PART1.NC", 7, "PART19.NC"},
        {"PART1", 2, "PART1K"},
        {"/jobs/V1.2/PART1.NC", 2, "/jobs/V1.2/PART1K.NC"},
        {"/jobs/V1.2/PART1", 2, "/jobs/V1.2/PART1K"},
        {"PART.OLD.NC", 2, "PARTK.OLD.NC"},
    };
    for (const Case& c : cases) EXPECT_EQ(kerfremovalname(c.source, c.control), c.expected) << c.source;
}

TEST(KerfRemoval, ThePathTableStartsEmptyWithRoomForTenThousandPaths) {
    // A used row and a count of 2 are left in a small table first, so the zero kerfside below
    // proves that the rows were cleared and not only the count.
    core.DWG1.paths.redim(3);
    core.DWG1.paths[2].kerfside = 1;
    core.DWG1.pathcount = 2;
    initpathtable();
    EXPECT_EQ(core.DWG1.pathcount, 0);
    EXPECT_EQ(core.DWG1.paths.capacity(), 10000);
    EXPECT_EQ(core.DWG1.paths[2].kerfside, 0);
    EXPECT_EQ(core.pathcapacity, 10000);
    EXPECT_EQ(nc.maxlayercount, 10000);
    EXPECT_EQ(nc.campaths, 1);
}

// The source entities are those numbered up to the limit on paths from the first path on, by
// the size of the path number; the limit is spent by the erase, and without one nothing goes.
TEST(KerfRemoval, CountingKerfLayersErasesTheSourceEntitiesOfThePathRange) {
    core.entitycapacity = 20;
    core.pathcapacity = 5;
    initcapacities();
    redimtables();
    const int16_t paths[] = {1, 2, 0, -2, 3, 2, 1};  // entities 1 to 7; 6 and 7 are offsets
    auto make = [&] {
        for (int i = 1; i <= 7; ++i) {
            entityrecord& e = core.DWG1.entities[i];
            e = entityrecord{};
            e.kind = 1;
            // x1 holds the entity's first number, which left() reads back once the erase has
            // closed the gaps and renumbered the rest.
            e.x1 = static_cast<float>(i);
            e.x2 = static_cast<float>(i) + 0.5f;
            e.path = paths[i - 1];
        }
        core.DWG1.NLS = 7;
    };
    auto left = [] {
        std::vector<int> v;
        for (int i = 1; i <= core.DWG1.NLS; ++i) v.push_back(static_cast<int>(core.DWG1.entities[i].x1));
        return v;
    };
    struct Case {
        int16_t firstpath;
        int32_t limit;
        // Entities kept, by first number. With first path 2 and limit 5, entities 2, 4 and 5 go
        // (paths 2, -2 and 3); 1 lies on a lower path, 3 on none, and 6 and 7 are past the limit.
        std::vector<int> kept;
    } cases[] = {
        {2, 5, {1, 3, 6, 7}},
        {1, 5, {3, 6, 7}},
        {1, 0, {1, 2, 3, 4, 5, 6, 7}},
        {4, 7, {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        make();
        pth.curpath = c.firstpath;
        nc.kerfsourcelimit = c.limit;
        countkerflayers();
        EXPECT_EQ(left(), c.kept) << "first path " << c.firstpath << " limit " << c.limit;
        // The limit is spent even when no path is in range, as in the last row with first path 4.
        EXPECT_EQ(nc.kerfsourcelimit, 0);
        for (int i = 1; i <= core.DWG1.NLS; ++i) EXPECT_EQ(core.DWG1.entities[i].erasemark, 0);
    }
}

}  // namespace
}  // namespace cnc
