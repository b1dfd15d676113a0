// The path settings and file types dialogs as the desktop shows them.
#include <QWidget>
#include <QtTest/QTest>

#include <cmath>
#include <functional>
#include <string>

#include "config/settings.h"
#include "core/corestate.h"
#include "desktopfixture.h"
#include "nc/ncstate.h"
#include "nesting/shell/filetypesform.h"
#include "paths/pathsettings.h"
#include "paths/settings/pathsettingsform.h"
#include "paths/pathsstate.h"
#include "platform/ui.h"

namespace cnc::desktoptest {
namespace {

// The demo machine's processes with PLASMA chosen.
void demomachine() {
    // These tables are filled from index 1, so processcount 3 covers entries 1 to 3, and
    // selectedprocesses[1] = 1 below picks entry 1, PLASMA.
    nc.processcount = 3;
    nc.processname[1] = "PLASMA";
    nc.processclass[1] = 2;
    nc.processname[2] = "MARK";
    nc.processclass[2] = 1;
    nc.processname[3] = "DRILL";
    nc.processclass[3] = 8;
    pth.selectedcount = 1;
    pth.selectedprocesses[1] = 1;
    pth.processkerf[1] = 1;
    pth.pathdescription = "Demo plasma";
}

// Every shown control lies inside its parent: the dialog, its tab page or its frame.
void expectinside(QWidget& dialog, Form& form) {
    for (Control* c : form.controls()) {
        if (c->kind == ControlKind::Menu) continue;
        // A control with an index of 0 or more is looked up as name(index), so picBtn with index 0
        // becomes picBtn(0); a negative index leaves the plain name.
        const std::string name = c->index >= 0 ? c->name + "(" + std::to_string(c->index) + ")" : c->name;
        QWidget* w = widget(dialog, name);
        // A missing widget ends only this helper: the callback that called it goes on and still
        // closes the dialog.
        ASSERT_NE(w, nullptr) << name;
        // Controls on a tab page that is not showing are passed over here, so one opening checks
        // one page only.
        if (!w->isVisible()) continue;
        // geometry() is in the parent's coordinates and the parent's rect() starts at 0,0, so the
        // two compare directly: in a parent 200 wide, a control at x 150 with width 60 fails.
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
            << form.formname << "." << name << " at " << w->x() << "," << w->y() << " " << w->width() << "x" << w->height();
    }
}

}  // namespace

TEST(DesktopPathSettings, ProcessTabMatchesItsReviewedPicture) {
    demomachine();
    bool seen = false;
    // The callback is registered before setplist() brings the dialog up. If it never ran, its
    // checks would be skipped silently, which is why seen is tested afterwards.
    whileshown([&](QWidget& dialog) {
        seen = true;
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Ostrel Settings");
        expectinside(dialog, *pth.pathsettingsdialog);
        expectwholetexts(dialog, "the process page");
        // Qt can paint active and inactive windows differently, so the picture is taken after the
        // wait for activation.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, 2000));
        expectpicture(dialog.grab().toImage(), "form_pathsettings.png");
        dialog.close();
    });
    setplist();
    EXPECT_TRUE(seen);
    EXPECT_EQ(core.cancelflag, 1);
    // The streamed front() is evaluated only when the check fails, thus never on an empty list.
    EXPECT_TRUE(toolkitwarnings().empty()) << toolkitwarnings().front();
}

TEST(DesktopPathSettings, EveryTabOpensWithItsControlsInside) {
    demomachine();
    pth.bridgenest = 1;
    for (int16_t tab = 1; tab <= 8; ++tab) {
        SCOPED_TRACE(tab);
        // Emptied for each tab, so a warning is reported under the tab that raised it.
        toolkitwarnings().clear();
        pth.pathsettingstab = tab;
        bool seen = false;
        whileshown([&](QWidget& dialog) {
            seen = true;
            EXPECT_EQ(pth.pathsettingsdialog->tab, tab);
            expectinside(dialog, *pth.pathsettingsdialog);
            // Every text whole and drawn in glyphs, the Router page's CJK caption too.
            expectwholetexts(dialog, "tab " + std::to_string(tab));
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, 2000));
            expectpicture(dialog.grab().toImage(), "form_pathsettings_tab" + std::to_string(tab) + ".png");
            dialog.close();
        });
        setplist();
        EXPECT_TRUE(seen);
        EXPECT_TRUE(toolkitwarnings().empty()) << toolkitwarnings().front();
    }
}

// A click on one of the dialog's pictures is the dialog's, as a click on its buttons is.
TEST(DesktopPathSettings, PictureClicksReachTheDialog) {
    struct row {
        int16_t tab;
        const char* picture;
        // A function rather than a value, because the setting is read twice while the dialog is
        // up, before and after the click.
        std::function<int()> chosen;
        int expected;
    };
    const row rows[] = {
        {3, "imgVer", [] { return pth.pathsettingsdialog->cboIntSweep.listindex; }, 0},
        {3, "imgNextClos", [] { return pth.pathsettingsdialog->cboIntSweep.listindex; }, 2},
        {4, "imgOut", [] { return pth.pathsettingsdialog->cboTagCont.listindex; }, 2},
        {8, "skip", [] { return static_cast<int>(pth.bridgetype); }, 3},
        {8, "tabcut", [] { return static_cast<int>(pth.bridgetype); }, 5},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.picture);
        // Set up again for each row, since a click changes the state: "skip" leaves bridgetype at
        // 3, and "tabcut" must start from 1 again.
        demomachine();
        pth.bridgenest = 1;
        pth.bridgetype = 1;
        pth.pathsettingstab = r.tab;
        int before = -1, after = -1;
        whileshown([&](QWidget& dialog) {
            QWidget* picture = widget(dialog, r.picture);
            // The dialog is closed before returning; an ASSERT here would leave the callback with
            // it still open.
            if (!picture) {
                ADD_FAILURE() << "no picture " << r.picture;
                dialog.close();
                return;
            }
            EXPECT_TRUE(picture->isVisible() && picture->isEnabled());
            before = r.chosen();
            QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, picture->rect().center());
            after = r.chosen();
            dialog.close();
        });
        setplist();
        // The value must differ before the click, or a picture that does nothing would pass when
        // its choice was already set.
        EXPECT_NE(before, r.expected);
        EXPECT_EQ(after, r.expected);
    }
}

TEST(DesktopPathSettings, FileTypesDialogOpensWithItsControlsInside) {
    core.nestmode = 1;
    settings.inputfiletype = 1;
    settings.outputfiletype = 0;
    settings.addentrymode = 1;
    bool seen = false;
    whileshown([&](QWidget& dialog) {
        seen = true;
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Set File Types");
        expectinside(dialog, filetypesdialog());
        dialog.close();
    });
    showfiletypes();
    EXPECT_TRUE(seen);
    // Closing the dialog by its window leaves the entry mode as it was set above.
    EXPECT_EQ(settings.addentrymode, 1);
    EXPECT_TRUE(toolkitwarnings().empty()) << toolkitwarnings().front();
}

}  // namespace cnc::desktoptest
