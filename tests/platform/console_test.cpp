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
              "Output NC code?\n(question needs an operator: answered No)\n"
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
    // A reader's progress count is no line of its own.
    console.showmessageline(MessageLine::User, " 1", true, -1, -1);
    console.showmessageline(MessageLine::User, " 501", true, -1, -1);
    console.showmessageline(MessageLine::User, " 1 NC files produced", true, -1, -1);
    // Bytes quoted from a damaged file do not reach the terminal as control characters.
    console.showmessageline(MessageLine::User, std::string("bad \x1b[2J\x07\0 block", 16), true, -1, -1);
    EXPECT_EQ(printed(), "Reading file A\ntwo  lines\n 1 NC files produced\nbad ?[2J?? block\n");
    EXPECT_EQ(console.waitinput().key, 27);
}

// A cause goes to the error stream after the program's name, once: the message line or the box
// that shows it right after is not printed again; other messages stay on standard output.
TEST_F(Console, CausesGoToTheErrorStreamOnce) {
    std::FILE* err = std::tmpfile();
    {
        ConsoleUi console(out, err, "korvane");
        console.showmessageline(MessageLine::User, "Loading file A.DXF", true, -1, -1);
        console.showcause("Entity 3 refused: nan\r\nis not a number");
        console.showmessageline(MessageLine::User, "Entity 3 refused: nan  is not a number", true, -1, -1);
        console.showcause("File B.CAM not found");
        EXPECT_EQ(console.messagebox("File B.CAM not found", MB_ICONEXCLAMATION, ""), IDOK);
        // The same text again, not as a cause, is a message of its own.
        EXPECT_EQ(console.messagebox("File B.CAM not found", MB_OK, ""), IDOK);
        console.showcause("");
    }
    std::fflush(err);
    std::rewind(err);
    std::string errors;
    for (int c = std::fgetc(err); c != EOF; c = std::fgetc(err)) errors += static_cast<char>(c);
    std::fclose(err);
    EXPECT_EQ(errors, "korvane: Entity 3 refused: nan  is not a number\nkorvane: File B.CAM not found\n");
    EXPECT_EQ(printed(), "Loading file A.DXF\nFile B.CAM not found\n");
}

TEST_F(Console, StartsOnlyProgramsThatExist) {
    ConsoleUi console(out);
    EXPECT_FALSE(console.startprogram({"/nonexistent/sarvik"}));
    EXPECT_FALSE(console.startprogram({}));
    EXPECT_FALSE(console.startprogram({"/tmp"}));
}

}  // namespace
}  // namespace cnc
