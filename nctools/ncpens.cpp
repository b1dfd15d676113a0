// Pens and line styles of NC moves, decided from the process, the modal state, the bevel and
// the feed-rate pen table; and the texts of NC programs written line by line.
#include <cmath>
#include <string>
#include <vector>

#include "config/controltraits.h"
#include "config/settings.h"
#include "core/angles.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "graphics/view.h"
#include "nc/ncroutines.h"
#include "nc/ncstate.h"
#include "nctools/ncplot.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/nctoolsstate.h"
#include "ncread/ncreadstate.h"
#include "nesting/neststate.h"
#include "ui/analyse.h"
#include "ui/uistate.h"
#include "config/configstate.h"

namespace cnc {

namespace {

int16_t role(int i) { return settings.pencolours[static_cast<std::size_t>(i)]; }

// Clamping comes before rounding, so a table value of 40000 becomes 32767 instead of overflowing
// the 16-bit result.
int16_t wholevalue(float v) { return static_cast<int16_t>(std::lround(std::fmax(-32768.0f, std::fmin(32767.0f, v)))); }

}  // namespace

// The choice is layered: process or feed table first, then bevel, then torch copy, each able to
// replace the one before. While plotsuppress is set the pen registers stay untouched.
void setmovepen() {
    if (gfx.plotsuppress) return;
    const int k = nc.currentprocess;
    // Outside 1 to 25 the per-process tables are not read. Style 2, chosen here for idle moves, is
    // also what straightmove skips when rapidsoff is set.
    if (k <= 0 || k > 25) {
        if (core.nestmode) gfx.linestyle = 2;
        else gfx.linestyle = ncread.modals[1] != 0 ? 1 : 2;
        if (settings.generalcontroller) gfx.linestyle = 2;
        gfx.pennumber = ncread.modals[29] > 0 && !core.nestmode ? role(10) : role(12);
    } else {
        const int16_t style = nctools.processlinestyle[k];
        gfx.linestyle = style >= 1 ? style : int16_t{1};
        if (nctools.feedpens) {
            setfeedpen();
        } else {
            const int16_t t = settings.currentcontrol;
            // A pen the reader fixed for the next move (a tilted head's) stays.
            if (nctools.penbybevel == 0) {
                if (plotsbevelpen(t))
                    gfx.pennumber = std::fabs(ncread.essi.bevelangle) > core.tolerance && k == 1 ? role(14) : nc.processpen[static_cast<std::size_t>(k)];
                else
                    gfx.pennumber = nc.processpen[static_cast<std::size_t>(k)];
            }
            // Runs even when penbybevel kept the pen above, so a bevel beyond one degree can still
            // replace it.
            setbevelpen();
        }
    }
    // Comes last so that copies look alike whatever the process; plotncmove puts the original
    // style and pen back afterwards.
    if (nctools.torchcopy) {
        gfx.linestyle = 3;
        gfx.pennumber = 2;
    }
    gio(7);
}

void setbevelpen() {
    if (!(bevelheadson() && settings.weldprepmode > 0 && nest.dualbevel == 0)) return;
    const float degree = core.twopi / 360;
    // The angle is held in radians: 0.035 gives about 2 degrees and takes role 12, while anything
    // from -1 to 1 degree leaves the pen as it was.
    const float b = ncread.essi.bevelangle / degree;
    if (b > 1) gfx.pennumber = role(12);
    else if (b < -1) gfx.pennumber = role(9);
    if (std::fabs(ncread.essi.bevelangle - nctools.prevbevelangle) > degree && gfx.plotdevice == 0) gfx.linestyle = 3;
}

// Rows are tried in table order and a later match overwrites an earlier one: with thresholds 1000,
// 2000, 3000 and a feed of 2500, rows one and two match and row two stays. A feed of zero matches
// no row and keeps the current style and pen.
void setfeedpen() {
    const float feed = nc.feedrate;
    float least = 0;
    const int count = nctools.feedpencount < 0 ? 0 : (nctools.feedpencount > 20 ? 20 : nctools.feedpencount);
    for (int i = 1; i <= count; ++i) {
        if (!(feed > least)) continue;
        const float* e = nctools.feedpentable[i];
        if (feed > e[0] || (e[0] < core.tolerance && feed < core.tolerance)) {
            gfx.linestyle = wholevalue(e[2]);
            gfx.pennumber = wholevalue(e[1]);
            least = e[0];
        }
    }
}

namespace {

// Characters of a text, a double-byte character counting two.
int textwidth(const std::string& s) {
    int n = 0;
    // UTF-8 continuation bytes are skipped and a lead byte counts two, so "A" followed by one
    // accented letter gives 3.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) n += c >= 0x80 ? 2 : 1;
    return n;
}

void plotline(const std::string& line) {
    const float w = static_cast<float>(textwidth(line)) * core.textheight;
    core.preg = {w * std::cos(core.textangle), w * std::sin(core.textangle)};
    setcurrentpoint();
    // Measuring covers only the two ends of the baseline, not the height of the letters. The pen
    // then returns to lastpos, which setcurrentpoint has just set to the line's start.
    if (gfx.plotsuppress) {
        const vector2 at = core.penpos;
        growextents();
        core.penpos = {at.x + core.preg.x, at.y + core.preg.y};
        growextents();
        core.penpos = nctools.lastpos;
    } else {
        core.enttext = line;
        gio(34);
    }
}

}  // namespace

void plottext() {
    const vector2 origin = core.penpos;
    const std::string all = core.enttext;
    const std::string keptsep = uis.delimiter;
    const std::string keptqn = core.qntext, keptstr = core.strreg;
    const std::string bar = cfg.linebreak;
    // The empty test matters because find reports an empty separator in every text.
    if (!bar.empty() && all.find(bar) != std::string::npos) {
        core.qntext = all;
        uis.delimiter = bar;
        analyse();
        std::vector<std::string> parts;
        for (int i = 1; i <= core.fieldcount; ++i) parts.push_back(field(i));
        // A quarter turn clockwise from the text direction: at angle 0 and height 10 each further
        // line starts 12 lower.
        const float down = core.textangle - core.halfpi;
        vector2 at = origin;
        for (const std::string& part : parts) {
            core.penpos = at;
            plotline(part);
            at = {at.x + 1.2f * core.textheight * std::cos(down), at.y + 1.2f * core.textheight * std::sin(down)};
        }
        core.penpos = origin;
        setcurrentpoint();
    } else {
        plotline(all);
    }
    // plotline leaves the last part in enttext, so the whole text is put back for further torch
    // copies.
    core.enttext = all;
    uis.delimiter = keptsep;
    core.qntext = keptqn;
    core.strreg = keptstr;
    core.penpos = origin;
}

}  // namespace cnc
