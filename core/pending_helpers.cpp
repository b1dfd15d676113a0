// LEAST FORM, stood in by the service request package until the program helpers are built:
// checkdatafile and savebackup as the package needs them; backupnest writes nothing (the
// cut-list and nest-file writers do not exist yet), so a nest backup is never attached. The
// owner replaces this file.
#include "config/materials.h"
#include "core/core.h"
#include "core/helpers.h"
#include "exchange/exchange.h"
#include "paths/pathregisters.h"
#include "paths/pathsettings.h"
#include "ui/filehelpers.h"
#include "ui/qn.h"
#include "ui/title.h"

namespace cnc {

void checkdatafile() {
    if (filenamereg.find('/') == std::string::npos && filenamereg.find(':') == std::string::npos)
        filenamereg = datafolder() + filenamereg;
    checkfile();
}

void savebackup() {
    const bool named = DWG1.partname.empty();
    if (named) {
        std::size_t sep = currentfile.find_last_of("/\\");
        std::string name = sep == std::string::npos ? currentfile : currentfile.substr(sep + 1);
        name = name.substr(0, name.find('.'));
        DWG1.partname = name.empty() ? std::string("BACKUP") : name;
    }
    std::string text;
    writecamtext(text, camdaynumber());
    if (!text.empty()) writefileatomic(workdir + "BACKUP.CAM", text);
    const std::string keptname = pathfilename;
    const int16_t keptnoplot = noplot;
    pathfilename = workdir + "BACKUP.PTH";
    noplot = 1;
    quietflag = 1;
    savepathdefaults();
    quietflag = 0;
    pathfilename = keptname;
    noplot = keptnoplot;
    if (named) DWG1.partname.clear();
    strreg2.clear();
}

void backupnest(std::string& cutlist, std::string& nestfile, std::string& pathsettings) {
    qntext = "Backup nest";
    qn(5);
    cutlist.clear();
    nestfile.clear();
    pathsettings.clear();
    cancelflag = 0;
}

}  // namespace cnc
