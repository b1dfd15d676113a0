// List Entities: the chosen entities as the printed entity part list on the print preview.
#include <ctime>
#include <string>
#include <vector>

#include <cmath>

#include "cad/cadstate.h"
#include "cad/edit/listing.h"
#include "cad/edit/selectwindow.h"
#include "cad/shell/trim.h"
#include "cad/shell/utilities.h"
#include "config/listpaging.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "platform/clock.h"
#include "ui/msgtable.h"
#include "ui/printpreview.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

void printpartlist();

template <class T> bool arrayhasitems(const std::vector<T>& list) { return !list.empty(); }

namespace {

std::string today() {
    const std::tm t = clock().localtime();
    return twodigits(t.tm_mday) + "/" + twodigits(t.tm_mon + 1) + "/" + inttext(t.tm_year + 1900);
}

}  // namespace

void listentities() {
    drawingrecord& d = core.DWG1;
    if (d.NLS < 1 || core.cancelflag != 0) return;
    core.qntext = msg(27, 1, "List Entities%All/Window/Last/");
    uis.defaultanswer = 1;
    qn(9);
    if (core.cancelflag != 0) return;
    const int16_t choice = uis.choicereg;
    for (int n = 1; n <= d.NLS; ++n) d.entities[n].workmark = 0;
    if (choice == 1) {
        core.pickfilter = 15;
    } else if (choice == 3) {
        d.entities[d.NLS].workmark = 1;
    } else {
        core.qntext = msg(27, 2, "Window Select%All/Lines/Arcs/Points/Text/");
        uis.defaultanswer = cad.listwindowchoice;
        qn(9);
        if (core.cancelflag != 0) {
            core.pickfilter = 0;
            return;
        }
        cad.listwindowchoice = uis.choicereg;
        constexpr int16_t masks[] = {15, 15, 1, 2, 4, 8};
        const int16_t mask = cad.listwindowchoice >= 1 && cad.listwindowchoice <= 5 ? masks[cad.listwindowchoice] : int16_t{15};
        core.pickfilter = mask;
        getbox();
        if (core.cancelflag != 0) {
            core.pickfilter = 0;
            return;
        }
        core.pickfilter = mask;
        core.pickselect = 0;
        selectwindow();
    }
    core.answerflag = 1;
    cad.listprintmode = 1;
    core.statusflag = core.cancelflag = 0;
    cad.pickcount = 0;
    cad.listtable.clear();
    // The wide cells name their listing row, not the entity, when not every entity is listed.
    std::vector<int16_t> rowof(static_cast<std::size_t>(d.NLS) + 1, 0);
    for (int16_t i = 1; i <= d.NLS; ++i) {
        if (choice != 1 && d.entities[i].workmark == 0) continue;
        ++cad.pickcount;
        cad.listtable.resize(static_cast<std::size_t>(cad.pickcount));
        rowof[static_cast<std::size_t>(i)] = cad.pickcount;
        core.indexreg = i;
        getentity();
        const int16_t kind = d.entities[i].kind;
        auto& row = cad.listtable[static_cast<std::size_t>(cad.pickcount - 1)];
        switch (kind) {
            case 0: cad.typetext = row[1] = msg(27, 3, "Point"); listpoint(); break;
            case 1:
            case -1: cad.typetext = row[1] = msg(15, 6, "Line"); liststraight(); break;
            case 2:
            case -2: cad.typetext = row[1] = msg(27, 4, "Arc"); showdirection(); break;
            case 3: cad.typetext = row[1] = msg(27, 5, "Text"); showangle(); break;
            default:
                core.qntext = msg(27, 6, "Unknown ic=") + strsingle(kind) + msg(16, 21, " for entity #") + strsingle(i);
                printline();
                break;
        }
    }
    for (auto& span : cad.listspans)
        if (span.first >= 1 && span.first <= d.NLS) span.first = rowof[static_cast<std::size_t>(span.first)];
    printpartlist();
    core.cancelflag = 0;
    cad.listprintmode = 0;
    for (int n = 1; n <= d.NLS; ++n) d.entities[n].workmark = 0;
    core.pickfilter = 0;
}

