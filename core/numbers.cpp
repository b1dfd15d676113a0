#include "core/numbers.h"

#include <cfenv>
#include <charconv>
#include <cmath>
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
    // Collect the number's characters, dropping blanks inside it, then convert once.
    std::string digits;
    digits.reserve(32);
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

std::string numtext(float v) { return printform(static_cast<double>(v), 7); }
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

}  // namespace cnc
