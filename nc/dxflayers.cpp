// The DXF layer table: which process, hole kind or bevel angle a drawing layer stands for.
#include "nc/nc.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "config/config.h"
#include "core/core.h"
#include "platform/ui.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// The cast to unsigned char matters because toupper is undefined for the negative values a plain
// char can hold.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string nospaces(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

}  // namespace

// Takes the row's text from uis.strreg2 and lends it to analyse through core.qntext, which is put
// back afterwards. The fields count from 1: name, process, value, colour, value5. A field the row
// lacks keeps the record's default.
void adddxflayerrow() {
    const std::string keptqn = core.qntext;
    core.qntext = uis.strreg2;
    // A quoted name keeps its commas.
    uis.keepquotes = 1;
    analyse();
    core.qntext = keptqn;
    if (core.fieldcount == 0) return;
    // Tested before the count is advanced, so the index used below never passes the capacity.
    if (nc.dxflayercount >= dxflayercapacity) {
        ui().messagebox(msg(177, 80, "too many DXF layers ") + strsingle(static_cast<float>(nc.dxflayercount)), MB_OK);
        return;
    }
    std::string name = core.fieldlist[1];
    trimspaces(name);
    if (name.empty()) return;
    dxflayerrecord& row = nc.dxflayertable[static_cast<std::size_t>(++nc.dxflayercount)];
    row = dxflayerrecord{};
    row.name = name;
    auto field = [](int k) { return val(core.fieldlist[static_cast<std::size_t>(k)]); };
    if (core.fieldcount >= 2) {
        // A half goes to the even neighbour: 2.5 gives process 2 and 3.5 gives 4.
        row.process = static_cast<float>(roundhalfeven(field(2)));
        nc.currentprocess = cint16(row.process);
    }
    if (core.fieldcount >= 3) row.value = static_cast<float>(field(3));
    const int16_t p = cint16(row.process);
    if (core.fieldcount >= 4) row.colour = static_cast<float>(roundhalfeven(field(4)));
    // The CAD program keeps a colour the file gives; the other programs draw by process.
    if ((row.colour == 0 || core.cadmode == 0) && processexists(p)) row.colour = nc.processcolour[static_cast<std::size_t>(p)];
    if (core.fieldcount >= 5) row.value5 = static_cast<float>(field(5));
}

void readdxfdat() {
    // Taken before the file's rows are appended, so it marks where the earlier rows end.
    nc.dxfcontrolrows = nc.dxflayercount;
    const std::string name = datafolder() + "DXF.DAT";
    core.filenamereg = name;
    checkfile();
    if (!core.answerflag) return;
    std::ifstream in;
    if (!openinput(in, name)) return;
    std::string line;
    const std::string kept = uis.strreg2;
    while (readtextline(in, line)) {
        uis.strreg2 = line;
        adddxflayerrow();
    }
    uis.strreg2 = kept;
}

void loaddxflayerprocs() {
    nc.layerrow = 0;
    if (nc.dxflayercount == 0) {
        if (isdxflayerdialect(settings.currentcontrol)) ui().messagebox(msg(177, 81, "No dxf layers loaded"), MB_OK);
        return;
    }
    std::string name = core.strreg;
    trimspaces(name);
    name = upper(name);
    const int rows = std::min<int>(nc.dxflayercount, dxflayercapacity);
    for (int r = 1; r <= rows; ++r) {
        const dxflayerrecord& row = nc.dxflayertable[static_cast<std::size_t>(r)];
        std::string rowname = row.name;
        trimspaces(rowname);
        if (upper(rowname) != name) continue;
        nc.layerrow = static_cast<int16_t>(r);
        // An exact name overrides the current process, but only with a positive one. The hole kind
        // is filled only while it is 0 and the process is of class 8.
        if (row.process > 0) nc.currentprocess = cint16(row.process);
        if (nc.holekind == 0 && processexists(nc.currentprocess) && nc.processclass[static_cast<std::size_t>(nc.currentprocess)] == 8)
            nc.holekind = cint16(row.value);
        return;
    }
    // Second try with the spaces taken out, so "Hole 1" finds "HOLE1". This looser match only
    // fills in a process or hole kind that is still 0.
    const std::string packed = nospaces(name);
    for (int r = 1; r <= rows; ++r) {
        const dxflayerrecord& row = nc.dxflayertable[static_cast<std::size_t>(r)];
        if (nospaces(upper(row.name)) != packed) continue;
        nc.layerrow = static_cast<int16_t>(r);
        if (nc.currentprocess == 0) nc.currentprocess = cint16(row.process);
        if (nc.holekind == 0) nc.holekind = cint16(row.value);
        return;
    }
}

}  // namespace cnc
