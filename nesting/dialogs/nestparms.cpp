// The nest parameters dialog: separations, nest type, collision check, plate and part loading,
// corners, run options and the engine's search and angle steps. It works on the program-wide
// values directly; field rules apply some at once, so Cancel only hides the dialog.
#include <algorithm>
#include <cmath>
#include <string>

#include "nesting/engine/enginesettings.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/numbers.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/loop/nestcommands.h"
#include "nesting/nesting.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "nesting/parts/partstore.h"
#include "paths/pathidentify.h"
#include "paths/pathsstate.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"

namespace cnc {

namespace {

constexpr int white = 0xFFFFFF, lightgrey = 0xC0C0C0;

// Goes through the shared registers core.realreg and core.strreg, so whatever a caller held in
// them is lost.
std::string lengthtext(float mm) {
    core.realreg = mm;
    lengthtostr();
    return core.strreg;
}

// The way back from lengthtext, through the same two registers; the result is narrowed to float.
float lengthof(const std::string& text) {
    core.strreg = text;
    readlength();
    return static_cast<float>(core.realreg);
}

// A typed number rounded to a whole 16-bit value; out of range is limited, never wrapped.
int16_t wholeof(const std::string& text) { return cint16(val(text)); }

std::string plaintext(double v) {
    // The number text can start with blanks, which a text box should not show. Text of blanks
    // alone gives an empty string.
    std::string s = numtextd(v);
    const std::size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a);
}

void frame(LabelControl& f, const char* name, double l, double t, double w, double h, const char* in = "") {
    f.name = name;
    f.kind = ControlKind::Frame;
    f.container = in;
    f.place(l, t, w, h);
}

// A template because each kind of control is its own type. The container text must match the name
// given to its frame; the default height suits labels and check boxes, and text boxes pass 315.
template <class C>
void at(C& c, const char* name, const char* in, double l, double t, double w, double h = 285) {
    c.name = name;
    c.container = in;
    c.place(l, t, w, h);
}

// The nest type into the run's registers and their copies the cut list and paths carry.
void setnesttypes(int16_t common, int16_t bridge) {
    // The two copies of the common-cut flag must stay equal, so they are written together here.
    // The option handlers pass at most one 1, since common cut and bridges exclude each other.
    nest.commoncut = settings.commoncutnest = common;
    pth.bridgenest = bridge;
}

// Common-cut kerf: half the part separation into the working drawing's header.
void halfkerf() {
    // A part separation of 10 mm gives a kerf of 5 mm. In the other nest types, or with no
    // separation, the kerf is left as it stands.
    if (nest.commoncut == 1 && nest.partspacing > 0) core.DWG1.kerf = pth.currentkerf = nest.partspacing / 2;
}

}  // namespace

nestparmsform& nestparmsdialog() {
    return nestdialogs.nestparmsdialog;
}

