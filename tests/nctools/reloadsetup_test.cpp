// NC File Edit in the plotting program: the file edited is chosen, and an edited setup or
// control file is taken up again afterwards, so the next plot runs on what was written.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "config/settings.h"
#include "config/setup.h"
#include "core/corestate.h"
#include "nc/ncroutines.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "platform/headless/headless.h"
#include "nctools/plotcommands.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

std::string sourcefolder() {
    const char* s = std::getenv("CNC_SOURCE");
    return s ? s : ".";
}

class ReloadSetup : public ::testing::Test {
protected:
    std::string root;
    void SetUp() override {
        char pattern[] = "/tmp/cncreloadXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = std::string(pattern) + "/";
        core.plotmode = 1;
        core.nestmode = 0;
        core.homedir = root;
        core.workdir = root;
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT"})
            fs::copy_file(sourcefolder() + "/demo/" + name, root + name);
        std::ofstream(root + "PART.NC", std::ios::binary) << "%\r\nG00X0Y0\r\nM30\r\n";
        readsetup();
        readcontrolfile();
        ASSERT_EQ(nc.controlfileloaded, 1);
        ASSERT_EQ(settings.customertext, "DEMO");
    }
    void TearDown() override {
        core.plotmode = 0;
        fs::remove_all(root);
    }
};

// The file chosen for editing decides what is read again: the setup for SETUP.DAT, the control
// file at the next output for the control file, nothing for a program.
TEST_F(ReloadSetup, AnEditedSetupOrControlFileIsTakenUpAgain) {
    struct Case {
        const char* file;
        bool setupread;
        bool controlunloaded;
    } cases[] = {{"SETUP.DAT", true, false}, {"CONTROL.DAT", false, true}, {"PART.NC", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        headlessui().reset();
        nctools.chainmode = 0;
        nctools.progname.clear();
        nc.controlfileloaded = 1;
        settings.customertext = "CHANGED";
        headlessui().queue(Answer::withtext(root + c.file));
        reloadsetup();
        EXPECT_EQ(nctools.progname, root + c.file);
        EXPECT_EQ(settings.customertext, c.setupread ? "DEMO" : "CHANGED");
        EXPECT_EQ(nc.controlfileloaded, c.controlunloaded ? 0 : 1);
        EXPECT_EQ(core.statusflag, 0);
    }
}

// A cancelled file choice edits nothing and reads nothing again.
TEST_F(ReloadSetup, ACancelledChoiceReadsNothingAgain) {
    nctools.chainmode = 0;
    nctools.progname.clear();
    settings.customertext = "CHANGED";
    headlessui().queue(Answer::cancel());
    reloadsetup();
    EXPECT_EQ(settings.customertext, "CHANGED");
    EXPECT_EQ(nc.controlfileloaded, 1);
    EXPECT_EQ(nctools.ncedited, 0);
}

}  // namespace
}  // namespace cnc
