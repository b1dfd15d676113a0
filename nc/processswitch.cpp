// Switching a path's process, kerf compensation and hole mode on and off, and the feed block.
// Only names of NC functions are chosen here; their text comes from the control file.
#include <cmath>

#include "bevel/bevel.h"
#include "config/config.h"
#include "core/core.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "paths/paths.h"
#include "ui/ui.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

std::size_t at(int16_t p) { return static_cast<std::size_t>(p); }

void function(const std::string& name) {
    ncfunction = name;
    ncoutputstep(2);
}

bool pathvalid(int16_t p) { return p >= 1 && p <= DWG1.pathcount && DWG1.paths.valid(p); }

const pathrecord* currentpathrecord() { return pathvalid(pth.curpath) ? &DWG1.paths[pth.curpath] : nullptr; }

int16_t pathkerfside() {
    const pathrecord* p = currentpathrecord();
    if (!p) return 0;
    return p->kerfside < 0 ? -1 : (p->kerfside > 0 ? 1 : 0);
}

int16_t pathkind(int16_t path) { return pathvalid(path) ? DWG1.paths[path].pathkind : 0; }

bool insidekind(int16_t kind) { return kind == 1 || kind == 3 || kind == 4; }

std::string processtext(int16_t p) { return processexists(p) ? processname[at(p)] : std::string(); }

int16_t classof(int16_t p) { return processexists(p) ? processclass[at(p)] : -1; }

}  // namespace

void startkerf() {
    requestedkerf = pathkerfside();
    if (kerfingeometry() || requestedkerf == 0 || kerfstate != 0) return;
    classifyprocess();
    if (nokerfflag) return;
    outputkerf();
}

void outputkerf() {
    const int16_t t = currentcontrol;
    if (hasbevelfeed(t)) {
        const float keptkerf = DWG1.kerf;
        updatefeed2();
        DWG1.kerf = keptkerf;
    }
    if (weldprepmode > 0 && bevelon) return;
    if (skipsrepeatedkerf(t) && requestedkerf == kerfstate) return;
    std::string name;
    switch (requestedkerf) {
    case -1: name = "KERF LEFT"; break;
    case 0: name = "KERF OFF"; break;
    case 1: name = "KERF RIGHT"; break;
    default:
        qntext = msg(25, 11, "illegal kerfc") + strsingle(static_cast<float>(requestedkerf));
        ncnotice(7);
        return;
    }
    if (requestedkerf != 0 && sectionflags.kerfleftinside && insidekind(pathkind(linkedpath ? linkedpath : pth.curpath))) name += " INSIDE";
    if (alwayswriteskerf(t) || !(bevelheads > 0 && bevelheadkerf == 0)) function(name);
}

void kerfoff() {
    requestedkerf = pathkerfside();
    classifyprocess();
    if (requestedkerf != 0 && !nokerfflag) function("KERF OFF");
    if (feedafterkerfoff(currentcontrol)) updatefeed2();
}

void clampon() {
    classifyprocess();
    if (clampflag || nokerfflag) return;
    function("CLAMP ON");
    clampflag = 1;
}

void pathprocesson() {
    const int16_t t = currentcontrol;
    if (ncoutputactive && blocknumbermode == 3 && switchvalues[16] == 0) flushheaderlines();
    if (t == 8) clampon();
    const int16_t cls = classof(curprocess);
    if (cls != 6 && writesprocessstart(t)) function(processtext(curprocess) + " START");
    processonnow = curprocess;
    lastonprocess = curprocess;
    if (!writeslatekerf(t) && secondswitches[1] == 0) startkerf();
    if (takespathprocess(t)) {
        const pathrecord* p = currentpathrecord();
        if (p && processexists(p->process)) curprocess = p->process;
    }
    if (isessi(t) && cls == 1 && !sectionflags.rapidoutmarking) function("RAPID ON");
    if (t == 20) requestedkerf = pathkerfside();
    // A chain that begins with a bevel ramp starts the automatic bevel with the process.
    if (hasbevelauto(t) && NL >= 1 && NL <= DWG1.NLS && DWG1.entities.valid(NL)) {
        const entityrecord& e = DWG1.entities[NL];
        if (std::lround(e.role) == 3 && isbeveled2(NL)) {
            ncwords.bevelangle = static_cast<float>(e.bevelhead[1] * 180.0 / 3.14159265358979323846);
            startbevelauto();
        }
    }
    // The start function: EDGE for an outside contour of a common-cut nest that starts on the
    // plate edge, ON otherwise.
    bool edge = false;
    if (commoncutnest && NL >= 1 && NL <= DWG1.NLS && DWG1.entities.valid(NL)) {
        const entityrecord& e = DWG1.entities[NL];
        edge = e.prev == 0 && pathkind(pth.curpath) == 2 && pth.entrytype != 0 && e.role == 0;
    }
    // A path marked to start on the plate edge takes the edge code where the process has one.
    if (pth.edgestartpath != 0 && pth.edgestartpath == pth.curpath && processexists(curprocess) && !edgecode[at(curprocess)].empty()) edge = true;
    // The corner code state: 4 tells the corner output that the process code is already out.
    if (t == 27) {
        const int16_t kept = answerflag;
        isg100process();
        holecode = answerflag == 1 ? 4 : 1;
        answerflag = kept;
    }
    std::string name = processtext(curprocess) + (edge ? " EDGE" : " ON");
    if (edge) ++edgecount;
    else ++oncount;
    function(name);
    if (bevelon && writesbevelon(t) && std::fabs(tiltangle) > 0) function("BEVEL ON");
    if (writeslatekerf(t) && t != 20 && t != 27) startkerf();
    else if (secondswitches[1] == 1 && !writeslatekerf(t)) startkerf();
}

