#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "ui/ui.h"

namespace cnc {
namespace {

TEST(SetTitle, Captions) {
    struct Case {
        const char* name;
        int16_t nest, cad, in, out, machine;
        std::string file, expected;
    };
    const std::string fifty(50, ' ');
    const Case cases[] = {
        {"nesting DXF to NC", 1, 0, 1, 0, 0, "J1.LST", "Lumetra  |  ESSI  |  J1.LST" + fifty + "DXF->NC"},
        {"nesting DXF to DXF", 1, 0, 1, 1, 0, "J1.LST", "Lumetra  |  J1.LST" + fifty + "DXF->DXF"},
        {"plotting", 0, 0, 0, 0, 3, "A.NC", "Sarvik  |  ESSI  |   3  |  A.NC" + fifty + "Metric"},
        {"drawing", 0, 1, 0, 0, 0, "", "Korvane  |  ESSI  |  /work/" + fifty + "Metric"},
    };
    for (const auto& c : cases) {
        nestmode = c.nest;
        cadmode = c.cad;
        inputtype = c.in;
        outputtype = c.out;
        currentmachine = c.machine;
        currentfile = c.file;
        workdir = "/work/";
        controllername = "ESSI";
        strreg = "kept";
        settitle();
        EXPECT_EQ(headlessui().caption(), c.expected) << c.name;
        EXPECT_EQ(strreg, "kept") << c.name;
    }
}

TEST(SetTitle, LongCaptionGetsTwentyBlanks) {
    currentfile = std::string(80, 'F');
    controllername = "ESSI";
    settitle();
    EXPECT_EQ(headlessui().caption(), "Sarvik  |  ESSI  |  " + currentfile + std::string(20, ' ') + "Metric");
}

TEST(SetTitle, EveryQnRefreshesIt) {
    currentfile = "X.NC";
    qn(0);
    EXPECT_TRUE(headlessui().logged("CAPTION: Sarvik"));
}

TEST(WaitSecs, RunsOnTheMonotonicClockAndStopsOnAClick) {
    double start = fakeclock().now;
    waitsecs(2);
    EXPECT_GE(fakeclock().now - start, 2);
    EXPECT_GT(headlessui().pumps, 0);

    clickflag = 1;
    start = fakeclock().now;
    long pumps = headlessui().pumps;
    waitsecs(5);
    EXPECT_EQ(headlessui().pumps, pumps + 1);
    EXPECT_LT(fakeclock().now - start, 0.1);
}

TEST(Title, SmallMessages) {
    presskey();
    showwaiting();
    EXPECT_TRUE(headlessui().logged("MSGBOX 0: Press key to continue"));
    EXPECT_TRUE(headlessui().logged("MSGBOX 0: Waiting"));
    devicex = 100;
    devicey = 200;
    plottercoords();
    EXPECT_EQ(plotterxy, " 100  200");
}

}  // namespace
}  // namespace cnc
