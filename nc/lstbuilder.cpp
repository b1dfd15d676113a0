// The LST laser dialect: the word builder, the technology head copied from the T2DFILES lists
// with its placeholders filled in, and the program end with the single part's main program.
#include <cmath>
#include <ctime>
#include <fstream>

#include "config/config.h"
#include "ui/realtext.h"
#include "config/materials.h"
#include "config/statefiles.h"
#include "core/core.h"
#include "cad/cadroutines.h"
#include "nc/movehelpers.h"
#include "nc/arcwords.h"
#include "nc/nc.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "ui/ui.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "nc/movehelpers.h"

namespace cnc {

namespace {

// Built afresh for each word, so a change of settings.decimalplaces applies from the next word on.
ncnumberform lstform() {
    ncnumberform f;
    f.decimals = settings.decimalplaces;
    return f;
}

// A NaN or infinite value is written as 0, so no unreadable number reaches the program.
std::string lstnumber(double v) { return nctext(std::isfinite(v) ? v : 0.0, lstform()).text; }

bool finitemove() {
    return std::isfinite(core.preg.x) && std::isfinite(core.preg.y) && std::isfinite(core.qreg.x) && std::isfinite(core.qreg.y);
}

// Writes `strreg2` as one line and notes what the last word was.
void writelstline() {
    // An empty word writes no line. Any word other than G sets the number to -99, which matches no
    // G code, so the first move after an F or M line spells out its G word again.
    if (!uis.strreg2.empty()) ncoutputstep(4);
    nc.lastmotionnumber = nc.motionword == "G" ? nc.motionnumber : int16_t{-99};
}

// Returns the X and Y words of the move in preg and brings the written position up to date, so it
// must run once per move. Absolute mode writes both words, measured from ncorigin. Incremental
// mode leaves out a word whose rounded value is within tolerance, so the text can be empty.
std::string lstbuildercoordinatewords() {
    if (absolutewords()) {
        nc.ncposition.x += core.preg.x;
        nc.ncposition.y += core.preg.y;
        // The remainder keeps what the words leave out, so an arc after them starts where they end.
        return "X" + absoluteword(static_cast<double>(nc.ncposition.x) - nc.ncorigin.x, nc.remainderx, lstform()).text + "Y" +
               absoluteword(static_cast<double>(nc.ncposition.y) - nc.ncorigin.y, nc.remaindery, lstform()).text;
    }
    std::string text;
    const ncwordtext x = incrementword(core.preg.x, nc.remainderx, nc.ncposition.x, lstform());
    if (std::fabs(x.value) > core.tolerance) text += "X" + x.text;
    const ncwordtext y = incrementword(core.preg.y, nc.remaindery, nc.ncposition.y, lstform());
    if (std::fabs(y.value) > core.tolerance) text += "Y" + y.text;
    return text;
}

// The test is on the rounded value, so a centre offset that would print as zero gives no word.
std::string centreword(const char* letter, double value) {
    const ncwordtext w = nctext(value, lstform());
    return std::fabs(w.value) > core.tolerance ? letter + w.text : std::string();
}

// Drops a repeated G word: after a G1 line, "G1X10Y5" goes out as "X10Y5". Exactly two characters
// are cut, so it suits only the one-digit codes G0 to G3. A nonzero switch 5 keeps the G word on
// every line.
void lstbuildersuppress(std::string& text, int16_t n) {
    if (nc.controlsettings.switchvalues[5] != 0) return;
    if (text.size() > 2 && nc.motionword == nc.lastmotionword && n == nc.lastmotionnumber) text.erase(0, 2);
}

// Raising statusflag makes the caller drop the line after the warning is shown.
void lstbuildergwarning(int16_t n) {
    core.qntext = msg(177, 120, "G FUNCTION ") + strsingle(static_cast<float>(n)) + "? WARNING ";
    showerrormsg();
    core.statusflag = 1;
}

// Too short a dwell raises statusflag, so no G4 line is written.
std::string dwellword() {
    if (nc.dwelltime < core.tolerance) {
        core.statusflag = 1;
        return {};
    }
    std::string d = strsingle(nc.dwelltime);
    // X overwrites the first character, so the number text must begin with a blank and not a
    // digit: " 2" becomes "X2", and with the point added the word is "G4X2.".
    d[0] = 'X';
    if (d.find('.') == std::string::npos) d += ".";
    return "G4" + d;
}

std::string lstbuildergword() {
    int16_t n = nc.motionnumber;
    // An arc takes its code from the direction in ic, -1 giving G2 and anything else G3. The code
    // is also stored in motionnumber, which buildtrumpfnc later copies to prevmotion.
    if (nc.movekind == 5) n = nc.motionnumber = core.ic == -1 ? 2 : 3;
    // A negative number writes nothing and is only noted as the modal motion.
    if (n < 0) {
        nc.modalmotion = n;
        return {};
    }
    switch (n) {
    case 0:
    case 1: {
        std::string text = (n == 0 ? "G0" : "G1") + lstbuildercoordinatewords();
        // Two characters mean that both coordinate words fell away, which happens only with
        // incremental words.
        if (text.size() == 2) return {};
        lstbuildersuppress(text, n);
        return text;
    }
    case 2:
    case 3: {
        // Kept before the coordinate words advance ncposition, because the written start is worked
        // out from it below.
        const vector2 lstbuilderstart = nc.ncposition;
        // An end this close to the start is a full circle, so it is put exactly on the start.
        if (std::fabs(core.preg.x) < nc.zerostep && std::fabs(core.preg.y) < nc.zerostep) core.preg = {0, 0};
        // End and centre are rounded together, seen from the start as written, so that both
        // ends lie on one circle.
        const double sx = std::isfinite(nc.remainderx) ? nc.remainderx : 0.0, sy = std::isfinite(nc.remaindery) ? nc.remaindery : 0.0;
        // Has to come before lstbuildercoordinatewords, which changes the remainders and the
        // position that describe the start.
        const vector2 offset = centrefromwritten();
        std::string coords = lstbuildercoordinatewords();
        // The exact end seen from the written start: a move of 10.0004 with 0.0003 left over gives
        // 10.0007. If the word then leaves -0.0003, the plain end below is 10.0007 + 0.0003 =
        // 10.001, the value really written.
        const double wx = core.preg.x + sx, wy = core.preg.y + sy;
        const arcwords plain{wx - nc.remainderx, wy - nc.remaindery, nctext(offset.x, lstform()).value, nctext(offset.y, lstform()).value};
        const arcwords even = arcwordsofcut(plain, wx, wy, offset.x, offset.y, settings.ncfactor / nc.decimalscale, nc.ncposition.x, nc.ncposition.y);
        // The start as the program has it, from the origin: position 50.0004 with a remainder of
        // 0.0004 and origin 0 gives 50.
        const double writtenx = static_cast<double>(lstbuilderstart.x) - nc.ncorigin.x - sx, writteny = static_cast<double>(lstbuilderstart.y) - nc.ncorigin.y - sy;
        // The fitted end differs from the words already made, so the remainders are set again from
        // it and the words rebuilt. Without the new remainders the next move would start from an
        // end that was never written.
        if (even.ex != plain.ex || even.ey != plain.ey) {
            nc.remainderx = wx - even.ex;
            nc.remaindery = wy - even.ey;
            if (absolutewords()) {
                coords = "X" + lstnumber(writtenx + even.ex) + "Y" + lstnumber(writteny + even.ey);
            } else {
                coords.clear();
                if (std::fabs(even.ex) > core.tolerance) coords += "X" + lstnumber(even.ex);
                if (std::fabs(even.ey) > core.tolerance) coords += "Y" + lstnumber(even.ey);
            }
        }
        std::string text = (n == 2 ? "G2" : "G3") + coords;
        double i = even.i, j = even.j;
        // Switch 8 asks for centres from the origin instead of from the arc's start, and counts
        // only with absolute words: a written start of 50 and an offset of -10 give I40.
        if (nc.controlsettings.switchvalues[8] != 0 && absolutewords()) {
            i += writtenx;
            j += writteny;
        }
        text += centreword("I", i) + centreword("J", j);
        lstbuildersuppress(text, n);
        return text;
    }
    case 4: return dwellword();
    case 41: return "G41";
    case 42: return "G42";
    case 90: return "G90";
    case 91: return "G91";
    default:
        lstbuildergwarning(n);
        return {};
    }
}

std::string lstbuilderfeedword() {
    // An unchanged feed needs no word, as it still holds from the earlier line.
    if (std::fabs(nc.feedrate - nc.lastfeed) < core.tolerance) return {};
    // The feed is rounded down to a whole number: 2550 with a factor of 25.4 is 100.39 and gives
    // F100. A zero factor makes the quotient infinite or NaN, which is caught before the cast to
    // an integer.
    const double v = static_cast<double>(nc.feedrate) / settings.ncfactor;
    if (!std::isfinite(v)) return {};
    // The line writer notes the feed written.
    return "F" + inttext(static_cast<long long>(std::floor(v)));
}

std::string mword() {
    // Within a nest M2 is left out, so one part does not end the whole program.
    if (nc.codenumber == 2 && nc.nestprogram) return {};
    if (nc.codenumber == 98 || nc.codenumber == 99) {
        core.qntext = msg(177, 121, "subroutine call in nest") + "? WARNING ";
        showerrormsg();
        return msg(177, 121, "subroutine call in nest");
    }
    return "M" + inttext(nc.codenumber);
}

// The word of the request into `strreg2`.
void lstbuilderbuildword() {
    // Cleared first, because after the build a raised flag tells the caller to drop this word.
    core.statusflag = 0;
    const std::string& letter = nc.motionword;
    if (letter == "G") {
        uis.strreg2 = lstbuildergword();
        // Only a G word that gave text counts as the last motion word. F and M words leave it
        // alone and break the repetition through lastmotionnumber instead.
        if (!uis.strreg2.empty()) nc.lastmotionword = "G";
    } else if (letter == "F") {
        uis.strreg2 = lstbuilderfeedword();
    } else if (letter == "M") {
        uis.strreg2 = mword();
    } else if (letter == "N") {
        uis.strreg2 = "N" + inttext(nc.blocknumber);
    }
    // ";" and any other letter: `strreg2` goes out as the caller left it.
}

// The straight piece an arc after a rapid starts with, as a line of the list.
void writeleadpiece() {
    // arcstartchord calls this while the registers hold the straight piece, and puts the arc's own
    // values back afterwards. The flag is cleared at the end so that a dropped piece does not stop
    // the arc.
    uis.strreg2.clear();
    lstbuilderbuildword();
    if (core.statusflag == 0 && !(nc.nestprogram && nc.ncoutputactive != 1)) writelstline();
    core.statusflag = 0;
}

// Turns one request into at most one line, or two when an arc gets a straight lead piece. Moves
// that cannot be written are filtered out first, then the move is adjusted, and only then are the
// words built from the registers.
void lstbuilderstep3() {
    if (!finitemove()) {
        uis.strreg2.clear();
        return;
    }
    // An incremental move below tolerance would give no words, so it is handed to carryshortmove
    // instead of being written.
    if (nc.motionword == "G" && nc.movekind == 2 && !absolutewords() && std::hypot(core.preg.x, core.preg.y) < core.tolerance) {
        carryshortmove();
        uis.strreg2.clear();
        return;
    }
    // An arc whose centre lies on its start has no radius, so it is treated as a short move too.
    if (nc.motionword == "G" && nc.movekind == 5 && std::hypot(core.qreg.x, core.qreg.y) < core.tolerance) {
        carryshortmove();
        uis.strreg2.clear();
        return;
    }
    // A lead piece is made only when the arc follows a rapid or a code above 3, and only when the
    // piece is shorter than the arc's chord. With switch 2 at 0.5, an arc ending 20 away gets one;
    // a full circle, whose chord is 0, does not.
    if (nc.movekind == 5 && nc.motionword == "G" && (nc.prevmotion == 0 || nc.prevmotion > 3) && nc.controlsettings.switchvalues[2] > core.tolerance &&
        nc.controlsettings.switchvalues[2] < std::hypot(core.preg.x, core.preg.y)) {
        arcstartchord(writeleadpiece);
    } else if (core.cadmode == 0) {
        scalemove();
    }
    lstbuilderbuildword();
    if (core.statusflag) {
        core.statusflag = 0;
        uis.strreg2.clear();
    } else if (!(nc.nestprogram && nc.ncoutputactive != 1)) {
        // A nest program writes lines only while ncoutputactive is exactly 1.
        writelstline();
    }
    // A process of 0 means none was given and leaves the last one standing.
    if (nc.moveprocess != 0) nc.lastmoveprocess = nc.moveprocess;
}

// ---------------------------------------------------------------- head and end

std::string lstbuilderbasenameof(const std::string& name) {
    // The folder is cut off before the dot is looked for, so a dot in a folder name does no harm:
    // "JOBS.OLD\PART" gives "PART", and "A.B.LST" gives "A.B".
    const std::size_t slash = name.find_last_of("\\/");
    std::string b = slash == std::string::npos ? name : name.substr(slash + 1);
    const std::size_t dot = b.rfind('.');
    if (dot != std::string::npos) b.erase(dot);
    return b;
}


std::string decimalstext(double v, int16_t places) { return realtext(std::isfinite(v) ? v : 0.0, places); }

// Lines of the end: numbered through the line writer, or plain.
void numberedline(const std::string& text) {
    uis.strreg2 = text;
    ncoutputstep(4);
}

// Switches block numbering off for this one line and then restores the mode, so numbered and plain
// lines can be mixed.
void lstbuilderplainline(const std::string& text) {
    const int16_t kept = settings.blocknumbermode;
    settings.blocknumbermode = 0;
    numberedline(text);
    settings.blocknumbermode = kept;
}

// Marker of a placeholder beginning within four characters after the "@" at `at`.
std::size_t markerafter(const std::string& text, std::size_t at) {
    // Up to three characters fit between the "@" and the marker: in "@100XX" the marker is 4
    // places on and is accepted.
    for (const char* marker : {"XX", "NN", "TT"}) {
        const std::size_t m = text.find(marker, at + 1);
        if (m != std::string::npos && m - at <= 4) return m;
    }
    return std::string::npos;
}

// Empty text is refused, so "@XX" with no number is reported as an unknown placeholder.
bool alldigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The program head goes out without block numbers.
void lstbuilderstart(int16_t step) {
    builderreset(1);
    if (step == 1) {
        ncoutputstep(1);
        return;
    }
    const int16_t kept = settings.blocknumbermode;
    settings.blocknumbermode = 0;
    ncoutputstep(0);
    settings.blocknumbermode = kept;
}

void lstbuildertextline() {
    uis.strreg2 = core.qntext;
    writelstline();
}

// Builds the word into qntext without writing a line. The last motion word is put back, since no
// line went out that a later move could rely on; in absolute mode the position advances all the
// same.
void lstbuildermoveword() {
    const std::string keptword = nc.lastmotionword;
    core.qntext.clear();
    const bool nomove = (nc.movekind == 2 || nc.movekind == 5) && std::fabs(core.preg.x) + std::fabs(core.preg.y) < core.tolerance;
    if (finitemove() && !(nc.motionword == "G" && nomove)) {
        lstbuilderbuildword();
        core.qntext = uis.strreg2;
    }
    uis.strreg2.clear();
    nc.lastmotionword = keptword;
}

// runbuildstep receives the steps as a table filled by position, so the order here must match the
// members of buildsteps.
const buildsteps lstbuildersteps = {lstbuilderstart, lstbuildertextline, lstbuilderstep3, lstbuildermoveword, 8, " BUILD"};

}  // namespace

void buildtrumpfnc(int16_t& step) {
    runbuildstep(lstbuildersteps, step);
    // Set after the step has run, because the arc lead test in lstbuilderstep3 needs the motion
    // before the current one.
    nc.prevmotion = nc.motionnumber;
}

// Leaves the value of placeholder n in strreg. An unknown number raises statusflag with strreg
// empty; several known ones also answer with empty text when their data does not apply.
void lstparameter(int16_t n) {
    // The CAD program answers the variables through its own edition.
    if (core.cadmode) return lstvariable(n);
    core.statusflag = 0;
    core.strreg.clear();
    const bool nest = nc.nestprogram != 0;
    switch (n) {
    case 100: core.strreg = lstbuilderbasenameof(nc.ncoutputfile); break;
    case 101: {
        const std::tm t = clock().localtime();
        core.strreg = twodigits(t.tm_mon + 1) + "-" + twodigits(t.tm_mday) + "-" + inttext(t.tm_year + 1900);
        break;
    }
    case 102: core.strreg = settings.controllername; break;
    case 103:
    case 113: core.strreg = " 0"; break;
    case 104: core.strreg = settings.controlfilename; break;
    // Material and grade fall back to the drawing's when the nest has none. Customer and job do
    // not, so in a nest they can be empty.
    case 105: core.strreg = nest && !cnc::nest.nestnames.nestmaterial.empty() ? cnc::nest.nestnames.nestmaterial : core.DWG1.material; break;
    case 106: core.strreg = nest && !cnc::nest.nestnames.nestgrade.empty() ? cnc::nest.nestnames.nestgrade : core.DWG1.grade; break;
    case 107: core.strreg = strsingle(settings.platelength); break;
    case 108: core.strreg = strsingle(settings.platewidth); break;
    case 109: {
        // A factor that is unset or near zero becomes 1, so the thickness is never divided by
        // zero.
        const double factor = settings.unitfactor > core.tolerance ? settings.unitfactor : 1.0f;
        core.strreg = decimalstext(core.DWG1.thickness / factor, settings.decimalplaces);
        break;
    }
    case 110: core.strreg = cnc::nest.irregular ? cnc::nest.curnest.platename : std::string(); break;
    case 111: {
        // The cut length counts for each torch, with at least one torch: 2 torches over 1500 make
        // 3000, shown as 3 with a length scale of 1000. A length of nothing leaves the answer
        // empty.
        const double torches = settings.nesttorches > 0 ? settings.nesttorches : 1;
        const double cut = torches * cnc::nest.nestcutlength;
        if (cut > core.tolerance) {
            const double scale = cfg.lengthscale > core.tolerance ? cfg.lengthscale : 1.0f;
            core.strreg = decimalstext(cut / scale, 3) + cfg.lengthlabel;
        }
        break;
    }
    case 112: core.strreg = nest ? cnc::nest.nestnames.nestcustomer : core.DWG1.customer; break;
    case 114: core.strreg = core.DWG1.programmer; break;
    case 115: core.strreg = nest ? cnc::nest.nestnames.nestjob : core.DWG1.job; break;
    case 116:
    case 117:
        if (cnc::nest.irregular) {
            const double scale = settings.ncfactor > core.tolerance ? settings.ncfactor : 1.0f;
            core.strreg = decimalstext((n == 116 ? cnc::nest.outlineoffset.x : cnc::nest.outlineoffset.y) / scale, 2);
        }
        break;
    case 118: core.strreg = nest ? cnc::nest.nestnames.nestnotes : std::string(); break;
    case 119:
        // With no technology chosen the user is told and the answer stays empty, but statusflag is
        // not raised.
        if (cfg.chosentech.empty()) {
            ui().messagebox(msg(177, 140, "Error. Trumpf process T2D undefined. Check material."), MB_OK);
        } else {
            core.strreg = cfg.chosentech;
        }
        break;
    case 120:
    case 121:
    case 122:
    // Numbers 120 to 123 pick entries 0 to 3 of materiallst.
    case 123: core.strreg = inttext(cfg.materiallst[static_cast<std::size_t>(n - 120)]); break;
    case 124:
        if (core.nestmode) core.strreg = strsingle(settings.axesturn != 0 ? settings.platewidth : settings.platelength);
        break;
    case 125:
        if (core.nestmode) core.strreg = inttext(cint16(val(cnc::nest.nestnames.nestjob)));
        break;
    default: core.statusflag = 1; break;
    }
}

// Replaces the placeholders in strreg2 in place. An unknown one stops the work and is left in
// lstplaceholder, which the caller must clear beforehand and test afterwards.
void expandlstparams() {
    if (uis.strreg2.empty()) return;
    // The length scale and label must be set before parameter 111 uses them.
    if (cfg.lengthscale < core.tolerance) setunitlabels();
    std::string text = uis.strreg2;
    std::size_t from = 0;
    // lstparameter overwrites both statusflag and strreg, so the caller's values are kept here and
    // restored at the end.
    const int16_t keptstatus = core.statusflag;
    const std::string keptstr = core.strreg;
    for (int guard = 0; guard < 1000 && from + 2 <= text.size(); ++guard) {
        const std::size_t at = text.find('@', from);
        if (at == std::string::npos) break;
        const std::size_t marker = markerafter(text, at);
        if (marker == std::string::npos) break;
        const std::string number = text.substr(at + 1, marker - at - 1);
        if (!alldigits(number) || number.size() > 3) {
            // No parameter has such a name: the head writer reports it.
            nc.lstplaceholder = text.substr(at, marker - at + 2);
            break;
        }
        lstparameter(static_cast<int16_t>(val(number)));
        const std::string value = core.strreg;
        text.replace(at, marker - at + 2, value);
        // The search goes on behind the inserted value, so an "@" inside a value is not expanded
        // again. If "@100XX" at place 0 becomes "PART1", six characters are replaced and the
        // search resumes at 5.
        from = at + value.size();
    }
    core.strreg = keptstr;
    core.statusflag = keptstatus;
    uis.strreg2 = text;
}

// Gathers the head in memory and stores it in lstheadtext only once all three lists are read, so
// after any failure that text is empty and statusflag is 1.
void writelsthead() {
    nc.lstheadtext.clear();
    nc.lstplaceholder.clear();
    core.statusflag = 0;
    // setprocess gets one chance to choose the technology before its absence counts as an error.
    if (cfg.chosentech.empty()) setprocess();
    if (cfg.chosentech.empty()) {
        core.qntext = msg(177, 141, "Process undefined");
        qn(7);
        core.statusflag = 1;
        return;
    }
    const std::string folder = datafolder() + "T2DFILES\\";
    std::string head;
    // The order of the names is the order of the text in the head, with the technology's own list
    // between header and trailer.
    for (const std::string& name : {std::string("HEADER.LST"), cfg.chosentech + ".LST", std::string("TRAILER.LST")}) {
        const std::string path = folder + name;
        std::ifstream in;
        if (!fileexists(path) || !openinput(in, path, std::ios::in | std::ios::binary)) {
            ui().messagebox(msg(177, 142, "Critical TRUMPF error. File missing ") + path, 16);
            core.statusflag = 1;
            return;
        }
        std::string line;
        while (readtextline(in, line)) {
            uis.strreg2 = line;
            expandlstparams();
            if (!nc.lstplaceholder.empty()) {
                ui().messagebox(msg(177, 143, "Error in creating NC header ") + path + ": " + nc.lstplaceholder, MB_OK);
                uis.strreg2.clear();
                core.statusflag = 1;
                return;
            }
            head += uis.strreg2 + "\r\n";
        }
    }
    uis.strreg2.clear();
    nc.lstheadtext = head;
}

void writelstend() {
    if (!nc.ncoutputactive) return;
    // The main program is written for a single part only. CAD mode looks at nestprogram alone,
    // other modes also need nestmode off. A nest gets just the two closing lines.
    const bool single = core.cadmode ? nc.nestprogram == 0 : (!core.nestmode && nc.nestprogram == 0);
    if (single) {
        buildprogend();
        const std::string name = lstbuilderbasenameof(nc.ncoutputfile);
        lstbuilderplainline("DA, '" + name + "','HP', '" + name + "'" + ",' '");
        lstbuilderplainline("START_TEXT");
        ncheader();
        // ncfunction is borrowed for the opening statements and given back, so later code finds
        // the function it had set.
        const std::string kept = nc.ncfunction;
        nc.ncfunction = "OPENING STATEMENTS";
        ncoperation();
        nc.ncfunction = kept;
        // The call names the subprogram its DA line defined, whatever the file is called.
        const int16_t keptprog = nc.progno;
        nc.progno = 1;
        lstsubname();
        nc.progno = keptprog;
        // lstsubname leaves the name in strreg2, so the prefix has to be added before anything
        // else writes to that register.
        uis.strreg2 = "SP" + uis.strreg2;
        substncvars();
        // These two are program blocks and take block numbers when numbering is on, while the
        // list's own frame lines around them go out plain.
        numberedline("TC_LASER_OFF(2)");
        numberedline("M30");
        lstbuilderplainline("STOP_TEXT");
    }
    lstbuilderplainline("ENDE_PROGRAMM");
    lstbuilderplainline("ED");
}

}  // namespace cnc
