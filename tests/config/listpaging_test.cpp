#include "config/listpaging.h"

#include <gtest/gtest.h>

#include "config/setup.h"
#include "core/registers.h"
#include "platform/headless/headless.h"
#include "ui/listwindow.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

TEST(SetColours, DefaultSizesByAspectThenTheWindowRatios) {
    const struct {
        int16_t pw, ph, sw, sh;
        int16_t w, h;
    } cases[] = {
        {1920, 1080, 0, 0, 480, 300},
        {1024, 768, 0, 0, 400, 300},
        {1024, 768, 520, 320, 520, 320},
        {1024, 768, 520, 0, 400, 300},
    };
    for (const auto& c : cases) {
        cfg.screenrecord = screenrecordtype{};
        settings.pixelwidth = c.pw;
        settings.pixelheight = c.ph;
        settings.screenwidth = c.sw;
        settings.screenheight = c.sh;
        // A drawing window as large as the screen, no toolbar: the sizes stand as they are.
        headlessui().metrics = {15360, 11520, 15360, 11520, 0};
        setcolours();
        EXPECT_EQ(settings.screenwidth, c.w) << c.pw << "x" << c.ph;
        EXPECT_EQ(settings.screenheight, c.h) << c.pw << "x" << c.ph;
        EXPECT_EQ(settings.pixelwidth, c.pw);
    }
}

TEST(SetColours, WindowShareOnceARun) {
    settings.pixelwidth = 1024;
    settings.pixelheight = 768;
    settings.screenwidth = 400;
    settings.screenheight = 300;
    // Half the width; the height less 1.6 toolbars is three quarters of the screen.
    headlessui().metrics = {15360, 11520, 7680, 8640 + 1.6 * 450, 450};
    setcolours();
    EXPECT_EQ(settings.screenwidth, 200);
    EXPECT_EQ(settings.screenheight, 225);
    EXPECT_EQ(settings.pixelwidth, 512);
    EXPECT_EQ(settings.pixelheight, 576);
    // The window changes and a SCREEN line comes again: the first result stands.
    headlessui().metrics = {15360, 11520, 15360, 11520, 0};
    settings.screenwidth = 520;
    settings.screenheight = 320;
    setcolours();
    EXPECT_EQ(settings.screenwidth, 200);
    EXPECT_EQ(settings.screenheight, 225);
    EXPECT_EQ(settings.pixelwidth, 512);
    EXPECT_EQ(settings.pixelheight, 576);
}

TEST(PagePause, NewPageAfterAFullOneAndWhenAskedFor) {
    uis.listlines = 0;
    pagepause();
    EXPECT_EQ(uis.listlines, 1);
    EXPECT_EQ(uis.listinuse, 1);
    listform().print("old");
    int pauses = 0;
    for (int k = 0; k < 30; ++k) {
        headlessui().clearlog();
        pagepause();
        if (headlessui().logged("Press key to continue")) ++pauses;
    }
    EXPECT_EQ(pauses, 1);
    // A caller that sets 24 gets a new page with the next line.
    listform().print("kept until the page ends");
    uis.listlines = 24;
    headlessui().clearlog();
    pagepause();
    EXPECT_TRUE(headlessui().logged("Press key to continue"));
    EXPECT_TRUE(listform().lines.empty());
    EXPECT_EQ(uis.listlines, 1);
}

TEST(PrintLine, ListsQntext) {
    core.qntext = "Distance 12.5";
    printline();
    core.qntext = "Angle 30";
    printline();
    EXPECT_EQ(listform().lines, (std::vector<std::string>{"Distance 12.5", "Angle 30"}));
    EXPECT_EQ(uis.listlines, 2);
    EXPECT_EQ(uis.listinuse, 1);
}

}  // namespace
}  // namespace cnc
