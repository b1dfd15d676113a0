/*
 * Saves drawings as CAM files or in-memory text, loads them back and compares the result field by
 * field, then gives the loader hand-written, cut, damaged and oversized files. The usual path is
 * makefixture to fill core.DWG1, a few changed fields, save, load, and a judgement from
 * core.statusflag, the headless log and the loaded drawing. The program's state is global (core,
 * exch, nest, settings, bevel, nc, pth), so switches must be set before the call that depends on
 * them. A snapshot has to be taken before a load, because the load overwrites core.DWG1. Records
 * in the drawing tables are counted from 1.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "../commalocale.h"
#include "camfixture.h"
#include "tests/support/peakmemory.h"
#include "bevel/bevelstate.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "config/programstate.h"
#include "config/jobdefaults.h"

using namespace cnc;
using namespace camtest;

namespace {

// Several tests clear the log before the call they judge, so that a message from an earlier call
// cannot satisfy this.
bool logged(const std::string& fragment) { return headlessui().logged(fragment); }

// Counts the lines that begin with prefix by looking for it right after a CR LF. The first line of
// the text has no line end before it and is never counted. In "A\r\nB\r\nB" the prefix "B" is
// found at 1 and 4, which gives 2. The prefix may itself run over a line end.
int countlines(const std::string& text, const std::string& prefix) {
    int n = 0;
    std::size_t pos = 0;
    while ((pos = text.find("\r\n" + prefix, pos)) != std::string::npos) {
        ++n;
        // Steps over the two line-end characters only. The search moves on even for an empty
        // prefix, and the CR LF that ends the matched line can still start the next match.
        pos += 2;
    }
    return n;
}

// Compares the loaded core.DWG1, the view and the tool tables with a snapshot. Each count is
// asserted before the loop that relies on it, so a short table stops the comparison. A failed
// ASSERT leaves this function only: the calling test runs on, marked as failed.
void comparewhole(const snapshot& s, bool bevel) {
    const drawingrecord& a = s.d;
    const drawingrecord& b = core.DWG1;
    expectheader(a, b, false);
    ASSERT_EQ(b.NLS, a.NLS);
    for (int i = 1; i <= a.NLS; ++i) expectentity(a.entities[i], b.entities[i], i, true, true);
    ASSERT_EQ(b.pathcount, a.pathcount);
    for (int p = 1; p <= a.pathcount; ++p) {
        SCOPED_TRACE("path " + cnc::inttext(p));
        EXPECT_EQ(b.paths[p].kerfside, a.paths[p].kerfside);
        EXPECT_EQ(b.paths[p].process, a.paths[p].process);
        EXPECT_EQ(b.paths[p].pathfeed, a.paths[p].pathfeed);
    }
    // Row 1 of the bevel table is compared whole in a bevel run only. Of row 2 just value 8 is
    // compared, in both kinds of run.
    if (bevel) { EXPECT_EQ(b.bevels[1], a.bevels[1]); }
    EXPECT_EQ(b.bevels[2].values[8], a.bevels[2].values[8]);
    ASSERT_EQ(b.blockcount, a.blockcount);
    for (int k = 1; k <= a.blockcount; ++k) EXPECT_EQ(b.blocks[k], a.blocks[k]);
    ASSERT_EQ(b.dimcount, a.dimcount);
    for (int k = 1; k <= a.dimcount; ++k) EXPECT_EQ(b.dimensions[k], a.dimensions[k]);
    EXPECT_EQ(core.viewscale, s.scale);
    EXPECT_EQ(core.viewcentre.x, s.centre.x);
    EXPECT_EQ(core.viewcentre.y, s.centre.y);
    // The snapshot packs the two tool tables into one array: the diameter of tool k at 2k and its
    // pitch at 2k + 1. Tool 1 is at 2 and 3, tool 8 at 16 and 17.
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(exch.tooldiameter[k], s.tools[2 * k]);
        EXPECT_EQ(exch.toolpitch[k], s.tools[2 * k + 1]);
    }
}

}  // namespace

// Google Test builds a new fixture object for each test, so no test finds files another one left.
// The mode these tests hand to camfileio selects the work: 0 clears the one-call flags, 1 asks for
// a file name, 3 and 6 load, 4 and 5 save, and 4 asks before it overwrites an ordinary file.
class CamFile : public testing::Test {
protected:
    tempfolder folder;
};

// The parameter is the bevel switch. It decides which form of entity line is written and how much
// comparewhole checks.
class CamWholeForm : public CamFile, public testing::WithParamInterface<bool> {};

// Runs the whole path for one bevel setting: fixture, snapshot, save, a look at the written text,
// load, comparison. The text is examined before the load, so a wrong layout is seen even if the
// loader would accept it.
TEST_P(CamWholeForm, RoundTripKeepsEveryField) {
    bool bevel = GetParam();
    // The local bool hides the global of the same name, so the global needs its namespace here.
    cnc::bevel.bevelmode = bevel;
    settings.weldprepmode = bevel ? 1 : 0;
    makefixture(bevel);
    nest.curnest.platelength = 3000;
    nest.curnest.platewidth = 1500;
    // Has to come before the load, which replaces the drawing, the view and the tool values
    // compared later.
    snapshot s = snapshot::take();
    std::string name = folder.path("PART.CAM");
    save(name);
    ASSERT_EQ(core.statusflag, 0);
    std::string text = tempfolder::read(name);
    // Searching backwards from position 0 can match at the start only, so a result of 0 means the
    // text begins with this version line.
    EXPECT_EQ(text.rfind("VERSION 3.7 KORVANE SAVE FILE.  1 Feb 2006,", 0), 0u);
    EXPECT_NE(text.find("\r\n\"PART 7, REV C\"") == std::string::npos ? text.find("\"PART 7, REV C\"") : 0, std::string::npos);
    // The long form when bevelling, else the short form.
    std::size_t at = text.find("ENTITIES\r\n") + 10;
    // The offset at has skipped the eight letters of ENTITIES and the two line-end characters, so
    // the piece parsed next is the first entity line without its own line end.
    int16_t count = 0;
    lparse(text.substr(at, text.find("\r\n", at) - at), count);
    EXPECT_EQ(count, bevel ? 33 : 29);

    load(name);
    ASSERT_EQ(core.statusflag, 0);
    comparewhole(s, bevel);
    EXPECT_EQ(nest.curnest.platelength, 3000);
    EXPECT_EQ(nest.curnest.ntorches, 1);
    EXPECT_EQ(nest.torchpitchx, 3000);
}

INSTANTIATE_TEST_SUITE_P(BevelOnAndOff, CamWholeForm, testing::Values(false, true));

// The desktop toolkit sets the user's locale at start-up: the file must not change with it.
TEST_F(CamFile, CommaLocaleWritesAndReadsTheSameFile) {
    // Bevelling selects the long entity line, so its additional values go through the comma locale
    // too.
    bevel.bevelmode = 1;
    settings.weldprepmode = 1;
    makefixture(true);
    snapshot s = snapshot::take();
    std::string plainname = folder.path("PLAIN.CAM");
    save(plainname);
    ASSERT_EQ(core.statusflag, 0);
    const std::string plain = tempfolder::read(plainname);

    // The reference file must be written before this point. From here to the end of the test the
    // comma locale is in force, for the second save and for the load.
    commalocale::scope comma;
    if (!comma.available()) GTEST_SKIP() << comma.why();
    std::string commaname = folder.path("COMMA.CAM");
    save(commaname);
    ASSERT_EQ(core.statusflag, 0);
    // Compared byte for byte: a value written as 2,5 in place of 2.5 would also split into two
    // values in a comma-separated line.
    EXPECT_EQ(tempfolder::read(commaname), plain);
    // Reads the file written before the locale changed, so the reading is tested under the comma
    // locale independently of the writing.
    load(plainname);
    ASSERT_EQ(core.statusflag, 0);
    comparewhole(s, true);
}

// Writes the drawing into exch.camtext in place of a file and reads it back through
// nest.camreadbuf. The fixture's text "PART 7, REV C" holds a comma that must not split its entity
// line.
TEST_F(CamFile, MemoryTextRoundTripKeepsACommaInAText) {
    makefixture(false);
    snapshot s = snapshot::take();
    exch.camtomemory = 1;
    exch.camtext.clear();
    int16_t mode = 4;
    exch.camfile = "REMNANT";
    camfileio(mode);
    ASSERT_EQ(core.statusflag, 0);
    // The memory form leaves these sections out, so the comparison below covers the header,
    // entities and paths and expects no blocks.
    EXPECT_EQ(exch.camtext.find("PLATE"), std::string::npos);
    EXPECT_EQ(exch.camtext.find("DIMENSIONS"), std::string::npos);
    EXPECT_EQ(exch.camtext.find("TOOLS"), std::string::npos);
    // Entity lines end with a comma; the part record does not.
    std::size_t at = exch.camtext.find("ENTITIES\r\n") + 10;
    std::string first = exch.camtext.substr(at, exch.camtext.find("\r\n", at) - at);
    EXPECT_EQ(first.back(), ',');

    // The load is given no file name, so the buffer has to be filled and fullpathreg emptied
    // before it.
    nest.camreadbuf = exch.camtext;
    core.fullpathreg.clear();
    load("", 6);
    ASSERT_EQ(core.statusflag, 0);
    expectheader(s.d, core.DWG1, true);
    EXPECT_EQ(core.DWG1.appliedkerf, 2);  // written rounded
    ASSERT_EQ(core.DWG1.NLS, s.d.NLS);
    // Without block records the load leaves no entity in a block.
    for (int i = 1; i <= s.d.NLS; ++i) s.d.entities[i].block = 0;
    for (int i = 1; i <= s.d.NLS; ++i) expectentity(s.d.entities[i], core.DWG1.entities[i], i, true, false);
    EXPECT_EQ(core.DWG1.entities[9].text, "PART 7, REV C");
    EXPECT_EQ(core.DWG1.pathcount, 3);
    EXPECT_EQ(core.DWG1.paths[2].pathfeed, 900);
    EXPECT_EQ(core.DWG1.blockcount, 0);
}

// A save with pathsequence set writes entities in path order and numbers the paths afresh. The
// links between entities must then be rewritten to the new record numbers, which is what the
// checks after the load follow.
TEST_F(CamFile, PathSequenceRenumbersPathsAndKeepsRings) {
    makefixture(false);
    // Path 2 loses its entities: the paths written are 1 and 3, renumbered 1 and 2.
    core.DWG1.entities[5].path = core.DWG1.entities[6].path = 0;
    // The links go together with the path number, so that no chain still runs through entities 5
    // and 6.
    core.DWG1.entities[5].next = core.DWG1.entities[5].prev = core.DWG1.entities[6].next = core.DWG1.entities[6].prev = 0;
    core.DWG1.entities[9].workmark = 1;  // the text goes first
    exch.pathsequence = 1;
    std::string name = folder.path("SEQ.CAM");
    save(name);
    ASSERT_EQ(core.statusflag, 0);
    // The save uses up both the switch and the marks: the flag is back at 0, and so is the
    // workmark of the text.
    EXPECT_EQ(exch.pathsequence, 0);
    EXPECT_EQ(core.DWG1.entities[9].workmark, 0);
    std::string text = tempfolder::read(name);
    // Looks for a BLOCKS heading followed directly by a quoted name, which is how a block record
    // begins. The heading alone is allowed.
    EXPECT_EQ(countlines(text, "BLOCKS\r\n\"") , 0);
    load(name);
    ASSERT_EQ(core.statusflag, 0);
    // One text, four sides of the square and two entities of the marking path. Entities 5 and 6,
    // which lost their path and carry no mark, are not written.
    ASSERT_EQ(core.DWG1.NLS, 7);
    EXPECT_EQ(core.DWG1.entities[1].text, "PART 7, REV C");
    EXPECT_EQ(core.DWG1.entities[1].textno, 1);
    EXPECT_EQ(core.DWG1.pathcount, 2);
    EXPECT_EQ(core.DWG1.paths[1].process, 1);
    EXPECT_EQ(core.DWG1.paths[2].process, 2);
    // The square is records 2..5, a ring of its own; the marking path records 6 and 7.
    for (int i = 2; i <= 5; ++i) {
        EXPECT_EQ(core.DWG1.entities[i].path, 1);
        // The text took record 1, so the square starts at 2. Its links run 2, 3, 4, 5 and back to
        // 2, and the previous links run the other way round, from 2 to 5.
        EXPECT_EQ(core.DWG1.entities[i].next, i == 5 ? 2 : i + 1);
        EXPECT_EQ(core.DWG1.entities[i].prev, i == 2 ? 5 : i - 1);
    }
    EXPECT_EQ(core.DWG1.entities[6].path, 2);
    EXPECT_EQ(core.DWG1.entities[6].next, 7);
    EXPECT_EQ(core.DWG1.entities[7].prev, 6);
    // The marking path is an open chain: its last record leads to 0, where the square leads back
    // to its first.
    EXPECT_EQ(core.DWG1.entities[7].next, 0);
}

// Saves entities 5 to 9 relative to an origin and a rotation, then loads them into a drawing that
// already holds one entity. The two rotations are opposite and cancel, so the coordinates differ
// by the two origins alone.
TEST_F(CamFile, SubDrawingPlacedAtAnOriginAndRotation) {
    makefixture(true);
    bevel.bevelmode = 1;
    settings.weldprepmode = 1;
    snapshot s = snapshot::take();
    const float angle = 0.5235988f;
    exch.camsubmode = 1;
    exch.camorigin = {100, 50};
    exch.insertangle = 0.25f;
    exch.camrange = {5, 9};
    core.anglereg = -angle;
    // Called after each change of anglereg and before the save or load that relies on the new
    // angle.
    setrotation();
    std::string name = folder.path("BLOCK.CAM");
    save(name);
    ASSERT_EQ(core.statusflag, 0);
    std::string text = tempfolder::read(name);
    // The view centre of a sub-drawing is written as 0,0, while the scale of 2.5 is kept.
    EXPECT_NE(text.find("SCALE & CENTRE\r\n2.5,0,0\r\n"), std::string::npos);
    EXPECT_EQ(text.find("HOLES"), std::string::npos);  // no block records
    // The marking path among the entities: one path line with the marking process.
    EXPECT_NE(text.find("PATHS\r\n1,1\r\nKERF AND OPERATION\r\n0,2\r\n"), std::string::npos);

    // Placed back into an empty drawing at another origin, turned the other way.
    initjobdefaults();
    machineprocesses();
    // One line stands in the drawing first, to show that the five loaded entities are added behind
    // it and do not replace it.
    core.DWG1.NLS = 1;
    core.DWG1.entities[1] = line(0, 0, 1, 1);
    exch.camorigin = {10, 20};
    core.anglereg = angle;
    setrotation();
    load(name, 6);
    ASSERT_EQ(core.statusflag, 0);
    ASSERT_EQ(core.DWG1.NLS, 6);
    for (int i = 2; i <= 6; ++i) {
        // Loaded row 2 came from entity 5 and row 6 from entity 9, hence the shift of 3.
        const entityrecord& was = s.d.entities[i + 3];
        const entityrecord& now = core.DWG1.entities[i];
        SCOPED_TRACE("entity " + cnc::inttext(i));
        // Subtracts the origin of the save and adds the origin of the load. An x of 50 becomes 50
        // - 100 + 10 = -40. The tolerance allows for turning there and back in floating point.
        EXPECT_NEAR(now.x1, was.x1 - 100 + 10, 2e-3);
        EXPECT_NEAR(now.y1, was.y1 - 50 + 20, 2e-3);
        EXPECT_NEAR(now.x2, was.x2 - 100 + 10, 2e-3);
        // Path, links and block are dropped for entities read into another drawing, where those
        // numbers would point at foreign rows. The layer is kept.
        EXPECT_EQ(now.path, 0);
        EXPECT_EQ(now.next, 0);
        EXPECT_EQ(now.block, 0);
        EXPECT_EQ(now.layer, was.layer);
    }
    EXPECT_NEAR(core.DWG1.entities[2].xc, 50 - 100 + 10, 2e-3);
    // Bevel rotations carry the insertion angle both ways; a text turns by it.
    EXPECT_NEAR(core.DWG1.entities[2].bevelhead[2], 1.5f + 0.5f, 1e-5);
    // The insertion angle of 0.25 reaches the text once, from 0.5 to 0.75, while the bevel
    // rotation above gains it twice, from 1.5 to 2.
    EXPECT_NEAR(core.DWG1.entities[6].xc, 0.5f + 0.25f, 1e-5);
    EXPECT_EQ(core.DWG1.entities[6].yc, 3.5f);
    EXPECT_EQ(core.DWG1.entities[6].text, "PART 7, REV C");
    EXPECT_EQ(core.DWG1.entities[1].x2, 1);  // the drawing it was added to is kept
    EXPECT_EQ(core.DWG1.partname, "");        // sub-drawings take no part record
}

// With camsubmode 2 a save takes the entities whose workmark is set. Entities 2 and 9 are marked,
// so the file gives rows 1 and 2, the second of them the text, and no path.
TEST_F(CamFile, PartExplodeWritesOnlyMarkedEntities) {
    makefixture(false);
    core.DWG1.entities[2].workmark = 1;
    core.DWG1.entities[9].workmark = 1;
    exch.camsubmode = 2;
    std::string name = folder.path("EXPLODE.CAM");
    save(name);
    ASSERT_EQ(core.statusflag, 0);
    // Set back so that the load treats the file as an ordinary drawing.
    exch.camsubmode = 0;
    load(name);
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_EQ(core.DWG1.entities[1].x1, 100);
    EXPECT_EQ(core.DWG1.entities[2].kind, 3);
    EXPECT_EQ(core.DWG1.pathcount, 0);
}

// The three ranges fail in different ways: a first number below 1, a last number beyond the table,
// and a first number above the last.
TEST_F(CamFile, SubDrawingRangeIsChecked) {
    makefixture(false);
    exch.camsubmode = 3;
    struct {
        entityrange r;
        const char* text;
    } cases[] = {{{0, 3}, "Entity # 0 outside range."}, {{2, 40}, "Entity # 40 outside range."}, {{5, 3}, "Block range  5 to  3 error."}};
    for (const auto& c : cases) {
        // Without this, a message left from an earlier case could stand in for the expected one.
        headlessui().clearlog();
        exch.camrange = c.r;
        save(folder.path("R.CAM"));
        EXPECT_EQ(core.statusflag, 1);
        EXPECT_TRUE(logged(c.text)) << c.text;
    }
    // The range is refused before any file is made under the target name.
    EXPECT_FALSE(std::filesystem::exists(folder.path("R.CAM")));
}

// The layout of a path line depends on the control number, the process and whether bevel row 1
// holds a record. Each case writes one path, checks the line as text and then checks which of its
// values the load takes back.
TEST_F(CamFile, PathLineLayouts) {
    struct Case {
        int16_t control;
        int16_t process;
        bool bevelrecord;
        const char* line;
    } cases[] = {
        {0, 1, false, "-1,1,750,0"},            // A
        {40, 1, false, "-1,1,750,1.5"},         // A with the per-process value
        {0, 3, true, "-1,3,.5,.25,0,0,0,0,3"},  // B
        {0, 3, false, "-1,3,750"},              // C
        {11, 1, false, "-1, 1, 750, 2"},        // D
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The cases change the control number and process tables, which are global, so each case
        // starts from reset state.
        resetprogramstate();
        tempfolder f;
        makefixture(false);
        settings.currentcontrol = c.control;
        nc.processkerfwidth[1] = 1.5f;
        core.DWG1.pathcount = 1;
        core.DWG1.paths[1] = {};
        core.DWG1.paths[1].kerfside = -1;
        core.DWG1.paths[1].process = c.process;
        // The fraction shows the rounding: 750.25 is written as 750 in the layouts that hold the
        // feed.
        core.DWG1.paths[1].pathfeed = 750.25f;
        core.DWG1.paths[1].linkedpath = 2;
        core.DWG1.bevels[1].values[1] = c.bevelrecord ? 0.5f : 0;
        core.DWG1.bevels[1].values[2] = c.bevelrecord ? 0.25f : 0;
        core.DWG1.bevels[1].values[7] = c.bevelrecord ? 3 : 0;
        // Value 8 does not appear in the expected line, whose seven bevel values are 1 to 7, yet
        // the load must give it back as 1.
        core.DWG1.bevels[1].values[8] = c.bevelrecord ? 1 : 0;
        for (int i = 1; i <= core.DWG1.NLS; ++i) {
            entityrecord& e = core.DWG1.entities[i];
            // Only path 1 is left in the table, so entities of higher paths are taken out of
            // theirs. Entities without a path lose their links too.
            if (e.path > 1) e.path = 0;
            if (e.path == 0) e.next = e.prev = 0;
        }
        std::string name = f.path("L.CAM");
        save(name);
        std::string text = tempfolder::read(name);
        EXPECT_NE(text.find("KERF AND OPERATION\r\n" + std::string(c.line) + "\r\n"), std::string::npos) << text.substr(text.find("KERF"));
        // Cleared between save and load, so that a value of 1.5 afterwards can only have come from
        // the file.
        nc.processkerfwidth[1] = 0;
        load(name);
        ASSERT_EQ(core.statusflag, 0);
        const pathrecord& p = core.DWG1.paths[1];
        EXPECT_EQ(p.kerfside, -1);
        EXPECT_EQ(p.process, c.process);
        // The usual layout leaves the feed rate alone; C and D carry it.
        bool feed = std::string(c.line) == "-1,3,750" || c.control == 11;
        // Layout A also has 750 as its third value and still loads a feed of 0. Only the cases
        // with layouts C and D expect 750.
        EXPECT_EQ(p.pathfeed, feed ? 750 : 0);
        if (c.control == 11) { EXPECT_EQ(p.linkedpath, 2); }
        if (c.control == 40) { EXPECT_EQ(nc.processkerfwidth[1], 1.5f); }
        if (c.bevelrecord) {
            EXPECT_EQ(core.DWG1.bevels[1].values[2], 0.25f);
            EXPECT_EQ(core.DWG1.bevels[1].values[8], 1);
        }
    }
}

// Scrambles a weld record under keys made from different date strings and expects it back exactly,
// without a tolerance. A blank date gives a plain key, under which nothing is scrambled.
TEST_F(CamFile, WeldValuesScrambleAndUnscramble) {
    weldjointrecord w{2.5f, 0.5f, 0.75f, 0.25f, 3, 1.5f, 1, 2, 6.25f};
    for (const char* date : {" 46372", "1", "ABC"}) {
        weldkey key = makeweldkey(date);
        ASSERT_FALSE(key.plain);
        // Room for nine values counted from 1. The member d is at place 2, as it is the second
        // weld value of an entity line.
        float stored[10];
        scrambleweld(w, key, stored);
        EXPECT_NE(stored[2], w.d);  // scrambled: never the plain value
        weldjointrecord back;
        unscrambleweld(stored, key, back);
        EXPECT_EQ(back, w) << date;
        // Another key does not give the block back.
        weldjointrecord other;
        unscrambleweld(stored, makeweldkey("99999"), other);
        EXPECT_NE(other, w);
    }
    EXPECT_TRUE(makeweldkey("  ").plain);
}

// The version line decides how weld values are read: without a date after it they are taken as
// they stand, with one they are unscrambled.
TEST_F(CamFile, OldVersionsStoreWeldValuesPlain) {
    settings.weldprepmode = 1;
    // These 24 values and the nine weld values after them make the 33 of the long entity line.
    const std::string entity = "1,0,0,10,0,0,0,\"\",0,0,0,0,0,\"CUT\",.5,0,1,0,100,.25,0,0,0,0,";
    // The order in the file is not the order of the record. Counted in record members, the line
    // holds 2, 1, 5, 6, 3, 4, 8, 7, 9, so 2.5 is second here and first in the record compared
    // below.
    const std::string weld = "0.5,2.5,3,1.5,0.75,0.25,2,1,6.25";
    const std::string rest = "\r\nPATHS\r\n0,0\r\nKERF AND OPERATION\r\nBLOCKS\r\nEOF\r\n";
    std::string name = folder.path("OLD.CAM");
    tempfolder::write(name, "VERSION 3.6 KORVANE SAVE FILE.\r\n\"OLD\"\r\nSCALE & CENTRE\r\n1,0,0\r\nENTITIES\r\n" + entity + weld + rest);
    load(name);
    ASSERT_EQ(core.statusflag, 0);
    ASSERT_EQ(core.DWG1.NLS, 1);
    EXPECT_EQ(core.DWG1.entities[1].weldjoint, (weldjointrecord{2.5f, 0.5f, 0.75f, 0.25f, 3, 1.5f, 1, 2, 6.25f}));
    EXPECT_EQ(core.DWG1.entities[1].bevelhead[0], 0.5f);
    EXPECT_EQ(core.DWG1.partname, "OLD");

    // The same values under a dated version line are taken as scrambled.
    tempfolder::write(name, "VERSION 3.6 KORVANE SAVE FILE., 46372\r\n\"OLD\"\r\nSCALE & CENTRE\r\n1,0,0\r\nENTITIES\r\n" + entity + weld + rest);
    load(name);
    // The values were never scrambled, so unscrambling them with the date's key must turn 2.5 into
    // something else.
    EXPECT_NE(core.DWG1.entities[1].weldjoint.d, 2.5f);
}

// This form has no version line and no section names. The leading 2 tells how many entity lines
// follow, and after them come a path header and one line for each path. Its lines end in LF alone.
TEST_F(CamFile, UnlabelledOlderFormReads) {
    std::string name = folder.path("OLDER.CAM");
    tempfolder::write(name,
                      "2\n1,0,0,10,0,0,0,\"\",2,0,1,0,0,\"CUT\"\n1,10,0,10,10,0,0,\"\",0,1,1,0,0,\"CUT\"\n1,0\n-1,1,0,0\n");
    machineprocesses();
    load(name);
    ASSERT_EQ(core.statusflag, 0);
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_EQ(core.DWG1.entities[1].next, 2);
    EXPECT_EQ(core.DWG1.pathcount, 1);
    EXPECT_EQ(core.DWG1.paths[1].kerfside, -1);
    EXPECT_TRUE(logged(" 2 Entities input in file "));
}

// Files an outside system may send: zero bytes or a line with no end, made sparse so that they
// cost no disk. A line longer than any record is refused where it stands, without the rest of
// the file read or held; a long text below the limit reads whole, its line read once.
TEST_F(CamFile, ALineLongerThanAnyRecordIsRefusedAtOnce) {
    makefixture(false);
    // 12 shifted by 20 bits is 12,582,912 characters, below the line limit, so this text must be
    // read whole.
    core.DWG1.entities[9].text = std::string(std::size_t{12} << 20, 'T');
    std::string name = folder.path("LONGTEXT.CAM");
    save(name);
    ASSERT_EQ(core.statusflag, 0);
    const std::string saved = tempfolder::read(name);
    // The position just behind the ENTITIES heading, where a case can put its zeros in place of
    // the first entity line.
    const std::size_t entitiesat = saved.find("ENTITIES\r\n") + 10;
    const struct {
        const char* what;
        std::string before;  // ahead of a hole of 256 MB of zero bytes
        std::string after;   // after it
        bool hole, loads;
    } cases[] = {
        {"zeros only", "", "", true, false},
        {"zeros as the first entity line", saved.substr(0, entitiesat), saved.substr(entitiesat), true, false},
        {"zeros after the EOF line", saved, "", true, true},
        {"a text of 12 MB", saved, "", false, true},
    };
    // What loading a drawing takes at all, its tables included.
    const std::string plain = folder.path("PLAIN.CAM");
    tempfolder::write(plain, saved.substr(0, entitiesat) + "PATHS\r\nEOF\r\n");
    // Measures the memory growth of loading a drawing without entities, so that the limit below
    // counts only what the large file adds.
    const int small = peakmemory::growthmb([&] { load(plain); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case with an empty log, since the refused cases are judged by messages
        // present and absent.
        headlessui().reset();
        const std::string file = folder.path("BIG.CAM");
        tempfolder::write(file, c.before);
        if (c.hole) {
            // Opened for update, because a mode that creates the file anew would discard the part
            // already written.
            std::FILE* f = std::fopen(file.c_str(), "r+b");
            ASSERT_NE(f, nullptr);
            // Extending a file this way makes the new range read as zeros without writing them.
            // The hole is 268,435,456 bytes long.
            ASSERT_EQ(::ftruncate(::fileno(f), static_cast<off_t>(c.before.size()) + (off_t{256} << 20)), 0);
            std::fseek(f, 0, SEEK_END);
            std::fwrite(c.after.data(), 1, c.after.size(), f);
            std::fclose(f);
        }
        // The room a reading takes is bounded by the longest line, not by the file.
        if (c.hole) {
            // The margin of 64 MB is far below the 256 MB of the hole, so a loader that held the
            // zeros in memory would exceed it.
            EXPECT_LT(peakmemory::growthmb([&] { load(file); }), small + 64);
        }
        const auto start = std::chrono::steady_clock::now();
        // Loaded once more for the clock, so the time does not include the memory measurement.
        load(file);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (c.loads) {
            EXPECT_EQ(core.statusflag, 0);
            // The long text is entity 9, so at least nine rows must exist before it is looked at.
            ASSERT_GE(core.DWG1.NLS, 9);
            EXPECT_EQ(core.DWG1.entities[9].text.size(), std::size_t{12} << 20);
        } else {
            EXPECT_EQ(core.statusflag, 1);
            EXPECT_TRUE(logged("Line too long: " + file));
            // This message would mean that the loader had gone through the zeros to the end of the
            // file instead of stopping at the limit.
            EXPECT_FALSE(logged("Unexpected end of file"));
        }
        // A quadratic reading took minutes here; reading the 16 MB the limit allows takes far less.
        EXPECT_LT(seconds, 20.0);
    }
}

// Every changed text holds a section word, and GEOFF has EOF in its middle. A loader that looked
// for the words anywhere in a line would end the section early and lose records.
TEST_F(CamFile, KeywordsInsideTextsDoNotEndSections) {
    makefixture(false);
    core.DWG1.entities[9].text = "PATHS, KERF AND EOF";
    core.DWG1.blocks[1].blockname = "EOF KERF";
    core.DWG1.dimensions[2].dimtext = "GEOFF";
    snapshot s = snapshot::take();
    std::string name = folder.path("KEYS.CAM");
    save(name);
    load(name);
    ASSERT_EQ(core.statusflag, 0);
    comparewhole(s, false);
}

// Files passed through other systems come back with other line ends; every record must still
// read to the same drawing, whether its line is read in place or cleaned of a stray CR first.
TEST_F(CamFile, OtherLineEndsReadTheSameDrawing) {
    makefixture(false);
    snapshot s = snapshot::take();
    std::string name = folder.path("ENDS.CAM");
    save(name);
    ASSERT_EQ(core.statusflag, 0);
    const std::string saved = tempfolder::read(name);
    // Copies each line and puts the given end in place of its CR LF. Text behind the last CR LF
    // would be dropped, but a saved file ends with "EOF\r\n", so nothing is lost.
    auto replaced = [&](const std::string& end) {
        std::string out;
        for (std::size_t from = 0, at; (at = saved.find("\r\n", from)) != std::string::npos; from = at + 2)
            out += saved.substr(from, at - from) + end;
        return out;
    };
    struct variant {
        const char* what;
        std::string text;
    };
    const variant variants[] = {
        {"LF", replaced("\n")},
        {"CR alone", replaced("\r")},
        {"no end after EOF", saved.substr(0, saved.size() - 2)},
        {"CR CR LF", replaced("\r\r\n")},
        {"blank lines between", replaced("\r\n\r\n")},
    };
    // The same file name is rewritten for each variant, and each load is compared with the one
    // snapshot taken before the save.
    for (const variant& v : variants) {
        SCOPED_TRACE(v.what);
        tempfolder::write(name, v.text);
        load(name);
        ASSERT_EQ(core.statusflag, 0);
        comparewhole(s, false);
    }
}

// A file cut off after an entity line, its last number at the very end of the text: the entity
// is the one the same line gives inside a complete file, and the file is reported incomplete.
TEST_F(CamFile, AnEntityLineAtTheVeryEndReadsAsInsideTheFile) {
    const std::string head = "VERSION 3.7 KORVANE SAVE FILE.  1 Feb 2006, 46372\r\n\"S\"\r\nSCALE & CENTRE\r\n1,0,0\r\nENTITIES\r\n";
    const std::string rest = "\r\nPATHS\r\n0,0\r\nKERF AND OPERATION\r\nBLOCKS\r\nEOF\r\n";
    // Most of these lines stop at the seventh value, each with a different spelling of the number.
    // The last one stops at value 19, the percent, so a decimal is tested there too.
    const char* const lines[] = {
        "1,0,0,10,0,0,7",
        "1,0,0,10,0,0,7.5",
        "1,0,0,10,0,0,8.",
        "1,0,0,10,0,0,-12345678.125",
        "1,0,0,10,0,0,1234567890123456789",
        "1,0,0,10,0,0,1.5E3",
        "1,0,0,10,0,0, 5 ",
        "1,2.5,3.25,10,0,0,0,\"\",0,0,0,0,0,\"CUT\",0,0,1,0,12.625",
    };
    const std::string name = folder.path("END.CAM");
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        tempfolder::write(name, head + line + rest);
        load(name);
        ASSERT_EQ(core.statusflag, 0);
        ASSERT_EQ(core.DWG1.NLS, 1);
        // A copy, because the loads that follow overwrite the row.
        const entityrecord inside = core.DWG1.entities[1];
        // With the empty end, the last character of the line is the last byte of the file, so no
        // separator follows the number.
        for (const char* end : {"", "\r", "\r\n", "\n"}) {
            tempfolder::write(name, head + line + end);
            load(name);
            // The missing EOF makes the load fail, but the entity already read stays in the
            // drawing and can be compared.
            EXPECT_EQ(core.statusflag, 1);
            ASSERT_EQ(core.DWG1.NLS, 1);
            EXPECT_EQ(core.DWG1.entities[1], inside);
        }
    }
    // The drawing still holds the last line of the list, whose value 19 is 12.625 and whose third
    // value is 3.25.
    EXPECT_EQ(core.DWG1.entities[1].percent, 12.625f);
    EXPECT_EQ(core.DWG1.entities[1].y1, 3.25f);
}

// Rows of a bigger drawing read before are reset as the next reading reaches them: a smaller
// drawing read after it gives the rows, and the fresh rows after them, that it gives alone.
TEST_F(CamFile, ASmallerDrawingReadAfterABiggerOneKeepsNothingOfIt) {
    bevel.bevelmode = 1;
    settings.weldprepmode = 1;
    makefixture(true);
    for (int i = 12; i <= 60; ++i) {
        // Repeats the eleven fixture rows: row 12 copies row 1, row 22 copies row 11, and row 60
        // copies row 5.
        entityrecord e = core.DWG1.entities[(i - 1) % 11 + 1];
        // The copied links would point into the chains of the original rows, so the copies stand
        // alone.
        e.next = e.prev = e.path = e.block = 0;
        e.text = "A TEXT LONGER THAN A SHORT STRING KEEPS";
        core.DWG1.entities[i] = e;
    }
    core.DWG1.NLS = 60;
    const std::string big = folder.path("BIG.CAM");
    save(big);
    ASSERT_EQ(core.statusflag, 0);
    // The small drawing is saved without bevel values. Any that appear in its rows after the big
    // drawing was read must be left over from it.
    bevel.bevelmode = 0;
    settings.weldprepmode = 0;
    makefixture(false);
    core.DWG1.NLS = 8;
    core.DWG1.blockcount = 0;
    core.DWG1.dimcount = 0;
    const std::string small = folder.path("SMALL.CAM");
    save(small);
    ASSERT_EQ(core.statusflag, 0);

    for (int16_t mode : {int16_t(3), int16_t(6)}) {
        SCOPED_TRACE(mode);
        load(small, mode);
        ASSERT_EQ(core.statusflag, 0);
        // The small file is read first and kept as a copy. The later reading of the same file must
        // match it in spite of the 60 rows read in between.
        const drawingrecord alone = core.DWG1;
        load(big, mode);
        ASSERT_EQ(core.statusflag, 0);
        ASSERT_EQ(core.DWG1.NLS, 60);
        load(small, mode);
        ASSERT_EQ(core.statusflag, 0);
        ASSERT_EQ(core.DWG1.NLS, alone.NLS);
        ASSERT_EQ(core.DWG1.pathcount, alone.pathcount);
        // Goes beyond the 60 rows of the big drawing, so rows used before and rows never reached
        // are both compared.
        for (int i = 1; i <= 70; ++i) EXPECT_EQ(core.DWG1.entities[i], alone.entities[i]) << "entity " << i;
        for (int p = 1; p <= 10; ++p) EXPECT_EQ(core.DWG1.paths[p], alone.paths[p]) << "path " << p;
        for (int r = 1; r <= 10; ++r) EXPECT_EQ(core.DWG1.bevels[r], alone.bevels[r]) << "bevel row " << r;
        // Row 20 was filled by the big drawing and lies beyond the 8 rows of the small one, so it
        // has to be a default record again.
        EXPECT_EQ(core.DWG1.entities[20], entityrecord{});
    }
}

// A file read a piece at a time: lines cut at every place by the end of a piece, a line
// longer than a piece, and each way of ending lines read the drawing that was saved.
TEST_F(CamFile, AFileLongerThanTheReadingsPieceReadsAsSaved) {
    bevel.bevelmode = 1;
    settings.weldprepmode = 1;
    makefixture(true);
    for (int i = 12; i <= 4000; ++i) {
        // The coordinates vary with the row number, so a row that is lost or read twice shifts the
        // rest and shows in the comparison.
        entityrecord e = line(static_cast<float>(i) * 1.375f, -static_cast<float>(i % 97) / 8, static_cast<float>(i % 13), 0.5f);
        e.layer = i % 7 == 0 ? "MARK" : "CUT";
        // The last value of a line, its weld depth, of one to six characters: a line cut by
        // the end of a piece within it would still count its values.
        e.weldjoint.G = 1;
        // Runs in quarters from 0.5 to 16.25 and starts again every 64 rows.
        e.weldjoint.z = static_cast<float>(i % 64) * 0.25f + 0.5f;
        if (i == 2000) {
            e.kind = 3;
            // This one line is longer than twice 131,072 characters, so it extends over more than
            // one piece of the reading.
            e.text = std::string(300000, 'T');
        }
        core.DWG1.entities[i] = e;
    }
    core.DWG1.NLS = 4000;
    snapshot s = snapshot::take();
    std::string name = folder.path("LONG.CAM");
    save(name);
    ASSERT_EQ(core.statusflag, 0);
    const std::string saved = tempfolder::read(name);
    // Keeps the test meaningful: the file must be larger than 3 x 131,072 = 393,216 bytes, or too
    // few lines would be cut by the end of a piece.
    ASSERT_GT(saved.size(), std::size_t{3} << 17);
    auto replaced = [&](const std::string& end) {
        std::string out;
        for (std::size_t from = 0, at; (at = saved.find("\r\n", from)) != std::string::npos; from = at + 2)
            out += saved.substr(from, at - from) + end;
        return out;
    };
    for (const char* end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(std::string(end).size() == 2 ? "CR LF" : end[0] == '\n' ? "LF" : "CR");
        tempfolder::write(name, replaced(end));
        load(name);
        ASSERT_EQ(core.statusflag, 0);
        comparewhole(s, true);
        EXPECT_EQ(core.DWG1.entities[2000].text.size(), 300000u);
    }

    // Part names of every length up to a line's: the end of the first piece falls at every
    // place within the lines about it, the last value of a line among them.
    core.DWG1.NLS = 1999;
    // Ends the drawing just before row 2000, which holds the long text, so the file consists of
    // ordinary short lines.
    const snapshot shorter = snapshot::take();
    save(name);
    ASSERT_GT(tempfolder::read(name).size(), std::size_t{1} << 17);
    // Each further character of the part name moves everything after it by one byte, so over 140
    // rounds a fixed position in the file meets different places within its line.
    for (int length = 1; length <= 140; ++length) {
        SCOPED_TRACE(length);
        const std::string part(static_cast<std::size_t>(length), 'P');
        core.DWG1.partname = part;
        save(name);
        ASSERT_EQ(core.statusflag, 0);
        load(name);
        ASSERT_EQ(core.statusflag, 0);
        ASSERT_EQ(core.DWG1.NLS, shorter.d.NLS);
        for (int i = 1; i <= core.DWG1.NLS; ++i) expectentity(shorter.d.entities[i], core.DWG1.entities[i], i, true, true);
        // Stops at the first length that fails, since the remaining ones would repeat the messages
        // for up to 1999 rows.
        if (HasFailure()) break;
        // Puts back the drawing from before the save, so that rounds differ in the part name
        // alone.
        core.DWG1 = shorter.d;
    }
}

// The meaning of a value depends on how many the line has. In this line of 29, value 16 is the
// role of 8 and value 20 the flag of 1.
TEST_F(CamFile, ShortLinesAreReadByTheirCount) {
    std::string name = folder.path("SHORT.CAM");
    // 29 values: value 20 is the added-entity flag, never a bevel head value.
    tempfolder::write(name,
                      "VERSION 3.7 KORVANE SAVE FILE.  1 Feb 2006, 46372\r\n\"S\"\r\nSCALE & CENTRE\r\n1,0,0\r\nENTITIES\r\n"
                      "1,0,0,10,0,0,0,\"\",0,0,0,0,0,\"CUT\",0,8,1,0,100,1,0,0,0,0,0,0,0,0,0\r\n"
                      "PATHS\r\n0,0\r\nKERF AND OPERATION\r\nBLOCKS\r\nEOF\r\n");
    load(name);
    ASSERT_EQ(core.DWG1.NLS, 1);
    EXPECT_EQ(addedentityflag(core.DWG1.entities[1]), 1);
    EXPECT_EQ(core.DWG1.entities[1].bevelhead[1], 0);
    EXPECT_EQ(core.DWG1.entities[1].role, 8);
}

// The line of spaces between two entities must neither count as a row nor leave a gap, so the
// third line becomes row 2.
TEST_F(CamFile, AnEntityLineWithoutValuesMakesNoEntity) {
    std::string name = folder.path("BLANK.CAM");
    tempfolder::write(name,
                      "VERSION 3.7 KORVANE SAVE FILE.  1 Feb 2006, 46372\r\n\"S\"\r\nSCALE & CENTRE\r\n1,0,0\r\nENTITIES\r\n"
                      "1,0,0,10,0,0,0\r\n   \r\n1,5,5,6,6,0,0\r\nPATHS\r\n0,0\r\nKERF AND OPERATION\r\nBLOCKS\r\nEOF\r\n");
    initjobdefaults();
    core.DWG1.entities[2].kind = 2;  // a stale row where the blank line would have landed
    core.DWG1.entities[2].text = "STALE";
    load(name);
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_EQ(core.DWG1.entities[2].x1, 5);
    EXPECT_EQ(core.DWG1.entities[2].kind, 1);
}

// One file breaks several rules at once, and the load still succeeds: each unusable value is
// dropped or corrected by itself while the rest of its record is kept.
TEST_F(CamFile, ReadingRulesOfTheRecords) {
    std::string name = folder.path("RULES.CAM");
    // The first line has a path of -3 and a layer in small letters, the second an arc centre at
    // 2e10, and the third links to row 9 without belonging to a path or block.
    std::string entities = "1,0,0,10,0,0,0,\"\",0,0,-3,0,0,\"cut\"\r\n2,0,0,0,0,2e10,0\r\n1,1,1,2,2,0,0,\"\",9,9,0,0,0,\"X\"\r\n";
    tempfolder::write(name, "VERSION 3.7 KORVANE SAVE FILE.  1 Feb 2006, 46372\r\nPLATE\r\n2000,1000,2,900\r\n"
                            "\"C:\\PARTS\\WIDGET.CAM\",\"J\",\"M\",1,2,3,\"P\",\"D\",\"R\",\"0\"\r\nSCALE & CENTRE\r\n1,0,0\r\nENTITIES\r\n" +
                                entities +
                                "PATHS\r\n0,0\r\nKERF AND OPERATION\r\nBLOCKS\r\n\"B\",1,1,0,0,0,0,9\r\nDIMENSIONS\r\n1,0,2\r\n1,0,2,1,5,3\r\nEOF\r\n");
    load(name);
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_EQ(nest.curnest.platelength, 0);  // four values: no plate
    // The folder and the extension of the stored name are both taken off, with the backslashes of
    // the other path style.
    EXPECT_EQ(core.DWG1.partname, "WIDGET");
    EXPECT_EQ(core.DWG1.customer, "");
    EXPECT_EQ(core.DWG1.entities[1].path, 0);
    EXPECT_EQ(core.DWG1.entities[1].layer, "CUT");
    EXPECT_EQ(core.DWG1.entities[2].kind, 1);  // an arc centre beyond the NC range
    EXPECT_EQ(core.DWG1.entities[3].next, 0);  // no path, no block: no links
    // The block record has an eighth value, 9. It is reported, and the block is kept all the same.
    EXPECT_TRUE(logged("Illegal 8th entry"));
    EXPECT_EQ(core.DWG1.blockcount, 1);
    ASSERT_EQ(core.DWG1.dimcount, 1);
    EXPECT_EQ(core.DWG1.dimensions[1].dimoffset, 5);
    EXPECT_EQ(core.DWG1.dimensions[1].parameter, 0);
}

// Chain links, paths and blocks outside their tables are dropped, whichever row holds them in
// a drawing of an odd or an even number of rows; a next link into a row without a previous
// one is dropped at the end of the file.
TEST_F(CamFile, LinksOutsideTheirTablesAreDroppedInAnyRow) {
    // One damaged number: which value of the entity line is replaced, counted from 1, and what is
    // put there.
    struct fault {
        int value;  // 9 next, 10 prev, 11 path, 12 block
        int number;
    };
    const std::string name = folder.path("LINKS.CAM");
    // The tables as a load sizes them.
    tempfolder::write(name, "VERSION 3.7 KORVANE SAVE FILE.  1 Feb 2006, 46372\r\n\"S\"\r\nSCALE & CENTRE\r\n1,0,0\r\nENTITIES\r\nEOF\r\n");
    load(name);
    // The capacities are read after a load, because the limits tested are those of the tables the
    // loader itself has sized.
    const int paths = core.DWG1.paths.capacity(), blocks = core.DWG1.blocks.capacity();
    // A block number the table holds, where it holds any.
    const int inblock = blocks >= 1 ? 1 : 0;
    // The first fault changes nothing and checks the undamaged ring. The last one, a previous link
    // of 0, is within range but still means that no row may lead into that one.
    std::vector<fault> faults = {{0, 0}, {9, -1}, {10, -2}, {12, -1}, {10, 0}};
    for (int rows : {5, 6}) {
        // The first number past the last row, for each of the two drawing sizes.
        for (int value : {9, 10}) faults.push_back({value, rows + 1});
    }
    // A capacity of 32767 leaves no larger number in 16 bits, so the fault is then left out.
    if (paths < 32767) faults.push_back({11, paths + 1});
    if (blocks < 32767) faults.push_back({12, blocks + 1});
    for (int rows : {5, 6}) {
        for (const fault& f : faults) {
            // A link fault made for one drawing size is skipped for the other. The number 6 is
            // outside a drawing of five rows but a proper link in one of six.
            if ((f.value == 9 || f.value == 10) && f.number > 0 && f.number != rows + 1) continue;
            // The damaged row is the first, one in the middle and the last.
            for (int at : {1, 3, rows}) {
                SCOPED_TRACE(testing::Message() << rows << " rows, value " << f.value << " of row " << at << " is " << f.number);
                std::string entities;
                for (int i = 1; i <= rows; ++i) {
                    int v[13] = {};
                    // Builds a closed ring. With 5 rows, row 5 leads to row 1, and the previous
                    // link of row 1 is (1 + 5 - 2) % 5 + 1 = 5.
                    v[9] = i % rows + 1;
                    v[10] = (i + rows - 2) % rows + 1;
                    v[11] = 1;
                    v[12] = inblock;
                    if (i == at && f.value != 0) v[f.value] = f.number;
                    entities += "1," + inttext(i) + ",0," + inttext(i + 1) + ",0,0,0,\"\"," + inttext(v[9]) + "," + inttext(v[10]) +
                                "," + inttext(v[11]) + "," + inttext(v[12]) + ",0,\"CUT\",0,0,1,0,100,0,0,0,0,0,0,0,0,0,0\r\n";
                }
                tempfolder::write(name, "VERSION 3.7 KORVANE SAVE FILE.  1 Feb 2006, 46372\r\n\"S\"\r\nSCALE & CENTRE\r\n1,0,0\r\n"
                                        "ENTITIES\r\n" + entities + "PATHS\r\n1,0\r\nKERF AND OPERATION\r\n-1,1\r\nBLOCKS\r\n\"B\",1," +
                                            inttext(rows) + ",0,0,0,0\r\nEOF\r\n");
                load(name);
                ASSERT_EQ(core.statusflag, 0);
                ASSERT_EQ(core.DWG1.NLS, rows);
                for (int i = 1; i <= rows; ++i) {
                    const entityrecord& e = core.DWG1.entities[i];
                    int next = i % rows + 1, prev = (i + rows - 2) % rows + 1, path = 1, block = inblock;
                    // A lost next link changes its own row only: the following row keeps its
                    // previous link.
                    if (i == at && f.value == 9) next = 0;
                    if (i == at && f.value == 10) prev = 0;
                    if (i == at && f.value == 11) path = 0;
                    if (i == at && f.value == 12) block = 0;
                    // The row before a row that lost its previous link no longer leads into it.
                    if (f.value == 10 && next == at) next = 0;
                    // If row 3 of 5 loses its previous link, row 2 must have a next link of 0 as
                    // well, while row 3 still leads to row 4.
                    EXPECT_EQ(e.next, next) << i;
                    EXPECT_EQ(e.prev, prev) << i;
                    EXPECT_EQ(e.path, path) << i;
                    EXPECT_EQ(e.block, block) << i;
                }
            }
        }
    }
}

// Value 13 of a text entity is its number in the STROKE TEXT section. The first entity has number
// 2 and gets the second line, and the third line is counted though no entity uses it.
TEST_F(CamFile, StrokeTextsFillNumberedTexts) {
    std::string name = folder.path("FONT.CAM");
    std::string text3 = "3,0,0,0,0,0,2,\"\",0,0,0,1,";
    tempfolder::write(name, "VERSION 3.7 KORVANE SAVE FILE.  1 Feb 2006, 46372\r\n\"F\"\r\nSCALE & CENTRE\r\n1,0,0\r\nENTITIES\r\n" +
                                text3 + "2\r\n" + text3 + "1\r\nPATHS\r\n0,0\r\nKERF AND OPERATION\r\nBLOCKS\r\nSTROKE TEXT\r\nFIRST\r\nSECOND\r\nTHIRD\r\nEOF\r\n");
    load(name);
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_EQ(core.DWG1.entities[1].text, "SECOND");
    EXPECT_EQ(core.DWG1.entities[2].text, "FIRST");
    EXPECT_EQ(exch.stroketexts, 3);
}

// Path 2 stays in the table without entities. Unlike a save with pathsequence, which closes the
// gap, this save keeps it, and the load then removes all paths and sets every path number to 0.
TEST_F(CamFile, UnusedPathNumbersAreAllRemoved) {
    makefixture(false);
    core.DWG1.entities[5].path = core.DWG1.entities[6].path = 0;
    std::string name = folder.path("GAP.CAM");
    save(name);
    headlessui().clearlog();
    load(name);
    EXPECT_EQ(core.DWG1.pathcount, 0);
    for (int i = 1; i <= core.DWG1.NLS; ++i) EXPECT_EQ(core.DWG1.entities[i].path, 0);
    EXPECT_TRUE(logged("Layer  2 defined but not used.  All processing layers removed."));

    headlessui().clearlog();
    // The quiet flag suppresses the message, not the removal. The load clears it, so it has to be
    // set for each call that needs it.
    pth.quietflag = 1;
    load(name);
    EXPECT_EQ(core.DWG1.pathcount, 0);
    EXPECT_FALSE(logged("defined but not used"));
    EXPECT_EQ(pth.quietflag, 0);
}

TEST_F(CamFile, ModeSixKeepsTheViewModeThreeTakesIt) {
    makefixture(false);
    std::string name = folder.path("VIEW.CAM");
    save(name);
    // Values different from those in the file, so that a view taken from the file can be told from
    // one that was kept.
    core.viewscale = 7;
    core.viewcentre = {1, 2};
    load(name, 6);
    EXPECT_EQ(core.viewscale, 7);
    load(name, 3);
    EXPECT_EQ(core.viewscale, 2.5f);
    EXPECT_EQ(core.viewcentre.x, 50);
}

TEST_F(CamFile, NamesOfASave) {
    makefixture(false);
    // With a .DXF name in exch.camfile the save takes its name from here and exchanges the
    // extension for .CAM. A name with another extension, such as PART.XYZ below, gets .CAM added
    // behind it.
    core.filenamereg = folder.path("JOB.DXF");
    exch.camfile = "ANY.DXF";
    int16_t mode = 5;
    camfileio(mode);
    EXPECT_TRUE(std::filesystem::exists(folder.path("JOB.CAM")));
    EXPECT_EQ(exch.camfile, "ANY.DXF");  // given back as it was

    exch.camfile = folder.path("PART.XYZ");
    // Set again before each call: camfileio takes the mode by reference and can change it.
    mode = 5;
    camfileio(mode);
    EXPECT_TRUE(std::filesystem::exists(folder.path("PART.XYZ.CAM")));

    headlessui().clearlog();
    exch.camfile = folder.path(".CAM");
    mode = 5;
    camfileio(mode);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(logged("Illegal file name"));
}

// A drawing not saved yet is proposed under its part name; a batch's "*" proposes no name.
TEST_F(CamFile, TheSaveDialogProposesThePartName) {
    const struct {
        const char* partname;
        const char* proposed;
    } cases[] = {{"LBRACKET", "[LBRACKET.CAM]"}, {"/jobs/FLANGE.CAM", "[FLANGE.CAM]"}, {"*", "[.CAM]"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.partname);
        makefixture(false);
        core.DWG1.partname = k.partname;
        exch.camfile.clear();
        core.workdir = folder.dir.string() + "/";
        headlessui().clearlog();
        // The dialog is cancelled once the proposal has been logged, so nothing is saved.
        headlessui().queue(Answer::cancel());
        int16_t mode = 1;
        camfileio(mode);
        EXPECT_TRUE(logged(std::string("SAVEFILE Save file ") + k.proposed)) << headlessui().log().front();
    }
}

TEST_F(CamFile, DecliningTheOverwriteAsksForTheNameAgain) {
    makefixture(false);
    std::string name = folder.path("KEEP.CAM");
    tempfolder::write(name, "old");
    exch.camfile = name;
    // The first answer declines the overwrite, the second cancels the new question for a name. The
    // mode returned as 1 shows that the save went back to asking.
    headlessui().queue({Answer::no(), Answer::cancel()});
    int16_t mode = 4;
    camfileio(mode);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(tempfolder::read(name), "old");
}

// A drawing fresh from initjobdefaults has no entities. The save must refuse before it creates a
// file.
TEST_F(CamFile, EmptyDrawingIsNotSaved) {
    initjobdefaults();
    save(folder.path("EMPTY.CAM"));
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(logged("No entities"));
    EXPECT_FALSE(std::filesystem::exists(folder.path("EMPTY.CAM")));
}

TEST_F(CamFile, FailedOpenAndSaveReportFailure) {
    load(folder.path("MISSING.CAM"));
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(logged("Does not exist"));

    load(folder.path(".HIDDEN"));
    EXPECT_EQ(core.statusflag, 1);

    // The target is a folder: the new file cannot be renamed into place.
    makefixture(false);
    std::filesystem::create_directories(folder.path("BUSY.CAM"));
    save(folder.path("BUSY.CAM"));
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path("BUSY.CAM")));
    int files = 0;
    // Adds one for each regular file. The folder BUSY.CAM does not count, so only a leftover of
    // the failed save could raise the sum.
    for (const auto& e : std::filesystem::directory_iterator(folder.dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 0);  // no temporary file left behind
}

TEST_F(CamFile, SavingReplacesTheFileWhole) {
    makefixture(false);
    std::string name = folder.path("REPLACE.CAM");
    // Filled with a letter that the saved drawing does not contain, so any remainder of the old
    // content would be found.
    tempfolder::write(name, std::string(100000, 'x'));
    save(name);
    ASSERT_EQ(core.statusflag, 0);
    std::string text = tempfolder::read(name);
    EXPECT_EQ(text.find('x'), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 5), "EOF\r\n");
}

TEST_F(CamFile, ClosingStepsClearTheOneCallFlags) {
    makefixture(false);
    // These five flags each hold for one call. If one stayed set, it would change the next load or
    // save.
    exch.noreplot = pth.quietflag = exch.noplaterecord = exch.fontloading = exch.pathsequence = 1;
    int16_t mode = 0;
    camfileio(mode);
    EXPECT_EQ(exch.noreplot + pth.quietflag + exch.noplaterecord + exch.fontloading + exch.pathsequence, 0);
}

// Every prefix of a good file, and a file with damaged lines, is read without a crash; the
// reader says what is wrong and touches no file.
TEST_F(CamFile, CorruptAndTruncatedFilesGiveAMessage) {
    bevel.bevelmode = 1;
    settings.weldprepmode = 1;
    makefixture(true);
    std::string good = folder.path("GOOD.CAM");
    save(good);
    const std::string text = tempfolder::read(good);
    std::string bad = folder.path("BAD.CAM");
    // Cuts the file after 1, 38, 75 and so on bytes, so the ends fall in different sections and at
    // different places in a line.
    for (std::size_t cut = 1; cut < text.size(); cut += 37) {
        std::string part = text.substr(0, cut);
        tempfolder::write(bad, part);
        headlessui().clearlog();
        load(bad);
        // The file counts as complete once EOF begins a line, even when its line end is cut off.
        bool complete = part.find("\r\nEOF") != std::string::npos;
        if (!complete) {
            EXPECT_EQ(core.statusflag, 1) << cut;
            // Which message appears depends on where the cut falls, so any one of the three will
            // do.
            EXPECT_TRUE(logged("Unexpected end of file") || logged("Error in KERF header") || logged("Not a CAM file")) << cut;
        }
        EXPECT_EQ(tempfolder::read(bad), part);
        EXPECT_EQ(tempfolder::read(good), text);
    }
    const std::string damaged[] = {
        "VERSION\r\n\"P\"\r\nSCALE & CENTRE\r\nx,y,z\r\nENTITIES\r\n99999,1e30,-1e30,nan,inf,,,,,32767,-32768,40000,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\r\n"
        "PATHS\r\n999999,7\r\nKERF AND OPERATION\r\n1,99,1,1,1,1,1,1,1\r\nBLOCKS\r\n\"B\",-5,99999,0,0\r\nDIMENSIONS\r\n70000,0,-9,0\r\nEOF\r\n",
        "VERSION 3.7\r\n\"P\"\r\nSCALE & CENTRE\r\n1,0,0\r\nENTITIES\r\n1,0,0,1,1,0,0\r\nPATHS\r\n1,1\r\nGARBAGE\r\n",
        "99999999\r\n1,2,3\r\n",
        "\x01\x02\xff\xfe\r\n\"\"\"\",,,\"\r\n",
        "",
    };
    for (const std::string& d : damaged) {
        tempfolder::write(bad, d);
        headlessui().clearlog();
        load(bad);
        EXPECT_EQ(tempfolder::read(bad), d);
        // Whatever the damaged text contained, the numbers left in the drawing must stay within
        // the tables, because other code uses them as indexes.
        for (int i = 1; i <= core.DWG1.NLS; ++i) {
            const entityrecord& e = core.DWG1.entities[i];
            EXPECT_GE(e.next, 0);
            EXPECT_LE(e.next, core.DWG1.NLS);
            EXPECT_LE(e.path, core.DWG1.paths.capacity());
        }
        EXPECT_LE(core.DWG1.pathcount, core.DWG1.paths.capacity());
    }
    // The second damaged text has GARBAGE where the KERF heading belongs. It is loaded again to
    // check the message, which quotes the line found.
    tempfolder::write(bad, damaged[1]);
    headlessui().clearlog();
    load(bad);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(logged("Error in KERF header..GARBAGE"));
}

TEST_F(CamFile, ModeFourWithoutANameAsksForOne) {
    makefixture(false);
    exch.camfile.clear();
    // Without a name the save turns to the dialog, and this is the answer it gets there.
    headlessui().queue(Answer::cancel());
    int16_t mode = 4;
    camfileio(mode);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(core.cancelflag, 1);
}

// KEEP.CAM in the test of a declined overwrite is asked about in the same mode 4. These two names
// are replaced directly, so no answer is queued.
TEST_F(CamFile, HandOverAndBackupNamesAreWrittenWithoutAQuestion) {
    makefixture(false);
    for (const char* file : {"CHAIN.CAM", "backup.cam"}) {
        std::string name = folder.path(file);
        tempfolder::write(name, "old");
        exch.camfile = name;
        int16_t mode = 4;
        camfileio(mode);
        EXPECT_EQ(core.statusflag, 0) << file;
        EXPECT_TRUE(headlessui().scriptempty());
        EXPECT_NE(tempfolder::read(name), "old") << file;
    }
}

TEST_F(CamFile, ANamedSaveKeepsTheCaseOfItsFolderAndName) {
    makefixture(false);
    const std::string name = folder.path("parts/Bracket-x2.cam");
    std::filesystem::create_directories(folder.path("parts"));
    exch.camfile = name;
    int16_t mode = 4;
    camfileio(mode);
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_TRUE(std::filesystem::exists(folder.path("parts/Bracket-x2.CAM"))) << "only the extension is the format's";
}

TEST_F(CamFile, PlateAndPartRecordRules) {
    std::string name = folder.path("PLATE.CAM");
    initjobdefaults();
    tempfolder::write(name, "VERSION 3.7 KORVANE SAVE FILE.  1 Feb 2006, 46372\r\nPLATE\r\n2000,1000,1,2000,1000\r\n\"0\",\"JOB\"\r\n"
                            "SCALE & CENTRE\r\n1,0,0\r\nENTITIES\r\n1,0,0,1,1,0,0\r\nPATHS\r\n0,0\r\nKERF AND OPERATION\r\nBLOCKS\r\nEOF\r\n");
    // Set beforehand, so that the 0 checked below shows that reading a plate record clears it.
    nest.irregular = 1;
    load(name);
    ASSERT_EQ(core.statusflag, 0);
    // The plate line has five values here and is taken. The one with four values in
    // ReadingRulesOfTheRecords is not.
    EXPECT_EQ(nest.curnest.platelength, 2000);
    EXPECT_EQ(nest.irregular, 0);
    EXPECT_EQ(core.DWG1.partname, "PLATE");  // from the file name; the record "0" is not taken
    // The job name goes with the refused part record, although "JOB" stands in the file.
    EXPECT_EQ(core.DWG1.job, "");
}
