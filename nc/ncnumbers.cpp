// NC number texts and the values of NC address words.
#include "config/controltraits.h"
#include "nc/nc.h"

#include <cmath>

#include "config/config.h"
#include "core/core.h"
#include "paths/paths.h"
#include "ui/ui.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

double ncnumbersoutscale() { return std::fabs(settings.ncfactor) < core.tolerance ? 1.0 : settings.ncfactor; }

std::string raw(double v) { return numberword(v); }

std::string wholeword(double v) { return numberword(cint16(v)); }

std::string kerfvalue() { return raw(core.DWG1.kerf); }

float currentbevelangle() { return nc.ncwords.bevelangle; }

// Feed of the F word; asks for it when none is known.
double ncnumbersfeedword() {
    const int16_t cls = processclassof(nc.currentprocess);
    bool ownfeed = core.NL >= 1 && core.NL <= core.DWG1.NLS && core.DWG1.entities.valid(core.NL) && core.DWG1.entities[core.NL].feedrate > 0;
    if ((cls == 1 || cls == 2) && !ownfeed) calcbevelfeed();
    if (ownfeed) nc.feedrate = core.DWG1.entities[core.NL].feedrate;
    if (nc.feedrate < core.tolerance) {
        const std::string name = processexists(nc.currentprocess) ? nc.processname[static_cast<std::size_t>(nc.currentprocess)] : std::string();
        core.qntext = msg(177, 50, "Feedrate for process ") + name + (settings.inchinput ? msg(177, 51, " (in/min)") : msg(177, 52, " (mm/min)"));
        core.realreg = 0;
        qn(11);
        if (core.cancelflag) {
            // Without a feed the program cannot be cut: the output is dropped.
            cancelncoutput();
            core.statusflag = 1;
            return 0;
        }
        nc.feedrate = static_cast<float>(core.realreg);
        core.DWG1.feedrate = nc.feedrate;
    }
    return nc.feedrate;
}

}  // namespace

std::string ncnumber(double v) {
    nc.numreg = v;
    initncmachine();
    return core.strreg;
}

void initncmachine() {
    const int16_t places = settings.decimalplaces < 1 ? 1 : settings.decimalplaces;
    const double limit = settings.maxarcradius > core.tolerance ? 2.0 * settings.maxarcradius : 999999.875;
    double scale = 1;
    for (int k = 0; k < places; ++k) scale *= 10;
    const double value = nc.numreg;
    const double x = std::fabs(value);
    if (x < core.tolerance) {
        core.strreg = "0";
        nc.numreg = 0;
        return;
    }
    const std::string sign = value < 0 ? "-" : "";
    if (x > limit) checkrmax(value);
    const double d = std::floor(x * scale + 0.48);
    std::string digits = d < 1e15 ? numberword(d) : numberword(1e15 - 1);
    if (static_cast<int>(digits.size()) < places) digits.insert(0, static_cast<std::size_t>(places) - digits.size(), '0');
    const std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(places));
    std::string fraction = digits.substr(digits.size() - static_cast<std::size_t>(places));
    if (fraction.find_first_not_of('0') == std::string::npos) fraction.clear();
    std::string text = sign + whole + "." + fraction;
    if (text.empty()) text = "0";
    if (text == "." || text == "-.") text = "0.";
    core.strreg = text;
    nc.numreg = val(text);
}

