// The CAD program's main window: menu bar and menus, the popup list, the toolbar, the command
// dispatcher with its recent-file entries and the ways of leaving the program.
#include <filesystem>
#include <fstream>

#include "../../config/configfixture.h"
#include "../../exchange/dxftesthelp.h"
#include "cad/cad.h"
#include "cad/shell/filemenu.h"
#include "cad/shell/mainmenu.h"
#include "core/core.h"
#include "cad/shell/recentfiles.h"
#include "ui/toolbar.h"
#include "exchange/camfile.h"
#include "exchange/dwg.h"
#include "nesting/plates/camplate.h"
#include "nesting/shell/mainwindow.h"
#include "nesting/dialogs/odbcsource.h"
#include "nesting/dialogs/platedb.h"
#include "nctools/nctoolsregisters.h"
#include "../../nesting/odbcsources.h"
#include "paths/pathsettings.h"
#include "cad/cadstate.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "nesting/nesting.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "config/programstate.h"
#include "tests/support/neststates.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

class MainWindow : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT",
                                 "KORVANE_ENGLISH.TXT", "OSTREL.PTH", "FLANGE.CAM", "LBRACKET.CAM", "PLATEHOLES.CAM"})
            fs::copy_file(sourcefolder() + "/demo/" + name, root + name);
    }
    void start(const std::string& words) {
        cad.commandline = words;
        Main();
    }
    // Captions of menu `m`, "-" for a separator, a leading "!" for a disabled item.
    static std::vector<std::string> menu(int m) {
        std::vector<std::string> out;
        for (std::size_t i = 1; i < nest.mainmenus[static_cast<std::size_t>(m)].size(); ++i) {
            const MenuControl& e = nest.mainmenus[static_cast<std::size_t>(m)][i];
            out.push_back((e.enabled ? "" : "!") + e.caption);
        }
        return out;
    }
    static std::vector<int> disabled(int m) {
        std::vector<int> out;
        for (std::size_t i = 1; i < nest.mainmenus[static_cast<std::size_t>(m)].size(); ++i)
            if (!nest.mainmenus[static_cast<std::size_t>(m)][i].enabled) out.push_back(static_cast<int>(i));
        return out;
    }
    static std::string toolbarkeys() {
        std::string s;
        for (const ToolButton& b : nest.Toolbar1) s += b.separator ? std::string("|") : " " + b.key + " ";
        return s;
    }
};

TEST_F(MainWindow, DemoStartBuildsTheBarAndTheMenus) {
    start("DEMO");
    const char* titles[] = {"&Files", "Line",  "Arc",    "Point",  "Constructs",   "Erase",        "Blocks",  "View", "Utility",
                            "Text Marking", "CAD Layers", "Verify", "Trim", "Program Path", "-Control pts", "Bevel", "Language"};
    for (int m = 1; m <= 17; ++m) {
        EXPECT_EQ(cad.mainmenu.dummy[m].caption, titles[m - 1]) << m;
        EXPECT_TRUE(cad.mainmenu.dummy[m].visible) << m;
    }
    EXPECT_FALSE(cad.mainmenu.dummy[19].visible);
    EXPECT_NE(cad.mainmenu.caption.find("Korvane"), std::string::npos);
    EXPECT_TRUE(cad.mainmenu.visible);

    // Items off after start-up: the masks, the undo ring's UNDO and REDO, DELEM unset.
    const std::vector<std::pair<int, std::vector<int>>> off = {
        {1, {8}}, {2, {}}, {5, {13}}, {6, {15, 16}}, {8, {}}, {9, {3, 4, 5, 10, 11}}, {12, {}}, {14, {11, 12, 14, 15}}};
    for (const auto& [m, items] : off) EXPECT_EQ(disabled(m), items) << "menu " << m;
    EXPECT_EQ(menu(12).back(), "Show Common Cuts");

    EXPECT_EQ(menu(1).size(), 16u);
    EXPECT_EQ(menu(1).back(), "E&xit");
    EXPECT_EQ(menu(15), (std::vector<std::string>{"-Control Points", "-", "About", "NC Change", "NC Display", "Reset files"}));
    EXPECT_EQ(menu(17), (std::vector<std::string>{"&ENGLISH"}));
    EXPECT_TRUE(nest.mainmenus[17][1].checked);
    EXPECT_EQ(menu(18), (std::vector<std::string>{"help"}));
}

