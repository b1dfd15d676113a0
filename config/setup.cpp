#include "cad/cadregisters.h"
#include "config/controls.h"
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
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"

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

int16_t whole(int k) { return cint16(val(field(k))); }
float real(int k) { return csingle(val(field(k))); }

int32_t hexvalue(const std::string& text) {
    return cint32(val(text.find('&') == std::string::npos ? "&H" + text : text));
}

bool isseparator(char c) { return c == '\\' || c == '/'; }

void applycontrol() {
    double type = val(field(2));
    if (!checkcontroltype(type)) return;
    currentcontrol = cint16(type);
    controlname();
    subroutinelevels = 0;
    if (fieldcount < 3) {
        controlfilename = "CONTROL.DAT";
    } else {
        qntext = field(3);
        stripcomment();
        if (qntext.find('.') == std::string::npos) qntext += ".DAT";
        controlfilename = qntext;
    }
    if (fieldcount == 4 && !field(4).empty()) {
        controllername = field(4);
        controllernamefixed = 1;
    }
    if (fieldcount == 5) verifymode = whole(5);
    gecontroller = contains(controllername, "GE") ? 1 : 0;
    qwordoption = contains(controllername, "QWORD") ? 1 : 0;
    dwellPoption = contains(controllername, "DWELLP") ? 1 : 0;
}

void applyunits() {
    if (fieldcount >= 2) inchinput = whole(2);
    if (fieldcount >= 3) inchoutput = whole(3);
    if (fieldcount >= 4) absoluteoutput = whole(4);
    if (fieldcount >= 5) ncunitsper = whole(5);
    if (fieldcount >= 6) ncintegerout = whole(6);
    if (subroutinelevels != 0) absoluteoutput = 0;
    ncfactor = inchoutput == 1 ? 25.4f : 1.0f;
}

