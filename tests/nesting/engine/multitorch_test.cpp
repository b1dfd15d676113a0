// Multi-torch groups: identical parts in a column at one spacing are found, cut to the torch
// limits, ordered by spacing, shown in their colours, put first in the cutting order and
// marked on the output paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/drawing.h"
#include "graphics/plotent.h"
#include "nesting/engine/enginehooks.h"
#include "nesting/engine/multitorch.h"
#include "nesting/plates/nestlists.h"
#include "../nestfixture.h"
#include "platform/headless/headless.h"
#include "config/configstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

struct spot {
    float x = 0, y = 0;
    int16_t part = 1;
    float angle = 0;
    int16_t flip = 0;
};

class TorchGroups : public PartStore {
protected:
    void SetUp() override {
        PartStore::SetUp();
        nest.curnest.platewidth = 5000;
        machine(16, 500);
    }
    // One cutting process whose torch line gives these limits, the path settings listing it.
    static void machine(int16_t torches, float spacing) {
        nc.processcount = 1;
        nc.processclass[1] = 2;
        nc.torchcount[1] = torches;
        nc.torchspacing[1] = spacing;
        pth.selectedcount = 1;
        pth.selectedprocesses[1] = 1;
    }
    // Placements written straight into the nest lists, in the order given.
    static void placements(const std::vector<spot>& spots) {
        nestplacementarrays& a = core.nestarrays;
        int16_t k = 0;
        for (const spot& s : spots) {
            ++k;
            a.placex[k] = s.x, a.placey[k] = s.y, a.partno[k] = s.part, a.angle[k] = s.angle, a.flip[k] = s.flip;
        }
        setplacedcount(k);
    }
    static std::vector<std::vector<int>> groups() {
        std::vector<std::vector<int>> out;
        for (int g = 1; g <= nest.torchgroupcount; ++g) {
            const auto& t = nest.torchgroups[static_cast<std::size_t>(g)];
            std::vector<int> members;
            for (int j = 1; j <= t.count; ++j) members.push_back(t.members[static_cast<std::size_t>(j)]);
            out.push_back(members);
        }
        return out;
    }
    static std::vector<float> spacings() {
        std::vector<float> out;
        for (int g = 1; g <= nest.torchgroupcount; ++g) out.push_back(nest.torchgroups[static_cast<std::size_t>(g)].spacing);
        return out;
    }
    static void findall() {
        findtorchgroups();
        buildtorchgroups();
        splittorchgroups();
    }
};

