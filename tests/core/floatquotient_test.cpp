// Decimal quotients worked out as products: each must round to the float of the quotient.
#include "core/floatquotient.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace cnc {
namespace {

constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};

uint32_t bits(float v) { return std::bit_cast<uint32_t>(v); }

void expectquotient(uint64_t m, unsigned k) {
    const float quotient = static_cast<float>(static_cast<double>(m) / powers[k]);
    EXPECT_EQ(bits(static_cast<float>(floatquotient(m, k))), bits(quotient)) << m << " / 10^" << k;
    EXPECT_EQ(bits(static_cast<float>(floatquotient(m, k, true))), bits(-quotient)) << "-" << m << " / 10^" << k;
}

// For each place of the point, the quotients that lie nearest a rounding boundary of a float;
// quotients just below a power of two, where the float's step changes; the largest of each
// form, and zero (turned, it is minus zero).
TEST(FloatQuotient, RoundsAsTheQuotientNextToFloatBoundaries) {
    const struct {
        uint64_t m;
        unsigned k;
    } rows[] = {
        {3, 1},        {9, 1},        {9, 2},        {36, 2},       {17, 3},       {68, 3},
        {159, 4},      {636, 4},      {2807, 5},     {5614, 5},     {9693, 6},     {27489, 6},
        {7071, 7},     {28284, 7},    {2621439, 1},  {819199, 2},   {2047987, 3},  {639993, 4},
        {399921, 5},   {3997033, 6},  {9975079, 7},  {9999999, 7},  {9999999, 1},  {16777215, 0},
        {99999999, 0}, {0, 0},        {0, 3},        {1, 7},
    };
    for (const auto& r : rows) expectquotient(r.m, r.k);
}

// Every place of the point over the whole range of seven digits and beyond, at a stride that
// is prime to every power of ten.
TEST(FloatQuotient, RoundsAsTheQuotientAcrossTheRange) {
    for (unsigned k = 0; k < 8; ++k)
        for (uint64_t m = k; m < (uint64_t{1} << 24); m += 1021) expectquotient(m, k);
}

}  // namespace
}  // namespace cnc
