// The feed check before a part's NC output. A contour process without a feed rate goes out
// without an F word, and the machine cuts it at whatever feed it last had; a plate thicker than
// the table reaches takes the last row's feed. Neither stops the output, but both are said once
// for the part, and a batch names the part at its end.
#include "cad/cadregisters.h"
#include "cad/cadroutines.h"

#include <algorithm>
#include <vector>

#include "config/feeds.h"
#include "config/materials.h"
#include "core/core.h"
#include "nc/processtable.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"

namespace cnc {

namespace {

// Thickest row of the table for the process and the drawing's material row; 0 when none.
float lastrowthickness(int16_t process) {
    float last = 0;
    for (int i = 1; i <= cfg.feedcount; ++i) {
        const feedrecord& e = cfg.feedtable[i];
        if (e.operation == process && e.materialno == cfg.materialrow) last = std::max(last, e.thickness);
    }
    return last;
}

std::string materialsname() { return cfg.materialfile.empty() ? datafolder() + "MATERIAL.DAT" : cfg.materialfile; }

void partproblem(const std::string& text) {
    core.qntext = (core.DWG1.filename.empty() ? core.DWG1.partname : core.DWG1.filename) + ": " + text;
    qncause();
    ++core.partproblems;
}

}  // namespace

float lookedupfeed(int16_t process) {
    if (cfg.feedcount == 0 || cfg.materialcount == 0) return 0;
    const int16_t keptprocess = nc.currentprocess;
    const float keptfeed = cfg.currentfeed;
    const float keptkerf = core.DWG1.kerf;
    const int16_t keptcondition = cfg.feedcondition;
    const std::string kepttext = cfg.feedtext;
    const float keptpoint = cfg.pointvalue;
    const int16_t keptfallback = cfg.feedfallbackdone;
    const int16_t keptnomaterial = cfg.feednomaterial;
    nc.currentprocess = process;
    cfg.currentfeed = 0;
    getfeedrate();
    const float found = cfg.currentfeed;
    nc.currentprocess = keptprocess;
    cfg.currentfeed = keptfeed;
    core.DWG1.kerf = keptkerf;
    cfg.feedcondition = keptcondition;
    cfg.feedtext = kepttext;
    cfg.pointvalue = keptpoint;
    cfg.feedfallbackdone = keptfallback;
    cfg.feednomaterial = keptnomaterial;
    return found;
}

void checkpartfeeds() {
    // The output asks for material and thickness itself when they are missing.
    if (core.DWG1.material.empty() || core.DWG1.thickness < core.tolerance) return;
    std::vector<int16_t> processes;
    for (int p = 1; p <= core.DWG1.pathcount && p <= core.DWG1.paths.capacity(); ++p) {
        const pathrecord& path = core.DWG1.paths[p];
        const int16_t process = path.process;
        if (process < 1 || process > nc.processcount || process > processtablesize) continue;
        // Points, drills and punches work without a feed.
        const int16_t cls = nc.processclass[static_cast<std::size_t>(process)];
        if (cls < 1 || cls > 7 || path.pathfeed > core.tolerance) continue;
        if (std::find(processes.begin(), processes.end(), process) == processes.end()) processes.push_back(process);
    }
    const std::string feedsfile = datafolder() + "FEEDS.DAT";
    bool toldwhole = false;
    for (int16_t process : processes) {
        const float feed = lookedupfeed(process);
        const std::string& name = nc.processname[static_cast<std::size_t>(process)];
        if (feed > core.tolerance) {
            const float last = lastrowthickness(process);
            if (last > 0 && core.DWG1.thickness > last + 0.05f)
                partproblem(msg(72, 72, "thickness") + strsingle(core.DWG1.thickness) + msg(72, 73, " is above the feed table's last row") +
                            strsingle(last) + msg(72, 70, " for process ") + name + msg(72, 74, ": that row's feed is used"));
            continue;
        }
        // The drawing's own feed rate stands in for a missing one.
        if (core.DWG1.feedrate > core.tolerance) continue;
        std::string why;
        if (cfg.feedcount == 0 || cfg.materialcount == 0 || cfg.materialrow == 0) {
            if (toldwhole) continue;
            toldwhole = true;
            if (cfg.feedcount == 0 && !fileexists(feedsfile)) why = feedsfile + msg(72, 64, " not found");
            else if (cfg.feedcount == 0) why = msg(72, 65, "no feed rates in ") + feedsfile;
            else if (cfg.materialcount == 0) why = msg(72, 66, "no materials in ") + materialsname();
            else why = msg(72, 67, "material ") + core.DWG1.material + (core.DWG1.grade.empty() ? std::string() : " " + core.DWG1.grade) +
                       msg(72, 68, " is not in ") + materialsname();
        } else {
            why = msg(72, 69, "none in ") + feedsfile + msg(72, 70, " for process ") + name + msg(72, 71, " and material ") +
                  core.DWG1.material;
        }
        partproblem(msg(72, 63, "no feed rate: ") + why);
    }
}

}  // namespace cnc
