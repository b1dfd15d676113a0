/*
 * Checks how drawing names enter the recent list, how they appear in the CAD File menu and how the
 * list is loaded from and saved to korvane.lst in the home folder. The functions work on shared
 * state: a name is placed in core.strreg, addrecentfile() takes it from there, and the tests
 * compare core.recentfiles with the menu captions. The list runs from oldest to newest, the menu
 * the other way round. The table at the end covers shortenpath(), which rewrites core.strreg in
 * place.
 */
#include "cad/shell/recentfiles.h"

#include <gtest/gtest.h>

#include "cad/shell/filemenu.h"
#include "core/registers.h"
#include "../../core/tempfolder.h"
#include "core/corestate.h"

namespace cnc {
namespace {

// The fixture meets the conditions for adding a name: CAD mode is on and the six drawings exist on
// disk. The scratch folder serves as both home and work folder.
class RecentFiles : public ::testing::Test {
protected:
    void SetUp() override {
        core.homedir = home.path;
        core.workdir = home.path;
        core.cadmode = 1;
        // Asking for the item one past the count appends it, so the four captions end up in items
        // 1 to 4.
        for (const char* c : {"New", "Open", "Save", "Exit"}) cadfilemenuitem(cadfilemenucount() + 1).caption = c;
        for (const char* f : {"A.CAM", "B.CAM", "C.CAM", "D.CAM", "E.CAM", "F.CAM"}) home.write(f, "x");
    }
    void add(const std::string& name) {
        core.strreg = name;
        addrecentfile();
    }
    std::vector<std::string> menu() const {
        std::vector<std::string> captions;
        for (int k = 1; k <= cadfilemenucount(); ++k) captions.push_back(cadfilemenuitem(k).caption);
        return captions;
    }
    std::vector<std::string> entries() const {
        // Slot 0 is skipped, so entries()[0] is core.recentfiles[1], the oldest name.
        return std::vector<std::string>(core.recentfiles.begin() + 1, core.recentfiles.begin() + 1 + core.recentcount);
    }
    ScratchFolder home;
};

TEST_F(RecentFiles, FifthFileDropsTheOldestAndTheMenuShowsTheNewestFour) {
    for (const char* f : {"A.CAM", "B.CAM", "C.CAM", "D.CAM", "E.CAM"}) add(f);
    const std::string p = home.path;
    EXPECT_EQ(entries(), (std::vector<std::string>{p + "B.CAM", p + "C.CAM", p + "D.CAM", p + "E.CAM"}));
    // Paths here have more than three folder signs only with a deep scratch folder; shortenpath
    // only shortens backslash paths, so the captions are the full names.
    EXPECT_EQ(menu(), (std::vector<std::string>{"New", "Open", "Save", "-", p + "E.CAM", p + "D.CAM", p + "C.CAM",
                                                p + "B.CAM", "-", "Exit"}));
    // Item 4 is the separator in front of the names and cannot be chosen; item 5 is the newest
    // drawing.
    EXPECT_FALSE(cadfilemenuitem(4).enabled);
    EXPECT_TRUE(cadfilemenuitem(5).enabled);
}

TEST_F(RecentFiles, KnownNameInAnotherCaseAddsNothing) {
    add("A.CAM");
    add("B.CAM");
    core.fullpathreg = "unrelated";
    std::string upper = home.path + "a.cam";
    core.strreg = upper;
    // The file must exist under this spelling for the test to mean anything: the lookup is
    // case-insensitive, the comparison too.
    addrecentfile();
    EXPECT_EQ(core.recentcount, 2);
    // The first spelling stays in the list, and the entry keeps its place instead of moving to the
    // newest end.
    EXPECT_EQ(entries()[0], home.path + "A.CAM");
    EXPECT_EQ(core.recentmenucount, 2);
}

TEST_F(RecentFiles, AnEarlierFullPathDoesNotBlockANewName) {
    add("A.CAM");
    // The register names a file already listed. If the duplicate check looked at it instead of the
    // new name, B.CAM would be refused.
    core.fullpathreg = home.path + "A.CAM";
    add("B.CAM");
    EXPECT_EQ(core.recentcount, 2);
}

TEST_F(RecentFiles, BackupCopiesAndOtherProgramsAddNothing) {
    core.skiprecentonce = 1;
    add("A.CAM");
    EXPECT_EQ(core.recentcount, 0);
    // The flag is used up by one call, so the refusals that follow have other causes. Each
    // condition is put back before the next one is tried.
    EXPECT_EQ(core.skiprecentonce, 0);
    core.nestmode = 1;
    add("A.CAM");
    EXPECT_EQ(core.recentcount, 0);
    core.nestmode = 0;
    core.cadmode = 0;
    add("A.CAM");
    EXPECT_EQ(core.recentcount, 0);
    core.cadmode = 1;
    add("MISSING.CAM");
    EXPECT_EQ(core.recentcount, 0);
    // The plotting program writes drawings in CAD mode while it translates: its NC File menu
    // gets no recent drawing.
    const auto before = menu();
    core.plotmode = 1;
    add("A.CAM");
    core.plotmode = 0;
    EXPECT_EQ(core.recentcount, 0);
    EXPECT_EQ(menu(), before);
}

TEST_F(RecentFiles, RemovingTheEntriesRestoresTheMenu) {
    const auto before = menu();
    add("A.CAM");
    add("B.CAM");
    removerecentmenuitems();
    // Both separators must go along with the names, since the captions are compared as a whole.
    EXPECT_EQ(menu(), before);
    EXPECT_EQ(core.recentmenucount, 0);
}

TEST_F(RecentFiles, LoadReadsWholeLinesAndAtMostFour) {
    home.write("A,B.CAM", "x");
    const std::string p = home.path;
    // The lines end in CRLF, LF or CR alone. Quotes are removed, a comma stays part of the name,
    // and the blank line and the missing GONE.CAM take no place, so D.CAM is the fourth entry and
    // E.CAM is left out.
    home.write("korvane.lst", "\"" + p + "A,B.CAM\"\r\n\r\n  " + p + "GONE.CAM\r\n" + p + "B.CAM\n" + p + "C.CAM\r" + p +
                                  "D.CAM\r\n" + p + "E.CAM\r\n" + p + "F.CAM\r\n");
    loadrecentfiles();
    EXPECT_EQ(entries(), (std::vector<std::string>{p + "A,B.CAM", p + "B.CAM", p + "C.CAM", p + "D.CAM"}));
    EXPECT_EQ(core.recentmenucount, 4);
    EXPECT_EQ(cadfilemenuitem(5).caption, p + "D.CAM");
    // A machine change takes the entries out before it loads the list again.
    removerecentmenuitems();
    loadrecentfiles();
    // Four fixed items, four names and two separators make ten; entries left over from the first
    // load would raise the count.
    EXPECT_EQ(cadfilemenucount(), 10);
}

TEST_F(RecentFiles, SaveWritesTheListAndAnEmptyListWritesNothing) {
    home.write("korvane.lst", "old\r\n");
    initrecentfiles();
    saverecentfiles();
    EXPECT_EQ(home.read("korvane.lst"), "old\r\n");
    add("A.CAM");
    add("B.CAM");
    saverecentfiles();
    // The old content is replaced, with the oldest name first, no quotes and CRLF after each line.
    EXPECT_EQ(home.read("korvane.lst"), home.path + "A.CAM\r\n" + home.path + "B.CAM\r\n");
}

// A path with three backslashes loses the folders between the first and the last one, while two
// backslashes leave it alone. With nothing before the first backslash the result starts at the
// dots, and a trailing backslash simply gives an empty file name.
TEST(ShortenPath, Table) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"C:\\JOBS\\2024\\PART1.CAM", "C:\\..\\PART1.CAM"},
                 {"C:\\JOBS\\PART1.CAM", "C:\\JOBS\\PART1.CAM"},
                 {"\\SRV\\JOBS\\A.CAM", "..\\A.CAM"},
                 {"C:\\A\\B\\", "C:\\..\\"},
                 {"PART.CAM", "PART.CAM"}};
    for (const auto& c : cases) {
        core.strreg = c.in;
        shortenpath();
        EXPECT_EQ(core.strreg, c.out) << c.in;
    }
}

}  // namespace
}  // namespace cnc
