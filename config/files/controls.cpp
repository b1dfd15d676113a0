#include "config/controls.h"
#include "config/controltraits.h"
#include "config/machines.h"
#include "config/setup.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "ui/analyse.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "config/settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>

namespace cnc {

namespace {

struct controlentry {
    const char* name;
    int16_t item;  // language entry of the name; 0 for the fixed names
};

// Names of the 51 control types. Those with an entry are shown in the current language.
const controlentry controlnames[maxcontroltype + 1] = {
    {"ESSI", 0},          {"ANCA 200", 0},       {"FANUC", 0},           {"Laser Lab", 3},
    {"ANCA 2000", 0},     {"Autopath", 5},       {"Compupath", 6},       {"BURNY", 0},
    {"Peddimat", 8},      {"MAZAK Laser", 9},    {"CM56/CM100", 0},      {"Fabricator", 11},
    {"Allen Bradley", 12}, {"Fagor", 13},        {"Tanaka", 14},         {"Cincinatti", 15},
    {"Iwatani", 16},      {"JHE", 0},            {"KREV", 0},            {"Laser Lab 32", 19},
    {"PDF 32", 0},        {"Allen Brad2", 21},   {"Vision 1000", 22},    {"ATLAS", 0},
    {"FICHEP", 0},        {"DYNAPATH", 0},       {"KOMATSU", 0},         {"TANAKA FANUC", 0},
    {"SIEMENS", 0},       {"AUTOPILOT", 0},      {"KOMO VR 805Q", 0},    {"JOLUMA", 0},
    {"FAVOR LASER", 0},   {"FANUC FABRICATOR", 0}, {"SILVERS", 0},       {"BOLICHANG", 0},
    {"TORCHMATE", 0},     {"NTC LASER", 0},      {"AMADA", 0},           {"PANASONIC", 0},
    {"CR ELECTRONIQUE", 0}, {"KINETIC", 0},      {"TRUMPF", 0},          {"ESAB ESSI BEVEL", 0},
    {"ESAB EIA BEVEL", 0}, {"E.C.S", 0},         {"MESSER GLOBAL", 0},   {"DELTA TAU", 0},
    {"VOYAGER EIA", 0},   {"VOYAGER ESSI", 0},   {"KOIKE FANUC", 0},
};

constexpr int16_t controlnamegroup = 175;

bool containsnocase(const std::string& text, const std::string& part) {
    return !part.empty() && uppertext(text).find(uppertext(part)) != std::string::npos;
}

}  // namespace

std::string controltypename() {
    if (mayhaveburnyheader(settings.currentcontrol) && uppertext(settings.controlfilename).find("BURNY") != std::string::npos) {
        return "BURNY ESSI";
    }
    if (settings.currentcontrol < 0 || settings.currentcontrol > maxcontroltype) return controlnames[0].name;
    const controlentry& e = controlnames[settings.currentcontrol];
    return e.item ? msg(controlnamegroup, e.item, e.name) : std::string(e.name);
}

void controlname() {
    if (settings.controllernamefixed && !settings.controllername.empty()) {
        core.strreg = settings.controllername;
        return;
    }
    core.strreg = controltypename();
    settings.controllername = core.strreg;
}

bool checkcontroltype(double type) {
    double whole = roundhalfeven(type);
    if (whole >= 0 && whole <= maxcontroltype) return true;
    core.qntext = msg(94, 1, "Unknown CONTROL #") + strdouble(whole) + msg(94, 2, " in SETUP.DAT=");
    settings.refusedcontrol = whole;
    settings.controlrefused = 1;
    qn(7);
    core.statusflag = 1;
    return false;
}

void expandcontrolchars() {
    std::string& text = core.qntext;
    if (text.find(" Ca=") == std::string::npos) text = uppertext(text);
    const std::string& spacename = msg(176, 40, "sp");
    std::size_t pos = 0;
    while (!text.empty() && pos < text.size()) {
        std::size_t open = text.find('<', pos);
        if (open == std::string::npos || open + 1 >= text.size()) break;
        std::size_t close = text.find('>', open + 1);
        if (close == std::string::npos) break;
        std::string name = text.substr(open + 1, close - open - 1);
        if (name.empty() || name.size() >= 4) break;
        int code;
        if (name.find("CR") != std::string::npos) code = 13;
        else if (name.find("LF") != std::string::npos) code = 10;
        else if (containsnocase(name, spacename)) code = 32;
        else if (name.find("ESC") != std::string::npos) code = 27;
        else {
            double v = roundhalfeven(val(name));
            // A code with no character of its own ends the expansion like an over-long name.
            if (!(v >= 0 && v <= 255)) break;
            code = static_cast<int>(v);
        }
        text.replace(open, close - open + 1, 1, static_cast<char>(code));
        pos = open;
    }
}

void setunitlabels() {
    if (settings.inchinput != 0) {
        settings.unitfactor = settings.inchfactor;
        cfg.lengthlabel = msg(27, 14, " in");
        cfg.weightlabel = msg(176, 41, " lb");
        cfg.arealabel = msg(176, 42, " ft2");
        cfg.longlabel = msg(176, 43, " ft");
        cfg.tonnagelabel = msg(176, 44, " tons");
        cfg.densitylabel = msg(176, 45, " lb/ft3");
        cfg.speedlabel = msg(176, 46, " ft/min");
        cfg.lengthscale = 25.4f;
        cfg.densityfactor = static_cast<float>((1 / 2.205) / (0.3048 * 0.3048 * 0.3048));
        cfg.weightfactor = static_cast<float>(1 / 2.205);
        cfg.tonnagefactor = static_cast<float>(2000 / 2.205);
        cfg.areafactor = static_cast<float>(0.3048 * 0.3048);
        cfg.longfactor = 12;
        cfg.areadivisor = 1;
        cfg.speedfactor = static_cast<float>(304.8 / 60);
    } else {
        settings.unitfactor = 1;
        cfg.lengthlabel = msg(176, 47, " mm");
        cfg.weightlabel = msg(176, 48, " kg");
        cfg.arealabel = msg(176, 49, " m2");
        cfg.longlabel = msg(176, 50, " m");
        cfg.tonnagelabel = msg(176, 51, " tonnes");
        cfg.densitylabel = msg(176, 52, " kg/m3");
        cfg.speedlabel = msg(176, 53, " m/min");
        cfg.lengthscale = 1;
        cfg.densityfactor = 1;
        cfg.weightfactor = 1;
        cfg.tonnagefactor = 1000;
        cfg.areafactor = 1;
        cfg.longfactor = 1000;
        cfg.areadivisor = 1000000;
        cfg.speedfactor = static_cast<float>(1000.0 / 60);
    }
    // Each product is held as a 32-bit real before the next step uses it.
    cfg.longmm = cfg.longfactor * cfg.lengthscale;
    cfg.areamm = cfg.longmm * cfg.longmm;
}

void setunitfactors() {
    if (settings.inchinput != 0) {
        cfg.dbareafactor = 10.75f;
        cfg.dbweightfactor = 2.205f;
    } else {
        cfg.dbareafactor = 0.000001f;
        cfg.dbweightfactor = 0.001f;
    }
}

void pnumfile() {
    const std::string& folder = settings.machinecount > 0 ? core.machinedir : core.homedir;
    // The builder asks for the name at every NC word: rebuilt only when the folder changed.
    const std::size_t n = folder.size();
    if (cfg.pnumfilename.size() == n + 4 && cfg.pnumfilename.compare(0, n, folder) == 0 && cfg.pnumfilename.compare(n, 4, "PNUM") == 0)
        return;
    cfg.pnumfilename.assign(folder).append("PNUM");
}

void readpnum() {
    pnumfile();
    if (fileexists(cfg.pnumfilename)) {
        std::ifstream in;
        std::string line;
        if (openinput(in, cfg.pnumfilename) && readtextline(in, line)) {
            std::size_t comma = line.find(',');
            core.qntext = line.substr(0, comma);
            if (!core.qntext.empty()) cfg.nextpnum = cint32(val(core.qntext));
        } else {
            core.qntext.clear();
        }
    } else {
        cfg.nextpnum = 0;
    }
    core.statusflag = 0;
    // The counter wraps only after two thousand million programs; keep it in range.
    if (cfg.nextpnum < INT32_MAX) ++cfg.nextpnum;
}

}  // namespace cnc
