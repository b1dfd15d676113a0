/*
 * Saves the operator's settings as a comma-separated line and reads them back by field position.
 * The writers chain values into a stateline in a fixed order; the readers split the line into the
 * shared field store with analyse and pick fields by number through fieldreader. Position alone
 * links the two sides, so a field added, dropped or moved in a writer must be matched in its
 * reader. Control enters through readstatefile and writehandover, which choose the program by
 * cadmode and nestmode. The settings, core, pth and uis objects are global, so the order of reads
 * and of the corrections after them matters.
 */
#include "config/config.h"
#include "config/controltraits.h"
#include "config/machines.h"
#include "config/setup.h"
#include "config/statefiles.h"
#include "core/recentfiles.h"
#include "core/drawing.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "graphics/plotsetup.h"
#include "nctools/nctoolsregisters.h"
#include "nctools/nctoolsroutines.h"
#include "paths/pathsettings.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/msgtable.h"
#include "ui/title.h"
#include "core/corestate.h"
#include "nctools/nctoolsstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

#include <fstream>

namespace cnc {

namespace {

bool isseparator(char c) { return c == '\\' || c == '/'; }

// Builds one state line in the comma-separated write form.
class stateline {
public:
    // A quote inside a text is doubled, which the quote-aware split reads back as one.
    stateline& text(const std::string& t) {
        // The quotes are written even for an empty text, so it still holds its position in the
        // line. A text of A"B goes out as "A""B".
        std::string quoted = "\"";
        for (char c : t) {
            if (c == '"') quoted += '"';
            quoted += c;
        }
        add(quoted + '"');
        return *this;
    }
    stateline& number(double v) {
        // Whole settings pass through here too. A float holds any 16-bit integer exactly, so
        // narrowing does not alter them.
        add(numtext(static_cast<float>(v)));
        return *this;
    }
    const std::string& str() const { return line_; }

private:
    void add(const std::string& f) {
        if (!first_) line_ += ',';
        line_ += f;
        first_ = false;
    }
    std::string line_;
    // True until the first field is in, so n fields are joined by n - 1 commas.
    bool first_ = true;
};

// Write failures (read-only folder, missing machine folder) only mean the state is not kept.
void writestate(const char* name, const stateline& line) { writefileatomic(statefolder() + name, line.str() + "\r\n"); }

// Reads the first line of a state file; false when it is missing or empty.
bool readfirstline(const std::string& name, std::string& line) {
    std::ifstream in;
    return openinput(in, name) && readtextline(in, line);
}

// Quoted fields are taken whole, so a comma or "(" inside a folder or printer name stays in
// its field; unquoted files of older versions split as before.
void splitstateline(const std::string& line) {
    // Replaces whatever core.qntext held, so a caller must not keep a message or answer there
    // across the split.
    core.qntext = line;
    uis.keepquotes = 1;
    // bracketmode is shared state; its value is put back after analyse so that the setting made
    // for this line does not outlast it.
    int16_t keepbrackets = uis.bracketmode;
    uis.bracketmode = 1;
    analyse();
    uis.bracketmode = keepbrackets;
}

// Fields count from 1, so a line of 19 fields has field 19 but not field 20. A short line
// therefore leaves the later settings alone unless its reader gives a value for the absent field.
bool present(int k) { return core.fieldcount >= k; }

// Field readers by position: a setting is taken when the line holds the field. A value
// outside the range of its setting (16 bits, or float range) leaves the setting as it was and
// is reported by `overflow` when a file name is given.
struct fieldreader {
    const std::string* filename = nullptr;  // reports overflows when set
    // Must be set whenever filename is, because overflow dereferences both. The reader owns
    // neither string, so both have to outlive it.
    const std::string* line = nullptr;

