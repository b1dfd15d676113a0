// The program's drawing window in the desktop: a demo part drawn through the graphics driver
// covers what the recording surface saw drawn, and looks as the reviewed picture shows; a
// close box in a point wait ends the program as a cancel with its state written; a CAM file
// saved after the desktop started under a comma locale is the file the terminal writes.
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QtTest/QTest>
#include <QMainWindow>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "../commalocale.h"
#include "../support/ncsim.h"
#include "cad/cadregisters.h"
#include "cad/cadroutines.h"
#include "config/setup.h"
#include "core/core.h"
#include "core/registers.h"
#include "graphics/view.h"
#include "desktopfixture.h"
#include "exchange/camfile.h"
#include "graphics/graphics.h"
#include "graphics/plotarea.h"
#include "graphics/plotfile.h"
#include "nc/processtable.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/headless/headless.h"
#include "platform/palette.h"
#include "platform/raster.h"
#include "tests/paths/demoprocesses.h"
#include "ui/qn.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "config/settings.h"
#include "config/jobdefaults.h"

namespace cnc::desktoptest {
namespace {

namespace fs = std::filesystem;

// A folder of its own under the temporary folder, removed afterwards.
struct TempFolder {
    fs::path dir;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "desktopwindow_XXXXXX").string();
        dir = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path();
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
};

QImage windowpicture() {
    TempFolder folder;
    const std::string file = folder.path("window.bmp");
    if (!ui().capturewindows(file)) return QImage();
    return QImage(QString::fromStdString(file));
}

class DrawingWindow : public ::testing::Test {
protected:
    // The screen driver's device: the desktop surface as it is now, 0.4 mm a pixel.
    void device(int w, int h) {
        // The colours and pens of the CAD program's start.
        for (int i = 1; i <= 15; ++i) settings.pencolours[i] = cad.penmap[i] = static_cast<int16_t>(i);
        settings.pencolours[16] = 0;
        cad.penmap[16] = 0;
        // The demo machine's processes, each in a colour of its own.
        demoprocesses(1);
        nc.processcolour[1] = 10;
        nc.processcolour[2] = 14;
        nc.processcolour[3] = 12;
        core.cadmode = 1;
        initjobdefaults();
        gfx.devicewidth = static_cast<float>(w);
        gfx.deviceheight = static_cast<float>(h);
        gfx.devicesizex = 0.4f * w;
        gfx.devicesizey = 0.4f * h;
        gfx.deviceaspect = gfx.devicesizey / gfx.devicesizex;
    }
    // Loads a demo part and draws it fitted to the window.
    void drawdemo(Canvas& canvas, const std::string& file) {
        setdrawingcanvas(&canvas);
        device(canvas.width(), canvas.height());
        core = corestate{};
        core.fullpathreg = std::string(CNC_DEMO_FOLDER) + file;
        exch.noreplot = 1;
        int16_t mode = 3;
        camfileio(mode);
        ASSERT_EQ(core.statusflag, 0) << file;
        ASSERT_GT(core.DWG1.NLS, 0);
        dsplay(3);
        canvas.setbackcolour(0);
        canvas.clear();
        plotfile();
        canvas.refresh();
    }
};

// Points along each entity of a CAM file as its ENTITIES section lists them, no more than
// `step` mm apart: a line from its start to its end, an arc from its start about its centre
// (kind -2 clockwise) to its end, a full circle when the ends meet. Read here, not by the
// program's reader, so that a plot is checked against the file itself.
std::vector<std::vector<ncsim::point>> winentitypoints(const std::string& text, double step) {
    std::vector<std::vector<ncsim::point>> out;
    std::istringstream in(text);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "ENTITIES") {
            inside = true;
            continue;
        }
        if (line == "PATHS") break;
        const std::vector<std::string> f = ncsim::detail::fields(line);
        if (!inside || f.size() < 7) continue;
        const int kind = std::atoi(f[0].c_str());
        const ncsim::point a{std::atof(f[1].c_str()), std::atof(f[2].c_str())}, b{std::atof(f[3].c_str()), std::atof(f[4].c_str())},
            c{std::atof(f[5].c_str()), std::atof(f[6].c_str())};
        std::vector<ncsim::point> pts;
        if (kind == 1) {
            const int n = std::max(1, static_cast<int>(std::ceil(ncsim::gap(a, b) / step)));
            for (int i = 0; i <= n; ++i) pts.push_back({a.x + (b.x - a.x) * i / n, a.y + (b.y - a.y) * i / n});
        } else if (kind == 2 || kind == -2) {
            const double r = ncsim::gap(a, c), t0 = std::atan2(a.y - c.y, a.x - c.x), t1 = std::atan2(b.y - c.y, b.x - c.x);
            double sweep = kind == 2 ? t1 - t0 : t0 - t1;
            while (sweep <= 1e-9) sweep += 2 * M_PI;
            const int n = std::max(1, static_cast<int>(std::ceil(r * sweep / step)));
            for (int i = 0; i <= n; ++i) {
                const double t = t0 + (kind == 2 ? 1 : -1) * sweep * i / n;
                pts.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
            }
        } else {
            continue;
        }
        out.push_back(std::move(pts));
    }
    return out;
}

