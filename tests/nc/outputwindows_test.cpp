// The windows the NC output opens on its own: the pipe cutting data dialog before a pipe's
// program is opened, and the NC data window that shows a line-listing control's program.
#include <gtest/gtest.h>

#include <string>

#include "config/settings.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "nc/pipedata.h"
#include "nctools/nceditor.h"
#include "ncfixture.h"
#include "platform/headless/headless.h"

namespace cnc {
namespace {

class OutputWindows : public NcFolder {
protected:
    void SetUp() override {
        NcFolder::SetUp();
        core.workdir = root;
        core.DWG1.partname = "PIPE1";
        settings.ncextension = "NC";
        nc.batchoutput = 1;  // the file is named without a save dialog
        nc.batchncfile = root + "PIPE1.NC";
    }
};

TEST_F(OutputWindows, APipesOutputAsksForThePipeDataBeforeTheProgramIsOpened) {
    machine(2, "OPERATIONS\r\nPLASMA,2,0,12,80,2,M07,M08,,,\r\n");
    struct Case {
        const char* what;
        int16_t pipemode;
        float diameter;
        bool asked;
    } cases[] = {
        {"pipe option and a diameter", 1, 60.3f, true},
        {"pipe option without a diameter", 1, 0, false},
        {"a diameter without the pipe option", 0, 60.3f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.pipemode = c.pipemode;
        nc.pipediameter = c.diameter;
        nc.rotaryaxis = 0;
        exch.pipeoutput = 0;
        headlessui().reset();
        // The operator picks the rotary axis, types a new diameter and presses Enter.
        headlessui().queue(Answer::withaction([](Form& f) {
            auto& d = static_cast<getaflagfrm&>(f);
            d.aopt_Click();
            d.diatxt.text = "88.9";
            d.Enterbtn_Click();
        }));
        chooseoutputfile();
        EXPECT_EQ(core.statusflag, 0);
        EXPECT_EQ(nc.ncoutputfile, root + "PIPE1.NC");
        EXPECT_EQ(headlessui().logged("FORM getaflagfrm"), c.asked);
        if (c.asked) {
            EXPECT_EQ(nc.rotaryaxis, 1);
            EXPECT_FLOAT_EQ(nc.pipediameter, 88.9f);
            EXPECT_EQ(exch.pipeoutput, 1);
            EXPECT_EQ(core.cancelflag, 0) << "the program is still written";
        } else {
            EXPECT_EQ(nc.rotaryaxis, 0);
            EXPECT_FLOAT_EQ(nc.pipediameter, c.diameter);
        }
        buildnc(5);
    }
}

TEST_F(OutputWindows, ExitFromThePipeDataKeepsTheValuesAndStillWritesTheProgram) {
    machine(2, "OPERATIONS\r\nPLASMA,2,0,12,80,2,M07,M08,,,\r\n");
    settings.pipemode = 1;
    nc.pipediameter = 60.3f;
    nc.pipestep = 3;
    headlessui().queue(Answer::withaction([](Form& f) {
        auto& d = static_cast<getaflagfrm&>(f);
        d.diatxt.text = "200";
        d.Exitbtn_Click();
    }));
    chooseoutputfile();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_FLOAT_EQ(nc.pipediameter, 60.3f);
    EXPECT_FLOAT_EQ(nc.pipestep, 3);
    buildnc(5);
    EXPECT_TRUE(exists("PIPE1.NC"));
}

// The line-listing control's data window: emptied when the output starts, every written line
// appended, shown with the output file's name when the program is closed; other controls
// leave it alone.
TEST_F(OutputWindows, TheNcDataWindowShowsTheProgramOfALineListingControl) {
    nclistclear();
    nclistappend("LEFT FROM BEFORE");
    machine(24, "OPERATIONS\r\nPUNCH,9,0,12,80,2,M07,M08,,,\r\n/CLOSING STATEMENTS/\r\nM30\r\n");
    ncoutputstep(0);
    EXPECT_EQ(nclistform().ncdata.text, "") << "emptied at the start";
    open("LIST.NC");
    function("PUNCH ON");
    core.fullpathreg = root + "LIST.NC";
    close();
    const std::string shown = nclistform().ncdata.text;
    const std::string file = read("LIST.NC");
    EXPECT_FALSE(file.empty());
    EXPECT_EQ(shown, file) << "every written line, in order";
    EXPECT_TRUE(nclistform().visible);
    EXPECT_EQ(nclistform().caption, "NC DATA output to " + root + "LIST.NC");

    nclistform().visible = false;
    nclistclear();
    machine(2, "OPERATIONS\r\nPLASMA,2,0,12,80,2,M07,M08,,,\r\n/CLOSING STATEMENTS/\r\nM30\r\n");
    ncoutputstep(0);
    open("OTHER.NC");
    close();
    EXPECT_EQ(nclistform().ncdata.text, "");
    EXPECT_FALSE(nclistform().visible);
}

}  // namespace
}  // namespace cnc
