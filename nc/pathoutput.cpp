// Output of one path: its chains one after another, each from its first entity not yet done,
// with the rapid, the process switching and every entity's move.
#include <algorithm>
#include <cmath>

#include "bevel/bevel.h"
#include "config/config.h"
#include "config/controltraits.h"
#include "core/core.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "paths/commonlinecut.h"
#include "paths/paths.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "bevel/bevelstate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

const std::vector<int16_t> nomembers;

void pathoutputfunction(const std::string& name) {
    nc.ncfunction = name;
    ncoutputstep(2);
}

int16_t pathoutputpathof(const entityrecord& e) { return static_cast<int16_t>(std::abs(e.path)); }

bool pointortext(int16_t c) { return c == 0 || c == 6 || ispointclass(c); }

float jointol() { return settings.joindistance > core.tolerance ? settings.joindistance : core.gaptolerance; }

// Sets the move registers for entity e from the NC position: the target is the entity's end,
// so the rounding of earlier moves never adds up.
void setmove(const entityrecord& e) {
    core.preg = {e.x2 - nc.ncposition.x, e.y2 - nc.ncposition.y};
    if (std::abs(e.kind) == 2) {
        core.ic = static_cast<int16_t>(e.kind > 0 ? 1 : -1);
        nc.movekind = 5;
        nc.motionnumber = static_cast<int16_t>(e.kind > 0 ? 3 : 2);
        // A small gap was absorbed: the arc is recentred so that it runs from where the
        // program stands to its end, and stays on one circle.
        vector2 centre{e.xc, e.yc};
        const float gap = std::hypot(nc.ncposition.x - e.x1, nc.ncposition.y - e.y1);
        if (gap > core.tolerance) {
            const double mx = (nc.ncposition.x + e.x2) / 2.0, my = (nc.ncposition.y + e.y2) / 2.0;
            const double dx = e.x2 - nc.ncposition.x, dy = e.y2 - nc.ncposition.y;
            const double len = std::hypot(dx, dy);
            if (len > core.tolerance) {
                const double nx = -dy / len, ny = dx / len;
                const double s = (e.xc - mx) * nx + (e.yc - my) * ny;
                centre = {static_cast<float>(mx + s * nx), static_cast<float>(my + s * ny)};
            }
        }
        core.qreg = {centre.x - nc.ncposition.x, centre.y - nc.ncposition.y};
    } else {
        nc.movekind = 2;
        nc.motionnumber = 1;
        core.qreg = {};
    }
}

int marker(const entityrecord& e) { return static_cast<int>(std::lround(e.role)); }

// Moves the start of entity e a distance d along it, so that a cut does not begin on an edge a
// neighbour has cut; an entity shorter than 1.01 d keeps its start.
void movestartalong(entityrecord& e, float d) {
    if (!(d > core.tolerance)) return;
    if (std::abs(e.kind) == 1) {
        const double dx = static_cast<double>(e.x2) - e.x1, dy = static_cast<double>(e.y2) - e.y1, l = std::hypot(dx, dy);
        if (l < 1.01 * d) return;
        e.x1 = static_cast<float>(e.x1 + dx / l * d);
        e.y1 = static_cast<float>(e.y1 + dy / l * d);
    } else if (std::abs(e.kind) == 2) {
        const double r = std::hypot(static_cast<double>(e.x1) - e.xc, static_cast<double>(e.y1) - e.yc);
        if (r < core.tolerance) return;
        const double tau = 2 * 3.14159265358979323846, dir = e.kind > 0 ? 1.0 : -1.0;
        const double a1 = std::atan2(static_cast<double>(e.y1) - e.yc, static_cast<double>(e.x1) - e.xc);
        const double a2 = std::atan2(static_cast<double>(e.y2) - e.yc, static_cast<double>(e.x2) - e.xc);
        double sweep = std::fmod(dir * (a2 - a1) + 2 * tau, tau);
        if (sweep < 1e-9) sweep = tau;  // start on end: a full circle
        if (r * sweep < 1.01 * d) return;
        const double a = a1 + dir * d / r;
        e.x1 = static_cast<float>(e.xc + r * std::cos(a));
        e.y1 = static_cast<float>(e.yc + r * std::sin(a));
    }
}

// The path has an entity sharing its edge with a neighbour.
bool pathhaspartner(int16_t path) {
    for (int16_t i = 1; i <= core.DWG1.NLS; ++i)
        if (core.DWG1.entities.valid(i) && pathoutputpathof(core.DWG1.entities[i]) == path && core.DWG1.entities[i].commonpartner > 0) return true;
    return false;
}

// The start of e lies at an end of a shared entity of the same path.
bool startsatsharededge(const entityrecord& e, int16_t path) {
    for (int16_t i = 1; i <= core.DWG1.NLS; ++i) {
        if (!core.DWG1.entities.valid(i)) continue;
        const entityrecord& s = core.DWG1.entities[i];
        if (&s == &e || pathoutputpathof(s) != path || s.commonpartner == 0) continue;
        if (std::hypot(e.x1 - s.x1, e.y1 - s.y1) < core.gaptolerance || std::hypot(e.x1 - s.x2, e.y1 - s.y2) < core.gaptolerance) return true;
    }
    return false;
}

// The rotation is measured from 0 again unless B is the tilt axis.
void restartrotation() {
    if (nc.beveltiltword != "B") nc.lastbevelrotation = 0;
}

// Hole class the path asks for: 3 small hole, 2 large hole, 1 outside.
int16_t holeclassofpath() {
    const int16_t p = nc.linkedpath ? nc.linkedpath : pth.curpath;
    const int16_t kind = core.DWG1.pathnumberok(p) ? core.DWG1.paths[p].pathkind : 0;
    if (kind == 1 && pth.smallholesize > 0) return 3;
    return kind == 3 ? 2 : 1;
}

