// The Blocks menu: the block table, definition, the transforms and the arrays.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "tests/cad/constructfixture.h"
#include "cad/edit/blocks.h"
#include "cad/shell/cadmenus.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

class BlockMenuTest : public ConstructTest {
protected:
    void SetUp() override {
        ConstructTest::SetUp();
        core.pointmode = 1;  // screen positions
        cad.blockoptions = blockoptionsrecord{};
        cad.undosaved = cad.undopointer = 0;
        cad.undoring.clear();
        pth.expansionfactor = 1;
    }
    void run(int16_t item, std::initializer_list<Answer> answers) {
        script(answers);
        core.pendingitem = item;
        blockmenu();
    }
    // A block over entities first..last with its base point.
    static int16_t block(const char* name, int16_t first, int16_t last, float bx = 0, float by = 0) {
        drawingrecord& d = core.DWG1;
        const int16_t k = ++d.blockcount;
        d.blocks[k] = blockrecord{};
        d.blocks[k].blockname = name;
        d.blocks[k].firstentity = first;
        // Both ends count: first 2 and last 3 give 3 - 2 + 1 = 2 members. The members must sit in
        // consecutive rows, since the block record holds only a first row and a count.
        d.blocks[k].entitycount = static_cast<int16_t>(last - first + 1);
        d.blocks[k].labelx = bx, d.blocks[k].labely = by;
        for (int n = first; n <= last; ++n) row(n).block = k;
        return k;
    }
    // A 10 x 10 square of four chained lines from (x, y).
    static int16_t square(float x, float y) {
        const int16_t a = line(x, y, x + 10, y);
        line(x + 10, y, x + 10, y + 10);
        line(x + 10, y + 10, x, y + 10);
        line(x, y + 10, x, y);
        // The ends are joined to close the chain. For a = 1, row 1 gets prev 4 and next 2, and row
        // 4 gets prev 3 and next 1.
        for (int k = 0; k < 4; ++k) {
            row(a + k).prev = k == 0 ? int16_t(a + 3) : int16_t(a + k - 1);
            row(a + k).next = k == 3 ? a : int16_t(a + k + 1);
            row(a + k).path = 1;
        }
        return a;
    }
    static void expectstart(int n, float x, float y) { EXPECT_POINT(row(n).x1, row(n).y1, x, y); }
};

// ---------------------------------------------------------------- block table

TEST_F(BlockMenuTest, RemoveBlockingLeavesEmptyRecordsAndDropsTrailingOnes) {
    line(0, 0, 10, 0);
    line(0, 10, 10, 10);
    line(0, 20, 10, 20);
    block("A", 1, 1);
    block("B", 2, 2);
    block("C", 3, 3);
    // By name, the middle block: an "Empty" record stays, the later block keeps its number.
    run(3, {choice(2), choice(2)});
    // Removing B must not renumber C, because C's entity carries the number 3. B's record is
    // blanked instead and still counts.
    EXPECT_EQ(core.DWG1.blockcount, 3);
    EXPECT_EQ(core.DWG1.blocks[2].blockname, "Empty");
    EXPECT_EQ(core.DWG1.blocks[2].firstentity, 0);
    EXPECT_EQ(row(2).block, 0);
    EXPECT_EQ(row(3).block, 3);
    // The last block goes and takes the empty record before it with it.
    run(3, {choice(2), choice(3)});
    // With C gone, records 2 and 3 are both empty at the end of the table, so the count drops from
    // 3 to 1.
    EXPECT_EQ(core.DWG1.blockcount, 1);
    EXPECT_EQ(row(3).block, 0);
    EXPECT_EQ(row(1).block, 1);

    // No block records: every entity's block number is still cleared.
    core.DWG1.blockcount = 0;
    row(1).block = 4;
    run(3, {});
    EXPECT_EQ(row(1).block, 0);
}

