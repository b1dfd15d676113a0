// The answers of nobody: what the program gets before an edition is installed, and what the
// console takes over from them.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/canvas.h"
#include "platform/console/console.h"
#include "platform/headless/headless.h"
#include "platform/ui.h"

namespace cnc {
namespace {

// Each question takes its cancel or "no" path; a plain box is acknowledged.
TEST(Unattended, QuestionsTakeTheirSafeAnswer) {
    struct Case {
        int style;
        int answer;
    };
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OK + MB_ICONEXCLAMATION, IDOK},
        {MB_OKCANCEL, IDCANCEL},
        {MB_YESNO, IDNO},
        {MB_YESNO + MB_DEFBUTTON2 + MB_ICONEXCLAMATION, IDNO},
        {MB_YESNOCANCEL, IDNO},
    };
    setui(nullptr);
    for (const Case& c : cases) {
        EXPECT_EQ(ui().messagebox("Overwrite?", c.style), c.answer) << "style " << c.style;
        EXPECT_EQ(dialogs().messagebox("Overwrite?", c.style), c.answer) << "style " << c.style;
    }
    setui(&headlessui());
}

TEST(Unattended, WaitsFormsAndChoosersEndAsCancelled) {
    setui(nullptr);
    PlainForm form("frmAsk");
    EXPECT_FALSE(ui().showmodal(form));
    EXPECT_TRUE(form.cancelled);
    EXPECT_FALSE(form.visible);
    EXPECT_EQ(ui().popupmenu("Plate", {"Open", "Close"}, {true, true}), 0);
    EXPECT_EQ(ui().choosefile("Open", "*.*", "/jobs/", true, "PART.NC"), "");
    EXPECT_EQ(ui().choosefolder("Folder", "/jobs/"), "");
    const InputEvent e = drawingwindow().waitinput();
    EXPECT_EQ(e.kind, InputEvent::Kind::Key);
    EXPECT_EQ(e.key, 27);
    EXPECT_EQ(drawingwindow().pollinput().kind, InputEvent::Kind::None);
    EXPECT_FALSE(systemservices().startprogram({"/bin/true"}));
    setui(&headlessui());
}

// The console keeps what it does not show: a caption, the clipboard, the program's forms.
TEST(Unattended, ConsoleKeepsWhatItCannotShow) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    {
        ConsoleUi console(out);
        PlainForm mainform("frmMain"), drawing("frmPlot");
        console.setcaption("Korvane - PART");
        console.setclipboardtext("12.5");
        console.showmainform(mainform);
        console.showdrawingform(drawing);
        console.settoolbarvisible(false);
        EXPECT_EQ(console.caption(), "Korvane - PART");
        EXPECT_EQ(console.clipboardtext(), "12.5");
        EXPECT_EQ(console.mainform(), &mainform);
        EXPECT_EQ(console.drawingform(), &drawing);
        EXPECT_FALSE(console.toolbarvisible());
        EXPECT_EQ(console.languagename(), "English");
        EXPECT_EQ(console.locallanguagename(), "English");
    }
    std::fclose(out);
}

// The surface before one is installed draws nothing but keeps the size it is given.
TEST(Unattended, BlankSurfaceKeepsItsSize) {
    Canvas& installed = drawingcanvas();
    setdrawingcanvas(nullptr);
    Canvas& blank = drawingcanvas();
    const int w = blank.width(), h = blank.height();
    blank.resize(640, 480);
    blank.line(0, 0, 640, 480);
    EXPECT_EQ(blank.width(), 640);
    EXPECT_EQ(blank.height(), 480);
    EXPECT_TRUE(blank.setpicture("/nonexistent.bmp"));
    blank.resize(w, h);
    setdrawingcanvas(&installed);
}

}  // namespace
}  // namespace cnc
