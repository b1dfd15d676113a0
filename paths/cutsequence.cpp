// Cut sequence.

#include "paths/cutsequence.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "config/statefiles.h"
#include "core/core.h"
#include "paths/pathchains.h"
#include "paths/pathgrid.h"
#include "paths/pathhooks.h"
#include "paths/pathparts.h"
#include "paths/pathqueries.h"
#include "paths/pathsettings.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {


// Renumbers the drawing's paths into the order in which they are to be cut. setcutsequence runs
// one sequencer: run() copies the path records, groups the paths by part, and then repeats a cycle
// in which pickpart chooses a part, pickholes numbers its holes and the part's outer contours
// follow. number() hands out the next number and zeroes the path's working part, which takes it
// out of later searches. The drawing keeps its old numbers until renumber() writes all the new
// ones at the end, so the geometry queries made meanwhile still find their paths. Those queries
// take their input from pth.curpath and pth.workpoint and answer in core.NL and core.answerflag.
constexpr int16_t columns = 0, rows = 1, nextclosest = 2;

// The per-path vectors are indexed by old path number, with slot 0 unused. An object serves for
// one run(), since outers is filled there without being cleared first.
struct sequencer {
    drawingrecord& d = core.DWG1;
    int first = 1, count = 0;
    std::vector<pathrecord> saved;
    // 0 marks a path that has no new number yet.
    std::vector<int16_t> newnumber;
    // Positive for a waiting outer contour, negative for a waiting hole of that part, 0 once
    // numbered or without a part. The value -9999 belongs to neither group.
    std::vector<int16_t> part;             // working part numbers
    std::vector<std::array<float, 4>> box;
    int16_t nextnumber = 0;
    // This only grows, so the plate is divided into at least 100 bands.
    int16_t bands = 100;
    // The nearest-part search measures from here: the plate start at first, then the upper right
    // box corner of the part just finished.
    vector2 reference{0, 0};
    vector2 lastcorner{0, 0};
    std::vector<int> outers;               // paths with a positive part number, path order
    std::vector<std::vector<int>> outerof, holesof;  // by part
    boxgrid outergrid;
    // A cached answer of accepts counts only while its stamp equals the current one.
    std::vector<uint32_t> acceptstamp;
    std::vector<int8_t> acceptable;
    uint32_t stamp = 0;

    float extent(int p) const {
        const auto& b = box[static_cast<std::size_t>(p)];
        return pth.nestsweep == columns ? b[2] - b[0] : b[3] - b[1];
    }

    // Raises the band count so that a band is about as wide as the smallest part or narrower. On a
    // plate of 6000 a part of 40 asks for 150 bands, while one of 100 asks for 60 and changes
    // nothing. Extents within endtolerance are skipped, which also keeps the division away from
    // zero.
    void countband(int p) {
        const float e = extent(p);
        if (e <= core.endtolerance) return;
        const double dd = pth.nestsweep == columns ? settings.platelength : settings.platewidth;
        const double n = roundhalfeven(dd / e);
        // The count is 16-bit: a plate far larger than its smallest part keeps 32767 bands.
        if (n > bands) bands = static_cast<int16_t>(std::min(n, 32767.0));
    }

    void number(int p) {
        ++nextnumber;
        newnumber[static_cast<std::size_t>(p)] = nextnumber;
        // Has to be read before the part is zeroed. Outer contours and paths without a part were
        // counted in run(), so only holes are counted here.
        const bool counted = part[static_cast<std::size_t>(p)] < 0;
        part[static_cast<std::size_t>(p)] = 0;
        lastcorner = {box[static_cast<std::size_t>(p)][2], box[static_cast<std::size_t>(p)][3]};
        // A numbered path counts for the bands from now on, whatever its part was.
        if (counted) countband(p);
    }

