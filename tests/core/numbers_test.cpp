#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "../commalocale.h"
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

TEST(Numbers, ReadsValuesBeyondTheRangeAsInfinityOrZero) {
    EXPECT_EQ(val("1E400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(val("-1D400"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(val("1E-400"), 0.0);
    EXPECT_EQ(val("0.0000001E-320"), 0.0);
    EXPECT_EQ(val(std::string(400, '9')), std::numeric_limits<double>::infinity());
    EXPECT_EQ(val("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(Numbers, PlainFixedAndHexadecimalTexts) {
    EXPECT_EQ(inttext(0), "0");
    EXPECT_EQ(inttext(-32768), "-32768");
    EXPECT_EQ(inttext(2147483647), "2147483647");
    struct Case {
        double in;
        int decimals;
        const char* out;
    } cases[] = {
        {2.5, 2, "2.50"}, {-0.125, 2, "-0.12"}, {0.375, 2, "0.38"}, {1234567.0, 0, "1234567"},
        {2.5, 0, "2"},    {3.5, 0, "4"},        {1e20, 0, "100000000000000000000"}, {-1.0, -1, "-1"},
    };
    for (const auto& c : cases) EXPECT_EQ(fixedtext(c.in, c.decimals), c.out) << c.in << " " << c.decimals;
    EXPECT_EQ(fixedtext(std::numeric_limits<double>::infinity(), 2), "0");
    EXPECT_EQ(hextext(0xFF80, 6), "00FF80");
    EXPECT_EQ(hextext(0xABCDEF), "ABCDEF");
}

TEST(Numbers, ExactTextReadsBackToTheSameBits) {
    for (float f : {0.1f, 1.0f / 3.0f, 25.4f, -1e-30f, 3.4e38f, 16777217.0f, 1e-45f}) {
        std::string t = exactnumber(f);
        EXPECT_EQ(static_cast<float>(val(t)), f) << t;
    }
    for (double d : {0.1, 1.0 / 3.0, 2.2250738585072014e-308, -1.7976931348623157e308, 5e-324}) {
        std::string t = exactnumber(d);
        EXPECT_EQ(val(t), d) << t;
    }
    EXPECT_EQ(exactnumber(0.1f), "0.1");
}

// The desktop toolkit sets the user's locale at start-up; no number text may follow it.
TEST(Numbers, TextsDoNotFollowACommaLocale) {
    auto texts = [] {
        std::vector<std::string> t;
        for (float f : {2.5f, -0.25f, 12345678.0f, 1e-5f, 1234567.0f}) {
            t.push_back(strsingle(f));
            t.push_back(exactnumber(f));
        }
        t.push_back(strdouble(1.0 / 3.0));
        t.push_back(fixedtext(1234.5, 2));
        t.push_back(inttext(1234567));
        for (const char* s : {"1.5", "1,5", "1 234.5", "2.5E3", "&H1F", "-.75"}) t.push_back(exactnumber(val(s)));
        return t;
    };
    const std::vector<std::string> plain = texts();
    commalocale::scope comma;
    if (!comma.available()) GTEST_SKIP() << comma.why();
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(val("1.5"), 1.5);
    EXPECT_EQ(strsingle(2.5f), " 2.5");
    EXPECT_EQ(texts(), plain);
}

}  // namespace
}  // namespace cnc
