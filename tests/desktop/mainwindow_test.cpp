// The CAD program's main window on the desktop, started as `korvane FLANGE.CAM` starts it: the
// window with the program's menus and toolbar, and the user's keys, toolbar buttons and close
// box reaching the program through the real widgets.
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cad/cadregisters.h"
#include "cad/cadroutines.h"
#include "cad/mainmenu.h"
#include "core/core.h"
#include "core/registers.h"
#include "core/view.h"
#include "desktopfixture.h"
#include "graphics/gioregisters.h"
#include "graphics/plotfile.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/mainbar.h"

namespace cnc::desktoptest {
namespace {

namespace fs = std::filesystem;

QMainWindow* mainwindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = dynamic_cast<QMainWindow*>(w)) return m;
    return nullptr;
}

// The action of the menu bar or toolbar with the given text (menu items by caption, buttons by key).
QAction* action(const QString& text) {
    QMainWindow* main = mainwindow();
    if (!main) return nullptr;
    for (QToolBar* bar : main->findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
            if (a->text() == text) return a;
    for (QAction* top : main->menuBar()->actions())
        if (top->menu())
            for (QAction* a : top->menu()->actions())
                if (a->text() == text) return a;
    return nullptr;
}

// The drawing window: the main window's central widget, which takes the keys.
QWidget* drawingwidget() {
    QMainWindow* main = mainwindow();
    return main ? main->centralWidget() : nullptr;
}

// Runs `steps` one after the other, `gap` ms apart, while the program's window loop runs;
// the last step closes the window, so the loop ends even when a step's check fails.
void whileidle(std::vector<std::function<void()>> steps, int gap = 250) {
    int at = gap;
    for (auto& step : steps) {
        QTimer::singleShot(at, step);
        at += gap;
    }
    QTimer::singleShot(at, [] {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        if (QMainWindow* main = mainwindow()) main->close();
    });
    rundesktop();
}

// The CAD program started on a copy of the demo folder with a drawing named on the command line.
class KorvaneWindow : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "korvanewindow_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT",
                                 "KORVANE_ENGLISH.TXT", "OSTREL.PTH", "FLANGE.CAM"})
            fs::copy_file(std::string(CNC_DEMO_FOLDER) + name, dir / name);
        homedir = dir.string() + "/";
    }
    void TearDown() override {
        ui().cancelclose();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    void start(const std::string& words) {
        commandline = words;
        Main();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
};

TEST_F(KorvaneWindow, FlangeOpensTheMainWindowWithTheProgramsMenusAndToolbar) {
    start(path("FLANGE.CAM"));
    ASSERT_EQ(programend, 0);
    ASSERT_GT(DWG1.NLS, 0);
    QMainWindow* main = mainwindow();
    ASSERT_NE(main, nullptr);
    // Menus and toolbar are the CAD program's: its Files menu and its AUTO2 button.
    EXPECT_EQ(main->menuBar()->actions().front()->text().toStdString(), mainmenu.dummy[1].caption);
    EXPECT_NE(action("AUTO2"), nullptr);
    EXPECT_TRUE(main->isVisible());
    // The part is drawn in the file's view as it opens, before any view command.
    whileidle({[] {}});
    int lit = 0;
    for (uint32_t p : desktopcanvas().buffer().pixels) lit += (p & 0xffffffu) != 0;
    EXPECT_GT(lit, 1000) << "the drawing window shows nothing of the part";
}

// The keypad's + zooms in; the toolbar's AUTO2 gives back the fitted scale.
TEST_F(KorvaneWindow, KeypadZoomThenAutoscaleButton) {
    start(path("FLANGE.CAM"));
    ASSERT_EQ(programend, 0);
    ASSERT_NE(action("AUTO2"), nullptr);
    float fitted = 0, zoomed = 0, after = 0;
    whileidle({[] { action("AUTO2")->trigger(); },
               [&] {
                   fitted = plotscale;
                   QTest::keyClick(drawingwidget(), Qt::Key_Plus, Qt::KeypadModifier);
               },
               [&] {
                   zoomed = plotscale;
                   action("AUTO2")->trigger();
               },
               [&] { after = plotscale; }});
    EXPECT_GT(fitted, 0);
    EXPECT_LT(zoomed, fitted);
    EXPECT_FLOAT_EQ(after, fitted);
}

// The close box with the command-line drawing unchanged: the program ends as the Files menu's
// exit ends it, status 0, without saving the drawing.
TEST_F(KorvaneWindow, CloseBoxWithAnUnchangedDrawingEndsTheProgram) {
    start(path("FLANGE.CAM"));
    ASSERT_EQ(programend, 0);
    const std::string before = readall(path("FLANGE.CAM"));
    const auto written = fs::last_write_time(path("FLANGE.CAM"));
    fs::remove(path("KORVANE.TMP"));
    whileidle({});
    // What the program's entry does when its window loop returns.
    if (!programend) {
        ui().cancelclose();
        mainmenu.queryclose();
    }
    EXPECT_EQ(programend, 1);
    EXPECT_EQ(exitstatus, 0);
    EXPECT_EQ(ui().clipboardtext(), "GENERAL RESUME");
    EXPECT_TRUE(fs::exists(path("KORVANE.TMP")));
    EXPECT_EQ(readall(path("FLANGE.CAM")), before);
    EXPECT_EQ(fs::last_write_time(path("FLANGE.CAM")), written);
}

}  // namespace
}  // namespace cnc::desktoptest
