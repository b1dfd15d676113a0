// The NC generator driver: checks the job, opens the program, runs the passes over the paths
// in cut order, adds the plate extras and closes the program. A run that fails or is
// cancelled after the program was opened leaves the previous program of that name as it was.
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <vector>

#include "cad/cadregisters.h"
#include "config/config.h"
#include "config/controltraits.h"
#include "config/fichepform.h"
#include "graphics/extents.h"
#include "core/filenames.h"
#include "core/core.h"
#include "ui/helpers.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "nesting/nesting.h"
#include "nesting/dialogs/platedb.h"
#include "nesting/plates/trimline.h"
#include "paths/cutseqform.h"
#include "paths/paths.h"
#include "paths/pathhooks.h"
#include "ui/ui.h"
#include "cad/cadstate.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/engine/nestmodel.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "paths/pathupkeep.h"
#include "platform/ui.h"

namespace cnc {

namespace {

void ncgeneratefunction(const std::string& name) {
    nc.ncfunction = name;
    ncoutputstep(2);
}

void ncgenerateputline(const std::string& text) {
    uis.strreg2 = text;
    ncoutputstep(4);
}

// A yes/no question; in a batch run the default answer is taken without asking.
bool ask(const std::string& text, bool yesdefault) {
    if (nc.batchoutput || nc.kerfremovalmode) return yesdefault;
    core.qntext = text;
    uis.defaultanswer = yesdefault ? 1 : 0;
    qn(8);
    return core.answerflag == 1 && core.cancelflag == 0;
}

// A call of subroutine `value` (0 the cutoff, -1 the gas-axe cuts).
void subcallvalue(int16_t value) {
    const int16_t kept = nc.progno;
    nc.progno = value;
    writesubcall();
    nc.progno = kept;
}

void rapidto(vector2 target) {
    core.preg = {target.x - nc.ncposition.x, target.y - nc.ncposition.y};
    if (std::hypot(core.preg.x, core.preg.y) > core.tolerance) rapidmove();
}

bool ncgeneratelisted(const std::vector<int16_t>& paths, int16_t p) { return std::find(paths.begin(), paths.end(), p) != paths.end(); }

// The points of a drawn entity from its start, short of its end: arcs in steps of at most
// 10 degrees.
void ncgenerateentitypoints(const entityrecord& r, bool reversed, std::vector<vector2>& out) {
    constexpr double turn = 6.283185307179586;
    if (std::abs(r.kind) != 2) {
        out.push_back(reversed ? vector2{r.x2, r.y2} : vector2{r.x1, r.y1});
        return;
    }
    const double a0 = std::atan2(r.y1 - r.yc, r.x1 - r.xc), a1 = std::atan2(r.y2 - r.yc, r.x2 - r.xc);
    double sweep = r.kind > 0 ? a1 - a0 : a0 - a1;
    while (sweep <= 0) sweep += turn;
    while (sweep > turn) sweep -= turn;
    if (std::hypot(r.x2 - r.x1, r.y2 - r.y1) < core.tolerance) sweep = turn;
    const double rad = std::hypot(r.x1 - r.xc, r.y1 - r.yc), sense = r.kind > 0 ? 1 : -1;
    const int pieces = std::clamp(static_cast<int>(std::ceil(sweep / (turn / 36))), 2, 36);
    for (int i = 0; i < pieces; ++i) {
        const double a = reversed ? a1 - sense * sweep * i / pieces : a0 + sense * sweep * i / pieces;
        out.push_back({static_cast<float>(r.xc + rad * std::cos(a)), static_cast<float>(r.yc + rad * std::sin(a))});
    }
}

bool ncgeneratecontourentity(const entityrecord& r) { return std::lround(r.role) == 0 && (r.kind == 1 || std::abs(r.kind) == 2); }

bool ncgeneratecutting(int16_t p) {
    iscutprocess(core.DWG1.paths[p].process);
    const bool cutting = core.answerflag == 1;
    core.answerflag = 0;
    return cutting;
}

// The drawn contour of a cutting path as a polygon: its contour entities in chain order, then
// any the chain does not reach (a broken link, an entity taken out), each joined to the one
// whose end lies nearest; gaps are closed straight. Empty for a path that cuts nothing.
std::vector<vector2> ncgenerateoutline(int16_t p) {
    std::vector<vector2> out;
    if (!ncgeneratecutting(p)) return out;
    const drawingrecord& d = core.DWG1;
    const auto usable = [&](int16_t e) {
        if (e < 1 || e > d.NLS || !d.entities.valid(e)) return false;
        const entityrecord& r = d.entities[e];
        return ncgeneratecontourentity(r) && std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2) && std::isfinite(r.y2) &&
               std::isfinite(r.xc) && std::isfinite(r.yc);
    };
    std::vector<int16_t> walked;
    std::vector<char> seen(static_cast<std::size_t>(d.NLS) + 1, 0);
    const int16_t start = pathchainstart(p);
    for (int16_t e = start, steps = 0; e >= 1 && e <= d.NLS && d.entities.valid(e) && steps <= d.NLS; ++steps) {
        const entityrecord& r = d.entities[e];
        if (std::abs(r.path) != p || seen[static_cast<std::size_t>(e)]) break;
        walked.push_back(e);
        seen[static_cast<std::size_t>(e)] = 1;
        if (r.next == start || r.next == e) break;
        e = r.next;
    }
    std::vector<int16_t> left;
    for (int16_t e : pathentitylist(p))
        if (usable(e) && !seen[static_cast<std::size_t>(e)]) left.push_back(e);
    vector2 at{};
    bool begun = false;
    // Each entity's points and its end: the next one may start elsewhere.
    const auto take = [&](const entityrecord& r, bool reversed) {
        ncgenerateentitypoints(r, reversed, out);
        at = reversed ? vector2{r.x1, r.y1} : vector2{r.x2, r.y2};
        out.push_back(at);
        begun = true;
    };
    for (int16_t e : walked)
        if (usable(e)) take(d.entities[e], false);
    while (!left.empty()) {
        std::size_t best = 0;
        bool reversed = false;
        double nearest = 1e300;
        for (std::size_t k = 0; k < left.size() && begun; ++k) {
            const entityrecord& r = d.entities[left[k]];
            const double a = std::hypot(r.x1 - at.x, r.y1 - at.y), b = std::hypot(r.x2 - at.x, r.y2 - at.y);
            if (a < nearest) nearest = a, best = k, reversed = false;
            if (b < nearest) nearest = b, best = k, reversed = true;
        }
        take(d.entities[left[best]], reversed);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(best));
    }
    if (out.size() < 3) out.clear();
    return out;
}

