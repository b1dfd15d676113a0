// Switching a path's process, kerf compensation and hole mode on and off, and the feed block.
// Only names of NC functions are chosen here; their text comes from the control file.
#include <cmath>

#include "bevel/bevel.h"
#include "config/config.h"
#include "config/controltraits.h"
#include "core/core.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "paths/paths.h"
#include "ui/ui.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "bevel/bevelstate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

std::size_t processswitchat(int16_t p) { return static_cast<std::size_t>(p); }

void processswitchfunction(const std::string& name) {
    nc.ncfunction = name;
    ncoutputstep(2);
}

const pathrecord* currentpathrecord() { return core.DWG1.pathnumberok(pth.curpath) ? &core.DWG1.paths[pth.curpath] : nullptr; }

int16_t pathkerfside() {
    const pathrecord* p = currentpathrecord();
    if (!p) return 0;
    return p->kerfside < 0 ? -1 : (p->kerfside > 0 ? 1 : 0);
}

int16_t pathkind(int16_t path) { return core.DWG1.pathnumberok(path) ? core.DWG1.paths[path].pathkind : 0; }

bool insidekind(int16_t kind) { return kind == 1 || kind == 3 || kind == 4; }

std::string processtext(int16_t p) { return processexists(p) ? nc.processname[processswitchat(p)] : std::string(); }

}  // namespace

void startkerf() {
    nc.requestedkerf = pathkerfside();
    if (kerfingeometry() || nc.requestedkerf == 0 || nc.kerfstate != 0) return;
    classifyprocess();
    if (nc.nokerfflag) return;
    outputkerf();
}

void outputkerf() {
    const int16_t t = settings.currentcontrol;
    if (hasbevelfeed(t)) {
        const float keptkerf = core.DWG1.kerf;
        updatefeed2();
        core.DWG1.kerf = keptkerf;
    }
    // Bevel output (a bevel head on the machine and a tilt) has the kerf in the geometry;
    // bevel cutting alone still takes the kerf code, unless its paths are kerf contours (the
    // bevel writers come here at every tilt change, not through the path start).
    if (nc.bevelheads > 0 && std::fabs(nc.beveltilt) > core.tolerance) return;
    if (kerfingeometry()) return;
    if (skipsrepeatedkerf(t) && nc.requestedkerf == nc.kerfstate) return;
    std::string name;
    switch (nc.requestedkerf) {
    case -1: name = "KERF LEFT"; break;
    case 0: name = "KERF OFF"; break;
    case 1: name = "KERF RIGHT"; break;
    default:
        core.qntext = msg(25, 11, "illegal kerfc") + strsingle(static_cast<float>(nc.requestedkerf));
        ncnotice(7);
        return;
    }
    if (nc.requestedkerf != 0 && nc.sectionflags.kerfleftinside && insidekind(pathkind(nc.linkedpath ? nc.linkedpath : pth.curpath))) name += " INSIDE";
    if (alwayswriteskerf(t) || !(nc.bevelheads > 0 && cfg.bevelheadkerf == 0)) processswitchfunction(name);
}

// The kerf code that starts a path stays in force over its tilted moves, unless the kerf is in
// the geometry, the set-up's bevel head carries it (no code is written at a tilt there), or the
// control file gives no kerf code that the program keeps.
bool compensatestiltedmoves() {
    if (kerfingeometry() || nc.bevelheads > 0) return false;
    const bool essi = isessicodes(settings.currentcontrol);
    auto written = [essi](const char* name) {
        const int16_t at = findcontrolsection(name);
        if (at == 0 || at + 1 > nc.controllinecount || !nc.controllines.valid(at + 1)) return false;
        const std::string& line = nc.controllines[at + 1];
        if (line.find_first_not_of(' ') == std::string::npos || line[0] == '/') return false;
        return !(essi && essikerfemptied(line));
    };
    return written("KERF LEFT") || written("KERF RIGHT");
}

