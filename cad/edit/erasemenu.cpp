// The Entity Erase menu: entities chosen by pick, kind, window, contour, part, layer or as the
// last one get the erase mark and are removed together; the clean-up items, the plate data and
// the undo ring. Most items start over with the same kind of selection until a prompt is
// cancelled.
#include <cstdint>
#include <string>

#include "cad/edit/blocks.h"
#include "cad/shell/cadmenus.h"
#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/edit/cleanup.h"
#include "cad/edit/erasemenu.h"
#include "cad/shell/layerchoice.h"
#include "cad/edit/selectwindow.h"
#include "cad/shell/trim.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/numbers.h"
#include "core/pointinput.h"
#include "exchange/exchangestate.h"
#include "graphics/plotent.h"
#include "graphics/plotfile.h"
#include "graphics/screen.h"
#include "graphics/view.h"
#include "nc/ncstate.h"
#include "nesting/nesting.h"
#include "nesting/neststate.h"
#include "nesting/parts/partstore.h"
#include "paths/pathparts.h"
#include "paths/pathsstate.h"
#include "paths/tidy.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "ui/uistate.h"

namespace cnc {

void clearplatedata() {
    nest.curnest.platelength = 0;
    nest.curnest.platewidth = 0;
    nest.torchpitchx = 0;
    nest.torchpitchy = 0;
    nest.curnest.ntorches = 1;
    nest.irregular = 0;
    nest.curnest.platename.clear();
    nest.plategiven = 0;
    exch.pipeoutput = 0;
    nc.pipediameter = 0;
}

namespace {

drawingrecord& erasemenudwg() { return core.DWG1; }

int16_t markedcount() {
    int16_t n = 0;
    for (int i = 1; i <= erasemenudwg().NLS; ++i)
        if (erasemenudwg().entities[i].erasemark != 0) ++n;
    return n;
}

void highlight(int i) {
    int16_t pen = 9;
    core.tempentity = erasemenudwg().entities[i];
    plotentitycolour(pen);
}

void highlightmarked() {
    for (int i = 1; i <= erasemenudwg().NLS; ++i)
        if (erasemenudwg().entities[i].erasemark != 0) highlight(i);
}

// Free entities lose their chain links: a contour trace links what it walks.
void unlinkfree() {
    for (int i = 1; i <= erasemenudwg().NLS; ++i) {
        entityrecord& e = erasemenudwg().entities[i];
        if (e.block == 0 && e.path == 0) e.prev = e.next = 0;
    }
}

// Selection marks of the last walk become erase marks.
void marksfromselection() {
    clearerasemarks();
    for (int i = 1; i <= erasemenudwg().NLS; ++i)
        if (erasemenudwg().entities[i].workmark != 0) erasemenudwg().entities[i].erasemark = 1;
}

bool anypathed() {
    for (int i = 1; i <= erasemenudwg().NLS; ++i) {
        const entityrecord& e = erasemenudwg().entities[i];
        if (e.erasemark != 0 && e.path != 0) return true;
    }
    return false;
}

void warn(int16_t item, const char* english) {
    core.qntext = msg(33, item, english);
    qn(7);
}

void eraseandreport() {
    // The count said is what went: a selection holding block entities is refused whole.
    const int16_t before = erasemenudwg().NLS;
    core.quieterase = 1;
    erasemarked();
    const int16_t count = static_cast<int16_t>(before - erasemenudwg().NLS);
    if (pth.quietflag == 0) {
        core.qntext = strsingle(count) + msg(33, 6, " erased");
        qn(5);
        waitsecs(0.2f);
    }
    saveundo();
}

constexpr int16_t pickmasks[] = {0, 15, 1, 2, 4, 8};
constexpr int16_t windowmasks[] = {0, 15, 1, 2, 4, 8, 15};

struct windowchoice {
    int16_t kind = 1;  // 1 All .. 6 By Layer
    int16_t side = 1;  // 1 inside, 2 outside
};

enum class erasemenuoutcome { again, end, erase };

// Picks until a cancel; each pick marks its entity.
erasemenuoutcome erasemenupicks(int16_t item) {
    for (;;) {
        uis.strreg2 = msg(33, 1, "Select entities");
        core.pickfilter = pickmasks[item];
        core.pickselect = 1;
        gpoint(3);
        if (core.cancelflag != 0) break;
        if (core.pickedentity >= 1 && core.pickedentity <= erasemenudwg().NLS) erasemenudwg().entities[core.pickedentity].erasemark = 1;
        highlightmarked();
    }
    uis.strreg2.clear();
    if (markedcount() == 0) return erasemenuoutcome::end;
    core.cancelflag = 0;
    return erasemenuoutcome::erase;
}

bool askwindow(windowchoice& w) {
    cad.picklayeron = 0;
    core.qntext = msg(33, 2, "Window erase%All/Lines/Arcs/Points/Text/By Layer/");
    uis.defaultanswer = w.kind;
    qn(9);
    if (core.cancelflag != 0 || uis.choicereg < 1 || uis.choicereg > 6) return false;
    w.kind = uis.choicereg;
    core.qntext = msg(33, 3, "Inside%Inside window/Outside window/");
    uis.defaultanswer = 1;
    qn(9);
    if (core.cancelflag != 0 || uis.choicereg < 1 || uis.choicereg > 2) return false;
    w.side = uis.choicereg;
    cad.pickoutside = static_cast<int16_t>(w.side - 1);
    return true;
}

erasemenuoutcome windowselection(const windowchoice& w) {
    const int16_t mask = windowmasks[w.kind];
    if (w.kind == 6) {
        picklayerfilter();
        if (core.cancelflag != 0) return erasemenuoutcome::end;
    }
    clearerasemarks();
    core.pickfilter = mask;
    getbox();
    if (core.cancelflag != 0) return erasemenuoutcome::end;
    if (core.statusflag != 0) {
        core.statusflag = 0;
        return erasemenuoutcome::again;
    }
    core.pickfilter = mask;
    core.pickselect = 0;
    selectwindow();
    for (int i = 1; i <= erasemenudwg().NLS; ++i)
        if (erasemenudwg().entities[i].workmark != 0) erasemenudwg().entities[i].erasemark = 1;
    if (anypathed()) {
        warn(4, "Pathed entities");
        clearerasemarks();
        return erasemenuoutcome::end;
    }
    return markedcount() == 0 ? erasemenuoutcome::end : erasemenuoutcome::erase;
}

erasemenuoutcome bylayer() {
    if (cad.picklayeron == 0) return erasemenuoutcome::end;
    if (core.cancelflag != 0) {
        core.cancelflag = 0;
        return erasemenuoutcome::end;
    }
    int16_t count = 0;
    for (int i = 1; i <= erasemenudwg().NLS; ++i) {
        entityrecord& e = erasemenudwg().entities[i];
        if (e.layer != cad.picklayer) continue;
        e.erasemark = 1;
        ++count;
        if (e.path != 0) {
            warn(5, "Pathed entity");
            clearerasemarks();
            return erasemenuoutcome::end;
        }
        highlight(i);
    }
    if (count == 0) {
        clearerasemarks();
        return erasemenuoutcome::end;
    }
    return erasemenuoutcome::erase;
}

void tidyandorphans() {
    saveundo();
    tidydrawing();
    core.quieterase = 0;
    erasemarked();
    plotfile();
    core.qntext = msg(33, 7, "Check for orphans");
    qn(8);
    if (core.answerflag != 0 && core.cancelflag == 0) eraseorphans();
    core.cancelflag = 0;
}

// Step 4 onwards for one item; false ends the command.
bool runitem(int16_t item, windowchoice& w) {
    clearerasemarks();
    // Only the picks mark as they find; the tracer and the part selection set selection marks,
    // and the window selection passes over entities that already carry an erase mark.
    core.pickselect = item >= 1 && item <= 5 ? 1 : 0;
    switch (item) {
        case 1: case 2: case 3: case 4: case 5: core.pickfilter = pickmasks[item]; break;
        case 6: break;
        case 7:
            getcontour();
            clearerasemarks();
            if (core.cancelflag == 0) marksfromselection();
            unlinkfree();
            break;
        case 8: markduplicates(); break;
        case 9: tidyandorphans(); break;
        case 10: cadclean(); break;
        case 11:
            // The item is named for the leads: without the switch only the layers would go.
            pth.leadremoveflag = 1;
            removecuttinglayers();
            break;
        case 12:
            if (erasemenudwg().NLS > 0) erasemenudwg().entities[erasemenudwg().NLS].erasemark = 1;
            break;
        case 13: erasepart(); break;
        case 15: undochange(); return false;
        case 16: redochange(); return false;
        case 17:
            core.pickfilter = 15;
            picklayerfilter();
            break;
        default: return false;
    }
    if (core.cancelflag != 0 && item != 17) {
        clearerasemarks();
        return false;
    }
    erasemenuoutcome next = erasemenuoutcome::erase;
    if (item >= 1 && item <= 5) {
        next = erasemenupicks(item);
    } else if (item == 6) {
        // The two popups, then box selections with them until one is cancelled or refused.
        for (;;) {
            if (!askwindow(w)) return false;
            next = windowselection(w);
            if (next != erasemenuoutcome::again) break;
        }
        while (next == erasemenuoutcome::erase) {
            eraseandreport();
            plotfile();
            entitynum();
            next = windowselection(w);
            if (next == erasemenuoutcome::again) {
                if (!askwindow(w)) return false;
                next = windowselection(w);
            }
        }
        return false;
    } else if (item == 17) {
        next = bylayer();
    } else if (markedcount() == 0 && item != 9 && item != 10 && item != 11) {
        // Nothing found to erase; the clean-up items still redraw.
        next = erasemenuoutcome::end;
    }
    if (next != erasemenuoutcome::erase) {
        clearerasemarks();
        return false;
    }
    eraseandreport();
    plotfile();
    if (item >= 8 && item <= 12) return false;
    core.cancelflag = 0;
    return true;
}

}  // namespace

void erasepart() {
    selectpart();
    if (core.cancelflag == 0 && core.statusflag == 0) marksfromselection();
    else clearerasemarks();
}

void erasemenu() {
    const int16_t item = core.pendingitem;
    menudisable();
    cad.pickoutside = 0;
    if (item == 14) {
        clearplatedata();
        saveundo();
        dsplay(3);
        plotfile();
        allmenuenable();
        return;
    }
    uis.menumask = std::string(7, ' ');
    windowchoice w;
    // Each pass waits for the user; the drawing empties or a prompt is cancelled in the end.
    while (erasemenudwg().NLS > 0 || item == 15 || item == 16 || item == 17) {
        if (!runitem(item, w)) break;
    }
    clearerasemarks();
    cad.picklayeron = 0;
    core.pickfilter = 0;
    core.pickselect = 0;
    cad.pickoutside = 0;
    core.statusflag = 0;
    core.cancelflag = 0;
    entitynum();
    allmenuenable();
}

}  // namespace cnc
