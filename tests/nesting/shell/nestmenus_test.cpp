// The nesting program's menu builder and the menus of both program modes, headless.
#include <gtest/gtest.h>

#include "config/programstate.h"
#include "nesting/shell/nestmenus.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/shell/shellstate.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

// Captions of item array `m`, a leading "!" for a disabled item.
std::vector<std::string> menu(int m) {
    std::vector<std::string> out;
    const auto& list = nestshell.mainmenu.items(static_cast<int16_t>(m));
    // Items count from 1 and slot 0 is passed over, so element i - 1 of the result is item i:
    // menu(1)[12] is item 13.
    for (std::size_t i = 1; i < list.size(); ++i) out.push_back((list[i].enabled ? "" : "!") + list[i].caption);
    return out;
}

// Hidden menus are left out, so the result shows the order of the visible titles; an element's
// position equals its menu number minus one only while no hidden menu lies before it.
std::vector<std::string> bar() {
    std::vector<std::string> out;
    for (int m = 1; m <= nesttopmenucount; ++m)
        if (nestshell.mainmenu.dummy[static_cast<std::size_t>(m)].visible) out.push_back(nestshell.mainmenu.dummy[static_cast<std::size_t>(m)].caption);
    return out;
}

// The builder takes no arguments: it reads the menu number, the text and the mask from shared
// state, so all three are set before the call. The number is one above the item array it fills, 7
// for array 6, and 1 stands for the bar itself.
void build(int16_t index, const std::string& text, const std::string& mask = "") {
    uis.menubuildno = index;
    core.qntext = text;
    uis.menumask = mask;
    nestloadnmenu();
}

// Text up to "%" is the title, and each item is closed by "/". An unclosed tail is dropped, so
// "Closed/Open" gives one item, while "A//B/" gives three with an empty one in the middle. Letter
// k of the mask belongs to item k, and N in either case disables it.
TEST(NestMenuBuilder, GrammarAndMask) {
    struct Case {
        const char* text;
        std::string mask;
        std::vector<std::string> items;
    };
    // Thirteen letters for thirteen items: eleven Y, then N for item 12 and Y for item 13.
    const std::string filemask = std::string(11, 'Y') + "NY";
    const Case cases[] = {
        {"Resequence%Columns/Column Snake/Rows/Row Snake/Next Closest/Minimum Rapid/Indicate Next/", "",
         {"Columns", "Column Snake", "Rows", "Row Snake", "Next Closest", "Minimum Rapid", "Indicate Next"}},
        {"F%1/2/3/4/5/6/7/8/9/10/11/12/E&xit/", filemask, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "!12", "E&xit"}},
        {"A%One/Two/", "n", {"!One", "Two"}},
        {"Output%Resequence/-/Edit in Korvane/Set Pierce/-/Generate Output/Unfreeze Nest/", "",
         {"Resequence", "-", "Edit in Korvane", "Set Pierce", "-", "Generate Output", "Unfreeze Nest"}},
        {"T%Closed/Open", "", {"Closed"}},
        {"No title/Second/", "", {"No title", "Second"}},
        {"E%A//B/", "", {"A", "", "B"}},
        {"X%nothing closed", "", {""}},  // only the array's own first item
        {"M%A/B/C/", "YN", {"A", "!B", "C"}},  // beyond the mask: enabled
    };
    for (const Case& c : cases) {
        // Each row starts from fresh state, so items left by a longer row before it cannot be
        // counted.
        resetprogramstate();
        build(7, c.text, c.mask);
        EXPECT_EQ(menu(6), c.items) << c.text;
        // The mask serves one build only; if it stayed set, the next menu built without a mask
        // would inherit the disabled items.
        EXPECT_TRUE(uis.menumask.empty());
        // The item texts must match the captions one for one. The row that closes no item is left
        // out, since its single empty caption is the array's own and not built from the text.
        for (std::size_t k = 1; k <= c.items.size() && c.items[0] != ""; ++k)
            EXPECT_EQ(nest.itemtexts[k], nest.mainmenus[6][k].caption) << c.text;
    }
    // The title before "%" shows nowhere.
    EXPECT_TRUE(bar().empty());
}

TEST(NestMenuBuilder, ItemTextsGrowWithoutOverrun) {
    build(2, "A%x/y/");
    EXPECT_EQ(nestshell.itemcapacity, itemtextsdefault);
    // One element more than the capacity, because item numbers start at 1 and slot 0 stays unused.
    EXPECT_EQ(nest.itemtexts.size(), static_cast<std::size_t>(itemtextsdefault) + 1);
    std::string many = "Language%";
    // Builds 130 items, "&L1" to "&L130". The last one is read at index 130, which needs at least
    // 131 elements, so growing to exactly 130 would be one short.
    for (int i = 1; i <= 130; ++i) many += "&L" + std::to_string(i) + "/";
    build(9, many);
    ASSERT_GE(nestshell.itemcapacity, 130);
    EXPECT_GE(nest.itemtexts.size(), 131u);
    EXPECT_EQ(nest.itemtexts[130], "&L130");
    EXPECT_EQ(menu(8).size(), 130u);
    EXPECT_EQ(nest.menuitemcount, 130);
}

