// Output of one path: its chains one after another, each from its first entity not yet done,
// with the rapid, the process switching and every entity's move.
#include <algorithm>
#include <cmath>

#include "bevel/bevel.h"
#include "config/config.h"
#include "core/core.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "paths/paths.h"
#include "ui/ui.h"

namespace cnc {

namespace {

const std::vector<int16_t> nomembers;

void function(const std::string& name) {
    ncfunction = name;
    ncoutputstep(2);
}

bool entityok(int16_t e) { return e >= 1 && e <= DWG1.NLS && DWG1.entities.valid(e); }
bool pathok(int16_t p) { return p >= 1 && p <= DWG1.pathcount && DWG1.paths.valid(p); }
int16_t pathof(const entityrecord& e) { return static_cast<int16_t>(std::abs(e.path)); }

int16_t classof(int16_t p) { return processexists(p) ? processclass[static_cast<std::size_t>(p)] : -1; }
bool pointortext(int16_t c) { return c == 0 || c == 6 || ispointclass(c); }

float jointol() { return joindistance > tolerance ? joindistance : gaptolerance; }

// Sets the move registers for entity e from the NC position: the target is the entity's end,
// so the rounding of earlier moves never adds up.
void setmove(const entityrecord& e) {
    preg = {e.x2 - ncposition.x, e.y2 - ncposition.y};
    if (std::abs(e.kind) == 2) {
        ic = static_cast<int16_t>(e.kind > 0 ? 1 : -1);
        movekind = 5;
        motionnumber = static_cast<int16_t>(e.kind > 0 ? 3 : 2);
        // A small gap was absorbed: the arc is recentred so that it runs from where the
        // program stands to its end, and stays on one circle.
        vector2 centre{e.xc, e.yc};
        const float gap = std::hypot(ncposition.x - e.x1, ncposition.y - e.y1);
        if (gap > tolerance) {
            const double mx = (ncposition.x + e.x2) / 2.0, my = (ncposition.y + e.y2) / 2.0;
            const double dx = e.x2 - ncposition.x, dy = e.y2 - ncposition.y;
            const double len = std::hypot(dx, dy);
            if (len > tolerance) {
                const double nx = -dy / len, ny = dx / len;
                const double s = (e.xc - mx) * nx + (e.yc - my) * ny;
                centre = {static_cast<float>(mx + s * nx), static_cast<float>(my + s * ny)};
            }
        }
        qreg = {centre.x - ncposition.x, centre.y - ncposition.y};
    } else {
        movekind = 2;
        motionnumber = 1;
        qreg = {};
    }
}

int marker(const entityrecord& e) { return static_cast<int>(std::lround(e.role)); }

// The rotation is measured from 0 again unless B is the tilt axis.
void restartrotation() {
    if (tiltletter != "B") lastrot = 0;
}

// Hole class the path asks for: 3 small hole, 2 large hole, 1 outside.
int16_t holeclassofpath() {
    const int16_t p = linkedpath ? linkedpath : curpath;
    const int16_t kind = pathok(p) ? DWG1.paths[p].pathkind : 0;
    if (kind == 1 && smallholesize > 0) return 3;
    return kind == 3 ? 2 : 1;
}

// Tilt and rotation of the head before the move of entity e (NL).
void bevelbeforemove(const entityrecord& e) {
    const int16_t current = NL;
    const int m = marker(e);
    const float starttilt = e.bevelhead[0], endtilt = e.bevelhead[1];
    // Head turned to the next entity before it tilts.
    auto turntonext = [&] {
        if (entityok(e.next)) {
            restartrotation();
            rotangle = entitybevelangle(e.next, lastrot);
            function("BEVEL ROTATE");
        }
        NL = current;
        function("BEVEL TILT");
    };
    if (oxybevel && e.weldjoint.ImpOpt >= 1 && !bevelactive) {
        bevelactive = 1;
        writebevelsetup();
    } else if (std::fabs(starttilt - lasttilt) > 0.01f) {
        if (m == 3 && std::fabs(starttilt) > tolerance && entityok(e.next)) {
            turntonext();
        } else {
            if (std::fabs(starttilt) > tolerance) {
                rotangle = entitybevelangle(current, lastrot);
                restartrotation();
                function("BEVEL ROTATE");
            }
            tiltangle = starttilt;
            function("BEVEL TILT");
        }
    } else if (std::fabs(lasttilt) >= tolerance || std::fabs(endtilt - lasttilt) <= 0.01f || (m != 6 && m != 3)) {
        if (std::fabs(lasttilt) > tolerance && std::fabs(endtilt) < tolerance) {
            tiltangle = 0;
            if (changesattiltend(currentcontrol) && m != 4) {
                function("BEVEL CHANGE");
                updatefeed2();
            }
        }
    } else {
        turntonext();
    }
    NL = current;
}

// Ramps of a bevel chain, after the move of entity e (NL).
void rampsaftermove(const entityrecord& e, bool bevelcommands) {
    const int16_t current = NL;
    const int16_t t = currentcontrol;
    const int m = marker(e);
    const bool hasnext = entityok(e.next);
    const int nextm = hasnext ? marker(DWG1.entities[e.next]) : -1;
    if (m == 3) {
        if (bevelauto != 0) {
            if (writesbevelfixed(t)) {
                function("BEVEL FIXED");
                if (bevelauto == 1) bevelauto = 2;
            }
        } else if (hasnext && isbeveled2(e.next)) {
            NL = current;
            function("BEVEL AUTO ON");
            bevelauto = 1;
        }
    } else if (m == 4) {
        if (!hasnext) {
            if (tiltangle != 0) {
                tiltangle = 0;
                function("BEVEL TILT");
            }
        } else if (nextm == 3) {
            function("ALIGN NEXT");
        } else if (nextm == 5) {
            const int16_t after = DWG1.entities[e.next].next;
            if (entityok(after) && marker(DWG1.entities[after]) == 3) function("ALIGN NEXT");
        } else if (bevelauto > 0 && !keepsautoatramp(t)) {
            if (bevelactive) {
                tiltangle = 0;
                function("BEVEL OFF");
                bevelactive = 0;
            }
            function("BEVEL AUTO OFF");
            bevelauto = 0;
        }
    }
    NL = current;
    // The automatic bevel commands held back until after the move.
    if (bevelcommands && weldprepmode != 2 && hasbevelcommands(t) && postponesbevelauto()) {
        tempentity = e;
        bevelautoon();
    }
    NL = current;
}

// A straight cutting move by `preg`.
void cutline() {
    movekind = 2;
    motionword = "G";
    motionnumber = 1;
    moveprocess = curprocess;
    buildnc(3);
}

}  // namespace

void buildpathlists() {
    const int16_t paths = std::max<int16_t>(DWG1.pathcount, 0);
    pathentities.assign(static_cast<std::size_t>(paths) + 1, {});
    for (int16_t e = 1; e <= DWG1.NLS; ++e) {
        if (!DWG1.entities.valid(e)) continue;
        const int16_t p = pathof(DWG1.entities[e]);
        if (p >= 1 && p <= paths) pathentities[static_cast<std::size_t>(p)].push_back(e);
    }
}

const std::vector<int16_t>& pathentitylist(int16_t path) {
    if (path < 1 || static_cast<std::size_t>(path) >= pathentities.size()) return nomembers;
    return pathentities[static_cast<std::size_t>(path)];
}

int16_t pathchainstart(int16_t path) {
    int16_t found = 0;
    for (int16_t e : pathentitylist(path)) {
        if (entityok(e) && DWG1.entities[e].workmark == 0 && pathof(DWG1.entities[e]) == path) {
            found = e;
            break;
        }
    }
    if (found == 0) return 0;
    // Back along the previous links while they stay in the path and undone; a closed ring
    // keeps the lowest-numbered entity as its start.
    int16_t current = found;
    for (int steps = 0; steps <= DWG1.NLS; ++steps) {
        const int16_t back = DWG1.entities[current].prev;
        if (back == found) return found;
        if (!entityok(back) || back == current) return current;
        const entityrecord& b = DWG1.entities[back];
        if (pathof(b) != path || b.workmark != 0) return current;
        current = back;
    }
    return found;
}

void resetncstate() {
    bevelstarted = 0;
    bevelauto = 0;
    bevelactive = 0;
    rotateon = 0;
    heightcontrol = 0;
    tiltangle = 0;
    rotangle = 0;
    lasttilt = 0;
    lastrot = 0;
}

void firstcutprocess() {
    for (int16_t p = 1; p <= processcount; ++p) {
        if (processclass[static_cast<std::size_t>(p)] != 2) continue;
        curprocess = p;
        if (pathok(curpath)) DWG1.paths[curpath].process = p;
        return;
    }
}

void choosebevelprocess() {
    // The chain's tilt only chooses the process; the head state is left as it was.
    const float keptilt = tiltangle;
    const int16_t keptbevelon = bevelon;
    const int16_t start = pathchainstart(curpath);
    float tilt = 0;
    for (int guard = 0, e = start; entityok(static_cast<int16_t>(e)) && guard <= DWG1.NLS; ++guard) {
        const entityrecord& r = DWG1.entities[e];
        tilt = r.bevelhead[1];
        if (std::fabs(tilt) >= tolerance) break;
        e = r.next;
        if (e == start) break;
    }
    const int16_t cls = classof(curprocess);
    if (std::fabs(tilt) >= tolerance) {
        if (cls == 2) {
            for (int16_t p = 1; p <= processcount; ++p) {
                const int16_t c = processclass[static_cast<std::size_t>(p)];
                if (c == 5 || c == 3) {
                    curprocess = p;
                    oxybevel = c == 5 ? 1 : 0;
                    if (pathok(curpath)) DWG1.paths[curpath].process = p;
                    break;
                }
            }
        }
    } else if (cls != 2 && !oxybevel) {
        firstcutprocess();
    }
    tiltangle = keptilt;
    bevelon = keptbevelon;
}

void askthickness() {
    statusflag = 0;
    if (DWG1.thickness >= tolerance) return;
    realreg = 0;
    qntext = msg(7, 22, "Thickness");
    qn(11);
    if (cancelflag || realreg < tolerance) {
        statusflag = 1;
        return;
    }
    DWG1.thickness = static_cast<float>(realreg);
    jobthickness = DWG1.thickness;
}

void writeprepierce() {
    function("PREPIERCE");
    if (!startpointset) {
        programstart = ncposition;
        startpointset = 1;
    }
}

void writefilmcut() { function("FILM CUT"); }

void outputnextpath() {
    if (!pathok(curpath)) return;
    pathrecord& path = DWG1.paths[curpath];
    if (path.torchcount < 0) return;
    const int16_t torches = path.torchcount == 0 ? 1 : path.torchcount;
    const bool change = (path.torchcount > 0 && (path.torchcount != lasttorchcount ||
                                                  std::fabs(path.torchspacing - lasttorchspacing) >= jointol())) ||
                        (path.torchcount == 0 && lasttorchcount > 0 && lasttorchcount != 1);
    if (change) {
        if (ncoutputactive) function("RAPID ON");
        const bool top = neststartcorner == 0 || neststartcorner == 3;
        preg = {0 - ncposition.x, (top ? platewidth : 0) - ncposition.y};
        if (std::hypot(preg.x, preg.y) > tolerance) emitrapid();
        if (ncoutputactive) function("RAPID OFF");
        lasttorchcount = torches;
        lasttorchspacing = path.torchspacing;
        function("TORCH SPACING");
    }
    curprocess = path.process;
    if (hasbevelauto(currentcontrol)) choosebevelprocess();
    if (path.pathfeed > tolerance) curfeed = path.pathfeed;
    findfeedrow();
    firstchain = 1;
    keepprocess = 0;
    if (classof(curprocess) == 7) {
        cutbevelpasses();
        return;
    }
    if (bevelon && !(weldprepmode > 0)) {
        if (classof(curprocess) == 2 && haslayerbevels(currentcontrol) && dxflayercount > 0 && weldprepmode == 0) setlayerbevels();
        lasttilt = 0;
        lastrot = 0;
    }
    outputpath();
    if (statusflag == 0) lastprocessout = curprocess;
}

void closepathgap() {
    const int16_t cls = classof(curprocess);
    if (pointortext(cls)) {
        rapidtostart();
        return;
    }
    const float limit = ncunitsper > 0 ? 2.0f / static_cast<float>(ncunitsper) * ncfactor : 0.2f * ncfactor;
    if (!nestmode && gaplength > jointol()) {
        qntext = msg(25, 33, "Break in path of ") + strsingle(gaplength / (ncfactor > 0 ? ncfactor : 1.0f));
        ncnotice(5);
    }
    const entityrecord& e = DWG1.entities[NL];
    if (gaplength > limit) {
        const int16_t side = pathok(curpath) ? DWG1.paths[curpath].kerfside : 0;
        if (currentcontrol != 29) pathprocessoff();
        if (side != 0 && kerfstate != 0) {
            requestedkerf = 0;
            function("KERF OFF");
        }
        const int16_t keptcut = cutshortstate;
        cutshortstate = 0;
        rapidtostart();
        cutshortstate = keptcut;
        if (currentcontrol != 29) pathprocesson();
        requestedkerf = static_cast<int16_t>(side < 0 ? -1 : (side > 0 ? 1 : 0));
    } else if (std::abs(e.kind) == 2 && gaplength > 0.1f) {
        qntext = msg(25, 34, "Straight line added");
        ncnotice(5);
        preg = {e.x1 - ncposition.x, e.y1 - ncposition.y};
        cutline();
    }
}

void outputbevel() {
    statusflag = 0;
    if (!entityok(NL)) return;
    const int16_t current = NL;
    entityrecord& e = DWG1.entities[current];
    e.workmark = 1;
    const int16_t t = currentcontrol;
    const int m = marker(e);
    // An entity's own feed with a percentage holds for that entity only.
    if (e.feedrate > tolerance && e.percent > tolerance) {
        if (!feedoverride) savedfeed = curfeed;
        curfeed = e.feedrate * e.percent / 100;
        if (std::fabs(curfeed - feedwritten) > 1) writefeedblock();
        feedoverride = 1;
    } else if (feedoverride) {
        curfeed = savedfeed;
        if (std::fabs(curfeed - feedwritten) > 1) writefeedblock();
        feedoverride = 0;
    }
    gaplength = std::hypot(e.x1 - ncposition.x, e.y1 - ncposition.y);
    if (gaplength > gaptolerance) {
        closepathgap();
        gaplength = 0;
    }
    NL = current;
    if (weldprepmode > 0 && gaplength < gaptolerance) bevelbeforemove(e);
    NL = current;
    // The automatic bevel stops on the loop once nothing bevelled follows.
    if (weldprepmode > 0 && bevelauto != 0 && m == 5) {
        findbevelahead();
        if (answerflag == 0 && (!autostopsflat(t) || e.bevelhead[0] <= tolerance)) {
            function("BEVEL AUTO STOP");
            bevelauto = 0;
        }
    }
    NL = current;
    if (e.kind == 0 || e.kind == 3 || e.kind == -1) return;
    breakmarked = 0;
    if (t == 40 && e.role == 2) {
        strreg2 = "USCITA";
        substncvars();
    }
    const bool bevelcommands = bevelon == 1 && iscuttingclass(classof(curprocess));
    if (!(bevelcommands && bevelmovecommands())) {
        setmove(e);
        motionword = "G";
        moveprocess = curprocess;
        // Corner output splits the move; what is left of it is written after.
        cornerfeedfactor = e.feedrate > tolerance && e.percent > tolerance ? e.percent : 0;
        if (t == 27) {
            cornerdwell();
            if (cornerflag) writecornercode();
            if (cornerflag) writencline();
            else breakgcode();
        } else if (t == 29) {
            splitstartmove();
        } else if (controlsettings.breakdata) {
            iscutprocess(curprocess);
            if (answerflag == 1) outputcornerslowdown();
        }
        emitcornermove();
    }
    NL = current;
    if (weldprepmode != 0) rampsaftermove(e, bevelcommands);
    NL = current;
    if (t == 27 && hasg110()) {
        junctionangle();
        g110angle = entityok(e.next) && !(std::abs(e.kind) == 2 && std::abs(DWG1.entities[e.next].kind) == 2) ? anglereg : 0;
    }
    if (controlsettings.cornercontrol && entityok(e.next) && !(std::abs(e.kind) == 2 && std::abs(DWG1.entities[e.next].kind) == 2)) {
        junctionangle();
        if (anglereg > controlsettings.breaklimit) function("CORNER");
    }
    // The hole class comes back after a move cut as corner, unless a corner follows at once.
    if (t != 27 && t != 43 && !breakmarked && holecode != 3) {
        const bool cornernext = entityok(e.next) && DWG1.entities[e.next].ncmarks[0] != 0;
        if (!cornernext && holeinforce != holeclassofpath()) writeholesize();
    }
    if (bevelon || hasbevelcommands(t)) {
        lasttilt = tiltangle;
        lastrot = rotangle;
    }
    NL = current;
}

void outputpath() {
    statusflag = 0;
    if (!pathok(curpath)) return;
    feedreduced = 0;
    const int16_t t = currentcontrol;
    if (t == 30) {
        function(classof(curprocess) >= 0 ? processname[static_cast<std::size_t>(curprocess)] + " START" : std::string(" START"));
        ncheight = DWG1.thickness + 6.0f;
        function("RETRACT");
    }
    if (hasbevelfeed(t)) {
        calcbevelfeed();
    } else {
        updatefeed();
        curfeed = processfeed;
    }
    if (processfeed < tolerance && DWG1.feedrate > tolerance) {
        processfeed = DWG1.feedrate;
        curfeed = DWG1.feedrate;
    }
    if (!pathok(curpath) || DWG1.paths[curpath].process == 0 || curprocess == 0) return;
    const int16_t kind = DWG1.paths[curpath].pathkind;
    const int16_t cls = classof(curprocess);
    bool ended = false;
    for (int chains = 0; !ended && chains <= DWG1.NLS; ++chains) {
        bool firstentity = true;
        bool ownfeed = false;
        int16_t start = pathchainstart(curpath);
        const int16_t savedmode = weldprepmode;
        if (start != 0 && nestmode && commoncutnest) {
            NL = start;
            ordercommonchain();
            start = NL;
        }
        if (start == 0) {
            if (firstchain) {
                qntext = msg(25, 35, "No entity for path #") + strsingle(static_cast<float>(curpath));
                ncnotice(7);
            }
            break;
        }
        chainstart = start;
        chainweldprepmode = weldprepmode;
        NL = start;
        if (bevelon) loadbevelvalues();
        NL = start;
        if (t == 27 && std::fabs(controlsettings.breakdistance) < tolerance) {
            controlsettings.breakdistance = 5.0f;
            controlsettings.breakdata = 1;
            controlsettings.breaklimit = 10;
        }
        if (std::fabs(controlsettings.breakdistance) > tolerance || breakanglecount > 0) markcorners();
        NL = start;
        if (t == 29) startslowdown = 1;
        if (!startpointset && t != 40) setprogramstart();
        entityrecord& first = DWG1.entities[start];
        g110angle = 0;
        const bool firstarc = std::abs(first.kind) == 2;
        const float firstdiameter = firstarc ? 2 * std::hypot(first.x1 - first.xc, first.y1 - first.yc) : 0.0f;
        if (cls == 8 && firstarc) ncwords.drilldiameter = firstdiameter;
        if (takeschainlayer(t)) {
            // The layer of the chain names the layer row its codes are taken from.
            if (dxflayercount > 0 && !first.layer.empty()) {
                const int16_t keptprocess = curprocess, keptkind = holekind;
                strreg = first.layer;
                loaddxflayerprocs();
                curprocess = keptprocess;
                holekind = keptkind;
            }
            if (cls == 8 && firstarc) penpos = {first.xc, first.yc};
        }
        if (t == 24 && (cls == 9 || cls == 10) && firstarc) {
            penpos = {first.xc, first.yc};
            ncwords.drilldiameter = firstdiameter;
            punchdiameter = firstdiameter;
        }
        const bool firstofprogram = curpath == 1 && firstchain && !startrapid && startpointset == 1;
        if (!firstofprogram || cutshortstate != 0) {
            if (holeavoid != 0 && cutshortstate == 0) checkrapidpath();
            NL = start;
            if (t != 40) rapidtostart();
            NL = start;
        }
        if (inputtype == 0 && first.feedrate > tolerance) {
            curfeed = first.feedrate;
            if (std::fabs(curfeed - feedwritten) > 1) {
                writefeedblock();
                ownfeed = true;
            }
        }
        int16_t current = start;
        if (pointortext(cls)) {
            outputpointchain(start);
            firstchain = 0;
            continue;
        }
        if (first.kind == 3) {
            qntext = msg(25, 36, "Text entity but not text process");
            ncnotice(5);
            first.workmark = 1;
            firstchain = 0;
            continue;
        }
        if (cls == 2 && prepiercemode == 2) {
            if (filmcutoption != 2) {
                if (prepierceradius > tolerance) {
                    const float len = std::hypot(first.x2 - first.x1, first.y2 - first.y1);
                    if (len > tolerance && std::abs(first.kind) == 1) {
                        preg = {(first.x2 - first.x1) / len * prepierceradius, (first.y2 - first.y1) / len * prepierceradius};
                        emitlinearmove();
                    }
                }
                writeprepierce();
                break;
            }
            writefilmcut();
        }
        if (!startpointset) {
            if (!(isessi(t) && cls == 1) || sectionflags.rapidoutmarking) function("RAPID OFF");
        }
        if (cls == 4 || cls == 5) processstart();
        if (t == 40) ncposition = {first.x1, first.y1};
        pathprocesson();
        if (!breakmarked && controlsettings.smallholemode == 0) {
            holecode = 0;
            writeholesize();
        } else {
            // The chain starts without its hole function on purpose: the moves leave it so.
            holeinforce = holeclassofpath();
        }
        if (statusflag) return;
        // The entities of the chain.
        lastentity = 0;
        for (int steps = 0; steps <= DWG1.NLS; ++steps) {
            NL = current;
            entityrecord& e = DWG1.entities[current];
            // An own feed with a percentage is the entity move's business.
            if (e.feedrate > tolerance && e.percent <= tolerance) curfeed = e.feedrate;
            if (kind == 1 && !feedreduced && smallholefeed > tolerance) {
                curfeed = processfeed * smallholefeed;
                feedreduced = 1;
            }
            if (std::fabs(curfeed - feedwritten) > 1) writefeedblock();
            else if (ownfeed && e.feedrate <= tolerance) updatefeed2();
            if (t == 40) {
                if (e.role == 1) {
                    strreg2 = "ATTACCO";
                    substncvars();
                }
                e.workmark = 1;
            }
            if (controlsettings.offbeforeexit && (e.role == 2 || e.next == 0)) function("OFF BEFORE EXIT");
            const bool entry = entryfeed > tolerance && entryfeed < 1 && e.role == 1;
            float keptfeed = 0;
            int16_t keptreduced = feedreduced;
            if (entry) {
                keptfeed = feedreduced ? curfeed : (feedwritten > tolerance ? feedwritten : curfeed);
                curfeed = processfeed * entryfeed;
                feedreduced = 0;
                writefeedblock();
            }
            if (weldprepmode > 0 && hasbevelcorner(t)) bevelcorner();
            NL = current;
            outputbevel();
            if (statusflag) return;
            if (entry) {
                curfeed = keptfeed;
                writefeedblock();
                feedreduced = keptreduced;
            }
            NL = current;
            lastentity = current;
            const int16_t next = DWG1.entities[current].next;
            if (next == 0) break;
            if (next > DWG1.NLS || next < 0 || !DWG1.entities.valid(next)) {
                qntext = msg(25, 39, "Ignoring pointer ") + strsingle(static_cast<float>(next)) +
                         msg(25, 40, ".  Exceeds entity number") + strsingle(static_cast<float>(DWG1.NLS));
                ncnotice(7);
                break;
            }
            if (DWG1.entities[next].workmark) break;
            if (next == lastentity) {
                qntext = msg(25, 38, "Circular reference at block ") + strsingle(static_cast<float>(next));
                ncnotice(7);
                DWG1.entities[next].workmark = 1;
                DWG1.entities[next].next = 0;
                break;
            }
            if (DWG1.entities[lastentity].role == 1) function("AFTER ENTRY");
            firstentity = false;
            current = next;
        }
        (void)firstentity;
        (void)savedmode;
        // The process stays on when the next path follows on without a rapid.
        if (keepprocess == 0) {
            if (pathchainstart(curpath) == 0) {
                checkcutshort();
                keepprocess = cutshortstate;
            }
            if (!((cls == 2 && cutshort) || keepprocess == 2)) keepprocess = 0;
            if (keepprocess == 0) {
                cutshortstate = 0;
                pathprocessoff();
            }
        }
        firstchain = 0;
        if (t == 8) break;
    }
    if (t == 24) processstop();
    if (platebreak == 1 && breakupsfound == 1) cutpathbreakups();
}

}  // namespace cnc
