// Uniform grid over boxes.

#include "paths/pathgrid.h"

#include <algorithm>
#include <cmath>

namespace cnc {

// Items are numbered from 1, and each box is low x, low y, high x, high y. The first pass finds
// the common extent, which fixes the cell size; the second files the boxes.
void boxgrid::build(int count, const std::vector<std::array<float, 4>>& boxes) {
    built_ = true;
    wide_.clear();
    float lo[2] = {0, 0}, hi[2] = {0, 0};
    bool any = false;
    for (int i = 1; i <= count && static_cast<std::size_t>(i) < boxes.size(); ++i) {
        const auto& b = boxes[static_cast<std::size_t>(i)];
        // One infinite or NaN corner would spoil the extent for all items, so such a box is left
        // out here; add still keeps it in the wide list.
        if (!std::isfinite(b[0]) || !std::isfinite(b[1]) || !std::isfinite(b[2]) || !std::isfinite(b[3])) continue;
        if (!any) {
            lo[0] = b[0], lo[1] = b[1], hi[0] = b[2], hi[1] = b[3];
            any = true;
            continue;
        }
        lo[0] = std::min(lo[0], b[0]), lo[1] = std::min(lo[1], b[1]);
        hi[0] = std::max(hi[0], b[2]), hi[1] = std::max(hi[1], b[3]);
    }
    // Aims at about one cell per item: 900 items give 30 by 30 cells.
    const int side = std::max(1, std::min(1024, static_cast<int>(std::sqrt(static_cast<double>(std::max(count, 1))))));
    nx_ = ny_ = side;
    x0_ = lo[0];
    y0_ = lo[1];
    // The lower bound prevents a division by zero when the extent has no width.
    cw_ = std::max((hi[0] - lo[0]) / nx_, 1e-6f);
    ch_ = std::max((hi[1] - lo[1]) / ny_, 1e-6f);
    cells_.assign(static_cast<std::size_t>(nx_) * ny_, {});
    for (int i = 1; i <= count && static_cast<std::size_t>(i) < boxes.size(); ++i) add(i, boxes[static_cast<std::size_t>(i)]);
}

int boxgrid::cellx(float x) const {
    // Clamped before the cast, so any finite coordinate outside the extent lands in a border cell,
    // for boxes and queries alike.
    const double c = std::floor((static_cast<double>(x) - x0_) / cw_);
    return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(nx_ - 1)));
}

int boxgrid::celly(float y) const {
    const double c = std::floor((static_cast<double>(y) - y0_) / ch_);
    return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(ny_ - 1)));
}

void boxgrid::add(int item, const std::array<float, 4>& b) {
    if (!std::isfinite(b[0]) || !std::isfinite(b[1]) || !std::isfinite(b[2]) || !std::isfinite(b[3])) {
        wide_.push_back(item);
        return;
    }
    const int ax = cellx(b[0]), bx = cellx(b[2]), ay = celly(b[1]), by = celly(b[3]);
    // A box over a quarter of the cells is cheaper to keep aside than to spread.
    if (static_cast<long>(bx - ax + 1) * (by - ay + 1) * 4 > static_cast<long>(nx_) * ny_ && nx_ * ny_ > 4) {
        // In a 10 by 10 grid a box over 25 cells is still spread, one over 30 is kept aside and
        // returned by every query.
        wide_.push_back(item);
        return;
    }
    for (int y = ay; y <= by; ++y)
        for (int x = ax; x <= bx; ++x) cells_[static_cast<std::size_t>(y) * nx_ + x].push_back(item);
}

// Returns candidates that share a cell with the window, without an exact overlap test, each once
// and in ascending order. The reference points to a member that the next query overwrites.
const std::vector<int>& boxgrid::query(float qx0, float qy0, float qx1, float qy1) {
    found_.clear();
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
    auto take = [&](int item) {
        if (item < 0) return;
        if (static_cast<std::size_t>(item) >= seen_.size()) seen_.resize(static_cast<std::size_t>(item) + 1, 0);
        // An item filed in several cells is taken only the first time it is met.
        if (seen_[static_cast<std::size_t>(item)] == stamp_) return;
        seen_[static_cast<std::size_t>(item)] = stamp_;
        found_.push_back(item);
    };
    for (int item : wide_) take(item);
    if (std::isfinite(qx0) && std::isfinite(qy0) && std::isfinite(qx1) && std::isfinite(qy1)) {
        const int ax = cellx(qx0), bx = cellx(qx1), ay = celly(qy0), by = celly(qy1);
        for (int y = ay; y <= by; ++y)
            for (int x = ax; x <= bx; ++x)
                for (int item : cells_[static_cast<std::size_t>(y) * nx_ + x]) take(item);
    }
    std::sort(found_.begin(), found_.end());
    return found_;
}

}  // namespace cnc
