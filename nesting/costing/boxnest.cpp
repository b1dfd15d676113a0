// The box nest: one part read from an NC program laid out in a plain grid of columns and rows
// on a rectangular plate, a gap between the parts and a gap to the plate edge, and the plate's
// NC program written by the nest output. A short dialogue on the message line; cancelling a
// prompt goes one step back, and only the plate size and the file choice end it.
#include <algorithm>
#include <cmath>
#include <string>

#include "nesting/engine/enginesettings.h"
#include "config/controls.h"
#include "core/numbers.h"
#include "nesting/nesting.h"
#include "nesting/dialogs/nestjob.h"
#include "nesting/plates/nestlists.h"
#include "nesting/output/nestoutput.h"
#include "nesting/costing/nesttools.h"
#include "nesting/parts/partstore.h"
#include "nesting/plates/platestore.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/qn.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/engine/trial.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

enum class boxstep { done, platesize, partfile, gaps, layout };

// A prompt run no more often than this: a script that keeps answering zero still ends.
constexpr int roundlimit = 1000;

float boxnestpartw() {
    const parttablerecord& t = nest.parttable;
    return t.valid(1) ? t.extlength[1] : 0;
}
float boxnestparth() {
    const parttablerecord& t = nest.parttable;
    return t.valid(1) ? t.extwidth[1] : 0;
}

// The copies a length holds at a pitch, truncated toward zero, never below 0.
int16_t fits(float room, float pitch) {
    if (!(pitch > core.tolerance)) return 0;
    return std::max<int16_t>(0, fix16(room / pitch));
}

boxstep askplatesize() {
    const float tol = core.tolerance;
    if (settings.platelength < tol || settings.platewidth < tol) {
        const bool inch = settings.inchinput != 0;
        settings.platelength = inch ? 1828.8f : 3000.0f;
        settings.platewidth = inch ? 914.4f : 2000.0f;
    }
    for (int round = 0; round < roundlimit; ++round) {
        core.realreg = settings.platelength;
        uis.realreg2 = settings.platewidth;
        core.qntext = msg(153, 1, "Plate size ");
        qn(12);
        if (core.cancelflag != 0 || core.statusflag != 0) return boxstep::done;
        if (std::fabs(core.realreg) < tol || std::fabs(uis.realreg2) < tol) continue;
        settings.platelength = static_cast<float>(core.realreg);
        settings.platewidth = static_cast<float>(uis.realreg2);
        nest.curnest.platelength = settings.platelength;
        nest.curnest.platewidth = settings.platewidth;
        nest.curnest.ntorches = 1;
        setplacedcount(0);
        core.DWG1.NLS = 0;
        makerectplate();
        clearnestwindow();
        setplatewindow();
        redrawnest();
        return boxstep::partfile;
    }
    return boxstep::done;
}

boxstep askpartfile() {
    core.qntext = settings.controllername + msg(153, 2, " NC file for box nest");
    uis.filemask = "*." + settings.ncextension;
    getfilename();
    if (core.cancelflag != 0 || core.statusflag != 0 || core.strreg.empty()) return boxstep::done;
    nest.interactivemode = 1;
    // The part is always part 1 of an empty store.
    keepstoredparts(0);
    core.DWG2.NLS = 0;
    checkpartlimit();
    if (core.statusflag != 0) return boxstep::done;
    core.filenamereg = nest.partfilereg = core.strreg;
    addnestpart();
    if (core.statusflag != 0 || eng.partcount < 1) return boxstep::done;
    return boxstep::gaps;
}

// False when the gap was cancelled; a part gap that leaves no pitch is asked again.
boxstep askgaps() {
    const float tol = core.tolerance, w = boxnestpartw(), h = boxnestparth();
    if (nest.partspacing < tol) nest.partspacing = 10;
    clearnestwindow();
    redrawnest();
    for (int round = 0; round < roundlimit; ++round) {
        core.realreg = nest.partspacing;
        core.qntext = msg(153, 3, "Gap between parts");
        qn(11);
        if (core.cancelflag != 0) return boxstep::partfile;
        const float g = static_cast<float>(core.realreg);
        if ((w > tol && w + g <= tol) || (h > tol && h + g <= tol)) continue;
        nest.partspacing = g;
        if (eng.plateseparation < tol) changerunsettings([&](runsettings& s) { s.plateseparation = g; });
        core.realreg = eng.plateseparation;
        core.qntext = msg(153, 4, "Gap to plate");
        qn(11);
        if (core.cancelflag != 0) return boxstep::partfile;
        changerunsettings([](runsettings& s) { s.plateseparation = static_cast<float>(core.realreg); });
        return boxstep::layout;
    }
    return boxstep::partfile;
}

