// The nest part data dialog: the nesting settings of the current part of the cut list (quantity,
// priority, rotation, array, flip, search step, entity reduction), its initial rotation typed or
// proposed from a picked base edge and applied to the stored part, and its property grid.
#include <algorithm>
#include <cmath>
#include <string>

#include "config/configstate.h"
#include "config/controls.h"
#include "config/settings.h"
#include "core/angles.h"
#include "core/corestate.h"
#include "core/numbers.h"
#include "graphics/graphicsstate.h"
#include "graphics/preview.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "nesting/parts/partstore.h"
#include "paths/pathsstate.h"
#include "platform/controlevents.h"
#include "platform/ui.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Fills the dialog from the current part's stored columns and the shared edit values in nest, and
// writes the edits back when it is accepted. load() wires the handlers and sets the controls while
// the loading flag is up; Enter goes through storepartvalues(), while Cancel stores nothing but a
// rotation that was already applied. Apply turns the stored part at once, by the difference
// between the typed angle and appliedangle, so appliedangle has to match what the stored geometry
// already has. Picking a base edge only puts a proposed angle in the text box; the part turns when
// Apply is pressed.
constexpr double nestpartformpi = 3.14159265358979323846;
constexpr int nestpartformwhite = 0xFFFFFF, nestpartformlightgrey = 0xC0C0C0;

// Part numbers count from 1, so 0 means no current part. Code here that indexes the part table
// directly tests this first.
bool nestpartformcurrentpart() { return eng.curpart >= 1 && eng.curpart <= eng.partcount && nest.parttable.valid(eng.curpart); }

std::size_t nestpartformcur() { return static_cast<std::size_t>(eng.curpart); }

// Works through shared registers: the value passes through core.realreg as a float and the text
// comes back in core.strreg. Whatever a caller kept in either one is overwritten.
std::string nestpartformdecimals(double v, int16_t d) {
    core.realreg = static_cast<float>(v);
    realtostr(d);
    return core.strreg;
}

// A column shorter than the part number reads as zero instead of running past its end.
template <class T>
T nestpartformcolumn(const std::vector<T>& v, std::size_t p) {
    return p < v.size() ? v[p] : T{};
}

}  // namespace

nestpartform& nestpartdialog() {
    return nestdialogs.nestpartdialog;
}

// Places the controls once, in units of 1/1440 inch; captions and values wait for load(), which
// runs for each showing. Apply starts disabled because no angle has been typed or proposed yet.
nestpartform::nestpartform() {
    formname = "nestpart";
    width = 9600;
    height = 6600;
    auto at = [](Control& c, const char* name, double l, double t, double w, double h, int index = -1, const char* in = "") {
        c.name = name;
        c.index = index;
        c.container = in;
        c.place(l, t, w, h);
    };
    at(partname, "partname", 120, 120, 1500, 285);
    at(Label2, "Label2", 1680, 120, 3000, 285);
    at(Label1, "Label1", 120, 480, 1500, 285);
    at(path, "path", 1680, 480, 3000, 285);
    at(required, "required", 120, 900, 1500, 285);
    at(Text1, "Text1", 1680, 870, 1200, 315);
    at(rotation[1], "rotation", 120, 1320, 1500, 285, 1);
    at(Combo2, "Combo2", 1680, 1290, 1800, 315);
    Combo2.kind = ControlKind::Combo;
    at(rotation[0], "rotation", 120, 1740, 1500, 285, 0);
    at(Combo1, "Combo1", 1680, 1710, 2400, 315, 0);
    Combo1.kind = ControlKind::Combo;
    at(chkflip, "chkflip", 120, 2160, 2400, 285);
    at(finegrid, "finegrid", 120, 2520, 2400, 285);
    at(ArrayPart, "ArrayPart", 120, 2880, 2400, 285);
    at(chkboundary, "chkboundary", 120, 3240, 2400, 285);
    at(Label3, "Label3", 120, 3660, 1500, 285);
    at(prerotangle, "prerotangle", 1680, 3630, 900, 315);
    at(prerotangleunit, "prerotangleunit", 2640, 3660, 600, 285);
    at(indicate, "indicate", 120, 4080, 1500, 375);
    at(Apply, "Apply", 1680, 4080, 1200, 375);
    at(cboentrymove, "cboentrymove", 120, 4560, 1500, 375);
    at(cbocommoncut, "cbocommoncut", 1680, 4560, 1500, 375);
    at(partpreview, "partpreview", 4800, 120, 4680, 2880);
    partpreview.kind = ControlKind::Picture;
    at(Analysis, "Analysis", 4800, 3120, 4680, 2760);
    Analysis.kind = ControlKind::Frame;
    at(partdata, "partdata", 120, 240, 4440, 2400, -1, "Analysis");
    at(enter, "enter", 5760, 6000, 1335, 435);
    at(cancel, "cancel", 7440, 6000, 1335, 435);
    Apply.enabled = false;
}

