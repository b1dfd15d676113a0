// Batch parts from the path tool: chosen CAM files pathed into one output folder, and the short
// cut list of their programs for the nesting program.
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "../../config/configfixture.h"
#include "cad/cad.h"
#include "config/setup.h"
#include "core/core.h"
#include "nc/nc.h"
#include "platform/headless/headless.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "config/settings.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

class BatchParts : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT",
                                 "KORVANE_ENGLISH.TXT", "OSTREL.PTH", "FLANGE.CAM"})
            fs::copy_file(sourcefolder() + "/demo/" + name, root + name);
        fs::create_directories(root + "out");
        headlessui().reset();
        cad.commandline.clear();
        Main();
        headlessui().clearlog();
        // The user's own drawing, which the batch must give back.
        core.DWG1.partname = "MINE";
        core.DWG1.NLS = 0;
    }
    // Chooses FLANGE.CAM (or `file`) and the output folder; `overwrite` answers the question.
    void choose(const std::string& file = "FLANGE.CAM") {
        headlessui().queue({Answer::withtext(root + file), Answer::withtext(root + "out"), Answer::yes()});
    }
};

TEST_F(BatchParts, ProgramGoesToTheOutputFolderAndTheCutListNamesIt) {
    choose();
    // A key for the rapid-move statistics of the NC output.
    headlessui().queue({Answer::withkey(13), Answer::yes(), Answer::withtext("JOB7"), Answer::withnumber(10), Answer::withpoint(1500, 3000)});
    preparecutlist();
    EXPECT_EQ(cad.batchparts, 1);
    EXPECT_EQ(cad.batchmode, 0);
    EXPECT_EQ(core.DWG1.partname, "MINE");
    EXPECT_FALSE(exists("FILELIST.$$$"));
    ASSERT_TRUE(exists("out/FLANGE.NC")) << "no program in the output folder";
    EXPECT_FALSE(exists("FLANGE.NC"));
    const std::string list = read("out/JOB7.LST");
    EXPECT_EQ(list.substr(0, list.find('\n') + 1), "1,3000,1500,10,0,3000,1500,1\r\n");
    EXPECT_NE(list.find("FLANGE.NC\",1,5,\"R\"\r\n"), std::string::npos) << list;
}

TEST_F(BatchParts, CancelledChoicesAndAMissingListEndWithTheDrawingBack) {
    preparecutlist();  // no file chosen
    EXPECT_EQ(cad.batchmode, 0);
    EXPECT_EQ(core.DWG1.partname, "MINE");
    headlessui().queue({Answer::withtext(root + "FLANGE.CAM"), Answer::cancel()});  // no output folder
    preparecutlist();
    EXPECT_EQ(cad.batchparts, 0);
    EXPECT_TRUE(exists("FILELIST.$$$"));
    EXPECT_TRUE(fs::is_empty(root + "out"));
}

TEST_F(BatchParts, APartWithoutEntitiesCountsButGetsNoProgram) {
    const std::string flange = read("FLANGE.CAM");
    write("EMPTY.CAM", flange.substr(0, flange.find("ENTITIES")) + "ENTITIES\r\nBLOCKS\r\nEOF\r\n");
    choose("EMPTY.CAM");
    headlessui().queue({Answer::yes(), Answer::withtext("JOB7.TXT"), Answer::withnumber(0), Answer::withpoint(0, 0)});
    preparecutlist();
    EXPECT_EQ(cad.batchparts, 1);
    EXPECT_FALSE(exists("out/EMPTY.NC"));
    EXPECT_FALSE(exists("out/FLANGE.NC"));
    EXPECT_TRUE(exists("out/JOB7.TXT"));
    EXPECT_EQ(read("out/JOB7.TXT").substr(0, 2), "1,");
}

// A printed NC program is headed by its name, the date and the time run together, then an empty
// line; its lines follow without their line ends. A missing file prints nothing.
TEST_F(BatchParts, PrintedProgramTextIsHeadedByNameDateAndTime) {
    std::tm when{};
    when.tm_year = 2014 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 5;
    when.tm_hour = 8;
    when.tm_min = 9;
    when.tm_sec = 10;
    fakeclock().date = when;
    write("P1.NC", "G57R1\r\nG01X10.\r\n\r\nG58\n");
    core.fullpathreg = root + "P1.NC";
    printncfile();
    std::vector<std::string> printed;
    for (const std::string& l : headlessui().log())
        if (l.rfind("PRINT: ", 0) == 0) printed.push_back(l.substr(7));
    const std::vector<std::string> want = {root + "P1.NC12-05-201408:09:10", "", "G57R1", "G01X10.", "", "G58"};
    EXPECT_EQ(printed, want);
    headlessui().clearlog();
    core.fullpathreg = root + "NONE.NC";
    printncfile();
    core.fullpathreg.clear();
    printncfile();
    EXPECT_FALSE(headlessui().logged("PRINT"));
}

// Only the control type that prints asks to plot the parts; a cancelled printer choice ends the
// batch before any part, with the user's drawing back.
TEST_F(BatchParts, PlotPartsAskedOnlyForThePrintingControl) {
    choose();
    headlessui().queue({Answer::withkey(13), Answer::no()});
    preparecutlist();
    EXPECT_FALSE(headlessui().logged("Plot parts"));
    EXPECT_FALSE(headlessui().logged("PAGE"));
    headlessui().clearlog();
    fs::remove_all(root + "out");
    fs::create_directories(root + "out");
    settings.currentcontrol = 24;
    choose();
    headlessui().queue({Answer::yes(), Answer::cancel()});
    preparecutlist();
    EXPECT_TRUE(headlessui().logged("Plot parts"));
    EXPECT_EQ(cad.batchmode, 0);
    EXPECT_EQ(core.DWG1.partname, "MINE");
    EXPECT_TRUE(fs::is_empty(root + "out"));
    EXPECT_FALSE(headlessui().logged("PAGE"));
}

// With the printer chosen every part is printed on a page of its own after its program.
TEST_F(BatchParts, EachPartIsPrintedOnItsOwnPage) {
    settings.currentcontrol = 24;
    choose();
    headlessui().queue({Answer::yes(), Answer::ok()});
    preparecutlist();
    EXPECT_EQ(cad.batchparts, 1);
    const auto& log = headlessui().log();
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("PAGE")), 1);
    // The program's own lines come before the page ends, when one was written.
    if (exists("out/FLANGE.NC")) {
        const auto head = std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("PRINT: ", 0) == 0; });
        ASSERT_NE(head, log.end());
        EXPECT_NE(head->find("FLANGE.NC"), std::string::npos) << *head;
        EXPECT_LT(head - log.begin(), std::find(log.begin(), log.end(), std::string("PAGE")) - log.begin());
    }
    EXPECT_EQ(core.DWG1.partname, "MINE");
}

}  // namespace
}  // namespace cnc
