// The CAD Layers menu: entities get a layer of the machine's layer table (which tells the path
// steps which process works them), lose it again, get their own feed rate or percentage, or go
// to the protect layer that the bridge placement can be told to avoid.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "cad/edit/cadlayermenu.h"
#include "cad/shell/cadmenus.h"
#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/edit/selectwindow.h"
#include "cad/shell/trim.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/numbers.h"
#include "core/pointinput.h"
#include "exchange/layerlist.h"
#include "graphics/linewidth.h"
#include "graphics/plotent.h"
#include "graphics/plotfile.h"
#include "nc/ncstate.h"
#include "paths/pathchains.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Runs the CAD Layers menu on the entities of core.DWG1, numbered from 1 to NLS. cadlayermenu
// loops over the menu popup and runaction turns the chosen item into a value of cad.layeraction,
// which assignlayers, picks and applyaction branch on: 0 gives a layer, 1 a feed rate, 2 a
// percentage, 3 the protect layer. Control runs from assignlayers either to picks, one entity
// after another, or to methods, which works on single entities, contours or windows. The functions
// pass results through shared state: core.NL names the entity to work on, workmark holds a
// selection, and core.cancelflag ends loops, so each level clears it before the next one reads it.
drawingrecord& dwg() { return core.DWG1; }
bool inuse(int n) { return n >= 1 && n <= dwg().NLS; }

void redraw() { plotfile(); }

// Returns early when the layer colours are already on, which spares a full redraw at each new
// assignment.
void layercolourson() {
    if (settings.showdxflayers != 0) return;
    settings.showdxflayers = 1;
    redraw();
}

void clearselection() {
    for (int i = 1; i <= dwg().NLS; ++i) dwg().entities[i].workmark = 0;
}

// Entity n drawn again in its own colours (the layer colours while they are on).
void drawown(int n) {
    // core.NL is how the entity reaches plotent, so a caller that still needs its own NL has to
    // set it again afterwards.
    core.NL = static_cast<int16_t>(n);
    plotent();
}

// Entity n taken off the screen before it is drawn in another colour.
void wipe(int n) {
    // The pen is noted before the entity is drawn in the background colour and put back after it,
    // so the next drawing does not inherit that colour. Work is done on a copy in tempentity.
    const int16_t pen = currentpen();
    int16_t background = 16;
    core.tempentity = dwg().entities[n];
    plotentitycolour(background);
    setcurrentpen(pen);
}

// A factor below the tolerance, zero included, is replaced by 1 in the settings themselves and not
// just in the result, so callers can divide by what comes back.
float outputfactor() {
    if (settings.ncfactor < core.tolerance) settings.ncfactor = 1;
    return settings.ncfactor;
}

// Rows count from 1, which leaves 0 free to mean that no row has the name. The search stops at the
// table's capacity even if the count is larger.
int16_t layerrow(const std::string& name) {
    for (int16_t r = 1; r <= nc.dxflayercount && r <= dxflayercapacity; ++r)
        if (nc.dxflayertable[static_cast<std::size_t>(r)].name == name) return r;
    return 0;
}

float radiusof(const entityrecord& e) { return distanceof(e.x1 - e.xc, e.y1 - e.yc); }

// The popup of the layer names with "All" after them; 0 for a cancel.
int16_t chooseremoval() {
    listlayernames();
    if (core.statusflag != 0) {
        // listlayernames has already told the user that the table is empty. The flag is used up
        // here and the caller sees an ordinary cancel.
        core.statusflag = 0;
        return 0;
    }
    core.qntext = "%" + core.qntext + msg(64, 2, "All/");
    qn(9);
    return core.cancelflag != 0 ? 0 : uis.choicereg;
}

void removeall() {
    core.qntext = msg(64, 3, "Remove all layers");
    uis.defaultanswer = 1;
    qn(8);
    // Both a no and a cancel leave the drawing as it was.
    if (core.answerflag == 0 || core.cancelflag != 0) return;
    for (int i = 1; i <= dwg().NLS; ++i) dwg().entities[i].layer.clear();
    clearlayerlinks();
    redraw();
}

