// The programs' forms as the desktop shows them: each opens without a complaint from the
// toolkit, its controls lie at their places (twips / 15) inside the form and their frames,
// and the user's clicks and typing reach the form's own methods.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QtTest/QTest>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "paths/pathsstate.h"
#include "cad/edit/cadlayers.h"
#include "config/about.h"
#include "ui/printoptions.h"
#include "config/setup.h"
#include "cad/shell/fonts.h"
#include "core/registers.h"
#include "exchange/dxf.h"
#include "desktopfixture.h"
#include "nesting/dialogs/diagnostic.h"
#include "nesting/dialogs/torchesform.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/partdata.h"
#include "nctools/ncverify.h"
#include "platform/ui.h"
#include "serviceemail/forms.h"
#include "ui/blockforms.h"
#include "ui/listwindow.h"
#include "ui/prompts.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc::desktoptest {
namespace {

// Shows program forms as real dialogs and checks both what appears and what the user's input does.
// A test hands a callback to whileshown, then calls showmodal, which runs the form; the callback
// works on the live widgets, found by control name, and has to end the dialog so that showmodal
// can return. Results are then read from the return value and from the shared registers and
// settings (core, cad, settings, uis), which therefore have to be filled before the form is shown.
// Positions in the forms are twips, rounded here to whole pixels at 15 to one, so a width of 9000
// becomes 600.
int pixels(double twips) { return static_cast<int>(std::lround(twips / 15)); }

// Every shown control lies inside its parent (the form or its frame).
void expectinside(QWidget& dialog, Form& form) {
    // A control with no widget, or with a hidden one, is passed over in silence here; the check
    // that widgets exist belongs to the calling test.
    for (Control* c : form.controls()) {
        // An index of 0 or more marks a control array member, whose widget carries the index in
        // its name: optEmailClient with index 2 is looked up as "optEmailClient(2)". A negative
        // index leaves the plain name.
        QWidget* w = widget(dialog, c->index >= 0 ? c->name + "(" + std::to_string(c->index) + ")" : c->name);
        if (!w || !w->isVisible()) continue;
        // rect() starts at 0,0 in the parent's own coordinates and geometry() is relative to that
        // same parent, so the two compare directly, for a frame as well as for the form.
        const QRect parent = w->parentWidget()->rect();
        EXPECT_TRUE(parent.contains(w->geometry())) << form.formname << "." << c->name << " at " << w->x() << "," << w->y() << " "
                                                    << w->width() << "x" << w->height() << " outside " << parent.width() << "x"
                                                    << parent.height();
    }
}

TEST(DesktopForms, EveryFormOpensWithoutWarningsAndKeepsItsControlsInside) {
    // Each case holds a function rather than a finished form, so the globals a form needs are set
    // right before it is made. Those values stay set for the cases after it, because the reset in
    // the test listener runs once per test, not once per case.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Form>()> make;
    };
    const Case cases[] = {
        {"TEXTEDIT", [] { return std::make_unique<TEXTEDITFORM>(); }},
        {"Diagnostic", [] { return std::make_unique<Diagnostic>(); }},
        {"QN10FORM", [] { return std::make_unique<QN10FORM>(); }},
        {"qn11form", [] { return std::make_unique<qn11form>(); }},
        {"QN12FORM",
         [] {
             // The prompt shows the point registers it is given: none here.
             core.realreg = 0;
             uis.realreg2 = 0;
             return std::make_unique<QN12FORM>();
         }},
        {"Aboutfrm", [] { return std::make_unique<Aboutfrm>(); }},
        {"frmPrintOptions", [] { return std::make_unique<frmPrintOptions>(); }},
        {"partdata", [] { return std::make_unique<partdataform>(); }},
        {"settorches", [] { return std::make_unique<settorchesform>(); }},
        {"nestparms",
         [] {
             // The metric defaults a first run shows.
             settings.inchinput = 0;
             settings.unitfactor = 1;
             nest.partspacing = eng.plateseparation = 10;
             settings.approachdistance = 9;
             nest.plateslimit = 200;
             eng.anglecount = 8;
             settings.searchstep = 10;
             nest.cornertype = 0;
             nest.cornerradius2 = 0;
             nest.commoncut = pth.bridgenest = 0;
             eng.setarraydist = 1;
             settings.collisioncheck = 1;
             return std::make_unique<nestparmsform>();
         }},
        {"NESTDATA", [] { return std::make_unique<nestdataform>(); }},
        {"gasaxe", [] { return std::make_unique<gasaxeform>(); }},
        {"nestpart", [] { return std::make_unique<nestpartform>(); }},
        {"listform",
         [] {
             // The list gets its size and its lines before it is shown: 9000 by 1800 twips makes a
             // dialog of 600 by 120 pixels. The empty string among the lines covers a blank row.
             auto list = std::make_unique<LISTFORM>();
             list->width = 9000;
             list->height = 1800;
             for (const char* line : {"Entity 1  LINE   0,0 - 100,0", "Entity 2  ARC    100,0 - 100,50  R 25", "", "Length 178.54"})
                 list->print(line);
             return list;
         }},
        {"frmService",
         [] {
             auto form = std::make_unique<frmService>();
             form->formload();
             return form;
         }},
        {"frmDetails", [] { return std::make_unique<frmDetails>(); }},
        {"frmEmailClient", [] { return std::make_unique<frmEmailClient>(); }},
        {"para", [] { return std::make_unique<paraform>(); }},
        {"parmdata",
         [] {
             // The start values, a standard plotter label and a template named in full.
             settings.plottemplate = "/home/plot/template.CAM";
             settings.plotlabelflags = 1 | 2;
             settings.penwidth = 2;
             // The settings above have to be assigned before loadparms runs, since the picture is
             // meant to show the form with those values.
             auto form = std::make_unique<parmdata>();
             form->loadparms();
             return form;
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Cleared before the form is made, so a warning raised by its construction counts too, and
        // one from the previous case is not charged to this one.
        toolkitwarnings().clear();
        std::unique_ptr<Form> form = k.make();
        // Expectations inside the callback prove nothing if it never runs; this flag turns a
        // dialog that was not shown into a failure.
        bool seen = false;
        whileshown([&](QWidget& dialog) {
            seen = true;
            // A width or height of 0 means that the form states no size of its own, so there is
            // nothing to compare the dialog with.
            if (form->width > 0) {
                EXPECT_EQ(dialog.width(), pixels(form->width));
            }
            if (form->height > 0) {
                EXPECT_EQ(dialog.height(), pixels(form->height));
            }
            expectinside(dialog, *form);
            expectwholetexts(dialog, k.name);
            // Every control the form names is shown by a widget of its own.
            for (Control* c : form->controls()) {
                // Timers and menus are in the form's control list but are not looked up as widgets
                // of the dialog, so they are exempt.
                if (c->kind == ControlKind::Timer || c->kind == ControlKind::Menu) continue;
                const std::string name = c->index >= 0 ? c->name + "(" + std::to_string(c->index) + ")" : c->name;
                EXPECT_NE(widget(dialog, name), nullptr) << name;
            }
            // A form that names its controls is shown as the reviewed picture has it: active,
            // so that its focus is drawn whatever the timing of its showing.
            if (!form->controls().empty()) {
                // Waits up to two seconds for the window to become active before the grab. A
                // picture taken earlier could lack the focus drawing and differ from the reviewed
                // one.
                EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, 2000));
                expectpicture(dialog.grab().toImage(), std::string("form_") + k.name + ".png");
            }
            // Closing comes last, after the grab, and lets showmodal return. It stands for the
            // close box, so each form in the table has to report false, not accepted.
            dialog.close();
        });
        EXPECT_FALSE(ui().showmodal(*form));
        EXPECT_TRUE(seen);
        // The message after << is evaluated only when the expectation fails, that is when the list
        // has an entry, so front() is not called on an empty list.
        EXPECT_TRUE(toolkitwarnings().empty()) << toolkitwarnings().front();
    }
}

