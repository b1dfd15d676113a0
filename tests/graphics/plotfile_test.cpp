// The measuring pass of the drawing plot: lines and arcs off the paths are measured without
// being loaded as the drawing pass loads them, and must come out as plotent gives them.
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/view.h"
#include "nctools/nctoolsregisters.h"
#include "screenfixture.h"

namespace cnc::testing {
namespace {

using PlotfileTest = ScreenTest;

// What a measuring pass leaves behind, as bits: equal means equal to the last bit.
std::vector<uint32_t> measure(bool general) {
    // A tap on the motion plotter sends every entity through plotent.
    if (general) plotncmovetap = [] {};
    // Nothing carried over from the pass before may make the two agree.
    penpos = lastpos = preg = qreg = vectorreg = {-999, -999};
    vectorlength = -999;
    ic = LT = movekind = pencolour = currentprocess = indexreg = 99;
    plotlinetype = 9;
    viewwindow[0] = viewwindow[2] = DWG1.entities[1].x1;
    viewwindow[1] = viewwindow[3] = DWG1.entities[1].y1;
    plotsuppress = 1;
    plotfile();
    plotncmovetap = nullptr;
    std::vector<uint32_t> out;
    for (float v : {viewwindow[0], viewwindow[1], viewwindow[2], viewwindow[3], penpos.x, penpos.y, lastpos.x,
                    lastpos.y, preg.x, preg.y, qreg.x, qreg.y, vectorreg.x, vectorreg.y, vectorlength}) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        out.push_back(bits);
    }
    for (int v : {int{ic}, int{LT}, int{movekind}, int{pencolour}, int{plotlinetype}, int{currentprocess}, int{indexreg}})
        out.push_back(static_cast<uint32_t>(v));
    return out;
}

float at(const std::vector<uint32_t>& m, int k) {
    float v = 0;
    std::memcpy(&v, &m[static_cast<std::size_t>(k)], sizeof v);
    return v;
}

TEST_F(PlotfileTest, MeasuringPassMatchesPlotentWhateverComesLast) {
    entityrecord point;
    point.kind = 0;
    point.x1 = 7, point.y1 = -3;
    entityrecord onpath = line(-40, 2, -30, 2);
    onpath.path = 1;
    struct Case {
        const char* name;
        std::vector<entityrecord> entities;
        float box[4];
    };
    const Case cases[] = {
        {"lines and arcs both ways, an arc last",
         {line(0, 0, 10, 0), arc(20, 0, 0, 20, 0, 0), arc(0, -20, 20, 0, 0, 0, -2)},
         {-20, -20, 20, 20}},
        {"a point last keeps the arcs' chord values",
         {arc(10, 0, 10, 0, 0, 0), line(3, 4, 5, 6), point},
         {-10, -10, 10, 10}},
        {"an entity on a path between plain ones",
         {line(1, 1, 2, 2), onpath, arc(5, 5, 5, 5, 4, 5, -2)},
         {-40, 1, 5, 6}},
        {"a single line", {line(-1, -2, 3, 4)}, {-1, -2, 3, 4}},
        {"circles within the window and touching its edges leave it",
         {line(-10, -10, 10, 10), arc(10, 0, 10, 0, 0, 0), arc(3, 2, 1, 2, 2, 2, -2), arc(0, 10, 0, -10, 0, 0), line(0, 0, 1, 1)},
         {-10, -10, 10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cleardrawing();
        for (const auto& e : c.entities) DWG1.entities[++DWG1.NLS] = e;
        DWG1.pathcount = 1;
        const std::vector<uint32_t> general = measure(true);
        const std::vector<uint32_t> quick = measure(false);
        EXPECT_EQ(general, quick);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(at(quick, k), c.box[k], 1e-4) << "window " << k;
    }
}

}  // namespace
}  // namespace cnc::testing
