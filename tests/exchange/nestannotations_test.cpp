// Nest drawing annotations: the template scaled to the nest, the parts list in its box and
// the labels of the placed parts.
#include "exchange/nestannotations.h"

#include <gtest/gtest.h>

#include "config/settings.h"
#include "exchange/camfile.h"
#include "graphics/plottemplate.h"
#include "nesting/output/plateparts.h"
#include "paths/blocks.h"
#include "paths/pathidentify.h"
#include "tests/exchange/dxftesthelp.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/jobdefaults.h"

namespace cnc {
namespace {

// Provides five placements of three parts and a parts-list box, plus helpers that build rectangles
// and collect text entities. The annotation routines work on shared globals, so each test changes
// just the values its case depends on and then reads the resulting texts back from core.DWG1.
class NestAnnotations : public DxfTest {
protected:
    void SetUp() override {
        DxfTest::SetUp();
        initjobdefaults();
        core.homedir = folder.string() + "/";
        core.workdir = core.homedir;
        core.textheight = 2.5f;
        gfx.plotcharsize = 2.5f;
        // The box is stored as left, bottom, right, top. With a text height of 2.5 the title lands
        // at 90 - 2.5 = 87.5, and each row is 5 lower than the one before.
        gfx.templateindexarea[0] = 10;
        gfx.templateindexarea[1] = 10;
        gfx.templateindexarea[2] = 190;
        gfx.templateindexarea[3] = 90;
        nest.partfilenames = {"", "C:\\PARTS\\BRACKET.DXF", "FLANGE.CAM", "/jobs/RIB-LONG.DXF", "PIN"};
        // Names and placements count from 1, with index 0 as a filler. The names mix both slash
        // styles, a bare file name and one without extension, and the parts list must reduce them
        // all to the plain name.
        nest.placements = {placementrecord{}};
        const int16_t parts[] = {1, 2, 1, 3, 1};
        // The size is taken before the new element goes in, so the filler makes the first x 10 and
        // the last 50. The third value is the part number.
        for (int16_t p : parts) nest.placements.push_back({static_cast<float>(10 * nest.placements.size()), 50, p});
        pth.placedcount = 5;
        nest.platerepeat = 2;
    }
    // Appends a closed outline as four lines, starting at the origin with the bottom edge, then
    // right, top and left. Tests rely on this order when they pick a line by index.
    static void rectangle(float w, float h) {
        const float xy[5][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}};
        for (int i = 0; i < 4; ++i) {
            ++core.DWG1.NLS;
            core.DWG1.entities[core.DWG1.NLS] = entityrecord{};
            core.DWG1.entities[core.DWG1.NLS].kind = 1;
            core.DWG1.entities[core.DWG1.NLS].x1 = xy[i][0];
            core.DWG1.entities[core.DWG1.NLS].y1 = xy[i][1];
            core.DWG1.entities[core.DWG1.NLS].x2 = xy[i + 1][0];
            core.DWG1.entities[core.DWG1.NLS].y2 = xy[i + 1][1];
        }
    }
    // Puts the last four lines on path `path` as one chain.
    static void onpath(int16_t path) {
        const int16_t last = core.DWG1.NLS;
        for (int16_t i = last - 3; i <= last; ++i) {
            entityrecord& e = core.DWG1.entities[i];
            e.path = path;
            e.prev = i > last - 3 ? static_cast<int16_t>(i - 1) : int16_t{0};
            e.next = i < last ? static_cast<int16_t>(i + 1) : int16_t{0};
        }
        while (core.DWG1.pathcount < path) core.DWG1.paths[++core.DWG1.pathcount] = pathrecord{};
    }
    // Collects the entities of kind 3, beginning at index from. The pointers refer to the drawing
    // itself, so they show later contents if those slots are rewritten.
    static std::vector<const entityrecord*> texts(int from = 1) {
        std::vector<const entityrecord*> out;
        for (int i = from; i <= core.DWG1.NLS; ++i)
            if (core.DWG1.entities[i].kind == 3) out.push_back(&core.DWG1.entities[i]);
        return out;
    }
};

TEST_F(NestAnnotations, PartsListRowsAlign) {
    // Must come before addpartslist(), which prints the table counted here. PIN is not placed, so
    // three parts remain.
    listplateparts();
    ASSERT_EQ(nest.platepartcount, 3);
    addpartslist();
    const auto t = texts();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0]->text, "零件列表");
    EXPECT_FLOAT_EQ(t[0]->x1, 40);
    EXPECT_FLOAT_EQ(t[0]->y1, 87.5f);
    // BRACKET is placed three times and the plate is repeated twice, giving 6. Names are padded to
    // the longest, RIB-LONG, plus four blanks, which keeps the X column aligned.
    EXPECT_EQ(t[1]->text, "1   BRACKET     X 6");
    EXPECT_EQ(t[2]->text, "2   FLANGE      X 2");
    EXPECT_EQ(t[3]->text, "3   RIB-LONG    X 2");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(t[i]->text.find("X "), t[1]->text.find("X "));
        EXPECT_FLOAT_EQ(t[i]->x1, 40);
        EXPECT_FLOAT_EQ(t[i]->y1, 87.5f - 5 * i);
    }
    // An empty list writes nothing, not even the title.
    nest.platepartcount = 0;
    const int16_t before = core.DWG1.NLS;
    addpartslist();
    EXPECT_EQ(core.DWG1.NLS, before);
}

