// Reading a block of the Allen Bradley, CM56/CM100 and Peddimat dialects is a value: the words
// as written, a value that cannot be read kept with its message, and nothing else changed, so
// that carrying the block out reports and moves as the reader always has.
#include <string>
#include <vector>

#include "ncread/dialectblocks.h"
#include "tests/ncread/ncreadfixture.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "ui/uistate.h"

namespace cnc::test {
namespace {

class DialectBlocksTest : public NcReadTest {
protected:
    // The letters of a block's words in order.
    static std::string dialectblockletters(const ncblock& b) {
        std::string s;
        for (const ncword& w : b.words) s += w.letter;
        return s;
    }
    // Registers away from their start, so that a write by the reading shows.
    static void dialectblocksmarked() {
        ncread.ncr.instrpos = 7;
        ncread.ncr.curchar = 'Q';
        ncread.ncr.endofblock = 0;
        ncread.ncr.wordreal = 3.5f;
        ncread.ncr.wordint = 9;
        ncread.ncr.wordletter = "K";
        ncread.ncr.letterpos.fill(0);
        core.statusflag = 0;
        uis.strreg2 = "kept";
        gfx.plotsuppress = 1;
    }
};

TEST_F(DialectBlocksTest, ReadingABlockChangesNothingElse) {
    const std::vector<std::string> blocks = {"G70F12.5", "X1.2.3Y5", "A1.2.3Y5", "N10EMX5", "G4V0435.A+V2*C30", "X10*Q", "B2-PART",
                                             "X1$Y2", "O12R1G1X5", "G41D1.5X2", "X1X2", "X1/Y2", "(DM,SUB)", "", "%", "L3"};
    std::array<int16_t, 27> legal{};
    legal.fill(1);
    for (int16_t type : {8, 10, 12}) {
        machine(type);
        dialectblocksmarked();
        const ncreadstate readerbefore = ncread;
        const corestate corebefore = core;
        const ncstate outputbefore = nc;
        const uistate uibefore = uis;
        const std::size_t logbefore = headlessui().log().size();
        for (const std::string& line : blocks) {
            if (type == 12) readallenbradleyblock(line, true);
            if (type == 10) readcmblock(line);
            if (type == 8) readpeddimatblock(line, legal, true);
        }
        EXPECT_TRUE(ncread == readerbefore) << "type " << type;
        EXPECT_TRUE(core == corebefore) << "type " << type;
        EXPECT_TRUE(nc == outputbefore) << "type " << type;
        // The message texts are looked up in the language table, which keeps the one it fetched.
        uistate ui = uis;
        ui.msgtext = uibefore.msgtext;
        ui.msgenglish = uibefore.msgenglish;
        EXPECT_TRUE(ui == uibefore) << "type " << type;
        EXPECT_EQ(headlessui().log().size(), logbefore) << "type " << type;
    }
}

// How many characters a word takes can hang on a word before it in the same block.
TEST_F(DialectBlocksTest, AllenBradleyFeedIsReadInTheUnitTheBlockHasReached) {
    // A G70 makes the F a real number; a G71 a five-digit field that ends at the point.
    ncblock b = readallenbradleyblock("G70F12.5", false);
    ASSERT_EQ(dialectblockletters(b), "GF");
    EXPECT_TRUE(b.words[1].point);
    EXPECT_EQ(b.words[1].number, 12.5);
    b = readallenbradleyblock("G71F12.5", true);
    ASSERT_EQ(dialectblockletters(b), "GF.5");
    EXPECT_EQ(b.words[1].integer, 12);
    // A dwell's F is a real number in either unit.
    b = readallenbradleyblock("G4F2.5", false);
    ASSERT_EQ(dialectblockletters(b), "GF");
    EXPECT_EQ(b.words[1].number, 2.5);
    // In a statement block every word but G and L is a statement: the block's words end there,
    // but a preset's coordinates after a G are still coordinates.
    EXPECT_EQ(dialectblockletters(readallenbradleyblock("N10EMX5", false)), "NE");
    EXPECT_EQ(dialectblockletters(readallenbradleyblock("G92X5Y6EM", false)), "GXYE");
}

TEST_F(DialectBlocksTest, AFaultIsKeptWithTheWordThatMetIt) {
    // A coordinate that cannot be read ends the block; a value word's fault lets it go on
    // from where the fault stopped the scan.
    ncblock b = readallenbradleyblock("X1.2.3Y5", true);
    ASSERT_EQ(dialectblockletters(b), "X");
    EXPECT_EQ(b.words[0].fault, "second .");
    EXPECT_EQ(b.words[0].end, 5);
    b = readallenbradleyblock("A1.2.3Y5", true);
    EXPECT_EQ(dialectblockletters(b), "A3Y");
    EXPECT_EQ(b.words[0].fault, "second .");
    b = readcmblock("X10*QY2");
    ASSERT_FALSE(b.words.empty());
    EXPECT_EQ(b.words[0].fault, "C or S expected");
    b = readcmblock("X1$Y2");
    ASSERT_EQ(dialectblockletters(b), "X$Y");
    EXPECT_EQ(b.words[1].fault, "Address ?");
    std::array<int16_t, 27> legal{};
    legal.fill(1);
    b = readpeddimatblock("X1X2", legal, false);
    EXPECT_EQ(dialectblockletters(b), "XX");
    EXPECT_EQ(b.fault, "REPEAT OF X ADDRESS ");
}

TEST_F(DialectBlocksTest, CmExpressionKeepsItsTermsForWhenItIsCarriedOut) {
    // The V entry and its expression: the number, an add, a V reference, a cosine term.
    const ncblock b = readcmblock("G4V0435.A+V2*C30");
    ASSERT_EQ(dialectblockletters(b), "GV");
    const ncword& v = b.words[1];
    EXPECT_EQ(v.entry, 43);
    ASSERT_FALSE(v.text.empty());
    EXPECT_EQ(v.text[0], 'n');
    EXPECT_NE(v.text.find("Av2+C"), std::string::npos);
    EXPECT_GT(v.end, 16);  // read to the end of the block
    // A part program name is the rest of the block.
    const ncblock call = readcmblock("B2-PART");
    ASSERT_EQ(dialectblockletters(call), "B");
    EXPECT_EQ(call.words[0].text, "PART");
}

TEST_F(DialectBlocksTest, PeddimatWordsThatHangOnTheWordBefore) {
    std::array<int16_t, 27> legal{};
    legal.fill(1);
    // After a label the next letter is passed over and its value read as words.
    ncblock b = readpeddimatblock("O12R1G1X5", legal, false);
    EXPECT_EQ(dialectblockletters(b), "ORG1");
    EXPECT_EQ(b.fault, "Address ?");
    // The D after G41 is a length; elsewhere an offset number.
    b = readpeddimatblock("G41D1.5X2", legal, false);
    ASSERT_EQ(dialectblockletters(b), "GDX");
    EXPECT_EQ(b.words[1].number, 1.5);
    EXPECT_TRUE(b.words[1].point);
    b = readpeddimatblock("D5X1", legal, false);
    ASSERT_EQ(dialectblockletters(b), "DX");
    EXPECT_EQ(b.words[0].integer, 5);
    // A "/" skips the rest of the block when block delete is on, else it is passed over.
    EXPECT_EQ(dialectblockletters(readpeddimatblock("X1/Y2", legal, true)), "X/");
    EXPECT_EQ(dialectblockletters(readpeddimatblock("X1/Y2", legal, false)), "XY");
}

}  // namespace
}  // namespace cnc::test
