// The nest toolbar built headless: its order, groups, tips and first states, the key table of
// a press, the accept/reject mode, and the indicators beside the buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cad/shell/mainmenu.h"
#include "nesting/shell/mainwindow.h"
#include "nesting/nesting.h"
#include "nesting/shell/nesttoolbar.h"
#include "platform/headless/headless.h"
#include "cad/cadstate.h"
#include "config/configstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "nesting/shell/shellstate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

// Drives the toolbar and its indicators through global state that every test shares: core, nest,
// nestshell, settings and pth. The fixture puts the program in nesting mode and builds a fresh
// bar; a test then presses keys or calls a mode or indicator function and reads the result back
// from those globals. A command shows up as the pair core.pendingmenu and core.pendingitem, a
// button's state through button(). Globals outlive a test, so a test sets the values it depends on
// before it acts. NestIndicators adds the unit settings on top of this setup.
class NestToolbar : public ::testing::Test {
protected:
    void SetUp() override {
        core.cadmode = 0;
        // The mode must be set before the loading calls, and the image list must be filled before
        // loadbar(), which takes each button's picture from that list.
        core.nestmode = 1;
        loadimagelist();
        loadbar();
    }
    // Throws on an unknown key, so the test fails with the key's name instead of dereferencing
    // null. The reference points into the live toolbar, so fetch it again after loadbar() or
    // toolbaron().
    static ToolButton& button(const std::string& key) {
        ToolButton* b = toolbarbutton(key);
        if (!b) throw std::runtime_error("no button " + key);
        return *b;
    }
    static void press(const std::string& key) {
        // Clearing the pair first makes 0, 0 mean that this press posted nothing; otherwise a
        // silent key would seem to repeat the command of the press before it.
        core.pendingmenu = core.pendingitem = 0;
        nesttoolbarclick(key);
    }
};

TEST_F(NestToolbar, ButtonsAndSeparatorsInOrder) {
    std::vector<std::string> keys;
    // Separators are written as "|" so that one list comparison covers their places as well as the
    // buttons' order.
    for (const ToolButton& b : nest.Toolbar1) keys.push_back(b.separator ? "|" : b.key);
    const std::vector<std::string> expected = {
        "NEW", "OPEN", "SAVE", "|", "PLUS", "MINUS", "|", "SPREAD", "|", "PAUSE", "PLAY", "FFORWARD", "|",
        "RESEQ", "KORVANE", "NCOUT6", "PLOT", "MOVELEFT", "MOVEDOWN", "MOVERIGH", "MOVEUP", "SHOWDIST",
        "ROTATE", "ARRAY1", "ALIGN", "WRENCH", "TORCHES", "PLATE", "TRIM", "INDCORN", "AUTO2", "GASAXE",
        "BRIDGE", "EMAIL", "OOPS", "YES", "NO"};
    EXPECT_EQ(keys, expected);
    EXPECT_FALSE(nestshell.toolbarwrappable);
    EXPECT_TRUE(nestshell.mainmenu.Toolbar1.visible);
}

TEST_F(NestToolbar, TipsDescriptionsPicturesAndFirstStates) {
    struct row {
        const char* key;
        const char* tip;
        bool enabled, visible;
    };
    // Enabled and visible are independent: OOPS is shown but disabled, YES and NO are enabled but
    // hidden, and KORVANE is neither enabled nor visible.
    const row rows[] = {
        {"NEW", "New Nest", true, true},          {"SPREAD", "Parts List", true, true},
        {"KORVANE", "Edit nest geometry in KORVANE", false, false},
        {"NCOUT6", "Output", true, true},         {"MOVEUP", "Move UP", true, true},
        {"ARRAY1", "Array", true, true},          {"TRIM", "Plate Trim", true, true},
        {"INDCORN", "View-Indicate Corners", true, true},
        {"EMAIL", "Send Service Email", true, true}, {"OOPS", "Oops", false, true},
        {"YES", "Accept", true, false},           {"NO", "Reject", true, false},
    };
    for (const row& r : rows) {
        const ToolButton& b = button(r.key);
        EXPECT_EQ(b.tooltip, r.tip) << r.key;
        EXPECT_EQ(b.description, b.tooltip) << r.key;
        EXPECT_EQ(b.enabled, r.enabled) << r.key;
        EXPECT_EQ(b.visible, r.visible) << r.key;
    }
    // Every button has its picture; TRIM's is the plate-trim one.
    for (const ToolButton& b : nest.Toolbar1)
        if (!b.separator) EXPECT_NE(b.picture, nullptr) << b.key;
    EXPECT_EQ(button("TRIM").picture, nesticon("PLTRIM"));
}