// Tilt and rotation of the head before the move of entity e (NL).
void bevelbeforemove(const entityrecord& e) {
    const int16_t current = core.NL;
    const int m = marker(e);
    const float starttilt = e.bevelhead[0], endtilt = e.bevelhead[1];
    // Head turned to the next entity before it tilts.
    auto turntonext = [&] {
        if (core.DWG1.entitynumberok(e.next)) {
            restartrotation();
            nc.currentbevelrotation = entityrotation(e.next, nc.lastbevelrotation);
            pathoutputfunction("BEVEL ROTATE");
        }
        core.NL = current;
        pathoutputfunction("BEVEL TILT");
    };
    if (nc.oxybevel && e.weldjoint.ImpOpt >= 1 && !nc.bevelactive) {
        nc.bevelactive = 1;
        writebevelsetup();
    } else if (std::fabs(starttilt - nc.lastbeveltilt) > 0.01f) {
        if (m == 3 && std::fabs(starttilt) > core.tolerance && core.DWG1.entitynumberok(e.next)) {
            turntonext();
        } else {
            if (std::fabs(starttilt) > core.tolerance) {
                nc.currentbevelrotation = entityrotation(current, nc.lastbevelrotation);
                restartrotation();
                pathoutputfunction("BEVEL ROTATE");
            }
            nc.beveltilt = starttilt;
            pathoutputfunction("BEVEL TILT");
        }
    } else if (std::fabs(nc.lastbeveltilt) >= core.tolerance || std::fabs(endtilt - nc.lastbeveltilt) <= 0.01f || (m != 6 && m != 3)) {
        if (std::fabs(nc.lastbeveltilt) > core.tolerance && std::fabs(endtilt) < core.tolerance) {
            nc.beveltilt = 0;
            if (changesattiltend(settings.currentcontrol) && m != 4) {
                pathoutputfunction("BEVEL CHANGE");
                updatefeed2();
            }
        }
    } else {
        turntonext();
    }
    core.NL = current;
}

// Ramps of a bevel chain, after the move of entity e (NL).
void rampsaftermove(const entityrecord& e, bool bevelcommands) {
    const int16_t current = core.NL;
    const int16_t t = settings.currentcontrol;
    const int m = marker(e);
    const bool hasnext = core.DWG1.entitynumberok(e.next);
    const int nextm = hasnext ? marker(core.DWG1.entities[e.next]) : -1;
    if (m == 3) {
        if (nc.bevelauto != 0) {
            if (writesbevelfixed(t)) {
                pathoutputfunction("BEVEL FIXED");
                if (nc.bevelauto == 1) nc.bevelauto = 2;
            }
        } else if (hasnext && hasbeveltilt(e.next)) {
            core.NL = current;
            pathoutputfunction("BEVEL AUTO ON");
            nc.bevelauto = 1;
        }
    } else if (m == 4) {
        if (!hasnext) {
            if (nc.beveltilt != 0) {
                nc.beveltilt = 0;
                pathoutputfunction("BEVEL TILT");
            }
        } else if (nextm == 3) {
            pathoutputfunction("ALIGN NEXT");
        } else if (nextm == 5) {
            const int16_t after = core.DWG1.entities[e.next].next;
            if (core.DWG1.entitynumberok(after) && marker(core.DWG1.entities[after]) == 3) pathoutputfunction("ALIGN NEXT");
        } else if (nc.bevelauto > 0 && !keepsautoatramp(t)) {
            if (nc.bevelactive) {
                nc.beveltilt = 0;
                pathoutputfunction("BEVEL OFF");
                nc.bevelactive = 0;
            }
            pathoutputfunction("BEVEL AUTO OFF");
            nc.bevelauto = 0;
        }
    }
    core.NL = current;
    // The automatic bevel commands held back until after the move.
    if (bevelcommands && settings.weldprepmode != 2 && hasbevelcommands(t) && postponesbevelauto()) {
        core.tempentity = e;
        bevelautoon();
    }
    core.NL = current;
}

// A straight cutting move by `preg`.
void cutline() {
    nc.movekind = 2;
    nc.motionword = "G";
    nc.motionnumber = 1;
    nc.moveprocess = nc.currentprocess;
    setcuttingflag(true);
    buildnc(3);
}

constexpr double pathoutputhalfturn = 3.14159265358979323846;
constexpr float onedegree = static_cast<float>(pathoutputhalfturn / 180);

float normalised(double a) {
    a = std::fmod(a, 2 * pathoutputhalfturn);
    if (a < 0) a += 2 * pathoutputhalfturn;
    return static_cast<float>(a);
}

// Direction of travel of an entity at its start or at its end.
double direction(const entityrecord& e, bool atend) {
    if (std::abs(e.kind) != 2) return std::atan2(e.y2 - e.y1, e.x2 - e.x1);
    const double radial = atend ? std::atan2(e.y2 - e.yc, e.x2 - e.xc) : std::atan2(e.y1 - e.yc, e.x1 - e.xc);
    return radial + (e.kind > 0 ? pathoutputhalfturn / 2 : -pathoutputhalfturn / 2);
}

// The router keeps an entity's spindle speed and depth in the values an NC program read back.
float routerspeed(const entityrecord& e) { return e.ncreadvalues[0]; }
float routerdepth(const entityrecord& e) { return e.ncreadvalues[1]; }

// Feed of the entity before its move: the router's own feed and speed, an own feed with a
// percentage for this entity only, or the speed percentage of control type 43.
void entityfeed(const entityrecord& e) {
    const int16_t t = settings.currentcontrol;
    if (isrouter(t)) {
        nc.spindlespeed = routerspeed(e);
        if (nc.spindlespeed > core.tolerance) nc.sregister = static_cast<int16_t>(std::lround(std::min(nc.spindlespeed, 32767.0f)));
        // An own feed of 0 means the path's feed.
        if (e.feedrate > core.tolerance) nc.feedrate = e.feedrate;
        if (routerdepth(e) == 0) nc.ncheight = nc.cutheight;
        return;
    }
    if (e.feedrate > core.tolerance && e.percent > core.tolerance) {
        if (!nc.feedoverride) nc.savedfeed = nc.feedrate;
        nc.feedrate = e.feedrate * e.percent / 100;
        if (std::fabs(nc.feedrate - nc.lastfeed) > 1) writefeedblock();
        nc.feedoverride = 1;
    } else if (nc.feedoverride) {
        nc.feedrate = nc.savedfeed;
        if (std::fabs(nc.feedrate - nc.lastfeed) > 1) writefeedblock();
        nc.feedoverride = 0;
    } else if (writesfeedpercent(t)) {
        // An unset percentage is full speed.
        nc.feedpercent = e.percent < core.tolerance ? 100 : e.percent;
        const int16_t keptkind = nc.movekind;
        if (nc.feedpercent >= 100) {
            if (nc.percentflag) {
                nc.feedfactor = 100;
                writefeedblock();
                nc.percentflag = 0;
                // Back at full speed: the next reduced entity must be written again.
                nc.percentwritten = 100;
            }
        } else if (std::fabs(nc.feedpercent - nc.percentwritten) > core.tolerance) {
            nc.feedfactor = nc.feedpercent;
            writefeedblock();
            nc.percentflag = 1;
            nc.percentwritten = nc.feedpercent;
        }
        nc.movekind = keptkind;
    }
}

