// The nesting program's menus and toolbar buttons enabled by the workflow state: the file
// types, a frozen nest, automatic or interactive nesting.
#include "nesting/shell/workflowmenus.h"

#include "config/settings.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

namespace {

// Entry 0 of an item list is refused, so a list of size 13 offers items 1 to 12. Numbers outside
// the menus give nullptr, which callers take as nothing to do.
MenuControl* workflowitem(int16_t menu, int16_t item) {
    if (menu < 0 || menu >= static_cast<int>(nest.mainmenus.size())) return nullptr;
    auto& items = nest.mainmenus[static_cast<std::size_t>(menu)];
    if (item < 1 || item >= static_cast<int>(items.size())) return nullptr;
    return &items[static_cast<std::size_t>(item)];
}

void enableworkflowbutton(const char* key, bool on) {
    for (ToolButton& b : nest.Toolbar1)
        if (b.key == key) b.enabled = on;
}

// One flag drives both properties, so a hidden button is also disabled and a shown one can be
// pressed.
void showworkflowbutton(const char* key, int16_t flag) {
    for (ToolButton& b : nest.Toolbar1)
        if (b.key == key) b.enabled = b.visible = flag != 0;
}

}  // namespace

void enablemenuitem(int16_t menu, int16_t item, bool on) {
    if (MenuControl* m = workflowitem(menu, item)) m->enabled = on;
}

// The order of the calls matters, since a later one overrides an earlier one for the same item.
// The frozen state is applied first, then setinteract, then the file types; moving a block changes
// which rule wins.
void setmenuoptions() {
    if (core.nestmode == 0) return;
    const bool open = nest.curnest.nestfrozen == 0;
    for (const char* k : {"PLUS", "MINUS", "MOVELEFT", "MOVERIGH", "MOVEUP", "MOVEDOWN", "ALIGN", "ROTATE", "WRENCH"}) enableworkflowbutton(k, open);
    enablemenuitem(nestmenu::nests, 9, open);
    for (int16_t i = 1; i <= 8; ++i) enablemenuitem(nestmenu::nesting, i, open);
    for (int16_t i = 1; i <= 12; ++i)
        if (i != 2 && i != 11) enablemenuitem(nestmenu::interactive, i, open);
    enablemenuitem(nestmenu::file, 12, open);
    enablemenuitem(nestmenu::output, 4, open);
    enablemenuitem(nestmenu::output, 7, !open);
    setinteract();
    // Overrides the loop above, which set item 10 along with its neighbours.
    enablemenuitem(nestmenu::interactive, 10, false);
    if (settings.inputfiletype == 0 && settings.existingentries == 0) {
        enablemenuitem(nestmenu::output, 1, true);
        enablemenuitem(nestmenu::output, 3, false);
        enablemenuitem(nestmenu::output, 4, false);
        enablemenuitem(nestmenu::file, 12, false);
        korvanebutton(0);
        reseqbutton(settings.outputfiletype == 0 ? 1 : 0);
    } else {
        enablemenuitem(nestmenu::output, 1, false);
        enablemenuitem(nestmenu::output, 3, false);
        enablemenuitem(nestmenu::output, 4, true);
        enablemenuitem(nestmenu::file, 12, true);
        reseqbutton(settings.addentrymode == 1 && nest.entrymovestate != 2 ? 1 : 0);
    }
    // Has to follow both branches, because the second one has just switched this item off.
    if (settings.addentrymode == 1) enablemenuitem(nestmenu::output, 1, true);
}

// Automatic nesting is interactivemode 0; the check mark on item 12 shows the opposite state.
// setfforward is called from here so that the play buttons follow the same flag, though outside
// nesting mode it changes nothing.
void setinteract() {
    const bool automatic = nest.interactivemode == 0;
    for (int16_t i = 2; i <= 4; ++i) enablemenuitem(nestmenu::nesting, i, automatic);
    enablemenuitem(nestmenu::nests, 5, true);
    enablemenuitem(nestmenu::nests, 6, true);
    setfforward();
    if (MenuControl* m = workflowitem(nestmenu::nests, 12)) m->checked = !automatic;
}

void setfforward() {
    if (core.nestmode == 0) return;
    const bool automatic = nest.interactivemode == 0;
    for (const char* k : {"PLAY", "PAUSE", "FFORWARD"}) enableworkflowbutton(k, automatic);
}

void korvanebutton(int16_t flag) { showworkflowbutton("KORVANE", flag); }
void reseqbutton(int16_t flag) { showworkflowbutton("RESEQ", flag); }

}  // namespace cnc
