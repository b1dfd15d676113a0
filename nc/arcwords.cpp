#include "nc/arcwords.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace cnc {

namespace {

// How far the end's radius misses the start's about the centre (i, j).
double miss(double ex, double ey, double i, double j) { return std::fabs(std::hypot(i, j) - std::hypot(ex - i, ey - j)); }

// Grid points within `reach` (at most two words) of v, nearest first.
int near(double v, double word, double reach, double out[5]) {
    const double k = std::floor(v / word);
    int n = 0;
    for (double c : {k, k + 1, k - 1, k + 2, k - 2, k + 3})
        if (std::fabs(c * word - v) <= reach + word * 1e-3 && n < 5) out[n++] = c * word;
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
    double xs[5], ys[5];
    // The end stays within half a word of the exact one, as its plain rounding does.
    const int nx = near(wx, word, word / 2, xs), ny = near(wy, word, word / 2, ys);
    const auto search = [&](double reach) {
        for (int a = 0; a < nx; ++a)
            for (int b = 0; b < ny; ++b) {
                const double ex = xs[a], ey = ys[b], chord = std::hypot(ex, ey);
                // An end on the start would make the arc a full circle.
                if (chord < word / 2) continue;
                const bool moved = std::fabs(ex - plain.ex) > slack || std::fabs(ey - plain.ey) > slack;
                // The exact centre moved onto this chord's bisector, where the ends are equally far.
                const double mx = ex / 2, my = ey / 2, ux = -ey / chord, uy = ex / chord;
                const double along = (wi - mx) * ux + (wj - my) * uy;
                double is[5], js[5];
                const int ni = near(mx + along * ux, word, reach, is), nj = near(my + along * uy, word, reach, js);
                for (int c = 0; c < ni; ++c)
                    for (int d = 0; d < nj; ++d)
                        // No farther from the exact centre either.
                        if (std::fabs(is[c] - wi) <= reach + slack && std::fabs(js[d] - wj) <= reach + slack)
                            all.push_back({{ex, ey, is[c], js[d]}, miss(ex, ey, is[c], js[d]), std::hypot(is[c] - wi, js[d] - wj), moved});
            }
    };
    const auto leastof = [&] {
        double least = best.miss;
        for (const choice& c : all) least = std::min(least, c.miss);
        return least;
    };
    search(word);
    double least = leastof();
    // The rounded start and end shift the chord's bisector from the exact centre by their radial
    // misses times the radius over the chord: on a short chord of a long radius no centre within
    // a word of the exact one lies near it. Then centres within two words, as a pinned arc takes.
    if (!(least <= word + slack)) {
        search(2 * word);
        least = leastof();
    }
    // Points that miss about as little as the best are all as good: the plain end is kept
    // where it can be, then the centre nearest the exact one moves the arc least.
    double enough = std::max(least + word / 20, word / 2 + slack);
    // ... but never more than a word off where a choice keeps within it.
    if (least <= word + slack) enough = std::min(enough, word + slack);
    bool found = false;
    for (const choice& c : all) {
        if (c.miss > enough) continue;
        if (!found || (best.moved && !c.moved) || (best.moved == c.moved && c.distance < best.distance - slack)) best = c;
        found = true;
    }
    return best.w;
}

arcwords pinnedarc(const arcwords& plain, double ex, double ey, double wi, double wj, double word) {
    arcwords out{ex, ey, plain.i, plain.j};
    if (!(word > 0) || !std::isfinite(word)) return out;
    for (double v : {plain.i, plain.j, ex, ey, wi, wj})
        if (!std::isfinite(v)) return out;
    const double slack = word * 1e-6, chord = std::hypot(ex, ey);
    if (chord < word / 2) return out;
    if (miss(ex, ey, plain.i, plain.j) <= word / 2 + slack) return out;
    const double mx = ex / 2, my = ey / 2, ux = -ey / chord, uy = ex / chord;
    const double along = (wi - mx) * ux + (wj - my) * uy;
    const double kx = std::round((mx + along * ux) / word), ky = std::round((my + along * uy) / word);
    struct choice {
        double i, j, miss, distance;
    };
    std::vector<choice> all{{plain.i, plain.j, miss(ex, ey, plain.i, plain.j), std::hypot(plain.i - wi, plain.j - wj)}};
    for (int a = -2; a <= 2; ++a)
        for (int b = -2; b <= 2; ++b) {
            const double ci = (kx + a) * word, cj = (ky + b) * word;
            all.push_back({ci, cj, miss(ex, ey, ci, cj), std::hypot(ci - wi, cj - wj)});
        }
    // Centres within a word of the exact one where one keeps the ends within a word of one
    // circle, else within two.
    double reach = word;
    const auto leastwithin = [&] {
        double least = 1e300;
        for (const choice& c : all)
            if (std::fabs(c.i - wi) <= reach + slack && std::fabs(c.j - wj) <= reach + slack) least = std::min(least, c.miss);
        return least;
    };
    double least = leastwithin();
    if (!(least <= word + slack)) {
        reach = 2 * word;
        least = std::min(leastwithin(), all.front().miss);
    }
    // Of the centres that miss about as little as the best, the one nearest the exact centre.
    double enough = std::max(least + word / 20, word / 2 + slack);
    if (least <= word + slack) enough = std::min(enough, word + slack);
    const choice* best = &all.front();
    bool found = false;
    for (const choice& c : all) {
        const bool inreach = (std::fabs(c.i - wi) <= reach + slack && std::fabs(c.j - wj) <= reach + slack) || &c == &all.front();
        if (!inreach || c.miss > enough) continue;
        if (!found || c.distance < best->distance - slack) best = &c;
        found = true;
    }
    out.i = best->i, out.j = best->j;
    return out;
}

}  // namespace cnc
