#include "nc/arcwords.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace cnc {

namespace {

// How far the end's radius misses the start's about the centre (i, j).
double miss(double ex, double ey, double i, double j) { return std::fabs(std::hypot(i, j) - std::hypot(ex - i, ey - j)); }

// Grid points within `reach` of v, nearest first.
int near(double v, double word, double reach, double out[3]) {
    const double k = std::floor(v / word);
    int n = 0;
    for (double c : {k, k + 1, k - 1, k + 2})
        if (std::fabs(c * word - v) <= reach + word * 1e-3 && n < 3) out[n++] = c * word;
    std::sort(out, out + n, [&](double a, double b) { return std::fabs(a - v) < std::fabs(b - v); });
    return n;
}

}  // namespace

arcwords evenarc(const arcwords& plain, double wx, double wy, double wi, double wj, double word) {
    if (!(word > 0) || !std::isfinite(word)) return plain;
    for (double v : {plain.ex, plain.ey, plain.i, plain.j, wx, wy, wi, wj})
        if (!std::isfinite(v)) return plain;
    const double slack = word * 1e-6;
    // A full circle has both ends in one point: any centre serves.
    if (std::hypot(plain.ex, plain.ey) < word / 2) return plain;
    if (miss(plain.ex, plain.ey, plain.i, plain.j) <= word / 2 + slack) return plain;
    struct choice {
        arcwords w;
        double miss, distance;
        bool moved;
    };
    choice best{plain, miss(plain.ex, plain.ey, plain.i, plain.j), std::hypot(plain.i - wi, plain.j - wj), false};
    std::vector<choice> all{best};
    double xs[3], ys[3];
    // The end stays within half a word of the exact one, as its plain rounding does.
    const int nx = near(wx, word, word / 2, xs), ny = near(wy, word, word / 2, ys);
    for (int a = 0; a < nx; ++a)
        for (int b = 0; b < ny; ++b) {
            const double ex = xs[a], ey = ys[b], chord = std::hypot(ex, ey);
            // An end on the start would make the arc a full circle.
            if (chord < word / 2) continue;
            const bool moved = std::fabs(ex - plain.ex) > slack || std::fabs(ey - plain.ey) > slack;
            // The exact centre moved onto this chord's bisector, where the ends are equally far.
            const double mx = ex / 2, my = ey / 2, ux = -ey / chord, uy = ex / chord;
            const double along = (wi - mx) * ux + (wj - my) * uy;
            double is[3], js[3];
            const int ni = near(mx + along * ux, word, word, is), nj = near(my + along * uy, word, word, js);
            for (int c = 0; c < ni; ++c)
                for (int d = 0; d < nj; ++d)
                    // No more than a word from the exact centre either.
                    if (std::fabs(is[c] - wi) <= word + slack && std::fabs(js[d] - wj) <= word + slack)
                        all.push_back({{ex, ey, is[c], js[d]}, miss(ex, ey, is[c], js[d]), std::hypot(is[c] - wi, js[d] - wj), moved});
        }
    double least = best.miss;
    for (const choice& c : all) least = std::min(least, c.miss);
    // Points that miss about as little as the best are all as good: the plain end is kept
    // where it can be, then the centre nearest the exact one moves the arc least.
    const double enough = std::max(least + word / 20, word / 2 + slack);
    bool found = false;
    for (const choice& c : all) {
        if (c.miss > enough) continue;
        if (!found || (best.moved && !c.moved) || (best.moved == c.moved && c.distance < best.distance - slack)) best = c;
        found = true;
    }
    return best.w;
}

}  // namespace cnc