TEST_F(NestToolbar, ImageListHoldsTheDrawnPicturesInLoadingOrder) {
    EXPECT_EQ(nestimagekeys().size(), 45u);
    EXPECT_EQ(nestshell.ImageList1size, 16);
    std::size_t at = 0;
    // The index moves forward through the key list and is never reset, so the images may leave out
    // keys but must keep their order. An image that comes too late, or whose key is unknown, runs
    // the index to the end and fails there.
    for (const ToolImage& image : nestshell.ImageList1) {
        while (at < nestimagekeys().size() && nestimagekeys()[at] != image.key) ++at;
        EXPECT_LT(at, nestimagekeys().size()) << image.key << " out of order";
        // A 16 x 16 pixel map: header, colours, then 16 rows of 16.
        EXPECT_EQ(std::string(image.picture[0]).rfind("16 16 ", 0), 0u) << image.key;
    }
}

TEST_F(NestToolbar, AMissingPictureShowsTheKey) {
    // This depends on YES being first in the loading order. NO still has its picture afterwards,
    // which shows that pictures are found by key and not by position.
    nestshell.ImageList1.erase(nestshell.ImageList1.begin());  // "YES"
    loadbar();
    EXPECT_EQ(button("YES").picture, nullptr);
    EXPECT_EQ(button("YES").key, "YES");
    EXPECT_NE(button("NO").picture, nullptr);
}

TEST_F(NestToolbar, KeysPostTheirCommandPairs) {
    struct row {
        const char* key;
        int16_t menu, item;
    };
    // A key needs no button on the bar to post its pair: INTERACT, ADDPART1, OMIT, DELETE, NCOUT1
    // and EXPLORER have none. Some keys share a command, as OMIT and DELETE do with 4, 12.
    // Matching is case-sensitive, so "new" gives 0, 0, and PLTRIM names a picture, not a command.
    const row rows[] = {
        {"NEW", 1, 1},      {"OPEN", 1, 2},      {"SPREAD", 1, 5},   {"SAVE", 2, 5},     {"PLOT", 2, 8},
        {"WRENCH", 2, 9},   {"TRIM", 2, 10},     {"PLATE", 2, 11},   {"INTERACT", 2, 12}, {"TORCHES", 2, 13},
        {"PLUS", 3, 1},     {"ADDPART1", 3, 1},  {"PLAY", 3, 2},     {"FFORWARD", 3, 4}, {"MINUS", 3, 5},
        {"ROTATE", 4, 3},   {"ALIGN", 4, 5},     {"MOVELEFT", 4, 6}, {"MOVEDOWN", 4, 7}, {"MOVEUP", 4, 8},
        {"MOVERIGH", 4, 9}, {"SHOWDIST", 4, 11}, {"OMIT", 4, 12},    {"DELETE", 4, 12},  {"ARRAY1", 4, 13},
        {"OOPS", 4, 18},    {"INDCORN", 5, 1},   {"AUTO2", 5, 6},    {"RESEQ", 6, 1},    {"NCOUT6", 6, 6},
        {"NCOUT1", 6, 6},   {"EXPLORER", 7, 1},  {"KORVANE", 7, 2},  {"GASAXE", 7, 9},   {"BRIDGE", 7, 10},
        {"EMAIL", 7, 11},   {"PAUSE", 0, 0},     {"YES", 0, 0},      {"NO", 0, 0},       {"PLTRIM", 0, 0},
        {"new", 0, 0},      {"", 0, 0},
    };
    for (const row& r : rows) {
        press(r.key);
        EXPECT_EQ(core.pendingmenu, r.menu) << r.key;
        EXPECT_EQ(core.pendingitem, r.item) << r.key;
    }
}

