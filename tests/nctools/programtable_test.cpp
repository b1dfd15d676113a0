// The program table and reader on real files: line numbering after lineptr, header lines by
// control type, long programs read whole and saved back, the backup and temporary names, the
// program table's sharing, and part files turned into moves.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "config/settings.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "ncread/ncread.h"
#include "nctools/ncprogram.h"
#include "nctools/nctools.h"
#include "nctools/nctoolsstate.h"
#include "platform/headless/headless.h"
#include "tests/support/peakmemory.h"
#include "ui/uistate.h"

// A rename whose new name ends as `failrename` says fails as a full disk would; every other
// rename is the system's. Stands for a save stopped between its steps.
namespace {
std::string failrename;
}

extern "C" int rename(const char* from, const char* to) {
    const std::string name = to;
    if (!failrename.empty() && name.size() >= failrename.size() && name.compare(name.size() - failrename.size(), failrename.size(), failrename) == 0) {
        errno = ENOSPC;
        return -1;
    }
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace cnc {
namespace {

namespace fs = std::filesystem;

std::string slurp(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string stored(int32_t n) {
    std::string text;
    int32_t m = 0;
    int16_t status = 0;
    storeline(2, text, n, m, status);
    return status ? std::string("<none>") : text;
}

class Programs : public ::testing::Test {
protected:
    std::string root;
    void SetUp() override {
        char pattern[] = "/tmp/cncprogsXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = std::string(pattern) + "/";
        core.plotmode = 1;
        nctools.plotinput = 1;
        core.workdir = root;
    }
    void TearDown() override { fs::remove_all(root); }
    std::string write(const std::string& name, const std::string& text) {
        fs::create_directories(fs::path(root + name).parent_path());
        std::ofstream(root + name, std::ios::binary) << text;
        return root + name;
    }
    void open(const std::string& name) {
        nctools.progname = name;
        nctools.nprogs = 0;
        multi(1);
    }
};

TEST_F(Programs, LinesAreStoredAfterLinePtrAndCounted) {
    const std::string file = write("A.NC", "N10G01X5\r\nn20g01y5\nM30");
    open(file);
    EXPECT_EQ(nctools.nlines, 3);
    EXPECT_EQ(stored(2), "N20G01Y5") << "lines are kept upper-cased, carriage returns dropped";
    EXPECT_EQ(nctools.linereg, 3);
    EXPECT_TRUE(headlessui().logged(" 3 BLOCKS"));
    EXPECT_EQ(nctools.progsource, 1);
    EXPECT_EQ(core.DWG1.NLS, 3) << "the drawing's count is the program's lines while it is held";

    // A second read placed after ten lines already held.
    nctools.progsource = 0;
    nctools.lineptr = 10;
    std::string text = "X";
    int32_t n = 0, m = 0;
    int16_t status = 0;
    storeline(4, text, n, m, status);
    for (int i = 1; i <= 10; ++i) storeline(1, text, n = 0, m, status);
    headlessui().clearlog();
    readprogram();
    EXPECT_EQ(nctools.nlines, 13);
    EXPECT_EQ(stored(11), "N10G01X5");
    EXPECT_TRUE(headlessui().logged(" 13 BLOCKS"));
    EXPECT_EQ(core.DWG1.NLS, 3) << "the lines of this program, not of the store";
}

// A line with no end (64 MB of zero bytes, sparse) is kept by its first characters only, said
// so, and the lines after it are read: the reader never holds more than a block's room.
TEST_F(Programs, ALineLongerThanAnyBlockIsCutWhileRead) {
    const std::string file = write("LONG.NC", "N10G01X5\r\n");
    {
        std::FILE* f = std::fopen(file.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(::ftruncate(::fileno(f), 10 + (off_t{64} << 20)), 0);
        std::fseek(f, 0, SEEK_END);
        std::fputs("\r\nN30M30\r\n", f);
        std::fclose(f);
    }
    EXPECT_LT(peakmemory::growthmb([&] { open(file); }), 16);
    open(file);
    ASSERT_EQ(nctools.nlines, 3);
    EXPECT_EQ(stored(2).size(), 32000u);
    EXPECT_EQ(stored(3), "N30M30");
    EXPECT_LT(nctools.linechars, 33000);
    EXPECT_TRUE(headlessui().logged("Line 2 cut to its first 32000 characters"));
}

TEST_F(Programs, HeaderLinesReachTheKeywordsByControlType) {
    struct row {
        int16_t control;
        const char* program;
        const char* job;
    } rows[] = {
        {2, "(JOB 12)\nN10G01X5\n", "12"},
        {2, "N10G01X5\nN20 JOB 99\n", ""},  // no comment: not a header line
        {0, "3\nJOB 7\nMATERIAL STAINLESS 304\n4\nJOB 8\n", "7"},
        {19, "{ JOB 5\n}\n", "5"},
        {19, "{JOB 6\n}\n", ""},  // a brace before the keyword does not count
    };
    for (const row& r : rows) {
        settings.currentcontrol = r.control;
        core.DWG1.job.clear();
        open(write("H.NC", r.program));
        EXPECT_EQ(core.DWG1.job, r.job) << r.program;
    }
}

TEST_F(Programs, FortyThousandLinesReadWholeAndSaveBackUnchanged) {
    std::string program;
    for (int i = 1; i <= 40000; ++i) program += "N" + std::to_string(i) + "G01X" + std::to_string(i % 97) + "\r\n";
    const std::string file = write("LONG.NC", program);
    open(file);
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_EQ(nctools.nlines, 40000);
    EXPECT_EQ(stored(40000), "N40000G01X36");
    EXPECT_TRUE(headlessui().logged(" 40000 BLOCKS"));
    nctools.editchanged = 1;
    headlessui().queue(Answer::withchoice(1));  // Overwrite
    saveprogram();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(slurp(file), program);
    EXPECT_EQ(slurp(root + "LONG.BAK"), program);
    EXPECT_EQ(nctools.editchanged, 0);
}

TEST_F(Programs, BackupNamesCutTheFileNamesExtensionOnly) {
    const std::string file = write("V1.2/PART.NC", "OLD\n");
    write("V1.2/PART.BAK", "OLDER\n");
    write("V1.BAK", "UNRELATED\n");
    open(file);
    std::string text = "NEW";
    int32_t n = 1, m = 0;
    int16_t status = 0;
    storeline(1, text, n, m, status);
    headlessui().queue(Answer::withchoice(1));
    saveprogram();
    EXPECT_EQ(slurp(file), "NEW\r\n");
    EXPECT_EQ(slurp(root + "V1.2/PART.BAK"), "OLD\n") << "the older backup is replaced";
    EXPECT_EQ(slurp(root + "V1.BAK"), "UNRELATED\n");
    EXPECT_FALSE(fs::exists(root + "V1.2/PART.$$$"));
    EXPECT_EQ(programbasename("C:\\V1.2\\PART.NC"), "C:\\V1.2\\PART");
    EXPECT_EQ(programbasename("C:\\V1.2\\PART"), "C:\\V1.2\\PART");
}

// The new text cannot take the program's name at the save's last step: the program is there
// with its old text, its backup beside it, the changes still marked, and the cause said.
TEST_F(Programs, ASaveStoppedBeforeItsLastStepLeavesTheProgramInPlace) {
    const std::string file = write("JOBS/PART.NC", "OLD\n");
    open(file);
    std::string text = "NEW";
    int32_t n = 1, m = 0;
    int16_t status = 0;
    storeline(1, text, n, m, status);
    nctools.editchanged = 1;
    headlessui().queue(Answer::withchoice(1));
    failrename = "JOBS/PART.NC";
    saveprogram();
    failrename.clear();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(slurp(file), "OLD\n");
    EXPECT_EQ(slurp(root + "JOBS/PART.BAK"), "OLD\n");
    EXPECT_FALSE(fs::exists(root + "JOBS/PART.$$$"));
    EXPECT_EQ(nctools.editchanged, 1);
    EXPECT_TRUE(headlessui().logged("PART.NC"));
    // Saved again with room: the new text, the backup still the old one.
    headlessui().queue(Answer::withchoice(1));
    saveprogram();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(slurp(file), "NEW\r\n");
    EXPECT_EQ(slurp(root + "JOBS/PART.BAK"), "OLD\n");
}

TEST_F(Programs, SaveAsWritesBesideAndKeepsTheName) {
    const std::string file = write("JOBS/PART.NC", "A\n");
    open(file);
    headlessui().queue({Answer::withchoice(2), Answer::withtext("NEW.NC")});
    saveprogram();
    EXPECT_EQ(slurp(root + "JOBS/NEW.NC"), "A\r\n");
    EXPECT_EQ(nctools.progname, file);
    EXPECT_EQ(slurp(file), "A\n");
}

TEST_F(Programs, EmptyStoreGivesAnEmptyFileAndExitWritesNothing) {
    std::string text;
    int32_t n = 0, m = 0;
    int16_t status = 0;
    storeline(4, text, n, m, status);
    nctools.progname = root + "EMPTY.NC";
    saveprogram();
    ASSERT_TRUE(fs::exists(root + "EMPTY.NC"));
    EXPECT_EQ(fs::file_size(root + "EMPTY.NC"), 0u);
    storeline(1, text = "X", n = 0, m, status);
    headlessui().queue(Answer::withchoice(3));  // Exit
    saveprogram();
    EXPECT_EQ(fs::file_size(root + "EMPTY.NC"), 0u);
}

TEST_F(Programs, AFailedSaveReportsAndKeepsTheChanges) {
    // The folder does not exist, so nothing can be written there.
    nctools.progname = root + "MISSING/P.NC";
    std::string text = "X";
    int32_t n = 0, m = 0;
    int16_t status = 0;
    storeline(4, text, n, m, status);
    storeline(1, text, n, m, status);
    nctools.editchanged = 1;
    saveprogram();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(nctools.editchanged, 1);
    EXPECT_TRUE(headlessui().logged("MISSING/P.NC"));
}

TEST_F(Programs, TheTableReadsASharedProgramOnce) {
    const std::string file = write("S.NC", "A\nB\n");
    open(file);
    EXPECT_EQ(nctools.nprogs, 1);
    nctools.currentpart = 2;
    nctools.progsource = 0;
    headlessui().clearlog();
    multi(1);
    EXPECT_EQ(nctools.nprogs, 2);
    EXPECT_EQ(nctools.progfirst[2], nctools.progfirst[1]);
    EXPECT_EQ(nctools.proglast[2], nctools.proglast[1]);
    EXPECT_EQ(nctools.nlines, 2) << "not read again";
    EXPECT_FALSE(headlessui().logged("BLOCKS"));
}

TEST_F(Programs, MissingProgramsAndIllegalFunctions) {
    nctools.progname = root + "NONE.NC";
    openprogram();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(headlessui().logged("NONE.NC not found"));
    multi(9);
    EXPECT_TRUE(headlessui().logged("Illegal call to MULTI, MFUN=  9"));
    nctools.progname = root + "NONE.NC";
    nctools.nprogs = 0;
    multi(1);
    EXPECT_EQ(nctools.progsource, -1);
}

// Bad bytes are kept as read; a line longer than any block is kept by its first 32000
// characters, which no reader takes as a block either, and said so.
TEST_F(Programs, BadBytesAreKeptAsReadAndLongLinesCut) {
    std::string wild = "G01X1";
    wild += '\x01';
    wild += '\xff';
    const std::string longline(100000, 'X');
    open(write("BIN.NC", wild + "\n" + longline + "\n\n"));
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(nctools.nlines, 3);
    EXPECT_EQ(stored(1), wild);
    EXPECT_EQ(stored(2), std::string(32000, 'X'));
    EXPECT_EQ(stored(3), "");
    EXPECT_TRUE(headlessui().logged("Line 2 cut to its first 32000 characters"));
}

TEST_F(Programs, EditRefusedDuringNestingAndOpensAnEmptyNewProgram) {
    nctools.nestingflag = 1;
    editncfile();
    EXPECT_TRUE(headlessui().logged("Not permitted during nesting"));
    nctools.nestingflag = 0;
    core.strreg = root + "FRESH.NC";
    editncfile();
    EXPECT_EQ(nctools.ncedited, 1);
    // The editor always holds a line: a new program is one empty line.
    EXPECT_EQ(nctools.nlines, 1);
    EXPECT_EQ(nctools.linechars, 0);
    EXPECT_EQ(nctools.progname, root + "FRESH.NC");
}

// Part files: two lines, the gap between them, and the kerf and operation record.
struct partcase {
    const char* name;
    std::string text;
    int32_t moves;
    int16_t rapidslot;  // slot holding the connecting rapid, 0 none
};

TEST_F(Programs, PartFilesBecomeMovesWithRapidsOverGaps) {
    nctools.plotinput = 2;
    nc.processclass[1] = 1;
    nc.processclass[4] = 2;
    const partcase cases[] = {
        {"touching, old format", "2\n1,0,0,10,0,0,0\n1,10,0,10,10,0,0\nEND\n0,1\n", 2, 0},
        {"a gap, old format", "2\n1,0,0,10,0,0,0\n1,20,0,20,10,0,0\nEND\n0,1\n", 3, 2},
        {"a gap, sectioned", "VERSION 2\nHEAD\nENTITIES\n1,0,0,10,0\n1,20,0,20,10\nPATHS\nX\nKERF AND OPERATION\n0,1\n", 3, 2},
        {"an arc and a skipped kind", "2\n2,0,0,10,0,5,0\n3,1,1,1,1\nEND\n", 1, 0},
        {"a false count", "999\n1,0,0,10,0\n", 1, 0},
        {"kinds no entity has", "4\n9e9,0,0,10,0\n-9e9,0,0,10,0\n1.5,0,0,10,0\n1,0,0,10,0\nEND\n", 1, 0},
    };
    for (const partcase& c : cases) {
        neststor(6, 0);
        open(write("P.CAM", c.text));
        EXPECT_EQ(nctools.linereg, c.moves) << c.name;
        EXPECT_EQ(nctools.highestslot, c.moves) << c.name;
        if (c.rapidslot) {
            neststor(2, c.rapidslot);
            EXPECT_EQ(nc.currentprocess, 0) << c.name;
            EXPECT_FLOAT_EQ(core.preg.x, 10) << c.name;
        }
    }
}

TEST_F(Programs, KerfRecordGivesCuttingMovesTheirProcessAndSide) {
    nctools.plotinput = 2;
    nc.processclass[1] = 1;
    nc.processclass[4] = 2;
    open(write("K.CAM", "2\n1,0,0,10,0\n1,20,0,20,10\nEND\n-1,4,2000\n"));
    for (int32_t slot : {1, 3}) {
        neststor(2, slot);
        EXPECT_EQ(nc.currentprocess, 4) << slot;
        EXPECT_EQ(ncread.modals[5], -1) << slot;
    }
    neststor(2, 2);
    EXPECT_EQ(nc.currentprocess, 0);
    EXPECT_EQ(ncread.modals[5], 0);

    // A marking process (class 1) leaves process 1 and no kerf.
    open(write("M.CAM", "1\n1,0,0,10,0\nEND\n-1,1\n"));
    neststor(2, 1);
    EXPECT_EQ(nc.currentprocess, 1);
    EXPECT_EQ(ncread.modals[5], 0);
}

TEST_F(Programs, WhileANestIsHeldEveryMoveIsDrawnAndItsStateKeptByLine) {
    settings.currentcontrol = 2;
    settings.ncunitsper = 1;
    interp(2);
    interp(3);
    nctools.nestingflag = 1;
    nctools.lineptr = 0;
    neststor(6, 0);
    open(write("N.NC", "G91\nG01X10Y0\nG01X0Y10\n"));
    EXPECT_EQ(nctools.nlines, 0) << "nothing goes to the line store";
    ASSERT_EQ(nctools.highestslot, 2);
    neststor(2, 2);
    EXPECT_FLOAT_EQ(core.preg.x, 0);
    EXPECT_FLOAT_EQ(core.preg.y, 10);
    EXPECT_TRUE(headlessui().logged(" 2 BLOCKS"));
}

}  // namespace
}  // namespace cnc
