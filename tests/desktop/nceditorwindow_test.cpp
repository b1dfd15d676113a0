// The NC editor in its own window on the desktop: the program text on the window's surface,
// keys and clicks on that surface moving the cursor and editing, and Escape's Save writing
// the program that is read back as edited.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "desktopfixture.h"
#include "nctools/nceditor.h"
#include "nctools/ncprogram.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/nctoolsstate.h"
#include "core/corestate.h"

namespace cnc::desktoptest {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> splitlines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t p = 0; p < text.size();) {
        std::size_t e = text.find('\n', p);
        if (e == std::string::npos) e = text.size();
        std::string line = text.substr(p, e - p);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        p = e + 1;
    }
    return lines;
}

long whitepixels(QWidget* w) {
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    long white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) white += (image.pixel(x, y) & 0xF0F0F0u) == 0xF0F0F0u;
    return white;
}

TEST(EditorOnTheDesktop, ShowsTheProgramMovesTheCursorEditsAndSavesWhatItShows) {
    const std::vector<std::string> program = splitlines(readall(std::string(CNC_DESKTOP_DATA) + "/../../cad/data/expected/FLANGE.NC"));
    ASSERT_GT(program.size(), 10u);
    std::string pattern = (fs::temp_directory_path() / "nceditorwindow_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    std::string line;
    int32_t n = 0, m = 0;
    int16_t status = 0;
    storeline(4, line, n, m, status);
    for (const std::string& l : program) {
        line = l;
        n = 0;
        storeline(1, line, n, m, status);
    }
    nctools.progname = (dir / "EDITED.NC").string();
    nctools.chainmode = 0;

    eform& f = editorform();
    long shownwhite = -1;
    std::string afterdown, afterclick, afteredit;
    bool saveoffered = false;
    auto surface = [&]() -> QWidget* {
        QWidget* window = desktopformwindow(f);
        return window ? window->findChild<QWidget*>("textsurface") : nullptr;
    };
    QTimer::singleShot(800, [&] {
        QWidget* s = surface();
        if (!s) return;
        shownwhite = whitepixels(s);
        QTest::keyClick(s, Qt::Key_Down);
        QTest::keyClick(s, Qt::Key_Down);
    });
    QTimer::singleShot(1300, [&] {
        afterdown = f.Label4.caption;
        // A click on the fifth row, third column (the rows are 16 pixels high).
        if (QWidget* s = surface()) QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(27, 81));
    });
    QTimer::singleShot(1800, [&] {
        afterclick = f.Label4.caption;
        QWidget* s = surface();
        if (!s) return;
        QTest::keyClick(s, Qt::Key_Home);
        // The window system gives Delete its control character, which types nothing.
        QTest::sendKeyEvent(QTest::Click, s, Qt::Key_Delete, QString(QChar(127)), Qt::NoModifier);
        QTest::keyClicks(s, "x");
    });
    QTimer::singleShot(2300, [&] {
        afteredit = f.Label4.caption;
        if (QWidget* s = surface()) QTest::keyClick(s, Qt::Key_Escape);
    });
    // The exit dialogue's popup: Save.
    auto* answer = new QTimer;
    QObject::connect(answer, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : menu->actions())
                if (a->text().contains("Save")) {
                    saveoffered = true;
                    menu->setActiveAction(a);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            menu->close();
        }
    });
    answer->start(50);
    // Saved, nothing is changed any more: Escape leaves at once.
    // Owned by this test so that they die with its locals: a shot left pending would fire in the
    // next test of the process and reach this one's stack.
    QTimer leave;
    leave.setSingleShot(true);
    QObject::connect(&leave, &QTimer::timeout, [&] {
        if (QWidget* s = surface()) QTest::keyClick(s, Qt::Key_Escape);
    });
    leave.start(3300);
    bool forced = false;
    QTimer force;
    force.setSingleShot(true);
    QObject::connect(&force, &QTimer::timeout, [&] {
        forced = true;
        if (QWidget* s = surface()) QTest::keyClick(s, Qt::Key_Escape);
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    force.start(15000);
    nceditor();
    answer->stop();
    answer->deleteLater();

    EXPECT_GT(shownwhite, 2000) << "the program text on the editor's own surface";
    EXPECT_EQ(afterdown, " 3: 1");
    EXPECT_EQ(afterclick, " 5: 3");
    EXPECT_EQ(afteredit, " 1: 2") << "Home went to the first line; one character deleted, one typed";
    EXPECT_TRUE(saveoffered);
    EXPECT_FALSE(forced) << "the editor was left only by force";
    EXPECT_EQ(desktopformwindow(f), nullptr) << "the editor's window is gone";
    std::vector<std::string> expected = program;
    ASSERT_FALSE(expected[0].empty());
    expected[0] = "X" + expected[0].substr(1);
    std::vector<std::string> saved = splitlines(readall((dir / "EDITED.NC").string()));
    while (!saved.empty() && saved.back().empty()) saved.pop_back();
    while (!expected.empty() && expected.back().empty()) expected.pop_back();
    EXPECT_EQ(saved, expected);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace
}  // namespace cnc::desktoptest