TEST_F(MainWindow, ChineseBarOnlyForTheChineseEdition) {
    core.cadmode = 1;
    const struct {
        std::vector<std::string> files;
        int16_t chosen;
        bool chinese;
    } cases[] = {
        {{"KORVANE_ENGLISH.TXT"}, 0, false},  // the English-only demo
        {{"KORVANE_CHINESE.TXT"}, 0, true},
        {{"KORVANE_CHINESE.TXT", "KORVANE_ENGLISH.TXT"}, 0, false},
        {{"KORVANE_CHINESE.TXT", "KORVANE_ENGLISH.TXT"}, 1, false},
    };
    for (const auto& c : cases) {
        cad.mainmenu = mainmenuform{};
        uis.languagefiles = c.files;
        uis.languagecount = static_cast<int16_t>(c.files.size());
        uis.languageindex = c.chosen;
        buildmenus();
        EXPECT_EQ(cad.mainmenu.dummy[1].caption, c.chinese ? "\xE6\x96\x87\xE4\xBB\xB6" : "&Files") << c.files[0];
        // The Chinese bar names the Help menu as its 18th title.
        EXPECT_EQ(cad.mainmenu.dummy[18].caption == "\xE5\xB8\xAE\xE5\x8A\xA9", c.chinese);
        EXPECT_EQ(menu(17).size(), c.files.size());
    }
}

TEST_F(MainWindow, MenuTextsFollowTheLanguageTableRule) {
    core.cadmode = 1;
    // An out-of-date translation keeps the built-in text; an up-to-date one is shown.
    uis.msgref(68, 3) = "Line%Next/";
    uis.msgtext(68, 3) = "Linie%Weiter/";
    uis.msgref(68, 4) = "Arc%Full circle/Arc/Fillet-Blend/Ring/";
    uis.msgtext(68, 4) = "Bogen%Vollkreis/Bogen/Rundung/Ring/";
    // A translation may put brackets in an item: they are text, not a remark cutting the menu.
    uis.msgref(68, 5) =
        "Point%Screen position/Absolute co-ords/Incremental co-ords/Length and angle/Line midpoint/Control point/"
        "Intersection/On entity/";
    uis.msgtext(68, 5) = "Punkt%Bildschirm (Maus)/Absolut (X,Y)/Relativ/";
    buildmenus();
    EXPECT_EQ(menu(2).front(), "Next point");
    EXPECT_EQ(menu(3), (std::vector<std::string>{"Vollkreis", "Bogen", "Rundung", "Ring"}));
    EXPECT_EQ(menu(4), (std::vector<std::string>{"Bildschirm (Maus)", "Absolut (X,Y)", "Relativ"}));
    // No language files: an empty Language menu, nothing else changes.
    EXPECT_EQ(menu(1).size(), 16u);
}

TEST_F(MainWindow, MenuLoaderEdgeCases) {
    core.cadmode = 1;
    const struct {
        const char* text;
        const char* mask;
        std::vector<std::string> items;  // "!" disabled
    } cases[] = {
        {"Line%A/B/C/", "YN", {"A", "!B", "C"}},       // a short mask leaves the rest enabled
        {"A/B/", "", {"A", "B"}},                       // no "%": every field is an item
        {"%A/B/", "n", {"!A", "B"}},                    // mask letters in either case
        {"Title%", "", {}},                             // nothing after "%"
        {"X", "", {}},                                  // one character
        {"Q%\"Quoted\" item/B/", "", {"Quoted item", "B"}},
        {"T%A/B/C", "", {"A", "B", "C"}},               // text after the last "/" is the last field
    };
    for (const auto& c : cases) {
        nest.mainmenus.clear();
        sizemainmenu(2, 1);
        core.qntext = c.text;
        uis.menumask = c.mask;
        uis.menubuildno = 3;
        LOADNmenu();
        std::vector<std::string> got = menu(2);
        if (c.items.empty()) {
            EXPECT_TRUE(got.size() == 1 && got[0].empty()) << c.text;
        } else {
            EXPECT_EQ(got, c.items) << c.text;
        }
    }
    // More items than the splitter holds: the surplus is left out, nothing overruns.
    std::string many = "Many%";
    for (int i = 1; i <= 150; ++i) many += "I" + std::to_string(i) + "/";
    nest.mainmenus.clear();
    core.qntext = many;
    uis.menubuildno = 3;
    LOADNmenu();
    EXPECT_EQ(menu(2).size(), static_cast<std::size_t>(uis.maxfields));
}

