// The nesting program's start-up in a scratch program folder: the default plate, the
// separations, the version text, the configuration-dependent menu states and the plate menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "../../config/configfixture.h"
#include "nesting/dialogs/odbcsource.h"
#include "nesting/dialogs/platedb.h"
#include "../odbcsources.h"
#include "nesting/plates/nestedit.h"
#include "nesting/engine/nestrun.h"
#include "nesting/engine/enginestate.h"
#include "core/drawing.h"
#include "nesting/shell/neststartup.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "nesting/view/viewstate.h"
#include "nesting/shell/shellstate.h"
#include "config/settings.h"
#include "tests/support/neststates.h"

namespace cnc {
namespace {

// Runs the start-up, or single steps of it such as nestentry() and setplatemenu(), in a scratch
// folder and checks the global state it leaves. A test writes the configuration files and sets the
// sizes first, because startnestprogram() reads them and comes back only after its main loop has
// ended. By then the menus are unloaded, so whatever exists only during the run has to be captured
// through a queued answer. The information panel tests skip the start-up: they fill the current
// nest, call shownestinfo() and read the caption. Every test ends by resetting the nest states,
// since these outlive the fixture.
class NestStartup : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        // No drawing window: acknowledged messages do not wait for a key.
        gfx.PLOTAREA.enabled = false;
    }
    void TearDown() override {
        freshneststates();
        ConfigFolder::TearDown();
    }
    // Menu and item count from 1, as in the pairs posted by a click. The lookup has no range
    // check, so it belongs in code that runs while the menus are loaded.
    bool enabled(int menu, int item) const {
        return nest.mainmenus[static_cast<std::size_t>(menu)][static_cast<std::size_t>(item)].enabled;
    }
};

TEST_F(NestStartup, MissingPlateSizeTakesTheDefaultPlateOfTheUnits) {
    struct row {
        int16_t inch;
        float length, width;
        float wantlength, wantwidth;
        bool replaced;
    };
    // One missing side replaces both: 2500 x 0 becomes 3000 x 2000 and the given length is
    // dropped. The inch defaults are held in millimetres, 72 x 25.4 = 1828.8 and 36 x 25.4 =
    // 914.4.
    const row rows[] = {
        {0, 0, 0, 3000, 2000, true},
        {1, 0, 0, 1828.8f, 914.4f, true},
        {0, 2500, 0, 3000, 2000, true},   // either side below the tolerance counts
        {0, -5, 1000, 3000, 2000, true},  // a negative size too
        {0, 2500, 1250, 2500, 1250, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.inch << " " << r.length << " x " << r.width);
        freshneststates();
        // The previous start's state file and NEST.DAT would bring its plate back.
        std::filesystem::remove(core.homedir + "LUMETRA.TMP");
        std::filesystem::remove(core.homedir + "NEST.DAT");
        // The first number after UNITS is the inch flag of the row; it decides which default plate
        // is expected.
        write("SETUP.DAT", r.inch ? "UNITS,1,1,1,1,0\r\n" : "UNITS,0,0,1,1,0\r\n");
        settings.platelength = r.length;
        settings.platewidth = r.width;
        startnestprogram();
        EXPECT_NEAR(settings.platelength, r.wantlength, 0.01f);
        EXPECT_NEAR(settings.platewidth, r.wantwidth, 0.01f);
        // A default plate must also become the one job plate, with the same size. For a given size
        // only the settings are checked.
        if (r.replaced) {
            EXPECT_EQ(nestshell.jobplatecount, 1);
            EXPECT_NEAR(nest.jobplatelength, r.wantlength, 0.01f);
            EXPECT_NEAR(nest.jobplatewidth, r.wantwidth, 0.01f);
        }
        EXPECT_EQ(core.nestmode, 0) << "the main loop has ended";
    }
}