void pathprocessoff() {
    const int16_t t = currentcontrol;
    auto beveloffs = [] {
        if (bevelactive) {
            function("BEVEL OFF");
            bevelactive = 0;
        }
        if (bevelauto) {
            function("BEVEL AUTO OFF");
            bevelauto = 0;
        }
        if (rotateon) {
            function("BEVEL ROTATE OFF");
            rotateon = 0;
        }
    };
    if (hasbevelauto(t) && bevelon && dxflayercount == 0) beveloffs();
    if (t == 30) workingdepth = cutheight;
    if (secondswitches[2] != 0) kerfoff();
    const int16_t p = curprocess;
    function(processtext(p) + " OFF");
    processonnow = 0;
    beveloffs();
    classifyprocess();
    if (!nokerfflag && !keepskerf(t) && secondswitches[2] == 0) kerfoff();
    curprocess = p;
}

void processstart() {
    if (takespathprocess(currentcontrol)) {
        const pathrecord* p = currentpathrecord();
        if (p && processexists(p->process)) curprocess = p->process;
    }
    function(processtext(curprocess) + " START");
}

void setholestate() {
    const int16_t kind = pathkind(linkedpath ? linkedpath : pth.curpath);
    holecode = kind == 1 ? 3 : (kind == 3 ? 2 : 1);
}

void writeholesize() {
    const int16_t kind = pathkind(linkedpath ? linkedpath : pth.curpath);
    if (kind == 1 && pth.smallholesize > 0) {
        if (holecode != 3) {
            if (controlsettings.breakfeedfactor < 1 && pth.curpath > 0 && !reducedfeed) {
                holefeed();
                reducedfeed = 1;
            }
            holecode = 3;
            function("SMALL HOLE");
        }
    } else if (kind == 3) {
        if (holecode != 2) {
            holecode = 2;
            function("LARGE HOLE");
        }
    } else if (holecode != 1) {
        holecode = 1;
        function("OUTSIDE");
        if (std::fabs(curfeed - feedwritten) > 1) {
            writefeedblock();
            reducedfeed = 0;
        }
    }
    holeinforce = holecode;
    if (currentcontrol != 27) holecode = 0;
}

void updatefeed2() {
    if (!ncoutputactive || controlsettings.beveloptions[3] != 0) return;
    if (hasbevelfeed(currentcontrol)) calcbevelfeed();
    else updatefeed();
    if (curfeed < tolerance && DWG1.feedrate > tolerance) {
        curfeed = DWG1.feedrate;
        processfeed = DWG1.feedrate;
    }
    if (controlsettings.breakfeedfactor < 1) holefeed();
    const float before = feedwritten;
    writefeedblock();
    if (std::fabs(before - feedwritten) > 1) reducedfeed = 1;
}

void writefeedblock() {
    const int16_t t = currentcontrol;
    if (t != 43 && controlsettings.breakfeedfactor < tolerance && controlsettings.beveloptions[3] != 0) return;
    const int16_t keptkind = movekind;
    if (t == 43) {
        movekind = 1;
        codenumber = 140;
        buildnc(3);
    } else if (writesfeedcode39(t)) {
        movekind = 1;
        codenumber = 39;
        buildnc(3);
        movekind = keptkind;
    } else if (processfeed > 0 && t != 41) {
        // A feed record moves nothing.
        const std::string keptword = motionword;
        movekind = 0;
        motionword = "F";
        buildnc(3);
        motionword = keptword;
        movekind = keptkind;
    }
    feedwritten = curfeed;
}

}  // namespace cnc