// The head's rotation lined up with the entity the cut turns to (modes 2 and 3) or comes from
// (mode 4), for a fixed-bevel process on the dialects with bevel loops.
void alignrotation(const entityrecord& e) {
    if (settings.weldprepmode == 2 || settings.weldprepmode == 3) {
        int16_t look = 0;
        if (nc.alignnext && core.DWG1.entitynumberok(e.next)) {
            look = e.next;
            const int16_t after = core.DWG1.entities[look].next;
            if (marker(core.DWG1.entities[look]) == 3 && core.DWG1.entitynumberok(after)) look = after;
        } else {
            const int m = marker(e);
            if (m == 6 || m == 7) {
                nc.beveltilt = e.bevelhead[1];
                nc.currentbevelrotation = std::fabs(nc.beveltilt) < onedegree ? 0.0f : e.bevelhead[3];
                return;
            }
            if (m == 3 || (m == 4 && nc.beveltilt < -core.tolerance)) return;
            look = core.NL;
            nc.beveltilt = e.bevelhead[1];
        }
        const entityrecord& l = core.DWG1.entities[look];
        if (std::fabs(l.bevelhead[0]) > onedegree || std::fabs(l.bevelhead[1]) > onedegree) nc.currentbevelrotation = entityrotation(look, nc.lastbevelrotation);
        nc.alignnext = 0;
    } else if (settings.weldprepmode == 4) {
        double dir = direction(e, false);
        if (nc.alignlast && core.DWG1.entitynumberok(e.prev)) {
            int16_t look = e.prev;
            const int16_t before = core.DWG1.entities[look].prev;
            if (marker(core.DWG1.entities[look]) == 4 && core.DWG1.entitynumberok(before)) look = before;
            dir = direction(core.DWG1.entities[look], true) + pathoutputhalfturn;
        }
        nc.currentbevelrotation = normalised(dir + pathoutputhalfturn / 2);
        nc.alignlast = 0;
    }
}

bool cutting() {
    const int16_t kept = core.answerflag;
    iscutprocess(nc.currentprocess);
    const bool cuts = core.answerflag == 1;
    core.answerflag = kept;
    return cuts;
}

// Height control of a bevel chain's profile entity on the dialects that switch it.
bool heightstep(const entityrecord& e) {
    return settings.weldprepmode > 0 && bevel.bevelmode == 1 && marker(e) == 0 && switchesbevelheight(settings.currentcontrol) && cutting();
}

// The router's Z for an entity cut deeper than the head stands: down to its depth within the
// plate, or lifted clear when the depth lies beyond it.
void routerheight(const entityrecord& e) {
    const float depth = routerdepth(e);
    if (!(depth > nc.ncheight)) return;
    if (depth <= core.DWG1.thickness - core.tolerance) {
        nc.ncheight = depth < core.tolerance ? nc.cutheight : depth;
        if (std::fabs(nc.ncheight - nc.heightwritten) > core.tolerance) {
            pathoutputfunction("CHANGE HEIGHT");
            nc.heightwritten = nc.ncheight;
        }
    } else {
        pathoutputfunction("RETRACT");
    }
}

// Ends of the ramps of a bevel chain, after the move of entity e; `chainmode` is the bevel
// mode the chain started with.
void afterramp(const entityrecord& e, int16_t chainmode) {
    const int m = marker(e);
    const bool hasnext = e.next >= 1 && e.next < core.DWG1.NLS + 1 && core.DWG1.entities.valid(e.next);
    if (m == 4) {
        pathoutputfunction("AFTER RAMP OUT");
        if (nc.oxybevel) {
            bool off = !hasnext;
            if (hasnext && marker(core.DWG1.entities[e.next]) == 5) {
                const int16_t after = core.DWG1.entities[e.next].next;
                off = core.DWG1.entitynumberok(after) && core.DWG1.entities[after].weldjoint.ImpOpt == 0;
            }
            if (off) burnersoff();
        }
    } else if (m == 3) {
        if (hasbevelcorner(settings.currentcontrol)) settings.weldprepmode = chainmode;
        if (!hasnext || e.next >= core.DWG1.NLS || marker(core.DWG1.entities[e.next]) != 3) {
            pathoutputfunction("AFTER RAMP IN");
            settings.weldprepmode = chainmode;
        }
    }
}

}  // namespace

void buildpathlists() {
    const int16_t paths = std::max<int16_t>(core.DWG1.pathcount, 0);
    nc.pathentities.assign(static_cast<std::size_t>(paths) + 1, {});
    for (int16_t e = 1; e <= core.DWG1.NLS; ++e) {
        if (!core.DWG1.entities.valid(e)) continue;
        const int16_t p = pathoutputpathof(core.DWG1.entities[e]);
        if (p >= 1 && p <= paths) nc.pathentities[static_cast<std::size_t>(p)].push_back(e);
    }
}

const std::vector<int16_t>& pathentitylist(int16_t path) {
    if (path < 1 || static_cast<std::size_t>(path) >= nc.pathentities.size()) return nomembers;
    return nc.pathentities[static_cast<std::size_t>(path)];
}

int16_t pathchainstart(int16_t path) {
    int16_t found = 0;
    for (int16_t e : pathentitylist(path)) {
        if (core.DWG1.entitynumberok(e) && core.DWG1.entities[e].workmark == 0 && pathoutputpathof(core.DWG1.entities[e]) == path) {
            found = e;
            break;
        }
    }
    if (found == 0) return 0;
    // Back along the previous links while they stay in the path and undone; a closed ring
    // keeps the lowest-numbered entity as its start.
    int16_t current = found;
    for (int steps = 0; steps <= core.DWG1.NLS; ++steps) {
        const int16_t back = core.DWG1.entities[current].prev;
        if (back == found) return found;
        if (!core.DWG1.entitynumberok(back) || back == current) return current;
        const entityrecord& b = core.DWG1.entities[back];
        if (pathoutputpathof(b) != path || b.workmark != 0) return current;
        current = back;
    }
    return found;
}