// Gives each test the same text entity, layer list and cleared cancel flag. The form itself is the
// shared cad.TEXTEDIT, not a local one, so it is replaced as well, or text typed earlier would
// still be in it.
class TextEditForm : public ::testing::Test {
protected:
    void SetUp() override {
        core.strreg = "PLATE 7";
        // The register holds radians while the form shows degrees: M_PI / 6 appears in the angle
        // box as "30".
        core.textangle = static_cast<float>(M_PI / 6);
        core.textheight = 12.5f;
        core.newlayer = "MARKING";
        // Layer names count from 1: slot 0 is an empty string, and the count of 2 leaves it out.
        cad.cadlayernames = {std::string(), "CUT", "MARKING"};
        cad.cadlayercount = 2;
        core.cancelflag = 0;
        cad.TEXTEDIT = TEXTEDITFORM();
    }
};

TEST_F(TextEditForm, ControlsLieAtTheirTwipPlaces) {
    whileshown([](QWidget& dialog) {
        EXPECT_EQ(dialog.size(), QSize(448, 178));
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Edit Text Entity");
        for (Control* c : cad.TEXTEDIT.controls()) {
            QWidget* w = widget(dialog, c->name);
            ASSERT_NE(w, nullptr) << c->name;
            EXPECT_EQ(w->pos(), QPoint(pixels(c->left), pixels(c->top))) << c->name;
            // Controls that state no width are checked for their position only.
            if (c->width > 0) {
                EXPECT_EQ(w->width(), pixels(c->width)) << c->name;
            }
            // The classic dialog font by the family this system has.
            EXPECT_EQ(w->font().family().toStdString(), "DejaVu Sans") << c->name;
        }
        EXPECT_EQ(widget(dialog, "textcontent")->width(), 345);
        expectinside(dialog, cad.TEXTEDIT);
        // What load put in the controls is what shows.
        EXPECT_EQ(static_cast<QLineEdit*>(widget(dialog, "textcontent"))->text().toStdString(), "PLATE 7");
        EXPECT_EQ(static_cast<QLineEdit*>(widget(dialog, "textangle"))->text().toStdString(), "30");
        EXPECT_EQ(static_cast<QComboBox*>(widget(dialog, "cbolayername"))->currentIndex(), 2);
        EXPECT_EQ(static_cast<QAbstractButton*>(widget(dialog, "ENTER"))->text().toStdString(), "Enter");
        dialog.close();
    });
    // The return value is ignored because this test looks only at layout and loaded values; the
    // ways out have their own test.
    ui().showmodal(cad.TEXTEDIT);
    EXPECT_TRUE(toolkitwarnings().empty());
}

