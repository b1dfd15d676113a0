#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ncread/ncreadfixture.h"
#include "config/controls.h"
#include "config/controltraits.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "ncread/fanucblock.h"
#include "ncread/ncreadstate.h"
#include "ui/uistate.h"

namespace cnc::test {
namespace {

using FanucBlock = NcReadTest;

// The first Fanuc-family type the traits give `wanted` (true) or not (false) for a switch.
int16_t fanucblocktype(bool (*trait)(int16_t), bool wanted) {
    for (int16_t t = 0; t <= maxcontroltype; ++t)
        if (isfanucreader(t) && trait(t) == wanted) return t;
    return -1;
}

fanucscanmodes fanucblockmodes() {
    fanucscanmodes m;
    m.inch = ncread.modals[6];
    m.motion = ncread.modals[1];
    m.legal = ncread.ncr.legalletters;
    return m;
}

// The words as "letter reader=characters": the reader 1..5 a whole number of that many
// characters, L a length, 0 none; "!" a letter refused.
std::string fanucblockwords(const std::string& line) {
    fanucwalk walk;
    readfanucblock(walk, line, fanucblockmodes());
    std::string s;
    for (std::size_t i = 0; i < walk.block.words.size(); ++i) {
        const ncword& w = walk.block.words[i];
        if (!s.empty()) s += ' ';
        s += w.letter;
        if (!w.fault.empty() && w.end == w.at) {
            s += '!';
            continue;
        }
        const fanucvalue k = walk.values[i].kind;
        if (k == fanucvalue::none) {
            if (!w.text.empty()) s += "0=" + w.text;
            continue;
        }
        s += k == fanucvalue::length ? 'L' : static_cast<char>('0' + static_cast<int>(k) - static_cast<int>(fanucvalue::digits1) + 1);
        s += "=" + w.text;
        if (!w.fault.empty()) s += "?";
    }
    return s;
}

TEST_F(FanucBlock, ReadingABlockChangesNothingElse) {
    machine(2);
    block("G90");
    block("G1X1.Y2.F100");
    const ncreadstate reader = ncread;
    const ncstate output = nc;
    const std::string text = core.qntext, scratch = uis.strreg2;
    for (const char* line : {"N10G1X1.5Y-2F100", "G41D12X1..2", "M98P1234L3", "G43H1Z5", "X[1+2", "$X1", "G4P2.5(DWELL)", "#5=1", "/X1"})
        fanucblockwords(line);
    EXPECT_TRUE(ncread == reader);
    EXPECT_TRUE(nc == output);
    EXPECT_EQ(core.qntext, text);
    EXPECT_EQ(uis.strreg2, scratch);
}

// How many characters a word takes follows the words before it in the same block: the reader
// is chosen by the letter and by the word the letter follows.
TEST_F(FanucBlock, EachLetterTakesItsReaderAndAFollowerTheOneItsWordNeeds) {
    machine(2);
    ASSERT_TRUE(isfanucreader(2));
    ASSERT_TRUE(readsgkerfletter(2));
    ASSERT_FALSE(readspvariables(2));
    const struct {
        const char* line;
        const char* words;
    } cases[] = {
        {"N10G1X1.5Y-2", "N5=10 G2=1 XL=1.5 YL=-2"},
        // After G41 the offset takes four characters, alone two.
        {"G41D123", "G2=41 D4=123"},
        {"D123", "D2=12 3!"},
        // A call takes P and L of four characters; a P alone is no word of the type.
        {"M98P1234L3", "M3=98 P4=1234 L4=3"},
        {"P25", "P 2! 5!"},
        // The dwell's P is a time.
        {"G4P2.5", "G2=4 PL=2.5"},
        // The tool length call reads H and a Z, and nothing after.
        {"G43H1Z5X1", "G2=43 H4=1 ZL=5"},
        // A bracket stands for the value; a comment, a ";" or a "%" ends the words.
        {"X[1+2]Y3", "XL=[1+2] YL=3"},
        {"X1(Y2", "XL=1 ("},
        {"X1;Y2", "XL=1 ;"},
        {"/X1", "XL=1"},
        {"X1..2", "XL=1..?"},
        {"$X1", "$! XL=1"},
    };
    for (const auto& c : cases) EXPECT_EQ(fanucblockwords(c.line), c.words) << c.line;
}

TEST_F(FanucBlock, AFeedsCharactersFollowTheUnitsTheBlockSetBeforeIt) {
    const int16_t t = fanucblocktype(readswholefeed, true);
    ASSERT_GE(t, 0);
    machine(t);
    block("G21");
    EXPECT_EQ(fanucblockwords("F12345"), "F5=12345");
    EXPECT_EQ(fanucblockwords("G20F12.5"), "G2=20 FL=12.5");
    block("G20");
    EXPECT_EQ(fanucblockwords("G21F12.5"), "G2=21 F5=12 .! 5!");
    EXPECT_EQ(fanucblockwords("F12.5"), "FL=12.5");
}

TEST_F(FanucBlock, ExponentsAreOneWordWhereTheControlWritesThem) {
    const int16_t with = fanucblocktype(readsexponents, true), without = fanucblocktype(readsexponents, false);
    ASSERT_GE(with, 0);
    ASSERT_GE(without, 0);
    machine(with);
    EXPECT_EQ(fanucblockwords("X1.5E2Y1"), "XL=1.5E2 YL=1");
    machine(without);
    EXPECT_EQ(fanucblockwords("X1.5E2Y1").substr(0, 6), "XL=1.5");
}

// The words carried out give the block's messages in order and where they stood.
TEST_F(FanucBlock, AFaultReadWithTheWordIsReportedWhenTheWordIsReached) {
    machine(2);
    gfx.plotsuppress = 1;
    block("G90");
    headlessui().clearlog();
    block("G1X1Y2..5");
    EXPECT_TRUE(logged("second ."));
    EXPECT_FLOAT_EQ(ncread.ncr.wordX, 1);
    EXPECT_EQ(ncread.ncr.instrpos, 8);  // at the second point
    headlessui().clearlog();
    // The block ends at G28: the bad letter after it is never reached.
    block("G28$");
    EXPECT_FALSE(logged("Address ?"));
    EXPECT_EQ(ncread.ncr.errorcount, 1);
}

}  // namespace
}  // namespace cnc::test