TEST_F(NestStartup, MissingSeparationsTakeTheDefaultsOfTheUnits) {
    struct row {
        int16_t inch;
        float part, plate, wantpart, wantplate;
    };
    // The two separations fall back differently. A missing part separation takes the default 10
    // even when the plate separation is 5, but a missing plate separation takes the part
    // separation, 3 in the last row. The inch default is half an inch, 0.5 x 25.4 = 12.7.
    const row rows[] = {
        {0, 0, 0, 10, 10},
        {1, 0, 0, 12.7f, 12.7f},
        {0, 0, 5, 10, 5},
        {0, 3, 0, 3, 3},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.inch << " " << r.part << " " << r.plate);
        settings.inchinput = r.inch;
        // nestentry() is called directly, without the start-up that reads SETUP.DAT, so the unit
        // flag and its factor are set together by hand.
        settings.unitfactor = r.inch ? 25.4f : 1.0f;
        settings.parttopart = r.part;
        settings.parttoplate = r.plate;
        nest.jobplatelength = 3000, nest.jobplatewidth = 2000;
        nestentry();
        EXPECT_NEAR(settings.parttopart, r.wantpart, 0.001f);
        EXPECT_NEAR(settings.parttoplate, r.wantplate, 0.001f);
    }
}

TEST_F(NestStartup, VersionTextHasASignBlankBeforeEachNumber) {
    versionnumbers(7, 0);
    // The blank before each number is the place where a minus sign would stand: " 7", the point
    // and " 0" make five characters.
    EXPECT_EQ(nest.versiontext, " 7. 0");
    nestentry();
    EXPECT_EQ(nest.versiontext, " 7. 0");
    // nestentry() writes the text a second time; the length of 5 shows that it replaces the text
    // and does not append to it.
    EXPECT_EQ(nest.versiontext.size(), 5u);
}

TEST_F(NestStartup, ConfigurationDependentItemsStartDisabled) {
    // The menus are read while the loop waits: leaving nesting unloads them.
    std::vector<bool> items;
    write("SETUP.DAT", "UNITS,0,0,1,1,0\r\n");
    // The callback runs when the loop waits for input, the moment at which the menus are loaded,
    // and copies the four flags out for the checks after the return.
    headlessui().queue(Answer::inwait([&] { items = {enabled(2, 5), enabled(2, 6), enabled(2, 7), enabled(7, 6)}; }));
    startnestprogram();
    // If the loop never waited, the vector would be empty and the indexed reads below would be out
    // of bounds, so the test stops here.
    ASSERT_EQ(items.size(), 4u) << "the loop waited";
    // Save Nest and Retrieve Nest, disabled at start-up without interactive nesting, are
    // enabled again when the nest window's menus follow the workflow state.
    EXPECT_TRUE(items[0]);
    EXPECT_TRUE(items[1]);
    EXPECT_FALSE(items[2]);
    EXPECT_FALSE(items[3]) << "no machine list";
    // Size 2 is the unused slot 0 plus the single item an unload leaves, which is why the flags
    // could not be read at this point.
    EXPECT_LE(nest.mainmenus[2].size(), 2u) << "unloaded on the way out";
    EXPECT_EQ(nestshell.processnames[1], "Cutting");
    EXPECT_EQ(nestshell.processnames[7], "Movement at feedrate");
    EXPECT_EQ(settings.pencolours[16], 0);
    EXPECT_EQ(core.indexreg, 16);
}

TEST_F(NestStartup, MoveFirstRapidFollowsThePlateKind) {
    // The second 0 matters: it shows that the item is switched off again after an irregular plate,
    // and not merely off at the beginning.
    for (int16_t irregular : {0, 1, 0}) {
        nest.irregular = irregular;
        setplatemenu();
        EXPECT_EQ(enabled(4, 17), irregular == 1);
        EXPECT_EQ(viewroom.platemenuflag, irregular);
    }
}