// Typing and the buttons reach the form's methods; the close box changes nothing.
TEST_F(TextEditForm, EachWayOutEndsAsTheFormSays) {
    // Cancel and the two ways of closing are kept apart because they differ in the flag: the
    // Cancel button sets core.cancelflag to 1, while the close box and Escape leave it at 0. In
    // these three cases the registers keep their old values.
    enum class Out { Enter, Cancel, CloseBox, Escape };
    struct Case {
        Out out;
        bool accepted;
        int cancelflag;
        const char* strreg;
        const char* layer;
    };
    const Case cases[] = {
        {Out::Enter, true, 0, "FLANGE 2", "CUT"},
        {Out::Cancel, false, 1, "PLATE 7", "MARKING"},
        {Out::CloseBox, false, 0, "PLATE 7", "MARKING"},
        {Out::Escape, false, 0, "PLATE 7", "MARKING"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.out));
        // The framework calls SetUp once per test, so the loop repeats it. Without that, the Enter
        // case would leave "FLANGE 2" and its angle in the registers, and the Cancel case would
        // leave its flag set for the close box.
        SetUp();
        whileshown([&](QWidget& dialog) {
            auto* text = static_cast<QLineEdit*>(widget(dialog, "textcontent"));
            // Selecting first makes the typing replace the old content instead of adding to it.
            text->selectAll();
            QTest::keyClicks(text, "FLANGE 2");
            auto* angle = static_cast<QLineEdit*>(widget(dialog, "textangle"));
            angle->selectAll();
            QTest::keyClicks(angle, "45");
            static_cast<QComboBox*>(widget(dialog, "cbolayername"))->setCurrentIndex(2);
            // The form's control follows the typing at once, before any button is pressed. The
            // register core.strreg is a separate step that only Enter takes, as the checks after
            // showmodal confirm.
            EXPECT_EQ(cad.TEXTEDIT.textcontent.text, "FLANGE 2");
            switch (k.out) {
                case Out::Enter: QTest::mouseClick(widget(dialog, "ENTER"), Qt::LeftButton); break;
                case Out::Cancel: QTest::mouseClick(widget(dialog, "textcancel"), Qt::LeftButton); break;
                case Out::CloseBox: dialog.close(); break;
                case Out::Escape: QTest::keyClick(&dialog, Qt::Key_Escape); break;
            }
        });
        EXPECT_EQ(ui().showmodal(cad.TEXTEDIT), k.accepted);
        EXPECT_EQ(core.cancelflag, k.cancelflag);
        EXPECT_EQ(core.strreg, k.strreg);
        EXPECT_EQ(core.newlayer, k.layer);
        // Typed degrees come back as radians, 45 giving M_PI / 4, and a form that was not accepted
        // keeps M_PI / 6. The tolerance is there because the register has been through single
        // precision.
        EXPECT_NEAR(core.textangle, k.accepted ? M_PI / 4 : M_PI / 6, 1e-6);
    }
}

