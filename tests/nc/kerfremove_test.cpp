// Kerf removal's output name and its path table.
#include <gtest/gtest.h>

#include <string>

#include "core/corestate.h"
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

}  // namespace
}  // namespace cnc