void removelayers() {
    layercolourson();
    if (nc.dxflayercount <= 0) {
        listlayernames();
    } else {
        const int16_t choice = chooseremoval();
        // "All" stands after the layer names, so with five layers it is choice 6 and the choices 1
        // to 5 are rows of the table.
        if (choice == nc.dxflayercount + 1) {
            removeall();
        } else if (choice >= 1 && choice <= nc.dxflayercount) {
            // The name is copied because entities hold their layer as text, not as a row number,
            // and are matched by that text.
            const std::string name = nc.dxflayertable[static_cast<std::size_t>(choice)].name;
            for (int i = 1; i <= dwg().NLS; ++i) {
                entityrecord& e = dwg().entities[i];
                if (e.layer != name) continue;
                e.layer.clear();
                e.path = 0;
            }
            // Has to follow the loop: only entities whose layer and path are both empty by now
            // lose their chain links.
            clearlayerlinks();
            redraw();
        }
    }
    core.statusflag = core.cancelflag = 0;
}

void feedrates() {
    for (int guard = 0; guard < 100000; ++guard) {
        core.cancelflag = 0;
        uis.choicereg = 1;
        // Set again on each pass because assignlayers overwrites it with 2 when the user chooses
        // percentages. The value 1 here only selects the feed branch, which then asks for the
        // type.
        cad.layeraction = 1;
        drawallbyfeed();
        assignlayers();
        if (core.cancelflag != 0) break;
    }
    core.cancelflag = 0;
    // drawbyfeed leaves the width of the last band it used, so width 1 is restored before the
    // normal redraw.
    cad.feedlinewidth = 1;
    setlinewidth(1);
    redraw();
}

// The item numbers follow the order of the entries in the popup text of cadlayermenu, so the two
// must be changed together. Any other number does nothing.
void runaction(int16_t item) {
    switch (item) {
        case 1:
            settings.showdxflayers = settings.showdxflayers != 0 ? 0 : 1;
            redraw();
            showlayerlist();
            break;
        case 2:
            cad.layeraction = 0;
            assignlayers();
            break;
        case 3: removelayers(); break;
        case 4: removeall(); break;
        case 5: feedrates(); break;
        case 6:
            cad.layeraction = 3;
            assignlayers();
            break;
        default: break;
    }
}

// ---------------------------------------------------------------- assignment

// The question for more holes of the size of arc n; every selection mark is cleared after it.
void sameholes(int n) {
    const entityrecord& picked = dwg().entities[n];
    const float r = radiusof(picked);
    // The marks are borrowed here to remember the matching arcs between the count and the answer,
    // so older marks have to go first.
    clearselection();
    int16_t found = 0;
    for (int i = 1; i <= dwg().NLS; ++i) {
        if (i == n) continue;
        entityrecord& e = dwg().entities[i];
        if (std::abs(e.kind) != 2) continue;
        // Radii are compared with a margin of 1000 tolerances, because sizes worked out from
        // coordinates seldom agree exactly.
        if (std::fabs(radiusof(e) - r) < 1000 * core.tolerance) {
            e.workmark = 1;
            ++found;
        }
    }
    if (found > 0) {
        // The question shows a diameter in output units: a radius of 5 with a factor of 1 reads as
        // 10.
        core.realreg = 2 * r / outputfactor();
        realtostr(1);
        core.qntext = strsingle(found) + msg(64, 8, " more holes of diameter ") + core.strreg + msg(64, 9, " found. Add to ") + cad.chosenlayer;
        // This question keeps the default button the question before it left.
        qn(8);
        if (core.answerflag != 0 && core.cancelflag == 0) {
            for (int i = 1; i <= dwg().NLS; ++i) {
                if (dwg().entities[i].workmark == 0) continue;
                dwg().entities[i].layer = cad.chosenlayer;
                drawown(i);
            }
        }
    }
    clearselection();
}

void addlayerbypick(int n) {
    entityrecord& e = dwg().entities[n];
    if (!e.layer.empty() && e.layer.find(cad.chosenlayer) != std::string::npos) return;
    bool change = true;
    if (!e.layer.empty()) {
        core.qntext = msg(64, 6, "Change layer ") + e.layer + msg(27, 35, " to ") + cad.chosenlayer;
        uis.defaultanswer = 1;
        qn(8);
        change = core.answerflag != 0 && core.cancelflag == 0;
        // A cancel here only refuses the change for this entity. It is cleared so that it does not
        // count as the end of picking.
        core.cancelflag = 0;
    }
    if (change) {
        e.layer = cad.chosenlayer;
        drawown(n);
    }
    if (std::abs(e.kind) == 2) sameholes(n);
}

