// Reader of the section-structured laser programs: keyword blocks inside named sections,
// subprogram bodies placed by CALL blocks, and the LINE, ARC and bare rapid moves.
#include <cmath>
#include <string_view>

#include "config/statefiles.h"
#include "ncread/ncreadtools.h"
#include "ui/analyse.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nc/readhandover.h"
#include "ncread/ncblock.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

using std::string_view;

void sectionerror(const std::string& text) { ncerror(text); }
void sectionwarning(const std::string& text) { ncwarning(text); }

// Step 1: the block's words as written, split at blanks; nothing else is read or changed.
// At most as many words as the word register holds are kept, as the reader always did.
void readsectionblock(ncblock& b, const std::string& line) {
    // Clearing comes first, then the text is copied into the block, because the view below reads
    // that copy.
    b.clear();
    b.line = line;
    const string_view all(b.line);
    std::size_t p = 0;
    while (p < all.size() && b.words.size() < static_cast<std::size_t>(blockwords::capacity)) {
        while (p < all.size() && (all[p] == ' ' || all[p] == '\t' || all[p] == '\r')) ++p;
        // Blanks at the end of a line leave nothing to read here; without this exit they would add
        // an empty word, and the first-letter test in executesectionblock relies on words having
        // text.
        if (p >= all.size()) break;
        std::size_t e = p;
        while (e < all.size() && all[e] != ' ' && all[e] != '\t' && all[e] != '\r') ++e;
        ncword w;
        w.letter = all[p];
        // Columns are half open: in "LINE X10 Y5" the word X10 has at 5 and end 8.
        w.at = static_cast<int16_t>(p);
        w.end = static_cast<int16_t>(e);
        w.text = std::string(all.substr(p, e - p));
        b.words.push_back(std::move(w));
        p = e;
    }
}

// The words of a block being carried out, and the next one a move's address reads.
struct sectioncursor {
    const ncblock& b;
    // Starts past the keyword in word 0; the rapid, which has no keyword, sets it back to 0.
    std::size_t next = 1;
    std::size_t count() const { return b.words.size(); }
    // A word past the end reads as empty, so callers may ask for word 1 without counting first.
    string_view word(std::size_t k) const { return k < b.words.size() ? string_view(b.words[k].text) : string_view(); }
};

// The value of the next word, which must carry `address`; false (reported) otherwise.
bool addressvalue(sectioncursor& c, string_view address, float& value) {
    if (c.next >= c.count()) {
        ncread.ncr.endofblock = 1;
        sectionerror(std::string(address) + msg(95, 110, " Expected"));
        return false;
    }
    // The word is used up even when its address turns out wrong, and endofblock is raised as soon
    // as the last word is taken, not only when one is missing.
    const string_view w = c.word(c.next++);
    if (c.next >= c.count()) ncread.ncr.endofblock = 1;
    // The address is matched as a prefix and the rest is the number: for address "A1" the word
    // "A190" gives 90. Callers must therefore ask for addresses in the order in which they are
    // written.
    if (w.substr(0, address.size()) != address) {
        sectionerror(std::string(address) + msg(95, 110, " Expected"));
        return false;
    }
    if (w.size() == address.size()) {
        sectionerror(msg(95, 111, "No value for address ") + std::string(address));
        return false;
    }
    value = csingle(val(w.substr(address.size())));
    return true;
}

// True while a PROGRAM body is read in sequence as a definition. Once a CALL is active the same
// blocks are carried out, so callnumber overrides skipnumber.
bool skipping() { return ncread.sectionreader.skipnumber != 0 && ncread.sectionreader.callnumber == 0; }

// A point of a called body placed by the call's angle and offset.
void placepoint(float& x, float& y) {
    // Outside a call the point stays as programmed. Inside one it is turned first and shifted
    // afterwards, so the body turns about its own zero and the call offset is not turned with it.
    // callline must have set the rotation before.
    if (ncread.sectionreader.callnumber == 0) return;
    core.vectorreg = {x, y};
    rotatexy();
    x = core.vectorreg.x + ncread.sectionreader.callx;
    y = core.vectorreg.y + ncread.sectionreader.cally;
}

