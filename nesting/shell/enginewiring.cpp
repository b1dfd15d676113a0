// The nesting engine's hook table filled with the routines the programs give it: drawing,
// messages, the event pump, the clock, the toolbar and the plate's path lists.
#include "nesting/engine/enginehooks.h"
#include "ui/corehooks.h"

#include <string>
#include "bevel/bevelstate.h"
#include "config/controltraits.h"
#include "config/settings.h"
#include "core/hooks.h"
#include "exchange/dxf.h"
#include "exchange/exchangestate.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "graphics/joblabel.h"
#include "graphics/plotent.h"
#include "graphics/screen.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nc/processtable.h"
#include "nesting/nesting.h"
#include "nesting/neststate.h"
#include "paths/blocks.h"
#include "nesting/bridges/nestbridges.h"
#include "paths/pathchains.h"
#include "paths/pathidentify.h"
#include "paths/pathparts.h"
#include "paths/pathqueries.h"
#include "paths/pathupkeep.h"
#include "paths/pathsstate.h"
#include "nctools/nctoolsroutines.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "ui/toolbar.h"
#include "ui/uistate.h"

namespace cnc {

// Fills the table that enghooks() hands out with lambdas, so the nesting engine reaches the
// screen, dialogs, clock and path lists through calls of its own. Most lambdas only pass a call
// on; the others turn engine arguments into the shared registers (core, pth, nest, gfx) that the
// older routines read and answer through. Where a lambda borrows a current path or work point, it
// puts the previous value back before returning. Registers that carry an answer, such as
// core.answerflag and core.strreg, are left overwritten. The table has to be filled before the
// engine calls a hook, and connectloophooks is called partway through.
void connectenginehooks() {
    enginehooks& h = enghooks();
    h.text = [](int16_t group, int16_t item, std::string_view english) -> const std::string& { return msg(group, item, english); };
    h.qn = [](int16_t ifn) { qn(ifn); };
    // The question goes out in core.qntext and the answer comes back in core.answerflag, where
    // only 1 counts as yes. The default answer has to be set before qn(8) asks.
    h.askyesno = [](const std::string& question, bool yes) {
        core.qntext = question;
        hooks().defaultanswer() = yes ? 1 : 0;
        qn(8);
        return core.answerflag == 1;
    };
    h.messagebox = [](const std::string& text) { ui().messagebox(text, MB_OK); };
    h.showwaiting = [] { showwaiting(); };
    h.splitfilename = [] { splitfilename(); };

    // Builds a fresh copy at each call, so a change of pen colour or bevel mode is seen the next
    // time the engine asks, not in a copy it already holds.
    h.settings = [] {
        enginesettings s;
        s.disableinternal = settings.disableinternal;
        s.markpen = settings.pencolours[14];
        s.bevelmode = bevel.bevelmode;
        return s;
    };

    // Gives the torch count and spacing of the first cutting process, and false with both
    // arguments untouched when there is none. The selected processes are tried first, in their
    // order: with 3 and 5 selected and only 5 cutting, the values are those of process 5.
    h.torchlimits = [](int16_t& most, float& spacing) {
        // Returns true on every call, so the loops below can fill both results and leave in one
        // statement.
        auto take = [&](int16_t p) {
            most = nc.torchcount[static_cast<std::size_t>(p)];
            spacing = nc.torchspacing[static_cast<std::size_t>(p)];
            return true;
        };
        // The selection is read from index 1, and the size test keeps a count larger than the list
        // from reading past its end.
        for (int i = 1; i <= pth.selectedcount && static_cast<std::size_t>(i) < pth.selectedprocesses.size(); ++i) {
            const int16_t p = pth.selectedprocesses[static_cast<std::size_t>(i)];
            iscutprocess(p);
            if (core.answerflag == 1) return take(p);
        }
        // With no cutting process selected, the lowest-numbered one in the whole table serves.
        for (int16_t p = 1; p <= nc.processcount && p <= processtablesize; ++p) {
            iscutprocess(p);
            if (core.answerflag == 1) return take(p);
        }
        return false;
    };
    // checkpathop takes its path from pth.curpath and answers in core.answerflag, so the path
    // asked about is made current only for the call. Without the restore, the engine's question
    // would change the current path for everyone else.
    h.pathcuts = [](int16_t path) {
        const int16_t kept = pth.curpath;
        pth.curpath = path;
        checkpathop();
        pth.curpath = kept;
        return core.answerflag == 1;
    };
    // Lengths stay in millimetres inside the engine and are divided only for display: with an
    // inchfactor of 25.4, 50.8 mm is shown as 2.
    h.shownlength = [](float mm) { return settings.inchinput != 0 ? mm / settings.inchfactor : mm; };
    // realtostr works from core.realreg into core.strreg, so both registers are overwritten by
    // each number formatted here.
    h.numbertext = [](float v, int16_t decimals) {
        core.realreg = v;
        realtostr(decimals);
        return core.strreg;
    };
    h.lengthlabel = [] { return cfg.lengthlabel; };

    h.placedcount = [](int16_t n) { pth.placedcount = n; };
    h.clearbridges = [] { nest.bridgelist.count = 0; };
    h.clearaxes = [] { pth.axecount = 0; };
    // A bridge is tied to two entities, so bridgeends runs for each row that names the moved one
    // at either end. Rows count from 1, and the loop also stops at the end of the storage.
    h.entitymoved = [](int16_t entity) {
        bridgelistrecord& b = nest.bridgelist;
        for (int r = 1; r <= b.count && r < static_cast<int>(b.rows.size()); ++r) {
            const bridgerow& w = b.rows[static_cast<std::size_t>(r)];
            if (w.entity1 == entity || w.entity2 == entity) bridgeends(static_cast<int16_t>(r));
        }
    };
    // After n entities are removed from first on, both lists that refer to entities by number must
    // follow. The accessor lambdas return references, so closelinkedrows can work on the number
    // fields of either row type.
    h.entitiesremoved = [](int first, int n) {
        closelinkedrows(pth.axelist, pth.axecount, axecapacity, first, n, [](axerow& r) -> int16_t& { return r.entitya; },
                        [](axerow& r) -> int16_t& { return r.entityb; },
                        [] { ui().messagebox(msg(14, 114, "Gas axe deletion error"), MB_OK); });
        // The number of gas axes left is what the engine gets back; the bridge list is closed
        // after it and does not affect the result.
        const int16_t axes = pth.axecount;
        bridgelistrecord& b = nest.bridgelist;
        // Row 0 of the bridge list is not used, so its capacity is one less than the size of its
        // storage.
        closelinkedrows(b.rows.data(), b.count, static_cast<int>(b.rows.size()) - 1, first, n,
                        [](bridgerow& r) -> int16_t& { return r.entity1; }, [](bridgerow& r) -> int16_t& { return r.entity2; },
                        [] { ui().messagebox(msg(15, 114, "Nest bridges deletion error"), MB_OK); });
        return axes;
    };
    // The point travels in pth.workpoint, which is put back afterwards so that a caller working
    // with its own point does not lose it.
    h.windingterm = [](vector2 point) {
        const vector2 kept = pth.workpoint;
        pth.workpoint = point;
        windingterm();
        pth.workpoint = kept;
    };

    connectloophooks();

    h.pumpevents = [] { ui().pumpevents(); };

    h.seconds = [] { return clock().monotonicseconds(); };
    h.sleep = [](double seconds) { clock().sleepseconds(seconds); };
    h.startclock = [] { startclock(); };
    h.stopclock = [] { stopclock(); };

    h.settoolbarstate = [] { settoolbarstate(); };
    h.settoolbardraw = [] { settoolbardraw(); };
    h.menudisable = [] { menudisable(); };
    h.menuenable = [] { menuenable(); };

    h.drawplacement = [] { plotnestedpart(); };
    h.drawentities = [] { plotentities(); };
    h.drawentity = [] { plotent2(); };
    h.drawelement = [] { plotelement(); };
    h.hilite = [] { plothilite(); };
    // Marks exist for four colours only; a number other than 9, 10 or 12, for instance 11, is
    // drawn with colour 14.
    h.mark = [](int16_t colour) {
        switch (colour) {
            case 9: plotcolour9(); break;
            case 10: plotcolour10(); break;
            case 12: plotcolour12(); break;
            default: plotcolour14(); break;
        }
    };
    h.drawline = [](float x1, float y1, float x2, float y2, int16_t pen) { drawline(x1, y1, x2, y2, pen); };
    h.currentpen = [] { return currentpen(); };
    h.setcurrentpen = [](int16_t pen) { setcurrentpen(pen); };
    h.setlinestyle = [](int16_t style) { gfx.linestyle = style; };
    h.gio = [](int16_t code) { gio(code); };
    // Hands out a reference, so the engine can both read the flag and set it; without the written
    // return type the lambda would give a copy.
    h.keeppicture = []() -> bool& { return gfx.PLOTAREA.persistentredraw; };
    // Returns the pointer that was showing, so the caller can put it back by a second call.
    h.setpointer = [](int pointer) {
        const int kept = gfx.PLOTAREA.mousepointer;
        gfx.PLOTAREA.mousepointer = pointer;
        return kept;
    };

    h.showprogressbars = [](bool shown) {
        plotareaform& pa = gfx.PLOTAREA;
        if (shown) {
            pa.ProgressBar1.enabled = pa.ProgressBar1.visible = true;
            pa.ProgressBar2.enabled = pa.ProgressBar2.visible = true;
        } else {
            // Hiding leaves the bars enabled; only their visibility is taken away.
            pa.ProgressBar1.visible = pa.ProgressBar2.visible = false;
        }
    };
    h.hideruncontrols = [] {
        plotareaform& pa = gfx.PLOTAREA;
        pa.label4.visible = pa.entities.visible = pa.Done.visible = pa.platecontrol.visible = false;
        pa.usermsg.caption.clear();
    };
    h.enableview = [] { gfx.PLOTAREA.enabled = true; };
    // Moves the first bar only; the second is shown and hidden with it but gets no value here.
    h.progress = [](int percent) { gfx.PLOTAREA.ProgressBar1.value = percent; };
    h.hidedone = [] { gfx.PLOTAREA.Done.visible = false; };
}

}  // namespace cnc