TEST_F(TextEditForm, LockedContentShowsEmptyAndDisabled) {
    // The form object already exists from SetUp, so this works only because the content register
    // is read when the form is shown, not when it is constructed.
    core.strreg = "LOCKED";
    whileshown([](QWidget& dialog) {
        auto* text = static_cast<QLineEdit*>(widget(dialog, "textcontent"));
        EXPECT_FALSE(text->isEnabled());
        EXPECT_TRUE(text->text().isEmpty());
        QTest::mouseClick(widget(dialog, "ENTER"), Qt::LeftButton);
    });
    EXPECT_TRUE(ui().showmodal(cad.TEXTEDIT));
    // Enter on a locked text is still accepted, and writes the empty box back: the word "LOCKED"
    // does not survive in the register.
    EXPECT_EQ(core.strreg, "");
}

TEST(DesktopForms, DiagnosticSwitchReachesTheClockSetting) {
    // Closing the dialog from its close box reads the boxes as Enter does.
    for (const bool closebox : {false, true}) {
        SCOPED_TRACE(closebox);
        // Set back for each pass; otherwise the 1 left by the first pass would satisfy the final
        // check of the second, whatever the close box did.
        settings.showclock = 0;
        Diagnostic form;
        whileshown([&](QWidget& dialog) {
            auto* check = static_cast<QCheckBox*>(widget(dialog, "chkshowclock"));
            ASSERT_NE(check, nullptr);
            EXPECT_EQ(check->text().toStdString(), "SHOW CLOCK");
            // The click is aimed 5 pixels from the left edge at half height, on the box itself.
            // The default is the widget's centre, which can fall beyond the part of a wide check
            // box that reacts to the mouse.
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
            EXPECT_EQ(form.chkshowclock.value, 1);
            if (closebox) dialog.close();
            else QTest::mouseClick(widget(dialog, "enterbtn"), Qt::LeftButton);
        });
        ui().showmodal(form);
        EXPECT_EQ(settings.showclock, 1);
    }
}

// The text prompt: the prompt on its frame, the default selected for overtyping, and each way
// out reaching the form's own handler.
TEST(DesktopForms, TextPromptHandsBackWhatWasTyped) {
    // Return typed in the text field has to act like the Enter button. The close box has to act
    // like Abort, with the cancel flag set to 1, unlike in the text entity form, where closing
    // leaves it at 0.
    enum class Out { Return, EnterButton, AbortButton, CloseBox };
    struct Case {
        Out out;
        bool accepted;
        int cancelflag;
        const char* answer;
    };
    const Case cases[] = {
        {Out::Return, true, 0, "P2"},
        {Out::EnterButton, true, 0, "P2"},
        {Out::AbortButton, false, 1, ""},
        {Out::CloseBox, false, 1, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.out));
        QN10FORM form;
        // The two registers are set after the form is constructed, so they have to be read on
        // showing. core.strreg supplies the default answer; core.qntext carries the prompt in and
        // the answer out, which is why an aborted prompt leaves it empty rather than "Plate name".
        core.strreg = "P1";
        core.qntext = "Plate name";
        core.cancelflag = 0;
        whileshown([&](QWidget& dialog) {
            // The frame is searched for by object name and type, then compared with the field's
            // parent, which proves that the field lies inside the frame and not merely over it.
            auto* frame = dialog.findChild<QGroupBox*>("Frame1");
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->title().toStdString(), "Plate name");
            auto* text = static_cast<QLineEdit*>(widget(dialog, "Text1"));
            EXPECT_EQ(text->parentWidget(), frame);
            EXPECT_EQ(text->selectedText().toStdString(), "P1");
            QTest::keyClicks(text, "P2");  // types over the selection
            switch (k.out) {
                case Out::Return: QTest::keyClick(text, Qt::Key_Return); break;
                case Out::EnterButton: QTest::mouseClick(widget(dialog, "Enter"), Qt::LeftButton); break;
                case Out::AbortButton: QTest::mouseClick(widget(dialog, "Abort"), Qt::LeftButton); break;
                case Out::CloseBox: dialog.close(); break;
            }
        });
        EXPECT_EQ(ui().showmodal(form), k.accepted);
        EXPECT_EQ(core.cancelflag, k.cancelflag);
        EXPECT_EQ(core.qntext, k.answer);
    }
}