bool ncgenerateinside(const std::vector<vector2>& poly, vector2 q) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const vector2 a = poly[i], b = poly[j];
        if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// A part whose outline the check refuses is refused whole: its holes cut alone would hole the
// plate and make no part, and a hole of an outline that did not close is no part of its own.
// Every path is checked before any is written; the holes of a refused outline (the contours
// one deeper inside it, whatever part number they were given) are each named with it.
void refusepartsofrefusedoutlines() {
    nc.partsrefused.clear();
    if (!(core.cadmode && nc.checkpartpaths)) return;
    drawingrecord& d = core.DWG1;
    std::vector<int16_t> refused;
    for (int16_t p = 1; p <= d.pathcount; ++p)
        if (core.DWG1.pathnumberok(p) && !checkpathgeometry(p)) refused.push_back(p);
    nc.partsrefused = refused;
    nc.pathsrefused = static_cast<int16_t>(nc.pathsrefused + refused.size());
    if (refused.empty()) return;
    // The contours as drawn: a refused path's entities, marked done by the check, are taken
    // as undone meanwhile.
    std::vector<int16_t> marks(static_cast<std::size_t>(d.NLS) + 1, 0);
    for (int16_t e = 1; e <= d.NLS; ++e)
        if (d.entities.valid(e)) marks[static_cast<std::size_t>(e)] = d.entities[e].workmark;
    for (int16_t r : refused)
        for (int16_t e : pathentitylist(r))
            if (e >= 1 && e <= d.NLS && d.entities.valid(e)) d.entities[e].workmark = 0;
    std::vector<std::vector<vector2>> outline(static_cast<std::size_t>(std::max<int>(d.pathcount, 0)) + 1);
    for (int16_t p = 1; p <= d.pathcount; ++p)
        if (core.DWG1.pathnumberok(p)) outline[static_cast<std::size_t>(p)] = ncgenerateoutline(p);
    for (int16_t e = 1; e <= d.NLS; ++e)
        if (d.entities.valid(e)) d.entities[e].workmark = marks[static_cast<std::size_t>(e)];
    // How deep each contour lies: the number of other contours around it.
    std::vector<std::array<float, 4>> box(outline.size(), {0, 0, -1, -1});
    for (std::size_t p = 0; p < outline.size(); ++p)
        for (std::size_t k = 0; k < outline[p].size(); ++k) {
            const vector2 v = outline[p][k];
            auto& b = box[p];
            if (k == 0) b = {v.x, v.y, v.x, v.y};
            b = {std::min(b[0], v.x), std::min(b[1], v.y), std::max(b[2], v.x), std::max(b[3], v.y)};
        }
    const auto around = [&](int16_t inner, int16_t outer) {
        const auto& o = outline[static_cast<std::size_t>(outer)];
        const auto& i = outline[static_cast<std::size_t>(inner)];
        if (inner == outer || o.empty() || i.empty()) return false;
        const auto& b = box[static_cast<std::size_t>(outer)];
        const vector2 v = i.front();
        return v.x >= b[0] && v.x <= b[2] && v.y >= b[1] && v.y <= b[3] && ncgenerateinside(o, v);
    };
    std::vector<int> depth(outline.size(), 0);
    for (int16_t q = 1; q <= d.pathcount; ++q)
        for (int16_t c = 1; c <= d.pathcount; ++c)
            if (around(q, c)) ++depth[static_cast<std::size_t>(q)];
    for (int16_t q = 1; q <= d.pathcount; ++q) {
        if (!core.DWG1.pathnumberok(q) || ncgeneratelisted(nc.partsrefused, q)) continue;
        int16_t owner = 0;
        for (int16_t r : refused) {
            const bool numbered = d.paths[r].pathpart > 0 && d.paths[q].pathpart == -d.paths[r].pathpart;
            const bool within = depth[static_cast<std::size_t>(r)] % 2 == 0 && around(q, r) &&
                                depth[static_cast<std::size_t>(q)] == depth[static_cast<std::size_t>(r)] + 1;
            if (numbered || within) owner = r;
        }
        if (owner == 0) continue;
        core.qntext = msg(25, 41, "Path") + strsingle(static_cast<float>(q)) + msg(25, 57, " not cut: ") + msg(25, 93, "the outline of its part, path") +
                      strsingle(static_cast<float>(owner)) + msg(25, 94, ", is not cut");
        ncnotice(5);
        ++core.partproblems;
        for (int16_t e : pathentitylist(q))
            if (e >= 1 && e <= d.NLS && d.entities.valid(e)) d.entities[e].workmark = 1;
        nc.partsrefused.push_back(q);
        ++nc.pathsrefused;
    }
}

