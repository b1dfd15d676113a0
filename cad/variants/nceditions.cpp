// The drawing program's forms of small NC generator routines: the LST program name, the bevel
// side label, the free bevel record, multi-line code texts, the cut-short test and the nest
// number.
#include "cad/cadregisters.h"
#include "cad/cadroutines.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "config/controltraits.h"
#include "config/materials.h"
#include "config/setup.h"
#include "config/statefiles.h"
#include "core/core.h"
#include "core/extents.h"
#include "nc/nc.h"
#include "ncread/ncread.h"
#include "nesting/plates/camplate.h"
#include "nesting/dialogs/nestjob.h"
#include "paths/paths.h"
#include "platform/clock.h"
#include "ui/analyse.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/qn.h"
#include "cad/cadstate.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

// Small routines that answer through shared registers: texts go to uis.strreg2 or core.strreg,
// outcomes to core.answerflag, core.statusflag or core.cancelflag, so a caller reads its answer
// before another routine reuses the register. For a control that writes LST programs, number 0
// gives CUTOFF and -1 gives GASAXE; from 1 up the name comes from the part name, or from
// core.strreg when that is empty, so jobs\base plate.dxf becomes base_plate. The test for short
// rapids walks the path chains without altering them and borrows one entity slot while it runs.
void ncprogramname() {
    if (writeslstprogram(settings.currentcontrol) && nc.progno == 0) {
        uis.strreg2 = "CUTOFF";
        return;
    }
    if (writeslstprogram(settings.currentcontrol) && nc.progno == -1) {
        uis.strreg2 = "GASAXE";
        return;
    }
    // Other numbers below 1 leave uis.strreg2 with the text it already held.
    if (nc.progno < 1) return;
    std::string name = core.DWG1.partname.empty() ? core.strreg : core.DWG1.partname;
    // The folder is cut before the extension, so a dot in a folder name cannot be taken for the
    // extension: jobs.old\plate gives plate, not jobs.
    const std::size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    for (char& c : name)
        if (c == ' ') c = '_';
    uis.strreg2 = name;
}

// Words follow the order of the table below. With the texts given here, cad.bevelsides 3 gives
// "Bottom&Top Bevels" and 4 gives "Center Bevel"; with none of the three bits set, only " Bevel"
// with its leading blank remains.
void bevelsidelabel() {
    std::string label;
    int16_t sides = 0;
    const struct {
        int16_t bit;
        const std::string& word;
    } words[] = {{1, msg(56, 159, "Bottom")}, {2, msg(56, 158, "Top")}, {4, msg(7, 14, "Center")}};
    for (const auto& w : words) {
        if ((cad.bevelsides & w.bit) == 0) continue;
        if (!label.empty()) label += "&";
        label += w.word;
        ++sides;
    }
    label += msg(27, 155, " Bevel");
    if (sides >= 2) label += "s";
    uis.strreg2 = label;
}

// Puts the number of a row whose values[8] is 0 into cad.workingbevel. When the table is full,
// cad.workingbevel keeps its old number and core.cancelflag becomes 1, so a caller has to look at
// the flag before it writes to the row. Rows count from 1, which leaves 0 to mean none found.
void findfreebevel() {
    int16_t found = 0;
    // Every row is looked at: the last free one is taken.
    for (int r = 1; r <= core.DWG1.bevels.capacity(); ++r)
        if (core.DWG1.bevels[r].values[8] == 0) found = static_cast<int16_t>(r);
    if (found) {
        cad.workingbevel = found;
        return;
    }
    core.qntext = msg(26, 1, "Maximum of ") + strsingle(static_cast<float>(core.DWG1.bevels.capacity())) + msg(20, 2, "bevel paths reached");
    qn(7);
    core.cancelflag = 1;
}

// Cuts uis.strreg2 at each backslash and puts out the pieces one by one, so G40\M5 takes two
// output steps. The delimiter stays a backslash afterwards, and uis.strreg2 ends up holding the
// last piece.
void writesplitlines() {
    uis.delimiter = "\\";
    core.qntext = uis.strreg2;
    analyse();
    // The fields start at index 1. They are copied first, so the loop does not depend on the
    // shared field list while ncoutputstep runs.
    const std::vector<std::string> parts(core.fieldlist.begin() + 1, core.fieldlist.begin() + 1 + core.fieldcount);
    for (const std::string& part : parts) {
        uis.strreg2 = part;
        ncoutputstep(4);
    }
}

