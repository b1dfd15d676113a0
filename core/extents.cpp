// Drawing-wide measurements and the chain search.

#include "core/extents.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/angles.h"
#include "core/arcfit.h"
#include "core/drawing.h"
#include "core/intersect.h"
#include "core/neighbourroutines.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "core/corestate.h"
#include "core/hooks.h"
#include "core/lettercase.h"

namespace cnc {

namespace {

void widen(float* box, float x, float y) {
    box[0] = std::min(box[0], x);
    box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x);
    box[3] = std::max(box[3], y);
}

void startbox(float* box, float x, float y) {
    box[0] = box[2] = x;
    box[1] = box[3] = y;
}

}  // namespace

void calcarea() {
    if (core.DWG1.NLS > 1000 && core.nestmode == 0) {
        core.qntext = "Calculate area";
        hooks().qn(5);
    }
    const int16_t quiet = core.noplot;
    core.noplot = 1;
    core.statusflag = 0;
    hooks().identifypaths();
    if (core.statusflag == 0) hooks().findpaths();
    core.noplot = quiet;
    if (core.statusflag == 0) {
        calcdrawingextents();
        hooks().setpartsize();
    }
    core.cancelflag = 0;
    core.answerflag = 0;
    hooks().qn(2);
}

void calcdrawingextents() {
    drawingrecord& d = core.DWG1;
    if (d.NLS <= 0)
        startbox(core.extents, 0, 0);
    else
        startbox(core.extents, d.entities[1].x1, d.entities[1].y1);

    double net = 0, largest = 0, cut = 0, mark = 0, text = 0;
    // Moments of the cut contours, taken like the net area: holes count against the outsides
    // whichever way round each contour runs.
    double xmoment = 0, ymoment = 0;
    int pierces = 0, points = 0;
    bool firstbox = true;
    struct totalspass {
        totalspass() { hooks().pathpass(true); }
        ~totalspass() { hooks().pathpass(false); }
        totalspass(const totalspass&) = delete;
        totalspass& operator=(const totalspass&) = delete;
    } pass;
    for (int p = 1; p <= d.pathcount && p <= d.paths.capacity(); ++p) {
        const pathrecord& path = d.paths[p];
        pathmeasures m;
        if (!hooks().pathtotals(static_cast<int16_t>(p), m)) continue;
        const int cls = m.cls;

        switch (cls) {
        case 0:
        case 8:
            ++points;
            break;
        case 1:
            mark += m.marklength;
            break;
        case 2: {
            ++pierces;
            const double a = std::fabs(m.area);
            largest = std::max(largest, a);
            net += path.pathpart > 0 ? a : -a;
            cut += m.cutlength;
            const double side = (path.pathpart > 0 ? 1 : -1) * (m.area < 0 ? -1 : 1);
            xmoment -= side * m.momentx;
            ymoment += side * m.momenty;
            break;
        }
        case 6:
            text += m.textlength;
            break;
        default:
            break;
        }

        if (firstbox) {
            for (int k = 0; k < 4; ++k) core.extents[k] = core.itembox[k];
            firstbox = false;
        } else {
            widen(core.extents, core.itembox[0], core.itembox[1]);
            widen(core.extents, core.itembox[2], core.itembox[3]);
        }
    }

    for (int i = 1; i <= d.NLS; ++i) {
        const entityrecord& e = d.entities[i];
        if ((e.kind == 0 || e.kind == 3) && e.path == 0) widen(core.extents, e.x1, e.y1);
        if (e.role != 0) {
            widen(core.extents, std::min(e.x1, e.x2), std::min(e.y1, e.y2));
            widen(core.extents, std::max(e.x1, e.x2), std::max(e.y1, e.y2));
        }
    }

    core.partarea = static_cast<float>(std::fabs(net));
    core.cutlength = static_cast<float>(cut);
    core.piercecount = static_cast<float>(pierces);
    core.pointpathcount = static_cast<float>(points);
    core.marklength = static_cast<float>(mark);
    core.textlength = static_cast<float>(text);
    core.largestarea = static_cast<float>(largest);
    d.partwidth = std::fabs(core.extents[2] - core.extents[0]);
    d.partheight = std::fabs(core.extents[3] - core.extents[1]);

    // A centre that cannot be (no net area, or off the drawing through inconsistent contours)
    // becomes the middle of the extents on that axis.
    auto within = [](double v, float lo, float hi) {
        return std::isfinite(v) && v >= std::min(lo, hi) && v <= std::max(lo, hi);
    };
    const bool hasarea = net > core.tolerance;
    const double cx = hasarea ? xmoment / net : NAN, cy = hasarea ? ymoment / net : NAN;
    core.centroid.x = within(cx, core.extents[0], core.extents[2]) ? static_cast<float>(cx) : (core.extents[0] + core.extents[2]) / 2;
    core.centroid.y = within(cy, core.extents[1], core.extents[3]) ? static_cast<float>(cy) : (core.extents[1] + core.extents[3]) / 2;
}

