// Nest drawing annotations: template, parts list and part labels added to DWG1.
#include "exchange/nestannotations.h"

#include <algorithm>
#include <cmath>

#include "config/setup.h"
#include "core/core.h"
#include "core/filenames.h"
#include "exchange/camfile.h"
#include "exchange/dxf.h"
#include "graphics/gioregisters.h"
#include "graphics/plottemplate.h"
#include "nesting/output/plateparts.h"
#include "paths/blocks.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

// The part file's name as a text entity of the drawing at penpos.
void addnamelabel(int16_t index) {
    // Parts are numbered from 1. A number outside the list gives an empty label text instead of
    // reading past the end.
    const int part = nest.placements[static_cast<std::size_t>(index)].part;
    core.enttext = part >= 1 && part < static_cast<int>(nest.partfilenames.size()) ? nest.partfilenames[static_cast<std::size_t>(part)] : std::string();
    core.textangle = 0;
    addtextentity();
}

// The file name without its folder and extension.
std::string barename(const std::string& path) {
    // Accepts both kinds of slash and removes only the last extension: "parts/A.12.cam" gives
    // "A.12". A name without a dot is kept whole.
    const std::size_t slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

// Fills up with blanks to line up the list's columns; longer text is not cut.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// Passes position and text through core.penpos and core.enttext, so both are overwritten. The text
// angle is not set here and stays as the caller left it.
void addtext(float x, float y, const std::string& text) {
    core.penpos = {x, y};
    core.enttext = text;
    addtextentity();
}

}  // namespace

void addnestannotations() {
    // Measured before anything is added, so the extents describe the nest alone. The scale below
    // and the inside test in addpartlabel both use this box.
    getdrawingbox();
    const float drawingwidth = pth.drawingextents[2] - pth.drawingextents[0];
    const float drawingheight = pth.drawingextents[3] - pth.drawingextents[1];
    // Index of the first entity to be added. It marks the start of the range scaled later, so it
    // must be taken while the drawing holds only the nest.
    const int16_t first = static_cast<int16_t>(core.DWG1.NLS + 1);
    // The loader reads the template into DWG1: the nest drawing waits aside.
    {
        const drawingrecord kept = core.DWG1;
        const int16_t keptcad = core.cadmode;
        loadplottemplate();
        core.DWG1 = kept;
        core.cadmode = keptcad;
    }
    const std::string name = settings.plottemplate;

    // Without a template there is nothing to scale to: the list goes in unscaled.
    float scale = 1;
    const bool withtemplate = gfx.templatefound != 0;
    if (withtemplate) {
        const float tw = gfx.templateextents[2] - gfx.templateextents[0];
        const float th = gfx.templateextents[3] - gfx.templateextents[1];
        // A template with no height or width to speak of gives a ratio of 0 instead of a division
        // by almost zero.
        const float ry = std::fabs(th) > core.tolerance ? std::fabs(drawingheight / th) : 0;
        const float rx = std::fabs(tw) > core.tolerance ? std::fabs(drawingwidth / tw) : 0;
        // The larger ratio makes the template cover the nest both ways, with a tenth to spare. A
        // 2000 x 1000 nest and a 400 x 250 template give ratios 5 and 4, so the scale is 5.5. If
        // both ratios are 0, the scale falls back to 1.
        scale = 1.1f * std::max(ry, rx);
        if (scale < core.tolerance) scale = 1;
    }
    // Serves as the template's insertion point, the origin of the parts list area and the fixed
    // point of the scaling, so it must not change between these steps.
    exch.camorigin = gfx.nestoriginreg;
    exch.insertangle = 0;
    if (withtemplate) {
        exch.camfile = name;
        exch.camsubmode = 1;
        int16_t mode = 6;
        camfileio(mode);
        exch.camsubmode = 0;
    }
    // Runs before addpartslist, which takes its rows from the plate part list.
    listplateparts();
    addpartslist();
    // Template and parts list are scaled together as one range about the origin. The part labels
    // are added only afterwards, so they keep their own size and position.
    if (withtemplate && core.DWG1.NLS >= first) {
        pth.rangefirst = first;
        pth.rangelast = core.DWG1.NLS;
        pth.basepoint = exch.camorigin;
        pth.expansionfactor = scale;
        scaleblock(1);
        pth.expansionfactor = 1;
    }
    for (int16_t i = 1; i <= pth.placedcount && i < static_cast<int>(nest.placements.size()); ++i) {
        // addpartlabel takes its position from core.penpos, so this has to be set before each
        // call.
        core.penpos = {nest.placements[static_cast<std::size_t>(i)].labelx, nest.placements[static_cast<std::size_t>(i)].labely};
        addpartlabel(i);
    }
}

