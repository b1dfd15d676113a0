#include "ncread/fanucblock.h"

#include <cmath>
#include <string>
#include <string_view>

#include "config/configstate.h"
#include "config/controltraits.h"
#include "config/settings.h"
#include "core/numbers.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "ncread/ncreadtools.h"
#include "ui/msgtable.h"

namespace cnc {

namespace {

bool fanucscandigit(int c) { return c >= '0' && c <= '9'; }

// The characters of the block one by one, as the scan position counts them: past the end the
// position still moves on and the end is marked.
struct fanucscanner {
    const std::string& line;
    int16_t length = 0;
    int16_t pos = 0;
    bool end = false;
    int c = 0;
    void next() {
        ++pos;
        if (pos > length) {
            end = true;
            c = 0;
        } else {
            c = static_cast<unsigned char>(line[static_cast<std::size_t>(pos - 1)]);
        }
    }
    void back() {
        if (pos > 0) --pos;
        end = false;
    }
};

// The text after "[" up to "]"; false when the block ends first.
bool fanucscanbracket(fanucscanner& s) {
    for (;;) {
        s.next();
        if (s.end) return false;
        if (s.c == ']') return true;
    }
}

// A whole number of at most `k` characters (digits and signs), or a bracket.
void fanucscanwhole(fanucscanner& s, int k, ncword& w, fanucnumber& n) {
    if (s.end) return;
    std::string digits;
    for (;;) {
        s.next();
        if (s.end) break;
        const int c = s.c;
        if (c == '[' && digits.empty()) {
            n.shape = fanucnumber::bracket;
            n.unclosed = !fanucscanbracket(s);
            w.integer = 0;
            w.number = 0;
            return;
        }
        if (fanucscandigit(c) || c == '+' || c == '-') {
            digits += static_cast<char>(c);
            if (static_cast<int>(digits.size()) >= k) break;
            continue;
        }
        s.back();
        break;
    }
    n.shape = fanucnumber::plain;
    n.digits = digits;
    w.integer = cint16(val(digits));
    w.number = w.integer;
}

// The five-character form: four characters and a fifth digit. A number past the 16 bits keeps
// its whole value in `number` and its last digit as the integer; only a sequence number may.
void fanucscanfive(fanucscanner& s, ncword& w, fanucnumber& n, bool sequence) {
    fanucscanwhole(s, 4, w, n);
    if (s.end || n.shape == fanucnumber::bracket) return;
    s.next();
    if (s.end) return;
    if (!fanucscandigit(s.c)) {
        s.back();
        return;
    }
    const int32_t high = w.integer, d = s.c - '0';
    if (high <= 3200 && high >= -3200) {
        w.integer = high * 10 + (high < 0 ? -d : d);
        w.number = w.integer;
        return;
    }
    w.number = high * 10 + d;
    w.integer = d;
    if (!sequence) w.fault = "INTEGER > 32000.";
}

// A length as written; false with the word's fault when it cannot be read. The exponent part
// is read only where the control writes exponents.
bool fanucscanlength(fanucscanner& s, ncword& w, fanucvalueread& r, bool powerpart) {
    fanucnumber& n = powerpart ? r.power : r.value;
    char text[48];
    int count = 0;
    bool point = false, sign = false, digit = false, toolong = false;
    for (;;) {
        s.next();
        if (s.end) break;
        const int c = s.c;
        if (c == '#') {
            ncword sub;
            fanucnumber whole;
            fanucscanwhole(s, 4, sub, whole);
            n.shape = fanucnumber::variable;
            n.entry = sub.integer;
            n.digits = whole.digits;
            n.bracketed = whole.shape == fanucnumber::bracket;
            n.unclosed = whole.unclosed;
            if (!powerpart) {
                w.variable = true;
                w.entry = static_cast<int16_t>(sub.integer);
            }
            return true;
        }
        if (c == '[') {
            n.shape = fanucnumber::bracket;
            n.unclosed = !fanucscanbracket(s);
            return true;
        }
        if (fanucscandigit(c)) {
            digit = true;
            // Digits past the buffer only matter before the point: a long fraction is cut.
            if (count < 40) text[count++] = static_cast<char>(c);
            else if (!point) toolong = true;
            continue;
        }
        if (c == '.') {
            if (point) {
                w.fault = msg(95, 11, "second .");
                return false;
            }
            point = true;
            if (count < 40) text[count++] = '.';
            continue;
        }
        if (digit || point) {
            s.back();
            break;
        }
        if ((c == '+' || c == '-') && !sign) {
            sign = true;
            text[count++] = static_cast<char>(c);
            continue;
        }
        if (c == '+' || c == '-') {
            s.back();
            break;
        }
        w.fault = msg(95, 12, "number expected");
        return false;
    }
    if (count == 0) return true;
    const double v = val(std::string_view(text, static_cast<std::size_t>(count)));
    // A number no machine can hold never reaches the moves.
    if (toolong || !std::isfinite(v) || std::fabs(v) > 1e11) {
        w.fault = "Number out of range";
        return false;
    }
    n.shape = fanucnumber::plain;
    n.number = v;
    n.point = point;
    if (!powerpart) {
        w.number = v;
        w.point = point;
    }
    if (powerpart || !readsexponents(settings.currentcontrol)) return true;
    s.next();
    if (!s.end && s.c == 'E') {
        r.exponent = true;
        return fanucscanlength(s, w, r, true);
    }
    if (!s.end) {
        s.back();
    } else {
        // The look for an exponent went past the end: the position steps back, the end is
        // found again by the next letter.
        s.end = false;
        --s.pos;
    }
    return true;
}

// What the words just read make of the next ones: the readers that only follow a word, the
// modes the same block set, and where reading ends.
enum class fanucfollow : uint8_t { top, dwell, kerfD, toolH, thicknessST, thicknessS, thicknessT, callP, callL, returnPL, m49, m51 };

struct fanucscanstate {
    int16_t t = 0;
    bool first = true;
    int16_t inch = 0;
    int16_t motion = 0;
    fanucfollow follow = fanucfollow::top;
    bool lastword = false;     // the block's reading ends after the next word
    std::array<int16_t, 27> letterpos{};
};

using fanucrow = fanucvalue (*)(const fanucscanstate&);

fanucvalue fanucrowlength(const fanucscanstate&) { return fanucvalue::length; }
fanucvalue fanucrowM(const fanucscanstate&) { return fanucvalue::digits3; }
fanucvalue fanucrowD(const fanucscanstate&) { return fanucvalue::digits2; }
fanucvalue fanucrowG(const fanucscanstate& s) {
    return readslonggcodes(s.t) || cfg.longGvariant ? fanucvalue::digits3 : fanucvalue::digits2;
}
// A feed is a length in inches or where the control reads points; else five digits.
fanucvalue fanucrowF(const fanucscanstate& s) {
    return s.inch || !readswholefeed(s.t) ? fanucvalue::length : fanucvalue::digits5;
}
fanucvalue fanucrowS(const fanucscanstate& s) {
    return isrouter(s.t) && cfg.abscentrevariant ? fanucvalue::length : fanucvalue::digits5;
}
fanucvalue fanucrowT(const fanucscanstate& s) {
    if (toolisthickness(s.t)) return fanucvalue::digits3;
    if (isrouter(s.t)) return fanucvalue::digits4;
    if (readstwodigittools(s.t)) return fanucvalue::digits2;
    return fanucvalue::length;
}
fanucvalue fanucrowC(const fanucscanstate& s) { return readscword(s.t) ? fanucvalue::digits1 : fanucvalue::length; }
fanucvalue fanucrowLEO(const fanucscanstate& s) {
    if (cfg.longGvariant) return fanucvalue::digits3;
    if (readsshortleo(s.t)) return fanucvalue::digits1;
    return fanucvalue::none;
}
fanucvalue fanucrowP(const fanucscanstate& s) {
    if (readspvariables(s.t)) return fanucvalue::digits4;
    if (isrouter(s.t) && cfg.abscentrevariant) return fanucvalue::length;
    return fanucvalue::none;
}

// The family's value readers by letter; a letter without a row takes no value (it is refused
// when carried out, or ends the block).
constexpr lettertable<fanucrow> fanucrows = [] {
    lettertable<fanucrow> t;
    t.set("XYZIJRQA=", fanucrowlength);
    t.set("G", fanucrowG);
    t.set("F", fanucrowF);
    t.set("S", fanucrowS);
    t.set("T", fanucrowT);
    t.set("C", fanucrowC);
    t.set("LEO", fanucrowLEO);
    t.set("M", fanucrowM);
    t.set("D", fanucrowD);
    t.set("P", fanucrowP);
    return t;
}();

// The reader a word takes only after the word before it.
fanucvalue fanucfollower(fanucfollow f, int letter) {
    switch (f) {
        case fanucfollow::dwell: return letter == 'P' || letter == 'X' ? fanucvalue::length : fanucvalue::none;
        case fanucfollow::kerfD: return letter == 'D' ? fanucvalue::digits4 : fanucvalue::none;
        case fanucfollow::toolH: return letter == 'H' ? fanucvalue::digits4 : fanucvalue::none;
        case fanucfollow::thicknessST:
        case fanucfollow::thicknessS: return letter == 'S' ? fanucvalue::digits4 : fanucvalue::none;
        case fanucfollow::thicknessT: return letter == 'T' ? fanucvalue::digits4 : fanucvalue::none;
        case fanucfollow::callP: return letter == 'P' ? fanucvalue::digits4 : fanucvalue::none;
        case fanucfollow::callL:
        case fanucfollow::returnPL: return letter == 'P' || letter == 'L' ? fanucvalue::digits4 : fanucvalue::none;
        case fanucfollow::m49: return letter == 'A' || letter == 'C' ? fanucvalue::length : fanucvalue::none;
        case fanucfollow::m51: return letter == 'Z' ? fanucvalue::length : fanucvalue::none;
        default: return fanucvalue::none;
    }
}

// Where an M code leads: a call takes P and L, a return P and L, M49 and M51 of some controls
// a length after them. The same routes as the M words' carrying out.
fanucfollow fanucmfollow(int16_t m, const std::string& line, int16_t t) {
    if (callsbym98text(t) && holds(line, "M98")) return fanucfollow::callP;
    if (m < 0) return fanucfollow::top;
    if (headupM() > 0 && (m == headupM() || m == headdownM())) return fanucfollow::top;
    if (hasmtableone(t)) {
        if (m > 99) return fanucfollow::top;
        if (m == 98) return fanucfollow::callP;
        if (m == 99) return runsstoredprograms(t) ? fanucfollow::returnPL : fanucfollow::top;
        return m == 49 && readsm49m51(t) ? fanucfollow::m49 : fanucfollow::top;
    }
    if (m == 98) return fanucfollow::callP;
    if (m == 99) return acceptshighm(t) ? fanucfollow::top : fanucfollow::returnPL;
    if ((m == 49 || m == 51) && readsm49m51(t)) return m == 49 ? fanucfollow::m49 : fanucfollow::m51;
    return fanucfollow::top;
}

// The plate size block: the first word X or Y, a Y and an I and no J, outside arc mode.
bool fanucplatesizeblock(const std::string& line, int16_t motion, bool editorsearch) {
    return motion != 2 && motion != 3 && !editorsearch && holds(line, "Y") && holds(line, "I") && !holds(line, "J");
}

void fanucreadvalue(fanucscanner& s, fanucvalue kind, ncword& w, fanucvalueread& r, bool sequence) {
    r.kind = kind;
    switch (kind) {
        case fanucvalue::none: break;
        case fanucvalue::digits5: fanucscanfive(s, w, r.value, sequence); break;
        case fanucvalue::length: fanucscanlength(s, w, r, false); break;
        default: fanucscanwhole(s, static_cast<int>(kind) - static_cast<int>(fanucvalue::digits1) + 1, w, r.value); break;
    }
}

}  // namespace

fanucwholeread readfanucwhole(const std::string& line, int16_t from, int k) {
    fanucscanner s{line, static_cast<int16_t>(line.size())};
    s.pos = from;
    fanucwholeread r;
    fanucscanwhole(s, k, r.word, r.number);
    r.word.end = s.pos;
    r.atend = s.end;
    return r;
}

void readfanucblock(fanucwalk& walk, const std::string& line, const fanucscanmodes& modes, int16_t from, fanucvalue first) {
    fanucscanstate st;
    st.t = settings.currentcontrol;
    st.inch = modes.inch;
    st.motion = modes.motion;
    st.first = from == 0;
    if (from == 0) {
        walk.block.clear();
        walk.values.clear();
    } else {
        std::size_t keep = 0;
        while (keep < walk.block.words.size() && walk.block.words[keep].at <= from) ++keep;
        walk.block.words.resize(keep);
        walk.values.resize(keep);
    }
    walk.block.line = line;
    for (const ncword& w : walk.block.words) {
        const int idx = w.letter - 64;
        if (idx >= 1 && idx <= 26 && w.letter != 'G' && st.letterpos[static_cast<std::size_t>(idx)] == 0) st.letterpos[static_cast<std::size_t>(idx)] = w.at;
    }
    fanucscanner s{line, static_cast<int16_t>(line.size())};
    s.pos = from;
    const int16_t t = st.t;
    bool forced = first != fanucvalue::none;
    for (;;) {
        // Each word is read in its place in the block: it is never copied or moved.
        ncword& w = walk.block.words.emplace_back();
        fanucvalueread& r = walk.values.emplace_back();
        // The letter, as the reader meets it: "/" skips the rest when asked, and stands before
        // a letter otherwise.
        s.next();
        if (!s.end && s.c == '/') {
            if (modes.slashskip) {
                w.letter = '/';
                w.at = w.end = s.pos;
                r.atend = true;
                return;
            }
            const int16_t slashat = s.pos;
            s.next();
            if (s.end) {
                w.letter = '/';
                w.at = slashat;
                w.end = s.pos;
                r.atend = true;
                return;
            }
        }
        if (s.end) {
            walk.block.words.pop_back();
            walk.values.pop_back();
            return;
        }
        const int c = s.c;
        w.letter = static_cast<char>(c);
        w.at = w.end = s.pos;
        auto push = [&] {
            w.end = s.pos;
            r.atend = s.end;
            if (w.end > w.at) w.text.assign(line, static_cast<std::size_t>(w.at), static_cast<std::size_t>(w.end - w.at));
        };
        if (c == '(' || c == ';' || c == '%') {
            r.atend = true;
            return;
        }
        const bool mark = c == ':' || c == '#' || (c == '=' && readspvariables(t));
        const int idx = c - 64;
        if (!mark && (idx < 1 || idx > 26 || !modes.legal[static_cast<std::size_t>(idx)])) {
            // No letter of the control: refused when reached, the reading goes on after it.
            w.fault = msg(95, 10, "Address ?");
            push();
            st.first = false;
            continue;
        }
        bool repeated = false;
        if (!mark && c != 'G') {
            int16_t& at = st.letterpos[static_cast<std::size_t>(idx)];
            if (at == 0) at = w.at;
            else if (at != w.at) repeated = true;
        }
        fanucvalue kind = fanucvalue::none;
        bool sequence = false;
        const fanucfollow follow = st.follow;
        st.follow = fanucfollow::top;
        if (forced) {
            kind = first;
            forced = false;
        } else if (st.first && (c == 'N' || c == 'O' || c == ':')) {
            int letter = c;
            if (c == ':') {
                // ":" stands before the program number, with or without its "O".
                s.next();
                if (s.end) {
                    push();
                    return;
                }
                letter = s.c;
                if (letter != 'O') s.back();
            }
            kind = fanucvalue::digits5;
            sequence = letter == 'N';
            fanucreadvalue(s, kind, w, r, sequence);
            push();
            if (!w.fault.empty()) return;
            if (letter == '#' && hashendsblock(t)) return;
            st.first = false;
            continue;
        } else if (follow != fanucfollow::top && (kind = fanucfollower(follow, c)) != fanucvalue::none) {
        } else if ((follow == fanucfollow::m49 || follow == fanucfollow::m51) && repeated) {
            // M49 and M51 step back over a letter they do not take, unless it was refused: a
            // repeated letter is then passed over, and the reading goes on after it.
            push();
            continue;
        } else if ((c == 'X' || c == 'Y' || (c == 'Z' && isrouter(t))) && st.motion == 4 && isrouter(t) && cfg.abscentrevariant &&
                   !(w.at == 1 && fanucplatesizeblock(line, st.motion, modes.editorsearch))) {
            // The router's dwell takes the letter of a move in dwell mode as its own.
            st.first = false;
            push();
            continue;
        } else if (const fanucrow row = fanucrows[c]) {
            kind = row(st);
        }
        st.first = false;
        fanucreadvalue(s, kind, w, r, sequence);
        push();
        if (!w.fault.empty()) return;
        // What this word makes of the next ones.
        switch (follow) {
            case fanucfollow::thicknessST:
                if (c == 'S') st.follow = fanucfollow::thicknessT;
                break;
            case fanucfollow::callP:
                if (c == 'P') st.follow = fanucfollow::callL;
                break;
            case fanucfollow::callL: return;
            case fanucfollow::returnPL:
                if (c == 'P' || c == 'L') st.follow = fanucfollow::returnPL;
                break;
            default: break;
        }
        if (st.lastword && follow != fanucfollow::toolH) return;
        if (c == 'G' && kind != fanucvalue::none) {
            const int32_t code = w.integer;
            switch (code) {
                case 0: case 1: case 2: case 3: st.motion = static_cast<int16_t>(code); break;
                case 4:
                    if (isrouter(t) && cfg.abscentrevariant) {
                        // The router's dwell passes over the character after it.
                        s.next();
                        if (s.end) return;
                    } else {
                        st.motion = 4;
                        st.follow = fanucfollow::dwell;
                    }
                    break;
                case 20: case 70: st.inch = 1; break;
                case 21: case 71: st.inch = 0; break;
                case 41: case 42:
                    if (!kerfastext(t) && readsgkerfletter(t) && !cfg.gprocessvariant) st.follow = fanucfollow::kerfD;
                    break;
                case 43: case 44: case 49:
                    st.follow = fanucfollow::toolH;
                    break;
                case 100: case 110: case 115: case 116: case 120:
                    if (readsthicknessg(t)) st.follow = fanucfollow::thicknessST;
                    break;
                case 130: case 135: case 140: case 150:
                    if (readsthicknessg(t)) st.follow = fanucfollow::thicknessS;
                    break;
                default: break;
            }
        } else if (c == 'M') {
            st.follow = fanucmfollow(static_cast<int16_t>(w.integer), line, t);
        } else if (follow == fanucfollow::toolH && c == 'H') {
            // After G43 H the reading takes one more word, a Z.
            st.lastword = true;
        } else if (st.lastword) {
            return;
        }
        if (c == '#') return;
    }
}

}  // namespace cnc
