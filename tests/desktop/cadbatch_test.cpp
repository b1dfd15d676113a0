// The CAD program's DXF batch as the desktop shows it: the options dialog's choices, the open
// dialog's several-files list and the run that turns each chosen drawing into a CAM file.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/shell/importers.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "ui/helpers.h"
#include "desktopfixture.h"
#include "exchange/dxfoptions.h"
#include "exchange/exchangestate.h"
#include "platform/ui.h"
#include "ui/findfile.h"
#include "ui/uistate.h"

namespace cnc::desktoptest {
namespace {

namespace fs = std::filesystem;

std::string batchsquare(int size) {
    std::string s = "0\nSECTION\n2\nENTITIES\n";
    const int p[5][2] = {{0, 0}, {size, 0}, {size, size}, {0, size}, {0, 0}};
    for (int k = 0; k < 4; ++k)
        s += "0\nLINE\n8\nCUT\n10\n" + std::to_string(p[k][0]) + "\n20\n" + std::to_string(p[k][1]) + "\n11\n" +
             std::to_string(p[k + 1][0]) + "\n21\n" + std::to_string(p[k + 1][1]) + "\n";
    return s + "0\nENDSEC\n0\nEOF\n";
}

// Answers the modal dialogs one after another, each step with the next dialog shown; a dialog
// a step leaves open is closed after a few seconds, so a failing test cannot hang. The answers
// end with the object that holds them: no step outlives the test it belongs to.
class answerinturn {
public:
    explicit answerinturn(std::vector<std::function<void(QWidget&)>> steps) : poll_(new QTimer) {
        struct turn {
            std::size_t next = 0;
            QPointer<QWidget> last;
            int waited = 0;
        };
        auto t = std::make_shared<turn>();
        QObject::connect(poll_.data(), &QTimer::timeout, [t, steps = std::move(steps)] {
            QWidget* dialog = QApplication::activeModalWidget();
            const bool same = dialog && dialog == t->last.data() && dialog->isVisible();
            if (!dialog || same || t->next >= steps.size()) {
                if (same && ++t->waited > 250) {
                    ADD_FAILURE() << "a dialog was left open: " << dialog->windowTitle().toStdString();
                    dialog->close();
                }
                return;
            }
            t->last = dialog;
            t->waited = 0;
            if (!QTest::qWaitForWindowExposed(dialog, 2000)) ADD_FAILURE() << "the dialog is not shown";
            steps[t->next++](*dialog);
        });
        poll_->start(20);
    }
    ~answerinturn() {
        if (!poll_) return;
        poll_->stop();
        poll_->deleteLater();
    }
    answerinturn(const answerinturn&) = delete;
    answerinturn& operator=(const answerinturn&) = delete;

private:
    QPointer<QTimer> poll_;
};

void clickchild(QWidget& dialog, const char* name) {
    auto* w = dialog.findChild<QWidget*>(name);
    ASSERT_NE(w, nullptr) << name;
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

// Each line of the several-files list that shows one of the names, as Ctrl+click selects them.
void selectlines(QWidget& dialog, const std::vector<std::string>& names) {
    auto* list = dialog.findChild<QListWidget*>("filelist2");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible()) << "the several-files list is shown";
    for (const std::string& name : names) {
        const QList<QListWidgetItem*> found = list->findItems(QString::fromStdString(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualItemRect(found.front()).center());
    }
    EXPECT_EQ(list->selectedItems().size(), static_cast<int>(names.size())) << "each Ctrl+click adds a line";
}

class CadBatch : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests before may leave their dialog closers running for a few seconds: they
        // would close this test's dialogs.
        QTest::qWait(3100);
        std::string pattern = (fs::temp_directory_path() / "cadbatch_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT",
                                 "KORVANE_ENGLISH.TXT", "OSTREL.PTH"})
            fs::copy_file(std::string(CNC_DEMO_FOLDER) + name, dir / name);
        fs::create_directories(dir / "out");
        int size = 40;
        for (const char* name : {"A.DXF", "B.DXF", "C.DXF", "D.DXF"}) std::ofstream(dir / name) << batchsquare(size += 10);
        core.homedir = dir.string() + "/";
        cad.commandline.clear();
        Main();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        core.workdir = core.homedir;
    }
    void TearDown() override {
        ui().cancelclose();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    fs::path dir;
};

// Each choice of the options dialog is a group of its own: choosing several files leaves the
// units chosen, and the choice reaches the import.
TEST_F(CadBatch, SeveralFilesLeaveTheUnitsChosen) {
    bool seen = false;
    const answerinturn answers({[&](QWidget& dialog) {
        seen = true;
        auto* bulk = dialog.findChild<QRadioButton*>("bulk");
        auto* single = dialog.findChild<QRadioButton*>("singlefile");
        auto* metric = dialog.findChild<QRadioButton*>("metric");
        auto* inch = dialog.findChild<QRadioButton*>("inch");
        if (!bulk || !single || !metric || !inch) {
            ADD_FAILURE() << "the options are shown as option buttons";
            dialog.close();
            return;
        }
        EXPECT_TRUE(single->isChecked());
        EXPECT_TRUE(metric->isChecked());
        QTest::mouseClick(bulk, Qt::LeftButton, Qt::NoModifier, bulk->rect().center());
        EXPECT_TRUE(bulk->isChecked());
        EXPECT_FALSE(single->isChecked());
        EXPECT_TRUE(metric->isChecked()) << "the units stay chosen";
        EXPECT_EQ(exch.multiplefiles, 1) << "the click ran the option's handler";
        inch->click();
        EXPECT_TRUE(inch->isChecked());
        EXPECT_FALSE(metric->isChecked());
        EXPECT_TRUE(bulk->isChecked()) << "the file choice stays";
        EXPECT_FLOAT_EQ(exch.dxfscale, 25.4f);
        clickchild(dialog, "Enter");
    }});
    showdxfoptions();
    EXPECT_TRUE(seen);
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(exch.multiplefiles, 1);
    EXPECT_FLOAT_EQ(exch.dxfscale, 25.4f);
}

// DXF Restore with several files chosen in the open dialog: the job data once, the overwrite
// question, the output folder, then a CAM file for each chosen drawing and none for the other.
TEST_F(CadBatch, ThreeChosenDrawingsBecomeThreeCamFiles) {
    std::vector<std::string> titles;
    auto step = [&](std::function<void(QWidget&)> f) {
        return [&titles, f](QWidget& dialog) {
            titles.push_back(dialog.windowTitle().toStdString());
            f(dialog);
        };
    };
    const answerinturn answers({step([](QWidget& dialog) {
                      clickchild(dialog, "bulk");
                      clickchild(dialog, "Enter");
                  }),
                  step([](QWidget& dialog) {
                      selectlines(dialog, {"A.DXF", "B.DXF", "D.DXF"});
                      clickchild(dialog, "selectCMD");
                  }),
                  step([](QWidget& dialog) { clickchild(dialog, "PACCEPT"); }),
                  step([](QWidget& dialog) {
                      auto* box = qobject_cast<QMessageBox*>(&dialog);
                      if (!box || !box->button(QMessageBox::Yes)) {
                          ADD_FAILURE() << "the overwrite question";
                          dialog.close();
                          return;
                      }
                      box->button(QMessageBox::Yes)->click();
                  }),
                  step([](QWidget& dialog) {
                      // The folder picker opens on the working folder: the output folder is
                      // opened from its list and chosen.
                      auto* folders = dialog.findChild<QListWidget*>("dirlist");
                      if (!folders) {
                          ADD_FAILURE() << "the output folder is asked";
                          dialog.close();
                          return;
                      }
                      const QList<QListWidgetItem*> found = folders->findItems("out", Qt::MatchExactly);
                      if (found.size() == 1) QTest::mouseDClick(folders->viewport(), Qt::LeftButton, Qt::NoModifier, folders->visualItemRect(found.front()).center());
                      else ADD_FAILURE() << "the output folder is listed";
                      clickchild(dialog, "selectCMD");
                  })});
    dxfbatch();
    ASSERT_GE(titles.size(), 5u) << "every question of the batch was asked";
    for (const char* name : {"A.CAM", "B.CAM", "D.CAM"}) EXPECT_TRUE(fs::exists(dir / "out" / name)) << name;
    EXPECT_FALSE(fs::exists(dir / "out" / "C.CAM")) << "a drawing not chosen is left";
    EXPECT_EQ(exch.multiplefiles, 0);
    EXPECT_EQ(cad.batchmode, 0);
}


// The material of the job data is picked from the materials table's entries: the name alone
// names two of them, a picked entry names one with its grade.
TEST_F(CadBatch, PartDataOffersTheMaterialsToPick) {
    core.DWG1.material.clear();
    core.DWG1.grade.clear();
    core.DWG1.thickness = 10;
    std::vector<std::string> offered;
    const answerinturn answers({[&](QWidget& dialog) {
        auto* box = dialog.findChild<QComboBox*>("Combo1");
        if (!box) {
            ADD_FAILURE() << "the material box offers a list";
            dialog.close();
            return;
        }
        for (int i = 0; i < box->count(); ++i) offered.push_back(box->itemText(i).toStdString());
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Down);
        EXPECT_EQ(box->currentText().toStdString(), "MILD STEEL S355");
        clickchild(dialog, "PACCEPT");
    }});
    editpartdata();
    EXPECT_EQ(offered, (std::vector<std::string>{"MILD STEEL S275", "MILD STEEL S355", "STAINLESS 304", "STAINLESS 316", "ALUMINIUM 5083"}));
    EXPECT_EQ(core.DWG1.material, "MILD STEEL");
    EXPECT_EQ(core.DWG1.grade, "S355");
}

}  // namespace
}  // namespace cnc::desktoptest