void handmove(int16_t kind) {
    if (skipping()) return;
    // While output is active the block is built from the read values before handoff passes the
    // move on.
    if (nc.ncoutputactive) buildfromread(3);
    handoff(kind);
    if (ncread.ncr.pendingreport) {
        ncread.ncr.warnflag = ncread.ncr.pendingreport != 2;
        // Cleared before reporting, so that one pending report is not raised again by the next
        // move. The value 2 is the one that leaves warnflag off.
        ncread.ncr.pendingreport = 0;
        reportncerror();
    }
}

void setprocessof(int16_t p) {
    takeread(&readhandover::moveprocess, p);
    setmovepen();
}

// A rapid keeps G0 so that a translated program does not cut along it.
void straightmove(sectioncursor& c, int16_t gnumber) {
    float x = 0, y = 0;
    // Both values must be read before anything changes; a missing or wrong address leaves the
    // block without a move.
    if (!addressvalue(c, "X", x) || !addressvalue(c, "Y", y)) return;
    placepoint(x, y);
    core.preg = {x, y};
    // With modals[7] set the point is absolute and is turned into a distance: from 10,10 the block
    // X30 Y10 gives 20,0. Otherwise the values pass on as they are.
    if (ncread.modals[7]) core.preg = {x - nctools.lastpos.x, y - nctools.lastpos.y};
    core.ic = 1;
    takeread({.movekind = 2, .motionword = "G", .motionnumber = gnumber});
    handmove(ltstraight);
}

// The block gives centre, radius and two angles, and the arc starts wherever the last move ended;
// A0 serves only to find the direction. For X10 Y10 R5 A00 A190 the end is 10,15 and, as 0 is less
// than 90, the motion is G3.
void arcmove(sectioncursor& c) {
    float cx = 0, cy = 0, r = 0, a0 = 0, a1 = 0;
    if (!addressvalue(c, "X", cx) || !addressvalue(c, "Y", cy) || !addressvalue(c, "R", r) || !addressvalue(c, "A0", a0) ||
        !addressvalue(c, "A1", a1))
        return;
    // The end must be worked out from the centre as programmed, since placepoint overwrites cx and
    // cy. Both points are then placed alike, which keeps the radius and turns the arc with its
    // body.
    float ex = static_cast<float>(cx + r * std::cos(a1 * core.degree));
    float ey = static_cast<float>(cy + r * std::sin(a1 * core.degree));
    placepoint(cx, cy);
    placepoint(ex, ey);
    core.preg = {ex - nctools.lastpos.x, ey - nctools.lastpos.y};
    core.qreg = {cx - nctools.lastpos.x, cy - nctools.lastpos.y};
    // Falling or equal angles give -1 and G2, rising angles give 1 and G3.
    core.ic = a0 >= a1 ? int16_t{-1} : int16_t{1};
    takeread({.movekind = 5, .motionword = "G", .motionnumber = static_cast<int16_t>(core.ic == -1 ? 2 : 3)});
    handmove(ltarc);
}

void interpsectionjumpto(int32_t line) {
    ncread.ncr.jumpline = line;
    jumplaserline();
}

// Returns from the active call to the line after its CALL block.
void interpsectionreturnfromcall() {
    // The line is copied before the call state is cleared. The rotation is reset as well, or a
    // turned call would leave its angle behind in the registers.
    const int32_t line = ncread.sectionreader.callline;
    ncread.sectionreader.callnumber = 0;
    ncread.sectionreader.callline = 0;
    core.anglereg = 0;
    setrotation();
    interpsectionjumpto(line);
}

