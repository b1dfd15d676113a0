// The printed part list and remnant plate list: a title, a header block of the plate and nest
// data, and a table of the parts list's (or the plates list's) rows with a column left for
// each row's picture, laid out in the print preview's component and then shown.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "core/drawing.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "exchange/camfile.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/costing/nesttools.h"
#include "platform/clock.h"
#include "ui/msgtable.h"
#include "platform/printer.h"
#include "ui/printpictures.h"
#include "ui/printpreview.h"
#include "config/configstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr int headingback = 0x010101, white = 0xFFFFFF, black = 0;
constexpr double bodyrow = 800;

std::string orunassigned(const std::string& s) {
    return s.find_first_not_of(' ') == std::string::npos ? msg(108, 21, "<Unassigned>") : s;
}

std::string thicknesstext(const std::string& text) {
    if (text.find_first_not_of(' ') == std::string::npos) return msg(108, 21, "<Unassigned>");
    return strsingle(static_cast<float>(val(text))) + cfg.lengthlabel;
}

std::string shortdate() {
    const std::tm t = clock().localtime();
    return twodigits(t.tm_mday) + "/" + twodigits(t.tm_mon + 1) + "/" + inttext(t.tm_year + 1900);
}

// The square a row's picture takes: the row height less 200 twips, centred, 100 below the top.
printpicture picturesquare(int row, int col, double left, double top, double right, double bottom, const std::string& file) {
    printpicture p;
    p.row = row, p.col = col;
    p.side = bottom - top - 200;
    p.left = left + (right - left - p.side) / 2;
    p.top = top + 100;
    p.file = file;
    p.page = uis.frmPreview.VP.pages;
    return p;
}

// Entities first to last of a drawing fitted into a picture's square, drawn in black whatever
// the pens of the drawing (the paper is white): one scale for X and Y, a small margin, Y turned
// to run down the page; arcs as ten chords, circles as forty. Points and texts leave no mark;
// a drawing with no size leaves the square blank.
void fitdrawing(PrintSurface& s, const printpicture& p, const drawingrecord& d, int first, int last) {
    struct segment {
        double x1, y1, x2, y2;
    };
    std::vector<segment> drawn;
    last = std::min({last, static_cast<int>(d.NLS), d.entities.capacity()});
    for (int n = std::max(first, 1); n <= last; ++n) {
        const entityrecord& e = d.entities[n];
        if (e.kind == 1) {
            drawn.push_back({e.x1, e.y1, e.x2, e.y2});
        } else if (e.kind == 2 || e.kind == -2) {
            const double r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
            const double a1 = std::atan2(e.y1 - e.yc, e.x1 - e.xc), a2 = std::atan2(e.y2 - e.yc, e.x2 - e.xc);
            const bool full = std::hypot(e.x2 - e.x1, e.y2 - e.y1) < core.widetolerance;
            double sweep = full ? 2 * M_PI : a2 - a1;
            if (!full && e.kind == 2 && sweep <= 0) sweep += 2 * M_PI;
            if (e.kind == -2) sweep = full ? -sweep : (sweep >= 0 ? sweep - 2 * M_PI : sweep);
            const int chords = full ? 40 : 10;
            for (int k = 0; k < chords; ++k) {
                const double b1 = a1 + sweep * k / chords, b2 = a1 + sweep * (k + 1) / chords;
                drawn.push_back({e.xc + r * std::cos(b1), e.yc + r * std::sin(b1), e.xc + r * std::cos(b2), e.yc + r * std::sin(b2)});
            }
        }
    }
    if (drawn.empty()) return;
    double xmin = drawn[0].x1, xmax = xmin, ymin = drawn[0].y1, ymax = ymin;
    for (const segment& g : drawn) {
        xmin = std::min({xmin, g.x1, g.x2}), xmax = std::max({xmax, g.x1, g.x2});
        ymin = std::min({ymin, g.y1, g.y2}), ymax = std::max({ymax, g.y1, g.y2});
    }
    const double span = std::max(xmax - xmin, ymax - ymin);
    if (span < core.tolerance) return;
    const double scale = p.side * 0.95 / span;
    const double cx = p.left + p.side / 2, cy = p.top + p.side / 2;
    const double mx = (xmin + xmax) / 2, my = (ymin + ymax) / 2;
    s.pencolour = black;
    s.penwidth = 1;
    for (const segment& g : drawn) s.line(cx + (g.x1 - mx) * scale, cy - (g.y1 - my) * scale, cx + (g.x2 - mx) * scale, cy - (g.y2 - my) * scale);
}