// Binds the handlers and returns the control list. load() calls it for the binding alone and
// ignores the list. The handlers hold this, so the form must not move in memory while they can
// fire.
std::vector<Control*> nestpartform::controls() {
    Text1.onchange = [this] {
        // load() writes Text1 itself; without this test that would be taken as a user edit and
        // written to nest.editrequired.
        if (!loading) requiredchange();
    };
    Combo2.onchange = [this] {
        if (Combo2.listindex >= 0 && Combo2.listindex < static_cast<int>(Combo2.items.size()))
            prioritytext = Combo2.items[static_cast<std::size_t>(Combo2.listindex)];
    };
    Apply.onclick = [this] { applyclick(); };
    indicate.onclick = [this] { indicateclick(); };
    cbocommoncut.onclick = [this] { commoncutclick(); };
    cboentrymove.onclick = [this] { entrymoveclick(); };
    // The box reports its pixels; picks work in the preview's own units.
    partpreview.onmousedown = [this](int button, int, double x, double y) {
        const Canvas* s = previewcanvas;
        const previewcontrol& b = gfx.previewbox;
        // With no surface, or one of zero size, the divisor becomes 1, so the conversion below
        // cannot divide by zero.
        const double w = s && s->width() > 0 ? s->width() : 1, h = s && s->height() > 0 ? s->height() : 1;
        // With scaleleft -100, scalewidth 200 and a canvas 400 pixels wide, a click at pixel 100
        // becomes -100 + 100 * 200 / 400 = -50.
        previewmousedown(button, static_cast<float>(b.scaleleft + x * b.scalewidth / w), static_cast<float>(b.scaletop + y * b.scaleheight / h));
    };
    // The address of the pointer is handed over, not its value, so the click handler and
    // preplot2() use whatever surface it holds at that moment.
    controlevents(partpreview).surface = &previewcanvas;
    enter.onclick = [this] { enterclick(); };
    cancel.onclick = [this] { cancelclick(); };
    return {&partname, &Label2, &Label1, &path, &required, &Text1, &rotation[1], &Combo2, &rotation[0], &Combo1,
            &chkflip, &finegrid, &ArrayPart, &chkboundary, &Label3, &prerotangle, &prerotangleunit, &indicate, &Apply,
            &cboentrymove, &cbocommoncut, &partpreview, &Analysis, &partdata, &enter, &cancel};
}

