// The report template: loaded from its CAM file into DWG1, its marked rectangles found and
// their marking lines taken out, and the sheet drawn with its "@key" texts filled.
#include <cmath>
#include <cstdlib>
#include <string>

#include "config/settings.h"
#include "core/drawing.h"
#include "core/filenames.h"
#include "core/entityedit.h"
#include "exchange/camfile.h"
#include "graphics/extents.h"
#include "graphics/gioroutines.h"
#include "graphics/plotent.h"
#include "graphics/plotsetup.h"
#include "graphics/plottemplate.h"
#include "graphics/view.h"
#include "ui/filehelpers.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// box is left, bottom, right, top. It must already hold a point of the drawing, because a zeroed
// box would always take in the origin. Both ends are tested against both sides, so the line's
// direction doesn't matter.
void widen(float (&box)[4], const entityrecord& e) {
    for (const float x : {e.x1, e.x2}) {
        if (x < box[0]) box[0] = x;
        if (x > box[2]) box[2] = x;
    }
    for (const float y : {e.y1, e.y2}) {
        if (y < box[1]) box[1] = y;
        if (y > box[3]) box[3] = y;
    }
}

std::string trimmedright(std::string s) {
    const std::size_t last = s.find_last_not_of(' ');
    // When there are only blanks nothing is found and the erase starts at 0, giving an empty
    // string.
    s.erase(last == std::string::npos ? 0 : last + 1);
    return s;
}

}  // namespace

void loadplottemplate() {
    std::string name = settings.plottemplate;
    if (name.empty()) name = "TEMPLATE" + uis.camext;
    core.strreg = name;
    splitfilename();
    // homedir is joined as it stands, so it must end with its separator.
    if (uis.dirpart.empty()) name = core.homedir + name;
    // The completed name is stored back, so the next call finds a folder in it and doesn't add
    // homedir again.
    settings.plottemplate = name;
    // Cleared before the early returns, so a missing or unreadable file leaves it 0.
    gfx.templatefound = 0;
    // A missing template is no failure of the print that asked for it.
    const int16_t keptstatus = core.statusflag;
    core.filenamereg = name;
    checkfile();
    if (!fileexists(core.filenamereg)) {
        core.statusflag = keptstatus;
        return;
    }
    core.fullpathreg = name;
    uis.quietload = 1;
    core.keepplatevalues = 1;
    // Cleared so that after camfileio the flag speaks for this read alone; the caller's value is
    // put back right after the test.
    core.statusflag = 0;
    int16_t mode = 6;
    camfileio(mode);
    // A file that is no readable drawing is no template: the print keeps the standard dress.
    const bool read = core.statusflag == 0;
    core.statusflag = keptstatus;
    if (!read) return;
    if (core.DWG1.NLS > 0) findtemplateareas();
    // Measured after the marking lines are gone, so they don't widen the template's extents.
    calcextents();
    for (int i = 0; i < 4; ++i) gfx.templateextents[i] = core.extents[i];
    shrinktables();
    gfx.templatedrawing = core.DWG1;
    gfx.templateloaded = 1;
    gfx.templatefound = 1;
    redimtables();
}

void findtemplateareas() {
    float(*boxes[3])[4] = {&gfx.templatedrawarea, &gfx.templateindexarea, &gfx.templatedrillarea};
    int16_t* flags[3] = {&gfx.drawareaset, &gfx.indexareaset, &gfx.drillareaset};
    for (int k = 0; k < 3; ++k) {
        *flags[k] = 0;
        for (float& v : *boxes[k]) v = 0;
    }
    // Old marks must go first, or erasemarked would take entities that aren't marking lines.
    clearerasemarks();
    const int16_t count = core.DWG1.NLS;
    for (int16_t i = 1; i <= count && core.DWG1.entities.valid(i); ++i) {
        entityrecord& e = core.DWG1.entities[i];
        if (e.kind != 1) continue;
        // The sign of the path is ignored: -2 marks the parts index just as 2 does.
        const int p = std::abs(static_cast<int>(e.path));
        if (p < 1 || p > 3) continue;
        float(&box)[4] = *boxes[p - 1];
        // The first line of each area seeds its box with its start point. A line from 10,20 to
        // 200,90 starts the box as 10,20,10,20 and widen makes it 10,20,200,90.
        if (*flags[p - 1] == 0) {
            box[0] = box[2] = e.x1;
            box[1] = box[3] = e.y1;
            *flags[p - 1] = 1;
        }
        // Marked 2: the template was never on the screen, so there is nothing to wipe there.
        e.erasemark = 2;
        widen(box, e);
    }
    if (gfx.drawareaset || gfx.indexareaset || gfx.drillareaset) {
        core.quieterase = 1;
        erasemarked();
    }
}

void plottemplatedrawing() {
    const int16_t keptdim = nctools.autodimoption;
    nctools.autodimoption = 0;
    windowtoextents();
    setplotwindow();
    setviewwindow();
    gfx.pennumber = 0;
    setpencolour();
    const int16_t count = core.DWG1.NLS;
    for (int16_t i = 1; i <= count && core.DWG1.entities.valid(i); ++i) {
        // Works on a copy, so filling a field leaves the "@key" text in DWG1 for the next fill.
        core.tempentity = core.DWG1.entities[i];
        core.NL = i;
        entityrecord& e = core.tempentity;
        if (e.kind == 3 && !e.text.empty()) {
            // Trailing blanks go before the key is taken, so "@KEY  " is looked up as "KEY".
            e.text = trimmedright(e.text);
            if (!e.text.empty() && e.text[0] == '@') {
                if (e.text.size() >= 2) {
                    // enttext carries the key into filltemplate and the value back out. A lone "@"
                    // has no key and becomes empty without a look-up.
                    core.enttext = e.text.substr(1);
                    filltemplate();
                    e.text = core.enttext;
                } else {
                    e.text.clear();
                }
            }
            // A field without a value is skipped, so neither its key nor an empty text is plotted.
            if (e.text.empty()) continue;
        }
        plotentity();
    }
    nctools.autodimoption = keptdim;
}

}  // namespace cnc
