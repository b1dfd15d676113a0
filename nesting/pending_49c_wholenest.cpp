// LEAST FORM of the whole-nest commands, until they are built. startnest asks "Restart" over
// placed parts and runs the nest from a fresh start; newnest and clearplacements empty every
// plate (newnest back to one plate); confirmclearplates asks its question; lockedpartcheck,
// anypartnested and allpartsnested answer from the placement locks and the part table;
// editplateincad freezes the plate after its question. Left out: the reload of the parts, the
// reuse of cut parts, the choices after an output (reloadparts, reusecutparts and alreadyoutput
// do nothing), the hand-over to the CAD program and the path settings file of a new nest.
#include "nesting/mainloop.h"
#include "nesting/nesting.h"
#include "nesting/nestedit.h"
#include "nesting/nestlists.h"
#include "nesting/nestrun.h"
#include "nesting/platestore.h"
#include "nesting/trimline.h"
#include "paths/nestbridges.h"
#include "core/numbers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

bool asked(const std::string& question) {
    core.qntext = question;
    qn(8);
    return core.cancelflag == 0 && core.answerflag == 1;
}

}  // namespace

void startnest() {
    if (nest.partcount == 0) {
        core.qntext = msg(92, 35, "No parts to nest");
        qn(7);
        return;
    }
    if (core.nestarrays.nplaced > 0 && !asked(msg(92, 36, "Restart"))) {
        core.cancelflag = 1;
        return;
    }
    initbridgelist();
    pth.axecount = 0;
    nest.platefullflag = 0;
    clearskipflags();
    nestrun(0);
    refreshnestview();
    nest.pauseflag = 0;
}

void clearplacements() {
    if (core.nestarrays.nplaced == 0) return;
    const int16_t plate = nest.curplate, plates = nest.nplates;
    highlightpart();
    drawnestextras();
    clearallnests();
    resetnest();
    nest.curplate = plate, nest.nplates = plates;
    refreshnestview();
    drawplate();
    core.DWG1.pathcount = 0;
    core.DWG1.NLS = nest.platelastentity;
}

void newnest() {
    clearplacements();
    core.cancelflag = 0;
    pth.axecount = 0;
    initbridgelist();
    nest.curplate = nest.nplates = 1;
    nest.nestfilename.clear();
    refreshnestview();
}

void confirmclearplates() {
    core.statusflag = 0;
    if (core.nestarrays.nplaced > 0 && !asked(msg(92, 107, "This will clear all plates.  Are you sure"))) core.statusflag = 1;
}

void reloadparts() {}
void reusecutparts() {}
void alreadyoutput() {}

void lockedpartcheck(int16_t show) {
    core.answerflag = 0;
    const int k = nest.curnest.curpart;
    const nestplacementarrays& a = core.nestarrays;
    if (k < 1 || a.nplaced < 1 || k > a.nplaced || a.frozen[k] == 0) return;
    core.answerflag = 1;
    if (show == 0) return;
    core.qntext = msg(92, 62, "Locked Part #") + strsingle(static_cast<float>(k)) + msg(92, 63, " - Unfreeze nest");
    qn(5);
}

void anypartnested() {
    core.answerflag = 0;
    const parttablerecord& t = nest.parttable;
    for (int p = 1; p <= nest.partcount && t.valid(p); ++p)
        if (t.partcut[static_cast<std::size_t>(p)] != 0) core.answerflag = 1;
}

void allpartsnested() {
    nest.allpartsdone = 1;
    const parttablerecord& t = nest.parttable;
    for (int p = 1; p <= nest.partcount && t.valid(p); ++p) {
        const std::size_t r = static_cast<std::size_t>(p);
        if (t.partpri[r] != 0 && t.partcut[r] < t.partreq[r]) {
            nest.allpartsdone = 0;
            return;
        }
    }
}

void editplateincad() {
    if (core.nestarrays.nplaced == 0) {
        core.qntext = msg(90, 8, "No parts nested");
        qn(7);
        return;
    }
    if (!asked(msg(92, 61, "Editing in Korvane will prohibit further nesting on this plate.  Continue"))) {
        core.cancelflag = 1;
        return;
    }
    nest.curnest.nestfrozen = 1;
    nestplacementarrays& a = core.nestarrays;
    for (int k = 1; k <= a.nplaced; ++k) a.frozen[k] = 1;
    highlightpart();
}

}  // namespace cnc
