// The path settings file (*.PTH), its defaults and the Save / Restore commands.
#include "paths/pathsettings.h"
#include "paths/pipelineregisters.h"
#include "paths/paths.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "config/feeds.h"
#include "config/controltraits.h"
#include "config/machines.h"
#include "config/setup.h"
#include "config/statefiles.h"
#include "graphics/layoutindex.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "exchange/exchangehelpers.h"
#include "nc/ncregisters.h"
#include "nc/processtable.h"
#include "paths/pathhooks.h"
#include "paths/pathregisters.h"
#include "paths/platebreakups.h"
#include "paths/tidy.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/listwindow.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "bevel/bevelstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/engine/nestmodel.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// nestmode rules out cadprogram(), so the two tests are never true together, though both can be
// false. They steer the default file name and the handling of some fields in readmainrecord().
bool nestingprogram() { return core.nestmode != 0; }
bool cadprogram() { return core.cadmode == 1 && core.nestmode == 0 && core.plotmode == 0; }

// Without a defined machine the settings live in the home folder.
std::string machinefolder() { return settings.machinecount >= 1 ? core.machinedir : core.homedir; }

// A number followed by a blank, with a blank in place of a plus sign.
std::string listform(const std::array<int16_t, selectedcapacity + 1>& v, int n) {
    // An empty list still writes a pair of quotes, so its line is not blank. The reader goes by
    // line order, so no line may be left out.
    if (n <= 0) return "\"\"";
    std::string s;
    for (int i = 1; i <= n; ++i) {
        if (i > 1) s += ',';
        s += strsingle(static_cast<float>(v[static_cast<std::size_t>(i)])) + " ";
    }
    return s + " ";
}

// Follows the pointers of the same table the reader stores through, so writing and reading agree
// on field order. The first test puts commas between values only.
std::string recordform(const std::vector<pathvalue>& values) {
    std::string s;
    for (const pathvalue& v : values) {
        if (!s.empty()) s += ',';
        if (auto i = std::get_if<int16_t*>(&v)) s += inttext(**i);
        else if (auto f = std::get_if<float*>(&v)) s += exactnumber(**f);
        else s += exactnumber(*std::get<double*>(v));
    }
    return s;
}

// Splits a record line at commas into fieldlist 1..fieldcount.
void splitrecord(const std::string& line) {
    // Input and result both pass through shared registers: the next split overwrites the fields,
    // so a record must be used up before another line is split.
    core.qntext = line;
    uis.delimiter = ",";
    analyse();
}

double fieldvalue(int k) { return val(field(k)); }

// A value beyond its setting's range (or no finite number) is taken as not there: the setting
// keeps the default just set, so nothing unreadable is ever written back.
void store(const pathvalue& v, double x) {
    // ok starts true and is cleared by a conversion that does not fit; a double only has to be
    // finite.
    bool ok = true;
    if (auto i = std::get_if<int16_t*>(&v)) {
        int16_t n = cint16(x, &ok);
        if (ok) **i = n;
    } else if (auto f = std::get_if<float*>(&v)) {
        float r = csingle(x, &ok);
        if (ok) **f = r;
    } else if (std::isfinite(x)) {
        *std::get<double*>(v) = x;
    }
}

// Lines of the settings file; missing lines read as the end of the file.
struct pthfile {
    std::string text;
    std::size_t pos = 0;
    bool next(std::string& line) {
        // False means the end of the text; an empty line in the middle still counts as a line and
        // returns true.
        if (pos >= text.size()) return false;
        std::size_t lf = text.find('\n', pos);
        // The last line needs no newline. Carriage returns are dropped, so files with either line
        // ending read alike.
        std::size_t end = lf == std::string::npos ? text.size() : lf;
        line.clear();
        for (std::size_t k = pos; k < end; ++k)
            if (text[k] != '\r') line.push_back(text[k]);
        pos = lf == std::string::npos ? text.size() : lf + 1;
        return true;
    }
};

