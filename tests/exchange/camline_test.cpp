/*
 * Checks how lines of a CAM file are fetched, cut into values and read into entity rows. The first
 * tests hold lparse and camsplit to one table of values, and the file tests feed nextcamline and
 * readfileline from a temporary file or from memory text. The entity tests then compare quicksplit
 * with readentityvalues against camsplit with readentityrecord. The readers report through shared
 * globals such as exch.lparsefields, exch.camvaluefault, core.statusflag and row 1 of core.DWG1,
 * so a result has to be copied out before the next read, and the helpers do that.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/numberread.h"
#include "exchange/camreader.h"
#include "exchange/exchange.h"
#include "nesting/plates/camplate.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nesting/neststate.h"
#include "config/programstate.h"
#include "config/jobdefaults.h"

using namespace cnc;

namespace {

// The fields count from 1. The count can exceed what was stored, so the loop also stops at
// lparsemax.
std::vector<std::string> split(const std::string& line) {
    int16_t count = 0;
    lparse(line, count);
    std::vector<std::string> v;
    for (int k = 1; k <= count && k <= exch.lparsemax; ++k) v.push_back(exch.lparsefields[static_cast<std::size_t>(k)]);
    return v;
}

// The reader's own cut of the same line, values as views.
std::vector<std::string> viewsplit(const std::string& line) {
    int16_t count = 0;
    camsplit(line, count);
    std::vector<std::string> v;
    // Copies each view into a string of its own, so the result does not depend on the buffer
    // behind camvalue.
    for (int16_t k = 1; k <= count && k <= exch.lparsemax; ++k) v.emplace_back(camvalue(k, count));
    return v;
}

}  // namespace

// A comma at the end opens no value, so "1,2,3," gives three, while a leading comma does: ",,5"
// gives two empty values and 5. Quotes are dropped wherever they stand, blanks are kept, and a
// comma within quotes stays in its value. An empty line gives no values at all, but a lone comma
// gives one empty value.
TEST(Lparse, CaseTable) {
    struct Case {
        std::string line;
        std::vector<std::string> values;
    } cases[] = {
        {"1,\"a, b\",3", {"1", "a, b", "3"}},
        {",,5", {"", "", "5"}},
        {"\"quoted\"", {"quoted"}},
        {"ab\"cd", {"abcd"}},
        {"5\"", {""}},
        {"\"\"", {""}},
        {"   ", {"   "}},
        {"1,2,3,", {"1", "2", "3"}},
        {" 1, 2.5 ,x", {" 1", " 2.5 ", "x"}},
        {"\"a,b\",\"c\"", {"a,b", "c"}},
        {"", {}},
        {",", {""}},
        {"\"a\"\"b\",2", {"ab", "2"}},
        {"\"x\"y\",\"z", {"xy", ""}},
        {"\"\"\"\"", {""}},
        {"1,\"CUT\",\"a \"\"q\"\" b\", 7", {"1", "CUT", "a q b", " 7"}},
    };
    // The CAM reader cuts its records with its own splitter: it must give the very values.
    for (const Case& c : cases) {
        EXPECT_EQ(split(c.line), c.values) << "line: " << c.line;
        EXPECT_EQ(viewsplit(c.line), c.values) << "line: " << c.line;
    }
}

TEST(Lparse, EveryEntryIsEmptiedBeforeASplit) {
    // Four values fill entries 1 to 4; the one-value split after it must leave nothing of b or d
    // behind.
    split("a,b,c,d");
    split("x");
    EXPECT_EQ(exch.lparsefields[1], "x");
    EXPECT_EQ(exch.lparsefields[2], "");
    EXPECT_EQ(exch.lparsefields[4], "");
}

TEST(Lparse, TooManyValuesKeepsFortyAndSaysSoOnce) {
    std::string line;
    for (int i = 1; i <= 45; ++i) line += (i > 1 ? "," : "") + cnc::inttext(i);
    int16_t count = 0;
    lparse(line, count);
    // The count tells how many values the line held, not how many were kept: 45 here, though 40 is
    // the last one stored.
    EXPECT_EQ(count, 45);
    EXPECT_EQ(exch.lparsefields[40], "40");
    // One entry more than lparsemax, because entry 0 is not used for a value.
    EXPECT_EQ(static_cast<int>(exch.lparsefields.size()), exch.lparsemax + 1);
    int shown = 0;
    for (const auto& l : headlessui().log())
        if (l.find("Too many arguments in lparse.") != std::string::npos) ++shown;
    EXPECT_EQ(shown, 1);
}

class CamLineFile : public testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        // The process number in the folder name keeps test programs running at the same time
        // apart.
        dir = std::filesystem::temp_directory_path() / ("camline_" + cnc::inttext(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // Tests may leave the input open, so it is closed before its folder is removed.
        closeinputfile3();
        std::filesystem::remove_all(dir);
    }
    std::string make(const std::string& content) {
        std::string name = (dir / "T.CAM").string();
        // Binary mode, so that CR and LF reach the file exactly as the test spells them.
        std::ofstream(name, std::ios::binary) << content;
        return name;
    }
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        std::string line;
        for (;;) {
            nextcamline(line);
            // The end shows only in statusflag after the call, so the flag is tested before the
            // line is kept.
            if (core.statusflag) break;
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(CamLineFile, LineEndsAndEmptyLinesReadAlike) {
    for (std::string text : {"A\nB\n\nC", "A\r\nB\r\n\r\nC\r\n", "A\r\n\nB\nC\n", "A\rB\r\rC\r", "A\nB\rC"}) {
        ASSERT_TRUE(openinputfile3(make(text)));
        EXPECT_EQ(lines(), (std::vector<std::string>{"A", "B", "C"})) << text;
    }
}

// Lines ended by CR alone run together past the longest line when no LF follows: they are
// still lines, read a piece at a time.
TEST_F(CamLineFile, LinesEndedByCarriageReturnsBeyondTheLongestLine) {
    const std::string one = std::string(999, 'x') + "\r";
    // Each line takes 1000 bytes with its CR. The division drops less than one line and the 100
    // extra lines add 100,000 bytes, so the text passes camlinelimit by more than 99,000 bytes.
    const std::size_t count = camlinelimit / one.size() + 100;
    std::string text;
    text.reserve(count * one.size());
    for (std::size_t i = 0; i < count; ++i) text += one;
    ASSERT_TRUE(openinputfile3(make(text)));
    std::size_t read = 0, wrong = 0;
    std::string line;
    for (;;) {
        nextcamline(line);
        if (core.statusflag) break;
        ++read;
        if (line.size() != 999) ++wrong;
    }
    EXPECT_EQ(read, count);
    EXPECT_EQ(wrong, 0u);
    EXPECT_FALSE(inputfile3overlong());
}

TEST_F(CamLineFile, ReadfilelineDropsCarriageReturns) {
    ASSERT_TRUE(openinputfile3(make("x\ry\nz")));
    readfileline();
    // Unlike nextcamline, which ends a line at a lone CR, readfileline only drops it: x and y join
    // into one line.
    EXPECT_EQ(core.strreg, "xy");
    readfileline();
    EXPECT_EQ(core.strreg, "z");
    EXPECT_TRUE(inputfile3eof());
}

TEST_F(CamLineFile, MemoryTextLinesComeFromTheListText) {
    exch.camtomemory = 1;
    nest.camreadbuf = "ONE\r\n\r\nTWO\r\nEOF";
    std::string line;
    nextcamline(line);
    EXPECT_EQ(line, "ONE");
    nextcamline(line);
    EXPECT_EQ(line, "TWO");
    nextcamline(line);
    EXPECT_EQ(line, "EOF");
    // The last line has no line end and is given again on a further call with the flag still 0;
    // only an emptied text raises the flag.
    nextcamline(line);
    EXPECT_EQ(line, "EOF");
    EXPECT_EQ(core.statusflag, 0);
    nest.camreadbuf.clear();
    nextcamline(line);
    EXPECT_EQ(core.statusflag, 1);
}

namespace {

// The entity row and fault flag the one-pass reading gives for a line, and those the general
// splitter and record reader give; false when the one-pass reading passes the line on.
struct entityread {
    entityrecord e;
    int16_t fault = 0;
};
bool onepass(const std::string& line, entityread& out) {
    entityvalues v;
    // Flag and row are both reset before reading, here and in general(), so that the two results
    // hold only what the line itself set.
    exch.camvaluefault = 0;
    if (!quicksplit(line, v)) return false;
    core.DWG1.entities[1] = entityrecord{};
    readentityvalues(1, v);
    out = {core.DWG1.entities[1], exch.camvaluefault};
    return true;
}
entityread general(const std::string& line) {
    int16_t count = 0;
    exch.camvaluefault = 0;
    camsplit(line, count);
    core.DWG1.entities[1] = entityrecord{};
    readentityrecord(1, count);
    return {core.DWG1.entities[1], exch.camvaluefault};
}

// Makes an optional minus, up to 21 whole digits and up to 23 decimals, mostly far fewer. Long
// runs go beyond the digits a double can hold, and the text can also come out empty or as a bare
// "-", "." or "-.".
std::string numbertext(std::mt19937& rng) {
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::string s;
    if (pick(3) == 0) s += '-';
    const int whole = pick(4) == 0 ? pick(22) : pick(7);
    // The first digit is forced to 1 to 9 three times in four; otherwise it may be 0, which gives
    // leading zeros.
    for (int i = 0; i < whole; ++i) s += static_cast<char>('0' + (i == 0 && pick(4) != 0 ? pick(9) + 1 : pick(10)));
    if (pick(3) != 0) {
        s += '.';
        const int fraction = pick(4) == 0 ? pick(24) : pick(8);
        for (int i = 0; i < fraction; ++i) s += static_cast<char>('0' + pick(10));
    }
    return s;
}

}  // namespace

TEST(CamEntityLine, OnePassReadingGivesTheGeneralReading) {
    resetprogramstate();
    initjobdefaults();
    // Values 8 to 29 of a record; the seven numbers put before it complete the short form of 29.
    const std::string tail = ",\"\",2,6,1,0,0,\"CUT\",0,0,1,0,100,0,0,0,0,0,0,0,0,0,0";
    const std::string shortform = "1,0,0,1.5,.75,0,0" + tail;
    const std::vector<std::string> lines = {
        shortform,
        "-2,-0,5.,.5,007,-.25,12345678901234567" + tail,
        "1,00000000000000000000000001.5,12345678901234567890,9007199254740993,0.30000000000000004,1,2" + tail,
        "1, 2.5 ,+3,1e3,1.5D3,&H1F,-1E-3" + tail,
        "1,,, , ,x,-" + tail,
        "2.5,1e39,-1e39,0,0,0,0,\"\",40000,-32769,-4,0,0,\"cut\",0,0,1,0,100,0,0,0,0,0,0,0,0,0,0",
        "1,1,2,3,4,5,6,\"TEXT, WITH COMMA\",0,0,0,0,0,\" Layer \",7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25",
        "1,1,2,3,4,5,6",
        "3,1,2,3,4,5,6,T,0,0,0,0,0,L,0,0,1,0,100,0,0,0,0,0,0,0,0,0,0,",
        "1,.,-.,5.5.5,1-2,0x10,1,1" + tail,
    };
    for (const std::string& line : lines) {
        entityread fast;
        ASSERT_TRUE(onepass(line, fast)) << line;
        const entityread slow = general(line);
        EXPECT_EQ(fast.e, slow.e) << line;
        // Values that do not fit, such as 40000 for a 16-bit field, must raise the same fault on
        // both ways.
        EXPECT_EQ(fast.fault, slow.fault) << line;
    }
}

TEST(CamEntityLine, NumbersReadInOnePassAreThoseOfTheNumberReader) {
    // A fixed seed repeats the same texts on each run, so a failure can be reproduced.
    std::mt19937 rng(20261217);
    for (int i = 0; i < 200000; ++i) {
        const std::string text = numbertext(rng);
        entityvalues v;
        ASSERT_TRUE(quicksplit("1," + text + ",2", v)) << text;
        const double expected = val(text);
        // Compared by bits, since == would take -0 and 0 as equal.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(v.numbers[2]), std::bit_cast<std::uint64_t>(expected)) << '"' << text << '"';
        // The 2 after the number shows that the cut fell on the right comma.
        EXPECT_EQ(v.numbers[3], 2) << text;
        EXPECT_EQ(v.count, 3) << text;
    }
}

// Read where it lies in the file, a line has more text after it, digits even: its numbers must
// stop at its end and be those read from the line alone.
TEST(CamEntityLine, ReadingInPlaceStopsAtTheLineEnd) {
    std::mt19937 rng(4242);
    for (int i = 0; i < 100000; ++i) {
        const std::string line = "1," + numbertext(rng) + ",\"\"," + numbertext(rng);
        entityvalues alone;
        ASSERT_TRUE(quicksplit(line, alone)) << line;
        for (const char* after : {"12345678", "\r\n1,2", ".5,9"}) {
            // Were the end missed, a line ending in 4.5 would read on as 4.512345678. The fives
            // fill the plainslack bytes past the line with more digits.
            const std::string buffer = line + after + std::string(static_cast<std::size_t>(plainslack), '5');
            entityvalues inplace;
            ASSERT_TRUE(quicksplit(paddedview::inbuffer(buffer.data(), line.size(), buffer.size()), inplace)) << line;
            // Must hold before the loop below, which uses the count of one reading to index both.
            ASSERT_EQ(inplace.count, alone.count) << line;
            EXPECT_EQ(inplace.blank, alone.blank) << line;
            for (int k = 1; k <= alone.count; ++k)
                EXPECT_EQ(std::bit_cast<std::uint64_t>(inplace.numbers[k]), std::bit_cast<std::uint64_t>(alone.numbers[k]))
                    << '"' << line << "\" value " << k;
        }
    }
}
