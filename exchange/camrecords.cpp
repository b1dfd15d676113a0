// Record readers of the CAM file and the weld-value scrambler.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "bevel/bevelregisters.h"
#include "config/materials.h"
#include "config/controltraits.h"
#include "config/setup.h"
#include "config/statefiles.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/floatquotient.h"
#include "core/bytescan.h"
#include "core/numberchars.h"
#include "core/numberread.h"
#include "core/numbers.h"
#include "graphics/plotent.h"
#include "core/registers.h"
#include "exchange/camfile.h"
#include "exchange/camreader.h"
#include "exchange/exchangehelpers.h"
#include "nc/processtable.h"
#include "paths/pathchains.h"
#include "paths/pathregisters.h"
#include "ui/analyse.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "nesting/engine/nestmodel.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

// ---------------------------------------------------------------- values of the split line

namespace {

std::string_view trimmed(std::string_view v) {
    const std::size_t from = v.find_first_not_of(' ');
    if (from == std::string_view::npos) return {};
    return v.substr(from, v.find_last_not_of(' ') - from + 1);
}

// A number through a checked conversion of the number family; out of range: 0 and
// `camvaluefault` set.
template <class T>
T checkednumber(T (*convert)(double, bool*), double d) {
    bool ok = true;
    const T r = convert(d, &ok);
    if (ok) return r;
    exch.camvaluefault = 1;
    return 0;
}
float realvalue(std::string_view v) { return checkednumber<float>(csingle, val(v)); }
int16_t intvalue(std::string_view v) { return checkednumber<int16_t>(cint16, val(v)); }

}  // namespace

std::string camfield(int16_t k, int16_t count) { return std::string(trimmed(camvalue(k, count))); }
float camreal(int16_t k, int16_t count) { return realvalue(camvalue(k, count)); }
int16_t camint(int16_t k, int16_t count) { return intvalue(camvalue(k, count)); }

// ---------------------------------------------------------------- weld values

namespace {
constexpr int weldkeylength = 12;
constexpr float weldconstant = 40;
}  // namespace

weldkey makeweldkey(std::string_view datefield) {
    weldkey key;
    std::string text(datefield);
    trimspaces(text);
    makeupper(text);
    if (text.empty()) return key;
    std::string keytext;
    while (static_cast<int>(keytext.size()) < weldkeylength) keytext += text;
    keytext.resize(weldkeylength);
    // A day number that is no finite number keys as day 0; the reader refuses such a file.
    double day = std::floor(std::fabs(val(text)));
    int shift = std::isfinite(day) ? static_cast<int>(std::fmod(day, 9.0)) : 0;
    key.plain = false;
    for (int k = 1; k <= 9; ++k) {
        // The character whose index, moved on by the shift, gives position k.
        int i = ((k - 1 - shift) % 9 + 9) % 9 + 1;
        key.offsets[k] = weldconstant + static_cast<float>(static_cast<unsigned char>(keytext[static_cast<std::size_t>(i - 1)]));
    }
    return key;
}

// File order of the nine members: d, G, a1, a3, z2, z3, ImpOpt, nZopt, z are stored as
// G, d, z2, z3, a1, a3, nZopt, ImpOpt, z.
void scrambleweld(const weldjointrecord& w, const weldkey& key, float out[10]) {
    float v[10] = {0, w.G, w.d, w.z2, w.z3, w.a1, w.a3, static_cast<float>(w.nZopt), static_cast<float>(w.ImpOpt), w.z};
    for (int k = 1; k <= 9; ++k) out[k] = key.plain ? v[k] : v[k] + key.offsets[k];
}

void unscrambleweld(const float in[10], const weldkey& key, weldjointrecord& w) {
    float v[10];
    for (int k = 1; k <= 9; ++k) v[k] = key.plain ? in[k] : in[k] - key.offsets[k];
    w.G = v[1];
    w.d = v[2];
    w.z2 = v[3];
    w.z3 = v[4];
    w.a1 = v[5];
    w.a3 = v[6];
    w.nZopt = cint16(v[7]);
    w.ImpOpt = cint16(v[8]);
    w.z = v[9];
}

void clearweldvalues() {
    for (float& v : exch.weldvalues) v = 0;
}

