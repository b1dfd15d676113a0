// The one line writer every NC line leaves through, the job variables and the header comments.
#include "config/controltraits.h"
#include "nc/nc.h"
#include "ui/realtext.h"

#include <cctype>
#include <cmath>

#include "config/config.h"
#include "core/core.h"
#include "exchange/camfile.h"
#include "nc/pipedata.h"
#include "paths/paths.h"
#include "platform/clock.h"
#include "ui/ui.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr auto linewriternpos = std::string::npos;
// These two marks enclose a job value inside a line until writeoutline takes them out. ncvalue
// drops control characters from the value itself, so a value cannot contain a mark.
constexpr char valueopen = '\x02';
constexpr char valueclose = '\x03';

bool linewriterhas(const std::string& s, const char* w) { return s.find(w) != linewriternpos; }

std::string linewriterupper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool koike() { return linewriterhas(linewriterupper(settings.controllername), "KOIKE"); }

// Goes through substncvars, so header text gets the same comment form, block number and line
// ending as other lines. uis.strreg2 is overwritten.
void linewriterwriteline(const std::string& text) {
    uis.strreg2 = text;
    substncvars();
}

// ncoperation takes the operation's name from nc.ncfunction, so the caller's name is put back
// afterwards.
void linewriteroperation(const std::string& name) {
    const std::string kept = nc.ncfunction;
    nc.ncfunction = name;
    ncoperation();
    nc.ncfunction = kept;
}

std::string decimals(double v, int16_t places) { return realtext(v, places); }

// The dropped form gives an empty text, not a skipped write. The open form leaves the switch and
// gets an opening bracket with no closing one.
std::string wrapcomment(const std::string& line) {
    switch (traitsof(settings.currentcontrol).comments) {
    case commentform::unchanged: return line;
    case commentform::bracketed: return settings.generalcontroller ? "<" + line + ">" : "( " + line + " )";
    case commentform::dropped: return std::string();
    case commentform::semicolon: return "; (" + line + ")";
    case commentform::colon: return ":" + line;
    case commentform::tight: return "(" + line + ")";
    case commentform::ampersand: return "& " + line;
    case commentform::lst: return ";(" + line + ")";
    case commentform::open: break;
    }
    return "( " + line;
}

std::string filenameonly(const std::string& name) {
    const std::size_t slash = name.find_last_of("\\/");
    return slash == linewriternpos ? name : name.substr(slash + 1);
}

std::string datetext() {
    static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // tm_mon counts from 0 and tm_year from 1900. The month names are fixed here, so the text does
    // not follow the system's language.
    const std::tm t = clock().localtime();
    const int m = t.tm_mon >= 0 && t.tm_mon < 12 ? t.tm_mon : 0;
    auto two = [](int v) { return std::string(1, static_cast<char>('0' + v / 10 % 10)) + static_cast<char>('0' + v % 10); };
    std::string year = numberword(t.tm_year + 1900);
    return std::string(months[m]) + "-" + two(t.tm_mday) + "-" + year;
}

// The S digit rule and the subprogram switching of an "S1" process.
bool subprogramprocess() {
    // The process must exist before its number may index the on-code table.
    if (!switchessubprograms(settings.currentcontrol) || !processexists(nc.currentprocess)) return false;
    const std::string& on = nc.oncode[static_cast<std::size_t>(nc.currentprocess)];
    return linewriterhas(on, "S1") || linewriterhas(on, "S01");
}

// An S inside a bracketed comment does not count, hence the test for "(".
bool sline(const std::string& line) { return linewriterhas(line, "S") && !linewriterhas(line, "("); }

// Called before the line itself is written, so M98P9101 comes out ahead of it. It goes straight to
// writeoutline, without a block number, and overwrites uis.strreg2, which the caller must set
// again.
void subprogramoff(const std::string& line) {
    if (((sline(line) && nc.holestate != 1) || linewriterhas(line, "G101")) && nc.subprogramflag) {
        uis.strreg2 = "M98P9101";
        writeoutline();
        nc.subprogramflag = 0;
    }
}

