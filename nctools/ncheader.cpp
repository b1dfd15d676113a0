// NC program header keywords: the comment lines the NC header writer puts at the top of a
// program give back the job, material, plate, torches and control they were made with.
#include <cmath>
#include <string>

#include "config/configstate.h"
#include "config/controls.h"
#include "config/controltraits.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/lettercase.h"
#include "core/numbers.h"
#include "nc/ncroutines.h"
#include "nc/ncstate.h"
#include "nctools/ncprogram.h"
#include "nctools/nctools.h"
#include "nctools/nctoolsstate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "nesting/nesting.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

bool contains(const std::string& s, const char* what) { return s.find(what) != std::string::npos; }

std::string trailingblanksoff(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

// The value of a keyword from `from` to the line's end, without the comment's closing mark
// and the blanks before it. Dialects whose comments are not bracketed (ESSI texts, colon and
// open comments) end in the value's own last character, which stays.
std::string headervalue(const std::string& line, std::size_t from) {
    std::string value = trailingblanksoff(line.substr(from));
    if (value.empty()) return value;
    const char last = value.back();
    // The mark is dropped only when its opening partner stands at or before the value's start. In
    // "(NOTES CUT 5)" the bracket opens ahead of the keyword, so the value is "CUT 5"; in "NOTES
    // PLATE (A)" it opens inside the value and the closing one stays.
    const char opener = last == ')' ? '(' : last == '}' ? '{' : last == '>' ? '<' : '\0';
    if (opener != '\0' && line.rfind(opener, from) != std::string::npos) {
        value.pop_back();
        value = trailingblanksoff(value);
    }
    return value;
}

// The comment cleaned and split into words; `qntext` is the caller's again afterwards.
struct words {
    std::string text;  // the cleaned comment
    int count = 0;
    std::vector<std::string> list{std::string()};
    const std::string& operator[](int k) const {
        static const std::string none;
        return k >= 1 && k < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(k)] : none;
    }
    double number(int k) const { return val((*this)[k]); }
};

// Sends the line through core.qntext, because cleanheadercomment reads and leaves its text there.
// Its other results stay behind: nctools.commentinch belongs to the line cleaned last, so handlers
// test it only after this call.
words cleaned(const std::string& line) {
    const std::string kept = core.qntext;
    core.qntext = line;
    cleanheadercomment();
    words w;
    w.text = core.qntext;
    w.count = core.fieldcount;
    // One entry more than fieldcount is copied because of the unused entry 0; the lower of the two
    // sizes keeps the copy inside core.fieldlist.
    w.list.assign(core.fieldlist.begin(), core.fieldlist.begin() + std::min<std::size_t>(core.fieldlist.size(), static_cast<std::size_t>(core.fieldcount) + 1));
    core.qntext = kept;
    return w;
}

// "rest": the text after the keyword with more than two words, word 2 with two, nothing with one.
bool rest(const words& w, std::string& into) {
    // The longer value is cut from the text at its first blank and still begins with that blank,
    // while a single word comes without one. A lone keyword leaves the target as it was.
    if (w.count > 2) {
        const std::size_t blank = w.text.find(' ');
        into = blank == std::string::npos ? std::string() : w.text.substr(blank);
        return true;
    }
    if (w.count == 2) {
        into = w[2];
        return true;
    }
    return false;
}

// Position of keyword k (followed by one blank) when it counts as present, else npos.
std::size_t keyword(const std::string& line, const std::string& upper, const char* k) {
    const std::size_t p = upper.find(std::string(k) + " ");
    if (p == std::string::npos) return p;
    if (p == 0) return p;
    // The character before the hit decides, so that "REV " inside "PREV " does not count as the
    // keyword.
    const char before = line[p - 1];
    return before == '(' || before == ' ' || before == ':' || before == '<' ? p : std::string::npos;
}

void jobhandler(const std::string& line) { rest(cleaned(line), core.DWG1.job); }
void revhandler(const std::string& line) { rest(cleaned(line), core.DWG1.revision); }
void customerhandler(const std::string& line) { rest(cleaned(line), core.DWG1.customer); }
void dwghandler(const std::string& line) { rest(cleaned(line), core.DWG1.drawing); }

