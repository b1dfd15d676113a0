// Holes far out on a plate, written as two half circles the way the generator hands them over
// (float positions, each move aimed at its entity's end): the second half ends on the very word
// the hole began on, and each arc's ends lie on one circle within a word. The cases are holes
// whose words once rounded apart: the closing end was evened a word off its start, or the
// centre kept although it put the ends just over a word apart.
#include "../support/ncsim.h"
#include "ncfixture.h"
#include "core/corestate.h"
#include "ncread/ncreadstate.h"

namespace cnc {
namespace {

class ContourClosure : public NcFolder {
protected:
    // A move to (ex, ey) (0 rapid, 1 line, 3 arc about (cx, cy)), aimed from the position the
    // output holds.
    static void closuremove(int16_t kind, float ex, float ey, float cx, float cy) {
        const bool arc = kind == 3;
        core.preg = {ex - nc.ncposition.x, ey - nc.ncposition.y};
        core.qreg = arc ? vector2{cx - nc.ncposition.x, cy - nc.ncposition.y} : vector2{};
        nc.motionword = "G";
        nc.movekind = arc ? 5 : 2;
        nc.motionnumber = kind;
        nc.modalmotion = nc.motionnumber;
        core.ic = 1;
        buildnc(3);
    }
};

TEST_F(ContourClosure, AHoleEndsOnTheWordItBeganOn) {
    const struct {
        int16_t type;
        bool absolute;
        float cx, cy;
        double angle;  // of the hole's start, seen from its centre
    } cases[] = {
        {2, true, 2082.09473f, 1037.91882f, 5.84039787},  {2, false, 103.925652f, 1347.06128f, 5.65644357},
        {2, true, 218.786713f, 1203.02563f, 3.16654415},  // a chord along X: once 1.025 words off one circle
        {3, true, 83.3825989f, 2907.40625f, 2.5596173},   {3, false, 907.548889f, 346.106201f, 4.79392888},
        {5, true, 1681.66699f, 2488.8689f, 1.23418481},   {22, true, 2122.17065f, 2383.30933f, 0.192665619},
        {10, true, 882.823914f, 2112.05103f, 6.09656289}, {10, false, 2685.43262f, 18.3017902f, 4.23387793},
        {10, true, 212.949371f, 2221.98022f, 4.64605433}, // its start once counted in float, a tenth of a word off
        {12, true, 1415.22156f, 106.996254f, 3.10693675}, {12, false, 2930.26221f, 236.336761f, 3.2029373},
        {0, true, 242.677216f, 1676.1416f, 4.98155572},   {0, false, 2524.79712f, 718.568054f, 5.87393882},
    };
    for (const auto& c : cases) {
        for (bool leadin : {false, true}) {
            SCOPED_TRACE("type " + inttext(c.type) + (c.absolute ? " absolute" : " incremental") + (leadin ? ", lead-in from the centre" : ""));
            machine(c.type, "X\n");
            settings.decimalplaces = 3;
            settings.absoluteoutput = c.absolute ? 1 : 0;
            settings.ncfactor = 1;
            const float r = 2.5f, ca = static_cast<float>(std::cos(c.angle)), sa = static_cast<float>(std::sin(c.angle));
            const float x0 = c.cx + r * ca, y0 = c.cy + r * sa, x1 = c.cx - r * ca, y1 = c.cy - r * sa;
            const std::vector<std::string> program = linesof([&] {
                if (leadin) {
                    closuremove(0, c.cx, c.cy, 0, 0);
                    closuremove(1, x0, y0, 0, 0);
                } else {
                    closuremove(0, x0, y0, 0, 0);
                }
                closuremove(3, x1, y1, c.cx, c.cy);
                closuremove(3, x0, y0, c.cx, c.cy);
            });
            const ncsim::machine m = ncsim::machinefor(c.type, 3, false, c.absolute);
            std::vector<ncsim::finding> unread;
            const std::vector<ncsim::move> moves = ncsim::run(program, m, unread);
            EXPECT_TRUE(unread.empty()) << ncsim::describe(unread);
            ASSERT_EQ(moves.size(), leadin ? 4u : 3u) << testing::PrintToString(program);
            const ncsim::move &first = moves[moves.size() - 2], &second = moves.back();
            EXPECT_LT(ncsim::gap(second.to, first.from), 1e-9) << testing::PrintToString(program);
            for (const ncsim::move* arc : {&first, &second})
                EXPECT_LE(std::abs(ncsim::gap(arc->from, arc->centre) - ncsim::gap(arc->to, arc->centre)), m.resolution + 1e-6)
                    << "line " << arc->line << " of " << testing::PrintToString(program);
        }
    }
}

}  // namespace
}  // namespace cnc