void readmainrecord(const std::string& line) {
    // These are the values for a record too short to hold the fields. They differ from
    // setpathdefaults(), which sets breaklongest, holeavoid, sortmark and cutshort to 1: an older,
    // shorter record gets 0 for them, a file without the record keeps 1.
    pth.cornerentry = 1;
    pth.cornerentryinternal = 1;
    pth.breaklongest = 0;
    pth.holeavoid = 0;
    pth.sortmark = 0;
    pth.cutshort = 0;
    splitrecord(line);
    const auto& values = mainrecordvalues();
    int n = core.fieldcount;
    // Fields count from 1 and the table from 0. Extra fields are ignored, and settings past the
    // last field keep what they have.
    for (int k = 1; k <= n && k <= static_cast<int>(values.size()); ++k) {
        double x = fieldvalue(k);
        if (k == 7 && model().curnest.platelength != 0 && model().curnest.platewidth != 0) continue;  // a defined plate keeps its start corner
        // Field 53 is ramplength, rounded to a whole number with halves going to the even one: 2.5
        // becomes 2 and 3.5 becomes 4.
        if (k == 53) x = roundhalfeven(x);
        store(values[static_cast<std::size_t>(k - 1)], x);
        // Must follow the store, since it derives from the value just read: nestsweep 0 gives 1
        // and nestsweep 1 gives 3.
        if (k == 8 && !cadprogram()) pth.sweepcode = static_cast<int16_t>(2 * pth.nestsweep + 1);
        // Nesting works with discrete set, whatever the file says.
        if (k == 22 && nestingprogram()) pth.discrete = 1;
        // The kerf in use follows the kerf read from the file only in the CAD mode.
        if (k == 27 && cadprogram()) pth.currentkerf = pth.kerfwidth;
    }
    // A record of fewer than eight fields ends before exitlength, the ninth, so the exit takes the
    // entry length.
    if (n < 8) pth.exitlength = pth.entrylength;
    if (pth.tagmode < 0) pth.tagmode = 0;
}

void readprocesslist(const std::string& line, std::array<int16_t, selectedcapacity + 1>& to, bool kerf) {
    splitrecord(line);
    // Stops at the shortest of the fields present, the processes defined and the room in the
    // array; entries beyond that keep their former values.
    for (int k = 1; k <= core.fieldcount && k <= nc.processcount && k <= selectedcapacity; ++k) {
        bool ok = true;
        int16_t v = cint16(fieldvalue(k), &ok);
        // A number that does not fit leaves the old entry in place; it does not become 0.
        if (!ok) continue;
        if (kerf) {
            // A kerf entry is kept only for an existing process of class 2 to 6; for others it
            // becomes 0.
            int16_t cls = processexists(k) ? nc.processclass[static_cast<std::size_t>(k)] : 0;
            if (cls < 2 || cls > 6) v = 0;
        }
        to[static_cast<std::size_t>(k)] = v;
    }
}

// The rules that hold whether or not a file was read.
void finishreading() {
    // Overwrites the internal lengths and angles even if the file gave their own. The internal
    // entry and exit types are not part of this and keep their values.
    if (pth.sameasexternal) {
        pth.entrylengthinternal = pth.entrylength;
        pth.entryangleinternal = pth.entryangle;
        pth.exitlengthinternal = pth.exitlength;
        pth.exitangleinternal = pth.exitangleexternal;
    }
    // For these input types sortmark is on regardless of the file.
    if (settings.inputfiletype == 1 || settings.inputfiletype == 2 || settings.inputfiletype == 4 || settings.inputfiletype == 5) pth.sortmark = 1;
    if (keepsgeometry(settings.currentcontrol) || (keepsweldgeometry(settings.currentcontrol) && settings.weldprepvalues[1] != 0)) pth.adjustgeometry = 0;
    // Comes after the rule above on purpose of order: where both apply, adjustgeometry ends at 1.
    // The kerf in use is zeroed along with the setting, so the two cannot disagree.
    if (isbevelheaddialect(settings.currentcontrol) && settings.weldprepmode > 0) {
        pth.adjustgeometry = 1;
        pth.kerfwidth = 0;
        pth.currentkerf = 0;
    }
    // Bevel cutting goes with a machine that can bevel: a bevel control with weld preparation,
    // a bevel process or bevel layers, whose tilts come from the weld joints or from the DXF
    // layers. The same control cutting plain parts keeps its kerf lines, which bevel cutting
    // empties.
    bevel.bevelmode = hasbevelcommands(settings.currentcontrol) && (settings.weldprepmode > 0 || hasbevelprocess() || hasbevellayers()) ? 1 : 0;
    // Shown last, when the rules above can no longer change the kerf.
    displaykerf();
    clearusermsg();
}

}  // namespace

