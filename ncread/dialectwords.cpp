#include "ncread/dialectwords.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ncread/ncreadtools.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nc/readhandover.h"
#include "ncread/ncreadstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// A decimal digit, tested without the C library's table.
bool digitchar(int c) { return c >= '0' && c <= '9'; }

// The block's scan position held in locals while one number is read: the same characters,
// position and end flag as reading through `readblockchar`, with the registers written back
// once (`sync`) instead of at every character. A blank still goes the common way, which takes
// it out of the block.
struct blockcursor {
    const char* text;
    int limit, p;
    int16_t c, eob;

    blockcursor() : p(ncread.ncr.instrpos), c(ncread.ncr.curchar), eob(ncread.ncr.endofblock) { reload(); }
    void reload() {
        text = core.qntext.data();
        limit = std::min<int>(ncread.ncr.blocklen, static_cast<int>(core.qntext.size()));
    }
    void next() {
        if (p >= 0 && p < limit && text[p] != ' ') {
            c = static_cast<unsigned char>(text[p++]);
            return;
        }
        if (p >= limit) {
            ++p;
            c = 0;
            eob = 1;
            return;
        }
        sync();
        readblockcharrest(nullptr);
        p = ncread.ncr.instrpos;
        c = ncread.ncr.curchar;
        eob = ncread.ncr.endofblock;
        reload();
    }
    void back() {
        if (p > 0) --p;
        eob = 0;
    }
    void sync() const {
        ncread.ncr.instrpos = static_cast<int16_t>(p);
        ncread.ncr.curchar = c;
        ncread.ncr.endofblock = eob;
    }
};

// The plain form of an integer field: digits only, ended by the width, a letter or the end;
// false (nothing moved) for anything else.
bool plaininteger(int16_t width, int64_t& value) {
    const char* text = core.qntext.data();
    const int limit = std::min<int>(ncread.ncr.blocklen, static_cast<int>(core.qntext.size()));
    const int from = ncread.ncr.instrpos;
    // Up to 15 digits the sum is exact as a double too.
    if (ncread.ncr.endofblock || from < 0 || from > limit || width < 1 || width > 15) return false;
    int p = from;
    int64_t v = 0;
    for (; p < limit && p - from < width && digitchar(text[p]); ++p) v = v * 10 + (text[p] - '0');
    if (p - from < width) {
        if (p < limit) {
            const char c = text[p];
            if (c == ' ' || c == '+' || c == '-') return false;
        }
        leavenumberscan(p, limit, text);
    } else {
        // The field is full: the next character is not read.
        ncread.ncr.instrpos = static_cast<int16_t>(p);
        ncread.ncr.curchar = static_cast<unsigned char>(text[p - 1]);
    }
    ncread.ncr.maxdigits = 0;
    value = v;
    return true;
}

}  // namespace

void numberoutofrange() { ncerror("Number out of range"); }

float readerresolution() { return gfx.ncres > 0 ? gfx.ncres : 1.0f; }

numberread fullncnumber(const numberrules& rules) {
    numberread r;
    char text[48];
    int len = 0;
    bool sign = false, digit = false, toolong = false;
    // The digits as one whole number and the count of those after the point: what the shared
    // reader computes for a short number, here without a second pass over the text.
    constexpr uint64_t exact = uint64_t{1} << 53;
    uint64_t mantissa = 0;
    int decimals = 0;
    bool wide = false;
    blockcursor k;
    const auto fail = [&](const char* fallback, int16_t item) {
        k.sync();
        ncerror(msg(95, item, fallback));
        return r;
    };
    for (;;) {
        k.next();
        if (k.eob) break;
        const int c = k.c;
        if (digitchar(c)) {
            if (len < 40) text[len++] = static_cast<char>(c);
            else if (!r.point) toolong = true;
            digit = true;
            if (mantissa < exact) mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
            else wide = true;
            if (r.point) ++decimals;
            continue;
        }
        if (c == '.') {
            if (r.point) return fail("second .", 11);
            r.point = true;
            if (len < 40) text[len++] = '.';
            continue;
        }
        if ((c == '+' || c == '-') && !digit && !r.point && !sign) {
            sign = true;
            if (c == '-') text[len++] = '-';
            continue;
        }
        if (c == '/' && rules.slashmark && (digit || r.point)) {
            r.slash = true;
            break;
        }
        if (digit || r.point || (sign && !rules.laxsign)) {
            k.back();
            break;
        }
        return fail("number expected", 12);
    }
    k.sync();
    if (!digit && !r.point) {
        if (!sign && rules.emptyzero) {
            r.ok = true;
            return r;
        }
        ncerror(msg(95, 12, "number expected"));
        return r;
    }
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (!digit) {
        r.value = 0;
    } else if (!wide && mantissa <= exact && decimals <= 22 && len < 40) {
        // Both exact doubles, so the one rounding of the division is the correctly rounded value.
        const double v = static_cast<double>(mantissa) / powers[decimals];
        r.value = len > 0 && text[0] == '-' ? -v : v;
    } else {
        r.value = val(std::string_view(text, static_cast<std::size_t>(len)));
    }
    // A number no machine can hold never reaches the moves.
    if (toolong || !std::isfinite(r.value) || std::fabs(r.value) > 1e11) {
        ncerror("Number out of range");
        return r;
    }
    r.ok = true;
    return r;
}

