// The line store's numbering, counts and refusals, and the plot state store's snapshots.
#include <gtest/gtest.h>

#include <string>

#include "config/settings.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/ncprogram.h"
#include "nctools/nctools.h"
#include "nctools/nctoolsstate.h"
#include "platform/headless/headless.h"
#include "ui/listwindow.h"

namespace cnc {
namespace {

// Exercises two stores that are worked through a function number: storeline keeps the program's
// lines and neststor keeps numbered snapshots of the plotting state. For lines, 1 stores, 2
// fetches, 3 deletes, 4 empties, 5 swaps and 8 lists; for snapshots, 1 saves, 2 restores and 6
// frees. Both work on shared global state, so the line tests empty the store before they append
// and then read its counters directly.
struct storecall {
    int16_t status = 0;
    std::string text;
};

// Wraps storeline's in-out text and status as a returned pair. The text goes in by value and comes
// back as storeline left it, so a refused fetch can be seen to leave it alone.
storecall call(int16_t function, std::string text, int32_t n, int32_t m = 0) {
    storecall r;
    r.text = std::move(text);
    storeline(function, r.text, n, m, r.status);
    return r;
}

// Line i holds the stem followed by i, so fill(3) gives N1, N2 and N3 with 6 characters. Line
// number 0 means append. The status is dropped, so callers check nlines.
void fill(int lines, const std::string& stem = "N") {
    call(4, "", 0);
    for (int i = 1; i <= lines; ++i) call(1, stem + std::to_string(i), 0);
}

TEST(LineStore, AppendsReplacesAndKeepsTheCharacterCount) {
    call(4, "", 0);
    call(1, "G00X1", 0);
    EXPECT_EQ(nctools.nlines, 1);
    EXPECT_EQ(nctools.linereg, 1);
    call(1, "G01Y22", 2);  // nlines + 1 appends too
    call(1, "ABCDEFGHIJ", 0);
    EXPECT_EQ(nctools.linechars, 5 + 6 + 10);
    call(1, "ABCD", 3);
    EXPECT_EQ(nctools.linechars, 5 + 6 + 4) << "replacing 10 characters by 4 lowers the count by 6";
    EXPECT_EQ(nctools.highestreplaced, 3);
    EXPECT_EQ(call(2, "", 3).text, "ABCD");
    EXPECT_EQ(nctools.linereg, 3);
}

TEST(LineStore, EmptyStoreAcceptsLineOneAsAnAppend) {
    call(4, "", 0);
    EXPECT_EQ(call(1, "X", 1).status, 0);
    EXPECT_EQ(nctools.nlines, 1);
    EXPECT_EQ(nctools.linereg, 1);
}

TEST(LineStore, StoringPastTheEndIsRefusedWithTheLineAndCount) {
    fill(5);
    const storecall r = call(1, "LATE", 7);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(nctools.nlines, 5);
    EXPECT_TRUE(headlessui().logged("Line  7 exceeds storage  5"));
}

// Unlike a store past the end, these refusals are silent. The rows try both sides of the range 1
// to 3, and for the swap each of its two numbers in turn.
TEST(LineStore, OutOfRangeFetchDeleteAndSwapChangeNothing) {
    fill(3);
    struct row {
        int16_t function;
        int32_t n, m;
    } rows[] = {{2, 0, 0}, {2, 4, 0}, {3, 0, 0}, {3, 4, 0}, {5, 0, 1}, {5, 1, 4}, {5, -1, 2}};
    for (const row& r : rows) {
        headlessui().clearlog();
        const storecall c = call(r.function, "KEPT", r.n, r.m);
        EXPECT_EQ(c.status, 1) << r.function << " " << r.n << " " << r.m;
        EXPECT_EQ(c.text, "KEPT");
        EXPECT_TRUE(headlessui().log().empty()) << "no message";
    }
    EXPECT_EQ(nctools.nlines, 3);
    EXPECT_EQ(call(2, "", 1).text, "N1");
    EXPECT_EQ(call(2, "", 3).text, "N3");
}

TEST(LineStore, DeleteMovesLaterLinesUpAndTheLastLeavesNothing) {
    fill(3);
    call(3, "", 2);
    EXPECT_EQ(nctools.nlines, 2);
    EXPECT_EQ(call(2, "", 2).text, "N3");
    EXPECT_EQ(nctools.linechars, 4);
    call(3, "", 1);
    call(3, "", 1);
    EXPECT_EQ(nctools.nlines, 0);
    EXPECT_EQ(nctools.linechars, 0);
    EXPECT_EQ(nctools.linereg, 0);
}

TEST(LineStore, SwapExchangesTexts) {
    fill(3);
    call(5, "", 1, 3);
    EXPECT_EQ(call(2, "", 1).text, "N3");
    EXPECT_EQ(call(2, "", 3).text, "N1");
    EXPECT_EQ(nctools.linechars, 6);
}

// The fill ends exactly at the limit; one more append is refused and the count stays there.
TEST(LineStore, TheDefaultCapacityRefusesTheNextAppend) {
    fill(linestorecapacity, "");
    const storecall r = call(1, "ONE MORE", 0);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(nctools.nlines, linestorecapacity);
    EXPECT_TRUE(headlessui().logged("Requested  30000> 30000"));
}

// The capacity has to be raised before the fill. 32768 is the first number a signed 16-bit integer
// cannot hold.
TEST(LineStore, LineNumbersPastSixteenBitsWhenSizedForThem) {
    nctools.linecapacity = 40000;
    fill(40000);
    EXPECT_EQ(nctools.nlines, 40000);
    EXPECT_EQ(call(2, "", 40000).text, "N40000");
    EXPECT_EQ(call(2, "", 32768).text, "N32768");
}

TEST(LineStore, ListShowsTheCountAndEveryLine) {
    fill(2);
    call(8, "", 0);
    const std::vector<std::string>& lines = listform().lines;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], " Number of lines  2");
    EXPECT_EQ(lines[1], "1        N1");
    EXPECT_EQ(lines[2], "2        N2");
}

