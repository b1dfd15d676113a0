// NEST.DAT, which carries the next nest number and the job defaults from one run to the next,
// the nest numbers and names, and clearing the nest job data.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "core/filenames.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "nesting/files/cutlist.h"
#include "nesting/nesting.h"
#include "nesting/shell/neststartup.h"
#include "ui/analyse.h"
#include "ui/helpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "nesting/files/filefields.h"
#include "nesting/files/filesstate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

// The position of a text here is the case number in `readnestdat`, and `writenestdat` spells the
// same texts out again. A keyword that is moved, added or renamed has to change in all three
// places, and in the loop bound of `keywordof`.
constexpr const char* keywords[] = {"NEST NUMBER", "PLATE SIZE", "MATERIAL", "PREROTATE", "RESEQUENCE", "GAS AXE"};

// The keyword a line's first field belongs to: the first whose text holds the field; -1 none.
int keywordof(const std::string& first) {
    // An empty string is found at position 0 of any text, so without this test a blank first field
    // would count as "NEST NUMBER".
    if (first.empty()) return -1;
    // The field may be just a part of a keyword, in the same letter case: "SIZE" gives 1, and
    // "NEST" gives 0.
    for (int k = 0; k < 6; ++k)
        if (std::string(keywords[k]).find(first) != std::string::npos) return k;
    return -1;
}

// Plate 1 of the next nest takes the next nest number; a nest is never numbered below 1.
void setbasenumber(int32_t next) { nest.basenestno = std::max<int32_t>(next, 1) - 1; }

int16_t nestdatwhole(int k) { return cint16(val(field(k))); }
int32_t whole32(int k) { return cint32(val(field(k))); }

std::string nestdatquoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

// The separator is added only when the folder lacks one; with an empty folder the result is the
// bare "NEST.DAT", relative to the current directory.
std::string nestdatpath() {
    std::string folder = settings.machinecount != 0 && !core.machinedir.empty() ? core.machinedir : core.homedir;
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder + "NEST.DAT";
}

// Lines are recognised by keyword, so their order in the file is free, and a missing line leaves
// its values as they were. Without a file the number becomes 0 and `lastnestnumber` is not
// touched.
void readnestdat() {
    std::ifstream in;
    if (!openinput(in, nestdatpath(), std::ios::in | std::ios::binary)) {
        nest.curnest.ntorches = 1;
        nest.nestnumber = 0;
        return;
    }
    std::string line;
    for (int guard = 0; guard < 100000 && readtextline(in, line); ++guard) {
        core.qntext = line;
        analyse();
        // A keyword without a value changes nothing.
        if (core.fieldcount < 2) continue;
        const int fields = core.fieldcount;
        switch (keywordof(field(1))) {
            case 0:
                // The file holds the number to use next, so it is taken without adding 1.
                nest.nestnumber = filesroom.lastnestnumber = whole32(2);
                setbasenumber(nest.nestnumber);
                break;
            case 1:
                // A plate already set in either dimension wins over the file, and the line's torch
                // count and nesting width are then skipped too.
                if (nest.curnest.platelength >= core.tolerance || nest.curnest.platewidth >= core.tolerance) break;
                nest.jobplatelength = nest.curnest.platelength = fieldreal(2);
                nest.jobplatewidth = nest.curnest.platewidth = fieldreal(3);
                nest.nestingwidth = nest.curnest.platewidth;
                // Only the five-field form carries torches and nesting width; otherwise the
                // nesting width stays the full plate width set above.
                if (fields == 5) {
                    nest.curnest.ntorches = nestdatwhole(4);
                    nest.nestingwidth = fieldreal(5);
                }
                // A torch count below 1 would divide the quantities by nothing.
                if (nest.curnest.ntorches < 1) nest.curnest.ntorches = 1;
                nest.nestinglength = nest.curnest.platelength;
                break;
            case 2:
                if (fields == 3) {
                    core.DWG1.material = field(2);
                    core.DWG1.thickness = fieldreal(3);
                }
                // This tests the thickness now in force, so a line without three fields still
                // reloads the defaults when a thickness was set before.
                if (core.DWG1.thickness > core.tolerance) reloaddefaults();
                break;
            case 3:
                nest.prerotate = nestdatwhole(2);
                break;
            case 4:
                filesroom.resequencemethod = nestdatwhole(2);
                break;
            case 5:
                // Shorter lines are accepted: five fields give the first four values, the sixth
                // and seventh add one each, and what is absent keeps its current value.
                if (fields >= 5) {
                    nest.axeparameters.overcut = fieldreal(2);
                    nest.axeparameters.xgrid = fieldreal(3);
                    nest.axeparameters.ygrid = fieldreal(4);
                    nest.axeparameters.maxaxe = fieldreal(5);
                }
                if (fields >= 6) nest.axeparameters.movestart = fieldreal(6);
                if (fields >= 7) nest.axeparameters.applyaxe = nestdatwhole(7);
                break;
            default:
                break;
        }
    }
}