// Applies keyword `n` of the line in `fieldlist`. `n43` is the whole-number form of field 2
// for keywords 43-55.
void applykeyword(int n, int16_t n43) {
    switch (n) {
    case 2: programname = field(2); break;
    case 3: setupversiontext = field(2); break;
    case 4: customertext = field(2); break;
    case 5:
        if (workdir.empty()) workdir = field(2) + ":";
        break;
    case 6: ncplotpens[1] = whole(3); break;
    case 7: ncplotpens[2] = whole(3); break;
    case 8:
        ncplotpens[3] = whole(3);
        if (fieldcount >= 4) markinglayer = field(4);
        if (fieldcount >= 5) hiddenlayer = field(5);
        break;
    case 9: ncplotpens[4] = whole(3); break;
    case 10:
        plateoutlinepen = whole(2);
        ncplotpens[5] = whole(3);
        break;
    case 11:
        ncplotpens[6] = whole(3);
        if (fieldcount >= 4) setupvalues.letteringsize = field(4);
        if (fieldcount >= 5) setupvalues.labelsize = field(5);
        break;
    case 12:
        if (fieldcount >= 9) screentextsize = std::max<int16_t>(whole(9), 1);
        break;
    case 13:
        setupvalues.rpunchdevice = field(2);
        setupvalues.rpunchcode = field(3);
        setupvalues.rpunchvalue = field(4);
        if (fieldcount >= 5) qntext = field(5), expandcontrolchars(), punchstartcode = qntext;
        if (fieldcount >= 6) qntext = field(6), expandcontrolchars(), punchendcode = qntext;
        if (fieldcount >= 7) qntext = field(7), expandcontrolchars(), punchblockchar = qntext;
        break;
    case 14: diagnosticlevel = whole(2); break;
    case 16: applycontrol(); break;
    case 19:
        if (workdir.empty() && !field(2).empty()) {
            strreg = field(2);
            makefoldername();
            workdir = strreg;
            refreshtitle();
        }
        break;
    case 20: {
        setupvalues.digitizername = field(2);
        setupvalues.digitizerport = field(3);
        int16_t delay = whole(4);
        setupvalues.digitizerdelay = delay == 0 ? 1 : delay;
        float calibration = real(5);
        setupvalues.digitizercalibration = calibration < 0.001f ? 1.0f : calibration;
        break;
    }
    case 21: {
        const std::string& corner = field(2);
        bool bottom = contains(corner, "BOT"), right = contains(corner, "RIGHT");
        neststartcorner = bottom && right ? 2 : bottom ? 1 : right ? 3 : 0;
        break;
    }
    case 22: decimalplaces = std::max<int16_t>(whole(2), 1); break;
    case 23:
        setupvalues.com3address = hexvalue(field(2));
        if (fieldcount == 3) setupvalues.com4address = hexvalue(field(3));
        break;
    case 24: maxstoredblocks = 32000; break;
    case 25: applyunits(); break;
    case 27:
        if (!field(2).empty()) printername = field(2);
        if (fieldcount == 3 && field(3) == "MONO") monoprint = 1;
        break;
    case 43: subroutinelevels = n43; break;
    case 44:
        maxtorches = n43;
        if (fieldcount >= 3) torchoption = whole(3);
        break;
    case 45: axesturn = n43; break;
    case 46: sortoutput = n43; break;
    case 47: nccomments = n43; break;
    case 48: trinitymode = n43; break;
    case 49:
        blocknumbermode = n43;
        if (fieldcount >= 3) blocknumberstep = whole(3);
        absoluterapids = fieldcount >= 4 ? whole(4) : 0;
        break;
    case 54:
        // Without a value the previous radius stands.
        if (fieldcount >= 2) maxarcradius = static_cast<float>(realreg);
        break;
    case 55:
        setupvalues.strokefontname = field(2);
        strokecolour = whole(4);
        break;
    case 56: {
        auto scratch = [](const std::string& name) {
            return name.find('.') == std::string::npos && name.find(':') == std::string::npos ? homedir + name : name;
        };
        setupvalues.editorfile1 = scratch(field(2));
        setupvalues.editorfile2 = scratch(field(3));
        break;
    }
    case 59: {
        setupvalues.quorellset = 1;
        std::string folder = field(2);
        if (!folder.empty()) {
            if (folder.find(':') == std::string::npos && folder[0] != '\\') folder = "\\" + folder + "\\";
            setupvalues.quorellfolder = folder;
        }
        if (fieldcount >= 5) platedbmode = whole(5);
        break;
    }
    case 60:
        if (fieldcount >= 2) {
            ncextension = field(2);
            if (!ncextension.empty() && ncextension[0] == '.') ncextension.erase(0, 1);
        }
        if (fieldcount >= 3) ncprefix = field(3);
        break;
    case 61: speciallayers = whole(2); break;
    case 62:
        if (fieldcount >= 3) {
            for (int k = 3; k <= 17 && k <= fieldcount; ++k) {
                int16_t colour = whole(k);
                pencolours[static_cast<std::size_t>(k - 2)] = colour >= 0 && colour <= 15 ? colour : static_cast<int16_t>(k - 2);
            }
            pencolours[16] = 0;
        }
        break;
    case 63: processslots = whole(2); break;
    case 64: cad.undosize = whole(2) < 1 ? 1 : whole(2); break;
    case 65:
        if (fieldcount >= 2) {
            fontfilename = field(2);
            if (fontfilename == "0") stroketext = 0;
            else if (fontfilename.find('.') == std::string::npos) fontfilename += ".CAM";
        }
        break;
    case 66: pipemode = whole(2); break;
    case 67:
        if (field(2) == "LOCK") pathslocked = 1;
        break;
    case 68: undolevels = fieldcount >= 2 ? whole(2) : 11; break;
    case 69: setupvalues.databaseset = 1; break;
    case 70:
        if (contains(field(2), "XP")) xptheme = 1;
        break;
    case 71: showclock = fieldcount >= 2 ? 1 : 0; break;
    case 73: protectlayer = field(2); break;
    case 74:
        weldprepmode = fieldcount >= 2 ? whole(2) : 1;
        weldprepvalues[1] = fieldcount >= 3 ? whole(3) : 0;
        weldprepvalues[2] = fieldcount >= 4 ? whole(4) : 0;
        break;
    case 75:
        if (fieldcount >= 3) {
            screenwidth = whole(2);
            screenheight = whole(3);
        }
        setcolours();
        break;
    case 76: tribonmode = whole(2); break;
    case 77: joindistance = real(2); break;
    case 78:
        routerretract = real(2);
        if (fieldcount >= 3) routerallowance = real(3);
        break;
    case 81: dxfcolours = 1; break;
    default: break;  // recognised keywords that change nothing
    }
}