// A column entered from the top down, so the members come out by rising Y only if sorted.
std::vector<spot> column(float x, float y0, float step, int n, int16_t part = 1) {
    std::vector<spot> v;
    for (int i = n - 1; i >= 0; --i) v.push_back({x, y0 + step * i, part});
    return v;
}
std::vector<spot> operator+(std::vector<spot> a, const std::vector<spot>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(TorchGroups, ColumnsOfOnePartFormGroupsWithinTheLimits) {
    struct Case {
        const char* what;
        std::vector<spot> spots;
        int16_t torches;
        float minspacing;
        std::vector<std::vector<int>> groups;  // placements, lowest first
        std::vector<float> spacings;
    };
    const float turned = 1.5707964f;
    const Case cases[] = {
        {"three at 600", column(100, 0, 600, 3), 16, 500, {{3, 2, 1}}, {600}},
        {"three, two torches", column(100, 0, 600, 3), 2, 500, {{3, 2}}, {600}},
        {"seven, three torches", column(100, 0, 600, 7), 3, 500, {{7, 6, 5}, {4, 3, 2}}, {600, 600}},
        {"six at 300 pair up by twos", column(100, 0, 300, 6), 16, 500, {{6, 4, 2}, {5, 3, 1}}, {600, 600}},
        {"alternating parts", {{100, 0, 1}, {100, 300, 2}, {100, 600, 1}, {100, 900, 2}}, 16, 500, {}, {}},
        {"a turned copy between", {{100, 0}, {100, 600, 1, turned}, {100, 1200}}, 16, 500, {}, {}},
        {"a flipped copy between", {{100, 0}, {100, 600, 1, 0, 1}, {100, 1200}}, 16, 500, {}, {}},
        {"a turned column groups alone", {{100, 0, 1, turned}, {100, 600, 1, turned}}, 16, 500, {{1, 2}}, {600}},
        {"an odd spacing rounds", {{100, 0}, {100, 600.5f}, {100, 1201}}, 16, 500, {{1, 2, 3}}, {600}},
        {"X within the tolerance", {{100, 0}, {100.04f, 600}, {99.97f, 1200}}, 16, 500, {{1, 2, 3}}, {600}},
        {"a spacing change ends the run", {{100, 0}, {100, 600}, {100, 1300}}, 16, 500, {{1, 2}}, {600}},
        {"larger groups come first", column(100, 0, 600, 2) + column(900, 0, 600, 4), 4, 500, {{6, 5, 4, 3}, {2, 1}}, {600, 600}},
        {"no torch line: nothing forms", column(100, 0, 600, 3), 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine(c.torches, c.minspacing);
        placements(c.spots);
        findall();
        EXPECT_EQ(groups(), c.groups);
        EXPECT_EQ(spacings(), c.spacings);
    }
}

// The step-2 passes: the first forms the odd members, the second the even ones, the third
// nothing, which ends the search.
TEST_F(TorchGroups, CloseNeighboursAreTriedAtEveryOtherEntry) {
    placements(column(100, 0, 300, 6));
    findtorchgroups();
    ASSERT_EQ(nest.torchgroupcount, 2);
    EXPECT_EQ(nest.findspacing[1], 600);
    EXPECT_EQ(nest.findcount[1], 3);
    EXPECT_EQ(nest.findcount[2], 3);
    for (int i = 1; i <= 6; ++i) {
        const auto& e = nest.groupentries[static_cast<std::size_t>(i)];
        EXPECT_EQ(e.group, i % 2 ? 1 : 2) << i;
        EXPECT_EQ(e.position, (i + 1) / 2) << i;
    }
}

// Without a cutting process the limits are 16 torches and the plate width, so a plate's
// columns are too close to group.
TEST_F(TorchGroups, NoCuttingProcessLeavesThePlateWidthAsTheLimit) {
    nc.processclass[1] = 1;  // marking only
    nest.curnest.platewidth = 1500;
    placements(column(100, 0, 600, 3));
    findtorchgroups();
    EXPECT_EQ(nest.maxtorches, 16);
    EXPECT_FLOAT_EQ(nest.mintorchspacing, 1500);
    EXPECT_EQ(nest.torchgroupcount, 0);
}

// The path settings' list is searched first; the machine's table only when it has no cutting
// process.
TEST_F(TorchGroups, TheLimitsComeFromTheFirstCuttingProcess) {
    nc.processcount = 3;
    nc.processclass[1] = 2, nc.torchcount[1] = 2, nc.torchspacing[1] = 100;
    nc.processclass[2] = 1, nc.torchcount[2] = 9, nc.torchspacing[2] = 900;
    nc.processclass[3] = 5, nc.torchcount[3] = 4, nc.torchspacing[3] = 400;
    pth.selectedcount = 2;
    pth.selectedprocesses[1] = 2, pth.selectedprocesses[2] = 3;
    findtorchlimits();
    EXPECT_EQ(nest.maxtorches, 4);
    EXPECT_FLOAT_EQ(nest.mintorchspacing, 400);
    pth.selectedprocesses[2] = 2;
    findtorchlimits();
    EXPECT_EQ(nest.maxtorches, 2) << "the machine's first cutting process";
}

// Groups of one spacing follow each other in the order the first of them was found.
TEST_F(TorchGroups, GroupsOfOneSpacingAreCutOneAfterAnother) {
    placements(column(100, 0, 600, 3) + column(500, 0, 800, 3, 2) + column(900, 0, 600.05f, 3, 3));
    findall();
    EXPECT_EQ(groups(), (std::vector<std::vector<int>>{{3, 2, 1}, {9, 8, 7}, {6, 5, 4}}));
    EXPECT_EQ(spacings(), (std::vector<float>{600, 600, 800}));
}

class TorchOrder : public TorchGroups {
protected:
    // A group of three (placements 2, 4, 5 from the bottom) and two parts alone, cut last to
    // first before.
    void SetUp() override {
        TorchGroups::SetUp();
        placements({{100, 1200}, {100, 0}, {700, 300, 2}, {100, 600}, {100, 1800}});
        for (int h = 1; h <= 5; ++h) core.nestarrays.cutorder[h] = static_cast<int16_t>(6 - h);
        machine(3, 500);
        findall();
    }
};

TEST_F(TorchOrder, GroupsAreCutFirstAndTheRestKeepTheirOrder) {
    ASSERT_EQ(groups(), (std::vector<std::vector<int>>{{2, 4, 1}}));
    sequencetorchgroups();
    const nestplacementarrays& a = core.nestarrays;
    const int order[] = {2, 4, 1, 5, 3};
    for (int h = 1; h <= 5; ++h) {
        EXPECT_EQ(a.cutorder[h], order[h - 1]) << h;
        EXPECT_EQ(a.seqno[order[h - 1]], h) << "placement " << order[h - 1];
    }
    const int16_t roles[] = {-3, 3, 0, -2, 0};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(nest.curnest.torchrole[static_cast<std::size_t>(k)], roles[k - 1]) << k;
        EXPECT_FLOAT_EQ(nest.curnest.torchgroupspacing[static_cast<std::size_t>(k)], roles[k - 1] ? 600 : 0) << k;
    }
    EXPECT_FALSE(headlessui().logged("Some missing or too many"));
}

TEST_F(TorchOrder, AnOrderListMissingAPlacementIsReported) {
    core.nestarrays.cutorder[2] = 0;  // placement 4 is missing, and is in the group
    core.nestarrays.cutorder[5] = 0;  // placement 1 too
    core.nestarrays.cutorder[1] = 3;  // placement 3 stands where 5 was: 5 is missing
    sequencetorchgroups();
    EXPECT_TRUE(headlessui().logged("MSGBOX 48: Some missing or too many"));
    const int order[] = {2, 4, 1, 3};
    for (int h = 1; h <= 4; ++h) EXPECT_EQ(core.nestarrays.cutorder[h], order[h - 1]) << h;
}

TEST_F(TorchOrder, EveryCutPathTakesItsPlacementsRoleAndSpacing) {
    sequencetorchgroups();
    drawingrecord& d = core.DWG1;
    d.pathcount = 5;
    const int16_t tags[] = {4, -4, 2, 3, 4};
    const int16_t process[] = {1, 1, 1, 1, 0};
    for (int p = 1; p <= 5; ++p) {
        d.paths[p].placementtag = tags[p - 1];
        d.paths[p].process = process[p - 1];
        d.paths[p].torchcount = 7;
    }
    marktorchpaths();
    const int16_t roles[] = {-2, -2, 3, 0, 7};
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(d.paths[p].torchrole, roles[p - 1]) << p;
        EXPECT_EQ(d.paths[p].torchcount, roles[p - 1]) << p;
        EXPECT_FLOAT_EQ(d.paths[p].torchspacing, roles[p - 1] ? 600 : 0) << p;
    }
    EXPECT_EQ(d.paths[5].torchcount, 7) << "a path without a cutting process is left alone";
}