TEST_F(NestToolbar, FlagsAndTheViewRequest) {
    struct row {
        const char* key;
        int16_t viewbefore, viewafter;
    };
    // A waiting point (-1) ends on YES, NO and INDCORN (1) or AUTO2 (2); no wait stays 0.
    const row rows[] = {{"YES", 0, 0}, {"YES", -1, 1}, {"NO", -1, 1}, {"NO", 0, 0},
                        {"INDCORN", -1, 1}, {"INDCORN", 0, 0}, {"AUTO2", -1, 2}, {"AUTO2", 0, 0}};
    for (const row& r : rows) {
        // Both flags are reset for each row, since the flag set by a YES or NO row would otherwise
        // still be set in the next one.
        nest.acceptflag = nest.rejectflag = 0;
        nest.viewrequest = r.viewbefore;
        press(r.key);
        EXPECT_EQ(nest.viewrequest, r.viewafter) << r.key << " " << r.viewbefore;
        // The key is wrapped in std::string because comparing the bare pointers would not compare
        // the text. The bool then stands for the expected 0 or 1.
        EXPECT_EQ(nest.acceptflag, std::string(r.key) == "YES") << r.key;
        EXPECT_EQ(nest.rejectflag, std::string(r.key) == "NO") << r.key;
    }
    press("PAUSE");
    // The second press leaves the flag at 1, so PAUSE sets it and does not toggle it.
    press("PAUSE");
    EXPECT_EQ(nest.pauseflag, 1);
    EXPECT_EQ(core.pendingmenu, 0);
    press("RESEQ");
    EXPECT_EQ(gfx.reseqrequest, 1);
    // RESEQ leaves the drawing without a pointer picture, while MOVERIGH below puts its own button
    // picture there.
    EXPECT_EQ(nestshell.drawingmouseicon, nullptr);
    press("MOVERIGH");
    EXPECT_EQ(nestshell.drawingmouseicon, nesticon("MOVERIGH"));
}

TEST_F(NestToolbar, AcceptRejectModeAndBack) {
    button("PLOT").visible = false;  // hidden by another subsystem before the mode
    // Starting from 1 lets the zeros checked below prove that zabuttons() itself clears old
    // answers.
    nest.acceptflag = nest.rejectflag = 1;
    zabuttons();
    for (const ToolButton& b : nest.Toolbar1) {
        // RESEQ is kept here under this test's flags; the table in the next test shows when it is
        // hidden instead.
        const bool kept = b.key == "INDCORN" || b.key == "AUTO2" || b.key == "YES" || b.key == "NO" || b.key == "RESEQ";
        EXPECT_EQ(b.visible, kept) << b.key;
    }
    EXPECT_TRUE(button("YES").enabled);
    EXPECT_FALSE(button("OOPS").enabled);
    EXPECT_FALSE(nestshell.mainmenu.btntoolbar.enabled);
    EXPECT_EQ(nest.acceptflag, 0);
    EXPECT_EQ(nest.rejectflag, 0);

    remzabuttons();
    EXPECT_TRUE(button("OOPS").visible);
    EXPECT_FALSE(button("OOPS").enabled);
    // PLOT was hidden before the mode began and is shown after it: remzabuttons() does not bring
    // back the earlier visibility.
    EXPECT_TRUE(button("PLOT").visible);
    for (const char* key : {"YES", "NO", "KORVANE"}) EXPECT_FALSE(button(key).visible) << key;
    EXPECT_TRUE(nestshell.mainmenu.btntoolbar.enabled);
}

TEST_F(NestToolbar, ResequenceButtonInAcceptRejectMode) {
    struct row {
        int16_t entryreseq, sortexpand;
        bool shownbefore, duringmode, aftermode;
    };
    // During the mode RESEQ is shown if it was shown before, unless entryreseq is nonzero and
    // sortexpand is 1: row {1, 1, true} hides it, {0, 1, true} does not. Afterwards a nonzero
    // entryreseq shows it even if it was hidden before, as in {1, 0, false}; with 0 it stays as it
    // was.
    const row rows[] = {
        {1, 0, true, true, true},    {1, 1, true, false, true},  {0, 1, true, true, true},
        {1, 0, false, false, true},  {0, 0, false, false, false}, {2, 1, true, false, true},
    };
    for (const row& r : rows) {
        // A fresh bar for each row keeps the visibility left by the previous row's mode out of
        // this one.
        loadbar();
        nest.entryreseqflag = r.entryreseq;
        nestshell.sortexpandflag = r.sortexpand;
        button("RESEQ").visible = r.shownbefore;
        zabuttons();
        EXPECT_EQ(button("RESEQ").visible, r.duringmode) << r.entryreseq << r.sortexpand << r.shownbefore;
        remzabuttons();
        EXPECT_EQ(button("RESEQ").visible, r.aftermode) << r.entryreseq << r.sortexpand << r.shownbefore;
    }
}

TEST(NestToolbarEmpty, AcceptRejectModeOnAnEmptyToolbarChangesNothing) {
    core.nestmode = 0;
    nest.Toolbar1.clear();
    // Each value is set to the opposite of what the call would leave on a filled bar, so an
    // unchanged value proves that the call did nothing. The same holds for the false before
    // remzabuttons().
    nestshell.mainmenu.btntoolbar.enabled = true;
    nest.acceptflag = nest.rejectflag = 1;
    zabuttons();
    EXPECT_TRUE(nestshell.mainmenu.btntoolbar.enabled);
    EXPECT_EQ(nest.acceptflag, 1);
    EXPECT_EQ(nest.rejectflag, 1);
    nestshell.mainmenu.btntoolbar.enabled = false;
    remzabuttons();
    EXPECT_FALSE(nestshell.mainmenu.btntoolbar.enabled);
}

