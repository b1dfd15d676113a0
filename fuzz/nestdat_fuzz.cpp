// libFuzzer target for NEST.DAT: every input is read as the program folder's NEST.DAT, written
// back and read again, the same nest number, plate, material and settings.
#include "fuzzsupport.h"
#include "nesting/neststate.h"
#include "nesting/files/filesstate.h"
#include "nesting/shell/neststartup.h"
#include "paths/pathsstate.h"
#include "ui/corehooks.h"

namespace {

// Checks that the values read from a nest file survive being written and read again. The state
// lives in shared globals, so the record serves as a snapshot: the globals are cleared, read into
// and copied out, then written, cleared, read and copied once more. The two snapshots are compared
// field by field. A field added to the record also needs its line in the clearing, the copying and
// the comparing.
struct nestdatrecord {
    int32_t number = 0;
    float length = 0, width = 0, nestingwidth = 0, thickness = 0;
    int16_t torches = 0, prerotate = 0, resequence = 0, applyaxe = 0;
    std::string material;
    float overcut = 0, xgrid = 0, ygrid = 0, maxaxe = 0, movestart = 0;
};

// Puts the globals at known values before each read, so a field the reader leaves alone shows the
// same start value both times.
void clearnestdat() {
    using namespace cnc;
    nest.nestnumber = filesroom.lastnestnumber = 0;
    nest.nplates = 0;
    nest.curnest.platelength = nest.curnest.platewidth = 0;
    nest.jobplatelength = nest.jobplatewidth = 0;
    // The torch count starts at 1, unlike the numbers around it, which start at 0.
    nest.curnest.ntorches = 1;
    nest.nestingwidth = nest.nestinglength = 0;
    core.DWG1.material.clear();
    core.DWG1.thickness = 0;
    nest.prerotate = filesroom.resequencemethod = 0;
    nest.axeparameters = axesettings{};
}

nestdatrecord nestdatheld() {
    using namespace cnc;
    nestdatrecord r;
    r.number = nest.nestnumber;
    r.length = nest.curnest.platelength, r.width = nest.curnest.platewidth, r.nestingwidth = nest.nestingwidth;
    r.torches = nest.curnest.ntorches;
    r.material = core.DWG1.material, r.thickness = core.DWG1.thickness;
    r.prerotate = nest.prerotate, r.resequence = filesroom.resequencemethod;
    const axesettings& g = nest.axeparameters;
    r.overcut = g.overcut, r.xgrid = g.xgrid, r.ygrid = g.ygrid, r.maxaxe = g.maxaxe, r.movestart = g.movestart;
    r.applyaxe = g.applyaxe;
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    using namespace cnc;
    if (!fuzzsupport::begin()) return 0;
    if (fuzzsupport::put("NEST.DAT", fuzzsupport::text(data, size)).empty()) return 0;
    clearnestdat();
    readnestdat();
    const nestdatrecord first = nestdatheld();
    // Clearing set this to 0, so it is brought level with the nest number just read before the
    // file is written.
    filesroom.lastnestnumber = nest.nestnumber;
    writenestdat();
    // A nonzero status here ends the run before the second read, and nothing is compared.
    if (core.statusflag != 0) return 0;
    // Without this second clearing, a value missing from the written file would still be held from
    // the first read and would compare equal.
    clearnestdat();
    readnestdat();
    const nestdatrecord again = nestdatheld();
    using fuzzsupport::near;
    using fuzzsupport::same;
    // Whole numbers and the material text go through same, floating-point values through near.
    same("nest number", first.number, again.number);
    near("plate length", first.length, again.length);
    near("plate width", first.width, again.width);
    near("nesting width", first.nestingwidth, again.nestingwidth);
    same("torches", first.torches, again.torches);
    same("material", first.material, again.material);
    near("thickness", first.thickness, again.thickness);
    same("prerotate", first.prerotate, again.prerotate);
    same("resequence", first.resequence, again.resequence);
    near("axe overcut", first.overcut, again.overcut);
    near("axe grid", first.xgrid, again.xgrid);
    near("axe grid", first.ygrid, again.ygrid);
    near("axe length", first.maxaxe, again.maxaxe);
    near("axe start", first.movestart, again.movestart);
    same("axe applied", first.applyaxe, again.applyaxe);
    return 0;
}
