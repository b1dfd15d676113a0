#include <cmath>

#include "config/files/neighbours.h"
#include "configfixture.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

class FeedTable : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        const char* names[] = {"MILD STEEL", "STAINLESS", "ALUMINIUM"};
        const char* grades[] = {"250", "304", "5083"};
        for (int k = 1; k <= 3; ++k) {
            cfg.materialtable[k].name = names[k - 1];
            cfg.materialtable[k].grade = grades[k - 1];
        }
        cfg.materialcount = 3;
        write("FEEDS.DAT",
              "( Feed table: thickness, feed, kerf, condition, values 5.. )\r\n"
              "99,99,99\r\n"
              "{1}\r\n"
              "1,111,0.1\r\n"
              "\\1,PLASMA 130A\\\r\n"
              "{1,2} , , ,GAS O2\r\n"
              "5,3000,1.0,3,40\r\n"
              "10,2000,1.5,4,50\r\n"
              "20,1000,2.0,5,60   ( thick plate )\r\n"
              "\\5\\\r\n"
              "\\\\\r\n"
              "{1,2,3,4,5}\r\n"
              "30,800,2.5\r\n"
              "\\3,PLASMA LOW\\\r\n"
              "{}\r\n"
              "{1}\r\n"
              "{ }\r\n"
              "2,2500,0.8\r\n"
              "5,2000,1\r\n"
              "10,0,2\r\n"
              "\\4,MARK\\\r\n"
              "{1}\r\n"
              "5,2000,1\r\n"
              "10,0,2\r\n");
        calcfeedrate();
        nc.currentprocess = 1;
        cfg.materialrow = 1;
    }
    // The feed rate and kerf for a thickness, from a known previous feed.
    std::pair<float, float> lookup(float thickness) {
        core.DWG1.thickness = thickness;
        core.DWG1.kerf = -1;
        cfg.currentfeed = -1;
        getfeedrate();
        return {cfg.currentfeed, core.DWG1.kerf};
    }
};

TEST_F(FeedTable, Reading) {
    // A row before any process line (process 0), process 1 rows for materials 1 and 2, the
    // 30 mm row for materials 1-3 (the list is cut to the three materials), process 3 and 4
    // rows for material 1.
    ASSERT_EQ(cfg.feedcount, 1 + 6 + 3 + 3 + 2);
    EXPECT_EQ(cfg.feedtable[1].operation, 0);
    const feedrecord& a = cfg.feedtable[2];
    const feedrecord& b = cfg.feedtable[3];
    EXPECT_EQ(a.operation, 1);
    EXPECT_EQ(a.materialno, 1);
    EXPECT_EQ(b.materialno, 2);
    EXPECT_FLOAT_EQ(b.thickness, 5);
    EXPECT_FLOAT_EQ(b.feed, 3000);
    EXPECT_FLOAT_EQ(b.kerf, 1);
    EXPECT_EQ(b.condition, 3);
    EXPECT_FLOAT_EQ(b.values[4], 3);
    EXPECT_FLOAT_EQ(b.values[5], 40);
    EXPECT_FLOAT_EQ(b.values[3], 0);
    EXPECT_EQ(b.blocktext, "GAS O2");
    EXPECT_EQ(a.values, b.values);
    EXPECT_FLOAT_EQ(cfg.feedtable[7].values[5], 60);  // the remark is cut off the row
    for (int i = 8; i <= 10; ++i) {
        EXPECT_EQ(cfg.feedtable[i].operation, 1);
        EXPECT_EQ(cfg.feedtable[i].materialno, i - 7);
        EXPECT_EQ(cfg.feedtable[i].condition, 1);
        EXPECT_EQ(cfg.feedtable[i].blocktext, "");
    }
    EXPECT_EQ(cfg.feedtable[11].operation, 3);  // "{ }" left material 1 in force
    EXPECT_EQ(cfg.feedtable[11].materialno, 1);
}

TEST_F(FeedTable, FeedRateByThickness) {
    struct Case {
        float thickness;
        float feed, kerf;
    };
    const Case cases[] = {
        {5, 3000, 1.0f},       // on a row: that row, interpolation factor 0
        {7.5f, 2500, 1.25f},   // halfway
        {15, 1500, 1.75f},
        {4.96f, 3000 + (2000 - 3000) * (-0.04f / 5), 1.0f + 0.5f * (-0.04f / 5)},  // just below a row
        {2, 3000, 1.0f},       // below the first row: the first row
        {35, 800, 2.5f},       // above the last row: the last row
        {30, 800, 2.5f},
    };
    for (const auto& c : cases) {
        auto [feed, kerf] = lookup(c.thickness);
        EXPECT_NEAR(feed, c.feed, 0.01) << c.thickness;
        EXPECT_NEAR(kerf, c.kerf, 0.0001) << c.thickness;
        EXPECT_EQ(cfg.feedcondition, c.thickness < 7 ? 3 : c.thickness < 25 ? (c.thickness < 15 ? 3 : 4) : 1) << c.thickness;
    }
}