// One path of the loop (failure leaves `statusflag` set).
void writeonepath(int16_t p) {
    core.statusflag = 0;
    if (nc.prepiercemode == 2 && processclassof(core.DWG1.paths[p].process) != 2) return;
    // Refused, and named, before the loop.
    if (core.cadmode && nc.checkpartpaths && ncgeneratelisted(nc.partsrefused, p)) return;
    nc.tappingflag = 0;
    const int16_t first = pathchainstart(p);
    if (first == 0) {
        core.qntext = msg(25, 6, "No start entity for layer ") + strsingle(static_cast<float>(p));
        ncnotice(7);
        core.statusflag = 0;
        return;
    }
    // A part program is checked as the machine would cut it; a path that would harm the part
    // is left out (the nest output places checked parts).
    if (core.cadmode && nc.checkpartpaths) {
        if (!checkpathgeometry(p)) {
            ++nc.pathsrefused;
            return;
        }
        ++nc.pathspassed;
    }
    // Each path's layer gives its own hole kind.
    nc.holekind = 0;
    if (!core.DWG1.entities[first].layer.empty() && nc.dxflayercount > 0) {
        const int16_t kept = nc.currentprocess;
        core.strreg = core.DWG1.entities[first].layer;
        loaddxflayerprocs();
        nc.currentprocess = kept;
    }
    pth.curpath = p;
    if (isrouter(settings.currentcontrol)) {
        const float reference = core.cadmode ? core.DWG1.thickness : (core.jobthickness > core.tolerance ? core.jobthickness : core.DWG1.thickness);
        iscutprocess(core.DWG1.paths[p].process);
        const bool cutting = core.answerflag == 1;
        std::array<float, 101> depths{};
        int16_t count = 0;
        if (!depthpasses(reference, pth.routerdepth, core.DWG1.thickness, cutting, depths, count)) {
            core.qntext = msg(26, 1, "Maximum of ") + strsingle(100.0f);
            ncnotice(7);
            return;
        }
        for (int16_t i = 1; i <= count; ++i) {
            nc.workingdepth = depths[static_cast<std::size_t>(i)];
            outputnextpath();
            if (core.statusflag) return;
            if (cutting && i < count)
                for (int16_t e : pathentitylist(p)) core.DWG1.entities[e].workmark = 0;
        }
        return;
    }
    preparepointprocess();
    outputnextpath();
    if (core.statusflag) return;
    if (processclassof(nc.currentprocess) == 8) {
        if (nc.tappingflag == 1) repeatfortapping();
        if (core.statusflag) return;
        processstop();
    }
}

