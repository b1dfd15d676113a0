#pragma once
// Decimal quotients for values kept as floats, worked out without a division.

#include <cstdint>

namespace cnc {

// m / 10^k for a value that is kept as a float, k at most 7 and m below 2^24 (or k = 0, where
// the product is exact), its sign turned when `negative` (minus zero included): the product
// with the double nearest 10^-k lies within two units of the last place of the quotient, and no
// rounding boundary of a float lies that close to such a quotient, so both round to the same
// float. A product does not hold up the values after it as a division does, and a sign taken
// with the factor costs nothing more.
[[gnu::always_inline]] inline double floatquotient(std::uint64_t m, unsigned k, bool negative = false) {
    static constexpr double tenths[2][8] = {{1e0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7},
                                            {-1e0, -1e-1, -1e-2, -1e-3, -1e-4, -1e-5, -1e-6, -1e-7}};
    return static_cast<double>(static_cast<std::int64_t>(m)) * tenths[negative][k];
}

}  // namespace cnc
