// Processes that work at points rather than along contours: marking points, text, drilling
// and punching. Their entities are gathered into paths in working order, drill and tap tools
// are registered hole by hole, a drilled path can be worked again as the tapping pass, and the
// multi-head drilling machine takes the whole plate in one sweep from left to right.
#include <algorithm>
#include <cmath>
#include <limits>

#include "config/config.h"
#include "config/controltraits.h"
#include "core/core.h"
#include "exchange/exchange.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "paths/paths.h"
#include "ui/ui.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

int16_t pointprocesspathof(const entityrecord& e) { return static_cast<int16_t>(std::abs(e.path)); }
bool isfullcircle(const entityrecord& e) { return isarc(e) && std::hypot(e.x2 - e.x1, e.y2 - e.y1) < core.widetolerance; }
float radiusof(const entityrecord& e) { return std::hypot(e.x1 - e.xc, e.y1 - e.yc); }
// Hole sizes that count as one tool.
float drilltolerance() { return core.coarsetolerance; }

// Process of the DXF layer row named `layer`, 0 when the table has no such row.
int16_t layerprocess(const std::string& layer) {
    for (int16_t r = 1; r <= nc.dxflayercount && r <= dxflayercapacity; ++r) {
        std::string name = nc.dxflayertable[static_cast<std::size_t>(r)].name;
        trimspaces(name);
        if (uppertext(name) == uppertext(layer)) return cint16(nc.dxflayertable[static_cast<std::size_t>(r)].process);
    }
    return 0;
}

// The loaded tool of the current hole's size and the kind being registered, 0 none.
int16_t loadedtool() {
    if (!core.DWG1.entitynumberok(core.NL)) return 0;
    const float diameter = 2 * radiusof(core.DWG1.entities[core.NL]);
    for (int16_t k = 1; k <= nc.drilltoolcount && k <= drilltoolcapacity; ++k) {
        const drilltoolrow& row = nc.drilltools[static_cast<std::size_t>(k)];
        if (row.kind == nc.tapkind && std::fabs(row.diameter - diameter) <= drilltolerance()) return k;
    }
    return 0;
}

// Where a point process works on entity e: a circle's centre, otherwise its start.
vector2 workposition(const entityrecord& e) { return isarc(e) ? vector2{e.xc, e.yc} : vector2{e.x1, e.y1}; }

}  // namespace

