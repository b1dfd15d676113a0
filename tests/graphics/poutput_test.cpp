// The plotter output dialog: the device chosen from the printers, kept however the dialog closes.
#include "graphics/poutput.h"

#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/headless/headlessprint.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"

namespace cnc {
namespace {

TEST(PlotterOutput, TheChosenEntryNamesThePrinterAtItsPlace) {
    headlessprinters().printerlist = {"Office", "Plotter"};
    headlessui().queue(Answer::withchoice(2));
    chooseplotterdevice();
    EXPECT_EQ(gfx.plotterdevicename, "Plotter");
    EXPECT_EQ(core.cancelflag, 0);
}

TEST(PlotterOutput, CancelAndAnUnloadWithNothingChosenLeaveNoDevice) {
    headlessprinters().printerlist = {"Office"};
    gfx.plotterdevicename = "Office";
    headlessui().queue(Answer::cancel());
    chooseplotterdevice();
    EXPECT_EQ(gfx.plotterdevicename, "");
    EXPECT_EQ(core.cancelflag, 1);
    // Unloaded after the printer dialog: the list is empty, nothing is selected.
    gfx.plotterdevicename = "Office";
    poutput form;
    form.load();
    form.unload();
    EXPECT_EQ(gfx.plotterdevicename, "");
    EXPECT_EQ(form.caption, "Set plotter");
}

}  // namespace
}  // namespace cnc