void resetncstate() {
    nc.bevelstarted = 0;
    nc.bevelauto = 0;
    nc.bevelactive = 0;
    nc.rotateon = 0;
    nc.heightcontrol = 0;
    nc.beveltilt = 0;
    nc.currentbevelrotation = 0;
    nc.lastbeveltilt = 0;
    nc.lastbevelrotation = 0;
}

void firstcutprocess() {
    for (int16_t p = 1; p <= nc.processcount; ++p) {
        if (nc.processclass[static_cast<std::size_t>(p)] != 2) continue;
        nc.currentprocess = p;
        if (core.DWG1.pathnumberok(pth.curpath)) core.DWG1.paths[pth.curpath].process = p;
        return;
    }
}

void pickbevelprocess() {
    auto bevelclass = [](int16_t p) {
        const int16_t c = processclassof(p);
        return c == 3 || c == 5;
    };
    const int16_t chosen = std::min<int16_t>(pth.selectedcount, static_cast<int16_t>(selectedcapacity));
    for (int16_t i = 1; i <= chosen; ++i) {
        const int16_t p = pth.selectedprocesses[static_cast<std::size_t>(i)];
        if (bevelclass(p)) {
            nc.currentprocess = p;
            break;
        }
    }
    if (chosen <= 0 || nc.currentprocess == 0) {
        for (int16_t p = 1; p <= nc.processcount && p <= processtablesize; ++p)
            if (bevelclass(p)) {
                nc.currentprocess = p;
                break;
            }
    }
    nc.oxybevel = processclassof(nc.currentprocess) == 5 ? 1 : 0;
}

void choosebevelprocess() {
    // The chain's tilt only chooses the process; the head state is left as it was.
    const float keptilt = nc.beveltilt;
    const int16_t keptmode = bevel.bevelmode;
    const int16_t start = pathchainstart(pth.curpath);
    float tilt = 0;
    for (int guard = 0, e = start; core.DWG1.entitynumberok(static_cast<int16_t>(e)) && guard <= core.DWG1.NLS; ++guard) {
        const entityrecord& r = core.DWG1.entities[e];
        tilt = r.bevelhead[1];
        if (std::fabs(tilt) >= core.tolerance) break;
        e = r.next;
        if (e == start) break;
    }
    const int16_t cls = processclassof(nc.currentprocess);
    if (std::fabs(tilt) >= core.tolerance) {
        if (cls == 2) {
            pickbevelprocess();
            if (core.DWG1.pathnumberok(pth.curpath)) core.DWG1.paths[pth.curpath].process = nc.currentprocess;
        }
    } else if (cls != 2 && !nc.oxybevel) {
        firstcutprocess();
    }
    nc.beveltilt = keptilt;
    bevel.bevelmode = keptmode;
}

void askthickness() {
    core.statusflag = 0;
    if (core.DWG1.thickness >= core.tolerance) return;
    core.realreg = 0;
    core.qntext = msg(7, 22, "Thickness");
    qn(11);
    if (core.cancelflag || core.realreg < core.tolerance) {
        core.statusflag = 1;
        return;
    }
    core.DWG1.thickness = static_cast<float>(core.realreg);
    core.jobthickness = core.DWG1.thickness;
}

void writeprepierce() {
    pathoutputfunction("PREPIERCE");
    if (!nc.startpointset) {
        nc.programstart = nc.ncposition;
        nc.startpointset = 1;
    }
}

void writefilmcut() { pathoutputfunction("FILM CUT"); }

void burnersoff() {
    if (!processexists(nc.currentprocess)) {
        nc.bevelactive = 0;
        return;
    }
    int16_t& state = nc.processison[static_cast<std::size_t>(nc.currentprocess)];
    if (state & 2) {
        pathoutputfunction("LEFT BURNER OFF");
        state = static_cast<int16_t>(state & ~2);
    }
    if (state & 4) {
        pathoutputfunction("RIGHT BURNER OFF");
        state = static_cast<int16_t>(state & ~4);
    }
    nc.bevelactive = 0;
}

void writeheightoff() {
    if (nc.heightcontrol != 1) return;
    pathoutputfunction("HEIGHT OFF");
    nc.heightcontrol = 0;
}

void writeheighton() {
    if (nc.heightcontrol != 0) return;
    pathoutputfunction("HEIGHT ON");
    nc.heightcontrol = 1;
}

void writeessiaux41() {
    if (!writesessiaux(settings.currentcontrol)) return;
    const int16_t keptkind = nc.movekind, keptcode = nc.codenumber;
    nc.movekind = 0;
    nc.codenumber = 41;
    buildnc(3);
    nc.movekind = keptkind;
    nc.codenumber = keptcode;
}

void outputnextpath() {
    if (!core.DWG1.pathnumberok(pth.curpath)) return;
    pathrecord& path = core.DWG1.paths[pth.curpath];
    if (path.torchcount < 0) return;
    const int16_t torches = path.torchcount == 0 ? 1 : path.torchcount;
    const bool change = (path.torchcount > 0 && (path.torchcount != nc.lasttorchcount ||
                                                  std::fabs(path.torchspacing - nc.lasttorchspacing) >= jointol())) ||
                        (path.torchcount == 0 && nc.lasttorchcount > 0 && nc.lasttorchcount != 1);
    if (change) {
        if (nc.ncoutputactive) pathoutputfunction("RAPID ON");
        const bool top = settings.neststartcorner == 0 || settings.neststartcorner == 3;
        core.preg = {0 - nc.ncposition.x, (top ? settings.platewidth : 0) - nc.ncposition.y};
        if (std::hypot(core.preg.x, core.preg.y) > core.tolerance) emitrapid();
        if (nc.ncoutputactive) pathoutputfunction("RAPID OFF");
        nc.lasttorchcount = torches;
        nc.lasttorchspacing = path.torchspacing;
        pathoutputfunction("TORCH SPACING");
    }
    nc.currentprocess = path.process;
    if (hasbevelauto(settings.currentcontrol)) choosebevelprocess();
    if (path.pathfeed > core.tolerance) nc.feedrate = path.pathfeed;
    findfeedrow();
    nc.firstchain = 1;
    nc.keepprocess = 0;
    if (processclassof(nc.currentprocess) == 7) {
        cutbevelpasses();
        return;
    }
    if (bevel.bevelmode && !(settings.weldprepmode > 0)) {
        if (processclassof(nc.currentprocess) == 2 && haslayerbevels(settings.currentcontrol) && nc.dxflayercount > 0 && settings.weldprepmode == 0) setlayerbevels();
        nc.lastbeveltilt = 0;
        nc.lastbevelrotation = 0;
    }
    outputpath();
    if (core.statusflag == 0) nc.lastprocessout = nc.currentprocess;
}