// A part's drawing is the one the part store holds of its file.
void partpicture(PrintSurface& s, const printpicture& p, int part) {
    const parttablerecord& t = nest.parttable;
    if (!t.valid(part) || part > eng.partcount) return;
    const std::size_t r = static_cast<std::size_t>(part);
    fitdrawing(s, p, core.DWG2, t.dwgfirst[r], t.dwglast[r]);
}

// A plate's outline read from its file as the plates list reads it, without a redraw, the
// working drawing and the outline's placement kept as they were. A file that is not there
// leaves the square blank without a message: the list may name many.
void platepicture(PrintSurface& s, const printpicture& p) {
    if (!fileexists(p.file)) return;
    const drawingrecord kept = core.DWG1;
    const vector2 keptoffset = nest.outlineoffset;
    const int16_t keptturned = nest.outlineturned, keptstatus = core.statusflag;
    const std::string keptfull = core.fullpathreg, keptname = core.filenamereg;
    core.fullpathreg = p.file;
    core.filenamereg = p.file;
    core.statusflag = 0;
    uis.quietload = 1;
    int16_t mode = 6;
    camfileio(mode);
    if (core.statusflag == 0) fitdrawing(s, p, core.DWG1, 1, core.DWG1.NLS);
    core.DWG1 = kept;
    nest.outlineoffset = keptoffset;
    nest.outlineturned = keptturned;
    core.statusflag = keptstatus;
    core.fullpathreg = keptfull;
    core.filenamereg = keptname;
}

// The preview's picture drawer: the part or plate of the picture's row, by the report the
// preview holds.
void drawpicture(const printpicture& p, PrintSurface& s) {
    if (uis.reportkind == 1) partpicture(s, p, p.row - 2);
    else if (uis.reportkind == 2) platepicture(s, p);
}

// The preview's cell hook: the pictures of column 7 by the report the preview holds.
void drawcell(int row, int col, double left, double top, double right, double bottom) {
    printpreviewform& f = uis.frmPreview;
    if (col != 7 || row < 3) return;
    std::string file;
    const std::size_t i = static_cast<std::size_t>(row - 2);
    if (uis.reportkind == 1 && f.blPartsPic) {
        const auto& names = nest.parttable.partfile;
        if (i < names.size() && row - 2 <= eng.partcount) file = names[i];
    } else if (uis.reportkind == 2 && f.blPlatePic) {
        if (i < nest.platelist.size() && row - 2 <= nest.nlistrows) file = nest.platelist[i].name;
    }
    if (file.find_first_not_of(' ') == std::string::npos) return;
    if (bottom - top <= 200) return;
    f.VP.pictures.push_back(picturesquare(row, col, left, top, right, bottom, file));
}

void rule(printcomponent& vp) { vp.drawline(vp.marginleft, vp.currenty, vp.textright(), vp.currenty); }

// Page, title, rule and the font of the rest: what both lists open with.
void opendocument(printcomponent& vp, const std::string& title) {
    vp.cellhook = drawcell;
    setpicturedrawer(drawpicture);
    vp.setpagesettings(0, msg(108, 15, "15mm"));
    const std::string side = msg(27, 92, "8mm"), edge = msg(27, 93, "10mm");
    vp.setmargin(printside::left, side);
    vp.setmargin(printside::right, side);
    vp.setmargin(printside::top, edge);
    vp.setmargin(printside::bottom, edge);
    vp.startdoc();
    vp.fontname = msg(27, 94, "Times New Roman");
    vp.fontsize = 20;
    vp.fontbold = vp.fontitalic = true;
    vp.paragraph(title);
    rule(vp);
    vp.fontitalic = false;
    vp.fontsize = 11;
    vp.fontbold = false;
}

