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
#include "platform/desktop/textfit.h"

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

// Every text the window shows fits its control: none is cut short, whatever the font.
inline void expectwholetexts(const QWidget& window, const std::string& what) {
    std::string cut;
    for (const std::string& s : clippedtexts(&window)) cut += "\n  " + s;
    EXPECT_TRUE(cut.empty()) << what << ": texts cut short:" << cut;
}

// The widget the renderer made for a control, by the control's name.
inline QWidget* widget(QWidget& dialog, const std::string& name) { return dialog.findChild<QWidget*>(QString::fromStdString(name)); }

// How a shown picture differs from its reviewed one.
struct PictureDifference {
    long differing = 0;  // pixels of another colour, text included
    long allowed = 0;    // of those, what a font build may change
    // Pixels of a drawn line (a coloured pixel, never the grey and black of texts and frames)
    // that the other picture has nowhere within a pixel of the same place: a contour that is
    // missing, added or moved.
    long missinglines = 0, extralines = 0;
    QImage difference;   // white where the pixels differ
    bool same() const { return differing <= allowed && missinglines + extralines <= 24; }
};

inline bool pictureclose(QRgb a, QRgb e) {
    return std::max({std::abs(qRed(a) - qRed(e)), std::abs(qGreen(a) - qGreen(e)), std::abs(qBlue(a) - qBlue(e))}) <= 48;
}
// A line of the drawing, a button's picture or a highlight: a colour, not a grey.
inline bool picturecoloured(QRgb c) { return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}) > 96; }

// Coloured pixels of `from` that `in` has nowhere within one pixel.
inline long picturelinesmissing(const QImage& from, const QImage& in) {
    long n = 0;
    for (int y = 0; y < from.height(); ++y)
        for (int x = 0; x < from.width(); ++x) {
            const QRgb c = from.pixel(x, y);
            if (!picturecoloured(c)) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int px = x + dx, py = y + dy;
                    near = px >= 0 && py >= 0 && px < in.width() && py < in.height() && pictureclose(in.pixel(px, py), c);
                }
            n += !near;
        }
    return n;
}

inline PictureDifference comparepictures(const QImage& shown, const QImage& reviewed) {
    const QImage actual = shown.convertToFormat(QImage::Format_RGB32), expected = reviewed.convertToFormat(QImage::Format_RGB32);
    PictureDifference d;
    d.difference = QImage(actual.size(), QImage::Format_RGB32);
    d.difference.fill(Qt::black);
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (!pictureclose(actual.pixel(x, y), expected.pixel(x, y))) {
                ++d.differing;
                d.difference.setPixel(x, y, qRgb(255, 255, 255));
            }
    d.allowed = static_cast<long>(actual.width()) * actual.height() / 500;  // 0.2 %
    d.missinglines = picturelinesmissing(expected, actual);
    d.extralines = picturelinesmissing(actual, expected);
    return d;
}

// A whole window against its reviewed picture: text may be drawn a little differently from
// one font build to the next, so a few pixels may differ; a line of the drawing may not, not
// even one contour of many. CNC_WRITE_PNG=1 writes the picture for review instead. A failure
// leaves the actual picture and the difference beside each other in the temporary folder.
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
    ASSERT_EQ(actual.size(), expected.size()) << name;
    const PictureDifference d = comparepictures(actual, expected);
    if (!d.same()) {
        const std::filesystem::path out = std::filesystem::temp_directory_path();
        actual.save(QString::fromStdString((out / ("actual_" + name)).string()), "PNG");
        d.difference.save(QString::fromStdString((out / ("difference_" + name)).string()), "PNG");
        ADD_FAILURE() << name << ": " << d.differing << " pixels differ (at most " << d.allowed << "), " << d.missinglines
                      << " pixels of lines missing and " << d.extralines << " added; actual and difference in " << out;
    }
}

}  // namespace cnc::desktoptest