// The path loop of one pass.
void pathloop() {
    core.statusflag = 0;
    for (int16_t p = 1; p <= core.DWG1.pathcount; ++p) {
        if (!core.DWG1.pathnumberok(p)) continue;
        const pathrecord& path = core.DWG1.paths[p];
        if (path.pathkind == 2 && nc.controlsettings.switchvalues[11] == 1) continue;
        pth.curpath = p;
        nc.keepprocess = 0;
        if (path.linkedpath >= 1 && path.linkedpath <= core.DWG1.pathcount) {
            nc.linkedpath = path.linkedpath;
            reopenlinkedpath();
        } else {
            nc.linkedpath = p;
        }
        const int16_t part = path.pathpart;
        nc.currentprocess = path.process;
        if (nc.ncoutputactive && nc.nestprogram && settings.blocknumbermode == 1) {
            const int16_t c = processclassof(nc.currentprocess);
            if (c != 0 && c != 1 && c != 3 && c != 6 && part != nc.lastpartwritten) {
                pth.curpath = p;
                writeafterpart();
                nc.lastpartwritten = part;
            }
        }
        if (nc.sortedoutput && path.process != nc.sequenceprocess) continue;
        writeonepath(p);
        if (core.statusflag) return;
        core.DWG1.paths[p].startentity = nc.chainstart;
        if (!nc.sortedoutput && nc.cutshortstate == 0) stopprocessifchanging();
        nc.lastprocess = nc.currentprocess;
    }
}

}  // namespace

bool depthpasses(float reference, float passdepth, float thickness, bool cutting, std::array<float, 101>& depths, int16_t& count) {
    count = 0;
    const float full = thickness - reference - nc.extradepth;
    if (!cutting) {
        depths[1] = thickness - nc.extradepth;
        count = 1;
        return true;
    }
    if (passdepth < core.tolerance) passdepth = reference;
    if (passdepth < core.tolerance) {
        depths[1] = full;
        count = 1;
        return true;
    }
    // Enough passes to reach the full depth: a remainder gets a pass of its own.
    const double passes = std::ceil((static_cast<double>(reference) - core.tolerance) / passdepth);
    if (passes > 100) return false;
    count = static_cast<int16_t>(std::max(1.0, passes));
    for (int16_t i = 1; i <= count; ++i) {
        const float d = thickness - static_cast<float>(i) * passdepth - nc.extradepth;
        depths[static_cast<std::size_t>(i)] = i == count || d < full ? full : d;
    }
    return true;
}

void pickdrawingprocess() {
    int16_t found = 0;
    for (int16_t p = 1; p <= core.DWG1.pathcount; ++p) {
        if (!core.DWG1.pathnumberok(p) || core.DWG1.paths[p].process == 0) continue;
        if (found != 0 && core.DWG1.paths[p].process != found) return;
        found = core.DWG1.paths[p].process;
    }
    const int16_t c = processclassof(found);
    if (found != 0 && c != 0 && c != 3 && c != 8) nc.currentprocess = found;
}

void updatefeed() {
    if (cfg.feedcount == 0 || cfg.materialcount == 0 || nc.currentprocess == 0) return;
    getfeedrate();
    nc.basefeed = cfg.currentfeed;
    nc.feedrate = cfg.currentfeed;
}

void checkmaterial() {
    core.statusflag = 0;
    const int16_t t = settings.currentcontrol;
    if (startswithfichephead(t)) {
        readficheptexts();
        return;
    }
    if (!core.cadmode && !needsmaterial(t)) return;
    for (int guard = 0; guard < 100; ++guard) {
        if (!core.DWG1.material.empty() && core.DWG1.thickness >= core.tolerance) return;
        core.qntext = msg(25, 12, "Must set material and Thickness");
        ncnotice(7);
        if (nc.batchoutput || nc.kerfremovalmode) {
            core.statusflag = 1;
            return;
        }
        core.cancelflag = 0;
        showpartdata();
        if (core.cancelflag) {
            core.statusflag = 1;
            return;
        }
        if (core.DWG1.material.empty() || core.DWG1.thickness < core.tolerance) {
            // The form left the job as it was: asking again would never end.
            core.statusflag = 1;
            return;
        }
    }
}

