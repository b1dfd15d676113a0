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
#include "nctools/nctoolsstate.h"
#include "paths/pathsstate.h"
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
        std::string quoted = "\"";
        for (char c : t) {
            if (c == '"') quoted += '"';
            quoted += c;
        }
        add(quoted + '"');
        return *this;
    }
    stateline& number(double v) {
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
    qntext = line;
    uis.keepquotes = 1;
    int16_t keepbrackets = uis.bracketmode;
    uis.bracketmode = 1;
    analyse();
    uis.bracketmode = keepbrackets;
}

bool present(int k) { return fieldcount >= k; }

// Field readers by position: a setting is taken when the line holds the field. A value
// outside the range of its setting (16 bits, or float range) leaves the setting as it was and
// is reported by `overflow` when a file name is given.
struct fieldreader {
    const std::string* filename = nullptr;  // reports overflows when set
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
    void overflow() const {
        if (filename) ui().messagebox(*filename + "     " + msg(176, 13, "Overflow") + "     " + *line, MB_OK);
    }
};

}  // namespace

std::string statefolder() { return machinecount > 0 ? machinedir : homedir; }

int16_t readflagvalue(std::string_view text) {
    int16_t v = cint16(val(text));
    return v == 0 || v == 1 ? v : 0;
}

void writehandcad() {
    stateline s;
    s.text(workdir).number(plotlabelflags).text(pth.pathfilename).number(bridgewidth).text(plottemplate);
    s.number(showtoolbar).number(currentmachine).text(ncoutputfolder).number(progressbars).number(penwidth);
    s.number(cornerradius).number(previewnextpart).number(cornerlength).number(printorientation);
    for (int k = 1; k <= 4; ++k) s.number(printmargins[static_cast<std::size_t>(k)]);
    s.number(papersize).number(autocalculate).text(printername).number(bevelrotation).number(showdxflayers);
    writestate("KORVANE.TMP", s);
    pickprinter();
}

void writehandplot() {
    if (translationstate == 2) return;
    stateline s;
    s.text(workdir).number(plotlabelflags).number(platelength).number(platewidth).number(nesttorches);
    s.number(torchsheetlength).number(torchsheetwidth).number(inputfiletype).number(showfilenames);
    s.number(showseqnumbers).number(currentmachine).text(ncoutputfolder).number(penwidth);
    s.number(translationmachine).text(translationfolder).text(plottemplate).number(showdirections);
    s.number(parttopart).number(parttoplate).number(approachdistance).number(printorientation);
    for (int k = 1; k <= 4; ++k) s.number(printmargins[static_cast<std::size_t>(k)]);
    s.number(papersize).text(printername).number(bevelrotation);
    writestate("SARVIK.TMP", s);
    pickprinter();
}

void writehandnest() {
    // The CAD program hands work over without arrays or a box nest.
    bool cad = cadmode > 0 && !nestmode;
    stateline s;
    s.text(workdir).number(plotlabelflags).number(platelength).number(platewidth).number(nesttorches);
    s.number(torchsheetlength).number(torchsheetwidth).number(inputfiletype).number(showfilenames);
    s.number(showseqnumbers).number(currentmachine).text(ncoutputfolder).text(remnantdir);
    s.number(inputfiletype).number(outputfiletype).number(existingentries).number(includeplate);
    s.number(penwidth).number(cad ? 0 : calculatearrays).number(sortoutput).number(cad ? 0 : boxnestmode);
    s.number(pauseatnewplate).text(plottemplate).number(maxplatenumber).number(addentrymode);
    s.number(polylineoutput).number(parttopart).number(parttoplate).number(usecolumns).number(cornerprofile);
    s.number(cornerradius).number(anglesteps).number(excludeacute).number(lengthpriority).number(cornerlength);
    s.number(donotrotateplates).number(collisioncheck).number(approachdistance).number(searchstep);
    s.number(printorientation);
    for (int k = 1; k <= 4; ++k) s.number(printmargins[static_cast<std::size_t>(k)]);
    s.number(papersize).number(autocalculate).text(printername).number(disableinternal);
    s.number(bevelrotation).number(commoncutnest);
    writestate("LUMETRA.TMP", s);
}

void writehandover() {
    if (cadmode > 0 && !nestmode) {
        writehandcad();
        saverecentfiles();
    } else if (nestmode) {
        writehandnest();
    } else {
        writehandplot();
    }
    savemachineno();
}

void readcadstate() {
    std::string name = (currentmachine > 0 ? machinedir : homedir) + "KORVANE.TMP";
    std::string line;
    if (!fileexists(name) || !readfirstline(name, line)) return;
    splitstateline(line);
    fieldreader r{&name, &line};
    if (present(1)) {
        workdir = field(1);
        fixworkdir();
        refreshtitle();
    }
    r.whole(2, plotlabelflags, 1);
    r.text(3, pth.pathfilename);
    r.real(4, bridgewidth);
    r.text(5, plottemplate);
    r.whole(6, showtoolbar, 1);
    r.text(8, ncoutputfolder);
    r.whole(9, progressbars, 0);
    r.whole(10, penwidth, 1);
    if (present(11)) r.real(11, cornerradius);
    else cornerradius = 0;
    r.whole(12, previewnextpart, 0);
    r.real(13, cornerlength);
    r.whole(14, printorientation);
    for (int k = 1; k <= 4; ++k) r.real(14 + k, printmargins[static_cast<std::size_t>(k)]);
    r.whole(19, papersize);
    if (present(20)) autocalculate = readflagvalue(field(20));
    r.text(21, printername);
    r.whole(22, bevelrotation);
    r.whole(23, showdxflayers);
}

