// The pen-plotter driver: every request of one plot pass becomes HP-GL commands in a plot
// file. The file is written beside its final name and renamed into place when the plot ends,
// so a failed pass never leaves half a plot over an earlier one.
#include "graphics/penplotter.h"
#include "ui/realtext.h"

#include <cmath>
#include <memory>

#include "config/configstate.h"
#include "config/settings.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "graphics/gioroutines.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

const char endoftext = '\x03';

// The open plot file; a function's own, so the registers stay copyable.
std::unique_ptr<AtomicFile>& plotfile_() {
    static std::unique_ptr<AtomicFile> file;
    return file;
}

// One box per failing file, not one per request.
int16_t& errorshown() {
    return gfx.plottererrorshown;
}

void plottererror() {
    core.statusflag = 1;
    if (errorshown()) return;
    errorshown() = 1;
    // The run-time error's own description, then where it happened.
    ui().messagebox(std::string("Path/File access error") + msg(7, 38, " in plotter routine GIOPH"), MB_OK);
}

// One line of the plot file (nothing while the pass only measures).
void writeline() {
    if (gfx.plotsuppress != 0) return;
    auto& f = plotfile_();
    if (!f || !f->isopen()) return;
    if (!f->write(core.strreg + "\r\n")) plottererror();
}

void send(const std::string& command) {
    core.strreg = command + ";";
    writeline();
}

// The pair text of penpos in whole plotter units, kept for the marker and label commands.
void pair() {
    todevicexy();
    uis.plotterxy = strsingle(static_cast<float>(gfx.devicex)) + " " + strsingle(static_cast<float>(gfx.devicey));
}

bool insidewindow() {
    const vector2& p = core.penpos;
    return core.viewwindow[0] <= p.x && p.x <= core.viewwindow[2] && core.viewwindow[1] <= p.y && p.y <= core.viewwindow[3];
}

std::string decimals3(double v) { return realtext(v, 3); }

void loadpen() {
    if (gfx.selectedpen == gfx.loadedpen) return;
    const std::string n = strsingle(static_cast<float>(gfx.selectedpen));
    send("PU;SP" + n.substr(n.size() - 1) + ";PD");
    gfx.loadedpen = gfx.selectedpen;
}

void toolpen() {
    const int t = gfx.plottool >= 0 && gfx.plottool < static_cast<int>(gfx.toolpens.size()) ? gfx.plottool : 0;
    gfx.selectedpen = gfx.toolpens[static_cast<std::size_t>(t)];
    loadpen();
}

void direction() {
    const int16_t run = cint16(100 * std::cos(core.textangle));
    const int16_t rise = cint16(100 * std::sin(core.textangle));
    core.indexreg = run;
    send("DI" + strsingle(run) + strsingle(rise) + ";");
}

// Code 4: a marker symbol ("SM" and its character) or a short label at the last pair.
void markerorlabel() {
    const std::string text = core.strreg;
    if (!insidewindow()) return;
    direction();
    if (text.empty()) return;
    // Only a text that begins with the symbol command is a symbol: a label such as ASSEMBLY
    // holds the same capitals inside.
    const std::string body = text.rfind("SM", 0) == 0 ? text + ";PA" + uis.plotterxy + ";SM;" : ";LB" + text + endoftext;
    send("SI.15,.20;PU;PA" + uis.plotterxy + ";" + body + ";SI.20,.30;");
}

void pagedefaults() {
    if (std::fabs(gfx.plotpagex) < core.tolerance || gfx.plotpagey < core.tolerance) {
        gfx.plotpagex = 7600;
        gfx.plotpagey = 10800;
        gfx.plotunits = 40;
        gfx.plotoriginx = gfx.plotoriginy = 0;
    }
    if (gfx.plotunits < core.tolerance) gfx.plotunits = 40;
}

