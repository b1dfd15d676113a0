// GEN point files: "U=" and "V=" lines give points joined by straight lines from the origin;
// the drawing is then saved as a CAM file beside the GEN file.
#include <cmath>
#include <fstream>

#include "core/addentity.h"
#include "core/angles.h"
#include "core/core.h"
#include "core/helpers.h"
#include "core/view.h"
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
#include "exchange/exchangestate.h"
#include "ui/uistate.h"

namespace cnc {

void loadgenfile() {
    // Opened from the file dialog, the chosen file is the one to read: no second request.
    if (uis.previewbusy != 0) {
        fullpathreg = filenamereg;
        cancelflag = 0;
    } else {
        uis.excludelist = "CAM TMP NST SRT DAT IGS";
        getfilename();
        uis.filemask = "*.GEN";
        if (cancelflag) {
            cancelflag = 0;
            statusflag = 0;
            return;
        }
    }
    if (fullpathreg.empty()) {
        cancelflag = 1;
        return;
    }
    filenamereg = fullpathreg;
    strreg = fullpathreg;
    splitfilename();
    if (!uis.dirpart.empty()) workdir = uis.drivepart + uis.dirpart;
    DWG1.partname = uis.namepart;
    makefullpath();
    setcamname();
    qntext = msg(22, 1, "Opening GEN file ") + fullpathreg;
    qn(5);

    std::ifstream in;
    if (!openinput(in, fullpathreg)) {
        qntext = msg(22, 7, "File ") + fullpathreg + msg(22, 8, " Not found");
        qn(7);
        statusflag = 1;
        return;
    }
    vector2 previous;
    float u = 0;
    bool upending = false;
    std::string line;
    statusflag = 0;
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
        if (std::hypot(u - previous.x, v - previous.y) < tolerance) continue;
        penpos = previous;
        preg = {u - previous.x, v - previous.y};
        ic = 1;
        addentity();
        if (statusflag) {
            // Only a full table stops the load; the drawing is then not saved.
            statusflag = 1;
            return;
        }
        previous = {u, v};
    }
    in.close();
    ui().messagebox(msg(22, 2, "Loaded ") + strsingle(static_cast<float>(DWG1.NLS)) + msg(22, 3, "entities"), MB_OK);
    showimport();
    DWG1.partname = exch.camname;
    exch.camfile = exch.camname;
    int16_t mode = 4;
    camfileio(mode);
    statusflag = 0;
    cancelflag = 0;
}

}  // namespace cnc
