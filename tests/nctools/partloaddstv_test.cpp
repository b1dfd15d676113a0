// Plate files named like the machine's programs: under the DSTV input type "P1.nc" is a plate
// file even when the setup's program extension is NC.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../config/configfixture.h"
#include "config/setup.h"
#include "ncread/dstvreader.h"
#include "nctools/nctoolsroutines.h"
#include "platform/headless/headless.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

class PartLoadDstv : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "MATERIAL.DAT", "PROCESS.DAT"})
            fs::copy_file(sourcefolder() + "/demo/" + name, root + name);
        readsetup();
        if (core.DWG1.entities.capacity() < dstvfeaturecapacity) initcapacities();
        std::string plate = "ST\n";
        for (const char* t : {"0008", "-", "-", "P1", "S235JR", "1", "PL10", "B", "300", "100", "0", "10", "10", "0", "1",
                              "0", "0", "0", "0", "0"})
            plate += std::string(t) + "\n";
        write("P1.nc", plate + "BO\n  v 50.00s 50.00 20.00\nEN\n");
    }
};

TEST_F(PartLoadDstv, NcNamedPlateLoadsUnderTheDstvType) {
    ASSERT_EQ(settings.ncextension, "NC") << "the demo setup names its programs .NC";
    settings.inputfiletype = 5;
    core.filenamereg = root + "P1.nc";
    core.statusflag = 0;
    headlessui().clearlog();
    loadpartfile(0);
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(core.DWG1.NLS, 5) << "the outline from the header and the hole";
    EXPECT_EQ(core.DWG1.job, "0008");

    // Under another input type the same name is a program of the machine, never refused as DSTV.
    settings.inputfiletype = 1;
    headlessui().clearlog();
    loadpartfile(0);
    EXPECT_FALSE(headlessui().logged("Attempt to load DSTV file "));
    EXPECT_FALSE(headlessui().logged("Bad data"));
}

}  // namespace
}  // namespace cnc