// ---------------------------------------------------------------- part record

void readpartrecord(int16_t count) {
    drawingrecord& d = core.DWG1;
    if (count >= 1) {
        std::string name = camfield(1, count);
        if (name == "0") return;
        if (!name.empty()) d.partname = basenameof(name);
    }
    if (count >= 2) d.job = camfield(2, count);
    if (count >= 3) d.material = camfield(3, count);
    if (count >= 4) d.thickness = camreal(4, count);
    if (count >= 5) d.feedrate = camreal(5, count);
    if (count >= 6) d.kerf = camreal(6, count);
    if (count >= 7) d.programmer = camfield(7, count);
    if (count >= 8) d.drawing = camfield(8, count);
    if (count >= 9) d.revision = camfield(9, count);
    if (count >= 10) {
        d.customer = camfield(10, count);
        if (d.customer == "0") d.customer.clear();
    }
    if (count >= 12) {
        d.showdimensions = camint(12, count);
        exch.caddrawingflag = d.showdimensions;
    }
    if (count >= 13) d.grade = camfield(13, count);
    if (count >= 14) d.density = camreal(14, count);
    if (count >= 15) d.cost = camreal(15, count);
    if (count >= 16) d.kerfapplied = camint(16, count);
    if (count >= 17) d.appliedkerf = camreal(17, count);
    if (d.density < core.tolerance && !d.material.empty()) setmaterial();
    if (settings.commoncutnest) d.kerf = model().partspacing / 2;
}

// ---------------------------------------------------------------- entity record

namespace {

// Long-form position of value k of a line: a line of 29 values is the short form, whose
// value 20 is the added-entity flag and 21..29 the weld positions.
int16_t longposition(int16_t k, int16_t count) {
    if (count != camshortcount || k <= 19) return k;
    return static_cast<int16_t>(k + 4);
}

// What every entity record gets after its values.
void endentityrecord(entityrecord& e, int16_t count) {
    // Only a long record with stored weld values carries a weld joint.
    if (count >= 32 && count != camshortcount) {
        double sum = 0;
        for (int k = 1; k <= 9; ++k) sum = roundhalfeven(sum + std::fabs(exch.weldvalues[k]));
        if (sum != 0) unscrambleweld(exch.weldvalues, exch.camreadkey, e.weldjoint);
    }
    core.ic = e.kind;
}

}  // namespace

void readentityrecord(int16_t entity, int16_t count) {
    entityrecord& e = core.DWG1.entities[entity];
    clearweldvalues();
    const int16_t last = count < exch.lparsemax ? count : exch.lparsemax;
    for (int16_t k = 1; k <= last; ++k) {
        const std::string_view v = camvalue(k, count);
        const int16_t pos = longposition(k, count);
        switch (pos) {
            case 1: e.kind = intvalue(v); break;
            case 2: e.x1 = realvalue(v); break;
            case 3: e.y1 = realvalue(v); break;
            case 4: e.x2 = realvalue(v); break;
            case 5: e.y2 = realvalue(v); break;
            case 6: e.xc = realvalue(v); break;
            case 7: e.yc = realvalue(v); break;
            case 8: e.text.assign(trimmed(v)); break;
            case 9: e.next = intvalue(v); break;
            case 10: e.prev = intvalue(v); break;
            case 11: {
                int16_t p = intvalue(v);
                e.path = p < 0 ? 0 : p;
                break;
            }
            case 12: e.block = intvalue(v); break;
            case 13: e.textno = intvalue(v); break;
            case 14: {
                e.layer.assign(trimmed(v));
                makeupper(e.layer);
                break;
            }
            case 15: e.bevelhead[0] = realvalue(v); break;
            case 16: e.role = realvalue(v); break;
            case 17: e.process = intvalue(v); break;
            case 18: e.feedrate = realvalue(v); break;
            case 19: beveltoolvalue(e) = realvalue(v); break;
            case 20: e.bevelhead[1] = realvalue(v); break;
            case 21: e.bevelhead[2] = realvalue(v); break;
            case 22: e.bevelhead[3] = realvalue(v); break;
            case 23: e.bevelhead[4] = realvalue(v); break;
            case 24: addedentityflag(e) = intvalue(v); break;
            default:
                if (pos >= 25 && pos <= 33) exch.weldvalues[pos - 24] = realvalue(v);
                break;
        }
    }
    endentityrecord(e, count);
}