const std::vector<pathvalue>& mainrecordvalues() {
    // The order is the file format. readmainrecord() also picks out fields 7, 8, 22, 27 and 53 by
    // number, so a new setting belongs at the end; one put in between would shift the later fields
    // of existing files.
    static const std::vector<pathvalue> values = {
        &pth.exittype, &pth.entrytype, &pth.entrylength, &pth.leadradius, &pth.partstart, &pth.outlinemode, &pth.neststart, &pth.nestsweep,
        &pth.exitlength, &pth.taglength, &pth.contourgap, &pth.cornerentryinternal, &pth.cornerentry, &pth.holeavoid, &pth.entryangle,
        &pth.exitangleexternal, &pth.holeradius, &pth.internalsweep, &pth.sortmark, &pth.prepierceradius, &pth.prepierce, &pth.discrete,
        &pth.stitchdistance, &pth.stitchwidth, &pth.stitchmode, &pth.adjustgeometry, &pth.kerfwidth, &pth.breaklongest, &pth.tagmode,
        &pth.smallholesize, &pth.smallholefeed, &pth.cutshort, &pth.partbypart, &pth.tabmode, &pth.tabsegments, &pth.tabwidth,
        &pth.tabmincontour, &pth.tableadout, &pth.edgestart, &pth.oppheight, &pth.oppwidth, &pth.nestsequence, &pth.opplength,
        &pth.opportunities, &pth.opptype, &pth.platebreak, &pth.dualcut, &pth.bridgecolumns, &pth.avoidprotected, &pth.singlekerf,
        &pth.bridgerows, &pth.alignnextpierce, &pth.ramplength, &pth.entryfeed, &pth.extensionlength, &pth.extensionlengthinternal,
        &pth.extension, &pth.extensioninternal, &pth.cutshortdistance};
    return values;
}

const std::vector<pathvalue>& leadrecordvalues() {
    // Here too position is the format; the reader drops the sign of the first two fields.
    static const std::vector<pathvalue> values = {&pth.sameasexternal,    &pth.entrytypeinternal, &pth.entryangleinternal,
                                                  &pth.entrylengthinternal, &pth.exittypeinternal, &pth.exitangleinternal,
                                                  &pth.exitlengthinternal, &pth.leadradiusinternal};
    return values;
}

const std::vector<pathvalue>& bridgerecordvalues() {
    // Mixes pth members with bridgewidth from the general settings, which a read of this file
    // therefore changes too.
    static const std::vector<pathvalue> values = {&pth.routerdepth, &settings.bridgewidth, &pth.bridgeentry, &pth.bridgetype,
                                                  &pth.tabheight,   &pth.tabspacing,  &pth.flareradius};
    return values;
}

void setpathdefaults() {
    // Inch users get lengths that read well in inches.
    const bool inch = settings.inchinput != 0;
    // Inch lengths are scaled by the unit factor: with a factor of 25.4, half an inch is stored as
    // 12.7. The other branch gives round numbers unscaled.
    const float u = settings.unitfactor;
    pth.exittype = 1;
    pth.entrytype = 1;
    pth.entrylength = inch ? 0.5f * u : 10;
    pth.leadradius = 0;
    pth.partstart = -1;
    pth.outlinemode = 1;
    pth.nestsweep = 1;
    pth.exitlength = inch ? 0.5f * u : 5;
    pth.taglength = 2;
    pth.contourgap = 0.2f;
    pth.cornerentryinternal = 1;
    pth.cornerentry = 1;
    pth.holeavoid = 1;
    pth.entryangle = 45;
    pth.exitangleexternal = 45;
    pth.holeradius = inch ? 0.5f * u : 5;
    pth.internalsweep = 1;
    pth.sortmark = 1;
    pth.prepierceradius = inch ? 2 * u : 2;
    pth.prepierce = 1;
    pth.discrete = 1;
    pth.stitchdistance = inch ? 0.25f * u : 5;
    pth.stitchwidth = inch ? 0.5f : 10;
    pth.stitchmode = 0;
    pth.adjustgeometry = 0;
    pth.kerfwidth = 0;
    pth.breaklongest = 1;
    pth.tagmode = 1;
    pth.cutshort = 1;
    pth.partbypart = 0;
    pth.tabmode = 0;
    pth.tableadout = 0;
    pth.edgestart = 0;
    pth.oppheight = 0;
    pth.oppwidth = 0;
    pth.nestsequence = 0;
    pth.opplength = 0;
    pth.opportunities = 0;
    pth.opptype = 0;
    pth.platebreak = 0;
    pth.dualcut = 0;
    pth.bridgecolumns = 0;
    pth.avoidprotected = 0;
    pth.singlekerf = 0;
    pth.bridgerows = 0;
    pth.alignnextpierce = 0;
    pth.ramplength = 50;
    pth.extensionlength = 0;
    pth.extensionlengthinternal = 0;
    pth.extension = 0;
    pth.extensioninternal = 0;
    pth.sameasexternal = 1;
    // These internal values, such as the entry angle of 90, give way to the external ones in
    // finishreading() for as long as sameasexternal stays 1.
    pth.entrytypeinternal = 1;
    pth.entryangleinternal = 90;
    pth.entrylengthinternal = inch ? 0.5f * u : 10;
    pth.exittypeinternal = 1;
    pth.exitangleinternal = 45;
    pth.exitlengthinternal = inch ? 0.5f * u : 5;
    pth.pathdescription = msg(32, 1, "test");
    // A count of 0 also means that no settings are loaded: initpathsettings() and
    // pathsettingsmenu() read the file again when they see it. Settings not named in this
    // function, such as neststart, smallholesize and the kerf lists, keep what they held.
    pth.selectedcount = 0;
}