void nestpartform::load() {
    controls();
    // Stays up until every control is filled, so setting Text1 below does not run
    // requiredchange().
    loading = true;
    cancelled = false;
    neststate& v = nest;
    caption = msg(109, 1, "Nest Part Data");
    partname.caption = msg(54, 10, "Part Name");
    Label1.caption = msg(7, 7, "Path");
    required.caption = msg(108, 29, "Required");
    rotation[1].caption = msg(109, 15, "Priority");
    rotation[0].caption = msg(109, 14, "Permitted rotation");
    chkflip.caption = msg(109, 6, "Allow part flip ");
    chkflip.tooltip = msg(109, 7, "Allow flip of part in last pass");
    finegrid.caption = msg(109, 8, "Use search step");
    finegrid.tooltip = msg(109, 9, "Use search step setting when hunting nest position");
    ArrayPart.caption = msg(109, 12, "Disable Array");
    chkboundary.caption = msg(109, 3, "Entity reduction");
    chkboundary.tooltip = msg(109, 4, "For part of more than 500 entities");
    Label3.caption = msg(109, 13, "Initial Rotation");
    prerotangleunit.caption = msg(27, 16, "deg");
    indicate.caption = msg(109, 10, "Indicate base");
    Apply.caption = msg(164, 2, "Apply");
    cboentrymove.caption = msg(109, 5, "Move Entries");
    cbocommoncut.caption = msg(109, 2, "Common Cut");
    Analysis.caption = msg(109, 11, "Analysis");
    // Entries move by hand only on parts pierced before nesting, and only outside NC input.
    cboentrymove.enabled = settings.inputfiletype != 0 && settings.addentrymode == 1;
    cbocommoncut.enabled = commoncutallowed && settings.addentrymode == 1;
    Apply.enabled = false;
    // Also copies the part into core.previewdwg, which the edge picks, Common Cut and Move Entries
    // work from.
    preplot2();

    Combo2.items = {"0 Do not nest", "1 ", "2 ", "3 ", "4 ", "5 ", "6 ", "7 ", "8", "9 Must nest"};
    // The list position is the priority itself, 0 to 9. A value outside that range selects
    // nothing, and prioritytext then holds the plain number.
    Combo2.listindex = v.editpriority >= 0 && v.editpriority <= 9 ? v.editpriority : -1;
    prioritytext = Combo2.listindex >= 0 ? Combo2.items[static_cast<std::size_t>(Combo2.listindex)] : inttext(v.editpriority);
    const std::string file = nestpartformcurrentpart() ? nest.parttable.partfile[nestpartformcur()] : std::string();
    // splitfilename() takes its input from core.strreg and leaves the pieces in uis, so the
    // captions must be read right after it.
    core.strreg = file;
    splitfilename();
    Label2.caption = uis.namepart;
    // The directory may already start with the drive. Drive "C:" with directory "C:\parts\" is
    // shown as it stands, while "\parts\" gets the drive put in front.
    path.caption = uis.drivepart.empty() || uis.dirpart.rfind(uis.drivepart, 0) == 0 ? uis.dirpart : uis.drivepart + uis.dirpart;
    Text1.text = inttext(v.editrequired);
    // Without array distances there is nothing to array, so "Disable Array" is shown ticked and
    // cannot be changed.
    if (eng.setarraydist != 0) {
        ArrayPart.enabled = true;
        ArrayPart.value = nestpartformcurrentpart() && nestpartformcolumn(eng.partnoarray, nestpartformcur()) != 0 ? 1 : 0;
    } else {
        ArrayPart.enabled = false;
        ArrayPart.value = 1;
    }
    chkflip.value = v.editflip != 0 ? 1 : 0;
    chkboundary.value = v.editboundary != 0 ? 1 : 0;
    finegrid.value = v.editsearchstep != 0 ? 1 : 0;
    const WindowMetrics m = ui().windowmetrics();
    left = (m.screenwidth - width) / 2;
    top = (m.screenheight - height) / 2;
    // The baseline for Apply: the angle already in the stored geometry, in radians. The box shows
    // degrees, so 1.5708 appears as 90.00.
    appliedangle = nestpartformcurrentpart() ? nestpartformcolumn(nest.parttable.preangle, nestpartformcur()) : 0.0f;
    prerotangle.text = nestpartformdecimals(appliedangle * 180 / nestpartformpi, 2);
    prerotangle.enabled = true;
    // These flags describe this showing only. Enter and Cancel both look at rotationapplied to
    // decide whether an angle has to be recorded.
    v.rotationapplied = v.commoncutmade = v.entriesmoved = 0;
    // The form object lives on between showings, so the list, at most six options, is filled once;
    // filling it again would double it.
    if (Combo1.items.empty())
        for (int i = 0; i <= 5 && i < static_cast<int>(nest.rotoptions.size()); ++i) Combo1.items.push_back(nest.rotoptions[static_cast<std::size_t>(i)]);
    if (v.editrotoption >= 0 && v.editrotoption < static_cast<int>(Combo1.items.size())) Combo1.listindex = v.editrotoption;
    Combo2.enabled = nest.interactivemode == 0;
    prioritycolour = Combo2.enabled ? nestpartformwhite : nestpartformlightgrey;
    setpartdata();
    loading = false;
}

void nestpartform::requiredchange() {
    // Keeps the count within 16 bits before cint16: 40000 becomes 29999, while 32000 is left as
    // typed.
    if (val(Text1.text) > 32000) Text1.text = "29999";
    nest.editrequired = cint16(val(Text1.text));
}