TEST_F(MainWindow, PopupHidesMaskedItemsWhileTheBarShowsThemDisabled) {
    core.cadmode = 1;
    buildmenus();
    uis.menumask = "YN";
    core.qntext = "Pick%One/Two/Three/";
    headlessui().queue(Answer::withchoice(2));
    qn(9);
    EXPECT_FALSE(nest.mainmenus[19][2].visible);
    EXPECT_FALSE(nest.mainmenus[19][2].enabled);
    EXPECT_EQ(uis.choicereg, 0);
    EXPECT_EQ(core.cancelflag, 1);

    headlessui().queue(Answer::withchoice(3));
    core.qntext = "Pick%One/Two/Three/";
    qn(9);
    EXPECT_EQ(uis.choicereg, 3);
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(cad.ikeydisable, 0);
    for (int m = 1; m <= 20; ++m) EXPECT_TRUE(cad.mainmenu.dummy[m].enabled) << m;
    // The list opens half the screen across and 0.4 of it down (qn itself keeps penpos).
    core.qntext = "Pick%One/Two/";
    loadpopup();
    headlessui().queue(Answer::withchoice(1));
    popuplast();
    EXPECT_FLOAT_EQ(core.penpos.x, 15360 / 2.0f);
    EXPECT_FLOAT_EQ(core.penpos.y, 11520 * 0.4f);
    EXPECT_EQ(uis.choicereg, 1);
    // A smaller popup after a larger one shows only its own items.
    core.qntext = "Again%X/";
    headlessui().queue(Answer::withchoice(1));
    qn(9);
    EXPECT_TRUE(headlessui().logged("POPUP Again: X -> 1"));
}

// A command that repeats its popup offers the last choice: Enter takes it. A choice that is
// hidden or out of range is not offered, and Enter then cancels.
TEST_F(MainWindow, PopupOpensWithTheCallersDefaultSelected) {
    core.cadmode = 1;
    buildmenus();
    const struct {
        int16_t preselected;
        const char* mask;
        int16_t chosen;
    } cases[] = {{2, "", 2}, {3, "YY", 3}, {1, "", 1}, {0, "", 0}, {2, "YN", 0}, {4, "", 0}, {-1, "", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preselected);
        uis.menumask = c.mask;
        core.qntext = "Pick%One/Two/Three/";
        uis.defaultanswer = c.preselected;
        headlessui().queue(Answer::withkey(13));
        qn(9);
        EXPECT_EQ(uis.choicereg, c.chosen);
        EXPECT_EQ(core.cancelflag, c.chosen == 0 ? 1 : 0);
        // The next popup of someone else opens with nothing selected.
        EXPECT_EQ(ui().popuppreselected(), 0);
    }
    uis.defaultanswer = 0;
}

// The units panel: a tenth of the window, its text the input units, also kept in `strreg`.
TEST_F(MainWindow, UnitsPanelOnTheToolbar) {
    start("DEMO");
    for (int16_t inch : {1, 0}) {
        settings.inchinput = inch;
        core.strreg = "kept?";
        cad.mainmenu.Frame1.visible = false;
        cad.mainmenu.Frame1.caption = "old";
        unitstitle();
        const char* units = inch ? "Inch" : "Metric";
        EXPECT_EQ(cad.mainmenu.btntoolbar.caption, units);
        EXPECT_TRUE(cad.mainmenu.Frame1.visible);
        EXPECT_TRUE(cad.mainmenu.Frame1.caption.empty());
        EXPECT_DOUBLE_EQ(cad.mainmenu.Frame1.width, 1536);
        EXPECT_DOUBLE_EQ(cad.mainmenu.Frame1.left, 15360 - 1920);
        showunits();
        EXPECT_EQ(core.strreg, units);
    }
}

TEST_F(MainWindow, MenusWhileACommandRuns) {
    core.cadmode = 1;
    buildmenus();
    auto on = [] {
        std::string s;
        for (int m = 1; m <= 20; ++m) s += cad.mainmenu.dummy[m].enabled ? '1' : '0';
        return s;
    };
    menudisable();
    EXPECT_EQ(on(), "00000001000000000000");
    allmenuenable();
    EXPECT_EQ(on(), std::string(20, '1'));
    allmenudisable();
    EXPECT_EQ(on(), std::string(20, '0'));
    menuenable();
    EXPECT_EQ(on(), std::string(20, '1'));
    menudisable2();
    EXPECT_EQ(on(), std::string(20, '0'));
}