void addentitybox() {
    loadtempentity();
    const int16_t kind = core.tempentity.kind;
    const bool arc = kind == 2 || kind == -2;
    hooks().movekind() = kind == 1 ? 2 : arc ? 5 : 0;
    if (arc) {
        core.preg = {core.entx2 - core.entx1, core.enty2 - core.enty1};
        calcdist(core.preg.x, core.preg.y, core.vectorlength);
        calcentityends();
    }
    widen(core.extents, core.entx1, core.enty1);
    if (kind == 1) {
        widen(core.extents, core.entx2, core.enty2);
        return;
    }
    if (!arc) return;
    if (core.fullcircle == 1) {
        widen(core.extents, core.entxc - core.radius, core.entyc - core.radius);
        widen(core.extents, core.entxc + core.radius, core.entyc + core.radius);
        return;
    }
    float a0 = core.startangle, a1 = core.endangle;
    if (core.ic > 0) {
        if (a1 < a0) a1 += core.twopi;
        if (a1 > core.twopi) {
            a0 -= core.twopi;
            a1 -= core.twopi;
        }
    } else {
        if (a1 > a0) a1 -= core.twopi;
        if (a1 < -core.twopi) {
            a0 += core.twopi;
            a1 += core.twopi;
        }
    }
    for (int k = -4; k <= 4; ++k) {
        const float t = static_cast<float>(k) * core.halfpi;
        const bool inside = core.ic > 0 ? (a0 - core.tolerance < t && t < a1 + core.tolerance) : (a1 - core.tolerance < t && t < a0 + core.tolerance);
        if (inside)
            widen(core.extents, core.entxc + core.radius * static_cast<float>(std::cos(t)), core.entyc + core.radius * static_cast<float>(std::sin(t)));
    }
    widen(core.extents, core.entx2, core.enty2);
}

void setentityextents() {
    if (core.pickedentity < 1 || core.pickedentity > core.DWG1.NLS) return;
    const entityrecord& e = core.DWG1.entities[core.pickedentity];
    startbox(core.extents, e.x1, e.y1);
    widen(core.extents, e.x2, e.y2);
    if (e.kind == 2 || e.kind == -2) {
        const float r = distanceof(e.xc, e.yc, e.x1, e.y1);
        widen(core.extents, e.xc - r, e.yc - r);
        widen(core.extents, e.xc + r, e.yc + r);
    }
}

void indicatebox() {
    const vector2 centre = core.viewcentre;
    const float scale = core.viewscale;
    float window[4];
    for (int k = 0; k < 4; ++k) window[k] = core.viewwindow[k];
    core.qntext = "Indicate box";
    hooks().qn(5);
    hooks().rubberkind() = 3;
    hooks().gio(9);
    // The request leaves the dragged box, corners ordered, in the extents.
    for (int k = 0; k < 4; ++k) core.boxlimits[k] = core.extents[k];
    core.viewcentre = centre;
    core.viewscale = scale;
    for (int k = 0; k < 4; ++k) core.viewwindow[k] = window[k];
}

void scalenewentity() {
    if (core.DWG1.NLS < 1) return;
    entityrecord& e = core.DWG1.entities[core.DWG1.NLS];
    e.x1 *= hooks().dxfscale();
    e.y1 *= hooks().dxfscale();
    e.x2 *= hooks().dxfscale();
    e.y2 *= hooks().dxfscale();
    e.xc *= hooks().dxfscale();
    e.yc *= hooks().dxfscale();
    core.radius *= hooks().dxfscale();
}

void seedviewbox() {
    if (core.cadmode == 0 || core.DWG1.NLS < 1) return;
    const entityrecord& e = core.DWG1.entities[1];
    startbox(hooks().nesteditstate() != 0 ? core.itembox : core.viewwindow, e.x1, e.y1);
}

// ---------------------------------------------------------------- chainnext

