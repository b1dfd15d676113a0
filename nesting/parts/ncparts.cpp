// An NC program read back as part geometry: its motions as entities of the working drawing, the
// centre of an arc programmed by its radius, and the program's moves linked into the part's paths.
#include <algorithm>
#include <cmath>
#include <vector>

#include "config/controltraits.h"
#include "config/setup.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/filenames.h"
#include "core/lettercase.h"
#include "core/registers.h"
#include "nc/openpathends.h"
#include "nc/processtable.h"
#include "ncread/ncread.h"
#include "nctools/ncprogram.h"
#include "nctools/nctoolsregisters.h"
#include "nctools/nctoolsroutines.h"
#include "paths/pathidentify.h"
#include "paths/pathmeasure.h"
#include "nesting/output/nestoutput.h"
#include "nesting/parts/partstore.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "nesting/parts/partsstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

bool iscutclass(int c) { return c > 1 && c != 6 && c != 8; }

// The lines of the program as the line input of the file gives them: ended by CR or CR LF, so
// a file of line feeds only is one line.
std::vector<std::string> crlines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t cr = text.find('\r', start);
        if (cr == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, cr - start));
        start = cr + 1;
        if (start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

struct ncreadrun {
    vector2 start;          // where the block starts
    int16_t previous = 0;   // last nonzero process before the block
    int16_t lastcut = 0;    // process of the last cut this routine kept
    bool moved = false;     // a real move since the last decision
    bool pointstored = false;
    bool full = false;      // the entity table is full
};

// One entity of the block's motion (or a point) of process `process`.
void storencentity(ncreadrun& run, int16_t process, bool point) {
    if (!takenewentity()) {
        newentity();  // reports the full table and sets statusflag
        run.full = true;
        return;
    }
    drawingrecord& d = core.DWG1;
    entityrecord& e = d.entities[d.NLS];
    resetrow(e, entityrecord{});
    const int16_t cls = processrowclass(process, 0);
    const vector2 a = run.start;
    e.x1 = e.x2 = a.x;
    e.y1 = e.y2 = a.y;
    const int16_t motion = nc.movekind;
    if (point || (motion != 2 && motion != 5)) {
        e.kind = 0;
        if (cls == 6 && !core.enttext.empty()) {
            e.kind = 3;
            e.text = core.enttext;
            e.xc = core.textangle;
            e.yc = core.textheight;
        }
        run.pointstored = true;
        run.previous = 0;
    } else {
        e.x2 = a.x + core.preg.x;
        e.y2 = a.y + core.preg.y;
        if (motion == 5) {
            vector2 q = core.qreg;
            if (ncread.ncr.centreform == 2) {
                float qx = 0, qy = 0;
                if (!arccentrefromradius(core.preg.x, core.preg.y, ncread.ncr.arcradius, core.ic, qx, qy)) {
                    // No arc of that radius spans the chord: the move stays a line.
                    e.kind = 1;
                    q = {};
                } else {
                    q = {qx, qy};
                }
            }
            if (e.kind != 1) {
                e.kind = static_cast<int16_t>(core.ic < 0 ? -2 : 2);
                e.xc = a.x + q.x;
                e.yc = a.y + q.y;
            }
        } else {
            e.kind = 1;
            // This controller's text process marks its letters with lines of its own.
            if (cls == 6 && uppertext(settings.controlfilename).find("BURNY") != std::string::npos) {
                resetrow(e, entityrecord{});
                --d.NLS;
                return;
            }
        }
    }
    e.process = process;
    e.processclass = cls;
    e.kerfcode = ncread.modals[5] != 0 ? static_cast<int16_t>(ncread.modals[5] < 0 ? -1 : 1) : nc.kerfstate;
    e.feedrate = nc.feedrate;
    e.ncreadcode = static_cast<int16_t>(std::min<int32_t>(ncread.ncr.NL, 32767));
    e.bevelhead[0] = e.bevelhead[1] = ncread.ncr.tiltangle;
    if (isrouter(settings.currentcontrol)) e.bevelhead[4] = ncread.ncr.penZ;
    e.prev = e.next = 0;
    if (processexists(process)) e.layer = nc.processname[static_cast<std::size_t>(process)];
}

// The point rule: a point of the last cut process (or of the previous point process).
void pointrule(ncreadrun& run, int16_t& process) {
    if (!pointsfollowcut(settings.currentcontrol)) return;
    int16_t p = run.lastcut;
    if (p == 0 && processrowclass(run.previous, 0) == 0 && processexists(run.previous)) p = run.previous;
    if (p != 0) storencentity(run, p, true);
    run.moved = false;
    process = 0;
}

}  // namespace

void splitlfline() {
    std::string text;
    int32_t n = 0, m = 0;
    int16_t status = 0;
    const std::string all = core.qntext;
    sizelinestore(static_cast<int32_t>(std::min<std::size_t>(std::count(all.begin(), all.end(), '\n') + 1, linestorelimit)));
    storeline(4, text, n, m, status);
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t lf = all.find('\n', start);
        std::string line = all.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
        n = 0;
        status = 0;
        storeline(1, line, n, m, status);
        if (status != 0 || lf == std::string::npos) break;
        start = lf + 1;
    }
}

