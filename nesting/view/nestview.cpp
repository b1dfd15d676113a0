// The nest display: the current plate is never kept as a picture; it is drawn again from the
// nest lists, placement by placement in cutting order, or from its entities when frozen.
#include <algorithm>
#include <array>
#include <utility>

#include "nesting/engine/enginesettings.h"
#include "config/setup.h"
#include "core/drawing.h"
#include "core/extents.h"
#include "core/registers.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/engine/nestfit.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestmove.h"
#include "nesting/engine/nestrun.h"
#include "nesting/engine/trial.h"
#include "nesting/plates/nestedit.h"
#include "nesting/view/nestview.h"
#include "nesting/output/plateparts.h"
#include "nesting/plates/trimline.h"
#include "nesting/bridges/gasaxe.h"
#include "nesting/bridges/nestbridges.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "nesting/view/viewstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

bool ondevice() { return gfx.plotdevice != 0; }
bool nestviewcommonorbridge() { return nest.commoncut != 0 || pth.bridgenest != 0; }
bool nestviewrapidsshown() { return nctools.rapidsoff == 0; }
bool nestviewinplacements(int k) { return k >= 1 && k <= core.nestarrays.nplaced; }

// The trial placement as the display found it.
struct trialkeep {
    heldtrial held = holdtrial();
    void restore() const {
        restoretrial(held);
        setpartangle();
    }
};

struct hourglass {
    int kept = gfx.PLOTAREA.mousepointer;
    hourglass() { gfx.PLOTAREA.mousepointer = 11; }
    ~hourglass() { gfx.PLOTAREA.mousepointer = kept; }
};

void drawgasaxe() {
    if (pth.axecount <= 0) return;
    const int16_t kept = nest.axeoutput;
    nest.axeoutput = 0;
    addaxetonc();
    nest.axeoutput = kept;
}

void drawbridgesifany() {
    if (nest.bridgelist.count > 0) drawbridges();
}

bool partreduced(int p) {
    const parttablerecord& t = nest.parttable;
    return t.valid(p) && t.boundary[static_cast<std::size_t>(p)] != 0;
}

bool inplatepartlist(int p) {
    for (int i = 1; i <= nest.platepartcount && i < static_cast<int>(nest.platepartlist.size()); ++i)
        if (nest.platepartlist[static_cast<std::size_t>(i)].part == p) return true;
    return false;
}

// The placed count is checked against the lists' capacity once, so each row read is in range.
int16_t nestviewplacedrows() {
    const nestplacementarrays& a = core.nestarrays;
    const int rows = static_cast<int>(a.partno.capacity());
    return static_cast<int16_t>(a.nplaced < rows ? a.nplaced : rows);
}

}  // namespace

void refreshnestview() {
    // The collision display loads the current placement into the trial registers: the whole
    // trial placement is kept, not only its flip.
    const int16_t keptcurrent = nest.curnest.curpart;
    const trialkeep keptplacement;
    viewroom.previewsubject = 3;
    core.noplot = 0;
    const nestplacementarrays& a = core.nestarrays;
    const bool fromentities = viewroom.platefrozen != 0 || (viewroom.plotallnests != 0 && ondevice() && nestviewcommonorbridge());
    if (fromentities) {
        if (ondevice()) {
            indexsequence();
            listplateparts();
            labelplotparts();
        } else {
            labelnestedparts();
        }
        redrawnestentities();
    } else {
        if (!ondevice()) clearplot();
        drawplate();
        const int16_t n = nestviewplacedrows();
        if (n > 0) {
            hourglass busy;
            const trialkeep trial;
            setplateref();
            indexsequence();
            if (ondevice()) listplateparts();
            // With several torches every copy can reach into the view, so nothing is culled.
            const bool all = nest.curnest.ntorches > 1;
            const float* v = core.viewwindow;
            for (int h = 1; h <= n; ++h) {
                const int16_t k = a.cutorder[h];
                if (!nestviewinplacements(k)) continue;
                if (all || (a.xmax[k] >= v[0] && a.xmin[k] <= v[2] && a.ymax[k] >= v[1] && a.ymin[k] <= v[3])) plotplacement(k);
            }
            trial.restore();
        }
        if (nest.trimsettings.trimtype != 0) {
            calctrimline();
            trimplate();
        }
        drawgasaxe();
        showpathsequence();
        shownestinfo();
        if (ondevice() && viewroom.templatetitle != 0) {
            printdrilltable();
            billofmaterials();
        }
        const int16_t c = nest.curnest.curpart;
        if (nestviewinplacements(c) && !partreduced(a.partno[c])) showpartcollisions();
    }
    drawbridgesifany();
    nest.curnest.curpart = keptcurrent;
    keptplacement.restore();
}

void loadplacement(int16_t k) {
    if (!nestviewinplacements(k)) return;
    core.anglereg = core.nestarrays.angle[k];
    settrial(placementtrial(k));
}