    void text(int k, std::string& setting) const {
        if (present(k)) setting = field(k);
    }
    void whole(int k, int16_t& setting) const {
        if (!present(k)) return;
        bool ok = true;
        int16_t v = cint16(val(field(k)), &ok);
        if (ok) setting = v;
        else overflow();
    }
    // The value in absent is taken just when the line is too short. A field that is there but out
    // of range still leaves the setting as it was.
    void whole(int k, int16_t& setting, int16_t absent) const {
        if (present(k)) whole(k, setting);
        else setting = absent;
    }
    void real(int k, float& setting) const {
        if (!present(k)) return;
        bool ok = true;
        float v = csingle(val(field(k)), &ok);
        if (ok) setting = v;
        else overflow();
    }
    // readcadstate is the one reader here that sets the two pointers; the plot and nest readers
    // pass over an out-of-range value silently.
    void overflow() const {
        if (filename) ui().messagebox(*filename + "     " + msg(176, 13, "Overflow") + "     " + *line, MB_OK);
    }
};

}  // namespace

// The result is joined to a file name with nothing in between, so both folders must end in a
// separator.
std::string statefolder() { return settings.machinecount > 0 ? core.machinedir : core.homedir; }

// Differs from fieldreader::whole in that an unwanted value gives 0 instead of leaving the setting
// alone: a stored 7 switches the flag off.
int16_t readflagvalue(std::string_view text) {
    int16_t v = cint16(val(text));
    return v == 0 || v == 1 ? v : 0;
}

void writehandcad() {
    // Fields 1 to 23, in the order readcadstate takes them. Field 7, the current machine, is
    // written but not restored there.
    stateline s;
    s.text(core.workdir).number(settings.plotlabelflags).text(pth.pathfilename).number(settings.bridgewidth).text(settings.plottemplate);
    s.number(settings.showtoolbar).number(settings.currentmachine).text(settings.ncoutputfolder).number(settings.progressbars).number(settings.penwidth);
    s.number(settings.cornerradius).number(settings.previewnextpart).number(settings.cornerlength).number(settings.printorientation);
    // The margins are used from index 1, so elements 1 to 4 become fields 15 to 18.
    for (int k = 1; k <= 4; ++k) s.number(settings.printmargins[static_cast<std::size_t>(k)]);
    s.number(settings.papersize).number(settings.autocalculate).text(settings.printername).number(settings.bevelrotation).number(settings.showdxflayers);
    writestate("KORVANE.TMP", s);
    pickprinter();
}

void writehandplot() {
    // In this state nothing is written and pickprinter is not called, so an existing SARVIK.TMP
    // stays as it is.
    if (settings.translationstate == 2) return;
    // Writes 28 fields. When readplotstate restores settings it passes over 5 (torches), 11
    // (machine) and 20 (approach distance), but they must stay in place to keep the later numbers
    // right.
    stateline s;
    s.text(core.workdir).number(settings.plotlabelflags).number(settings.platelength).number(settings.platewidth).number(settings.nesttorches);
    s.number(settings.torchsheetlength).number(settings.torchsheetwidth).number(settings.inputfiletype).number(settings.showfilenames);
    s.number(settings.showseqnumbers).number(settings.currentmachine).text(settings.ncoutputfolder).number(settings.penwidth);
    s.number(settings.translationmachine).text(settings.translationfolder).text(settings.plottemplate).number(settings.showdirections);
    s.number(settings.parttopart).number(settings.parttoplate).number(settings.approachdistance).number(settings.printorientation);
    for (int k = 1; k <= 4; ++k) s.number(settings.printmargins[static_cast<std::size_t>(k)]);
    s.number(settings.papersize).text(settings.printername).number(settings.bevelrotation);
    writestate("SARVIK.TMP", s);
    pickprinter();
}

void writehandnest() {
    // The CAD program hands work over without arrays or a box nest.
    bool cad = core.cadmode > 0 && !core.nestmode;
    // inputfiletype goes out twice, as fields 8 and 14. The reader takes field 14 together with 15
    // to 17, and only under a condition of its own.
    stateline s;
    s.text(core.workdir).number(settings.plotlabelflags).number(settings.platelength).number(settings.platewidth).number(settings.nesttorches);
    s.number(settings.torchsheetlength).number(settings.torchsheetwidth).number(settings.inputfiletype).number(settings.showfilenames);
    s.number(settings.showseqnumbers).number(settings.currentmachine).text(settings.ncoutputfolder).text(core.remnantdir);
    s.number(settings.inputfiletype).number(settings.outputfiletype).number(settings.existingentries).number(settings.includeplate);
    s.number(settings.penwidth).number(cad ? 0 : settings.calculatearrays).number(settings.sortoutput).number(cad ? 0 : settings.boxnestmode);
    s.number(settings.pauseatnewplate).text(settings.plottemplate).number(settings.maxplatenumber).number(settings.addentrymode);
    s.number(settings.polylineoutput).number(settings.parttopart).number(settings.parttoplate).number(settings.usecolumns).number(settings.cornerprofile);
    s.number(settings.cornerradius).number(settings.anglesteps).number(settings.excludeacute).number(settings.lengthpriority).number(settings.cornerlength);
    s.number(settings.donotrotateplates).number(settings.collisioncheck).number(settings.approachdistance).number(settings.searchstep);
    s.number(settings.printorientation);
    for (int k = 1; k <= 4; ++k) s.number(settings.printmargins[static_cast<std::size_t>(k)]);
    s.number(settings.papersize).number(settings.autocalculate).text(settings.printername).number(settings.disableinternal);
    s.number(settings.bevelrotation).number(settings.commoncutnest);
    writestate("LUMETRA.TMP", s);
}

void writehandover() {
    if (core.cadmode > 0 && !core.nestmode) {
        writehandcad();
        saverecentfiles();
    } else if (core.nestmode) {
        // This branch needs nestmode, so the cad flag inside writehandnest is false on this path;
        // it counts only when writehandnest is called directly.
        writehandnest();
    } else {
        writehandplot();
    }
    savemachineno();
}

void readcadstate() {
    std::string name = (settings.currentmachine > 0 ? core.machinedir : core.homedir) + "KORVANE.TMP";
    std::string line;
    if (!fileexists(name) || !readfirstline(name, line)) return;
    splitstateline(line);
    // With both pointers set, a value that does not fit its setting is shown to the operator with
    // the file name and the whole line.
    fieldreader r{&name, &line};
    if (present(1)) {
        core.workdir = field(1);
        fixworkdir();
        refreshtitle();
    }
    r.whole(2, settings.plotlabelflags, 1);
    r.text(3, pth.pathfilename);
    r.real(4, settings.bridgewidth);
    r.text(5, settings.plottemplate);
    r.whole(6, settings.showtoolbar, 1);
    r.text(8, settings.ncoutputfolder);
    r.whole(9, settings.progressbars, 0);
    r.whole(10, settings.penwidth, 1);
    // The real reader has no form with a value for an absent field, so the 0 is set by hand.
    // cornerlength further down instead keeps its value when the line is too short.
    if (present(11)) r.real(11, settings.cornerradius);
    else settings.cornerradius = 0;
    r.whole(12, settings.previewnextpart, 0);
    r.real(13, settings.cornerlength);
    r.whole(14, settings.printorientation);
    for (int k = 1; k <= 4; ++k) r.real(14 + k, settings.printmargins[static_cast<std::size_t>(k)]);
    r.whole(19, settings.papersize);
    if (present(20)) settings.autocalculate = readflagvalue(field(20));
    r.text(21, settings.printername);
    r.whole(22, settings.bevelrotation);
    r.whole(23, settings.showdxflayers);
}

void readplotstate(int16_t n) {
    core.statusflag = 0;
    std::string name = (settings.currentmachine > 0 ? core.machinedir : core.homedir) + "SARVIK.TMP";
    std::ifstream in;
    if (!fileexists(name) || !openinput(in, name)) {
        core.statusflag = 1;
        return;
    }
    std::string line;
    fieldreader r;
    // Each line is applied in turn, so if there were several, a later one would override the
    // earlier; writehandplot writes just one.
    while (readtextline(in, line)) {
        splitstateline(line);
        if (n > 0 && core.fieldcount > n) {
            // The answer replaces the line that splitstateline left in core.qntext. Leaving the
            // loop here means a lookup that succeeds changes no setting.
            core.qntext = field(n);
            break;
        }
        r.text(1, core.workdir);
        r.whole(2, settings.plotlabelflags, 1);
        // More than 6 fields ensures that field 7 is there, so plate and sheet sizes are taken as
        // a set. In chain mode the sizes already in use are kept.
        if (core.fieldcount > 6 && nctools.chainmode == 0) {
            r.real(3, settings.platelength);
            r.real(4, settings.platewidth);
            r.real(6, settings.torchsheetlength);
            r.real(7, settings.torchsheetwidth);
            // Has to follow the reads of fields 6 and 7, which would otherwise put the stored
            // sheet size back.
            if (islaserfile(settings.currentcontrol)) settings.torchsheetlength = settings.torchsheetwidth = 0;
        }
        if (present(8)) {
            r.whole(8, settings.inputfiletype);
            // The stored type matters only for this test, which must come before the next
            // statement forces the type to 0.
            if (settings.inputfiletype == 0) clearadjustgeom();
            settings.inputfiletype = 0;  // the plotting program always reads NC programs
        }
        r.whole(9, settings.showfilenames);
        r.whole(10, settings.showseqnumbers);
        r.text(12, settings.ncoutputfolder);
        r.whole(13, settings.penwidth, 1);
        r.whole(14, settings.translationmachine);
        r.text(15, settings.translationfolder);
        r.text(16, settings.plottemplate);
        r.whole(17, settings.showdirections);
        r.real(18, settings.parttopart);
        r.real(19, settings.parttoplate);
        r.whole(21, settings.printorientation);
        for (int k = 1; k <= 4; ++k) r.real(21 + k, settings.printmargins[static_cast<std::size_t>(k)]);
        r.whole(26, settings.papersize);
        r.text(27, settings.printername);
        r.whole(28, settings.bevelrotation);
    }
}

void readneststate() {
    std::string name = statefolder() + "LUMETRA.TMP";
    std::string line;
    if (fileexists(name) && readfirstline(name, line)) {
        splitstateline(line);
        fieldreader r;
        r.text(1, core.workdir);
        r.whole(2, settings.plotlabelflags, 1);
        if (core.fieldcount > 6 && nctools.chainmode == 0) {
            r.real(3, settings.platelength);
            r.real(4, settings.platewidth);
            r.whole(5, settings.ncplottorches);
            r.real(6, settings.torchsheetlength);
            r.real(7, settings.torchsheetwidth);
        }
        // The sheet is never left smaller than the plate: a stored sheet width of 2000 with a
        // plate width of 2500 becomes 2500. This also runs when the sizes were not read from the
        // line.
        if (settings.torchsheetwidth < settings.platewidth) settings.torchsheetwidth = settings.platewidth;
        if (settings.torchsheetlength < settings.platelength) settings.torchsheetlength = settings.platelength;
        if (present(8)) {
            r.whole(8, settings.inputfiletype);
            if (settings.inputfiletype == 0) clearadjustgeom();
        }
        r.whole(9, settings.showfilenames);
        r.whole(10, settings.showseqnumbers);
        r.text(12, settings.ncoutputfolder);
        if (present(13)) {
            core.remnantdir = field(13);
            // The search restarts from the front after each erase, so a run of three separators
            // shrinks to one in two passes.
            for (std::size_t p; (p = core.remnantdir.find("\\\\")) != std::string::npos;) core.remnantdir.erase(p, 1);
            if (!core.remnantdir.empty() && core.remnantdir.find(':') == std::string::npos) {
                // A folder without a drive borrows the one of core.workdir, read from field 1
                // above. With a working folder on D:, a stored PLATES gets the drive, a separator
                // in front and one at the end. If the working folder has no drive either, just the
                // separators are added.
                std::size_t colon = core.workdir.find(':');
                std::string drive = colon == std::string::npos ? std::string() : core.workdir.substr(0, colon + 1);
                // A folder that already starts at the root keeps its one separator.
                core.remnantdir = drive + (isseparator(core.remnantdir[0]) ? "" : "\\") + core.remnantdir;
                if (!isseparator(core.remnantdir.back())) core.remnantdir += '\\';
            }
        }
        // boxnestmode still has its value from before this line, since field 21 is read further
        // down; moving that read up would change which lines set these four.
        if (core.fieldcount > 16 && settings.boxnestmode == 0) {
            r.whole(14, settings.inputfiletype);
            r.whole(15, settings.outputfiletype);
            r.whole(16, settings.existingentries);
            r.whole(17, settings.includeplate);
        }
        r.whole(18, settings.penwidth, 1);
        r.whole(19, settings.calculatearrays, 1);
        r.whole(20, settings.sortoutput);
        r.whole(21, settings.boxnestmode, 0);
        r.whole(22, settings.pauseatnewplate, 0);
        // An empty stored template keeps the current one, whereas the CAD and plot readers take
        // the empty text.
        if (present(23) && !field(23).empty()) settings.plottemplate = field(23);
        r.whole(24, settings.maxplatenumber);
        r.whole(25, settings.addentrymode);
        r.whole(26, settings.polylineoutput);
        if (core.fieldcount > 26) {
            r.real(27, settings.parttopart);
            r.real(28, settings.parttoplate);
        }
        r.whole(29, settings.usecolumns);
        r.whole(30, settings.cornerprofile);
        r.real(31, settings.cornerradius);
        r.whole(32, settings.anglesteps);
        r.whole(33, settings.excludeacute);
        // Any stored value above 1 counts as 1; lengthpriority below is limited the same way.
        if (settings.excludeacute > 1) settings.excludeacute = 1;
        r.whole(34, settings.lengthpriority);
        if (settings.lengthpriority > 1) settings.lengthpriority = 1;
        r.real(35, settings.cornerlength);
        r.whole(36, settings.donotrotateplates);
        r.whole(37, settings.collisioncheck);
        r.real(38, settings.approachdistance);
        r.whole(39, settings.searchstep);
        r.whole(40, settings.printorientation);
        for (int k = 1; k <= 4; ++k) r.real(40 + k, settings.printmargins[static_cast<std::size_t>(k)]);
        r.whole(45, settings.papersize);
        r.whole(46, settings.autocalculate);
        r.text(47, settings.printername);
        r.whole(48, settings.disableinternal);
        r.whole(49, settings.bevelrotation);
        // These two replace zero or negative values, whether they came from the line or were there
        // before: a step of 0 becomes 10, and the plate number falls back to platelimit.
        if (settings.searchstep <= 0) settings.searchstep = 10;
        if (settings.maxplatenumber <= 0) settings.maxplatenumber = settings.platelimit;
    }
    // From here on the rules also apply when there was no file or its first line could not be
    // read.
    if (core.remnantdir.empty()) core.remnantdir = "C:\\PLATES\\";
    if (settings.ncoutputfolder.empty()) settings.ncoutputfolder = core.workdir;
    // With at most one torch the sheet is exactly as wide as the plate, so a stored 3000 over a
    // plate of 2500 is cut back to 2500.
    if (settings.nesttorches <= 1) settings.torchsheetwidth = settings.platewidth;
    // Tests the final type, so it must stay after fields 8 and 14. Types 1, 2, 4 and 5 switch
    // sortmark on; other non-zero types change nothing.
    if (settings.inputfiletype == 0) settings.addentrymode = 0;
    else if (settings.inputfiletype == 1 || settings.inputfiletype == 2 || settings.inputfiletype == 4 || settings.inputfiletype == 5) pth.sortmark = 1;
}

void readstatefile() {
    if (core.cadmode == 0) {
        if (core.nestmode) readneststate();
        else readplotstate(0);
    } else if (core.nestmode) {
        readneststate();
    } else {
        readcadstate();
        loadrecentfiles();
    }
    readpathdefaults();
    // readplotstate sets the flag to 1 when it finds no file. Clearing it keeps a first run
    // without a state file from looking like a failure to the caller.
    core.statusflag = 0;
}

}  // namespace cnc
