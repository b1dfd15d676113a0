// The nest's own rapid and process switches, used where moves are written outside a part's
// paths (the cutoff, the gas-axe cuts): a small machine of process off and on, so a rapid text
// is never written while the process is on and each process code comes once.
#include "nesting/output/nestoutput.h"
#include "nesting/dialogs/nestdialogs.h"
#include "platform/ui.h"

#include "config/config.h"
#include "nc/ncroutines.h"
#include "ui/helpers.h"
#include "ui/msgtable.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"

namespace cnc {

namespace {

// Late-kerf dialects that are neither laser files nor counted programs put their kerf code out
// with the process code themselves.
bool writesownkerf(int16_t t) { return writeslatekerf(t) && !islaserfile(t) && !hascountedprogram(t); }

std::string processname(int16_t p) { return processexists(p) ? nc.processname[static_cast<std::size_t>(p)] : std::string(); }

void operation(const std::string& name) {
    nc.ncfunction = name;
    ncoutputstep(2);
}

}  // namespace

void rapidon() {
    if (nc.processonnow != 0 || nc.ncoutputactive != 1) return;
    operation("RAPID ON");
}

void rapidoff() {
    if (nc.processonnow != 0 || nc.ncoutputactive != 1) return;
    operation("RAPID OFF");
}

void processon() {
    if (nc.ncoutputactive != 1) {
        // Only the state: a later drawing of the same moves sees the same process state.
        nc.processonnow = nc.currentprocess != 0 ? nc.currentprocess : 1;
        return;
    }
    if (nc.currentprocess == 0 || nc.processonnow != 0) return;
    rapidoff();
    nc.foundprocess = nc.currentprocess;
    operation(processname(nc.currentprocess) + " ON");
    nc.processonnow = nc.currentprocess;
    if (!writesownkerf(settings.currentcontrol)) startkerf();
}

void processoff() {
    if (nc.ncoutputactive != 1) {
        nc.processonnow = 0;
        return;
    }
    if (nc.currentprocess == 0 || nc.processonnow == 0) return;
    operation(processname(nc.currentprocess) + " OFF");
    nc.processonnow = 0;
    operation("KERF OFF");
    nc.kerfstate = 0;
    rapidon();
}

void shownestdata() {
    core.statusflag = 0;
    // Unattended output takes the names the cut list and NEST.DAT gave.
    if (!nc.batchoutput) {
        nestdataform& form = nestdatadialog();
        core.cancelflag = 0;
        ui().showmodal(form);
        form.unload();
        if (form.cancelled) {
            core.statusflag = 1;
            return;
        }
    }
    if (core.DWG1.thickness > core.tolerance) {
        const int16_t kept = core.statusflag;
        reloaddefaults();
        core.statusflag = kept;
    }
}

void setcornerpoint() {
    const float l = nest.nestinglength, w = nest.nestingwidth;
    switch (settings.neststartcorner) {
        case 0: core.penpos = {0, w}; break;
        case 1: core.penpos = {0, 0}; break;
        case 2: core.penpos = {l, 0}; break;
        default: core.penpos = {l, w}; break;
    }
}

}  // namespace cnc
