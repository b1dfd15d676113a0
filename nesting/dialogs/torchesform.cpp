// The Torches dialog: several torches on one gantry at a fixed spacing cut copies of the nest
// made in the first strip, so the torch spacing becomes the width the nesting fills: the
// plate width of the run (`nest.curnest.platewidth`), while the whole plate keeps the job's plate size.
#include <string>

#include "core/numbers.h"
#include "nesting/dialogs/torchesform.h"
#include "nesting/nesting.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "config/configstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

namespace {

// Edits the torch count and the strip width in the shared `nest` state, with lengths shown in the
// operator's unit and stored multiplied by `settings.unitfactor`. `load` wires the handlers
// through `controls`, remembers the count and fills the boxes. Each edit of the count goes
// straight into `nest.curnest.ntorches` and proposes a new spacing, while the strip width waits
// for `enterclick`. `abortclick` therefore has just the count to put back. `acceptanswer` and
// `queryclose` end the dialog through these same two handlers.
bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// Formats through the shared registers: `core.realreg` and `core.strreg` are both overwritten, so
// a caller must not expect either to survive. The text comes back as a copy, which later
// conversions leave alone.
std::string torchesformdecimals(float v, int16_t d) {
    core.realreg = v;
    realtostr(d);
    return core.strreg;
}

// A typed count rounded to a whole number, 1 when 0 or less; false (count untouched) for one
// beyond the 16-bit range.
bool typedcount(const std::string& text, int16_t& count) {
    // The result goes through `n`, so a count out of range leaves the caller's value as it was. A
    // typed -3 stores 1.
    bool ok = true;
    const int16_t n = cint16(val(text), &ok);
    if (!ok) return false;
    count = n <= 0 ? int16_t{1} : n;
    return true;
}

}  // namespace

settorchesform::settorchesform() {
    formname = "settorches";
    width = 4680;
    height = 2925;
    borderstyle = 3;
    Label1.name = "Label1";
    platewidthlabel.name = "platewidthlabel";
    spacinglabel.name = "spacinglabel";
    torches.name = "torches";
    platewidth.name = "platewidth";
    spacing.name = "spacing";
    widthunits.name = "widthunits";
    spacingunits.name = "spacingunits";
    Enter.name = "Enter";
    Abort.name = "Abort";
    // Labels and boxes are paired by index, one pair per row at 240, 720 and 1200. The labels sit
    // 45 lower than their boxes, and the unit labels below repeat the sums for rows 1 and 2.
    constexpr double rowtop = 240, rowstep = 480, rowheight = 315;
    LabelControl* labels[] = {&Label1, &platewidthlabel, &spacinglabel};
    TextControl* boxes[] = {&torches, &platewidth, &spacing};
    for (int i = 0; i < 3; ++i) {
        labels[i]->place(120, rowtop + rowstep * i + 45, 1860, rowheight - 45);
        boxes[i]->place(2040, rowtop + rowstep * i, 1455, rowheight);
        boxes[i]->alignment = AlignCentre;
    }
    widthunits.place(3600, rowtop + rowstep + 45, 900, rowheight - 45);
    spacingunits.place(3600, rowtop + 2 * rowstep + 45, 900, rowheight - 45);
    // Shown for information: the whole plate's width belongs to the job and `enterclick` does not
    // read this box.
    platewidth.enabled = false;
    Enter.place(840, 1800, 1335, 435);
    Abort.place(2520, 1800, 1335, 435);
}

std::vector<Control*> settorchesform::controls() {
    torches.onchange = [this] { torcheschange(); };
    spacing.onclick = [this] { spacingclick(); };
    Enter.onclick = [this] { enterclick(); };
    Abort.onclick = [this] { abortclick(); };
    return {&Label1, &torches, &platewidthlabel, &platewidth, &widthunits, &spacinglabel, &spacing, &spacingunits, &Enter, &Abort};
}

