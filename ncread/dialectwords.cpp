#include "ncread/dialectwords.h"

#include <cmath>
#include <string>

#include "ncread/ncreadtools.h"

namespace cnc {

namespace {

// A decimal digit, tested without the C library's table.
bool digitchar(int c) { return c >= '0' && c <= '9'; }

}  // namespace

float readerresolution() { return ncres > 0 ? ncres : 1.0f; }

numberread readncnumber(const numberrules& rules) {
    numberread r;
    char text[48];
    int len = 0;
    bool sign = false, digit = false, toolong = false;
    for (;;) {
        readblockchar(nullptr);
        if (ncr.endofblock) break;
        const int c = ncr.curchar;
        if (digitchar(c)) {
            if (len < 40) text[len++] = static_cast<char>(c);
            else if (!r.point) toolong = true;
            digit = true;
            continue;
        }
        if (c == '.') {
            if (r.point) {
                ncerror(msg(95, 11, "second ."));
                return r;
            }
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
            stepbackchar();
            break;
        }
        ncerror(msg(95, 12, "number expected"));
        return r;
    }
    if (!digit && !r.point) {
        if (!sign && rules.emptyzero) {
            r.ok = true;
            return r;
        }
        ncerror(msg(95, 12, "number expected"));
        return r;
    }
    r.value = digit ? val(std::string_view(text, static_cast<std::size_t>(len))) : 0;
    // A number no machine can hold never reaches the moves.
    if (toolong || !std::isfinite(r.value) || std::fabs(r.value) > 1e11) {
        ncerror("Number out of range");
        return r;
    }
    r.ok = true;
    return r;
}

float scaledncnumber(const numberread& n, bool inch) {
    double v = n.value;
    if (!n.point) v /= readerresolution();
    if (inch) v *= inchfactor;
    return static_cast<float>(v);
}

int64_t readncinteger(int16_t width) {
    char text[24];
    int len = 0, limit = width;
    for (;;) {
        if (len >= limit) break;
        readblockchar(nullptr);
        if (ncr.endofblock) break;
        const int c = ncr.curchar;
        if (digitchar(c) || c == '+' || c == '-') {
            if (c == '+' || c == '-') ++limit;
            if (len < 23) text[len++] = static_cast<char>(c);
            continue;
        }
        stepbackchar();
        break;
    }
    ncr.maxdigits = 0;
    if (len > 18) return 0;
    const double v = val(std::string_view(text, static_cast<std::size_t>(len)));
    return std::isfinite(v) ? static_cast<int64_t>(v) : 0;
}

void placeaxis(bool isx, float v, float& x, float& y) {
    if (ncr.axisturn == 0) (isx ? x : y) = v;
    else if (ncr.axisturn == 1) (isx ? y : x) = isx ? -v : v;
    else (isx ? y : x) = isx ? v : -v;
}

void clearblockstate() {
    if (pointlikeprocess(currentprocess)) currentprocess = 0;
    ncr.instrpos = 0;
    statusflag = 0;
    ncr.endofblock = 0;
    ncr.arcflag = 0;
    ncr.pointseen = 0;
    ncr.maxdigits = 0;
    ncr.mword = 0;
    ic = 0;
    movekind = 0;
    strreg2.clear();
    preg = qreg = {};
    ncr.wordletter.clear();
}

void resetdialectprogram() {
    currentprocess = 0;
    ncr.selprocess = 0;
    rotmatrix = matrix2{};
    ncr.matrixrotation = 0;
    for (int k = 1; k <= 10; ++k) ncr.sublines[static_cast<size_t>(k)] = 0;
    ncr.progno = 0;
    ncr.programend = 0;
    ncr.subdepth = 0;
    for (int k = 1; k <= modalcount; ++k) ncmodal[k] = 0;
    ncr.cursub = 0;
    ncr.repeatcount = 0;
    ncr.scaleX = ncr.scaleY = 1;
    ncr.skipstate = 0;
    ncr.NL = 0;
}

void copyfaultyblock(const std::string& block, bool scannerfault) {
    if (!(ncr.translating && ncr.nestpartmode)) return;
    if (scannerfault) {
        const int p = ncr.instrpos, n = static_cast<int>(block.size());
        if (p <= 0 || p >= n) return;
        strreg2 = block.substr(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(n - p)) + " (?";
    } else {
        strreg2 = block;
    }
    ncoutputstep(4);
}

void builderstep() {
    ncr.blockendflag = 0;
    if (ncr.translating) buildnc(3);
    else statusflag = 0;
}

void reportpendingmove() {
    if (!ncr.pendingreport) return;
    ncr.warnflag = ncr.pendingreport != 2;
    ncr.pendingreport = 0;
    reportncerror();
}

namespace {

vector2 turned(const matrix2& m, vector2 p) { return {m.m11 * p.x + m.m12 * p.y, m.m21 * p.x + m.m22 * p.y}; }

bool finite(vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) < 1e9f && std::fabs(v.y) < 1e9f; }

}  // namespace

