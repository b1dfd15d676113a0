// The Array dialog and the triangular fit it shows: the count of copies a staggered pattern
// places in the room left for the array, for rows or for columns stacked, and the better of
// the two.
#include <algorithm>
#include <cmath>
#include <string>

#include "nesting/engine/enginesettings.h"
#include "core/numbers.h"
#include "nesting/engine/nestarray.h"
#include "nesting/engine/nestrun.h"
#include "nesting/costing/nesttools.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/costing/costingstate.h"
#include "nesting/engine/trial.h"

namespace cnc {

namespace {

// Alternate bands are moved half a pitch, so at this band distance neighbours in two bands are
// sqrt(0.25 + 0.75) = 1 pitch apart, the same as neighbours within a band.
constexpr float rowpitch = 0.8660254f;  // sqrt(3) / 2

float arrayformpartw() { return core.DWG1.partwidth; }
float arrayformparth() { return core.DWG1.partheight; }

// The room of the array: from the start copy's left and lower edges to the plate's far sides.
float roomx() { return nest.curnest.platelength - eng.arraystartx; }
// One part spacing is added to the room, so n copies with n - 1 gaps take n whole pitches: three
// parts of 100 with gaps of 10 need 320, and 320 + 10 is 3 x 110.
float roomy() { return nest.curnest.platewidth - (eng.ycd - arrayformparth() / 2 - nest.partspacing); }

// Truncated toward zero and never below 0: a room smaller than the part holds no copy.
int count(float room, float pitch) {
    // The negated comparisons also catch a NaN, and a zero or negative pitch never reaches the
    // division.
    if (!(pitch > core.tolerance) || !(room > 0)) return 0;
    return std::max(0, static_cast<int>(fix16(room / pitch)));
}

bool triangularpart() {
    const parttablerecord& t = nest.parttable;
    const int p = eng.curpart;
    // The size is tested before the class is indexed, and the class counts as 3 when it lies
    // within half a unit of it.
    return t.valid(p) && static_cast<std::size_t>(p) < t.shapeclass.size() && std::fabs(t.shapeclass[static_cast<std::size_t>(p)] - 3) < 0.5f;
}

// Writes both buttons so that exactly one is on. The index must be 0 or 1, since 1 - index picks
// the other button.
void choose(OptionControl (&group)[2], int index) {
    group[index].value = 1;
    group[1 - index].value = 0;
}

}  // namespace

// Mode 0 stacks rows, mode 1 stacks columns; any other mode only zeroes the count and leaves both
// references as they were. The total goes to the array settings, not to the caller. Example for a
// part of 100 x 100, spacing 10, room 1000 x 500, mode 0: 400 / 95.26 gives 4 + 1 = 5 rows, full
// rows hold 9, offset rows 8, so the count is 3 x 9 + 2 x 8 = 43.
void arrayfitcount(int16_t mode, int16_t& fitcolumns, int16_t& fitrows) {
    if (mode != 0 && mode != 1) {
        changearray([](arraysettings& s) { s.count = 0; });
        return;
    }
    const float w = arrayformpartw(), h = arrayformparth(), g = nest.partspacing, rx = roomx(), ry = roomy();
    int bands = 0, full = 0, offset = 0;
    if (mode == 1) {
        // The first band takes a whole part and each further one only the band pitch, hence the
        // part taken off the room and the 1 added back.
        bands = rx < h ? 0 : count(rx - h, rowpitch * (w + g)) + 1;
        fitcolumns = static_cast<int16_t>(std::min(bands, 32767));
        fitrows = static_cast<int16_t>(std::min(count(ry, w + g), 32767));
        full = count(ry, h + g);
        // Every second band starts half a pitch further in, which costs it half a spacing and half
        // a part of its room.
        offset = count(ry - g / 2 - h / 2, h + g);
    } else {
        bands = ry < w ? 0 : count(ry - w, rowpitch * (h + g)) + 1;
        fitrows = static_cast<int16_t>(std::min(bands, 32767));
        fitcolumns = static_cast<int16_t>(std::min(count(rx, h + g), 32767));
        full = count(rx, w + g);
        offset = count(rx - g / 2 - w / 2, w + g);
    }
    // The first band is a full one, so an odd number of bands has one more full band than offset
    // bands: 5 bands are 3 full and 2 offset.
    const long long n = static_cast<long long>(bands - bands / 2) * full + static_cast<long long>(bands / 2) * offset;
    changearray([&](arraysettings& s) {
        s.count = static_cast<int16_t>(std::min<long long>(n, 32767));
        s.offsetrows = mode == 0 ? 1 : 0;
    });
}

// Each fit overwrites the array settings, so the rows result is noted before columns are tried,
// and rows are fitted again if they win. A tie keeps columns. With the numbers at arrayfitcount,
// rows give 43 and columns 40, so the third call restores the rows.
void bestarrayorientation() {
    int16_t c = 0, r = 0;
    arrayfitcount(0, c, r);
    const int16_t rowsstacked = eng.arraycount;
    arrayfitcount(1, c, r);
    if (eng.arraycount < rowsstacked) arrayfitcount(0, c, r);
    changearray([&](arraysettings& s) { s.columns = c, s.rows = r; });
}

arraydataform& arraydatadialog() {
    return nestcosting.arraydialog;
}

// Only names, containers and positions are set here; load() fills in the captions and values, so
// they are renewed each time the form is loaded.
arraydataform::arraydataform() {
    formname = "ArrayData";
    width = 4440;
    height = 4200;
    borderstyle = 3;
    ArrayData.name = "ArrayData";
    tritype.name = "tritype";
    rowslabel.name = "rowslabel";
    columnslabel.name = "columnslabel";
    totallabel.name = "totallabel";
    for (int i = 0; i < 2; ++i) {
        rectangular[i].name = "rectangular";
        rectangular[i].index = i;
        rectangular[i].container = "ArrayData";
        touchtype[i].name = "touchtype";
        touchtype[i].index = i;
        touchtype[i].container = "tritype";
    }
    rows.name = "rows";
    columns.name = "columns";
    arraytotal.name = "arraytotal";
    floodpart.name = "floodpart";
    reset.name = "reset";
    accept.name = "accept";
    reject.name = "reject";
    ArrayData.place(120, 120, 1980, 1080);
    rectangular[0].place(240, 360, 1700, 285);
    rectangular[1].place(240, 720, 1700, 285);
    tritype.place(2280, 120, 1980, 1080);
    touchtype[0].place(2400, 360, 1700, 285);
    touchtype[1].place(2400, 720, 1700, 285);
    rowslabel.place(120, 1440, 2040, 285);
    rows.place(2280, 1400, 1200, 315);
    columnslabel.place(120, 1880, 2040, 285);
    columns.place(2280, 1840, 1200, 315);
    totallabel.place(120, 2320, 2040, 285);
    arraytotal.place(2280, 2280, 1200, 315);
    floodpart.place(120, 2760, 3000, 285);
    reset.place(120, 3360, 1260, 435);
    accept.place(1560, 3360, 1260, 435);
    reject.place(3000, 3360, 1260, 435);
}

// Besides listing the controls this hooks their handlers, which hold `this`, so the form must not
// be moved or copied afterwards.
std::vector<Control*> arraydataform::controls() {
    for (int i = 0; i < 2; ++i) {
        rectangular[i].onchange = [this, i] {
            // Only the button that is now on acts; a change to 0 is ignored, so one choice runs
            // one fit.
            if (rectangular[i].value != 0) rectangularclick(i);
        };
        touchtype[i].onchange = [this, i] {
            if (touchtype[i].value != 0) touchtypeclick(i);
        };
    }
    reset.onclick = [this] { resetclick(); };
    accept.onclick = [this] { acceptclick(); };
    reject.onclick = [this] { rejectclick(); };
    return {&ArrayData, &rectangular[0], &rectangular[1], &tritype, &touchtype[0], &touchtype[1], &rowslabel, &rows,
            &columnslabel, &columns, &totallabel, &arraytotal, &floodpart, &reset, &accept, &reject};
}

void arraydataform::load() {
    // The handlers must be in place before the setvalue calls below, which rely on them to run the
    // fit.
    controls();
    cancelled = false;
    caption = ArrayData.caption = msg(146, 1, "Array");
    rectangular[0].caption = msg(146, 5, "Rectangular");
    rectangular[1].caption = msg(146, 4, "Triangular");
    tritype.caption = msg(146, 3, "Triangular Pattern");
    touchtype[0].caption = msg(56, 129, "Rows");
    touchtype[1].caption = msg(56, 128, "Columns");
    rowslabel.caption = msg(146, 7, "Maximum Rows");
    columnslabel.caption = msg(146, 6, "Maximum Columns");
    totallabel.caption = msg(144, 2, "Total");
    floodpart.caption = msg(146, 2, "Ignore collisions");
    reset.caption = msg(56, 53, "Reset");
    accept.caption = msg(54, 6, "Enter");
    reject.caption = msg(54, 5, "Cancel");
    // The orientation the plan chose, before choosing the pattern runs the "Rows" fit.
    const int16_t orientation = eng.offsetrows;
    if (triangularpart()) {
        rectangular[1].setvalue(1);
        // The button index is the reverse of offsetrows: 1 selects Rows at index 0, and 0 selects
        // Columns at index 1.
        touchtype[orientation != 0 ? 0 : 1].setvalue(1);
    } else {
        rectangular[0].setvalue(1);
    }
    // The total shown is one more than copiesleft; acceptclick() takes the one off again.
    arraytotal.text = inttext(static_cast<long long>(eng.copiesleft) + 1);
    changearray([](arraysettings& s) {
        if (s.rows == 0) s.rows = 1;
        if (s.columns == 0) s.columns = 1;
    });
    showcounts();
    floodpart.value = eng.ignorecollisions != 0 ? 1 : 0;
}

void arraydataform::showcounts() {
    rows.text = inttext(eng.arrayrows);
    columns.text = inttext(eng.arraycolumns);
}

void arraydataform::rectangularclick(int index) {
    choose(rectangular, index == 1 ? 1 : 0);
    if (index == 1) {
        tritype.enabled = touchtype[0].enabled = touchtype[1].enabled = true;
        // The triangular flag is set before the fit because touchtypeclick() reads it to decide on
        // the extra row and column.
        changearray([](arraysettings& s) { s.triangular = 1; });
        touchtypeclick(0);
    } else {
        tritype.enabled = touchtype[0].enabled = touchtype[1].enabled = false;
        changearray([](arraysettings& s) { s.triangular = 0; });
    }
}

void arraydataform::touchtypeclick(int index) {
    const int16_t mode = index == 1 ? 1 : 0;
    // A part without a size cannot be fitted: the counts and the buttons stay as they are.
    if (arrayformpartw() < core.tolerance || arrayformparth() < core.tolerance) return;
    arrayfitcount(mode, fitcolumns, fitrows);
    // A triangular array gets one row and one column more than the fit, so a fit of 9 columns and
    // 5 rows is shown as 10 and 6. The sum is made as int and capped, as 32767 + 1 would not fit
    // the settings.
    const int16_t extra = eng.triangulararray != 0 ? 1 : 0;
    changearray([&](arraysettings& s) {
        s.columns = static_cast<int16_t>(std::min(fitcolumns + extra, 32767));
        s.rows = static_cast<int16_t>(std::min(fitrows + extra, 32767));
    });
    showcounts();
    choose(touchtype, mode);
}

void arraydataform::resetclick() {
    calcarraycounts();
    load();
}

void arraydataform::acceptclick() {
    core.cancelflag = 0;
    cancelled = false;
    // A count typed below 0 is no count.
    auto whole = [](const std::string& text) { return std::max<int16_t>(0, cint16(val(text))); };
    // The typed texts decide here, not the last fit, so the user's changes to the counts replace
    // the calculated ones.
    const int16_t r = whole(rows.text), c = whole(columns.text), total = whole(arraytotal.text);
    fitrows = r, fitcolumns = c;
    changearray([&](arraysettings& s) {
        s.ignorecollisions = floodpart.value != 0 ? 1 : 0;
        s.rows = r, s.columns = c;
        s.offsetrows = touchtype[1].value != 0 ? 0 : 1;
        s.triangular = rectangular[1].value != 0 ? 1 : 0;
    });
    allowcopies(static_cast<int16_t>(total - 1));
    auto& d = nestcosting.arraydata;
    d.floodpart = eng.ignorecollisions;
    d.rows = r, d.columns = c, d.total = total;
    // Both fields hold the index of the chosen button: rectangular is 1 for Triangular, and
    // touchtype is 1 for Columns.
    d.rectangular = eng.triangulararray;
    d.touchtype = static_cast<int16_t>(1 - eng.offsetrows);
    d.cancelled = 0;
    visible = false;
}

// Sets only the cancel marks. Array settings already written by load() and the option clicks stay,
// so callers must test the flag.
void arraydataform::rejectclick() {
    core.cancelflag = 1;
    nestcosting.arraydata.cancelled = 1;
    cancelled = true;
    visible = false;
}

bool arraydataform::queryclose() {
    rejectclick();
    return true;
}

bool arraydataform::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Ok: acceptclick(); return true;
        case Answer::Kind::Cancel: rejectclick(); return true;
        default: return false;
    }
}

// The form is unloaded before the return; callers find the outcome in nestcosting.arraydata and
// core.cancelflag.
void showarraydata() {
    arraydataform& form = arraydatadialog();
    ui().showmodal(form);
    form.unload();
}

}  // namespace cnc