void setpathfilename() {
    // Nesting has a default file of its own, so its settings and those of the other programs do
    // not overwrite each other.
    if (pth.pathfilename.empty()) pth.pathfilename = machinefolder() + (nestingprogram() ? "NEST.PTH" : "OSTREL.PTH");
    // A bare name is placed in the machine folder. One with a colon or slash already has a place
    // and is left alone, so calling this again does no harm to a full path.
    if (pth.pathfilename.find(':') == std::string::npos && pth.pathfilename.find('/') == std::string::npos)
        pth.pathfilename = machinefolder() + pth.pathfilename;
}

void readpathdefaults() {
    trimspaces(pth.pathfilename);
    if (pth.pathfilename.empty()) setpathfilename();
    // checkfile() takes the name from filenamereg and answers in answerflag, which is tested next.
    core.filenamereg = pth.pathfilename;
    checkfile();
    std::string name = pth.pathfilename;
    pthfile f;
    // When the file is not found even the defaults are not set: the present settings stay, and
    // only the rules in finishreading() are applied.
    if (core.answerflag == 1) {
        // Defaults go in before reading, so a short file, a bad number or a failed read leaves
        // usable values.
        setpathdefaults();
        core.qntext = msg(32, 2, "Reading defaults ") + name;
        qn(5);
        if (readwholefile(name, f.text)) {
            std::string line;
            if (f.next(line)) {
                // Cleared before the list is read, so a file without a usable list ends with no
                // process selected.
                pth.selectedcount = 0;
                // The list decides how many are taken: a count beyond any list is cut to it.
                int count = cint32(val(line));
                std::string list;
                // The list line is taken before the count is tested. With count 0 it is still
                // consumed, and the main record after it is not mistaken for the list.
                if (f.next(list) && count > 0) {
                    splitrecord(list);
                    // The smallest limit wins: a count of 5 with three numbers in the list selects
                    // 3.
                    int n = std::min({count, static_cast<int>(core.fieldcount), static_cast<int>(nc.processcount), static_cast<int>(selectedcapacity)});
                    for (int k = 1; k <= n; ++k) store(&pth.selectedprocesses[static_cast<std::size_t>(k)], fieldvalue(k));
                    pth.selectedcount = static_cast<int16_t>(n < 0 ? 0 : n);
                }
                // From here on the lines come in the order savepathdefaults() writes them: main
                // record, kerfs, description, sides, leads, bridges. A file that ends early leaves
                // the rest at the values set before.
                if (f.next(line)) readmainrecord(line);
                if (f.next(line)) readprocesslist(line, pth.processkerf, true);
                if (f.next(line)) pth.pathdescription = line;
                if (f.next(line)) readprocesslist(line, pth.processside, false);
                if (f.next(line)) {
                    splitrecord(line);
                    const auto& values = leadrecordvalues();
                    for (int k = 1; k <= core.fieldcount && k <= static_cast<int>(values.size()); ++k) {
                        // The first two fields, sameasexternal and entrytypeinternal, are taken
                        // without their sign.
                        double x = fieldvalue(k);
                        store(values[static_cast<std::size_t>(k - 1)], k <= 2 ? std::fabs(x) : x);
                    }
                    // Negative values cannot stay: the sweeps fall back to 1 and outlinemode to 0.
                    if (pth.nestsweep < 0) pth.nestsweep = 1;
                    if (pth.internalsweep < 0) pth.internalsweep = 1;
                    if (pth.outlinemode < 0) pth.outlinemode = 0;
                }
                // setpathdefaults() does not touch these values, so without this line the ones
                // from before the read remain.
                if (f.next(line)) {
                    splitrecord(line);
                    const auto& values = bridgerecordvalues();
                    for (int k = 1; k <= core.fieldcount && k <= static_cast<int>(values.size()); ++k)
                        store(values[static_cast<std::size_t>(k - 1)], fieldvalue(k));
                }
            }
        }
    }
    finishreading();
}

