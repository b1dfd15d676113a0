// Every menu item of the nesting and the plotting program, chosen once in its window on a
// fresh program folder, every dialog answered Escape as a user backing out would: an item must
// show something (a dialog, a popup, a window, a message) or change something (a file of the
// folder, the drawing, the menus), and give the window back. Exit comes last and ends the program.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktopfixture.h"
#include "nesting/shell/neststartup.h"
#include "plot/plotshell.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/shell/shellstate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "tests/support/neststates.h"

namespace cnc::desktoptest {
namespace {

namespace fs = std::filesystem;

QMainWindow* programwindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = dynamic_cast<QMainWindow*>(w); m && m->isVisible()) return m;
    return nullptr;
}

// What a user can see or find afterwards, but for the clock: the folder's files, the drawing,
// the window's texts and menus, the windows up.
std::string lookaround(const fs::path& dir) {
    std::string s;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::error_code ignored;
        s += e.path().filename().string() + ":" + std::to_string(fs::file_size(e.path(), ignored)) + ":" +
             std::to_string(fs::last_write_time(e.path(), ignored).time_since_epoch().count()) + ";";
    }
    const PixelBuffer& b = desktopcanvas().buffer();
    std::size_t h = 0;
    for (uint32_t p : b.pixels) h = h * 1000003u + p;
    s += "|drawing " + std::to_string(h);
    static const QRegularExpression clock("^\\s*\\d{1,2}:\\d{2}(:\\d{2})?\\s*(AM|PM)?\\s*$");
    if (QMainWindow* main = programwindow()) {
        s += "|" + main->windowTitle().toStdString();
        for (QLabel* l : main->findChildren<QLabel*>())
            if (l->isVisible() && !clock.match(l->text()).hasMatch()) s += "|" + l->text().toStdString();
        for (QAction* top : main->menuBar()->actions()) {
            s += "|" + top->text().toStdString() + (top->isEnabled() ? "+" : "-");
            if (QMenu* m = top->menu())
                for (QAction* a : m->actions()) s += "," + a->text().toStdString() + (a->isEnabled() ? "+" : "-") + (a->isChecked() ? "v" : "");
        }
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != programwindow()) s += "|window " + w->windowTitle().toStdString();
    return s;
}

struct Step {
    std::string item;
    bool shown = false;    // a dialog, popup or window came up
    bool changed = false;  // files, drawing, texts or menus differ
    bool stuck = false;    // dialogs kept coming, or the window never came back
    bool redrawn = false;  // the drawing was drawn again, whatever it shows
    bool quiet = false;    // left silent on purpose when there is nothing to show
};

// How a walk paces itself, in ticks of `tick` milliseconds after the last thing shown: when it
// looks for changes and leaves a wait in the drawing window, when it takes the next item.
// `idle` says the program waits for its next command again; an item is done only then, and
// one that keeps it busy past `stuck` ticks does not give the window back.
struct Pace {
    int tick = 50, look = 20, again = 30, done = 40, stuck = 1200;
    // The nesting program's Escape only pauses it: its user leaves a point wait with the right
    // button and a wait for a key with Enter.
    bool rightbutton = false;
    std::function<bool()> idle = [] { return true; };
    // Items walked after all others, before the last: those that empty the nest or change its
    // plates, so that the items after them in the bar still have the placed parts to work on.
    std::vector<std::string> late;
    // Items whose whole command is to draw the view again as it stands: a fresh drawing of the
    // same picture is all they show.
    std::vector<std::string> redraws;
    // Items that return without a word when the nest gives them nothing to show, as their
    // command is made to; each named with the reason.
    std::vector<std::string> quiet;
};

// Walks the bar of the program `run` starts; `skip` names items left out (the language
// items restart the program), `last` the item chosen at the end (Exit).
class MenuWalk {
public:
    MenuWalk(fs::path dir, std::vector<std::string> skip, std::string last, Pace pace = {})
        : dir_(std::move(dir)), skip_(std::move(skip)), last_(std::move(last)), pace_(std::move(pace)) {}
    std::vector<Step> steps;
    bool started = false, exitchosen = false;
    // The window's texts once it was made smaller after the start, before any item.
    std::string startlabels;