TEST_F(TorchGroups, VariableSpacingIsAskedOnlyForOneTorch) {
    struct Case {
        int16_t torches;
        bool answer;
        bool asked;
        int16_t flag;
    };
    const Case cases[] = {{1, true, true, 1}, {1, false, true, 0}, {2, true, false, 0}};
    for (const Case& c : cases) {
        headlessui().reset();
        nest.variabletorchspacing = 1;
        nest.curnest.ntorches = c.torches;
        headlessui().queue(c.answer ? Answer::yes() : Answer::no());
        askvariablespacing();
        EXPECT_EQ(nest.variabletorchspacing, c.flag) << c.torches << c.answer;
        // No is the default button.
        EXPECT_EQ(headlessui().logged("MSGBOX 260: Use variable torch spacing?"), c.asked) << c.torches;
    }
}

// The engine puts the question to the program through its hook with the question and its
// default button; with nothing connected the default answers and nothing is shown.
TEST_F(TorchGroups, VariableSpacingIsAskedThroughTheHookTable) {
    struct keephooks {
        const enginehooks kept = enghooks();
        ~keephooks() { enghooks() = kept; }
    } restore;
    static std::string question;
    static int defaults = -1;
    enghooks().askyesno = [](const std::string& q, bool yes) {
        question = q;
        defaults = yes ? 1 : 0;
        return true;
    };
    nest.curnest.ntorches = 1;
    nest.variabletorchspacing = 0;
    askvariablespacing();
    EXPECT_EQ(question, "Use variable torch spacing");
    EXPECT_EQ(defaults, 0) << "No is the default";
    EXPECT_EQ(nest.variabletorchspacing, 1);

    enghooks().askyesno = enginehooks{}.askyesno;
    headlessui().reset();
    core.cancelflag = 0;
    askvariablespacing();
    EXPECT_EQ(nest.variabletorchspacing, 0);
    EXPECT_EQ(core.cancelflag, 0) << "an unattended question is answered, not cancelled";
    EXPECT_TRUE(headlessui().log().empty());
}

