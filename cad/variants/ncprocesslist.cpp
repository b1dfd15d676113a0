// List Control: what the machine's control file defines for NC output, as lines of the list
// window: the process table, the feed-rate simulation, the process codes and, for most control
// types, the switching options with the codes split into letter and number.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "cad/variants/ncprocesslist.h"
#include "cad/shell/utilities.h"
#include "config/configstate.h"
#include "config/controltraits.h"
#include "config/listpaging.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/numbers.h"
#include "graphics/plotent.h"
#include "nc/ncstate.h"
#include "nctools/ncparts.h"
#include "platform/ui.h"
#include "ui/listwindow.h"
#include "ui/msgtable.h"
#include "ui/title.h"
#include "ui/uistate.h"

namespace cnc {

// Writes the control's NC definitions to the list window in the order set by listncprocess:
// process table, feed rates, codes, then the analysed codes. Each section builds a line as a
// string, pads it to fixed columns and gives it to list(), which passes it on through core.qntext.
// Names of colours and line styles come back in uis.strreg2, and colourtext and styletext turn
// them into strings for the line. Sections that walk the processes stop at the smaller of
// nc.processcount and processtablesize.
void colourname(int16_t colour) {
    switch (colour) {
        case 0: uis.strreg2 = msg(45, 20, "Black"); break;
        case 1: uis.strreg2 = msg(45, 21, "Dark Blue"); break;
        case 2: uis.strreg2 = msg(45, 22, "Green"); break;
        case 3: uis.strreg2 = msg(45, 23, "Steel Blue"); break;
        case 4: uis.strreg2 = msg(45, 24, "Red"); break;
        case 5: uis.strreg2 = msg(45, 25, "Magenta"); break;
        case 6: uis.strreg2 = msg(45, 26, "Brown"); break;
        case 7: uis.strreg2 = msg(45, 27, "Light Gray"); break;
        case 8: uis.strreg2 = msg(45, 28, "Gray"); break;
        case 9: uis.strreg2 = msg(45, 29, "Blue"); break;
        case 10: uis.strreg2 = msg(45, 30, "Light Green"); break;
        case 11: uis.strreg2 = msg(45, 31, "Light Blue"); break;
        case 12: uis.strreg2 = msg(45, 32, "Light Red"); break;
        case 13: uis.strreg2 = msg(45, 33, "Light Magenta"); break;
        case 14: uis.strreg2 = msg(26, 7, "Yellow"); break;
        case 15: uis.strreg2 = msg(45, 34, "White"); break;
        default: break;  // no name: the register keeps what it held
    }
}

// Numbers other than 2, 3 and 4 read as Solid. The register is therefore set on each call, and
// styletext need not clear it first as colourtext does.
void linestylename(int16_t style) {
    switch (style) {
        case 2: uis.strreg2 = msg(45, 36, "Dash-Dash"); break;
        case 3: uis.strreg2 = msg(45, 37, "Dot-Dash"); break;
        case 4: uis.strreg2 = msg(45, 38, "Dotted"); break;
        default: uis.strreg2 = msg(45, 35, "Solid"); break;
    }
}

namespace {

// Fills up but does not cut. A line of 16 characters gets 3 blanks to reach column 19; one of 21
// stays as it is, and the next field follows directly and shifts the rest of the row.
void pad(std::string& line, std::size_t column) {
    if (line.size() < column) line.append(column - line.size(), ' ');
}

// One finished line to the list window; the register keeps it.
void list(const std::string& line) {
    core.qntext = line;
    pagepause();
    listprint();
}

// A side other than -1, 0 or 1 shows as Undef, so an odd value in the control file stands out in
// the list instead of passing for None.
std::string kerfname(int16_t side) {
    switch (side) {
        case -1: return msg(45, 4, "Left");
        case 0: return msg(45, 5, "None");
        case 1: return msg(45, 6, "Right");
        default: return msg(45, 7, "Undef");
    }
}

// A name the colour table has, or an empty text: a colour without a name shows nothing rather
// than the name some earlier line left in the register.
std::string colourtext(int16_t colour) {
    uis.strreg2.clear();
    colourname(colour);
    return uis.strreg2;
}

std::string styletext(int16_t style) {
    linestylename(style);
    return uis.strreg2;
}

// Drops the blanks that number text may carry, so that word and number join: M and 3 are listed as
// M3.
std::string nospaces(float v) {
    std::string t = strsingle(v);
    std::string out;
    for (char c : t)
        if (c != ' ') out += c;
    return out;
}

void switchline(const std::string& label, float flag) {
    list(std::string(6, ' ') + label + (flag != 0 ? std::string(" ON") : std::string(" OFF")));
}

// Shared by processcodes and analysedcodes, which both start their code columns at 16, 36, 50 and
// 63. If a column moves, this text and both routines have to change together.
const std::string& codeheader() { return msg(45, 14, "Process          On                 Off           Start        Stop"); }

void processtable() {
    // The count is held to the table size, so a larger number from the control cannot lead the
    // loop past the arrays.
    const int16_t count = std::min<int16_t>(nc.processcount, processtablesize);
    list(msg(45, 1, "NC Process Listing"));
    list(std::string(30, ' ') + msg(45, 2, "Number of operations:") + strsingle(count));
    list("");
    list(std::string(7, ' ') + msg(45, 3, "Process     Type       Shown  Kerf Pen  Colour "));
    for (int16_t p = 1; p <= count; ++p) {
        const auto i = static_cast<std::size_t>(p);
        // processkindname takes the process from cfg.loopindex and answers in core.strreg, so the
        // index is set before the call and the text is read right after it.
        cfg.loopindex = p;
        std::string line = strsingle(p) + std::string(5, ' ') + nc.processname[i];
        pad(line, 19);
        processkindname();
        line += core.strreg;
        pad(line, 30);
        const int16_t cls = nc.processclass[i];
        const int16_t shown = nc.processlabel[i];
        // The label has two meanings. For classes 0, 8, 9 and 10 it is a character code, so 65 is
        // listed as A; for the others it is a line style, so 3 is listed as Dot-Dash.
        if (cls == 0 || cls == 8 || cls == 9 || cls == 10) line += static_cast<char>(static_cast<unsigned char>(shown));
        else line += styletext(shown);
        pad(line, 37);
        line += kerfname(nc.processkerfside[i]);
        pad(line, 42);
        line += strsingle(nc.processpen[i]);
        pad(line, 46);
        int16_t colour = nc.processcolour[i];
        // Colours above 8 are listed under the name 8 places lower: 12 becomes 4, Red. Colour 8
        // itself stays Gray.
        if (colour > 8) colour = static_cast<int16_t>(colour - 8);
        line += colourtext(colour);
        list(line);
    }
}

// Lists nothing, not even the heading, when no feed-rate table is loaded.
void feedsimulation() {
    if (nc.feedrateloaded == 0) return;
    list("");
    list(msg(45, 8, "feedrate simulation"));
    for (int k = 1; k <= feedratecapacity; ++k) {
        const auto& row = nc.feedratetable[static_cast<std::size_t>(k)];
        double feed = roundhalfeven(row[0]);
        const int16_t colour = cint16(row[1]);
        const int16_t pen = cint16(row[2]);
        const int16_t style = cint16(row[3]);
        // The first row is listed even with a minimum of 0; in later rows a rounded 0 ends the
        // table. The test comes before the inch conversion, so a row of 10 with factor 25.4 is
        // still listed, although it then shows as 0.
        if (k > 1 && feed == 0) break;
        std::string unit;
        if (settings.inchoutput != 0) {
            // A factor within the tolerance of 0 counts as 1, which avoids a division by almost
            // nothing. With 25.4, a feed of 2540 is listed as 100.
            const float factor = std::fabs(settings.ncfactor) < core.tolerance ? 1.0f : settings.ncfactor;
            feed = roundhalfeven(feed / factor);
            unit = msg(27, 14, "in");
        } else {
            unit = msg(7, 31, "mm");
        }
        list(strsingle(static_cast<int16_t>(k)) + msg(45, 9, " Minimum feedrate") + strsingle(static_cast<float>(feed)) + " " + unit +
             msg(45, 10, "/min =") + colourtext(colour) + msg(45, 11, " pen#") + strsingle(pen) + " " + styletext(style) +
             msg(45, 12, " line"));
    }
}

// Lists the codes as whole texts, one row per process, while analysedcodes shows them split. The
// start text follows the start code without padding, so both share the column at 50.
void processcodes() {
    const int16_t count = std::min<int16_t>(nc.processcount, processtablesize);
    list("");
    list(msg(45, 13, "Process Codes"));
    list("");
    list(codeheader());
    for (int16_t p = 1; p <= count; ++p) {
        const auto i = static_cast<std::size_t>(p);
        std::string line = strsingle(p);
        pad(line, 4);
        line += nc.processname[i];
        pad(line, 16);
        line += nc.oncode[i];
        pad(line, 36);
        line += nc.offcode[i];
        pad(line, 50);
        line += nc.startcode[i];
        line += nc.starttext[i];
        pad(line, 63);
        line += nc.stopcode[i];
        if (std::fabs(nc.processdialectvalue[i]) > core.tolerance) {
            pad(line, 73);
            line += nc.offcode[i];
        }
        // The option is shown only when it is set, so an empty place at the end of the row means
        // 0.
        if (nc.processoption[i] != 0) {
            pad(line, 76);
            line += strsingle(nc.processoption[i]);
        }
        list(line);
    }
    list("");
}

// For control types that isessi accepts this returns before its heading, so their listing ends
// with the whole codes. Lengths are divided by the NC factor, with a factor near 0 taken as 1.
void analysedcodes() {
    const int16_t type = settings.currentcontrol;
    if (isessi(type)) return;
    const auto& s = nc.controlsettings.switchvalues;
    const float factor = std::fabs(settings.ncfactor) < core.tolerance ? 1.0f : settings.ncfactor;
    list(msg(45, 15, "Analysed Switching Codes"));
    switchline("T CODE SWITCHING ", s[1]);
    // The sign selects the meaning: above the tolerance it is a straight length, below the
    // negative tolerance the radius of a quarter circle. With factor 1, -5 is listed as radius 5,
    // and a value near 0 gives no line.
    const float leadin = s[2];
    if (leadin > core.tolerance) list(std::string(6, ' ') + msg(45, 16, "Straight added to arc leadin ") + strsingle(leadin / factor));
    if (leadin < -core.tolerance)
        list(std::string(6, ' ') + msg(45, 17, "Quarter circle blend after straight lead in, radius ") + strsingle(std::fabs(leadin) / factor));
    switchline(msg(45, 18, "Full circle split"), s[3]);
    if (s[4] > core.tolerance) list(std::string(6, ' ') + msg(45, 19, "Exit Tag ") + strsingle(s[4] / factor));
    list("");
    list(codeheader());
    const int16_t count = std::min<int16_t>(nc.processcount, processtablesize);
    for (int16_t p = 1; p <= count; ++p) {
        const auto i = static_cast<std::size_t>(p);
        std::string line = strsingle(p);
        pad(line, 4);
        line += nc.processname[i];
        const std::pair<const std::string*, int16_t> codes[] = {
            {&nc.onword[i], nc.onnumber[i]}, {&nc.offword[i], nc.offnumber[i]},
            {&nc.startword[i], nc.startnumber[i]}, {&nc.stopword[i], nc.stopnumber[i]}};
        const std::size_t columns[] = {16, 36, 50, 63};
        for (int k = 0; k < 4; ++k) {
            pad(line, columns[k]);
            // A code without a word leaves its column blank even if its number is set, so a bare 0
            // does not look like a code.
            if (!codes[k].first->empty()) line += *codes[k].first + nospaces(codes[k].second);
        }
        list(line);
    }
}

}  // namespace

// The line count is set to 0 before the first pagepause, so paging starts afresh with this
// listing, and the form is shown before the first line is printed.
void listncprocess() {
    setcurrentpen(15);
    uis.listlines = 0;
    pagepause();
    ui().showform(listform());
    processtable();
    feedsimulation();
    processcodes();
    analysedcodes();
    showwaiting();
}

}  // namespace cnc