// ---------------------------------------------------------------- entity line in one pass

namespace {

bool quicksplitin(const char* p, const char* const e, const char* const readable, entityvalues& v) {
    const int16_t limit = exch.lparsemax < 40 ? exch.lparsemax : int16_t(40);
    int16_t k = 0;
    bool blank = true;
    if (p == e) return false;
    while (p < e) {
        if (++k > limit) return false;
        // Most values are plain numbers, read where they stand in one pass; most of those are
        // one digit.
        if (k != 8 && k != 14) {
            const unsigned digit = static_cast<unsigned>(*p - '0');
            if (digit < 10 && (p + 1 == e || p[1] == ',')) {
                // Runs of zero values, which end most records, four at a time when no text value
                // lies among them.
                constexpr std::uint64_t fourzeros = 0x2C302C302C302C30ULL;  // "0,0,0,0,"
                if (digit == 0 && e - p >= 8 && k + 3 <= limit && (k > 14 || k + 3 < (k > 8 ? 14 : 8))) {
                    std::uint64_t w;
                    std::memcpy(&w, p, 8);
                    if (w == fourzeros) {
                        v.numbers[k] = v.numbers[k + 1] = v.numbers[k + 2] = v.numbers[k + 3] = 0;
                        k = static_cast<int16_t>(k + 3);
                        p += 8;
                        blank = false;
                        continue;
                    }
                }
                v.numbers[k] = digit;
                p = p + 1 < e ? p + 2 : e;
                blank = false;
                continue;
            }
            const char* q = p;
            if (plaindecimal(q, e, readable, v.numbers[k]) && (q == e || *q == ',')) {
                p = q < e ? q + 1 : e;
                blank = false;
                continue;
            }
        }
        const char* from = p;
        const char* to;
        if (*p == '"') {
            // A quoted value: its partner must end it.
            const char* q = static_cast<const char*>(std::memchr(p + 1, '"', static_cast<std::size_t>(e - p - 1)));
            if (!q || (q + 1 < e && q[1] != ',')) return false;
            from = p + 1;
            to = q;
            p = q + 1 < e ? q + 2 : e;
        } else {
            to = p;
            while (to < e && *to != ',' && *to != '"') ++to;
            if (to < e && *to == '"') return false;
            p = to < e ? to + 1 : e;
        }
        const std::string_view value(from, static_cast<std::size_t>(to - from));
        if (blank && value.find_first_not_of(' ') != std::string_view::npos) blank = false;
        if (k == 8) {
            v.texts[0] = value;
        } else if (k == 14) {
            v.texts[1] = value;
        } else {
            double d;
            if (!fastdecimal(value, d)) d = fulldecimal(value);
            v.numbers[k] = d;
        }
    }
    v.count = k;
    v.blank = blank;
    return true;
}

}  // namespace

bool quicksplit(const paddedview& line, entityvalues& v) { return quicksplitin(line.begin(), line.end(), line.limit(), v); }

bool quicksplit(std::string_view line, entityvalues& v) {
    const char* const e = line.data() + line.size();
    return quicksplitin(line.data(), e, e, v);
}

namespace {

// The checks of realvalue and intvalue on a number already read; the common values pass
// without a call.
inline float realof(double d) {
    if (std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())) return static_cast<float>(d);
    return checkednumber<float>(csingle, d);
}
inline int16_t intof(double d) {
    if (d >= -32768 && d <= 32767 && static_cast<double>(static_cast<int32_t>(d)) == d) return static_cast<int16_t>(d);
    return checkednumber<int16_t>(cint16, d);
}

}  // namespace

