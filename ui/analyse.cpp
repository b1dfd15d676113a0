/*
 * Splits the text in core.qntext into numbered fields in core.fieldlist, with the count in
 * core.fieldcount, and offers small trimming helpers for the text registers. A caller puts the
 * text in qntext, sets any special delimiter or quote handling in uis, calls analyse and reads the
 * result through field. Those two settings last for one call, so they must be set again before
 * each split that needs them. splitmenutext runs the same splitter with "/" as delimiter, while
 * splitlines fills the same list from carriage returns. Each split overwrites the previous one, so
 * fields needed later must be copied first.
 */
#include "ui/analyse.h"

#include <algorithm>
#include <limits>

#include "config/controltraits.h"
#include "config/materials.h"
#include "config/setup.h"
#include "core/registers.h"
#include "nesting/nesting.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr std::size_t npos = std::string::npos;

// Each end is handled on its own, so "AB with no closing quote loses its quote too. A text of one
// character is left alone.
void stripquotesof(std::string& s) {
    if (s.find('"') == npos) return;
    if (s.size() > 1 && s.front() == '"') s.erase(0, 1);
    if (s.size() > 1 && s.back() == '"') s.pop_back();
}

// Bounds of `s[from, to)` without its leading and trailing blanks.
void trimbounds(const std::string& s, std::size_t& from, std::size_t& to) {
    while (from < to && s[from] == ' ') ++from;
    while (to > from && s[to - 1] == ' ') --to;
}

// Stores one field, reusing the entry's capacity.
void storefield(int16_t index, const std::string& line, std::size_t from, std::size_t to) {
    // Does not grow the list: index must already be within it, which analyse ensures by sizing the
    // list first and stopping at capacity.
    core.fieldlist[static_cast<std::size_t>(index)].assign(line, from, to - from);
}

// Every way out of analyse passes through here, early returns included; otherwise one caller's
// delimiter would leak into the next split.
void finishanalyse() {
    uis.keepquotes = 0;
    uis.delimiter.assign(1, ',');
}

}  // namespace

void squeezespaces() {
    std::string& s = core.qntext;
    if (s.find(' ') == npos) return;
    std::size_t from = 0, to = s.size();
    trimbounds(s, from, to);
    // In place: the write position never passes the read position.
    std::size_t out = 0;
    // Blanks between quotes are copied as they are: A   "B  C" becomes A "B  C".
    bool inquotes = false, lastblank = false;
    for (std::size_t i = from; i < to; ++i) {
        char c = s[i];
        if (c == '"') inquotes = !inquotes;
        if (c == ' ' && !inquotes) {
            if (lastblank) continue;
            lastblank = true;
        } else {
            lastblank = false;
        }
        s[out++] = c;
    }
    s.resize(out);
}

// Gives a reference into the live list, so the text changes with the next split. Fields count from
// 1; slot 0 is not one.
const std::string& field(int k) {
    static const std::string empty;
    return k >= 1 && k <= core.fieldcount && static_cast<std::size_t>(k) < core.fieldlist.size() ? core.fieldlist[static_cast<std::size_t>(k)] : empty;
}

