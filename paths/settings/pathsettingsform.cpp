// The path settings dialog: its make-up, filling and reading back, and the rules that keep its
// controls consistent while it is open.
#include "paths/settings/pathsettingsform.h"
#include "config/controltraits.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <variant>

#include "config/settings.h"
#include "core/corestate.h"
#include "core/numbers.h"
#include "nc/ncstate.h"
#include "nc/processtable.h"
#include "nesting/engine/nestmodel.h"
#include "paths/pathhelpers.h"
#include "paths/pathhooks.h"
#include "paths/pathsettings.h"
#include "paths/pathsstate.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"

namespace cnc {

namespace {

// True for the processes that cut. Kerf and side can be changed on their rows alone, sidestring
// leaves the side text of the others empty, and readform looks among them for one that takes the
// outside contours.
bool cutting(int16_t p) { return iscuttingclass(processclassof(p)); }

// A number with up to 3 decimals, written as people read it: "10", "0.5".
std::string tidy(std::string t) {
    // The three repairs turn "10." into "10", ".5" into "0.5" and "-.5" into "-0.5". The trailing
    // point goes first, so a lone "." is already empty when the next two tests look at it, and
    // each of them checks the length before it indexes the text.
    if (!t.empty() && t.back() == '.') t.pop_back();
    if (!t.empty() && t[0] == '.') t.insert(0, 1, '0');
    if (t.size() > 1 && t[0] == '-' && t[1] == '.') t.insert(1, 1, '0');
    return t;
}

// Works through the shared registers: realtostr takes the value from core.realreg and the text is
// read from core.strreg. Both are overwritten and the value narrows to float on the way, so a
// caller that still needs either register must save it first.
std::string plain(double v) {
    core.realreg = static_cast<float>(v);
    realtostr(3);
    return tidy(core.strreg);
}

// A typed number: the text's leading number, 0 when there is none.
double number(const std::string& t) { return val(t); }

// Tests just the start of the text: blanks, one sign, one point, then a digit. So " -.5" and "5
// mm" count as numbers, while an empty text, "-" and "." do not. readform asks this for the
// cut-short distance and the tab count, because number gives 0 for a text without a number and
// that 0 would replace the stored value.
bool isnumber(const std::string& t) {
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    if (i < t.size() && t[i] == '.') ++i;
    return i < t.size() && t[i] >= '0' && t[i] <= '9';
}

// The percent boxes show and take a feed factor; out of 0.1 to 100 counts as 100.
double percentof(double shown) { return shown < 0.1 || shown > 100 ? 100 : shown; }

// Captions of a lead's length box by its type.
constexpr int slengthtype = 0, sradiustype = 1, sdistancetype = 2;
// Types 2 and 3, the quarter and half circle, are measured by a radius, and type 4 by a distance.
// All the rest fall to a length, which covers None (0), Straight (1) and the -1 of a list without
// a selection.
int captionkind(int type) { return type == 2 || type == 3 ? sradiustype : type == 4 ? sdistancetype : slengthtype; }

// A value taken from a list: its position when in range, else the given default (-1 none).
void selectvalue(PathList& list, int16_t& reg, int16_t fallback) {
    // The register itself is corrected, not just the display: a neststart of 9 in a list of four
    // becomes 0 and row 0 is shown. The range is tested a second time because the fallback can lie
    // outside the list too, as -1 does, and then no row is selected.
    if (reg < 0 || reg >= list.count()) reg = fallback;
    list.listindex = reg >= 0 && reg < list.count() ? reg : -1;
}

}  // namespace

// ---------------------------------------------------------------- make-up

pathsettingsform::pathsettingsform() {
    formname = "pathsettings";
    borderstyle = 3;
    width = 10200;
    height = 6225;
    // Controls, positions and handlers are made here, while captions, list rows and values come
    // later from load and setupform. The handlers capture this, so the form has to stay at the
    // address where it was built; pathsettingsdialog keeps it on the heap behind a shared pointer.
    makecontrols();
}

// Lays out the dialog page by page with small helpers, one for each kind of control. A child names
// its container as text, so the frame's name and the child's must be spelled alike. The order of
// the unit calls matters as well: setchkentry and showextlen address the first three entries of
// unitlabel by position, so a unit added ahead of them would shift what those methods switch.
void pathsettingsform::makecontrols() {
    // The calls below make 32 unit labels, so this room keeps the vector from moving its elements
    // while they are added.
    unitlabel.reserve(40);
    Control* last = nullptr;
    // Every helper ends in put, which leaves the control just placed in last. unit depends on that
    // to learn which box it stands beside, so a unit call must come straight after the box it
    // belongs to.
    auto put = [&last](Control& c, const char* name, const char* container, double l, double t, double w, double h) {
        last = &c;
        c.name = name;
        c.container = container ? container : "";
        c.place(l, t, w, h);
    };
    auto frame = [&](LabelControl& c, const char* name, const char* container, double l, double t, double w, double h) {
        put(c, name, container, l, t, w, h);
        c.kind = ControlKind::Frame;
    };
    auto label = [&](LabelControl& c, const char* name, const char* container, double l, double t, double w, double h = 255) {
        put(c, name, container, l, t, w, h);
        c.kind = ControlKind::Label;
    };
    auto picture = [&](LabelControl& c, const char* name, const char* container, double l, double t, double w, double h) {
        put(c, name, container, l, t, w, h);
        c.kind = ControlKind::Picture;
    };
    auto box = [&](PathText& c, const char* name, const char* container, double l, double t, double w = 900) {
        put(c, name, container, l, t, w, 315);
    };
    auto combo = [&](PathList& c, const char* name, const char* container, double l, double t, double w = 1800) {
        put(c, name, container, l, t, w, 315);
        c.kind = ControlKind::Combo;
    };
    auto list = [&](PathList& c, const char* name, const char* container, double l, double t, double w, double h) {
        put(c, name, container, l, t, w, h);
        c.kind = ControlKind::List;
    };
    auto check = [&](CheckControl& c, const char* name, const char* container, double l, double t, double w = 1500) {
        put(c, name, container, l, t, w, 300);
    };
    auto option = [&](OptionControl& c, const char* name, const char* container, double l, double t, double w = 2400) {
        put(c, name, container, l, t, w, 300);
    };
    auto button = [&](ButtonControl& c, const char* name, const char* container, double l, double t, double w, double h) {
        put(c, name, container, l, t, w, h);
    };
    auto unit = [&](const char* container, double l, double t, const char* text = "mm") {
        // The label helper points last at u, a local that is gone when this lambda returns. Saving
        // the box here and putting it back at the end keeps last on a control of the form and
        // gives unitbeside_ the right address.
        Control* beside = last;
        LabelControl u;
        label(u, "lblunit", container, l, t, 420);
        u.index = static_cast<int>(unitlabel.size());
        u.caption = text;
        unitlabel.push_back(u);
        // unitbeside_ runs parallel to unitlabel: entry i is the box that label i belongs to.
        // controls uses the pair to slot the label in behind its box, so the two vectors must grow
        // together.
        unitbeside_.push_back(beside);
        last = beside;
    };

    static const char* const pages[9] = {"page0", "page1", "page2", "page3", "page4", "page5", "page6", "page7", "page8"};
    // One row of tabs, each as wide as its English caption needs.
    static const int captionlength[9] = {7, 14, 14, 12, 8, 15, 12, 5, 16};
    double tableft = 60;
    for (int i = 0; i < 9; ++i) {
        auto& h = SSTab1[static_cast<std::size_t>(i)];
        // The nine caption lengths add up to 103, and 3 more for each tab makes the 130 in the
        // divisor, so the row fills at most 10080. Each width is rounded down to a multiple of 15:
        // "Process" gives 10080 * 10 / 130 = 775.4 and so 765. A changed caption length needs a
        // new divisor.
        const double w = std::floor(10080.0 * (captionlength[i] + 3) / 130 / 15) * 15;
        button(h, "SSTab1", nullptr, tableft, 60, w, 345);
        tableft += w;
        h.fontsize = 7.5;
        h.index = i;
        // i is captured by value, so each tab keeps its own number after the loop has moved on.
        h.onclick = [this, i] { selecttab(i); };
        frame(page[static_cast<std::size_t>(i)], pages[i], nullptr, 60, 420, 10080, 5160);
    }
    box(txtDescrip, "txtDescrip", nullptr, 60, 5700, 6600);
    button(cmdAccept, "cmdAccept", nullptr, 7080, 5655, 1440, 420);
    button(cmdCancel, "cmdCancel", nullptr, 8700, 5655, 1440, 420);
    cmdAccept.onclick = [this] { cmdAccept_Click(); };
    cmdCancel.onclick = [this] { cmdCancel_Click(); };
    mnuHelp.name = "mnuHelp";
    mnuHelp.kind = ControlKind::Menu;
    mnuHelp.enabled = false;

    // Tab 0.
    const char* p = "page0";
    label(lblAvailProc, "lblAvailProc", p, 240, 240, 2400);
    list(listAvailProc, "listAvailProc", p, 240, 540, 2400, 2880);
    button(Moveprocess, "Moveprocess", p, 2790, 1500, 540, 450);
    Moveprocess.caption = "->";
    label(lblSelProc, "lblSelProc", p, 3480, 240, 2400);
    list(listselproc, "listselproc", p, 3480, 540, 2400, 2880);
    label(lblKerf, "lblKerf", p, 6000, 240, 1100);
    list(listkerf, "listkerf", p, 6000, 540, 1100, 2880);
    label(lblside, "lblside", p, 7200, 240, 1100);
    list(listside, "listside", p, 7200, 540, 1100, 2880);
    button(cmdResetList, "cmdResetList", p, 8520, 540, 1260, 420);
    frame(fraApply, "fraApply", p, 240, 3600, 4800, 900);
    option(optionplate, "optionplate", "fraApply", 180, 360, 2200);
    option(optionpartbypart, "optionpartbypart", "fraApply", 2500, 360, 2160);
    label(lblproctext, "lblproctext", p, 240, 4680, 9600);
    Moveprocess.onclick = [this] { Moveprocess_Click(); };
    cmdResetList.onclick = [this] { cmdResetList_Click(); };
    // The loading flag is set while load and setupform fill the controls. A change notice that
    // arrives in that time must not count as a click, or filling the list would turn the kerf of a
    // row by one step. The other list handlers below are guarded in the same way.
    listkerf.onchange = [this] { if (!loading) toggle(listkerf.listindex); };
    listside.onchange = [this] { if (!loading) toggleside(listside.listindex); };

    // Tab 1.
    p = "page1";
    frame(fraExtern, "fraExtern", p, 120, 60, 9840, 4980);
    const char* e = "fraExtern";
    label(lblPartPos, "lblPartPos", e, 240, 330, 900);
    combo(cboPartStartPos, "cboPartStartPos", e, 1200, 300);
    frame(FraEntry0, "FraEntry", e, 240, 720, 4560, 1920);
    // Two frames carry the name FraEntry, this one with index 0 and the feed rate frame on the
    // page of the specials with index 1. Their children name the same container, so a search by
    // container finds controls of both. For that reason the units of this frame are addressed by
    // position elsewhere.
    FraEntry0.index = 0;
    check(chkEntry, "chkEntry", "FraEntry", 120, 300, 1300);
    check(chkcornp, "chkcornp", "FraEntry", 2640, 300, 1800);
    label(lblEntryType, "lblEntryType", "FraEntry", 120, 720, 700);
    combo(cboEntryType, "cboEntryType", "FraEntry", 840, 690);
    label(lblEntryLength, "lblEntryLength", "FraEntry", 120, 1110, 700);
    box(txtEntryLen, "txtEntryLen", "FraEntry", 840, 1080);
    unit("FraEntry", 1780, 1110);
    label(lblEntryAngle, "lblEntryAngle", "FraEntry", 2640, 1110, 600);
    combo(cboEntryAngle, "cboEntryAngle", "FraEntry", 3240, 1080, 780);
    unit("FraEntry", 4060, 1110, "deg");
    check(chkextlen, "chkextlen", "FraEntry", 120, 1500, 1300);
    label(lblextlen, "lblextlen", "FraEntry", 1500, 1530, 700);
    box(txtextlen, "txtextlen", "FraEntry", 2220, 1500);
    unit("FraEntry", 3160, 1530);
    frame(fraExit, "fraExit", e, 240, 2760, 4560, 1560);
    check(chkExit, "chkExit", "fraExit", 120, 300, 1300);
    label(lblExitType, "lblExitType", "fraExit", 120, 720, 700);
    combo(cboExitType, "cboExitType", "fraExit", 840, 690);
    label(lblExitLength, "lblExitLength", "fraExit", 120, 1110, 700);
    box(txtExitLen, "txtExitLen", "fraExit", 840, 1080);
    unit("fraExit", 1780, 1110);
    label(lblExitAngle, "lblExitAngle", "fraExit", 2640, 1110, 600);
    combo(cboExitAngle, "cboExitAngle", "fraExit", 3240, 1080, 780);
    unit("fraExit", 4060, 1110, "deg");
    frame(fraopportunity, "fraopportunity", e, 4920, 240, 4800, 4080);
    const char* o = "fraopportunity";
    check(ChkMirabe, "ChkMirabe", o, 120, 300, 1300);
    label(lbloppheight, "lbloppheight", o, 120, 720, 1000);
    box(txtoppheight, "txtoppheight", o, 1200, 690);
    unit(o, 2140, 720);
    label(lbloppwidth, "lbloppwidth", o, 120, 1110, 1000);
    box(txtoppwidth, "txtoppwidth", o, 1200, 1080);
    unit(o, 2140, 1110);
    label(lblopplength, "lblopplength", o, 120, 1500, 1000);
    box(txtopplength, "txtopplength", o, 1200, 1470);
    unit(o, 2140, 1500);
    label(lbledgestart, "lbledgestart", o, 120, 1890, 1000);
    combo(cmbedgestart, "cmbedgestart", o, 1200, 1860, 1700);
    label(lblopptype, "lblopptype", o, 120, 2280, 1000);
    combo(cmbopptype, "cmbopptype", o, 1200, 2250, 1700);
    frame(frakerf, "frakerf", o, 3000, 240, 1680, 1080);
    option(optsinglekerf, "optsinglekerf", "frakerf", 90, 300, 1500);
    option(optbothkerf, "optbothkerf", "frakerf", 90, 660, 1500);
    label(Label2, "Label2", o, 3000, 1440, 1680);
    check(chkplatebreak, "chkplatebreak", o, 3000, 1740, 1700);
    check(chkavoidprotected, "chkavoidprotected", o, 3000, 2100, 1700);
    label(Note, "Note", o, 120, 2760, 3000);
    check(chkbcolumns, "chkbcolumns", o, 120, 3060, 2000);
    check(chkbrows, "chkbrows", o, 2280, 3060, 2000);
    check(chkdualcut, "chkdualcut", o, 120, 3420, 2600);
    label(lblEntryText, "lblEntryText", e, 240, 4500, 9000);
    chkEntry.onclick = [this] { chkEntry_Click(); };
    chkExit.onclick = [this] { chkExit_Click(); };
    chkextlen.onclick = [this] { chkextlen_Click(); };
    ChkMirabe.onclick = [this] { ChkMirabe_Click(); };
    chkbcolumns.onclick = [this] { chkbcolumns_Click(); };
    chkbrows.onclick = [this] { chkbrows_Click(); };
    optsinglekerf.onclick = [this] { optsinglekerf_Click(); };
    optbothkerf.onclick = [this] { optbothkerf_Click(); };
    cboEntryType.onchange = [this] { if (!loading) cboEntryType_Click(); };
    cboExitType.onchange = [this] { if (!loading) cboExitType_Click(); };
    cboPartStartPos.onchange = [this] { if (!loading) cboPartStartPos_Click(); };

    // Tab 2.
    p = "page2";
    check(chksamease, "chksamease", p, 240, 180, 3000);
    frame(fraPosi, "fraPosi", p, 240, 600, 2880, 1440);
    option(optbreaki, "optbreaki", "fraPosi", 120, 300, 2600);
    option(optblongest, "optblongest", "fraPosi", 120, 660, 2600);
    option(optcornpi, "optcornpi", "fraPosi", 120, 1020, 2600);
    frame(fraCentre, "fraCentre", p, 240, 2220, 2880, 1200);
    label(lblHoleRad, "lblHoleRad", "fraCentre", 120, 330, 2600);
    box(txtHoleRad, "txtHoleRad", "fraCentre", 120, 690);
    unit("fraCentre", 1060, 720);
    frame(fraEntryi, "fraEntryi", p, 3360, 180, 4560, 1920);
    const char* ei = "fraEntryi";
    check(chkentryi, "chkentryi", ei, 120, 300, 1300);
    label(lblEntryTypei, "lblEntryTypei", ei, 120, 720, 700);
    combo(cboEntryTypei, "cboEntryTypei", ei, 840, 690);
    label(lblEntryLengthi, "lblEntryLengthi", ei, 120, 1110, 700);
    box(txtEntryLeni, "txtEntryLeni", ei, 840, 1080);
    unit(ei, 1780, 1110);
    label(lblEntryAnglei, "lblEntryAnglei", ei, 2640, 1110, 600);
    combo(cboEntryAnglei, "cboEntryAnglei", ei, 3240, 1080, 780);
    unit(ei, 4060, 1110, "deg");
    check(chkextleni, "chkextleni", ei, 120, 1500, 1300);
    label(lblextleni, "lblextleni", ei, 1500, 1530, 700);
    box(txtextleni, "txtextleni", ei, 2220, 1500);
    unit(ei, 3160, 1530);
    frame(fraExiti, "fraExiti", p, 3360, 2220, 4560, 1560);
    const char* xi = "fraExiti";
    check(chkexiti, "chkexiti", xi, 120, 300, 1300);
    label(LblExitTypei, "LblExitTypei", xi, 120, 720, 700);
    combo(cboExitTypei, "cboExitTypei", xi, 840, 690);
    label(lblExitLengthi, "lblExitLengthi", xi, 120, 1110, 700);
    box(txtExitLeni, "txtExitLeni", xi, 840, 1080);
    unit(xi, 1780, 1110);
    label(lblExitAnglei, "lblExitAnglei", xi, 2640, 1110, 600);
    combo(cboExitAnglei, "cboExitAnglei", xi, 3240, 1080, 780);
    unit(xi, 4060, 1110, "deg");
    chksamease.onclick = [this] { chksamease_Click(); };
    chkentryi.onclick = [this] { chkentryi_Click(); };
    chkexiti.onclick = [this] { chkexiti_Click(); };
    chkextleni.onclick = [this] { chkextleni_Click(); };
    optblongest.onclick = [this] { optblongest_Click(); };
    optcornpi.onclick = [this] { optcornpi_Click(); };
    cboEntryTypei.onchange = [this] { if (!loading) cboEntryTypei_Click(); };
    cboExitTypei.onchange = [this] { if (!loading) cboExitTypei_Click(); };

    // Tab 3.
    p = "page3";
    label(lblIntSweep, "lblIntSweep", p, 240, 270, 1300);
    combo(cboIntSweep, "cboIntSweep", p, 1600, 240);
    label(lblIntSwpText, "lblIntSwpText", p, 240, 690, 6000);
    picture(imgVer, "imgVer", p, 240, 1020, 900, 900);
    label(lblVert, "lblVert", p, 240, 1980, 1400);
    picture(imgHor, "imgHor", p, 1800, 1020, 900, 900);
    label(lblHor, "lblHor", p, 1800, 1980, 1400);
    picture(imgNextClos, "imgNextClos", p, 3360, 1020, 900, 900);
    label(lblNextClos, "lblNextClos", p, 3360, 1980, 1600);
    check(chknseq, "chknseq", p, 5400, 1020, 4000);
    check(chknpierce, "chknpierce", p, 5400, 1440, 4000);
    label(lblNestStart, "lblNestStart", p, 240, 2790, 1300);
    combo(cboNestStrt, "cboNestStrt", p, 1600, 2760);
    label(lblNestSweep, "lblNestSweep", p, 240, 3210, 1300);
    combo(cboNestSweep, "cboNestSweep", p, 1600, 3180);
    label(lblNestStrt, "lblNestStrt", p, 240, 3720, 9400);
    imgVer.onclick = [this] { sweeppicture_Click(0); };
    imgHor.onclick = [this] { sweeppicture_Click(1); };
    imgNextClos.onclick = [this] { sweeppicture_Click(2); };

    // Tab 4.
    p = "page4";
    frame(fraTag, "fraTag", p, 240, 120, 4680, 2100);
    check(chkTag, "chkTag", "fraTag", 120, 300, 1300);
    label(lblTagLgth, "lblTagLgth", "fraTag", 120, 750, 900);
    box(txtTagLgth, "txtTagLgth", "fraTag", 1080, 720);
    unit("fraTag", 2020, 750);
    label(lblTagCont, "lblTagCont", "fraTag", 120, 1170, 1100);
    combo(cboTagCont, "cboTagCont", "fraTag", 1260, 1140, 1560);
    picture(imgAll, "imgAll", "fraTag", 2940, 300, 360, 360);
    label(lblTagAll, "lblTagAll", "fraTag", 3360, 360, 1260);
    picture(imgIns, "imgIns", "fraTag", 2940, 780, 360, 360);
    label(lblTagIns, "lblTagIns", "fraTag", 3360, 840, 1260);
    picture(imgOut, "imgOut", "fraTag", 2940, 1260, 360, 360);
    label(lblTagOut, "lblTagOut", "fraTag", 3360, 1320, 1260);
    frame(fraPreP, "fraPreP", p, 5160, 120, 4680, 2100);
    check(chkPreP, "chkPreP", "fraPreP", 120, 300, 1300);
    label(lblPrePRadius, "lblPrePRadius", "fraPreP", 120, 750, 900);
    box(txtPrePRadius, "txtPrePRadius", "fraPreP", 1080, 720);
    unit("fraPreP", 2020, 750);
    label(lblPrePTxt, "lblPrePTxt", "fraPreP", 120, 1140, 4440, 900);
    check(cbodiscrete, "cbodiscrete", p, 240, 2340, 4680);
    frame(fraSmall, "fraSmall", p, 240, 2760, 4680, 1320);
    label(lblholesize, "lblholesize", "fraSmall", 120, 360, 1500);
    box(txtsmallhole, "txtsmallhole", "fraSmall", 1680, 330);
    unit("fraSmall", 2620, 360);
    label(Label3, "Label3", "fraSmall", 120, 780, 1500);
    box(txtfratemult, "txtfratemult", "fraSmall", 1680, 750);
    unit("fraSmall", 2620, 780, "%");
    frame(FraEntry1, "FraEntry", p, 5160, 2760, 4680, 900);
    FraEntry1.index = 1;
    label(lblFeedrate, "lblFeedrate", "FraEntry", 120, 360, 1500);
    box(txtfratemulte, "txtfratemulte", "FraEntry", 1680, 330);
    unit("FraEntry", 2620, 360, "%");
    chkTag.onclick = [this] { chkTag_Click(); };
    chkPreP.onclick = [this] { chkPreP_Click(); };
    imgAll.onclick = [this] { tagpicture_Click(0); };
    imgIns.onclick = [this] { tagpicture_Click(1); };
    imgOut.onclick = [this] { tagpicture_Click(2); };

    // Tab 5.
    p = "page5";
    frame(fraKerfComp, "fraKerfComp", p, 240, 120, 4680, 720);
    check(cboadjgeom, "cboadjgeom", "fraKerfComp", 120, 300, 3000);
    frame(frmkerf, "frmkerf", p, 240, 960, 4680, 840);
    label(Label1, "Label1", "frmkerf", 120, 360, 1400);
    box(txkerf, "txkerf", "frmkerf", 1560, 330);
    unit("frmkerf", 2500, 360);
    frame(fraStitch, "fraStitch", p, 5160, 120, 4680, 1980);
    check(cbointernal, "cbointernal", "fraStitch", 120, 300, 2160);
    check(cboexternal, "cboexternal", "fraStitch", 2340, 300, 2160);
    check(cboslit, "cboslit", "fraStitch", 120, 660, 2160);
    label(lbdist, "lbdist", "fraStitch", 120, 1110, 2200);
    box(txstitchdist, "txstitchdist", "fraStitch", 2400, 1080);
    unit("fraStitch", 3340, 1110);
    label(lbwidth, "lbwidth", "fraStitch", 120, 1500, 2200);
    box(txstitchwidth, "txstitchwidth", "fraStitch", 2400, 1470);
    unit("fraStitch", 3340, 1500);
    frame(fraTabs, "fraTabs", p, 240, 2280, 9600, 2160);
    check(cbotabinternal, "cbotabinternal", "fraTabs", 120, 300, 2160);
    check(cbotabexternal, "cbotabexternal", "fraTabs", 2400, 300, 2160);
    check(cboleadout, "cboleadout", "fraTabs", 4680, 300, 2000);
    label(lblmincontoursize, "lblmincontoursize", "fraTabs", 120, 810, 2200);
    box(txtmincontsize, "txtmincontsize", "fraTabs", 2400, 780);
    unit("fraTabs", 3340, 810);
    label(Label5, "Label5", "fraTabs", 120, 1200, 2200);
    box(txttabwidth, "txttabwidth", "fraTabs", 2400, 1170);
    unit("fraTabs", 3340, 1200);
    label(lblnsegs, "lblnsegs", "fraTabs", 120, 1590, 2200);
    box(txtnsegs, "txtnsegs", "fraTabs", 2400, 1560);
    // The argument is a bit of pth.stitchmode: 1 for internal contours, 2 for external ones and 4
    // for slits. The tab switches below pass 1 and 2 in the same sense for pth.tabmode.
    cbointernal.onclick = [this] { stitch_Click(1); };
    cboexternal.onclick = [this] { stitch_Click(2); };
    cboslit.onclick = [this] { stitch_Click(4); };
    cbotabinternal.onclick = [this] { tabflag_Click(1); };
    cbotabexternal.onclick = [this] { tabflag_Click(2); };
    cboleadout.onclick = [this] { cboleadout_Click(); };
    // A click selects the whole text, so that a newly typed kerf replaces the old one instead of
    // being inserted into it.
    txkerf.onclick = [this] {
        txkerf.selstart = 0;
        txkerf.sellength = static_cast<int>(txkerf.text.size());
    };

    // Tab 6.
    p = "page6";
    check(chkcutshort, "chkcutshort", p, 240, 180, 2400);
    label(Distance, "Distance", p, 2760, 210, 2000);
    box(cutshort, "cutshort", p, 4800, 180);
    check(chkHoleAvoid, "chkHoleAvoid", p, 240, 660, 2400);
    label(lblHoleAvoidTxt, "lblHoleAvoidTxt", p, 2760, 690, 7000);
    option(rapidrectopt, "rapidrectopt", p, 480, 1020, 2400);
    option(rapidstropt, "rapidstropt", p, 3000, 1020, 2400);
    check(chkSortMark, "chkSortMark", p, 240, 1500, 2400);
    label(lblSortMarkTxt, "lblSortMarkTxt", p, 2760, 1470, 7080, 480);
    label(lblContrGap, "lblContrGap", p, 240, 2190, 1500);
    box(txtContrGap, "txtContrGap", p, 1800, 2160);
    unit(p, 2740, 2190);
    label(lblContrGapTxt, "lblContrGapTxt", p, 3300, 2190, 6500);
    label(lblOutline, "lblOutline", p, 240, 2670, 1500);
    combo(cboOutShn, "cboOutShn", p, 1800, 2640);
    label(lblOutlineTxt, "lblOutlineTxt", p, 3800, 2670, 6000);
    picture(imgNone, "imgNone", p, 480, 3120, 1200, 1080);
    label(lblNone, "lblNone", p, 480, 4260, 1500);
    picture(imgNestP, "imgNestP", p, 2400, 3120, 1200, 1080);
    label(lblNestP, "lblNestP", p, 2400, 4260, 1500);
    picture(imgSil, "imgSil", p, 4320, 3120, 1200, 1080);
    label(lblSil, "lblSil", p, 4320, 4260, 1500);
    chkcutshort.onclick = [this] { chkcutshort_Click(); };
    chkHoleAvoid.onclick = [this] { chkHoleAvoid_Click(); };
    chkSortMark.onclick = [this] { chkSortMark_Click(); };

    // Tab 7.
    p = "page7";
    label(lblRampLength, "lblRampLength", p, 240, 390, 3000);
    box(txtramplengthp, "txtramplengthp", p, 3300, 360);
    unit(p, 4240, 390, "%");

    // Tab 8.
    p = "page8";
    frame(FraBridges, "FraBridges", p, 240, 120, 4800, 3240);
    const char* b = "FraBridges";
    label(Label4, "Label4", b, 120, 300, 2000);
    label(lblBridgeType, "lblBridgeType", b, 120, 690, 1300);
    combo(Bridgelist, "Bridgelist", b, 1500, 660, 2400);
    // Entry k is the caption of Txtjoint[k]. Entry 4 is empty because that box, the router depth,
    // has its own frame and caption further down.
    LabelControl* captions[6] = {&lblBridgeWidth, &lblBridgeEntry, &lblBridgeDepth, &lblTabSpacing, nullptr, &lblbridgerad};
    const char* captionnames[6] = {"lblBridgeWidth", "lblBridgeEntry", "lblBridgeDepth", "lblTabSpacing", "", "lblbridgerad"};
    // row counts the lines actually placed, since k jumps from 3 to 5. The flare radius box, k =
    // 5, thus stands on the fifth line at 1080 + 4 * 420 = 2760 and leaves no gap for the router
    // depth.
    int row = 0;
    for (int k : {0, 1, 2, 3, 5}) {
        label(*captions[k], captionnames[k], b, 120, 1110 + row * 420, 1300);
        box(Txtjoint[static_cast<std::size_t>(k)], "Txtjoint", b, 1500, 1080 + row * 420);
        unit(b, 2440, 1110 + row * 420);
        ++row;
    }
    frame(FraRouter, "FraRouter", p, 240, 3480, 4800, 840);
    label(lblMaximumDepth, "lblMaximumDepth", "FraRouter", 120, 360, 1300);
    box(Txtjoint[4], "Txtjoint", "FraRouter", 1500, 330);
    unit("FraRouter", 2440, 360);
    // The six boxes share one name, so the index is what tells them apart. showlength and
    // readlengthbox build their key from name and index, and without distinct indexes all six
    // would share one remembered value.
    for (int k = 0; k < 6; ++k) Txtjoint[static_cast<std::size_t>(k)].index = k;
    static const char* const pictures[6] = {"pos", "neg", "skip", "skipplus", "tabcut", "tabcutplus"};
    static const char* const labels[6] = {"lblBridge", "lblNegbridge", "lblSkip", "lblSkipplus", "lblTab", "lblTabPLus"};
    for (int k = 0; k < 6; ++k) {
        // Three pictures to a row: k % 3 gives the column and k / 3 the row. For k = 4 that is
        // column 1, row 1, so left 5400 + 1500 = 6900 and top 300 + 2160 = 2460.
        const double l = 5400 + (k % 3) * 1500, t = 300 + (k / 3) * 2160;
        picture(bridgepicture[static_cast<std::size_t>(k)], pictures[k], p, l, t, 1260, 1260);
        label(bridgelabel[static_cast<std::size_t>(k)], labels[k], p, l, t + 1380, 1440);
        bridgelabel[static_cast<std::size_t>(k)].forecolour = 9;  // blue
        // Bridge types count from 1 because 0 means that none is chosen, while the pictures count
        // from 0; hence k + 1.
        bridgepicture[static_cast<std::size_t>(k)].onclick = [this, k] { bridgepicture_Click(k + 1); };
    }
    // The nest-type indicator's pictures of the same six kinds.
    static const char* const drawn[6] = {"BRIDGE", "NEGBRIDGE", "SKIP", "SKIPPLUSENTRY", "TABCUT", "TABENTRY"};
    // These names, the captions set in load and the rows of Bridgelist all follow the order of
    // bridge types 1 to 6. Reordering one of them alone would pair a picture with another type.
    for (int k = 0; k < 6; ++k) bridgepicture[static_cast<std::size_t>(k)].picture = pthhooks().nestpicture(drawn[k]);
}

// Collects pointers to the form's own members, so the result holds as long as the form lives and
// unitlabel does not grow. Frames are listed ahead of the controls inside them. A control added to
// the form must be entered here as well as in makecontrols, or it is missing from the returned
// list.
std::vector<Control*> pathsettingsform::controls() {
    std::vector<Control*> c;
    for (auto& h : SSTab1) c.push_back(&h);
    for (auto& pg : page) c.push_back(&pg);
    auto add = [&](std::initializer_list<Control*> l) { c.insert(c.end(), l); };
    add({&txtDescrip, &cmdAccept, &cmdCancel, &mnuHelp});
    add({&lblAvailProc, &listAvailProc, &Moveprocess, &lblSelProc, &listselproc, &lblKerf, &listkerf, &lblside, &listside,
         &cmdResetList, &fraApply, &optionplate, &optionpartbypart, &lblproctext});
    add({&fraExtern, &lblPartPos, &cboPartStartPos, &FraEntry0, &chkEntry, &chkcornp, &lblEntryType, &cboEntryType,
         &lblEntryLength, &txtEntryLen, &lblEntryAngle, &cboEntryAngle, &chkextlen, &lblextlen, &txtextlen, &fraExit, &chkExit,
         &lblExitType, &cboExitType, &lblExitLength, &txtExitLen, &lblExitAngle, &cboExitAngle, &fraopportunity, &ChkMirabe,
         &lbloppheight, &txtoppheight, &lbloppwidth, &txtoppwidth, &lblopplength, &txtopplength, &lbledgestart, &cmbedgestart,
         &lblopptype, &cmbopptype, &frakerf, &optsinglekerf, &optbothkerf, &Label2, &chkplatebreak, &chkavoidprotected, &Note,
         &chkbcolumns, &chkbrows, &chkdualcut, &lblEntryText});
    add({&chksamease, &fraPosi, &optbreaki, &optblongest, &optcornpi, &fraCentre, &lblHoleRad, &txtHoleRad, &fraEntryi,
         &chkentryi, &lblEntryTypei, &cboEntryTypei, &lblEntryLengthi, &txtEntryLeni, &lblEntryAnglei, &cboEntryAnglei,
         &chkextleni, &lblextleni, &txtextleni, &fraExiti, &chkexiti, &LblExitTypei, &cboExitTypei, &lblExitLengthi,
         &txtExitLeni, &lblExitAnglei, &cboExitAnglei});
    add({&lblIntSweep, &cboIntSweep, &lblIntSwpText, &imgVer, &lblVert, &imgHor, &lblHor, &imgNextClos, &lblNextClos, &chknseq,
         &chknpierce, &lblNestStart, &cboNestStrt, &lblNestSweep, &cboNestSweep, &lblNestStrt});
    add({&fraTag, &chkTag, &lblTagLgth, &txtTagLgth, &lblTagCont, &cboTagCont, &imgAll, &lblTagAll, &imgIns, &lblTagIns, &imgOut,
         &lblTagOut, &fraPreP, &chkPreP, &lblPrePRadius, &txtPrePRadius, &lblPrePTxt, &cbodiscrete, &fraSmall, &lblholesize,
         &txtsmallhole, &Label3, &txtfratemult, &FraEntry1, &lblFeedrate, &txtfratemulte});
    add({&fraKerfComp, &cboadjgeom, &frmkerf, &Label1, &txkerf, &fraStitch, &cbointernal, &cboexternal, &cboslit, &lbdist,
         &txstitchdist, &lbwidth, &txstitchwidth, &fraTabs, &cbotabinternal, &cbotabexternal, &cboleadout, &lblmincontoursize,
         &txtmincontsize, &Label5, &txttabwidth, &lblnsegs, &txtnsegs});
    add({&chkcutshort, &Distance, &cutshort, &chkHoleAvoid, &lblHoleAvoidTxt, &rapidrectopt, &rapidstropt, &chkSortMark,
         &lblSortMarkTxt, &lblContrGap, &txtContrGap, &lblContrGapTxt, &lblOutline, &cboOutShn, &lblOutlineTxt, &imgNone, &lblNone,
         &imgNestP, &lblNestP, &imgSil, &lblSil});
    add({&lblRampLength, &txtramplengthp});
    add({&FraBridges, &Label4, &lblBridgeType, &Bridgelist, &lblBridgeWidth, &lblBridgeEntry, &lblBridgeDepth, &lblTabSpacing,
         &lblbridgerad, &FraRouter, &lblMaximumDepth});
    for (auto& t : Txtjoint) c.push_back(&t);
    for (int k = 0; k < 6; ++k) {
        c.push_back(&bridgepicture[static_cast<std::size_t>(k)]);
        c.push_back(&bridgelabel[static_cast<std::size_t>(k)]);
    }
    // A unit label follows its box, so that it lands in that box's frame.
    std::vector<Control*> out;
    // Each control is copied across and followed by the unit labels whose recorded neighbour it
    // is. A label beside a control that is absent from c would never be added, so each box that
    // has a unit has to be in the lists above.
    out.reserve(c.size() + unitlabel.size());
    for (Control* k : c) {
        out.push_back(k);
        for (std::size_t i = 0; i < unitlabel.size(); ++i)
            if (unitbeside_[i] == k) out.push_back(&unitlabel[i]);
    }
    return out;
}

// ---------------------------------------------------------------- lengths and colours

void pathsettingsform::showlength(PathText& box, float mm) {
    // Shows a length held in millimetres, in inches when settings.inchinput is set and otherwise
    // with up to three decimals. It overwrites core.realreg and core.strreg, and it also records
    // what was shown, so readlengthbox can tell an untouched box from an edited one.
    core.realreg = mm;
    if (settings.inchinput != 0) {
        // A factor that is not positive would divide by zero or turn the sign, so 25.4 stands in
        // for it. With 25.4 a length of 12.7 mm becomes 0.5 inches before feetinches formats it.
        float inches = mm / (settings.unitfactor > 0 ? settings.unitfactor : 25.4f);
        const bool negative = inches < 0;
        core.strreg = (negative ? "-" : "") + feetinches(inches);
    } else {
        realtostr(3);
        core.strreg = tidy(core.strreg);
    }
    box.text = core.strreg;
    // Keeps the text together with the exact value behind it. For 12.3456 mm the box can show
    // 12.346 while 12.3456 is remembered. The key is name plus index here; the percent, angle,
    // ramp and cut-short boxes are recorded under the bare name, and their readers look them up
    // that way.
    shown_[box.name + inttext(box.index)] = {box.text, mm};
}

// Goes through the double version so that the rule for untouched boxes stands in one place. A
// float widened to double and narrowed again is unchanged, so an untouched value comes back
// exactly.
void pathsettingsform::readlengthbox(const PathText& box, float& mm) const {
    double v = mm;
    readlengthbox(box, v);
    mm = static_cast<float>(v);
}

void pathsettingsform::readlengthbox(const PathText& box, double& mm) const {
    // A box the operator did not touch keeps the value it showed: its text is rounded.
    auto it = shown_.find(box.name + inttext(box.index));
    // The comparison is by text alone, so a box that was edited and then typed back to the same
    // text also returns the remembered value. This also makes repeated reading harmless:
    // cmdAccept_Click reads the lead boxes and the kerf several times without any drift from
    // rounding.
    if (it != shown_.end() && it->second.first == box.text) {
        mm = it->second.second;
        return;
    }
    // For an edited box the text goes to readlength through core.strreg and the result comes back
    // in core.realreg. The method is const for the form, yet it changes these shared registers.
    core.strreg = box.text;
    readlength();
    mm = core.realreg;
}

// The background goes grey together with the switch, so the box looks as locked as it is. Setting
// enabled directly would leave the old colour standing; enablelist does the same for lists.
void pathsettingsform::enablebox(PathText& box, bool on) {
    box.enabled = on;
    box.backcolour = on ? whitebackground : greybackground;
}

void pathsettingsform::enablelist(PathList& list, bool on) {
    list.enabled = on;
    list.backcolour = on ? whitebackground : greybackground;
}

// The three words come from setupform, which has to fill sradius, slength and sdistance before the
// first caption is set. Type 2 or 3 gives the radius word, type 4 the distance word, anything else
// the length word.
void pathsettingsform::leadcaption(LabelControl& label, int type) {
    const int k = captionkind(type);
    label.caption = k == sradiustype ? sradius : k == sdistancetype ? sdistance : slength;
}

// The text must already be in core.qntext. The window title is the form's caption, which load
// sets, so setplist fetches the dialog through pathsettingsdialog even when it just wants to show
// a message.
void pathsettingsform::qn() { ui().messagebox(core.qntext, 0, caption); }

// ---------------------------------------------------------------- Load event

void pathsettingsform::load() {
    // Runs once for each form object: captions, fixed lists and the rules that depend on the kind
    // of nest are set up here, the values in setupform at every opening. After a cancelled dialog
    // setplist drops the form, and the next one passes through here again.
    if (formloaded) return;
    formloaded = true;
    loading = true;
    caption = msg(56, 1, "Ostrel Settings");
    cmdCancel.caption = msg(54, 5, "Cancel");
    cmdAccept.caption = msg(111, 1, "Accept");
    mnuHelp.caption = msg(56, 141, "&Help");
    static const char* const tabs[9] = {"Process", "External Entry", "Internal Entry", "Cut Sequence", "Specials", "Stitch /   Kerf",
                                  "Nest Options", "Bevel", "Router / Bridges"};
    for (int i = 0; i < 9; ++i) SSTab1[static_cast<std::size_t>(i)].caption = msg(56, static_cast<int16_t>(2 + i), tabs[i]);

    lblSelProc.caption = msg(56, 59, "Selected processes");
    lblKerf.caption = msg(56, 60, "Kerf");
    lblside.caption = msg(56, 57, "Side");
    cmdResetList.caption = msg(56, 53, "Reset");
    lblAvailProc.caption = msg(56, 61, "Available processes");
    fraApply.caption = msg(56, 54, "Apply processes");
    optionplate.caption = msg(56, 55, "Across whole nest");
    optionpartbypart.caption = msg(56, 56, "Part by part");
    lblproctext.caption = msg(56, 58, "Select processes in the order required.   Change kerf and side by clicking on the item.");

    const std::string onoff = msg(56, 20, "On/Off");
    const std::string type = msg(56, 23, "Type");
    const std::string length = msg(15, 10, "Length");
    const std::string angle = msg(27, 42, "Angle");
    const std::string entry = msg(56, 24, "Entry");
    const std::string exitcaption = msg(22, 15, "Exit");
    const std::string extension = msg(56, 29, "Extension");
    const std::string extensiontip = msg(56, 30, "Straight line before quarter circle");
    const std::string generic = msg(56, 22, "Set generic type");
    lblPartPos.caption = msg(56, 32, "Position");
    cboPartStartPos.tooltip = msg(56, 31, "Position of first pierce");
    FraEntry0.caption = entry;
    FraEntry0.tooltip = msg(56, 25, "Entry placed on contour to move pierce away from part");
    chkEntry.caption = onoff;
    chkEntry.tooltip = msg(56, 28, "Will add entry to external contours");
    for (auto* l : {&lblEntryType, &lblExitType, &lblEntryTypei, &LblExitTypei, &lblBridgeType}) l->caption = type;
    for (auto* l : {&lblEntryLength, &lblExitLength, &lblEntryLengthi, &lblExitLengthi, &lblextlen, &lblextleni, &lblTagLgth})
        l->caption = length;
    for (auto* l : {&lblEntryAngle, &lblExitAngle, &lblEntryAnglei, &lblExitAnglei}) l->caption = angle;
    chkcornp.caption = msg(56, 26, "Corner pierce");
    chkcornp.tooltip = msg(56, 27, "If unchecked the last entity is bisected");
    for (auto* c : {&chkextlen, &chkextleni}) {
        c->caption = extension;
        c->tooltip = extensiontip;
    }
    fraExit.caption = exitcaption;
    fraExit.tooltip = msg(56, 19, "Exit placed on contour to ensure contour is severed");
    chkExit.caption = onoff;
    chkExit.tooltip = msg(56, 21, "Will add exit to contours");
    cboExitType.tooltip = cboExitTypei.tooltip = generic;
    fraopportunity.tooltip = msg(56, 33, "Patent Pending.  NC machine needs to support edge start cutting");
    ChkMirabe.caption = onoff;
    lbloppheight.caption = msg(27, 11, "Height");
    txtoppheight.tooltip = msg(56, 35, "Currently 1.5*kerf default");
    lbloppwidth.caption = msg(121, 20, "Width");
    txtoppwidth.tooltip = msg(56, 36, "Currently 1/2 kerf default");
    lblopplength.caption = msg(56, 47, "Max Length");
    txtopplength.tooltip = msg(56, 34, "Maximum cut before standard pierce is used");
    lbledgestart.caption = msg(56, 48, "Plate starts");
    cmbedgestart.tooltip = msg(56, 38, "Plate edge must be carefully aligned for multiple edge starts");
    lblopptype.caption = msg(56, 49, "Opportunity");
    cmbopptype.tooltip = msg(56, 37, "Currently negative cross over bridge default");
    frakerf.caption = "KERF ";
    optsinglekerf.caption = msg(56, 44, "Single (plasma)");
    optbothkerf.caption = msg(56, 45, "Both (Oxy)");
    Note.caption = msg(56, 50, "Movement minimization");
    chkbcolumns.caption = msg(56, 42, "Columns only");
    chkbrows.caption = msg(56, 46, "Rows only");
    chkdualcut.caption = msg(56, 40, "Dual kerf cut");
    chkdualcut.tooltip = msg(56, 41, "Cut both directions with left and right kerf");
    Label2.caption = msg(56, 51, "Extras");
    chkavoidprotected.caption = msg(56, 43, "Avoid protected layers");
    chkplatebreak.caption = msg(56, 39, "Plate edge breakup");
    lblEntryText.caption = msg(56, 52, "Set your Lead-in and Lead-out preferences.");

    chksamease.caption = msg(56, 101, "Internal same as External");
    // A starting state. Each filling sets the box anew from pth.sameasexternal in data2text2.
    chksamease.value = 1;
    fraPosi.caption = msg(56, 32, "Position");
    optbreaki.caption = msg(56, 102, "Break");
    optbreaki.tooltip = msg(56, 103, "Break entity at mid point. Exit is generated if selected");
    optblongest.caption = msg(56, 104, "Break longest entity");
    optblongest.tooltip = msg(56, 105, "Technique to avoid internal collisions");
    optcornpi.caption = msg(56, 106, "Pierce in Corner");
    optcornpi.tooltip = msg(56, 107, "Use corners.  No exit is generated");
    fraEntryi.caption = entry;
    chkentryi.caption = chkexiti.caption = onoff;
    fraExiti.caption = exitcaption;
    fraCentre.caption = msg(56, 98, "Center Pierce  ");
    lblHoleRad.caption = msg(56, 100, "Center pierce if radius <");
    txtHoleRad.tooltip = msg(56, 99, "Smallest hole in a part, for which the normal Entry will not suit.");

    lblIntSweep.caption = msg(56, 134, "Internal Sweep");
    lblIntSwpText.caption = msg(56, 131, "Choose cutting sequence for Internal penetrations.");
    lblVert.caption = msg(56, 128, "Columns");
    lblHor.caption = msg(56, 129, "Rows");
    lblNextClos.caption = msg(56, 127, "Next Closest");
    chknseq.caption = msg(56, 124, "Preserve original sequence");
    chknseq.tooltip = chknpierce.tooltip = msg(56, 125, "Sequence change from load sequence according to nest position");
    chknpierce.caption = msg(56, 126, "Aligned with next pierce");
    lblNestStart.caption = msg(56, 132, "Nest Start");
    lblNestSweep.caption = msg(56, 133, "Nest Sweep");
    lblNestStrt.caption = msg(56, 130, "Choose the Start Position for the Nest, along with the nest's cutting sequence.");

    fraTag.caption = msg(56, 65, "Tag");
    chkTag.caption = msg(56, 66, "On");
    chkTag.tooltip = msg(56, 67, "Stops profile short of closure by this distance");
    lblTagCont.caption = msg(56, 71, "Tag Contours");
    lblTagAll.caption = msg(56, 70, "All Contours");
    lblTagIns.caption = msg(56, 69, "Inside Only");
    lblTagOut.caption = msg(56, 68, "Outside Only");
    fraPreP.caption = msg(56, 72, "Pre-Pierce");
    chkPreP.caption = onoff;
    lblPrePRadius.caption = msg(27, 45, "Radius");
    cbodiscrete.caption = msg(56, 73, "Assume discrete parts in Nest");
    cbodiscrete.tooltip = msg(56, 74, "Lumetra only.   Much faster pathing if each part has one boundary.");
    fraSmall.caption = msg(56, 62, "Small Hole");
    lblholesize.caption = msg(56, 63, "Maximum Size");
    const std::string smalltip = msg(56, 64, "Used to determine if a hole is small enough to change feedrates and processes");
    txtsmallhole.tooltip = txtfratemult.tooltip = txtfratemulte.tooltip = smalltip;
    Label3.caption = lblFeedrate.caption = msg(27, 68, "Feedrate");
    FraEntry1.caption = entry;

    fraKerfComp.caption = msg(56, 11, "Kerf Compensate NC output");
    cboadjgeom.caption = msg(56, 12, "Adjust geometry");
    frmkerf.caption = msg(56, 60, "Kerf");
    Label1.caption = msg(56, 82, "Kerf (Radius)");
    fraStitch.caption = msg(56, 13, "Stitch Cut");
    cbointernal.caption = cbotabinternal.caption = msg(56, 15, "Internal Contours");
    cboslit.caption = msg(56, 14, "Internal Slitting");
    cboexternal.caption = cbotabexternal.caption = msg(56, 16, "External Contours");
    lbdist.caption = msg(56, 17, "Distance between stitches");
    lbwidth.caption = msg(56, 18, "Stitch width");
    fraTabs.caption = msg(56, 75, "Breakout tabs");
    cboleadout.caption = msg(56, 76, "Lead out");
    lblmincontoursize.caption = msg(56, 78, "Minimum contour size");
    txtmincontsize.tooltip = msg(56, 79, "Contour must be at least this size in one direction to produce tabbing");
    Label5.caption = msg(56, 77, "Tab width");
    lblnsegs.caption = msg(56, 80, "Number of tabs");
    txtnsegs.tooltip = msg(56, 81, "Number of evenly spaced tabs produced around the contour");

    chkcutshort.caption = msg(56, 108, "Cut Short Rapids");
    Distance.caption = msg(56, 109, "Distance of Cut short");
    chkHoleAvoid.caption = msg(56, 110, "Hole Avoidance");
    lblHoleAvoidTxt.caption = msg(56, 117, "Use to avoid traversing over previously cut-parts.");
    rapidrectopt.caption = msg(56, 114, "Rectangular rapids");
    rapidrectopt.tooltip = msg(56, 115, "Where possible a series of rectangular head down moves rapids");
    rapidstropt.caption = msg(56, 112, "Straight rapids");
    rapidstropt.tooltip = msg(56, 113, "Head lifts only when necessary");
    chkSortMark.caption = msg(56, 111, "Sort Marking");
    lblSortMarkTxt.caption =
        msg(56, 118, "When marking is defined it may not be optimized.  This option finds marking paths and minimizes travel.");
    lblContrGap.caption = msg(56, 116, "Contour Gap");
    lblContrGapTxt.caption = msg(56, 119, "Maximum gap allowable in parts before re-piercing.");
    lblOutline.caption = msg(56, 120, "Outline shown");
    lblOutlineTxt.caption = msg(56, 123, "Alters the cut parameter of the outer and inner contours, as shown below.");
    lblNone.caption = msg(45, 5, "None");
    lblNestP.caption = msg(56, 122, "Nest Plate");
    lblSil.caption = msg(56, 121, "Silhouette");

    lblRampLength.caption = msg(56, 83, "Ramp length as % of thickness");

    FraBridges.caption = msg(56, 88, "Bridges and Tabs");
    Label4.caption = msg(56, 94, "Bridge or Tab ");
    Bridgelist.tooltip = msg(56, 93, "Select type of bridge or tab");
    lblBridgeWidth.caption = msg(121, 20, "Width");
    Txtjoint[0].tooltip = msg(56, 90, "Width of the bridge or tab");
    lblBridgeEntry.caption = msg(56, 97, "Entry Length");
    Txtjoint[1].tooltip = msg(56, 92, "Length of entry to tab if required");
    lblBridgeDepth.caption = msg(27, 11, "Height");
    lblBridgeDepth.tooltip = msg(56, 96, "Height of the tab above the bottom of the plate");
    Txtjoint[2].tooltip = msg(56, 89, "Height of tab above the bottom of the plate.  Default = plate thickness");
    lblTabSpacing.caption = msg(56, 95, "Tab spacing");
    Txtjoint[3].tooltip = msg(56, 91, "Spacing of gaps for automatic tabs");
    lblbridgerad.caption = "\xe5\x9c\x86\xe5\xbc\xa7\xe5\x8d\x8a\xe5\xbe\x84";
    lblbridgerad.tooltip = "Optional flare radius at each end of the straight cut";
    Txtjoint[5].tooltip = "Spacing of gaps for automatic tabs";
    FraRouter.caption = msg(56, 84, "Router");
    lblMaximumDepth.caption = msg(56, 86, "Depth of each pass");
    lblMaximumDepth.tooltip = msg(56, 87, "The default = plate thickness");
    Txtjoint[4].tooltip = msg(56, 85, "Depth of each pass of the router. Default =part depth+0.4mm");
    static const char* const bridgenames[6] = {"Bridge", "Negative Bridge", "Double Tab", "Double Tab + Entry", "Single Tab", "Tab + Entry"};
    static const int16_t bridgekeys[6] = {137, 138, 139, 140, 136, 135};
    for (int k = 0; k < 6; ++k) bridgelabel[static_cast<std::size_t>(k)].caption = msg(56, bridgekeys[k], bridgenames[k]);

    // 2. The bridge type list from the picture captions.
    Bridgelist.clear();
    // Row k of the list is bridge type k + 1. setbridgeparms, getbridgeparms and selectbridgetype
    // convert with that offset, and the captions must therefore be set before the list is filled
    // from them.
    for (auto& l : bridgelabel) Bridgelist.add(l.caption);
    // 3. A bridge nest has a bridge type and a working width.
    if (pth.bridgenest == 1 && pth.bridgetype == 0) {
        // A nest that already has a type is left as it is, even with a width of zero. When the
        // type is filled in, a missing width becomes 12.7 mm, half an inch, with inch input and 10
        // mm otherwise.
        pth.bridgetype = 1;
        if (settings.bridgewidth < core.tolerance) settings.bridgewidth = settings.inchinput != 0 ? 12.7f : 10.0f;
    }
    // 4, 5.
    tab = 0;
    lblPrePTxt.caption = msg(56, 149,
                             "Cuts hole of specified Radius, at all profile entry positions; prior to commencing the part cutting. "
                             "All Pre-Pierces will be completed before any profile is cut.");
    chkPreP.tooltip = lblPrePTxt.caption;
    mnuHelp.enabled = false;
    // 6.
    const bool nesting = core.nestmode != 0 && core.cadmode == 0;
    // The choice about discrete parts is offered for a nest outside the CAD program. Elsewhere it
    // is hidden and its register cleared. The part-by-part state set here is provisional, since
    // loadlist decides it again from the number of selected processes.
    if (nesting) {
        cbodiscrete.visible = true;
        enablepartbypart();
    } else {
        cbodiscrete.visible = false;
        pth.discrete = 0;
        disablepartbypart();
    }
    // 7. The lists.
    const std::string none = msg(45, 5, "None"), straight = msg(127, 6, "Straight"), quarter = msg(56, 150, "Quarter Circle"),
                      half = msg(56, 151, "Half Circle");
    // The row is the type code itself: 0 None, 1 Straight, 2 Quarter Circle, 3 Half Circle, 4 the
    // last text. The registers for the lead types are assigned from listindex directly, so these
    // rows must keep their order.
    for (PathList* l : {&cboEntryType, &cboEntryTypei}) {
        l->clear();
        for (int16_t i = 0; i < 5; ++i)
            l->add(i == 0 ? none : i == 1 ? straight : i == 2 ? quarter : i == 3 ? half : msg(56, 152, "Running pierce"), i);
    }
    for (PathList* l : {&cboExitType, &cboExitTypei}) {
        l->clear();
        for (int16_t i = 0; i < 5; ++i)
            l->add(i == 0 ? none : i == 1 ? straight : i == 2 ? quarter : i == 3 ? half : msg(56, 153, "Path Continuous"), i);
    }
    const std::string corners[4] = {msg(56, 154, "Top left"), msg(56, 155, "Bottom left"), msg(56, 156, "Bottom right"),
                                    msg(56, 157, "Top right")};
    // Corners take rows 0 to 3 and edges rows 4 to 7: Top, Right, Bottom, Left. The row is stored
    // as pth.partstart, and startpositionrule names rows 4 and 5 by number, so the order is fixed.
    cboPartStartPos.clear();
    for (const auto& c : corners) cboPartStartPos.add(c);
    for (const std::string& s : {msg(56, 158, "Top"), msg(45, 6, "Right"), msg(56, 159, "Bottom"), msg(45, 4, "Left")}) cboPartStartPos.add(s);
    cboNestStrt.clear();
    for (const auto& c : corners) cboNestStrt.add(c);
    // Both sweep lists use 0 for columns, 1 for rows and 2 for next closest. The same numbers are
    // passed by the sweep pictures, tested in startpositionrule and turned into pth.sweepcode by
    // readform.
    for (PathList* l : {&cboIntSweep, &cboNestSweep}) {
        l->clear();
        l->add(msg(56, 128, "Columns"));
        l->add(msg(56, 129, "Rows"));
        l->add(msg(56, 127, "Next Closest"));
    }
    cboOutShn.clear();
    cboOutShn.add(none);
    cboOutShn.add(msg(56, 122, "Nest Plate"));
    cboOutShn.add(msg(56, 121, "Silhouette"));
    setchkTag();
    for (PathList* l : {&cboEntryAngle, &cboExitAngle, &cboEntryAnglei, &cboExitAnglei}) {
        l->clear();
        for (const char* a : {"0", "45", "90"}) l->add(a);
    }
    cmbedgestart.clear();
    for (const char* s : {"None", "Left of plate", "Bottom of plate", "Top of plate"}) cmbedgestart.add(s);
    cmbopptype.clear();
    cmbopptype.add("Overcut");
    // 8. A common-cut nest always pierces outside contours in a corner.
    if (nesting && settings.commoncutnest != 0) {
        // The check box is locked for such a nest. setchkentry respects this: it leaves chkcornp
        // alone while settings.commoncutnest is set, otherwise switching the entry on would unlock
        // it again.
        pth.cornerentry = 1;
        chkcornp.value = 1;
        chkcornp.enabled = false;
    }
    // 9. The bridges tab needs a bridge nest.
    SSTab1[8].enabled = pth.bridgenest == 1;
    // 10. The router depth is at most the part's thickness.
    if (pth.routerdepth < core.tolerance || pth.routerdepth > core.DWG1.thickness) pth.routerdepth = core.DWG1.thickness;
    // Comes after the bridges tab was enabled or disabled, because selecttab refuses a disabled
    // tab. The request for a start page below depends on the same order.
    selecttab(0);
    // A caller may ask for one page at the opening (the bridge commands ask for Router / Bridges).
    if (pth.settingsstartpage > 0) selecttab(pth.settingsstartpage);
    // The request holds for one opening; clearing it lets the next new form start on the first
    // page.
    pth.settingsstartpage = 0;
    loading = false;
}

// An unknown or disabled tab is ignored and the current page stays in front. A call for tab 8
// therefore does nothing unless load found a bridge nest. Otherwise exactly one page is made
// visible and its tab underlined.
void pathsettingsform::selecttab(int t) {
    if (t < 0 || t > 8 || !SSTab1[static_cast<std::size_t>(t)].enabled) return;
    tab = t;
    for (int i = 0; i < 9; ++i) {
        page[static_cast<std::size_t>(i)].visible = i == t;
        SSTab1[static_cast<std::size_t>(i)].underline = i == t;  // the tab in front
    }
}

// ---------------------------------------------------------------- filling

void pathsettingsform::setupform() {
    // Copies the registers into the controls at every opening. On the way it also corrects
    // registers that are out of range, so pth can change before the operator touches anything;
    // setplist takes its copy first for that reason. loading stays set until the end to silence
    // the list handlers.
    loading = true;
    // Texts remembered from an earlier opening must go, or an old entry could match a box by
    // chance and bring back an outdated value.
    shown_.clear();
    const bool nesting = core.nestmode != 0 && core.cadmode == 0;
    // Must precede the first showlength, which divides by this factor.
    settings.unitfactor = settings.inchinput != 0 ? 25.4f : 1.0f;
    // 1.
    loadlist();
    // 2. Opportunities are the path tool's business.
    if (nesting && settings.addentrymode != 2) {
        // With the box off and locked, cmdAccept_Click later writes pth.opportunities as 0. In
        // such a nest accepting the dialog therefore switches opportunities off, even if they were
        // on before.
        fraopportunity.enabled = false;
        ChkMirabe.value = 0;
        ChkMirabe.enabled = false;
    } else {
        fraopportunity.enabled = true;
        ChkMirabe.enabled = true;
        ChkMirabe.value = pth.opportunities != 0;
    }
    // 3.
    sradius = msg(27, 45, "Radius");
    slength = msg(15, 10, "Length");
    sdistance = msg(56, 142, "Distance");
    // 4.
    optbreaki.value = optblongest.value = optcornpi.value = 0;
    if (pth.breaklongest != 0) {
        optblongest.value = 1;
        pth.cornerentryinternal = 0;
    } else if (pth.cornerentryinternal != 0) {
        optcornpi.value = 1;
    } else {
        optbreaki.value = 1;
    }
    // 5.
    for (int16_t* t : {&pth.entrytype, &pth.exittype, &pth.entrytypeinternal, &pth.exittypeinternal})
        if (*t < 0 || *t > 4) *t = 1;
    chkcornp.value = pth.cornerentry != 0;
    cbodiscrete.value = pth.discrete != 0;
    chkPreP.value = pth.prepierce != 0;
    // 0 means no tag, and 1 to 3 are the rows of cboTagCont plus one: all, inside, outside. Any
    // other number becomes 1, all contours.
    if (pth.tagmode < 0 || pth.tagmode > 3) pth.tagmode = 1;
    chkTag.value = pth.tagmode > 0;
    chkSortMark.value = pth.sortmark != 0;
    // Types are in range by now, so they can be used as list rows. setalledata puts lists,
    // switches and lengths in place, and setelighting then enables each group according to its
    // type.
    setalledata();
    setelighting();
    setchkTag();
    // Follows setchkTag because that call empties and refills the list. A tagmode of 2 selects row
    // 1, Inside Only.
    cboTagCont.listindex = pth.tagmode > 0 ? pth.tagmode - 1 : -1;
    setchkPreP();
    initavoid();
    initcutshort();
    // 6. Start positions and sweeps; a value beyond its list takes the list's default.
    if (pth.partstart < 0) pth.partstart = 3;
    // Two cases are told apart here: a negative start was already replaced by 3, Top right, while
    // one beyond the list becomes -1 and leaves the list without a selection. readform stores that
    // -1 if nothing is picked, and the next filling then turns it into 3.
    if (pth.partstart >= cboPartStartPos.count()) pth.partstart = -1;
    selectvalue(cboPartStartPos, pth.partstart, -1);
    if (pth.neststart < 0) pth.neststart = 0;
    selectvalue(cboNestStrt, pth.neststart, 0);
    if (pth.internalsweep < 0) pth.internalsweep = 1;
    selectvalue(cboIntSweep, pth.internalsweep, 1);
    if (pth.nestsweep < 0) pth.nestsweep = 1;
    selectvalue(cboNestSweep, pth.nestsweep, 1);
    if (pth.outlinemode < 0) pth.outlinemode = 0;
    selectvalue(cboOutShn, pth.outlinemode, 0);
    // In a nest the outline is fixed: setplist has set pth.outlinemode to 1, Nest Plate, ahead of
    // this call, and the list just displays it.
    cboOutShn.enabled = !nesting;
    // 7.
    const bool inch = settings.inchinput != 0;
    // Percent and degree labels do not match and stay as they are. The translated words are
    // compared as well as "mm" and "in", because after the first filling the labels carry the
    // translated text and have to be recognised again when the unit changes.
    for (auto& u : unitlabel)
        if (u.caption == "mm" || u.caption == "in" || u.caption == msg(7, 31, "mm") || u.caption == msg(27, 14, "in"))
            u.caption = inch ? msg(27, 14, "in") : msg(7, 31, "mm");
    settings.unitfactor = inch ? 25.4f : 1.0f;
    // 8.
    if (pth.contourgap < core.tolerance) pth.contourgap = 2 * core.gaptolerance;
    // 9.
    showlength(txtContrGap, pth.contourgap);
    showlength(txtTagLgth, pth.taglength);
    showlength(txtHoleRad, pth.holeradius);
    showlength(txtPrePRadius, pth.prepierceradius);
    showlength(txtsmallhole, pth.smallholesize);
    // The registers hold factors and the boxes percent: 0.75 is shown as 75. The exact factor is
    // remembered unless percentof had to step in. A factor of 0 gives 0 percent, which is below
    // 0.1, so the box shows 100 and 1.0 is remembered and written back by readform.
    for (auto [box, factor] : {std::pair<PathText*, float*>{&txtfratemult, &pth.smallholefeed}, {&txtfratemulte, &pth.entryfeed}}) {
        const double shown = percentof(static_cast<double>(*factor) * 100);
        box->text = plain(shown);
        shown_[box->name] = {box->text, shown == static_cast<double>(*factor) * 100 ? static_cast<double>(*factor) : shown / 100};
    }
    txtDescrip.text = pth.pathdescription;
    // 10.
    leadcaption(lblEntryLength, cboEntryType.listindex);
    // The captions follow the selected rows, so this stands after setalledata has chosen them and
    // after the three words were fetched.
    leadcaption(lblExitLength, cboExitType.listindex);
    leadcaption(lblEntryLengthi, cboEntryTypei.listindex);
    leadcaption(lblExitLengthi, cboExitTypei.listindex);
    // 11.
    cbointernal.value = (pth.stitchmode & 1) != 0;
    // Bit 1 is internal contours, bit 2 external contours and bit 4 slits; tabmode below uses bits
    // 1 and 2 alike. A stitchmode of 5 thus checks the internal and the slit box.
    cboexternal.value = (pth.stitchmode & 2) != 0;
    cboslit.value = (pth.stitchmode & 4) != 0;
    showlength(txstitchdist, pth.stitchdistance);
    showlength(txstitchwidth, pth.stitchwidth);
    cbotabinternal.value = (pth.tabmode & 1) != 0;
    cbotabexternal.value = (pth.tabmode & 2) != 0;
    cboleadout.value = pth.tableadout != 0;
    showlength(txttabwidth, pth.tabwidth);
    showlength(txtmincontsize, pth.tabmincontour);
    txtnsegs.text = inttext(pth.tabsegments);
    showstitch();
    showtab();
    // 12. Kerf; three bevel controls keep their geometry adjusted unless told otherwise.
    if (core.DWG1.kerf > 0) pth.kerfwidth = core.DWG1.kerf;
    cboadjgeom.value = pth.adjustgeometry != 0;
    cboadjgeom.enabled = true;
    enablebox(txkerf, true);
    const int16_t control = settings.currentcontrol;
    // For these controls, as long as the third weld preparation value is 0, geometry adjustment is
    // forced on and both its switch and the kerf box are locked. The lines before enable them
    // first, so a change of control between two openings releases the lock again.
    if (adjustsweldgeometry(control) && settings.weldprepvalues[2] == 0) {
        pth.adjustgeometry = 1;
        cboadjgeom.value = 1;
        cboadjgeom.enabled = false;
        enablebox(txkerf, false);
    }
    showlength(txkerf, pth.kerfwidth);
    // 13. Nest options.
    chkplatebreak.value = pth.platebreak != 0;
    chkdualcut.value = pth.dualcut != 0;
    chkbcolumns.value = pth.bridgecolumns != 0;
    chkbrows.value = pth.bridgerows != 0;
    chkavoidprotected.value = pth.avoidprotected != 0;
    // With more than one torch the plate start is limited to None or Left of plate. readform
    // applies the same limit, so a choice made in the list can not get round it.
    if (model().curnest.ntorches > 1 && pth.edgestart > 1) pth.edgestart = 1;
    selectvalue(cmbedgestart, pth.edgestart, 0);
    selectvalue(cmbopptype, pth.opptype, 0);
    chknseq.value = pth.nestsequence != 0;
    chknpierce.value = pth.alignnextpierce != 0;
    chknseq.enabled = nesting;
    // 14.
    setoppboxes();
    // Comes after ChkMirabe was set, since its state decides whether this whole group is enabled.
    setopportunity();
    // 15.
    if (pth.ramplength < core.tolerance) pth.ramplength = 50.0f;
    txtramplengthp.text = plain(pth.ramplength);
    shown_[txtramplengthp.name] = {txtramplengthp.text, pth.ramplength};
    core.realreg = pth.cutshortdistance;
    // 16.
    setbridgeparms();
    // 17.
    chkextlen.value = pth.extension != 0;
    chkextleni.value = pth.extensioninternal != 0;
    // The switches and list rows already agree with the type registers, so this call changes no
    // type. It is made for its other effects: lists of leads that are off go to row 0, None, and
    // the extension fields are set by the entry type.
    setiadd();
    // Stands last among the lead rules so that the internal groups end up locked when they follow
    // the external settings, whatever the calls before enabled.
    setinternalchecks();
    loading = false;
}

// Fills four lists from the registers. listselproc, listkerf and listside are parallel: row r of
// each describes the same process, and itemdata holds the process number, the kerf code and the
// side code. Code that adds or changes a row has to keep the three in step.
void pathsettingsform::loadlist() {
    listselproc.clear();
    listkerf.clear();
    listside.clear();
    listAvailProc.clear();
    // Processes the machine does not have are not offered; the list is as long as it can hold.
    const int16_t processes = static_cast<int16_t>(std::clamp<int>(nc.processcount, 0, processtablesize));
    // Squeezes unknown process numbers out in place and keeps the order. With 8 processes the
    // selection 3, 9, 2 becomes 3, 2 with a count of 2. kept never runs ahead of i, so no entry is
    // overwritten before it is read. Entries count from 1.
    int16_t kept = 0;
    const int16_t count = static_cast<int16_t>(std::clamp<int>(pth.selectedcount, 0, selectedcapacity));
    for (int16_t i = 1; i <= count; ++i) {
        const int16_t p = pth.selectedprocesses[static_cast<std::size_t>(i)];
        if (p < 1 || p > processes) continue;
        pth.selectedprocesses[static_cast<std::size_t>(++kept)] = p;
    }
    pth.selectedcount = kept;
    // Part by part needs at least two processes to differ from the run across the whole nest, so
    // the choice is open from two on.
    if (pth.selectedcount > 1) enablepartbypart();
    else disablepartbypart();
    if (pth.selectedcount > 0) {
        for (int16_t i = 1; i <= pth.selectedcount; ++i) {
            const int16_t p = pth.selectedprocesses[static_cast<std::size_t>(i)];
            listselproc.add(nc.processname[static_cast<std::size_t>(p)], p);
            // kerfstring takes its code from pth.codereg and answers in core.strreg. sidestring
            // also needs the process in pth.processreg, because the side text depends on whether
            // that process cuts.
            pth.codereg = pth.processkerf[static_cast<std::size_t>(p)];
            kerfstring();
            listkerf.add(core.strreg, pth.processkerf[static_cast<std::size_t>(p)]);
            pth.codereg = pth.processside[static_cast<std::size_t>(p)];
            pth.processreg = p;
            sidestring();
            listside.add(core.strreg, pth.processside[static_cast<std::size_t>(p)]);
        }
        for (int16_t p = 1; p <= processes; ++p) {
            // Each process appears in one of the two lists, so a selected one is left out here and
            // can not be added a second time.
            bool chosen = false;
            for (int16_t i = 1; i <= pth.selectedcount; ++i) chosen = chosen || pth.selectedprocesses[static_cast<std::size_t>(i)] == p;
            if (!chosen) listAvailProc.add(nc.processname[static_cast<std::size_t>(p)], p);
        }
    } else {
        for (int16_t p = 1; p <= processes; ++p) listAvailProc.add(nc.processname[static_cast<std::size_t>(p)], p);
        txtDescrip.text = pth.pathdescription;
    }
}

// ---------------------------------------------------------------- reading back

void pathsettingsform::readform() {
    // 1.
    pth.discrete = cbodiscrete.value != 0;
    // The way back from the controls to the registers, run by cmdAccept_Click. Some switches are
    // stored as -1 and others as 1, so these registers have to be tested for nonzero and not
    // compared with 1.
    pth.partbypart = optionpartbypart.value != 0 ? -1 : 0;
    pth.cornerentryinternal = optcornpi.value != 0 ? -1 : 0;
    pth.cornerentry = chkcornp.value != 0;
    pth.breaklongest = optblongest.value != 0 ? -1 : 0;
    // Has to run before the lead texts are read below: readtexte and readtexti copy a length into
    // the lead radius depending on the types this call stores.
    setiadd();
    // 2.
    pth.partstart = static_cast<int16_t>(cboPartStartPos.listindex);
    // A list without a selection has listindex -1, and the register then keeps its value. The
    // start position above is different, there -1 is stored as it is.
    if (cboNestStrt.listindex >= 0) pth.neststart = static_cast<int16_t>(cboNestStrt.listindex);
    if (cboIntSweep.listindex >= 0) pth.internalsweep = static_cast<int16_t>(cboIntSweep.listindex);
    if (cboNestSweep.listindex >= 0) pth.nestsweep = static_cast<int16_t>(cboNestSweep.listindex);
    // Columns, rows and next closest, 0 to 2, become the codes 1, 3 and 5.
    pth.sweepcode = static_cast<int16_t>(2 * pth.nestsweep + 1);
    // 3.
    pth.sortmark = chkSortMark.value != 0;
    // 0 is off, 1 rectangular rapids and 2 straight rapids. The same rule stands in setiavoid,
    // which runs a few steps further down.
    pth.holeavoid = chkHoleAvoid.value == 0 ? 0 : rapidstropt.value != 0 ? 2 : 1;
    pth.cutshort = chkcutshort.value != 0;
    // A distance that is no number keeps the value it had.
    if (cutshort.text != shown_[cutshort.name].first && isnumber(cutshort.text)) pth.cutshortdistance = static_cast<float>(number(cutshort.text));
    setiavoid();
    setcutshort();
    // 4.
    if (cboOutShn.listindex >= 0) pth.outlinemode = static_cast<int16_t>(cboOutShn.listindex);
    pth.prepierce = chkPreP.value != 0;
    // The reverse of the filling: row 0 becomes 1. A switch that is on without a selected row
    // counts as row 0, all contours, because a result of 0 would mean that tagging is off.
    pth.tagmode = chkTag.value == 0 ? 0 : static_cast<int16_t>(std::max(cboTagCont.listindex, 0) + 1);
    // 5.
    readlengthbox(txtContrGap, pth.contourgap);
    readlengthbox(txtTagLgth, pth.taglength);
    readlengthbox(txtHoleRad, pth.holeradius);
    readlengthbox(txtsmallhole, pth.smallholesize);
    // An untouched box gives back the exact factor it was filled with. A typed 50 becomes 0.5,
    // while 150 or a text without a number, which reads as 0, is outside 0.1 to 100 and becomes
    // 1.0.
    for (auto [box, factor] : {std::pair<PathText*, float*>{&txtfratemult, &pth.smallholefeed}, {&txtfratemulte, &pth.entryfeed}}) {
        auto it = shown_.find(box->name);
        if (it != shown_.end() && it->second.first == box->text) *factor = static_cast<float>(it->second.second);
        else *factor = static_cast<float>(percentof(number(box->text)) / 100);
    }
    readlengthbox(txtPrePRadius, pth.prepierceradius);
    // 6, 7. Kerf and side per process; some cutting process must cut outside contours.
    bool outside = false;
    for (int r = 0; r < listselproc.count(); ++r) {
        const int16_t p = listselproc.itemdata[static_cast<std::size_t>(r)];
        // The process number is used as an index into the kerf and side tables, so a row with a
        // number outside them is passed over.
        if (p < 1 || p > processtablesize) continue;
        if (r < listkerf.count()) pth.processkerf[static_cast<std::size_t>(p)] = listkerf.itemdata[static_cast<std::size_t>(r)];
        if (r < listside.count()) pth.processside[static_cast<std::size_t>(p)] = listside.itemdata[static_cast<std::size_t>(r)];
        const int16_t side = pth.processside[static_cast<std::size_t>(p)];
        // Side 0 means both and 1 outside, so either covers the outer contours; -1, inside, does
        // not.
        if (cutting(p) && (side == 0 || side == 1)) outside = true;
    }
    // Without such a process the outer contours would be left to nobody. The search goes from the
    // end of the list because the last cutting process is the one meant for the outside. If no row
    // cuts, the first message is shown and nothing is changed.
    if (!outside) {
        core.qntext = msg(56, 143, "No outside process set");
        qn();
        for (int r = listselproc.count() - 1; r >= 0; --r) {
            const int16_t p = listselproc.itemdata[static_cast<std::size_t>(r)];
            if (!cutting(p)) continue;
            core.qntext = nc.processname[static_cast<std::size_t>(p)] + msg(56, 144, " used for outside cutting");
            qn();
            // A process alone in the list gets side 0 so that it cuts inside contours too. With
            // others in the list it gets 1, outside alone. Processes that do not cut count here as
            // well.
            const int16_t side = listselproc.count() == 1 ? 0 : 1;
            pth.processside[static_cast<std::size_t>(p)] = side;
            if (r < listside.count()) {
                pth.codereg = side;
                pth.processreg = p;
                sidestring();
                // The row is updated together with the register, so the list shows the side that
                // was assigned when the dialog is seen again.
                listside.items[static_cast<std::size_t>(r)] = core.strreg;
                listside.itemdata[static_cast<std::size_t>(r)] = side;
            }
            break;
        }
    }
    // 8.
    readtexte();
    // The internal boxes are read last. When internal follows external, makesame in
    // cmdAccept_Click copies over these values afterwards.
    readtexti();
    // 9.
    pth.pathdescription = txtDescrip.text;
    // 10.
    readlengthbox(txstitchdist, pth.stitchdistance);
    readlengthbox(txstitchwidth, pth.stitchwidth);
    // Replaces the lowest three bits and leaves higher ones alone: with a stored 9 and just the
    // external box checked the result is 8 + 2 = 10. tabmode is treated likewise with its lowest
    // two bits.
    pth.stitchmode = static_cast<int16_t>((pth.stitchmode & ~7) | (cbointernal.value ? 1 : 0) | (cboexternal.value ? 2 : 0) |
                                          (cboslit.value ? 4 : 0));
    // A count that is no number or does not fit keeps the one it had.
    if (isnumber(txtnsegs.text)) {
        // Rounded to a whole number first, so "3.6" gives 4. The range test comes before the cast
        // because a double that does not fit in 16 bits can not be converted reliably.
        const double n = std::nearbyint(number(txtnsegs.text));
        if (n >= -32768 && n <= 32767) pth.tabsegments = static_cast<int16_t>(n);
    }
    readlengthbox(txttabwidth, pth.tabwidth);
    readlengthbox(txtmincontsize, pth.tabmincontour);
    pth.tabmode = static_cast<int16_t>((pth.tabmode & ~3) | (cbotabinternal.value ? 1 : 0) | (cbotabexternal.value ? 2 : 0));
    pth.tableadout = cboleadout.value != 0;
    pth.adjustgeometry = cboadjgeom.value != 0;
    // 11.
    if (core.cadmode != 0) pthhooks().showkerf();
    // 12.
    readlengthbox(txkerf, pth.kerfwidth);
    // The drawing and the path registers hold the same kerf; setupform prefers the one of the
    // drawing when it is above 0, so both must be written.
    core.DWG1.kerf = pth.kerfwidth;
    // There is nothing to adjust by without a kerf. The test overrides the check box and therefore
    // stands after the line that reads it.
    if (pth.kerfwidth < core.tolerance) pth.adjustgeometry = 0;
    // 13.
    readlengthbox(txtoppheight, pth.oppheight);
    readlengthbox(txtoppwidth, pth.oppwidth);
    readlengthbox(txtopplength, pth.opplength);
    // 14.
    if (cmbedgestart.listindex >= 0) pth.edgestart = static_cast<int16_t>(cmbedgestart.listindex);
    if (model().curnest.ntorches > 1 && pth.edgestart > 1) pth.edgestart = 1;
    pth.platebreak = chkplatebreak.value != 0;
    pth.dualcut = chkdualcut.value != 0;
    pth.bridgecolumns = chkbcolumns.value != 0;
    pth.bridgerows = chkbrows.value != 0;
    if (cmbopptype.listindex >= 0) pth.opptype = static_cast<int16_t>(cmbopptype.listindex);
    pth.avoidprotected = chkavoidprotected.value != 0;
    // Stored as -1 or 0. setopportunity reads this register to decide which of the two kerf
    // options is on and whether a dual cut can be chosen.
    pth.singlekerf = optsinglekerf.value != 0 ? -1 : 0;
    pth.nestsequence = chknseq.value != 0;
    pth.alignnextpierce = chknpierce.value != 0;
    // 15.
    if (auto it = shown_.find(txtramplengthp.name); it == shown_.end() || it->second.first != txtramplengthp.text)
        pth.ramplength = static_cast<float>(number(txtramplengthp.text));
    // 16.
    getbridgeparms();
}

// Accepting takes several passes: leads without a length are switched off, readform stores all the
// controls, the selected processes are written back, the lead switches are checked again together
// with their types, and at the end each switch that is off sets its type to 0. The form is hidden
// last.
void pathsettingsform::cmdAccept_Click() {
    // 1, 2.
    readtexte();
    // readtexte has just stored the lengths, so the registers hold what the boxes say. Turning the
    // switch off now makes setiadd, called from readform, store type 0 for that lead.
    if (pth.entrylength < core.tolerance) chkEntry.value = 0;
    if (pth.exitlength < core.tolerance) chkExit.value = 0;
    // 3.
    if (core.cancelflag == 0) {
        // An emptied box no longer matches its remembered text, so readform reads the empty text
        // and not the length shown before. That is how an unchecked extension loses its length.
        if (chkextlen.value == 0) txtextlen.text.clear();
        if (chkextleni.value == 0) txtextleni.text.clear();
        readform();
    }
    // 4, 5.
    pth.opportunities = ChkMirabe.value != 0;
    // Rebuilds the selection from the list the operator sees. The register table counts from 1, so
    // row r goes to r + 1, and the number of rows is capped at what the table holds.
    const int rows = std::min(listselproc.count(), static_cast<int>(selectedcapacity));
    pth.selectedcount = static_cast<int16_t>(rows);
    for (int r = 0; r < rows; ++r) pth.selectedprocesses[static_cast<std::size_t>(r + 1)] = listselproc.itemdata[static_cast<std::size_t>(r)];
    // 6.
    core.cancelflag = 0;
    // 7. A lead switch without a length or a type is off.
    auto check = [&](CheckControl& sw, const PathText& box, const PathList& types) {
        // A lead needs both a length of at least core.tolerance and a type other than None. Row 0
        // is None and -1 no selection, hence the test for listindex at or below 0.
        if (sw.value == 0) return;
        float length = 0;
        readlengthbox(box, length);
        if (length < core.tolerance || types.listindex <= 0) sw.value = 0;
    };
    check(chkEntry, txtEntryLen, cboEntryType);
    check(chkExit, txtExitLen, cboExitType);
    // The external switches are settled just before this, since makesame stores their types and
    // copies them to the inside. Checked the other way round, an internal lead could survive its
    // external original.
    if (chksamease.value != 0) {
        makesame();
    } else {
        check(chkentryi, txtEntryLeni, cboEntryTypei);
        check(chkexiti, txtExitLeni, cboExitTypei);
    }
    // 8.
    pth.nestsequence = chknseq.value != 0;
    pth.alignnextpierce = chknpierce.value != 0;
    readlengthbox(txkerf, pth.kerfwidth);
    core.DWG1.kerf = pth.kerfwidth;
    // 9.
    pth.bridgetype = static_cast<int16_t>(Bridgelist.listindex >= 0 ? Bridgelist.listindex + 1 : 0);
    // A bridge nest without a bridge type is not kept as one, so clearing the type ends it.
    if (pth.bridgetype == 0) pth.bridgenest = 0;
    // 10.
    if (chkEntry.value == 0) pth.entrytype = 0;
    // The switches have the final word: the types for leads that are off go to 0, which is also
    // how the next filling recognises them as off.
    if (chkExit.value == 0) pth.exittype = 0;
    if (chkentryi.value == 0) pth.entrytypeinternal = 0;
    if (chkexiti.value == 0) pth.exittypeinternal = 0;
    // 11.
    cancelled = false;
    visible = false;
}

// Sets flags and hides the form; no register is restored here. Handlers have written to pth while
// the dialog was open, and setplist undoes that when it finds cancelled set.
void pathsettingsform::cmdCancel_Click() {
    core.cancelflag = 1;
    cancelled = true;
    visible = false;
}

// Empties the selection in the register and fills the lists from it, so all processes become
// available again. The kerf and side tables are left alone; a process chosen again starts with its
// stored kerf but with side 0.
void pathsettingsform::cmdResetList_Click() {
    pth.selectedcount = 0;
    loadlist();
}

void pathsettingsform::cmdAccept_KeyPress(int key) {
    if (key == 13) cmdAccept_Click();
    else if (key == 27) cmdCancel_Click();
}

void pathsettingsform::cmdAccept_MouseDown(int button) {
    if (button == 1) cmdAccept_Click();
    else if (button == 2) cmdCancel_Click();
}

void pathsettingsform::cmdCancel_KeyDown(int key) {
    if (key == 27) cmdCancel_Click();
    else if (key == 13) cmdAccept_Click();
}

void pathsettingsform::cmdCancel_MouseDown(int button) {
    if (button == 2) cmdCancel_Click();
}

void pathsettingsform::Form_MouseDown(int button) {
    if (button == 2) cmdCancel_Click();
}

// Closing the window counts as Cancel, so changes are undone in the same way. The true result
// reports the event as dealt with.
bool pathsettingsform::queryclose() {
    cmdCancel_Click();
    return true;
}

// Translates an answer from the user interface into the same calls the buttons make. The result
// says whether the form acted on it: of the keys that holds for Enter (13) and Escape (27), of the
// input events for a close request.
bool pathsettingsform::acceptanswer(const Answer& a) {
    switch (a.kind) {
    case Answer::Kind::Ok: cmdAccept_Click(); return true;
    case Answer::Kind::Cancel: cmdCancel_Click(); return true;
    case Answer::Kind::Key: cmdAccept_KeyPress(a.key); return a.key == 13 || a.key == 27;
    case Answer::Kind::Event:
        if (a.event.kind == InputEvent::Kind::Close) return queryclose();
        return false;
    default: return false;
    }
}

void pathsettingsform::Form_Activate() {
    // Once the nest has bridges of type 1 or 2, the type can not be changed. List and pictures
    // must be locked together because either of them can select a type; bridgepicture_Click tests
    // the enabled flag itself.
    const bool locked = model().bridgelist.count > 0 && (pth.bridgetype == 1 || pth.bridgetype == 2);
    enablelist(Bridgelist, !locked);
    for (auto& pic : bridgepicture) pic.enabled = !locked;
}

// ---------------------------------------------------------------- control rules

void pathsettingsform::setchkentry() {
    // Works from enableswitch and not from the check box, so that one routine serves clicks on the
    // box as well as the filling from the registers. Each caller has to set enableswitch first.
    // The three sister methods for the other leads share the same flag.
    const bool on = enableswitch != 0;
    enablelist(cboEntryType, on);
    enablelist(cboEntryAngle, on);
    enablebox(txtEntryLen, on);
    enablebox(txtextlen, on);
    lblEntryType.enabled = lblEntryLength.enabled = lblEntryAngle.enabled = on;
    // The units made first belong to this frame: 0 stands beside the length and 1 beside the
    // angle, while 2, beside the extension, is left to showextlen. A search for the container
    // would also catch the percent label of the feed rate frame, which has the same name.
    unitlabel[0].enabled = unitlabel[1].enabled = on;
    if (settings.commoncutnest == 0) chkcornp.enabled = on;
    // A lead that is switched on but has type None would be switched off again by cmdAccept_Click,
    // so Straight is offered as the starting type.
    if (on && cboEntryType.listindex <= 0) cboEntryType.listindex = 1;
}

void pathsettingsform::setchkentryi() {
    const bool on = enableswitch != 0;
    enablelist(cboEntryTypei, on);
    enablelist(cboEntryAnglei, on);
    enablebox(txtEntryLeni, on);
    enablebox(txtextleni, on);
    lblEntryTypei.enabled = lblEntryLengthi.enabled = lblEntryAnglei.enabled = on;
    chkextleni.enabled = lblextleni.enabled = on;
    // The name fraEntryi belongs to one frame, so its units can be found by container here.
    for (auto& u : unitlabel)
        if (u.container == "fraEntryi") u.enabled = on;
}

void pathsettingsform::setchkExit() {
    const bool on = enableswitch != 0;
    enablelist(cboExitType, on);
    enablelist(cboExitAngle, on);
    enablebox(txtExitLen, on);
    lblExitType.enabled = lblExitLength.enabled = lblExitAngle.enabled = on;
    for (auto& u : unitlabel)
        if (u.container == "fraExit") u.enabled = on;
    if (on && cboExitType.listindex <= 0) cboExitType.listindex = 1;
}

void pathsettingsform::setchkexiti() {
    const bool on = enableswitch != 0;
    enablelist(cboExitTypei, on);
    enablelist(cboExitAnglei, on);
    enablebox(txtExitLeni, on);
    LblExitTypei.enabled = lblExitLengthi.enabled = lblExitAnglei.enabled = on;
    for (auto& u : unitlabel)
        if (u.container == "fraExiti") u.enabled = on;
    // None stays: an inside exit may be switched on without one.
    if (on && cboExitTypei.listindex < 0) cboExitTypei.listindex = 1;
}

void pathsettingsform::setchkPreP() {
    // Reads the check box itself and needs no enableswitch, unlike the lead methods above.
    const bool on = chkPreP.value != 0;
    enablebox(txtPrePRadius, on);
    lblPrePRadius.enabled = on;
    for (auto& u : unitlabel)
        if (u.container == "fraPreP") u.enabled = on;
}

void pathsettingsform::setchkTag() {
    // The list is rebuilt on each call, so the selected row is saved first and restored after the
    // three entries are back. load calls this once to fill the list, later calls mainly switch the
    // group on or off.
    const int kept = cboTagCont.listindex;
    cboTagCont.clear();
    cboTagCont.add(msg(56, 148, "All"));
    cboTagCont.add(msg(56, 69, "Inside Only"));
    cboTagCont.add(msg(56, 68, "Outside Only"));
    cboTagCont.listindex = kept < 3 ? kept : -1;
    const bool on = chkTag.value != 0;
    enablelist(cboTagCont, on);
    enablebox(txtTagLgth, on);
    lblTagLgth.enabled = lblTagCont.enabled = on;
    for (auto& u : unitlabel)
        if (u.container == "fraTag") u.enabled = on;
}

void pathsettingsform::showstitch() {
    // Goes by the register and not by the check boxes, so stitch_Click must update pth.stitchmode
    // before it calls this. The distance and width stay open while any kind of stitch is on.
    const bool on = pth.stitchmode != 0;
    enablebox(txstitchdist, on);
    enablebox(txstitchwidth, on);
}

void pathsettingsform::showtab() {
    const bool on = pth.tabmode != 0;
    enablebox(txtmincontsize, on);
    enablebox(txtnsegs, on);
    enablebox(txttabwidth, on);
}

void pathsettingsform::setopportunity() {
    const bool on = ChkMirabe.value != 0;
    enablelist(cmbedgestart, on);
    enablelist(cmbopptype, on);
    enablebox(txtoppheight, on);
    enablebox(txtoppwidth, on);
    enablebox(txtopplength, on);
    for (auto* c : {&chkplatebreak, &chkdualcut, &chkbcolumns, &chkbrows, &chkavoidprotected}) c->enabled = on;
    optsinglekerf.enabled = optbothkerf.enabled = on;
    const int colour = on ? 0 : 7;  // black or light grey
    for (auto* l : {&lbloppheight, &lbloppwidth, &lblopplength, &lbledgestart, &lblopptype}) l->forecolour = colour;
    for (auto& u : unitlabel)
        if (u.container == "fraopportunity") u.forecolour = colour;
    // Comes after the group was switched as a whole, because a single kerf must leave the dual cut
    // off and locked even when the group is on. In the loop above chkdualcut would otherwise be
    // enabled with the rest.
    if (pth.singlekerf != 0) {
        optsinglekerf.value = 1;
        optbothkerf.value = 0;
        chkdualcut.value = 0;
        chkdualcut.enabled = false;
    } else {
        optsinglekerf.value = 0;
        optbothkerf.value = 1;
    }
}

void pathsettingsform::applysameasexternal() {
    // The same rule as in setinternalchecks, but taken from the check box where that one takes it
    // from pth.sameasexternal. When internal follows external, both internal groups are locked;
    // otherwise each is opened according to its own type.
    const bool same = chksamease.value != 0;
    chkentryi.enabled = chkexiti.enabled = !same;
    if (same) {
        enableswitch = 0;
        setchkentryi();
        setchkexiti();
    } else {
        enableswitch = pth.entrytypeinternal != 0;
        setchkentryi();
        enableswitch = pth.exittypeinternal != 0;
        setchkexiti();
    }
}

void pathsettingsform::setinternalchecks() {
    // The order of the pairs matters: setchkentryi and setchkexiti read the shared enableswitch,
    // so it has to be set anew before each call.
    const bool same = pth.sameasexternal != 0;
    chkentryi.enabled = chkexiti.enabled = !same;
    if (same) {
        enableswitch = 0;
        setchkentryi();
        setchkexiti();
    } else {
        enableswitch = pth.entrytypeinternal != 0;
        setchkentryi();
        enableswitch = pth.exittypeinternal != 0;
        setchkexiti();
    }
}

void pathsettingsform::makesame() {
    // Both calls bring typed but not yet stored settings into the external registers, lengths and
    // angles first and types second. Copying without them would give the inside what was valid
    // before the last edit.
    readtexte();
    setiadd();
    pth.entrylengthinternal = pth.entrylength;
    pth.entryangleinternal = pth.entryangle;
    pth.exitlengthinternal = pth.exitlength;
    pth.exitangleinternal = pth.exitangleexternal;
    pth.exittypeinternal = pth.exittype;
    pth.entrytypeinternal = pth.entrytype;
    pth.extensionlengthinternal = pth.extensionlength;
    pth.extensioninternal = pth.extension;
    // Shows the copied values. It rewrites the internal boxes and their remembered texts, so a
    // later readtexti returns the copies and not what the boxes held before.
    setalledata2();
}

// ---------------------------------------------------------------- control events

void pathsettingsform::stitch_Click(int bit) {
    // bit is 1, 2 or 4 and names the box as well as the place in pth.stitchmode. With a mode of 3,
    // unchecking the internal box gives 3 & ~1 = 2, and the external stitch stays on.
    const CheckControl& box = bit == 1 ? cbointernal : bit == 2 ? cboexternal : cboslit;
    pth.stitchmode = static_cast<int16_t>(box.value != 0 ? (pth.stitchmode | bit) : (pth.stitchmode & ~bit));
    showstitch();
}

void pathsettingsform::tabflag_Click(int bit) {
    const CheckControl& box = bit == 1 ? cbotabinternal : cbotabexternal;
    pth.tabmode = static_cast<int16_t>(box.value != 0 ? (pth.tabmode | bit) : (pth.tabmode & ~bit));
    showtab();
}

void pathsettingsform::cboleadout_Click() { pth.tableadout = cboleadout.value != 0; }
void pathsettingsform::chkbcolumns_Click() {
    // Columns and rows exclude each other, but both may be off. The other box is cleared just when
    // this one is switched on, so clearing a box does not switch its partner on.
    if (chkbcolumns.value != 0) chkbrows.value = 0;
}
void pathsettingsform::chkbrows_Click() {
    if (chkbrows.value != 0) chkbcolumns.value = 0;
}

void pathsettingsform::chkcutshort_Click() {
    pth.cutshort = chkcutshort.value != 0;
    enablebox(cutshort, pth.cutshort != 0);
}

void pathsettingsform::ChkMirabe_Click() { setopportunity(); }

void pathsettingsform::startpositionrule() {
    // The rule applies to a nest outside the CAD program, with hole avoidance on and entry mode 2.
    // In every other case the operator's start position stands.
    if (core.nestmode == 0 || core.cadmode != 0 || chkHoleAvoid.value == 0 || settings.addentrymode != 2) return;
    if (cboPartStartPos.listindex >= 0) pth.partstart = static_cast<int16_t>(cboPartStartPos.listindex);
    // A sweep by rows (1) asks for position 4, Top, and a sweep by columns (0) for position 5,
    // Right; next closest falls to 0, Top left. The sweep comes from the register, so a choice in
    // the list that was not yet read back does not count here.
    const int16_t required = pth.nestsweep == 1 ? 4 : pth.nestsweep == 0 ? 5 : 0;
    if (pth.partstart == required) return;
    pth.partstart = required;
    cboPartStartPos.listindex = required;
    // The operator is told because a visible choice has been replaced. The text is taken from the
    // list row, which works since 0, 4 and 5 all lie within its eight entries.
    core.qntext = msg(56, 147, "Change start position to ") + cboPartStartPos.items[static_cast<std::size_t>(required)];
    qn();
}

void pathsettingsform::chkHoleAvoid_Click() {
    pth.holeavoid = chkHoleAvoid.value != 0;
    // Makes sure that one of the two rapid options is chosen before setiavoid looks at them. The 1
    // stored above is provisional: setiavoid turns it into 2 when straight rapids are selected.
    enableavoid();
    startpositionrule();
    setiavoid();
}

// The picture number doubles as the row in the list: 0 columns, 1 rows, 2 next closest. The tag
// pictures below follow the same scheme with all, inside and outside.
void pathsettingsform::sweeppicture_Click(int sweep) { cboIntSweep.listindex = sweep; }
void pathsettingsform::tagpicture_Click(int contours) { cboTagCont.listindex = contours; }

void pathsettingsform::optblongest_Click() {
    optblongest.value = 1;
    optbreaki.value = 0;
    optcornpi.value = 0;
    pth.cornerentryinternal = 0;
}

void pathsettingsform::optcornpi_Click() {
    optcornpi.value = 1;
    optbreaki.value = optblongest.value = 0;
}

void pathsettingsform::chksamease_Click() {
    if (chksamease.value != 0) {
        // Must be stored before makesame, which ends in data2text2, and that sets this check box
        // from the register. With the old value the box would be cleared under the operator's
        // hand.
        pth.sameasexternal = 1;
        makesame();
    } else {
        pth.sameasexternal = 0;
    }
    const bool free = pth.sameasexternal == 0;
    chkentryi.enabled = chkexiti.enabled = free;
    // A single flag is enough for both calls because entry and exit are opened or locked together
    // here.
    enableswitch = free;
    setchkentryi();
    setchkexiti();
}

void pathsettingsform::chkSortMark_Click() { pth.sortmark = chkSortMark.value != 0; }

void pathsettingsform::chkentryi_Click() {
    pth.intentryon = chkentryi.value != 0;
    enableswitch = pth.intentryon;
    setchkentryi();
}

void pathsettingsform::chkPreP_Click() {
    pth.prepierce = chkPreP.value != 0;
    setchkPreP();
}

void pathsettingsform::chkEntry_Click() {
    enableswitch = chkEntry.value != 0;
    setchkentry();
}

void pathsettingsform::chkExit_Click() {
    enableswitch = chkExit.value != 0;
    setchkExit();
}

void pathsettingsform::chkexiti_Click() {
    enableswitch = chkexiti.value != 0;
    setchkexiti();
}

void pathsettingsform::chkTag_Click() {
    // tagmode 0 has no row in the list, so switching the tag on starts with all contours, mode 1
    // and row 0. Switching it off leaves the mode alone; readform stores 0 for it on Accept.
    if (pth.tagmode == 0 && chkTag.value != 0) {
        pth.tagmode = 1;
        cboTagCont.listindex = 0;
    }
    setchkTag();
}

void pathsettingsform::cboEntryType_Click() {
    // The type is stored at once and not just on Accept, because showextlen decides by the
    // register whether the extension can be used. No selection, -1, counts as None.
    pth.entrytype = static_cast<int16_t>(std::max(cboEntryType.listindex, 0));
    leadcaption(lblEntryLength, pth.entrytype);
    showextlen();
}

void pathsettingsform::cboEntryTypei_Click() {
    pth.entrytypeinternal = static_cast<int16_t>(std::max(cboEntryTypei.listindex, 0));
    leadcaption(lblEntryLengthi, pth.entrytypeinternal);
    showextleni();
}

void pathsettingsform::cboExitType_Click() { leadcaption(lblExitLength, cboExitType.listindex); }
void pathsettingsform::cboExitTypei_Click() { leadcaption(lblExitLengthi, cboExitTypei.listindex); }
void pathsettingsform::cboPartStartPos_Click() {}

// ---------------------------------------------------------------- process page

void pathsettingsform::kerfstring() {
    // Turns the code in pth.codereg into text in core.strreg: -1 left, 0 none, 1 right. Any other
    // number has its own text, so a damaged setting is visible in the list.
    switch (pth.codereg) {
    case -1: core.strreg = msg(45, 4, "Left"); break;
    case 0: core.strreg = msg(45, 5, "None"); break;
    case 1: core.strreg = msg(45, 6, "Right"); break;
    default: core.strreg = msg(56, 161, "Undefined"); break;
    }
}

void pathsettingsform::sidestring() {
    // The text is cleared first, so a process that does not cut, or a code outside -1 to 1, gives
    // an empty side. Both pth.processreg and pth.codereg must be set by the caller.
    core.strreg.clear();
    if (!cutting(pth.processreg)) return;
    switch (pth.codereg) {
    case -1: core.strreg = msg(56, 162, "Inside"); break;
    case 0: core.strreg = msg(56, 160, "Both"); break;
    case 1: core.strreg = msg(56, 163, "Outside"); break;
    default: break;
    }
}

void pathsettingsform::toggle(int row) {
    if (row < 0 || row >= listkerf.count() || row >= listselproc.count()) return;
    if (!cutting(listselproc.itemdata[static_cast<std::size_t>(row)])) return;
    const int c = listkerf.itemdata[static_cast<std::size_t>(row)];
    // Steps through none, right and left in a circle: -1 gives (1 % 3) - 1 = 0, 0 gives 2 - 1 = 1,
    // and 1 gives (3 % 3) - 1 = -1. Adding 2 keeps the left operand positive, which matters
    // because % would return a negative remainder for a negative one.
    pth.codereg = static_cast<int16_t>(((c + 2) % 3) - 1);
    kerfstring();
    // The choice lives in the list row until readform copies it to pth.processkerf, so code and
    // text have to be changed together.
    listkerf.itemdata[static_cast<std::size_t>(row)] = pth.codereg;
    listkerf.items[static_cast<std::size_t>(row)] = core.strreg;
}

void pathsettingsform::toggleside(int row) {
    if (row < 0 || row >= listside.count() || row >= listselproc.count()) return;
    const int16_t p = listselproc.itemdata[static_cast<std::size_t>(row)];
    if (!cutting(p)) return;
    const int c = listside.itemdata[static_cast<std::size_t>(row)];
    // The same circle as for the kerf: both, outside, inside and back to both. Unlike toggle this
    // also sets pth.processreg, which sidestring needs.
    pth.codereg = static_cast<int16_t>(((c + 2) % 3) - 1);
    pth.processreg = p;
    sidestring();
    listside.itemdata[static_cast<std::size_t>(row)] = pth.codereg;
    listside.items[static_cast<std::size_t>(row)] = core.strreg;
}

void pathsettingsform::listAvailProc_DblClick() {
    const int r = listAvailProc.listindex;
    // Nothing happens without a selected row or when the selection has reached selectedcapacity.
    // Name and number are copied before the row is erased, as they would be gone afterwards.
    if (r < 0 || r >= listAvailProc.count() || listselproc.count() >= selectedcapacity) return;
    const std::string name = listAvailProc.items[static_cast<std::size_t>(r)];
    const int16_t p = listAvailProc.itemdata[static_cast<std::size_t>(r)];
    listAvailProc.items.erase(listAvailProc.items.begin() + r);
    listAvailProc.itemdata.erase(listAvailProc.itemdata.begin() + r);
    // The rows behind the erased one have moved up, so the old index would point at a different
    // process. Clearing it makes the next move wait for a new selection.
    listAvailProc.listindex = -1;
    listselproc.add(name, p);
    pth.codereg = p >= 1 && p <= processtablesize ? pth.processkerf[static_cast<std::size_t>(p)] : 0;
    const int16_t kerf = pth.codereg;
    kerfstring();
    listkerf.add(core.strreg, kerf);
    // A newly added process starts with side 0, both, whatever pth.processside holds for it. With
    // one process in the list this stays so; from two on the loop below assigns the sides.
    pth.codereg = 0;
    pth.processreg = p;
    sidestring();
    listside.add(core.strreg, 0);
    // All cutting processes but the last cut inside contours, the last the outside ones.
    if (listselproc.count() > 1) {
        // Each cutting process found sets the one before it to inside and itself to outside. With
        // cutting processes in rows 0, 2 and 3, row 2 first becomes 1 and then -1, and the result
        // is -1, -1, 1. The loop runs at every addition, so sides changed by clicking are assigned
        // again.
        int previous = -1;
        for (int i = 0; i < listselproc.count(); ++i) {
            const int16_t q = listselproc.itemdata[static_cast<std::size_t>(i)];
            if (q > nc.processcount) break;
            if (!cutting(q)) continue;
            if (previous >= 0) {
                for (auto [row, code] : {std::pair<int, int16_t>{previous, -1}, {i, 1}}) {
                    pth.codereg = code;
                    pth.processreg = listselproc.itemdata[static_cast<std::size_t>(row)];
                    sidestring();
                    listside.itemdata[static_cast<std::size_t>(row)] = code;
                    listside.items[static_cast<std::size_t>(row)] = core.strreg;
                }
            }
            previous = i;
        }
        enablepartbypart();
    }
}

void pathsettingsform::Moveprocess_Click() { listAvailProc_DblClick(); }

void pathsettingsform::listAvailProc_KeyDown(int key) {
    if (key == 13) listAvailProc_DblClick();
    else if (key == 27) cmdCancel_Click();
}

void pathsettingsform::enablepartbypart() {
    // Opens the choice and shows it as the register has it. Its counterpart just locks the
    // controls and leaves their values.
    fraApply.enabled = optionplate.enabled = optionpartbypart.enabled = true;
    optionpartbypart.value = pth.partbypart != 0;
    optionplate.value = pth.partbypart == 0;
}

void pathsettingsform::disablepartbypart() { fraApply.enabled = optionplate.enabled = optionpartbypart.enabled = false; }

// ---------------------------------------------------------------- leads, hole avoidance, cut short, kerf

void pathsettingsform::setalledata() {
    // Rows of the type lists come first, then the switches, lengths and angles. setalledata2 does
    // the same after reading the external boxes, so that text typed there is stored before the
    // boxes are rewritten.
    data2text();
    data2text2();
}

void pathsettingsform::setalledata2() {
    readtexte();
    data2text2();
    data2text();
}

void pathsettingsform::data2text() {
    // A type of 0 leaves the row where it is; setiadd moves the lists of leads that are off to
    // None. Captions are likewise touched here just for types above 1, the ones measured by a
    // radius or a distance.
    if (pth.entrytype != 0) cboEntryType.listindex = pth.entrytype;
    if (pth.exittype != 0) cboExitType.listindex = pth.exittype;
    if (pth.entrytypeinternal != 0) cboEntryTypei.listindex = pth.entrytypeinternal;
    if (pth.exittypeinternal != 0) cboExitTypei.listindex = pth.exittypeinternal;
    for (auto [label, type] : {std::pair<LabelControl*, int16_t>{&lblEntryLength, pth.entrytype}, {&lblExitLength, pth.exittype},
                               {&lblEntryLengthi, pth.entrytypeinternal}, {&lblExitLengthi, pth.exittypeinternal}})
        if (type > 1) leadcaption(*label, type);
}

void pathsettingsform::data2text2() {
    chkEntry.value = pth.entrytype != 0;
    chkExit.value = pth.exittype != 0;
    chkentryi.value = pth.entrytypeinternal != 0;
    chkexiti.value = pth.exittypeinternal != 0;
    showlength(txtEntryLen, pth.entrylength);
    showlength(txtExitLen, pth.exitlength);
    showlength(txtextlen, pth.extensionlength);
    // The angle goes into the text and not into the selection, since it need not be one of 0, 45
    // and 90 on offer. It is remembered under the bare control name, the key readangle looks for.
    cboEntryAngle.text = plain(pth.entryangle);
    shown_["cboEntryAngle"] = {cboEntryAngle.text, pth.entryangle};
    cboExitAngle.text = plain(pth.exitangleexternal);
    shown_["cboExitAngle"] = {cboExitAngle.text, pth.exitangleexternal};
    chkextlen.value = pth.extension >= 1;
    chksamease.value = pth.sameasexternal != 0;
    // Needs chksamease as set in the line before. It locks or opens the internal groups ahead of
    // the lines that fill them.
    applysameasexternal();
    showlength(txtEntryLeni, pth.entrylengthinternal);
    showlength(txtExitLeni, pth.exitlengthinternal);
    showlength(txtextleni, pth.extensionlengthinternal);
    chkextleni.value = pth.extensioninternal >= 1;
    cboEntryAnglei.text = plain(pth.entryangleinternal);
    shown_["cboEntryAnglei"] = {cboEntryAnglei.text, pth.entryangleinternal};
    cboExitAnglei.text = plain(pth.exitangleinternal);
    shown_["cboExitAnglei"] = {cboExitAnglei.text, pth.exitangleinternal};
}

namespace {

// An angle list's typed text; untouched, the value it showed.
float readangle(const std::map<std::string, std::pair<std::string, double>>& shown, const PathList& list, float kept) {
    auto it = shown.find(list.name);
    // Works as readlengthbox does for lengths: an unchanged text gives the exact angle back and
    // not the one rounded to three decimals. A text without a number gives 0 through val.
    if (it != shown.end() && it->second.first == list.text) return static_cast<float>(it->second.second);
    (void)kept;
    return static_cast<float>(val(list.text));
}

}  // namespace

void pathsettingsform::readtexte() {
    pth.entryangle = readangle(shown_, cboEntryAngle, pth.entryangle);
    pth.exitangleexternal = readangle(shown_, cboExitAngle, pth.exitangleexternal);
    readlengthbox(txtEntryLen, pth.entrylength);
    readlengthbox(txtextlen, pth.extensionlength);
    readlengthbox(txtExitLen, pth.exitlength);
    // For the types above Straight the length box holds the size of the curve or the distance, so
    // it also becomes the lead radius. Entry and exit share that one register, and the exit is
    // assigned last, so it wins when both are of such a type.
    if (pth.entrytype > 1) pth.leadradius = pth.entrylength;
    if (pth.exittype > 1) pth.leadradius = pth.exitlength;
}

void pathsettingsform::readtexti() {
    pth.entryangleinternal = readangle(shown_, cboEntryAnglei, pth.entryangleinternal);
    pth.exitangleinternal = readangle(shown_, cboExitAnglei, pth.exitangleinternal);
    readlengthbox(txtEntryLeni, pth.entrylengthinternal);
    readlengthbox(txtextleni, pth.extensionlengthinternal);
    readlengthbox(txtExitLeni, pth.exitlengthinternal);
    // The internal leads have a radius register of their own, filled by the same rule as the
    // external one, with the exit again taking precedence.
    if (pth.entrytypeinternal > 1) pth.leadradiusinternal = pth.entrylengthinternal;
    if (pth.exittypeinternal > 1) pth.leadradiusinternal = pth.exitlengthinternal;
}

void pathsettingsform::setiadd() {
    // A switch that is on takes its type from the list, unless no row is selected, and then the
    // stored type stays. A switch that is off stores 0 and moves the list to None, so switch, list
    // and register agree afterwards.
    auto take = [](CheckControl& sw, PathList& list, int16_t& type) {
        if (sw.value != 0) {
            if (list.listindex >= 0) type = static_cast<int16_t>(list.listindex);
        } else {
            type = 0;
            list.listindex = 0;
        }
    };
    take(chkEntry, cboEntryType, pth.entrytype);
    take(chkExit, cboExitType, pth.exittype);
    take(chkentryi, cboEntryTypei, pth.entrytypeinternal);
    take(chkexiti, cboExitTypei, pth.exittypeinternal);
    // Follows the four takes because the extension fields depend on the entry types just stored.
    showextlen();
    showextleni();
}

void pathsettingsform::setelighting() {
    // One flag serves the four groups in turn, so each assignment must directly precede the call
    // that reads it.
    enableswitch = pth.entrytype != 0;
    setchkentry();
    enableswitch = pth.exittype != 0;
    setchkExit();
    enableswitch = pth.entrytypeinternal != 0;
    setchkentryi();
    enableswitch = pth.exittypeinternal != 0;
    setchkexiti();
}

void pathsettingsform::showextlen() {
    // The extension is the straight piece before a quarter circle, so it is offered for entry type
    // 2 alone. This runs after setchkentry where both apply, since that one opens the extension
    // box for every type.
    const bool on = pth.entrytype == 2;
    chkextlen.enabled = lblextlen.enabled = on;
    enablebox(txtextlen, on);
    unitlabel[2].enabled = on;
}

void pathsettingsform::showextleni() {
    const bool on = pth.entrytypeinternal == 2;
    chkextleni.enabled = lblextleni.enabled = on;
    enablebox(txtextleni, on);
    // Picks the extension unit by its place: makecontrols puts it at 1530, while the length and
    // angle units of this frame stand at 1110. Moving that label there means changing the number
    // here.
    for (auto& u : unitlabel)
        if (u.container == "fraEntryi" && u.top == 1530) u.enabled = on;
}

void pathsettingsform::chkextlen_Click() {
    // The register is written at once and the box follows it. The text is left alone here;
    // cmdAccept_Click empties it when the extension is still off.
    pth.extension = chkextlen.value != 0;
    enablebox(txtextlen, pth.extension != 0);
    lblextlen.enabled = pth.extension != 0;
}

void pathsettingsform::chkextleni_Click() {
    pth.extensioninternal = chkextleni.value != 0;
    enablebox(txtextleni, pth.extensioninternal != 0);
    lblextleni.enabled = pth.extensioninternal != 0;
}

void pathsettingsform::initavoid() {
    // Clears both options first and sets the one the register names, 2 for straight and any other
    // nonzero value for rectangular. When avoidance is off neither is set here, and enableavoid
    // then selects rectangular as the choice waiting behind the locked options.
    rapidrectopt.value = rapidstropt.value = 0;
    if (pth.holeavoid != 0) {
        if (pth.holeavoid == 2) rapidstropt.value = 1;
        else rapidrectopt.value = 1;
    }
    chkHoleAvoid.value = pth.holeavoid != 0;
    enableavoid();
}

void pathsettingsform::enableavoid() {
    const bool on = chkHoleAvoid.value != 0;
    rapidrectopt.enabled = rapidstropt.enabled = on;
    // One of the two must be chosen, because setiavoid reads straight as 2 and takes everything
    // else as rectangular.
    if (rapidrectopt.value == 0 && rapidstropt.value == 0) rapidrectopt.value = 1;
}

void pathsettingsform::setiavoid() {
    if (chkHoleAvoid.value != 0) {
        pth.holeavoid = rapidstropt.value != 0 ? 2 : 1;
    } else {
        pth.holeavoid = 0;
        enableavoid();
    }
}

void pathsettingsform::initcutshort() {
    // The distance is shown as a plain number without conversion to inches, and it is remembered
    // under the bare name. readform therefore reads it with number and not with readlengthbox.
    chkcutshort.value = pth.cutshort != 0;
    enablebox(cutshort, pth.cutshort != 0);
    cutshort.text = plain(pth.cutshortdistance);
    shown_[cutshort.name] = {cutshort.text, pth.cutshortdistance};
}

void pathsettingsform::setcutshort() {
    pth.cutshort = chkcutshort.value != 0;
    enablebox(cutshort, pth.cutshort != 0);
}

void pathsettingsform::txkerf_LostFocus() {
    // A changed kerf can change the opportunity sizes, so setopportunitysize runs on the stored
    // value before the boxes are filled again. Text typed into those three boxes but not yet
    // stored is replaced by this. A kerf of practically zero leaves the sizes as they are.
    readlengthbox(txkerf, pth.kerfwidth);
    if (pth.kerfwidth > core.tolerance) {
        setopportunitysize();
        setoppboxes();
    }
}

void pathsettingsform::txkerf_KeyDown(int key) {
    if (key == 13) txkerf_LostFocus();
}

void pathsettingsform::setoppboxes() {
    showlength(txtoppheight, pth.oppheight);
    showlength(txtoppwidth, pth.oppwidth);
    showlength(txtopplength, pth.opplength);
}

void pathsettingsform::optsinglekerf_Click() {
    optsinglekerf.value = 1;
    optbothkerf.value = 0;
    // A dual cut uses the left and the right kerf, so it is cleared and locked as soon as a single
    // kerf is chosen. optbothkerf_Click opens it again but does not switch it back on.
    chkdualcut.value = 0;
    chkdualcut.enabled = false;
}

void pathsettingsform::optbothkerf_Click() {
    optbothkerf.value = 1;
    optsinglekerf.value = 0;
    chkdualcut.enabled = true;
}

// ---------------------------------------------------------------- bridges

void pathsettingsform::setbridgeparms() {
    // The order matches the boxes Txtjoint[0] to Txtjoint[4], and getbridgeparms reads them back
    // in the same order.
    const float values[5] = {settings.bridgewidth, pth.bridgeentry, pth.tabheight, pth.tabspacing, pth.routerdepth};
    for (int k = 0; k < 5; ++k) showlength(Txtjoint[static_cast<std::size_t>(k)], values[k]);
    showlength(Txtjoint[5], static_cast<float>(pth.flareradius));
    // showlength takes a float, so the value it remembers for the flare radius has lost digits.
    // Putting the double in its place lets an untouched box return the exact radius. The key is
    // the box name followed by its index 5.
    shown_["Txtjoint5"].second = pth.flareradius;
    // Types run from 1 to 6 with 0 for none. Anything else becomes 1, so the conversion to a list
    // row below stays inside the list.
    if (pth.bridgetype > 6 || pth.bridgetype < 0) pth.bridgetype = 1;
    Bridgelist.listindex = pth.bridgetype >= 1 ? pth.bridgetype - 1 : -1;
    bridgehighlight();
}

void pathsettingsform::getbridgeparms() {
    // The reverse of the filling: row 0 is type 1, and no selection is type 0. The bridge width
    // goes to settings, the other values to pth.
    pth.bridgetype = static_cast<int16_t>(Bridgelist.listindex >= 0 && Bridgelist.listindex < 6 ? Bridgelist.listindex + 1 : 0);
    bridgehighlight();
    readlengthbox(Txtjoint[0], settings.bridgewidth);
    readlengthbox(Txtjoint[1], pth.bridgeentry);
    readlengthbox(Txtjoint[2], pth.tabheight);
    readlengthbox(Txtjoint[3], pth.tabspacing);
    readlengthbox(Txtjoint[4], pth.routerdepth);
    readlengthbox(Txtjoint[5], pth.flareradius);
}

void pathsettingsform::bridgehighlight() {
    const int16_t t = pth.bridgetype;
    // The entry length is open for types 4 and 6, the two tabs with an entry.
    enablebox(Txtjoint[1], t == 4 || t == 6);
    // Tab height, tab spacing and router depth need both a single tab, type 5 or 6, and a control
    // that isrouter accepts. For any other combination the boxes are greyed but keep their values.
    const bool router = (t == 5 || t == 6) && isrouter(settings.currentcontrol);
    for (int k : {2, 3, 4}) enablebox(Txtjoint[static_cast<std::size_t>(k)], router);
    bridgeborder();
}

void pathsettingsform::bridgeborder() {
    // At most one picture gets a border, the one whose number is one below the type; with type 0
    // none has it.
    for (int k = 0; k < 6; ++k) bridgepicture[static_cast<std::size_t>(k)].borderstyle = pth.bridgetype == k + 1 ? 1 : 0;
    enablebox(Txtjoint[1], pth.bridgetype == 4 || pth.bridgetype == 6);
}

void pathsettingsform::selectbridgetype() {
    // Brings list, boxes and picture border in line with pth.bridgetype, so the register has to be
    // set first. The flare radius can be edited for type 1 alone.
    Bridgelist.listindex = pth.bridgetype >= 1 && pth.bridgetype <= 6 ? pth.bridgetype - 1 : -1;
    bridgehighlight();
    enablebox(Txtjoint[5], pth.bridgetype == 1);
}

void pathsettingsform::bridgepicture_Click(int type) {
    // The enabled flag is tested here so that a picture locked by Form_Activate can not change the
    // type. The range test comes first because type - 1 is used as an index.
    if (type < 1 || type > 6 || !bridgepicture[static_cast<std::size_t>(type - 1)].enabled) return;
    pth.bridgetype = static_cast<int16_t>(type);
    selectbridgetype();
}

// ---------------------------------------------------------------- opening

pathsettingsform& pathsettingsdialog() {
    // One dialog object is kept in pth and made on first use. load returns at once for a form that
    // is already loaded, so calling this repeatedly is cheap. The reference holds until setplist
    // drops the form after a cancelled dialog.
    if (!pth.pathsettingsdialog) pth.pathsettingsdialog = std::make_shared<pathsettingsform>();
    pathsettingsform& f = *pth.pathsettingsdialog;
    f.load();
    return f;
}

namespace {

// Every path parameter the dialog can write, as it stood when the dialog opened.
struct heldsettings {
    // One entry for each value of the three record tables, as raw bytes, since the values have
    // different types. The fields copied into held one by one are kept apart from them.
    std::vector<std::string> bits;
    pathsstate held;
    float bridgewidth = 0;
    float kerf = 0;