// Only names, places and fixed states are set here. Captions and values wait for load, as they
// depend on the message table and on the settings at the time of opening.
nestparmsform::nestparmsform() {
    formname = "nestparms";
    width = 9480;
    height = 7200;
    frame(FraCommonCut, "FraCommonCut", 120, 120, 4440, 1260);
    at(OptStandard, "OptStandard", "FraCommonCut", 180, 300, 4080);
    at(OptCommonCutNest, "OptCommonCutNest", "FraCommonCut", 180, 600, 4080);
    at(OptBridgeNest, "OptBridgeNest", "FraCommonCut", 180, 900, 4080);
    frame(frmcollision, "frmcollision", 120, 1500, 4440, 1440);
    at(chkcollision, "chkcollision", "frmcollision", 180, 300, 4080);
    at(lblasep, "lblasep", "frmcollision", 180, 690, 1980);
    at(txtasep, "txtasep", "frmcollision", 2220, 660, 1200, 315);
    at(unit4, "unit4", "frmcollision", 3540, 690, 660);
    at(Chkmove, "Chkmove", "frmcollision", 180, 1050, 4080);
    frame(frmplate, "frmplate", 120, 3060, 4440, 660);
    at(chknorotateplate, "chknorotateplate", "frmplate", 180, 270, 4080);
    frame(searchfrm, "searchfrm", 120, 3840, 4440, 3120);
    at(prerotate, "prerotate", "searchfrm", 180, 270, 4080);
    at(setarraydist, "setarraydist", "searchfrm", 180, 570, 4080);
    at(modcornerschk, "modcornerschk", "searchfrm", 180, 870, 4080);
    frame(frmcorner, "frmcorner", 120, 1200, 4200, 1800, "searchfrm");
    at(roundchk, "roundchk", "frmcorner", 180, 270, 1500);
    at(sharpchk, "sharpchk", "frmcorner", 1800, 270, 1500);
    at(cornerlbl, "cornerlbl", "frmcorner", 180, 660, 1860);
    at(txtrad, "txtrad", "frmcorner", 2100, 630, 1200, 315);
    at(unit3, "unit3", "frmcorner", 3420, 660, 660);
    at(typelbl, "typelbl", "frmcorner", 180, 1050, 1860);
    at(typecmbo, "typecmbo", "frmcorner", 2100, 1020, 1920, 315);
    at(acutechk, "acutechk", "frmcorner", 180, 1410, 3840);
    frame(parmsfrm, "parmsfrm", 4680, 120, 4680, 2760);
    at(partseplabel, "partseplabel", "parmsfrm", 180, 330, 2280);
    at(partsep, "partsep", "parmsfrm", 2520, 300, 1200, 315);
    at(unit1, "unit1", "parmsfrm", 3840, 330, 660);
    at(lblplatesep, "lblplatesep", "parmsfrm", 180, 720, 2280);
    at(txtplatesep, "txtplatesep", "parmsfrm", 2520, 690, 1200, 315);
    at(unit2, "unit2", "parmsfrm", 3840, 720, 660);
    at(lbmaxplates, "lbmaxplates", "parmsfrm", 180, 1110, 2280);
    at(txmaxplates, "txmaxplates", "parmsfrm", 2520, 1080, 1200, 315);
    at(Columnchk, "Columnchk", "parmsfrm", 180, 1470, 4320);
    // Shares its place with newplatepause, so only one of the two can be shown. Its value is still
    // loaded and written back by enterclick, which keeps the setting while it is hidden.
    Columnchk.visible = false;
    at(newplatepause, "newplatepause", "parmsfrm", 180, 1470, 4320);
    at(internal, "internal", "parmsfrm", 180, 1830, 4320);
    at(chklength, "chklength", "parmsfrm", 180, 2190, 4320);
    frame(Optimizefrm, "Optimizefrm", 4680, 3000, 4680, 1560);
    at(angleslbl, "angleslbl", "Optimizefrm", 180, 330, 2280);
    at(Anglestxt, "Anglestxt", "Optimizefrm", 2520, 300, 1200, 315);
    at(angledeltalbl, "angledeltalbl", "Optimizefrm", 180, 720, 2280);
    at(anglesteptxt, "anglesteptxt", "Optimizefrm", 2520, 690, 1200, 315);
    // Display only: load and angleslostfocus work it out from Anglestxt.
    anglesteptxt.enabled = false;
    at(finelbl, "finelbl", "Optimizefrm", 180, 1110, 2280);
    at(Finetxt, "Finetxt", "Optimizefrm", 2520, 1080, 1200, 315);
    at(enter, "enter", "", 5160, 6360, 1335, 435);
    at(cancelbutton, "cancelbutton", "", 7200, 6360, 1335, 435);
    typecmbo.kind = ControlKind::Combo;
}

