// The scan-only number readers, which read a block into words before any of it is carried
// out, take every text as the character readers do: the value to its bits, the point, the
// place the scan stands after it and the message, with the block's end flag where carrying a
// word out puts it back.
#include <cstring>

#include "ncread/dialectscan.h"
#include "ncread/dialectwords.h"
#include "tests/ncread/ncreadfixture.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "ncread/ncreadstate.h"
#include "ui/uistate.h"

namespace cnc::test {
namespace {

// Sets up the same text and position twice: once in the global registers that the character
// readers work on, once in a local dialectscanpos for the scan. Both must start alike, or a
// difference in the results would say nothing about the readers.
class DialectScanTest : public NcReadTest {
protected:
    // The registers of a block scan standing at `from`.
    void dialectscanstart(const std::string& text, int from) {
        machine(12);
        gfx.plotsuppress = 0;
        core.qntext = text;
        ncread.ncr.blocklen = static_cast<int16_t>(text.size());
        ncread.ncr.instrpos = static_cast<int16_t>(from);
        // Standing on the last character is not yet the end of the block; only a position past it
        // is. For "250" a start at 3 leaves the flag 0 and a start at 4 sets it.
        ncread.ncr.endofblock = static_cast<int16_t>(from > static_cast<int>(text.size()) ? 1 : 0);
        // Cleared for each read, so that a flag or message found afterwards comes from this text
        // and not from the one before.
        core.statusflag = 0;
        uis.strreg2.clear();
    }
    static dialectscanpos dialectscanat(const std::string& text, int from) {
        dialectscanpos s;
        s.text = text;
        s.limit = static_cast<int>(text.size());
        s.p = from;
        // The same rule as for endofblock in dialectscanstart; the two have to be changed
        // together.
        s.eob = from > s.limit;
        return s;
    }
};

// Texts as the readers meet them (blanks taken out), faults among them.
const char* const dialectscantexts[] = {
    "12.5X", "-0.001Y", ".5", "5.", "0", "-0", "+7.25", "1234567.89012345678", "1.00000000000000000000000001",
    "0000000000000000012.5", "12.5-3", "7/", "7/X", "250", "1.2.3", "1..2", "-", "+", "--5", "+-5", "-+5", "X", "",
    ".", "-.", "-.X", "5e3", "99999999999", "999999999999", "-100000000001", "123456789012345678901234567890123456789012345",
    "12345678901234567890.5", "0.0000000000000000000000001", "+X", "-/", "5*C3", "V12", "(A)", "1234567890123456789/",
    "1234567890123456789/X", "-1234567890123456.7.8",
};

TEST_F(DialectScanTest, RealNumbersReadAsTheCharacterReaderReadsThem) {
    // The default rules and two mixed sets, which between them turn on each of the three flags at
    // least once.
    const numberrules rules[] = {{}, {false, true, false}, {true, false, true}};
    for (const numberrules& r : rules) {
        for (const char* t : dialectscantexts) {
            const std::string text = t;
            // From the start, from inside, at the end and past it.
            for (int from : {0, 1, static_cast<int>(text.size()), static_cast<int>(text.size()) + 1}) {
                if (from > static_cast<int>(text.size()) + 1 || (from == 1 && text.size() < 2)) continue;
                dialectscanstart(text, from);
                const numberread n = readncnumber(r);
                // Taken before the scan runs, so it holds the character reader's message alone. It
                // stays empty when the status flag is clear, which makes the comparison below also
                // demand that the scan reports no fault there.
                const std::string message = core.statusflag ? uis.strreg2 : std::string();
                ncword w;
                dialectscanpos s = dialectscanat(text, from);
                dialectscanreal(s, r, w);
                const std::string where = text + " from " + std::to_string(from) + " rules " + std::to_string(r.laxsign) +
                                          std::to_string(r.emptyzero) + std::to_string(r.slashmark);
                EXPECT_EQ(w.fault, message) << where;
                EXPECT_EQ(w.fault.empty(), n.ok) << where;
                // The place is compared after a fault too, because reading the rest of a block
                // goes on from where the fault stopped.
                EXPECT_EQ(w.end, ncread.ncr.instrpos) << where;
                EXPECT_EQ(s.p, ncread.ncr.instrpos) << where;
                EXPECT_EQ(s.eob, ncread.ncr.endofblock != 0) << where;
                // The end flag must follow from the word's end alone, so that it can be restored
                // later from the word without scanning again: for "250" an end of 4 or more means
                // set, 3 or less means clear.
                EXPECT_EQ(w.end > static_cast<int>(text.size()), ncread.ncr.endofblock != 0) << where;
                if (n.ok) {
                    // Compared byte by byte because == takes -0 and 0 as equal, so a sign lost
                    // from "-0" would go unnoticed.
                    EXPECT_EQ(std::memcmp(&w.number, &n.value, sizeof n.value), 0) << where;
                    EXPECT_EQ(w.point, n.point) << where;
                    EXPECT_EQ(w.slash, n.slash) << where;
                }
            }
        }
    }
}

// The width limits how much of the text a field takes, so the same text can stop at the width, at
// a letter or at the end of the block. The 22-digit text outlasts even the widest field, and 20 of
// its digits would exceed the range of int64_t; what is asked is that both readers give the same
// result.
TEST_F(DialectScanTest, IntegerFieldsReadAsTheCharacterReaderReadsThem) {
    const char* const texts[] = {"12", "12345X", "-12", "+-12", "--1234", "1-2", "007", "X", "", "-", "1234567890123456789012",
                                 "99999", "-99999X", "5.5", "+", "123456789012345678"};
    for (const char* t : texts) {
        const std::string text = t;
        for (int16_t width : {1, 2, 3, 4, 5, 16, 20}) {
            // No start lies past the end here, so the end flag is clear before each read and, if
            // set afterwards, was raised by reading.
            for (int from : {0, 1, static_cast<int>(text.size())}) {
                if (from == 1 && text.size() < 2) continue;
                dialectscanstart(text, from);
                const int64_t v = readncinteger(width);
                ncword w;
                dialectscanpos s = dialectscanat(text, from);
                const int64_t scanned = dialectscaninteger(s, width, w);
                const std::string where = text + " width " + std::to_string(width) + " from " + std::to_string(from);
                EXPECT_EQ(scanned, v) << where;
                EXPECT_EQ(w.end, ncread.ncr.instrpos) << where;
                EXPECT_EQ(s.eob, ncread.ncr.endofblock != 0) << where;
                EXPECT_EQ(w.end > static_cast<int>(text.size()), ncread.ncr.endofblock != 0) << where;
                // Integer fields raise no fault, even for "", "-" or "X", which is why no message
                // is compared in this test.
                EXPECT_EQ(core.statusflag, 0) << where;
            }
        }
    }
}

}  // namespace
}  // namespace cnc::test