TEST_F(MainWindow, ToolbarOrderPairsAndStates) {
    start("DEMO");
    EXPECT_EQ(toolbarkeys(),
              " NEW  OPEN  SAVE | PLOT | BOX  LINE2PT  CIRCLE  POINT | NOTCH  CHAMFER  FILLET | ERASE  TRIM  STRETCH | TEXT |"
              " INDCORN  AUTO2  PREV | CONTROL | UNDO  REDO || NCOUT |||||| RAPID1 || EMAIL ");
    EXPECT_EQ(cad.mainmenu.ImageList1.size(), 25u);
    EXPECT_EQ(toolbarbutton("POINT")->tooltip, "Point");
    EXPECT_EQ(toolbarbutton("EMAIL")->tooltip, "Email Korvane for service");

    const struct {
        const char* key;
        int16_t menu, item, corner;
    } pairs[] = {
        {"NEW", 1, 3, 0},    {"OPEN", 1, 2, 0},     {"SAVE", 1, 1, 0},   {"PLOT", 1, 13, 0},    {"BOX", 2, 10, 0},
        {"LINE2PT", 2, 4, 0}, {"CIRCLE", 3, 1, 0},  {"POINT", 4, 1, 0},  {"NOTCH", 5, 3, 6},    {"CHAMFER", 5, 3, 2},
        {"FILLET", 3, 3, 0}, {"ERASE", 6, 12, 0},   {"TRIM", 13, 1, 0},  {"STRETCH", 9, 8, 0},  {"TEXT", 10, 1, 0},
        {"INDCORN", 8, 1, 0}, {"AUTO2", 8, 6, 0},   {"PREV", 8, 8, 0},   {"CONTROL", 15, 1, 0}, {"UNDO", 6, 15, 0},
        {"REDO", 6, 16, 0},  {"NCOUT", 14, 5, 0},   {"EMAIL", 15, 7, 0}, {"PARA", 5, 12, 0},
    };
    for (const auto& p : pairs) {
        cad.cornerchoice = 0;
        core.pendingmenu = core.pendingitem = 0;
        Toolbar1_ButtonClick(p.key);
        // The View entry and Scale Plot clear the pair's menu for their own dispatch.
        if (p.menu != 8 && !(p.menu == 1 && p.item == 13)) {
            EXPECT_EQ(core.pendingmenu, p.menu) << p.key;
        }
        EXPECT_EQ(core.pendingitem, p.item) << p.key;
        EXPECT_EQ(cad.cornerchoice, p.corner) << p.key;
        EXPECT_EQ(cad.programend, 0) << p.key;
    }
    // Keys that set no pair run nothing, least of all the pair before them; a cancelled path
    // settings dialog leaves no cancel behind.
    for (const char* key : {"BOGUS", "para", "RAPID1"}) {
        core.pendingmenu = 2;
        core.pendingitem = 4;
        core.statusflag = 1;
        Toolbar1_ButtonClick(key);
        EXPECT_EQ(core.pendingmenu, 2) << key;
        EXPECT_EQ(core.pendingitem, 4) << key;
        if (std::string(key) != "RAPID1") {
            EXPECT_EQ(core.statusflag, 1) << key;
        }
        EXPECT_EQ(core.cancelflag, 0) << key;
    }

    // Drawing state with an empty undo ring.
    cad.undosaved = 0;
    cad.undoredo = 0;
    for (ToolButton& b : nest.Toolbar1) b.enabled = false;
    cad.emailallowed = 0;
    settoolbarcad();
    for (const ToolButton& b : nest.Toolbar1) {
        if (b.separator) continue;
        const bool expected = b.key != "UNDO" && b.key != "REDO" && b.key != "EMAIL";
        EXPECT_EQ(b.enabled, expected) << b.key;
    }
    cad.emailallowed = 1;
    settoolbarcad();
    EXPECT_TRUE(toolbarbutton("EMAIL")->enabled);
}

