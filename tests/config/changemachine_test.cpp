// The machine command: the machine list chosen from, the new machine's setup loaded with what
// depends on it, the machine display shown; a cancel keeps the machine in use.
#include "configfixture.h"

#include "bevel/bevelstate.h"
#include "config/machines.h"
#include "config/configstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nctools/nctoolsstate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

class ChangeMachine : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        write("MACHINES.DAT", " 2 ,SETUP.DAT,CONTROL.DAT," + root + "M1/,Plasma,\r\n" +
                                  " 42 ,SETUP.DAT,TRUMPF.CON," + root + "M2/,Laser,\r\n" +
                                  " 43 ,SETUP.DAT,CONTROL.DAT," + root + "M3/,Bevel,\r\n");
        write("M1/SETUP.DAT", "PROGRAM,MACHINE ONE\r\nCONTROL,2,CONTROL.DAT\r\n");
        write("M2/SETUP.DAT", "PROGRAM,MACHINE TWO\r\nCONTROL,42,TRUMPF.CON\r\nUNITS,1,1\r\n");
        write("M2/TRUMPF.CON", "OPERATIONS\r\nCUT,2\r\n");
        write("M3/SETUP.DAT", "PROGRAM,MACHINE THREE\r\nCONTROL,43,CONTROL.DAT\r\nWELDPREP,1\r\n");
        readmachines();
        settings.currentmachine = 1;
        settings.translationstate = 2;  // no hand-over file written
        selectncmachine();
        ASSERT_EQ(settings.programname, "MACHINE ONE");
        // What the command clears or keeps while its dialogs run.
        settings.weldprepmode = 1;
        settings.weldprepvalues.fill(3);
        nctools.verifystate = 2;
        headlessui().clearlog();
    }
    // The order in which the forms were shown.
    std::vector<std::string> forms() const {
        std::vector<std::string> out;
        for (const std::string& l : headlessui().log())
            if (l.rfind("FORM ", 0) == 0) out.push_back(l.substr(5, l.find(' ', 5) - 5));
        return out;
    }
};

TEST_F(ChangeMachine, AChosenMachineIsLoadedAndShown) {
    headlessui().queue({Answer::withchoice(2), Answer::ok()});
    changencmachine();
    EXPECT_EQ(settings.currentmachine, 2);
    EXPECT_EQ(settings.previousmachine, 1);
    EXPECT_EQ(settings.programname, "MACHINE TWO");
    EXPECT_EQ(settings.currentcontrol, 42);
    EXPECT_EQ(settings.controllername, "TRUMPF");
    EXPECT_EQ(core.machinedir, root + "M2/");
    EXPECT_EQ(settings.inchinput, 1);
    // The weld preparation comes only from the new machine's setup.
    EXPECT_EQ(settings.weldprepmode, 0);
    EXPECT_EQ(settings.weldprepvalues[1], 0);
    EXPECT_FALSE(pth.pathfilename.empty()) << "the path settings file is chosen again";
    EXPECT_EQ(nctools.verifystate, 2) << "the state the file dialogs share is put back";
    EXPECT_EQ(forms(), (std::vector<std::string>{"ncmachine", "NCDISPLAY"}));
    EXPECT_TRUE(headlessui().scriptempty());
}

TEST_F(ChangeMachine, ACancelKeepsTheMachineInUse) {
    headlessui().queue({Answer::cancel(), Answer::ok()});
    changencmachine();
    EXPECT_EQ(settings.currentmachine, 1);
    EXPECT_EQ(settings.currentcontrol, 2);
    EXPECT_EQ(settings.weldprepmode, 1) << "nothing of the machine is reloaded";
    EXPECT_EQ(settings.weldprepvalues[1], 3);
    EXPECT_EQ(nctools.verifystate, 2);
    EXPECT_EQ(forms(), (std::vector<std::string>{"ncmachine", "NCDISPLAY"})) << "the display shows the machine kept";
}

// Bevel cutting comes with a bevel machine's path settings and goes with the next plain one; a
// cancel in between leaves it on, since the bevel machine stays in use.
TEST_F(ChangeMachine, BevelModeFollowsTheMachineInUse) {
    EXPECT_EQ(bevel.bevelmode, 0);
    headlessui().queue({Answer::withchoice(3), Answer::ok()});
    changencmachine();
    ASSERT_EQ(settings.currentcontrol, 43);
    EXPECT_EQ(bevel.bevelmode, 1);
    headlessui().queue({Answer::cancel(), Answer::ok()});
    changencmachine();
    EXPECT_EQ(settings.currentmachine, 3);
    EXPECT_EQ(bevel.bevelmode, 1);
    headlessui().queue({Answer::withchoice(1), Answer::ok()});
    changencmachine();
    ASSERT_EQ(settings.currentcontrol, 2);
    EXPECT_EQ(bevel.bevelmode, 0);
}

}  // namespace
}  // namespace cnc
