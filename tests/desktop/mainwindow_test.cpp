// The CAD program's main window on the desktop, started as `korvane FLANGE.CAM` starts it: the
// window with the program's menus and toolbar as the reviewed picture shows it, a circle drawn
// round, and the user's keys, menu clicks, toolbar buttons and close box reaching the program
// through the real widgets; the block chooser as the user sees it.
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "cad/cadregisters.h"
#include "cad/cadroutines.h"
#include "cad/shell/mainmenu.h"
#include "core/core.h"
#include "ui/toolbar.h"
#include "core/pointinput.h"
#include "core/registers.h"
#include "graphics/view.h"
#include "desktopfixture.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotfile.h"
#include "nc/processtable.h"
#include "nesting/shell/mainwindow.h"
#include "paths/pathsettings.h"
#include "config/controls.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/mainbar.h"
#include "ui/blockforms.h"
#include "ui/qn.h"
#include "cad/cadstate.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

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

// Escape as the user presses it: to the popup list when one is open, else to the drawing.
void escape() {
    QWidget* popup = QApplication::activePopupWidget();
    QTest::keyClick(popup ? popup : drawingwidget(), Qt::Key_Escape);
}

// The smallest rectangle holding every pixel of `picture` inside `area` that is not `background`,
// leaving out the pixels of the drawing window's own labels; empty when none is drawn.
QRect drawnextent(const QImage& picture, const QRect& area, QRgb background, const std::vector<QRect>& labels) {
    int x0 = area.right() + 1, y0 = area.bottom() + 1, x1 = -1, y1 = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if ((picture.pixel(x, y) & 0xffffffu) == (background & 0xffffffu)) continue;
            if (std::any_of(labels.begin(), labels.end(), [&](const QRect& r) { return r.contains(x, y); })) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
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

// Runs each step once its condition holds (polled while the window loop runs, nested waits
// included), so a step that follows a command's own wait or popup never depends on how fast a
// loaded machine gets there; a condition that never comes lets its step run after 20 s, and the
// recorded values then fail the test. The window closes after the last step.
struct ReadyStep {
    std::function<bool()> ready;
    std::function<void()> step;
};
void whenready(std::vector<ReadyStep> steps) {
    auto* poll = new QTimer;
    auto next = std::make_shared<size_t>(0);
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    QObject::connect(poll, &QTimer::timeout, [poll, next, since, steps = std::move(steps)] {
        if (*next < steps.size()) {
            const ReadyStep& s = steps[*next];
            if (s.ready && !s.ready() && since->elapsed() < 20000) return;
            ++*next;
            since->restart();
            // Run from a timer of its own: a step may enter a nested wait, and a timer never fires
            // again while its own slot is still running.
            QTimer::singleShot(0, s.step);
            return;
        }
        poll->stop();
        poll->deleteLater();
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        if (QMainWindow* main = mainwindow()) main->close();
    });
    poll->start(20);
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
        core.homedir = dir.string() + "/";
    }
    void TearDown() override {
        ui().cancelclose();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    void start(const std::string& words) {
        cad.commandline = words;
        Main();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
};

TEST_F(KorvaneWindow, FlangeOpensTheMainWindowWithTheProgramsMenusAndToolbar) {
    start(path("FLANGE.CAM"));
    ASSERT_EQ(cad.programend, 0);
    ASSERT_GT(core.DWG1.NLS, 0);
    QMainWindow* main = mainwindow();
    ASSERT_NE(main, nullptr);
    // Menus and toolbar are the CAD program's: its Files menu and its AUTO2 button.
    EXPECT_EQ(main->menuBar()->actions().front()->text().toStdString(), cad.mainmenu.dummy[1].caption);
    EXPECT_NE(action("AUTO2"), nullptr);
    EXPECT_TRUE(main->isVisible());
    // The part is drawn in the file's view as it opens, before any view command.
    whileidle({[] {}});
    int lit = 0;
    for (uint32_t p : desktopcanvas().buffer().pixels) lit += (p & 0xffffffu) != 0;
    EXPECT_GT(lit, 1000) << "the drawing window shows nothing of the part";
}

// The window as it opens on the part: menus and toolbar above, the part fitted in the
// drawing window below them, as reviewed.
TEST_F(KorvaneWindow, FlangeOpensAsReviewed) {
    start(path("FLANGE.CAM"));
    ASSERT_EQ(cad.programend, 0);
    QImage shown;
    whileidle({[&] { shown = mainwindow()->grab().toImage(); }});
    ASSERT_FALSE(shown.isNull());
    expectpicture(shown, "korvane_flange.png");
}

// The part's outer circle, alone, in the view the window opened with: drawn inside the drawing
// window, as wide as high, and large there (the view fits the window it is drawn in).
TEST_F(KorvaneWindow, OuterCircleIsDrawnRoundInsideTheDrawingWindow) {
    start(path("FLANGE.CAM"));
    ASSERT_EQ(cad.programend, 0);
    // The outer circle is the arcs of the largest radius (the file holds each circle as two halves).
    float widest = 0;
    for (int i = 1; i <= core.DWG1.NLS; ++i)
        if (std::abs(core.DWG1.entities[i].kind) == 2) widest = std::max(widest, std::hypot(core.DWG1.entities[i].x1 - core.DWG1.entities[i].xc, core.DWG1.entities[i].y1 - core.DWG1.entities[i].yc));
    std::vector<entityrecord> outer;
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        const entityrecord& e = core.DWG1.entities[i];
        if (std::abs(e.kind) == 2 && std::abs(std::hypot(e.x1 - e.xc, e.y1 - e.yc) - widest) < 1e-3f) outer.push_back(e);
    }
    ASSERT_FALSE(outer.empty());
    QImage shown;
    QRect area;
    std::vector<QRect> labels;
    whileidle({[&] {
        // Once the window has its size: the circle alone, without its path, drawn again.
        core.DWG1.NLS = 0;
        for (entityrecord e : outer) {
            e.path = e.prev = e.next = 0;
            core.DWG1.entities[++core.DWG1.NLS] = e;
        }
        core.DWG1.pathcount = 0;
        drawingcanvas().clear();
        plotfile();
        drawingcanvas().refresh();
        QWidget* drawing = drawingwidget();
        area = QRect(drawing->mapTo(mainwindow(), QPoint(0, 0)), drawing->size());
        for (QWidget* label : drawing->findChildren<QWidget*>())
            if (label->isVisible()) labels.push_back(QRect(label->mapTo(mainwindow(), QPoint(0, 0)), label->size()));
        shown = mainwindow()->grab().toImage();
    }});
    ASSERT_FALSE(shown.isNull());
    ASSERT_GT(area.width(), 100);
    const QRgb background = shown.pixel(area.right() - 2, area.bottom() - 2);
    const QRect circle = drawnextent(shown, area, background, labels);
    ASSERT_FALSE(circle.isNull()) << "the drawing window shows nothing";
    EXPECT_GT(circle.left(), area.left());
    EXPECT_GT(circle.top(), area.top());
    EXPECT_LT(circle.right(), area.right());
    EXPECT_LT(circle.bottom(), area.bottom());
    EXPECT_NEAR(circle.width(), circle.height(), 1);
    EXPECT_GT(circle.height(), area.height() * 3 / 4);
}

// No command waits: no prompt, no popup, no click wait, the menus on.
bool idle() { return !QApplication::activeModalWidget() && !QApplication::activePopupWidget() && core.pointwait == 0 && cad.mainmenu.dummy[filesmenu].enabled; }
// A left click in the drawing window at a point of the drawing.
void clickdrawing(float x, float y) {
    core.penpos = {x, y};
    toscreen();
    QTest::mouseClick(drawingwidget(), Qt::LeftButton, {}, QPoint(gfx.ixpos, gfx.iypos));
}

// A line drawn across the bracket's foot by two clicked points, then Smart Trim clicked below
// and above the foot: the piece between the foot's two edges is left.
TEST_F(KorvaneWindow, SmartTrimLeavesThePieceAcrossTheBracketFoot) {
    fs::copy_file(std::string(CNC_DEMO_FOLDER) + "LBRACKET.CAM", dir / "LBRACKET.CAM");
    start(path("LBRACKET.CAM"));
    ASSERT_EQ(cad.programend, 0);
    const int16_t before = core.DWG1.NLS;
    const QString twopoints = QString::fromStdString(cad.mainmenu.items(2)[4].caption);
    const QString smarttrim = QString::fromStdString(cad.mainmenu.items(13)[2].caption);
    // Each step waits a little after the one before, so the program has taken the last input.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto settled = [clock](std::function<bool()> also) {
        return [clock, also] { return clock->elapsed() > 400 && also(); };
    };
    auto then = [clock](std::function<void()> step) {
        return [clock, step] {
            clock->restart();
            step();
        };
    };
    auto waiting = [] { return core.pointwait == 1; };
    auto popup = [] { return QApplication::activePopupWidget() != nullptr; };
    auto popuporidle = [] { return QApplication::activePopupWidget() != nullptr || idle(); };
    auto closepopup = [] {
        if (QWidget* open = QApplication::activePopupWidget()) open->close();
    };
    QImage shown;
    whenready({{nullptr, then([&] {
                    // The view centred on x = 40, so clicks in that column give x = 40 exactly.
                    core.viewscale = 0.25f;
                    core.viewcentre = {40, 5};
                    setviewwindow();
                    setplotwindow();
                    drawingcanvas().clear();
                    plotfile();
                    drawingcanvas().refresh();
                    core.pointmode = 1;
                    action(twopoints)->trigger();
                })},
               {settled(waiting), then([] { clickdrawing(40, -20); })},
               {settled(waiting), then([] { clickdrawing(40, 30); })},
               // The next line's first point cancelled.
               {settled(waiting), then([] { escape(); })},
               // Then the Point menu and the Line menu, each closed without a choice.
               {settled(popup), then(closepopup)},
               {settled(popuporidle), then(closepopup)},
               {settled(popuporidle), then(closepopup)},
               {settled(idle), then([&] { action(smarttrim)->trigger(); })},
               {settled(waiting), then([] { clickdrawing(40, -10); })},
               {settled(waiting), then([] { clickdrawing(40, 20); })},
               {settled(waiting), then([] { escape(); })},
               {settled(popuporidle), then(closepopup)},
               {settled(popuporidle), then(closepopup)},
               {settled(popuporidle), then(closepopup)},
               {settled(idle), [&] { shown = mainwindow()->grab().toImage(); }}});
    ASSERT_EQ(core.DWG1.NLS, before + 1);
    const entityrecord& left = core.DWG1.entities[core.DWG1.NLS];
    EXPECT_EQ(left.kind, 1);
    const float lowy = std::min(left.y1, left.y2), highy = std::max(left.y1, left.y2);
    EXPECT_NEAR(left.x1, 40, 1e-4);
    EXPECT_NEAR(left.x2, 40, 1e-4);
    EXPECT_NEAR(lowy, 0, 1e-4);
    EXPECT_NEAR(highy, 10, 1e-4);
    // The removed pieces are gone from the screen, the bracket is whole. They are too few pixels
    // for the picture's allowance, so the drawing window's column is read as well.
    auto pixelat = [](float x, float y) {
        core.penpos = {x, y};
        toscreen();
        const PixelBuffer& b = desktopcanvas().buffer();
        return b.inside(gfx.ixpos, gfx.iypos) ? b.at(gfx.ixpos, gfx.iypos) & 0xffffffu : 1u;
    };
    for (float y : {-18.f, -12.f, -5.f, 15.f, 22.f, 28.f}) EXPECT_EQ(pixelat(40, y), 0u) << "y = " << y;
    EXPECT_NE(pixelat(40, 5), 0u);
    ASSERT_FALSE(shown.isNull());
    expectpicture(shown, "korvane_smarttrim.png");
}