TEST_F(FeedTable, UpperRowWithoutFeed) {
    nc.currentprocess = 4;  // rows 5 mm 2000 and 10 mm 0
    auto [feed, kerf] = lookup(7);
    EXPECT_FLOAT_EQ(feed, 2000);  // one row below: its values, not towards 0
    EXPECT_FLOAT_EQ(kerf, 1);
    nc.currentprocess = 3;  // rows 2, 5 and 10 mm
    std::tie(feed, kerf) = lookup(7.5f);
    EXPECT_FLOAT_EQ(feed, 1000);  // two rows below: interpolated towards 0
    EXPECT_FLOAT_EQ(kerf, 1.5f);
}

TEST_F(FeedTable, NothingToLookUp) {
    nc.currentprocess = 9;
    auto [feed, kerf] = lookup(5);
    EXPECT_FLOAT_EQ(feed, -1);
    EXPECT_FLOAT_EQ(kerf, -1);
    EXPECT_EQ(cfg.feedcondition, 0);

    nc.currentprocess = 1;
    std::tie(feed, kerf) = lookup(0);  // no thickness
    EXPECT_FLOAT_EQ(feed, -1);
    EXPECT_EQ(cfg.feednomaterial, 1);

    nc.currentprocess = 0;
    std::tie(feed, kerf) = lookup(5);
    EXPECT_FLOAT_EQ(feed, -1);
    EXPECT_TRUE(logged("no current operation"));
}

TEST_F(FeedTable, MaterialOfTheDrawing) {
    struct Case {
        const char *material, *grade;
        int16_t row;
    };
    const Case cases[] = {
        {"mild steel 350", "", 1},
        {"STAINLESS 316L", "", 2},
        {"STAINLESS", "304L", 2},
        {"STAINLESS", "316", 0},
        {"COPPER", "", 0},
    };
    for (const auto& c : cases) {
        core.DWG1.material = c.material;
        core.DWG1.grade = c.grade;
        cfg.materialrow = 99;
        findfeedrow();
        EXPECT_EQ(cfg.materialrow, c.row) << c.material << " " << c.grade;
    }
    // Control types that need the material report it when it has a name and a grade.
    settings.currentcontrol = 11;
    core.DWG1.material = "COPPER";
    core.DWG1.grade = "C101";
    cfg.materialrow = 0;
    lookup(5);
    EXPECT_TRUE(logged("Material COPPER grade C101 not found"));
    EXPECT_FLOAT_EQ(cfg.currentfeed, -1);
    // Others go on with material 0, which no row of this table has.
    settings.currentcontrol = 2;
    cfg.materialrow = 0;
    auto [feed, kerf] = lookup(5);
    EXPECT_FLOAT_EQ(feed, -1);
}

TEST_F(FeedTable, EmptyTableFallsBackOncePerProgram) {
    cfg.feedcount = 0;
    cfg.defaultfeed = 2000;
    lookup(5);
    EXPECT_FLOAT_EQ(cfg.currentfeed, 2000);
    cfg.currentfeed = 100;
    getfeedrate();
    EXPECT_FLOAT_EQ(cfg.currentfeed, 100);
    cfg.feedfallbackdone = 0;  // the next NC program
    getfeedrate();
    EXPECT_FLOAT_EQ(cfg.currentfeed, 2000);
}

TEST_F(FeedTable, CadFeedRateOfASingleProcessMachine) {
    core.cadmode = 1;
    nc.processcount = 1;
    core.DWG1.feedrate = 1750;
    lookup(5);
    EXPECT_FLOAT_EQ(cfg.currentfeed, 1750);
    EXPECT_FLOAT_EQ(cfg.defaultfeed, 1750);
}

TEST_F(FeedTable, FeedValueColumns) {
    struct Case {
        float thickness;
        int16_t column, interpolate;
        float value;
    };
    const Case cases[] = {
        {7.5f, 2, 1, 3000},  // one row below and one above: the lower row's value
        {15, 2, 1, 1500},    // two rows below: interpolated
        {15, 2, 0, 2000},    // without the switch: the lower row
        {15, 5, 1, 55},
        {15, 4, 1, 4.5f},
        {15, 3, 1, 1.75f},
        {2, 5, 1, 40},       // below the first row: the first row
        {35, 2, 1, 800},     // above the last row: the last row
        {15, 1, 1, 0},
        {15, 0, 1, 0},
        {15, 101, 1, 0},
    };
    for (const auto& c : cases) {
        core.DWG1.thickness = c.thickness;
        cfg.feedcolumn = c.column;
        cfg.loopindex = c.interpolate;
        feedvalue();
        EXPECT_NEAR(core.realreg, c.value, 0.001) << c.thickness << " column " << c.column;
    }
}

TEST_F(FeedTable, FeedValueInOutputUnits) {
    settings.inchoutput = 1;
    settings.ncfactor = 25.4f;
    core.DWG1.thickness = 15 * 25.4f;  // the table's thicknesses are inches for this machine
    cfg.feedcolumn = 2;
    cfg.loopindex = 1;
    feedvalue();
    EXPECT_NEAR(core.realreg, 1500, 0.01);
}

TEST_F(ConfigFolder, FeedsNeedMaterials) {
    write("FEEDS.DAT", "\\1,A\\\n{1}\n1,100,1\n");
    cfg.feedcount = 7;
    calcfeedrate();
    EXPECT_TRUE(logged("cannot calculate feedrate as Materials not known"));
    EXPECT_EQ(cfg.feedcount, 7);
}

}  // namespace
}  // namespace cnc