// A fitted plot against the drawing's own coordinates: the drawn pixels' box gives the scale
// one way and must give it the other way too; every entity's points, so placed, must land on
// drawn pixels, and every drawn pixel must lie on an entity.
struct WinPlotCheck {
    double xscale = 0, yscale = 0;  // pixels a millimetre, from the box's width and height
    int drawn = 0;                  // pixels drawn
    int entitiesmissing = 0;        // entities with points no drawn pixel is near
    int pointsmissing = 0;
    int stray = 0;                  // drawn pixels near no entity
};
WinPlotCheck winplotagainstentities(const PixelBuffer& b, const std::vector<std::vector<ncsim::point>>& entities) {
    WinPlotCheck r;
    double wx0 = 1e30, wy0 = 1e30, wx1 = -1e30, wy1 = -1e30;
    for (const auto& e : entities)
        for (const ncsim::point& q : e) wx0 = std::min(wx0, q.x), wx1 = std::max(wx1, q.x), wy0 = std::min(wy0, q.y), wy1 = std::max(wy1, q.y);
    int px0 = b.width, py0 = b.height, px1 = -1, py1 = -1;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (b.at(x, y) != 0) {
                ++r.drawn;
                px0 = std::min(px0, x), px1 = std::max(px1, x), py0 = std::min(py0, y), py1 = std::max(py1, y);
            }
    if (r.drawn == 0 || wx1 <= wx0 || wy1 <= wy0) return r;
    r.xscale = (px1 - px0) / (wx1 - wx0);
    r.yscale = (py1 - py0) / (wy1 - wy0);
    const double s = r.xscale;
    auto lit = [&](int x, int y) { return b.inside(x, y) && b.at(x, y) != 0; };
    std::vector<char> near(b.pixels.size(), 0);
    for (const auto& e : entities) {
        int missing = 0;
        for (const ncsim::point& q : e) {
            // Drawing y runs up, the window's rows down.
            const int x = static_cast<int>(std::lround(px0 + (q.x - wx0) * s)), y = static_cast<int>(std::lround(py1 - (q.y - wy0) * s));
            bool found = false;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    if (!b.inside(x + dx, y + dy)) continue;
                    near[static_cast<std::size_t>(y + dy) * static_cast<std::size_t>(b.width) + static_cast<std::size_t>(x + dx)] = 1;
                    if (std::abs(dx) <= 1 && std::abs(dy) <= 1 && lit(x + dx, y + dy)) found = true;
                }
            missing += !found;
        }
        r.pointsmissing += missing;
        r.entitiesmissing += missing > 0;
    }
    for (std::size_t i = 0; i < b.pixels.size(); ++i) r.stray += b.pixels[i] != 0 && !near[i];
    return r;
}

