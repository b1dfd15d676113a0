/*
 * Drives the user interface with no person present: answers queued on headlessui() are taken by
 * the calls made through ui(), and what was shown is read back from a log. The script outlives a
 * single test, so each test has to use up what it queues; the empty-script test depends on that.
 * Canvas recording and the fake clock are checked separately.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless.h"

namespace cnc {
namespace {

struct NameForm : Form {
    TextControl txtName;
    std::string result;
    NameForm() { formname = "namedialog"; }
    bool acceptanswer(const Answer& a) override {
        if (a.kind == Answer::Kind::Text) {
            // The text goes through the control and is read back from it, so onchange fires once,
            // as for typed input.
            txtName.settext(a.text);
            result = txtName.text;
            return true;
        }
        if (a.kind == Answer::Kind::Cancel) {
            cancelled = true;
            return true;
        }
        return false;
    }
};

TEST(Headless, ScriptedAnswersComeBackAndEverythingShownIsLogged) {
    HeadlessUi& h = headlessui();
    // Order matters: the form, the message box, the popup and waitinput take one answer each.
    h.queue({Answer::withtext("FLANGE"), Answer::yes(), Answer::withchoice(2), Answer::click(10, 20)});

    NameForm form;
    int changes = 0;
    form.txtName.onchange = [&] { ++changes; };
    EXPECT_TRUE(ui().showmodal(form));
    EXPECT_EQ(form.result, "FLANGE");
    EXPECT_EQ(changes, 1);

    EXPECT_EQ(ui().messagebox("Save changes?", MB_YESNO), IDYES);
    EXPECT_EQ(ui().popupmenu("Plot", {"Current plate", "All plates"}, {true, true}), 2);
    InputEvent e = ui().waitinput();
    EXPECT_EQ(e.kind, InputEvent::Kind::Click);
    EXPECT_EQ(e.x, 10);
    ui().showmessageline(MessageLine::User, "Too many entities. ", true, 0x800000);

    EXPECT_TRUE(h.logged("FORM namedialog"));
    EXPECT_TRUE(h.logged("MSGBOX 4: Save changes?"));
    EXPECT_TRUE(h.logged("POPUP Plot: Current plate|All plates -> 2"));
    EXPECT_TRUE(h.logged("MSGLINE user: Too many entities. "));
    EXPECT_TRUE(h.scriptempty());
}

TEST(Headless, AnEmptyScriptCancelsInsteadOfHanging) {
    NameForm form;
    EXPECT_FALSE(ui().showmodal(form));
    EXPECT_TRUE(form.cancelled);
    // With nothing queued, input arrives as Escape, key code 27.
    EXPECT_EQ(ui().waitinput().key, 27);
    EXPECT_EQ(ui().messagebox("Delete?", MB_YESNO), IDNO);
    EXPECT_EQ(ui().popupmenu("Menu", {"a"}, {true}), 0);
}

TEST(Headless, DisabledPopupItemCannotBeChosen) {
    // Choices count from 1, so this picks the disabled "a" and yields 0, the same result as a
    // cancel.
    headlessui().queue(Answer::withchoice(1));
    EXPECT_EQ(ui().popupmenu("Menu", {"a", "b"}, {false, true}), 0);
}

TEST(Headless, CanvasRecordsAndDrawsSvg) {
    RecordingCanvas c;
    c.setpen(0xFF0000, 1, 0);
    c.line(0, 0, 10, 10);
    c.arc(50, 50, 10, 0, 3.14159265358979);
    c.text(5, 5, "A<B", 0, 10);
    // The pen change is recorded too: setpen, line, arc and text make 4.
    ASSERT_EQ(c.calls().size(), 4u);
    std::string svg = c.svg();
    EXPECT_NE(svg.find("<line x1=\"0\" y1=\"0\" x2=\"10\" y2=\"10\" stroke=\"#FF0000\"/>"), std::string::npos);
    EXPECT_NE(svg.find("A&lt;B"), std::string::npos);
}

TEST(Headless, FakeClockMovesOnlyWhenTold) {
    double t = clock().monotonicseconds();
    clock().sleepseconds(2.5);
    EXPECT_DOUBLE_EQ(clock().monotonicseconds(), t + 2.5);
}

}  // namespace
}  // namespace cnc
