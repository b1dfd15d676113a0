// Commands on the whole nest: quantities taken and given back around NC output, the start and
// clear questions, the locked-placement check.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "nesting/loop/nestcommands.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/dialogs/nestjob.h"
#include "nesting/engine/nestrun.h"
#include "../nestviewfixture.h"
#include "ui/uistate.h"
#include "nesting/loop/loopstate.h"

namespace cnc {
namespace {

class WholeNest : public NestScreen {
protected:
    int part = 0, other = 0;
    void SetUp() override {
        NestScreen::SetUp();
        part = square(50);
        other = square(80);
        plate();
        nest.curplate = nest.nplates = 1;
    }
    parttablerecord& t() { return nest.parttable; }
    std::size_t r(int p) { return static_cast<std::size_t>(p); }
    // The x position follows from the number already placed, so a second call continues to the
    // right of the first: two copies go to 100 and 250, the next part to 400. The step of 150 is
    // wider than either square.
    void placecopies(int p, int n) {
        for (int i = 0; i < n; ++i) place(p, 100 + 150 * static_cast<float>(core.nestarrays.nplaced), 300);
    }
};

TEST_F(WholeNest, MarkPlateUsedCountsPlacementsTimesTorches) {
    struct row {
        int16_t torches, req, done;
        int16_t wantreq, wantdone;
    };
    // The done count takes the full number even when fewer were required: in the second row 4 - 6
    // stops at 0, while 1 + 6 gives 7.
    const std::vector<row> rows = {
        {2, 10, 0, 4, 6},   // 3 placements x 2 torches
        {2, 4, 1, 0, 7},    // required never below 0
        {0, 5, 0, 2, 3},    // no torch count: one each
        {1, 3, 2, 0, 5},
    };
    placecopies(part, 3);
    for (const row& x : rows) {
        nest.curnest.ntorches = x.torches;
        t().nreq[r(part)] = x.req, t().nprev[r(part)] = x.done;
        // The other part has no placement on the plate, so its quantities have to come through
        // unchanged.
        t().nreq[r(other)] = 7, t().nprev[r(other)] = 0;
        markplateused();
        EXPECT_EQ(t().nreq[r(part)], x.wantreq) << x.torches << " torches, required " << x.req;
        EXPECT_EQ(t().nprev[r(part)], x.wantdone) << x.torches << " torches, required " << x.req;
        EXPECT_EQ(t().nreq[r(other)], 7);
        EXPECT_EQ(t().nprev[r(other)], 0);
    }
}

TEST_F(WholeNest, ReusePartsAndNestGivesBackWhatWasTaken) {
    placecopies(part, 3);
    nest.curnest.ntorches = 2;
    t().nreq[r(part)] = 10, t().nprev[r(part)] = 0;
    const int16_t nested = t().nnested[r(part)];
    markplateused();
    ASSERT_EQ(t().nreq[r(part)], 4);
    nest.curnest.outputdone = 1;
    headlessui().queue(Answer::withchoice(3));
    alreadyoutput();
    EXPECT_EQ(t().nreq[r(part)], 10);
    EXPECT_EQ(t().nprev[r(part)], 0);
    // nnested falls by the 3 placements, not by the 6 pieces that two torches cut. The placements
    // themselves stay on the plate.
    EXPECT_EQ(t().nnested[r(part)], nested - 3);
    EXPECT_EQ(nest.curnest.outputdone, 0);
    EXPECT_EQ(core.nestarrays.nplaced, 3);
}

TEST_F(WholeNest, ReusePreviouslyCutPartsAddsThemBackOnYesOnly) {
    t().nreq[r(part)] = 2, t().nprev[r(part)] = 6;
    headlessui().queue(Answer::no());
    reusecutparts();
    EXPECT_EQ(t().nreq[r(part)], 2);
    EXPECT_EQ(t().nprev[r(part)], 6);
    // The declined question left 2 and 6 in place, so yes now moves all of it: 2 + 6 = 8 required
    // and 0 cut.
    headlessui().queue(Answer::yes());
    reusecutparts();
    EXPECT_EQ(t().nreq[r(part)], 8);
    EXPECT_EQ(t().nprev[r(part)], 0);
    EXPECT_EQ(core.cancelflag, 0);
}

TEST_F(WholeNest, LockedCheckAnswersAndTellsOnlyWhenAsked) {
    placecopies(part, 2);
    nest.curnest.curpart = 2;
    // A drag in progress, so that its end is visible: a free placement leaves it at 2, a locked
    // one sets it to 0.
    gfx.leftdrag = 2;
    lockedpartcheck(1);
    EXPECT_EQ(core.answerflag, 0);
    EXPECT_EQ(gfx.leftdrag, 2);
    core.nestarrays.frozen[2] = 1;
    // The log is emptied so that the check after the silent call, argument 0, sees only what that
    // call wrote.
    headlessui().clearlog();
    lockedpartcheck(0);
    EXPECT_EQ(core.answerflag, 1);
    EXPECT_EQ(gfx.leftdrag, 0);
    EXPECT_FALSE(headlessui().logged("Locked Part #"));
    lockedpartcheck(1);
    EXPECT_EQ(core.answerflag, 1);
    EXPECT_TRUE(headlessui().logged("Locked Part # 2 - Unfreeze nest"));
    // With no current placement the answer has to return to 0, although the call before left it at
    // 1.
    nest.curnest.curpart = 0;
    lockedpartcheck(1);
    EXPECT_EQ(core.answerflag, 0);
}

TEST_F(WholeNest, StartWithoutPartsOrDeclinedRestartLeavesThePlate) {
    const int16_t keptparts = eng.partcount;
    eng.partcount = 0;
    headlessui().clearlog();
    startnest();
    EXPECT_TRUE(headlessui().logged("No parts to nest"));
    EXPECT_EQ(nestloop.partslistchanged, 1);
    // The real count has to be back before the second start; with 0 parts it would stop at the
    // message and never reach the question.
    eng.partcount = keptparts;
    placecopies(part, 2);
    const int16_t entities = core.DWG1.NLS;
    headlessui().queue(Answer::no());
    startnest();
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(core.nestarrays.nplaced, 2);
    EXPECT_EQ(core.DWG1.NLS, entities);
}

TEST_F(WholeNest, ClearKeepsThePlateOutlineAndThePlateNumbers) {
    placecopies(part, 2);
    placecopies(other, 1);
    // Makes sure the parts added entities behind the plate outline; otherwise the check that
    // clearing cuts the drawing back to the outline would prove nothing.
    ASSERT_GT(core.DWG1.NLS, nest.platelastentity);
    const int16_t outline = nest.platelastentity;
    const entityrecord first = core.DWG1.entities[1];
    // Values other than 1, so that a reset of the plate numbers would show.
    nest.nplates = 3, nest.curplate = 2;
    clearplacements();
    EXPECT_EQ(core.nestarrays.nplaced, 0);
    EXPECT_EQ(core.DWG1.pathcount, 0);
    EXPECT_EQ(core.DWG1.NLS, outline);
    EXPECT_EQ(core.DWG1.entities[1].x1, first.x1);
    EXPECT_EQ(core.DWG1.entities[1].y2, first.y2);
    EXPECT_EQ(nest.nplates, 3);
    EXPECT_EQ(nest.curplate, 2);
}

TEST_F(WholeNest, ConfirmClearAsksOnlyWithPlacements) {
    struct row {
        int copies;
        Answer answer;
        int16_t status;
    };
    // With no copies the queued no is never used: the status stays 0 and the answer is still in
    // the script. With a placement, cancel counts the same as no.
    const std::vector<row> rows = {{0, Answer::no(), 0}, {1, Answer::no(), 1}, {1, Answer::cancel(), 1}, {1, Answer::yes(), 0}};
    for (const row& x : rows) {
        setplacedcount(0);
        placecopies(part, x.copies);
        // Drops an answer the round before left unused; it would otherwise be taken in place of
        // this round's.
        headlessui().reset();
        headlessui().queue(x.answer);
        confirmclearplates();
        EXPECT_EQ(core.statusflag, x.status) << x.copies;
        EXPECT_EQ(headlessui().scriptempty(), x.copies > 0) << x.copies;
    }
}

TEST_F(WholeNest, AnyAndAllNested) {
    // Both parts lack one piece and differ only in priority, which decides what allpartsnested()
    // counts.
    t().nreq[r(part)] = 1, t().priority[r(part)] = 1;
    t().nreq[r(other)] = 1, t().priority[r(other)] = 0;
    anypartnested();
    EXPECT_EQ(core.answerflag, 0);
    allpartsnested();
    EXPECT_EQ(nestloop.allnested, 0);
    placecopies(part, 1);
    anypartnested();
    EXPECT_EQ(core.answerflag, 1);
    // The other part is short too, but without a priority it does not count.
    allpartsnested();
    EXPECT_EQ(nestloop.allnested, 1);
}

TEST_F(WholeNest, EditInCadFreezesOnlyOnYes) {
    headlessui().clearlog();
    // No answer is queued: an empty plate has to end with the message before any question.
    editplateincad();
    EXPECT_TRUE(headlessui().logged("No parts nested"));
    placecopies(part, 2);
    headlessui().queue(Answer::no());
    editplateincad();
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(nest.curnest.nestfrozen, 0);
    headlessui().queue(Answer::yes());
    editplateincad();
    EXPECT_EQ(nest.curnest.nestfrozen, 1);
    EXPECT_EQ(core.nestarrays.frozen[1], 1);
    EXPECT_EQ(core.nestarrays.frozen[2], 1);
}

// Nest Parameters that reshape the parts reload the nest through TEMP.LST and TEMP.NST. When
// the list cannot be written there (the name is taken by a folder) and no other folder is
// chosen, nothing is cleared: the parts, the plate and the cut list's name stay.
TEST_F(WholeNest, AReloadThatCannotWriteItsListKeepsTheNest) {
    // mkdtemp writes the final name into this array, so it cannot be a string constant.
    char pattern[] = "/tmp/cncreloadXXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string folder = std::string(pattern) + "/";
    const std::string keptworkdir = core.workdir;
    core.workdir = folder;
    std::filesystem::create_directory(folder + "TEMP.LST");
    placecopies(part, 2);
    placecopies(other, 1);
    nest.cutlistname = folder + "JOB.LST";
    // The form sets this to 1 below. Starting from 0 makes that a real change, which is what leads
    // to the reload question.
    nest.prerotate = 0;
    nest.nlistrows = 0;
    headlessui().clearlog();
    headlessui().queue(Answer::withaction([](Form& f) {
        auto& p = static_cast<nestparmsform&>(f);
        p.prerotate.value = 1;
        p.enterclick();
    }));
    // Used in this order after the form: yes to reloading the parts, then cancel when another
    // folder is asked for.
    headlessui().queue({Answer::yes(), Answer::cancel()});
    reloadparts();
    EXPECT_TRUE(headlessui().logged("Reload parts"));
    EXPECT_TRUE(headlessui().logged("TEMP.LST"));
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(eng.partcount, 2);
    EXPECT_EQ(core.nestarrays.nplaced, 3);
    EXPECT_EQ(nest.cutlistname, folder + "JOB.LST");
    EXPECT_FALSE(std::filesystem::exists(folder + "TEMP.NST"));
    // The working folder is global and must not keep pointing at the deleted one. The checks since
    // it was changed are EXPECTs, so a failed one still reaches this restore.
    core.workdir = keptworkdir;
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace cnc
