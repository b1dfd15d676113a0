#pragma once
// Shared set-up of the drawing benchmarks: an empty drawing with room for the largest jobs.
#include <filesystem>
#include <string>

#include "core/core.h"
#include "exchange/exchange.h"
#include "platform/headless/headless.h"
#include "nc/processtable.h"
#include "paths/paths.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "config/programstate.h"
#include "config/jobdefaults.h"

namespace cnc::bench {

inline void largedrawing() {
    resetprogramstate();
    core.entitycapacity = 32000;
    core.pathcapacity = 10000;
    core.blockcapacity = core.bevelcapacity = core.dimcapacity = 1000;
    core.pointcapacity = 20;
    core.workarraycapacity = 32000;
    core.slotcount = 30;
    core.capacitiesset = 1;
    cleardrawing();
}

// The drawing the IGES benchmarks write and read: `count` lines, arcs both ways, full circles
// and points in rows of 200.
inline void igesdrawing(int count) {
    largedrawing();
    initjobdefaults();
    core.DWG1.NLS = static_cast<int16_t>(count);
    for (int i = 1; i <= count; ++i) {
        entityrecord& e = core.DWG1.entities[i];
        e = entityrecord{};
        const float x = static_cast<float>(i % 200) * 12.5f, y = static_cast<float>(i / 200) * 9.25f;
        e.x1 = x;
        e.y1 = y;
        switch (i % 4) {
        case 0:
            e.kind = 1;
            e.x2 = x + 10;
            e.y2 = y + 4.125f;
            break;
        case 1:
        case 2:
            e.kind = i % 4 == 1 ? 2 : -2;
            e.xc = x + 3.5f;
            e.yc = y;
            e.x2 = x + 3.5f;
            e.y2 = y + 3.5f;
            break;
        default:
            e.kind = i % 8 == 3 ? 0 : 2;
            e.xc = x + 2.25f;
            e.yc = y;
            e.x2 = x;
            e.y2 = y;
        }
    }
}

// The drawing of `igesdrawing` written once as an IGES file named after `stem` in the temporary
// folder; its path.
inline std::string igesbenchfile(int count, const char* stem) {
    installheadless();
    igesdrawing(count);
    exch.camname = (std::filesystem::temp_directory_path() / (std::string(stem) + ".CAM")).string();
    exch.multiplefiles = 2;
    writeiges();
    exch.multiplefiles = 0;
    return exch.camfile;
}

// A rectangular plate part with round holes in rows of `perrow` at `pitch`, one cutting
// process with its kerf on the right; holes alternate in direction when `alternate`.
inline void holeplate(int holes, int perrow, float pitch, float radius, bool alternate) {
    largedrawing();
    core.noplot = 1;
    const float width = pitch * static_cast<float>(perrow + 1);
    const float height = pitch * static_cast<float>(holes / perrow + 2);
    auto add = [](int16_t kind, float x1, float y1, float x2, float y2, float xc, float yc) {
        entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
        e.kind = kind;
        e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2, e.xc = xc, e.yc = yc;
    };
    add(1, 0, 0, width, 0, 0, 0);
    add(1, width, 0, width, height, 0, 0);
    add(1, width, height, 0, height, 0, 0);
    add(1, 0, height, 0, 0, 0, 0);
    for (int k = 0; k < holes; ++k) {
        const float x = pitch * static_cast<float>(k % perrow + 1), y = pitch * static_cast<float>(k / perrow + 1);
        add(alternate && k % 2 ? 2 : (alternate ? -2 : 2), x + radius, y, x + radius, y, x, y);
    }
    nc.processcount = 1;
    nc.processclass[1] = 2;
    pth.selectedcount = 1;
    pth.selectedprocesses[1] = 1;
    pth.processkerf[1] = 1;
    settings.platelength = width;
    settings.platewidth = height;
}

}  // namespace cnc::bench
