// Index pages and the drill table of a printed drawing. Inside the template's index box the
// columns step by 0.6 of a character height per character; on whole pages by a full character
// height per character and four more.
#include <string>
#include <vector>

#include "graphics/indexpage.h"
#include "graphics/printdriver.h"
#include "nc/ncregisters.h"
#include "ui/msgtable.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"

namespace cnc {

namespace {

constexpr double twipsmm = 56.69;

float leftmargin() { return static_cast<float>(printsurface().marginleft / twipsmm); }
float topmargin() { return static_cast<float>(printsurface().margintop / twipsmm); }

}  // namespace

std::vector<std::string> lasttoollist() {
    std::vector<std::string> list;
    for (int k = 1; k <= nc.drilltoolcount && k <= drilltoolcapacity; ++k) {
        const drilltoolrow& row = nc.drilltools[static_cast<std::size_t>(k)];
        // A tool without its own text is listed by the description its holes were written with.
        list.push_back(row.tooltext.empty() && k <= tooldescriptioncapacity ? nc.tooldescriptions[static_cast<std::size_t>(k)] : row.tooltext);
    }
    return list;
}

void printindexentry() {
    if (gfx.indexcolwidth == 0) gfx.indexcolwidth = 15;
    if (core.strreg.size() > static_cast<std::size_t>(gfx.indexcolwidth))
        gfx.indexcolwidth = static_cast<int16_t>(core.strreg.size() + 1 > 32767 ? 32767 : core.strreg.size() + 1);
    gfx.indexentries.push_back(core.strreg);
    printtextline();
    const float top = topmargin();
    if (gfx.indexfullpage != 0) {
        if (top + gfx.printpos[1] <= gfx.devicesizey) return;
        gfx.printpos[1] = 0;
        gfx.printpos[0] += (gfx.indexcolwidth + 4) * gfx.charheight;
        if (gfx.printpos[0] > gfx.devicesizex) {
            gfx.indexfullpage = 1;
            gfx.indexpagestarted = 0;
            return;
        }
    } else {
        if (gfx.printpos[1] - top <= gfx.devicesizey - gfx.indexbox[1] - gfx.charheight) return;
        const float step = gfx.indexcolwidth * gfx.charheight * 0.6f;
        gfx.printpos[0] += step;
        gfx.printpos[1] = top + (gfx.devicesizey - gfx.indexbox[3]);
        if (gfx.printpos[0] + step > leftmargin() + gfx.indexbox[2]) {
            gfx.indexfullpage = 1;
            return;
        }
    }
    // A new column starts one line below its top.
    core.strreg.clear();
    printtextline();
}

void startindexpage() {
    ++gfx.indexpagecount;
    gfx.printpos[0] = leftmargin() + 2 * gfx.charwidth + gfx.indexbox[0];
    gfx.printpos[1] = topmargin() + (gfx.devicesizey - gfx.indexbox[3]);
    core.strreg.clear();
    printindexentry();
    gfx.indexentries.pop_back();
}

void printpartsheading() {
    ++gfx.indexpagecount;
    gfx.printpos[0] = leftmargin() + 2 * gfx.charwidth;
    gfx.printpos[1] = topmargin() + gfx.lineheight;
    core.strreg = msg(80, 5, "Parts Index Continued");
    printindexentry();
}

void printlayoutheading() {
    ++gfx.indexpagecount;
    // Unlike the parts heading, no margins are added.
    gfx.printpos[0] = 2 * gfx.charwidth;
    gfx.printpos[1] = gfx.lineheight;
    core.strreg = msg(80, 6, "Layout Index Continued");
    printindexentry();
}

void startdrilltable() {
    gfx.printpos[0] = leftmargin() + 2 * gfx.charwidth + gfx.drillbox[0];
    gfx.printpos[1] = topmargin() + (gfx.devicesizey - gfx.drillbox[3]);
    core.strreg.clear();
    printtextline();
}

void printdrilltable() {
    initprintfont();
    const std::vector<std::string> tools = lasttoollist();
    if (gfx.drillareaset == 0 || tools.empty() || gfx.plotdevice == 0) return;
    startdrilltable();
    core.strreg = msg(80, 11, "Drill Table");
    printtextline();
    // No columns: a long list runs on below the box.
    for (const std::string& t : tools) {
        core.strreg = t;
        printtextline();
    }
}

}  // namespace cnc
