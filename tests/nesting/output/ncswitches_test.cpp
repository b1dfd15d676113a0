// The nest's rapid and process switches: what each sequence writes into an open program, and
// the state they keep with no program open.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../../nc/ncfixture.h"
#include "nesting/output/nestoutput.h"
#include "core/drawing.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

const char* const switchcontrol =
    "OPERATIONS\nPLASMA,2,1,12,80,2,M07,M08,,,\n"
    "/RAPID ON/\nRON\n/RAPID OFF/\nROFF\n/KERF LEFT/\nG41\n/KERF OFF/\nG40\n";

class NestSwitches : public NcFolder {
protected:
    std::vector<std::string> sequence(int16_t type, const std::function<void()>& steps) {
        machine(type, switchcontrol);
        nc.processonnow = 0;
        nc.currentprocess = 1;
        return linesof(steps);
    }
};

TEST_F(NestSwitches, SequencesWriteEachCodeOnce) {
    using lines = std::vector<std::string>;
    const struct {
        const char* what;
        std::function<void()> steps;
        lines out;
    } cases[] = {
        {"rapid on, rapid off", [] { rapidon(); rapidoff(); }, {"RON", "ROFF"}},
        // The closing statements of the program stop a process left on.
        {"process on twice", [] { processon(); processon(); }, {"M07", "M08"}},
        {"process on then off", [] { processon(); processoff(); }, {"M07", "M08", "RON"}},
        {"from a rapid into the process", [] { rapidon(); processon(); processoff(); }, {"RON", "ROFF", "M07", "M08", "RON"}},
        {"rapids while the process is on", [] { processon(); rapidon(); rapidoff(); }, {"M07", "M08"}},
        {"process off while off", [] { processoff(); }, {}},
        {"no current process", [] { nc.currentprocess = 0; processon(); processoff(); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sequence(2, c.steps), c.out);
    }
}

TEST_F(NestSwitches, KerfCodeFollowsTheDialect) {
    // The current path asks for a left kerf. The generic dialects get it from the switch; the
    // late-kerf dialects get only what their own process code writes.
    initcapacities();
    redimtables();
    core.DWG1.pathcount = 1;
    core.DWG1.paths[1].process = 1;
    core.DWG1.paths[1].kerfside = -1;
    pth.curpath = 1;
    const struct {
        int16_t type;
        bool added;
    } cases[] = {{2, true}, {27, true}, {14, false}, {20, false}, {37, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const std::vector<std::string> own = sequence(c.type, [this] { function("PLASMA ON"); });
        const std::vector<std::string> out = sequence(c.type, [] { processon(); });
        const auto kerfs = [](const std::vector<std::string>& l) { return std::count(l.begin(), l.end(), "G41"); };
        EXPECT_EQ(kerfs(out) - kerfs(own), c.added ? 1 : 0) << ::testing::PrintToString(out);
    }
}

TEST_F(NestSwitches, WithoutAProgramOnlyTheStateChanges) {
    machine(2, switchcontrol);
    nc.ncoutputactive = 0;
    nc.currentprocess = 1;
    nc.processonnow = 0;
    headlessui().clearlog();
    processon();
    EXPECT_NE(nc.processonnow, 0);
    rapidon();
    processoff();
    EXPECT_EQ(nc.processonnow, 0);
    // Even with no process chosen the switch records the state.
    nc.currentprocess = 0;
    processon();
    EXPECT_NE(nc.processonnow, 0);
    processoff();
    EXPECT_EQ(nc.processonnow, 0);
}

TEST_F(NestSwitches, CornerPointByStartCorner) {
    nest.nestinglength = 1200;
    nest.nestingwidth = 600;
    const struct {
        int16_t corner;
        vector2 at;
    } cases[] = {{0, {0, 600}}, {1, {0, 0}}, {2, {1200, 0}}, {3, {1200, 600}}, {7, {1200, 600}}};
    for (const auto& c : cases) {
        settings.neststartcorner = c.corner;
        setcornerpoint();
        EXPECT_FLOAT_EQ(core.penpos.x, c.at.x) << c.corner;
        EXPECT_FLOAT_EQ(core.penpos.y, c.at.y) << c.corner;
    }
}

}  // namespace
}  // namespace cnc