void plotplacement(int16_t k) {
    if (!nestviewinplacements(k)) return;
    // The caller's trial is kept: each copy is drawn from its own placement.
    const trial kept = currenttrial();
    const nestplacementarrays& a = core.nestarrays;
    loadplacement(k);
    partpenscope pen(viewroom.indicatereseq != 0 && a.reseq[k] != 0 ? 14 : 15);
    plotnestedpart();
    if (nest.curnest.ntorches >= 1 && settings.torchoption > 0) {
        // The further torches cut the same part one strip over, the side given by the
        // machine's origin corner.
        const bool up = settings.neststartcorner == 1 || settings.neststartcorner == 2;
        setpartpen(8);
        for (int e = 1; e <= nest.curnest.ntorches - 1; ++e) {
            loadplacement(k);
            shifttrial(0, static_cast<float>(up ? e : -e) * nest.curnest.platewidth);
            plotnestedpart();
        }
        loadplacement(k);
    }
    pen.end();
    core.penpos = {a.placex[k], a.placey[k]};
    const int16_t keptcurrent = nest.curnest.curpart;
    nest.curnest.curpart = k;
    getpartpoint();
    plotpartlabel();
    nest.curnest.curpart = keptcurrent;
    restoretrial(kept);
}

void labelplotparts() {
    const int16_t n = nestviewplacedrows();
    if (!ondevice() || n < 1) return;
    const nestplacementarrays& a = core.nestarrays;
    const int16_t keptcurrent = nest.curnest.curpart;
    for (int16_t k = 1; k <= n; ++k) {
        loadplacement(k);
        nest.curnest.curpart = k;
        core.penpos = {a.placex[k], a.placey[k]};
        getpartpoint();
        if (inplatepartlist(a.partno[k])) plotpartlabel();
    }
    nest.curnest.curpart = keptcurrent;
}

void setplateoutline() {
    // The outline of an irregular plate is held as the plate drawing's first entities, so there
    // is nothing to copy: only the count the in-plate test walks is kept within the drawing.
    if (nest.irregular == 0) return;
    setplateoutline(std::min<int16_t>(eng.plateoutlinecount, core.DWG1.NLS));
}

void redrawnestentities() {
    clearplot();
    drawplate();
    setplateoutline();
    bool setaside = false;
    if (nestviewplacedrows() > 0) {
        if (nestviewcommonorbridge() && viewroom.pathednest.NLS >= 1) {
            std::swap(core.DWG1, viewroom.sparedrawing);
            core.DWG1 = viewroom.pathednest;
            calcdrawingextents();
            setaside = true;
        }
        // Drawn once: the next redraw shows the working drawing.
        viewroom.pathednest.NLS = -1;
        hourglass busy;
        const trialkeep trial;
        setplateref();
        indexsequence();
        if (ondevice()) listplateparts();
        // Every entity in the colour of its process.
        replotdrawing();
        if (ondevice() && nestviewrapidsshown()) showpathsequence();
        if (ondevice() && viewroom.templatetitle != 0) {
            printdrilltable();
            billofmaterials();
        }
        trial.restore();
    }
    if (nest.trimsettings.trimtype != 0) trimplate();
    drawgasaxe();
    drawbridgesifany();
    shownestinfo();
    if (nestviewrapidsshown()) showpathsequence();
    if (setaside) std::swap(core.DWG1, viewroom.sparedrawing);
}

void showpartcollisions() {
    const int16_t k = nest.curnest.curpart;
    if (!nestviewinplacements(k)) return;
    getnestedpart();
    if (viewroom.screenlabels == 0 && viewroom.standardtitle == 0 && viewroom.templatetitle == 0) drawnestedpart();
    partpenscope pen(0);
    setpartangle();
    plotnestedpart();
    pen.end();
    // The fit test in its collision count mode leaves the current placement out and marks
    // every entity of it that meets another placement or the plate.
    countcollisions();
}

void shownestdone() {
    LabelControl& done = gfx.PLOTAREA.Done;
    if (eng.showclock == 0) {
        done.visible = false;
        return;
    }
    done.caption = nest.pauseflag != 0 ? "PAUSED" : "DONE";
    done.visible = true;
}

void drawboxcorner(float x1, float y1, float x2, float y2, int16_t pen) {
    const vector2 keptpos = core.penpos, keptp = core.preg;
    const int16_t keptpen = gfx.pennumber, keptstyle = gfx.linestyle;
    const int16_t keptix = gfx.ixpos, keptiy = gfx.iypos;
    gfx.pennumber = pen;
    gfx.linestyle = 1;
    gio(7);
    core.penpos = {x1, y2};
    gio(1);
    core.penpos = {x2, y2};
    gio(2);
    core.penpos = {x2, y1};
    gio(2);
    core.penpos = keptpos;
    core.preg = keptp;
    gfx.ixpos = keptix, gfx.iypos = keptiy;
    // Once more while the given pen is in the register, so that it stays selected on a device.
    gio(7);
    gfx.pennumber = keptpen;
    gfx.linestyle = keptstyle;
    core.penpos = keptpos;
    gio(1);
}

}  // namespace cnc