// Called after the S line has been written, so M98P9100 follows it. The flag keeps the call from
// being repeated until subprogramoff has cleared it.
void subprogramon(const std::string& line) {
    if (sline(line) && nc.holestate == 1 && !nc.subprogramflag) {
        uis.strreg2 = "M98P9100";
        writeoutline();
        nc.subprogramflag = 1;
    }
}

// Each line of the nest notes.
void notelines(const std::string& text) {
    // Carriage returns become line feeds, so a pair of them yields an empty piece, which is
    // skipped: "A", CR, LF, "B" gives two NOTES lines.
    std::string notes = text;
    for (char& c : notes)
        if (c == '\r') c = '\n';
    std::size_t from = 0;
    for (int guard = 0; guard < 1000 && from <= notes.size(); ++guard) {
        std::size_t end = notes.find('\n', from);
        if (end == linewriternpos) end = notes.size();
        std::string line = notes.substr(from, end - from);
        trimspaces(line);
        if (!line.empty()) linewriterwriteline("NOTES " + ncvalue(line));
        from = end + 1;
    }
}

// Used as a divisor, so a factor that is zero or not set counts as 1.
double linewriteroutscale() { return settings.ncfactor > core.tolerance ? settings.ncfactor : 1.0; }

// The plate lines of the header.
void platelines() {
    const int16_t t = settings.currentcontrol;
    const std::string unit = ncvalue(cfg.lengthlabel) + " ";
    double x = settings.platelength, y = settings.platewidth;
    // A nest program is cut on the nest's plate, not on the setup's sheet.
    if (core.nestmode && nest.curnest.platelength > core.tolerance && nest.curnest.platewidth > core.tolerance)
        x = nest.curnest.platelength, y = nest.curnest.platewidth;
    if (writessections(t)) {
        static const char* const corners[] = {"TOP LEFT", "BOTTOM LEFT", "BOTTOM RIGHT", "TOP RIGHT"};
        // A corner outside 0 to 3 is named as corner 0, which keeps the index inside the table.
        const int c = settings.neststartcorner >= 0 && settings.neststartcorner <= 3 ? settings.neststartcorner : 0;
        linewriterwriteline(std::string("ORIGIN = ") + corners[c]);
        linewriterwriteline(settings.absoluteoutput ? "ABSOLUTE" : "INCREMENTAL");
        linewriterwriteline(settings.inchoutput ? "INCH" : "METRIC");
    } else if (!writeslstprogram(t)) {
        // The signs tell on which side of the start corner the plate lies. Corners 2 and 3 are on
        // the right and make x negative; 0 and 3 are at the top and make y negative. A 3000 by
        // 1500 plate started at corner 3 becomes -3000 and -1500.
        if (settings.neststartcorner == 2 || settings.neststartcorner == 3) x = -x;
        if (settings.neststartcorner == 0 || settings.neststartcorner == 3) y = -y;
    }
    // Turned axes swap the two sizes after the signs are set, so each sign stays with its own
    // dimension.
    const double first = (settings.axesturn != 0 ? y : x) / linewriteroutscale();
    const double second = (settings.axesturn != 0 ? x : y) / linewriteroutscale();
    if (writessections(t)) {
        linewriterwriteline("SHEET LENGTH X WIDTH=" + decimals(first, 2) + " x " + decimals(second, 2));
    } else if (writeslstprogram(t)) {
        // The Msg line is a statement of the program, so comment mode is off while it is written;
        // otherwise wrapcomment would enclose it.
        const int16_t kept = nc.commentmode;
        nc.commentmode = 0;
        linewriterwriteline(" Msg(\"SHEET DIMENSIONS" + strsingle(core.DWG1.thickness) + " x " + decimals(first, 2) + " x " + decimals(second, 2) + "\" )");
        nc.commentmode = kept;
    } else {
        std::string text = "PLATE " + decimals(first, 2) + " " + decimals(second, 2) + unit;
        if ((nest.curnest.dbentry != 0) && !nest.curnest.platename.empty()) {
            text += " \"" + ncvalue(nest.curnest.platename) + "\" " + decimals(nest.curnest.originx, 2) + "  " +
                    decimals(nest.curnest.originy, 2);
            if (settings.platedbmode == 2 && core.nestmode)
                text += " LUMETRADB" + strdouble(nest.curnest.dbentry) + strsingle(static_cast<float>(nest.curplate));
        }
        linewriterwriteline(text);
    }
    // With turned axes second holds x and first holds y, so this line gives the plate in its own
    // axes, without the corner's signs.
    if (writesrotatedaxes(t) && settings.axesturn != 0)
        linewriterwriteline("ROTATED AXES  X = " + decimals(std::fabs(second), 2) + " Y =" + decimals(std::fabs(first), 2));
}

}  // namespace