// Also connects the click handlers, which is why load calls it and ignores the list. The handlers
// hold this form's address, so the form must stay where it is. In the list each frame comes before
// the controls it contains.
std::vector<Control*> nestparmsform::controls() {
    OptStandard.onclick = [this] { optstandardclick(); };
    OptCommonCutNest.onclick = [this] { optcommoncutclick(); };
    OptBridgeNest.onclick = [this] { optbridgeclick(); };
    modcornerschk.onclick = [this] { modcornersclick(); };
    sharpchk.onclick = [this] { sharpclick(); };
    internal.onclick = [this] { internalclick(); };
    enter.onclick = [this] { enterclick(); };
    cancelbutton.onclick = [this] { cancelclick(); };
    return {&FraCommonCut, &OptStandard, &OptCommonCutNest, &OptBridgeNest, &frmcollision, &chkcollision, &lblasep, &txtasep,
            &unit4, &Chkmove, &frmplate, &chknorotateplate, &searchfrm, &prerotate, &setarraydist, &modcornerschk,
            &frmcorner, &roundchk, &sharpchk, &cornerlbl, &txtrad, &unit3, &typelbl, &typecmbo, &acutechk,
            &parmsfrm, &partseplabel, &partsep, &unit1, &lblplatesep, &txtplatesep, &unit2, &lbmaxplates, &txmaxplates,
            &Columnchk, &newplatepause, &internal, &chklength, &Optimizefrm, &angleslbl, &Anglestxt, &angledeltalbl,
            &anglesteptxt, &finelbl, &Finetxt, &enter, &cancelbutton};
}

