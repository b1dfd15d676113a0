// The layer list form and the DXF.DAT writer.
#include "exchange/layerlist.h"

#include "config/materials.h"
#include "core/addentity.h"
#include "core/core.h"
#include "nc/processtable.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Size of both grids. The column widths in load are worked out from the width, so the two grids
// keep the same proportions if it changes.
constexpr double gridwidth = 4695;
constexpr double gridheight = 3915;

// Returns 0 for a process that does not exist, which colourcell then treats as no colour.
int processcolourof(int p) { return processexists(p) ? nc.processcolour[static_cast<std::size_t>(p)] : 0; }

// Finds a layer by exact name and returns its row, or 0 when there is none, which works because
// the table's rows start at 1. The second bound keeps the search inside the table if the count
// exceeds the capacity. With duplicate names the first row wins.
int tablerow(const std::string& name) {
    for (int r = 1; r <= nc.dxflayercount && r <= dxflayercapacity; ++r)
        if (nc.dxflayertable[static_cast<std::size_t>(r)].name == name) return r;
    return 0;
}

std::string wholenumber(float v) { return inttext(cint16(v)); }

// Colour 0 counts as none and is stored as -1.
void colourcell(GridControl::gridcell& c, int colour) { c.backcolour = colour != 0 ? colour : -1; }

void boldlabel(LabelControl& l, const std::string& caption, double left, double top) {
    l.caption = caption;
    l.left = left;
    l.top = top;
    l.alignment = AlignCentre;
    l.fontname = "MS Sans Serif";
    l.fontsize = 9.75;
}

}  // namespace

Listlayers::Listlayers() {
    formname = "Listlayers";
    Frame1.name = "Frame1";
    Frame2.name = "Frame2";
    cgrid.name = "cgrid";
    NCGRID.name = "NCGRID";
    cboLstProcess.name = "cboLstProcess";
    cboLstProcess.kind = ControlKind::Combo;
    listprocess.name = "listprocess";
    Command1.name = "Command1";
    Label1.name = "Label1";
    Label2.name = "Label2";
    Label3.name = "Label3";
    Label4.name = "Label4";
    Label5.name = "Label5";
    Label6.name = "Label6";
    // The handlers hold a pointer to this very object, so a copied or moved form would still call
    // back into the one it was made from.
    cboLstProcess.onclick = [this] { cboLstProcess_Click(); };
    listprocess.onclick = [this] { listprocess_Click(); };
    Command1.onclick = [this] { Command1_Click(); };
}

std::vector<Control*> Listlayers::controls() {
    return {&Frame1, &Frame2, &cgrid, &NCGRID, &cboLstProcess, &listprocess, &Command1,
            &Label1, &Label2, &Label3, &Label4, &Label5, &Label6};
}