TEST_F(DrawingWindow, DemoPartIsDrawnWhereItsEntitiesLie) {
    DesktopCanvas& surface = desktopcanvas();
    ASSERT_GT(surface.width(), 100);
    const int w = surface.width(), h = surface.height();
    const std::vector<std::vector<ncsim::point>> entities = winentitypoints(readall(std::string(CNC_DEMO_FOLDER) + "FLANGE.CAM"), 0.02);
    ASSERT_EQ(entities.size(), 32u);

    // The recording surface sees the lines the window draws, end for end.
    RecordingCanvas recording;
    recording.resize(w, h);
    drawdemo(recording, "FLANGE.CAM");
    double minx = 1e9, miny = 1e9, maxx = -1e9, maxy = -1e9;
    for (const auto& c : recording.calls()) {
        if (c.op != RecordingCanvas::Call::Op::Line || c.xormode) continue;
        minx = std::min({minx, c.a, c.c});
        maxx = std::max({maxx, c.a, c.c});
        miny = std::min({miny, c.b, c.d});
        maxy = std::max({maxy, c.b, c.d});
    }
    ASSERT_LT(minx, maxx);

    drawdemo(surface, "FLANGE.CAM");
    const PixelBuffer& b = surface.buffer();
    const WinPlotCheck plot = winplotagainstentities(b, entities);
    ASSERT_GT(plot.drawn, 1000);
    // One scale both ways: the flange is no ellipse.
    EXPECT_NEAR(plot.xscale, plot.yscale, 1.5 / 150) << "pixels a millimetre across and up";
    // Fitted: the part fills the drawing area one way, and stands in its middle.
    int x0 = b.width, y0 = b.height, x1 = -1, y1 = -1;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (b.at(x, y) != 0) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    EXPECT_TRUE(x1 - x0 > w * 7 / 10 || y1 - y0 > h * 7 / 10) << x0 << "," << y0 << " to " << x1 << "," << y1 << " in " << w << "x" << h;
    EXPECT_NEAR((x0 + x1) / 2.0, w / 2.0, w / 20.0);
    EXPECT_NEAR((y0 + y1) / 2.0, h / 2.0, h / 20.0);
    EXPECT_EQ(plot.entitiesmissing, 0) << plot.pointsmissing << " points of the drawing drawn nowhere";
    EXPECT_EQ(plot.stray, 0) << "pixels drawn where the drawing has nothing";
    EXPECT_NEAR(x0, minx, 1);
    EXPECT_NEAR(x1, maxx, 1);
    EXPECT_NEAR(y0, miny, 1);
    EXPECT_NEAR(y1, maxy, 1);

    // The window as the user sees it: the toolbar, the part, nothing else.
    QApplication::processEvents();
    const QImage shown = windowpicture();
    ASSERT_FALSE(shown.isNull());
    expectpicture(shown, "flange_window.png");
    setdrawingcanvas(&surface);
}

// The check above on plots that are wrong: a bolt hole left out, a line drawn where the part
// has none, the part drawn a little too wide.
TEST_F(DrawingWindow, APlotThatIsWrongIsNotTakenForTheDrawing) {
    DesktopCanvas& surface = desktopcanvas();
    const std::vector<std::vector<ncsim::point>> entities = winentitypoints(readall(std::string(CNC_DEMO_FOLDER) + "FLANGE.CAM"), 0.02);
    drawdemo(surface, "FLANGE.CAM");
    const PixelBuffer good = surface.buffer();
    setdrawingcanvas(&surface);
    ASSERT_EQ(winplotagainstentities(good, entities).entitiesmissing, 0);
    int bx0 = good.width, by0 = good.height, bx1 = -1, by1 = -1;
    for (int y = 0; y < good.height; ++y)
        for (int x = 0; x < good.width; ++x)
            if (good.at(x, y) != 0) bx0 = std::min(bx0, x), bx1 = std::max(bx1, x), by0 = std::min(by0, y), by1 = std::max(by1, y);
    const double s = (bx1 - bx0) / 157.0711;
    struct Wrong {
        const char* what;
        std::function<void(PixelBuffer&)> make;
        bool missing, stray;
    };
    const std::vector<Wrong> wrongs = {
        {"the bolt hole at 17.5,75 left out",
         [&](PixelBuffer& p) {
             const int cx = static_cast<int>(std::lround(bx0 + 17.5 * s)), cy = static_cast<int>(std::lround(by1 - 75 * s)), r = static_cast<int>(9 * s);
             for (int y = cy - r; y <= cy + r; ++y)
                 for (int x = cx - r; x <= cx + r; ++x)
                     if (p.inside(x, y)) p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)] = 0;
         },
         true, false},
        {"a line across the bore",
         [&](PixelBuffer& p) {
             const int cy = static_cast<int>(std::lround(by1 - 60 * s));
             rasterline(p, static_cast<int>(bx0 + 60 * s), cy, static_cast<int>(bx0 + 90 * s), cy, 0xFFFFFF, false);
         },
         false, true},
        {"drawn 2 % too wide",
         [&](PixelBuffer& p) {
             PixelBuffer wide;
             wide.resize(p.width, p.height, 0);
             for (int y = 0; y < p.height; ++y)
                 for (int x = 0; x < p.width; ++x) {
                     const int from = bx0 + static_cast<int>(std::lround((x - bx0) / 1.02));
                     if (p.inside(from, y) && p.at(from, y) != 0)
                         wide.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)] = p.at(from, y);
                 }
             p = wide;
         },
         true, true},
    };
    for (const Wrong& wrong : wrongs) {
        PixelBuffer p = good;
        wrong.make(p);
        const WinPlotCheck c = winplotagainstentities(p, entities);
        const bool bad = c.entitiesmissing > 0 || c.stray > 0 || std::abs(c.xscale - c.yscale) > 1.5 / 150;
        EXPECT_TRUE(bad) << wrong.what;
        if (wrong.missing) {
            EXPECT_GT(c.entitiesmissing, 0) << wrong.what;
        }
        if (wrong.stray) {
            EXPECT_GT(c.stray, 0) << wrong.what;
        }
    }
}