TEST(NestMenuBuilder, MenuIndexPicksTheArray) {
    // 1: bar titles; titles beyond the sixteenth top menu are skipped.
    std::string titles;
    for (int i = 1; i <= 18; ++i) titles += "T" + std::to_string(i) + "/";
    // Without a "%" the whole text is a list of titles. The mask "YYN" turns off the third; the
    // sixteenth lies beyond the mask and stays enabled.
    build(1, titles, std::string(2, 'Y') + "N");
    EXPECT_EQ(bar().size(), 16u);
    EXPECT_FALSE(nestshell.mainmenu.dummy[3].enabled);
    EXPECT_TRUE(nestshell.mainmenu.dummy[16].enabled);
    struct Case {
        int16_t index;
        int array;
    };
    // For 2 to 16 the array is the index minus one, as 4 gives array 3. Index 17 gives the popup
    // array 16, and so do the out-of-range values 0 and 99.
    for (const Case c : {Case{2, 1}, Case{4, 3}, Case{16, 15}, Case{17, 16}, Case{0, 16}, Case{99, 16}}) {
        resetprogramstate();
        build(c.index, "P%a/b/");
        ASSERT_EQ(menu(c.array), (std::vector<std::string>{"a", "b"})) << c.index;
        const MenuControl& second = nest.mainmenus[static_cast<std::size_t>(c.array)][2];
        EXPECT_EQ(second.name, c.array == 3 ? "DUMMY3" : "dummy" + std::to_string(c.array));
        EXPECT_EQ(second.index, 2);
    }
}

