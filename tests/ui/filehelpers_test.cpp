/*
 * Tests wildcard matching, file lookup, path completion, folder creation, overwrite questions and
 * name splitting, the file tests on real files in a temporary folder. The helpers take most of
 * their input from shared registers such as core.filenamereg, core.workdir and uis.strreg2, and
 * report through core.statusflag, core.cancelflag and the name registers. Where a helper asks the
 * user something, the answer must be queued before the call.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/headless/headless.h"
#include "ui/filehelpers.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

class Folder : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array,
        // and root is taken from it only after the call.
        char pattern[] = "/tmp/cncfilesXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
    }
    // A test may leave "locked" without permissions. They are restored first, as remove_all could
    // not list that folder to empty it. Without such a folder the chmod fails and does no harm.
    void TearDown() override {
        ::chmod((root + "/locked").c_str(), 0755);
        fs::remove_all(root);
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // when the next step looks for it.
    void touch(const std::string& name) { std::ofstream(root + "/" + name) << "x"; }
    std::string root;
};

// Wildcards against names: runs that must be taken back and tried longer, "?" that needs a
// character, case, and texts that are not wildcards at all.
TEST(WildMatch, AnswersForTrickyPatterns) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // The star must be able to give back a first fit. For "*ABC*ABD" on "ABCABCABD" the second
    // star first stands for nothing, fails on the C, and then takes the middle "ABC" so that "ABD"
    // fits the end. For "a*b?c" on "aXbbbc" the star has to take "Xb". Square brackets are
    // ordinary characters, not a set.
    const Case cases[] = {
        {"", "", true},
        {"", "A", false},
        {"*", "", true},
        {"*", "ABC", true},
        {"?", "", false},
        {"?", "a", true},
        {"??", "a", false},
        {"a*", "A", true},
        {"*.CAM", "parts.cam", true},
        {"*.CAM", "parts.cam.bak", false},
        {"*.CAM*", "parts.cam.bak", true},
        {"P*S.C?M", "parts.cam", true},
        {"*A*B*C", "xaxbxc", true},
        {"*A*B*C", "xaxbxcx", false},
        {"*AB", "aab", true},
        {"A*AB", "AAAB", true},
        {"*ABC*ABD", "ABCABCABD", true},
        {"*ABC*ABD", "ABCABDABC", false},
        {"**", "x", true},
        {"*?", "", false},
        {"*?*", "a", true},
        {"*a?", "ba", false},
        {"a*b?c", "aXbbbc", true},
        {"a*b?c", "aXbbc", true},
        {"*x", "xxxy", false},
        {"?*?", "ab", true},
        {"?*?", "a", false},
        {"abc", "abcd", false},
        {"abcd", "abc", false},
        {"*~1.DAT", "SETUP~1.dat", true},
        {",0,*", "x", false},
        {"JOB[1].CAM", "job[1].cam", true},
    };
    for (const Case& c : cases) EXPECT_EQ(wildmatch(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

// Many stars before a character the name lacks once took time growing with each star; the
// answer comes at once however many there are.
TEST(WildMatch, ManyStarsAnswerAtOnce) {
    // The name has no x, so the match can only fail after the stars have tried their ways of
    // sharing out the 60 letters. With an x added, the same pattern must match.
    const std::string name = ",0," + std::string(60, 'a');
    for (int stars : {24, 49, 200}) {
        const std::string pattern = ",0," + std::string(static_cast<std::size_t>(stars), '*') + "x";
        EXPECT_FALSE(wildmatch(pattern.c_str(), name.c_str())) << stars;
        EXPECT_TRUE(wildmatch(pattern.c_str(), (name + "x").c_str())) << stars;
    }
}

TEST_F(Folder, CheckFile) {
    fs::create_directory(root + "/JOBS");
    std::ofstream(root + "/JOBS/parts.cam") << "x";
    std::ofstream(root + "/JOBS/.hidden") << "x";
    // b.cam is made after parts.cam but is the one the wildcard case expects, so the first match
    // does not mean the oldest file.
    std::ofstream(root + "/JOBS/b.cam") << "x";
    struct Case {
        const char* name;
        std::string work;
        std::string file;
        int16_t found;
        std::string bare;
    };
    // Folders and hidden files count as not found. A name given in another case comes back in
    // strreg as it is spelled on disk: "PARTS.CAM" gives "parts.cam".
    const Case cases[] = {
        {"bare name in the working folder, any case", root + "/JOBS/", "PARTS.CAM", 1, "parts.cam"},
        {"backslash path", "", root + "\\JOBS\\PARTS.CAM", 1, "parts.cam"},
        {"folder name ending in a separator", "", root + "\\JOBS\\", 0, ""},
        {"folder", "", root + "/JOBS", 0, ""},
        {"hidden file", "", root + "/JOBS/.hidden", 0, ""},
        {"wildcard, first match", "", root + "/JOBS/*.CAM", 1, "b.cam"},
        {"wildcard without match", "", root + "/JOBS/*.NC", 0, ""},
        {"empty name", "", "", 0, ""},
        {"missing", "", root + "/JOBS/NONE.CAM", 0, ""},
    };
    for (const auto& c : cases) {
        core.workdir = c.work;
        core.filenamereg = c.file;
        // Cleared so that a name left by the case before cannot pass for this one's result.
        core.strreg.clear();
        checkfile();
        EXPECT_EQ(core.answerflag, c.found) << c.name;
        // The two flags are opposites: a file found sets answerflag to 1 and statusflag to 0,
        // anything else the reverse.
        EXPECT_EQ(core.statusflag, c.found ? 0 : 1) << c.name;
        if (c.found) {
            EXPECT_EQ(core.strreg, c.bare) << c.name;
        }
    }
    EXPECT_FALSE(headlessui().logged("MSGBOX")) << "missing files are silent";

    core.workdir = root + "/JOBS/";
    core.filenamereg = "parts.cam";
    checkfile();
    EXPECT_EQ(core.filenamereg, root + "/JOBS/parts.cam") << "the bare name gets the working folder";

    core.workdir.clear();
    core.homedir = root + "/JOBS/";
    core.filenamereg = "b.cam";
    checkfile();
    EXPECT_EQ(core.workdir, core.homedir) << "an empty working folder becomes the program folder";
    EXPECT_EQ(core.answerflag, 1);
}

TEST_F(Folder, CheckFileReportsAListingFailure) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    fs::create_directory(root + "/locked");
    touch("locked/a.cam");
    ::chmod((root + "/locked").c_str(), 0);
    core.filenamereg = root + "/locked/a.cam";
    checkfile();
    EXPECT_EQ(core.statusflag, 1);
    // A folder that cannot be listed is reported with the path, unlike a file that is merely
    // missing, which gives no message box.
    EXPECT_TRUE(headlessui().logged(" " + root + "/locked/a.cam"));
}

TEST_F(Folder, MakeFullPathCreatesTheFolderOnYes) {
    core.workdir = root + "/";
    // Both NEW and SUB are missing. One question covers the whole folder, and the levels are then
    // made from the top down, which is why a message names NEW by itself.
    core.filenamereg = root + "/NEW/SUB/PART.CAM";
    headlessui().queue(Answer::yes());
    makefullpath();
    EXPECT_TRUE(headlessui().logged("MSGBOX 260:  Directory " + root + "/NEW/SUB does not exist.  Create it?"));
    EXPECT_TRUE(headlessui().logged("MSGLINE user: Make directory " + root + "/NEW"));
    EXPECT_TRUE(fs::is_directory(root + "/NEW/SUB"));
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(core.fullpathreg, root + "/NEW/SUB/PART.CAM");
    EXPECT_EQ(core.filenamereg, core.fullpathreg);
}

TEST_F(Folder, MakeFullPathRefusedOrFailing) {
    core.workdir = root + "/";
    // A refusal puts the earlier full path back into filenamereg, so a recognisable value is
    // stored here first.
    core.fullpathreg = "previous";
    core.filenamereg = root + "/NEW/PART.CAM";
    headlessui().queue(Answer::no());
    makefullpath();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(core.filenamereg, "previous");
    EXPECT_FALSE(fs::exists(root + "/NEW"));

    // A file where a folder should be: the creation fails and says so.
    touch("BLOCK");
    // The refusal above left this at 1.
    core.cancelflag = 0;
    core.filenamereg = root + "/BLOCK/SUB/PART.CAM";
    // Two answers are needed: yes to the question, then a key for the message that the creation
    // failed.
    headlessui().queue({Answer::yes(), Answer::withkey(13)});
    makefullpath();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(headlessui().logged("MSGLINE user: Error in creating directory " + root + "/BLOCK/SUB"));
    EXPECT_EQ(core.workdir, root + "/");
}

TEST_F(Folder, MakeFullPathWithoutFolderTest) {
    // A name that starts with a drive is taken as it stands, with or without a backslash after the
    // colon. A bare name is put behind the working folder.
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\PART.CAM", "C:\\PART.CAM"}, {"C:PART.CAM", "C:PART.CAM"}, {"PART.CAM", root + "\\PART.CAM"}};
    for (const auto& [name, full] : cases) {
        headlessui().reset();
        // Set again for each name because the call adds a separator to workdir itself.
        core.workdir = root;
        core.filenamereg = name;
        makefullpath();
        EXPECT_EQ(core.fullpathreg, full) << name;
        EXPECT_EQ(core.statusflag, 0) << name;
        EXPECT_FALSE(headlessui().logged("MSGBOX")) << name;
    }
    EXPECT_EQ(core.workdir, root + "\\") << "a separator is added to the working folder";

    core.workdir.clear();
    core.fullpathreg = root + "\\PART.CAM";
    core.filenamereg = "X";
    makefullpath();
    EXPECT_EQ(core.filenamereg, "X") << "nothing happens without a working folder";
    EXPECT_EQ(core.fullpathreg, "X") << "the earlier full path would name another file";
}

TEST_F(Folder, MakeDirsReportsFailure) {
    uis.strreg2.clear();
    makedirs();
    EXPECT_EQ(core.statusflag, 1);

    touch("FILE");
    // FILE is an ordinary file, so no folder can be made beneath it.
    uis.strreg2 = root + "/FILE/SUB";
    makedirs();
    EXPECT_EQ(core.statusflag, 1) << "a level that cannot be made is a failure";

    uis.strreg2 = root + "/A  B/C";
    makedirs();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_TRUE(fs::is_directory(root + "/A B/C")) << "blanks squeezed";
}

TEST_F(Folder, BackupAndOverwriteQuestions) {
    touch("NEST.PTH");
    touch("PART.CAM");
    core.workdir = root + "/";
    // backupfile() gets its path as an argument, and filenamereg must come through unchanged.
    core.filenamereg = "kept";
    // NEST.PTH exists but is accepted without a question, whereas PART.CAM below is asked about.
    backupfile(root + "/NEST.PTH");
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_FALSE(headlessui().logged("MSGBOX"));
    EXPECT_EQ(core.filenamereg, "kept");

    headlessui().queue(Answer::no());
    // Set beforehand to show that it is cleared: a No is reported through statusflag alone and
    // does not count as a cancel.
    core.cancelflag = 1;
    backupfile(root + "/PART.CAM");
    EXPECT_TRUE(headlessui().logged("File " + root + "/PART.CAM exists.  Overwrite?"));
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(core.cancelflag, 0);

    headlessui().queue(Answer::yes());
    backupfile(root + "/PART.CAM");
    EXPECT_EQ(core.statusflag, 0);

    core.filenamereg = "PART.CAM";
    headlessui().queue(Answer::ok());
    confirmoverwrite();
    EXPECT_TRUE(headlessui().logged("MSGBOX 260: File " + root + "/PART.CAM exists. Overwrite?"));
    EXPECT_EQ(core.statusflag, 1) << "Enter takes the default No";

    // No such file exists, so no question comes up and no answer is queued.
    core.filenamereg = "NEW.CAM";
    confirmoverwrite();
    EXPECT_EQ(core.statusflag, 0);
}

TEST(SplitFileName, Parts) {
    struct Case {
        const char* path;
        const char *drive, *dir, *name, *base, *ext;
    };
    // The extension starts after the last dot of the name, so dots in folder names do not count
    // and "NAME.PART.CAM" keeps "NAME.PART" as its base. ".CAM" is all extension with an empty
    // base. Quotes around the path are dropped, and "C:NAME" gives "C:" as both drive and folder.
    const Case cases[] = {
        {"C:\\A\\B.C\\NAME.PART.CAM", "C:", "C:\\A\\B.C\\", "NAME.PART.CAM", "NAME.PART", "CAM"},
        {"C:NAME", "C:", "C:", "NAME", "NAME", ""},
        {".CAM", "", "", ".CAM", "", "CAM"},
        {"\"D:\\X\\Y.DXF\"", "D:", "D:\\X\\", "Y.DXF", "Y", "DXF"},
        {"NAME.", "", "", "NAME.", "NAME", ""},
        {"\\TOP.NC", "", "", "TOP.NC", "TOP", "NC"},
        {"/jobs/part.cam", "", "/jobs/", "part.cam", "part", "cam"},
    };
    for (const auto& c : cases) {
        core.strreg = c.path;
        // A name without an extension must empty this register, not leave the old text in it.
        uis.strreg2 = "stale";
        splitfilename();
        EXPECT_EQ(uis.drivepart, c.drive) << c.path;
        EXPECT_EQ(uis.dirpart, c.dir) << c.path;
        EXPECT_EQ(uis.namepart, c.name) << c.path;
        EXPECT_EQ(uis.basepart, c.base) << c.path;
        EXPECT_EQ(uis.strreg2, c.ext) << c.path;
    }
}

TEST(GetFileName, ChoiceAndCancel) {
    core.workdir = "/jobs/";
    uis.filemask = "*.CAM";
    core.qntext = "Open";
    // The blanks around the answer are trimmed before the path is stored in the three registers.
    headlessui().queue(Answer::withtext(" /jobs/a/PART.CAM "));
    getfilename();
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(core.fullpathreg, "/jobs/a/PART.CAM");
    EXPECT_EQ(core.strreg, core.fullpathreg);
    EXPECT_EQ(core.qntext, core.fullpathreg);
    EXPECT_EQ(uis.lastmask, "*.CAM");

    uis.filemask = "*.DXF";
    uis.excludelist = "NST TMP";
    // Nothing is queued this time, which acts as a cancel: the path registers are emptied so that
    // no earlier file name can be used by mistake.
    getfilename();
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(core.fullpathreg, "");
    EXPECT_EQ(core.qntext, "");
    EXPECT_EQ(uis.lastmask, "*.CAM") << "DXF masks are not remembered";
    // The exclusion list serves one call and is emptied even when the choice is cancelled.
    EXPECT_EQ(uis.excludelist, "");

    core.workdir = "/jobs/";
    choosedir();
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(core.workdir, "") << "a cancelled folder choice empties the working folder";
}

}  // namespace
}  // namespace cnc