// strdouble may put a space before the number, which must not come between a code word and its
// value.
std::string numberword(double v) { return dropleadingspace(strdouble(v)); }

// Marks a job value so that writeoutline does not expand it as control file text. Round brackets
// become square ones, since a ")" in a part name would end the comment around it: "A(1)" is
// carried as "A[1]".
std::string ncvalue(std::string text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += valueopen;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) continue;
        out += c == '(' ? '[' : c == ')' ? ']' : c;
    }
    out += valueclose;
    return out;
}

// Keeps each pair of modal flags exclusive: setting one clears its partner. Lines with "(" are
// passed over, since a part name in a comment may look like a G code.
void trackmodal(const std::string& line) {
    if (linewriterhas(line, "(") || !linewriterhas(line, "G")) return;
    if (linewriterhas(line, "G90")) nc.modalg90 = 1, nc.modalg91 = 0;
    else if (linewriterhas(line, "G91")) nc.modalg91 = 1, nc.modalg90 = 0;
    else if (linewriterhas(line, "G70")) nc.modalg70 = 1, nc.modalg71 = 0;
    else if (linewriterhas(line, "G71")) nc.modalg71 = 1, nc.modalg70 = 0;
    else if (linewriterhas(line, "G20")) nc.modalg20 = 1, nc.modalg21 = 0;
    else if (linewriterhas(line, "G21")) nc.modalg21 = 1, nc.modalg20 = 0;
}

// A line with no lower-case letter, no "<" and no job value is written as it stands: the
// expansion below would give it back unchanged.
static bool linewriterplainline(const std::string& text) {
    for (char c : text)
        if ((c >= 'a' && c <= 'z') || c == '<' || c == valueopen) return false;
    return true;
}

// Writes uis.strreg2 to the NC file. Text outside the value marks is expanded, job values are only
// put in upper case, and the marks themselves are removed.
void writeoutline() {
    if (linewriterplainline(uis.strreg2)) {
        trackmodal(uis.strreg2);
        ncfilewrite(uis.strreg2);
        return;
    }
    // core.qntext is the register expandcontrolchars works on, so the caller's text is kept and
    // restored.
    const std::string keptqn = core.qntext;
    const std::string& text = uis.strreg2;
    // A line with " Ca=" keeps its case. The word is added to each piece because the pieces are
    // expanded one by one and most may lack it; its 4 characters are cut off again afterwards.
    const bool keepcase = linewriterhas(text, " Ca=");
    // Control-character names are expanded in the control file's text only; job values pass
    // through as they are.
    std::string out;
    // Each round takes the text up to the next opening mark, then the value after it. "PART "
    // followed by the marked value "a1" gives "PART " and then "A1". text refers to uis.strreg2,
    // which therefore must not change during the loop.
    std::size_t pos = 0;
    for (int guard = 0; pos < text.size() && guard < 10000; ++guard) {
        const std::size_t open = text.find(valueopen, pos);
        std::string piece = text.substr(pos, open == linewriternpos ? linewriternpos : open - pos);
        core.qntext = keepcase ? piece + " Ca=" : piece;
        expandcontrolchars();
        if (keepcase) core.qntext.resize(core.qntext.size() - 4);
        out += core.qntext;
        if (open == linewriternpos) break;
        const std::size_t close = text.find(valueclose, open + 1);
        // Without a closing mark the rest of the line counts as the value, and the loop ends.
        std::string value = text.substr(open + 1, close == linewriternpos ? linewriternpos : close - open - 1);
        out += keepcase ? value : linewriterupper(value);
        pos = close == linewriternpos ? text.size() : close + 1;
    }
    core.qntext = keptqn;
    // The modal state is read from the expanded text, which is what the file receives.
    trackmodal(out);
    ncfilewrite(out);
}

