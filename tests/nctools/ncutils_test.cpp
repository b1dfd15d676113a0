// The NC utilities: NC to CAM names and records, the parts list question,
// the file manager on the working folder and the outside converter started by argument vector.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../nc/ncfixture.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/nctoolsstate.h"
#include "nctools/ncutils.h"
#include "nctools/plotcommands.h"
#include "exchange/dxf.h"
#include "platform/ui.h"
#include "platform/headless/headless.h"
#include "ui/listwindow.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

// Fixture for the NC menu tests: SetUp() leaves one machine and JOB1.NC in the folder, convert()
// answers the questions and runs the menu item, and entities() reads back the drawing it wrote.
class NcToCam : public NcFolder {
protected:
    void SetUp() override {
        NcFolder::SetUp();
        core.workdir = root;
        core.entitycapacity = 200;
        core.pathcapacity = 50;
        // The two capacities have to be in place before this call and redimtables(), which size
        // the tables from them.
        initcapacities();
        redimtables();
        uis.quietmessages = 1;
        core.plotmode = 1;  // the plotting program, which reads NC programs through its plot
        // The screen's size, as the plotting program's window gives it.
        gfx.devicewidth = 800, gfx.deviceheight = 600;
        gfx.devicesizex = 421, gfx.devicesizey = 280;
        settings.ncextension = "NC";
        // M07 and M08 are the codes program() puts around its cut, and PLASMA is the process name
        // expected in the CAM entity.
        machine(2, "OPERATIONS\r\nPLASMA,2,0,12,80,2,M07,M08,,,\r\n");
        program("JOB1.NC");
    }
    // The cut is two entities: a line from (0,0) to (10,0), then a counterclockwise quarter circle
    // to (20,10). I0J10 counts from the arc's start, so the centre is (10,0) + (0,10) = (10,10).
    void program(const std::string& name) {
        write(name, "G90\r\nG0X0Y0\r\nM07\r\nG1X10Y0\r\nG3X20Y10I0J10\r\nM08\r\nM30\r\n");
    }
    // Returns the lines between the ENTITIES and PATHS headings, or none when there is no ENTITIES
    // heading.
    std::vector<std::string> entities(const std::string& cam) {
        const std::vector<std::string> all = lines(cam);
        std::vector<std::string> out;
        bool on = false;
        for (const std::string& l : all) {
            if (l == "PATHS") break;
            // Storing a line before testing for the heading keeps the ENTITIES line itself out of
            // the result.
            if (on) out.push_back(l);
            if (l == "ENTITIES") on = true;
        }
        return out;
    }
    // The answers are queued first because ncutilities() asks its questions while it runs; they
    // are used in the order given.
    void convert(std::initializer_list<Answer> answers) {
        headlessui().queue(answers);
        core.pendingitem = 1;
        ncutilities();
    }
};

TEST_F(NcToCam, TheProgramBecomesItsCamDrawingInTheWorkingFolder) {
    struct Case {
        const char* program;
        const char* cam;
    } cases[] = {{"JOB1.NC", "JOB1.CAM"}, {"JOB1", "JOB1.CAM"}, {"A.B.NC", "A.B.CAM"}};
    // A name without an extension gains .CAM, and in A.B.NC just the last extension is replaced.
    for (const Case& c : cases) {
        program(c.program);
        // JOB1.CAM from the first case would otherwise satisfy the exists() check in the second
        // and bring up the overwrite question, for which no answer is queued.
        std::filesystem::remove(root + c.cam);
        convert({Answer::withtext(root + c.program)});
        ASSERT_TRUE(exists(c.cam)) << c.program;
        const std::vector<std::string> e = entities(c.cam);
        ASSERT_EQ(e.size(), 2u) << c.program;
        EXPECT_EQ(e[0], "1,0,0,10,0,0,0,\"\",2,0,1,0,0,\"PLASMA\",0,0,0,0") << c.program;
        EXPECT_EQ(e[1].substr(0, 20), "2,10,0,20,10,10,10,\"") << "an arc with its centre";
    }
}

TEST_F(NcToCam, AnExistingDrawingIsKeptUnlessOverwritingIsChosen) {
    write("JOB1.CAM", "MINE\r\n");
    // No to overwriting leads to a question for another name; JOB2 is typed without an extension
    // and saved as JOB2.CAM.
    convert({Answer::withtext(root + "JOB1.NC"), Answer::no(), Answer::withtext("JOB2")});
    EXPECT_EQ(read("JOB1.CAM"), "MINE\r\n");
    ASSERT_TRUE(exists("JOB2.CAM"));
    EXPECT_EQ(entities("JOB2.CAM").size(), 2u);

    convert({Answer::withtext(root + "JOB1.NC"), Answer::no(), Answer::cancel()});
    EXPECT_EQ(read("JOB1.CAM"), "MINE\r\n") << "a cancelled new name writes nothing";

    convert({Answer::withtext(root + "JOB1.NC"), Answer::yes()});
    EXPECT_EQ(entities("JOB1.CAM").size(), 2u);
}

