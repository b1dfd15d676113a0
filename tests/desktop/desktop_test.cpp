// The desktop surface: exclusive-or figures that leave no trace, lines that set each pixel of
// a closed figure once, a flood bounded by its border, and the number locale the toolkit leaves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>

#include <clocale>
#include <cstdlib>
#include <string>

#include "../commalocale.h"
#include "platform/desktop/desktop.h"
#include "platform/raster.h"
#include "platform/ui.h"

namespace cnc {
namespace {

class DesktopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A comma locale in the environment, as a user's desktop has it.
        const std::string& comma = commalocale::name();
        if (!comma.empty()) setenv("LC_ALL", comma.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "test_desktop";
        static char* argv[] = {name, nullptr};
        ASSERT_TRUE(installdesktop(argc, argv));
    }
    DesktopCanvas& canvas() { return desktopcanvas(); }
    void fresh(int w, int h) {
        canvas().resize(w, h);
        canvas().setbackcolour(0x102030);
        canvas().clear();
    }
};

TEST_F(DesktopTest, TheToolkitLeavesNumbersInTheCLocale) {
    if (commalocale::name().empty()) GTEST_SKIP() << "no comma locale on this system";
    // The user's locale took effect for the rest, so the toolkit did set it.
    EXPECT_STREQ(std::setlocale(LC_COLLATE, nullptr), commalocale::name().c_str());
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

// Keys pressed in the drawing window: a key with a code of its own arrives as that code; a
// point, sign or bracket, which has none, arrives as the character it types, marked as a key
// press so that no reader of key codes takes it for an arrow or Delete.
TEST_F(DesktopTest, KeysWithoutACodeArriveAsTheCharacterTheyType) {
    QWidget* drawing = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = dynamic_cast<QMainWindow*>(w)) drawing = m->centralWidget();
    ASSERT_NE(drawing, nullptr);
    while (ui().pollinput().kind != InputEvent::Kind::None) {
    }
    struct Case {
        Qt::Key key;
        const char* text;
        int code;
        const char* target;
    } cases[] = {
        {Qt::Key_Period, ".", '.', "KeyPress"}, {Qt::Key_Minus, "-", '-', "KeyPress"},
        {Qt::Key_ParenLeft, "(", '(', "KeyPress"}, {Qt::Key_NumberSign, "#", '#', "KeyPress"},
        {Qt::Key_Left, "", 37, ""},             {Qt::Key_G, "g", 'G', ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromLatin1(c.text));
        QCoreApplication::sendEvent(drawing, &press);
        InputEvent e;
        for (int tries = 0; tries < 20 && e.kind != InputEvent::Kind::Key; ++tries) e = ui().pollinput();
        ASSERT_EQ(e.kind, InputEvent::Kind::Key);
        EXPECT_EQ(e.key, c.code);
        EXPECT_EQ(e.target, c.target);
    }
}

TEST_F(DesktopTest, RubberFiguresDrawnTwiceLeaveTheSurfaceAsItWas) {
    fresh(300, 200);
    canvas().setpen(0xFFFFFF, 1, 0);
    canvas().line(5, 5, 250, 190);  // something to draw over
    const PixelBuffer before = canvas().buffer();
    canvas().setxor(true);
    canvas().setpen(0x808080, 1, 0);
    struct Box {
        int x0, y0, x1, y1;
    } boxes[] = {{10, 20, 110, 70}, {110, 70, 10, 20}, {200, 10, 120, 150}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.x0);
        auto box = [&] {
            canvas().line(b.x0, b.y0, b.x1, b.y0);
            canvas().line(b.x1, b.y0, b.x1, b.y1);
            canvas().line(b.x1, b.y1, b.x0, b.y1);
            canvas().line(b.x0, b.y1, b.x0, b.y0);
        };
        box();
        // Every pixel of the outline once: a pixel set twice would have cancelled out.
        int changed = 0;
        for (std::size_t i = 0; i < before.pixels.size(); ++i) changed += canvas().buffer().pixels[i] != before.pixels[i];
        const int w = std::abs(b.x1 - b.x0), h = std::abs(b.y1 - b.y0);
        EXPECT_EQ(changed, 2 * (w + h));
        box();
        EXPECT_EQ(canvas().buffer().pixels, before.pixels);
    }
    canvas().line(3, 150, 290, 20);
    canvas().line(3, 150, 290, 20);
    EXPECT_EQ(canvas().buffer().pixels, before.pixels);
    canvas().setxor(false);
}