    // Gives the start point of the path's first entity. findpathfirst works on pth.curpath, which
    // is put back afterwards; core.NL keeps the entity found. False means that no usable entity
    // was found and that point is unchanged.
    bool firststart(int p, vector2& point) {
        const int16_t kept = pth.curpath;
        pth.curpath = static_cast<int16_t>(p);
        findpathfirst();
        pth.curpath = kept;
        if (!entityinuse(core.NL)) return false;
        point = {d.entities[core.NL].x1, d.entities[core.NL].y1};
        return true;
    }

    bool inside(int p, vector2 point) {
        pth.workpoint = point;
        const int16_t kept = pth.curpath;
        pth.curpath = static_cast<int16_t>(p);
        pointinpath();
        pth.curpath = kept;
        return core.answerflag == 1;
    }

    // No other unsequenced part lies inside j.
    bool accepts(int j) {
        // While pickpart runs no path is numbered, so one answer per path holds for the whole
        // call. The stamp is raised before the first use, so the initial 0 never matches.
        if (acceptstamp[static_cast<std::size_t>(j)] == stamp) return acceptable[static_cast<std::size_t>(j)] != 0;
        acceptstamp[static_cast<std::size_t>(j)] = stamp;
        const auto& b = box[static_cast<std::size_t>(j)];
        bool ok = true;
        auto test = [&](int k) {
            // Holes, parts already numbered and other contours of the same part do not stand in
            // the way.
            if (k == j || part[static_cast<std::size_t>(k)] <= 0 || part[static_cast<std::size_t>(k)] == part[static_cast<std::size_t>(j)]) return;
            const auto& kb = box[static_cast<std::size_t>(k)];
            // The box comparison spares most pairs the costlier point test; after it, the single
            // start point of k decides. A part lying within another one is thus numbered before
            // the one around it.
            if (!(kb[0] > b[0] && kb[1] > b[1] && kb[2] < b[2] && kb[3] < b[3])) return;
            vector2 s;
            if (firststart(k, s) && inside(j, s)) ok = false;
        };
        if (pth.indexedsearch != 0) {
            // Grid items count from 1 and outers from 0, hence the item - 1.
            for (int item : outergrid.query(b[0], b[1], b[2], b[3])) {
                test(outers[static_cast<std::size_t>(item - 1)]);
                if (!ok) break;
            }
        } else {
            for (int k : outers) {
                test(k);
                if (!ok) break;
            }
        }
        acceptable[static_cast<std::size_t>(j)] = ok ? 1 : 0;
        return ok;
    }

    double startdistance(int p) {
        vector2 s;
        // A path without a start point counts as infinitely far, so it never displaces another
        // candidate.
        if (!firststart(p, s)) return std::numeric_limits<double>::max();
        return std::hypot(s.x - reference.x, s.y - reference.y);
    }

    // Returns the number of the part to cut next, or 0 when no waiting part is acceptable. The
    // first acceptable contour in path order is the opening candidate, and the others then
    // challenge it.
    int16_t pickpart() {
        ++stamp;
        const double dd = pth.nestsweep == columns ? settings.platelength : settings.platewidth;
        const double band = dd / bands;
        int c = 0;
        double best = settings.platelength;
        for (int j : outers) {
            if (part[static_cast<std::size_t>(j)] <= 0 || !accepts(j)) continue;
            c = j;
            if (pth.nestsweep == nextclosest) best = startdistance(j);
            break;
        }
        if (c == 0) return 0;
        // Comparison passes until a pass changes nothing.
        const std::size_t passes = outers.size();
        // The band comparison can run in a circle, so the number of passes is limited. With a band
        // of 60 and right edges at 100, 150 and 200, the third may beat the second and the second
        // the first on their lower edges, while the first beats the third by lying 100 further
        // left.
        for (std::size_t pass = 0; pass < passes; ++pass) {
            bool changed = false;
            for (int j : outers) {
                if (j == c || part[static_cast<std::size_t>(j)] <= 0) continue;
                const auto& jb = box[static_cast<std::size_t>(j)];
                const auto& cb = box[static_cast<std::size_t>(c)];
                bool take = false;
                double distance = 0;
                if (pth.nestsweep == columns) {
                    if (jb[2] < cb[2] + band + core.tolerance) {
                        // A right edge at least a band further left wins outright. Closer ones
                        // count as one column, where neststart picks the higher or the lower
                        // bottom edge.
                        if (std::fabs(jb[2] - cb[2]) >= band + core.tolerance) take = true;
                        else take = pth.neststart == 0 ? jb[1] > cb[1] : jb[1] < cb[1];
                    }
                } else if (pth.nestsweep == rows) {
                    if (jb[3] < cb[3] + band + core.tolerance) {
                        if (std::fabs(jb[3] - cb[3]) >= band + core.tolerance) take = true;
                        else take = jb[0] < cb[0];
                    }
                } else {
                    distance = startdistance(j);
                    take = distance < best;
                }
                // accepts comes last because it may need point tests.
                if (!take || !accepts(j)) continue;
                c = j;
                if (pth.nestsweep == nextclosest) best = distance;
                changed = true;
            }
            if (!changed) break;
        }
        return part[static_cast<std::size_t>(c)];
    }