// An ESSI program that bevels loses its kerf function lines, and no head of the set-up takes
// the kerf: such a program carries its kerf in the geometry or nowhere.
bool kerfonlyingeometry() {
    return isessicodes(settings.currentcontrol) && nc.bevelheads == 0 && bevel.bevelmode != 0 && !compensatestiltedmoves();
}

void kerfoff() {
    nc.requestedkerf = pathkerfside();
    classifyprocess();
    if (nc.requestedkerf != 0 && !nc.nokerfflag) processswitchfunction("KERF OFF");
    if (feedafterkerfoff(settings.currentcontrol)) updatefeed2();
}

void clampon() {
    classifyprocess();
    if (nc.clampflag || nc.nokerfflag) return;
    processswitchfunction("CLAMP ON");
    nc.clampflag = 1;
}

void pathprocesson() {
    const int16_t t = settings.currentcontrol;
    if (nc.ncoutputactive && settings.blocknumbermode == 3 && nc.controlsettings.switchvalues[16] == 0) flushheaderlines();
    if (clampswithprocess(t)) clampon();
    const int16_t cls = processclassof(nc.currentprocess);
    if (cls != 6 && writesprocessstart(t)) processswitchfunction(processtext(nc.currentprocess) + " START");
    nc.processonnow = nc.currentprocess;
    nc.lastonprocess = nc.currentprocess;
    if (!writeslatekerf(t) && nc.controlsettings.secondswitches[1] == 0) startkerf();
    if (takespathprocess(t)) {
        const pathrecord* p = currentpathrecord();
        if (p && processexists(p->process)) nc.currentprocess = p->process;
    }
    if (isessi(t) && cls == 1 && !nc.sectionflags.rapidoutmarking) processswitchfunction("RAPID ON");
    if (takespathkerfside(t)) nc.requestedkerf = pathkerfside();
    // A chain that begins with a bevel ramp starts the automatic bevel with the process.
    if (hasbevelauto(t) && core.NL >= 1 && core.NL <= core.DWG1.NLS && core.DWG1.entities.valid(core.NL)) {
        const entityrecord& e = core.DWG1.entities[core.NL];
        if (std::lround(e.role) == 3 && hasbeveltilt(core.NL)) {
            nc.ncwords.bevelangle = static_cast<float>(e.bevelhead[1] * 180.0 / 3.14159265358979323846);
            startbevelauto();
        }
    }
    // The start function: EDGE for an outside contour of a common-cut nest that starts on the
    // plate edge, ON otherwise.
    bool edge = false;
    if (settings.commoncutnest && core.NL >= 1 && core.NL <= core.DWG1.NLS && core.DWG1.entities.valid(core.NL)) {
        const entityrecord& e = core.DWG1.entities[core.NL];
        edge = e.prev == 0 && pathkind(pth.curpath) == 2 && pth.entrytype != 0 && e.role == 0;
    }
    // A path marked to start on the plate edge takes the edge code where the process has one.
    if (pth.edgestartpath != 0 && pth.edgestartpath == pth.curpath && processexists(nc.currentprocess) && !nc.edgecode[processswitchat(nc.currentprocess)].empty()) edge = true;
    // The corner code state: 4 tells the corner output that the process code is already out.
    if (writesbreakcorners(t)) {
        const int16_t kept = core.answerflag;
        isg100process();
        nc.holestate = core.answerflag == 1 ? 4 : 1;
        core.answerflag = kept;
    }
    std::string name = processtext(nc.currentprocess) + (edge ? " EDGE" : " ON");
    if (edge) ++nc.edgecount;
    else ++nc.oncount;
    processswitchfunction(name);
    if (bevel.bevelmode && writesbevelon(t) && std::fabs(nc.beveltilt) > 0) processswitchfunction("BEVEL ON");
    if (writeslatekerf(t) && !startskerfwithmove(t)) startkerf();
    else if (nc.controlsettings.secondswitches[1] == 1 && !writeslatekerf(t)) startkerf();
}