void sectionline(sectioncursor& c) {
    ncread.sectionreader.sectionopen = 1;
    ncread.sectionreader.sectionname = std::string(c.word(1));
    // Other sections only have their name kept, which endline uses to decide what an END closes.
    if (ncread.sectionreader.sectionname != "PLANE") return;
    ncread.sectionreader.planeflag = 1;
    if (ncread.sectionreader.callnumber != 0) {
        // A body without its END ran into the plane: back to the call, which is then over.
        sectionerror(msg(95, 112, "PROG call without END. Looping."));
        interpsectionreturnfromcall();
        ncread.sectionreader.sectionname = "PLANE";
        return;
    }
    if (core.plotmode) {
        const float length = ncread.ncr.ncplatesize[0], width = ncread.ncr.ncplatesize[1];
        // The start point is the plate corner chosen by the ORIGIN setting. On a 3000 by 1500
        // plate, corner 0 (top left) starts at 0,1500 and corner 3 (top right) at 3000,1500.
        switch (ncread.sectionreader.origincorner) {
        case 0: nctools.lastpos = {0, width}; break;
        case 1: nctools.lastpos = {0, 0}; break;
        case 2: nctools.lastpos = {length, 0}; break;
        default: nctools.lastpos = {length, width}; break;
        }
        core.penpos = nctools.lastpos;
    }
}

void endline(sectioncursor&) {
    if (ncread.sectionreader.sectionopen || ncread.sectionreader.skipnumber != 0) {
        const std::string& name = ncread.sectionreader.sectionname;
        if (name == "HEADER") {
            // An END inside the header first closes an OFFSET table; the next one closes the
            // header itself.
            if (ncread.sectionreader.offsetflag) {
                ncread.sectionreader.offsetflag = 0;
            } else {
                ncread.sectionreader.sectionopen = 0;
                ncread.sectionreader.sectionname.clear();
            }
        } else if (name == "PROGRAM" || name == "PLANE") {
            // The innermost thing is closed first: an open TRACE takes this END, and the body or
            // section around it stays open.
            if (ncread.sectionreader.traceflag) {
                ncread.sectionreader.traceflag = 0;
            } else if (ncread.sectionreader.planeflag) {
                // After the plane has begun, an END no longer closes the section: it stops
                // skipping and, if a call is active, returns from it.
                ncread.sectionreader.skipnumber = 0;
                if (ncread.sectionreader.callnumber != 0) interpsectionreturnfromcall();
            } else if (ncread.sectionreader.skipnumber != 0) {
                // The END of a definition: its section stays open for the next one or its own END.
                ncread.sectionreader.skipnumber = 0;
            } else {
                ncread.sectionreader.sectionopen = 0;
                ncread.sectionreader.sectionname.clear();
            }
        } else {
            // The END still ends a definition, or every move after it would be skipped.
            ncread.sectionreader.skipnumber = 0;
            sectionwarning(msg(95, 113, "Unknown section terminated ") + name);
        }
        return;
    }
    // Reached with no section open and no definition being skipped, as when a body is called after
    // its section was closed.
    if (ncread.sectionreader.traceflag) {
        ncread.sectionreader.traceflag = 0;
    } else if (ncread.sectionreader.callnumber != 0) {
        interpsectionreturnfromcall();
    } else {
        sectionwarning(msg(95, 114, "Unexpected END"));
    }
}

void programline(sectioncursor& c) {
    // A body is programmed from its own zero, so the position is reset before its moves are read.
    nctools.lastpos = {0, 0};
    core.penpos = nctools.lastpos;
    const int16_t n = cint16(val(c.word(1)));
    // The two tables run in parallel and are written at index subcount, so room must be confirmed
    // first; without it the body is neither recorded nor skipped.
    if (!lasertableroom(ncread.sectionreader.subcount, ncread.sectionreader.subnumbers, ncread.sectionreader.sublines)) return;
    ncread.sectionreader.subnumbers[static_cast<std::size_t>(ncread.sectionreader.subcount)] = n;
    ncread.sectionreader.sublines[static_cast<std::size_t>(ncread.sectionreader.subcount)] = ncread.ncr.NL;
    ++ncread.sectionreader.subcount;
    // From here on the moves are skipped until an END or a CALL clears the number; they are
    // carried out when the body is called.
    ncread.sectionreader.skipnumber = n;
}