TEST_F(NestStartup, StartDefaultsKeepOneTorchAndWriteNoHalfPlate) {
    nest.curnest.ntorches = 3;
    nest.torchpitchy = 400;
    // Count and pitch have to be reset together; the pitch of 400 belongs to the three torches
    // that are gone afterwards.
    resettorches();
    EXPECT_EQ(nest.curnest.ntorches, 1);
    EXPECT_EQ(nest.torchpitchy, 0);
    // The missing width reaches the job plate as 0: no default size is filled in at this step.
    nest.curnest.platelength = 3000, nest.curnest.platewidth = 0;
    savenestdefaults();
    EXPECT_EQ(nest.jobplatelength, 3000);
    EXPECT_EQ(nest.jobplatewidth, 0);
}

TEST_F(NestStartup, OneTorchLeavesTheNestViewUntouched) {
    // The lambda below captures nothing, so its counter needs static storage. It is cleared
    // separately because a static keeps its value when the test is repeated in the same process.
    static int requests;
    requests = 0;
    gfx.giotap = [] { ++requests; };
    nest.curnest.ntorches = 1;
    redrawnestview();
    // Taken off before the check, so that drawing in later tests does not call into this one.
    gfx.giotap = nullptr;
    EXPECT_EQ(requests, 0);
}

// The panel without placements: which plate lines show for the plate's size, areas, trim line
// and torches.
TEST_F(NestStartup, InformationPanelPlateLines) {
    struct row {
        float length, width, platearea, usedarea;
        int16_t trim, torches;
        const char* used;         // the Used line, nullptr when absent
        const char* utilisation;  // the Utilization line, nullptr when absent
        bool size;
    };
    // Used is partsarea over areacut times the torches: 3e6 / 6e6 is 50%, and 100% with two
    // torches. The Utilization line needs a trim type and a plate rectangle; in the second row the
    // area of 3e6 is half of 3000 x 2000 = 6e6. With no area at all both lines are absent, as
    // there is nothing to divide by.
    const row rows[] = {
        {3000, 2000, 6e6f, 3e6f, 0, 1, "Used  50%", nullptr, true},
        {3000, 2000, 3e6f, 1.5e6f, 2, 1, "Used  50%", "Utilization50%", true},
        {3000, 2000, 6e6f, 3e6f, 0, 2, "Used  100%", nullptr, true},
        {3000, 0, 6e6f, 3e6f, 2, 1, "Used  50%", nullptr, false},  // no plate rectangle: no share of it
        {3000, 2000, 0, 0, 2, 1, nullptr, nullptr, true},
    };
    core.nestmode = 1;
    nctools.shownestlabel = 1;
    core.viewscale = 2.5f;
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.length << " x " << r.width << " trim " << r.trim << " torches " << r.torches);
        nest.curnest.platelength = r.length, nest.curnest.platewidth = r.width;
        nest.curnest.areacut = r.platearea, nest.curnest.partsarea = r.usedarea;
        nest.trimsettings.trimtype = r.trim;
        nest.curnest.ntorches = r.torches;
        shownestinfo();
        const std::string& panel = gfx.PLOTAREA.nestlabel.caption;
        EXPECT_TRUE(gfx.PLOTAREA.nestlabel.visible);
        // rfind with position 0 can match only at the very start, so this checks that the scale is
        // the first line of the panel.
        EXPECT_EQ(panel.rfind("Scale 2.5\r\n", 0), 0u) << panel;
        EXPECT_EQ(panel.find("Name"), std::string::npos);
        EXPECT_EQ(panel.find("Rapid"), std::string::npos);
        EXPECT_EQ(panel.find("Plate Size  3000x2000 mm\r\n") != std::string::npos, r.size) << panel;
        // The line end is part of the search text, so nothing may follow the percentage on its
        // line.
        if (r.used) EXPECT_NE(panel.find(std::string(r.used) + "\r\n"), std::string::npos) << panel;
        else EXPECT_EQ(panel.find("Used"), std::string::npos) << panel;
        if (r.utilisation) EXPECT_NE(panel.find(std::string(r.utilisation) + "\r\n"), std::string::npos) << panel;
        else EXPECT_EQ(panel.find("Utilization"), std::string::npos) << panel;
        // The stored figure leaves out the torches: it is 50 even in the row whose text says 100%.
        // The row without an area has no ratio to check.
        if (r.platearea > 0) {
            EXPECT_NEAR(nest.curnest.utilization, 50, 0.001f);
        }
    }
}

