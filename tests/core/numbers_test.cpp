#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/numbers.h"

namespace cnc {
namespace {

TEST(Numbers, RoundsHalvesToEvenInto16Bits) {
    struct Case {
        double in;
        int16_t out;
        bool ok;
    } cases[] = {
        {0.5, 0, true},     {1.5, 2, true},       {2.5, 2, true},       {-0.5, 0, true},     {-1.5, -2, true},
        {-2.5, -2, true},   {2.4999, 2, true},    {2.5001, 3, true},    {32767.4, 32767, true},
        {32767.5, 32767, false}, {-32768.5, -32768, true}, {-32769, -32768, false}, {1e12, 32767, false},
    };
    for (const auto& c : cases) {
        bool ok = true;
        EXPECT_EQ(cint16(c.in, &ok), c.out) << c.in;
        EXPECT_EQ(ok, c.ok) << c.in;
    }
    bool ok = true;
    EXPECT_EQ(cint16(std::numeric_limits<double>::quiet_NaN(), &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(cint16(std::numeric_limits<double>::infinity(), &ok), 32767);
    EXPECT_FALSE(ok);
}

TEST(Numbers, TruncatesTowardZero) {
    struct Case {
        double in;
        int16_t out;
        bool ok;
    } cases[] = {{2.9, 2, true}, {-2.9, -2, true}, {32767.9, 32767, true}, {-32768.9, -32768, true}, {32768.0, 32767, false}};
    for (const auto& c : cases) {
        bool ok = true;
        EXPECT_EQ(fix16(c.in, &ok), c.out) << c.in;
        EXPECT_EQ(ok, c.ok) << c.in;
    }
    EXPECT_EQ(cint32(2147483646.5), 2147483646);
    EXPECT_EQ(fix32(-7.99), -7);
}

TEST(Numbers, SinglePrecisionRangeCheck) {
    // A file number beyond float range, or one that read as infinity, is refused, not turned
    // into an infinity.
    const double big = std::numeric_limits<float>::max();
    struct Case {
        double in;
        float out;
        bool ok;
    } cases[] = {
        {1.5, 1.5f, true},
        {-1e38, -1e38f, true},
        {big, std::numeric_limits<float>::max(), true},
        {1e39, std::numeric_limits<float>::max(), false},
        {-1e39, -std::numeric_limits<float>::max(), false},
        {val("1e999"), std::numeric_limits<float>::max(), false},
        {std::numeric_limits<double>::quiet_NaN(), 0.0f, false},
    };
    for (const auto& c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(csingle(c.in, &ok), c.out) << c.in;
        EXPECT_EQ(ok, c.ok) << c.in;
    }
}

TEST(Numbers, ReadsLeadingNumberLeniently) {
    struct Case {
        const char* in;
        double out;
    } cases[] = {
        {"12.5abc", 12.5}, {"&H1F", 31},    {"&h1f", 31},    {"&O17", 15},     {"", 0},        {"abc", 0},
        {"  -3.25", -3.25}, {"- 3", -3},     {"1 2 3", 123},  {"+7", 7},        {".5", 0.5},    {"-.5", -0.5},
        {"1.5E3", 1500},   {"1.5D3", 1500},  {"2e", 2},       {"2E-2x", 0.02},  {"1.2.3", 1.2}, {"12,5", 12},
        {"\t42\r", 42},    {"&Hzz", 0},     {"-", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(val(c.in), c.out) << '"' << c.in << '"';
}

TEST(Numbers, PrintFormHasLeadingBlankAndSevenDigits) {
    struct Case {
        float in;
        const char* print;
        const char* plain;
    } cases[] = {
        {0.5f, " .5", ".5"},
        {-0.5f, "-.5", "-.5"},
        {0.0f, " 0", "0"},
        {-0.0f, " 0", "0"},
        {1.5f, " 1.5", "1.5"},
        {100.0f, " 100", "100"},
        {0.1f, " .1", ".1"},
        {1234567.0f, " 1234567", "1234567"},
        {12345678.0f, " 1.234568E+07", "1.234568E+07"},
        {0.0001f, " .0001", ".0001"},
        {0.00001f, " 1E-05", "1E-05"},
        {3.14159265f, " 3.141593", "3.141593"},
        {-25.4f, "-25.4", "-25.4"},
        {2000.0f, " 2000", "2000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(strsingle(c.in), c.print) << c.in;
        EXPECT_EQ(numtext(c.in), c.plain) << c.in;
    }
    EXPECT_EQ(strdouble(0.1), " .1");
    EXPECT_EQ(strdouble(123456789012345.0), " 123456789012345");
    EXPECT_EQ(strdouble(1.0 / 3.0), " .333333333333333");
}

}  // namespace
}  // namespace cnc
