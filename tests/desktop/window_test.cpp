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
#include <sstream>

#include "../commalocale.h"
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
#include "platform/clock.h"
#include "platform/headless/headless.h"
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

TEST_F(DrawingWindow, DemoPartCoversWhatTheRecordingSurfaceSawDrawn) {
    DesktopCanvas& surface = desktopcanvas();
    ASSERT_GT(surface.width(), 100);
    const int w = surface.width(), h = surface.height();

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
    int x0 = b.width, y0 = b.height, x1 = -1, y1 = -1;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (b.at(x, y) != 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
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