    void start() {
        timer_ = new QTimer;
        QObject::connect(timer_, &QTimer::timeout, [this] { tick(); });
        timer_->start(pace_.tick);
    }
    void stop() {
        timer_->stop();
        timer_->deleteLater();
        // The window outlives the program: the next test finds it as it was.
        if (window_) window_->resize(size_);
    }

private:
    // Backs out of whatever is up; true when something was. `leaving`: a question of the way
    // out is answered Yes, as a user who chose Exit does.
    static bool backout(bool leaving = false) {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            return true;
        }
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                QAbstractButton* out = leaving ? box->button(QMessageBox::Yes) : nullptr;
                if (!out) out = box->button(QMessageBox::Cancel);
                if (!out) out = box->button(QMessageBox::No);
                if (out) out->click();
                else box->reject();
            } else if (auto* d = qobject_cast<QDialog*>(modal)) {
                d->reject();
            } else {
                modal->close();
            }
            return true;
        }
        return false;
    }
    static bool otherwindows() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != programwindow() && qobject_cast<QDialog*>(w)) return true;
        return false;
    }
    static void closeothers() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && w != programwindow()) d->reject();
    }
    void escapedrawing() {
        QMainWindow* main = programwindow();
        if (!main || !main->centralWidget()) return;
        QWidget* drawing = main->centralWidget();
        QTest::keyClick(drawing, Qt::Key_Escape);
        if (!pace_.rightbutton) return;
        if (gfx.inputwait != 0) QTest::keyClick(drawing, Qt::Key_Return);
        else QTest::mouseClick(drawing, Qt::RightButton, {}, QPoint(drawing->width() / 2, drawing->height() / 2));
    }
    void tick() {
        ++ticks_;
        QMainWindow* main = programwindow();
        if (!started) {
            // Start-up questions are answered as leaving them: Escape.
            if (backout()) {
                quiet_ = 0;
                return;
            }
            if (!main || main->menuBar()->actions().isEmpty() || ++quiet_ < 30) return;
            // A user sizes the window first: the program redraws what it shows, asking nothing.
            if (!resized_) {
                resized_ = true;
                window_ = main;
                size_ = main->size();
                main->resize(main->width() * 3 / 4, main->height() * 3 / 4);
                quiet_ = 0;
                return;
            }
            for (QLabel* l : main->findChildren<QLabel*>())
                if (l->isVisible()) startlabels += l->text().toStdString() + "|";
            started = true;
            std::vector<std::pair<int, int>> deferred;
            for (int t = 0; t < main->menuBar()->actions().size(); ++t) {
                QMenu* m = main->menuBar()->actions()[t]->menu();
                // Only what a user sees on the bar: the popup menu's items are not there.
                if (!m || !main->menuBar()->actions()[t]->isVisible()) continue;
                for (int i = 0; i < m->actions().size(); ++i) {
                    QAction* a = m->actions()[i];
                    std::string text = a->text().toStdString();
                    std::erase(text, '&');
                    if (a->isSeparator() || text.empty() || !a->isVisible()) continue;
                    if (std::find(skip_.begin(), skip_.end(), main->menuBar()->actions()[t]->text().toStdString()) != skip_.end()) continue;
                    if (text == last_) {
                        exit_ = {t, i};
                        continue;
                    }
                    if (std::find(pace_.late.begin(), pace_.late.end(), text) != pace_.late.end()) {
                        deferred.push_back({t, i});
                        continue;
                    }
                    todo_.push_back({t, i});
                }
            }
            todo_.insert(todo_.end(), deferred.begin(), deferred.end());
            next();
            return;
        }
        if (exitchosen) {
            backout(true);
            return;
        }
        Step& s = steps.back();
        if (backout()) {
            s.shown = true;
            if (++answers_ > 40) s.stuck = true;
            since_ = ticks_;
            return;
        }
        if (otherwindows()) {
            s.shown = true;
            closeothers();
            since_ = ticks_;
            return;
        }
        const int waited = ticks_ - since_;
        if (waited == pace_.look) {
            s.changed = s.changed || lookaround(dir_) != before_;
            busyatlook_ = !pace_.idle();
            // A wait for a point or a key in the drawing window is left as a user would.
            escapedrawing();
        }
        if (waited == pace_.again) escapedrawing();
        if (waited >= pace_.done) {
            const bool late = ticks_ - began_ > pace_.stuck;
            if (!pace_.idle() && !late) {
                // Still busy with the item: a wait left by nothing above is left again.
                if ((waited - pace_.done) % pace_.look == pace_.look - 1) escapedrawing();
                return;
            }
            if (late) s.stuck = true;
            std::string text = s.item.substr(s.item.find(" > ") + 3);
            std::erase(text, '&');
            if (std::find(pace_.redraws.begin(), pace_.redraws.end(), text) != pace_.redraws.end())
                s.redrawn = desktopcanvas().drawcount() != drawsbefore_;
            s.quiet = std::find(pace_.quiet.begin(), pace_.quiet.end(), text) != pace_.quiet.end();
            // A command still running when the walk first looked is looked at again at its end.
            if (busyatlook_) s.changed = s.changed || lookaround(dir_) != before_;
            next();
        }
    }
    void next() {
        QMainWindow* main = programwindow();
        if (!main) return;
        std::pair<int, int> at;
        if (todo_.empty()) {
            if (exit_.first < 0) return;
            at = exit_;
            exitchosen = true;
        } else {
            at = todo_.front();
            todo_.erase(todo_.begin());
        }
        QMenu* m = main->menuBar()->actions()[at.first]->menu();
        QAction* a = m && at.second < m->actions().size() ? m->actions()[at.second] : nullptr;
        Step s;
        // The program's end is what the last item shows: the caller looks for it.
        s.shown = exitchosen;
        s.item = main->menuBar()->actions()[at.first]->text().toStdString() + " > " + (a ? a->text().toStdString() : std::string("?"));
        before_ = lookaround(dir_);
        drawsbefore_ = desktopcanvas().drawcount();
        steps.push_back(s);
        answers_ = 0;
        since_ = began_ = ticks_;
        if (!a) return;
        // A disabled item is as its Part leaves it; nothing to choose.
        if (!a->isEnabled()) {
            steps.back().shown = true;
            return;
        }
        a->trigger();
    }

    fs::path dir_;
    std::vector<std::string> skip_;
    std::string last_;
    Pace pace_;
    QTimer* timer_ = nullptr;
    std::vector<std::pair<int, int>> todo_;
    std::pair<int, int> exit_{-1, -1};
    std::string before_;
    unsigned long drawsbefore_ = 0;
    bool resized_ = false, busyatlook_ = false;
    QPointer<QMainWindow> window_;
    QSize size_;
    int ticks_ = 0, quiet_ = 0, since_ = 0, began_ = 0, answers_ = 0;
};

