// NC program numbers: the PNUM file, the number templates of the control types and the
// nine-digit number.
#include "config/controltraits.h"
#include "nc/nc.h"

#include <cctype>
#include <cstdio>
#include <fstream>

#include "config/config.h"
#include "core/core.h"
#include "paths/paths.h"
#include "ui/ui.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// The last number of the PNUM file; 0 when it is missing or empty.
int32_t readpnumfile() {
    pnumfile();
    std::ifstream in;
    std::string line;
    if (!openinput(in, cfg.pnumfilename) || !readtextline(in, line)) return 0;
    return cint32(val(line));
}

void writepnumfile(int32_t number) { writefileatomic(cfg.pnumfilename, numberword(number) + "\r\n"); }

}  // namespace

void applyprogramnumber() {
    std::string digits = numberword(nc.programnumber < 0 ? -static_cast<double>(nc.programnumber) : nc.programnumber);
    if (digits.size() > 4) digits.resize(4);
    std::string text = nc.ncfunction;
    const std::size_t at = text.find("0000");
    nc.pnumdigits = 0;
    if (at != std::string::npos) {
        text.replace(at + 4 - digits.size(), digits.size(), digits);
        nc.pnumdigits = static_cast<int16_t>(digits.size());
    }
    core.strreg = text;
}

void programnumberformat() {
    const std::string kept = nc.ncfunction;
    std::string tpl = traitsof(settings.currentcontrol).pnumtemplate;
    if (hasmpfnumbers(settings.currentcontrol) && settings.controlfilename.find("810M") != std::string::npos) tpl = "%MPF0000";
    nc.ncfunction = tpl;
    applyprogramnumber();
    nc.ncfunction = kept;
}

void nextprogramnumber() {
    int32_t number = readpnumfile() + 1;
    bool cancelled = false;
    // An unattended batch takes the offered number: nobody is there to answer.
    if ((nc.controlsettings.switchvalues[7] != 0 || pth.quietflag == 0) && nc.batchoutput == 0) {
        core.qntext = msg(177, 90, "Program number");
        core.realreg = number;
        uis.plainnumber = 1;
        qn(11);
        if (core.cancelflag) cancelled = true;
        else if (cint32(core.realreg) != 0) number = cint32(core.realreg);
    }
    // A cancelled entry keeps the file as it was but still numbers the program it offered.
    if (!cancelled) writepnumfile(number);
    nc.programnumber = number;
    if (pth.quietflag == 2) {
        const std::string kept = nc.ncfunction;
        nc.ncfunction = uis.strreg2;
        applyprogramnumber();
        nc.ncfunction = kept;
    } else {
        programnumberformat();
    }
    core.cancelflag = 0;
    core.statusflag = 0;
    pth.quietflag = 0;
}

void askninedigitnumber() {
    const std::string keptname = core.filenamereg;
    core.strreg.clear();
    core.qntext = msg(177, 91, "Add 9 digit program number");
    // Nobody answers a batch: the question is answered No, and printed.
    if (nc.batchoutput) {
        std::fputs((core.qntext + "? No\n").c_str(), stdout);
        core.answerflag = 0;
        return;
    }
    qn(8);
    if (core.cancelflag || !core.answerflag) {
        core.cancelflag = 0;
        core.filenamereg = keptname;
        return;
    }
    core.qntext = msg(177, 92, "NC program number");
    core.realreg = readpnumfile() + 1;
    uis.plainnumber = 1;
    qn(11);
    const int32_t number = cint32(core.realreg);
    if (!core.cancelflag && number != 0) {
        writepnumfile(number);
        std::string digits = numberword(number < 0 ? -static_cast<double>(number) : number);
        if (digits.size() < 9) digits.insert(0, 9 - digits.size(), '0');
        core.strreg = digits;
    }
    core.cancelflag = 0;
    core.filenamereg = keptname;
}

}  // namespace cnc
