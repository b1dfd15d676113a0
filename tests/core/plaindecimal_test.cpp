// The eight-bytes-at-a-time reader of plain numbers against the full conversion, bit for bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "core/numberread.h"
#include "core/numbers.h"

namespace cnc {
namespace {

bool samebits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Reads `text` as the first `size` bytes of a buffer whose following bytes are `after` (digits
// there must not join the number), once with room to read on and once with the buffer ending
// right after the text. Both ways must agree; gives the bytes taken, -1 when refused.
long readboth(std::string_view text, std::string_view after, double& out) {
    std::string buffer(text);
    buffer += after;
    buffer.append(static_cast<std::size_t>(plainslack), '7');
    const char* e = buffer.data() + text.size();
    const char* p = buffer.data();
    double roomy = 0;
    const bool took = plaindecimal(p, e, buffer.data() + buffer.size(), roomy);
    const long taken = took ? p - buffer.data() : -1;
    // The same text with nothing readable after it: a buffer of exactly its size.
    std::unique_ptr<char[]> exact(new char[text.size() + 1]);
    std::memcpy(exact.get(), text.data(), text.size());
    const char* q = exact.get();
    double tight = 0;
    const bool tooktight = plaindecimal(q, exact.get() + text.size(), exact.get() + text.size(), tight);
    EXPECT_EQ(took, tooktight) << '"' << text << '"';
    if (took && tooktight) {
        EXPECT_EQ(taken, q - exact.get()) << '"' << text << '"';
        EXPECT_TRUE(samebits(roomy, tight)) << '"' << text << '"';
    }
    out = roomy;
    return taken;
}

TEST(PlainDecimal, TakesThePlainFormAndStopsWhereItEnds) {
    struct Case {
        const char* text;
        long taken;  // bytes read as the number, -1 refused
    };
    const Case cases[] = {
        {"0", 1},
        {"-0", 2},
        {"+5", 2},
        {".5", 2},
        {"5.", 2},
        {"-.5", 3},
        {"30.125", 6},
        {"12.500000", 9},
        {"-123456.75", 10},
        {"12345678", 8},
        {"123456789", 9},
        {"12345678.12345678", 17},
        {"0.3000000000000004", 18},
        {"0.30000000000000004", -1},
        // 2^53 is the largest integer taken; one more could round.
        {"9007199254740992", 16},
        {"9007199254740993", -1},
        {"900719925474099.3", -1},
        // Nineteen digits at most, leading zeros counted.
        {"0000000000000000001", 19},
        {"00000000000000000001", -1},
        {"000000000000000.0001", 20},
        {"0000000000000000.0001", -1},
        {"1234567890123456789", -1},
        // The number ends at the first byte that does not continue it; the caller judges it.
        {"12,3", 2},
        {"1.2.3", 3},
        {"1e5", 1},
        {"7 ", 1},
        {"4\r", 1},
        // No digit: refused.
        {"", -1},
        {"-", -1},
        {".", -1},
        {"-.", -1},
        {" 5", -1},
        {"--5", -1},
        {",5", -1},
        {"e5", -1},
    };
    for (const Case& c : cases) {
        for (std::string_view after : {"", "9", ",", "12345678"}) {
            double v = 0;
            const long taken = readboth(c.text, after, v);
            EXPECT_EQ(taken, c.taken) << '"' << c.text << "\" before \"" << after << '"';
            if (taken > 0) {
                const double full = fulldecimal(std::string_view(c.text, static_cast<std::size_t>(taken)));
                EXPECT_TRUE(samebits(v, full)) << '"' << c.text << "\" " << exactnumber(v) << " against " << exactnumber(full);
            }
        }
    }
}

// Random plain texts of every shape: each one taken must give the full conversion's double
// to the last bit, and each one of at most fifteen digits must be taken.
TEST(PlainDecimal, AgreesWithTheFullConversionOnRandomTexts) {
    std::uint64_t seed = 20261217;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return seed >> 33;
    };
    int wrong = 0, refused = 0;
    for (int k = 0; k < 2000000 && wrong < 10 && refused < 10; ++k) {
        std::string t;
        const auto sign = next() % 6;
        t += sign == 0 ? "-" : sign == 1 ? "+" : "";
        const int digits = static_cast<int>(next() % 24);
        const int point = static_cast<int>(next() % (digits + 3)) - 1;  // -1 or beyond: no point
        const int zeros = next() % 4 == 0 ? static_cast<int>(next() % 20) : 0;
        for (int d = 0; d < digits; ++d) {
            if (d == point) t += '.';
            const auto pick = next() % 12;
            // Leading zeros, runs of nines for the carries, and every digit.
            t += d < zeros ? '0' : pick == 10 ? '0' : pick == 11 ? '9' : static_cast<char>('0' + pick);
        }
        if (point == digits) t += '.';
        const auto blank = next() % 40;
        if (blank == 0) t.insert(0, " ");
        if (blank == 1) t += ' ';
        static const char* const afters[] = {"", ",", "5", "\r\n", "00000000"};
        const char* after = afters[next() % 5];
        double v = 0;
        const long taken = readboth(t, after, v);
        int count = 0;
        for (char c : t) count += c >= '0' && c <= '9';
        const bool plain = blank > 1 && count >= 1 && count <= 15;
        if (taken < 0) {
            if (plain && ++refused <= 10) ADD_FAILURE() << "refused \"" << t << '"';
            continue;
        }
        const std::string_view read(t.data(), static_cast<std::size_t>(taken));
        const double full = fulldecimal(read);
        if (!samebits(v, full) && ++wrong <= 10) {
            ADD_FAILURE() << '"' << t << "\" " << exactnumber(v) << " against " << exactnumber(full);
        }
        if (blank > 1) {
            EXPECT_EQ(static_cast<std::size_t>(taken), t.size()) << '"' << t << '"';
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(refused, 0);
}

}  // namespace
}  // namespace cnc