void chainprocessentities() {
    nc.gatherednothing = 1;
    const int16_t path = pth.curpath;
    if (!core.DWG1.pathnumberok(path)) return;
    const int16_t process = nc.currentprocess;
    if (!processexists(process)) return;
    const int16_t cls = classifyprocess();
    if (!nc.nokerfflag) return;
    // Which entity kinds the process works on.
    auto kindpasses = [cls](const entityrecord& e) {
        if (cls == 6) return e.kind == 3;
        if (cls == 0) return e.kind == 0;
        return isarc(e);
    };
    float xmin = std::numeric_limits<float>::max(), xmax = -std::numeric_limits<float>::max();
    for (int16_t k = 1; k <= core.DWG1.NLS; ++k) {
        if (!core.DWG1.entities.valid(k)) continue;
        entityrecord& e = core.DWG1.entities[k];
        e.workmark = 0;
        xmin = std::min({xmin, e.x1, e.kind == 1 || isarc(e) ? e.x2 : e.x1});
        xmax = std::max({xmax, e.x1, e.kind == 1 || isarc(e) ? e.x2 : e.x1});
    }
    const float extent = settings.platelength > core.tolerance ? settings.platelength : (xmax > xmin ? xmax - xmin : 0.0f);
    const float band = extent / 100;

    // A process with exactly one layer row takes only that layer, when the drawing uses it.
    std::string onlylayer;
    if (nc.dxflayercount > 0) {
        int16_t rows = 0;
        std::string name;
        for (int16_t r = 1; r <= nc.dxflayercount && r <= dxflayercapacity; ++r) {
            if (cint16(nc.dxflayertable[static_cast<std::size_t>(r)].process) != process) continue;
            ++rows;
            name = nc.dxflayertable[static_cast<std::size_t>(r)].name;
        }
        trimspaces(name);
        name = uppertext(name);
        if (rows == 1) {
            for (int16_t k = 1; k <= core.DWG1.NLS && onlylayer.empty(); ++k)
                if (core.DWG1.entities.valid(k) && uppertext(core.DWG1.entities[k].layer) == name) onlylayer = name;
        }
    }

    int16_t first = 0;
    float firstradius = 0;
    auto qualifies = [&](const entityrecord& e) {
        if (e.path != 0 || !kindpasses(e)) return false;
        if (!onlylayer.empty() && uppertext(e.layer) != onlylayer) return false;
        if (cls == 8) {
            if (nc.dxflayercount > 0 && processclassof(layerprocess(e.layer)) != 8) return false;
            if (first != 0 && std::fabs(radiusof(e) - firstradius) * 2 > drilltolerance()) return false;
        } else if (cls == 9) {
            if (first == 0) {
                if (!isfullcircle(e)) return false;
                if (process == 1 && (2 * radiusof(e) < core.DWG1.thickness || core.DWG1.thickness > 16)) return false;
            } else if (!isfullcircle(e) || std::fabs(radiusof(e) - firstradius) > drilltolerance()) {
                // A round punch makes a whole hole of its own size: only such circles join.
                return false;
            }
        }
        return true;
    };

    // The first entity: the lowest of the leftmost column.
    int16_t best = 0;
    for (int16_t k = 1; k <= core.DWG1.NLS; ++k) {
        if (!core.DWG1.entities.valid(k)) continue;
        const entityrecord& e = core.DWG1.entities[k];
        if (!qualifies(e)) continue;
        if (best == 0) {
            best = k;
            continue;
        }
        const entityrecord& b = core.DWG1.entities[best];
        if (e.x1 < b.x1 - band || (e.x1 < b.x1 + core.tolerance && e.y1 < b.y1)) best = k;
    }
    if (best == 0) return;
    first = best;
    firstradius = radiusof(core.DWG1.entities[first]);
    nc.gatherednothing = 0;
    core.newlayer = core.DWG1.entities[first].layer;
    core.DWG1.paths[path].pathpen = nc.processpen[static_cast<std::size_t>(process)];

    int16_t last = 0;
    int16_t taken = first;
    for (int guard = 0; taken != 0 && guard <= core.DWG1.NLS; ++guard) {
        entityrecord& e = core.DWG1.entities[taken];
        e.path = path;
        e.process = process;
        e.processclass = cls;
        e.prev = last;
        e.next = 0;
        if (last != 0) core.DWG1.entities[last].next = taken;
        last = taken;
        // The nearest free entity next, on the same layer when the last one has a layer.
        int16_t best = 0;
        float bestdistance = std::numeric_limits<float>::max();
        for (int16_t k = 1; k <= core.DWG1.NLS; ++k) {
            if (!core.DWG1.entities.valid(k)) continue;
            const entityrecord& c = core.DWG1.entities[k];
            if (!qualifies(c)) continue;
            if (!e.layer.empty() && uppertext(c.layer) != uppertext(e.layer)) continue;
            const float d = std::hypot(c.x1 - e.x1, c.y1 - e.y1);
            if (d < bestdistance) {
                bestdistance = d;
                best = k;
            }
        }
        // A new path starts where the layer belongs to another process.
        if (best != 0 && splitsbylayerprocess(settings.currentcontrol) && nc.dxflayercount > 0) {
            const int16_t p = layerprocess(core.DWG1.entities[best].layer);
            if (p != 0 && p != process) best = 0;
        }
        taken = best;
    }
}

void preparepointprocess() {
    const int16_t cls = classifyprocess();
    if (!nc.nokerfflag) return;
    const int16_t first = pathchainstart(pth.curpath);
    if (!core.DWG1.entitynumberok(first)) return;
    core.NL = first;
    const entityrecord& e = core.DWG1.entities[first];
    if (cls == 8) {
        // A tapping layer is drilled first with the table's drill, then tapped in a pass of its own.
        if (nc.holekind == 2 && nc.tappingflag == 0) {
            nc.tappingflag = 1;
            nc.holekind = 1;
        }
        nc.tapkind = 0;
        if (isarc(e)) nc.ncwords.drilldiameter = 2 * radiusof(e);
        registerdrill();
    }
    if (isarc(e) && core.DWG1.pathnumberok(pth.curpath)) {
        core.DWG1.paths[pth.curpath].startx = e.xc;
        core.DWG1.paths[pth.curpath].starty = e.yc;
    }
}

