// The nest job records: the plate store's sizing, the plate count, the placed-part arrays, the
// nest number, discarding the job and the rotation options.
#include <gtest/gtest.h>

#include <string>

#include "core/corestate.h"
#include "../nestfixture.h"
#include "nesting/dialogs/nestjob.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "platform/headless/headless.h"

namespace cnc {
namespace {

// Runs the routines that start, extend and discard a nest job and checks the program-wide records
// they leave behind. The routines take little or nothing as arguments: a test writes its starting
// values into nest, nestdialogs, core or eng, makes the call and reads the same records back. Most
// tests about plates call initnestarrays(0) first, because the plate count and the 1001-element
// stores come from it. Values carry over from one call to the next within a test, so the order of
// the steps matters.
class NestJob : public PartStore {
protected:
    void SetUp() override {
        PartStore::SetUp();
        // Set after the base SetUp, so nothing done there can override the mode.
        core.nestmode = 1;
    }
    // Rows count from 1 and slot 0 is left alone. The tests call this after initnestarrays, which
    // leaves platelist with 1001 elements, so n may go up to 1000. Row 2 becomes PLATE2.CAM with
    // 12 parts; the counts are never zero, so a later reset to zero can be seen.
    void listrows(int n) {
        nest.nlistrows = static_cast<int16_t>(n);
        for (int r = 1; r <= n; ++r) {
            nest.platelist[static_cast<std::size_t>(r)].name = "PLATE" + std::to_string(r) + ".CAM";
            nest.platelist[static_cast<std::size_t>(r)].rowparts = static_cast<int16_t>(10 + r);
        }
    }
};

TEST_F(NestJob, ANewJobHasOneNumberedPlateAndEmptySlots) {
    initnestarrays(0);
    EXPECT_EQ(nest.nplates, 1);
    EXPECT_EQ(nest.curplate, 1);
    EXPECT_EQ(nest.nestnumber, 1);
    EXPECT_EQ(nest.curnest.nestfile, "N1");
    EXPECT_EQ(core.DWG1.partname, "N1");
    // Plates are numbered from 1 up to 1000, so 1001 elements are needed to make index 1000 valid.
    ASSERT_EQ(nest.nestarray.size(), 1001u);
    ASSERT_EQ(nest.platedrawings.size(), 1001u);
    ASSERT_EQ(nest.platelist.size(), 1001u);
    // The plate just started is not stored yet; no slot holds arrays.
    for (std::size_t k : {0u, 1u, 500u, 1000u}) {
        EXPECT_EQ(nest.nestarray[k].placed.partno.capacity(), 0) << k;
        EXPECT_EQ(nest.platedrawings[k].entities.capacity(), 0) << k;
    }
    // With a base of 100 and the job on plate 1 the number becomes 101, and the nest file name is
    // rebuilt from it.
    nest.basenestno = 100;
    setnestnumber();
    EXPECT_EQ(nest.nestnumber, 101);
    EXPECT_EQ(nest.curnest.nestfile, "N101");
}

TEST_F(NestJob, InitModesKeepOrRenewThePlateList) {
    initnestarrays(0);
    listrows(3);
    nest.nestarray[2].placed.nplaced = 4;
    // Mode 1 keeps the row count and the names but zeroes the part counts, here 11, 12 and 13.
    initnestarrays(1);
    EXPECT_EQ(nest.nlistrows, 3);
    EXPECT_EQ(nest.platelist[2].name, "PLATE2.CAM");
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(nest.platelist[static_cast<std::size_t>(r)].rowparts, 0) << r;
    EXPECT_EQ(nest.nestarray[2].placed.nplaced, 0) << "the store is emptied in every mode";
    // Mode 2 blanks the names as well, while the list keeps its full size.
    initnestarrays(2);
    EXPECT_TRUE(nest.platelist[2].name.empty());
    EXPECT_EQ(nest.platelist.size(), 1001u);
}

TEST_F(NestJob, ThePlateAfterTheCapacityIsRefused) {
    initnestarrays(0);
    // Moves the job to the last plate by setting the counters, without adding plates one by one.
    nest.nplates = nest.curplate = 1000;
    headlessui().clearlog();
    checkplatecount();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(nest.nplates, 1000);
    EXPECT_EQ(nest.curplate, 1000);
    EXPECT_TRUE(headlessui().logged("Number of plates requested exceeds  1000")) << ::testing::PrintToString(headlessui().log());
    nest.nplates = nest.curplate = 999;
    // The flag is still 1 from the refusal above and the test does not clear it, so the 0 expected
    // next comes from the accepted call itself.
    checkplatecount();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(nest.nplates, 1000);
    EXPECT_EQ(nest.curplate, 1000);
}

TEST_F(NestJob, IrregularPlatesTakeTheListRowsByNameThenAsk) {
    initnestarrays(0);
    listrows(3);
    nest.irregular = 1;
    // Plate 1 already stands for row 1, so the next plate counted takes row 2.
    nest.selrow = 1;
    struct Case {
        int plate;
        const char* name;
        int16_t selrow;
    } cases[] = {{2, "PLATE2.CAM", 2}, {3, "PLATE3.CAM", 3}};
    for (const Case& c : cases) {
        checkplatecount();
        EXPECT_EQ(nest.nplates, c.plate);
        EXPECT_EQ(nest.loadplatename, c.name) << c.plate;
        EXPECT_EQ(nest.selrow, c.selrow) << c.plate;
        if (c.plate <= 3) EXPECT_EQ(nest.curnest.listrows, 3) << c.plate;
    }
    // Beyond the list a plate is asked for; nobody picks one, so the plate just counted is taken
    // back.
    checkplatecount();
    EXPECT_EQ(nest.nplates, 3);
    EXPECT_EQ(nest.curplate, 3);
}

TEST_F(NestJob, PlacedPartArraysFollowTheLargestCutList) {
    // The size is the larger of 3000 and maxparts: 2000 is raised to 3000, 5000 is used as it is.
    struct Case {
        int16_t maxparts;
        int want;
    } cases[] = {{2000, 3000}, {3000, 3000}, {5000, 5000}};
    for (const Case& c : cases) {
        nestdialogs.maxparts = c.maxparts;
        // Leftovers from an earlier plate, set anew for each case so that the zeros below prove a
        // reset.
        core.nestarrays.nplaced = 7;
        nest.curnest.curpart = 3;
        nest.curnest.nestfrozen = 1;
        sizenestedarrays();
        EXPECT_EQ(core.maxnested, c.want);
        EXPECT_EQ(core.nestarrays.partno.capacity(), c.want);
        EXPECT_EQ(core.nestarrays.reseq.capacity(), c.want);
        EXPECT_EQ(core.nestarrays.nplaced, 0);
        EXPECT_EQ(nest.curnest.curpart, 0);
        EXPECT_EQ(nest.curnest.nestfrozen, 0);
    }
    // With no size worked out yet, the sequence array falls back to 3000, down from the 5000 of
    // the last case.
    core.maxnested = 0;
    sizeseqarray();
    EXPECT_EQ(core.nestarrays.reseq.capacity(), 3000);
}

TEST_F(NestJob, DiscardAsksOnlyWhenPartsAreLoaded) {
    struct Case {
        int16_t parts;
        bool answeryes;
        int16_t cancel;
        bool asked;
    } cases[] = {{0, false, 0, false}, {3, false, 1, true}, {3, true, 0, true}};
    for (const Case& c : cases) {
        eng.partcount = c.parts;
        nest.cutlistname = "JOB.LST";
        headlessui().clearlog();
        // An answer is queued only where the question is expected; an unused one could be taken by
        // a later case.
        if (c.parts > 0) headlessui().queue(c.answeryes ? Answer::yes() : Answer::no());
        discardnestjob();
        EXPECT_EQ(core.cancelflag, c.cancel) << c.parts;
        EXPECT_EQ(headlessui().logged("Discard current file data"), c.asked) << c.parts;
        // The cut list name goes exactly when the discard was not cancelled, including the case
        // that asks nothing.
        EXPECT_EQ(nest.cutlistname.empty(), c.cancel == 0) << c.parts;
    }
}

TEST_F(NestJob, RotationOptionsAndThePartTableAreSet) {
    nestdialogs.listcapacity = 0;
    nestdialogs.maxparts = 300;
    core.DWG2.NLS = 12;
    setrotoptions();
    // The list holds seven entries, the last one blank, but rotoptioncount counts only the six
    // with text.
    const char* want[] = {"None", "Grain 0,180", "0,90", "0,90,180,270", "All", "0,180 + ALL", ""};
    ASSERT_EQ(nest.rotoptions.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(nest.rotoptions[i], want[i]) << i;
    EXPECT_EQ(nestdialogs.rotoptioncount, 6);
    EXPECT_EQ(nestdialogs.listcapacity, 500);
    EXPECT_EQ(nestdialogs.maxparts, 500);
    // Both capacities were raised to 500, and one more element lets the table be indexed from 1 to
    // 500.
    EXPECT_EQ(nest.parttable.nreq.size(), 501u);
    EXPECT_EQ(nest.parttable.linepart.size(), 501u);
    EXPECT_EQ(core.DWG2.NLS, 0);
    EXPECT_EQ(eng.extentscache.size(), 361u);
}

TEST_F(NestJob, ClearingTheNamesKeepsTheFeedRate) {
    nest.nestnames.nestjob = "J";
    nest.nestnames.nestcustomer = "C";
    nest.nestnames.nestthickness = 12;
    // The feed rate lives in the same record as the names, so resetting that record whole would
    // lose it unless it were put back.
    nest.nestnames.feedrate = 900;
    nest.commonkerf = 1.5f;
    clearnestnames();
    EXPECT_TRUE(nest.nestnames.nestjob.empty());
    EXPECT_TRUE(nest.nestnames.nestcustomer.empty());
    EXPECT_EQ(nest.nestnames.nestthickness, 0);
    EXPECT_EQ(nest.commonkerf, 0);
    EXPECT_EQ(nest.nestnames.feedrate, 900);
}

}  // namespace
}  // namespace cnc
