// The weld preparation dialog: its make-up, creation and activation, its events, the input
// step that reads and checks its boxes, and the joint sketch.
#include "bevel/weldform.h"

#include <algorithm>
#include <cmath>

#include "bevel/bevelstate.h"
#include "config/configstate.h"
#include "config/feeds.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/numbers.h"
#include "paths/pathsstate.h"
#include "platform/canvas.h"
#include "platform/controlevents.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Runs the dialog in which a weld joint is described, from its controls to its sketches. The
// constructor places the controls, create adds translated texts and picture events once, and
// Form_Activate copies the stored joint into the boxes while Loading holds back the handlers.
// Later edits go from a change handler through redraw to ShowBev. The boxes are turned back into
// fields by readboxes, which also decides whether Ok can be pressed, and sketch draws from the
// computed points. The handlers work on the one shared form in bevel, and number conversions pass
// through core.realreg and core.strreg.
frmPBform& form() { return bevel.frmPB; }

// A box written from code raises its change event only when its text changes.
void put(TextControl& box, const std::string& text) {
    // The comparison also ends loops between boxes that write each other: once the text has
    // settled, no further event follows.
    if (box.text != text) box.settext(text);
}

// A decimal as people read it: "90", "0.5", "-2.25".
std::string plain(double v) {
    std::string s = numtext(static_cast<float>(v));
    // Supplies the zero before a bare point: ".5" becomes "0.5" and "-.25" becomes "-0.25".
    if (!s.empty() && s[0] == '.') s.insert(0, 1, '0');
    if (s.size() > 1 && s[0] == '-' && s[1] == '.') s.insert(1, 1, '0');
    return s;
}

// A length in the display units, as unitstostr writes it.
std::string lengthtext(double mm) {
    // unitstostr works on the shared registers. The number register is restored, but core.strreg
    // keeps the new text.
    const double kept = core.realreg;
    core.realreg = static_cast<float>(mm);
    unitstostr();
    core.realreg = kept;
    return core.strreg;
}

// Whether a text reads as a number: empty (read as 0), or a signed decimal with an optional
// exponent between blanks. A length in inch units may also be feet, inches and a fraction.
bool readsasnumber(const std::string& text, bool length) {
    std::size_t i = 0, n = text.size();
    while (i < n && text[i] == ' ') ++i;
    while (n > i && text[n - 1] == ' ') --n;
    // An empty or blank box passes here; whether 0 is acceptable is left to the range check of the
    // caller.
    if (i == n) return true;
    if (length && settings.inchinput != 0) {
        // Inch entries are tested by their characters and not by their order, with at least one
        // digit required. 5' 3 1/2" passes, a lone ' does not.
        bool digit = false;
        for (std::size_t k = i; k < n; ++k) {
            const char ch = text[k];
            if (ch >= '0' && ch <= '9') digit = true;
            else if (ch != ' ' && ch != '.' && ch != '/' && ch != '\'' && ch != '"' && ch != '-' && ch != '+') return false;
        }
        return digit;
    }
    if (text[i] == '+' || text[i] == '-') ++i;
    bool digits = false;
    while (i < n && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
    }
    // At least one digit is needed on either side of the point, so "5." and ".5" pass while "."
    // and "-" fail.
    if (!digits) return false;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        bool exp = false;
        while (i < n && text[i] >= '0' && text[i] <= '9') ++i, exp = true;
        // An exponent mark without digits is refused: "1e3" passes, "1e" and "1e+" do not.
        if (!exp) return false;
    }
    // Anything left over makes the text invalid, such as the unit in "12 mm" or the second number
    // in "1 2".
    return i == n;
}

double readlen(const std::string& text) {
    // readlength takes its text from core.strreg and leaves the result in core.realreg. Both are
    // put back, so reading a box does not disturb a caller using the registers.
    const double kept = core.realreg;
    const std::string keptstr = core.strreg;
    core.strreg = text;
    readlength();
    const double v = core.realreg;
    core.realreg = kept;
    core.strreg = keptstr;
    return v;
}

void mark(WeldText& box, bool good) { box.backcolour = good ? weldboxnormal : weldboxyellow; }

