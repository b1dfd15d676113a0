// The shared dialogs as the desktop shows them: the folder picker, the machine list, the machine display and the FICHEP data, each opening
// without a complaint from the toolkit and with its controls inside the form and its frames.
#include <QtTest/QTest>

#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "config/fichepform.h"
#include "config/machinelistform.h"
#include "config/ncdisplay.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "desktopfixture.h"
#include "nc/ncstate.h"
#include "platform/ui.h"
#include "ui/finddir.h"
#include "ui/findfile.h"
#include "ui/uistate.h"

namespace cnc::desktoptest {
namespace {

namespace fs = std::filesystem;

void expectinside(QWidget& dialog, Form& form) {
    for (Control* c : form.controls()) {
        QWidget* w = widget(dialog, c->index >= 0 ? c->name + "(" + std::to_string(c->index) + ")" : c->name);
        if (!w || !w->isVisible()) continue;
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << form.formname << "." << c->name;
    }
}

// A copy of the demo drawings with one fixed date, so that the dialog shows the same texts
// on every checkout.
class SharedDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test its own folder, as the tests of this file run side by side; named after
        // the test, as the machine display shows it.
        folder = fs::temp_directory_path() / (std::string("cncshareddialogs_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const char* name : {"FLANGE.CAM", "LBRACKET.CAM", "PLATEHOLES.CAM", "SETUP.DAT", "CONTROL.DAT"}) {
            fs::copy_file(std::string(CNC_DEMO_FOLDER) + name, folder / name, fs::copy_options::overwrite_existing);
            struct utimbuf when {1700000000, 1700000000};
            ::utime((folder / name).c_str(), &when);
        }
        core.homedir = core.workdir = folder.string() + "/";
        core.entitycapacity = 2000;
        core.pathcapacity = 200;
        initcapacities();
        redimtables();
    }
    void TearDown() override { fs::remove_all(folder); }
    // Shows the form, checks it against its reviewed picture (empty name: none) and closes it.
    void check(Form& form, const std::string& picture, const std::function<void(QWidget&)>& before = {}) {
        toolkitwarnings().clear();
        bool seen = false;
        whileshown([&](QWidget& dialog) {
            seen = true;
            if (before) before(dialog);
            expectinside(dialog, form);
            expectwholetexts(dialog, form.formname);
            if (!picture.empty()) {
                EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, 2000));
                expectpicture(dialog.grab().toImage(), picture);
            }
            dialog.close();
        });
        ui().showmodal(form);
        EXPECT_TRUE(seen);
        EXPECT_TRUE(toolkitwarnings().empty()) << toolkitwarnings().front();
    }
    fs::path folder;
};

TEST_F(SharedDialogs, SmallerDialogsOpenCleanly) {
    finddirform picker;
    check(picker, "");
    fichepform fichep;
    check(fichep, "");
}

TEST_F(SharedDialogs, MachineListAndDisplay) {
    for (int i = 1; i <= 3; ++i) {
        machinerecord m;
        m.rowno = static_cast<int16_t>(i);
        m.controltype = static_cast<int16_t>(i == 2 ? 5 : 0);
        m.setupfile = "SETUP.DAT";
        m.controlfile = i == 2 ? "PLASMA.CON" : "CONTROL.DAT";
        m.description = i == 1 ? "Plasma bay" : i == 2 ? "Oxy fuel" : "Laser";
        m.homefolder = "/srv/machine" + std::to_string(i) + "/";
        settings.machines[i] = m;
    }
    settings.machinecount = 3;
    settings.currentmachine = 2;
    settings.translationstate = 2;
    ncmachineform list;
    // Every column's heading and cells whole, the control column's too.
    check(list, "form_ncmachine.png", [](QWidget& dialog) { expectwholetexts(dialog, "the machine list"); });

    settings.machinecount = 0;
    settings.currentmachine = 0;
    settings.currentcontrol = 0;
    settings.controllername = "ESSI";
    settings.setupfilename = core.homedir + "SETUP.DAT";
    settings.controlfilename = "CONTROL.DAT";
    settings.ncextension = "NC";
    settings.fontfilename = "0";
    core.machinedir = core.homedir;
    nc.processcount = 2;
    nc.processname[1] = "PLASMA CUT";
    nc.processclass[1] = 2;
    nc.processcolour[1] = 12;
    nc.processname[2] = "PLASMA MARK";
    nc.processclass[2] = 1;
    nc.processcolour[2] = 6;
    NCDISPLAYform display;
    check(display, "form_NCDISPLAY.png");
}

}  // namespace
}  // namespace cnc::desktoptest