void savepathdefaults() {
    trimspaces(pth.pathfilename);
    if (pth.pathfilename.empty()) setpathfilename();
    const std::string name = pth.pathfilename;
    // quietflag skips the backup. Otherwise a status set by the backup step ends the save before
    // the old file is touched.
    if (!pth.quietflag) {
        backupfile(name);
        if (core.statusflag) return;
    }
    core.qntext = msg(29, 20, "Saving ") + name;
    qn(5);
    // The whole text is built first and written in one go; the line order must match
    // readpathdefaults().
    std::string text;
    text += inttext(pth.selectedcount) + "\r\n";
    text += listform(pth.selectedprocesses, pth.selectedcount) + "\r\n";
    text += recordform(mainrecordvalues()) + "\r\n";
    // The kerf and side lists cover the defined processes up to the capacity of the arrays, not
    // just the selected ones.
    int n = std::min<int>(nc.processcount, selectedcapacity);
    text += listform(pth.processkerf, n) + "\r\n";
    text += pth.pathdescription + "\r\n";
    text += listform(pth.processside, n) + "\r\n";
    text += recordform(leadrecordvalues()) + "\r\n";
    text += recordform(bridgerecordvalues()) + "\r\n";
    // Cleared so that the message reports only an error from this write; with errno still 0 it
    // shows just the file name.
    errno = 0;
    if (!writefileatomic(name, text)) {
        // The previous file is left as it was.
        ui().messagebox(std::string(errno ? std::strerror(errno) : "") + " " + name, MB_OK | 16);
        core.statusflag = 1;
        return;
    }
    // The quiet mode lasts for one successful save; after a failed write the flag is still set.
    pth.quietflag = 0;
}

void savepathsettings() {
    const std::string keptworkdir = core.workdir;
    // The dialog works from the machine folder. There is no early return below, so the caller's
    // folder is always put back at the end.
    core.workdir = machinefolder();
    core.qntext = msg(29, 18, "Save Ostrel Settings");
    qn(5);
    if (pth.pathfilename.empty()) setpathfilename();
    // A name with a colon but no slash gets past the first test, so it is offered to
    // setpathfilename() as well.
    if (pth.pathfilename.find('/') == std::string::npos) setpathfilename();
    core.strreg = pth.pathfilename;
    uis.filemask = "*.PTH";
    core.qntext = msg(29, 19, "Ostrel setup file");
    core.cancelflag = 0;
    savefiledialog();
    std::string chosen = core.qntext;
    trimspaces(chosen);
    if (!core.cancelflag && !chosen.empty()) {
        pth.pathfilename = chosen;
        // The extension is added only when the name has no dot anywhere, folders included.
        if (pth.pathfilename.find('.') == std::string::npos) pth.pathfilename += ".PTH";
        core.qntext = msg(29, 20, "Saving ") + pth.pathfilename;
        qn(5);
        savepathdefaults();
    }
    // statusflag is held across qn(2), so that a failed save still reaches the caller.
    int16_t kept = core.statusflag;
    qn(2);
    core.statusflag = kept;
    core.workdir = keptworkdir;
}

void restorepathsettings() {
    const std::string keptworkdir = core.workdir;
    core.workdir = machinefolder();
    // Bounded: a dialog that keeps being cancelled ends with the file prompt's cancel.
    for (int round = 0; round < 1000; ++round) {
        qn(2);
        core.qntext = msg(29, 21, "Ostrel setup file");
        uis.filemask = "*.PTH";
        getfilename();
        // Leaves by break, not return, so that the work folder is restored below.
        if (core.cancelflag || core.fullpathreg.empty()) break;
        pth.pathfilename = core.fullpathreg;
        readpathdefaults();
        // Cleared before the dialog, so that the test after it speaks only of setplist(). A cancel
        // there leads back to the file prompt, with the settings just read still loaded.
        core.cancelflag = 0;
        setplist();
        if (!core.cancelflag) break;
    }
    core.workdir = keptworkdir;
}

