/*
 * Loads the tap table from DRILLTAP.DAT and looks a hole diameter up in it. readdrilltap fills
 * cfg.taptable and tags each row with the layer number that the last backslash section line left
 * in nc.layerrow. findtap searches the rows of the layer in nc.layerrow for cfg.holediameter and
 * leaves its answer in cfg.foundtap and cfg.tapfound. Because loading overwrites nc.layerrow, the
 * layer has to be set after the load and before the lookup.
 */
#include "config/drilltap.h"
#include "config/controltraits.h"
#include "config/materials.h"
#include "config/setup.h"
#include "core/drawing.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/qn.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

#include <cmath>
#include <fstream>

namespace cnc {

namespace {

// The range tests come first, so a layer of 0 or one past the table is never used as an index.
bool layerusestable(int16_t layer) { return layer >= 1 && layer <= nc.dxflayercount && layer <= dxflayercapacity && nc.dxflayertable[layer].value > 0; }

}  // namespace

void readdrilltap() {
    cfg.taptable.clearrows(1, cfg.tapcount);
    cfg.tapcount = 0;
    nc.layerrow = 0;
    core.filenamereg = datafolder() + "DRILLTAP.DAT";
    checkfile();
    if (!core.answerflag) return;
    std::ifstream in;
    if (!openinput(in, core.filenamereg)) return;
    std::string line;
    while (readtextline(in, line)) {
        // The remark is cut before the line is classed, so a line holding only a remark counts as
        // empty, and a bracket inside a section name or a text field ends it there.
        std::size_t open = line.find('(');
        if (open != std::string::npos) line.resize(open);
        trimspaces(line);
        if (line.empty()) continue;
        std::size_t slash = line.find('\\');
        if (slash != std::string::npos) {
            std::size_t close = line.find('\\', slash + 1);
            if (close == std::string::npos || close == slash + 1) continue;
            std::string name = line.substr(slash + 1, close - slash - 1);
            core.strreg = name;
            loaddxflayerprocs();
            if (nc.layerrow == 0) ui().messagebox(msg(176, 19, "unrecognized DXF layer ") + name, MB_OK);
            continue;
        }
        // A full table ends the whole read, so later section lines are not looked at either.
        if (cfg.tapcount >= tapcapacity) {
            ui().messagebox(msg(176, 20, "Tap table overflow ") + inttext(tapcapacity), MB_OK);
            break;
        }
        core.qntext = line;
        uis.keepquotes = 1;
        analyse();
        taprecord& e = cfg.taptable[++cfg.tapcount];
        e.dxflayer = nc.layerrow;
        e.holeradius = csingle(val(field(1)));
        e.drillsize = csingle(val(field(2)));
        e.drilltext = field(3);
        e.pitch = csingle(val(field(4)));
        e.taptext = field(5);
    }
}

// Three outcomes: found sets tapfound to 1; not found on a usable layer that has tap rows sets
// statusflag to 1 and reports it; anything else returns quietly with both at 0.
void findtap() {
    core.statusflag = 0;
    cfg.tapfound = 0;
    cfg.foundtap = foundtaprecord{};
    bool usestable = false;
    int found = 0;
    // Entries under an unrecognised layer carry layer 0 and are never found.
    for (int i = 1; i <= cfg.tapcount && nc.layerrow > 0; ++i) {
        const taprecord& e = cfg.taptable[i];
        if (e.dxflayer != nc.layerrow) continue;
        if (layerusestable(nc.layerrow)) usestable = true;
        // The table holds radii and the search value is a diameter. A radius of 4.25 gives 8.5,
        // which fits a hole of 8.495 but not one of 8.52. The first fitting row wins.
        if (std::fabs(2 * e.holeradius - cfg.holediameter) < 0.01f) {
            found = i;
            break;
        }
    }
    if (found) {
        const taprecord& e = cfg.taptable[found];
        cfg.foundtap.drillsize = e.drillsize;
        cfg.foundtap.drilltext = e.drilltext;
        trimspaces(cfg.foundtap.drilltext);
        // Without a text of its own the drill is named by its size, formatted through core.realreg
        // and core.strreg, whose earlier contents are lost.
        if (cfg.foundtap.drilltext.empty()) {
            core.realreg = e.drillsize;
            if (writestwodecimals(settings.currentcontrol)) twodecimals();
            else realtostr(3);
            cfg.foundtap.drilltext = core.strreg;
        }
        cfg.foundtap.pitch = e.pitch;
        cfg.foundtap.taptext = e.taptext;
        trimspaces(cfg.foundtap.taptext);
        cfg.tapfound = 1;
        return;
    }
    if (!usestable) return;
    core.statusflag = 1;
    core.realreg = cfg.holediameter;
    realtostr(2);
    core.qntext = msg(176, 21, "Tap diameter ") + core.strreg + msg(176, 22, " DXF number in DXF.DAT ") + inttext(nc.layerrow) +
             msg(176, 23, " Layer ") + nc.dxflayertable[nc.layerrow].name + msg(176, 24, " not found. Fatal error.  Entity") +
             inttext(core.NL);
    qn(7);
}

}  // namespace cnc
