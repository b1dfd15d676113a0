// The cutting sequence as rapids and the plate's rapid length: the first rapid from the origin
// corner, the rapid switch, bridge nests, parts that cannot be reached, the moves of NC parts,
// placements without paths in a nest pathed after nesting, and paths without lead entities.
#include <gtest/gtest.h>

#include <cmath>

#include "core/drawing.h"
#include "nesting/view/entrymoves.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/view/nestview.h"
#include "../nestviewfixture.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "nesting/plates/platesstate.h"
#include "nesting/view/viewstate.h"
#include "nctools/nctoolsstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

float distance(vector2 a, vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

class Sequence : public NestScreen {
protected:
    int part = 0;
    void SetUp() override {
        NestScreen::SetUp();
        part = square(100);
        plate();
        nest.curnest.curpart = 0;
        settings.neststartcorner = 1;
    }
    std::vector<drawnline> rapids() const {
        std::vector<drawnline> out;
        for (const drawnline& l : lines)
            if (l.pen == 12 && l.style == 2) out.push_back(l);
        return out;
    }
    vector2 firststart(int16_t k) const {
        const entityrecord& e = core.DWG1.entities[core.nestarrays.firstent[k]];
        return {e.x1, e.y1};
    }
    vector2 startof(int16_t e) const { return {core.DWG1.entities[e].x1, core.DWG1.entities[e].y1}; }
    vector2 lastend(int16_t k) const {
        const entityrecord& e = core.DWG1.entities[core.nestarrays.lastent[k]];
        return {e.x2, e.y2};
    }
    // Path g over the entities first..last of the nest drawing, owned by placement k.
    void path(int16_t g, int16_t first, int16_t last, int16_t k, int16_t process) {
        drawingrecord& d = core.DWG1;
        if (d.pathcount < g) d.pathcount = g;
        d.paths[g] = pathrecord{};
        d.paths[g].process = process;
        d.paths[g].placementtag = k;
        for (int16_t e = first; e <= last; ++e) {
            d.entities[e].path = g;
            d.entities[e].prev = e == first ? 0 : static_cast<int16_t>(e - 1);
            d.entities[e].next = e == last ? 0 : static_cast<int16_t>(e + 1);
        }
    }
    void cutprocess() {
        nc.processcount = 2;
        nc.processclass[1] = 2;
        nc.processclass[2] = 1;
    }
};

TEST_F(Sequence, TheFirstRapidStartsAtTheCornerOfTheMachineOrigin) {
    place(part, 500, 500);
    struct row {
        int16_t corner;
        vector2 from;
    } rows[] = {{1, {0, 0}}, {3, {3000, 1500}}, {0, {0, 1500}}, {2, {3000, 0}}};
    for (const row& r : rows) {
        settings.neststartcorner = r.corner;
        lines.clear();
        showpathsequence();
        const auto drawn = rapids();
        ASSERT_EQ(drawn.size(), 1u) << r.corner;
        EXPECT_EQ(drawn[0].from, r.from) << r.corner;
        EXPECT_EQ(drawn[0].to, firststart(1)) << r.corner;
    }
}

TEST_F(Sequence, RapidsOffDrawsNoneButTheLengthIsStillAddedUp) {
    const int16_t a = place(part, 500, 500), b = place(part, 900, 500);
    const float want = distance({0, 0}, firststart(a)) + distance(lastend(a), firststart(b));
    for (const int16_t off : {0, 1}) {
        nctools.rapidsoff = off;
        lines.clear();
        showpathsequence();
        EXPECT_EQ(rapids().size(), off ? 0u : 2u) << off;
        nest.curnest.rapid = 0;
        calcrapiddistance();
        EXPECT_NEAR(nest.curnest.rapid, want, 1e-3) << off;
        EXPECT_NEAR(gfx.rapidlength, want, 1e-3) << off;
    }
}

TEST_F(Sequence, ABridgeNestShowsNoPartToPartRapids) {
    place(part, 500, 500);
    place(part, 900, 500);
    pth.bridgenest = 1;
    showpathsequence();
    EXPECT_TRUE(rapids().empty());
}

TEST_F(Sequence, ThePartsAreTakenInCuttingOrder) {
    const int16_t a = place(part, 500, 500), b = place(part, 900, 500);
    core.nestarrays.seqno[a] = 2, core.nestarrays.seqno[b] = 1;
    showpathsequence();
    const auto drawn = rapids();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].to, firststart(b));
    EXPECT_EQ(drawn[1].from, lastend(b));
    EXPECT_EQ(drawn[1].to, firststart(a));
}

