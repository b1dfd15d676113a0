// Save Nest, the backup before NC output and Retrieve Nest on a nest of three plates.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <string>
#include <vector>

#include "../nestlayoutfixture.h"
#include "nesting/output/nestoutput.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "paths/pathsstate.h"
#include "nesting/output/outputstate.h"

namespace cnc {
namespace {

// Runs the save, backup and retrieve commands, and the pathing that follows nesting, against real
// files in root. Each test builds on nested(), which leaves three filled plates in the shared nest
// and core state. Dialog answers are queued before a command runs, in the order it asks for them,
// and the headless log then shows which questions came up. The checks cover the files on disk as
// well as what a command has to hand back unchanged, such as the shown plate, the file names and
// the flags.
class Save : public Layout {
protected:
    // The three plates with plate 1 named JOB7 and plate 3 shown.
    void nested() {
        threeplates();
        nest.curplate = 1;
        selectplate();
        nest.nestnames.nestjobname = "JOB7";
        // The job name is set while plate 1 is shown and stored with it before plate 3 is
        // selected; without this step the name would not be kept with plate 1.
        storeplate();
        nest.curplate = 3;
        selectplate();
        // With both file names empty, the save has to build the name it offers from the job name
        // of plate 1, although plate 3 is shown.
        nest.nestfilename.clear();
        nest.cutlistname.clear();
    }
    // The cut-list value of the first plate record of a layout.
    static std::string cutlistvalue(const std::string& layout) {
        // The value is the text between the first two quotes of the second line. A layout with
        // fewer than two lines, or without a quoted text there, gives an empty string.
        const std::vector<std::string> l = lines(readtext(layout));
        if (l.size() < 2) return std::string();
        const std::size_t a = l[1].find('"'), b = l[1].find('"', a + 1);
        return a == std::string::npos || b == std::string::npos ? std::string() : l[1].substr(a + 1, b - a - 1);
    }
};

TEST_F(Save, TheLayoutAndItsCutListAreWrittenSideBySide) {
    nested();
    const std::string keptdir = core.workdir;
    // The mask and the working folder are shared state that the save must hand back; a mask unlike
    // that of a layout makes a leftover change show.
    uis.filemask = "*.DXF";
    headlessui().queue(Answer::ok());
    savenest();
    EXPECT_TRUE(headlessui().logged("SAVEFILE Save Nest file [JOB7.NST]"));
    EXPECT_TRUE(fs::exists(root + "JOB7.NST"));
    EXPECT_TRUE(fs::exists(root + "JOB7.LST"));
    EXPECT_EQ(cutlistvalue(root + "JOB7.NST"), root + "JOB7.LST");
    EXPECT_EQ(nest.curplate, 3) << "the plate shown before is shown again";
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(core.workdir, keptdir);
    EXPECT_EQ(uis.filemask, "*.DXF");
}

TEST_F(Save, AnotherExtensionSavesUnderTheSameBaseName) {
    nested();
    // The typed extension is replaced, not extended: OTHER.TXT gives OTHER.NST and OTHER.LST, and
    // the layout must point to the list of the new name.
    headlessui().queue(Answer::withtext(root + "OTHER.TXT"));
    savenest();
    EXPECT_TRUE(fs::exists(root + "OTHER.NST"));
    EXPECT_TRUE(fs::exists(root + "OTHER.LST"));
    EXPECT_FALSE(fs::exists(root + "OTHER.TXT"));
    EXPECT_EQ(cutlistvalue(root + "OTHER.NST"), root + "OTHER.LST");
}

TEST_F(Save, NothingIsWrittenWhenThePlateShownIsEmptyOrTheNameIsRefused) {
    nested();
    // Plate 4 is new and empty and becomes the shown plate, so the save stops even though plates 1
    // to 3 hold parts.
    startplate(4, 1000, 500);
    headlessui().queue(Answer::ok());
    savenest();
    EXPECT_TRUE(headlessui().logged("No parts nested"));
    EXPECT_FALSE(fs::exists(root + "JOB7.NST"));
    EXPECT_EQ(core.statusflag, 0);

    nested();
    std::ofstream(root + "JOB7.NST", std::ios::binary) << "kept";
    // Ok takes the offered JOB7.NST, which now exists, and No refuses to overwrite it. The cut
    // list must stay unwritten too, or it would stand beside a layout it does not belong to.
    headlessui().queue({Answer::ok(), Answer::no()});
    savenest();
    EXPECT_TRUE(headlessui().logged("exists.  Overwrite"));
    EXPECT_EQ(readtext(root + "JOB7.NST"), "kept");
    EXPECT_FALSE(fs::exists(root + "JOB7.LST"));

    headlessui().queue(Answer::cancel());
    savenest();
    EXPECT_FALSE(fs::exists(root + "JOB7.LST"));
    EXPECT_EQ(core.statusflag, 0);
}

TEST_F(Save, ALayoutThatCannotBeWrittenIsReportedAndGetsNoCutList) {
    nested();
    fs::create_directories(root + "DIR.NST");  // a folder stands where the file would go
    headlessui().queue(Answer::withtext(root + "DIR.NST"));
    savenest();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(headlessui().logged("Nest not saved"));
    EXPECT_FALSE(fs::exists(root + "DIR.LST"));
}

TEST_F(Save, TheBackupWritesItsThreeFilesWithoutAsking) {
    nested();
    nest.cutlistname = root + "JOB7.LST";
    nest.nestfilename = root + "JOB7.NST";
    std::ofstream(root + "BACKUP.NST", std::ios::binary) << "older backup";
    backupbeforeoutput();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_FALSE(headlessui().logged("Overwrite"));
    EXPECT_TRUE(headlessui().logged("Backup nest"));
    for (const char* f : {"BACKUP.LST", "BACKUP.NST", "BACKUP.PTH"}) EXPECT_TRUE(fs::exists(root + f)) << f;
    // rfind from position 0 can match only at the very start, so this is a prefix test; it also
    // shows that the older backup was replaced.
    EXPECT_EQ(readtext(root + "BACKUP.NST").rfind("\"NST LAYOUT", 0), 0u);
    EXPECT_EQ(cutlistvalue(root + "BACKUP.NST"), root + "BACKUP.LST");
    // The BACKUP names serve only for the writing. Left in nest, they would take the place of the
    // names the user is working under.
    EXPECT_EQ(nest.cutlistname, root + "JOB7.LST");
    EXPECT_EQ(nest.nestfilename, root + "JOB7.NST");
    EXPECT_EQ(nest.curplate, 3);
}

TEST_F(Save, ARemovableDiscSendsTheBackupHome) {
    nested();
    core.workdir = root + "A:/";
    core.homedir = root + "home/";
    settings.machinecount = 0;
    fs::create_directories(core.workdir);
    fs::create_directories(core.homedir);
    backupbeforeoutput();
    EXPECT_EQ(core.statusflag, 0);
    for (const char* f : {"BACKUP.LST", "BACKUP.NST", "BACKUP.PTH"}) {
        EXPECT_TRUE(fs::exists(core.homedir + f)) << f;
        EXPECT_FALSE(fs::exists(core.workdir + f)) << f;
    }
}

TEST_F(Save, AFailedBackupStopsTheOutput) {
    // The cases fix the order list, layout, paths, where a failure stops what follows: a blocked
    // BACKUP.LST means no layout and no paths, a blocked BACKUP.NST no paths.
    struct failure {
        const char* blocked;
        std::vector<const char*> absent;
    } cases[] = {
        {"BACKUP.LST", {"BACKUP.NST", "BACKUP.PTH"}},
        {"BACKUP.NST", {"BACKUP.PTH"}},
    };
    for (const failure& c : cases) {
        nested();
        // remove_all takes files and folders alike, so it also clears the folder that blocked the
        // case before; a leftover would upset the absence checks.
        for (const char* f : {"BACKUP.LST", "BACKUP.NST", "BACKUP.PTH"}) fs::remove_all(root + f);
        fs::create_directories(root + c.blocked);
        backupbeforeoutput();
        EXPECT_EQ(core.statusflag, 1) << c.blocked;
        EXPECT_EQ(core.cancelflag, 0) << c.blocked;
        for (const char* f : c.absent) EXPECT_FALSE(fs::exists(root + f)) << c.blocked << ": " << f;
    }
    nested();
    startplate(4, 1000, 500);
    for (const char* f : {"BACKUP.LST", "BACKUP.NST", "BACKUP.PTH"}) fs::remove_all(root + f);
    backupbeforeoutput();
    EXPECT_FALSE(fs::exists(root + "BACKUP.LST")) << "an empty plate gives no backup";
}

TEST_F(Save, ARetrievedLayoutIsOfferedForAcceptance) {
    nested();
    nest.nestfilename = root + "JOB7.NST";
    nest.cutlistname = root + "JOB7.LST";
    savenestfile();
    ASSERT_EQ(core.statusflag, 0);
    const std::vector<platecontent> before = contents();

    cleared();
    // The part list is empty after cleared(), so no discard question comes first: the name answers
    // the file chooser and Yes the acceptance.
    headlessui().queue({Answer::withtext(root + "JOB7.NST"), Answer::yes()});
    retrievenest();
    EXPECT_TRUE(headlessui().logged("Accept"));
    EXPECT_EQ(nest.nplates, 3);
    EXPECT_EQ(core.cancelflag, 0);
    const std::vector<platecontent> after = contents();
    ASSERT_EQ(after.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(after[k].parts.size(), before[k].parts.size()) << k;

    // Rejected, the part list is emptied and the command asks again; a second discard question
    // comes only with a part list.
    headlessui().clearlog();
    // In order: discard the present parts, choose the layout, reject it, then cancel the chooser
    // that comes up again.
    headlessui().queue({Answer::yes(), Answer::withtext(root + "JOB7.NST"), Answer::no(), Answer::cancel()});
    retrievenest();
    EXPECT_EQ(eng.partcount, 0);
    EXPECT_TRUE(headlessui().logged("Discard current file data"));
    int chooser = 0;
    // The comparison counts as 0 or 1, so this adds up the entries that begin with the chooser's
    // title.
    for (const std::string& l : headlessui().log()) chooser += l.rfind("OPENFILE Nest layout file", 0) == 0;
    EXPECT_EQ(chooser, 2);

    // A layout that fails to read is rejected without the question.
    std::ofstream(root + "BAD.NST", std::ios::binary) << "not a layout\r\n";
    headlessui().clearlog();
    headlessui().queue({Answer::withtext(root + "BAD.NST"), Answer::cancel()});
    retrievenest();
    EXPECT_FALSE(headlessui().logged("Accept"));
    EXPECT_EQ(eng.partcount, 0);
}

// Pathing after nesting cancelled on plate 2: plate 1, already pathed and frozen, gets its
// drawing back, and no plate keeps paths or a freeze; nothing is written.
TEST_F(Save, PathingCancelledOnPlateTwoLeavesNoPathsOrFrozenPlate) {
    nested();
    nest.nestnames.nestjobname = "JOB7";
    settings.addentrymode = 2;
    settings.inputfiletype = 1;
    settings.collisioncheck = 0;
    settings.outputfiletype = 0;
    nc.processcount = 1;
    nc.processclass[1] = 2;
    nc.processname[1] = "PLASMA";
    pth.selectedcount = 1;
    pth.selectedprocesses[1] = 1;
    for (int p = 1; p <= eng.partcount; ++p) nest.parttable.nreq[static_cast<std::size_t>(p)] = 10;
    // No plate has paths beforehand, so the zero counts at the end mean that plate 1 was put back.
    for (int k = 1; k <= nest.nplates; ++k) ASSERT_EQ(nest.platedrawings[static_cast<std::size_t>(k)].pathcount, 0) << k;
    const std::vector<std::string> before = [&] {
        std::vector<std::string> names;
        for (const auto& f : std::filesystem::directory_iterator(root)) names.push_back(f.path().filename().string());
        // The order of a directory iteration is unspecified; without sorting, equal folders could
        // compare as different.
        std::sort(names.begin(), names.end());
        return names;
    }();
    // Static storage lets the lambda use the variable without a capture. The initial value is set
    // only once, hence the assignment that follows for a repeated run.
    static int16_t firstplatepaths = -1;
    firstplatepaths = -1;
    // The cancel comes while plate 2 is put up for its paths, plate 1 done.
    gfx.giotap = [] {
        // The value -1 means not yet cancelled, so the cancel is raised once, and only while plate
        // 2 is current and output copies exist.
        if (nest.curplate != 2 || outputroom.outputcopies.empty() || firstplatepaths >= 0) return;
        firstplatepaths = nest.platedrawings[1].pathcount;
        core.cancelflag = 1;
    };
    nestoutput();
    // gfx outlives the test, so a hook left in place could cancel the work of a later one.
    gfx.giotap = nullptr;
    ASSERT_GE(firstplatepaths, 1) << "plate 1 was pathed before the cancel";
    for (int k = 1; k <= nest.nplates; ++k) {
        SCOPED_TRACE(k);
        nest.curplate = static_cast<int16_t>(k);
        // selectplate brings plate k into the current drawing and arrays, which is where the
        // checks below look.
        selectplate();
        EXPECT_EQ(core.DWG1.pathcount, 0);
        EXPECT_EQ(nest.curnest.nestfrozen, 0);
        for (int i = 1; i <= core.nestarrays.nplaced; ++i) EXPECT_EQ(core.nestarrays.frozen[i], 0) << i;
    }
    std::vector<std::string> after;
    for (const auto& f : std::filesystem::directory_iterator(root)) after.push_back(f.path().filename().string());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    settings.addentrymode = 0;
}

TEST_F(Save, TheDiscardQuestionKeepsOrDropsTheCutList) {
    nested();
    nest.cutlistname = root + "KEEP.LST";
    const int16_t parts = eng.partcount;
    // The question comes only when there are parts; without them the queued No would go to some
    // other prompt.
    ASSERT_GT(parts, 0);
    // No ends the command with the part list and the cut list kept.
    headlessui().queue({Answer::no()});
    retrievenest();
    EXPECT_EQ(eng.partcount, parts);
    EXPECT_EQ(nest.cutlistname, root + "KEEP.LST");
    EXPECT_EQ(core.cancelflag, 0);
    // Yes drops the cut list before the layout is asked for, even when none is chosen then.
    headlessui().clearlog();
    headlessui().queue({Answer::yes(), Answer::cancel()});
    retrievenest();
    EXPECT_TRUE(headlessui().logged("OPENFILE Nest layout file"));
    EXPECT_TRUE(nest.cutlistname.empty());
    EXPECT_EQ(core.cancelflag, 0);
}

}  // namespace
}  // namespace cnc