dialectmove positionmove(bool arc) {
    dialectmove m;
    m.arc = arc;
    m.target = {ncr.wordX, ncr.wordY};
    m.centre = {ncr.wordI, ncr.wordJ};
    m.rotation = true;
    m.exchange = false;
    m.centreorigin = true;
    m.centreabsolute = true;
    return m;
}

void presetorigin(vector2 t) {
    if (ncmodal[10]) {
        std::swap(t.x, t.y);
    } else {
        if (ncmodal[11]) t.x = -t.x;
        if (ncmodal[12]) t.y = -t.y;
    }
    ncr.targetX = t.x;
    ncr.targetY = t.y;
    ncr.originX = penpos.x - t.x;
    ncr.originY = penpos.y - t.y;
    ncmodal[14] = 1;
}

bool handdialectmove(dialectmove m) {
    const bool absolute = ncmodal[7] != 0;
    if (ncr.INF == 1) handoff(ltpen);
    if (m.rotation && ncmodal[4]) {
        if (!absolute) {
            ncerror(msg(98, 17, "Rotation in absolute"));
            return false;
        }
        m.target = turned(rotmatrix, m.target);
        m.centre = turned(rotmatrix, m.centre);
    }
    if (m.exchange && ncmodal[10]) {
        std::swap(m.target.x, m.target.y);
        std::swap(m.centre.x, m.centre.y);
    } else if (m.exchange || ncmodal[10]) {
        if (ncmodal[11]) {
            m.target.x = -m.target.x;
            if (m.arc) {
                m.centre.x = -m.centre.x;
                ic = static_cast<int16_t>(-ic);
            }
        }
        if (ncmodal[12]) {
            m.target.y = -m.target.y;
            if (m.arc) {
                m.centre.y = -m.centre.y;
                ic = static_cast<int16_t>(-ic);
            }
        }
    }
    if (absolute && ncmodal[14]) {
        m.target.x += ncr.originX;
        m.target.y += ncr.originY;
        if (m.centreorigin) {
            m.centre.x += ncr.originX;
            m.centre.y += ncr.originY;
        }
    }
    ncr.targetX = m.target.x;
    ncr.targetY = m.target.y;
    ncr.centreI = m.centre.x;
    ncr.centreJ = m.centre.y;
    vector2 p = m.target, q = m.centre;
    const bool turn = rotationon && ncr.nestpartmode;
    if (turn) {
        p = turned(partmatrix, p);
        if (m.rotatecentre) q = turned(partmatrix, q);
    }
    if (absolute) {
        if (ncr.nestpartmode) {
            p.x += ncr.partoffsetX;
            p.y += ncr.partoffsetY;
            if (m.centreabsolute) {
                q.x += ncr.partoffsetX;
                q.y += ncr.partoffsetY;
            }
        }
        const vector2 from = m.start ? *m.start : penpos;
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
    preg = p;
    if (m.arc) qreg = q;
    ncr.wordletter = "G";
    movekind = static_cast<int16_t>(m.arc ? 5 : 2);
    ncr.blockendflag = 0;
    buildword();
    handoff(m.arc ? ltarc : ltstraight);
    reportpendingmove();
    return true;
}

}  // namespace cnc