void readentityvalues(int16_t entity, const entityvalues& v) {
    entityrecord& e = core.DWG1.entities[entity];
    clearweldvalues();
    const int16_t count = v.count;
    const double* n = v.numbers;
    int16_t k = 1;
    if (count >= 19) {
        // The first nineteen values stand at the same places in every form: stored straight.
        e.kind = intof(n[1]);
        e.x1 = realof(n[2]);
        e.y1 = realof(n[3]);
        e.x2 = realof(n[4]);
        e.y2 = realof(n[5]);
        e.xc = realof(n[6]);
        e.yc = realof(n[7]);
        e.text.assign(trimmed(v.texts[0]));
        e.next = intof(n[9]);
        e.prev = intof(n[10]);
        const int16_t p = intof(n[11]);
        e.path = p < 0 ? 0 : p;
        e.block = intof(n[12]);
        e.textno = intof(n[13]);
        e.layer.assign(trimmed(v.texts[1]));
        makeupper(e.layer);
        e.bevelhead[0] = realof(n[15]);
        e.role = realof(n[16]);
        e.process = intof(n[17]);
        e.feedrate = realof(n[18]);
        beveltoolvalue(e) = realof(n[19]);
        k = 20;
    }
    for (; k <= count; ++k) {
        const int16_t pos = longposition(k, count);
        switch (pos) {
            case 1: e.kind = intof(n[k]); break;
            case 2: e.x1 = realof(n[k]); break;
            case 3: e.y1 = realof(n[k]); break;
            case 4: e.x2 = realof(n[k]); break;
            case 5: e.y2 = realof(n[k]); break;
            case 6: e.xc = realof(n[k]); break;
            case 7: e.yc = realof(n[k]); break;
            case 8: e.text.assign(trimmed(v.texts[0])); break;
            case 9: e.next = intof(n[k]); break;
            case 10: e.prev = intof(n[k]); break;
            case 11: {
                int16_t p = intof(n[k]);
                e.path = p < 0 ? 0 : p;
                break;
            }
            case 12: e.block = intof(n[k]); break;
            case 13: e.textno = intof(n[k]); break;
            case 14: {
                e.layer.assign(trimmed(v.texts[1]));
                makeupper(e.layer);
                break;
            }
            case 15: e.bevelhead[0] = realof(n[k]); break;
            case 16: e.role = realof(n[k]); break;
            case 17: e.process = intof(n[k]); break;
            case 18: e.feedrate = realof(n[k]); break;
            case 19: beveltoolvalue(e) = realof(n[k]); break;
            case 20: e.bevelhead[1] = realof(n[k]); break;
            case 21: e.bevelhead[2] = realof(n[k]); break;
            case 22: e.bevelhead[3] = realof(n[k]); break;
            case 23: e.bevelhead[4] = realof(n[k]); break;
            case 24: addedentityflag(e) = intof(n[k]); break;
            default:
                if (pos >= 25 && pos <= 33) exch.weldvalues[pos - 24] = realof(n[k]);
                break;
        }
    }
    endentityrecord(e, count);
}

// ---------------------------------------------------------------- entity line straight from the text

