// The plotting program started in the desktop edition on the CAD program's hand-over of
// FLANGE.NC: the program is plotted in its main window before "View other files" is asked.
// Keys the editor waits for are answered Escape in the drawing window, as a user would; the
// editor writes its lines on a surface of its own.
#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "desktopfixture.h"
#include "nctools/nceditor.h"
#include "plot/plotshell.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "tests/support/neststates.h"

namespace cnc::desktoptest {
namespace {

namespace fs = std::filesystem;

QMainWindow* sarvikwindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = dynamic_cast<QMainWindow*>(w)) return m;
    return nullptr;
}

class SarvikWindow : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sarvikwindow_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT",
                                 "KORVANE_ENGLISH.TXT", "OSTREL.PTH"})
            fs::copy_file(std::string(CNC_DEMO_FOLDER) + name, dir / name);
        fs::copy_file(std::string(CNC_DEMO_FOLDER) + "../tests/cad/data/expected/FLANGE.NC", dir / "FLANGE.NC");
        core.homedir = dir.string() + "/";
        core.workdir = core.homedir;
    }
    void TearDown() override {
        ui().cancelclose();
        freshneststates();
        core.plotmode = 0;
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

TEST_F(SarvikWindow, FlangeHandedOverIsPlottedAsReviewed) {
    // Scale 0: the plot fits itself to the program.
    std::ofstream(dir / "CHAIN", std::ios::binary) << "\"" << (dir / "FLANGE.NC").string() << "\",0,0,0\r\n";
    QImage shown;
    std::vector<std::string> asked;
    int waits = 0;
    auto* answer = new QTimer;
    QObject::connect(answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            const std::string text = box->text().toStdString();
            asked.push_back(text);
            if (text.find("View other files") != std::string::npos && shown.isNull())
                if (QMainWindow* main = sarvikwindow()) shown = main->grab().toImage();
            if (QAbstractButton* no = box->button(QMessageBox::No)) no->click();
            else box->reject();
            return;
        }
        if (QApplication::activeModalWidget()) return;
        // A key wait in the drawing window: leave it after a while, as a user would.
        if (++waits % 20 == 0)
            if (QMainWindow* main = sarvikwindow())
                if (main->centralWidget()) QTest::keyClick(main->centralWidget(), Qt::Key_Escape);
    });
    answer->start(50);
    // The editor writes on a surface of its own, so the drawing window keeps the plot.
    DesktopCanvas editorsurface;
    editorsurface.resize(640, 480);
    seteditorcanvas(&editorsurface);
    // A loop that never leaves fails the test rather than hanging it.
    QTimer::singleShot(30000, [] {
        if (QMainWindow* main = sarvikwindow()) main->close();
    });
    plotmain();
    seteditorcanvas(nullptr);
    answer->stop();
    answer->deleteLater();
    EXPECT_FALSE(fs::exists(dir / "CHAIN"));
    EXPECT_TRUE(fs::exists(dir / "chain.old"));
    bool viewasked = false;
    for (const std::string& a : asked) viewasked |= a.find("View other files") != std::string::npos;
    EXPECT_TRUE(viewasked);
    EXPECT_EQ(nest.quitrequest, 1) << "No ends the program";
    ASSERT_FALSE(shown.isNull());
    expectpicture(shown, "sarvik_flange.png");
}

}  // namespace
}  // namespace cnc::desktoptest