    // Numbers the holes of part n; false when none was numbered.
    bool pickholes(int n) {
        // Holes of part n carry -n while they wait. An empty list returns false, which ends the
        // loop in run().
        std::vector<int>& all = holesof[static_cast<std::size_t>(n)];
        std::vector<int> remaining;
        for (int h : all)
            if (part[static_cast<std::size_t>(h)] == -n) remaining.push_back(h);
        if (remaining.empty()) return false;
        const bool bycolumns = pth.internalsweep == columns;
        // Any other internalsweep value means going from hole to hole by distance instead of
        // moving a line across the part.
        const bool sweeping = pth.internalsweep == columns || pth.internalsweep == rows;
        // The sweep box: the outer contour's box widened to hold every hole.
        std::array<float, 4> sweep = box[static_cast<std::size_t>(remaining.front())];
        for (int o : outerof[static_cast<std::size_t>(n)])
            if (part[static_cast<std::size_t>(o)] == n) {
                sweep = box[static_cast<std::size_t>(o)];
                break;
            }
        for (int h : remaining) {
            const auto& b = box[static_cast<std::size_t>(h)];
            sweep = {std::min(sweep[0], b[0]), std::min(sweep[1], b[1]), std::max(sweep[2], b[2]), std::max(sweep[3], b[3])};
        }
        const float start = bycolumns ? sweep[0] : sweep[1];
        // The width is fixed here, although numbering a small hole may still raise bands during
        // the scan. The line then runs on beyond the sweep box.
        const double band = bycolumns ? (sweep[2] - sweep[0]) / bands : (sweep[3] - sweep[1]) / bands;
        // key is the edge a hole is reached by, at the far side along the sweep; low and high are
        // its edges across the sweep.
        auto key = [&](int h) { return bycolumns ? box[static_cast<std::size_t>(h)][2] : box[static_cast<std::size_t>(h)][3]; };
        auto low = [&](int h) { return bycolumns ? box[static_cast<std::size_t>(h)][1] : box[static_cast<std::size_t>(h)][0]; };
        auto high = [&](int h) { return bycolumns ? box[static_cast<std::size_t>(h)][3] : box[static_cast<std::size_t>(h)][2]; };
        // Holes enter the scan in order of their key as the line passes them.
        std::vector<int> bykey = remaining;
        std::stable_sort(bykey.begin(), bykey.end(), [&](int a, int b) { return key(a) < key(b); });
        // Holes the line has reached, in path order: the scans meet them as a scan over all
        // holes would.
        std::vector<int> active;
        std::size_t entered = 0;
        if (!sweeping) active = remaining, entered = bykey.size();
        // Inserting in sorted position keeps path order, and the removal by lower_bound further
        // down depends on it.
        auto enter = [&](int h) { active.insert(std::lower_bound(active.begin(), active.end(), h), h); };
        bool numberedany = false;
        int direction = 1, bandcount = 0;
        bool takensincemove = false;
        double line = start;
        int q = 0;
        double qhigh = 0, best = 0;
        for (;;) {
            if (sweeping) {
                ++bandcount;
                // With a sweep box from 0 to 1000 and 100 bands, the first line stands at 10 and
                // admits holes whose far edge is below 20 plus the tolerance.
                line = start + bandcount * band;
                takensincemove = false;
                // The last band takes every hole left, whatever the rounding did.
                const bool last = bandcount >= bands;
                while (entered < bykey.size() && (last || key(bykey[entered]) < line + band + core.tolerance)) enter(bykey[entered++]);
            }
            for (;;) {
                bool picked = false;
                for (int h : active) {
                    bool take = false;
                    double distance = 0;
                    if (!sweeping) {
                        const auto& b = box[static_cast<std::size_t>(h)];
                        // Measured from the upper right corner of the path numbered last, so every
                        // numbered hole moves the origin for the next.
                        distance = std::hypot(b[2] - lastcorner.x, b[3] - lastcorner.y);
                        take = q == 0 || distance < best;
                    } else if (q == 0 || std::fabs(key(h) - line) >= band + core.tolerance) {
                        take = true;
                    } else {
                        // Steers the scan to and fro. With qhigh at 140 and direction 1, a hole
                        // with its low edge at 120 replaces the pick and one at 150 does not; with
                        // direction -1 it is the other way round.
                        take = direction > 0 ? low(h) < qhigh : low(h) > qhigh;
                    }
                    if (!take) continue;
                    q = h;
                    qhigh = high(h);
                    best = distance;
                    picked = true;
                }
                if (picked) takensincemove = true;
                // Under the closest-next nest sweep the pick is held across the bands.
                if (!picked || pth.nestsweep == nextclosest) break;
                number(q);
                numberedany = true;
                active.erase(std::lower_bound(active.begin(), active.end(), q));
                // Clearing q lets the next pass start from the first hole still active.
                q = 0;
            }
            if (!sweeping || bandcount >= bands) break;
            // Bands in which nothing was picked do not turn the direction round.
            if (takensincemove) direction = -direction;
        }
        // Numbers the pick held across the bands. Such a call numbers just one hole, which is why
        // run() calls again until none is left.
        if (q != 0) {
            number(q);
            numberedany = true;
        }
        return numberedany;
    }