// MATERIAL.DAT of the machine's home folder when a machine list is in use, else (or when it
// is not there) of the program folder.
void findmaterialsfile() {
    std::string name;
    if (machinecount > 0 && fileexists(machinedir + "MATERIAL.DAT")) name = machinedir + "MATERIAL.DAT";
    else if (fileexists(homedir + "MATERIAL.DAT")) name = homedir + "MATERIAL.DAT";
    materialsok = name.empty() ? 0 : 1;
    materialfile = name;
    statusflag = 0;
}

}  // namespace

void stripcomment() {
    std::size_t open = qntext.find('(');
    if (open != std::string::npos) qntext.resize(open);
    removespaces();
}

void axescorner() {
    if (axesturn == 1) neststartcorner = static_cast<int16_t>((neststartcorner + 3) % 4);
    else if (axesturn == -1) neststartcorner = static_cast<int16_t>((neststartcorner + 1) % 4);
}

void setsetupdefaults() {
    currentmachine = 0;
    lfchar = "\n";
    crchar = "\r";
    ffchar = "\f";
    if (!homedir.empty() && !isseparator(homedir.back())) homedir += '\\';
    setupfilename = "SETUP.DAT";
    coarsetolerance = 1000 * tolerance;
    twopi = 6.2831855f;
    pi = 3.1415927f;
    halfpi = 1.5707964f;
    quarterpi = 0.7853982f;
    degree = static_cast<float>(3.14159265358979 / 180);
    unitfactor = 1;
    inchfactor = 25.4f;
    ncfactor = 1;
    {
        // The whole screen in pixels; setcolours reduces it to the drawing window's share.
        const WindowMetrics m = ui().windowmetrics();
        pixelwidth = cint16(m.screenwidth / 15);
        pixelheight = cint16(m.screenheight / 15);
        if (pixelwidth == 0) {
            pixelwidth = 800;
            pixelheight = 600;
        }
    }
    drawingextension = ".CAM";
    plotlabelflags = 1;
    platelimit = 200;
    maxplatenumber = 200;
    stdseparation = 10;
    artcontroller = amadacontroller = pa8000controller = generalcontroller = fanucntccontroller = 0;
    if (plotmode) sortoutput = 0;  // the nesting program keeps it from run to run
    donotrotateplates = 0;
    commoncutnest = 0;
    pth.adjustgeometry = 0;

    // Keyword settings. Those not named here keep their values from the previous setup.
    programname.clear();
    markinglayer = "MARK";
    hiddenlayer = "HIDDEN";
    protectlayer = "PROTECT";
    plateoutlinepen = 9;
    screentextsize = 1;
    diagnosticlevel = 0;
    punchstartcode = "%";
    punchendcode = "/";
    punchblockchar.clear();
    controllernamefixed = 0;
    setupversiontext.clear();
    verifymode = 0;
    gecontroller = 0;
    neststartcorner = 0;
    decimalplaces = 1;
    ncresolution = 10;
    inchinput = inchoutput = absoluteoutput = ncintegerout = 0;
    ncunitsper = 1;
    monoprint = 0;
    subroutinelevels = 0;
    maxtorches = 0;
    torchoption = 1;
    axesturn = 0;
    nccomments = 1;
    blocknumbermode = 0;
    blocknumberstep = 1;
    absoluterapids = 0;
    maxarcradius = 999000;
    strokecolour = 14;
    ncextension.clear();
    ncprefix = "N";
    speciallayers = 0;
    processslots = 50;
    pipemode = 0;
    pathslocked = 0;
    undolevels = 11;
    xptheme = 0;
    tribonmode = 0;
    joindistance = 0;
    routerretract = 6;
    routerallowance = 0.4f;
    dxfcolours = 0;
    maxstoredblocks = 32000;
    setupvalues = setupvaluesrecord{};
}

void readsetuplines() {
    if (setupfilename.empty()) {
        statusflag = 1;
        return;
    }
    qntext = msg(176, 1, "Reading Setup file ") + setupfilename;
    qn(5);
    // The name is completed here so that the check leaves `workdir` as the setup found it.
    filenamereg = setupfilename;
    if (filenamereg.find_first_of("\\/:") == std::string::npos) filenamereg = (workdir.empty() ? homedir : workdir) + filenamereg;
    checkfile();
    if (!answerflag) {
        qntext = msg(176, 2, "Setup file ") + setupfilename + msg(176, 3, " not found");
        qn(7);
        statusflag = 1;
        return;
    }
    setuplinecount = 0;
    std::ifstream in;
    if (!openinput(in, filenamereg)) {
        statusflag = 1;
        return;
    }
    std::string line;
    while (readtextline(in, line)) {
        if (setuplinecount >= setuplinecapacity) {
            qntext = msg(176, 4, "Maximum ") + strsingle(setuplinecapacity);
            qn(7);
            break;
        }
        ++setuplinecount;
        // The converter's line keeps its case: a program name on the PATH is matched as written.
        std::string upper = uppertext(line);
        std::size_t start = upper.find_first_not_of(' ');
        bool converter = start != std::string::npos && upper.compare(start, 12, "DWGCONVERTER") == 0;
        setuplines[setuplinecount] = converter ? line : upper;
    }
    clearusermsg();
}

