/*
 * Checks the conversions between numbers and text for plain reals, feet and inches, and lengths in
 * either unit. The calls without a value argument pass it through core.realreg and core.strreg, so
 * each test fills a register, calls, then reads the result back. settings.inchinput selects the
 * unit mode, and the metric cases that set no mode need it to be 0 when they start.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless/headless.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "config/settings.h"

namespace cnc {
namespace {

struct RealCase {
    double value;
    int16_t decimals;
    const char* text;
};

// Halves round away from zero, so -2.5 with no decimals gives "-3.". A whole number keeps its
// point, while a value that rounds to nothing gives "0" without point or sign.
TEST(RealToStr, RoundsHalfUpAndDropsTrailingZeros) {
    const RealCase cases[] = {
        {5, 3, "5."},           {0.5, 3, ".5"},   {12.3456, 3, "12.346"}, {-2.5, 0, "-3."},
        {0.0004, 3, "0"},       {0, 3, "0"},      {0.125, 2, ".13"},      {0.013, 3, ".013"},
        {-0.25, 2, "-.25"},     {1234567, 0, "1234567."}, {-0.0004, 3, "0"},  {100, 2, "100."},
    };
    for (const auto& c : cases) {
        core.realreg = c.value;
        realtostr(c.decimals);
        EXPECT_EQ(core.strreg, c.text) << c.value << " with " << c.decimals;
        EXPECT_EQ(core.realreg, c.value) << "realreg restored";
    }
}

struct FeetCase {
    float inches;
    const char* text;
};

// 62.5 is 5 x 12 + 2.5, hence 5' 2 1/2". The feet are split off before the inches are rounded, so
// 23.999 reads 1' 12". A remainder of 1/128 is shown in decimals instead.
TEST(FeetInches, FractionsInPowersOfTwo) {
    const FeetCase cases[] = {
        {62.5f, " 5' 2 1/2\""}, {12, " 1' 0\""},    {0.25f, " 1/4\""},      {3, " 3\""},
        {-1.5f, "- 1 1/2\""},   {5.0078125f, " 5.008\""}, {11.999f, " 12\""}, {0.5f, " 1/2\""},
        {23.999f, " 1' 12\""},  {0, " 0\""},
    };
    for (const auto& c : cases) {
        float v = c.inches;
        EXPECT_EQ(feetinches(v), c.text) << c.inches;
        EXPECT_EQ(v, std::fabs(c.inches)) << "left at its magnitude";
    }
}

struct ParseCase {
    const char* text;
    float value;
};

// Two whole numbers are feet and inches, one alone is inches: "5 3 1/2" is 60 + 3 + 0.5. A minus
// on either number negates the total, and "1 2 3 4" stops after 12 + 2.
TEST(ParseLength, InchModeFeetInchesAndFractions) {
    settings.inchinput = 1;
    const ParseCase cases[] = {
        {"", 0},        {"   ", 0},     {"3", 3},          {"5 3", 63},    {"5 3 1/2", 63.5f},
        {"5' 3\" 1/2", 63.5f},          {"3/8", 0.375f},   {"2 3/8", 2.375f}, {"1/0", 0},
        {"-5 3", -63},  {"5 -3", -63},  {"  5   3  ", 63}, {"1 2 3 4", 14},   {"1/", 0},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(parselength(c.text), c.value) << '"' << c.text << '"';
    EXPECT_TRUE(headlessui().log().empty());
}

// Blanks between digits are skipped, so "10 5" is 105; a letter ends the number.
TEST(ParseLength, MetricModeReadsLeadingNumber) {
    const ParseCase cases[] = {{"12.5", 12.5f}, {"10 5", 105}, {"7mm", 7}, {"abc", 0}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(parselength(c.text), c.value) << c.text;
    EXPECT_TRUE(headlessui().log().empty());
}

TEST(ParseLength, MetricFractionIsRefusedWithMessage) {
    headlessui().queue(Answer::withkey(13));
    EXPECT_EQ(parselength("/5"), 0);
    EXPECT_TRUE(headlessui().logged("MSGLINE user: Error.  In metric"));
    EXPECT_TRUE(headlessui().scriptempty()) << "the red message waits for a key";
}

TEST(ReadLength, ConvertsToMillimetres) {
    settings.inchinput = 1;
    settings.ncfactor = 0;
    core.strreg = "1";
    readlength();
    EXPECT_FLOAT_EQ(static_cast<float>(core.realreg), 25.4f);
    EXPECT_FLOAT_EQ(settings.unitfactor, 25.4f);
    EXPECT_EQ(settings.ncfactor, 1) << "a zero divisor is made 1";

    settings.inchinput = 0;
    core.strreg = "12.5";
    readlength();
    EXPECT_FLOAT_EQ(static_cast<float>(core.realreg), 12.5f);
    EXPECT_EQ(settings.unitfactor, 1);
}

TEST(UnitsToStr, LeadingZeroAndInchDivisor) {
    core.realreg = 0.5;
    unitstostr();
    EXPECT_EQ(core.strreg, "0.5");

    settings.inchinput = 1;
    settings.ncfactor = 25.4f;
    core.realreg = 25.4;
    unitstostr();
    EXPECT_EQ(core.strreg, "1.");
    EXPECT_FLOAT_EQ(static_cast<float>(core.realreg), 1);
}

// In inch mode -38.1 / 25.4 is -1.5: the text carries the sign, the register loses it.
TEST(LengthToStr, FeetInchesOrMillimetres) {
    core.realreg = 12.3456;
    lengthtostr();
    EXPECT_EQ(core.strreg, "12.346");

    settings.inchinput = 1;
    settings.ncfactor = 25.4f;
    core.realreg = -38.1;
    lengthtostr();
    EXPECT_EQ(core.strreg, "- 1 1/2\"");
    EXPECT_FLOAT_EQ(static_cast<float>(core.realreg), 1.5f) << "divided and made positive";
}

}  // namespace
}  // namespace cnc
