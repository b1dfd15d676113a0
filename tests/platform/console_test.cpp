// The console edition: what a terminal run shows and how it answers what needs a person.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/console/console.h"

namespace cnc {
namespace {

class Console : public testing::Test {
protected:
    void SetUp() override { out = std::tmpfile(); }
    void TearDown() override { std::fclose(out); }
    std::string printed() {
        std::fflush(out);
        std::rewind(out);
        std::string text;
        for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) text += static_cast<char>(c);
        return text;
    }
    std::FILE* out = nullptr;
};

TEST_F(Console, OkBoxesAreAcknowledgedQuestionsCancelled) {
    ConsoleUi console(out);
    EXPECT_EQ(console.messagebox(" 1 NC files produced", MB_OK, ""), IDOK);
    EXPECT_EQ(console.messagebox("Output NC code?", MB_YESNO, ""), IDNO);
    EXPECT_EQ(console.messagebox("Save?", MB_YESNOCANCEL, ""), IDCANCEL);
    EXPECT_EQ(console.popupmenu("Ostrel", {"Start"}, {true}), 0);
    EXPECT_EQ(printed(),
              " 1 NC files produced\n"
              "Output NC code?\n(question needs an operator: answered Cancel)\n"
              "Save?\n(question needs an operator: answered Cancel)\n"
              "(menu Ostrel needs an operator: answered Cancel)\n");
}

TEST_F(Console, SaveChooserNamesTheProposedFileAndCancels) {
    ConsoleUi console(out);
    EXPECT_EQ(console.choosefile("Save file", "*.*", "/jobs/", true, "PART.NC"), "");
    EXPECT_EQ(console.choosefile("Open", "*.*", "/jobs/", false), "");
    EXPECT_EQ(printed(), "(Save file (/jobs/PART.NC) needs an operator: answered Cancel)\n"
                         "(Open needs an operator: answered Cancel)\n");
}

TEST_F(Console, MessageLinesPrintOnceAndOnOneLine) {
    ConsoleUi console(out);
    console.showmessageline(MessageLine::User, "Reading file A", true, -1, -1);
    console.showmessageline(MessageLine::User, "Reading file A", true, -1, -1);
    console.showmessageline(MessageLine::User, "", false, -1, -1);
    console.showmessageline(MessageLine::User, "two\r\nlines", true, -1, -1);
    EXPECT_EQ(printed(), "Reading file A\ntwo  lines\n");
    EXPECT_EQ(console.waitinput().key, 27);
}

TEST_F(Console, StartsOnlyProgramsThatExist) {
    ConsoleUi console(out);
    EXPECT_FALSE(console.startprogram({"/nonexistent/sarvik"}));
    EXPECT_FALSE(console.startprogram({}));
    EXPECT_FALSE(console.startprogram({"/tmp"}));
}

}  // namespace
}  // namespace cnc
