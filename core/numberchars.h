#pragma once
// Number texts written into a caller's buffer, for hot loops that must not allocate; the
// texts are those of core/numbers.h.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cnc {

// The digits of `v` as inttext gives them, written into `out` (room for 20 characters); gives
// their count.
std::size_t intdigits(long long v, char* out);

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

// numchars for the values the short forms below leave.
std::size_t numcharsrest(float v, char* out);

// The text numtext gives, written into `out` (room for 24 characters); gives its length.
// Zero and the one-digit whole numbers, most of every record, are written without a call.
inline std::size_t numchars(float v, char* out) {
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
