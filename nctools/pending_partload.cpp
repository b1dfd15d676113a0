// LEAST FORM of the part loader, until it is built: loadpartfile refuses a missing file, empties
// the drawing and takes the plate-file branch (a ".NC" name that is no NC program of the machine
// is read by dstvrest when the input type is DSTV, and refused with its message otherwise).
// Left out: the plate values, the CAM, DXF, DWG, IGES and NC-program branches (those files are
// refused with `statusflag` 1) and every preparation step after the read.
#include <string>

#include "config/setup.h"
#include "core/core.h"
#include "nctools/nctoolsroutines.h"
#include "paths/pathregisters.h"
#include "ui/filehelpers.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

void loadpartfile(int16_t) {
    core.statusflag = 0;
    const std::string name = core.filenamereg;
    if (!checkfileexists(name)) {
        core.qntext = msg(22, 7, "File ") + name + msg(33, 109, " not found");
        qn(7);
        core.statusflag = 1;
        return;
    }
    cleardrawing();
    std::string upper = name;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const bool ncprogram = !settings.ncextension.empty() && upper.size() >= settings.ncextension.size() &&
                           upper.compare(upper.size() - settings.ncextension.size(), settings.ncextension.size(), settings.ncextension) == 0;
    if (upper.find(".NC") != std::string::npos && !ncprogram) {
        if (pth.inputtype == 5) {
            core.inputfilereg = name;
            dstvrest();
            return;
        }
        core.qntext = msg(93, 5, "Attempt to load DSTV file ") + name;
        qn(7);
    }
    core.statusflag = 1;
}

}  // namespace cnc
