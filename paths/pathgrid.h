#pragma once
// A uniform grid over boxes (paths or entities) for the part, hole and touch searches. A query
// gives every item whose box meets the query box, in item order, so a search that tests the
// candidates in order finds what a scan over all items finds first.

#include <array>
#include <cstdint>
#include <vector>

namespace cnc {

class boxgrid {
public:
    // Items 1..count with their boxes (xmin, ymin, xmax, ymax); about one cell per item.
    void build(int count, const std::vector<std::array<float, 4>>& boxes);
    void add(int item, const std::array<float, 4>& box);
    // Items whose box meets [x0, x1] x [y0, y1], ascending, without repeats.
    const std::vector<int>& query(float x0, float y0, float x1, float y1);
    bool built() const { return built_; }
    void clear() { built_ = false; }

private:
    int cellx(float x) const;
    int celly(float y) const;
    bool built_ = false;
    float x0_ = 0, y0_ = 0, cw_ = 1, ch_ = 1;
    int nx_ = 1, ny_ = 1;
    std::vector<std::vector<int>> cells_;
    std::vector<int> wide_;  // items too large for the cells: always candidates
    std::vector<int> found_;
    std::vector<uint32_t> seen_;
    uint32_t stamp_ = 0;

public:
    bool operator==(const boxgrid&) const = default;
};

}  // namespace cnc