// The keypad's + zooms in; the toolbar's AUTO2 gives back the fitted scale.
TEST_F(KorvaneWindow, KeypadZoomThenAutoscaleButton) {
    start(path("FLANGE.CAM"));
    ASSERT_EQ(cad.programend, 0);
    ASSERT_NE(action("AUTO2"), nullptr);
    float fitted = 0, zoomed = 0, after = 0;
    whileidle({[] { action("AUTO2")->trigger(); },
               [&] {
                   fitted = core.viewscale;
                   QTest::keyClick(drawingwidget(), Qt::Key_Plus, Qt::KeypadModifier);
               },
               [&] {
                   zoomed = core.viewscale;
                   action("AUTO2")->trigger();
               },
               [&] { after = core.viewscale; }});
    EXPECT_GT(fitted, 0);
    EXPECT_LT(zoomed, fitted);
    EXPECT_FLOAT_EQ(after, fitted);
}

// A Point menu item waits for a click in the drawing window. Escape ends the wait and, as
// any first cancelled prompt of a command, offers the command's popup (the Point menu); Escape
// there ends the command, the menus back on and `cancelflag` cleared by the dispatcher.
TEST_F(KorvaneWindow, EscapeEndsAPointMenuWait) {
    start(path("FLANGE.CAM"));
    ASSERT_EQ(cad.programend, 0);
    ASSERT_GE(cad.mainmenu.itemcount(4), 1);
    const QString pointitem = QString::fromStdString(cad.mainmenu.items(4)[1].caption);
    const int16_t entities = core.DWG1.NLS;
    int16_t waiting = 0, viewinwait = 1, filesinwait = 1;
    bool popupafterfirst = false;
    int16_t afterwait = -1, afterpopup = -1, cancelafter = -1;
    whenready({{nullptr,
                [&] {
                    QAction* point = action(pointitem);
                    ASSERT_NE(point, nullptr);
                    point->trigger();
                }},
               {[] { return core.pointwait == 1; },
                [&] {
                    waiting = core.pointwait;
                    viewinwait = cad.mainmenu.dummy[viewmenu].enabled;
                    filesinwait = cad.mainmenu.dummy[filesmenu].enabled;
                    escape();
                }},
               {[] { return QApplication::activePopupWidget() != nullptr; },
                [&] {
                    afterwait = core.pointwait;
                    popupafterfirst = QApplication::activePopupWidget() != nullptr;
                    escape();
                }},
               {[] { return QApplication::activePopupWidget() == nullptr && cad.mainmenu.dummy[filesmenu].enabled; },
                [&] {
                    afterpopup = core.addpointsmode;
                    cancelafter = core.cancelflag;
                }}});
    EXPECT_EQ(waiting, 1);
    // A click wait has every menu off, View included.
    EXPECT_EQ(viewinwait, 0);
    EXPECT_EQ(filesinwait, 0);
    EXPECT_EQ(afterwait, 0);
    EXPECT_TRUE(popupafterfirst);
    EXPECT_EQ(afterpopup, 0);
    EXPECT_EQ(cancelafter, 0);
    EXPECT_TRUE(cad.mainmenu.dummy[filesmenu].enabled);
    EXPECT_EQ(core.DWG1.NLS, entities) << "a cancelled wait adds no point";
}

