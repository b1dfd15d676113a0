// NC number texts and the values of NC address words.
#include "nc/nc.h"

#include <cmath>

#include "config/config.h"
#include "core/core.h"
#include "paths/paths.h"
#include "ui/ui.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

double outscale() { return std::fabs(ncfactor) < tolerance ? 1.0 : ncfactor; }

std::string raw(double v) { return numberword(v); }

std::string wholeword(double v) { return numberword(cint16(v)); }

std::string kerfvalue() { return raw(DWG1.kerf); }

float currentbevelangle() { return ncwords.bevelangle; }

int16_t currentclass() { return processexists(currentprocess) ? processclass[static_cast<std::size_t>(currentprocess)] : -1; }

// Feed of the F word; asks for it when none is known.
double feedword() {
    const int16_t cls = currentclass();
    bool ownfeed = NL >= 1 && NL <= DWG1.NLS && DWG1.entities.valid(NL) && DWG1.entities[NL].feedrate > 0;
    if ((cls == 1 || cls == 2) && !ownfeed) calcbevelfeed();
    if (ownfeed) feedrate = DWG1.entities[NL].feedrate;
    if (feedrate < tolerance) {
        const std::string name = processexists(currentprocess) ? processname[static_cast<std::size_t>(currentprocess)] : std::string();
        qntext = msg(177, 50, "Feedrate for process ") + name + (inchinput ? msg(177, 51, " (in/min)") : msg(177, 52, " (mm/min)"));
        realreg = 0;
        qn(11);
        if (cancelflag) {
            // Without a feed the program cannot be cut: the output is dropped.
            cancelncoutput();
            statusflag = 1;
            return 0;
        }
        feedrate = static_cast<float>(realreg);
        DWG1.feedrate = feedrate;
    }
    return feedrate;
}

}  // namespace

std::string ncnumber(double v) {
    numreg = v;
    initncmachine();
    return strreg;
}