void registerdrill() {
    const int16_t limit = static_cast<int16_t>(hastwentytools(settings.currentcontrol) ? 20 : 9);
    if (nc.drilltoolcount >= limit) {
        // A full list: a hole of a size already loaded keeps its tool; any other takes the last.
        const int16_t k = nc.tappingflag == 2 ? 0 : loadedtool();
        if (k == 0) {
            nc.currentdrilltool = nc.drilltoolcount;
            nc.ncwords.tool = nc.drilltoolcount;
            ui().messagebox(msg(26, 1, "Maximum of ") + strsingle(static_cast<float>(limit)) + msg(25, 25, " drills"), MB_OK);
        }
        return;
    }
    const int16_t before = nc.drilltoolcount;
    finddrilltool();
    const int16_t perstation = settings.processslots == 0 ? 9 : settings.processslots;
    // The station is full when a tool is added beyond it: the machine stops once for a reload.
    if (nc.drilltoolcount > before && nc.drilltoolcount >= 2 && perstation > 0 && (nc.drilltoolcount - 1) % perstation == 0) {
        nc.drillreload = 1;
        core.qntext = msg(25, 26, "Drill station full with ") + strsingle(static_cast<float>(nc.drilltoolcount - 1)) + msg(25, 27, " already loaded");
        ncnotice(7);
        writencfunction("MACHINE OFF");
    }
}

void finddrilltool() {
    if (!core.DWG1.entitynumberok(core.NL)) return;
    const entityrecord& e = core.DWG1.entities[core.NL];
    const float diameter = 2 * radiusof(e);
    // Tapping always takes a tool of its own.
    if (nc.tappingflag != 2) {
        if (const int16_t k = loadedtool(); k != 0) {
            nc.currentdrilltool = k;
            nc.ncwords.tool = k;
            return;
        }
    }
    if (nc.drilltoolcount >= drilltoolcapacity) return;
    drilltoolrow& row = nc.drilltools[static_cast<std::size_t>(++nc.drilltoolcount)];
    row = drilltoolrow{};
    row.diameter = diameter;
    row.kind = nc.tapkind;
    if (traitsof(settings.currentcontrol).drill == drillform::kinetic && nc.tappingflag == 2) {
        const int16_t keptprocess = nc.currentprocess, keptkind = nc.holekind;
        core.strreg = e.layer;
        if (nc.dxflayercount > 0) loaddxflayerprocs();
        nc.currentprocess = keptprocess;
        nc.holekind = keptkind;
        cfg.holediameter = diameter;
        findtap();
        core.statusflag = 0;
        if (cfg.tapfound) {
            row.tooltext = cfg.foundtap.taptext;
            if (cfg.foundtap.drillsize > core.tolerance) row.diameter = cfg.foundtap.drillsize;
        }
    }
    nc.currentdrilltool = nc.drilltoolcount;
    nc.ncwords.tool = nc.drilltoolcount;
}

void repeatfortapping() {
    nc.tapkind = 1;
    const int16_t first = pathchainstart(pth.curpath) != 0 ? pathchainstart(pth.curpath) : (pathentitylist(pth.curpath).empty() ? 0 : pathentitylist(pth.curpath).front());
    core.NL = first;
    nc.tappingflag = 2;
    registerdrill();
    const int16_t keptlink = nc.linkedpath;
    nc.linkedpath = pth.curpath;
    reopenlinkedpath();
    nc.linkedpath = keptlink;
    nc.holekind = 2;
    const std::string name = processexists(nc.currentprocess) ? nc.processname[static_cast<std::size_t>(nc.currentprocess)] : std::string();
    if (switchesfortapping(settings.currentcontrol)) {
        writencfunction(name + " STOP");
        writencfunction(name + " START");
    }
    const int16_t start = pathchainstart(pth.curpath);
    if (core.DWG1.entitynumberok(start) && isarc(core.DWG1.entities[start]) && core.DWG1.pathnumberok(pth.curpath)) {
        core.DWG1.paths[pth.curpath].startx = core.DWG1.entities[start].xc;
        core.DWG1.paths[pth.curpath].starty = core.DWG1.entities[start].yc;
    }
    // The program's start is kept; the tapping pass rapids to its first hole again.
    nc.startpointset = 2;
    outputnextpath();
    nc.tapkind = 0;
}

