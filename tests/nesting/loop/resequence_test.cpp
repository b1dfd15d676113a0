// The cutting order of a plate: moving one placement in the order, the labels, and the
// automatic resequencing orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/settings.h"
#include "nesting/loop/nestcommands.h"
#include "nesting/view/nestview.h"
#include "../nestviewfixture.h"
#include "nesting/dialogs/nestjob.h"
#include "nesting/engine/nestrun.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"
#include "nesting/files/filesstate.h"

namespace cnc {
namespace {

// Tests the cutting order on small plates of square parts, reading the result back from
// core.nestarrays. There seqno[k] is the number of placement k and cutorder[s] the placement with
// number s, both counted from 1. indexsequence() derives cutorder from seqno, so it has to run
// after the numbers change and before cutorder is read. The arrays and settings are global, so a
// test with several rounds renumbers its placements before each one. The automatic orders run on a
// derived fixture that also sets one plate and the start corner.
class CuttingOrder : public NestScreen {
protected:
    // Static because texttap has no object to write to. It outlives the single test, so SetUp
    // empties it.
    static inline std::vector<std::string> texts;
    static void texttap() {
        if (core.giocode == 4) texts.push_back(core.enttext);
    }
    void SetUp() override {
        NestScreen::SetUp();
        texts.clear();
        nest.curnest.stocklength = 3000;
        nest.curnest.torchspacing = 1500;
    }
    nestplacementarrays& a() { return core.nestarrays; }
    // Element k-1 is the number of placement k, the inverse of what order() returns: numbers 1, 3,
    // 4, 5, 2, 6 mean the cutting order 1, 5, 2, 3, 4, 6.
    std::vector<int16_t> seqnos() {
        std::vector<int16_t> v;
        for (int k = 1; k <= a().nplaced; ++k) v.push_back(a().seqno[k]);
        return v;
    }
    // Placements in cutting order.
    std::vector<int16_t> order() {
        // Without this, cutorder could still show the numbers from before the last change.
        indexsequence();
        std::vector<int16_t> v;
        for (int s = 1; s <= a().nplaced; ++s) v.push_back(a().cutorder[s]);
        return v;
    }
    void numbered(int n) {
        for (int k = 1; k <= n; ++k) a().seqno[k] = static_cast<int16_t>(k);
        indexsequence();
    }
};

TEST_F(CuttingOrder, ChangeMovesOnePlacementAndShiftsTheOthers) {
    struct row {
        int16_t from, to;
        std::vector<int16_t> seq;  // sequence numbers of placements 1..6 afterwards
    };
    // Each move starts from placement k holding number k, so from is both a placement and its old
    // number. For 5 to 2, placement 5 takes number 2 and placements 2, 3 and 4 go up to 3, 4 and
    // 5. For 2 to 5 the placements between go down by one instead.
    const std::vector<row> rows = {
        {5, 2, {1, 3, 4, 5, 2, 6}},
        {2, 5, {1, 5, 2, 3, 4, 6}},
        {3, 4, {1, 2, 4, 3, 5, 6}},
        {4, 3, {1, 2, 4, 3, 5, 6}},
        {6, 1, {2, 3, 4, 5, 6, 1}},
        {3, 3, {1, 2, 3, 4, 5, 6}},
    };
    const int part = square(50);
    for (int k = 0; k < 6; ++k) place(part, 100 + 200 * k, 100);
    for (const row& r : rows) {
        numbered(6);
        // Cleared in each round, so a 1 afterwards comes from this call. The move from 3 to 3 has
        // to leave it 0.
        nest.partnumberlabels = 0;
        nest.curnest.curpart = r.from;
        nest.newsequence = r.to;
        changesequence();
        EXPECT_EQ(seqnos(), r.seq) << r.from << " to " << r.to;
        // A real move leaves the sequence labels on.
        EXPECT_EQ(nest.partnumberlabels, r.from != r.to ? 1 : 0);
    }
}

TEST_F(CuttingOrder, IndexKeepsTheLastCarrierAndLeavesAMissingNumber) {
    const int part = square(50);
    for (int k = 0; k < 3; ++k) place(part, 100 + 200 * k, 100);
    // 9 is no placement here, so a slot that indexsequence() does not write stays recognisable.
    // Placements 1 and 2 both carry number 2 and the later one wins; placement 3 carries number 1;
    // nobody carries 3, so slot 3 keeps its 9.
    a().cutorder[1] = 9, a().cutorder[2] = 9, a().cutorder[3] = 9;
    a().seqno[1] = 2, a().seqno[2] = 2, a().seqno[3] = 1;
    indexsequence();
    EXPECT_EQ(a().cutorder[1], 3);
    EXPECT_EQ(a().cutorder[2], 2);
    EXPECT_EQ(a().cutorder[3], 9);
}

TEST_F(CuttingOrder, LabelsCarryNumberAndNameAndStayInsideTheView) {
    const int part = square(50);
    // The label is expected without folder and extension and in capitals: BRACKET.
    nest.parttable.partfile[static_cast<std::size_t>(part)] = "/parts/bracket.cam";
    for (int k = 0; k < 5; ++k) place(part, 100 + 200 * k, 100);
    numbered(5);
    gfx.giotap = texttap;
    nest.curnest.curpart = 5;
    struct row {
        int16_t numbers, names;
        vector2 at;
        std::string text;  // empty: nothing written
    };
    // The number gets a space before and after it only when the name follows. One coordinate
    // outside the view, x in the fourth row and y in the fifth, is enough to suppress the whole
    // label.
    const std::vector<row> rows = {
        {1, 0, {900, 100}, "5"},
        {1, 1, {900, 100}, " 5 BRACKET"},
        {0, 1, {900, 100}, "BRACKET"},
        {1, 0, {5001, 100}, ""},
        {1, 1, {900, 4001}, ""},
        {0, 0, {900, 100}, ""},
    };
    for (const row& r : rows) {
        texts.clear();
        nest.partnumberlabels = r.numbers, nest.partnamelabels = r.names;
        core.penpos = r.at;
        plotpartlabel();
        if (r.text.empty()) EXPECT_TRUE(texts.empty()) << r.at.x << "," << r.at.y;
        else EXPECT_EQ(texts, std::vector<std::string>{r.text});
    }
}

class Resequencing : public CuttingOrder {
protected:
    void SetUp() override {
        CuttingOrder::SetUp();
        // The plate counts are set on both sides of initnestarrays, so they are 1 afterwards
        // whatever that call does to them.
        nest.nplates = nest.curplate = 1;
        initnestarrays(1);
        nest.curplate = nest.nplates = 1;
        settings.neststartcorner = 1;
    }
    void run(int16_t method) {
        filesroom.resequencemethod = method;
        resequenceparts();
    }
};

TEST_F(Resequencing, ColumnSnakeFromBottomLeftRunsUpThenDown) {
    const int part = square(100);
    // Two columns of two, placed out of order.
    place(part, 1200, 200);   // 1: right column, bottom
    place(part, 200, 1000);   // 2: left column, top
    place(part, 1200, 1000);  // 3: right column, top
    place(part, 200, 200);    // 4: left column, bottom
    for (int k = 1; k <= 4; ++k) a().seqno[k] = static_cast<int16_t>(k);
    // Method 2 goes up the left column (4, 2) and down the right one (3, 1). Method 1 below takes
    // both columns from the bottom up, so only the right column changes, to 1, 3.
    run(2);
    EXPECT_EQ(order(), (std::vector<int16_t>{4, 2, 3, 1}));
    run(1);
    EXPECT_EQ(order(), (std::vector<int16_t>{4, 2, 1, 3}));
}

TEST_F(Resequencing, APartInsideABiggerOneIsCutFirst) {
    const int big = square(400), small = square(50);
    place(big, 500, 500);      // 1
    place(small, 1500, 500);   // 2
    // 3 sits inside the box of 1.
    trial(small, 500, 500, 0, 0);
    placepart(1);
    for (const int16_t method : {1, 2, 3, 4, 5}) {
        // Each method starts with the big part numbered before the one inside it, so the order has
        // to be turned round by the method itself.
        for (int k = 1; k <= 3; ++k) a().seqno[k] = static_cast<int16_t>(k);
        run(method);
        const std::vector<int16_t> o = order();
        const auto at = [&](int16_t k) { return std::find(o.begin(), o.end(), k) - o.begin(); };
        EXPECT_LT(at(3), at(1)) << "order " << method;
        EXPECT_EQ(seqnos().size(), 3u);
    }
}

// A part reaching past the plate's length joins only the last band, and one lying inside it
// joins that band too: the bigger one is numbered after it, never left with its old number
// (two carriers of one number, one dropped from the cutting order).
TEST_F(Resequencing, EveryPlacementIsNumberedWhenTheLastBandHoldsAPartInAnother) {
    const int big = square(400), small = square(50);
    place(big, 2900, 500);     // 1: 2700 .. 3100
    place(small, 1500, 500);   // 2
    // The small square spans 3000 to 3050 in x, so it starts exactly at the plate length of 3000
    // and still lies within 2700 to 3100.
    trial(small, 3025, 500, 0, 0);
    placepart(1);              // 3: inside the box of 1, past the plate's length
    for (const int16_t method : {1, 2}) {
        for (int k = 1; k <= 3; ++k) a().seqno[k] = static_cast<int16_t>(k);
        run(method);
        std::vector<int16_t> o = order();
        const auto at = [&](int16_t k) { return std::find(o.begin(), o.end(), k) - o.begin(); };
        EXPECT_LT(at(3), at(1)) << "order " << method;
        // std::find gives position 3 for a placement that is absent, so the comparison above would
        // also hold if placement 1 had been dropped. The sorted list shows that each placement
        // occurs exactly once.
        std::sort(o.begin(), o.end());
        EXPECT_EQ(o, (std::vector<int16_t>{1, 2, 3})) << "order " << method;
    }
}

TEST_F(Resequencing, OnePlacementKeepsItsNumber) {
    place(square(100), 500, 500);
    a().seqno[1] = 1;
    filesroom.resequencemethod = 3;
    resequenceplate();
    EXPECT_EQ(a().seqno[1], 1);
}

TEST_F(Resequencing, MinimumRapidTieKeepsColumns) {
    const int part = square(100);
    place(part, 1200, 200);
    place(part, 200, 1000);
    place(part, 1200, 1000);
    place(part, 200, 200);
    for (int k = 1; k <= 4; ++k) a().seqno[k] = static_cast<int16_t>(k);
    settings.inputfiletype = 1;
    storeplate();
    // No paths: every order's rapid travel is 0, so the first order stays.
    headlessui().queue(Answer::withchoice(6));
    resequencemenu(0);
    EXPECT_EQ(filesroom.resequencemethod, 6);
    // The same sequence as method 1 gives for this layout: each column from the bottom up, the
    // left one first.
    EXPECT_EQ(order(), (std::vector<int16_t>{4, 2, 1, 3}));
}

TEST_F(Resequencing, CancelledPopupChangesNothing) {
    const int part = square(100);
    place(part, 1200, 200);
    place(part, 200, 200);
    a().seqno[1] = 1, a().seqno[2] = 2;
    storeplate();
    headlessui().queue(Answer::cancel());
    resequencemenu(0);
    EXPECT_EQ(filesroom.resequencemethod, 0);
    // Placement 2 is the left one, so a column order from the bottom left would have swapped these
    // numbers.
    EXPECT_EQ(seqnos(), (std::vector<int16_t>{1, 2}));
}

TEST_F(Resequencing, ContainsUnsequencedSeesOnlyFreePlacementsStrictlyInside) {
    const int big = square(400), small = square(50);
    place(big, 500, 500);
    trial(small, 500, 500, 0, 0);
    placepart(1);
    nest.curnest.curpart = 1;
    // A 0 in reseq marks a placement as still free and the -1 below takes it out of the question.
    // The answer concerns the placement in curpart.
    a().reseq[2] = 0;
    containsunsequenced();
    EXPECT_EQ(core.answerflag, 1);
    a().reseq[2] = -1;
    containsunsequenced();
    EXPECT_EQ(core.answerflag, 0);
    // The other way round: the big part is free now, but it does not lie inside the small one.
    nest.curnest.curpart = 2;
    a().reseq[1] = 0;
    containsunsequenced();
    EXPECT_EQ(core.answerflag, 0);
}

}  // namespace
}  // namespace cnc
