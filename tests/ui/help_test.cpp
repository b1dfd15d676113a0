// Help file, locale names and the wheel zoom of the drawing window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/core.h"
#include "graphics/graphics.h"
#include "graphics/plotarea.h"
#include "platform/headless/headless.h"
#include "ui/help.h"
#include "ui/msgtable.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

// The 1000 by 700 canvas and the 400 by 280 view share one ratio, 2.5 on both axes, so neither
// direction is stretched.
class WheelTest : public ::testing::Test {
protected:
    RecordingCanvas canvas;
    // The canvas gets its size before it is installed, and setplotwindow runs last, once the
    // device sizes and the view window are in place.
    void SetUp() override {
        canvas.resize(1000, 700);
        setdrawingcanvas(&canvas);
        core.cadmode = 1;
        gfx.devicewidth = 1000;
        gfx.deviceheight = 700;
        gfx.devicesizex = 400;
        gfx.devicesizey = 280;
        core.viewwindow[0] = 0;
        core.viewwindow[1] = 0;
        core.viewwindow[2] = 400;
        core.viewwindow[3] = 280;
        setplotwindow();
    }
    // The canvas is a member of the fixture, so the global pointer to it is cleared before the
    // fixture goes; otherwise later drawing would reach a dead object.
    void TearDown() override { setdrawingcanvas(nullptr); }
    // Sends one wheel event straight to plotareaevent, past the answer queue. The pointer is at
    // (500, 350), the middle of the canvas.
    static void wheel(int delta, int buttons = 0, int shift = 0, const char* target = "") {
        Answer a = Answer::wheel(500, 350, delta, buttons, shift);
        a.event.target = target;
        plotareaevent(a.event);
    }
};

// The division is done in double and then rounded to float, like the stored scale. Dividing and
// multiplying by 1.5 may not give back the same last bit, hence the tolerant comparison.
TEST_F(WheelTest, NotchesZoomByOneAndAHalfAndBack) {
    const float scale = core.viewscale;
    wheel(120);
    EXPECT_FLOAT_EQ(core.viewscale, static_cast<float>(scale / 1.5));
    wheel(-120);
    EXPECT_FLOAT_EQ(core.viewscale, scale);
}

TEST_F(WheelTest, ZoomMovesTheCentreAQuarterTowardsThePointer) {
    // Centre and pointer position are read first because the notch changes the view. Pixel rows
    // count downwards and drawing y upwards, so y is taken from the top edge, viewwindow[3]. At
    // 2.5 pixels per unit, pixel 100 is x = 40; a centre at 200 would move to 200 + (40 - 200) *
    // 0.25 = 160.
    const float cx = core.viewcentre.x, cy = core.viewcentre.y;
    // The drawing point under the pixel (100, 50), from the view before the notch.
    const float px = core.viewwindow[0] + 100 / gfx.xscale, py = core.viewwindow[3] - 50 / gfx.yscale;
    Answer a = Answer::wheel(100, 50, 120);
    plotareaevent(a.event);
    EXPECT_NEAR(core.viewcentre.x, cx + (px - cx) * 0.25f, 1e-3);
    EXPECT_NEAR(core.viewcentre.y, cy + (py - cy) * 0.25f, 1e-3);
}

