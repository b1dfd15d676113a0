// The nest position dialog: the place, turn and cutting-order place of the current placed
// part, applied as they are entered; Cancel puts the part and the order back.
#include <cmath>
#include <string>

#include "config/settings.h"
#include "core/corestate.h"
#include "core/numbers.h"
#include "graphics/graphicsstate.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/loop/nestcommands.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "platform/controlevents.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/qn.h"

namespace cnc {

namespace {

constexpr double posdatapi = 3.14159265358979323846;

// Boxes show a stored length divided by this factor, and apply multiplies by it again. With a
// factor of 25.4 a stored 254 shows as 10.000. A unit below 1, zero included, counts as 1, so the
// division can't fail or enlarge the number.
float ncfactor() { return gfx.ncunit < 1 ? 1.0f : gfx.ncunit; }

// Placements count from 1, so 0 means no part. The index must lie within both the placed count and
// the array's capacity; callers test this before they index the placement arrays.
bool hasplacement(int16_t p) { return p >= 1 && p <= core.nestarrays.nplaced && p <= core.nestarrays.placex.capacity(); }

// Formats through the shared registers: the value goes into realreg as a float and the text comes
// back in strreg, so whatever either register held before is lost.
std::string posdatadecimals(double v, int16_t d) {
    core.realreg = static_cast<float>(v);
    realtostr(d);
    return core.strreg;
}

// Drops the leading blanks of the number text; a text of blanks alone gives an empty string.
std::string plain(double v) {
    std::string s = numtextd(v);
    const std::size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a);
}

}  // namespace

posdataform& posdatadialog() {
    return nestdialogs.posdatadialog;
}

posdataform::posdataform() {
    formname = "posdata";
    width = 4920;
    height = 3600;
    for (int i = 0; i < 11; ++i) {
        xpos[i].name = "xpos";
        xpos[i].index = i;
    }
    xpos[9].visible = false;
    xpos[0].place(120, 150, 1500, 285);
    xposval[0].place(1680, 120, 1500, 315);
    xpos[4].place(3300, 150, 600, 285);
    xpos[1].place(120, 570, 1500, 285);
    xposval[1].place(1680, 540, 1500, 315);
    xpos[5].place(3300, 570, 600, 285);
    xpos[2].place(120, 990, 1500, 285);
    rotanglepos.place(1680, 960, 1500, 315);
    xpos[3].place(3300, 990, 600, 285);
    xpos[8].place(120, 1410, 1500, 285);
    Text1.place(1680, 1380, 700, 315);
    Label2.place(2460, 1410, 200, 285);
    xpos[10].place(2700, 1410, 700, 285);
    xpos[6].place(120, 1830, 1500, 285);
    xpos[7].place(1680, 1830, 3000, 285);
    xpos[9].place(120, 2250, 100, 100);
    Label3.place(120, 2250, 1500, 285);
    Text2.place(1680, 2220, 1500, 315);
    for (int i = 0; i < 2; ++i) {
        xposval[i].name = "xposval";
        xposval[i].index = i;
    }
    rotanglepos.name = "rotanglepos";
    Text1.name = "Text1";
    Text2.name = "Text2";
    // The flip is only displayed here; apply never reads this box.
    Text2.enabled = false;
    Label2.name = "Label2";
    Label3.name = "Label3";
    enter.name = "enter";
    enter.place(840, 2880, 1335, 435);
    Cancelpos.name = "Cancelpos";
    Cancelpos.place(2640, 2880, 1335, 435);
}

// Attaches the handlers as well as listing the controls, which is why load calls it before fill.
// The hidden xpos[9] is left out of the list.
std::vector<Control*> posdataform::controls() {
    Text1.onchange = [this] {
        if (!loading) sequencechange();
    };
    // Only hides the dialog: the boxes have applied their own values by then, on Enter or on
    // losing the focus.
    enter.onclick = [this] { visible = false; };
    Cancelpos.onclick = [this] { cancelclick(); };
    // Enter in, or leaving, a position box or the rotation box moves the part at once; the
    // dialog stays up for the next value. A rotation picked from the box's list turns it as
    // picked; a typed one waits for Enter or the leaving, so half an angle never turns it.
    rotanglepos.onclick = [this] {
        if (!loading && !closing && visible) apply();
    };
    for (Control* c : {static_cast<Control*>(&xposval[0]), static_cast<Control*>(&xposval[1]), static_cast<Control*>(&rotanglepos)}) {
        ControlEvents& e = controlevents(*c);
        e.onkeypress = [this](int ascii) {
            if (ascii == 13 && !loading && !closing) apply();
        };
        e.onlostfocus = [this] {
            // Cancel restores the part and then hides the dialog. Without the test of visible, a
            // box losing the focus after that would apply its text over the restored place.
            if (!loading && !closing && visible) apply();
        };
    }
    for (TextControl* t : {&xposval[0], &xposval[1], &Text1, &rotanglepos})
        controlevents(*t).ongotfocus = [this, t] {
            // Selects the whole text, so that typing replaces the old value.
            t->selstart = 0;
            t->sellength = static_cast<int>(t->text.size());
            if (t == &xposval[0] || t == &xposval[1]) positiongotfocus();
        };
    return {&xpos[0], &xposval[0], &xpos[4], &xpos[1], &xposval[1], &xpos[5], &xpos[2], &rotanglepos, &xpos[3],
            &xpos[8], &Text1,      &Label2,  &xpos[10], &xpos[6],     &xpos[7], &Label3, &Text2, &enter, &Cancelpos};
}

void posdataform::load() {
    controls();
    fill();
}