void openplot() {
    gfx.titlelinestep = cint16(gfx.titletextheight * 1.6);
    gfx.plotterready = 0;
    if (gfx.plotteropen != 1) {
        errorshown() = 0;
        core.qntext = msg(7, 3, "HGL name (.HGL)");
        core.strreg = gfx.plotnumber >= 1 ? numtext(gfx.plotnumber) : std::string("1");
        qn(10);
        // A cancelled name plots nothing: no file, and the pass's requests are ignored.
        if (core.cancelflag != 0 || core.qntext.empty()) return;
        std::string name = core.qntext;
        if (name.find('.') == std::string::npos) name += ".HGL";
        plotfile_() = std::make_unique<AtomicFile>(core.homedir + name);
        if (!plotfile_()->isopen()) {
            plottererror();
            plotfile_().reset();
            return;
        }
        gfx.plotteropen = 1;
        // The page is known before its size is written, also on the first plot of a run.
        pagedefaults();
        send("IN");
        send("PS" + strsingle(static_cast<float>(cint32(gfx.plotpagex))) + " " + strsingle(static_cast<float>(cint32(gfx.plotpagey))));
        send("IW");
        send("PU;SP1;PU0 0");
        gfx.loadedpen = 0;
        gfx.selectedpen = 1;
        loadpen();
        if (gfx.plotoriginx < core.tolerance && gfx.plotoriginy < core.tolerance) send("PA0,0");
        gfx.linestyle = gfx.linestyleset = 0;
    }
    gfx.plotterready = 1;
}

void closeplot() {
    if (gfx.plotteropen != 1) return;
    send("PU;PA0,0;SP0");
    gfx.loadedpen = 0;
    auto& f = plotfile_();
    if (f && !f->commit()) plottererror();
    f.reset();
    gfx.plotteropen = 0;
}

void plotterlabel() {
    if (!insidewindow()) return;
    pair();
    send("PU" + uis.plotterxy);
    const double h = core.viewscale > core.tolerance ? core.textheight / (core.viewscale * 10.0) : 0.2;
    const double w = 0.7 * h;
    const std::string wt = decimals3(w), ht = decimals3(h);
    send("SI" + wt + "," + ht + ";");
    direction();
    send("LB" + core.enttext + endoftext);
}

std::string markersymbol() {
    switch (gfx.markerkind) {
        case 1: return "+";
        case 6: return "#";
        case 9: return "O";
        case 15: return ">";
        case 17: return "p";
        case 2: return "0";  // the end mark, as the screen shows it
        default: return "*";
    }
}

}  // namespace

void plotterwrite(const std::string& line) {
    core.strreg = line;
    writeline();
}

void plotterpaper() {
    pagedefaults();
    gfx.devicewidth = gfx.plotpagex - gfx.plotunits;
    gfx.deviceheight = gfx.plotpagey - gfx.plotunits;
    gfx.devicesizex = gfx.devicewidth / gfx.plotunits;
    if (gfx.titleside == 2) {
        gfx.devicesizex -= gfx.titlewidth;
        gfx.devicewidth -= gfx.titlewidth * gfx.plotunits;
    }
    gfx.devicesizey = gfx.deviceheight / gfx.plotunits;
    if (gfx.titleside == 1) {
        gfx.devicesizey -= gfx.titlewidth;
        gfx.deviceheight -= gfx.titlewidth * gfx.plotunits;
    }
    gfx.deviceaspect = gfx.devicesizey / gfx.devicesizex;
    gfx.deviceoffsetx = gfx.plotoriginx * gfx.plotunits;
    gfx.deviceoffsety = gfx.plotoriginy * gfx.plotunits;
}

void giodevplotter() {
    const int16_t code = core.giocode;
    if (gfx.plotterready == 0 && code != 11 && code != 12) return;
    switch (code) {
        case 1:
            pair();
            send("PU" + uis.plotterxy);
            break;
        case 2:
            if (gfx.linestyle != gfx.linestyleset) toolpen();
            pair();
            send("PD" + uis.plotterxy);
            break;
        case 3:
            pair();
            send("PU" + uis.plotterxy);
            send("PD;PU");
            break;
        case 4: markerorlabel(); break;
        case 5: loadpen(); break;
        case 7: toolpen(); break;
        case 10:
        case 11: plotterpaper(); break;
        case 12: openplot(); break;
        case 14:
            plottertitleblock();
            closeplot();
            break;
        case 15: closeplot(); break;
        case 19: checkscale(); break;
        case 21:
        case 24:
            if (gfx.markerkind != 0) core.strreg = "SM" + markersymbol();
            markerorlabel();
            break;
        case 34: plotterlabel(); break;
        default: break;
    }
}

}  // namespace cnc
