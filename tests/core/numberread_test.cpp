// The field number readers against the full conversion, and the field number printers against
// the float printer. Each text is read with digits in the slack after it, which must never join
// the number.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/numberchars.h"
#include "core/numberread.h"
#include "core/numbers.h"

namespace cnc {
namespace {

// `text` followed by sixteen digits of slack.
std::string withslack(const std::string& text) { return text + std::string(16, '7'); }

// Plain numbers of the forms the files write: a minus or none, digits, a point and digits or
// none; and some of more digits than the short readers take.
std::vector<std::string> plainnumbers() {
    // The fixed texts sit on limits: 32767 and 32768 around the 16-bit range, seven and eight
    // digits, and 16777217, which is 2^24 + 1 and has no float of its own, so it must round.
    std::vector<std::string> out = {"0", "-0", "0.0", "-0.0", "5", "-5", ".5", "-.5", "5.", "12345", "32767", "32768", "-32768",
                                    "1234567", "12345678", "1234567.1234567", "0.1234567", "9999999.9999999",
                                    "123456789012", "0.00000001", "1.5", "16777217", "0.3"};
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 rng(11);
    for (int i = 0; i < 4000; ++i) {
        std::string t = rng() % 3 == 0 ? "-" : "";
        const unsigned before = rng() % 9, after = rng() % 9;
        for (unsigned k = 0; k < before; ++k) t += static_cast<char>('0' + rng() % 10);
        // A point with no digits after it is still written about one time in four, which gives
        // forms such as "12.".
        if (after > 0 || rng() % 4 == 0) t += '.';
        for (unsigned k = 0; k < after; ++k) t += static_cast<char>('0' + rng() % 10);
        // With no digits drawn the text may be empty, "-", "." or "-.", none of them a number; the
        // added 1 turns "-." into "-.1".
        if (t.find_first_of("0123456789") == std::string::npos) t += '1';
        out.push_back(t);
    }
    return out;
}

// Floats are compared by their bits because == holds 0 and -0 equal and would hide a lost sign.
std::uint32_t numberreadbits(float f) { return std::bit_cast<std::uint32_t>(f); }

// A reader may decline a text, but a value it does give must match the full conversion to the last
// bit. A second check then fixes which texts may not be declined.
TEST(FieldRead, RealFieldsReadAsTheFullConversionRoundedToAFloat) {
    for (const std::string& n : plainnumbers()) {
        SCOPED_TRACE(n);
        const std::string b = withslack(n + ",");
        // One past the comma: the comma belongs to what may be read, the slack digits after it do
        // not.
        const char* const e = b.data() + n.size() + 1;
        const float want = static_cast<float>(fulldecimal(n));
        for (const bool single : {false, true}) {
            const char* p = b.data();
            float v = 99;
            const bool took = single ? fieldread::realfield<true>(p, e, v) : fieldread::realfield<false>(p, e, v);
            if (!took) continue;
            EXPECT_EQ(numberreadbits(v), numberreadbits(want));
            // On success the position has moved past the comma, ready for the next field.
            EXPECT_EQ(p, e);
        }
        // The field bounded by its comma reads the same.
        float bounded = 99;
        if (fieldread::boundedreal(b.data(), e - 1, e, bounded)) EXPECT_EQ(numberreadbits(bounded), numberreadbits(want));
        // Every number of up to seven digits on each side is taken.
        const std::size_t point = n.find('.');
        // Sign and point are not digits: "-12.5" has 5 characters, less 1 and 1, so 3 digits. The
        // point is at index 3, less the sign, so 2 digits stand before it and 5 - 3 - 1 = 1 after.
        const std::size_t digits = n.size() - (n[0] == '-') - (point != std::string::npos);
        // "1234567.1234567" is just within the limit and must be taken; "12345678" has eight
        // digits before the point, so either answer is allowed.
        if (digits <= 14 && (point == std::string::npos ? digits : point - (n[0] == '-')) <= 7 &&
            (point == std::string::npos || n.size() - point - 1 <= 7)) {
            const char* p = b.data();
            float v = 0;
            EXPECT_TRUE(fieldread::realfield<false>(p, e, v));
            EXPECT_TRUE(fieldread::boundedreal(b.data(), e - 1, e, bounded));
        }
    }
}

TEST(FieldRead, ShortFieldsAndPointsReadAsTheFullConversion) {
    const std::vector<std::string> numbers = plainnumbers();
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::string& n = numbers[i];
        // Seven shares no factor with the 4023 texts, so each text is also the second of a pair
        // exactly once. The first, "0", is paired with index 3, "-0.0".
        const std::string& m = numbers[(i * 7 + 3) % numbers.size()];
        SCOPED_TRACE(n + "," + m);
        // No comma follows the second number, so the slack digits touch it and only yend keeps
        // them out.
        const std::string b = withslack(n + "," + m);
        const char* const x = b.data();
        const char* const xend = x + n.size();
        const char* const y = xend + 1;
        const char* const yend = y + m.size();
        float fx = 0, fy = 0;
        const bool sx = fieldread::shortfield(x, xend, fx);
        const bool sy = fieldread::shortfield(y, yend, fy);
        // Short: a minus, then at most eight characters with at most one point and a digit.
        const std::size_t body = n.size() - (n[0] == '-');
        // The point counts among the eight characters but the minus does not: "-1234.567" is
        // taken, while "0.1234567" has nine and is refused.
        EXPECT_EQ(sx, body >= 1 && body <= 8 && n != "-." && n != ".");
        if (sx) EXPECT_EQ(numberreadbits(fx), numberreadbits(static_cast<float>(fulldecimal(n))));
        vector2 v;
        const bool both = fieldread::shortpoint(x, xend, y, yend, v);
        // The pair is taken only if both halves are; one long number refuses the whole point.
        EXPECT_EQ(both, sx && sy);
        if (both) {
            EXPECT_EQ(numberreadbits(v.x), numberreadbits(fx));
            EXPECT_EQ(numberreadbits(v.y), numberreadbits(fy));
        }
        // The plain form of the pair gives the same floats as the one this build takes.
        fieldread::shortdigits dx, dy;
        if (fieldread::shortform(x, xend, dx) && fieldread::shortform(y, yend, dy)) {
            const vector2 plain = fieldread::shortpair(dx, dy);
            EXPECT_EQ(numberreadbits(plain.x), numberreadbits(fx));
            EXPECT_EQ(numberreadbits(plain.y), numberreadbits(fy));
        }
    }
}

// Both forms of plainint and boundedint must agree on each row. Leading zeros are accepted, while
// a plus, a blank, a point or a value above 32767 is refused.
TEST(FieldRead, WholeFieldsTakeSixteenBitValuesOnly) {
    struct row {
        const char* text;
        bool taken;
        int16_t value;
    };
    const row rows[] = {{"0", true, 0},          {"7", true, 7},         {"-7", true, -7},      {"32767", true, 32767},
                        {"-32767", true, -32767}, {"32768", false, 0},    {"99999", false, 0},   {"123456", false, 0},
                        {"", false, 0},          {"-", false, 0},        {"1.0", false, 0},     {"+1", false, 0},
                        {" 1", false, 0},        {"00012", true, 12}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        const std::string n = r.text;
        const std::string b = withslack(n + ",");
        const char* const e = b.data() + n.size() + 1;
        for (const bool single : {false, true}) {
            const char* p = b.data();
            // No row has the value 99, so a reader that reports success without writing its result
            // is caught.
            int16_t v = 99;
            const bool took = single ? fieldread::plainint<true>(p, e, v) : fieldread::plainint<false>(p, e, v);
            EXPECT_EQ(took, r.taken);
            if (took) {
                EXPECT_EQ(v, r.value);
                EXPECT_EQ(p, e);
            }
        }
        int16_t bounded = 99;
        EXPECT_EQ(fieldread::boundedint(b.data(), e - 1, e, bounded), r.taken);
        if (r.taken) EXPECT_EQ(bounded, r.value);
    }
    // A digit alone whose comma lies past the end is not taken.
    const std::string b = withslack("5,");
    const char* p = b.data();
    int16_t v = 0;
    // The end is placed on the comma itself, so accepting the 5 would mean relying on a byte
    // outside the given range.
    EXPECT_FALSE(fieldread::plainint<true>(p, b.data() + 1, v));
}

TEST(FieldRead, DirectoryFieldsOfBlanksThenDigits) {
    struct row {
        const char* columns;
        bool quick;
        int32_t value;
    };
    // Each text fills exactly eight columns. Blanks may only come before the digits, so a gap, a
    // trailing blank, a tab, a sign or a point makes the quick reader refuse.
    const row rows[] = {{"       0", true, 0},  {"      12", true, 12},   {"12345678", true, 12345678}, {"     1 2", false, 0},
                        {"      1 ", false, 0}, {"        ", false, 0},   {"     -12", false, 0},       {"  1.0000", false, 0},
                        {"0000007 ", false, 0}, {"00000007", true, 7},    {"\t      1", false, 0}};
    for (const row& r : rows) {
        int32_t v = -1;
        EXPECT_EQ(fieldread::blanksdigits8(r.columns, v), r.quick) << r.columns;
        if (r.quick) EXPECT_EQ(v, r.value) << r.columns;
    }
    struct whole {
        const char* text;
        bool taken;
        int32_t value;
    };
    // Here blanks may stand on both sides and a sign may lead. Nine digits always fit in 32 bits;
    // ten might not, so 1234567890 is refused by its length although its value would fit.
    const whole wholes[] = {{"  116  ", true, 116}, {"-5", true, -5},   {"+5 ", true, 5},   {"123456789", true, 123456789},
                            {"1234567890", false, 0}, {"1 2", false, 0}, {"", false, 0},     {"  ", false, 0},
                            {"5.", false, 0},         {"-", false, 0},   {"0", true, 0}};
    for (const whole& w : wholes) {
        int32_t v = -1;
        EXPECT_EQ(fieldread::blankedwhole(w.text, v), w.taken) << w.text;
        if (w.taken) EXPECT_EQ(v, w.value) << w.text;
    }
}

// Two readers run over the same texts. Whatever shortcode takes, blankedsmall takes too with the
// same value; "10 ", "1000" and "-5" are left to the second alone.
TEST(FieldRead, GroupCodesOfTheUsualAndTheSignedForms) {
    struct row {
        const char* text;
        bool shortform;  // one to three digits after blanks
        bool small;      // a sign and up to six digits between blanks
        int value;
    };
    const row rows[] = {{"0", true, true, 0},         {"  10", true, true, 10},      {"999", true, true, 999},
                        {"1000", false, true, 1000},  {"10 ", false, true, 10},      {"-5", false, true, -5},
                        {"+5", false, true, 5},       {"123456", false, true, 123456}, {"1234567", false, false, 0},
                        {"-123456", false, true, -123456}, {"", false, false, 0},   {"   ", false, false, 0},
                        {"-", false, false, 0},       {"1.0", false, false, 0},      {"1 0", false, false, 0},
                        {"\t1", false, false, 0}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        int16_t code = -1;
        EXPECT_EQ(fieldread::shortcode(r.text, code), r.shortform);
        if (r.shortform) EXPECT_EQ(code, r.value);
        // An int rather than an int16_t, since six digits reach values such as 123456.
        int v = -1;
        EXPECT_EQ(fieldread::blankedsmall(r.text, v), r.small);
        if (r.small) EXPECT_EQ(v, r.value);
    }
}

TEST(FieldRead, FourLoneDigitsOnlyWhenAllEightBytesAreTheText) {
    const std::string b = withslack("1,2,3,4,5");
    unsigned d[4] = {};
    ASSERT_TRUE(fieldread::lonedigits4(b.data(), b.data() + 9, d));
    // Folding the four digits into one number checks their order as well as their values.
    EXPECT_EQ(d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3], 1234u);
    // The last comma past the end, a value of two digits, a minus.
    EXPECT_FALSE(fieldread::lonedigits4(b.data(), b.data() + 7, d));
    // The last two texts have the right length but a wrong separator, a semicolon at the end and a
    // point in place of the first comma.
    for (const char* text : {"1,22,3,4,", "1,2,-3,4,", "1,2,3,4;", "1.2,3,4,"}) {
        const std::string t = withslack(text);
        EXPECT_FALSE(fieldread::lonedigits4(t.data(), t.data() + std::string(text).size(), d)) << text;
    }
}