// Fills the left grid from the layer census and the right one from nc.dxflayertable. From then on
// the user edits only the left grid's text; the table itself is not touched until updatelayers
// runs on closing.
void Listlayers::load() {
    loading = true;
    width = 10050;
    height = 5235;
    borderstyle = 3;
    caption = msg(124, 1, "List Layers");
    for (LabelControl* f : {&Frame1, &Frame2}) f->kind = ControlKind::Frame;
    Frame1.place(60, 300, 4755, 4095);
    Frame2.place(5220, 300, 4755, 4095);
    cgrid.place(0, 120, gridwidth, gridheight);
    cgrid.container = "Frame1";
    NCGRID.place(0, 120, gridwidth, gridheight);
    NCGRID.container = "Frame2";
    boldlabel(Label1, "DRAWING ANALYSIS", 420, 60);
    boldlabel(Label2, "DXF LAYERS PREDEFINED", 5400, 60);
    boldlabel(Label5, "TOTAL DXF LAYERS", 480, 4440);
    boldlabel(Label3, "", 3960, 4440);
    boldlabel(Label6, "TOTAL PREDEFINED", 5400, 4440);
    boldlabel(Label4, "", 9000, 4440);
    cboLstProcess.items = {msg(124, 2, "cboLstProcess")};
    cboLstProcess.width = 1575;
    cboLstProcess.height = 315;
    cboLstProcess.visible = false;
    listprocess.visible = false;
    Command1.caption = msg(22, 15, "Exit");
    Command1.place(9000, 4800, 975, 375);
    // Comes before the census rows and their count are read below.
    collectlayers();

    // The drawing's layers and what the table says of each.
    const double u = 0.9 * (gridwidth / 7) * 0.9;
    // One heading row and four data rows, so rows are added only from the fifth layer on. With two
    // layers, rows 3 and 4 stay blank.
    cgrid.setsize(5, 4);
    const std::string heads[] = {msg(124, 3, "DXF Layer name"), msg(33, 97, "Entities"), msg(124, 4, "Match"),
                                 msg(79, 26, "Operation")};
    const double widths[] = {4 * u, u, u, u};
    for (int c = 0; c < 4; ++c) {
        cgrid.at(0, c).text = heads[c];
        cgrid.colwidth[static_cast<std::size_t>(c)] = widths[c];
    }
    // Kept apart from the grid's row count because the grid can hold blank rows; clicks and
    // choices are checked against this number.
    drawinglayers = core.layercensuscount;
    Label3.caption = inttext(core.layercensuscount);
    for (int i = 1; i <= core.layercensuscount; ++i) {
        if (i > 4) cgrid.addrow();
        const layercensusrow& layer = core.layercensus[i];
        // The upper-case form is both the one shown and the one looked up. updatelayers reads it
        // back from the cell, so new table rows get upper-case names.
        const std::string name = uppertext(layer.layername);
        cgrid.at(i, 0).text = name;
        cgrid.at(i, 1).text = inttext(layer.usecount);
        const int r = tablerow(name);
        if (r > 0) {
            const dxflayerrecord& row = nc.dxflayertable[static_cast<std::size_t>(r)];
            // A matched layer repeats its entity count here on the table's colour. An unmatched
            // one shows "No" and has no operation, so updatelayers passes over it unless the user
            // picks one.
            cgrid.at(i, 2).text = strsingle(static_cast<float>(layer.usecount));
            colourcell(cgrid.at(i, 2), cint16(row.colour));
            cgrid.at(i, 3).text = wholenumber(row.process);
        } else {
            cgrid.at(i, 2).text = msg(79, 24, "No");
        }
    }

    // The machine's table.
    const int rows = nc.dxflayercount < dxflayercapacity ? nc.dxflayercount : dxflayercapacity;
    // The columns take 4 + 1 + 3 + 1 = 9 units, 97% of the width at about 506 a unit. With more
    // than five rows the unit falls to about 481.
    double v = gridwidth * 0.97 / 9;
    if (rows > 5) v *= 0.95;  // room for the scroll bar
    NCGRID.setsize(5, 4);
    const std::string ncheads[] = {msg(124, 3, "DXF Layer name"), msg(124, 5, "Op#"), msg(79, 26, "Operation"),
                                   msg(79, 27, "Color")};
    const double ncwidths[] = {4 * v, v, 3 * v, v};
    for (int c = 0; c < 4; ++c) {
        NCGRID.at(0, c).text = ncheads[c];
        NCGRID.colwidth[static_cast<std::size_t>(c)] = ncwidths[c];
    }
    Label4.caption = inttext(rows);
    for (int i = 1; i <= rows; ++i) {
        if (i > 4) NCGRID.addrow();
        const dxflayerrecord& row = nc.dxflayertable[static_cast<std::size_t>(i)];
        const int p = cint16(row.process);
        NCGRID.at(i, 0).text = row.name;
        NCGRID.at(i, 1).text = wholenumber(row.process);
        // A row may name a process that does not exist; its number is still shown, but the name
        // stays blank.
        NCGRID.at(i, 2).text = processexists(p) ? nc.processname[static_cast<std::size_t>(p)] : std::string();
        NCGRID.at(i, 3).text = wholenumber(row.colour);
        colourcell(NCGRID.at(i, 3), cint16(row.colour));
    }
    changes = 0;
    loading = false;
}

// Opens the operation chooser over a cell of column 3; a click in another column hides it. The
// clicked row is stored in the grid, and choose later reads it from there to know which layer to
// change.
void Listlayers::cgrid_Click(int row, int col) {
    cgrid.row = row;
    cgrid.col = col;
    if (col != 3) {
        cboLstProcess.visible = false;
        return;
    }
    if (row < 1 || row > drawinglayers) return;
    cboLstProcess.items.clear();
    // Entries run from 1 without gaps, so list index plus 1 is the process number. choose and the
    // preselection below depend on this.
    for (int p = 1; p <= nc.processcount && p <= processtablesize; ++p) cboLstProcess.items.push_back(inttext(p));
    listprocess.items = cboLstProcess.items;
    cboLstProcess.width = cgrid.colwidth[3];
    double left = cgrid.left;
    // Adding the widths of columns 0 to 2 gives the left edge of column 3.
    for (int c = 0; c < 3; ++c) left += cgrid.colwidth[static_cast<std::size_t>(c)];
    cboLstProcess.left = left;
    // Counts 240 per row with the heading as row 0, so row 3 puts the chooser 720 below the top of
    // the grid.
    cboLstProcess.top = cgrid.top + row * 240;
    const std::string& current = cgrid.at(row, 3).text;
    const int n = current.empty() ? 0 : cint16(val(current));
    // Preselects the layer's present operation: 3 becomes index 2. An empty cell or a number
    // outside the list gives -1, no selection.
    cboLstProcess.listindex = n >= 1 && n <= static_cast<int>(cboLstProcess.items.size()) ? n - 1 : -1;
    cboLstProcess.visible = true;
}

