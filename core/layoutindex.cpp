/*
 * Prints the list of control points beside a layout, and holds two dialogs that ask until they
 * have an answer or a cancel. Text and results pass through shared registers: strreg carries the
 * line to be printed, qntext the message, and cancelflag and statusflag the outcome, so each must
 * be set just before the call that reads it.
 */
#include "core/layoutindex.h"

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
#include "graphics/graphicsstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Text already as long as `end` comes back whole, never cut.
std::string rightaligned(const std::string& text, std::size_t end) {
    return text.size() >= end ? text : std::string(end - text.size(), ' ') + text;
}

// The conversion works through realreg and strreg, so both are put back afterwards and a caller's
// half-built line survives.
std::string onedecimal(float v) {
    const double keptreal = realreg;
    const std::string keptstr = strreg;
    realreg = v;
    realtostr(1);
    std::string text = strreg;
    // The index shows whole offsets without the point the number text keeps.
    if (text.size() > 1 && text.back() == '.') text.pop_back();
    realreg = keptreal;
    strreg = keptstr;
    return text;
}

}  // namespace

void printlayoutindex() {
    if (DWG1.pointcount == 0) return;
    initprintfont();
    if (!gfx.printrun || !gfx.templateindexarea) return;
    gfx.indexpagefull = 0;
    startindexpage();
    strreg = msg(178, 122, "Layout Index");
    printindexentry();
    bool newpage = false;
    // Points count from 1, and offsets are measured from the first, whose own row therefore shows
    // zero for both.
    const controlpointrecord& first = DWG1.controlpoints[1];
    for (int k = 1; k <= DWG1.pointcount; ++k) {
        const controlpointrecord& p = DWG1.controlpoints[k];
        float dx = p.x - first.x;
        float dy = p.y - first.y;
        // A factor near zero is replaced in the settings themselves before the inch division uses
        // it.
        if (settings.unitfactor < tolerance) settings.unitfactor = 1;
        if (settings.inchinput) {
            dx /= settings.unitfactor;
            dy /= settings.unitfactor;
        }
        const std::string number = strsingle(static_cast<float>(p.pointno));
        const std::string xtext = onedecimal(dx);
        const std::string ytext = onedecimal(dy);
        // The columns end at 4, 16 and 29. These limits keep 16 and 29 above the length of the
        // line so far, as the unsigned subtractions need: a five-digit number and nine characters
        // of x still leave blanks between them. Longer texts take the free form below.
        if (xtext.size() < 10 && number.size() <= 5 && ytext.size() <= 10) {
            std::string line = rightaligned(number, 4);
            line += rightaligned(xtext, 16 - line.size());
            line += rightaligned(ytext, 29 - line.size());
            line.resize(30, ' ');
            strreg = line;
        } else {
            strreg = number + " " + xtext + " x" + ytext;
        }
        printindexentry();
        if (gfx.indexpagefull && !newpage) {
            newpage = true;
            qntext = msg(178, 123, "Layout index. Start new page");
            qn(5);
            gio(15);
            gio(11);
            printlayoutheading();
        }
    }
}

// With no directory part the dialog opens in workdir and the drive part is dropped too. A chosen
// name goes to both filenamereg and qntext; on a cancel filenamereg is not assigned here.
void savefiledialog() {
    cancelflag = 0;
    splitfilename();
    std::string folder = uis.drivepart + uis.dirpart;
    if (uis.dirpart.empty()) folder = workdir;
    qntext = msg(178, 124, "Save file");
    const std::string chosen = ui().choosefile(qntext, uis.filemask, folder, true, uis.namepart);
    // The common dialog reports a cancel as its error 32755: no message, the caller sees the flag.
    if (chosen.empty()) {
        cancelflag = 1;
        qntext.clear();
        return;
    }
    filenamereg = chosen;
    qntext = chosen;
}

// Returns with statusflag 0 once a process is selected, or 1 after a cancel. Settings are saved
// after each round that was not cancelled, even if the selection is still empty and the question
// comes again.
void requireprocesses() {
    while (pth.selectedcount == 0) {
        qntext = msg(178, 125, "Must set process sequence");
        qn(7);
        statusflag = 1;
        cancelflag = 0;
        setplist();
        if (cancelflag) {
            statusflag = 1;
            return;
        }
        statusflag = 0;
        savepathsettings();
    }
    statusflag = 0;
}

}  // namespace cnc
