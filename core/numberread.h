#pragma once
// Number readers of the file readers, locale independent: the plain decimal forms read where
// they stand in a text, with the slack they may read past its end stated by each. The general
// conversion (`val`) is in core/numbers.h; these give its values, to the last bit, for the forms
// they take and false for any other.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/angles.h"
#include "core/floatquotient.h"
#include "core/intrinsics.h"

namespace cnc {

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

// ---------------------------------------------------------------- fields between commas

namespace fieldread {

// Values of the plain form read where they stand, the text ending at e. Each reader leaves p
// after its value and gives false for anything else; the byte after the value is the caller's
// to judge. Bytes up to plainslack past e are readable, so a look ahead needs no bound, but
// what lies there is never taken.

namespace swar {

constexpr std::uint64_t zeros = 0x3030303030303030ULL;

[[gnu::always_inline]] inline std::uint64_t load(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}
// The high bit of every byte of x (a text's bytes less '0') that is no digit.
[[gnu::always_inline]] inline std::uint64_t nondigits(std::uint64_t x) {
    return numberdetail::nondigitbytes(x);
}
// The value of the n (0..7) digits in the low bytes of x, the first lowest.
[[gnu::always_inline]] inline std::uint64_t value(std::uint64_t x, unsigned n) {
    // Shifted in two steps, so that no digit is left for n = 0.
    return numberdetail::joindigits((x << (63 - 8 * n)) << 1);
}

}  // namespace swar

// One digit alone before its comma, most values of a record: its value; 10 for anything else.
[[gnu::always_inline]] inline unsigned lonedigit(const char* p, const char* e) {
    // The two bytes as one: less "0,", a digit and its comma leave 0..9, anything else more.
    if (p + 1 >= e) return 10;
    std::uint16_t w;
    std::memcpy(&w, p, 2);
    const unsigned d = static_cast<std::uint16_t>(w - 0x2C30);
    return d < 10 ? d : 10;
}

// The start of a number at p: where its digits start after an optional minus, their eight
// bytes less '0', and how many digits lead them.
struct leadingdigits {
    const char* q;
    bool negative;
    std::uint64_t x;
    unsigned n;
};
[[gnu::always_inline]] inline leadingdigits leaddigits(const char* p) {
    const bool negative = *p == '-';
    const char* q = p + negative;
    const std::uint64_t x = swar::load(q) ^ swar::zeros;
    return {q, negative, x, static_cast<unsigned>(std::countr_zero(swar::nondigits(x))) >> 3};
}

// Four values of one digit each, each followed by its comma, read from one word: the digits
// less '0' and the commas leave bytes of 0..9 and zeros. False, nothing read, for anything else.
[[gnu::always_inline]] inline bool lonedigits4(const char* p, const char* e, unsigned (&digits)[4]) {
    if (e - p < 8) return false;
    const std::uint64_t x = swar::load(p) ^ 0x2C302C302C302C30ULL;  // "0,0,0,0,"
    if (swar::nondigits(x) || (x & 0xFF00FF00FF00FF00ULL)) return false;
    for (int k = 0; k < 4; ++k) digits[k] = static_cast<unsigned>(x >> (16 * k) & 0xFF);
    return true;
}

// A 16-bit value followed by its comma: an optional minus and one to five digits, within
// range. The digits are found and joined eight bytes at a time, without a branch per digit.
// With `single`, one digit alone, most values of a record, is taken first at once; a value
// whose length varies from line to line goes without that branch.
template <bool single>
[[gnu::always_inline]] inline bool plainint(const char*& p, const char* e, int16_t& out) {
    if constexpr (single) {
        if (const unsigned d = lonedigit(p, e); d < 10) {
            out = static_cast<int16_t>(d);
            p += 2;
            return true;
        }
    }
    const auto [q, negative, x, n] = leaddigits(p);
    if (n - 1 >= 5 || q + n >= e || q[n] != ',') return false;
    const std::uint64_t v = swar::value(x, n);
    if (v > 32767) return false;
    out = static_cast<int16_t>(negative ? -static_cast<int>(v) : static_cast<int>(v));
    p = q + n + 1;
    return true;
}

// The plain reader from p, on a copy of the position: the reader may stay a call, and a
// position handed to a call by reference would be kept in memory through the whole line.
[[gnu::always_inline]] inline bool fullreal(const char*& p, const char* e, double& out) {
    const char* q = p;
    const bool ok = plaindecimal(q, e, e + plainslack, out);
    p = q;
    return ok;
}

// A number, left for the caller to judge what follows: up to seven digits before the point
// and seven after it, read eight bytes at a time without a branch per digit or on the point;
// anything else through the plain reader, whose value this is to the last bit. With `single`
// as above. With `narrow` the value is one that only rounds to the same float as that value,
// for a field that keeps a float.
template <bool single, bool narrow = false>
[[gnu::always_inline]] inline bool plainreal(const char*& p, const char* e, double& out) {
    static constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
    static constexpr std::uint64_t scale[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
    if constexpr (single) {
        if (const unsigned d = lonedigit(p, e); d < 10) {
            out = d;
            ++p;
            return true;
        }
    }
    const auto [q, negative, x, n1] = leaddigits(p);
    if (n1 < 8) {
        // Most numbers lie with the byte that ends them within the eight bytes at q: the point
        // is taken out and all the digits are joined at once.
        const bool point = q[n1] == '.';
        const std::uint64_t others = swar::nondigits(x);
        const unsigned end = static_cast<unsigned>(std::countr_zero(point ? others & (others - 1) : others)) >> 3;
        const unsigned n2 = point ? end - n1 - 1 : 0;
        if (end < 8 && q + end <= e && n1 + n2 > 0) {
            const std::uint64_t low = (std::uint64_t{1} << (8 * n1)) - 1;
            const std::uint64_t digits = point ? (x & low) | ((x >> 8) & ~low) : x;
            const std::uint64_t m = swar::value(digits, n1 + n2);
            const double v = narrow ? floatquotient(m, n2) : static_cast<double>(m) / powers[n2];
            out = negative ? -v : v;
            p = q + end;
            return true;
        }
    }
    if (n1 >= 8 || q + n1 > e) return fullreal(p, e, out);
    const bool point = q + n1 < e && q[n1] == '.';
    // The digits after the point; without one, the bytes from the number's end count none.
    const char* f = q + n1 + point;
    const std::uint64_t y = swar::load(f) ^ swar::zeros;
    const unsigned n2 = point ? static_cast<unsigned>(std::countr_zero(swar::nondigits(y))) >> 3 : 0;
    const unsigned end = n1 + point + n2;
    if (n2 >= 8 || n1 + n2 == 0 || q + end > e) return fullreal(p, e, out);
    const std::uint64_t m = swar::value(x, n1) * scale[n2] + swar::value(y, n2);
    // Dividing by one changes no number: one division for every form.
    const double v = narrow && m < (std::uint64_t{1} << 24) ? floatquotient(m, n2) : static_cast<double>(m) / powers[n2];
    out = negative ? -v : v;
    p = q + end;
    return true;
}

// A real value followed by its comma.
template <bool single>
[[gnu::always_inline]] inline bool realfield(const char*& p, const char* e, float& out) {
    if constexpr (single) {
        if (const unsigned d = lonedigit(p, e); d < 10) {
            out = static_cast<float>(d);
            p += 2;
            return true;
        }
    }
    double d;
    if (!plainreal<false, true>(p, e, d) || p == e || *p != ',') return false;
    out = static_cast<float>(d);
    ++p;
    return true;
}

// A real value that fills [s, t), t a comma before e: the forms of one to eight bytes after
// the sign (at most seven digits) read at once, to the float plainreal gives them; the rest as
// realfield reads them from s.
[[gnu::always_inline]] inline bool boundedreal(const char* s, const char* t, const char* e, float& out) {
    const bool negative = *s == '-';
    const char* q = s + negative;
    const std::ptrdiff_t n = t - q;
    if (n >= 1 && n <= 8) {
        const std::uint64_t x = swar::load(q) ^ swar::zeros;
        const std::uint64_t inside = ~std::uint64_t{0} >> (64 - 8 * n);
        const std::uint64_t others = swar::nondigits(x) & inside;
        if (others == 0) {
            if (n < 8) {
                const double v = static_cast<double>(swar::value(x, static_cast<unsigned>(n)));
                out = static_cast<float>(negative ? -v : v);
                return true;
            }
        } else {
            // One point among the digits, taken out.
            const unsigned at = static_cast<unsigned>(std::countr_zero(others)) >> 3;
            if (n >= 2 && (others & (others - 1)) == 0 && q[at] == '.') {
                const std::uint64_t low = (std::uint64_t{1} << (8 * at)) - 1;
                const std::uint64_t digits = (x & low) | ((x >> 8) & ~low);
                const double v = floatquotient(swar::value(digits, static_cast<unsigned>(n - 1)), static_cast<unsigned>(n - 1) - at);
                out = static_cast<float>(negative ? -v : v);
                return true;
            }
        }
    }
    const char* p = s;
    return realfield<false>(p, e, out) && p == t + 1;
}

// A 16-bit value that fills [s, t), t a comma before e: an optional minus and one to five
// digits read at once; the rest as plainint reads them from s.
[[gnu::always_inline]] inline bool boundedint(const char* s, const char* t, const char* e, int16_t& out) {
    const bool negative = *s == '-';
    const char* q = s + negative;
    const std::ptrdiff_t n = t - q;
    if (n >= 1 && n <= 5) {
        const std::uint64_t x = swar::load(q) ^ swar::zeros;
        const std::uint64_t v = swar::value(x, static_cast<unsigned>(n));
        if ((swar::nondigits(x) & (~std::uint64_t{0} >> (64 - 8 * n))) == 0 && v <= 32767) {
            out = static_cast<int16_t>(negative ? -static_cast<int>(v) : static_cast<int>(v));
            return true;
        }
    }
    const char* p = s;
    return plainint<false>(p, e, out) && p == t + 1;
}

// A short field's digits before they are joined: the digit bytes (0-9 each) at the top of
// `digits`, the last one in the highest byte; `k` the digits after the point.
struct shortdigits {
    uint64_t digits = 0;
    unsigned k = 0;
    bool negative = false;
};

// The field from..to when it is short, as nearly every coordinate is: an optional minus, then
// at most eight characters of digits and at most one point. False for anything else. Kept to
// few instructions: it runs for nearly every coordinate of a file.
[[gnu::always_inline]] inline bool shortform(const char* from, const char* to, shortdigits& d) {
    const bool negative = *from == '-';
    const char* const s = from + (negative ? 1 : 0);
    const std::ptrdiff_t n = to - s;
    if (n < 1 || n > 8) return false;
    uint64_t w;
    std::memcpy(&w, s, 8);
    // The high bit of each byte of the field that is no digit: none, or one that is the point.
    const uint64_t x = w ^ 0x3030303030303030ULL;
    const uint64_t others = numberdetail::nondigitbytes(x) & (~uint64_t{0} >> (64 - 8 * n));
    const bool point = others != 0;
    const unsigned at = static_cast<unsigned>(std::countr_zero(others | (uint64_t{1} << 63))) >> 3;
    const bool onepoint = ((w >> (8 * at)) & 0xFF) == '.' && (others & (others - 1)) == 0;
    if (point & !onepoint) return false;
    // The point taken out, the digits after it joined to those before; a whole number is taken
    // as if its point followed it.
    const unsigned before = point ? at : static_cast<unsigned>(n);
    const unsigned count = static_cast<unsigned>(n) - point;
    if (count == 0) return false;
    const uint64_t keep = ~((~uint64_t{0} << (4 * before)) << (4 * before));
    d.digits = ((x & keep) | ((x >> 8) & ~keep)) << (64 - 8 * count);
    d.k = count - before;
    d.negative = negative;
    return true;
}

// A short field's value: the float that plaindecimal's value rounds to, the same digits and a
// quotient that rounds alike (with a point there are at most seven digits; a whole number is
// taken as it is).
[[gnu::always_inline]] inline bool shortfield(const char* from, const char* to, float& value) {
    shortdigits d;
    if (!shortform(from, to, d)) return false;
    // The minus as plaindecimal puts it on, minus zero included.
    value = static_cast<float>(floatquotient(numberdetail::joindigits(d.digits), d.k, d.negative));
    return true;
}

#if CNC_SSE2
// The digits of two fields, one in each half of `v` as shortform leaves them, joined and times
// their factors (x's in the low half), each rounded to a float: the same sums as joindigits, the
// same products as floatquotient.
[[gnu::always_inline]] inline void joinedpair(__m128i v, __m128d factors, vector2& out) {
    // Digit pairs in 16 bits, fours in 32, eights in 64 (the first digit in the lowest byte).
    const __m128i pairs = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(v, _mm_set1_epi16(0xFF)), _mm_set1_epi16(10)),
                                        _mm_srli_epi16(v, 8));
    const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010064));
    const __m128i eights = _mm_add_epi64(_mm_mul_epu32(fours, _mm_set1_epi64x(10000)), _mm_srli_epi64(fours, 32));
    // Below 10^8: the low halves are the whole values, exact as doubles.
    const __m128d values = _mm_cvtepi32_pd(_mm_shuffle_epi32(eights, 0x08));
    const __m128 floats = _mm_cvtpd_ps(_mm_mul_pd(values, factors));
    // Stored where the point is kept, as one: not through a copy on the stack.
    static_assert(sizeof(vector2) == 8);
    _mm_storel_pi(reinterpret_cast<__m64*>(&out), floats);
}