// The reviewed flange with one bolt hole and its lead-in erased differs in far fewer pixels
// than a font build may change, and still is another part: the check finds the missing contour.
TEST(PictureCheck, TheFlangeWithOneHoleErasedIsNotTheReviewedPicture) {
    const QImage reviewed = QImage(QString::fromStdString(std::string(CNC_DESKTOP_DATA) + "/flange_window.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(reviewed.isNull());
    QImage erased = reviewed;
    int gone = 0;
    // The hole on the left of the middle row, clear of the outlines around it.
    for (int y = 460; y < 580; ++y)
        for (int x = 200; x < 320; ++x)
            if (picturecoloured(erased.pixel(x, y))) {
                erased.setPixel(x, y, qRgb(0, 0, 0));
                ++gone;
            }
    ASSERT_GT(gone, 150) << "no hole there";
    const PictureDifference d = comparepictures(erased, reviewed);
    EXPECT_LE(d.differing, d.allowed) << "the pixel share alone would take it";
    EXPECT_FALSE(d.same());
    EXPECT_GE(d.missinglines, gone * 9 / 10);
    EXPECT_EQ(d.extralines, 0);
    EXPECT_TRUE(comparepictures(reviewed, reviewed).same());
}

// The close box while a point is asked for: the wait ends as a cancel, every later wait too,
// and the program's top loop leaves at once and writes its state.
TEST_F(DrawingWindow, CloseBoxInAPointWaitEndsTheProgramWithItsState) {
    TempFolder folder;
    DesktopCanvas& surface = desktopcanvas();
    setdrawingcanvas(&surface);
    device(surface.width(), surface.height());
    core.homedir = folder.dir.string() + "/";
    core.cadmode = 1;
    gfx.PLOTAREA.load();
    QMainWindow* main = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = dynamic_cast<QMainWindow*>(w)) main = m;
    ASSERT_NE(main, nullptr);
    QTimer::singleShot(100, main, [main] { main->close(); });
    gio(8);
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_TRUE(ui().closerequested());
    EXPECT_TRUE(main->isVisible());  // the window stays until the program leaves
    gfx.mousecode = 0;
    waitchar();
    EXPECT_EQ(gfx.mousecode, 27);
    // What the program does after its command loop: the window loop ends at once.
    rundesktop();
    savestate();
    EXPECT_EQ(cad.exitstatus, 0);
    EXPECT_TRUE(fs::exists(folder.path("KORVANE.TMP")));
}

// The toolkit set the user's comma locale at start-up; the file must not follow it.
TEST_F(DrawingWindow, CamSaveUnderTheCommaLocaleIsTheTerminalsFile) {
    if (startlocale().empty()) GTEST_SKIP() << "no comma locale on this system";
    TempFolder folder;
    RecordingCanvas quiet;
    drawdemo(quiet, "LBRACKET.CAM");
    const drawingrecord loaded = core.DWG1;
    auto save = [&](const std::string& name) {
        core.DWG1 = loaded;
        exch.camfile = folder.path(name);
        int16_t mode = 5;
        camfileio(mode);
        EXPECT_EQ(core.statusflag, 0);
        return readall(folder.path(name));
    };
    std::string desktop;
    {
        // As the user's desktop has it, in the C++ library too.
        commalocale::scope comma;
        desktop = save("DESKTOP.CAM");
    }
    const std::string kept = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    const std::string terminal = save("TERMINAL.CAM");
    std::setlocale(LC_ALL, kept.c_str());
    ASSERT_FALSE(terminal.empty());
    EXPECT_EQ(desktop, terminal);
    EXPECT_NE(terminal.find("-2,62.5,5,57.5,5,60,5,"), std::string::npos);
    setdrawingcanvas(&desktopcanvas());
}

// ---------------------------------------------------------------- the window's own labels

// A clock that the test moves on.
class SteppedClock : public SystemClock {
public:
    double now = 1000;
    double monotonicseconds() override { return now; }
};

class DrawingWindowLabels : public ::testing::Test {
protected:
    void SetUp() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = dynamic_cast<QMainWindow*>(w)) drawing = m->centralWidget();
        ASSERT_NE(drawing, nullptr);
        for (int i = 1; i <= 16; ++i) settings.pencolours[i] = static_cast<int16_t>(i == 16 ? 0 : i);
        Form_Load();
        settle();
        ASSERT_EQ(gfx.PLOTAREA.width, drawing->width() * 15) << "the form has the window's size";
    }
    void TearDown() override { setclock(nullptr); }
    // The window's events run through its handler, as in the program's waits.
    void settle() {
        QApplication::processEvents();
        for (InputEvent e = ui().pollinput(); e.kind != InputEvent::Kind::None; e = ui().pollinput()) plotareaevent(e);
        ui().refreshdrawingform();
    }
    QWidget* shown(const std::string& name) {
        QWidget* w = widget(*drawing, name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Every control is shown as the form holds it: shown or hidden, enabled, its caption or
    // value, at its place in twips / 15, and a shown one inside the window or its frame.
    void expectasform() {
        for (Control* c : gfx.PLOTAREA.controls()) {
            const std::string name = c->index >= 0 ? c->name + "(" + std::to_string(c->index) + ")" : c->name;
            QWidget* w = widget(*drawing, name);
            if (c->kind == ControlKind::Timer || c->left < 0) {
                EXPECT_EQ(w, nullptr) << name;
                continue;
            }
            ASSERT_NE(w, nullptr) << name;
            EXPECT_EQ(w->isHidden(), !c->visible) << name;
            EXPECT_EQ(w->isEnabledTo(w->parentWidget()), c->enabled) << name;
            EXPECT_EQ(w->pos(), QPoint(pixels(c->left), pixels(c->top))) << name;
            if (c->width > 0) {
                EXPECT_EQ(w->width(), pixels(c->width)) << name;
            }
            if (auto* l = dynamic_cast<LabelControl*>(c); l && dynamic_cast<QLabel*>(w)) {
                // A line end of the caption is one line break on the screen.
                std::string caption = l->caption;
                for (std::size_t p = caption.find("\r\n"); p != std::string::npos; p = caption.find("\r\n", p)) caption.erase(p, 1);
                EXPECT_EQ(static_cast<QLabel*>(w)->text().toStdString(), caption) << name;
            }
            if (auto* p = dynamic_cast<ProgressControl*>(c)) {
                EXPECT_EQ(static_cast<QProgressBar*>(w)->value(), p->value) << name;
            }
            if (w->isVisible()) {
                EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << name << " outside its parent";
            }
        }
    }
    static int pixels(double twips) { return static_cast<int>(std::lround(twips / 15)); }
    QWidget* drawing = nullptr;
};

TEST_F(DrawingWindowLabels, MessageLinesSitCentredAtTheBottomAndGoWhenEmptied) {
    expectasform();
    EXPECT_TRUE(shown("usermsg")->isHidden());
    setusermsg("Indicate the first point", true);
    setsupportmsg("Entity 12", true);
    settle();
    expectasform();
    QWidget* user = shown("usermsg");
    QWidget* support = shown("supportmsg");
    ASSERT_TRUE(user->isVisible() && support->isVisible());
    EXPECT_EQ(static_cast<QLabel*>(user)->text().toStdString(), "Indicate the first point");
    EXPECT_NEAR(support->geometry().bottom() + 1, drawing->height(), 1);
    EXPECT_LT(user->geometry().bottom(), support->y());
    EXPECT_NEAR(user->x() + user->width() / 2.0, drawing->width() / 2.0, 1);
    // The message lines' colours: white on palette colour 1.
    EXPECT_EQ(user->palette().color(QPalette::Window), QColor(0, 0, 0x80));
    EXPECT_EQ(user->palette().color(QPalette::WindowText), QColor(Qt::white));
    setusermsg(std::string(), false);
    settle();
    EXPECT_TRUE(user->isHidden());
    EXPECT_FALSE(support->isHidden());
}

// An error's red line and the plot panel of the bottom right corner (its Scale and Center):
// neither is drawn over the other, and both read whole.
TEST_F(DrawingWindowLabels, ALongRedMessageLineIsNotDrawnOverTheCornerPanel) {
    gfx.PLOTAREA.plotlabel.caption = "Part     FLANGE\r\nScale    1:2.50\r\nCenter   200.0 150.0";
    gfx.PLOTAREA.plotlabel.visible = true;
    movescreenlabel(3);
    setusermsg("FLANGE.CAM exists and was not read by this drawing. Overwrite it with the drawing?", true, palettergb[4]);
    settle();
    expectasform();
    QWidget* line = shown("usermsg");
    QWidget* panel = shown("plotlabel");
    ASSERT_TRUE(line->isVisible() && panel->isVisible());
    EXPECT_EQ(line->palette().color(QPalette::Window), QColor::fromRgb(static_cast<QRgb>(palettergb[4])));
    EXPECT_FALSE(line->geometry().intersects(panel->geometry())) << "line " << line->x() << "+" << line->width() << ", panel at " << panel->x();
    expectwholetexts(*line, "the message line");
    expectwholetexts(*panel, "the plot panel");
    setusermsg(std::string(), false);
    gfx.PLOTAREA.plotlabel.visible = false;
    gfx.PLOTAREA.plotlabel.caption.clear();
    settle();
}

// A drawing that reaches the bottom right corner runs under the plot panel: no line of it is
// drawn through the panel's rows.
TEST_F(DrawingWindowLabels, TheCornerPanelsRowsAreNotDrawnOverTheDrawing) {
    gfx.PLOTAREA.plotlabel.caption = "Part     NESTED\r\nScale    1:27\r\nCenter   60. 40.";
    gfx.PLOTAREA.plotlabel.visible = true;
    movescreenlabel(4);
    settle();
    QWidget* panel = shown("plotlabel");
    ASSERT_TRUE(panel->isVisible());
    const QRect place = panel->geometry();
    // A red line along the panel's last row and one across it.
    Canvas& c = drawingcanvas();
    c.setpen(0xFF0000);
    c.line(0, place.bottom() - place.height() / 3, drawing->width(), place.bottom() - place.height() / 3);
    c.line(place.center().x(), 0, place.center().x(), drawing->height());
    c.refresh();
    settle();
    const QImage shot = drawing->grab().toImage();
    long red = 0, beside = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            if (qRed(p) < 0xC0 || qGreen(p) > 0x40 || qBlue(p) > 0x40) continue;
            (place.contains(x, y) ? red : beside) += 1;
        }
    EXPECT_GT(beside, 100) << "the lines are not drawn";
    EXPECT_EQ(red, 0) << "drawing pixels among the panel's rows";
    gfx.PLOTAREA.plotlabel.visible = false;
    gfx.PLOTAREA.plotlabel.caption.clear();
    c.clear();
    settle();
}