// Common end of both list handlers. It changes only the text and colour of the grid, and a
// negative index, meaning nothing selected, leaves everything as it is.
void Listlayers::choose(int selected) {
    if (selected < 0) return;
    const int n = selected + 1;
    if (n > nc.processcount) return;
    const int r = cgrid.row;
    if (r >= 1 && r <= drawinglayers) {
        colourcell(cgrid.at(r, 2), processcolourof(n));
        // Shows the entity count from column 1 again, replacing the "No" of a layer that had no
        // match.
        cgrid.at(r, 2).text = strsingle(static_cast<float>(val(cgrid.at(r, 1).text)));
        cgrid.at(r, 3).text = inttext(n);
    }
    cboLstProcess.visible = false;
}

void Listlayers::cboLstProcess_Click() { choose(cboLstProcess.listindex); }

void Listlayers::listprocess_Click() { choose(listprocess.listindex); }

// Carries the operations shown in the left grid into the layer table and counts the rows really
// changed; Command1_Click asks about saving only if that count is not zero.
void Listlayers::updatelayers() {
    changes = 0;
    bool told = false;
    for (int i = 1; i < cgrid.rows(); ++i) {
        const std::string name = cgrid.at(i, 0).text;
        const int op = cint16(val(cgrid.at(i, 3).text));
        // Skips the grid's blank rows and layers without an operation, so clearing an operation
        // would not remove a table row.
        if (name.empty() || op == 0) continue;
        const int r = tablerow(name);
        if (r > 0) {
            dxflayerrecord& row = nc.dxflayertable[static_cast<std::size_t>(r)];
            // An unchanged operation leaves the row alone, including its stored colour, and does
            // not count as a change.
            if (cint16(row.process) == op) continue;
            row.process = static_cast<float>(op);
            row.colour = static_cast<float>(processcolourof(op));
            ++changes;
        } else if (nc.dxflayercount < dxflayercapacity) {
            // The count is raised first because rows start at 1: with 7 rows the new layer goes
            // into row 8. A later grid row of the same name then finds this row instead of adding
            // another.
            dxflayerrecord& row = nc.dxflayertable[static_cast<std::size_t>(++nc.dxflayercount)];
            // Clears whatever the slot held before, so fields not set below start from their
            // defaults.
            row = dxflayerrecord{};
            row.name = name;
            row.process = static_cast<float>(op);
            row.colour = static_cast<float>(processcolourof(op));
            // A full table is reported once per run, but the loop goes on, as later layers may
            // already have a row that can still be updated.
            ++changes;
        } else if (!told) {
            ui().messagebox(msg(43, 26, "too many DXF layers ") + strsingle(static_cast<float>(nc.dxflayercount)), MB_OK);
            told = true;
        }
    }
}

// Saves only on answer 1 without a cancel. Refusing leaves the changed table in memory and only
// the file as it was. The flags are cleared afterwards so that this answer is not taken for the
// reply to a later question.
void Listlayers::updatedxfdat() {
    if (nc.dxflayercount == 0) return;
    core.qntext = msg(124, 6, "Update DXF.DAT");
    uis.defaultanswer = 1;
    qn(8);
    if (core.answerflag == 1 && !core.cancelflag) writedxfdat();
    core.cancelflag = 0;
    core.statusflag = 0;
    core.answerflag = 0;
}

void Listlayers::Command1_Click() {
    // Must run before the test, because it sets the change count.
    updatelayers();
    if (changes != 0) updatedxfdat();
    visible = false;
}

// Ok and Cancel both close the form exactly as the button does, so Cancel does not discard the
// chosen operations. Other answers are left unhandled.
bool Listlayers::acceptanswer(const Answer& a) {
    if (a.kind != Answer::Kind::Ok && a.kind != Answer::Kind::Cancel) return false;
    Command1_Click();
    return true;
}

void writedxfdat() {
    // The control file's own rows come first and are read from it at every start: written here
    // too they would stand twice after the next start, and more each time.
    std::string text;
    // Rows are numbered from 1 and the last one is included. If no row follows the control file's
    // rows, the text stays empty and DXF.DAT is written empty.
    const int last = nc.dxflayercount < dxflayercapacity ? nc.dxflayercount : dxflayercapacity;
    for (int r = nc.dxfcontrolrows + 1; r <= last; ++r) {
        const dxflayerrecord& row = nc.dxflayertable[static_cast<std::size_t>(r)];
        std::string name;
        // Quotes inside a name are doubled so that they do not end the quoted field: A"B is
        // written as "A""B".
        for (char c : row.name) name += c == '"' ? std::string("\"\"") : std::string(1, c);
        text += "\"" + name + "\"," + numtext(row.process) + "," + numtext(row.value) + "," + numtext(row.colour) + "\r\n";
    }
    const std::string path = datafolder() + "DXF.DAT";
    // A failure is only shown to the user; the caller gets no result, and the table in memory is
    // unaffected.
    if (!writefileatomic(path, text)) {
        core.qntext = msg(22, 64, "Cannot write ") + path;
        qn(7);
    }
}

void showlayerlist() {
    Listlayers form;
    ui().showmodal(form);
}

}  // namespace cnc
