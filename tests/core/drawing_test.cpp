#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

#include "tests/core/drawingfixture.h"
#include "core/corestate.h"
#include "config/programstate.h"

namespace cnc {
namespace {

class Drawing : public DrawingTest {};

TEST_F(Drawing, FreshEntityRowHasDefinedDefaults) {
    const entityrecord e{};
    EXPECT_EQ(e.commonpartner, 0);
    EXPECT_FLOAT_EQ(e.percent, 100);
    EXPECT_EQ(e.kind, 0);
    EXPECT_TRUE(e.text.empty());
    EXPECT_TRUE(e.layer.empty());
    EXPECT_EQ(e.path, 0);
    EXPECT_EQ(e.next, 0);
    EXPECT_EQ(e.weldjoint, weldjointrecord{});
}

TEST_F(Drawing, ClearDrawingGivesEveryTableItsCapacityOfEmptyRows) {
    core.dimcapacity = 1000;
    core.pointcapacity = 20;
    core.slotcount = 30;
    initcapacities();
    const struct {
        const char* table;
        int capacity, expected;
    } tables[] = {
        {"entities", core.DWG1.entities.capacity(), 32000}, {"paths", core.DWG1.paths.capacity(), 10000},
        {"blocks", core.DWG1.blocks.capacity(), 1000},      {"bevels", core.DWG1.bevels.capacity(), 2500},
        {"dimensions", core.DWG1.dimensions.capacity(), 1000}, {"control points", core.DWG1.controlpoints.capacity(), 20},
        {"layer table", core.layertable.capacity(), 30},    {"work integers", core.workarrays.workint.capacity(), 32000},
        {"work reals", core.workarrays.workreal.capacity(), 32000}, {"work texts", core.workarrays.worktext.capacity(), 32000},
    };
    for (const auto& t : tables) EXPECT_EQ(t.capacity, t.expected) << t.table;
    EXPECT_EQ(core.plotinterval, 1000);
    for (int16_t count : {core.DWG1.NLS, core.DWG1.pathcount, core.DWG1.blockcount, core.DWG1.dimcount, core.DWG1.pointcount}) EXPECT_EQ(count, 0);
    EXPECT_EQ(core.DWG1.entities[32000], entityrecord{});
    EXPECT_EQ(core.DWG1.paths[1], pathrecord{});
}

TEST_F(Drawing, SecondClearLeavesTheSameStateAndKeepsCustomerAndHeaderText) {
    smalldrawing(40);
    const drawingrecord empty = core.DWG1;

    add(2, 1, 2, 3, 4, 5, 6);
    core.DWG1.entities[1].text = "A long text that does not fit a short-string buffer";
    core.DWG1.entities[1].commonpartner = 7;
    core.DWG1.paths[3].layervalues[8] = 9;
    core.DWG1.pathcount = 3;
    core.DWG1.blockcount = 2;
    core.DWG1.dimcount = 1;
    core.DWG1.pointcount = 4;
    core.DWG1.thickness = 12;
    core.DWG1.feedrate = 800;
    core.DWG1.kerf = 1.5f;
    for (std::string* s : {&core.DWG1.filename, &core.DWG1.partname, &core.DWG1.job, &core.DWG1.material, &core.DWG1.grade, &core.DWG1.programmer,
                           &core.DWG1.drawing, &core.DWG1.revision})
        *s = "X";
    core.DWG1.customer = "ACME";
    core.DWG1.headertext = "HEAD";
    core.layertable[2].layername = "CUT";
    core.workarrays.worktext[5] = "T";

    cleardrawing();
    EXPECT_EQ(core.DWG1.customer, "ACME");
    EXPECT_EQ(core.DWG1.headertext, "HEAD");
    core.DWG1.customer.clear();
    core.DWG1.headertext.clear();
    EXPECT_EQ(core.DWG1, empty);
    EXPECT_EQ(core.layertable[2], drawinglayer{});
    EXPECT_TRUE(core.workarrays.worktext[5].empty());
}

// A fresh start at the same capacity resets only the rows written since the last one: every
// way of reaching a row for writing must count.
TEST_F(Drawing, FreshStartResetsEveryRowWrittenHoweverReached) {
    Table<std::string> t(100);
    t[3] = "index";
    *t.at(7) = "at";
    t.data(20)[20] = "named last row";
    t.data()[90] = "raw";
    t.create(100);
    for (int i : {3, 7, 20, 90}) EXPECT_TRUE(t[i].empty()) << i;

    t.create(100);
    t[5] = "five";
    t.redim(4);  // cut below the written row, then grown again: the row comes back fresh
    t.redim(100);
    t.data(50)[50] = "fifty";
    t.create(100);
    EXPECT_TRUE(t[5].empty());
    EXPECT_TRUE(t[50].empty());
    EXPECT_EQ(t.capacity(), 100);
}

// A fresh start leaves the old rows in place until each is reached: no way of reaching a row,
// for reading or for writing, may ever find a value written before the fresh start.
TEST_F(Drawing, RowsOfAnEarlierBiggerTableAreNeverSeenAfterAFreshStart) {
    // Rows 1..50 written, a fresh start, rows 1..10 handed out again and filled.
    auto refilled = [] {
        Table<std::string> t(100);
        for (int i = 1; i <= 50; ++i) t[i] = "old " + std::to_string(i);
        t.create(100);
        for (int i = 1; i <= 10; ++i) t.freshrow(i) = "new";
        return t;
    };
    const struct {
        const char* how;
        std::string (*read)(Table<std::string>&, int);
    } readers[] = {
        {"index", [](Table<std::string>& t, int i) { return t[i]; }},
        {"reading index", [](Table<std::string>& t, int i) { return std::as_const(t)[i]; }},
        {"at", [](Table<std::string>& t, int i) { return *t.at(i); }},
        {"reading at", [](Table<std::string>& t, int i) { return *std::as_const(t).at(i); }},
        {"handed out", [](Table<std::string>& t, int i) { return t.freshrow(i); }},
        {"raw", [](Table<std::string>& t, int i) { return t.data()[i]; }},
        {"raw to a named row", [](Table<std::string>& t, int i) { return t.data(1)[i]; }},
        {"reading raw", [](Table<std::string>& t, int i) { return std::as_const(t).data()[i]; }},
        {"reading raw to the row", [](Table<std::string>& t, int i) { return std::as_const(t).data(i)[i]; }},
        {"copy", [](Table<std::string>& t, int i) { return Table<std::string>(t)[i]; }},
    };
    for (const auto& r : readers) {
        for (int i : {11, 12, 30, 50, 51}) {
            Table<std::string> t = refilled();
            EXPECT_EQ(r.read(t, i), "") << r.how << " row " << i;
        }
        Table<std::string> t = refilled();
        EXPECT_EQ(r.read(t, 10), r.how == std::string("handed out") ? "" : "new") << r.how;
    }

    // Rows passed over stay old until reached, through a second fresh start as well.
    Table<std::string> t = refilled();
    t.create(100);
    t.freshrow(1) = "one";
    EXPECT_EQ(t[40], "");
    EXPECT_EQ(t.freshrow(45), "");
    EXPECT_EQ(t[44], "");

    // Cut below the old rows and grown again, or compared whole: the rows are fresh.
    t = refilled();
    t.redim(20);
    t.redim(100);
    EXPECT_EQ(std::as_const(t)[30], "");
    t = refilled();
    Table<std::string> expected(100);
    for (int i = 1; i <= 10; ++i) expected[i] = "new";
    EXPECT_TRUE(t == expected);
}

// Rows are built only as they are first reached. A row handed out must stay where it is while
// later rows are first reached, and a row never reached must read as a fresh row (a path row's
// pen starts at 2) through every way in, a copy and a moved table as well.
TEST_F(Drawing, RowsFirstReachedLateAreFreshAndEarlierRowsStayInPlace) {
    Table<pathrecord> t(5000);
    pathrecord& first = t[1];
    first.label = "P1";
    first.pathpen = 7;
    for (int i : {2, 64, 65, 3000, 5000}) EXPECT_EQ(t[i].pathpen, 2) << "row " << i;
    EXPECT_EQ(&t[1], &first);
    EXPECT_EQ(t[1].label, "P1");

    Table<pathrecord> late(5000);
    late[3].label = "P3";
    EXPECT_EQ(std::as_const(late).at(4999)->pathpen, 2);
    EXPECT_EQ(late.freshrow(4000).pathpen, 2);
    Table<pathrecord> copy = late;
    EXPECT_EQ(copy.capacity(), 5000);
    EXPECT_EQ(copy[3].label, "P3");
    pathrecord& kept = copy[3];
    EXPECT_EQ(copy[4998].pathpen, 2);
    EXPECT_EQ(&copy[3], &kept);
    EXPECT_EQ(copy.data()[5000].pathpen, 2);
    EXPECT_TRUE(copy == late);

    Table<pathrecord> moved = std::move(copy);
    EXPECT_EQ(copy.capacity(), 0);
    EXPECT_EQ(moved.capacity(), 5000);
    EXPECT_EQ(moved[3].label, "P3");
    moved.redim(2);
    moved.redim(5000);
    EXPECT_EQ(moved[3].label, "");
    EXPECT_EQ(moved[3].pathpen, 2);
    copy = late;
    late.create(9000);
    EXPECT_EQ(late[3].label, "");
    EXPECT_EQ(late[8999].pathpen, 2);
    EXPECT_EQ(copy[3].label, "P3");
}

// Every byte of a row's plain fields spoilt, and texts too long for their own buffers.
entityrecord spoiltentity() {
    entityrecord e;
    e.text = "a text longer than any short-string buffer";
    e.layer = "A LAYER NAME LONGER THAN ANY SHORT BUFFER";
    const std::size_t texts = offsetof(entityrecord, text), after = offsetof(entityrecord, layer) + sizeof(std::string);
    std::memset(reinterpret_cast<char*>(&e), 0x5A, texts);
    std::memset(reinterpret_cast<char*>(&e) + after, 0xA5, sizeof(entityrecord) - after);
    return e;
}

// A table resets entity and path rows in place: the row must be a fresh row afterwards, field by
// field, with the room of its texts kept as an assignment keeps it.
TEST_F(Drawing, RowsResetInPlaceAreFreshRowsKeepingTheRoomOfTheirTexts) {
    entityrecord e = spoiltentity();
    ASSERT_NE(e, entityrecord{});
    const std::size_t textroom = e.text.capacity(), layerroom = e.layer.capacity();
    resetrow(e, entityrecord{});
    EXPECT_EQ(e, entityrecord{});
    EXPECT_EQ(e.text.capacity(), textroom);
    EXPECT_EQ(e.layer.capacity(), layerroom);

    pathrecord p;
    p.label = "a label longer than any short-string buffer";
    const std::size_t label = offsetof(pathrecord, label), after = label + sizeof(std::string);
    std::memset(reinterpret_cast<char*>(&p), 0x5A, label);
    std::memset(reinterpret_cast<char*>(&p) + after, 0xA5, sizeof(pathrecord) - after);
    ASSERT_NE(p, pathrecord{});
    const std::size_t labelroom = p.label.capacity();
    resetrow(p, pathrecord{});
    EXPECT_EQ(p, pathrecord{});
    EXPECT_EQ(p.label.capacity(), labelroom);

    // Through the table, every way a row is reset.
    Table<entityrecord> t(6);
    for (int i = 1; i <= 6; ++i) t[i] = spoiltentity();
    t.clearrows(5, 6);
    EXPECT_EQ(t[5], entityrecord{});
    t.freshrow(1) = spoiltentity();
    EXPECT_EQ(t.freshrow(1), entityrecord{});
    t.create(6);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(std::as_const(t)[i], entityrecord{}) << i;
}

// A row handed out for a reader that stores every text itself keeps only its texts from the
// drawing before; rows passed over, rows handed out twice and tables of rows without texts of
// their own are as freshrow leaves them.
TEST_F(Drawing, RefilledRowsKeepOnlyTheirTextsFromTheDrawingBefore) {
    Table<entityrecord> t(10);
    for (int i = 1; i <= 8; ++i) {
        t[i] = spoiltentity();
        t[i].text = "text " + std::to_string(i);
        t[i].layer = "L" + std::to_string(i);
    }
    auto plainfields = [](entityrecord e) {
        e.text.clear();
        e.layer.clear();
        return e;
    };
    t.create(10);
    entityrecord& first = t.refillrow(1);
    EXPECT_EQ(first.text, "text 1");
    EXPECT_EQ(first.layer, "L1");
    EXPECT_EQ(plainfields(first), entityrecord{});
    first.layer = "NEW";

    // Rows 2 and 3 are passed over: reset whole when reached, however.
    EXPECT_EQ(t.refillrow(4).layer, "L4");
    EXPECT_EQ(std::as_const(t)[2], entityrecord{});
    EXPECT_EQ(t[3], entityrecord{});
    EXPECT_EQ(t.refillrow(3), entityrecord{});
    EXPECT_EQ(t.refillrow(4), entityrecord{});
    EXPECT_EQ(t[1].layer, "NEW");
    for (int i : {5, 8, 9}) EXPECT_EQ(std::as_const(t)[i], entityrecord{}) << i;

    // The next fresh start resets the refilled rows as well.
    t.create(10);
    EXPECT_EQ(t[1], entityrecord{});
    EXPECT_EQ(t.refillrow(1), entityrecord{});
    EXPECT_THROW(t.refillrow(11), TableRangeError);

    Table<std::string> texts(3);
    texts[1] = "old";
    texts.create(3);
    EXPECT_EQ(texts.refillrow(1), "");
}

TEST_F(Drawing, InitCapacitiesKeepsTheCapacitiesOfItsFirstCall) {
    initcapacities();
    core.pathcapacity = 500;  // an NC program read back as a drawing
    initcapacities();
    EXPECT_EQ(core.pathcapacity, 500);
    EXPECT_EQ(core.DWG1.paths.capacity(), 500);
    EXPECT_EQ(core.entitycapacity, 32000);
    EXPECT_EQ(core.DWG1.entities.capacity(), 32000);
}

TEST_F(Drawing, CopyBetweenShrinkAndRedimHoldsOnlyTheRowsInUse) {
    smalldrawing(50);
    for (int i = 1; i <= 5; ++i) add(1, static_cast<float>(i), 0, static_cast<float>(i), 1);
    core.DWG1.entities[3].layer = "MARK";
    core.DWG1.pathcount = 2;
    core.DWG1.paths[2].label = "P2";
    core.DWG1.blockcount = 1;
    core.DWG1.pointcount = 3;
    shrinktables();
    const drawingrecord copy = core.DWG1;
    redimtables();

    EXPECT_EQ(copy.entities.capacity(), 5);
    EXPECT_EQ(copy.paths.capacity(), 2);
    EXPECT_EQ(copy.blocks.capacity(), 1);
    EXPECT_EQ(copy.dimensions.capacity(), 0);
    EXPECT_EQ(copy.controlpoints.capacity(), 3);
    EXPECT_EQ(core.DWG1.entities.capacity(), 50);
    EXPECT_EQ(core.DWG1.paths.capacity(), 50);
    EXPECT_EQ(core.DWG1.dimensions.capacity(), 50);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(core.DWG1.entities[i], copy.entities[i]) << i;
    EXPECT_EQ(core.DWG1.paths[2].label, "P2");
    EXPECT_EQ(core.DWG1.entities[6], entityrecord{});

    // The copy is independent of the working drawing.
    core.DWG1.entities[3].layer = "CUT";
    EXPECT_EQ(copy.entities[3].layer, "MARK");
}

TEST_F(Drawing, ShrinkTreatsANegativeEntityCountAsZeroAndNeverGrowsATable) {
    smalldrawing(10);
    core.DWG1.NLS = -4;
    core.DWG1.pathcount = 30;  // beyond the table
    shrinktables();
    EXPECT_EQ(core.DWG1.NLS, 0);
    EXPECT_EQ(core.DWG1.entities.capacity(), 0);
    EXPECT_EQ(core.DWG1.paths.capacity(), 10);
}

TEST_F(Drawing, BevelTableIsCutAfterTheLastRowInUse) {
    auto carries = [](int row) { core.DWG1.bevels[row].values[1] = 30; };
    auto links = [](int pathrow, int valuesrow) { core.DWG1.bevels[pathrow].values[8] = static_cast<float>(valuesrow); };
    const struct {
        const char* name;
        void (*fill)();
        int rows;
    } cases[] = {
        {"first row free", [] {}, 1},
        {"rows 1..3 in use", [] { for (int r = 1; r <= 3; ++r) core.DWG1.bevels[r].values[1] = 10; }, 4},
        {"every row in use", [] { for (int r = 1; r <= 20; ++r) core.DWG1.bevels[r].values[1] = 10; }, 20},
        {"a second real below the tolerance is free", [] { core.DWG1.bevels[1].values[1] = 0.000001f; }, 1},
        {"negative values count", [] { core.DWG1.bevels[1].values[1] = -5; }, 2},
    };
    for (const auto& c : cases) {
        smalldrawing(20);
        c.fill();
        shrinktables();
        EXPECT_EQ(core.DWG1.bevels.capacity(), c.rows) << c.name;
    }

    // Path 1 keeps its values in row 6 behind a free row: the rows up to it stay.
    smalldrawing(20);
    core.DWG1.pathcount = 1;
    carries(2);
    carries(6);
    links(1, 6);
    shrinktables();
    EXPECT_EQ(core.DWG1.bevels.capacity(), 7);
    EXPECT_FLOAT_EQ(core.DWG1.bevels[6].values[1], 30);
    EXPECT_FLOAT_EQ(core.DWG1.bevels[1].values[8], 6);

    // A link row whose second real is free still counts as in use.
    smalldrawing(20);
    core.DWG1.pathcount = 4;
    links(4, 2);
    carries(2);
    shrinktables();
    EXPECT_EQ(core.DWG1.bevels.capacity(), 5);
}

TEST_F(Drawing, EraseCopiesFreeTheirTables) {
    smalldrawing(10);
    add(1, 0, 0, 1, 1);
    core.DWG1.pathcount = 1;
    core.DWG1.pointcount = 2;
    core.nestfiledwg = core.DWG1;
    core.previewdwg = core.DWG1;

    erasenestcopy();
    EXPECT_EQ(core.nestfiledwg.NLS, 0);
    for (int cap : {core.nestfiledwg.entities.capacity(), core.nestfiledwg.paths.capacity(), core.nestfiledwg.blocks.capacity(),
                    core.nestfiledwg.bevels.capacity(), core.nestfiledwg.dimensions.capacity()})
        EXPECT_EQ(cap, 0);
    EXPECT_EQ(core.nestfiledwg.controlpoints.capacity(), 10);

    erasepartcopy();
    EXPECT_EQ(core.previewdwg.controlpoints.capacity(), 0);
    EXPECT_EQ(core.previewdwg.entities.capacity(), 0);
    for (int16_t count : {core.previewdwg.NLS, core.previewdwg.pathcount, core.previewdwg.pointcount}) EXPECT_EQ(count, 0);
    EXPECT_EQ(core.DWG1.NLS, 1);
}

TEST_F(Drawing, NestArraysAreSizedToTheirCapacityAndTrimmedToThePlacementsInUse) {
    sizenestarrays();
    EXPECT_EQ(core.maxnested, 3000);
    EXPECT_EQ(core.nestarrays.partno.capacity(), 3000);
    EXPECT_EQ(core.nestarrays.placex.capacity(), 3000);
    EXPECT_EQ(core.nestarrays.movedata.capacity(), 3000);

    core.nestarrays.nplaced = 2;
    core.nestarrays.partno[2] = 17;
    core.nestarrays.angle[2] = 1.5f;
    shrinknestarrays();
    EXPECT_EQ(core.nestarrays.partno.capacity(), 2);
    EXPECT_EQ(core.nestarrays.ymax.capacity(), 2);
    EXPECT_EQ(core.nestarrays.movecandidates.capacity(), 2);
    sizenestarrays();
    EXPECT_EQ(core.nestarrays.partno[2], 17);
    EXPECT_FLOAT_EQ(core.nestarrays.angle[2], 1.5f);
    EXPECT_EQ(core.nestarrays.partno.capacity(), 3000);

    core.nestarrays.nplaced = 3200;
    sizenestarrays();
    EXPECT_EQ(core.maxnested, 3200);
    EXPECT_EQ(core.nestarrays.torchgroup.capacity(), 3200);
}

TEST_F(Drawing, StartUpArraysHaveTheirSizes) {
    core.preg = {3, 4};
    initarrays1();
    initarrays2();
    EXPECT_FLOAT_EQ(core.preg.x, 0);
    EXPECT_EQ(core.menuitemlist.size(), 40u);
    ASSERT_EQ(core.startuplists.size(), 17u);
    EXPECT_EQ(core.startuplists[7].size(), 999u);
    ASSERT_EQ(core.nestworklists.size(), 3u);
    EXPECT_EQ(core.nestworklists[2].size(), 1000u);
}

TEST_F(Drawing, CalcDistIsTheLengthOfTheVector) {
    const struct {
        float dx, dy, length;
    } cases[] = {{3, 4, 5}, {-3, -4, 5}, {0, 0, 0}, {0, -2, 2}, {0.5f, -1.2f, 1.3f}};
    for (const auto& c : cases) {
        float r = -1;
        calcdist(c.dx, c.dy, r);
        EXPECT_FLOAT_EQ(r, c.length) << c.dx << "," << c.dy;
    }
}

TEST_F(Drawing, ResetReleasesTheTablesAndForgetsTheCapacities) {
    initcapacities();
    add(1, 0, 0, 1, 1);
    core.NL = 1;
    resetprogramstate();
    EXPECT_EQ(core.DWG1.entities.capacity(), 0);
    EXPECT_EQ(core.DWG1.NLS, 0);
    EXPECT_EQ(core.capacitiesset, 0);
    EXPECT_EQ(core.entitycapacity, 0);
    EXPECT_EQ(core.NL, 0);
    EXPECT_FLOAT_EQ(core.tolerance, 0.00001f);
    EXPECT_FLOAT_EQ(core.widetolerance, 0.001f);
}

}  // namespace
}  // namespace cnc
