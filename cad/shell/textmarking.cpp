// Text Marking: one call runs the chosen item and offers the five items again until the popup
// is cancelled.
#include <string>

#include "cad/shell/cadmenus.h"
#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/shell/linecommand.h"
#include "cad/edit/selectwindow.h"
#include "cad/shell/textmarking.h"
#include "core/addentity.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/intersect.h"
#include "core/pointinput.h"
#include "exchange/dxf.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotent.h"
#include "graphics/plotfile.h"
#include "nesting/nesting.h"
#include "paths/pathjoints.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// replotentity takes its entity number from core.indexreg, so each call overwrites that register.
void draw(int16_t n) {
    core.indexreg = n;
    replotentity();
}

// Draws the entity in the background pen, which takes it off the screen.
void wipe(int16_t n) {
    if (!entityinuse(n)) return;
    const int16_t kept = gfx.highlightmode;
    gfx.highlightmode = 1;
    draw(n);
    gfx.highlightmode = kept;
}

// With text, core.pickedentity is the number of a kind 3 entity; with window, the caller reads the
// rectangle from core.extents.
enum class picked { text, window, cancelled };

// A text picked for Edit, Move, Copy or Delete; only Edit takes a window on empty space.
picked picktext(bool window) {
    // Bounded by the user: every pass waits for a click.
    for (;;) {
        core.pickfilter = 8;
        pickentity();
        core.pickfilter = 0;
        if (core.cancelflag != 0) return picked::cancelled;
        const int16_t n = core.pickedentity;
        // A number outside the table counts as no pick and the click is asked for again.
        if (n > core.DWG1.NLS || n < 0) continue;
        if (n == 0) {
            if (!window) continue;
            gfx.rubberkind = 3;
            gio(9);
            core.giocode = 0;
            if (core.cancelflag != 0) return picked::cancelled;
            return picked::window;
        }
        if (core.DWG1.entities[n].kind == 3) return picked::text;
        core.qntext = msg(72, 23, "Not text entity");
        qn(7);
        // Cleared so that the answer to the message cannot end the picking; the loop goes on to
        // the next click.
        core.cancelflag = 0;
    }
}

// A point with the prompt of the message, asked again while the input fails; false when cancelled.
bool askpoint(int16_t group, int16_t item, const char* english) { return askpointagain(msg(group, item, english)); }

// The new text on the layer given; false when the table is full.
bool storetext(vector2 at, const std::string& layer) {
    // The caller sets core.enttext, core.textangle and core.textheight beforehand. The new entity
    // is the last one, at core.DWG1.NLS, where its layer is then written.
    core.penpos = at;
    addtextentity();
    if (core.statusflag != 0) return false;
    core.DWG1.entities[core.DWG1.NLS].layer = layer;
    setpencolour();
    draw(core.DWG1.NLS);
    return true;
}

void addtexts() {
    for (;;) {
        if (!askpoint(72, 20, "Text control point")) break;
        // Held here because the prompts below share the core registers; storetext puts it back
        // into penpos.
        const vector2 at = core.penpos;
        core.qntext = msg(27, 5, "Text");
        qn(10);
        if (core.cancelflag != 0) break;
        core.enttext = core.qntext;
        uis.strreg2 = msg(72, 21, "Text angle");
        getangle();
        if (core.cancelflag != 0) break;
        core.textangle = core.angleresult;
        // The last height is offered again for the next text; one below the tolerance, such as 0,
        // is replaced by 30 first.
        if (core.textheight < core.tolerance) core.textheight = 30;
        // A text needs a height: one below the tolerance is asked again.
        bool cancelled = false;
        for (;;) {
            // Reloaded on each pass: with 30 offered and 0 entered, 0 is refused and 30 is offered
            // again.
            core.realreg = core.textheight;
            core.qntext = msg(72, 22, "Text height");
            qn(11);
            if (core.cancelflag != 0) {
                cancelled = true;
                break;
            }
            if (core.realreg >= core.tolerance) break;
        }
        if (cancelled) break;
        core.textheight = static_cast<float>(core.realreg);
        // A failed store ends the adding, but the texts placed before it stay, each with its own
        // undo step.
        if (!storetext(at, core.newlayer)) break;
        saveundo();
    }
    core.cancelflag = 0;
    core.statusflag = 0;
}