void callline(sectioncursor& c) {
    // A CALL inside a body read in sequence belongs to that body: it is met again, and
    // refused, when the body is called. In the plane a CALL ends an unclosed definition.
    if (skipping() && !ncread.sectionreader.planeflag) return;
    const string_view prog = c.word(1);
    // The number is joined to the word: PROG12 calls 12, while PROG alone is refused.
    if (prog.size() <= 4 || prog.substr(0, 4) != "PROG") {
        sectionerror(msg(95, 116, "PROG expected"));
        return;
    }
    const int16_t n = cint16(val(prog.substr(4)));
    c.next = 2;
    float x = 0, y = 0, th = 0;
    if (!addressvalue(c, "X", x) || !addressvalue(c, "Y", y) || !addressvalue(c, "TH", th)) return;
    if (ncread.sectionreader.callnumber != 0 && n > 0) {
        // One call level: a call inside a called body would never return.
        sectionerror(msg(95, 117, "CALL inside called PROG") + strwhole(ncread.sectionreader.callnumber) + msg(95, 118, " not followed"));
        return;
    }
    ncread.sectionreader.callx = x;
    ncread.sectionreader.cally = y;
    ncread.sectionreader.callangle = th;
    // Every accepted CALL first makes a rapid to its X and Y, with process 0, before the body is
    // looked up.
    core.preg = {x - nctools.lastpos.x, y - nctools.lastpos.y};
    core.ic = 1;
    takeread({.movekind = 2, .motionword = "G", .motionnumber = 0});
    setprocessof(0);
    if (ncread.ncr.INF == 1 || nc.ncoutputactive > 1) {
        if (nc.ncoutputactive) buildfromread(3);
        handoff(ltstraight);
    }
    if (n > 0) {
        // Cleared for the time after the call: once callnumber is back to 0, a number left here
        // would make the following moves be skipped.
        ncread.sectionreader.skipnumber = 0;
        int32_t found = 0;
        // Only bodies already met are in the table, so a definition has to come before its CALL.
        // If a number was defined twice, the first one is used.
        for (int32_t k = 0; k < ncread.sectionreader.subcount; ++k) {
            if (ncread.sectionreader.subnumbers[static_cast<std::size_t>(k)] == n) {
                found = ncread.sectionreader.sublines[static_cast<std::size_t>(k)];
                break;
            }
        }
        if (found == 0) {
            sectionerror(msg(95, 119, "Program ") + strwhole(n) + msg(95, 120, " undefined"));
        } else {
            ncread.sectionreader.callnumber = n;
            // The line of the CALL is kept before the jump, as the place to return to; a single
            // value is enough because calls do not nest.
            ncread.sectionreader.callline = ncread.ncr.NL;
            core.anglereg = th * core.degree;
            setrotation();
            interpsectionjumpto(found);
            // If the jump failed no body is being read, so the call is withdrawn; otherwise later
            // moves would be placed as if they belonged to it.
            if (core.statusflag) ncread.sectionreader.callnumber = 0;
        }
    } else {
        ncread.sectionreader.callnumber = 0;
    }
    ncread.ncr.partoffsetX = x;
    ncread.ncr.partoffsetY = y;
}