void protectbypick(int n) {
    entityrecord& e = dwg().entities[n];
    e.layer = settings.protectlayer;
    const int16_t row = layerrow(settings.protectlayer);
    // The layer is given even when the table has no row of that name; only the drawing in the
    // row's colour is left out then.
    if (row != 0) {
        int16_t pen = cint16(nc.dxflayertable[static_cast<std::size_t>(row)].colour);
        core.tempentity = e;
        plotentitycolour(pen);
    }
}

void feedbypick(int n) {
    // The entity is wiped before its value changes, since the new feed may give it another colour
    // and line width.
    wipe(n);
    if (cad.layeraction == 1) dwg().entities[n].feedrate = cad.layerfeedvalue;
    else dwg().entities[n].percent = cad.layerfeedvalue;
    core.NL = static_cast<int16_t>(n);
    drawbyfeed();
}

// Picks of the kinds in mask until a cancel.
void picks(int16_t mask) {
    for (int guard = 0; guard < 100000; ++guard) {
        if (cad.layeraction != 0) mask = 3;
        core.pickfilter = mask;
        core.pickselect = 0;
        gpoint(3);
        if (core.cancelflag != 0) return;
        const int16_t n = core.pickedentity;
        // A pick that hit no entity in use is ignored and the next one is awaited.
        if (!inuse(n)) continue;
        switch (cad.layeraction) {
            case 1: case 2: feedbypick(n); break;
            case 3: protectbypick(n); break;
            default: addlayerbypick(n); break;
        }
    }
}

// The method popup and its selections until the popup is cancelled.
void methods(int16_t mask) {
    for (int guard = 0; guard < 100000; ++guard) {
        core.qntext = msg(64, 7, "Single/Contour/Window/");
        if (cad.layeraction == 0) {
            uis.strreg2 = cad.chosenlayer;
        } else {
            core.realreg = cad.layerfeedvalue / outputfactor();
            realtostr(0);
            uis.strreg2 = msg(27, 68, "Feedrate") + " " + core.strreg;
        }
        qn(9);
        if (core.cancelflag != 0) return;
        const int16_t method = uis.choicereg;
        // Marks left by the method before would otherwise be worked again by applytomarked.
        clearselection();
        if (method == 1) {
            for (int k = 0; k < 100000; ++k) {
                core.pickfilter = mask;
                core.pickselect = 0;
                gpoint(3);
                if (core.cancelflag != 0) break;
                // No check is needed here, as applyaction ignores a number outside the drawing.
                core.NL = core.pickedentity;
                applyaction();
            }
        } else if (method == 2) {
            cad.cadlayersmode = 1;
            getcontour();
            if (core.cancelflag == 0) applytomarked();
            clearentityflags();
        } else if (method == 3) {
            core.pickfilter = mask;
            getbox();
            if (core.cancelflag == 0) {
                core.pickfilter = mask;
                core.pickselect = 0;
                selectwindow();
                applytomarked();
            }
        }
        // A cancel inside a method ends that method only. With the flag cleared the popup comes
        // back, and a cancel of the popup itself is what leaves this function.
        core.cancelflag = 0;
    }
}

}  // namespace

void clearlayerlinks() {
    for (int i = 1; i <= dwg().NLS; ++i) {
        entityrecord& e = dwg().entities[i];
        // A layer or a path alone is enough to keep the links, so callers clear those fields
        // before they call this.
        if (e.layer.empty() && e.path == 0) e.prev = e.next = 0;
    }
}

void listlayernames() {
    if (nc.dxflayercount <= 0) {
        ui().messagebox(msg(64, 5, "No CAD layers in ") + settings.controlfilename, MB_OK);
        // The flag stays set for the caller to test and clear; qntext is not touched in this case.
        core.statusflag = 1;
        return;
    }
    std::string names;
    // Each name carries its own closing slash, so layers A, B and C give "A/B/C/" and a caller can
    // append further choices directly.
    for (int16_t r = 1; r <= nc.dxflayercount && r <= dxflayercapacity; ++r) names += nc.dxflayertable[static_cast<std::size_t>(r)].name + "/";
    core.qntext = names;
}

