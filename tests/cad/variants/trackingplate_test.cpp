// The CAD program started on a plate of the tracking database (`korvane QUORELL n`): the record
// loaded by its full entry number, the drawing written back on leaving exactly as the CAM writer
// makes it, and a record that another user changed meanwhile kept as theirs while the program
// stays with its drawing. The database is an SQLite file behind a data source of the test's own.
#include <filesystem>
#include <fstream>

#include "../../config/configfixture.h"
#include "../../nesting/odbcsources.h"
#include "cad/cad.h"
#include "cad/shell/cadmenus.h"
#include "cad/cadroutines.h"
#include "cad/shell/filemenu.h"
#include "cad/shell/mainmenu.h"
#include "cad/cadstate.h"
#include "config/programstate.h"
#include "core/core.h"
#include "core/corestate.h"
#include "exchange/camfile.h"
#include "exchange/exchangestate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/odbcsource.h"
#include "nesting/dialogs/platedb.h"
#include "ui/uistate.h"
#include "tests/support/neststates.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder of configuration files and a freshly built PLATESTABLE. The tests
// run the real program through start and leave, with queued answers in place of a user, then
// compare what the program did with the table as seen through direct, a connection the fixture
// opens for itself. Answers must be queued before leave, because the questions come up inside that
// call.
class TrackingPlate : public ConfigFolder {
protected:
    OdbcSource direct;

    static OdbcSourceFolder& sources() {
        // Built on first use and shared by all tests of the run, so the table outlives a single
        // test.
        static OdbcSourceFolder folder({"TRACKPLATES"});
        return folder;
    }

    void SetUp() override {
        ConfigFolder::SetUp();
        // The skip returns from SetUp at once, before direct is opened or the data source is put
        // in use. TearDown still runs after it.
        if (sources().driver.empty()) GTEST_SKIP() << "no SQLite ODBC driver on this system";
        ASSERT_FALSE(sources().dir.empty());
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT",
                                 "KORVANE_ENGLISH.TXT", "OSTREL.PTH", "FLANGE.CAM", "LBRACKET.CAM"})
            fs::copy_file(sourcefolder() + "/demo/" + name, root + name);
        sources().use();
        // Names the data source for the program, the same one direct opens below.
        write("QUORELL.DAT", "TRACKPLATES\r\n");
        ASSERT_TRUE(direct.open("TRACKPLATES", "", "")) << direct.error;
        // Rows left by an earlier test would otherwise still be in the shared database.
        ASSERT_TRUE(direct.execute("DROP TABLE IF EXISTS PLATESTABLE", {})) << direct.error;
        ASSERT_TRUE(direct.execute("CREATE TABLE PLATESTABLE (ENTRYNUMBER INTEGER, FILENAME TEXT, CAMFILE TEXT)", {})) << direct.error;
        // 70000 and 40000 past 16 bits; 4464 is what 70000 becomes in 16.
        store(4464, read("LBRACKET.CAM"));
        // As a signed 16-bit number 40000 would be -25536, so this entry catches a sign error
        // where 70000 catches lost high bits.
        store(40000, read("FLANGE.CAM"));
        store(70000, read("FLANGE.CAM"));
    }
    void TearDown() override {
        // After a skip there is nothing to close or restore, only the base folder to clean up.
        // Otherwise both database connections are closed before the source settings are put back.
        if (!IsSkipped()) {
            direct.close();
            closeplatedb();
            freshneststates();
            sources().restore();
        }
        ConfigFolder::TearDown();
    }
    void store(int entry, const std::string& cam) {
        ASSERT_TRUE(direct.execute("INSERT INTO PLATESTABLE VALUES (?, 'PLATE', ?)", {OdbcValue::whole(entry), OdbcValue::textof(cam)}))
            << direct.error;
    }
    // Reads through the test's own connection, so it shows what is in the table and not what the
    // program believes it wrote. EXPECT is used because ASSERT needs a function that returns void.
    std::string storedcam(int entry) {
        std::string text;
        bool found = false;
        EXPECT_TRUE(direct.firstvalue("SELECT CAMFILE FROM PLATESTABLE WHERE ENTRYNUMBER = ?", {OdbcValue::whole(entry)}, text, found))
            << direct.error;
        return text;
    }
    void start(const std::string& words) {
        // The reset comes first, so that the home folder and command line set after it are what
        // Main finds.
        resetprogramstate();
        headlessui().reset();
        core.homedir = root;
        cad.commandline = words;
        Main();
    }
    static void leave() {
        // Leaving is taken as the last entry of the first menu, so the index follows the menu's
        // length.
        int16_t m = 1, i = static_cast<int16_t>(cadfilemenucount());
        runcommand(m, i);
    }
    // The drawing as the CAM writer puts it into a plate record.
    static std::string camtextnow() {
        // camsavetext leaves its result in exch.camtext. The old text is put back so that working
        // out the expected record does not disturb the state the program will leave with.
        const std::string kept = exch.camtext;
        EXPECT_TRUE(camsavetext("PLATE" + std::to_string(cad.plateentry)));
        std::string text = exch.camtext;
        exch.camtext = kept;
        return text;
    }
};

