// LEAST FORM, stood in by the settings subsystem until NC program generation builds these:
// the control-file step of the NC output, the current process and the DXF layer table, with
// only the behaviour the settings rely on. Replace with the real routines and drop the
// declarations from config/neighbours.h.
#include "config/config.h"
#include "config/neighbours.h"
#include "core/core.h"
#include "ui/ui.h"

#include <cctype>

namespace cnc {

int16_t controlfileread = 0;
int16_t currentprocess = 0;

// Step 0 stands for reading the control file: the machine's feed-rate table is read with it.
void ncoutputstep(int16_t step) {
    statusflag = 0;
    if (step != 0 || controlfileread) return;
    controlfileread = 1;
    calcfeedrate();
}

void twodecimals() { strreg = fixedtext(realreg, 2); }

void adddxflayerrow() {
    qntext = strreg2;
    analyse();
    if (fieldcount == 0 || dxflayercount >= dxflayercapacity) return;
    std::string name = fieldlist[1];
    trimspaces(name);
    if (name.empty()) return;
    dxflayerrow& row = dxflayers[++dxflayercount];
    row = dxflayerrow{};
    row.name = name;
    if (fieldcount >= 2) row.process = cint16(val(fieldlist[2]));
    if (fieldcount >= 3) row.value = static_cast<float>(val(fieldlist[3]));
}

void loaddxflayerprocs() {
    dxflayerno = 0;
    std::string name = strreg;
    trimspaces(name);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (int r = 1; r <= dxflayercount; ++r) {
        std::string row = dxflayers[r].name;
        for (char& c : row) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (row != name) continue;
        dxflayerno = static_cast<int16_t>(r);
        if (dxflayers[r].process > 0) currentprocess = dxflayers[r].process;
        return;
    }
}

}  // namespace cnc
