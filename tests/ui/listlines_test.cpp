/*
 * Checks the list window's strip and full sizes, the counting of its lines and the length of UTF-8
 * text in code page bytes, through the shared uis and core and the headless metrics.
 */
#include <gtest/gtest.h>

#include "core/registers.h"
#include "platform/headless/headless.h"
#include "ui/listwindow.h"
#include "ui/msgtable.h"
#include "core/corestate.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

TEST(ListLines, StripAndFullWindowSizes) {
    headlessui().metrics = {15000, 11000, 15000, 10000, 400};
    uis.listheight = 0;
    showlistform();
    // A height of 0 is replaced by the default share, 0.225, which of 10000 gives 2250.
    EXPECT_FLOAT_EQ(uis.listheight, 0.225f);
    EXPECT_DOUBLE_EQ(listform().height, 0.225f * 10000.0);
    EXPECT_DOUBLE_EQ(listform().width, 0.99 * 15000);
    EXPECT_EQ(uis.listmode, 2);
    uis.listheight = 0.5f;
    showlistform();
    EXPECT_DOUBLE_EQ(listform().height, 5000);
    listform().mousemove();
    // The pointer moves the strip to a fifth of 10000.
    EXPECT_DOUBLE_EQ(listform().top, 2000);
    showlistfull();
    EXPECT_EQ(uis.listmode, 0);
    EXPECT_DOUBLE_EQ(listform().top, 0);
    EXPECT_DOUBLE_EQ(listform().height, 10000);
}

TEST(ListLines, ListLineCountsAndPrints) {
    listform().cls();
    // Both calls take their text from core.qntext; two texts are printed, one is counted.
    core.qntext = "one";
    listline();
    core.qntext = "two";
    listprint();
    EXPECT_EQ(uis.listlines, 1);
    EXPECT_EQ(uis.listinuse, 1);
    EXPECT_EQ(listform().lines, (std::vector<std::string>{"one", "two"}));
}

TEST(AnsiLength, BytesInTheCodePage) {
    EXPECT_EQ(ansilength("PLATE 12"), 8);
    EXPECT_EQ(ansilength(""), 0);
    EXPECT_EQ(ansilength("Ma\xC3\x9F"), 3);  // one byte in windows-1252
    // The language file's name selects the code page.
    uis.languagefiles = {"CHINESE.TXT"};
    uis.languageindex = 0;
    EXPECT_EQ(ansilength("\xE9\x92\xA2\xE6\x9D\xBF"), 4);  // two double-byte letters
    EXPECT_EQ(ansilength("A\xE9\x92\xA2"), 3);
}

}  // namespace
}  // namespace cnc
