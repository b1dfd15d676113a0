/*
 * Prints a table of the drawing's control points and wraps two dialogs, one for an output file
 * name and one for the process sequence. Text, answers and outcomes travel through shared
 * registers in `core`, so each flag is set before the call whose result it reports. The index
 * sends one line at a time through `strreg` to `printindexentry`.
 */
#include "graphics/layoutindex.h"

#include "config/setup.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/registers.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "graphics/indexpage.h"
#include "paths/pathsettings.h"
#include "platform/ui.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/qn.h"
#include "core/numbers.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/findfile.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

std::string rightaligned(const std::string& text, std::size_t end) {
    return text.size() >= end ? text : std::string(end - text.size(), ' ') + text;
}

// `realtostr` works on `realreg` and `strreg`, so both are saved and put back; a caller's
// half-built text survives the call.
std::string onedecimal(float v) {
    const double keptreal = core.realreg;
    const std::string keptstr = core.strreg;
    core.realreg = v;
    realtostr(1);
    std::string text = core.strreg;
    // The index shows whole offsets without the point the number text keeps.
    if (text.size() > 1 && text.back() == '.') text.pop_back();
    core.realreg = keptreal;
    core.strreg = keptstr;
    return text;
}

}  // namespace

void printlayoutindex() {
    if (core.DWG1.pointcount == 0) return;
    initprintfont();
    if (!gfx.printrun || !gfx.indexareaset) return;
    gfx.indexfullpage = 0;
    startindexpage();
    core.strreg = msg(178, 122, "Layout Index");
    printindexentry();
    bool newpage = false;
    // Points count from 1, and the early return on an empty drawing guarantees this one exists.
    // Its own line shows zero offsets.
    const controlpointrecord& first = core.DWG1.controlpoints[1];
    for (int k = 1; k <= core.DWG1.pointcount; ++k) {
        const controlpointrecord& p = core.DWG1.controlpoints[k];
        float dx = p.x - first.x;
        float dy = p.y - first.y;
        // Keeps the divisions below from a zero factor; the replacement stays in the settings.
        if (settings.unitfactor < core.tolerance) settings.unitfactor = 1;
        if (settings.inchinput) {
            dx /= settings.unitfactor;
            dy /= settings.unitfactor;
        }
        const std::string number = strsingle(static_cast<float>(p.pointno));
        const std::string xtext = onedecimal(dx);
        const std::string ytext = onedecimal(dy);
        // The limits keep a gap between columns and the subtractions below positive: number "12"
        // is padded to 4, x by 12 more to end at 16, y by 13 to end at 29. Longer texts take the
        // unaligned form.
        if (xtext.size() < 10 && number.size() <= 5 && ytext.size() <= 10) {
            std::string line = rightaligned(number, 4);
            line += rightaligned(xtext, 16 - line.size());
            line += rightaligned(ytext, 29 - line.size());
            line.resize(30, ' ');
            core.strreg = line;
        } else {
            core.strreg = number + " " + xtext + " x" + ytext;
        }
        printindexentry();
        if (gfx.indexfullpage && !newpage) {
            newpage = true;
            core.qntext = msg(178, 123, "Layout index. Start new page");
            qn(5);
            gio(15);
            gio(11);
            printlayoutheading();
        }
    }
}

void savefiledialog() {
    core.cancelflag = 0;
    // The save mode of the program's file dialog, titled for a file to be written.
    uis.strreg2 = msg(178, 124, "Save file");
    savefile();
    if (!core.cancelflag) core.filenamereg = core.qntext;
}

void requireprocesses() {
    while (pth.selectedcount == 0) {
        core.qntext = msg(178, 125, "Must set process sequence");
        qn(7);
        // Preset to failure: the sequence counts as accepted only if `setplist` clears this flag
        // and leaves `cancelflag` at 0. An accepted but still empty selection asks again.
        core.statusflag = 1;
        core.cancelflag = 0;
        setplist();
        // A dialog that cannot open (no operations defined) would ask for ever.
        if (core.cancelflag || core.statusflag) {
            core.statusflag = 1;
            return;
        }
        core.statusflag = 0;
        savepathsettings();
    }
    core.statusflag = 0;
}

}  // namespace cnc
