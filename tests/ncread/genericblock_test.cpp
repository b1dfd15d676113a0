#include "tests/ncread/ncreadfixture.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/genericreader.h"
#include "ncread/ncreadstate.h"
#include "config/settings.h"

namespace cnc::test {
namespace {

using GenericBlock = NcReadTest;

const ncword& genericblockword(const ncblock& b, std::size_t i) {
    static const ncword none{};
    return i < b.words.size() ? b.words[i] : none;
}

// Reading a line into words is free of effects: no register, no message, no hand-off, however
// bad the line; what it could not read is a word's fault, and reading stops there.
TEST_F(GenericBlock, ReadingALineChangesNothing) {
    machine(1);
    gfx.plotsuppress = 1;
    headlessui().clearlog();
    ncread.ncr.cmvariables[2] = 7;
    const ncreadstate readerbefore = ncread;
    const ncstate outputbefore = nc;
    const corestate corebefore = core;
    const std::size_t logbefore = headlessui().log().size();
    for (const char* line : {"G1X1..5Y2", "G91X10.5Y-V01F1500", "G1X5$", "G55V01A5.X3", "GV01X5", "M32T12", "G1X(NOTE)", "X", "{A", "N12G4X2"}) {
        const ncblock b = readgenericblock(line, genericmodesnow());
        EXPECT_EQ(b.line, line);
    }
    EXPECT_TRUE(ncread == readerbefore);
    EXPECT_TRUE(nc == outputbefore);
    EXPECT_TRUE(core == corebefore);
    EXPECT_EQ(headlessui().log().size(), logbefore);
    EXPECT_TRUE(moves.empty());
    gfx.plotsuppress = 0;
}

TEST_F(GenericBlock, WordsKeepTheirValuesAsWritten) {
    machine(1);
    const ncblock b = readgenericblock("N12G91X10.5Y-V01F1500", genericmodesnow());
    ASSERT_EQ(b.words.size(), 5u);
    const ncword& n = b.words[0];
    EXPECT_EQ(n.letter, 'N');
    EXPECT_EQ(n.integer, 12);
    const ncword& g = b.words[1];
    EXPECT_EQ(g.letter, 'G');
    EXPECT_EQ(g.integer, 91);
    EXPECT_EQ(g.at, 3);
    EXPECT_EQ(g.end, 6);
    const ncword& x = b.words[2];
    EXPECT_EQ(x.letter, 'X');
    EXPECT_DOUBLE_EQ(x.number, 10.5);
    EXPECT_TRUE(x.point);
    EXPECT_EQ(x.text, "10.5");
    // The entry stands for the value: it is looked up when the block is carried out.
    const ncword& y = b.words[3];
    EXPECT_TRUE(y.variable);
    EXPECT_EQ(y.entry, 2);
    EXPECT_EQ(y.text, "-V01");
    const ncword& f = b.words[4];
    EXPECT_DOUBLE_EQ(f.number, 1500);
    EXPECT_FALSE(f.point);
    EXPECT_EQ(f.end, 22) << "the end of the line is read past, as the block's end";
}

// How many characters a word takes depends on the word before it in the block.
TEST_F(GenericBlock, AWordBeforeSetsHowTheNextIsRead) {
    struct Case {
        int16_t type;
        const char* line;
        std::size_t word;
        char letter;
        int32_t integer;
        double number;
        const char* fault;
    } cases[] = {
        {29, "M32T12", 1, 'T', 1, 0, ""},           // one digit after a tool M code
        {29, "M32T12", 2, 0, 0, 0, "Address ?"},     // the second digit is no letter
        {1, "G43D23", 1, 'D', 2, 0, ""},            // the kerf register after G43 is one digit
        {1, "X1..5Y2", 0, 'X', 0, 0, "second ."},
        {1, "G1X#", 1, 'X', 0, 0, "number expected"},
    };
    for (const Case& c : cases) {
        machine(c.type);
        const ncblock b = readgenericblock(c.line, genericmodesnow());
        const ncword& w = genericblockword(b, c.word);
        EXPECT_EQ(w.letter, c.letter) << c.line;
        EXPECT_EQ(w.integer, c.integer) << c.line;
        EXPECT_DOUBLE_EQ(w.number, c.number) << c.line;
        EXPECT_NE(w.fault.find(c.fault), std::string::npos) << c.line << ": " << w.fault;
        if (*c.fault) EXPECT_EQ(b.words.size(), c.word + 1) << c.line << ": reading stops at a fault";
    }
}

// A value is kept as written and converted when carried out, so a unit code earlier in the same
// block applies to it; carrying a block out gives what reading its line does.
TEST_F(GenericBlock, CarryingOutAppliesTheBlocksOwnUnits) {
    machine(1);
    block("G90");
    block("G70G1X1.Y2.");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves[0].px, settings.inchfactor);
    EXPECT_FLOAT_EQ(moves[0].py, 2 * settings.inchfactor);
    moves.clear();
    machine(1);
    block("G90");
    core.qntext = "G70G1X1.Y2.";
    // Carrying out starts where the block's line handling leaves the scan.
    ncread.ncr.blocklen = static_cast<int16_t>(core.qntext.size());
    ncread.ncr.instrpos = 0;
    ncread.ncr.endofblock = 0;
    core.statusflag = 0;
    ncread.ncr.INF = 1;
    const ncblock b = readgenericblock(core.qntext, genericmodesnow());
    EXPECT_DOUBLE_EQ(genericblockword(b, 2).number, 1) << "the X value as written";
    executegenericblock(b);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves[0].px, settings.inchfactor);
}

// A code whose number a table entry gives is known only when carried out: the words after it
// are read then, by what that code asks.
TEST_F(GenericBlock, ACodeFromATableEntryReadsOnWhenKnown) {
    machine(1);
    block("G90");
    block("G55V01A1.");
    block("GV01X5.Y6.");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves[0].px, 5);
    EXPECT_FLOAT_EQ(moves[0].py, 6);
    EXPECT_EQ(ncread.ncr.errorcount, 0);
}


// The variable codes' own syntax is read into words as well: a calculation's terms, then the
// words after it; nothing is calculated or assigned until the block is carried out.
TEST_F(GenericBlock, CalculationTermsAreWordsOfTheBlock) {
    machine(1);
    const ncblock b = readgenericblock("G56V03V012.5*X5", genericmodesnow());
    std::string letters;
    for (const ncword& w : b.words) letters += w.letter ? w.letter : '?';
    // G, the entry set, an entry, a number (its own mark), the operator, then X.
    EXPECT_EQ(letters, "GVV0*X");
    ASSERT_EQ(b.words.size(), 6u);
    EXPECT_EQ(b.words[1].entry, 4);
    EXPECT_DOUBLE_EQ(b.words[3].number, 2.5);
    ncread.ncr.cmvariables[2] = 4;
    ncread.ncr.cmvariables[4] = 0;
    block("G56V03V012.5*");
    EXPECT_FLOAT_EQ(ncread.ncr.cmvariables[4], 10);
}

}  // namespace
}  // namespace cnc::test