void closepathgap() {
    const int16_t cls = processclassof(nc.currentprocess);
    if (pointortext(cls)) {
        rapidtostart();
        return;
    }
    const float limit = settings.ncunitsper > 0 ? 2.0f / static_cast<float>(settings.ncunitsper) * settings.ncfactor : 0.2f * settings.ncfactor;
    if (!core.nestmode && nc.gaplength > jointol()) {
        core.qntext = msg(25, 33, "Break in path of ") + strsingle(nc.gaplength / (settings.ncfactor > 0 ? settings.ncfactor : 1.0f));
        ncnotice(5);
    }
    const entityrecord& e = core.DWG1.entities[core.NL];
    if (nc.gaplength > limit) {
        const int16_t side = core.DWG1.pathnumberok(pth.curpath) ? core.DWG1.paths[pth.curpath].kerfside : 0;
        if (!keepsprocessovergaps(settings.currentcontrol)) pathprocessoff();
        if (side != 0 && nc.kerfstate != 0) {
            nc.requestedkerf = 0;
            pathoutputfunction("KERF OFF");
        }
        const int16_t keptcut = nc.cutshortstate;
        nc.cutshortstate = 0;
        rapidtostart();
        nc.cutshortstate = keptcut;
        // A control that keeps its process over a gap still has it put out by the rapid's
        // "RAPID ON": the rest of the path is pierced again, never travelled with it off.
        const bool outbyrapid = processexists(nc.currentprocess) && (nc.processison[static_cast<std::size_t>(nc.currentprocess)] & 1) == 0;
        if (!keepsprocessovergaps(settings.currentcontrol) || outbyrapid) pathprocesson();
        nc.requestedkerf = static_cast<int16_t>(side < 0 ? -1 : (side > 0 ? 1 : 0));
    } else if (std::abs(e.kind) == 2 && nc.gaplength > 0.1f) {
        core.qntext = msg(25, 34, "Straight line added");
        ncnotice(5);
        core.preg = {e.x1 - nc.ncposition.x, e.y1 - nc.ncposition.y};
        cutline();
    }
}

