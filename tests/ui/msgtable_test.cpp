/*
 * Runs the language start and the language switch against text files in a temporary home folder,
 * then checks the message texts in the program sources against each other and against the bundled
 * English file. The LanguageFiles cases write their files, set locale, saved choice and modes,
 * call initlanguage() or changelanguage(), and read the outcome from uis, core, the headless log
 * and LANGUAGE.CFG. Answers must be queued before the call that asks for them. The later cases
 * need the environment variable CNC_SOURCE to name the source folder; they scan it as plain text
 * and group the messages found by key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "core/filenames.h"
#include "platform/headless/headless.h"
#include "ui/findfile.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "ui/uistate.h"
#include "config/settings.h"
#include "nesting/shell/nestmenus.h"
#include "nesting/neststate.h"
#include "nesting/shell/shellstate.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// Gives each test a home folder of its own through core.homedir, so that a LANGUAGE.CFG written by
// one test cannot decide the language of the next.
class LanguageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp() puts the real name over the six X's, so the pattern has to be a writable
        // array. The home folder then gets a closing slash, because file names are appended to it
        // directly.
        char pattern[] = "/tmp/cnclangXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        core.homedir = folder + "/";
    }
    void TearDown() override { fs::remove_all(folder); }

    // Replaces a file of the same name. Binary mode keeps the line ends as given, and the
    // temporary stream closes at the end of the statement, so the whole content is on disk before
    // a start reads it.
    void write(const std::string& name, const std::string& content) {
        std::ofstream(folder + "/" + name, std::ios::binary) << content;
    }
    // A complete file: version, the question entries, one sample entry and a closing high group.
    std::string file(const std::string& sample, const std::string& version = "Version 7.0") {
        // A line holds group, item, the text to show and the English reference. The entry of group
        // 178 has to come last: a file that stops before it counts as cut short and brings up the
        // load message.
        return "0,0,\"" + version + "\",\"" + version + "\"\r\n" +
               "0,1,\"Version differs. Continue\",\"Version differs. Continue\"\r\n" + sample +
               "125,1,\"Switch language\",\"Switch language\"\r\n" + "178,1,\"end\",\"end\"\r\n";
    }
    // Returns the raw bytes, so comparisons include the quotes and the line end.
    std::string cfg() {
        std::string s;
        readwholefile(folder + "/LANGUAGE.CFG", s);
        return s;
    }

    std::string folder;
};

// msg() compares the code's text with the file's reference, leaving out blanks at the ends. For
// 2,3 they agree and the translation is shown; for 2,10 "Waiting (old)" differs from "Waiting", so
// the code's text is shown and replaces "Warten" in the table. A key with no entry, 9,9, also
// gives the code's text.
TEST_F(LanguageFiles, ReferenceDecidesBetweenTranslationAndBuiltInText) {
    write("KORVANE_GERMAN.TXT", file("2,3,\"Taste druecken\",\"  Press key to continue \"\r\n"
                                     "2,10,\"Warten\",\"Waiting (old)\"\r\n"));
    headlessui().localename = "German";
    initlanguage();
    EXPECT_EQ(msg(2, 3, "Press key to continue"), "Taste druecken") << "blanks at the ends do not count";
    EXPECT_EQ(msg(2, 10, "Waiting"), "Waiting") << "changed reference: the code's text";
    EXPECT_EQ(uis.msgtext(2, 10), "Waiting") << "and it stays in the table";
    EXPECT_EQ(msg(9, 9, "Missing entry"), "Missing entry");
    EXPECT_EQ(uis.msgenglish, "Missing entry");
    EXPECT_FALSE(headlessui().logged("MSGBOX"));
}

TEST_F(LanguageFiles, ShortFileKeepsWhatWasRead) {
    // The file ends at group 150, short of the closing entry. The entries read so far stay usable.
    write("KORVANE_ENGLISH.TXT", "0,0,\"Version 7.0\",\"x\"\r\n150,2,\"Half\",\"Half\"\r\n");
    initlanguage();
    EXPECT_EQ(uis.msgtext(150, 2), "Half");
    int boxes = 0;
    // Adds 1 for each log line with the message, as logged() alone would not tell one box from
    // two. English is itself the fallback, so there must be no second attempt with a second box.
    for (const auto& line : headlessui().log()) boxes += line.find("Could not load Selected Language File") != std::string::npos;
    EXPECT_EQ(boxes, 1);
}

// Reading stops at the first bad line: 3,1 stands before it and is kept, 3,2 stands after it and
// stays empty, although that line is well formed. The last case uses group 179, one above the
// highest group a complete file carries.
TEST_F(LanguageFiles, MalformedLineEndsTheReading) {
    const std::pair<const char*, std::string> cases[] = {
        {"empty line", "\r\n"},
        {"no comma", "garbage\r\n"},
        {"group not a number", "x,1,\"a\",\"b\"\r\n"},
        {"three quotes", "5,1,\"a\",\"b\r\n"},
        {"group outside the table", "179,1,\"a\",\"b\"\r\n"},
    };
    for (const auto& [name, bad] : cases) {
        headlessui().reset();
        write("KORVANE_ENGLISH.TXT", file("3,1,\"before\",\"before\"\r\n" + bad + "3,2,\"after\",\"after\"\r\n"));
        initlanguage();
        EXPECT_EQ(uis.msgtext(3, 1), "before") << name;
        EXPECT_EQ(uis.msgtext(3, 2), "") << name;
        EXPECT_TRUE(headlessui().logged("Could not load Selected Language File")) << name;
    }
}

TEST_F(LanguageFiles, CommasInsideTextsAndLaterLinesWin) {
    // Commas inside the quotes belong to the text, so "a, b" is one field. Both lines have the key
    // 4,4, and the second replaces the first.
    write("KORVANE_ENGLISH.TXT", file("4,4,\"a, b\",\"c, d\"\r\n4,4,\"second\",\"c, d\"\r\n"));
    initlanguage();
    EXPECT_EQ(uis.msgtext(4, 4), "second");
    EXPECT_EQ(uis.msgref(4, 4), "c, d");
}

// The saved choice FRENCH is found in Korvane_French.txt whatever the case of the letters, and it
// is asked before the locale, which would have given German. LANGUAGE.CFG keeps its content.
TEST_F(LanguageFiles, ConfiguredLanguageWinsOverLocale) {
    write("KORVANE_ENGLISH.TXT", file("1,1,\"english\",\"x\"\r\n"));
    write("Korvane_French.txt", file("1,1,\"francais\",\"x\"\r\n"));
    write("KORVANE_GERMAN.TXT", file("1,1,\"deutsch\",\"x\"\r\n"));
    write("LANGUAGE.CFG", "\"FRENCH\"\r\n");
    headlessui().localename = "German";
    initlanguage();
    EXPECT_EQ(uis.languagecount, 3);
    EXPECT_EQ(uis.msgtext(1, 1), "francais");
    EXPECT_EQ(cfg(), "\"FRENCH\"\r\n");
}

// Neither KLINGON nor Swahili matches a file. Dutch is first in the list, so English is not simply
// the first entry here but is looked for by name, and this choice is saved.
TEST_F(LanguageFiles, UnknownConfiguredLanguageFallsBackToEnglish) {
    write("KORVANE_DUTCH.TXT", file("1,1,\"nederlands\",\"x\"\r\n"));
    write("KORVANE_ENGLISH.TXT", file("1,1,\"english\",\"x\"\r\n"));
    write("LANGUAGE.CFG", "\"KLINGON\"\r\n");
    headlessui().localename = "Swahili";
    initlanguage();
    EXPECT_EQ(uis.msgtext(1, 1), "english");
    EXPECT_EQ(cfg(), "\"ENGLISH\"\r\n");
}

// The same fallback as with the Dutch file, but English now has index 0. LANGUAGE.CFG is then left
// alone and keeps the unknown name.
TEST_F(LanguageFiles, EnglishFirstInTheListIsNotWrittenBack) {
    write("KORVANE_ENGLISH.TXT", file("1,1,\"english\",\"x\"\r\n"));
    write("KORVANE_SPANISH.TXT", file("1,1,\"espanol\",\"x\"\r\n"));
    write("LANGUAGE.CFG", "\"KLINGON\"\r\n");
    headlessui().localename = "Swahili";
    initlanguage();
    EXPECT_EQ(uis.msgtext(1, 1), "english");
    EXPECT_EQ(cfg(), "\"KLINGON\"\r\n");
}

TEST_F(LanguageFiles, LocaleChoosesWithoutConfigAndEmptyLocaleTakesTheFirst) {
    write("KORVANE_ENGLISH.TXT", file("1,1,\"english\",\"x\"\r\n"));
    write("KORVANE_GERMAN.TXT", file("1,1,\"deutsch\",\"x\"\r\n"));
    headlessui().localename = "German";
    initlanguage();
    EXPECT_EQ(uis.msgtext(1, 1), "deutsch");

    // A second start in the same test needs a new uis and no LANGUAGE.CFG; otherwise the state or
    // the choice left by the first start could decide instead of the empty locale.
    uis = uistate{};
    fs::remove(folder + "/LANGUAGE.CFG");
    headlessui().localename = "";
    initlanguage();
    EXPECT_EQ(uis.msgtext(1, 1), "english");
}

// Beside the programs' own file lies the service library's text file, of the same pattern. It
// is no language of the programs, so a bare C locale (whose name "C" is in "SERVICE") or one
// without a file of its own keeps the programs' English, and so does the choice left by an
// older start that took the service texts.
TEST_F(LanguageFiles, ALocaleNeverTakesTheServiceTexts) {
    write("KORVANE_ENGLISH.TXT", file("1,1,\"english\",\"x\"\r\n"));
    write("KORVANE_SERVICE_English.txt", "1,1,\"service\",\"service\"\r\n");
    struct Case {
        const char* locale;
        const char* config;  // LANGUAGE.CFG before the start; null none
    };
    // The locale "English" is held in both file names, so a right text alone would not show which
    // files were listed; the count of 1 does. The last case starts from a saved choice that names
    // the service file exactly.
    const Case cases[] = {{"C", nullptr}, {"", nullptr}, {"German", nullptr}, {"English", nullptr}, {"C", "\"SERVICE_English\"\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("locale \"") + c.locale + "\"" + (c.config ? " after the service choice" : ""));
        uis = uistate{};
        headlessui().reset();
        fs::remove(folder + "/LANGUAGE.CFG");
        if (c.config) write("LANGUAGE.CFG", c.config);
        headlessui().localename = c.locale;
        EXPECT_NO_THROW(initlanguage());
        EXPECT_EQ(uis.languagecount, 1) << "the service texts are no language of the programs";
        EXPECT_EQ(uis.msgtext(1, 1), "english");
        EXPECT_FALSE(headlessui().logged("MSGBOX"));
        // Nothing points the next start at the service texts: the English file is first in the
        // list, so an unknown choice stays unwritten as it was.
        if (!c.config) {
            // Both outcomes are accepted, no file at all or the English choice.
            EXPECT_TRUE(!fs::exists(folder + "/LANGUAGE.CFG") || cfg() == "\"ENGLISH\"\r\n") << cfg();
        }
    }
}

// The saved choice and the locale are found in a language's name: the first file, in list
// order, whose name holds the text is taken.
TEST_F(LanguageFiles, TheFirstLanguageWhoseNameHoldsTheChoiceIsTaken) {
    write("KORVANE_ENGLISH.TXT", file("1,1,\"english\",\"x\"\r\n"));
    write("KORVANE_GERMAN.TXT", file("1,1,\"deutsch\",\"x\"\r\n"));
    write("KORVANE_GERMAN_SWISS.TXT", file("1,1,\"schwiizerduetsch\",\"x\"\r\n"));
    write("KORVANE_SPANISH.TXT", file("1,1,\"espanol\",\"x\"\r\n"));
    struct Case {
        const char* config;  // LANGUAGE.CFG before the start; null none
        const char* locale;
        const char* shown;
    };
    // Upper and lower case count as equal. "ger" is in GERMAN and GERMAN_SWISS, and the first in
    // the list wins, before the Spanish locale is looked at; "swiss" is only in the second.
    // "klingon" is in no name, so the locale "man" decides and finds GERMAN. With neither a choice
    // nor a locale the first file, English, is taken.
    const Case cases[] = {{"\"ger\"", "Spanish", "deutsch"},      {"\"swiss\"", "", "schwiizerduetsch"},
                          {"\"GERMAN\"", "", "deutsch"},        {nullptr, "Span", "espanol"},
                          {"\"klingon\"", "man", "deutsch"},    {nullptr, "", "english"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.config ? c.config : "no choice") + ", locale \"" + c.locale + "\"");
        uis = uistate{};
        headlessui().reset();
        fs::remove(folder + "/LANGUAGE.CFG");
        if (c.config) write("LANGUAGE.CFG", std::string(c.config) + "\r\n");
        headlessui().localename = c.locale;
        initlanguage();
        EXPECT_EQ(uis.languagecount, 4);
        EXPECT_EQ(uis.msgtext(1, 1), c.shown);
    }
}

// A chosen language whose file is cut short or of another version gives way to English with
// the message, and the start goes on: a batch is never stopped by it.
TEST_F(LanguageFiles, AnUnreadableChoiceFallsBackToEnglish) {
    write("KORVANE_ENGLISH.TXT", file("1,1,\"english\",\"x\"\r\n"));
    // The first file lacks the closing entry of group 178, the second is complete but names
    // version 6.5 where the other files have 7.0. Both must end in the same fallback.
    const std::pair<const char*, std::string> cases[] = {
        {"cut short", "0,0,\"Version 7.0\",\"x\"\r\n1,1,\"deutsch\",\"x\"\r\n"},
        {"of another version", file("1,1,\"deutsch\",\"x\"\r\n", "Version 6.5")},
    };
    for (const auto& [what, german] : cases) {
        SCOPED_TRACE(what);
        uis = uistate{};
        headlessui().reset();
        write("KORVANE_GERMAN.TXT", german);
        write("LANGUAGE.CFG", "\"GERMAN\"\r\n");
        EXPECT_NO_THROW(initlanguage());
        EXPECT_EQ(uis.msgtext(1, 1), "english");
        EXPECT_TRUE(headlessui().logged("Could not load Selected Language File"));
        EXPECT_FALSE(headlessui().logged("Version differs")) << "no question is left to stop the start";
        // English is first in the list here too, but unlike an unknown choice a failed load is
        // written back, so the next start does not try the German file again.
        EXPECT_EQ(cfg(), "\"ENGLISH\"\r\n");
    }
}

// With no language file in the folder there is nothing to fall back on. The message gives the full
// path of the English file, and the end of the program arrives as a ProgramEnd exception.
TEST_F(LanguageFiles, MissingFileEndsTheProgram) {
    EXPECT_THROW(initlanguage(), ProgramEnd);
    EXPECT_TRUE(headlessui().logged("CAN'T FIND LANGUAGE FILE " + core.homedir + "Korvane_English.txt"));
}

// Here the English file itself has the other version, so no fallback is left and the user is
// asked: No ends the program, Yes goes on with the file. The answer is queued before each start,
// and uis is made new between the two.
TEST_F(LanguageFiles, VersionMismatchAsks) {
    write("KORVANE_ENGLISH.TXT", file("", "Version 6.5"));
    headlessui().queue(Answer::no());
    EXPECT_THROW(initlanguage(), ProgramEnd);
    EXPECT_TRUE(headlessui().logged("Version differs. Continue"));

    uis = uistate{};
    headlessui().queue(Answer::yes());
    EXPECT_NO_THROW(initlanguage());
}

TEST_F(LanguageFiles, NestingSwitchAsksThenUnwindsToRestart) {
    write("KORVANE_ENGLISH.TXT", file("1,1,\"english\",\"x\"\r\n"));
    write("KORVANE_GERMAN.TXT", file("1,1,\"deutsch\",\"x\"\r\n"));
    initlanguage();
    ASSERT_EQ(uis.languageindex, 0);
    core.nestmode = 1;
    core.workdir = "/jobs/";

    // changelanguage() counts languages from 1 while languageindex counts from 0: 1 is the English
    // already in use, and 2 is German with index 1.
    changelanguage(1);
    EXPECT_EQ(core.pendingmenu, 9) << "the language in use changes nothing";
    EXPECT_FALSE(headlessui().logged("MSGBOX"));

    headlessui().queue(Answer::no());
    // Declining must leave both the language and the restart mark as they were.
    changelanguage(2);
    EXPECT_EQ(uis.languageindex, 0);
    EXPECT_EQ(uis.restartpending, 0);

    headlessui().queue(Answer::yes());
    // Agreeing loads the texts, saves the choice and clears the working folder before
    // ProgramRestart is thrown, so all of that can be checked once the exception is caught.
    EXPECT_THROW(changelanguage(2), ProgramRestart);
    EXPECT_TRUE(headlessui().logged("MSGBOX 260: Switch language?"));
    EXPECT_EQ(uis.languageindex, 1);
    EXPECT_EQ(uis.msgtext(1, 1), "deutsch");
    EXPECT_EQ(uis.restartpending, 1);
    EXPECT_EQ(core.workdir, "");
    EXPECT_EQ(cfg(), "\"GERMAN\"\r\n");

    // The restart builds the tables again and keeps the choice.
    uis = uistate{};
    // uis is empty again, so the German texts can come only from the choice saved in LANGUAGE.CFG.
    initlanguage();
    EXPECT_EQ(uis.msgtext(1, 1), "deutsch");
}

// In plot mode the switch returns to its caller: the texts are loaded and restartpending is set,
// but no question is asked and no ProgramRestart is thrown. languageprevious keeps the index that
// was left, 0 for English.
TEST_F(LanguageFiles, PlottingSwitchReloadsWithoutQuestion) {
    write("KORVANE_ENGLISH.TXT", file("1,1,\"english\",\"x\"\r\n"));
    write("KORVANE_GERMAN.TXT", file("1,1,\"deutsch\",\"x\"\r\n"));
    core.plotmode = 1;
    initlanguage();
    changelanguage(2);
    EXPECT_EQ(uis.languageprevious, 0);
    EXPECT_EQ(uis.languageindex, 1);
    EXPECT_EQ(uis.msgtext(1, 1), "deutsch");
    EXPECT_EQ(uis.restartpending, 1);
    EXPECT_FALSE(headlessui().logged("MSGBOX"));
}

// The dialogs with translated captions are unloaded by a switch, so that they are labelled in
// the new language when they next open; others stay as they are.
TEST_F(LanguageFiles, SwitchUnloadsTheTranslatedDialogs) {
    write("KORVANE_ENGLISH.TXT", file("1,1,\"english\",\"x\"\r\n"));
    write("KORVANE_GERMAN.TXT", file("1,1,\"deutsch\",\"x\"\r\n"));
    initlanguage();
    core.nestmode = 1;
    PlainForm parms("nestparms"), cutoff("cutoff"), other("Aboutfrm");
    // showmodal() takes one answer for each form, so three are queued for the three dialogs.
    headlessui().queue({Answer::ok(), Answer::ok(), Answer::ok()});
    for (Form* f : {static_cast<Form*>(&parms), static_cast<Form*>(&cutoff), static_cast<Form*>(&other)}) ui().showmodal(*f);
    // A form stays in the register under its name after it is answered. Without this check the
    // null results after the switch would prove nothing, as the form might never have been
    // entered.
    ASSERT_EQ(loadedform("nestparms"), &parms);
    headlessui().queue(Answer::yes());
    EXPECT_THROW(changelanguage(2), ProgramRestart);
    EXPECT_EQ(loadedform("nestparms"), nullptr);
    EXPECT_EQ(loadedform("cutoff"), nullptr);
    EXPECT_EQ(loadedform("Aboutfrm"), &other);
    {
        // The form is destroyed at the end of this block. The register hands out pointers to the
        // forms themselves, so an entry that stayed behind would point to an object that is gone.
        PlainForm gone("partdata");
        headlessui().queue(Answer::ok());
        ui().showmodal(gone);
    }
    EXPECT_EQ(loadedform("partdata"), nullptr) << "a form that went leaves the register";
}

// Every dialog of the nesting program's list goes, whichever of them are up together.
TEST_F(LanguageFiles, SwitchUnloadsEachDialogOfTheList) {
    write("KORVANE_ENGLISH.TXT", file("1,1,\"english\",\"x\"\r\n"));
    write("KORVANE_GERMAN.TXT", file("1,1,\"deutsch\",\"x\"\r\n"));
    initlanguage();
    core.nestmode = 1;
    const char* listed[] = {"fulldata", "nestpart", "partdata", "cutoff", "FPATHDATA", "blanksdata", "NESTDATA", "nestparms"};
    // The forms are held by pointer so that each keeps its address while the vector grows;
    // loadedform() returns that address.
    std::vector<std::unique_ptr<PlainForm>> forms;
    for (const char* name : listed) {
        forms.push_back(std::make_unique<PlainForm>(name));
        headlessui().queue(Answer::ok());
        ui().showmodal(*forms.back());
    }
    // The counterpart to the list: a form under a name that is not on it must still be loaded
    // after the switch.
    PlainForm editor("eform");
    headlessui().queue(Answer::ok());
    ui().showmodal(editor);
    headlessui().queue(Answer::yes());
    EXPECT_THROW(changelanguage(2), ProgramRestart);
    for (const char* name : listed) EXPECT_EQ(loadedform(name), nullptr) << name;
    EXPECT_EQ(loadedform("eform"), &editor) << "the plotting editor is not the nesting switch's";
}

// The open dialog is made afresh at each opening, so the one after a switch speaks the new language.
TEST_F(LanguageFiles, TheNextOpenDialogShowsTheNewLanguage) {
    // Builds a complete file in which only the caption 140,2 varies. Its reference stays "Look
    // &in:" in both languages, since msg() shows a translation only where the reference agrees
    // with the code's text.
    auto language = [](const std::string& look) {
        return std::string("0,0,\"Version 7.0\",\"Version 7.0\"\r\n0,1,\"Version differs. Continue\",\"Version differs. Continue\"\r\n") +
               "125,1,\"Switch language\",\"Switch language\"\r\n140,2,\"" + look + "\",\"Look &in:\"\r\n178,1,\"end\",\"end\"\r\n";
    };
    write("KORVANE_ENGLISH.TXT", language("Look &in:"));
    write("KORVANE_GERMAN.TXT", language("Suchen &in:"));
    core.plotmode = 1;
    core.workdir = folder + "/";
    initlanguage();
    // Entry 1 of this menu stands for English and entry 2 for German, by the same numbers that
    // changelanguage() takes. Three entries are needed because index 0 is not a language here.
    std::vector<MenuControl>& items = nestshell.mainmenu.items(plotlanguagemenu);
    items.resize(3);
    items[1].checked = true;
    std::string seen;
    // Reads the caption of the dialog up, then cancels it.
    auto look = [&seen] {
        return Answer::withaction([&seen](Form& f) {
            seen = static_cast<findfileform&>(f).Label1.caption;
            f.acceptanswer(Answer::cancel());
        });
    };
    headlessui().queue(look());
    getfile();
    EXPECT_EQ(seen, "Look &in:");
    changelanguage(2);
    headlessui().queue(look());
    getfile();
    EXPECT_EQ(seen, "Suchen &in:");
    core.plotmode = 0;
}

// The plotting switch moves the check mark from entry 1 to entry 2 and unloads "eform", the form
// that the nesting switch leaves loaded.
TEST_F(LanguageFiles, PlottingSwitchUnloadsTheEditorAndMarksTheLanguage) {
    write("KORVANE_ENGLISH.TXT", file("1,1,\"english\",\"x\"\r\n"));
    write("KORVANE_GERMAN.TXT", file("1,1,\"deutsch\",\"x\"\r\n"));
    core.plotmode = 1;
    initlanguage();
    std::vector<MenuControl>& items = nestshell.mainmenu.items(plotlanguagemenu);
    items.resize(3);
    items[1].checked = true;
    PlainForm editor("eform");
    headlessui().queue(Answer::ok());
    ui().showmodal(editor);
    changelanguage(2);
    EXPECT_FALSE(items[1].checked);
    EXPECT_TRUE(items[2].checked);
    EXPECT_EQ(loadedform("eform"), nullptr);
}

TEST(LanguageFile, BundledEnglishFileLoadsCleanly) {
    const char* source = std::getenv("CNC_SOURCE");
    ASSERT_NE(source, nullptr);
    core.homedir = std::string(source) + "/demo/";
    initlanguage();
    // The streamed part is evaluated only when the expectation fails. By then the log holds at
    // least the message box line, so front() has an element to return.
    EXPECT_FALSE(headlessui().logged("MSGBOX")) << headlessui().log().front();
    // msg() would give this text back for a missing entry as well, so the reference is checked
    // separately.
    EXPECT_EQ(msg(2, 2, "Error.  In metric"), "Error.  In metric");
    EXPECT_EQ(uis.msgref(2, 2), "Error.  In metric") << "the file carries the entry";
}

}  // namespace
}  // namespace cnc

namespace cnc {
namespace {

// Every msg(group, item, "text") call with literal arguments in the program sources.
struct msgcallsite {
    int group = 0, item = 0;
    std::string text, file;
};

// Searches the sources as text, without parsing C++. A call is recorded when both key numbers and
// the text are written out in it; calls with a variable or an expression in one of these places
// are passed over.
std::vector<msgcallsite> msgcallsitesof(const std::string& root) {
    std::vector<msgcallsite> sites;
    for (const char* folder : {"bevel", "cad", "config", "core", "exchange", "graphics", "nc", "ncread", "nctools", "nesting", "paths", "platform", "plot", "ui"}) {
        // The directory iterator throws for a folder that does not exist, so such a folder is
        // skipped first.
        if (!fs::exists(root + "/" + folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root + "/" + folder)) {
            const std::string name = entry.path().string();
            if (!entry.is_regular_file() || (!name.ends_with(".cpp") && !name.ends_with(".h"))) continue;
            std::string s;
            readwholefile(name, s);
            for (std::size_t at = s.find("msg("); at != std::string::npos; at = s.find("msg(", at + 4)) {
                // A letter, digit or underscore in front means that "msg(" is the tail of a longer
                // name, as in "xmsg(", and not a call of msg().
                if (at > 0 && (std::isalnum(static_cast<unsigned char>(s[at - 1])) || s[at - 1] == '_')) continue;
                std::size_t k = at + 4;
                // Reads one number and the comma after it, and leaves k behind the comma for the
                // next argument. It fails on anything but digits and on more than four of them,
                // which also keeps std::stoi within range.
                auto number = [&](int& out) {
                    while (k < s.size() && s[k] == ' ') ++k;
                    const std::size_t from = k;
                    while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) ++k;
                    if (k == from || k - from > 4) return false;
                    out = std::stoi(s.substr(from, k - from));
                    while (k < s.size() && s[k] == ' ') ++k;
                    if (k >= s.size() || s[k] != ',') return false;
                    ++k;
                    return true;
                };
                msgcallsite site;
                // The order matters, since both calls move the same k: the group has to be read
                // before the item.
                if (!number(site.group) || !number(site.item)) continue;
                while (k < s.size() && (s[k] == ' ' || s[k] == '\n')) ++k;
                if (k >= s.size() || s[k] != '"') continue;
                const std::size_t end = s.find('"', k + 1);
                if (end == std::string::npos) continue;
                site.text = s.substr(k + 1, end - k - 1);
                // Cuts off the root folder and the slash after it.
                site.file = name.substr(root.size() + 1);
                sites.push_back(site);
            }
        }
    }
    return sites;
}

// Removes blanks at both ends, but no other white space: "  end " has a = 2 and b = 4, so three
// characters remain. For an empty or all-blank text a is npos, and substr() would throw, so that
// case returns an empty string.
std::string msgtrimmed(const std::string& s) {
    const std::size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Two texts under one key: whichever the language file names, the other is shown in its place
// or overwrites its translation. The NC output's messages (group 25) each keep a key of their own,
// and the bundled file's entries of that group name the texts the code shows.
TEST(LanguageFile, NcOutputMessagesHoldOneTextPerKey) {
    const char* source = std::getenv("CNC_SOURCE");
    ASSERT_NE(source, nullptr);
    const std::vector<msgcallsite> sites = msgcallsitesof(source);
    std::map<int, msgcallsite> first;
    int seen = 0;
    for (const msgcallsite& site : sites) {
        if (site.group != 25) continue;
        ++seen;
        // emplace() keeps the entry already stored under an item, so each later call is compared
        // with the first one found.
        const auto [it, fresh] = first.emplace(site.item, site);
        if (!fresh)
            EXPECT_EQ(msgtrimmed(it->second.text), msgtrimmed(site.text))
                << "key 25," << site.item << " in " << it->second.file << " and " << site.file;
    }
    // With no calls found the comparisons above would pass without having tested anything; this
    // bound catches a scan that comes back nearly empty.
    ASSERT_GT(seen, 20) << "the scan found the NC output's messages";
    std::string bundled;
    ASSERT_TRUE(readwholefile(std::string(source) + "/demo/KORVANE_ENGLISH.TXT", bundled));
    // The line end in front ties the group to the start of a line; "25," alone would also be found
    // inside "125,".
    const std::string head = "\r\n25,";
    for (std::size_t at = bundled.find(head); at != std::string::npos; at = bundled.find(head, at + 1)) {
        const std::size_t comma = bundled.find(',', at + head.size());
        // The head is five characters long. For a line starting "25,14," the item begins at at +
        // 5, and comma - at - 5 gives its two digits.
        const int item = std::stoi(bundled.substr(at + head.size(), comma - at - head.size()));
        // Takes the first quoted field, the text that is shown, whereas the test of all the keys
        // further down takes the second, the reference.
        const std::size_t open = bundled.find('"', comma), close = bundled.find('"', open + 1);
        const auto it = first.find(item);
        // This has to be an ASSERT, because the next line reads through the iterator and must not
        // be reached with end().
        ASSERT_TRUE(it != first.end()) << "the file names 25," << item << ", which no message has";
        EXPECT_EQ(msgtrimmed(bundled.substr(open + 1, close - open - 1)), msgtrimmed(it->second.text)) << "25," << item;
    }
}

}  // namespace
}  // namespace cnc

namespace cnc {
namespace {

// A call that names a message key with its English text: msg itself, the nesting engine's hook,
// and the helpers that hand a key and a text straight on to msg. A helper of one source file is
// looked for in that file only; one that fixes the group takes only the item (group >= 0).
struct msgkeyforwarder {
    const char* file;  // nullptr: every source
    const char* head;
    int group;
};
// With a fixed group the call's first number is the item: warn(5, "text") in erasemenu.cpp stands
// for key 33,5. With -1 the call gives group and item itself, as msg(33, 5, "text") does.
constexpr msgkeyforwarder msgkeyforwarders[] = {
    {nullptr, "msg(", -1},
    {nullptr, "enghooks().text(", -1},
    {"cad/edit/erasemenu.cpp", "warn(", 33},
    {"cad/edit/spline.cpp", "status(", 28},
    {"cad/edit/spline.cpp", "question(", -1},
    {"cad/edit/scannerinput.cpp", "askscanlength(", 23},
    {"cad/edit/notchgap.cpp", "said(", 27},
    {"cad/edit/shapes.cpp", "shapesasknumber(", -1},
    {"cad/edit/stretch.cpp", "messagebox(", -1},
    {"cad/shell/trim.cpp", "trimsay(", 33},
    {"cad/shell/trim.cpp", "trimpoint(", 33},
    {"cad/shell/editentity.cpp", "editentityasknumber(", 33},
    {"cad/shell/utilitymenu.cpp", "utilitymenusay(", 33},
    {"cad/shell/lineconstructions.cpp", "tangentarc(", 33},
    {"cad/shell/lineconstructions.cpp", "lineconstructionssay(", -1},
    {"cad/shell/lineconstructions.cpp", "lineconstructionsaskpoint(", -1},
    {"cad/shell/textmarking.cpp", "askpoint(", -1},
    {"nesting/costing/boxnest.cpp", "sizemessage(", 153},
    {"nesting/shell/neststartup.cpp", "{", -1},  // the process names' table of keys and texts
};

// Tables whose rows give a key and its text, read row by row: the pattern's groups are the
// group (empty where the table fixes it), the item and the text.
struct msgkeytable {
    const char* file;
    const char* row;
    int group;
};
// The empty pair of parentheses in the last two patterns holds the place of the group, so the item
// is the second and the text the third capture in all four.
const msgkeytable msgkeytables[] = {
    {"cad/shell/toolbarcad.cpp", R"re(\{"[^"]*", (\d+), (\d+), "([^"]*)")re", -1},
    {"nesting/shell/nesttoolbar.cpp", R"re(\{"[^"]*", "[^"]*", (\d+), (\d+), "([^"]*)")re", -1},
    {"exchange/igesread.cpp", R"re(\{\d+, ()(\d+), "([^"]*)", )re", 22},
    {"nc/bevelvalues.cpp", R"re(\{\d+, ()(\d+), "([^"]*)"\})re", 25},
};

struct msgkeysite {
    int group = 0, item = 0;
    std::string text, where;
};

// The calls of every forwarder with a literal key and text (adjacent literals joined).
std::vector<msgkeysite> msgkeysitesof(const std::string& root) {
    std::vector<msgkeysite> sites;
    for (const char* folder : {"bevel", "cad", "config", "core", "exchange", "graphics", "nc", "ncread", "nctools", "nesting", "paths", "platform", "plot", "ui"}) {
        if (!fs::exists(root + "/" + folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root + "/" + folder)) {
            const std::string name = entry.path().string();
            if (!entry.is_regular_file() || (!name.ends_with(".cpp") && !name.ends_with(".h"))) continue;
            const std::string relative = name.substr(root.size() + 1);
            std::string s;
            readwholefile(name, s);
            for (const msgkeytable& t : msgkeytables) {
                if (relative != t.file) continue;
                const std::regex row(t.row);
                std::size_t lineno = 0;
                for (std::size_t at = 0; at < s.size();) {
                    // The last line may have no line end; find() then gives npos and min() cuts it
                    // to the size of the text, so that at passes the end and the loop stops.
                    const std::size_t end = std::min(s.find('\n', at), s.size());
                    const std::string line = s.substr(at, end - at);
                    at = end + 1;
                    ++lineno;
                    // Each pattern begins with a brace, so a line without one cannot match and is
                    // spared the slower regex search.
                    if (line.find('{') == std::string::npos) continue;
                    for (std::sregex_iterator m(line.begin(), line.end(), row), none; m != none; ++m) {
                        msgkeysite site;
                        // The fixed group has to be tested first: for those tables the first
                        // capture is empty, and std::stoi would throw on it.
                        site.group = t.group >= 0 ? t.group : std::stoi((*m)[1]);
                        site.item = std::stoi((*m)[2]);
                        site.text = (*m)[3];
                        if (site.text.empty()) continue;  // a separator row
                        site.where = relative + ":" + std::to_string(lineno);
                        sites.push_back(std::move(site));
                    }
                }
            }
            for (const msgkeyforwarder& f : msgkeyforwarders) {
                if (f.file && relative != f.file) continue;
                const std::string head = f.head;
                // The look at the character in front makes sense only for a head that starts with
                // a letter. The head "{" is tried at every brace of its file, and the braces not
                // followed by two numbers and a text drop out below.
                const bool word = std::isalpha(static_cast<unsigned char>(head[0]));
                std::size_t counted = 0, lineno = 1;
                for (std::size_t at = s.find(head); at != std::string::npos; at = s.find(head, at + 1)) {
                    if (word && at > 0) {
                        const char before = s[at - 1];
                        // The point rules out member calls, so that "x.warn(" is not taken for the
                        // helper "warn(".
                        if (std::isalnum(static_cast<unsigned char>(before)) || before == '_' || before == '.') continue;
                    }
                    std::size_t k = at + head.size();
                    // Unlike the scan for group 25, this one also skips tabs and line ends, so a
                    // call broken over several lines is read whole.
                    auto skipblank = [&] {
                        while (k < s.size() && std::isspace(static_cast<unsigned char>(s[k]))) ++k;
                    };
                    auto number = [&](int& out) {
                        skipblank();
                        const std::size_t from = k;
                        while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) ++k;
                        if (k == from || k - from > 4) return false;
                        out = std::stoi(s.substr(from, k - from));
                        skipblank();
                        if (k >= s.size() || s[k] != ',') return false;
                        ++k;
                        return true;
                    };
                    msgkeysite site;
                    site.group = f.group;
                    // With a fixed group the first half is false before number() is called, so k
                    // stays in place and the first number read becomes the item.
                    if ((f.group < 0 && !number(site.group)) || !number(site.item)) continue;
                    skipblank();
                    bool literal = false;
                    // Each turn reads one literal, so "ab" followed by "cd" becomes abcd. A
                    // backslash is copied together with the character after it, which keeps an
                    // escaped quote from ending the literal; the text thus stays as spelled in the
                    // source.
                    while (k < s.size() && s[k] == '"') {
                        for (++k; k < s.size() && s[k] != '"'; ++k) {
                            if (s[k] == '\\' && k + 1 < s.size()) site.text += s[k++];
                            site.text += s[k];
                        }
                        if (k >= s.size()) break;
                        ++k;
                        literal = true;
                        skipblank();
                    }
                    // A text that comes from a variable or a call cannot be compared, so the site
                    // is left out.
                    if (!literal) continue;
                    lineno += static_cast<std::size_t>(std::count(s.begin() + static_cast<std::ptrdiff_t>(counted), s.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
                    counted = at;
                    site.where = relative + ":" + std::to_string(lineno);
                    sites.push_back(std::move(site));
                }
            }
        }
    }
    return sites;
}

// One key, one text: with a language file loaded, a second text under a key shows the first
// one's translation, or is stored over it whenever it is shown. And the bundled file's English
// of every key the code names is the code's text, so its translations are the ones shown.
TEST(LanguageFile, EveryMessageKeyHoldsOneText) {
    const char* source = std::getenv("CNC_SOURCE");
    ASSERT_NE(source, nullptr);
    const std::vector<msgkeysite> sites = msgkeysitesof(source);
    // A scan that misses its folders or stops recognising the calls would find no conflicts, so a
    // plausible number of sites is demanded before the comparison.
    ASSERT_GT(sites.size(), 2000u) << "the scan found the program's messages";
    std::map<std::pair<int, int>, std::vector<const msgkeysite*>> bykey;
    // The map holds pointers into sites, which therefore must not change or go away while bykey is
    // used.
    for (const msgkeysite& site : sites) bykey[{site.group, site.item}].push_back(&site);
    for (const auto& [key, uses] : bykey) {
        bool differ = false;
        // Comparing every text with the first is enough: if all equal the first, they equal each
        // other. Blanks at the ends do not count, as in msg().
        for (const msgkeysite* use : uses) differ = differ || msgtrimmed(use->text) != msgtrimmed(uses.front()->text);
        if (!differ) continue;
        // Lists all the uses of the key with file and line, including those that agree, so that
        // one failure shows every place to look at.
        std::string listed;
        for (const msgkeysite* use : uses) listed += "\n  \"" + use->text + "\" at " + use->where;
        ADD_FAILURE() << "key " << key.first << "," << key.second << " holds more than one text:" << listed;
    }
    std::string bundled;
    ASSERT_TRUE(readwholefile(std::string(source) + "/demo/KORVANE_ENGLISH.TXT", bundled));
    std::size_t lines = 0;
    for (std::size_t at = 0; at < bundled.size();) {
        std::size_t end = bundled.find('\n', at);
        if (end == std::string::npos) end = bundled.size();
        const std::string line = bundled.substr(at, end - at);
        at = end + 1;
        // Without a first comma the search for the second is not made: npos + 1 is 0 and would
        // start again at the beginning of the line.
        const std::size_t c1 = line.find(','), c2 = c1 == std::string::npos ? c1 : line.find(',', c1 + 1);
        std::size_t q[4] = {};
        bool quoted = c2 != std::string::npos;
        for (int n = 0; quoted && n < 4; ++n) {
            // Finds the four quotes around the two texts, each search starting behind the quote
            // before it. In 125,1,"Switch language","Switch language" they stand at 6, 22, 24 and
            // 40, so the reference begins at 25 and is 40 - 24 - 1 = 15 characters long.
            q[n] = line.find('"', n ? q[n - 1] + 1 : c1 + 1);
            quoted = q[n] != std::string::npos;
        }
        if (!quoted) continue;
        ++lines;
        // std::atoi() stops at the comma, so the group is read from the start of the line and the
        // item from behind the first comma without cutting the line up.
        const auto found = bykey.find({std::atoi(line.c_str()), std::atoi(line.c_str() + c1 + 1)});
        // An entry whose key was not found in the sources is passed over here; for group 25 the
        // test above treats it as a failure.
        if (found == bykey.end()) continue;
        // The first use stands for all of them, since uses that differ have been reported above.
        EXPECT_EQ(msgtrimmed(line.substr(q[2] + 1, q[3] - q[2] - 1)), msgtrimmed(found->second.front()->text))
            << "the bundled file's English for key " << found->first.first << "," << found->first.second << " (" << found->second.front()->where << ")";
    }
    // If no line had the expected form, the loop would have compared nothing and passed.
    EXPECT_GT(lines, 200u) << "the bundled file was read";
}

}  // namespace
}  // namespace cnc