// wholechars must print what the value looks like once it is a float, not its own digits: 16777217
// becomes 16777216 as a float, and eight-digit values go over to the exponent form.
TEST(NumberChars, WholeNumbersPrintAsTheirFloat) {
    std::vector<int> values = {0, 1, 9, 10, -1, -9, 99, 9999, 10000, 32767, -32768, 99999, 100000, -100000, 9999999, 10000000,
                               -10000000, 16777217, 2147483647, -2147483647};
    std::mt19937 rng(3);
    // The values run from -20000000 to 19999999, so they cover both sides of ten million, where
    // the form changes, and of 2^24, where whole numbers start to be rounded.
    for (int i = 0; i < 20000; ++i) values.push_back(static_cast<int>(rng() % 40000000) - 20000000);
    for (const int v : values) {
        char whole[32], viafloat[32];
        const std::size_t n = wholechars(v, whole);
        const std::size_t m = numchars(static_cast<float>(v), viafloat);
        // An assertion, so that the first mismatch ends the test instead of repeating for
        // thousands of values.
        ASSERT_EQ(std::string(whole, n), std::string(viafloat, m)) << v;
    }
}

TEST(NumberChars, SignBlankPutsTheMinusInTheBlanksPlace) {
    for (const float v : {0.0f, -0.0f, 1.0f, -1.0f, 2.5f, -2.5f, 1e-7f, -123456.7f, 3.4e38f, -3.4e38f}) {
        char out[40];
        char plain[32];
        const std::size_t n = numchars(v, plain);
        // Both arguments are evaluated before the string is built, so the buffer is already filled
        // when its characters are copied.
        const std::string printed(out, signblankchars(v, out));
        const std::string digits(plain, n);
        // 2.5 must give " 2.5" and -2.5 must give "-2.5": the first place is always used, by a
        // blank or by the minus.
        EXPECT_EQ(printed, digits[0] == '-' ? digits : " " + digits) << v;
    }
}

}  // namespace
}  // namespace cnc
