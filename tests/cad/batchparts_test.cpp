// Batch parts from the path tool: chosen CAM files pathed into one output folder, and the short
// cut list of their programs for the nesting program.
#include <filesystem>

#include "../config/configfixture.h"
#include "cad/cad.h"
#include "config/setup.h"
#include "core/core.h"
#include "platform/headless/headless.h"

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
        commandline.clear();
        Main();
        headlessui().clearlog();
        // The user's own drawing, which the batch must give back.
        DWG1.partname = "MINE";
        DWG1.NLS = 0;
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
    EXPECT_EQ(batchparts, 1);
    EXPECT_EQ(batchmode, 0);
    EXPECT_EQ(DWG1.partname, "MINE");
    EXPECT_FALSE(exists("FILELIST.$$$"));
    ASSERT_TRUE(exists("out/FLANGE.NC")) << "no program in the output folder";
    EXPECT_FALSE(exists("FLANGE.NC"));
    const std::string list = read("out/JOB7.LST");
    EXPECT_EQ(list.substr(0, list.find('\n') + 1), "1,3000,1500,10,0,3000,1500,1\r\n");
    EXPECT_NE(list.find("FLANGE.NC\",1,5,\"R\"\r\n"), std::string::npos) << list;
}

TEST_F(BatchParts, CancelledChoicesAndAMissingListEndWithTheDrawingBack) {
    preparecutlist();  // no file chosen
    EXPECT_EQ(batchmode, 0);
    EXPECT_EQ(DWG1.partname, "MINE");
    headlessui().queue({Answer::withtext(root + "FLANGE.CAM"), Answer::cancel()});  // no output folder
    preparecutlist();
    EXPECT_EQ(batchparts, 0);
    EXPECT_TRUE(exists("FILELIST.$$$"));
    EXPECT_TRUE(fs::is_empty(root + "out"));
}

TEST_F(BatchParts, APartWithoutEntitiesCountsButGetsNoProgram) {
    const std::string flange = read("FLANGE.CAM");
    write("EMPTY.CAM", flange.substr(0, flange.find("ENTITIES")) + "ENTITIES\r\nBLOCKS\r\nEOF\r\n");
    choose("EMPTY.CAM");
    headlessui().queue({Answer::yes(), Answer::withtext("JOB7.TXT"), Answer::withnumber(0), Answer::withpoint(0, 0)});
    preparecutlist();
    EXPECT_EQ(batchparts, 1);
    EXPECT_FALSE(exists("out/EMPTY.NC"));
    EXPECT_FALSE(exists("out/FLANGE.NC"));
    EXPECT_TRUE(exists("out/JOB7.TXT"));
    EXPECT_EQ(read("out/JOB7.TXT").substr(0, 2), "1,");
}

}  // namespace
}  // namespace cnc