// Puts a job value behind a word such as "%KERF=". The word must be given in upper case, since it
// is looked for in an upper-case copy of the line. Mode 0 adds the bare value and mode 1 adds it
// in quotes.
void appendtocode(std::string& line, const std::string& word, const std::string& text, int16_t mode) {
    const std::size_t at = linewriterupper(line).find(word);
    if (at == linewriternpos) return;
    const std::size_t end = at + word.size();
    // Two or more characters after the word mean that a value is already there: "%KERF=" is filled
    // in, "%KERF=2.5" is left alone.
    if (end + 1 < line.size()) return;
    if (mode == 0) {
        line += ncvalue(text);
    } else if (mode == 1) {
        line += "\"" + ncvalue(text) + "\"";
    } else {
        std::string out;
        std::size_t p = 0;
        const std::string u = linewriterupper(line);
        for (std::size_t q = u.find(word); q != linewriternpos; q = u.find(word, q + word.size())) {
            out += line.substr(p, q - p) + ncvalue(text);
            p = q + word.size();
        }
        line = out + line.substr(p);
    }
}

void substjobvars(std::string& line) {
    // This local name hides the global nest state, which is why the code below writes cnc::nest.
    const bool nest = nc.nestprogram != 0 || core.nestmode != 0;
    const std::string job = nest && !cnc::nest.nestnames.nestjob.empty() ? cnc::nest.nestnames.nestjob : core.DWG1.job;
    const std::string customer = nest && !cnc::nest.nestnames.nestcustomer.empty() ? cnc::nest.nestnames.nestcustomer : core.DWG1.customer;
    const std::string ncname = filenameonly(nc.ncoutputfile);
    const std::string thick = decimals(core.DWG1.thickness / settings.unitfactor, 2);
    std::string cuttime;
    // Stays empty when no cutting time is known, and then an empty value goes into the line.
    if (cnc::nest.nestcuttime > core.tolerance) cuttime = decimals(cnc::nest.nestcuttime, 3);
    const int16_t t = settings.currentcontrol;
    struct variable {
        const char* name;
        std::string value;
        int16_t mode;
    };
    // These words are filled in only at the end of a line. "%CUT_LENGTH=" stays as it stands when
    // there is no cut length, so no empty quotes are written.
    if (haspercentjobvalues(t)) {
        std::string cut;
        if (cnc::nest.nestcutlength > core.tolerance) cut = decimals(cnc::nest.nestcutlength / cfg.lengthscale, 3);
        const variable rows[] = {
            {"%JOBNUM=", job, 1}, {"%CUT_LENGTH=", cut, 1}, {"%PROGRAM=", ncname, 1},
            {"%CUSTOMER=", customer, 1}, {"%MATERIAL=", core.DWG1.material, 1}, {"%CLASS=", core.DWG1.grade, 1},
            {"%KERF=", numberword(core.DWG1.kerf), 0}, {"%THICKNESS=", thick, 0},
        };
        for (const variable& v : rows)
            if (linewriterhas(linewriterupper(line), v.name) && (std::string(v.name) != "%CUT_LENGTH=" || !cut.empty())) appendtocode(line, v.name, v.value, v.mode);
    }
    if (hasassignedjobvalues(t)) {
        const variable rows[] = {
            {"QUALITY=", job, 1}, {"ORDER=", core.DWG1.programmer, 1}, {"TIMEOFPROCESSING=", datetext(), 1},
            {"CUTTIME=", cuttime, 0}, {"PARTNUMBER=", ncname, 1}, {"CUSTOMER=", customer, 1},
            {"MATERIAL=", core.DWG1.material, 1}, {"CLASS=", core.DWG1.grade, 1}, {"THICKNESS=", thick, 0},
        };
        for (const variable& v : rows)
            if (linewriterhas(linewriterupper(line), v.name)) appendtocode(line, v.name, v.value, v.mode);
    }
    if (!linewriterhas(line, "&")) return;
    // The rows are replaced in this order, and no name here is the beginning of another. A new
    // name that starts with an existing one must come before it, or the shorter one would take its
    // first letters.
    const variable rows[] = {
        {"&THICKNESS", thick, 2}, {"&MATERIAL", core.DWG1.material, 2}, {"&CLASS", core.DWG1.grade, 2},
        {"&DIA", numberword(nc.pipediameter), 2}, {"&MAXL", numberword(core.DWG1.partwidth), 2},
        {"&MAXH", numberword(core.DWG1.partheight), 2}, {"&PLATEX", numberword(cnc::nest.curnest.platelength), 2},
        {"&PLATEY", numberword(cnc::nest.curnest.platewidth), 2}, {"&NCFILENAME", ncname, 2},
        {"&FEEDRATE", numberword(core.DWG1.feedrate), 2}, {"&QUALITY", job, 2}, {"&ORDER", core.DWG1.programmer, 2},
        {"&TIMEOFPROCESSING", datetext(), 2}, {"&CUTTIME", cuttime, 2}, {"&PARTNUMBER", ncname, 2},
        {"&CUSTOMER", customer, 2},
    };
    for (const variable& v : rows) {
        // Every occurrence is replaced wherever it stands in the line.
        const std::string u = linewriterupper(line);
        if (!linewriterhas(u, v.name)) continue;
        std::string out;
        std::size_t p = 0;
        for (std::size_t q = u.find(v.name); q != linewriternpos; q = u.find(v.name, q + std::string(v.name).size())) {
            out += line.substr(p, q - p) + ncvalue(v.value);
            p = q + std::string(v.name).size();
        }
        line = out + line.substr(p);
    }
}