    // Walks the tables in a fixed order and stores the bytes behind each pointer. The copy carries
    // no types or names, so it relies on values that can be copied byte by byte. A new parameter
    // that the dialog writes must be in one of the tables or in the list below, otherwise Cancel
    // does not undo it.
    void take() {
        bits.clear();
        for (const auto* rec : {&mainrecordvalues(), &leadrecordvalues(), &bridgerecordvalues()})
            for (const pathvalue& v : *rec)
                std::visit([&](auto* p) { bits.emplace_back(reinterpret_cast<const char*>(p), sizeof *p); }, v);
        held.selectedprocesses = pth.selectedprocesses;
        held.selectedcount = pth.selectedcount;
        held.processkerf = pth.processkerf;
        held.processside = pth.processside;
        held.pathdescription = pth.pathdescription;
        held.intentryon = pth.intentryon;
        held.sweepcode = pth.sweepcode;
        held.bridgenest = pth.bridgenest;
        bridgewidth = settings.bridgewidth;
        kerf = core.DWG1.kerf;
    }
    void putback() const {
        // i counts through the saved values while the tables are walked in the same order as in
        // take. Entry and bytes are matched by position alone, so the two loops must name the
        // tables in the same sequence and take must have run before.
        std::size_t i = 0;
        for (const auto* rec : {&mainrecordvalues(), &leadrecordvalues(), &bridgerecordvalues()})
            for (const pathvalue& v : *rec) {
                const std::string& b = bits[i++];
                std::visit([&](auto* p) { std::memcpy(p, b.data(), sizeof *p); }, v);
            }
        pth.selectedprocesses = held.selectedprocesses;
        pth.selectedcount = held.selectedcount;
        pth.processkerf = held.processkerf;
        pth.processside = held.processside;
        pth.pathdescription = held.pathdescription;
        pth.intentryon = held.intentryon;
        pth.sweepcode = held.sweepcode;
        pth.bridgenest = held.bridgenest;
        settings.bridgewidth = bridgewidth;
        core.DWG1.kerf = kerf;
    }
};

}  // namespace

// Opens the dialog and waits for the answer. core.statusflag is 1 when there are no processes to
// choose from and 0 after the dialog was shown; core.cancelflag is 1 when the operator rejected
// it. After a rejection the saved parameters are put back.
void setplist() {
    if (nc.processcount <= 0) {
        core.qntext = msg(56, 145, "No operations defined");
        pathsettingsdialog().qn();
        core.statusflag = 1;
        return;
    }
    // A choice the operator rejects is not kept, whatever the controls wrote at once.
    heldsettings opening;
    // Taken before the form is fetched, because load already writes to pth, for example a bridge
    // type or the router depth, and setupform corrects values that are out of range. A later copy
    // would hold those changes and Cancel would not remove them.
    opening.take();
    pathsettingsform& f = pathsettingsdialog();
    const bool nesting = core.nestmode != 0 && core.cadmode == 0;
    // Set ahead of setupform so that the locked outline list shows Nest Plate.
    if (nesting) pth.outlinemode = 1;
    f.setupform();
    f.listselproc.enabled = true;
    if (settings.commoncutnest != 0) pth.cornerentry = 1;
    // Follows setupform and load; selecttab ignores the request if that tab is disabled.
    if (pth.pathsettingstab != 0) f.selecttab(pth.pathsettingstab);
    // Runs after setupform because the lock on the bridge type depends on pth.bridgetype, which
    // setupform may have corrected.
    f.Form_Activate();
    f.cancelled = false;
    // A flag left over from an earlier command would make cmdAccept_Click skip readform, and the
    // operator's choices would be lost.
    core.cancelflag = 0;
    ui().showmodal(f);
    core.statusflag = 0;
    f.visible = false;
    if (f.cancelled) {
        core.cancelflag = 1;
        // Covers the parameters that handlers wrote during the dialog as well as those changed
        // while it was filled.
        opening.putback();
        // f refers to the object released here, so it must not be used after this line.
        pth.pathsettingsdialog.reset();  // made anew, so its Load event runs again
    } else {
        core.cancelflag = 0;
    }
}

}  // namespace cnc