void loadncentities() {
    core.statusflag = 0;
    ncread.ncw.cutarea = 0;
    partsroom.ncouterarea = 0;
    nctools.ncshortread = 0;
    nest.partfilereg = core.filenamereg;
    std::string content;
    if (!readwholefile(core.filenamereg, content)) {
        core.statusflag = 1;
        return;
    }
    std::vector<std::string> lines = crlines(content);
    std::size_t wanted = lines.size();
    if (lines.size() == 1 && !lines[0].empty() && lines[0].find('\n') != std::string::npos) {
        core.qntext = lines[0];
        wanted = static_cast<std::size_t>(std::count(lines[0].begin(), lines[0].end(), '\n')) + (lines[0].back() == '\n' ? 0 : 1);
        splitlfline();
        lines.clear();
    } else {
        std::string text;
        int32_t n = 0, m = 0;
        int16_t status = 0;
        sizelinestore(static_cast<int32_t>(std::min<std::size_t>(lines.size(), linestorelimit)));
        storeline(4, text, n, m, status);
        for (std::string& l : lines) {
            n = 0;
            storeline(1, l, n, m, status);
            if (status != 0) break;
        }
    }
    // Lines the store could not take are not read: the read is short from the first of them.
    if (static_cast<std::size_t>(nctools.nlines) < wanted) nctools.ncshortread = nctools.nlines + 1;
    // The plotting tools read programs that are not parts: no part area is kept for them.
    const int16_t keptpathing = partsroom.ncareacalc;
    if (core.nestmode == 0) partsroom.ncareacalc = 0;
    interp(3);
    drawingrecord& d = core.DWG1;
    d.NLS = 0;
    core.penpos = nctools.lastpos = {};
    // The plot pen starts at the program's origin, by a move that draws nothing.
    core.preg = core.qreg = {};
    core.LT = 5;
    plotncmove();
    ncreadrun run;
    ncread.ncr.linesource = 1;
    ncread.ncr.NL = 0;
    int32_t n = 0, m = 0;
    int16_t status = 0;
    // Subprogram calls and repeats read lines again; the bound only stops a program that loops.
    const int64_t readlimit = 64 * static_cast<int64_t>(nctools.nlines) + 32000;
    for (int64_t reads = 0; reads < readlimit && ncread.ncr.NL < nctools.nlines && !run.full; ++reads) {
        ++ncread.ncr.NL;
        n = ncread.ncr.NL;
        status = 0;
        storeline(2, core.qntext, n, m, status);
        if (status != 0) {
            nctools.ncshortread = ncread.ncr.NL;
            break;
        }
        const int16_t ct = settings.currentcontrol;
        // A section before the plane (the header, the subprogram definitions) places nothing
        // yet: its lines are read, so that the plane's calls find their subprograms, and make
        // no entity.
        const bool section = writessections(ct) && ncread.sectionreader.sectionopen != 0 && ncread.sectionreader.planeflag == 0;
        if (section) core.penpos = nctools.lastpos = {};
        run.start = core.penpos;
        if (core.qntext.empty()) continue;
        core.preg = core.qreg = {};
        nc.movekind = 0;
        ncread.ncr.centreform = 1;
        const int16_t before = nc.currentprocess;
        if (before != 0) run.previous = before;
        interp(4);
        if (writeslstprogram(ct) && ncread.ncr.programend) {
            ncread.ncr.programend = 0;
            break;
        }
        if (section) {
            core.penpos = nctools.lastpos = run.start;
            continue;
        }
        // The section laser's rapid is told by its move's process alone: the head's process stays selected.
        int16_t process = writessections(ct) && nc.movekind == 2 && nc.moveprocess == 0 ? int16_t{0} : nc.currentprocess;
        const int16_t motion = nc.movekind;
        const bool moving = motion == 2 || motion == 5;
        if (run.moved) run.pointstored = false;
        if (run.previous != 0 && process != 0 && process != run.previous) run.moved = false;
        if (moving) {
            if (std::fabs(core.preg.x) > core.tolerance || std::fabs(core.preg.y) > core.tolerance) run.moved = true;
            core.penpos = nctools.lastpos = {run.start.x + core.preg.x, run.start.y + core.preg.y};
        } else {
            core.penpos = nctools.lastpos = run.start;
        }
        if (iscutclass(processrowclass(process, 0)) && before == 0 && process != 0) partsroom.ncouterarea = ncread.ncw.cutarea;
        if (process != 0 && iscutclass(processrowclass(process, 0))) run.lastcut = process;
        // A point process switched off without moving: its point.
        if (process == 0 && processexists(run.previous) && processrowclass(run.previous, 0) == 0 && motion == 0 && !run.moved &&
            !run.pointstored) {
            pointrule(run, process);
            continue;
        }
        const bool something = run.moved && (moving || motion == 1 || (process != 0 && processrowclass(process, 0) == 0));
        if (!something && !(processrowclass(process, 0) == 6 && !core.enttext.empty())) continue;
        if (process != 0) {
            if (isrouter(ct) && !((run.previous != 0 && ncread.ncr.penZ < 0) || uppertext(settings.controllername).find("AMADA") != std::string::npos))
                continue;
            storencentity(run, process, !moving);
            continue;
        }
        if (processrowclass(run.lastcut, 0) == 0 && run.previous != 0 && run.moved && motion == 0) pointrule(run, process);
    }
    partsroom.ncareacalc = keptpathing;
    const float net = std::fabs(ncread.ncw.cutarea);
    ncread.ncw.cutarea = net;
    partsroom.ncouterarea = partsroom.ncouterarea >= 0 ? net : std::fabs(net - partsroom.ncouterarea);
    if (run.full) {
        if (nctools.ncshortread == 0) nctools.ncshortread = ncread.ncr.NL;
        core.statusflag = 1;
    }
}

