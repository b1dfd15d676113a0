#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "graphics/graphicsstate.h"
#include "paths/pathsstate.h"
#include "platform/controlevents.h"
#include "platform/headless/headless.h"
#include "ui/filehelpers.h"
#include "ui/finddir.h"
#include "ui/findfile.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// The names in a folder, sorted: what a dialog step may have made there.
std::vector<std::string> findfiletestnames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string readall(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A scratch folder of the kinds of files the dialog lists, with the program folder beside it.
class FileDialog : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/cncfindfileXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = std::string(pattern) + "/";
        home = root + "home/";
        jobs = root + "jobs/";
        fs::create_directories(home);
        fs::create_directories(jobs + "SUB");
        core.homedir = home;
        core.workdir = jobs;
        for (const char* name : {"A.CAM", "B.DXF", "C.NC", "D.LST", "E.PTH", "F.BMP", "G.DWG", "H.NST", "lower.cam", "P1.NC", "PX.NC"})
            write(name, "x");
        write(".HIDDEN.CAM", "x");
        settings.ncextension = "NC";
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& name, const std::string& text) { std::ofstream(jobs + name, std::ios::binary) << text; }

    // A form loaded over the folder as getfile would show it, without previews.
    void open(findfileform& form, const std::string& mask, int16_t mode = 0) {
        uis.filemask = mask;
        form.mode = mode;
        form.previewsallowed = false;
        form.visible = true;
        form.load();
    }
    int index(const ListControl& list, const std::string& name) {
        for (std::size_t i = 0; i < list.items.size(); ++i)
            if (list.items[i] == name) return static_cast<int>(i);
        return -1;
    }
    std::string root, home, jobs;
};