// Besides filling the controls, this repairs program-wide values that are out of range, and those
// repairs stand even if the dialog is cancelled. The nest type comes last because its handlers
// write to the registers and use the part separation.
void nestparmsform::load() {
    controls();
    loading = true;
    cancelled = false;
    caption = msg(118, 1, "Lumetra Parameters");
    FraCommonCut.caption = msg(118, 2, "Nest Type");
    OptStandard.caption = msg(57, 9, "Standard");
    OptStandard.tooltip = msg(118, 3, "Separate parts with one pierce per part");
    OptCommonCutNest.caption = msg(150, 32, "Common Cut Nest");
    OptCommonCutNest.tooltip = msg(118, 6, "Common cut nest with gap = cut width");
    OptBridgeNest.caption = msg(118, 4, "Bridge Nest");
    OptBridgeNest.tooltip = msg(118, 5, "Parts can be joined by bridges");
    frmcollision.caption = msg(118, 7, "NC collision check");
    chkcollision.caption = msg(118, 10, "Check NC output for collisions");
    const std::string& exact = msg(118, 12, "Exact distance required will be acheived at one point.  Horizontal or vertical.");
    lblasep.caption = msg(118, 11, "Approach distance");
    lblasep.tooltip = exact;
    txtasep.tooltip = msg(118, 51, "Minimum approach distance before collision detected");
    Chkmove.caption = msg(118, 8, "Limit move when collisions");
    frmplate.caption = msg(118, 13, "Plate loading");
    chknorotateplate.caption = msg(118, 14, "Do not rotate plates");
    searchfrm.caption = msg(118, 15, "Part Loading");
    const std::string& usuallyon = msg(118, 17, "Usually ON.  Turn off for complex large parts");
    prerotate.caption = msg(118, 24, "Rotate parts to horizontal");
    prerotate.tooltip = msg(118, 47, "Rotates part to longest side horizontal");
    setarraydist.caption = msg(118, 23, "Calculate arrays");
    setarraydist.tooltip = usuallyon;
    modcornerschk.caption = msg(118, 16, "Change corners");
    modcornerschk.tooltip = usuallyon;
    frmcorner.caption = msg(118, 18, "Corners");
    roundchk.caption = msg(118, 19, "Round");
    roundchk.tooltip = msg(118, 50, "Select rounding of all corners");
    sharpchk.caption = msg(118, 20, "Sharp");
    cornerlbl.caption = msg(18, 19, "Corner radius");
    txtrad.tooltip = msg(118, 49, "Radius to apply to all corners");
    typelbl.caption = msg(118, 22, "Profile type");
    acutechk.caption = msg(118, 21, "Exclude acute corners");
    parmsfrm.caption = msg(118, 26, "Sundry");
    partseplabel.caption = msg(118, 35, "Part to Part");
    partseplabel.tooltip = exact;
    partsep.tooltip = msg(118, 45, "required minimum spacing between parts");
    lblplatesep.caption = msg(118, 34, "Part to plate");
    lblplatesep.tooltip = exact;
    txtplatesep.tooltip = msg(118, 46, "required minimum spacing between parts and plate or torches");
    lbmaxplates.caption = msg(118, 33, "Maximum plate number");
    lbmaxplates.tooltip = msg(118, 48, "Maximum number of plates to use in nesting");
    txmaxplates.tooltip = msg(118, 9, "This value can be as small as required");
    Columnchk.caption = msg(118, 32, "Use Columns");
    Columnchk.tooltip = usuallyon;
    newplatepause.caption = msg(118, 31, "Pause at new plate");
    newplatepause.tooltip = usuallyon;
    internal.caption = msg(118, 29, "Disable internal nesting");
    internal.tooltip = msg(118, 30, "Parts will not nest inside parts.  Speeds nesting.");
    chklength.caption = msg(118, 27, "Length priority");
    chklength.tooltip = msg(118, 28, "Nests long parts earlier for better stacking");
    Optimizefrm.caption = msg(118, 36, "Search Step Size");
    angleslbl.caption = msg(118, 42, "Angles in 90");
    angleslbl.tooltip = msg(118, 43, "Number of angles in 90 degrees.  ");
    angledeltalbl.caption = msg(118, 39, "Angle Step");
    angledeltalbl.tooltip = msg(118, 40, "Calculated from number of steps");
    anglesteptxt.tooltip = msg(118, 37, "Calculated step in degrees");
    finelbl.caption = msg(118, 41, "Search Step ");
    Finetxt.tooltip = msg(118, 38, "2 to 50.  Fraction of part size used as step");
    enter.caption = msg(54, 6, "Enter");
    cancelbutton.caption = msg(54, 5, "Cancel");
    cancelbutton.tooltip = msg(118, 44, "Ignore changes");
    unit1.caption = unit2.caption = unit3.caption = unit4.caption =
        settings.inchinput ? msg(27, 14, "in") : msg(7, 31, "mm");

    const float tol = core.tolerance;
    // Without a usable part separation the default is fetched, and the plate separation is set to
    // the same value. Both are done before the boxes are filled from them.
    if (nest.partspacing < tol) {
        nest.partspacing = 0;
        defaultseparation();
        changerunsettings([](runsettings& s) { s.plateseparation = nest.partspacing; });
    }
    if (settings.approachdistance < tol) settings.approachdistance = core.endtolerance;
    if (settings.unitfactor < tol) settings.unitfactor = 1;
    partsep.text = lengthtext(nest.partspacing);
    txtplatesep.text = lengthtext(eng.plateseparation);
    // Takes effect only when endtolerance is itself below the tolerance. The distance is then 0.9
    // of the part separation, 9 mm for 10 mm.
    if (settings.approachdistance < tol) settings.approachdistance = 0.9f * nest.partspacing;
    txtasep.text = lengthtext(settings.approachdistance);

    prerotate.value = nest.prerotate != 0 ? 1 : 0;
    internal.value = eng.nointernal != 0 ? 1 : 0;
    setarraydist.value = eng.setarraydist != 0 ? 1 : 0;
    newplatepause.value = settings.pauseatnewplate != 0 ? 1 : 0;
    if (nest.norotateplates > 1) nest.norotateplates = 1;
    chknorotateplate.value = nest.norotateplates != 0 ? 1 : 0;
    chklength.value = nest.lengthpriority != 0 ? 1 : 0;
    Columnchk.value = settings.usecolumns != 0 ? 1 : 0;

    // The sign of cornertype selects round (positive) or sharp (negative) corners, its size the
    // entry of the profile list, and 0 means no corner change. So -2 shows Sharp with Outside. The
    // value is kept here because modcornersclick can set it to 0, and it is put back after that
    // call.
    const int16_t corners = nest.cornertype;
    modcornerschk.value = corners != 0 ? 1 : 0;
    if (corners > 0) {
        roundchk.value = 1;
        sharpchk.value = 0;
    } else {
        roundchk.value = 0;
        sharpchk.value = 1;
        sharpclick();
    }
    txtrad.text = lengthtext(nest.cornerradius2);
    modcornersclick();
    nest.cornertype = corners;
    modcornerschk.value = corners != 0 ? 1 : 0;
    frmcorner.enabled = corners != 0;

    // No limit, or one above the store's capacity, means all plates may be used.
    if (nest.plateslimit <= 0 || nest.plateslimit > nest.maxplates) nest.plateslimit = nest.maxplates;
    txmaxplates.text = inttext(nest.plateslimit);
    nest.reservedpercent = std::clamp(nest.reservedpercent, 0.0f, 100.0f);
    if (internal.value) disableinternal();
    else enableinternal();

    // The engine counts angles over the full turn, the box over 90 degrees: 72 shows as 18 with a
    // step of 5 degrees. The lower limit of 8 keeps n90 at 2 or more, so the division is never by
    // zero. A count that is not a multiple of 4 is shown rounded down, 30 as 7.
    changerunsettings([](runsettings& s) { s.anglecount = std::clamp<int16_t>(s.anglecount, 8, 360); });
    const int n90 = eng.anglecount / 4;
    Anglestxt.text = inttext(n90);
    anglesteptxt.text = plaintext(90.0 / n90);
    // A kept step of 1 is shown as it is; finelostfocus and enterclick raise it to 2.
    if (settings.searchstep < 1) settings.searchstep = 2;
    if (settings.searchstep > 100) settings.searchstep = 100;
    Finetxt.text = inttext(settings.searchstep);

    typecmbo.items = {msg(45, 5, "None"), msg(56, 162, "Inside"), msg(56, 163, "Outside"), msg(56, 160, "Both")};
    // The list has entries 0 to 3, so the size is limited to 3 with the sign kept: -5 becomes -3.
    if (std::abs(nest.cornertype) > 3) nest.cornertype = nest.cornertype < 0 ? -3 : 3;
    typecmbo.listindex = std::abs(nest.cornertype);
    acutechk.value = settings.excludeacute != 0 ? 1 : 0;

    frmcollision.enabled = chkcollision.enabled = true;
    chkcollision.value = settings.collisioncheck != 0 ? 1 : 0;
    Chkmove.value = nestdialogs.limitmove != 0 ? 1 : 0;

    OptStandard.value = OptCommonCutNest.value = OptBridgeNest.value = 0;
    // Both flags are read before any handler runs, because each handler overwrites both. If both
    // were set, common cut is applied first and the bridge nest then replaces it.
    const int16_t common = nest.commoncut, bridge = pth.bridgenest;
    if (common == 1) {
        OptCommonCutNest.value = 1;
        optcommoncutclick();
    }
    // Reads back the box just filled, so the separation in use is the one displayed. It follows
    // the common-cut handler because the kerf is halved only when that type is set.
    partseplostfocus();
    if (bridge == 1) {
        OptCommonCutNest.value = 0;
        OptBridgeNest.value = 1;
        optbridgeclick();
    } else if (common == 0) {
        OptStandard.value = 1;
        optstandardclick();
    }
    loading = false;
}

