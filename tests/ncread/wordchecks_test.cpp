/*
 * Checks how words and calls in NC blocks select a process, put it in use and end it. The helper
 * fills one row of the process table in nc; tests then feed blocks to the reader, or set checkword
 * and call checkncword directly. The outcome is read from ncread.ncr.selprocess, the selection,
 * and nc.currentprocess, the process in use. The machine is set up before the rows and switches
 * are filled, and state carries from block to block, so expectations depend on block order.
 */
#include "tests/ncread/ncreadfixture.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"

namespace cnc::test {
namespace {

using WordChecks = NcReadTest;

// One process row: class, then the code texts of fields 7..11 (start, end, select, deselect,
// stop) with their first letter and number.
void process(int p, int16_t cls, std::array<const char*, 5> codes) {
    // The count only grows: filling row 2 and then row 1 leaves it at 2.
    nc.processcount = static_cast<int16_t>(p > nc.processcount ? p : nc.processcount);
    nc.processclass[static_cast<size_t>(p)] = cls;
    nc.processlabel[static_cast<size_t>(p)] = 'P';
    // The three pointer lists run parallel to codes, so an entry moved in one must move in all.
    // The names mislead: the select text, index 2, goes to startcode, while the text that starts
    // the process, index 0, goes to oncode.
    processcolumntext* texts[] = {&nc.oncode, &nc.offcode, &nc.startcode, &nc.stopcode, &nc.edgecode};
    processcolumntext* words[] = {&nc.onword, &nc.offword, &nc.startword, &nc.stopword, &nc.edgeword};
    processcolumn16* numbers[] = {&nc.onnumber, &nc.offnumber, &nc.startnumber, &nc.stopnumber, &nc.edgenumber};
    for (int k = 0; k < 5; ++k) {
        std::string t = codes[static_cast<size_t>(k)];
        (*texts[k])[static_cast<size_t>(p)] = t;
        // The text is cut at its first digit: "T0005" gives the word "T" and the number 5. A text
        // without a digit, such as "CUTON", is a word as a whole with the number 0.
        std::size_t d = t.find_first_of("0123456789");
        (*words[k])[static_cast<size_t>(p)] = t.substr(0, d == std::string::npos ? t.size() : d);
        (*numbers[k])[static_cast<size_t>(p)] = d == std::string::npos ? 0 : cint16(val(t.substr(d)));
    }
}

TEST_F(WordChecks, CuttingProcessStartsAndEnds) {
    machine(2);
    process(1, 2, {"M7", "M8", "", "", ""});
    ncread.ncr.ncplatesize = {1000, 500, 1000, 500};
    block("G90");
    block("M7");
    EXPECT_EQ(ncread.ncr.selprocess, 1);
    EXPECT_EQ(nc.currentprocess, 1);
    EXPECT_EQ(ncread.ncw.usage[1], 1);
    block("G1X10.");
    block("Y10.");
    block("X0Y0");
    block("M8");
    EXPECT_EQ(nc.currentprocess, 0);
    EXPECT_EQ(ncread.ncr.selprocess, 0) << "no deselect code: the selection is dropped";
    EXPECT_EQ(ncread.ncw.recordopen, 0);
}

// Class 0 makes this a point process, where the other tests mostly use class 2. The expected "P"
// is the label that process() gives each row.
TEST_F(WordChecks, PointProcessPlacesItsLabelAndCounts) {
    machine(2);
    process(1, 0, {"M9", "", "", "", ""});
    block("M9");
    EXPECT_EQ(ncread.ncw.usage[1], 1);
    EXPECT_EQ(core.enttext, "P");
    block("G91");
    EXPECT_EQ(nc.currentprocess, 0) << "a point process does not stay in use after its block";
}

TEST_F(WordChecks, ToolWordSelectsByItsForms) {
    // The block is T5 throughout and the configured select text varies. Leading zeros do not
    // matter, and the T word is also found behind another word, as in M6T0005.
    struct Case {
        const char* select;
        bool found;
    } cases[] = {{"T5", true}, {"T0005", true}, {"T6", false}, {"M6T0005", true}};
    for (const Case& c : cases) {
        // Set up anew for each row, because T6 expects no selection right after T0005 has made
        // one.
        machine(1);
        nc.controlsettings.switchvalues[2] = 1;
        process(1, 2, {"M7", "M8", c.select, "", ""});
        block("T5");
        EXPECT_EQ(ncread.ncr.selprocess, c.found ? 1 : 0) << c.select;
    }
}

TEST_F(WordChecks, NothingConfiguredSelectsNothing) {
    machine(2);
    for (const char* b : {"M7", "T1", "G1X1.", "M8"}) block(b);
    EXPECT_EQ(ncread.ncr.selprocess, 0);
    EXPECT_EQ(nc.currentprocess, 0);
}

TEST_F(WordChecks, EmptyAddressIsShown) {
    machine(2);
    ncread.ncr.checkword.clear();
    core.qntext = "G1X1.";
    checkncword();
    EXPECT_TRUE(logged("Illegal NULL address"));
    EXPECT_EQ(core.qntext, "G1X1.");
}

// Both codes split into the word "M" and the same leading number, so only the rest of the text,
// P9801 against P9802, tells start from end.
TEST_F(WordChecks, CallTextOfSubprograms) {
    machine(39);
    process(1, 2, {"M98P9801", "M98P9802", "", "", ""});
    block("M98P9801");
    EXPECT_EQ(nc.currentprocess, 1);
    EXPECT_EQ(ncread.ncr.processmacro, 1);
    block("M98P9802");
    EXPECT_EQ(nc.currentprocess, 0);
}

TEST_F(WordChecks, WordTextOfFagor) {
    machine(13);
    process(1, 2, {"CUTON", "CUTOFF", "", "", ""});
    ncread.ncr.checkword = "CUTON";
    core.qntext = "(CALL CUTON)";
    checkncword();
    EXPECT_EQ(nc.currentprocess, 1);
}

// All five codes are empty, so no word can match: the G1 move alone selects process 1 and the G0
// move ends its use.
TEST_F(WordChecks, TorchmateUsesItsFirstProcessByMotion) {
    machine(36);
    process(1, 2, {"", "", "", "", ""});
    block("G1X1.");
    EXPECT_EQ(ncread.ncr.selprocess, 1);
    block("G0X2.");
    EXPECT_EQ(nc.currentprocess, 0);
}

}  // namespace
}  // namespace cnc::test