void outputbevel() {
    core.statusflag = 0;
    if (!core.DWG1.entitynumberok(core.NL)) return;
    const int16_t current = core.NL;
    entityrecord& e = core.DWG1.entities[current];
    e.workmark = 1;
    const int16_t t = settings.currentcontrol;
    const int m = marker(e);
    entityfeed(e);
    nc.gaplength = std::hypot(e.x1 - nc.ncposition.x, e.y1 - nc.ncposition.y);
    if (nc.gaplength > core.gaptolerance) {
        closepathgap();
        nc.gaplength = 0;
    }
    core.NL = current;
    if (settings.weldprepmode > 0 && nc.gaplength < core.gaptolerance) bevelbeforemove(e);
    core.NL = current;
    // The automatic bevel stops on the loop once nothing bevelled follows.
    if (settings.weldprepmode > 0 && nc.bevelauto != 0 && m == 5) {
        findbevelahead();
        if (core.answerflag == 0 && (!autostopsflat(t) || e.bevelhead[0] <= core.tolerance)) {
            pathoutputfunction("BEVEL AUTO STOP");
            nc.bevelauto = 0;
        }
    }
    core.NL = current;
    if (e.kind == 0 || e.kind == 3 || e.kind == -1) return;
    nc.breakmarked = 0;
    if (writessections(t) && e.role == 2) {
        uis.strreg2 = "USCITA";
        substncvars();
    }
    const bool bevelcommands = bevel.bevelmode == 1 && iscuttingclass(processclassof(nc.currentprocess));
    const bool writtenbybevel = bevelcommands && bevelmovecommands();
    core.NL = current;
    if (bevelcommands && hasbevelcorner(t) && processclassof(nc.lastonprocess) == 3) alignrotation(e);
    core.NL = current;
    bool refusedarc = false;
    if (!writtenbybevel) {
        setmove(e);
        if (nc.movekind == 5) {
            // The last guard before the builder: a move the controller would fault on, or cut
            // along another circle, is not written.
            double r1 = 0, r2 = 0;
            const vector2 to{nc.ncposition.x + core.preg.x, nc.ncposition.y + core.preg.y}, centre{nc.ncposition.x + core.qreg.x, nc.ncposition.y + core.qreg.y};
            if (!arcwritable(nc.ncposition, to, centre, r1, r2)) {
                core.qntext = msg(25, 59, "Arc entity") + strsingle(static_cast<float>(current)) + msg(25, 60, " not written: radius") +
                         strsingle(static_cast<float>(r1)) + msg(25, 45, " at its start,") + strsingle(static_cast<float>(r2)) +
                         msg(25, 46, " at its end");
                ncnotice(5);
                ++core.partproblems;
                refusedarc = true;
            }
        }
    }
    if (!writtenbybevel && !refusedarc) {
        nc.motionword = "G";
        nc.moveprocess = nc.currentprocess;
        // Corner output splits the move; what is left of it is written after.
        nc.cornerfeedfactor = e.feedrate > core.tolerance && e.percent > core.tolerance ? e.percent : 0;
        if (writesbreakcorners(t)) {
            breakoutput();
            if (!nc.breakmarked) breakgcode();
        } else if (splitsslowstart(t)) {
            splitstartmove();
        } else if (nc.controlsettings.breakdata) {
            iscutprocess(nc.currentprocess);
            if (core.answerflag == 1) outputcornerslowdown();
        }
        // A bevel chain's profile move on a slow-start control takes the slow start too; the
        // start flag lets it be cut once.
        if (splitsslowstart(t) && settings.weldprepmode > 0 && bevel.bevelmode == 1 && m == 0 && cutting()) splitstartmove();
        // The head is lifted out of height control before an end or a ramp-out.
        if (heightstep(e)) {
            const int nextm = core.DWG1.entitynumberok(e.next) ? marker(core.DWG1.entities[e.next]) : -1;
            if (nextm == -1 || nextm == 2 || nextm == 4) writeheightoff();
        }
        core.NL = current;
        emitcornermove();
    }
    core.NL = current;
    if (nc.oxybevel) {
        if (nc.bevelactive && e.weldjoint.ImpOpt == 0) {
            burnersoff();
            nc.bevelactive = 0;
        }
        // The first of a height pair switches height control off whatever it was.
        if (m == 9 && e.prev == 0 && core.DWG1.entitynumberok(e.next) && marker(core.DWG1.entities[e.next]) == -9) {
            nc.heightcontrol = 1;
            writeheightoff();
        }
    }
    if (e.role < 0) {
        nc.essicodevalue = 4.0f;
        writeessiaux41();
    }
    core.NL = current;
    if (heightstep(e) && core.DWG1.entitynumberok(e.prev)) {
        const entityrecord& before = core.DWG1.entities[e.prev];
        const int pm = marker(before);
        if (pm != 1 && pm != 3) {
            if (std::hypot(e.x1 - before.x2, e.y1 - before.y2) > core.gaptolerance && nc.heightcontrol == 0) writeheighton();
        } else {
            findbevelentity();
            if (core.answerflag == 1) {
                core.NL = current;
                writeheighton();
            }
        }
    }
    core.NL = current;
    if (settings.weldprepmode != 0) rampsaftermove(e, bevelcommands);
    core.NL = current;
    if (writesjunctionangles(t) && hasg110()) {
        junctionangle();
        nc.g110angle = core.DWG1.entitynumberok(e.next) && !(std::abs(e.kind) == 2 && std::abs(core.DWG1.entities[e.next].kind) == 2) ? core.anglereg : 0;
    }
    if (nc.controlsettings.cornercontrol && core.DWG1.entitynumberok(e.next) && !(std::abs(e.kind) == 2 && std::abs(core.DWG1.entities[e.next].kind) == 2)) {
        junctionangle();
        if (core.anglereg > nc.controlsettings.breaklimit) pathoutputfunction("CORNER");
    }
    // The hole class comes back after a move cut as corner, unless a corner follows at once.
    if (!holdsholesize(t) && !nc.breakmarked && nc.holestate != 3) {
        const bool cornernext = core.DWG1.entitynumberok(e.next) && core.DWG1.entities[e.next].ncmarks[0] != 0;
        if (!cornernext && nc.holeinforce != holeclassofpath()) writeholesize();
    } else if (writesbreakcorners(t) && !nc.breakmarked && nc.holestate == 4 && e.prev == 0 && core.nestmode) {
        // The move is written already: with its registers spent the break output cannot cut
        // it a second time.
        nc.movekind = 0;
        breakoutput();
    }
    if (bevel.bevelmode || hasbevelcommands(t)) {
        nc.lastbeveltilt = nc.beveltilt;
        nc.lastbevelrotation = nc.currentbevelrotation;
    }
    core.NL = current;
}

