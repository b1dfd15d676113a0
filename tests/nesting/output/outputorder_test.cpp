// The output order of each copy's contours: internal contours first, each copy's paths
// renumbered among themselves from its lowest. The renumbering is a permutation taken at once:
// an entity takes the new number of the path it had before, wherever in the table it lies,
// whatever the sign its number carries, and each path record goes with its entities.
#include <gtest/gtest.h>

#include <vector>

#include "core/drawing.h"
#include "nesting/output/nestoutput.h"
#include "../nestfixture.h"
#include "core/corestate.h"
#include "config/settings.h"
#include "nesting/engine/enginestate.h"
#include "paths/pathsstate.h"
#include "nesting/neststate.h"
#include "nesting/view/viewstate.h"

namespace cnc {
namespace {

class OutputOrderRenumber : public PartStore {
protected:
    // Entity n of path `path` (its sign kept) of copy k, a short line at x.
    void entity(int16_t n, int16_t path, int16_t k, float x) {
        entityrecord& e = core.DWG1.entities[n];
        e = entityrecord{};
        e.kind = 1;
        e.x1 = x, e.y1 = 0, e.x2 = x + 1, e.y2 = 0;
        e.path = path;
        e.placement = k;
        if (core.DWG1.NLS < n) core.DWG1.NLS = n;
    }
    // Path p tagged for copy `tag` (negative: a hole of that copy), told apart by its start entity.
    void path(int16_t p, int16_t tag) {
        pathrecord& r = core.DWG1.paths[p];
        r = pathrecord{};
        r.placementtag = tag;
        r.startentity = static_cast<int16_t>(100 + p);
        if (core.DWG1.pathcount < p) core.DWG1.pathcount = p;
    }
};

TEST_F(OutputOrderRenumber, HolesComeFirstAndEveryEntityFollowsItsPath) {
    core.DWG1.NLS = 0;
    core.DWG1.pathcount = 0;
    // Copy 1: outline path 1, holes 2 and 3 (one entity still carrying its number negated);
    // copy 2: outline 4, holes 5 and 6, one hole entity far down the table.
    path(1, 1), path(2, -1), path(3, -1);
    path(4, 2), path(5, -2), path(6, -2);
    entity(1, 1, 1, 0), entity(2, 1, 1, 2), entity(3, 2, 1, 4), entity(4, -3, 1, 6);
    entity(5, 4, 2, 10), entity(6, 4, 2, 12), entity(7, 5, 2, 14), entity(8, 6, 2, 16);
    entity(9, 6, 2, 18);
    nestplacementarrays& a = core.nestarrays;
    a.nplaced = 2;
    a.firstent[1] = 1, a.lastent[1] = 4;
    a.firstent[2] = 5, a.lastent[2] = 9;
    internalsfirst();
    const int16_t want[] = {0, 3, 3, 1, 2, 6, 6, 4, 5, 5};
    for (int16_t e = 1; e <= 9; ++e) EXPECT_EQ(core.DWG1.entities[e].path, want[e]) << "entity " << e;
    // The records moved with their paths: the holes' records first in each copy.
    const int16_t record[] = {0, 102, 103, 101, 105, 106, 104};
    const int16_t tag[] = {0, -1, -1, 1, -2, -2, 2};
    for (int16_t p = 1; p <= 6; ++p) {
        EXPECT_EQ(core.DWG1.paths[p].startentity, record[p]) << "path " << p;
        EXPECT_EQ(core.DWG1.paths[p].placementtag, tag[p]) << "path " << p;
    }
}

// The holes of a copy are taken from where the cut before it ends (for the first copy the
// machine's start corner), whatever placement the display last handled.
TEST_F(OutputOrderRenumber, HolesAreOrderedFromTheStartCornerWhateverTheDisplayLastDrew) {
    settings.addentrymode = 1;
    pth.internalsweep = 2;
    for (const int16_t stale : {int16_t{0}, int16_t{1}, int16_t{99}}) {
        core.DWG1.NLS = 0;
        core.DWG1.pathcount = 0;
        // Copy 1: outline path 1, holes 2, 3 and 4 from the far end of the plate inwards.
        path(1, 1), path(2, -1), path(3, -1), path(4, -1);
        entity(1, 1, 1, 0), entity(2, 2, 1, 900), entity(3, 3, 1, 500), entity(4, 4, 1, 100);
        nestplacementarrays& a = core.nestarrays;
        a.nplaced = 1;
        a.firstent[1] = 1, a.lastent[1] = 4;
        a.cutorder[1] = 1;
        a.xmin[1] = 0, a.ymin[1] = 0, a.xmax[1] = 901, a.ymax[1] = 1;
        eng.entityindex = stale;
        viewroom.rapidstart = {5000, 0};
        orderinternalcontours();
        // Nearest the start corner first: the hole at 100, then 500, then 900.
        EXPECT_LT(core.DWG1.entities[4].path, core.DWG1.entities[3].path) << stale;
        EXPECT_LT(core.DWG1.entities[3].path, core.DWG1.entities[2].path) << stale;
    }
}

}  // namespace
}  // namespace cnc
