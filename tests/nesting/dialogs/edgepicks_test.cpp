// Edge picks of the nest part data dialog: the direction of a picked line, the quarter of the
// click, the base rotation proposed for lines at 0, 30, 135 degrees and a vertical one, and the
// name a common-cut pair's file gets.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/corestate.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"

namespace cnc {
namespace {

constexpr double pi = 3.14159265358979323846;

double degrees(double r) { return std::round(r * 180 / pi * 1000) / 1000; }

TEST(EdgePicks, LineDirection) {
    struct Case {
        float dx, dy;
        double want;  // degrees
    };
    const Case cases[] = {
        // The arctangent of the slope: a line's two directions give one angle.
        {100, 0, 0}, {-100, 0, 0}, {86.6025f, 50, 30}, {-86.6025f, -50, 30}, {-50, 50, 315}, {50, -50, 315}, {-50, -86.6025f, 60},
        {0, 50, -90}, {0, -50, -90},  // vertical: a quarter turn down whatever the direction
        {0, 1, 90},                    // only a unit-long upward vector is a quarter turn up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        core.preg = {c.dx, c.dy};
        lineangle();
        EXPECT_NEAR(degrees(core.anglereg), c.want, 1e-2);
        EXPECT_FLOAT_EQ(nestdialogs.baseangle, core.anglereg);
    }
}

TEST(EdgePicks, ClickQuarterRoundsHalvesToEven) {
    const std::pair<double, int16_t> cases[] = {
        {0, 0},         {0.01, 1},      {pi / 4, 1},         {pi / 2, 2},         {3 * pi / 4, 2}, {pi, 2},
        {pi + 0.01, 3}, {5 * pi / 4, 3}, {3 * pi / 2, 4},     {7 * pi / 4, 4},     {2 * pi - 0.01, 4},
    };
    for (const auto& [s, q] : cases) EXPECT_EQ(clickquarter(s), q) << s;
}

TEST(EdgePicks, ProposedBaseRotation) {
    struct Case {
        double line;  // degrees of the base line
        int16_t q;
        double want;
    };
    const Case cases[] = {
        {0, 3, 0},     {0, 4, 0},     {0, 1, 180},   {0, 0, 0},   {0, 2, 180},
        {30, 2, 150},  {30, 4, 330},  {30, 1, 150},  {30, 0, 330},
        {135, 0, 225}, {135, 1, 225}, {135, 2, 45},  {135, 3, 45}, {135, 4, 45},
        {-90, 4, 90},  {-90, 1, 270}, {-90, 2, 270}, {-90, 3, 90}, {-90, 0, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + " q" + std::to_string(c.q));
        EXPECT_NEAR(degrees(proposedrotation(static_cast<float>(c.line * pi / 180), c.q, 0)), c.want, 1e-2);
    }
    // A rotation already applied is taken off the proposal.
    EXPECT_NEAR(degrees(proposedrotation(0, 3, static_cast<float>(pi / 2))), 90, 1e-2);
}

TEST(EdgePicks, PairFileTakesTheFirstFreeNumber) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "cncpairnames";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string part = (dir / "PART.CAM").string();
    EXPECT_EQ(commoncutfilename(part), (dir / "PART-X2.CAM").string());
    std::ofstream(dir / "PART-X2.CAM") << "x";
    std::ofstream(dir / "PART-X21.CAM") << "x";
    EXPECT_EQ(commoncutfilename(part), (dir / "PART-X22.CAM").string());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace cnc
