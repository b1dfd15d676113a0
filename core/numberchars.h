#pragma once
// Number texts written into a caller's buffer, for hot loops that must not allocate; the
// texts are those of core/numbers.h.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace cnc {

namespace numberdetail {

// The eight digits of `u` (below 1E+8) with leading zeros, as characters, the first in the
// lowest byte. The halves, then the quarters, then the digits are split in the lanes of one
// 64-bit word, each division by a multiplication that is exact in the lane's range.
inline std::uint64_t eightdigits(std::uint32_t u) {
    static_assert(std::endian::native == std::endian::little, "digits are stored lowest byte first");
    std::uint64_t v = u / 10000 | std::uint64_t{u % 10000} << 32;          // two lanes below 10000
    const std::uint64_t hundreds = (v * 5243 >> 19) & 0x0000007F0000007FULL;  // x / 100 below 43699
    v = hundreds | (v - hundreds * 100) << 16;                              // four lanes below 100
    const std::uint64_t tens = (v * 103 >> 10) & 0x000F000F000F000FULL;      // x / 10 below 179
    v = tens | (v - tens * 10) << 8;                                        // eight digits
    return v | 0x3030303030303030ULL;
}

inline constexpr std::uint64_t zerodigits = 0x3030303030303030ULL;

// The texts of 0..99, two characters each, the first in the lower byte.
inline constexpr std::array<std::uint16_t, 100> digitpairs = [] {
    std::array<std::uint16_t, 100> t{};
    for (int i = 0; i < 100; ++i) t[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(('0' + i / 10) | ('0' + i % 10) << 8);
    return t;
}();

// The four digits of `u` (below 1E+4) with leading zeros, the first in the lowest byte: two
// pairs from the table, fewer steps than the eight-digit split for the numbers most common.
inline std::uint32_t fourdigits(std::uint32_t u) {
    const std::uint32_t hundreds = u * 5243 >> 19;  // u / 100 below 43699
    return digitpairs[hundreds] | std::uint32_t{digitpairs[u - hundreds * 100]} << 16;
}

// The decimal digits of `u` (below 1E+4) at `out` (room for 4 characters); gives their count.
inline std::size_t smalluintdigits(std::uint32_t u, char* out) {
    const std::uint32_t digits = fourdigits(u);
    // Leading zeros, at most three: a zero keeps its one digit.
    const int zeros = std::countr_zero((digits ^ 0x30303030u) | 1u << 24) / 8;
    const std::uint32_t shifted = digits >> (8 * zeros);
    std::memcpy(out, &shifted, 4);
    return static_cast<std::size_t>(4 - zeros);
}

// The decimal digits of `u` (below 1E+8), written at `out` (room for 8 characters); gives
// their count. All eight are stored at once, the leading zeros shifted out, so the length
// of the number costs no branch.
inline std::size_t uintdigits(std::uint32_t u, char* out) {
    if (u < 10000) return smalluintdigits(u, out);
    const std::uint64_t digits = eightdigits(u);
    // Leading zeros, at most seven: a zero keeps its one digit.
    const int zeros = std::countr_zero((digits ^ zerodigits) | std::uint64_t{1} << 56) / 8;
    const std::uint64_t shifted = digits >> (8 * zeros);
    std::memcpy(out, &shifted, 8);
    return static_cast<std::size_t>(8 - zeros);
}

}  // namespace numberdetail

// intdigits for the values the short form below leaves.
std::size_t intdigitsrest(long long v, char* out);

// The digits of `v` as inttext gives them, written into `out` (room for 20 characters); gives
// their count.
inline std::size_t intdigits(long long v, char* out) {
    if (v >= 0 && v < 100000000) return numberdetail::uintdigits(static_cast<std::uint32_t>(v), out);
    return intdigitsrest(v, out);
}

// numchars for the values the short forms below leave.
std::size_t numcharsrest(float v, char* out);

// The text numtext gives, written into `out` (room for 24 characters; what follows the text
// there may be overwritten); gives its length. Zero and the one-digit whole numbers, most of
// every record, are written without a call.
[[gnu::always_inline]] inline std::size_t numchars(float v, char* out) {
    if (v == 0) {
        // Minus zero prints the same.
        out[0] = '0';
        return 1;
    }
    if (v > 0 && v < 10) {
        const int digit = static_cast<int>(v);
        if (static_cast<float>(digit) == v) {
            out[0] = static_cast<char>('0' + digit);
            return 1;
        }
    }
    return numcharsrest(v, out);
}

// A whole number as numchars prints its float: below 1E+7 that is its own digits. Gives the
// length; `out` has room for 24 characters.
[[gnu::always_inline]] inline std::size_t wholechars(int v, char* out) {
    if (v >= 0 && v < 10) {
        *out = static_cast<char>('0' + v);
        return 1;
    }
    if (v <= -10000000 || v >= 10000000) return numchars(static_cast<float>(v), out);
    // Links and path numbers: 16-bit, so at most five digits, written here without a call.
    const auto u = static_cast<std::uint32_t>(v < 0 ? -v : v);
    if (u < 100000) {
        *out = '-';
        char* p = out + (v < 0);
        if (u < 10000) return static_cast<std::size_t>(p - out) + numberdetail::smalluintdigits(u, p);
        const std::uint32_t high = u / 10000;
        *p = static_cast<char>('0' + high);
        const std::uint32_t low = numberdetail::fourdigits(u - high * 10000);
        std::memcpy(p + 1, &low, 4);
        return static_cast<std::size_t>(p - out) + 5;
    }
    return intdigits(v, out);
}

// `v` in the sign-blank form at `p` (room for 25 characters): the blank goes first and a minus
// sign takes its place. Gives the end of the text.
inline char* signblankchars(float v, char* p) {
    *p = ' ';
    std::size_t n = numchars(v, p + 1);
    if (p[1] == '-') {
        std::memmove(p, p + 1, n);
    } else {
        ++n;
    }
    return p + n;
}

}  // namespace cnc
