#include "config/programstate.h"

#include "bevel/bevelstate.h"
#include "cad/cadstate.h"
#include "config/configstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "exchange/camfile.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/engine/enginestate.h"
#include "nesting/neststate.h"
#include "nesting/costing/costingstate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "nesting/dialogs/platedb.h"
#include "nesting/loop/loopstate.h"
#include "nesting/plates/platesstate.h"
#include "nesting/parts/partsstate.h"
#include "nesting/files/filesstate.h"
#include "nesting/view/viewstate.h"
#include "nesting/output/outputstate.h"
#include "nesting/shell/shellstate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

namespace cnc {

void resetprogramstate() {
    // Handles are not registers: what a job left open is closed before its state goes.
    closeinputfile3();
    closeplatedb();

    core = corestate{};
    settings = settingsstate{};
    cfg = configstate{};
    uis = uistate{};
    gfx = graphicsstate{};
    exch = exchangestate{};
    pth = pathsstate{};
    nc = ncstate{};
    ncread = ncreadstate{};
    nctools = nctoolsstate{};
    nest = neststate{};
    nestshell = nestshellstate{};
    nestloop = nestloopstate{};
    platesroom = nestplatesstate{};
    partsroom = nestpartsstate{};
    filesroom = nestfilesstate{};
    viewroom = nestviewstate{};
    outputroom = nestoutputstate{};
    nestdialogs = nestdialogsstate{};
    nestcosting = nestcostingstate{};
    eng = enginestate{};
    bevel = bevelstate{};
    cad = cadstate{};
}

}  // namespace cnc
