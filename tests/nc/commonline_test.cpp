// Chain order in a common-line nest: own runs relinked to follow one another, ending with the
// longest, and the run looked at last entered where the part's box allows an entry.
#include "ncfixture.h"
#include "paths/paths.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

class CommonChain : public NcFolder {
protected:
    void SetUp() override {
        NcFolder::SetUp();
        core.entitycapacity = 400;
        core.pathcapacity = core.blockcapacity = core.bevelcapacity = 20;
        core.dimcapacity = core.pointcapacity = core.workarraycapacity = 20;
        core.slotcount = 30;
        core.capacitiesset = 1;
        cleardrawing();
        machine(2, "OPERATIONS\r\nPLASMA,2,1,12,80,2,M07,M08,,,\r\n");
        nc.currentprocess = 1;
        core.DWG1.pathcount = 1;
        core.DWG1.paths[1] = pathrecord{};
        core.DWG1.paths[1].process = 1;
        const float box[4] = {0, 0, 100, 50};
        for (int k = 0; k < 4; ++k) core.DWG1.paths[1].pathbox[k] = box[k];
        pth.curpath = 1;
    }
    // An open chain of lines through `pts`; partners per line (-1 already cut).
    static void chain(const std::vector<vector2>& pts, const std::vector<int16_t>& partners) {
        for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
            entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
            e = entityrecord{};
            e.kind = 1;
            e.x1 = pts[k].x, e.y1 = pts[k].y, e.x2 = pts[k + 1].x, e.y2 = pts[k + 1].y;
            e.path = 1;
            e.prev = static_cast<int16_t>(k == 0 ? 0 : core.DWG1.NLS - 1);
            e.next = static_cast<int16_t>(k + 2 == pts.size() ? 0 : core.DWG1.NLS + 1);
            e.commonpartner = partners[k];
        }
    }
    static void allow(std::initializer_list<int16_t> flags) {
        int k = 0;
        for (int16_t f : flags) core.DWG1.paths[1].sideflags[k++] = f;
    }
    // The chain from `start` along the next links.
    static std::vector<int16_t> walk(int16_t start) {
        std::vector<int16_t> out;
        for (int16_t e = start; e != 0 && out.size() < 20; e = core.DWG1.entities[e].next) out.push_back(e);
        return out;
    }
};

TEST_F(CommonChain, OwnRunsFollowOneAnotherEndingWithTheLongest) {
    // bottom own 100, right shared, top own 40, top shared 60, left own 50
    chain({{0, 0}, {100, 0}, {100, 50}, {60, 50}, {0, 50}, {0, 0}}, {0, -1, 0, -1, 0});
    allow({1, 1, 1, 1});
    core.NL = 1;
    ordercommonchain();
    EXPECT_EQ(core.NL, 3);
    EXPECT_EQ(walk(3), (std::vector<int16_t>{3, 5, 1}));
    EXPECT_EQ(core.DWG1.entities[3].prev, 0);
    EXPECT_EQ(core.DWG1.entities[1].prev, 5);
    EXPECT_EQ(core.DWG1.entities[2].workmark, 1);  // shared lines are passed over
    EXPECT_EQ(core.DWG1.entities[4].workmark, 1);
    EXPECT_EQ(core.DWG1.entities[1].workmark, 0);
}

TEST_F(CommonChain, LongestRunFromAClosedSideIsEnteredFromItsFarEnd) {
    // own bottom (no entry) then own right (entry, on a shared line with 9), then shared top
    chain({{0, 0}, {100, 0}, {100, 50}, {0, 50}}, {0, 9, -1});
    allow({1, 0, 1, 1});
    core.NL = 1;
    ordercommonchain();
    ASSERT_EQ(core.NL, 2);
    const entityrecord& right = core.DWG1.entities[2];
    EXPECT_FLOAT_EQ(right.x1, 100);
    EXPECT_FLOAT_EQ(right.y1, 50);
    EXPECT_EQ(right.prev, 0);
    EXPECT_EQ(right.next, 1);
    EXPECT_FLOAT_EQ(core.DWG1.entities[1].x1, 100);
    EXPECT_FLOAT_EQ(core.DWG1.entities[1].x2, 0);
    EXPECT_EQ(core.DWG1.entities[1].prev, 2);
}

TEST_F(CommonChain, ChainsLeftAsTheyAre) {
    struct Case {
        const char* what;
        std::vector<vector2> pts;
        std::vector<int16_t> partners;
    };
    std::vector<Case> cases = {
        {"one own run", {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, {0, 0, 0}},
        {"longest already last", {{0, 0}, {0, 10}, {100, 10}}, {-1, 0}},
    };
    // More than 99 runs: own and shared in turn.
    Case many{"over 99 runs", {}, {}};
    for (int k = 0; k <= 120; ++k) many.pts.push_back({static_cast<float>(k), static_cast<float>(k % 2)});
    for (int k = 0; k < 120; ++k) many.partners.push_back(static_cast<int16_t>(k % 2 == 0 ? 0 : -1));
    cases.push_back(many);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cleardrawing();
        core.DWG1.pathcount = 1;
        core.DWG1.paths[1].process = 1;
        core.DWG1.paths[1].pathbox[2] = 100;
        core.DWG1.paths[1].pathbox[3] = 50;
        chain(c.pts, c.partners);
        allow({1, 1, 1, 1});
        std::vector<std::pair<int16_t, int16_t>> links;
        for (int16_t e = 1; e <= core.DWG1.NLS; ++e) links.push_back({core.DWG1.entities[e].prev, core.DWG1.entities[e].next});
        core.NL = 1;
        ordercommonchain();
        EXPECT_EQ(core.NL, 1);
        for (int16_t e = 1; e <= core.DWG1.NLS; ++e) {
            EXPECT_EQ(core.DWG1.entities[e].prev, links[static_cast<std::size_t>(e - 1)].first);
            EXPECT_EQ(core.DWG1.entities[e].next, links[static_cast<std::size_t>(e - 1)].second);
        }
    }
}

TEST_F(CommonChain, ClosedRingOfOwnAndSharedRunsEndsTheWalk) {
    chain({{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}}, {0, -1, 0, -1});
    core.DWG1.entities[4].next = 1;
    core.DWG1.entities[1].prev = 4;
    allow({1, 1, 1, 1});
    core.NL = 1;
    ordercommonchain();  // returns: the ring is walked once
    EXPECT_EQ(walk(core.NL).size(), 2u);
}

}  // namespace
}  // namespace cnc