TEST_F(MainWindow, KerfIndicator) {
    core.cadmode = 1;
    const struct {
        int16_t adjust;
        float kerf, factor;
        int16_t process;
        float thickness;
        bool shown;
        const char* text;
    } cases[] = {
        {0, 1.5f, 1, 2, 10, false, ""},
        {1, 0, 1, 2, 10, false, ""},
        {1, 1.5f, 1, 2, 10, true, " 3 mm"},
        {1, 1.5f, 1, 0, 10, true, "***"},
        {1, 1.5f, 1, 2, 0, true, "***"},
        {1, 12.7f, 25.4f, 2, 10, true, " 1 in"},
    };
    for (const auto& c : cases) {
        pth.adjustgeometry = c.adjust;
        pth.kerfwidth = c.kerf;
        settings.ncfactor = c.factor;
        cfg.lengthlabel = c.factor > 1 ? " in" : " mm";
        nc.currentprocess = c.process;
        core.DWG1.thickness = c.thickness;
        cad.mainmenu.txtText1.text.clear();
        showkerf();
        EXPECT_EQ(cad.mainmenu.piccommon.visible, c.shown) << c.kerf;
        if (c.shown) {
            EXPECT_EQ(cad.mainmenu.txtText1.text, c.text) << c.kerf;
        }
    }
}

TEST_F(MainWindow, RecentEntriesOpenNewestFirstAndAVanishedFileKeepsTheDrawing) {
    start("DEMO");
    for (const char* name : {"FLANGE.CAM", "LBRACKET.CAM", "PLATEHOLES.CAM"}) {
        core.strreg = root + name;
        addrecentfile();
    }
    ASSERT_EQ(cadfilemenucount(), 21);
    const struct {
        int16_t item;
        const char* file;
    } cases[] = {{17, "PLATEHOLES.CAM"}, {18, "LBRACKET.CAM"}, {19, "FLANGE.CAM"}};
    for (const auto& c : cases) {
        int16_t m = 1, i = c.item;
        runcommand(m, i);
        EXPECT_EQ(core.fullpathreg, root + c.file) << c.item;
        EXPECT_GT(core.DWG1.NLS, 0) << c.item;
        EXPECT_EQ(i, c.item);
    }
    const int16_t loaded = core.DWG1.NLS;
    fs::remove(root + "PLATEHOLES.CAM");
    headlessui().clearlog();
    int16_t m = 1, i = 17;
    runcommand(m, i);
    EXPECT_EQ(core.DWG1.NLS, loaded);
    EXPECT_TRUE(headlessui().logged("PLATEHOLES.CAM"));
    // Item 20 is the File menu's own; 21 leaves.
    i = 20;
    runcommand(m, i);
    EXPECT_EQ(cad.programend, 0);
    EXPECT_EQ(core.DWG1.NLS, loaded);

    // A rebuild of the menus (a language change) drops the entries: File item 17 is a File
    // item again, not the newest file.
    buildmenus();
    EXPECT_EQ(cadfilemenucount(), 16);
    core.fullpathreg.clear();
    i = 17;
    runcommand(m, i);
    EXPECT_TRUE(core.fullpathreg.empty());
    i = 16;
    cad.cmdlinefile = 0;
    headlessui().queue(Answer::cancel());
    runcommand(m, i);
    EXPECT_TRUE(headlessui().logged("Save existing work?"));
}

// A DWG drawing from the recent files is tidied like an imported one: what the tidy-up marks is
// erased after the usual question, whichever way the orphan option is set.
TEST_F(MainWindow, RecentDwgEntryIsTidiedBeforeItIsShown) {
    const std::string dxf = entities(pairs({{0, "LINE"}, {8, "CUT"}, {10, "0"}, {20, "0"}, {11, "25"}, {21, "0"},
                                            {0, "LINE"}, {8, "CUT"}, {10, "7"}, {20, "7"}, {11, "7"}, {21, "7"},
                                            {0, "LINE"}, {8, "CUT"}, {10, "25"}, {20, "0"}, {11, "25"}, {21, "10"}}));
    std::ofstream(root + "content.dxf") << dxf;
    std::ofstream(root + "converter.sh") << "#!/bin/sh\ncp '" << root << "content.dxf' \"$2\"\n";
    fs::permissions(root + "converter.sh", fs::perms::owner_all);
    std::ofstream(root + "PLATE.DWG") << "drawing";
    for (int16_t orphans : {0, 1}) {
        SCOPED_TRACE(orphans);
        resetprogramstate();
        headlessui().reset();
        core.homedir = root;
        start("DEMO");
        exch.dwgconverter = root + "converter.sh";
        exch.orphansopt = orphans;
        core.strreg = root + "PLATE.DWG";
        addrecentfile();
        headlessui().queue(Answer::yes());
        int16_t m = 1, i = static_cast<int16_t>(cadfilemenucount() - 2);
        runcommand(m, i);
        EXPECT_TRUE(headlessui().logged("You will eliminate 1 entities")) << i;
        ASSERT_EQ(core.DWG1.NLS, 2);
        for (int e = 1; e <= 2; ++e) EXPECT_GT(distanceof(core.DWG1.entities[e].x1, core.DWG1.entities[e].y1, core.DWG1.entities[e].x2, core.DWG1.entities[e].y2), 9);
        EXPECT_EQ(core.cancelflag, 0);
    }
    exch.dwgconverter.clear();
    exch.orphansopt = 0;
}