TEST_F(DrawingWindowLabels, CoordinatesClockProgressAndCornerPanelFollowTheirState) {
    SteppedClock stepped;
    setclock(&stepped);
    core.cadmode = 1;
    // The first press shows the coordinates; a move writes them.
    QTest::mousePress(drawing, Qt::LeftButton, {}, QPoint(300, 200));
    QTest::mouseRelease(drawing, Qt::LeftButton, {}, QPoint(300, 200));
    QTest::mouseMove(drawing, QPoint(320, 240));
    settle();
    ASSERT_TRUE(gfx.PLOTAREA.xcoord.visible);
    EXPECT_FALSE(gfx.PLOTAREA.xcoord.caption.empty());
    // The clock: started, two seconds on, a tick of the window's timer.
    settings.showclock = 1;
    startclock();
    stepped.now += 2.2;
    InputEvent tick;
    tick.kind = InputEvent::Kind::Tick;
    plotareaevent(tick);
    settle();
    EXPECT_EQ(static_cast<QLabel*>(shown("timebox"))->text().toStdString(), gfx.PLOTAREA.timebox.caption);
    EXPECT_NE(gfx.PLOTAREA.timebox.caption.find('2'), std::string::npos);
    stopclock();
    // A progress bar of a long step, shown while the program is busy.
    gfx.PLOTAREA.ProgressBar1.visible = true;
    gfx.PLOTAREA.ProgressBar1.value = 40;
    ui().pumpevents();
    ui().refreshdrawingform();
    EXPECT_EQ(static_cast<QProgressBar*>(shown("ProgressBar1"))->value(), 40);
    // The plot panel in the bottom right corner, on as many lines as it is given.
    gfx.PLOTAREA.plotlabel.caption = "FLANGE\r\nPlate 6 mm\r\nScale 1:10";
    movescreenlabel(3);
    gfx.PLOTAREA.plotlabel.visible = true;
    settle();
    expectasform();
    QWidget* panel = shown("plotlabel");
    EXPECT_EQ(static_cast<QLabel*>(panel)->text().toStdString(), "FLANGE\nPlate 6 mm\nScale 1:10");
    EXPECT_NEAR(panel->geometry().right() + 1, drawing->width() - 0.1 * panel->width(), 1);
    // Moving the pointer over it hides it.
    QTest::mouseMove(panel, QPoint(5, 5));
    settle();
    EXPECT_FALSE(gfx.PLOTAREA.plotlabel.visible);
    EXPECT_TRUE(panel->isHidden());
}

