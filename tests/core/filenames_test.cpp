#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "core/filenames.h"
#include "tests/core/filesizelimit.h"

namespace cnc {
namespace {

class FileNames : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/cncfnXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        mkdir((dir + "/Parts").c_str(), 0755);
        std::ofstream(dir + "/Parts/Flange.cam") << "x";
        std::ofstream(dir + "/setup.dat") << "y";
    }
    void TearDown() override { std::system(("rm -rf " + dir).c_str()); }
    std::string dir;
};

TEST_F(FileNames, WindowsNamesFindFilesWhateverTheirCase) {
    EXPECT_EQ(resolvefilename("C:" + dir + "\\PARTS\\FLANGE.CAM"), dir + "/Parts/Flange.cam");
    EXPECT_EQ(resolvefilename(dir + "/SETUP.DAT"), dir + "/setup.dat");
    EXPECT_TRUE(fileexists(dir + "\\parts\\flange.CAM"));
    EXPECT_TRUE(folderexists(dir + "\\PARTS\\"));
    EXPECT_FALSE(fileexists(dir + "/PARTS"));
    // A missing name keeps what it has, resolved as far as it exists, so it can be created.
    EXPECT_EQ(resolvefilename(dir + "\\PARTS\\NEW.CAM"), dir + "/Parts/NEW.CAM");
    EXPECT_EQ(resolvefilename("c:\\"), "/");
}

TEST_F(FileNames, ReadsLinesWithAnyEnding) {
    std::istringstream in("a\r\nb\nc\rd");
    std::string line;
    std::string got;
    while (readtextline(in, line)) got += "[" + line + "]";
    EXPECT_EQ(got, "[a][b][c][d]");
    std::istringstream empty("\n\n");
    int n = 0;
    while (readtextline(empty, line)) {
        EXPECT_TRUE(line.empty());
        ++n;
    }
    EXPECT_EQ(n, 2);
}

TEST_F(FileNames, AtomicWriteReplacesOnlyOnCommit) {
    std::string target = dir + "/Parts/Flange.cam";
    {
        AtomicFile f(dir + "\\PARTS\\FLANGE.CAM");
        ASSERT_TRUE(f.isopen());
        f.write("new contents");
        // Abandoned: the old file survives and no temporary is left behind.
    }
    std::string content;
    ASSERT_TRUE(readwholefile(target, content));
    EXPECT_EQ(content, "x");
    ASSERT_TRUE(writefileatomic(target, "replaced"));
    ASSERT_TRUE(readwholefile(target, content));
    EXPECT_EQ(content, "replaced");
    std::string listing;
    std::system(("ls -A " + dir + "/Parts > " + dir + "/ls.txt").c_str());
    readwholefile(dir + "/ls.txt", listing);
    EXPECT_EQ(listing, "Flange.cam\n");
    // A folder that does not exist cannot be written and says so.
    EXPECT_FALSE(writefileatomic(dir + "/nowhere/x.dat", "z"));
}

// A write of the bytes the file holds already leaves the file as it is (no new file renamed
// over it, so no syncs); any other text, a longer or shorter one included, replaces it.
TEST_F(FileNames, AtomicWriteOfTheSameBytesKeepsTheFile) {
    const std::string target = dir + "/Parts/Flange.cam";
    ASSERT_TRUE(writefileatomic(target, "state 1\r\n"));
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);
    ASSERT_TRUE(writefileatomic(dir + "\\PARTS\\FLANGE.CAM", "state 1\r\n"));
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    const char* others[] = {"state 2\r\n", "state 2\r\n and more", "state", ""};
    for (const char* text : others) {
        ASSERT_TRUE(writefileatomic(target, text)) << text;
        struct stat now {};
        ASSERT_EQ(::stat(target.c_str(), &now), 0);
        EXPECT_NE(now.st_ino, after.st_ino) << text;
        after = now;
        std::string content;
        ASSERT_TRUE(readwholefile(target, content));
        EXPECT_EQ(content, text);
    }
}