void readficheptexts() {
    core.DWG1.thickness = 0;
    core.DWG1.quantity = 0;
    for (int16_t e = 1; e <= core.DWG1.NLS; ++e) {
        if (!core.DWG1.entities.valid(e) || core.DWG1.entities[e].kind != 3) continue;
        std::string text = core.DWG1.entities[e].text;
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::string packed;
        for (char c : text)
            if (!(c == ' ' && !packed.empty() && packed.back() == ' ')) packed += c;
        if (packed.find("FITTING") != std::string::npos || packed.find("FILENAME") != std::string::npos) continue;
        const std::size_t eq = packed.find('=');
        if (eq == std::string::npos) continue;
        const std::string value = packed.substr(eq + 1);
        if (packed.find("THICKNESS") != std::string::npos) core.DWG1.thickness = static_cast<float>(val(value));
        else if (packed.find("JOB") != std::string::npos) cfg.fichepjob = core.DWG1.job = value;
        else if (packed.find("QTY") != std::string::npos || packed.find("QUANT") != std::string::npos) {
            // A quantity the drawing cannot hold is refused, never cut down to the largest it can.
            const double asked = val(value);
            if (asked >= 0 && asked <= 32767) {
                core.DWG1.quantity = cint16(asked);
            } else {
                core.DWG1.quantity = 0;
                const double shown = std::isfinite(asked) ? std::clamp(asked, -2e9, 2e9) : 0.0;
                core.qntext = "quantity " + inttext(static_cast<long long>(shown)) + " is not one of 0 to 32767";
                ncnotice(7);
            }
        }
    }
    // The part size is the extents of the lines and arcs alone: texts and points stand beside it.
    {
        drawingrecord kept = core.DWG1;
        int16_t n = 0;
        for (int16_t e = 1; e <= core.DWG1.NLS && e <= core.DWG1.entities.capacity(); ++e) {
            const int16_t kind = core.DWG1.entities[e].kind;
            if (kind == 1 || kind == -1 || kind == 2 || kind == -2) core.DWG1.entities[++n] = core.DWG1.entities[e];
        }
        core.DWG1.NLS = n;
        float width = 0, height = 0;
        if (n > 0) {
            calcextents();
            width = core.extents[2] - core.extents[0];
            height = core.extents[3] - core.extents[1];
        }
        core.DWG1 = std::move(kept);
        core.DWG1.partwidth = width;
        core.DWG1.partheight = height;
    }
    showfichep();
}

void setprogramstart() {
    if (nc.startpointset) return;
    if (core.NL >= 1 && core.NL <= core.DWG1.NLS && core.DWG1.entities.valid(core.NL)) {
        const entityrecord& e = core.DWG1.entities[core.NL];
        const vector2 s = nc.pointprocessflag && std::abs(e.kind) == 2 ? vector2{e.xc, e.yc} : vector2{e.x1, e.y1};
        // The origin block made where the machine stands program zero: without a start rapid
        // it stands at the first pierce, in every program that writes NC.
        if (settings.absoluteoutput == 1) nc.ncorigin = s;
        nc.programstart = s;
        nc.ncposition = s;
    }
    nc.startpointset = 1;
}

void askstartpoint() {
    nc.startrapid = 0;
    if (nc.kerfremovalmode) {
        nc.startrapid = 1;
        nc.programstart = {};
        return;
    }
    if (!ask(msg(25, 20, "Rapid at the start"), false)) return;
    core.qntext = msg(25, 21, "Program origin");
    gpoint(1);
    if (core.statusflag == 0 && core.cancelflag == 0) {
        nc.startrapid = 1;
        nc.programstart = core.penpos;
    } else {
        core.cancelflag = 1;
    }
}

void returntostart() {
    rapidto(nc.programstart);
    ncgeneratefunction("MACHINE OFF");
    nc.startpointset = 0;
}

void askendpoint() {
    if (!nc.startrapid) return;
    if (nc.kerfremovalmode) {
        rapidto(nc.endpoint);
        return;
    }
    if (nc.batchoutput || (nc.translationmode && pth.outlinemode == 0)) return;
    if (!ask(msg(25, 22, "Rapid at the end"), true)) {
        core.cancelflag = 0;
        return;
    }
    core.qntext = msg(25, 23, "Select point%Return to start/Indicate Point/");
    qn(9);
    if (uis.choicereg == 1) {
        rapidto(nc.programstart);
    } else if (uis.choicereg == 2) {
        core.qntext = msg(25, 24, "End point");
        gpoint(1);
        if (core.statusflag == 0 && core.cancelflag == 0) rapidto(core.penpos);
    }
    core.cancelflag = 0;
}

void reopenlinkedpath() {
    for (int16_t e : pathentitylist(nc.linkedpath)) core.DWG1.entities[e].workmark = 0;
}

void processstop() { ncgeneratefunction(processexists(nc.currentprocess) ? nc.processname[static_cast<std::size_t>(nc.currentprocess)] + " STOP" : std::string()); }