void outputpointentity() {
    if (!core.DWG1.entitynumberok(core.NL)) return;
    const int16_t n = core.NL;
    entityrecord& e = core.DWG1.entities[n];
    pth.curpath = pointprocesspathof(e);
    if (core.DWG1.pathnumberok(pth.curpath)) nc.currentprocess = core.DWG1.paths[pth.curpath].process;
    const int16_t cls = classifyprocess();
    if (!nc.startpointset && !islaserfile(settings.currentcontrol)) firstmove();
    core.NL = n;
    if (e.kind == 3) {
        nc.ncwords.textangle = e.xc;
        nc.ncwords.textsize = e.yc;
    }
    if (cls == 8 && isarc(e)) nc.ncwords.drilldiameter = 2 * radiusof(e);
    rapidtostart();
    core.NL = n;
    // A drill without a centre has had its message: nothing is worked there.
    if (!(nc.pointprocessflag && !isarc(e))) {
        pathprocesson();
        pathprocessoff();
    }
    e.workmark = 1;
    if (isarc(e) && nc.nokerfflag) core.penpos = workposition(e);
}

void outputpointchain(int16_t start) {
    const int16_t cls = classifyprocess();
    if (!core.DWG1.entitynumberok(start)) return;
    entityrecord& first = core.DWG1.entities[start];
    core.NL = start;
    if (first.kind == 3) {
        nc.ncwords.textangle = first.xc;
        nc.ncwords.textsize = first.yc;
    }
    if (!(ispointclass(cls) && !isarc(first))) {
        pathprocesson();
        pathprocessoff();
    }
    first.workmark = 1;
    vector2 worked = workposition(first);
    int16_t current = start;
    for (int steps = 0; steps <= core.DWG1.NLS; ++steps) {
        const int16_t next = core.DWG1.entities[current].next;
        if (!core.DWG1.entitynumberok(next) || core.DWG1.entities[next].workmark || next == start) break;
        entityrecord& e = core.DWG1.entities[next];
        current = next;
        // The second half of a circle drawn as two arcs is the same hole.
        if (ispointclass(cls) && isarc(e) && std::hypot(e.xc - worked.x, e.yc - worked.y) < core.gaptolerance) {
            e.workmark = 1;
            continue;
        }
        core.NL = next;
        if (cls == 8 && isarc(e) && nc.tappingflag != 2) {
            nc.ncwords.drilldiameter = 2 * radiusof(e);
            registerdrill();
        }
        core.NL = next;
        outputpointentity();
        worked = workposition(e);
        if (core.statusflag) return;
    }
}