// A key whose picture is missing from the image list: its button shows the key, keeps its tool
// tip and still runs its command.
TEST_F(KorvaneWindow, AButtonWithoutItsPictureShowsItsKeyAndStillRuns) {
    start(path("FLANGE.CAM"));
    ASSERT_EQ(cad.programend, 0);
    auto& images = cad.mainmenu.ImageList1;
    images.erase(std::remove_if(images.begin(), images.end(), [](const ToolImage& e) { return e.key == "AUTO2"; }), images.end());
    loadbar();
    core.lastdisplaychoice = 0;
    bool plain = false;
    std::string tip;
    whileidle({[&] {
                   QAction* autoscale = action("AUTO2");
                   ASSERT_NE(autoscale, nullptr);
                   plain = autoscale->icon().isNull();
                   tip = autoscale->toolTip().toStdString();
                   autoscale->trigger();
               },
               [] {}});
    EXPECT_TRUE(plain);
    EXPECT_EQ(tip, "View Autoscale");
    EXPECT_EQ(core.lastdisplaychoice, 6);
    EXPECT_NE(action("BOX"), nullptr);
}

// The close box with the command-line drawing unchanged: the program ends as the Files menu's
// exit ends it, status 0, without saving the drawing.
TEST_F(KorvaneWindow, CloseBoxWithAnUnchangedDrawingEndsTheProgram) {
    start(path("FLANGE.CAM"));
    ASSERT_EQ(cad.programend, 0);
    const std::string before = readall(path("FLANGE.CAM"));
    const auto written = fs::last_write_time(path("FLANGE.CAM"));
    fs::remove(path("KORVANE.TMP"));
    whileidle({});
    // What the program's entry does when its window loop returns.
    if (!cad.programend) {
        ui().cancelclose();
        cad.mainmenu.queryclose();
    }
    EXPECT_EQ(cad.programend, 1);
    EXPECT_EQ(cad.exitstatus, 0);
    EXPECT_EQ(ui().clipboardtext(), "GENERAL RESUME");
    EXPECT_TRUE(fs::exists(path("KORVANE.TMP")));
    EXPECT_EQ(readall(path("FLANGE.CAM")), before);
    EXPECT_EQ(fs::last_write_time(path("FLANGE.CAM")), written);
}