// The mail-method dialog: each option clicked on the desktop reaches the form's Click, and the
// boxes that choice enables or disables follow at once.
TEST(DesktopForms, MailMethodOptionsEnableTheBoxesTheyNeed) {
    // What has to be enabled after the click: the save folder with its browse button, the server
    // options, and the server name box.
    struct Step {
        const char* clicked;
        bool folder, serveroptions, serverbox;
    };
    // The order matters, as each step starts from the state the last one left. optSMTPServer(1)
    // can be clicked only because optEmailClient(1) has just enabled it; the last step then
    // switches off both the options and the server box.
    const Step steps[] = {
        {"optEmailClient(2)", true, false, false},
        {"optEmailClient(1)", false, true, false},
        {"optSMTPServer(1)", false, true, true},
        {"optEmailClient(0)", false, false, false},
    };
    frmEmailClient form;
    bool seen = false;
    whileshown([&](QWidget& dialog) {
        seen = true;
        for (const Step& k : steps) {
            SCOPED_TRACE(k.clicked);
            QWidget* option = widget(dialog, k.clicked);
            ASSERT_NE(option, nullptr);
            // Aimed near the left edge, at the option's round mark, so that the click counts
            // however wide the option is laid out.
            QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
            EXPECT_TRUE(static_cast<QAbstractButton*>(option)->isChecked());
            EXPECT_EQ(widget(dialog, "txtSave")->isEnabled(), k.folder);
            EXPECT_EQ(widget(dialog, "cmdBrowse")->isEnabled(), k.folder);
            EXPECT_EQ(widget(dialog, "optSMTPServer(0)")->isEnabled(), k.serveroptions);
            EXPECT_EQ(widget(dialog, "txtSMTPServer")->isEnabled(), k.serverbox);
        }
        // One method at a time in the form, as on the screen.
        EXPECT_EQ(form.optEmailClient[0].value + form.optEmailClient[1].value + form.optEmailClient[2].value, 1);
        dialog.close();
    });
    EXPECT_FALSE(ui().showmodal(form));
    EXPECT_TRUE(seen);
    EXPECT_TRUE(toolkitwarnings().empty());
}

}  // namespace
}  // namespace cnc::desktoptest

