#pragma once
// The number forms of the smaller word-address dialects read from a block's text into a word,
// with nothing else touched: no scan register, no message. A value that cannot be read keeps
// its message and the scan position it stopped at in the word, so that carrying the block out
// reports it where and when the character reader would have. The blocks these take have had
// their blanks taken out.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/numbers.h"
#include "ncread/dialectwords.h"
#include "ncread/ncblock.h"
#include "ui/msgtable.h"

namespace cnc {

// Where a scan of one block stands: the position as `instrpos` counts it, and the end flag.
struct dialectscanpos {
    std::string_view text;
    int limit = 0;
    int p = 0;
    bool eob = false;
    // The next character, as the character reader takes it; 0 past the end.
    int next() {
        if (p >= 0 && p < limit) return static_cast<unsigned char>(text[static_cast<std::size_t>(p++)]);
        ++p;
        eob = true;
        return 0;
    }
    void back() {
        if (p > 0) --p;
        eob = false;
    }
    // The character the next read would give, or -1 at the end.
    int ahead() const { return !eob && p >= 0 && p < limit ? static_cast<unsigned char>(text[static_cast<std::size_t>(p)]) : -1; }
};

// A real number after the scan position into `w` (`number`, `point`, `slash`; `fault` when it
// could not be read); `w.end` is where the scan stands after it (or at the fault).
inline void dialectscanreal(dialectscanpos& s, const numberrules& rules, ncword& w) {
    w.number = 0;
    w.point = w.slash = false;
    const auto finish = [&] { w.end = static_cast<int16_t>(s.p); };
    // The plain form: a sign, up to 15 digits with one point among them, ended by a letter or the end.
    if (!s.eob && s.p >= 0 && s.p < s.limit) {
        int p = s.p;
        bool negative = false;
        if (s.text[p] == '-' || s.text[p] == '+') negative = s.text[p++] == '-';
        const auto digit = [&](int q) { return q < s.limit && s.text[q] >= '0' && s.text[q] <= '9'; };
        uint64_t mantissa = 0;
        int digits = 0, decimals = 0;
        bool point = false;
        for (; digit(p); ++p, ++digits) mantissa = mantissa * 10 + static_cast<unsigned>(s.text[p] - '0');
        if (p < s.limit && s.text[p] == '.') {
            point = true;
            for (++p; digit(p); ++p, ++decimals) mantissa = mantissa * 10 + static_cast<unsigned>(s.text[p] - '0');
        }
        bool plain = digits + decimals > 0 && digits + decimals <= 15;
        if (plain && p < s.limit) {
            const char c = s.text[p];
            if (c == ' ' || c == '.' || (c == '/' && rules.slashmark)) plain = false;
        }
        if (plain) {
            if (p < s.limit) {
                s.p = p;
                s.eob = false;
            } else {
                s.p = s.limit + 1;
                s.eob = true;
            }
            finish();
            w.point = point;
            const double v = decimals == 0 ? static_cast<double>(mantissa) : static_cast<double>(mantissa) / exacttenpowers[decimals];
            w.number = negative ? -v : v;
            if (std::fabs(w.number) > 1e11) w.fault = "Number out of range";
            return;
        }
    }
    // Every other form.
    char text[48];
    int len = 0;
    bool sign = false, digit = false, toolong = false, point = false;
    constexpr uint64_t exact = uint64_t{1} << 53;
    uint64_t mantissa = 0;
    int decimals = 0;
    bool wide = false;
    const auto fail = [&](const char* fallback, int16_t item) {
        finish();
        w.fault = msg(95, item, fallback);
    };
    for (;;) {
        const int c = s.next();
        if (s.eob) break;
        if (c >= '0' && c <= '9') {
            if (len < 40) text[len++] = static_cast<char>(c);
            else if (!point) toolong = true;
            digit = true;
            if (mantissa < exact) mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
            else wide = true;
            if (point) ++decimals;
            continue;
        }
        if (c == '.') {
            if (point) return fail("second .", 11);
            point = true;
            if (len < 40) text[len++] = '.';
            continue;
        }
        if ((c == '+' || c == '-') && !digit && !point && !sign) {
            sign = true;
            if (c == '-') text[len++] = '-';
            continue;
        }
        if (c == '/' && rules.slashmark && (digit || point)) {
            w.slash = true;
            break;
        }
        if (digit || point || (sign && !rules.laxsign)) {
            s.back();
            break;
        }
        return fail("number expected", 12);
    }
    finish();
    w.point = point;
    if (!digit && !point) {
        if (!(!sign && rules.emptyzero)) w.fault = msg(95, 12, "number expected");
        return;
    }
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (!digit) {
        w.number = 0;
    } else if (!wide && mantissa <= exact && decimals <= 22 && len < 40) {
        const double v = static_cast<double>(mantissa) / powers[decimals];
        w.number = len > 0 && text[0] == '-' ? -v : v;
    } else {
        w.number = val(std::string_view(text, static_cast<std::size_t>(len)));
    }
    if (toolong || !std::isfinite(w.number) || std::fabs(w.number) > 1e11) {
        w.number = 0;
        w.fault = "Number out of range";
    }
}

// An integer field of up to `width` characters (each sign widens it by one), the value as
// written; digits past 18 characters read as 0. `w.end` is where the scan stands after it.
inline int64_t dialectscaninteger(dialectscanpos& s, int16_t width, ncword& w) {
    int64_t value = 0;
    const int from = s.p;
    bool plain = !s.eob && from >= 0 && from <= s.limit && width >= 1 && width <= 15;
    if (plain) {
        int p = from;
        int64_t v = 0;
        for (; p < s.limit && p - from < width && s.text[p] >= '0' && s.text[p] <= '9'; ++p) v = v * 10 + (s.text[p] - '0');
        if (p - from < width) {
            if (p < s.limit && (s.text[p] == ' ' || s.text[p] == '+' || s.text[p] == '-')) plain = false;
            else if (p < s.limit) s.p = p;
            else {
                s.p = s.limit + 1;
                s.eob = true;
            }
        } else {
            s.p = p;
        }
        if (plain) value = v;
    }
    if (!plain) {
        int len = 0, limit = width;
        bool negative = false, leading = true;
        uint64_t v = 0;
        while (len < limit) {
            const int c = s.next();
            if (s.eob) break;
            const bool digit = c >= '0' && c <= '9';
            if (!digit && c != '+' && c != '-') {
                s.back();
                break;
            }
            if (!digit) ++limit;
            if (len >= 23) continue;
            if (len == 0 && !digit) negative = c == '-';
            else if (leading && digit) v = v * 10 + static_cast<unsigned>(c - '0');
            else leading = false;
            ++len;
        }
        if (len > 18) {
            value = 0;
        } else {
            constexpr uint64_t exact = uint64_t{1} << 53;
            const auto whole = v < exact ? static_cast<int64_t>(v) : static_cast<int64_t>(static_cast<double>(v));
            value = negative ? -whole : whole;
        }
    }
    w.end = static_cast<int16_t>(s.p);
    return value;
}

}  // namespace cnc
