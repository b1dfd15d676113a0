// The nest main loop: the wait for the next command pair, the drawing window's own commands
// (pick, move and turn drags, Delete, double click, pan, F8), the dispatch of the menus and the
// way out of nesting. The loop leaves nesting too when nobody is left to give a command, so a
// headless run whose script is used up ends.
#include "nesting/engine/enginesettings.h"
#include "nesting/loop/mainloop.h"

#include <cmath>

#include "config/statefiles.h"
#include "graphics/gioroutines.h"
#include "graphics/plotfile.h"
#include "graphics/view.h"
#include "nctools/ncprogram.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/files/cutlist.h"
#include "nesting/shell/mainwindow.h"
#include "nesting/engine/enginehooks.h"
#include "nesting/plates/nestedit.h"
#include "nesting/files/nestfiles.h"
#include "nesting/engine/nestfit.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/shell/nestmenus.h"
#include "nesting/engine/nestmove.h"
#include "nesting/engine/nestrun.h"
#include "nesting/engine/trial.h"
#include "nesting/shell/neststartup.h"
#include "nesting/shell/nesttoolbar.h"
#include "nesting/view/nestview.h"
#include "nesting/plates/platestore.h"
#include "nesting/plates/trimline.h"
#include "nesting/bridges/gasaxe.h"
#include "nesting/loop/nestcommands.h"
#include "nesting/bridges/nestbridges.h"
#include "nesting/parts/partstore.h"
#include "paths/pathsettings.h"
#include "platform/clock.h"
#include "platform/idle.h"
#include "platform/canvas.h"
#include "config/settings.h"
#include "platform/ui.h"
#include "ui/corehooks.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/numbers.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "nesting/loop/loopstate.h"
#include "nesting/plates/platesstate.h"
#include "nesting/shell/shellstate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr float mindrag = 0.01f;  // |dx| + |dy| below this moves nothing, mm

bool mainloopplacementcurrent() {
    const int k = nest.curnest.curpart;
    return k >= 1 && k <= core.nestarrays.nplaced;
}

bool reducedpart(int p) {
    const auto& r = nest.parttable.boundary;
    return p >= 1 && static_cast<std::size_t>(p) < r.size() && r[static_cast<std::size_t>(p)] != 0;
}

// Collision check of the trial part against everything but its own placement; the program-wide
// collision flag is the answer.
void markcollisions() {
    nest.dragcollision = checkintersas({.collisionmode = 2, .quiet = true}).fits ? 0 : 1;
}

// Labels are switched off while a part is dragged; the commit switches on exactly those.
void labelsoff() {
    if (nest.partnumberlabels != 0) nestloop.draglabelsoff |= 1, nest.partnumberlabels = 0;
    if (nest.partnamelabels != 0) nestloop.draglabelsoff |= 2, nest.partnamelabels = 0;
}
void labelsback() {
    if (nestloop.draglabelsoff & 1) nest.partnumberlabels = 1;
    if (nestloop.draglabelsoff & 2) nest.partnamelabels = 1;
    nestloop.draglabelsoff = 0;
}

void rebuildbridges() {
    if (nest.bridgelist.count > 0) makebridges();
}

// The placement's new position into its record and its entities.
void placedrag() {
    drawnestedpart();
    if (!reducedpart(core.nestarrays.partno[nest.curnest.curpart])) markcollisions();
    settleplacement();
}

// The yes/no question asked before leaving with parts on the plate.
bool exitconfirmed() {
    if (core.nestarrays.nplaced <= 0) return true;
    uis.defaultanswer = 0;
    core.qntext = msg(92, 37, "Exit nesting");
    qn(8);
    return core.cancelflag == 0 && core.answerflag == 1;
}

void leavenesting() {
    nc.ncoutputactive = 0;
    gio(18);
    core.nestarrays.nplaced = 0;
    nest.curnest.curpart = 0;
    nest.outlinecount = 0;
    nest.nlistrows = 0;
    nest.loadplatename.clear();
    neststor(6, 0);
    unloadmainmenu();
    gfx.PLOTAREA.nestlabel.visible = false;
    gfx.nestplot = 0;
    toolbaroff();
    writehandover();
    // The plates were numbered when they were output; counting them again here would leave a
    // gap in the nest numbers after every output.
    const int16_t plates = nest.nplates;
    nest.nplates = 0;
    writenestdat();
    nest.nplates = plates;
    core.nestmode = 0;
}