// Fills the boxes from the current part and keeps its place, angle and order number for Cancel.
// The loading flag holds back the handlers while texts are set, so both ways out must clear it.
void posdataform::fill() {
    loading = true;
    cancelled = false;
    caption = msg(120, 1, "Nest Position");
    enter.caption = msg(54, 6, "Enter");
    Cancelpos.caption = msg(54, 5, "Cancel");
    Label2.caption = "/";
    Label3.caption = msg(120, 2, "Flip");
    xpos[8].caption = msg(120, 3, "Sequence");
    xpos[6].caption = msg(31, 28, "Name");
    xpos[4].caption = xpos[5].caption = msg(7, 31, "mm");
    xpos[3].caption = msg(27, 16, "deg");
    xpos[2].caption = msg(120, 5, "Rotation");
    xpos[1].caption = msg(120, 6, "Y Position");
    xpos[0].caption = msg(120, 7, "X Position");
    core.statusflag = 0;
    closing = false;
    nestplacementarrays& a = core.nestarrays;
    const int16_t p = nest.curnest.curpart;
    if (a.nplaced <= 0 || !hasplacement(p)) {
        core.qntext = msg(90, 8, "No parts nested");
        qn(7);
        core.statusflag = 1;
        loading = false;
        // No placement passes hasplacement here, so this restores nothing and just marks the
        // dialog cancelled and hides it. The values kept from an earlier run stay unused.
        cancelclick();
        closing = true;
        return;
    }
    // Changes the labels only; the numbers themselves are scaled by ncfactor.
    if (settings.inchinput) xpos[4].caption = xpos[5].caption = msg(27, 14, "in");
    const int16_t part = a.partno[p];
    xpos[7].caption = nest.parttable.valid(part) ? nest.parttable.partfile[static_cast<std::size_t>(part)] : std::string();
    Text1.text = inttext(a.seqno[p]);
    xpos[10].caption = inttext(a.nplaced);
    core.penpos = {a.placex[p], a.placey[p]};
    core.anglereg = a.angle[p];
    // Kept in stored units and unrounded, so Cancel does not go through the three-decimal box
    // texts.
    keptx = a.placex[p];
    kepty = a.placey[p];
    keptangle = a.angle[p];
    xposval[0].text = posdatadecimals(keptx / ncfactor(), 3);
    xposval[1].text = posdatadecimals(kepty / ncfactor(), 3);
    // Angles are stored in radians. Rounding to thousandths hides conversion noise: 90.000003 is
    // listed as 90.
    const double degrees = keptangle * 180 / posdatapi;
    rotanglepos.choices = {plain(std::round(degrees * 1000) / 1000), "0", "90", "180", "270"};
    rotanglepos.text = rotanglepos.choices.front();
    keptseq = a.seqno[p];
    switch (a.flip[p]) {
        case 1: Text2.text = "X"; break;
        case 2: Text2.text = "Y"; break;
        case 3: Text2.text = "X & Y"; break;
        default: Text2.text = msg(45, 5, "None"); break;
    }
    loading = false;
}

// Takes both positions and the rotation together, whichever box caused the call. The new place is
// handed to setpartposition in penpos and anglereg, which must be set first. With a factor of
// 25.4, an X of 2 becomes 50.8; a rotation of 90 becomes about 1.5708.
void posdataform::apply() {
    if (!hasplacement(nest.curnest.curpart)) return;
    const float f = ncfactor();
    core.penpos = {static_cast<float>(val(xposval[0].text) * f), static_cast<float>(val(xposval[1].text) * f)};
    core.anglereg = static_cast<float>(val(rotanglepos.text) * posdatapi / 180);
    setpartposition();
}

// Runs at each change of the sequence box. With 12 parts placed, 0 or 13 is refused and the part's
// present number is put back.
void posdataform::sequencechange() {
    nestplacementarrays& a = core.nestarrays;
    const int16_t p = nest.curnest.curpart;
    if (!hasplacement(p)) return;
    bool ok = true;
    const int16_t n = cint16(val(Text1.text), &ok);
    if (!ok || n < 1 || n > a.nplaced) {
        // Keeps this write to the box from calling sequencechange again.
        loading = true;
        Text1.text = inttext(a.seqno[p]);
        loading = false;
        return;
    }
    if (n != a.seqno[p]) {
        // The wanted number travels to changesequence in newsequence, so it is set before the
        // call.
        nest.newsequence = n;
        changesequence();
    }
}

void posdataform::positiongotfocus() {
    // After a fill that found no placed part, closing is set and the dialog hides once a position
    // box gets the focus.
    if (closing) visible = false;
}

// Puts back the place and angle first, then the order number if it differs and is still within the
// placed count.
void posdataform::cancelclick() {
    const int16_t p = nest.curnest.curpart;
    if (hasplacement(p) && !closing) {
        core.penpos = {keptx, kepty};
        core.anglereg = keptangle;
        setpartposition();
        // Moving the part back to its old place restores the whole order: only this part was moved.
        if (keptseq >= 1 && keptseq <= core.nestarrays.nplaced && core.nestarrays.seqno[p] != keptseq) {
            nest.newsequence = keptseq;
            changesequence();
        }
    }
    cancelled = true;
    visible = false;
}

// Closing the window counts as Cancel, so changes already applied are undone.
bool posdataform::queryclose() {
    cancelclick();
    return true;
}

bool posdataform::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Ok:
            // No box need lose the focus on this path, so the texts are applied here before
            // hiding.
            apply();
            visible = false;
            return true;
        case Answer::Kind::Cancel: cancelclick(); return true;
        default: return false;
    }
}

}  // namespace cnc

namespace cnc {

// Works on whichever part is current in nest.curnest, so that must be chosen beforehand.
void runposdata() { ui().showmodal(posdatadialog()); }

}  // namespace cnc
