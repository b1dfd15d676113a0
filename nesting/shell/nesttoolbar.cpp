// The nest toolbar: the image list, the buttons in their groups with tips and first states, the
// press that turns a key into a command pair or a flag, and the accept/reject mode.
#include "nesting/shell/nesttoolbar.h"

#include "cad/shell/mainmenu.h"
#include "graphics/gioroutines.h"
#include "graphics/plotarea.h"
#include "nesting/shell/mainwindow.h"
#include "nesting/nesting.h"
#include "nesting/shell/workflowmenus.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "nesting/shell/shellstate.h"

namespace cnc {

namespace {

// Builds the nest toolbar from a fixed table and turns each press into either a flag or a menu
// command pair handed to menuselect. loadimagelist has to run before loadbar, which takes its
// pictures from the image list by name and fills nest.Toolbar1, the button list the other
// functions search and change. While a choice is pending, zabuttons cuts the bar down to view and
// accept/reject keys; a YES or NO press raises its flag, and remzabuttons brings the working
// buttons back. toolbaron rebuilds the bar from the table, so button states changed since the last
// build are lost.
enum class firststate { shown, hiddenoff, visible, off, hidden };

// One entry of the nest toolbar; an empty key is a separator.
struct nestbuttondef {
    // Handed to nesttoolbarclick on a press, so a new key needs an entry in keypairs or a branch
    // there; otherwise the press does nothing more than HIDEBMP.
    const char* key;
    // Looked up in the image list separately from the key: TRIM shows the picture PLTRIM.
    const char* image;
    int16_t group, item;
    const char* tip;
    firststate state;
};

// Table order is the order on the bar, and separators take an index too: PLUS, after three buttons
// and one separator, gets index 5.
const nestbuttondef nestbuttons[] = {
    {"NEW", "NEW", 115, 16, "New Nest", firststate::shown},
    {"OPEN", "OPEN", 115, 17, "Open Nest", firststate::shown},
    {"SAVE", "SAVE", 115, 18, "Save Nest", firststate::shown},
    {"", "", 0, 0, "", firststate::shown},
    {"PLUS", "PLUS", 115, 22, "Add Part", firststate::shown},
    {"MINUS", "MINUS", 115, 23, "Remove Part", firststate::shown},
    {"", "", 0, 0, "", firststate::shown},
    {"SPREAD", "SPREAD", 108, 1, "Parts List", firststate::shown},
    {"", "", 0, 0, "", firststate::shown},
    {"PAUSE", "PAUSE", 115, 24, "Pause Nesting", firststate::shown},
    {"PLAY", "PLAY", 115, 25, "Start Nesting", firststate::shown},
    {"FFORWARD", "FFORWARD", 115, 26, "Resume Nesting", firststate::shown},
    {"", "", 0, 0, "", firststate::shown},
    {"RESEQ", "RESEQ", 115, 27, "Resequence", firststate::shown},
    {"KORVANE", "KORVANE", 115, 8, "Edit nest geometry in KORVANE", firststate::hiddenoff},
    {"NCOUT6", "NCOUT6", 35, 53, "Output", firststate::shown},
    {"PLOT", "PLOT", 115, 19, "Plot Nest", firststate::shown},
    {"MOVELEFT", "MOVELEFT", 115, 28, "Move Left", firststate::shown},
    {"MOVEDOWN", "MOVEDOWN", 115, 29, "Move Down", firststate::shown},
    {"MOVERIGH", "MOVERIGH", 115, 30, "Move Right", firststate::shown},
    {"MOVEUP", "MOVEUP", 115, 31, "Move UP", firststate::shown},
    {"SHOWDIST", "SHOWDIST", 115, 13, "Show Exact Distance", firststate::shown},
    {"ROTATE", "ROTATE", 115, 20, "Rotate 90", firststate::shown},
    {"ARRAY1", "ARRAY1", 146, 1, "Array", firststate::shown},
    {"ALIGN", "ALIGN", 115, 21, "Align two part edges", firststate::shown},
    {"WRENCH", "WRENCH", 115, 32, "Change Parameters", firststate::shown},
    {"TORCHES", "TORCHES", 115, 33, "Set Torches", firststate::shown},
    {"PLATE", "PLATE", 115, 34, "Change Plate", firststate::shown},
    {"TRIM", "PLTRIM", 115, 35, "Plate Trim", firststate::shown},
    {"INDCORN", "INDCORN", 71, 15, "View-Indicate Corners", firststate::shown},
    {"AUTO2", "AUTO2", 71, 16, "View Autoscale", firststate::shown},
    {"GASAXE", "GASAXE", 115, 36, "Gas Axe", firststate::visible},
    {"BRIDGE", "BRIDGE", 115, 37, "Add bridges to nest", firststate::visible},
    {"EMAIL", "EMAIL", 115, 38, "Send Service Email", firststate::visible},
    {"OOPS", "OOPS", 115, 39, "Oops", firststate::off},
    {"YES", "YES", 111, 1, "Accept", firststate::hidden},
    {"NO", "NO", 115, 15, "Reject", firststate::hidden},
};

// Keys that post a command pair; some have no button but are understood all the same.
struct keypair {
    const char* key;
    // Items count separators, as the menu builder does: in the Output text "Generate Output"
    // follows two "-" entries and is item 6, hence NCOUT6 is 6, 6. Inserting an item in a menu
    // text shifts the pairs after it.
    int16_t menu, item;
};

const keypair keypairs[] = {
    {"NEW", 1, 1},      {"OPEN", 1, 2},     {"SPREAD", 1, 5},   {"SAVE", 2, 5},     {"PLOT", 2, 8},
    {"WRENCH", 2, 9},   {"TRIM", 2, 10},    {"PLATE", 2, 11},   {"INTERACT", 2, 12}, {"TORCHES", 2, 13},
    {"PLUS", 3, 1},     {"ADDPART1", 3, 1}, {"PLAY", 3, 2},     {"FFORWARD", 3, 4}, {"MINUS", 3, 5},
    {"ROTATE", 4, 3},   {"ALIGN", 4, 5},    {"MOVELEFT", 4, 6}, {"MOVEDOWN", 4, 7}, {"MOVEUP", 4, 8},
    {"MOVERIGH", 4, 9}, {"SHOWDIST", 4, 11}, {"OMIT", 4, 12},   {"DELETE", 4, 12},  {"ARRAY1", 4, 13},
    {"OOPS", 4, 18},    {"INDCORN", 5, 1},  {"AUTO2", 5, 6},    {"RESEQ", 6, 1},    {"NCOUT6", 6, 6},
    {"NCOUT1", 6, 6},   {"EXPLORER", 7, 1}, {"KORVANE", 7, 2},  {"GASAXE", 7, 9},   {"BRIDGE", 7, 10},
    {"EMAIL", 7, 11},
};

void raise(int16_t& flag) {
    flag = 1;
    // A view request in progress drops to 1, even from 2; zero stays zero, so no request is
    // started here.
    if (nest.viewrequest != 0) nest.viewrequest = 1;
}

}  // namespace

// The pointer goes into nest.Toolbar1 and dies when loadbar clears that list, so look the button
// up again after a rebuild. An unknown key gives nullptr.
ToolButton* toolbarbutton(const std::string& key) {
    for (auto& b : nest.Toolbar1)
        if (b.key == key) return &b;
    return nullptr;
}

void loadimagelist() {
    if (core.cadmode) return cadloadimagelist();
    nestshell.ImageList1size = 16;
    nestshell.ImageList1.clear();
    // A key without a picture is skipped; its button shows the key.
    for (const std::string& key : nestimagekeys())
        if (const char* const* picture = nesticon(key)) nestshell.ImageList1.push_back(ToolImage{key, picture});
}

void loadbar() {
    if (core.cadmode) return cadloadbar();
    nest.Toolbar1.clear();
    for (const nestbuttondef& d : nestbuttons) {
        ToolButton b;
        b.name = "Toolbar1";
        b.kind = ControlKind::Button;
        b.index = static_cast<int>(nest.Toolbar1.size()) + 1;
        // A separator is stored without key, tip, picture or click handler.
        if (*d.key == '\0') {
            b.separator = true;
            nest.Toolbar1.push_back(b);
            continue;
        }
        b.key = d.key;
        b.tooltip = msg(d.group, d.item, d.tip);
        b.description = b.tooltip;
        for (const ToolImage& image : nestshell.ImageList1)
            if (image.key == d.image) b.picture = image.picture;
        // The handler keeps its own copy of the key, because b is a local that ends with this pass
        // of the loop.
        b.onclick = [key = b.key] { nesttoolbarclick(key); };
        // Two independent switches: off (OOPS) is seen but greyed, hidden (YES, NO) is enabled but
        // unseen, hiddenoff (KORVANE) is neither; shown and visible both give a usable button.
        b.enabled = d.state != firststate::hiddenoff && d.state != firststate::off;
        b.visible = d.state != firststate::hiddenoff && d.state != firststate::hidden;
        nest.Toolbar1.push_back(b);
    }
    nestshell.toolbarwrappable = false;
    nestshell.mainmenu.Toolbar1.visible = true;
    ui().settoolbarvisible(true);
}

void nesttoolbarclick(const std::string& key) {
    HIDEBMP();
    // PAUSE only sets a flag and leaves the pending command pair as it was.
    if (key == "PAUSE") {
        nest.pauseflag = 1;
        return;
    }
    if (key == "YES") return raise(nest.acceptflag);
    if (key == "NO") return raise(nest.rejectflag);
    const keypair* found = nullptr;
    for (const keypair& k : keypairs)
        if (key == k.key) found = &k;
    if (!found) return;
    // Set ahead of menuselect, so the request already stands when the command pair is handled.
    if (key == "RESEQ") gfx.reseqrequest = 1;
    core.pendingmenu = found->menu;
    core.pendingitem = found->item;
    menuselect(found->menu, found->item);
    if (key == "MOVERIGH") {
        nestshell.drawingmouseicon = nesticon(key);
    } else if (key == "INDCORN") {
        // As with AUTO2 below, the request changes only if one is already active: corners make it
        // 1, autoscale 2.
        if (nest.viewrequest != 0) nest.viewrequest = 1;
    } else if (key == "AUTO2") {
        if (nest.viewrequest != 0) nest.viewrequest = 2;
    }
}

void zabuttons() {
    // With no buttons built, nothing below runs, the clearing of the two flags included.
    if (nest.Toolbar1.empty()) return;
    for (auto& b : nest.Toolbar1) {
        const std::string& k = b.key;
        if (k == "INDCORN" || k == "AUTO2" || k == "YES" || k == "NO") {
            b.visible = b.enabled = true;
        } else if (k == "RESEQ") {
            // Copies of several placements are not reordered while they are sorted or expanded.
            if (nest.entryreseqflag > 0 && nestshell.sortexpandflag == 1) b.visible = false;
        } else {
            // Separators have no listed key and are hidden here as well.
            b.visible = false;
        }
    }
    nestshell.mainmenu.btntoolbar.enabled = false;
    // Cleared on entry so that an earlier press cannot answer the new question.
    nest.acceptflag = 0;
    nest.rejectflag = 0;
}

// Visibility is set by rule, not restored from a saved state, and enabled is left alone: an OOPS
// greyed before comes back greyed. The accept and reject flags keep their values.
void remzabuttons() {
    if (nest.Toolbar1.empty()) return;
    for (auto& b : nest.Toolbar1) {
        const std::string& k = b.key;
        if (k == "YES" || k == "NO" || k == "KORVANE")
            b.visible = false;
        else if (k == "RESEQ") {
            // With entryreseqflag at zero the button stays as it is, shown or hidden.
            if (nest.entryreseqflag != 0) b.visible = true;
        } else
            b.visible = true;
    }
    nestshell.mainmenu.btntoolbar.enabled = true;
}

void toolbaron() {
    nestshell.toolbarshown = 1;
    nestshell.mainmenu.Toolbar1.visible = true;
    nestshell.mainmenu.Frame1.visible = false;
    loadbar();
    setfforward();
    Form_Load();
    gio(11);
}

// Hides the strip but keeps nest.Toolbar1, so toolbarbutton still finds its buttons while the bar
// is off.
void toolbaroff() {
    nestshell.toolbarshown = 0;
    nestshell.mainmenu.Toolbar1.visible = false;
    ui().settoolbarvisible(false);
    Form_Load();
}

}  // namespace cnc