// Each call with plates moves the number on by `nplates`, so call it once per nest: 12 with 3
// plates uses 12 to 14, writes 15 and sets `basenestno` to 14.
void writenestdat() {
    core.statusflag = 0;
    // The nest just numbered began at 1 at the least (its plate 1 is never N0).
    if (nest.nplates > 0) filesroom.lastnestnumber = std::max<int32_t>(filesroom.lastnestnumber, 1) + nest.nplates;
    // The next output of this run numbers on from here, as the next run will.
    setbasenumber(filesroom.lastnestnumber);
    if (nest.curnest.ntorches < 1) nest.curnest.ntorches = 1;
    // The job's plate follows the current plate only when it was already set in both dimensions;
    // an unset one stays unset.
    if (nest.jobplatelength > core.tolerance && nest.jobplatewidth > core.tolerance) {
        nest.jobplatelength = nest.curnest.platelength;
        nest.jobplatewidth = nest.curnest.platewidth;
    }
    const axesettings& g = nest.axeparameters;
    std::string text;
    text += nestdatquoted("NEST NUMBER") + "," + inttext(filesroom.lastnestnumber) + "\r\n";
    // `readnestdat` takes the torches and nesting width only from exactly five fields, keyword
    // included, so keep this count.
    text += nestdatquoted("PLATE SIZE") + "," + numtext(nest.curnest.platelength) + "," + numtext(nest.curnest.platewidth) + "," + inttext(nest.curnest.ntorches) +
            "," + numtext(nest.nestingwidth) + "\r\n";
    text += nestdatquoted("MATERIAL") + "," + nestdatquoted(core.DWG1.material) + "," + numtext(core.DWG1.thickness) + "\r\n";
    text += nestdatquoted("PREROTATE") + "," + inttext(nest.prerotate) + "\r\n";
    text += nestdatquoted("RESEQUENCE") + "," + inttext(filesroom.resequencemethod) + "\r\n";
    text += nestdatquoted("GAS AXE") + "," + numtext(g.overcut) + "," + numtext(g.xgrid) + "," + numtext(g.ygrid) + "," + numtext(g.maxaxe) + "," +
            numtext(g.movestart) + "," + inttext(g.applyaxe) + "\r\n";
    const std::string path = nestdatpath();
    // On failure the numbers in memory stay advanced, although the file does not hold them.
    if (!writefileatomic(path, text)) {
        core.qntext = path + " could not be written";
        qn(7);
        core.statusflag = 1;
    }
}

// With 12 in the file, the first call gives 12 and a second one straight after gives 13. A
// `lastnestnumber` of 0 means the file is still to be read.
void nextnestnumber() {
    if (filesroom.lastnestnumber != 0) {
        nest.nestnumber = filesroom.lastnestnumber + 1;
    } else {
        // This also loads the plate, material and other job defaults, not just the number.
        readnestdat();
    }
    filesroom.lastnestnumber = nest.nestnumber;
    setbasenumber(nest.nestnumber);
    nestname();
}

void nestname() {
    // The number's text without its sign position.
    const std::string digits = inttext(nest.nestnumber < 0 ? -static_cast<long long>(nest.nestnumber) : nest.nestnumber);
    // The default comes before the switch test, so that a nonzero switch 7 leaves no prefix at
    // all: number 15 becomes "N15", or "15" with the switch on.
    if (filesroom.nestprefix.empty()) filesroom.nestprefix = "N";
    if (nc.controlsettings.switchvalues[7] != 0) filesroom.nestprefix.clear();
    nest.nestnames.nestjobname = filesroom.nestprefix + digits;
    // The plate's NC file takes the nest's name.
    nest.curnest.nestfile = nest.nestnames.nestjobname;
}

// The nest number, the prefix and `nestfile` are kept, as are the material and thickness in
// `DWG1`, which `writenestdat` saves.
void clearnestdata() {
    nestjobvalues& j = nest.nestnames;
    j.nestjobname.clear();
    j.nestjob.clear();
    j.nestmaterial.clear();
    j.nestgrade.clear();
    j.nestprogrammer.clear();
    j.nestcustomer.clear();
    j.nestnotes.clear();
    j.nestthickness = 0;
    j.nestdensity = 0;
    j.feedrate = 0;
    core.DWG1.kerf = 0;
}

}  // namespace cnc
