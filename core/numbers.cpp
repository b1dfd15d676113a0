#include "core/numbers.h"
#include "core/numberchars.h"
#include "core/numberread.h"

#include <algorithm>
#include <bit>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace cnc {

double roundhalfeven(double v) {
    // nearbyint follows the current rounding mode, which the program never changes from
    // round-to-nearest-even.
    return std::nearbyint(v);
}

namespace {
template <class I>
I checkedinteger(double r, bool* ok) {
    constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<I>::max());
    bool good = std::isfinite(r) && r >= lo && r <= hi;
    if (ok) *ok = good;
    if (!good) {
        if (std::isnan(r)) return 0;
        return r < 0 ? std::numeric_limits<I>::min() : std::numeric_limits<I>::max();
    }
    return static_cast<I>(r);
}
}  // namespace

int16_t cint16(double v, bool* ok) { return checkedinteger<int16_t>(roundhalfeven(v), ok); }
int32_t cint32(double v, bool* ok) { return checkedinteger<int32_t>(roundhalfeven(v), ok); }
int16_t fix16(double v, bool* ok) { return checkedinteger<int16_t>(std::trunc(v), ok); }
int32_t fix32(double v, bool* ok) { return checkedinteger<int32_t>(std::trunc(v), ok); }

float csingle(double v, bool* ok) {
    constexpr double hi = std::numeric_limits<float>::max();
    bool good = std::isfinite(v) && std::fabs(v) <= hi;
    if (ok) *ok = good;
    if (good) return static_cast<float>(v);
    if (std::isnan(v)) return 0;
    return v < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
}

namespace {

// The value of "[-]digits[.digits][e[+-]digits]". A value beyond the double range reads as
// infinity, one below it as zero, as the C reader gave them.
double decimalvalue(const std::string& t) {
    const char* b = t.data();
    const char* e = b + t.size();
    double v = 0;
    auto r = std::from_chars(b, e, v, std::chars_format::general);
    if (r.ec != std::errc::result_out_of_range) return v;
    bool negative = *b == '-';
    // Decimal magnitude: digits before the point (or minus the zeros after it) plus the exponent.
    const char* p = negative ? b + 1 : b;
    long magnitude = 0;
    bool seen = false, point = false;
    for (; p < e && *p != 'e'; ++p) {
        if (*p == '.') {
            point = true;
        } else if (!seen && *p == '0') {
            if (point) --magnitude;
        } else {
            seen = true;
            if (!point) ++magnitude;
        }
    }
    if (p < e) {
        long exponent = 0;
        bool expnegative = false;
        for (++p; p < e; ++p) {
            if (*p == '-') expnegative = true;
            else if (*p != '+' && exponent < 100000) exponent = exponent * 10 + (*p - '0');
        }
        magnitude += expnegative ? -exponent : exponent;
    }
    double m = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -m : m;
}
}  // namespace

double val(std::string_view s) {
    if (double v; fastdecimal(s, v)) return v;
    return fulldecimal(s);
}

double fulldecimal(std::string_view s) {
    std::size_t i = 0, n = s.size();
    auto isblank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    auto skip = [&] {
        while (i < n && isblank(s[i])) ++i;
    };
    skip();
    if (i + 1 < n && s[i] == '&') {
        char base = static_cast<char>(s[i + 1] | 0x20);
        int radix = base == 'h' ? 16 : base == 'o' ? 8 : 0;
        if (radix) {
            i += 2;
            double v = 0;
            for (; i < n; ++i) {
                char c = static_cast<char>(s[i] | 0x20);
                int d = (c >= '0' && c <= '9') ? c - '0' : (radix == 16 && c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
                if (d < 0 || d >= radix) break;
                v = v * radix + d;
            }
            return v;
        }
    }
    // Text that cannot start a number (a name, a marker) is 0 without further work.
    if (i >= n || !((s[i] >= '0' && s[i] <= '9') || s[i] == '.' || s[i] == '+' || s[i] == '-')) return 0;
    // Collect the number's characters, dropping blanks inside it, then convert once.
    std::string digits;  // NC words fit its inline buffer: reading them allocates nothing
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') digits += '-';
        ++i;
        skip();
    }
    bool any = false, point = false;
    for (; i < n; ++i) {
        char c = s[i];
        if (isblank(c)) continue;
        if (c >= '0' && c <= '9') {
            digits += c;
            any = true;
        } else if (c == '.' && !point) {
            digits += c;
            point = true;
        } else {
            break;
        }
    }
    if (!any) return 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exp = "e";
        while (j < n && isblank(s[j])) ++j;
        if (j < n && (s[j] == '+' || s[j] == '-')) exp += s[j++];
        bool expdigits = false;
        for (; j < n; ++j) {
            if (isblank(s[j])) continue;
            if (s[j] < '0' || s[j] > '9') break;
            exp += s[j];
            expdigits = true;
        }
        if (expdigits) digits += exp;
    }
    return decimalvalue(digits);
}