void savenestpathfile() {
    // A named nest gets its settings file beside it: nest file plate1 with any extension leads to
    // plate1.PTH in the same folder. In other cases the save goes to the current name.
    if (nestingprogram() && !model().curnest.nestfile.empty()) {
        core.strreg = model().curnest.nestfile;
        splitfilename();
        pth.pathfilename = uis.dirpart + uis.basepart + ".PTH";
    }
    savepathdefaults();
}

void initpathsettings() {
    pth.outlinepath = 0;
    core.statusflag = 0;
    // Reads the file only while nothing is selected, so settings changed during the session are
    // not overwritten.
    if (pth.selectedcount == 0) readpathdefaults();
    // A gap below tolerance would be no gap at all, so it is replaced by twice the gap tolerance.
    if (pth.contourgap < core.tolerance) pth.contourgap = 2 * core.gaptolerance;
    // Comes after the read, so bridge values from the file do not carry over into the run.
    // bridgetype alone of that record is left as it is.
    pth.routerdepth = 0;
    settings.bridgewidth = 0;
    pth.bridgeentry = 0;
    pth.tabheight = 0;
    pth.tabspacing = 0;
    pth.flareradius = 0;
}

void pathsettingsmenu(int16_t direct) {
    core.statusflag = 0;
    pth.discrete = 1;
    if (pth.selectedcount == 0) readpathdefaults();
    if (pth.outlinemode < 0) pth.outlinemode = 0;
    if (pth.contourgap < core.tolerance) pth.contourgap = 2 * core.gaptolerance;
    // Nothing goes on without a selected process: the dialog comes back until one is chosen, the
    // user cancels or the round limit is met. A first choice is saved at once.
    for (int round = 0; pth.selectedcount == 0; ++round) {
        core.cancelflag = 0;
        core.statusflag = 0;
        setplist();
        if (core.cancelflag || core.statusflag || round >= 1000) {
            core.statusflag = 0;
            core.cancelflag = 0;
            return;
        }
        if (pth.selectedcount > 0) {
            savepathdefaults();
            qn(2);
            break;
        }
        core.qntext = msg(29, 1, "Must define Cut process");
        qn(7);
        if (core.cancelflag) {
            core.statusflag = 0;
            core.cancelflag = 0;
            return;
        }
    }
    // Remembered to find out whether the dialog changes the small hole size, on which the
    // reclassifying below depends.
    float keptsize = pth.smallholesize;
    core.cancelflag = 0;
    if (direct) {
        setplist();
    } else {
        uis.strreg2 = msg(29, 4, "voruzira2 Options");
        core.qntext = msg(29, 5, "Ostrel%Edit Settings/Save Settings/Restore Settings/");
        uis.menumask = "YYY";
        qn(9);
        if (core.cancelflag || uis.choicereg < 1 || uis.choicereg > 3) {
            core.statusflag = 0;
            core.cancelflag = 0;
            return;
        }
        if (uis.choicereg == 1) {
            setplist();
        } else {
            // For save and restore the old size counts as 0, so any small hole size above the
            // tolerance leads to reclassifying.
            keptsize = 0;
            // Choice 2 needs no branch, because the save further down serves all three choices.
            if (uis.choicereg == 3) restorepathsettings();
        }
    }
    // Paths are classified again only if the size really moved, no small hole feed of 1 or more is
    // set and there are at least two paths.
    if (std::fabs(pth.smallholesize - keptsize) > core.tolerance && pth.smallholefeed < 1 && core.DWG1.pathcount > 1) processallpaths();
    pthhooks().shownesttype();
    // Runs after editing and restoring too, so both end in the save dialog unless they were
    // cancelled.
    if (!core.cancelflag) savepathsettings();
    core.statusflag = 0;
    core.cancelflag = 0;
}

void displaykerf() { pthhooks().showkerf(); }

void setprocessfeed() {
    if (nc.currentprocess == 0) return;
    nc.currentprocess = nc.currentprocess;
    // The answer comes back in answerflag; for a process that is not a cut, feed and kerf display
    // stay as they are.
    iscutoperation();
    if (core.answerflag != 1) return;
    getfeedrate();
    displaykerf();
}

}  // namespace cnc