// Output named as a pipe or a device (a FIFO a peer reads, /dev/null) is written through it:
// a temporary renamed over it would leave a plain file where the pipe or device was.
TEST_F(FileNames, AWriteToAPipeGoesThroughItAndLeavesThePipe) {
    const std::string pipe = dir + "/PROGRAM.NC";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The reader is there first (so the writer's open does not wait); the program fits the
    // pipe's buffer, read once the write is done.
    const int fd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    const bool written = writefileatomic(pipe, "G00X0Y0\r\nM30\r\n");
    std::string heard;
    char buf[256];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) heard.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    EXPECT_TRUE(written);
    EXPECT_EQ(heard, "G00X0Y0\r\nM30\r\n");
    struct stat st {};
    ASSERT_EQ(::lstat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe was replaced by a file";
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"PROGRAM.NC", "Parts", "setup.dat"})) << "no temporary is left beside it";
}

// The temporaries earlier writes of a file left beside it: those no one will finish (their
// writer gone, or a day old) go when the file is written next; a live writer's, a fresh one
// of unknown writer and other files' stay.
TEST_F(FileNames, AWriteRemovesItsFilesStaleTemporaries) {
    const std::string parts = dir + "/Parts/";
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    const pid_t alive = getppid();
    const std::time_t old = std::time(nullptr) - 2 * 24 * 60 * 60;
    const struct {
        std::string name;
        bool dayold, stays;
    } temporaries[] = {
        {".Flange.cam.tmp" + std::to_string(gone) + "-a1B2c3", false, false},
        {".Flange.cam.tmp" + std::to_string(alive) + "-d4E5f6", false, true},
        {".Flange.cam.tmp" + std::to_string(alive) + "-g7H8i9", true, false},
        {".Flange.cam.tmpQx83Jz", false, true},
        {".Flange.cam.tmpRy94Ka", true, false},
        {".Other.cam.tmp" + std::to_string(gone) + "-j1K2l3", false, true},
        {".Other.cam.tmpSz05Lb", true, true},
    };
    for (const auto& t : temporaries) {
        std::ofstream(parts + t.name) << "half";
        if (t.dayold) {
            const struct timeval times[2] = {{old, 0}, {old, 0}};
            ASSERT_EQ(utimes((parts + t.name).c_str(), times), 0);
        }
    }
    ASSERT_TRUE(writefileatomic(parts + "Flange.cam", "new"));
    std::vector<std::string> want = {"Flange.cam"};
    for (const auto& t : temporaries)
        if (t.stays) want.push_back(t.name);
    std::sort(want.begin(), want.end());
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(parts)) found.push_back(e.path().filename().string());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, want);
    // A temporary of this run's own, still being written, is not another write's leftover.
    AtomicFile writing(parts + "Flange.cam");
    ASSERT_TRUE(writing.isopen());
    ASSERT_TRUE(writefileatomic(parts + "Flange.cam", "again"));
    EXPECT_TRUE(writing.write("mine") && writing.commit());
    std::string content;
    ASSERT_TRUE(readwholefile(parts + "Flange.cam", content));
    EXPECT_EQ(content, "mine");
}

