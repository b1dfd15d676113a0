#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "config/settings.h"
#include "config/statefiles.h"
#include "core/numbers.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/shell/filetypesform.h"
#include "paths/pathsstate.h"
#include "platform/headless/headless.h"

using namespace cnc;

namespace {

// A nesting main window with every menu item named here and the toolbar's keyed buttons.
void nestwindow() {
    core.nestmode = 1;
    nest.mainmenus.assign(8, std::vector<MenuControl>(16));
    nest.Toolbar1.clear();
    for (const char* k : {"PLUS", "MINUS", "MOVELEFT", "MOVERIGH", "MOVEUP", "MOVEDOWN", "ALIGN", "ROTATE", "WRENCH", "PLAY",
                          "PAUSE", "FFORWARD", "KORVANE", "RESEQ", "OPEN"}) {
        ToolButton b;
        b.key = k;
        b.enabled = false;
        nest.Toolbar1.push_back(b);
    }
}

const ToolButton& button(const std::string& key) {
    for (const ToolButton& b : nest.Toolbar1)
        if (b.key == key) return b;
    static ToolButton none;
    return none;
}

const MenuControl& item(int m, int i) { return nest.mainmenus[static_cast<std::size_t>(m)][static_cast<std::size_t>(i)]; }

void filetypes(int16_t input, int16_t output, int16_t pierce, int16_t strip) {
    settings.inputfiletype = input;
    settings.outputfiletype = output;
    settings.addentrymode = pierce;
    settings.existingentries = strip;
}

}  // namespace

TEST(FileTypesDialog, NcInAndOutAcceptClearsPierceAndGeometryAdjustment) {
    nestwindow();
    filetypes(1, 1, 1, 1);
    pth.adjustgeometry = 1;
    setftypeform& f = filetypesdialog();
    f.pickinput(0);
    f.pickoutput(0);
    EXPECT_EQ(f.optnone.value, 1);
    EXPECT_FALSE(f.frmexisting.enabled);
    EXPECT_EQ(f.Option3[0].value, 1);
    f.faccept_Click();
    EXPECT_EQ(settings.inputfiletype, 0);
    EXPECT_EQ(settings.outputfiletype, 0);
    EXPECT_EQ(settings.addentrymode, 0);
    EXPECT_EQ(settings.existingentries, 0);
    EXPECT_EQ(pth.adjustgeometry, 0);
    EXPECT_FALSE(f.visible);
    // Shown again, None is chosen and cannot be left.
    f.setupflags();
    EXPECT_EQ(f.optnone.value, 1);
    EXPECT_FALSE(f.optnone.enabled);
}

TEST(FileTypesDialog, PathedDxfNeedsAPierceOption) {
    nestwindow();
    filetypes(1, 4, 1, 0);
    setftypeform& f = filetypesdialog();
    EXPECT_EQ(f.Option2[4].value, 1);
    EXPECT_TRUE(f.Option2[4].enabled);
    // Choosing None while Pathed DXF is out falls back to DXF output.
    f.optnone_Click();
    EXPECT_EQ(f.Option2[4].value, 0);
    EXPECT_EQ(f.Option2[1].value, 1);
    EXPECT_FALSE(f.Option2[4].enabled);
    EXPECT_FALSE(f.setpierce.enabled);
    f.optbefore_Click();
    EXPECT_TRUE(f.Option2[4].enabled);
}

TEST(FileTypesDialog, StoredPathedDxfWithDxfInputAndNoPierceOpensAsDxf) {
    nestwindow();
    filetypes(1, 4, 0, 0);
    setftypeform& f = filetypesdialog();
    EXPECT_EQ(f.Option2[1].value, 1);
    EXPECT_EQ(f.Option2[4].value, 0);
    EXPECT_EQ(f.polyline.value, 0);
    EXPECT_EQ(settings.outputfiletype, 1);
}

TEST(FileTypesDialog, PathedCamInputCanNeverBeChosen) {
    nestwindow();
    filetypes(4, 1, 1, 0);
    setftypeform& f = filetypesdialog();
    EXPECT_FALSE(f.Option1[4].enabled);
    EXPECT_EQ(f.Option1[4].value, 0);
}

TEST(FileTypesDialog, ExitPutsBackTheChoicesTheClicksWrote) {
    nestwindow();
    filetypes(1, 1, 2, 1);
    headlessui().queue(Answer::withaction([](Form& form) {
        auto& f = static_cast<setftypeform&>(form);
        f.optnone_Click();
        f.pickinput(0);  // NC input strips nothing and takes no pierce
        f.fexit_Click();
    }));
    showfiletypes();
    EXPECT_EQ(settings.addentrymode, 2);
    EXPECT_EQ(settings.existingentries, 1);
    EXPECT_EQ(settings.inputfiletype, 1);
}

TEST(FileTypesDialog, InteractiveModeKeepsTheAfterNestingOptionUnlessNoneIsChosen) {
    nestwindow();
    nest.interactivemode = 1;
    filetypes(1, 1, 1, 0);
    setftypeform& f = filetypesdialog();
    f.optafter.enabled = false;
    f.pickinput(2);
    EXPECT_FALSE(f.optafter.enabled);
    EXPECT_TRUE(f.optbefore.enabled);
    f.optnone_Click();
    f.pickinput(3);
    EXPECT_TRUE(f.optafter.enabled);
}

TEST(FileTypesDialog, OutOfRangeSettingsSelectNothing) {
    nestwindow();
    filetypes(9, -3, 1, 0);
    setftypeform& f = filetypesdialog();
    for (const auto& o : f.Option1) EXPECT_EQ(o.value, 0);
    for (const auto& o : f.Option2) EXPECT_EQ(o.value, 0);
    f.resetflags();
    EXPECT_EQ(settings.inputfiletype, 9);
    EXPECT_EQ(settings.outputfiletype, -3);
}

