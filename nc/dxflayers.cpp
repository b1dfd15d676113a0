// The DXF layer table: which process, hole kind or bevel angle a drawing layer stands for.
#include "nc/nc.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "config/config.h"
#include "core/core.h"
#include "platform/ui.h"
#include "ui/ui.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string nospaces(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

}  // namespace

void adddxflayerrow() {
    const std::string keptqn = qntext;
    qntext = uis.strreg2;
    // A quoted name keeps its commas.
    uis.keepquotes = 1;
    analyse();
    qntext = keptqn;
    if (fieldcount == 0) return;
    if (dxflayercount >= dxflayercapacity) {
        ui().messagebox(msg(177, 80, "too many DXF layers ") + strsingle(static_cast<float>(dxflayercount)), MB_OK);
        return;
    }
    std::string name = fieldlist[1];
    trimspaces(name);
    if (name.empty()) return;
    dxflayerrecord& row = dxflayertable[static_cast<std::size_t>(++dxflayercount)];
    row = dxflayerrecord{};
    row.name = name;
    auto field = [](int k) { return val(fieldlist[static_cast<std::size_t>(k)]); };
    if (fieldcount >= 2) {
        row.process = static_cast<float>(roundhalfeven(field(2)));
        currentprocess = cint16(row.process);
    }
    if (fieldcount >= 3) row.value = static_cast<float>(field(3));
    const int16_t p = cint16(row.process);
    if (fieldcount >= 4) row.colour = static_cast<float>(roundhalfeven(field(4)));
    // The CAD program keeps a colour the file gives; the other programs draw by process.
    if ((row.colour == 0 || cadmode == 0) && processexists(p)) row.colour = processcolour[static_cast<std::size_t>(p)];
    if (fieldcount >= 5) row.value5 = static_cast<float>(field(5));
}

void readdxfdat() {
    dxfcontrolrows = dxflayercount;
    const std::string name = datafolder() + "DXF.DAT";
    filenamereg = name;
    checkfile();
    if (!answerflag) return;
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
    layerrow = 0;
    if (dxflayercount == 0) {
        if (isdxflayerdialect(currentcontrol)) ui().messagebox(msg(177, 81, "No dxf layers loaded"), MB_OK);
        return;
    }
    std::string name = strreg;
    trimspaces(name);
    name = upper(name);
    const int rows = std::min<int>(dxflayercount, dxflayercapacity);
    for (int r = 1; r <= rows; ++r) {
        const dxflayerrecord& row = dxflayertable[static_cast<std::size_t>(r)];
        std::string rowname = row.name;
        trimspaces(rowname);
        if (upper(rowname) != name) continue;
        layerrow = static_cast<int16_t>(r);
        if (row.process > 0) currentprocess = cint16(row.process);
        if (holekind == 0 && processexists(currentprocess) && processclass[static_cast<std::size_t>(currentprocess)] == 8)
            holekind = cint16(row.value);
        return;
    }
    const std::string packed = nospaces(name);
    for (int r = 1; r <= rows; ++r) {
        const dxflayerrecord& row = dxflayertable[static_cast<std::size_t>(r)];
        if (nospaces(upper(row.name)) != packed) continue;
        layerrow = static_cast<int16_t>(r);
        if (currentprocess == 0) currentprocess = cint16(row.process);
        if (holekind == 0) holekind = cint16(row.value);
        return;
    }
}

}  // namespace cnc