TEST_F(NcToCam, ACancelOrANameBeginningWithAPointWritesNothing) {
    convert({Answer::cancel()});
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(core.cancelflag, 0);
    // The file really exists, so it is the name with nothing before the point that stops the
    // conversion.
    write(".NC", "G90\r\n");
    convert({Answer::withtext(root + ".NC")});
    EXPECT_FALSE(exists(".CAM"));
}

TEST_F(NcToCam, AnEmptyProgramIsNamedAndNoDrawingWritten) {
    write("EMPTY.NC", "");
    convert({Answer::withtext(root + "EMPTY.NC")});
    EXPECT_TRUE(headlessui().logged("is empty"));
    EXPECT_FALSE(exists("EMPTY.CAM"));
}

// The DXF holds the program's contour: its line and its arc, read back by the DXF reader; the
// window keeps the plotting program's caption. The tables are those the plotting program's start
// leaves: sized by its plot reset alone.
TEST_F(NcToCam, TheProgramSavedAsDxfReadsBackWithItsContour) {
    // Undoes the table sizes made by SetUp(), so that resetplot() has to provide them.
    core.capacitiesset = 0;
    core.entitycapacity = core.pathcapacity = 0;
    redimtables();
    resetplot();
    headlessui().queue({Answer::withtext(root + "JOB1.NC"), Answer::withtext(root + "JOB1.DXF")});
    core.pendingitem = 8;
    ncutilities();
    EXPECT_TRUE(headlessui().logged("[JOB1.DXF]")) << "the save proposes the program's name";
    EXPECT_FALSE(headlessui().logged("is empty"));
    ASSERT_TRUE(exists("JOB1.DXF"));
    EXPECT_EQ(core.cadmode, 0);
    EXPECT_EQ(ui().caption().rfind("Sarvik", 0), 0u) << ui().caption();
    // Empties the working drawing so that the entities counted below come from the DXF.
    core.DWG1.NLS = 0;
    core.filenamereg = root + "JOB1.DXF";
    readdxf();
    ASSERT_EQ(core.statusflag, 0);
    int lines = 0, arcs = 0;
    for (int k = 1; k <= core.DWG1.NLS; ++k) {
        const entityrecord& e = core.DWG1.entities[static_cast<std::size_t>(k)];
        if (e.kind == 1 && std::fabs(e.x1) < 0.01f && std::fabs(e.x2 - 10) < 0.01f) ++lines;
        // The sign of an arc's kind is ignored; its centre (10,10) identifies it.
        if (std::abs(e.kind) == 2 && std::fabs(e.xc - 10) < 0.01f && std::fabs(e.yc - 10) < 0.01f) ++arcs;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(arcs, 1);
}

TEST_F(NcToCam, ExplorerOpensTheWorkingFolder) {
    core.pendingitem = 4;
    // Set beforehand so that the 0 checked below shows the call cleared it.
    core.statusflag = 1;
    ncutilities();
    ASSERT_EQ(headlessui().opened.size(), 1u);
    EXPECT_EQ(headlessui().opened[0], root);
    EXPECT_EQ(core.statusflag, 0);
    headlessui().documentviewer = false;
    ncutilities();
    EXPECT_TRUE(headlessui().logged(" not found"));
}

TEST(CutListFile, TheQuestionOffersPartsListsAndTakesTheChoice) {
    headlessui().queue(Answer::withtext("/jobs/NEST1.LST"));
    choosecutlistfile();
    EXPECT_EQ(nctools.cutlistfile, "/jobs/NEST1.LST");
    EXPECT_EQ(uis.filemask, "*.*");
    // A cancel must also drop the file chosen just before.
    headlessui().queue(Answer::cancel());
    choosecutlistfile();
    EXPECT_TRUE(nctools.cutlistfile.empty());
}

TEST(NcConverter, StartedByArgumentsWhichMayHoldBlanks) {
    // Paths with blanks stay single arguments without quotes; the third is the bare name placed
    // under C:\NCCC.
    const std::vector<std::string> argv = converterarguments("/opt/my tools/conv", "/jobs/plate 1.NC", "plate 1.NC");
    EXPECT_EQ(argv, (std::vector<std::string>{"/opt/my tools/conv", "/jobs/plate 1.NC", "C:\\NCCC\\plate 1.NC"}));
}

TEST(NcConverter, AMissingConverterIsReportedAndAPresentOneStarted) {
    // mkdtemp() writes the final name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/cncconvXXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string home = std::string(pattern) + "/";
    core.homedir = home;
    nctools.converterfile = "conv";
    std::string file = home + "plate 1.NC";
    runncconverter(file);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(headlessui().logged("NC conversion failed"));
    {
        // An empty file is enough for the converter to count as present.
        std::FILE* f = std::fopen((home + "conv").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    uis.namepart = "plate 1.NC";
    // Without this, messages from the failed first run would still be in the log.
    headlessui().clearlog();
    runncconverter(file);
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_TRUE(headlessui().logged("START"));
    EXPECT_EQ(file, home + "plate 1.NC");
    std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace cnc