namespace {

// Cuts folder and extension as ncprogramname does but keeps blanks. Only the last dot counts:
// plate.v2.lst gives plate.v2.
std::string basename(const std::string& name) {
    std::string base = name;
    const std::size_t slash = base.find_last_of("\\/");
    if (slash != std::string::npos) base.erase(0, slash + 1);
    const std::size_t dot = base.rfind('.');
    if (dot != std::string::npos) base.erase(dot);
    return base;
}


}  // namespace

// Answers a variable code with its text in core.strreg. The register is emptied first, so a known
// code without a value gives an empty text, while a code the switch does not list is told apart by
// core.statusflag 1.
void lstvariable(int16_t code) {
    core.strreg.clear();
    core.statusflag = 0;
    // This local hides the nesting state of the same name, which is why the cases below write
    // cnc::nest.
    const bool nest = nc.nestprogram != 0;
    switch (code) {
    case 100: core.strreg = basename(nc.ncoutputfile); break;
    case 101: {
        // std::tm counts months from 0 and years from 1900: tm_mon 2 and tm_year 124 are written
        // as 03 and 2024.
        const std::tm t = clock().localtime();
        core.strreg = twodigits(t.tm_mon + 1) + "-" + twodigits(t.tm_mday) + "-" + inttext(t.tm_year + 1900);
        break;
    }
    case 102: core.strreg = settings.controllername; break;
    case 103:
    case 113: core.strreg = strsingle(0); break;
    case 104: core.strreg = settings.controlfilename; break;
    case 105: core.strreg = core.DWG1.material; break;
    case 106: core.strreg = core.DWG1.grade; break;
    case 107: core.strreg = strsingle(settings.platelength); break;
    case 108: core.strreg = strsingle(settings.platewidth); break;
    case 109: {
        // realtostr works on core.realreg, so the register is borrowed and put back. A unit factor
        // of 0 or less counts as 1 and cannot divide by zero; with 25.4, a thickness of 12.7
        // becomes 0.5.
        const double kept = core.realreg;
        core.realreg = core.DWG1.thickness / (settings.unitfactor > 0 ? settings.unitfactor : 1);
        realtostr(settings.decimalplaces);
        core.realreg = kept;
        break;
    }
    case 111: {
        // Fewer than one torch counts as one. Two torches and a cut length of 508 make 1016, which
        // is 40 in with inch output; a total within the tolerance leaves the text empty.
        const float count = settings.nesttorches >= 1 ? settings.nesttorches : 1;
        const double length = static_cast<double>(count) * core.cutlength;
        if (length > core.tolerance)
            core.strreg = fixedtext(length / (settings.inchoutput ? 25.4 : 1.0), 3) + (settings.inchoutput ? " in" : " mm");
        break;
    }
    // The nest's customer is used only for a nest program that has one; otherwise the drawing's
    // own is used. Code 115 does the same for the job.
    case 112: core.strreg = nest && !cnc::nest.nestnames.nestcustomer.empty() ? cnc::nest.nestnames.nestcustomer : core.DWG1.customer; break;
    case 114: core.strreg = core.DWG1.programmer; break;
    case 115: core.strreg = nest && !cnc::nest.nestnames.nestjob.empty() ? cnc::nest.nestnames.nestjob : core.DWG1.job; break;
    case 118: core.strreg = cnc::nest.nestnames.nestnotes; break;
    case 119:
        core.strreg = cfg.chosentech;
        if (core.strreg.empty()) {
            core.qntext = msg(27, 113, "Error. Trumpf process T2D undefined. Check material.");
            qn(7);
        }
        break;
    // Each of the four technology values answers its own code.
    case 120:
    case 121:
    case 122:
    case 123: core.strreg = inttext(cfg.materiallst[static_cast<std::size_t>(code - 120)]); break;
    // The plate in use (110, 116, 117) and the nest values (124, 125) are the nesting
    // program's; the drawing program has none.
    case 110:
    case 116:
    case 117:
    case 124:
    case 125: break;
    default: core.statusflag = 1; break;
    }
}

