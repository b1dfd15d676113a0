// GEN point files: "U=" and "V=" lines give points joined by straight lines from the origin;
// the drawing is then saved as a CAM file beside the GEN file.
#include <cmath>
#include <fstream>

#include "core/addentity.h"
#include "core/angles.h"
#include "core/core.h"
#include "ui/helpers.h"
#include "graphics/view.h"
#include "exchange/camfile.h"
#include "exchange/extensions.h"
#include "exchange/iges.h"
#include "graphics/gioroutines.h"
#include "graphics/plotarea.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/qn.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "ui/uistate.h"

namespace cnc {

void loadgenfile() {
    // Opened from the file dialog, the chosen file is the one to read: no second request.
    if (uis.previewbusy != 0) {
        core.fullpathreg = core.filenamereg;
        core.cancelflag = 0;
    } else {
        uis.excludelist = "CAM TMP NST SRT DAT IGS";
        getfilename();
        uis.filemask = "*.GEN";
        if (core.cancelflag) {
            core.cancelflag = 0;
            core.statusflag = 0;
            return;
        }
    }
    if (core.fullpathreg.empty()) {
        core.cancelflag = 1;
        return;
    }
    core.filenamereg = core.fullpathreg;
    core.strreg = core.fullpathreg;
    splitfilename();
    if (!uis.dirpart.empty()) core.workdir = uis.drivepart + uis.dirpart;
    core.DWG1.partname = uis.namepart;
    makefullpath();
    setcamname();
    core.qntext = msg(22, 1, "Opening GEN file ") + core.fullpathreg;
    qn(5);

    std::ifstream in;
    if (!openinput(in, core.fullpathreg)) {
        core.qntext = msg(22, 7, "File ") + core.fullpathreg + msg(22, 8, " Not found");
        qn(7);
        core.statusflag = 1;
        return;
    }
    vector2 previous;
    float u = 0;
    bool upending = false;
    std::string line;
    core.statusflag = 0;
    while (readtextline(in, line)) {
        if (line.size() < 4) continue;
        if (line.compare(0, 2, "U=") == 0) {
            u = static_cast<float>(val(std::string_view(line).substr(2)));
            upending = true;
            continue;
        }
        if (line.compare(0, 2, "V=") != 0 || !upending) continue;
        const auto v = static_cast<float>(val(std::string_view(line).substr(2)));
        upending = false;
        // A repeated point adds nothing; the chain goes on from it.
        if (std::hypot(u - previous.x, v - previous.y) < core.tolerance) continue;
        core.penpos = previous;
        core.preg = {u - previous.x, v - previous.y};
        core.ic = 1;
        addentity();
        if (core.statusflag) {
            // Only a full table stops the load; the drawing is then not saved.
            core.statusflag = 1;
            return;
        }
        previous = {u, v};
    }
    in.close();
    ui().messagebox(msg(22, 2, "Loaded ") + strsingle(static_cast<float>(core.DWG1.NLS)) + msg(22, 3, "entities"), MB_OK);
    showimport();
    core.DWG1.partname = exch.camname;
    exch.camfile = exch.camname;
    int16_t mode = 4;
    camfileio(mode);
    core.statusflag = 0;
    core.cancelflag = 0;
}

}  // namespace cnc