void printpartlist() {
    // A new document is an empty component: the preview's rebuild would run the Files menu's
    // print command (Scale Plot) in the list's place.
    printcomponent& vp = uis.frmPreview.VP;
    vp = printcomponent{};
    const std::string side = msg(27, 92, "8mm");
    vp.setmargin(printside::left, side);
    vp.setmargin(printside::right, side);
    vp.setmargin(printside::top, msg(27, 93, "10mm"));
    vp.setmargin(printside::bottom, msg(27, 91, "18mm"));
    vp.setpagesettings(0, msg(27, 91, "18mm"));
    vp.startdoc();
    const std::string font = msg(27, 94, "Times New Roman");
    vp.fontname = font;
    vp.fontsize = 18;
    vp.fontbold = vp.fontitalic = true;
    vp.paragraph(msg(27, 95, "Korvane Entity Part List"));
    vp.fontsize = 12;
    vp.paragraph(core.DWG1.filename);
    vp.drawline(vp.marginleft, vp.currenty, vp.textright(), vp.currenty);
    vp.fontsize = 11;
    vp.fontbold = vp.fontitalic = false;

    vp.fontname = font;
    vp.fontsize = 8;
    const bool inch = settings.inchinput != 0;
    std::string header = msg(27, 96, "#|Type|Start             ") + "\n" +
                         (inch ? msg(27, 101, "x (in)     y (in)||End             ") : msg(27, 97, "x (mm)     y (mm)||End             ")) +
                         "\n" + (inch ? msg(27, 102, "x (in)     y (in)") : msg(27, 98, "x (mm)     y (mm)")) +
                         msg(27, 99, "||Centre             ") + "\n" +
                         (inch ? msg(27, 103, "x (in)     y (in)||Layer|Last|Next|DXF Layer|Extra")
                               : msg(27, 100, "x (mm)     y (mm)||Layer|Last|Next|DXF Layer|Extra"));
    // The component separates heading cells by ';'; the cells themselves go in one by one so
    // that no text of an entity is read as a separator.
    std::vector<std::string> cells(1);
    for (char c : header) {
        if (c == '|') cells.emplace_back();
        else cells.back() += c;
    }
    // The thirteen columns are wider than a portrait page's text: they, and the table's text,
    // shrink to the room between the margins so that no column falls off the page.
    constexpr double columns[13] = {950, 750, 975, 975, 975, 975, 975, 975, 2350, 750, 750, 2350, 750};
    double total = 0;
    for (double w : columns) total += w;
    const double room = vp.textright() - vp.marginleft;
    const double fit = room > 0 && total > room ? room / total : 1.0;
    std::string format;
    for (double w : columns) format += (format.empty() ? "^+" : "|^+") + inttext(static_cast<int>(std::floor(w * fit)));
    vp.fontsize = 8 * fit;
    vp.starttable();
    vp.addtable(format, std::string(12, ';'), "");
    const int rows = static_cast<int>(cad.listtable.size());
    vp.settablecell(cellproperty::rows, 1 + rows);
    for (int c = 0; c < 13 && c < static_cast<int>(cells.size()); ++c) vp.settablecell(cellproperty::text, cells[static_cast<std::size_t>(c)], 1, c + 1);
    vp.settablecell(cellproperty::backcolour, 0x000000, 1, 1, 1, 13);
    vp.settablecell(cellproperty::forecolour, 0xFFFFFF, 1, 1, 1, 13);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 13; ++c)
            vp.settablecell(cellproperty::text, cad.listtable[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)], r + 2, c + 1);
    // The component lays each cell out in its own column and has no spanning cells: a wide
    // text keeps its cell, and the spans are only emptied.
    if (arrayhasitems(cad.listspans)) cad.listspans.clear();
    vp.endtable();
    cad.listspans.clear();
    vp.hdrfontname = font;
    vp.hdrfontsize = 8;
    // The footer names the drawing by its file: its folder is in the title, and a whole path in
    // the middle of the footer runs over the date and the page number beside it.
    const std::string& whole = core.DWG1.filename;
    const std::size_t slash = whole.find_last_of("/\\");
    const std::string named = slash == std::string::npos ? whole : whole.substr(slash + 1);
    vp.footer = today() + "|" + msg(27, 104, "www.korvane.example") + "  " + named + "|" +
                msg(27, 105, "Page ") + "%d" + msg(27, 106, " of ") + inttext(vp.pagecount());
    vp.enddoc();
    uis.frmPreview.show();
}

}  // namespace cnc