// A program folder used before: korvane.lst names drawings that exist. The Files menu shows them
// between two separators and still ends with Exit, which ends the program; a recent entry loads
// its drawing.
TEST_F(KorvaneWindow, RecentDrawingsKeepExitAtTheEndOfTheFilesMenu) {
    fs::copy_file(path("FLANGE.CAM"), path("OTHER.CAM"));
    std::ofstream(path("korvane.lst")) << path("OTHER.CAM") << "\r\n" << path("FLANGE.CAM") << "\r\n";
    start(path("FLANGE.CAM"));
    ASSERT_EQ(cad.programend, 0);
    auto files = [] { return mainwindow()->menuBar()->actions().front()->menu(); };
    std::vector<std::string> shown;
    for (QAction* a : files()->actions())
        if (a->isVisible()) shown.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    ASSERT_GE(shown.size(), 5u);
    const std::vector<std::string> tail(shown.end() - 5, shown.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"-", path("FLANGE.CAM"), path("OTHER.CAM"), "-", "E&xit"}));
    EXPECT_EQ(shown[shown.size() - 6], "Explorer");
    whenready({{[] { return true; },
                [&] {
                    for (QAction* a : files()->actions())
                        if (a->text().toStdString() == path("OTHER.CAM")) a->trigger();
                }},
               {[] { return core.DWG1.filename.find("OTHER.CAM") != std::string::npos; }, [] {}},
               {[] { return true; },
                [&] {
                    QAction* last = files()->actions().back();
                    EXPECT_EQ(last->text().toStdString(), "E&xit");
                    last->trigger();
                }},
               {[] { return cad.programend != 0; }, [] {}}});
    EXPECT_NE(core.DWG1.filename.find("OTHER.CAM"), std::string::npos) << "the recent entry loaded its drawing";
    EXPECT_EQ(cad.programend, 1) << "Exit at the end of the menu ends the program";
}

