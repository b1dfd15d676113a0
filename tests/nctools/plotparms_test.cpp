// The plot parameters dialog: settings shown and taken back only by Enter, the plotter label
// choices, the template file that must exist, the boxes disabled by the program and machine,
// and the pen width held within its list.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nctools/ncverify.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/nctoolsstate.h"
#include "platform/headless/headless.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// Runs the plot parameters dialog without a user: a test hands PlotParms::open a change, which is
// queued on the headless interface and carried out on the form while runplotparms is running. The
// form's final state comes back as a copy, and the tests compare it and the global settings with
// what Enter or Cancel should leave. The conversion of a typed pen width is also tested directly,
// without the dialog.
TEST(PenWidth, TypedWidthsAreRoundedAndHeldWithinTheList) {
    struct Case {
        const char* text;
        int16_t width;
    } cases[] = {{"7.6", 8}, {"7.4", 7}, {"1", 1}, {"100", 100}, {"0", 1}, {"-5", 1}, {"40000", 100}, {"100.4", 100}, {"abc", 1}};
    for (const Case& c : cases) EXPECT_EQ(penwidthfromtext(c.text), c.width) << c.text;
}

class PlotParms : public ::testing::Test {
protected:
    std::string root;
    void SetUp() override {
        // A writable array, because mkdtemp puts the folder's real name in place of the X
        // characters.
        char pattern[] = "/tmp/cncparmsXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = std::string(pattern) + "/";
        core.homedir = root;
        core.workdir = root;
    }
    void TearDown() override { fs::remove_all(root); }
    // Opens the dialog; `change` acts on it as the user would and ends with Enter or Cancel.
    parmdata open(std::function<void(parmdata&)> change) {
        parmdata seen;
        headlessui().queue(Answer::withaction([&seen, change](Form& f) {
            // The cast to a reference throws if some other form takes the queued answer, so a
            // wrong dialog cannot pass unnoticed.
            auto& p = dynamic_cast<parmdata&>(f);
            change(p);
            // Enter is the default ending: it is clicked unless the change has already cancelled
            // or finished the dialog. The copy is taken afterwards, so it shows the boxes as the
            // click left them.
            if (!p.cancelled && !nctools.dialogdone) p.Command1_Click();
            seen = p;
        }));
        runplotparms();
        return seen;
    }
};

TEST_F(PlotParms, TheFirstOpeningOffersTheTemplateInTheProgramFolder) {
    settings.plottemplate.clear();
    // The dialog is left by Cancel, yet the default template name is in the settings afterwards;
    // it does not depend on Enter.
    const parmdata p = open([](parmdata& f) { f.Command2_Click(); });
    EXPECT_EQ(p.templatefile.text, root + "template.CAM");
    EXPECT_EQ(settings.plottemplate, root + "template.CAM");
    EXPECT_EQ(p.caption, "Plot parameters");
    EXPECT_EQ(p.penwidth.items.size(), 100u);
}

TEST_F(PlotParms, EnterTakesTheBoxesBackAndCancelKeepsTheSettings) {
    settings.penwidth = 3;
    nctools.rapidsoff = 0;
    nctools.showauxfun = 0;
    settings.showdirections = 0;
    const parmdata shown = open([](parmdata& f) {
        EXPECT_EQ(f.Rapid.value, 1) << "the box shows rapid moves shown";
        // The list counts from 0 and the widths from 1, so width 3 is item 2.
        EXPECT_EQ(f.penwidth.listindex, 2);
        EXPECT_EQ(f.penwidth.text, "3");
        f.Rapid.value = 0;
        f.Auxfun.value = 1;
        f.direction.value = 1;
        // Would become 8 if it were taken back, so the 3 found after Cancel shows that the text
        // was dropped.
        f.penwidth.text = "7.6";
        f.Command2_Click();
    });
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(nctools.rapidsoff, 0);
    EXPECT_EQ(nctools.showauxfun, 0);
    EXPECT_EQ(settings.penwidth, 3);

    open([](parmdata& f) {
        // The box says "show" and the setting says "off", so clearing it must store 1 in
        // rapidsoff.
        f.Rapid.value = 0;
        f.Auxfun.value = 1;
        f.direction.value = 1;
        f.penwidth.text = "40000";
    });
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(nctools.dialogdone, 1);
    EXPECT_EQ(nctools.rapidsoff, 1);
    EXPECT_EQ(nctools.showauxfun, 1);
    EXPECT_EQ(settings.showdirections, 1);
    EXPECT_EQ(settings.penwidth, 100);

    // Nobody there: the dialog closes by its cancel path.
    runplotparms();
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(settings.penwidth, 100);
}

TEST_F(PlotParms, PlotterLabelChoicesAndAMissingTemplate) {
    // Bit 1 is the screen label, bit 2 the standard plotter label and bit 4 the template label.
    // The mask 6 used below picks out the plotter's choice alone.
    settings.plotlabelflags = 1 | 2;
    settings.plottemplate = root + "T.CAM";
    // A template that does not exist is reported and the standard label stays.
    open([&](parmdata& f) {
        EXPECT_EQ(f.standard.value, 1);
        EXPECT_FALSE(f.templatefile.enabled);
        f.template_Click();
        EXPECT_TRUE(f.templatefile.enabled) << "a click takes effect at once";
        f.standard.value = 0;
        f.templatefile.text = root + "MISSING.CAM";
    });
    EXPECT_TRUE(headlessui().logged("MISSING.CAM not found"));
    EXPECT_EQ(settings.plotlabelflags & 6, 2);

    // The temporary stream closes at the end of the statement, so the file exists before the
    // dialog looks for it.
    std::ofstream(root + "T.CAM") << "template";
    open([&](parmdata& f) {
        f.template_Click();
        // The blanks around the name must be gone from the stored setting.
        f.templatefile.text = "  " + root + "T.CAM ";
    });
    EXPECT_EQ(settings.plotlabelflags, 1 | 4);
    EXPECT_EQ(settings.plottemplate, root + "T.CAM");

    open([](parmdata& f) {
        EXPECT_EQ(f.template_.value, 1);
        EXPECT_TRUE(f.templatefile.enabled);
        // Takes away bit 4 and the next line bit 1, so the flags go from 5 to 0.
        f.nolabel_Click();
        f.Screenlabel.value = 0;
    });
    EXPECT_EQ(settings.plotlabelflags, 0);
}

TEST_F(PlotParms, BoxesTheProgramOrMachineCannotUseAreDisabled) {
    // Axes are refused while nesting unless cadmode is set too, as rows two and three show. The
    // bevel rotation box needs at least one bevel head.
    struct Case {
        int16_t cadmode, nestmode, bevelheads;
        bool axes, bevel;
    } cases[] = {{0, 0, 0, true, false}, {0, 1, 2, false, true}, {1, 1, 1, true, true}};
    for (const Case& c : cases) {
        core.cadmode = c.cadmode;
        core.nestmode = c.nestmode;
        nc.bevelheads = c.bevelheads;
        gfx.frameoption = 1;
        // Cancel is enough here: the enabled states are read from the form, and no box has to be
        // taken back.
        const parmdata p = open([](parmdata& f) { f.Command2_Click(); });
        EXPECT_EQ(p.axes.enabled, c.axes) << c.nestmode;
        EXPECT_EQ(p.axes.value, 1) << "a disabled box still shows its setting";
        EXPECT_EQ(p.chkBevelRotation.enabled, c.bevel) << c.bevelheads;
    }
}

}  // namespace
}  // namespace cnc
