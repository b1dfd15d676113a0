#include <functional>
#include <string>
#include <vector>

#include "tests/ncread/ncreadfixture.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/dialectreaders.h"
#include "ncread/ncreadstate.h"
#include "config/settings.h"

namespace cnc::test {
namespace {

using SmallDialectBlock = NcReadTest;

// The words' letters in order ('\0' for a field that follows a word).
std::string smalldialectletters(const ncblock& b) {
    std::string s;
    for (const ncword& w : b.words) s += w.letter ? w.letter : '_';
    return s;
}

// Reading a line into words is free of effects for every one of these readers, however bad the
// line: no register, no message, no hand-off. What could not be read is the word's fault.
TEST_F(SmallDialectBlock, ReadingALineChangesNothing) {
    struct readercase {
        int16_t type;
        std::function<ncblock(const std::string&)> read;
        std::vector<std::string> lines;
    };
    const std::vector<readercase> cases = {
        {7, [](const std::string& l) { return readburnyblock(l, 2); },
         {"N5G91X10Y-3I1J0F1500", "X1..5", "G4F", "MV3", "G41K2.5X3", "%10", "Z5", "X5MXY3", "G1X(NOTE)", "Q=P4"}},
        {25, [](const std::string& l) { return readdynapathblock(l); },
         {"N1(1)X10Y5F200$", "N1(9)D12$", "N1(2)X5Y5I1J0$", "N1(", "N1()$", "N1(X)$", "NV", "N1(0)SX$", "N1(0)SM0TV$", "N1(1)X5//$"}},
        {6, [](const std::string& l) { return readcompupathblock(l, 1); },
         {"N5G2X10Y0I5J0", "G4X2.5", "G41D3", "M3V", "F(", "X1..5", "AL5", "N12", "X5MXY3", "G92X1Y1"}},
        {5, [](const std::string& l) { return readautopathblock(l, 2); },
         {"N5G2X10Y0I5J0", "Q300502", "Q4", "AL45HL3", "EX5", "G41X3", "G(", "X5AHL3", "G81D2.5", "X1..5", "T+3R12"}},
    };
    for (const readercase& c : cases) {
        machine(c.type);
        gfx.plotsuppress = 1;
        headlessui().clearlog();
        const ncreadstate readerbefore = ncread;
        const ncstate outputbefore = nc;
        const corestate corebefore = core;
        const std::size_t logbefore = headlessui().log().size();
        for (const std::string& line : c.lines) {
            const ncblock b = c.read(line);
            EXPECT_EQ(b.line, line) << c.type;
        }
        EXPECT_TRUE(ncread == readerbefore) << c.type;
        EXPECT_TRUE(nc == outputbefore) << c.type;
        EXPECT_TRUE(core == corebefore) << c.type;
        EXPECT_EQ(headlessui().log().size(), logbefore) << c.type;
        EXPECT_TRUE(moves.empty()) << c.type;
        gfx.plotsuppress = 0;
    }
}

// A value is kept as written: the resolution, the units and the incremental mark are applied
// when the block is carried out.
TEST_F(SmallDialectBlock, WordsKeepTheirValuesAsWritten) {
    machine(7, 100);
    const ncblock b = readburnyblock("N5G91X1050Y-3.5F1500", 0);
    ASSERT_EQ(smalldialectletters(b), "NGXYF");
    EXPECT_EQ(b.words[0].integer, 5);
    EXPECT_EQ(b.words[1].integer, 91);
    EXPECT_EQ(b.words[2].at, 5);
    EXPECT_EQ(b.words[2].end, 10);
    EXPECT_DOUBLE_EQ(b.words[2].number, 1050);
    EXPECT_FALSE(b.words[2].point);
    EXPECT_DOUBLE_EQ(b.words[3].number, -3.5);
    EXPECT_TRUE(b.words[3].point);
    // Carried out, the same X is divided by the resolution.
    block("G91");
    block("X1050");
    EXPECT_FLOAT_EQ(ncread.ncr.wordreal, 10.5f);

    const ncblock d = readdynapathblock("N1(1)X5/Y2$");
    ASSERT_EQ(smalldialectletters(d), "N(XY$");
    EXPECT_TRUE(d.words[2].slash);
    EXPECT_FALSE(d.words[3].slash);

    const ncblock bad = readburnyblock("X1..5", 0);
    ASSERT_EQ(bad.words.size(), 1u);
    EXPECT_EQ(bad.words[0].fault, "second .");
}

// A word earlier in the same block decides how the next is read.
TEST_F(SmallDialectBlock, TheWordBeforeSetsHowTheNextIsRead) {
    machine(7);
    settings.dwellPoption = 1;
    // The dwell's P is a time; elsewhere P is an eight-digit field that stops at the point.
    const ncblock dwell = readburnyblock("G4P1.5", 0);
    ASSERT_EQ(smalldialectletters(dwell), "GP");
    EXPECT_DOUBLE_EQ(dwell.words[1].number, 1.5);
    const ncblock field = readburnyblock("P1.5", 0);
    ASSERT_FALSE(field.words.empty());
    EXPECT_EQ(field.words[0].integer, 1);
    EXPECT_EQ(field.words[0].end, 2);
    settings.dwellPoption = 0;

    // A D word is a number in mode 9 only; in any other mode it takes the one character after it.
    const ncblock nine = readdynapathblock("N1(9)D12$");
    ASSERT_EQ(smalldialectletters(nine), "N(D$");
    EXPECT_EQ(nine.words[2].integer, 12);
    const ncblock one = readdynapathblock("N1(1)D1$");
    ASSERT_EQ(smalldialectletters(one), "N(D$");
    EXPECT_EQ(one.words[2].end, one.words[2].at + 2);

    // A subprogram call: Q3, then the subprogram's number and its runs as fields.
    const ncblock call = readautopathblock("Q300502", 0);
    ASSERT_EQ(smalldialectletters(call), "Q__");
    EXPECT_EQ(call.words[0].integer, 3);
    EXPECT_EQ(call.words[1].integer, 5);
    EXPECT_EQ(call.words[2].integer, 2);
}

// How far the coordinates of a move reach depends on whether it is an arc, which the blocks
// before may have decided: after an arc's end point the centre is looked for too, and a
// two-letter word that ends either run is read again from its last letter each time.
TEST_F(SmallDialectBlock, TheMotionBeforeDecidesWhereAMoveEnds) {
    machine(5);
    const ncblock line = readautopathblock("X5AHL3", 1);
    ASSERT_EQ(smalldialectletters(line), "XH");
    EXPECT_EQ(line.words[1].text, "HL");
    EXPECT_DOUBLE_EQ(line.words[1].number, 3);
    const ncblock arc = readautopathblock("X5AHL3", 2);
    ASSERT_EQ(smalldialectletters(arc), "XL");
    EXPECT_DOUBLE_EQ(arc.words[1].number, 3);
    // Carried out, each reading is the one the reader takes.
    ncread.modals[1] = 1;
    block("X5AHL3");
    EXPECT_FLOAT_EQ(ncread.autopathread.wordHL, 3);
    machine(5);
    ncread.modals[1] = 2;
    block("X5AHL3");
    EXPECT_FLOAT_EQ(ncread.autopathread.wordL, 3);
}

}  // namespace
}  // namespace cnc::test