TEST_F(DesktopTest, LinesSetTheirFirstPixelAndLeaveTheLast) {
    PixelBuffer b;
    b.resize(20, 20, 0);
    rasterline(b, 2, 3, 12, 3, 0xFF, false);
    EXPECT_EQ(b.at(2, 3), 0xFFu);
    EXPECT_EQ(b.at(11, 3), 0xFFu);
    EXPECT_EQ(b.at(12, 3), 0u);
    rasterline(b, 5, 5, 5, 5, 0xAA, false);  // a point
    EXPECT_EQ(b.at(5, 5), 0xAAu);
}

// The pen's styles as runs along a line from its first pixel: solid, dash 8 on 4 off, dot
// 2 on 2 off, dash-dot 8 on 3 off 2 on 5 off. A styled line drawn twice in exclusive-or leaves
// no trace.
TEST_F(DesktopTest, PenStylesDrawTheirDashPatterns) {
    const struct {
        int style;
        const char* pattern;  // one period, '#' set
    } cases[] = {{0, "#"}, {1, "########...."}, {2, "##.."}, {3, "########...##....."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        fresh(100, 10);
        canvas().setpen(0xFFFFFF, 1, c.style);
        canvas().line(0, 5, 72, 5);
        const std::string period = c.pattern;
        for (int x = 0; x < 72; ++x) EXPECT_EQ(canvas().buffer().at(x, 5) == 0xFFFFFFu, period[static_cast<std::size_t>(x) % period.size()] == '#') << x;
        const PixelBuffer before = canvas().buffer();
        canvas().setxor(true);
        canvas().line(3, 1, 90, 8);
        canvas().line(3, 1, 90, 8);
        canvas().setxor(false);
        EXPECT_EQ(canvas().buffer().pixels, before.pixels);
    }
}

TEST_F(DesktopTest, FloodFillsExactlyTheInsideOfAClosedRectangle) {
    fresh(120, 100);
    canvas().setpen(0xFFFFFF, 1, 0);
    canvas().line(20, 10, 90, 10);
    canvas().line(90, 10, 90, 60);
    canvas().line(90, 60, 20, 60);
    canvas().line(20, 60, 20, 10);
    canvas().floodborder(50, 30, 0x00FF00, 0xFFFFFF);
    const PixelBuffer& b = canvas().buffer();
    int inside = 0;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            const bool interior = x > 20 && x < 90 && y > 10 && y < 60;
            const bool edge = !interior && x >= 20 && x <= 90 && y >= 10 && y <= 60;
            const uint32_t p = b.at(x, y);
            if (interior) inside += p == 0x00FF00u;
            else if (edge) EXPECT_EQ(p, 0xFFFFFFu) << x << "," << y;
            else EXPECT_EQ(p, 0x102030u) << x << "," << y;
        }
    EXPECT_EQ(inside, 69 * 49);
}

// A fill over most of a large surface walks with its own stack.
TEST_F(DesktopTest, FloodOfALargeAreaDoesNotRecurse) {
    PixelBuffer b;
    b.resize(2000, 1500, 0);
    for (int x = 0; x < 2000; x += 4) rasterline(b, x, 0, x, 1400, 0xFFFFFF, false);  // a comb
    rasterflood(b, 1, 1450, 0x123456, 0xFFFFFF);
    EXPECT_EQ(b.at(1, 1), 0x123456u);
    EXPECT_EQ(b.at(1999, 1499), 0x123456u);
    EXPECT_EQ(b.at(4, 100), 0xFFFFFFu);
}

TEST_F(DesktopTest, CorruptPictureIsRefused) {
    EXPECT_FALSE(canvas().setpicture("/nonexistent/SARVIK.BMP"));
    EXPECT_TRUE(canvas().setpicture(std::string()));
}

}  // namespace
}  // namespace cnc
