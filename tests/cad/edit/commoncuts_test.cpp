// The Verify item that counts the lines cut once for two parts.
#include <gtest/gtest.h>

#include "cad/cad.h"
#include "core/core.h"
#include "config/setup.h"
#include "graphics/plotent.h"
#include "paths/paths.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "config/jobdefaults.h"

namespace cnc {
namespace {

void addline(float x1, float y1, float x2, float y2) {
    entityrecord e;
    e.kind = 1;
    e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
    const int16_t n = static_cast<int16_t>(core.DWG1.NLS + 1);
    core.DWG1.entities[n] = e;
    core.DWG1.NLS = n;
}

TEST(CommonCuts, CountedShownAndTheDrawingRedrawn) {
    initjobdefaults();
    headlessui().reset();
    core.cadmode = 1;
    pth.currentkerf = 1;
    // Two unpathed squares sharing the edge x = 50, and a line far off.
    addline(0, 0, 50, 0), addline(50, 0, 50, 50), addline(50, 50, 0, 50), addline(0, 50, 0, 0);
    addline(50, 0, 100, 0), addline(100, 0, 100, 50), addline(100, 50, 50, 50), addline(50, 50, 50, 0);
    addline(300, 300, 400, 300);
    core.DWG1.entities[9].commonpartner = 3;  // a stale mark from an earlier pass
    const int16_t pen = currentpen();
    showcommoncuts();
    EXPECT_TRUE(headlessui().logged("2 common entities"));
    EXPECT_EQ(core.DWG1.entities[2].commonpartner, 8);
    EXPECT_EQ(core.DWG1.entities[9].commonpartner, 0);
    // The highlight pen does not stay: the redraw leaves the pen of entities off paths.
    EXPECT_NE(pen, settings.pencolours[14]);
    EXPECT_EQ(currentpen(), settings.pencolours[11]);
    pth.currentkerf = 0;
    core.cadmode = 0;
}

}  // namespace
}  // namespace cnc
