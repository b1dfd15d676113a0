#include "config/config.h"
#include "config/controltraits.h"
#include "config/machines.h"
#include "config/setup.h"
#include "config/statefiles.h"
#include "cad/shell/recentfiles.h"
#include "core/drawing.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "graphics/plotsetup.h"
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

#include <cstdint>
#include <fstream>
#include <span>
#include <variant>

namespace cnc {

namespace {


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

// Reads the first line of a state file; false when it is missing or empty.
bool readfirstline(const std::string& name, std::string& line) {
    std::ifstream in;
    return openinput(in, name) && readtextline(in, line);
}

// Quoted fields are taken whole, so a comma or "(" inside a folder or printer name stays in
// its field; unquoted files of older versions split as before.
void splitstateline(const std::string& line) {
    core.qntext = line;
    uis.keepquotes = 1;
    int16_t keepbrackets = uis.bracketmode;
    uis.bracketmode = 1;
    analyse();
    uis.bracketmode = keepbrackets;
}

bool present(int k) { return core.fieldcount >= k; }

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

// How a field of a state line comes back.
enum class readrule : uint8_t {
    plain,      // taken when the line holds it
    orzero,     // the same, and 0 when the line is shorter
    orone,      // the same, and 1 when the line is shorter
    flag,       // 0 or 1; any other value reads 0
    ifset,      // taken when it is not empty
    ownplate,   // taken from a line past the plate fields, unless a hand-over chain brought its plate
    filetypes,  // taken from a line past the file types, unless a box nest is set
    notread,    // carried for the other programs and older versions only
};

// What a field of a state line is written as.
enum class writerule : uint8_t {
    value,       // the register's value
    notfromcad,  // 0 when the CAD program hands over: it hands work over without arrays or a box nest
    notwritten,  // read into a register other than the one written at that place
};

using stateregister = std::variant<std::string*, int16_t*, float*>;

// One field of a state line: its place, from 1, the register it carries and how.
struct statefield {
    int16_t index;
    stateregister reg;
    readrule read = readrule::plain;
    writerule write = writerule::value;
    void (*taken)() = nullptr;  // what follows once the field has been read
};

// The written fields stand at places 1, 2, 3, ... in the order of the table, and every field
// read stands at a written place.
constexpr bool numbered(std::span<const statefield> fields) {
    int16_t next = 1;
    for (const statefield& f : fields) {
        if (f.write == writerule::notwritten) {
            if (f.index < 1 || f.index >= next) return false;
        } else if (f.index != next++) {
            return false;
        }
    }
    return true;
}

bool due(const statefield& f) {
    switch (f.read) {
    case readrule::notread: return false;
    case readrule::ownplate: return core.fieldcount > 6 && nctools.chainmode == 0;
    case readrule::filetypes: return core.fieldcount > 16 && settings.boxnestmode == 0;
    case readrule::ifset: return present(f.index) && !field(f.index).empty();
    default: return present(f.index);
    }
}

// Reads the fields of the line in `fieldlist`, in the order of the table.
void readfields(std::span<const statefield> fields, const fieldreader& r) {
    for (const statefield& f : fields) {
        if (!due(f)) {
            if (f.read != readrule::orzero && f.read != readrule::orone) continue;
            const int16_t absent = f.read == readrule::orone ? 1 : 0;
            if (int16_t* const* w = std::get_if<int16_t*>(&f.reg)) **w = absent;
            else if (float* const* v = std::get_if<float*>(&f.reg)) **v = absent;
            continue;
        }
        if (std::string* const* t = std::get_if<std::string*>(&f.reg)) r.text(f.index, **t);
        else if (f.read == readrule::flag) *std::get<int16_t*>(f.reg) = readflagvalue(field(f.index));
        else if (int16_t* const* w = std::get_if<int16_t*>(&f.reg)) r.whole(f.index, **w);
        else r.real(f.index, *std::get<float*>(f.reg));
        if (f.taken) f.taken();
    }
}

// Write failures (read-only folder, missing machine folder) only mean the state is not kept.
void writefields(const char* name, std::span<const statefield> fields) {
    const bool cad = core.cadmode > 0 && !core.nestmode;
    stateline s;
    for (const statefield& f : fields) {
        if (f.write == writerule::notwritten) continue;
        if (f.write == writerule::notfromcad && cad) s.number(0);
        else if (std::string* const* t = std::get_if<std::string*>(&f.reg)) s.text(**t);
        else if (int16_t* const* w = std::get_if<int16_t*>(&f.reg)) s.number(**w);
        else s.number(*std::get<float*>(f.reg));
    }
    writefileatomic(statefolder() + name, s.str() + "\r\n");
}

void takeworkdir() {
    fixworkdir();
    refreshtitle();
}

// Laser machines have no torch sheet.
void nolasersheet() {
    if (islaserfile(settings.currentcontrol)) settings.torchsheetlength = settings.torchsheetwidth = 0;
}

void dropadjustgeom() {
    if (settings.inputfiletype == 0) clearadjustgeom();
}

// The plotting program always reads NC programs.
void plotsncprograms() {
    dropadjustgeom();
    settings.inputfiletype = 0;
}

// A remnant folder without a drive is on the working folder's drive.
void takeremnantdir() {
    for (std::size_t p; (p = core.remnantdir.find("\\\\")) != std::string::npos;) core.remnantdir.erase(p, 1);
    if (core.remnantdir.empty() || core.remnantdir.find(':') != std::string::npos) return;
    std::size_t colon = core.workdir.find(':');
    std::string drive = colon == std::string::npos ? std::string() : core.workdir.substr(0, colon + 1);
    // A folder that already starts at the root keeps its one separator.
    core.remnantdir = drive + (isfolderseparator(core.remnantdir[0]) ? "" : "\\") + core.remnantdir;
    if (!isfolderseparator(core.remnantdir.back())) core.remnantdir += '\\';
}

using enum readrule;
using enum writerule;

// KORVANE.TMP
constexpr statefield cadfields[] = {
    {1, &core.workdir, plain, value, takeworkdir},
    {2, &settings.plotlabelflags, orone},
    {3, &pth.pathfilename},
    {4, &settings.bridgewidth},
    {5, &settings.plottemplate},
    {6, &settings.showtoolbar, orone},
    {7, &settings.currentmachine, notread},
    {8, &settings.ncoutputfolder},
    {9, &settings.progressbars, orzero},
    {10, &settings.penwidth, orone},
    {11, &settings.cornerradius, orzero},
    {12, &settings.previewnextpart, orzero},
    {13, &settings.cornerlength},
    {14, &settings.printorientation},
    {15, &settings.printmargins[1]},
    {16, &settings.printmargins[2]},
    {17, &settings.printmargins[3]},
    {18, &settings.printmargins[4]},
    {19, &settings.papersize},
    {20, &settings.autocalculate, flag},
    {21, &settings.printername},
    {22, &settings.bevelrotation},
    {23, &settings.showdxflayers},
};

// SARVIK.TMP
constexpr statefield plotfields[] = {
    {1, &core.workdir},
    {2, &settings.plotlabelflags, orone},
    {3, &settings.platelength, ownplate},
    {4, &settings.platewidth, ownplate},
    {5, &settings.nesttorches, notread},
    {6, &settings.torchsheetlength, ownplate},
    {7, &settings.torchsheetwidth, ownplate, value, nolasersheet},
    {8, &settings.inputfiletype, plain, value, plotsncprograms},
    {9, &settings.showfilenames},
    {10, &settings.showseqnumbers},
    {11, &settings.currentmachine, notread},
    {12, &settings.ncoutputfolder},
    {13, &settings.penwidth, orone},
    {14, &settings.translationmachine},
    {15, &settings.translationfolder},
    {16, &settings.plottemplate},
    {17, &settings.showdirections},
    {18, &settings.parttopart},
    {19, &settings.parttoplate},
    {20, &settings.approachdistance, notread},
    {21, &settings.printorientation},
    {22, &settings.printmargins[1]},
    {23, &settings.printmargins[2]},
    {24, &settings.printmargins[3]},
    {25, &settings.printmargins[4]},
    {26, &settings.papersize},
    {27, &settings.printername},
    {28, &settings.bevelrotation},
};

// LUMETRA.TMP
constexpr statefield nestfields[] = {
    {1, &core.workdir},
    {2, &settings.plotlabelflags, orone},
    {3, &settings.platelength, ownplate},
    {4, &settings.platewidth, ownplate},
    {5, &settings.nesttorches, notread},
    {5, &settings.ncplottorches, ownplate, notwritten},
    {6, &settings.torchsheetlength, ownplate},
    {7, &settings.torchsheetwidth, ownplate},
    {8, &settings.inputfiletype, plain, value, dropadjustgeom},
    {9, &settings.showfilenames},
    {10, &settings.showseqnumbers},
    {11, &settings.currentmachine, notread},
    {12, &settings.ncoutputfolder},
    {13, &core.remnantdir, plain, value, takeremnantdir},
    {14, &settings.inputfiletype, filetypes},
    {15, &settings.outputfiletype, filetypes},
    {16, &settings.existingentries, filetypes},
    {17, &settings.includeplate, filetypes},
    {18, &settings.penwidth, orone},
    {19, &settings.calculatearrays, orone, notfromcad},
    {20, &settings.sortoutput},
    {21, &settings.boxnestmode, orzero, notfromcad},
    {22, &settings.pauseatnewplate, orzero},
    {23, &settings.plottemplate, ifset},
    {24, &settings.maxplatenumber},
    {25, &settings.addentrymode},
    {26, &settings.polylineoutput},
    {27, &settings.parttopart},
    {28, &settings.parttoplate},
    {29, &settings.usecolumns},
    {30, &settings.cornerprofile},
    {31, &settings.cornerradius},
    {32, &settings.anglesteps},
    {33, &settings.excludeacute},
    {34, &settings.lengthpriority},
    {35, &settings.cornerlength},
    {36, &settings.donotrotateplates},
    {37, &settings.collisioncheck},
    {38, &settings.approachdistance},
    {39, &settings.searchstep},
    {40, &settings.printorientation},
    {41, &settings.printmargins[1]},
    {42, &settings.printmargins[2]},
    {43, &settings.printmargins[3]},
    {44, &settings.printmargins[4]},
    {45, &settings.papersize},
    {46, &settings.autocalculate},
    {47, &settings.printername},
    {48, &settings.disableinternal},
    {49, &settings.bevelrotation},
    {50, &settings.commoncutnest, notread},
};

static_assert(numbered(cadfields) && numbered(plotfields) && numbered(nestfields));

}  // namespace

std::string statefolder() { return settings.machinecount > 0 ? core.machinedir : core.homedir; }

int16_t readflagvalue(std::string_view text) {
    int16_t v = cint16(val(text));
    return v == 0 || v == 1 ? v : 0;
}

void writehandcad() {
    writefields("KORVANE.TMP", cadfields);
    pickprinter();
}

void writehandplot() {
    if (settings.translationstate == 2) return;
    writefields("SARVIK.TMP", plotfields);
    pickprinter();
}

void writehandnest() { writefields("LUMETRA.TMP", nestfields); }

void writehandover() {
    if (core.cadmode > 0 && !core.nestmode) {
        writehandcad();
        saverecentfiles();
    } else if (core.nestmode) {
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
    readfields(cadfields, fieldreader{&name, &line});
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
    while (readtextline(in, line)) {
        splitstateline(line);
        if (n > 0 && core.fieldcount > n) {
            core.qntext = field(n);
            break;
        }
        readfields(plotfields, fieldreader{});
    }
}

void readneststate() {
    std::string name = statefolder() + "LUMETRA.TMP";
    std::string line;
    if (fileexists(name) && readfirstline(name, line)) {
        splitstateline(line);
        readfields(nestfields, fieldreader{});
        if (settings.torchsheetwidth < settings.platewidth) settings.torchsheetwidth = settings.platewidth;
        if (settings.torchsheetlength < settings.platelength) settings.torchsheetlength = settings.platelength;
        if (settings.excludeacute > 1) settings.excludeacute = 1;
        if (settings.lengthpriority > 1) settings.lengthpriority = 1;
        if (settings.searchstep <= 0) settings.searchstep = 10;
        if (settings.maxplatenumber <= 0) settings.maxplatenumber = settings.platelimit;
    }
    if (core.remnantdir.empty()) core.remnantdir = "C:\\PLATES\\";
    if (settings.ncoutputfolder.empty()) settings.ncoutputfolder = core.workdir;
    if (settings.nesttorches <= 1) settings.torchsheetwidth = settings.platewidth;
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
    core.statusflag = 0;
}

}  // namespace cnc
