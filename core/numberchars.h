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

// The two ways `val` reads a number. The short way takes the plain forms every file writes
// and gives false for any other text; where it gives a value, that value is the one the full
// way gives, to the last bit. The short way is here whole, so a reader's own loop takes it in.
double fulldecimal(std::string_view s);

namespace numberdetail {
inline bool numberblank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
}  // namespace numberdetail

// The common case of every file: blanks, a sign, digits with or without a point, an exponent,
// blanks. When the digits make an integer of at most 53 bits and the net power of ten is at
// most 22, both are exact doubles and the one multiplication or division rounds as the full
// conversion does. False for anything else (the full conversion then reads it).
inline bool fastdecimal(std::string_view s, double& out) {
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::uint64_t exactlimit = std::uint64_t{1} << 53;
    const char* p = s.data();
    const char* e = p + s.size();
    while (p < e && numberdetail::numberblank(*p)) ++p;
    while (e > p && numberdetail::numberblank(e[-1])) --e;
    if (p == e) return false;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    auto isdigit = [](char c) { return static_cast<unsigned>(c - '0') < 10; };
    // Zeros in front carry nothing; after them at most 19 digits fit the integer, more take
    // the full way.
    const char* start = p;
    while (p < e && *p == '0') ++p;
    std::uint64_t mantissa = 0;
    const char* first = p;
    while (p < e && isdigit(*p)) mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
    long significant = p - first;
    bool any = p > start;
    long decimals = 0;
    if (p < e && *p == '.') {
        const char* fraction = ++p;
        if (significant == 0)
            while (p < e && *p == '0') ++p;
        const char* digits = p;
        while (p < e && isdigit(*p)) mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
        significant += p - digits;
        decimals = p - fraction;
        any = any || p > fraction;
    }
    if (!any || significant > 19) return false;
    long power = -decimals;
    if (p < e && (*p == 'e' || *p == 'E' || *p == 'd' || *p == 'D')) {
        ++p;
        bool expnegative = false;
        if (p < e && (*p == '+' || *p == '-')) expnegative = *p++ == '-';
        long exponent = 0;
        const char* expdigits = p;
        while (p < e && isdigit(*p) && exponent < 100000) exponent = exponent * 10 + (*p++ - '0');
        if (p == expdigits) return false;
        power += expnegative ? -exponent : exponent;
    }
    if (p != e || mantissa > exactlimit) return false;
    double v = static_cast<double>(mantissa);
    if (mantissa != 0 && power != 0) {
        if (power < -22 || power > 22) return false;
        v = power < 0 ? v / powers[-power] : v * powers[power];
    }
    out = negative ? -v : v;
    return true;
}

// Bytes a text keeps readable after its end so that plaindecimal may load eight at a time.
constexpr std::ptrdiff_t plainslack = 8;

namespace numberdetail {

// The high bit of every byte of x (a text's bytes less '0', eight at a time) that is no digit.
[[gnu::always_inline]] inline std::uint64_t nondigitbytes(std::uint64_t x) {
    return (((x & 0x7F7F7F7F7F7F7F7FULL) + 0x7676767676767676ULL) | x) & 0x8080808080808080ULL;
}

// The value of eight digit bytes (0..9 each, the most significant in the lowest byte; leading
// bytes 0), the digits joined pairwise: 2, 4, 8 digits. Each step adds a lane times its power of
// ten to the lane above: folding that into one product per step takes fewer instructions, but its
// chain is longer and the DXF read got slower.
[[gnu::always_inline]] inline std::uint64_t joindigits(std::uint64_t v) {
    v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFULL;
    v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFULL;
    return (v * 10000 + (v >> 32)) & 0xFFFFFFFFULL;
}

// The digits at the start of the eight bytes at q, none at or past e (q <= e): their count, and
// their value in `value`. Eight bytes are loaded, so q + 8 must be readable.
inline unsigned digitrun(const char* q, const char* e, std::uint64_t& value) {
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    std::uint64_t w;
    std::memcpy(&w, q, 8);
    // A digit byte becomes 0..9; any other byte gets its high bit in the mask.
    const std::uint64_t x = w ^ 0x3030303030303030ULL;
    std::uint64_t other = nondigitbytes(x);
    const std::ptrdiff_t room = e - q;
    if (room < 8) other |= highs << (8 * room);
    const unsigned n = static_cast<unsigned>(std::countr_zero(other)) >> 3;
    if (n == 0) {
        value = 0;
        return 0;
    }
    // The n digits moved to the top as the last of eight, then joined pairwise: 2, 4, 8 digits.
    value = joindigits(x << (64 - 8 * n));
    return n;
}

// Kept out of line: it is the rare case, and the callers' loops stay small.
bool plaindecimalnear(const char*& p, const char* e, double& out);

}  // namespace numberdetail

// The plain form at p: an optional sign, digits, an optional point and digits; at least one
// digit, at most 19. The number ends at e or at the first byte before it that does not
// continue it; the caller judges that byte. On success p stands after the number and `out`
// is the value fulldecimal gives the number, to the last bit: the digits make an integer of
// at most 53 bits, which one division by an exact power of ten rounds correctly. False, p
// unmoved, for any other text (blanks, an exponent, more digits), which takes the general
// readers. Bytes up to `limit` (>= e) are readable; closer than plainslack to it the text is
// copied aside first.
inline bool plaindecimal(const char*& p, const char* e, const char* limit, double& out) {
    static constexpr std::uint64_t scale[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                        1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
    if (limit - e < plainslack) return numberdetail::plaindecimalnear(p, e, out);
    const char* q = p;
    const bool negative = q < e && *q == '-';
    if (q < e && (*q == '-' || *q == '+')) ++q;
    std::uint64_t m = 0;
    unsigned digits = 0;
    // Eight digits a step while a step is full; more than 19 in all take the general way.
    auto run = [&]() {
        for (;;) {
            std::uint64_t v;
            const unsigned n = numberdetail::digitrun(q, e, v);
            digits += n;
            if (digits > 19) return false;
            m = m * scale[n] + v;
            q += n;
            if (n < 8) return true;
        }
    };
    if (!run()) return false;
    unsigned decimals = 0;
    if (q < e && *q == '.') {
        ++q;
        const unsigned before = digits;
        if (!run()) return false;
        decimals = digits - before;
    }
    if (digits == 0 || m > (std::uint64_t{1} << 53)) return false;
    // A whole number is exact as it is; a division waits long.
    const double d = decimals == 0 ? static_cast<double>(m) : static_cast<double>(m) / powers[decimals];
    out = negative ? -d : d;
    p = q;
    return true;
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

}  // namespace cnc
