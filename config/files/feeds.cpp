/*
 * Loads FEEDS.DAT into cfg.feedtable and derives feed, kerf and other cutting values from it for
 * the drawing's thickness. calcfeedrate writes one record for each material a data line applies
 * to, so the materials list must be loaded first. findfeedrow turns the drawing's material and
 * grade into cfg.materialrow. getfeedrate and feedvalue both use that row and nc.currentprocess to
 * scan for the entries around the thickness, then interpolate between them or take one as it
 * stands. getfeedrate sets the current feed and the drawing's kerf, while feedvalue returns a
 * single chosen column in core.realreg.
 */
#include "config/config.h"
#include "config/feeds.h"
#include "config/controltraits.h"
#include "config/machines.h"
#include "config/materials.h"
#include "config/setup.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "nc/ncregisters.h"
#include "nc/processtable.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <vector>

namespace cnc {

namespace {


// Where the lower and upper entries of a thickness scan stand.
struct scanresult {
    // Zero means the thickness lies below the whole block; the callers also treat one entry and
    // several entries differently.
    int lowercount = 0;
    int lower = 0;  // last entry below the thickness plus margin
    int upper = 0;  // first entry at or above it; the last match when none is
};

// Entries of the current process and material in file order: the process blocks are in
// ascending order, so the scan stops at the first entry of a higher process. `onentry` sees
// every matching entry before it is classed.
template <class F>
scanresult scanfeeds(float t, float margin, F onentry) {
    scanresult s;
    int last = 0;
    for (int i = 1; i <= cfg.feedcount; ++i) {
        const feedrecord& e = cfg.feedtable[i];
        if (e.operation < nc.currentprocess) continue;
        if (e.operation > nc.currentprocess) break;
        if (e.materialno != cfg.materialrow) continue;
        onentry(e);
        last = i;
        // The scan relies on thicknesses ascending within a block. With entries 6, 8, 10 and 12
        // and a margin of 0.05, a thickness of 10 gives lower 10, upper 12 and lowercount 3; a
        // thickness of 9 gives lower 8, upper 10 and lowercount 2.
        if (e.thickness < t + margin) {
            s.lower = i;
            ++s.lowercount;
        } else {
            s.upper = i;
            break;
        }
    }
    // With nothing at or above the thickness, upper equals lower; with no matching entry at all
    // both stay 0, which is not a table row.
    if (s.upper == 0) s.upper = last;
    return s;
}

// The caller must make sure that tl and tu differ, as their difference is the divisor. Because of
// the scan margin t can lie just under tl, which extends the line slightly below the lower entry.
float interpolate(float lowervalue, float uppervalue, float t, float tl, float tu) {
    return lowervalue + (uppervalue - lowervalue) * (t - tl) / (tu - tl);
}

// The text before a "(" remark, trimmed; empty when the line holds nothing else.
std::string datatext(std::string line) {
    std::size_t open = line.find('(');
    if (open != std::string::npos) line.resize(open);
    trimspaces(line);
    return line;
}

}  // namespace

std::string datafolder() { return settings.machinecount > 0 ? core.machinedir : core.homedir; }

// Works in place on core.strreg, so callers load the register first and copy the result out before
// using it again.
void uppertrim() {
    makeupper(core.strreg);
    trimspaces(core.strreg);
}

// Three kinds of line are read: a backslash line sets the process, a brace line sets the material
// rows, and any other line is data for the process and materials then in force. A new process line
// does not reset the material list or the block text.
void calcfeedrate() {
    if (cfg.materialcount == 0) {
        int16_t mode = 0, stop = 0;
        readlistfile(mode, stop);
    }
    if (cfg.materialcount == 0) {
        ui().messagebox(msg(176, 14, "cannot calculate feedrate as Materials not known"), MB_OK);
        return;
    }
    std::string blocktext;
    std::vector<int16_t> materiallist;
    int16_t process = 0;
    cfg.feedtable.clearrows(1, cfg.feedcount);
    cfg.feedcount = 0;
    core.filenamereg = datafolder() + "FEEDS.DAT";
    checkfile();
    if (!core.answerflag) return;
    std::ifstream in;
    if (!openinput(in, core.filenamereg)) return;
    std::string raw;
    while (readtextline(in, raw)) {
        std::string line = datatext(raw);
        if (line.empty()) continue;
        std::size_t slash = line.find('\\');
        if (slash != std::string::npos) {
            std::size_t close = line.find('\\', slash + 1);
            if (close == std::string::npos || close == slash + 1) continue;
            core.qntext = line.substr(slash + 1, close - slash - 1);
            analyse();
            // Only a section with exactly two fields changes the process number; otherwise the
            // previous one stays in force.
            if (core.fieldcount == 2) process = cint16(val(field(1)));
            continue;
        }
        std::size_t brace = line.find('{');
        if (brace != std::string::npos) {
            std::size_t close = line.find('}', brace + 1);
            if (close == std::string::npos || close == brace + 1) continue;
            blocktext.clear();
            if (close + 1 < line.size()) {
                core.qntext = line.substr(close + 1);
                analyse();
                if (core.fieldcount >= 3) blocktext = field(4);
            }
            core.qntext = line.substr(brace + 1, close - brace - 1);
            analyse();
            if (core.fieldcount > 0) {
                materiallist.clear();
                // These numbers are rows of the materials table, later compared with
                // cfg.materialrow. No more are taken than there are materials, so an empty
                // materials table would leave nothing to attach data to.
                for (int k = 1; k <= core.fieldcount && k <= cfg.materialcount; ++k) materiallist.push_back(cint16(val(field(k))));
            }
            continue;
        }
        // Data ahead of the first material list belongs to no material and is skipped.
        if (materiallist.empty()) continue;
        core.qntext = line;
        analyse();
        int n = std::min<int>(core.fieldcount, 100);
        for (int16_t material : materiallist) {
            // Entries beyond the table's capacity are dropped; the rest of the file is still read.
            if (cfg.feedcount >= feedcapacity) break;
            feedrecord& e = cfg.feedtable[++cfg.feedcount];
            e = feedrecord{};
            e.operation = process;
            e.materialno = material;
            e.thickness = csingle(val(field(1)));
            e.feed = csingle(val(field(2)));
            e.kerf = csingle(val(field(3)));
            e.condition = core.fieldcount >= 4 ? cint16(val(field(4))) : 1;
            // Columns from 4 on are stored under their own number, so feedvalue can use
            // cfg.feedcolumn as the index directly. Both stop at column 100.
            for (int j = 4; j <= n; ++j) e.values[static_cast<std::size_t>(j)] = csingle(val(field(j)));
            e.blocktext = blocktext;
        }
    }
}

// Leaves cfg.materialrow at 0 when nothing fits, and untouched when no materials are loaded.
// core.strreg is overwritten.
void findfeedrow() {
    if (cfg.materialcount == 0) return;
    cfg.materialrow = 0;
    core.strreg = core.DWG1.material;
    uppertrim();
    const std::string material = core.strreg;
    std::string grade;
    if (!core.DWG1.grade.empty()) {
        core.strreg = core.DWG1.grade;
        uppertrim();
        grade = core.strreg;
    }
    for (int k = 1; k <= cfg.materialcount; ++k) {
        core.strreg = cfg.materialtable[k].name;
        uppertrim();
        // The table name need only occur within the drawing's text: MILD STEEL fits a row named
        // STEEL. The first fitting row wins, so more specific names must stand earlier in the
        // table.
        if (material.find(core.strreg) == std::string::npos) continue;
        // A drawing without a grade is matched by name alone.
        if (!core.DWG1.grade.empty()) {
            core.strreg = cfg.materialtable[k].grade;
            uppertrim();
            if (grade.find(core.strreg) == std::string::npos) continue;
        }
        cfg.materialrow = static_cast<int16_t>(k);
        return;
    }
}

// Tries the sources in order: the drawing's own feed rate, the default feed when no feed table is
// loaded, then the table. Each exit goes through finish, so a failed lookup keeps the previous
// cfg.currentfeed.
void getfeedrate() {
    cfg.feedtext.clear();
    float r = 0;
    const float t = core.DWG1.thickness;
    auto finish = [&] {
        if (r >= core.tolerance) cfg.currentfeed = r;
    };

    if (core.cadmode > 0 && core.DWG1.feedrate > core.tolerance && nc.processcount == 1) {
        r = core.DWG1.feedrate;
        cfg.defaultfeed = r;
        return finish();
    }
    cfg.feedcondition = feedswithoutcondition(settings.currentcontrol) ? 0 : 1;
    if (cfg.feedcount == 0) {
        // The default feed is put in force only on the first such call; later calls leave
        // cfg.currentfeed as it is.
        if (!cfg.feedfallbackdone) {
            cfg.feedfallbackdone = 1;
            if (cfg.defaultfeed > core.tolerance) r = cfg.defaultfeed;
        }
        return finish();
    }
    if ((cfg.materialcount == 0 && !cfg.feednomaterial) || t < core.tolerance) {
        cfg.feednomaterial = 1;
        return finish();
    }
    // A row already found is reused, so the material is looked up again only once cfg.materialrow
    // has been set back to 0.
    if (cfg.materialrow == 0 && cfg.materialcount > 0) {
        findfeedrow();
        if (cfg.materialrow == 0 && isdxflayerdialect(settings.currentcontrol)) {
            if (!core.DWG1.material.empty() && !core.DWG1.grade.empty())
                ui().messagebox(msg(176, 15, "Material ") + core.DWG1.material + msg(176, 16, " grade ") + core.DWG1.grade +
                                    msg(176, 17, " not found"),
                                MB_OK);
            return finish();
        }
    }
    if (nc.currentprocess == 0) {
        ui().messagebox(msg(176, 18, "no current operation"), MB_OK);
        return finish();
    }

    float lowerpoint = 0;
    scanresult s = scanfeeds(t, 0.05f, [&](const feedrecord& e) {
        cfg.pointvalue = 0;
        if (isdrilldialect(settings.currentcontrol)) {
            if ((nc.currentprocess < 0 || nc.currentprocess > processtablesize || nc.processclass[static_cast<std::size_t>(nc.currentprocess)] == 0) && e.values[5] > 0) cfg.pointvalue = e.values[5];
            cfg.feedtext = e.blocktext;
        }
        // The same test as in scanfeeds, so r and lowerpoint end up with the values of the last
        // lower entry, although the callback also sees the upper one.
        if (e.thickness < t + 0.05f) {
            lowerpoint = cfg.pointvalue;
            r = e.feed;
        }
    });
    if (s.lowercount == 0) {
        if (s.upper == 0) {
            cfg.feedcondition = 0;
            return finish();
        }
        // Thinner than the whole block: the first entry is used unchanged rather than extended
        // downwards. A zero feed or kerf in it leaves the current value standing.
        const feedrecord& u = cfg.feedtable[s.upper];
        if (u.feed > 0) r = u.feed;
        if (u.kerf != 0) core.DWG1.kerf = u.kerf;
        cfg.feedcondition = u.condition;
        return finish();
    }
    const feedrecord& lo = cfg.feedtable[s.lower];
    const feedrecord& up = cfg.feedtable[s.upper];
    if (s.lowercount == 1 && up.feed < core.tolerance) {
        r = lo.feed;
        core.DWG1.kerf = lo.kerf;
    } else {
        // The upper entry is the lower one itself when nothing lies above the thickness.
        bool span = std::fabs(up.thickness - lo.thickness) > core.tolerance;
        // With 3000 at thickness 10 and 2400 at 12, thickness 11 gives 3000 - 600 * 1 / 2 = 2700.
        // The span test keeps the divisor from being zero when both entries are the same.
        r = span ? interpolate(lo.feed, up.feed, t, lo.thickness, up.thickness) : lo.feed;
        core.DWG1.kerf = span && std::fabs(up.kerf - lo.kerf) > core.tolerance
                        ? interpolate(lo.kerf, up.kerf, t, lo.thickness, up.thickness)
                        : lo.kerf;
    }
    cfg.feedcondition = lo.condition;
    // The scan's visit to the upper entry has overwritten cfg.pointvalue, so the lower entry's
    // value is put back.
    cfg.pointvalue = lowerpoint;
    finish();
}

// The result is in core.realreg, where 0 also stands for no answer. A current process of 0 is
// changed to 1 and stays so after the call.
void feedvalue() {
    core.realreg = 0;
    if (nc.currentprocess == 0) nc.currentprocess = 1;
    float t = core.DWG1.thickness;
    float margin = 0.05f;
    // FEEDS.DAT thicknesses are in the output units.
    if (settings.inchoutput >= 1 && settings.ncfactor > 0) {
        t /= settings.ncfactor;
        // The margin is scaled with the thickness so that it covers the same real distance: with a
        // factor of 25.4, a thickness of 25.4 becomes 1 and the margin about 0.002.
        margin /= settings.ncfactor;
    }
    if (cfg.feedcolumn < 1 || cfg.feedcolumn > 100 || cfg.feedcount == 0 || (cfg.materialcount == 0 && !cfg.feednomaterial) || t < core.tolerance) return;
    if (cfg.materialrow == 0) {
        if (cfg.materialcount > 0) findfeedrow();
        if (cfg.materialcount == 0 || cfg.materialrow == 0) return;
    }
    auto column = [](const feedrecord& e) -> float {
        switch (cfg.feedcolumn) {
        case 1: return 0;
        case 2: return e.feed;
        case 3: return e.kerf;
        default: return e.values[static_cast<std::size_t>(cfg.feedcolumn)];
        }
    };
    scanresult s = scanfeeds(t, margin, [](const feedrecord&) {});
    if (s.lowercount == 0) {
        // Below the first entry its value is used unchanged, with negative values raised to 0.
        float v = s.upper ? column(cfg.feedtable[s.upper]) : 0;
        core.realreg = v > 0 ? v : 0;
        return;
    }
    const feedrecord& lo = cfg.feedtable[s.lower];
    const feedrecord& up = cfg.feedtable[s.upper];
    float lv = column(lo);
    // Interpolation needs at least two lower entries, a nonzero cfg.loopindex and two distinct
    // thicknesses; otherwise the lower entry's value is taken as it is.
    if (s.lowercount >= 2 && cfg.loopindex != 0 && std::fabs(up.thickness - lo.thickness) > core.tolerance)
        core.realreg = interpolate(lv, column(up), t, lo.thickness, up.thickness);
    else
        core.realreg = lv;
}

}  // namespace cnc
