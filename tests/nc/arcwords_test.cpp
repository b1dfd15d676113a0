// The words of an arc: the end and the centre an arc is written with, so that both ends lie on
// one circle while each word stays near its exact value.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "nc/arcwords.h"

namespace cnc {
namespace {

double miss(const arcwords& w) { return std::fabs(std::hypot(w.i, w.j) - std::hypot(w.ex - w.i, w.ey - w.j)); }

TEST(ArcWords, EndsAndCentreAreRoundedTogether) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double word;
        arcwords plain;
        double wx, wy, wi, wj;
        arcwords expected;
    } cases[] = {
        {"consistent words are kept", 0.001, {-12.6, 0, -6.3, 0}, -12.6, 0, -6.3, 0, {-12.6, 0, -6.3, 0}},
        // The start half a word off the grid: the centre word rounds one way, the end the other.
        {"a centre two words off one circle", 0.001, {-12.6, 0, -6.299, 0}, -12.6, 0, -6.2995, 0, {-12.6, 0, -6.3, 0}},
        // An exact end half a word from two words: the one that gives an even chord.
        {"an end at a half word takes the even chord", 0.1, {-13.3, 0, -6.6, 0}, -13.25, 0, -6.6, 0, {-13.2, 0, -6.6, 0}},
        {"a full circle is kept", 0.1, {0, 0, 3.3, 0}, 0.04, 0, 3.34, 0, {0, 0, 3.3, 0}},
        // Half a circle whose chord runs along X an odd number of words: the plain centre puts
        // the ends 1.025 words apart, one a word lower 0.975.
        {"a centre just over a word off one circle", 0.001, {4.999, 0.125, 2.5, 0.063}, 4.998935, 0.125002, 2.499713, 0.06263, {4.999, 0.125, 2.5, 0.062}},
        {"no word size", 0, {-12.6, 0, -6.299, 0}, -12.6, 0, -6.2995, 0, {-12.6, 0, -6.299, 0}},
        {"an unreadable value", 0.001, {-12.6, 0, -6.299, 0}, nan, 0, -6.2995, 0, {-12.6, 0, -6.299, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const arcwords w = evenarc(c.plain, c.wx, c.wy, c.wi, c.wj, c.word);
        EXPECT_NEAR(w.ex, c.expected.ex, 1e-9);
        EXPECT_NEAR(w.ey, c.expected.ey, 1e-9);
        EXPECT_NEAR(w.i, c.expected.i, 1e-9);
        EXPECT_NEAR(w.j, c.expected.j, 1e-9);
    }
}

// Arcs of every size and turn, their exact start a fraction of a word off the grid: the words
// chosen keep the end within half a word and the centre within a word of the exact ones, never
// miss one circle by more than the plain words or half a word, and by no more than a word on
// arcs of a quarter turn and more (a short arc's centre would have to move far to mend it).
TEST(ArcWords, EveryArcEndsOnOneCircle) {
    const double word = 0.1;
    auto grid = [&](double v) { return std::floor(v / word + 0.5) * word; };
    int improved = 0;
    for (double r : {0.35, 1.0, 6.65, 78.75}) {
        for (int a = 0; a < 24; ++a) {
            for (double sweep : {0.4, 1.5, 3.14159265, 4.0}) {
                for (double off : {0.0, 0.025, 0.05}) {
                    const double a0 = a * 0.2618, cx = -r * std::cos(a0), cy = -r * std::sin(a0);
                    const double wx = off + cx + r * std::cos(a0 + sweep), wy = off + cy + r * std::sin(a0 + sweep);
                    const double wi = off + cx, wj = off + cy;
                    const arcwords plain{grid(wx), grid(wy), grid(wi), grid(wj)};
                    const arcwords w = evenarc(plain, wx, wy, wi, wj, word);
                    EXPECT_LE(std::fabs(w.ex - wx), word * 0.501) << r << " " << a << " " << sweep;
                    EXPECT_LE(std::fabs(w.ey - wy), word * 0.501) << r << " " << a << " " << sweep;
                    EXPECT_LE(std::fabs(w.i - wi), word + 1e-6) << r << " " << a << " " << sweep;
                    EXPECT_LE(std::fabs(w.j - wj), word + 1e-6) << r << " " << a << " " << sweep;
                    if (sweep > 1.5) EXPECT_LE(miss(w), word + 1e-6) << r << " " << a << " " << sweep;
                    EXPECT_LE(miss(w), std::max(miss(plain), word / 2) + 1e-6) << r << " " << a << " " << sweep;
                    improved += miss(w) < miss(plain) - 1e-6;
                }
            }
        }
    }
    EXPECT_GT(improved, 0) << "the search found nothing to mend";
}

}  // namespace
}  // namespace cnc