// Moves the controls into the edit values of nest. Enter calls it, and so does entrymoveclick()
// when the entry edit ends.
void nestpartform::storepartvalues() {
    neststate& v = nest;
    // No selection is -1, which is stored as option 0.
    v.editrotoption = static_cast<int16_t>(std::max(Combo1.listindex, 0));
    const char first = prioritytext.empty() ? ' ' : prioritytext[0];
    // The first character carries the priority: "9 Must nest" gives 9. Empty text, or text that
    // does not start with a digit, gives 0.
    v.editpriority = first >= '0' && first <= '9' ? static_cast<int16_t>(first - '0') : int16_t{0};
    v.editrequired = cint16(val(Text1.text));
    v.editarray = static_cast<int16_t>(ArrayPart.value);
    v.editflip = static_cast<int16_t>(chkflip.value);
    v.editboundary = static_cast<int16_t>(chkboundary.value);
    core.cancelflag = 0;
    // Stores the step setting itself rather than a yes or no; 0 means the search step is off, and
    // load() ticks the box for any other value.
    v.editsearchstep = finegrid.value ? settings.searchstep : int16_t{0};
    // An angle typed but never applied is dropped here, because the stored part was not turned by
    // it.
    if (v.rotationapplied) storepreangle();
}

// Records nest.editpreangle for the part and reloads its entities. It does not turn anything:
// applyclick() must already have rotated the stored part, or the recorded angle and the geometry
// would disagree.
void nestpartform::storepreangle() {
    if (!nestpartformcurrentpart()) return;
    const float a = nest.editpreangle;
    // The flag says whether there is any rotation at all; an angle within tolerance of zero counts
    // as none.
    nest.parttable.prerotate[nestpartformcur()] = std::fabs(a) < core.tolerance ? 0 : 1;
    nest.parttable.preangle[nestpartformcur()] = a;
    reloadpartentities();
}

void nestpartform::enterclick() {
    storepartvalues();
    cancelled = false;
    visible = false;
}

void nestpartform::cancelclick() {
    neststate& v = nest;
    // The stored part was turned: its rotation stays recorded.
    if (v.rotationapplied) {
        // appliedangle is what the geometry has now, whatever has been typed in the box since.
        v.editpreangle = appliedangle;
        storepreangle();
    }
    core.cancelflag = 1;
    cancelled = true;
    visible = false;
}

void nestpartform::prerotanglegotfocus() {
    Apply.enabled = true;
    prerotangle.selstart = 0;
    prerotangle.sellength = std::max(static_cast<int>(prerotangle.text.size()) - 1, 0);
}

void nestpartform::applyclick() {
    neststate& v = nest;
    v.editpreangle = static_cast<float>(val(prerotangle.text) * nestpartformpi / 180);
    // An unchanged angle skips the turn and the preparation of the part, and does not set
    // rotationapplied.
    if (std::fabs(v.editpreangle - appliedangle) > core.tolerance && nestpartformcurrentpart()) {
        // The stored part already carries appliedangle, so only the difference is turned: going
        // from 30 to 45 degrees rotates by 15. Passing the full angle would add up over repeated
        // presses.
        core.anglereg = v.editpreangle - appliedangle;
        rotatestoredpart();
        core.filenamereg = nest.parttable.partfile[nestpartformcur()];
        preparepart();
        v.rotationapplied = 1;
    }
    appliedangle = v.editpreangle;
    Apply.enabled = false;
    // Move Entries stays off for the rest of this showing; load() decides on it again.
    cboentrymove.enabled = false;
    core.cancelflag = 0;
}

