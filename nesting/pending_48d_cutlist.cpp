// LEAST FORM of the cut list reader and its save command, and of the question before a nest is
// discarded, until they are built. readcutlist reads the stand-in cut list writecutlist leaves
// (one part file a line) and loads each file into the part store; cutlistsaveas writes it
// through writecutlist. askdiscardnest asks "Discard current file data" when there is a part list.
#include <fstream>
#include <string>

#include "core/corestate.h"
#include "core/filenames.h"
#include "nesting/nestfiles.h"
#include "nesting/nestlayout.h"
#include "nesting/neststate.h"
#include "nesting/partstore.h"
#include "ui/analyse.h"
#include "ui/msgtable.h"
#include "ui/qn.h"

namespace cnc {

void readcutlist(int16_t) {
    core.statusflag = 0;
    std::ifstream in;
    if (!openinput(in, nest.cutlistname, std::ios::in | std::ios::binary)) {
        core.statusflag = 1;
        return;
    }
    std::string line;
    for (int n = 0; readtextline(in, line) && n < nest.partlimit; ++n) {
        trimspaces(line);
        if (line.empty()) continue;
        checkpartlimit();
        if (core.statusflag != 0) return;
        nest.partfilereg = line;
        addnestpart();
        if (core.statusflag != 0) return;
        nest.parttable.partreq[static_cast<std::size_t>(nest.partcount)] = 0;
    }
}

void cutlistsaveas() { writecutlist(1); }

void askdiscardnest() {
    core.cancelflag = 0;
    if (nest.partcount <= 0) return;
    core.qntext = msg(6, 25, "Discard current file data");
    qn(8);
    if (core.answerflag != 1) core.cancelflag = 1;
}

}  // namespace cnc