namespace {
std::string printform(double v, int digits) {
    if (v == 0 || std::isnan(v)) return "0";
    char buf[48];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
    std::string s(buf, r.ptr);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // ".5" rather than "0.5"
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    return s;
}
}  // namespace

namespace {

using numberdetail::eightdigits;
using numberdetail::zerodigits;

// Round half to even of a non-negative double below 2^52, as its low bits: adding 2^52 moves
// the point to the end of the mantissa, so the one addition rounds in the current mode, the
// round-to-nearest-even the program never leaves.
inline std::uint64_t roundedinteger(double v) {
    const double t = v + 0x1p52;
    std::uint64_t bits;
    std::memcpy(&bits, &t, sizeof bits);
    return bits & ((std::uint64_t{1} << 52) - 1);
}

// Seven significant digits of a single-precision value between 1E-4 and 1E+7, the range the
// fixed form covers, without the general conversion. The float times a power of ten up to
// 1E+10 is rounded once into a double; in that range a product that is not exactly halfway
// lies further from halfway than that rounding moves it, so the halves-to-even rounding
// below gives the digits the full conversion gives. Writes at most 16 characters into `buf`
// (which has room for 24) and gives the count of those that belong to the text; 0 outside
// the range.
std::size_t sevendigits(float f, char* buf) {
    // Powers of ten from 1E-1, so that the products of both neighbouring decades are indexed
    // from every table value (only those up to 1E+10 are ever kept).
    static constexpr double powers[] = {1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11};
    static constexpr double bounds[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
    // The decimal exponent of the smallest value of each binary exponent from 2^-14 (just
    // below 1E-4) to 2^23; the value is at most one decade above it.
    static constexpr signed char decade[] = {-5, -4, -4, -4, -4, -3, -3, -3, -2, -2, -2, -1, -1, -1, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 6};
    const double v = std::fabs(static_cast<double>(f));
    if (!(v >= bounds[0] && v < bounds[11])) return 0;
    std::uint32_t fbits;
    std::memcpy(&fbits, &f, sizeof fbits);
    const int binary = static_cast<int>((fbits >> 23) & 0xFF) - 127;  // -14 .. 23 in the range
    // The decimal exponent of the leading digit is the table's or one more. Both products are
    // rounded side by side and the right one kept without a branch, so the comparison does
    // not hold up the digits.
    const int low = decade[binary + 14];
    const bool up = v >= bounds[low + 5];
    const auto n0 = static_cast<std::uint32_t>(roundedinteger(v * powers[7 - low]));
    const auto n1 = static_cast<std::uint32_t>(roundedinteger(v * powers[6 - low]));
    const std::uint32_t upmask = 0u - static_cast<std::uint32_t>(up);
    std::uint32_t n = (n1 & upmask) | (n0 & ~upmask);
    int x = low + up;
    if (n >= 10000000) {
        n = 1000000;
        if (++x > 6) return 0;
    }
    // The seven digits as characters, the first in the lowest byte and a '0' in the eighth,
    // kept in a register and stored eight at a time.
    const std::uint64_t digits = eightdigits(n * 10);
    // The last digit that is not a trailing zero of the fraction; the first is never '0'.
    const int last = std::max(6 - (std::countl_zero(digits ^ zerodigits) / 8 - 1), x);
    char* p = buf;
    *p = '-';
    p += f < 0;
    int length;
    if (x < 0) {
        std::memcpy(p, ".0000000", 8);
        std::memcpy(p - x, &digits, 8);
        length = last + 1 - x;
    } else {
        // The whole part, the point and the fraction are all stored; the length keeps the
        // point only when a fraction digit follows.
        const std::uint64_t fraction = (digits >> (8 * (x + 1))) << 8 | '.';
        std::memcpy(p, &digits, 8);
        std::memcpy(p + x + 1, &fraction, 8);
        length = last > x ? last + 2 : x + 1;
    }
    return static_cast<std::size_t>(p + length - buf);
}

// Values that are a whole number of sixteenths, within seven digits: whole numbers and the
// halves, quarters and eighths that drawn dimensions are made of. Their decimal text is exact,
// so it is the whole part's digits and the fraction's fixed digits, with no rounding to do.
// Writes at most 14 characters into `out` (room for 24) and gives the count of those that
// belong to the text; 0 for any other value.
std::size_t sixteenths(float f, char* out) {
    struct fractiontext {
        char digits[8];    // the point and the digits, zeros after them
        std::uint32_t length;
        std::uint32_t limit;  // the whole part must be below this to keep seven digits
    };
    static constexpr fractiontext fractions[16] = {
        {"", 0, 10000000},       {".0625", 5, 1000},  {".125", 4, 10000},   {".1875", 5, 1000},
        {".25", 3, 100000},      {".3125", 5, 1000},  {".375", 4, 10000},   {".4375", 5, 1000},
        {".5", 2, 1000000},      {".5625", 5, 1000},  {".625", 4, 10000},   {".6875", 5, 1000},
        {".75", 3, 100000},      {".8125", 5, 1000},  {".875", 4, 10000},   {".9375", 5, 1000},
    };
    // Times sixteen is exact; below 1E+7 it fits 32 bits.
    const float scaled = std::fabs(f) * 16.0f;
    if (!(scaled < 16.0e7f)) return 0;
    const auto q = static_cast<std::uint32_t>(scaled);
    if (static_cast<float>(q) != scaled) return 0;
    const std::uint32_t whole = q >> 4;
    const fractiontext& t = fractions[q & 15];
    if (whole >= t.limit) return 0;
    char* p = out;
    *p = '-';
    p += f < 0;
    // No digit before the point for a value below 1 (".5"); a zero is never asked for here.
    std::size_t n;
    if (whole < 10000) {
        const std::uint32_t digits = numberdetail::fourdigits(whole);
        // Every leading zero goes, the zero of a value below 1 too.
        const int zeros = std::countr_zero(std::uint64_t{digits ^ 0x30303030u} | std::uint64_t{1} << 32) / 8;
        const std::uint64_t shifted = std::uint64_t{digits} >> (8 * zeros);
        std::memcpy(p, &shifted, 8);
        n = static_cast<std::size_t>(4 - zeros);
    } else {
        n = numberdetail::uintdigits(whole, p);
    }
    p += n;
    std::memcpy(p, t.digits, 8);
    return static_cast<std::size_t>(p - out) + t.length;
}

}  // namespace

namespace {
// Exponent forms and not-a-number: at most "-1.234568E-38", well inside the room. Apart, so
// the short ways before it need no stack frame.
[[gnu::noinline]] std::size_t generalchars(float v, char* out) {
    const std::string s = printform(static_cast<double>(v), 7);
    for (std::size_t k = 0; k < s.size(); ++k) out[k] = s[k];
    return s.size();
}

[[gnu::noinline]] std::size_t fixedchars(float v, char* out) {
    if (std::size_t n = sevendigits(v, out)) return n;
    return generalchars(v, out);
}
}  // namespace

std::size_t numcharsrest(float v, char* out) {
    // Zero is outside the seven-digit range and prints "0" through the general form; numchars
    // writes it before calling here.
    if (std::size_t n = sixteenths(v, out)) return n;
    return fixedchars(v, out);
}

std::string numtext(float v) {
    char buf[24];
    return std::string(buf, numchars(v, buf));
}
std::string numtextd(double v) { return printform(v, 15); }

std::string strsingle(float v) {
    std::string s = numtext(v);
    return s[0] == '-' ? s : " " + s;
}

std::string strdouble(double v) {
    std::string s = numtextd(v);
    return s[0] == '-' ? s : " " + s;
}

std::string inttext(long long v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string strwhole(long long v) { return v >= 0 ? " " + inttext(v) : inttext(v); }

std::size_t intdigitsrest(long long v, char* out) {
    if (v < 0 && v > -100000000) {
        *out = '-';
        return 1 + numberdetail::uintdigits(static_cast<std::uint32_t>(-v), out + 1);
    }
    auto r = std::to_chars(out, out + 20, v);
    return static_cast<std::size_t>(r.ptr - out);
}

std::string fixedtext(double v, int decimals) {
    if (!std::isfinite(v)) return "0";
    // Fixed form of a large double needs up to 309 digits before the point.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals < 0 ? 0 : decimals);
    if (r.ec != std::errc()) return "0";
    return std::string(buf, r.ptr);
}

std::string hextext(unsigned long long v, int width) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v, 16);
    std::string s(buf, r.ptr);
    for (char& c : s)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    return s;
}