TEST_F(WheelTest, OnlyPlainNotchesOverTheDrawingWindowZoom) {
    struct Case {
        const char* name;
        int delta, buttons, shift;
        const char* target;
    } cases[] = {
        {"control held", 120, 0, 2, ""},
        {"shift held", -120, 0, 1, ""},
        {"left button held", 120, 1, 0, ""},
        {"over another window", 120, 0, 0, "toolbar"},
        {"less than a notch", 60, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The remainder outlives an event. Without this reset, a 60 left from before plus the 60
        // of the last case would make a full notch and zoom.
        uis.wheelremainder = 0;
        const float scale = core.viewscale, cx = core.viewcentre.x;
        wheel(c.delta, c.buttons, c.shift, c.target);
        EXPECT_EQ(core.viewscale, scale);
        EXPECT_EQ(core.viewcentre.x, cx);
    }
}

// Smooth-scrolling wheels send small steps: they add up to notches, a turn back starts over.
TEST_F(WheelTest, SmoothStepsAddUpToNotches) {
    const float scale = core.viewscale;
    for (int i = 0; i < 3; ++i) wheel(40);
    EXPECT_FLOAT_EQ(core.viewscale, static_cast<float>(scale / 1.5));
    wheel(100);
    wheel(-30);  // the 100 already summed is dropped
    EXPECT_FLOAT_EQ(core.viewscale, static_cast<float>(scale / 1.5));
    // This turns against the -30, which is dropped in its turn; netted to 210, the sum would hold
    // only one notch.
    wheel(240);  // a fast turn: two notches
    // Three notches in all, rounded to float after each one because the scale is stored as a float
    // between them.
    EXPECT_FLOAT_EQ(core.viewscale, static_cast<float>(static_cast<float>(static_cast<float>(scale / 1.5) / 1.5) / 1.5));
}

// A notch from these values would give 1.8e7 and about 3.3e-8. Both are refused, and the scale
// keeps its exact value.
TEST_F(WheelTest, ScaleStaysWithinItsLimits) {
    core.viewscale = 1.2e7f;
    wheel(-120);
    EXPECT_EQ(core.viewscale, 1.2e7f);
    core.viewscale = 5e-8f;
    wheel(120);
    EXPECT_EQ(core.viewscale, 5e-8f);
}

TEST(WheelProcedure, OtherMessagesGoToThePreviousProcedure) {
    EXPECT_EQ(wheelproc(drawingwindowhandle, WM_MOUSEACTIVATE, 0, 0), 0);
    uis.previouswindowproc = [](int32_t, uint32_t message, uint32_t, int32_t) -> int32_t { return static_cast<int32_t>(message) + 1; };
    EXPECT_EQ(wheelproc(drawingwindowhandle, 0x0200, 0, 0), 0x0201);
    EXPECT_EQ(wheelproc(drawingwindowhandle, WM_MOUSEACTIVATE, 0, 0), 0);
}

class HelpTest : public ::testing::Test {
protected:
    std::string folder;
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        // The closing slash is needed because the file name is appended directly.
        folder = (std::filesystem::temp_directory_path() / ("helptest" + std::to_string(::getpid()))).string() + "/";
        std::filesystem::create_directories(folder);
        core.homedir = folder;
        // Entry 1 stands before the file's path, entry 2 on the line after it, and entry 4 is the
        // text used when no viewer starts.
        uis.msgtext(178, 1) = "Help file ";
        uis.msgtext(178, 2) = "is missing.";
        uis.msgtext(178, 3) = "Help";
        uis.msgtext(178, 4) = "No viewer.";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(HelpTest, MissingFileIsNamedInTheBox) {
    showhelp(0);
    EXPECT_TRUE(headlessui().logged("MSGBOX 64: Help file " + folder + "Korvane Help.chm\nis missing."));
    EXPECT_TRUE(headlessui().opened.empty());
}

TEST_F(HelpTest, TopicsTheFileKnowsOpenIt) {
    std::ofstream(folder + "Korvane Help.chm") << "x";
    struct Case {
        int16_t topic;
        bool opens;
    } cases[] = {{0, true}, {3, false}, {2000, true}, {6000, true}, {6001, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topic);
        // The list of opened documents grows with each call, so it is emptied to count this topic
        // alone.
        headlessui().opened.clear();
        showhelp(c.topic);
        EXPECT_EQ(headlessui().opened.size(), c.opens ? 1u : 0u);
    }
    // An unknown topic is passed over silently: neither 3 nor 6001 brought up a box.
    EXPECT_FALSE(headlessui().logged("MSGBOX"));
}

TEST_F(HelpTest, NoViewerGivesTheCriticalBox) {
    std::ofstream(folder + "Korvane Help.chm") << "x";
    headlessui().documentviewer = false;
    showhelp(0);
    EXPECT_TRUE(headlessui().logged("MSGBOX 16: No viewer.\n\n"));
}

TEST(Locale, NamesFillTheirBuffers) {
    headlessui().localename = "German";
    headlessui().localcountry = "Austria";
    clsLocale locale;
    // A name is followed by a NUL and then by blanks up to 99 characters. "German" takes 6 and the
    // NUL one, so blanks start at index 7. The expected strings carry their length because they
    // would otherwise end at the NUL.
    ASSERT_EQ(locale.LanguageInEnglish().size(), 99u);
    EXPECT_EQ(locale.LanguageInEnglish().substr(0, 7), std::string("German\0", 7));
    EXPECT_EQ(locale.LanguageInEnglish().find_first_not_of(' ', 7), std::string::npos);
    EXPECT_EQ(locale.CountryInEnglish().substr(0, 8), std::string("Austria\0", 8));
    headlessui().localename = "French";
    locale.Refresh();
    EXPECT_EQ(locale.Language().substr(0, 7), std::string("French\0", 7));
}

}  // namespace
}  // namespace cnc::testing