void pathprocessoff() {
    const int16_t t = settings.currentcontrol;
    auto beveloffs = [] {
        if (nc.bevelactive) {
            processswitchfunction("BEVEL OFF");
            nc.bevelactive = 0;
        }
        if (nc.bevelauto) {
            processswitchfunction("BEVEL AUTO OFF");
            nc.bevelauto = 0;
        }
        if (nc.rotateon) {
            processswitchfunction("BEVEL ROTATE OFF");
            nc.rotateon = 0;
        }
    };
    if (hasbevelauto(t) && bevel.bevelmode && nc.dxflayercount == 0) beveloffs();
    if (isrouter(t)) nc.workingdepth = nc.cutheight;
    if (nc.controlsettings.secondswitches[2] != 0) kerfoff();
    const int16_t p = nc.currentprocess;
    processswitchfunction(processtext(p) + " OFF");
    nc.processonnow = 0;
    beveloffs();
    classifyprocess();
    if (!nc.nokerfflag && !keepskerf(t) && nc.controlsettings.secondswitches[2] == 0) kerfoff();
    nc.currentprocess = p;
}

void processstart() {
    if (takespathprocess(settings.currentcontrol)) {
        const pathrecord* p = currentpathrecord();
        if (p && processexists(p->process)) nc.currentprocess = p->process;
    }
    processswitchfunction(processtext(nc.currentprocess) + " START");
}

void setholestate() {
    const int16_t kind = pathkind(nc.linkedpath ? nc.linkedpath : pth.curpath);
    nc.holestate = kind == 1 ? 3 : (kind == 3 ? 2 : 1);
}

void writeholesize() {
    const int16_t kind = pathkind(nc.linkedpath ? nc.linkedpath : pth.curpath);
    if (kind == 1 && pth.smallholesize > 0) {
        if (nc.holestate != 3) {
            if (nc.controlsettings.breakfeedfactor < 1 && pth.curpath > 0 && !nc.reducedfeed) {
                holefeed();
                nc.reducedfeed = 1;
            }
            nc.holestate = 3;
            processswitchfunction("SMALL HOLE");
        }
    } else if (kind == 3) {
        if (nc.holestate != 2) {
            nc.holestate = 2;
            processswitchfunction("LARGE HOLE");
        }
    } else if (nc.holestate != 1) {
        nc.holestate = 1;
        processswitchfunction("OUTSIDE");
        if (std::fabs(nc.feedrate - nc.lastfeed) > 1) {
            writefeedblock();
            nc.reducedfeed = 0;
        }
    }
    nc.holeinforce = nc.holestate;
    if (!writesbreakcorners(settings.currentcontrol)) nc.holestate = 0;
}

void updatefeed2() {
    if (!nc.ncoutputactive || nc.controlsettings.beveloptions[3] != 0) return;
    if (hasbevelfeed(settings.currentcontrol)) calcbevelfeed();
    else updatefeed();
    if (nc.feedrate < core.tolerance && core.DWG1.feedrate > core.tolerance) {
        nc.feedrate = core.DWG1.feedrate;
        nc.basefeed = core.DWG1.feedrate;
    }
    if (nc.controlsettings.breakfeedfactor < 1) holefeed();
    const float before = nc.lastfeed;
    writefeedblock();
    if (std::fabs(before - nc.lastfeed) > 1) nc.reducedfeed = 1;
}

void writefeedblock() {
    const int16_t t = settings.currentcontrol;
    if (!writesfeedpercent(t) && nc.controlsettings.breakfeedfactor < core.tolerance && nc.controlsettings.beveloptions[3] != 0) return;
    const int16_t keptkind = nc.movekind;
    if (writesfeedpercent(t)) {
        nc.movekind = 1;
        nc.codenumber = 140;
        buildnc(3);
    } else if (writesfeedcode39(t)) {
        nc.movekind = 1;
        nc.codenumber = 39;
        buildnc(3);
        nc.movekind = keptkind;
    } else if (nc.basefeed > 0 && !writesnofeedrecord(t)) {
        // A feed record moves nothing.
        const std::string keptword = nc.motionword;
        nc.movekind = 0;
        nc.motionword = "F";
        buildnc(3);
        nc.motionword = keptword;
        nc.movekind = keptkind;
    }
    nc.lastfeed = nc.feedrate;
}

}  // namespace cnc
