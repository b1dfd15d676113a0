/*
 * Checks how setupservicetexts picks a language file and fills the table that servicetext reads.
 * The tests put language files, a stored choice or a system language in place first, because setup
 * looks at them when it runs, and then inspect the texts, the choice and the log.
 */
#include <strings.h>

#include <fstream>

#include "config/inivalues.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "serviceemail/englishtexts.h"
#include "servicefixture.h"

namespace cnc {
namespace {

using servicetest::readfile;
using servicetest::writefile;

class ServiceTexts : public ServiceTest {
protected:
    // Both files fill entry 1,1 with a different caption, so servicetext(1, 1) tells which one was
    // loaded.
    void twolanguages() {
        writefile(program / "KORVANE_SERVICE_Chinese.txt", "1,1,\"ZH caption\",\"Service Request\"\r\n");
        writefile(program / "KORVANE_SERVICE_English.txt", "1,1,\"EN caption\",\"Service Request\"\r\n");
    }
    std::string choicefile() { return userfile("KORVANE_SERVICE_LANGUAGE.CFG"); }
};

TEST_F(ServiceTexts, ChineseSystemTakesTheChineseFileWithoutWritingTheChoice) {
    twolanguages();
    service.localelanguage = "Chinese";
    setupservicetexts();
    EXPECT_EQ(service.languagechoice, 0);
    EXPECT_EQ(servicetext(1, 1), "ZH caption");
    EXPECT_FALSE(fileexists(choicefile()));
}

TEST_F(ServiceTexts, OtherSystemFallsBackToEnglishAndRemembersIt) {
    twolanguages();
    service.localelanguage = "German";
    setupservicetexts();
    EXPECT_EQ(service.languagechoice, 1);
    EXPECT_EQ(servicetext(1, 1), "EN caption");
    // The choice is stored in quotes, in capitals and with a CRLF ending; the comparison is byte
    // for byte.
    EXPECT_EQ(readfile(choicefile()), "\"ENGLISH\"\r\n");
}

TEST_F(ServiceTexts, StoredChoiceMatchesInAnyLetterCase) {
    twolanguages();
    // A second file whose name also contains "english" must not win: the stored word has to match
    // the whole language part of the name. The stored choice also outranks the Chinese system
    // language set below.
    writefile(program / "korvane_service_ENGLISH2.TXT", "1,1,\"second English\",\"x\"\n");
    writefile(choicefile(), "\"english\"\r\n");
    service.localelanguage = "Chinese";
    setupservicetexts();
    EXPECT_EQ(servicetext(1, 1), "EN caption");
}

TEST_F(ServiceTexts, NoLanguageFileLeavesTheTableUnloaded) {
    setupservicetexts();
    EXPECT_FALSE(service.servicetextsloaded);
    EXPECT_TRUE(headlessui().logged("MSGBOX 16: Language File cannot be found!."));
    EXPECT_TRUE(headlessui().logged("KORVANE_SERVICE_English.txt"));
}

TEST_F(ServiceTexts, LinesOutsideTheTableOrFormatAreSkipped) {
    // The byte order mark is a literal of its own because "\xBF1" would take the 1 into the hex
    // escape. Its row must still load, comma within the quotes included, and the rows with a bad
    // column, a bad item or a number too large for an int must not stop the later 3,25 from
    // loading.
    writefile(program / "KORVANE_SERVICE_English.txt",
              "\xEF\xBB\xBF" "1,9,\"Topic, short:\",\"Subject:\"\n"
              "4,1,\"outside\",\"x\"\n"
              "1,57,\"outside\",\"x\"\n"
              "-1,3,\"outside\",\"x\"\n"
              "garbage line\n"
              "2,99999999999,\"outside\",\"x\"\n"
              "3,25,\"kept but unused\",\"x\"\n");
    setupservicetexts();
    ASSERT_TRUE(service.servicetextsloaded);
    EXPECT_EQ(servicetext(1, 9), "Topic, short:");
    EXPECT_EQ(servicetext(3, 25), "kept but unused");
    // An entry the file lacks falls back to the built-in English.
    EXPECT_EQ(servicetext(1, 12), "Send");
}

TEST_F(ServiceTexts, ShippedEnglishFileHoldsTheBuiltInWording) {
    const std::string shipped = std::string(SERVICE_SOURCE) + "/serviceemail/KORVANE_SERVICE_English.txt";
    writefile(program / "KORVANE_SERVICE_English.txt", readfile(shipped));
    setupservicetexts();
    // Ends the test here on failure, before the loop indexes the table.
    ASSERT_TRUE(service.servicetextsloaded);
    for (const auto& row : englishtexts) {
        SCOPED_TRACE(inttext(row.column) + "," + inttext(row.item));
        // Reads the table directly, at column * serviceitems + item, because servicetext would
        // fill a missing entry from the built-in English and hide the gap.
        EXPECT_EQ(service.servicetexts[static_cast<std::size_t>(row.column * serviceitems + row.item)], row.text);
    }
}

}  // namespace
}  // namespace cnc
