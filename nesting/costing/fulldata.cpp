// The parts list window: the cut list as a grid with in-cell editing of Req, Pri and Rot,
// the preview beside it and the mouse and key handling.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/numbers.h"
#include "graphics/gioroutines.h"
#include "nesting/loop/nestcommands.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/files/nestfiles.h"
#include "nesting/nesting.h"
#include "nesting/costing/partslist.h"
#include "nesting/costing/nesttools.h"
#include "nesting/shell/nesttoolbar.h"
#include "nesting/plates/platestore.h"
#include "platform/controlevents.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/qn.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "nesting/costing/costingstate.h"
#include "nesting/engine/trial.h"
#include "nesting/view/viewstate.h"
#include "ui/uistate.h"
#include "nesting/engine/nestindex.h"

namespace cnc {

namespace {

// Shows the cut list in a grid whose row r is part r, with row 0 as the header, and writes edits
// back to nest.parttable. One text box and one list are laid over the current cell; lastrow and
// lastcol remember which cell they belong to. rowcolchange is the centre: it commits the editor to
// the cell being left, then moves the editor to the new one. igridchange blocks that handling
// while code moves the cell, and nestcosting.gridevents switches it on. The preview follows the
// part in eng.n1.
constexpr int fulldatawhite = 0xFFFFFF, fulldatalightgrey = 0xC0C0C0, fulldatayellow = 0xFFFF, darkblue = 0x400000;
constexpr int gridcols = 9;

fulldataform& fulldataview() { return viewroom.fulldata; }
parttablerecord& fulldataparts() { return nest.parttable; }
using nestindex::at;
bool fulldatalistpart(int p) { return p >= 1 && p <= eng.partcount && fulldataparts().valid(p); }

// The six permitted-rotation names; the part table's own texts when they are loaded.
std::string rotationname(int i) {
    static const char* const names[] = {"None", "Grain 0,180", "0,90", "0,90,180,270", "All", "0,180 + ALL"};
    if (i < 0 || i > 5) return std::string();
    // Falls back entry by entry: a loaded but empty text still gives the built-in name.
    if (static_cast<int>(nest.rotoptions.size()) > i && !nest.rotoptions[at(i)].empty()) return nest.rotoptions[at(i)];
    return names[i];
}

// n counts the header, so it is at least 1. Rows that remain keep their contents, and the current
// row and selection end are pulled back: with n = 5, row 7 becomes 4.
void fulldatasetgridrows(int n) {
    GridControl& g = fulldataview().GRID1;
    if (n < 1) n = 1;
    g.cells.resize(at(n), std::vector<GridControl::gridcell>(at(gridcols)));
    if (g.row >= n) g.row = n - 1;
    if (fulldataview().rowsel >= n) fulldataview().rowsel = n - 1;
}

void paintrow(int r, int colour) {
    GridControl& g = fulldataview().GRID1;
    // Row 0 holds the headings and keeps its colour.
    if (r < 1 || r >= g.rows()) return;
    for (int c = 0; c < gridcols; ++c) g.at(r, c).backcolour = colour;
}

void paintyellow(int r, int c) {
    GridControl& g = fulldataview().GRID1;
    if (r < 1 || r >= g.rows() || c < 0 || c >= gridcols) return;
    g.at(r, c).backcolour = fulldatayellow;
    fulldataview().yellowrow = static_cast<int16_t>(r);
    fulldataview().yellowcol = static_cast<int16_t>(c);
}

// The grid's current cell, moved from code: no row/column event is handled meanwhile.
void movecell(int r, int c) {
    GridControl& g = fulldataview().GRID1;
    // The earlier value is put back at the end, so a caller that already blocks the events keeps
    // them blocked.
    const int16_t kept = fulldataview().igridchange;
    fulldataview().igridchange = 1;
    g.row = std::clamp(r, 0, std::max(g.rows() - 1, 0));
    g.col = std::clamp(c, 0, gridcols - 1);
    // The selection shrinks to the one cell; a caller wanting a range must set rowsel and colsel
    // afterwards.
    fulldataview().rowsel = g.row;
    fulldataview().colsel = g.col;
    fulldataview().igridchange = kept;
}

double textnumber(const std::string& t) {
    const double v = val(t);
    // Infinity and NaN become 0, so the rounding and integer casts that follow get a finite
    // number.
    return std::isfinite(v) ? v : 0.0;
}

// The value of the old editor cell into its part.
void commitcell(int r, int c) {
    fulldataform& f = fulldataview();
    if (!fulldatalistpart(r)) return;
    parttablerecord& t = fulldataparts();
    const std::size_t p = at(r);
    switch (c) {
        case 3: {
            if (f.txtgrid1.text.empty()) break;
            // Halves round to the even number and the result is held to 0 to 9: 2.5 gives 2, 12
            // gives 9. An empty editor leaves the priority alone.
            const double v = std::clamp(roundhalfeven(textnumber(f.txtgrid1.text)), 0.0, 9.0);
            t.priority[p] = static_cast<int16_t>(v);
            break;
        }
        case 2: {
            if (f.txtgrid1.text.empty()) break;
            const int16_t e = quantityfield(roundhalfeven(textnumber(f.txtgrid1.text)));
            const int16_t opened = quantityfield(f.reqopened);
            // Asking for fewer copies than are already nested means removing some. With Req opened
            // at 10, 8 nested and 5 entered, checkdelete is asked about 3 copies; consent stores
            // 5, refusal puts 10 back.
            if (e < t.nnested[p] && e != opened) {
                checkdelete(static_cast<int16_t>(t.nnested[p] - e), static_cast<int16_t>(r));
                t.nreq[p] = core.answerflag == 1 ? e : opened;
            } else {
                t.nreq[p] = e;
            }
            // rowcolchange copies the editor text into the grid cell after this, so the text must
            // show the quantity really stored.
            f.txtgrid1.text = inttext(t.nreq[p]);
            setntotalparts();
            break;
        }
        case 4:
            // The rotation is found by comparing texts, so the list entries must come from
            // rotationname too. A text that matches none leaves the option unchanged.
            for (int i = 0; i <= 5; ++i)
                if (f.lsttext == rotationname(i)) {
                    t.rotoption[p] = static_cast<int16_t>(i);
                    break;
                }
            break;
        default: break;
    }
}

}  // namespace

std::string partsizetext(float mm) {
    // Without inch input the divisor is 1000, so 2500 mm is shown as 2.5.
    const float factor = settings.inchinput != 0 ? settings.unitfactor : 1000.0f;
    // realtostr takes its input from core.realreg and leaves its text in core.strreg. The number
    // register is restored for the caller; the text register keeps the new text.
    const double kept = core.realreg;
    core.realreg = mm / (factor > core.tolerance ? factor : 1.0f);
    realtostr(3);
    core.realreg = kept;
    return core.strreg;
}

fulldataform::fulldataform() {
    formname = "fulldata";
    spread.name = "spread";
    GRID1.name = "GRID1";
    txtgrid1.name = "txtgrid1";
    lstgrid1.name = "lstgrid1";
    cmdpartdata.name = "cmdpartdata";
    Add.name = "Add";
    remove.name = "remove";
    bexit.name = "bexit";
    Preview.name = "Preview";
    commonscale.name = "commonscale";
    borderstyle = 2;
}

void fulldataform::layout(double drawleft, double drawtop, double drawwidth, double drawheight, double toolbarheight) {
    (void)drawleft;
    left = 0;
    top = drawtop;
    width = std::max(drawwidth - 20, 0.0);
    height = drawheight;
    // The grid takes the left part of the window, the preview the rest.
    spread.place(0, 0, width * 0.62, std::max(height - toolbarheight, 0.0));
    GRID1.place(0, 0, spread.width * 0.9 + 60, std::max(height - 2 * toolbarheight, 0.0));
    // The nine columns share 13 units: seven of one unit, four for the part name and two for the
    // rotation. A spread width of 13000 gives a unit of 900, so the name gets 3600.
    const int u = static_cast<int>(0.9 * spread.width / 13);
    GRID1.colwidth.assign(at(gridcols), u);
    GRID1.colwidth[1] = 4.0 * u;
    GRID1.colwidth[4] = 2.0 * u;
    const double px = spread.width + 60;
    Preview.place(px, 0, std::max(width - px - 60, 0.0), std::max(height - 3 * toolbarheight, 0.0));
    // A window too narrow for the preview still leaves it a width of 1 instead of 0.
    Preview.width = Preview.width > 0 ? Preview.width : 1;
    const double by = Preview.height + 60;
    commonscale.place(px, by, 1800, 300);
    cmdpartdata.place(px, by + 360, 1200, 360);
    Add.place(px + 1260, by + 360, 480, 360);
    remove.place(px + 1800, by + 360, 480, 360);
    bexit.place(px + 2340, by + 360, 1200, 360);
}

void fulldataform::load() {
    caption = msg(108, 1, "Parts List");
    cmdpartdata.caption = msg(54, 1, "Part Data");
    Add.tooltip = msg(108, 2, "Add part from disc");
    remove.tooltip = msg(108, 4, "Remove current part");
    Add.picture = nesticon("PLUS");
    remove.picture = nesticon("MINUS");
    bexit.caption = msg(108, 3, "View Nest");
    bexit.tooltip = msg(121, 7, "Return to nesting");
    commonscale.caption = msg(121, 16, "Common scale");
    Preview.kind = ControlKind::Picture;
    const WindowMetrics m = ui().windowmetrics();
    const Form& draw = gfx.PLOTAREA;
    const double dw = draw.width > 0 ? draw.width : (m.drawingwidth > 0 ? m.drawingwidth : 12000);
    // Sizes come from the plot area if it has any, then from the window metrics, then from fixed
    // values, so layout gets a positive size even before a drawing window exists.
    const double dh = draw.height > 0 ? draw.height : (m.drawingheight > 0 ? m.drawingheight : 8000);
    layout(0, draw.top, dw, dh, m.toolbarheight > 0 ? m.toolbarheight : 420);
    igridchange = 0;
    ifgridloaded = 0;
    GRID1.cols = gridcols;
    // The header row must exist and each row must have all nine cells, because the code below and
    // setonerow index them directly.
    if (GRID1.rows() < 1) GRID1.cells.assign(1, std::vector<GridControl::gridcell>(at(gridcols)));
    for (auto& line : GRID1.cells) line.resize(at(gridcols));
    txtgrid1.visible = false;
    lstgrid1.visible = false;
    const std::string headings[gridcols] = {"#",
                                            msg(26, 12, "Part name"),
                                            msg(108, 5, "Req"),
                                            msg(108, 6, "Pri"),
                                            msg(108, 7, "Rot"),
                                            msg(108, 8, "Cut"),
                                            msg(108, 9, "Wid"),
                                            msg(108, 10, "Ht"),
                                            msg(108, 11, "Prv")};
    for (int c = 0; c < gridcols; ++c) GRID1.at(0, c).text = headings[c];
    headingalign.assign(at(gridcols), AlignRight);
    headingalign[0] = headingalign[1] = AlignLeft;
    controlevents(GRID1).headingalign = headingalign;
    // Adds an empty row below the header so that the move to row 1 has somewhere to land.
    if (GRID1.rows() < 2) fulldatasetgridrows(2);
    movecell(1, 3);
    GRID1.onclick = [this] { gridclick(); };
    GRID1.onmousedown = [this](int button, int, double, double) { gridmousedown(button); };
    ControlEvents& grid = controlevents(GRID1);
    grid.ondoubleclick = [this] { griddoubleclick(); };
    grid.ongotfocus = [this] { gridgotfocus(); };
    grid.onlostfocus = [this] { gridlostfocus(); };
    grid.onkeydown = [this](int key, int shift) { gridkeydown(key, shift); };
    grid.onkeyup = [this](int key, int shift) { gridkeyup(key, shift); };
    // The keys moved the current cell.
    GRID1.onchange = [this] { rowcolchange(); };
    // Typing alone commits nothing; the text is taken on Enter or when rowcolchange leaves the
    // cell.
    txtgrid1.onchange = nullptr;
    controlevents(txtgrid1).onkeypress = [this](int key) { txtgrid1keypress(key); };
    // The rotation chosen in the list editor is what its cell takes.
    lstgrid1.onchange = [this] {
        if (lstgrid1.listindex >= 0 && lstgrid1.listindex < static_cast<int>(lstgrid1.items.size()))
            lsttext = lstgrid1.items[at(lstgrid1.listindex)];
    };
    cmdpartdata.onclick = [] { getpartdata(); };
    Add.onclick = [this] { addclick(); };
    remove.onclick = [this] { removeclick(); };
    bexit.onclick = [this] { bexitclick(); };
    commonscale.onclick = [this] { commonscaleclick(); };
    // The box reports its pixels; the part is picked in drawing units.
    Preview.onmousedown = [this](int button, int, double x, double y) {
        const Canvas* s = Preview.surface;
        // A missing or empty surface counts as one pixel, which avoids a division by zero. On a
        // surface 400 pixels wide with a scale from 0 to 2000, a click at pixel 100 becomes 500.
        const double w = s && s->width() > 0 ? s->width() : 1, h = s && s->height() > 0 ? s->height() : 1;
        const double ux = Preview.scaleleft + x * (Preview.scaleright - Preview.scaleleft) / w;
        const double uy = Preview.scaletop + y * (Preview.scalebottom - Preview.scaletop) / h;
        previewmousedown(button, static_cast<float>(ux), static_cast<float>(uy));
    };
    controlevents(Preview).ondoubleclick = [this] { previewdoubleclick(); };
    // The window that shows the box gives it the surface the preview draws into.
    controlevents(Preview).surface = &Preview.surface;
    loaded = true;
}

bool fulldataform::queryclose() {
    // The form is only hidden and stays loaded. The response is the one bexitclick gives.
    response = 3;
    visible = false;
    return true;
}

void loadfulldata() {
    // Loads once; later calls leave the grid and its current cell alone.
    if (!viewroom.fulldata.loaded) viewroom.fulldata.load();
}

bool fulldatavisible() { return viewroom.fulldata.visible; }

GridControl& partslistgrid() { return viewroom.fulldata.GRID1; }

void setonerow(int16_t irow) {
    fulldataform& f = fulldataview();
    if (!fulldatalistpart(irow)) return;
    // Writes can happen inside a larger refill, so the block on events is saved and restored, not
    // simply cleared.
    const int16_t kept = f.igridchange;
    f.igridchange = 1;
    GridControl& g = f.GRID1;
    if (g.rows() <= irow) fulldatasetgridrows(irow + 1);
    const parttablerecord& t = fulldataparts();
    const std::size_t p = at(irow);
    std::string name = t.partfile[p];
    // Either kind of slash ends the folder part: jobs\bracket.dxf is listed as bracket.dxf.
    // Without a slash the whole name is used.
    const std::size_t sep = name.find_last_of("\\/");
    if (sep != std::string::npos) name = name.substr(sep + 1);
    g.at(irow, 0).text = inttext(irow);
    g.at(irow, 1).text = name;
    g.at(irow, 2).text = inttext(t.nreq[p]);
    g.at(irow, 3).text = inttext(t.priority[p]);
    g.at(irow, 4).text = rotationname(t.rotoption[p]);
    g.at(irow, 5).text = inttext(t.nnested[p]);
    g.at(irow, 6).text = partsizetext(t.pxmax[p] - t.pxmin[p]);
    g.at(irow, 7).text = partsizetext(t.pymax[p] - t.pymin[p]);
    g.at(irow, 8).text = inttext(t.nprev[p]);
    // White marks a part with copies still to nest, such as 4 of 10. Grey marks one that is
    // complete or has a Req of 0.
    paintrow(irow, t.nnested[p] < t.nreq[p] && t.nreq[p] != 0 ? fulldatawhite : fulldatalightgrey);
    f.igridchange = kept;
}

void setalldata() {
    fulldataform& f = fulldataview();
    loadfulldata();
    // With no parts the grid keeps its rows; cleardata and emptygrid are what cut it down to the
    // header.
    if (eng.partcount <= 0) return;
    // Events and row previews stay off during the refill, otherwise moving the cell could commit
    // an open editor into a row being rewritten.
    f.igridchange = 1;
    const int16_t keptpreview = nestcosting.rowpreviewon;
    nestcosting.rowpreviewon = 0;
    fulldatasetgridrows(eng.partcount + 1);
    GridControl& g = f.GRID1;
    if (g.row == 0 && nest.partlistrow == 0) nest.partlistrow = 1;
    // The rows are filled only while eng.n1 names a listed part, since the cell and the preview
    // are set from it.
    if (eng.n1 >= 1 && eng.n1 <= eng.partcount) {
        const int keptcol = g.col;
        movecell(eng.n1, keptcol);
        if (settings.unitfactor < core.tolerance) settings.unitfactor = 1;
        const int16_t keptkc = nest.partlistrow;
        // Redrawing is held back until all rows are written.
        f.redraw = false;
        for (int16_t r = 1; r <= eng.partcount; ++r) setonerow(r);
        g.col = keptcol;
        f.igridchange = 0;
        f.redraw = true;
        const int16_t keptevents = nestcosting.gridevents;
        nestcosting.gridevents = 0;
        movecell(eng.n1, g.col);
        nestcosting.gridevents = keptevents;
        f.ifgridloaded = 1;
        previewpart();
        nestcosting.rowpreviewon = 1;
        // The list may have become shorter: a remembered row 6 with 5 parts left becomes 5.
        nest.partlistrow = std::min(keptkc, eng.partcount);
        if (nest.partlistrow >= 1) movecell(nest.partlistrow, g.col);
        setntotalparts();
    }
    f.igridchange = 0;
    nestcosting.rowpreviewon = keptpreview;
}

// Call this after the new part is counted in eng.partcount; it writes that last row and leaves the
// others untouched.
void addshowone() {
    fulldatasetgridrows(eng.partcount + 1);
    setonerow(eng.partcount);
}

void cleardata() {
    fulldataview().ifgridloaded = 0;
    fulldatasetgridrows(1);
}

void emptygrid() {
    fulldatasetgridrows(1);
    fulldataview().GRID1.row = 0;
}

void setiscale() { nestcosting.commonscaleflag = fulldataview().commonscale.value != 0 ? 1 : 0; }

void updaterow() {
    fulldataform& f = fulldataview();
    // Zero means that no cell is being left, so the rowcolchange call below commits nothing from
    // an old editor.
    f.lastrow = f.lastcol = 0;
    if (fulldatalistpart(nest.partlistrow)) {
        movecell(nest.partlistrow, f.GRID1.col);
        nestcosting.rowpreviewon = 1;
        nestcosting.gridevents = 1;
        // movecell suppresses the event, so the handling has to be called by hand.
        f.rowcolchange();
    }
    f.highlight = 2;
}

void updatetxtgrid1() {
    fulldataform& f = fulldataview();
    GridControl& g = f.GRID1;
    const int r = f.lastrow, c = f.lastcol;
    // Only Req, Pri and Rot can be edited. On any other column or on the header both editors are
    // hidden.
    if (r < 1 || r >= g.rows() || (c != 2 && c != 3 && c != 4)) {
        f.txtgrid1.visible = false;
        f.lstgrid1.visible = false;
        return;
    }
    double cellleft = 0;
    for (int i = 0; i < c; ++i) cellleft += g.columnwidth(i);
    // The header takes up the first row height, so with rows 300 high the editor for row 3 sits
    // 900 below the top of the grid.
    const double x = g.left + cellleft, y = g.top + r * g.rowheight, w = g.columnwidth(c), h = g.rowheight;
    if (c == 4) {
        f.txtgrid1.visible = false;
        f.lstgrid1.place(x, y, w, h);
        f.lstgrid1.visible = true;
        f.lsttext = g.at(r, c).text;
        if (f.lstgrid1.items.empty())
            for (int i = 0; i <= 5; ++i) f.lstgrid1.items.push_back(rotationname(i));
        // Stays at -1 when the cell text matches no entry, for example in an empty row.
        f.lstgrid1.listindex = -1;
        for (std::size_t i = 0; i < f.lstgrid1.items.size(); ++i)
            if (f.lstgrid1.items[i] == f.lsttext) f.lstgrid1.listindex = static_cast<int>(i);
        return;
    }
    f.lstgrid1.visible = false;
    f.txtgrid1.place(x, y, w, h);
    f.txtgrid1.visible = true;
    f.txtgrid1.text = g.at(r, c).text;
    // The whole text is selected, so typing replaces the old value.
    f.txtgrid1.selstart = 0;
    f.txtgrid1.sellength = static_cast<int>(f.txtgrid1.text.size());
}

void checkdelete(int16_t ndel, int16_t kclast) {
    core.qntext = inttext(ndel) + msg(108, 37, " Parts to be removed");
    qn(8);
    // Anything but 1 counts as refusal: nothing is removed, and the cleared flags let commitcell
    // restore the opened quantity.
    if (core.answerflag != 1) {
        core.answerflag = 0;
        core.cancelflag = 0;
        return;
    }
    nest.partlistrow = kclast;
    int16_t& torches = nest.curnest.ntorches;
    // This is a reference, so a missing torch count is stored as 1, and the division below cannot
    // meet zero.
    if (torches <= 0) torches = 1;
    if (fulldatalistpart(kclast)) {
        const std::size_t p = at(kclast);
        // Worked out before the removal, because nnested is set to this value afterwards whatever
        // the removal made of it.
        const int16_t entered = static_cast<int16_t>(std::max(fulldataparts().nnested[p] - ndel, 0));
        // Removal is counted in torch groups, rounded up: 5 copies with 2 torches make 3 groups.
        removenestedcopies(static_cast<int16_t>((ndel + torches - 1) / torches));
        fulldataparts().nnested[p] = entered;
    }
    setntotalparts();
    // commitcell reads 1 as consent, so the flag is set after the calls above have finished.
    core.answerflag = 1;
    core.cancelflag = 0;
}

std::string gridcliptext() {
    const fulldataform& f = viewroom.fulldata;
    const GridControl& g = f.GRID1;
    // The selection may run in either direction from the current cell, so its corners are sorted
    // first.
    const int r1 = std::min(g.row, f.rowsel), r2 = std::max(g.row, f.rowsel);
    const int c1 = std::min(g.col, f.colsel), c2 = std::max(g.col, f.colsel);
    std::string text;
    for (int r = r1; r <= r2 && r < g.rows(); ++r) {
        // Separators go in front of each row and cell but the first, so the text has no trailing
        // tab or return.
        if (r > r1) text += '\r';
        for (int c = c1; c <= c2; ++c) {
            if (c > c1) text += '\t';
            const auto& line = g.cells[at(r)];
            if (c >= 0 && c < static_cast<int>(line.size())) text += line[at(c)].text;
        }
    }
    return text;
}

// ---------------------------------------------------------------- events

void fulldataform::rowcolchange() {
    // Code that moves the cell sets this flag; without the check, a move made during a commit
    // would start another commit.
    if (igridchange != 0) return;
    if (nestcosting.gridevents != 0) {
        settrialpart(static_cast<int16_t>(GRID1.row));
        // No part belongs to the row, so the old picture is cleared and the open cell is not
        // committed.
        if (eng.n1 == 0) {
            Preview.cls();
        } else {
            selectedrow = static_cast<int16_t>(GRID1.row);
            selectedcol = static_cast<int16_t>(GRID1.col);
            if (GRID1.row <= eng.partcount) {
                nest.partlistrow = static_cast<int16_t>(GRID1.row);
                if (nestcosting.rowpreviewon == 1 && lastrow > 0) previewpart();
                // The old cell must be saved before lastrow and lastcol take the new position,
                // since the editor still holds its text.
                const int16_t oldrow = lastrow, oldcol = lastcol;
                lastrow = static_cast<int16_t>(GRID1.row);
                lastcol = static_cast<int16_t>(GRID1.col);
                if (oldrow > 0) {
                    igridchange = 1;
                    // The grid stands on the old cell while it is committed and returns to the new
                    // one below. The row check covers a grid that has become shorter.
                    if (oldrow < GRID1.rows()) GRID1.row = oldrow, GRID1.col = oldcol;
                    commitcell(oldrow, oldcol);
                    if (oldrow < GRID1.rows() && oldcol >= 2 && oldcol <= 4)
                        GRID1.at(oldrow, oldcol).text = oldcol == 4 ? lsttext : txtgrid1.text;
                    GRID1.row = lastrow, GRID1.col = lastcol;
                    rowsel = GRID1.row, colsel = GRID1.col;
                }
                // The Req as the editor opens on it, so a commit can tell a lowered value.
                if (lastcol == 2 && lastrow < GRID1.rows()) reqopened = static_cast<float>(textnumber(GRID1.at(lastrow, 2).text));
                nestcosting.gridevents = 1;
                // Skipped while the flag is still set by the commit above.
                if (igridchange == 0) paintyellow(GRID1.row, GRID1.col);
            }
        }
    }
    // Must come after the commit, because it overwrites the editor text the commit reads.
    updatetxtgrid1();
    igridchange = 0;
}

void fulldataform::gridclick() {
    nestcosting.gridevents = 1;
    // A user's click is handled even if a block was left set.
    igridchange = 0;
    rowcolchange();
}

void fulldataform::gridmousedown(int button) {
    if (button == 2) {
        // The right button opens the part data; other buttons load the row into the part dialog.
        getpartdata();
        return;
    }
    nest.partlistrow = static_cast<int16_t>(GRID1.row);
    nestpartdialog().setpartdata();
}

void fulldataform::griddoubleclick() { getpartdata(); }

void fulldataform::gridgotfocus() {
    gridfocus = true;
    nestcosting.gridevents = 1;
    rowcolchange();
}

void fulldataform::gridlostfocus() {
    gridfocus = false;
    // The next rowcolchange then treats this row as the one being left.
    lastrow = static_cast<int16_t>(GRID1.row);
}

void fulldataform::gridkeyup(int key, int shift) {
    const bool ctrl = (shift & 2) != 0;
    // 27 is Escape and 46 is Delete; bit 2 of shift is Ctrl.
    if (key == 27) {
        exitcutlist();
    } else if (key == 46) {
        deletepart();
    } else if (ctrl && key == 'A') {
        if (eng.partcount < 1) return;
        movecell(1, 3);
        // Set after movecell, which shrinks the selection to one cell. Ctrl+A thus covers all part
        // rows, columns 3 to 6.
        rowsel = eng.partcount;
        colsel = 6;
        getpartdata();
    } else if (key != 13 && key != 'A') {
        nestcosting.gridevents = 1;
    }
}

void fulldataform::gridkeydown(int key, int shift) {
    if ((shift & 2) != 0 && key == 'C') {
        ui().setclipboardtext(std::string());
        ui().setclipboardtext(gridcliptext());
    }
}

void fulldataform::txtgrid1keypress(int key) {
    // The cell has not moved, so the old and new cell are the same and the typed text is committed
    // in place.
    if (key == 13) rowcolchange();
}

void fulldataform::lstgrid1scroll() {
    if (lstgrid1.items.empty()) return;
    const int n = static_cast<int>(lstgrid1.items.size());
    lstgrid1.listindex = lstgrid1.listindex < 0 ? 0 : (lstgrid1.listindex + 1) % n;
    // Setting the index from code has to be followed by the text, since the text is what
    // commitcell reads.
    lsttext = lstgrid1.items[at(lstgrid1.listindex)];
}

void fulldataform::formmousemove() {
    // Moving the mouse over the form commits an open Req or Pri. Clearing lastcol afterwards makes
    // further moves return here, so the commit happens once.
    if (lastcol != 2 && lastcol != 3) return;
    rowcolchange();
    lastrow = lastcol = 0;
}

void fulldataform::formclick() { exitcutlist(); }

void fulldataform::deactivate() {
    selectedrow = selectedcol = 0;
    // The open editor is committed before setalldata rewrites the rows, so the refill shows the
    // stored values.
    rowcolchange();
    setalldata();
}

void fulldataform::bexitclick() {
    selectedrow = 0;
    // Commits the open cell before the list is left; otherwise the last edit would be lost.
    rowcolchange();
    exitcutlist();
    response = 3;
}

void fulldataform::addclick() {
    if (remove.visible) {
        menuselect(3, 1);
        return;
    }
    nest.partlistrow = static_cast<int16_t>(GRID1.row);
    nestpartdialog().setpartdata();
    response = 2;
}

void fulldataform::removeclick() {
    if (eng.partcount > 0) deletepart();
    // Checked again after the deletion, which may have taken the last part.
    if (eng.partcount == 0) Preview.cls();
}

void fulldataform::commonscaleclick() {
    // The flag is stored first so that the redraw works with the new choice.
    setiscale();
    previewpart();
}

void fulldataform::previewmousedown(int button, float x, float y) {
    if (button == 2) {
        getpartdata();
        return;
    }
    const int p = eng.n1;
    if (!fulldatalistpart(p)) return;
    // The entity of the part nearest the click, by its distance from the click.
    const parttablerecord& t = fulldataparts();
    const drawingrecord& d = core.DWG2;
    int best = 0;
    double bestdist = 0;
    // The part's entities are a run in the shared drawing, cut off at its entity count and
    // capacity. A first index below 1 ends the loop at once, and nothing is picked.
    for (int i = t.dwgfirst[at(p)]; i >= 1 && i <= t.dwglast[at(p)] && i <= d.NLS && i <= d.entities.capacity(); ++i) {
        const entityrecord& e = d.entities[i];
        double dist = 0;
        if (e.kind == 1) {
            const double dx = e.x2 - e.x1, dy = e.y2 - e.y1, l2 = dx * dx + dy * dy;
            // s is the foot of the perpendicular, held to the ends of the line; a line of zero
            // length uses its start point. For a line from (0,0) to (10,0) and a click at (12,3),
            // s is 1 and the distance about 3.6.
            const double s = l2 > 0 ? std::clamp(((x - e.x1) * dx + (y - e.y1) * dy) / l2, 0.0, 1.0) : 0.0;
            dist = std::hypot(x - (e.x1 + s * dx), y - (e.y1 + s * dy));
        } else if (e.kind == 2 || e.kind == -2) {
            // The distance to the full circle through the start point; where an arc ends is not
            // considered. With centre (0,0), start (5,0) and a click at (0,8) it is 3.
            dist = std::fabs(std::hypot(x - e.xc, y - e.yc) - std::hypot(e.x1 - e.xc, e.y1 - e.yc));
        } else {
            continue;
        }
        if (best == 0 || dist < bestdist) best = i, bestdist = dist;
    }
    // Stored even when it is 0, so a click that finds nothing clears the earlier pick.
    nest.pickentity = static_cast<int16_t>(best);
    if (best == 0) return;
    Preview.forecolour = darkblue;
    Preview.currentx = x, Preview.currenty = y;
    // Numbers the entity within its part, from 1: first index 21 and picked index 23 print 3.
    Preview.print(inttext(best - t.dwgfirst[at(p)] + 1));
}

void fulldataform::previewdoubleclick() { getpartdata(); }

}  // namespace cnc