// Hand-over at entry: a cut list named by another program is opened and nested at once.
bool handedcutlist() {
    if (nctools.chainmode == 0) return false;
    core.filenamereg = nest.partfilereg;
    checkfile();
    if (core.answerflag != 1 || core.filenamereg.find(".LST") == std::string::npos) return false;
    core.strreg = core.filenamereg;
    nest.cutlistname = core.strreg;
    opencutlist();
    return true;
}

// One pass of event processing; false when nobody is left to give a command.
bool pumpevents() {
    if (ui().closerequested()) {
        // The close box asks for File Cut List > Exit, which may still be refused.
        ui().cancelclose();
        core.cancelflag = 0;
        nestshell.mainmenu.queryunload(0);
        return true;
    }
    if (runidlecommands()) return true;
    if (!ui().attended()) return false;
    const InputEvent e = ui().waitinput();
    if (ui().inputhandler()) ui().inputhandler()(e);
    return true;
}

void pan() {
    plotareaform& w = gfx.PLOTAREA;
    if (w.persistentredraw) {
        gfx.pancx = core.viewcentre.x;
        gfx.pancy = core.viewcentre.y;
        w.persistentredraw = false;
    }
    core.viewcentre.x = gfx.pancx - gfx.dragdx;
    core.viewcentre.y = gfx.pancy - gfx.dragdy;
    dsplay(5);
    w.persistentredraw = true;
    redrawnest();
    w.persistentredraw = false;
}

enum class after { wait, dispatch };

// The drawing window's own pairs; `wait` goes back to the inner pass.
after pseudomenu(int16_t menu) {
    const int placed = core.nestarrays.nplaced;
    switch (menu) {
    case 17:
        if (uis.printerrequest != 0) {
            selectprinter();
            if (core.cancelflag != 0) return after::wait;
            uis.printerrequest = 0;
        }
        redrawnest();
        return after::wait;
    case 18:
        if (placed > 0) {
            // The drawing window leaves the button-down point in the extents' first corner.
            nestloop.pickpoint = {core.extents[0], core.extents[1]};
            selectpartatpoint();
            if (nestloop.pickflag != 0 && !reducedpart(core.nestarrays.partno[nest.curnest.curpart])) showpartcollisions();
        }
        return after::wait;
    case 19:
        movedragstep();
        return after::wait;
    case 20:
        turndragstep();
        return after::wait;
    case 21:
        deleteplacement();
        return after::dispatch;
    case 22:
        if (placed > 0 && nest.curnest.nestfrozen == 0 && nest.curnest.curpart <= placed) positiondialog();
        return after::dispatch;
    case 23:
        pan();
        return after::dispatch;
    default:
        gfx.leftdrag = gfx.rightdrag = 0;
        return after::dispatch;
    }
}

void runmenu(int16_t menu) {
    switch (menu) {
    case 1: filecutlistcommand(); break;
    case 2: nestscommand(); break;
    case 3: nestingcommand(); break;
    case 4: interactivecommand(); break;
    case 5: viewcommand(); break;
    case 6: outputcommand(); break;
    case 7: utilitiescommand(); break;
    default: break;  // 8 and 9 carry no command; 21 to 23 were done before the dispatch
    }
}

// Dispatch and after-command steps of the pair in pendingmenu; false when nesting ends.
bool dispatch() {
    nest.mainidle = 0;
    nestloop.dispatchedmenu = core.pendingmenu;
    menudisable();
    if (nestloop.dispatchedmenu > 1) showpartslistwindow(false);
    bool run = true;
    if (nestloop.dispatchedmenu == 1 && core.pendingitem == nest.exititem) {
        if (core.nestarrays.nplaced > 0) {
            if (!exitconfirmed()) run = false;
            else return false;
        } else {
            return false;
        }
    }
    if (run) {
        runmenu(nestloop.dispatchedmenu);
    }
    nestloop.dispatchedmenu = 0;
    core.pendingitem = 0;
    menuenable();
    setplatemenu();
    return true;
}

}  // namespace

