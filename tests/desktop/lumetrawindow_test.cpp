// The nesting program started in the desktop edition on a copy of the demo folder: its main
// window with the nesting menus, the toolbar and its indicator over an empty plate, and the
// close box, which leaves through File Cut List > Exit. The start-up's questions (the nest
// database on a first run) are answered No in the window, as a user would.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "desktopfixture.h"
#include "nesting/shell/neststartup.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/shell/shellstate.h"

namespace cnc::desktoptest {
namespace {

namespace fs = std::filesystem;

QMainWindow* lumetrawindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = dynamic_cast<QMainWindow*>(w)) return m;
    return nullptr;
}

class LumetraWindow : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lumetrawindow_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT",
                                 "KORVANE_ENGLISH.TXT", "OSTREL.PTH"})
            fs::copy_file(std::string(CNC_DEMO_FOLDER) + name, dir / name);
        core.homedir = dir.string() + "/";
    }
    void TearDown() override {
        ui().cancelclose();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

TEST_F(LumetraWindow, OpensAsReviewedAndTheCloseBoxLeavesThroughExit) {
    QImage shown;
    std::string firstmenu;
    bool toolbarshown = false;
    // Each menu of the bar by its title: the texts of its items, separators left out.
    std::vector<std::pair<std::string, std::vector<std::string>>> menus;
    QTimer::singleShot(1500, [&] {
        QMainWindow* main = lumetrawindow();
        if (!main) return;
        for (QAction* top : main->menuBar()->actions()) {
            if (!top->isVisible()) continue;
            std::vector<std::string> items;
            if (QMenu* m = top->menu())
                for (QAction* a : m->actions())
                    if (!a->isSeparator() && a->isVisible()) items.push_back(a->text().toStdString());
            menus.emplace_back(top->text().toStdString(), items);
        }
        if (!main->menuBar()->actions().isEmpty()) firstmenu = main->menuBar()->actions().front()->text().toStdString();
        for (QToolBar* bar : main->findChildren<QToolBar*>()) toolbarshown |= bar->isVisible() && !bar->actions().isEmpty();
        shown = main->grab().toImage();
    });
    QTimer::singleShot(1800, [] {
        if (QMainWindow* main = lumetrawindow()) main->close();
    });
    // A loop that never leaves fails the test rather than hanging it.
    QTimer::singleShot(20000, [] {
        if (QMainWindow* main = lumetrawindow()) main->close();
    });
    // Every question is answered No; the window is looked at once none is up.
    std::vector<std::string> asked;
    auto* answer = new QTimer;
    QObject::connect(answer, &QTimer::timeout, [&asked] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        asked.push_back(box->text().toStdString());
        if (QAbstractButton* no = box->button(QMessageBox::No)) no->click();
        else box->reject();
    });
    answer->start(50);
    nestprogramentry();
    answer->stop();
    answer->deleteLater();
    EXPECT_LE(asked.size(), 1u) << "only the nest database question comes up on a first start";
    EXPECT_EQ(core.pendingmenu, 1) << "the close box posts File Cut List > Exit";
    EXPECT_EQ(core.pendingitem, 13);
    EXPECT_EQ(core.nestmode, 0) << "the main loop has ended";
    EXPECT_TRUE(fs::exists(dir / "LUMETRA.TMP"));
    EXPECT_EQ(firstmenu, nestshell.mainmenu.dummy[1].caption);
    EXPECT_TRUE(toolbarshown);
    // Every menu holds its items; the nesting menu's array is spelled apart from the others.
    ASSERT_EQ(menus.size(), 8u);
    const std::vector<std::size_t> counts{13, 14, 11, 17, 12, 5, 10, 1};
    for (std::size_t i = 0; i < menus.size(); ++i) EXPECT_EQ(menus[i].second.size(), counts[i]) << menus[i].first;
    EXPECT_EQ(menus[2].first, "Lumetra");
    EXPECT_EQ(menus[2].second, (std::vector<std::string>{"Add New Part", "Start", "Pause", "Resume", "Remove Part", "Move All Left",
                                                         "Move All Down", "Move All Up", "Move All Right", "Jostle", "Clear plate"}));
    ASSERT_FALSE(shown.isNull());
    expectpicture(shown, "lumetra_main.png");
}

}  // namespace
}  // namespace cnc::desktoptest
