// The bill of materials of a plate: its list of distinct parts in cut order with the item number
// of every placement, the parts index of a template and the printed table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/drawing.h"
#include "graphics/indexpage.h"
#include "graphics/printdriver.h"
#include "nesting/output/nestoutput.h"
#include "nesting/output/plateparts.h"
#include "nesting/view/nestview.h"
#include "platform/headless/headless.h"
#include "platform/headless/headlessprint.h"
#include "ui/printlayout.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"

namespace cnc {
namespace {

// Runs the plate's parts list and its index against a headless printer and reads back what they
// leave. A test describes parts with part(), places copies with placeall(), then calls
// listplateparts() for the list alone or billofmaterials() for the index or the table. Results are
// read from nest.platepartlist, from gfx.indexentries, from the preview pages or, through
// printed(), from the printer's last document. All of this is global state that outlives a test,
// so SetUp sets the page, index box, table size and torch count anew, and TearDown ends the print
// run.
class BillOfMaterials : public ::testing::Test {
protected:
    void SetUp() override {
        releaseprinter();
        setchosenprintername(std::string());
        initcapacities();
        // placeall() writes into core.nestarrays by index, so the arrays must have their size
        // before a test places anything.
        sizenestarrays();
        nest.parttable.size(4);
        nest.curnest.ntorches = 1;
        headlessprinters().printerlist = {"Office"};
        headlessprinters().defaultname = "Office";
        gfx.indexentries.clear();
        gfx.printrun = 1;
        gfx.indexareaset = 1;
        // A page of 200 x 280 mm whose index box holds the whole index.
        gfx.devicesizex = 200;
        gfx.devicesizey = 280;
        // Left, bottom, right, top: y counts upwards here, so a box at the page top is measured
        // down from devicesizey.
        const float box[4] = {0, 0, 200, 280};
        std::copy(box, box + 4, gfx.indexbox);
    }
    void TearDown() override {
        releaseprinter();
        gfx.printrun = 0;
    }
    // Placements of the parts in cutting order: sequence position s cuts placement s.
    void placeall(const std::vector<int16_t>& parts) {
        nestplacementarrays& a = core.nestarrays;
        a.nplaced = 0;
        for (int16_t p : parts) {
            // Placements are numbered from 1, hence the increment before use. With seqno and
            // cutorder both equal to k, the order of the argument is the cutting order.
            const int k = ++a.nplaced;
            a.partno[k] = p;
            a.seqno[k] = static_cast<int16_t>(k);
            a.cutorder[k] = static_cast<int16_t>(k);
        }
    }
    // p counts from 1 and must lie within the size given to parttable: 4 from SetUp, unless the
    // test enlarges it first.
    void part(int p, const std::string& file, float area = 0, float width = 0, float height = 0) {
        const auto r = static_cast<std::size_t>(p);
        nest.parttable.partfile[r] = file;
        nest.parttable.netarea[r] = area;
        nest.parttable.extlength[r] = width;
        nest.parttable.extwidth[r] = height;
    }
    // The lines of the latest document, or an empty list when nothing was printed, so that a
    // caller can assert on it.
    std::vector<std::string> printed() {
        auto& docs = headlessprinters().documents;
        return docs.empty() ? std::vector<std::string>{} : docs.back()->alllines();
    }
    static bool has(const std::vector<std::string>& lines, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
};

TEST_F(BillOfMaterials, PartsAreListedInTheOrderOfTheirFirstCut) {
    part(1, "A.CAM");
    part(2, "B.CAM");
    // Part 2 is cut first and becomes item 1 with two copies; part 1 becomes item 2. The bomno
    // values 1, 2, 1 below follow the placements, not the part numbers.
    placeall({2, 1, 2});
    listplateparts();
    ASSERT_EQ(nest.platepartcount, 2);
    EXPECT_EQ(nest.platepartlist[1].part, 2);
    EXPECT_EQ(nest.platepartlist[1].count, 2);
    EXPECT_EQ(nest.platepartlist[2].part, 1);
    EXPECT_EQ(nest.platepartlist[2].count, 1);
    const nestplacementarrays& a = core.nestarrays;
    EXPECT_EQ(a.bomno[1], 1);
    EXPECT_EQ(a.bomno[2], 2);
    EXPECT_EQ(a.bomno[3], 1);
    EXPECT_EQ(nest.curnest.nbom, 2);
    // A plate without placements lists nothing.
    core.nestarrays.nplaced = 0;
    nest.placements.assign(1, placementrecord{});
    listplateparts();
    EXPECT_EQ(nest.platepartcount, 0);
}

TEST_F(BillOfMaterials, IndexEntriesCountPiecesByTorches) {
    // The pieces are copies times torches, so 2 copies under 3 torches give "x 6". A single piece
    // carries no multiplier.
    struct row {
        int16_t torches;
        int copies;
        const char* entry;
    } rows[] = {
        {1, 5, "1 PLATE1.CAM x 5"},
        {1, 1, "1 PLATE1.CAM"},
        {0, 5, "1 PLATE1.CAM x 5"},  // no torch count stored: one torch
        {3, 2, "1 PLATE1.CAM x 6"},
    };
    part(1, "C:\\JOBS\\PLATE1.CAM");
    for (const row& r : rows) {
        SCOPED_TRACE(r.entry);
        nest.curnest.ntorches = r.torches;
        // The parentheses matter: they make a list of r.copies elements that are all part 1.
        placeall(std::vector<int16_t>(static_cast<std::size_t>(r.copies), 1));
        nest.platepartcount = 0;
        gfx.indexentries.clear();
        billofmaterials();
        ASSERT_EQ(gfx.indexentries.size(), 2u);
        EXPECT_EQ(gfx.indexentries[0], "Parts Index");
        EXPECT_EQ(gfx.indexentries[1], r.entry);
    }
}

TEST_F(BillOfMaterials, AFullIndexAreaGoesOnOnAContinuationPage) {
    part(1, "A.CAM"), part(2, "B.CAM"), part(3, "C.CAM");
    placeall({1, 2, 3});
    // A box 40 mm wide (one column) and tall enough for its opening empty line, the heading and
    // two entries.
    initprintfont();
    // Three line steps lead from the first line to the fourth, whose characters need charheight
    // more. The extra half step is slack, too little for a fifth line.
    gfx.indexbox[1] = gfx.devicesizey - (3.5f * gfx.lineheight + gfx.charheight);
    gfx.indexbox[2] = 40;
    headlessui().clearlog();
    billofmaterials();
    // Item numbers run on across the page break: the third part stays 3 under the continued
    // heading.
    const std::vector<std::string> want{"Parts Index", "1 A.CAM", "2 B.CAM", "Parts Index Continued", "3 C.CAM"};
    EXPECT_EQ(gfx.indexentries, want);
    EXPECT_TRUE(headlessui().logged("Bill of Materials area overflow. Start new page"));
    // Without a print in progress the index prints nothing.
    gfx.indexentries.clear();
    // The entries are emptied before this call, otherwise those of the earlier run would hide
    // whether anything was added.
    gfx.printrun = 0;
    billofmaterials();
    EXPECT_TRUE(gfx.indexentries.empty());
}

TEST_F(BillOfMaterials, FortyPartsRunFromTheirBoxOntoTheNextPage) {
    std::vector<int16_t> order;
    // The table holds 4 parts after SetUp, so it has to grow before part() fills numbers up to 40.
    nest.parttable.size(40);
    for (int16_t p = 1; p <= 40; ++p) {
        part(p, "P" + std::to_string(p) + ".CAM");
        order.push_back(p);
    }
    placeall(order);
    setprintsurface(nullptr);
    previewpages().clear();
    previewpages().margintop = previewpages().marginleft = 566.9;  // 10 mm
    // A one-column box of ten lines at the top right of the page.
    initprintfont();
    const float box[4] = {150, gfx.devicesizey - (10.5f * gfx.lineheight + gfx.charheight), 190, gfx.devicesizey};
    std::copy(box, box + 4, gfx.indexbox);
    billofmaterials();
    const auto& pages = previewpages().document().pages;
    ASSERT_EQ(pages.size(), 2u);
    auto texts = [&](std::size_t page) {
        std::vector<std::string> out;
        for (const PrintedItem& i : pages[page])
            if (!i.text.empty()) out.push_back(i.text);
        return out;
    };
    const std::vector<std::string> first = texts(0), second = texts(1);
    ASSERT_EQ(first.size(), 10u) << "the heading and nine parts fill the box";
    EXPECT_EQ(first.front(), "Parts Index");
    EXPECT_EQ(first.back(), "9 P9.CAM");
    // The continuation is not held to the ten lines of the box: its heading and the remaining 31
    // parts share one page, and 9 + 31 accounts for all 40.
    ASSERT_EQ(second.size(), 1u + 31u);
    EXPECT_EQ(second.front(), "Parts Index Continued");
    EXPECT_EQ(second[1], "10 P10.CAM");
    EXPECT_EQ(second.back(), "40 P40.CAM");
    // Preview positions take about 56.7 units to the millimetre, as the margin above shows, so the
    // limit is roughly 30 mm. Here y counts down from the page top, unlike in the index box.
    EXPECT_LT(pages[1][0].y, 57 * 30) << "the continued heading at the page top";
    setprintsurface(nullptr);
}

TEST_F(BillOfMaterials, TableCellsFormatAreasAndLengths) {
    // Areas are printed in millionths of the stored value with three decimals: 1234567 becomes
    // 1.235 and 500000 becomes .5, without a leading zero. Lengths keep at most two decimals and
    // their point, so 100 reads "100." and 12.345 reads "12.35".
    part(1, "/jobs/PLATE1.CAM", 1234567, 100, 52.5f);
    part(2, "BRACKET.CAM", 500000, 12.345f, 7);
    placeall({1, 1, 1, 1, 1, 2});
    listplateparts();
    // With no index area set, billofmaterials() prints the table instead of adding index entries.
    gfx.indexareaset = 0;
    billofmaterials();
    chosenprinter().enddoc();
    const std::vector<std::string> lines = printed();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(has(lines, "Part Name")) << lines.front();
    EXPECT_TRUE(has(lines, "Drawing"));
    EXPECT_TRUE(has(lines, "PLATE1.CAM"));
    EXPECT_TRUE(has(lines, "1.235"));
    EXPECT_TRUE(has(lines, ".5 "));
    EXPECT_TRUE(has(lines, "100."));
    EXPECT_TRUE(has(lines, "52.5"));
    EXPECT_TRUE(has(lines, "12.35"));
    EXPECT_FALSE(has(lines, "0.5"));
}

}  // namespace
}  // namespace cnc