namespace {

bool layercontroller() { return hooks().layerchains(); }

double direction(double dx, double dy) { return std::atan2(dy, dx); }

// Whether two directions are equal or opposite within the tolerance.
bool collinear(double a, double b) {
    const double twopid = 2 * 3.14159265358979323846;
    double diff = std::fmod(a - b, twopid);
    if (diff < 0) diff += twopid;
    const double t = core.tolerance;
    return diff < t || std::fabs(diff - twopid / 2) < t || diff > twopid - t;
}

// Direction of travel of entity n at its end.
double exitdirection(const entityrecord& e) {
    if (e.kind == 2 || e.kind == -2) {
        const double a = direction(e.x2 - e.xc, e.y2 - e.yc);
        return e.kind > 0 ? a + 3.14159265358979323846 / 2 : a - 3.14159265358979323846 / 2;
    }
    return direction(e.x2 - e.x1, e.y2 - e.y1);
}

// End points of the drawing for the sorted search, sorted by band of Y and then by X, so that
// the points near chainend are found by halving steps in the two or three bands around it. (The
// distance from the origin alone leaves a whole ring of points to look through on a large
// drawing.) Built when the sorted arrays are rebuilt; it follows the drawing as they do.
struct endpoint {
    int32_t band;
    float x;
    int16_t entity;
};

struct endpointindex {
    std::vector<endpoint> points;
    float bandwidth = 0;
    bool built = false;
    // What the sorted arrays looked like when the index was made: a rebuild on a changed
    // drawing (by chainnext or by another caller) makes the index again.
    uint64_t arrayprint = 0;
    // The scan pass it was made in (0 none) and the table's length then: within one pass the
    // drawing only has its entities turned round, which leaves the set of end points as it was.
    uint64_t pass = 0;
    int32_t entities = 0;
};

int& scanpassdepth = core.scanpassdepth;
uint64_t& scanpassnumber = core.scanpassnumber;

// Count, entity count and a sample of the sorted arrays' rows.
uint64_t arrayfingerprint() {
    const pointarrays& p = core.sortedpoints;
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    mix(static_cast<uint64_t>(p.count));
    mix(static_cast<uint64_t>(core.DWG1.NLS));
    const int32_t n = std::min<int32_t>(p.count, p.distance.capacity());
    for (int k = 0; k < 16 && n > 0; ++k) {
        const int32_t row = 1 + static_cast<int32_t>(static_cast<int64_t>(n - 1) * k / 15);
        uint32_t bits;
        std::memcpy(&bits, &p.distance[row], sizeof bits);
        mix(bits);
        mix(static_cast<uint64_t>(static_cast<uint16_t>(p.entity[row])));
    }
    return h;
}

endpointindex& chainindex() {
    static endpointindex index;
    return index;
}

int32_t bandof(float y, float width) {
    const double b = std::floor(static_cast<double>(y) / width);
    return static_cast<int32_t>(std::clamp(b, -2.0e9, 2.0e9));
}

bool endpointbefore(const endpoint& a, const endpoint& b) { return a.band != b.band ? a.band < b.band : a.x < b.x; }

void buildchainindex() {
    endpointindex& index = chainindex();
    index.points.clear();
    index.bandwidth = std::max(4 * core.chaintolerance, core.tolerance);
    const drawingrecord& d = core.DWG1;
    auto add = [&](float x, float y, int i) {
        if (std::isfinite(x) && std::isfinite(y)) index.points.push_back({bandof(y, index.bandwidth), x, static_cast<int16_t>(i)});
    };
    for (int i = 1; i <= d.NLS; ++i) {
        const entityrecord& e = d.entities[i];
        if (e.kind == 0) continue;  // never a candidate
        add(e.x1, e.y1, i);
        add(e.x2, e.y2, i);
    }
    std::sort(index.points.begin(), index.points.end(), endpointbefore);
    index.built = true;
    index.arrayprint = arrayfingerprint();
    index.pass = scanpassdepth > 0 ? scanpassnumber : 0;
    index.entities = d.NLS;
}

bool indexcurrent() {
    const endpointindex& index = chainindex();
    return index.built && index.arrayprint == arrayfingerprint();
}

// The index made in the open scan pass for the table as long as it is now.
bool indexcurrentforpass() {
    const endpointindex& index = chainindex();
    return index.built && scanpassdepth > 0 && index.pass == scanpassnumber && index.entities == core.DWG1.NLS;
}

// Entities with an end point within twice the join distance of chainend in X and Y, in table
// order, so that the search meets them in the order the scan of the whole table does. Only an
// end within the join distance lets a candidate count, and every such end is in this box.
// Null (search the whole table) where the end or the reach is not a finite number.
const std::vector<int16_t>* indexedcandidates(bool forpass) {
    static std::vector<int16_t> found;
    found.clear();
    const float reach = 2 * core.chaintolerance;
    if (!std::isfinite(core.chainend.x) || !std::isfinite(core.chainend.y) || !std::isfinite(reach) || reach < 0) return nullptr;
    if (forpass ? !indexcurrentforpass() : !indexcurrent()) buildchainindex();
    // Bands made for a much smaller join distance than the one asked now: make them again.
    if (chainindex().bandwidth < reach / 8) buildchainindex();
    const endpointindex& index = chainindex();
    const int32_t first = bandof(core.chainend.y - reach, index.bandwidth), last = bandof(core.chainend.y + reach, index.bandwidth);
    for (int32_t band = first; band <= last; ++band) {
        auto it = std::lower_bound(index.points.begin(), index.points.end(), endpoint{band, core.chainend.x - reach, 0}, endpointbefore);
        for (; it != index.points.end() && it->band == band && it->x <= core.chainend.x + reach; ++it)
            if (it->entity >= 1 && it->entity <= core.DWG1.NLS) found.push_back(it->entity);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return &found;
}

struct chainresult {
    int16_t entity = 0;  // single result, or the last counted one
    int16_t count = 0;
    int16_t forward = -1;  // set when a short entity was taken at once: 1 its start is nearer
};

// One search with the filters as they stand, over every entity or over `candidates`.
chainresult searchonce(int16_t flag, const std::vector<int16_t>* candidates) {
    const drawingrecord& d = core.DWG1;
    const entityrecord& current = d.entities[core.NL];
    // Ends this close meet (a thousandth of a millimetre by default): drawings of fine segments
    // join within it where the next pieces' ends lie within the join distance as well.
    const float exact = std::max(core.chaintolerance / 500, 100 * core.tolerance);
    chainresult r;
    bool bestexact = false;
    int16_t bestforward = -1;
    int16_t remembered[3] = {};
    float gaps[3] = {};
    int nremembered = 0;
    // A short piece that only lies near: the way on unless some end meets.
    int16_t shortpiece = 0, shortforward = 0;

    auto consider = [&](int i) -> bool {  // true: the search is over
        if (i == core.NL || i == core.chainskip) return false;
        const entityrecord& e = d.entities[i];
        if (e.kind == 0 || e.path != core.chainpath) return false;
        if (core.loosechain == 0) {
            if (!core.chainlayer.empty()) {
                if (!samenocase(e.layer, core.chainlayer)) return false;
            } else if (!e.layer.empty() && !samenocase(e.layer, current.layer) && !layercontroller()) {
                return false;
            }
            if (e.kind == 3 || e.kind == -1 || e.prev != 0 || e.workmark != 0) return false;
        }
        const float ds = distanceof(core.chainend.x, core.chainend.y, e.x1, e.y1);
        const float de = distanceof(core.chainend.x, core.chainend.y, e.x2, e.y2);
        // A distance that is not a number is not within reach.
        if (!(ds <= core.chaintolerance) && !(de <= core.chaintolerance)) return false;
        // The nearer end is the one that joins: a short piece has both within reach.
        const float dist = std::min(ds, de);
        const int16_t forward = ds <= de ? 1 : 0;
        const bool isexact = dist <= exact;
        // A piece shorter than the join distance touches with both ends: it is the way on.
        const float chord = distanceof(e.x1, e.y1, e.x2, e.y2);
        const bool fullcircle = (e.kind == 2 || e.kind == -2) && chord < core.widetolerance;
        if (chord < core.chaintolerance && !fullcircle) {
            if (isexact) {
                r.entity = static_cast<int16_t>(i);
                r.count = 1;
                r.forward = forward;
                return true;
            }
            if (shortpiece == 0) shortpiece = static_cast<int16_t>(i), shortforward = forward;
            return false;
        }
        if (r.count > 0 && bestexact && !isexact) return false;
        if (r.count > 0 && isexact && !bestexact) {
            r.count = 0;
            nremembered = 0;
        }
        if (r.count == 0) bestexact = isexact;
        ++r.count;
        if (nremembered < 3) {
            gaps[nremembered] = dist;
            remembered[nremembered++] = static_cast<int16_t>(i);
        }
        r.entity = static_cast<int16_t>(i);
        bestforward = forward;
        return false;
    };

    auto settle = [&] {
        if (r.count > 0 && bestexact) {
            if (r.count == 1) r.forward = bestforward;
            return true;
        }
        if (shortpiece != 0) {
            r = chainresult{shortpiece, 1, shortforward};
            return true;
        }
        return false;
    };

    if (candidates != nullptr) {
        for (int16_t i : *candidates)
            if (consider(i)) return r;
    } else {
        for (int i = 1; i <= d.NLS; ++i)
            if (consider(i)) return r;
    }
    if (settle() && r.count == 1) return r;

    // Of three ends meeting here, one that stands off by more than the gap tolerance while
    // the other two meet it is taken to belong elsewhere.
    if (core.gapdrop != 0 && r.count == 3) {
        int loose = -1, loosecount = 0;
        for (int k = 0; k < 3; ++k)
            if (gaps[k] > core.gaptolerance) {
                loose = k;
                ++loosecount;
            }
        if (loosecount == 1) {
            for (int k = loose; k < 2; ++k) remembered[k] = remembered[k + 1];
            nremembered = 2;
            r.count = 2;
            r.entity = remembered[1];
        }
    }

    if (r.count > 1 && flag == 0) {
        const double along = exitdirection(current);
        int qualifying = 0;
        int16_t which = 0;
        for (int k = 0; k < nremembered; ++k) {
            const entityrecord& e = d.entities[remembered[k]];
            if (e.kind != 1) continue;
            if (!e.layer.empty() && !samenocase(e.layer, current.layer)) continue;
            if (collinear(direction(e.x2 - e.x1, e.y2 - e.y1), along)) {
                ++qualifying;
                which = remembered[k];
            }
        }
        if (qualifying == 1) {
            r.entity = which;
            r.count = 1;
        }
    }
    return r;
}

void endchainsearch() {
    core.chainpath = 0;
    if (core.chainlayerkeep == 0) core.chainlayer.clear();
}

}  // namespace

chainscanpass::chainscanpass() {
    if (scanpassdepth++ == 0) ++scanpassnumber;
}

chainscanpass::~chainscanpass() {
    if (--scanpassdepth == 0) {
        // An index made in the pass goes with it; the sorted search makes its own again.
        endpointindex& index = chainindex();
        if (index.pass == scanpassnumber) index = endpointindex{};
    }
}

void chainnext(int16_t flag) {
    core.nextentity = 0;
    if (core.NL == 0 || core.NL < 0 || core.NL > core.DWG1.NLS) {
        core.qntext = core.NL == 0 ? std::string("NL=0")
                         : "Getnext " + inttext(core.NL) + " exceeds " + inttext(core.DWG1.NLS);
        hooks().qn(7);
        endchainsearch();
        return;
    }
    const entityrecord& current = core.DWG1.entities[core.NL];
    core.chainend = {current.x2, current.y2};
    core.candidatecount = 0;
    core.nextforward = 0;

    const std::vector<int16_t>* candidates = nullptr;
    if (core.sortedsearch == 2) {
        buildpointarrays(0);
        buildchainindex();
        core.sortedsearch = 1;
    }
    if (core.sortedsearch == 1 && core.sortedpoints.count >= 1 && core.sortedpoints.distance.capacity() >= core.sortedpoints.count)
        candidates = indexedcandidates(false);
    else if (scanpassdepth > 0)
        candidates = indexedcandidates(true);

    chainresult r = searchonce(flag, candidates);
    if (r.count > 1 && core.chainlayer.empty() && !current.layer.empty()) {
        core.chainlayer = current.layer;
        const chainresult again = searchonce(flag, candidates);
        core.chainlayer.clear();
        if (again.count > 0) r = again;
    }

    core.candidatecount = r.count;
    if (r.count == 1) {
        core.nextentity = r.entity;
        const entityrecord& e = core.DWG1.entities[r.entity];
        if (r.forward >= 0)
            core.nextforward = r.forward;
        else
            core.nextforward = distanceof(e.x1, e.y1, core.chainend.x, core.chainend.y) < 4 * core.gaptolerance ? 1 : 0;
    } else if (r.count > 1) {
        core.nextentity = static_cast<int16_t>(-r.count);
    }
    endchainsearch();
}

}  // namespace cnc
