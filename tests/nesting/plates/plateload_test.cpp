// Loading the plate: the rectangle's chain, a remnant outline turned, moved to the origin and
// started on its left edge, the plate stock database's outline, and outlines that are gone.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/drawing.h"
#include "exchange/camfile.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "../nestfixture.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nesting/neststate.h"
#include "config/settings.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// Keeps remnants in the root folder and makes a separate folder below it the working folder, so a
// test can tell a plate read from its own path from one found in the working folder.
class Plates : public PartStore {
protected:
    std::string root;
    void SetUp() override {
        PartStore::SetUp();
        char pattern[] = "/tmp/cncplatesXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = std::string(pattern) + "/";
        core.workdir = root + "work/";
        fs::create_directories(core.workdir);
    }
    void TearDown() override { fs::remove_all(root); }

    // The CAM text of an outline through the given corners, plus what else is given.
    static std::string camtext(const std::vector<vector2>& corners, const std::vector<entityrecord>& extra = {}) {
        // The global drawing is only borrowed: it is copied first and put back before returning,
        // so a plate already loaded survives the call.
        const drawingrecord kept = core.DWG1;
        core.DWG1.NLS = 0;
        std::vector<entityrecord> v = polygon(corners, 0);
        // Extras go behind the outline, which therefore keeps the entity numbers 1 to n.
        v.insert(v.end(), extra.begin(), extra.end());
        for (const entityrecord& e : v) core.DWG1.entities[++core.DWG1.NLS] = e;
        core.DWG1.partname = "REMNANT";
        // EXPECT and not ASSERT, because a fatal gtest assertion returns without a value and
        // cannot be used in a function that returns a string.
        EXPECT_TRUE(camsavetext("REMNANT"));
        std::string text = exch.camtext;
        core.DWG1 = kept;
        return text;
    }
    // Writes the file and also makes it the current irregular plate, so loadplate can be called
    // straight afterwards.
    void remnant(const std::string& text, const std::string& name = "REMNANT.CAM") {
        std::ofstream(root + name, std::ios::binary) << text;
        nest.curnest.platename = root + name;
        nest.irregular = 1;
    }
};

// An upright L, 400 wide and 1400 tall, its lower-left corner at (250, 40).
const std::vector<vector2> upright = {{250, 40}, {650, 40}, {650, 440}, {450, 440}, {450, 1440}, {250, 1440}};

TEST_F(Plates, ARectangleIsAnOpenChainFromTheOrigin) {
    plate();
    const drawingrecord& d = core.DWG1;
    ASSERT_EQ(d.NLS, 4);
    const float x[] = {0, 3000, 3000, 0}, y[] = {0, 0, 1500, 1500};
    for (int i = 1; i <= 4; ++i) {
        const entityrecord& e = d.entities[i];
        EXPECT_EQ(e.kind, 1);
        EXPECT_FLOAT_EQ(e.x1, x[i - 1]);
        EXPECT_FLOAT_EQ(e.y1, y[i - 1]);
        EXPECT_FLOAT_EQ(e.x2, x[i % 4]);
        EXPECT_FLOAT_EQ(e.y2, y[i % 4]);
        EXPECT_EQ(e.prev, i - 1);
        EXPECT_EQ(e.next, i < 4 ? i + 1 : 0);
        EXPECT_EQ(e.path, 0);
        EXPECT_EQ(e.layer, "PLATE");
        EXPECT_EQ(e.outline, 1);
    }
    EXPECT_EQ(nest.platelastentity, 4);
    // The plate's own four lines sit in the same drawing as the parts but must not count as a
    // placed part.
    EXPECT_EQ(placedcount(), 0);
    EXPECT_FLOAT_EQ(eng.platebox[2], 3000);
    EXPECT_FLOAT_EQ(eng.platebox[3], 1500);
}