TEST_F(BlockMenuTest, DeleteBlockOfAMiddleBlockKeepsTheLaterBlocksWhole) {
    line(0, 0, 10, 0);
    line(0, 10, 10, 10);
    line(0, 20, 10, 20);
    line(0, 30, 10, 30);
    line(0, 40, 10, 40);  // free
    block("A", 1, 1);
    block("B", 2, 3);
    block("C", 4, 4);
    // Deleting B takes out rows 2 and 3, so the later rows close up by two: C's entity moves from
    // 4 to 2 and its firstentity must follow, and the free line moves from 5 to 3. C keeps its
    // number 3.
    run(14, {choice(2)});
    ASSERT_EQ(core.DWG1.NLS, 3);
    EXPECT_EQ(core.DWG1.blocks[3].firstentity, 2);
    EXPECT_EQ(row(2).block, 3);
    expectstart(2, 0, 30);
    expectstart(3, 0, 40);
    EXPECT_EQ(core.DWG1.blocks[2].blockname, "Empty");
}

TEST_F(BlockMenuTest, ChoosingABlockFailsOnNoBlocksAndEmptyBlocks) {
    line(0, 0, 10, 0);
    headlessui().clearlog();
    run(14, {});
    EXPECT_TRUE(logged("No blocks defined"));
    EXPECT_EQ(cad.undosaved, 0) << "a command that ends failed takes no snapshot";

    block("A", 1, 1);
    core.DWG1.blocks[1].firstentity = 0;
    run(14, {});
    EXPECT_TRUE(logged("Empty block. Has been deleted"));
    EXPECT_EQ(pth.currentblock, 0);
    EXPECT_EQ(cad.undosaved, 0);

    // With the record whole again, the only block is taken without a choice: Display is run with
    // no answers and the move is given only its cancel.
    core.DWG1.blocks[1].firstentity = 1;
    run(2, {});
    EXPECT_EQ(cad.undosaved, 0) << "Display takes no snapshot";
    run(4, {Answer::cancel()});
    EXPECT_EQ(cad.undosaved, 1) << "a move cancelled at its point still takes one";
}

// ---------------------------------------------------------------- definition

TEST_F(BlockMenuTest, DefineGathersTheMembersAfterTheBlocksBeforeIt) {
    line(100, 0, 110, 0);   // 1 free
    line(0, 0, 10, 0);      // 2
    line(100, 50, 110, 50); // 3 free
    line(0, 10, 10, 10);    // 4
    // Window, Lines, box round entities 2 and 4, default name, base point.
    run(1, {choice(8), choice(2), clickat(-4, -4), clickat(20, 20), Answer::ok(), clickat(0, 0)});
    ASSERT_EQ(core.DWG1.blockcount, 1);
    const blockrecord& b = core.DWG1.blocks[1];
    EXPECT_EQ(b.blockname, " 1") << "the default name is the number after a blank";
    EXPECT_EQ(b.firstentity, 1);
    EXPECT_EQ(b.entitycount, 2);
    expectstart(1, 0, 0);
    expectstart(2, 0, 10);
    EXPECT_EQ(row(1).block, 1);
    EXPECT_EQ(row(3).block, 0);
    EXPECT_EQ(cad.blockoptions.selectkind, 8);

    // A second block starts right after the first; a name in use is asked again.
    run(1, {choice(8), choice(2), clickat(90, 40), clickat(120, 60), Answer::withtext(" 1"), Answer::withtext("rib  "),
            clickat(100, 50)});
    ASSERT_EQ(core.DWG1.blockcount, 2);
    EXPECT_TRUE(logged(" 1 Exists"));
    EXPECT_EQ(core.DWG1.blocks[2].blockname, "RIB");
    // The first row after block 1 is 1 + 2 = 3. The typed name is stored without its trailing
    // blanks and in capitals.
    EXPECT_EQ(core.DWG1.blocks[2].firstentity, 3);
    expectstart(3, 100, 50);

    // Entities already in a block are the offenders and no block is made.
    run(1, {choice(8), choice(2), clickat(-4, -4), clickat(120, 60), Answer::ok(), clickat(0, 0)});
    EXPECT_EQ(core.DWG1.blockcount, 2);
    // The window takes in all four entities; the two in the first block and the one in RIB make 3.
    // The last one is free, but it stays unblocked too because the whole definition is given up.
    EXPECT_TRUE(logged("Yellow 3 entities already blocked"));
    EXPECT_EQ(row(4).block, 0);
}

