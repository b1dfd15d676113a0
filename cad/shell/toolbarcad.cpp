// The CAD program's toolbar: its images, its 24 buttons in groups, the click that turns a
// button's key into a command pair, and the button states by program state.
#include "cad/shell/icons.h"
#include "cad/shell/mainmenu.h"

#include "core/drawing.h"
#include "core/registers.h"
#include "ui/toolbar.h"
#include "cad/cadregisters.h"
#include "graphics/plotarea.h"
#include "nesting/shell/mainwindow.h"
#include "nesting/nesting.h"
#include "paths/pathsettings.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"

namespace cnc {

namespace {

// Image keys in the order the image list holds them; EDIT has no button.
const char* const imagekeys[] = {"AUTO2", "BOX",  "CHAMFER", "CIRCLE", "CONTROL", "EDIT",   "ERASE",   "FILLET", "INDCORN",
                                 "LINE2PT", "NCOUT", "NEW",   "NOTCH",  "OPEN",    "PLOT",   "POINT",   "PREV",   "REDO",
                                 "SAVE",  "STRETCH", "TEXT",  "TRIM",   "UNDO",    "RAPID1", "EMAIL"};

// One toolbar entry: a button (key, tool tip key and text, command pair) or, with an empty key,
// a separator. Corner choice 0 leaves the Corners item to ask.
struct ButtonDef {
    const char* key;
    int16_t group, item;
    const char* tip;
    int16_t menu, menuitem, corner;
};

const ButtonDef buttons[] = {
    {"NEW", 71, 1, "New File", 1, 3, 0},
    {"OPEN", 71, 2, "Open File", 1, 2, 0},
    {"SAVE", 71, 3, "Save File", 1, 1, 0},
    {"", 0, 0, "", 0, 0, 0},
    {"PLOT", 71, 4, "Plot File", 1, 13, 0},
    {"", 0, 0, "", 0, 0, 0},
    {"BOX", 71, 5, "Box", 2, 10, 0},
    {"LINE2PT", 71, 6, "Line-2 points", 2, 4, 0},
    {"CIRCLE", 71, 7, "Full Circle", 3, 1, 0},
    {"POINT", 27, 3, "Point", 4, 1, 0},
    {"", 0, 0, "", 0, 0, 0},
    {"NOTCH", 71, 8, "Notch Corner", 5, 3, 6},
    {"CHAMFER", 71, 9, "Chamfer", 5, 3, 2},
    {"FILLET", 71, 10, "Corner Fillet", 3, 3, 0},
    {"", 0, 0, "", 0, 0, 0},
    {"ERASE", 71, 11, "Erase Last", 6, 12, 0},
    {"TRIM", 71, 12, "Trim", 13, 1, 0},
    {"STRETCH", 71, 13, "Stretch", 9, 8, 0},
    {"", 0, 0, "", 0, 0, 0},
    {"TEXT", 71, 14, "Add Text", 10, 1, 0},
    {"", 0, 0, "", 0, 0, 0},
    {"INDCORN", 71, 15, "View-Indicate Corners", 8, 1, 0},
    {"AUTO2", 71, 16, "View Autoscale", 8, 6, 0},
    {"PREV", 71, 17, "Previous View", 8, 8, 0},
    {"", 0, 0, "", 0, 0, 0},
    {"CONTROL", 71, 18, "Control Points", 15, 1, 0},
    {"", 0, 0, "", 0, 0, 0},
    {"UNDO", 71, 19, "UNDO changes", 6, 15, 0},
    {"REDO", 71, 20, "REDO change", 6, 16, 0},
    {"", 0, 0, "", 0, 0, 0},
    {"", 0, 0, "", 0, 0, 0},
    {"NCOUT", 71, 21, "Output NC code", 14, 5, 0},
    {"", 0, 0, "", 0, 0, 0},
    {"", 0, 0, "", 0, 0, 0},
    {"", 0, 0, "", 0, 0, 0},
    {"", 0, 0, "", 0, 0, 0},
    {"", 0, 0, "", 0, 0, 0},
    {"", 0, 0, "", 0, 0, 0},
    {"RAPID1", 71, 22, "Set Ostrel", 0, 0, 0},
    {"", 0, 0, "", 0, 0, 0},
    {"", 0, 0, "", 0, 0, 0},
    {"EMAIL", 71, 23, "Email Korvane for service", 15, 7, 0},
};

// The click handler's own key: parametric parts, without a button.
constexpr ButtonDef parabutton{"PARA", 0, 0, "", 5, 12, 0};

}  // namespace

void cadloadimagelist() {
    cad.mainmenu.ImageList1.clear();
    for (const char* key : imagekeys) {
        // A key without an icon is left out; its button shows its key instead.
        const char* const* picture = toolbaricon(key);
        if (!picture) continue;
        cad.mainmenu.ImageList1.push_back(ToolImage{key, picture});
    }
}

void cadloadbar() {
    nest.Toolbar1.clear();
    for (const ButtonDef& d : buttons) {
        ToolButton b;
        b.name = "Toolbar1";
        b.kind = ControlKind::Button;
        b.index = static_cast<int>(nest.Toolbar1.size()) + 1;
        if (*d.key == '\0') {
            b.separator = true;
            nest.Toolbar1.push_back(b);
            continue;
        }
        b.key = d.key;
        b.tooltip = msg(d.group, d.item, d.tip);
        b.description = b.tooltip;
        for (const ToolImage& image : cad.mainmenu.ImageList1)
            if (image.key == b.key) b.picture = image.picture;
        b.onclick = [key = b.key] { Toolbar1_ButtonClick(key); };
        nest.Toolbar1.push_back(b);
    }
    if (ToolButton* email = toolbarbutton("EMAIL")) email->enabled = cad.emailallowed != 0;
    cad.mainmenu.Toolbar1.visible = true;
    ui().settoolbarvisible(true);
    cad.mainmenu.visible = true;
    cad.mainmenu.enabledform = true;
}

void Toolbar1_ButtonClick(const std::string& key) {
    HIDEBMP();
    gfx.PLOTAREA.persistentredraw = true;
    const ButtonDef* found = nullptr;
    for (const ButtonDef& d : buttons)
        if (*d.key != '\0' && key == d.key) found = &d;
    if (key == parabutton.key) found = &parabutton;
    if (!found) return;  // an unknown key runs nothing, least of all the previous pair
    if (key == "RAPID1") {
        setplist();
        if (core.cancelflag) {
            core.cancelflag = 0;
            return;
        }
        savepathsettings();
        return;
    }
    core.pendingmenu = found->menu;
    core.pendingitem = found->menuitem;
    if (found->corner != 0) cad.cornerchoice = found->corner;
    int16_t menu = core.pendingmenu, item = core.pendingitem;
    runcommand(menu, item);
}

// The CAD program's drawing state of the buttons is the shared routine's CAD edition.
void settoolbarcad() { settoolbardraw(); }

void checkpara() {
    if (core.cadmode == 0) return;  // the nesting program has no parametric button
    if (ToolButton* para = toolbarbutton("PARA")) para->enabled = core.DWG1.dimcount > 0;
}

}  // namespace cnc
