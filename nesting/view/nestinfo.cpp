// The nest information panel of the drawing window: the current placement and the current plate.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/numbers.h"
#include "graphics/plotarea.h"
#include "nesting/engine/nestrun.h"
#include "nesting/view/nestview.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "config/settings.h"

namespace cnc {

namespace {

// The conversion works through shared registers: realtostr takes its number from core.realreg and
// leaves the text in core.strreg. The caller's realreg is put back, but strreg stays overwritten.
// A trailing decimal point is dropped, so "3000." is shown as "3000".
std::string rounded(double v, int decimals) {
    const double kept = core.realreg;
    core.realreg = v;
    realtostr(static_cast<int16_t>(decimals));
    core.realreg = kept;
    std::string text = core.strreg;
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// A count with the sign blank of a non-negative number.

std::string filepart(const std::string& path) {
    // Either kind of slash ends the folder part, whichever comes last. A path with no slash is
    // returned whole, and one that ends in a slash gives an empty name.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// When the panel is switched off the function returns before touching the label, so an earlier
// caption and its visibility stay as they were.
void shownestinfo() {
    if (core.nestmode == 0 || nctools.shownestlabel == 0) return;
    LabelControl& label = gfx.PLOTAREA.nestlabel;
    label.visible = true;
    label.caption.clear();
    const int16_t keptfields = core.fieldcount;
    const std::string crlf = "\r\n";
    int decimals = 3;
    nestrecord& plate = nest.curnest;
    const nestplacementarrays& a = core.nestarrays;
    const int k = plate.curpart;
    // Placement rows count from 1 and 0 means no current placement. The lines about a single part
    // depend on this test, which also keeps k inside the array's capacity.
    const bool placement = k != 0 && a.nplaced != 0 && k >= 1 && k <= a.nplaced && k <= a.partno.capacity();
    const int part = placement ? a.partno[k] : 0;
    const auto& t = nest.parttable;
    // Both table columns are checked because each is indexed by the part number below; an unknown
    // part shows an empty name and an area of 0.
    const bool known = part >= 1 && static_cast<std::size_t>(part) < t.partfile.size() && static_cast<std::size_t>(part) < t.netarea.size();
    // A missing or negative divisor falls back to a fixed one, so no later division meets zero.
    // With the fallback, an area of 2500000 is shown as 2.5.
    const float areafactor = cfg.areadivisor > 0 ? cfg.areadivisor : 1000000;
    const float lengthfactor = settings.ncfactor > 0 ? settings.ncfactor : 1;
    std::string text;
    if (placement) {
        text += msg(31, 28, "Name   ") + (known ? filepart(t.partfile[static_cast<std::size_t>(part)]) : std::string()) + crlf;
        text += msg(92, 92, "CutList Part  #") + strwhole(part) + msg(27, 106, " of ") + strwhole(eng.partcount) + crlf;
        const int order = k <= a.cutorder.capacity() ? a.cutorder[k] : 0;
        text += msg(56, 5, "Cut Sequence") + strwhole(order) + "/" + strwhole(a.nplaced) + crlf;
    }
    // Small scales need more digits to stay readable: 1.5 is shown with 2 decimals, 0.5 with 3 and
    // 0.05 with 5.
    const float scale = core.viewscale;
    // The table's "Scale" has no blank of its own to part it from the number.
    text += msg(7, 13, "Scale") + " " + rounded(scale, scale > 1 ? 2 : scale < 0.1f ? 5 : decimals) + crlf;
    if (placement) {
        // Placement angles are kept in radians; 1.5707964 becomes 90 degrees.
        const float degrees = a.angle[k] * 360 / 6.2831855f;
        text += msg(56, 32, "Position ") + rounded(a.placex[k] / lengthfactor, 2) + " " + rounded(a.placey[k] / lengthfactor, 2) + "@" +
                rounded(degrees, settings.inchinput == 1 ? 2 : 1) + msg(92, 93, "deg.") + crlf;
        const float area = known ? t.netarea[static_cast<std::size_t>(part)] : 0;
        text += msg(92, 94, "Part Area   ") + rounded(area / areafactor, 3) + cfg.arealabel + crlf;
        decimals = 3;
    }
    text += msg(92, 95, "Plate Area ") + rounded(plate.areacut / areafactor, decimals) + cfg.arealabel + crlf;
    const float length = nest.curnest.platelength, width = nest.curnest.platewidth;
    if (length > core.tolerance && width > core.tolerance)
        text += msg(92, 97, "Plate Size  ") + rounded(length / lengthfactor, 0) + "x" + rounded(width / lengthfactor, 0) + cfg.lengthlabel + crlf;
    if (plate.areacut > core.tolerance) {
        // The stored share is for one torch, and the torch count multiplies only the text. Parts
        // of 600000 in a cut area of 800000 store 75. The test above keeps the divisor off zero.
        plate.utilization = 100 * plate.partsarea / plate.areacut;
        const int torches = nest.curnest.ntorches > 0 ? nest.curnest.ntorches : 1;
        text += msg(92, 96, "Used  ") + rounded(torches * plate.utilization, 1) + "%" + crlf;
        decimals = 1;
    }
    // A plate rectangle of no size has no share to show.
    if (plate.partsarea > core.tolerance && nest.trimsettings.trimtype != 0 && length * width > core.tolerance)
        text += msg(62, 24, "Utilization") + rounded(100 * plate.areacut / (length * width), 1) + "%" + crlf;
    if (placement) {
        // This must come before the line is built: it refreshes nest.curnest.rapid, which plate
        // refers to. Where no rapid method applies, the earlier length stays and is shown.
        calcrapiddistance();
        const float longmm = cfg.longmm > 0 ? cfg.longmm : 1000;
        text += msg(57, 15, "Rapid ") + rounded(plate.rapid / longmm, decimals) + cfg.longlabel + crlf;
    }
    label.caption = text;
    // The panel grows with its lines and keeps to the window's bottom right corner.
    std::size_t lines = 0;
    // Each line of text ends in one line feed, so counting them counts the lines. Five lines give
    // a height of 6 x 206.25 = 1237.5 twips, one line to spare.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) ++lines;
    // A line of the 8.25 point font with its spacing, in twips.
    constexpr double linetwips = 8.25 * 20 * 1.25;
    label.height = static_cast<double>(lines + 1) * linetwips;
    // A panel larger than the window would get a negative position; it is held at 0 so that its
    // top left stays in view.
    label.top = std::max(0.0, gfx.PLOTAREA.height - label.height);
    label.left = std::max(0.0, gfx.PLOTAREA.width - label.width);
    label.visible = true;
    core.fieldcount = keptfields;
}

}  // namespace cnc