bool arccentrefromradius(float px, float py, float r, int16_t direction, float& qx, float& qy) {
    const double d = std::hypot(px, py);
    if (d < core.tolerance || 2 * std::fabs(r) < d) {
        core.errorflag = 1;
        return false;
    }
    const double h = std::sqrt(std::max(0.0, static_cast<double>(r) * r - d * d / 4));
    if (h < 0.01) {
        qx = px / 2, qy = py / 2;
        return true;
    }
    const double alpha = std::atan2(py, px), beta = std::atan2(h, d / 2);
    // The sign of R chooses the short (positive) or the long arc, so it chooses the side of
    // the chord; the centre lies |R| from the start on that side.
    const bool left = (direction == 1 && r > 0) || (direction == -1 && r <= 0);
    const double theta = left ? alpha + beta : alpha - beta;
    const double radius = std::fabs(r);
    qx = static_cast<float>(radius * std::cos(theta));
    qy = static_cast<float>(radius * std::sin(theta));
    return true;
}

void buildncpaths() {
    if (!ncentrieskept()) return;
    drawingrecord& d = core.DWG1;
    d.pathcount = 0;
    for (int b = 1; b <= d.NLS; ++b) {
        entityrecord& e = d.entities[b];
        bool joins = false;
        if (b > 1 && d.pathcount >= 1) {
            const entityrecord& a = d.entities[b - 1];
            if (e.process == a.process) {
                const int c = processrowclass(e.process, 0);
                // Cuts split at a gap; marks, points and drills of one process stay one path.
                joins = !(c > 1 && c != 8) || std::hypot(e.x1 - a.x2, e.y1 - a.y2) <= settings.joindistance;
            }
        }
        if (!joins) {
            if (d.pathcount >= d.paths.capacity()) {
                core.statusflag = 1;
                return;
            }
            pathrecord& r = d.paths[++d.pathcount];
            r = pathrecord{};
            r.process = e.process;
            r.pathsign = 1;
            e.prev = 0;
        } else {
            e.prev = static_cast<int16_t>(b - 1);
            d.entities[b - 1].next = static_cast<int16_t>(b);
        }
        e.path = static_cast<int16_t>(-d.pathcount);
        e.outline = 0;
        e.next = 0;
        pathrecord& r = d.paths[d.pathcount];
        if (r.kerfside == 0) r.kerfside = e.kerfcode;
        r.pathfeed = e.feedrate;
    }
    // Each path starts at the entity that opened it: no search of the table per path.
    std::vector<int> firsts(static_cast<std::size_t>(d.pathcount) + 1, 0);
    for (int i = 1; i <= d.NLS; ++i) {
        const int p = -d.entities[i].path;
        if (p >= 1 && p <= d.pathcount && d.entities[i].prev == 0 && firsts[static_cast<std::size_t>(p)] == 0) firsts[static_cast<std::size_t>(p)] = i;
    }
    // The part's measures are the sums of its paths'; the program's own rapids are not paths,
    // so the rapid length is left to the plot that draws them.
    double net = 0, cut = 0, mark = 0, text = 0, points = 0;
    for (int p = 1; p <= d.pathcount; ++p) {
        const int first = firsts[static_cast<std::size_t>(p)];
        if (first == 0) continue;
        core.NL = static_cast<int16_t>(first);
        pth.curpath = static_cast<int16_t>(p);
        measurepath();
        setpathentry();
        net += pth.patharea;
        cut += pth.pathcutlength;
        mark += pth.pathmarklength;
        text += pth.pathtextlength;
        points += pth.pathpointcount;
    }
    core.partarea = static_cast<float>(std::fabs(net));
    core.cutlength = static_cast<float>(cut);
    core.marklength = static_cast<float>(mark);
    core.textlength = static_cast<float>(text);
    core.pointpathcount = static_cast<float>(points);
    core.piercecount = 0;
    markopenpathends();
}

}  // namespace cnc