// The other two options are cleared by hand, so the group is also right when load calls this and
// no click took place. The type reaches the registers at once, before Enter.
void nestparmsform::optstandardclick() {
    OptStandard.value = 1;
    OptCommonCutNest.value = OptBridgeNest.value = 0;
    setnesttypes(0, 0);
    setnesttype();
}

void nestparmsform::optcommoncutclick() {
    OptCommonCutNest.value = 1;
    OptStandard.value = OptBridgeNest.value = 0;
    setnesttypes(1, 0);
    setnesttype();
    // Must follow setnesttypes, since halfkerf does nothing until the common-cut flag is 1.
    halfkerf();
}

void nestparmsform::optbridgeclick() {
    OptBridgeNest.value = 1;
    OptStandard.value = OptCommonCutNest.value = 0;
    setnesttypes(0, 1);
    setnesttype();
}

// Applies the separation as soon as the box is left, and the kerf with it in a common-cut nest.
// The whole text is marked as selected, ready to be typed over.
void nestparmsform::partseplostfocus() {
    partsep.selstart = 0;
    partsep.sellength = static_cast<int>(partsep.text.size());
    nest.partspacing = lengthof(partsep.text);
    halfkerf();
    shownesttype();
}

// The range test uses the rounded number: 1.4 rounds to 1 and the box becomes 2, 200 becomes 90. A
// value in range keeps its text, and only the step is worked out, 12 giving 7.5 degrees.
void nestparmsform::angleslostfocus() {
    const double typed = roundhalfeven(val(Anglestxt.text));
    if (typed < 2) Anglestxt.text = "2";
    else if (typed > 90) Anglestxt.text = "90";
    int n = cint16(val(Anglestxt.text));
    if (n == 0) n = 2;
    anglesteptxt.text = plaintext(90.0 / n);
}

