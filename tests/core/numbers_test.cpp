#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <limits>
#include <string>
#include <vector>

#include "../commalocale.h"
#include "core/numberchars.h"
#include "core/numberread.h"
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

// Plain decimals take a short way; it must give the very double a full conversion gives,
// last bit included, whatever the digits and the place of the point.
TEST(Numbers, PlainDecimalsReadToTheNearestDouble) {
    const char* fixed[] = {"0.1", "-0.3", "30.125", "1234567.8", "0.000001", "999999999999999", "-00000000000001.5",
                           "1.", "  42  ", "\t-7.25\r", "+0.7", "-0", "123456789012.345", "0.123456789012345"};
    std::uint64_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return seed >> 33;
    };
    std::vector<std::string> texts(std::begin(fixed), std::end(fixed));
    for (int k = 0; k < 20000; ++k) {
        const int digits = 1 + static_cast<int>(next() % 15);
        const int point = static_cast<int>(next() % (digits + 1));
        std::string t = next() % 2 ? "-" : "";
        for (int d = 0; d < digits; ++d) {
            if (d == point) t += '.';
            t += static_cast<char>('0' + next() % 10);
        }
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        std::string_view v = t;
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t' || v.front() == '+')) v.remove_prefix(1);
        while (!v.empty() && (v.back() == ' ' || v.back() == '\r')) v.remove_suffix(1);
        double expected = 0;
        std::from_chars(v.data(), v.data() + v.size(), expected);
        const double got = val(t);
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << '"' << t << "\" " << got << " " << expected;
    }
}

// The short way of reading must never give a value other than the full conversion's, last bit
// and sign of zero included: halfway cases, mantissas past 53 bits, exponents at the edge of
// the exact powers, many zeros before or after the digits. The forms every file writes must
// take it.
TEST(Numbers, ShortReadingAgreesWithTheFullConversion) {
    const char* taken[] = {"30.125", "-1.234568E+07", "1E-05", " .5", "-.25", "-0", "-0.0e5", "0e999", "1.5D3",
                           "1e22", "9007199254740992", "0.000000000000000000001", "123e-22", "00000000000000000000000000123.5"};
    const char* edges[] = {"9007199254740993", "9.007199254740993e15", "1e23", "1e-23", "12345678901234567890",
                           "0.30000000000000004", "2.2250738585072014e-308", "4.9e-324", "1.7976931348623157e308",
                           "1e400", "-1e-400", "1.5E", "1e+", "2.5e3x", "1 234.5", "- 3", ".", "-", "+.e1",
                           "4503599627370496.5", "4503599627370497.5e0", "1234567890123456789e-3", "8.98846567431158e307", "1e-22", "1e-00022"};
    std::vector<std::string> texts(std::begin(taken), std::end(taken));
    texts.insert(texts.end(), std::begin(edges), std::end(edges));
    std::uint64_t seed = 4242;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return seed >> 33;
    };
    for (int k = 0; k < 100000; ++k) {
        const int digits = 1 + static_cast<int>(next() % 20);
        const int point = static_cast<int>(next() % (digits + 2));
        std::string t = next() % 2 ? "-" : "";
        for (int d = 0; d < digits; ++d) {
            if (d == point) t += '.';
            // Runs of zeros and of nines make the carries and the halfway neighbours.
            const auto pick = next() % 12;
            t += pick == 10 ? '0' : pick == 11 ? '9' : static_cast<char>('0' + pick);
        }
        if (next() % 3 == 0) {
            t += "eEdD"[next() % 4];
            if (next() % 2) t += next() % 2 ? '-' : '+';
            t += inttext(static_cast<long long>(next() % 32));
        }
        texts.push_back(t);
    }
    for (const char* t : taken) {
        double v = 0;
        EXPECT_TRUE(fastdecimal(t, v)) << '"' << t << '"';
    }
    int wrong = 0;
    for (const std::string& t : texts) {
        double fast = 0;
        if (!fastdecimal(t, fast)) continue;
        const double full = fulldecimal(t);
        if (std::memcmp(&fast, &full, sizeof fast) != 0 && ++wrong < 10)
            ADD_FAILURE() << '"' << t << "\" " << exactnumber(fast) << " against " << exactnumber(full);
        EXPECT_EQ(val(t), fast);
    }
    EXPECT_EQ(wrong, 0);
}

// The seven-digit text of a float through the general conversion, in the print form.
std::string generalseven(float f) {
    char buf[48];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(f), std::chars_format::general, 7);
    std::string t(buf, r.ptr);
    for (char& c : t)
        if (c == 'e') c = 'E';
    if (t.rfind("0.", 0) == 0) t.erase(0, 1);
    else if (t.rfind("-0.", 0) == 0) t.erase(1, 1);
    return t;
}