void edittexts() {
    const picked p = picktext(true);
    if (p != picked::cancelled && core.statusflag == 0) {
        if (p == picked::text) {
            edittext();
        } else {
            // The rectangle picktext left in core.extents becomes the selection window; the form
            // opens only if the selection counted something.
            for (int k = 0; k < 4; ++k) cad.pickwindow[k] = core.extents[k];
            core.pickselect = 0;
            core.pickfilter = 8;
            selectwindow();
            if (cad.pickcount > 0) edittextwindow();
        }
        saveundo();
    }
    core.cancelflag = 0;
    core.statusflag = 0;
}

void movetexts() {
    while (picktext(false) == picked::text) {
        const int16_t n = core.pickedentity;
        if (!askpoint(72, 24, "New point")) {
            // Cancelling the new point drops only this move and another text can be picked;
            // cancelling the pick itself ends the loop.
            core.cancelflag = 0;
            continue;
        }
        const vector2 to = core.penpos;
        // The wipe must come before the new coordinates are stored, since it draws the text where
        // the table says it is.
        wipe(n);
        core.DWG1.entities[n].x1 = to.x;
        core.DWG1.entities[n].y1 = to.y;
        draw(n);
        saveundo();
    }
    core.cancelflag = 0;
}

void copytexts() {
    while (picktext(false) == picked::text) {
        const int16_t n = core.pickedentity;
        bool full = false;
        // One picked text can be placed many times: three points give three copies and three undo
        // steps. Cancelling the point returns to picking another text.
        while (askpoint(72, 24, "New point")) {
            const entityrecord& e = core.DWG1.entities[n];
            // For a text, xc holds the angle and yc the height. The registers are filled again for
            // each copy because drawing the previous one may have changed them.
            core.enttext = e.text;
            core.textangle = e.xc;
            core.textheight = e.yc;
            const std::string layer = e.layer;
            if (!storetext(core.penpos, layer)) {
                // Tells a failed store from a cancelled point, so that both loops end.
                full = true;
                break;
            }
            saveundo();
        }
        core.cancelflag = 0;
        if (full) break;
    }
    core.cancelflag = 0;
    core.statusflag = 0;
}

void deletetexts() {
    // Marks left from earlier work would otherwise be erased along with the texts picked here.
    clearerasemarks();
    int marked = 0;
    while (picktext(false) == picked::text) {
        // The text leaves the screen at once but stays in the table until picking ends, so entity
        // numbers hold during the loop. Marking one twice does no harm, as the count is only
        // compared with zero.
        wipe(core.pickedentity);
        core.DWG1.entities[core.pickedentity].erasemark = 1;
        ++marked;
    }
    core.cancelflag = 0;
    if (marked > 0) {
        core.quieterase = 1;
        erasemarked();
    }
    core.cancelflag = 0;
    saveundo();
}

void runchoice(int16_t choice) {
    // The numbers follow the order of the popup's items; any other value runs nothing and the
    // popup simply appears.
    switch (choice) {
        case 1: addtexts(); break;
        case 2: edittexts(); break;
        case 3: movetexts(); break;
        case 4: copytexts(); break;
        case 5: deletetexts(); break;
        default: break;
    }
}

}  // namespace

void pickentity() {
    const int16_t mask = core.pickfilter;
    waitpoint();
    // On a cancel no search is made and pickedentity keeps its earlier value, so callers must test
    // cancelflag first.
    if (core.cancelflag != 0) return;
    core.pickfilter = mask;
    findnearest(0, 0, 0, 0);
}