void mainloop() {
    initnestscreen();
    nestrun(0);
    checkchain();
    if (handedcutlist()) {
        core.pendingitem = 2;
        core.pendingmenu = 3;
        nest.mainidle = 0;
        nestloop.dispatchedmenu = 3;
        nestingcommand();
        nestloop.dispatchedmenu = 0;
        core.pendingitem = 0;
        menuenable();
        setplatemenu();
    }
    for (;;) {
        // Outer pass.
        core.statusflag = 0;
        core.cancelflag = 0;
        uis.defaultanswer = eng.partcount == 0 ? 1 : 7;
        uis.strreg2.clear();
        bool given = true;
        for (;;) {
            // Inner pass: a pair posted while a command ran is dropped here.
            core.cancelflag = 0;
            nest.mainidle = 1;
            core.pendingmenu = 0;
            gfx.clickflag = 0;
            if (gfx.leftdrag == 0 && gfx.rightdrag == 0) {
                if (nestloop.movestarted == 1) commitmove();
                if (nestloop.movestarted == 1 || gfx.dragdx != 0 || gfx.dragdy != 0) {
                    gfx.dragdx = gfx.dragdy = 0;
                    gfx.dragangle = 0;
                    gfx.PLOTAREA.persistentredraw = true;
                }
                nestloop.movestarted = 0;
                if (nestloop.turnstarted == 1) {
                    committurn();
                    nestloop.turnstartangle = eng.anglenest;
                    nestloop.turnstarted = 0;
                }
            }
            uis.printerrequest = 0;
            // No sleep while a button is held: drag events are served at once.
            if (gfx.leftdrag == 0 && gfx.rightdrag == 0) clock().sleepseconds(0.001);
            if (!pumpevents()) {
                given = false;
                break;
            }
            if (core.pendingmenu == 0) continue;
            if (pseudomenu(core.pendingmenu) == after::wait) continue;
            break;
        }
        if (!given) break;
        if (!dispatch()) break;
    }
    nest.mainidle = 0;
    leavenesting();
}

// ---------------------------------------------------------------- drags

void movedragstep() {
    if (nestloop.pickflag == 0) return;
    lockedpartcheck(1);
    if (core.answerflag == 1) return;
    if (std::fabs(gfx.dragdx) + std::fabs(gfx.dragdy) < mindrag) return;
    if (!mainloopplacementcurrent()) return;
    const int k = nest.curnest.curpart;
    nestplacementarrays& a = core.nestarrays;
    const bool first = gfx.leftdrag == 2 && nestloop.movestarted == 0;
    if (first) {
        nestloop.dragsaved = {a.placex[k], a.placey[k], a.angle[k]};
        nestloop.lastfree = nestloop.dragsaved;
        if (platesroom.parteditflag != 0) {
            refreshmovedpart();
            highlightpart();
        }
        drawnestextras();
        nestloop.movestarted = 1;
    }
    if (a.nplaced > 0) labelsoff();
    if (platesroom.parteditflag != 1) return;
    if (gfx.PLOTAREA.persistentredraw) {
        getnestedpart();
        highlightnestedpart();
        nestloop.dragsaved = {a.placex[k], a.placey[k], a.angle[k]};
        gfx.PLOTAREA.persistentredraw = false;
    }
    // Placement k is the current one: its part is the current part from here.
    getnestedpart();
    movetrial(nestloop.dragsaved[0] + gfx.dragdx, nestloop.dragsaved[1] + gfx.dragdy);
    drawtrialpart();
    if (settings.collisioncheck != 0) {
        if (nest.dragcollision != 0) {
            movetrial(nestloop.lastfree[0], nestloop.lastfree[1]);
            drawtrialpart();
        } else {
            nestloop.lastfree[0] = eng.xcd, nestloop.lastfree[1] = eng.ycd;
        }
    }
}

void turndragstep() {
    if (nestloop.pickflag == 0) return;
    lockedpartcheck(1);
    if (core.answerflag == 1) return;
    if (!mainloopplacementcurrent()) return;
    const int k = nest.curnest.curpart;
    nestplacementarrays& a = core.nestarrays;
    if (gfx.rightdrag == 2 && nestloop.turnstarted == 0) {
        nestloop.keptparteditflag = platesroom.parteditflag;
        if (platesroom.parteditflag == 0) platesroom.parteditflag = 1;
        gfx.PLOTAREA.persistentredraw = true;
        refreshmovedpart();
        highlightpart();
        drawnestextras();
        if (nest.bridgelist.count > 0) {
            platesroom.eraseflag = 1;
            makebridges();
            platesroom.eraseflag = 0;
        }
        nestloop.turnstartangle = a.angle[k];
        nestloop.lastfree[2] = a.angle[k];
        nestloop.turnstarted = 1;
    }
    if (a.nplaced > 0) labelsoff();
    float turn = gfx.dragangle * nest.degtorad;
    if (a.flip[k] != 0) turn = -turn;
    if (platesroom.parteditflag != 1) return;
    if (gfx.PLOTAREA.persistentredraw) {
        getnestedpart();
        highlightnestedpart();
        gfx.PLOTAREA.persistentredraw = false;
    }
    getnestedpart();
    turntrial(a.angle[k] + turn);
    // The placement follows the turn so that each event adds only its own increment.
    a.angle[k] = eng.anglenest;
    drawtrialpart();
    if (settings.collisioncheck != 0) {
        if (nest.dragcollision != 0) {
            turntrial(nestloop.lastfree[2]);
            a.angle[k] = eng.anglenest;
            drawtrialpart();
        } else {
            nestloop.lastfree[2] = eng.anglenest;
        }
    }
}