void analyse() {
    // Re-create the list empty; entries keep their capacity so a long read allocates nothing per line.
    int16_t capacity = std::max<int16_t>(uis.maxfields, 1);
    // One entry more than capacity, because slot 0 stays unused.
    core.fieldlist.resize(static_cast<std::size_t>(capacity) + 1);
    for (auto& f : core.fieldlist) f.clear();
    core.fieldcount = 0;

    // The top bit of the delimiter is a flag, the low seven bits the character: 0xAC means split
    // at a comma (0x2C) and leave blanks untouched.
    unsigned char code = uis.delimiter.empty() ? ',' : static_cast<unsigned char>(uis.delimiter[0]);
    const bool raw = (code & 0x80) != 0;
    const char delim = static_cast<char>(code & 0x7F);
    const bool blanks = !raw;

    std::string& line = core.qntext;
    // Without keepquotes no quote survives this line, so the quoted-field branch below runs only
    // when the caller has set it.
    if (!uis.keepquotes) std::replace(line.begin(), line.end(), '"', ' ');
    if (blanks) squeezespaces();
    // Leaves fieldcount at 0 and strreg as it was; a line of blanks ends here too once squeezed.
    if (line.empty()) return finishanalyse();

    // Remarks: "(" starts one unless bracket groups are kept whole. A menu text has none: its
    // items end at "/" only, in every program.
    std::size_t groupopen = npos, groupclose = npos;
    bool remarks = !hasnoremarks(settings.currentcontrol) && !uis.buildingpopup;
    if (remarks) {
        std::size_t open = line.find('(');
        if (!writeslstprogram(settings.currentcontrol) && open != npos) {
            // A line that opens with "(" gives no fields at all, even when bracketmode is set.
            if (open == 0) return finishanalyse();
            if (!uis.bracketmode) {
                // X1,Y2 (slot) is cut to X1,Y2; the blank before the bracket goes next.
                line.resize(open);
                if (blanks)
                    while (!line.empty() && line.back() == ' ') line.pop_back();
            }
        }
        std::size_t close = line.find(')');
        if (open != npos && close != npos) groupopen = open, groupclose = close;
    }

    std::size_t p = 0;
    const std::size_t n = line.size();
    int16_t laststored = 0;
    // A delimiter at the very end adds no empty field, so A,B, gives two, while A,,B gives three.
    while (p < n) {
        std::size_t e = line.find(delim, p);
        bool bracketed = false;

        if (keepsparentheses(settings.currentcontrol) && uis.bracketmode && e != npos) {
            std::size_t open = line.find('(', p);
            if (open != npos && open < e) {
                std::size_t close = line.find(')', open + 1);
                if (close != npos) {
                    // Moves the field's end past the bracket group: in A,(1,2),B the second field
                    // is (1,2), not (1.
                    e = line.find(delim, close + 1);
                    bracketed = e != npos;
                }
            }
        }

        if (!bracketed && line[p] == '"') {
            // Inside a quoted field a doubled quote stands for one quote character.
            std::size_t q = line.find('"', p + 1);
            bool doubled = false;
            // For "A""B",C the search passes the pair and stops at the quote before the comma.
            // With no closing quote, the text is split as a plain field instead.
            while (q != npos && q + 1 < n && line[q + 1] == '"') {
                doubled = true;
                q = line.find('"', q + 2);
            }
            if (q != npos) {
                ++core.fieldcount;
                if (q > p + 1) {
                    storefield(core.fieldcount, line, p + 1, q);
                    if (doubled) {
                        std::string& f = core.fieldlist[static_cast<std::size_t>(core.fieldcount)];
                        // Searching on from d + 1 keeps the surviving quote from being paired
                        // again, so four quotes in a row become two.
                        for (std::size_t d = f.find("\"\""); d != npos; d = f.find("\"\"", d + 1)) f.erase(d, 1);
                    }
                    laststored = core.fieldcount;
                    // Steps over the closing quote and the delimiter directly after it.
                    p = q + 2;
                } else {
                    core.fieldlist[static_cast<std::size_t>(core.fieldcount)].clear();
                    laststored = core.fieldcount;
                    if (e == npos) break;
                    p = e + 1;
                }
                if (core.fieldcount >= capacity) break;
                continue;
            }
        }

        // A delimiter inside the current bracket group does not end the field: A(1,2),B gives
        // A(1,2) and B. The next group is then looked up, so later ones on the line are kept whole
        // too.
        if (!bracketed && uis.bracketmode && e != npos && groupopen != npos && e > groupopen && e < groupclose) {
            e = line.find(delim, groupclose + 1);
            std::size_t open = line.find('(', groupclose + 1);
            std::size_t close = open == npos ? npos : line.find(')', open + 1);
            if (open != npos && close != npos) groupopen = open, groupclose = close;
            else groupopen = groupclose = npos;
        }

        ++core.fieldcount;
        laststored = core.fieldcount;
        std::size_t from = p, to = (e == npos) ? n : e;
        if (e == npos) {
            if (blanks) trimbounds(line, from, to);
            storefield(core.fieldcount, line, from, to);
            break;
        }
        // This local hides the function field() within the loop body.
        std::string& field = core.fieldlist[static_cast<std::size_t>(core.fieldcount)];
        field.assign(line, from, to - from);
        stripquotesof(field);
        if (blanks && !(keepsbracketfields(settings.currentcontrol) && field.find('(') != npos)) {
            std::size_t a = 0, b = field.size();
            trimbounds(field, a, b);
            // The tail goes first, while b still counts from the untrimmed start.
            if (b < field.size()) field.erase(b);
            if (a > 0) field.erase(0, a);
        }
        p = e + 1;
        // At capacity the rest of the line is not split or stored.
        if (core.fieldcount >= capacity) break;
    }
    if (laststored > 0) core.strreg.assign(core.fieldlist[static_cast<std::size_t>(laststored)]);
    finishanalyse();
}