// Just after start-up, before the window was ever idle, the toolbar shows the states the
// program set: no undo or redo to offer for a drawing just opened.
TEST_F(KorvaneWindow, UndoAndRedoShowOffAsTheProgramLeftThem) {
    start(path("FLANGE.CAM"));
    ASSERT_EQ(cad.programend, 0);
    for (const char* key : {"UNDO", "REDO", "AUTO2"}) {
        SCOPED_TRACE(key);
        ASSERT_NE(toolbarbutton(key), nullptr);
        ASSERT_NE(action(key), nullptr);
        EXPECT_EQ(action(key)->isEnabled(), toolbarbutton(key)->enabled);
    }
    EXPECT_FALSE(action("UNDO")->isEnabled());
    EXPECT_FALSE(action("REDO")->isEnabled());
    whileidle({});
}

// A popup of the program: the item its mask marks "N" is left out, the others keep their
// numbers; while it is up the menu bar shows the menus off, as the program switched them.
TEST_F(KorvaneWindow, APopupLeavesOutItsMaskedItemAndTheBarShowsTheMenusOff) {
    start(path("FLANGE.CAM"));
    ASSERT_EQ(cad.programend, 0);
    struct Seen {
        QString text;
        bool visible, enabled;
    };
    std::vector<Seen> items;
    std::vector<bool> barduring;
    std::vector<bool> barafter;
    int16_t chosen = -1;
    whileidle({[&] {
                   // Looks at the popup once it is up, then clicks Gamma.
                   auto* poll = new QTimer;
                   QObject::connect(poll, &QTimer::timeout, [&, poll] {
                       auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                       if (!popup || !popup->isVisible()) return;
                       poll->stop();
                       poll->deleteLater();
                       for (QAction* a : popup->actions())
                           if (!a->isSeparator()) items.push_back({a->text(), a->isVisible(), a->isEnabled()});
                       for (QAction* top : mainwindow()->menuBar()->actions())
                           if (top->isVisible()) barduring.push_back(top->isEnabled());
                       for (QAction* a : popup->actions())
                           if (a->text() == "Gamma") QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(a).center());
                   });
                   poll->start(20);
                   core.qntext = "Pick%Alpha/Beta/Gamma/Delta/";
                   uis.menumask = "YNYY";
                   uis.defaultanswer = 0;
                   qn(9);
                   chosen = uis.choicereg;
               },
               [&] {
                   for (QAction* top : mainwindow()->menuBar()->actions())
                       if (top->isVisible()) barafter.push_back(top->isEnabled());
               }},
              1500);
    ASSERT_EQ(items.size(), 4u);
    const Seen expected[] = {{"Alpha", true, true}, {"Beta", false, false}, {"Gamma", true, true}, {"Delta", true, true}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].text, expected[i].text);
        EXPECT_EQ(items[i].visible, expected[i].visible) << items[i].text.toStdString();
        EXPECT_EQ(items[i].enabled, expected[i].enabled) << items[i].text.toStdString();
    }
    EXPECT_EQ(chosen, 3);
    ASSERT_FALSE(barduring.empty());
    EXPECT_EQ(std::count(barduring.begin(), barduring.end(), true), 0) << "a menu shows on while the popup is up";
    EXPECT_EQ(std::count(barafter.begin(), barafter.end(), false), 0) << "a menu shows off after the popup";
}

