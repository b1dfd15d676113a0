/*
 * Shows the settings of the machine in use on a read-only form: a column of captions with their
 * values, the table of cutting processes, and a text box that can show the control, feeds or setup
 * file. load reads settings, core and nc afresh, and fills in two folder defaults on the way. The
 * three file buttons gather their text and hand it to showbox, which opens or hides the one shared
 * box. showmachinedisplay runs the form from start to end.
 */
#include "config/ncdisplay.h"

#include "config/configstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/filenames.h"
#include "core/lettercase.h"
#include "core/numbers.h"
#include "nc/ncroutines.h"
#include "nc/ncstate.h"
#include "platform/ui.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"

namespace cnc {

namespace {

constexpr int black = 0, lightgrey = 7, red = 12, white = 15;
constexpr int greycell = 0xC0C0C0;  // the body cells' grey, as a colour value

std::string numbertext(int v) { return strsingle(static_cast<float>(v)); }

// Adds a backslash unless the folder already ends in a separator: "C:\NC" becomes "C:\NC\". An
// empty folder stays empty, so a file name joined to it stays relative.
std::string withseparator(const std::string& folder) {
    if (folder.empty() || folder.back() == '\\' || folder.back() == '/') return folder;
    return folder + '\\';
}

}  // namespace

// Classes 3 and 4 share one text, so the class cannot be worked out from what is shown.
std::string processclasstext(int16_t cls) {
    switch (cls) {
        case 0: return msg(176, 140, "Point");
        case 1: return msg(176, 141, "Marking");
        case 2: return msg(176, 142, "Cutting");
        case 3:
        case 4: return msg(176, 143, "Plasma Bevel");
        case 5: return msg(176, 144, "Oxy Bevel");
        case 6: return msg(176, 145, "Text Marking");
        case 7: return msg(176, 146, "Single Plasma Bevel");
        case 8: return msg(176, 147, "Arc centre");
        case 9: return msg(176, 148, "Round Punch");
        case 10: return msg(176, 149, "Oval Punch");
        default: return msg(176, 150, "Undefined");
    }
}

// The sign gives the side, -1 for left and 1 for right, and 0 means no kerf offset.
std::string kerfsidetext(int16_t side) {
    switch (side) {
        case -1: return msg(176, 152, "Left");
        case 0: return msg(176, 153, "None");
        case 1: return msg(176, 154, "Right");
        default: return msg(176, 150, "Undefined");
    }
}

NCDISPLAYform::NCDISPLAYform() {
    formname = "NCDISPLAY";
    width = 12000;
    height = 8400;
    for (int i = 0; i < 16; ++i) {
        LabelControl& c = controllabel[static_cast<std::size_t>(i)];
        c.name = "controllabel";
        c.index = i;
        c.alignment = AlignRight;
        c.place(120, 120 + 285.0 * i, 2880, 255);
    }
    for (int i = 0; i < 18; ++i) {
        LabelControl& d = controldata[static_cast<std::size_t>(i)];
        d.name = "controldata";
        d.index = i;
        // The first 16 values stand beside the caption with the same index; the last two have no
        // caption and are placed by hand below.
        if (i < 16) d.place(3120, 120 + 285.0 * i, 5400, 255);
    }
    // Row 8 is at 120 + 285 * 8 = 2400, level with the output units.
    controldata[16].place(8640, 120 + 285.0 * 8, 840, 255);    // ABS or INC beside the output units
    controldata[17].place(8640, 120 + 285.0 * 14, 1800, 255);  // "Subroutines" beside the machine
    ncdata.name = "ncdata";
    ncdata.place(120, 4800, 11760, 2640);
    for (ButtonControl* b : {&btnshowcontrol, &btnshowfeeds, &btnshowsetup, &Enter}) b->kind = ControlKind::Button;
    btnshowcontrol.name = "btnshowcontrol";
    btnshowcontrol.place(120, 7620, 1800, 420);
    btnshowfeeds.name = "btnshowfeeds";
    btnshowfeeds.place(2040, 7620, 1800, 420);
    btnshowfeeds.visible = false;
    btnshowsetup.name = "btnshowsetup";
    btnshowsetup.place(3960, 7620, 1800, 420);
    Enter.name = "Enter";
    Enter.place(10080, 7620, 1800, 420);
    RichTextBox1.name = "RichTextBox1";
    RichTextBox1.multiline = true;
    RichTextBox1.visible = false;
    // Lies over the upper left part of the form, covering the labels while it is visible but
    // leaving the buttons at 7620 free, since 0.85 * 8400 = 7140.
    RichTextBox1.place(0, 0, 0.7 * width, 0.85 * height);
}

NCDISPLAYform::~NCDISPLAYform() = default;

std::vector<Control*> NCDISPLAYform::controls() {
    btnshowcontrol.onclick = [this] { btnshowcontrol_Click(); };
    btnshowfeeds.onclick = [this] { btnshowfeeds_Click(); };
    btnshowsetup.onclick = [this] { btnshowsetup_Click(); };
    Enter.onclick = [this] { Enter_Click(); };
    std::vector<Control*> all;
    for (auto& c : controllabel) all.push_back(&c);
    for (auto& d : controldata) all.push_back(&d);
    // The text box comes last in the list, after the controls it overlaps.
    for (Control* c : std::initializer_list<Control*>{&ncdata, &btnshowcontrol, &btnshowfeeds, &btnshowsetup, &Enter, &RichTextBox1})
        all.push_back(c);
    return all;
}

void NCDISPLAYform::load() {
    loading = true;
    caption = msg(176, 80, "Description");
    btnshowcontrol.caption = msg(176, 81, "Control File");
    btnshowfeeds.caption = msg(176, 82, "Feeds");
    btnshowsetup.caption = msg(176, 83, "Setup File");
    Enter.caption = msg(176, 84, "Enter");
    static const char* const captions[16] = {"Control Number",    "Control Type",      "SETUP file",
                                             "Control File",      "Home Directory",    "Working Directory",
                                             "NC output Directory", "Input Units",     "Output units",
                                             "Remnant Directory", "Axes Rotated",      "Plate Zero (Length Horizontal)",
                                             " NC Prefix",        " NC Extension",     "Machine",
                                             "Font Source"};
    // Message numbers run from 85 to 100 in the order of the captions, so a caption moved in the
    // array needs its message moved as well.
    for (int i = 0; i < 16; ++i) controllabel[static_cast<std::size_t>(i)].caption = msg(176, static_cast<int16_t>(85 + i), captions[i]);
    RichTextBox1.visible = false;
    // The flags must agree with the hidden box, or the first click on a button would hide it
    // instead of opening it.
    shown.fill(0);
    // Without feeds there is nothing to open, so the button is not offered.
    btnshowfeeds.visible = cfg.feedcount != 0;

    // The two folder defaults are filled in here and stay set.
    if (settings.ncoutputfolder.empty()) settings.ncoutputfolder = core.workdir;
    if (core.remnantdir.empty()) core.remnantdir = "Plates";
    const std::string metric = msg(176, 114, "Metric"), inch = msg(176, 115, "Inch");
    auto value = [this](int row, const std::string& text) { controldata[static_cast<std::size_t>(row)].caption = text; };
    value(0, numbertext(settings.currentcontrol));
    value(1, settings.controllername);
    value(2, settings.setupfilename);
    value(3, settings.controlfilename);
    value(4, core.machinedir);
    value(5, core.workdir);
    value(6, settings.ncoutputfolder);
    value(7, settings.inchinput ? inch : metric);
    value(8, settings.inchoutput ? inch : metric);
    // Index 16 is the extra label beside the output units, not a seventeenth row.
    value(16, settings.absoluteoutput ? "ABS" : "INC");
    value(9, core.remnantdir);
    value(10, settings.axesturn != 0 ? msg(176, 116, "Yes") : msg(176, 117, "No"));
    switch (settings.neststartcorner) {
        case 0: value(11, msg(176, 118, "Top left")); break;
        case 1: value(11, msg(176, 119, "Bottom left")); break;
        case 2: value(11, msg(176, 120, "Bottom right")); break;
        // Corner 3 and any unexpected number both read as top right.
        default: value(11, msg(176, 121, "Top right")); break;
    }

    // The process table of the control file.
    const int columns = core.plotmode ? 10 : 11;
    ncdata.setsize(nc.processcount + 1, columns);
    const double base = 1200;
    // The three number columns, 3 to 5, get half the width: 600 against 1200.
    for (int c = 0; c < columns; ++c) ncdata.colwidth[static_cast<std::size_t>(c)] = (c >= 3 && c <= 5) ? base / 2 : base;
    static const char* const headers[11] = {"Operation", "Type", "Kerf", "Color", "Line Type", "Pen #", "On", "Off", "Start", "Stop", "Edge"};
    for (int c = 0; c < columns; ++c) ncdata.cell(0, c) = msg(176, static_cast<int16_t>(122 + c), headers[c]);
    // Processes count from 1, so process p falls on grid row p under the heading. The second limit
    // keeps the index inside the process tables should the count be larger.
    for (int p = 1; p <= nc.processcount && p <= processtablesize; ++p) {
        const auto k = static_cast<std::size_t>(p);
        const std::array<std::string, 11> row{nc.processname[k],
                                              processclasstext(nc.processclass[k]),
                                              kerfsidetext(nc.processkerfside[k]),
                                              numbertext(nc.processcolour[k]),
                                              numbertext(nc.processlabel[k]),
                                              numbertext(nc.processpen[k]),
                                              nc.oncode[k],
                                              nc.offcode[k],
                                              nc.startcode[k],
                                              nc.stopcode[k],
                                              nc.edgecode[k]};
        for (int c = 0; c < columns; ++c) {
            ncdata.cell(p, c) = row[static_cast<std::size_t>(c)];
            ncdata.at(p, c).backcolour = greycell;
        }
        const int colour = nc.processcolour[k];
        // Numbers 1 to 15 colour their own cell; 0 and anything outside that range keep the grey.
        if (colour != 0 && colour >= 0 && colour < 16) ncdata.at(p, 3).backcolour = colour;
    }

    value(12, settings.ncprefix);
    value(13, settings.ncextension);
    value(14, numbertext(settings.currentmachine) + "/" + numbertext(settings.machinecount));
    LabelControl& font = controldata[15];
    font.caption = settings.fontfilename;
    // load can run again on the same form, so the warning colour and tooltip of an earlier font
    // are cleared first.
    font.backcolour = -1;
    font.tooltip.clear();
    // A font name of "0" is shown as it stands, with no file looked up.
    if (settings.fontfilename != "0") {
        // With no machine selected the font is looked for in the program's home folder, otherwise
        // in the machine's folder. The full path ends up in the tooltip, and a missing file turns
        // the label red.
        const std::string full = (settings.currentmachine == 0 ? withseparator(core.homedir) : withseparator(core.machinedir)) + settings.fontfilename;
        if (checkfileexists(full)) {
            font.tooltip = full;
        } else {
            font.backcolour = red;
            font.tooltip = full + msg(176, 133, " missing");
        }
    }
    const int fontcolour = settings.stroketext ? black : white;
    font.forecolour = fontcolour;
    controllabel[15].forecolour = fontcolour;
    LabelControl& subs = controldata[17];
    subs.caption = msg(176, 134, "Subroutines");
    // The word is always there; it is greyed out while no subroutine level is set.
    subs.forecolour = settings.subroutinelevels >= 1 ? black : lightgrey;
    loading = false;
}

// Works as a switch for each button: the first click shows the text and sets that button's flag,
// the next hides the box and clears it. When nothing is true the box is hidden whatever the flag
// says.
void NCDISPLAYform::showbox(int which, const std::string& text, bool nothing) {
    int16_t& flag = shown[static_cast<std::size_t>(which)];
    if (flag || nothing) {
        RichTextBox1.visible = false;
        flag = 0;
        return;
    }
    RichTextBox1.enabled = true;
    RichTextBox1.place(0, 0, 0.7 * width, 0.85 * height);
    RichTextBox1.text = text;
    RichTextBox1.visible = true;
    flag = 1;
}

void NCDISPLAYform::btnshowcontrol_Click() {
    // Emptied first, as the lines are appended and a second click would otherwise double the text.
    controltext.clear();
    for (int16_t n = 1; n <= nc.controllinecount; ++n) controltext += getcontroltext(n) + "\r\n";
    showbox(0, controltext, nc.controllinecount == 0);
}

void NCDISPLAYform::btnshowfeeds_Click() {
    std::string path = withseparator(core.workdir) + "FEEDS.DAT";
    // A FEEDS.DAT in the working folder takes precedence; the one in the home folder is the
    // fallback, and if neither exists the click does nothing.
    if (!fileexists(path)) path = withseparator(core.homedir) + "FEEDS.DAT";
    if (!fileexists(path)) return;
    std::string text;
    readwholefile(path, text);
    showbox(1, text, cfg.feedcount == 0);
}

void NCDISPLAYform::btnshowsetup_Click() {
    if (!fileexists(settings.setupfilename)) return;
    setuptext.clear();
    readwholefile(settings.setupfilename, setuptext);
    showbox(2, setuptext, false);
}

void NCDISPLAYform::Enter_Click() { visible = false; }

bool NCDISPLAYform::acceptanswer(const Answer& a) {
    // Read only: every answer closes it as Enter does.
    if (a.kind == Answer::Kind::Ok || a.kind == Answer::Kind::Cancel) {
        Enter_Click();
        return true;
    }
    // Other kinds of answer are not taken, and the form stays visible.
    return false;
}

void showmachinedisplay() {
    NCDISPLAYform display;
    ui().showmodal(display);
    display.unload();
}

// Enables each tool button on the main form whose key is RAPID1 in any letter case. The cast gives
// null for controls that are not tool buttons, which are passed over, and without a main form
// nothing happens.
void checkostrel() {
    Form* main = ui().mainform();
    if (!main) return;
    for (Control* c : main->controls())
        if (auto* b = dynamic_cast<ToolButton*>(c); b && uppertext(b->key) == "RAPID1") b->enabled = true;
}

}  // namespace cnc
