// The NC editor window on the desktop's surface: the flange program's first screen with the
// cursor bar and the status row, as reviewed.
#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <string>

#include "desktopfixture.h"
#include "nctools/nceditor.h"
#include "nctools/ncprogram.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/nctoolsstate.h"
#include "platform/headless/headless.h"
#include "platform/palette.h"

namespace cnc::desktoptest {
namespace {

TEST(EditorWindow, TheFlangeProgramsFirstScreenAsReviewed) {
    const std::string text = readall(std::string(CNC_DESKTOP_DATA) + "/../../cad/data/expected/FLANGE.NC");
    ASSERT_FALSE(text.empty());
    std::string line;
    int32_t n = 0, m = 0;
    int16_t status = 0;
    storeline(4, line, n, m, status);
    for (std::size_t p = 0; p < text.size();) {
        std::size_t e = text.find('\n', p);
        if (e == std::string::npos) e = text.size();
        line = text.substr(p, e - p);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        n = 0;
        storeline(1, line, n, m, status);
        p = e + 1;
    }
    nctools.progname = "FLANGE.NC";

    // The editor runs once through its screen with nobody to answer, on a surface of its own.
    const int w = 900, h = 400;
    Ui& desktop = ui();
    HeadlessUi& quiet = headlessui();
    quiet.reset();
    quiet.metrics = {w * 15.0, h * 15.0, w * 15.0, h * 15.0, 0, w * 15.0, h * 15.0, false};
    setui(&quiet);
    DesktopCanvas surface;
    surface.resize(w, h);
    seteditorcanvas(&surface);
    nceditor();
    seteditorcanvas(nullptr);
    setui(&desktop);

    const PixelBuffer& b = surface.buffer();
    QImage image(b.width, b.height, QImage::Format_RGB32);
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) image.setPixel(x, y, 0xff000000u | b.at(x, y));
    long yellow = 0, white = 0;
    for (uint32_t p : b.pixels) {
        yellow += p == 0xFFFF00u;
        white += (p & 0xF0F0F0u) == 0xF0F0F0u;
    }
    EXPECT_GT(yellow, 12) << "the cursor bar, less where it crosses the text";
    EXPECT_GT(white, 1000) << "the program text";

    // The status row as the window lays it out over its surface.
    eform& f = editorform();
    QPainter painter(&image);
    QFont font("Sans Serif");
    font.setPointSizeF(9.75 * 0.75);
    painter.setFont(font);
    for (LabelControl* l : {&f.Label2, &f.Label3, &f.Label4, &f.Label1, &f.Label5, &f.Label6, &f.Label7, &f.Label8}) {
        const QRect r(static_cast<int>(l->left / 15), static_cast<int>(l->top / 15), static_cast<int>(l->width / 15),
                      static_cast<int>(l->height / 15));
        painter.fillRect(r, QColor::fromRgb(static_cast<QRgb>(palettergb[l->backcolour])));
        painter.setPen(QColor::fromRgb(static_cast<QRgb>(palettergb[l->forecolour])));
        painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(l->caption));
    }
    painter.end();
    EXPECT_EQ(f.Label4.caption, " 1: 1");
    EXPECT_EQ(f.Label6.caption, "   86");
    expectpicture(image, "form_eform.png");
}

// The program text goes to the drawing surface in a fixed-pitch font: a line of narrow letters
// is as wide as one of wide letters, where the drawing's own font makes them differ.
TEST(EditorWindow, TheProgramTextSurfaceDrawsEveryCharacterEquallyWide) {
    DesktopCanvas& drawing = desktopcanvas();
    auto rightmost = [&](Canvas& c, const std::string& text) {
        drawing.resize(400, 60);
        drawing.setbackcolour(0x102030);
        drawing.clear();
        c.setpen(0xFFFFFF, 1, 0);
        c.text(5, 40, text, 0, 20);
        const PixelBuffer& b = drawing.buffer();
        int last = -1;
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x)
                if (b.at(x, y) != 0x102030u) last = std::max(last, x);
        return last;
    };
    Canvas& fixed = desktopfixedcanvas();
    const int narrow = rightmost(fixed, "IIIIIIIIII"), wide = rightmost(fixed, "WWWWWWWWWW");
    ASSERT_GT(narrow, 5) << "the text is drawn on the drawing surface";
    EXPECT_NEAR(narrow, wide, 12) << "ten characters of either kind take one width";
    EXPECT_GT(rightmost(drawing, "WWWWWWWWWW") - rightmost(drawing, "IIIIIIIIII"), 40) << "the drawing's font is proportional";
    EXPECT_EQ(fixed.width(), 400);
}

}  // namespace
}  // namespace cnc::desktoptest