// The kerf indicator lies on the toolbar, clear of its buttons, with the CUT picture and the
// kerf width, in red and underlined; without a kerf it is gone.
TEST_F(KorvaneWindow, KerfIndicatorShowsOnTheToolbar) {
    start(path("FLANGE.CAM"));
    ASSERT_EQ(cad.programend, 0);
    QFrame* box = nullptr;
    QString text, tip;
    bool pictured = false, underlined = false, clear = true, inside = false;
    QColor back, textcolour;
    std::vector<std::string> cut{"not looked at"};
    QImage bar;
    bool hidden = false;
    whileidle({[] {
                   pth.adjustgeometry = 1;
                   pth.kerfwidth = 1.5f;
                   settings.ncfactor = 1;
                   cfg.lengthlabel = " mm";
                   nc.currentprocess = 2;
                   core.DWG1.thickness = 10;
                   showkerf();
               },
               [&] {
                   QToolBar* toolbar = mainwindow()->findChild<QToolBar*>();
                   ASSERT_NE(toolbar, nullptr);
                   box = toolbar->findChild<QFrame*>("piccommon");
                   ASSERT_NE(box, nullptr);
                   ASSERT_TRUE(box->isVisible());
                   auto* kerf = box->findChild<QLabel*>("txtText1");
                   ASSERT_NE(kerf, nullptr);
                   text = kerf->text();
                   underlined = kerf->font().underline();
                   tip = box->toolTip();
                   auto* picture = box->findChild<QLabel*>("piccommon.picture");
                   pictured = picture && !picture->pixmap().isNull();
                   back = box->palette().color(QPalette::Window);
                   textcolour = kerf->palette().color(QPalette::WindowText);
                   cut = clippedtexts(box);
                   inside = toolbar->rect().contains(box->geometry());
                   for (QAction* a : toolbar->actions()) {
                       QWidget* w = toolbar->widgetForAction(a);
                       if (w && w->isVisible() && w->geometry().intersects(box->geometry())) clear = false;
                   }
                   bar = toolbar->grab().toImage();
                   pth.kerfwidth = 0;
                   showkerf();
               },
               [&] { hidden = !box->isVisible(); }},
              // Set from outside a command, the bar shows it within a second (it follows
              // the clock's ticks alone that often).
              1200);
    EXPECT_EQ(text.toStdString(), " 3 mm");
    EXPECT_EQ(tip.toStdString(), "Kerf will be applied on output");
    EXPECT_TRUE(pictured);
    EXPECT_TRUE(underlined);
    EXPECT_EQ(back, QColor(Qt::red));
    // Its width in white, as reads on the red, and whole.
    EXPECT_EQ(textcolour, QColor(Qt::white));
    EXPECT_TRUE(cut.empty()) << cut.front();
    EXPECT_TRUE(inside);
    EXPECT_TRUE(clear) << "the indicator covers a button";
    EXPECT_TRUE(hidden);
    ASSERT_FALSE(bar.isNull());
    expectpicture(bar, "korvane_toolbar_kerf.png");
}