// The longest run of two or more words from the second on that names a material of the
// materials table ("MILD STEEL"), and how many words it takes; none when no run does.
int tablematerial(const words& w, std::string& material) {
    // Longest run first, so a longer name wins over a shorter one it begins with. The result is
    // the index of the last word used: "MATERIAL MILD STEEL S275" with MILD STEEL in the table
    // returns 3, and the grade starts at word 4. A one-word material never matches here and is
    // left to the caller.
    for (int last = w.count; last >= 3; --last) {
        std::string text = w[2];
        for (int k = 3; k <= last; ++k) text += " " + w[k];
        for (int k = 1; k <= cfg.materialcount && cfg.materialtable.valid(k); ++k) {
            // The words are already in upper case, so the table's name has to be brought to the
            // same form before the two are compared.
            std::string name = uppertext(cfg.materialtable[k].name);
            trimspaces(name);
            if (name != text) continue;
            material = text;
            return last;
        }
    }
    return 0;
}

void materialhandler(const std::string& line) {
    const words w = cleaned(line);
    // A material of two words stays one material: taken apart, it names none of the table's.
    // A word after it is its grade.
    std::string whole;
    if (const int last = tablematerial(w, whole)) {
        core.DWG1.material = whole;
        if (last < w.count) {
            core.DWG1.grade = w[last + 1];
            for (int k = last + 2; k <= w.count; ++k) core.DWG1.grade += " " + w[k];
        }
        return;
    }
    if (w.count >= 2) core.DWG1.material = w[2];
    if (w.count >= 3) core.DWG1.grade = w[3];
    // Without a table entry "MATERIAL MILD STEEL" is read as material MILD, grade STEEL; the swap
    // makes it STEEL of grade MILD.
    if (core.DWG1.material == "MILD") std::swap(core.DWG1.material, core.DWG1.grade);
}

void gradehandler(const std::string& line) {
    const words w = cleaned(line);
    if (w.count >= 2) core.DWG1.grade = w[2];
}

void thicknesshandler(const std::string& line) {
    const words w = cleaned(line);
    if (w.count < 2) return;
    double t = w.number(2);
    if (nctools.commentinch) t *= settings.inchfactor;
    core.DWG1.thickness = std::isfinite(t) ? static_cast<float>(t) : 0.0f;
}

void torcheshandler(const std::string& line) {
    const words w = cleaned(line);
    if (w.count != 2) return;
    const int32_t n = cint32(w.number(2));
    // A count outside 1 to 20 becomes one torch: "TORCHES 25" gives 1.
    settings.nesttorches = static_cast<int16_t>(n >= 1 && n <= 20 ? n : 1);
}

void spacinghandler(const std::string& line) {
    const words w = cleaned(line);
    if (w.count != 3) return;
    // The sheet size has to move to the plate fields first, because torchsheetwidth is overwritten
    // with the spacing below. This relies on the plate line having been read before the spacing
    // line.
    settings.platelength = settings.torchsheetlength;
    settings.platewidth = settings.torchsheetwidth;
    double s = std::fabs(w.number(2));
    if (nctools.commentinch) s *= settings.unitfactor;
    settings.torchsheetwidth = std::isfinite(s) ? static_cast<float>(s) : 0.0f;
}

// Run before a new size is read, so that a line whose size cannot be read leaves no plate instead
// of the previous one.
void clearplate() {
    settings.torchsheetlength = 0;
    settings.torchsheetwidth = 0;
    settings.platelength = 0;
    settings.platewidth = 0;
    nest.ncnestheader = 0;
    nctools.platefile.clear();
}

// The bound lies well below the largest float, since converting a double outside the float range
// is undefined. Whatever fails the test becomes 0.
float finite(double v) { return std::isfinite(v) && std::fabs(v) < 1e30 ? static_cast<float>(v) : 0.0f; }

