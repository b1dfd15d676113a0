// A layout written for another controller: when a machine of the list has that controller the
// reader offers to change to it, and on Yes that machine is in use with the working folder
// kept; otherwise, or on No, the difference is only reported and the layout read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/settings.h"
#include "../nestlayoutfixture.h"

namespace cnc {
namespace {

// Checks what reading a layout does when its header names a controller other than the one in use.
// The fixture writes two machine folders to disk and lists them in the shared settings, then
// readlayout writes a layout of one plate and one part and reads it. The test sets the current
// machine, control and working folder by hand, queues the answers to the reader's question, and
// compares log and settings afterwards. Since state is shared between cases, it is cleared and the
// two machines are set up again before each read.
class ControlChange : public Layout {
protected:
    // Two machines, each in its own folder with its setup and control file.
    void twomachines() {
        // The count goes back to 0 first, because machine() appends: on the second case the
        // folders would otherwise become machines 3 and 4, and the test expects BAY2 as number 2.
        settings.machinecount = 0;
        machine("BAY1", "PLASMA 1", 3);
        machine("BAY2", "OXY 7", 2);
        settings.currentmachine = 1;
    }
    void TearDown() override {
        settings.machinecount = 0;
        settings.currentmachine = 0;
        Layout::TearDown();
    }
    // The list counts from 1, so the counter is raised before the record is filled. Folder and
    // files are written first, under the same home path that the record keeps.
    void machine(const std::string& folder, const std::string& controller, int type) {
        const std::string home = root + folder + "/";
        fs::create_directories(home);
        // The controller name is written to the setup file, while the record filled below gets
        // just the type and the file names.
        std::ofstream(home + "SETUP.DAT", std::ios::binary) << "CONTROL," << type << ",CONTROL.DAT," << controller << "\r\nUNITS,0,0,1,1,0\r\n";
        std::ofstream(home + "CONTROL.DAT", std::ios::binary) << "OPERATIONS\r\nPLASMA,2,1,12,80,2,M07,M08,,,\r\n";
        const int16_t m = ++settings.machinecount;
        machinerecord& r = settings.machines[m];
        r = machinerecord{};
        r.controltype = static_cast<int16_t>(type);
        r.setupfile = "SETUP.DAT";
        r.controlfile = "CONTROL.DAT";
        r.homefolder = home;
        r.rowno = m;
    }
    // The type is passed as text because it goes into the header as a bare number, next to the
    // quoted controller name.
    void readlayout(const std::string& controller, const std::string& type) {
        const std::string text = "\"NST LAYOUT VERSION 5.50 3 April 2007\",\"" + controller + "\"," + type + ",1\r\n" +
                                 "1,1000,500,1,1000,500,\"" + root + "NO.LST\",0,\"\",0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,8,10,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n" +
                                 numtext(100) + "," + numtext(100) + ",0,,\"" + root + "A.DXF\",0,0\r\n" +
                                 "\"N1\",\"J\",\"STEEL\",10,300,1,0,\"P\",7.8,\"G\",\"\",\"C\"\r\n";
        std::ofstream(root + "OTHER.NST", std::ios::binary) << text;
        nest.nestfilename = root + "OTHER.NST";
        readnestfile();
    }
};

TEST_F(ControlChange, AMachineWithTheLayoutsControllerIsOffered) {
    struct Case {
        const char* what;
        const char* controller;
        std::vector<Answer> answers;
        bool asked, changed;
    } cases[] = {
        {"Yes: the machine changes", "OXY 7", {Answer::yes()}, true, true},
        {"any case of the name", "oxy 7", {Answer::yes()}, true, true},
        {"No: only reported", "OXY 7", {Answer::no()}, true, false},
        {"no machine has it", "LASER 9", {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cleared();
        twomachines();
        settings.controllername = "PLASMA 1";
        settings.currentcontrol = 3;
        core.workdir = root;
        headlessui().clearlog();
        // The answers must be queued before the read, because the reader asks its question while
        // readlayout runs.
        for (const Answer& a : c.answers) headlessui().queue(a);
        // In the cases that do not change, the type equals the current control 3, so only the name
        // can differ and no second question about the control number comes up.
        readlayout(c.controller, c.changed ? "2" : "3");
        // An empty script proves that the queued answer was used, so the question was really
        // asked.
        EXPECT_TRUE(headlessui().scriptempty());
        EXPECT_EQ(headlessui().logged("Change NC control to "), c.asked) << logtext();
        EXPECT_EQ(headlessui().logged("Nest control "), !c.changed) << logtext();
        EXPECT_EQ(core.statusflag, 0) << logtext();
        EXPECT_EQ(settings.currentmachine, c.changed ? 2 : 1);
        EXPECT_EQ(settings.controllername, c.changed ? "OXY 7" : "PLASMA 1");
        // The new machine's home is BAY2 below root, so this would fail if the change also moved
        // the working folder there.
        EXPECT_EQ(core.workdir, root);
        EXPECT_EQ(placedcount(), 1) << logtext();
    }
}

}  // namespace
}  // namespace cnc