TEST_F(NestAnnotations, ANewColumnWhenTheBoxIsFull) {
    gfx.templateindexarea[1] = 75;  // room for three rows below the title
    nest.placements.push_back({0, 0, 4});
    pth.placedcount = 6;
    nest.platerepeat = 0;  // taken as 1
    listplateparts();
    addpartslist();
    const auto t = texts();
    ASSERT_EQ(t.size(), 5u);
    // Rows stand at 82.5, 77.5 and 72.5, so the third is still written in the first column with
    // the box bottom at 75. The fourth starts a new column at the height of the first row, not of
    // the title.
    EXPECT_FLOAT_EQ(t[3]->y1, 72.5f);
    // 8 is the length of RIB-LONG, the longest name; the column moves right by 2.5 * 25 * 1.2 =
    // 75, from 40 to 115.
    EXPECT_FLOAT_EQ(t[4]->x1, 40 + 2.5f * (8 + 17) * 1.2f);
    EXPECT_FLOAT_EQ(t[4]->y1, 82.5f);
    EXPECT_EQ(t[4]->text, "4   PIN         X 1");
}

TEST_F(NestAnnotations, TemplateScaledToTheNest) {
    // A template twice as wide as the nest and as high: 1.1 times the height ratio.
    // Its frame, a drawing area marked on path 1 and the parts-list box marked on path 2.
    rectangle(200, 100);
    rectangle(20, 20);
    onpath(1);
    rectangle(180, 80);
    // Moves the box to 10..190 by 10..90, the same area the fixture sets, so the unscaled title
    // position would again be x 40.
    for (int i = core.DWG1.NLS - 3; i <= core.DWG1.NLS; ++i) {
        entityrecord& e = core.DWG1.entities[i];
        e.x1 += 10, e.y1 += 10, e.x2 += 10, e.y2 += 10;
    }
    onpath(2);
    exch.camfile = folder.string() + "/PLOTTEMPLATE.CAM";
    int16_t mode = 4;
    exch.multiplefiles = 2;
    camfileio(mode);
    exch.multiplefiles = 0;
    ASSERT_EQ(core.statusflag, 0);
    settings.plottemplate = exch.camfile;
    gfx.templateextents[0] = 0;
    gfx.templateextents[1] = 0;
    gfx.templateextents[2] = 200;
    gfx.templateextents[3] = 100;

    // Empties the drawing after the template has been saved, so that the nest outline takes
    // entities 1 to 4 and the template's frame follows from 5.
    initjobdefaults();
    rectangle(100, 100);
    core.anglereg = 0;
    setrotation();
    addnestannotations();
    ASSERT_EQ(gfx.templatefound, 1);
    ASSERT_GE(core.DWG1.NLS, 8 + 4);
    // The width ratio is 100/200 = 0.5 and the height ratio 100/100 = 1. The larger one times 1.1
    // scales the frame's right edge from x 200 to 220.
    EXPECT_NEAR(core.DWG1.entities[6].x2, 220, 1e-3) << "the template's line, 1.1 times";
    EXPECT_NEAR(core.DWG1.entities[7].y2, 110, 1e-3);
    const auto t = texts(9);
    ASSERT_EQ(t.size(), 4u);
    // The title position scales along with the template: 40 * 1.1 = 44.
    EXPECT_NEAR(t[0]->x1, 44, 1e-3);
}

TEST_F(NestAnnotations, WithoutATemplateTheListStaysUnscaled) {
    settings.plottemplate = folder.string() + "/NONE.CAM";
    rectangle(100, 100);
    pth.drawingextents[2] = 0;
    addnestannotations();
    EXPECT_EQ(gfx.templatefound, 0);
    const auto t = texts();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_FLOAT_EQ(t[0]->x1, 40);
    EXPECT_FALSE(logged("MSGBOX")) << log();
}

TEST_F(NestAnnotations, Labels) {
    pth.drawingextents[0] = 0;
    pth.drawingextents[1] = 0;
    pth.drawingextents[2] = 35;
    pth.drawingextents[3] = 100;
    struct row {
        int16_t numbers, names;
        std::vector<std::string> labels;
    };
    // Placements at x 10..50: three inside the extents, two outside.
    const row rows[] = {
        {0, 0, {}},
        {1, 0, {"1", "2", "1"}},
        {1, 1, {"BRACKET.DXF", "FLANGE.CAM", "BRACKET.DXF", "RIB-LONG.DXF", "BRACKET.DXF"}},
    };
    for (const row& r : rows) {
        nest.partnumberlabels = r.numbers;
        nest.partnamelabels = r.names;
        // Drops the labels of the previous row, so each comparison sees one setting.
        core.DWG1.NLS = 0;
        for (int16_t i = 1; i <= 5; ++i) {
            // The label goes where the pen is, so the caller has to move the pen to the placement
            // first.
            core.penpos = {nest.placements[static_cast<std::size_t>(i)].labelx, nest.placements[static_cast<std::size_t>(i)].labely};
            addpartlabel(i);
        }
        std::vector<std::string> got;
        for (const entityrecord* e : texts()) got.push_back(e->text);
        for (std::string& g : got) g = g.substr(g.find_last_of("\\/") == std::string::npos ? 0 : g.find_last_of("\\/") + 1);
        EXPECT_EQ(got, r.labels);
    }
    core.DWG1.NLS = 0;
    nest.partnamelabels = 0;
    // Placement 5 lies at x 50, outside the extents, but the pen at 1,1 is inside. The number
    // label expected for index 99 shows that the pen position decides; index 0 must write nothing.
    core.penpos = {1, 1};
    addpartlabel(0);
    EXPECT_EQ(core.DWG1.NLS, 0);
    addpartlabel(99);  // taken as the last placement
    ASSERT_EQ(core.DWG1.NLS, 1);
    EXPECT_EQ(core.DWG1.entities[1].text, "1");
}

}  // namespace
}  // namespace cnc
