/*
 * Checks small helpers of the import and export code that talk to each other through global state.
 * Most tests fill fields of core, nc, exch or settings, call a helper without arguments and read
 * the answer from another global field. Because that state outlives a test, each one sets the
 * fields it depends on first. The drawing tests reset it with initjobdefaults(), and the rotation
 * has to be set again by setrotation() after each change of the angle.
 */
#include <gtest/gtest.h>

#include "config/setup.h"
#include "core/core.h"
#include "exchange/exchange.h"
#include "nc/processtable.h"
#include "paths/paths.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "config/jobdefaults.h"

using namespace cnc;

TEST(FindExtension, Cases) {
    struct {
        // Positions count from 1, and 0 means no extension. In the second name the last dot is
        // character 14; in the first the only dot belongs to a folder and does not count.
        const char* name;
        int16_t position;
    } cases[] = {{"C:\\A.B\\FILE", 0}, {"C:\\DIR\\FILE.X.CAM", 14}, {"C:\\DIR\\", 0}, {"PART.CAM", 5}, {"NOEXT", 0}};
    for (const auto& c : cases) {
        int16_t p = -1;
        findextension(c.name, p);
        EXPECT_EQ(p, c.position) << c.name;
    }
}

TEST(FindProcess, NameContainsTheMarkingWordExactly) {
    nc.processcount = 3;
    // Case matters, so "Mark" is passed over. Row 2 contains the word and wins over the exact name
    // in row 3.
    nc.processname[1] = "Mark";
    nc.processname[2] = "PLASMA MARK";
    nc.processname[3] = "MARK";
    settings.markinglayer = "MARK";
    findprocess();
    EXPECT_EQ(exch.markprocess, 2);
    nc.processcount = 0;
    findprocess();
    EXPECT_EQ(exch.markprocess, 0);
}

TEST(IsCutOperation, ByClass) {
    nc.processcount = 9;
    const int16_t classes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    for (int p = 1; p <= 9; ++p) nc.processclass[static_cast<std::size_t>(p)] = classes[p - 1];
    // 0 and 10 lie outside the table of nine and must count as no cut.
    for (int p = 0; p <= 10; ++p) {
        nc.currentprocess = static_cast<int16_t>(p);
        iscutoperation();
        int16_t cls = p >= 1 && p <= 9 ? classes[p - 1] : -1;
        bool cut = cls == 2 || cls == 3 || cls == 4 || cls == 5 || cls == 7;
        EXPECT_EQ(core.answerflag, cut ? 1 : 0) << p;
    }
}

TEST(ShowEntityCount, EveryFiveHundredOnce) {
    initjobdefaults();
    core.qntext = "kept";
    int shown = 0;
    for (int n = 1; n <= 1002; ++n) {
        core.DWG1.NLS = static_cast<int16_t>(n);
        int before = static_cast<int>(headlessui().log().size());
        showentitycount();
        // The second call at the same count is measured together with the first.
        showentitycount();
        shown += static_cast<int>(headlessui().log().size()) - before > 0;
    }
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(core.qntext, "kept");
}

TEST(DropLeadingEntities, MovesTheRest) {
    initjobdefaults();
    core.DWG1.NLS = 3;
    for (int i = 1; i <= 3; ++i) {
        core.DWG1.entities[i].kind = 1;
        core.DWG1.entities[i].x1 = static_cast<float>(i);
        core.DWG1.entities[i].role = static_cast<float>(i);
    }
    core.DWG1.blockcount = 1;
    dropleadingentities(0);
    EXPECT_EQ(core.DWG1.NLS, 3);
    dropleadingentities(2);
    EXPECT_EQ(core.DWG1.NLS, 1);
    EXPECT_EQ(core.DWG1.entities[1].x1, 3);
    // Row 1 takes the coordinates of row 3 but keeps its own role.
    EXPECT_EQ(core.DWG1.entities[1].role, 1);  // the lead marker stays
    EXPECT_EQ(core.DWG1.blockcount, 0);
    dropleadingentities(1);
    EXPECT_EQ(core.DWG1.NLS, 0);
}

TEST(PlateCoords, ToAndFromWithTheInverseRotation) {
    exch.camorigin = {10, 20};
    core.anglereg = 0.5f;
    setrotation();
    float x = 15, y = 30;
    toplatecoords(x, y);
    EXPECT_NEAR(core.vectorreg.x, x, 1e-6);
    core.anglereg = -0.5f;
    setrotation();
    fromplatecoords(x, y);
    EXPECT_NEAR(x, 15, 1e-4);
    EXPECT_NEAR(y, 30, 1e-4);
    subtractorigin(x, y);
    EXPECT_NEAR(x, 5, 1e-4);
}
