// The open dialog as the desktop shows it: a click on a file in its list previews the file in
// the dialog and the dialog stays answerable; the type box takes a typed pattern.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>

#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "desktopfixture.h"
#include "graphics/graphicsstate.h"
#include "platform/ui.h"
#include "ui/findfile.h"
#include "ui/uistate.h"

namespace cnc::desktoptest {
namespace {

namespace fs = std::filesystem;

// The demo drawings with one fixed date, so the dialog shows the same texts on every checkout.
class OpenPreview : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test its own folder: the tests of this file run side by side.
        std::string pattern = (fs::temp_directory_path() / "cncopenpreview_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // The chooser names its folder over the folder list: its end is the same in every run.
        folder = root / "the-demo-drawings-as-the-chooser-lists-them";
        fs::create_directories(folder);
        for (const char* name : {"FLANGE.CAM", "LBRACKET.CAM", "PLATEHOLES.CAM"}) {
            fs::copy_file(std::string(CNC_DEMO_FOLDER) + name, folder / name, fs::copy_options::overwrite_existing);
            struct utimbuf when {1700000000, 1700000000};
            ::utime((folder / name).c_str(), &when);
        }
        core.homedir = core.workdir = folder.string() + "/";
        core.entitycapacity = 2000;
        core.pathcapacity = 200;
        initcapacities();
        redimtables();
        uis.filemask = "*.CAM";
        uis.choosermode = 0;
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root, folder;
};

// Clicks the line of the list that shows `name`; false when none does.
bool clickline(QListWidget& list, const std::string& name) {
    const QList<QListWidgetItem*> found = list.findItems(QString::fromStdString(name), Qt::MatchExactly);
    if (found.isEmpty()) return false;
    const QRect at = list.visualItemRect(found.front());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at.center());
    return true;
}

// A click previews the part in the dialog's picture box; the dialog then takes its Cancel, and
// the drawing in memory is what it was.
TEST_F(OpenPreview, AClickPreviewsThePartAndTheDialogAnswers) {
    core.cadmode = 1;
    drawingrecord& d = core.DWG1;
    d.NLS = 2;
    d.entities[1].kind = 1;
    d.entities[1].x2 = 10;
    d.entities[2].kind = 1;
    d.entities[2].y2 = 7;
    d.partname = "JOB";
    toolkitwarnings().clear();
    bool seen = false, answered = false;
    whileshown([&](QWidget& dialog) {
        // A failed check still closes the dialog, so the test ends.
        [&] {
            seen = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, 2000));
            auto* list = dialog.findChild<QListWidget*>("filelist");
            ASSERT_NE(list, nullptr);
            ASSERT_TRUE(clickline(*list, "FLANGE.CAM"));
            // The click ran in full: the preview is drawn and the dialog is ready for the next one.
            EXPECT_EQ(uis.previewbusy, 0);
            EXPECT_GT(core.previewdwg.NLS, 0) << "the preview read the part";
            QTest::qWait(50);
            expectwholetexts(dialog, "the chooser with its preview");
            expectpicture(dialog.grab().toImage(), "form_findfile_preview.png");
            auto* cancel = dialog.findChild<QWidget*>("Cmdexit");
            ASSERT_NE(cancel, nullptr);
            QTest::mouseClick(cancel, Qt::LeftButton);
            answered = true;
        }();
        if (!answered) dialog.close();
    });
    getfile();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(answered);
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(core.DWG1.NLS, 2) << "a cancelled dialog leaves the drawing";
    EXPECT_EQ(core.DWG1.partname, "JOB");
    EXPECT_TRUE(toolkitwarnings().empty()) << toolkitwarnings().front();
}

// Two clicks, the second on another file, each preview the file clicked.
TEST_F(OpenPreview, EachClickPreviewsItsFile) {
    whileshown([&](QWidget& dialog) {
        // A failed check still closes the dialog, so the test ends.
        [&] {
            auto* list = dialog.findChild<QListWidget*>("filelist");
            ASSERT_NE(list, nullptr);
            ASSERT_TRUE(clickline(*list, "FLANGE.CAM"));
            const int first = core.previewdwg.NLS;
            ASSERT_TRUE(clickline(*list, "PLATEHOLES.CAM"));
            EXPECT_GT(first, 0);
            EXPECT_GT(core.previewdwg.NLS, 0);
            EXPECT_NE(core.previewdwg.NLS, first) << "the second part is shown";
        }();
        dialog.close();
    });
    getfile();
    EXPECT_EQ(uis.previewbusy, 0);
}

