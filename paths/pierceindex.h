#pragma once
// The lead step's test of a pierce against the other contours, from a grid over the entities'
// boxes while a pass is open: each pierce meets only the entities near it, not the table.

#include <cstdint>
#include <vector>

namespace cnc {

// The lead step opens one around its paths. The step cuts entities into pieces along their own
// geometry, turns them round and appends rows, but moves none: a row's box in the grid still
// holds what the row holds later. Rows appended join the grid; a table found shorter than the
// grid makes the grid again; the newest rows the grid holds are looked at again at each query,
// for rows taken away and made anew between two queries.
struct pierceindexpass {
    pierceindexpass();
    ~pierceindexpass();
    pierceindexpass(const pierceindexpass&) = delete;
    pierceindexpass& operator=(const pierceindexpass&) = delete;
};

// Every row 1..NLS whose geometry may come within `within` of (x, y), ascending, some more
// besides; nullptr when no pass is open or the search cannot be narrowed (the caller then
// tests every row). `newest`, the row under test when it is the table's last, stays out of
// the grid: it is usually taken away again.
const std::vector<int>* piercecandidates(double x, double y, double within, int16_t newest);

}  // namespace cnc