void settingline(sectioncursor& c) {
    if (c.count() < 2) return;
    // Read from the raw line, since a value may contain blanks that the word split would cut. "&
    // ORIGIN = BOTTOM LEFT" gives key ORIGIN and value BOTTOM LEFT, hence corner 1. Any value not
    // listed below selects corner 0, the top left.
    const std::size_t amp = c.b.line.find('&');
    std::string rest = amp == std::string::npos ? std::string() : c.b.line.substr(amp + 1);
    trimspaces(rest);
    const std::size_t eq = rest.find('=');
    if (eq != std::string::npos) {
        std::string key = rest.substr(0, eq), value = rest.substr(eq + 1);
        trimspaces(key);
        trimspaces(value);
        if (key == "ORIGIN") {
            if (value == "BOTTOM LEFT") ncread.sectionreader.origincorner = 1;
            else if (value == "BOTTOM RIGHT") ncread.sectionreader.origincorner = 2;
            else if (value == "TOP RIGHT") ncread.sectionreader.origincorner = 3;
            else ncread.sectionreader.origincorner = 0;
        }
        // A line with an equals sign ends here whatever its key, so METRIC and ABSOLUTE count only
        // on lines without one.
        return;
    }
    const string_view second = c.word(1);
    if (second == "METRIC") ncread.modals[6] = 0;
    else if (second == "ABSOLUTE") ncread.modals[7] = 1;
}

void offsetkerf(sectioncursor& c, int16_t n) {
    // Numbered lines count only between OFFSET and the END that closes it. There "3 0.15" hands
    // over a kerf width of 0.15 for process 3.
    if (!ncread.sectionreader.offsetflag || c.count() < 2) return;
    if (n < 1 || n > processtablesize) return;
    takeread({.kerfwidth = csingle(val(c.word(1))), .kerfprocess = n});
}

void headline(sectioncursor& c) {
    if (c.count() < 2) return;
    const int16_t p = cint16(val(c.word(1)));
    // Checked before the number is used as an index into processkerfside.
    if (!processexists(p)) {
        sectionerror(msg(95, 121, "HEAD") + strwhole(p) + msg(95, 122, " not in the process table"));
        return;
    }
    takeread(&readhandover::process, p);
    ncread.modals[5] = nc.processkerfside[static_cast<std::size_t>(p)];
}

// "1" to "12": the number, 0 for any other word.
int16_t offsetnumber(string_view w) {
    // Zero can stand for "not a number" because 0 itself is refused, as are leading zeros: "12"
    // gives 12, while "07" and "13" give 0.
    if (w.empty() || w.size() > 2) return 0;
    int n = 0;
    for (char c : w) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return w[0] != '0' && n >= 1 && n <= 12 ? static_cast<int16_t>(n) : int16_t{0};
}

void sectionnothing(sectioncursor&) {}
void sectionoffsetline(sectioncursor&) { ncread.sectionreader.offsetflag = 1; }
// Makes the next END in a program or plane close the trace instead of the body around it.
void sectiontraceline(sectioncursor&) { ncread.sectionreader.traceflag = 1; }

void sectionplaneline(sectioncursor&) {
    // Has the same effect on later END and CALL blocks as SECTION PLANE, but leaves sectionopen
    // and the start position untouched.
    ncread.sectionreader.planeflag = 1;
    ncread.sectionreader.sectionname = "PLANE";
}

void sectioncutline(sectioncursor& c) {
    // Tested before setprocessof, so that a skipped body changes neither the process nor the pen.
    if (skipping()) return;
    setprocessof(nc.currentprocess);
    straightmove(c, 1);
}

void sectionarcline(sectioncursor& c) {
    if (skipping()) return;
    setprocessof(nc.currentprocess);
    arcmove(c);
}

// A block that begins with its X word is a rapid.
void sectionrapidline(sectioncursor& c) {
    if (skipping()) return;
    setprocessof(0);
    // The X word is the first word of the block, so reading has to start at 0 instead of after a
    // keyword.
    c.next = 0;
    straightmove(c, 0);
}

// The keywords a block of the dialect begins with, each with its reader.
struct sectionkeyword {
    string_view word;
    void (*carry)(sectioncursor&);
};

