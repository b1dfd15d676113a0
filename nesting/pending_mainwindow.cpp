// LEAST FORM of the nesting program's main window toolbar, the oops ring count, the
// hole-filling mark, the service-request switch and the bridging marks, until the toolbar,
// the engine and the nest loop are built: the toolbar is a plain list that the start-up (or a
// test) fills, and no command keeps the marks up to date. sizemainmenu sizes the menus' item
// arrays for the code that reaches them by number. zabuttons and remzabuttons show and hide buttons by key only (the
// previous visibility is not kept: leaving the state shows every button but YES, NO and
// KORVANE); nesttoolbarclick raises only the YES, NO, RESEQ and PAUSE flags.
#include "nesting/mainwindow.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"

namespace cnc {


ToolButton* toolbarbutton(const std::string& key) {
    for (auto& b : nest.Toolbar1)
        if (b.key == key) return &b;
    return nullptr;
}

void sizemainmenu(int16_t menu, int16_t items) {
    if (menu < 1) return;
    if (static_cast<int>(nest.mainmenus.size()) <= menu) nest.mainmenus.resize(menu + 1);
    auto& m = nest.mainmenus[menu];
    if (static_cast<int>(m.size()) <= items) m.resize(items + 1);
}

void zabuttons() {
    for (auto& b : nest.Toolbar1) {
        const std::string& k = b.key;
        b.visible = k == "INDCORN" || k == "AUTO2" || k == "YES" || k == "NO" || k == "RESEQ";
        // Copies of several placements are not reordered while their program is being written.
        if (k == "RESEQ" && nest.entryreseqflag != 0 && nc.ncoutputactive != 0) b.visible = false;
    }
    nest.acceptflag = 0;
    nest.rejectflag = 0;
}

void remzabuttons() {
    for (auto& b : nest.Toolbar1) b.visible = !(b.key == "YES" || b.key == "NO" || b.key == "KORVANE");
}

void nesttoolbarclick(const std::string& key) {
    if (key == "YES" || key == "NO") {
        (key == "YES" ? nest.acceptflag : nest.rejectflag) = 1;
        nest.viewrequest = 1;
    } else if (key == "RESEQ") {
        gfx.reseqrequest = 1;
    } else if (key == "PAUSE") {
        nest.pauseflag = 1;
    }
}

}  // namespace cnc