namespace cnc::test {
namespace {

// The LST controller's technology calls: the code texts are compared cut before their
// bracket, and a call whose third bracket value is 0 changes nothing.
TEST_F(WordChecks, LstCallsSwitchTheirProcess) {
    const struct {
        const char* block;
        int16_t selected, inuse;
    } cases[] = {
        {"N10TC_LASER_ON(5,\"S355-3\",1,0)", 1, 1},
        {"N20TC_LASER_ON(5,\"S355-3\",0,0)", 1, 1},   // not a cut start: nothing changes
        {"N30TC_LASER_OFF(1)", 0, 0},                 // end without a deselect text
        {"N40TC_LASER_ON(5,\"S355-3\",0,0)", 0, 0},
        {"N50 TC_SHEET_LOAD(1)", 2, 2},               // select of a process without a start text
        {"N60TC_SHEET_UNLOAD", 0, 0},
        {"N70TC_LASER_ON", 1, 1},                     // no bracket: nothing to refuse
    };
    // Set up once, so each row starts from what the row above left. The two calls with a third
    // value of 0 therefore show both sides: one leaves process 1 running, the other leaves it off.
    machine(42);
    process(1, 2, {"TC_LASER_ON(1,\"S\",1,0)", "TC_LASER_OFF(1)", "", "", ""});
    process(2, 5, {"", "", "TC_SHEET_LOAD(2)", "TC_SHEET_UNLOAD", ""});
    run({"BEGIN_PROGRAMM"});
    for (const auto& c : cases) {
        block(c.block);
        EXPECT_EQ(ncread.ncr.selprocess, c.selected) << c.block;
        EXPECT_EQ(nc.currentprocess, c.inuse) << c.block;
    }
    EXPECT_EQ(ncread.ncr.errorcount, 0);
    EXPECT_FALSE(logged("NULL"));
}

}  // namespace
}  // namespace cnc::test
