#pragma once
// The nesting targets' common start: the part store sized once, two small part files of its
// own in the program folder (A.DXF, B.DXF), and the input's other pieces as P.CAM and Q.DXF,
// so that a cut list or a layout can name them all.
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/drawing.h"
#include "fuzzcam.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nesting/engine/enginestate.h"
#include "nesting/neststate.h"
#include "nesting/costing/costingstate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "nesting/engine/trial.h"
#include "nesting/loop/loopstate.h"
#include "nesting/plates/platesstate.h"
#include "nesting/parts/partsstate.h"
#include "nesting/files/filesstate.h"
#include "nesting/view/viewstate.h"
#include "nesting/output/outputstate.h"
#include "nesting/files/filesstate.h"
#include "nesting/shell/shellstate.h"
#include "paths/pathsstate.h"

namespace fuzznest {

// A DXF rectangle of the given size at the origin.
inline std::string rectangle(int w, int h) {
    const int p[] = {0, 0, w, 0, w, h, 0, h};
    std::string s = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 4; ++i)
        s += "0\nLINE\n8\nCUT\n10\n" + std::to_string(p[2 * i]) + "\n20\n" + std::to_string(p[2 * i + 1]) + "\n11\n" +
             std::to_string(p[(2 * i + 2) % 8]) + "\n21\n" + std::to_string(p[(2 * i + 3) % 8]) + "\n";
    return s + "0\nENDSEC\n0\nEOF\n";
}

// Empties the part store, as a new job leaves it.
inline void clearparts() {
    using namespace cnc;
    core.DWG2.NLS = 0;
    core.DWG2.pathcount = 0;
    keepstoredparts(0);
    nest.parttable = parttablerecord{};
    nest.parttable.size(nest.partlimit);
    filesroom.partinnerorder.assign(1, {});
}

// The drawing tables, the part store, the part table and the nest arrays at their capacities.
inline void sizenesttables() {
    using namespace cnc;
    redimtables();
    core.DWG2.entities.create(core.entitycapacity);
    core.DWG2.paths.create(core.pathcapacity);
    nest.parttable.size(nest.partlimit);
    sizenestarrays();
}

// The input's pieces: the first is the file read, the next two become P.CAM and Q.DXF.
inline bool begin(std::string_view input, std::vector<std::string>& files) {
    using namespace cnc;
    if (!fuzzcam::begin()) return false;
    static bool sized = false;
    if (!sized) {
        sizenesttables();
        if (fuzzsupport::put("A.DXF", rectangle(40, 40)).empty() || fuzzsupport::put("B.DXF", rectangle(60, 30)).empty()) return false;
        sized = true;
    }
#ifdef CNC_LIBFUZZER
    // A list or layout sets many settings and the parts' loads more: each input starts from the
    // same ones, so that an input kept reproduces alone. The replay of a fixed corpus in the
    // test build needs no copies (their assignments are slow to compile under the sanitizers).
    static const settingsstate firstsettings = settings;
    static const pathsstate firstpaths = pth;
    static const enginestate firstengine = eng;
    static const neststate firstnest = nest;
    static const nestshellstate firstshell = nestshell;
    static const nestloopstate firstloop = nestloop;
    static const nestplatesstate firstplates = platesroom;
    static const nestpartsstate firstparts = partsroom;
    static const nestfilesstate firstfiles = filesroom;
    static const nestviewstate firstview = viewroom;
    static const nestoutputstate firstoutput = outputroom;
    static const nestdialogsstate firstdialogs = nestdialogs;
    static const nestcostingstate firstcosting = nestcosting;
    settings = firstsettings;
    pth = firstpaths;
    eng = firstengine;
    nest = firstnest;
    nestshell = firstshell;
    nestloop = firstloop;
    platesroom = firstplates;
    partsroom = firstparts;
    filesroom = firstfiles;
    viewroom = firstview;
    outputroom = firstoutput;
    nestdialogs = firstdialogs;
    nestcosting = firstcosting;
#endif
    files = fuzzsupport::pieces(input, 3);
    const char* names[] = {"", "P.CAM", "Q.DXF"};
    for (std::size_t k = 1; k < 3; ++k) {
        if (k < files.size()) {
            if (fuzzsupport::put(names[k], files[k]).empty()) return false;
        } else {
            fuzzsupport::drop(names[k]);
        }
    }
    gfx.PLOTAREA.enabled = false;
    core.nestmode = 1;
    nest.interactivemode = 1;
    settings.inputfiletype = 1;
    settings.controllername = "PLASMA 1";
    settings.currentcontrol = 3;
    // One cutting process, so that parts loaded with add pierce get their paths and leads.
    nc.processcount = 1;
    nc.processname[1] = "PLASMA";
    nc.processclass[1] = 2;
    pth.selectedcount = 1;
    pth.selectedprocesses[1] = 1;
    pth.outlinemode = 0;
    pth.tagmode = 0;
    pth.pathfilename = fuzzsupport::folder() + "NEST.PTH";
    nest.curnest = workingnestrecord();
    nest.curnest.platelength = 3000;
    nest.curnest.platewidth = 1500;
    nest.platesource = 1;
    settings.platedbmode = 0;
    clearparts();
    return true;
}

}  // namespace fuzznest