// The plate navigator: the arrows of the first and last plate are disabled as the plate
// shown says; a press on an enabled arrow posts its command, on a disabled one nothing.
TEST_F(DrawingWindowLabels, PlateArrowsFollowThePlateShown) {
    struct Case {
        int16_t plate, plates;
        bool navigator;
        bool enabled[4];
        int pressed;
        int16_t item;  // command item posted, 0 none
    };
    const Case cases[] = {
        {1, 1, false, {false, false, true, true}, 2, 0},
        {1, 3, true, {false, false, true, true}, 2, 1},
        {2, 3, true, {true, true, true, true}, 0, 3},
        {3, 3, true, {true, true, false, false}, 3, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.plate * 10 + k.plates);
        nest.curplate = k.plate;
        nest.nplates = k.plates;
        core.pendingmenu = core.pendingitem = 0;
        setplatearrows();
        settle();
        expectasform();
        EXPECT_EQ(shown("platecontrol")->isVisible(), k.navigator);
        if (!k.navigator) continue;
        for (int i = 0; i < 4; ++i) {
            QWidget* arrow = shown("Play(" + std::to_string(i) + ")");
            EXPECT_EQ(arrow->isEnabled(), k.enabled[i]) << i;
            EXPECT_EQ(arrow->parentWidget(), shown("platecontrol"));
        }
        QTest::mouseClick(shown("Play(" + std::to_string(k.pressed) + ")"), Qt::LeftButton);
        settle();
        EXPECT_EQ(core.pendingitem, k.item);
        EXPECT_EQ(core.pendingmenu, k.item ? 2 : 0);
    }
}

}  // namespace
}  // namespace cnc::desktoptest