// An outline stored the other way round is turned back along its chain before its start is
// chosen: clockwise from the origin up the left edge.
TEST_F(Plates, AReversedOutlineRunsBackAlongItsChain) {
    plate();
    eng.platedirection = -1;
    setplatestart();
    const drawingrecord& d = core.DWG1;
    const int order[] = {4, 3, 2, 1};
    const float x[] = {0, 0, 3000, 3000}, y[] = {0, 1500, 1500, 0};
    for (int k = 0; k < 4; ++k) {
        const entityrecord& e = d.entities[order[k]];
        EXPECT_FLOAT_EQ(e.x1, x[k]) << order[k];
        EXPECT_FLOAT_EQ(e.y1, y[k]) << order[k];
        EXPECT_FLOAT_EQ(e.x2, x[(k + 1) % 4]) << order[k];
        EXPECT_FLOAT_EQ(e.y2, y[(k + 1) % 4]) << order[k];
        EXPECT_EQ(e.prev, k == 0 ? 0 : order[k - 1]) << order[k];
        EXPECT_EQ(e.next, k == 3 ? 0 : order[k + 1]) << order[k];
    }
}

TEST_F(Plates, AnUprightRemnantIsTurnedMovedToTheOriginAndStartedLowOnItsLeftEdge) {
    remnant(camtext(upright));
    core.cadmode = 0;
    loadplate();
    ASSERT_EQ(core.statusflag, 0) << headlessui().log().back();
    EXPECT_EQ(core.cadmode, 0) << "reading the outline leaves the nest in its own mode";
    EXPECT_EQ(nest.outlineturned, 1);
    // At 1400 tall and 400 wide the outline is turned, so its height becomes the plate length. The
    // offset checked below is its lower-left corner as drawn, (250, 40).
    EXPECT_NEAR(nest.curnest.platelength, 1400, 1e-3);
    EXPECT_NEAR(nest.curnest.platewidth, 400, 1e-3);
    EXPECT_NEAR(nest.outlineoffset.x, 250, 1e-3);
    EXPECT_NEAR(nest.outlineoffset.y, 40, 1e-3);
    const drawingrecord& d = core.DWG1;
    ASSERT_EQ(d.NLS, 6);
    float xmin = 1e9f, ymin = 1e9f;
    int first = 0;
    for (int i = 1; i <= d.NLS; ++i) {
        xmin = std::min({xmin, d.entities[i].x1, d.entities[i].x2});
        ymin = std::min({ymin, d.entities[i].y1, d.entities[i].y2});
        // The line with no predecessor opens the chain. If the chain were closed into a ring none
        // would be found, and the check for 0 below would fail.
        if (d.entities[i].prev == 0) first = i;
        EXPECT_EQ(d.entities[i].layer, "PLATE");
    }
    EXPECT_NEAR(xmin, 0, 1e-3);
    EXPECT_NEAR(ymin, 0, 1e-3);
    // The chain now opens at the line that starts lowest on the left edge.
    ASSERT_NE(first, 0);
    EXPECT_NEAR(d.entities[first].x1, 0, 1e-3);
    for (int i = 1; i <= d.NLS; ++i) {
        // Only straight lines starting on the left edge compete; none of them may start lower than
        // the one that opens the chain.
        if (d.entities[i].kind == 1 && d.entities[i].x1 < 1e-3f) {
            EXPECT_LE(d.entities[first].y1, d.entities[i].y1 + 1e-3f);
        }
    }
    // The L is a 400 x 400 foot with a 200 x 1000 upright on it, 360000 in all, and not the 560000
    // of its surrounding rectangle.
    EXPECT_NEAR(nest.curnest.areacut, 400 * 400 + 200 * 1000, 1);
}