namespace cnc::desktoptest {
namespace {

// A form with one button that has a handler and one that has none.
class TwoButtons : public Form {
public:
    // The sizes come out as a dialog of 240 by 80 pixels with two buttons of 80 by 25, at 8 and 96
    // pixels from the left, so they do not overlap and a click reaches just one of them.
    TwoButtons() {
        formname = "twobuttons";
        width = 3600;
        height = 1200;
        inert.name = "inert";
        done.name = "done";
        inert.caption = "Inert";
        done.caption = "Done";
        inert.place(120, 120, 1200, 375);
        done.place(1440, 120, 1200, 375);
    }
    ButtonControl inert, done;
    int answers = 0;
    // Hands out pointers to the form's own members and ties the handler to this object, so the
    // form has to outlive its dialog. Only done gets a handler; clearing visible is all it does to
    // end the showing.
    std::vector<Control*> controls() override {
        done.onclick = [this] { visible = false; };
        return {&inert, &done};
    }
    // Counts the answers that reach the form. It also hides the form, so an answer wrongly
    // produced by the inert button would show up both in the count and in the form not staying up.
    bool acceptanswer(const Answer&) override {
        ++answers;
        visible = false;
        return true;
    }
};

// A button without a handler does nothing: the form stays up and hears of no answer.
TEST(DesktopForms, AButtonWithoutAHandlerDoesNothing) {
    TwoButtons form;
    bool stayed = false;
    whileshown([&](QWidget& dialog) {
        QTest::mouseClick(widget(dialog, "inert"), Qt::LeftButton);
        // Lets events still queued from the click run first, so that a late closing would be
        // noticed by the next line.
        QCoreApplication::processEvents();
        stayed = dialog.isVisible() && form.visible;
        QTest::mouseClick(widget(dialog, "done"), Qt::LeftButton);
    });
    // A form that ends by clearing its own visible flag counts as accepted, whereas one closed
    // from its close box returns false.
    EXPECT_TRUE(ui().showmodal(form));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(form.answers, 0);
}

// The parametric window's picture buttons show their pictures and tool tips, and each click
// reaches its own handler.
TEST(DesktopForms, ParametricPictureButtonsShowAndAct) {
    // The window lives in shared state, so a fresh form replaces whatever an earlier use left
    // there.
    uis.para = paraform();
    struct Case {
        const char* button;
        const char* tip;
        int16_t action;
    };
    const Case cases[] = {{"add", "Add to list", 1}, {"minus", "Remove from list", 2}, {"recalc", "Recalculate", 3}};
    std::vector<int16_t> actions;
    whileshown([&](QWidget& dialog) {
        for (const Case& k : cases) {
            SCOPED_TRACE(k.button);
            auto* b = qobject_cast<QAbstractButton*>(widget(dialog, k.button));
            ASSERT_NE(b, nullptr);
            EXPECT_FALSE(b->icon().isNull());
            EXPECT_EQ(b->toolTip().toStdString(), k.tip);
            // Cleared before each click, so the value recorded afterwards comes from this button
            // and not from the one before: add gives 1, minus 2 and recalc 3.
            uis.paraaction = 0;
            QTest::mouseClick(b, Qt::LeftButton);
            actions.push_back(uis.paraaction);
        }
        dialog.close();
    });
    // The grid is filled after the callback is handed over but still in time, because the callback
    // does not run until showmodal shows the form.
    uis.para.paragrid.setsize(2, 2);
    uis.para.paragrid.cell(1, 1) = "width";
    EXPECT_FALSE(ui().showmodal(uis.para));
    // An ASSERT inside the callback leaves only the callback, so the number of recorded actions is
    // checked here before the loop pairs them with the cases.
    ASSERT_EQ(actions.size(), 3u);
    for (std::size_t i = 0; i < actions.size(); ++i) EXPECT_EQ(actions[i], cases[i].action) << cases[i].button;
}

// Saving over an existing file: the chooser hands the name back without a question of its
// own, so the program's question is the only one.
TEST(DesktopForms, SaveChooserAsksNothingAboutAnExistingFile) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "savechooser_XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so it needs a writable string; afterwards
    // pattern holds the real folder name.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    // The temporary stream is destroyed at the end of the statement, so the file is written and
    // closed before the chooser looks at the folder.
    std::ofstream(dir / "TAPE.NC") << "%\n";
    bool asked = false;
    whileshown([&](QWidget& dialog) {
        auto* chooser = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_NE(chooser, nullptr);
        // A question of the chooser's own comes up over it: answered No, it keeps the chooser up.
        QTimer::singleShot(300, [&asked] {
            // This runs from a timer started ahead of accept(), because a question box would hold
            // accept() until it was answered. Finding no message box on top leaves asked false,
            // which is the expected outcome.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked = true;
                box->reject();
            }
        });
        // QFileDialog declares accept() protected while QDialog has it public, hence the cast. The
        // call is virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(chooser)->accept();
    });
    const std::string chosen = ui().choosefile("Output NC file", "*.*", dir.string(), true, "TAPE.NC");
    EXPECT_FALSE(asked);
    EXPECT_EQ(fs::path(chosen), dir / "TAPE.NC");
    // With an error code, remove_all reports a failure instead of throwing, so a folder that
    // cannot be deleted does not fail the test.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace
}  // namespace cnc::desktoptest