namespace {

// Every form of integer field: signs, blanks, more than 15 characters.
[[gnu::noinline]] int64_t fullinteger(int16_t width) {
    // One pass: the leading number of the field as the shared reader takes it (one sign, then
    // digits up to the first other character; no digit reads 0) is summed while the field is
    // read. At most 18 characters count, so the sum is exact and its double is the reader's.
    int len = 0, limit = width;
    bool negative = false, leading = true;
    uint64_t v = 0;
    blockcursor k;
    while (len < limit) {
        k.next();
        if (k.eob) break;
        const int c = k.c;
        const bool digit = digitchar(c);
        if (!digit && c != '+' && c != '-') {
            k.back();
            break;
        }
        if (!digit) ++limit;
        if (len >= 23) continue;
        if (len == 0 && !digit) negative = c == '-';
        else if (leading && digit) v = v * 10 + static_cast<unsigned>(c - '0');
        else leading = false;
        ++len;
    }
    k.sync();
    ncread.ncr.maxdigits = 0;
    if (len > 18) return 0;
    constexpr uint64_t exact = uint64_t{1} << 53;
    const auto whole = v < exact ? static_cast<int64_t>(v) : static_cast<int64_t>(static_cast<double>(v));
    return negative ? -whole : whole;
}

}  // namespace

int64_t readncinteger(int16_t width) {
    if (int64_t v = 0; plaininteger(width, v)) return v;
    return fullinteger(width);
}

float scaledncnumber(const numberread& n, bool inch) {
    double v = n.value;
    // A resolution of 1, the common one, leaves the value as it is without a division.
    if (!n.point) {
        const float r = readerresolution();
        if (r != 1.0f) v /= r;
    }
    if (inch) v *= settings.inchfactor;
    return static_cast<float>(v);
}

void clearblockstate() {
    if (pointlikeprocess(nc.currentprocess)) takeread(&readhandover::process, 0);
    ncread.ncr.instrpos = 0;
    core.statusflag = 0;
    ncread.ncr.endofblock = 0;
    ncread.ncr.arcflag = 0;
    ncread.ncr.pointseen = 0;
    ncread.ncr.maxdigits = 0;
    ncread.ncr.mword = 0;
    core.ic = 0;
    takeread(&readhandover::movekind, 0);
    uis.strreg2.clear();
    core.preg = core.qreg = {};
    ncread.ncr.wordletter.clear();
}

void resetdialectprogram() {
    takeread(&readhandover::process, 0);
    ncread.ncr.selprocess = 0;
    core.rotmatrix = matrix2{};
    ncread.ncr.matrixrotation = 0;
    for (int k = 1; k <= 10; ++k) ncread.ncr.sublines[static_cast<size_t>(k)] = 0;
    ncread.ncr.progno = 0;
    ncread.ncr.programend = 0;
    ncread.ncr.subdepth = 0;
    for (int k = 1; k <= modalcount; ++k) ncread.modals[k] = 0;
    ncread.ncr.cursub = 0;
    ncread.ncr.repeatcount = 0;
    ncread.ncr.scaleX = ncread.ncr.scaleY = 1;
    ncread.ncr.skipstate = 0;
    ncread.ncr.NL = 0;
}