void choosecadlayer() {
    // Set before the names are listed, so that an empty table, which skips the popup, ends with 0
    // just as a cancel does.
    uis.choicereg = 0;
    core.statusflag = 0;
    listlayernames();
    if (core.statusflag == 0) {
        core.qntext = msg(64, 4, "Layer%") + core.qntext;
        qn(9);
        if (core.cancelflag == 0 && uis.choicereg >= 1 && uis.choicereg <= nc.dxflayercount)
            cad.chosenlayer = nc.dxflayertable[static_cast<std::size_t>(uis.choicereg)].name;
        else
            uis.choicereg = 0;
    }
    core.statusflag = core.cancelflag = 0;
}

void askfeedtype() {
    core.qntext = msg(64, 10, "Type%Direct Feedrate/Percentage/");
    qn(9);
}

void askfeedvalue() {
    if (cad.layeraction == 1) {
        core.qntext = msg(64, 11, "Enter feedrate ");
        uis.strreg2 = msg(27, 68, "Feedrate");
        core.realreg = cad.layerfeedvalue;
        uis.plainnumber = 1;
        qn(11);
        // A cancel keeps the value from before, which is also the one offered in the question.
        if (core.cancelflag == 0) cad.layerfeedvalue = static_cast<float>(core.realreg);
    } else if (cad.layeraction == 2) {
        core.qntext = "%10/20/30/40/50/60/70/80/90/100/";
        qn(9);
        // The choice number is turned into the percentage: the third entry gives 10 * 3 = 30.
        if (core.cancelflag == 0 && uis.choicereg >= 1 && uis.choicereg <= 10) cad.layerfeedvalue = 10.0f * uis.choicereg;
    }
}

// An entity's own feed rate comes first and hides both path and percentage. Without one the feed
// of its path counts, scaled by the percentage if that is not 0. An entity without a valid path
// gives 0, which drawbyfeed treats as no feed. The sign of the path number is ignored.
float effectivefeed(const entityrecord& e) {
    if (e.feedrate >= core.tolerance) return e.feedrate;
    const int p = std::abs(e.path);
    if (p == 0 || p > dwg().pathcount || !dwg().paths.valid(p)) return 0;
    float feed = dwg().paths[p].pathfeed;
    if (e.percent != 0) feed *= e.percent / 100;
    return feed;
}

void drawbyfeed() {
    const int n = core.NL;
    if (!inuse(n)) return;
    const float feed = effectivefeed(dwg().entities[n]);
    int16_t pen = currentpen();
    if (feed > core.tolerance) {
        const int16_t bands = std::min<int16_t>(nc.feedraterows, feedratecapacity);
        // The loop does not stop at the first match, so the last row below the feed wins and the
        // rows need to rise in feed. With rows at 1000, 2000 and 3000, a feed of 2500 ends on row
        // 2 and gets width 2 * (3 - 2) + 1 = 3; slower rows draw wider.
        for (int16_t b = 1; b <= bands; ++b) {
            const auto& band = nc.feedratetable[static_cast<std::size_t>(b)];
            // In double: a band's own feed rate falls in the band, which single precision
            // loses for the larger feeds.
            if (static_cast<double>(band[0]) - core.tolerance < feed) {
                pen = cint16(band[1]);
                cad.feedlinewidth = static_cast<int16_t>(2 * (bands - b) + 1);
            }
        }
        if (pen == 0) pen = settings.pencolours[3];
    } else {
        pen = settings.pencolours[3];
    }
    setcurrentpen(pen);
    setlinewidth(cad.feedlinewidth);
    core.NL = static_cast<int16_t>(n);
    plotent2();
}

void drawallbyfeed() {
    for (int i = 1; i <= dwg().NLS; ++i) {
        core.NL = static_cast<int16_t>(i);
        drawbyfeed();
    }
}

