// LEAST FORM of the backup before output, until the nest save commands are built:
// backupbeforeoutput writes BACKUP.LST and, when that worked, BACKUP.NST in the working folder,
// then puts the cut list and layout names back. Left out: the status line, BACKUP.PTH and the
// home folder for a removable working folder.
#include "nesting/nestoutput.h"

#include <string>

#include "nesting/nestfiles.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

void backupbeforeoutput() {
    core.statusflag = 0;
    if (core.nestarrays.nplaced < 1) return;
    const std::string list = nest.cutlistname, layout = nest.nestfilename;
    const int16_t inplace = nest.saveinplace;
    nest.saveinplace = 0;
    nest.cutlistname = core.workdir + "BACKUP.LST";
    writecutlist(1);
    if (core.statusflag == 0 && core.cancelflag == 0) {
        nest.nestfilename = core.workdir + "BACKUP.NST";
        savenestfile();
    }
    nest.cutlistname = list;
    nest.nestfilename = layout;
    nest.saveinplace = inplace;
    core.cancelflag = 0;
}

}  // namespace cnc