TEST_F(BlockMenuTest, SwappingEntitiesKeepsEveryChainInItsOrder) {
    // The pairs cover neighbours in both orders, opposite sides, the closing link between 4 and 1,
    // a chained row against a free one, and a row with itself. Neighbours are the hard case, as
    // each one's link names the row it is swapped with.
    struct swapcase {
        int16_t a, b;
    } const cases[] = {{1, 2}, {2, 1}, {1, 3}, {4, 1}, {2, 5}, {3, 3}};
    for (const swapcase& c : cases) {
        SCOPED_TRACE(c.a * 10 + c.b);
        tablesize(10);
        square(0, 0);       // 1-4 closed chain
        line(50, 50, 60, 60);  // 5 free
        // Finds the chain by where it starts, not by row number, since a swap may have moved it,
        // then follows next for up to four steps. An empty result means the start was not found.
        auto walk = [] {
            std::vector<std::pair<float, float>> starts;
            int n = 0;
            for (int k = 1; k <= 5 && n == 0; ++k)
                if (row(k).x1 == 0 && row(k).y1 == 0 && row(k).kind == 1 && row(k).path == 1) n = k;
            for (int steps = 0; steps < 4 && n != 0; ++steps, n = row(n).next) starts.emplace_back(row(n).x1, row(n).y1);
            return starts;
        };
        const auto before = walk();
        blkswap(c.a, c.b);
        EXPECT_EQ(walk(), before);
        for (int k = 1; k <= 5; ++k) {
            if (row(k).next != 0) {
                EXPECT_EQ(row(row(k).next).prev, k) << k;
            }
        }
    }
    headlessui().clearlog();
    blkswap(1, 9);
    EXPECT_TRUE(logged("Illegal blkswap value 9"));
}

// ---------------------------------------------------------------- transforms

TEST_F(BlockMenuTest, CopyKeepsChainsInsideTheBlockAndCutsLinksLeavingIt) {
    const int16_t first = square(0, 0);
    line(40, 40, 50, 40);
    row(4).next = 5;  // a link leaving the block
    row(5).prev = 4;
    block("SQ", first, 4, 0, 0);
    run(5, {clickat(20, 0), Answer::cancel()});
    ASSERT_EQ(core.DWG1.NLS, 9);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        expectstart(6 + k, row(1 + k).x1 + 20, row(1 + k).y1);
        EXPECT_EQ(row(6 + k).block, 0);
        EXPECT_EQ(row(6 + k).path, 1);
    }
    // Copied rows sit 5 above their originals, so links inside the block are shifted by 5: row 1's
    // prev 4 becomes 9 and its next 2 becomes 7. Row 4's next, 5, is outside the block, and
    // shifting it would name row 10, beyond the drawing's 9 entities.
    EXPECT_EQ(row(6).prev, 9);
    EXPECT_EQ(row(6).next, 7);
    EXPECT_EQ(row(9).next, 0) << "the link out of the block is not carried into unrelated rows";
    EXPECT_EQ(cad.undosaved, 2) << "one snapshot before the copy, one at the end";
}

TEST_F(BlockMenuTest, MoveAnsweredNoLeavesTheBlockAndYesMovesItsPoints) {
    square(0, 0);
    block("SQ", 1, 4, 0, 0);
    run(4, {clickat(20, 10), Answer::no()});
    expectstart(1, 0, 0);
    EXPECT_POINT(core.DWG1.blocks[1].labelx, core.DWG1.blocks[1].labely, 0, 0);
    run(4, {clickat(20, 10), Answer::yes()});
    expectstart(1, 20, 10);
    EXPECT_POINT(row(2).x2, row(2).y2, 30, 20);
    EXPECT_POINT(core.DWG1.blocks[1].labelx, core.DWG1.blocks[1].labely, 20, 10);
    // Zeros here mean that no second point has been given. Moving them along with the block would
    // turn them into a real point at (20, 10).
    EXPECT_EQ(core.DWG1.blocks[1].blockvalues[0], 0) << "a missing second point stays missing";
    EXPECT_EQ(core.DWG1.blocks[1].blockvalues[1], 0);
}