// Typed 1 becomes 2 and 150 becomes 100. The 16-bit limit in wholeof comes first, so a huge number
// ends at 100 too.
void nestparmsform::finelostfocus() { Finetxt.text = inttext(std::clamp<int16_t>(wholeof(Finetxt.text), 2, 100)); }

void nestparmsform::radlostfocus() {
    // The stored type is tested, not the check box: a box just ticked does not count until
    // enterclick has stored a type.
    if (nest.cornertype == 0) return;
    float r = lengthof(txtrad.text);
    // With inch input a radius under 1.5875 mm is raised to that value; with mm input the typed
    // radius is taken as it is.
    if (settings.inchinput && r < 1.5875f) r = 1.5875f;
    nest.cornerradius2 = r;
    txtrad.text = lengthtext(r);
    modcornersclick();
}

void nestparmsform::modcornersclick() {
    const bool on = modcornerschk.value != 0;
    frmcorner.enabled = txtrad.enabled = typecmbo.enabled = on;
    acutechk.enabled = roundchk.enabled = sharpchk.enabled = on;
    txtrad.enabled = on;
    cornerbackcolour = on ? white : lightgrey;
    // Turning the box off clears the stored type at once. Turning it on stores nothing, as the
    // type is built only in enterclick.
    if (!on) nest.cornertype = 0;
}

// For sharp corners the value is a distance and not a radius, so the label changes. load calls
// this as well when no corner change is set.
void nestparmsform::sharpclick() {
    sharpchk.value = 1;
    roundchk.value = 0;
    cornerlbl.caption = msg(118, 52, "Corner distance");
}

// Both calls have empty bodies in the class; the setting itself is taken from the box by
// enterclick.
void nestparmsform::internalclick() {
    if (internal.value) disableinternal();
    else enableinternal();
}

