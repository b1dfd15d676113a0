// Numbers of a CAM file beyond the range of the field they go into: the reading stops at the
// line with an overflow report and keeps what it read; nothing out of range reaches the
// drawing, the view or a file written afterwards.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

#include "camfixture.h"
#include "core/numbers.h"
#include "graphics/view.h"
#include "graphics/gio.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "config/settings.h"

using namespace cnc;
using namespace camtest;

namespace {

std::string fixture(const std::string& name) {
    const char* source = std::getenv("CNC_SOURCE");
    return std::string(source ? source : ".") + "/tests/exchange/data/cam/" + name;
}

bool camrangelogged(const std::string& fragment) { return headlessui().logged(fragment); }

class CamRange : public testing::Test {
protected:
    tempfolder folder;
    // A drawing window of 400 x 280 mm on 1000 x 700 pixels.
    void SetUp() override {
        gfx.devicewidth = 1000;
        gfx.deviceheight = 700;
        gfx.devicesizex = 400;
        gfx.devicesizey = 280;
        gfx.deviceaspect = 0.7f;
    }
    // Loads a fixture the way the open command does: drawn, and the view fitted.
    void open(const std::string& name) {
        core.fullpathreg = fixture(name);
        exch.noreplot = 0;
        int16_t mode = 3;
        camfileio(mode);
        kept = core.statusflag;
        dsplay(3);
        setplotwindow();
        dsplay(4);
    }
    int16_t kept = 0;
};

TEST_F(CamRange, TextAngleOfManyTurnsLoadsAndDrawsAtOnce) {
    auto start = std::chrono::steady_clock::now();
    open("textangle.cam");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(kept, 0);
    ASSERT_EQ(core.DWG1.NLS, 5);
    EXPECT_EQ(core.DWG1.entities[3].xc, 1e20f);  // the drawing keeps the angle as the file has it
    EXPECT_FALSE(camrangelogged("Overflow"));
    EXPECT_TRUE(std::isfinite(core.viewscale));
}

TEST_F(CamRange, ValueBeyondItsFieldStopsTheReadingWithAnOverflowReport) {
    struct Case {
        const char* file;
        int16_t entities;  // entities read before the bad line
    } cases[] = {
        {"floatrange.cam", 2},        // "1e39" is beyond float range
        {"intrange.cam", 2},          // a process number of 99999 is beyond 16 bits
        {"savedate.cam", 0},          // a save date of "1e999" keys nothing
        {"unlabelledcount.cam", 0},   // an entity count of 99999999999
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        headlessui().reset();
        open(c.file);
        EXPECT_EQ(kept, 1);
        EXPECT_TRUE(camrangelogged(" Error Overflow"));
        EXPECT_TRUE(camrangelogged(c.file));
        EXPECT_EQ(core.DWG1.NLS, c.entities);
        for (int i = 1; i <= core.DWG1.NLS; ++i) {
            const entityrecord& e = core.DWG1.entities[i];
            for (float v : {e.x1, e.y1, e.x2, e.y2, e.xc, e.yc}) EXPECT_TRUE(std::isfinite(v));
        }
        EXPECT_TRUE(std::isfinite(core.viewscale));
        EXPECT_TRUE(std::isfinite(core.viewcentre.x) && std::isfinite(core.viewcentre.y));
    }
}

// More entity lines than a drawing holds, in the labelled and the older form: the file is no
// part, so the reading stops at the first line with no room, once, with the overflow report.
TEST_F(CamRange, EntitiesBeyondTheTableStopTheReadingWithAnOverflowReport) {
    const int lines = 32764;
    std::string body;
    for (int k = 0; k < lines; ++k) body += "1," + inttext(k) + ",0," + inttext(k + 1) + ",0\r\n";
    const struct {
        const char* name;
        std::string text;
    } files[] = {
        {"HUGE.CAM", "VERSION 3.7 KORVANE SAVE FILE.  1 Feb 2006, 46023\r\n\"HUGE\",\"\",\"MILD STEEL\",10,0,0,\"DEMO\",\"\",\"\",\"\",1,0,\"\",0,0,0,0,0\r\n"
                     "TOOLS\r\n 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\nSCALE & CENTRE\r\n.55,150,100\r\nENTITIES\r\n" + body + "PATHS\r\n0,0\r\nKERF AND OPERATION\r\nBLOCKS\r\nEOF\r\n"},
        {"HUGEOLD.CAM", inttext(lines) + "\r\n" + body + "0,0\r\n"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        headlessui().reset();
        tempfolder::write(folder.path(f.name), f.text);
        core.fullpathreg = folder.path(f.name);
        int16_t mode = 3;
        camfileio(mode);
        EXPECT_EQ(core.statusflag, 1);
        EXPECT_TRUE(logged(" Error Overflow"));
        int full = 0;
        for (const std::string& line : headlessui().log()) full += line.find("Too many entities") != std::string::npos;
        EXPECT_EQ(full, 1);
    }
}

TEST_F(CamRange, PathFeedBeyondThirtyTwoBitsIsWrittenAtTheLargestWholeNumber) {
    settings.currentcontrol = 0;
    open("pathfeed.cam");
    ASSERT_EQ(kept, 0);
    ASSERT_EQ(core.DWG1.pathcount, 1);
    EXPECT_EQ(core.DWG1.paths[1].pathfeed, 2147483648.0f);
    exch.camtomemory = 1;
    exch.camtext.clear();
    exch.camfile = "FEED";
    int16_t mode = 4;
    camfileio(mode);
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_NE(exch.camtext.find("\r\n-1, 1, 2.147484E+09\r\n"), std::string::npos) << exch.camtext;
}

}  // namespace