void sizemessage(int16_t item, const char* english, float v) {
    core.realreg = v;
    unitstostr();
    core.qntext = msg(153, item, english) + core.strreg;
    qn(7);
}

boxstep layout(int16_t& nx, int16_t& ny) {
    const float tol = core.tolerance, w = boxnestpartw(), h = boxnestparth();
    for (int round = 0; round < roundlimit; ++round) {
        boxnestlayout(1, 1);
        if (h < tol) {
            sizemessage(5, "Part height", h);
            return boxstep::partfile;
        }
        if (w < tol) {
            sizemessage(6, "Part width ", w);
            return boxstep::partfile;
        }
        boxnestcounts(nx, ny);
        core.realreg = nx;
        uis.realreg2 = ny;
        uis.plainnumber = 1;
        core.qntext = msg(153, 7, "Array numbers");
        qn(12);
        uis.plainnumber = 0;
        if (core.cancelflag != 0 || core.statusflag != 0) return boxstep::platesize;
        auto whole = [](double v) { return std::fabs(v) >= 32767 ? int16_t{32767} : static_cast<int16_t>(std::fabs(std::trunc(v))); };
        nx = whole(core.realreg);
        ny = whole(uis.realreg2);
        boxnestlayout(nx, ny);
        redrawnest();
        core.qntext = msg(71, 21, "Output NC code");
        qn(8);
        if (core.cancelflag == 0 && core.answerflag != 0) {
            nestsubroutines();
            return boxstep::done;
        }
        core.cancelflag = 0;
    }
    return boxstep::done;
}

}  // namespace

void boxnestcounts(int16_t& nx, int16_t& ny) {
    const float g = nest.partspacing, e = eng.plateseparation;
    if (nx < 1) nx = fits(settings.platelength - 2 * e + g, boxnestpartw() + g);
    if (ny < 1) ny = fits(settings.platewidth - 2 * e + g, boxnestparth() + g);
}

void boxnestlayout(int16_t nx, int16_t ny) {
    const float w = boxnestpartw(), h = boxnestparth(), g = nest.partspacing, e = eng.plateseparation;
    setplacedcount(0);
    core.DWG1.NLS = nest.platelastentity;
    clearnestlists();
    const float x0 = w / 2 + e, y0 = h / 2 + e;
    placetrial({1, x0, y0, 0, 0}, 1);
    if (core.statusflag != 0) return;
    // Copies run over the plate edge when the numbers are too large; the placement capacity
    // alone stops them, with the store's own message.
    for (int r = 1; r <= ny; ++r)
        for (int c = 1; c <= nx; ++c) {
            if (r == 1 && c == 1) continue;
            placetrial({1, x0 + static_cast<float>(c - 1) * (w + g), y0 + static_cast<float>(r - 1) * (h + g), eng.anglenest, eng.trialflip}, 1);
            if (core.statusflag != 0) return;
        }
}

void boxnest() {
    const int16_t keptabsolute = settings.absoluteoutput;
    settings.absoluteoutput = 0;
    clearnestwindow();
    resetnestsession();
    initnestarrays(0);
    nest.nplates = nest.curplate = 1;
    keepstoredparts(0);
    setplacedcount(0);
    setrotoptions();
    setunitlabels();
    int16_t nx = 0, ny = 0;
    boxstep step = boxstep::platesize;
    for (int round = 0; round < roundlimit && step != boxstep::done; ++round) {
        switch (step) {
            case boxstep::platesize: step = askplatesize(); break;
            case boxstep::partfile: step = askpartfile(); break;
            case boxstep::gaps: step = askgaps(); break;
            case boxstep::layout: step = layout(nx, ny); break;
            case boxstep::done: break;
        }
    }
    core.cancelflag = core.statusflag = 0;
    settings.absoluteoutput = keptabsolute;
}

}  // namespace cnc