    void run() {
        // Paths before firstnewpath keep their numbers, and new numbers start at first.
        first = std::max<int>(pth.firstnewpath, 1);
        count = std::min<int>(d.pathcount, d.paths.capacity());
        saved.assign(static_cast<std::size_t>(count) + 1, pathrecord{});
        for (int p = 1; p <= count; ++p) saved[static_cast<std::size_t>(p)] = d.paths[p];
        newnumber.assign(static_cast<std::size_t>(count) + 2, 0);
        for (int p = 1; p < first && p <= count; ++p) newnumber[static_cast<std::size_t>(p)] = static_cast<int16_t>(p);
        nextnumber = static_cast<int16_t>(first - 1);
        part.assign(static_cast<std::size_t>(count) + 1, 0);
        box.assign(static_cast<std::size_t>(count) + 1, {});
        int16_t maxpart = 0;
        for (int p = first; p <= count; ++p) {
            part[static_cast<std::size_t>(p)] = d.paths[p].pathpart;
            std::copy(d.paths[p].pathbox, d.paths[p].pathbox + 4, box[static_cast<std::size_t>(p)].begin());
            // The marker -9999 is left out so that it does not inflate the tables sized by part
            // number.
            if (d.paths[p].pathpart != -9999) maxpart = std::max<int16_t>(maxpart, static_cast<int16_t>(std::abs(d.paths[p].pathpart)));
        }
        outerof.assign(static_cast<std::size_t>(maxpart) + 1, {});
        holesof.assign(static_cast<std::size_t>(maxpart) + 1, {});
        // Slot 0 is a dummy, since the grid's items count from 1.
        std::vector<std::array<float, 4>> outerboxes(1);
        for (int p = first; p <= count; ++p) {
            const int16_t n = part[static_cast<std::size_t>(p)];
            if (n > 0) {
                outers.push_back(p);
                outerof[static_cast<std::size_t>(n)].push_back(p);
                outerboxes.push_back(box[static_cast<std::size_t>(p)]);
            } else if (n < 0 && n != -9999) {
                holesof[static_cast<std::size_t>(-n)].push_back(p);
            }
            if (n >= 0) countband(p);
        }
        if (pth.indexedsearch != 0) outergrid.build(static_cast<int>(outers.size()), outerboxes);
        acceptstamp.assign(static_cast<std::size_t>(count) + 1, 0);
        acceptable.assign(static_cast<std::size_t>(count) + 1, 0);
        reference = {0, 0};
        if (pth.nestsweep == nextclosest) {
            reference = pthhooks().platestart();
        }
        // If path 1 is the outer contour of part 2, path 2 its hole and path 3 the contour of part
        // 1, picking part 2 first gives path 2 number 1, path 1 number 2 and path 3 number 3. Each
        // round numbers at least the contour that pickpart chose, so the loop comes to an end.
        for (;;) {
            const int16_t n = pickpart();
            if (n <= 0) break;
            // Negative while the holes are numbered, positive for the outer contours, and 0 after
            // the run.
            pth.sequencedpart = static_cast<int16_t>(-n);
            while (pickholes(n)) {
            }
            // A search that numbered none leaves its holes to the old order.
            for (int h : holesof[static_cast<std::size_t>(n)])
                if (part[static_cast<std::size_t>(h)] == -n) number(h);
            pth.sequencedpart = n;
            for (int o : outerof[static_cast<std::size_t>(n)])
                if (part[static_cast<std::size_t>(o)] == n) {
                    number(o);
                    break;
                }
            // Further outer contours of one part keep their old order after the first.
            for (int o : outerof[static_cast<std::size_t>(n)])
                if (part[static_cast<std::size_t>(o)] == n) number(o);
            const auto& b = box[static_cast<std::size_t>(outerof[static_cast<std::size_t>(n)].front())];
            reference = {b[2], b[3]};
        }
        // Paths no part took keep their entities: they follow in their old order.
        for (int p = first; p <= count; ++p)
            if (newnumber[static_cast<std::size_t>(p)] == 0) {
                ++nextnumber;
                newnumber[static_cast<std::size_t>(p)] = nextnumber;
            }
        renumber();
        pth.sequencedpart = 0;
    }