void readplotstate(int16_t n) {
    statusflag = 0;
    std::string name = (currentmachine > 0 ? machinedir : homedir) + "SARVIK.TMP";
    std::ifstream in;
    if (!fileexists(name) || !openinput(in, name)) {
        statusflag = 1;
        return;
    }
    std::string line;
    fieldreader r;
    while (readtextline(in, line)) {
        splitstateline(line);
        if (n > 0 && fieldcount > n) {
            qntext = field(n);
            break;
        }
        r.text(1, workdir);
        r.whole(2, plotlabelflags, 1);
        if (fieldcount > 6 && nctools.chainmode == 0) {
            r.real(3, platelength);
            r.real(4, platewidth);
            r.real(6, torchsheetlength);
            r.real(7, torchsheetwidth);
            if (islaserfile(currentcontrol)) torchsheetlength = torchsheetwidth = 0;
        }
        if (present(8)) {
            r.whole(8, inputfiletype);
            if (inputfiletype == 0) clearadjustgeom();
            inputfiletype = 0;  // the plotting program always reads NC programs
        }
        r.whole(9, showfilenames);
        r.whole(10, showseqnumbers);
        r.text(12, ncoutputfolder);
        r.whole(13, penwidth, 1);
        r.whole(14, translationmachine);
        r.text(15, translationfolder);
        r.text(16, plottemplate);
        r.whole(17, showdirections);
        r.real(18, parttopart);
        r.real(19, parttoplate);
        r.whole(21, printorientation);
        for (int k = 1; k <= 4; ++k) r.real(21 + k, printmargins[static_cast<std::size_t>(k)]);
        r.whole(26, papersize);
        r.text(27, printername);
        r.whole(28, bevelrotation);
    }
}

void readneststate() {
    std::string name = statefolder() + "LUMETRA.TMP";
    std::string line;
    if (fileexists(name) && readfirstline(name, line)) {
        splitstateline(line);
        fieldreader r;
        r.text(1, workdir);
        r.whole(2, plotlabelflags, 1);
        if (fieldcount > 6 && nctools.chainmode == 0) {
            r.real(3, platelength);
            r.real(4, platewidth);
            r.whole(5, ncplottorches);
            r.real(6, torchsheetlength);
            r.real(7, torchsheetwidth);
        }
        if (torchsheetwidth < platewidth) torchsheetwidth = platewidth;
        if (torchsheetlength < platelength) torchsheetlength = platelength;
        if (present(8)) {
            r.whole(8, inputfiletype);
            if (inputfiletype == 0) clearadjustgeom();
        }
        r.whole(9, showfilenames);
        r.whole(10, showseqnumbers);
        r.text(12, ncoutputfolder);
        if (present(13)) {
            remnantdir = field(13);
            for (std::size_t p; (p = remnantdir.find("\\\\")) != std::string::npos;) remnantdir.erase(p, 1);
            if (!remnantdir.empty() && remnantdir.find(':') == std::string::npos) {
                std::size_t colon = workdir.find(':');
                std::string drive = colon == std::string::npos ? std::string() : workdir.substr(0, colon + 1);
                // A folder that already starts at the root keeps its one separator.
                remnantdir = drive + (isseparator(remnantdir[0]) ? "" : "\\") + remnantdir;
                if (!isseparator(remnantdir.back())) remnantdir += '\\';
            }
        }
        if (fieldcount > 16 && boxnestmode == 0) {
            r.whole(14, inputfiletype);
            r.whole(15, outputfiletype);
            r.whole(16, existingentries);
            r.whole(17, includeplate);
        }
        r.whole(18, penwidth, 1);
        r.whole(19, calculatearrays, 1);
        r.whole(20, sortoutput);
        r.whole(21, boxnestmode, 0);
        r.whole(22, pauseatnewplate, 0);
        if (present(23) && !field(23).empty()) plottemplate = field(23);
        r.whole(24, maxplatenumber);
        r.whole(25, addentrymode);
        r.whole(26, polylineoutput);
        if (fieldcount > 26) {
            r.real(27, parttopart);
            r.real(28, parttoplate);
        }
        r.whole(29, usecolumns);
        r.whole(30, cornerprofile);
        r.real(31, cornerradius);
        r.whole(32, anglesteps);
        r.whole(33, excludeacute);
        if (excludeacute > 1) excludeacute = 1;
        r.whole(34, lengthpriority);
        if (lengthpriority > 1) lengthpriority = 1;
        r.real(35, cornerlength);
        r.whole(36, donotrotateplates);
        r.whole(37, collisioncheck);
        r.real(38, approachdistance);
        r.whole(39, searchstep);
        r.whole(40, printorientation);
        for (int k = 1; k <= 4; ++k) r.real(40 + k, printmargins[static_cast<std::size_t>(k)]);
        r.whole(45, papersize);
        r.whole(46, autocalculate);
        r.text(47, printername);
        r.whole(48, disableinternal);
        r.whole(49, bevelrotation);
        if (searchstep <= 0) searchstep = 10;
        if (maxplatenumber <= 0) maxplatenumber = platelimit;
    }
    if (remnantdir.empty()) remnantdir = "C:\\PLATES\\";
    if (ncoutputfolder.empty()) ncoutputfolder = workdir;
    if (nesttorches <= 1) torchsheetwidth = platewidth;
    if (inputfiletype == 0) addentrymode = 0;
    else if (inputfiletype == 1 || inputfiletype == 2 || inputfiletype == 4 || inputfiletype == 5) pth.sortmark = 1;
}

void readstatefile() {
    if (cadmode == 0) {
        if (nestmode) readneststate();
        else readplotstate(0);
    } else if (nestmode) {
        readneststate();
    } else {
        readcadstate();
        loadrecentfiles();
    }
    readpathdefaults();
    statusflag = 0;
}

}  // namespace cnc