void initncmachine() {
    const int16_t places = decimalplaces < 1 ? 1 : decimalplaces;
    const double limit = maxarcradius > tolerance ? 2.0 * maxarcradius : 999999.875;
    double scale = 1;
    for (int k = 0; k < places; ++k) scale *= 10;
    const double value = numreg;
    const double x = std::fabs(value);
    if (x < tolerance) {
        strreg = "0";
        numreg = 0;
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
    strreg = text;
    numreg = val(text);
}

void ncbeginnest(const std::string& address, bool whole) {
    const int16_t t = currentcontrol;
    const double s = outscale();
    const bool nest = ncfunction == "START OF NEST";
    auto scaled = [&](double v) {
        if (whole || (address == "F" && issemicolonfile(t))) return wholeword(v / s);
        return ncnumber(v / s);
    };
    std::string text;
    if (address == "X") {
        if (nest) text = raw(std::trunc(ncwords.neststart.x));
        else if (t == 29 && currentclass() == 2) text = scaled(DWG1.kerf / std::cos(currentbevelangle() * pi / 180));
        else text = scaled(numreg);
    } else if (address == "Y") {
        text = nest ? raw(std::trunc(ncwords.neststart.y)) : scaled(ncposition.y);
    } else if (address == "H") {
        if (currentclass() == 2) {
            if (t == 23) {
                int h = 40 + static_cast<int>(std::floor(bevelkerf() * 10 + coarsetolerance));
                text = raw(std::max(50, std::min(99, h)));
            } else {
                const auto i = static_cast<std::size_t>(currentprocess);
                if (switchvalues[6] > 0 && startword[i] == "T" && startnumber[i] >= 1 && pointvalue <= 0) text = raw(startnumber[i]);
                else text = raw(pointvalue);
            }
        } else {
            text = scaled(numreg);
        }
    } else if (address == "C") {
        text = t == 17 ? wholeword(ncwords.cword) : ncnumber(ncwords.c);
    } else if (address == "F") {
        text = scaled(feedword());
    } else if (address == "D") {
        if (t == 5) text = scaled(numreg);
        else if (issemicolonfile(t)) text = kerfvalue();
        else if (t == 25) {
            realreg = 0;
            for (int guard = 0; guard < 100 && realreg == 0; ++guard) {
                qntext = msg(177, 53, "Select Tool Number");
                qn(11);
                if (cancelflag) break;
            }
            text = raw(cint16(realreg));
        } else if (t == 41) text = ncnumber(ncwords.drilldiameter);
        else text = scaled(DWG1.kerf * 2);
    } else if (address == "Q") {
        text = t == 17 ? ncnumber(ncwords.cword) : ncnumber(ncwords.al);
    } else if (address == "K") {
        text = scaled(t == 7 ? DWG1.kerf : numreg);
    } else if (address == "R") {
        text = scaled(DWG1.kerf);
    } else if (address == "AL" || address == "A") {
        text = ncnumber(ncwords.al);
    } else if (address == "AR") {
        text = ncnumber(ncwords.ar);
    } else if (address == "HL") {
        text = scaled(ncwords.hl);
    } else if (address == "HR") {
        text = scaled(ncwords.hr);
    } else if (address == "KL") {
        text = scaled(ncwords.kl);
    } else if (address == "KC") {
        text = scaled(ncwords.kc);
    } else if (address == "KR") {
        text = scaled(ncwords.kr);
    } else if (address == "S") {
        text = ncnumber(ncwords.s);
    } else if (address == "L") {
        if (t == 25) {
            if (!preheatasked) {
                for (int guard = 0; guard < 100; ++guard) {
                    qntext = msg(177, 54, "Preheat delay");
                    realreg = preheatdelay;
                    qn(11);
                    if (cancelflag) break;
                    preheatdelay = static_cast<float>(realreg);
                    if (preheatdelay != 0) break;
                }
                preheatasked = 1;
            }
            text = raw(preheatdelay);
        } else {
            text = ncnumber(ncwords.l);
        }
    } else if (address == "T") {
        text = t == 17 ? scaled(ncwords.kl) : wholeword(ncwords.tool);
    } else if (address == "O") {
        text = numberword(programnumber);
    } else {
        qntext = msg(177, 55, "Address ") + address + msg(177, 56, " unknown.");
        showerrormsg();
        text = "0";
    }
    ncfunction = dropleadingspace(text);
}

void calcbevelfeed() {
    const float thickness = DWG1.thickness;
    const float kerf = DWG1.kerf;
    const float angle = currentbevelangle();
    if (angle != 0) DWG1.thickness = static_cast<float>(thickness / std::cos(angle * pi / 180));
    const float keptfeed = currentfeed;
    currentfeed = 0;
    getfeedrate();
    if (currentfeed > tolerance) {
        feedrate = currentfeed;
        numreg = currentfeed;
    } else {
        currentfeed = keptfeed;
    }
    ncwords.kerf = DWG1.kerf;
    DWG1.thickness = thickness;
    if (kerf > tolerance) DWG1.kerf = kerf;
}

float bevelkerf() {
    const float kerf = DWG1.kerf;
    if (bevelheadkerf) return kerf;
    const double c = std::cos(currentbevelangle() * pi / 180);
    return static_cast<float>(std::fabs(c) < 1e-6 ? kerf : kerf / c);
}

void holefeed() {
    const float factor = controlsettings.breakfeedfactor;
    if (factor <= 0 || factor >= 1) return;
    if (pth.curpath < 1 || pth.curpath > DWG1.pathcount || !DWG1.paths.valid(pth.curpath)) return;
    if (DWG1.paths[pth.curpath].pathpart >= 0) return;
    feedrate = basefeed * factor;
    if (feedrate > tolerance) reducedfeed = 1;
}

void dynapathblocktype(std::string& line) {
    if (!line.empty()) {
        switch (line[0]) {
        case 'L': blocktype = 8; break;
        case 'F': case 'C': blocktype = 1; break;
        case 'M': case 'D': blocktype = 9; break;
        case 'X': case 'Y': case 'I': case 'J': break;
        default: blocktype = 0; break;
        }
    }
    line = "(" + numberword(blocktype) + ")" + line;
}

}  // namespace cnc