// The reader converts through double, so the shortest text is kept only when that gives back
// the same bits; otherwise enough digits to pin them.
std::string exactnumber(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    if (static_cast<float>(val(s)) == v || std::isnan(v)) return s;
    r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::general, 9);
    return std::string(buf, r.ptr);
}

std::string exactnumber(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    if (val(s) == v || std::isnan(v)) return s;
    r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 17);
    return std::string(buf, r.ptr);
}

std::string twodigits(int v) {
    v = v < 0 ? 0 : v % 100;
    return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

}  // namespace cnc

namespace cnc::numberdetail {

// plaindecimal near the end of what may be read: the text copied aside with room after it. A
// plain number has at most 21 bytes, so one that reaches the end of the copy is none.
bool plaindecimalnear(const char*& p, const char* e, double& out) {
    constexpr std::ptrdiff_t keep = 24;
    char copy[keep + plainslack] = {};
    const std::ptrdiff_t n = e - p < keep ? e - p : keep;
    std::memcpy(copy, p, static_cast<std::size_t>(n));
    const char* q = copy;
    double d;
    if (!plaindecimal(q, copy + n, copy + n + plainslack, d) || q - copy == keep) return false;
    p += q - copy;
    out = d;
    return true;
}

}  // namespace cnc::numberdetail
