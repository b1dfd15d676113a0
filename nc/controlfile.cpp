// The machine's control file: its lines, the process table, the switches and small tables it
// sets, and the index of its function sections.
#include "config/controltraits.h"
#include "nc/nc.h"

#include <cctype>
#include <algorithm>
#include <fstream>

#include "config/config.h"
#include "core/core.h"
#include "platform/ui.h"
#include "ui/ui.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr auto npos = std::string::npos;

bool has(const std::string& line, const char* word) { return line.find(word) != npos; }

// Fields of a comma line, 1-based; commas inside "(...)" do not split when `brackets` is set.
std::vector<std::string> splitfields(const std::string& line, bool brackets) {
    // The empty entry at index 0 makes the real fields count from 1.
    std::vector<std::string> fields(1);
    std::string current;
    int depth = 0;
    for (char c : line) {
        // Depth keeps commas in bracketed text from splitting: "T5(A,B),2" gives "T5(A,B)" and
        // "2". A ")" without an opener is ignored, while an unclosed "(" holds the rest of the
        // line in one field.
        if (brackets && c == '(') ++depth;
        if (brackets && c == ')' && depth > 0) --depth;
        if (c == ',' && depth == 0) {
            fields.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The text after the last comma is a field too, even when empty, so "A,,B" has three fields
    // and "A," has two.
    fields.push_back(current);
    // A line with nothing in it has no fields.
    if (fields.size() == 2 && fields[1].find_first_not_of(' ') == npos) fields.resize(1);
    return fields;
}

// Owns copies of its fields, so it may outlive the line it was built from. The count leaves out
// the filler at index 0.
struct fieldline {
    std::vector<std::string> f;
    explicit fieldline(const std::string& line, bool brackets = false) : f(splitfields(line, brackets)) {}
    int count() const { return static_cast<int>(f.size()) - 1; }
    // Field k is taken only when it exists and is not empty.
    bool given(int k) const {
        return k >= 1 && k <= count() && f[static_cast<std::size_t>(k)].find_first_not_of(' ') != npos;
    }
    // A missing field reads as 0. Callers that must tell absent from zero ask given() or count()
    // first.
    double number(int k) const { return k >= 1 && k <= count() ? val(f[static_cast<std::size_t>(k)]) : 0.0; }
    int16_t whole(int k) const { return cint16(number(k)); }
    float real(int k) const { return static_cast<float>(number(k)); }
};

// A blank or missing field leaves the target alone, so a default or the value of an earlier line
// stands.
void take16(const fieldline& l, int k, int16_t& target) {
    if (l.given(k)) target = l.whole(k);
}
void takereal(const fieldline& l, int k, float& target) {
    if (l.given(k)) target = l.real(k);
}

// State of the classification of one file.
struct readstate {
    // A heading sets its flag, the lines after it are read as rows of that block, and a later line
    // or heading clears it. classify relies on getting the lines in file order.
    bool operations = false, feedrate = false, dxf = false;
    bool tilt = false, rotate = false, breakangle = false, torches = false;
    int16_t breakrows = 0;
    int16_t process = 0;  // last process number given
};

// Clears the switches, then puts back values 4, 5 and 14 to 18, so a field left blank on the line
// falls back to the kept value for these and to 0 for most others.
void setswitches(const fieldline& l) {
    auto& s = nc.controlsettings.switchvalues;
    const float kept4 = s[4], kept5 = s[5];
    std::array<float, 5> kept14{s[14], s[15], s[16], s[17], s[18]};
    const float kept1 = s[1];
    s = {};
    // Value 1 starts from the control type: 0 where it has no words, the earlier value where it
    // reads the switch, otherwise 1. A field on the line still overrides it below.
    s[1] = hasnotwords(settings.currentcontrol) ? 0.0f : readstswitch(settings.currentcontrol) ? kept1 : 1.0f;
    s[4] = kept4;
    s[5] = repeatsmotion(settings.currentcontrol) ? 1.0f : kept5;
    for (int k = 0; k < 5; ++k) s[static_cast<std::size_t>(14 + k)] = kept14[static_cast<std::size_t>(k)];
    // Value v stands in field v + 1, because field 1 is the keyword. Values 2 and 4 keep their
    // fractions; the others become whole numbers.
    for (int v = 1; v <= 18; ++v) {
        if (!l.given(v + 1)) continue;
        s[static_cast<std::size_t>(v)] = (v == 2 || v == 4) ? l.real(v + 1) : static_cast<float>(l.whole(v + 1));
    }
}

// Keyword lines of step 9; true when the line was taken.
bool keywordline(const std::string& line) {
    controlsettingsrecord& c = nc.controlsettings;
    const fieldline l(line);
    // Words are searched anywhere in the line, so longer ones must be tested first: "BEVEL
    // SWITCHES" and "SWITCHES2" both contain "SWITCHES" and would otherwise end up in setswitches.
    if (has(line, "CORNER")) {
        c.cornercontrol = 1;
    } else if (has(line, "BEVEL SWITCHES")) {
        for (int k = 1; k <= 3; ++k) take16(l, k + 1, c.bevelswitches[static_cast<std::size_t>(k)]);
    } else if (has(line, "SMALL HOLE")) {
        take16(l, 2, c.smallholemode);
    } else if (has(line, "SWITCHES2")) {
        take16(l, 6, c.secondswitches[1]);
        take16(l, 7, c.secondswitches[2]);
    } else if (has(line, "SWITCHES")) {
        setswitches(l);
    } else if (has(line, "BREAK DISTANCE")) {
        if (l.given(2)) {
            c.breakdistance = l.real(2);
            c.breakdata = 1;
        }
        // Given in percent and kept as a factor: 80 becomes 0.8.
        if (l.given(3)) c.breakfeedfactor = l.real(3) / 100;
        takereal(l, 4, c.breaklimit);
    } else if (has(line, "FABRICATOR")) {
        takereal(l, 2, c.fabricatorvalues[1]);
        if (l.given(3)) c.fabricatorvalues[2] = l.whole(3);
        takereal(l, 4, c.fabricatorvalues[3]);
        takereal(l, 5, c.fabricatorvalues[4]);
    } else {
        return false;
    }
    return true;
}

// The first rule that fits decides. Laser files keep the field as it is; quotes are removed but
// protect the blanks, so "'M07 S1'" becomes "M07 S1"; some controls keep fields with "(" or "<"
// whole; otherwise all blanks go and "M07 S1" becomes "M07S1".
std::string cleanfield(std::string field) {
    const int16_t t = settings.currentcontrol;
    if (islaserfile(t)) return field;
    if (field.find('\'') != npos) {
        field.erase(std::remove(field.begin(), field.end(), '\''), field.end());
        return field;
    }
    if (keepsbracketfields(t) && field.find('(') != npos) return field;
    if (settings.generalcontroller && field.find('<') != npos) return field;
    field.erase(std::remove(field.begin(), field.end(), ' '), field.end());
    return field;
}

// A START code written as a tool word with its text in brackets ("T5(PLASMA)"): the tool
// word stays the code and the bracketed text, brackets included, is kept beside it.
void splittoolword(std::string& code, std::string& bracket) {
    // Cleared first, so each early return leaves the code whole and no text beside it.
    bracket.clear();
    const std::size_t open = code.find('(');
    if (open == npos) return;
    const std::size_t close = code.find(')', open);
    // Text after the closing bracket, other than blanks, means the bracket does not end the code,
    // and nothing is split.
    if (close == npos || code.find_first_not_of(' ', close + 1) != npos) return;
    // Between the last T before the bracket and the bracket itself there must be digits and
    // nothing else. "G0T12(PLASMA)" splits into "G0T12" and "(PLASMA)", while "TX(PLASMA)" stays
    // whole.
    const std::size_t t = code.rfind('T', open);
    if (t == npos || t + 1 >= open) return;
    for (std::size_t k = t + 1; k < open; ++k)
        if (code[k] < '0' || code[k] > '9') return;
    bracket = code.substr(open, close - open + 1);
    code.erase(open);
}

// Processes are numbered by the order of their rows, not by a number in the row. Rows beyond the
// table are reported and skipped.
void processline(const std::string& stored, readstate& st) {
    if (st.process >= processtablesize) {
        core.qntext = msg(177, 10, "Maximum processes") + strsingle(static_cast<float>(processtablesize));
        qn(7);
        return;
    }
    const int16_t n = ++st.process;
    // Rows of a later DXF block see the processes given so far.
    nc.processcount = std::max(nc.processcount, n);
    const auto i = static_cast<std::size_t>(n);
    std::string line = stored;
    // Quotes turn into blanks before the split; cleanfield then removes those blanks for the
    // controls that do not keep them.
    if (!keepsquotes(settings.currentcontrol)) std::replace(line.begin(), line.end(), '"', ' ');
    fieldline l(line, true);
    // Cleaning starts at field 2, so the process name keeps its inner blanks and is merely
    // trimmed.
    for (int k = 2; k <= l.count(); ++k) l.f[static_cast<std::size_t>(k)] = cleanfield(l.f[static_cast<std::size_t>(k)]);
    auto text = [&](int k) { return k <= l.count() ? l.f[static_cast<std::size_t>(k)] : std::string(); };
    std::string name = text(1);
    trimspaces(name);
    nc.processname[i] = name;
    // These tests ask whether the field exists, not whether it is filled. A short row keeps the
    // defaults and pen settings made earlier, but a blank field between commas replaces them.
    if (l.count() >= 2) nc.processclass[i] = l.whole(2);
    if (l.count() >= 3) nc.processkerfside[i] = l.whole(3);
    if (l.count() >= 4) nc.processcolour[i] = l.whole(4);
    if (l.count() >= 5) {
        const std::string label = text(5);
        const int16_t cls = nc.processclass[i];
        // For classes 1 to 7 the label is a number; for others it is the character code of the
        // last letter, so "12B" gives 66. The class must therefore be stored before this field is
        // read.
        if (cls >= 1 && cls <= 7) nc.processlabel[i] = l.whole(5);
        else if (!label.empty()) nc.processlabel[i] = static_cast<unsigned char>(label.back());
    }
    if (l.count() >= 6) nc.processpen[i] = l.whole(6);
    if (l.count() >= 7) nc.oncode[i] = text(7);
    if (l.count() >= 8) nc.offcode[i] = text(8);
    if (l.count() >= 9) {
        std::string code = text(9);
        // Cleared even for controls that do not split tool words, so no text of an earlier row
        // stays with the new code.
        nc.starttext[i].clear();
        if (writestooltext(settings.currentcontrol)) splittoolword(code, nc.starttext[i]);
        nc.startcode[i] = code;
    }
    if (l.count() >= 10) nc.stopcode[i] = text(10);
    if (l.count() >= 11) nc.edgecode[i] = text(11);
    if (l.count() >= 12) {
        // Field 12 has two meanings: a value for some controls, the flag to leave out the start
        // code for the rest.
        if (readsprocessvalue(settings.currentcontrol)) nc.processdialectvalue[i] = l.real(12);
        else nc.ignorestart[i] = l.whole(12);
    }
    if (l.count() >= 13) nc.processoption[i] = l.whole(13);
}

// All rows stand on one line, four fields each: row 2 begins at field 4 * 2 - 3 = 5. An incomplete
// last row is dropped, so 10 fields give 2 rows, and rows beyond the capacity are ignored.
void feedrateline(const fieldline& l) {
    const int rows = std::min(l.count() / 4, feedratecapacity);
    for (int r = 1; r <= rows; ++r)
        for (int k = 0; k < 4; ++k) nc.feedratetable[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] = l.real(4 * r - 3 + k);
    nc.feedraterows = static_cast<int16_t>(rows);
    nc.feedrateloaded = 1;
}

void blockcodeline(const std::string& line, std::string& code, std::string& prefix) {
    code = line;
    // The search starts at the second character, so a prefix is at least one character long.
    // Without "XX" the previous prefix stays.
    const std::size_t xx = line.find("XX", 1);
    if (xx != npos) prefix = line.substr(0, xx);
}

// The letters a head command line gives its word, after any motion word: "G1AXX" tilts by A.
// Anything but letters leaves the machine's own letter.
std::string headletters(const std::string& prefix) {
    // Skips a leading G and its digits: "G1A" gives "A", and so does plain "A". "G1A-" gives
    // nothing because of the minus sign.
    std::size_t k = 0;
    if (k < prefix.size() && prefix[k] == 'G')
        for (++k; k < prefix.size() && std::isdigit(static_cast<unsigned char>(prefix[k]));) ++k;
    const std::string letters = prefix.substr(k);
    for (char c : letters)
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    return letters;
}

}  // namespace

// Uses the prefixes that classify stores, so it must run after the lines have been read. An empty
// result leaves the word already set.
void headwordsofcontrolfile() {
    const std::string tilt = headletters(nc.controlsettings.beveltiltprefix);
    if (!tilt.empty()) nc.beveltiltword = tilt;
    const std::string rotation = headletters(nc.controlsettings.bevelrotateprefix);
    if (!rotation.empty()) nc.bevelrotateword = rotation;
}

namespace {

// Looks at the first character alone; which mark opens a comment depends on the control, and the
// semicolon rule goes before the general one.
bool commentline(const std::string& line) {
    if (line.empty()) return false;
    if (issemicolonfile(settings.currentcontrol)) return line[0] == ';';
    if (settings.generalcontroller) return line[0] == '<';
    return line[0] == '(';
}

// Sorts one line into the settings. The order of the tests matters: markers first, then rows of
// open blocks, then keywords and headings, and last the process, feed and DXF rows, which are told
// apart only by the block they stand in.
void classify(const std::string& stored, readstate& st) {
    // Blank lines matter in the break angle table alone, where they take up a row.
    if (stored.empty() && !st.breakangle) return;
    if (!stored.empty() && stored[0] == '*') return;
    std::string line = stored;
    const std::size_t star = line.find('*');
    if (star != npos) line.erase(star);

    // These markers do not end the work on the line, so one line can set several of them.
    if (has(line, "/G21/")) nc.sectionflags.g21 = 1;
    if (has(line, "/HEADER/")) nc.sectionflags.header = 1;
    if (has(line, "/FILM CUT/")) nc.sectionflags.filmcut = 1;
    if (has(line, "/KERF LEFT INSIDE/")) nc.sectionflags.kerfleftinside = 1;
    if (has(line, "/RAPIDOUTMARKING/")) nc.sectionflags.rapidoutmarking = 1;

    if (has(line, "/BEVEL TILT/")) return void(st.tilt = true);
    if (has(line, "/BEVEL ROTATE/")) return void(st.rotate = true);
    if (has(line, "/BREAK ANGLE/")) {
        st.breakangle = true;
        st.breakrows = 0;
        return;
    }
    if (has(line, "/TORCHES/")) return void(st.torches = true);
    if (has(line, "/IGNORE START/")) {
        // Sets flags only; resolvecodes drops the start codes once all lines are read. Numbers
        // outside the process table are ignored.
        const fieldline l(line);
        for (int k = 2; k <= l.count(); ++k) {
            const int16_t p = l.whole(k);
            if (p >= 1 && p <= processtablesize) nc.ignorestart[static_cast<std::size_t>(p)] = 1;
        }
        return;
    }
    // A count of -1 means the heading was seen and its values are awaited on a following line.
    if (has(line, "/MULTI BREAK OUT/")) return void(nc.breakoutcount = -1);
    if (nc.breakoutcount == -1 && !has(line, "/")) {
        // Up to three pairs on one line: "5,100,10,80" gives stages {5,100} and {10,80} and a
        // count of 2, which also ends the wait.
        const fieldline l(line);
        const int n = std::min(l.count() / 2, 3);
        for (int k = 1; k <= n; ++k)
            nc.breakoutstages[static_cast<std::size_t>(k)] = {l.real(2 * k - 1), l.real(2 * k)};
        nc.breakoutcount = static_cast<int16_t>(n);
        return;
    }
    if (st.breakangle) {
        if (!has(line, "/")) {
            // A row is counted even when it is blank or too short, so row numbers follow the lines
            // of the block. Lines beyond the capacity are still consumed, not read as something
            // else.
            if (st.breakrows < breakanglecapacity) {
                ++st.breakrows;
                nc.breakanglecount = st.breakrows;
                const fieldline l(line);
                if (!line.empty() && l.count() >= 2) {
                    breakanglerecord& r = nc.breakangletable[static_cast<std::size_t>(st.breakrows)];
                    r.angle = l.real(1);
                    // Kept in millimetres: with inch input, 2 becomes 50.8.
                    r.distance = l.real(2) * (settings.inchinput ? 25.4f : 1.0f);
                    r.feedfactor = l.real(3) / 100;
                    // A missing or zero percentage means the full feed, not a stop.
                    if (r.feedfactor < core.tolerance) r.feedfactor = 1;
                    if (l.count() >= 4) r.text1 = l.f[4];
                    if (l.count() >= 5) r.text2 = l.f[5];
                    nc.controlsettings.breakdata = 1;
                }
            }
            return;
        }
        // The line with a slash closes the table and is then read on as a heading in its own
        // right.
        st.breakangle = false;
    }
    if (line.empty()) return;
    if (st.torches) {
        if (!has(line, "/")) {
            const fieldline l(line);
            if (l.count() >= 3) {
                const int16_t p = l.whole(1);
                // Torch rows apply only to processes already read, so the process rows must stand
                // before this block in the file.
                if (p >= 1 && p <= st.process) {
                    nc.torchcount[static_cast<std::size_t>(p)] = l.whole(2);
                    nc.torchspacing[static_cast<std::size_t>(p)] = l.real(3) * settings.ncfactor;
                    nc.torchesloaded = 1;
                }
            }
            return;
        }
        st.torches = false;
    }
    // Each of these blocks takes a single line. A line with a slash closes the block without a
    // code and is read on as a heading.
    for (bool* block : {&st.tilt, &st.rotate}) {
        if (!*block) continue;
        if (has(line, "/")) {
            *block = false;
            continue;
        }
        if (block == &st.tilt) blockcodeline(line, nc.controlsettings.beveltiltcode, nc.controlsettings.beveltiltprefix);
        else blockcodeline(line, nc.controlsettings.bevelrotatecode, nc.controlsettings.bevelrotateprefix);
        *block = false;
        return;
    }
    // Tried before the block rows, so a process row must not contain one of these keywords
    // anywhere, its name included.
    if (keywordline(line)) return;
    controlsettingsrecord& c = nc.controlsettings;
    if (has(line, "OPERATIONS")) {
        st.operations = true;
        // Numbering starts again at 1, so the rows of a second such block replace those of the
        // first.
        st.process = 0;
        return;
    }
    if (has(line, "FEEDRATE")) {
        const fieldline l(line);
        if (has(line, "RAPID FEEDRATE")) {
            // Scaled by 1000 / 60, so a value of 12 is stored as 200.
            if (l.count() >= 2) c.rapidfeed = l.real(2) * 1000 / 60;
        } else {
            // The heading itself carries no rates; the next line without a slash holds the whole
            // table.
            st.feedrate = true;
            st.operations = false;
        }
        return;
    }
    if (has(line, "/DXF")) {
        st.dxf = true;
        st.operations = false;
        nc.dxflayercount = 0;
        return;
    }
    if (has(line, "FOAM")) c.foammode = 1;
    {
        const fieldline l(line);
        if (has(line, "FLAP")) {
            takereal(l, 2, c.flapvalues[1]);
            takereal(l, 3, c.flapvalues[2]);
            if (l.given(4)) c.flapvalues[3] = l.whole(4);
            return;
        }
        if (has(line, "OFF BEFORE EXIT")) return void(c.offbeforeexit = 1);
        if (has(line, "CAD CLEAN")) {
            if (l.given(2)) {
                c.cadcleanvalue = l.whole(2);
                // Values 0 and 2 both leave it off, but the value itself is kept beside the flag.
                c.cadclean = (c.cadcleanvalue == 0 || c.cadcleanvalue == 2) ? 0 : 1;
            }
            return;
        }
        if (has(line, "TRANSITION") && has(line, "/")) take16(l, 2, c.transitioncount);
        if (has(line, "HEAD UP")) return take16(l, 2, c.headupvalue);
        if (has(line, "HEAD DOWN")) return take16(l, 2, c.headdownvalue);
        if (has(line, "TEXTSIZE") && has(line, "/")) {
            c.textsizeset = 1;
            // The two sizes are taken together or not at all, while the marker alone already sets
            // the flag.
            if (l.count() == 3) {
                c.textsize1 = l.real(2);
                c.textsize2 = l.real(3);
            }
        } else if (has(line, "/BEVEL OPTIONS/")) {
            if (l.count() >= 2) c.beveloptions[1] = l.whole(2);
            if (l.count() >= 3) c.beveloptions[2] = l.real(3);
            if (l.count() >= 4) c.beveloptions[3] = l.whole(4);
        }
    }
    // Comments are skipped only here, so a marker inside one still counts: "(/G21/)" sets its
    // flag.
    if (commentline(line)) return;
    if (has(line, "/")) st.dxf = false;
    // Two slashes are taken as a "/NAME/" marker and end the process rows; a single slash may
    // stand in a row. The DXF block above already ends at one.
    if (std::count(line.begin(), line.end(), '/') >= 2) st.operations = false;
    if (st.feedrate && !has(line, "/")) {
        feedrateline(fieldline(line));
        st.feedrate = false;
        return;
    }
    // Gets the stored text rather than the cut one, so a star inside a code survives for the
    // controls that keep it.
    if (st.operations) return processline(stored, st);
    if (st.dxf) {
        // The row is handed over in the shared text register.
        uis.strreg2 = line;
        adddxflayerrow();
    }
}

// scancodeword takes its text from core.qntext and leaves its result in shared fields, so each
// result is copied out before the next scan replaces it.
void scancode(std::string& code, std::string& word, int16_t& number, int16_t* second = nullptr) {
    core.qntext = code;
    scancodeword();
    word = nc.wordletters;
    number = nc.wordnumber;
    if (second) *second = nc.wordsecond;
}

void resolvecodes() {
    for (int p = 1; p <= nc.processcount; ++p) {
        const auto i = static_cast<std::size_t>(p);
        // The scans come before the "#" characters are removed below, so the scanner still sees
        // them.
        scancode(nc.oncode[i], nc.onword[i], nc.onnumber[i]);
        scancode(nc.edgecode[i], nc.edgeword[i], nc.edgenumber[i]);
        scancode(nc.offcode[i], nc.offword[i], nc.offnumber[i]);
        scancode(nc.startcode[i], nc.startword[i], nc.startnumber[i], &nc.startsecond[i]);
        scancode(nc.stopcode[i], nc.stopword[i], nc.stopnumber[i]);
        // Clears the scanned word and number; the text of the start code stays in the table.
        if (nc.ignorestart[i]) {
            nc.startword[i].clear();
            nc.startnumber[i] = 0;
        }
        for (std::string* code : {&nc.oncode[i], &nc.edgecode[i], &nc.offcode[i], &nc.startcode[i], &nc.stopcode[i], &nc.starttext[i]})
            code->erase(std::remove(code->begin(), code->end(), '#'), code->end());
        // For this code set, start 39 and stop 30 count as no code.
        if (isessicodes(settings.currentcontrol)) {
            if (nc.startnumber[i] == 39) nc.startnumber[i] = 0;
            if (nc.stopnumber[i] == 30) nc.stopnumber[i] = 0;
        }
    }
}

void indexsections() {
    nc.controlsections.clear();
    for (int16_t n = 1; n <= nc.controllinecount; ++n) {
        const std::string& line = nc.controllines[n];
        // Every "/NAME/" run in the line is a marker; the first line that holds one wins.
        std::size_t open = line.find('/');
        while (open != npos) {
            const std::size_t close = line.find('/', open + 1);
            if (close == npos) break;
            nc.controlsections.emplace(line.substr(open + 1, close - open - 1), n);
            // A closing slash may open the next name, so "/A/B/" yields both A and B.
            open = close;
        }
    }
}

}  // namespace

std::string wordseparator() { return nc.controlsettings.switchvalues[18] != 0 ? " " : std::string(); }

// The reference points to a shared register that the next call overwrites; a caller that needs two
// lines must copy the first. A number outside the file gives an empty text.
const std::string& getcontroltext(int16_t n) {
    uis.strreg2 = nc.controllines.valid(n) && n <= nc.controllinecount ? nc.controllines[n] : std::string();
    return uis.strreg2;
}

// Lines count from 1, so 0 can stand for a missing section. The match is exact, and the stored
// names are in upper case.
int16_t findcontrolsection(const std::string& name) {
    auto it = nc.controlsections.find(name);
    return it == nc.controlsections.end() ? 0 : it->second;
}

// Every M code the file's code texts write is one the machine takes, the program end of a
// section (M30 of CLOSING STATEMENTS) as much as a process's on and off codes.
static void markmcodes() {
    for (int16_t n = 1; n <= nc.controllinecount; ++n) {
        const std::string& line = nc.controllines[n];
        for (std::size_t k = 0; k + 1 < line.size(); ++k) {
            // An M right after a letter belongs to a word: "PROGRAM30" marks nothing, while
            // "G1M08" marks 8.
            if (line[k] != 'M' || (k > 0 && std::isalpha(static_cast<unsigned char>(line[k - 1])))) continue;
            std::size_t q = k + 1;
            int number = 0;
            while (q < line.size() && std::isdigit(static_cast<unsigned char>(line[q])) && number < 100000) number = number * 10 + (line[q++] - '0');
            // Needs at least one digit and a number inside the table; M0 is not marked. The digit
            // loop stops growing the number once it reaches 100000, so long digit runs cannot
            // overflow.
            if (q > k + 1 && number >= 1 && number <= mcodecapacity - 1) nc.mcodeused[static_cast<std::size_t>(number)] = 1;
        }
    }
}

void readcontrolfile() {
    // A loaded file stays as it is: emptying it first would leave the machine without codes.
    if (nc.controlfileloaded) return;
    nc.controllines.clearrows(1, nc.controllinecount);
    nc.controllinecount = 0;
    nc.controlsections.clear();
    for (auto& row : nc.dxflayertable) row = dxflayerrecord{};
    nc.dxflayercount = 0;
    {
        // SWITCHES values 4, 5 and 14 to 18 survive a new read.
        const auto kept = nc.controlsettings.switchvalues;
        resetcontrolsettings();
        for (int v : {4, 5, 14, 15, 16, 17, 18}) nc.controlsettings.switchvalues[static_cast<std::size_t>(v)] = kept[static_cast<std::size_t>(v)];
    }
    if (settings.controlfilename.empty()) {
        core.qntext = msg(177, 11, "CONTROL file not defined.  Check SETUP.DAT.  Many system parameters not defined.");
        qn(7);
        // Counts as loaded, so the message does not come back with each call. A named file that
        // cannot be opened leaves the flag at 0, and the next call tries again.
        nc.controlfileloaded = 1;
        core.statusflag = 0;
        core.cancelflag = 0;
        return;
    }
    core.qntext = msg(177, 12, "Reading ") + settings.controlfilename;
    qn(5);
    nc.commentmode = 0;
    resetncoutput();
    resetprocesstable();
    // Runs after the table reset and before the file is read: the user's colours and pens replace
    // the defaults, and fields of a process row replace both. A setting of 0 means none.
    for (int p = 1; p <= 6; ++p) {
        const auto i = static_cast<std::size_t>(p);
        if (settings.pencolours[i] != 0) nc.processcolour[i] = settings.pencolours[i];
        if (settings.ncplotpens[i] != 0) nc.processpen[i] = settings.ncplotpens[i];
    }

    const std::string fullname = datafolder() + settings.controlfilename;
    // checkfile works on this register and answers through core.answerflag.
    core.filenamereg = fullname;
    checkfile();
    std::ifstream in;
    if (!core.answerflag || !openinput(in, fullname)) {
        core.qntext = msg(177, 13, "NC Control File - ") + fullname + msg(177, 14, " not found ");
        qn(7);
        core.statusflag = 0;
        core.cancelflag = 0;
        return;
    }
    nc.controlfileloaded = 1;
    core.qntext = msg(177, 15, "open control file ") + fullname;
    qn(5);

    std::string raw;
    const bool keepstar = keepsstar(settings.currentcontrol);
    while (readtextline(in, raw)) {
        raw.erase(std::remove(raw.begin(), raw.end(), '\t'), raw.end());
        // Star lines are not stored, so line numbers in the index and in getcontroltext can differ
        // from those in the file on disk.
        if (!raw.empty() && raw[0] == '*') continue;
        const std::size_t star = raw.find('*');
        if (star != npos && !keepstar) raw.erase(star);
        // Markers and keywords are compared in upper case, so the file may be written in either.
        for (char& ch : raw) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        nc.controllines[++nc.controllinecount] = raw;
        // Tested right after storing, so reading stops at the last row and the array is not
        // overrun.
        if (nc.controllinecount >= controllinecapacity) {
            core.qntext = "> " + strsingle(static_cast<float>(controllinecapacity)) + msg(177, 16, " lines in ") + settings.controlfilename;
            qn(7);
            break;
        }
    }
    indexsections();

    readstate st;
    for (int16_t n = 1; n <= nc.controllinecount; ++n) classify(nc.controllines[n], st);
    nc.headersection = nc.sectionflags.header;
    // The final count is that of the last process block, and it must be set before resolvecodes,
    // which runs up to it.
    nc.processcount = st.process;
    resolvecodes();
    markmcodes();
    headwordsofcontrolfile();

    int16_t mode = 0, stop = 0;
    readlistfile(mode, stop);
    bool tables = core.statusflag == 0 && cfg.materialcount > 0;
    if (tables) {
        calcfeedrate();
        // Without usable feed rates the other tables are skipped, except for the controls that can
        // do without them.
        if (core.statusflag != 0 && !keepstableswithoutfeed(settings.currentcontrol)) tables = false;
    }
    if (tables) {
        for (int p = 1; p <= nc.processcount; ++p)
            if (nc.processclass[static_cast<std::size_t>(p)] == 8) {
                // One read serves all processes of class 8, so the loop ends at the first.
                readdrilltap();
                break;
            }
    }
    // The tables are optional: a failure in them must not reach the caller as a failure of the
    // control file, nor carry over into the next read.
    core.statusflag = 0;
    core.cancelflag = 0;
    readdxfdat();
    core.statusflag = 0;
    core.cancelflag = 0;
}

}  // namespace cnc