// The type box is editable where the mask does not lock the type: a typed pattern filters the
// list as a chosen one would.
TEST_F(OpenPreview, ATypedTypeFiltersTheList) {
    uis.filemask = "*.*";
    fs::copy_file(std::string(CNC_DEMO_FOLDER) + "SETUP.DAT", folder / "SETUP.DAT", fs::copy_options::overwrite_existing);
    whileshown([&](QWidget& dialog) {
        // A failed check still closes the dialog, so the test ends.
        [&] {
            auto* type = dialog.findChild<QComboBox*>("filtercombo");
            ASSERT_NE(type, nullptr);
            EXPECT_TRUE(type->isEditable());
            auto* list = dialog.findChild<QListWidget*>("filelist");
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->count(), 4);
            ASSERT_NE(type->lineEdit(), nullptr);
            type->lineEdit()->selectAll();
            QTest::keyClicks(type->lineEdit(), "*.DAT");
            ASSERT_EQ(list->count(), 1);
            EXPECT_EQ(list->item(0)->text().toStdString(), "SETUP.DAT");
            EXPECT_EQ(type->currentText().toStdString(), "*.DAT") << "the typed text stays";
            auto* name = dialog.findChild<QLineEdit*>("txtsearchspec");
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->text().toStdString(), "*.DAT") << "the name box shows the pattern";
        }();
        dialog.close();
    });
    getfile();
    EXPECT_EQ(uis.filemask, "*.DAT") << "the typed pattern is the next opening's";
}

// A mask that locks the type keeps the type box closed to typing.
TEST_F(OpenPreview, ALockedTypeIsNotTyped) {
    whileshown([&](QWidget& dialog) {
        // A failed check still closes the dialog, so the test ends.
        [&] {
            auto* type = dialog.findChild<QComboBox*>("filtercombo");
            ASSERT_NE(type, nullptr);
            EXPECT_FALSE(type->isEnabled());
        }();
        dialog.close();
    });
    getfile();
}

// A drawing name typed into the open dialog that is not in the folder: Enter shows one message
// naming it, makes no file and leaves the dialog open for another name; a name that is there
// is then taken.
TEST_F(OpenPreview, ATypedNameThatIsNotThereIsRefusedAndMakesNothing) {
    core.cadmode = 1;
    std::vector<std::string> said;
    bool stayed = false, done = false;
    whileshown([&](QWidget& dialog) {
        // A failed check still closes the dialog, so the test ends.
        [&] {
            auto* name = dialog.findChild<QLineEdit*>("txtsearchspec");
            ASSERT_NE(name, nullptr);
            // The message comes up over the dialog while Enter is handled: it is read and closed.
            QTimer answer;
            QObject::connect(&answer, &QTimer::timeout, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    said.push_back(box->text().toStdString());
                    box->accept();
                }
            });
            answer.start(20);
            name->selectAll();
            QTest::keyClicks(name, "FLANGE2");
            QTest::keyClick(name, Qt::Key_Return);
            answer.stop();
            stayed = dialog.isVisible();
            EXPECT_FALSE(fs::exists(folder / "FLANGE2.CAM"));
            if (!stayed) return;
            name->selectAll();
            QTest::keyClicks(name, "FLANGE");
            QTest::keyClick(name, Qt::Key_Return);
            done = true;
        }();
        if (!done) dialog.close();
    });
    getfile();
    EXPECT_TRUE(stayed) << "refused, the dialog stays";
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "File " + folder.string() + "/FLANGE2.CAM not found");
    EXPECT_FALSE(fs::exists(folder / "FLANGE2.CAM"));
    EXPECT_EQ(core.cancelflag, 0) << "the name that is there is taken";
    EXPECT_EQ(core.strreg, (folder / "FLANGE.CAM").string());
}

}  // namespace
}  // namespace cnc::desktoptest