// Parts pathed before nesting: a placement without a cutting path cannot be reached; it adds
// nothing and draws nothing, and the part after it is reached from the one before it.
TEST_F(Sequence, APartThatCannotBeReachedAddsNothingAndTheNextIsHandledNormally) {
    const int16_t a = place(part, 500, 500), b = place(part, 900, 500), c = place(part, 1300, 500);
    settings.inputfiletype = 3, settings.outputfiletype = 0, eng.pathingmode = 1;
    pth.entrytype = 1, pth.exittype = 0;
    cutprocess();
    const nestplacementarrays& n = core.nestarrays;
    path(1, n.firstent[a], n.lastent[a], a, 1);
    path(2, n.firstent[b], n.lastent[b], b, 2);  // a mark: not a cutting path
    path(3, n.firstent[c], n.lastent[c], c, 1);
    // Each cutting path's lead-in is its first entity, marked as the lead.
    for (int16_t g : {1, 3}) {
        core.DWG1.paths[g].entrylead.leadentity = n.firstent[g == 1 ? a : c];
        core.DWG1.entities[n.firstent[g == 1 ? a : c]].role = 1;
    }
    nextpartstart(b);
    EXPECT_EQ(core.statusflag, 1);
    // Without lead-outs the part ends at the end of its lead-in entity.
    const vector2 aend{core.DWG1.entities[n.firstent[a]].x2, core.DWG1.entities[n.firstent[a]].y2};
    const vector2 bend{core.DWG1.entities[n.lastent[b]].x2, core.DWG1.entities[n.lastent[b]].y2};
    calcrapiddistance();
    EXPECT_NEAR(nest.curnest.rapid, distance({0, 0}, firststart(a)) + distance(bend, firststart(c)), 1e-3);
    showpathsequence();
    const auto drawn = rapids();
    int intob = 0;
    for (const drawnline& l : drawn) {
        if (l.from == aend) ++intob;
    }
    EXPECT_EQ(intob, 0);
    EXPECT_EQ(core.statusflag, 0);
}

// An NC part: its entities are its moves in cutting order.
TEST_F(Sequence, ChainedCutsOfAnNcPartHaveNoRapidBetweenThem) {
    const int16_t k = place(part, 500, 500);
    cutprocess();
    const nestplacementarrays& n = core.nestarrays;
    drawingrecord& d = core.DWG1;
    const int16_t f = n.firstent[k];
    for (int16_t e = f; e <= n.lastent[k]; ++e) d.entities[e].process = 1;
    struct row {
        const char* name;
        bool chained;
        int16_t process;
        size_t inside;
    } rows[] = {{"chained cuts", true, 1, 0}, {"separate cuts", false, 1, 3}, {"chained marks", true, 2, 3}};
    for (const row& r : rows) {
        for (int16_t e = f; e <= n.lastent[k]; ++e) {
            d.entities[e].process = r.process;
            d.entities[e].prev = r.chained && e > f ? static_cast<int16_t>(e - 1) : 0;
            d.entities[e].next = r.chained && e < n.lastent[k] ? static_cast<int16_t>(e + 1) : 0;
        }
        lines.clear();
        showpathsequence();
        EXPECT_EQ(rapids().size(), 1 + r.inside) << r.name;
    }
}

// The nest pathed after nesting: a placement that owns no path is reached at the start of its
// first entity and left from the end of its last.
TEST_F(Sequence, APlacementWithoutAPathIsReachedAtItsFirstEntityAndLeftFromItsLast) {
    const int16_t a = place(part, 500, 500), b = place(part, 900, 500);
    settings.inputfiletype = 1, eng.pathingmode = 2;
    cutprocess();
    path(1, core.nestarrays.firstent[a], core.nestarrays.firstent[a], 0, 1);  // a path of the plate
    for (const int16_t k : {b, a}) {
        nextpartstart(k);
        EXPECT_EQ(core.statusflag, 0);
        EXPECT_EQ(viewroom.rapidend, firststart(k));
    }
    core.nestarrays.seqno[a] = 1, core.nestarrays.seqno[b] = 2;
    indexsequence();
    viewroom.rapidstart = {-1, -1};
    prevpartend(2, b);
    EXPECT_EQ(viewroom.rapidstart, lastend(a));
}

// The fault mended: a path whose lead entities are 0 is left from its last entity and entered
// at its first, in the drawing and in the length.
TEST_F(Sequence, PathsWithoutLeadEntitiesFallBackToTheirOwnEnds) {
    const int16_t a = place(part, 500, 500), b = place(part, 900, 500);
    settings.inputfiletype = 1, eng.pathingmode = 2;
    cutprocess();
    const nestplacementarrays& n = core.nestarrays;
    path(1, n.firstent[a], n.lastent[a], a, 1);
    path(2, n.firstent[b], n.lastent[b], b, 1);
    showpathsequence();
    const auto drawn = rapids();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].from, (vector2{0, 0}));
    EXPECT_EQ(drawn[0].to, firststart(a));
    EXPECT_EQ(drawn[1].from, lastend(a));
    EXPECT_EQ(drawn[1].to, firststart(b));
    calcrapiddistance();
    EXPECT_NEAR(nest.curnest.rapid, distance({0, 0}, firststart(a)) + distance(lastend(a), firststart(b)), 1e-3);
    // With its lead-out given, path 1 is left from there.
    core.DWG1.paths[1].exitlead.leadentity = n.firstent[a];
    calcrapiddistance();
    const entityrecord& out = core.DWG1.entities[n.firstent[a]];
    EXPECT_NEAR(nest.curnest.rapid, distance({0, 0}, firststart(a)) + distance({out.x2, out.y2}, firststart(b)), 1e-3);
}

