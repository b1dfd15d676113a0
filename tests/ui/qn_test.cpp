/*
 * Drives qn by its kind number and checks what reaches the headless user interface and which
 * registers change. A test puts its text in core.qntext or another register, queues the Answer the
 * user will give, calls qn, then reads the log and the result registers. The answer has to be
 * queued before the call, since a prompt is over by the time qn returns. The case loops reset the
 * interface at the head of each pass, so a log line of one case cannot satisfy the next. The
 * Prompts tests leave qn out and call the form handlers directly.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

HeadlessUi& hui() { return headlessui(); }

// Kind 5 shows its text and returns with the line still up; kind 7 logs its text, takes the queued
// key and then clears the line.
TEST(Qn, StatusLineThenErrorLine) {
    core.qntext = "Working";
    qn(5);
    EXPECT_EQ(hui().usermsg, "Working");
    EXPECT_TRUE(hui().usermsgvisible);

    hui().queue(Answer::withkey(13));
    core.qntext = "Failed";
    qn(7);
    EXPECT_TRUE(hui().logged("MSGLINE user: Failed"));
    EXPECT_TRUE(hui().scriptempty()) << "the red line waits for the key";
    EXPECT_EQ(hui().usermsg, "");
    EXPECT_FALSE(hui().usermsgvisible);
}

// A queued key that is still there after qn(7) means that it did not wait. Either the preview or
// the quiet mark suppresses the wait but still shows the line; the box mark sends the text to a
// message box instead, and the key stays unused there too.
TEST(Qn, AcknowledgedMessageKeyWaitRules) {
    struct Case {
        const char* name;
        int16_t preview, quiet, box;
        bool waits, inbox;
    };
    const Case cases[] = {
        {"plain", 0, 0, 0, true, false},
        {"preview running", 1, 0, 0, false, false},
        {"quiet drawing load", 0, 1, 0, false, false},
        {"message box mark", 0, 0, 1, false, true},
    };
    for (const auto& c : cases) {
        hui().reset();
        uis.previewbusy = c.preview;
        uis.quietmessages = c.quiet;
        uis.msgboxmode = c.box;
        hui().queue(Answer::withkey(13));
        core.qntext = "Bad entity";
        qn(7);
        EXPECT_EQ(hui().scriptempty(), c.waits) << c.name;
        EXPECT_EQ(hui().logged("MSGBOX 48: Bad entity"), c.inbox) << c.name;
        EXPECT_EQ(hui().logged("MSGLINE user: Bad entity"), !c.inbox) << c.name;
        EXPECT_EQ(uis.msgboxmode, 0) << c.name;
    }
}

// Sets a file name and none of the marks that suppress the wait, so the queued key has to be
// taken.
TEST(Qn, FileNameNoLongerDecidesTheKeyWait) {
    core.filenamereg = "C:\\PARTS\\PLATE.DXF";
    hui().queue(Answer::withkey(13));
    core.qntext = "Unknown entity";
    qn(7);
    EXPECT_TRUE(hui().scriptempty()) << "a DXF name left in the register does not skip the wait";
}

TEST(Qn, MessageBoxMarkLastsOneCall) {
    uis.msgboxmode = 1;
    core.qntext = "First";
    qn(7);
    EXPECT_TRUE(hui().logged("MSGBOX 48: First"));
    // No key is queued for this call; what counts is that the text goes to the message line again,
    // the mark having been used up by the first call.
    core.qntext = "Second";
    qn(7);
    EXPECT_TRUE(hui().logged("MSGLINE user: Second"));
    uis.msgboxmode = 1;
    qn(5);
    EXPECT_EQ(uis.msgboxmode, 0) << "cleared by every kind";
}

TEST(Qn, StatusAndCancelRegisterRules) {
    struct Case {
        int16_t kind;
        int16_t statusafter;  // with statusflag 1 before
        int16_t cancelafter;  // with cancelflag 1 before
    };
    // Both flags start at 1, so a 0 shows that qn cleared the flag, while a 1 means it was left or
    // set again. Kind 2 is the one listed here that keeps cancelflag.
    const Case cases[] = {{0, 0, 0}, {2, 0, 1}, {3, 0, 0}, {5, 0, 0}, {6, 0, 0}, {7, 1, 0},
                          {13, 1, 0}, {14, 1, 0}, {16, 1, 0}, {17, 1, 0}, {20, 1, 0}};
    for (const auto& c : cases) {
        hui().reset();
        // Queued for all kinds alike, as some of them wait for a key; whether it was taken is not
        // checked here.
        hui().queue(Answer::withkey(13));
        core.statusflag = 1;
        core.cancelflag = 1;
        core.qntext = "x";
        qn(c.kind);
        EXPECT_EQ(core.statusflag, c.statusafter) << "kind " << c.kind;
        EXPECT_EQ(core.cancelflag, c.cancelafter) << "kind " << c.kind;
        EXPECT_EQ(core.escchar, "\x1b");
    }
}

TEST(Qn, QuestionDefaultButton) {
    struct Case {
        int16_t defaultyes;
        Answer answer;
        int16_t expected;
        int style;
    };
    // Answer::ok() takes whichever button is the default, so it gives 0 with defaultanswer 0 and 1
    // with defaultanswer 1. The style shows the same choice: 260 is 4 + 256, and the 256 is
    // present when defaultanswer is 0.
    const Case cases[] = {{0, Answer::ok(), 0, 260}, {1, Answer::ok(), 1, 4}, {0, Answer::yes(), 1, 260},
                          {1, Answer::no(), 0, 4}};
    for (const auto& c : cases) {
        hui().reset();
        uis.defaultanswer = c.defaultyes;
        hui().queue(c.answer);
        core.qntext = "Save changes";
        qn(8);
        EXPECT_EQ(core.answerflag, c.expected);
        // The question mark is added by qn; the text is given without it.
        EXPECT_TRUE(hui().logged("MSGBOX " + cnc::inttext(c.style) + ": Save changes?"));
        // The default stays in force for later questions until a caller sets it again.
        EXPECT_EQ(uis.defaultanswer, c.defaultyes) << "never changed by qn";
    }
}

// The text is a title up to the percent sign, then items each ended by a slash. Choices count from
// 1 and disabled items keep their number: with "YN" over A, B and C, item 3 has no letter of its
// own, counts as enabled and returns 3. Picking a disabled item, by N or n, gives choice 0 and
// cancelflag 1, just like a dismissal.
TEST(Qn, PopupChoice) {
    struct Case {
        const char* name;
        std::string text;
        std::string mask;
        int answer;  // 0: dismissed
        int16_t choice;
        int16_t cancel;
        bool title;
    };
    const Case cases[] = {
        {"dismissed", "Resequence%Columns/Rows/", "", 0, 0, 1, true},
        {"second item", "Resequence%Columns/Rows/", "", 2, 2, 0, true},
        {"disabled item", "Pick%A/B/C/", "yNy", 2, 0, 1, true},
        {"item after a disabled one", "Pick%A/B/C/", "YN", 3, 3, 0, true},
        {"lower-case mask", "Pick%A/B/", "n", 1, 0, 1, true},
        {"no items", "Title%", "", 0, 0, 1, false},
    };
    for (const auto& c : cases) {
        hui().reset();
        core.qntext = c.text;
        uis.menumask = c.mask;
        uis.strreg2 = "pick one";
        if (c.answer) hui().queue(Answer::withchoice(c.answer));
        qn(9);
        EXPECT_EQ(uis.choicereg, c.choice) << c.name;
        EXPECT_EQ(core.cancelflag, c.cancel) << c.name;
        std::string title = c.text.substr(0, c.text.find('%'));
        EXPECT_EQ(hui().logged("MSGLINE user: " + title), c.title) << c.name;
        EXPECT_TRUE(hui().logged("MSGLINE support: pick one")) << c.name;
        EXPECT_FALSE(hui().usermsgvisible) << c.name;
        EXPECT_FALSE(hui().supportmsgvisible) << c.name;
        // The mask and the support text serve one popup and are emptied even when it is dismissed
        // or has no items; otherwise they would carry over to the next.
        EXPECT_EQ(uis.menumask, "") << c.name;
        EXPECT_EQ(uis.strreg2, "") << c.name;
    }
}

// The second list has to drop the tail of the first: a, b, c and not a, b, c, 4, 5, 6, 7.
TEST(Qn, PopupItemsReplaceTheLongerPopup) {
    core.qntext = "T%1/2/3/4/5/6/7/";
    loadpopup();
    core.qntext = "T%a/b/c/";
    loadpopup();
    EXPECT_EQ(uis.popupitems, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(uis.menubuildno, 17);
}

// core.strreg supplies the default, and core.qntext is both the prompt and the result, so both are
// set again in each pass. An empty text counts as a cancel here, unlike in number entry, where it
// means zero.
TEST(Qn, StringEntry) {
    struct Case {
        Answer answer;
        std::string text;
        int16_t cancel;
    };
    const Case cases[] = {{Answer::withtext("part7"), "part7", 0},
                          {Answer::withtext(""), "", 1},
                          {Answer::cancel(), "", 1},
                          {Answer::ok(), "default", 0},
                          {Answer::click(0, 0, 1), "default", 0},
                          {Answer::click(0, 0, 2), "", 1}};
    for (const auto& c : cases) {
        hui().reset();
        core.strreg = "default";
        core.qntext = "Part name";
        hui().queue(c.answer);
        qn(10);
        EXPECT_EQ(core.qntext, c.text);
        EXPECT_EQ(core.cancelflag, c.cancel);
        EXPECT_TRUE(hui().logged("FORM QN10FORM"));
    }
}

TEST(Qn, UpperCaseStringEntry) {
    hui().queue(Answer::withtext("abc d"));
    qn(18);
    EXPECT_EQ(core.qntext, "ABC D");
    // The length counts the blank: "ABC D" is 5.
    EXPECT_EQ(uis.linelength, 5);
}

struct NumberCase {
    const char* name;
    int16_t inch;
    int16_t plain;
    double start;
    Answer answer;
    // Held in millimetres unless plain is set; the form offers it divided by the unit factor, so
    // 25.4 is shown as "1." in inch mode.
    std::string shown;
    double result;
    int16_t cancel;
};

TEST(Qn, NumberEntry) {
    // Traced in inch mode: "2" gives 2 * 25.4 = 50.8 and "1 1/2" gives 1.5 * 25.4 = 38.1. With
    // plainnumber set, 12.5 comes back unscaled. A trailing d halves the entry, 50 to 25.
    const NumberCase cases[] = {
        {"diameter halves", 0, 0, 10, Answer::withtext("50d"), "10.", 25, 0},
        {"empty is zero, not cancelled", 0, 0, 10, Answer::withtext(""), "10.", 0, 0},
        {"inch default and answer", 1, 0, 25.4, Answer::withtext("2"), "1.", 50.8, 0},
        {"inch feet and inches", 1, 0, 0, Answer::withtext("1 1/2"), "0", 38.1, 0},
        {"plain number in inch mode", 1, 1, 3, Answer::withtext("12.5"), "3.", 12.5, 0},
        {"abort", 0, 0, 7, Answer::cancel(), "7.", 0, 1},
    };
    for (const auto& c : cases) {
        hui().reset();
        settings.inchinput = c.inch;
        settings.unitfactor = c.inch ? 25.4f : 1;
        uis.plainnumber = c.plain;
        core.realreg = c.start;
        core.qntext = "Radius";
        std::string offered;
        // Runs while the form is up, which is the moment to read the offered default, before the
        // answer replaces it. The reference cast throws if qn opened some other form.
        hui().queue(Answer::withaction([&](Form& f) {
            auto& form = dynamic_cast<qn11form&>(f);
            offered = form.Text1.text;
            if (c.answer.kind == Answer::Kind::Cancel) form.command2click();
            else form.acceptanswer(c.answer);
        }));
        qn(11);
        EXPECT_EQ(offered, c.shown) << c.name;
        EXPECT_EQ(core.cancelflag, c.cancel) << c.name;
        if (!c.cancel) {
            EXPECT_NEAR(core.realreg, c.result, 1e-4) << c.name;
        }
        // The mark holds for one entry, so the next number follows the input unit again.
        EXPECT_EQ(uis.plainnumber, 0) << c.name;
    }
}

// The defaults go in, and the point comes back, through core.realreg for X and uis.realreg2 for Y,
// in millimetres. In inch mode 25.4 and 50.8 are offered as 1 and 2, and the answer (3, 4) returns
// as (76.2, 101.6).
TEST(Qn, PointEntry) {
    struct Case {
        const char* name;
        int16_t inch;
        double x, y;
        Answer answer;
        std::string shownx, showny;
        double rx, ry;
    };
    const Case cases[] = {
        {"zero defaults show empty boxes", 0, 0, 0, Answer::withpoint(3, 4), "", "", 3, 4},
        {"defaults offered", 0, 1.5, -2, Answer::ok(), "1.5", "-2.", 1.5, -2},
        {"inch units", 1, 25.4, 50.8, Answer::withpoint(3, 4), "1.", "2.", 76.2, 101.6},
    };
    for (const auto& c : cases) {
        hui().reset();
        settings.inchinput = c.inch;
        settings.unitfactor = c.inch ? 25.4f : 1;
        core.realreg = c.x;
        uis.realreg2 = c.y;
        core.qntext = "Origin";
        uis.strreg2 = "Give the origin";
        std::string sx, sy, frame;
        hui().queue(Answer::withaction([&](Form& f) {
            auto& form = dynamic_cast<QN12FORM&>(f);
            sx = form.Text1.text;
            sy = form.Text2.text;
            frame = form.Frame1.caption;
            form.acceptanswer(c.answer);
        }));
        qn(12);
        EXPECT_EQ(sx, c.shownx) << c.name;
        EXPECT_EQ(sy, c.showny) << c.name;
        EXPECT_EQ(frame, "Origin") << c.name;
        EXPECT_NEAR(core.realreg, c.rx, 1e-4) << c.name;
        EXPECT_NEAR(uis.realreg2, c.ry, 1e-4) << c.name;
        EXPECT_EQ(core.cancelflag, 0) << c.name;
        EXPECT_TRUE(hui().logged("MSGLINE user: Give the origin")) << c.name;
    }
    hui().queue(Answer::cancel());
    qn(12);
    EXPECT_EQ(core.cancelflag, 1);
}

TEST(Qn, OtherKinds) {
    // Kind 1 takes its text from this register instead of core.qntext, and leaves it filled.
    uis.dirpart = "Note this";
    hui().queue(Answer::withkey(13));
    qn(1);
    EXPECT_TRUE(hui().logged("MSGLINE user: Note this"));
    EXPECT_EQ(uis.dirpart, "Note this");

    // The mark that suppresses the wait of kind 7 has no effect on kind 21.
    uis.previewbusy = 1;
    hui().queue(Answer::withkey(13));
    core.qntext = "Until a key";
    qn(21);
    EXPECT_TRUE(hui().scriptempty()) << "kind 21 always waits";
    EXPECT_FALSE(hui().usermsgvisible);

    // A popup has to leave the pen position as it found it.
    core.penpos = vector2{5, 6};
    hui().queue(Answer::withchoice(1));
    core.qntext = "T%a/";
    qn(9);
    EXPECT_EQ(core.penpos.x, 5);
    EXPECT_EQ(core.penpos.y, 6);
}

TEST(Qn, IllegalKinds) {
    // The number is written with a blank in the sign's place when it is not negative, hence "QN
    // 22" but "QN-1".
    const std::pair<int16_t, const char*> cases[] = {{22, "..Illegal call to QN 22"}, {-1, "..Illegal call to QN-1"}};
    for (const auto& [kind, text] : cases) {
        hui().reset();
        qn(kind);
        EXPECT_TRUE(hui().logged(std::string("MSGLINE user: ") + text)) << kind;
        EXPECT_EQ(hui().usermsgback, -1) << "colours put back";
    }
}

// An Enter release with no key press seen by the form belongs to a press made before it opened, so
// it is ignored. Once a press has been seen, the release accepts and hides the form.
TEST(Prompts, EnterStillHeldDoesNotAccept) {
    core.strreg = "abc";
    QN10FORM f;
    f.visible = true;
    f.load();
    f.text1keyup(13);
    EXPECT_TRUE(f.visible);
    f.text1keydown('x');
    f.text1keyup(13);
    EXPECT_FALSE(f.visible);
    EXPECT_EQ(core.qntext, "abc");
}

// Enter in the X box moves the focus to Y; Enter there accepts. The press seen in the X box is
// enough for both, and the two texts are handed over as typed, in core.strreg and uis.dirpart.
TEST(Prompts, XYEnterMovesToYThenAccepts) {
    QN12FORM f;
    f.visible = true;
    f.load();
    f.Text1.settext("1");
    f.text1keydown('1');
    f.text1keyup(13);
    EXPECT_EQ(f.focus, 2);
    EXPECT_TRUE(f.visible);
    f.Text2.settext("2");
    f.text2keyup(13);
    EXPECT_FALSE(f.visible);
    EXPECT_EQ(core.strreg, "1");
    EXPECT_EQ(uis.dirpart, "2");
}

TEST(Prompts, CloseBoxCancelsEach) {
    core.qntext = "prompt";
    QN10FORM a;
    a.load();
    a.queryunload();
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(core.qntext, "");

    // Cleared before each form so that the flag proves this form's own cancel and not the previous
    // one's.
    core.cancelflag = 0;
    qn11form b;
    b.load();
    b.queryunload();
    EXPECT_EQ(core.cancelflag, 1);

    core.cancelflag = 0;
    QN12FORM c;
    c.load();
    c.queryunload();
    EXPECT_EQ(core.cancelflag, 1);
}

TEST(Prompts, CaptionsComeFromTheTable) {
    // A caption is looked up by its reference text and shown in the translated text of the same
    // entry. The button, for which no translation is set here, keeps "Abort".
    uis.msgref(52, 2) = "Enter single number";
    uis.msgtext(52, 2) = "Zahl eingeben";
    qn11form f;
    f.load();
    EXPECT_EQ(f.caption, "Zahl eingeben");
    EXPECT_EQ(f.Command2.caption, "Abort");
}

}  // namespace
}  // namespace cnc