TEST_F(BlockMenuTest, RotateInPlaceTurnsTheBlockAndCopiesLeaveItWhereItWas) {
    line(10, 0, 20, 0);
    block("L", 1, 1, 10, 0);
    // The last answer decides what becomes of the original: Yes turns the block itself, No leaves
    // it and adds a turned copy. About (0, 0), 90 degrees takes (10, 0) to (0, 10) and -90 takes
    // it back.
    run(7, {clickat(0, 0), num(90), Answer::yes(), Answer::yes()});
    ASSERT_EQ(core.DWG1.NLS, 1);
    EXPECT_POINT(row(1).x1, row(1).y1, 0, 10);
    EXPECT_POINT(row(1).x2, row(1).y2, 0, 20);
    EXPECT_POINT(core.DWG1.blocks[1].labelx, core.DWG1.blocks[1].labely, 0, 10);

    run(7, {clickat(0, 0), num(-90), Answer::yes(), Answer::no()});
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_POINT(row(1).x1, row(1).y1, 0, 10);
    EXPECT_POINT(row(2).x1, row(2).y1, 10, 0);
    EXPECT_EQ(row(2).block, 0);

    headlessui().clearlog();
    run(7, {clickat(0, 0), num(0)});
    EXPECT_TRUE(logged("No point in rotating 0 degrees"));
    EXPECT_EQ(core.DWG1.NLS, 2);
}

TEST_F(BlockMenuTest, ReflectionMirrorsPointsTextAnglesAndArcDirections) {
    // Choice 1 mirrors left to right, which takes an angle of 30 to 360 - 30 = 330; choice 2
    // mirrors top to bottom, which takes it to 180 - 30 = 150. An angle of 0 has to come back as
    // 0, not 360.
    struct reflectcase {
        int16_t choice;
        float degrees, expected;
    } const cases[] = {{1, 0, 0}, {1, 30, 330}, {2, 30, 150}};
    for (const reflectcase& c : cases) {
        SCOPED_TRACE(c.choice * 1000 + c.degrees);
        tablesize(20);
        const int16_t t = line(10, 10, 10, 10);
        row(t).kind = 3;
        row(t).text = "A";
        row(t).xc = c.degrees * 3.14159265f / 180;
        row(t).yc = 5;
        arc(20, 0, 0, 20, 0, 0, 2);
        block("T", 1, 2, 0, 0);
        run(8, {choice(c.choice), clickat(30, 30), Answer::yes()});
        ASSERT_EQ(core.DWG1.NLS, 4);
        EXPECT_NEAR(row(3).xc * 180 / 3.14159265f, c.expected, 1e-3);
        // The mirror line passes through the click at (30, 30), so 10 becomes 2 * 30 - 10 = 50 in
        // the mirrored coordinate and the other one stays.
        const vector2 mirrored = c.choice == 1 ? vector2{50, 10} : vector2{10, 50};
        EXPECT_POINT(row(3).x1, row(3).y1, mirrored.x, mirrored.y);
        EXPECT_EQ(row(4).kind, -2) << "the image of a ccw arc runs clockwise";
        EXPECT_EQ(row(4).block, 0);
    }
}

// ---------------------------------------------------------------- arrays

