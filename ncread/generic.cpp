/*
 * Reads a block of the generic NC dialects in two steps: a scan splits the line into words with
 * their values, positions and faults, and a cursor then carries the words out in order. The scan
 * reports nothing and leaves the reader's registers alone; carrying out sets them word by word, so
 * that messages point at the right character. Where a value must be known before the rest can be
 * read, such as a G code taken from a variable table, the scan stops and is taken up again from
 * the cursor. Coordinates gather in `ncread.ncr` until the move step transforms them, builds the
 * word and plots it. `core.statusflag` carries errors, and `wordstep` tells the block loop to go
 * on, end or stop.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "config/controltraits.h"
#include "nc/readhandover.h"
#include "ncread/dialectwords.h"
#include "ncread/genericreader.h"
#include "ncread/ncblock.h"
#include "ncread/ncreadtools.h"
#include "ui/analyse.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// State of one block: whether a motion code came, whether a move was made, whether a bevel move
// waits, and whether further G words are refused. `genericinterpretblock` replaces it before each
// block; `executegenericblock` does not, so there the flags go on from what they were.
genericblock& gb = ncread.generic;


bool genericisletter(int c) { return c >= 'A' && c <= 'Z'; }

void blockerror(const std::string& text) { ncerror(text); }

// Stops reading after an address error of the given kind.
wordstep genericaddressfault(int16_t kind) {
    addresserror(kind);
    reportncerror();
    // Set last, so the block loop stops whatever the two calls above leave in the flag.
    core.statusflag = 1;
    return wordstep::stop;
}

bool bevelgeneric() { return isbevelreader(settings.currentcontrol); }

// The head's words are read by the letters the builder writes them with.
char tiltletter() { return nc.beveltiltword.empty() ? 'A' : nc.beveltiltword[0]; }
// Only the first character of the builder's word counts. `genericmodesnow` uses the same rule and
// the same fallbacks for the scan; if the two differed, a value would be scanned for one letter
// and looked for at another.
char rotaryletter() { return nc.bevelrotateword.empty() ? 'C' : nc.bevelrotateword[0]; }

// Sets an angle from a value read in degrees: added in incremental mode when the machine
// writes relative bevel angles, negated under the generic option flag.
void setangle(float& angle, float degrees) {
    // Angles are kept in radians, which is why `rotationword` compares them with `core.twopi`: 90
    // degrees is stored as about 1.571.
    float v = degrees * core.degree;
    if (cfg.relativebevel && ncread.modals[7] == 0) angle += v;
    else angle = v;
    if (ncread.genericoption) angle = -angle;
}

// ---- Reading a block (step 1) --------------------------------------------------------------
// The scan mirrors, character for character, what carrying the words out takes of the line, so
// that every position (and so every message's mark) stays where it was.

bool genericremarkmark(int c, int16_t t, bool alt) {
    // Asked by the scan and again by `genericnextletter`, which must agree on where a block ends.
    // "(" is a remark except on controls that mark remarks with ":"; there it goes through as a
    // word and may hold a call.
    return (c == '(' && !colonremarks(t)) || (alt && c == '"') || (colonremarks(t) && c == ':') || (hashremarks(t) && c == '#');
}
bool genericwordmark(int c, bool alt) { return genericisletter(c) || c == '%' || c == '.' || c == '(' || (alt && c == '='); }

// What the word just read asks of the next letter's value: a G or M code, a T or an "AL" tilt
// read the next word their own way.
enum class genericscanctx : uint8_t { plain, realone, allreal, kerfside, kerfg43, cycleletters, int1, tooldword, altsyntaxtool, altilt };

// Working state of one scan. It refers to the block's own copy of the line and to the block being
// filled, so it must not outlive either. `syntax` and `ctx` pass on what one word asks of the
// next, while `inrun`, `runcentres` and `arcmode` follow the run of coordinates that `motionwords`
// will take.
struct genericscan {
    const std::string& line;
    const genericscanmodes& m;
    ncblock& b;
    int16_t len = 0;
    int16_t pos = 0;
    bool eob = false;
    bool stop = false;           // what follows is read when carried out (or never reached)
    int16_t syntax = 0;          // a variable or subprogram code whose own syntax follows
    genericscanctx ctx = genericscanctx::plain;
    bool arcmode = false;        // G2 or G3 in force, as far as the block shows
    bool inrun = false;          // the words so far are a run of coordinate words
    bool runcentres = false;     // the run has had an I or J word
    // The position moves on even past the end. A value that runs to the end of the line therefore
    // ends one beyond its length, which `genericvalueends` takes as the end of the block.
    int get() {
        if (pos >= 0 && pos < len) return static_cast<unsigned char>(line[static_cast<std::size_t>(pos++)]);
        ++pos;
        eob = true;
        return 0;
    }
    void back() {
        if (pos > 0) --pos;
        eob = false;
    }
};

using genericvaluereader = void (*)(genericscan&, ncword&);

// Up to `most` digits, no sign, added to the word's text: their value.
int32_t genericscandigits(genericscan& s, ncword& w, int most) {
    // The first character that is no digit is given back. Of "1234" with `most` 2 the value is 12
    // and "34" is left; with no digit at all the value is 0.
    int32_t v = 0;
    for (int k = 0; k < most; ++k) {
        const int c = s.get();
        if (s.eob) break;
        if (!std::isdigit(c)) {
            s.back();
            break;
        }
        w.text += static_cast<char>(c);
        v = v * 10 + (c - '0');
    }
    return v;
}

// A V or W table entry standing for a value: the entry, up to 2 digits after the letter.
void genericscandesignator(genericscan& s, ncword& w) {
    const int v = s.get();
    w.text += static_cast<char>(v);
    const int32_t n = genericscandigits(s, w, 2);
    // Entries count from 1, so V5 is entry 6 and a bare V is entry 1. That leaves 0 free for
    // `genericdesignator` to return on an error.
    const int16_t e = static_cast<int16_t>(n + 1);
    w.variable = true;           // the table is the letter in `text`
    w.entry = e;
}

void genericscanfault(genericscan& s, ncword& w, const std::string& text) {
    // The fault is kept in the word and reported when the word is carried out, after the words
    // before it have had their effect. Nothing behind it is scanned.
    w.fault = text;
    w.end = s.pos;
    s.stop = true;
}

// A real value as written: sign, digits and point, or a table entry.
void genericscanreal(genericscan& s, ncword& w) {
    // Takes one sign, then digits with at most one point, or a sign and a table entry: -12.5, .5
    // and -V3 all pass. The digits go to this buffer for conversion and to the word's text, from
    // which `genericreal` later sets the sign, point and digit marks.
    char text[48];
    int len = 0;
    bool sign = false, point = false, digit = false, toolong = false;
    for (;;) {
        const int c = s.get();
        if (s.eob) break;
        if (std::isdigit(c)) {
            // Digits past the buffer only matter before the point: a long fraction is cut.
            if (len < 40) text[len++] = static_cast<char>(c);
            else if (!point) toolong = true;
            digit = true;
            w.text += static_cast<char>(c);
            continue;
        }
        if (c == '.') {
            w.text += '.';
            if (point) return genericscanfault(s, w, msg(95, 11, "second ."));
            point = true;
            if (len < 40) text[len++] = '.';
            continue;
        }
        // A sign or a V or W can stand only before the first digit or point. A second sign, or a
        // letter in place of the number, is a fault.
        if (!digit && !point) {
            if ((c == '+' || c == '-') && !sign) {
                sign = true;
                w.text += static_cast<char>(c);
                if (c == '-') text[len++] = '-';
                continue;
            }
            if (c == 'V' || c == 'W') {
                s.back();
                genericscandesignator(s, w);
                w.end = s.pos;
                return;
            }
            return genericscanfault(s, w, msg(95, 12, "number expected"));
        }
        // After the number has begun, any other character belongs to the next word: in "X10Y5" the
        // Y is given back.
        s.back();
        break;
    }
    // Kept because `genericreal` divides by the program's resolution when no point was written. A
    // lone "." has a point but no digit and is a fault.
    w.point = point;
    if (!digit) return genericscanfault(s, w, msg(95, 12, "number expected"));
    const double value = val(std::string_view(text, static_cast<std::size_t>(len)));
    // A number no machine can hold never reaches the moves.
    if (toolong || !std::isfinite(value) || std::fabs(value) > 1e11) return genericscanfault(s, w, "Number out of range");
    w.number = value;
    w.end = s.pos;
}

// A whole value of up to `digits` characters (a sign does not count), or a table entry.
void genericscaninteger(genericscan& s, ncword& w, int digits) {
    char text[12];
    // Each sign raises the limit by one, so with `digits` 2 the value -12 is read whole.
    int len = 0, limit = digits;
    for (;;) {
        const int c = s.get();
        if (s.eob) break;
        if (std::isdigit(c) || c == '+' || c == '-') {
            if (c == '+' || c == '-') ++limit;
            if (len < 11) text[len++] = static_cast<char>(c);
            w.text += static_cast<char>(c);
            // Tested after storing, so the character behind a full number is not touched. A
            // three-digit code that closes the line ends at the line's length and leaves the end
            // of the block to be found by the next letter.
            if (len >= limit) break;
            continue;
        }
        // A table entry can stand only in place of the whole number, and not on controls without V
        // and W tables; after a sign or digit the letter starts the next word.
        if (len == 0 && (c == 'V' || c == 'W') && !hasnovwvariables(s.m.type)) {
            s.back();
            genericscandesignator(s, w);
            break;
        }
        s.back();
        break;
    }
    if (!w.variable) {
        const double value = val(std::string_view(text, static_cast<std::size_t>(len)));
        // Values beyond 32766 become 0, so the casts to `int16_t` where words are carried out
        // cannot overflow.
        w.integer = (!std::isfinite(value) || std::fabs(value) > 32766) ? 0 : static_cast<int32_t>(value);
    }
    w.end = s.pos;
}
// Fixes the digit count at compile time, so that each count is a function of the plain
// `genericvaluereader` type and can stand in the letter table.
template <int digits>
void genericscanint(genericscan& s, ncword& w) { genericscaninteger(s, w, digits); }

// The G code sets how the words after it are read.
void genericscanaftergcode(genericscan& s, int16_t code) {
    const int16_t t = s.m.type;
    // Codes in neither list leave the arc mode as it was. G27 and G28 are among those that end it
    // because carrying them out makes a rapid move, with modal 1 set to 0.
    switch (code) {
        case 0:
        case 1:
        case 4:
        case 27:
        case 28: s.arcmode = false; break;
        case 2:
        case 3: s.arcmode = true; break;
        default: break;
    }
    switch (code) {
        case 4:
        case 38:
        // The word after these codes is a real number whatever its letter: the dwell time, a scale
        // or a rotation angle.
        case 39: s.ctx = genericscanctx::realone; break;
        case 32:
            // "G32C" is followed by one angle. The other form has a D and then L, A and C words,
            // so every value in the rest of the block is read as real.
            if (readsg32text(t)) s.ctx = holds(s.line, "G32C") ? genericscanctx::realone : genericscanctx::allreal;
            break;
        case 41:
        case 42: s.ctx = genericscanctx::kerfside; break;
        case 43: s.ctx = genericscanctx::kerfg43; break;
        case 82:
            if (readsg82letters(t)) s.ctx = genericscanctx::cycleletters;
            break;
        case 55:
        case 56:
        case 57:
        case 59:
        case 60:
        case 61:
            // Assignments, calculations, definitions, calls and conditions have a syntax of
            // their own, read after the code's word.
            if (!stopsatvariables(t) && !refusesvariables(t)) s.syntax = code;
            break;
        default: break;
    }
}
void genericscanaftermcode(genericscan& s, int16_t m) {
    if (!hasnarrowgset(s.m.type)) return;
    switch (m) {
        // These are the codes for which `genericmword` takes the next letter and a whole number as
        // the tool. A code added to one list and not to the other would have its number scanned in
        // a different way from how it is used.
        case 32: case 34: case 35: case 37: case 38: case 70: case 71: case 79: case 80: case 81: case 82:
            s.ctx = genericscanctx::int1;
            break;
        default: break;
    }
}
int16_t genericscancode(const ncword& w, bool threepointarc) {
    int16_t code = static_cast<int16_t>(w.integer);
    // The same change `genericgword` makes when it carries the word out.
    if (threepointarc && code == 11) code = 5;
    return code;
}

void genericscangword(genericscan& s, ncword& w) {
    genericscaninteger(s, w, 3);
    // A code a table entry stands for is known when carried out: the rest is read then.
    if (w.variable) s.stop = true;
    else genericscanaftergcode(s, genericscancode(w, s.m.threepointarc));
}
void genericscanmword(genericscan& s, ncword& w) {
    genericscaninteger(s, w, 3);
    if (w.variable) s.stop = true;
    else genericscanaftermcode(s, static_cast<int16_t>(w.integer));
}
void genericscantword(genericscan& s, ncword& w) {
    // Three forms: two digits with a D word after them, a bare T followed by an R value under
    // `altsyntax`, or up to four digits. `generictool` takes the words back in the same three
    // forms.
    if (readstd(s.m.type)) {
        genericscaninteger(s, w, 2);
        s.ctx = genericscanctx::tooldword;
    } else if (s.m.altsyntax) {
        s.ctx = genericscanctx::altsyntaxtool;
    } else {
        genericscaninteger(s, w, 4);
    }
}
// A tilt written "AL": the L word carries the value.
void genericscanaword(genericscan& s, ncword& w) {
    if (hasaltilt(s.m.type) && holds(s.line, "AL")) s.ctx = genericscanctx::altilt;
    else genericscanreal(s, w);
}
// A text angle "CA=": the value after the "=" (a C word inside an arc's run is the radius).
void genericscancword(genericscan& s, ncword& w) {
    const bool inarcrun = s.inrun && s.arcmode && !s.runcentres && s.m.rotary == 'C' && !s.m.bevelon;
    if (!inarcrun && hastextangleca(s.m.type) && (holds(s.line, "CA=") || holds(s.line, "Ca="))) {
        // In "CA=45" the scan stands behind the C, finds the "=" two characters from the line's
        // start and reads 45 from the character after it.
        const std::size_t eq = s.line.find('=', static_cast<std::size_t>(s.pos));
        if (eq != std::string::npos) s.pos = static_cast<int16_t>(eq + 1);
    }
    genericscanreal(s, w);
}
// The tilt and rotation letters are the builder's: any letter may be one.
void genericscanheadletter(genericscan& s, ncword& w) {
    // Other letters are kept without a value; what they mean, or that they mean nothing, is
    // settled when the word is carried out.
    if (w.letter == s.m.tilt || w.letter == s.m.rotary) genericscanreal(s, w);
}
void genericscanrword(genericscan& s, ncword& w) {
    if (s.m.altsyntax) genericscaninteger(s, w, 2);
    else genericscanheadletter(s, w);
}
void genericscanlword(genericscan& s, ncword& w) {
    if (readslcalls(s.m.type)) genericscaninteger(s, w, 4);
    else genericscanheadletter(s, w);
}
// "(CALL...)": the text inside the parentheses.
void genericscanparen(genericscan& s, ncword& w) {
    if (!callsinparentheses(s.m.type)) return;
    // `at` is the place of "(" itself, so the text starts one further on. Without a ")" it runs to
    // the end of the line. The scan stops here because `genericparenword` ends the block.
    const std::size_t open = static_cast<std::size_t>(w.at);
    const std::size_t close = s.line.find(')', open);
    w.text = s.line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    s.stop = true;
}

constexpr lettertable<genericvaluereader> genericvaluereaders = [] {
    lettertable<genericvaluereader> t;
    // The order of these rows matters: the first gives every letter the head-letter reader, and
    // the later ones replace it for letters with a reading of their own.
    t.set("ABCDEFGHIJKLMNOPQRSTUVWXYZ", genericscanheadletter);
    t.set("XYIJFKZD", genericscanreal);
    t.set("G", genericscangword);
    t.set("M", genericscanmword);
    t.set("T", genericscantword);
    t.set("A", genericscanaword);
    t.set("C", genericscancword);
    t.set("R", genericscanrword);
    t.set("L", genericscanlword);
    t.set("S", genericscanint<2>);
    t.set("(", genericscanparen);
    return t;
}();

// The reader of the next word's value, by what the word before asked.
genericvaluereader genericscanreaderfor(genericscan& s, int c) {
    const genericscanctx ctx = s.ctx;
    // What a word asks for holds for the one word after it. Two contexts last longer: `allreal` to
    // the end of the block, and the cycle letters up to the first letter outside A to G.
    if (ctx != genericscanctx::allreal && ctx != genericscanctx::cycleletters) s.ctx = genericscanctx::plain;
    switch (ctx) {
        case genericscanctx::realone:
        case genericscanctx::allreal: return genericscanreal;
        case genericscanctx::kerfside:
            if (c == 'D' || c == 'R' || c == 'H') return genericscanreal;
            break;
        case genericscanctx::kerfg43:
            if (c == 'X') return genericscanreal;
            // A null reader means that the word is kept with no value read. After G43 a letter
            // other than X or D ends the block with an error when it is carried out.
            return c == 'D' ? genericscanint<1> : nullptr;
        case genericscanctx::cycleletters:
            if (c >= 'A' && c <= 'G') return genericscanreal;
            // The letter that ends the cycle values is itself read by the table, as is what
            // follows it.
            s.ctx = genericscanctx::plain;
            break;
        case genericscanctx::tooldword:
            if (c == 'D') return genericscanint<2>;
            break;
        case genericscanctx::altsyntaxtool: return c == 'R' ? genericscanreal : nullptr;
        case genericscanctx::altilt:
            if (c == 'L') return genericscanreal;
            break;
        default: break;
    }
    return genericvaluereaders[c];
}

// Whether the word goes on a run of coordinate words (where a C word is an arc's radius).
void genericscanrun(genericscan& s, char c) {
    const int16_t t = s.m.type;
    if (c == 'X' || c == 'Y') {
        s.inrun = true;
    } else if (s.inrun && c == s.m.tilt && (isbevelreader(t) || hasaltilt(t))) {
    } else if ((c == 'I' || c == 'J') && s.arcmode) {
        if (!s.inrun) s.runcentres = false;
        s.inrun = true;
        s.runcentres = true;
        return;
    } else if (s.inrun && c == s.m.rotary && s.arcmode && !s.runcentres && !s.m.bevelon) {
    } else {
        s.inrun = false;
    }
    // A new run starts with no centre seen, so a C in it may be a radius again.
    if (!s.inrun) s.runcentres = false;
}

}  // namespace

genericscanmodes genericmodesnow() {
    // Gathers what the scan needs from the settings and modal state in one value. `genericreadon`
    // takes a fresh one, since the words carried out so far may have changed the mode.
    genericscanmodes m;
    m.type = settings.currentcontrol;
    m.altsyntax = cfg.altsyntax != 0;
    m.threepointarc = cfg.threepointarc != 0;
    m.tilt = nc.beveltiltword.empty() ? 'A' : nc.beveltiltword[0];
    m.rotary = nc.bevelrotateword.empty() ? 'C' : nc.bevelrotateword[0];
    m.arcmode = ncread.modals[1] == 2 || ncread.modals[1] == 3;
    m.bevelon = bevelheadson();
    return m;
}

namespace {

// The next letter as a word, with the letter rules of the family (braces, remarks, marks);
// false at the end of the line. `last`: nothing after it is read.
bool genericscanletter(genericscan& s, ncword& w, bool& last) {
    const int16_t t = s.m.type;
    w = ncword{};
    // The place of the letter, from which messages are marked and to which `genericscanagain`
    // returns.
    w.at = s.pos;
    const int c = s.get();
    if (s.eob) return false;
    w.end = s.pos;
    last = false;
    if (hasbraceblocks(t) && (c == '{' || c == '}')) {
        w.letter = static_cast<char>(c);
        // An opening brace ends the reading of the line. A second one behind it makes the word a
        // fault, reported when it is carried out. A closing brace is an ordinary word, and reading
        // goes on after it.
        if (c == '{') {
            if (s.line.find('{', static_cast<std::size_t>(s.pos)) != std::string::npos) w.fault = msg(96, 12, "Nested comments");
            last = true;
        }
    } else if (genericremarkmark(c, t, s.m.altsyntax)) {
        w.letter = static_cast<char>(c);
        last = true;
    } else if (genericwordmark(c, s.m.altsyntax)) {
        w.letter = static_cast<char>(c);
    } else {
        // The letter stays 0, which is how `genericnextletter` knows a fault word with no letter
        // of its own.
        w.fault = msg(95, 10, "Address ?");
        last = true;
    }
    // A remark or comment ends the block: nothing after it is read as a value any more.
    if (last && w.letter != 0 && w.fault.empty()) s.eob = true;
    return true;
}
// The next letter past closing braces (each kept as a word of its own).
bool genericscanplainletter(genericscan& s, ncword& w, bool& last) {
    for (;;) {
        if (!genericscanletter(s, w, last)) return false;
        if (w.letter != '}' || !hasbraceblocks(s.m.type)) return true;
        // Kept in the block, since carrying out still has to close the comment, or report that
        // none was open.
        s.b.words.push_back(w);
    }
}
// The letter just read is read again by what follows.
void genericscanagain(genericscan& s, const ncword& w) {
    s.pos = w.at;
    s.eob = false;
}

// ---- The variable and subprogram codes' own syntax -------------------------------------------

// A table entry written with no letter before it: V or W and up to 2 digits; false (a fault
// word) when it is not there.
bool genericscanentry(genericscan& s) {
    ncword d;
    d.at = s.pos;
    const int c = s.get();
    d.end = s.pos;
    if (s.eob || (c != 'V' && c != 'W')) {
        d.fault = s.eob ? msg(96, 15, "incomplete") : msg(96, 16, "incomplete address");
        s.b.words.push_back(d);
        s.stop = true;
        return false;
    }
    d.letter = static_cast<char>(c);
    // The letter is read once more by `genericscandesignator`, which puts it in the word's text,
    // where the table is told from.
    s.back();
    genericscandesignator(s, d);
    d.end = s.pos;
    s.b.words.push_back(d);
    return true;
}

// The "A" before an assigned value or a tested entry, kept as a word; false (the block ends
// there) when another letter or none stands in its place.
bool genericscanexpecta(genericscan& s) {
    ncword a;
    bool last = false;
    if (!genericscanplainletter(s, a, last)) {
        s.stop = true;
        return false;
    }
    // Kept even when it is the wrong letter, so that carrying out finds the word at its place.
    s.b.words.push_back(a);
    if (last || a.letter != 'A') {
        s.stop = true;
        return false;
    }
    return true;
}

// The next letter where a reading may go on; false at the end of the line, or when nothing
// after it is read (then it is kept and the block ends).
bool genericscanfollows(genericscan& s, ncword& w) {
    bool last = false;
    if (!genericscanplainletter(s, w, last)) return false;
    if (last) {
        s.b.words.push_back(w);
        s.stop = true;
        return false;
    }
    return true;
}

// Whether another "Vn" entry follows (its letter is read again by what reads it).
bool genericscanentryfollows(genericscan& s) {
    ncword n;
    if (!genericscanfollows(s, n)) return false;
    // Only the position goes back to the letter; closing braces passed on the way are already in
    // the block and are not read twice.
    genericscanagain(s, n);
    return n.letter == 'V' || n.letter == 'W';
}

// "Vn A value" pairs; what follows the last is read as words again.
void genericscanassignments(genericscan& s) {
    for (;;) {
        if (!genericscanentry(s)) return;
        if (!genericscanexpecta(s)) return;
        // In "V1A5V2A7" the 5 goes into the A word just pushed. `genericscanreal` pushes no word
        // itself, so the reference to the last element stays valid while it runs.
        genericscanreal(s, s.b.words.back());
        if (s.stop) return;
        if (!genericscanentryfollows(s)) return;
    }
}

// A postfix calculation: the entry it sets, then terms (entries, numbers, the operators) up to a
// character that is none; "(" ends the block.
constexpr char genericcalcnumber = '0';   // the letter of a number term (no word has it)
// The test for 0 is needed because `strchr` also finds the string's closing null; without it a
// fault word, whose letter is 0, would pass as a term. `genericcalcstep` asks the same question
// when the terms are carried out.
bool genericcalcterm(char c) { return c == genericcalcnumber || c == 'V' || c == 'W' || c == '(' || (c != 0 && std::strchr("RSCA@+*-/", c)); }
void genericscancalculation(genericscan& s) {
    // In "V1V2V3+" the first entry is the one to be set, and V2, V3 and + are kept as three terms
    // in the order written. A character that is no term is given back and starts the next ordinary
    // word.
    if (!genericscanentry(s)) return;
    for (;;) {
        ncword t;
        t.at = s.pos;
        const int c = s.get();
        if (s.eob) return;
        t.letter = static_cast<char>(c);
        t.end = s.pos;
        if (c == 'V' || c == 'W') {
            s.back();
            genericscandesignator(s, t);
            t.end = s.pos;
        } else if (std::isdigit(c) || c == '.') {
            s.back();
            // A number has no letter of its own, so it gets the marker "0". The digit or point was
            // given back first, so the value is read whole.
            t.letter = genericcalcnumber;
            genericscanreal(s, t);
        } else if (!genericcalcterm(static_cast<char>(c))) {
            s.back();
            return;
        }
        s.b.words.push_back(t);
        // Tested after the push, so a term with a bad number stays in the block with its fault.
        if (s.stop) return;
        if (c == '(') {
            s.stop = true;
            return;
        }
    }
}

// "A" and the entry a condition tests.
void genericscancondition(genericscan& s) {
    if (genericscanexpecta(s)) genericscanentry(s);
}

// "R" and the definition's number; the block ends there.
void genericscandefinition(genericscan& s) {
    ncword r;
    bool last = false;
    // Set first, so that every way out ends the block, whether or not the R and its number came.
    s.stop = true;
    if (!genericscanplainletter(s, r, last)) return;
    if (!last && r.letter == 'R') genericscaninteger(s, r, 2);
    s.b.words.push_back(r);
}

// Up to five digits, no sign: the call number of "P".
void genericscancallnumber(genericscan& s, ncword& w) {
    // Read as plain digits and not by `genericscaninteger`, whose limit would turn a call number
    // above 32766 into 0.
    w.integer = genericscandigits(s, w, 5);
    w.end = s.pos;
}

void genericscancall(genericscan& s) {
    const int16_t t = s.m.type;
    ncword w;
    bool last = false;
    // Controls without V and W tables use V or D as letters of the call itself: V and up to four
    // digits, or V with a B value, or D with an X value. With neither form in use, the letter is
    // given back and the block goes on as ordinary words.
    if (hasnovwvariables(t)) {
        if (!genericscanfollows(s, w)) return;
        if (callsbyv(t) && w.letter == 'V') {
            genericscaninteger(s, w, 4);
            s.b.words.push_back(w);
            return;
        }
        if (callswithvd(t) && (w.letter == 'V' || w.letter == 'D')) {
            // In "V12B3.5" the V must be followed by B, and in "D12X3.5" the D by X. The second
            // word is kept even if it is the wrong one, but then the scan stops.
            const char expected = w.letter == 'V' ? 'B' : 'X';
            genericscaninteger(s, w, 2);
            s.b.words.push_back(w);
            ncword n;
            if (!genericscanplainletter(s, n, last)) {
                s.stop = true;
                return;
            }
            if (!last && n.letter == expected) genericscanreal(s, n);
            else s.stop = true;
            s.b.words.push_back(n);
            return;
        }
        if (callswithvd(t)) {
            s.b.words.push_back(w);
            s.stop = true;
            return;
        }
        genericscanagain(s, w);
        return;
    }
    if (!genericscanplainletter(s, w, last)) {
        s.stop = true;
        return;
    }
    // The other controls call by P with a number or by R with a two-digit one. Any other letter is
    // kept and ends the scan.
    if (last || (w.letter != 'P' && w.letter != 'R')) {
        s.b.words.push_back(w);
        s.stop = true;
        return;
    }
    if (w.letter == 'P') {
        genericscancallnumber(s, w);
        s.b.words.push_back(w);
        return;
    }
    genericscaninteger(s, w, 2);
    s.b.words.push_back(w);
    ncword c;
    // After R a C with up to five digits may follow, and then assignments: "R12C3V1A5" gives R 12,
    // C 3, and the pair V1, A 5. A letter other than C is given back, so that the assignments can
    // start from it.
    if (genericscanfollows(s, c)) {
        if (c.letter == 'C') {
            genericscaninteger(s, c, 5);
            s.b.words.push_back(c);
        } else {
            genericscanagain(s, c);
        }
    } else if (s.stop) {
        return;
    }
    // Assignments passed to the subprogram, as many runs as are written.
    while (genericscanentryfollows(s)) {
        genericscanassignments(s);
        if (s.stop) return;
    }
}

void genericscansyntax(genericscan& s, int16_t code) {
    switch (code) {
        case 55: genericscanassignments(s); break;
        case 56: genericscancalculation(s); break;
        case 57: genericscandefinition(s); break;
        case 59: genericscancall(s); break;
        case 60:
        case 61: genericscancondition(s); break;
        default: break;
    }
}

// The words from the scan's position to the end of the line (or to a word whose reading needs
// carrying out first).
void genericscanwords(genericscan& s) {
    // Reaching the limit of 4096 words loses nothing: when the words are used up before the line
    // is, `genericnextletter` has the rest scanned from where it stands.
    while (!s.stop && s.b.words.size() < 4096) {
        if (s.syntax) {
            const int16_t code = s.syntax;
            // Cleared before the syntax is scanned, so that it is used once; afterwards the loop
            // goes back to ordinary words unless the scan was stopped.
            s.syntax = 0;
            genericscansyntax(s, code);
            continue;
        }
        ncword w;
        bool last = false;
        if (!genericscanletter(s, w, last)) break;
        const int c = static_cast<unsigned char>(w.letter);
        if (s.ctx == genericscanctx::int1 && w.letter != '}') {
            // The word after such an M code is a one-digit number, whatever its letter.
            s.ctx = genericscanctx::plain;
            genericscaninteger(s, w, 1);
            s.b.words.push_back(w);
            if (last) break;
            continue;
        }
        if (last || w.letter == '}') {
            s.b.words.push_back(w);
            if (last) break;
            continue;
        }
        if (genericvaluereader r = genericscanreaderfor(s, c)) r(s, w);
        // After the value, because the C reader must see the run as it was before its own word.
        genericscanrun(s, w.letter);
        s.b.words.push_back(w);
    }
}

// The rest of a line from `from`, after the G or M code `code` (letter 0: after no word).
ncblock readgenericrest(const std::string& line, const genericscanmodes& m, int16_t from, char letter, int16_t code) {
    ncblock b;
    b.line = line;
    genericscan s{b.line, m, b};
    // Positions are held in 16 bits, so the scan sees at most 32767 characters of a line.
    s.len = static_cast<int16_t>(std::min<std::size_t>(line.size(), 32767));
    s.pos = from;
    s.arcmode = m.arcmode;
    // Puts the scan in the state the written code would have left. When a table entry turns out to
    // be 41, an R behind it is still read as a real number.
    if (letter == 'G') genericscanaftergcode(s, code);
    else if (letter == 'M') genericscanaftermcode(s, code);
    genericscanwords(s);
    return b;
}

}  // namespace

ncblock readgenericblock(const std::string& line, const genericscanmodes& m, int16_t from) {
    ncblock b;
    readgenericblock(b, line, m, from);
    return b;
}

void readgenericblock(ncblock& b, const std::string& line, const genericscanmodes& m, int16_t from) {
    // Fills the caller's block in place, so one block can serve for many lines. The scan reads the
    // copy of the line kept in the block, not the argument.
    b.clear();
    b.line = line;
    genericscan s{b.line, m, b};
    s.len = static_cast<int16_t>(std::min<std::size_t>(line.size(), 32767));
    s.pos = from;
    s.arcmode = m.arcmode;
    // The block's start: a program number after "%", the sequence number.
    if (from == 0 && m.altsyntax && !line.empty() && line[0] == '%') {
        ncword w;
        w.letter = '%';
        w.at = 0;
        s.pos = 1;
        genericscaninteger(s, w, 1);
        b.words.push_back(w);
    } else if (skipsprogramnames(m.type) && !line.empty() && line[0] == '%') {
        s.pos = 1;
    }
    // N is a sequence number only at the block's start, with up to four digits. The end is tested
    // first, as the program number may have used up the line.
    if (!s.eob && s.pos < s.len && line[static_cast<std::size_t>(s.pos)] == 'N') {
        ncword w;
        w.letter = 'N';
        w.at = s.pos++;
        genericscaninteger(s, w, 4);
        b.words.push_back(w);
    }
    genericscanwords(s);
}

namespace {
// ---- Carrying a block out (step 2) ---------------------------------------------------------
// The words are taken in order; a word's reader may take the words after it (a G4 its time, a
// run of coordinates), or give one back for the next word to start from. The scan registers
// (`instrpos`, `endofblock`, `wordletter`, the number's marks) are set as each word is taken, so
// that the messages point where they always did.

int16_t genericlinelength() { return ncread.ncr.blocklen; }

// The words after a code a table entry gave: read on from where it ended.
void genericreadon(genericcursor& k, char letter = 0, int16_t code = 0) {
    // The rest of the line is scanned from the reader's position with the modes as they now are.
    // Words from `next` on are replaced and those already taken stay, so `taken` still holds, but
    // a reference into the words may no longer be valid afterwards.
    ncblock rest = readgenericrest(k.block.line, genericmodesnow(), ncread.ncr.instrpos, letter, code);
    k.block.words.resize(std::min(k.next, k.block.words.size()));
    for (ncword& w : rest.words) k.block.words.push_back(std::move(w));
}

}  // namespace

// The next letter (what `gletter` does over the characters).
void genericnextletter(genericcursor& k) {
    ncread.ncr.wordletter.clear();
    // Words used up before the line means that the scan stopped early for something only carrying
    // out could settle. The rest is scanned now.
    if (k.next >= k.block.words.size() && !ncread.ncr.endofblock && ncread.ncr.instrpos < genericlinelength()) genericreadon(k);
    if (k.next >= k.block.words.size()) {
        // No word is taken, so `genericgiveback` will restore the position and the end mark but
        // leave `next` alone.
        k.taken = std::string::npos;
        ++ncread.ncr.instrpos;
        ncread.ncr.endofblock = 1;
        ncread.ncr.curchar = 0;
        return;
    }
    k.taken = k.next++;
    const ncword& w = k.block.words[k.taken];
    // One past the letter, where reading the character would have left it. The value readers then
    // move the position on to the word's end.
    ncread.ncr.instrpos = static_cast<int16_t>(w.at + 1);
    ncread.ncr.curchar = static_cast<unsigned char>(w.letter);
    const int16_t t = settings.currentcontrol;
    if (w.letter == 0) {
        ncread.ncr.curchar = static_cast<unsigned char>(k.block.line[static_cast<std::size_t>(w.at)]);
        ncerror(w.fault);
        core.statusflag = 1;
        return;
    }
    if (hasbraceblocks(t) && (w.letter == '{' || w.letter == '}')) {
        if (w.letter == '{') {
            if (!w.fault.empty()) {
                ncerror(w.fault);
                return;
            }
            // A brace comment that does not close on this line goes on over the next ones:
            // `bracecomment` stays set until a closing brace is met.
            if (k.block.line.find('}', static_cast<std::size_t>(ncread.ncr.instrpos)) == std::string::npos) ncread.ncr.bracecomment = 1;
            ncread.ncr.endofblock = 1;
            return;
        }
        if (!ncread.ncr.bracecomment) {
            ncerror(msg(96, 13, "No comment active"));
            return;
        }
        ncread.ncr.bracecomment = 0;
        // The brace closed a comment from an earlier line and is no word to act on, so the next
        // one is taken in its place.
        genericnextletter(k);
        return;
    }
    if (genericremarkmark(w.letter, t, cfg.altsyntax)) {
        // The letter stays empty, so a caller that looks for a certain letter finds none in a
        // remark.
        ncread.ncr.endofblock = 1;
        return;
    }
    ncread.ncr.wordletter = std::string(1, w.letter);
}

// The last letter is read again (what `gstepback` does).
void genericgiveback(genericcursor& k) {
    // Steps back over one letter, which is right only while its value has not been read: after "X"
    // at place 4 the position is 5 and goes back to 4. Call it before a value reader, not after.
    if (ncread.ncr.instrpos > 0) --ncread.ncr.instrpos;
    ncread.ncr.endofblock = 0;
    if (k.taken != std::string::npos) k.next = k.taken;
    k.taken = std::string::npos;
}

// Where the value ends: past the end of the line is the end of the block.
void genericvalueends(const ncword& w) {
    ncread.ncr.instrpos = w.end;
    // For "X10" the value ends at 4, beyond the length of 3, and the block is over. For "G100"
    // reading stops at the third digit, so the end is 4, equal to the length, and the next letter
    // finds the end.
    if (w.end > genericlinelength()) ncread.ncr.endofblock = 1;
}

// A number's table entry: entries past 20 read entry 20.
float genericentryvalue(const ncword& w) {
    // Looked for anywhere in the text, since a sign may stand before the letter, as in "-W3".
    const bool wtable = w.text.find('W') != std::string::npos;
    const std::size_t e = static_cast<std::size_t>(std::min<int16_t>(w.entry, 20));
    if (wtable) return ncread.ncr.wvariables[e];
    return ncread.ncr.cmvariables[e];
}

// The real value of the word taken, in the program's resolution and units (what `greal`
// makes of it); false (reported) when it could not be read.
bool genericreal(genericcursor& k, bool noinch) {
    ncread.ncr.digitcount = 0;
    ncread.ncr.pointseen = 0;
    ncread.ncr.digitseen = 0;
    ncread.ncr.numbersign = 1;
    ncread.ncr.wordreal = 0;
    // Null when the cursor has no word, as after the end of the block; the position then moves on
    // as a failed character read would move it.
    const ncword* w = k.word();
    if (!w) {
        // Nothing left: the number is missing.
        ++ncread.ncr.instrpos;
        ncread.ncr.endofblock = 1;
        ncerror(msg(95, 12, "number expected"));
        return false;
    }
    genericvalueends(*w);
    for (char c : w->text) {
        // Stops at the table letter, so the digits that name an entry are not counted as digits of
        // a number.
        if (c == 'V' || c == 'W') break;
        if (std::isdigit(static_cast<unsigned char>(c))) ++ncread.ncr.digitcount;
        else if (c == '.') ncread.ncr.pointseen = 1;
        else if (c == '-') ncread.ncr.numbersign = -1;
    }
    ncread.ncr.digitseen = ncread.ncr.digitcount > 0;
    // Reported after the position and marks are set, so the message points at the end of what was
    // read.
    if (!w->fault.empty()) {
        ncerror(w->fault);
        return false;
    }
    double value = w->number;
    // A number with no point is in program units: at a resolution of 1000, X1500 is 1.5, while
    // "X1500." stays 1500. A table entry is divided as well.
    if (w->variable) value = genericentryvalue(*w) / readerresolution();
    else if (!w->point) value /= readerresolution();
    // A written number already has its minus from the conversion, and the test keeps it from being
    // turned positive again. The sign in front of a positive table entry is applied here.
    if (value > 0) value *= ncread.ncr.numbersign;
    // `noinch` is for values that are not lengths, such as angles and scale factors.
    if (ncread.modals[6] && !noinch) value *= settings.inchfactor;
    ncread.ncr.wordreal = static_cast<float>(value);
    return true;
}

// The whole value of the word taken (what `gint` makes of it).
void genericinteger(genericcursor& k) {
    const ncword* w = k.word();
    ncread.ncr.maxdigits = 0;
    // A missing number gives 0 and no message, unlike `genericreal`, which reports it.
    if (!w) {
        ++ncread.ncr.instrpos;
        ncread.ncr.endofblock = 1;
        ncread.ncr.wordint = 0;
        return;
    }
    genericvalueends(*w);
    if (!w->variable) {
        ncread.ncr.wordint = w->integer;
        return;
    }
    // An entry is a real number and is rounded, with halves going to the even neighbour: 2.5
    // becomes 2. Beyond 32766 it becomes 0, the rule the scan has for written numbers.
    const double value = roundhalfeven(genericentryvalue(*w));
    ncread.ncr.wordint = (!std::isfinite(value) || std::fabs(value) > 32766) ? 0 : static_cast<int32_t>(value);
}

int16_t genericdesignator(genericcursor& k, bool& wtable) {
    if (k.next >= k.block.words.size()) {
        k.taken = std::string::npos;
        ++ncread.ncr.instrpos;
        ncread.ncr.endofblock = 1;
        ncerror(msg(96, 15, "incomplete"));
        // Entries start at 1, so 0 tells the caller that an error was reported; `wtable` is set
        // only on success.
        return 0;
    }
    k.taken = k.next++;
    const ncword& w = k.block.words[k.taken];
    genericvalueends(w);
    if (!w.fault.empty()) {
        ncerror(w.fault);
        return 0;
    }
    wtable = !w.text.empty() && w.text[0] == 'W';
    return w.entry;
}

const ncword* genericcalcstep(genericcursor& k) {
    if (k.next >= k.block.words.size()) {
        k.taken = std::string::npos;
        ++ncread.ncr.instrpos;
        ncread.ncr.endofblock = 1;
        ncread.ncr.curchar = 0;
        return nullptr;
    }
    const ncword& w = k.block.words[k.next];
    // Three results: null at the end, a term that has been taken, or a word that is no term and
    // stays next in line. The last two are told apart by the word's letter.
    if (!genericcalcterm(w.letter)) {
        // Read and given back: the words go on from it.
        ncread.ncr.instrpos = w.at;
        ncread.ncr.endofblock = 0;
        return &w;
    }
    k.taken = k.next++;
    ncread.ncr.instrpos = static_cast<int16_t>(w.at + 1);
    // Taken from the line and not from the word, because a number term carries the marker "0"
    // where the line has its first digit or point.
    ncread.ncr.curchar = static_cast<unsigned char>(k.block.line[static_cast<std::size_t>(w.at)]);
    return &w;
}

namespace {

wordstep tiltword(genericcursor& k) {
    // A tilt written as "AL": the "L" stands between the letter and the value.
    if (hasaltilt(settings.currentcontrol) && ncread.ncr.wordletter == "A" && holds(k.block.line, "AL")) {
        genericnextletter(k);
        // Without the L the block ends with the flag set. When it is there, the letter goes back
        // to A, as if the tilt had been written in the short form.
        if (ncread.ncr.wordletter != "L") {
            core.statusflag = 1;
            return wordstep::endblock;
        }
        ncread.ncr.wordletter = "A";
    }
    if (!genericreal(k, true)) return wordstep::endblock;
    setangle(ncread.ncr.tiltangle, ncread.ncr.wordreal / 1.0f);
    return wordstep::next;
}

// A tilted head draws in its own pen: line style 1 in colour 13, marked as the bevel's.
bool bevelpen(bool anyprocess) {
    // A tilt within the tolerance counts as upright and keeps the normal pen. The result tells
    // whether a pen was set; sending it is left to the caller.
    if (gfx.plotsuppress || std::fabs(ncread.ncr.tiltangle) <= core.tolerance) return false;
    // Unless any process will do, the bevel pen is kept for process 1.
    if (!anyprocess && nc.currentprocess != 1) return false;
    gfx.linestyle = 1;
    gfx.pennumber = settings.pencolours[13];
    nctools.penbybevel = 1;
    return true;
}

// The tilt word met by the bevel checks of the motion words; reading goes on after a bad value.
wordstep checkedtiltword(genericcursor& k) {
    const wordstep s = tiltword(k);
    if (s == wordstep::next && bevelpen(false)) gio(7);
    core.statusflag = 0;
    return s;
}

wordstep rotationword(genericcursor& k) {
    if (!genericreal(k, true)) return wordstep::endblock;
    float v = ncread.ncr.wordreal;
    // On these controls the angle is measured from Y, so a written 0 becomes 90 before it is
    // stored.
    if (rotatesfromy(settings.currentcontrol)) v += 90;
    // Saved before the new angle is set, since the spin tests below work on the difference.
    ncread.ncr.prevrotation = ncread.ncr.rotangle;
    setangle(ncread.ncr.rotangle, v);
    // The limit lies 0.1 radian, about 6 degrees, under a full turn: a jump from 0 to 359 degrees
    // is reported, one from 0 to 350 is not. The flag is cleared afterwards, so the block is read
    // on.
    if (std::fabs(ncread.ncr.rotangle - ncread.ncr.prevrotation) > core.twopi - 0.1f) {
        ncerror("360 SPIN");
        core.statusflag = 0;
    }
    ncread.ncr.blockrotation = 1;
    // On a clockwise arc the head's angle should not grow, nor should it shrink on a
    // counter-clockwise one. Differences up to 0.1 radian pass without a message.
    if (ncread.modals[1] == 2 && ncread.ncr.rotangle - ncread.ncr.prevrotation > 0.1f) {
        ncerror(msg(96, 3, "Reverse spin"));
        core.statusflag = 0;
    }
    if (ncread.modals[1] == 3 && ncread.ncr.prevrotation - ncread.ncr.rotangle > 0.1f) {
        ncerror(msg(96, 3, "Reverse spin"));
        core.statusflag = 0;
    }
    // With no X or Y in the line there is no move to carry the new angle, so it is handed off as a
    // point, and the tilt counts as reached.
    if (!holds(k.block.line, "X") && !holds(k.block.line, "Y")) {
        handoff(ltpoint);
        ncread.ncr.lasttilt = ncread.ncr.tiltangle;
    }
    return wordstep::next;
}

// Stores a coordinate value by the axis orientation.
void genericstorecoordinate(char axis, float v) {
    // Turns the axes while storing: with `axisturn` 1 an X goes to Y with its sign changed and a Y
    // goes to X. With other values than 0 and 1 it is the Y that changes its sign.
    bool x = axis == 'X';
    if (ncread.ncr.axisturn == 0) (x ? ncread.ncr.wordX : ncread.ncr.wordY) = v;
    else if (ncread.ncr.axisturn == 1) (x ? ncread.ncr.wordY : ncread.ncr.wordX) = x ? -v : v;
    else (x ? ncread.ncr.wordY : ncread.ncr.wordX) = x ? v : -v;
}
void storecentre(char axis, float v) {
    // The same turn as for the end points, so the centre offset keeps its place relative to them.
    bool i = axis == 'I';
    if (ncread.ncr.axisturn == 0) (i ? ncread.ncr.wordI : ncread.ncr.wordJ) = v;
    else if (ncread.ncr.axisturn == 1) (i ? ncread.ncr.wordJ : ncread.ncr.wordI) = i ? -v : v;
    else (i ? ncread.ncr.wordJ : ncread.ncr.wordI) = i ? v : -v;
}

// The move of the block: targets, transforms, P and Q, the builder and the plotter.
void handonmove() {
    // Applies, in this order, rotation, mirror, scale, origin and part rotation, and then takes
    // off the pen position. The words themselves are not changed, so an axis left out of a later
    // absolute block still has its value as programmed.
    const bool arc = ncread.ncr.arcflag != 0;
    if (ncread.ncr.INF == 1) handoff(ltpen);
    float tx = ncread.ncr.wordX, ty = ncread.ncr.wordY, ci = ncread.ncr.wordI, cj = ncread.ncr.wordJ;
    if (ncread.modals[4]) {
        tx = core.rotmatrix.m11 * ncread.ncr.wordX + core.rotmatrix.m12 * ncread.ncr.wordY;
        ty = core.rotmatrix.m21 * ncread.ncr.wordX + core.rotmatrix.m22 * ncread.ncr.wordY;
        ci = core.rotmatrix.m11 * ncread.ncr.wordI + core.rotmatrix.m12 * ncread.ncr.wordJ;
        cj = core.rotmatrix.m21 * ncread.ncr.wordI + core.rotmatrix.m22 * ncread.ncr.wordJ;
    }
    if (ncread.modals[10]) {
        if (ncread.modals[11]) {
            tx = -tx;
            ci = -ci;
            // A mirror turns an arc's sense round. With both axes mirrored it is turned twice and
            // ends as it was, which is right, as two mirrors make a half turn.
            if (arc) core.ic = static_cast<int16_t>(-core.ic);
        }
        if (ncread.modals[12]) {
            ty = -ty;
            cj = -cj;
            if (arc) core.ic = static_cast<int16_t>(-core.ic);
        }
    }
    if (ncread.modals[3] == 1) {
        tx *= ncread.ncr.uniformscale;
        ty *= ncread.ncr.uniformscale;
        ci *= ncread.ncr.uniformscale;
        cj *= ncread.ncr.uniformscale;
    } else if (ncread.modals[3] == 2) {
        tx *= ncread.ncr.scaleX;
        ci *= ncread.ncr.scaleX;
        ty *= ncread.ncr.scaleY;
        cj *= ncread.ncr.scaleY;
    }
    const bool absolute = ncread.modals[7] != 0;
    // The origin goes on after the rotation because `originset` works it out from rotated words.
    // Incremental words are distances and get none.
    if (absolute && ncread.modals[14]) {
        tx += ncread.ncr.originX;
        ty += ncread.ncr.originY;
    }
    // The targets are stored before the part rotation and the pen are taken into account;
    // `core.preg` below holds the displacement instead. With the pen at (100, 50), a target of
    // (120, 50) gives (20, 0).
    ncread.ncr.targetX = tx;
    ncread.ncr.targetY = ty;
    ncread.ncr.centreI = ci;
    ncread.ncr.centreJ = cj;
    vector2 p{tx, ty};
    if (ncread.ncr.nestpartmode && gfx.rotationon) {
        p = {gfx.partmatrix.m11 * tx + gfx.partmatrix.m12 * ty, gfx.partmatrix.m21 * tx + gfx.partmatrix.m22 * ty};
    }
    if (absolute) {
        p.x -= core.penpos.x;
        p.y -= core.penpos.y;
        // Absolute centres become offsets from the arc's start, as the pen has not moved yet.
        if (absolutecentres()) {
            ci -= core.penpos.x;
            cj -= core.penpos.y;
        }
    }
    core.preg = p;
    ncread.ncr.wordletter = "G";
    if (arc) {
        core.qreg = {ci, cj};
        if (ncread.ncr.nestpartmode && gfx.rotationon && ncread.ncr.centreform != 2) {
            core.qreg = {gfx.partmatrix.m11 * ci + gfx.partmatrix.m12 * cj, gfx.partmatrix.m21 * ci + gfx.partmatrix.m22 * cj};
        }
        takeread(&readhandover::movekind, 5);
    } else {
        takeread(&readhandover::movekind, 2);
    }
    ncread.ncr.blockendflag = 0;
    buildword();
    handoff(arc ? ltarc : ltstraight);
    // A report held back during plotting comes out after the move, and with the flag cleared it
    // does not stop the block.
    if (ncread.ncr.pendingreport) {
        ncread.ncr.warnflag = ncread.ncr.pendingreport != 2;
        ncread.ncr.pendingreport = 0;
        reportncerror();
        core.statusflag = 0;
    }
    if (bevelgeneric() && bevelheadson() && nc.dxflayercount == 0) ncread.ncr.lasttilt = ncread.ncr.tiltangle;
    // Tells the end of the block that no pen hand-off is needed for its motion code.
    gb.moved = true;
}

// Dwell time after G4 (or an X word while modal 1 is 4).
wordstep dwellword(genericcursor& k, bool letterread) {
    // `letterread` is true when `motionwords` comes here with the letter already taken, as in a
    // block with only "X2" while the dwell mode is in force.
    const char expected = readsdwellk(settings.currentcontrol) ? 'K' : 'X';
    if (!letterread) genericnextletter(k);
    if (core.statusflag) return wordstep::stop;
    if (ncread.ncr.wordletter != std::string(1, expected)) {
        blockerror(std::string(1, expected) + " EXPECTED");
        return wordstep::stop;
    }
    if (!genericreal(k)) return wordstep::stop;
    float t = ncread.ncr.wordreal;
    // Takes the inch factor off again, as a time is no length: with a factor of 25.4, a 2 arrives
    // as 50.8.
    if (ncread.modals[6]) t /= settings.inchfactor;
    takeread(&readhandover::dwell, t);
    ncread.ncr.wordletter = "G";
    buildword();
    // From here a further G word in this block is refused, unless `altsyntax` is set.
    gb.scanended = true;
    return wordstep::next;
}

// Coordinate and centre words from the current letter on, then the move.
wordstep motionwords(genericcursor& k) {
    if (ncread.modals[1] == 4) return dwellword(k, true);
    const bool arcmode = ncread.modals[1] == 2 || ncread.modals[1] == 3;
    // An axis not written in an incremental block does not move; in absolute mode it keeps its
    // last value.
    if (ncread.modals[7] == 0) ncread.ncr.wordX = ncread.ncr.wordY = 0;
    bool centres = false, radius = false, any = false;
    const char tilt = tiltletter(), rotary = rotaryletter();
    for (;;) {
        if (ncread.ncr.wordletter.size() != 1) break;
        char c = ncread.ncr.wordletter[0];
        if (c == 'X' || c == 'Y') {
            if (!genericreal(k)) return wordstep::stop;
            float v = ncread.ncr.wordreal;
            // On a pipe, Y is an angle in degrees and becomes the length along the surface: Y90 on
            // a diameter of 100 gives 1.5708 times 50, about 78.54.
            if (c == 'Y' && readsrotaryy(settings.currentcontrol) && nc.pipediameter > core.tolerance) {
                v = v * core.degree * nc.pipediameter / 2;
            }
            genericstorecoordinate(c, v);
        } else if (c == tilt && (bevelgeneric() || hasaltilt(settings.currentcontrol))) {
            if (checkedtiltword(k) != wordstep::next) return wordstep::endblock;
        } else if (arcmode && (c == 'I' || c == 'J')) {
            if (!centres) ncread.ncr.wordI = ncread.ncr.wordJ = 0;
            centres = true;
            if (!genericreal(k)) return wordstep::stop;
            storecentre(c, ncread.ncr.wordreal);
            ncread.ncr.centreform = 1;
        } else if (arcmode && !centres && c == rotary && !bevelheadson()) {
            if (!genericreal(k)) return wordstep::stop;
            ncread.ncr.arcradius = ncread.ncr.wordreal;
            ncread.ncr.centreform = 2;
            radius = true;
        } else {
            break;
        }
        any = true;
        // The loop reads one letter ahead. The one that ends the run is given back below, so that
        // `genericword` can act on it.
        genericnextletter(k);
        if (core.statusflag) return wordstep::stop;
        if (ncread.ncr.endofblock) break;
    }
    if (!ncread.ncr.endofblock && !ncread.ncr.wordletter.empty()) genericgiveback(k);
    if (!any) return wordstep::next;
    if (arcmode) {
        // An arc with neither centre nor radius goes on with a zero centre and form 0; old values
        // must not reach it.
        if (!centres && !radius) ncread.ncr.wordI = ncread.ncr.wordJ = 0;
        if (!centres && !radius) ncread.ncr.centreform = 0;
        ncread.ncr.arcflag = 1;
        core.ic = static_cast<int16_t>(ncread.modals[1] == 2 ? -1 : 1);
    }
    gb.scanended = true;
    // A straight move of a bevel head waits for the rotation and tilt words after it.
    if (!arcmode && bevelgeneric() && bevelheadson() && !(hastextangleca(settings.currentcontrol) && holds(k.block.line, "CA"))) {
        // The coordinates stay in `ncread.ncr` while the rest of the block is read, and
        // `executegenericwords` makes the move when its loop is over.
        gb.beveldeferred = true;
        return wordstep::next;
    }
    handonmove();
    return wordstep::next;
}

// The three-point arc step of G5 and G11 pairs.
wordstep threepoint(genericcursor& k) {
    auto readxy = [&]() -> bool {
        if (ncread.modals[7] == 0) ncread.ncr.wordX = ncread.ncr.wordY = 0;
        for (;;) {
            genericnextletter(k);
            if (core.statusflag) return false;
            if (ncread.ncr.endofblock) return true;
            if (ncread.ncr.wordletter != "X" && ncread.ncr.wordletter != "Y") {
                genericgiveback(k);
                return true;
            }
            char c = ncread.ncr.wordletter[0];
            if (!genericreal(k)) return false;
            genericstorecoordinate(c, ncread.ncr.wordreal);
        }
    };
    // The arc takes two steps. `genericgword` sets the state to 2 at the first G11 of a pair, and
    // the point read is kept as the middle one; the second sets it to 1, and the point read then
    // is the end.
    if (ncread.ncr.threepointstate != 1) {
        ncread.modals[1] = static_cast<int16_t>(ncread.ncr.threepointstate == 2 ? 1 : 2);
        if (!readxy()) return wordstep::stop;
        ncread.ncr.middleX = ncread.ncr.wordX;
        ncread.ncr.middleY = ncread.ncr.wordY;
        return wordstep::endblock;
    }
    ncread.modals[1] = 2;
    if (!readxy()) return wordstep::stop;
    const bool absolute = ncread.modals[7] != 0;
    vector2 start = core.penpos;
    // In incremental mode the middle counts from the start and the end from the middle. From (0,
    // 0), the steps (5, 5) and (5, -5) give a middle of (5, 5) and an end of (10, 0).
    vector2 middle = absolute ? vector2{ncread.ncr.middleX, ncread.ncr.middleY} : vector2{start.x + ncread.ncr.middleX, start.y + ncread.ncr.middleY};
    vector2 end = absolute ? vector2{ncread.ncr.wordX, ncread.ncr.wordY} : vector2{middle.x + ncread.ncr.wordX, middle.y + ncread.ncr.wordY};
    // Centre of the circle through the three points.
    double ax = start.x, ay = start.y, bx = middle.x, by = middle.y, cx = end.x, cy = end.y;
    // Twice the cross product that gives the triangle's area, and the divisor of both centre
    // coordinates. It is 0 for points on one line, which have no circle through them. For (0, 0),
    // (5, 5), (10, 0) it is -100 and the centre comes out at (5, 0).
    double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    if (std::fabs(d) < 1e-12) {
        blockerror("Points collinear");
        return wordstep::stop;
    }
    double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    double ux = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
    double uy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
    // The centre as an offset from the start, the form `handonmove` expects of incremental
    // centres.
    ncread.ncr.wordI = static_cast<float>(ux - ax);
    ncread.ncr.wordJ = static_cast<float>(uy - ay);
    // Counter-clockwise when the middle point lies left of the chord start-end.
    double cross = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    // `cross` is positive when the end lies to the left of the line from the start through the
    // middle. For (0, 0), (5, 5), (10, 0) it is -50, so the arc runs clockwise and the mode
    // becomes 2.
    core.ic = static_cast<int16_t>(cross > 0 ? 1 : -1);
    ncread.modals[1] = static_cast<int16_t>(core.ic > 0 ? 3 : 2);
    ncread.ncr.arcflag = 1;
    ncread.ncr.Gcode = ncread.modals[1];
    ncread.ncr.centreform = 1;
    if (!absolute) {
        // The two incremental steps are joined into one displacement from start to end, since a
        // single move is handed on.
        ncread.ncr.wordX = static_cast<float>(end.x - start.x);
        ncread.ncr.wordY = static_cast<float>(end.y - start.y);
    }
    gb.scanended = true;
    handonmove();
    return wordstep::next;
}

// G32 of type 23: the text angle (C), or a D angle with an optional L value and then A and C
// words to the end of the block.
wordstep textangleword(genericcursor& k) {
    const bool conly = holds(k.block.line, "G32C");
    genericnextletter(k);
    if (core.statusflag) return wordstep::stop;
    if (conly) {
        // The angle is read with `noinch`, as inches must not change it. A letter other than C
        // stops the block here.
        if (ncread.ncr.wordletter != "C" || !genericreal(k, true)) return wordstep::stop;
        core.textangle = ncread.ncr.wordreal * core.degree;
        return wordstep::next;
    }
    if (ncread.ncr.wordletter != "D") {
        ncerror("D EXPECTED");
        return wordstep::stop;
    }
    if (!genericreal(k, true)) return wordstep::stop;
    core.textangle = ncread.ncr.wordreal * core.degree;
    // The L, A and C values are read so that the position moves on and bad numbers are reported;
    // none of them is used for the text's angle.
    for (;;) {
        genericnextletter(k);
        if (core.statusflag) return wordstep::stop;
        if (ncread.ncr.endofblock) return wordstep::next;
        const std::string l = ncread.ncr.wordletter;
        if (l != "L" && l != "A" && l != "C") {
            ncerror(msg(96, 19, "Unknown address ") + l);
            return wordstep::stop;
        }
        if (!genericreal(k, true)) return wordstep::stop;
    }
}

wordstep unknowng(int16_t code) {
    blockerror("UNKNOWN G CODE " + strwhole(code));
    return wordstep::stop;
}

wordstep notimplemented(const std::string& text) {
    // The message overwrites the block's text in `core.qntext`. The cursor has its own copy of the
    // line, so positions and searches in `k.block.line` still hold.
    core.qntext = text + msg(96, 7, " Not currently implemented");
    blockerror(core.qntext);
    return wordstep::stop;
}

wordstep genericunitchange(int16_t inch) {
    // `genericreal` looks at this modal for each value, so lengths later in the same block are
    // already read in the new units.
    ncread.modals[6] = inch;
    setncunits();
    if (!gfx.plotsuppress) handoff(ltpen);
    return wordstep::next;
}

wordstep scaling(genericcursor& k) {
    genericnextletter(k);
    if (core.statusflag) return wordstep::stop;
    // Scales are written in hundredths: at a resolution of 1, "P50." gives a factor of 0.5.
    const float base = readerresolution() * 100;
    if (ncread.ncr.wordletter == "P") {
        if (!genericreal(k, true)) return wordstep::stop;
        // A number without a point has already been divided by the resolution, so P must be
        // written with one.
        if (!ncread.ncr.pointseen) {
            blockerror(msg(96, 17, "Decimal point expected"));
            return wordstep::stop;
        }
        ncread.modals[3] = 1;
        ncread.ncr.uniformscale = ncread.ncr.wordreal / base;
        return wordstep::next;
    }
    if (ncread.ncr.wordletter != "X" && ncread.ncr.wordletter != "Y") {
        blockerror(msg(96, 18, "X or Y or P address expected"));
        return wordstep::stop;
    }
    while (ncread.ncr.wordletter == "X" || ncread.ncr.wordletter == "Y") {
        char c = ncread.ncr.wordletter[0];
        if (!genericreal(k, true)) return wordstep::stop;
        float v = std::fabs(ncread.ncr.wordreal);
        // This value divided by `base` is exactly 1, so a scale of zero leaves the axis unscaled
        // instead of flattening the part.
        if (v < core.tolerance) v = 100 * readerresolution();
        // Mode 2 uses both axis factors, and an axis not written here keeps the one it had, which
        // is 1 after a program reset.
        ncread.modals[3] = 2;
        (c == 'X' ? ncread.ncr.scaleX : ncread.ncr.scaleY) = v / base;
        genericnextletter(k);
        if (core.statusflag) return wordstep::stop;
    }
    if (!ncread.ncr.endofblock) genericgiveback(k);
    gb.scanended = true;
    return wordstep::next;
}

wordstep rotation(genericcursor& k) {
    genericnextletter(k);
    if (core.statusflag) return wordstep::stop;
    if (ncread.ncr.wordletter != "A") {
        blockerror("A EXPECTED");
        return wordstep::stop;
    }
    if (!genericreal(k, true)) return wordstep::stop;
    float a = ncread.ncr.wordreal * core.degree;
    // Only the matrix is made here. `handonmove` and `originset` apply it while modal 4 is set.
    ncread.modals[4] = 1;
    core.rotmatrix = {std::cos(a), -std::sin(a), std::sin(a), std::cos(a)};
    gb.scanended = true;
    return wordstep::next;
}

wordstep generickerfside(genericcursor& k, int16_t code) {
    ncread.modals[5] = static_cast<int16_t>(code == 41 ? -1 : 1);
    genericnextletter(k);
    if (core.statusflag) return wordstep::stop;
    const std::string l = ncread.ncr.wordletter;
    // D is taken as the kerf only on controls that read it so. Elsewhere it is given back below
    // and handled as a word of its own.
    const bool dform = l == "D" && (cfg.altsyntax || readsdkerf(settings.currentcontrol));
    if (dform || l == "R" || l == "H") {
        // Here the kerf is given by name and not as a number; its value comes from the "%KERF="
        // line that `genericcommaline` reads.
        if (l == "D" && haspercentjobvalues(settings.currentcontrol) && holds(k.block.line, "%KERF")) return wordstep::endblock;
        if (!genericreal(k)) return wordstep::stop;
        if (l == "D") ncread.ncr.kerfvalue = ncread.ncr.wordreal;
        if (l == "H" && readshkerf(settings.currentcontrol)) {
            ncread.ncr.wordletter = "G";
            ncread.ncr.Gcode = code;
            buildword();
            return wordstep::next;
        }
    } else if (!ncread.ncr.endofblock) {
        genericgiveback(k);
    }
    // Reading ahead has changed the letter, so it is set back to G before the word is built.
    ncread.ncr.wordletter = "G";
    ncread.ncr.Gcode = code;
    buildword();
    return wordstep::next;
}

wordstep originset(genericcursor& k) {
    // As in a move, axes not written count as 0 in incremental mode and keep their last value in
    // absolute mode.
    if (ncread.modals[7] == 0) ncread.ncr.wordX = ncread.ncr.wordY = 0;
    for (;;) {
        genericnextletter(k);
        if (core.statusflag) return wordstep::stop;
        if (ncread.ncr.endofblock) break;
        if (ncread.ncr.wordletter != "X" && ncread.ncr.wordletter != "Y") {
            genericgiveback(k);
            break;
        }
        char c = ncread.ncr.wordletter[0];
        if (!genericreal(k)) return wordstep::stop;
        genericstorecoordinate(c, ncread.ncr.wordreal);
    }
    float tx = ncread.ncr.wordX, ty = ncread.ncr.wordY;
    if (ncread.modals[4]) {
        tx = core.rotmatrix.m11 * ncread.ncr.wordX + core.rotmatrix.m12 * ncread.ncr.wordY;
        ty = core.rotmatrix.m21 * ncread.ncr.wordX + core.rotmatrix.m22 * ncread.ncr.wordY;
    }
    // The origin is chosen so that the pen's present place has the coordinates given: with the pen
    // at (100, 50), X10 Y0 gives an origin of (90, 50), and an absolute X10 Y0 then leads back to
    // (100, 50).
    ncread.ncr.originX = core.penpos.x - tx;
    ncread.ncr.originY = core.penpos.y - ty;
    ncread.modals[14] = 1;
    // Before any motion the pen has no place worth keeping, so when plotting it is put on the new
    // origin.
    if (!gfx.plotsuppress && !ncread.ncr.motionseen) {
        core.penpos = {ncread.ncr.originX, ncread.ncr.originY};
        handoff(ltmovepen);
    }
    return wordstep::next;
}

// G word of the generic reader.
wordstep genericgword(genericcursor& k) {
    genericinteger(k);
    int16_t code = static_cast<int16_t>(ncread.ncr.wordint);
    // Each G11 switches the state between 2 and 1, which pairs the two blocks of a three-point
    // arc; from then on the code is treated as G5.
    if (cfg.threepointarc && code == 11) {
        ncread.ncr.threepointstate = static_cast<int16_t>(ncread.ncr.threepointstate == 2 ? 1 : 2);
        code = 5;
    }
    // A code a table entry gave: the words after it are read now it is known.
    if (k.word() && k.word()->variable) genericreadon(k, 'G', code);
    ncread.ncr.Gcode = code;
    ncread.ncr.checkword = "G";
    checkncword();
    // While a definition is being skipped, G58 gets through and the other codes end the block; a
    // G57 inside it is an error, as definitions do not nest.
    if (!ignoresdefinitions(settings.currentcontrol)) {
        if (ncread.ncr.skipstate && code == 57) {
            blockerror(msg(96, 4, "Illegal nested definition"));
            return wordstep::stop;
        }
        if (ncread.ncr.skipstate && code != 58) return wordstep::endblock;
    }
    // While modal 15 is set, G62 is the one code acted on; it goes to `gcondition`.
    if (ncread.modals[15] && code != 62) return wordstep::endblock;
    // After a code or word that closes the G part, a further G is an error: "G1G41" is refused, as
    // G1 closes it, while "G41G1" passes.
    if (gb.scanended && !cfg.altsyntax) {
        blockerror(msg(95, 4, "G scan ended"));
        return wordstep::endblock;
    }
    const int16_t t = settings.currentcontrol;
    switch (code) {
        case 0:
            ncread.modals[1] = 0;
            gb.motiong = true;
            setmovepen();
            return wordstep::next;
        case 1:
            ncread.modals[1] = 1;
            gb.motiong = true;
            // G1 closes the G part at once, whereas G0, G2 and G3 leave it open until their
            // coordinates have been read.
            gb.scanended = true;
            return wordstep::next;
        case 2:
        case 3:
            ncread.modals[1] = code;
            core.ic = static_cast<int16_t>(code == 2 ? -1 : 1);
            gb.motiong = true;
            return wordstep::next;
        case 4:
            ncread.modals[1] = 4;
            return dwellword(k, false);
        case 5:
            if (!cfg.threepointarc) ncread.ncr.threepointstate = 0;
            return threepoint(k);
        case 7:
            if (refusesg7(t)) return unknowng(code);
            return wordstep::next;
        case 8:
        case 9:
            if (hasnarrowgset(t)) {
                blockerror(msg(96, 5, "Subroutine call.  Not currently supported"));
                return wordstep::stop;
            }
            return wordstep::next;
        case 10:
        case 11:
        case 12:
        // The XY plane, the only plane here: the block's other words are read.
        case 17: return wordstep::next;
        case 13:
            ncwarning("NOT IMPLEMENTED");
            return wordstep::endblock;
        case 20:
            if (hasg20units(t)) return genericunitchange(1);
            return unknowng(code);
        case 21:
        case 22:
        case 23:
        case 24:
            if (hasg20units(t)) return genericunitchange(0);
            return unknowng(code);
        case 27:
        case 28:
            if (hasnarrowgset(t)) return notimplemented("");
            // In absolute mode G27 goes to X zero and G28 to Y zero as a rapid move, and the other
            // axis keeps its last word.
            if (code == 27) ncread.ncr.wordX = 0;
            else ncread.ncr.wordY = 0;
            ncread.modals[1] = 0;
            handonmove();
            return wordstep::next;
        case 32:
            if (readsg32text(t)) return textangleword(k);
            return wordstep::stop;
        case 36:
        case 37:
            if (hasnarrowgset(t)) return unknowng(code);
            ncread.modals[2] = static_cast<int16_t>(code == 36 ? 1 : 0);
            buildword();
            return wordstep::next;
        case 38:
            if (hasnarrowgset(t)) return unknowng(code);
            return scaling(k);
        case 39:
            if (hasnarrowgset(t)) return unknowng(code);
            return rotation(k);
        case 40:
            // Built while modal 5 still holds the side being cancelled; the modal is cleared
            // afterwards.
            buildword();
            ncread.modals[5] = 0;
            if (readsg40d(t)) {
                genericnextletter(k);
                if (ncread.ncr.wordletter == "D") {
                    // The D value is read to move past it and is not kept.
                    if (!genericreal(k)) return wordstep::stop;
                } else if (!ncread.ncr.endofblock) {
                    genericgiveback(k);
                }
            }
            return wordstep::next;
        case 41:
        case 42: return generickerfside(k, code);
        case 43:
            if (hasg43kerf(t)) {
                genericnextletter(k);
                if (ncread.ncr.wordletter == "X") {
                    if (!genericreal(k)) return wordstep::stop;
                    ncread.ncr.kerfvalue = ncread.ncr.wordreal;
                } else if (ncread.ncr.wordletter == "D") {
                    genericinteger(k);
                } else {
                    core.statusflag = 1;
                    return wordstep::endblock;
                }
                return wordstep::next;
            }
            return wordstep::stop;
        case 48: return wordstep::endblock;
        case 50:
            if (hasnarrowgset(t)) return notimplemented(msg(96, 8, "Cancel Head #2"));
            return originset(k);
        case 51:
            if (hasnarrowgset(t)) return notimplemented(msg(96, 9, "Mirror Head #2"));
            ncread.modals[14] = 0;
            ncread.ncr.originX = ncread.ncr.originY = 0;
            return wordstep::next;
        case 53: return acceptsg53(t) ? wordstep::next : wordstep::stop;
        case 54: return cfg.altsyntax ? wordstep::next : unknowng(code);
        case 55:
        case 56:
        case 57:
        case 58:
        case 59:
        case 60:
        case 61:
        case 62:
            // The same two tests as in `genericscanaftergcode`. Where neither holds, the scan has
            // laid out the words in the form these functions take.
            if (stopsatvariables(t)) return wordstep::stop;
            if (refusesvariables(t)) return unknowng(code);
            if (code == 55) return gassign(k);
            if (code == 56) return gcalculate(k);
            if (code == 57) return gdefine(k);
            if (code == 58) return gendsub();
            if (code == 59) return gcall(k);
            return gcondition(k, code);
        case 63: return wordstep::next;
        case 64: return acceptsg64(t) ? wordstep::next : wordstep::stop;
        case 70:
        case 71:
            if (refusesg70units(t)) return unknowng(code);
            return genericunitchange(static_cast<int16_t>(code == 70 ? 1 : 0));
        case 81:
        case 82:
        case 83:
            if (endsatcycles(t) || (endsatdrillcycles(t) && code != 81)) return wordstep::endblock;
            if (readsg82letters(t) && code == 82) {
                // Takes values for the letters A to G until another letter or the end. Each is
                // checked through `checkncword` under its own letter, with its fraction cut off:
                // 2.7 is checked as 2.
                for (;;) {
                    genericnextletter(k);
                    if (core.statusflag) return wordstep::stop;
                    if (ncread.ncr.endofblock) return wordstep::next;
                    if (ncread.ncr.wordletter.size() != 1 || ncread.ncr.wordletter[0] < 'A' || ncread.ncr.wordletter[0] > 'G') {
                        genericgiveback(k);
                        return wordstep::next;
                    }
                    std::string letter = ncread.ncr.wordletter;
                    if (!genericreal(k)) return wordstep::stop;
                    ncread.ncr.checkword = letter;
                    ncread.ncr.wordint = static_cast<int32_t>(ncread.ncr.wordreal);
                    checkncword();
                }
            }
            return wordstep::stop;
        case 84:
        case 85: return endsatdrillcycles(t) ? wordstep::endblock : wordstep::stop;
        case 90:
        case 91:
            // Under `altsyntax` these codes are passed over and modal 7 stays as it is.
            if (cfg.altsyntax) return wordstep::next;
            ncread.modals[7] = static_cast<int16_t>(code == 90 ? 1 : 0);
            return wordstep::next;
        case 92:
        case 94:
        case 95:
            if (cfg.altsyntax) return wordstep::next;
            if (hasnarrowgset(t) && code != 92) return unknowng(code);
            ncread.modals[16] = static_cast<int16_t>(code == 95 ? 1 : 0);
            gb.scanended = true;
            return wordstep::next;
        case 93: return cfg.altsyntax ? wordstep::next : unknowng(code);
        case 98:
            if (hasnarrowgset(t)) return notimplemented(msg(96, 10, "Abolute coordinate reset"));
            return cfg.altsyntax ? wordstep::next : wordstep::stop;
        case 116: return acceptsheadgcodes(t) ? wordstep::next : wordstep::stop;
        case 120:
        case 121:
        case 190: return skipsg120(t) ? wordstep::endblock : unknowng(code);
        case 141:
        case 162: return acceptsheadgcodes(t) ? wordstep::next : wordstep::stop;
        default: return unknowng(code);
    }
}

// M word "checked": legal when the control file uses it.
wordstep checkedm(int16_t m) {
    // The range is tested before the table is looked up, so a negative or large code is reported
    // as illegal and does not index past the end.
    if (m >= 0 && m < static_cast<int16_t>(nc.mcodeused.size()) && nc.mcodeused[static_cast<size_t>(m)]) return wordstep::next;
    blockerror(msg(95, 9, "Illegal M ") + strwhole(m));
    return wordstep::stop;
}
wordstep acceptedm() {
    ncread.ncr.blockendflag = 0;
    ncread.ncr.wordletter = "M";
    if (ncread.ncr.translating) buildfromread(3);
    return wordstep::next;
}

// Selects the first process whose code holds `code` (and no "D" when asked).
void selectbycode(const char* code, bool nod) {
    // Takes the first process whose text contains `code` at any place. If there is none, the
    // selection stays as it was and nothing is handed over.
    for (int p = 1; processexists(p); ++p) {
        const std::string& c = eventtext(p, 1);
        if (holds(c, code) && (!nod || !holds(c, "D"))) {
            ncread.ncr.selprocess = static_cast<int16_t>(p);
            takeread(&readhandover::process, ncread.ncr.selprocess);
            return;
        }
    }
}

wordstep genericmword(genericcursor& k) {
    genericinteger(k);
    const int16_t m = static_cast<int16_t>(ncread.ncr.wordint);
    if (k.word() && k.word()->variable) genericreadon(k, 'M', m);
    ncread.ncr.mword = m;
    ncread.ncr.checkword = "M";
    checkncword();
    const int16_t t = settings.currentcontrol;
    // Every path in this branch returns, so the rules further down do not apply to controls with
    // the narrow G set.
    if (hasnarrowgset(t)) {
        switch (m) {
            case 0:
            case 1:
                if (!gfx.plotsuppress && nctools.showpierce) {
                    gfx.markerkind = 9;
                    gio(21);
                    ++ncread.ncr.stopcount;
                }
                return acceptedm();
            case 2: ncread.ncr.programend = 1; return acceptedm();
            case 32: case 34: case 35: case 37: case 38: case 70: case 71: case 79: case 80: case 81: case 82:
                // The tool number's letter may be any, as the scan reads a one-digit number after
                // these codes whatever stands before it. If nothing follows, the tool is 0.
                genericnextletter(k);
                genericinteger(k);
                takeread(&readhandover::tool, static_cast<int16_t>(ncread.ncr.wordint));
                ncread.ncr.checkword = "T";
                checkncword();
                return wordstep::next;
            case 40:
            case 41: return wordstep::next;
            default:
                if ((m == 3) || (m >= 5 && m <= 9) || (m >= 13 && m <= 23) || (m >= 26 && m <= 30) || m == 33 ||
                    (m >= 48 && m <= 51) || (m >= 75 && m <= 78) || m == 90)
                    return acceptedm();
                // Here codes from 270 up are accepted unchecked and those below must be in the
                // control file's table; for the other controls, 270 and up is the range that is
                // checked.
                if (m < 270) return checkedm(m);
                return acceptedm();
        }
    }
    if (stopclearsend(t) && m >= 0 && m <= 2) {
        ncread.ncr.programend = 0;
        if (!checksstopcodes(t)) return acceptedm();
    }
    // Tested before the switch, so a code set up for the head takes precedence over a fixed
    // meaning of the same number. A setting of 0 or less means there is none.
    if (headupM() > 0 && m == headupM()) {
        ncread.modals[29] = 1;
        return acceptedm();
    }
    if (headdownM() > 0 && m == headdownM()) {
        ncread.modals[29] = 0;
        return acceptedm();
    }
    switch (m) {
        case 0:
        case 19: return checkedm(m);
        case 1: return cfg.altsyntax ? wordstep::next : checkedm(m);
        case 2: ncread.ncr.programend = 0; return acceptedm();
        case 3: case 9: case 10: case 12: return acceptedm();
        case 11:
            // Draws the text an earlier line left in `storedtext`, at the angle kept with the last
            // "CA=" word. Without a stored text the code is simply accepted.
            if (markstextbylaser(t) && !ncread.ncr.storedtext.empty()) {
                core.enttext = ncread.ncr.storedtext;
                core.textheight = 23.0f;
                core.textangle = ncread.ncr.storedangle;
                gio(17);
                if (!gfx.plotsuppress) gio(34);
            }
            return acceptedm();
        case 4:
        case 13: return acceptsm4m13(t) ? acceptedm() : checkedm(m);
        case 15: return acceptsm15(t) ? wordstep::next : checkedm(m);
        case 16: return acceptedm();
        case 20:
            if (hasnomirrorm(t)) return acceptedm();
            ncread.modals[10] = ncread.modals[11] = ncread.modals[12] = 0;
            return acceptedm();
        case 21:
            if (hasnomirrorm(t) || hasplainmirror(t)) return acceptedm();
            // Modal 10 switches mirroring on in `handonmove`, and 11 picks X as the mirrored
            // coordinate. M20 clears all three mirror modals.
            ncread.modals[10] = ncread.modals[11] = 1;
            return acceptedm();
        case 22:
            if (hasnomirrorm(t)) return acceptedm();
            ncread.modals[12] = 1;
            return acceptedm();
        case 30:
            if (readsm30on(t)) return wordstep::next;
            // The process changes only when M30 closes the block and the selected one is of class
            // 0. The second argument passes over processes whose text also holds a "D".
            if (selectsbym30(t) && ncread.ncr.endofblock && processclassof(ncread.ncr.selprocess) == 0) selectbycode("M30", true);
            return acceptedm();
        case 32: case 33: case 35: return acceptedm();
        case 34: return readsm34on(t) ? wordstep::next : acceptedm();
        case 60: case 61: case 62: case 63: case 64: case 65:
            if (m == 61 || m == 65 || (m == 60 && readsm60on(t)) || (m == 64 && hasheadmcodes(t))) return wordstep::next;
            return acceptsm60codes(t) ? acceptedm() : checkedm(m);
        case 67: case 68: case 69:
            if (hasmkerf(t)) {
                // The same values as for the G codes: M67 acts as G41 with -1, M68 as G40 with 0
                // and M69 as G42 with 1.
                ncread.modals[5] = static_cast<int16_t>(m == 67 ? -1 : (m == 68 ? 0 : 1));
                ncread.ncr.wordletter = "M";
                buildword();
                return wordstep::next;
            }
            return acceptedm();
        case 75: case 76: case 90: return readsm75on(t) ? wordstep::next : acceptedm();
        case 81: case 82: case 83:
            return (readsm81on(t) || (m == 83 && cfg.altsyntax)) ? wordstep::next : acceptedm();
        case 93: case 94: case 190: return hasheadmcodes(t) ? wordstep::next : acceptedm();
        case 100: return cfg.altsyntax ? wordstep::next : acceptedm();
        case 92:
            if (readsm92tilt(t)) {
                genericnextletter(k);
                if (ncread.ncr.wordletter != std::string(1, tiltletter())) {
                    core.statusflag = 1;
                    return wordstep::endblock;
                }
                return tiltword(k);
            }
            return cfg.altsyntax ? checkedm(m) : acceptedm();
        default: break;
    }
    // The ranges from here on see only codes the switch left over, so the exceptions above come
    // before them. M14, for one, has no case and is accepted by the second range.
    if (m >= 50 && m <= 57) return acceptedm();
    if (m >= 0 && m < 27) return acceptedm();
    if (markstextbym77(t) && (m == 77 || m == 78 || m == 79)) {
        // M77 hands off the stored text. M79 also sets the text height to 0.
        if (m == 77 && !ncread.ncr.storedtext.empty()) {
            core.enttext = ncread.ncr.storedtext;
            handoff(lttext);
        }
        if (m == 79) core.textheight = 0;
        return acceptedm();
    }
    if (cfg.altsyntax) return m == 84 ? wordstep::next : checkedm(m);
    if (m >= 270) return checkedm(m);
    if (acceptsallm(t)) return acceptedm();
    return checkedm(m);
}

// ---- The words by letter ---------------------------------------------------------------------
// A letter's word is handled at one of three places of the word's order of precedence: before
// the tilt word of a bevel G1 block (the early row), after the skip of conditions and
// definitions (the middle row), or after the head's rotation and tilt words (the late row). A
// row declines (returns false) where its letter means nothing there.
using genericwordhandler = bool (*)(genericcursor&, wordstep&);
// A null place means that the letter has nothing to do at that point. A handler that returns true
// must have set the step, as `genericword` returns it at once.
struct genericletterrow {
    genericwordhandler early = nullptr, middle = nullptr, late = nullptr;
};

bool genericparenword(genericcursor& k, wordstep& s) {
    if (!callsinparentheses(settings.currentcontrol)) return false;
    const ncword* w = k.word();
    std::string inside = w ? w->text : std::string();
    if (holds(inside, "CALL")) {
        // Cuts off the word CALL: "CALL123" is checked as "123". The block ends here whether or
        // not a call was found.
        if (inside.size() > 4) inside = inside.substr(4);
        ncread.ncr.checkword = inside;
        checkncword();
    }
    s = wordstep::endblock;
    return true;
}
bool genericgletter(genericcursor& k, wordstep& s) {
    s = genericgword(k);
    return true;
}
bool genericlcall(genericcursor& k, wordstep& s) {
    if (!readslcalls(settings.currentcontrol)) return false;
    genericinteger(k);
    ncread.ncr.checkword = "L";
    checkncword();
    // The check has dealt with the call, so nothing after it in the block is read.
    s = wordstep::stop;
    return true;
}
bool genericrapidtilt(genericcursor& k, wordstep& s) {
    // Declines when the last G code was not 0, and the A then goes on to the bevel and head tests
    // and at last to `genericaltilt`.
    if (!readsrapidtilt(settings.currentcontrol) || ncread.ncr.Gcode != 0) return false;
    s = checkedtiltword(k);
    return true;
}
bool genericcoordinate(genericcursor& k, wordstep& s) {
    s = motionwords(k);
    return true;
}
bool genericcentre(genericcursor& k, wordstep& s) {
    // Centre words mean something only in arc mode; outside it they are an address error and the
    // block stops.
    s = ncread.modals[1] == 2 || ncread.modals[1] == 3 ? motionwords(k) : genericaddressfault(2);
    return true;
}
bool genericinvalid(genericcursor&, wordstep& s) {
    s = genericaddressfault(1);
    return true;
}
bool genericunexpected(genericcursor&, wordstep& s) {
    s = genericaddressfault(2);
    return true;
}
bool genericfeed(genericcursor& k, wordstep& s) {
    // Set before the value is read, so a bad number leaves the block stopped without a further
    // assignment.
    s = wordstep::stop;
    if (!genericreal(k)) return true;
    takeread(&readhandover::feed, ncread.ncr.wordreal);
    ncread.ncr.wordletter = "F";
    buildword();
    // The feed closes the G part of the block, as coordinates do.
    gb.scanended = true;
    s = wordstep::next;
    return true;
}
bool generictool(genericcursor& k, wordstep& s) {
    const int16_t t = settings.currentcontrol;
    s = wordstep::next;
    // The D behind the tool is read and dropped; another letter is given back.
    if (readstd(t)) {
        genericinteger(k);
        takeread(&readhandover::tool, static_cast<int16_t>(ncread.ncr.wordint));
        genericnextletter(k);
        if (ncread.ncr.wordletter == "D") genericinteger(k);
        else if (!ncread.ncr.endofblock) genericgiveback(k);
        return true;
    }
    if (cfg.altsyntax) {
        genericnextletter(k);
        if (ncread.ncr.wordletter == "R" && !genericreal(k)) s = wordstep::stop;
        return true;
    }
    genericinteger(k);
    const int16_t tool = static_cast<int16_t>(ncread.ncr.wordint);
    takeread(&readhandover::tool, tool);
    ncread.ncr.checkword = "T";
    checkncword();
    // When a nested part is translated, T0 ends the block on these controls before the tool word
    // is built.
    if (endsatt0(t) && ncread.ncr.nestpartmode && ncread.ncr.translating && tool == 0) {
        s = wordstep::endblock;
        return true;
    }
    ncread.ncr.wordletter = "T";
    buildword();
    return true;
}
bool genericspeed(genericcursor& k, wordstep& s) {
    if (!readssword(settings.currentcontrol)) {
        s = genericaddressfault(1);
        return true;
    }
    genericinteger(k);
    s = wordstep::next;
    return true;
}
bool genericmletter(genericcursor& k, wordstep& s) {
    s = genericmword(k);
    return true;
}
bool genericaltr(genericcursor& k, wordstep& s) {
    if (!cfg.altsyntax) return false;
    genericinteger(k);
    s = wordstep::next;
    return true;
}
bool generictextangle(genericcursor& k, wordstep& s) {
    if (!hastextangleca(settings.currentcontrol) || !(holds(k.block.line, "CA=") || holds(k.block.line, "Ca="))) return false;
    s = wordstep::stop;
    if (!genericreal(k, true)) return true;
    // Kept twice: `textangle` for a text drawn now, and `storedangle` for one that M11 draws
    // later.
    core.textangle = ncread.ncr.storedangle = ncread.ncr.wordreal * core.degree;
    s = wordstep::next;
    return true;
}
bool genericaltilt(genericcursor& k, wordstep& s) {
    s = hasaltilt(settings.currentcontrol) ? tiltword(k) : genericaddressfault(2);
    return true;
}
bool genericpercent(genericcursor&, wordstep& s) {
    s = percentendsblock(settings.currentcontrol) || ncread.modals[17] || cfg.altsyntax ? wordstep::endblock : wordstep::next;
    return true;
}
bool generictorchheight(genericcursor& k, wordstep& s) {
    if (!readsztorch(settings.currentcontrol) && !cfg.threepointarc) return false;
    s = wordstep::stop;
    if (!genericreal(k)) return true;
    ncread.ncr.penZ = ncread.ncr.wordreal;
    // The height decides between travel and cut: above 1, as in Z5, the mode becomes rapid with
    // process 0, and at 1 or lower, as in Z0.5, it becomes a straight cut with the selected
    // process.
    if (ncread.ncr.wordreal > 1.0f) {
        ncread.modals[1] = 0;
        takeread(&readhandover::process, 0);
    } else {
        ncread.modals[1] = 1;
        takeread(&readhandover::process, ncread.ncr.selprocess);
    }
    s = wordstep::next;
    return true;
}
bool genericdprocess(genericcursor& k, wordstep& s) {
    if (!hasdprocess(settings.currentcontrol)) return false;
    s = wordstep::stop;
    if (!genericreal(k)) return true;
    // Looks for a process with a "D" only when the present one is of class 0 and has none, so a
    // choice that already fits is kept.
    if (processclassof(ncread.ncr.selprocess) == 0 && !holds(eventtext(ncread.ncr.selprocess, 1), "D")) selectbycode("D", false);
    s = wordstep::next;
    return true;
}

constexpr lettertable<genericletterrow> genericletters = [] {
    // Each letter has one row here, and a letter with no row has three null places and ends as an
    // address error in `genericword`. A letter added here also needs a fitting value reader in
    // `genericvaluereaders`.
    lettertable<genericletterrow> t;
    t.set("(", {genericparenword, nullptr, nullptr});
    t.set("G", {genericgletter, nullptr, nullptr});
    t.set("L", {genericlcall, nullptr, nullptr});
    t.set("A", {genericrapidtilt, nullptr, genericaltilt});
    t.set("XY", {nullptr, genericcoordinate, nullptr});
    t.set("IJ", {nullptr, genericcentre, nullptr});
    t.set("K", {nullptr, genericinvalid, nullptr});
    t.set("F", {nullptr, genericfeed, nullptr});
    t.set("T", {nullptr, generictool, nullptr});
    t.set("S", {nullptr, genericspeed, nullptr});
    t.set("M", {nullptr, genericmletter, nullptr});
    t.set("R", {nullptr, genericaltr, genericunexpected});
    t.set("C", {nullptr, generictextangle, genericunexpected});
    t.set("HPUVW", {nullptr, nullptr, genericunexpected});
    t.set("%", {nullptr, nullptr, genericpercent});
    t.set("Z", {nullptr, nullptr, generictorchheight});
    t.set("D", {nullptr, nullptr, genericdprocess});
    return t;
}();

// The head's letters are the builder's, so they are no row of the table: the tilt of a bevel
// G1 block, and the rotation and tilt words while the heads are on.
bool genericbevelg1tilt(genericcursor& k, char c, wordstep& s) {
    // Goes by the last G code carried out, not by the motion modal.
    if (c != tiltletter() || !bevelgeneric() || ncread.ncr.Gcode != 1) return false;
    // The tilt from before this word is kept first, as `tiltword` overwrites it.
    ncread.ncr.lasttilt = ncread.ncr.tiltangle;
    s = tiltword(k);
    if (s == wordstep::next && bevelpen(true)) setmovepen();
    core.statusflag = 0;
    // With no X or Y in the line the tilt takes place on the spot, so it is handed off as a point
    // and counts as reached.
    if (s == wordstep::next && !holds(k.block.line, "X") && !holds(k.block.line, "Y")) {
        handoff(ltpoint);
        ncread.ncr.lasttilt = ncread.ncr.tiltangle;
    }
    return true;
}
bool genericheadwords(genericcursor& k, char c, wordstep& s) {
    if (!bevelheadson()) return false;
    // The rotation is tested first and so wins if the builder uses one letter for both.
    if (c == rotaryletter()) s = rotationword(k);
    else if (c == tiltletter()) s = tiltword(k);
    else return false;
    return true;
}

// One word after its letter.
wordstep genericword(genericcursor& k) {
    const std::string& l = ncread.ncr.wordletter;
    // Copied because the handlers change `wordletter` while they read on. An empty letter gives 0,
    // whose row is empty.
    const char c = l.size() == 1 ? l[0] : '\0';
    if (skipsdefinitionblocks(settings.currentcontrol) && ncread.ncr.skipstate == 1) return wordstep::endblock;
    const genericletterrow row = genericletters[static_cast<unsigned char>(c)];
    wordstep s = wordstep::next;
    // The early row comes before the skip test, because G58 and G62 have to be acted on while
    // blocks are being skipped.
    if (row.early && row.early(k, s)) return s;
    if (genericbevelg1tilt(k, c, s)) return s;
    // While a definition or a false condition is skipped, any word that gets this far ends the
    // block.
    if (ncread.modals[15] || ncread.ncr.skipstate) return wordstep::endblock;
    if (row.middle && row.middle(k, s)) return s;
    if (genericheadwords(k, c, s)) return s;
    if (row.late && row.late(k, s)) return s;
    return genericaddressfault(0);
}

// A text carried in the block.
void blocktext() {
    if (markstextbylaser(settings.currentcontrol)) {
        std::size_t a = core.qntext.find('"');
        if (a == std::string::npos) return;
        std::size_t b = core.qntext.find('"', a + 1);
        if (b == std::string::npos) return;
        ncread.ncr.storedtext = core.qntext.substr(a + 1, b - a - 1);
        // When the closing quote is the last character nothing is left to read, and the end mark
        // keeps the word loop from starting on the text.
        if (b + 1 == core.qntext.size()) ncread.ncr.endofblock = 1;
        return;
    }
    const bool atlas = uppertext(settings.controllername) == "ATLAS";
    std::size_t a = atlas ? core.qntext.find("L\"") : core.qntext.find("L\"^[L1:");
    if (a == std::string::npos) return;
    // Steps over the opening mark, two characters for L and the quote or seven for the longer
    // form, so that L"ABC" gives ABC. The search for the end starts from there, as otherwise the
    // opening quote itself would be found.
    a += atlas ? 2 : 7;
    std::size_t b = atlas ? core.qntext.find('"', a) : core.qntext.find("^J^J\"", a);
    if (b == std::string::npos) return;
    ncread.ncr.storedtext = core.qntext.substr(a, b - a);
    core.textheight = 32.0f;
    if (atlas) ncread.ncr.endofblock = 1;
}

// Type 19 lines before the words: parameter lines, brace comments, keyword lines. True when
// the block is done.
bool genericcommaline() {
    if (holds(core.qntext, "%") && holds(core.qntext, "=")) {
        if (ncread.ncr.translating) buildfromread(2);
        std::size_t k = core.qntext.find("%KERF=");
        if (k == std::string::npos) return true;
        // Puts the scan position behind the six characters of "%KERF=", where `greal` reads the
        // value from the line. The result false then lets the block be read on from the place the
        // number ended.
        ncread.ncr.instrpos = static_cast<int16_t>(k + 6);
        if (greal()) ncread.ncr.kerfvalue = ncread.ncr.wordreal;
        return false;
    }
    // Inside a comment, a line with a closing brace ends it and is dropped as a whole; other lines
    // are passed to the header reader, unless they try to open a second comment.
    if (ncread.ncr.bracecomment) {
        if (holds(core.qntext, "}")) ncread.ncr.bracecomment = 0;
        else if (holds(core.qntext, "{")) ncerror(msg(96, 14, "Comment already active"));
        else readncheader();
        return true;
    }
    if (holds(core.qntext, "{")) {
        // The line is dropped in any case. Without a closing brace on it, the comment goes on into
        // the next lines.
        if (!holds(core.qntext, "}")) ncread.ncr.bracecomment = 1;
        return true;
    }
    if (!core.qntext.empty() && core.qntext[0] == '(') return true;
    // A parenthesis anywhere makes the whole line a remark, unless the line also holds "RAD".
    if (holds(core.qntext, "(") && !holds(core.qntext, "RAD")) return true;
    return gsubkeywords();
}

void genericprogramreset() {
    takeread(&readhandover::process, 0);
    ncread.ncr.selprocess = 0;
    core.rotmatrix = matrix2{};
    ncread.ncr.matrixrotation = 0;
    setncunits();
    // Every definition goes: a label left from an earlier program must not be jumped to.
    ncread.ncr.sublines.fill(0);
    ncread.ncr.progno = 0;
    ncread.ncr.programend = 0;
    ncread.ncr.subdepth = 0;
    ncread.ncr.substacklimit = 5;
    // Modals are numbered from 1, so the loop includes `modalcount` itself.
    for (int i = 1; i <= modalcount; ++i) ncread.modals[i] = 0;
    ncread.ncr.cursub = ncread.ncr.repeatcount = 0;
    ncread.ncr.skipstate = 0;
    ncread.ncr.NL = 0;
    ncread.ncr.uniformscale = ncread.ncr.scaleX = ncread.ncr.scaleY = 1;
    // The defaults must come after the modals are cleared. `alwaysabsolute` comes last, so it
    // overrides a control that starts in incremental mode.
    if (startsincremental(settings.currentcontrol)) ncread.modals[7] = 0;
    if (startsabsoluteinch(settings.currentcontrol)) ncread.modals[7] = ncread.modals[6] = 1;
    ncread.ncr.subcount = 0;
    ncread.ncr.rotangle = 0;
    if (alwaysabsolute()) ncread.modals[7] = 1;
}

// Carries the words of a block out in order.
void executegenericwords(genericcursor& k) {
    const int16_t t = settings.currentcontrol;
    // The block's start: a program number after "%", the sequence number.
    if (ncread.ncr.instrpos == 0 && cfg.altsyntax && !k.block.line.empty() && k.block.line[0] == '%') {
        // The scan has put the program number in the first word; taking it here, before the loop,
        // keeps "%" from being handled as an ordinary word.
        k.taken = k.next < k.block.words.size() ? k.next++ : std::string::npos;
        genericinteger(k);
    } else if (skipsprogramnames(t) && !k.block.line.empty() && k.block.line[0] == '%') {
        ncread.ncr.instrpos = 1;
    }
    // Accepted as a sequence number only when it stands exactly at the reading position; an N
    // further on goes through the loop like any other letter.
    if (k.next < k.block.words.size() && k.block.words[k.next].letter == 'N' && k.block.words[k.next].at == ncread.ncr.instrpos) {
        if (!ncread.ncr.endofblock) {
            k.taken = k.next++;
            genericinteger(k);
        } else {
            ++k.next;
        }
    }
    while (!ncread.ncr.endofblock && !core.statusflag && !ncread.ncr.programend) {
        if (ncread.ncr.translating) takeread(&readhandover::movekind, 0);
        genericnextletter(k);
        if (ncread.ncr.endofblock) break;
        if (core.statusflag) break;
        wordstep s = genericword(k);
        // `endblock` leaves at once, without the deferred move or the checks below; `stop` goes on
        // to them.
        if (s == wordstep::endblock) return;
        if (s == wordstep::stop) break;
        if (ncread.ncr.programend && ncread.ncr.jumpline) return;
    }
    // The deferred bevel move goes on at the end of the block, a trailing comment included.
    if (gb.beveldeferred && !core.statusflag) {
        // Cleared before the move, so that it is made once. By now the rotation and tilt of the
        // block are in `ncread.ncr`.
        gb.beveldeferred = false;
        handonmove();
    }
    if (core.statusflag || ncread.ncr.endofblock || ncread.ncr.skipstate || ncread.modals[15]) {
        // A block with a motion code but no move still hands off the pen, so that the change from
        // travel to cut or back is not lost.
        if (!core.statusflag && gb.motiong && !gb.moved) handoff(ltpen);
        return;
    }
    // Reached when a word stopped the block without setting the error flag. If text is left on the
    // line, that is the error, and the position moves one on to mark the first character not used.
    if (ncread.ncr.instrpos < ncread.ncr.blocklen) {
        ncread.ncr.instrpos = static_cast<int16_t>(ncread.ncr.instrpos + 1);
        ncerror(msg(96, 11, "Unexpected characters after end"));
        return;
    }
    if (gb.motiong && !gb.moved) handoff(ltpen);
}

}  // namespace

void executegenericblock(const ncblock& block) {
    // A copy, because carrying out may replace words when a table entry gives a code, and the
    // caller's block has to stay as scanned.
    ncblock words = block;
    genericcursor k{words};
    executegenericwords(k);
}

namespace {

void genericinterpretblock() {
    if (pointlikeprocess(nc.currentprocess)) takeread(&readhandover::process, 0);
    // Everything that belongs to one block starts fresh here, while modals, coordinates and angles
    // carry over from block to block.
    ncread.ncr.instrpos = 0;
    core.statusflag = 0;
    ncread.ncr.endofblock = 0;
    ncread.ncr.arcflag = 0;
    ncread.ncr.pointseen = 0;
    ncread.ncr.mword = 0;
    ncread.ncr.maxdigits = 0;
    core.ic = 0;
    takeread(&readhandover::movekind, 0);
    uis.strreg2.clear();
    core.preg = {};
    core.qreg = {};
    ncread.ncr.wordletter.clear();
    ncread.ncr.centreform = 0;
    ncread.ncr.g59callvalue = 0;
    ncread.ncr.blockrotation = 0;
    gb = genericblock{};
    const int16_t t = settings.currentcontrol;
    if (hasvlines(t) && holds(core.qntext, "V.E.")) {
        if (holds(core.qntext, "V.E.TEXT1 =") || holds(core.qntext, "V.E.TEXT2 =")) blocktext();
        return;
    }
    if (hasvlines(t) && holds(core.qntext, "V.G")) return;
    if (keepsblockcopy(t)) ncread.ncr.blockcopy = core.qntext;
    // Stops the block by the flag alone, with no message from here.
    if (core.qntext.size() > static_cast<std::size_t>(ncblocklimit)) {
        core.statusflag = 1;
        return;
    }
    if (core.qntext.empty()) return;
    // Controls with numbers below 41 take 64 characters. A longer line is reported and cut, and
    // with the flag cleared its first 64 characters are still read. Lines that hold an opening
    // brace are left whole.
    if (core.qntext.size() > 64 && t < 41 && !holds(core.qntext, "{")) {
        ncread.ncr.blocklen = static_cast<int16_t>(core.qntext.size());
        ncerror(msg(96, 2, "Length > 64"));
        core.qntext.resize(64);
        core.statusflag = 0;
    }
    ncread.ncr.blocklen = static_cast<int16_t>(core.qntext.size());
    if (ncread.ncr.NL == 1 && ncread.ncr.gototarget) ncread.ncr.skipstate = 1;
    if (hascommalines(t) && genericcommaline()) return;
    // The header, program name and text tests come before the blanks are removed, so they see the
    // line as written, with the blanks inside a quoted text.
    if (!readsnoheader(t)) readncheader();
    if (skipsprogramnames(t) && (holds(core.qntext, "MPF") || holds(core.qntext, "SPF") || holds(core.qntext, "CLF"))) return;
    if (readsblocktext(t)) blocktext();
    // From here on, positions count characters of the line without its blanks, and the length has
    // to be taken again to match.
    core.qntext.erase(std::remove(core.qntext.begin(), core.qntext.end(), ' '), core.qntext.end());
    ncread.ncr.blocklen = static_cast<int16_t>(core.qntext.size());
    // The line's words are read first, then carried out.
    ncblocklease room(ncread.blockroom);
    // The position is 0 except after a "%KERF=" value, where the scan starts behind the number.
    readgenericblock(room.block(), core.qntext, genericmodesnow(), ncread.ncr.instrpos);
    genericcursor k{room.block()};
    executegenericwords(k);
}

}  // namespace

// From here on come the readers that work character by character on the current line;
// `genericcommaline` uses them for a value it needs before the line is scanned.
void gchar() { readblockchar(nullptr); }
void gstepback() { stepbackchar(); }

int16_t gdesignator(bool& wtable) {
    gchar();
    if (ncread.ncr.endofblock) {
        ncerror(msg(96, 15, "incomplete"));
        return 0;
    }
    // Returns 0 after a message, which no entry can be, as V0 is already entry 1.
    if (ncread.ncr.curchar != 'V' && ncread.ncr.curchar != 'W') {
        ncerror(msg(96, 16, "incomplete address"));
        return 0;
    }
    wtable = ncread.ncr.curchar == 'W';
    int n = 0, digits = 0;
    while (digits < 2) {
        gchar();
        if (ncread.ncr.endofblock) break;
        if (!std::isdigit(ncread.ncr.curchar)) {
            gstepback();
            break;
        }
        n = n * 10 + (ncread.ncr.curchar - '0');
        ++digits;
    }
    // Must count as `genericscandesignator` does, or the same entry would mean different variables
    // in the two ways of reading.
    return static_cast<int16_t>(n + 1);
}

namespace {
float variablevalue(bool wtable, int16_t entry) {
    // There is no limit on the index here; `greal` brings the entry down to 20 before the call.
    if (wtable) return ncread.ncr.wvariables[static_cast<size_t>(entry)];
    return ncread.ncr.cmvariables[static_cast<size_t>(entry)];
}
}  // namespace

bool greal(bool noinch) {
    // Does in one pass what `genericscanreal` and `genericreal` do in two. The limits, messages
    // and scaling of the two ways have to stay the same, or a value would depend on how its line
    // was read.
    ncread.ncr.digitcount = 0;
    ncread.ncr.pointseen = 0;
    ncread.ncr.digitseen = 0;
    ncread.ncr.numbersign = 1;
    ncread.ncr.wordreal = 0;
    char text[48];
    int len = 0;
    bool sign = false, variable = false, toolong = false;
    double value = 0;
    for (;;) {
        gchar();
        if (ncread.ncr.endofblock) break;
        const int c = ncread.ncr.curchar;
        if (std::isdigit(c)) {
            // Digits past the buffer only matter before the point: a long fraction is cut.
            if (len < 40) text[len++] = static_cast<char>(c);
            else if (!ncread.ncr.pointseen) toolong = true;
            ncread.ncr.digitseen = 1;
            ++ncread.ncr.digitcount;
            continue;
        }
        if (c == '.') {
            if (ncread.ncr.pointseen) {
                ncerror(msg(95, 11, "second ."));
                return false;
            }
            ncread.ncr.pointseen = 1;
            if (len < 40) text[len++] = '.';
            continue;
        }
        if (!ncread.ncr.digitseen && !ncread.ncr.pointseen) {
            if ((c == '+' || c == '-') && !sign) {
                sign = true;
                if (c == '-') {
                    ncread.ncr.numbersign = -1;
                    text[len++] = '-';
                }
                continue;
            }
            if (c == 'V' || c == 'W') {
                gstepback();
                bool w = false;
                int16_t e = gdesignator(w);
                // The message is already out, so only the failure is passed on.
                if (e == 0) return false;
                if (e > 20) e = 20;
                value = variablevalue(w, e) / readerresolution();
                variable = true;
                break;
            }
            ncerror(msg(95, 12, "number expected"));
            return false;
        }
        gstepback();
        break;
    }
    if (!variable) {
        if (!ncread.ncr.digitseen) {
            ncerror(msg(95, 12, "number expected"));
            return false;
        }
        value = val(std::string_view(text, static_cast<std::size_t>(len)));
        // A number no machine can hold never reaches the moves.
        if (toolong || !std::isfinite(value) || std::fabs(value) > 1e11) {
            ncerror("Number out of range");
            return false;
        }
        if (!ncread.ncr.pointseen) value /= readerresolution();
    }
    // The text already holds the minus, so a negative number is left as it is; the sign takes
    // effect here on a positive table entry.
    if (value > 0) value *= ncread.ncr.numbersign;
    if (ncread.modals[6] && !noinch) value *= settings.inchfactor;
    ncread.ncr.wordreal = static_cast<float>(value);
    return true;
}

namespace {

// What the common driver `runinterp` needs of this dialect: the function that interprets a block,
// a place left null, the program reset, and the text for an `inf` value.
const interpentry genericentry = {genericinterpretblock, nullptr, genericprogramreset,
                                  [](int16_t inf) { return msg(96, 1, "interp. INF=") + strwhole(inf); }};

}  // namespace

void interpgeneric(int16_t inf) { runinterp(genericentry, inf); }

}  // namespace cnc