// The drawing surface a picture box has now: its own, or the one its front end lent it.
Canvas* surfaceof(Control& box) {
    // For a plain control the event record holds the address of a surface pointer, so a surface
    // lent later is found as well. The result can be null and callers must test it.
    if (auto* own = dynamic_cast<WeldPicture*>(&box)) return own->surface;
    const ControlEvents* ev = findcontrolevents(box);
    return ev && ev->surface ? *ev->surface : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- make-up

frmPBform::frmPBform() {
    formname = "frmPB";
    borderstyle = 3;
    width = 9300;
    height = 6900;
    // The form gets its controls with built-in English texts here, so it is usable before create
    // replaces them from the message table.
    makecontrols();
}

// The handlers capture at most an index and look up form() when they fire. Building the shared
// form therefore does not touch it before it is complete, but a second instance would send its
// events to the shared one.
void frmPBform::makecontrols() {
    // A null container puts a control on the form itself instead of on a tab page. Positions are
    // in twips within the container.
    auto at = [](Control& c, const char* name, const char* container, double l, double tp, double w, double h) {
        c.name = name;
        c.container = container ? container : "";
        c.place(l, tp, w, h);
    };
    auto label = [&](LabelControl& c, const char* name, const char* container, double l, double tp, double w, const char* text) {
        at(c, name, container, l, tp, w, 255);
        c.kind = ControlKind::Label;
        c.caption = text;
    };
    auto box = [&](WeldText& c, const char* name, const char* container, double l, double tp, double w = 800) {
        at(c, name, container, l, tp, w, 315);
    };
    static const char* const pages[3] = {"page0", "page1", "page2"};
    for (int i = 0; i < 3; ++i) {
        // The tabs are three buttons above three frames that lie at the same place, with one frame
        // visible at a time.
        ButtonControl& hd = SSTab1[static_cast<std::size_t>(i)];
        at(hd, "SSTab1", nullptr, 60 + i * 1500, 60, 1440, 345);
        hd.index = i;
        hd.onclick = [i] { form().SSTab1_Click(i); };
        LabelControl& pg = page[static_cast<std::size_t>(i)];
        at(pg, pages[i], nullptr, 60, 420, 9180, 5700);
        pg.kind = ControlKind::Frame;
        pg.visible = i == 0;
    }
    SSTab1[0].caption = "Joint";
    SSTab1[1].caption = "Verification";
    SSTab1[2].caption = "Height";

    // Joint: the boxes beside the features of the sketched joint.
    at(picJoint, "picJoint", "page0", 120, 600, 4300, 4400);
    picJoint.kind = ControlKind::Picture;
    label(lblTop, "lblTop", "page0", 240, 300, 1800, "Top Surface");
    label(lblD, "lblD", "page0", 240, 900, 300, "D");
    box(txtDA, "txtDA", "page0", 540, 860);
    label(lblA3, "lblA3", "page0", 2400, 900, 400, "A3");
    box(txtUGA, "txtUGA", "page0", 2800, 860);
    label(lblA1, "lblA1", "page0", 2400, 3300, 400, "A1");
    box(txtLGA, "txtLGA", "page0", 2800, 3260);
    label(lblG, "lblG", "page0", 2400, 4500, 400, "G");
    box(txtG, "txtG", "page0", 2800, 4460);
    label(lblRootFace, "lblRootFace", "page0", 2400, 2400, 2100, "Weld Root Face (Land)");
    label(lblSupport, "lblSupport", "page0", 240, 5100, 2400, "Supporting Element Face");
    label(lblRootDepth, "lblRootDepth", "page0", 5400, 300, 1500, "(Root Depth)");
    // These two options decide whether the root depths are typed as lengths or as percentages; the
    // other set of boxes is then filled by readboxes.
    at(optD[0], "optD", "page0", 5400, 600, 1500, 300);
    optD[0].index = 0;
    optD[0].caption = " Dimension";
    at(optD[1], "optD", "page0", 7200, 600, 1200, 300);
    optD[1].index = 1;
    optD[1].caption = "%T";
    label(lblR3, "lblR3", "page0", 4500, 1500, 900, "R3 = Z3");
    box(txtZU, "txtZU", "page0", 5400, 1460);
    box(txtPU, "txtPU", "page0", 7200, 1460, 700);
    label(lblZ2, "lblZ2", "page0", 4500, 2700, 900, "Z2");
    box(txtZL, "txtZL", "page0", 5400, 2660);
    box(txtPL, "txtPL", "page0", 7200, 2660, 700);
    label(lblR1lbl, "lblR1", "page0", 4500, 3300, 900, "R1");
    box(txtR1, "txtR1", "page0", 5400, 3260);
    label(lblZ1, "lblZ1", "page0", 4500, 3900, 900, "Z1");
    box(txtTH, "txtTH", "page0", 5400, 3860);
    // The thickness is shown for reference and cannot be typed. Its percentage box is fixed at
    // 100, since the other depths are given relative to it.
    txtTH.enabled = false;
    box(Text3, "Text3", "page0", 7200, 3860, 700);
    Text3.enabled = false;
    Text3.text = "100";
    for (int i = 0; i < 3; ++i) {
        label(lblPT[static_cast<std::size_t>(i)], "lblPT", "page0", 8000, 1500 + i * 1200.0, 400, "%T");
        lblPT[static_cast<std::size_t>(i)].index = i;
    }

    // Verification: the picture, the faces to cut and the legends.
    at(picB, "picB", "page1", 120, 300, 5700, 4800);
    picB.kind = ControlKind::Picture;
    label(lblOpt, "lblOpt", "page1", 6000, 300, 3000, "Options are :");
    static const char* const faces[3] = {"Lower Groove", "Root Face", "Upper Groove"};
    // The index is also the bit number in ImpOpt: 0 gives 1, 1 gives 2 and 2 gives 4. The rows
    // count upwards, index 2 at 700 and index 0 at 1500, so the list reads from top to bottom like
    // the plate.
    for (int i = 0; i < 3; ++i) {
        CheckControl& k = chkOpt[static_cast<std::size_t>(i)];
        at(k, "chkOpt", "page1", 6000, 1500 - i * 400.0, 2100, 300);
        k.index = i;
        k.caption = faces[i];
        k.onchange = [i] { form().chkOpt_Click(i); };
    }
    label(lblSeq, "lblSeq", "page1", 8100, 1100, 1000, "(Sequence)");
    at(shGrind, "shGrind", "page1", 6000, 2100, 300, 200);
    shGrind.backcolour = 12;
    label(lblGrind, "lblGrind", "page1", 6400, 2080, 2400, "Grinding Required");
    at(shSpec, "shSpec", "page1", 6000, 2500, 300, 200);
    shSpec.backcolour = 8;
    label(lblSpec, "lblSpec", "page1", 6400, 2480, 2400, "Specified Joint");
    at(Shape1, "Shape1", "page1", 6000, 2900, 300, 200);
    Shape1.backcolour = 14;
    label(lblPlanEdge, "lblPlanEdge", "page1", 6400, 2880, 2400, "Plan Dimension Edge");
    at(lnMargin, "lnMargin", "page1", 6000, 3380, 300, 15);
    label(lblMargin, "lblMargin", "page1", 6400, 3280, 2400, "Nesting / Edge Margin");
    label(lblDrag, "lblDrag", "page1", 6000, 3800, 2400, "(Drag to measure)");
    label(lblDist, "lblDist", "page1", 6000, 4200, 1200, "lblDist");
    // The three measuring controls stay hidden except during a drag in the picture.
    lblDist.visible = false;
    at(lnDist, "lnDist", "page1", 6000, 4500, 900, 15);
    lnDist.visible = false;
    at(shDist, "shDist", "page1", 7000, 4450, 120, 120);
    shDist.visible = false;
    label(lblX, "lblX", "page1", 120, 5200, 900, "");
    label(lblZ, "lblZ", "page1", 1200, 5200, 900, "");

    // Height: where in the thickness the plan contour lies.
    at(picHeight, "picHeight", "page2", 3000, 300, 6000, 3400);
    picHeight.kind = ControlKind::Picture;
    static const char* const levels[8] = {"Max. Top/Bot", "Top",    "Upper Root",   "Mid Thickness",
                                    "Lower Root",   "Bottom", "Min. Top/Bot", "Constant Depth Z = "};
    // The index of an option is the value stored in nZopt, so the order of this list cannot change
    // without changing what saved values mean.
    for (int i = 0; i < 8; ++i) {
        OptionControl& o = optZ[static_cast<std::size_t>(i)];
        at(o, "optZ", "page2", 240, 300 + i * 500.0, 2700, 300);
        o.index = i;
        o.caption = levels[i];
        o.onchange = [i] { form().optZ_Click(i); };
        LabelControl& g = lnZ[static_cast<std::size_t>(i)];
        at(g, "lnZ", "page2", 3100, 450 + i * 500.0, 3000, 15);
        g.index = i;
    }
    box(txtZ, "txtZ", "page2", 3000, 3760);
    label(lblHeightNote, "lblHeightNote", "page2", 240, 4500, 8600,
          "Plan Dimensions to the Supporting Element Face are located at ...");

    // These buttons belong to the form itself, so they stay in view whichever page is shown.
    at(cmdHelp, "cmdHelp", nullptr, 60, 6300, 1200, 420);
    cmdHelp.caption = "&Help";
    at(cmdCancel, "cmdCancel", nullptr, 6540, 6300, 1200, 420);
    cmdCancel.caption = "&Cancel";
    at(cmdOk, "cmdOk", nullptr, 7860, 6300, 1200, 420);
    cmdOk.caption = "&Ok";

    for (std::size_t i = 0; i < 2; ++i) optD[i].onchange = [i] { form().optD_Click(static_cast<int>(i)); };
    txtDA.onchange = [] { form().txtDA_Change(); };
    txtG.onchange = [] { form().txtG_Change(); };
    txtLGA.onchange = [] { form().txtLGA_Change(); };
    txtUGA.onchange = [] { form().txtUGA_Change(); };
    txtTH.onchange = [] { form().txtTH_Change(); };
    txtZ.onchange = [] { form().txtZ_Change(); };
    txtZU.onchange = [] { form().txtZU_Change(); };
    txtZL.onchange = [] { form().txtZL_Change(); };
    txtPU.onchange = [] { form().txtPU_Change(); };
    txtPL.onchange = [] { form().txtPL_Change(); };
    txtR1.onchange = [] { form().txtR1_Change(); };
    cmdOk.onclick = [] { form().cmdOk_Click(); };
    cmdCancel.onclick = [] { form().cmdCancel_Click(); };
    cmdHelp.onclick = [] { form().cmdHelp_Click(); };
    picB.onmousedown = [](int button, int, double x, double y) { form().picB_MouseDown(button, x, y); };
    picB.onmousemove = [](int button, int, double x, double y) { form().picB_MouseMove(button, x, y); };
}

// Tabs and pages come before the controls they contain, and the joint and height pictures before
// the labels, boxes and guide lines that lie over them. A control added to the form has to be
// added here too.
std::vector<Control*> frmPBform::controls() {
    std::vector<Control*> all;
    for (auto& c : SSTab1) all.push_back(&c);
    for (auto& c : page) all.push_back(&c);
    all.push_back(&picJoint);
    all.push_back(&picHeight);
    for (Control* c : std::initializer_list<Control*>{&lblTop, &lblD, &txtDA, &lblA3, &txtUGA, &lblA1, &txtLGA, &lblG, &txtG,
                                                      &lblRootFace, &lblSupport, &lblRootDepth, &optD[0], &optD[1], &lblR3,
                                                      &txtZU, &txtPU, &lblZ2, &txtZL, &txtPL, &lblR1lbl, &txtR1, &lblZ1, &txtTH,
                                                      &Text3})
        all.push_back(c);
    for (auto& c : lblPT) all.push_back(&c);
    all.push_back(&picB);
    all.push_back(&lblOpt);
    for (auto& c : chkOpt) all.push_back(&c);
    for (Control* c : std::initializer_list<Control*>{&lblSeq, &shGrind, &lblGrind, &shSpec, &lblSpec, &Shape1, &lblPlanEdge,
                                                      &lnMargin, &lblMargin, &lblDrag, &lblDist, &lnDist, &shDist, &lblX, &lblZ})
        all.push_back(c);
    for (std::size_t i = 0; i < 8; ++i) {
        all.push_back(&optZ[i]);
        all.push_back(&lnZ[i]);
    }
    for (Control* c : std::initializer_list<Control*>{&txtZ, &lblHeightNote, &cmdHelp, &cmdCancel, &cmdOk}) all.push_back(c);
    return all;
}

// ---------------------------------------------------------------- creation and activation

void frmPBform::create() {
    // Both initbevelform and load call this, so the guard keeps a second call from setting Loading
    // again and refilling the boxes.
    if (created) return;
    created = true;
    caption = msg(173, 1, "Weld Preparation - Beveling Definition");
    SSTab1[0].caption = msg(173, 2, "Joint");
    SSTab1[1].caption = msg(173, 3, "Verification");
    SSTab1[2].caption = msg(27, 11, "Height");
    // Message table keys in the order of the option indexes; the texts in levels are the fallbacks
    // for the same positions.
    static const int16_t levelkey[8][2] = {{173, 9}, {56, 158}, {173, 8}, {173, 7}, {173, 6}, {56, 159}, {173, 5}, {173, 4}};
    static const char* const levels[8] = {"Max. Top/Bot", "Top",    "Upper Root",   "Mid Thickness",
                                    "Lower Root",   "Bottom", "Min. Top/Bot", "Constant Depth Z = "};
    const std::string special = msg(173, 38, "Special Case for non-beveling machines - please see Help documentation.");
    for (std::size_t i = 0; i < 8; ++i) {
        optZ[i].caption = msg(levelkey[i][0], levelkey[i][1], levels[i]);
        // The largest-of-both and mid-thickness levels get no warning. The Top option has its text
        // replaced just below by a longer one.
        optZ[i].tooltip = i == 0 || i == 3 ? std::string() : special;
    }
    optZ[1].tooltip = special + msg(173, 39, " (May also be required for some older model beveling machines.)");
    chkOpt[0].caption = msg(173, 10, "Lower Groove");
    chkOpt[1].caption = msg(173, 11, "Root Face");
    chkOpt[2].caption = msg(173, 12, "Upper Groove");
    optD[0].caption = msg(173, 13, " Dimension");
    lblTop.caption = msg(173, 14, "Top Surface");
    lblRootDepth.caption = msg(173, 15, "(Root Depth)");
    lblRootFace.caption = msg(173, 16, "Weld Root Face (Land)");
    lblSupport.caption = msg(173, 17, "Supporting Element Face");
    lblHeightNote.caption = msg(173, 18, "Plan Dimensions to the Supporting Element Face are located at ...");
    lblGrind.caption = msg(173, 19, "Grinding Required");
    lblSpec.caption = msg(173, 20, "Specified Joint");
    lblDrag.caption = msg(173, 21, "(Drag to measure)");
    lblDist.caption = msg(173, 22, "lblDist");
    lblPlanEdge.caption = msg(173, 23, "Plan Dimension Edge");
    lblMargin.caption = msg(173, 24, "Nesting / Edge Margin");
    lblOpt.caption = msg(173, 25, "Options are :");
    lblSeq.caption = msg(173, 26, "(Sequence)");
    cmdHelp.caption = msg(56, 141, "&Help");
    cmdCancel.caption = msg(173, 27, "&Cancel");
    cmdOk.caption = msg(173, 28, "&Ok");
    txtG.tooltip = msg(173, 35, "Weld Root Gap");
    // The 60 in these two tips is part of the text, unlike the dihedral tip, which is built from
    // DAmin and DAmax. A change of GAmax needs the message changed as well.
    txtLGA.tooltip = msg(173, 36, "0 <= Lower Groove Included Angle <= 60");
    txtUGA.tooltip = msg(173, 37, "0 <= Upper Groove Included Angle <= 60");

    // Loading must be set before the options are touched and stays set until Form_Activate has
    // filled the boxes.
    Loading = 1;
    helpfile = core.homedir + "BEVHELP.HLP";
    DAmin = 15, DAmax = 165, GAmin = 0, GAmax = 60;
    txtDA.tooltip = plain(DAmin) + msg(173, 34, " <= Dihedral Angle(Upper) <= ") + plain(DAmax);
    selectoptD(0);
    // The two root levels are not offered, but they keep their indexes, so a stored nZopt of 2 or
    // 4 remains in range.
    for (std::size_t i : {std::size_t{2}, std::size_t{4}}) optZ[i].visible = lnZ[i].visible = false;

    // The events a picture and a typed box have beyond their change.
    ControlEvents& pic = controlevents(picB);
    // The address of the pointer is handed over, not its present value, so a surface supplied
    // later is seen here without another registration.
    pic.surface = &picB.surface;
    pic.ondoubleclick = [] { form().picB_DblClick(); };
    pic.onmouseup = [](int button, int, double x, double y) { form().picB_MouseUp(button, x, y); };
    // A front end that lends the surface after the first activation gets that sketch again.
    pic.onsurface = [] { form().redraw(); };
    ControlEvents& joint = controlevents(picJoint);
    joint.surface = &picJoint.surface;
    joint.onsurface = [] { form().drawjoint(); };
    ControlEvents& height = controlevents(picHeight);
    height.surface = &picHeight.surface;
    height.onsurface = [] { form().drawheight(); };
    ControlEvents& r1 = controlevents(txtR1);
    // Remembers that the user is in R1, which lets txtR1_Change tell typing from text written by
    // readboxes.
    r1.ongotfocus = [] { form().focus = &form().txtR1; };
    r1.onlostfocus = [] {
        if (form().focus == &form().txtR1) form().focus = nullptr;
    };
}

void frmPBform::load() {
    // Only the activation does work on a repeated load, and it refills the boxes just when Loading
    // is set.
    create();
    Form_Activate();
}

void frmPBform::Form_Activate() {
    // An angle of 0 means not yet set and would fail the check against DAmin, so a square edge is
    // assumed.
    if (d == 0) d = 90;
    if (!Loading) return;
    BevErr = 0;
    // The text is assigned directly, without a change event. A 25.4 mm plate shows as 1 in inch
    // units and as 25.4 otherwise.
    txtTH.text = plain(t / (settings.inchinput != 0 ? 25.4 : 1.0));
    txtZ.text = nZopt == 7 ? lengthtext(z) : std::string();
    // A stored level outside 0 to 7 falls back to 0, which also protects the array access in the
    // selection that follows.
    if (nZopt < 0 || nZopt > 7) nZopt = 0;
    selectoptZ(nZopt);
    // Loading protects ImpOpt during these three writes. Without it the first change would rebuild
    // the mask from boxes not yet filled, and a stored 7 could shrink to 4.
    chkOpt[2].setvalue((ImpOpt & 4) != 0 ? 1 : 0);
    chkOpt[1].setvalue((ImpOpt & 2) != 0 ? 1 : 0);
    chkOpt[0].setvalue((ImpOpt & 1) != 0 ? 1 : 0);
    if (MacType == 0) lblOpt.caption = msg(173, 29, "(Vertical cut only)");
    else if (MacType == 1) lblOpt.caption = msg(173, 30, "Select max.") + inttext(LimPass) + msg(173, 33, " cuts (passes) from");
    else lblOpt.caption = msg(173, 32, "Select from");
    txtG.settext(lengthtext(G));
    txtZL.settext(lengthtext(z2));
    txtZU.settext(lengthtext(z3));
    // R1 is the part of the thickness below Z2: with t = 20 and z2 = 12 it shows 8.
    txtR1.settext(lengthtext(t - z2));
    txtZ.settext(lengthtext(z));
    txtDA.settext(plain(d));
    txtLGA.settext(plain(a1));
    txtUGA.settext(plain(a3));
    // Cleared after the last box is filled and before the redraw, because ShowBev returns at once
    // while it is set.
    Loading = 0;
    // A joint that already has a groove opens on the Verification page, a plain edge on the first
    // one.
    if (a1 > core.tolerance || a3 > 0) selecttab(1);
    redraw();
}

// Returns true when the answer has closed the dialog. Ok is refused while its button is disabled,
// which readboxes does for a bad entry.
bool frmPBform::acceptanswer(const Answer& a) {
    switch (a.kind) {
    case Answer::Kind::Ok:
        if (!cmdOk.enabled) return false;
        cmdOk_Click();
        return true;
    case Answer::Kind::Cancel: cmdCancel_Click(); return true;
    case Answer::Kind::Event:
        if (a.event.kind == InputEvent::Kind::Close) return queryclose();
        return false;
    default: return false;
    }
}

bool frmPBform::queryclose() {
    // Closing the window counts as Cancel and is not refused.
    cmdCancel_Click();
    return true;
}

void frmPBform::selecttab(int i) {
    // An index outside the three pages changes nothing, so the present page stays visible.
    if (i < 0 || i > 2) return;
    tab = i;
    for (int k = 0; k < 3; ++k) {
        page[static_cast<std::size_t>(k)].visible = k == i;
        SSTab1[static_cast<std::size_t>(k)].underline = k == i;
    }
}

void frmPBform::selectoptZ(int i) {
    // The others are switched off directly before the chosen one is set through setvalue, so its
    // handler finds a single option on. An index outside 0 to 7 leaves none selected.
    for (int k = 0; k < 8; ++k)
        if (k != i) optZ[static_cast<std::size_t>(k)].value = 0;
    if (i >= 0 && i < 8) optZ[static_cast<std::size_t>(i)].setvalue(1);
}

void frmPBform::selectoptD(int i) {
    // The index must be 0 or 1, since 1 - i names the partner.
    optD[static_cast<std::size_t>(1 - i)].value = 0;
    optD[static_cast<std::size_t>(i)].setvalue(1);
}

void frmPBform::redraw() {
    // ShowBev takes this argument by reference, so a local variable is needed. A value of 0 is
    // also what makes sketch add the reference lines.
    int16_t noshow = 0;
    ShowBev(noshow, nullptr);
}

// ---------------------------------------------------------------- events

void frmPBform::SSTab1_Click(int i) {
    selecttab(i);
    redraw();
}

void frmPBform::chkOpt_Click(int) {
    if (Loading) return;
    // The mask is rebuilt from all three boxes, not just the one clicked: lower and upper groove
    // give 1 + 4 = 5. With MacType 0 it stays 0 whatever is ticked, which stands for a vertical
    // cut.
    if (MacType != 0)
        ImpOpt = static_cast<int16_t>((chkOpt[0].value != 0 ? 1 : 0) + (chkOpt[1].value != 0 ? 2 : 0) + (chkOpt[2].value != 0 ? 4 : 0));
    else
        ImpOpt = 0;
    redraw();
}

void frmPBform::optZ_Click(int i) {
    // An option being switched off reports a change too; it is ignored so that the chosen option
    // decides nZopt.
    if (optZ[static_cast<std::size_t>(i)].value == 0) return;
    for (int k = 0; k < 8; ++k)
        if (k != i) optZ[static_cast<std::size_t>(k)].value = 0;
    nZopt = static_cast<int16_t>(i);
    redraw();
}

void frmPBform::optD_Click(int i) {
    if (optD[static_cast<std::size_t>(i)].value == 0) return;
    optD[static_cast<std::size_t>(1 - i)].value = 0;
    const bool lengths = optD[0].value != 0;
    // Just one set of depth boxes accepts typing, and R1 goes with the lengths. The disabled set
    // shows the converted values.
    txtZU.enabled = txtZL.enabled = txtR1.enabled = lengths;
    txtPU.enabled = txtPL.enabled = !lengths;
}

void frmPBform::txtDA_Change() { redraw(); }
void frmPBform::txtG_Change() { redraw(); }
void frmPBform::txtLGA_Change() { redraw(); }
void frmPBform::txtUGA_Change() { redraw(); }
void frmPBform::txtTH_Change() { redraw(); }
void frmPBform::txtZ_Change() { redraw(); }

void frmPBform::txtZU_Change() {
    // In percentage mode readboxes writes this box itself, and reacting to that would start
    // another redraw from inside the first. The percentage handlers below use the opposite test
    // for the same reason.
    if (optD[1].value == 0) redraw();
}
void frmPBform::txtZL_Change() {
    if (optD[1].value == 0) redraw();
}
void frmPBform::txtPU_Change() {
    if (optD[0].value == 0) redraw();
}
void frmPBform::txtPL_Change() {
    if (optD[0].value == 0) redraw();
}

void frmPBform::txtR1_Change() {
    // readboxes writes R1 in both modes, so a change counts as input only in length mode and with
    // the focus in the box.
    if (optD[0].value == 0 || focus != &txtR1) return;
    // R1 has no field of its own; it is turned into Z2 and takes effect through that box. With t =
    // 20, typing 8 puts 12 into Z2.
    put(txtZL, lengthtext(t - readlen(txtR1.text)));
}

void frmPBform::cmdOk_Click() {
    // The form keeps two cancel marks, and both have to agree. core.cancelflag is left as it was,
    // while Cancel sets it to 1.
    Cancelled = 0;
    cancelled = false;
    visible = false;
}

void frmPBform::cmdCancel_Click() {
    Cancelled = 1;
    cancelled = true;
    core.cancelflag = 1;
    visible = false;
}

void frmPBform::cmdHelp_Click() {}

// ---------------------------------------------------------------- input step

bool frmPBform::readboxes(double& au, double& al, double& r3, double& r1) {
    bool all = true;
    // The box is marked before the result is combined, and reading goes on after a failure, so
    // each faulty box turns yellow in one run. The fields take the values read even when they are
    // bad.
    auto check = [&all](WeldText& box, bool good) {
        mark(box, good);
        all = all && good;
    };
    // 1. Gap and angles.
    bool ok = readsasnumber(txtG.text, true);
    G = static_cast<float>(readlen(txtG.text));
    check(txtG, ok && G >= 0);
    // Gaps below a tenth of a millimetre are treated as none. The same limit is applied to the
    // angles and depths below.
    if (ok && G >= 0 && G < 0.1f) G = 0;
    ok = readsasnumber(txtDA.text, false);
    // The dihedral angle is read before the groove angles because both are checked against it.
    d = static_cast<float>(val(txtDA.text));
    check(txtDA, ok && d >= DAmin && d <= DAmax);
    ok = readsasnumber(txtUGA.text, false);
    a3 = A3r = static_cast<float>(val(txtUGA.text));
    // At least 5 degrees must remain between the upper groove and the plate surface: d = 60 with
    // a3 = 56 leaves 4 and is marked. The limit of 175 for the lower groove keeps the same margin
    // on the other side.
    ok = ok && a3 >= GAmin && a3 <= GAmax && d - a3 >= 5;
    check(txtUGA, ok);
    if (ok && a3 < 0.1f) a3 = A3r = 0;
    ok = readsasnumber(txtLGA.text, false);
    a1 = A1r = static_cast<float>(val(txtLGA.text));
    ok = ok && a1 >= GAmin && a1 <= GAmax && d + a1 <= 175;
    check(txtLGA, ok);
    if (ok && a1 < 0.1f) a1 = A1r = 0;
    A2r = 0;

    // 2. Thickness and constant depth.
    ok = readsasnumber(txtTH.text, true);
    // The thickness has to be known before the depths, which are limited by it and converted with
    // it.
    t = static_cast<float>(readlen(txtTH.text));
    check(txtTH, ok && t >= Tmin && t <= Tmax);
    ok = readsasnumber(txtZ.text, true);
    z = static_cast<float>(readlen(txtZ.text));
    ok = ok && z >= 0 && z <= t;
    check(txtZ, ok);
    if (ok && z < 0.1f) z = 0;
    else if (ok && z > t - 0.1f) z = t;

    // 3, 4. Root depths, as lengths or as percentages of the thickness.
    float depth3 = 0, depth2 = 0;
    if (optD[0].value != 0) {
        ok = readsasnumber(txtZU.text, true);
        depth3 = static_cast<float>(readlen(txtZU.text));
        // Cleared first, so a length that fails leaves no old percentage beside it.
        put(txtPU, std::string());
        ok = ok && depth3 >= 0 && depth3 <= t;
        mark(txtZU, ok);
        mark(txtPU, ok);
        all = all && ok;
        // A depth of 5 in a 20 mm plate shows 25. A thickness of 0 is kept out of the division.
        if (ok && t > 0) put(txtPU, inttext(cint32(static_cast<double>(depth3) * 100 / t)));
        ok = readsasnumber(txtZL.text, true);
        depth2 = static_cast<float>(readlen(txtZL.text));
        put(txtPL, std::string());
        put(txtR1, lengthtext(t - depth2));
        ok = ok && depth2 >= 0 && depth2 <= t;
        mark(txtZL, ok);
        mark(txtPL, ok);
        mark(txtR1, ok);
        all = all && ok;
        if (ok && t > 0) {
            const int32_t pc = cint32(static_cast<double>(depth2) * 100 / t);
            // The blank in front of a value that is not negative does no harm when the box is read
            // again, because readsasnumber skips outer blanks.
            put(txtPL, (pc >= 0 ? " " : "") + inttext(pc));
        }
    } else {
        ok = readsasnumber(txtPU.text, false);
        // The entry is turned into a fraction, so 0 to 100 percent is checked as 0 to 1.
        const float f3 = static_cast<float>(val(txtPU.text) / 100);
        put(txtZU, std::string());
        ok = ok && f3 >= 0 && f3 <= 1;
        mark(txtPU, ok);
        mark(txtZU, ok);
        all = all && ok;
        if (ok) {
            // The depth passes through an integer and is therefore in whole millimetres: 25
            // percent of 20 gives 5. For a bad entry it stays 0 and the length box stays empty.
            depth3 = static_cast<float>(fix32(static_cast<double>(f3) * t));
            put(txtZU, lengthtext(depth3));
        }
        ok = readsasnumber(txtPL.text, false);
        const float f1 = static_cast<float>(val(txtPL.text) / 100);
        put(txtZL, std::string());
        put(txtR1, std::string());
        ok = ok && f1 >= 0 && f1 <= 1;
        mark(txtPL, ok);
        mark(txtZL, ok);
        mark(txtR1, ok);
        all = all && ok;
        if (ok) {
            depth2 = static_cast<float>(cint32(static_cast<double>(f1) * t));
            put(txtZL, lengthtext(depth2));
            put(txtR1, lengthtext(t - depth2));
        }
    }

    // 5. The depths as read, and the working depths.
    z3 = depth3, z2 = depth2;
    // The caller gets cleaned working values, while z3, z2, a3 and a1 keep what the boxes say. A
    // groove without depth loses its working angle but not the typed one.
    au = a3, al = a1;
    r3 = z3, r1 = z2;
    if (r3 < 0.1) r3 = 0, A3r = 0, au = 0;
    else if (r3 > t - 0.1) r3 = t;
    if (r1 < 0.1) r1 = 0;
    else if (r1 > t - 0.1) r1 = t, A1r = 0, al = 0;

    // 6. The root face cannot have a negative height.
    if (r1 < r3 && a1 > 0.1f && a3 > 0.1f) {
        // With both grooves present, an upper depth of 12 and a lower start at 8 would give a root
        // face of -4. This comes after the single checks so that their good marks are overwritten.
        for (WeldText* b : {&txtPU, &txtZU, &txtPL, &txtZL}) mark(*b, false);
        all = false;
    }

    // 7.
    cmdOk.enabled = all;
    // The picture is emptied for bad input as well, so an outdated sketch does not stay beside
    // yellow boxes.
    if (Canvas* cv = picB.surface) {
        cv->setbackcolour(0xFFFFFF);
        cv->clear();
    }
    return all;
}

// ---------------------------------------------------------------- sketch

void frmPBform::sketch(int16_t NoShow, Control& box) {
    // The points drawn are fields that must be computed before the call. Here z runs from 0 at the
    // top surface down to t, and x grows into the plate towards Xright.
    Canvas* cv = surfaceof(box);
    if (!cv || cv->width() <= 0 || cv->height() <= 0) return;
    // A box without a size takes it from its surface at 15 twips to the pixel.
    const double w = box.width > 0 ? box.width : cv->width() * 15.0, hgt = box.height > 0 ? box.height : cv->height() * 15.0;
    double left = std::min({Ftop.x, Fbot.x, T3.x, B1.x, P3.x, P1.x, M.x, static_cast<double>(En)}) - 2;
    double right = Xright + 2, top = -2, bottom = t + 2.0;
    const double cx = (left + right) / 2, cz = (top + bottom) / 2;
    double hx = (right - left) / 2, hz = (bottom - top) / 2;
    // The shorter direction is widened about the centre until both scales agree, so angles look
    // true. Half sizes of 20 by 12 in a square box become 20 by 20.
    if (hx * hgt > hz * w) hz = hx * hgt / w;
    else if (hx * hgt < hz * w) hx = hz * w / hgt;
    left = cx - hx, right = cx + hx, top = cz - hz, bottom = cz + hz;
    // Swapping the ends mirrors the sketch. The conversions still hold, because offset and width
    // change sign together.
    if (NoShow < -1) std::swap(left, right);
    // The window is kept with the picture so that userx and userz can turn mouse positions back
    // into sketch units.
    if (auto* own = dynamic_cast<WeldPicture*>(&box))
        own->scaleleft = left, own->scaleright = right, own->scaletop = top, own->scalebottom = bottom;
    const double pw = cv->width(), ph = cv->height();
    auto px = [&](double x) { return (x - left) * pw / (right - left); };
    auto py = [&](double zz) { return (zz - top) * ph / (bottom - top); };
    auto line = [&](const weldpoint& a, const weldpoint& b) { cv->line(px(a.x), py(a.z), px(b.x), py(b.z)); };
    auto outline = [&](std::initializer_list<weldpoint> pts) {
        const weldpoint* prev = nullptr;
        for (const weldpoint& p : pts) {
            if (prev) line(*prev, p);
            prev = &p;
        }
    };
    // The fill point lies inside the part at mid-thickness, taken with the window as drawn.
    const double fx = px(Xright - halft), fy = py(halft);
    const weldpoint topright{Xright, 0}, botright{Xright, static_cast<double>(t)};
    cv->setxor(false);
    cv->setpen(weldred, 1, 0);
    // The shape as cut is drawn and filled first. The outline must be closed and in the fill
    // colour, otherwise the flood would run out over the picture.
    outline({topright, T3, P3, M, P1, B1, botright, topright});
    cv->floodborder(fx, fy, weldred, weldred);
    const weldpoint mid{(R3.x + R1.x) / 2, (R3.z + R1.z) / 2};
    cv->setpen(weldgreen, 1, 0);
    // The specified joint goes on top in green, so the red left visible is where the cut shape
    // extends beyond it.
    outline({topright, Utop, R3, mid, R1, Lbot, botright, topright});
    cv->floodborder(fx, fy, weldgreen, weldgreen);
    if (NoShow == 0) {
        cv->setpen(0x000000, 1, 0);
        line(Ftop, Fbot);
        cv->setpen(0x000000, 1, 1);
        line({En, 0}, {En, static_cast<double>(t)});
        cv->setpen(0x000000, 1, 2);
        if (XT1.x > XB3.x) line(XB3, T3);
        else line(XT1, B1);
        const int edge = Shape1.fillcolour;
        cv->setpen(edge, 1, 0);
        line({0, 0}, {0, static_cast<double>(t)});
        // The mark is a filled disc: the edge line through its centre would stop a flood fill.
        const double r = std::fabs(px(1) - px(0)), mx = px(0), my = py(planc);
        // Each pixel row of the disc is a chord from the circle equation: at radius 5, row 3
        // reaches 4 to either side. The radius is one sketch unit, taken as an absolute value
        // because a mirrored window makes it negative.
        for (int row = static_cast<int>(-std::floor(r)); row <= static_cast<int>(std::floor(r)); ++row) {
            const double half = std::sqrt(std::max(0.0, r * r - row * row));
            cv->line(mx - half, my + row, mx + half + 1, my + row);
        }
        cv->setpen(0x000000, 1, 0);
    }
    cv->refresh();
}

// ---------------------------------------------------------------- fixed drawings

// The joint as the Joint tab's boxes name it, in fractions of the picture: the plate with its
// top and bottom surfaces, the upper groove, the root face and the lower groove, the
// supporting element face crossing the top surface, and the gap between it and the root face.
void frmPBform::drawjoint() {
    // This drawing is a fixed scheme and does not follow the values typed. It is repeated whenever
    // the picture gets a surface, and without one there is nothing to do.
    Canvas* cv = picJoint.surface;
    if (!cv || cv->width() <= 0 || cv->height() <= 0) return;
    const double w = cv->width(), h = cv->height();
    auto line = [&](double x1, double y1, double x2, double y2) { cv->line(x1 * w, y1 * h, x2 * w, y2 * h); };
    cv->setxor(false);
    cv->setbackcolour(0xFFFFFF);
    cv->clear();
    // Fractions of the picture's size; the root stands at 0.45 and the supporting face at 0.5,
    // which leaves 0.05 for the gap arrows.
    const double top = 0.03, bottom = 0.82, roottop = 0.42, rootbottom = 0.6;
    const double groove = 0.3, root = 0.45, support = 0.5, left = 0.02;
    cv->setpen(0x000000, 1, 0);
    line(left, top, groove, top);
    line(groove, top, root, roottop);
    line(root, roottop, root, rootbottom);
    line(root, rootbottom, groove, bottom);
    line(groove, bottom, left, bottom);
    // The plate goes on to the left: a break in its edge.
    line(left, top, left, 0.4);
    line(left, 0.4, left + 0.03, 0.42);
    line(left + 0.03, 0.42, left - 0.01, 0.45);
    line(left - 0.01, 0.45, left, 0.47);
    line(left, 0.47, left, bottom);
    cv->setpen(weldgrey, 1, 0);
    line(support, 0, support, 1);
    cv->setpen(weldgrey, 1, 1);
    line(groove, top, support, top);
    // The gap G at the foot of the root face.
    cv->setpen(0x000000, 1, 1);
    line(root, rootbottom, root, 0.93);
    cv->setpen(0x000000, 1, 0);
    line(root, 0.9, support, 0.9);
    line(root, 0.9, root + 0.02, 0.88);
    line(root, 0.9, root + 0.02, 0.92);
    line(support, 0.9, support - 0.02, 0.88);
    line(support, 0.9, support - 0.02, 0.92);
    cv->refresh();
}

// The plate with its edge against the supporting element face, and a guide line from each
// shown option's row to its level: top, mid thickness and bottom straight across, the largest
// and smallest of top and bottom to the two corners of the edge. The rows of the options lie
// 500 twips apart from the picture's top, their middles 150 below.
void frmPBform::drawheight() {
    Canvas* cv = picHeight.surface;
    if (!cv || cv->width() <= 0 || cv->height() <= 0) return;
    const double w = cv->width(), h = cv->height();
    const double rows = picHeight.height > 0 ? picHeight.height : h * 15;
    // Centre of an option's row in pixels of this picture. In a picture 3400 twips high, row 1
    // lies at 650/3400 of the height.
    auto row = [&](int i) { return (i * 500.0 + 150) / rows * h; };
    cv->setxor(false);
    cv->setbackcolour(0xFFFFFF);
    cv->clear();
    // The plate takes its top and bottom from the rows of those two options, so their guide lines
    // run straight across.
    const double top = row(1), bottom = row(5), root = (top + 2 * bottom) / 3;
    const double plate = 0.55 * w, groove = 0.8 * w, edge = 0.88 * w, support = 0.9 * w;
    cv->setpen(0x000000, 1, 0);
    cv->line(plate, top, groove, top);
    cv->line(groove, top, edge, root);
    cv->line(edge, root, edge, bottom);
    cv->line(edge, bottom, plate, bottom);
    cv->line(plate, top, plate, bottom);
    cv->setpen(weldgrey, 1, 0);
    cv->line(support, top - 0.08 * h, support, bottom + 0.08 * h);
    cv->setpen(0x000000, 1, 1);
    for (int i : {1, 3, 5}) {
        // Guide lines follow the visibility of their options, so a hidden level leaves no line
        // pointing nowhere.
        if (!optZ[static_cast<std::size_t>(i)].visible) continue;
        cv->line(0, row(i), support, row(i));
    }
    if (optZ[0].visible) cv->line(0, row(0), groove, top);
    if (optZ[6].visible) cv->line(0, row(6), edge, bottom);
    cv->refresh();
}

// ---------------------------------------------------------------- verification picture

double frmPBform::userx(double x) const {
    // Reverses the scaling used by sketch. With a surface 400 pixels wide and a window from -10 to
    // 30, pixel 100 is x = 0. Without a surface the width comes from the control, at least 1 to
    // avoid a division by zero.
    const double w = picB.surface && picB.surface->width() > 0 ? picB.surface->width() : std::max(1.0, picB.width / 15);
    return picB.scaleleft + x * (picB.scaleright - picB.scaleleft) / w;
}

double frmPBform::userz(double y) const {
    const double h = picB.surface && picB.surface->height() > 0 ? picB.surface->height() : std::max(1.0, picB.height / 15);
    return picB.scaletop + y * (picB.scalebottom - picB.scaletop) / h;
}

namespace {
// The rubber line of the drag measure, drawn in exclusive-or so a second drawing erases it.
void rubber(frmPBform& f, double x, double zz) {
    Canvas* cv = f.picB.surface;
    if (!cv) return;
    const double w = cv->width(), h = cv->height();
    const double sx = f.picB.scaleright - f.picB.scaleleft, sz = f.picB.scalebottom - f.picB.scaletop;
    // Before the first sketch the window may have no extent, and the scaling would divide by zero.
    if (sx == 0 || sz == 0) return;
    auto px = [&](double v) { return (v - f.picB.scaleleft) * w / sx; };
    auto py = [&](double v) { return (v - f.picB.scaletop) * h / sz; };
    cv->setpen(weldgrey, 1, 0);
    // The line erases itself only if it is repeated with the same end and with exclusive-or still
    // on, so the callers keep the last position.
    cv->line(px(f.dragx), py(f.dragz), px(x), py(zz));
    cv->refresh();
}
}  // namespace

void frmPBform::picB_MouseDown(int, double x, double y) {
    // The start is stored in sketch units, so the measured distance does not depend on the size of
    // the picture.
    dragx = lastx = userx(x);
    dragz = lastz = userz(y);
    dragging = true;
    rubbershown = false;
    // Exclusive-or stays on from press to release.
    if (picB.surface) picB.surface->setxor(true);
    lblDist.caption = "0";
    lblDist.visible = shDist.visible = lnDist.visible = true;
}

void frmPBform::picB_MouseMove(int button, double x, double y) {
    const double ux = userx(x), uz = userz(y);
    lblX.caption = inttext(std::lround(ux));
    lblZ.caption = inttext(std::lround(uz));
    // The position labels follow the pointer at any time; measuring needs a held button and a drag
    // begun in the picture.
    if (button == 0 || !dragging) return;
    // The old line is removed before the new one is drawn. The first move has none to remove, and
    // drawing one then would leave a stray line.
    if (rubbershown) rubber(*this, lastx, lastz);
    rubber(*this, ux, uz);
    rubbershown = true;
    lastx = ux, lastz = uz;
    // Straight distance from the start, rounded to a whole unit: 3 across and 4 down show 5.
    lblDist.caption = inttext(std::lround(std::hypot(ux - dragx, uz - dragz)));
}

void frmPBform::picB_MouseUp(int, double, double) {
    // The last line has to go while exclusive-or is still on; afterwards the same call would paint
    // it for good.
    if (dragging && rubbershown) rubber(*this, lastx, lastz);
    dragging = rubbershown = false;
    if (picB.surface) picB.surface->setxor(false);
    lblDist.visible = shDist.visible = lnDist.visible = false;
}

void frmPBform::picB_DblClick() {
    const std::string nl = "\n";
    // Each truncate3 call overwrites core.strreg, which is harmless here because it returns a copy
    // of the text.
    const std::string text = "E  = " + truncate3(E) + nl + "EN = " + truncate3(En) + nl + "E3R,Z3R = " + truncate3(E3r) + "," +
                             truncate3(Z3r) + nl + "E2R,Z2R = " + truncate3(E2r) + "," + truncate3(Z2r) + nl +
                             "E1R,Z1R = " + truncate3(E1r) + "," + truncate3(Z1r) + nl;
    ui().messagebox(text, MB_OK);
}

// ---------------------------------------------------------------- public helpers

void frmPBform::TRUNCATE4(int16_t nplaces) { realtostr(nplaces); }

std::string frmPBform::truncate3(float zz) {
    // The number register is restored for the caller, but core.strreg is left holding the text.
    const double kept = core.realreg;
    core.realreg = zz;
    TRUNCATE4(0);
    core.realreg = kept;
    return core.strreg;
}

void initbevelform() {
    frmPBform& f = form();
    // The thickness comes from the drawing each time, and the boxes are filled from it later in
    // Form_Activate.
    f.t = core.DWG1.thickness;
    f.MacType = 1;
    f.LimPass = 3;
    f.Tmin = 3.0f, f.Tmax = 200.0f;
    f.FAmin = 30.0f, f.FAmax = 150.0f;
    f.Hmin = 50.0f, f.Wmax = 0, f.Hmax = 0, f.Wmin = 20.0f;
    // Touching the tab control is the dialog's first use.
    f.create();
    f.selecttab(0);
    // The path number is checked before it is used as an index, and the path must have a process
    // assigned.
    const bool process = pth.curpath >= 1 && pth.curpath <= core.DWG1.pathcount && core.DWG1.paths.valid(pth.curpath) &&
                         core.DWG1.paths[pth.curpath].process > 0;
    // getfeedrate is called just when the drawing has practically no kerf yet, and then only with
    // a plate thickness, a feed table of more than one entry and a path with a process.
    if (core.DWG1.kerf < core.tolerance && core.DWG1.thickness > 0 && cfg.feedcount > 1 && process) getfeedrate();
    if (f.d == 0) f.d = 90;
    bevel.bevelformready = 1;
}

}  // namespace cnc