struct headerline {
    std::string label, value;
};

// The header block: labels in columns 1 and 4, values in 2 and 5, column 3 a gap.
void headerblock(printcomponent& vp, int rows, const headerline* left, int nleft, const headerline* right, int nright) {
    vp.starttable();
    vp.addtable("", "", "");
    vp.settablecell(cellproperty::cols, 5);
    vp.settablecell(cellproperty::rows, rows);
    const std::string widths[] = {msg(108, 17, "1in"), msg(108, 18, "2in"), msg(108, 19, ".5in"), msg(108, 17, "1in"), msg(108, 18, "2in")};
    for (int c = 0; c < 5; ++c) vp.settablecell(cellproperty::colwidth, widths[c], 0, c + 1);
    vp.settableborder(0);
    for (int r = 0; r < nleft; ++r) {
        vp.settablecell(cellproperty::text, left[r].label, r + 1, 1);
        vp.settablecell(cellproperty::text, left[r].value, r + 1, 2);
    }
    for (int r = 0; r < nright; ++r) {
        vp.settablecell(cellproperty::text, right[r].label, r + 1, 4);
        vp.settablecell(cellproperty::text, right[r].value, r + 1, 5);
    }
    vp.endtable();
    rule(vp);
}

// The list table's heading: two rows, white on near-black; row 2 a tenth higher.
void headingrows(printcomponent& vp, const char* format, const std::string (&top)[6], const std::string (&second)[6]) {
    vp.starttable();
    vp.addtable(format, "", "");
    vp.settablecell(cellproperty::rows, 2);
    vp.settablecell(cellproperty::cols, 7);
    vp.settableborder(8);
    vp.settablecell(cellproperty::backcolour, headingback, 1, 1, 2, 7);
    vp.settablecell(cellproperty::forecolour, white);
    for (int c = 0; c < 6; ++c) {
        vp.settablecell(cellproperty::text, top[c], 1, c + 1);
        vp.settablecell(cellproperty::text, second[c], 2, c + 1);
    }
    vp.settablecell(cellproperty::rowheight, 1.1 * vp.tablecell(cellproperty::rowheight, 2), 2);
}

// Body rows from a grid: table row r + 2 takes the grid row r's cells in `from`.
void bodyrows(printcomponent& vp, const GridControl& grid, const int (&from)[6], int emphasised) {
    const int n = grid.rows() - 1;
    if (n > 0) {
        const int last = 2 + n;
        vp.settablecell(cellproperty::rows, last);
        vp.settablecell(cellproperty::forecolour, black, 3, 1, last, 7);
        vp.settablecell(cellproperty::nameformat, 1, 3, 2, last, 2);
        vp.settablecell(cellproperty::emphasis, 1, 3, emphasised, last, emphasised);
        for (int r = 1; r <= n; ++r) {
            vp.settablecell(cellproperty::rowheight, bodyrow, r + 2);
            const auto& line = grid.cells[static_cast<std::size_t>(r)];
            for (int c = 0; c < 6; ++c) {
                const std::size_t k = static_cast<std::size_t>(from[c]);
                vp.settablecell(cellproperty::text, k < line.size() ? line[k].text : std::string(), r + 2, c + 1);
            }
        }
    }
    vp.endtable();
}

void closedocument(printcomponent& vp) {
    vp.hdrfontsize = 8;
    vp.hdrfontname = msg(27, 94, "Times New Roman");
    vp.footer = shortdate() + msg(108, 30, "|www.lumetra.example|Page %d of ") + inttext(vp.pagecount());
    vp.enddoc();
    uis.frmPreview.show();
}