void platehandler(const std::string& line) {
    clearplate();
    // Set before the comment is split. cleanheadercomment does this itself only for text
    // containing PLATE, and the SHEET LENGTH lines of routers arrive here too.
    uis.keepquotes = 1;
    const words w = cleaned(line);
    double a = 0, b = 0;
    if (isrouter(settings.currentcontrol) && settings.controllername != "CNC10") {
        const std::string w4 = uppertext(w[4]);
        // On these routers the first size is attached to its label in word 4, "WIDTH=1500" giving
        // 1500, and the second is word 6. Any other form leaves both at 0, and then ncnestheader
        // stays 0.
        if (w4.rfind("WIDTH=", 0) == 0 && w4.size() > 6) {
            a = val(w4.substr(6));
            b = w.number(6);
        }
    } else {
        a = w.number(2);
        b = w.number(3);
    }
    // Swapped before the signs are looked at, so the start corner follows the exchanged axes as
    // well.
    if (nest.rotatedaxes) std::swap(a, b);
    if (nctools.commentinch) {
        a *= settings.inchfactor;
        b *= settings.inchfactor;
    }
    a = finite(a);
    b = finite(b);
    // The signs carry the start corner and the sizes are stored without them. With axes not
    // rotated, "PLATE -3000 1500" gives corner 2, length 3000 and width 1500. The numbers are
    // those of the corner table in cornerhandler.
    settings.neststartcorner = static_cast<int16_t>(a >= 0 ? (b >= 0 ? 1 : 0) : (b >= 0 ? 2 : 3));
    settings.torchsheetlength = settings.platelength = static_cast<float>(std::fabs(a));
    settings.torchsheetwidth = settings.platewidth = static_cast<float>(std::fabs(b));
    if (w.count >= 5) {
        nctools.platefileflag = 1;
        nctools.platefile = w[5];
    }
    if (w.count >= 7) {
        double x = w.number(6), y = w.number(7);
        if (nctools.commentinch) {
            x *= nctools.ncunitfactor;
            y *= nctools.ncunitfactor;
        }
        nctools.plateoffset = {finite(x), finite(y)};
    }
    nctools.nestplateoffset = nctools.plateoffset;
    // With nine words or more the plate has a number in word 9, and the flag is set whatever the
    // file name looks like. Shorter lines keep the name only if it holds a backslash or a colon;
    // otherwise name and flag are cleared.
    if (w.count >= 9) {
        nctools.platedbid = cint32(w.number(9));
        nest.platesource = static_cast<int16_t>(nctools.platedbid != 0 ? 2 : 1);
        nctools.platefileflag = 1;
        if (w.count >= 10) nctools.plateturned = cint16(w.number(10));
    } else if (nctools.platefileflag && !contains(nctools.platefile, "\\") && !contains(nctools.platefile, ":")) {
        nctools.platefileflag = 0;
        nctools.platefile.clear();
    }
    // Both sizes must differ from zero before the line counts as a nest header.
    if (std::fabs(a) > 0 && std::fabs(b) > 0) nest.ncnestheader = 1;
}

void cornerhandler(const std::string& line) {
    const std::string upper = uppertext(line);
    // The position in this list is the corner number stored in neststartcorner, so the order must
    // not change.
    static const char* const corners[] = {"TOP LEFT", "BOTTOM LEFT", "BOTTOM RIGHT", "TOP RIGHT"};
    for (int16_t c = 0; c < 4; ++c)
        if (contains(upper, corners[c])) {
            settings.neststartcorner = c;
            return;
        }
    if (!contains(upper, "SHEET LENGTH")) return;
    clearplate();
    const std::size_t eq = upper.find('=');
    if (eq == std::string::npos || eq + 1 >= upper.size()) return;
    const std::string kept = core.qntext;
    core.qntext = upper.substr(eq + 1);
    uis.delimiter = " ";
    analyse();
    // The text after the equals sign must be exactly three words with X in the middle: "3000 X
    // 1500" gives length 3000 and width 1500. Otherwise the plate stays cleared.
    const bool fits = core.fieldcount == 3 && core.fieldlist[2] == "X";
    double a = fits ? val(core.fieldlist[1]) : 0, b = fits ? val(core.fieldlist[3]) : 0;
    core.qntext = kept;
    if (!fits) return;
    if (contains(upper, " IN.")) {
        a *= settings.inchfactor;
        b *= settings.inchfactor;
    }
    settings.torchsheetlength = settings.platelength = finite(a);
    settings.torchsheetwidth = settings.platewidth = finite(b);
    if (settings.platelength > 0 && settings.platewidth > 0) nest.ncnestheader = 1;
}