TEST_F(TrackingPlate, EntriesPastSixteenBitsAreLoadedAndWrittenBackWhole) {
    for (int entry : {40000, 70000}) {
        SCOPED_TRACE(entry);
        // The record a 16-bit entry number would hit for 70000 (70000 - 65536 = 4464). It must be
        // the same after the write.
        const std::string decoy = storedcam(4464);
        start("QUORELL " + std::to_string(entry));
        ASSERT_EQ(cad.programend, 0) << headlessui().log().back();
        EXPECT_EQ(cad.plateentry, entry);
        EXPECT_EQ(core.DWG1.partname, "FLANGE") << "the record asked for, not the one of its low 16 bits";
        // Without an edit, a write that never happened could look like a correct one.
        core.DWG1.entities[1].x1 += 5;
        // Taken after the edit and before leaving, so it describes the drawing that is about to be
        // written.
        const std::string expected = camtextnow();
        headlessui().queue(Answer::yes());
        leave();
        EXPECT_EQ(cad.programend, 1);
        EXPECT_EQ(headlessui().clipboardtext(), "QUORELL UPDATE");
        EXPECT_TRUE(headlessui().logged("Update record  " + std::to_string(entry) + "?"));
        EXPECT_EQ(storedcam(entry), expected) << "exactly the new text, nothing added to the old";
        EXPECT_EQ(storedcam(4464), decoy);
    }
}

TEST_F(TrackingPlate, ARecordChangedMeanwhileIsKeptAndTheProgramStays) {
    start("QUORELL 40000");
    ASSERT_EQ(cad.programend, 0);
    core.DWG1.entities[1].x1 += 5;
    const int16_t count = core.DWG1.NLS;
    // Another user stores a new outline while this drawing is open.
    const std::string theirs = read("LBRACKET.CAM");
    // The program loaded FLANGE.CAM, so the stored text no longer matches what it read at the
    // start.
    ASSERT_TRUE(direct.execute("UPDATE PLATESTABLE SET CAMFILE = ? WHERE ENTRYNUMBER = 40000", {OdbcValue::textof(theirs)}));
    headlessui().queue(Answer::yes());
    leave();
    EXPECT_EQ(cad.programend, 0) << "the drawing is not lost";
    EXPECT_EQ(core.DWG1.NLS, count);
    EXPECT_TRUE(headlessui().logged("Plate 40000 was changed by another user since it was loaded: not updated"));
    EXPECT_EQ(storedcam(40000), theirs);
    EXPECT_EQ(cad.trackingopen, 1) << "the record can still be written once the user has decided";
    // Leaving without updating hands back as usual.
    headlessui().queue(Answer::no());
    leave();
    EXPECT_EQ(cad.programend, 1);
    EXPECT_EQ(headlessui().clipboardtext(), "QUORELL RESUME");
    EXPECT_EQ(storedcam(40000), theirs);
}

// Unlike a changed record, a deleted one leaves no row for the update to match. That must count as
// a failure too, with the drawing still in memory.
TEST_F(TrackingPlate, AWriteBackThatFailsKeepsTheProgram) {
    start("QUORELL 40000");
    ASSERT_EQ(cad.programend, 0);
    const std::string before = storedcam(40000);
    // The record goes while the drawing is open.
    ASSERT_TRUE(direct.execute("DELETE FROM PLATESTABLE WHERE ENTRYNUMBER = 40000", {}));
    headlessui().queue(Answer::yes());
    leave();
    EXPECT_EQ(cad.programend, 0);
    EXPECT_GT(core.DWG1.NLS, 0);
    EXPECT_TRUE(headlessui().logged("Plate record not updated"));
}

TEST_F(TrackingPlate, BadRecordsAndConfigurationsEndTheStartWithoutADrawing) {
    ASSERT_TRUE(direct.execute("INSERT INTO PLATESTABLE VALUES (500, 'TEXT', 'not a drawing at all')", {}));
    // Written as plain SQL because store always binds a text and cannot put a NULL in the column.
    ASSERT_TRUE(direct.execute("INSERT INTO PLATESTABLE VALUES (501, 'NULL', NULL)", {}));
    const struct {
        const char* what;
        const char* words;
        // A std::string with an explicit length, since one case holds a NUL byte: 5 + 1 + 6 + 1 +
        // 2 = 15 bytes, where a plain C string would end after TRACK. In the last case the
        // semicolon would begin a further setting in an ODBC connection string.
        std::string config;
    } cases[] = {
        {"CAMFILE no CAM text", "QUORELL 500", "TRACKPLATES\r\n"},
        {"CAMFILE null", "QUORELL 501", "TRACKPLATES\r\n"},
        {"binary configuration", "QUORELL 40000", std::string("TRACK\0PLATES\x01\r\n", 15)},
        {"settings in the source name", "QUORELL 40000", "TRACKPLATES;Database=/tmp/x.db\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write("QUORELL.DAT", c.config);
        start(c.words);
        EXPECT_EQ(cad.programend, 1);
        // programend is 1 after an ordinary leave as well, so the exit status is checked too.
        EXPECT_EQ(cad.exitstatus, 1);
        EXPECT_EQ(core.DWG1.NLS, 0);
        EXPECT_TRUE(headlessui().logged("not loaded"));
        EXPECT_EQ(cad.trackingopen, 0);
        // A refused start must not rewrite the configuration, odd bytes included.
        EXPECT_EQ(read("QUORELL.DAT"), c.config);
    }
}

TEST_F(TrackingPlate, APlateNumberThatIsNoNumberIsSaidAndFails) {
    // 12AB begins with digits, so a parser that stops at the first letter would accept it as 12.
    for (const char* words : {"QUORELL abc", "QUORELL 12AB", "QUORELL -5"}) {
        SCOPED_TRACE(words);
        resetprogramstate();
        headlessui().reset();
        cad.commandline = words;
        // A value none of the words could yield, so finding 77 afterwards shows the number was
        // left alone.
        cad.platenumber = 77;
        core.statusflag = 0;
        // Called directly, without Main, to look at the parsing of the words alone.
        commandwords();
        EXPECT_EQ(core.statusflag, 1);
        EXPECT_NE(nctools.chainmode, 3);
        EXPECT_EQ(cad.platenumber, 77);
        EXPECT_TRUE(headlessui().logged("Not a plate number: "));
    }
}

}  // namespace
}  // namespace cnc