TEST_F(MainWindow, LeavingHandsTheDrawingBack) {
    // A hand-over from the nesting program: CHAIN.CAM and the resume text, also when empty.
    start("DEMO");
    nctools.chainmode = 2;
    core.workdir = root;
    int16_t m = 1, i = static_cast<int16_t>(cadfilemenucount());
    runcommand(m, i);
    EXPECT_TRUE(exists("CHAIN.CAM"));
    EXPECT_EQ(headlessui().clipboardtext(), "LUMETRA RESUME");
    EXPECT_EQ(cad.programend, 1);
    EXPECT_TRUE(exists("KORVANE.TMP"));
}

TEST_F(MainWindow, LeavingWithACommandLineDrawing) {
    // Unchanged: "GENERAL RESUME", no save, state written, ended by the close box.
    start(root + "FLANGE.CAM");
    ASSERT_GT(core.DWG1.NLS, 0);
    const auto written = fs::last_write_time(root + "FLANGE.CAM");
    const std::string before = read("FLANGE.CAM");
    EXPECT_FALSE(cad.mainmenu.queryclose());
    EXPECT_EQ(cad.programend, 1);
    EXPECT_EQ(cad.exitstatus, 0);
    EXPECT_EQ(headlessui().clipboardtext(), "GENERAL RESUME");
    EXPECT_EQ(read("FLANGE.CAM"), before);
    EXPECT_EQ(fs::last_write_time(root + "FLANGE.CAM"), written);
    EXPECT_TRUE(exists("KORVANE.TMP"));
    EXPECT_FALSE(headlessui().logged("Save existing work"));

    // Changed: saved back under its name, as it is spelt, without a question: not even the
    // writer's whether to overwrite the program's own file.
    fs::copy_file(root + "FLANGE.CAM", root + "lower.cam");
    for (const char* name : {"FLANGE.CAM", "lower.cam"}) {
        SCOPED_TRACE(name);
        resetprogramstate();
        headlessui().reset();
        core.homedir = root;
        start(root + name);
        ASSERT_GT(core.DWG1.NLS, 0);
        core.DWG1.entities[1].x1 += 5;
        int16_t m = 1, i = static_cast<int16_t>(cadfilemenucount());
        runcommand(m, i);
        EXPECT_EQ(cad.programend, 1);
        EXPECT_NE(read(name), before);
        EXPECT_FALSE(headlessui().logged("Save existing work"));
        EXPECT_FALSE(headlessui().logged("Overwrite"));
        EXPECT_FALSE(exists("LOWER.CAM"));
        EXPECT_EQ(headlessui().clipboardtext(), "GENERAL RESUME");
    }
}

TEST_F(MainWindow, LeavingAskingToSave) {
    const struct {
        std::vector<Answer> answers;
        bool ends;
    } cases[] = {
        {{Answer::cancel()}, false},
        {{Answer::no()}, true},
        {{Answer::yes(), Answer::cancel()}, false},                     // the save chooser cancelled
        {{Answer::yes(), Answer::withtext("/nonexistent/dir/X.CAM")}, false},  // the save failed
        {{Answer::yes(), Answer::withtext("")}, false},
    };
    for (const auto& c : cases) {
        resetprogramstate();
        headlessui().reset();
        core.homedir = root;
        start("DEMO");
        core.workdir = root;
        core.strreg = root + "FLANGE.CAM";
        int16_t mode = 3;
        core.fullpathreg = root + "FLANGE.CAM";
        camfileio(mode);
        ASSERT_GT(core.DWG1.NLS, 0);
        cad.cmdlinefile = 0;
        fs::remove(root + "KORVANE.TMP");
        const int16_t count = core.DWG1.NLS;
        headlessui().setclipboardtext("before");
        for (const Answer& a : c.answers) headlessui().queue(a);
        int16_t m = 1, i = static_cast<int16_t>(cadfilemenucount());
        runcommand(m, i);
        EXPECT_EQ(cad.programend, c.ends ? 1 : 0) << c.answers.size();
        EXPECT_EQ(core.DWG1.NLS, count);
        EXPECT_TRUE(headlessui().logged("Save existing work?"));
        EXPECT_EQ(exists("KORVANE.TMP"), c.ends);
    }
}

