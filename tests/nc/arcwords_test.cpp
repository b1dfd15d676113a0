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
        // A lead-in arc of 10 mm in inch words after a rapid, a fifth of its quarter turn: the
        // rounded start and end put the chord's bisector two words from the exact centre, where
        // no centre within a word lies; the ends were left 1.1 words off one circle.
        {"a short chord of a long radius", 0.0254, {-4.7752, -1.2446, 0, -10.0076}, -4.786849, -1.233914, 0.007402, -10.00974, {-4.7752, -1.2446, 0.0508, -10.0076}},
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
// chosen keep the end within half a word and the centre within two words of the exact ones
// (one where that serves), never miss one circle by more than the plain words or half a word,
// and never by more than a word: short arcs missed by more when their centre kept within one.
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
                    // The centre within a word, or two where no nearer one keeps the ends within a word.
                    EXPECT_LE(std::fabs(w.i - wi), 2 * word + 1e-6) << r << " " << a << " " << sweep;
                    EXPECT_LE(std::fabs(w.j - wj), 2 * word + 1e-6) << r << " " << a << " " << sweep;
                    EXPECT_LE(miss(w), word + 1e-6) << r << " " << a << " " << sweep;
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
