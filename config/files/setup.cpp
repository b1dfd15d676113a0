/*
 * Turns the setup file into program settings. readsetup drives the run: it sets defaults, then
 * either reads and parses a single SETUP.DAT or hands over to the machine list, and reads the
 * saved session state last so that its values win. Between the two halves the text waits in
 * settings.setuplines, which readsetuplines fills and parsesetup applies keyword by keyword and
 * then clears. Fields, work texts and status travel through shared registers in core, so a call
 * that reuses qntext or the field list destroys what the previous step left there. Settings that
 * depend on several keywords are worked out after the last line, when the order of the lines no
 * longer matters.
 */
#include "cad/cadregisters.h"
#include "config/controls.h"
#include "config/controltraits.h"
#include "config/machines.h"
#include "config/materials.h"
#include "config/setup.h"
#include "config/statefiles.h"
#include "core/angles.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "exchange/dwg.h"
#include "graphics/screen.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "paths/pathsettings.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "cad/cadstate.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

#include <cctype>
#include <cmath>
#include <fstream>

namespace cnc {

namespace {

// Keyword table: entries 1-35 and 40-84; 36-39 are empty. END (84) is never looked up.
const char* const keywords[85] = {
    "",
    "REMARK", "PROGRAM", "VERSION", "CUSTOMER", "DRIVE", "CUTTING", "RAPID", "MARKING", "PUNCHING",
    "PLATE OUTLINE", "LETTERING", "DRIVER", "RPUNCH", "DIAGNOSTIC", "PLOTTER", "CONTROL", "MACHINE",
    "DNC", "SUBDIRECTORY", "DIGITIZER", "NEST", "PLACES", "COM3", "BLOCKS", "UNITS", "PLOT",
    "PRINTER", "DIR", "DATAPATH", "NCPATH", "SHOP", "MATS", "NCOUT", "MOUSE", "RUNTRACE", "", "", "",
    "", "HELP", "KESTHELP", "ENDEDIT", "SUBROUTINES", "TORCHES", "AXES", "SORT", "COMMENTS",
    "TRINITY", "BLOCKNUMBERS", "IGES", "KESTRACE", "KESTFONT", "FSTART", "RMAX", "STEXT", "EDITOR",
    "NETWORK", "MULTI", "QUORELL", "EXTENSION", "DELEM", "COLOR", "MAXDRILLS", "UNDO", "FONT",
    "FENNOK", "PATHS", "OOPS", "DATABASE", "THEME", "CLOCK", "HEADER", "PROTECT", "WELDPREP",
    "SCREEN", "TRIBON", "DISTANCE", "ROUTER", "HPGL", "DEBUG", "DXFCOLOR", "PRESERVE",
    "CONVERT COMMENTS", "END",
};

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Fields count from 1 and field 1 is the keyword itself, so the first value of a setup line is
// field 2.
int16_t whole(int k) { return cint16(val(field(k))); }
float real(int k) { return csingle(val(field(k))); }

// Text without an ampersand gets the hexadecimal prefix, so 3E8 is converted as &H3E8, while text
// that already holds an ampersand goes to val unchanged.
int32_t hexvalue(const std::string& text) {
    return cint32(val(text.find('&') == std::string::npos ? "&H" + text : text));
}


// Fields 2 to 5 are the control type, control file, controller name and verify mode. A type that
// checkcontroltype refuses leaves the whole line without effect, because the return comes before
// the first assignment.
void applycontrol() {
    double type = val(field(2));
    if (!checkcontroltype(type)) return;
    settings.currentcontrol = cint16(type);
    // Runs after currentcontrol is set and before field 4 is looked at, so a name written on the
    // line has the last word.
    controlname();
    // A CONTROL line cancels subroutine levels set earlier in the file, so a SUBROUTINES line
    // counts only when it stands below it.
    settings.subroutinelevels = 0;
    if (core.fieldcount < 3) {
        settings.controlfilename = "CONTROL.DAT";
    } else {
        // The name passes through core.qntext because stripcomment works on that register. A name
        // without a dot gets the extension, so LASER1 becomes LASER1.DAT.
        core.qntext = field(3);
        stripcomment();
        if (core.qntext.find('.') == std::string::npos) core.qntext += ".DAT";
        settings.controlfilename = core.qntext;
    }
    if (core.fieldcount == 4 && !field(4).empty()) {
        settings.controllername = field(4);
        settings.controllernamefixed = 1;
    }
    if (core.fieldcount == 5) settings.verifymode = whole(5);
    // These are substring tests on the final controller name, so one name can switch on several
    // options at once, and each CONTROL line sets all three flags afresh.
    settings.gecontroller = contains(settings.controllername, "GE") ? 1 : 0;
    settings.qwordoption = contains(settings.controllername, "QWORD") ? 1 : 0;
    settings.dwellPoption = contains(settings.controllername, "DWELLP") ? 1 : 0;
}

// A short line changes just the settings it has fields for. The two factors are worked out again
// on each call from whatever inchoutput then holds.
void applyunits() {
    if (core.fieldcount >= 2) settings.inchinput = whole(2);
    if (core.fieldcount >= 3) settings.inchoutput = whole(3);
    if (core.fieldcount >= 4) settings.absoluteoutput = whole(4);
    if (core.fieldcount >= 5) settings.ncunitsper = whole(5);
    if (core.fieldcount >= 6) settings.ncintegerout = whole(6);
    // Subroutine output overrides field 4 here, which works only if the SUBROUTINES line has
    // already been applied when UNITS is reached.
    if (settings.subroutinelevels != 0) settings.absoluteoutput = 0;
    // With inch output the factor is 25.4, otherwise 1. parsesetup can still raise the 1 to 10 for
    // some controls after the last line.
    settings.ncfactor = settings.inchoutput == 1 ? 25.4f : 1.0f;
    settings.displayfactor = settings.inchoutput == 1 ? settings.inchfactor : 1.0f;
}

// Applies keyword `n` of the line in `fieldlist`. `n43` is the whole-number form of field 2
// for keywords 43-55.
void applykeyword(int n, int16_t n43) {
    // Two habits for short lines are mixed here. A bare test on fieldcount keeps the value from
    // the defaults or an earlier line, whereas a conditional expression drops the setting to the
    // value after the colon.
    switch (n) {
    case 2: settings.programname = field(2); break;
    case 3: settings.setupversiontext = field(2); break;
    case 4: settings.customertext = field(2); break;
    case 5:
        // The working folder is not reset by the defaults, so a folder already known wins over
        // DRIVE, and between DRIVE and SUBDIRECTORY the earlier line wins.
        if (core.workdir.empty()) core.workdir = field(2) + ":";
        break;
    case 6: settings.ncplotpens[1] = whole(3); break;
    case 7: settings.ncplotpens[2] = whole(3); break;
    case 8:
        settings.ncplotpens[3] = whole(3);
        if (core.fieldcount >= 4) settings.markinglayer = field(4);
        if (core.fieldcount >= 5) settings.hiddenlayer = field(5);
        break;
    case 9: settings.ncplotpens[4] = whole(3); break;
    case 10:
        settings.plateoutlinepen = whole(2);
        settings.ncplotpens[5] = whole(3);
        break;
    case 11:
        settings.ncplotpens[6] = whole(3);
        if (core.fieldcount >= 4) settings.setupvalues.letteringsize = field(4);
        if (core.fieldcount >= 5) settings.setupvalues.labelsize = field(5);
        break;
    case 12:
        if (core.fieldcount >= 9) settings.screentextsize = std::max<int16_t>(whole(9), 1);
        break;
    case 13:
        settings.setupvalues.rpunchdevice = field(2);
        settings.setupvalues.rpunchcode = field(3);
        settings.setupvalues.rpunchvalue = field(4);
        // expandcontrolchars works on core.qntext, so each code is copied in, expanded and copied
        // out, in that order. A missing field leaves the default code in place.
        if (core.fieldcount >= 5) core.qntext = field(5), expandcontrolchars(), settings.punchstartcode = core.qntext;
        if (core.fieldcount >= 6) core.qntext = field(6), expandcontrolchars(), settings.punchendcode = core.qntext;
        if (core.fieldcount >= 7) core.qntext = field(7), expandcontrolchars(), settings.punchblockchar = core.qntext;
        break;
    case 14: settings.diagnosticlevel = whole(2); break;
    case 16: applycontrol(); break;
    case 19:
        if (core.workdir.empty() && !field(2).empty()) {
            // makefoldername takes and returns its text in core.strreg. The title is refreshed
            // only when the folder was really taken from this line.
            core.strreg = field(2);
            makefoldername();
            core.workdir = core.strreg;
            refreshtitle();
        }
        break;
    case 20: {
        settings.setupvalues.digitizername = field(2);
        settings.setupvalues.digitizerport = field(3);
        int16_t delay = whole(4);
        // A delay of 0 becomes 1, and a calibration below 0.001, which includes zero and negative
        // values, becomes 1.
        settings.setupvalues.digitizerdelay = delay == 0 ? 1 : delay;
        float calibration = real(5);
        settings.setupvalues.digitizercalibration = calibration < 0.001f ? 1.0f : calibration;
        break;
    }
    case 21: {
        const std::string& corner = field(2);
        bool bottom = contains(corner, "BOT"), right = contains(corner, "RIGHT");
        // The corners are numbered in sequence round the plate: 0 for neither word, 1 for bottom,
        // 2 for bottom right, 3 for right. axescorner turns the corner by stepping through these
        // numbers, so the sequence must not be changed.
        settings.neststartcorner = bottom && right ? 2 : bottom ? 1 : right ? 3 : 0;
        break;
    }
    case 22: settings.decimalplaces = std::max<int16_t>(whole(2), 1); break;
    case 23:
        settings.setupvalues.com3address = hexvalue(field(2));
        if (core.fieldcount == 3) settings.setupvalues.com4address = hexvalue(field(3));
        break;
    // The line's own value is not read; the keyword just sets the same 32000 as the defaults.
    case 24: settings.maxstoredblocks = 32000; break;
    case 25: applyunits(); break;
    case 27:
        if (!field(2).empty()) settings.printername = field(2);
        if (core.fieldcount == 3 && field(3) == "MONO") settings.monoprint = 1;
        break;
    case 43:
        settings.subroutinelevels = n43;
        settings.setupvalues.nestrapidsabsolute = core.fieldcount >= 3 ? whole(3) : 0;
        break;
    case 44:
        settings.maxtorches = n43;
        if (core.fieldcount >= 3) settings.torchoption = whole(3);
        break;
    case 45: settings.axesturn = n43; break;
    case 46: settings.sortoutput = n43; break;
    case 47: settings.nccomments = n43; break;
    case 48: settings.trinitymode = n43; break;
    case 49:
        settings.blocknumbermode = n43;
        if (core.fieldcount >= 3) settings.blocknumberstep = whole(3);
        settings.absoluterapids = core.fieldcount >= 4 ? whole(4) : 0;
        break;
    // Takes core.realreg and not n43, because n43 is 0 for anything above 32000 and radii go far
    // beyond that: the default alone is 999000.
    case 54:
        // Without a value the previous radius stands.
        if (core.fieldcount >= 2) settings.maxarcradius = static_cast<float>(core.realreg);
        break;
    case 55:
        settings.setupvalues.strokefontname = field(2);
        settings.setupvalues.stroketextsize = core.fieldcount >= 3 ? real(3) : 0;
        settings.strokecolour = whole(4);
        break;
    case 56: {
        auto scratch = [](const std::string& name) {
            // An empty name stays empty, so that the listing and the editor take their own.
            if (name.empty()) return name;
            // A bare name such as LIST1 is put in the home folder; one with a dot or a colon is
            // kept as written.
            return name.find('.') == std::string::npos && name.find(':') == std::string::npos ? core.homedir + name : name;
        };
        settings.setupvalues.editorfile1 = scratch(field(2));
        settings.setupvalues.editorfile2 = scratch(field(3));
        break;
    }
    case 59: {
        settings.setupvalues.quorellset = 1;
        std::string folder = field(2);
        if (!folder.empty()) {
            // A folder with neither a drive nor a leading backslash gets one at both ends, so
            // STOCK becomes \STOCK\. Other forms are taken as written, without adding a final
            // separator.
            if (folder.find(':') == std::string::npos && folder[0] != '\\') folder = "\\" + folder + "\\";
            settings.setupvalues.quorellfolder = folder;
        }
        settings.setupvalues.quorellarea = core.fieldcount >= 4 ? whole(4) : 0;
        if (core.fieldcount >= 5) settings.platedbmode = whole(5);
        break;
    }
    case 60:
        if (core.fieldcount >= 2) {
            settings.ncextension = field(2);
            // One leading dot is dropped, so .NC and NC give the same extension.
            if (!settings.ncextension.empty() && settings.ncextension[0] == '.') settings.ncextension.erase(0, 1);
        }
        if (core.fieldcount >= 3) settings.ncprefix = field(3);
        break;
    case 61: settings.speciallayers = whole(2); break;
    case 62:
        if (core.fieldcount >= 3) {
            // Fields 3 to 17 fill pens 1 to 15. A colour outside 0 to 15 is replaced by the pen's
            // own number: 20 in field 5 gives pen 3 the colour 3. Pens beyond the end of a short
            // line keep their colours.
            for (int k = 3; k <= 17 && k <= core.fieldcount; ++k) {
                int16_t colour = whole(k);
                settings.pencolours[static_cast<std::size_t>(k - 2)] = colour >= 0 && colour <= 15 ? colour : static_cast<int16_t>(k - 2);
            }
            settings.pencolours[16] = 0;
        }
        break;
    case 63: settings.processslots = whole(2); break;
    // At least one undo step is kept, whatever the line says.
    case 64: cad.undosize = whole(2) < 1 ? 1 : whole(2); break;
    case 65:
        if (core.fieldcount >= 2) {
            settings.fontfilename = field(2);
            // A font name of 0 switches stroke text off and gets no extension. Any other name
            // without a dot gets .CAM, and a line without a name leaves the font that readsetup
            // chose.
            if (settings.fontfilename == "0") settings.stroketext = 0;
            else if (settings.fontfilename.find('.') == std::string::npos) settings.fontfilename += ".CAM";
        }
        break;
    case 66: settings.pipemode = whole(2); break;
    case 67:
        if (field(2) == "LOCK") settings.pathslocked = 1;
        break;
    case 68: settings.undolevels = core.fieldcount >= 2 ? whole(2) : 11; break;
    case 69: settings.setupvalues.databaseset = 1; break;
    case 70:
        if (contains(field(2), "XP")) settings.xptheme = 1;
        break;
    // Any second field, whatever it holds, shows the clock; the bare keyword hides it.
    case 71: settings.showclock = core.fieldcount >= 2 ? 1 : 0; break;
    case 73: settings.protectlayer = field(2); break;
    case 74:
        // The bare keyword means mode 1 with both values 0. A shorter second WELDPREP line
        // therefore also clears values set by the first.
        settings.weldprepmode = core.fieldcount >= 2 ? whole(2) : 1;
        settings.weldprepvalues[1] = core.fieldcount >= 3 ? whole(3) : 0;
        settings.weldprepvalues[2] = core.fieldcount >= 4 ? whole(4) : 0;
        break;
    case 75:
        if (core.fieldcount >= 3) {
            settings.screenwidth = whole(2);
            settings.screenheight = whole(3);
        }
        setcolours();
        break;
    case 76: settings.tribonmode = whole(2); break;
    case 77: settings.joindistance = real(2); break;
    case 78:
        settings.routerretract = real(2);
        if (core.fieldcount >= 3) settings.routerallowance = real(3);
        break;
    case 81: settings.dxfcolours = 1; break;
    default: break;  // recognised keywords that change nothing
    }
}

// MATERIAL.DAT of the machine's home folder when a machine list is in use, else (or when it
// is not there) of the program folder.
void findmaterialsfile() {
    std::string name;
    // A machine folder without the file falls through to the program folder. If that has none
    // either, the name is left empty and materialsok is 0.
    if (settings.machinecount > 0 && fileexists(core.machinedir + "MATERIAL.DAT")) name = core.machinedir + "MATERIAL.DAT";
    else if (fileexists(core.homedir + "MATERIAL.DAT")) name = core.homedir + "MATERIAL.DAT";
    cfg.materialsok = name.empty() ? 0 : 1;
    cfg.materialfile = name;
    core.statusflag = 0;
}

}  // namespace

// Works in place on core.qntext: cuts from the first bracket on, then removes spaces even when
// there was no bracket.
void stripcomment() {
    std::size_t open = core.qntext.find('(');
    if (open != std::string::npos) core.qntext.resize(open);
    removespaces();
}

// Turns the start corner by one place, backwards for 1 and forwards for -1. Adding 3 instead of
// subtracting 1 keeps the remainder from going negative, so corner 0 becomes 3. It changes the
// corner it reads, so a second call would turn it again; parsesetup calls it once, after the last
// line, so NEST and AXES may come in either order.
void axescorner() {
    if (settings.axesturn == 1) settings.neststartcorner = static_cast<int16_t>((settings.neststartcorner + 3) % 4);
    else if (settings.axesturn == -1) settings.neststartcorner = static_cast<int16_t>((settings.neststartcorner + 1) % 4);
}

// Must run before any setup line is applied, since it overwrites most of what the keywords set.
// The font name and working folder are not touched here.
void setsetupdefaults() {
    settings.currentmachine = 0;
    core.lfchar = "\n";
    core.crchar = "\r";
    core.ffchar = "\f";
    // File names are joined straight onto the home folder, so it must end in a separator. An empty
    // folder stays empty, since a lone backslash would mean the root.
    if (!core.homedir.empty() && !isfolderseparator(core.homedir.back())) core.homedir += '\\';
    settings.setupfilename = "SETUP.DAT";
    // Derived from core.tolerance, which must already have its value.
    core.coarsetolerance = 1000 * core.tolerance;
    core.twopi = 6.2831855f;
    core.pi = 3.1415927f;
    core.halfpi = 1.5707964f;
    core.quarterpi = 0.7853982f;
    core.degree = static_cast<float>(3.14159265358979 / 180);
    settings.unitfactor = 1;
    settings.inchfactor = 25.4f;
    settings.ncfactor = 1;
    {
        // The whole screen in pixels; setcolours reduces it to the drawing window's share.
        const WindowMetrics m = ui().windowmetrics();
        settings.pixelwidth = cint16(m.screenwidth / 15);
        settings.pixelheight = cint16(m.screenheight / 15);
        // A screen width that rounds to 0 is treated as unknown, and both sizes are replaced
        // together by 800 by 600.
        if (settings.pixelwidth == 0) {
            settings.pixelwidth = 800;
            settings.pixelheight = 600;
        }
    }
    settings.drawingextension = ".CAM";
    settings.plotlabelflags = 1;
    settings.platelimit = 200;
    settings.maxplatenumber = 200;
    settings.stdseparation = 10;
    settings.artcontroller = settings.amadacontroller = settings.pa8000controller = settings.generalcontroller = settings.fanucntccontroller = 0;
    if (core.plotmode) settings.sortoutput = 0;  // the nesting program keeps it from run to run
    settings.donotrotateplates = 0;
    settings.commoncutnest = 0;
    pth.adjustgeometry = 0;

    // Keyword settings. Those not named here keep their values from the previous setup.
    settings.programname.clear();
    settings.markinglayer = "MARK";
    settings.hiddenlayer = "HIDDEN";
    settings.protectlayer = "PROTECT";
    settings.plateoutlinepen = 9;
    settings.screentextsize = 1;
    settings.diagnosticlevel = 0;
    settings.punchstartcode = "%";
    settings.punchendcode = "/";
    settings.punchblockchar.clear();
    settings.controllernamefixed = 0;
    settings.setupversiontext.clear();
    settings.verifymode = 0;
    settings.gecontroller = 0;
    settings.neststartcorner = 0;
    settings.decimalplaces = 1;
    // Goes with the one decimal place above, as 10 to the power 1; parsesetup derives it again
    // from the final number of places.
    settings.ncresolution = 10;
    settings.inchinput = settings.inchoutput = settings.absoluteoutput = settings.ncintegerout = 0;
    settings.displayfactor = 1;
    settings.ncunitsper = 1;
    settings.monoprint = 0;
    settings.subroutinelevels = 0;
    settings.maxtorches = 0;
    settings.torchoption = 1;
    settings.axesturn = 0;
    settings.nccomments = 1;
    settings.blocknumbermode = 0;
    settings.blocknumberstep = 1;
    settings.absoluterapids = 0;
    settings.maxarcradius = 999000;
    settings.strokecolour = 14;
    settings.ncextension.clear();
    settings.ncprefix = "N";
    settings.speciallayers = 0;
    settings.processslots = 50;
    settings.pipemode = 0;
    settings.pathslocked = 0;
    settings.undolevels = 11;
    settings.xptheme = 0;
    settings.tribonmode = 0;
    settings.joindistance = 0;
    settings.routerretract = 6;
    settings.routerallowance = 0.4f;
    settings.dxfcolours = 0;
    settings.maxstoredblocks = 32000;
    // Assigning a fresh record clears the whole group at once, so a field added to the record is
    // reset without a line here.
    settings.setupvalues = setupvaluesrecord{};
}

// Fills setuplines from row 1. Failure is reported by setting core.statusflag to 1; success does
// not clear it, so the caller has to zero the flag beforehand.
void readsetuplines() {
    if (settings.setupfilename.empty()) {
        core.statusflag = 1;
        return;
    }
    core.qntext = msg(176, 1, "Reading Setup file ") + settings.setupfilename;
    qn(5);
    // The name is completed here so that the check leaves `workdir` as the setup found it.
    core.filenamereg = settings.setupfilename;
    if (core.filenamereg.find_first_of("\\/:") == std::string::npos) core.filenamereg = (core.workdir.empty() ? core.homedir : core.workdir) + core.filenamereg;
    checkfile();
    if (!core.answerflag) {
        core.qntext = msg(176, 2, "Setup file ") + settings.setupfilename + msg(176, 3, " not found");
        qn(7);
        core.statusflag = 1;
        return;
    }
    settings.setuplinecount = 0;
    std::ifstream in;
    if (!openinput(in, core.filenamereg)) {
        core.statusflag = 1;
        return;
    }
    std::string line;
    while (readtextline(in, line)) {
        // A file that is too long is cut off with a message, and the lines stored so far are still
        // used.
        if (settings.setuplinecount >= setuplinecapacity) {
            core.qntext = msg(176, 4, "Maximum ") + strsingle(setuplinecapacity);
            qn(7);
            break;
        }
        ++settings.setuplinecount;
        // The converter's line keeps its case: a program name on the PATH is matched as written.
        std::string upper = uppertext(line);
        std::size_t start = upper.find_first_not_of(' ');
        // The comparison skips leading spaces and covers the 12 letters of the keyword, so the
        // line is recognised in any mixture of case. Every other line is stored in upper case,
        // which lets parsesetup compare keywords directly.
        bool converter = start != std::string::npos && upper.compare(start, 12, "DWGCONVERTER") == 0;
        settings.setuplines[settings.setuplinecount] = converter ? line : upper;
    }
    clearusermsg();
}

// Applies the stored lines in file order, then derives the settings that depend on more than one
// of them. When a keyword is repeated, the later line normally replaces the earlier one.
void parsesetup() {
    settings.setupvalues.quorellset = 0;
    settings.setupvalues.databaseset = 0;
    for (int i = 1; i <= settings.setuplinecount; ++i) {
        std::string line = settings.setuplines[i];
        if (line.empty() || line[0] == '(') continue;
        std::size_t open = line.find('(');
        // The comment is cut before analyse splits the text, so nothing after a bracket can count
        // as a field and upset the tests on fieldcount.
        if (open != std::string::npos) line.resize(open);
        core.qntext = line;
        analyse();
        if (core.fieldcount == 0) continue;
        const std::string key = field(1);
        // The outside DWG-to-DXF converter, named as the line writes it.
        if (uppertext(key) == "DWGCONVERTER") {
            exch.dwgconverter = findconverter(field(2));
            continue;
        }
        // The service access word of the drawing window's F11; kept out of every message.
        if (uppertext(key) == "SERVICEWORD") {
            if (!field(2).empty()) settings.serviceword = uppertext(field(2));
            continue;
        }
        int n = 0;
        // The position in the table is the keyword number that applykeyword switches on, so
        // entries cannot be moved or inserted without renumbering its cases. A word that is not
        // found leaves n at 0 and the line is passed over silently.
        for (int k = 1; k <= 83; ++k) {
            if (key == keywords[k]) {
                n = k;
                break;
            }
        }
        if (n == 0) continue;
        // The level starts at 0 and is tested before the line is applied, so messages begin with
        // the keyword after the DIAGNOSTIC line.
        if (settings.diagnosticlevel == 1) ui().messagebox(msg(176, 5, "Key word ") + key + msg(176, 6, " found"), MB_OK);
        // These keywords are known but no longer reach applykeyword; the user gets a message and
        // the line is dropped.
        if (n >= 28 && n <= 42) {
            core.qntext = msg(176, 7, "Parameter ") + strsingle(static_cast<float>(n)) + msg(176, 8, " not defined in SETUP");
            qn(7);
            continue;
        }
        int16_t n43 = 0;
        if (n >= 43 && n <= 55) {
            // core.realreg keeps the full value for RMAX, while n43 is the 16-bit form and becomes
            // 0 above 32000. Negative values pass, as AXES needs for its -1.
            core.realreg = val(field(2));
            n43 = core.realreg > 32000 ? 0 : cint16(core.realreg);
        }
        applykeyword(n, n43);
    }

    // Replaces the factor from applyunits, and has to wait until here because the CONTROL and
    // UNITS lines may come in either order.
    if (hasmetricfactor10(settings.currentcontrol) && settings.inchoutput == 0) settings.ncfactor = 10;
    axescorner();
    // Inch output needs at least two decimals. The check must come before the resolution is
    // computed: one place raised to two gives 100 instead of 10.
    if (settings.inchoutput == 1 && settings.decimalplaces < 2) settings.decimalplaces = 2;
    settings.ncresolution = static_cast<float>(std::pow(10.0, settings.decimalplaces));
    findmaterialsfile();
    resetcolor();
    settings.artcontroller = contains(settings.controllername, "ART") ? 1 : 0;
    settings.amadacontroller = contains(settings.controllername, "AMADA") ? 1 : 0;
    settings.pa8000controller = contains(settings.controllername, "PA8000") ? 1 : 0;
    settings.generalcontroller = contains(settings.controllername, "GENERAL") ? 1 : 0;
    settings.fanucntccontroller = contains(settings.controllername, "FANUCNTC") ? 1 : 0;
    controllerwords();
    // The text is used up here, so a second call without a new read would apply no lines.
    settings.setuplines.clearrows(1, settings.setuplinecount);
    settings.setuplinecount = 0;
    // Set again because a UNITS line may have changed the units since readsetup first set the
    // labels.
    setunitlabels();
    // nestdatabase and platedbmode are not among the defaults and would survive from an earlier
    // setup, so a file without the DATABASE or QUORELL keyword switches them off here.
    if (!settings.setupvalues.databaseset) settings.nestdatabase = 0;
    if (!settings.setupvalues.quorellset) settings.platedbmode = 0;
}

void readsetup() {
    settings.searchstep = 10;
    setunitlabels();
    // Set separately because setsetupdefaults leaves the font name alone; a FONT line can replace
    // it later.
    settings.fontfilename = "FONTS.CAM";
    setsetupdefaults();
    if (settings.boxnestmode == 1) settings.inputfiletype = settings.outputfiletype = settings.existingentries = settings.includeplate = 0;
    settings.ncprefix = "N";
    settings.setupfilename = "SETUP.DAT";
    // A plain existence test: the machine-list layout has no SETUP.DAT, which is no error.
    bool single = fileexists(core.homedir + "SETUP.DAT");
    // Cleared before reading because readsetuplines only ever raises the flag.
    core.statusflag = 0;
    if (single) {
        settings.currentmachine = 0;
        readsetuplines();
        parsesetup();
        nc.controlfileloaded = 0;
        ncoutputstep(0);
        readpathdefaults();
    } else if (!fileexists(core.homedir + "MACHINES.DAT")) {
        ui().messagebox(msg(176, 9, "No SETUP.DAT file or MACHINES.DAT file in ") + core.homedir, MB_OK);
        // With no setup at all the defaults stay in force, and the saved state is still read on
        // top of them.
        readstatefile();
        core.statusflag = 0;
        return;
    } else {
        usemachinelist();
    }
    // The defaults put currentmachine at 0, so a machine is selected here only if one was chosen
    // since.
    if (settings.currentmachine != 0) selectncmachine();
    // Comes after the machine is settled, because the folder the state is read from depends on it.
    // Values such as the working folder and printer then replace those from the setup.
    readstatefile();
    core.statusflag = 0;
}

}  // namespace cnc