TEST_F(BlockMenuTest, RectangularArraysLayTheirCopiesOutInTheirOrder) {
    // The offsets are in whole steps and in the order the copies are added. Types 3 and 4 lay out
    // the same 3 by 2 grid, the first filling a row before moving up, the second a column before
    // moving right. The counts include the original, so 3 by 2 adds 5 copies and a count of 1 adds
    // none.
    struct arraycase {
        int16_t type;
        std::vector<Answer> counts;
        std::vector<vector2> offsets;
    } const cases[] = {
        {3, {Answer::withpoint(3, 2)}, {{1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {4, {Answer::withpoint(3, 2)}, {{0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}},
        {1, {num(4)}, {{1, 0}, {2, 0}, {3, 0}}},
        {1, {num(1)}, {}},
    };
    for (const arraycase& c : cases) {
        SCOPED_TRACE(c.type);
        tablesize(20);
        point(0, 0);
        block("P", 1, 1, 0, 0);
        std::vector<Answer> answers{choice(c.type), clickat(50, 30)};
        answers.insert(answers.end(), c.counts.begin(), c.counts.end());
        answers.push_back(Answer::yes());
        for (const Answer& a : answers) headlessui().queue(a);
        core.pendingitem = 10;
        blockmenu();
        ASSERT_EQ(core.DWG1.NLS, 1 + static_cast<int>(c.offsets.size()));
        for (std::size_t k = 0; k < c.offsets.size(); ++k) {
            SCOPED_TRACE(k);
            const float my = c.type == 1 ? 0 : 30;
            // Row 1 is the original, so copy k is in row k + 2. Type 1 makes no use of the click's
            // y of 30: its copies stay at y 0.
            expectstart(static_cast<int>(k) + 2, c.offsets[k].x * 50, c.offsets[k].y * my);
        }
    }
}

TEST_F(BlockMenuTest, AnArrayTooBigForTheTableAddsNothing) {
    tablesize(8);
    square(0, 0);
    block("SQ", 1, 4, 0, 0);
    headlessui().clearlog();
    // Three in the array means two copies of 4 lines, 8 rows, where only 8 - 4 = 4 are left. One
    // copy would fit exactly, so the room has to be judged for the whole array and not copy by
    // copy.
    run(10, {choice(1), clickat(20, 0), num(3), Answer::yes()});
    EXPECT_TRUE(logged("Too many entities. "));
    EXPECT_EQ(core.DWG1.NLS, 4) << "the second copy would not fit, so neither is added";
}

TEST_F(BlockMenuTest, CircularArrayTurnsItsCopiesByTheDefaultStep) {
    point(10, 0);
    block("P", 1, 1, 10, 0);
    // Six places include the original, so 5 copies are added, and the accepted step is 360 / 6 =
    // 60 degrees. The first copy lands at about (5, 8.66).
    run(11, {clickat(0, 0), num(6), Answer::ok(), Answer::yes()});
    ASSERT_EQ(core.DWG1.NLS, 6);
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        const double a = i * 3.14159265358979 / 3;
        EXPECT_NEAR(row(i + 1).x1, 10 * std::cos(a), 1e-4);
        EXPECT_NEAR(row(i + 1).y1, 10 * std::sin(a), 1e-4);
    }
}

TEST_F(BlockMenuTest, ExpandScalesTheBlockAboutTheCentreOnlyWhenAccepted) {
    line(10, 0, 20, 0);
    block("L", 1, 1, 10, 0);
    run(9, {num(-1), clickat(0, 0), Answer::no()});
    expectstart(1, 10, 0);
    // The zero is refused and the factor asked again, so two numbers are queued. A factor of -1
    // takes each point through the centre to the other side: (20, 0) becomes (-20, 0).
    run(9, {num(0), num(-1), clickat(0, 0), Answer::yes()});
    EXPECT_TRUE(logged("Zero expansion requested"));
    EXPECT_POINT(row(1).x1, row(1).y1, -10, 0);
    EXPECT_POINT(row(1).x2, row(1).y2, -20, 0);
}

// ---------------------------------------------------------------- block files

class BlockFileTest : public BlockMenuTest {
protected:
    std::filesystem::path folder;
    void SetUp() override {
        BlockMenuTest::SetUp();
        folder = std::filesystem::temp_directory_path() / ("blockfiles" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        core.workdir = folder.string() + "/";
        core.DWG1.partname = "BRACKET";
        line(10, 0, 30, 0);
        arc(30, 0, 40, 10, 30, 10, 2);
        block("BR", 1, 2, 10, 0);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        BlockMenuTest::TearDown();
    }
    std::string file() const { return (folder / "BR.CAM").string(); }
};

TEST_F(BlockFileTest, WrittenTurnedAndReadTurnedBackTheBlockLandsWhereItWas) {
    run(12, {choice(1), num(90), Answer::withtext(file())});
    ASSERT_TRUE(std::filesystem::exists(file()));
    EXPECT_EQ(exch.camsubmode, 0);
    // The file holds the block turned by 90 degrees, so reading it at the same base with -90 must
    // give the original coordinates. Rows 3 and 4 are then compared with rows 1 and 2.
    run(13, {Answer::withtext(file()), clickat(10, 0), choice(1), num(-90), Answer::yes()});
    ASSERT_EQ(core.DWG1.NLS, 4);
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(row(k + 2).kind, row(k).kind);
        EXPECT_POINT(row(k + 2).x1, row(k + 2).y1, row(k).x1, row(k).y1);
        EXPECT_POINT(row(k + 2).x2, row(k + 2).y2, row(k).x2, row(k).y2);
        EXPECT_EQ(row(k + 2).block, 0) << "what is read is no block";
    }
    EXPECT_POINT(row(4).xc, row(4).yc, 30, 10);

    // Refused at "Satisfactory": the drawing keeps only what it had.
    run(13, {Answer::ok(), clickat(10, 0), choice(1), num(0), Answer::no()});
    EXPECT_EQ(core.DWG1.NLS, 4);
}

TEST_F(BlockFileTest, ATruncatedOrMissingBlockFileAddsNothing) {
    run(12, {choice(1), num(0), Answer::withtext(file())});
    ASSERT_TRUE(std::filesystem::exists(file()));
    std::string text;
    {
        std::ifstream in(file());
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The cut falls 40 characters after the start of this word, so the file begins normally and
    // breaks off partway.
    const std::size_t cut = text.find("ENTITIES");
    ASSERT_NE(cut, std::string::npos);
    {
        std::ofstream out(file(), std::ios::trunc);
        out << text.substr(0, cut + 40);
    }
    run(13, {Answer::withtext(file()), clickat(10, 0), choice(1), num(0), Answer::yes()});
    EXPECT_EQ(core.DWG1.NLS, 2);
    std::filesystem::remove(file());
    run(13, {Answer::withtext(file()), clickat(10, 0), choice(1), num(0), Answer::yes()});
    EXPECT_EQ(core.DWG1.NLS, 2);
}

TEST_F(BlockFileTest, ExtractPartWritesThePartAndTakesItOutOfTheDrawing) {
    square(100, 100);  // 3-6 with the text inside and a line outside
    // The square helper leaves path 1 and links on its lines; they are cleared so that the part
    // has to be traced from loose, unpathed lines.
    for (int n = 3; n <= 6; ++n) row(n).path = 0, row(n).prev = row(n).next = 0;
    const int16_t t = line(105, 105, 105, 105);
    row(t).kind = 3, row(t).text = "GUSSET", row(t).yc = 2;
    line(200, 200, 210, 200);
    core.DWG1.filename = "BRACKET";
    const std::string part = (folder / "GUSSET.CAM").string();
    run(15, {clickat(105, 100), Answer::ok(), Answer::withtext(part)});
    EXPECT_TRUE(std::filesystem::exists(part));
    EXPECT_EQ(core.DWG1.blockcount, 1) << "the earlier block stays, the part's block is gone";
    EXPECT_EQ(core.DWG1.blocks[1].blockname, "BR");
    // Of 8 rows the part takes 5, the four sides and the text. That leaves the block's 2 and the
    // outer line, which closes up from row 8 to row 3.
    ASSERT_EQ(core.DWG1.NLS, 3);
    EXPECT_EQ(row(3).kind, 1);
    expectstart(3, 200, 200);
    EXPECT_EQ(core.DWG1.filename, "BRACKET") << "the drawing keeps its name";

    // Cancelled at the file dialog: the part stays, unblocked.
    square(100, 100);
    for (int n = 4; n <= 7; ++n) row(n).path = 0, row(n).prev = row(n).next = 0;
    // This square has no text inside, so a name is typed. The cancel comes after the name, and
    // neither a block record nor a block number may be left behind.
    run(15, {clickat(105, 100), Answer::withtext("PLATE"), Answer::cancel()});
    EXPECT_EQ(core.DWG1.NLS, 7);
    EXPECT_EQ(core.DWG1.blockcount, 1);
    for (int n = 4; n <= 7; ++n) EXPECT_EQ(row(n).block, 0) << n;
}

}  // namespace
}  // namespace cnc::testing
