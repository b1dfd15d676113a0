/*
 * Lists the placements of the working nest as rows of tabbed text, joining the placement arrays
 * with the part table by part number. The listing runs only when the printer reports no failure
 * after the title. A raised statusflag or cancelflag ends the rows early and drops the total, but
 * the document is still closed. Both flags are rewritten at the end, so a caller learns of a
 * printer failure only.
 */
#include "nesting/output/printnest.h"

#include <algorithm>
#include <string>

#include "platform/ui.h"

#include "core/numbers.h"
#include "graphics/screen.h"
#include "nc/ncroutines.h"
#include "ui/msgtable.h"
#include "ui/printlayout.h"
#include "config/configstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"

namespace cnc {

namespace {


// Either slash separates, so "jobs/a\b.dwg" gives "b.dwg"; a path without one comes back whole.
std::string printedfilepart(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void at(TabPrinter& p, int column, const std::string& text) {
    p.tab(column);
    p.print(text);
}

}  // namespace

void printnest() {
    setusermsg(msg(92, 98, "Printing nest details "), true);
    gfx.PLOTAREA.mousepointer = 11;
    TabPrinter& p = chosenprinter();
    p.setfontsize(10);
    at(p, 20, "**** CUTTING LIST ****");
    // A printer that cannot print says so once; the failure stays reported.
    const bool failed = p.failed();
    if (failed) ui().messagebox(msg(80, 8, "Printer not defined"), MB_OK | MB_ICONEXCLAMATION);
    if (!failed) {
        p.endline();
        p.endline();
        at(p, 1, msg(11, 11, "Nest "));
        at(p, 8, msg(92, 99, "Partname"));
        at(p, 20, " X");
        at(p, 27, "Y");
        at(p, 34, msg(120, 5, "Rotation"));
        at(p, 95, msg(92, 100, "Total Area") + cfg.arealabel);
        p.endline();
        p.endline();

        const bool inch = settings.inchinput != 0;
        // 304.8 mm is one foot, so an area of 185806.08 prints as 2.0000 with inch input;
        // otherwise 250000 prints as 0.2500.
        const double areadivisor = inch ? 304.8 * 304.8 : 1000000.0;
        // A zero or negative factor falls back to 1, which keeps the divisions below valid.
        const double lengthfactor = settings.ncfactor > 0 ? settings.ncfactor : 1;
        const nestplacementarrays& a = core.nestarrays;
        const auto& t = nest.parttable;
        const int16_t kept = nest.curnest.curpart;
        int count = 0;
        bool stopped = false;
        const int placed = std::min<int>(a.nplaced, a.partno.capacity());
        for (int k = 1; k <= placed; ++k) {
            if (core.statusflag != 0 || core.cancelflag != 0) {
                stopped = true;
                break;
            }
            // The current part follows the loop, so the value saved in kept must go back after it.
            nest.curnest.curpart = static_cast<int16_t>(k);
            const int part = a.partno[k];
            const std::size_t pi = static_cast<std::size_t>(part);
            // A part number outside the table still gets its row and is counted, with an empty
            // name and area 0.
            const bool known = part >= 1 && pi < t.partfile.size() && pi < t.netarea.size();
            at(p, 1, strwhole(k));
            at(p, 6, known ? printedfilepart(t.partfile[pi]) : std::string());
            at(p, 20, ncnumber(a.placex[k] / lengthfactor));
            at(p, 27, ncnumber(a.placey[k] / lengthfactor));
            // Angles are held in radians: 1.5708 prints as about 90.
            at(p, 39, ncnumber(a.angle[k] * 180.0 / 3.14159265358979));
            at(p, 46, strwhole(1));
            at(p, 95, fixedtext(known ? t.netarea[pi] / areadivisor : 0.0, 4));
            p.endline();
            ++count;
        }
        if (!stopped && core.statusflag == 0 && core.cancelflag == 0) {
            const std::string rule(30, '-');
            at(p, 24, rule);
            p.endline();
            at(p, 24, msg(92, 101, "Total number of parts ") + strwhole(count));
            p.endline();
            at(p, 24, rule);
            p.endline();
        }
        nest.curnest.curpart = kept;
        p.enddoc();
    }
    core.statusflag = failed ? 1 : 0;
    core.cancelflag = 0;
    gfx.PLOTAREA.mousepointer = 0;
    setusermsg(std::string(), false);
    setsupportmsg(std::string(), false);
}

}  // namespace cnc
