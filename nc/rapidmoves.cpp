// Rapid moves between paths: the rapid to a path start with its rapid and head functions, the
// first move of a program, cut-short links between parts and the test of a rapid against the
// contours already cut.
#include <algorithm>
#include <cmath>

#include "config/config.h"
#include "core/core.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "paths/paths.h"
#include "ui/ui.h"

namespace cnc {

namespace {

void function(const std::string& name) {
    ncfunction = name;
    ncoutputstep(2);
}

bool entityok(int16_t e) { return e >= 1 && e <= DWG1.NLS && DWG1.entities.valid(e); }
bool pathok(int16_t p) { return p >= 1 && p <= DWG1.pathcount && DWG1.paths.valid(p); }

// Six times the point distance: ends closer than this count as one point.
float linkgap() { return endtolerance > tolerance ? endtolerance : 0.6f; }

vector2 startof(const entityrecord& e) { return {e.x1, e.y1}; }
vector2 endof(const entityrecord& e) { return {e.x2, e.y2}; }

float distance(vector2 a, vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Points where the segment a-b crosses entity e (a line or an arc), as parameters along a-b.
int crossings(vector2 a, vector2 b, const entityrecord& e, float out[2]) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double eps = 1e-6;
    int n = 0;
    const int16_t kind = static_cast<int16_t>(std::abs(e.kind));
    if (kind == 1) {
        const double ex = e.x2 - e.x1, ey = e.y2 - e.y1;
        const double den = dx * ey - dy * ex;
        if (std::fabs(den) < 1e-12) return 0;
        const double t = ((e.x1 - a.x) * ey - (e.y1 - a.y) * ex) / den;
        const double u = ((e.x1 - a.x) * dy - (e.y1 - a.y) * dx) / den;
        if (t >= -eps && t <= 1 + eps && u >= -eps && u <= 1 + eps) out[n++] = static_cast<float>(t);
        return n;
    }
    if (kind != 2) return 0;
    const double r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
    const double fx = a.x - e.xc, fy = a.y - e.yc;
    const double qa = dx * dx + dy * dy;
    if (qa < 1e-12) return 0;
    const double qb = 2 * (fx * dx + fy * dy), qc = fx * fx + fy * fy - r * r;
    const double disc = qb * qb - 4 * qa * qc;
    if (disc < 0) return 0;
    const double root = std::sqrt(disc);
    const double s0 = std::atan2(e.y1 - e.yc, e.x1 - e.xc), s1 = std::atan2(e.y2 - e.yc, e.x2 - e.xc);
    const bool full = std::hypot(e.x2 - e.x1, e.y2 - e.y1) < widetolerance;
    for (double t : {(-qb - root) / (2 * qa), (-qb + root) / (2 * qa)}) {
        if (t < -eps || t > 1 + eps) continue;
        const double ang = std::atan2(fy + t * dy, fx + t * dx);
        bool inside = full;
        if (!full) {
            // Sweep from start to end in the arc's own direction.
            const double twopid = 6.283185307179586;
            auto norm = [&](double v) {
                while (v < 0) v += twopid;
                while (v >= twopid) v -= twopid;
                return v;
            };
            const double sweep = e.kind > 0 ? norm(s1 - s0) : norm(s0 - s1);
            const double at = e.kind > 0 ? norm(ang - s0) : norm(s0 - ang);
            inside = at <= sweep + 1e-9;
        }
        if (inside) out[n++] = static_cast<float>(t);
    }
    return n;
}

int16_t processclassofpath(int16_t p) {
    if (!pathok(p)) return -1;
    const int16_t pr = DWG1.paths[p].process;
    return processexists(pr) ? processclass[static_cast<std::size_t>(pr)] : -1;
}

// The move from `from` to `to` crosses path p's entities; touching at either end of the
// move does not count.
bool crossespath(vector2 from, vector2 to, int16_t p) {
    if (!pathok(p) || distance(from, to) <= tolerance) return false;
    const float len = distance(from, to);
    const float skip = (gaptolerance > tolerance ? gaptolerance : 0.1f) / len;
    for (int16_t e : pathentitylist(p)) {
        float t[2];
        const int n = crossings(from, to, DWG1.entities[e], t);
        for (int k = 0; k < n; ++k)
            if (t[k] > skip && t[k] < 1 - skip) return true;
    }
    return false;
}

// The move meets the box of path p.
bool hitsbox(vector2 from, vector2 to, int16_t p) {
    if (!pathok(p)) return false;
    const float* b = DWG1.paths[p].pathbox;
    if (b[2] < b[0] || b[3] < b[1]) return true;  // no box stored: test the entities
    double t0 = 0, t1 = 1;
    const double d[2] = {to.x - from.x, to.y - from.y};
    const double o[2] = {from.x, from.y};
    const double lo[2] = {b[0], b[1]}, hi[2] = {b[2], b[3]};
    for (int k = 0; k < 2; ++k) {
        if (std::fabs(d[k]) < 1e-12) {
            if (o[k] < lo[k] || o[k] > hi[k]) return false;
        } else {
            double a = (lo[k] - o[k]) / d[k], c = (hi[k] - o[k]) / d[k];
            if (a > c) std::swap(a, c);
            t0 = std::max(t0, a);
            t1 = std::min(t1, c);
            if (t0 > t1) return false;
        }
    }
    return true;
}

// The move crosses any contour of a cutting path written before the current one.
bool crossesearlier(vector2 from, vector2 to) {
    for (int16_t p = 1; p < curpath && p <= DWG1.pathcount; ++p) {
        if (processclassofpath(p) != 2) continue;
        if (hitsbox(from, to, p) && crossespath(from, to, p)) return true;
    }
    return false;
}

vector2 legfrom, legto;

}  // namespace

void emitrapid() {
    ++rapidcount;
    movekind = 2;
    motionword = "G";
    motionnumber = 0;
    if (currentcontrol == 46 && processexists(curprocess) && processclass[static_cast<std::size_t>(curprocess)] == 6) motionnumber = 1;
    moveprocess = 0;
    buildnc(3);
}

void emitlinearmove() {
    const bool framed = isessi(currentcontrol) && currentcontrol != 26;
    if (framed) function("RAPID ON");
    movekind = 2;
    motionword = "G";
    motionnumber = 1;
    lastmotionnumber = 0;
    moveprocess = 0;
    buildnc(3);
    if (framed) function("RAPID OFF");
}

void rapidmove() {
    function("RAPID ON");
    ic = 1;
    emitrapid();
    function("RAPID OFF");
}

void rapidtostart() {
    const int16_t cls = classifyprocess();
    if (!entityok(NL)) {
        rapidcheckstate = 0;
        return;
    }
    const entityrecord& e = DWG1.entities[NL];
    vector2 target = startof(e);
    if (pointprocessflag) {
        if (std::abs(e.kind) != 2) {
            // Without a centre there is nowhere to drill: the rapid is left out.
            msgboxmode = 1;
            qntext = msg(25, 18, "Drill & Tap Process requires circle.  Attempt to drill line or point entity ") +
                     strsingle(static_cast<float>(NL));
            ncnotice(7);
            rapidcheckstate = 0;
            return;
        }
        target = {e.xc, e.yc};
    }
    preg = {target.x - ncposition.x, target.y - ncposition.y};
    if (std::hypot(preg.x, preg.y) > tolerance) {
        bool switchedabsolute = false;
        if (ncoutputactive && blocknumbermode == 4) {
            flushheaderlines();
            if (absoluteoutput == 0) {
                strreg2 = "G90";
                substncvars();
                absoluteoutput = 1;
                switchedabsolute = true;
            }
        }
        const bool essirapid = isessi(currentcontrol);
        if (cutshortstate == 0 && !(essirapid && rapidmode)) function("RAPID ON");
        const bool avoid = holeavoid != 0 && !(nestmode && inputtype == 0);
        if (cutshortstate != 0) {
            // The short gap to the next part is cut with the process kept on.
            movekind = 2;
            motionword = "G";
            motionnumber = 1;
            moveprocess = curprocess;
            buildnc(3);
        } else if (avoid) {
            if (rapidcheckstate == 1 && viacount > 0) {
                for (int16_t k = 1; k <= viacount; ++k) {
                    preg = {viax[static_cast<std::size_t>(k)] - ncposition.x, viay[static_cast<std::size_t>(k)] - ncposition.y};
                    emitrapid();
                }
                addedrapidcount = static_cast<int16_t>(addedrapidcount + viacount - 1);
            } else if (rapidcheckstate == 2) {
                function("HEAD UP");
                ++headupcount;
                emitrapid();
                function("HEAD DOWN");
            } else {
                emitrapid();
            }
        } else if (currentcontrol == 40) {
            ncposition = target;
        } else {
            emitrapid();
        }
        if (cutshortstate != 0) {
            cutshortstate = 0;
        } else if (!(essirapid && cls == 1 && !sectionflags.rapidoutmarking)) {
            function("RAPID OFF");
        }
        if (switchedabsolute) {
            strreg2 = "G91";
            substncvars();
            absoluteoutput = 0;
        }
    }
    rapidcheckstate = 0;
}

void firstmove() {
    if (startrapid) {
        rapidtostart();
        startpointset = 1;
    } else {
        setprogramstart();
    }
}

void canlinkparts() {
    answerflag = 0;
    const int16_t next = static_cast<int16_t>(curpath + 1);
    if (!pathok(curpath) || !pathok(next)) return;
    const int16_t part = DWG1.paths[curpath].pathpart, nextpart = DWG1.paths[next].pathpart;
    if (part == 0 || nextpart == 0 || std::abs(part) == std::abs(nextpart)) return;
    const int16_t first = pathchainstart(next);
    if (!entityok(first)) return;
    const vector2 to = startof(DWG1.entities[first]);
    if (distance(ncposition, to) >= cutshortdistance) return;
    // The link is a straight cut: nothing of either path or any other may lie across it.
    for (int16_t p = 1; p <= DWG1.pathcount; ++p)
        if (crossespath(ncposition, to, p)) return;
    answerflag = 1;
}

void checkcutshort() {
    cutshortstate = 0;
    const int16_t next = static_cast<int16_t>(curpath + 1);
    if (commoncutnest || !pathok(next) || !processexists(curprocess) || processclass[static_cast<std::size_t>(curprocess)] != 2) return;
    const int16_t first = pathchainstart(next);
    if (!entityok(first)) return;
    if (distance(ncposition, startof(DWG1.entities[first])) < linkgap()) {
        cutshortstate = 2;
        return;
    }
    canlinkparts();
    cutshortstate = answerflag ? 1 : 0;
}

void movecrossespath(int16_t path) { answerflag = crossespath(legfrom, legto, path) ? 1 : 0; }

void legcrossespath() { answerflag = crossesearlier(legfrom, legto) ? 1 : 0; }

void checkrapidpath() {
    rapidcheckstate = 0;
    viacount = 0;
    if (!entityok(NL)) return;
    qntext = msg(25, 19, "Checking rapid path for layer #") + strsingle(static_cast<float>(linkedpath));
    ncnotice(5);
    if (viacapacity < 1) viacapacity = 10;
    if (curpath <= 1) return;
    const vector2 target = startof(DWG1.entities[NL]);
    legfrom = ncposition;
    legto = target;
    legcrossespath();
    const int16_t last = static_cast<int16_t>(linkedpath - 1);
    if (holeavoid == 2) {
        rapidcheckstate = answerflag ? 2 : 1;
    } else {
        // A rapid that meets a contour already cut lifts the head; routing round it along
        // the axes is not taken.
        const bool lastcrossed = pathok(last) && crossespath(legfrom, legto, last);
        rapidcheckstate = (answerflag || lastcrossed) ? 2 : 1;
    }
    if (rapidcheckstate == 1) {
        viacount = 1;
        viax[1] = target.x;
        viay[1] = target.y;
    }
}

}  // namespace cnc
