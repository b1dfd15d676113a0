#pragma once
// The desktop edition started once per test process (offscreen, under a comma locale when the
// system has one); each test starts from the program's start state and a fresh window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop/desktop.h"

namespace cnc::desktoptest {

// Warnings the toolkit gave since the test began.
std::vector<std::string>& toolkitwarnings();
// The comma locale the process started under; empty when the system has none.
const std::string& startlocale();

// The whole content of a file (empty when it can't be read).
inline std::string readall(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs `f` with the modal dialog once it is shown; whatever `f` leaves open is closed after
// a few seconds, so a failing test cannot hang.
inline void whileshown(std::function<void(QWidget&)> f) {
    auto* poll = new QTimer;
    auto started = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, f, started] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            if (++*started > 500) poll->deleteLater();
            return;
        }
        poll->stop();
        poll->deleteLater();
        if (*started >= 0) {
            *started = -1;
            f(*dialog);
        }
        QTimer::singleShot(3000, [] {
            if (QWidget* left = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "the dialog was left open";
                left->close();
            }
        });
    });
    poll->start(10);
}

// The widget the renderer made for a control, by the control's name.
inline QWidget* widget(QWidget& dialog, const std::string& name) { return dialog.findChild<QWidget*>(QString::fromStdString(name)); }

// A whole window against its reviewed picture: text may be drawn a little differently from
// one font build to the next, so a few pixels may differ; nothing else may. CNC_WRITE_PNG=1
// writes the picture for review instead. A failure leaves the actual picture and the
// difference beside each other in the temporary folder.
inline void expectpicture(const QImage& shown, const std::string& name) {
    const QImage actual = shown.convertToFormat(QImage::Format_RGB32);
    const std::string reviewed = std::string(CNC_DESKTOP_DATA) + "/" + name;
    const char* write = std::getenv("CNC_WRITE_PNG");
    if (write && std::string(write) == "1") {
        ASSERT_TRUE(actual.save(QString::fromStdString(reviewed), "PNG"));
        return;
    }
    QImage expected(QString::fromStdString(reviewed));
    ASSERT_FALSE(expected.isNull()) << reviewed << " is missing";
    expected = expected.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(actual.size(), expected.size()) << name;
    QImage difference(actual.size(), QImage::Format_RGB32);
    difference.fill(Qt::black);
    long differing = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y), e = expected.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(e)), std::abs(qGreen(a) - qGreen(e)), std::abs(qBlue(a) - qBlue(e))});
            if (d > 48) {
                ++differing;
                difference.setPixel(x, y, qRgb(255, 255, 255));
            }
        }
    const long allowed = static_cast<long>(actual.width()) * actual.height() / 500;  // 0.2 %
    if (differing > allowed) {
        const std::filesystem::path out = std::filesystem::temp_directory_path();
        actual.save(QString::fromStdString((out / ("actual_" + name)).string()), "PNG");
        difference.save(QString::fromStdString((out / ("difference_" + name)).string()), "PNG");
        ADD_FAILURE() << name << ": " << differing << " pixels differ (at most " << allowed << "); actual and difference in " << out;
    }
}

}  // namespace cnc::desktoptest