void outputbyxorder() {
    nc.clampflag = 0;
    // The heads' offsets move the drawing while it is written; the exact coordinates come back after.
    struct keptx {
        float x1, x2, xc;
    };
    std::vector<keptx> kept(static_cast<std::size_t>(std::max<int16_t>(core.DWG1.NLS, 0)) + 1);
    for (int16_t k = 1; k <= core.DWG1.NLS; ++k) {
        if (!core.DWG1.entities.valid(k)) continue;
        entityrecord& e = core.DWG1.entities[k];
        kept[static_cast<std::size_t>(k)] = {e.x1, e.x2, e.xc};
        e.workmark = 0;
        const int16_t p = pointprocesspathof(e);
        if (!core.DWG1.pathnumberok(p) || !processexists(core.DWG1.paths[p].process)) continue;
        const float offset = nc.processdialectvalue[static_cast<std::size_t>(core.DWG1.paths[p].process)];
        e.x1 += offset;
        e.x2 += offset;
        e.xc += offset;
    }
    auto nokerfpath = [](int16_t p) {
        const int16_t c = processclassof(core.DWG1.paths[p].process);
        return c == 0 || c == 6 || ispointclass(c);
    };
    std::vector<char> seen(static_cast<std::size_t>(std::max<int16_t>(core.DWG1.pathcount, 0)) + 1);
    for (int guard = 0; guard <= core.DWG1.NLS && core.statusflag == 0; ++guard) {
        // The leftmost cutting path, by the leftmost end of its first entity.
        std::fill(seen.begin(), seen.end(), 0);
        int16_t bestpath = 0;
        float bestx = 0;
        for (int16_t k = 1; k <= core.DWG1.NLS; ++k) {
            if (!core.DWG1.entities.valid(k) || core.DWG1.entities[k].workmark) continue;
            const int16_t p = pointprocesspathof(core.DWG1.entities[k]);
            if (!core.DWG1.pathnumberok(p) || seen[static_cast<std::size_t>(p)] || !processexists(core.DWG1.paths[p].process) || nokerfpath(p)) continue;
            seen[static_cast<std::size_t>(p)] = 1;
            const int16_t f = pathchainstart(p);
            if (!core.DWG1.entitynumberok(f)) continue;
            const float x = std::min(core.DWG1.entities[f].x1, core.DWG1.entities[f].x2);
            if (bestpath == 0 || x < bestx - core.tolerance) {
                bestpath = p;
                bestx = x;
            }
        }
        float reach = 0;
        if (bestpath != 0) {
            int16_t lowest = 0;
            for (int16_t k : pathentitylist(bestpath))
                if (!core.DWG1.entities[k].workmark) {
                    lowest = k;
                    break;
                }
            reach = -std::numeric_limits<float>::max();
            for (int steps = 0, k = lowest; core.DWG1.entitynumberok(static_cast<int16_t>(k)) && steps <= core.DWG1.NLS; ++steps) {
                const entityrecord& e = core.DWG1.entities[k];
                reach = std::max(reach, isarc(e) ? e.xc + radiusof(e) : std::max(e.x1, e.x2));
                k = e.next;
                if (k == lowest) break;
            }
        }
        // A point (or a hole of a point process) goes first when it lies left of the path's reach.
        int16_t point = 0;
        float pointx = 0;
        for (int16_t k = 1; k <= core.DWG1.NLS; ++k) {
            if (!core.DWG1.entities.valid(k) || core.DWG1.entities[k].workmark) continue;
            const entityrecord& e = core.DWG1.entities[k];
            const int16_t p = pointprocesspathof(e);
            if (!core.DWG1.pathnumberok(p) || !processexists(core.DWG1.paths[p].process) || !nokerfpath(p)) continue;
            if (e.kind != 0 && !isarc(e) && e.kind != 3) continue;
            const float x = workposition(e).x;
            if (bestpath != 0 && !(x < reach - core.tolerance)) continue;
            if (point == 0 || x < pointx - core.tolerance) {
                point = k;
                pointx = x;
            }
        }
        if (point != 0) {
            core.NL = point;
            outputpointentity();
            continue;
        }
        if (bestpath == 0) break;
        pth.curpath = bestpath;
        nc.currentprocess = core.DWG1.paths[bestpath].process;
        nc.keepprocess = 0;
        auto undone = [bestpath] {
            int n = 0;
            for (int16_t k : pathentitylist(bestpath)) n += core.DWG1.entities[k].workmark == 0;
            return n;
        };
        const int before = undone();
        outputnextpath();
        // A path that wrote nothing must not be chosen again.
        if (undone() == before)
            for (int16_t k : pathentitylist(bestpath)) core.DWG1.entities[k].workmark = 1;
        nc.lastprocess = nc.currentprocess;
    }
    for (int16_t k = 1; k <= core.DWG1.NLS; ++k) {
        if (!core.DWG1.entities.valid(k)) continue;
        entityrecord& e = core.DWG1.entities[k];
        const keptx& x = kept[static_cast<std::size_t>(k)];
        e.x1 = x.x1;
        e.x2 = x.x2;
        e.xc = x.xc;
        e.workmark = 0;
    }
}

}  // namespace cnc