TEST(FilePattern, WildcardsOnUpperCasedNames) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.CAM", "PART.CAM", true},     {"*.cam", "PART.CAM", false},  {"*.CAM", "PART.CAMX", false},
        {"P?RT.NC", "PART.NC", true},    {"P?RT.NC", "PRT.NC", false},  {"P#.NC", "P1.NC", true},
        {"P#.NC", "PX.NC", false},       {"[AB]*.DXF", "B1.DXF", true}, {"[AB]*.DXF", "C1.DXF", false},
        {"[A-C]X", "BX", true},          {"[!A]X", "AX", false},        {"[!A]X", "BX", true},
        {"[AB", "A", false},             {"*[AB", "XA", false},         {"*.CAM;*.DXF", "X.DXF", true},
        {"*", "ANY.THING", true},        {"*A*B*", "XXAYYBZZ", true},   {"A*A*A*A*B", "AAAAAAAAAAAAAAAAAAAA", false},
    };
    for (const Case& c : cases) EXPECT_EQ(filepatternmatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

// The caller's mask decides the type box: locked on one pattern, or a list to choose from.
TEST_F(FileDialog, MasksLockTheTypeBoxOrOfferAList) {
    struct Case {
        const char* mask;
        int16_t control;
        bool enabled;
        std::vector<std::string> entries;
        const char* fixed;
    } cases[] = {
        {"*.DXF", 0, true, {"*.DXF", "*.DWG"}, ".DXF"},
        {"*.CAM", 0, false, {"*.CAM"}, ".CAM"},
        {"*.IGS", 0, false, {}, ".IGS"},
        {"*.PTH", 0, false, {}, ".PTH"},
        {"*.GEN", 0, false, {}, ".GEN"},
        {"*.NST", 0, false, {"*.NST", "*.LST"}, ".NST"},
        {"*.DWG", 0, false, {"*.DWG", "*.DWG"}, ".DWG"},
        {"*.LST", 0, false, {"*.LST"}, ".LST"},
        {"*.LST", 42, true, {"*.LST"}, ""},
        {"SETUP.DAT", 0, true, {"SETUP.DAT", "*.DAT"}, ""},
    };
    for (const Case& c : cases) {
        settings.currentcontrol = c.control;
        findfileform form;
        open(form, c.mask);
        EXPECT_EQ(form.filtercombo.enabled, c.enabled) << c.mask;
        // No list given: the locked pattern first, then the common types.
        if (!c.entries.empty()) EXPECT_EQ(form.filtercombo.items, c.entries) << c.mask;
        else EXPECT_EQ(form.filtercombo.items.size(), 13u) << c.mask;
        EXPECT_EQ(form.fixedext, c.fixed) << c.mask;
        EXPECT_EQ(form.filtertext, form.filtercombo.items.front()) << c.mask;
        EXPECT_EQ(uis.filemask, form.filtercombo.items.front()) << c.mask;
    }
}

TEST_F(FileDialog, OutsideTheNestLoopAnOpenMaskOffersTheCommonTypes) {
    findfileform form;
    open(form, "*.TXT");
    const std::vector<std::string> expected{"*.TXT", "*", "*.", "*.*", "*.CAM", "*.CL7", "*.CNC", "*.MPG", "*.N", "*.NC", "*.PRT", "*.TXT", "*.NC"};
    EXPECT_EQ(form.filtercombo.items, expected);
    EXPECT_EQ(form.filtercombo.listindex, 0);

    core.nestmode = 1;
    settings.inputfiletype = 0;
    findfileform nest;
    open(nest, "*.TXT");
    EXPECT_EQ(nest.filtercombo.items, (std::vector<std::string>{"*.TXT", "*.NC", "*", "*.", "*.*"}));
}

TEST_F(FileDialog, ListsFollowThePatternTheExclusionsAndTheDwgRule) {
    findfileform one;
    open(one, "*.CAM");
    EXPECT_EQ(one.filelist.items, (std::vector<std::string>{"A.CAM", "G.DWG", "lower.cam"})) << "hidden files never show";
    EXPECT_TRUE(one.filelist.visible);
    EXPECT_FALSE(one.filelist2.visible);

    // A lower-case pattern matches no upper-cased name; the drawing exchange files still show.
    one.filtercombo_Change("*.cam");
    EXPECT_EQ(one.filelist.items, (std::vector<std::string>{"G.DWG"}));
    EXPECT_EQ(one.txtsearchspec.text, "*.cam");
    one.filtercombo_Change("P#.NC");
    EXPECT_EQ(one.filelist.items, (std::vector<std::string>{"G.DWG", "P1.NC"}));

    findfileform several;
    open(several, "*.CAM", 1);
    EXPECT_EQ(several.filelist2.items, (std::vector<std::string>{"A.CAM", "lower.cam"})) << "no DWG rule in the several-files list";
    EXPECT_TRUE(several.filelist2.visible);

    uis.excludelist = "  NST   LST ";
    findfileform all;
    open(all, "*.TXT");
    all.filtercombo_Change("*");
    EXPECT_EQ(index(all.filelist, "H.NST"), -1);
    EXPECT_EQ(index(all.filelist, "D.LST"), -1);
    EXPECT_GE(index(all.filelist, "C.NC"), 0);
    all.filtercombo_KeyPress();
    all.filtercombo_Change("*");
    EXPECT_GE(index(all.filelist, "H.NST"), 0) << "a key in the type box shows the excluded files";
}

TEST_F(FileDialog, TakingAFileFillsThePathDateAndSize) {
    write("BIG.NC", std::string(2500, 'x'));
    findfileform form;
    open(form, "*.NC");
    form.filelist.listindex = index(form.filelist, "BIG.NC");
    form.getfilename();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(core.strreg, jobs + "BIG.NC");
    EXPECT_EQ(form.txtsearchspec.text, "BIG.NC");
    EXPECT_EQ(form.sizetxt.text, "2.5");
    EXPECT_FALSE(form.Datetxt.text.empty());
    form.filelist.listindex = index(form.filelist, "C.NC");
    form.getfilename();
    EXPECT_EQ(form.sizetxt.text, ".001") << "below 1 kb three decimals";

    // A file gone between listing and click: the dialog stays open.
    fs::remove(jobs + "C.NC");
    form.getfilename();
    EXPECT_EQ(core.statusflag, 1);
    form.filelist.listindex = -1;
    form.getfilename();
    EXPECT_EQ(core.statusflag, 1);
}

// A typed name is completed, then taken when it is there. Opening, a name that is not there is
// refused by its completed name, nothing is made and the dialog stays; in save mode it is made
// as an empty file and chosen.
TEST_F(FileDialog, TypedNamesAreCompletedThenTakenRefusedOrMade) {
    struct Case {
        bool save;
        const char* mask;
        const char* type;   // a type box choice after loading, or empty
        const char* typed;
        const char* file;   // the completed name; empty when the name box chooses nothing
        bool there;         // whether that file is in the folder before the Enter
    } cases[] = {
        {false, "*.NC", "", "NEW.NC", "NEW.NC", false},
        {false, "*.NC", "", "c.nc", "C.NC", true},
        {false, "*.DXF", "", "PART", "PART.DXF", false},
        {false, "*.DXF", "", "B", "B.DXF", true},
        {false, "*.TXT", "*.NC", "X", "X.NC", false},
        {false, "*.TXT", "*.NC", "P1", "P1.NC", true},
        {false, "*.TXT", "*", "Y", "", false},
        {false, "*.NC", "", "W*.NC", "", false},
        {true, "*.NC", "", "NEW.NC", "NEW.NC", false},
        {true, "*.DXF", "", "PART", "PART.DXF", false},
        {true, "*.TXT", "*.NC", "X", "X.NC", false},
        {true, "*.TXT", "*", "Y", "", false},
        {true, "*.NC", "", "W*.NC", "", false},
    };
    for (const Case& c : cases) {
        const std::string row = std::string(c.save ? "save " : "open ") + c.typed;
        const std::vector<std::string> before = findfiletestnames(jobs);
        findfileform form;
        form.savemode = c.save;
        core.strreg.clear();
        open(form, c.mask);
        if (*c.type) form.filtercombo_Change(c.type);
        form.txtsearchspec.text = c.typed;
        core.strreg.clear();
        headlessui().clearlog();
        form.txtsearchspec_Enter();
        EXPECT_FALSE(headlessui().logged("Cannot create the file")) << row;
        if (!*c.file) {
            EXPECT_TRUE(form.visible) << row << ": nothing chosen";
            EXPECT_EQ(findfiletestnames(jobs), before) << row;
            EXPECT_FALSE(headlessui().logged(" not found")) << row;
            continue;
        }
        const std::string path = jobs + c.file;
        if (!c.save && !c.there) {
            EXPECT_TRUE(form.visible) << row << ": refused, the dialog stays";
            EXPECT_EQ(core.statusflag, 1) << row;
            EXPECT_EQ(findfiletestnames(jobs), before) << row << ": nothing is made";
            EXPECT_TRUE(headlessui().logged("File " + path + " not found")) << row;
            EXPECT_EQ(form.txtsearchspec.text, c.typed) << row << ": the name stays to be mended";
            continue;
        }
        EXPECT_FALSE(form.visible) << row << ": chosen, the dialog closes";
        EXPECT_EQ(core.strreg, path) << row;
        ASSERT_TRUE(fs::exists(path)) << row;
        EXPECT_EQ(fs::file_size(path), c.there ? 1u : 0u) << row << ": a file there is left as it was";
        EXPECT_FALSE(headlessui().logged(" not found")) << row;
        if (c.save) fs::remove(path);
    }
}

// The fault as the CAD program's Restore met it: a drawing name typed in the chooser, the
// machine's folder shown. Opening refuses it and makes nothing; the same name there is taken.
TEST_F(FileDialog, RestoreOfATypedDrawingThatIsNotThereMakesNothing) {
    core.cadmode = 1;
    uis.camext = ".CAM";
    core.workdir = jobs + "SUB/";
    for (bool there : {false, true}) {
        if (there) write("SUB/FLANGE.CAM", "part");
        bool stayed = false;
        headlessui().clearlog();
        headlessui().queue(Answer::withaction([&](Form& f) {
            auto& chooser = dynamic_cast<findfileform&>(f);
            chooser.previewsallowed = false;
            chooser.txtsearchspec.text = "FLANGE";
            chooser.txtsearchspec_Enter();
            stayed = chooser.visible;
            if (stayed) chooser.Cmdexit_Click();
        }));
        uis.filemask = "*.CAM";
        core.qntext = "Scan file";
        getfilename();
        if (!there) {
            EXPECT_TRUE(stayed) << "refused, the chooser stays for another name";
            EXPECT_EQ(core.cancelflag, 1);
            EXPECT_TRUE(core.fullpathreg.empty());
            EXPECT_FALSE(fs::exists(jobs + "SUB/FLANGE.CAM"));
            EXPECT_TRUE(headlessui().logged("File " + jobs + "SUB/FLANGE.CAM not found"));
        } else {
            EXPECT_FALSE(stayed);
            EXPECT_EQ(core.cancelflag, 0);
            EXPECT_EQ(core.strreg, jobs + "SUB/FLANGE.CAM");
            EXPECT_EQ(readall(jobs + "SUB/FLANGE.CAM"), "part");
        }
    }
}

// A name that cannot be made is tried once: a message, a failure, the dialog still open.
TEST_F(FileDialog, ANameThatCannotBeMadeFailsOnce) {
    findfileform form;
    form.savemode = true;
    open(form, "*.NC");
    form.txtsearchspec.text = "NOFOLDER/X.NC";
    headlessui().clearlog();
    form.checkfilemask();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(form.visible);
    int messages = 0;
    for (const std::string& l : headlessui().log()) messages += l.find("Cannot create the file") != std::string::npos;
    EXPECT_EQ(messages, 1);

    // Opening, the same name is refused as missing: nothing is tried.
    findfileform opening;
    open(opening, "*.NC");
    opening.txtsearchspec.text = "NOFOLDER/X.NC";
    headlessui().clearlog();
    opening.checkfilemask();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_FALSE(headlessui().logged("Cannot create the file"));
    EXPECT_TRUE(headlessui().logged("File " + jobs + "NOFOLDER/X.NC not found"));
}

// A name typed with its folder is looked for where it says, the folder's lower-case letters
// kept, whatever folder the dialog shows: there it is taken, else refused by that path; a folder
// that is not there is said so. Opening, nothing is made either way.
TEST_F(FileDialog, TypedNamesWithTheirFolderAreTakenAsTyped) {
    std::ofstream(home + "H.NC", std::ios::binary) << "x";
    write("SUB/S.NC", "x");
    struct Case {
        std::string typed;
        std::string chosen;   // empty: nothing chosen
        std::string message;  // what the refusal says, when refused
    } cases[] = {
        {jobs + "A.CAM", jobs + "A.CAM", ""},
        {home + "H.NC", home + "H.NC", ""},
        {jobs + "SUB/S.NC", jobs + "SUB/S.NC", ""},
        {home + "NEW.NC", "", "File " + home + "NEW.NC not found"},
        {root + "nofolder/X.NC", "", root + "nofolder- Drive or path not found"},
    };
    for (const Case& c : cases) {
        core.workdir = jobs + "SUB/";
        const std::vector<std::string> homebefore = findfiletestnames(home);
        findfileform form;
        open(form, "*.*");
        form.txtsearchspec.text = c.typed;
        core.strreg.clear();
        headlessui().clearlog();
        form.txtsearchspec_Enter();
        EXPECT_FALSE(headlessui().logged("Cannot create the file")) << c.typed;
        EXPECT_EQ(findfiletestnames(home), homebefore) << c.typed;
        if (c.chosen.empty()) {
            EXPECT_TRUE(form.visible) << c.typed;
            EXPECT_FALSE(fs::exists(root + "nofolder")) << c.typed;
            EXPECT_TRUE(headlessui().logged(c.message)) << c.typed;
            continue;
        }
        EXPECT_EQ(core.strreg, c.chosen) << c.typed;
        EXPECT_FALSE(form.visible) << c.typed << ": chosen, the dialog closes";
    }
}

// Escape is the dialog's Cancel from every box that takes keys, as from the window itself.
TEST_F(FileDialog, EscapeFromAnyBoxCancels) {
    for (int which = 0; which < 5; ++which) {
        findfileform form;
        open(form, "*.NC");
        form.controls();
        Control* boxes[] = {&form.txtsearchspec, &form.filelist, &form.filelist2, &form.filtercombo, &form.dirlist};
        core.cancelflag = 0;
        const ControlEvents& e = controlevents(*boxes[which]);
        ASSERT_TRUE(e.onkeydown) << which;
        e.onkeydown(27, 0);
        if (e.onkeypress) e.onkeypress(27);
        EXPECT_EQ(core.cancelflag, 1) << which;
        EXPECT_TRUE(form.cancelled) << which;
        EXPECT_FALSE(form.visible) << which;
    }
}

// In the CAD program a bare name is a drawing: opening, the refusal names the drawing; in save
// mode the drawing is made.
TEST_F(FileDialog, CadNamesWithoutExtensionBecomeDrawings) {
    core.cadmode = 1;
    for (bool save : {false, true}) {
        findfileform form;
        form.savemode = save;
        core.strreg.clear();
        open(form, "*.TXT");
        form.filtercombo_Change("*");
        form.txtsearchspec.text = "BRACKET";
        headlessui().clearlog();
        form.txtsearchspec_Enter();
        EXPECT_EQ(fs::exists(jobs + "BRACKET.CAM"), save) << save;
        if (save) {
            EXPECT_EQ(core.strreg, jobs + "BRACKET.CAM");
        } else {
            EXPECT_TRUE(headlessui().logged("File " + jobs + "BRACKET.CAM not found"));
        }
    }
}

TEST_F(FileDialog, SeveralFilesAreListedInListOrder) {
    findfileform form;
    open(form, "*.NC", 1);
    ASSERT_EQ(form.filelist2.items, (std::vector<std::string>{"C.NC", "P1.NC", "PX.NC"}));
    form.filelist2.setselected(2, true);
    form.filelist2.setselected(0, true);
    form.selectCMD_Click();
    EXPECT_FALSE(form.visible);
    EXPECT_EQ(uis.chosencount, 2);
    EXPECT_EQ(uis.chosendir, jobs);
    EXPECT_EQ(readall(home + "FILELIST.$$$"), "0,\"" + jobs + "\"\r\n1,\"C.NC\"\r\n1,\"PX.NC\"\r\n");

    // Nothing selected among several: the folder alone is written and the dialog stays.
    findfileform none;
    open(none, "*.NC", 1);
    none.selectCMD_Click();
    EXPECT_TRUE(none.visible);
    EXPECT_EQ(readall(home + "FILELIST.$$$"), "0,\"" + jobs + "\"\r\n");

    // One file in the list is taken without a selection.
    findfileform single;
    open(single, "*.NC", 1);
    single.filtercombo_Change("P#.NC");
    single.selectCMD_Click();
    EXPECT_FALSE(single.visible);
    EXPECT_EQ(readall(home + "FILELIST.$$$"), "0,\"" + jobs + "\"\r\n1,\"P1.NC\"\r\n");
}

// Choosing several files, a name typed in the name box and Enter take that file, as a click on
// it and Select do; in either case, upper or lower, and without the extension the list shows.
TEST_F(FileDialog, ATypedNameIsTheFileChosenAmongSeveral) {
    struct Case {
        const char* typed;
        const char* chosen;
    } cases[] = {{"PX.NC", "PX.NC"}, {"p1.nc", "P1.NC"}, {"C", "C.NC"}};
    core.cadmode = 0;
    for (const Case& c : cases) {
        findfileform form;
        open(form, "*.NC", 1);
        form.txtsearchspec.text = c.typed;
        form.txtsearchspec_Enter();
        EXPECT_FALSE(form.visible) << c.typed;
        EXPECT_EQ(uis.chosencount, 1) << c.typed;
        EXPECT_EQ(readall(home + "FILELIST.$$$"), "0,\"" + jobs + "\"\r\n1,\"" + c.chosen + "\"\r\n") << c.typed;
    }
    // A pattern typed chooses nothing: the dialog stays for a choice.
    findfileform pattern;
    open(pattern, "*.NC", 1);
    pattern.txtsearchspec.text = "P*.NC";
    pattern.txtsearchspec_Enter();
    EXPECT_TRUE(pattern.visible);
}

TEST_F(FileDialog, ACancelledChoiceLeavesTheListFileAlone) {
    std::ofstream(home + "FILELIST.$$$", std::ios::binary) << "0,\"OLD\\\"\r\n";
    uis.choosermode = 1;
    uis.filemask = "*.NC";
    headlessui().queue(Answer::cancel());
    getfilename();
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(readall(home + "FILELIST.$$$"), "0,\"OLD\\\"\r\n");
    EXPECT_EQ(uis.choosermode, 0);
    EXPECT_EQ(uis.filemask, "*.NC") << "the type box text at closing";

    // A scripted path is the one file chosen.
    uis.choosermode = 1;
    headlessui().queue(Answer::withtext(jobs + "C.NC"));
    getfilename();
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(readall(home + "FILELIST.$$$"), "0,\"" + jobs + "\"\r\n1,\"C.NC\"\r\n");
}

TEST_F(FileDialog, FoldersUpNewAndFallback) {
    findfileform form;
    open(form, "*.CAM");
    EXPECT_EQ(form.dirlist.items, (std::vector<std::string>{"SUB"}));
    form.dirlist_Open(0);
    EXPECT_EQ(form.shownfolder(), jobs + "SUB/");
    EXPECT_TRUE(form.filelist.items.empty());
    form.cmdUpDir_Click();
    EXPECT_EQ(form.shownfolder(), jobs);
    EXPECT_EQ(form.filelist.items.size(), 3u);

    form.showfolder("/");
    form.cmdUpDir_Click();
    EXPECT_EQ(form.dirlist.path, "/") << "the root stays the root";
    ASSERT_FALSE(form.drvlist.items.empty());
    EXPECT_EQ(form.drvlist.items.front(), "/");

    form.showfolder(jobs);
    headlessui().queue(Answer::withtext("NEWDIR"));
    form.cmdNewDir_Click();
    EXPECT_TRUE(fs::is_directory(jobs + "NEWDIR"));
    EXPECT_EQ(form.shownfolder(), jobs + "NEWDIR/");
    form.showfolder(jobs);
    headlessui().clearlog();
    headlessui().queue(Answer::withtext("NEWDIR"));
    form.cmdNewDir_Click();
    EXPECT_TRUE(headlessui().logged("That folder name already exists."));
    headlessui().queue(Answer::withtext("../OUTSIDE"));
    form.cmdNewDir_Click();
    EXPECT_FALSE(fs::exists(root + "OUTSIDE")) << "a new folder is made inside the shown one only";

    // A working folder that does not exist: a message and the program folder.
    core.workdir = root + "gone/";
    headlessui().clearlog();
    findfileform missing;
    open(missing, "*.CAM");
    EXPECT_TRUE(headlessui().logged(root + "gone/- Drive or path not found"));
    EXPECT_EQ(missing.shownfolder(), home);
}

TEST_F(FileDialog, StripBarKeepsTheNameAfterTheBar) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"A|B", "B"}, {"A|", "A"}, {"|", ""}, {"PLAIN", "PLAIN"}, {"|B|C", "B|C"}};
    for (const Case& c : cases) {
        core.strreg = c.in;
        stripbar();
        EXPECT_EQ(core.strreg, c.out) << c.in;
    }
}

