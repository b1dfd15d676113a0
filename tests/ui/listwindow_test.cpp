// The text list window: how it gets out of the pointer's way and how it goes away.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "ui/ui.h"
#include "ui/uistate.h"
#include "core/numbers.h"

namespace cnc {
namespace {

// Answer::withaction takes a function of a Form&, so the cast down holds only while the list form
// is the one that answers.
void movepointer(Form& f) { static_cast<LISTFORM&>(f).mousemove(); }

class ListWindow : public ::testing::Test {
protected:
    // The form outlives a single test, so its top goes back to 0 here; a drawing height of 500
    // makes the expected fifth 100.
    void SetUp() override {
        form.drawingheight = 500;
        form.screenwidth = 1000;
        form.top = 0;
        form.print("line");
        ui().showform(form);
    }
    LISTFORM& form = listform();
};

TEST_F(ListWindow, StripMovesDownOnceAndStays) {
    uis.listmode = 2;
    // Every pointer pass lands on the same fifth of the drawing height; the window stays up.
    for (int pass = 1; pass <= 4; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(form.acceptanswer(Answer::withaction(movepointer)));
        EXPECT_DOUBLE_EQ(form.top, 100);
        // Each pass flips the mode, giving 1, 2, 1, 2, while the top stays at 100.
        EXPECT_EQ(uis.listmode, pass % 2 ? 1 : 2);
        EXPECT_TRUE(form.visible);
    }
}

TEST_F(ListWindow, FullHeightWindowDoesNotMove) {
    // Two passes, because in the strip modes the second one meets another mode than the first.
    uis.listmode = 0;
    form.acceptanswer(Answer::withaction(movepointer));
    form.acceptanswer(Answer::withaction(movepointer));
    EXPECT_DOUBLE_EQ(form.top, 0);
    EXPECT_EQ(uis.listmode, 0);
    EXPECT_TRUE(form.visible);
}

TEST_F(ListWindow, AnyKeyOrClickHidesItAndKeepsTheText) {
    const struct {
        const char* name;
        Answer answer;
    } cases[] = {
        {"Escape", Answer::withkey(27)},
        {"Enter", Answer::withkey(13)},
        {"letter", Answer::withkey('A')},
        {"left click", Answer::click(10, 10, 1)},
        {"right click", Answer::click(10, 10, 2)},
        {"window closed", Answer::cancel()},
    };
    for (int mode : {0, 1, 2}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in mode " + cnc::inttext(mode));
            uis.listmode = static_cast<int16_t>(mode);
            // The answer before this one hid the form, so it is shown again for each case; its
            // mode and text must survive every hiding.
            ui().showform(form);
            ASSERT_TRUE(form.acceptanswer(c.answer));
            EXPECT_FALSE(form.visible);
            EXPECT_EQ(uis.listmode, mode);
            EXPECT_EQ(form.lines, std::vector<std::string>{"line"});
        }
    }
}

}  // namespace
}  // namespace cnc
