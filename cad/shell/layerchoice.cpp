// Layer choice for window selections: one popup item per layer of the drawing.
#include <string>

#include "cad/cadstate.h"
#include "cad/shell/layerchoice.h"
#include "core/addentity.h"
#include "core/corestate.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

void layerchoicetext() {
    core.statusflag = 0;
    if (core.layercensuscount <= 0) {
        core.qntext = msg(33, 112, "No DXF layers");
        uis.msgboxmode = 1;
        qn(7);
        uis.msgboxmode = 0;
        core.statusflag = 1;
        return;
    }
    // The title takes the first "%", so one inside a name stays in its item; a "/" would end
    // the item early and is shown as "\".
    std::string text = msg(178, 114, "Layer name") + "%";
    for (int k = 1; k <= core.layercensuscount; ++k) {
        std::string name = core.layercensus[k].layername;
        for (char& c : name)
            if (c == '/') c = '\\';
        text += name + "/";
    }
    core.qntext = text;
}

void picklayerfilter() {
    cad.picklayeron = 0;
    collectlayers();
    if (core.layercensuscount <= 0) {
        core.cancelflag = 1;
        return;
    }
    layerchoicetext();
    if (core.statusflag != 0) {
        core.statusflag = 0;
        core.cancelflag = 1;
        return;
    }
    qn(9);
    if (core.cancelflag != 0) return;
    const int choice = uis.choicereg;
    if (choice < 1 || choice > core.layercensuscount) {
        core.cancelflag = 1;
        return;
    }
    cad.picklayeron = 1;
    cad.picklayer = core.layercensus[choice].layername;
}

}  // namespace cnc