TEST_F(MainWindow, LeavingWithAnEmptyDrawingLeavesTheClipboardAlone) {
    start("DEMO");
    headlessui().setclipboardtext("someone else's");
    int16_t m = 1, i = static_cast<int16_t>(cadfilemenucount());
    runcommand(m, i);
    EXPECT_EQ(cad.programend, 1);
    EXPECT_EQ(headlessui().clipboardtext(), "someone else's");
}

TEST_F(MainWindow, LeavingATrackingPlate) {
    core.cadmode = 1;
    buildmenus();
    nctools.chainmode = 3;
    cad.plateentry = 12;
    cad.platenumber = 12;
    for (bool tracking : {false, true}) {
        cad.trackingenabled = tracking ? 1 : 0;
        cad.programend = 0;
        // An answer left unasked by the case before is no answer to this one.
        headlessui().reset();
        headlessui().queue(Answer::yes());
        int16_t m = 1, i = static_cast<int16_t>(cadfilemenucount());
        runcommand(m, i);
        EXPECT_EQ(headlessui().logged("Update record  12?"), tracking);
        if (tracking) {
            // Without the database the record cannot be written: the program stays with the
            // drawing, and leaves when the user no longer asks for the update.
            EXPECT_EQ(cad.programend, 0);
            EXPECT_TRUE(headlessui().logged("Plate record not updated"));
            EXPECT_EQ(headlessui().clipboardtext(), "");
            headlessui().queue(Answer::no());
            runcommand(m, i);
        }
        EXPECT_EQ(cad.programend, 1);
        EXPECT_EQ(headlessui().clipboardtext(), tracking ? "QUORELL RESUME" : "");
    }
}

// A plate of the tracking database, reached through an ODBC data source of the test's own
// (an SQLite file): loaded by its entry number, and on leaving written back into its record
// or only resumed, as the user answers.
class TrackingDatabase : public MainWindow {
protected:
    OdbcSource direct;

    static OdbcSourceFolder& sources() {
        static OdbcSourceFolder folder({"TESTPLATES"});
        return folder;
    }

    void SetUp() override {
        MainWindow::SetUp();
        if (sources().driver.empty()) GTEST_SKIP() << "no SQLite ODBC driver on this system";
        ASSERT_FALSE(sources().dir.empty());
        sources().use();
        std::ofstream(root + "QUORELL.DAT") << "TESTPLATES\r\n";
        ASSERT_TRUE(direct.open("TESTPLATES", "", "")) << direct.error;
        ASSERT_TRUE(direct.execute("DROP TABLE IF EXISTS PLATESTABLE", {})) << direct.error;
        ASSERT_TRUE(direct.execute("CREATE TABLE PLATESTABLE (ENTRYNUMBER INTEGER, FILENAME TEXT, CAMFILE TEXT)", {})) << direct.error;
        ASSERT_TRUE(direct.execute("INSERT INTO PLATESTABLE VALUES (?, ?, ?)",
                                   {OdbcValue::whole(12), OdbcValue::textof("FLANGE"), OdbcValue::textof(read("FLANGE.CAM"))}))
            << direct.error;
    }
    void TearDown() override {
        direct.close();
        closeplatedb();
        freshneststates();
        sources().restore();
        MainWindow::TearDown();
    }
    std::string storedcam(int entry) {
        std::string text;
        bool found = false;
        EXPECT_TRUE(direct.firstvalue("SELECT CAMFILE FROM PLATESTABLE WHERE ENTRYNUMBER = ?", {OdbcValue::whole(entry)}, text, found))
            << direct.error;
        return text;
    }
};

