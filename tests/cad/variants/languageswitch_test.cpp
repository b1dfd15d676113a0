// The CAD program's language menu: a click reloads the language and rebuilds the window's
// menus, even for the language in use; with one language file a click does nothing.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cad/cadstate.h"
#include "cad/shell/mainmenu.h"
#include "core/corestate.h"
#include "platform/headless/headless.h"
#include "ui/msgtable.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// Each test gets a temporary home folder holding two small language files, loads the language and
// then the main form, and calls switchlanguage as a click would. A false caption planted in the
// shared menu state tells a rebuild, which overwrites it, from a click that did nothing. Language
// numbers, ticks and texts are read back from the same global state.
class LanguageSwitch : public ::testing::Test {
protected:
    std::string folder;
    void SetUp() override {
        char pattern[] = "/tmp/cnccadlangXXXXXX";
        // mkdtemp writes the folder's name over the X's, so pattern has to be a writable array.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        core.homedir = folder + "/";
        core.cadmode = 1;
        language("KORVANE_ENGLISH.TXT", "english");
        language("KORVANE_GERMAN.TXT", "deutsch");
    }
    void TearDown() override { fs::remove_all(folder); }
    void language(const std::string& name, const std::string& sample) {
        // The sample in row 1,1 is what tells the two files apart when msg reads it back.
        std::ofstream(folder + "/" + name, std::ios::binary)
            << "0,0,\"Version 7.0\",\"Version 7.0\"\r\n1,1,\"" << sample << "\",\"x\"\r\n178,1,\"end\",\"end\"\r\n";
    }
    static bool ticked(int16_t item) {
        auto& items = cad.mainmenu.items(languagemenu);
        // Items count from 1; a number outside the list reads as not ticked instead of indexing
        // past its end.
        return item >= 1 && static_cast<std::size_t>(item) < items.size() && items[static_cast<std::size_t>(item)].checked;
    }
};

TEST_F(LanguageSwitch, TheLanguageInUseIsReloadedAndTheMenusRebuilt) {
    initlanguage();
    mdiform_load();
    ASSERT_EQ(uis.languagecount, 2);
    ASSERT_EQ(uis.languageindex, 0);
    const std::string files = cad.mainmenu.dummy[filesmenu].caption;
    cad.mainmenu.dummy[filesmenu].caption = "stale";
    // Item 1 stands for languageindex 0, the language already loaded.
    switchlanguage(1);
    EXPECT_EQ(uis.languageindex, 0);
    EXPECT_EQ(cad.mainmenu.dummy[filesmenu].caption, files) << "the window's menus were not built again";
    EXPECT_TRUE(ticked(1));

    // The other language: its texts, its item ticked, the one before remembered.
    switchlanguage(2);
    EXPECT_EQ(uis.languageindex, 1);
    EXPECT_EQ(uis.languageprevious, 0);
    EXPECT_EQ(msg(1, 1, "x"), "deutsch");
    EXPECT_TRUE(ticked(2));
    EXPECT_FALSE(ticked(1));
}

TEST_F(LanguageSwitch, OneLanguageFileMakesAClickDoNothing) {
    // The file has to go before initlanguage, which then counts one language.
    fs::remove(folder + "/KORVANE_GERMAN.TXT");
    initlanguage();
    mdiform_load();
    ASSERT_EQ(uis.languagecount, 1);
    cad.mainmenu.dummy[filesmenu].caption = "stale";
    switchlanguage(1);
    EXPECT_EQ(cad.mainmenu.dummy[filesmenu].caption, "stale");
}

}  // namespace
}  // namespace cnc