void outputpath() {
    core.statusflag = 0;
    if (!core.DWG1.pathnumberok(pth.curpath)) return;
    nc.feedreduced = 0;
    const int16_t t = settings.currentcontrol;
    if (isrouter(t)) {
        pathoutputfunction(processclassof(nc.currentprocess) >= 0 ? nc.processname[static_cast<std::size_t>(nc.currentprocess)] + " START" : std::string(" START"));
        nc.ncheight = core.DWG1.thickness + 6.0f;
        pathoutputfunction("RETRACT");
    }
    // The feed lookup brings the table's kerf; a common-cut nest keeps its own, which its
    // starts are moved by.
    const float nestkerf = core.DWG1.kerf;
    if (hasbevelfeed(t)) {
        calcbevelfeed();
    } else {
        updatefeed();
        nc.feedrate = nc.basefeed;
    }
    if (settings.commoncutnest != 0) core.DWG1.kerf = nestkerf;
    if (nc.basefeed < core.tolerance && core.DWG1.feedrate > core.tolerance) {
        nc.basefeed = core.DWG1.feedrate;
        nc.feedrate = core.DWG1.feedrate;
    }
    if (!core.DWG1.pathnumberok(pth.curpath) || core.DWG1.paths[pth.curpath].process == 0 || nc.currentprocess == 0) return;
    const int16_t kind = core.DWG1.paths[pth.curpath].pathkind;
    const int16_t cls = processclassof(nc.currentprocess);
    // The oxy bevel head is in use while a path of an oxy bevel process is written.
    struct oxyheadscope {
        explicit oxyheadscope(bool on) { nc.oxybevelmode = on ? 1 : 0; }
        ~oxyheadscope() { nc.oxybevelmode = 0; }
    } oxyhead(cls == 5);
    // A common-line nest passes over edges its neighbours have cut; common-cut mode also marks
    // them as this path cuts them.
    const bool commoncut = settings.commoncutnest != 0;
    const bool commonnest = core.nestmode != 0 && commoncut;
    const float kerf = core.DWG1.kerf;
    bool skipped = false;  // edges were passed over with the process off
    bool rapidon = false;  // and "RAPID ON" was written for them at a chain start
    bool ended = false;
    for (int chains = 0; !ended && chains <= core.DWG1.NLS; ++chains) {
        bool firstentity = true;
        bool ownfeed = false;
        int16_t start = pathchainstart(pth.curpath);
        const int16_t savedmode = settings.weldprepmode;
        if (start != 0 && core.nestmode && settings.commoncutnest) {
            core.NL = start;
            ordercommonchain();
            start = core.NL;
            // Edges already cut at the chain start are passed over with the process off.
            for (int steps = 0; steps <= core.DWG1.NLS && core.DWG1.entitynumberok(start); ++steps) {
                entityrecord& f = core.DWG1.entities[start];
                if (f.commonpartner != -1) break;
                if (nc.processonnow != 0) pathprocessoff();
                pathoutputfunction("RAPID ON");
                skipped = rapidon = true;
                f.workmark = 1;
                const int16_t n = f.next;
                start = core.DWG1.entitynumberok(n) && pathoutputpathof(core.DWG1.entities[n]) == pth.curpath && !core.DWG1.entities[n].workmark ? n : 0;
            }
            if (start == 0) {
                // Nothing of this chain is left to cut; the path's other chains may be.
                nc.firstchain = 0;
                continue;
            }
            entityrecord& f = core.DWG1.entities[start];
            if (f.commonpartner == 0 && marker(f) == 0 && (pathhaspartner(pth.curpath) || startsatsharededge(f, pth.curpath)))
                movestartalong(f, kerf);
        }
        if (start == 0) {
            if (nc.firstchain) {
                core.qntext = msg(25, 35, "No entity for path #") + strsingle(static_cast<float>(pth.curpath));
                ncnotice(7);
            }
            break;
        }
        nc.chainstart = start;
        nc.chainweldprepmode = settings.weldprepmode;
        core.NL = start;
        if (bevel.bevelmode) loadbevelvalues();
        core.NL = start;
        if (writesbreakcorners(t) && std::fabs(nc.controlsettings.breakdistance) < core.tolerance) {
            nc.controlsettings.breakdistance = 5.0f;
            nc.controlsettings.breakdata = 1;
            nc.controlsettings.breaklimit = 10;
        }
        if (std::fabs(nc.controlsettings.breakdistance) > core.tolerance || nc.breakanglecount > 0) markcorners();
        core.NL = start;
        if (splitsslowstart(t)) nc.startslowdown = 1;
        if (!nc.startpointset && !writessections(t)) setprogramstart();
        entityrecord& first = core.DWG1.entities[start];
        nc.g110angle = 0;
        const bool firstarc = std::abs(first.kind) == 2;
        const float firstdiameter = firstarc ? 2 * std::hypot(first.x1 - first.xc, first.y1 - first.yc) : 0.0f;
        if (cls == 8 && firstarc) nc.ncwords.drilldiameter = firstdiameter;
        if (takeschainlayer(t)) {
            // The layer of the chain names the layer row its codes are taken from.
            if (nc.dxflayercount > 0 && !first.layer.empty()) {
                const int16_t keptprocess = nc.currentprocess, keptkind = nc.holekind;
                core.strreg = first.layer;
                loaddxflayerprocs();
                nc.currentprocess = keptprocess;
                nc.holekind = keptkind;
            }
            if (cls == 8 && firstarc) core.penpos = {first.xc, first.yc};
        }
        if (startsholesatcentre(t) && (cls == 9 || cls == 10) && firstarc) {
            core.penpos = {first.xc, first.yc};
            nc.ncwords.drilldiameter = firstdiameter;
            nc.punchdiameter = firstdiameter;
        }
        // Path 1 is where the program starts only while nothing moved the head: in sorted output
        // other processes' paths may come first, and path 1 then needs its rapid.
        const bool firstofprogram = pth.curpath == 1 && nc.firstchain && !nc.startrapid && nc.startpointset == 1 &&
                                    std::hypot(nc.ncposition.x - first.x1, nc.ncposition.y - first.y1) < core.gaptolerance;
        if (!firstofprogram || nc.cutshortstate != 0) {
            if (pth.holeavoid != 0 && nc.cutshortstate == 0) checkrapidpath();
            core.NL = start;
            rapidtostart();
            core.NL = start;
        }
        if (settings.inputfiletype == 0 && first.feedrate > core.tolerance) {
            nc.feedrate = first.feedrate;
            if (std::fabs(nc.feedrate - nc.lastfeed) > 1) {
                writefeedblock();
                ownfeed = true;
            }
        }
        int16_t current = start;
        if (pointortext(cls)) {
            outputpointchain(start);
            nc.firstchain = 0;
            continue;
        }
        if (first.kind == 3) {
            core.qntext = msg(25, 36, "Text entity but not text process");
            ncnotice(5);
            first.workmark = 1;
            nc.firstchain = 0;
            continue;
        }
        if (cls == 2 && nc.prepiercemode == 2) {
            if (nc.filmcutoption != 2) {
                if (pth.prepierceradius > core.tolerance) {
                    const float len = std::hypot(first.x2 - first.x1, first.y2 - first.y1);
                    if (len > core.tolerance && std::abs(first.kind) == 1) {
                        core.preg = {(first.x2 - first.x1) / len * pth.prepierceradius, (first.y2 - first.y1) / len * pth.prepierceradius};
                        emitlinearmove();
                    }
                }
                writeprepierce();
                break;
            }
            writefilmcut();
        }
        if (!nc.startpointset) {
            if (!(isessi(t) && cls == 1) || nc.sectionflags.rapidoutmarking) pathoutputfunction("RAPID OFF");
        }
        if (cls == 4 || cls == 5) processstart();
        if (writessections(t)) nc.ncposition = {first.x1, first.y1};
        if (commonnest && pth.curpath > 1) {
            for (int steps = 0; steps <= core.DWG1.NLS && core.DWG1.entities[current].commonpartner == -1; ++steps) {
                core.DWG1.entities[current].workmark = 1;
                const int16_t n = core.DWG1.entities[current].next;
                if (!core.DWG1.entitynumberok(n) || pathoutputpathof(core.DWG1.entities[n]) != pth.curpath || n == current) break;
                current = n;
            }
        }
        if (commoncut && core.DWG1.entities[current].commonpartner == -1) {
            // The walk passes over it with the process still off.
            core.DWG1.entities[current].workmark = 1;
        } else {
            if (skipped) {
                if (rapidon) pathoutputfunction("RAPID OFF");
                skipped = rapidon = false;
            }
            core.NL = current;
            pathprocesson();
            if (!nc.breakmarked && nc.controlsettings.smallholemode == 0) {
                nc.holestate = 0;
                writeholesize();
            } else {
                // The chain starts without its hole function on purpose: the moves leave it so.
                nc.holeinforce = holeclassofpath();
            }
        }
        if (core.statusflag) return;
        bool offbyskip = false;  // a run of cut edges ended the chain with the process off
        // The entities of the chain.
        nc.lastentity = 0;
        for (int steps = 0; steps <= core.DWG1.NLS; ++steps) {
            core.NL = current;
            entityrecord& e = core.DWG1.entities[current];
            if (isrouter(t) && cutting()) routerheight(e);
            // An own feed with a percentage is the entity move's business.
            if (e.feedrate > core.tolerance && e.percent <= core.tolerance) nc.feedrate = e.feedrate;
            if (kind == 1 && !nc.feedreduced && pth.smallholefeed > core.tolerance) {
                nc.feedrate = nc.basefeed * pth.smallholefeed;
                nc.feedreduced = 1;
            }
            if (std::fabs(nc.feedrate - nc.lastfeed) > 1) writefeedblock();
            else if (ownfeed && e.feedrate <= core.tolerance) {
                updatefeed2();
                if (commoncut) core.DWG1.kerf = kerf;
            }
            if (writessections(t)) {
                if (e.role == 1) {
                    uis.strreg2 = "ATTACCO";
                    substncvars();
                }
                e.workmark = 1;
            }
            if (nc.controlsettings.offbeforeexit && (e.role == 2 || e.next == 0)) pathoutputfunction("OFF BEFORE EXIT");
            bool passed = false;
            if (commoncut && e.commonpartner == -1) {
                // The run of edges a neighbour has cut is not written.
                core.NL = current;
                skipcommoncut();
                const int16_t lastpassed = core.DWG1.entitynumberok(core.NL) ? core.NL : current;
                markdone(current, lastpassed);
                e.workmark = 1;
                skipped = true;
                passed = true;
                current = lastpassed;
                if (core.DWG1.entities[current].next == 0 && nc.processonnow != 0) {
                    pathprocessoff();
                    offbyskip = true;
                }
                core.NL = current;
            } else if (commonnest) {
                // The cut resumes a kerf clear of the edge passed over, moved once.
                if (skipped && pth.curpath > 1 && current > nc.chainstart && core.DWG1.entitynumberok(e.prev) && core.DWG1.entities[e.prev].commonpartner < 0) {
                    movestartalong(e, kerf);
                    skipped = false;
                } else if (marker(e) == 0 && std::hypot(e.x1 - nc.ncposition.x, e.y1 - nc.ncposition.y) > core.gaptolerance) {
                    movestartalong(e, kerf);
                }
            }
            if (!passed) {
                if (settings.weldprepmode > 0) {
                    if (marker(e) == 3) pathoutputfunction("BEFORE RAMP IN");
                    else if (marker(e) == 4) pathoutputfunction("BEFORE RAMP OUT");
                }
                if (settings.weldprepmode > 0 && hasbevelcorner(t)) bevelcorner();
                core.NL = current;
                const bool entry = pth.entryfeed > core.tolerance && pth.entryfeed < 1 && e.role == 1;
                float keptfeed = 0;
                int16_t keptreduced = nc.feedreduced;
                if (entry) {
                    keptfeed = nc.feedreduced ? nc.feedrate : (nc.lastfeed > core.tolerance ? nc.lastfeed : nc.feedrate);
                    nc.feedrate = nc.basefeed * pth.entryfeed;
                    nc.feedreduced = 0;
                    writefeedblock();
                }
                core.NL = current;
                outputbevel();
                if (core.statusflag) return;
                if (entry) {
                    nc.feedrate = keptfeed;
                    writefeedblock();
                    nc.feedreduced = keptreduced;
                }
                core.NL = current;
                if (settings.weldprepmode > 0) afterramp(core.DWG1.entities[current], savedmode);
                core.NL = current;
                if (commoncut) {
                    const int16_t q = core.DWG1.entities[current].commonpartner;
                    if (core.DWG1.entitynumberok(q)) core.DWG1.entities[q].commonpartner = -1;
                }
            }
            // The entity written last; the ones passed over are not.
            if (!passed) nc.lastentity = current;
            const int16_t next = core.DWG1.entities[current].next;
            if (next == 0) break;
            if (next > core.DWG1.NLS || next < 0 || !core.DWG1.entities.valid(next)) {
                core.qntext = msg(25, 39, "Ignoring pointer ") + strsingle(static_cast<float>(next)) +
                         msg(25, 40, ".  Exceeds entity number") + strsingle(static_cast<float>(core.DWG1.NLS));
                ncnotice(7);
                break;
            }
            const entityrecord& ne = core.DWG1.entities[next];
            if (ne.workmark) {
                // In common-cut mode the walk goes on past edges passed over as cut by a
                // neighbour; an edge this chain wrote, or its own start, ends it.
                if (commoncut && ne.commonpartner > 0 && next == nc.lastentity) {
                    core.qntext = msg(25, 38, "Circular reference at block ") + strsingle(static_cast<float>(next));
                    ncnotice(7);
                    core.DWG1.entities[next].next = 0;
                    break;
                }
                if (!commoncut || ne.commonpartner != -1 || next == nc.chainstart) break;
            }
            if (next == nc.lastentity) {
                core.qntext = msg(25, 38, "Circular reference at block ") + strsingle(static_cast<float>(next));
                ncnotice(7);
                core.DWG1.entities[next].workmark = 1;
                core.DWG1.entities[next].next = 0;
                break;
            }
            if (core.DWG1.entitynumberok(nc.lastentity) && core.DWG1.entities[nc.lastentity].role == 1) pathoutputfunction("AFTER ENTRY");
            firstentity = false;
            current = next;
        }
        (void)firstentity;
        // The process stays on when the next path follows on without a rapid.
        if (nc.keepprocess == 0) {
            if (pathchainstart(pth.curpath) == 0) {
                checkcutshort();
                nc.keepprocess = nc.cutshortstate;
            }
            if (!((cls == 2 && pth.cutshort) || nc.keepprocess == 2)) nc.keepprocess = 0;
            if (nc.keepprocess == 0) {
                nc.cutshortstate = 0;
                if (!offbyskip) pathprocessoff();
            }
        }
        nc.firstchain = 0;
        if (cutsonechain(t)) break;
    }
    if (stopsprocessatend(t)) processstop();
    if (pth.platebreak == 1 && pth.breakupsfound == 1) cutpathbreakups();
}

}  // namespace cnc
