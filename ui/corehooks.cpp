/*
 * Fills the one hook table returned by hooks() with small functions, so that code holding only the
 * table can reach the user interface, graphics, path and nesting routines. Some entries forward a
 * call, others expose a field of a shared state such as uis or gfx. The functions set here look up
 * their state when they are called, so later changes to it are seen. The nesting and path groups
 * are added at the end by their own connect functions.
 */
#include "ui/corehooks.h"

#include <string>

#include "config/controltraits.h"
#include "config/settings.h"
#include "core/hooks.h"
#include "exchange/dxf.h"
#include "exchange/exchangestate.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotent.h"
#include "graphics/screen.h"
#include "nc/ncstate.h"
#include "nesting/engine/enginehooks.h"
#include "nesting/nesting.h"
#include "nesting/neststate.h"
#include "paths/blocks.h"
#include "paths/pathidentify.h"
#include "paths/pathparts.h"
#include "paths/pathqueries.h"
#include "paths/pathupkeep.h"
#include "ui/analyse.h"
#include "ui/qn.h"
#include "ui/toolbar.h"
#include "ui/uistate.h"

namespace cnc {

void connectcorehooks() {
    corehooks& h = hooks();
    h.qn = [](int16_t ifn) { qn(ifn); };
    h.analyse = [] { analyse(); };
    h.hideusermsg = [] { setusermsg(std::string(), false); };
    h.menuenable = [] { menuenable(); };
    h.menudisable = [] { menudisable(); };
    h.allmenuenable = [] { allmenuenable(); };
    h.allmenudisable = [] { allmenudisable(); };
    h.disabletoolbar = [] { disabletoolbar(); };
    h.settoolbarstate = [] { settoolbarstate(); };
    h.settoolbardraw = [] { settoolbardraw(); };
    // The spelled-out reference return type matters: without it the function would return a copy,
    // and a caller's write would not reach uis.
    h.strreg2 = []() -> std::string& { return uis.strreg2; };
    h.delimiter = []() -> std::string& { return uis.delimiter; };
    h.realreg2 = []() -> double& { return uis.realreg2; };
    h.defaultanswer = []() -> int16_t& { return uis.defaultanswer; };
    h.choicereg = []() -> int16_t& { return uis.choicereg; };
    h.plainnumber = []() -> int16_t& { return uis.plainnumber; };
    h.msgboxmode = []() -> int16_t& { return uis.msgboxmode; };
    h.listlines = []() -> int16_t& { return uis.listlines; };
    // Returned by value, so callers can read this flag but not change it through the hook.
    h.previewbusy = [] { return uis.previewbusy; };

    h.gio = [](int16_t code) { gio(code); };
    // gio is reached through two hooks: this one calls it with no code, the one above passes the
    // caller's.
    h.giorun = [] { gio(); };
    h.entitynum = [] { entitynum(); };
    h.listblocks = [] { listblocks(); };
    h.plotent = [] { plotent(); };
    h.plotent2 = [] { plotent2(); };
    h.plothilite = [] { plothilite(); };
    h.setlayerpen = [] { setlayerpen(); };
    h.setpencolour = [] { setpencolour(); };
    h.setcurrentpen = [](int16_t colour) { setcurrentpen(colour); };
    h.currentpen = [] { return currentpen(); };
    h.keycode = []() -> int16_t& { return gfx.keycode; };
    h.clickbutton = []() -> int16_t& { return gfx.clickbutton; };
    h.boxrequested = []() -> int16_t& { return gfx.boxrequested; };
    h.reseqrequest = [] { return gfx.reseqrequest; };
    h.linestyle = []() -> int16_t& { return gfx.linestyle; };
    h.rubberkind = []() -> int16_t& { return gfx.rubberkind; };
    h.printrun = [] { return gfx.printrun; };
    h.keeppicture = [] { gfx.PLOTAREA.persistentredraw = true; };

    h.identifypaths = [] { identifypaths(); };
    h.findpaths = [] { findpaths(); };
    h.setpartsize = [] { setpartsize(); };
    h.arcangles = [] { arcangles(); };
    h.clearpathmarks = [] { clearpathmarks(); };
    h.resetarcfit = [] { resetarcfit(); };
    h.addtextentity = [] { addtextentity(); };
    h.pathtotals = [](int16_t path, pathmeasures& m) { return measurepathtotals(path, m); };
    h.pathpass = [](bool open) { pathtotalspass(open); };
    // The control in force is looked up at the time of the call, so callers need not know the
    // settings.
    h.layerchains = [] { return chainsacrosslayers(settings.currentcontrol); };
    h.movekind = []() -> int16_t& { return nc.movekind; };
    h.dxfscale = [] { return exch.dxfscale; };
    h.nesteditstate = [] { return nest.nesteditstate; };
    h.partspacing = []() -> float& { return nest.partspacing; };
    h.nestmatrix = []() -> const matrix2& { return nest.nestmatrix; };
    h.unitfactor = [] { return settings.unitfactor; };
    h.maxarcradius = [] { return settings.maxarcradius; };
    // k is used as the index as it stands, so callers must pass one that exists in pencolours.
    h.pencolour = [](int k) { return settings.pencolours[static_cast<std::size_t>(k)]; };
    connectenginehooks();
    connectpathhooks();
}


}  // namespace cnc