void nestparmsform::enterclick() {
    // The engine's run settings are edited in a copy and handed over in one step by
    // setrunsettings. The remaining values are written directly as their boxes are read.
    runsettings run = currentrunsettings();
    nest.prerotate = static_cast<int16_t>(prerotate.value);
    run.nointernal = static_cast<int16_t>(internal.value);
    run.setarraydist = static_cast<int16_t>(setarraydist.value);
    settings.pauseatnewplate = static_cast<int16_t>(newplatepause.value);
    nest.norotateplates = static_cast<int16_t>(chknorotateplate.value);
    settings.collisioncheck = static_cast<int16_t>(chkcollision.value);
    nest.lengthpriority = static_cast<int16_t>(chklength.value);
    nestdialogs.limitmove = static_cast<int16_t>(Chkmove.value);
    settings.usecolumns = static_cast<int16_t>(Columnchk.value);

    const float tol = core.tolerance;
    nest.partspacing = lengthof(partsep.text);
    // A separation left blank or too small falls back to the standard one, and so does the plate
    // separation below.
    if (nest.partspacing < tol) nest.partspacing = settings.stdseparation;
    run.plateseparation = lengthof(txtplatesep.text);
    if (run.plateseparation < tol) run.plateseparation = settings.stdseparation;
    settings.approachdistance = lengthof(txtasep.text);
    if (settings.approachdistance < tol) settings.approachdistance = core.endtolerance;
    setrunsettings(run);

    nest.plateslimit = wholeof(txmaxplates.text);
    // With room for 50 plates, a typed 80 becomes 50, and 0 means all 50.
    if (nest.plateslimit == 0 || nest.plateslimit > nest.maxplates) nest.plateslimit = nest.maxplates;

    if (nest.nplates > 1) setplatecontrol();
    visible = false;

    float r = lengthof(txtrad.text);
    // With inch input a radius under 1 mm, 0 included, becomes 3.175 mm. The radius alone can
    // therefore switch corner changes off only with mm input.
    if (settings.inchinput && r < 1) r = 3.175f;
    nest.cornerradius2 = r;
    // Starts from no corner change and sets a type only when the radius is usable and the boxes
    // ask for it. Inside with Sharp gives -1; the entry None, or no entry, counts as 3, so Round
    // then gives 3.
    nest.cornertype = 0;
    if (r > tol && modcornerschk.value && (roundchk.value || sharpchk.value)) {
        nest.cornertype = typecmbo.listindex > 0 ? static_cast<int16_t>(typecmbo.listindex) : int16_t{3};
        if (sharpchk.value) nest.cornertype = static_cast<int16_t>(-nest.cornertype);
    }

    settings.excludeacute = static_cast<int16_t>(acutechk.value);
    // A field that never lost focus is limited here too: the engine sizes its tables by these.
    settings.searchstep = std::clamp<int16_t>(wholeof(Finetxt.text), 2, 100);
    // The count is multiplied before it is rounded, so 7.5 typed gives 30 angles in the full turn.
    // This must come after setrunsettings, whose copy was taken earlier and would bring the old
    // count back.
    changerunsettings([&](runsettings& s) { s.anglecount = std::clamp<int16_t>(cint16(val(Anglestxt.text) * 4), 8, 360); });

    // The type is taken again from the option boxes, so it is right even if they were set without
    // a click. The kerf follows here because the part separation is final only now.
    setnesttypes(OptCommonCutNest.value != 0 ? 1 : 0, OptBridgeNest.value != 0 ? 1 : 0);
    if (nest.commoncut == 1) core.DWG1.kerf = pth.currentkerf = nest.partspacing / 2;
    cancelled = false;
}

void nestparmsform::cancelclick() {
    // The flag tells whoever opened the dialog how it ended; load and enterclick set it back to
    // false.
    cancelled = true;
    visible = false;
}

// Closing the window counts as Cancel, and the close is never refused.
bool nestparmsform::queryclose() {
    cancelclick();
    return true;
}

bool nestparmsform::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Ok: enterclick(); return true;
        case Answer::Kind::Cancel: cancelclick(); return true;
        // Other kinds of answer are reported as not handled and leave the dialog unchanged.
        default: return false;
    }
}

}  // namespace cnc

namespace cnc {

// Nothing is returned: the outcome stays in the form's cancelled flag and in the values it has
// written.
void runnestparms() { ui().showmodal(nestparmsdialog()); }

}  // namespace cnc