void ncbeginnest(const std::string& address, bool whole) {
    const int16_t t = settings.currentcontrol;
    const double s = ncnumbersoutscale();
    const bool nest = nc.ncfunction == "START OF NEST";
    auto scaled = [&](double v) {
        if (whole || (address == "F" && issemicolonfile(t))) return wholeword(v / s);
        return ncnumber(v / s);
    };
    std::string text;
    if (address == "X") {
        if (nest) text = raw(std::trunc(nc.ncwords.neststart.x));
        else if (bevelkerfinx(t) && processclassof(nc.currentprocess) == 2) text = scaled(core.DWG1.kerf / std::cos(currentbevelangle() * core.pi / 180));
        else text = scaled(nc.numreg);
    } else if (address == "Y") {
        text = nest ? raw(std::trunc(nc.ncwords.neststart.y)) : scaled(nc.ncposition.y);
    } else if (address == "H") {
        if (processclassof(nc.currentprocess) == 2) {
            if (kerfregisterinh(t)) {
                int h = 40 + static_cast<int>(std::floor(bevelkerf() * 10 + core.coarsetolerance));
                text = raw(std::max(50, std::min(99, h)));
            } else {
                const auto i = static_cast<std::size_t>(nc.currentprocess);
                if (nc.controlsettings.switchvalues[6] > 0 && nc.startword[i] == "T" && nc.startnumber[i] >= 1 && cfg.pointvalue <= 0) text = raw(nc.startnumber[i]);
                else text = raw(cfg.pointvalue);
            }
        } else {
            text = scaled(nc.numreg);
        }
    } else if (address == "C") {
        text = takescwords(t) ? wholeword(nc.ncwords.cword) : ncnumber(nc.ncwords.c);
    } else if (address == "F") {
        text = scaled(ncnumbersfeedword());
    } else if (address == "D") {
        if (dwordisnumber(t)) text = scaled(nc.numreg);
        else if (issemicolonfile(t)) text = kerfvalue();
        else if (askstoolandpreheat(t)) {
            core.realreg = 0;
            for (int guard = 0; guard < 100 && core.realreg == 0; ++guard) {
                core.qntext = msg(177, 53, "Select Tool Number");
                qn(11);
                if (core.cancelflag) break;
            }
            text = raw(cint16(core.realreg));
        } else if (dworddrill(t)) text = ncnumber(nc.ncwords.drilldiameter);
        else text = scaled(core.DWG1.kerf * 2);
    } else if (address == "Q") {
        text = takescwords(t) ? ncnumber(nc.ncwords.cword) : ncnumber(nc.ncwords.al);
    } else if (address == "K") {
        text = scaled(kerfbyk(t) ? core.DWG1.kerf : nc.numreg);
    } else if (address == "R") {
        text = scaled(core.DWG1.kerf);
    } else if (address == "AL" || address == "A") {
        text = ncnumber(nc.ncwords.al);
    } else if (address == "AR") {
        text = ncnumber(nc.ncwords.ar);
    } else if (address == "HL") {
        text = scaled(nc.ncwords.hl);
    } else if (address == "HR") {
        text = scaled(nc.ncwords.hr);
    } else if (address == "KL") {
        text = scaled(nc.ncwords.kl);
    } else if (address == "KC") {
        text = scaled(nc.ncwords.kc);
    } else if (address == "KR") {
        text = scaled(nc.ncwords.kr);
    } else if (address == "S") {
        text = ncnumber(nc.ncwords.s);
    } else if (address == "L") {
        if (askstoolandpreheat(t)) {
            if (!nc.preheatasked) {
                for (int guard = 0; guard < 100; ++guard) {
                    core.qntext = msg(177, 54, "Preheat delay");
                    core.realreg = nc.preheatdelay;
                    qn(11);
                    if (core.cancelflag) break;
                    nc.preheatdelay = static_cast<float>(core.realreg);
                    if (nc.preheatdelay != 0) break;
                }
                nc.preheatasked = 1;
            }
            text = raw(nc.preheatdelay);
        } else {
            text = ncnumber(nc.ncwords.l);
        }
    } else if (address == "T") {
        text = takescwords(t) ? scaled(nc.ncwords.kl) : wholeword(nc.ncwords.tool);
    } else if (address == "O") {
        text = numberword(nc.programnumber);
    } else {
        core.qntext = msg(177, 55, "Address ") + address + msg(177, 56, " unknown.");
        showerrormsg();
        text = "0";
    }
    nc.ncfunction = dropleadingspace(text);
}

void calcbevelfeed() {
    const float thickness = core.DWG1.thickness;
    const float kerf = core.DWG1.kerf;
    const float angle = currentbevelangle();
    if (angle != 0) {
        // A tilt past the horizontal leaves no thickness to look up: the kerf stays as it was.
        const double through = thickness / std::cos(angle * core.pi / 180);
        if (thickness >= core.tolerance && through < core.tolerance) return;
        core.DWG1.thickness = static_cast<float>(through);
    }
    const float keptfeed = cfg.currentfeed;
    cfg.currentfeed = 0;
    getfeedrate();
    if (cfg.currentfeed > core.tolerance) {
        nc.feedrate = cfg.currentfeed;
        nc.numreg = cfg.currentfeed;
    } else {
        cfg.currentfeed = keptfeed;
    }
    nc.ncwords.kerf = core.DWG1.kerf;
    core.DWG1.thickness = thickness;
    if (kerf > core.tolerance) core.DWG1.kerf = kerf;
}

float bevelkerf() {
    const float kerf = core.DWG1.kerf;
    if (cfg.bevelheadkerf) return kerf;
    const double c = std::cos(currentbevelangle() * core.pi / 180);
    return static_cast<float>(std::fabs(c) < 1e-6 ? kerf : kerf / c);
}

void holefeed() {
    const float factor = nc.controlsettings.breakfeedfactor;
    if (factor <= 0 || factor >= 1) return;
    if (pth.curpath < 1 || pth.curpath > core.DWG1.pathcount || !core.DWG1.paths.valid(pth.curpath)) return;
    if (core.DWG1.paths[pth.curpath].pathpart >= 0) return;
    nc.feedrate = nc.basefeed * factor;
    if (nc.feedrate > core.tolerance) nc.reducedfeed = 1;
}

void dynapathblocktype(std::string& line) {
    if (!line.empty()) {
        switch (line[0]) {
        case 'L': nc.blocktype = 8; break;
        case 'F': case 'C': nc.blocktype = 1; break;
        case 'M': case 'D': nc.blocktype = 9; break;
        case 'X': case 'Y': case 'I': case 'J': break;
        default: nc.blocktype = 0; break;
        }
    }
    line = "(" + numberword(nc.blocktype) + ")" + line;
}

}  // namespace cnc
