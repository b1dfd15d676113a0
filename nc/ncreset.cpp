/*
 * Restores the process table and the control-file settings in the shared `nc` state to their start
 * values, and answers bounds-checked questions about process rows. The two resets are independent
 * of each other, and neither touches the DXF layer table or `controllines`.
 */
#include "nc/nc.h"
#include "nc/ncstate.h"

namespace cnc {

// Row 0, the rapid, does not count as a process; the second bound keeps a too large `processcount`
// from indexing past the columns.
bool processexists(int p) { return p >= 1 && p <= nc.processcount && p <= processtablesize; }
// 0 is a real class (point), so `none` should be a value the caller can tell from it.
int16_t processclassof(int p, int16_t none) { return processexists(p) ? nc.processclass[static_cast<std::size_t>(p)] : none; }
// Ignores `processcount`: with 3 processes, row 5 gives its stored class here but `none` from
// `processclassof`.
int16_t processrowclass(int p, int16_t outside) { return p >= 1 && p <= processtablesize ? nc.processclass[static_cast<std::size_t>(p)] : outside; }

void resetprocesstable() {
    nc.processcount = 0;
    // Columns hold `processtablesize` + 1 rows, so the last index is included.
    for (int p = 0; p <= processtablesize; ++p) {
        const auto i = static_cast<std::size_t>(p);
        nc.processname[i].clear();
        nc.processclass[i] = 0;
        nc.processkerfside[i] = 0;
        nc.processcolour[i] = 15;
        nc.processlabel[i] = 1;
        nc.processpen[i] = 1;
        nc.oncode[i].clear();
        nc.offcode[i].clear();
        nc.startcode[i].clear();
        nc.starttext[i].clear();
        nc.stopcode[i].clear();
        nc.edgecode[i].clear();
        nc.ignorestart[i] = 0;
        nc.processdialectvalue[i] = 0;
        nc.processoption[i] = 1;
        nc.onword[i].clear();
        nc.offword[i].clear();
        nc.startword[i].clear();
        nc.stopword[i].clear();
        nc.edgeword[i].clear();
        nc.onnumber[i] = nc.offnumber[i] = nc.startnumber[i] = nc.stopnumber[i] = nc.edgenumber[i] = 0;
        nc.startsecond[i] = 0;
        nc.processkerfwidth[i] = 0;
        nc.processstarted[i] = 0;
        nc.processison[i] = 0;
        nc.processcounter1[i] = 0;
        nc.processcounter2[i] = 0;
        nc.processcounter3[i] = 0;
        nc.processcounter4[i] = 0;
        nc.torchcount[i] = 0;
        nc.torchspacing[i] = 0;
    }
    // Must follow the loop, which clears row 0 too.
    nc.processname[0] = "RAPID";
    nc.torchesloaded = 0;
    nc.mcodeused.fill(0);
}

// The settings a read starts from. SWITCHES values that keep their previous value across reads
// are carried over by the reader itself.
void resetcontrolsettings() {
    // A fresh record brings back its members' own defaults, which need not be zero.
    nc.controlsettings = controlsettingsrecord{};
    nc.sectionflags = sectionflagsrecord{};
    for (auto& row : nc.feedratetable) row = {};
    nc.feedraterows = 0;
    nc.feedrateloaded = 0;
    for (auto& row : nc.breakangletable) row = breakanglerecord{};
    nc.breakanglecount = 0;
    nc.breakoutstages = {};
    nc.breakoutcount = 0;
}

}  // namespace cnc
