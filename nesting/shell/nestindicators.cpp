// The indicators on the nest toolbar: the nest-type picture with the separation or bridge width
// beside it, and the button that shows the file types (nesting) or the input units (plotting).
#include "cad/shell/mainmenu.h"
#include "core/numbers.h"
#include "nesting/nesting.h"
#include "nesting/shell/nesttoolbar.h"
#include "nesting/bridges/nestbridges.h"
#include "platform/palette.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/title.h"
#include "config/configstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/shell/shellstate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

constexpr int purered = 12, pureblue = 9;  // palette numbers

// Type 1 and any unlisted number fall back to the plain bridge. Each name returned must be a key
// of the nest-type painters, or the indicator gets no picture.
const char* bridgepicture(int16_t type) {
    switch (type) {
        case 2: return "NEGBRIDGE";
        case 3: return "SKIP";
        case 4: return "SKIPPLUSENTRY";
        case 5: return "TABCUT";
        case 6: return "TABENTRY";
        default: return "BRIDGE";
    }
}

void showindicator(int colour, float length, const char* picture) {
    LabelControl& box = nestshell.mainmenu.piccommon;
    box.visible = true;
    box.underline = true;
    box.backcolour = colour;
    // The stored length is divided by displayfactor before the unit label is added: 10 with a
    // factor of 4 becomes 2.5. The factor must not be zero.
    nestshell.mainmenu.txtText1.text = strsingle(length / settings.displayfactor) + cfg.lengthlabel;
    box.picture = nestbitmap(picture);
}

bool nestingshell() { return core.nestmode != 0 && core.cadmode == 0; }

}  // namespace

// Brings the indicator into line with the current nest type. Common cutting is tested first and
// wins if both marks are set.
void shownesttype() {
    if (!nestingshell()) return;
    if (nest.commoncut == 1) {
        // Not just display: halfgap is refreshed from partspacing here. A spacing of 4 sets it to
        // 2, and the box shows twice that, 4 again.
        nest.halfgap = nest.partspacing / 2;
        showindicator(purered, 2 * nest.halfgap, "CUT");
        nestshell.mainmenu.piccommon.tooltip = msg(115, 40, "Common cutting mode");
    } else if (pth.bridgenest == 1) {
        showindicator(pureblue, settings.bridgewidth, bridgepicture(pth.bridgetype));
        nestshell.mainmenu.piccommon.tooltip = msg(115, 41, "Bridge cutting mode");
    } else {
        // Only the box is hidden; its text, picture and tooltip keep their last values until the
        // next showindicator.
        nestshell.mainmenu.piccommon.visible = false;
    }
    nestshell.mainmenu.Frame1.visible = false;
    settitle();
    setbridgebutton();
}

void loadcommoncut() {
    LabelControl& box = nestshell.mainmenu.piccommon;
    if (box.width <= 0) box.width = 1335;
    if (box.height <= 0) box.height = 375;
    // Leaves one box width free on the right: a screen width of 15360 and a box of 1335 give a
    // left edge of 12690.
    box.left = ui().windowmetrics().screenwidth - 2 * box.width;
    box.top = 0;
}

// Shows whatever core.strreg holds, so the caller must fill it first.
void setunits() {
    nestshell.mainmenu.Frame1.visible = true;
    nestshell.mainmenu.Frame1.caption.clear();
    nestshell.mainmenu.btntoolbar.caption = core.strreg;
    nest.btntoolbarcaption = core.strreg;
}

// Acts by mode: CAD has its own version, nesting leaves the button alone, and plotting continues
// below, overwriting core.strreg on the way.
void showunits() {
    if (core.cadmode) return cadshowunits();
    if (core.nestmode) return;
    const WindowMetrics m = ui().windowmetrics();
    const double window = m.workwidth > 0 ? m.workwidth : m.screenwidth;
    LabelControl& frame = nestshell.mainmenu.Frame1;
    frame.width = window / 10;
    // The frame ends a quarter of its width short of the edge: for a window of 12000 it is 1200
    // wide and runs from 10500 to 11700.
    frame.left = window - 1.25 * frame.width;
    frame.caption.clear();
    frame.visible = true;
    core.strreg = settings.inchinput != 0 ? msg(33, 106, "Inch") : msg(33, 105, "Metric");
    nestshell.mainmenu.btntoolbar.caption = core.strreg;
    nest.btntoolbarcaption = core.strreg;
}

// Any mouse button at any position counts, as the arguments are ignored. With nestmode 1,
// menuselect only stores the pair and the main loop runs it later.
void btntoolbar_MouseDown(int, int, double, double) {
    if (!nestingshell() || !nestshell.mainmenu.btntoolbar.enabled) return;
    core.pendingmenu = 1;
    core.pendingitem = 11;
    menuselect(1, 11);
}

}  // namespace cnc
