// The CAD Layers menu's Show on the desktop, started as `korvane LBRACKET.CAM` starts it: the
// drawing in its layer colours with the layer list over it, as reviewed; closing the list
// brings the menu's own popup, whose cancel leaves the colours on.
#include <QAction>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

#include <filesystem>
#include <memory>

#include "cad/cadregisters.h"
#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/shell/mainmenu.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "desktopfixture.h"
#include "platform/desktop/desktop.h"
#include "platform/ui.h"

namespace cnc::desktoptest {
namespace {

namespace fs = std::filesystem;

// A demo drawing is opened by its path on the command line, and a polling timer then works the
// program from inside its own event loop. The fixture gives the run a throw-away home folder with
// the data files. One counter takes the poll through its stages: trigger the menu entry, picture
// and close the layer list, close the popup, close the main window. What the stages saw is kept in
// locals of the test and checked after rundesktop returns.
QMainWindow* mainof() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = dynamic_cast<QMainWindow*>(w)) return m;
    return nullptr;
}

// Looks one level deep, at the entries directly in each menu of the bar, and takes the first with
// exactly this text. Null means no main window or no such entry.
QAction* menuaction(const QString& text) {
    QMainWindow* main = mainof();
    if (!main) return nullptr;
    for (QAction* top : main->menuBar()->actions())
        if (top->menu())
            for (QAction* a : top->menu()->actions())
                if (a->text() == text) return a;
    return nullptr;
}

class CadLayersWindow : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "cadlayers_XXXXXX").string();
        // mkdtemp writes the unique name into the pattern itself, so the folder can be read from
        // it only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT",
                                 "KORVANE_ENGLISH.TXT", "OSTREL.PTH", "LBRACKET.CAM"})
            fs::copy_file(std::string(CNC_DEMO_FOLDER) + name, dir / name);
        core.homedir = dir.string() + "/";
    }
    void TearDown() override {
        ui().cancelclose();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

TEST_F(CadLayersWindow, ShowDrawsTheLayerColoursUnderTheLayerListAsReviewed) {
    cad.commandline = (dir / "LBRACKET.CAM").string();
    Main();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    ASSERT_EQ(cad.programend, 0);
    ASSERT_GT(core.DWG1.NLS, 0);
    ASSERT_EQ(settings.showdxflayers, 0);
    const QString show = QString::fromStdString(cad.mainmenu.items(11)[1].caption);
    ASSERT_NE(menuaction(show), nullptr) << show.toStdString();

    QImage shown;
    bool listed = false, offered = false;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto* poll = new QTimer;
    auto stage = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [&, poll, stage, clock] {
        // The clock restarts on entering stages 1 and 2, so each of those waits has 20 seconds of
        // its own. When they run out the stage moves on with nothing recorded, and the checks at
        // the end fail.
        const bool late = clock->elapsed() > 20000;
        if (*stage == 0 && clock->elapsed() > 300) {
            *stage = 1;
            clock->restart();
            // Triggered from a separate shot so that this handler returns first: a modal dialog
            // run from inside it would keep the poll from ticking, and nobody would close the
            // dialog.
            QTimer::singleShot(0, [&] { menuaction(show)->trigger(); });
        } else if (*stage == 1 && (QApplication::activeModalWidget() || late)) {
            // The list once it has settled: the window with the dialog painted where it stands.
            if (clock->elapsed() < 600 && !late) return;
            *stage = 2;
            clock->restart();
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                listed = true;
                QMainWindow* main = mainof();
                shown = main->grab().toImage().convertToFormat(QImage::Format_RGB32);
                QPainter p(&shown);
                // The grab of the main window leaves out the separate dialog, so it is painted in
                // at the difference of the two global corners: a dialog at (300, 200) over a
                // window at (100, 50) lands at (200, 150).
                p.drawImage(dialog->mapToGlobal(QPoint(0, 0)) - main->mapToGlobal(QPoint(0, 0)), dialog->grab().toImage());
                p.end();
                dialog->close();
            }
        } else if (*stage == 2 && (QApplication::activePopupWidget() || late)) {
            if (clock->elapsed() < 300 && !late) return;
            *stage = 3;
            // The clock is not restarted here: with the popup closed 300 ms after the list, the
            // window closes at about 600 ms, not 900.
            offered = QApplication::activePopupWidget() != nullptr;
            while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        } else if (*stage == 3 && clock->elapsed() > 600) {
            poll->stop();
            poll->deleteLater();
            while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            if (QMainWindow* main = mainof()) main->close();
        }
    });
    poll->start(20);
    rundesktop();

    EXPECT_TRUE(listed) << "the layer list was not shown";
    EXPECT_TRUE(offered) << "the menu did not offer itself again";
    EXPECT_EQ(settings.showdxflayers, 1);
    ASSERT_FALSE(shown.isNull());
    expectpicture(shown, "korvane_cadlayers_show.png");
}

}  // namespace
}  // namespace cnc::desktoptest