TEST_F(FileDialog, TheFolderPickerGivesTheFolderWithoutItsSeparator) {
    core.qntext.clear();
    headlessui().queue(Answer::withaction([&](Form& f) {
        auto& picker = dynamic_cast<finddirform&>(f);
        EXPECT_EQ(picker.caption, "") << "an empty prompt gives an empty caption";
        picker.dirlist_Open(0);
        picker.selectCMD_Click();
    }));
    finddir();
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(uis.chosendir, jobs + "SUB");

    // Cancel after moving on keeps the last shown folder as the working folder.
    core.workdir = jobs;
    headlessui().queue(Answer::withaction([&](Form& f) {
        auto& picker = dynamic_cast<finddirform&>(f);
        picker.dirlist_Open(0);
        picker.Cmdexit_Click();
    }));
    finddir();
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(core.workdir, jobs + "SUB/");

    finddirform root;
    root.dirlist.path = "C:\\";
    root.finddir_exit();
    EXPECT_EQ(uis.chosendir, "C:");
}

TEST_F(FileDialog, SaveModeOpensTheSystemChooserInTheWorkingFolder) {
    uis.strreg2 = "Save cutlist";
    uis.filemask = "*.LST";
    core.strreg = "JOB.LST";
    headlessui().queue(Answer::ok());
    savefile();
    EXPECT_TRUE(headlessui().logged("SAVEFILE Save cutlist [JOB.LST]"));
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(core.qntext, jobs + "JOB.LST");
    EXPECT_EQ(uis.filemask, "*.LST");

    core.strreg = jobs + "D.LST";
    headlessui().queue(Answer::cancel());
    savefile();
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(core.qntext, jobs + "D.LST") << "a cancel leaves the proposed name";
}

}  // namespace
}  // namespace cnc