void settorchesform::load() {
    controls();
    const WindowMetrics m = ui().windowmetrics();
    left = (m.screenwidth - width) / 2;
    top = (m.screenheight - height) / 2;
    caption = msg(7, 28, "Torches");
    Label1.caption = msg(131, 3, "Number of Torches");
    platewidthlabel.caption = msg(131, 1, "Plate width");
    spacinglabel.caption = msg(131, 2, "Torch Spacing");
    Enter.caption = msg(54, 6, "Enter");
    Abort.caption = msg(54, 5, "Cancel");
    // A count of 0 or less becomes 1 before it is kept, so Abort also restores a usable count.
    // `keptcount` must be taken before the box is filled, because `torcheschange` writes the count
    // in place.
    if (nest.curnest.ntorches <= 0) nest.curnest.ntorches = 1;
    keptcount = nest.curnest.ntorches;
    cancelled = false;
    torches.settext(inttext(nest.curnest.ntorches));
    setspacing();
    widthunits.caption = spacingunits.caption = cfg.lengthlabel;
    const float f = settings.unitfactor;
    if (f > core.tolerance) {
        platewidth.text = torchesformdecimals(settings.platewidth / f, 1);
        // A strip width already set replaces the proposal from `setspacing`, so reopening the
        // dialog shows the width in use and not plate width over count.
        if (nest.curnest.platewidth / f > core.tolerance) spacing.text = torchesformdecimals(nest.curnest.platewidth / f, 1);
    }
}

void settorchesform::setspacing() {
    const float f = settings.unitfactor;
    // Without a usable unit factor the division is skipped and the spacing text stays as it is.
    if (f <= core.tolerance) return;
    const int16_t n = nest.curnest.ntorches > 0 ? nest.curnest.ntorches : int16_t{1};
    // The whole plate's width is shared out evenly: 2540 with a factor of 25.4 and 4 torches gives
    // 100 / 4, shown as 25.00.
    spacing.text = torchesformdecimals(settings.platewidth / f / n, 2);
}

void settorchesform::torcheschange() {
    // An emptied box keeps the last count while the operator is retyping, and so does a number out
    // of range. The spacing is proposed again in either case, replacing what was typed there.
    if (!torches.text.empty()) typedcount(torches.text, nest.curnest.ntorches);
    setspacing();
}

void settorchesform::torchesgotfocus() {
    torches.selstart = 1;
    torches.sellength = static_cast<int>(torches.text.size());
}

void settorchesform::torcheslostfocus() {}

void settorchesform::spacingclick() {
    spacing.selstart = 0;
    spacing.sellength = static_cast<int>(spacing.text.size());
}

void settorchesform::enterclick() {
    typedcount(torches.text, nest.curnest.ntorches);
    // An empty spacing, or one that gives no width, keeps the nest width.
    const float width = static_cast<float>(val(spacing.text) * settings.unitfactor);
    if (!blank(spacing.text) && width > core.tolerance) {
        nest.curnest.platewidth = width;
        core.realreg = width;
    }
    cancelled = false;
    visible = false;
    // Just a plate that is not irregular has its plates and display rebuilt here; for an irregular
    // one the new count and width are stored and nothing more is done.
    if (nest.irregular == 0) {
        updateallplates();
        initplatedisplay();
    }
}

void settorchesform::abortclick() {
    // The edits have already changed the count, so it is put back here. The strip width needs no
    // restoring, since it is written on Enter.
    nest.curnest.ntorches = keptcount;
    cancelled = true;
    visible = false;
}

bool settorchesform::queryclose() {
    abortclick();
    return true;
}

// A supplied answer runs the same code as the buttons. Any other kind returns false and leaves the
// dialog open and unchanged.
bool settorchesform::acceptanswer(const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Ok: enterclick(); return true;
        case Answer::Kind::Cancel: abortclick(); return true;
        default: return false;
    }
}

}  // namespace cnc