fs::path freshfolder(const char* prefix) {
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "_XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return {};
    const fs::path dir = pattern;
    for (const auto& e : fs::directory_iterator(CNC_DEMO_FOLDER)) fs::copy_file(e.path(), dir / e.path().filename());
    return dir;
}

void expectwalked(const std::vector<Step>& steps, std::size_t atleast) {
    EXPECT_GE(steps.size(), atleast);
    for (const Step& s : steps) {
        if (std::getenv("CNC_WALK_LIST"))
            std::fprintf(stderr, "walked %s: %s%s%s%s%s\n", s.item.c_str(), s.shown ? "shown " : "", s.changed ? "changed " : "", s.redrawn ? "redrawn " : "",
                         s.quiet ? "quiet " : "", s.stuck ? "STUCK" : "");
        EXPECT_TRUE(s.shown || s.changed || s.redrawn || s.quiet) << s.item << " shows nothing and changes nothing";
        EXPECT_FALSE(s.stuck) << s.item << " does not give the window back";
    }
}

// CNC_WALK_LIST=1 lists what each item gave.
TEST(MenuWalk, EveryItemOfTheNestingProgramShowsOrChangesSomething) {
    const fs::path dir = freshfolder("menuwalk_lumetra");
    ASSERT_FALSE(dir.empty());
    core.homedir = dir.string() + "/";
    // The demo cut list handed over: the program opens and nests it as it starts, so that the
    // items that work on placed parts have parts to work on.
    std::ofstream(dir / "CHAIN", std::ios::binary) << "3,\"" << (dir / "NESTDEMO.LST").string() << "\"\r\n";
    Pace pace;
    pace.tick = 20, pace.look = 6, pace.again = 9, pace.done = 12, pace.stuck = 1500;
    pace.rightbutton = true;
    pace.idle = [] { return nest.mainidle == 1; };
    pace.late = {"New", "Clear Cut Parts", "Plate Data"};
    pace.redraws = {"Repeat"};
    // The multi-torch groups: the demo nest holds no column of like parts at one spacing, and
    // without a group the command returns at once, silently.
    pace.quiet = {"Show Variable Torch"};
    MenuWalk walk(dir, {"Language"}, "Exit", pace);
    walk.start();
    QTimer::singleShot(240000, [] {
        if (QMainWindow* main = programwindow()) main->close();
    });
    nestprogramentry();
    walk.stop();
    ui().cancelclose();
    EXPECT_TRUE(walk.exitchosen);
    EXPECT_TRUE(fs::exists(dir / "LUMETRA.TMP"));
    expectwalked(walk.steps, 80);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

TEST(MenuWalk, EveryItemOfThePlottingProgramShowsOrChangesSomething) {
    const fs::path dir = freshfolder("menuwalk_sarvik");
    ASSERT_FALSE(dir.empty());
    fs::copy_file(std::string(CNC_DEMO_FOLDER) + "../tests/cad/data/expected/FLANGE.NC", dir / "FLANGE.NC");
    core.homedir = dir.string() + "/";
    core.workdir = core.homedir;
    MenuWalk walk(dir, {"Language"}, "Exit");
    walk.start();
    QTimer::singleShot(240000, [] {
        if (QMainWindow* main = programwindow()) main->close();
    });
    plotmain();
    for (int round = 0; round < 3 && nest.quitrequest == 0 && programwindow(); ++round) {
        rundesktop();
        if (nest.quitrequest != 0) break;
        ui().cancelclose();
        nestshell.mainmenu.queryunload(0);
    }
    walk.stop();
    ui().cancelclose();
    EXPECT_TRUE(walk.exitchosen);
    EXPECT_TRUE(fs::exists(dir / "SARVIK.TMP"));
    EXPECT_NE(walk.startlabels.find("Verification Utility"), std::string::npos) << walk.startlabels;
    EXPECT_EQ(walk.startlabels.find("not found"), std::string::npos) << walk.startlabels;
    expectwalked(walk.steps, 20);
    freshneststates();
    core.plotmode = 0;
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace
}  // namespace cnc::desktoptest
