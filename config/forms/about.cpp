/*
 * Fills and shows a modal about box whose rows are pairs of label and value. load writes each
 * label to core.qntext and each value to uis.strreg2, then calls addgrid, which copies the pair
 * into the next row, so both shared registers have to be right before each addgrid call. controls
 * copies the collected rows into the grid control one row down, leaving row 0 for a heading.
 */
#include "config/about.h"

#include "core/numbers.h"
#include "core/registers.h"
#include "graphics/plotsetup.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Shortens each run of spaces to one by comparing a space with the last character kept, so "4.
// 12" becomes "4. 12". A leading run also leaves one space.
std::string collapsespaces(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
}

// The program's file in its folder, by program mode.
std::string programfile() {
    if (core.plotmode) return "sarvik";
    if (core.nestmode) return "lumetra";
    return "korvane";
}

}  // namespace

// An empty uis.strreg2 means there is nothing to show: the label is dropped too and ngrows stays
// put, so the grid gets no gap.
void Aboutfrm::addgrid() {
    if (uis.strreg2.empty()) return;
    // The grid grows before the write because ngrows is the index of the next free row: with rows
    // and ngrows both at 5, the two lists need a sixth element.
    if (ngrows >= aboutgrid.rows) {
        ++aboutgrid.rows;
        aboutgrid.labels.resize(static_cast<std::size_t>(aboutgrid.rows));
        aboutgrid.values.resize(static_cast<std::size_t>(aboutgrid.rows));
    }
    aboutgrid.labels[static_cast<std::size_t>(ngrows)] = core.qntext;
    aboutgrid.values[static_cast<std::size_t>(ngrows)] = uis.strreg2 + " ";
    ++ngrows;
    height = aboutgrid.height;
}

void Aboutfrm::load() {
    caption = msg(178, 130, "About");
    ngrows = 0;
    aboutgrid = aboutgridmodel{};
    // The grid fills the form from its top left corner; the form then takes the grid's height.
    aboutgrid.width = width;
    aboutgrid.height = 0.95 * height;
    aboutgrid.colwidth[0] = 0.3 * width;
    aboutgrid.colwidth[1] = 0.7 * width;
    if (core.plotmode)
        caption = "Korvane(R) KERF";
    else if (core.nestmode)
        caption = "Lumetra full shape nesting";
    else if (core.cadmode)
        caption = "Korvane Drawing and Pathing system ";

    core.qntext = msg(178, 131, "Release");
    uis.strreg2 = nest.releasetext;
    addgrid();
    core.qntext = msg(178, 132, "Compile number");
    uis.strreg2 = collapsespaces(inttext(programmajorversion) + "." + inttext(programminorversion) + "." + inttext(programrevision));
    addgrid();
    core.qntext = msg(178, 133, "Path ");
    uis.strreg2 = core.homedir;
    addgrid();
    // The date of the program's own file; no row when it is not in the program folder.
    core.filenamereg = core.homedir + programfile();
    filedate();
    core.qntext = msg(178, 134, "Date ");
    addgrid();
    core.qntext = msg(178, 135, "Description ");
    uis.strreg2 = core.plotmode ? "Korvane plotting program" : core.nestmode ? "Lumetra nesting program" : "Korvane CAD/CAM program";
    addgrid();
    core.qntext = msg(178, 136, "Company name ");
    uis.strreg2 = "Korvane Cutting Systems";
    addgrid();
    core.qntext = msg(178, 137, "Comments ");
    uis.strreg2 = "Full 32bit compilation with preview";
    addgrid();
    aboutgrid.height = aboutgrid.rowheight * ngrows + 100;
    height = aboutgrid.height;
    // Emptied so that the last value shown does not linger in the shared register.
    uis.strreg2.clear();
}

std::vector<Control*> Aboutfrm::controls() {
    GridControl& g = aboutgridcontrol;
    g.name = "aboutgrid";
    g.setsize(ngrows + 1, 2);
    for (int r = 0; r < ngrows; ++r) {
        g.at(r + 1, 0).text = aboutgrid.labels[static_cast<std::size_t>(r)];
        g.at(r + 1, 1).text = aboutgrid.values[static_cast<std::size_t>(r)];
    }
    g.colwidth = {aboutgrid.colwidth[0], aboutgrid.colwidth[1]};
    g.rowheight = aboutgrid.rowheight;
    g.place(aboutgrid.left, aboutgrid.top, aboutgrid.width, aboutgrid.height);
    return {&g};
}

// Ok and Cancel end alike, since the box has nothing to save.
bool Aboutfrm::acceptanswer(const Answer& a) {
    if (a.kind == Answer::Kind::Cancel || a.kind == Answer::Kind::Ok) {
        cancelled = true;
        return true;
    }
    return false;
}

void showabout() {
    Aboutfrm form;
    ui().showmodal(form);
}

}  // namespace cnc
