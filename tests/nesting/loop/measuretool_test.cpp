// The measure tool on the nest view, the entity pick of the parts list's preview and the
// question before a cut list is replaced.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/gioroutines.h"
#include "../nestviewfixture.h"
#include "nesting/loop/measuretool.h"
#include "ui/listwindow.h"
#include "ui/uistate.h"
#include "nesting/view/viewstate.h"

namespace cnc {
namespace {

// Drives the measure command, the part pick and the cut list question through queued answers and
// global state (core, eng, settings, gfx), then reads back the listing, log and flags. Measure
// turns drawing points into screen clicks, so the view must be set before a click is built.
// PreviewPick puts the pen at a point and checks which entity is picked and that drawing, pen and
// view come back unchanged. The last test needs no fixture and sets the globals it uses itself.
class Measure : public NestScreen {
protected:
    std::vector<std::string> listed;
    void SetUp() override {
        NestScreen::SetUp();
        core.DWG1.NLS = 0;
        view(-100, -100, 900, 600);
        setplotwindow();
        headlessui().reset();
        settings.inchinput = 0;
    }
    void TearDown() override {
        // The setting is global and the inch row leaves it at 1, so it is put back for whatever
        // runs next.
        settings.inchinput = 0;
        NestScreen::TearDown();
    }
    static int16_t drawline(vector2 a, vector2 b) {
        // NLS is raised before it is used as an index, so entities count from 1 and the returned
        // number is also the new count.
        entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
        e = line(a.x, a.y, b.x, b.y);
        return core.DWG1.NLS;
    }
    Answer clickat(float x, float y) {
        const vector2 kept = core.penpos;
        // toscreen takes its point from core.penpos and leaves pixels in gfx, so the pen is
        // borrowed for the call and then put back.
        core.penpos = {x, y};
        toscreen();
        core.penpos = kept;
        return Answer::click(gfx.ixpos, gfx.iypos);
    }
    // One measurement from a to b (both end points of entities), its listing kept.
    void measure(vector2 a, vector2 b) {
        listed.clear();
        // The listing is copied while the tool waits for a key; key 13 (Enter) then ends that
        // wait, and the cancel answers the prompt for another measurement.
        headlessui().queue({clickat(a.x, a.y), clickat(b.x, b.y), Answer::inwait([this] { listed = listform().lines; }), Answer::withkey(13),
                            Answer::cancel()});
        measuredistance();
    }
};

TEST_F(Measure, DistancesComponentsAndAngleInTheDisplayUnit) {
    const struct {
        const char* what;
        int16_t inches;
        vector2 a, b;
        std::vector<std::string> want;
    } rows[] = {
        {"metric", 0, {0, 0}, {300, 400},
         {"Total distance 500.mm", "X distance 300.mm", "Y distance 400.mm", "Angle 53.13 deg"}},
        {"a small step in metric: four decimals", 0, {100, 100}, {100.0512f, 100},
         {"Total distance .0512mm", "X distance .0512mm", "Y distance 0mm", "Angle 0 deg"}},
        {"inches, also in feet and inches", 1, {0, 0}, {0, 254},
         {"Total distance 10.in or 10", "X distance 0in or 0", "Y distance 10.in or 10", "Angle 90. deg"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        core.DWG1.NLS = 0;
        // One line ends at a and another starts at b, with none between them, so the result must
        // come from two picked end points.
        drawline({r.a.x - 50, r.a.y - 80}, r.a);
        drawline(r.b, {r.b.x + 30, r.b.y + 70});
        const int16_t count = core.DWG1.NLS;
        settings.inchinput = r.inches;
        // Close enough for picks a pixel apart to tell the two points from each other.
        const float half = std::max(std::fabs(r.b.x - r.a.x), std::fabs(r.b.y - r.a.y)) * 2;
        // The window is centred on a: for 300 by 400, half is 800 and b lies halfway to the edge.
        // The .0512 step gets a window only about .2 wide.
        view(r.a.x - half, r.a.y - half, r.a.x + half, r.a.y + half);
        setplotwindow();
        measure(r.a, r.b);
        ASSERT_EQ(listed.size(), r.want.size()) << ::testing::PrintToString(listed);
        // Only the start of each line is compared, so the feet-and-inches text after "10.in or 10"
        // is left open.
        for (std::size_t k = 0; k < r.want.size(); ++k) EXPECT_EQ(listed[k].substr(0, r.want[k].size()), r.want[k]) << listed[k];
        EXPECT_EQ(core.DWG1.NLS, count) << "nothing stays in the drawing";
        EXPECT_TRUE(headlessui().scriptempty());
    }
}

TEST_F(Measure, PointsTooCloseAreRefusedAndAskedAgain) {
    drawline({0, 0}, {200, 0});
    headlessui().queue({clickat(200, 0), clickat(200, 0), Answer::cancel()});
    measuredistance();
    EXPECT_TRUE(headlessui().logged("Points identical"));
    EXPECT_TRUE(headlessui().scriptempty());
}

// The preview pick: the current part rebuilt alone, the nearest of its entities found, and
// the working drawing as it was.
class PreviewPick : public NestScreen {
protected:
    int part = 0;
    void SetUp() override {
        NestScreen::SetUp();
        part = addpart({polygon({{0, 0}, {200, 0}, {200, 100}, {0, 100}})});
        plate();
        viewroom.fulldata.Preview.width = 400;
        headlessui().reset();
    }
};

TEST_F(PreviewPick, TheNearestEntityOfTheCurrentPart) {
    const drawingrecord kept = core.DWG1;
    const float keptview[4] = {core.viewwindow[0], core.viewwindow[1], core.viewwindow[2], core.viewwindow[3]};
    const struct {
        vector2 click;
        int16_t want;  // entity of the rebuilt part: its bottom, right, top and left sides
    } rows[] = {{{100, 1}, 1}, {{199, 50}, 2}, {{120, 99}, 3}, {{1, 40}, 4}};
    for (const auto& r : rows) {
        eng.curpart = static_cast<int16_t>(part);
        // Cleared for each row so that an earlier pick cannot pass for this one.
        core.pickedentity = 0;
        core.penpos = r.click;
        loadcutlistparts();
        EXPECT_EQ(core.pickedentity, r.want) << r.click.x << "," << r.click.y;
        EXPECT_EQ(core.DWG1, kept);
        EXPECT_FLOAT_EQ(core.penpos.x, r.click.x);
        EXPECT_FLOAT_EQ(core.penpos.y, r.click.y);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(core.viewwindow[i], keptview[i]);
    }
}

TEST_F(PreviewPick, NoCurrentPartOrTooManyEntities) {
    for (int16_t p : {0, 2}) {
        eng.curpart = p;
        // 7 is a marker: finding it unchanged shows that no pick was stored, though the pen lies
        // next to the real part's bottom side.
        core.pickedentity = 7;
        core.penpos = {100, 1};
        loadcutlistparts();
        EXPECT_EQ(core.pickedentity, 7) << "part " << p;
    }
    // Room for two entities only: the pick searches what fits.
    const drawingrecord kept = core.DWG1;
    core.entitycapacity = 2;
    eng.curpart = static_cast<int16_t>(part);
    core.penpos = {199, 50};
    loadcutlistparts();
    EXPECT_TRUE(headlessui().logged("2 reached maximum"));
    EXPECT_EQ(core.pickedentity, 2);
    // Bottom and right sides filled the two places. This point is 1 from the missing top but 80
    // from the right side, so the answer is 0, not the nearest side left, and replaces the earlier
    // 2.
    core.penpos = {120, 99};
    loadcutlistparts();
    EXPECT_EQ(core.pickedentity, 0) << "the top side did not fit";
    EXPECT_EQ(core.DWG1, kept);
}

TEST(CutListCheck, AsksOnlyWhenACutListIsLoaded) {
    const struct {
        int16_t parts;
        std::vector<Answer> script;
        int16_t status;
        bool asked;
    } rows[] = {
        {0, {}, 0, false},
        {3, {Answer::yes()}, 0, true},
        {3, {Answer::no()}, 1, true},
        {3, {Answer::cancel()}, 1, true},
    };
    for (const auto& r : rows) {
        headlessui().reset();
        for (const Answer& a : r.script) headlessui().queue(a);
        eng.partcount = r.parts;
        // Set beforehand so that the 0 expected below proves the call clears it, even when no
        // question is asked.
        core.cancelflag = 1;
        checkcutlist();
        EXPECT_EQ(core.statusflag, r.status) << r.parts;
        EXPECT_EQ(core.cancelflag, 0);
        EXPECT_EQ(headlessui().logged("Cutlist already loaded.  Continue"), r.asked);
    }
    // The part count is global too; left at 3, it would look like a loaded cut list to later
    // tests.
    eng.partcount = 0;
}

}  // namespace
}  // namespace cnc