namespace {

using namespace fieldread;

// A text: bare up to its comma, or within one pair of quotes; no quote, CR or LF inside and
// no blank at either end (the general reader trims those). Upper-cased when asked. Stored whole
// over what the row's text held; left as it is when it already is that text.
[[gnu::always_inline]] inline bool plaintext(const char*& p, const char* e, std::string& out, bool upper) {
    // Most texts of a line are empty.
    if (p + 1 < e && p[0] == '"' && p[1] == '"') {
        p += 2;
        out.clear();
        return true;
    }
    const char* from = p;
    const char* to;
    if (p < e && *p == '"') {
        from = ++p;
        to = from;
        // Sixteen bytes looked at together for the end of the text, the end of the line, or
        // the end of the text read, whichever comes first.
        if (e + plainslack - from >= 16) {
            std::uint32_t m = bytescan::mask16<'"', '\r', '\n'>(from);
            if (e - from < 16) m |= std::uint32_t{1} << (e - from);
            to = m != 0 ? from + std::countr_zero(m) : from + 16;
        }
        while (to < e && *to != '"' && *to != '\r' && *to != '\n') ++to;
        if (to == e || *to != '"') return false;
        p = to + 1;
    } else {
        to = from;
        while (to < e && *to != ',' && *to != '"' && *to != '\r' && *to != '\n') ++to;
        if (to < e && *to == '"') return false;
        p = to;
    }
    if (from == to) {
        out.clear();
        return true;
    }
    if (*from == ' ' || to[-1] == ' ') return false;
    auto cased = [upper](char c) { return upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    const std::size_t n = static_cast<std::size_t>(to - from);
    // A row of the drawing read before holds the same layer name more often than not: no copy,
    // and no call, as storing it again would make.
    if (out.size() == n && bytescan::sametext(from, out.data(), n, upper)) return true;
    // Appended to the emptied text: a plain copy, where assigning also weighs an overlap.
    out.clear();
    out.append(from, n);
    if (upper)
        for (char& c : out) c = cased(c);
    return true;
}

// A whole number read as a real, where a 16-bit field takes it; false unless exact.
inline bool exactint(double d, int16_t& out) {
    if (!(d >= -32768 && d <= 32767) || static_cast<double>(static_cast<int32_t>(d)) != d) return false;
    out = static_cast<int16_t>(d);
    return true;
}

}  // namespace

namespace {
std::size_t readplainentityin(const char* begin, const char* e, int16_t entity);
}

// The readers below load words past a value: a text with less slack is read from a copy.
[[gnu::noinline, gnu::cold]] std::size_t readplainentitycopy(std::string_view text, int16_t entity) {
    const paddedtext copy(text, static_cast<std::size_t>(plainslack));
    return readplainentityin(copy.view().begin(), copy.view().end(), entity);
}

std::size_t readplainentity(const paddedview& text, int16_t entity) {
    if (text.slack() < static_cast<std::size_t>(plainslack)) [[unlikely]]
        return readplainentitycopy(text.text(), entity);
    return readplainentityin(text.begin(), text.end(), entity);
}

namespace {

std::size_t readplainentityin(const char* const begin, const char* const e, int16_t entity) {
    const char* p = begin;
    entityrecord* row = core.DWG1.entities.at(entity);
    if (!row) return 0;
    entityrecord& r = *row;
    // The texts of a row handed out by refillrow are the drawing's only once stored: a line
    // that does not read leaves those not yet stored empty, as in a fresh row.
    int stored = 0;
    auto fail = [&r](int stored) __attribute__((cold, noinline)) {
        if (stored < 1) r.text.clear();
        if (stored < 2) r.layer.clear();
        return std::size_t{0};
    };
    if (p == e || exch.lparsemax < camlongcount) return fail(stored);
    // Each value with the comma after it.
    auto whole = [&p, e](int16_t& out) __attribute__((always_inline)) { return plainint<true>(p, e, out); };
    auto link = [&p, e](int16_t& out) __attribute__((always_inline)) { return plainint<false>(p, e, out); };
    auto real = [&p, e](float& out) __attribute__((always_inline)) { return realfield<true>(p, e, out); };
    auto coordinate = [&p, e](float& out) __attribute__((always_inline)) { return realfield<false>(p, e, out); };
    auto words = [&p, e, &stored](std::string& out, bool upper) __attribute__((always_inline)) {
        if (!plaintext(p, e, out, upper)) return false;
        ++stored;
        if (p == e || *p != ',') return false;
        ++p;
        return true;
    };
    // Four values of one digit each, as values 15..18 mostly are.
    auto fourdigits = [&](float& a, float& b, int16_t& c, float& d) __attribute__((always_inline)) {
        unsigned digits[4];
        if (lonedigits4(p, e, digits)) {
            a = static_cast<float>(digits[0]);
            b = static_cast<float>(digits[1]);
            c = static_cast<int16_t>(digits[2]);
            d = static_cast<float>(digits[3]);
            p += 8;
            return true;
        }
        return real(a) && real(b) && whole(c) && real(d);
    };
    // The four coordinates after the kind, from bounds found at once: the commas that end them
    // among the 32 bytes ahead. No coordinate then waits for the one before it to end.
    auto coordinates = [&](float& a, float& b, float& c, float& d) __attribute__((always_inline)) {
        if (e - p >= 32) {
            std::uint32_t m = bytescan::mask16<','>(p) | bytescan::mask16<','>(p + 16) << 16;
            const char* const t0 = p + std::countr_zero(m);
            m &= m - 1;
            const char* const t1 = p + std::countr_zero(m);
            m &= m - 1;
            const char* const t2 = p + std::countr_zero(m);
            m &= m - 1;
            if (m != 0) {
                const char* const t3 = p + std::countr_zero(m);
                if (!(boundedreal(p, t0, e, a) && boundedreal(t0 + 1, t1, e, b) && boundedreal(t1 + 1, t2, e, c) &&
                      boundedreal(t2 + 1, t3, e, d)))
                    return false;
                p = t3 + 1;
                return true;
            }
        }
        return coordinate(a) && coordinate(b) && coordinate(c) && coordinate(d);
    };
    // Value 19, the share the bevel step keeps, is 100 on nearly every line, as in a fresh row.
    auto share = [&](float& out) __attribute__((always_inline)) {
        constexpr std::uint32_t hundred = 0x2C303031;  // "100,"
        std::uint32_t w;
        if (e - p >= 4 && (std::memcpy(&w, p, 4), w == hundred)) {
            out = 100;
            p += 4;
            return true;
        }
        return real(out);
    };
    // The first nineteen values stand at the same places in both forms.
    // The chain links, path and block are stored together at the end, side by side as in the
    // row: one store, from which the wider loads of them that follow can take them.
    int16_t next = 0, prev = 0, path = 0, block = 0;
    // Coordinates and chain links vary in length from line to line; the rest are mostly one digit.
    // A line has no centre and no text ("0,0,\"\","), and an entity is in no block and no
    // text ("0,0,"), more often than not: each such run taken as one word.
    auto notext = [&]() __attribute__((always_inline)) {
        constexpr std::uint64_t plain = 0x2C22222C302C30ULL;  // 0,0,"",
        if (e - p >= 7 && (swar::load(p) & 0x00FFFFFFFFFFFFFFULL) == plain) {
            r.xc = r.yc = 0;
            r.text.clear();
            ++stored;
            p += 7;
            return true;
        }
        return real(r.xc) && real(r.yc) && words(r.text, false);
    };
    auto noblock = [&]() __attribute__((always_inline)) {
        constexpr std::uint32_t plain = 0x2C302C30;  // 0,0,
        std::uint32_t w;
        if (e - p >= 4 && (std::memcpy(&w, p, 4), w == plain)) {
            block = 0;
            r.textno = 0;
            p += 4;
            return true;
        }
        return whole(block) && whole(r.textno);
    };
    // The chain links and path likewise, from the commas among the sixteen bytes ahead.
    auto links = [&]() __attribute__((always_inline)) {
        if (e - p >= 16) {
            std::uint32_t m = bytescan::mask16<','>(p);
            const char* const t0 = p + std::countr_zero(m | 1u << 16);
            m &= m - 1;
            const char* const t1 = p + std::countr_zero(m | 1u << 16);
            m &= m - 1;
            if (m != 0) {
                const char* const t2 = p + std::countr_zero(m);
                if (!(boundedint(p, t0, e, next) && boundedint(t0 + 1, t1, e, prev) && boundedint(t1 + 1, t2, e, path))) return false;
                p = t2 + 1;
                return true;
            }
        }
        return link(next) && link(prev) && link(path);
    };
    if (!(whole(r.kind) && coordinates(r.x1, r.y1, r.x2, r.y2) && notext() && links() &&
          noblock() && words(r.layer, true) && fourdigits(r.bevelhead[0], r.role, r.process, r.feedrate) &&
          share(beveltoolvalue(r))))
        return fail(stored);
    auto storelinks = [&]() __attribute__((always_inline)) {
        r.block = block;
        r.path = path < 0 ? int16_t(0) : path;
        r.prev = prev;
        r.next = next;
    };
    // The rest depends on the form, known only from the count of values. Most records end in
    // zeros alone, ten or fourteen of them before the line end: matched at once.
    constexpr std::uint64_t fourzeros = 0x2C302C302C302C30ULL;  // "0,0,0,0,"
    constexpr std::uint32_t lastzeros = 0x302C30;                // "0,0"
    auto lineendat = [e](const char* q) { return q == e || *q == '\r' || *q == '\n'; };
    auto twozeros = [](const char* q) {
        std::uint32_t w;
        std::memcpy(&w, q, 4);
        return (w & 0xFFFFFF) == lastzeros;
    };
    double tail[camlongcount - 19];
    int t = 0;
    bool zeros = false;
    if (e - p >= 19 && swar::load(p) == fourzeros && swar::load(p + 8) == fourzeros) {
        if (twozeros(p + 16) && lineendat(p + 19)) {
            t = camshortcount - 19;
            p += 19;
            zeros = true;
        } else if (e - p >= 27 && swar::load(p + 16) == fourzeros && twozeros(p + 24) && lineendat(p + 27)) {
            t = camlongcount - 19;
            p += 27;
            zeros = true;
        }
    }
    while (!zeros) {
        // A comma that ends the line opens no value.
        if (p == e || *p == '\r' || *p == '\n') break;
        if (t == camlongcount - 19) return 0;
        // Runs of zero values, four at a time.
        if (e - p >= 8 && t + 4 <= camlongcount - 19 && swar::load(p) == fourzeros) {
            tail[t] = tail[t + 1] = tail[t + 2] = tail[t + 3] = 0;
            t += 4;
            p += 8;
            continue;
        }
        if (!plainreal<true>(p, e, tail[t])) return 0;
        ++t;
        if (p == e || *p != ',') break;
        ++p;
    }
    // The line end: LF, CR LF, or the end of the text (a CR elsewhere is taken out of the line
    // by the general reader).
    const char* after;
    if (p == e) after = e;
    else if (*p == '\n') after = p + 1;
    else if (*p == '\r' && p + 1 == e) after = e;
    else if (*p == '\r' && p[1] == '\n') after = p + 2;
    else return 0;
    const int16_t count = static_cast<int16_t>(19 + t);
    if (zeros) {
        // No weld joint to unscramble: what the record's end leaves is the kind.
        addedentityflag(r) = 0;
        if (count == camlongcount)
            for (int k = 1; k <= 4; ++k) r.bevelhead[k] = 0;
        // Left as they are when they already are zeros, as after most records: the stores cost
        // more than the look.
        std::uint32_t bits[9];
        std::memcpy(bits, &exch.weldvalues[1], sizeof bits);
        if (bits[0] | bits[1] | bits[2] | bits[3] | bits[4] | bits[5] | bits[6] | bits[7] | bits[8])
            for (int k = 1; k <= 9; ++k) exch.weldvalues[k] = 0;
        core.ic = r.kind;
        storelinks();
        return static_cast<std::size_t>(after - begin);
    }
    const double* weld;
    if (count == camshortcount) {
        if (!exactint(tail[0], addedentityflag(r))) return 0;
        weld = tail + 1;
    } else if (count == camlongcount) {
        for (int k = 0; k < 4; ++k) r.bevelhead[k + 1] = static_cast<float>(tail[k]);
        if (!exactint(tail[4], addedentityflag(r))) return 0;
        weld = tail + 5;
    } else {
        return 0;
    }
    storelinks();
    for (int k = 1; k <= 9; ++k) exch.weldvalues[k] = static_cast<float>(weld[k - 1]);
    endentityrecord(r, count);
    return static_cast<std::size_t>(after - begin);
}

}  // namespace

// ---------------------------------------------------------------- path line

namespace {

// The path record from the values of its line, each read by `values` as a 16-bit or a real value.
template <class Values>
void pathrecordfrom(int16_t count, const Values& values) {
    if (pth.curpath < 1 || pth.curpath > core.DWG1.paths.capacity()) return;
    pathrecord& p = core.DWG1.paths[pth.curpath];
    int16_t ct = settings.currentcontrol;
    if (isdxflayerdialect(ct)) {
        if (count >= 1) p.kerfside = values.integer(1);
        if (count >= 2) p.process = values.integer(2);
        if (count >= 3) p.pathfeed = values.real(3);
        if (count >= 4) p.linkedpath = values.integer(4);
        for (int16_t k = 5; k <= 13 && k <= count; ++k) p.layervalues[k - 5] = values.real(k);
        return;
    }
    if (count >= 1) p.kerfside = values.integer(1);
    if (count >= 2) p.process = static_cast<int16_t>(std::abs(values.integer(2)));
    float bevel[8] = {};
    if (count == 3) p.pathfeed = values.real(3);
    else if (count >= 3) bevel[1] = values.real(3);
    if (count >= 4) {
        if (storesprocesskerf(ct)) {
            if (processexists(p.process)) nc.processkerfwidth[static_cast<std::size_t>(p.process)] = values.real(4);
        } else if (!writeslstprogram(ct)) {
            bevel[2] = values.real(4);
        }
    }
    for (int16_t k = 5; k <= 9 && k <= count; ++k) bevel[k - 2] = values.real(k);
    if (count < 5) return;
    int16_t free = 0;
    for (int16_t r = 1; r <= core.DWG1.bevels.capacity(); ++r) {
        if (std::fabs(core.DWG1.bevels[r].values[1]) < core.tolerance) {
            free = r;
            break;
        }
    }
    if (free == 0) {
        core.qntext = msg(26, 1, "Maximum of ") + strsingle(static_cast<float>(core.DWG1.bevels.capacity())) + msg(20, 2, "bevel paths reached");
        qn(7);
        core.cancelflag = 1;
        return;
    }
    for (int k = 1; k <= 7; ++k) core.DWG1.bevels[free].values[k] = bevel[k];
    // The path's own entry records which row carries its values; paths above the bevel
    // table have no entry of their own.
    if (core.DWG1.bevels.valid(pth.curpath)) core.DWG1.bevels[pth.curpath].values[8] = free;
}

struct splitvalues {
    int16_t count;
    int16_t integer(int16_t k) const { return camint(k, count); }
    float real(int16_t k) const { return camreal(k, count); }
};

struct readvalues {
    const double* numbers;
    int16_t integer(int16_t k) const { return intof(numbers[k]); }
    float real(int16_t k) const { return realof(numbers[k]); }
};

}  // namespace

void readpathrecord(int16_t count) { pathrecordfrom(count, splitvalues{count}); }

bool plainnumbers(const paddedview& line, double* numbers, int16_t most, int16_t& count) {
    const char* p = line.data();
    const char* const e = line.end();
    const char* const readable = line.limit();
    if (most > exch.lparsemax) most = exch.lparsemax;
    int16_t k = 0;
    if (p == e) return false;
    while (p < e) {
        if (++k > most) return false;
        // One digit, with or without a minus, before a comma or the line end: most values of a
        // path line.
        const bool negative = *p == '-';
        const char* q = p + negative;
        const unsigned d = q < e ? static_cast<unsigned>(*q - '0') : 10u;
        if (d < 10 && (q + 1 == e || q[1] == ',')) {
            numbers[k] = negative ? -static_cast<double>(d) : static_cast<double>(d);
            p = q + 1 < e ? q + 2 : e;
            continue;
        }
        q = p;
        if (!plaindecimal(q, e, readable, numbers[k]) || (q != e && *q != ',')) return false;
        p = q < e ? q + 1 : e;
    }
    count = k;
    return true;
}

void readpathvalues(const double* numbers, int16_t count) { pathrecordfrom(count, readvalues{numbers}); }

// ---------------------------------------------------------------- block record

void readblockrecord(int16_t block, int16_t count) {
    blockrecord& b = core.DWG1.blocks[block];
    b = blockrecord{};
    if (count >= 1) b.blockname = camfield(1, count);
    if (count >= 2) b.firstentity = camint(2, count);
    if (count >= 3) b.entitycount = camint(3, count);
    if (count >= 4) b.labelx = camreal(4, count);
    if (count >= 5) b.labely = camreal(5, count);
    if (count >= 6) b.blockvalues[0] = camreal(6, count);
    if (count >= 7) b.blockvalues[1] = camreal(7, count);
    // A block never reaches outside the entity table.
    if (b.firstentity < 0 || b.firstentity > core.DWG1.entities.capacity()) b.firstentity = 0;
    if (b.entitycount < 0) b.entitycount = 0;
    if (b.firstentity + b.entitycount - 1 > core.DWG1.entities.capacity())
        b.entitycount = static_cast<int16_t>(core.DWG1.entities.capacity() - b.firstentity + 1);
}

}  // namespace cnc
