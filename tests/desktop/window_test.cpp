// The program's drawing window in the desktop: a demo part drawn through the graphics driver
// covers what the recording surface saw drawn, and looks as the reviewed picture shows; a
// close box in a point wait ends the program as a cancel with its state written; a CAM file
// saved after the desktop started under a comma locale is the file the terminal writes.
#include <QImage>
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
#include "core/view.h"
#include "desktopfixture.h"
#include "exchange/camfile.h"
#include "graphics/graphics.h"
#include "graphics/plotarea.h"
#include "graphics/plotfile.h"
#include "nc/processtable.h"
#include "platform/headless/headless.h"
#include "tests/paths/demoprocesses.h"
#include "ui/qn.h"

namespace cnc::desktoptest {
namespace {

namespace fs = std::filesystem;

std::string readall(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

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
        for (int i = 1; i <= 15; ++i) colourtable[i] = penmap[i] = static_cast<int16_t>(i);
        colourtable[16] = 0;
        penmap[16] = 0;
        // The demo machine's processes, each in a colour of its own.
        demoprocesses(1);
        processcolour[1] = 10;
        processcolour[2] = 14;
        processcolour[3] = 12;
        cadmode = 1;
        initjobdefaults();
        devicewidth = static_cast<float>(w);
        deviceheight = static_cast<float>(h);
        devicesizex = 0.4f * w;
        devicesizey = 0.4f * h;
        deviceaspect = devicesizey / devicesizex;
    }
    // Loads a demo part and draws it fitted to the window.
    void drawdemo(Canvas& canvas, const std::string& file) {
        setdrawingcanvas(&canvas);
        device(canvas.width(), canvas.height());
        resetdrawingregisters();
        fullpathreg = std::string(CNC_DEMO_FOLDER) + file;
        noreplot = 1;
        int16_t mode = 3;
        camfileio(mode);
        ASSERT_EQ(statusflag, 0) << file;
        ASSERT_GT(DWG1.NLS, 0);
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

// The close box while a point is asked for: the wait ends as a cancel, every later wait too,
// and the program's top loop leaves at once and writes its state.
TEST_F(DrawingWindow, CloseBoxInAPointWaitEndsTheProgramWithItsState) {
    TempFolder folder;
    DesktopCanvas& surface = desktopcanvas();
    setdrawingcanvas(&surface);
    device(surface.width(), surface.height());
    homedir = folder.dir.string() + "/";
    cadmode = 1;
    PLOTAREA.load();
    QMainWindow* main = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = dynamic_cast<QMainWindow*>(w)) main = m;
    ASSERT_NE(main, nullptr);
    QTimer::singleShot(100, main, [main] { main->close(); });
    gio(8);
    EXPECT_EQ(cancelflag, 1);
    EXPECT_TRUE(ui().closerequested());
    EXPECT_TRUE(main->isVisible());  // the window stays until the program leaves
    mousecode = 0;
    waitchar();
    EXPECT_EQ(mousecode, 27);
    // What the program does after its command loop: the window loop ends at once.
    rundesktop();
    savestate();
    EXPECT_EQ(exitstatus, 0);
    EXPECT_TRUE(fs::exists(folder.path("KORVANE.TMP")));
}

// The toolkit set the user's comma locale at start-up; the file must not follow it.
TEST_F(DrawingWindow, CamSaveUnderTheCommaLocaleIsTheTerminalsFile) {
    if (startlocale().empty()) GTEST_SKIP() << "no comma locale on this system";
    TempFolder folder;
    RecordingCanvas quiet;
    drawdemo(quiet, "LBRACKET.CAM");
    const drawingrecord loaded = DWG1;
    auto save = [&](const std::string& name) {
        DWG1 = loaded;
        camfile = folder.path(name);
        int16_t mode = 5;
        camfileio(mode);
        EXPECT_EQ(statusflag, 0);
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

}  // namespace
}  // namespace cnc::desktoptest
