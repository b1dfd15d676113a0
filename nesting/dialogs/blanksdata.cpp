// The plates list dialog: the plate source (rectangles, remnant CAM outlines or the plate stock
// database), the rectangle's size, the material, grade and thickness, the plates chosen, and a
// preview of one. Leaving it applies the choices to every plate of the nest.
#include <algorithm>
#include <cmath>
#include <string>

#include "nesting/engine/enginesettings.h"
#include "config/configstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/extents.h"
#include "core/numbers.h"
#include "exchange/camfile.h"
#include "graphics/graphicsstate.h"
#include "graphics/preview.h"
#include "nesting/files/cutlist.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/plates/nestedit.h"
#include "nesting/files/nestfiles.h"
#include "nesting/nesting.h"
#include "nesting/dialogs/nestjob.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestrun.h"
#include "nesting/shell/neststartup.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "nesting/dialogs/platedb.h"
#include "nesting/plates/plates.h"
#include "nesting/plates/platestore.h"
#include "platform/ui.h"
#include "ui/helpers.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/qn.h"
#include "ui/title.h"

namespace cnc {

namespace {

constexpr int blanksdatawhite = 0xFFFFFF, blanksdatalightgrey = 0xC0C0C0;
constexpr int16_t columns = 7;

std::string blanksdatalengthtext(float mm) {
    core.realreg = mm;
    lengthtostr();
    return core.strreg;
}

float blanksdatalengthof(const std::string& text) {
    core.strreg = text;
    readlength();
    return static_cast<float>(core.realreg);
}

std::string blanksdatatrimmed(const std::string& s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The plate file's name without drive and folder.
std::string barename(const std::string& name) {
    std::size_t cut = name.find_last_of('\\');
    if (cut == std::string::npos) cut = name.find(':');
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

bool listrow(int r) { return r >= 1 && r <= nest.nlistrows && static_cast<std::size_t>(r) < nest.platelist.size(); }

platelistrecord& listed(int r) { return nest.platelist[static_cast<std::size_t>(r)]; }

int16_t placedon(int plate) {
    if (plate == nest.curplate) return core.nestarrays.nplaced;
    if (plate < 1 || static_cast<std::size_t>(plate) >= nest.nestarray.size()) return 0;
    return nest.nestarray[static_cast<std::size_t>(plate)].placed.nplaced;
}

int materialrows() { return std::min<int>(cfg.materialcount, materialcapacity); }

template <class C>
void blanksdataat(C& c, const char* name, double l, double t, double w, double h = 285, const char* in = "") {
    c.name = name;
    c.container = in;
    c.place(l, t, w, h);
}

}  // namespace

blanksdataform& blanksdatadialog() {
    return nestdialogs.blanksdialog;
}

blanksdataform::blanksdataform() {
    formname = "blanksdata";
    width = 10800;
    height = 7200;
    borderstyle = 1;
    blanksdataat(rectangle, "rectangle", 120, 120, 1800);
    blanksdataat(remnant, "remnant", 2040, 120, 1800);
    blanksdataat(Quorellcam, "Quorellcam", 3960, 120, 2400);
    blanksdataat(LLENGTH, "LLENGTH", 120, 540, 1200);
    blanksdataat(VLENGTH, "VLENGTH", 1380, 510, 1200, 315);
    blanksdataat(ULENGTH, "ULENGTH", 2640, 540, 600);
    blanksdataat(lwidth, "lwidth", 3360, 540, 1200);
    blanksdataat(VWIDTH, "VWIDTH", 4620, 510, 1200, 315);
    blanksdataat(UWIDTH, "UWIDTH", 5880, 540, 600);
    blanksdataat(lthickness, "lthickness", 6600, 540, 1200);
    blanksdataat(vthickness, "vthickness", 7860, 510, 1200, 315);
    blanksdataat(uthickness, "uthickness", 9120, 540, 600);
    blanksdataat(lmaterial, "lmaterial", 120, 960, 1200);
    blanksdataat(vmaterial, "vmaterial", 1380, 930, 2040, 315);
    vmaterial.kind = ControlKind::Combo;
    blanksdataat(lgrade, "lgrade", 3540, 960, 780);
    blanksdataat(vgrade, "vgrade", 4380, 930, 1440, 315);
    vgrade.kind = ControlKind::Combo;
    blanksdataat(lblBranch, "lblBranch", 6000, 960, 780);
    blanksdataat(cbobranch, "cbobranch", 6840, 930, 2220, 315);
    cbobranch.kind = ControlKind::Combo;
    spread.name = "spread";
    spread.kind = ControlKind::Picture;
    spread.place(120, 1380, 6240, 4800);
    // The grid covers its picture box; the front end holds controls only in frames.
    blanksdataat(GRID1, "GRID1", 120, 1380, 6240, 4800);
    preview.name = "preview";
    preview.kind = ControlKind::Picture;
    preview.place(6480, 1380, 4200, 3240);
    Searchframe.name = "Searchframe";
    Searchframe.kind = ControlKind::Frame;
    Searchframe.place(6480, 4740, 4200, 1440);
    blanksdataat(nplateslbl, "nplateslbl", 120, 300, 2400, 285, "Searchframe");
    blanksdataat(nplatestxt, "nplatestxt", 2640, 270, 900, 315, "Searchframe");
    blanksdataat(lblnplates, "lblnplates", 120, 690, 2400, 285, "Searchframe");
    blanksdataat(txtnplates, "txtnplates", 2640, 660, 900, 315, "Searchframe");
    blanksdataat(largefirstchk, "largefirstchk", 120, 1050, 1800, 285, "Searchframe");
    largefirstchk.visible = false;
    blanksdataat(commonscale, "commonscale", 2040, 1050, 1800, 285, "Searchframe");
    commonscale.visible = false;
    blanksdataat(Add, "Add", 120, 6420, 1335, 435);
    blanksdataat(remove, "remove", 1560, 6420, 1335, 435);
    blanksdataat(CmdPrint, "CmdPrint", 3000, 6420, 1335, 435);
    blanksdataat(Searchcmd, "Searchcmd", 6480, 6420, 1335, 435);
    blanksdataat(bexit, "bexit", 9240, 6420, 1335, 435);
    txtnplates.enabled = false;
}

std::vector<Control*> blanksdataform::controls() {
    rectangle.onclick = [this] { setmode(0); };
    remnant.onclick = [this] { setmode(1); };
    Quorellcam.onclick = [this] { setmode(2); };
    Add.onclick = [this] { addblank(); };
    remove.onclick = [this] { deleteblank(); };
    Searchcmd.onclick = [this] { search(); };
    bexit.onclick = [this] { doneclick(); };
    CmdPrint.onclick = [] { PrintCutlist(); };
    vmaterial.onclick = [this] { materialclick(); };
    nplatestxt.onchange = [this] { nplateschange(); };
    GRID1.onclick = [this] {
        rowchange = true;
        if (GRID1.row != lastrow) gridrowchange(static_cast<int16_t>(GRID1.row));
    };
    return {&rectangle, &remnant,    &Quorellcam, &LLENGTH,    &VLENGTH,    &ULENGTH,   &lwidth,      &VWIDTH,     &UWIDTH,
            &lthickness, &vthickness, &uthickness, &lmaterial, &vmaterial,  &lgrade,    &vgrade,      &lblBranch,  &cbobranch,
            &spread,     &GRID1,      &preview,    &Searchframe, &nplateslbl, &nplatestxt, &lblnplates, &txtnplates, &largefirstchk,
            &commonscale, &Add,       &remove,     &CmdPrint,   &Searchcmd,  &bexit};
}

void blanksdataform::load() {
    controls();
    cancelled = false;
    const WindowMetrics m = ui().windowmetrics();
    if (m.drawingwidth > 20) {
        left = 0;
        width = m.drawingwidth - 20;
    }
    caption = msg(121, 1, "Plates List ");
    CmdPrint.caption = msg(121, 2, "Print List");
    largefirstchk.caption = msg(121, 3, "Largest first");
    Searchcmd.caption = msg(121, 4, "Search");
    nplateslbl.caption = msg(121, 5, "Maximum Plates");
    bexit.caption = msg(121, 6, "Done");
    bexit.tooltip = msg(121, 7, "Return to nesting");
    remove.tooltip = msg(121, 8, "Remove current plate");
    Add.tooltip = msg(121, 9, "Add a plate");
    Add.caption = "+";
    remove.caption = "-";
    Quorellcam.caption = msg(121, 10, "Quorell database");
    Quorellcam.tooltip = msg(121, 11, "Quorell database of CAM shapes");
    remnant.caption = msg(121, 12, "Remnant CAM");
    remnant.tooltip = msg(121, 13, "Nominate CAM plate outlines");
    rectangle.caption = msg(121, 14, "Rectangle");
    rectangle.tooltip = msg(121, 15, "Simple rectangles");
    commonscale.caption = msg(121, 16, "Common scale");
    lblBranch.caption = msg(121, 17, "Branch");
    lblnplates.caption = msg(121, 18, "Number of plates in Quorell");
    lthickness.caption = msg(7, 22, "Thickness");
    lgrade.caption = msg(121, 19, "Grade");
    lmaterial.caption = msg(7, 21, "Material");
    lwidth.caption = msg(121, 20, "Width");
    LLENGTH.caption = msg(15, 10, "Length");
    ULENGTH.caption = UWIDTH.caption = uthickness.caption = blanksdatatrimmed(cfg.lengthlabel);

    GRID1.setsize(std::max<int>(nest.nlistrows + 1, 10), columns);
    GRID1.cell(0, 0) = "#";
    GRID1.cell(0, 1) = msg(121, 21, "Plate name");
    GRID1.cell(0, 2) = msg(15, 10, "Length");
    GRID1.cell(0, 3) = msg(121, 20, "Width");
    GRID1.cell(0, 4) = msg(7, 34, "Area ") + blanksdatatrimmed(cfg.arealabel);
    GRID1.cell(0, 5) = msg(121, 22, "Parts");
    GRID1.cell(0, 6) = msg(7, 22, "Thickness");
    const double w = std::round(GRID1.width * 0.95 / (columns + 3));
    const double factors[columns] = {0.75, 3, 1.5, 1.5, 1.5, 0.75, 1.2};
    for (int c = 0; c < columns; ++c) GRID1.colwidth[static_cast<std::size_t>(c)] = std::round(factors[c] * w);
    loadboxes();
    GRID1.row = 1;
    GRID1.col = 1;
    showallrows();
    loadbranches();
    cbobranch.items = nestdialogs.platebranches;
    cbobranch.listindex = cbobranch.items.empty() ? -1 : 0;
    cbobranch.enabled = cbobranch.items.size() >= 2;
    activate();
}

void blanksdataform::activate() {
    commonscale.value = 1;
    if (settings.platedbmode != 0) {
        txtnplates.text = inttext(nest.platedbcount);
        Quorellcam.enabled = true;
    } else {
        Quorellcam.enabled = false;
        if (nest.platesource == 2) nest.platesource = 1;
        txtnplates.enabled = false;
        lblnplates.enabled = false;
    }
    setmode(nest.platesource);
    openedlength = nest.curnest.stocklength;
    openedspacing = nest.curnest.torchspacing;
    openedsource = nest.platesource;
    showallrows();
    if (searchmaximum == 0) searchmaximum = 10;
    if (cint16(val(nplatestxt.text)) == 0) nplatestxt.text = inttext(searchmaximum / 2);
    platestofind = cint16(val(nplatestxt.text));
    largefirstchk.value = 0;
    if (listrow(nest.selrow)) {
        GRID1.row = nest.selrow;
        GRID1.col = 2;
        const bool kept = rowchange;
        rowchange = true;
        blankplot();
        rowchange = kept;
    }
    enterformdata();
    vgrade.enabled = lgrade.enabled = false;
}

void blanksdataform::setmode(int16_t source) {
    if (source == 2 && settings.platedbmode == 0) source = 1;
    nest.platesource = source;
    rectangle.value = source == 0 ? 1 : 0;
    remnant.value = source == 1 ? 1 : 0;
    Quorellcam.value = source == 2 ? 1 : 0;
    const bool rect = source == 0, db = source == 2;
    GRID1.enabled = !rect;
    gridbackcolour = rect ? blanksdatalightgrey : blanksdatawhite;
    spread.backcolour = gridbackcolour;
    VLENGTH.enabled = VWIDTH.enabled = rect;
    lengthbackcolour = rect ? blanksdatawhite : blanksdatalightgrey;
    Add.enabled = remove.enabled = source == 1;
    CmdPrint.visible = !rect;
    Searchframe.enabled = largefirstchk.enabled = nplatestxt.enabled = nplateslbl.enabled = Searchcmd.enabled = db;
}

// One grid row from the plate list; a row beyond the grid first grows it.
void blanksdataform::setonerow(int16_t r) {
    if (r < 1) return;
    if (r >= GRID1.rows()) {
        const int have = GRID1.rows();
        GRID1.cells.resize(static_cast<std::size_t>(r) + 1);
        for (int i = have; i <= r; ++i) GRID1.cells[static_cast<std::size_t>(i)].resize(columns);
    }
    for (int c = 0; c < columns; ++c) {
        GRID1.cell(r, c).clear();
        GRID1.at(r, c).backcolour = -1;
    }
    if (!listrow(r)) return;
    platelistrecord& p = listed(r);
    p.rowparts = placedon(r);
    const float area = cfg.areadivisor > 0 ? cfg.areadivisor : 1;
    const std::string areatext = fixedtext(p.area / area, 2);
    GRID1.cell(r, 0) = inttext(r);
    GRID1.cell(r, 1) = barename(p.name);
    GRID1.cell(r, 2) = blanksdatalengthtext(p.length);
    GRID1.cell(r, 3) = blanksdatalengthtext(p.width);
    GRID1.cell(r, 4) = areatext;
    GRID1.cell(r, 5) = inttext(p.rowparts);
    GRID1.cell(r, 6) = blanksdatalengthtext(p.thickness);
    if (p.rowparts > 0) GRID1.at(r, 5).backcolour = blanksdatalightgrey;
}

void blanksdataform::showallrows() {
    for (int16_t r = 1; r <= nest.nlistrows; ++r) setonerow(r);
}

void blanksdataform::setgrade() {
    vgrade.items.clear();
    for (int i = 1; i <= materialrows(); ++i)
        if (blanksdatatrimmed(cfg.materialtable[i].name) == blanksdatatrimmed(materialtext)) vgrade.items.push_back(blanksdatatrimmed(cfg.materialtable[i].grade));
    vgrade.listindex = vgrade.items.empty() ? -1 : 0;
    if (!vgrade.items.empty()) gradetext = vgrade.items[0];
}

void blanksdataform::materialclick() {
    const int i = vmaterial.listindex;
    if (i >= 0 && i < static_cast<int>(vmaterial.items.size())) {
        materialtext = vmaterial.items[static_cast<std::size_t>(i)];
        vgrade.enabled = lgrade.enabled = true;
        setgrade();
    } else {
        vgrade.enabled = lgrade.enabled = false;
        vgrade.items.clear();
        vgrade.listindex = -1;
        gradetext.clear();
    }
}

void blanksdataform::enterformdata() {
    VLENGTH.text = blanksdatalengthtext(nest.curnest.platelength > 0 ? nest.curnest.platelength : nest.platelength);
    VWIDTH.text = blanksdatalengthtext(nest.curnest.platewidth > 0 ? nest.curnest.platewidth : nest.platewidth);
    vthickness.text = blanksdatalengthtext(nest.curnest.thickness);
    rectangle.value = nest.platesource == 0 ? 1 : 0;
    remnant.value = nest.platesource == 1 ? 1 : 0;
    Quorellcam.value = nest.platesource == 2 ? 1 : 0;
    if (blanksdatatrimmed(materialtext).empty()) materialtext = nest.curnest.material;
    if (blanksdatatrimmed(gradetext).empty()) gradetext = nest.curnest.grade;
    // The material box lists each name once: the row after the chosen position gives the
    // density, and no choice keeps the density there is.
    const int i = vmaterial.listindex;
    if (i > 0 && i + 1 <= materialrows()) nest.curnest.density = cfg.materialtable[i + 1].density;
    nest.curnest.material = materialtext;
    nest.curnest.grade = gradetext;
    nest.nestnames.nestmaterial = materialtext;
    nest.nestnames.nestgrade = gradetext;
    nest.nestnames.nestdensity = nest.curnest.density;
    nest.nestnames.nestthickness = nest.curnest.thickness;
    core.DWG1.material = materialtext;
    core.DWG1.grade = gradetext;
    core.DWG1.thickness = nest.curnest.thickness;
    if (nest.curnest.thickness != 0) reloaddefaults();
}

// The plate of the selected row drawn in the preview. The outline is read into the preview
// drawing alone: the working drawing holds the nest, which later redraws and output use.
void blanksdataform::blankplot() {
    if (!rowchange) return;
    core.previewdwg.NLS = 0;
    lastrow = nest.selrow;
    if (!listrow(nest.selrow)) return;
    const platelistrecord& p = listed(nest.selrow);
    nest.loadplatename = p.name;
    core.fullpathreg = p.name;
    core.filenamereg = p.name;
    const drawingrecord kept = core.DWG1;
    // The reader's job reset makes the program the CAD program; the preview must not.
    const int16_t keptcad = core.cadmode;
    const vector2 keptoffset = nest.outlineoffset;
    const int16_t keptturned = nest.outlineturned;
    if (nest.platesource == 2) {
        nest.curdbplate = p.dbentry;
        if (nest.curdbplate != 0) getplatecamfile();
    }
    core.statusflag = 0;
    int16_t mode = 6;
    if (nest.platesource == 2 && !nest.camreadbuf.empty()) camloadtext(nest.camreadbuf, 6);
    else camfileio(mode);
    core.statusflag = 0;
    if (core.DWG1.NLS > 0) alignplatelong();
    drawingrecord plate = core.DWG1;
    core.DWG1 = kept;
    core.cadmode = keptcad;
    nest.outlineoffset = keptoffset;
    nest.outlineturned = keptturned;
    nest.curdbplate = 0;
    if (plate.NLS <= 0) return;
    core.previewdwg = std::move(plate);
    // The extents of the outline, in the preview drawing.
    float xmin = 1e30f, ymin = 1e30f, xmax = -1e30f, ymax = -1e30f;
    for (int e = 1; e <= core.previewdwg.NLS && e <= core.previewdwg.entities.capacity(); ++e) {
        const entityrecord& x = core.previewdwg.entities[e];
        for (const float px : {x.x1, x.x2}) xmin = std::min(xmin, px), xmax = std::max(xmax, px);
        for (const float py : {x.y1, x.y2}) ymin = std::min(ymin, py), ymax = std::max(ymax, py);
    }
    core.extents[0] = xmin, core.extents[1] = ymin, core.extents[2] = xmax, core.extents[3] = ymax;
    if (commonscale.value) {
        float longest = 0, widest = 0;
        for (int r = 1; r <= nest.nlistrows; ++r)
            if (listrow(r)) longest = std::max(longest, listed(r).length), widest = std::max(widest, listed(r).width);
        const float cx = (xmin + xmax) / 2, cy = (ymin + ymax) / 2;
        if (longest > core.tolerance && widest > core.tolerance) {
            core.extents[0] = cx - longest / 2, core.extents[1] = cy - widest / 2;
            core.extents[2] = cx + longest / 2, core.extents[3] = cy + widest / 2;
        }
    }
    fitpreviewbox();
    if (core.statusflag != 0) {
        core.statusflag = 0;
        core.qntext = msg(121, 31, "Scaling error for plate #") + inttext(nest.selrow);
        qn(7);
        core.previewdwg.NLS = 0;
        return;
    }
    plotpreview(1);
}

void blanksdataform::addblank() {
    const int16_t remembered = core.nestarrays.nplaced > 0 ? nest.curplate : int16_t{0};
    if (remembered) storeplate();
    visible = false;
    pickplate(1);
    core.qntext.clear();
    qn(2);
    core.cancelflag = 0;
    visible = true;
    showallrows();
    GRID1.row = nest.nlistrows;
    GRID1.col = 1;
    nest.selrow = nest.nlistrows;
    if (listrow(nest.nlistrows)) {
        const std::string& name = listed(nest.nlistrows).name;
        const std::size_t cut = name.find_last_of('\\');
        if (cut != std::string::npos) core.remnantdir = name.substr(0, cut + 1);
    }
    rowchange = true;
    blankplot();
    if (remembered) {
        nest.curplate = remembered;
        selectplate();
    }
}

void blanksdataform::deleteblank() {
    nest.selrow = static_cast<int16_t>(GRID1.row);
    if (!listrow(nest.selrow) || nest.selrow >= GRID1.rows()) return;
    if (listed(nest.selrow).rowparts > 0) {
        core.qntext = msg(121, 28, "Plate used. Clear all nests.");
        qn(8);
        if (core.answerflag != IDYES) {
            core.cancelflag = 1;
            return;
        }
        initnestarrays(1);
        resetnest();
        clearplot();
        checkplatecount();
    }
    for (int r = nest.selrow; r < nest.nlistrows; ++r) {
        listed(r) = listed(r + 1);
        listed(r).rowparts = 0;
    }
    listed(nest.nlistrows) = platelistrecord{};
    --nest.nlistrows;
    nest.selrow = static_cast<int16_t>(std::min<int>(nest.selrow - 1, nest.nlistrows));
    if (nest.selrow < 1 && nest.nlistrows > 0) nest.selrow = 1;
    const int keep = GRID1.rows();
    GRID1.cells.resize(static_cast<std::size_t>(std::max(nest.nlistrows + 1, 1)));
    (void)keep;
    showallrows();
    GRID1.row = nest.selrow;
    GRID1.col = 1;
    core.cancelflag = 0;
}

bool blanksdataform::cleargrid() {
    if (core.nestarrays.nplaced > 0) {
        core.qntext = msg(121, 23, "This will clear the existing nest.  Are you sure");
        qn(8);
        if (core.answerflag != IDYES) {
            core.statusflag = 1;
            return false;
        }
    }
    nest.curnest.originset = 0;
    for (int i = 1; i <= nest.nplates && static_cast<std::size_t>(i) < nest.nestarray.size(); ++i)
        nest.nestarray[static_cast<std::size_t>(i)].originset = 0;
    clearall();
    nest.nlistrows = 0;
    nest.curplate = 1;
    nest.nplates = 1;
    GRID1.cells.resize(10);
    for (int r = 1; r <= 9; ++r)
        for (int c = 0; c < columns; ++c) GRID1.cell(r, c).clear();
    return true;
}

void blanksdataform::search() {
    if (nest.platedbcount == 0) return;
    nest.curdbplate = 1;
    countnestedparts();
    if (eng.nestedtotal != 0) {
        core.qntext = msg(121, 29, "This will clear all nests.  Are you sure");
        qn(8);
        if (core.answerflag != IDYES) {
            nest.curdbplate = 0;
            return;
        }
    }
    newnest();
    core.nestarrays.nplaced = 0;
    if (!cleargrid()) {
        core.statusflag = 0;
        nest.curdbplate = 0;
        return;
    }
    nest.platelist.assign(static_cast<std::size_t>(nest.maxplates) + 1, platelistrecord{});
    nest.nlistrows = 0;
    const int16_t wanted = std::max<int16_t>(platestofind, 1);
    for (int16_t i = 1; i <= wanted; ++i) {
        settness();
        nest.curnest.material = blanksdatatrimmed(materialtext);
        nest.curnest.grade = blanksdatatrimmed(gradetext);
        queryplates(i == 1 ? 0 : 1);
        if (core.statusflag != 0) break;
        nest.curnest.platename = nest.loadplatename;
        addplaterow();
        if (core.statusflag != 0) break;
        core.previewdwg = core.DWG1;
        plotpreview(0);
    }
    showallrows();
    if (nest.nlistrows == 0) {
        core.qntext = msg(121, 30, "No plates match");
        qn(7);
    }
    queryplates(2);
    core.statusflag = 0;
    if (nest.nlistrows > 0) {
        rowchange = true;
        GRID1.row = 1;
        nest.selrow = 1;
    }
    nest.curdbplate = 0;
}

void blanksdataform::exitblankslist() {
    if (nest.platesource == 0) {
        const float length = blanksdatalengthof(VLENGTH.text), width = blanksdatalengthof(VWIDTH.text);
        nest.curnest.platelength = nest.curnest.stocklength = nest.platelength = length;
        nest.curnest.platewidth = nest.platewidth = width;
        if (nest.curnest.ntorches < 2 || nest.curnest.torchspacing < core.tolerance || nest.curnest.torchspacing > width)
            nest.curnest.torchspacing = width;
        for (int i = 1; i <= nest.nplates && static_cast<std::size_t>(i) < nest.nestarray.size(); ++i)
            nest.nestarray[static_cast<std::size_t>(i)].torchspacing = nest.curnest.torchspacing;
    }
    settness();
    if (nest.platesource == 0 &&
        (std::fabs(nest.curnest.stocklength - openedlength) > core.tolerance ||
         std::fabs(nest.curnest.torchspacing - openedspacing) > core.tolerance || openedsource != 0))
        updateallplates();
    nest.nestnames.nestthickness = nest.curnest.thickness;
    setplatemenu();
    if (nest.nlistrows == 0) nest.platesource = 0;
    nest.irregular = nest.platesource;
    initplatedisplay();
    refreshnestview();
    visible = false;
    core.cancelflag = 0;
}

void blanksdataform::updateblankplate() {
    if (nest.nlistrows > 0) {
        if (nest.irregular != 0) {
            if (nest.platesource == 2 && listrow(nest.selrow)) nest.curdbplate = listed(nest.selrow).dbentry;
            nest.curnest.platename = nest.loadplatename;
            if (core.nestarrays.nplaced > 0) {
                // The placed parts go back onto the new outline.
                rebuildplate();
                storeplate();
            } else {
                loadplate();
                showplate();
            }
        } else if (core.nestarrays.nplaced == 0) {
            drawplate();
        }
    } else {
        nest.irregular = 0;
        drawplate();
    }
    enterformdata();
    highlightpart();
    nest.curdbplate = 0;
}

void blanksdataform::settness() { nest.curnest.thickness = blanksdatalengthof(vthickness.text); }

void blanksdataform::nplateschange() {
    if (searchmaximum == 0) searchmaximum = 10;
    if (cint16(val(nplatestxt.text)) > searchmaximum) nplatestxt.text = inttext(searchmaximum);
    platestofind = cint16(val(nplatestxt.text));
}

void blanksdataform::gridrowchange(int16_t r) {
    if (nest.nlistrows > 0) nest.selrow = r;
    if (r != lastrow && rowchange) blankplot();
    rowchange = false;
}

void blanksdataform::griddoubleclick() {
    const int r = GRID1.row;
    if (r < 1 || r > nest.nplates || placedon(r) < 1) return;
    nest.curplate = static_cast<int16_t>(r);
    selectplate();
    waitsecs(0.3f);
    exitblankslist();
}

void blanksdataform::gridkeyup(int key, int shift) {
    if (key == 27) exitblankslist();
    else if (key == 46) deleteblank();
    else if (key == 'A' && (shift & 2)) {
        GRID1.row = 1;
        GRID1.col = 1;
    } else if (key != 13) rowchange = true;
}

void blanksdataform::doneclick() {
    exitblankslist();
    // The CAD program has no nest to reload or put back: it only redraws the plate.
    if (cad || (core.cadmode > 0 && !core.nestmode)) {
        drawplate();
    } else {
        updateblankplate();
    }
    nest.curdbplate = 0;
}

bool blanksdataform::queryclose() {
    setntotalparts();
    exitblankslist();
    return true;
}

bool blanksdataform::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Ok: doneclick(); return true;
        case Answer::Kind::Cancel: queryclose(); return true;
        default: return false;
    }
}

void setntotalparts() {
    int total = 0;
    for (int p = 1; p <= eng.partcount && nest.parttable.valid(p); ++p) total += nest.parttable.nreq[static_cast<std::size_t>(p)];
    changerunsettings([&](runsettings& s) { s.requiredtotal = static_cast<int16_t>(std::clamp(total, 0, 32767)); });
}

void loadboxes() {
    blanksdataform& f = blanksdatadialog();
    f.vthickness.text = blanksdatalengthtext(nest.curnest.thickness);
    f.vmaterial.items.clear();
    f.vmaterial.listindex = -1;
    int found = -1;
    std::string previous;
    for (int i = 1; i <= materialrows(); ++i) {
        const materialrecord& r = cfg.materialtable[i];
        const std::string name = blanksdatatrimmed(r.name);
        if (i == 1 || name != previous) f.vmaterial.items.push_back(name);
        previous = name;
        if (name == blanksdatatrimmed(nest.curnest.material) && blanksdatatrimmed(r.grade) == blanksdatatrimmed(nest.curnest.grade))
            found = static_cast<int>(f.vmaterial.items.size()) - 1;
    }
    if (found >= 0) {
        f.vmaterial.listindex = found;
        f.materialtext = f.vmaterial.items[static_cast<std::size_t>(found)];
        f.setgrade();
        for (std::size_t g = 0; g < f.vgrade.items.size(); ++g)
            if (f.vgrade.items[g] == blanksdatatrimmed(nest.curnest.grade)) f.vgrade.listindex = static_cast<int>(g);
    }
    f.materialtext = nest.curnest.material;
    f.gradetext = nest.curnest.grade;
    f.enterformdata();
}

void updateallplates() {
    makerectplate();
    if (nest.nplates < 2) return;
    const int16_t kept = nest.curplate;
    storeplate();
    for (int16_t k = 1; k <= nest.nplates && k <= nest.maxplates; ++k) {
        if (k == kept) continue;
        nest.curplate = k;
        selectplate();
        makerectplate();
        storeplate();
    }
    nest.curplate = kept;
    selectplate();
}

void setonerow() { blanksdatadialog().setonerow(nest.selrow); }

}  // namespace cnc