TEST_F(TrackingDatabase, PlateIsLoadedAndWrittenBackOrResumed) {
    const std::string stored = storedcam(12);
    const struct {
        Answer answer;
        const char* clipboard;
        bool written;
    } cases[] = {{Answer::no(), "QUORELL RESUME", false}, {Answer::yes(), "QUORELL UPDATE", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipboard);
        resetprogramstate();
        headlessui().reset();
        core.homedir = root;
        start("QUORELL 12");
        ASSERT_EQ(cad.programend, 0) << headlessui().log().back();
        ASSERT_GT(core.DWG1.NLS, 0);
        EXPECT_EQ(cad.trackingenabled, 1);
        EXPECT_EQ(core.DWG1.partname, "FLANGE");
        const int16_t count = core.DWG1.NLS;
        core.DWG1.entities[1].x1 += 5;
        headlessui().queue(c.answer);
        int16_t m = 1, i = static_cast<int16_t>(cadfilemenucount());
        runcommand(m, i);
        EXPECT_EQ(cad.programend, 1);
        EXPECT_EQ(headlessui().clipboardtext(), c.clipboard);
        EXPECT_EQ(cad.trackingopen, 0);
        const std::string now = storedcam(12);
        if (!c.written) {
            EXPECT_EQ(now, stored);
            continue;
        }
        ASSERT_NE(now, stored);
        // What was written is the drawing: it reads back whole, with the change.
        const float moved = core.DWG1.entities[1].x1;
        core = corestate{};
        nest.camreadbuf = now;
        exch.camtomemory = 1;
        core.fullpathreg.clear();
        int16_t mode = 6;
        camfileio(mode);
        exch.camtomemory = 0;
        EXPECT_EQ(core.statusflag, 0);
        EXPECT_EQ(core.DWG1.NLS, count);
        EXPECT_NEAR(core.DWG1.entities[1].x1, moved, 1e-3);
    }
}

TEST_F(TrackingDatabase, APlateThatCannotBeHadEndsTheStart) {
    const struct {
        const char* what;
        const char* words;
        const char* config;  // nullptr: no QUORELL.DAT
    } cases[] = {
        {"no such plate", "QUORELL 99", "TESTPLATES\r\n"},
        {"no such data source", "QUORELL 12", "NOSUCHSOURCE\r\n"},
        {"empty configuration", "QUORELL 12", ""},
        {"configuration created", "QUORELL 12", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetprogramstate();
        headlessui().reset();
        core.homedir = root;
        if (c.config) std::ofstream(root + "QUORELL.DAT", std::ios::binary) << c.config;
        else fs::remove(root + "QUORELL.DAT");
        start(c.words);
        EXPECT_EQ(cad.programend, 1);
        EXPECT_EQ(cad.exitstatus, 1);
        EXPECT_EQ(core.DWG1.NLS, 0);
        EXPECT_TRUE(headlessui().logged("not loaded"));
        EXPECT_EQ(cad.trackingopen, 0);
        if (!c.config) {
            EXPECT_EQ(read("QUORELL.DAT"), "PLATESDB\r\n");
        }
    }
}

TEST_F(MainWindow, DispatcherStepsAndFormEvents) {
    start("DEMO");
    // Bevel and unknown menus run nothing; the item comes back as given.
    for (int16_t menu : {16, 0, 21}) {
        int16_t m = menu, i = 4;
        core.cancelflag = 1;
        runcommand(m, i);
        EXPECT_EQ(core.pendingitem, 4);
        EXPECT_EQ(core.cancelflag, 0);
        EXPECT_EQ(m, menu);
    }
    // Help opens the help file; without it the box says where it was looked for.
    cad.mainmenu.itemclick(18, 1);
    EXPECT_TRUE(headlessui().logged("Korvane Help.chm"));
    write("Korvane Help.chm", "x");
    cad.mainmenu.itemclick(18, 1);
    ASSERT_EQ(headlessui().opened.size(), 1u);
    // A popup click leaves its index; the right button ends an entry; Terminate cancels.
    cad.mainmenu.itemclick(19, 3);
    EXPECT_EQ(uis.choicereg, 3);
    core.cancelflag = 0;
    cad.mainmenu.mousedown(2);
    EXPECT_EQ(core.cancelflag, 1);
    core.cancelflag = 0;
    cad.mainmenu.mousedown(1);
    EXPECT_EQ(core.cancelflag, 0);
    cad.mainmenu.terminate();
    EXPECT_EQ(core.cancelflag, 1);
    // The Language menu switches and rebuilds: the item stays ticked.
    cad.mainmenu.itemclick(17, 1);
    EXPECT_TRUE(nest.mainmenus[17][1].checked);
    EXPECT_EQ(cad.programend, 0);
}

}  // namespace
}  // namespace cnc