TEST(MenuEnabling, FrozenNest) {
    nestwindow();
    filetypes(1, 1, 1, 1);
    nest.curnest.nestfrozen = 1;
    setmenuoptions();
    for (const char* k : {"PLUS", "MINUS", "MOVELEFT", "MOVERIGH", "MOVEUP", "MOVEDOWN", "ALIGN", "ROTATE", "WRENCH"})
        EXPECT_FALSE(button(k).enabled) << k;
    for (const char* k : {"PLAY", "PAUSE", "FFORWARD"}) EXPECT_TRUE(button(k).enabled) << k;
    EXPECT_FALSE(item(2, 9).enabled);
    EXPECT_FALSE(item(3, 1).enabled);
    EXPECT_TRUE(item(3, 2).enabled);  // automatic mode gives Start back
    EXPECT_FALSE(item(3, 5).enabled);
    EXPECT_FALSE(item(4, 3).enabled);
    EXPECT_TRUE(item(6, 7).enabled);
    EXPECT_TRUE(item(6, 4).enabled);  // Set Pierce follows the workflow, not the freeze
    EXPECT_TRUE(item(1, 12).enabled);
    EXPECT_TRUE(item(6, 1).enabled);  // Before Nesting
    EXPECT_FALSE(button("OPEN").enabled) << "buttons of other keys are left alone";
}

TEST(MenuEnabling, WorkflowStates) {
    struct Case {
        const char* what;
        int16_t input, output, pierce, strip, entrymove;
        bool resequence, editcad, setpierce, reseq, korvane;
    };
    const Case cases[] = {
        {"NC preserve, NC out", 0, 0, 0, 0, 0, true, false, false, true, false},
        {"NC preserve, DXF out", 0, 1, 0, 0, 0, true, false, false, false, false},
        {"DXF before nesting", 1, 0, 1, 1, 0, true, false, true, true, true},
        {"DXF before nesting, entries moving", 1, 0, 1, 1, 2, true, false, true, false, true},
        {"DXF after nesting", 1, 1, 2, 0, 0, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        nestwindow();
        for (auto& b : nest.Toolbar1) b.enabled = b.visible = true;
        filetypes(c.input, c.output, c.pierce, c.strip);
        nest.entrymovestate = c.entrymove;
        setmenuoptions();
        EXPECT_EQ(item(6, 1).enabled, c.resequence) << c.what;
        EXPECT_EQ(item(6, 3).enabled, c.editcad) << c.what;
        EXPECT_EQ(item(6, 4).enabled, c.setpierce) << c.what;
        EXPECT_EQ(item(1, 12).enabled, c.setpierce) << c.what;
        EXPECT_EQ(button("RESEQ").visible, c.reseq) << c.what;
        EXPECT_EQ(button("RESEQ").enabled, c.reseq) << c.what;
        EXPECT_EQ(button("KORVANE").visible, c.korvane) << c.what;
        EXPECT_FALSE(item(4, 10).enabled) << c.what;
    }
}

TEST(MenuEnabling, InteractiveMode) {
    nestwindow();
    filetypes(1, 1, 1, 1);
    nest.interactivemode = 1;
    setmenuoptions();
    for (int i : {2, 3, 4}) EXPECT_FALSE(item(3, i).enabled) << i;
    for (const char* k : {"PLAY", "PAUSE", "FFORWARD"}) EXPECT_FALSE(button(k).enabled) << k;
    EXPECT_TRUE(item(2, 12).checked);
    EXPECT_TRUE(item(2, 5).enabled);
    EXPECT_TRUE(item(2, 6).enabled);
    EXPECT_TRUE(item(3, 1).enabled);
    nest.interactivemode = 0;
    setinteract();
    EXPECT_FALSE(item(2, 12).checked);
    EXPECT_TRUE(button("PLAY").enabled);
}

TEST(MenuEnabling, OutsideTheNestingProgramNothingChanges) {
    nestwindow();
    core.nestmode = 0;
    const auto buttons = nest.Toolbar1;
    const auto menus = nest.mainmenus;
    setmenuoptions();
    setfforward();
    EXPECT_EQ(nest.Toolbar1, buttons);
    EXPECT_EQ(nest.mainmenus, menus);
    korvanebutton(0);
    EXPECT_FALSE(button("KORVANE").visible) << "the button operations work in every program";
}

TEST(FileTypesDialog, ChoicesSurviveTheStateFile) {
    const auto dir = std::filesystem::temp_directory_path() / ("ftype_" + inttext(::getpid()));
    std::filesystem::create_directories(dir);
    core.homedir = core.workdir = dir.string() + "/";
    nestwindow();
    filetypes(0, 0, 0, 0);
    setftypeform& f = filetypesdialog();
    f.pickinput(1);
    f.pickoutput(3);
    f.optafter_Click();
    f.Option3[1].onclick();
    f.polyline.value = 1;
    f.faccept_Click();
    writehandnest();
    filetypes(0, 0, 0, 0);
    settings.polylineoutput = 0;
    readneststate();
    EXPECT_EQ(settings.inputfiletype, 1);
    EXPECT_EQ(settings.outputfiletype, 3);
    EXPECT_EQ(settings.addentrymode, 2);
    EXPECT_EQ(settings.existingentries, 1);
    EXPECT_EQ(settings.polylineoutput, 1);
    std::filesystem::remove_all(dir);
}