namespace {

// First and last entity of path p's chain, read without touching a link or a register: the
// generator walks the same chains afterwards. A ring starts at its lowest-numbered member, as
// the generator takes it.
void chainendsof(int16_t p, int16_t& first, int16_t& last) {
    const drawingrecord& d = core.DWG1;
    // Both stay 0 when the path has no linked member, so the caller has to test the numbers before
    // it uses them.
    first = last = 0;
    int16_t member = 0;
    for (int16_t i = 1; i <= d.NLS && member == 0; ++i) {
        const entityrecord& e = d.entities[i];
        // A lone lead (a marker and no links) is reached through the path record, not the chain.
        if (std::abs(e.path) == p && !(e.role > 0 && e.prev == 0 && e.next == 0)) member = i;
    }
    if (member == 0) return;
    int16_t e = member;
    bool ring = false;
    // The step limit ends the walk even if damaged links run in a loop that never comes back to
    // member.
    for (int steps = 0; steps <= d.NLS; ++steps) {
        const int16_t back = d.entities[e].prev;
        if (back == 0 || !entityinuse(back) || std::abs(d.entities[back].path) != p) break;
        if (back == member) {
            ring = true;
            break;
        }
        e = back;
    }
    // For a ring 3, 8, 5 and back to 3, the backward walk returns to 3, so first is 3 and the
    // forward walk stops at 5 as last.
    first = ring ? member : e;
    e = first;
    for (int steps = 0; steps <= d.NLS; ++steps) {
        const int16_t ahead = d.entities[e].next;
        if (ahead == 0 || ahead == first || !entityinuse(ahead) || std::abs(d.entities[ahead].path) != p) break;
        e = ahead;
    }
    last = e;
}

}  // namespace

// Sets core.answerflag to 1 when the straight move from the end of the current path to the start
// of the next is shorter than pth.cutshortdistance and touches nothing. Each early return leaves
// it at 0, also for the last path, which has no follower.
void cutshortrapid() {
    drawingrecord& d = core.DWG1;
    core.answerflag = 0;
    if (pth.curpath < 1 || pth.curpath >= d.pathcount || !d.paths.valid(pth.curpath) || !d.paths.valid(pth.curpath + 1)) return;
    const int16_t a = d.paths[pth.curpath].pathpart;
    const int16_t b = d.paths[pth.curpath + 1].pathpart;
    if (a == 0 || std::abs(a) == std::abs(b) || b < 1) return;
    int16_t first = 0, endentity = 0, startentity = 0, last = 0;
    chainendsof(pth.curpath, first, endentity);
    chainendsof(static_cast<int16_t>(pth.curpath + 1), startentity, last);
    if (!entityinuse(endentity) || !entityinuse(startentity)) return;
    const vector2 from{d.entities[endentity].x2, d.entities[endentity].y2};
    const vector2 to{d.entities[startentity].x1, d.entities[startentity].y1};
    if (std::hypot(static_cast<double>(to.x) - from.x, static_cast<double>(to.y) - from.y) >= pth.cutshortdistance) return;
    if (d.NLS + 1 > d.entities.capacity()) return;
    // The connection as a line for the touch test; taken away again at once.
    const int16_t line = static_cast<int16_t>(d.NLS + 1);
    entityrecord e;
    e.kind = 1;
    e.x1 = from.x;
    e.y1 = from.y;
    e.x2 = to.x;
    e.y2 = to.y;
    d.entities[line] = e;
    d.NLS = line;
    // Both flags are kept over the call, so the trial leaves no trace in them for the code that
    // runs next.
    const int16_t keptquiet = pth.quietflag, keptstatus = core.statusflag;
    findtouching(line, endentity, startentity, 0, 0);
    pth.quietflag = keptquiet;
    core.statusflag = keptstatus;
    const int16_t touching = core.answerflag;
    d.entities[line] = entityrecord{};
    d.NLS = static_cast<int16_t>(line - 1);
    // The answer is turned round: findtouching reporting 0 means the way is free.
    core.answerflag = touching == 0 ? 1 : 0;
}

}  // namespace cnc