// In inch mode the labels and the report give inches.
TEST_F(TorchGroups, InchModeShowsInches) {
    settings.inchinput = 1;
    cfg.lengthlabel = " in";
    machine(16, 254);
    placements(column(100, 0, 609.6f, 2));
    static std::vector<std::string> labels;
    labels.clear();
    gfx.giotap = [] {
        if (core.giocode == 4) labels.push_back(core.enttext);
    };
    multitorchgroups();
    gfx.giotap = nullptr;
    EXPECT_EQ(labels, (std::vector<std::string>{"24. in 2/ 2", "24. in 1/ 2"})) << "610 mm, rounded";
    EXPECT_TRUE(headlessui().logged(" 1 Groups showing multi torch patterns with a maximum of  16 torches and minimum spacing 10. in"));
}

// The headless run of Show Variable Torch: two columns of a real part, three torches at
// least 500 apart. The left column at spacing 300 pairs every other part into a group of
// three and one of two at 600; the right column at 500 is one group of three.
class ShowTorchGroups : public TorchGroups {
protected:
    struct drawn {
        int16_t code = 0, pen = 0;
        vector2 at;
        std::string text;
        std::size_t logged = 0;  // messages logged before it
    };
    static inline std::vector<drawn> calls;
    int part = 0;
    void SetUp() override {
        TorchGroups::SetUp();
        nest.curnest.platelength = 3000, nest.curnest.platewidth = 1500;
        plate();
        part = addpart({polygon({{0, 0}, {100, 0}, {100, 50}, {0, 50}})});
        core.DWG2.pathcount = 1;
        core.DWG2.paths[1].process = 1;
        for (int i = nest.parttable.dwgfirst[1]; i <= nest.parttable.dwglast[1]; ++i) core.DWG2.entities[i].path = 1;
        nest.parttable.npaths[1] = 1, nest.parttable.firstpath[1] = 1;
        eng.pathingmode = 1;
        machine(3, 500);
        for (const float y : {100.0f, 400.0f, 700.0f, 1000.0f, 1300.0f}) put(200, y);
        for (const float y : {200.0f, 700.0f, 1200.0f}) put(1000, y);
        for (int h = 1; h <= 8; ++h) core.nestarrays.cutorder[h] = static_cast<int16_t>(h);
        calls.clear();
        headlessui().clearlog();
        gfx.giotap = [] {
            if (core.giocode == 4) calls.push_back({4, currentpen(), core.penpos, core.enttext, headlessui().log().size()});
        };
        // Lines are drawn as NC motions; code 2 stands for one here.
        nctools.plotncmovetap = [] {
            if (core.LT == 1) calls.push_back({2, currentpen(), core.penpos, std::string(), headlessui().log().size()});
        };
    }
    void TearDown() override {
        gfx.giotap = nullptr;
        nctools.plotncmovetap = nullptr;
    }
    void put(float x, float y) {
        trial(part, x, y, 0, 0);
        placepart(1);
        ASSERT_EQ(core.statusflag, 0);
    }
    // The pens the lines of placement k were drawn in, before the report.
    static std::vector<int16_t> pens(int k, std::size_t before) {
        const nestplacementarrays& a = core.nestarrays;
        std::vector<int16_t> out;
        for (const drawn& c : calls) {
            if (c.code != 2 || c.logged > before) continue;
            if (std::fabs(c.at.x - a.placex[k]) <= 50.01f && std::fabs(c.at.y - a.placey[k]) <= 25.01f) out.push_back(c.pen);
        }
        return out;
    }
};