void addpartslist() {
    if (nest.platepartcount < 1) return;
    const int repeat = nest.platerepeat > 0 ? nest.platerepeat : 1;
    struct row {
        std::string number, name, quantity;
    };
    std::vector<row> rows;
    std::size_t longest = 0;
    for (int i = 1; i <= nest.platepartcount && i < static_cast<int>(nest.platepartlist.size()); ++i) {
        const platepartrow& p = nest.platepartlist[static_cast<std::size_t>(i)];
        const std::string file =
            p.part >= 1 && p.part < static_cast<int>(nest.partfilenames.size()) ? nest.partfilenames[static_cast<std::size_t>(p.part)] : "";
        // The quantity covers all repeats of the plate: 3 on a plate repeated 4 times is listed as
        // 12. The product is formed in long long so that it does not overflow int.
        rows.push_back({inttext(i), barename(file), inttext(static_cast<long long>(p.count) * repeat)});
        longest = std::max(longest, rows.back().name.size());
    }
    // The index area is held relative to the insertion point; entries 0, 1 and 3 are used as its
    // left, bottom and top.
    const float left = exch.camorigin.x + gfx.templateindexarea[0];
    const float bottom = exch.camorigin.y + gfx.templateindexarea[1];
    const float top = exch.camorigin.y + gfx.templateindexarea[3];
    float x = left + 30;
    float y = top - core.textheight;
    addtext(x, y, "零件列表");
    for (const row& r : rows) {
        // Once the last line has come within one text height of the bottom, the list goes on in a
        // new column. A row takes longest + 10 characters plus its quantity, so longest + 17
        // leaves room for both digits and a gap; with a longest name of 13 the step is 36
        // character sizes.
        if (bottom + core.textheight > y) {
            x += gfx.plotcharsize * static_cast<float>(longest + 17) * 1.2f;
            // Back to the height of the heading, so the first row of the new column lines up with
            // the first row under "零件列表".
            y = top - core.textheight;
        }
        y -= 2 * gfx.plotcharsize;
        addtext(x, y, padded(r.number, 4) + padded(r.name, longest + 4) + "X " + r.quantity);
    }
}

void addpartlabel(int16_t index) {
    if (index < 1) return;
    // An index past the end is taken as the last placement. With nothing placed it becomes 0, and
    // the next test returns.
    if (index > pth.placedcount) index = pth.placedcount;
    if (index < 1 || index >= static_cast<int>(nest.placements.size())) return;
    const bool inside = core.penpos.x >= pth.drawingextents[0] && core.penpos.x <= pth.drawingextents[2] &&
                        core.penpos.y >= pth.drawingextents[1] && core.penpos.y <= pth.drawingextents[3];
    // Part numbers are drawn only when name labels are off and the position lies in the nest's
    // box, edges included. Name labels take precedence and are added wherever the position is.
    if (nest.partnumberlabels != 0 && inside && nest.partnamelabels == 0) {
        gfx.pennumber = settings.pencolours[10];
        core.textangle = 0;
        addtext(core.penpos.x, core.penpos.y, inttext(nest.placements[static_cast<std::size_t>(index)].part));
    }
    if (nest.partnamelabels != 0) addnamelabel(index);
}

}  // namespace cnc