// A point's two fields read as shortform reads each and joined as shortpair joins them, but
// side by side from the start: each field's bytes are moved to the top of its half first, so
// what lay past its end is gone and every byte below it is a leading zero, and then one look at
// the register finds the digits and the points of both. False where either is not short.
[[gnu::always_inline]] inline bool shortfields(const char* x, const char* xend, const char* y, const char* yend,
                                               vector2& v) {
    const bool xnegative = *x == '-';
    const bool ynegative = *y == '-';
    const char* const xs = x + (xnegative ? 1 : 0);
    const char* const ys = y + (ynegative ? 1 : 0);
    const std::ptrdiff_t nx = xend - xs;
    const std::ptrdiff_t ny = yend - ys;
    if (static_cast<std::size_t>(nx - 1) > 7 || static_cast<std::size_t>(ny - 1) > 7) return false;
    uint64_t wx, wy;
    std::memcpy(&wx, xs, 8);
    std::memcpy(&wy, ys, 8);
    const __m128i bytes =
        _mm_xor_si128(_mm_set_epi64x(static_cast<long long>(wy), static_cast<long long>(wx)), _mm_set1_epi8(0x30));
    const __m128i xtop = _mm_sll_epi64(bytes, _mm_cvtsi32_si128(static_cast<int>(64 - 8 * nx)));
    const __m128i ytop = _mm_sll_epi64(bytes, _mm_cvtsi32_si128(static_cast<int>(64 - 8 * ny)));
    const __m128i t = _mm_castpd_si128(_mm_move_sd(_mm_castsi128_pd(ytop), _mm_castsi128_pd(xtop)));
    const __m128i nine = _mm_set1_epi8(9);
    const __m128i digit = _mm_cmpeq_epi8(_mm_max_epu8(t, nine), nine);
    const __m128i point = _mm_cmpeq_epi8(t, _mm_set1_epi8('.' ^ 0x30));
    if (_mm_movemask_epi8(_mm_or_si128(digit, point)) != 0xFFFF) return false;
    const unsigned points = static_cast<unsigned>(_mm_movemask_epi8(point));
    const unsigned px = points & 0xFF;
    const unsigned py = points >> 8;
    // At most one point in each, and a digit besides it. Whether a field has a point changes from
    // field to field: it is taken without a branch.
    const unsigned alone = (static_cast<unsigned>(nx == 1) & static_cast<unsigned>(px != 0)) |
                           (static_cast<unsigned>(ny == 1) & static_cast<unsigned>(py != 0));
    if (((px & (px - 1)) | (py & (py - 1)) | alone) != 0) return false;
    // The bytes up to a point move up over it; a field without one stays as it is.
    const __m128i unit = _mm_and_si128(point, _mm_set1_epi8(1));
    const __m128i has = _mm_srli_epi64(_mm_sad_epu8(point, _mm_setzero_si128()), 7);
    const __m128i moved = _mm_sub_epi64(_mm_slli_epi64(unit, 8), has);
    const __m128i digits = _mm_or_si128(_mm_andnot_si128(moved, t), _mm_and_si128(moved, _mm_slli_epi64(t, 8)));
    // The digits after the point: the bytes above it, none without a point (the bit below the
    // mask keeps the count from a branch on a zero mask).
    const unsigned kx = static_cast<unsigned>(std::countl_zero((px << 24) | 0x800000u)) & 7;
    const unsigned ky = static_cast<unsigned>(std::countl_zero((py << 24) | 0x800000u)) & 7;
    joinedpair(digits, _mm_set_pd(floatquotient(1, ky, ynegative), floatquotient(1, kx, xnegative)), v);
    return true;
}
#endif