// Cut (slow)/Mark gives "Cut (slow)" and "Mark". The flag is put back afterwards so a caller
// already building a popup keeps its setting; analyse itself resets the delimiter.
void splitmenutext() {
    const int16_t kept = uis.buildingpopup;
    uis.buildingpopup = 1;
    uis.delimiter = "/";
    analyse();
    uis.buildingpopup = kept;
}

// Unlike analyse, this ignores maxfields and does not clear old entries, so slots above fieldcount
// may hold earlier text.
void splitlines() {
    const std::string& text = core.qntext;
    std::size_t p = 0;
    int16_t count = 0;
    if (core.fieldlist.empty()) core.fieldlist.resize(1);
    while (p < text.size()) {
        // Stops at 32767 lines, before count would overflow. statusflag is only raised here, not
        // cleared on success.
        if (count == std::numeric_limits<int16_t>::max()) {
            // No room to count further lines: report instead of dropping them silently.
            core.statusflag = 1;
            break;
        }
        std::size_t cr = text.find('\r', p);
        std::size_t end = cr == npos ? text.size() : cr;
        ++count;
        // A text longer than the list grows it rather than writing past its end.
        if (core.fieldlist.size() <= static_cast<std::size_t>(count)) core.fieldlist.resize(static_cast<std::size_t>(count) + 1);
        core.fieldlist[static_cast<std::size_t>(count)].assign(text, p, end - p);
        if (cr == npos) break;
        // Assumes a line feed follows: in AB\r\nCD the return is at 2 and the next line starts at
        // 4. A final line end adds no empty line.
        p = cr + 2;
    }
    core.fieldcount = count;
}

// The returned length is capped at 32767, though the text itself may be longer.
int16_t trimspaces(std::string& text) {
    std::size_t a = 0, b = text.size();
    trimbounds(text, a, b);
    text.erase(b);
    text.erase(0, a);
    return static_cast<int16_t>(std::min<std::size_t>(text.size(), std::numeric_limits<int16_t>::max()));
}

int16_t ltrimlen(std::string& text) {
    std::size_t a = text.find_first_not_of(' ');
    text.erase(0, a == npos ? text.size() : a);
    return static_cast<int16_t>(std::min<std::size_t>(text.size(), std::numeric_limits<int16_t>::max()));
}

int16_t rtrimlen(std::string& text) {
    std::size_t b = text.find_last_not_of(' ');
    // With nothing but blanks the search gives npos, and the whole text is erased.
    text.erase(b == npos ? 0 : b + 1);
    return static_cast<int16_t>(std::min<std::size_t>(text.size(), std::numeric_limits<int16_t>::max()));
}

// Takes out blanks inside quotes as well, unlike squeezespaces.
void removespaces() { core.qntext.erase(std::remove(core.qntext.begin(), core.qntext.end(), ' '), core.qntext.end()); }

void stripquotes() { stripquotesof(core.strreg); }

void stripleadspace() {
    if (!core.strreg.empty() && core.strreg[0] == ' ') core.strreg.erase(0, 1);
}

}  // namespace cnc

namespace cnc {

// Zeroing fieldcount first makes field() answer empty for the previous split. With no materials
// loaded, qntext is overwritten by the message.
void choosemenu() {
    core.fieldcount = 0;
    if (cfg.materialcount >= 1) {
        core.strreg = core.qntext;
        showgenlist();
    } else {
        core.qntext = msg(2, 6, "no options");
        qn(7);
    }
    uis.strreg2.clear();
}

}  // namespace cnc