// Saving straight into slot 12 is allowed although no lower slot is used, and it sets the highest
// slot.
TEST(PlotStates, SaveAndRestoreBringBackTheState) {
    settings.currentcontrol = 2;
    nc.processclass[3] = 2;
    core.preg = {10, -5};
    core.qreg = {2, 3};
    core.ic = 1;
    nc.movekind = 5;
    nc.currentprocess = 3;
    ncread.ncr.selprocess = 3;
    ncread.ncr.kerfvalue = 1.5f;
    nc.feedrate = 2400;
    ncread.modals[5] = 42;
    nctools.entitytext = "CUT";
    nctools.entityvalue = 7;
    neststor(1, 12);
    EXPECT_EQ(nctools.highestslot, 12);
    // Clearing these fields means that their old values can only come back through the restore.
    // The feed rate is not cleared, so its check shows only that the restore does not lose it.
    core.preg = {};
    core.qreg = {};
    nc.movekind = 0;
    nc.currentprocess = 0;
    ncread.modals[5] = 0;
    nctools.entitytext.clear();
    neststor(2, 12);
    EXPECT_FLOAT_EQ(core.preg.x, 10);
    EXPECT_FLOAT_EQ(core.qreg.y, 3);
    EXPECT_EQ(nc.currentprocess, 3);
    EXPECT_EQ(ncread.modals[5], 1) << "the kerf side keeps its sign only";
    EXPECT_EQ(nctools.entitytext, "CUT");
    EXPECT_FLOAT_EQ(nc.feedrate, 2400);
    EXPECT_EQ(ncread.ncr.wordletter, "G");
    EXPECT_EQ(ncread.modals[1], 2) << "a counter-clockwise arc";
}

// Slot 0 is tried first, while preg still holds 9, to show that it changes nothing. Slot 8 lies
// beyond the highest saved slot 3, so the restore zeroes the state and logs both numbers.
TEST(PlotStates, RestoreBeyondTheHighestSlotZeroesAndSlotZeroDoesNothing) {
    core.preg = {4, 4};
    neststor(1, 3);
    core.preg = {9, 9};
    neststor(2, 0);
    EXPECT_FLOAT_EQ(core.preg.x, 9);
    EXPECT_FALSE(headlessui().logged("stored"));
    neststor(2, 8);
    EXPECT_FLOAT_EQ(core.preg.x, 0);
    EXPECT_TRUE(headlessui().logged("# 8 >  3 stored"));
}

// Freeing also takes the highest slot from 5 back to 0, so no earlier snapshot counts as stored.
TEST(PlotStates, FunctionZeroIsRefusedAndSixFrees) {
    neststor(0, 1);
    EXPECT_TRUE(headlessui().logged("Illegal call to neststor with nstore=0"));
    neststor(1, 5);
    neststor(6, 0);
    EXPECT_FALSE(nctools.plotstateready);
    EXPECT_EQ(nctools.highestslot, 0);
}

}  // namespace
}  // namespace cnc
