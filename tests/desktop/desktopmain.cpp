// One desktop per test process, started the way the programs start it: the user's comma
// locale in the environment, the toolkit's offscreen window system.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

#include "../commalocale.h"
#include "core/registers.h"
#include "desktopfixture.h"
#include "config/programstate.h"
#include "ui/corehooks.h"

#if defined(__SANITIZE_ADDRESS__)
// Blocks the system's font library keeps to the end, not a fault of the code under test.
extern "C" __attribute__((used)) const char* __lsan_default_options() { return "suppressions=" CNC_DESKTOP_DATA "/leaks.supp"; }
#endif

namespace cnc::desktoptest {

std::vector<std::string>& toolkitwarnings() {
    static std::vector<std::string> warnings;
    return warnings;
}

const std::string& startlocale() {
    static const std::string name = commalocale::name();
    return name;
}

namespace {

void collect(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    toolkitwarnings().push_back(text.toStdString());
    std::fprintf(stderr, "toolkit: %s\n", text.toLocal8Bit().constData());
}

class Reset : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        resetdesktop();
        resetprogramstate();
        toolkitwarnings().clear();
    }
};

}  // namespace
}  // namespace cnc::desktoptest

int main(int argc, char** argv) {
    cnc::connectcorehooks();
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    using namespace cnc::desktoptest;
    setenv("QT_QPA_PLATFORM", "offscreen:configfile=" CNC_DESKTOP_DATA "/screens.json", 0);
    if (!startlocale().empty()) setenv("LC_ALL", startlocale().c_str(), 1);
    qInstallMessageHandler(collect);
    static int qtargc = 1;
    static char name[] = "test_desktopforms";
    static char* qtargv[] = {name, nullptr};
    if (!cnc::installdesktop(qtargc, qtargv)) return 1;
    // A caret that blinks would make two pictures of one dialog differ.
    QApplication::setCursorFlashTime(0);
    testing::UnitTest::GetInstance()->listeners().Append(new Reset);
    return RUN_ALL_TESTS();
}
