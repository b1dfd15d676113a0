// Paths ordered by the processes of the cut sequence, entities following their paths.
#include <gtest/gtest.h>

#include "cad/cad.h"
#include "core/core.h"
#include "nc/processtable.h"
#include "paths/paths.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/jobdefaults.h"

namespace cnc {
namespace {

// Every test starts from three paths and five entities in the shared tables of core.DWG1, where
// slot 0 stays unused. A test fills the process list through sequence() and runs
// orderpathsbyprocess(), which rearranges those tables in place, so labels and coordinates have to
// tell what moved where.
class PathOrder : public ::testing::Test {
protected:
    void SetUp() override {
        initjobdefaults();
        nc.processcount = 2;
        nc.processclass[1] = 2;  // PLASMA
        nc.processclass[2] = 1;  // MARK
        // Path 1 marks (entity 1), path 2 cuts (entities 2-3 linked), path 3 cuts (entity 4);
        // entity 5 belongs to no path.
        addpath(1, 2);
        addpath(2, 1);
        addpath(3, 1);
        addentity(1, 0, 0, 1);
        addentity(2, 0, 3, 2);
        addentity(3, 2, 0, 2);
        addentity(4, 0, 0, 3);
        addentity(5, 0, 0, 0);
    }
    void addpath(int16_t n, int16_t process) {
        core.DWG1.paths[n].process = process;
        core.DWG1.paths[n].label = "P" + std::to_string(n);
        // The count is set, not raised, so paths must be added in ascending order without gaps;
        // NLS in addentity() follows the same rule.
        core.DWG1.pathcount = n;
    }
    void addentity(int16_t n, int16_t prev, int16_t next, int16_t path) {
        entityrecord e;
        e.kind = 1;
        // The original number is kept as a coordinate, so an entity can still be recognised after
        // it has been renumbered.
        e.x1 = n;
        e.x2 = n + 0.5f;
        e.prev = prev;
        e.next = next;
        e.path = path;
        core.DWG1.entities[n] = e;
        core.DWG1.NLS = n;
    }
    void sequence(std::initializer_list<int16_t> processes) {
        pth.selectedcount = 0;
        // The count goes up before it is used as the index: {2, 1} puts 2 in slot 1 and 1 in slot
        // 2, and an empty list leaves the count at 0.
        for (int16_t p : processes) pth.selectedprocesses[static_cast<std::size_t>(++pth.selectedcount)] = p;
    }
};

TEST_F(PathOrder, OnlyPathsOfTheSequencedClassesStayAndEntitiesFollowThem) {
    sequence({1});
    orderpathsbyprocess();
    ASSERT_EQ(core.DWG1.pathcount, 2);
    EXPECT_EQ(core.DWG1.paths[1].label, "P2");
    EXPECT_EQ(core.DWG1.paths[2].label, "P3");
    ASSERT_EQ(core.DWG1.NLS, 3);
    // Old entities 2, 3 and 4 move up to 1, 2 and 3. Entity 1 goes with its path of process 2, and
    // entity 5 goes because it has no path.
    EXPECT_FLOAT_EQ(core.DWG1.entities[1].x1, 2);
    EXPECT_FLOAT_EQ(core.DWG1.entities[2].x1, 3);
    EXPECT_FLOAT_EQ(core.DWG1.entities[3].x1, 4);
    EXPECT_EQ(core.DWG1.entities[1].path, 1);
    EXPECT_EQ(core.DWG1.entities[3].path, 2);
    // The links point at the same entities as before.
    EXPECT_EQ(core.DWG1.entities[1].next, 2);
    EXPECT_EQ(core.DWG1.entities[2].prev, 1);
}

TEST_F(PathOrder, PathsAreGroupedInTheOrderOfTheSequence) {
    sequence({2, 1});
    orderpathsbyprocess();
    ASSERT_EQ(core.DWG1.pathcount, 3);
    EXPECT_EQ(core.DWG1.paths[1].label, "P1");
    EXPECT_EQ(core.DWG1.paths[2].label, "P2");
    // This second run sorts the result of the first one, so P1 has to move from the front to the
    // back.
    sequence({1, 2});
    orderpathsbyprocess();
    EXPECT_EQ(core.DWG1.paths[1].label, "P2");
    EXPECT_EQ(core.DWG1.paths[2].label, "P3");
    EXPECT_EQ(core.DWG1.paths[3].label, "P1");
    EXPECT_FLOAT_EQ(core.DWG1.entities[core.DWG1.NLS].x1, 1);
}

TEST_F(PathOrder, PartByPartKeepsThePipelineOrder) {
    // Without this flag the same sequence puts P1 last, as the test above shows.
    pth.partbypart = 1;
    sequence({1, 2});
    orderpathsbyprocess();
    EXPECT_EQ(core.DWG1.paths[1].label, "P1");
    EXPECT_EQ(core.DWG1.paths[3].label, "P3");
}

TEST_F(PathOrder, NothingHappensWithoutASequence) {
    sequence({});
    orderpathsbyprocess();
    // Even entity 5, which a sequence with processes removes, is still there.
    EXPECT_EQ(core.DWG1.NLS, 5);
    EXPECT_EQ(core.DWG1.pathcount, 3);
}

}  // namespace
}  // namespace cnc

namespace cnc {
namespace {

// A drilling machine that drills part group by part group: one process, layer and diameter in a
// row makes one path; another diameter between them starts a new one; cut paths follow.
TEST_F(PathOrder, DrillGroupsMergeHolesOfOneDiameter) {
    nc.processcount = 3;
    nc.processclass[3] = 8;  // DRILL
    sizenestarrays();
    core.nestarrays.nplaced = 1;
    core.nestarrays.seqno[1] = 1;
    // Zero counts discard the fixture's paths and entities; the loop fills the tables again from
    // 1.
    core.DWG1.NLS = 0;
    core.DWG1.pathcount = 0;
    const float diameters[] = {10, 10, 12, 10};
    for (int16_t p = 1; p <= 5; ++p) {
        addpath(p, p <= 4 ? 3 : 1);
        core.DWG1.paths[p].placementtag = 1;
        addentity(p, 0, 0, p);
        entityrecord& e = core.DWG1.entities[p];
        if (p <= 4) {
            e.kind = 2, e.layer = "DRILL";
            e.xc = 100.0f * p, e.yc = 0;
            // The diameter is given by a start point one radius right of the centre: hole 3 has
            // its centre at 300 and starts at 306.
            e.x1 = e.x2 = e.xc + diameters[p - 1] / 2, e.y1 = e.y2 = 0;
        }
    }
    sequence({3, 1});
    core.nestmode = 1;
    nc.drillgroupmode = 1;
    nc.drillgrouplast[1] = 1;
    orderpathsbyprocess();
    core.nestmode = 0;
    nc.drillgroupmode = 0;
    EXPECT_EQ(core.DWG1.pathcount, 4);
    // Holes 1 and 2 share path 1, the 12 hole gets path 2, and hole 4 gets path 3 although its
    // diameter equals that of path 1. The cut path becomes number 4.
    const int16_t want[] = {1, 1, 2, 3, 4};
    for (int16_t e = 1; e <= 5; ++e) EXPECT_EQ(core.DWG1.entities[e].path, want[e - 1]) << e;
    EXPECT_EQ(core.DWG1.paths[4].label, "P5");
}

}  // namespace
}  // namespace cnc