void parsesetup() {
    setupvalues.quorellset = 0;
    setupvalues.databaseset = 0;
    for (int i = 1; i <= setuplinecount; ++i) {
        std::string line = setuplines[i];
        if (line.empty() || line[0] == '(') continue;
        std::size_t open = line.find('(');
        if (open != std::string::npos) line.resize(open);
        qntext = line;
        analyse();
        if (fieldcount == 0) continue;
        const std::string key = field(1);
        // The outside DWG-to-DXF converter, named as the line writes it.
        if (uppertext(key) == "DWGCONVERTER") {
            exch.dwgconverter = findconverter(field(2));
            continue;
        }
        // The service access word of the drawing window's F11; kept out of every message.
        if (uppertext(key) == "SERVICEWORD") {
            if (!field(2).empty()) serviceword = uppertext(field(2));
            continue;
        }
        int n = 0;
        for (int k = 1; k <= 83; ++k) {
            if (key == keywords[k]) {
                n = k;
                break;
            }
        }
        if (n == 0) continue;
        if (diagnosticlevel == 1) ui().messagebox(msg(176, 5, "Key word ") + key + msg(176, 6, " found"), MB_OK);
        if (n >= 28 && n <= 42) {
            qntext = msg(176, 7, "Parameter ") + strsingle(static_cast<float>(n)) + msg(176, 8, " not defined in SETUP");
            qn(7);
            continue;
        }
        int16_t n43 = 0;
        if (n >= 43 && n <= 55) {
            realreg = val(field(2));
            n43 = realreg > 32000 ? 0 : cint16(realreg);
        }
        applykeyword(n, n43);
    }

    if (currentcontrol == 8 && inchoutput == 0) ncfactor = 10;
    axescorner();
    if (inchoutput == 1 && decimalplaces < 2) decimalplaces = 2;
    ncresolution = static_cast<float>(std::pow(10.0, decimalplaces));
    findmaterialsfile();
    resetcolor();
    artcontroller = contains(controllername, "ART") ? 1 : 0;
    amadacontroller = contains(controllername, "AMADA") ? 1 : 0;
    pa8000controller = contains(controllername, "PA8000") ? 1 : 0;
    generalcontroller = contains(controllername, "GENERAL") ? 1 : 0;
    fanucntccontroller = contains(controllername, "FANUCNTC") ? 1 : 0;
    controllerwords();
    setuplines.clearrows(1, setuplinecount);
    setuplinecount = 0;
    setunitlabels();
    if (!setupvalues.databaseset) nestdatabase = 0;
    if (!setupvalues.quorellset) platedbmode = 0;
}

void readsetup() {
    searchstep = 10;
    setunitlabels();
    fontfilename = "FONTS.CAM";
    setsetupdefaults();
    if (boxnestmode == 1) inputfiletype = outputfiletype = existingentries = includeplate = 0;
    ncprefix = "N";
    setupfilename = "SETUP.DAT";
    // A plain existence test: the machine-list layout has no SETUP.DAT, which is no error.
    bool single = fileexists(homedir + "SETUP.DAT");
    statusflag = 0;
    if (single) {
        currentmachine = 0;
        readsetuplines();
        parsesetup();
        nc.controlfileloaded = 0;
        ncoutputstep(0);
        readpathdefaults();
    } else if (!fileexists(homedir + "MACHINES.DAT")) {
        ui().messagebox(msg(176, 9, "No SETUP.DAT file or MACHINES.DAT file in ") + homedir, MB_OK);
        readstatefile();
        statusflag = 0;
        return;
    } else {
        usemachinelist();
    }
    if (currentmachine != 0) selectncmachine();
    readstatefile();
    statusflag = 0;
}

}  // namespace cnc