// Large texts from memory on and off page boundaries, between small ones: the file holds
// exactly what was written, in order.
TEST_F(FileNames, AtomicWriteOfLargeTextsKeepsEveryByte) {
    constexpr std::size_t page = 4096;
    struct piece {
        std::size_t before;  // written through the stream first
        std::size_t size;    // the large text
        std::size_t shift;   // its memory this far off the file's page boundaries
        std::size_t after;   // written through the stream last
    };
    const piece cases[] = {
        {0, 300 * page + 123, 0, 0},     // from the start, a part page at the end
        {100, 300 * page, 0, 7},         // part pages at both ends, the stream on after it
        {100, 64 * page + 10, 0, 3},     // too few whole pages: the stream takes it all
        {10, 300 * page + 9, 1, 5},      // memory off the file's boundaries
        {0, 256 * page, 0, 0},           // whole pages only
    };
    std::string pattern(512 * page, '\0');
    std::uint32_t r = 12345;
    for (char& c : pattern) {
        r = r * 1103515245u + 12345u;
        c = static_cast<char>(r >> 24);
    }
    const std::string target = dir + "/large.dat";
    for (const piece& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.before << " " << c.size << " " << c.shift << " " << c.after);
        const std::string expected = pattern.substr(0, c.before + c.size + c.after);
        // The text placed so that its distance from a page boundary is the file position's.
        const std::size_t room = c.before + c.size + c.shift + page;
        std::unique_ptr<char[], void (*)(char*)> memory(static_cast<char*>(::operator new[](room, std::align_val_t{page})),
                                                       [](char* m) { ::operator delete[](m, std::align_val_t{page}); });
        char* text = memory.get() + c.before + c.shift;
        std::memcpy(text, expected.data() + c.before, c.size);
        {
            AtomicFile f(target);
            ASSERT_TRUE(f.isopen());
            ASSERT_TRUE(f.write(std::string_view(expected).substr(0, c.before)));
            ASSERT_TRUE(f.write(std::string_view(text, c.size)));
            ASSERT_TRUE(f.write(std::string_view(expected).substr(c.before + c.size)));
            ASSERT_TRUE(f.commit());
        }
        std::string content;
        ASSERT_TRUE(readwholefile(target, content));
        ASSERT_EQ(content.size(), expected.size());
        EXPECT_TRUE(content == expected);
    }
}

// The names in a folder, sorted.
std::vector<std::string> listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A disk that fills up at any point of a save: before the first byte, inside the stream's
// first block, at its edge, in the middle, one byte short of the end. The save says it failed
// and why, the old file keeps every byte, and nothing is left beside it.
TEST_F(FileNames, SaveThatRunsOutOfRoomLeavesTheOldFileWhole) {
    const std::string target = dir + "/Parts/Flange.cam";
    const std::string old = "the old file\r\n";
    std::string text;
    for (int i = 0; text.size() < 300000; ++i) text += "1,2.5,-3.75,\"LINE " + std::to_string(i) + "\",0,0\r\n";
    const std::size_t limits[] = {0, 1, 4095, 4096, 4097, 100000, text.size() / 2, text.size() - 1};
    for (std::size_t limit : limits) {
        for (bool pieces : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "limit " << limit << (pieces ? " in pieces" : " at once"));
            ASSERT_TRUE(writefileatomic(target, old));
            bool ok;
            int error = 0;
            {
                filesizelimit full(limit);
                if (pieces) {
                    AtomicFile f(target);
                    ASSERT_TRUE(f.isopen());
                    for (std::size_t at = 0; at < text.size(); at += 7001) f.write(std::string_view(text).substr(at, 7001));
                    ok = f.commit();
                    error = f.error();
                } else {
                    errno = 0;
                    ok = writefileatomic(target, text);
                    error = errno;
                }
            }
            EXPECT_FALSE(ok);
            EXPECT_EQ(error, EFBIG);
            std::string content;
            ASSERT_TRUE(readwholefile(target, content));
            EXPECT_EQ(content, old);
            EXPECT_EQ(listing(dir + "/Parts"), std::vector<std::string>{"Flange.cam"});
        }
    }
    // With room again the same save goes through whole.
    ASSERT_TRUE(writefileatomic(target, text));
    std::string content;
    ASSERT_TRUE(readwholefile(target, content));
    EXPECT_TRUE(content == text);
    EXPECT_EQ(listing(dir + "/Parts"), std::vector<std::string>{"Flange.cam"});
}

}  // namespace
}  // namespace cnc
