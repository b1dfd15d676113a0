/*
 * Carries out one block of Fanuc-style NC text from core.qntext. The block is stripped of blanks
 * and split into words in ncread.fanuc. fanucword then walks those words, and a table picks a
 * handler by letter. Handlers read their value with fanucwhole or fanuclength, which move the
 * shared scan position, and leave results in ncread, core and the takeread hand-over. The fstep
 * they return steers the walk: next goes on, endblock stops and runs the closing step, endnow
 * leaves without it. Per-block state is cleared before the reading, so a handler may rely on it
 * but must not expect it to last.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "config/controltraits.h"
#include "config/feeds.h"
#include "config/materials.h"
#include "ncread/dialectwords.h"
#include "ncread/fanucblock.h"
#include "ncread/fanucreader.h"
#include "config/files/neighbours.h"
#include "ncread/ncreadtools.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nc/readhandover.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "graphics/plotent.h"

namespace cnc {

namespace {


void fail(const std::string& text) { ncerror(text); }

// Sets statusflag itself after reporting, so a caller that tests the flag stops just as one that
// tests the step does.
fstep fanucaddressfault(int16_t kind) {
    addresserror(kind);
    reportncerror();
    core.statusflag = 1;
    return fstep::endblock;
}

fstep fanucexpected(const std::string& letter) {
    fail(letter + " EXPECTED");
    return fstep::endblock;
}

// In ASCII these are space, tab, backspace and delete. A carriage return is not among them and
// stays in the block.
bool dropped(unsigned char c) { return c == 32 || c == 9 || c == 8 || c == 127; }

// In place: a block costs no allocation, and one without blanks is not rewritten.
void squeeze() {
    const std::size_t n = core.qntext.size();
    // Without a comment find gives npos, and the minimum turns that into n, so the whole block is
    // squeezed.
    const std::size_t p = std::min(core.qntext.find('('), n);
    char* const text = core.qntext.data();
    // Looks for the first blank ahead of the comment. Everything before it is already in place, so
    // copying starts there with to equal to i.
    std::size_t i = 0;
    while (i < p && !dropped(static_cast<unsigned char>(text[i]))) ++i;
    std::size_t to = i;
    // Blanks inside the comment are kept, since the test holds for i below p alone. "G1 X5 (A B)"
    // has p = 6 and becomes "G1X5(A B)", with blocklen 9 and commentpos 5.
    for (; i < n; ++i) {
        const char c = text[i];
        if (i < p && dropped(static_cast<unsigned char>(c))) continue;
        text[to++] = c;
    }
    core.qntext.resize(to);
    ncread.ncr.blocklen = static_cast<int16_t>(core.qntext.size());
    // The bracket has moved left by the number of blanks dropped, so it is looked up again.
    // commentpos counts from 1; without a comment it is blocklen + 1, one past the last character.
    std::size_t q = core.qntext.find('(');
    ncread.fb.commentpos = static_cast<int16_t>(q == std::string::npos ? ncread.ncr.blocklen + 1 : static_cast<int16_t>(q + 1));
}

// Past the scan position by one character, as the messages' mark counts it: past the end the
// position still moves and the end is marked.
void fanucpassover() {
    ncreaderstate& r = ncread.ncr;
    ++r.instrpos;
    const std::string& line = ncread.fanuc.block.line;
    // instrpos counts from 1 and names the last character passed. With the line "X5", going from 0
    // to 1 gives curchar 'X', and going from 2 to 3 raises endofblock with curchar 0.
    if (r.instrpos > r.blocklen || r.instrpos > static_cast<int16_t>(line.size())) {
        r.endofblock = 1;
        r.curchar = 0;
    } else {
        r.curchar = static_cast<unsigned char>(line[static_cast<std::size_t>(r.instrpos - 1)]);
    }
}

// Taken afresh for each reading, so a second reading in mid-block sees the units or motion that an
// earlier word of the same block has set.
fanucscanmodes fanucmodesnow() {
    fanucscanmodes m;
    m.inch = ncread.modals[6];
    m.motion = ncread.modals[1];
    m.slashskip = nctools.slashskip != 0;
    m.editorsearch = nctools.editorsearch != 0;
    m.legal = ncread.ncr.legalletters;
    return m;
}

// A word the control does not know: it has no value, only its fault.
bool fanucrefused(const ncword& w) { return !w.fault.empty() && w.end == w.at; }

// The word whose letter (or the "/" before it) stands at scan position `p`, -1 none.
int16_t fanucwordat(int16_t p) {
    const std::vector<ncword>& words = ncread.fanuc.block.words;
    const std::string& line = ncread.fanuc.block.line;
    // The search starts at the current word and wraps round. Words are mostly taken in order, so
    // the next one is found at once, while a step back is still found after the wrap.
    const int16_t hint = ncread.fanuc.word < 0 ? 0 : ncread.fanuc.word;
    for (std::size_t k = 0; k < words.size(); ++k) {
        const std::size_t i = (static_cast<std::size_t>(hint) + k) % words.size();
        const ncword& w = words[i];
        if (w.at == p) return static_cast<int16_t>(i);
        // A slash written before a letter belongs to that letter's word: with "/" at 4 and X at 5,
        // asking for 4 gives the X word. A faultless "/" word is matched by its own position
        // alone.
        if (!(w.letter == '/' && w.fault.empty()) && w.at == p + 1 && p >= 1 && line[static_cast<std::size_t>(p - 1)] == '/') return static_cast<int16_t>(i);
    }
    return -1;
}

// The block's words from scan position `from` on read again from the block as read.
void fanucresync(int16_t from, fanucvalue first) {
    // Kept aside because the reading gets just the first blocklen characters, while the stored
    // line must be whole again afterwards: fanucword compares it with core.qntext and restores the
    // register from it.
    const std::string line = ncread.fanuc.block.line;
    // A negative blocklen is raised to 0 first; cast to size_t as it stands it would become a huge
    // length.
    const std::size_t length = std::min(line.size(), static_cast<std::size_t>(std::max<int16_t>(ncread.ncr.blocklen, 0)));
    readfanucblock(ncread.fanuc, line.substr(0, length), fanucmodesnow(), from, first);
    ncread.fanuc.block.line = line;
}

// The current word, read with `want`: a word the block read with another reader (its length
// depended on what carrying out found) is read again from its letter on.
const ncword* fanucvalueword(fanucvalue want) {
    fanucwalk& wk = ncread.fanuc;
    // The index is -1 until fanucword has picked a word, and callers get null then. The pointer
    // returned below leads into the words vector, so do not hold it across another fanucresync.
    if (wk.word < 0 || static_cast<std::size_t>(wk.word) >= wk.block.words.size()) return nullptr;
    if (wk.values[static_cast<std::size_t>(wk.word)].kind != want) {
        const int16_t at = wk.block.words[static_cast<std::size_t>(wk.word)].at;
        // The reading starts after the characters already passed, hence one less than the letter's
        // position: a word at 4 is read again from 3. Its index may change in this, so it is
        // looked up by position afterwards.
        fanucresync(static_cast<int16_t>(at - 1), want);
        wk.word = fanucwordat(at);
        if (wk.word < 0) return nullptr;
    }
    return &wk.block.words[static_cast<std::size_t>(wk.word)];
}

void fanucunclosed() {
    ncwarning(msg(101, 3, "Missing ]"));
    // A missing bracket is a warning, not a stop. With the flag cleared, fanucformvalue returns
    // true and the block goes on.
    core.statusflag = 0;
}

// The variable or bracket form of a value: the variable's number is read as a whole number.
bool fanucformvalue(const fanucnumber& n) {
    // Neither form is worked out to a length: wordreal ends as 0. A plain variable leaves its
    // number in wordint and its digits in strreg2, while a bracket is known by fb.bracket being 1.
    if (n.shape == fanucnumber::variable) {
        ncread.fb.bracket = 0;
        ncread.ncr.wordint = 0;
        if (n.bracketed) {
            ncread.fb.bracket = 1;
            if (n.unclosed) fanucunclosed();
        } else {
            uis.strreg2 = n.digits;
            ncread.ncr.wordint = n.entry;
        }
        ncread.ncr.maxdigits = 0;
    } else {
        ncread.fb.bracket = 1;
        if (n.unclosed) fanucunclosed();
    }
    ncread.ncr.wordreal = 0;
    return core.statusflag == 0;
}

}  // namespace

void fanucword() {
    ncreaderstate& r = ncread.ncr;
    // Cleared first, so that at the end of the block the letter is empty and a caller waiting for
    // "S", "H" or "D" sees that it is missing.
    r.wordletter.clear();
    // A message shown while the block was carried out may have left its own text in the block
    // register: the register holds the block again, so that the rest is read, checked and
    // shown from the block.
    if (core.qntext != ncread.fanuc.block.line) core.qntext = ncread.fanuc.block.line;
    // instrpos is the last character passed, so reaching blocklen means nothing is left.
    // fanucpassover then raises endofblock.
    if (r.endofblock || r.instrpos >= r.blocklen || r.instrpos >= static_cast<int16_t>(ncread.fanuc.block.line.size())) {
        fanucpassover();
        return;
    }
    int16_t i = fanucwordat(static_cast<int16_t>(r.instrpos + 1));
    // No word starts here when carrying out passed over a letter the reading stepped back
    // from (an M49 whose check failed keeps the letter after it): the rest is read again
    // from here on.
    if (i < 0) {
        fanucresync(r.instrpos, fanucvalue::none);
        i = fanucwordat(static_cast<int16_t>(r.instrpos + 1));
        if (i < 0) {
            fanucpassover();
            return;
        }
    }
    ncread.fanuc.word = i;
    const ncword& w = ncread.fanuc.block.words[static_cast<std::size_t>(i)];
    const int c = static_cast<unsigned char>(w.letter);
    // A slash that is a word of its own ends the walk here, and whatever follows it in the block
    // is not carried out.
    if (c == '/' && w.fault.empty()) {
        r.wordletter = "/";
        r.instrpos = w.end;
        r.endofblock = 1;
        r.curchar = w.end == w.at ? '/' : 0;
        return;
    }
    // The scan position stops on the letter itself. The value readers move it on to the word's
    // end, so a handler that reads no value leaves the value unread.
    r.instrpos = w.at;
    r.curchar = c;
    r.wordletter.assign(1, static_cast<char>(c));
    if (c == '(' || c == ';' || c == '%') {
        r.endofblock = 1;
        return;
    }
    // These signs return before the repeat check, whose table is indexed by letter, so they may
    // stand more than once in a block.
    if (c == ':' || c == '#' || (c == '=' && readspvariables(settings.currentcontrol))) return;
    // The scan position already stands on the refused letter. Clearing wordletter keeps it from
    // being taken for a usable word.
    if (fanucrefused(w)) {
        r.wordletter.clear();
        fail(w.fault);
        return;
    }
    // Several G words in one block are normal, as in "G17 G90", so G is left out of the repeat
    // check.
    if (c == 'G') return;
    // c - 64 gives 1 for A and 24 for X. The first position of a letter is stored. Meeting the
    // same position again is a word read twice after a step back, but an X at 3 and another at 8
    // is a repeat.
    int16_t& at = r.letterpos[static_cast<size_t>(c - 64)];
    if (at == 0) at = r.instrpos;
    else if (at != r.instrpos) fail("REPEAT OF " + r.wordletter + " ADDRESS ");
}

void fanucskipchar() { fanucpassover(); }

// k is the number of digits the value may have and must be at least 1; 5 and above share one
// reader. The result goes to wordint, which stays 0 at the end of the block or for a bracket.
void fanucwhole(int16_t k) {
    ncreaderstate& r = ncread.ncr;
    ncread.fb.bracket = 0;
    r.wordint = 0;
    r.maxdigits = k < 5 ? k : 4;
    if (r.endofblock) return;
    // Counts up from digits1, so k = 3 gives the second enumerator after it. The enumerators
    // digits1 to digits4 must stay consecutive and in this order.
    const fanucvalue want = k >= 5 ? fanucvalue::digits5 : static_cast<fanucvalue>(static_cast<int>(fanucvalue::digits1) + k - 1);
    const ncword* w = fanucvalueword(want);
    if (!w) return;
    const fanucvalueread& v = ncread.fanuc.values[static_cast<std::size_t>(ncread.fanuc.word)];
    r.instrpos = w->end;
    // A value that closes the block raises endofblock here, and this is what stops the loop in
    // executefanucblock after the word's handler.
    r.endofblock = v.atend;
    if (v.value.shape == fanucnumber::bracket) {
        ncread.fb.bracket = 1;
        if (v.value.unclosed) fanucunclosed();
        r.maxdigits = 0;
        return;
    }
    uis.strreg2 = v.value.digits;
    r.wordint = w->integer;
    r.maxdigits = 0;
    // Just the five-digit read passes on a number that the integer does not match, such as 12.5
    // against 12. In other cases wordreal keeps what an earlier read left.
    if (k >= 5 && w->number != w->integer) r.wordreal = static_cast<float>(w->number);
    // Reported last, when the scan position and wordint are already set.
    if (!w->fault.empty()) fail(w->fault);
}

bool fanuclength() {
    ncreaderstate& r = ncread.ncr;
    // The result is left in wordreal. A true return with 0 covers the end of the block, a missing
    // word and an empty value, so true does not prove that a number was written. False tells the
    // handler to give up the block.
    r.wordreal = 0;
    if (r.endofblock) {
        // Nothing left to read: the length is empty.
        fanucpassover();
        return true;
    }
    const ncword* w = fanucvalueword(fanucvalue::length);
    if (!w) return true;
    const fanucvalueread& v = ncread.fanuc.values[static_cast<std::size_t>(ncread.fanuc.word)];
    r.instrpos = w->end;
    r.endofblock = v.atend;
    if (!w->fault.empty()) {
        fail(w->fault);
        return false;
    }
    if (v.value.shape == fanucnumber::empty) return true;
    if (v.value.shape != fanucnumber::plain) return fanucformvalue(v.value);
    double x = v.value.number;
    // A number without a decimal point counts in steps of the control's resolution. With a
    // resolution of 1000, X1500 is 1.5 while X1500. stays 1500. The inch factor is applied after
    // this.
    if (!v.value.point) x /= readerresolution();
    if (ncread.modals[6]) x *= settings.inchfactor;
    if (v.exponent) {
        // wordreal serves as the store for the power, because fanucformvalue also leaves its
        // result there. An empty power stays 0, and x is multiplied by 1.
        r.wordreal = 0;
        const fanucnumber& p = v.power;
        if (p.shape == fanucnumber::plain) {
            double e = p.number;
            if (!p.point) e /= readerresolution();
            r.wordreal = static_cast<float>(e);
        } else if (p.shape != fanucnumber::empty && !fanucformvalue(p)) {
            return false;
        }
        const int e = cint16(r.wordreal);
        x = x * std::pow(10.0, e);
        // Tested while x is still a double: a large power can make it infinite, and that must be
        // caught before it is narrowed to float.
        if (!std::isfinite(x) || std::fabs(x) > 1e11) {
            fail("Number out of range");
            return false;
        }
    }
    r.wordreal = static_cast<float>(x);
    return true;
}

// fb.group must be set before this call. With typetest, group 0 is not sent, nor is any code on a
// control without the clash check. So G54, accepted in group 0, goes no further, while G69 passes
// typetest as false and is sent from the same group.
void gtail(int16_t code, bool typetest) {
    if (typetest) {
        if (!checksgroupclash(settings.currentcontrol) || ncread.fb.group == 0) return;
    }
    // These codes and all of group 1 are held back even when typetest is false.
    if (code == 20 || code == 21 || code == 90 || code == 91 || code == 92 || ncread.fb.group == 1) return;
    ncread.ncr.wordletter = "G";
    if (ncread.ncr.translating) sendword();
}

void sendword() {
    // While converting, words stop here, except G0 to G3 during translation.
    if (nctools.converting && !(ncread.ncr.wordletter == "G" && ncread.ncr.Gcode <= 3 && ncread.ncr.translating)) return;
    if (ncread.ncr.translating == 1) {
        // Words and block ends both go through buildfromread(3), and this flag tells them apart: 0
        // for a word, 1 for an end.
        ncread.ncr.blockendflag = 0;
        buildfromread(3);
    }
}

void sendblockend() {
    if (ncread.ncr.translating != 1) return;
    ncread.ncr.blockendflag = 1;
    buildfromread(3);
    // Lowered again at once, so that a later build is not taken for another block end.
    ncread.ncr.blockendflag = 0;
}

void sendsubcall() {
    if (ncread.ncr.nestpartmode == 1 && ncread.ncr.translating == 1) buildfromread(2);
}

void fillprocesscodes() {
    // With no feeds, materials or processes loaded there is nothing to fill the texts from.
    if (cfg.feedcount <= 0 || cfg.materialcount <= 0 || nc.processcount <= 0) return;
    // Process numbers are taken as running from 1 without a gap: the loop stops at the first one
    // that does not exist.
    for (int p = 1; processexists(p); ++p) {
        for (int k = 1; k <= 5; ++k) {
            std::string& text = eventtext(p, k);
            // fillcodes takes no argument and works on strreg2, so each text goes in and comes
            // back through that register. What strreg2 held before is lost.
            uis.strreg2 = text;
            fillcodes();
            text = uis.strreg2;
        }
    }
}

namespace {

// G92 (and G52 of type 9): the origin from the coordinate words.
fstep fanucorigin(int16_t code) {
    if (!fanuccoordinates()) return fstep::endblock;
    // Either the words are the origin itself, or they name the coordinates that the present pen
    // position shall have. In the second case, with the pen at X100, G92 X20 gives an origin of
    // 80. The first case leaves originZ as it was.
    if (setsoriginfromwords(settings.currentcontrol)) {
        ncread.ncr.originX = ncread.ncr.wordX;
        ncread.ncr.originY = ncread.ncr.wordY;
    } else {
        ncread.ncr.originX = core.penpos.x - ncread.ncr.wordX;
        ncread.ncr.originY = core.penpos.y - ncread.ncr.wordY;
        ncread.ncr.originZ = ncread.ncr.penZ - ncread.ncr.wordZ;
    }
    ncread.modals[14] = 1;
    // G90 asks for an origin just when this is 0, so -1 keeps a later G90 from raising the request
    // again.
    ncread.ncr.originwanted = -1;
    gtail(code, true);
    return fstep::next;
}

fstep fanuckerfside(int16_t code) {
    ncread.modals[5] = static_cast<int16_t>(code == 41 ? -1 : 1);
    // Remembered for a D word later in the same block, which sends this code on. fb is made anew
    // for each block, so it does not carry over.
    ncread.fb.kerfG = code;
    const int16_t t = settings.currentcontrol;
    if (kerfastext(t)) {
        if (ncread.ncr.translating == 1 && ncread.ncr.nestpartmode == 1) {
            core.strreg = code == 41 ? "KERF LEFT" : "KERF RIGHT";
            ncoutputstep(2);
        }
        return fstep::next;
    }
    if (readsgkerfletter(t) && !cfg.gprocessvariant) {
        // Looks one word ahead. Unless the block has ended, the word is stepped back over, so that
        // an M is left to the main loop and a D is read again below with its number.
        fanucword();
        if (core.statusflag) return fstep::endblock;
        const std::string l = ncread.ncr.wordletter;
        if (!ncread.ncr.endofblock) fstepback();
        if (l == "M") return fstep::next;
        if (l != "D") return fanucexpected("D");
        fanucword();
        fanucwhole(4);
        if (core.statusflag) return fstep::endblock;
        gtail(code, false);
        return fstep::next;
    }
    gtail(code, true);
    return fstep::next;
}

fstep dword() {
    // No G41 or G42 has been carried out yet in this block. The whole line is searched, so a D
    // written ahead of its G is accepted: "D5G41" sets offsetno to 5 here.
    if (ncread.fb.kerfG == 0) {
        if (!holds(ncread.fanuc.block.line, "G40") && !holds(ncread.fanuc.block.line, "G41") && !holds(ncread.fanuc.block.line, "G42")) {
            fail("G41 OR G42 REQUIRED");
        } else {
            fanucwhole(2);
            if (core.statusflag) return fstep::endblock;
            ncread.ncr.offsetno = static_cast<int16_t>(ncread.ncr.wordint);
            gtail(ncread.ncr.Gcode, false);
            return fstep::next;
        }
    }
    fanucwhole(2);
    if (core.statusflag) return fstep::endblock;
    const int16_t n = static_cast<int16_t>(ncread.ncr.wordint);
    // offsetno was cleared at the start of the block and stays 0 when the number is refused.
    if (n > 32) {
        fail("OFFSET # >32");
        return fstep::next;
    }
    ncread.ncr.offsetno = n;
    // Another G may have come between, and the main loop clears the group before each word. Both
    // are put back, since gtail with typetest sends nothing for group 0.
    ncread.ncr.Gcode = ncread.fb.kerfG;
    ncread.ncr.wordletter = "G";
    ncread.fb.group = 7;
    gtail(ncread.ncr.Gcode, true);
    return fstep::next;
}

// The S word that the thickness codes of type 27 require.
bool sword27() {
    // Cleared first, so a missing or faulty S leaves 0 instead of the value of an earlier one.
    ncread.ncr.checkS = 0;
    fanucword();
    if (ncread.ncr.wordletter != "S") {
        fail("S EXPECTED");
        return false;
    }
    fanucwhole(4);
    if (core.statusflag) return false;
    ncread.ncr.checkword = "S";
    ncread.ncr.checkS = static_cast<int16_t>(ncread.ncr.wordint);
    return true;
}

fstep thickness(int16_t code, bool tword) {
    if (!sword27()) return fstep::endblock;
    if (tword) {
        fanucword();
        if (ncread.ncr.wordletter != "T") return fanucexpected("T");
        fanucwhole(4);
        // T0 counts as missing, and so does a bracketed value, because fanucwhole leaves wordint
        // at 0 for it.
        if (core.statusflag || ncread.ncr.wordint < 1) {
            fail(msg(101, 5, "Thickness missing"));
            return fstep::endblock;
        }
    }
    // Reading S and T has overwritten wordint, so the code is put back and checked with the same
    // registers as in gwordfanuc.
    ncread.ncr.wordint = code;
    ncread.ncr.checkword = "G";
    checkncword();
    gtail(code, true);
    return fstep::next;
}

fstep unknown(int16_t code) {
    fail("UNKNOWN G CODE " + strwhole(code));
    return fstep::endblock;
}

fstep gwordfanuc() {
    const int16_t t = settings.currentcontrol;
    // GOTO begins with G and must be caught before a number is read after that letter. The rest of
    // the block is left alone.
    if (readsgoto(t) && holds(ncread.fanuc.block.line, "GOTO")) return fstep::endnow;
    // Codes such as G100 need the three-digit read; two digits cannot hold them.
    fanucwhole((readslonggcodes(t) || cfg.longGvariant) ? 3 : 2);
    if (core.statusflag) return fstep::endblock;
    const int16_t code = static_cast<int16_t>(ncread.ncr.wordint);
    ncread.ncr.Gcode = code;
    ncread.ncr.checkword = "G";
    checkncword();
    if (nc.currentprocess > 0 && nc.currentprocess != ncread.ncr.lastcutprocess && code >= 0 && code <= 3) plotcolour10();
    // The group goes in before gtail, which decides by it whether the code is sent.
    auto accepted = [&](int16_t group) {
        ncread.fb.group = group;
        gtail(code, true);
        return fstep::next;
    };
    switch (code) {
        case 0:
            if (cfg.gprocessvariant) {
                takeread(&readhandover::process, 0);
            }
            // A block start restores the last motion when it is above 0, so G0 clears it, while G1
            // to G3 store their code for the blocks that follow.
            ncread.ncr.lastmotionG = 0;
            ncread.modals[1] = 0;
            core.ic = 0;
            return accepted(1);
        case 1:
        case 2:
        case 3:
            if (cfg.gprocessvariant) {
                ncread.ncr.selprocess = 1;
                takeread(&readhandover::process, 1);
            }
            ncread.ncr.lastmotionG = code;
            ncread.modals[1] = code;
            // The turning sense for the move: -1 for G2, 1 for G3 and 0 for a straight line.
            core.ic = static_cast<int16_t>(code == 1 ? 0 : (code == 2 ? -1 : 1));
            ncread.fb.group = 1;
            // G1 only sets the mode, and the X and Y words after it make the move. For G2 and G3
            // the rest of the block goes to fanucarcblock at once.
            if (code == 1) {
                gtail(code, true);
                return fstep::next;
            }
            return fanucarcblock();
        case 4: ncread.fb.group = 10; return fanucdwell();
        case 9: case 45: case 46: case 47: case 48: case 54: case 64: return accepted(0);
        case 10: case 11: case 13: case 14: case 24: case 27: case 32: case 53:
            return skipsextendedg(t) ? fstep::endnow : unknown(code);
        // The XY plane is the only plane: the words after G17 ("G17 G90", "G17 G20 G90 G94")
        // are read, not dropped with the rest of the block.
        case 17: case 18: case 19: return accepted(2);
        case 50:
            ncread.ncr.originwanted = -1;
            return fstep::endnow;
        case 28: case 29: return fstep::endnow;
        case 20: case 70:
            // Takes effect within the block: fanuclength tests this mode at each read, so lengths
            // after the G20 are already multiplied by the inch factor.
            ncread.modals[6] = 1;
            setncunits();
            return accepted(6);
        case 21: case 71:
            ncread.modals[6] = 0;
            setncunits();
            return accepted(6);
        case 40:
            ncread.modals[5] = 0;
            return accepted(7);
        case 41: case 42: ncread.fb.group = 7; return fanuckerfside(code);
        case 43: case 44: case 49: {
            fanucword();
            if (ncread.ncr.wordletter != "H") return fanucexpected("H");
            fanucwhole(4);
            if (core.statusflag) return fstep::endblock;
            fanucword();
            // The Z length is read but not used for a move here, and the rest of the block is
            // dropped.
            if (ncread.ncr.wordletter == "Z") fanuclength();
            return fstep::endnow;
        }
        case 52:
            if (setsoriginfromwords(t)) {
                ncread.fb.group = 0;
                return fanucorigin(code);
            }
            return accepted(0);
        case 55: case 56: case 57: case 58: case 59: return accepted(14);
        case 61: case 62: return accepted(15);
        case 65: case 66: case 67:
            sendsubcall();
            return fstep::endnow;
        case 68: return readsrotationg(t) ? fstep::endnow : unknown(code);
        case 69:
            if (readsg69g93(t)) {
                ncread.fb.group = 0;
                gtail(code, false);
                return fstep::next;
            }
            return readsrotationg(t) ? fstep::endnow : unknown(code);
        case 80: case 81: case 82: case 83: case 84: case 85: case 86: case 87: case 88: case 89:
            ncread.fb.group = 9;
            // fanucendofblock reports unexpected characters unless this is raised. Setting it lets
            // a cycle's remaining words be passed over without an error.
            ncread.ncr.endofblock = 1;
            return fstep::endblock;
        case 90:
            ncread.fb.group = 3;
            // An origin set before the first move serves as well as one before G90: the head
            // "G90" then "G50X0.Y0." is sound. The warning waits for the first move.
            if (ncread.modals[14] == 0 && !isg90free(t) && !holds(ncread.fanuc.block.line, "G92") && !holds(ncread.fanuc.block.line, "G50") &&
                ncread.ncr.originwanted == 0)
                ncread.ncr.originwanted = 1;
            ncread.modals[7] = 1;
            // G90 and G91 skip gtail, which would hold back both codes anyway.
            return fstep::next;
        case 91:
            ncread.fb.group = 3;
            ncread.modals[7] = 0;
            return fstep::next;
        case 92: ncread.fb.group = 10; return fanucorigin(code);
        case 93:
            if (readsg69g93(t)) {
                fanucword();
                if (ncread.ncr.wordletter == "Z") {
                    if (!fanuclength()) return fstep::endblock;
                } else if (!ncread.ncr.endofblock) {
                    // The word after G93 was not Z, so it is given back for the main loop to carry
                    // out.
                    fstepback();
                }
                ncread.fb.group = 0;
                gtail(code, false);
                return fstep::next;
            }
            return unknown(code);
        case 94: case 95: return accepted(5);
        case 99: return acceptsg99(t) ? accepted(0) : unknown(code);
        case 100: case 110: case 115: case 116: case 120:
            return readsthicknessg(t) ? thickness(code, true) : unknown(code);
        case 101: return readsthicknessg(t) ? accepted(0) : unknown(code);
        case 130: case 135: case 140: case 150:
            if (readsthicknessg(t)) return thickness(code, false);
            // Without thickness codes, 130, 140 and 150 end the block quietly, while 135 is
            // reported as unknown.
            return code == 135 ? unknown(code) : fstep::endnow;
        default: return unknown(code);
    }
}

// Sequence or program number (first word N, O or ":").
fstep sequencenumber() {
    if (ncread.ncr.wordletter == ":") {
        // An O after the colon is passed over; any other character is given back. For ":12" the
        // letter becomes "1", which is neither "#" nor "N", so the number is stored as progno.
        fanucskipchar();
        if (ncread.ncr.endofblock) return fstep::endnow;
        ncread.ncr.wordletter = std::string(1, static_cast<char>(ncread.ncr.curchar));
        if (ncread.ncr.wordletter != "O") fstepback();
    }
    fanucwhole(5);
    if (core.statusflag) return fstep::endnow;
    if (ncread.ncr.wordletter == "#") {
        if (hashendsblock(settings.currentcontrol)) {
            ncread.ncr.endofblock = 1;
            return fstep::endnow;
        }
        return fstep::next;
    }
    if (ncread.ncr.wordletter == "N") {
        // While skipping, blocks are dropped until the N that equals gototarget. Clearing the
        // state here lets the rest of that same block be carried out.
        if (ncread.ncr.skipstate == 1 && ncread.ncr.wordint == ncread.ncr.gototarget) ncread.ncr.skipstate = 0;
        return fstep::next;
    }
    ncread.ncr.progno = static_cast<int16_t>(ncread.ncr.wordint);
    // Takes the block count back to the repeat line, if one is set, once the count is past 2.
    if (ncread.ncr.NL > 2 && ncread.ncr.repeatline != 0) ncread.ncr.NL = ncread.ncr.repeatline;
    return fstep::next;
}

// Carrying out a word by its letter: one small handler a letter.
fstep fanucdomove() { return fanucstraightblock(); }

fstep fanucdoZ() {
    const int16_t t = settings.currentcontrol;
    // A router moves in Z as it does in X and Y. On other controls Z either drops the rest of the
    // block or is a fault.
    if (isrouter(t)) return fanucstraightblock();
    if (zendsblock(t)) return fstep::endnow;
    return fanucaddressfault(2);
}

fstep fanucdocentre() {
    if (ncread.modals[1] == 2 || ncread.modals[1] == 3) {
        fstepback();
        return fanucarcblock();
    }
    return fanucaddressfault(2);
}

fstep fanucdoF() {
    const int16_t t = settings.currentcontrol;
    // In inches, or where feeds are not whole numbers, F is read like a length, with the decimal
    // point and inch factor applied. Otherwise it is a whole number.
    if (ncread.modals[6] || !readswholefeed(t)) {
        if (!fanuclength()) return fstep::endblock;
        takeread(&readhandover::feed, ncread.ncr.wordreal);
    } else {
        fanucwhole(5);
        if (core.statusflag) return fstep::endblock;
        takeread(&readhandover::feed, static_cast<float>(ncread.ncr.wordint));
    }
    ncread.ncr.wordletter = "F";
    if (!holdsfword(t)) sendword();
    return fstep::next;
}

fstep fanucdoS() {
    const int16_t t = settings.currentcontrol;
    if (isrouter(t) && cfg.abscentrevariant) {
        if (!fanuclength()) return fstep::endblock;
        ncread.ncr.spindlespeed = ncread.ncr.wordreal;
        return fstep::next;
    }
    fanucwhole(5);
    if (core.statusflag) return fstep::endblock;
    ncread.ncr.Svalue = static_cast<int16_t>(ncread.ncr.wordint);
    if (isrouter(t)) ncread.ncr.spindlespeed = ncread.ncr.Svalue;
    if (!holdssword(t)) sendword();
    return fstep::next;
}

fstep fanucdoT() {
    const int16_t t = settings.currentcontrol;
    if (toolisthickness(t)) {
        fanucwhole(3);
        if (core.statusflag) return fstep::endblock;
        // Copied before sendword, because wordint is a register shared with the rest of the
        // reader.
        const int32_t n = ncread.ncr.wordint;
        sendword();
        // With inch output T counts whole inches, so T2 gives 50.8.
        cfg.curthickness = static_cast<float>(n) * (settings.inchoutput ? 25.4f : 1.0f);
        return fstep::next;
    }
    if (isrouter(t) || readstwodigittools(t)) {
        fanucwhole(isrouter(t) ? 4 : 2);
        if (core.statusflag) return fstep::endblock;
        takeread(&readhandover::tool, static_cast<int16_t>(ncread.ncr.wordint));
        ncread.ncr.checkword = "T";
        checkncword();
        return fstep::next;
    }
    if (!fanuclength()) return fstep::endblock;
    ncread.ncr.Tvalue = ncread.ncr.wordreal / settings.inchfactor;
    // The tool number is what the last whole number read left.
    takeread(&readhandover::tool, static_cast<int16_t>(ncread.ncr.wordint));
    sendword();
    return fstep::next;
}

fstep fanucdoQ() {
    if (!fanuclength()) return fstep::endblock;
    ncread.ncr.Qvalue = ncread.ncr.wordreal / settings.inchfactor;
    sendword();
    return fstep::next;
}

fstep fanucdoC() {
    if (readscword(settings.currentcontrol)) {
        fanucwhole(1);
        ncread.ncr.checkword = "C";
        if (!core.statusflag) checkncword();
        return core.statusflag ? fstep::endblock : fstep::next;
    }
    if (!fanuclength()) return fstep::endblock;
    float v = ncread.ncr.wordreal / settings.inchfactor;
    // The test keeps the value within 16 bits. A larger one leaves Svalue as it was, though the
    // word is still sent.
    if (v < 32000) ncread.ncr.Svalue = cint16(v + core.tolerance);
    sendword();
    return fstep::next;
}

fstep fanucdoLEO() {
    const int16_t t = settings.currentcontrol;
    if (cfg.longGvariant) {
        fanucwhole(3);
        return core.statusflag ? fstep::endblock : fstep::next;
    }
    if (readsshortleo(t)) {
        fanucwhole(1);
        return core.statusflag ? fstep::endblock : fstep::next;
    }
    if (endsatleo(t)) {
        ncread.ncr.endofblock = 1;
        return fstep::endnow;
    }
    return fanucaddressfault(0);
}

fstep fanucdohash() {
    // Raised so that the closing step takes the rest of the block as ended and does not report
    // stray characters.
    ncread.ncr.endofblock = 1;
    return fstep::endblock;
}

fstep fanucdoA() {
    if (isrouter(settings.currentcontrol)) return fanuclength() ? fstep::next : fstep::endblock;
    return fanucaddressfault(2);
}

fstep fanucdoP() {
    const int16_t t = settings.currentcontrol;
    if (readspvariables(t)) {
        fanucwhole(4);
        // A P number with nothing after it ends the block without an error. Otherwise "=" and a
        // value must follow, and the value is read into wordreal but stored nowhere else here.
        if (core.statusflag || ncread.ncr.endofblock) return fstep::endnow;
        fanucword();
        if (ncread.ncr.wordletter != "=") return fanucexpected("=");
        return fanuclength() ? fstep::next : fstep::endblock;
    }
    if (isrouter(t) && cfg.abscentrevariant) return fanuclength() ? fstep::next : fstep::endblock;
    return fanucaddressfault(2);
}

fstep fanucdounknown() { return fanucaddressfault(0); }

using fanucdoer = fstep (*)();
// Each character of a string gets the same handler, so "XY" makes two entries. N and ":" have
// none, because they are taken ahead of the table as the first word of a block.
constexpr lettertable<fanucdoer> fanucdoers = [] {
    lettertable<fanucdoer> t;
    t.set("G", gwordfanuc);
    t.set("XY", fanucdomove);
    t.set("Z", fanucdoZ);
    t.set("IJ", fanucdocentre);
    t.set("F", fanucdoF);
    t.set("S", fanucdoS);
    t.set("T", fanucdoT);
    t.set("Q", fanucdoQ);
    t.set("C", fanucdoC);
    t.set("LEO", fanucdoLEO);
    t.set("M", mwordfanuc);
    t.set("D", dword);
    t.set("#", fanucdohash);
    t.set("A", fanucdoA);
    t.set("P", fanucdoP);
    return t;
}();

fstep fanucdispatch() {
    const std::string& l = ncread.ncr.wordletter;
    // The letter may be empty, so its size is tested before l[0] is used as an index.
    const fanucdoer d = l.size() == 1 ? fanucdoers[static_cast<unsigned char>(l[0])] : nullptr;
    return d ? d() : fanucdounknown();
}

void fanucendofblock() {
    if (core.statusflag || ncread.ncr.skipstate) return;
    // The move goes out before the check for stray characters, so it is handed over even when that
    // check then fails. The block end is sent last, after the move.
    if (ncread.ncr.INF == 1) fanuchandoff(ltpen);
    if (!ncread.ncr.endofblock) {
        fail(msg(96, 11, "Unexpected characters after end"));
        return;
    }
    if (ncread.ncr.INF == 1 && sendsblockends(settings.currentcontrol) && !nctools.converting) sendblockend();
}

void executefanucblock();

void fanucinterpretblock() {
    // The second pass is for a block cut to 64 characters: all state is set up again, including
    // the flag and length left by the first pass. At 64 the length test no longer holds, so the
    // loop ends.
    for (int pass = 0; pass < 2; ++pass) {
        if (pointlikeprocess(nc.currentprocess)) takeread(&readhandover::process, 0);
        if (keepsmotiong(settings.currentcontrol) && ncread.ncr.lastmotionG > 0) {
            ncread.ncr.Gcode = ncread.ncr.lastmotionG;
            ncread.modals[1] = ncread.ncr.lastmotionG;
        }
        takeread(&readhandover::tool, 0);
        ncread.ncr.checkS = 0;
        ncread.ncr.subcallno = 0;
        ncread.ncr.blockendflag = 0;
        ncread.ncr.instrpos = 0;
        core.statusflag = 0;
        ncread.ncr.endofblock = 0;
        ncread.ncr.arcflag = 0;
        ncread.ncr.mword = 0;
        ncread.ncr.maxdigits = 0;
        uis.strreg2.clear();
        takeread(&readhandover::dwell, 0.0f);
        ncread.ncr.offsetno = 0;
        // Letter positions belong to one block; left standing, they would make an X in the next
        // block look like a repeat.
        ncread.ncr.letterpos.fill(0);
        core.preg = {};
        core.qreg = {};
        ncread.ncr.wordletter.clear();
        core.ic = 0;
        takeread(&readhandover::movekind, 0);
        ncread.fb = fanucblockstate{};
        if (core.qntext.empty()) return;
        // Limited before the cast, since a longer text would overflow the 16-bit length. It is set
        // ahead of the size checks, which may return.
        ncread.ncr.blocklen = static_cast<int16_t>(core.qntext.size() > 32000 ? 32000 : core.qntext.size());
        if (core.qntext.size() > static_cast<std::size_t>(ncblocklimit)) {
            fail("Block exceeds 1000 characters");
            return;
        }
        if (core.qntext.size() > 64 && !readslongblocks(settings.currentcontrol)) {
            fail(msg(101, 1, "Block exceeds 64 characters.  Use first 64"));
            core.qntext.resize(64);
            continue;
        }
        break;
    }
    // A wanted start number turns skipping on at the first block; sequencenumber turns it off.
    if (ncread.ncr.NL == 1 && ncread.ncr.gototarget != 0) ncread.ncr.skipstate = 1;
    // A comment may carry the program's header (material, thickness, plate): the header
    // reader takes it as written, blanks kept, and gives the block back unchanged.
    if (core.qntext.find('(') != std::string::npos) readncheader();
    // Must come before the reading: word positions count characters of the squeezed text, and
    // blocklen is set to match it.
    squeeze();
    readfanucblock(ncread.fanuc, core.qntext, fanucmodesnow());
    executefanucblock();
}

// Carries out the block `ncread.fanuc` holds, word by word from its first.
void executefanucblock() {
    ncread.fanuc.word = -1;
    fanucword();
    if (core.statusflag) return;
    // A lone "%" ends the program after the third block. Earlier it is an ordinary end of block,
    // so one at the head of a program does no harm.
    if (core.qntext == "%" && ncread.ncr.NL > 3) {
        ncread.ncr.programend = 1;
        return;
    }
    if (ncread.ncr.endofblock) {
        fanucendofblock();
        return;
    }
    const std::string& first = ncread.ncr.wordletter;
    // Tells the loop that a word is already waiting. In "N10G1" the N is used up by
    // sequencenumber, so the loop reads G itself; in "G1X5" the G is already read and goes
    // straight to its handler.
    bool haveletter = true;
    if (first == "N" || first == "O" || first == ":") {
        fstep s = sequencenumber();
        if (s == fstep::endnow) return;
        haveletter = false;
    }
    for (;;) {
        if (!haveletter) {
            if (ncread.ncr.translating) takeread(&readhandover::movekind, 0);
            // A group belongs to one word. Left over from the last, it would make gtail judge the
            // next word wrongly.
            ncread.fb.group = 0;
            fanucword();
            if (ncread.ncr.endofblock || core.statusflag) break;
        }
        haveletter = false;
        // A skipped block leaves without the closing step, so no move and no block end come from
        // it.
        if (ncread.ncr.skipstate) return;
        fstep s = fanucdispatch();
        // Here too the closing step is left out: words after this one are dropped without a
        // report, and fanuchandoff is not called from there.
        if (s == fstep::endnow) return;
        if (s == fstep::endblock || core.statusflag || ncread.ncr.endofblock) break;
    }
    fanucendofblock();
}

void fanucprogramreset() {
    takeread(&readhandover::process, 0);
    ncread.ncr.selprocess = 0;
    ncread.ncr.repeatline = 0;
    ncread.ncr.gototarget = 0;
    ncread.ncr.skipstate = 0;
    resetmodals();
    ncread.ncr.wordX = ncread.ncr.wordY = ncread.ncr.wordZ = 0;
    ncread.ncr.originX = ncread.ncr.originY = ncread.ncr.originZ = 0;
    ncread.ncr.repeatcount = 0;
    ncread.ncr.NL = 0;
    ncread.ncr.substacklimit = 2;
    // Frames 1 and 2 are the ones cleared, in step with the limit of 2 set above.
    ncread.ncr.substack[1] = ncread.ncr.substack[2] = ncsubframe{};
    ncread.ncr.subdepth = 0;
    for (int i = 0; i <= 10; ++i) {
        ncread.ncr.sublines[static_cast<size_t>(i)] = 0;
        ncread.ncr.subnumbers[static_cast<size_t>(i)] = 0;
    }
    ncread.ncr.progno = 0;
    ncread.ncr.subtableloaded = 0;
    ncread.ncr.subcount = 0;
    ncread.ncr.matrixrotation = 0;
    // Comes after resetmodals, so that the reset cannot undo it.
    if (alwaysabsolute()) ncread.modals[7] = 1;
}

void fanucstartvalues() {
    // The process texts are filled once a thickness above the tolerance is known, and not for a
    // router.
    if (cfg.curthickness > core.tolerance && !isrouter(settings.currentcontrol)) fillprocesscodes();
    ncread.ncr.lastmotionG = 0;
}

// A call with 0 is taken quietly.
const interpentry fanucentry = {fanucinterpretblock, fanucstartvalues, fanucprogramreset,
                                [](int16_t inf) { return "ERROR IN INTERP. INF=" + strwhole(inf); }, true};

}  // namespace

// runinterp gets this dialect's own functions through the entry, so the state set up by the reset
// and start values must fit what fanucinterpretblock expects.
void interpfanuc(int16_t inf) { runinterp(fanucentry, inf); }

}  // namespace cnc