void commitmove() {
    labelsback();
    gfx.PLOTAREA.persistentredraw = true;
    if (!mainloopplacementcurrent()) return;
    placedrag();
    shownestinfo();
    if (platesroom.parteditflag != 0) highlightpart();
    refreshnestextras();
    labelnestedpart();
    saveoops();
    redrawnestview();
    rebuildbridges();
}

void committurn() {
    labelsback();
    platesroom.parteditflag = nestloop.keptparteditflag;
    gfx.PLOTAREA.persistentredraw = true;
    if (!mainloopplacementcurrent()) return;
    placedrag();
    highlightpart();
    rebuildbridges();
    labelnestedpart();
    shownestinfo();
    refreshnestextras();
    saveoops();
    redrawnestview();
}

void drawtrialpart() {
    if (!mainloopplacementcurrent()) return;
    if (!gfx.PLOTAREA.persistentredraw) drawingcanvas().refresh();
    drawnestedpart();
    if (!reducedpart(core.nestarrays.partno[nest.curnest.curpart])) markcollisions();
    else nest.dragcollision = 0;
}

// ---------------------------------------------------------------- shared commands

void deleteplacement() {
    if (!mainloopplacementcurrent()) return;
    const bool hadbridges = nest.bridgelist.count > 0;
    nestplacementarrays& a = core.nestarrays;
    const int16_t n = a.seqno[nest.curnest.curpart];
    const bool last = n == a.nplaced;
    if (last) refreshmovedpart();
    else if (nest.partnumberlabels != 0) redrawsequencelabels();
    drawnestextras();
    deletenestedpart(0);
    if (a.nplaced > 0) {
        const int16_t want = n - 1 < 1 ? 1 : n - 1;
        int16_t found = 0;
        for (int k = 1; k <= a.nplaced && found == 0; ++k)
            if (a.seqno[k] == want) found = static_cast<int16_t>(k);
        nest.curnest.curpart = found != 0 ? found : a.nplaced;
        getnestedpart();
        highlightpart();
        calctrimline();
        trimplate();
        if (pth.axecount > 0) addaxetonc();
        rebuildbridges();
        if (nctools.showpath != 0) showpathsequence();
        shownestinfo();
        if (!last) labelnestedparts();
        nest.platefullflag = 0;
    } else {
        nest.curnest.curpart = 0;
    }
    drawplate();
    if (nest.curnest.ntorches > 1) redrawnestview();
    if (hadbridges) {
        gfx.PLOTAREA.persistentredraw = true;
        redrawnest();
        gfx.PLOTAREA.persistentredraw = false;
    }
    saveoops();
}

void quarterturn() {
    if (!mainloopplacementcurrent()) return;
    trimplate();
    if (pth.axecount > 0) addaxetonc();
    rebuildbridges();
    highlightpart();
    drawnestextras();
    getnestedpart();
    highlightnestedpart();
    drawplate();
    turntrial(eng.anglenest - 1.5707964f);
    drawnestedpart();
    settleplacement();
    highlightpart();
}

void unfreezeandredraw() {
    unfreezeall();
    refreshnestview();
}

void setpierce() {
    const int16_t kept = pth.entrytype;
    pth.entrytype = 0;
    pathsettingsmenu(0);
    pth.entrytype = kept;
}

// The engine's calls into the loop's upkeep of the plate, its labels, sequence and view.
void connectloophooks() {
    enginehooks& h = enghooks();
    h.drawnestextras = [] { drawnestextras(); };
    h.partbox = [] { getpartbox(); };
    h.labelplacement = [] { labelnestedpart(); };
    h.refreshmovedpart = [] { refreshmovedpart(); };
    h.redrawnestview = [] { redrawnestview(); };
    h.highlightpart = [] { highlightpart(); };
    h.selectplate = [] { selectplate(); };
    h.indexsequence = [] { indexsequence(); };
    h.refreshnestview = [] { refreshnestview(); };
    h.redrawnest = [] { redrawnest(); };
    h.setplatewindow = [] { setplatewindow(); };
    h.loadplate = [] { loadplate(); };
}

}  // namespace cnc