// A run of separators on the toolbar is drawn as one gap between its neighbours.
TEST_F(KorvaneWindow, ARunOfToolbarSeparatorsIsOneGap) {
    start(path("FLANGE.CAM"));
    ASSERT_EQ(cad.programend, 0);
    struct Between {
        const char* left;
        const char* right;
        int gaps = -1;
    };
    Between runs[] = {{"REDO", "NCOUT"}, {"NCOUT", "RAPID1"}, {"RAPID1", "EMAIL"}, {"SAVE", "PLOT"}};
    whileidle({[&] {
        QToolBar* toolbar = mainwindow()->findChild<QToolBar*>();
        ASSERT_NE(toolbar, nullptr);
        for (Between& b : runs) {
            const int from = toolbar->widgetForAction(action(b.left))->geometry().right();
            const int to = toolbar->widgetForAction(action(b.right))->geometry().left();
            b.gaps = 0;
            for (QAction* a : toolbar->actions()) {
                QWidget* w = a->isSeparator() ? toolbar->widgetForAction(a) : nullptr;
                if (w && w->isVisible() && w->geometry().left() > from && w->geometry().right() < to) ++b.gaps;
            }
        }
    }});
    for (const Between& b : runs) EXPECT_EQ(b.gaps, 1) << b.left << " to " << b.right;
}

// The block chooser of a drawing with three blocks as the user sees it with the second line
// chosen, as reviewed; Select then hands block 2 over.
TEST(DesktopBlockChooser, ThreeBlocksAsReviewedAndTheChosenLine) {
    core.cadmode = 1;
    core.DWG1.blocks.create(20);
    const char* names[] = {"FLANGE", "GUSSET", "BASE PLATE"};
    for (int k = 1; k <= 3; ++k) core.DWG1.blocks[k].blockname = names[k - 1];
    core.DWG1.blockcount = 3;
    uis.blockfrm = blockfrmform();
    uis.choicereg = 9;
    bool seen = false;
    whileshown([&](QWidget& dialog) {
        seen = true;
        auto* list = dynamic_cast<QListWidget*>(widget(dialog, "List1"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 3);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, 2000));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        expectwholetexts(dialog, "the block list");
        expectpicture(dialog.grab().toImage(), "form_blockfrm.png");
        QTest::mouseClick(widget(dialog, "Enterbtn"), Qt::LeftButton);
    });
    EXPECT_TRUE(ui().showmodal(uis.blockfrm));
    EXPECT_TRUE(seen);
    EXPECT_EQ(uis.choicereg, 2);
    EXPECT_EQ(core.cancelflag, 0);
}

// The list takes the focus when the chooser opens; that alone chooses no line, so Select
// straight away hands over no block.
TEST(DesktopBlockChooser, SelectWithNoLineChosenGivesNoBlock) {
    core.cadmode = 1;
    core.DWG1.blocks.create(20);
    const char* names[] = {"FLANGE", "GUSSET"};
    for (int k = 1; k <= 2; ++k) core.DWG1.blocks[k].blockname = names[k - 1];
    core.DWG1.blockcount = 2;
    uis.blockfrm = blockfrmform();
    uis.choicereg = 9;
    whileshown([&](QWidget& dialog) {
        auto* list = dynamic_cast<QListWidget*>(widget(dialog, "List1"));
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, 2000));
        list->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_TRUE(list->hasFocus());
        EXPECT_EQ(list->currentRow(), -1);
        EXPECT_TRUE(list->selectedItems().isEmpty());
        QTest::mouseClick(widget(dialog, "Enterbtn"), Qt::LeftButton);
    });
    EXPECT_TRUE(ui().showmodal(uis.blockfrm));
    EXPECT_EQ(uis.choicereg, 0);
}

// Cancel after a line was clicked: the chooser is cancelled and hands over no block.
TEST(DesktopBlockChooser, CancelAfterClickingALineCancels) {
    core.cadmode = 1;
    core.DWG1.blocks.create(20);
    const char* names[] = {"FLANGE", "GUSSET"};
    for (int k = 1; k <= 2; ++k) core.DWG1.blocks[k].blockname = names[k - 1];
    core.DWG1.blockcount = 2;
    uis.blockfrm = blockfrmform();
    uis.choicereg = 9;
    whileshown([&](QWidget& dialog) {
        auto* list = dynamic_cast<QListWidget*>(widget(dialog, "List1"));
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, 2000));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        EXPECT_EQ(uis.blockfrm.List1.listindex, 1);
        QTest::mouseClick(widget(dialog, "Cancelbtn"), Qt::LeftButton);
    });
    EXPECT_FALSE(ui().showmodal(uis.blockfrm));
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(uis.choicereg, 9);
}