// Every float of the fixed range takes a short way to its text; it must agree with the
// general conversion digit for digit, halfway cases included.
TEST(Numbers, SingleTextsAgreeWithTheGeneralConversion) {
    std::vector<float> values = {0.0001f, 9999999.0f, 9999999.5f, 0.00099999995f, 1234567.5f, 1234568.5f, 0.5f,
                                 30.125f, 2.5e-4f, 99999.995f, 0.1f, 1e-4f, 1e7f, 9.9999997e-05f, 123.45678f};
    std::uint64_t seed = 777;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(seed >> 32);
    };
    // Random bit patterns across the range, and runs of neighbours around decimal halves.
    for (int k = 0; k < 300000; ++k) {
        const std::uint32_t bits = 0x38D1B717u + next() % (0x4B189680u - 0x38D1B717u);  // 1E-4 .. 1E+7
        float f;
        std::memcpy(&f, &bits, sizeof f);
        values.push_back(k % 2 ? f : -f);
    }
    for (int k = 0; k < 2000; ++k) {
        float f = static_cast<float>(next() % 10000000) / static_cast<float>(1u << (next() % 24)) + 0.5f;
        for (int step = 0; step < 8; ++step) {
            values.push_back(f);
            f = std::nextafter(f, 1e9f);
        }
    }
    int wrong = 0;
    for (float f : values)
        if (numtext(f) != generalseven(f) && ++wrong < 10) ADD_FAILURE() << f << ": " << numtext(f) << " against " << generalseven(f);
    EXPECT_EQ(wrong, 0);
}

// The edges a short way can get wrong: each power of ten and its neighbours (the decade and
// the exponent form change there), values next to decimal halves in every decade of the fixed
// range, subnormals and the extremes, of both signs; then bit patterns from the whole range.
TEST(Numbers, SingleTextsAgreeAtEveryEdge) {
    std::vector<float> values;
    auto around = [&values](float f, int steps) {
        float below = f, above = f;
        for (int k = 0; k < steps; ++k) {
            values.push_back(below);
            values.push_back(above);
            below = std::nextafter(below, 0.0f);
            above = std::nextafter(above, std::numeric_limits<float>::infinity());
        }
    };
    for (int k = -45; k <= 38; ++k) around(static_cast<float>(std::pow(10.0, k)), 64);
    std::uint64_t seed = 99;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(seed >> 32);
    };
    for (int x = -5; x <= 7; ++x) {
        for (int k = 0; k < 3000; ++k) {
            const double digits = 1000000 + next() % 9000000;
            around(static_cast<float>((digits + 0.5) * std::pow(10.0, x - 6)), 3);
        }
        around(static_cast<float>(9999999.5 * std::pow(10.0, x - 6)), 8);
    }
    // Whole numbers and sixteenths on both sides of the seven-digit limit of each fraction.
    for (int sixteenth = 0; sixteenth < 16; ++sixteenth)
        for (float whole : {0.0f, 1.0f, 9.0f, 10.0f, 99.0f, 100.0f, 999.0f, 1000.0f, 9999.0f, 10000.0f, 99999.0f, 100000.0f,
                            999999.0f, 1000000.0f, 9999999.0f, 10000000.0f})
            around(whole + static_cast<float>(sixteenth) / 16, 2);
    for (float f : {std::numeric_limits<float>::denorm_min(), 1e-40f, std::numeric_limits<float>::min(),
                    std::numeric_limits<float>::max(), 16777216.0f, 1e7f - 1, 0.5f})
        around(f, 16);
    for (int k = 0; k < 400000; ++k) {
        const std::uint32_t bits = next();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (std::isfinite(f)) values.push_back(f);
    }
    int wrong = 0;
    for (float f : values) {
        for (float g : {f, -f}) {
            if (g == 0 || !std::isfinite(g)) continue;
            if (numtext(g) != generalseven(g) && ++wrong < 10) ADD_FAILURE() << g << ": " << numtext(g) << " against " << generalseven(g);
        }
    }
    EXPECT_EQ(wrong, 0);
    for (float f : {0.0f, -0.0f, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(numtext(f), "0") << f;
}

// Whole numbers in the buffer form: every change of length, the extremes and random values
// against the general conversion.
TEST(Numbers, WholeNumberDigitsAgreeWithTheGeneralConversion) {
    std::vector<long long> values = {std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()};
    for (int k = 0; k <= 18; ++k) {
        long long power = 1;
        for (int j = 0; j < k; ++j) power *= 10;
        for (long long v : {power - 1, power, power + 1}) {
            values.push_back(v);
            values.push_back(-v);
        }
    }
    std::uint64_t seed = 5;
    for (int k = 0; k < 200000; ++k) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        values.push_back(static_cast<long long>(seed >> (k % 64)) * (k % 2 ? 1 : -1));
    }
    // Every number of the short ways and past their ends, of both signs.
    for (long long v = 0; v <= 20000; ++v) {
        values.push_back(v);
        values.push_back(-v);
    }
    for (long long v : values) {
        char mine[32], general[32];
        const std::size_t n = intdigits(v, mine);
        const auto r = std::to_chars(general, general + sizeof general, v);
        ASSERT_EQ(std::string_view(mine, n), std::string_view(general, static_cast<std::size_t>(r.ptr - general))) << v;
    }
}

// Every whole number and sixteenth up to and past the four-digit whole part, of both signs:
// printed from their exact parts, they must match the general conversion.
TEST(Numbers, SixteenthsAgreeWithTheGeneralConversion) {
    int wrong = 0;
    for (int q = 1; q < 20000 * 16; ++q) {
        const float f = static_cast<float>(q) / 16;
        for (float g : {f, -f})
            if (numtext(g) != generalseven(g) && ++wrong < 10) ADD_FAILURE() << g << ": " << numtext(g) << " against " << generalseven(g);
    }
    EXPECT_EQ(wrong, 0);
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