// The first word must equal an entry in full and in the same case. The entries are all different,
// so their order does not matter.
constexpr sectionkeyword sectionkeywords[] = {
    {"SECTION", sectionline},      {"DESCRIPTION", sectionnothing}, {"NAME", sectionnothing},
    {"ATTACCO", sectionnothing},   {"USCITO", sectionnothing},      {"OFFSET", sectionoffsetline},
    {"HEAD", headline},            {"END", endline},                {"PROGRAM", programline},
    {"CALL", callline},            {"TRACE", sectiontraceline},     {"LINE", sectioncutline},
    {"ARC", sectionarcline},       {"PLANE", sectionplaneline},     {"&", settingline},
};

// Step 2: the block carried out by its first word: a kerf offset's number, a keyword, or X.
void executesectionblock(const ncblock& b) {
    if (b.words.empty()) return;
    readncheader();
    sectioncursor c{b};
    const string_view first = c.word(0);
    // Numbers are tried first; no keyword consists of digits, so neither test can take the other's
    // blocks.
    if (const int16_t n = offsetnumber(first)) {
        offsetkerf(c, n);
        return;
    }
    for (const sectionkeyword& k : sectionkeywords) {
        if (k.word == first) {
            k.carry(c);
            return;
        }
    }
    // Blocks with any other first word pass without a message.
    if (first[0] == 'X') sectionrapidline(c);
}

void interpblock() {
    if (pointlikeprocess(nc.moveprocess) && nc.moveprocess != 0) takeread(&readhandover::moveprocess, 0);
    core.statusflag = 0;
    ncread.ncr.endofblock = 0;
    uis.strreg2.clear();
    // The move registers are cleared before the test for an empty block, so that a block without a
    // move does not show the values of the one before.
    core.preg = core.qreg = {};
    core.ic = 0;
    takeread(&readhandover::movekind, 0);
    if (core.qntext.empty()) return;
    if (ncread.ncr.NL == 1 && ncread.ncr.subcallno != 0) takeread({.subdefinition = ncread.subdefinition = 1});
    ncblocklease room(ncread.blockroom);
    readsectionblock(room.block(), core.qntext);
    executesectionblock(room.block());
}

void interpsectionstartprogram() {
    takeread({.process = 0, .moveprocess = 0});
    ncread.ncr.subcallno = 0;
    takeread({.subdefinition = ncread.subdefinition = 0});
    resetmodals();
    ncread.ncr.partoffsetX = ncread.ncr.partoffsetY = 0;
    ncread.ncr.originX = ncread.ncr.originY = 0;
    ncread.ncr.NL = 0;
    // Has to follow resetmodals, so that programs start with absolute coordinates even without an
    // ABSOLUTE setting.
    ncread.modals[7] = 1;
    // Drops flags, the active call and the recorded bodies in one step. The tables are given their
    // first size only afterwards, because this assignment replaces them too.
    ncread.sectionreader = sectionreaderstate{};
    ncread.sectionreader.subnumbers.assign(static_cast<std::size_t>(lasersubgrowth), 0);
    ncread.sectionreader.sublines.assign(static_cast<std::size_t>(lasersubgrowth), 0);
    core.anglereg = 0;
    setrotation();
}

}  // namespace

void reportlasertablefull() {
    ncerror(msg(95, 115, "Too many subprograms. Max of ") + strwhole(lasersubcapacity));
}

void jumplaserline() {
    const int32_t line = ncread.ncr.jumpline;
    // Line numbers start at 1, and a jump to the current line is refused as well.
    if (line <= 0 || line == ncread.ncr.NL) {
        ncerror("LINE " + strwhole(line) + msg(33, 109, " not found"));
        return;
    }
    // Cleared before the jump, so that callline, which tests the flag afterwards, does not see an
    // earlier error.
    core.statusflag = 0;
    jumptoline();
}

namespace {

// Any other call is let pass without a word.
const interpentry sectionentry = {interpblock, nullptr, interpsectionstartprogram, nullptr};

}  // namespace

// Runs the reader through sectionentry; interpsectionstartprogram has to come before the first
// block, since it sizes the tables and clears the state that interpblock builds on.
void interpsectionnc(int16_t inf) { runinterp(sectionentry, inf); }

}  // namespace cnc
