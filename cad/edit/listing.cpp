// Entity listing lines for Identify and the entity lists.
#include "cad/edit/listing.h"

#include <cmath>
#include <string>

#include "cad/cadstate.h"
#include "config/listpaging.h"
#include "config/settings.h"
#include "core/angles.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "ui/listwindow.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"

namespace cnc {

namespace {

// Turns the entity numbered core.indexreg into a text line in core.qntext, or into a row of
// cad.listtable when cad.listprintmode is set. Each entity lister calls listhead first, since that
// starts the line or row and fills the shared columns, and then adds its own values. Numbers pass
// through core.realreg and come back as text in core.strreg, so both are overwritten all the time.
// Coordinates are read from the core.ent registers, which must hold the entity's values before a
// lister is called. In text mode, lines and arcs may be followed by a second line with the bevel
// head values.
constexpr double degree = 3.14159265358979 / 180;

int16_t width() { return cad.listwidth <= 0 ? int16_t{100} : cad.listwidth; }

// placefield takes its arguments by reference, so the column and width are copied into local
// variables first.
void field(int column, int w, const std::string& text) {
    core.strreg = text;
    int16_t c = static_cast<int16_t>(column), n = static_cast<int16_t>(w);
    placefield(c, n);
}

// d is passed by reference and keeps what formatreal makes of it, so one large value also affects
// the numbers after it. With d at 2, a value of 1500 sets d to 1 and a following 12.34 is then
// shown with one decimal.
std::string number(double v, int16_t& d) {
    core.realreg = v;
    formatreal(d);
    return core.strreg;
}
std::string integer(int v) { return strsingle(static_cast<float>(v)); }

bool tablemode() { return cad.listprintmode != 0; }

// The row follows from the 1-based pickcount, so counts 0 and 1 both give row 0. The table grows
// when the row does not exist yet; a reference from an earlier call may not survive that.
std::array<std::string, 13>& tablerow() {
    const int row = std::max<int>(cad.pickcount - 1, 0);
    if (static_cast<int>(cad.listtable.size()) <= row) cad.listtable.resize(static_cast<std::size_t>(row) + 1);
    return cad.listtable[static_cast<std::size_t>(row)];
}

int16_t shareddecimals() { return settings.inchinput != 0 ? int16_t{2} : int16_t{1}; }
// A zero or negative factor counts as 1, which keeps the divisions by units() valid.
float units() { return settings.unitfactor > 0 ? settings.unitfactor : 1.0f; }

// Gives null when indexreg lies outside 1 to NLS or the table does not hold it. Callers then use
// the core registers or defaults, or print nothing.
const entityrecord* current() {
    const drawingrecord& d = core.DWG1;
    return core.indexreg >= 1 && core.indexreg <= d.NLS && d.entities.valid(core.indexreg) ? &d.entities[core.indexreg] : nullptr;
}

float degreesof(float radians) { return static_cast<float>(radians / degree); }

}  // namespace

// Columns count from 1. A field that would pass the line's end is dropped whole: at width 100,
// column 94 with w 8 would end at 101. Short text is padded to w, which blanks what stood there,
// while longer text is not cut at w and runs on up to the end of qntext.
void placefield(int16_t& column, int16_t& w) {
    if (cad.listwidth == 0) cad.listwidth = 100;
    const std::size_t lw = static_cast<std::size_t>(width());
    if (core.qntext.size() < lw) core.qntext.assign(lw, ' ');
    if (w <= 0 || column <= 0 || column + w - 1 > width()) return;
    if (static_cast<int>(core.strreg.size()) < w) core.strreg.append(static_cast<std::size_t>(w) - core.strreg.size(), ' ');
    const std::size_t at = static_cast<std::size_t>(column - 1);
    const std::size_t n = std::min(core.strreg.size(), core.qntext.size() - at);
    core.qntext.replace(at, n, core.strreg, 0, n);
}

// The size is tested without its sign. Above 1000 one decimal is set and above 10000 none, so 1000
// itself keeps the caller's count; the order matters because 12000 passes both tests.
void formatreal(int16_t& d) {
    if (std::fabs(core.realreg) > 1000) d = 1;
    if (std::fabs(core.realreg) > 10000) d = 0;
    realtostr(d);
    // A whole number is shown without its decimal point.
    if (core.strreg.size() > 1 && core.strreg.back() == '.') core.strreg.pop_back();
}

void listheader() {
    core.strreg = msg(27, 17, "  #  Type  ---Start----     -----End-------   ----Centre-----   Layer Lst Nxt DXF Layer  Extra");
}

void listhead() {
    const entityrecord* e = current();
    int16_t d = shareddecimals();
    const int16_t n = core.indexreg;
    const int16_t path = e ? e->path : 0, prev = e ? e->prev : 0, next = e ? e->next : 0;
    const std::string layer = e ? e->layer : std::string();
    if (!tablemode()) {
        // A fresh blank line removes the previous entity's fields, so this must come before any
        // other field is placed.
        core.qntext.assign(100, ' ');
        field(1, 4, integer(n));
        field(6, 5, cad.typetext);
        field(12, 8, number(core.entx1 / units(), d));
        field(20, 8, number(core.enty1 / units(), d));
        field(65, 3, integer(path));
        field(69, 4, integer(prev));
        field(73, 4, integer(next));
        if (!layer.empty()) field(81, static_cast<int>(layer.size()), layer);
        field(94, 2, " 0");
    } else {
        std::array<std::string, 13>& row = tablerow();
        row[0] = integer(n);
        row[2] = number(core.entx1 / units(), d);
        row[3] = number(core.enty1 / units(), d);
        // Cells 4 to 7 depend on the kind of entity and are blanked here, so that a reused row
        // keeps no values from another kind. Cell 1 is left alone; showdirection fills it for
        // arcs.
        for (int c = 4; c <= 7; ++c) row[static_cast<std::size_t>(c)].clear();
        row[8] = integer(path);
        row[9] = integer(prev);
        row[10] = integer(next);
        row[11] = layer;
        row[12] = " 0";
    }
    cad.listdecimals = d;
}

void listpoint() {
    listhead();
    // In table mode the shared cells are all a point needs; the unit name appears in the text line
    // alone.
    if (tablemode()) return;
    field(30, settings.inchinput ? 6 : 2, settings.inchinput ? msg(27, 18, "inches") : msg(7, 31, "mm"));
    printline();
}

void liststraight() {
    const entityrecord* e = current();
    const int16_t kind = e ? e->kind : core.ic;
    listhead();
    int16_t d = shareddecimals();
    float degrees = 0;
    // A kind below 1 has no end point to show: x2 and y2 are taken as a direction vector, and
    // calcangle turns it into the angle that is listed. A direction of (1,1) gives 45 degrees.
    if (kind < 1) {
        core.vectorreg = {core.entx2, core.enty2};
        if (e) core.vectorreg = {e->x2, e->y2};
        calcangle(1);
        degrees = degreesof(core.anglereg);
    }
    if (!tablemode()) {
        if (kind == 1) {
            field(28, 8, number(core.entx2 / units(), d));
            field(36, 8, number(core.enty2 / units(), d));
            field(44, 2, settings.inchinput ? msg(27, 14, "in") : msg(7, 31, "mm"));
        } else {
            field(32, 7, msg(27, 15, " angle "));
            field(39, 6, number(degrees, d));
            field(45, 3, msg(27, 16, "deg"));
        }
        printline();
        // The bevel line reuses qntext, so it has to wait until the entity's own line has been
        // printed.
        listbevel();
        return;
    }
    std::array<std::string, 13>& row = tablerow();
    if (kind == 1) {
        row[4] = number(core.entx2 / units(), d);
        row[5] = number(core.enty2 / units(), d);
    } else {
        row[4] = msg(27, 13, "Angle= ") + number(degrees, d) + msg(27, 16, " deg");
        // The angle text stands in row[4]; listspans notes the entity number with that cell
        // counted from 1, hence 5.
        cad.listspans.emplace_back(core.indexreg, int16_t{5});
    }
}

void showdirection() {
    listhead();
    int16_t d = shareddecimals();
    const int16_t kind = current() ? current()->kind : core.ic;
    if (!tablemode()) {
        // The sign of kind gives the arc's direction: zero or less is clockwise, above zero
        // counterclockwise.
        field(6, 5, kind <= 0 ? " CW" : "CCW");
        field(28, 8, number(core.entx2 / units(), d));
        field(36, 8, number(core.enty2 / units(), d));
        field(46, 7, number(core.entxc / units(), d));
        field(55, 7, number(core.entyc / units(), d));
        printline();
        listbevel();
        return;
    }
    std::array<std::string, 13>& row = tablerow();
    row[1] = kind < 1 ? "CW" : "CCW";
    row[4] = number(core.entx2 / units(), d);
    row[5] = number(core.enty2 / units(), d);
    row[6] = number(core.entxc / units(), d);
    row[7] = number(core.entyc / units(), d);
}

void showangle() {
    const entityrecord* e = current();
    listhead();
    int16_t d = shareddecimals();
    const std::string text = e ? e->text : core.enttext;
    // For a text entity xc holds its angle in radians, not a centre coordinate.
    const float degrees = degreesof(e ? e->xc : core.entxc);
    if (!tablemode()) {
        field(40, 22, text);
        field(31, 3, number(degrees, d));
        field(34, 3, msg(27, 12, "Deg"));
        printline();
        return;
    }
    std::array<std::string, 13>& row = tablerow();
    row[6] = text;
    row[4] = msg(27, 13, "Angle= ") + number(degrees, d) + msg(27, 12, " Deg");
    cad.listspans.emplace_back(core.indexreg, int16_t{5});
    cad.listspans.emplace_back(core.indexreg, int16_t{7});
}

void beveltext() {
    // Five blanks are the result when there is no entity or both tilt values are within tolerance;
    // rotation or height alone does not bring up the text.
    core.qntext = "     ";
    const entityrecord* e = current();
    if (!e) return;
    if (std::fabs(e->bevelhead[0]) <= core.tolerance && std::fabs(e->bevelhead[1]) <= core.tolerance) return;
    const char* labels[] = {"Tilt Start", "Tilt Stop", "Rotation Start", "Rotation Stop", "Height"};
    std::string line = core.qntext;
    for (int k = 0; k < 5; ++k) {
        // The first four values are angles kept in radians and are shown in degrees, so pi/4
        // becomes 45. The fifth is a length and is divided by the unit factor instead.
        core.realreg = k < 4 ? e->bevelhead[k] / degree : e->bevelhead[k] / units();
        realtostr(2);
        line += " " + msg(27, static_cast<int16_t>(7 + k), labels[k]) + " " + core.strreg;
    }
    core.qntext = line;
}

void listbevel() {
    const entityrecord* e = current();
    if (!e) return;
    if (std::fabs(e->bevelhead[0]) <= core.tolerance && std::fabs(e->bevelhead[1]) <= core.tolerance) return;
    beveltext();
    LISTFORM& f = listform();
    // The colour is changed for this one line and then put back, as the list window is shared with
    // the lines that follow.
    const int kept = f.forecolour;
    f.forecolour = 0xFFFF00;
    printline();
    f.forecolour = kept;
    // The bevel line is an extra line in the list, so it raises the count by one; table mode does
    // not come here and its row numbers are unaffected.
    ++cad.pickcount;
}

}  // namespace cnc