// Turns the text in uis.strreg2 into a finished line and writes it. Feed, job value and
// compensation steps run only outside comment mode; wrapping, numbering and line endings follow
// for both kinds. An unchanged feed or a held compensation line returns early, with nothing
// written.
void substncvars() {
    const int16_t t = settings.currentcontrol;
    std::string line = uis.strreg2;
    if (!isessi(t) && nc.commentmode == 0) {
        if (!passesflines(t) && !line.empty() && line[0] == 'F') {
            // The feed is recorded even if its line is then dropped. For inch output it is
            // multiplied by the unit factor, so the stored feeds do not depend on the output unit.
            float feed = static_cast<float>(val(std::string_view(line).substr(1)));
            if (settings.inchoutput) feed *= settings.unitfactor;
            nc.feedrate = feed;
            // The first feed seen while the base feed is still zero becomes the base.
            if (nc.basefeed < core.tolerance) nc.basefeed = feed;
            // A feed that differs by less than 1 from the last one written is not repeated: after
            // 3000, 3000.4 is dropped and 3001 is written. Bevel kerf dialects get every feed
            // line.
            if (isbevelkerfdialect(t) || std::fabs(feed - nc.lastfeed) >= 1) nc.lastfeed = feed;
            else return;
        }
        if (mclearsmotion(t) && linewriterhas(line, "M")) nc.lastmotionword.clear();
        if (haspercentjobvalues(t) || hasassignedjobvalues(t) || linewriterhas(line, "&")) substjobvars(line);
        // The G40 gets a rapid to the current position on the same line, so that compensation is
        // cancelled in a block that has a move.
        if (issemicolonfile(t) && cfg.compensationrapid && settings.absoluteoutput && linewriterhas(line, "G40")) {
            line += "G0X" + ncnumber(nc.ncposition.x) + "Y" + ncnumber(nc.ncposition.y);
        }
        if (koike()) {
            // The compensation line is held back, not written, until a line with a G code comes to
            // carry it. A second one before that replaces the first.
            if (linewriterhas(line, "G41") || linewriterhas(line, "G42")) {
                nc.heldkerfline = line;
                return;
            }
            if (!nc.heldkerfline.empty() && linewriterhas(line, "G")) {
                // The held code goes in front and its remaining words behind: "G41D1" held before
                // "G01X10" gives "G41G01X10D1". The limit matters because substr throws when it
                // starts past the end of a text shorter than 3.
                const std::size_t cut = std::min<std::size_t>(3, nc.heldkerfline.size());
                line = nc.heldkerfline.substr(0, cut) + line + nc.heldkerfline.substr(cut);
                nc.heldkerfline.clear();
            }
        }
    }
    // Wrapped before addblocknumber runs, so the brackets enclose the text alone.
    if (nc.commentmode) line = wrapcomment(line);
    bool skipnumber = false;
    if (hasdynapathwords(t)) {
        // An END line gets no block number, no block type and, further down, no "$".
        if (linewriterhas(line, "END")) skipnumber = true;
        else dynapathblocktype(line);
    }
    if (!skipnumber) {
        // In header section 2 no block numbers are added. A line with "0000" goes through
        // nextprogramnumber instead, which takes it from uis.strreg2 and gives the result back in
        // core.strreg.
        if (nc.headersection != 2) {
            if (!(settings.pa8000controller && !line.empty() && line[0] == 'P')) addblocknumber(line);
        } else if (linewriterhas(line, "0000")) {
            pth.quietflag = 2;
            uis.strreg2 = line;
            nextprogramnumber();
            line = core.strreg;
        }
    }
    // The same rule as for F lines, for a feed written behind "39+": a change of less than 1 from
    // the last feed is not written.
    if (line.size() > 3 && line.compare(0, 3, "39+") == 0) {
        const float feed = static_cast<float>(val(std::string_view(line).substr(3)));
        if (std::fabs(feed - nc.lastfeed) < 1) return;
        nc.lastfeed = feed;
    }
    // Set after the numbering, so the semicolon stands at the very front of the remark.
    if (marksremarklines(t) && nc.commentmode) line = "; " + line;
    // The controller reads "$" as the end of a block, after the number and the mode.
    if (hasdynapathwords(t) && !linewriterhas(line, "END")) line += "$";
    // Worked out once, so the off call before the line and the on call after it follow the same
    // decision.
    const bool sub27 = subprogramprocess();
    if (sub27) {
        subprogramoff(line);
        if (sline(line) && nc.swordflag == 1) {
            const std::size_t s = line.find('S');
            // Leading zeros are stepped over and the first other character becomes the last digit
            // of the hole state: "S01" with state 2 is written as "S02".
            for (std::size_t k = s + 1; k < line.size(); ++k) {
                if (line[k] != '0') {
                    line[k] = static_cast<char>('0' + (nc.holestate % 10));
                    break;
                }
            }
        }
    }
    // Set here because subprogramoff may have left its own call in uis.strreg2.
    uis.strreg2 = line;
    writeoutline();
    if (sub27) subprogramon(line);
    if (isrouter(t)) {
        // Keeps the tool height in step with the line just written: "G01Z-3" leaves nc.currentz at
        // -3.
        const std::size_t z = line.find('Z');
        if (z != linewriternpos) nc.currentz = static_cast<float>(val(std::string_view(line).substr(z + 1)));
    }
}