void stationhandler(const std::string& line) {
    const int16_t t = settings.currentcontrol;
    if (!writestoollist(t)) return;
    const words w = cleaned(line);
    if (w.count < 2) return;
    const std::size_t hash = w.text.find('#');
    if (hash == std::string::npos) return;
    const std::size_t blank = w.text.find(' ', hash);
    if (blank == std::string::npos || blank + 1 >= w.text.size()) return;
    // The tool name is everything after the first blank that follows the hash: "STATION #3 PUNCH
    // 10" gives "PUNCH 10". A name already in the table is not entered again, and a full table
    // takes no more.
    const std::string tool = w.text.substr(blank + 1);
    for (int k = 1; k <= nc.dxflayercount && k <= dxflayercapacity; ++k)
        if (nc.dxflayertable[static_cast<std::size_t>(k)].name == tool) return;
    if (nc.dxflayercount >= dxflayercapacity) return;
    ++nc.dxflayercount;
    nc.dxflayertable[static_cast<std::size_t>(nc.dxflayercount)].name = tool;
}

void diameterhandler(const std::string& line) {
    const words w = cleaned(line);
    if (w.count >= 2) nc.pipediameter = finite(w.number(2) * nctools.ncunitfactor);
}

void controlcheck(const std::string& line) {
    const words w = cleaned(line);
    if (w.count != 3) return;
    if (!(nctools.verifystate == 0 || nctools.verifyitem > 2)) return;
    if (w[2].size() > 2) return;
    const int32_t t = cint32(w.number(2));
    const std::string f = w[3];
    const int16_t kepttype = settings.currentcontrol;
    const std::string keptname = settings.controllername;
    // The program's type is put in place only while controlname fetches its name into core.strreg,
    // then type and name are put back. A number out of range uses the current type for this.
    settings.currentcontrol = static_cast<int16_t>(t >= 0 && t <= maxcontroltype ? t : kepttype);
    controlname();
    const std::string named = core.strreg;
    settings.currentcontrol = kepttype;
    settings.controllername = keptname;
    core.statusflag = 0;
    // A different type is always a mismatch; a different file name is none when translatemode is
    // 2.
    const bool mismatch = t != kepttype || (f != settings.controlfilename && nctools.translatemode != 2);
    if (!mismatch) return;
    // While nesting, the mismatch is only reported and the control is not switched.
    if (nctools.nestingflag > 0) {
        core.qntext = msg(87, 4, " Control mismatch. Program specifies ") + named + msg(87, 5, " Datafile ") + f;
        qn(7);
        return;
    }
    core.qntext = msg(87, 6, "Load matching control ") + f;
    uis.defaultanswer = 1;
    qn(8);
    if (!core.answerflag) return;
    // The file is looked for in the machine folder only: a name with a folder or drive in it
    // would reach outside.
    if (t < 0 || t > maxcontroltype || f.empty() || contains(f, "\\") || contains(f, "/") || contains(f, ":") || contains(f, "..")) {
        core.statusflag = 0;
        return;
    }
    if (!checkfileexists(core.machinedir + f)) {
        core.statusflag = 0;
        return;
    }
    // Reached only after a yes and the checks on type, name and file; every earlier return leaves
    // the current type and file name in place.
    settings.currentcontrol = static_cast<int16_t>(t);
    settings.controlfilename = f;
    ncoutputstep(0);
    controlname();
    qn(2);
}

}  // namespace