// The bracket made a block (Window, All, base at the origin) and laid out by Rect. Array "X then
// Y" with the movement (100, 80) and the counts 3 and 2: six brackets, as the reviewed picture
// shows them.
TEST_F(KorvaneWindow, RectangularArrayOfTheBracketGivesSixBrackets) {
    fs::copy_file(std::string(CNC_DEMO_FOLDER) + "LBRACKET.CAM", dir / "LBRACKET.CAM");
    start(path("LBRACKET.CAM"));
    ASSERT_EQ(cad.programend, 0);
    const int16_t before = core.DWG1.NLS;
    ASSERT_GT(before, 0);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 1; i <= before; ++i) {
        const entityrecord& e = core.DWG1.entities[i];
        for (const float x : {e.x1, e.x2}) x0 = std::min(x0, x), x1 = std::max(x1, x);
        for (const float y : {e.y1, e.y2}) y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    const QString define = QString::fromStdString(cad.mainmenu.items(7)[1].caption);
    const QString rectarray = QString::fromStdString(cad.mainmenu.items(7)[10].caption);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto settled = [clock](std::function<bool()> also) {
        return [clock, also] { return clock->elapsed() > 400 && also(); };
    };
    auto then = [clock](std::function<void()> step) {
        return [clock, step] {
            clock->restart();
            step();
        };
    };
    auto waiting = [] { return core.pointwait == 1; };
    auto popup = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; };
    auto modal = [] { return QApplication::activeModalWidget() != nullptr; };
    auto choose = [](const char* text) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions())
            if (a->text().remove('&') == text) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    };
    auto enter = [] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        QWidget* text = widget(*dialog, "Text1");
        QTest::keyClick(text ? text : dialog, Qt::Key_Return);
    };
    auto counts = [] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        auto* x = static_cast<QLineEdit*>(widget(*dialog, "Text1"));
        auto* y = static_cast<QLineEdit*>(widget(*dialog, "Text2"));
        if (!x || !y) return;
        // Typed over each box's offer as the user types, then the Enter button.
        for (const auto& [box, count] : {std::pair{x, "3"}, std::pair{y, "2"}}) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, count);
        }
        if (QWidget* button = widget(*dialog, "Command1")) QTest::mouseClick(button, Qt::LeftButton);
    };
    auto closepopup = [] {
        if (QWidget* open = QApplication::activePopupWidget()) open->close();
    };
    auto popuporidle = [] { return QApplication::activePopupWidget() != nullptr || idle(); };
    auto always = [] { return true; };
    QImage shown;
    whenready({{nullptr, then([&] {
                    // The view round the six places the array fills.
                    core.viewwindow[0] = x0 - 20;
                    core.viewwindow[1] = y0 - 20;
                    core.viewwindow[2] = x1 + 220;
                    core.viewwindow[3] = y1 + 100;
                    setplotwindow();
                    drawingcanvas().clear();
                    plotfile();
                    drawingcanvas().refresh();
                    core.pointmode = 1;
                    action(define)->trigger();
                })},
               {settled(popup), then([&] { choose("Window"); })},
               {settled(popup), then([&] { choose("All"); })},
               // The box's corners: its wait is the box drag's own.
               {settled(always), then([&] { clickdrawing(x0 - 5, y0 - 5); })},
               {settled(always), then([&] { clickdrawing(x1 + 5, y1 + 5); })},
               {settled(modal), then(enter)},
               {settled(waiting), then([] { clickdrawing(0, 0); })},
               {settled(popuporidle), then(closepopup)},
               {settled(idle), then([&] { action(rectarray)->trigger(); })},
               {settled(popup), then([&] { choose("X then Y"); })},
               {settled(waiting), then([] { clickdrawing(100, 80); })},
               {settled(modal), then(counts)},
               {settled(modal), then(enter)},
               {settled([&] { return idle() && core.DWG1.NLS >= 6 * before; }), [&] { shown = mainwindow()->grab().toImage(); }}});
    ASSERT_EQ(core.DWG1.blockcount, 1);
    EXPECT_EQ(core.DWG1.NLS, 6 * before);
    // The last copy lies two steps right and one up of the bracket.
    const entityrecord& first = core.DWG1.entities[1];
    const entityrecord& last = core.DWG1.entities[5 * before + 1];
    // The movement was clicked: within a pixel of the drawing.
    EXPECT_NEAR(last.x1 - first.x1, 200, 1.5);
    EXPECT_NEAR(last.y1 - first.y1, 80, 1.5);
    ASSERT_FALSE(shown.isNull());
    expectpicture(shown, "korvane_blockarray.png");
}

}  // namespace
}  // namespace cnc::desktoptest
