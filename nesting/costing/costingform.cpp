// The costing dialog: its controls and captions, the material list, the input boxes, the
// in-cell editor of the grid and the print of the window.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "config/controls.h"
#include "config/materials.h"
#include "core/numbers.h"
#include "nesting/costing/costing.h"
#include "platform/controlevents.h"
#include "platform/printer.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/msgtable.h"
#include "config/configstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"

namespace cnc {

using costingtext::decimals;
using costingtext::value;

namespace {

// These are the columns for feedrate, price per pierce and seconds per pierce. The editor writes
// only to these; text typed over another column is cleared again by Txtedit_Change.
bool editablecolumn(int c) { return c == 2 || c == 4 || c == 5; }
// Tests character codes: the range starts at the decimal point (46) and ends at 9 (57). Comma (44)
// and minus (45) lie just below it, so neither can be typed into a cell.
bool editorkey(int k) { return k >= 46 && k <= 57; }

// Works on its own copy, so the table entries and plate fields passed in keep their spaces.
std::string costingformtrimmed(std::string s) {
    trimspaces(s);
    return s;
}

// With the whole text selected, the first key typed into a focused box replaces the old number
// instead of adding to it.
void selectall(TextControl& box) {
    box.selstart = 0;
    box.sellength = static_cast<int>(box.text.size());
}

}  // namespace

// Sets names, positions and starting texts only; captions wait for Form_Load. Handlers are not
// connected here because they capture `this`: unload() assigns a temporary over the dialog, and
// handlers copied from it would point at an object that is gone.
costingform::costingform() {
    formname = "cycle";
    // Wide enough that the grid's seven equal columns show their longest heading whole.
    width = 14310;
    height = 8400;
    borderstyle = 3;
    Label1.name = "Label1";
    Label1.fontsize = 14;
    Label1.underline = true;
    Label1.place(120, 120, 5000, 400);
    Command1.name = "Command1";
    Command1.place(11535, 120, 1215, 375);
    Command2.name = "Command2";
    Command2.place(12975, 120, 1215, 375);
    // The two arrays run in parallel, so a control added to one needs its name at the same place
    // in the other.
    LabelControl* strip[] = {&filenamecaption, &filenamevalue, &datecaption, &datevalue, &timecaption, &timevalue};
    const char* stripnames[] = {"filenamecaption", "filenamevalue", "datecaption", "datevalue", "timecaption", "timevalue"};
    for (int i = 0; i < 6; ++i) {
        strip[i]->name = stripnames[i];
        strip[i]->place(120 + 1750.0 * i, 660, 1700, 285);
    }
    // Line i of the summary starts at 1080 + 360 * i. The last one, i = 4, starts at 2520 and ends
    // at 2805, just above the grid at 3000.
    constexpr double top = 1080, step = 360, h = 285;
    for (int i = 0; i < 5; ++i) {
        const double y = top + step * i;
        leftcaption[static_cast<std::size_t>(i)].place(120, y, 1200, h);
        leftvalue[static_cast<std::size_t>(i)].place(1380, y, 3400, h);
        midcaption[static_cast<std::size_t>(i)].place(5040, y, 1800, h);
        midunit[static_cast<std::size_t>(i)].place(8040, y, 800, h);
        rightcaption[static_cast<std::size_t>(i)].place(10710, y, 1500, h);
        rightvalue[static_cast<std::size_t>(i)].place(12270, y, 1100, h);
        rightunit[static_cast<std::size_t>(i)].place(13410, y, 700, h);
        // The five controls of a column share one name, so the index is what tells them apart.
        for (auto* a : {&leftcaption, &leftvalue, &midcaption, &midunit, &rightcaption, &rightvalue, &rightunit}) {
            (*a)[static_cast<std::size_t>(i)].index = i;
        }
        leftcaption[static_cast<std::size_t>(i)].name = "leftcaption";
        leftvalue[static_cast<std::size_t>(i)].name = "leftvalue";
        midcaption[static_cast<std::size_t>(i)].name = "midcaption";
        midunit[static_cast<std::size_t>(i)].name = "midunit";
        rightcaption[static_cast<std::size_t>(i)].name = "rightcaption";
        rightvalue[static_cast<std::size_t>(i)].name = "rightvalue";
        rightunit[static_cast<std::size_t>(i)].name = "rightunit";
    }
    thickness.name = "thickness";
    thickness.place(6900, top, 1100, h);
    Combo1.name = "Combo1";
    Combo1.place(6900, top + step, 2000, h);
    Text3.name = "Text3";
    Text3.place(6900, top + 2 * step, 1100, h);
    for (int i = 0; i < 2; ++i) {
        midvalue[static_cast<std::size_t>(i)].name = "midvalue";
        midvalue[static_cast<std::size_t>(i)].index = i;
        midvalue[static_cast<std::size_t>(i)].place(6900, top + (3 + i) * step, 1100, h);
    }
    gcosting.name = "gcosting";
    gcosting.place(120, 3000, 14070, 3000);
    gcosting.setsize(2, 7);
    Txtedit.name = "Txtedit";
    // The cell editor has no place of its own; gcosting_KeyPress puts it over the current cell and
    // shows it.
    Txtedit.visible = false;
    // The cost block starts below the grid, which ends at 6000. Its fourth line starts at 6180 + 3
    // * 360 = 7260 and still fits the form height of 8400.
    constexpr double cost = 6180;
    for (int i = 0; i < 3; ++i) {
        Text1[static_cast<std::size_t>(i)].name = "Text1";
        Text1[static_cast<std::size_t>(i)].index = i;
    }
    handlingcaption.place(120, cost, 1300, h);
    // The Text1 indexes run against the screen order: 2 is on the top line, 1 on the second and 0
    // on the third. Code that uses them must go by index, not by position.
    Text1[2].place(1480, cost, 900, h);
    minutescaption.place(2440, cost, 900, h);
    totaltimecaption.place(120, cost + step, 1300, h);
    totaltime.place(1480, cost + step, 900, h);
    minutesat.place(2440, cost + step, 1000, h);
    Text1[1].place(3500, cost + step, 900, h);
    perhour.place(4460, cost + step, 1200, h);
    weightcaption.place(120, cost + 2 * step, 1300, h);
    weight.place(1480, cost + 2 * step, 900, h);
    tonnesat.place(2440, cost + 2 * step, 1000, h);
    Text1[0].place(3500, cost + 2 * step, 900, h);
    pertonne.place(4460, cost + 2 * step, 1200, h);
    piercecostscaption.place(10710, cost, 1800, h);
    piercecosts.place(12570, cost, 1300, h);
    machinetimecaption.place(10710, cost + step, 1800, h);
    machinetime.place(12570, cost + step, 1300, h);
    materialcostcaption.place(10710, cost + 2 * step, 1800, h);
    materialcost.place(12570, cost + 2 * step, 1300, h);
    totalcaption.place(10710, cost + 3 * step, 1800, h);
    total.place(12570, cost + 3 * step, 1300, h);
    LabelControl* named[] = {&handlingcaption, &minutescaption, &totaltimecaption, &totaltime, &minutesat, &perhour,
                             &weightcaption, &weight, &tonnesat, &pertonne, &piercecostscaption, &piercecosts,
                             &machinetimecaption, &machinetime, &materialcostcaption, &materialcost, &totalcaption, &total};
    const char* names[] = {"handlingcaption", "minutescaption", "totaltimecaption", "totaltime", "minutesat", "perhour",
                           "weightcaption", "weight", "tonnesat", "pertonne", "piercecostscaption", "piercecosts",
                           "machinetimecaption", "machinetime", "materialcostcaption", "materialcost", "totalcaption", "total"};
    for (std::size_t i = 0; i < std::size(named); ++i) named[i]->name = names[i];
    // Assigned directly rather than through settext, so no change handler is involved; the zeros
    // give every box a readable number from the start.
    thickness.text = Text3.text = "0";
    for (auto& t : Text1) t.text = "0";
}

// Connects the handlers to this very object on each call and returns the list of its controls.
// Calling it again only replaces the handlers with equal ones. After unload() they are gone until
// this runs again.
std::vector<Control*> costingform::controls() {
    Combo1.onchange = [this] { applycombomat(); };
    thickness.onchange = [this] { thickness_Change(); };
    Text3.onchange = [this] { Text3_Change(); };
    // The index is captured by value, because the loop variable no longer exists when the handler
    // runs.
    for (int i = 0; i < 3; ++i) Text1[static_cast<std::size_t>(i)].onchange = [this, i] { Text1_Change(i); };
    Txtedit.onchange = [this] { Txtedit_Change(); };
    controlevents(Txtedit).onkeydown = [this](int key, int) { Txtedit_KeyDown(key); };
    // Unlike the other handlers this one returns a result: the key to let through, or 0 to drop
    // it.
    controlevents(Txtedit).keyfilter = [this](int key) { return Txtedit_KeyPress(key); };
    controlevents(gcosting).onkeypress = [this](int key) { gcosting_KeyPress(key); };
    controlevents(gcosting).ongotfocus = [this] { gcosting_GotFocus(); };
    controlevents(thickness).ongotfocus = [this] { thickness_GotFocus(); };
    controlevents(Text3).ongotfocus = [this] { Text3_GotFocus(); };
    for (int i = 0; i < 3; ++i) controlevents(Text1[static_cast<std::size_t>(i)]).ongotfocus = [this, i] { Text1_GotFocus(i); };
    Command1.onclick = [this] { Command1_Click(); };
    Command2.onclick = [this] { Command2_Click(); };
    std::vector<Control*> v = {&Label1, &Command1, &Command2, &filenamecaption, &filenamevalue, &datecaption, &datevalue,
                               &timecaption, &timevalue};
    for (std::size_t i = 0; i < 5; ++i) {
        v.push_back(&leftcaption[i]);
        v.push_back(&leftvalue[i]);
        v.push_back(&midcaption[i]);
        if (i == 0) v.push_back(&thickness);
        if (i == 1) v.push_back(&Combo1);
        if (i == 2) v.push_back(&Text3);
        if (i >= 3) v.push_back(&midvalue[i - 3]);
        v.push_back(&midunit[i]);
        v.push_back(&rightcaption[i]);
        v.push_back(&rightvalue[i]);
        v.push_back(&rightunit[i]);
    }
    for (Control* c : std::initializer_list<Control*>{&gcosting, &Txtedit, &handlingcaption, &Text1[2], &minutescaption,
                                                      &totaltimecaption, &totaltime, &minutesat, &Text1[1], &perhour,
                                                      &weightcaption, &weight, &tonnesat, &Text1[0], &pertonne,
                                                      &piercecostscaption, &piercecosts, &machinetimecaption, &machinetime,
                                                      &materialcostcaption, &materialcost, &totalcaption, &total})
        v.push_back(c);
    return v;
}

// Runs once per costing, guarded by `loaded`. Handlers are connected first, then captions are set
// for the chosen units, and the material comes last because it writes into the boxes. As long as
// ispread is 0, those writes neither recalculate nor change the plate record.
void costingform::Form_Load() {
    controls();
    loaded = true;
    // This switch picks only wording and units. The numbers are converted elsewhere through
    // cfg.lengthscale, cfg.densityfactor and cfg.tonnagefactor, which have to agree with it.
    const bool inch = settings.inchinput != 0;
    caption = msg(62, 1, "NC Profile Costing");
    Label1.caption = msg(62, 6, "NC Program Costing");
    Command1.caption = msg(62, 2, "Print");
    Command2.caption = msg(22, 15, "Exit");
    filenamecaption.caption = msg(22, 25, "Filename");
    datecaption.caption = msg(78, 16, "Date");
    timecaption.caption = msg(7, 18, "Time");
    const std::string mm = inch ? msg(27, 14, "in") : msg(7, 31, "mm");
    const std::string kg = inch ? msg(62, 43, "lb") : msg(62, 5, "kg");
    leftcaption[0].caption = msg(33, 103, "Blocks");
    leftcaption[1].caption = msg(62, 27, "Characters");
    leftcaption[2].caption = msg(62, 26, "Machine");
    leftcaption[3].caption = msg(78, 13, "Control");
    leftcaption[4].caption = msg(7, 28, "Torches");
    midcaption[0].caption = msg(62, 22, "Plate Thickness");
    midcaption[1].caption = msg(7, 21, "Material");
    midcaption[2].caption = msg(111, 3, "Density");
    midcaption[3].caption = msg(62, 23, "Cut Area");
    midcaption[4].caption = msg(62, 3, "Cut Weight");
    midunit[0].caption = mm;
    midunit[2].caption = inch ? msg(111, 5, "lb/ft3") : msg(111, 2, "kg/m3");
    midunit[3].caption = inch ? msg(62, 42, "ft2") : msg(62, 9, "m2");
    midunit[4].caption = kg;
    rightcaption[0].caption = msg(62, 25, "Plate Width");
    rightcaption[1].caption = msg(62, 21, "Plate Height");
    rightcaption[2].caption = msg(62, 20, "Plate Weight");
    rightcaption[3].caption = msg(62, 24, "Utilization");
    rightcaption[4].caption = msg(62, 4, "Scrap Weight");
    rightunit[0].caption = rightunit[1].caption = mm;
    rightunit[2].caption = rightunit[4].caption = kg;
    rightunit[3].caption = "%";
    handlingcaption.caption = msg(62, 19, "+ Handling");
    minutescaption.caption = msg(62, 8, "Minutes");
    totaltimecaption.caption = msg(62, 18, "Total Time");
    minutesat.caption = msg(62, 7, "Minutes @");
    perhour.caption = msg(62, 12, "$/Hour    =");
    weightcaption.caption = msg(62, 17, "Weight");
    tonnesat.caption = inch ? msg(62, 44, "tons") : msg(62, 15, "Tonnes  @");
    pertonne.caption = inch ? msg(62, 45, "$/ton") : msg(62, 11, "$/Tonne  =");
    piercecostscaption.caption = msg(62, 16, "Pierce Costs $");
    machinetimecaption.caption = msg(62, 14, "Machine Time $");
    materialcostcaption.caption = msg(62, 13, "Material Cost $");
    totalcaption.caption = msg(62, 10, "Total $");
    GridControl& g = gcosting;
    if (g.rows() < 1) costingtext::setgridrows(g, 2);
    // The row count stays the same here; the call makes each row seven cells wide, so that the
    // headings written below find their cells. Texts already in the grid are kept.
    costingtext::setgridrows(g, g.rows());
    g.cell(0, 0) = msg(56, 2, "Process");
    g.cell(0, 1) = inch ? msg(62, 35, "Distance (Feet)") : msg(62, 34, "Distance (metres)");
    g.cell(0, 2) = inch ? msg(62, 37, "Feedrate (in/min)") : msg(62, 36, "Feedrate (mm/min)");
    g.cell(0, 3) = msg(62, 38, "Pierces / Starts");
    g.cell(0, 4) = msg(62, 39, "$/Pierce");
    g.cell(0, 5) = msg(62, 40, "Secs/Pierce");
    g.cell(0, 6) = msg(62, 41, "Time (Minutes)");
    // Seven equal columns: 14070 / 7 = 2010 each. gcosting_KeyPress adds these widths up to place
    // the editor.
    g.colwidth.assign(7, g.width / 7);
    // Must come before loadmat: it reads the table if needed, corrects a row past the end and
    // moves cfg.materialrow to the plate's own material. loadmat then fills the boxes from that
    // row.
    getmat3();
    if (cfg.materialrow != 0) loadmat();
}

// The set-up is skipped when it has already run, but the form is centred on the screen at each
// load.
void costingform::load() {
    if (!loaded) Form_Load();
    const WindowMetrics m = ui().windowmetrics();
    left = (m.screenwidth - width) / 2;
    top = (m.screenheight - height) / 2;
}

// Replacing the whole object also clears `loaded`, ispread, the handlers and the material list, so
// the next load() sets everything up afresh. Inputs still needed must be read before this.
void costingform::unload() { *this = costingform(); }

// Closing the window takes the same path as the Exit button, so ispread is cleared here too.
bool costingform::queryclose() {
    Command2_Click();
    return true;
}

// Ok and Cancel both leave the dialog, with no difference between them; any other kind of answer
// is refused and changes nothing.
bool costingform::acceptanswer(const Answer& a) {
    if (a.kind != Answer::Kind::Ok && a.kind != Answer::Kind::Cancel) return false;
    Command2_Click();
    return true;
}

// ---------------------------------------------------------------- material list

void costingform::getmat3() {
    // Cleared first, so that the check further down does not react to a cancel left from an
    // earlier action.
    core.cancelflag = 0;
    // The list file is read only while the table is empty; otherwise the materials in memory are
    // used as they are.
    if (cfg.materialcount == 0) {
        int16_t mode = 0, stop = 0;
        readlistfile(mode, stop);
        if (core.statusflag) {
            cfg.materialsok = 0;
            return;
        }
    }
    // A row remembered from a longer list would point past the end, so it falls back to the first.
    // With 5 materials, row 8 becomes 1.
    if (cfg.materialrow > cfg.materialcount) cfg.materialrow = 1;
    if (cfg.materialcount <= 0) {
        cfg.materialsok = 0;
        return;
    }
    if (core.statusflag || core.cancelflag) return;
    const int count = std::min<int>(cfg.materialcount, materialcapacity);
    // Filled only when empty, otherwise a second call would double the lines. The table counts
    // from 1 and the list from 0, so table row k is list line k - 1.
    if (Combo1.items.empty())
        for (int k = 1; k <= count; ++k)
            Combo1.items.push_back(costingformtrimmed(cfg.materialtable[k].name) + " " + costingformtrimmed(cfg.materialtable[k].grade));
    const std::string name = costingformtrimmed(core.DWG1.material), grade = costingformtrimmed(core.DWG1.grade);
    // Name and grade must both match, and the first match wins. Without a match, the row and the
    // combo stay as they were.
    for (int k = 1; k <= count; ++k) {
        if (costingformtrimmed(cfg.materialtable[k].name) != name || costingformtrimmed(cfg.materialtable[k].grade) != grade) continue;
        // The text is set directly, not through settext, so applycombomat does not run from here.
        Combo1.text = core.DWG1.material + " " + core.DWG1.grade;
        // The window shows a combo by its selected line: the row found is selected too.
        Combo1.listindex = k - 1;
        cfg.materialrow = static_cast<int16_t>(k);
        return;
    }
}

// Copies table row cfg.materialrow into the combo, the density and the material price. Row 0 means
// no material, and a row outside the table is ignored.
void costingform::loadmat() {
    const int k = cfg.materialrow;
    if (k == 0) return;
    if (k < 1 || k > cfg.materialcount || k > materialcapacity) return;
    Combo1.listindex = k - 1;
    // The list can be shorter than the table, since getmat3 may return before filling it; the text
    // is then left alone.
    if (k - 1 < static_cast<int>(Combo1.items.size())) Combo1.text = Combo1.items[static_cast<std::size_t>(k - 1)];
    const materialrecord& m = cfg.materialtable[k];
    // A density of practically zero counts as not given and is replaced by 8000.
    nest.curnest.density = m.density < core.tolerance ? 8000.0f : m.density;
    // The density is divided by this factor next, so a factor near zero must be dealt with first.
    if (cfg.densityfactor < core.tolerance) setunitlabels();
    // settext raises Text3_Change. With ispread set, that handler multiplies the shown text back
    // by the factor, so the density kept from then on is the one rounded to three decimals.
    Text3.settext(decimals(nest.curnest.density / cfg.densityfactor, 3));
    Text1[0].settext(decimals(cfg.tonnagefactor * m.cost, 2));
}

// Runs when the combo changes and at the end of selmat. With no line selected (listindex -1) the
// row and the price stay, and only the density text is rewritten.
void costingform::applycombomat() {
    if (Combo1.listindex >= 0) {
        cfg.materialrow = static_cast<int16_t>(Combo1.listindex + 1);
        loadmat();
    }
    // Picking a material rounds the density to a whole number of the display unit.
    if (cfg.densityfactor < core.tolerance) setunitlabels();
    // Follows loadmat on purpose, replacing its three decimals: with a factor of 1, 7850.6 appears
    // first as 7850.600 and then as 7851. With ispread set, 7851 also becomes the stored density.
    Text3.settext(decimals(nest.curnest.density / cfg.densityfactor, 0));
}

// Also records the chosen name and grade in the plate record, which applycombomat does not do.
// getmat3 finds the row again by these two texts.
void costingform::selmat() {
    const int k = Combo1.listindex + 1;
    if (k < 1 || k > cfg.materialcount || k > materialcapacity) return;
    core.DWG1.material = costingformtrimmed(cfg.materialtable[k].name);
    core.DWG1.grade = costingformtrimmed(cfg.materialtable[k].grade);
    cfg.materialrow = static_cast<int16_t>(k);
    applycombomat();
}

// ---------------------------------------------------------------- input boxes

void costingform::thickness_Change() {
    // While ispread is 0, text put in by code must not overwrite the plate's thickness.
    if (ispread == 0) return;
    // Converts from the displayed unit to the stored one: with a scale of 25.4, a typed 0.5 is
    // stored as 12.7. A box without a leading number gives 0.
    core.DWG1.thickness = value(thickness.text) * cfg.lengthscale;
    calcsheet();
}

void costingform::Text3_Change() {
    if (ispread == 0) return;
    // The reverse of the division in loadmat; both must use the same factor, or the density would
    // drift each time it is shown and read back.
    nest.curnest.density = value(Text3.text) * cfg.densityfactor;
    calcsheet();
}

void costingform::Text1_Change(int) {
    // Nothing is stored here, and it does not matter which of the three boxes changed: each leads
    // to the same full recalculation.
    if (ispread != 0) calcsheet();
}

void costingform::thickness_GotFocus() { selectall(thickness); }
void costingform::Text3_GotFocus() { selectall(Text3); }
void costingform::Text1_GotFocus(int index) {
    if (index >= 0 && index <= 2) selectall(Text1[static_cast<std::size_t>(index)]);
}

// ---------------------------------------------------------------- grid editing

void costingform::gcosting_KeyPress(int key) {
    // Opens the editor exactly over the current cell. The left edge is the grid's own plus the
    // widths of the columns before it: for column 4 that is 120 + 4 * 2010 = 8160.
    GridControl& g = gcosting;
    double x = g.left < 0 ? 0 : g.left;
    for (int c = 0; c < g.col; ++c) x += g.columnwidth(c);
    Txtedit.place(x, (g.left < 0 ? 0 : g.top) + g.row * g.rowheight, g.columnwidth(g.col), g.rowheight);
    Txtedit.visible = true;
    gridfocus = false;
    std::string start;
    // A printable key starts a new entry: 7 (code 55) opens the editor with "7", while a letter
    // opens it empty. Enter, space and other codes from 0 to 32 open it with the cell's present
    // text for correction.
    if (key > 32 || key < 0) {
        if (editorkey(key)) start = std::string(1, static_cast<char>(key));
    } else if (g.row >= 0 && g.row < g.rows() && g.col >= 0 && g.col < g.cols) {
        start = g.cell(g.row, g.col);
    }
    // This raises Txtedit_Change, so the starting text reaches an editable cell at once, before
    // anything more is typed.
    Txtedit.settext(start);
    // Set after the text, so that the caret stands behind it and the next key is added at the end.
    Txtedit.selstart = static_cast<int>(Txtedit.text.size());
    Txtedit.sellength = 0;
}

// Backspace (8) lies outside the range of editorkey and has to be let through separately.
int costingform::Txtedit_KeyPress(int key) { return editorkey(key) || key == costkeybackspace ? key : 0; }

// Goes through the same filter as a real key and always works at the end of the text: "12" and a
// point give "12.", and Backspace then gives "12" again.
void costingform::typekey(int key) {
    const int k = Txtedit_KeyPress(key);
    if (k == 0) return;
    std::string t = Txtedit.text;
    if (k == costkeybackspace) {
        if (!t.empty()) t.pop_back();
    } else {
        t += static_cast<char>(k);
    }
    Txtedit.settext(t);
    Txtedit.selstart = static_cast<int>(Txtedit.text.size());
}

void costingform::Txtedit_Change() {
    GridControl& g = gcosting;
    // Each change is copied to the cell straight away, so the grid holds the typed text even
    // before the editor closes. Row 0 is excluded because it holds the headings.
    if (editablecolumn(g.col) && g.row >= 1 && g.row < g.rows()) {
        g.cell(g.row, g.col) = Txtedit.text;
    } else if (!Txtedit.text.empty()) {
        // Clearing raises this handler once more; the test for an empty text above ends the
        // recursion on that second call.
        Txtedit.settext("");
    }
}

void costingform::gcosting_LeaveCell() {
    GridControl& g = gcosting;
    // Takes the edit over only with the editor open and recalculation switched on. If this check
    // or the next fails, the method returns with the editor left as it is.
    if (!Txtedit.visible || ispread == 0) return;
    if (g.row < 1 || g.row > costingtext::processlimit() + 1 || g.row >= g.rows() || !editablecolumn(g.col)) return;
    g.cell(g.row, g.col) = Txtedit.text;
    // Hidden before calcsheet, so a repeated call for the same edit returns at the first check.
    Txtedit.visible = false;
    calcsheet();
}

void costingform::gcosting_GotFocus() {
    gridfocus = true;
    if (Txtedit.visible && (gcosting.col == 1 || gcosting.col == 3 || gcosting.col == 6)) gcosting.col = 2;
    calcsheet();
}

// Receives key codes, not characters: 38 and 40 are the arrow keys here. Keys without a case are
// left to Txtedit_KeyPress.
void costingform::Txtedit_KeyDown(int key) {
    GridControl& g = gcosting;
    switch (key) {
        case costkeyenter:
            gcosting_GotFocus();
            gcosting_LeaveCell();
            break;
        case costkeyescape:
            // What was typed stays in the cell; the next recalculation takes it.
            Txtedit.visible = false;
            gridfocus = true;
            break;
        case costkeyup:
            // The edit must be taken over before the row changes, because gcosting_LeaveCell
            // writes to whichever cell is current.
            gcosting_GotFocus();
            gcosting_LeaveCell();
            ui().pumpevents();
            // Stops at row 1, below the headings. The editor does not move along; the next key
            // pressed in the grid opens it over the new cell.
            if (g.row > 1) --g.row;
            break;
        case costkeydown:
            gcosting_GotFocus();
            gcosting_LeaveCell();
            ui().pumpevents();
            // The last row is rows() - 1, so in a grid of two rows the selection stays on row 1.
            if (g.row < g.rows() - 1) ++g.row;
            break;
        default: break;
    }
}

// ---------------------------------------------------------------- print and exit

void costingform::Command1_Click() {
    auto failed = [] { ui().messagebox(msg(62, 33, "Form print error"), MB_OK); };
    // The buttons are hidden so that they do not appear in the picture. There is no return before
    // the end of the method, so they are shown again after a failure too.
    Command1.visible = Command2.visible = false;
    std::error_code ec;
    const std::filesystem::path image = std::filesystem::temp_directory_path(ec) / "costing-window.bmp";
    // Without a temporary folder the capture is not attempted at all and counts as failed.
    const bool captured = !ec && ui().capturewindows(image.string());
    if (!captured) failed();
    std::unique_ptr<PrintSurface> page = printservice().open(std::string());
    if (!page || !page->ready()) {
        failed();
    } else if (captured) {
        const double w = page->pagewidth() - page->marginleft - page->marginright;
        // Fits the picture to the width between the margins and keeps the window's proportions: at
        // 14310 by 8400, a width of 10000 gives a height of about 5870. A form without width gets
        // a square, which avoids dividing by zero.
        const double h = width > 0 ? w * height / width : w;
        if (!page->picture(image.string(), page->marginleft, page->margintop, w, h)) failed();
        page->enddoc();
    }
    // The error code overload keeps a failed removal from throwing, which would leave the buttons
    // hidden.
    std::filesystem::remove(image, ec);
    Command1.visible = Command2.visible = true;
}

// Clearing ispread stops later text changes from recalculating or writing to the plate record. The
// form is only hidden, so its texts can still be read until unload().
void costingform::Command2_Click() {
    ispread = 0;
    visible = false;
}

}  // namespace cnc
