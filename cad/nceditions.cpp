// The drawing program's forms of small NC generator routines: the LST program name, the bevel
// side label, the free bevel record and multi-line code texts.
#include "cad/cadregisters.h"
#include "cad/cadroutines.h"

#include "config/setup.h"
#include "core/core.h"
#include "nc/nc.h"
#include "ui/analyse.h"
#include "ui/msgtable.h"
#include "ui/qn.h"

namespace cnc {

void ncprogramname() {
    if (currentcontrol == 42 && progno == 0) {
        strreg2 = "CUTOFF";
        return;
    }
    if (currentcontrol == 42 && progno == -1) {
        strreg2 = "GASAXE";
        return;
    }
    if (progno < 1) return;
    std::string name = DWG1.partname.empty() ? strreg : DWG1.partname;
    const std::size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    for (char& c : name)
        if (c == ' ') c = '_';
    strreg2 = name;
}

void bevelsidelabel() {
    std::string label;
    int16_t sides = 0;
    const struct {
        int16_t bit;
        const std::string& word;
    } words[] = {{1, msg(27, 91, "Bottom")}, {2, msg(27, 92, "Top")}, {4, msg(27, 93, "Center")}};
    for (const auto& w : words) {
        if ((bevelsides & w.bit) == 0) continue;
        if (!label.empty()) label += "&";
        label += w.word;
        ++sides;
    }
    label += msg(27, 94, " Bevel");
    if (sides >= 2) label += "s";
    strreg2 = label;
}

void findfreebevel() {
    int16_t found = 0;
    // Every row is looked at: the last free one is taken.
    for (int r = 1; r <= DWG1.bevels.capacity(); ++r)
        if (DWG1.bevels[r].values[8] == 0) found = static_cast<int16_t>(r);
    if (found) {
        workingbevel = found;
        return;
    }
    qntext = msg(27, 95, "Maximum of ") + strsingle(static_cast<float>(DWG1.bevels.capacity())) + msg(27, 96, "bevel paths reached");
    qn(7);
    cancelflag = 1;
}

void writesplitlines() {
    delimiter = "\\";
    qntext = strreg2;
    analyse();
    const std::vector<std::string> parts(fieldlist.begin() + 1, fieldlist.begin() + 1 + fieldcount);
    for (const std::string& part : parts) {
        strreg2 = part;
        ncoutputstep(4);
    }
}

}  // namespace cnc