void edittext() {
    const int16_t n = core.pickedentity;
    if (!entityinuse(n) || core.DWG1.entities[n].kind != 3) return;
    // A full copy, because the entity itself may be erased before its path is handed to the new
    // text.
    const entityrecord old = core.DWG1.entities[n];
    core.penpos = {old.x1, old.y1};
    core.strreg = old.text;
    core.textangle = old.xc;
    core.textheight = old.yc;
    core.newlayer = old.layer;
    core.cancelflag = 0;
    if (!ui().showmodal(cad.TEXTEDIT) || core.cancelflag != 0) {
        core.cancelflag = 0;
        return;
    }
    // Drawing the old text loads its values into the registers the form filled.
    const std::string content = core.strreg, layer = core.newlayer;
    const float angle = core.textangle, height = core.textheight;
    wipe(n);
    core.enttext = content;
    core.textangle = angle;
    core.textheight = height;
    // The edited text is stored as an additional entity and the old one stays until the user
    // accepts. If the store fails, the old text is just drawn again.
    if (!storetext({old.x1, old.y1}, layer)) {
        draw(n);
        core.statusflag = 0;
        core.cancelflag = 0;
        return;
    }
    showsatisfactory();
    if (core.answerflag == 1 && core.cancelflag == 0) {
        clearerasemarks();
        core.DWG1.entities[n].erasemark = 1;
        core.quieterase = 1;
        erasemarked();
        // The new text is still the last entity after the erase: with 10 entities and n = 4 it is
        // stored as 11 and ends up as 10.
        core.DWG1.entities[core.DWG1.NLS].path = old.path;
        draw(core.DWG1.NLS);
    } else {
        // Wiped while it is still in the table; lowering NLS then drops it, which works because
        // storetext added it at the end.
        wipe(core.DWG1.NLS);
        --core.DWG1.NLS;
        draw(n);
    }
    core.cancelflag = 0;
}

void edittextwindow() {
    auto flagged = [](int i) { return core.DWG1.entities[i].kind == 3 && core.DWG1.entities[i].workmark != 0; };
    int first = 0;
    for (int i = 1; i <= core.DWG1.NLS && first == 0; ++i)
        if (flagged(i)) first = i;
    if (first == 0) return;
    // The form starts from the first flagged text; on acceptance all flagged texts get the same
    // angle and height, even if theirs differed.
    core.textangle = core.DWG1.entities[first].xc;
    core.textheight = core.DWG1.entities[first].yc;
    const std::string layer = core.newlayer;
    core.strreg = "LOCKED";
    core.cancelflag = 0;
    const bool entered = ui().showmodal(cad.TEXTEDIT) && core.cancelflag == 0;
    // The layer of the form is not applied to a group of texts.
    core.newlayer = layer;
    if (!entered) {
        core.cancelflag = 0;
        return;
    }
    const float angle = core.textangle, height = core.textheight;
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        if (!flagged(i)) continue;
        entityrecord& e = core.DWG1.entities[i];
        wipe(static_cast<int16_t>(i));
        // The new values are in the table only while the text is drawn. A text of height 30
        // previewed at 50 is still stored as 30, so a refusal has nothing to restore.
        const float keptangle = e.xc, keptheight = e.yc;
        e.xc = angle;
        e.yc = height;
        draw(static_cast<int16_t>(i));
        e.xc = keptangle;
        e.yc = keptheight;
    }
    showsatisfactory();
    if (core.answerflag == 1 && core.cancelflag == 0) {
        for (int i = 1; i <= core.DWG1.NLS; ++i) {
            if (!flagged(i)) continue;
            core.DWG1.entities[i].xc = angle;
            core.DWG1.entities[i].yc = height;
        }
    }
    // Redraws from the table, which removes the preview if it was refused.
    plotfile();
    core.cancelflag = 0;
}

void textmarking() {
    core.newlayer.clear();
    uis.choicereg = core.pendingitem;
    menudisable();
    // The first item comes from the menu command, without a popup: item 1, as the toolbar's TEXT
    // button sets it, goes straight to addtexts.
    int16_t choice = core.pendingitem;
    // Bounded by the user: every pass waits for a popup choice.
    for (;;) {
        runchoice(choice);
        uis.defaultanswer = 1;
        core.qntext = msg(72, 19, "Text marking%Add/Edit/Move/Copy/Delete/");
        qn(9);
        if (core.cancelflag != 0) break;
        choice = uis.choicereg;
    }
    core.cancelflag = 0;
    core.statusflag = 0;
    core.pickfilter = 0;
    plotfile();
    menuenable();
}

}  // namespace cnc