// Two fields in shortfield's form, a point's x and y, turned into their floats (the plain
// form of shortfields).
[[gnu::always_inline]] inline vector2 shortpair(const shortdigits& x, const shortdigits& y) {
    return {static_cast<float>(floatquotient(numberdetail::joindigits(x.digits), x.k, x.negative)),
            static_cast<float>(floatquotient(numberdetail::joindigits(y.digits), y.k, y.negative))};
}

// The eight columns at p as a whole number when they are blanks and then digits up to the last
// column, at least one digit; false for anything else.
[[gnu::always_inline]] inline bool blanksdigits8(const char* p, std::int32_t& out) {
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    const std::uint64_t x = w ^ 0x3030303030303030ULL;
    // The high bit of each byte that is not a digit, and of each that is not a blank.
    const std::uint64_t other = numberdetail::nondigitbytes(x);
    const std::uint64_t b = w ^ 0x2020202020202020ULL;
    const std::uint64_t nonblank = (((b & 0x7F7F7F7F7F7F7F7FULL) + 0x7F7F7F7F7F7F7F7FULL) | b) & highs;
    const std::uint64_t digits = ~other & highs;
    // Digits from the first one not blank to the end, at least one.
    if (digits == 0 || nonblank != (highs << (std::countr_zero(digits) & ~7)) || (nonblank & other) != 0) return false;
    // The blanks cleared, the digits joined pairwise: 2, 4, 8 digits.
    out = static_cast<std::int32_t>(numberdetail::joindigits(x & (~std::uint64_t{0} << (std::countr_zero(digits) & ~7))));
    return true;
}