void applyaction() {
    const int n = core.NL;
    if (!inuse(n)) return;
    entityrecord& e = dwg().entities[n];
    switch (cad.layeraction) {
        case 0:
            e.layer = cad.chosenlayer;
            drawown(n);
            break;
        case 1:
        case 2:
            feedbypick(n);
            break;
        // The protect action does not come through here; picks hands it to protectbypick.
        default: break;
    }
}

// The marks are left in place, and clearing them is up to the caller.
void applytomarked() {
    for (int i = 1; i <= dwg().NLS; ++i) {
        if (dwg().entities[i].workmark == 0) continue;
        core.NL = static_cast<int16_t>(i);
        applyaction();
    }
}

void assignlayers() {
    layercolourson();
    core.cancelflag = 0;
    ui().pumpevents();
    int16_t row = 0;
    switch (cad.layeraction) {
        case 0:
            choosecadlayer();
            if (uis.choicereg == 0) {
                // choosecadlayer returns with the flag cleared, so the cancel is raised again for
                // the caller.
                core.cancelflag = 1;
                return;
            }
            row = uis.choicereg;
            break;
        case 1:
        case 2:
            askfeedtype();
            if (core.cancelflag != 0 || uis.choicereg < 1 || uis.choicereg > 2) return;
            // From here on 1 means a direct feed rate and 2 a percentage, which decides the field
            // that feedbypick writes.
            cad.layeraction = uis.choicereg;
            askfeedvalue();
            if (core.cancelflag != 0) return;
            break;
        default: break;
    }
    if (row != 0) cad.chosenlayerrow = row;
    // The kinds a selection takes and whether the method popup comes first.
    int16_t mask = core.pickfilter;
    bool popup = false;
    if (cad.layeraction == 3) {
        mask = 3;
    } else if (cad.layeraction == 0 && settings.speciallayers != 0) {
        switch (row) {
            case 1: mask = 9; break;
            case 2: mask = 3, popup = true; break;
            case 3: mask = 8; break;
            default: mask = 0; break;  // later rows: picks of any kind
        }
    } else {
        // The feed actions take the class of the last layer given, as Add layers left it.
        const std::size_t r = static_cast<std::size_t>(cad.chosenlayerrow);
        int process = 0;
        if (cad.chosenlayerrow >= 1 && cad.chosenlayerrow <= nc.dxflayercount) process = cint16(nc.dxflayertable[r].process);
        const int16_t cls = processrowclass(process, -1);
        switch (cls) {
            case 0: case 4: mask = 4; break;
            case 1: popup = true; break;
            case 2: mask = 3, popup = true; break;
            case 3: mask = 8; break;
            case 8: mask = 2; break;
            default: mask = 0; break;
        }
        // A feed rate goes to lines and arcs, through the method popup, whatever the layer.
        if (cad.layeraction != 0) mask = 3, popup = true;
    }
    if (popup) {
        clearselection();
        methods(mask);
    } else {
        picks(mask);
    }
    if (cad.layeraction == 1 || cad.layeraction == 2) {
        // The cancel that closed the method popup is used up here. A cancel of the question below
        // is the one that reaches feedrates and ends its loop.
        core.cancelflag = 0;
        askfeedvalue();
    }
    uis.strreg2.clear();
    clearselection();
}

void cadlayermenu() {
    int16_t item = core.pendingitem;
    clearlayerlinks();
    // Item 1 switches the layer colours over by itself. Turning them on first would make it turn
    // them off again.
    if (item != 1) {
        settings.showdxflayers = 1;
        redraw();
    }
    for (int guard = 0; guard < 100000; ++guard) {
        runaction(item);
        // Runs after every action, also one the user cancelled, before the next popup opens.
        saveundo();
        core.qntext = msg(64, 1, "CAD Layers%Show /Add layers/Remove Layers/Remove All/Feedrate/Protect entity/");
        qn(9);
        if (core.cancelflag != 0 || uis.choicereg < 1 || uis.choicereg > 6) break;
        item = uis.choicereg;
        clearlayerlinks();
    }
    // The cancel that closed the menu must not reach the code that called it, and the pick filter
    // goes back to 0 for later picks.
    core.statusflag = core.cancelflag = 0;
    core.pickfilter = 0;
}

}  // namespace cnc