void stopprocessifchanging() {
    const int16_t next = static_cast<int16_t>(pth.curpath + 1);
    const int16_t nextprocess = core.DWG1.pathnumberok(next) ? core.DWG1.paths[next].process : 0;
    if (nextprocess == nc.currentprocess || !processexists(nc.currentprocess)) return;
    processstop();
}

void writeafterpart() {
    ncgeneratefunction("AFTER PART");
    flushheaderlines();
}

void flushheaderlines() {
    const int16_t kept = settings.blocknumbermode;
    uis.strreg2.clear();
    substncvars();
    settings.blocknumbermode = 2;
    uis.strreg2.clear();
    substncvars();
    settings.blocknumbermode = kept;
}

void resetdebugview() {}

void ncnotice(int16_t kind) {
    const int16_t keptstatus = core.statusflag, keptcancel = core.cancelflag;
    qn(kind);
    core.statusflag = keptstatus;
    core.cancelflag = keptcancel;
}

void writetoollist() {
    if (nc.drilltoolcount <= 0 || nc.ncoutputfile.empty()) return;
    std::ifstream in(nc.ncoutputfile, std::ios::binary);
    if (!in) return;
    std::string program((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // The list and the program go to one temporary file that replaces the program at once.
    AtomicFile out(nc.ncoutputfile);
    bool ok = out.isopen();
    const int16_t changer = hasfiftystations(settings.currentcontrol) ? 50 : 9;
    auto write = [&](const std::string& text) { ok = ok && out.write(text) && out.write("\r\n"); };
    for (int16_t k = 1; k <= nc.drilltoolcount && k <= drilltoolcapacity; ++k) {
        if (k > 1 && (k - 1) % changer == 0) write(msg(25, 29, "(*** Reload tool changer)"));
        // A tool without its own text is listed by the description its holes were written with.
        const std::string& text = nc.drilltools[static_cast<std::size_t>(k)].tooltext.empty() && k <= tooldescriptioncapacity
                                      ? nc.tooldescriptions[static_cast<std::size_t>(k)]
                                      : nc.drilltools[static_cast<std::size_t>(k)].tooltext;
        write(bracketstoollist(settings.currentcontrol) ? "( " + text + " )" : text);
    }
    ok = ok && out.write(program);
    if (ok) ok = out.commit();
    else out.abandon();
    if (!ok) {
        core.qntext = msg(177, 20, "Cannot write ") + nc.ncoutputfile + writefailure(out.error());
        ncnotice(7);
        core.statusflag = 1;
    }
}

void generatenc() {
    nc.viacapacity = viapointcapacity;
    nc.viax = {};
    nc.viay = {};
    core.statusflag = 0;
    nc.ncgeneratorfailed = 0;
    nc.generatedflag = 0;
    bool opened = false;
    bool cancelled = false;
    bool failed = false;

    auto report = [&] {
        if (opened && (failed || cancelled)) {
            // Whatever was written is dropped: the previous program stays as it was.
            cancelncoutput();
        }
        if (opened && !failed && !cancelled) {
            if (!nc.translationmode) {
                core.qntext = msg(25, 7, "NC program generated in file ") + nc.ncoutputfile;
                ncnotice(5);
            }
            nc.generatedflag = 1;
        }
        nc.ncoutputactive = 0;
        nc.nestprogram = 0;
        if (pth.holeavoid != 0 && opened && !failed && !cancelled) {
            core.qntext = strsingle(static_cast<float>(nc.rapidcount)) + msg(25, 8, " Total rapid movements ") +
                     strsingle(static_cast<float>(nc.headupcount)) + msg(25, 9, " Head Up operations ") +
                     strsingle(static_cast<float>(nc.addedrapidcount)) + msg(25, 10, " Rapid movements added");
            // A batch with nobody at hand prints the counts: no one is there to press a key
            // after each program.
            ncnotice(nc.batchoutput && !ui().attended() ? 5 : 7);
        }
        core.cancelflag = 0;
        core.statusflag = failed ? 1 : 0;
        nc.ncgeneratorfailed = failed ? 1 : 0;
    };

    if (isrouter(settings.currentcontrol)) {
        askthickness();
        if (core.statusflag) {
            failed = true;
            return report();
        }
    }
    // A fresh run: no corner marks, no bevel head state, no counters.
    for (int16_t e = 1; e <= core.DWG1.NLS; ++e)
        if (core.DWG1.entities.valid(e)) {
            auto& m = core.DWG1.entities[e].ncmarks;
            m[0] = m[1] = m[2] = 0;
        }
    resetncstate();
    // The router's head has written no height in a new program.
    nc.ncheight = 0;
    nc.heightwritten = 0;
    nc.rapidcount = nc.headupcount = nc.addedrapidcount = 0;
    nc.pathsrefused = nc.pathspassed = 0;
    nc.partsrefused.clear();
    nc.oncount = nc.edgecount = 0;
    nc.startpointset = 0;
    nc.startrapid = 0;
    nc.cutshortstate = 0;
    nc.holestate = 0;
    nc.kerfstate = 0;
    nc.requestedkerf = 0;
    nc.lastprocess = 0;
    nc.lastpartwritten = 0;
    nc.lasttorchcount = 0;
    nc.lasttorchspacing = 0;
    nc.clampflag = 0;
    // Each program registers its own drill tools and starts clear of corner and text blocks.
    nc.drilltoolcount = 0;
    nc.drillreload = 0;
    nc.precornerwritten = 0;
    nc.textheadset = 0;

    if (!core.nestmode) {
        checkmaterial();
        if (core.statusflag) {
            // A cancel in the data form ends the run quietly; a batch run without the data fails.
            failed = nc.batchoutput != 0;
            cancelled = !failed;
            return report();
        }
    }
    if (!core.DWG1.material.empty() && core.DWG1.thickness > 0 && cfg.feedcount > 0) {
        if (nc.processcount > 1) pickdrawingprocess();
        const float keptkerf = core.DWG1.kerf;
        updatefeed();
        if (settings.commoncutnest) core.DWG1.kerf = keptkerf;
        if (nc.feedrate > core.tolerance) core.DWG1.feedrate = nc.feedrate;
        // A path settings kerf of 0 is none given: the feed table's kerf stands, else the part
        // would be cut with no kerf compensation at all.
        if (takespathkerf(settings.currentcontrol) && pth.kerfwidth > core.tolerance) core.DWG1.kerf = pth.kerfwidth;
    }
    // Nests cut along shared lines or bridges get their entries now, once the partners are known.
    if (settings.commoncutnest != 0 || pth.bridgenest != 0) {
        settings.addentrymode = 0;
        if (settings.commoncutnest != 0) {
            pth.ncentries = 1;
            pth.commoncutrerun = 1;
        } else {
            pth.ncallpaths = 1;
        }
        addentries();
        pth.commoncutrerun = 0;
        settings.addentrymode = 1;
    }
    buildpathlists();
    if (pth.holeavoid != 0) {
        // Routed rapids keep clear of the boxes of the contours already cut.
        const int16_t keptprocess = nc.currentprocess;
        setpathboxes();
        nc.currentprocess = keptprocess;
    }

    chooseoutputfile();
    if (core.statusflag || core.cancelflag || !nc.ncoutputactive) {
        cancelled = core.cancelflag != 0;
        failed = !cancelled && core.statusflag != 0;
        if (nc.ncfileopen) opened = true;
        return report();
    }
    opened = true;
    // The start point.
    if (core.plotmode && nc.startoption) {
        nc.startrapid = 1;
        nc.programstart = {};
    } else if (!(nc.translationmode && pth.outlinemode == 0) && !sweepsplate(settings.currentcontrol)) {
        if (settings.platelength > core.tolerance && settings.platewidth > core.tolerance) {
            nc.startrapid = 1;
            nc.programstart = {};
        } else {
            askstartpoint();
            if (core.cancelflag) {
                cancelled = true;
                return report();
            }
        }
    }
    if (nc.startrapid) {
        nc.ncposition = nc.programstart;
        if (settings.absoluteoutput) nc.ncorigin = nc.programstart;
        nc.startpointset = 1;
    }

    // Gas-axe cuts through the plate's skeleton.
    auto gasaxecuts = [] {
        if (writeslstprogram(settings.currentcontrol)) {
            subcallvalue(-1);
            return;
        }
        pthhooks().gasaxetonc();
    };
    // The end of the program, after the paths (and, unless taken in one sweep, the end rapid).
    auto endprogram = [&](bool endrapid) {
        if (core.statusflag) {
            failed = true;
            return report();
        }
        // A program of no path is no program: the one there before stays.
        if (nc.pathsrefused > 0 && nc.pathspassed == 0) {
            core.qntext = msg(25, 96, "Every path left out: no NC program written");
            ncnotice(5);
            failed = true;
            return report();
        }
        if (endrapid) {
            if (model().trimsettings.trimtype > 0 && model().curnest.ntrim >= 2) {
                if (!writeslstprogram(settings.currentcontrol)) trimplate();
                else if (settings.subroutinelevels > 0) subcallvalue(0);
            } else if (model().irregular && model().platesource == 2 && settings.platedbmode != 0) {
                // A stock plate cut without a remnant is used up.
                makeplateinactive();
            }
            if (pth.axecount > 0 && model().axeparameters.applyaxe == 0) gasaxecuts();
            if (pth.platebreak == 2 && pth.breakupsfound == 1) cutedgebreakups();
            if (core.statusflag) {
                failed = true;
                return report();
            }
        }
        if (endrapid && !core.nestmode) askendpoint();
        nc.currentprocess = nc.lastprocess;
        buildnc(5);
        if (core.statusflag) {
            failed = true;
            // Build step 5 has closed (or dropped) the file already.
            opened = false;
            return report();
        }
        if (writestoollist(settings.currentcontrol)) writetoollist();
        report();
    };
    if (sweepsplate(settings.currentcontrol)) {
        // The multi-head drilling machine takes the plate in one sweep from left to right.
        outputbyxorder();
        return endprogram(false);
    }
    if (pth.axecount > 0 && model().axeparameters.applyaxe == 1) gasaxecuts();
    refusepartsofrefusedoutlines();
    // Pass questions.
    nc.prepiercemode = pth.prepierce;
    nc.passflag = 0;
    nc.filmcutoption = 0;
    if (!(core.cadmode || core.plotmode || settings.inputfiletype != 0 || settings.outputfiletype != 0)) nc.prepiercemode = 0;
    if (offersprepierce(settings.currentcontrol) && nc.prepiercemode == 0) {
        if (ask(msg(25, 1, "Use PrePierce Pass"), false)) nc.prepiercemode = 2;
        nc.passflag = 1;
    } else if (nc.prepiercemode != 0) {
        nc.prepiercemode = 2;
        nc.passflag = 1;
    }
    if (nc.sectionflags.filmcut) {
        if (ask(msg(25, 2, "Use film cut pass"), false)) {
            nc.filmcutoption = 2;
            nc.prepiercemode = 2;
        } else {
            nc.filmcutoption = 1;
            nc.prepiercemode = 0;
        }
    }
    core.cancelflag = 0;
    nc.sortedoutput = 0;
    if (nc.usesequence == 1 && !nc.kerfremovalmode && !nc.batchoutput && !(core.cadmode && cad.kerfrunning)) {
        const int16_t sorted = asksortedoutput();
        if (sorted < 0) {
            cancelled = true;
            return report();
        }
        nc.sortedoutput = sorted;
    }
    // An empty sequence (Enter after "Only one operation", or Clear) asks for no order.
    const std::vector<int16_t> order = nc.sortedoutput ? sortedprocessorder() : std::vector<int16_t>{};
    if (order.empty()) nc.sortedoutput = 0;

    if (!nc.sortedoutput) {
        if (nc.prepiercemode > 0 && (nc.passflag || nc.filmcutoption == 2)) {
            const int16_t keptavoid = pth.holeavoid;
            pth.holeavoid = 0;
            if (nc.filmcutoption == 2) {
                nc.prepiercemode = 2;
                ncgenerateputline(msg(25, 4, "(Film Cut pass)"));
                pathloop();
                nc.prepiercemode = 1;
                nc.filmcutoption = 1;
                if (!core.statusflag) returntostart();
                cleardonemarks();
                ncgenerateputline(msg(25, 5, "(Normal Pass)"));
            } else {
                nc.prepiercemode = 2;
                ncgeneratefunction("PREPIERCE START");
                pathloop();
                nc.prepiercemode = 1;
                if (!core.statusflag) returntostart();
                ncgeneratefunction("PREPIERCE STOP");
            }
            pth.holeavoid = keptavoid;
            if (core.statusflag) {
                failed = true;
                return report();
            }
        }
        pathloop();
    } else {
        // One group per process in the order of the sequence, the others after it.
        for (std::size_t k = 0; k < order.size() && !core.statusflag; ++k) {
            const int16_t q = order[k];
            nc.sequenceprocess = q;
            bool any = false;
            for (int16_t p = 1; p <= core.DWG1.pathcount; ++p) any = any || (core.DWG1.pathnumberok(p) && core.DWG1.paths[p].process == q);
            if (!any) continue;
            if (nc.prepiercemode > 0 && nc.passflag) {
                nc.prepiercemode = 2;
                pathloop();
                nc.prepiercemode = 1;
                if (!core.statusflag) returntostart();
            }
            if (!core.statusflag) pathloop();
            nc.currentprocess = q;
            if (!core.statusflag) processstop();
        }
    }
    endprogram(true);
}

}  // namespace cnc