    void renumber() {
        for (int i = 1; i <= d.NLS; ++i) {
            entityrecord& e = d.entities[i];
            // isspeciallayer looks at entity NL and answers in answerflag. Entities on special
            // layers keep their path number.
            core.NL = static_cast<int16_t>(i);
            isspeciallayer();
            if (core.answerflag != 0) continue;
            const int p = std::abs(e.path);
            if (p == 0 || p > count) continue;
            e.path = newnumber[static_cast<std::size_t>(p)];
        }
        core.answerflag = 0;
        for (int p = 1; p <= count; ++p) {
            const int16_t n = newnumber[static_cast<std::size_t>(p)];
            // Reading from the saved copies matters when numbers are exchanged: with 1 becoming 2
            // and 2 becoming 1, moving records in place would overwrite one before it was read.
            if (n >= 1 && n <= count) d.paths[n] = saved[static_cast<std::size_t>(p)];
        }
        // The outline is referred to by path number, so it has to follow its path.
        if (pth.outlinemode == 2 && pth.outlinepath >= 1 && pth.outlinepath <= count) pth.outlinepath = newnumber[static_cast<std::size_t>(pth.outlinepath)];
        // Comes after the loops above, because the entities' path numbers have just changed.
        dropmemberindex();
    }
};

}  // namespace

void setcutsequence() {
    if (core.noplot == 0) {
        core.qntext = "Set cut sequence";
        qn(5);
    }
    // A named object, so it lives until the function returns and spans the whole run.
    pathindexpass pass;
    sequencer s;
    s.run();
}

}  // namespace cnc
