// Rapid moves between paths: the rapid to a path start with its rapid and head functions, the
// first move of a program, cut-short links between parts and the test of a rapid against the
// contours already cut.
#include <algorithm>
#include <cmath>

#include "cad/cadroutines.h"
#include "config/config.h"
#include "config/controltraits.h"
#include "core/core.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "paths/paths.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

void rapidmovesfunction(const std::string& name) {
    nc.ncfunction = name;
    ncoutputstep(2);
}

// Six times the point distance: ends closer than this count as one point.
float linkgap() { return core.endtolerance > core.tolerance ? core.endtolerance : 0.6f; }

vector2 startof(const entityrecord& e) { return {e.x1, e.y1}; }

float rapidmovesdistance(vector2 a, vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

void emitrapid() {
    ++nc.rapidcount;
    nc.movekind = 2;
    nc.motionword = "G";
    nc.motionnumber = 0;
    if (textrapidsasg1(settings.currentcontrol) && processexists(nc.currentprocess) && nc.processclass[static_cast<std::size_t>(nc.currentprocess)] == 6) nc.motionnumber = 1;
    nc.moveprocess = 0;
    setcuttingflag(false);
    buildnc(3);
}

void emitlinearmove() {
    const bool framed = framesrapids(settings.currentcontrol);
    if (framed) rapidmovesfunction("RAPID ON");
    nc.movekind = 2;
    nc.motionword = "G";
    nc.motionnumber = 1;
    nc.lastmotionnumber = 0;
    nc.moveprocess = 0;
    setcuttingflag(false);
    buildnc(3);
    if (framed) rapidmovesfunction("RAPID OFF");
}

void rapidmove() {
    rapidmovesfunction("RAPID ON");
    core.ic = 1;
    emitrapid();
    rapidmovesfunction("RAPID OFF");
}

void rapidtostart() {
    const int16_t cls = classifyprocess();
    if (!core.DWG1.entitynumberok(core.NL)) {
        nc.rapidcheckstate = 0;
        return;
    }
    const entityrecord& e = core.DWG1.entities[core.NL];
    vector2 target = startof(e);
    if (nc.pointprocessflag) {
        if (std::abs(e.kind) != 2) {
            // Without a centre there is nowhere to drill: the rapid is left out.
            uis.msgboxmode = 1;
            core.qntext = msg(25, 18, "Drill & Tap Process requires circle.  Attempt to drill line or point entity ") +
                     strsingle(static_cast<float>(core.NL));
            ncnotice(7);
            nc.rapidcheckstate = 0;
            return;
        }
        target = {e.xc, e.yc};
    }
    core.preg = {target.x - nc.ncposition.x, target.y - nc.ncposition.y};
    if (std::hypot(core.preg.x, core.preg.y) > core.tolerance) {
        bool switchedabsolute = false;
        if (nc.ncoutputactive && settings.blocknumbermode == 4) {
            flushheaderlines();
            if (settings.absoluteoutput == 0) {
                uis.strreg2 = "G90";
                substncvars();
                settings.absoluteoutput = 1;
                switchedabsolute = true;
            }
        }
        const bool essirapid = isessi(settings.currentcontrol);
        if (nc.cutshortstate == 0 && !(essirapid && nc.rapidmode)) rapidmovesfunction("RAPID ON");
        const bool avoid = pth.holeavoid != 0 && !(core.nestmode && settings.inputfiletype == 0);
        if (nc.cutshortstate != 0) {
            // The short gap to the next part is cut with the process kept on.
            nc.movekind = 2;
            nc.motionword = "G";
            nc.motionnumber = 1;
            nc.moveprocess = nc.currentprocess;
            setcuttingflag(true);
            buildnc(3);
        } else if (avoid) {
            if (nc.rapidcheckstate == 1 && nc.viacount > 0) {
                for (int16_t k = 1; k <= nc.viacount; ++k) {
                    core.preg = {nc.viax[static_cast<std::size_t>(k)] - nc.ncposition.x, nc.viay[static_cast<std::size_t>(k)] - nc.ncposition.y};
                    emitrapid();
                }
                nc.addedrapidcount = static_cast<int16_t>(nc.addedrapidcount + nc.viacount - 1);
            } else if (nc.rapidcheckstate == 2) {
                rapidmovesfunction("HEAD UP");
                ++nc.headupcount;
                emitrapid();
                rapidmovesfunction("HEAD DOWN");
            } else {
                emitrapid();
            }
        } else {
            // Every dialect's reader takes a cut from wherever the head stands: without the rapid
            // the next path's first move would cut across the plate to it.
            emitrapid();
        }
        if (nc.cutshortstate != 0) {
            nc.cutshortstate = 0;
        } else if (!(essirapid && cls == 1 && !nc.sectionflags.rapidoutmarking)) {
            rapidmovesfunction("RAPID OFF");
        }
        if (switchedabsolute) {
            uis.strreg2 = "G91";
            substncvars();
            settings.absoluteoutput = 0;
        }
    }
    nc.rapidcheckstate = 0;
}

void firstmove() {
    if (nc.startrapid) {
        rapidtostart();
        nc.startpointset = 1;
    } else {
        setprogramstart();
    }
}

void canlinkparts() {
    // The drawing program has no nested part kinds and tests the link its own way.
    if (core.cadmode) return cutshortrapid();
    core.answerflag = 0;
    const int16_t next = static_cast<int16_t>(pth.curpath + 1);
    if (!core.DWG1.pathnumberok(pth.curpath) || !core.DWG1.pathnumberok(next)) return;
    const int16_t part = core.DWG1.paths[pth.curpath].pathpart, nextpart = core.DWG1.paths[next].pathpart;
    if (part == 0 || nextpart == 0 || std::abs(part) == std::abs(nextpart)) return;
    const int16_t first = pathchainstart(next);
    if (!core.DWG1.entitynumberok(first)) return;
    const vector2 to = startof(core.DWG1.entities[first]);
    if (rapidmovesdistance(nc.ncposition, to) >= pth.cutshortdistance) return;
    // The link is a straight cut: nothing of either path or any other may lie across it.
    for (int16_t p = 1; p <= core.DWG1.pathcount; ++p)
        if (movecrossespath(nc.ncposition, to, p, true)) return;
    core.answerflag = 1;
}

void checkcutshort() {
    nc.cutshortstate = 0;
    const int16_t next = static_cast<int16_t>(pth.curpath + 1);
    if (settings.commoncutnest || !core.DWG1.pathnumberok(next) || !processexists(nc.currentprocess) || nc.processclass[static_cast<std::size_t>(nc.currentprocess)] != 2) return;
    const int16_t first = pathchainstart(next);
    if (!core.DWG1.entitynumberok(first)) return;
    if (rapidmovesdistance(nc.ncposition, startof(core.DWG1.entities[first])) < linkgap()) {
        nc.cutshortstate = 2;
        return;
    }
    canlinkparts();
    nc.cutshortstate = core.answerflag ? 1 : 0;
}

}  // namespace cnc