TEST_F(Plates, OnlyAnOutlineOverOneAndAHalfTimesTallerIsTurned) {
    struct row {
        float w, h;
        int16_t norotate;
        float length, width;
    } rows[] = {
        {1000, 1600, 0, 1600, 1000},
        {1000, 1500, 0, 1000, 1500},
        {400, 1400, 1, 400, 1400},
    };
    for (const row& r : rows) {
        // Cleared because the first row turns its outline, and the flag would otherwise carry over
        // to the next.
        nest.outlineturned = 0;
        nest.norotateplates = r.norotate;
        // The limit itself does not turn: 1500 to 1000 is exactly 1.5 and stays, 1600 to 1000 is
        // turned, and 400 x 1400 stays only because norotateplates is set. Starting at (100, 100)
        // shows that sizes are spans and not largest coordinates.
        remnant(camtext({{100, 100}, {100 + r.w, 100}, {100 + r.w, 100 + r.h}, {100, 100 + r.h}}));
        loadplate();
        ASSERT_EQ(core.statusflag, 0);
        EXPECT_NEAR(nest.curnest.platelength, r.length, 1e-3) << r.w << " x " << r.h;
        EXPECT_NEAR(nest.curnest.platewidth, r.width, 1e-3) << r.w << " x " << r.h;
    }
}

TEST_F(Plates, TextsAndPointsOfAnOutlineGo) {
    entityrecord text;
    text.kind = 3, text.x1 = 300, text.y1 = 100, text.text = "P1", text.yc = 10;
    entityrecord point;
    point.kind = 0, point.x1 = 300, point.y1 = 300;
    remnant(camtext({{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}}, {text, point}));
    loadplate();
    ASSERT_EQ(core.statusflag, 0);
    // Six entities were written, the four sides, a text and a point; only the sides are left.
    EXPECT_EQ(core.DWG1.NLS, 4);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(core.DWG1.entities[i].kind, 1);
}

TEST_F(Plates, ARemnantFoundInTheWorkingFolderIsUsed) {
    const std::string text = camtext({{0, 0}, {800, 0}, {800, 600}, {0, 600}});
    std::ofstream(core.workdir + "MOVED.CAM", std::ios::binary) << text;
    // No such folder is created, so the file can only be found by its bare name in the working
    // folder. The stored plate name is then changed to the path that was used.
    nest.curnest.platename = root + "elsewhere/MOVED.CAM";
    nest.irregular = 1;
    loadplate();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_FLOAT_EQ(nest.curnest.platelength, 800);
    EXPECT_EQ(nest.curnest.platename, core.workdir + "MOVED.CAM");
}

TEST_F(Plates, ARemnantThatIsGoneFailsAndLeavesThePlate) {
    plate();
    // A copy of the loaded rectangle to compare with: a failed load must report status 1 and leave
    // the earlier outline in the drawing.
    const drawingrecord before = core.DWG1;
    nest.curnest.platename = root + "GONE.CAM";
    nest.irregular = 1;
    loadplate();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(core.DWG1.NLS, before.NLS);
    EXPECT_FLOAT_EQ(core.DWG1.entities[2].x1, before.entities[2].x1);
    EXPECT_NE(headlessui().log().back().find("not found"), std::string::npos) << headlessui().log().back();
}

TEST_F(Plates, AStockPlateWithoutTheDatabaseIsARectangle) {
    remnant(camtext(upright));
    nest.platelist.resize(2);
    // An entry number other than 0 marks the row as a stock plate. The remnant file exists and is
    // current, but it is not used for such a row.
    nest.platelist[1].dbentry = 12;
    nest.nlistrows = 1;
    nest.curnest.listrows = 1;
    settings.platedbmode = 0;
    loadplate();
    EXPECT_EQ(core.statusflag, 0);
    // Four lines with the second starting at x = 3000 are the plain rectangle; the L would have
    // given six. The unavailable database is only logged, and the status stays 0.
    EXPECT_EQ(core.DWG1.NLS, 4);
    EXPECT_FLOAT_EQ(core.DWG1.entities[2].x1, 3000);
    EXPECT_NE(headlessui().log().back().find("Database not available for plate # 12"), std::string::npos) << headlessui().log().back();
}

}  // namespace
}  // namespace cnc
