// The number readers of the word-address dialects take a number to the same bits as the
// shared number reader, and leave the scan at the character after it.
#include <cstring>

#include "ncread/dialectwords.h"
#include "tests/ncread/ncreadfixture.h"
#include "core/corestate.h"
#include "ncread/ncreadstate.h"

namespace cnc::test {
namespace {

class DialectWords : public NcReadTest {
protected:
    void start(const std::string& text) {
        machine(12);
        core.qntext = text;
        ncread.ncr.blocklen = static_cast<int16_t>(text.size());
        ncread.ncr.instrpos = 0;
        ncread.ncr.endofblock = 0;
        core.statusflag = 0;
    }
};

TEST_F(DialectWords, NumbersReadToTheBitsOfTheSharedReader) {
    struct numbercase {
        const char* text;
        std::size_t length;  // characters that belong to the number
        bool point;
    };
    const numbercase cases[] = {
        {"12.5X", 4, true},
        {"-0.001Y", 6, true},
        {".5", 2, true},
        {"5.", 2, true},
        {"0", 1, false},
        {"-0", 2, false},
        {"+7.25", 5, true},
        {"0.1", 3, true},
        {"3.0000001", 9, true},
        {"1234567.89012345678", 19, true},   // more digits than a double holds exactly
        {"1.00000000000000000000000001", 28, true},  // more decimals than exact powers of ten
        {"123456.789012", 13, true},
        {"-0012.50Y", 8, true},              // sign and leading zeros
        {"+.5", 3, true},
        {"999999999.999999", 16, true},      // fifteen digits, the most read straight from the text
        {"99999999.99999999", 17, true},     // sixteen
        {"0000000000000000012.5", 21, true}, // leading zeros past fifteen digits
        {"12.5-3", 4, true},                 // a sign after digits ends the number
        {"7/", 1, false},                    // "/" ends it where it marks nothing
        {"250", 3, false},                   // a number that ends the block
    };
    for (const numbercase& c : cases) {
        start(c.text);
        const numberread n = readncnumber();
        ASSERT_TRUE(n.ok) << c.text;
        const std::string number = std::string(c.text).substr(0, c.length);
        const double expected = val(number[0] == '+' ? number.substr(1) : number);
        EXPECT_EQ(std::memcmp(&n.value, &expected, sizeof expected), 0) << c.text << " read" << strdouble(n.value);
        EXPECT_EQ(n.point, c.point) << c.text;
        // A number that ends the block leaves the scan past its end.
        const bool atend = c.length == std::strlen(c.text);
        EXPECT_EQ(ncread.ncr.instrpos, static_cast<int16_t>(c.length + (atend ? 1 : 0))) << c.text;
        EXPECT_EQ(ncread.ncr.endofblock, atend ? 1 : 0) << c.text;
        EXPECT_EQ(ncread.ncr.curchar, atend ? 0 : c.text[c.length]) << c.text;
    }
}

// What a machine cannot hold is reported and never handed on, however it is written.
TEST_F(DialectWords, NumbersNoMachineHoldsAreReported) {
    for (const char* text : {"123456789012", "-123456789012.5X", "00000000000000000000123456789012"}) {
        start(text);
        const int16_t before = ncread.ncr.errorcount;
        EXPECT_FALSE(readncnumber().ok) << text;
        EXPECT_EQ(ncread.ncr.errorcount, before + 1) << text;
    }
}

// The "/" mark and blanks take the full reader: the same value and scan as the plain form.
TEST_F(DialectWords, MarkedNumbersEndAfterTheMark) {
    numberrules marked;
    marked.slashmark = true;
    start("12.5/X");
    const numberread n = readncnumber(marked);
    ASSERT_TRUE(n.ok);
    EXPECT_TRUE(n.slash);
    EXPECT_DOUBLE_EQ(n.value, 12.5);
    EXPECT_EQ(ncread.ncr.instrpos, 5);
}

// Blanks inside a number are taken out of the block as the character reader takes them.
TEST_F(DialectWords, BlanksInsideANumberLeaveTheBlock) {
    start("1 2.5 X");
    const numberread n = readncnumber();
    ASSERT_TRUE(n.ok);
    EXPECT_DOUBLE_EQ(n.value, 12.5);
    EXPECT_EQ(core.qntext, "12.5X");
    EXPECT_EQ(ncread.ncr.curchar, 'X');
    EXPECT_EQ(ncread.ncr.instrpos, 4);
}

TEST_F(DialectWords, IntegersTakeTheirLeadingNumber) {
    struct integercase {
        const char* text;
        int16_t width;
        int64_t value;
        int16_t after;  // scan position after the integer
    };
    const integercase cases[] = {
        {"12X", 4, 12, 2},  {"-5", 2, -5, 3},  {"007", 4, 7, 4}, {"123456", 4, 1234, 4},
        {"+-5", 2, 0, 4},   {"5-3", 4, 5, 4},  {"X1", 4, 0, 0},  {"-", 2, 0, 2},
        {"0012X", 4, 12, 4},  // leading zeros
        {"123", 3, 123, 3},   // a full field ends without reading on, even at the block end
        {"12", 3, 12, 3},     // the block ends inside the field
        {"", 2, 0, 1},
        {"1 2X", 4, 12, 2},   // a blank leaves the block
        {"123456789012345678", 18, 123456789012345680, 18},  // as the nearest double holds it
        {"1234567890123456789", 19, 0, 19},
    };
    for (const integercase& c : cases) {
        start(c.text);
        EXPECT_EQ(readncinteger(c.width), c.value) << c.text;
        EXPECT_EQ(ncread.ncr.instrpos, c.after) << c.text;
        const bool atend = c.after > static_cast<int16_t>(core.qntext.size());
        EXPECT_EQ(ncread.ncr.endofblock, atend ? 1 : 0) << c.text;
    }
}

// A scan already ended reads one character at most and takes no number from it.
TEST_F(DialectWords, AnEndedScanReadsNoInteger) {
    start("12X");
    ncread.ncr.endofblock = 1;
    EXPECT_EQ(readncinteger(4), 0);
    EXPECT_EQ(ncread.ncr.instrpos, 1);
}

}  // namespace
}  // namespace cnc::test
