#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/core.h"
#include "exchange/camreader.h"
#include "exchange/exchange.h"
#include "nesting/camplate.h"
#include "platform/headless/headless.h"

using namespace cnc;

namespace {

std::vector<std::string> split(const std::string& line) {
    int16_t count = 0;
    lparse(line, count);
    std::vector<std::string> v;
    for (int k = 1; k <= count && k <= lparsemax; ++k) v.push_back(lparsefields[static_cast<std::size_t>(k)]);
    return v;
}

// The reader's own cut of the same line, values as views.
std::vector<std::string> viewsplit(const std::string& line) {
    int16_t count = 0;
    camsplit(line, count);
    std::vector<std::string> v;
    for (int16_t k = 1; k <= count && k <= lparsemax; ++k) v.emplace_back(camvalue(k, count));
    return v;
}

}  // namespace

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
    split("a,b,c,d");
    split("x");
    EXPECT_EQ(lparsefields[1], "x");
    EXPECT_EQ(lparsefields[2], "");
    EXPECT_EQ(lparsefields[4], "");
}

TEST(Lparse, TooManyValuesKeepsFortyAndSaysSoOnce) {
    std::string line;
    for (int i = 1; i <= 45; ++i) line += (i > 1 ? "," : "") + cnc::inttext(i);
    int16_t count = 0;
    lparse(line, count);
    EXPECT_EQ(count, 45);
    EXPECT_EQ(lparsefields[40], "40");
    EXPECT_EQ(static_cast<int>(lparsefields.size()), lparsemax + 1);
    int shown = 0;
    for (const auto& l : headlessui().log())
        if (l.find("Too many arguments in lparse.") != std::string::npos) ++shown;
    EXPECT_EQ(shown, 1);
}

class CamLineFile : public testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("camline_" + cnc::inttext(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        closeinputfile3();
        std::filesystem::remove_all(dir);
    }
    std::string make(const std::string& content) {
        std::string name = (dir / "T.CAM").string();
        std::ofstream(name, std::ios::binary) << content;
        return name;
    }
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        std::string line;
        for (;;) {
            nextcamline(line);
            if (statusflag) break;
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

TEST_F(CamLineFile, ReadfilelineDropsCarriageReturns) {
    ASSERT_TRUE(openinputfile3(make("x\ry\nz")));
    readfileline();
    EXPECT_EQ(strreg, "xy");
    readfileline();
    EXPECT_EQ(strreg, "z");
    EXPECT_TRUE(inputfile3eof());
}

TEST_F(CamLineFile, MemoryTextLinesComeFromTheListText) {
    camtomemory = 1;
    camreadbuf = "ONE\r\n\r\nTWO\r\nEOF";
    std::string line;
    nextcamline(line);
    EXPECT_EQ(line, "ONE");
    nextcamline(line);
    EXPECT_EQ(line, "TWO");
    nextcamline(line);
    EXPECT_EQ(line, "EOF");
    nextcamline(line);
    EXPECT_EQ(line, "EOF");
    EXPECT_EQ(statusflag, 0);
    camreadbuf.clear();
    nextcamline(line);
    EXPECT_EQ(statusflag, 1);
}
