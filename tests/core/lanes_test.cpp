// The lane steps: the form this build takes against the plain form and a direct reference, on
// row counts odd and even, values at both ends of the 16-bit range.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "core/lanes.h"

namespace cnc {
namespace {

TEST(Lanes, MinMaxOfEachFieldOverRowsOfFour) {
    // The fixed seed repeats the same rows on each run of a build, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> value(INT16_MIN, INT16_MAX);
    for (std::size_t count : {1u, 2u, 3u, 4u, 5u, 16u, 17u, 1001u}) {
        std::vector<int16_t> rows(4 * count);
        for (auto& v : rows) v = static_cast<int16_t>(value(random));
        // With 17 rows, counted from 0, this puts the least value in field 2 of row 16 and the
        // greatest in field 3 of row 15, so a form that stopped short of the end would miss them.
        // The second index needs at least two rows.
        if (count > 2) rows[4 * (count - 1) + 2] = INT16_MIN, rows[4 * (count - 2) + 3] = INT16_MAX;
        int want_least[4], want_most[4];
        for (int k = 0; k < 4; ++k) {
            // Starting from the first row, not from 0, keeps the reference right when a field's
            // values all have one sign.
            want_least[k] = want_most[k] = rows[k];
            for (std::size_t i = 0; i < count; ++i) {
                want_least[k] = std::min<int>(want_least[k], rows[4 * i + k]);
                want_most[k] = std::max<int>(want_most[k], rows[4 * i + k]);
            }
        }
        int least[4], most[4], plainleast[4], plainmost[4];
        lanes::minmax4(rows.data(), count, least, most);
        lanes::plain::minmax4(rows.data(), count, plainleast, plainmost);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(least[k], want_least[k]) << count << " rows, field " << k;
            EXPECT_EQ(most[k], want_most[k]) << count << " rows, field " << k;
            EXPECT_EQ(plainleast[k], want_least[k]) << count << " rows, field " << k;
            EXPECT_EQ(plainmost[k], want_most[k]) << count << " rows, field " << k;
        }
    }
}

TEST(Lanes, ScaledPairIsBitForBitTheTwoProducts) {
    // The pairs reach the edges of float: 3.4e38 times 25.4 overflows to infinity, and 1e-45 times
    // 1/25.4 rounds to zero.
    const float pairs[][2] = {{0.f, -0.f}, {1.5f, -2.25f}, {3.4e38f, 1e-45f}, {123456.789f, -0.1f}};
    for (float scale : {1.f, 25.4f, 1.f / 25.4f, -3.f}) {
        for (const auto& p : pairs) {
            float x, y, px, py;
            lanes::scalepair(x, y, p, scale);
            lanes::plain::scalepair(px, py, p, scale);
            const float wx = p[0] * scale, wy = p[1] * scale;
            // Bytes are compared because == holds 0 and -0 equal; at scale -3 the pair 0, -0 must
            // become -0, 0.
            EXPECT_EQ(std::memcmp(&x, &wx, 4), 0) << p[0] << " x " << scale;
            EXPECT_EQ(std::memcmp(&y, &wy, 4), 0) << p[1] << " x " << scale;
            EXPECT_EQ(std::memcmp(&px, &wx, 4), 0);
            EXPECT_EQ(std::memcmp(&py, &wy, 4), 0);
        }
    }
}

}  // namespace
}  // namespace cnc
