#include "nc/arcwords.h"

#include <algorithm>
#include <cmath>

namespace cnc {

namespace {

// How far the end's radius misses the start's about the centre (x, y).
double miss(double x, double y, double cx, double cy) { return std::fabs(std::hypot(x, y) - std::hypot(x - cx, y - cy)); }

}  // namespace

void evencentre(double& i, double& j, double wi, double wj, double cx, double cy, double word) {
    if (!(word > 0) || !std::isfinite(word) || !std::isfinite(wi) || !std::isfinite(wj) || !std::isfinite(cx) || !std::isfinite(cy)) return;
    const double chord = std::hypot(cx, cy);
    // A full circle has both ends in one point: any centre serves.
    if (chord < word / 2) return;
    const double slack = word * 1e-6;
    if (miss(i, j, cx, cy) <= word / 2 + slack) return;
    // The exact centre moved onto the written chord's bisector, where the ends are equally far.
    const double mx = cx / 2, my = cy / 2, nx = -cy / chord, ny = cx / chord;
    const double along = (wi - mx) * nx + (wj - my) * ny;
    const double bx = mx + along * nx, by = my + along * ny;
    struct point {
        double x, y, miss, distance;
    };
    point grid[16];
    int count = 0;
    double least = miss(i, j, cx, cy);
    const double kx = std::floor(bx / word), ky = std::floor(by / word);
    for (int a = -1; a <= 2; ++a) {
        const double x = (kx + a) * word;
        if (std::fabs(x - bx) > word + slack) continue;
        for (int b = -1; b <= 2; ++b) {
            const double y = (ky + b) * word;
            if (std::fabs(y - by) > word + slack) continue;
            grid[count] = {x, y, miss(x, y, cx, cy), std::hypot(x - bx, y - by)};
            least = std::min(least, grid[count].miss);
            ++count;
        }
    }
    // Points that miss about as little as the best are all as good: the nearest moves the arc least.
    const double enough = std::max(least + word / 20, word / 2 + slack);
    double besti = i, bestj = j, bestdistance = miss(i, j, cx, cy) <= enough ? std::hypot(i - bx, j - by) : HUGE_VAL;
    for (int k = 0; k < count; ++k) {
        if (grid[k].miss > enough || grid[k].distance >= bestdistance) continue;
        besti = grid[k].x, bestj = grid[k].y, bestdistance = grid[k].distance;
    }
    i = besti;
    j = bestj;
}

}  // namespace cnc