TEST_F(NestToolbar, OnRebuildsTheButtonsAndOffHidesThem) {
    // OOPS starts disabled, so finding it disabled again after toolbaron() shows that the buttons
    // were rebuilt and not just made visible.
    button("OOPS").enabled = true;
    nestshell.mainmenu.Frame1.visible = true;
    toolbaron();
    EXPECT_EQ(nestshell.toolbarshown, 1);
    EXPECT_FALSE(button("OOPS").enabled);
    EXPECT_FALSE(nestshell.mainmenu.Frame1.visible);
    EXPECT_TRUE(headlessui().toolbarvisible());
    toolbaroff();
    EXPECT_EQ(nestshell.toolbarshown, 0);
    EXPECT_FALSE(nestshell.mainmenu.Toolbar1.visible);
    EXPECT_FALSE(headlessui().toolbarvisible());
}

// ---------------------------------------------------------------- indicators

class NestIndicators : public NestToolbar {
protected:
    void SetUp() override {
        NestToolbar::SetUp();
        // The label brings its own space before the unit; the space before the number in the
        // expected texts comes from the code under test.
        cfg.lengthlabel = " mm";
        settings.unitfactor = 1;
    }
};

TEST_F(NestIndicators, NestTypePictureColourAndText) {
    struct row {
        int16_t commoncut, bridging, bridgetype;
        float separation, bridgewidth, factor;
        const char* picture;  // nullptr: hidden
        int colour;
        const char* text;
    };
    // Spacing and bridge width differ, so the text tells which one was used: common cut shows the
    // spacing divided by the display factor (25.4 / 25.4 gives 1), bridging shows the bridge
    // width. Bridge types 2 to 6 have pictures of their own; 0, 1 and 7 share BRIDGE.
    const row rows[] = {
        {1, 0, 1, 10, 3, 1, "CUT", 12, " 10 mm"},
        {1, 1, 2, 10, 3, 1, "CUT", 12, " 10 mm"},  // common cut wins over bridging
        {1, 0, 1, 25.4f, 3, 25.4f, "CUT", 12, " 1 mm"},
        {0, 1, 0, 10, 3, 1, "BRIDGE", 9, " 3 mm"},
        {0, 1, 1, 10, 1.5f, 1, "BRIDGE", 9, " 1.5 mm"},
        {0, 1, 2, 10, 3, 1, "NEGBRIDGE", 9, " 3 mm"},
        {0, 1, 3, 10, 3, 1, "SKIP", 9, " 3 mm"},
        {0, 1, 4, 10, 3, 1, "SKIPPLUSENTRY", 9, " 3 mm"},
        {0, 1, 5, 10, 3, 1, "TABCUT", 9, " 3 mm"},
        {0, 1, 6, 10, 3, 1, "TABENTRY", 9, " 3 mm"},
        {0, 1, 7, 10, 3, 1, "BRIDGE", 9, " 3 mm"},
        {0, 0, 1, 10, 3, 1, nullptr, -1, ""},
    };
    for (const row& r : rows) {
        // A default control and an empty text keep the previous row's picture, colour and wording
        // from satisfying this row's checks.
        nestshell.mainmenu.piccommon = LabelControl{};
        nestshell.mainmenu.txtText1.text.clear();
        nest.commoncut = r.commoncut;
        pth.bridgenest = r.bridging;
        pth.bridgetype = r.bridgetype;
        nest.partspacing = r.separation;
        settings.bridgewidth = r.bridgewidth;
        settings.displayfactor = r.factor;
        nestshell.mainmenu.Frame1.visible = false;
        shownesttype();
        const std::string tag = std::to_string(r.commoncut) + std::to_string(r.bridging) + std::to_string(r.bridgetype);
        EXPECT_EQ(nestshell.mainmenu.piccommon.visible, r.picture != nullptr) << tag;
        EXPECT_TRUE(nestshell.mainmenu.Frame1.visible) << tag;  // the title shows it again
        // The hidden row stops here, so its colour of -1 and its empty text are never compared.
        if (!r.picture) continue;
        EXPECT_EQ(nestshell.mainmenu.piccommon.picture, nestbitmap(r.picture)) << tag;
        // Two null pointers would pass the comparison above, so this line proves that the picture
        // exists.
        EXPECT_NE(nestshell.mainmenu.piccommon.picture, nullptr) << tag;
        EXPECT_EQ(nestshell.mainmenu.piccommon.backcolour, r.colour) << tag;
        EXPECT_TRUE(nestshell.mainmenu.piccommon.underline) << tag;
        EXPECT_EQ(nestshell.mainmenu.txtText1.text, r.text) << tag;
    }
    nest.commoncut = 1;
    nest.partspacing = 10;
    shownesttype();
    // Half of the part spacing: 10 / 2 = 5.
    EXPECT_FLOAT_EQ(nest.halfgap, 5);
    EXPECT_EQ(nestshell.mainmenu.piccommon.tooltip, "Common cutting mode");
}