// Sets up the fixed part of the grid: headings in row 0, property names and units in rows 1 to 9.
// setpartdata() fills the middle column afterwards.
void nestpartform::partdatainit() {
    partdata.setsize(13, 3);
    partdata.height = Analysis.height * 0.9;
    partdata.width = Analysis.width * 0.95;
    const double w = partdata.width * 0.95;
    partdata.colwidth = {w * 3 / 5, w / 5, w / 5};
    partdata.cell(0, 0) = msg(109, 16, "Property");
    partdata.cell(0, 1) = msg(135, 4, "Value");
    partdata.cell(0, 2) = msg(22, 48, "Units");
    // The three arrays run in parallel, one entry per row: row 3 is "Rectangular" with message
    // group 146, item 5. A new row needs an entry in each, and a value in setpartdata().
    const char* labels[] = {"Outside area", "Nett area", "Rectangular", "Cut Length", "Mark Length", "Pierces", "Drill Points", "Text", "Weight"};
    const int16_t groups[] = {109, 109, 146, 109, 109, 109, 109, 27, 62};
    const int16_t items[] = {17, 18, 5, 19, 20, 21, 22, 5, 17};
    for (int r = 1; r <= 9; ++r) partdata.cell(r, 0) = msg(groups[r - 1], items[r - 1], labels[r - 1]);
    // A zero area factor means the units are not set up yet, so the labels read below would not be
    // ready.
    if (cfg.areamm < core.tolerance) setunitlabels();
    // Rows 6 to 8 hold counts and get no unit.
    for (int r = 1; r <= 3; ++r) partdata.cell(r, 2) = cfg.arealabel;
    for (int r = 4; r <= 5; ++r) partdata.cell(r, 2) = cfg.longlabel;
    partdata.cell(9, 2) = cfg.weightlabel;
}

void nestpartform::setpartdata() {
    partdatainit();
    if (!nestpartformcurrentpart()) return;
    const parttablerecord& t = nest.parttable;
    const std::size_t p = nestpartformcur();
    // A factor that is not set falls back to 1, so the figure is shown unconverted instead of
    // being divided by zero.
    const double area = cfg.areamm > core.tolerance ? cfg.areamm : 1, length = cfg.longmm > core.tolerance ? cfg.longmm : 1;
    const double weight = cfg.weightfactor > core.tolerance ? cfg.weightfactor : 1;
    const double outside = nestpartformcolumn(t.outarea, p) / area;
    // Small parts need more places: an outside area of 0.004 would show as little more than zero
    // with three, so five are used. The choice applies to the whole column.
    const int16_t d = outside < 0.01 ? 5 : 3;
    // The order must match the labels in partdatainit(). Weight is thickness times net area times
    // density over 1e9, which turns cubic millimetres into cubic metres: 10 * 1000000 * 7850 / 1e9
    // = 78.5, before the weight unit is applied.
    const double values[] = {outside,
                             nestpartformcolumn(t.netarea, p) / area,
                             static_cast<double>(nestpartformcolumn(t.extlength, p)) * nestpartformcolumn(t.extwidth, p) / area,
                             nestpartformcolumn(t.cutlen, p) / length,
                             nestpartformcolumn(t.marklen, p) / length,
                             nestpartformcolumn(t.npierce, p),
                             nestpartformcolumn(t.ndrillpts, p),
                             nestpartformcolumn(t.ntext, p),
                             static_cast<double>(nest.curnest.thickness) * nestpartformcolumn(t.netarea, p) * nest.curnest.density / 1e9 / weight};
    for (int r = 1; r <= 9; ++r) partdata.cell(r, 1) = nestpartformdecimals(values[r - 1], d);
}

// The direction from the preview's centre (cx, cy) to the click tells which side of the part was
// meant, and that quarter goes with the edge's angle into the proposal. pickline() must have run
// lineangle() on the edge first.
void nestpartform::proposebase(float x, float y, float cx, float cy) {
    core.vectorreg = {x - cx, y - cy};
    calcangle(1);
    const int16_t q = clickquarter(core.anglereg);
    const float r = proposedrotation(nestdialogs.baseangle, q, appliedangle);
    // Proposed in whole degrees, so 1.5708 is written as 90. The part itself is untouched until
    // Apply.
    prerotangle.text = fixedtext(r * 180 / nestpartformpi, 0);
    Apply.enabled = true;
}

// Closing the window counts as Cancel, so an applied rotation is still recorded.
bool nestpartform::queryclose() {
    cancelclick();
    return true;
}

// Ok and Cancel answers run the same code as the buttons; any other kind is reported as not
// handled.
bool nestpartform::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Ok: enterclick(); return true;
        case Answer::Kind::Cancel: cancelclick(); return true;
        default: return false;
    }
}

}  // namespace cnc