// Runs calcdrawingextents with the quiet flag at 1 and then restores the caller's setting.
void refreshjobtotals() {
    const int16_t kept = pth.quietflag;
    pth.quietflag = 1;
    calcdrawingextents();
    pth.quietflag = kept;
}

// Writes the header between the COMMENT ON and COMMENT OFF operations. In a nest program the
// nest's job, customer and programmer come first, and the drawing's stand in where the nest's are
// empty.
void ncheader() {
    const int16_t t = settings.currentcontrol;
    // Cut lengths are divided by this scale below, so it must be set before any of them is
    // written.
    if (cfg.lengthscale <= 0) setunitlabels();
    if (core.nestmode) nc.nestprogram = 1;
    linewriteroperation("COMMENT ON");
    const std::string unit = settings.inchoutput ? " IN." : " MM.";
    const double thickness = core.DWG1.thickness / (settings.inchoutput ? 25.4 : 1.0);
    bool done = false;
    if (writesgradeline(t)) {
        linewriterwriteline(ncvalue(core.DWG1.grade) + " " + decimals(thickness, settings.decimalplaces) + (settings.inchoutput ? "IN" : "MM"));
        // With comment setting 2 the grade line is the whole header, and only COMMENT OFF follows.
        done = settings.nccomments == 2;
    }
    if (!done) {
        const std::string name = filenameonly(nc.ncoutputfile);
        if (nc.nestprogram) linewriterwriteline("NEST " + ncvalue(name));
        else if (!core.DWG1.partname.empty() || !nc.ncoutputfile.empty()) linewriterwriteline("PART " + ncvalue(name));
        linewriterwriteline("CONTROL " + strsingle(static_cast<float>(t)) + " " + ncvalue(settings.controlfilename));
        linewriterwriteline("TYPE " + ncvalue(settings.controllername));
        linewriterwriteline("DATE " + datetext());
        std::string job = nc.nestprogram && !nest.nestnames.nestjob.empty() ? nest.nestnames.nestjob : core.DWG1.job;
        trimspaces(job);
        if (!job.empty()) linewriterwriteline((islaserfile(t) ? "JOB NO=" : "JOB ") + ncvalue(job));
        if (nc.nestprogram) {
            notelines(nest.nestnames.nestnotes);
        } else {
            std::string dwg = core.DWG1.drawing, rev = core.DWG1.revision;
            trimspaces(dwg);
            trimspaces(rev);
            if (!dwg.empty()) linewriterwriteline("DWG " + ncvalue(dwg));
            if (!rev.empty()) linewriterwriteline("REV " + ncvalue(rev));
        }
        const std::string customer = nc.nestprogram && !nest.nestnames.nestcustomer.empty() ? nest.nestnames.nestcustomer : core.DWG1.customer;
        if (!customer.empty()) linewriterwriteline("CUSTOMER " + ncvalue(customer));
        if (!core.DWG1.material.empty())
            linewriterwriteline((hasmaterialtext(t) ? msg(177, 30, "Material=") : std::string("MATERIAL ")) + ncvalue(core.DWG1.material));
        if (!core.DWG1.grade.empty()) linewriterwriteline("GRADE " + ncvalue(core.DWG1.grade));
        if (core.nestmode && nest.nestcutlength > core.tolerance)
            linewriterwriteline("CUT LENGTH " + decimals(nest.nestcutlength / cfg.lengthscale, 3) + ncvalue(cfg.lengthlabel));
        if (core.DWG1.thickness > core.tolerance)
            linewriterwriteline((hasthicknesstext(t) ? msg(177, 31, "Thickness =") : std::string("THICKNESS ")) + decimals(thickness, settings.decimalplaces) + unit);
        if (core.nestmode) notelines(nest.nestnames.multinotes);
        if (exch.pipeoutput) {
            // For inch output the diameter is given twice, as a plain number and in feet and
            // inches.
            const double d = settings.inchoutput ? nc.pipediameter / settings.unitfactor : nc.pipediameter;
            std::string text = "DIAMETER " + strdouble(d) + ncvalue(cfg.lengthlabel);
            if (settings.inchoutput) {
                float inches = static_cast<float>(d);
                text += " " + dropleadingspace(feetinches(inches)) + ncvalue(cfg.lengthlabel);
            }
            linewriterwriteline(text);
        }
        if (hasstationlines(t))
            for (int p = 1; p <= nc.processcount; ++p)
                if (linewriterhas(nc.processname[static_cast<std::size_t>(p)], "#")) linewriterwriteline("STATION " + ncvalue(nc.processname[static_cast<std::size_t>(p)]));
        if (nc.nestprogram || settings.platewidth > core.tolerance || (nest.curnest.dbentry != 0)) platelines();
        const std::string programmer = nc.nestprogram && !nest.nestnames.nestprogrammer.empty() ? nest.nestnames.nestprogrammer : core.DWG1.programmer;
        if (nc.nestprogram) {
            if (settings.nesttorches > 1) {
                linewriterwriteline("TORCHES " + strsingle(static_cast<float>(settings.nesttorches)));
                linewriterwriteline("SPACING " + decimals(settings.torchsheetwidth / linewriteroutscale(), settings.decimalplaces) + ncvalue(cfg.lengthlabel));
            }
            // Must come before the time is read below, so that the TIME line uses the refreshed
            // totals.
            refreshjobtotals();
            // A time of 10 seconds or less is left out. 125 seconds gives 2 minutes and 5 seconds.
            if (nest.nestcuttime > 10) {
                const double minutes = std::floor(nest.nestcuttime / 60);
                const double seconds = std::floor(nest.nestcuttime - minutes * 60);
                linewriterwriteline("TIME " + strdouble(minutes) + " MIN" + strdouble(seconds) + " SEC");
            }
        }
        if (!programmer.empty()) linewriterwriteline("PROGRAMMER " + ncvalue(programmer));
        if (kerfingeometry() || nc.kerfremovalmode) {
            const double scale = settings.ncfactor > core.tolerance ? settings.ncfactor : 1.0;
            // The bevel calculation's kerf contours take the drawing's kerf.
            const bool drawingkerf = pth.kerfwidth <= 0 && settings.commoncutnest == 0 && kerfingeometry();
            // Either value is half the kerf, which is why the line below doubles it: a kerf
            // removal with a diameter of 3 sets kerfwidth to 1.5, and the header names 3.
            const double kerf = drawingkerf ? core.DWG1.kerf : pth.kerfwidth;
            linewriterwriteline("KERF COMPENSATED DIAMETER " + decimals(2 * kerf / scale, 2) + ncvalue(cfg.lengthlabel));
        }
        if (writeskerfregisters(t)) writekerfregisters();
    }
    linewriteroperation("COMMENT OFF");
}