TEST_F(ShowTorchGroups, ThreeTorchColumnsAreColouredLabelledAndReported) {
    multitorchgroups();
    // The right column is found by the first pass, the left one's groups by the step-2 passes;
    // the split keeps the threes before the two.
    ASSERT_EQ(groups(), (std::vector<std::vector<int>>{{6, 7, 8}, {1, 3, 5}, {2, 4}}));
    EXPECT_EQ(spacings(), (std::vector<float>{500, 600, 600}));
    const std::string report = " 3 Groups showing multi torch patterns with a maximum of  3 torches and minimum spacing 500. mm";
    const auto& log = headlessui().log();
    std::size_t at = log.size();
    for (std::size_t i = 0; i < log.size(); ++i)
        if (log[i].find(report) != std::string::npos) at = i;
    ASSERT_LT(at, log.size()) << "the report: " << ::testing::PrintToString(log);
    // Group g in colour g mod 7 + 1, its first member in the bright form.
    const int16_t colour[] = {11, 12, 3, 4, 3, 10, 2, 2};
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(pens(k, at), std::vector<int16_t>(4, colour[k - 1])) << "placement " << k;
    std::vector<drawn> labels;
    for (const drawn& c : calls)
        if (c.code == 4 && c.logged <= at) labels.push_back(c);
    const char* texts[] = {"600. mm 1/ 3", "600. mm 1/ 2", "600. mm 2/ 3", "600. mm 2/ 2",
                           "600. mm 3/ 3", "500. mm 1/ 3", "500. mm 2/ 3", "500. mm 3/ 3"};
    ASSERT_EQ(labels.size(), 8u);
    for (int k = 1; k <= 8; ++k) {
        const drawn& c = labels[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(c.text, texts[k - 1]);
        EXPECT_EQ(c.pen, 15) << c.text;
        // Three text heights (1 when unset) below the placement.
        EXPECT_FLOAT_EQ(c.at.x, core.nestarrays.placex[k]) << c.text;
        EXPECT_FLOAT_EQ(c.at.y, core.nestarrays.placey[k] - 3) << c.text;
    }
}

TEST_F(ShowTorchGroups, TheOutputPreparationMarksEveryPathOfAGroup) {
    findall();
    sequencetorchgroups();
    marktorchpaths();
    const int order[] = {6, 7, 8, 1, 3, 5, 2, 4};
    for (int h = 1; h <= 8; ++h) EXPECT_EQ(core.nestarrays.cutorder[h], order[h - 1]) << h;
    const int16_t roles[] = {3, 2, -2, -2, -3, 3, -2, -3};
    const drawingrecord& d = core.DWG1;
    ASSERT_EQ(d.pathcount, 8);
    for (int p = 1; p <= 8; ++p) {
        const int k = std::abs(d.paths[p].placementtag);
        EXPECT_EQ(d.paths[p].torchcount, roles[k - 1]) << "placement " << k;
        EXPECT_FLOAT_EQ(d.paths[p].torchspacing, k <= 5 ? 600 : 500) << "placement " << k;
    }
}

// A plate without groups shows nothing and says nothing.
TEST_F(ShowTorchGroups, NoGroupIsSilent) {
    machine(3, 5000);
    multitorchgroups();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(headlessui().log().empty());
}

}  // namespace
}  // namespace cnc