// Any other plain number standing alone in its field (up to its comma or e), by the general
// plain reader.
[[gnu::noinline]] inline bool plainfield(const char*& q, const char* e, const char* limit, float& value) {
    double d;
    if (!plaindecimal(q, e, limit, d) || (q != e && *q != ',')) return false;
    value = static_cast<float>(d);
    return true;
}

// A whole number of at most nine digits between blanks, an optional sign before its digits: the
// form of nearly every directory field and entity type. False for anything else.
inline bool blankedwhole(std::string_view s, std::int32_t& out) {
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n && s[i] == ' ') ++i;
    const bool negative = i < n && s[i] == '-';
    if (i < n && (s[i] == '-' || s[i] == '+')) ++i;
    const std::size_t digits = i;
    std::int64_t v = 0;
    while (i < n && i - digits < 9 && s[i] >= '0' && s[i] <= '9') v = v * 10 + (s[i++] - '0');
    std::size_t rest = i;
    while (rest < n && s[rest] == ' ') ++rest;
    if (i == digits || rest != n || (i != n && s[i] != ' ')) return false;
    out = static_cast<std::int32_t>(negative ? -v : v);
    return true;
}

// A group code line's usual form, one to three digits after any blanks and nothing after them;
// false for any other line.
inline bool shortcode(std::string_view s, std::int16_t& out) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    const std::size_t n = s.size() - i;
    if (n < 1 || n > 3) return false;
    const char* p = s.data() + i;
    unsigned v = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const unsigned d = static_cast<unsigned char>(p[k]) - '0';
        if (d > 9) return false;
        v = v * 10 + d;
    }
    out = static_cast<std::int16_t>(v);
    return true;
}

// A whole number between blanks: an optional sign and one to six digits (with the sign, six
// characters at most); false for anything else.
inline bool blankedsmall(std::string_view s, int& out) {
    std::size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    bool negative = false;
    std::size_t i = a;
    if (i < b && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    if (i >= b || b - i > 6) return false;
    int v = 0;
    for (std::size_t j = i; j < b; ++j) {
        if (s[j] < '0' || s[j] > '9') return false;
        v = v * 10 + (s[j] - '0');
    }
    out = negative ? -v : v;
    return true;
}

// A point's two short fields [x, xend) and [y, yend) into v; false where either is not short.
// Eight bytes from x and from y must be readable.
[[gnu::always_inline]] inline bool shortpoint(const char* x, const char* xend, const char* y, const char* yend, vector2& v) {
#if CNC_SSE2
    return shortfields(x, xend, y, yend, v);
#else
    shortdigits dx, dy;
    if (!shortform(x, xend, dx) || !shortform(y, yend, dy)) return false;
    v = shortpair(dx, dy);
    return true;
#endif
}

}  // namespace fieldread

}  // namespace cnc