void copyfaultyblock(const std::string& block, bool scannerfault) {
    if (!(ncread.ncr.translating && ncread.ncr.nestpartmode)) return;
    if (scannerfault) {
        const int p = ncread.ncr.instrpos, n = static_cast<int>(block.size());
        if (p <= 0 || p >= n) return;
        uis.strreg2 = block.substr(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(n - p)) + " (?";
    } else {
        uis.strreg2 = block;
    }
    ncoutputstep(4);
}

void builderstep() {
    ncread.ncr.blockendflag = 0;
    if (ncread.ncr.translating) buildfromread(3);
    else core.statusflag = 0;
}

void reportpendingmove() {
    if (!ncread.ncr.pendingreport) return;
    ncread.ncr.warnflag = ncread.ncr.pendingreport != 2;
    ncread.ncr.pendingreport = 0;
    reportncerror();
}

namespace {

vector2 turned(const matrix2& m, vector2 p) { return {m.m11 * p.x + m.m12 * p.y, m.m21 * p.x + m.m22 * p.y}; }

bool finite(vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) < 1e9f && std::fabs(v.y) < 1e9f; }

}  // namespace

void presetorigin(vector2 t) {
    if (ncread.modals[10]) {
        std::swap(t.x, t.y);
    } else {
        if (ncread.modals[11]) t.x = -t.x;
        if (ncread.modals[12]) t.y = -t.y;
    }
    ncread.ncr.targetX = t.x;
    ncread.ncr.targetY = t.y;
    ncread.ncr.originX = core.penpos.x - t.x;
    ncread.ncr.originY = core.penpos.y - t.y;
    ncread.modals[14] = 1;
}

bool handdialectmove(dialectmove m) {
    const bool absolute = ncread.modals[7] != 0;
    if (ncread.ncr.INF == 1) handoff(ltpen);
    if (m.rotation && ncread.modals[4]) {
        if (!absolute) {
            ncerror(msg(98, 17, "Rotation in absolute"));
            return false;
        }
        m.target = turned(core.rotmatrix, m.target);
        m.centre = turned(core.rotmatrix, m.centre);
    }
    if (m.exchange && ncread.modals[10]) {
        std::swap(m.target.x, m.target.y);
        std::swap(m.centre.x, m.centre.y);
    } else if (m.exchange || ncread.modals[10]) {
        if (ncread.modals[11]) {
            m.target.x = -m.target.x;
            if (m.arc) {
                m.centre.x = -m.centre.x;
                core.ic = static_cast<int16_t>(-core.ic);
            }
        }
        if (ncread.modals[12]) {
            m.target.y = -m.target.y;
            if (m.arc) {
                m.centre.y = -m.centre.y;
                core.ic = static_cast<int16_t>(-core.ic);
            }
        }
    }
    if (absolute && ncread.modals[14]) {
        m.target.x += ncread.ncr.originX;
        m.target.y += ncread.ncr.originY;
        if (m.centreorigin) {
            m.centre.x += ncread.ncr.originX;
            m.centre.y += ncread.ncr.originY;
        }
    }
    ncread.ncr.targetX = m.target.x;
    ncread.ncr.targetY = m.target.y;
    ncread.ncr.centreI = m.centre.x;
    ncread.ncr.centreJ = m.centre.y;
    vector2 p = m.target, q = m.centre;
    const bool turn = gfx.rotationon && ncread.ncr.nestpartmode;
    if (turn) {
        p = turned(gfx.partmatrix, p);
        if (m.rotatecentre) q = turned(gfx.partmatrix, q);
    }
    if (absolute) {
        if (ncread.ncr.nestpartmode) {
            p.x += ncread.ncr.partoffsetX;
            p.y += ncread.ncr.partoffsetY;
            if (m.centreabsolute) {
                q.x += ncread.ncr.partoffsetX;
                q.y += ncread.ncr.partoffsetY;
            }
        }
        const vector2 from = m.start ? *m.start : core.penpos;
        p.x -= from.x;
        p.y -= from.y;
        if (m.centreabsolute) {
            q.x -= from.x;
            q.y -= from.y;
        }
    }
    if (!finite(p) || (m.arc && !finite(q))) {
        ncerror("Number out of range");
        return false;
    }
    core.preg = p;
    if (m.arc) core.qreg = q;
    ncread.ncr.wordletter = "G";
    takeread(&readhandover::movekind, static_cast<int16_t>(m.arc ? 5 : 2));
    ncread.ncr.blockendflag = 0;
    buildword();
    handoff(m.arc ? ltarc : ltstraight);
    reportpendingmove();
    return true;
}

}  // namespace cnc