TEST_F(NestIndicators, BridgeButtonFollowsTheNestType) {
    // Common cut must be off, because it takes precedence over bridging.
    nest.commoncut = 0;
    for (int16_t bridging : {1, 0}) {
        pth.bridgenest = bridging;
        shownesttype();
        EXPECT_EQ(button("BRIDGE").enabled, bridging == 1);
    }
}

TEST_F(NestIndicators, OutsideNestingModeNothingChanges) {
    core.nestmode = 0;
    core.plotmode = 1;
    nest.commoncut = 1;
    nestshell.mainmenu.piccommon.visible = false;
    // In nesting mode shownesttype() also writes the window title; the marker text shows that it
    // leaves the title alone here.
    headlessui().setcaption("kept");
    shownesttype();
    EXPECT_FALSE(nestshell.mainmenu.piccommon.visible);
    EXPECT_EQ(nest.halfgap, 0);
    EXPECT_EQ(headlessui().caption(), "kept");
}

TEST_F(NestIndicators, FileTypeButtonAndUnits) {
    core.strreg = "DXF->NC";
    // setunits() takes its text from core.strreg, so the string must be stored there before the
    // call.
    setunits();
    EXPECT_EQ(nestshell.mainmenu.btntoolbar.caption, "DXF->NC");
    EXPECT_TRUE(nestshell.mainmenu.Frame1.visible);

    // In nesting mode the units never replace the file types.
    core.strreg = "kept";
    showunits();
    EXPECT_EQ(nestshell.mainmenu.btntoolbar.caption, "DXF->NC");
    EXPECT_EQ(core.strreg, "kept");

    core.nestmode = 0;
    core.plotmode = 1;
    for (int16_t inch : {1, 0}) {
        settings.inchinput = inch;
        // Outside nesting mode showunits() overwrites core.strreg with the unit name, and the
        // button takes the same text.
        showunits();
        EXPECT_EQ(core.strreg, inch ? "Inch" : "Metric");
        EXPECT_EQ(nestshell.mainmenu.btntoolbar.caption, core.strreg);
    }
    EXPECT_GT(nestshell.mainmenu.Frame1.width, 0);
}

TEST_F(NestIndicators, FileTypeButtonPressPostsSetFileTypes) {
    // Accept/reject mode disables this control and the state outlives a test, so it is enabled
    // explicitly.
    nestshell.mainmenu.btntoolbar.enabled = true;
    btntoolbar_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(core.pendingmenu, 1);
    EXPECT_EQ(core.pendingitem, 11);
    core.pendingmenu = core.pendingitem = 0;
    core.nestmode = 0;
    core.plotmode = 1;
    btntoolbar_MouseDown(2, 0, 0, 0);
    EXPECT_EQ(core.pendingmenu, 0);
}

TEST_F(NestIndicators, IndicatorPlacedTwoWidthsFromTheScreenEdge) {
    headlessui().metrics.screenwidth = 20000;
    loadcommoncut();
    // The position follows from the control's own width: a width of 500 would give 20000 - 1000 =
    // 19000.
    EXPECT_DOUBLE_EQ(nestshell.mainmenu.piccommon.left, 20000 - 2 * nestshell.mainmenu.piccommon.width);
}

TEST_F(NestIndicators, KerfIsNotShownInTheNestingProgram) {
    nestshell.mainmenu.piccommon.visible = false;
    // The CAD window has an indicator of its own, so both are hidden first and both must still be
    // hidden after the call.
    cad.mainmenu.piccommon.visible = false;
    showkerf();
    EXPECT_FALSE(nestshell.mainmenu.piccommon.visible);
    EXPECT_FALSE(cad.mainmenu.piccommon.visible);
}

}  // namespace
}  // namespace cnc