// The rapid of the entry moves from one path to the next: from the lead-out of path c where
// it has one to the lead-in of path c + 1, dashed in the rapid pen; erasing in pen 0; nothing
// from the last path or from no path.
TEST_F(Sequence, TheRapidToTheNextPathRunsLeadOutToLeadIn) {
    const int16_t a = place(part, 500, 500), b = place(part, 900, 500);
    cutprocess();
    const nestplacementarrays& n = core.nestarrays;
    path(1, n.firstent[a], n.lastent[a], a, 1);
    path(2, n.firstent[b], n.lastent[b], b, 1);
    auto drawn = [&](int16_t c) {
        lines.clear();
        pth.curpath = c;
        plotrapidtonext();
        std::vector<drawnline> all;
        for (const drawnline& l : lines)
            if (l.style == 2) all.push_back(l);
        return all;
    };
    // Without leads: last entity of path 1 to the first of path 2.
    auto r = drawn(1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].pen, 12);
    EXPECT_EQ(r[0].from, lastend(a));
    EXPECT_EQ(r[0].to, firststart(b));
    // With lead entities of their own paths: from the lead-out's end to the lead-in's start.
    core.DWG1.paths[1].exitlead.leadentity = static_cast<int16_t>(n.firstent[a] + 1);
    core.DWG1.paths[2].entrylead.leadentity = static_cast<int16_t>(n.firstent[b] + 2);
    r = drawn(1);
    ASSERT_EQ(r.size(), 1u);
    const entityrecord& out = core.DWG1.entities[n.firstent[a] + 1];
    EXPECT_EQ(r[0].from, (vector2{out.x2, out.y2}));
    EXPECT_EQ(r[0].to, startof(static_cast<int16_t>(n.firstent[b] + 2)));
    // A lead entity that belongs to another path is passed over.
    core.DWG1.paths[2].entrylead.leadentity = n.firstent[a];
    r = drawn(1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].to, firststart(b));
    platesroom.eraseflag = 1;
    r = drawn(1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].pen, 0);
    platesroom.eraseflag = 0;
    EXPECT_TRUE(drawn(2).empty());
    EXPECT_TRUE(drawn(0).empty());
}

TEST_F(Sequence, NoPathOutsideTheAllNcCaseLeavesTheTotalsAlone) {
    place(part, 500, 500);
    settings.inputfiletype = 1, eng.pathingmode = 1;
    nest.curnest.rapid = 42;
    calcrapiddistance();
    EXPECT_FLOAT_EQ(nest.curnest.rapid, 42);
    showpathsequence();
    EXPECT_TRUE(rapids().empty());
}

// A common-cut nest cut from its saved pathed drawing: start to start of the paths' entry
// entities, a path without one entered at its lead-in or first entity; a saved drawing that
// is not in use leaves the totals alone.
TEST_F(Sequence, ACommonCutNestRunsEntryToEntryWhileItsPathedDrawingIsInUse) {
    const int16_t a = place(part, 500, 500), b = place(part, 900, 500);
    settings.inputfiletype = 1, settings.outputfiletype = 1, eng.pathingmode = 0;
    nest.commoncut = 1;
    cutprocess();
    const nestplacementarrays& n = core.nestarrays;
    path(1, n.firstent[a], n.lastent[a], a, 1);
    path(2, n.firstent[b], n.lastent[b], b, 1);
    const int16_t entry = static_cast<int16_t>(n.firstent[a] + 2);
    core.DWG1.paths[1].entrylead.profileentity = entry;
    const float want = distance({0, 0}, startof(entry)) + distance(startof(entry), firststart(b));
    struct row {
        int16_t saved;
        float total;
    } rows[] = {{core.DWG1.NLS, want}, {0, 42}, {-1, 42}};
    for (const row& r : rows) {
        viewroom.pathednest.NLS = r.saved;
        nest.curnest.rapid = 42;
        calcrapiddistance();
        EXPECT_NEAR(nest.curnest.rapid, r.total, 1e-3) << r.saved;
    }
    // The display also runs over a drawing marked as shown.
    viewroom.pathednest.NLS = -1;
    showpathsequence();
    EXPECT_EQ(rapids().size(), 2u);
}

}  // namespace
}  // namespace cnc