// The placement lines: the counts of the part and cut order lines keep the sign blank of a
// number text.
TEST_F(NestStartup, InformationPanelPlacementLinesKeepTheNumbersBlanks) {
    core.nestmode = 1;
    nctools.shownestlabel = 1;
    // The placement arrays must have their size before the loop below writes entries 1 to 12.
    sizenestarrays();
    nestplacementarrays& a = core.nestarrays;
    a.nplaced = 12;
    // The cut order runs backwards, 12 for the first placement and 1 for the last. The current
    // placement 3 thus has order 13 - 3 = 10, which cannot be confused with its own number in the
    // panel.
    for (int k = 1; k <= 12; ++k) a.partno[k] = 1, a.cutorder[k] = static_cast<int16_t>(13 - k);
    nest.curnest.curpart = 3;
    eng.partcount = 1;
    shownestinfo();
    const std::string& panel = gfx.PLOTAREA.nestlabel.caption;
    EXPECT_NE(panel.find("\r\nCut Sequence 10/ 12\r\n"), std::string::npos) << panel;
    // Two blanks before the last 1: one belongs to the words, the other is the sign place of the
    // number.
    EXPECT_NE(panel.find("CutList Part  # 1 of  1\r\n"), std::string::npos) << panel;
}

TEST_F(NestStartup, InformationPanelStaysHiddenWhenSwitchedOff) {
    core.nestmode = 1;
    nctools.shownestlabel = 0;
    // Hidden beforehand, so the call must not turn the label on. The empty caption then shows that
    // no text was assigned either.
    gfx.PLOTAREA.nestlabel.visible = false;
    shownestinfo();
    EXPECT_FALSE(gfx.PLOTAREA.nestlabel.visible);
    EXPECT_TRUE(gfx.PLOTAREA.nestlabel.caption.empty());
}

TEST_F(NestStartup, EmptyPlateTableSwitchesThePlateDatabaseOff) {
    static OdbcSourceFolder folder({"STOCKPLATES"});
    if (folder.driver.empty()) GTEST_SKIP() << "no SQLite ODBC driver on this system";
    folder.use();
    {
        // The connection lives only in this block, so it is gone before the start-up opens the
        // plate database itself.
        OdbcSource db;
        ASSERT_TRUE(db.open("STOCKPLATES", "", "")) << db.error;
        // The drops let the test run again on a database left from an earlier run. General
        // receives a row while PLATESTABLE stays empty, so the start-up finds both tables and
        // fails only for want of plates.
        for (const char* t : {"DROP TABLE IF EXISTS PLATESTABLE", "DROP TABLE IF EXISTS General",
                              "CREATE TABLE PLATESTABLE (ENTRYNUMBER INTEGER, FILENAME TEXT, ACTIVE TEXT)",
                              "CREATE TABLE General (Units INTEGER)", "INSERT INTO General VALUES (0)"})
            ASSERT_TRUE(db.execute(t, {})) << t << ": " << db.error;
    }
    write("QUORELL.DAT", "STOCKPLATES\r\n");
    startnestprogram();
    // The program's own connection is closed before restore() takes the data source folder away
    // from under it.
    closeplatedb();
    folder.restore();
    // The built-in name, not the configured data source.
    EXPECT_TRUE(headlessui().logged("No plates in database PLATESDB"));
    // An empty table is no reason to stop: the start-up reports it and goes on with the database
    // mode at 0.
    EXPECT_EQ(settings.platedbmode, 0);
}

}  // namespace
}  // namespace cnc