std::string sizetext(float mm) {
    const float f = settings.ncfactor > 0 ? settings.ncfactor : 1.0f;
    return numtext(mm / f);
}

}  // namespace

void PrintCutlist() {
    uis.reportkind = 1;
    printcomponent& vp = uis.frmPreview.VP;
    blanksdataform& plates = blanksdatadialog();
    opendocument(vp, msg(108, 16, "Lumetra Part List"));
    const std::string unit = cfg.lengthlabel;
    const std::string platesize = sizetext(settings.platelength) + msg(7, 15, " x ") + sizetext(settings.platewidth) + unit;
    const headerline left[] = {
        {msg(108, 20, "Material:"), orunassigned(plates.materialtext)},
        {msg(108, 22, "Grade:"), orunassigned(plates.gradetext)},
        {msg(108, 23, "Plate Size:"), platesize},
        {msg(108, 24, "Thickness:"), thicknesstext(plates.vthickness.text)},
        {msg(108, 25, "Torches:"), strsingle(static_cast<float>(nest.curnest.ntorches))},
    };
    const headerline right[] = {
        {msg(108, 26, "Nest Name:"), orunassigned(nest.nestnames.nestjobname)},
        {msg(108, 27, "Programmer:"), orunassigned(nest.nestnames.nestprogrammer)},
        {msg(11, 10, "Customer:"), orunassigned(nest.nestnames.nestcustomer)},
    };
    headerblock(vp, 5, left, 5, right, 3);
    const std::string unitrow = settings.inchinput != 0 ? msg(35, 72, "ft") : std::string("m");
    const std::string quantity = msg(83, 19, "Quantity");
    const std::string top[6] = {"#", msg(7, 6, "Part"), msg(108, 29, "Required"), msg(108, 8, "Cut"), msg(121, 20, "Width"), msg(15, 10, "Length")};
    const std::string second[6] = {"", msg(31, 28, "Name"), quantity, quantity, unitrow, unitrow};
    headingrows(vp, "^+450|^+3750|^+1450|^+1450|^+1250|^+1250|^+1450", top, second);
    const int from[6] = {0, 1, 2, 5, 6, 7};
    bodyrows(vp, partslistgrid(), from, 4);
    closedocument(vp);
}

void PrintPlateList() {
    uis.reportkind = 2;
    printcomponent& vp = uis.frmPreview.VP;
    blanksdataform& plates = blanksdatadialog();
    opendocument(vp, msg(108, 31, "Lumetra Remnant Plate List"));
    const headerline left[] = {
        {msg(108, 20, "Material:"), orunassigned(plates.materialtext)},
        {msg(108, 22, "Grade:"), orunassigned(plates.gradetext)},
        {msg(108, 24, "Thickness:"), thicknesstext(plates.vthickness.text)},
    };
    const headerline right[] = {
        {msg(108, 26, "Nest Name:"), orunassigned(nest.nestnames.nestjobname)},
        {msg(108, 27, "Programmer:"), orunassigned(nest.nestnames.nestprogrammer)},
        {msg(11, 10, "Customer:"), orunassigned(nest.nestnames.nestcustomer)},
    };
    headerblock(vp, 3, left, 3, right, 3);
    const std::string mm = msg(7, 31, " mm");
    const std::string area = settings.inchinput != 0 ? msg(62, 42, "ft2") : msg(62, 9, "m2");
    const std::string top[6] = {"#", msg(7, 16, "Plate"), msg(15, 10, "Length"), msg(121, 20, "Width"), msg(7, 34, "Area"), msg(121, 22, "Parts")};
    const std::string second[6] = {"", msg(31, 28, "Name"), mm, mm, area, ""};
    headingrows(vp, "^+450|^+3050|^+1150|^+1150|^+1250|^+850|^+3050", top, second);
    const int from[6] = {0, 1, 2, 3, 4, 5};
    bodyrows(vp, plates.GRID1, from, 6);
    closedocument(vp);
}

}  // namespace cnc