TEST(NestMenuBuilder, CaptionPassRunsOnlyWhileTheFirstMenuHoldsOneItem) {
    // While menu 1 holds a single item, building the bar also writes each title into the first
    // item of its menu, so "Two" becomes the caption of item 1 in menu 2.
    build(1, "Bar%One/Two/Three/");
    EXPECT_EQ(menu(1), std::vector<std::string>{"One"});
    EXPECT_EQ(menu(2), std::vector<std::string>{"Two"});
    EXPECT_EQ(menu(3), std::vector<std::string>{"Three"});
    EXPECT_EQ(menu(4), std::vector<std::string>{""});  // hidden menu: untouched
    // A second item in menu 1 switches the caption pass off for the whole bar. Menu 3 still holds
    // one item, yet it keeps "Three" and does not become "Tres".
    build(2, "One%a/b/");
    build(3, "Two%c/");  // menu 2 itself holds one item, but the first menu holds two
    build(1, "Bar%Uno/Dos/Tres/");
    EXPECT_EQ(menu(1), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(menu(2), std::vector<std::string>{"c"});
    EXPECT_EQ(menu(3), std::vector<std::string>{"Three"});
}

TEST(NestMenuBuilder, PopupReusesItsItems) {
    build(17, "Pick%1/2/3/4/5/");
    EXPECT_EQ(menu(16), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    // Three items over five: the first three are rewritten with the new mask, while 4 and 5 stay
    // from the build before. A shorter text does not shrink the popup.
    build(17, "Pick%a/b/c/", "YYN");
    EXPECT_EQ(menu(16), (std::vector<std::string>{"a", "b", "!c", "4", "5"}));
}

class NestMenus : public ::testing::Test {
protected:
    // Fills the language state by hand, so no language files are needed on disk. `current` counts
    // from 0 while menu items count from 1: with 1, the second language is the checked one.
    void languages(std::vector<std::string> files, int16_t current) {
        uis.languagefiles = std::move(files);
        uis.languagecount = static_cast<int16_t>(uis.languagefiles.size());
        uis.languageindex = current;
        uis.languagefound = current;
    }
};

TEST_F(NestMenus, NestingModel) {
    core.nestmode = 1;
    languages({"KORVANE_DEUTSCH.TXT", "KORVANE_ENGLISH.TXT"}, 1);
    loadnestmenus();
    EXPECT_EQ(nest.nestmenus, 1);
    // The exit item is the last of the 13 items in the first menu, the "E&xit" checked further
    // down.
    EXPECT_EQ(nest.exititem, 13);
    EXPECT_EQ(bar(), (std::vector<std::string>{"&File Cut List", "Nests", "Lumetra", "Interactive", "View", "Output",
                                               "Utilities", "Language"}));
    const std::size_t counts[] = {13, 14, 11, 17, 12, 7, 12, 2};
    for (int m = 1; m <= 8; ++m) EXPECT_EQ(menu(m).size(), counts[m - 1]) << m;
    // Only Set Pierce is off; separators hold their numbers.
    for (int m = 1; m <= 8; ++m)
        for (std::size_t i = 1; i <= counts[m - 1]; ++i)
            EXPECT_EQ(nest.mainmenus[static_cast<std::size_t>(m)][i].enabled, !(m == 1 && i == 12)) << m << "," << i;
    EXPECT_EQ(menu(1)[12], "E&xit");
    // The pairs are menu and item as a click would post them, both counted from 1, hence the i - 1
    // into the zero-based result of menu().
    for (const auto& [m, i] : {std::pair{6, 2}, {6, 5}, {7, 3}, {7, 5}}) EXPECT_EQ(menu(m)[static_cast<std::size_t>(i - 1)], "-");
    EXPECT_EQ(menu(7)[5], "Select NC Machine");
    // The captions come from the file names: KORVANE_DEUTSCH.TXT loses the part up to the
    // underscore and its ending, and gains "&" in front.
    EXPECT_EQ(menu(8), (std::vector<std::string>{"&DEUTSCH", "&ENGLISH"}));
    EXPECT_FALSE(nest.mainmenus[8][1].checked);
    EXPECT_TRUE(nest.mainmenus[8][2].checked);
    // A click on Select NC Machine posts (7, 6).
    nest.mainmenus[7][6].onclick();
    EXPECT_EQ(core.pendingmenu, 7);
    EXPECT_EQ(core.pendingitem, 6);
    // A rebuild leaves no surplus of the earlier build.
    languages({"KORVANE_ENGLISH.TXT", "KORVANE_FRANCAIS.TXT", "KORVANE_DEUTSCH.TXT"}, 0);
    // Loaded again without an unload in between. Appending would give 2 + 3 = 5 languages and 14
    // Output items; the counts 3 and 7 show that the menus were replaced.
    loadnestmenus();
    EXPECT_EQ(menu(8).size(), 3u);
    EXPECT_EQ(menu(6).size(), 7u);
}

TEST_F(NestMenus, OneLanguageFileGivesTheFixedBarOnlyWhenItIsNotEnglish) {
    core.nestmode = 1;
    languages({"KORVANE_ENGLISH.TXT"}, 0);
    loadnestmenus();
    EXPECT_EQ(bar().size(), 8u);
    EXPECT_EQ(bar().back(), "Language");
    EXPECT_FALSE(nestshell.mainmenu.dummy[9].visible);

    // A sole file in another language adds a ninth top menu to the eight that the sole English
    // file gave.
    languages({"KORVANE_CHINESE.TXT"}, 0);
    loadnestmenus();
    ASSERT_EQ(bar().size(), 9u);
    // Written as escaped bytes, so the comparison does not depend on the encoding of this source
    // file.
    const std::string help = "\xE5\xB8\xAE\xE5\x8A\xA9";
    EXPECT_EQ(bar().back(), help);
    // The Help menu keeps the first item the caption pass gave it.
    EXPECT_EQ(menu(9), std::vector<std::string>{help});
    EXPECT_EQ(menu(8), std::vector<std::string>{"&CHINESE"});
}

TEST_F(NestMenus, PlottingModel) {
    core.nestmode = 1;
    // In nesting mode the call must do nothing, so the nesting bar cannot be overwritten by the
    // plotting one.
    loadplotmenus();
    EXPECT_TRUE(bar().empty());
    EXPECT_FALSE(nestshell.mainmenu.visible);

    core.nestmode = 0;
    core.plotmode = 1;
    languages({"KORVANE_ENGLISH.TXT", "KORVANE_DEUTSCH.TXT"}, 0);
    // The builder takes its text through this same register, so loadplotmenus() has to put the
    // caller's value back when it is done.
    core.qntext = "kept";
    // Shown beforehand, so that finding it hidden below is the work of loadplotmenus().
    nestshell.mainmenu.Toolbar1.visible = true;
    loadplotmenus();
    EXPECT_EQ(core.qntext, "kept");
    EXPECT_EQ(bar(), (std::vector<std::string>{"NC &File", "NC Utilities", "NC Profile", "Language"}));
    EXPECT_EQ(menu(1).size(), 7u);
    EXPECT_EQ(menu(2), (std::vector<std::string>{"Convert to CAM", "&Expand NC", "&Sort NC", "Explorer",
                                                 "&Korvane Drawing", "-", "-", "Convert to DXF", "Check NC collision"}));
    EXPECT_EQ(menu(3)[4], "Translate NC");
    EXPECT_EQ(menu(4), (std::vector<std::string>{"&ENGLISH", "&DEUTSCH"}));
    // Item 1 is the current language, yet it carries no check mark here, unlike in the nesting
    // menus.
    EXPECT_FALSE(nest.mainmenus[4][1].checked);
    EXPECT_FALSE(nestshell.mainmenu.Toolbar1.visible);
    EXPECT_TRUE(nestshell.mainmenu.visible);

    languages({"KORVANE_CHINESE.TXT"}, 0);
    // Clears the four menus of the previous load, so the five counted below come from this load
    // alone.
    unloadmainmenu();
    loadplotmenus();
    EXPECT_EQ(bar().size(), 5u);
}

}  // namespace
}  // namespace cnc