// Works in place on core.qntext and leaves the words in core.fieldlist. "N10 (THICKNESS 0.5 IN.)"
// becomes "THICKNESS 0.5 IN.", with 0.5 as word 2 and commentinch set to 1.
void cleanheadercomment() {
    std::string& s = core.qntext;
    makeupper(s);
    const bool braces = hasbraceblocks(settings.currentcontrol);
    const std::size_t q = s.find(braces ? '{' : '(');
    if (q != std::string::npos) s.erase(0, q + 1);
    const std::size_t r = s.find(braces ? '}' : ')');
    if (r != std::string::npos && r >= 1) s.resize(r);
    ltrimlen(s);
    nctools.commentinch = contains(s, " IN.") ? 1 : 0;
    if (contains(s, "PLATE")) uis.keepquotes = 1;
    // The splitting works on core.qntext, so the cleaned text is kept here and put back at the end
    // for the callers.
    const std::string text = s;
    uis.delimiter = " ";
    analyse();
    if (text.rfind("SET", 0) == 0) {
        const int32_t n = cint32(val(core.fieldcount >= 2 ? core.fieldlist[2] : std::string()));
        // Every plotted move is repeated per torch: a count outside 1..20 is one torch.
        nctools.torchcount = static_cast<int16_t>(n >= 1 && n <= 20 ? n : 1);
        // "SET 3 TORCHES 200" gives three torches and a spacing of 200. The scaling here depends
        // on the inch input setting, not on an IN. in the comment.
        double spacing = val(core.fieldcount >= 4 ? core.fieldlist[4] : std::string());
        if (settings.inchinput) spacing *= settings.unitfactor;
        nctools.torchspacing = finite(spacing);
    }
    s = text;
}

// Tries every keyword in turn, so one line may serve several handlers. The control, station,
// diameter and router sheet checks at the end also run when the scan is off, though not after the
// early return of nest mode.
void readncheader() {
    const std::string line = core.qntext;
    const std::string upper = uppertext(line);
    const bool scan = core.nestmode || core.plotmode || (nctools.nestingflag == 0 && gfx.plotsuppress == 1);
    if (scan) {
        struct entry {
            const char* word;
            void (*handler)(const std::string&);
        };
        static const entry first[] = {{"JOB", jobhandler},   {"MATERIAL", materialhandler}, {"GRADE", gradehandler},
                                      {"THICKNESS", thicknesshandler}, {"REV", revhandler}, {"CUSTOMER", customerhandler}};
        for (const entry& e : first)
            if (keyword(line, upper, e.word) != std::string::npos) e.handler(line);
        if (core.nestmode) {
            core.qntext = line;
            return;
        }
        // Must come before the plate handler, which clears ncnestheader and sets it again only for
        // a usable size.
        if (keyword(line, upper, "NEST") != std::string::npos) nest.ncnestheader = 1;
        static const entry second[] = {{"PLATE", platehandler}, {"TORCHES", torcheshandler}, {"SPACING", spacinghandler},
                                       {"DWG", dwghandler}};
        for (const entry& e : second)
            if (keyword(line, upper, e.word) != std::string::npos) e.handler(line);
        // Noted after the plate handler has run, so it turns the axes of plate lines read later,
        // not of this one.
        if (keyword(line, upper, "ROTATED AXES") != std::string::npos) nest.rotatedaxes = 1;
        const std::size_t notes = keyword(line, upper, "NOTES");
        if (notes != std::string::npos) {
            // Six is the length of "NOTES" with its blank, as eleven is for "PROGRAMMER" below.
            // The notes are cut from the original line and keep their case, while the programmer's
            // name is cleaned into upper case.
            const std::size_t from = notes + 6;
            if (from < line.size()) nctools.headernotes = headervalue(line, from);
        }
        const std::size_t programmer = keyword(line, upper, "PROGRAMMER");
        if (programmer != std::string::npos) {
            const std::size_t from = programmer + 11;
            if (from < line.size()) {
                core.qntext = headervalue(line, from);
                cleanheadercomment();
                core.DWG1.programmer = trailingblanksoff(core.qntext);
            }
        }
        if (writessections(settings.currentcontrol)) cornerhandler(line);
    }
    // Sought in the line as written, so only upper case counts here, unlike the keywords above.
    const bool control = contains(line, "CONTROL ");
    if (control) controlcheck(line);
    if (!control && contains(line, "STATION")) stationhandler(line);
    if (contains(upper, "DIAMETER")) diameterhandler(line);
    if (isrouter(settings.currentcontrol) && contains(upper, "SHEET LENGTH")) platehandler(line);
    // Handlers may leave a message or cleaned text in core.qntext; the caller gets its line back.
    core.qntext = line;
}

}  // namespace cnc