// Lists the kerf register for each bevel layer the drawing uses. A table row counts when its
// process is of class 2 and at least one entity lies on its layer; the row's value is then the
// bevel angle.
void writekerfregisters() {
    for (int r = 1; r <= nc.dxflayercount; ++r) {
        const dxflayerrecord& row = nc.dxflayertable[static_cast<std::size_t>(r)];
        const int16_t p = cint16(row.process);
        if (!processexists(p) || nc.processclass[static_cast<std::size_t>(p)] != 2) continue;
        bool onlayer = false;
        for (int e = 1; e <= core.DWG1.NLS && e <= core.DWG1.entities.capacity(); ++e)
            if (linewriterupper(core.DWG1.entities[e].layer) == linewriterupper(row.name)) {
                onlayer = true;
                break;
            }
        if (!onlayer) continue;
        // The angle must be set before calcbevelfeed and bevelkerf run, since neither takes it as
        // an argument. It stays at the last listed row's angle afterwards.
        nc.ncwords.bevelangle = row.value;
        calcbevelfeed();
        const float kerf = bevelkerf();
        // Tenths of a millimetre plus 40, held between 50 and 99: a kerf of 2.5 gives 65, 0.5
        // gives 45 and is raised to 50, and 7 gives 110 and is lowered to 99.
        int reg = static_cast<int>(std::floor(kerf * 10)) + 40;
        reg = std::max(50, std::min(99, reg));
        const int whole = static_cast<int>(row.value);
        // The space after a positive angle makes up for the missing minus sign, so 30 and -30 take
        // the same width. Fractions of a degree are cut off.
        std::string angle = numberword(whole) + (whole > 0 ? " " : "");
        linewriterwriteline("    " + angle + "  F" + numberword(static_cast<int>(nc.feedrate)) + " KERF REQUIRED " + decimals(kerf, 1) +
                  " MM  REGISTER H" + strsingle(static_cast<float>(reg)));
    }
}

}  // namespace cnc
