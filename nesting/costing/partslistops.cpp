// The parts list operations the rest of the nesting program calls: save and leave the list,
// clear it, add, delete and drop parts, the part data dialog for a row and what it stores,
// and picking a part to nest by hand.
#include <algorithm>
#include <cmath>
#include <string>

#include "nesting/engine/enginesettings.h"
#include "core/filenames.h"
#include "core/lettercase.h"
#include "core/numbers.h"
#include "nesting/files/cutlist.h"
#include "nesting/loop/nestcommands.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/plates/nestedit.h"
#include "nesting/files/nestfiles.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/costing/partslist.h"
#include "nesting/parts/partstore.h"
#include "nesting/plates/platestore.h"
#include "paths/blocks.h"
#include "nesting/shell/workflowmenus.h"
#include "platform/ui.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "nesting/costing/costingstate.h"
#include "nesting/engine/trial.h"
#include "nesting/view/viewstate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"
#include "nesting/engine/nestindex.h"

namespace cnc {

namespace {

fulldataform& form() { return viewroom.fulldata; }
parttablerecord& parts() { return nest.parttable; }
using nestindex::at;
// Grid rows and part numbers are the same, row 0 being the heading, so this one test guards both
// before a part column is indexed.
bool listpart(int p) { return p >= 1 && p <= eng.partcount && parts().valid(p); }

// A per-part column outside the part table, grown to hold part p.
int16_t& column(std::vector<int16_t>& v, int p) {
    // New entries start at 0. The returned reference holds only until a later call grows the same
    // vector.
    if (v.size() <= at(p)) v.resize(at(p) + 1, 0);
    return v[at(p)];
}

// n counts the heading row, so five parts need n = 6. The heading is never cut, and the current
// row and selection end are pulled back onto the last row left.
void setgridrows(int n) {
    GridControl& g = form().GRID1;
    if (n < 1) n = 1;
    g.cells.resize(at(n), std::vector<GridControl::gridcell>(at(std::max(g.cols, 9))));
    if (g.row >= n) g.row = n - 1;
    form().rowsel = std::min(form().rowsel, n - 1);
}

// The last opening and closing bracket, plain or full-width: position and byte length.
struct bracket {
    std::size_t pos = std::string::npos, len = 0;
};
// Whichever form stands later in the name wins. The byte length goes with it because the
// full-width form takes more than one byte, and the text inside must start after all of them.
bracket lastof(const std::string& s, const char* plain, const char* wide) {
    bracket b;
    const std::size_t p = s.rfind(plain), w = s.rfind(wide);
    if (p != std::string::npos) b = {p, 1};
    if (w != std::string::npos && (b.pos == std::string::npos || w > b.pos)) b = {w, std::char_traits<char>::length(wide)};
    return b;
}

}  // namespace

// The range is tested before the cast, as converting an out of range double is undefined.
// Fractions are cut, so 12.9 gives 12; a NaN or infinity gives 0.
int16_t quantityfield(double v) {
    if (!std::isfinite(v) || v < 0) return 0;
    if (v > 32000) return 29999;
    return static_cast<int16_t>(v);
}

// "plate(12).dxf" gives 12. The opening and closing brackets are found separately, so a plain one
// may pair with a full-width one.
int32_t shipquantity(const std::string& filename) {
    const bracket open = lastof(filename, "(", "\xEF\xBC\x88");
    const bracket close = lastof(filename, ")", "\xEF\xBC\x89");
    if (open.pos == std::string::npos || close.pos == std::string::npos) return -1;
    const std::size_t slash = filename.find_last_of('\\');
    // A bracket in a folder name is no quantity: "jobs(5)\part.dxf" gives -1.
    if (slash != std::string::npos && open.pos < slash) return -1;
    if (open.pos >= close.pos) return -1;
    const std::string inside = filename.substr(open.pos + open.len, close.pos - open.pos - open.len);
    const double v = val(inside);
    // The clamp keeps the rounded value within what int32_t can hold.
    return std::isfinite(v) ? static_cast<int32_t>(std::clamp(roundhalfeven(v), -1e9, 1e9)) : 0;
}

// Response 3 also ends the wait in getonepart, which then reports a cancel.
void exitcutlist() {
    form().response = 3;
    form().visible = false;
    ui().hideform(form());
}

void openpartslist() {
    fulldataform& f = form();
    nestcosting.rowpreviewon = 0;
    clearall();
    f.visible = false;
    ui().hideform(f);
    opencutlistdialog();
    // A failed or cancelled open does not return early: the nest is emptied, both flags are
    // cleared and the window is still filled and shown below.
    if (core.statusflag != 0 || core.cancelflag != 0) {
        nest.irregular = 0;
        newnest();
        core.statusflag = 0;
        core.cancelflag = 0;
        refreshnestview();
    }
    loadfulldata();
    // The list's rows are written from its first part.
    if (eng.partcount > 0) settrialpart(1);
    setalldata();
    f.caption = msg(108, 14, "Cutlist ") + nest.cutlistname;
    f.visible = true;
    ui().showform(f);
    setiscale();
    previewpart();
    // Switched on last, so the row preview stays off while the rows are written; the first part is
    // drawn by the direct call above.
    nestcosting.rowpreviewon = 1;
}

// Differs from savecutlistas only in saveinplace; both go through the same call.
void savecutlist() {
    nest.saveinplace = 1;
    cutlistsaveas(0);
}

void savecutlistas() {
    nest.saveinplace = 0;
    cutlistsaveas(0);
}

void clearall() {
    fulldataform& f = form();
    parttablerecord& t = parts();
    // Placed counts go to 0 part by part, stopping at the first record that is not valid.
    for (int p = 1; p <= eng.partcount && t.valid(p); ++p) t.nnested[at(p)] = 0;
    std::fill(eng.partskip.begin(), eng.partskip.end(), int16_t{0});
    gfx.PLOTAREA.Done.caption.clear();
    if (eng.undoshown == 0) gfx.PLOTAREA.Done.visible = false;
    nest.curplate = 0;
    nest.nplates = 0;
    nest.nestedparts = 0;
    clearnestedtotals();
    f.nlast = 0;
    settrialpart(0);
    f.lastrow = f.lastcol = 0;
    nestcosting.rowpreviewon = 0;
    cleardata();
    resetpartdata();
    f.Preview.cls();
    f.commonscale.value = 0;
    nestcosting.commonscaleflag = 0;
    // cleardata leaves the grid marked as not loaded, so the flag has to be set after it.
    f.ifgridloaded = 1;
    setmenuoptions();
}

// The plate sizes, torch spacing and placed count are put back after the files are read, whether
// or not parts were added, so adding parts leaves the current nest's values as they were.
void addpart() {
    const int16_t keptparts = eng.partcount;
    const float keptlength = nest.curnest.platelength, keptwidth = nest.curnest.platewidth;
    const float keptstock = nest.curnest.stocklength, keptspacing = nest.curnest.torchspacing;
    const int16_t keptplaced = placedcount();
    addpartfiles();
    nest.curnest.platelength = keptlength, nest.curnest.platewidth = keptwidth;
    nest.curnest.stocklength = keptstock, nest.curnest.torchspacing = keptspacing;
    if (placedcount() != keptplaced) setplacedcount(keptplaced);
    // Success is judged by the part count having grown. Otherwise the store is cut back to the
    // earlier count, which drops parts stored before a cancel.
    if (core.cancelflag != 0 || eng.partcount <= keptparts) {
        if (core.cancelflag != 0 || core.statusflag != 0) core.statusflag = 1;
        keepstoredparts(keptparts);
    } else {
        loadfulldata();
        GridControl& g = form().GRID1;
        // One row more than the parts, for the heading; the new last part then becomes the current
        // row.
        if (g.rows() < eng.partcount + 1) setgridrows(eng.partcount + 1);
        g.row = eng.partcount, g.col = 1;
        form().rowsel = g.row, form().colsel = g.col;
        core.strreg = nest.partfilereg;
        splitfilename();
        if (!uis.dirpart.empty()) core.workdir = uis.dirpart;
    }
    nestcosting.gridevents = 0;
    // A cancel is passed on through statusflag, set to 1 above, and not through cancelflag.
    core.cancelflag = 0;
}

// pth.quietflag skips the question for one call only: each way out clears it, so the next delete
// asks again.
void deletepart() {
    fulldataform& f = form();
    loadfulldata();
    int r = f.GRID1.row;
    if (!listpart(r)) {
        pth.quietflag = 0;
        return;
    }
    if (pth.quietflag == 0) {
        core.qntext = msg(108, 32, "Remove part ") + parts().partfile[at(r)];
        qn(8);
        if (core.answerflag != 1) {
            pth.quietflag = 0;
            return;
        }
    }
    // The grid counts as not loaded, and later is not redrawn, while the store and the rows
    // disagree; both are restored once the row and selection are valid.
    f.ifgridloaded = 0;
    nest.parttoremove = static_cast<int16_t>(r);
    removestoredpart();
    f.redraw = false;
    if (eng.n1 > eng.partcount) settrialpart(eng.partcount);
    setalldata();
    // The cursor stays on the same row number, or moves up if the last part went: deleting part 5
    // of 5 leaves row 4, and deleting the only part leaves row 0.
    r = std::min<int>(r, eng.partcount);
    setgridrows(eng.partcount + 1);
    f.GRID1.row = std::max(r, 0), f.GRID1.col = 3;
    f.rowsel = f.GRID1.row, f.colsel = 3;
    f.redraw = true;
    f.GRID1.visible = true;
    f.gridfocus = true;
    settrialpart(static_cast<int16_t>(std::max(r, 0)));
    f.ifgridloaded = 1;
    if (f.visible && eng.n1 >= 1) previewpart();
    pth.quietflag = 0;
}

void removelast() {
    fulldataform& f = form();
    if (eng.partcount < 1 || f.GRID1.rows() < 2) return;
    drawingrecord& d = core.DWG2;
    parttablerecord& t = parts();
    const int last = eng.partcount;
    // The paths are taken off before the store is cut, while the last part's record is still there
    // to tell how many it had.
    if (t.valid(last)) d.pathcount = static_cast<int16_t>(std::max(d.pathcount - t.npaths[at(last)], 0));
    keepstoredparts(static_cast<int16_t>(eng.partcount - 1));
    if (eng.partcount == 0) {
        d.NLS = 0;
        d.pathcount = 0;
    } else if (t.valid(eng.partcount)) {
        // The drawing now ends at the new last part's final entity. With parts on entities 1 to 10
        // and 11 to 25, dropping the second leaves NLS at 10. This relies on parts being stored in
        // order.
        d.NLS = t.dwglast[at(eng.partcount)];
    }
    setgridrows(f.GRID1.rows() - 1);
    f.Preview.refresh();
}

void getpartdata() {
    fulldataform& f = form();
    if (eng.partcount < 1) return;
    const int row = f.GRID1.row, rowsel = f.rowsel;
    int16_t kc = static_cast<int16_t>(row);
    // A current row outside the list, such as the heading, stands for the last part.
    if (kc < 1 || kc > eng.partcount) kc = eng.partcount;
    nest.partlistrow = kc;
    f.nlast = kc;
    core.strreg = parts().partfile[at(kc)];
    nestpartdata();
    f.ifgridloaded = 0;
    setonerow(kc);
    f.GRID1.col = 1;
    if (kc < f.GRID1.rows()) {
        f.GRID1.at(kc, 1).backcolour = 0xFFFF;
        f.yellowrow = kc, f.yellowcol = 1;
    }
    // With several rows selected, the settings of the first go to the others: for rows 3 to 6 the
    // dialog opens for part 3, and parts 4, 5 and 6 take its values.
    if (rowsel > row && row >= 1) {
        // Settings only: the earlier count and the common-cut pairing belong to each part.
        f.redraw = false;
        parttablerecord& t = parts();
        const std::size_t s = at(kc);
        for (int p = row + 1; p <= rowsel && p <= eng.partcount; ++p) {
            if (p == kc || !t.valid(p)) continue;
            const std::size_t q = at(p);
            t.nreq[q] = t.nreq[s];
            t.rotoption[q] = t.rotoption[s];
            t.priority[q] = t.priority[s];
            column(eng.partnoarray, p) = column(eng.partnoarray, kc);
            column(eng.partsearchstep, p) = column(eng.partsearchstep, kc);
            setonerow(static_cast<int16_t>(p));
        }
        setntotalparts();
        f.redraw = true;
    }
    f.ifgridloaded = 1;
}

// Copies the part's values into the nest.edit fields, runs the dialog on them and lets setkcdata
// write them back only if it was not cancelled.
void nestpartdata() {
    const int16_t kc = nest.partlistrow;
    if (!listpart(kc)) return;
    parttablerecord& t = parts();
    const std::size_t p = at(kc);
    core.strreg = t.partfile[p];
    splitfilename();
    nest.editrotoption = t.rotoption[p];
    if (uppertext(settings.controllername).find("SHIP") != std::string::npos) {
        const int32_t q = shipquantity(t.partfile[p]);
        // A quantity in the file name replaces the stored one before the dialog opens, so it stays
        // even after a cancel. A result of -1 leaves the stored quantity alone.
        if (q >= 0) t.nreq[p] = quantityfield(q);
    }
    core.cancelflag = 0;
    nest.editrequired = t.nreq[p];
    nest.editpriority = t.priority[p];
    nest.editarray = column(eng.partnoarray, kc);
    nest.editsearchstep = column(eng.partsearchstep, kc);
    nest.editpreangle = t.preangle[p];
    nest.editflip = t.flipok[p];
    nest.editboundary = t.boundary[p];
    // Held at 0 for the selection and the dialog, and put back before the result is handled, so a
    // cancel restores it too.
    const int16_t keptirregular = nest.irregular;
    nest.irregular = 0;
    selectpart(kc);
    nestpartform& dialog = nestpartdialog();
    core.filenamereg = t.partfile[p];
    dialog.load();
    bool cancelled = false;
    // If loading already made the dialog visible, it is not shown again and this counts as not
    // cancelled; cancelflag is still checked below.
    if (!dialog.visible) cancelled = !ui().showmodal(dialog) || dialog.cancelled;
    nest.irregular = keptirregular;
    if (!cancelled && core.cancelflag == 0) {
        setkcdata(0);
        setonerow(kc);
        setntotalparts();
        if (fulldatavisible()) previewpart();
    }
    // Outside the cancel test on purpose of the flags: they tell that the part itself changed, and
    // its placed copies on all plates must then follow.
    if (nest.rotationapplied != 0 || nest.commoncutmade != 0 || nest.entriesmoved != 0) {
        core.qntext = msg(108, 12, "Part changed.  Update nests");
        qn(4);
        updatepartallplates();
        qn(2);
        // Set again because updaterow acts on this row number, and the calls before it share the
        // same field.
        nest.partlistrow = kc;
        updaterow();
        nest.rotationapplied = 0;
    }
    dialog.unload();
    nest.partlistrow = kc;
    settrialpart(kc);
    if (fulldatavisible()) previewpart();
}

void setkcdata(int16_t nopartdata) {
    const int16_t kc = nest.partlistrow;
    if (!listpart(kc)) {
        core.qntext = msg(108, 13, "Attempt to set part #") + inttext(kc);
        qn(6);
        return;
    }
    parttablerecord& t = parts();
    const std::size_t p = at(kc);
    t.rotoption[p] = nest.editrotoption;
    const int n = t.nnested[p], e = t.nprev[p], q = nest.editrequired;
    // The new quantity q must cover the n copies of this nest. With n = 3 and e = 2 earlier, q = 4
    // is taken, q = 6 only when nopartdata is 0, and q = 2 is refused; the edit field then goes
    // back to the stored value.
    const bool take = (e + n <= q && nopartdata == 0) || (n <= q && q < n + e);
    if (take) t.nreq[p] = quantityfield(q);
    else nest.editrequired = t.nreq[p];
    t.priority[p] = static_cast<int16_t>(std::clamp<int>(nest.editpriority, 0, 9));
    column(eng.partnoarray, kc) = nest.editarray;
    column(eng.partsearchstep, kc) = nest.editsearchstep;
    t.flipok[p] = nest.editflip;
    t.boundary[p] = nest.editboundary;
    if (nest.editboundary != 0) {
        // Cleared first so that a nonzero flag afterwards can only come from markkeyentities. On
        // failure the boundary choice is dropped in the part and in the edit field, and the error
        // is not passed on.
        core.statusflag = 0;
        markkeyentities();
        if (core.statusflag != 0) {
            t.boundary[p] = 0;
            nest.editboundary = 0;
            core.statusflag = 0;
        }
    }
}

// The result is left in shared state: cancelflag 0 with the chosen part in nest.partlistrow, or
// cancelflag 1. The remove button is hidden during the choice and shown again on each way out.
void getonepart() {
    fulldataform& f = form();
    loadfulldata();
    // Only a part already nested in full leads to another round; the bound keeps the loop finite.
    for (int rounds = 0; rounds < 1000; ++rounds) {
        f.Add.visible = true;
        f.remove.visible = false;
        f.response = 1;
        f.imessage = 1;
        f.visible = true;
        ui().showform(f);
        // Zero is no part, so a wait that ends without a row chosen is caught by the listpart test
        // below.
        nest.partlistrow = 0;
        // The window's handlers run while the wait goes on; Escape or a close leaves the window.
        while (f.response == 1) {
            const InputEvent e = ui().waitinput();
            if (ui().closerequested() || (e.kind == InputEvent::Kind::Key && e.key == 27)) f.response = 3;
        }
        if (f.response == 3) {
            core.cancelflag = 1;
            f.remove.visible = true;
            return;
        }
        const int16_t kc = nest.partlistrow;
        if (!listpart(kc)) {
            core.qntext = msg(108, 33, "Illegal response") + inttext(kc);
            break;
        }
        const parttablerecord& t = parts();
        // Tested before the comparison below, which would otherwise report a part with 0 required
        // as already nested.
        if (t.nreq[at(kc)] == 0) {
            core.qntext = msg(108, 35, "No parts required");
            break;
        }
        // With 4 required, 3 nested is accepted; 4 nested shows the message and asks again.
        if (t.nnested[at(kc)] < t.nreq[at(kc)]) {
            f.remove.visible = true;
            core.cancelflag = 0;
            return;
        }
        core.qntext = msg(108, 34, "Already nested.  Delete one first");
        qn(6);
    }
    // The messages set before the two breaks are shown here, and both end as a cancel.
    qn(6);
    core.cancelflag = 1;
    f.remove.visible = true;
}

void addkb() {
    if (eng.n1 == 0) ui().messagebox(msg(108, 36, "Zero n1 in addkb"), MB_OK);
    selectpart(eng.n1);
    placepart(1);
}

}  // namespace cnc
